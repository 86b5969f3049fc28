// Text entry: an in-window prompt over SDL's text input.  The prompt runs
// its own small event loop, since it needs the whole typed text of each
// text-input event (the input loop keeps only key codes), and repaints the
// screen behind it once per frame interval.
#include "gfx/sdltextentry.h"

#include <SDL.h>

#include <algorithm>

#include "core/texutil.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlmenus.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "platform/scriptedkeys.h"
#include "ui/textentry.h"

namespace {

// Length of the multibyte character of the system encoding starting at
// byte i, when it lies whole inside the text; 0 otherwise.
size_t WholeMBChar(const std::string& text, size_t i) {
    const auto b = (uint8_t)text[i];
    if (!IsMBCharLeadByte(b)) return 0;
    const int16_t n = LengthMBChar(b);
    if (n < 2 || i + (size_t)n > text.size()) return 0;
    return (size_t)n;
}

}  // namespace

std::string CleanEnteredText(const std::string& text) {
    const std::string read = text.substr(0, MAXTEXTBUF - 1);
    std::string out;
    size_t i = 0;
    while (i < read.size()) {
        const auto b = (uint8_t)read[i];
        if (TextISO646_AllowableCheck(b)) {
            out += read[i];
            ++i;
        } else if (const size_t n = WholeMBChar(read, i); n > 0) {
            out.append(read, i, n);
            i += n;
        } else {
            ++i;
        }
    }
    return out;
}

void AppendTypedText(std::string& line, const std::string& typed) {
    size_t i = 0;
    while (i < typed.size()) {
        const size_t n = Utf8Length(typed, i);
        if (n == 0) {
            ++i;
            continue;
        }
        const auto b = (uint8_t)typed[i];
        // Only a system encoding of UTF-8 can hold non-ASCII typed text as it
        // comes; in any other, such a character would be bytes of nothing.
        const bool keep = n == 1 ? TextISO646_AllowableCheck(b) : SENC == UTF8;
        if (keep && line.size() + n <= (size_t)MAXTEXTBUF) line.append(typed, i, n);
        i += n;
    }
}

void RemoveLastCharacter(std::string& line) {
    if (line.empty()) return;
    size_t i = line.size() - 1;
    // Step back over continuation bytes to the character's first byte.
    if (SENC == UTF8) {
        while (i > 0 && ((uint8_t)line[i] & 0xC0) == 0x80) --i;
    }
    line.erase(i);
}

namespace {

const SDL_Color EDIT_TEXT{0, 141, 0, 255};
const SDL_Color PROMPT_TEXT{255, 255, 255, 255};

void FillRect(const SDL_Rect& r, uint8_t red, uint8_t green, uint8_t blue) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawColor(GAME_RENDERER, red, green, blue, 255);
    SDL_RenderFillRect(GAME_RENDERER, &r);
}

// One frame: the screen behind, the box with its prompt, the edit line with
// the text (highlighted while it is still the selected initial text) and a
// blinking cursor.
void DrawPrompt(const std::string& prompt, const std::string& line, bool selected, RedrawProcedureType redraw) {
    if (GAME_RENDERER == nullptr) return;
    if (redraw != nullptr) redraw();
    const SDL_Rect box = ZoneRect(UIZone::ZONE_TEXTINPUTBIGBOX);
    const int skip = GAME_FONT != nullptr ? std::max(TTF_FontLineSkip(GAME_FONT), 1) : 16;
    FillRect(box, 0, 101, 151);
    const SDL_Rect promptArea{box.x, box.y, box.w, std::max(box.h - skip - 8, 1)};
    CMessage(prompt, promptArea, PROMPT_TEXT);
    const SDL_Rect edit{box.x + 4, box.y + box.h - skip - 6, box.w - 8, skip + 2};
    FillRect(edit, 0, 0, 0);
    SDL_RenderSetClipRect(GAME_RENDERER, &edit);
    int width = 0;
    if (SDL_Texture* t = I18N_TTF_RenderText(GAME_FONT, line, EDIT_TEXT)) {
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &width, &h);
        // A line wider than the box shows its end, where the typing is.
        const int x = width > edit.w - 4 ? edit.x + edit.w - 4 - width : edit.x + 2;
        if (selected) FillRect(SDL_Rect{x, edit.y + 1, width, h}, 0, 60, 0);
        const SDL_Rect dest{x, edit.y + 1, width, h};
        SDL_RenderCopy(GAME_RENDERER, t, nullptr, &dest);
        SDL_DestroyTexture(t);
        width = std::min(width, edit.w - 6);
    }
    if ((SDL_GetTicks64() / 400) % 2 == 0) FillRect(SDL_Rect{edit.x + 3 + width, edit.y + 2, 2, skip - 2}, 0, 141, 0);
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
    HVFlip();
}

enum class EntryEnd { None, Enter, Escape };

// Applies one event of the game window to the edit line.
EntryEnd HandleEvent(const SDL_Event& ev, std::string& line, bool& selected) {
    if (ev.type == SDL_TEXTINPUT) {
        if (selected) line.clear();
        selected = false;
        AppendTypedText(line, ev.text.text);
    } else if (ev.type == SDL_KEYDOWN) {
        const SDL_Keycode sym = ev.key.keysym.sym;
        if (sym == SDLK_ESCAPE) return EntryEnd::Escape;
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_RETURN2) return EntryEnd::Enter;
        if (sym == SDLK_BACKSPACE) {
            if (selected) {
                line.clear();
            } else {
                RemoveLastCharacter(line);
            }
            selected = false;
        } else if ((ev.key.keysym.mod & KMOD_CTRL) != 0 && ev.key.keysym.scancode == SDL_SCANCODE_U) {
            line.clear();
            selected = false;
        }
    } else {
        HandleWindowResize(ev);
    }
    return EntryEnd::None;
}


}  // namespace

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw, const std::string& initText,
                              bool& canceled) {
    canceled = false;
    if (redraw != nullptr) {
        redraw();
        HVFlip();
    }
    std::string line = initText.substr(0, MAXTEXTBUF);
    bool selected = !line.empty();
    // The input loop reads printable keys as text input too: leave it on
    // afterwards when it was on before.
    const bool wasActive = SDL_IsTextInputActive() == SDL_TRUE;
    SDL_StartTextInput();
    const SDL_Rect box = ZoneRect(UIZone::ZONE_TEXTINPUTBIGBOX);
    SDL_SetTextInputRect(&box);

    EntryEnd end = EntryEnd::None;
    uint64_t nextFrame = 0;
    const uint32_t interval = (uint32_t)std::max<int>(FRAMEINTERVAL, 1);
    while (end == EntryEnd::None) {
        const uint64_t now = SDL_GetTicks64();
        if (now >= nextFrame) {
            DrawPrompt(prompt, line, selected, redraw);
            nextFrame = now + interval;
        }
        FeedScriptedKeysWhenIdle();
        SDL_Event ev;
        const int wait = (int)std::clamp<int64_t>((int64_t)(nextFrame - SDL_GetTicks64()), 1, interval);
        if (SDL_WaitEventTimeout(&ev, wait) == 0) continue;
        const uint32_t window = EventWindow(ev);
        if (QRLVIEWER_WINDOWID >= 0 && (int64_t)window == QRLVIEWER_WINDOWID) {
            QRL_Viewer_EventDriven(ev);
        } else if (GAME_WINDOWID != 0 && window == GAME_WINDOWID) {
            end = HandleEvent(ev, line, selected);
        }
    }
    if (!wasActive) SDL_StopTextInput();
    if (end == EntryEnd::Escape) {
        canceled = true;
        return std::string();
    }
    return CleanEnteredText(line);
}

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw, const std::string& initText) {
    bool canceled = false;
    return GetStringFromUser(prompt, redraw, initText, canceled);
}

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw) {
    return GetStringFromUser(prompt, redraw, std::string());
}

void FeedScriptedKeysWhenIdle() {
    if (!ScriptedKeysStarted() || !ScriptedKeysPending()) return;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) != 0) return;
    FeedScriptedKeys();
}
