// Spotting rolls, visibility marks, the tiles the player's side has seen,
// and the default target.
#include <gtest/gtest.h>

#include <vector>

#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "tests/support/boardmake.h"

namespace {

// A queued draw that every die reads as its highest face (119 + 1 is a
// multiple of 4, 6, 8, 10 and 12), so it rolls again.
constexpr int32_t MAX_FACE = 119;

class Vision : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        gb->Scale = 0;
        saved_ = CHEAT_FIX_SOLVELINE;
        CHEAT_FIX_SOLVELINE = false;
    }
    void TearDown() override {
        CHEAT_FIX_SOLVELINE = saved_;
        BoardTest::TearDown();
    }
    static bool Spotted(GearPtr g, int16_t team) { return NAttValue(g->NA, NAG_VISIBILITY, team) == NAV_SPOTTED; }
    bool saved_ = false;
};

TEST_F(Vision, CheckLosUnderQueuedDraws) {
    GearPtr observer = Walker(10, 10, 1);
    GearPtr target = Walker(13, 10, 2);  // stealth 25 - Body 10 = 15
    ASSERT_EQ(SkillValue(observer, 11), 2) << "untrained Awareness: one d6";
    ASSERT_EQ(MechaStealthRating(target), 15);

    EXPECT_TRUE(CheckLOS(gb, observer, target)) << "nothing between: no roll";
    EXPECT_EQ(RandomDrawCount(), 0u);

    Terrain(11, 10, 11, 10, 2);  // light forest between: obscurement 2
    const std::vector<int32_t> high = {MAX_FACE, MAX_FACE, MAX_FACE, 0};  // 6 + 6 + 6 + 1 = 19
    QueueRandomDraws(high);
    EXPECT_TRUE(CheckLOS(gb, observer, target)) << "19 - 2 beats 15";
    EXPECT_EQ(RandomDrawCount(), 4u);
    QueueRandomDraws({0});
    EXPECT_FALSE(CheckLOS(gb, observer, target)) << "1 - 2 misses";
    QueueRandomDraws({MAX_FACE, MAX_FACE, 0});  // 13 - 2 = 11
    EXPECT_FALSE(CheckLOS(gb, observer, target));

    // A Stealth-trained target in cover makes a second roll.
    Terrain(11, 10, 11, 10, 1);
    Terrain(13, 10, 13, 10, 2);
    SetNAtt(target->NA, NAG_SKILL, 25, 1);
    ASSERT_TRUE(IsInCover(gb, target));
    std::vector<int32_t> draws = high;
    draws.insert(draws.end(), 4, 0);  // the target's dice all show 1
    QueueRandomDraws(draws);
    EXPECT_TRUE(CheckLOS(gb, observer, target)) << "17 against a low hiding roll";
    ResetRandomForTests();
    draws = high;
    draws.insert(draws.end(), 12, MAX_FACE);
    draws.insert(draws.end(), 4, 0);
    QueueRandomDraws(draws);
    EXPECT_FALSE(CheckLOS(gb, observer, target)) << "the target hides";
    ResetRandomForTests();
    // Running at full speed, no hiding roll is made.
    Move(target, MM_WALK, NAV_FULLSPEED);
    QueueRandomDraws(high);
    EXPECT_TRUE(CheckLOS(gb, observer, target));
    EXPECT_EQ(RandomDrawCount(), 4u);
    ResetRandomForTests();

    Terrain(12, 10, 12, 10, 23);
    EXPECT_FALSE(CheckLOS(gb, observer, target)) << "a wall between";
    EXPECT_FALSE(CheckLOS(gb, observer, nullptr));
}

TEST_F(Vision, VisionCheckStripsOldMarksAndRevealsBothWays) {
    GearPtr me = Walker(10, 10, 1);
    GearPtr enemy = Walker(12, 10, 2);
    GearPtr hidden = Walker(14, 14, 2);
    Terrain(13, 13, 13, 13, 23);  // a wall between me and the hidden one
    SetNAtt(me->NA, NAG_VISIBILITY, 7, NAV_SPOTTED);
    SetNAtt(me->SubCom->NA, NAG_VISIBILITY, 7, NAV_SPOTTED);
    VisionCheck(gb, me);
    EXPECT_FALSE(Spotted(me, 7)) << "old marks are stripped";
    EXPECT_FALSE(Spotted(me->SubCom, 7));
    EXPECT_TRUE(Spotted(enemy, 1)) << "I see the enemy";
    EXPECT_TRUE(Spotted(me, 2)) << "and it sees me";
    EXPECT_FALSE(Spotted(hidden, 1));
    EXPECT_TRUE(gb->Map(11, 10).Visible) << "the player's side maps what it sees";

    // A gear that is not operational does nothing.
    GearPtr wreck = Walker(20, 20, 2);
    Wreck(wreck->SubCom->Next);  // its body
    SetNAtt(wreck->NA, NAG_VISIBILITY, 5, NAV_SPOTTED);
    VisionCheck(gb, wreck);
    EXPECT_TRUE(Spotted(wreck, 5));
    VisionCheck(gb, nullptr);

    // Reveal by hand.
    RevealMek(gb, hidden, me);
    EXPECT_TRUE(Spotted(hidden, 1));
}

TEST_F(Vision, VisibleAreaNeverUnmarksATile) {
    GearPtr me = Walker(10, 10, 1);  // maps 3 tiles: Perception 10 div 3
    ASSERT_EQ(MappingRange(me, 0), 3);
    Terrain(11, 10, 11, 10, 23);
    gb->Map(40, 40).Visible = true;
    gb->Map(12, 10).Visible = true;  // seen before, behind the wall now
    CheckVisibleArea(gb, me);
    EXPECT_TRUE(gb->Map(40, 40).Visible);
    EXPECT_TRUE(gb->Map(12, 10).Visible);
    EXPECT_TRUE(gb->Map(11, 10).Visible) << "the wall itself is seen";
    EXPECT_FALSE(gb->Map(13, 10).Visible) << "behind the wall";
    EXPECT_TRUE(gb->Map(10, 7).Visible);
    EXPECT_TRUE(gb->Map(7, 10).Visible);
    EXPECT_FALSE(gb->Map(13, 13).Visible) << "range 4 is past 3";
    EXPECT_FALSE(gb->Map(14, 10).Visible);
    CHEAT_FIX_SOLVELINE = true;
    gb->Map(10, 13).Visible = false;
    CheckVisibleArea(gb, me);
    EXPECT_TRUE(gb->Map(10, 13).Visible);
    EXPECT_TRUE(gb->Map(12, 10).Visible);
}

TEST_F(Vision, SeekTargetScoresRangeObscurementAndFacing) {
    GearPtr me = Walker(20, 20, 1);
    SetNAtt(me->NA, NAG_LOCATION, NAS_D, 0);  // facing east
    auto enemy = [this](int16_t x, int16_t y) {
        GearPtr e = Walker(x, y, 2);
        SetNAtt(e->NA, NAG_VISIBILITY, 1, NAV_SPOTTED);
        return e;
    };
    GearPtr unseen = Walker(21, 20, 2);                 // range 1, but not seen
    GearPtr ally = Walker(21, 21, 3);                   // not an enemy
    GearPtr behind = enemy(17, 20);                     // 3 + 15
    GearPtr side = enemy(20, 23);                       // 3 + 5: front half, not front quarter
    EXPECT_EQ(SeekTarget(gb, me), side) << "a strictly lower score replaces the first";
    GearPtr ahead = enemy(25, 20);                      // 5
    EXPECT_EQ(SeekTarget(gb, me), ahead);
    Terrain(23, 22, 23, 22, 1);
    GearPtr close = enemy(23, 22);                      // range 4 (3.6)
    EXPECT_EQ(SeekTarget(gb, me), close);
    GearPtr same = enemy(24, 21);                       // 4 as well: no replacement
    EXPECT_EQ(SeekTarget(gb, me), close);
    Terrain(24, 21, 24, 21, 2);  // its own tile hides it: 6
    EXPECT_EQ(SeekTarget(gb, me), close);
    Wreck(close->SubCom->Next);
    EXPECT_EQ(CalcObscurement(me, same, gb), 2);
    EXPECT_EQ(::Range(gb, me, same), 4);
    EXPECT_EQ(SeekTarget(gb, me), ahead) << "wrecks are passed over; the forest costs the other 2";
    EXPECT_EQ(SeekTarget(gb, nullptr), nullptr);
    (void)unseen;
    (void)behind;
    (void)ally;
    (void)side;
    (void)same;
}

}  // namespace
