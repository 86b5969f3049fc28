// Clouds and fires over passes of the board: one cloud kept per tile,
// ageing and removal, drifting and walls, fires that smoke, spread and go
// out, and effects that reach only the gears beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "kinds/hvprop.h"
#include "tests/combat/combattest.h"
#include "tests/support/scripted_frontend.h"

namespace {

// Runs BrownianMotion, one call being one pass over the board, on clouds and fires placed by hand,
// and then looks at which gears are left, where they stand and which tiles were redrawn. Most
// outcomes hang on chance, so tests either queue the draws in the order the pass asks for them or
// rely on the fixed seed. A change in the number or order of draws inside BrownianMotion therefore
// upsets the queued tests even if its rules stay the same.
constexpr int16_t PAVEMENT = 6;
constexpr int16_t STONE_WALL = 15;

class Clouds : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        scripted::Reset();
        ResetRandomForTests();
        SeedRandom(11);
    }
    void TearDown() override {
        ResetRandomForTests();
        scripted::Reset();
        CombatTest::TearDown();
    }
    GearPtr Meta(int16_t sub, int16_t x, int16_t y, const std::string& name) {
        GearPtr g = hvtest::AddBare(gb->Meks, nullptr, GG_METATERRAIN, sub, 1, gb->Scale);
        SetSAtt(g->SA, "NAME <" + name + ">");
        SetNAtt(g->NA, NAG_LOCATION, NAS_X, x);
        SetNAtt(g->NA, NAG_LOCATION, NAS_Y, y);
        return g;
    }
    GearPtr Cloud(int16_t x, int16_t y, int16_t duration, const std::string& name = "Cloud") {
        GearPtr c = Meta(GS_METACLOUD, x, y, name);
        c->Stat[STAT_CLOUDDURATION] = duration;
        return c;
    }
    // Walks only the top level of the board's list, in list order. The pointers hold until a later
    // pass or DisposeGear removes the gears.
    std::vector<GearPtr> Of(int16_t sub) const {
        std::vector<GearPtr> out;
        for (GearPtr g = gb->Meks; g != nullptr; g = g->Next)
            if (g->G == GG_METATERRAIN && g->S == sub) out.push_back(g);
        return out;
    }
    static int32_t X(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_X); }
    static int32_t Y(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_Y); }
    static int32_t UID(GearPtr g) { return NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID); }
    // The redraw list grows until scripted::Reset, so a test that loops must reset it to avoid
    // matching an earlier round.
    bool Redrawn(int16_t x, int16_t y) const {
        for (const auto& r : scripted::TilesRedrawn())
            if (r.X == x && r.Y == y) return true;
        return false;
    }
};

TEST_F(Clouds, OneTileKeepsTheLastingOrTheLongestCloud) {
    struct Case {
        int16_t first, second, kept, left;
    };
    // Both orders are tried, so the result cannot depend on which cloud comes first in the list.
    // The survivor also ages in the same pass, 5 to 4, while -1 stays as it is.
    const Case cases[] = {{3, 5, 5, 4}, {5, 3, 5, 4}, {-1, 5, -1, -1}, {5, -1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " against " << c.second);
        // Clears the survivor of the previous row, which would otherwise compete for the same
        // tile.
        DisposeGear(gb->Meks);
        Cloud(20, 20, c.first, "First");
        Cloud(20, 20, c.second, "Second");
        BrownianMotion(gb);
        const auto clouds = Of(GS_METACLOUD);
        ASSERT_EQ(clouds.size(), 1u);
        EXPECT_EQ(GearName(clouds[0]), c.kept == c.first ? "First" : "Second");
        EXPECT_EQ(clouds[0]->Stat[STAT_CLOUDDURATION], c.left);
    }
}

TEST_F(Clouds, ShortCloudsGoWithinOnePass) {
    // A duration of 1 runs out during the pass. 0 goes as well, since only -1 is lasting.
    for (int16_t d : {1, 0}) {
        SCOPED_TRACE(d);
        scripted::Reset();
        Cloud(30, 30, d);
        // Sets the draw count back to 0, so the check below sees this pass alone.
        ResetRandomForTests();
        BrownianMotion(gb);
        EXPECT_TRUE(Of(GS_METACLOUD).empty());
        EXPECT_EQ(RandomDrawCount(), 0u) << "gone before any drift";
        EXPECT_TRUE(Redrawn(30, 30));
    }
}

TEST_F(Clouds, WalledInCloudsStayAndLastingOnesNeverAge) {
    Terrain(19, 19, 21, 21, STONE_WALL);
    // The block of walls covers the centre too, so the centre has to be opened after it, leaving a
    // ring of eight walls.
    Terrain(20, 20, 20, 20, PAVEMENT);
    GearPtr c = Cloud(20, 20, -1);
    for (int pass = 0; pass < 30; ++pass) BrownianMotion(gb);
    EXPECT_EQ(X(c), 20);
    EXPECT_EQ(Y(c), 20);
    EXPECT_EQ(c->Stat[STAT_CLOUDDURATION], -1);
    // In the open the same cloud wanders off.
    Terrain(19, 19, 21, 21, PAVEMENT);
    // The fixed seed makes these thirty passes the same on each run, so the cloud cannot end up
    // back at its start by chance.
    for (int pass = 0; pass < 30; ++pass) BrownianMotion(gb);
    EXPECT_TRUE(X(c) != 20 || Y(c) != 20);
}

TEST_F(Clouds, CloudsDriftingSouthAgeTwiceInAPass) {
    GearPtr c = Cloud(10, 10, 5);
    // Drift (0, +1): X draws 0 and 0, Y draws 1 and 0; met again at (10,
    // 11): drift (0, 0).
    QueueRandomDraws({0, 0, 1, 0, 0, 0, 0, 0});
    BrownianMotion(gb);
    EXPECT_EQ(c->Stat[STAT_CLOUDDURATION], 3);
    EXPECT_EQ(Y(c), 11);
    EXPECT_TRUE(Redrawn(10, 10));
    EXPECT_TRUE(Redrawn(10, 11));
}

TEST_F(Clouds, AFireOnPavementSmokesThenGoesOut) {
    InitHvParserModule();
    GearPtr pc = Walker(3, 3, 1);
    // 4 is the highest id on the board, so the next gear placed gets 5.
    SetNAtt(pc->NA, NAG_EPISODEDATA, NAS_UID, 4);
    Terrain(19, 19, 21, 21, PAVEMENT);
    Meta(GS_METAFIRE, 20, 20, "Fire");
    // Smoke (not 1 of 3) of duration 1d6 = 2; no neighbour burns; out.
    QueueRandomDraws({0, 1, 5});
    BrownianMotion(gb);
    EXPECT_TRUE(Of(GS_METAFIRE).empty());
    const auto smoke = Of(GS_METACLOUD);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(X(smoke[0]), 20);
    // The new smoke keeps its full 2: it does not age in the pass that made it.
    EXPECT_EQ(smoke[0]->Stat[STAT_CLOUDDURATION], 2);
    EXPECT_EQ(UID(smoke[0]), 5) << "a gear placed on the board gets an id";
    EXPECT_TRUE(Redrawn(20, 20));
    FinishHvParserModule();
}

TEST_F(Clouds, FiresSpreadToFlammableNeighbours) {
    InitHvParserModule();
    GearPtr pc = Walker(3, 3, 1);
    SetNAtt(pc->NA, NAG_EPISODEDATA, NAS_UID, 4);
    GearPtr fire = Meta(GS_METAFIRE, 20, 20, "Fire");
    // No smoke; the eastern neighbour catches; the fire neither dies nor
    // destroys the open ground.
    QueueRandomDraws({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    BrownianMotion(gb);
    const auto fires = Of(GS_METAFIRE);
    // Exactly two: the new fire lights no third one in the same pass.
    ASSERT_EQ(fires.size(), 2u);
    // The old fire stays first, as new gears join the list behind it.
    EXPECT_EQ(fires[0], fire);
    EXPECT_EQ(X(fires[1]), 21);
    EXPECT_EQ(Y(fires[1]), 20);
    EXPECT_EQ(UID(fires[1]), 5);
    EXPECT_TRUE(Redrawn(21, 20));
    EXPECT_TRUE(Of(GS_METACLOUD).empty());
    FinishHvParserModule();
}

TEST_F(Clouds, EffectsReachOnlyOccupiedTiles) {
    scripted::UseAttackHistory(&Attack_History);
    struct Case {
        bool occupied;
        const char* effect;
        bool ran;
    };
    // The first two rows differ only in whether somebody stands on the tile. The last two have a
    // bearer, but an effect string that means none.
    const Case cases[] = {{true, "0 2 0 10 CanDodge", true}, {false, "0 2 0 10 CanDodge", false},
                          {true, "-", false}, {true, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.occupied << " " << c.effect);
        DisposeGear(gb->Meks);
        GearPtr gas = Cloud(25, 25, -1, "Gas");
        SetSAtt(gas->SA, std::string("EFFECT <") + c.effect + ">");
        if (c.occupied) Walker(25, 25, 2);
        // The history is emptied before the sentinel goes in, so that line is the only one unless
        // the pass runs an effect.
        ClearAttackHistory();
        RecordAnnouncement("sentinel");
        BrownianMotion(gb);
        // Both the count and the text are checked, so a history that was cleared and refilled with
        // one other line still counts as a run.
        const bool stillSentinel = Lines(Attack_History).size() == 1 &&
                                   Lines(Attack_History)[0].find("sentinel") != std::string::npos;
        EXPECT_EQ(!stillSentinel, c.ran);
    }
}

}  // namespace
