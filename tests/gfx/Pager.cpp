// The text pager: where it opens, how its keys move, what closes each form,
// and paragraphs broken into display lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/gears_base.h"
#include "tests/gfx/menutest.h"

namespace {

// The pager is tested in two layers. MoreTextStartLine, MoreTextKey and MoreTextStep are checked
// as calculations on a top line that counts from 1, and MoreText is then run as a whole on queued
// events. MoreText reads until something closes it, so the closing event must be queued before the
// call, and the events left over show where it stopped. SDL_SHOW_MENUSCROLLBAR chooses between the
// pager form and the menu form. The fixture owns the list and disposes of it after each test.
class Pager : public ::testing::Test {
protected:
    void TearDown() override { DisposeSAtt(list); }
    menutest::MenuFixture fixture;
    SAtt* list = nullptr;
};

int redraws = 0;
void CountRedraw() { ++redraws; }

}  // namespace

TEST_F(Pager, OpeningLine) {
    struct Case {
        int16_t first;
        int count;
        int page;
        int16_t want;
    };
    const Case cases[] = {
        {-1, 50, 16, 35}, {-1, 10, 16, 1}, {-1, 16, 16, 1}, {99, 50, 16, 50},
        {0, 50, 16, 1},   {7, 50, 16, 7},  {-1, 0, 16, 1},  {1, 0, 16, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoreTextStartLine(c.first, c.count, c.page), c.want)
            << c.first << " of " << c.count << " lines, page " << c.page;
    }
}

TEST_F(Pager, MovementKeys) {
    struct Case {
        const char* what;
        std::vector<uint8_t> keys;
        int16_t start;
        int16_t want;
        bool drawnAtOnce;  // for the last key
    };
    // Paging moves by the page size of 16 and stops at the ends: 35 + 16 = 51 becomes 50, and 10 -
    // 16 = -6 becomes 1.
    const std::vector<Case> cases = {
        {"page down from 35 of 50 leaves line 50 alone at the top", {'3'}, 35, 50, true},
        {"Right pages down too", {'6'}, 1, 17, true},
        {"page up", {'9'}, 20, 4, true},
        {"Left pages up, not above 1", {'4'}, 10, 1, true},
        {"Up twice at the top stays at 1", {'8', '8'}, 1, 1, false},
        {"Down", {'2'}, 1, 2, false},
        {"Down at the end stays", {'2'}, 50, 50, false},
    };
    for (const Case& c : cases) {
        int16_t first = c.start;
        bool drawn = false;
        // Only the answer for the last key is kept, while first carries over from key to key.
        for (uint8_t key : c.keys) drawn = MoreTextStep(MoreTextKey(key), first, 50, 16);
        EXPECT_EQ(first, c.want) << c.what;
        EXPECT_EQ(drawn, c.drawnAtOnce) << c.what;
    }
    int16_t first = 5;
    // A key the pager does not know asks for no drawing and leaves the top line where it was.
    EXPECT_FALSE(MoreTextStep('x', first, 50, 16));
    EXPECT_EQ(first, 5);
    // Keys bound to the menu commands count as the pager's own.
    EXPECT_EQ(MoreTextKey(KEYMAP[KMC_SCROLLDOWN].KCODE), RPK_DOWNRIGHT);
    EXPECT_EQ(MoreTextKey(KEYMAP[KMC_SCROLLUP].KCODE), RPK_UPRIGHT);
}

TEST_F(Pager, ParagraphsBecomeDisplayLines) {
    StoreSAtt(list, "Short.");
    StoreSAtt(list, "");
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
    StoreSAtt(list, longText);
    const int lines = NumMoreTextLines(list);
    // "Short." gives one line, so a total of 3 needs the long entry to take at least two.
    EXPECT_GE(lines, 3) << "the long entry wraps onto several lines; the empty one adds none";
    // TearDown disposes of the same list again, so it has to be left empty here.
    DisposeSAtt(list);
    EXPECT_EQ(NumMoreTextLines(list), 0);
}

TEST_F(Pager, WhatClosesEachForm) {
    for (int i = 0; i < 40; ++i) StoreSAtt(list, "Line " + std::to_string(i));
    struct Case {
        const char* what;
        bool menuForm;
        std::function<void()> push;
        int leftOver;  // events the pager must not have read
    };
    // An "x" queued after the closing event is a marker: one event left over means that the pager
    // stopped exactly there. Where 0 is expected, the last event queued is the one that closes it,
    // such as the space after "Q" in the menu form.
    const std::vector<Case> cases = {
        {"Escape closes the pager form", false, [] { menutest::PushEscape(); }, 0},
        {"Q closes the pager form", false, [] { gfxtest::PushText("Q"); gfxtest::PushText("x"); }, 1},
        {"Backspace closes the pager form", false, [] { menutest::PushBackspace(); }, 0},
        {"the right button closes the pager form", false,
         [] { gfxtest::PushButton(SDL_BUTTON_RIGHT, true); gfxtest::PushText("x"); }, 1},
        {"paging keys do not close it", false,
         [] {
             gfxtest::PushText("3");
             gfxtest::PushText("9");
             gfxtest::PushText("2");
             menutest::PushEscape();
         },
         0},
        {"Q is an ordinary key in the menu form", true, [] { gfxtest::PushText("Q"); gfxtest::PushText(" "); }, 0},
        {"Enter closes the menu form", true, [] { menutest::PushEnter(); gfxtest::PushText("x"); }, 1},
        {"Escape closes the menu form", true, [] { menutest::PushEscape(); }, 0},
    };
    for (const Case& c : cases) {
        gfxtest::DrainEvents();
        // The form has to be chosen before MoreText is called.
        SDL_SHOW_MENUSCROLLBAR = c.menuForm;
        c.push();
        redraws = 0;
        MoreText(list, -1, CountRedraw);
        EXPECT_EQ(menutest::QueuedEvents(), c.leftOver) << c.what;
        // The pager form paints the caller's screen behind it; the menu form its own.
        EXPECT_EQ(redraws > 0, !c.menuForm) << c.what;
    }
}

TEST_F(Pager, AnEmptyListClosesOnEscapeInBothForms) {
    for (const bool menuForm : {false, true}) {
        SDL_SHOW_MENUSCROLLBAR = menuForm;
        const SDL_Rect r = ZoneRect(UIZone::ZONE_MORETEXT);
        // The pointer is put two pixels inside the right edge at mid height, so the click lands in
        // the zone although there are no lines.
        menutest::MoveMouse(r.x + r.w - 2, r.y + r.h / 2);
        menutest::PushClick(SDL_BUTTON_LEFT);
        gfxtest::PushText(" ");
        menutest::PushEscape();
        MoreText(nullptr, -1, nullptr);
        // Nothing left over means that the click and the space were read without closing the
        // pager, and that Escape closed it.
        EXPECT_EQ(menutest::QueuedEvents(), 0) << (menuForm ? "menu form" : "pager form");
        // Events left by a failed case would otherwise reach the next form.
        gfxtest::DrainEvents();
    }
}
