// Movement one step at a time: stops, jump limits, blocked ways, tired
// runners, postponed steps, falls from heights and leaving the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/mapmove.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "tests/combat/aitest.h"
#include "ui/frontend.h"

namespace {

// Makes gears take a single step and checks what becomes of it. The fixture fixes the board's
// clock and builds a mover whose arrival time equals it, so one call to EnactMovement acts at
// once. That call returns 1 for a step or turn made, 0 for none, or a code for a blocked way or a
// crash. ProcessMovement goes further and yields the messages, triggers and redraws that the
// scripted front end and the board record. Tests that bring their own clock set it before building
// the mover, whose times are taken from it.
constexpr int16_t HILL2 = 9, HILL3 = 10, WALL = 23;

class Movement : public hvtest::AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        gb->ComTime = 5000;
    }
    // A character on foot at (x, y) facing east, moving at that speed, its
    // step due now.
    GearPtr Mover(int16_t x, int16_t y, int16_t order, int32_t team = 1) {
        GearPtr pc = Walker(x, y, team);
        SetAct(pc, NAS_MOVEACTION, order);
        // The start lies 1000 ticks back so that the step counts as finished. A start too recent
        // for CalcMoveTime would make EnactMovement put the step off instead.
        SetAct(pc, NAS_MOVESTART, gb->ComTime - 1000);
        SetAct(pc, NAS_MOVEETA, gb->ComTime);
        return pc;
    }
    // A mecha with flight jets, flying, that can neither hover nor stop.
    GearPtr Flyer(int16_t x, int16_t y) {
        Piloted p = Mecha(x, y, 1);
        for (int i = 0; i < 6; ++i) Sub(p.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 5);
        SetAct(p.mek.mecha, NAS_MOVEMODE, MM_FLY);
        SetAct(p.mek.mecha, NAS_MOVEACTION, NAV_NORMSPEED);
        SetAct(p.mek.mecha, NAS_MOVESTART, gb->ComTime - 1000);
        SetAct(p.mek.mecha, NAS_MOVEETA, gb->ComTime);
        return p.mek.mecha;
    }
    // Infers a vision check from the tiles the front end was asked to redraw: one record with g as
    // its Target is enough.
    bool VisionChecked(GearPtr g) const {
        const auto& tiles = scripted::TilesRedrawn();
        return std::any_of(tiles.begin(), tiles.end(), [&](const scripted::RedrawTileRecord& r) { return r.Target == g; });
    }
};

TEST_F(Movement, AStoppedMasterGetsAModeAndIsNotLookedAtAgain) {
    GearPtr pc = Mover(5, 5, NAV_STOP);
    SetAct(pc, NAS_MOVEMODE, 0);
    SetAct(pc, NAS_MOVEETA, 40);
    EXPECT_EQ(EnactMovement(gb, pc), 0);
    EXPECT_EQ(Act(pc, NAS_MOVEMODE), MM_WALK);
    // The old 40 plus 1000: the new time is counted from the stored one and not from the clock,
    // which stands at 5000.
    EXPECT_EQ(Act(pc, NAS_MOVEETA), 1040);
    EXPECT_FALSE(ProcessMovement(gb, pc)) << "nothing to show";
}

TEST_F(Movement, AJumpLimitThatHasPassed) {
    // Set before the gears are built, and just above the limit of 50, which has therefore passed.
    gb->ComTime = 60;
    GearPtr flyer = Flyer(10, 10);
    SetAct(flyer, NAS_TIMELIMIT, 50);
    EXPECT_EQ(EnactMovement(gb, flyer), EMR_CRASH) << "a flyer in the air falls";
    GearPtr walker = Mover(5, 5, NAV_NORMSPEED);
    SetAct(walker, NAS_TIMELIMIT, 50);
    // The step was due, yet the call spends itself on clearing the limit: it returns 0 and the
    // walker stays at x 5.
    EXPECT_EQ(EnactMovement(gb, walker), 0);
    EXPECT_EQ(Act(walker, NAS_TIMELIMIT), 0) << "only the limit goes";
    EXPECT_EQ(Loc(walker, NAS_X), 5);
}

TEST_F(Movement, ABlockedWayStopsOrCrashes) {
    gb->Map(6, 5).Terr = WALL;
    GearPtr pc = Mover(5, 5, NAV_NORMSPEED);
    EXPECT_EQ(EnactMovement(gb, pc), EMR_BLOCKED);
    EXPECT_EQ(Act(pc, NAS_MOVEACTION), NAV_STOP);
    EXPECT_EQ(Att(pc, NAG_DAMAGE, NAS_STRUCDAMAGE), 0) << "no damage";
    gb->Map(11, 10).Terr = WALL;
    GearPtr flyer = Flyer(10, 10);
    // Guards the premise. A flyer that could stop would be halted like the walker above, and the
    // crash would prove nothing.
    ASSERT_FALSE(MoveLegal(flyer, NAV_STOP, gb->ComTime));
    EXPECT_EQ(EnactMovement(gb, flyer), EMR_CRASH) << "a flyer that may not stop";
}

TEST_F(Movement, ATiredRunnerWalks) {
    GearPtr pc = Mover(5, 5, NAV_FULLSPEED);
    AddStaminaDown(pc, 500);
    ASSERT_LE(CharCurrentStamina(pc), 0);
    EXPECT_EQ(EnactMovement(gb, pc), 0);
    // The order drops from full to normal speed in a call of its own, so the step itself waits for
    // a later one.
    EXPECT_EQ(Act(pc, NAS_MOVEACTION), NAV_NORMSPEED);
    EXPECT_EQ(Loc(pc, NAS_X), 5);
}

TEST_F(Movement, AStepThatNowTakesLongerIsPostponed) {
    gb->ComTime = 100;
    GearPtr pc = Mover(5, 5, NAV_NORMSPEED);
    // Only one tick has gone by although the arrival time says now. The arrival is worked out
    // again as 99 + spd, which is still ahead.
    SetAct(pc, NAS_MOVESTART, 99);
    const int16_t spd = CalcMoveTime(pc, gb);
    EXPECT_EQ(EnactMovement(gb, pc), 0);
    EXPECT_EQ(Act(pc, NAS_MOVEETA), 99 + spd);
    EXPECT_EQ(Loc(pc, NAS_X), 5);
    // Exactly the new arrival time, which already counts as due.
    gb->ComTime = 99 + spd;
    EXPECT_EQ(EnactMovement(gb, pc), 1);
    EXPECT_EQ(Loc(pc, NAS_X), 6);
    EXPECT_EQ(Act(pc, NAS_CALLTIME), gb->ComTime + 1);
    EXPECT_EQ(Act(pc, NAS_MOVESTART), gb->ComTime);
    // The number is the mover's team: the runner of team 2 further down raises TM2.
    EXPECT_EQ(Triggers(), std::vector<std::string>{"TM1"});
}

TEST_F(Movement, CrashTargetsOfDrops) {
    struct Case {
        int16_t alt0, alt1, order, target;
    };
    // Full speed adds 5 to the same drop: 7 becomes 12 for two levels and 15 becomes 20 for three.
    // A single level still has a number here, although EnactMovement does not roll for it.
    for (const Case& c : {Case{2, 0, NAV_NORMSPEED, 7}, Case{2, 0, NAV_FULLSPEED, 12}, Case{3, 0, NAV_NORMSPEED, 15},
                          Case{3, 0, NAV_FULLSPEED, 20}, Case{1, 0, NAV_FULLSPEED, 7}, Case{1, 0, NAV_REVERSE, 2}}) {
        EXPECT_EQ(CrashTarget(c.alt0, c.alt1, c.order), c.target) << c.alt0 << " " << c.alt1 << " " << c.order;
    }
}

TEST_F(Movement, OnlyADropOfTwoLevelsOrMoreIsRolledFor) {
    struct Case {
        int16_t hill;
        bool flying;
        bool rolled;
        const char* why;
    };
    for (const Case& c : {Case{HILL2, false, true, "two levels"}, Case{HILL3, false, true, "three levels"},
                          Case{8, false, false, "one level"}}) {
        SCOPED_TRACE(c.why);
        gb->Map(5, 5).Terr = c.hill;
        GearPtr pc = Mover(5, 5, NAV_NORMSPEED);
        const uint64_t before = RandomDrawCount();
        const int16_t r = EnactMovement(gb, pc);
        EXPECT_EQ(RandomDrawCount() > before, c.rolled);
        // The dice are not fixed, so a rolled drop may end either way, while one level must give a
        // plain step. The mover reaches x 6 in both outcomes, as a crash does not undo the step.
        EXPECT_TRUE(r == 1 || (c.rolled && r == EMR_CRASH));
        EXPECT_EQ(Loc(pc, NAS_X), 6);
        // Unlinked before it is freed, so that the board keeps no pointer to it and the next mover
        // does not find it standing on (6, 5).
        DelinkGear(gb->Meks, pc);
        DisposeGear(pc);
    }
    // A flyer never rolls.
    gb->Map(10, 10).Terr = HILL3;
    GearPtr flyer = Flyer(10, 10);
    const uint64_t before = RandomDrawCount();
    EXPECT_EQ(EnactMovement(gb, flyer), 1);
    EXPECT_EQ(RandomDrawCount(), before);
}

TEST_F(Movement, AFallTooFarCrashesWithItsMessage) {
    gb->Map(5, 5).Terr = HILL3;
    // Three levels at full speed, the case with target 20 in the table above.
    GearPtr pc = Mover(5, 5, NAV_FULLSPEED);
    SetSAtt(pc->SA, "NAME <Tumbler>");
    // Every die low: the roll misses 20.
    QueueRandomDraws(std::vector<int32_t>(40, 0));
    ProcessMovement(gb, pc);
    ASSERT_FALSE(scripted::MessageLog().empty());
    // Searching backwards from position 0 makes this a test of the beginning alone, since the
    // damage that follows may vary.
    EXPECT_EQ(scripted::MessageLog().back().rfind("> Tumbler falls and takes ", 0), 0u) << scripted::MessageLog().back();
}

TEST_F(Movement, LeavingTheMapGivesLeftAndNUWithoutAVisionCheck) {
    for (int16_t terr : {int16_t{1}, HILL3}) {
        SCOPED_TRACE(terr);
        // Messages, redraws and triggers pile up, so each round clears them before counting its
        // own.
        scripted::Reset();
        while (gb->Trig != nullptr) DisposeSAtt(gb->Trig);
        // Column 50 is the last one, so a step east ends at 51, off the map. HILL3 would call for
        // a roll if the next tile were on it.
        gb->Map(50, 5).Terr = terr;
        GearPtr pc = Mover(50, 5, NAV_NORMSPEED, 2);
        SetSAtt(pc->SA, "NAME <Runner>");
        const uint64_t before = RandomDrawCount();
        ProcessMovement(gb, pc);
        EXPECT_EQ(RandomDrawCount(), before) << "no fall roll off the map";
        EXPECT_EQ(Loc(pc, NAS_X), 51);
        ASSERT_EQ(scripted::MessageLog().size(), 1u);
        EXPECT_EQ(scripted::MessageLog()[0], "> Runner has left the battlefield.");
        EXPECT_EQ(Triggers(), (std::vector<std::string>{"TM2", "NU2"})) << "no TD";
        EXPECT_FALSE(VisionChecked(pc));
    }
    // A step on the map is checked for vision.
    GearPtr pc = Mover(10, 10, NAV_NORMSPEED);
    ProcessMovement(gb, pc);
    EXPECT_TRUE(VisionChecked(pc));
}

TEST_F(Movement, TheMessagesAreShipped) {
    for (const char* key : {"Left", "Fall", "Crash"}) EXPECT_FALSE(I18N_MsgString("ProcessMovement", key).empty()) << key;
    EXPECT_FALSE(MsgString("EJECT_AI").empty());
    // Read after the look-ups, so that a complaint about a missing text would be in the log by
    // now.
    EXPECT_TRUE(Log.LinesStartingWith("ERROR").empty());
    for (const std::string& line : Log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(Movement, MissingGearsDoNothing) {
    EXPECT_EQ(EnactMovement(gb, nullptr), 0);
    EXPECT_FALSE(ProcessMovement(gb, nullptr));
    EXPECT_FALSE(DoMoveTile(nullptr, gb));
    DoTurn(nullptr, gb);
}

TEST_F(Movement, ATurnTurnsOnceThenStops) {
    GearPtr pc = Mover(5, 5, NAV_TURNLEFT);
    EXPECT_EQ(EnactMovement(gb, pc), 1);
    // Directions run from 0 to 7 and wrap: left of 0 is 7, and the right turn below leads from 7
    // back to 0.
    EXPECT_EQ(Loc(pc, NAS_D), 7);
    EXPECT_EQ(Act(pc, NAS_MOVEACTION), NAV_STOP);
    // The first turn replaced the order with a stop, so a new one is needed. DoTurn is called
    // directly and takes no account of the arrival time.
    SetAct(pc, NAS_MOVEACTION, NAV_TURNRIGHT);
    DoTurn(pc, gb);
    EXPECT_EQ(Loc(pc, NAS_D), 0);
}

}  // namespace
