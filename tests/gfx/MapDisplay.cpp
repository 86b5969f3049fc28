// The play-screen operations: a direction asked by key or mouse (each
// redraw presented), tiles marked and unmarked, the view following the
// player's own gears, the whole screen without a board or a clock, and the
// registered character cleared when its gear is freed.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "tests/gfx/maptest.h"
#include "ui/keys.h"

namespace {

// Drives the map display's input and marking calls against the fixture's board, with the view
// centred on tile (25, 25) before each test. The direction tests queue clicks or keys first and
// then call DirKey, which takes them in order until one settles the answer. The marking tests read
// the result back from the overlay cells and from ScreenX, which is 368 for a tile in the middle
// column of the view. The view, the overlays and the event queue are shared state, so events are
// drained on both sides of a test.
class MapDisplay : public maptest::MapViewTest {
protected:
    void SetUp() override {
        maptest::MapViewTest::SetUp();
        // An event left in the queue would be taken by the next DirKey as its answer.
        gfxtest::DrainEvents();
        ResetInputLoop();
        RecenterDisplay(25, 25);
    }
    void TearDown() override {
        FinalizeMapDisplay();
        gfxtest::DrainEvents();
        maptest::MapViewTest::TearDown();
    }
    // Puts the pointer over the middle of the tile's floor and clicks.
    static void ClickTile(int16_t x, int16_t y, uint8_t button = SDL_BUTTON_LEFT) {
        // A cell is 64 pixels wide and its floor is the diamond in the lower half, so 32 across
        // and 48 down is the floor's centre.
        SDL_WarpMouseInWindow(GAME_WINDOW, ScreenX(x, y) + 32, ScreenY(x, y) + 48);
        gfxtest::PushButton(button, true);
    }
    static int Marks() { return FilledCells(OVERLAY_IMAGE); }
};

TEST_F(MapDisplay, DirectionByMouse) {
    gfxtest::FakeClock clock;
    const Point p{25, 25, 0};
    // One step in x moves 32 right and 16 down, one in y 32 left and 16 down; both together give 0
    // across and 32 down.
    ClickTile(26, 26);
    EXPECT_EQ(DirKey(p, nullptr), 1) << "straight below on the screen";
    ClickTile(25, 25);
    EXPECT_EQ(DirKey(p, nullptr), 8) << "the tile itself";
    ClickTile(27, 27);  // two tiles away: ignored
    // The call below must pass over the click on (27, 27) and return the direction of this one,
    // the neighbour at x - 1.
    ClickTile(24, 25);
    EXPECT_EQ(DirKey(p, nullptr), 4);
    ClickTile(27, 27);
    gfxtest::PushButton(SDL_BUTTON_RIGHT, true);
    EXPECT_EQ(DirKey(p, nullptr), -1) << "a right click cancels";
}

TEST_F(MapDisplay, DirectionByKey) {
    gfxtest::FakeClock clock;
    const Point p{25, 25, 0};
    // A letter no key-map row holds.
    char letter = 0;
    for (char c = 'a'; c <= 'z' && letter == 0; ++c) {
        bool used = false;
        // The key map's rows count from 1, so the loop runs up to and including NUMMAPPEDKEYS.
        for (int i = 1; i <= NUMMAPPEDKEYS; ++i) used |= KEYMAP[i].KCODE == (uint8_t)c;
        if (!used) letter = c;
    }
    ASSERT_NE(letter, 0);
    gfxtest::PushText(std::string(1, letter));
    // An unbound letter gives 8, the same answer as a click on the tile itself, while Escape gives
    // -1.
    EXPECT_EQ(DirKey(p, nullptr), 8);
    gfxtest::PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(DirKey(p, nullptr), -1);
    gfxtest::PushText(std::string(1, (char)KEYMAP[KMC_NORTH].KCODE));
    EXPECT_EQ(DirKey(p, nullptr), 6);
    gfxtest::PushText(" ");
    EXPECT_EQ(DirKey(p, nullptr), 8);
}

TEST_F(MapDisplay, EveryRedrawWhileWaitingIsPresented) {
    // A clock that sleeping advances; after some sleeps the player presses
    // Escape, so the frame ticks in between each redraw the screen.
    uint64_t now = 100000;
    int sleeps = 0;
    // The clock holds references to the locals now and sleeps, so it must be reset before this
    // test returns.
    SetInputClock(InputClock{[&now] { return now; },
                             [&now, &sleeps](uint32_t ms) {
                                 now += ms;
                                 // The 400th sleep supplies the key that ends the wait; without it
                                 // DirKey would have no answer to return.
                                 if (++sleeps == 400) gfxtest::PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
                             }});
    // Without frame skipping the clock ticks again only after a frame was
    // presented: unpresented redraws would stop at the first.
    const bool skip = FRAMESKIP;
    FRAMESKIP = false;
    // Static, so that the redraw callback can count without capturing anything.
    static int redraws = 0;
    redraws = 0;
    FRAMEDRAWDONE = true;  // the caller presented before asking
    EXPECT_EQ(DirKey(Point{25, 25, 0}, [] { ++redraws; }), -1);
    ResetInputClock();
    FRAMESKIP = skip;
    EXPECT_GE(redraws, 10);
    EXPECT_TRUE(FRAMEDRAWDONE) << "the last redraw was presented";
}

TEST_F(MapDisplay, MarkingTiles) {
    // Altitude 9 is outside the map's range, and the mark lands at altitude 0 instead.
    IndicateTile(gb, 10, 10, 9, false);
    EXPECT_EQ(SheetOf(10, 10, 0, OVERLAY_IMAGE), "target64.png");
    EXPECT_EQ(Cell(10, 10, 0, OVERLAY_IMAGE).F, 0);
    IndicateTile(gb, 10, 10, 3, false);
    IndicateTile(gb, 0, 10, 0, true);
    EXPECT_EQ(Marks(), 2) << "marks add up; off the map none";
    EXPECT_EQ(ScreenX(25, 25), 368) << "not primary: the view stays";
    // Tile (0, 0) is off the map, so both marks must survive this call.
    RedrawTile(gb, 0, 0);
    EXPECT_EQ(Marks(), 2);
    RedrawTile(gb, 10, 10);
    EXPECT_EQ(Marks(), 0) << "altitudes 0 and 3 cleared";

    gb->Map(12, 12).Terr = 9;
    // Called without an altitude, it takes the height from the terrain, 2 for terrain 9, and also
    // centres the view on the tile.
    IndicateTile(gb, 12, 12);
    EXPECT_EQ(SheetOf(12, 12, 2, OVERLAY_IMAGE), "target64.png") << "the editor's cursor at the terrain's height";
    EXPECT_EQ(ScreenX(12, 12), 368);
}

TEST_F(MapDisplay, MarkingGearsOnAndOffTheScreen) {
    Piloted own = FormMecha(2, 48, 1, 0);
    Piloted enemy = FormMecha(3, 48, 2, 0);
    Piloted near = FormMecha(25, 26, 2, 0);
    // Spotted by team 1, the player's side; without this the gear would go unmarked for being
    // unseen, not for its place.
    SetNAtt(enemy.mek.mecha->NA, NAG_VISIBILITY, 1, NAV_SPOTTED);
    SetNAtt(near.mek.mecha->NA, NAG_VISIBILITY, 1, NAV_SPOTTED);
    // Tile (3, 48) lies 45 steps of 32 pixels left of the centre: 368 - 1440 = -1072, far past the
    // 64 pixel margin.
    ASSERT_FALSE(OnTheScreen(enemy.mek.mecha));
    IndicateTile(gb, enemy.mek.mecha, true);
    EXPECT_EQ(Marks(), 0) << "an enemy off the screen";
    IndicateTile(gb, near.mek.mecha, false);
    EXPECT_EQ(SheetOf(25, 26, 0, OVERLAY_IMAGE), "target64.png");
    // The view is still centred on (25, 25), so this tile is on the screen and only the missing
    // spotting keeps the mark away.
    Piloted unseen = FormMecha(25, 24, 2, 0);
    IndicateTile(gb, unseen.mek.mecha, false);
    EXPECT_EQ(SheetOf(25, 24, 0, OVERLAY_IMAGE), "") << "unseen";
    IndicateTile(gb, own.mek.mecha, true);
    EXPECT_EQ(SheetOf(2, 48, 0, OVERLAY_IMAGE), "target64.png");
    EXPECT_EQ(ScreenX(2, 48), 368) << "the view follows the player's own gear";
    RedrawTile(gb, own.pilot);
    EXPECT_EQ(SheetOf(2, 48, 0, OVERLAY_IMAGE), "") << "the pilot's tile is its mecha's";
    FocusOnMek(gb, near.pilot);
    EXPECT_EQ(ScreenX(25, 26), 368);
    // Without a board the view must stay; had it moved to (2, 48), tile (25, 26) would be at 368 +
    // 45 * 32 = 1808.
    FocusOnMek(nullptr, own.mek.mecha);
    EXPECT_EQ(ScreenX(25, 26), 368);
}

TEST_F(MapDisplay, TheWholeScreenWithoutABoardOrAClock) {
    arttest::DrawRecorder rec;
    SDLCombatDisplay(nullptr);
    EXPECT_TRUE(rec.Of("big_terrain.png").empty()) << "no map";
    // Packs the clock zone's pixels row by row, so that two screens can be compared as whole
    // vectors.
    const auto clockPixels = [] {
        std::vector<uint32_t> px;
        for (int y = ZONE_CLOCK.y; y < ZONE_CLOCK.y + ZONE_CLOCK.h; ++y)
            for (int x = ZONE_CLOCK.x; x < ZONE_CLOCK.x + ZONE_CLOCK.w; ++x) {
                const SDL_Color c = arttest::ReadPixel(x, y);
                px.push_back((uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b);
            }
        return px;
    };
    SeeAll();
    gb->ComTime = -1;
    SDLCombatDisplay(gb);
    // The recorder has run since before the call without a board, which drew no terrain, so these
    // draws come from the call just made.
    EXPECT_FALSE(rec.Of("big_terrain.png").empty());
    // The zone without a clock is the baseline for both comparisons below.
    const auto none = clockPixels();
    gb->ComTime = 3725;
    SDLCombatDisplay(gb);
    EXPECT_NE(clockPixels(), none) << "a clock of 0 or more is written";
    gb->ComTime = -5;
    SDLCombatDisplay(gb);
    EXPECT_EQ(clockPixels(), none) << "a negative clock shows none";
}

TEST_F(MapDisplay, TheRegisteredCharacterIsClearedWhenFreed) {
    GearPtr pc = Walker(5, 5, 1);
    InitMapDisplay(gb, pc);
    EXPECT_EQ(COMDISPLAY_PC, pc);
    // Taken out of the board's list before it is freed, so that the list keeps no pointer to it
    // for the drawing below.
    DelinkGear(gb->Meks, pc);
    DisposeGear(pc);
    EXPECT_EQ(COMDISPLAY_PC, nullptr);
    SDLCombatDisplay(gb);  // reads nothing freed (ASan)
}

}  // namespace
