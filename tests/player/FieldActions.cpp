// The player's actions on the map: using props with and without asking for
// a direction, entering, searching, resting, ejecting and shifting the move
// mode.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "combat/action.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvmovers.h"
#include "kinds/movement.h"
#include "tests/player/pcactiontest.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

// The tests queue directions and menu answers, call one action function on a gear, and then read
// the messages, the gear's call time and its attributes. The character at 10, 10 is made afresh
// for each test and is the centre for props placed beside or under it.
class FieldActions : public hvtest::PCActionTest {
protected:
    void SetUp() override {
        PCActionTest::SetUp();
        gb->Scale = 0;
        hero = MakeFighter(10, 10, NAV_DEFPLAYERTEAM);
        Face(hero.pc, 0);
        SeeAll();
    }
    // A door whose "USE" script says its name.
    GearPtr NamedDoor(int16_t x, int16_t y, const std::string& name) {
        GearPtr d = Door(x, y);
        SetSAtt(d->SA, "NAME <" + name + ">");
        // The script prints Msg1, so the message on screen tells which prop was really used.
        SetSAtt(d->SA, "USE <Print 1>");
        SetSAtt(d->SA, "Msg1 <" + name + " used.>");
        return d;
    }
    GearPtr Terminal(int16_t x, int16_t y) {
        GearPtr t = Thing(x, y, GG_PROP, 0, 0);
        SetSAtt(t->SA, "NAME <Terminal>");
        SetSAtt(t->SA, "USE <Print 1>");
        SetSAtt(t->SA, "Msg1 <Terminal used.>");
        // The terminal is made after SetUp has run, so its being spotted by the player's team is
        // written directly as an attribute.
        SetNAtt(t->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, NAV_SPOTTED);
        return t;
    }
    int32_t Mental(GearPtr g) { return NAttValue(g->NA, NAG_CONDITION, NAS_MENTALDOWN); }

    Fighter hero;
};

TEST_F(FieldActions, OneDoorIsUsedWithoutAskingTwoAskAndOneTileWithTwoGivesAMenu) {
    // The props pile up through this test. One door alone needs no question, a second door on
    // another tile brings the direction prompt, and a terminal on the east door's tile adds a menu
    // of two after the direction.
    NamedDoor(10, 9, "North door");
    PCUseProp(gb, hero.pc);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"North door used."})) << "no direction asked";
    // Using a prop costs one reaction time, counted from the current clock.
    EXPECT_EQ(CallTime(hero.pc), gb->ComTime + ReactionTime(hero.pc));

    // Shown() is compared as a whole list below, so the messages of the former stage must go
    // first. The props stay on the map.
    scripted::Reset();
    NamedDoor(11, 10, "East door");
    scripted::PushKeyCommand("Dir-East");
    PCUseProp(gb, hero.pc);
    EXPECT_EQ(Shown(), (std::vector<std::string>{MsgString("PCUS_Prompt"), "East door used."}));

    scripted::Reset();
    Terminal(11, 10);
    scripted::PushKeyCommand("Dir-East");
    scripted::PushMenuItem("Terminal");
    PCUseProp(gb, hero.pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_EQ(scripted::MenusOffered()[0].Items.size(), 2u);
    EXPECT_EQ(Shown().back(), "Terminal used.");

    // Cancelling the direction, or the choice, uses nothing.
    scripted::Reset();
    // Key 27 is Escape. It cancels at the direction prompt, which has its own message, while
    // cancelling the menu further down reports that nothing was found.
    scripted::PushKey(27);
    PCUseProp(gb, hero.pc);
    EXPECT_EQ(Shown().back(), I18N_MsgString("pcaction", "Cancelled"));
    scripted::Reset();
    scripted::PushKeyCommand("Dir-East");
    scripted::PushMenuCancel();
    PCUseProp(gb, hero.pc);
    EXPECT_EQ(Shown().back(), MsgString("PCUS_NotFound"));
}

TEST_F(FieldActions, NothingAroundAsksThenFindsNothing) {
    // The direction is asked even with no prop around. Of the cases tested, only a single prop
    // skips the question.
    scripted::PushKeyCommand("Dir-North");
    PCUseProp(gb, hero.pc);
    EXPECT_EQ(Shown(), (std::vector<std::string>{MsgString("PCUS_Prompt"), MsgString("PCUS_NotFound")}));
    // A failed use costs no time: the call time stays at zero.
    EXPECT_EQ(CallTime(hero.pc), 0);
    // Entering with nothing underfoot finds nothing either; a stairway on
    // the tile is used.
    PCEnter(gb, hero.pc);
    EXPECT_EQ(Shown().back(), MsgString("PCUS_NotFound"));
    // A terminal on the character's own tile stands in for the stairs. Setting Msg1 again replaces
    // its text, so the new line proves that entering ran this prop's script.
    GearPtr stairs = Terminal(10, 10);
    SetSAtt(stairs->SA, "Msg1 <Down the stairs.>");
    PCEnter(gb, hero.pc);
    EXPECT_EQ(Shown().back(), "Down the stairs.");
}

TEST_F(FieldActions, ASearchRevealsAHiddenEnemyOnlyOnAWonRoll) {
    Terrain(11, 8, 16, 12, 3);  // heavy forest between and around
    GearPtr hidden = Walker(13, 10, NAV_DEFENEMYTEAM);
    // The search proves nothing unless the enemy starts out unseen.
    ASSERT_FALSE(MekCanSeeTarget(gb, hero.pc, hidden));
    struct Case {
        std::vector<int32_t> draws;
        bool revealed;
    };
    // Four zeros lose the roll, and the eight fives with a closing zero win it. The losing case
    // has to come first, because a revealed enemy would still be visible in the next round.
    const Case cases[] = {{{0, 0, 0, 0}, false}, {{5, 5, 5, 5, 5, 5, 5, 5, 0}, true}};
    int32_t mental = 0;
    for (const Case& c : cases) {
        // Each case starts from the same random state with only its own draws queued, so draws
        // left unused by the former case can't leak in.
        ResetRandomForTests();
        SeedRandom(7);
        QueueRandomDraws(c.draws);
        // With the call time back at zero, the value checked below must come from this search.
        SetNAtt(hero.pc->NA, NAG_ACTION, NAS_CALLTIME, 0);
        PCSearch(gb, hero.pc);
        // The cost adds up on the same character: 1 after the lost search, 2 after the won one.
        ++mental;
        EXPECT_EQ(MekCanSeeTarget(gb, hero.pc, hidden), c.revealed) << c.draws.size();
        EXPECT_EQ(Mental(hero.pc), mental) << "one mental point each time";
        EXPECT_EQ(CallTime(hero.pc), gb->ComTime + ReactionTime(hero.pc));
    }
}

TEST_F(FieldActions, RestNeedsAFedCharacterAndASafeArea) {
    struct Case {
        int32_t hunger;
        const char* key;
    };
    // These are the two sides of the limit: hunger 71 is refused and 70 is still allowed.
    for (const Case& c : {Case{71, "REST_TooHungry"}, Case{70, "REST_OK"}}) {
        scripted::Reset();
        SetNAtt(hero.pc->NA, NAG_CONDITION, NAS_HUNGER, c.hunger);
        const int32_t clock = gb->ComTime;
        DoRest(gb, hero.pc);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown()[0], MsgString(c.key)) << c.hunger;
        if (std::string(c.key) == "REST_OK") {
            // Resting moves the clock itself forward by an hour, and the call time is counted from
            // the new clock. From a clock of t the game stands at t + 3600 and the character acts
            // at t + 3601.
            EXPECT_EQ(gb->ComTime, clock + 3600);
            EXPECT_EQ(CallTime(hero.pc), gb->ComTime + 1) << "acts a second after";
        } else {
            EXPECT_EQ(gb->ComTime, clock);
        }
    }
    scripted::Reset();
    // Hunger is removed so that the enemy on the map is the only reason left for refusing.
    SetNAtt(hero.pc->NA, NAG_CONDITION, NAS_HUNGER, 0);
    Walker(30, 30, NAV_DEFENEMYTEAM);
    const int32_t clock = gb->ComTime;
    DoRest(gb, hero.pc);
    EXPECT_EQ(Shown(), (std::vector<std::string>{MsgString("REST_NotHere")}));
    EXPECT_EQ(gb->ComTime, clock);
}

TEST_F(FieldActions, EjectionQueuesTheTriggersAndLeavesTheMechaByTheArea) {
    // The unsafe round runs first, with an enemy on the map. It ends by taking that enemy off the
    // map, which the assertion on IsSafeArea in the safe round depends on.
    for (const bool safe : {false, true}) {
        Piloted m = Mecha(20, 20, NAV_DEFPLAYERTEAM);
        GearPtr mecha = m.mek.mecha;
        // The identifier turns up in the queued trigger as TD77.
        SetNAtt(mecha->NA, NAG_EPISODEDATA, NAS_UID, 77);
        SetSAtt(mecha->SA, "PILOT <Tester>");
        GearPtr foe = nullptr;
        if (!safe) foe = Walker(30, 30, NAV_DEFENEMYTEAM);
        ASSERT_EQ(IsSafeArea(gb), safe);
        // The trigger list is compared in full and in order, so whatever was queued before the
        // ejection is thrown away.
        DisposeSAtt(gb->Trig);
        scripted::Reset();
        // The value 1 confirms the ejection, and -1, used further down, declines it.
        scripted::PushMenuValue(1);
        DoEjection(gb, mecha);
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        EXPECT_EQ(scripted::MenusOffered()[0].Selected, 2) << "No is preselected";
        EXPECT_EQ(Triggers(), (std::vector<std::string>{"NU1", "TD77"}));
        EXPECT_EQ(m.pilot->Parent, nullptr) << "out of the cockpit";
        EXPECT_EQ(NAttValue(m.pilot->NA, NAG_LOCATION, NAS_TEAM), NAV_DEFPLAYERTEAM);
        EXPECT_TRUE(OnTheMap(m.pilot));
        EXPECT_EQ(Shown().back(), ReplaceHash(ReplaceHash(I18N_MsgString("EJECT_Message"), GearName(m.pilot)),
                                              GearName(mecha)));
        // In a safe area the mecha stays with the player's team and loses its PILOT entry. In an
        // unsafe one it keeps the entry but drops to team 0.
        if (safe) {
            EXPECT_EQ(GearSAttValue(mecha, "PILOT"), "");
            EXPECT_EQ(NAttValue(mecha->NA, NAG_LOCATION, NAS_TEAM), NAV_DEFPLAYERTEAM);
        } else {
            EXPECT_EQ(GearSAttValue(mecha, "PILOT"), "Tester");
            EXPECT_EQ(NAttValue(mecha->NA, NAG_LOCATION, NAS_TEAM), 0) << "left on the field, neutral";
            SetNAtt(foe->NA, NAG_LOCATION, NAS_X, 0);  // off the map: the next round is safe
        }
    }
    // "No" leaves all as it was; a character cannot eject.
    Piloted m = Mecha(5, 5, NAV_DEFPLAYERTEAM);
    DisposeSAtt(gb->Trig);
    scripted::PushMenuValue(-1);
    DoEjection(gb, m.mek.mecha);
    EXPECT_TRUE(Triggers().empty());
    EXPECT_NE(m.pilot->Parent, nullptr);
    // The menu count is taken before the call. A character gets no confirmation menu at all, so no
    // answer is queued either.
    const size_t menus = scripted::MenusOffered().size();
    DoEjection(gb, hero.pc);
    EXPECT_EQ(scripted::MenusOffered().size(), menus);
}

TEST_F(FieldActions, ShiftGearsTogglesWorkingModesAndAlwaysCostsASecond) {
    Piloted m = Mecha(20, 20, NAV_DEFPLAYERTEAM);
    GearPtr mecha = m.mek.mecha;
    // The jets add flying to walking, while rolling and skimming stay at zero. With two working
    // modes, the first shift gives flying and the second comes round to walking again, past the
    // modes that don't work.
    Sub(m.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
    ASSERT_GT(BaseMoveRate(mecha, MM_FLY), 0);
    ASSERT_EQ(BaseMoveRate(mecha, MM_ROLL), 0);
    ASSERT_EQ(BaseMoveRate(mecha, MM_SKIM), 0);
    ShiftGears(gb, mecha);
    EXPECT_EQ(NAttValue(mecha->NA, NAG_ACTION, NAS_MOVEMODE), MM_FLY);
    EXPECT_EQ(CallTime(mecha), gb->ComTime + 1);
    ShiftGears(gb, mecha);
    EXPECT_EQ(NAttValue(mecha->NA, NAG_ACTION, NAS_MOVEMODE), MM_WALK);

    // A single working mode stays, and still costs the second.
    SetNAtt(hero.pc->NA, NAG_ACTION, NAS_CALLTIME, 0);
    ShiftGears(gb, hero.pc);
    EXPECT_EQ(NAttValue(hero.pc->NA, NAG_ACTION, NAS_MOVEMODE), MM_WALK);
    EXPECT_EQ(CallTime(hero.pc), gb->ComTime + 1);

    // Mode 0 and nothing that moves: nothing changes.
    Piloted wreck = Mecha(25, 25, NAV_DEFPLAYERTEAM);
    // With both legs wrecked and the mode set to 0 there is no mode to shift to. In this case the
    // call returns without charging the second.
    Wreck(wreck.mek.leftLeg);
    Wreck(wreck.mek.rightLeg);
    Move(wreck.mek.mecha, 0, NAV_STOP);
    ShiftGears(gb, wreck.mek.mecha);
    EXPECT_EQ(NAttValue(wreck.mek.mecha->NA, NAG_ACTION, NAS_MOVEMODE), 0);
    EXPECT_EQ(CallTime(wreck.mek.mecha), 0);
}

TEST_F(FieldActions, OnTheSceneHarnessAHiddenPassageIsFoundBySearchingBesideIt) {
    // An open map with a hidden passage east of the character; its "REVEAL"
    // script says so.
    const std::string mapFile = hvtest::Root() + "/field-open.map";
    {
        // The map is written from a temporary board that is disposed of at once. The block also
        // closes the stream, so the file is complete before the harness reads it.
        GameBoard* open = NewMap();
        std::ofstream out(mapFile, std::ios::binary);
        WriteMap(open->Map, out);
        DisposeMap(open);
    }
    hvtest::SceneHarness h(5);
    ASSERT_NE(h.BuildMapBoard(mapFile), nullptr);
    GearPtr ann = h.PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM, 0);
    ASSERT_NE(ann, nullptr);
    GearPtr passage = NewGear(nullptr);
    passage->G = GG_METATERRAIN;
    passage->S = GS_METADOOR;
    passage->V = 10;
    // A value above zero keeps the passage hidden, and finding it brings the value down to 0,
    // which is what the test checks at the end.
    passage->Stat[STAT_METAVISIBILITY] = 8;
    SetSAtt(passage->SA, "NAME <Hidden Passage>");
    SetSAtt(passage->SA, "REVEAL <Print 1>");
    SetSAtt(passage->SA, "Msg1 <You find a passage behind the shelves.>");
    h.Place(passage, 11, 10, 0);
    // The character and the passage are placed before the scene starts.
    h.StartScene();
    h.PlayerTurns = true;
    SetProgramKind(ProgramKind::Graphical);
    // The first roll of the turn is the search's: draws that win it.
    ResetRandomForTests();
    // The draws are queued after the board is built and the scene started, so that set-up can't
    // use them up before the search rolls.
    QueueRandomDraws({5, 5, 5, 5, 5, 5, 0});
    // Both keys must be queued before the run. The first turn searches and the next key quits,
    // which ends the scene.
    scripted::PushKeyCommand("Search");
    scripted::PushKeyCommand("QuitGame");
    h.RunRealTime(120);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(passage->Stat[STAT_METAVISIBILITY], 0) << "revealed";
    EXPECT_EQ(h.CountMessages("You find a passage behind the shelves."), 1);
    EXPECT_EQ(NAttValue(ann->NA, NAG_CONDITION, NAS_MENTALDOWN), 1) << "the search cost a mental point";
}

TEST_F(FieldActions, TheDemosHiddenPassageIsFoundBySearchingBesideIt) {
    hvtest::SceneHarness h(11);
    ASSERT_TRUE(h.Load(hvtest::DataDir() + "/Series/ADV_Demo.txt"));
    ASSERT_NE(h.BuildRandomBoard(2), nullptr);
    GearPtr passage = h.Find("Hidden Passage");
    ASSERT_NE(passage, nullptr);
    // If the passage were already visible, the final check for 0 would pass without any search.
    ASSERT_GT(passage->Stat[STAT_METAVISIBILITY], 0);
    // The scene start would put it somewhere on the map: here, east of the
    // character.
    GearPtr ann = h.PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM, 0);
    ASSERT_NE(ann, nullptr);
    // The passage belongs to the loaded adventure, so it is not placed anew. Its coordinates are
    // written over directly, before the scene starts, to put it right beside the character at 10,
    // 10.
    SetNAtt(passage->NA, NAG_LOCATION, NAS_X, 11);
    SetNAtt(passage->NA, NAG_LOCATION, NAS_Y, 10);
    h.StartScene();
    h.PlayerTurns = true;
    SetProgramKind(ProgramKind::Graphical);
    ResetRandomForTests();
    QueueRandomDraws({5, 5, 5, 5, 5, 5, 0});  // the search's roll is won
    scripted::PushKeyCommand("Search");
    scripted::PushKeyCommand("QuitGame");
    h.RunRealTime(120);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(passage->Stat[STAT_METAVISIBILITY], 0) << "revealed";
    // This text comes from the adventure's own data, so it shows that the passage's own script
    // ran, not merely that the stat changed.
    EXPECT_EQ(h.CountMessages("Behind a loose plank you find a narrow passage."), 1);
}

}  // namespace
