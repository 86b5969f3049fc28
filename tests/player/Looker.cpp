// The looker: cycling targets, the burst setting, the range-and-cover line,
// choosing the gear of the cursor tile (alone, from a menu, cancelled), the
// mouse, the map's edge, where a run starts, the remembered target, the
// tile panel's texts, the wreck labels, the cheat keys and the board-list
// browser, in the graphical program and (one case) a text program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"
#include "player/gflooker.h"
#include "tests/support/boardmake.h"
#include "tests/support/configenv.h"
#include "core/texutil.h"
#include "ui/frontend.h"
#include "tests/support/scripted_frontend.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/menumodel.h"

namespace {

// Drives the map cursor with scripted keys and menu answers and checks which tile and gear it ends
// on, what the tile panel prints and what the cheat keys open. Results come back partly as return
// values and partly in the LOOKER globals, which stay set between runs; some tests therefore set
// or clear them by hand first. Keys are queued before the looker starts, and a run has to end with
// a selecting or cancelling key. Teardown then checks that the script was used up.
class Looker : public hvtest::BoardTest {
protected:
    // The configuration environment comes up before the board, and teardown releases it last. The
    // program kind is saved before it is switched to graphical, since one test changes it again.
    // pc is a mecha at (5, 5), the start that the cursor counts in these tests rely on.
    void SetUp() override {
        env = std::make_unique<hvtest::ConfigEnv>();
        BoardTest::SetUp();
        scripted::Reset();
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        InitGFLookerModule();
        Backpack_Calls.clear();
        SeeAll();
        pc = Mecha(5, 5, 1).mek;
        Spot(pc.mecha);
        gun = Sub(pc.arm, GG_WEAPON, GS_BALLISTIC, 5);
    }
    void TearDown() override {
        // Keys left over mean that the looker ended sooner than the test assumed, even if its
        // other checks passed.
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "every scripted key was read";
        // The cheat switches are globals, so they are cleared here for the next test, including
        // when a test stops early.
        CHEAT_NPC_EDIT = false;
        CHEAT_MENUORDER_EDIT = false;
        CHEAT_LOOKINFO = false;
        CHEAT_SHOW_RANGECOVER = false;
        FinishGFLookerModule();
        scripted::Reset();
        SetProgramKind(savedKind);
        BoardTest::TearDown();
        env.reset();
    }
    // Seen by the player's side.
    static GearPtr Spot(GearPtr g) {
        SetNAtt(g->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, NAV_SPOTTED);
        return g;
    }
    // Places an operational mecha of team 2. A uid of 0 means that none is written, and such an
    // enemy can't be told apart by the remembered-target number.
    GearPtr Enemy(int16_t x, int16_t y, bool seen = true, int32_t uid = 0) {
        GearPtr e = Mecha(x, y, 2).mek.mecha;
        if (seen) Spot(e);
        if (uid != 0) SetNAtt(e->NA, NAG_EPISODEDATA, NAS_UID, uid);
        return e;
    }
    static void Keys(std::initializer_list<const char*> commands) {
        for (const char* c : commands) scripted::PushKeyCommand(c);
    }
    // Runs the looker in aiming mode. The locals are needed because SelectTarget writes through
    // its arguments; the odd starting value 3 would reveal a change to the attack option. The
    // result is false when the run was cancelled.
    bool Aim() {
        GearPtr w = gun;
        bool called = false;
        int16_t atop = 3;
        const bool r = SelectTarget(gb, pc.mecha, w, called, atop);
        EXPECT_EQ(atop, 3) << "the attack option comes back unchanged";
        return r;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    ProgramKind savedKind = ProgramKind::Gdi;
    Mek pc{};
    GearPtr gun = nullptr;
};

TEST_F(Looker, SwitchTargetWalksTheVisibleEnemiesInBoardOrderAndWraps) {
    GearPtr first = Enemy(10, 5);
    Enemy(12, 5, false);  // unseen: never a target
    GearPtr ally = Mecha(6, 6, 1).mek.mecha;
    Spot(ally);
    GearPtr wreck = Mecha(13, 5, 2, false).mek.mecha;  // no pilot: not operational
    Spot(wreck);
    GearPtr last = Enemy(14, 5);
    // With two candidates, odd press counts end on the first and even ones on the last. The second
    // row also shows that a run starts its walk afresh: continuing from the first enemy, two
    // presses would come back to it.
    const struct {
        int presses;
        GearPtr chosen;
    } cases[] = {{1, first}, {2, last}, {3, first}, {4, last}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.presses; ++i) scripted::PushKeyCommand("SwitchTarget");
        scripted::PushKey(' ');
        EXPECT_TRUE(Aim());
        EXPECT_EQ(LOOKER_GEAR, c.chosen) << c.presses << " presses";
        // Switching must move the cursor along with the chosen gear.
        const Point p = GearCurrentLocation(c.chosen);
        EXPECT_EQ(LOOKER_X, p.X);
        EXPECT_EQ(LOOKER_Y, p.Y);
    }
    // The same walk without the looker; no candidate at all gives none.
    LOOKER_LASTGEARSELECTED = nullptr;
    LOOKER_GEAR = nullptr;
    EXPECT_EQ(FindNextTarget(gb, pc.mecha), first);
    EXPECT_EQ(FindNextTarget(gb, pc.mecha), last);
    EXPECT_EQ(FindNextTarget(gb, pc.mecha), first);
    // Without a gear to look from there is no side to judge enemies by, and the answer is null
    // instead of a crash.
    EXPECT_EQ(FindNextTarget(gb, nullptr), nullptr);
    EXPECT_EQ(FindNextTarget(gb, first), nullptr) << "the enemy sees none of the player's side";
}

TEST_F(Looker, TheBurstSettingStepsByWeaponKind) {
    // A row gives a weapon kind, its starting setting and the setting after each press. Missiles
    // go through quarter, half and full before off, ballistic weapons swap between half and
    // quarter, beam guns between full and off, and melee weapons don't change.
    const struct {
        int16_t kind;
        int16_t start;
        std::vector<int16_t> steps;
    } cases[] = {
        {GS_MISSILE, BV_OFF, {BV_QUARTER, BV_HALF, BV_MAX, BV_OFF}},
        {GS_BALLISTIC, BV_QUARTER, {BV_HALF, BV_QUARTER}},
        {GS_BEAMGUN, BV_OFF, {BV_MAX, BV_OFF}},
        {GS_MELEE, BV_QUARTER, {BV_QUARTER}},
    };
    for (const auto& c : cases) {
        GearPtr w = Sub(pc.arm, GG_WEAPON, c.kind, 5);
        SetNAtt(w->NA, NAG_PREFRENCES, NAS_DEFATOP, c.start);
        // The switch acts on the global weapon, so the table can be run without starting the
        // looker.
        LOOKER_WEAPON = w;
        for (int16_t expected : c.steps) {
            DoSwitchBV();
            EXPECT_EQ(NAttValue(w->NA, NAG_PREFRENCES, NAS_DEFATOP), expected) << "weapon kind " << c.kind;
        }
    }
    // Through the aiming key, and only while aiming.
    SetNAtt(gun->NA, NAG_PREFRENCES, NAS_DEFATOP, BV_QUARTER);
    Keys({"SwitchBV"});
    scripted::PushKey(KBD_ESC);
    // Escape cancels the aim but doesn't undo the setting: it went from quarter to half and stays
    // there.
    EXPECT_FALSE(Aim());
    EXPECT_EQ(NAttValue(gun->NA, NAG_PREFRENCES, NAS_DEFATOP), BV_HALF);
    Keys({"SwitchBV"});
    scripted::PushKey(KBD_ESC);
    // The same key in a plain look must leave the weapon alone, so the setting is still half, not
    // back at quarter.
    EXPECT_FALSE(LookAround(gb, pc.mecha));
    EXPECT_EQ(NAttValue(gun->NA, NAG_PREFRENCES, NAS_DEFATOP), BV_HALF) << "merely looking";
}

TEST_F(Looker, TheDescriptionGivesRangeAndCover) {
    gb->Scale = 0;
    // From (1, 1) to (8, 1) is 7 tiles, the range in both texts; the terrain changed at (4, 1)
    // lies between them.
    Place(pc.mecha, 1, 1, 1);
    LOOKER_ORIGIN = pc.mecha;
    LOOKER_GEAR = nullptr;
    Terrain(4, 1, 4, 1, 3);  // heavy forest on the line
    Make_Looker_Desc(gb, 8, 1);
    EXPECT_EQ(LOOKER_DESC, "Range: 7  Cover: 3");
    Terrain(4, 1, 4, 1, 23);  // a wall blocks sight
    Make_Looker_Desc(gb, 8, 1);
    EXPECT_EQ(LOOKER_DESC, "Range: 7  Cover: X");
    // A negative cover stands for blocked sight and prints as X, whereas 0 is a real value and
    // prints as a digit.
    EXPECT_EQ(CoverDesc(-1), "X");
    EXPECT_EQ(CoverDesc(0), "0");
    EXPECT_EQ(CoverDesc(12), "12");
    LOOKER_ORIGIN = nullptr;
    Make_Looker_Desc(gb, 8, 1);
    EXPECT_EQ(LOOKER_DESC, "") << "no origin, no description";
}

TEST_F(Looker, OneVisibleWreckIsChosenWithoutAMenu) {
    GearPtr wreck = Mecha(8, 5, 2, false).mek.mecha;
    Spot(wreck);
    // Three steps east take the cursor from pc's column 5 to the wreck in column 8.
    Keys({"Dir-East", "Dir-East", "Dir-East"});
    scripted::PushKey(' ');
    EXPECT_TRUE(Aim());
    // A lone wreck can be aimed at by hand, although target switching passes over it.
    EXPECT_EQ(LOOKER_GEAR, wreck);
    EXPECT_TRUE(scripted::MenusOffered().empty());
}

TEST_F(Looker, ACrowdedTileOffersAMenu) {
    GearPtr a = Enemy(8, 8);
    GearPtr b = Enemy(8, 8);
    // Chosen from the menu.
    scripted::PushKey(' ');
    // Menu values count from 1 in board order, so 2 is the second mecha created.
    scripted::PushMenuValue(2);
    EXPECT_TRUE(TrueLooker(gb, 8, 8));
    EXPECT_EQ(LOOKER_GEAR, b);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_EQ(scripted::MenusOffered()[0].Items.size(), 2u);
    EXPECT_TRUE(scripted::MenusOffered()[0].Redrawn) << "the looker repaints behind its menu";
    // Cancelled: false, no gear, the tile kept.
    scripted::PushKey(' ');
    scripted::PushMenuCancel();
    EXPECT_FALSE(TrueLooker(gb, 8, 8));
    // A cancelled menu must not leave the earlier choice behind; the tile, by contrast, is kept.
    EXPECT_EQ(LOOKER_GEAR, nullptr);
    EXPECT_EQ(LOOKER_X, 8);
    EXPECT_EQ(LOOKER_Y, 8);
    // Escape on a crowded tile asks nothing.
    scripted::PushKey(KBD_ESC);
    EXPECT_FALSE(TrueLooker(gb, 8, 8));
    // The two menus are those of the earlier runs, so the cancelled look added none.
    EXPECT_EQ(scripted::MenusOffered().size(), 2u);
    (void)a;
}

TEST_F(Looker, AimingAtATileOfWrecksOnlySelectsTheBareTile) {
    // Two wrecks are needed here: a single one would be chosen directly, without going through the
    // filtered menu.
    for (int i = 0; i < 2; ++i) Spot(Mecha(7, 5, 2, false).mek.mecha);
    Keys({"Dir-East", "Dir-East"});
    scripted::PushKey(' ');
    // An empty menu isn't a cancel. The run still succeeds, with a tile but no gear, so callers
    // have to expect a null gear after a true result.
    EXPECT_TRUE(Aim());
    EXPECT_EQ(LOOKER_GEAR, nullptr);
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "the wrecks are left out of the menu, which is then empty";
}

TEST_F(Looker, TheInspectingChooserShowsTheGearUntilConfirmed) {
    CHEAT_LOOKINFO = true;
    Enemy(8, 8);
    GearPtr b = Enemy(8, 8);
    // The blank opens the menu, value 1 shows the first gear, the other key goes back, value 2
    // shows the second, and return confirms it. That round trip accounts for the two menus counted
    // below.
    scripted::PushKey(' ');
    scripted::PushMenuValue(1);
    scripted::PushKey(RPK_TIMEEVENT);  // ignored
    scripted::PushKey('x');            // back to the menu
    scripted::PushMenuValue(2);
    scripted::PushKey(KBD_RET);        // counts as a blank
    EXPECT_TRUE(TrueLooker(gb, 8, 8));
    EXPECT_EQ(LOOKER_GEAR, b);
    EXPECT_EQ(scripted::MenusOffered().size(), 2u);
}

TEST_F(Looker, TheMouseAndTheMapsEdge) {
    // A left click off the map selects the cursor tile as it is.
    Keys({"Dir-East"});
    // The last argument says whether the pointer is over the map. It is false here, so the click
    // at (30, 30) acts like a select key at (6, 5), one step east of the start.
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 30, 30, false);
    EXPECT_TRUE(LookAround(gb, pc.mecha));
    EXPECT_EQ(LOOKER_X, 6);
    EXPECT_EQ(LOOKER_Y, 5);
    // On the map it selects the tile under the pointer.
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 9, 12, true);
    EXPECT_TRUE(LookAround(gb, pc.mecha));
    EXPECT_EQ(LOOKER_X, 9);
    EXPECT_EQ(LOOKER_Y, 12);
    // Motion moves only the described tile; the right button cancels.
    scripted::PushMouseKey(RPK_MOUSEMOTION, 20, 20, true);
    scripted::PushKey(RPK_RIGHTBUTTON);
    EXPECT_FALSE(LookAround(gb, pc.mecha));
    EXPECT_EQ(LOOKER_X, 5);
    // The cursor stops at the map's edge.
    Keys({"Dir-West", "Dir-North", "Dir-NorthWest", "Dir-SouthWest"});
    scripted::PushKey(' ');
    EXPECT_TRUE(TrueLooker(gb, 1, 1));
    EXPECT_EQ(LOOKER_X, 1);
    EXPECT_EQ(LOOKER_Y, 1);
    // The first two steps reach the far corner from one tile inside it, and the other three then
    // have no effect.
    Keys({"Dir-East", "Dir-South", "Dir-East", "Dir-East", "Dir-SouthEast"});
    scripted::PushKey(KBD_LF);
    EXPECT_TRUE(TrueLooker(gb, XMAX - 1, YMAX - 1)) << "line feed selects";
    EXPECT_EQ(LOOKER_X, XMAX);
    EXPECT_EQ(LOOKER_Y, YMAX);
    // Backspace and Look cancel; Attack and carriage return select.
    for (uint8_t k : {KBD_BS, KEYMAP[KMC_EXAMINEMAP].KCODE}) {
        scripted::PushKey(k);
        EXPECT_FALSE(TrueLooker(gb, 3, 3)) << int(k);
    }
    for (uint8_t k : {KBD_RET, KEYMAP[KMC_ATTACK].KCODE}) {
        scripted::PushKey(k);
        EXPECT_TRUE(TrueLooker(gb, 3, 3)) << int(k);
    }
}

TEST_F(Looker, AStartOffTheMapGoesToTheNextTargetElseTheOriginElseTheCorner) {
    GearPtr e = Enemy(20, 21);
    LOOKER_ORIGIN = pc.mecha;
    scripted::PushKey(' ');
    // Tiles count from 1, so (0, 0) is no tile and a start has to be found. The visible enemy at
    // (20, 21) comes first.
    EXPECT_TRUE(TrueLooker(gb, 0, 0));
    EXPECT_EQ(LOOKER_X, 20);
    EXPECT_EQ(LOOKER_Y, 21);
    SetNAtt(e->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, 0);  // no longer seen
    LOOKER_ORIGIN = pc.mecha;
    scripted::PushKey(' ');
    // A coordinate below the range and one far above it are treated alike. With no target seen,
    // the origin's tile (5, 5) is used.
    EXPECT_TRUE(TrueLooker(gb, -4, 70));
    EXPECT_EQ(LOOKER_X, 5);
    EXPECT_EQ(LOOKER_Y, 5);
    LOOKER_ORIGIN = nullptr;
    scripted::PushKey(' ');
    // With neither a target nor an origin the cursor falls back to (1, 1), so it still starts on a
    // real tile.
    EXPECT_TRUE(TrueLooker(gb, 0, 0));
    EXPECT_EQ(LOOKER_X, 1);
    EXPECT_EQ(LOOKER_Y, 1);
}

TEST_F(Looker, SelectTargetStartsOnTheRememberedTargetAndKeepsItForOwnParts) {
    SetNAtt(pc.mecha->NA, NAG_EPISODEDATA, NAS_UID, 1);
    Enemy(7, 5, true, 11);  // nearer: SeekTarget's choice
    GearPtr remembered = Enemy(15, 9, true, 12);
    // The remembered target is stored as an id, not a pointer. It has to match the uid given to
    // that enemy, here 12.
    SetNAtt(pc.mecha->NA, NAG_EPISODEDATA, NAS_TARGET, 12);
    scripted::PushKey(' ');
    EXPECT_TRUE(Aim());
    EXPECT_EQ(LOOKER_GEAR, remembered);
    EXPECT_EQ(LOOKER_X, 15);
    // Choosing the own mecha leaves the remembered target alone.
    for (int i = 0; i < 10; ++i) scripted::PushKeyCommand("Dir-West");
    for (int i = 0; i < 4; ++i) scripted::PushKeyCommand("Dir-North");
    scripted::PushKey(' ');
    EXPECT_TRUE(Aim());
    EXPECT_EQ(LOOKER_GEAR, pc.mecha);
    // Had the choice been stored, the value would now be pc's own id, 1.
    EXPECT_EQ(NAttValue(pc.mecha->NA, NAG_EPISODEDATA, NAS_TARGET), 12);
    // An unseen remembered target: aiming starts on SeekTarget's proposal,
    // and a chosen enemy becomes the remembered one.
    SetNAtt(remembered->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, 0);
    scripted::PushKey(' ');
    EXPECT_TRUE(Aim());
    EXPECT_EQ(LOOKER_X, 7);
    EXPECT_EQ(NAttValue(pc.mecha->NA, NAG_EPISODEDATA, NAS_TARGET), 11);
    // No weapon, no PC: nothing shown.
    GearPtr none = nullptr;
    bool called = false;
    int16_t atop = 0;
    // No keys are queued for these two calls, so they have to return before the looker reads
    // input.
    EXPECT_FALSE(SelectTarget(gb, pc.mecha, none, called, atop));
    GearPtr w = gun;
    EXPECT_FALSE(SelectTarget(gb, nullptr, w, called, atop));
    EXPECT_EQ(scripted::FlipCount(), 0);
}

TEST_F(Looker, TheTilePanelNamesABareTile) {
    // The attribute name holds the column and row, so this text belongs to tile (5, 7) and takes
    // the place of its terrain name.
    SetSAtt(scene->SA, "LOOKER5%7 <An old well stands here.>");
    gb->Map(6, 7).Terr = 3;
    // An unseen tile must give a placeholder text in place of its terrain.
    gb->Map(9, 9).Visible = false;
    const struct {
        int16_t x, y;
        std::string text;
    } cases[] = {
        {5, 7, "An old well stands here."},
        {6, 7, I18N_Name("TerrMan", "Heavy Forest")},
        {9, 9, I18N_MsgString("DisplayTileInfo", "UNKNOWN")},
    };
    for (const auto& c : cases) {
        // Clearing the record makes the count of one printed text hold for this case alone.
        scripted::Reset();
        // A gear is set beforehand so that the null check at the end proves it was cleared, not
        // just never set.
        LOOKER_GEAR = pc.mecha;
        DisplayTileInfo(gb, c.x, c.y, true);
        ASSERT_EQ(scripted::ZoneTexts().size(), 1u);
        EXPECT_EQ(scripted::ZoneTexts()[0].Text, c.text);
        EXPECT_EQ(scripted::ZoneTexts()[0].Zone, UIZone::ZONE_TARGETINFO);
        EXPECT_EQ(LOOKER_GEAR, nullptr);
    }
    // Without its frame drawn a bare tile shows nothing and keeps the gear.
    scripted::Reset();
    LOOKER_GEAR = pc.mecha;
    DisplayTileInfo(gb, 6, 7, false);
    EXPECT_TRUE(scripted::ZoneTexts().empty());
    EXPECT_EQ(LOOKER_GEAR, pc.mecha);
    // Off the map; one gear; several gears.
    DisplayTileInfo(gb, 0, 3, true);
    EXPECT_EQ(scripted::ZoneTexts().back().Text, I18N_MsgString("DisplayTileInfo", "Off The Map"));
    EXPECT_EQ(LOOKER_GEAR, nullptr);
    DisplayTileInfo(gb, 5, 5, true);
    EXPECT_EQ(LOOKER_GEAR, pc.mecha);
    // A second visible gear on pc's tile makes the choice ambiguous, so the panel clears the gear
    // instead of picking one.
    Spot(Mecha(5, 5, 1).mek.mecha);
    DisplayTileInfo(gb, 5, 5, true);
    EXPECT_EQ(LOOKER_GEAR, nullptr);
}

TEST_F(Looker, WrecksAreLabelledByWhatWasDoneToThem) {
    // Gutted and flayed together have a word of their own, either alone has its own, and neither
    // gives X. Ransacking is independent and adds a second label, so it can follow flayed as well
    // as X.
    const struct {
        int32_t gutted, flayed, ransacked;
        const char* state;
        const char* end;
    } cases[] = {
        {1, 1, 0, "stripped", ""}, {1, 0, 0, "gutted", ""}, {0, 1, 1, "flayed", "looted"},
        {0, 0, 0, "X", ""},        {0, 0, 1, "X", "looted"},
    };
    int16_t x = 10;
    for (const auto& c : cases) {
        GearPtr w = Mecha(x, 10, 2, false).mek.mecha;
        Spot(w);
        SetNAtt(w->NA, NAG_EPISODEDATA, NAS_GUTTED, c.gutted);
        SetNAtt(w->NA, NAG_EPISODEDATA, NAS_FLAYED, c.flayed);
        SetNAtt(w->NA, NAG_EPISODEDATA, NAS_RANSACKED, c.ransacked);
        // The neighbour comes after the wreck in the board list, which fixes their order in the
        // menu read below.
        Enemy(x, 10);  // an operational neighbour, labelled by name only
        RPGMenu* m = CreateTileMechaMenu(gb, x, 10, true);
        ASSERT_EQ(m->NumItem, 2);
        const std::string label = m->FirstItem->Msg;
        const std::string suffix = I18N_MsgString("CreateTileMechaMenu", c.state) +
                                   I18N_MsgString("CreateTileMechaMenu", c.end);
        // The sizes are unsigned, so a label shorter than the suffix would wrap the subtraction
        // below; the assertion stops the test before that.
        ASSERT_GE(label.size(), suffix.size());
        EXPECT_EQ(label.substr(label.size() - suffix.size()), suffix) << c.state << " " << c.end;
        EXPECT_EQ(m->FirstItem->Next->Msg.find(I18N_MsgString("CreateTileMechaMenu", "X")), std::string::npos);
        // The caller owns the menu and disposes of it before asking for the next one.
        DisposeRPGMenu(m);
        m = CreateTileMechaMenu(gb, x, 10, false);
        ASSERT_EQ(m->NumItem, 1) << "wrecks left out";
        // The wreck is left out but still counted, so the remaining entry keeps value 2 and leads
        // to the right gear.
        EXPECT_EQ(m->FirstItem->Value, 2) << "values count every visible gear";
        DisposeRPGMenu(m);
        // A fresh tile for the next case: on the same one, earlier gears would be added to the
        // menu.
        x += 2;
    }
}

TEST_F(Looker, TheSelectPortraitKeyTogglesTheCalledShotWhileAiming) {
    CHEAT_NPC_EDIT = true;
    GearPtr npc = Spot(Walker(6, 5, 2));
    // Aiming: the shared key is the called shot.
    GearPtr w = gun;
    bool called = false;
    int16_t atop = 0;
    Keys({"CalledShot"});
    scripted::PushKey(KBD_ESC);
    EXPECT_FALSE(SelectTarget(gb, pc.mecha, w, called, atop));
    // The toggle comes back through the reference even though the run was cancelled.
    EXPECT_TRUE(called);
    EXPECT_TRUE(scripted::MenusOffered().empty());
    // Looking at a character: the portrait chooser.
    Keys({"Dir-East"});
    // The portrait key works on the gear described by the panel, and it is the repaint on this
    // event that describes it. Without the event the cursor would be on the tile with no gear set.
    scripted::PushKey(RPK_TIMEEVENT);  // the panel repaint describes the character
    Keys({"SelectPortrait"});
    scripted::PushMenuCancel();
    scripted::PushKey(KBD_ESC);
    EXPECT_FALSE(LookAround(gb, pc.mecha));
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    // The chooser is recognised by being a file menu.
    EXPECT_TRUE(scripted::MenusOffered()[0].FileMenu);
    // Without the cheat the key does nothing.
    CHEAT_NPC_EDIT = false;
    Keys({"Dir-East"});
    scripted::PushKey(RPK_TIMEEVENT);
    // With the cheat off both keys pass without effect: the menu count stays at one from the run
    // before, and no prompt appears.
    Keys({"SelectPortrait", "RenameMecha"});
    scripted::PushKey(KBD_ESC);
    EXPECT_FALSE(LookAround(gb, pc.mecha));
    EXPECT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_TRUE(scripted::Prompts().empty());
    // RenameMecha with the cheat names the described gear.
    CHEAT_NPC_EDIT = true;
    Keys({"Dir-East"});
    scripted::PushKey(RPK_TIMEEVENT);
    Keys({"RenameMecha"});
    scripted::PushStringCancel();
    scripted::PushKey(KBD_ESC);
    // The name is read before the run, while the queued cancel keeps the rename from being carried
    // out, so prompt and gear agree.
    const std::string described = GearName(npc);
    EXPECT_FALSE(LookAround(gb, pc.mecha));
    EXPECT_EQ(scripted::Prompts(), (std::vector<std::string>{ReplaceHash(MsgString("FHQ_Rename_Prompt"), described)}));
}

TEST_F(Looker, BrowsingTheBoardListLeavesNoParentBehind) {
    CHEAT_NPC_EDIT = true;
    CHEAT_MENUORDER_EDIT = true;
    Enemy(8, 8);
    Item(9, 9);
    std::vector<GearPtr> before;
    // A snapshot of the list in order, compared later to show that browsing neither loses, adds
    // nor moves a gear.
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) before.push_back(g);
    Keys({"EditMenuOrder"});
    scripted::PushMenuCancel();  // leaves the part browser over the board's list
    scripted::PushKey(KBD_ESC);
    EXPECT_FALSE(LookAround(gb, pc.mecha));
    ASSERT_FALSE(scripted::MenusOffered().empty());
    EXPECT_EQ(scripted::MenusOffered().back().Zone, UIZone::ZONE_FHQMENU) << "the part browser";
    std::vector<GearPtr> after;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        after.push_back(g);
        // The browser needs the loose board list under a holder, and that holder is gone
        // afterwards. A parent link left behind would point to freed memory, and FindRoot would
        // follow it.
        EXPECT_EQ(g->Parent, nullptr);
        EXPECT_EQ(FindRoot(g), g) << "no link to the freed holder";
    }
    EXPECT_EQ(after, before) << "the list is back on the board";
    // With a described gear the browser opens on it.
    Keys({"Dir-East", "Dir-East", "Dir-East"});
    // The repaint describes the enemy that three steps east of (5, 8) have reached, which gives
    // the browser a gear to open on.
    scripted::PushKey(RPK_TIMEEVENT);
    Keys({"EditMenuOrder"});
    scripted::PushMenuCancel();
    scripted::PushKey(KBD_ESC);
    EXPECT_FALSE(TrueLooker(gb, 5, 8));
    // Index 0 is pc's mecha from the setup, and index 1 is the enemy created first in this test.
    EXPECT_EQ(MPB_Gear, before[1]) << "the browser ran on the described gear";
}

TEST_F(Looker, TextProgramsHaveOneCursorAndNoMouse) {
    SetProgramKind(ProgramKind::SdlTerminal);
    gb->Scale = 0;
    Place(pc.mecha, 1, 1, 1);
    // Backspace, carriage return and the tick have no rows there.
    scripted::PushKey(KBD_BS);
    scripted::PushKey(KBD_RET);
    scripted::PushKey(RPK_TIMEEVENT);
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 9, 9, true);
    Keys({"Dir-East", "Dir-East", "Dir-East"});
    scripted::PushKey(' ');
    EXPECT_TRUE(LookAround(gb, pc.mecha));
    EXPECT_EQ(LOOKER_X, 4);
    EXPECT_EQ(LOOKER_Y, 1);
    bool shown = false;
    // The panel may print other texts too, so the whole record is searched for the one line; 4 - 1
    // gives its range of 3.
    for (const scripted::ZoneText& t : scripted::ZoneTexts()) {
        if (t.Zone == UIZone::ZONE_TARGETDISTANCE && t.Text == "Range: 3  Cover: 0") {
            shown = true;
            EXPECT_EQ(t.Color, UIColor::InfoGreen);
        }
    }
    EXPECT_TRUE(shown) << "the description is printed under the map";
    // A text program must not ask for the tile under the pointer at all.
    EXPECT_TRUE(scripted::MouseAtTileCalls().empty());
}

TEST_F(Looker, ThePointersAreTracked) {
    GearPtr e = Enemy(9, 9);
    // All four globals point to the same gear, so one removal tests the clearing of each. Without
    // it they would keep pointing to a gear no longer on the board.
    LOOKER_GEAR = e;
    LOOKER_LASTGEARSELECTED = e;
    LOOKER_ORIGIN = e;
    LOOKER_WEAPON = e;
    RemoveGear(gb->Meks, e);
    EXPECT_EQ(LOOKER_GEAR, nullptr);
    EXPECT_EQ(LOOKER_LASTGEARSELECTED, nullptr);
    EXPECT_EQ(LOOKER_ORIGIN, nullptr);
    EXPECT_EQ(LOOKER_WEAPON, nullptr);
}

}  // namespace
