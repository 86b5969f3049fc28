// Framed boxes and screen frames, read through the recording seam under
// frame drawing (which sheet, frame, place and clip) and from the screen:
// the box of a small rectangle tile by tile, the tiling grid with scroll
// offsets, the in-play layout's message-log box for several line skips and
// window sizes, and the frames of the conversation, inventory,
// character-creation and memo screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlzones.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/sandbox.h"
#include "ui/title.h"

namespace {

using arttest::R;
using arttest::RGB;
using Pos = std::pair<int, int>;

// Draws framed boxes and whole screen layouts and checks them in two ways: from the recorded
// sprite draws (sheet, frame, place, clip) and from pixels read back off the renderer. The
// interface sheets are written by the test support so that a pixel's colour tells which frame it
// came from. Most expected places follow from two tile sizes, 8 pixels for the border and 16 for
// the backdrop. Layouts depend on the window size and the configured log lines, which are globals,
// so a test that changes them calls the layout code again before it looks at the zones.
constexpr const char* BORDER = "sys_boxborder.png";
constexpr const char* BACKDROP = "sys_boxbackdrop.png";

// Gives each test an 800 x 600 black window with known sheets, and offers helpers that reduce draw
// records to comparable places and clips.
class Boxes : public ::testing::Test {
protected:
    void SetUp() override {
        // The data copy is reset first and the sheets written into it second; the other way round
        // the reset could wipe them. Both happen before the graphics start, so that the start
        // meets the test's own pictures.
        hvtest::ResetDataCopy();
        arttest::WriteInterfaceSheets();
        SCREENSIZE_WIDTH = 800;
        SCREENSIZE_HEIGHT = 600;
        SDL_CHANGE_DIALOGHEIGHT = 8;
        TRANSPARENT_INTERFACE = false;
        SLEEPGRANULARITY = 0;  // no calibration: the boxes do not wait
        gfxtest::StartGraphics();
        arttest::ClearToBlack();
    }
    void TearDown() override {
        // Fixed values are put back here, not remembered ones, so a test may change these globals
        // freely.
        SCREENSIZE_WIDTH = 800;
        SCREENSIZE_HEIGHT = 600;
        SDL_CHANGE_DIALOGHEIGHT = 8;
        TRANSPARENT_INTERFACE = true;
        gfxtest::CloseGraphics();
    }

    // Keeps the drawing order, so comparing with a list also checks the order of the draws.
    static std::vector<Pos> Places(const std::vector<SpriteDrawRecord>& records) {
        std::vector<Pos> out;
        for (const SpriteDrawRecord& r : records) out.emplace_back(r.Dest.x, r.Dest.y);
        return out;
    }
    // Equal clips fall together in the set: an expected set of one element proves that every
    // record was drawn under that same clip.
    static std::set<std::tuple<int, int, int, int>> Clips(const std::vector<SpriteDrawRecord>& records) {
        std::set<std::tuple<int, int, int, int>> out;
        for (const SpriteDrawRecord& r : records) out.insert(R(r.Clip));
        return out;
    }
    // The grid of tile corners x0 + i * step, y0 + j * step, columns first.
    static std::vector<Pos> Grid(int x0, int y0, int columns, int rows, int step) {
        std::vector<Pos> out;
        // The column loop is the outer one because the result is compared in drawing order: each
        // column is filled downwards before the next begins.
        for (int i = 0; i < columns; ++i) {
            for (int j = 0; j < rows; ++j) out.emplace_back(x0 + i * step, y0 + j * step);
        }
        return out;
    }
};

}  // namespace

TEST_F(Boxes, GrowRectAndClearExtendedBorder) {
    // Each side moves out by 4, so the size grows by twice that: 20 + 8 = 28 and 12 + 8 = 20.
    EXPECT_EQ(R(GrowRect(SDL_Rect{100, 100, 20, 12}, 4, 4)), R(SDL_Rect{96, 96, 28, 20}));
    // A negative amount shrinks: x goes from 10 to 12 and the width from 5 to 1, while y grows by
    // 3 on both sides.
    EXPECT_EQ(R(GrowRect(SDL_Rect{10, 10, 5, 5}, -2, 3)), R(SDL_Rect{12, 7, 1, 11}));
    SDL_SetRenderDrawColor(GAME_RENDERER, 200, 200, 200, 255);
    SDL_RenderClear(GAME_RENDERER);
    // The rectangle covers 20 to 29; with one more pixel on each side 19 to 30 is cleared, and 31
    // keeps the grey.
    ClearExtendedBorder(SDL_Rect{20, 20, 10, 10});
    EXPECT_EQ(RGB(arttest::ReadPixel(19, 19)), RGB(SDL_Color{0, 0, 0, 255}));
    EXPECT_EQ(RGB(arttest::ReadPixel(30, 30)), RGB(SDL_Color{0, 0, 0, 255}));
    EXPECT_EQ(RGB(arttest::ReadPixel(31, 25)), RGB(SDL_Color{200, 200, 200, 255}));
}

TEST_F(Boxes, InfoBoxOfASmallRectangleTileByTile) {
    arttest::DrawRecorder rec;
    InfoBox(SDL_Rect{100, 100, 20, 12});

    const auto backdrop = rec.Of(BACKDROP, 0);
    // The backdrop fills the box grown by 4, that is 96, 96, 28, 20. Three tiles from 80 reach to
    // 127, past the right end at 123 and the lower end at 115; the clip cuts off the rest.
    EXPECT_EQ(Places(backdrop), Grid(80, 80, 3, 3, 16)) << "the grid starts a tile above and left of (96, 96)";
    EXPECT_EQ(Clips(backdrop), (std::set<std::tuple<int, int, int, int>>{{96, 96, 28, 20}}));

    // Corner tiles sit outside the box: 100 - 8 = 92 at the left and top, 100 + 20 = 120 at the
    // right, 100 + 12 = 112 at the bottom.
    EXPECT_EQ(Places(rec.Of(BORDER, 0)), (std::vector<Pos>{{92, 92}}));
    EXPECT_EQ(Places(rec.Of(BORDER, 4)), (std::vector<Pos>{{92, 112}}));
    EXPECT_EQ(Places(rec.Of(BORDER, 3)), (std::vector<Pos>{{120, 92}}));
    EXPECT_EQ(Places(rec.Of(BORDER, 5)), (std::vector<Pos>{{120, 112}}));
    for (int corner : {0, 3, 4, 5}) EXPECT_EQ(rec.Of(BORDER, corner)[0].Clip.w, 0) << "corners are not clipped";

    const auto edges = rec.Of(BORDER, 1);
    // Top and bottom tiles are drawn in pairs, 20 / 8 + 2 = 4 of them. The last pair at 124 lies
    // wholly outside the clip and leaves no trace on the screen.
    EXPECT_EQ(Places(edges), (std::vector<Pos>{{100, 92}, {100, 112}, {108, 92}, {108, 112}, {116, 92}, {116, 112},
                                               {124, 92}, {124, 112}}));
    // One clip serves both runs: it spans the box's width, and its height of 28 is the box's 12
    // plus a border of 8 above and below.
    EXPECT_EQ(Clips(edges), (std::set<std::tuple<int, int, int, int>>{{100, 92, 20, 28}})) << "X 100..119";
    const auto sides = rec.Of(BORDER, 2);
    // The same rule downwards gives 12 / 8 + 2 = 3 pairs, the last one cut at Y 111.
    EXPECT_EQ(Places(sides),
              (std::vector<Pos>{{92, 100}, {120, 100}, {92, 108}, {120, 108}, {92, 116}, {120, 116}}));
    EXPECT_EQ(Clips(sides), (std::set<std::tuple<int, int, int, int>>{{92, 100, 36, 12}})) << "Y 100..111";
    // The sum covers backdrop, corners, edges and sides, so a draw from another sheet or frame
    // would be noticed.
    EXPECT_EQ(rec.All().size(), 9u + 4u + 8u + 6u);

    // On screen: the corner frame at the top left, the edge frame above the
    // box, the backdrop inside, nothing past the border.
    EXPECT_EQ(arttest::FrameOfColor(arttest::ReadPixel(92, 92)), 0);
    EXPECT_EQ(arttest::FrameOfColor(arttest::ReadPixel(119, 95)), 1);
    EXPECT_EQ(arttest::FrameOfColor(arttest::ReadPixel(120, 95)), 3) << "the edge run never covers a corner";
    EXPECT_EQ(arttest::FrameOfColor(arttest::ReadPixel(110, 105)), 0);
    EXPECT_EQ(RGB(arttest::ReadPixel(128, 105)), RGB(SDL_Color{0, 0, 0, 255}));
    // Filled with ones first, so that the zero width below must have come from the renderer; SDL
    // reports an empty rectangle when no clip is set.
    SDL_Rect clip{1, 1, 1, 1};
    SDL_RenderGetClipRect(GAME_RENDERER, &clip);
    EXPECT_EQ(clip.w, 0) << "the clip is cleared";
}

TEST_F(Boxes, TheTitleMenuBoxComesFromTheSheets) {
    arttest::DrawRecorder rec;
    InfoBox(UIZone::ZONE_TITLESCREENMENU);
    const SDL_Rect zone = ZONE_TITLESCREENMENU.GetRect();
    ASSERT_EQ(rec.Of(BORDER, 0).size(), 1u);
    EXPECT_EQ(Places(rec.Of(BORDER, 0)), (std::vector<Pos>{{zone.x - 8, zone.y - 8}}));
}

TEST_F(Boxes, FillRectWithSpriteStartsItsGridOneTileOutAndFollowsTheOffsets) {
    const SpriteRef tile = ConfirmSprite(BACKDROP, "", 16, 16);
    struct Case {
        int16_t offX, offY;
        int x0, y0;
    };
    // Offsets are taken modulo the tile size and keep their sign: 21 leaves 5, so the grid starts
    // at -16 + 5 = -11; -37 leaves -5, so it starts at -21.
    for (const Case& c : {Case{0, 0, -16, -16}, Case{5, 0, -11, -16}, Case{-5, 0, -21, -16}, Case{21, -37, -11, -21}}) {
        arttest::DrawRecorder rec;
        FillRectWithSprite(SDL_Rect{0, 0, 32, 32}, tile, 0, c.offX, c.offY);
        EXPECT_EQ(Places(rec.All()), Grid(c.x0, c.y0, 4, 4, 16)) << "offsets " << c.offX << ", " << c.offY;
        EXPECT_EQ(Clips(rec.All()), (std::set<std::tuple<int, int, int, int>>{{0, 0, 32, 32}}));
    }
    arttest::DrawRecorder rec;
    FillRectWithSprite(SDL_Rect{0, 0, 32, 32}, SpriteRef{}, 0);
    EXPECT_TRUE(rec.All().empty()) << "no sprite, nothing drawn";
}

TEST_F(Boxes, TheMessageLogBoxIsSizedForTheConfiguredLines) {
    struct Case {
        int16_t lines;
        int lineSkip, height;
    };
    // The height is lines times skip plus 1, but at least 110: 8 * 17 + 1 = 137 and 8 * 14 + 1 =
    // 113 stand, while 8 * 13 + 1 = 105 is raised. Zero, small and negative line counts end at the
    // same minimum.
    for (const Case& c : {Case{8, 17, 137}, Case{8, 13, 110}, Case{8, 14, 113}, Case{0, 17, 110}, Case{2, 17, 110},
                          Case{-3, 30, 110}}) {
        SDL_CHANGE_DIALOGHEIGHT = c.lines;
        EXPECT_EQ(R(WizardDialogBox(c.lineSkip)), R(SDL_Rect{10, 600 - c.height - 10, 780, c.height}))
            << c.lines << " lines of " << c.lineSkip;
    }
    SDL_CHANGE_DIALOGHEIGHT = 8;
    SCREENSIZE_WIDTH = 1280;
    SCREENSIZE_HEIGHT = 1024;
    // The box keeps its width of 780 in a larger window: (1280 - 780) / 2 = 250. Its lower edge
    // stays 10 pixels above the window's foot.
    EXPECT_EQ(R(WizardDialogBox(17)), R(SDL_Rect{250, 1024 - 137 - 10, 780, 137})) << "centred";
}

TEST_F(Boxes, SetupWizardDisplaySetsTheInPlayRectanglesAndDrawsTheDivider) {
    // The skip is asked from the loaded font, so the expected heights hold for whatever font size
    // is in use.
    const int skip = TTF_FontLineSkip(GAME_FONT);
    const int d = std::max(110, 8 * skip + 1);
    const int y = 600 - d - 10;
    arttest::DrawRecorder rec;
    SetupWizardDisplay();
    // The box is shared out from the left: 220 for the character panel, 8 for the divider and the
    // remaining 552 for the log, which therefore starts at 10 + 228.
    EXPECT_EQ(R(ZONE_DIALOG), R(SDL_Rect{238, y, 552, d})) << "line skip " << skip;
    EXPECT_EQ(R(ZONE_MAP), R(SDL_Rect{0, 0, 800, 600}));
    EXPECT_EQ(R(ZONE_CLOCK), R(SDL_Rect{10, 572, 220, 20}));
    EXPECT_EQ(R(ZONE_PCINFO), R(SDL_Rect{10, y, 220, 150}));
    EXPECT_EQ(Places(rec.Of(BORDER, 0)), (std::vector<Pos>{{2, y - 8}})) << "the box around (10, y, 780, d)";
    // Frames 8 and 9 join the divider to the upper and lower edge of the box.
    EXPECT_EQ(Places(rec.Of(BORDER, 8)), (std::vector<Pos>{{230, y - 8}}));
    EXPECT_EQ(Places(rec.Of(BORDER, 9)), (std::vector<Pos>{{230, y + d}}));
    std::vector<Pos> divider;
    for (const SpriteDrawRecord& r : rec.Of(BORDER, 2)) {
        // The outer sides of the box use frame 2 as well; only the tiles at X 230 belong to the
        // divider.
        if (r.Dest.x == 230) divider.emplace_back(r.Dest.x, r.Dest.y);
    }
    // As with the sides of a box there are two tiles more than fit whole: a height of 110 gives 13
    // + 2 = 15.
    ASSERT_EQ(divider.size(), (size_t)(d / 8 + 2));
    EXPECT_EQ(divider.front(), Pos(230, y));
    EXPECT_EQ(rec.Of(BORDER, 2).back().Clip.h, d) << "clipped to the box's height";

    SCREENSIZE_WIDTH = 1280;
    SCREENSIZE_HEIGHT = 1024;
    // The zones are only recomputed by this call; changing the window size alone is not enough for
    // the checks below.
    SetupWizardDisplay();
    EXPECT_EQ(ZONE_DIALOG.x, 250 + 228);
    EXPECT_EQ(ZONE_DIALOG.y, 1024 - d - 10);
    EXPECT_EQ(R(ZONE_MAP), R(SDL_Rect{0, 0, 1280, 1024}));
}

TEST_F(Boxes, CharacterCreationKeepsItsBackgroundAroundTheBoxes) {
    arttest::DrawRecorder rec;
    DrawCharGenBorder();
    const SDL_Color background{47, 64, 91, 255};
    EXPECT_EQ(RGB(arttest::ReadPixel(1, 1)), RGB(background));
    EXPECT_EQ(RGB(arttest::ReadPixel(799, 599)), RGB(background));
    EXPECT_EQ(RGB(arttest::ReadPixel(400, 20)), RGB(background)) << "above the prompt's box";
    EXPECT_EQ(RGB(arttest::ReadPixel(100, 560)), RGB(background)) << "below the character sheet's box";
    std::vector<Pos> corners = Places(rec.Of(BORDER, 0));
    std::vector<Pos> expected;
    // The zones are listed in the order the screen draws its boxes, since the two lists are
    // compared element by element.
    for (const DynamicRect* z :
         {&ZONE_CHARGENCHAR, &ZONE_CHARGENMENU, &ZONE_CHARGENDESC, &ZONE_CHARGENPROMPT, &ZONE_CHARGENCAPTION}) {
        expected.emplace_back(z->GetRect().x - 8, z->GetRect().y - 8);
    }
    EXPECT_EQ(corners, expected) << "one box per zone, in order";
}

TEST_F(Boxes, ConversationAndInventoryFramesShowTheirColourBetweenTheZones) {
    SetupInteractDisplay(UIColor::EnemyRed);
    const SDL_Color red = ColorOf(UIColor::EnemyRed);
    const SDL_Rect total = ZONE_INTERACTTOTAL.GetRect();
    const SDL_Rect status = ZONE_INTERACTSTATUS.GetRect();
    EXPECT_EQ(RGB(arttest::ReadPixel(total.x + 1, total.y + 1)), RGB(red));
    EXPECT_EQ(RGB(arttest::ReadPixel(status.x + 5, status.y + 5)), RGB(SDL_Color{0, 0, 0, 255}));
    EXPECT_EQ(RGB(arttest::ReadPixel(status.x - 1, status.y + 5)), RGB(SDL_Color{0, 0, 0, 255}))
        << "blacked out one pixel larger";

    // Recording starts only after the conversation screen, so its draws stay out of the inventory
    // checks.
    arttest::DrawRecorder rec;
    DrawBPBorder();
    const SDL_Rect bp = ZONE_BPTOTAL.GetRect();
    EXPECT_EQ(RGB(arttest::ReadPixel(bp.x + 1, bp.y + 1)), RGB(ColorOf(UIColor::BorderBlue)));
    const SDL_Rect info = ZONE_BPINFO.GetRect();
    // All sprites drawn share the clip of this one zone, so the rest of the screen is plain
    // colour.
    EXPECT_EQ(Clips(rec.All()), (std::set<std::tuple<int, int, int, int>>{R(info)})) << "the backdrop in ZONE_BPINFO";
    EXPECT_EQ(arttest::FrameOfColor(arttest::ReadPixel(info.x + 3, info.y + 3)), 0);
    const SDL_Rect eqp = ZONE_EQPMENU.GetRect();
    EXPECT_EQ(RGB(arttest::ReadPixel(eqp.x + 3, eqp.y + 3)), RGB(SDL_Color{0, 0, 0, 255}));

    rec.Clear();
    SetupMemoDisplay();
    const SDL_Rect memo = ZONE_MEMOTOTAL.GetRect();
    EXPECT_EQ(Places(rec.Of(BORDER, 0)), (std::vector<Pos>{{memo.x - 8, memo.y - 8}}));
    // The headquarters' screen: a cleared window and, below its zones, the
    // message-log box from the bottom of ZONE_HQMENU2 to the window's foot.
    FillRectWithSprite(SDL_Rect{0, 0, 800, 600}, INFOBOX_BACKDROP, 0);
    // The window now shows the backdrop everywhere, so black at 470, 200 can only come from the
    // headquarters' screen clearing it. The draws of that filling are dropped from the record.
    rec.Clear();
    SetupHQDisplay();
    EXPECT_EQ(RGB(arttest::ReadPixel(470, 200)), RGB(SDL_Color{0, 0, 0, 255})) << "between the headquarters' boxes";
    const SDL_Rect menu2 = ZONE_HQMENU2.GetRect();
    // The corner tile lies 8 above the box itself, so the box begins 18 pixels below the menu.
    EXPECT_EQ(Places(rec.Of(BORDER, 0)), (std::vector<Pos>{{menu2.x - 8, menu2.y + menu2.h + 10}}));
    const int skip = TTF_FontLineSkip(GAME_FONT);
    EXPECT_EQ(ZONE_DIALOG.h % skip, 0) << "whole lines of the log";
    EXPECT_LE(ZONE_DIALOG.y + ZONE_DIALOG.h + 8, 598) << "the log box ends above the foot";
    // Together with the check above this makes the log as tall as whole lines allow: the border's
    // 8 pixels included, it ends by 598, and one more line would pass that.
    EXPECT_GT(ZONE_DIALOG.y + ZONE_DIALOG.h + 8 + skip, 598) << "with no room for a further line";
}
