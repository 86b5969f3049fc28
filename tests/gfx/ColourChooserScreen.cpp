// The colour chooser of the real graphical program, reached from the title
// menu's "View Color Selector" over the first portrait, pictured under the
// dummy driver: the arrow keys move the choice from box to box and the
// picture follows, the names over the boxes are the colours' names, and at
// a larger window the panel's picture covers the whole panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

// Up from the first line of the title menu five times is "View Color
// Selector"; then "Browse Portraits" and the first file.  The way out:
// Escape leaves the chooser, the file menu and the kind menu; four lines
// down from "View Color Selector" is "Quit Game".
const std::vector<std::string> TO_CHOOSER = {"Up", "Up", "Up", "Up", "Up", "Return", "Return", "Return", "Wait:200"};
const std::vector<std::string> OUT = {"Escape", "Escape", "Escape", "Down", "Down", "Down", "Down", "Return"};

hvshot::ProgramShots RunInChooser(const std::vector<std::string>& steps, int w = 800, int h = 600) {
    std::vector<std::string> all = TO_CHOOSER;
    all.insert(all.end(), steps.begin(), steps.end());
    all.insert(all.end(), OUT.begin(), OUT.end());
    hvshot::ProgramSetup setup;
    setup.Width = w;
    setup.Height = h;
    return hvshot::RunForShots(HV_HVARENA_PROGRAM, all, setup);
}

TEST(ColourChooserScreen, ArrowKeysMoveTheChoiceAndTheNamesFollow) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    const hvshot::ProgramShots run =
        RunInChooser({"Shot:start", "Right", "Wait:200", "Shot:right", "Down", "Wait:200", "Shot:down"});
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture &start = run["start"], &right = run["right"], &down = run["down"];
    ASSERT_FALSE(start.Empty() || right.Empty() || down.Empty()) << "a picture of the chooser is missing";
    // At 800 x 600: the image, and the name lines of the first two boxes.
    const Rect image{120, 90, 211, 308}, name1{472, 84, 200, 16}, name2{472, 229, 200, 16};
    EXPECT_TRUE(hvshot::Compare(start, right, image)) << "the clothing colour changed on the picture";
    EXPECT_TRUE(hvshot::Compare(start, right, name1)) << "the first box names its new colour";
    EXPECT_FALSE(hvshot::Compare(start, right, name2)) << "the second box keeps its colour";
    EXPECT_TRUE(hvshot::Compare(right, down, name2)) << "down moves the choice to the second box";
    EXPECT_TRUE(hvshot::Compare(right, down, image));
#endif
}

TEST(ColourChooserScreen, ThePanelPictureCoversThePanelAtEverySize) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 800}}) {
        const hvshot::ProgramShots run = RunInChooser({"Shot:chooser"}, w, h);
        EXPECT_EQ(run.Code, 0);
        const hvshot::Picture& shot = run["chooser"];
        ASSERT_EQ(shot.W, w);
        // The panel's zone, centred; the fill under the picture is the
        // player's blue (0, 141, 211), which must not show.
        const Rect panel{w / 2 - 300 * w / 800, h / 2 - 230 * h / 600, 600 * w / 800, 456 * h / 600};
        long shown = 0;
        for (int y = panel.Y; y < panel.Y + panel.H; ++y)
            for (int x = panel.X; x < panel.X + panel.W; ++x) shown += shot.At(x, y) == hvshot::Rgb(0, 141, 211);
        EXPECT_EQ(shown, 0) << w << "x" << h << ": the fill shows beside the panel's picture";
        // Around the panel the image browser's cleared window.
        const hvshot::Difference stray = hvshot::StrayPixels(shot, {hvshot::Grow(panel, 1)});
        EXPECT_FALSE(stray) << w << "x" << h << ": " << stray.Describe();
    }
#endif
}

}  // namespace
