// The menu interface: the orders offered by what the actor can do, a mode
// change ending the turn, sub-menus that come back, the last choice
// highlighted again, quitting from the options menu; the backpack and field
// headquarters entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/action.h"
#include "core/i18nmsg.h"
#include "kinds/hvmovers.h"
#include "kinds/movement.h"
#include "tests/player/pcactiontest.h"
#include "tests/support/sandbox.h"

namespace {

// Each test queues its answers with the scripted push calls before it opens a menu, because the
// menu code takes them in order while it runs. Every menu shown is recorded in MenusOffered(),
// which keeps growing within a test, so index 1 is the second menu even when it came from another
// call.
class MenuInput : public hvtest::PCActionTest {
protected:
    // Expected labels go through the same message lookup as the menu, so the tests compare entries
    // and order without fixing the wording.
    static std::string T(const char* key) { return I18N_MsgString("MenuPlayerInput", key); }
    // The order matters: callers compare this list with a whole menu, so a moved or extra entry
    // fails.
    static std::vector<std::string> SubMenus() {
        return {T("Wait"), T("Weapons Menu"), T("Info Menu"), T("Options Menu"), T("Search")};
    }
    // The first list is taken by value, so appending to it leaves the caller's list alone.
    static std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(MenuInput, AnImmobileMechaGetsOnlyLegalModeChangesWaitTheSubMenusAndSearch) {
    Piloted m = Mecha(10, 10, NAV_DEFPLAYERTEAM);
    Wreck(m.mek.leftLeg);
    Wreck(m.mek.rightLeg);
    // This checks the setup: with both legs wrecked, no walking order may remain to be offered.
    ASSERT_EQ(CPHMoveRate(m.mek.mecha, gb->Scale), 0);
    scripted::PushMenuValue(-1);
    MenuPlayerInput(m.mek.mecha, gb);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_EQ(Texts(scripted::MenusOffered()[0]), SubMenus());
    EXPECT_EQ(scripted::MenusOffered()[0].Zone, UIZone::ZONE_GAMEOPTIONMENU);
    EXPECT_GT(CallTime(m.mek.mecha), gb->ComTime) << "waiting ends the turn";

    // With jets it may still take off: only that mode change is offered.
    Sub(m.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
    // The mecha is put back to a stopped walk and its call time to now, so the second turn starts
    // as the first did, with only the jets added.
    Move(m.mek.mecha, MM_WALK, NAV_STOP);
    SetNAtt(m.mek.mecha->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime);
    ASSERT_EQ(CPHMoveRate(m.mek.mecha, gb->Scale), 0);
    scripted::PushMenuValue(-1);
    MenuPlayerInput(m.mek.mecha, gb);
    const auto& menu = scripted::MenusOffered()[1];
    // The label depends on the jump time: above zero the mode change to MM_FLY reads "Jump",
    // otherwise it carries the ordinary name of the flying mode.
    const std::string fly = JumpTime(m.mek.mecha) > 0 ? T("Jump") : I18N_Name("MoveModeName", "Fly");
    EXPECT_EQ(Texts(menu), Cat({fly}, SubMenus()));
}

TEST_F(MenuInput, AWalkerGetsWalkAndRunAndAModeChangeEndsTheTurnAfterASecond) {
    GearPtr pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
    scripted::PushMenuValue(-1);
    MenuPlayerInput(pc, gb);
    const auto& items = scripted::MenusOffered()[0].Items;
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].Msg, T("Walk"));
    EXPECT_EQ(items[0].Value, NAV_NORMSPEED);
    EXPECT_EQ(items[1].Msg, T("Run"));
    EXPECT_EQ(items[1].Value, NAV_FULLSPEED);

    // A mecha with jets changes mode to flying ("Jump"): stopped, one second.
    Piloted m = Mecha(20, 20, NAV_DEFPLAYERTEAM);
    Sub(m.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
    ASSERT_GT(JumpTime(m.mek.mecha), 0);
    // Mode changes are offered as 100 plus the mode number, which sets them apart from the plain
    // NAV_ values used for Walk and Run.
    scripted::PushMenuValue(100 + MM_FLY);
    MenuPlayerInput(m.mek.mecha, gb);
    const auto& menu = scripted::MenusOffered()[1];
    const auto jump = std::find_if(menu.Items.begin(), menu.Items.end(),
                                   [](const scripted::MenuItemRecord& i) { return i.Value == 100 + MM_FLY; });
    ASSERT_NE(jump, menu.Items.end());
    EXPECT_EQ(jump->Msg, T("Jump"));
    EXPECT_EQ(NAttValue(m.mek.mecha->NA, NAG_ACTION, NAS_MOVEMODE), MM_FLY);
    EXPECT_EQ(MoveAction(m.mek.mecha), NAV_STOP);
    EXPECT_EQ(CallTime(m.mek.mecha), gb->ComTime + 1);
    // Two menus for two actors: the walker's and this one. A third would mean the mode change had
    // led back to the menu.
    EXPECT_EQ(scripted::MenusOffered().size(), 2u) << "one choice ended the turn";
}

TEST_F(MenuInput, NoFullSpeedWhileJumping) {
    Piloted m = Mecha(10, 10, NAV_DEFPLAYERTEAM);
    Sub(m.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
    Move(m.mek.mecha, MM_FLY, NAV_NORMSPEED);
    // The jump still has five time units to run, so the mecha is in the air on a limit when its
    // menu opens.
    SetNAtt(m.mek.mecha->NA, NAG_ACTION, NAS_TIMELIMIT, gb->ComTime + 5);
    ASSERT_FALSE(MoveLegal(m.mek.mecha, NAV_FULLSPEED, gb->ComTime));
    scripted::PushMenuValue(-1);
    MenuPlayerInput(m.mek.mecha, gb);
    const std::vector<std::string> texts = Texts(scripted::MenusOffered()[0]);
    EXPECT_EQ(texts[0], T("Cruise Speed"));
    EXPECT_EQ(std::find(texts.begin(), texts.end(), T("Full Speed")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), T("Stop")), texts.end()) << "moving: Stop, not Wait";
}

TEST_F(MenuInput, ACancelledSubMenuKeepsTheMenuAndTheLastChoiceIsHighlighted) {
    GearPtr pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
    scripted::PushMenuValue(-2);  // Info Menu ...
    scripted::PushMenuValue(-1);  // ... Return to Main
    scripted::PushMenuValue(-3);  // Weapons Menu ...
    scripted::PushMenuCancel();   // ... cancelled
    scripted::PushMenuValue(NAV_TURNLEFT);
    MenuPlayerInput(pc, gb);
    // The five are main, information, main, weapons, main: each closed sub-menu brings the main
    // menu back, and the turn to the left ends the loop.
    ASSERT_EQ(scripted::MenusOffered().size(), 5u);
    EXPECT_EQ(scripted::MenusOffered()[1].Zone, UIZone::ZONE_GAMEOPTIONMENU) << "the information menu";
    EXPECT_EQ(scripted::MenusOffered()[3].Zone, UIZone::ZONE_MENU2RIGHT) << "the weapons menu";
    EXPECT_EQ(MoveAction(pc), NAV_TURNLEFT);
    EXPECT_EQ(Loc(pc, NAS_LASTMENUITEM), NAV_TURNLEFT);

    // Next turn the same item is highlighted.
    SetNAtt(pc->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime);
    scripted::PushMenuValue(-1);
    MenuPlayerInput(pc, gb);
    const auto& next = scripted::MenusOffered().back();
    const std::vector<int32_t> values = Values(next);
    const auto at = std::find(values.begin(), values.end(), NAV_TURNLEFT);
    ASSERT_NE(at, values.end());
    // Selected counts from 1 while the iterator distance counts from 0, so an item at index 2 is
    // expected as 3.
    EXPECT_EQ(next.Selected, static_cast<int16_t>(at - values.begin() + 1));
}

TEST_F(MenuInput, QuitGameQuitsWithoutSaving) {
    GearPtr pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
    // Autosave is switched on so that a save on quitting would show up in the folder check below.
    DOAUTOSAVE = true;
    scripted::PushMenuValue(-5);  // Options Menu
    scripted::PushMenuItem(I18N_MsgString("GameOptionMenu", "Quit Game"));
    MenuPlayerInput(pc, gb);
    EXPECT_TRUE(gb->QuitTheGame);
    const std::string saves = hvtest::UserDir() + "/SaveGame";
    std::error_code ec;
    // A missing folder and an empty one both count as no save. Existence is tested first because
    // is_empty gives false for a path it cannot read.
    EXPECT_TRUE(!std::filesystem::exists(saves, ec) || std::filesystem::is_empty(saves, ec)) << "no save: " << saves;
    EXPECT_EQ(Shown(), (std::vector<std::string>{I18N_MsgString("GameOptionMenu", "Advanced options menu")}));
    EXPECT_EQ(scripted::MenusOffered().size(), 2u);

    // "Return to Main" closes the options menu at once; the inventory entry
    // opens the backpack and the menu comes back.
    gb->QuitTheGame = false;
    scripted::PushMenuItem(I18N_MsgString("GameOptionMenu", "Inventory"));
    scripted::PushMenuValue(-1);  // the empty inventory page leaves the backpack
    scripted::PushMenuValue(-1);
    // The count is taken after queuing the answers but before the call. The three new menus are
    // options, inventory page and options again, so before + 1 is the inventory page.
    const size_t before = scripted::MenusOffered().size();
    GameOptionMenu(pc, gb);
    ASSERT_EQ(scripted::MenusOffered().size(), before + 3);
    EXPECT_EQ(scripted::MenusOffered()[before + 1].Zone, UIZone::ZONE_INVMENU);
    scripted::PushMenuValue(-1);  // the empty equipment page
    // With false the backpack opens on the equipment page, as the zone checked next shows.
    PCBackpackMenu(gb, pc, false);
    EXPECT_EQ(scripted::MenusOffered().back().Zone, UIZone::ZONE_EQPMENU);
    PCFieldHQ(gb, pc);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FieldHQ"}));
    const size_t shown = scripted::MenusOffered().size();
    // No answer is queued for this call, so it has to return before asking for a choice.
    PCBackpackMenu(gb, nullptr, true);
    EXPECT_EQ(scripted::MenusOffered().size(), shown) << "no owner: no backpack";
}

TEST_F(MenuInput, TheTextProgramsShowThePanelAndClearTheMenuZoneEachPass) {
    SetProgramKind(ProgramKind::SdlTerminal);
    GearPtr pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
    scripted::PushMenuValue(-3);  // the weapons menu, cancelled: a second pass
    scripted::PushMenuCancel();
    scripted::PushMenuValue(-1);
    MenuPlayerInput(pc, gb);
    // The three menus are main, weapons and main again, which makes two passes of the main loop;
    // the counts below build on that.
    ASSERT_EQ(scripted::MenusOffered().size(), 3u);
    for (const auto& m : scripted::MenusOffered()) EXPECT_FALSE(m.Redrawn) << "no redraw callbacks";
    EXPECT_EQ(scripted::GearInfoShown().size(), 2u) << "the actor's panel before each pass";
    // Each pass clears the menu zone; the weapons menu clears it before its
    // choice and after it closes.
    EXPECT_EQ(std::count(scripted::ZonesCleared().begin(), scripted::ZonesCleared().end(), UIZone::ZONE_MENU), 4);
}

}  // namespace
