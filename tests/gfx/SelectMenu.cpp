// Menu selection: the navigation steps and repositioning rules, the
// searches, and SelectMenu driven by pushed events (keys, hot keys, the
// mouse, the no-cancel mode, empty menus).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/gfx/menutest.h"

namespace {

using menutest::NumberedMenu;
using menutest::TextMenu;

// A zone of five lines is in place before each test body runs, and the expected window positions
// below rest on that height. The fixture shares its name with the function under test, which its
// own class name would hide inside a test, so the tests call ::SelectMenu with the leading colons.
class SelectMenu : public ::testing::Test {
protected:
    void SetUp() override { menutest::SetZoneLines(5); }
    // Constructed with the test object, so it exists before SetUp sizes the zone, and it is
    // destroyed after the test body has ended.
    menutest::MenuFixture fixture;
};

enum class Step { Up, Down, PgUp, PgDown, ScrollUp, ScrollDown, UpEdge, DownEdge };

// The flag decides what happens when the selection leaves the window: true turns a page, false
// moves the window by one line. With 12 items, top 1 and selection 5, Down gives top 6 and
// selection 6, while DownEdge gives top 2 and selection 6.
void Apply(RPGMenu* menu, Step step) {
    switch (step) {
        case Step::Up: RPMUpKey(menu, true); break;
        case Step::Down: RPMDownKey(menu, true); break;
        case Step::PgUp: RPMPgUpKey(menu, true); break;
        case Step::PgDown: RPMPgDownKey(menu, true); break;
        case Step::ScrollUp: RPMScrollUpKey(menu, false); break;
        case Step::ScrollDown: RPMScrollDownKey(menu, false); break;
        case Step::UpEdge: RPMUpKey(menu, false); break;
        case Step::DownEdge: RPMDownKey(menu, false); break;
    }
}

// Pushes the key as typed text (how printable keys arrive).
void PushTyped(const std::string& text) { gfxtest::PushText(text); }

}  // namespace

TEST_F(SelectMenu, NavigationStepsInAMenuOfHeightFive) {
    struct Case {
        const char* what;
        int num;
        int top;
        int sel;
        Step step;
        int wantTop;
        int wantSel;
    };
    // Items count from 1, and the last page starts at num - 5 + 1: at 6 for 10 items, at 8 for 12.
    // So Down from top 6, selection 10 of 12 would turn to a page starting at 11, but the window
    // stops at 8 with 11 selected. A menu shorter than the window keeps top 1.
    const std::vector<Case> cases = {
        {"Down on the last item wraps to the first page", 10, 6, 10, Step::Down, 1, 1},
        {"Up on the first item wraps to the last page", 10, 1, 1, Step::Up, 6, 10},
        {"Down off the window shows the next page", 12, 1, 5, Step::Down, 6, 6},
        {"Down off the window near the end shows the last page", 12, 6, 10, Step::Down, 8, 11},
        {"Up off the window puts the selection on the bottom line", 12, 6, 6, Step::Up, 1, 5},
        {"Down inside the window keeps it", 12, 1, 2, Step::Down, 1, 3},
        {"page down", 12, 1, 3, Step::PgDown, 6, 8},
        {"page down again stops at the end", 12, 6, 8, Step::PgDown, 8, 12},
        {"page down in a short menu", 3, 1, 1, Step::PgDown, 1, 3},
        {"page up", 12, 8, 12, Step::PgUp, 3, 7},
        {"page up at the top", 12, 1, 3, Step::PgUp, 1, 1},
        {"scroll down moves both", 12, 1, 3, Step::ScrollDown, 2, 4},
        {"scroll down stops at the last page", 12, 8, 12, Step::ScrollDown, 8, 12},
        {"scroll up stops at the top", 12, 1, 1, Step::ScrollUp, 1, 1},
        {"edge scroll down moves one line", 12, 1, 5, Step::DownEdge, 2, 6},
        {"edge scroll up moves one line", 12, 4, 4, Step::UpEdge, 3, 3},
    };
    for (const Case& c : cases) {
        RPGMenu* menu = NumberedMenu(c.num);
        // The wanted tops are worked out for five rows, so with another height the cases would
        // mean nothing and the test stops here.
        ASSERT_EQ(MenuHeight(menu), 5);
        // The state is written straight into the menu, so a case can start from a window and
        // selection that no key press has to reach first.
        menu->TopItem = (int16_t)c.top;
        menu->SelectItem = (int16_t)c.sel;
        Apply(menu, c.step);
        EXPECT_EQ(menu->TopItem, c.wantTop) << c.what;
        EXPECT_EQ(menu->SelectItem, c.wantSel) << c.what;
        DisposeRPGMenu(menu);
    }
}

TEST_F(SelectMenu, RepositioningAndSelectionSetters) {
    RPGMenu* menu = NumberedMenu(20);
    // With five rows the window around item 10 covers 8 to 12, which puts two rows above the
    // selection and two below.
    menu->TopItem = -1;  // centre the selection
    menu->SelectItem = 10;
    RPMReposition_Center(menu);
    EXPECT_EQ(menu->TopItem, 8);

    // A selection past the end is first pulled back to the last item, 20; the window then has to
    // follow it, to the last page at 20 - 5 + 1 = 16.
    menu->TopItem = 1;
    menu->SelectItem = 25;
    RPMReposition(menu);
    EXPECT_EQ(menu->SelectItem, 20);
    EXPECT_EQ(menu->TopItem, 16);

    // Finding the value also moves the window, from 16 back to 1, where item 3 stands on the
    // middle row.
    EXPECT_EQ(SetItemByValue(menu, 3)->Msg, "Item 3");
    EXPECT_EQ(menu->SelectItem, 3);
    EXPECT_EQ(menu->TopItem, 1);
    // A value that no item carries gives null and leaves the earlier selection alone; a null menu
    // gives null as well.
    EXPECT_EQ(SetItemByValue(menu, 99), nullptr);
    EXPECT_EQ(menu->SelectItem, 3);
    EXPECT_EQ(SetItemByValue(nullptr, 3), nullptr);

    // Positions outside 1 to 20 are clamped instead of refused: 40 selects item 20 and -4 selects
    // item 1, each with its window.
    SetItemByPosition(menu, 40);
    EXPECT_EQ(menu->SelectItem, 20);
    EXPECT_EQ(menu->TopItem, 16);
    SetItemByPosition(menu, -4);
    EXPECT_EQ(menu->SelectItem, 1);
    EXPECT_EQ(menu->TopItem, 1);
    // Nothing can be compared here; the call has to return without touching the null menu.
    SetItemByPosition(nullptr, 3);
    DisposeRPGMenu(menu);
}

TEST_F(SelectMenu, SearchesWrapAndRememberThePattern) {
    struct Case {
        bool forward;
        int start;
        const char* pattern;
        int want;
    };
    // Armor is item 2 and Cart item 3. A search begins beside the current line, so "ar" forward
    // from 2 gives 3, and from 3 it passes the end and Gun to reach 2. Backward from 2 it passes
    // Gun and wraps to 3. Case is ignored, and a pattern that is missing or empty leaves the
    // selection where it was.
    const Case cases[] = {
        {true, 2, "ar", 3}, {true, 3, "ar", 2}, {true, 1, "AR", 2}, {false, 3, "ar", 2},
        {false, 2, "ar", 3}, {true, 2, "zz", 2}, {true, 2, "", 2},
    };
    for (const Case& c : cases) {
        // The pattern outlives a menu, so without this reset the "zz" case would still see the
        // "ar" of an earlier one where it expects an empty pattern.
        ResetSdlMenusModule();
        RPGMenu* menu = TextMenu({"Gun", "Armor", "Cart"});
        menu->SelectItem = (int16_t)c.start;
        if (c.forward) {
            SearchMenuForward(menu, c.pattern);
        } else {
            SearchMenuBackward(menu, c.pattern);
        }
        EXPECT_EQ(menu->SelectItem, c.want) << c.pattern << " from " << c.start;
        // In this table a successful search always moves the selection, so a changed position
        // stands for a hit; a failed search must not store its pattern.
        EXPECT_EQ(SEARCHPATTERN, c.want != c.start ? c.pattern : "") << c.pattern;
        DisposeRPGMenu(menu);
    }
}

TEST_F(SelectMenu, SearchParentFindsTheLineAbove) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, menutest::ZONE);
    AddRPGMenuItem(menu, "  deep first", 1);                  // level 2
    AddRPGMenuItem(menu, "a) Frame", 2);                      // "a)" dropped: level 1
    // The marker is a NUL character, which would end a plain literal at once; the string is
    // therefore built from a counted NUL and the rest.
    AddRPGMenuItem(menu, std::string(1, '\0') + "  Arm", 3);  // marker dropped: level 2
    AddRPGMenuItem(menu, 3, "x", 4, "");                      // indent given: level 3
    // From level 3 the search goes up to the nearest line of a lower level: item 3 at level 2,
    // then item 2 at level 1. Item 1 is above that but at level 2, so it is no parent.
    menu->SelectItem = 4;
    RPMSearchParentKey(menu);
    EXPECT_EQ(menu->SelectItem, 3);
    RPMSearchParentKey(menu);
    EXPECT_EQ(menu->SelectItem, 2);
    // No line of a lower level above: the selection stays.
    RPMSearchParentKey(menu);
    EXPECT_EQ(menu->SelectItem, 2);
    menu->SelectItem = 1;
    RPMSearchParentKey(menu);
    EXPECT_EQ(menu->SelectItem, 1);
    DisposeRPGMenu(menu);
}

TEST_F(SelectMenu, KeysChooseCancelAndMove) {
    struct Case {
        const char* what;
        int num;
        int sel;
        uint8_t mode;
        std::function<void()> push;
        int32_t want;
    };
    // The wanted number is the value of the chosen item, which equals its position in a numbered
    // menu, or -1 for a cancel. Typed "2" steps down and "3" pages down, so from item 3 with five
    // rows the page step lands on 8.
    const std::vector<Case> cases = {
        {"Down from 10 wraps to 1, Enter chooses", 10, 10, RPMNORMAL, [] { PushTyped("2"); menutest::PushEnter(); }, 1},
        {"page down then Space", 12, 3, RPMNORMAL, [] { PushTyped("3"); PushTyped(" "); }, 8},
        {"Escape cancels", 5, 2, RPMNORMAL, [] { menutest::PushEscape(); }, -1},
        {"Backspace cancels", 5, 2, RPMNORMAL, [] { menutest::PushBackspace(); }, -1},
        {"the right button cancels", 5, 2, RPMNORMAL, [] { menutest::PushClick(SDL_BUTTON_RIGHT); }, -1},
        {"no-cancel ignores Escape, Backspace and the right button", 5, 2, RPMNORMAL + RPMNOCANCEL,
         [] {
             // The three cancelling inputs come before Enter. Had one of them been obeyed, the
             // menu would have returned -1 instead of 2; Enter is there to end the wait.
             menutest::PushEscape();
             menutest::PushBackspace();
             menutest::PushClick(SDL_BUTTON_RIGHT);
             menutest::PushEnter();
         },
         2},
        {"no-cleanup behaves as normal", 5, 2, RPMNOCLEANUP, [] { menutest::PushEscape(); }, -1},
        {"wheel down scrolls", 12, 1, RPMNORMAL, [] { PushTyped("]"); menutest::PushEnter(); }, 2},
    };
    for (const Case& c : cases) {
        // An event left over from the previous case would be taken as the first input of this one.
        gfxtest::DrainEvents();
        RPGMenu* menu = NumberedMenu(c.num);
        menu->Mode = c.mode;
        menu->SelectItem = (int16_t)c.sel;
        c.push();
        EXPECT_EQ(::SelectMenu(menu, nullptr), c.want) << c.what;
        // Both the menu's own flag and the global one must be down again on return, whether the
        // menu ended by a choice or a cancel.
        EXPECT_FALSE(menu->Active) << c.what;
        EXPECT_FALSE(ISMENUACTIVE) << c.what;
        DisposeRPGMenu(menu);
    }
}

TEST_F(SelectMenu, HotKeysAndTheHighlightedLine) {
    RPGMenu* menu = NumberedMenu(4);
    // This is the fifth item, and its value does not fit the 16-bit type used for positions.
    AddRPGMenuItem(menu, "wide", 100000);
    AddRPGMenuKey(menu, 'h', 7);
    AddRPGMenuKey(menu, ' ', 9);
    menu->SelectItem = 2;
    PushTyped("h");
    EXPECT_EQ(::SelectMenu(menu, nullptr), 7) << "a hot key beats the highlighted line";
    // The selection is still 2 from the first call, since a hot key returns its value without
    // moving the highlight; Space therefore gives 2 and not the bound 9.
    PushTyped(" ");
    EXPECT_EQ(::SelectMenu(menu, nullptr), 2) << "the highlighted line beats a hot key bound to Space";
    menu->SelectItem = 5;
    menutest::PushEnter();
    EXPECT_EQ(::SelectMenu(menu, nullptr), 100000) << "values wider than 16 bits come back whole";
    DisposeRPGMenu(menu);
}

TEST_F(SelectMenu, ForwardSearchThroughThePrompt) {
    RPGMenu* menu = TextMenu({"Gun", "Armor", "Cart"});
    menu->SelectItem = 2;
    // SelectMenu does not return between keys, so everything is queued beforehand. The prompt
    // opened by Ctrl+F reads from the same queue and takes the text and the first Enter, leaving
    // the second for the menu.
    gfxtest::PushKey(SDLK_f, SDL_SCANCODE_F, KMOD_LCTRL);
    PushTyped("ar");
    menutest::PushEnter();  // ends the search prompt
    menutest::PushEnter();  // chooses
    EXPECT_EQ(::SelectMenu(menu, nullptr), 3);
    EXPECT_EQ(SEARCHPATTERN, "ar");
    DisposeRPGMenu(menu);
}

namespace {

// Moves the pointer in after the first frame tick and clicks two drawings
// later: the input loop reports a movement at the tick after a tick, and the
// highlighted line follows the pointer only then.
int clickDrawings = 0;
uint8_t clickButton = SDL_BUTTON_LEFT;

// The exact comparisons push each event once, however often the menu is drawn afterwards. The
// drawing count and the button are globals because the callback takes no arguments.
void ClickLaterRedraw() {
    // A redraw that changes with time (here: counts its drawings) says so, so
    // that the waiting menu draws it again at the next frame tick.
    MarkScreenChanged();
    ++clickDrawings;
    if (clickDrawings == 2) gfxtest::PushMotion();
    if (clickDrawings == 4) menutest::PushClick(clickButton);
}

}  // namespace

TEST_F(SelectMenu, TheMouseHoversAndClicks) {
    const SDL_Rect r = ZoneRect(menutest::ZONE);
    const int l = menutest::LineSkip();
    struct Case {
        const char* what;
        int num;
        uint8_t mode;
        bool outsideClicks;
        int x;
        int y;
        uint8_t button;
        int32_t want;
    };
    // Rows are l pixels high, so an offset of 2 * l + 2 lies just inside the third row. With three
    // items, 4 * l + 2 lies on an empty fifth row and the last item is taken. Outside a no-cancel
    // menu the click chooses the line still highlighted, item 1.
    const std::vector<Case> cases = {
        {"a click on the third row", 5, RPMNORMAL, false, r.x + 20, r.y + 2 * l + 2, SDL_BUTTON_LEFT, 3},
        {"a click below the last item chooses the last", 3, RPMNORMAL, false, r.x + 20, r.y + 4 * l + 2,
         SDL_BUTTON_LEFT, 3},
        {"a right click cancels", 5, RPMNORMAL, false, r.x + 20, r.y + 2 * l + 2, SDL_BUTTON_RIGHT, -1},
        {"a click outside cancels when enabled", 5, RPMNORMAL, true, r.x + r.w + 40, r.y + 2, SDL_BUTTON_LEFT, -1},
        {"a click outside a no-cancel menu chooses", 5, RPMNOCANCEL, true, r.x + r.w + 40, r.y + 2,
         SDL_BUTTON_LEFT, 1},
    };
    for (const Case& c : cases) {
        gfxtest::DrainEvents();
        ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA = c.outsideClicks;
        RPGMenu* menu = NumberedMenu(c.num);
        menu->Mode = c.mode;
        // The motion pushed later carries no coordinates, so the pointer has to be at its target
        // before the menu starts.
        menutest::MoveMouse(c.x, c.y);
        // The menu opens with the pointer elsewhere, then it moves in.
        MOUSE_X = 0;
        MOUSE_Y = 0;
        // The callback counts from zero in each case; a count carried over would already be past 2
        // and 4, and no click would ever come.
        clickDrawings = 0;
        clickButton = c.button;
        EXPECT_EQ(::SelectMenu(menu, ClickLaterRedraw), c.want) << c.what;
        DisposeRPGMenu(menu);
    }
}

TEST_F(SelectMenu, AnEmptyMenuIgnoresTheScrollBarAndSpace) {
    SDL_SHOW_MENUSCROLLBAR = true;
    const SDL_Rect r = ZoneRect(menutest::ZONE);
    RPGMenu* menu = NumberedMenu(0);
    // On the bar column, in the track, at the up and down boxes.
    for (const int y : {r.y + r.h / 2, r.y + 2, r.y + r.h - 2}) {
        gfxtest::DrainEvents();
        menutest::MoveMouse(r.x + r.w - 2, y);
        menutest::PushClick(SDL_BUTTON_LEFT);
        PushTyped(" ");
        gfxtest::PushMotion();
        menutest::PushEscape();
        EXPECT_EQ(::SelectMenu(menu, nullptr), -1);
        // The result -1 alone would not show which input ended the menu. An empty queue does: had
        // the click, Space or motion ended it, the Escape pushed last would still be waiting.
        EXPECT_EQ(menutest::QueuedEvents(), 0);
    }
    DisposeRPGMenu(menu);
}

namespace {

// Moves the pointer to dragTarget at the second drawing of the menu (the
// first mouse motion after the button went down), then releases the button.
int dragDrawings = 0;
SDL_Point dragTarget{0, 0};

void DragRedraw() {
    if (++dragDrawings != 2) return;
    SDL_WarpMouseInWindow(GAME_WINDOW, dragTarget.x, dragTarget.y);
    SDL_PumpEvents();
    // Warping the pointer can queue a motion of its own; it is dropped so that the release and
    // then Escape are what the menu reads next.
    SDL_FlushEvent(SDL_MOUSEMOTION);
    gfxtest::PushButton(SDL_BUTTON_LEFT, false);
    menutest::PushEscape();
}

}  // namespace

TEST_F(SelectMenu, DraggingTheScrollBarMovesTheSelection) {
    SDL_SHOW_MENUSCROLLBAR = true;
    // Replaces the five lines from SetUp, so 40 items share a window of ten.
    menutest::SetZoneLines(10);
    const SDL_Rect r = ZoneRect(menutest::ZONE);
    const int s = SDL_SCROLLBAR_SIZE;
    // The bar has a square box at each end, and the thumb travels in what is left between them.
    const int track = r.h - 2 * s;
    RPGMenu* menu = NumberedMenu(40);
    // Press on the thumb (at the top of the track), move, release lower down.
    menutest::MoveMouse(r.x + r.w - 2, r.y + s + 1);
    dragTarget = SDL_Point{r.x + r.w - 2, r.y + s + track / 2};
    dragDrawings = 0;
    // The press and a first motion are queued before the menu opens; the release comes from the
    // redraw callback once the drag is under way.
    gfxtest::PushButton(SDL_BUTTON_LEFT, true);
    gfxtest::PushMotion();
    EXPECT_EQ(::SelectMenu(menu, DragRedraw), -1);
    // The offset within the track is scaled to the 40 items in whole numbers, plus 1 because items
    // count from 1. A track of 200 pixels gives 100 * 40 / 200 + 1 = 21.
    EXPECT_EQ(menu->SelectItem, (track / 2) * 40 / track + 1);
    // Together the two checks say that the selection lies inside the visible window after the
    // drag.
    EXPECT_LE(menu->TopItem, menu->SelectItem);
    EXPECT_GT(menu->TopItem + MenuHeight(menu), menu->SelectItem);
    DisposeRPGMenu(menu);
}

TEST_F(SelectMenu, ScriptedKeysFromTheEnvironmentDriveTheFirstMenu) {
    // Keys for smoke tests of the real program: started once, when the first
    // menu shows, and handed over one by one.  An unknown name is skipped.
    setenv("HV_SCRIPTED_KEYS", "Down,NoSuchKey,Ctrl+F,a,r,Return,Return", 1);
    // Comes after setenv so that the start-once state is cleared and the new list is taken up by
    // the next menu.
    ResetScriptedKeys();
    RPGMenu* menu = TextMenu({"Gun", "Armor", "Cart", "Radar"});
    // Radar contains "ar" too, so the result 3 also shows that the search stops at the nearest
    // match after Armor.
    EXPECT_EQ(::SelectMenu(menu, nullptr), 3) << "Down to Armor, search \"ar\" finds Cart";
    // Only once per run.
    menutest::PushEscape();
    EXPECT_EQ(::SelectMenu(menu, nullptr), -1) << "a key of the window goes before the list's next";
    // The variable goes before the reset; otherwise a later menu in the same process could start
    // the list again.
    unsetenv("HV_SCRIPTED_KEYS");
    ResetScriptedKeys();
    DisposeRPGMenu(menu);
}
