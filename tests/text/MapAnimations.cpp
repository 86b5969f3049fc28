// Attack animations on the glyph map, with the frames presented and the
// waits counted; the turn notice and the message history pager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/rnd.h"
#include "tests/text/glyphmaptest.h"

namespace {

// Plays attack effects on the glyph map and counts the frames presented and the waits taken. A
// history line such as ANIM_1_1 <1 5 5 0 9 5 0> holds an effect code followed by its numbers.
// DisplayEffectAnimations plays the lines of one sequence, the first number in the label, while
// other tests hand a record straight to the shot or point stepper. A stepper returns true when its
// frame needs a wait, and takes a finished record off the list. Set-up restores the delay and skip
// settings, since they are globals that some tests change.
class MapAnimations : public maptest::GlyphBoard {
protected:
    void SetUp() override {
        GlyphBoard::SetUp();
        SeeAll();
        FRAMEDELAY = 50;
        SKIPANIM = false;
    }
    void Entry(const std::string& line) { SetSAtt(Attack_History, line); }
    // One record as DisplayEffectAnimations makes it.
    GearPtr Record(GearPtr& list, int16_t code, std::initializer_list<int16_t> stats) {
        GearPtr a = NewGear(nullptr);
        a->S = code;
        // Stats are numbered from 1. The values keep their order, so a shot has its start in stats
        // 1 and 2 and its end in stats 4 and 5.
        int i = 1;
        for (int16_t v : stats) a->Stat[i++] = v;
        AppendGear(list, a);
        return a;
    }
    int Marks(const char* glyph) {
        const std::string dump = Term().Dump();
        // Looks at the first byte only and counts over the whole screen, so it suits one-byte
        // glyphs that nothing else on the screen uses.
        return (int)std::count(dump.begin(), dump.end(), glyph[0]);
    }
};

TEST_F(MapAnimations, NoEntryNoFrame) {
    // Neither line may play: the first belongs to sequence 2, and the second merely contains the
    // label after another letter.
    Entry("ANIM_2_1 <2 5 5>");
    Entry("XANIM_1_1 <2 5 5>");
    EXPECT_FALSE(DisplayEffectAnimations(gb, 1));
    EXPECT_EQ(Term().Presents(), 0);
    EXPECT_EQ(Term().Delays(), 0);
}

TEST_F(MapAnimations, ShotStepsTileByTile) {
    GearPtr list = nullptr;
    GearPtr shot = Record(list, 1, {5, 5, 0, 9, 5, 0});
    // From (5, 5) to (9, 5) the mark is seen on columns 6, 7 and 8. The fourth call reaches column
    // 9, draws no mark and removes the shot.
    for (int16_t x = 6; x <= 8; ++x) {
        EXPECT_TRUE(ProcessShotAnimation(gb, list, shot));
        EXPECT_EQ(GlyphAt(x, 5), "+") << x;
        EXPECT_EQ(FgAt(x, 5), Byte(UIColor::LightRed));
        EXPECT_EQ(Marks("+"), 1) << "the previous step repainted";
    }
    EXPECT_FALSE(ProcessShotAnimation(gb, list, shot)) << "the end tile asks no wait";
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Marks("+"), 0);

    Entry("ANIM_1_1 <1 5 5 0 9 5 0>");
    EXPECT_TRUE(DisplayEffectAnimations(gb, 1));
    // Three frames with a mark and one that clears it make four presents. The clearing frame asks
    // for no wait, which leaves three delays.
    EXPECT_EQ(Term().Presents(), 4);
    EXPECT_EQ(Term().Delays(), 3);
    EXPECT_EQ(Marks("+"), 0);
}

TEST_F(MapAnimations, SkippedShotShowsAtOnce) {
    SKIPANIM = true;
    GearPtr list = nullptr;
    GearPtr shot = Record(list, 1, {5, 5, 0, 12, 8, 0});
    EXPECT_TRUE(ProcessShotAnimation(gb, list, shot));
    // Both marks appear in a single frame, one of them on the target tile, and the next call
    // removes them together with the record.
    EXPECT_EQ(Marks("+"), 2);
    EXPECT_EQ(GlyphAt(12, 8), "+");
    EXPECT_FALSE(ProcessShotAnimation(gb, list, shot));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Marks("+"), 0) << "gone in the next frame";
}

TEST_F(MapAnimations, ShotsEndWithinTheirLength) {
    const struct {
        int16_t x1, y1, x2, y2;
    } lines[] = {{1, 1, 47, 7}, {3, 9, 2, 18}, {10, 10, 10, 10}, {40, 2, 2, 17}, {5, 5, 60, 90}};
    for (const auto& l : lines) {
        GearPtr list = nullptr;
        GearPtr shot = Record(list, 1, {l.x1, l.y1, 0, l.x2, l.y2, 0});
        // A shot moves at most one tile a frame along its longer axis, so (1, 1) to (47, 7) may
        // take 46 frames plus one to finish. A shot onto its own tile has a length of 0 and must
        // end in one frame.
        const int longest = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1));
        int frames = 0;
        // The cap turns a shot that never arrives into a failed check and not an endless loop.
        while (list != nullptr && frames < 1000) {
            ProcessShotAnimation(gb, list, shot);
            ++frames;
        }
        EXPECT_LE(frames, longest + 1) << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
        // The stepper empties the list when the shot ends, so this runs only for a shot stopped by
        // the cap.
        if (list != nullptr) DisposeGear(list);
    }
}

TEST_F(MapAnimations, PointMarksStayThreeFrames) {
    const struct {
        int16_t code;
        const char* glyph;
        UIColor color;
    } cases[] = {
        {2, "*", UIColor::LightRed}, {3, "*", UIColor::DarkGray}, {4, "!", UIColor::DarkGray},
        {5, "-", UIColor::DarkGray}, {6, "*", UIColor::Yellow},
    };
    for (const auto& c : cases) {
        GearPtr list = nullptr;
        GearPtr mark = Record(list, c.code, {7, 7});
        for (int frame = 1; frame <= 3; ++frame) {
            EXPECT_TRUE(ProcessPointAnimation(gb, list, mark)) << c.code;
            EXPECT_EQ(GlyphAt(7, 7), c.glyph) << c.code;
            EXPECT_EQ(FgAt(7, 7), Byte(c.color)) << c.code;
        }
        // The fourth call removes the mark and repaints the bare ground.
        EXPECT_FALSE(ProcessPointAnimation(gb, list, mark));
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(GlyphAt(7, 7), ".");
    }
    Entry("ANIM_3_1 <2 7 7>");
    // The second line has a code with no effect of its own. The counts stay at those of a single
    // mark: three frames shown and waited for, then one to clear.
    Entry("anim_3_2 <99 1 1>");
    EXPECT_TRUE(DisplayEffectAnimations(gb, 3));
    EXPECT_EQ(Term().Presents(), 4);
    EXPECT_EQ(Term().Delays(), 3);

    SKIPANIM = true;
    EXPECT_TRUE(DisplayEffectAnimations(gb, 3));
    // The counters run on from the first playback, so skipping adds only two presents to the 4 and
    // one delay to the 3.
    EXPECT_EQ(Term().Presents(), 6) << "one frame shown, one to clear";
    EXPECT_EQ(Term().Delays(), 4);
}

TEST_F(MapAnimations, AreaColoursFromDraws) {
    GearPtr list = nullptr;
    GearPtr blast = Record(list, 7, {8, 8});
    for (int draw : {3, 5, 0}) {
        // One draw is queued before each frame, because the area mark picks a new colour every
        // time it is drawn. The draw is the index into BLASTCOLOR.
        QueueRandomDraws({draw});
        ProcessPointAnimation(gb, list, blast);
        EXPECT_EQ(FgAt(8, 8), BLASTCOLOR[(size_t)draw].Byte) << draw;
    }
    ProcessPointAnimation(gb, list, blast);
    EXPECT_EQ(list, nullptr);
}

TEST_F(MapAnimations, NoWaitWithoutDelayOrOffScreen) {
    FRAMEDELAY = 0;
    Entry("ANIM_4_1 <2 7 7>");
    EXPECT_TRUE(DisplayEffectAnimations(gb, 4));
    EXPECT_EQ(Term().Delays(), 0);
    // The delay is switched on again so that the missing wait can only come from the mark's
    // position. The result is true in both halves, as it tells that something was played, not that
    // time was spent.
    FRAMEDELAY = 50;
    Entry("ANIM_5_1 <2 49 49>");
    EXPECT_TRUE(DisplayEffectAnimations(gb, 5));
    EXPECT_EQ(Term().Delays(), 0) << "off screen";
}

TEST_F(MapAnimations, BeginTurnWaitsForSpace) {
    GearPtr pc = Walker(3, 3, 1);
    // The other key comes first and has to be swallowed without ending the wait. No keys left over
    // means that both were read.
    Term().Key('a');
    Term().Key(' ');
    BeginTurn(gb, pc);
    EXPECT_EQ(Term().PendingKeys(), 0);
    EXPECT_NE(Term().Dump().find("Begin Tester turn"), std::string::npos);
}

TEST_F(MapAnimations, HistoryPagerOpensAtTheEnd) {
    for (int i = 1; i <= 60; ++i) DialogMSG("Line " + std::to_string(i));
    std::string pager;
    // The map is back on the screen once the pager closes, so its text is copied at the first key
    // read, while it is still open.
    Term().OnKeyRead([&] {
        if (pager.empty()) pager = Term().Dump();
    });
    Term().Key(KBD_ESC);
    DisplayConsoleHistory(gb);
    EXPECT_NE(pager.find("Line 60"), std::string::npos);
    EXPECT_EQ(pager.find("Line 1\n"), std::string::npos);
    EXPECT_EQ(GlyphAt(10, 10), ".") << "the map restored";
}

}  // namespace
