// Text entry on the SDL2-emulated terminal.
#include "text/ascii_sdlentry.h"

#include <SDL.h>
#include <iconv.h>

#include <cstring>

#include "core/termenc.h"
#include "core/texutil.h"
#include "platform/scriptedkeys.h"
#include "text/ascii_sdl.h"
#include "text/ascii_sdlinit.h"

namespace {

// One UTF-8 character in the system encoding; empty when it has none there.
std::string ToSystem(const std::string& ch) {
    if (SENC == UTF8) return ch;
    const std::string charset = SYSTEM_CHARSET.empty() ? "ISO8859-1" : SYSTEM_CHARSET;
    // The converter is opened for each character, so a failed one leaves no state behind for the
    // next. A charset name that iconv does not know gives an empty result, and AppendEnteredText
    // then drops the character.
    iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
    if (cd == (iconv_t)-1) return std::string();
    char out[16];
    char* in = const_cast<char*>(ch.data());
    size_t inLeft = ch.size();
    char* o = out;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
    // Flushes what a stateful encoding still holds, such as a closing shift sequence, so that each
    // converted character can stand alone in the line.
    iconv(cd, nullptr, nullptr, &o, &outLeft);
    iconv_close(cd);
    if (done == (size_t)-1 || inLeft != 0) return std::string();
    return std::string(out, sizeof out - outLeft);
}

void RemoveLastChar(std::string& line) {
    if (!line.empty()) line.erase(line.size() - TailMBChar(line).size());
}

// The line with its caret on the window's first row; a line wider than the
// row shows its end, where the typing is.
void Show(const std::string& line) {
    // Only the shown copy is shortened; the line itself stays whole. One cell is kept for the
    // caret: 12 one-cell characters in a window 10 wide lose the first 3, leaving 9 and the "_".
    std::string shown = line;
    while (!shown.empty() && WidthMBCharStr(shown) + 1 > VG_WINDOW.W) shown.erase(0, HeadMBChar(shown).size());
    vg::GotoXY(1, 1);
    vg::ClrEol();
    vg::Write(shown + "_");
    DoFlip();
}

}  // namespace

void AppendEnteredText(std::string& line, const std::string& utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t n = Utf8Length(utf8, i);
        // A byte that starts no valid character is skipped alone, which keeps the loop moving.
        if (n == 0) {
            ++i;
            continue;
        }
        const std::string ch = utf8.substr(i, n);
        i += n;
        if (n == 1 && !TextISO646_AllowableCheck((uint8_t)ch[0])) continue;
        const std::string sys = n == 1 ? ch : ToSystem(ch);
        if (sys.empty()) continue;
        // The loop goes on after a character that does not fit: with 254 bytes held, a two-byte
        // character is dropped but a following ASCII letter still gets in.
        if (line.size() + sys.size() <= MAXEDITBYTES) line += sys;
    }
}

std::string SdlLineEntry(const std::string& initial, bool& canceled) {
    canceled = false;
    std::string line = CutText(initial, MAXEDITBYTES);
    // Text input may already be on for the caller, so it is switched off at the end only if it was
    // off here.
    const bool wasActive = SDL_IsTextInputActive() == SDL_TRUE;
    SDL_StartTextInput();
    // Cells are 1-based and pixels 0-based, hence the - 1. SDL passes the area to the input
    // method, which places its candidate list by it.
    SDL_Rect area{(VG_WINDOW.X - 1) * CHARWIDTH, (VG_WINDOW.Y - 1) * CHARHEIGHT, VG_WINDOW.W * CHARWIDTH, CHARHEIGHT};
    SDL_SetTextInputRect(&area);
    bool done = false;
    while (!done) {
        Show(line);
        // Scripted keys (smoke runs) reach a name prompt as they reach the
        // key wait: the next one once the last has been read.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) == 0) FeedScriptedKeys();
        SDL_Event ev;
        // A timeout returns to the top of the loop, where scripted keys are fed; the wait is
        // shorter while some are pending.
        if (SDL_WaitEventTimeout(&ev, ScriptedKeysPending() ? 10 : 250) == 0) continue;
        if (ev.type == SDL_TEXTINPUT && ev.text.windowID == GAME_WINDOWID) {
            AppendEnteredText(line, std::string(ev.text.text, strnlen(ev.text.text, sizeof ev.text.text)));
        } else if (ev.type == SDL_KEYDOWN && ev.key.windowID == GAME_WINDOWID) {
            const SDL_Keycode sym = ev.key.keysym.sym;
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_RETURN2) {
                done = true;
            } else if (sym == SDLK_ESCAPE) {
                line.clear();
                canceled = true;
                done = true;
            } else if (sym == SDLK_BACKSPACE) {
                RemoveLastChar(line);
            }
        } else if (QRLVIEWER_WINDOWID >= 0 && ev.type == SDL_WINDOWEVENT &&
                   (int64_t)ev.window.windowID == QRLVIEWER_WINDOWID) {
            if (VIEWER_EVENT_HANDLER != nullptr) VIEWER_EVENT_HANDLER(ev);
        }
    }
    if (!wasActive) SDL_StopTextInput();
    vg::GotoXY(1, 1);
    vg::ClrEol();
    return line;
}

std::string EditBox(int, int, int, int, int, int, const std::string&, const std::string& initial, bool& canceled) {
    return SdlLineEntry(initial, canceled);
}
