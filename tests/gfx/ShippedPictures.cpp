// The shipped pictures as the game draws them: every recoloured sheet of
// the art (each portrait of the catalogue, each shipped design's map sheet
// and large picture, the map sheets of people, machines and monsters) is
// loaded through the sprite cache with a random scheme of its colour sets,
// drawn frame by frame under SDL's dummy driver and read back: no pixel is
// left in the recolouring keys.  The sheets the gear kinds fall back on are
// all there.
#include <gtest/gtest.h>

#include <string>

#include "core/rnd.h"
#include "core/gears_base.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "tests/gfx/arttable.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/picture_sdl.h"
#include "tests/support/sandbox.h"

namespace {

class ShippedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        gfxtest::StartGraphics();
        SeedRandom(79);
    }
    void TearDown() override { gfxtest::CloseGraphics(); }

    // A scheme as the game builds one: people and their portraits from the
    // sets of clothing, skin and hair, machines from the three paints.
    static std::string SchemeFor(const std::string& file) {
        const bool person = file.rfind("por_", 0) == 0 || file.rfind("cha_", 0) == 0 || file.rfind("monster_", 0) == 0;
        const int16_t first = person ? CS_CLOTHING : CS_PRIMARYMECHA;
        return RandomColorString(first) + " " + RandomColorString((int16_t)(first + 1)) + " " +
               RandomColorString((int16_t)(first + 2));
    }

    // Every frame of the sheet drawn side by side on a cleared screen, read
    // back; the frames' area of the screen.
    static hvshot::Picture DrawFrames(const std::string& file, const std::string& scheme, int w, int h, int frames,
                                      hvshot::Rect& area) {
        SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 255);
        SDL_RenderClear(GAME_RENDERER);
        const SpriteRef spr = ConfirmSprite(file, scheme, (int16_t)w, (int16_t)h);
        const int perRow = std::max(1, 800 / w);
        for (int f = 0; f < frames; ++f)
            DrawSprite(spr, SDL_Rect{(f % perRow) * w, (f / perRow) * h, 0, 0}, (int16_t)f);
        area = hvshot::Rect{0, 0, std::min(frames, perRow) * w, ((frames + perRow - 1) / perRow) * h};
        return hvshot::FromRenderer(GAME_RENDERER);
    }

    static long DrawnPixels(const hvshot::Picture& p, hvshot::Rect r) {
        long n = 0;
        for (int y = r.Y; y < r.Y + r.H && y < p.H; ++y)
            for (int x = r.X; x < r.X + r.W && x < p.W; ++x) n += p.At(x, y) != 0;
        return n;
    }
};

TEST_F(ShippedPictures, EveryRecolouredSheetDrawsWithoutAKeyColour) {
    int sheets = 0;
    for (const arttest::SheetRow& row : arttest::ArtTable(".")) {
        if (row.conv != arttest::Conv::C || row.file.rfind("Image/", 0) != 0) continue;
        const std::string file = row.file.substr(6);
        if (file == "color_menu_swatch.png") continue;  // a swatch is always drawn in one colour of the list
        const std::string scheme = SchemeFor(file);
        SCOPED_TRACE(file + " in " + scheme);
        hvshot::Rect area;
        const hvshot::Picture shot = DrawFrames(file, scheme, row.w, row.h, row.frames, area);
        ASSERT_FALSE(shot.Empty());
        EXPECT_GT(DrawnPixels(shot, area), 0) << "nothing drawn";
        EXPECT_EQ(hvshot::CountKeyColours(shot, area).Describe(), "no key-colour pixel");
        CleanSpriteList();
        ++sheets;
    }
    EXPECT_GE(sheets, 100);
}

// A colour of the list, at any shade the recolouring makes of it (the
// highlights clipped at 255 included), never lands on a key ramp, so a
// painted picture cannot pass for an unpainted one.
TEST_F(ShippedPictures, NoColourOfTheListPaintsAKeyAtAnyShade) {
    int colours = 0;
    for (SAttPtr line = MASTERCOLORLIST; line != nullptr; line = line->Next) {
        if (line->Info.size() <= 6 || line->Info.find('<') == std::string::npos) continue;
        std::string text = RetrieveAString(line->Info);
        SDL_Color c{};
        GenerateColor(text, c);
        ++colours;
        for (int v = 0; v <= 255; ++v) {
            const uint32_t shade = hvshot::Rgb(ScaleColorValue(c.r, (int16_t)v), ScaleColorValue(c.g, (int16_t)v),
                                               ScaleColorValue(c.b, (int16_t)v));
            EXPECT_FALSE(hvshot::IsKeyColour(shade)) << line->Info << " at shade " << v;
        }
    }
    EXPECT_GE(colours, 30);
}

TEST_F(ShippedPictures, WithoutASchemeThePictureShowsItsKeys) {
    // The check above sees keys where they are: a portrait drawn with no
    // scheme keeps its key ramps.
    hvshot::Rect area;
    const hvshot::Picture shot = DrawFrames("por_m_dorn.png", "", 100, 150, 1, area);
    EXPECT_GT(hvshot::CountKeyColours(shot, area).Count, 500);
}

TEST_F(ShippedPictures, TheSheetsEveryKindFallsBackOnAreThere) {
    std::vector<std::string> sheets = {MINI_SPRITE, DEFAULTMALESPRITENAME, DEFAULTFEMALESPRITENAME, ITEMS_SPRITE_NAME,
                                       "mecha_noimage.png"};
    for (size_t form = 1; form < FORM_DEFAULT.size(); ++form) sheets.emplace_back(FORM_DEFAULT[form]);
    for (const std::string& file : sheets) {
        const SensibleSprite* e = SpriteEntry(ConfirmSprite(file, "", 64, 64));
        EXPECT_TRUE(e != nullptr && e->IMG != nullptr) << file;
    }
}

}  // namespace
