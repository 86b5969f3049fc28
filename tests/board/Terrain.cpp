// The terrain table against its golden copy, the terrain search, which
// movement modes enter which rows, and the translated names shipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/i18nmsg.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

// Checks the terrain table, whose rows are numbered from 1, and the code that reads it. Each row
// is flattened into one line of text split by bars and compared with a stored line, so a change to
// any printed field shows up. The other tests stand apart, each with its own map or data copy
// where it needs one.
std::string YesNo(bool b) { return b ? "yes" : "no"; }

std::string RowText(int t) {
    const TerrDesc& r = TERRMAN[t];
    std::ostringstream s;
    s << t << '|' << r.Name << '|' << r.Pass;
    for (int m = 1; m <= NUMMOVEMODE; ++m) s << '|' << YesNo(r.MMPass[m]);
    // The int casts make sure that a byte-sized field prints as a number, not as a character. The
    // field order has to match the stored file.
    s << '|' << int(r.Obscurement) << '|' << r.Altitude << '|' << int(r.Dmg) << '|' << r.Destroyed << '|'
      << YesNo(r.Flammable);
    return s.str();
}

TEST(Terrain, RowsMatchTheGoldenTable) {
    std::vector<std::string> golden;
    for (const std::string& line : hvtest::SplitLines(hvtest::ReadFile(hvtest::TestDataDir() + "/board/terrain.txt"))) {
        if (!line.empty() && line[0] != '#') golden.push_back(line);
    }
    // A wrong count stops the test here, before the loop could index past the end. Row 1 is
    // compared with element 0.
    ASSERT_EQ(golden.size(), static_cast<size_t>(NUMTERR));
    for (int t = 1; t <= NUMTERR; ++t) EXPECT_EQ(RowText(t), golden[static_cast<size_t>(t - 1)]);
    EXPECT_STREQ(TERRMAN[TERRAIN_THRESHOLD].Name, "Threshold");
}

TEST(Terrain, FindThisTerrainKeepsHighestXThenHighestY) {
    GameBoard* gb = NewMap();
    gb->Map(3, 40).Terr = TERRAIN_THRESHOLD;
    gb->Map(20, 5).Terr = TERRAIN_THRESHOLD;
    // 20, 5 wins over 3, 40 because X is compared first, despite the smaller Y.
    Point p = FindThisTerrain(gb, TERRAIN_THRESHOLD);
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Y, 5);
    EXPECT_EQ(p.Z, 0);
    gb->Map(20, 49).Terr = TERRAIN_THRESHOLD;
    p = FindThisTerrain(gb, TERRAIN_THRESHOLD);
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Y, 49);
    // No tile of the new map holds this terrain, and the 0, 0 returned lies off the map.
    p = FindThisTerrain(gb, 23);
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
    DisposeMap(gb);
}

TEST(Terrain, RollingGearsStayOutOfForestWaterAndWreckage) {
    const std::vector<int> noRoll = {2, 3, 4, 21, 22, 40};
    for (int t = 1; t <= NUMTERR; ++t) {
        const bool barred = std::find(noRoll.begin(), noRoll.end(), t) != noRoll.end();
        // Checked both ways: a listed row must bar rolling and an unlisted one must allow it.
        EXPECT_EQ(TERRMAN[t].MMPass[MM_ROLL], !barred) << "row " << t;
        EXPECT_TRUE(TERRMAN[t].MMPass[MM_WALK]) << "row " << t;
        EXPECT_TRUE(TERRMAN[t].MMPass[MM_SKIM]) << "row " << t;
        EXPECT_TRUE(TERRMAN[t].MMPass[MM_FLY]) << "row " << t;
    }
}

TEST(Terrain, EveryNameIsShipped) {
    hvtest::ResetDataCopy();
    InitI18nMsgModule();
    {
        hvtest::LogCapture log;
        for (int t = 1; t <= NUMTERR; ++t) EXPECT_EQ(I18N_Name("TerrMan", TERRMAN[t].Name), TERRMAN[t].Name);
        // A lookup that falls back to the key would pass the comparison above, so the log is
        // searched as well.
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        }
    }
    FinishI18nMsgModule();
}

}  // namespace
