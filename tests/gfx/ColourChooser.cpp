// The colour chooser driven by pushed events under the dummy driver, over a
// small colour list written into the data copy: Backspace and Escape, the
// boxes' labels by mode, the current colour of a triple listed twice,
// swatch, OK, empty-cell, image and outside clicks, a set of more than a
// hundred colours, a missing list, and the list reader's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/errmsg.h"
#include "core/ui4hv.h"
#include "gfx/colormenu.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/gfx/menutest.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

constexpr const char* START = "200 0 0 200 200 0 0 200 0";
constexpr const char* IMAGE = "chooser_test.png";

// Index: 0 Crimson (clothing, primary), 1 Sand (skin), 2 Umber (hair),
// 3 Crimson again (clothing), 4 Night (hair, detailing), 5 Steel
// (secondary).
const std::vector<std::string> LIST = {
    "+---+-:Crimson <220 20 60>", "-+----:Sand <230 200 150>",   "--+---:Umber <90 60 30>",
    "+-----:Crimson Again <220 20 60>", "--+--+:Night <20 20 40>", "----+-:Steel <120 130 140>",
};

void WriteList(const std::vector<std::string>& lines) {
    std::string text = "% test colours\n";
    for (const std::string& l : lines) text += l + "\n";
    hvtest::WriteFile("GameData/sdl_colors.txt", text);
}

class ColourChooser : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        WriteList(LIST);
        arttest::WriteSheet(IMAGE, 64, 64, 8, 1, true);
        fixture = std::make_unique<menutest::MenuFixture>();
        SCREENSIZE_WIDTH = 800;
        SCREENSIZE_HEIGHT = 600;
        InitColorMenuModule();
        SetColorMenuTextHook([this](const std::string& t, int32_t x, int32_t y) { texts.push_back({t, {x, y}}); });
    }
    void TearDown() override {
        SetColorMenuTextHook(nullptr);
        FinishColorMenuModule();
        fixture.reset();
    }
    static std::string Run(int16_t mode = COLORMENU_MODE_ALLCOLORS, const std::string& palette = START) {
        return SelectColorPalette(mode, IMAGE, palette, 64, 64, 8, nullptr);
    }
    static void ClickAt(int x, int y) {
        menutest::MoveMouse(x, y);
        menutest::PushClick(SDL_BUTTON_LEFT);
    }
    // The centre of a swatch cell of channel n (1..3) at 800 x 600: the
    // swatch areas start at (353, 100 + 145 (n - 1)).
    static void ClickCell(int n, int column, int row) { ClickAt(353 + column * 16 + 8, 100 + 145 * (n - 1) + row * 24 + 12); }
    std::vector<std::pair<std::string, std::pair<int, int>>> texts;
    std::unique_ptr<menutest::MenuFixture> fixture;
};

TEST_F(ColourChooser, BackspaceAtOnceReturnsTheGivenStringExactly) {
    menutest::PushBackspace();
    EXPECT_EQ(Run(), START);
    // Numbers out of range are clamped, missing ones read 0.
    menutest::PushBackspace();
    EXPECT_EQ(Run(COLORMENU_MODE_ALLCOLORS, "300 -5 7 1 2"), "255 0 7 1 2 0 0 0 0");
}

TEST_F(ColourChooser, EscapeReturnsNothingEvenAfterPicks) {
    ClickCell(1, 1, 0);
    menutest::PushEscape();
    EXPECT_EQ(Run(), "");
    // The right button does nothing.
    ClickAt(400, 300);
    menutest::PushClick(SDL_BUTTON_RIGHT);
    menutest::PushBackspace();
    EXPECT_EQ(Run(), START);
}

TEST_F(ColourChooser, MechaModeLabelsItsBoxesFromTheMechaSets) {
    menutest::PushBackspace();
    Run(COLORMENU_MODE_MECHA);
    for (int16_t n = 1; n <= 3; ++n) EXPECT_EQ(ColorMenuColorSet(n), n + 3);
    std::vector<std::string> labels;
    for (const auto& [text, at] : texts) {
        if (at.first == 353) labels.push_back(text);
    }
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], MsgString("ColorSet_4"));
    EXPECT_EQ(labels[1], MsgString("ColorSet_5"));
    EXPECT_EQ(labels[2], MsgString("ColorSet_6"));
    EXPECT_EQ(labels[0], "Primary");
}

TEST_F(ColourChooser, ATripleListedTwiceMarksTheLaterEntry) {
    arttest::DrawRecorder rec;
    menutest::PushBackspace();
    EXPECT_EQ(Run(COLORMENU_MODE_ALLCOLORS, "220 20 60 90 60 30 1 2 3"), "220 20 60 90 60 30 1 2 3");
    EXPECT_EQ(ColorMenuCurrentPen(1), 3);
    EXPECT_EQ(ColorMenuCurrentPen(2), 2);
    EXPECT_EQ(ColorMenuCurrentPen(3), -1);
    // Channel 1's box marks cell 3 as current and names it.
    const auto marks = rec.Of("color_menu_bits.png", 1);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks[0].Dest.x, 350 + 3 + 3 * 16);
    EXPECT_EQ(marks[0].Dest.y, 81 + 19);
    bool named = false, unknown = false;
    for (const auto& [text, at] : texts) {
        named = named || (text == "Crimson Again" && at == std::make_pair(472, 84));
        unknown = unknown || (text == "1 2 3" && at == std::make_pair(472, 84 + 290));
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(unknown) << "a triple not in the list is named by its numbers";
}

TEST_F(ColourChooser, ASwatchClickSetsThatChannelAndOkEndsWithTheString) {
    // The input loop reads the pointer where it is when the click is taken,
    // so each run has one click.
    ClickCell(2, 5, 0);  // all colours: entry 5, Steel
    menutest::PushBackspace();
    EXPECT_EQ(Run(), "200 0 0 120 130 140 0 200 0");
    EXPECT_EQ(ColorMenuChannel(), 2);
    EXPECT_EQ(ColorMenuCurrentPen(2), 5);
    ClickAt(120 + 100, 418 + 50);  // OK, with no key after it
    EXPECT_EQ(Run(), START);
}

TEST_F(ColourChooser, AClickOnAnEmptyCellMovesTheCursorAndChangesNothing) {
    // Character mode: channel 3 offers the two hair colours.
    ClickCell(3, 2, 0);
    menutest::PushBackspace();
    EXPECT_EQ(Run(COLORMENU_MODE_CHARACTER), START);
    EXPECT_EQ(ColorMenuChannel(), 3);
    EXPECT_EQ(ColorMenuCursorX(), 2);
    EXPECT_EQ(ColorMenuCursorY(), 0);
    EXPECT_EQ(ColorMenuCurrentPen(3), -1);
    EXPECT_EQ(GetColorAtSpot(3, 1, 0), 4);
    EXPECT_EQ(GetColorAtSpot(3, 2, 0), -1);
}

TEST_F(ColourChooser, ClicksOnTheImageOrOutsideThePanelDoNothing) {
    // The image, outside the panel, right of the panel beside a swatch row.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{200, 200}, {20, 20}, {705, 110}}) {
        ClickAt(x, y);
        menutest::PushBackspace();
        EXPECT_EQ(Run(), START) << x << "," << y;
        EXPECT_EQ(ColorMenuChannel(), 1);
        EXPECT_EQ(ColorMenuCursorX(), 0);
        EXPECT_EQ(ColorMenuCursorY(), 0);
    }
}

TEST_F(ColourChooser, ASetOfOneHundredThirtyColoursOffersOneHundred) {
    std::vector<std::string> many;
    for (int i = 0; i < 130; ++i) many.push_back("+-----:C" + std::to_string(i) + " <" + std::to_string(i) + " 1 2>");
    WriteList(many);
    LoadColorList();
    ASSERT_EQ(NUM_AVAILABLE_COLORS, 130);
    arttest::DrawRecorder rec;
    ClickCell(1, 19, 4);
    menutest::PushBackspace();
    EXPECT_EQ(Run(COLORMENU_MODE_CHARACTER), "99 1 2 200 200 0 0 200 0");
    // One frame per channel box: channel 1 draws 100 swatches, the others
    // none (skin and hair are empty).
    int swatches = 0;
    for (const SpriteDrawRecord& r : rec.Of("color_menu_swatch.png")) swatches += r.Dest.y < 81 + 145;
    EXPECT_EQ(swatches % 100, 0);
    EXPECT_GE(swatches, 100);
    // Just below the last row is outside the swatch area.
    ClickAt(353 + 8, 100 + 5 * 24 + 2);
    menutest::PushBackspace();
    EXPECT_EQ(Run(COLORMENU_MODE_CHARACTER), START);
}

TEST_F(ColourChooser, WithoutAListBackspaceReturnsTheGivenString) {
    std::filesystem::remove("GameData/sdl_colors.txt");
    LoadColorList();
    EXPECT_EQ(NUM_AVAILABLE_COLORS, 0);
    arttest::DrawRecorder rec;
    ClickCell(1, 0, 0);
    menutest::PushBackspace();
    EXPECT_EQ(Run(), START);
    EXPECT_TRUE(rec.Of("color_menu_swatch.png").empty());
    // Every colour is named by its numbers, never by a placeholder.
    int numbers = 0;
    for (const auto& t : texts) {
        EXPECT_NE(t.first, "???");
        numbers += t.first == "200 0 0" || t.first == "200 200 0" || t.first == "0 200 0";
    }
    EXPECT_GE(numbers, 3);
}

TEST_F(ColourChooser, DirectionKeysMoveTheChoiceOverTheBoxes) {
    // Character mode: clothing holds Crimson (0) and Crimson Again (3),
    // skin Sand (1), hair Umber (2) and Night (4).  Each row: the keys,
    // then the cursor's channel and cell and the colour string.
    struct Case {
        std::vector<SDL_Keycode> keys;
        int16_t channel, x, y;
        std::string palette;
    };
    const Case cases[] = {
        {{SDLK_RIGHT}, 1, 1, 0, "220 20 60 200 200 0 0 200 0"},
        {{SDLK_RIGHT, SDLK_RIGHT}, 1, 1, 0, "220 20 60 200 200 0 0 200 0"},  // no cell after the last colour
        {{SDLK_RIGHT, SDLK_LEFT}, 1, 0, 0, "220 20 60 200 200 0 0 200 0"},
        {{SDLK_DOWN}, 2, 0, 0, "200 0 0 230 200 150 0 200 0"},
        {{SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT}, 3, 1, 0, "200 0 0 230 200 150 20 20 40"},
        {{SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}, 3, 0, 0, "200 0 0 230 200 150 90 60 30"},  // no box below
        {{SDLK_RIGHT, SDLK_DOWN, SDLK_UP}, 1, 0, 0, "220 20 60 230 200 150 0 200 0"},
        {{SDLK_UP}, 1, 0, 0, START},  // no box above
    };
    const std::map<SDL_Keycode, SDL_Scancode> scan = {{SDLK_LEFT, SDL_SCANCODE_LEFT},
                                                      {SDLK_RIGHT, SDL_SCANCODE_RIGHT},
                                                      {SDLK_UP, SDL_SCANCODE_UP},
                                                      {SDLK_DOWN, SDL_SCANCODE_DOWN}};
    for (const Case& c : cases) {
        texts.clear();
        for (SDL_Keycode k : c.keys) gfxtest::PushKey(k, scan.at(k));
        menutest::PushBackspace();
        EXPECT_EQ(Run(COLORMENU_MODE_CHARACTER), c.palette) << c.keys.size() << " keys";
        EXPECT_EQ(ColorMenuChannel(), c.channel);
        EXPECT_EQ(ColorMenuCursorX(), c.x);
        EXPECT_EQ(ColorMenuCursorY(), c.y);
    }
    // The name shown over a box is the name of the colour chosen.
    texts.clear();
    gfxtest::PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    gfxtest::PushKey(SDLK_LEFT, SDL_SCANCODE_LEFT);
    menutest::PushBackspace();
    Run(COLORMENU_MODE_CHARACTER);
    bool named = false;
    for (const auto& t : texts) named = named || (t.first == "Crimson" && t.second == std::make_pair(472, 84));
    EXPECT_TRUE(named);
    // Enter is the OK button.
    gfxtest::PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    menutest::PushEnter();
    EXPECT_EQ(Run(COLORMENU_MODE_CHARACTER), "220 20 60 200 200 0 0 200 0");
}

TEST_F(ColourChooser, LoadColorListReadsFlagsNameAndNumbers) {
    const ColorDesc crimson = ColorDescFromLine("+--+--:Crimson <220 20 60>");
    EXPECT_EQ(crimson.Name, "Crimson");
    EXPECT_EQ(arttest::RGB(crimson.RGB), std::make_tuple(220, 20, 60));
    const std::array<bool, 7> sets{false, true, false, false, true, false, false};
    EXPECT_EQ(crimson.CS, sets);
    const ColorDesc bare = ColorDescFromLine("+++++++ no bracket");
    EXPECT_EQ(bare.Name, "ERROR");
    EXPECT_EQ(bare.CS, (std::array<bool, 7>{}));
    EXPECT_EQ(arttest::RGB(bare.RGB), std::make_tuple(0, 0, 0));
    EXPECT_EQ(arttest::RGB(ColorDescFromLine("------:Odd <300 -1 x>").RGB), std::make_tuple(255, 0, 0));
    // The file in order, its header skipped.
    WriteList({"+--+--:Crimson <220 20 60>", "no bracket"});
    LoadColorList();
    ASSERT_EQ(NUM_AVAILABLE_COLORS, 2);
    EXPECT_EQ(AVAILABLE_COLORS[0].Name, "Crimson");
    EXPECT_EQ(AVAILABLE_COLORS[1].Name, "ERROR");
}

}  // namespace

namespace {

TEST_F(ColourChooser, TheModuleStartAndFinishWriteTheirDebugLines) {
    const bool wasDebug = IsDebugBuild();
    SetDebugBuildForTests(true);
    {
        hvtest::LogCapture log;
        FinishColorMenuModule();
        EXPECT_EQ(NUM_AVAILABLE_COLORS, 0);
        InitColorMenuModule();
        EXPECT_TRUE(log.Has("DEBUG: colormenu(finalization)"));
        EXPECT_TRUE(log.Has("DEBUG: colormenu"));
    }
    SetDebugBuildForTests(wasDebug);
    EXPECT_EQ(NUM_AVAILABLE_COLORS, (int16_t)LIST.size());
    EXPECT_NE(SpriteEntry(CM_PANEL), nullptr);
    EXPECT_NE(SpriteEntry(CM_BITS), nullptr);
}

}  // namespace
