// The map editor of the real graphical program, pictured under the dummy
// driver: a hill painted under the cursor carries one cursor mark, on the
// hill, as flat ground does (the pointer's mark of the same tile is drawn
// at the same height, not a second mark under the hill), and the painted
// tile shows the hill; the save prompt, which has no redraw of the editor
// behind it, stands whole on the editor's last frame and leaves it whole.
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

// The picture with the box blacked out.
hvshot::Picture WithoutBox(hvshot::Picture p, Rect box) {
    for (int y = box.Y; y < box.Y + box.H; ++y)
        for (int x = box.X; x < box.X + box.W; ++x) p.Set(x, y, 0);
    return p;
}

TEST(MapEditorScreen, TheSavePromptStandsWholeOnTheEditorAndLeavesItWhole) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // "S" asks for the file name; a typed letter, then Escape cancels.
    std::vector<std::string> steps = {"Down", "Down", "Down", "Down", "Down", "Return", "Wait:300", "Shot:editor",
                                      "S", "Wait:300", "Shot:prompt", "x", "Wait:200", "Shot:typed", "Escape",
                                      "Wait:300", "Shot:after", "Q", "Wait:200"};
    for (int i = 0; i < 6; ++i) steps.push_back("Up");
    steps.push_back("Return");
    const hvshot::ProgramShots run = hvshot::RunForShots(HV_HVARENA_PROGRAM, steps);
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture &editor = run["editor"], &after = run["after"];
    ASSERT_FALSE(editor.Empty() || after.Empty()) << "a picture of the editor is missing";
    // The prompt's box at 800 x 600, filled in its blue.
    const Rect box{180, 227, 440, 80};
    const uint32_t fill = hvshot::Rgb(0, 101, 151);
    for (const char* name : {"prompt", "typed"}) {
        const hvshot::Picture& p = run[name];
        ASSERT_FALSE(p.Empty()) << name;
        long edge = 0;
        for (int x = box.X; x < box.X + box.W; ++x) edge += (p.At(x, box.Y) != fill) + (p.At(x, box.Y + box.H - 1) != fill);
        for (int y = box.Y; y < box.Y + box.H; ++y) edge += (p.At(box.X, y) != fill) + (p.At(box.X + box.W - 1, y) != fill);
        EXPECT_EQ(edge, 0) << name << ": the box's edge is not whole";
        // Around the box the editor's frame stands as it was.
        const hvshot::Difference d = hvshot::Compare(WithoutBox(p, box), WithoutBox(editor, box));
        EXPECT_FALSE(d) << name << ": " << d.Describe();
    }
    const hvshot::Difference d = hvshot::Compare(editor, after);
    EXPECT_FALSE(d) << "after the prompt: " << d.Describe();
#endif
}

}  // namespace
