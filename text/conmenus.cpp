// Menus on the character grid.
#include "text/conmenus.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "platform/dirlist.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "text/context.h"
#include "text/terminal.h"
#include "ui/menumodel_contract.h"

// Runs menus on a character terminal: places them, draws their rows, moves the selection and waits
// for a choice. SelectMenu is the main path: it settles the selection and the top row, draws
// through DisplayMenu, then passes movement and search keys to handlers that change SelectItem and
// TopItem and redraw. Item positions count from 1. Two tables keyed by the menu's address hold its
// cell rectangle and whether its items were labelled, so ForgetMenu must drop a menu's entries
// before its address can be reused by another menu.
std::string SEARCHPATTERN;

namespace {

// Menus created on a cell rectangle rather than a zone.
std::unordered_map<const RPGMenu*, ZoneRect> cellMenus;
// Menus whose items SelectFile gave letter labels; their texts carry them.
std::set<const RPGMenu*> labelledMenus;

void ClearRect(const ZoneRect& r) {
    Window(r.X1, r.Y1, r.X2, r.Y2);
    TextBackground(UIColor::Black);
    ClrScr();
    MaxClipZone();
}

// The window is half open: with TopItem 11 and a height of 10, positions 11 to 20 are visible and
// 21 is not.
bool Visible(const RPGMenu* menu, int16_t position) {
    return menu->TopItem <= position && position < menu->TopItem + MenuHeight(menu);
}

// Draws the item at the position on its row, in the colour.
void DrawRow(RPGMenu* menu, int16_t position, UIColor color) {
    RPGMenuItem* item = menumodel::RPMLocateByPosition(menu, position);
    if (item == nullptr || !Visible(menu, position)) return;
    const int16_t w = MenuWidth(menu), h = MenuHeight(menu);
    const int16_t row = (int16_t)(position - menu->TopItem + 1);
    SetMenuClipZone(menu);
    TextColor(color);
    TextBackground(UIColor::Black);
    GotoXY(1, row);
    // Nothing goes into the window's last cell: the terminal would wrap.
    const int16_t cells = row == h ? (int16_t)(w - 1) : w;
    std::string text = item->Msg;
    if (menumodel::IsSubItem(text)) text.erase(0, 1);
    WriteMBCharStr(text.substr(0, (size_t)MBCharTrimedLength(text, cells)), cells);
    MaxClipZone();
}

// The menu's indent of an item: the given one, else its leading blanks.
int16_t IndentOf(const RPGMenuItem* item) {
    if (item->Indent >= 0) return item->Indent;
    int16_t n = 0;
    while ((size_t)n < item->Msg.size() && item->Msg[(size_t)n] == ' ') ++n;
    return n;
}

// Both sides are folded to upper case before comparing. An empty pattern is found in every text.
bool HasText(const RPGMenuItem* item, const std::string& pattern) {
    return UpCase(item->Msg).find(UpCase(pattern)) != std::string::npos;
}

// The value of the hot key added first for the key, if any.
bool HotKey(const RPGMenu* menu, uint8_t key, int32_t& value) {
    bool found = false;
    for (const RPGMenuKey* k = menu->FirstKey; k != nullptr; k = k->Next) {
        if (k->K == key) {
            value = k->Value;  // keys are pushed in front: the last match was added first
            found = true;
        }
    }
    return found;
}

}  // namespace

void ForgetMenu(const RPGMenu* menu) {
    cellMenus.erase(menu);
    labelledMenus.erase(menu);
}

// The shared model is given no zone; the entry in cellMenus is what makes MenuRect answer with the
// rectangle.
RPGMenu* CreateRPGMenu(UIColor itemColor, UIColor selColor, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    RPGMenu* menu = menumodel::CreateRPGMenu(itemColor, selColor, UIZone::None);
    if (menu != nullptr) cellMenus[menu] = ZoneRect{x1, y1, x2, y2};
    return menu;
}

ZoneRect MenuRect(const RPGMenu* menu) {
    if (const auto it = cellMenus.find(menu); it != cellMenus.end()) return it->second;
    return ZoneOf(menu->Menu_Zone);
}

// Only the zone counts here: a menu made on a cell rectangle still has its description placed by
// Desc_Zone.
ZoneRect DescRect(const RPGMenu* menu) { return ZoneOf(menu->Desc_Zone); }

int16_t MenuWidth(const RPGMenu* menu) {
    const ZoneRect r = MenuRect(menu);
    return (int16_t)std::max(r.X2 - r.X1 + 1 - (SHOW_MENUSCROLLBAR ? 1 : 0), 1);
}

// The lower limit of 1 matters to the page keys, whose loops move TopItem by this height and would
// not end with 0. Rows 3 to 12 give 10, or 9 with the page line.
int16_t MenuHeight(const RPGMenu* menu) {
    const ZoneRect r = MenuRect(menu);
    return (int16_t)std::max(r.Y2 - r.Y1 + 1 - (SHOW_MENUPAGE ? 1 : 0), 1);
}

void SetMenuClipZone(const RPGMenu* menu) {
    const ZoneRect r = MenuRect(menu);
    Window(r.X1, r.Y1, r.X2, r.Y2);
}

// When no item is selected, an empty text is still sent to the rectangle instead of skipping the
// call.
void RPMRefreshDesc(RPGMenu* menu) {
    const ZoneRect d = DescRect(menu);
    if (d.X1 == 0) return;
    const RPGMenuItem* item = menumodel::RPMLocateByPosition(menu, menu->SelectItem);
    GameMsg(item != nullptr ? item->Desc : std::string(), d.X1, d.Y1, d.X2, d.Y2, menu->DTexColor);
}

// Without a menu there is no width to pad to, so the parts are simply joined. Otherwise the room
// is the full rectangle width less 12, and a text counts as 3 plus its bytes: a 40 column menu has
// room 28, and a 10 byte text measures 13.
std::string PadMenuLine(const RPGMenu* menu, const std::string& text, const std::string& tail) {
    if (menu == nullptr) return text + tail;
    const ZoneRect r = MenuRect(menu);
    const int32_t room = r.X2 - r.X1 + 1 - 12;
    return menumodel::PadMenuLine(text, tail, room,
                                  [](const std::string& t) { return static_cast<int32_t>(3 + t.size()); });
}

// Returns before touching the screen when there are no items, so whatever was there stays. Both
// positions are clamped first because the row loop starts from the item at TopItem. The selection
// colour appears only while Active is set.
void DisplayMenu(RPGMenu* menu, RedrawProcedureType) {
    if (menu == nullptr || menu->NumItem < 1) return;
    menu->SelectItem = std::clamp<int16_t>(menu->SelectItem, 1, menu->NumItem);
    menu->TopItem = std::clamp<int16_t>(menu->TopItem, 1, menu->NumItem);
    SetMenuClipZone(menu);
    TextBackground(UIColor::Black);
    ClrScr();
    const int16_t w = MenuWidth(menu), h = MenuHeight(menu);
    const RPGMenuItem* item = menumodel::RPMLocateByPosition(menu, menu->TopItem);
    for (int16_t t = 1; t <= h && item != nullptr; ++t, item = item->Next) {
        const bool selected = menu->TopItem + t - 1 == menu->SelectItem && menu->Active;
        TextColor(selected ? menu->SelColor : menu->ItemColor);
        GotoXY(1, t);
        const int16_t cells = t == h ? (int16_t)(w - 1) : w;
        std::string text = item->Msg;
        if (menumodel::IsSubItem(text)) text.erase(0, 1);
        WriteMBCharStr(text.substr(0, (size_t)MBCharTrimedLength(text, cells)), cells);
    }
    // The marks use column w, the column after it being outside the items' width plus the one
    // MenuWidth holds back.
    if (SHOW_MENUSCROLLBAR) {
        TextColor(menu->SelColor);
        if (menu->TopItem >= 2) {
            GotoXY(w, 1);
            Write("*");
        }
        if (menu->TopItem + h - 1 < menu->NumItem) {
            GotoXY(w, h);
            Write("*");
        }
        // The position mark moves between the two stars. With 10 rows, 30 items and TopItem 11 the
        // row is (5 + 10) * 8 / 30 + 2 = 6; the first and last windows are pinned to rows 2 and 9.
        if (h < menu->NumItem) {
            int16_t row = (int16_t)((h / 2 + menu->TopItem - 1) * (h - 2) / menu->NumItem + 2);
            if (menu->TopItem <= 1) row = 2;
            if (menu->TopItem + h - 1 >= menu->NumItem) row = (int16_t)(h - 1);
            GotoXY(w, row);
            Write("-");
        }
    }
    // The page line goes on row h + 1, the row MenuHeight held back from the items. TopItem 11
    // with 10 rows and 30 items reads "(11-20/30)".
    if (SHOW_MENUPAGE) {
        const int last = std::min<int>(menu->TopItem + h - 1, menu->NumItem);
        const std::string page =
            "(" + std::to_string(menu->TopItem) + "-" + std::to_string(last) + "/" + std::to_string(menu->NumItem) + ")";
        TextColor(menu->ItemColor);
        GotoXY(1, (int16_t)(h + 1));
        WriteMBCharStr(page.substr(0, (size_t)MBCharTrimedLength(page, (int16_t)(w - 1))), w);
    }
    MaxClipZone();
    RPMRefreshDesc(menu);
}

// With 5 rows and 20 items, selection 10 below the window becomes the top row, selection 18 gives
// TopItem 16 so that no rows are left empty, and selection 3 above the window gives -1, raised to
// 1. Callers in this code check first that the selection is out of view, since a visible one would
// be moved too.
void RPMReposition(RPGMenu* menu) {
    const int16_t h = MenuHeight(menu);
    if (menu->SelectItem < menu->TopItem) {
        menu->TopItem = (int16_t)(menu->SelectItem - h + 1);
    } else if (menu->SelectItem + h - 1 > menu->NumItem) {
        menu->TopItem = (int16_t)(menu->NumItem - h + 1);
    } else {
        menu->TopItem = menu->SelectItem;
    }
    if (menu->TopItem < 1) menu->TopItem = 1;
}

// A TopItem below 1 means no window yet, and the selection goes near the middle: selection 15 with
// 10 rows gives TopItem 10. An existing window stays put if it shows the selection; otherwise a
// selection above it lands on the bottom row and one below it on the top row.
void RPMReposition_Center(RPGMenu* menu) {
    const int16_t h = MenuHeight(menu);
    menu->SelectItem = std::clamp<int16_t>(menu->SelectItem, 1, std::max<int16_t>(menu->NumItem, 1));
    if (menu->TopItem < 1) {
        menu->TopItem = (int16_t)std::max(menu->SelectItem - h / 2, 1);
    } else if (menu->TopItem > menu->NumItem || menu->SelectItem < menu->TopItem) {
        menu->TopItem = (int16_t)std::max(menu->SelectItem - h + 1, 1);
    } else if (menu->SelectItem >= menu->TopItem + h) {
        menu->TopItem = std::min(menu->SelectItem, menu->NumItem);
    }
}

namespace {

// Moves by one with wrapping at both ends. Within the window only the old and new rows are
// repainted; a move out of it needs a new TopItem and a full redraw.
void StepSelection(RPGMenu* menu, int delta) {
    if (menu->NumItem < 1) return;
    // The old row must lose its highlight before SelectItem changes, as its position is not kept
    // elsewhere.
    DrawRow(menu, menu->SelectItem, menu->ItemColor);
    int s = menu->SelectItem + delta;
    if (s < 1) s = menu->NumItem;
    if (s > menu->NumItem) s = 1;
    menu->SelectItem = (int16_t)s;
    if (Visible(menu, menu->SelectItem)) {
        DrawRow(menu, menu->SelectItem, menu->SelColor);
        RPMRefreshDesc(menu);
    } else {
        RPMReposition(menu);
        DisplayMenu(menu, nullptr);
    }
}

std::string AskPattern(const char* key, const char* fallback) {
    return GetStringFromUser(I18N_MsgString(key, fallback), nullptr, SEARCHPATTERN);
}

}  // namespace

void RPMUpKey(RPGMenu* menu) { StepSelection(menu, -1); }
void RPMDownKey(RPGMenu* menu) { StepSelection(menu, 1); }

// TopItem moves in whole pages until the selection shows. With 10 rows, selection 25 and TopItem
// 21 become 15 and 11; near the start both stop at 1.
void RPMPgUpKey(RPGMenu* menu) {
    const int16_t h = MenuHeight(menu);
    menu->SelectItem = (int16_t)std::max(menu->SelectItem - h, 1);
    while (menu->SelectItem < menu->TopItem) {
        menu->TopItem = (int16_t)(menu->TopItem - h);
        if (menu->TopItem <= 0) {
            menu->TopItem = 1;
            break;
        }
    }
    DisplayMenu(menu, nullptr);
}

// The counterpart downwards: with 10 rows and 12 items, selection 5 and TopItem 1 become 12 and
// 11, so the last page may be partly empty.
void RPMPgDownKey(RPGMenu* menu) {
    const int16_t h = MenuHeight(menu);
    menu->SelectItem = (int16_t)std::min<int>(menu->SelectItem + h, menu->NumItem);
    while (menu->SelectItem >= menu->TopItem + h) {
        menu->TopItem = (int16_t)(menu->TopItem + h);
        if (menu->TopItem > menu->NumItem) {
            menu->TopItem = menu->NumItem;
            break;
        }
    }
    DisplayMenu(menu, nullptr);
}

// Selection and window move together, so the highlight keeps its row until the window reaches the
// first item; after that only the selection moves.
void RPMScrollUpKey(RPGMenu* menu) {
    menu->SelectItem = (int16_t)std::max(menu->SelectItem - 1, 1);
    menu->TopItem = (int16_t)std::max(menu->TopItem - 1, 1);
    DisplayMenu(menu, nullptr);
}

void RPMScrollDownKey(RPGMenu* menu) {
    const int16_t h = MenuHeight(menu);
    menu->SelectItem = (int16_t)std::min<int>(menu->SelectItem + 1, menu->NumItem);
    menu->TopItem = (int16_t)(menu->TopItem + 1);
    // TopItem stops where the last item fills the bottom row: 30 items in 10 rows stop it at 21. A
    // menu that fits entirely stays at 1.
    if (h < menu->NumItem) {
        menu->TopItem = (int16_t)std::min(menu->TopItem, (int16_t)(menu->NumItem - h + 1));
    } else {
        menu->TopItem = 1;
    }
    DisplayMenu(menu, nullptr);
}

// The parent is the nearest earlier item with a smaller indent, found by keeping the last match of
// a scan from the top. Indents 0, 2, 4, 4 with item 4 selected give item 2. With no such item the
// selection goes to item 1.
void RPMSearchParentKey(RPGMenu* menu) {
    RPGMenuItem* selected = menumodel::RPMLocateByPosition(menu, menu->SelectItem);
    if (selected != nullptr) {
        const int16_t indent = IndentOf(selected);
        int16_t found = 1;
        int16_t position = 1;
        for (RPGMenuItem* item = menu->FirstItem; item != nullptr && position < menu->SelectItem;
             item = item->Next, ++position) {
            if (IndentOf(item) < indent) found = position;
        }
        menu->SelectItem = found;
    }
    RPMReposition_Center(menu);
    DisplayMenu(menu, nullptr);
}

void SearchMenuForward(RPGMenu* menu, const std::string& pattern) {
    const int16_t n = menu->NumItem;
    for (int16_t step = 1; step <= n; ++step) {
        // Shifting to a zero base makes the wrap work: with 5 items and selection 4 the order is
        // 5, 1, 2, 3, 4, so the current item is tried last. An empty menu never enters the loop,
        // which keeps the remainder from dividing by zero.
        const int16_t p = (int16_t)((menu->SelectItem - 1 + step) % n + 1);
        if (HasText(menumodel::RPMLocateByPosition(menu, p), pattern)) {
            menu->SelectItem = p;
            SEARCHPATTERN = pattern;
            return;
        }
    }
}

void SearchMenuBackward(RPGMenu* menu, const std::string& pattern) {
    const int16_t n = menu->NumItem;
    for (int16_t step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: with 5 items,
        // selection 1 and step 1, -1 becomes 4 and the position 5.
        const int16_t p = (int16_t)(((menu->SelectItem - 1 - step) % n + n) % n + 1);
        if (HasText(menumodel::RPMLocateByPosition(menu, p), pattern)) {
            menu->SelectItem = p;
            SEARCHPATTERN = pattern;
            return;
        }
    }
}

void RPMSearchForwardKey(RPGMenu* menu) {
    SearchMenuForward(menu, AskPattern("RPMSearchForwardKey", "SearchForward"));
    RPMReposition_Center(menu);
    DisplayMenu(menu, nullptr);
}

void RPMSearchBackwardKey(RPGMenu* menu) {
    SearchMenuBackward(menu, AskPattern("RPMSearchBackwardKey", "SearchBackward"));
    RPMReposition_Center(menu);
    DisplayMenu(menu, nullptr);
}

// Answers the value of the chosen item or hot key, and -1 on cancel. Callers can't tell an item
// whose own value is -1 from a cancelled menu.
int32_t SelectMenu(RPGMenu* menu, RedrawProcedureType) {
    if (menu == nullptr) return -1;
    RPMReposition_Center(menu);
    menu->Active = true;
    ISMENUACTIVE = true;
    DisplayMenu(menu, nullptr);
    if (TermKind() == TerminalKind::Sdl) {
        TermPresent();
    } else {
        TermDiscardKeys();
    }
    int32_t result = -1;
    for (;;) {
        if (TermKind() == TerminalKind::Sdl) TermPresent();
        uint8_t key = RPGKey();
        int32_t hot = 0;
        // Hot keys are tried before the movement keys and before Space, Return and Escape, so a
        // menu may claim any of those for itself.
        if (HotKey(menu, key, hot)) {
            result = hot;
            break;
        }
        if (key == 0) continue;
        if (key == KEYMAP[KMC_MENUUP].KCODE) {
            RPMUpKey(menu);
        } else if (key == KEYMAP[KMC_MENUDOWN].KCODE) {
            RPMDownKey(menu);
        } else if (key == KEYMAP[KMC_PAGEUP].KCODE) {
            RPMPgUpKey(menu);
        } else if (key == KEYMAP[KMC_PAGEDOWN].KCODE) {
            RPMPgDownKey(menu);
        } else if (key == KEYMAP[KMC_SCROLLUP].KCODE) {
            RPMScrollUpKey(menu);
        } else if (key == KEYMAP[KMC_SCROLLDOWN].KCODE) {
            RPMScrollDownKey(menu);
        } else if (key == KEYMAP[KMC_SEARCHPARENT].KCODE) {
            RPMSearchParentKey(menu);
        } else if (key == KEYMAP[KMC_SEARCHBACKWARD].KCODE) {
            RPMSearchBackwardKey(menu);
        } else if (key == KEYMAP[KMC_SEARCHFORWARD].KCODE) {
            RPMSearchForwardKey(menu);
        }
        // The order of these conversions matters. Backspace becomes Escape only where cancelling
        // is allowed, Return and line feed become Space, and Escape in an RPMNOCANCEL menu becomes
        // a letter that neither test below accepts, so the loop goes on.
        if (key == KBD_BS && menu->Mode != RPMNOCANCEL) key = KBD_ESC;
        if (key == KBD_RET || key == KBD_LF) key = ' ';
        if (key == KBD_ESC && menu->Mode == RPMNOCANCEL) key = 'Q';
        if (key == ' ') {
            // A menu without items has nothing to choose: the lookup finds
            // nothing (and logs its line) and the result stays -1.
            if (const RPGMenuItem* item = menumodel::RPMLocateByPosition(menu, menu->SelectItem)) result = item->Value;
            break;
        }
        if (key == KBD_ESC) break;
    }
    menu->Active = false;
    ISMENUACTIVE = false;
    if (menu->Mode != RPMNOCLEANUP) {
        ClearRect(MenuRect(menu));
        const ZoneRect d = DescRect(menu);
        if (d.X1 != 0) ClearRect(d);
    }
    MaxClipZone();
    return result;
}

// With duplicate values the first item wins. The window moves only if the item is out of view, and
// nothing is drawn.
RPGMenuItem* SetItemByValue(RPGMenu* menu, int32_t value) {
    if (menu == nullptr) return nullptr;
    int16_t position = 1;
    for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next, ++position) {
        if (item->Value != value) continue;
        menu->SelectItem = position;
        if (!Visible(menu, position)) RPMReposition(menu);
        return item;
    }
    return nullptr;
}

// TopItem is brought into range before the visibility test, which would otherwise judge by a
// window outside the items. An empty menu gets position 1.
void SetItemByPosition(RPGMenu* menu, int16_t n) {
    if (menu == nullptr) return;
    const int16_t count = std::max<int16_t>(menu->NumItem, 1);
    menu->SelectItem = std::clamp<int16_t>(n, 1, count);
    menu->TopItem = std::clamp<int16_t>(menu->TopItem, 1, count);
    if (!Visible(menu, menu->SelectItem)) RPMReposition(menu);
}

// Values run on from firstValue and the next unused one is returned, so several patterns can fill
// one menu without clashes: three files from 1 get 1, 2 and 3, and 4 comes back.
int32_t BuildFileMenu(RPGMenu* menu, const std::string& pattern, int32_t firstValue) {
    int32_t n = firstValue;
    if (menu == nullptr) return n;
    for (const PlatformDirEntry& entry : PlatformFindFiles(NativePath(pattern))) {
        AddRPGMenuItem(menu, TextDecode(entry.Name), n, entry.Name);
        ++n;
    }
    return n;
}

// The chosen value is turned back into an item to get its text, so the values in the menu must
// differ. Cancelling gives an empty string.
std::string SelectFile(RPGMenu* menu, RedrawProcedureType redraw) {
    if (menu == nullptr) return std::string();
    // Labels are added at most once per menu, and only if the first item's text has no blank.
    if (CHEAT_RESTORE_ADDMENUKEY && labelledMenus.count(menu) == 0 && menu->FirstItem != nullptr &&
        menu->FirstItem->Msg.find(' ') == std::string::npos) {
        AlphaKeyMenu(menu);
        labelledMenus.insert(menu);
    }
    const int32_t v = SelectMenu(menu, redraw);
    if (v == -1) return std::string();
    const RPGMenuItem* item = SetItemByValue(menu, v);
    if (item == nullptr) return std::string();
    std::string text = item->Msg;
    // The label ends at the first blank, and later blanks belong to the name. Testing the table
    // and not the text keeps a name with a blank whole in an unlabelled menu.
    if (labelledMenus.count(menu) != 0) {
        const size_t blank = text.find(' ');
        text = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    }
    return text;
}

void InitConMenusModule() { LogModuleStart("conmenus"); }

void FinishConMenusModule() {
    LogModuleFinish("conmenus");
    cellMenus.clear();
    labelledMenus.clear();
    SEARCHPATTERN.clear();
}

int32_t MenuTextWidth(const std::string& msg) { return WidthMBCharStr(msg); }

// A zone without a usable rectangle, with X1 at 0 or X2 left of X1, gives 0; columns 5 to 24 give
// 20.
int32_t MenuZoneWidth(UIZone zone) {
    const ZoneRect r = ZoneOf(zone);
    return r.X2 >= r.X1 && r.X1 > 0 ? r.X2 - r.X1 + 1 : 0;
}
