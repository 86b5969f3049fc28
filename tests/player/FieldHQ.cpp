// The field headquarters' list and the character view: who is listed, the
// items of the player's and of other views, renaming a lancemate, taking a
// robot apart, rejoining and the personal history.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "player/pcaction.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/boardmake.h"
#include "tests/support/configenv.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// The tests script the answers to menus and prompts, call a headquarters function, and then look
// at the menus offered, the messages and the gears. The player is the first gear placed on the
// board, which matters where menu values are compared with the order of the gears.
class FieldHQ : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        env = std::make_unique<hvtest::ConfigEnv>();
        scripted::Reset();
        InitPcActionModule();
        LoadParserMacros();
        // The table of used names is global. It is emptied here and again in TearDown, so that a
        // name taken in one test is not refused in another.
        Purge_Check_DuplicateNames();
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        pc = Walker(5, 5, NAV_DEFPLAYERTEAM);
        SetSAtt(pc->SA, "name <Player>");
    }
    void TearDown() override {
        SetProgramKind(savedKind);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        Purge_Check_DuplicateNames();
        FinishPcActionModule();
        ResetPcActionModule();
        scripted::Reset();
        env.reset();
        BoardTest::TearDown();
    }
    GearPtr Person(int32_t team, const std::string& name, int32_t cid) {
        GearPtr g = Walker(6, 6, team);
        SetSAtt(g->SA, "name <" + name + ">");
        SetNAtt(g->NA, NAG_PERSONAL, NAS_CID, cid);
        return g;
    }
    // A robot is a person outside the lance, on team 2, marked by its character type and its job.
    // Those marks bring in the menu items that an ordinary lancemate lacks.
    GearPtr Robot() {
        GearPtr r = Person(2, "Clank", 0);
        SetNAtt(r->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTLANCEMATE);
        SetSAtt(r->SA, "JOB <robot>");
        return r;
    }
    // Keeps the order of the menu, so the tests can compare the sequence as well as the contents.
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> out;
        for (const auto& item : m.Items) out.push_back(item.Value);
        return out;
    }
    // The answer -1 must be queued before the call, since the view reads it at once. It closes the
    // view without choosing anything, so the same gear can be viewed again and again within one
    // test.
    std::vector<int32_t> ViewItems(GearPtr who, bool fromPlayerView) {
        scripted::PushMenuValue(-1);
        FHQ_ThisLancemateWasSelected(gb, pc, who, fromPlayerView);
        return Values(scripted::MenusOffered().back());
    }
    bool LogHas(const std::string& text) const {
        for (const std::string& l : scripted::MessageLog())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    GearPtr pc = nullptr;
    ProgramKind savedKind = ProgramKind::Graphical;
};

TEST_F(FieldHQ, ListsLancematesRobotsAndWargearButNotThePlayer) {
    Person(NAV_LANCEMATETEAM, "Ann", 7);
    Robot();
    Mecha(8, 8, NAV_DEFPLAYERTEAM, false);
    // The call below needs the global qualifier, because inside the test the plain name means the
    // fixture class.
    scripted::PushMenuValue(-1);
    ::FieldHQ(gb, pc);
    std::vector<int32_t> v = Values(scripted::MenusOffered().back());
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back(), -1);
    v.pop_back();
    // The list's order is not under test, so the values are sorted. The player was made first,
    // then Ann, the robot and the mecha, which gives 2, 3 and 4 with 1 missing.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int32_t>{2, 3, 4}));
}

TEST_F(FieldHQ, TheOrderKeyMovesTheHighlightedGear) {
    // The order key is tried with this cheat on. TearDown does not reset it, so the test switches
    // it off itself right after the call, before any check.
    CHEAT_MENUORDER_EDIT = true;
    GearPtr ann = Person(NAV_LANCEMATETEAM, "Ann", 7);
    // The key opens the order editor from the list, the cancel closes the editor, and -1 then
    // leaves the list. That makes the three menus, or more, expected below.
    scripted::PushMenuKey(KEYMAP[KMC_EDITMENUORDER].KCODE);
    scripted::PushMenuCancel();  // the order editor's sibling menu
    scripted::PushMenuValue(-1);
    ::FieldHQ(gb, pc);
    CHEAT_MENUORDER_EDIT = false;
    // The order editor opened on the highlighted gear's list.
    bool offered = false;
    for (const auto& m : scripted::MenusOffered()) {
        for (const auto& item : m.Items) offered = offered || item.Msg.find(GearName(ann)) != std::string::npos;
    }
    EXPECT_TRUE(offered);
    EXPECT_GE(scripted::MenusOffered().size(), 3u);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
}

TEST_F(FieldHQ, ViewItemsFollowTheirOrders) {
    // The two views of the player differ only in item 10, which is offered when coming from the
    // player's own view.
    EXPECT_EQ(ViewItems(pc, true), (std::vector<int32_t>{1, 2, 4, 9, 10, 11, 12, 13, 8, -1}));
    EXPECT_EQ(ViewItems(pc, false), (std::vector<int32_t>{1, 2, 4, 9, 11, 12, 13, 8, -1}));
    GearPtr ann = Person(NAV_LANCEMATETEAM, "Ann", 7);
    EXPECT_EQ(ViewItems(ann, false), (std::vector<int32_t>{1, 2, 4, 14, 8, -1}));
    GearPtr robot = Robot();
    EXPECT_EQ(ViewItems(robot, false), (std::vector<int32_t>{1, 2, 5, 15, 6, 7, 14, 8, -1}));
    // The text programs offer neither colours nor sprites.
    SetProgramKind(ProgramKind::Gdi);
    // Item 14 is the one that goes: the robot's other items stay in the same order.
    EXPECT_EQ(ViewItems(robot, false), (std::vector<int32_t>{1, 2, 5, 15, 6, 7, 8, -1}));
}

TEST_F(FieldHQ, RenameAsksAgainForAUsedNameAndTheBaseNameRemovesIt) {
    GearPtr ann = Person(NAV_LANCEMATETEAM, "Ann", 0);
    // Bob counts as taken, and the entry "bob" is refused, so names are compared without regard to
    // case. The second prompt is the retry, which accepts Carl and records it as used.
    Set_Check_DuplicateNames("Bob");
    scripted::PushString("bob");
    scripted::PushString("Carl");
    FHQ_Rename(gb, ann);
    ASSERT_EQ(scripted::Prompts().size(), 2u);
    EXPECT_EQ(scripted::Prompts()[1], ReplaceHash(MsgString("FHQ_Rename_Prompt_Retry"), "Ann"));
    EXPECT_EQ(GearName(ann), "Carl");
    EXPECT_TRUE(Check_DuplicateNames("CARL"));
    // Cancelling keeps the present name.
    scripted::PushStringCancel();
    FHQ_Rename(gb, ann);
    EXPECT_EQ(GearName(ann), "Carl");
    // This matches the gear's base name apart from case, so the extra name is dropped instead of
    // stored. The name reads "Ann" in its old spelling, and Carl becomes free again.
    scripted::PushString("ANN");
    FHQ_Rename(gb, ann);
    EXPECT_EQ(GearName(ann), "Ann");
    EXPECT_FALSE(Check_DuplicateNames("Carl"));
}

TEST_F(FieldHQ, TakingARobotApartGivesSparePartsItsThingsAndItsMoney) {
    struct Case {
        int32_t mass;
        int16_t value;
    };
    // The values fit five per unit of mass: 3 gives 15, while 10000 would give 50000, which is
    // more than a 16-bit value holds, so it stops at 32767.
    for (const Case c : {Case{10000, 32767}, Case{3, 15}}) {
        GearPtr robot = Robot();
        SetNAtt(robot->NA, NAG_LOCATION, NAS_X, 9);
        SetNAtt(robot->NA, NAG_LOCATION, NAS_Y, 4);
        DisposeGear(robot->SubCom);  // its mass is then its own
        // The adjustment is the wanted mass less the present one. It has to be worked out after
        // the parts are removed, or the mass would no longer match.
        SetNAtt(robot->NA, NAG_GEAROPS, NAS_MASSADJUST, c.mass - GearMass(robot));
        ASSERT_EQ(GearMass(robot), c.mass);
        SetNAtt(robot->NA, NAG_EXPERIENCE, NAS_CREDITS, 70);
        GearPtr tool = AddGear(robot->InvCom, robot);
        tool->G = GG_SWAG;
        InitGear(tool);
        const int32_t before = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS);
        // Item 7 takes the robot apart.
        scripted::PushMenuValue(7);
        FHQ_ThisLancemateWasSelected(gb, pc, robot, false);
        // From here on the robot serves only as an address to look for and must not be read, since
        // it has left the board.
        EXPECT_FALSE(IsFoundAlongTrack(gb->Meks, robot));
        EXPECT_EQ(PCACTIONRD_PC, nullptr);
        EXPECT_TRUE(IsFoundAlongTrack(gb->Meks, tool));
        // What the robot carried lands on the tile where it stood, 9, 4.
        EXPECT_EQ(NAttValue(tool->NA, NAG_LOCATION, NAS_X), 9);
        EXPECT_EQ(NAttValue(tool->NA, NAG_LOCATION, NAS_Y), 4);
        EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), before + 70);
        GearPtr parts = nullptr;
        for (GearPtr g = pc->InvCom; g != nullptr; g = g->Next)
            if (SAttValue(g->SA, "DESIG") == "SPAREPARTS-1") parts = g;
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(parts->V, c.value);
        // The parts are unlinked before they are disposed of, so the second case finds only its
        // own in the player's inventory.
        DelinkGear(pc->InvCom, parts);
        DisposeGear(parts);
    }
}

TEST_F(FieldHQ, RejoinGoesByLancematePoints) {
    GearPtr gone = Person(2, "Dee", 0);
    const int16_t points = LancematePoints(pc);
    // Fills the lance with as many mates as the player has points for, leaving none for the one
    // who wants back.
    for (int16_t i = 0; i < points; ++i) Person(NAV_LANCEMATETEAM, "Mate" + std::to_string(i), 0);
    FHQ_Rejoin(gb, pc, gone);
    EXPECT_TRUE(LogHas(ReplaceHash(MsgString("REJOIN_DontWant"), "Dee")));
    EXPECT_EQ(NAttValue(gone->NA, NAG_LOCATION, NAS_TEAM), 2);
    // Moving the mates to team 2 frees their points, so the same request is now granted.
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next)
        if (g != gone && g != pc) SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, 2);
    FHQ_Rejoin(gb, pc, gone);
    EXPECT_TRUE(LogHas(ReplaceHash(MsgString("REJOIN_OK"), "Dee")));
    EXPECT_EQ(NAttValue(gone->NA, NAG_LOCATION, NAS_TEAM), NAV_LANCEMATETEAM);
}

TEST_F(FieldHQ, DismissalOnlyOnTheMapOfAnInstalledSafeScene) {
    GearPtr ann = Person(NAV_LANCEMATETEAM, "Ann", 7);
    // The test scene stands alone: no dismissal.
    std::vector<int32_t> v = ViewItems(ann, false);
    EXPECT_EQ(std::count(v.begin(), v.end(), 3), 0);
    // A bare adventure is enough to make the scene count as installed. The link is set by hand in
    // both directions.
    GearPtr adventure = NewGear(nullptr);
    adventure->G = GG_ADVENTURE;
    adventure->SubCom = scene;
    scene->Parent = adventure;
    v = ViewItems(ann, false);
    EXPECT_EQ(std::count(v.begin(), v.end(), 3), 1);
    // Each refusal is tested alone: Ann is taken off the map here, then put back before the scene
    // is marked unsafe.
    SetNAtt(ann->NA, NAG_LOCATION, NAS_X, -5);
    v = ViewItems(ann, false);
    EXPECT_EQ(std::count(v.begin(), v.end(), 3), 0);
    SetNAtt(ann->NA, NAG_LOCATION, NAS_X, 6);
    SetSAtt(scene->SA, "SPECIAL <UNSAFE>");
    v = ViewItems(ann, false);
    EXPECT_EQ(std::count(v.begin(), v.end(), 3), 0);
    // Both links are cut first, because disposing of the adventure would otherwise take the
    // fixture's scene with it.
    adventure->SubCom = nullptr;
    scene->Parent = nullptr;
    DisposeGear(adventure);
}

TEST_F(FieldHQ, PersonalHistoryShowsTheHistoryLinesInOrder) {
    // Without history lines no pager opens at all, not even an empty one.
    BrowsePersonalHistory(gb, pc);
    EXPECT_TRUE(scripted::PagerTexts().empty());
    // The two entries differ in case and both are shown, while the note between them is skipped.
    SetSAtt(scene->SA, "history_1 <Left home.>");
    SetSAtt(scene->SA, "NOTE <not this>");
    SetSAtt(scene->SA, "HISTORY_2 <Won a duel.>");
    BrowsePersonalHistory(gb, pc);
    ASSERT_EQ(scripted::PagerTexts().size(), 1u);
    EXPECT_EQ(scripted::PagerTexts()[0], (std::vector<std::string>{"Left home.", "Won a duel."}));
}

}  // namespace
