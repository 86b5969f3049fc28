// Positions and heights of gears on the board, what the player sees, the
// clock text and the trigger queue.
#include <gtest/gtest.h>

#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvmovers.h"
#include "tests/support/boardmake.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

class Positions : public hvtest::BoardTest {
protected:
    // A piloted mecha with flight and hover jets.
    Piloted JetMecha(int16_t x, int16_t y, int32_t team) {
        Piloted p = Mecha(x, y, team);
        Sub(p.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
        Sub(p.mek.body, GG_MOVESYS, GS_HOVERJETS, 10);
        // Without a working rate for both modes, the height tests would get plain terrain heights
        // and mislead. These are EXPECT checks because a fatal gtest assertion can't be used in a
        // function that returns a value.
        EXPECT_GT(BaseMoveRate(p.mek.mecha, MM_FLY), 0);
        EXPECT_GT(BaseMoveRate(p.mek.mecha, MM_SKIM), 0);
        return p;
    }
};

TEST_F(Positions, PilotStandsWhereItsMechaStands) {
    Terrain(12, 30, 12, 30, 9);  // a hill of height 2
    Piloted p = Mecha(12, 30, 1);
    // The pilot sits in the cockpit, so the position must come from the mecha around it. Z stays 0
    // although the hill is 2 high: the height is a separate question, answered by MekAltitude.
    const Point at = GearCurrentLocation(p.pilot);
    EXPECT_EQ(at.X, 12);
    EXPECT_EQ(at.Y, 30);
    EXPECT_EQ(at.Z, 0);
    EXPECT_EQ(MekAltitude(gb, p.mek.mecha), 2);
    EXPECT_EQ(MekAltitude(gb, p.pilot), 2);
    EXPECT_TRUE(OnTheMap(p.pilot));
    EXPECT_EQ(GearCurrentLocation(nullptr).X, -1);
    EXPECT_EQ(MekAltitude(gb, nullptr), 0);
    p.mek.mecha->G = GG_DISPOSEGEAR;  // a mecha marked for disposal takes its pilot off the map
    EXPECT_EQ(GearCurrentLocation(p.pilot).X, -1);
    EXPECT_EQ(GearCurrentLocation(p.pilot).Y, -1);
    EXPECT_FALSE(OnTheMap(p.pilot));
    EXPECT_EQ(MekAltitude(gb, p.pilot), 0);
    EXPECT_FALSE(MekVisible(gb, p.mek.mecha));
    // The kind goes back to a mecha so that the fixture tears down an ordinary tree.
    p.mek.mecha->G = GG_MECHA;
}

TEST_F(Positions, OnTheMapEdges) {
    struct Case {
        int32_t x, y;
        bool on;
    };
    // Coordinates run from 1 to 50 on both axes, so 0 and 51 are the nearest values outside. The
    // cases break one axis at a time as well as both.
    for (const Case& c : {Case{1, 1, true}, Case{50, 50, true}, Case{0, 5, false}, Case{5, 51, false},
                          Case{-1, -1, false}, Case{51, 1, false}}) {
        EXPECT_EQ(OnTheMap(c.x, c.y), c.on) << c.x << "," << c.y;
    }
    // A gear off the map has no tile to take a height from, so its altitude is 0.
    GearPtr off = Walker(0, 0, 1);
    EXPECT_FALSE(OnTheMap(off));
    EXPECT_EQ(MekAltitude(gb, off), 0);
}

TEST_F(Positions, HeightsByMoveMode) {
    Terrain(5, 5, 5, 5, 8);  // hill of height 1
    Piloted flyer = JetMecha(5, 5, 1);
    Move(flyer.mek.mecha, MM_FLY, NAV_NORMSPEED);
    // The hill's height isn't added for a moving flyer: the result is 5, not 6. Once stopped, the
    // same gear drops to the hill's 1.
    EXPECT_EQ(MekAltitude(gb, flyer.mek.mecha), 5) << "a moving flyer";
    Move(flyer.mek.mecha, MM_FLY, NAV_STOP);
    EXPECT_EQ(MekAltitude(gb, flyer.mek.mecha), 1) << "stopped: the terrain's height";

    Terrain(9, 9, 9, 9, 21);  // "Deep Water"
    Piloted skimmer = JetMecha(9, 9, 1);
    // Moving on hover jets keeps the mecha at the surface, 0, while a walker on the same tile
    // stands at the bottom, -2. The mode alone isn't enough, as the walker told to skim shows.
    Move(skimmer.mek.mecha, MM_SKIM, NAV_NORMSPEED);
    EXPECT_EQ(MekAltitude(gb, skimmer.mek.mecha), 0);
    GearPtr walker = Walker(9, 9, 1);
    EXPECT_EQ(MekAltitude(gb, walker), -2);
    // A walker asked to skim without the means stays at the terrain's height.
    Move(walker, MM_SKIM, NAV_NORMSPEED);
    EXPECT_EQ(MekAltitude(gb, walker), -2);
    // A flyer without its pilot is no longer operational and comes down.
    Move(flyer.mek.mecha, MM_FLY, NAV_NORMSPEED);
    flyer.pilot->G = GG_DISPOSEGEAR;
    EXPECT_EQ(MekAltitude(gb, flyer.mek.mecha), 1);
    flyer.pilot->G = GG_CHARACTER;
}

TEST_F(Positions, HiddenDoorIsNotVisible) {
    // A door shows just when its tile is visible and its own hiding value is 0. Each condition is
    // broken by itself, with the other one restored first.
    gb->Map(4, 4).Visible = true;
    GearPtr door = Door(4, 4);
    EXPECT_TRUE(MekVisible(gb, door));
    door->Stat[STAT_METAVISIBILITY] = 1;
    EXPECT_FALSE(MekVisible(gb, door));
    door->Stat[STAT_METAVISIBILITY] = 0;
    gb->Map(4, 4).Visible = false;
    EXPECT_FALSE(MekVisible(gb, door));
    EXPECT_FALSE(MekVisible(gb, nullptr));
}

TEST_F(Positions, ItemsByTileMastersByMarksOfAllies) {
    gb->Map(6, 6).Visible = true;
    GearPtr item = Item(6, 6);
    // For an item the tile decides and the team number plays no part, so even unusual numbers such
    // as -3 see it. The tile at (7, 7) was not made visible, which hides the item there.
    for (int32_t team : {0, 1, 2, 5, -3}) EXPECT_TRUE(TeamCanSeeTarget(gb, team, item)) << team;
    GearPtr hidden = Item(7, 7);
    EXPECT_FALSE(TeamCanSeeTarget(gb, 1, hidden));

    GearPtr enemy = Walker(6, 6, 2);
    EXPECT_FALSE(TeamCanSeeTarget(gb, 1, enemy)) << "a seen tile does not show a master";
    EXPECT_TRUE(TeamCanSeeTarget(gb, 4, enemy)) << "its own allies see it";
    // Marks are kept per team and shared between allies. Team 4 sides with the enemy, so its mark
    // doesn't help team 1; the mark of team 3 below does, and MekVisible changes along with it.
    SetNAtt(enemy->NA, NAG_VISIBILITY, 4, NAV_SPOTTED);
    EXPECT_FALSE(TeamCanSeeTarget(gb, 1, enemy)) << "spotted by team 4, no ally of 1";
    EXPECT_FALSE(MekVisible(gb, enemy));
    SetNAtt(enemy->NA, NAG_VISIBILITY, 3, NAV_SPOTTED);
    EXPECT_TRUE(TeamCanSeeTarget(gb, 1, enemy));
    EXPECT_TRUE(MekVisible(gb, enemy));
    // An observer whose team is -3 sees the target through the mark set for team 3.
    GearPtr observer = Walker(1, 1, -3);
    EXPECT_TRUE(MekCanSeeTarget(gb, observer, enemy));
    EXPECT_FALSE(MekCanSeeTarget(gb, nullptr, enemy));
}

TEST_F(Positions, TimeStringOnTheShippedPattern) {
    // The data copy is reset before the message module starts, so the pattern is looked up in a
    // fresh copy.
    hvtest::ResetDataCopy();
    InitI18nMsgModule();
    {
        hvtest::LogCapture log;
        const std::string pattern = I18N_MsgString("TIMESTRING");
        // Each call fills one placeholder, the innermost first: day, hour, minute, second. 90061
        // is 86400 + 3600 + 60 + 1, so every part is 1; the day is unpadded and the others have
        // two digits.
        const std::string expected = ReplaceHash(ReplaceHash(ReplaceHash(ReplaceHash(pattern, "1"), "01"), "01"), "01");
        EXPECT_EQ(TimeString(90061), expected);
        // The literal text fixes the pattern's wording as well, which the comparison above can't
        // do, since both of its sides start from the same message.
        EXPECT_EQ(TimeString(90061), "Day 1, 01:01:01");
        EXPECT_EQ(TimeString(3 * 86400 + 23 * 3600 + 59 * 60 + 9), "Day 3, 23:59:09");
        EXPECT_EQ(TimeString(0), "Day 0, 00:00:00");
        // A failed message lookup would leave a line in the log, so the log is searched too.
        for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    FinishI18nMsgModule();
}

TEST_F(Positions, TriggersQueueInOrderWhileCollecting) {
    // The trace flag is global, so the value found here is put back at the end for the tests that
    // follow.
    const bool trace = DEBUG_TRACEMACRO;
    DEBUG_TRACEMACRO = true;
    hvtest::LogCapture log;
    SetTrigger(gb, "TD5");
    // A repeated trigger is not merged: both copies of TD5 stay, in order of arrival, with NU2
    // behind them.
    SetTrigger(gb, "TD5");
    SetTrigger(gb, "NU2");
    EXPECT_EQ(NumSAtts(gb->Trig), 3);
    EXPECT_EQ(gb->Trig->Info, "TD5");
    EXPECT_EQ(gb->Trig->Next->Info, "TD5");
    EXPECT_EQ(gb->Trig->Next->Next->Info, "NU2");
    EXPECT_EQ(log.Count("TRACE: SetTrigger() \"TD5\""), 2);
    // A trigger set while collecting is off is dropped, not held back. The count stays at 3, and
    // after the switch returns it grows by just the one set then.
    LOCALE_COLLECTTRIGGERS = false;
    SetTrigger(gb, "HOUR");
    EXPECT_EQ(NumSAtts(gb->Trig), 3);
    LOCALE_COLLECTTRIGGERS = true;
    DEBUG_TRACEMACRO = false;
    // The earlier trace lines must go, or the count of zero below would fail on them.
    log.Clear();
    SetTrigger(gb, "HOUR");
    EXPECT_EQ(NumSAtts(gb->Trig), 4);
    EXPECT_EQ(log.CountPrefix("TRACE:"), 0);
    DEBUG_TRACEMACRO = trace;
}

}  // namespace
