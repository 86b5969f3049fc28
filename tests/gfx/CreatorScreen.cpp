// The character creator of the real graphical program, pictured under the
// dummy driver: on the statistics step the sheet beside the menu follows
// the points as they are spent, not only once the step is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
