// The colour chooser of the real graphical program, reached from the title
// menu's "View Color Selector" over the first portrait, pictured under the
// dummy driver: the arrow keys move the choice from box to box and the
// picture follows, the names over the boxes are the colours' names and
// stand out from what is behind them, at a larger window the panel's
// picture covers the whole panel, and the chooser looks the same over the
// title, the headquarters and the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/colormenu.h"
#include "gfx/sdlzones.h"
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
        RunInChooser({"Shot:start", "Right", "Wait:600", "Shot:right", "Down", "Wait:600", "Shot:down"});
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

// The colours' names are drawn bright over the panel picture's pale title
// bars: around the name's letters (two and three pixels out from them,
// above the swatches) every pixel must stand against the name's colour
// with a contrast ratio of at least 4.5, at 800 x 600 and at 1280 x 800.
TEST(ColourChooserScreen, TheColourNamesStandOutFromWhatIsBehindThem) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    const uint32_t text = hvshot::Rgb(INFOHILIGHT.r, INFOHILIGHT.g, INFOHILIGHT.b);
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 800}}) {
        const hvshot::ProgramShots run = RunInChooser({"Shot:chooser"}, w, h);
        EXPECT_EQ(run.Code, 0);
        const hvshot::Picture& shot = run["chooser"];
        ASSERT_EQ(shot.W, w);
        SCREENSIZE_WIDTH = (int16_t)w;
        SCREENSIZE_HEIGHT = (int16_t)h;
        for (size_t n = 0; n < ZONE_COLORSELECTIONBOXES.size(); ++n) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << ", box " << n + 1);
            DynamicRect zone = ZONE_COLORSELECTIONBOXES[n];
            Recalc_DynamicRect(zone);
            const SDL_Rect box = zone.GetRect();
            // The name's letters: the pixels of its colour on its line.
            const Rect line{box.x + OFF_COLORNAME_X, box.y + OFF_PALETTENAME_Y, 200, 20};
            int left = w, top = h, right = -1, bottom = -1;
            for (int y = line.Y; y < line.Y + line.H; ++y) {
                for (int x = line.X; x < line.X + line.W; ++x) {
                    if (shot.At(x, y) != text) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            ASSERT_GE(right, 0) << "no name is shown";
            const Rect letters{left, top, right - left + 1, bottom - top + 1};
            const Rect near = hvshot::Grow(letters, 1), around = hvshot::Grow(letters, 3);
            // A letter reaching down to the swatches meets them below the line.
            const int lineEnd = std::min(around.Y + around.H, box.y + OFF_SWATCHES_Y);
            double least = 21;
            for (int y = around.Y; y < lineEnd; ++y) {
                for (int x = around.X; x < around.X + around.W; ++x) {
                    if (hvshot::Inside(near, x, y)) continue;
                    least = std::min(least, hvshot::ContrastRatio(text, shot.At(x, y)));
                }
            }
            EXPECT_GE(least, 4.5);
        }
    }
    SCREENSIZE_WIDTH = 800;
    SCREENSIZE_HEIGHT = 600;
#endif
}

// The chooser's panel at 800 x 600 without what belongs to the gear shown:
// its picture, the colour names over the boxes (on their dark bands) and
// the row of swatches that marks its colours.  Section titles differ between the person's and
// the mecha's sets, so like is compared with like.
hvshot::Difference PanelDifference(const hvshot::Picture& a, const hvshot::Picture& b) {
    std::vector<Rect> gears = {Rect{120, 90, 211, 308}};
    for (int box = 0; box < 3; ++box) {
        gears.push_back(Rect{466, 82 + 145 * box, 220, 20});
        gears.push_back(Rect{353, 100 + 145 * box, 320, 26});
    }
    return hvshot::CompareOutside(a, b, gears, Rect{100, 70, 600, 456});
}

TEST(ColourChooserScreen, LooksTheSameOverTheTitleTheHeadquartersAndTheMap) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    hvshot::ProgramSetup setup;
    // The headquarters offers the colours of a mecha with its field actions.
    setup.Config = {"CHEAT_ARENAMODE_FIELDHQINHQ"};
    // Over the title: the first portrait, then (Escape to the kind menu,
    // "Browse Mecha") the first mecha.
    const hvshot::ProgramShots title = hvshot::RunForShots(
        HV_HVARENA_PROGRAM,
        {"Up", "Up", "Up", "Up", "Up", "Return", "Return", "Return", "Wait:300", "Shot:person", "Escape", "Escape",
         "Down", "Return", "Return", "Wait:300", "Shot:mecha", "Escape", "Escape", "Escape", "Down", "Down", "Down",
         "Down", "Return"},
        setup);
    EXPECT_EQ(title.Code, 0);
    // Over the headquarters: the mecha list, the Kestrel, its fourth action
    // (the colours).
    setup.Saves = {hvtest::TestDataDir() + "/modes/HVUSmoke.txt"};
    const hvshot::ProgramShots hq = hvshot::RunForShots(
        HV_HVARENA_PROGRAM,
        {"Down", "Down", "Down", "Return", "Return", "Wait:200", "Down", "Return", "Return", "Down", "Down", "Down",
         "Return", "Wait:300", "Shot:mecha", "Escape", "Escape", "Escape", "Escape", "Q", "Up", "Up", "Up", "Up",
         "Return"},
        setup);
    EXPECT_EQ(hq.Code, 0);
    // Over the map: the road save, the character's own view ("C"), its
    // eighth line (the colours).
    setup.Saves = {hvtest::TestDataDir() + "/smoke/road/RPGAda.txt"};
    std::vector<std::string> road = {"Down", "Return", "Return", "Wait:800", "C", "Wait:200"};
    for (int i = 0; i < 7; ++i) road.push_back("Down");
    road.insert(road.end(), {"Return", "Wait:300", "Shot:person", "Escape", "Escape", "Q", "Wait:300", "Up", "Up",
                             "Return"});
    const hvshot::ProgramShots map = hvshot::RunForShots(HV_HVARENA_PROGRAM, road, setup);
    EXPECT_EQ(map.Code, 0);
    struct Pair {
        const char* Name;
        const hvshot::Picture &A, &B;
    };
    for (const Pair& p : {Pair{"person over the title and the map", title["person"], map["person"]},
                          Pair{"mecha over the title and the headquarters", title["mecha"], hq["mecha"]}}) {
        ASSERT_FALSE(p.A.Empty() || p.B.Empty()) << p.Name << ": a picture is missing";
        const hvshot::Difference d = PanelDifference(p.A, p.B);
        EXPECT_FALSE(d) << p.Name << ": " << d.Describe();
        // The grounds differ, so the equality is the panel's own.
        EXPECT_TRUE(hvshot::Compare(p.A, p.B, Rect{0, 0, 800, 60})) << p.Name;
    }
#endif
}

}  // namespace
