// The memo browser and the yes-no prompt, with the redraw callbacks that
// repaint the play screen behind them.
#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "player/menugear.h"
#include "script/arenascript.h"
#include "ui/frontend.h"
#include "ui/layouts.h"
#include "ui/mapdisplay.h"
#include "ui/menus.h"

// Shows texts in a menu that waits for the player: BrowseMemoType pages through the memos of the
// whole adventure tree, and YesNoMenu asks a question. In the graphical program the screen is
// repainted by callbacks without arguments, so the board and the text must be put into the ASRD_
// globals before SelectMenu is called. The text programs draw once and pass no callback.
std::string ASRD_MemoMessage;

namespace {

// Depth first: each live gear's own memo, then those below its components,
// then those below its inventory.
void GatherMemos(GearPtr list, const std::string& tag, SAttPtr& memos, int16_t& total) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // An absent gear hides the memos of everything it holds, since the walk doesn't go below
        // it.
        if (!GearPresent(g)) continue;
        const std::string memo = SAttValue(g->SA, tag);
        if (!memo.empty()) {
            StoreSAtt(memos, memo);
            ++total;
        }
        GatherMemos(g->SubCom, tag, memos, total);
        GatherMemos(g->InvCom, tag, memos, total);
    }
}

}  // namespace

void ArenaScriptRedraw() {
    if (ASRD_GameBoard != nullptr) SDLCombatDisplay(ASRD_GameBoard);
}

void MemoPageRedraw() {
    // Painted back to front: the map, then the memo frame, then the text. Without a board just the
    // frame and text are drawn.
    if (ASRD_GameBoard != nullptr) SDLCombatDisplay(ASRD_GameBoard);
    SetupMemoDisplay();
    GameMsg(ASRD_MemoMessage, UIZone::ZONE_MEMOTEXT, UIColor::InfoGreen);
}

void BrowseMemoType(GameBoard* GB, const std::string& Tag) {
    if (GB == nullptr || GB->Scene == nullptr) return;
    SAttPtr memos = nullptr;
    int16_t total = 0;
    GatherMemos(FindRoot(GB->Scene), Tag, memos, total);
    // With nothing found a "none" text becomes the single page, so the list is never empty below.
    // The total stays 0, which keeps the page number off it.
    if (memos == nullptr) StoreSAtt(memos, I18N_MsgString("BrowseMemoType", Tag + "_None"));

    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MEMOMENU);
    if (menu == nullptr) {
        DisposeSAtt(memos);
        return;
    }
    AddRPGMenuItem(menu, I18N_MsgString("BrowseMemoType", Tag + "_Next"), 1);
    AddRPGMenuItem(menu, I18N_MsgString("BrowseMemoType", Tag + "_Prev"), 2);
    AddRPGMenuKey(menu, KEYMAP[KMC_RIGHT].KCODE, 1);
    AddRPGMenuKey(menu, '6', 1);
    AddRPGMenuKey(menu, '+', 1);
    AddRPGMenuKey(menu, KEYMAP[KMC_LEFT].KCODE, 2);
    AddRPGMenuKey(menu, '4', 2);
    AddRPGMenuKey(menu, '-', 2);
    AlphaKeyMenu(menu);
    menu->Mode = RPMNOCLEANUP;

    const int16_t count = NumSAtts(memos);
    int16_t n = 1;
    int32_t d = 0;
    // The text programs draw the frame once and write each line straight
    // into it.
    const bool textProgram = CurrentProgramKind() != ProgramKind::Graphical;
    if (textProgram) SetupMemoDisplay();
    do {
        SAttPtr line = RetrieveSAtt(memos, n);
        std::string text = line == nullptr ? std::string() : line->Info;
        if (CHEAT_DISPLAY_MEMONUMBER && total != 0) text = "(" + BStr(n) + "/" + BStr(total) + ") " + text;
        if (!textProgram) {
            ASRD_MemoMessage = text;
            ASRD_InfoGear = nullptr;
            ASRD_GameBoard = GB;
            d = SelectMenu(menu, MemoPageRedraw);
        } else {
            ClrZone(UIZone::ZONE_MEMOTEXT);
            GameMsg(text, UIZone::ZONE_MEMOTEXT, UIColor::InfoGreen);
            d = SelectMenu(menu, nullptr);
        }
        // Paging wraps round: with 3 memos, next on page 3 goes to 1 and previous on page 1 goes
        // to 3. A single page stays where it is.
        if (d == 1) n = n >= count ? 1 : static_cast<int16_t>(n + 1);
        if (d == 2) n = n <= 1 ? count : static_cast<int16_t>(n - 1);
    } while (d != -1);

    DisposeSAtt(memos);
    DisposeRPGMenu(menu);
}

// Returns false for the "no" item, for a cancelled menu and when no menu could be made; otherwise
// true.
bool YesNoMenu(GameBoard* GB, const std::string& Prompt, const std::string& YesMsg, const std::string& NoMsg) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_YESNOMENU);
    if (menu == nullptr) return false;
    AddRPGMenuItem(menu, YesMsg, 1);
    // Equal labels give a menu with one item, as for a plain notice.
    if (NoMsg != YesMsg) AddRPGMenuItem(menu, NoMsg, -1);
    // A labelled question has to be answered by an item; with an empty label, as ProcessAlert
    // passes, the menu can also be cancelled.
    if (!YesMsg.empty()) menu->Mode = RPMNOCANCEL;
    int32_t n = -1;
    if (CurrentProgramKind() == ProgramKind::Graphical) {
        ASRD_InfoGear = nullptr;
        ASRD_GameBoard = GB;
        ASRD_MemoMessage = Prompt;
        n = SelectMenu(menu, MemoPageRedraw);
        DisposeRPGMenu(menu);
    } else {
        SetupYesNoDisplay();
        GameMsg(Prompt, UIZone::ZONE_MEMOTEXT, UIColor::InfoGreen);
        n = SelectMenu(menu, nullptr);
        DisposeRPGMenu(menu);
        // No callback repainted the map while the menu was open, so it is drawn again once the
        // menu is gone.
        if (GB != nullptr) DisplayMap(GB);
    }
    return n != -1;
}
