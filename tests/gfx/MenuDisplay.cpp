// Drawing menus: the number of lines shown, the page line, clamping of the
// selection, the redraw callback and the item it may read, and menus that
// are empty.
#include <gtest/gtest.h>

#include <string>

#include "tests/gfx/menutest.h"

namespace {

class MenuDisplay : public ::testing::Test {
protected:
    menutest::MenuFixture fixture;
};

int redrawCalls = 0;
std::string itemSeenByRedraw;

void CountingRedraw() {
    ++redrawCalls;
    itemSeenByRedraw = TEMPORARY_SELECTITEM != nullptr ? TEMPORARY_SELECTITEM->Msg : "(none)";
}

}  // namespace

TEST_F(MenuDisplay, MenuHeightCountsWholeLines) {
    struct Case {
        int lines;
        int extra;
        bool pageLine;
        int16_t height;
    };
    const Case cases[] = {
        {5, 0, false, 5}, {5, -1, false, 4}, {0, 3, false, 1}, {2, 0, true, 1}, {10, 0, true, 9}, {1, 0, true, 1},
    };
    for (const Case& c : cases) {
        menutest::SetZoneLines(c.lines, c.extra);
        SHOW_MENUPAGE = c.pageLine;
        RPGMenu* menu = menutest::NumberedMenu(3);
        EXPECT_EQ(MenuHeight(menu), c.height) << c.lines << " lines" << (c.pageLine ? " with page line" : "");
        DisposeRPGMenu(menu);
    }
}

TEST_F(MenuDisplay, PageLineShowsTopSelectionLastAndCount) {
    menutest::SetZoneLines(10);
    SHOW_MENUPAGE = true;
    RPGMenu* menu = menutest::NumberedMenu(31);
    menu->TopItem = 11;
    menu->SelectItem = 14;
    DisplayMenu(menu, nullptr);
    EXPECT_EQ(RPMPageLine(menu), "(11-14-19/31)");
    menu->TopItem = 28;
    menu->SelectItem = 31;
    EXPECT_EQ(RPMPageLine(menu), "(28-31-31/31)");
    DisposeRPGMenu(menu);
}

TEST_F(MenuDisplay, DrawingClampsTheSelectionAndShowsTheItemToTheRedraw) {
    menutest::SetZoneLines(5);
    RPGMenu* menu = menutest::NumberedMenu(4);
    struct Case {
        int16_t select;
        int16_t top;
        int16_t wantSelect;
        int16_t wantTop;
    };
    for (const Case& c : {Case{0, 0, 1, 1}, Case{9, 7, 4, 4}, Case{3, 2, 3, 2}}) {
        menu->SelectItem = c.select;
        menu->TopItem = c.top;
        redrawCalls = 0;
        DisplayMenu(menu, CountingRedraw);
        EXPECT_EQ(menu->SelectItem, c.wantSelect);
        EXPECT_EQ(menu->TopItem, c.wantTop);
        EXPECT_EQ(redrawCalls, 1);
        EXPECT_EQ(itemSeenByRedraw, "Item " + std::to_string(c.wantSelect));
    }
    EXPECT_EQ(TEMPORARY_SELECTITEM, nullptr);
    DisposeRPGMenu(menu);
}

TEST_F(MenuDisplay, AnEmptyMenuStillPaintsTheScreenBehindIt) {
    // Every frame is presented, so the screen behind an empty menu must be
    // painted too, or the window shows whatever the buffer held.
    SDL_SHOW_MENUSCROLLBAR = true;
    SHOW_MENUPAGE = true;
    RPGMenu* menu = menutest::NumberedMenu(0);
    redrawCalls = 0;
    DisplayMenu(menu, CountingRedraw);
    EXPECT_EQ(redrawCalls, 1);
    EXPECT_EQ(itemSeenByRedraw, "(none)");
    DisposeRPGMenu(menu);
}

TEST_F(MenuDisplay, ScrollIndicatorsDrawForEveryShape) {
    // Each indicator over menus shorter, as long as and longer than the zone,
    // and a zone too low for a scroll-bar track: nothing divides by zero.
    for (const bool sdlBar : {true, false}) {
        for (const int lines : {0, 1, 5}) {
            for (const int items : {1, 5, 12}) {
                SDL_SHOW_MENUSCROLLBAR = sdlBar;
                SHOW_MENUSCROLLBAR = true;
                menutest::SetZoneLines(lines, lines == 0 ? 10 : 0);
                RPGMenu* menu = menutest::NumberedMenu(items);
                menu->SelectItem = (int16_t)items;
                menu->Active = true;
                DisplayMenu(menu, nullptr);
                EXPECT_GE(menu->TopItem, 1);
                DisposeRPGMenu(menu);
            }
        }
    }
}
