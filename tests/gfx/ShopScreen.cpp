// The campaign shop of the real graphical program, pictured under the dummy
// driver on the market save (the hero just south of the shopkeeper Oda):
// the prices of its wares stand in a column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlzones.h"
#include "tests/support/programshots.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvshot::Rect;

TEST(ShopScreen, TheWaresPricesShareARightEdge) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // "Load RPG Campaign", the one save; "9" (north) bumps into Oda, the
    // third line of his conversation opens his shop and its first line
    // ("Browse Wares") the wares.  Escape leaves the wares, the shop and
    // the conversation, "Q" the scene, and up twice from "Load RPG
    // Campaign" wraps to "Quit Game".
    hvshot::ProgramSetup setup;
    setup.Saves = {hvtest::TestDataDir() + "/smoke/market/RPGAda.txt"};
    const hvshot::ProgramShots run = hvshot::RunForShots(
        HV_HVARENA_PROGRAM,
        {"Down", "Return", "Return", "9", "Wait:500", "Down", "Down", "Return", "Wait:500", "Return", "Wait:500",
         "Shot:wares", "Escape", "Escape", "Escape", "Escape", "Escape", "Wait:300", "Q", "Wait:500", "Up", "Up",
         "Return"},
        setup);
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture& shot = run["wares"];
    ASSERT_FALSE(shot.Empty());
    ResetZonesForTests();
    Reset_DynamicRect();
    SCREENSIZE_WIDTH = 800;
    SCREENSIZE_HEIGHT = 600;
    Recalc_DynamicRect();
    // The prices stand in the right third of the menu, left of its scroll bar.
    const SDL_Rect menu = ZONE_SHOPMENU.GetRect();
    const Rect prices{menu.x + menu.w * 2 / 3, menu.y, menu.w / 3 - SDL_SCROLLBAR_SIZE, menu.h};
    const std::vector<int> edges = hvshot::RightEdgesOfLines(shot, prices);
    // The market's keeper offers more wares than the menu shows at once.
    ASSERT_GE(edges.size(), 8u) << "a price on every row";
    const auto [least, most] = std::minmax_element(edges.begin(), edges.end());
    EXPECT_LE(*most - *least, 1) << "the prices end between x " << *least << " and " << *most;
#endif
}

}  // namespace
