// The arena headquarters of the real graphical program, pictured under the
// dummy driver with the smoke unit (pilots Ann and Bo in the Kestrel and
// the Wisp): it stands on a clean ground over the title screen at every
// window size and after a battle, each screen opened from it leaves it
// whole when it closes, its examine screens show the sheet of the
// highlighted gear, and its shop stands on a clean ground with one purse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

// The title's "Load Arena Unit" and the one unit file; the way out: "Q"
// leaves the headquarters, and up from "Load Arena Unit" wraps to "Quit
// Game".
const std::vector<std::string> TO_HQ = {"Down", "Down", "Down", "Return", "Return", "Wait:200"};
const std::vector<std::string> OUT = {"Q", "Up", "Up", "Up", "Up", "Return"};

std::string UnitFile() { return hvtest::TestDataDir() + "/modes/HVUSmoke.txt"; }

// A zone anchored at the top left, given in the units of an 800 x 600
// window, at the window size.
Rect Scaled(Rect design, int w, int h) {
    return Rect{design.X * w / 800, design.Y * h / 600, design.W * w / 800, design.H * h / 600};
}

// The headquarters' five boxes, with their borders.
std::vector<Rect> HQBoxes(int w, int h) {
    std::vector<Rect> boxes;
    for (Rect z : {Rect{20, 10, 200, 400}, Rect{240, 10, 200, 400}, Rect{500, 10, 200, 400}, Rect{20, 430, 420, 80},
                   Rect{500, 430, 200, 80}}) {
        boxes.push_back(hvshot::Grow(Scaled(z, w, h), 8));
    }
    return boxes;
}

// The boxes and, below them, the message-log box down to the bottom edge.
std::vector<Rect> HQScreen(int w, int h) {
    std::vector<Rect> boxes = HQBoxes(w, h);
    const Rect left = Scaled(Rect{20, 430, 420, 80}, w, h), right = Scaled(Rect{500, 430, 200, 80}, w, h);
    boxes.push_back(Rect{left.X - 8, left.Y + left.H + 8, right.X + right.W + 8 - (left.X - 8), h});
    return boxes;
}

hvshot::ProgramShots RunInHQ(std::vector<std::string> steps, int w = 800, int h = 600) {
    std::vector<std::string> all = TO_HQ;
    all.insert(all.end(), steps.begin(), steps.end());
    all.insert(all.end(), OUT.begin(), OUT.end());
    hvshot::ProgramSetup setup;
    setup.Saves = {UnitFile()};
    setup.Width = w;
    setup.Height = h;
    return hvshot::RunForShots(HV_HVARENA_PROGRAM, all, setup);
}

TEST(Headquarters, StandsOnAClearedWindowOverTheTitleAtEverySize) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 800}}) {
        const hvshot::ProgramShots run = RunInHQ({"Shot:hq"}, w, h);
        EXPECT_EQ(run.Code, 0);
        const hvshot::Picture& hq = run["hq"];
        ASSERT_EQ(hq.W, w) << "no picture of the headquarters";
        // Nothing of the title's map, logo or menu shows between the boxes.
        const hvshot::Difference stray = hvshot::StrayPixels(hq, HQScreen(w, h));
        EXPECT_FALSE(stray) << w << "x" << h << ": " << stray.Describe();
    }
#endif
}

// "Start Exercise" at Easy with the first mecha and no more; three steps
// of the chip pause, then QuitGame ends the battle and the headquarters
// shows again where the battle map stood.
TEST(Headquarters, StandsOnAClearedWindowAfterABattle) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    std::vector<std::string> steps(7, "Down");
    steps.insert(steps.end(), {"Return", "Return", "Return", "Escape", "Wait:1000", "Space", "Space", "Space",
                               "Wait:300", "Shot:battle", "Q", "Wait:300", "Shot:hq"});
    const hvshot::ProgramShots run = RunInHQ(steps);
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture &battle = run["battle"], &hq = run["hq"];
    ASSERT_FALSE(battle.Empty() || hq.Empty()) << "a picture is missing";
    // The map filled the window, so its pixels would show between the boxes.
    EXPECT_TRUE(hvshot::StrayPixels(battle, HQScreen(800, 600))) << "the battle map was not shown";
    const hvshot::Difference stray = hvshot::StrayPixels(hq, HQScreen(800, 600));
    EXPECT_FALSE(stray) << stray.Describe();
#endif
}

TEST(Headquarters, EachScreenItOpensLeavesItWholeWhenItCloses) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // Row of the headquarters menu, and the keys that open the screen and
    // close it again.
    struct Screen {
        const char* Name;
        int Row;
        std::vector<std::string> Keys;
    };
    const std::vector<Screen> screens = {
        {"pilots", 0, {"Return", "Return", "Wait:100", "Escape", "Escape"}},
        {"mecha", 1, {"Return", "Down", "Return", "Wait:100", "Escape", "Escape"}},
        {"shop", 2, {"Return", "Return", "Wait:100", "Escape", "Escape"}},
        {"hire", 5, {"Return", "Wait:100"}},
        {"log", 9, {"Return", "Wait:100", "Escape"}},
    };
    std::vector<std::string> steps;
    int row = 0;
    for (const Screen& s : screens) {
        for (; row < s.Row; ++row) steps.push_back("Down");
        steps.insert(steps.end(), {"Wait:200", std::string("Shot:before-") + s.Name});
        steps.insert(steps.end(), s.Keys.begin(), s.Keys.end());
        steps.insert(steps.end(), {"Wait:200", std::string("Shot:after-") + s.Name});
    }
    const hvshot::ProgramShots run = RunInHQ(steps);
    EXPECT_EQ(run.Code, 0);
    for (const Screen& s : screens) {
        const hvshot::Picture& before = run[std::string("before-") + s.Name];
        const hvshot::Picture& after = run[std::string("after-") + s.Name];
        ASSERT_FALSE(before.Empty() || after.Empty()) << s.Name << ": a picture is missing";
        // The boxes, not the log below them: hiring with no character
        // file says so there.
        for (Rect box : HQBoxes(800, 600)) {
            const hvshot::Difference d = hvshot::Compare(before, after, box);
            EXPECT_FALSE(d) << s.Name << ": " << d.Describe();
        }
    }
#endif
}

TEST(Headquarters, ExamineScreensShowTheSheetOfTheHighlightedGear) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    const hvshot::ProgramShots run =
        RunInHQ({"Wait:100", "Shot:menu", "Return", "Wait:200", "Shot:ann", "Down", "Wait:200", "Shot:bo", "Return",
             "Wait:200", "Shot:bo-actions", "Escape", "Escape", "Down", "Return", "Wait:200", "Shot:kestrel", "Escape"});
    EXPECT_EQ(run.Code, 0);
    const Rect sheet = Rect{487, 59, 250, 335};  // the sheet, in the service screens' information zone
    const char* names[] = {"menu", "ann", "bo", "kestrel"};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            EXPECT_TRUE(hvshot::Compare(run[names[i]], run[names[j]], sheet))
                << names[i] << " and " << names[j] << " show the same box";
        }
    // While the pilot's actions run, the sheet stays on that pilot.
    EXPECT_FALSE(hvshot::Compare(run["bo"], run["bo-actions"], sheet));
    // Every sheet stays inside its box, on the cleared window.
    std::vector<Rect> keep = HQScreen(800, 600);
    keep.push_back(hvshot::Grow(sheet, 8));
    for (const char* name : {"ann", "bo", "kestrel"}) {
        const hvshot::Difference stray = hvshot::StrayPixels(run[name], keep);
        EXPECT_FALSE(stray) << name << ": " << stray.Describe();
    }
#endif
}

TEST(Headquarters, ItsShopStandsOnAClearedWindowWithOnePurse) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    const hvshot::ProgramShots run = RunInHQ({"Down", "Down", "Return", "Wait:200", "Shot:shop", "Escape"});
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture& shop = run["shop"];
    ASSERT_FALSE(shop.Empty());
    // The shop's frames (upper, lower, information, purse), centred at
    // 800 x 600, and the message-log box along the bottom: the
    // headquarters' purse and lists do not show around them.
    std::vector<Rect> keep;
    for (Rect z : {Rect{-335, -251, 402, 180}, Rect{-335, -51, 402, 180}, Rect{87, -241, 250, 335},
                   Rect{137, 114, 150, 16}}) {
        keep.push_back(hvshot::Grow(Rect{400 + z.X, 300 + z.Y, z.W, z.H}, 8));
    }
    keep.push_back(Rect{0, 440, 800, 160});
    const hvshot::Difference stray = hvshot::StrayPixels(shop, keep);
    EXPECT_FALSE(stray) << stray.Describe();
#endif
}

}  // namespace
