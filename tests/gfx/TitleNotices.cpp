// A notice over the title screen of the real graphical program: a damaged
// save chosen in "Load RPG Campaign" is refused, and the next title screen
// shows the refusal in a framed box until Return confirms it.  Pictured
// under the dummy driver with one frame tick at the start (a frame interval
// of 30 s), so the backdrop stands still and two runs draw the same title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

TEST(TitleNotices, TheNoticeIsDrawnWholeOverTheTitleAndLeavesTheTitleAsDrawnAlone) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    const std::string damaged = hvtest::Root() + "/RPGBad.txt";
    hvtest::WriteFile(damaged, "damaged\n");
    hvshot::ProgramSetup setup;
    setup.Saves = {damaged};
    setup.Config = {"FRAMEINTERVAL 30000", "NO_TRANSPARENT_INTERFACE"};
    // "Load RPG Campaign", the damaged save; Return confirms the notice; up
    // twice is "Quit Game".
    const std::vector<std::string> refused = {"Down",  "Return",    "Return", "Wait:200", "Shot:notice",
                                              "Return", "Wait:200", "Shot:after", "Up", "Up", "Return"};
    const hvshot::ProgramShots shown = hvshot::RunForShots(HV_HVARENA_PROGRAM, refused, setup);
    EXPECT_EQ(shown.Code, 0);
    // The file menu left with Escape: the same title, drawn alone.
    const hvshot::ProgramShots alone = hvshot::RunForShots(
        HV_HVARENA_PROGRAM, {"Down", "Return", "Escape", "Wait:200", "Shot:alone", "Up", "Up", "Return"}, setup);
    EXPECT_EQ(alone.Code, 0);
    // The same notice over another backdrop.
    setup.Seed = 2;
    const hvshot::ProgramShots elsewhere = hvshot::RunForShots(HV_HVARENA_PROGRAM, refused, setup);
    EXPECT_EQ(elsewhere.Code, 0);
    const hvshot::Picture &notice = shown["notice"], &after = shown["after"], &title = alone["alone"];
    ASSERT_FALSE(notice.Empty() || after.Empty() || title.Empty() || elsewhere["notice"].Empty())
        << "a picture is missing";

    // The notice's box at 800 x 600 is (220, 145, 360, 265); its backdrop
    // reaches 4 pixels under the 8-pixel border, whose rounded corners let
    // the screen below show.  The title menu's box (300, 350, 200, 100) is
    // drawn only once the notice is gone.
    const Rect box{220, 145, 360, 265};
    const Rect menu{300, 350, 200, 100};
    const hvshot::Difference beyond =
        hvshot::CompareOutside(notice, title, {hvshot::Grow(box, 8), hvshot::Grow(menu, 8)});
    EXPECT_FALSE(beyond) << "the notice changes nothing outside its box: " << beyond.Describe();
    EXPECT_TRUE(hvshot::Compare(notice, title, box)) << "the box and its text are drawn";
    const hvshot::Difference whole = hvshot::Compare(notice, elsewhere["notice"], hvshot::Grow(box, 4));
    EXPECT_FALSE(whole) << "the box, its text and its item look the same over any title: " << whole.Describe();
    EXPECT_TRUE(hvshot::Compare(title, elsewhere["after"], hvshot::Grow(box, 8))) << "the titles below differ";

    const hvshot::Difference left = hvshot::Compare(after, title, hvshot::Grow(box, 8));
    EXPECT_FALSE(left) << "after the key the title is as drawn alone: " << left.Describe();
    EXPECT_FALSE(hvshot::Compare(after, title)) << hvshot::Compare(after, title).Describe();
#endif
}

}  // namespace
