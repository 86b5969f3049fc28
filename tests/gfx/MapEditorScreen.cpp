// The map editor of the real graphical program, pictured under the dummy
// driver: a hill painted under the cursor carries one cursor mark, on the
// hill, as flat ground does (the pointer's mark of the same tile is drawn
// at the same height, not a second mark under the hill), and the painted
// tile shows the hill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

// The cursor's marks are drawn in yellow; nothing else near the first
// tile is.
long MarkPixels(const hvshot::Picture& p, Rect r) {
    long n = 0;
    r = hvshot::Clip(p, r);
    for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x) {
            const uint32_t c = p.At(x, y);
            n += hvshot::Red(c) > 180 && hvshot::Green(c) > 150 && hvshot::Blue(c) < 80;
        }
    return n;
}

TEST(MapEditorScreen, AHillUnderTheCursorCarriesOneCursorMark) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // "Edit Map" is the sixth line of the title menu; seven "]" make the pen
    // terrain 8, a hill, and the blank paints the cursor's tile (1, 1); "Q"
    // leaves and up six times from "Edit Map" is "Quit Game".
    std::vector<std::string> steps = {"Down", "Down", "Down", "Down", "Down", "Return", "Wait:300", "Shot:flat"};
    for (int i = 0; i < 7; ++i) steps.push_back("]");
    steps.insert(steps.end(), {"Space", "Wait:300", "Shot:hill", "Q", "Wait:200"});
    for (int i = 0; i < 6; ++i) steps.push_back("Up");
    steps.push_back("Return");
    const hvshot::ProgramShots run = hvshot::RunForShots(HV_HVARENA_PROGRAM, steps);
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture &flat = run["flat"], &hill = run["hill"];
    ASSERT_FALSE(flat.Empty() || hill.Empty());
    // Around the first tile, which the view shows above the window's middle.
    const Rect around{300, 150, 200, 200};
    const long onFlat = MarkPixels(flat, around), onHill = MarkPixels(hill, around);
    EXPECT_GT(onFlat, 0) << "the cursor is marked";
    EXPECT_LE(onHill, onFlat + onFlat / 4) << "one mark on the hill, not two";
    EXPECT_TRUE(hvshot::Compare(flat, hill, around)) << "the painted hill shows";
#endif
}

}  // namespace
