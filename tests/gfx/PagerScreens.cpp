// The text pager of the real graphical program opened over two different
// screens, pictured under the dummy driver with an opaque interface: the
// message log shown from the arena headquarters ("Display Log") and from
// the Greyhaven road (the History key) has the same prompt box, drawn
// whole over each screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

TEST(PagerScreens, ThePromptBoxLooksTheSameOverTheHeadquartersAndTheMap) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    hvshot::ProgramSetup setup;
    setup.Config = {"NO_TRANSPARENT_INTERFACE"};
    // "Load Arena Unit", the unit, down to "Display Log"; Escape closes the
    // pager, "Q" leaves, up four times is "Quit Game".
    setup.Saves = {hvtest::TestDataDir() + "/modes/HVUSmoke.txt"};
    std::vector<std::string> hq = {"Down", "Down", "Down", "Return", "Return", "Wait:200"};
    for (int i = 0; i < 9; ++i) hq.push_back("Down");
    hq.insert(hq.end(), {"Return", "Wait:300", "Shot:pager", "Escape", "Q", "Up", "Up", "Up", "Up", "Return"});
    const hvshot::ProgramShots overHQ = hvshot::RunForShots(HV_HVARENA_PROGRAM, hq, setup);
    EXPECT_EQ(overHQ.Code, 0);
    // "Load RPG Campaign", the road save, "V" (History); Escape, "Q" out of
    // the scene, up twice is "Quit Game".
    setup.Saves = {hvtest::TestDataDir() + "/smoke/road/RPGAda.txt"};
    const hvshot::ProgramShots overMap = hvshot::RunForShots(
        HV_HVARENA_PROGRAM,
        {"Down", "Return", "Return", "Wait:800", "V", "Wait:300", "Shot:pager", "Escape", "Q", "Wait:300", "Up", "Up",
         "Return"},
        setup);
    EXPECT_EQ(overMap.Code, 0);
    const hvshot::Picture &a = overHQ["pager"], &b = overMap["pager"];
    ASSERT_FALSE(a.Empty() || b.Empty()) << "a picture of the pager is missing";
    // The prompt zone at 800 x 600 is (100, 405, 600, 30); its backdrop
    // reaches 4 pixels under the border, whose rounded corners let the
    // screen below show.
    const Rect box = hvshot::Grow(Rect{100, 405, 600, 30}, 4);
    const hvshot::Difference d = hvshot::Compare(a, b, box);
    EXPECT_FALSE(d) << d.Describe();
    // The screens below differ, so the equality is the box's own.
    EXPECT_TRUE(hvshot::Compare(a, b, Rect{0, 0, 800, 30}));
#endif
}

}  // namespace
