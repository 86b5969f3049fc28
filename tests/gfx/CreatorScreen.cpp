// The character creator of the real graphical program, pictured under the
// dummy driver: on the statistics step the sheet beside the menu follows
// the points as they are spent, not only once the step is done, and the
// numbers of the sheet and of the menu each stand in a column; its boxes
// stand apart inside the window at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlzones.h"
#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

TEST(CreatorScreen, TheSheetFollowsTheStatisticPoints) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // "Create Character", regular mode, the first gender and age, the
    // history accepted; on the statistics step Reflexes is raised three
    // times and lowered once.  Then every step is closed: up from the
    // first row wraps to "Done" on the statistics and skills, the first
    // job and romance, no traits, the portrait accepted, a name; "3" (page
    // down) and Enter choose "Quit Game".
    const std::vector<std::string> steps = {
        "Down", "Down", "Down", "Down", "Return", "Down", "Return", "Return", "Return", "Return", "Wait:200",
        "Shot:start", "+", "+", "+", "Wait:200", "Shot:raised", "-", "Wait:200", "Shot:lowered",
        "Up", "Return", "Return", "Up", "Return", "Return", "Escape", "Down", "Down", "Return", "A", "Return",
        "Wait:200", "3", "3", "Return"};
    const hvshot::ProgramShots run = hvshot::RunForShots(HV_HVARENA_PROGRAM, steps);
    EXPECT_EQ(run.Code, 0);
    // The sheet's statistics column at 800 x 600 (the sheet's zone is
    // (32, 90, 500, 420); its rows of statistics are in its upper left).
    const Rect statistics{32, 130, 160, 150};
    const hvshot::Picture& start = run["start"];
    const hvshot::Picture& raised = run["raised"];
    const hvshot::Picture& lowered = run["lowered"];
    ASSERT_FALSE(start.Empty() || raised.Empty() || lowered.Empty()) << "a picture of the step is missing";
    EXPECT_TRUE(hvshot::Compare(start, raised, statistics)) << "raising a statistic shows on the sheet";
    EXPECT_TRUE(hvshot::Compare(raised, lowered, statistics)) << "lowering it shows too";
    // Nothing else of the sheet changes: its right part (experience,
    // credits, portrait, history) stays as it was.
    const Rect rest{200, 90, 332, 420};
    EXPECT_FALSE(hvshot::Compare(start, raised, rest)) << hvshot::Compare(start, raised, rest).Describe();
#endif
}

// The creator's steps to the statistics step (as above), and from it to
// "Quit Game".
const std::vector<std::string> TO_STATISTICS = {
    "Down", "Down", "Down", "Down", "Return", "Down", "Return", "Return", "Return", "Return"};
const std::vector<std::string> FROM_STATISTICS = {
    "Up", "Return", "Return", "Up", "Return", "Return", "Escape", "Down", "Down", "Return", "A", "Return",
    "Wait:200", "3", "3", "Return"};

Rect Pixels(const SDL_Rect& r) { return Rect{r.x, r.y, r.w, r.h}; }

// The zones at the window size, from their design values.
void ScaleZones(int w, int h) {
    SCREENSIZE_WIDTH = (int16_t)w;
    SCREENSIZE_HEIGHT = (int16_t)h;
    Recalc_DynamicRect();
}

// The lines of text in a region: each run of pixel rows holding a bright
// pixel, with the rightmost bright pixel of the run.
std::vector<int> RightEdgesOfLines(const hvshot::Picture& p, Rect r) {
    const auto bright = [](uint32_t c) { return std::max({hvshot::Red(c), hvshot::Green(c), hvshot::Blue(c)}) >= 90; };
    std::vector<int> edges;
    bool inLine = false;
    for (int y = r.Y; y < r.Y + r.H; ++y) {
        int right = -1;
        for (int x = r.X; x < r.X + r.W; ++x) {
            if (bright(p.At(x, y))) right = x;
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) edges.push_back(right);
        edges.back() = std::max(edges.back(), right);
        inLine = true;
    }
    return edges;
}

TEST(CreatorScreen, ItsBoxesStandApartInsideTheWindowAtEverySize) {
    ResetZonesForTests();
    Reset_DynamicRect();
    for (int w = 800; w <= 1280; ++w) {
        for (int h = 600; h <= 800; ++h) {
            ScaleZones(w, h);
            std::vector<hvshot::NamedRect> boxes;
            for (auto [name, zone] :
                 {std::pair{"the sheet", &ZONE_CHARGENCHAR}, std::pair{"the menu", &ZONE_CHARGENMENU},
                  std::pair{"the description", &ZONE_CHARGENDESC}, std::pair{"the prompt", &ZONE_CHARGENPROMPT},
                  std::pair{"the caption", &ZONE_CHARGENCAPTION}, std::pair{"the hint", &ZONE_CHARGENHINT}}) {
                boxes.push_back({name, hvshot::Grow(Pixels(zone->GetRect()), BORDER_WIDTH)});
            }
            // The first fault found is enough (the sizes around share it).
            ASSERT_EQ(hvshot::CrowdedBoxes(boxes, Rect{0, 0, w, h}, 2), "") << w << "x" << h;
        }
    }
    ScaleZones(800, 600);
}

TEST(CreatorScreen, TheNumbersOfTheSheetAndOfTheMenuShareARightEdge) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // Reflexes raised to 12 beside seven statistics of 1: two digits and one.
    std::vector<std::string> steps = TO_STATISTICS;
    steps.insert(steps.end(), 11, "+");
    steps.insert(steps.end(), {"Wait:200", "Shot:numbers"});
    steps.insert(steps.end(), FROM_STATISTICS.begin(), FROM_STATISTICS.end());
    const hvshot::ProgramShots run = hvshot::RunForShots(HV_HVARENA_PROGRAM, steps);
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture& shot = run["numbers"];
    ASSERT_FALSE(shot.Empty());
    ResetZonesForTests();
    Reset_DynamicRect();
    ScaleZones(800, 600);
    // The sheet's values end at a third of its width less 30 pixels, right
    // of the labels; the menu's in its right third.
    const Rect sheet = Pixels(ZONE_CHARGENCHAR.GetRect()), menu = Pixels(ZONE_CHARGENMENU.GetRect());
    const Rect sheetValues{sheet.X + sheet.W / 3 - 60, sheet.Y + 45, 60, 145};
    const Rect menuValues{menu.X + menu.W * 2 / 3, menu.Y, menu.W / 3, menu.H};
    for (auto [what, region] : {std::pair{"the sheet", sheetValues}, std::pair{"the menu", menuValues}}) {
        const std::vector<int> edges = RightEdgesOfLines(shot, region);
        ASSERT_EQ(edges.size(), 8u) << what << ": a value for each statistic";
        const auto [least, most] = std::minmax_element(edges.begin(), edges.end());
        EXPECT_LE(*most - *least, 1) << what << ": the values end between x " << *least << " and " << *most;
    }
#endif
}

}  // namespace
