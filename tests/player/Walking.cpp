// Walking by smart actions: turning the shorter way and stepping, bumping
// into enemies, using doors, swapping with lancemates, talking, walls, run
// mode, the continuous use of an instrument and its message; and, on the
// scene harness in the real loop, walking by keys and by a click.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "combat/action.h"
#include "combat/mapmove.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvswag.h"
#include "kinds/movement.h"
#include "player/menugear.h"
#include "tests/player/pcactiontest.h"
#include "tests/support/sceneharness.h"

namespace {

constexpr int16_t WALL = 23;  // a wall no walker enters

class Walking : public hvtest::PCActionTest {
protected:
    void SetUp() override {
        PCActionTest::SetUp();
        gb->Scale = 0;
        hero = MakeFighter(10, 10, NAV_DEFPLAYERTEAM);
        Face(hero.pc, 0);
        SeeAll();
    }
    // One turn of the actor: the pending order's step; a turn it was given
    // is carried out the way the movement model does, one direction.
    void Step() {
        SetNAtt(hero.pc->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime);
        Move(hero.pc, MM_WALK, NAV_STOP);
        RLSmartAction(gb, hero.pc);
        const int32_t d = Loc(hero.pc, NAS_D);
        if (MoveAction(hero.pc) == NAV_TURNRIGHT) Face(hero.pc, static_cast<int16_t>((d + 1) % 8));
        if (MoveAction(hero.pc) == NAV_TURNLEFT) Face(hero.pc, static_cast<int16_t>((d + 7) % 8));
    }
    GearPtr Person(int16_t x, int16_t y, int32_t team) {
        GearPtr p = Walker(x, y, team);
        SetNAtt(p->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, NAV_SPOTTED);
        return p;
    }

    Fighter hero;
};

TEST_F(Walking, TheOppositeWayTurnsRightFourTimesAndStepsOnTheFifth) {
    RLWalker(gb, hero.pc, 4);
    std::vector<int32_t> actions{MoveAction(hero.pc)};
    const int32_t d = Loc(hero.pc, NAS_D);
    if (actions[0] == NAV_TURNRIGHT) Face(hero.pc, static_cast<int16_t>((d + 1) % 8));
    for (int i = 0; i < 4; ++i) {
        Step();
        actions.push_back(MoveAction(hero.pc));
    }
    EXPECT_EQ(actions, (std::vector<int32_t>{NAV_TURNRIGHT, NAV_TURNRIGHT, NAV_TURNRIGHT, NAV_TURNRIGHT, NAV_NORMSPEED}));
    EXPECT_EQ(Loc(hero.pc, NAS_D), 4);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    // Three steps counter-clockwise turn left.
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTACTION, 0);
    Face(hero.pc, 0);
    RLWalker(gb, hero.pc, 7);  // north-west: direction 5
    EXPECT_EQ(MoveAction(hero.pc), NAV_TURNLEFT);
}

TEST_F(Walking, TowardAnAdjacentEnemyAWeaponThatReachesAttacksAtOnce) {
    GearPtr sword = Held(hero, GG_WEAPON, GS_MELEE, 3);
    GearPtr foe = Person(11, 11, NAV_DEFENEMYTEAM);  // south-east, facing east
    ASSERT_TRUE(RangeArcCheck(gb, hero.pc, sword, foe));
    RLWalker(gb, hero.pc, 3);
    EXPECT_GT(Recharge(sword), gb->ComTime) << "attacked without turning";
    EXPECT_EQ(Loc(hero.pc, NAS_D), 0);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);

    // Behind the actor no weapon reaches: it turns, and the step after it
    // faces the enemy is a bump attack.
    Fighter other = MakeFighter(20, 20, NAV_DEFPLAYERTEAM);
    GearPtr blade = Held(other, GG_WEAPON, GS_MELEE, 3);
    Face(other.pc, 0);
    Person(19, 20, NAV_DEFENEMYTEAM);
    RLWalker(gb, other.pc, 4);
    EXPECT_EQ(MoveAction(other.pc), NAV_TURNRIGHT);
    EXPECT_EQ(Loc(other.pc, NAS_SMARTACTION), 4);
    Face(other.pc, 4);
    RLSmartAction(gb, other.pc);
    EXPECT_GT(Recharge(blade), gb->ComTime);
    EXPECT_EQ(Loc(other.pc, NAS_SMARTACTION), 0);
}

// A hero walking east strikes a foe beside the way: the walk ends with the
// blow, so the next tick of the movement model does not carry the hero on.
TEST_F(Walking, ABumpAttackOnTheWayEndsTheWalk) {
    GearPtr sword = Held(hero, GG_WEAPON, GS_MELEE, 3);
    PrepAction(gb, hero.pc, NAV_NORMSPEED);
    ASSERT_EQ(MoveAction(hero.pc), NAV_NORMSPEED);
    Person(11, 9, NAV_DEFENEMYTEAM);  // north-east, in the arc of the blade
    RLWalker(gb, hero.pc, 9);
    EXPECT_GT(Recharge(sword), gb->ComTime) << "attacked without turning";
    EXPECT_EQ(MoveAction(hero.pc), NAV_STOP);
    EXPECT_GT(NAttValue(hero.pc->NA, NAG_ACTION, NAS_CALLTIME), gb->ComTime + 1) << "the blow's reaction time is charged";
    gb->ComTime = NAttValue(hero.pc->NA, NAG_ACTION, NAS_MOVEETA) + 1;
    ProcessMovement(gb, hero.pc);
    EXPECT_EQ(Loc(hero.pc, NAS_X), 10);
    EXPECT_EQ(Loc(hero.pc, NAS_Y), 10);
}

TEST_F(Walking, ADoorIsUsedAndTheActorStops) {
    GearPtr door = Door(11, 10);
    SetSAtt(door->SA, "USE <Print 1>");
    SetSAtt(door->SA, "Msg1 <The door creaks open.>");
    Move(hero.pc, MM_WALK, NAV_NORMSPEED);
    RLWalker(gb, hero.pc, 6);
    EXPECT_TRUE(WasShown("The door creaks open.")) << "its USE script ran";
    EXPECT_EQ(MoveAction(hero.pc), NAV_STOP);
    EXPECT_GE(CallTime(hero.pc), gb->ComTime + ReactionTime(hero.pc)) << "a reaction time spent";
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    EXPECT_EQ(Loc(hero.pc, NAS_X), 10);
}

TEST_F(Walking, ALancemateSwapsPlacesUnlessItStandsWhereTheActorCannotGo) {
    GearPtr mate = Person(11, 10, NAV_LANCEMATETEAM);
    RLWalker(gb, hero.pc, 6);
    EXPECT_EQ(Loc(hero.pc, NAS_X), 11);
    EXPECT_EQ(Loc(mate, NAS_X), 10);
    EXPECT_EQ(CallTime(hero.pc), gb->ComTime + CPHMoveRate(hero.pc, gb->Scale));
    EXPECT_EQ(CallTime(mate), gb->ComTime + CPHMoveRate(mate, gb->Scale));
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    EXPECT_TRUE(Shown().empty()) << "no conversation";

    // On a tile the actor cannot enter: they talk instead.
    Terrain(12, 10, 12, 10, WALL);
    SetNAtt(mate->NA, NAG_LOCATION, NAS_X, 12);
    ASSERT_TRUE(IsObstacle(gb, hero.pc, WALL));
    scripted::Reset();
    RLWalker(gb, hero.pc, 6);
    // A talk is tried: the mate stands high on the wall, out of earshot.
    EXPECT_EQ(Shown(), (std::vector<std::string>{ReplaceHash(I18N_MsgString("DoTalkingWithNPC", "too far away"),
                                                               GearName(mate))}));
    EXPECT_EQ(Loc(hero.pc, NAS_X), 11);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
}

TEST_F(Walking, ANeutralTalksAndAWallIsBlockedAtNoCost) {
    Person(11, 10, NAV_DEFNEUTRALTEAM);
    RLWalker(gb, hero.pc, 6);
    EXPECT_EQ(Shown(), (std::vector<std::string>{I18N_MsgString("DoTalkingWithNPC", "No response")})) << "a talk (no character id: no response)";
    scripted::Reset();
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);

    Terrain(10, 11, 10, 11, WALL);
    Face(hero.pc, 2);
    RLWalker(gb, hero.pc, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{ReplaceHash(I18N_MsgString("RLSmartAction", "BlockedBy"),
                                                               I18N_Name("TerrMan", TERRMAN[WALL].Name))}))
        << "a wall the player sees is named";
    EXPECT_EQ(CallTime(hero.pc), 0) << "no time spent";
    EXPECT_EQ(MoveAction(hero.pc), NAV_STOP);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
}

// What stops a step and is not seen is not named: a wall on a tile not yet
// seen, someone standing out of sight.
TEST_F(Walking, WhatStopsAStepUnseenIsOnlyBlocked) {
    struct Case {
        const char* What;
        bool UnseenWall;
        bool UnseenPerson;
    };
    for (const Case c : {Case{"an unseen wall", true, false}, Case{"someone out of sight", false, true}}) {
        SCOPED_TRACE(c.What);
        Face(hero.pc, 4);
        if (c.UnseenWall) {
            Terrain(9, 10, 9, 10, WALL);
            gb->Map(9, 10).Visible = false;
        }
        GearPtr hidden = c.UnseenPerson ? Walker(9, 10, NAV_DEFNEUTRALTEAM) : nullptr;
        scripted::Reset();
        RLWalker(gb, hero.pc, 4);
        EXPECT_EQ(Shown(), (std::vector<std::string>{I18N_MsgString("RLSmartAction", "Blocked")}));
        EXPECT_EQ(Loc(hero.pc, NAS_X), 10);
        Terrain(9, 10, 9, 10, 1);
        gb->Map(9, 10).Visible = true;
        if (hidden != nullptr) SetNAtt(hidden->NA, NAG_LOCATION, NAS_X, 30);
    }
}

TEST_F(Walking, RunModeWithoutStaminaWalksAndTurnsRunOff) {
    PC_SHOULD_RUN = true;
    RLWalker(gb, hero.pc, 6);
    EXPECT_EQ(MoveAction(hero.pc), NAV_FULLSPEED);
    EXPECT_TRUE(PC_SHOULD_RUN);
    SetNAtt(hero.pc->NA, NAG_CONDITION, NAS_STAMINADOWN, 1000);
    ASSERT_LE(CurrentStamina(hero.pc), 0);
    Move(hero.pc, MM_WALK, NAV_STOP);
    RLWalker(gb, hero.pc, 6);
    EXPECT_EQ(MoveAction(hero.pc), NAV_NORMSPEED);
    EXPECT_FALSE(PC_SHOULD_RUN);
}

TEST_F(Walking, AContinuousUseEndsWhenTheInstrumentIsGone) {
    GearPtr lute = Inv(hero.pc, GG_USABLE, GS_INSTRUMENT, 1);
    SetSAtt(lute->SA, "NAME <Lute>");
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTACTION, NAV_USEITEM);
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTWEAPON, FindGearIndex(hero.pc, lute));
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTCOUNT, 3);
    RLSmartAction(gb, hero.pc);
    ASSERT_EQ(Shown().size(), 1u) << "one performance";
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTCOUNT), 2);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), NAV_USEITEM);
    EXPECT_EQ(CallTime(hero.pc), gb->ComTime + ReactionTime(hero.pc));

    // Dropped: the next step ends the order without playing.
    DelinkGear(hero.pc->InvCom, lute);
    AppendGear(gb->Meks, lute);
    RLSmartAction(gb, hero.pc);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    EXPECT_EQ(Shown().size(), 1u) << "no performance";

    // A count that runs out ends it after the last performance.
    GearPtr horn = Inv(hero.pc, GG_USABLE, GS_INSTRUMENT, 1);
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTACTION, NAV_USEITEM);
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTWEAPON, FindGearIndex(hero.pc, horn));
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTCOUNT, 1);
    RLSmartAction(gb, hero.pc);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
}

TEST_F(Walking, ThePerformanceMessageForMoneyEarnedLostAndNone) {
    GearPtr lute = Inv(hero.pc, GG_USABLE, GS_INSTRUMENT, 1);
    SetSAtt(lute->SA, "NAME <Lute>");
    lute->Stat[STAT_USERANGE] = 5;
    SetNAtt(hero.pc->NA, NAG_SKILL, NAS_PERFORMANCE, 10);
    const std::string base = ReplaceHash(MsgString("PERFORMANCE_Base"), "Lute");
    auto variants = [&](const std::string& family, const std::string& amount) {
        std::vector<std::string> out;
        for (int r = 0; r < 3; ++r) {
            out.push_back(base + " " + ReplaceHash(MsgString(family + std::to_string(r)), amount));
        }
        return out;
    };
    // Unknown and unheard: a bad show.
    PCPlayInstrument(gb, hero.pc, lute);
    ASSERT_EQ(Shown().size(), 1u);
    const auto bad = variants("PERFORMANCE_Horrible", "");
    EXPECT_NE(std::find(bad.begin(), bad.end(), Shown()[0]), bad.end()) << Shown()[0];

    // Known, and nobody listening: nothing more to say.
    scripted::Reset();
    SetNAtt(hero.pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED, 10);
    PCPlayInstrument(gb, hero.pc, lute);
    EXPECT_EQ(Shown(), (std::vector<std::string>{base}));

    // Listeners who love it: money earned, named in the message.
    scripted::Reset();
    for (int16_t x = 9; x <= 12; ++x) Person(x, 12, NAV_DEFNEUTRALTEAM);
    ResetRandomForTests();
    std::vector<int32_t> draws{0};
    draws.insert(draws.end(), 12, 5);  // a roll far above the listener's target
    QueueRandomDraws(draws);
    const int32_t before = NAttValue(hero.pc->NA, NAG_EXPERIENCE, NAS_CREDITS);
    PCPlayInstrument(gb, hero.pc, lute);
    const int32_t earned = NAttValue(hero.pc->NA, NAG_EXPERIENCE, NAS_CREDITS) - before;
    ASSERT_GT(earned, 0);
    ASSERT_EQ(Shown().size(), 1u);
    const auto good = variants("PERFORMANCE_DidWell", std::to_string(earned));
    EXPECT_NE(std::find(good.begin(), good.end(), Shown()[0]), good.end()) << Shown()[0];
}

// An open map of plain ground as a map record file.
std::string OpenMapFile() {
    const std::string mapFile = hvtest::Root() + "/walking-open.map";
    GameBoard* open = NewMap();
    std::ofstream out(mapFile, std::ios::binary);
    WriteMap(open->Map, out);
    DisposeMap(open);
    return mapFile;
}

TEST_F(Walking, OnTheSceneHarnessACharacterWalksByKeysAndByAClick) {
    hvtest::SceneHarness h(3);
    ASSERT_NE(h.BuildMapBoard(OpenMapFile()), nullptr);
    GearPtr ann = h.PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM, 0);
    ASSERT_NE(ann, nullptr);
    h.StartScene();
    h.PlayerTurns = true;
    std::vector<int32_t> xs;
    h.AfterDecision = [&](GearPtr g) {
        if (g == ann) xs.push_back(NAttValue(ann->NA, NAG_LOCATION, NAS_X));
    };
    for (int i = 0; i < 3; ++i) scripted::PushKeyCommand("Dir-East");
    scripted::PushKeyCommand("Stop");
    scripted::PushKeyCommand("QuitGame");
    h.RunRealTime(600);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(NAttValue(ann->NA, NAG_LOCATION, NAS_X), 13) << "three tiles east";
    EXPECT_EQ(NAttValue(ann->NA, NAG_LOCATION, NAS_Y), 10);

    // A click six tiles off walks there over the next turns.
    h.Board()->QuitTheGame = false;
    SetProgramKind(ProgramKind::Graphical);  // the mouse is the graphical program's
    MOUSE_ACTIVE = true;
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 19, 10, true);
    // Keys are read again once the walk is over.
    scripted::PushKeyCommand("QuitGame");
    h.RunRealTime(300);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(NAttValue(ann->NA, NAG_LOCATION, NAS_X), 19) << ::testing::PrintToString(xs);
    EXPECT_EQ(NAttValue(ann->NA, NAG_LOCATION, NAS_Y), 10);
    EXPECT_EQ(NAttValue(ann->NA, NAG_LOCATION, NAS_SMARTACTION), 0);
}

}  // namespace
