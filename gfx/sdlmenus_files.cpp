// File menus and the text pager.
#include <SDL.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlmenus.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "platform/dirlist.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "ui/menumodel.h"

namespace {

// Menus that SelectFile gave letter labels; their texts carry a label from
// then on.
std::set<const RPGMenu*> labelledMenus;

}  // namespace

// An address can be reused by a later menu, so a record left in the set would make SelectFile cut
// the front off texts that never had a label.
void ForgetLabelledMenu(const RPGMenu* menu) { labelledMenus.erase(menu); }

void ResetSdlMenusModule() {
    labelledMenus.clear();
    SEARCHPATTERN.clear();
    ISMENUACTIVE = false;
    TEMPORARY_SELECTITEM = nullptr;
}

// ---------------------------------------------------------------------------
// File menus

int32_t BuildFileMenu(RPGMenu* menu, const std::string& pattern, int32_t firstValue) {
    // Values run on from firstValue and the next free one is returned, so several patterns can
    // fill one menu: starting at 1 with three files gives 1, 2, 3 and returns 4.
    int32_t n = firstValue;
    if (menu == nullptr) return n;
    for (const PlatformDirEntry& entry : PlatformFindFiles(NativePath(pattern))) {
        AddRPGMenuItem(menu, TextDecode(entry.Name), n, entry.Name);
        ++n;
    }
    return n;
}

// Returns the chosen line's text without its label, or an empty string for a null menu, a result
// of -1 or a value that no item has.
std::string SelectFile(RPGMenu* menu, RedrawProcedureType redraw) {
    if (menu == nullptr) return std::string();
    // Only the first item is tested. A blank in it leaves the whole menu unlabelled, which also
    // keeps a menu labelled earlier from getting a second set of labels.
    if (CHEAT_RESTORE_ADDMENUKEY && menu->FirstItem != nullptr &&
        menu->FirstItem->Msg.find(' ') == std::string::npos) {
        AlphaKeyMenu(menu);
        labelledMenus.insert(menu);
    }
    const auto v = (int16_t)SelectMenu(menu, redraw);
    if (v == -1) return std::string();
    const RPGMenuItem* item = SetItemByValue(menu, v);
    if (item == nullptr) return std::string();
    std::string text = item->Msg;
    if (labelledMenus.count(menu) != 0) {
        // Only the part up to the first blank is the label, so "a my save" gives "my save" and
        // later blanks stay in the name.
        const size_t blank = text.find(' ');
        text = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    }
    return text;
}

// ---------------------------------------------------------------------------
// Pager

namespace {

// Never below 1, because the page height is divided by it.
int LineSkip() {
    const int skip = GAME_FONT != nullptr ? TTF_FontLineSkip(GAME_FONT) : 0;
    return skip > 0 ? skip : 1;
}

// The display lines of the list, broken to the text zone's width.
std::vector<std::string> DisplayLines(SAtt* list) {
    std::vector<std::string> lines;
    const auto width = (int16_t)ZoneRect(UIZone::ZONE_MORETEXT).w;
    const TextMeasure measure = FontMeasure(GAME_FONT);
    for (SAtt* entry = list; entry != nullptr; entry = entry->Next) {
        // An entry with empty Info wraps to no lines at all, so it leaves no gap on the page.
        for (std::string& line : WrapText(entry->Info, width, measure)) lines.push_back(std::move(line));
    }
    return lines;
}

// Lines on one page of the text zone, at least 1.
int PageLines() { return std::max(ZoneRect(UIZone::ZONE_MORETEXT).h / LineSkip(), 1); }

void DrawPage(const std::vector<std::string>& lines, int16_t& firstLine) {
    const SDL_Rect z = ZoneRect(UIZone::ZONE_MORETEXT);
    const int l = LineSkip();
    // The corrected line is written back through the reference, so an opening request of -1 has
    // become a real line number before MoreTextStep counts from it.
    firstLine = MoreTextStartLine(firstLine, (int)lines.size(), PageLines());
    SDL_RenderSetClipRect(GAME_RENDERER, &z);
    const int rows = z.h / l;
    const SDL_Color grey = ColorOf(UIColor::NeutralGrey);
    for (int row = 0; row < rows; ++row) {
        const size_t index = (size_t)(firstLine - 1 + row);
        if (firstLine < 1 || index >= lines.size()) break;
        SDL_Texture* t = I18N_TTF_RenderText(GAME_FONT, lines[index], grey);
        // A line without a picture still keeps its row, since the height is worked out from the
        // row number.
        if (t == nullptr) continue;
        int w = 0;
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        const SDL_Rect dest{TERMINAL_BIDIRTL ? z.x + z.w - w : z.x + PAD_LEFT, z.y + row * l, w, h};
        SDL_RenderCopy(GAME_RENDERER, t, nullptr, &dest);
        SDL_DestroyTexture(t);
    }
    if ((ANIMATION_PHASE / 10) % 2 == 1) {
        const SDL_Color mark = ColorOf(UIColor::MenuSelect);
        if (firstLine > 1) QuickText("+", SDL_Rect{z.x + z.w - 16, z.y, 0, 0}, mark);
        if (firstLine - 1 + rows < (int)lines.size()) QuickText("+", SDL_Rect{z.x + z.w - 16, z.y + z.h - l, 0, 0}, mark);
    }
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
    HVFlip();
}

// The whole pager frame: the screen behind, the boxes, the prompt, the page.
void DrawPager(const std::vector<std::string>& lines, int16_t& firstLine, RedrawProcedureType redraw) {
    if (GAME_RENDERER == nullptr) return;
    if (redraw != nullptr) redraw();
    const SDL_Rect text = ZoneRect(UIZone::ZONE_MORETEXT);
    const SDL_Rect prompt = ZoneRect(UIZone::ZONE_MOREPROMPT);
    InfoBox(text);
    InfoBox(prompt);
    CMessage(MsgString("MORETEXT_Prompt"), prompt, ColorOf(UIColor::InfoGreen));
    DrawPage(lines, firstLine);
}

// The pager as a menu: every display line is an item of value -1 and SelectMenu's result is
// ignored, since nothing is being chosen. The menu is created and disposed of here.
void MoreTextMenu(SAtt* list, int16_t firstLine) {
    RPGMenu* menu = CreateRPGMenu(UIColor::NeutralGrey, UIColor::MenuSelect, UIZone::ZONE_MORETEXT);
    const auto width = (int16_t)ZoneRect(UIZone::ZONE_MORETEXT).w;
    const TextMeasure measure = FontMeasure(GAME_FONT);
    for (SAtt* entry = list; entry != nullptr; entry = entry->Next) {
        bool first = true;
        for (const std::string& line : WrapText(entry->Info, width, measure)) {
            // Continuation lines of an entry start with a NUL character. The count-and-character
            // constructor is needed, as a "\0" literal would convert to an empty string.
            AddRPGMenuItem(menu, first ? line : std::string(1, '\0') + line, -1);
            first = false;
        }
    }
    firstLine = MoreTextStartLine(firstLine, menu->NumItem, MenuHeight(menu));
    menu->TopItem = firstLine;
    SetItemByPosition(menu, firstLine);
    SelectMenu(menu, MoreTextRedraw);
    DisposeRPGMenu(menu);
}

}  // namespace

int16_t MoreTextStartLine(int16_t firstLine, int lineCount, int page) {
    int first = firstLine == -1 ? lineCount - page + 1 : firstLine;
    if (first > lineCount) first = lineCount;
    // This limit must come last: with no lines the one above yields 0, and this one turns it into
    // 1.
    if (first < 1) first = 1;
    return (int16_t)first;
}

// Bindings are tested before the pager sees the key, so a closing key such as 'Q' moves the text
// instead if it is bound to movement. The scroll keys turn whole pages here.
uint8_t MoreTextKey(uint8_t key) {
    if (key == KEYMAP[KMC_MENUUP].KCODE) return RPK_UP;
    if (key == KEYMAP[KMC_MENUDOWN].KCODE) return RPK_DOWN;
    if (key == KEYMAP[KMC_PAGEUP].KCODE || key == KEYMAP[KMC_SCROLLUP].KCODE) return RPK_UPRIGHT;
    if (key == KEYMAP[KMC_PAGEDOWN].KCODE || key == KEYMAP[KMC_SCROLLDOWN].KCODE) return RPK_DOWNRIGHT;
    return key;
}

bool MoreTextStep(uint8_t key, int16_t& firstLine, int lineCount, int page) {
    // Counted in int so that adding a page cannot overflow 16 bits before the clamp.
    int first = firstLine;
    switch (key) {
        case RPK_DOWN: ++first; break;
        case RPK_UP: --first; break;
        case RPK_UPRIGHT:
        case RPK_LEFT: first -= page; break;
        case RPK_DOWNRIGHT:
        case RPK_RIGHT: first += page; break;
        default: return false;
    }
    firstLine = (int16_t)std::clamp(first, 1, std::max(lineCount, 1));
    // A page key reports true even when the clamp left the line where it was; a single line step
    // reports false, and MoreText leaves its drawing to a timer event.
    return key != RPK_DOWN && key != RPK_UP;
}

int NumMoreTextLines(SAtt* list) { return (int)DisplayLines(list).size(); }

void MoreTextRedraw() {
    const SDL_Rect text = ZoneRect(UIZone::ZONE_MORETEXT);
    const SDL_Rect prompt = ZoneRect(UIZone::ZONE_MOREPROMPT);
    InfoBox(text);
    InfoBox(prompt);
    CMessage(I18N_MsgString("MoreText", "Prompt"), prompt, ColorOf(UIColor::InfoGreen));
}

void MoreText(SAtt* list, int16_t firstLine, RedrawProcedureType redraw) {
    if (SDL_SHOW_MENUSCROLLBAR) {
        MoreTextMenu(list, firstLine);
        return;
    }
    // The text is wrapped once, before the loop; later frames reuse these lines.
    const std::vector<std::string> lines = DisplayLines(list);
    const int count = (int)lines.size();
    DrawPager(lines, firstLine, redraw);
    bool shownBlink = (ANIMATION_PHASE / 10) % 2 == 1;
    uint8_t key = 0;
    do {
        key = MoreTextKey(RPGKey());
        if (MoreTextStep(key, firstLine, count, PageLines())) {
            // A page turn shows at once, as a whole frame.
            DrawPager(lines, firstLine, redraw);
        } else if (key == RPK_TIMEEVENT) {
            // The page marks blink every ten ticks: a timer animation that
            // draws; otherwise an idle page is not drawn again.
            const bool blink = (ANIMATION_PHASE / 10) % 2 == 1;
            // The change is marked before the test below, so that this same tick can draw it.
            if (blink != shownBlink) MarkScreenChanged();
            if (IdleTickNeedsRedraw()) {
                DrawPager(lines, firstLine, redraw);
                // Updated only after a draw, so a blink change that was not drawn is marked again
                // on the next tick.
                shownBlink = blink;
            }
        } else if (key == RPK_RIGHTBUTTON) {
            // Turned into a key that ends the loop, so the right button closes the pager.
            key = KBD_BS;
        }
    } while (key != KBD_ESC && key != 'Q' && key != KBD_BS);
}
