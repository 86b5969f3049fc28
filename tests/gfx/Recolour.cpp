// Recolouring: the scale of a swap colour by a shade's intensity, the three
// per-pixel rules, the palette path of pictures without alpha, colour-scheme
// strings and the random choice of a scheme colour from the colour list.
// The rules are checked as plain functions and, for each path, through the
// cache on a small picture drawn and read back from the screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/gears_base.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/sandbox.h"

namespace {

using arttest::C;
using arttest::RGB;

// Tests how pictures are recoloured, first through the plain functions on single pixels and
// palettes, then through the sprite cache. For the cache tests a tiny PNG is written to Image/,
// DrawnRow draws it with a colour scheme on a grey screen, and the pixels are read back.
// Transparent pixels therefore show up as this grey. A scheme string holds the swap colours for
// red, yellow and green in that order, and the file's name and format decide which rule applies.
// The last tests cover reading such strings and choosing one at random from the colour list.
constexpr SDL_Color GREY_BACKGROUND{50, 50, 50, 255};

// The sprite cache and USEADVANCEDCOLORING are global, so both are reset before and after each
// test. A sprite left over would be found by its name and colour, and a newly written file of the
// same name would not be read.
class Recolour : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        gfxtest::OpenGraphics();
        DisposeSpriteList(GAME_SPRITES);
        USEADVANCEDCOLORING = false;
    }
    void TearDown() override {
        DisposeSpriteList(GAME_SPRITES);
        USEADVANCEDCOLORING = false;
    }

    // Draws the picture (one row of pixels) recoloured by the scheme on a
    // grey screen and reads the row back.
    static std::vector<SDL_Color> DrawnRow(const std::string& name, const std::string& scheme, int width) {
        SDL_SetRenderDrawColor(GAME_RENDERER, GREY_BACKGROUND.r, GREY_BACKGROUND.g, GREY_BACKGROUND.b, 255);
        // Lifts any clip rectangle left by earlier drawing, which could cut the row off.
        SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
        SDL_RenderClear(GAME_RENDERER);
        // The whole row is one frame, width x 1, drawn as frame 0 at the top left corner, so pixel
        // x of the picture lands on screen pixel x.
        DrawSprite(ConfirmSprite(name, scheme, (int16_t)width, 1), SDL_Rect{0, 0, 0, 0}, 0);
        std::vector<SDL_Color> row;
        for (int x = 0; x < width; ++x) row.push_back(arttest::ReadPixel(x, 0));
        return row;
    }
};

// A cleared pixel. Only its alpha of 0 tells it from the opaque black that Px(0, 0, 0) gives, so
// comparisons with it must include alpha.
const SDL_Color NONE{0, 0, 0, 0};

SDL_Color Px(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return SDL_Color{r, g, b, a}; }

}  // namespace

TEST_F(Recolour, ScaleColorValueScalesByIntensityOver200AndCapsAt255) {
    struct Case {
        int16_t v, i;
        int expected;
    };
    // The result is v * i / 200, cut to a whole number: 199 * 100 / 200 = 99.5 gives 99. 255 * 256
    // / 200 = 326 is capped at 255, and a negative value ends at 0.
    for (const Case& c : {Case{200, 200, 200}, Case{255, 256, 255}, Case{100, 4, 2}, Case{199, 100, 99},
                          Case{0, 255, 0}, Case{-50, 200, 0}}) {
        EXPECT_EQ(ScaleColorValue(c.v, c.i), c.expected) << c.v << " x " << c.i;
    }
}

TEST_F(Recolour, PureColourSwapTakesOnlyExactRampShades) {
    const SDL_Color rSwap = Px(200, 0, 0);
    const SDL_Color ySwap = Px(0, 0, 200);
    const SDL_Color gSwap = Px(100, 200, 50);
    struct Case {
        SDL_Color in, out;
        const char* why;
    };
    // The pixel's intensity over 200 scales the swap colour. Green 100 is half, so GSwap (100,
    // 200, 50) becomes (50, 100, 25). The red case looks unchanged because RSwap is itself pure
    // red: 200 * 100 / 200 = 100.
    for (const Case& c : {
             Case{Px(120, 120, 0), Px(0, 0, 120), "a yellow shade takes YSwap at its intensity"},
             Case{Px(120, 100, 0), Px(120, 100, 0), "R and G differ: no ramp"},
             Case{Px(100, 0, 0, 77), Px(100, 0, 0, 77), "a red shade; alpha kept"},
             Case{Px(0, 100, 0), Px(50, 100, 25), "a green shade"},
             Case{Px(0, 0, 0), Px(0, 0, 0), "black stays black"},
             Case{Px(10, 20, 30), Px(10, 20, 30), "any other colour stays"},
         }) {
        EXPECT_EQ(C(SwapPixelRYGA(c.in, rSwap, ySwap, gSwap)), C(c.out)) << c.why;
    }
}

TEST_F(Recolour, HueSwapGreysTheUnsaturatedAndClearsSaturatedBlue) {
    const SDL_Color rSwap = Px(0, 100, 250);
    const SDL_Color ySwap = Px(1, 2, 3);
    const SDL_Color gSwap = Px(200, 200, 0);
    struct Case {
        SDL_Color in, out;
        const char* why;
    };
    // Hue runs from 0 to 6 and the largest channel is the value. For (200, 0, 100) the hue is (0 -
    // 100) / 200 = -0.5, wrapped to 5.5, which counts as red again. For (100, 90, 80) the
    // saturation is 20 / 100 = 0.2, too low for a swap, so the pixel turns grey at value 100.
    for (const Case& c : {
             Case{Px(200, 40, 40), Px(0, 100, 250), "h 0, s 0.8, V 200: RSwap itself"},
             Case{Px(100, 90, 80), Px(100, 100, 100), "s 0.2: grey of its value"},
             Case{Px(0, 0, 200), Px(0, 0, 0, 0), "saturated pure blue: fully transparent"},
             Case{Px(200, 200, 0), Px(1, 2, 3), "h 1, V 200: YSwap itself"},
             Case{Px(0, 100, 0), Px(100, 100, 0), "h 2: GSwap at V 100"},
             Case{Px(200, 0, 100), Px(0, 100, 250), "h 5.5 lies above 4: RSwap"},
         }) {
        EXPECT_EQ(C(SwapPixelHSVA(c.in, rSwap, ySwap, gSwap)), C(c.out)) << c.why;
    }
}

TEST_F(Recolour, PlainAlphaPicturesLoseBlackAndPureBlues) {
    // The rule looks only at red and green: if both are 0 the pixel is cleared, whatever its blue
    // or alpha. Black is simply the case with blue 0.
    EXPECT_EQ(C(ClearPixelBA(Px(0, 0, 0))), C(NONE));
    EXPECT_EQ(C(ClearPixelBA(Px(0, 0, 255))), C(NONE));
    EXPECT_EQ(C(ClearPixelBA(Px(0, 0, 17, 128))), C(NONE));
    EXPECT_EQ(C(ClearPixelBA(Px(0, 1, 255))), C(Px(0, 1, 255))) << "a blue with some green stays";
    EXPECT_EQ(C(ClearPixelBA(Px(8, 8, 8))), C(Px(8, 8, 8))) << "near-black stays";
}

TEST_F(Recolour, PalettePathTurnsRed199IntoTheSwapColour) {
    const SDL_Color rSwap = Px(10, 150, 250);
    const std::array<SDL_Color, 256> ref = ReferencePalette();
    // Red in the ramp is 4 * T - 1, so T = 50 gives 199 at index 113.
    EXPECT_EQ(C(ref[113]), C(Px(199, 0, 0))) << "red ramp entry T+63 for T = 50";
    EXPECT_EQ(C(ref[0]), C(Px(3, 3, 3)));
    EXPECT_EQ(C(ref[255]), C(Px(0, 255, 0)));

    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 24, SDL_PIXELFORMAT_RGB24);
    auto* px = static_cast<uint8_t*>(image->pixels);
    const uint8_t bytes[] = {199, 0, 0, 0, 0, 255, 100, 100, 100};
    // A plain copy is enough because there is one row, so padding at a row's end cannot shift any
    // pixel.
    std::copy(std::begin(bytes), std::end(bytes), px);
    SDL_SetColorKey(image, SDL_TRUE, SDL_MapRGB(image->format, 0, 0, 255));
    SDL_Surface* swapped = MakeSwapBitmap(image, rSwap, Px(0, 0, 0), Px(0, 0, 0));
    // The source is still the caller's to free, and the swapped surface is read after it is gone,
    // so it must not share the source's pixels.
    SDL_FreeSurface(image);
    ASSERT_NE(swapped, nullptr);
    ASSERT_NE(swapped->format->palette, nullptr);
    SDL_LockSurface(swapped);
    const auto* idx = static_cast<const uint8_t*>(swapped->pixels);
    const SDL_Color* colors = swapped->format->palette->colors;
    EXPECT_EQ(idx[0], 113);
    EXPECT_EQ(RGB(colors[idx[0]]), RGB(rSwap));
    EXPECT_EQ(idx[1], 0) << "the blue key maps to the transparent index";
    // The reference greys go in steps of 4, from 3 upward, so 100 is not among them and becomes
    // its nearest neighbour 99.
    EXPECT_EQ(RGB(colors[idx[2]]), RGB(Px(99, 99, 99))) << "the grey ramp is kept";
    SDL_UnlockSurface(swapped);
    // Starts at 1 so that the 0 expected below must have been written by SDL.
    uint32_t key = 1;
    EXPECT_EQ(SDL_GetColorKey(swapped, &key), 0);
    EXPECT_EQ(key, 0u);
    SDL_FreeSurface(swapped);

    // The same through the cache: a picture without alpha, drawn.
    arttest::WritePng("Image/pal.png", 3, 1, {Px(199, 0, 0), Px(0, 0, 255), Px(100, 100, 100)}, false);
    // The file has no alpha and the source blue carries the transparency, which the cache has to
    // turn into a colour key by itself.
    const std::vector<SDL_Color> row = DrawnRow("pal.png", "10 150 250 0 0 0 0 0 0", 3);
    EXPECT_EQ(RGB(row[0]), RGB(rSwap));
    EXPECT_EQ(RGB(row[1]), RGB(GREY_BACKGROUND)) << "the key is transparent";
    EXPECT_EQ(RGB(row[2]), RGB(Px(99, 99, 99)));
}

TEST_F(Recolour, AdvancedColouringRedefinesAnOwnPaletteInPlace) {
    std::array<SDL_Color, 256> palette = ReferencePalette();
    SetSwapRamps(palette, Px(10, 150, 250), Px(100, 100, 100), Px(200, 200, 200));
    EXPECT_EQ(RGB(palette[113]), RGB(Px(10, 150, 250)));
    // The scale is 4 * T / 200, which is 1 at T = 50 and 1.28 at T = 64: 10 becomes 12, 150
    // becomes 192, and 250 would be 320 and stops at 255.
    EXPECT_EQ(RGB(palette[127]), RGB(Px(12, 192, 255))) << "T = 64: 1.28 times the swap colour, capped";
    EXPECT_EQ(RGB(palette[10]), RGB(Px(43, 43, 43))) << "greys untouched";

    // A paletted picture laid out like the reference palette.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    const std::array<SDL_Color, 256> ref = ReferencePalette();
    SDL_SetPaletteColors(image->format->palette, ref.data(), 0, 256);
    // By the stored palette this pixel is red 199 and the next one grey 43, so only the first may
    // change when the ramps are redefined.
    static_cast<uint8_t*>(image->pixels)[0] = 113;
    static_cast<uint8_t*>(image->pixels)[1] = 10;
    IMG_SavePNG(image, "Image/indexed.png");
    SDL_FreeSurface(image);
    // Must be set before the picture is first loaded, since the sprite is recoloured on its way
    // into the cache.
    USEADVANCEDCOLORING = true;
    const std::vector<SDL_Color> row = DrawnRow("indexed.png", "10 150 250 0 0 0 0 0 0", 2);
    EXPECT_EQ(RGB(row[0]), RGB(Px(10, 150, 250)));
    EXPECT_EQ(RGB(row[1]), RGB(Px(43, 43, 43)));
}

TEST_F(Recolour, EachAlphaPathThroughTheCache) {
    const std::vector<SDL_Color> pixels{Px(120, 120, 0), Px(120, 100, 0), Px(200, 40, 40), Px(0, 0, 200),
                                        Px(100, 90, 80)};
    // The three files hold the same pixels, so a difference in the results comes from the name
    // alone: .psc takes exact ramp shades, .nsc is left as it is, and a plain name is swapped by
    // hue.
    arttest::WritePng("Image/mech.psc.png", 5, 1, pixels, true);
    arttest::WritePng("Image/mech.png", 5, 1, pixels, true);
    arttest::WritePng("Image/mech.nsc.png", 5, 1, pixels, true);

    std::vector<SDL_Color> row = DrawnRow("mech.psc.png", "0 100 250 0 0 200 0 0 0", 5);
    EXPECT_EQ(RGB(row[0]), RGB(Px(0, 0, 120))) << "yellow shade with YSwap (0, 0, 200)";
    EXPECT_EQ(RGB(row[1]), RGB(Px(120, 100, 0))) << "no ramp: unchanged";

    row = DrawnRow("mech.png", "0 100 250 0 0 200 0 0 0", 5);
    EXPECT_EQ(RGB(row[2]), RGB(Px(0, 100, 250))) << "hue swap with RSwap";
    EXPECT_EQ(RGB(row[3]), RGB(GREY_BACKGROUND)) << "saturated blue is transparent";
    EXPECT_EQ(RGB(row[4]), RGB(Px(100, 100, 100)));

    row = DrawnRow("mech.nsc.png", "0 100 250 0 0 200 0 0 0", 5);
    for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(RGB(row[i]), RGB(pixels[i])) << "never swapped, pixel " << i;

    // The same file with an empty scheme is a cache entry of its own, so the hue-swapped sprite
    // drawn earlier is not reused. Blue still vanishes, but by the rule for plain alpha pictures,
    // and red 200 now stays.
    row = DrawnRow("mech.png", "", 5);
    EXPECT_EQ(RGB(row[3]), RGB(GREY_BACKGROUND)) << "a plain alpha picture loses its pure blue";
    EXPECT_EQ(RGB(row[2]), RGB(Px(200, 40, 40)));
    // Only looks the sprite up; the entry exists because DrawnRow has just loaded it with this
    // name and scheme.
    ASSERT_NE(LocateSpriteByNameColor("mech.png", ""), nullptr);
    EXPECT_TRUE(LocateSpriteByNameColor("mech.png", "")->ALPHA_BLENDING);
}

TEST_F(Recolour, ColourSchemeStringsGiveThreeColours) {
    struct Case {
        std::string scheme;
        std::vector<SDL_Color> colors;
        const char* why;
    };
    for (const Case& c : {
             Case{"200 0 0 0 0 200 100 100 100", {Px(200, 0, 0), Px(0, 0, 200), Px(100, 100, 100)}, "nine numbers"},
             Case{"1 2 3 4 5 6", {Px(1, 2, 3), Px(4, 5, 6), Px(0, 0, 0)}, "six numbers leave green black"},
             Case{"300 -5 abc 7", {Px(255, 0, 0), Px(7, 0, 0), Px(0, 0, 0)}, "capped, negative and junk count 0"},
             Case{"", {Px(0, 0, 0), Px(0, 0, 0), Px(0, 0, 0)}, "empty"},
         }) {
        // GenerateColor takes its numbers off the front of the string, so it works on a copy and
        // successive calls give successive colours.
        std::string rest = c.scheme;
        for (const SDL_Color& expected : c.colors) {
            // Starts at 9 so that a channel left unwritten when the numbers run out would be
            // noticed. In "300 -5 abc 7" the second colour finds only the 7, and its green and
            // blue must become 0.
            SDL_Color got{9, 9, 9, 9};
            GenerateColor(rest, got);
            EXPECT_EQ(RGB(got), RGB(expected)) << c.why;
        }
        EXPECT_EQ(rest, "") << c.why << ": the string is used up";
    }
}

TEST_F(Recolour, RandomColorStringPicksAMemberOfTheSet) {
    // The list loaded before is released first, as the assignment below would lose it.
    DisposeSAtt(MASTERCOLORLIST);
    MASTERCOLORLIST = ReadStringList(
        "%% colours\n"
        "---+--:Ten <10 20 30>\n"
        "+-----:Other <1 2 3>\n"
        "+--+--:Forty <40 50 60>\n"
        "---+\n");
    // Ten and Forty have a plus in the fourth place and Other has not. The comment line and the
    // last line, which carries no colour, add no member.
    EXPECT_EQ(ColorSetMembers(MASTERCOLORLIST, CS_PRIMARYMECHA), (std::vector<std::string>{"10 20 30", "40 50 60"}));
    // A fixed seed makes the 60 draws repeatable, so the check that both members turn up cannot
    // fail by chance from run to run.
    SeedRandom(7);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(RandomColorString(CS_PRIMARYMECHA));
    EXPECT_EQ(seen, (std::set<std::string>{"10 20 30", "40 50 60"}));
    EXPECT_EQ(RandomColorString(CS_DETAILING), "100 100 100") << "no member";
    // Set 0 has no members even though two entries have a plus in the first place, so sets are not
    // counted from 0.
    EXPECT_EQ(ColorSetMembers(MASTERCOLORLIST, 0), std::vector<std::string>{});
    DisposeSAtt(MASTERCOLORLIST);
    EXPECT_EQ(RandomColorString(CS_CLOTHING), "100 100 100") << "no list";
}
