// The help of the real graphical program over the Greyhaven road, pictured
// under the dummy driver: the key listing is wide enough that every row
// reads whole at 800 x 600, and closing it leaves the help menu and the
// message log as they were; a manual page opened after the look panel was
// up shows nothing of it, and closing the page restores the help menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

// Text of the listing's rows is drawn in the menu colours (90 156 179 and
// 128 255 230); the boxes' backdrop and the map under it are far less blue.
long TextPixels(const hvshot::Picture& p, Rect r) {
    return hvshot::CountPixels(p, r, [](uint32_t rgb) { return hvshot::Blue(rgb) >= 140; });
}

TEST(HelpScreens, TheKeyListingShowsEveryRowWholeAndClosesCleanly) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // "Load RPG Campaign", the road save; "h" opens the help, its first
    // line the key listing; "3" pages down; Escape closes the listing and
    // the help; "Q" leaves the scene and up twice from "Load RPG Campaign"
    // is "Quit Game".
    hvshot::ProgramSetup setup;
    setup.Saves = {hvtest::TestDataDir() + "/smoke/road/RPGAda.txt"};
    const hvshot::ProgramShots run = hvshot::RunForShots(
        HV_HVARENA_PROGRAM,
        {"Down", "Return", "Return", "Wait:800", "h", "Wait:200", "Shot:menu", "Return", "Wait:200", "Shot:listing",
         "3", "Wait:200", "Shot:listing-2", "Escape", "Wait:200", "Shot:menu-after", "Escape", "Q", "Wait:300", "Up",
         "Up", "Return"},
        setup);
    EXPECT_EQ(run.Code, 0);
    // The listing's zone at 800 x 600 is the pager's, (50, 30, 700, 355).
    const Rect zone{50, 30, 700, 355};
    const Rect rightEdge{zone.X + zone.W - 24, zone.Y, 24, zone.H};
    for (const char* page : {"listing", "listing-2"}) {
        const hvshot::Picture& p = run[page];
        ASSERT_FALSE(p.Empty()) << page;
        EXPECT_GT(TextPixels(p, Rect{zone.X, zone.Y, 250, zone.H}), 1000) << page << ": the rows are drawn";
        EXPECT_EQ(TextPixels(p, rightEdge), 0) << page << ": a row reaches the box's right edge";
    }
    EXPECT_TRUE(hvshot::Compare(run["listing"], run["listing-2"], zone)) << "the listing pages on";
    // The help menu's box and the message log are as they were before the
    // listing opened: nothing of it stays, and no line was logged again.
    const hvshot::Picture &before = run["menu"], &after = run["menu-after"];
    ASSERT_FALSE(before.Empty() || after.Empty());
    for (Rect r : {Rect{2, 2, 236, 221}, Rect{238, 453, 552, 137}}) {
        const hvshot::Difference d = hvshot::Compare(before, after, r);
        EXPECT_FALSE(d) << d.Describe();
    }
#endif
}

// Everything but the message log, whose lines grow as the help is opened.
hvshot::Difference OutsideTheLog(const hvshot::Picture& a, const hvshot::Picture& b) {
    return hvshot::CompareOutside(a, b, {Rect{238, 453, 552, 137}});
}

TEST(HelpScreens, AManualPageShowsNoStaleLookPanelAndClosesCleanly) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // The road save; the help's second line is the manual page on foot,
    // opened once before and once after looking around ("l", Escape).
    hvshot::ProgramSetup setup;
    setup.Saves = {hvtest::TestDataDir() + "/smoke/road/RPGAda.txt"};
    const hvshot::ProgramShots run = hvshot::RunForShots(
        HV_HVARENA_PROGRAM,
        {"Down", "Return", "Return", "Wait:800", "h", "Down", "Wait:200", "Shot:menu", "Return", "Wait:300",
         "Shot:page-first", "Escape", "Escape", "Wait:200", "l", "Wait:300", "Shot:look", "Escape", "Wait:200", "h",
         "Down", "Return", "Wait:300", "Shot:page", "Escape", "Wait:200", "Shot:menu-after", "Escape", "Q", "Wait:300",
         "Up", "Up", "Return"},
        setup);
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture &menu = run["menu"], &first = run["page-first"], &look = run["look"], &page = run["page"],
                          &after = run["menu-after"];
    ASSERT_FALSE(menu.Empty() || first.Empty() || look.Empty() || page.Empty() || after.Empty())
        << "a picture is missing";
    // The look panels stand at the top right, where the help menu's screen
    // shows the map.
    EXPECT_TRUE(hvshot::Compare(menu, look, Rect{565, 5, 230, 195})) << "the look panel was not up";
    hvshot::Difference d = OutsideTheLog(first, page);
    EXPECT_FALSE(d) << "the page after looking: " << d.Describe();
    d = OutsideTheLog(menu, after);
    EXPECT_FALSE(d) << "the help menu after the page: " << d.Describe();
#endif
}

}  // namespace
