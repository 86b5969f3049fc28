// Messages, keys, text entry and the pager of the text screens.
#include "text/context.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "platform/paths.h"
#include "platform/scriptedkeys.h"
#include "text/congfx.h"
#include "text/terminal.h"
#include "ui/menus.h"

// Puts words on the text screens and reads keys back from them. Text is split into words, packed
// into lines that fit a zone and written through WriteMBCharStr, which converts to the terminal
// encoding on the GDI terminal. Log messages are kept unwrapped in Console_History and wrapped
// afresh at each redraw, while the pager wraps its list once on entry. Key reading goes through
// RPGKey, on which the direction keys, the end-of-game prompt and the pager build.
// InitContextModule has to run before the pager, whose prompt comes from Text_Messages. Clip zones
// and windows set for a drawing step are undone with MaxClipZone before the operation returns.
SAttPtr Console_History = nullptr;
SAttPtr Text_Messages = nullptr;

namespace {

bool Gdi() { return TermKind() == TerminalKind::Gdi; }

// System encoding to the terminal encoding, as the GDI terminal writes.
std::string ToTerminal(const std::string& text) {
    // The length is capped at 32767 because the converter takes a 16-bit count. The result is
    // limited by this buffer, and a negative count from the converter becomes an empty string.
    char buffer[288];
    const int16_t n = Conv_ToTEnc(text.data(), (int16_t)std::min<size_t>(text.size(), 32767), buffer, sizeof buffer);
    return std::string(buffer, (size_t)std::max<int16_t>(n, 0));
}

std::string FromTerminal(const std::string& text) {
    char buffer[288];
    const int16_t n =
        Conv_FromTEnc(text.data(), (int16_t)std::min<size_t>(text.size(), 32767), buffer, sizeof buffer);
    return std::string(buffer, (size_t)std::max<int16_t>(n, 0));
}

// The alias table ends at its first KBD_ERROR entry, so entries after that are not reached. The
// first match wins and its result is not looked up again, so aliases do not chain.
uint8_t ApplyKeyCodeAlias(uint8_t code) {
    for (const T_KCODEALIAS& pair : KCODEALIAS) {
        if (pair.KCODE_FROM == KBD_ERROR) break;
        if (pair.KCODE_FROM == code) return pair.KCODE_TO;
    }
    return code;
}

// A carriage return at the end of a line marks a forced break. GetNextLine and GameMsg both
// replace it with a blank before the line is shown.
bool EndsWithReturn(const std::string& s) { return !s.empty() && s.back() == '\r'; }

// Splits one text into display lines of the width with GetNextLine.
void BreakInto(SAttPtr& out, const std::string& text, int16_t width, bool emptyLineWhenNone) {
    // GetNextLine eats the words it takes, so it works on a copy.
    std::string msg = text;
    std::string line, next;
    bool any = false;
    do {
        GetNextLine(line, msg, next, width);
        if (!line.empty()) {
            StoreSAtt(out, line);
            any = true;
        }
        // The word that did not fit starts the next line. A first word too wide for the width
        // leaves the line empty, so nothing is stored in that pass; it comes back here as the seed
        // and is then stored whole on a line of its own.
        line = next;
        next.clear();
    } while (!line.empty());
    if (!any && emptyLineWhenNone) StoreSAtt(out, std::string());
}

// Every line of a list, empty lines included.
int16_t CountLines(SAttPtr list) {
    int16_t n = 0;
    for (SAttPtr s = list; s != nullptr; s = s->Next) ++n;
    return n;
}

SAttPtr LineAt(SAttPtr list, int16_t n) {
    // Positions count from 1. Anything below 1 gives the head of the list, and a position past the
    // end gives null.
    for (int16_t i = 1; list != nullptr && i < n; ++i) list = list->Next;
    return list;
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing and breaking text

void WriteMBCharStr(const std::string& text, int16_t) {
    std::string t = text;
    // The mark is dropped only when text follows it; a string that is just the zero byte goes
    // through as it is.
    if (t.size() > 1 && t[0] == '\0') t.erase(0, 1);
    Write(Gdi() ? ToTerminal(t) : t);
}

// A multibyte character counts as two cells and is taken whole or not at all. With 5 cells and
// three such characters the loop stops at 4 cells, because 4 + 2 exceeds 5.
int16_t MBCharTrimedLength(const std::string& text, int16_t cells) {
    int c = 0;
    size_t b = 0;
    while (b < text.size() && c < cells) {
        const int16_t n = LengthMBChar((uint8_t)text[b]);
        if (n > 0) {
            if (c + 2 > cells) break;
            c += 2;
            b += (size_t)n;
        } else {
            c += 1;
            b += 1;
        }
    }
    // A multibyte character cut off at the end of the text can carry b past the last byte, hence
    // the limit.
    return (int16_t)std::min(b, text.size());
}

void GetNextLine(std::string& line, std::string& msg, std::string& nextWord, int16_t width) {
    // A line holding just a blank, as a lone forced break leaves it, would otherwise indent the
    // words that follow.
    if (line == " ") line.clear();
    for (;;) {
        bool spaced = false, multibyte = false;
        nextWord = ExtractWordForPrint(msg, spaced, multibyte);
        if (nextWord.empty()) break;
        const std::string blank = spaced && !line.empty() ? " " : "";
        if (!multibyte) {
            // The joining blank is counted and the result must stay below the width. At width 10,
            // "12345" takes "678" (9 cells) but not "6789" (10 cells).
            if (WidthMBCharStr(line + " " + nextWord) >= width) break;
            // Adding the word happens before nextWord is cleared below, so on leaving the loop a
            // filled nextWord means a word still waiting.
            line += blank + nextWord;
        } else if (WidthMBCharStr(line + nextWord + "  ") < width) {
            line += blank + nextWord;
        } else {
            // A character that may not begin a line is added even though the line is full. The
            // return behind it then forces the line to end here.
            if (PROHIBITATIONHEAD.find(nextWord) != std::string::npos) {
                line += nextWord + "\r";
            } else {
                // A last character that may not end a line is taken off again and put in front of
                // the waiting word, so both move to the next line together.
                const std::string tail = TailMBChar(line);
                if (!tail.empty() && PROHIBITATIONTRAIL.find(tail) != std::string::npos) {
                    line.erase(line.size() - tail.size());
                    nextWord = tail + nextWord;
                }
                break;
            }
        }
        nextWord.clear();
        if (EndsWithReturn(line)) break;
    }
    if (EndsWithReturn(line)) {
        // The return has done its work and becomes a blank. The following word is fetched at once
        // because BreakInto takes an empty nextWord as the end of the text.
        line.back() = ' ';
        bool spaced = false, multibyte = false;
        nextWord = ExtractWordForPrint(msg, spaced, multibyte);
    }
}

void GameMsg(const std::string& msg, int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor color) {
    std::string rest = msg;
    DeleteWhiteSpace(rest);
    TextColor(color);
    TextBackground(UIColor::StdBlack);
    Window(x1, y1, x2, y2);
    ClrScr();
    // One cell less than the zone has columns. For columns 1 to 10 this is 9, so "abcd efgh" just
    // fits on one line.
    const int16_t w = (int16_t)(x2 - x1);
    bool spaced = false, prevMB = false;
    std::string line = ExtractWordForPrint(rest, spaced, prevMB);
    while (!line.empty()) {
        std::string next;
        bool complete = false;
        do {
            bool multibyte = false;
            next = ExtractWordForPrint(rest, spaced, multibyte);
            // Two neighbouring single-byte words get a blank between them whatever the extractor
            // reported; next to a multibyte word its answer stands.
            if (!prevMB && !multibyte) spaced = true;
            prevMB = multibyte;
            if (next.empty()) break;
            if (spaced && WidthMBCharStr(line + " ") <= w) line += " ";
            if (WidthMBCharStr(line + next) <= w) {
                line += next;
                next.clear();
            } else {
                complete = true;
            }
        } while (!complete && !EndsWithReturn(line));
        if (EndsWithReturn(line)) {
            line.back() = ' ';
            // If the forced break came with a word already waiting, that word starts the next
            // line. Otherwise one is fetched, since an empty next would end the outer loop with
            // text left over.
            if (next.empty()) {
                bool multibyte = false;
                next = ExtractWordForPrint(rest, spaced, multibyte);
                prevMB = multibyte;
            }
        }
        WriteMBCharStr(line, w);
        // A new line is started only when another line follows, so the last line does not push the
        // window's contents up.
        if (!next.empty()) WriteLn();
        line = next;
    }
    MaxClipZone();
}

void GameMsg(const std::string& msg, int zone, UIColor color) {
    const ZoneRect& r = ScreenZone[zone];
    GameMsg(msg, r.X1, r.Y1, r.X2, r.Y2, color);
}

void GameMsg(const std::string& text, UIZone zone, UIColor color) {
    // A zone without a text counterpart yields a number below 1, and the message is then dropped
    // without drawing.
    const int n = TextZoneNumber(zone);
    if (n >= 1) GameMsg(text, n, color);
}

namespace {

// The message in lines of at most `cells` cells, broken at blanks; a word
// wider than that is cut.
std::vector<std::string> LinesOfAtMost(const std::string& msg, int16_t cells) {
    std::vector<std::string> lines;
    std::string line, rest = msg;
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        std::string word = rest.substr(0, blank);
        rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
        // Runs of blanks produce empty words; skipping them reduces each run to a single break.
        if (word.empty()) continue;
        // The part of an overlong word beyond the cut is lost, not carried to the next line.
        if (WidthMBCharStr(word) > cells) word = word.substr(0, (size_t)MBCharTrimedLength(word, cells));
        if (!line.empty() && WidthMBCharStr(line + " " + word) <= cells) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Centred in the zone and never outside it: a message wider than its zone
// (the title's version line beside the title menu) is broken at blanks into
// centred lines around the zone's middle row, a single word wider than the
// zone cut at its last column.
void CMessage(const std::string& msg, int zone, UIColor color) {
    const ZoneRect& r = ScreenZone[zone];
    const int16_t width = (int16_t)(r.X2 - r.X1 + 1);
    const int left = std::max<int>(r.X1, 1);
    ClrZone(zone);
    TextColor(color);
    if (WidthMBCharStr(msg) <= width) {
        const int x = (r.X1 + r.X2) / 2 - WidthMBCharStr(msg) / 2 + 1;
        GotoXY((int16_t)std::max(std::min(x, r.X2 - WidthMBCharStr(msg) + 1), left), (int16_t)std::max((r.Y1 + r.Y2) / 2, 1));
        GotoXY((int16_t)x, (int16_t)std::max((r.Y1 + r.Y2) / 2, 1));
        WriteMBCharStr(msg, 0);
        return;
    }
    const std::vector<std::string> lines = LinesOfAtMost(msg, std::max<int16_t>(width, 1));
    // Lines beyond the zone's height are dropped from the end.
    const int rows = std::min<int>((int)lines.size(), r.Y2 - r.Y1 + 1);
    // For rows 5 to 9 the middle is 7: three lines start at 6 and fill 6 to 8, and two lines start
    // at 7.
    const int top = std::max((r.Y1 + r.Y2) / 2 - (rows - 1) / 2, std::max<int>(r.Y1, 1));
    for (int i = 0; i < rows; ++i) {
        const int16_t x = (int16_t)std::max(r.X1 + (width - WidthMBCharStr(lines[(size_t)i])) / 2, left);
        GotoXY(x, (int16_t)(top + i));
        WriteMBCharStr(lines[(size_t)i], 0);
    }
}

void CMessage(const std::string& text, UIZone zone, UIColor color) {
    const int n = TextZoneNumber(zone);
    if (n >= 1) CMessage(text, n, color);
}

// ---------------------------------------------------------------------------
// The message log

void DialogMSG(const std::string& msg) {
    if (DEBUG_TRACEMACRO) ErrorMessage_Fork("TRACE: DialogMSG() " + Quoted(msg));
    std::string text = msg;
    DeleteWhiteSpace(text);
    TextColor(UIColor::InfoGreen);
    TextBackground(UIColor::StdBlack);
    const std::string line = CutText("> " + text, MAX_TEXT_LENGTH);
    // The oldest line goes before the new one is stored, which keeps the log within its limit.
    if (NumSAtts(Console_History) >= CONSOLE_HISTORY_LENGTH) {
        RemoveSAtt(Console_History, RetrieveSAtt(Console_History, 1));
        PurgeSAtt(Console_History);
    }
    StoreSAtt(Console_History, line);
    RedrawConsole();
}

void RedrawConsole() {
    ClrZone(ZONE_DIALOG);
    ClipZone(ZONE_DIALOG);
    GotoXY(1, 1);
    TextColor(UIColor::InfoGreen);
    TextBackground(UIColor::StdBlack);
    const ZoneRect& z = ScreenZone[ZONE_DIALOG];
    const int16_t mw = (int16_t)(z.X2 - z.X1);
    // Both sizes are one less than the zone's real extent. The last mh + 1 entries of a list
    // therefore fill the rows exactly.
    const int16_t mh = (int16_t)(z.Y2 - z.Y1);
    const int16_t count = NumSAtts(Console_History);
    SAttPtr wrapped = nullptr;
    for (int16_t i = (int16_t)std::max(count - mh, 1); i <= count; ++i) {
        if (SAttPtr s = RetrieveSAtt(Console_History, i)) BreakInto(wrapped, s->Info, mw, false);
    }
    const int16_t rows = CountLines(wrapped);
    bool first = true;
    for (SAttPtr s = LineAt(wrapped, (int16_t)std::max(rows - mh, 1)); s != nullptr; s = s->Next) {
        // A new line only between lines: after the bottom row the GDI
        // terminal would scroll the newest line up.
        if (!first) WriteLn();
        first = false;
        WriteMBCharStr(s->Info, mw);
    }
    DisposeSAtt(wrapped);
    MaxClipZone();
}

void ClearConsoleHistory() { DisposeSAtt(Console_History); }

std::string MsgString(const std::string& key) { return SAttValue(Text_Messages, key); }

// The text programs draw no recoloured pictures: every set answers the
// neutral colour.
std::string RandomColorString(int16_t) { return "100 100 100"; }

// ---------------------------------------------------------------------------
// Keys

uint8_t RPGKey() {
    std::string text;
    // The SDL terminal's key is returned untouched; the remapping below applies to the GDI
    // terminal alone.
    if (!Gdi()) return TermReadKey(false, text, false);
    // Waiting for a key would otherwise leave finished drawing unshown.
    TermPresent();
    uint8_t key = TermReadKey(false, text, false);
    // Debug builds echo the key code in two hexadecimal digits to the log,
    // not at the terminal cursor, where it would write over the screen.
    if (HV_DEBUG_BUILD) {
        static const char HEX[] = "0123456789ABCDEF";
        ErrorMessage_Fork(std::string("DEBUG: RPGKey ") + HEX[key >> 4] + HEX[key & 15]);
    }
    // Backspace acts as Esc, and both line-end keys act as Space. This comes before the alias
    // lookup, so the alias table sees the replaced codes.
    if (key == KBD_BS) key = KBD_ESC;
    if (key == KBD_LF || key == KBD_RET) key = ' ';
    // A typed character of 128 or above reads as 0; no scan code follows it
    // on this terminal, so no second byte is read.
    if (key == 0) return 0;
    return ApplyKeyCodeAlias(key);
}

uint8_t RPGKey_NonBlocking() {
    std::string text;
    if (!Gdi()) return TermReadKey(true, text, false);
    int t = KEYWAIT;
    // A step of at least 1 makes the countdown end even with an interval of 0. With KEYWAIT 100
    // and an interval of 30 there are four polls, and RPK_TIMEEVENT reports that no key came.
    const int16_t step = std::max<int16_t>(KEYSAMPLINGINTERVAL, 1);
    uint8_t result = RPK_TIMEEVENT;
    do {
        TermPresent();
        // The window's own key wait asks for scripted keys; this poll does
        // not wait there, so it asks too (the chip pause polls so).
        FeedScriptedKeys();
        if (TermKeyPressed()) return RPGKey();
        Delay(step);
        t -= step;
        result = RPK_TIMEEVENT;
    } while (t > 0);
    return result;
}

int16_t DirKey() {
    const uint8_t key = RPGKey();
    // The index in this array is the direction returned: 0 is east, and the numbers run clockwise
    // to 7, northeast. Reordering it would change every caller's directions.
    const int dirs[8] = {KMC_EAST, KMC_SOUTHEAST, KMC_SOUTH, KMC_SOUTHWEST,
                         KMC_WEST, KMC_NORTHWEST, KMC_NORTH, KMC_NORTHEAST};
    for (int16_t d = 0; d < 8; ++d) {
        if (key == KEYMAP[dirs[d]].KCODE) return d;
    }
    if (key == KEYMAP[KMC_ENTER].KCODE || key == KEYMAP[KMC_ENTER2].KCODE || key == ' ') return 8;
    if (key == KBD_ESC || key == KEYMAP[KMC_QUITGAME].KCODE || key == KEYMAP[KMC_EJECT].KCODE) return -1;
    return 8;
}

int16_t DirKey(const Point&, RedrawProcedureType) { return DirKey(); }

uint8_t EndOfGameMoreKey() {
    DialogMSG(I18N_MsgString("EndOfGameMoreKey", "Hit space bar"));
    if (Gdi()) {
        // Keys typed ahead during play are thrown away so that one of them cannot dismiss the
        // prompt before it is read.
        TermDiscardKeys();
    } else {
        TermPresent();
    }
    uint8_t key = 0;
    do {
        key = RPGKey();
    } while (key != ' ' && key != KBD_ESC);
    return key;
}

// ---------------------------------------------------------------------------
// Typed text

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType, const std::string& initText,
                              bool& canceled) {
    canceled = false;
    DrawExtBorder(ZONE_TEXTINPUTBIGBOX, UIColor::LightCyan);
    ClrZone(ZONE_TEXTINPUTBIGBOX);
    GameMsg(prompt, ZONE_TEXTINPUTPROMPT, UIColor::InfoGreen);
    TextColor(UIColor::InfoHiLight);
    std::string result;
    // The SDL terminal edits inside the clip zone and needs neither the encoding conversion nor
    // the cursor switching below.
    if (!Gdi()) {
        ClipZone(ZONE_TEXTINPUT);
        // The entry returns the system encoding already.
        result = TermGetLine(initText, canceled);
        MaxClipZone();
        return result;
    }
    CursorOn();
    TermPresent();
    ClipZone(ZONE_TEXTINPUT);
    const ZoneRect& z = ScreenZone[ZONE_TEXTINPUT];
    // The line editor keeps three cells for its caret and two blanks, so the
    // initial text is cut to what fits beside them.
    const int16_t room = (int16_t)std::max(std::min(z.X2 - z.X1 + 1, 127) - 3, 0);
    // A zone 40 cells wide leaves 37 for the initial text. A two-cell character that would cross
    // that limit is left out whole.
    const std::string init = initText.substr(0, (size_t)MBCharTrimedLength(initText, room));
    GotoXY(1, 1);
    ClrEol();
    result = FromTerminal(TermGetLine(ToTerminal(init), canceled));
    CursorOff();
    // The map zone is blank after the entry and the redraw callback is not called, so a caller
    // that needs the map must draw it again.
    ClrZone(ZONE_MAP);
    MaxClipZone();
    return result;
}

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw, const std::string& initText) {
    bool canceled = false;
    return GetStringFromUser(prompt, redraw, initText, canceled);
}

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw) {
    return GetStringFromUser(prompt, redraw, std::string());
}

// ---------------------------------------------------------------------------
// The pager

void DisplayTextHere(SAttPtr lines, int16_t& T) {
    const int16_t count = CountLines(lines);
    if (T == -1) T = (int16_t)(count - (ScreenRows - 3));
    if (T < 1) T = 1;
    // This limit comes second so that an empty list ends with T at 0; LineAt then gives null and
    // the page is blank. T is a reference, so the caller's position is corrected too.
    if (T > count) T = count;
    GotoXY(1, 1);
    SAttPtr line = LineAt(lines, T);
    while (WhereY() < ScreenRows - 1) {
        // Rows are cleared even when the list has run out, which wipes what a fuller page left
        // behind.
        ClrEol();
        if (line != nullptr) {
            WriteMBCharStr(line->Info.substr(0, (size_t)MBCharTrimedLength(line->Info, (int16_t)(ScreenColumns - 2))),
                           0);
            line = line->Next;
        }
        WriteLn();
    }
    TermPresent();
}

void MoreText(SAtt* list, int16_t firstLine, RedrawProcedureType) {
    ClrScreen();
    GotoXY(1, ScreenRows);
    TextColor(UIColor::LightGreen);
    TextBackground(UIColor::Black);
    WriteMBCharStr(MsgString("MORETEXT_Prompt"), 0);
    const ZoneRect& z = ScreenZone[ZONE_MORETEXT];
    const auto mw = (int16_t)(z.X2 - z.X1 + 1);
    const auto mh = (int16_t)(z.Y2 - z.Y1 + 1);

    if (SHOW_MENUSCROLLBAR) {
        RPGMenu* menu = CreateRPGMenu(UIColor::LightGray, UIColor::Green, UIZone::ZONE_MORETEXT);
        for (SAttPtr s = list; s != nullptr; s = s->Next) {
            SAttPtr pieces = nullptr;
            BreakInto(pieces, s->Info, mw, true);
            bool first = true;
            for (SAttPtr p = pieces; p != nullptr; p = p->Next) {
                // Continuation pieces carry a leading zero byte that WriteMBCharStr strips. It
                // tells them apart from the first piece of an entry.
                AddRPGMenuItem(menu, first ? p->Info : std::string(1, '\0') + p->Info, -1);
                first = false;
            }
            DisposeSAtt(pieces);
        }
        int16_t n = firstLine == -1 ? (int16_t)(menu->NumItem - mh) : firstLine;
        // The inner maximum keeps the upper bound from falling below 1 for an empty menu, which
        // std::clamp does not allow.
        n = std::clamp<int16_t>(n, 1, std::max<int16_t>(menu->NumItem, 1));
        SetItemByPosition(menu, n);
        menu->TopItem = n;
        // The menu serves as a scrolling view here, so the choice is ignored.
        SelectMenu(menu, nullptr);
        DisposeRPGMenu(menu);
    } else {
        SAttPtr lines = nullptr;
        for (SAttPtr s = list; s != nullptr; s = s->Next) BreakInto(lines, s->Info, mw, true);
        TextColor(UIColor::LightGray);
        int16_t t = firstLine;
        DisplayTextHere(lines, t);
        // One less than the rows shown, so a line carries over between pages. With 25 rows the
        // first page shows 1 to 23, and paging down by 22 starts at 23.
        const int16_t page = (int16_t)(ScreenRows - 3);
        for (;;) {
            TermPresent();
            const uint8_t key = RPGKey();
            if (key == KBD_ESC || key == 'Q') break;
            int16_t moved = t;
            if (key == KEYMAP[KMC_MENUUP].KCODE) {
                moved = (int16_t)(t - 1);
            } else if (key == KEYMAP[KMC_MENUDOWN].KCODE) {
                moved = (int16_t)(t + 1);
            } else if (key == KEYMAP[KMC_PAGEUP].KCODE || key == KEYMAP[KMC_SCROLLUP].KCODE) {
                moved = (int16_t)(t - page);
            } else if (key == KEYMAP[KMC_PAGEDOWN].KCODE || key == KEYMAP[KMC_SCROLLDOWN].KCODE) {
                moved = (int16_t)(t + page);
            } else {
                continue;
            }
            // -1 asks for the end; a move does not.
            t = moved == -1 ? (int16_t)0 : moved;
            DisplayTextHere(lines, t);
        }
        DisposeSAtt(lines);
    }
    ClrScreen();
}

// ---------------------------------------------------------------------------
// Map glyphs

char InitialGearName(GearPtr gear) {
    if (gear == nullptr || gear->G < -32766) return '\0';
    const std::string name = GearName(gear);
    if (name.empty()) return '\0';
    // A map cell's glyph is a single byte, so the lead byte of a multibyte character cannot stand
    // for the name. The gear's own NAME attribute is used in its place.
    if (!IsMBCharLeadByte((uint8_t)name[0])) return name[0];
    const std::string original = SAttValue(gear->SA, "NAME");
    return original.empty() ? '\0' : original[0];
}

// ---------------------------------------------------------------------------
// Module

void InitContextModule() {
    LogModuleStart("context");
    // Lists still held from an earlier start are freed before their pointers are reused.
    DisposeSAtt(Text_Messages);
    Text_Messages = LoadStringList(NativePath("GameData\\messages.txt"));
    DisposeSAtt(Console_History);
    // The address of the variable is registered, not the list it points to now, so the list may be
    // replaced later while the variable must stay in place.
    Attach_SmartPointer("Console_History: SAttPtr", &Console_History);
}

void FinishContextModule() {
    LogModuleFinish("context");
    DisposeSAtt(Console_History);
    DisposeSAtt(Text_Messages);
}
