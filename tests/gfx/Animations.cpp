// Attack animations played from the attack history: records of one event
// together, shots by direction, flashes at a point, the single pictures of
// SKIPANIM, the point-animation sheet, nothing shown far off the screen,
// and every shot ending.
#include <gtest/gtest.h>

#include "combat/effects.h"
#include "core/gears_base.h"
#include "tests/gfx/maptest.h"

namespace {

// Plays attack animations from stored text records and checks which sprite frames are drawn. A
// test stores records under keys such as ANIM_4_2, event 4 and record 2, then calls
// DisplayEffectAnimations with the event number while a DrawRecorder logs the draws. The fixture
// lends the player its own list through UseAttackHistory, so the records of one test never reach
// the next. Three global settings steer the playback; SetUp fixes them after the base class is
// ready and TearDown puts the old values back.
class Animations : public maptest::MapViewTest {
protected:
    void SetUp() override {
        maptest::MapViewTest::SetUp();
        // The values must stand in the order of the members of Saved: delay, skip, point.
        saved_ = {FRAMEDELAY, SKIPANIM, ENABLE_POINTANIMATION};
        FRAMEDELAY = 0;
        SKIPANIM = false;
        ENABLE_POINTANIMATION = false;
        // The address of the head pointer is handed over, so the list may still be empty here and
        // grow later through Record.
        UseAttackHistory(&history_);
        RecenterDisplay(15, 12);
    }
    void TearDown() override {
        // The list is detached before it is freed; otherwise the player would keep a pointer to a
        // list that is gone.
        UseAttackHistory(nullptr);
        DisposeSAtt(history_);
        FRAMEDELAY = saved_.delay;
        SKIPANIM = saved_.skip;
        ENABLE_POINTANIMATION = saved_.point;
        maptest::MapViewTest::TearDown();
    }
    void Record(const std::string& line) { StoreSAtt(history_, line); }
    // The frames drawn from the sheet, in order.
    static std::vector<int> Frames(const arttest::DrawRecorder& rec, const std::string& sheet) {
        std::vector<int> f;
        for (const auto& r : rec.Of(sheet)) f.push_back(r.Frame);
        return f;
    }
    SAtt* history_ = nullptr;

private:
    struct Saved {
        int16_t delay;
        bool skip, point;
    } saved_{};
};

TEST_F(Animations, AnEventWithoutRecordsLeavesEverything) {
    // The only record belongs to event 2, so asking for event 1 must return false and leave the
    // overlay standing.
    Record("ANIM_2_1 <2 10 10 0>");
    AddInstantOverlay(9, 9, 0, OVERLAY_IMAGE, 0, TARGETING_SPRITE);
    arttest::DrawRecorder rec;
    EXPECT_FALSE(DisplayEffectAnimations(gb, 1));
    EXPECT_TRUE(rec.All().empty());
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 1);
    EXPECT_TRUE(DisplayEffectAnimations(gb, 2));
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 0) << "marks are gone after an event";
    EXPECT_FALSE(DisplayEffectAnimations(gb, 2)) << "a replay finds nothing";
}

TEST_F(Animations, WithoutAListOfItsOwnTheCombatHistoryIsRead) {
    UseAttackHistory(nullptr);
    ClearAttackHistory();
    // The order number becomes the event of the record added next, and must match the 3 asked for
    // below.
    EFFECTS_EVENT_ORDER = 3;
    Add_Point_Animation(15, 12, 0, GS_PARRY, "");
    arttest::DrawRecorder rec;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 3)) << "the attack code's record is animated";
    EXPECT_FALSE(rec.All().empty());
    ClearAttackHistory();
    UseAttackHistory(&history_);
}

TEST_F(Animations, TwoShotsFlyTogether) {
    Record("ANIM_1_1 <1 10 10 0 13 10 0>");
    Record("anim_1_2 <1 10 12 0 20 12 0>");
    Record("ANIM_1_3 <1 14 14 0 14 14 0>");  // onto its own tile
    arttest::DrawRecorder rec;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 1));
    // Steps 1 and 2 of the short shot, 1 to 9 of the long one; each arrival
    // step shows nothing of it; the shot onto its own tile ends at once.
    EXPECT_EQ(rec.Of("blast64.png", 1).size(), 2u + 9u);
    // The total over all frames equals the count for frame 1, so no other frame of the sheet was
    // used.
    EXPECT_EQ(rec.Of("blast64.png").size(), 11u);
}

TEST_F(Animations, EveryShotEnds) {
    Record("ANIM_3_1 <1 10 10 0 12 10 5>");
    Record("ANIM_3_2 <1 10 10 -3 10 10 4>");
    arttest::DrawRecorder rec;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 3));
    // The height difference sets the longest axis: 0 to 5 allows at most 6 pictures, -3 to 4 at
    // most 8.
    EXPECT_LE(rec.Of("blast64.png").size(), 6u + 8u);
}

TEST_F(Animations, FlashesAndParries) {
    Record("ANIM_4_1 <4 15 12 0>");
    Record("ANIM_4_2 <3 16 12 0>");
    arttest::DrawRecorder rec;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 4));
    // Each sequence runs to its own length, five pictures here and ten below, though both belong
    // to one event.
    EXPECT_EQ(Frames(rec, "misc_parry.png"), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Frames(rec, "nodamage64.png"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Animations, AFlashFarOffTheScreenShowsNothing) {
    RecenterDisplay(50, 50);
    Record("ANIM_5_1 <2 1 1 0>");
    ASSERT_FALSE(OnTheScreen(1, 1));
    // Cleared beforehand, so a presented frame would show up as true at the end.
    FRAMEDRAWDONE = false;
    arttest::DrawRecorder rec;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 5));
    EXPECT_TRUE(rec.All().empty());
    EXPECT_FALSE(FRAMEDRAWDONE) << "nothing presented";
}

TEST_F(Animations, ShotFramesByDirection) {
    ENABLE_POINTANIMATION = true;
    LoadMapSprites();
    struct Case {
        int dx, dy, frame;
    };
    int16_t n = 10;
    for (const Case& c : {Case{1, 0, 2}, Case{0, 1, 4}, Case{-1, 0, 6}, Case{0, -1, 8}, Case{1, -1, 1}, Case{1, 1, 3}}) {
        // The target lies four tiles off along the direction: Case{1, -1} flies from 15,12 to
        // 19,8. A fresh event number per case, from 10 on, keeps earlier records out.
        Record("ANIM_" + std::to_string(n) + "_1 <1 15 12 0 " + std::to_string(15 + 4 * c.dx) + " " +
               std::to_string(12 + 4 * c.dy) + " 0>");
        arttest::DrawRecorder rec;
        EXPECT_TRUE(DisplayEffectAnimations(gb, n));
        const auto f = Frames(rec, "pointanimation.png");
        ASSERT_FALSE(f.empty()) << c.dx << "," << c.dy;
        // Frames count up by one per eighth of a turn: 1 for (1, -1), 2 for (1, 0), 3 for (1, 1),
        // 4 for (0, 1).
        EXPECT_EQ(f[0], c.frame) << c.dx << "," << c.dy;
        ++n;
    }
    // A negative direction must still come out as a valid frame number.
    EXPECT_EQ(MapDirToScreenDir(-4), 5);
}

TEST_F(Animations, ThePointAnimationSheet) {
    ENABLE_POINTANIMATION = true;
    LoadMapSprites();
    arttest::WriteSheet("own_anim.png", 64, 64, 70, 1, true);
    Record("ANIM_6_1 <2 15 12 0>");
    arttest::DrawRecorder rec;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 6));
    EXPECT_EQ(Frames(rec, "pointanimation.png").front(), 10) << "the default sheet";
    Record("ANIM_7_1 <5 15 12 0 SDL_POINTANIMATION own_anim.png>");
    rec.Clear();
    EXPECT_TRUE(DisplayEffectAnimations(gb, 7));
    // Five pictures, two frames apart, starting at 40.
    EXPECT_EQ(Frames(rec, "own_anim.png"), (std::vector<int>{40, 42, 44, 46, 48}));
}

TEST_F(Animations, SkipAnimShowsOnePictureEach) {
    SKIPANIM = true;
    Record("ANIM_8_1 <1 10 12 0 20 12 0>");
    Record("ANIM_8_2 <2 16 12 0>");
    arttest::DrawRecorder rec;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 8));
    // Played in full, a shot of this length draws nine pictures; here it is cut to one.
    EXPECT_EQ(Frames(rec, "blast64.png"), (std::vector<int>{1, 2})) << "the shot's first step, the flash's step 2";
    EXPECT_EQ(Frames(rec, "target64.png"), (std::vector<int>{2}));
}

}  // namespace
