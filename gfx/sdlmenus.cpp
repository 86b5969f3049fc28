// Menus: the contract operations over the shared model, drawing, the
// selection loop, navigation and searches.
#include "gfx/sdlmenus.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "ui/menumodel_contract.h"
#include "ui/textentry.h"

// Draws menus into their zones and runs the loop in which the player moves through one and chooses
// from it. SelectMenu turns keys and mouse events into changes of SelectItem and TopItem or into
// the end of the loop, and DisplayMenu paints the page that starts at TopItem. Both positions
// count from 1, and the items form a linked list. Drawing, navigation and mouse handling take the
// number of lines on a page from MenuHeight, so they agree on what is in sight. The searches share
// SEARCHPATTERN, which holds the last pattern that found an item and is handed to the next prompt.
std::string SEARCHPATTERN;

// ---------------------------------------------------------------------------
// The model

void ForgetMenu(const RPGMenu* menu) { ForgetLabelledMenu(menu); }

// ---------------------------------------------------------------------------
// Drawing

namespace {

// Never below 1, even without a font, because MenuHeight and the hover code in SelectMenu divide
// by it.
int LineSkip() {
    const int skip = GAME_FONT != nullptr ? TTF_FontLineSkip(GAME_FONT) : 0;
    return skip > 0 ? skip : 1;
}

void FillRect(const SDL_Rect& r, UIColor color) {
    // A narrow scroll bar can make the box sizes worked out in DrawScrollBar zero or negative;
    // such a rectangle is skipped.
    if (r.w <= 0 || r.h <= 0) return;
    const SDL_Color c = ColorOf(color);
    SDL_SetRenderDrawColor(GAME_RENDERER, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(GAME_RENDERER, &r);
}

// Draws a texture at its own size, left at x or right-aligned to rightEdge
// on a right-to-left terminal, and destroys it.
void DrawLine(SDL_Texture* texture, int x, int rightEdge, int y, bool rightAligned) {
    if (texture == nullptr) return;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect dest{rightAligned ? rightEdge - w : x, y, w, h};
    SDL_RenderCopy(GAME_RENDERER, texture, nullptr, &dest);
    SDL_DestroyTexture(texture);
}

// The texture is made afresh for each call and handed over to DrawLine, which destroys it, so no
// rendered line outlives its drawing.
void DrawText(const std::string& text, UIColor color, int x, int rightEdge, int y, bool rightAligned) {
    DrawLine(I18N_TTF_RenderText(GAME_FONT, text, ColorOf(color)), x, rightEdge, y, rightAligned);
}

// An item's line.  The text after a column tab is right-aligned where a
// shop's prices end, but never closer to the label than a blank; a
// right-to-left terminal shows the line whole, the tab as a blank.
void DrawItemText(std::string text, UIColor color, int x0, const SDL_Rect& zone, int y) {
    const int right = zone.x + zone.w;
    const size_t tab = text.find(MENU_COLUMN_TAB);
    if (tab == std::string::npos || TERMINAL_BIDIRTL) {
        std::replace(text.begin(), text.end(), MENU_COLUMN_TAB, ' ');
        DrawText(text, color, x0, right, y, TERMINAL_BIDIRTL);
        return;
    }
    std::string column = text.substr(tab + 1);
    std::replace(column.begin(), column.end(), MENU_COLUMN_TAB, ' ');
    text.erase(tab);
    DrawText(text, color, x0, right, y, false);
    // The same margin as the room in PadMenuLine: the scroll bar and five pixels stay free at the
    // right of the zone.
    const int end = x0 + zone.w - SDL_SCROLLBAR_SIZE - 5;
    // With x0 at 10, the end at 200, a column 50 wide and a label of 160 with its blank, the
    // choice is between 150 and 170. The column then starts at 170 and runs past the end instead
    // of covering the label; the clip rectangle set by DisplayMenu cuts what leaves the zone.
    const int x = std::max(end - TextLength(GAME_FONT, column), x0 + TextLength(GAME_FONT, text + " "));
    DrawText(column, color, x, right, y, false);
}

// Brings both positions into 1..NumItem without moving the page to the selection. The menu must
// hold an item: with NumItem at 0 the upper check would set a position to 0, which is why
// DisplayMenu leaves before this for an empty menu.
void ClampSelection(RPGMenu* menu) {
    if (menu->SelectItem > menu->NumItem) {
        menu->SelectItem = menu->NumItem;
    } else if (menu->SelectItem < 1) {
        menu->SelectItem = 1;
    }
    if (menu->TopItem > menu->NumItem) {
        menu->TopItem = menu->NumItem;
    } else if (menu->TopItem < 1) {
        menu->TopItem = 1;
    }
}

void DrawScrollBar(RPGMenu* menu, const SDL_Rect& r, int hgt) {
    const int s = SDL_SCROLLBAR_SIZE;
    const int num = menu->NumItem;
    const SDL_Rect track{r.x + r.w - s, r.y + s, s, r.h - 2 * s};
    FillRect(SDL_Rect{r.x + r.w - s + 1, r.y, s - 2, s - 2},
             menu->TopItem > 1 ? UIColor::MenuSelect : UIColor::MenuItem);
    // Lit while an item lies below the page. With 20 items and 5 lines, a top of 15 gives 5 >= 5,
    // as item 20 is still hidden; a top of 16 gives 4 and the box goes dark.
    FillRect(SDL_Rect{r.x + r.w - s + 1, r.y + r.h - s + 2, s - 2, s - 2},
             num - menu->TopItem >= hgt ? UIColor::MenuSelect : UIColor::MenuItem);
    // A zone too low for a track keeps only the two boxes.
    if (track.h <= 0 || num <= 0) return;
    FillRect(track, UIColor::MenuItem);
    // The thumb takes the share of the track that the page has of the menu: 100 pixels, 5 lines
    // and 20 items give 25. The clamp keeps a pixel for a very long menu and stops a short one at
    // the full track; its bounds are in order because a track without height has already returned.
    const int thumbH = std::clamp(track.h * hgt / num, 1, track.h);
    FillRect(SDL_Rect{track.x, track.y + (menu->TopItem - 1) * track.h / num, track.w, thumbH}, UIColor::MenuSelect);
    // A line one pixel wide marks the selected item inside the bar, apart from the thumb, which
    // follows the page. Its height would come to 0 with more items than pixels, hence the minimum.
    FillRect(SDL_Rect{r.x + r.w - s / 2, track.y + (menu->SelectItem - 1) * track.h / num, 1,
                      std::max(1, track.h / num)},
             UIColor::BorderBlue);
}

}  // namespace

// Lines of items that fit the zone, one fewer when the page line needs its row. A zone 100 high
// with a line skip of 18 holds 5, or 4 with the page line. The result is at least 1, so page steps
// always move and a low zone still shows an item.
int16_t MenuHeight(RPGMenu* menu) {
    if (menu == nullptr) return 1;
    int h = ZoneRect(menu->Menu_Zone).h / LineSkip();
    if (SHOW_MENUPAGE) --h;
    return (int16_t)std::max(h, 1);
}

// Gives first, selected and last line on the page, then the total: a top of 6, selection 8, 5
// lines and 23 items read "(6-8-10/23)". On a short last page the third number stops at NumItem.
std::string RPMPageLine(RPGMenu* menu) {
    const int hgt = MenuHeight(menu);
    const int last = std::min(menu->TopItem + hgt - 1, (int)menu->NumItem);
    std::string line = "(";
    line += std::to_string(menu->TopItem);
    line += '-';
    line += std::to_string(menu->SelectItem);
    line += '-';
    line += std::to_string(last);
    line += '/';
    line += std::to_string(menu->NumItem);
    line += ')';
    return line;
}

void RPMRefreshDesc(RPGMenu* menu) {
    if (menu == nullptr || menu->Desc_Zone == UIZone::None) return;
    const SDL_Rect z = ZoneRect(menu->Desc_Zone);
    if (z.w <= 0) return;
    const RPGMenuItem* item = RPMLocateByPosition(menu, menu->SelectItem);
    // A position below 1 shows no description, whatever the lookup gave back for it.
    if (item == nullptr || menu->SelectItem < 1) return;
    CMessage(item->Desc, z, ColorOf(menu->DTexColor));
}

std::string PadMenuLine(const RPGMenu* menu, const std::string& text, const std::string& tail) {
    if (menu == nullptr || GAME_FONT == nullptr) return text + tail;
    const int32_t room = ZoneRect(menu->Menu_Zone).w - SDL_SCROLLBAR_SIZE - 5;
    // The measured width includes a label of the form "*) " and the tail, so a line padded to the
    // room still fits once such a label stands before it.
    return menumodel::PadMenuLine(text, tail, room,
                                  [&tail](const std::string& t) { return TextLength(GAME_FONT, "*) " + t + tail); });
}

void DisplayMenu(RPGMenu* menu, RedrawProcedureType redraw) {
    if (menu == nullptr || GAME_RENDERER == nullptr) return;
    if (menu->NumItem <= 0) {
        // Nothing to show, but the screen behind must still be painted: the
        // frame is presented all the same.
        if (redraw != nullptr) redraw();
        return;
    }
    // Must come before the lookup and the redraw procedure, so that both see a selection within
    // the menu.
    ClampSelection(menu);
    // Lets the redraw procedure see which item is selected while it paints the background. It is
    // cleared straight afterwards, so no pointer to an item stays behind when the menu is later
    // changed or freed.
    TEMPORARY_SELECTITEM = RPMLocateByPosition(menu, menu->SelectItem);
    if (redraw != nullptr) redraw();
    TEMPORARY_SELECTITEM = nullptr;

    const SDL_Rect r = ZoneRect(menu->Menu_Zone);
    // Keeps long lines and pushed-out columns inside the zone. It is lifted again before
    // RPMRefreshDesc, whose text goes to another zone and would otherwise be cut away.
    SDL_RenderSetClipRect(GAME_RENDERER, &r);
    const int hgt = MenuHeight(menu);
    const int l = LineSkip();
    const int x0 = r.x + PAD_LEFT;
    const int right = r.x + r.w;
    // The "*" and "-" marks stand in for the drawn scroll bar, so they appear just when scroll
    // marks are wanted but the drawn bar is off.
    const bool textMarkers = SHOW_MENUSCROLLBAR && !SDL_SHOW_MENUSCROLLBAR;

    const RPGMenuItem* item = RPMLocateByPosition(menu, menu->TopItem);
    for (int t = 1; t <= hgt && item != nullptr; ++t, item = item->Next) {
        const int y = r.y + (t - 1) * l;
        // The highlight depends on Active, which SelectMenu sets for the length of its loop; a
        // menu displayed while inactive shows its items in the plain colour.
        const bool selected = menu->TopItem + t - 1 == menu->SelectItem && menu->Active;
        std::string text = item->Msg;
        // A leading zero character marks a sub-item, as ItemLevel also reads it, and is taken off
        // the copy before drawing; the item's own text stays as it is.
        if (text.size() > 1 && text[0] == '\0') text.erase(0, 1);
        DrawItemText(text, selected ? menu->SelColor : menu->ItemColor, x0, r, y);
        if (textMarkers && ((t == 1 && menu->TopItem > 1) ||
                            (t == hgt && menu->TopItem + hgt - 1 < menu->NumItem))) {
            DrawText("*", menu->SelColor, x0, right, y, !TERMINAL_BIDIRTL);
        }
    }

    if (SDL_SHOW_MENUSCROLLBAR) {
        DrawScrollBar(menu, r, hgt);
    } else if (SHOW_MENUSCROLLBAR && menu->NumItem > hgt) {
        // Slides the mark from the first row to the last in step with the selection: 10 rows of 20
        // pixels, item 11 of 21, give 180 * 10 / 20 = 90. The divisor cannot be 0, since NumItem
        // exceeds a height of at least 1.
        const int y = r.y + (hgt * l - l) * (menu->SelectItem - 1) / (menu->NumItem - 1);
        DrawText("-", menu->SelColor, x0, right, y, !TERMINAL_BIDIRTL);
    }
    if (SHOW_MENUPAGE) {
        DrawText(RPMPageLine(menu), menu->ItemColor, SDL_SHOW_MENUSCROLLBAR ? r.x : x0, right, r.y + l * hgt,
                 TERMINAL_BIDIRTL);
    }
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
    RPMRefreshDesc(menu);
}

// ---------------------------------------------------------------------------
// Navigation

void RPMReposition(RPGMenu* menu, bool fullScroll) {
    // With full scroll the page turns: going up, the selection lands on the bottom line, and
    // otherwise on the top line, or the last page is shown. With 5 lines and 20 items, selection 6
    // gives top 6 and selection 18 gives top 16. This moves the page even if the selection is in
    // sight, so callers check that first.
    const int h = MenuHeight(menu);
    const int sel = menu->SelectItem;
    int top = menu->TopItem;
    if (sel < top) {
        top = fullScroll ? sel - h + 1 : sel;
        top = std::max(top, 1);
    } else if (fullScroll) {
        top = sel + h - 1 > menu->NumItem ? std::max(menu->NumItem - h + 1, 1) : sel;
    } else if (top + h - 1 < sel) {
        // Follows a single step down by one line; a selection further below the page is not
        // reached by this branch.
        ++top;
    }
    menu->TopItem = (int16_t)top;
}

// Clamps the selection, then moves the page by the least amount that shows it: with 5 lines and a
// top of 1, selection 8 gives top 4. DragTo relies on the clamping, as its computed position can
// lie outside the menu.
void RPMReposition(RPGMenu* menu) {
    const int h = MenuHeight(menu);
    if (menu->SelectItem < 1) {
        menu->SelectItem = 1;
    } else if (menu->SelectItem > menu->NumItem) {
        menu->SelectItem = menu->NumItem;
    }
    if (menu->SelectItem < menu->TopItem) {
        menu->TopItem = (int16_t)std::max<int>(menu->SelectItem, 1);
    } else if (menu->TopItem + h <= menu->SelectItem) {
        menu->TopItem = (int16_t)std::min<int>(menu->SelectItem - h + 1, menu->NumItem);
    }
}

// Clamps the selection and leaves the page alone when it already shows it. Half-page centring
// happens just for a top below 1: selection 10 with 5 lines then gives top 8. Otherwise a
// selection above the page lands on the bottom line and one below it on the top line.
void RPMReposition_Center(RPGMenu* menu) {
    const int h = MenuHeight(menu);
    if (menu->SelectItem < 1) {
        menu->SelectItem = 1;
    } else if (menu->SelectItem > menu->NumItem) {
        menu->SelectItem = menu->NumItem;
    }
    const int sel = menu->SelectItem;
    const int top = menu->TopItem;
    if (top < 1) {
        menu->TopItem = (int16_t)std::max(sel - h / 2, 1);
    } else if (menu->NumItem < top) {
        menu->TopItem = (int16_t)std::max(sel - h + 1, 1);
    } else if (sel < top) {
        menu->TopItem = (int16_t)std::max(sel - h + 1, 1);
    } else if (top + h <= sel) {
        menu->TopItem = (int16_t)std::min<int>(sel, menu->NumItem);
    }
}

namespace {
void RepositionIfOutside(RPGMenu* menu, bool fullScroll) {
    const int h = MenuHeight(menu);
    // The check keeps the page still while the selection moves within it; without it, full
    // scrolling would turn the page at each step.
    if (menu->SelectItem < menu->TopItem || menu->SelectItem - menu->TopItem >= h) RPMReposition(menu, fullScroll);
}

// Upper limit of the top line: the last page, or 1 when everything fits.
void LimitTop(RPGMenu* menu) {
    const int h = MenuHeight(menu);
    if (h < menu->NumItem) {
        // With 23 items and 5 lines the top stops at 19, so the last page is full. This just
        // lowers the top; it does not raise one below 1.
        menu->TopItem = (int16_t)std::min<int>(menu->TopItem, menu->NumItem - h + 1);
    } else {
        menu->TopItem = 1;
    }
}
}  // namespace

void RPMUpKey(RPGMenu* menu, bool fullScroll) {
    --menu->SelectItem;
    if (menu->SelectItem == 0) menu->SelectItem = menu->NumItem;
    // Wrapping from item 1 to the last one leaves the page far behind; with full scroll, 20 items
    // and 5 lines this shows the page from 16.
    RepositionIfOutside(menu, fullScroll);
}

void RPMDownKey(RPGMenu* menu, bool fullScroll) {
    ++menu->SelectItem;
    if (menu->SelectItem == menu->NumItem + 1) menu->SelectItem = 1;
    RepositionIfOutside(menu, fullScroll);
}

void RPMPgUpKey(RPGMenu* menu, bool) {
    const int h = MenuHeight(menu);
    // The row of the selection on the page, kept across the jump: top 8 and selection 10 with 5
    // lines become 3 and 5. Near the start both are held at 1.
    const int p = menu->SelectItem - menu->TopItem;
    const int sel = menu->SelectItem - h;
    menu->SelectItem = (int16_t)std::max(sel, 1);
    menu->TopItem = (int16_t)std::max(sel - p, 1);
}

void RPMPgDownKey(RPGMenu* menu, bool) {
    const int h = MenuHeight(menu);
    const int p = menu->SelectItem - menu->TopItem;
    const int sel = menu->SelectItem + h;
    // Uses the position before it is limited, so the row is kept; LimitTop then pulls the page
    // back. From top 16 and selection 18 of 20 with 5 lines, the top goes to 21 and back to 16,
    // and the selection to 20.
    menu->TopItem = (int16_t)(sel - p);
    menu->SelectItem = (int16_t)std::min<int>(sel, menu->NumItem);
    LimitTop(menu);
}

void RPMScrollUpKey(RPGMenu* menu, bool) {
    // Page and selection move together, so the selected row stays put until the top reaches 1;
    // after that just the selection goes on up.
    menu->SelectItem = (int16_t)std::max(menu->SelectItem - 1, 1);
    menu->TopItem = (int16_t)std::max(menu->TopItem - 1, 1);
}

void RPMScrollDownKey(RPGMenu* menu, bool) {
    menu->SelectItem = (int16_t)std::min<int>(menu->SelectItem + 1, menu->NumItem);
    ++menu->TopItem;
    LimitTop(menu);
}

// Selects the first item with the value and turns the page if it is out of sight. Without a match
// it returns null and leaves selection and page unchanged.
RPGMenuItem* SetItemByValue(RPGMenu* menu, int32_t value) {
    if (menu == nullptr) return nullptr;
    int16_t n = 1;
    for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next, ++n) {
        if (item->Value == value) {
            menu->SelectItem = n;
            RepositionIfOutside(menu, true);
            return item;
        }
    }
    return nullptr;
}

void SetItemByPosition(RPGMenu* menu, int16_t n) {
    if (menu == nullptr) return;
    const int num = menu->NumItem;
    // A position outside the menu is taken to the nearest end, so pointing at a blank row below
    // the last item selects the last item.
    menu->SelectItem = (int16_t)(n > num ? num : (n < 1 ? 1 : n));
    if (menu->TopItem > num) {
        menu->TopItem = (int16_t)num;
    } else if (menu->TopItem < 1) {
        menu->TopItem = 1;
    }
    const int h = MenuHeight(menu);
    if (menu->SelectItem < menu->TopItem || menu->SelectItem - menu->TopItem + 1 > h) RPMReposition(menu, true);
}

// ---------------------------------------------------------------------------
// Searches

namespace {

// Ignores case by raising the item's text to capitals; the pattern must already be in capitals,
// which SearchFrom does once for the whole search.
bool LineHolds(const RPGMenuItem* item, const std::string& upperPattern) {
    return UpCase(item->Msg).find(upperPattern) != std::string::npos;
}

// Visits the positions in the given order and selects the first match.
template <typename Next>
void SearchFrom(RPGMenu* menu, const std::string& pattern, Next next) {
    if (pattern.empty() || menu->NumItem <= 0) return;
    const std::string upper = UpCase(pattern);
    const int start = std::clamp<int>(menu->SelectItem, 1, menu->NumItem);
    int pos = start;
    // Steps before it tests, so repeating a search moves on to the next match. The starting item
    // comes last: from item 2 of 3 going forward, the order is 3, 1, 2. Without a match neither
    // the selection nor SEARCHPATTERN changes.
    for (int visited = 0; visited < menu->NumItem; ++visited) {
        pos = next(pos);
        const RPGMenuItem* item = RPMLocateByPosition(menu, (int16_t)pos);
        if (item != nullptr && LineHolds(item, upper)) {
            menu->SelectItem = (int16_t)pos;
            SEARCHPATTERN = pattern;
            return;
        }
    }
}

// The nesting level of an item: its indent, else the blanks before its text
// once a sub-item marker or a letter label is taken off.
int ItemLevel(const RPGMenuItem* item) {
    // A negative Indent means that none is set, and the level is read from the text instead.
    if (item->Indent >= 0) return item->Indent;
    std::string text = item->Msg;
    if (!text.empty() && text[0] == '\0') {
        text.erase(0, 1);
    } else {
        const size_t first = HeadMBChar(text).size();
        // The letter may take several bytes, so its size is measured. The blank after the bracket
        // is left in place and counted: "a) X" has level 1 and "a)   X" level 3.
        if (text.size() > first + 1 && text[first] == ')' && text[first + 1] == ' ') text.erase(0, first + 1);
    }
    int level = 0;
    while (level < (int)text.size() && (text[(size_t)level] == ' ' || text[(size_t)level] == '\t')) ++level;
    return level;
}

}  // namespace

void SearchMenuForward(RPGMenu* menu, const std::string& pattern) {
    const int num = menu->NumItem;
    SearchFrom(menu, pattern, [num](int pos) { return pos >= num ? 1 : pos + 1; });
}

void SearchMenuBackward(RPGMenu* menu, const std::string& pattern) {
    const int num = menu->NumItem;
    SearchFrom(menu, pattern, [num](int pos) { return pos <= 1 ? num : pos - 1; });
}

void RPMSearchForwardKey(RPGMenu* menu) {
    const std::string key =
        GetStringFromUser(I18N_MsgString("RPMSearchForwardKey", "SearchForward"), nullptr, SEARCHPATTERN);
    SearchMenuForward(menu, key);
    RPMReposition_Center(menu);
}

void RPMSearchBackwardKey(RPGMenu* menu) {
    const std::string key =
        GetStringFromUser(I18N_MsgString("RPMSearchBackwardKey", "SearchBackward"), nullptr, SEARCHPATTERN);
    SearchMenuBackward(menu, key);
    RPMReposition_Center(menu);
}

void RPMSearchParentKey(RPGMenu* menu) {
    const RPGMenuItem* current = RPMLocateByPosition(menu, menu->SelectItem);
    if (current != nullptr && menu->SelectItem >= 1) {
        const int level = ItemLevel(current);
        // Goes up to the nearest earlier item with a lower level: with levels 0, 1, 2, 2 the
        // fourth item leads to the second. If there is none, the selection stays.
        for (int pos = menu->SelectItem - 1; pos >= 1; --pos) {
            if (ItemLevel(RPMLocateByPosition(menu, (int16_t)pos)) < level) {
                menu->SelectItem = (int16_t)pos;
                break;
            }
        }
    }
    RPMReposition_Center(menu);
}

// ---------------------------------------------------------------------------
// Selection

namespace {

// The menu command bound to a key, in the order commands are tested.
enum class MenuCommand { None, Up, Down, PageUp, PageDown, ScrollUp, ScrollDown, Parent, Backward, Forward };

MenuCommand CommandOf(uint8_t key) {
    struct Row {
        int kmc;
        MenuCommand command;
    };
    static constexpr Row ROWS[] = {
        {KMC_MENUUP, MenuCommand::Up},
        {KMC_MENUDOWN, MenuCommand::Down},
        {KMC_PAGEUP, MenuCommand::PageUp},
        {KMC_BUTTONWLEFT, MenuCommand::PageUp},
        {KMC_BUTTONWBACK, MenuCommand::PageUp},
        {KMC_PAGEDOWN, MenuCommand::PageDown},
        {KMC_BUTTONWRIGHT, MenuCommand::PageDown},
        {KMC_BUTTONWFORWARD, MenuCommand::PageDown},
        {KMC_SCROLLUP, MenuCommand::ScrollUp},
        {KMC_BUTTONWUP, MenuCommand::ScrollUp},
        {KMC_SCROLLDOWN, MenuCommand::ScrollDown},
        {KMC_BUTTONWDOWN, MenuCommand::ScrollDown},
        {KMC_SEARCHPARENT, MenuCommand::Parent},
        {KMC_SEARCHBACKWARD, MenuCommand::Backward},
        {KMC_SEARCHFORWARD, MenuCommand::Forward},
    };
    // The first matching row wins, so the order of the table decides when one key is bound to
    // several commands. KEYMAP is read at each call, not copied.
    for (const Row& row : ROWS) {
        if (KEYMAP[(size_t)row.kmc].KCODE == key) return row.command;
    }
    return MenuCommand::None;
}

void RunCommand(RPGMenu* menu, MenuCommand command) {
    switch (command) {
        case MenuCommand::Up: RPMUpKey(menu, true); break;
        case MenuCommand::Down: RPMDownKey(menu, true); break;
        case MenuCommand::PageUp: RPMPgUpKey(menu, true); break;
        case MenuCommand::PageDown: RPMPgDownKey(menu, true); break;
        case MenuCommand::ScrollUp: RPMScrollUpKey(menu, false); break;
        case MenuCommand::ScrollDown: RPMScrollDownKey(menu, false); break;
        case MenuCommand::Parent: RPMSearchParentKey(menu); break;
        case MenuCommand::Backward: RPMSearchBackwardKey(menu); break;
        case MenuCommand::Forward: RPMSearchForwardKey(menu); break;
        case MenuCommand::None: break;
    }
}

// The right and bottom edges count as inside, matching the comparisons made for hovering and
// dragging in SelectMenu.
bool Inside(const SDL_Rect& r, int x, int y) { return r.x <= x && x <= r.x + r.w && r.y <= y && y <= r.y + r.h; }

// The selection under the pointer while the scroll bar is dragged; nothing
// when the bar has no track to drag along.
void DragTo(RPGMenu* menu, const SDL_Rect& r) {
    const int s = SDL_SCROLLBAR_SIZE;
    const int track = r.h - 2 * s;
    if (menu->NumItem <= 0 || track <= 0) return;
    // Maps the pointer's way along the track to an item: 37 pixels down a track of 100 with 20
    // items give 37 * 20 / 100 + 1 = 8. Over the end boxes the result can fall outside the menu,
    // and RPMReposition brings it back.
    menu->SelectItem = (int16_t)((MOUSE_Y - (r.y + s)) * menu->NumItem / track + 1);
    RPMReposition(menu);
}

}  // namespace

// Returns the chosen item's Value, the Value of a matched menu key, or -1 for a cancelled menu or
// one with no item to choose. Inside the loop, key is rewritten: ' ' means choose, KBD_ESC means
// cancel, and 0 means the event is used up.
int32_t SelectMenu(RPGMenu* menu, RedrawProcedureType redraw) {
    if (menu == nullptr) return -1;
    RPMReposition_Center(menu);
    menu->Active = true;
    DisplayMenu(menu, redraw);
    SaveScriptedScreenshot();
    HVFlip();
    PushScriptedKeys();
    // Remembers where the pointer rests at the start, so the selection the menu opens with is not
    // replaced until the pointer really moves.
    int hoverX = MOUSE_X;
    int hoverY = MOUSE_Y;
    const SDL_Rect r = ZoneRect(menu->Menu_Zone);
    ISMENUACTIVE = true;

    const bool noCancel = menu->Mode == RPMNOCANCEL;
    const int s = SDL_SCROLLBAR_SIZE;
    bool dragging = false;
    bool hotMatched = false;
    int32_t hotValue = 0;
    int key = 0;
    do {
        key = RPGKey();
        for (const RPGMenuKey* k = menu->FirstKey; k != nullptr; k = k->Next) {
            // The menu's own keys are tested before the commands and so take precedence over them.
            // The list is walked to its end, so the last of several entries for one key supplies
            // the value.
            if (k->K == key) {
                hotMatched = true;
                hotValue = k->Value;
            }
        }
        if (hotMatched) break;

        // Key 0 is kept away from the table, where a row whose KCODE is 0 would match it.
        const MenuCommand command = key == 0 ? MenuCommand::None : CommandOf((uint8_t)key);
        if (key == 0) {
        } else if (command != MenuCommand::None) {
            // Changes the positions without painting the menu here; a later time event or mouse
            // movement in the loop does that.
            RunCommand(menu, command);
        } else if (key == KBD_ESC) {
            if (noCancel) key = 0;
        } else if (key == KBD_BS) {
            if (!noCancel) key = KBD_ESC;
        } else if (key == KBD_RET || key == KBD_LF) {
            key = ' ';
        } else if (key == RPK_TIMEEVENT) {
            // An idle menu is not drawn again: only a tick after a change.
            if (IdleTickNeedsRedraw()) {
                DisplayMenu(menu, redraw);
                HVFlip();
            }
        } else if (key == RPK_MOUSEMOTION) {
            if (MOUSE_ACTIVE) {
                DisplayMenu(menu, redraw);
                HVFlip();
                const int h = MenuHeight(menu);
                if (dragging && SDL_SHOW_MENUSCROLLBAR && r.y <= MOUSE_Y && MOUSE_Y <= r.y + r.h) {
                    // A drag goes before hovering, so the pointer may leave the bar sideways and
                    // still move the selection.
                    DragTo(menu, r);
                } else if (r.x <= MOUSE_X && MOUSE_X <= r.x + r.w && (MOUSE_X != hoverX || MOUSE_Y != hoverY)) {
                    if (SDL_SHOW_MENUSCROLLBAR && MOUSE_X >= r.x + r.w - s) {
                    } else if (MOUSE_Y < r.y) {
                        // The remembered hover position is not updated above or below the zone, so
                        // each further movement out there scrolls by another line.
                        if (SELECTMENU_SCROLL_BY_EDGE && menu->SelectItem > 1) RPMUpKey(menu, false);
                    } else if (MOUSE_Y > r.y + r.h) {
                        if (SELECTMENU_SCROLL_BY_EDGE && menu->SelectItem - menu->TopItem < h &&
                            menu->SelectItem < menu->NumItem) {
                            RPMDownKey(menu, false);
                        }
                    } else {
                        const int row = (MOUSE_Y - r.y) / LineSkip();
                        // With a line skip of 18, a pointer 40 pixels down is on row 2, which is
                        // item 8 for a top of 6. The bound on the row leaves out the page line and
                        // any pixels below the last full line.
                        if (row >= 0 && row < h) SetItemByPosition(menu, (int16_t)(menu->TopItem + row));
                        hoverX = MOUSE_X;
                        hoverY = MOUSE_Y;
                    }
                }
            }
        } else if (key == RPK_MOUSEBUTTON) {
            if (MOUSE_ACTIVE) {
                if (Inside(r, MOUSE_X, MOUSE_Y)) {
                    if (SDL_SHOW_MENUSCROLLBAR && MOUSE_X >= r.x + r.w - s) {
                        const int h = MenuHeight(menu);
                        const int track = r.h - 2 * s;
                        if (MOUSE_Y <= r.y + s) {
                            RPMScrollUpKey(menu, false);
                        } else if (MOUSE_Y >= r.y + r.h - s) {
                            RPMScrollDownKey(menu, false);
                        } else if (menu->NumItem > 0 && track > 0) {
                            // (An empty menu or a bar without a track has no
                            // thumb to page around or drag.)
                            if (MOUSE_Y < r.y + s + track * (menu->TopItem - 1) / menu->NumItem) {
                                // The thumb's limits follow DrawScrollBar: a track of 100, 20
                                // items, 5 lines and a top of 11 put it from 50 to 75. A click
                                // above it pages up, one below it pages down, and one on it starts
                                // a drag that lasts until the button is released.
                                RPMPgUpKey(menu, true);
                            } else if (MOUSE_Y > r.y + s + (menu->TopItem - 1 + h) * track / menu->NumItem) {
                                RPMPgDownKey(menu, true);
                            } else {
                                dragging = true;
                            }
                        }
                        // Uses up the click, so working the scroll bar does not choose an item.
                        key = 0;
                    } else {
                        // Chooses the item selected at this moment, not the row under the pointer;
                        // it is the hover handling that brings the two together.
                        key = ' ';
                    }
                } else if (ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA) {
                    // With clicks outside enabled, such a click cancels the menu; where cancelling
                    // is not allowed, it chooses the selected item instead.
                    key = noCancel ? ' ' : KBD_ESC;
                } else {
                    key = 0;
                }
            }
        } else if (key == RPK_MOUSEBUTTONRELEASE) {
            if (MOUSE_ACTIVE) {
                if (dragging && SDL_SHOW_MENUSCROLLBAR && r.y <= MOUSE_Y && MOUSE_Y <= r.y + r.h) DragTo(menu, r);
                dragging = false;
                key = 0;
            }
        } else if (key == RPK_RIGHTBUTTON) {
            if (!noCancel && MOUSE_ACTIVE) key = KBD_ESC;
        }
        // Choosing in an empty menu does nothing; only a menu that cannot
        // be cancelled lets it end there, so the player is never trapped.
        if (key == ' ' && menu->NumItem <= 0 && !noCancel) key = 0;
    } while (key != ' ' && key != KBD_ESC);

    ISMENUACTIVE = false;
    menu->Active = false;
    if (key == ' ') {
        const RPGMenuItem* item = RPMLocateByPosition(menu, menu->SelectItem);
        // An empty menu that cannot be cancelled also ends here, and gives -1 for want of an item.
        return item != nullptr && menu->SelectItem >= 1 ? item->Value : -1;
    }
    if (hotMatched) return hotValue;
    return -1;
}

// ---------------------------------------------------------------------------
// Module

void InitSdlMenusModule() {
    LogModuleStart("sdlmenus");
    ISMENUACTIVE = false;
}

void FinishSdlMenusModule() { LogModuleFinish("sdlmenus"); }

// Width in the game font, the measure DrawItemText and PadMenuLine also use, so it can be compared
// with MenuZoneWidth.
int32_t MenuTextWidth(const std::string& msg) { return TextLength(GAME_FONT, msg); }

int32_t MenuZoneWidth(UIZone zone) { return ZoneRect(zone).w; }
