// Graphics start-up: the exit codes and lines of a missing font or standard
// message file, the font search order, the window size, the standard
// messages, the interface sheets, a finish that frees everything, and the
// canvas every frame is drawn on, with the pointer added to its copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlzones.h"
#include "platform/paths.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "gfx/sdltext.h"
#include "tests/support/logcapture.h"
#include "tests/support/picture_sdl.h"
#include "tests/support/sandbox.h"

namespace {

// The graphics are not started here: tests change files, fonts or settings first and then start
// them, since these are read during the start.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        gfxtest::StartTextModules();
        gfxtest::UseShippedFonts();
    }
};

using gfxtest::StartGraphics;

}  // namespace

TEST_F(Startup, MissingStandardMessageFileExitsWithCode1) {
    std::remove("GameData/messages.txt");
    // EXPECT_EXIT runs the start in a child process, so the exit does not end the test run. The
    // text is a pattern matched against the child's stderr, hence the escaped full stop.
    EXPECT_EXIT(StartGraphics(), testing::ExitedWithCode(1), "Standard_Message_File was not found\\.");
}

TEST_F(Startup, MessageFileWithOnlyItsHeaderCountsAsMissing) {
    // The file can be opened but holds no message line, and that ends the start in the same way as
    // no file at all.
    hvtest::WriteFile("GameData/messages.txt", "%%% header only\n");
    EXPECT_EXIT(StartGraphics(), testing::ExitedWithCode(1), "Standard_Message_File was not found\\.");
}

TEST_F(Startup, NoFontExitsWithCode1) {
    // Every candidate of both lists has to go, because SetUp has just filled them with fonts that
    // open.
    for (auto* list : {&FONTSEARCHNAME_BIG, &FONTSEARCHNAME_SMALL}) {
        for (FontSearchNameDesc& candidate : *list) candidate.FONTFILE = "no-such-font.ttf";
    }
    // The video is opened first, so the exit comes from the font search and not from a missing
    // window.
    EXPECT_EXIT(
        {
            InitVideo();
            InitSdlgfxModule();
        },
        testing::ExitedWithCode(1), "No fonts were found\\.");
}

TEST_F(Startup, NoWindowOrRendererExitsWithCode255) {
    // The environment is changed inside the child process only, so the renderer check below and
    // later tests keep the driver they had.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            InitVideo();
        },
        testing::ExitedWithCode(255), "SDL_CreateWindow\\(\\) failed\\. : ");
    // The dummy driver has no accelerated renderer.
    EXPECT_EXIT(
        {
            SDL_RENDERERMODE = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            InitVideo();
        },
        testing::ExitedWithCode(255), "SDL_CreateRenderer\\(\\) failed\\. : ");
}

TEST_F(Startup, FontSearchTriesEveryFolderOfACandidateBeforeTheNext) {
    // The graphics are not started in this test, so the font library has to be initialised before
    // a font can be opened.
    TTF_Init();
    std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM> candidates{};
    // Slots 0 and 1 stay empty. Slot 3 names another font, which would show up in the log if the
    // search went folder by folder through all the candidates.
    candidates[2] = FontSearchNameDesc{"VeraBd.ttf", 0, 14};
    candidates[3] = FontSearchNameDesc{"Vera.ttf", 0, 14};
    testing::internal::CaptureStderr();
    TTF_Font* font = SearchAndOpenFont(candidates, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(font, nullptr);
    TTF_CloseFont(font);
    // The empty candidates are not tried; the file is only in folder 2.
    EXPECT_EQ(log, "[Name:2;Dir:1]=VeraBd.ttf\n[Name:2;Dir:2]=" + NativePath("Image\\VeraBd.ttf") + "\n");
}

TEST_F(Startup, ThePointSizeArgumentOverridesTheCandidates) {
    TTF_Init();
    std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM> candidates{};
    candidates[1] = FontSearchNameDesc{"VeraBd.ttf", 0, 10};
    testing::internal::CaptureStderr();
    TTF_Font* small = SearchAndOpenFont(candidates, 0);
    // A size of 0 takes the candidate's own 10 points, and 30 replaces it. Three times the size
    // leaves room for rounding in the check for more than double the height.
    TTF_Font* large = SearchAndOpenFont(candidates, 30);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(TTF_FontHeight(large), 2 * TTF_FontHeight(small));
    TTF_CloseFont(small);
    TTF_CloseFont(large);
}

TEST_F(Startup, FontsFoundOnlyInTheSystemFolderOpen) {
    // The system folder lies outside the sandbox and the test cannot fill it, so it is skipped
    // where the font is not installed.
    if (!hvtest::Exists(std::string(SystemFontFolders()[0]) + "/VeraMono.ttf")) GTEST_SKIP() << "fonts not installed";
    TTF_Init();
    // The copy in the data folder would be found first and end the search before it reached the
    // system folder.
    std::remove("Image/VeraMono.ttf");
    std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM> candidates{};
    candidates[0] = FontSearchNameDesc{"VeraMono.ttf", 0, 12};
    testing::internal::CaptureStderr();
    TTF_Font* font = SearchAndOpenFont(candidates, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(font, nullptr);
    TTF_CloseFont(font);
    EXPECT_NE(log.find("[Name:0;Dir:7]=/usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf"), std::string::npos)
        << log;
}

TEST_F(Startup, OpensTheWindowAtTheConfiguredSizeAndScalesTheZones) {
    // Set before the start, which opens the window and scales the zones from these values.
    SCREENSIZE_WIDTH = 1024;
    SCREENSIZE_HEIGHT = 768;
    StartGraphics();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(GAME_WINDOW, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(SDL_VIDEOMODEFLAG, VIDEOMODE_RESIZABLE);
    EXPECT_EQ(QRLVIEWER_WINDOWID, -1);
    // The product is taken before the division, and the rest is dropped: 220 * 1024 / 800 gives
    // 281 and 205 * 768 / 600 gives 262.
    EXPECT_EQ(ZONE_MENURIGHT.W, 220 * 1024 / 800);
    EXPECT_EQ(ZONE_MENURIGHT.H, 205 * 768 / 600);
    EXPECT_NE(GAME_FONT, nullptr);
    EXPECT_NE(INFO_FONT, nullptr);
    EXPECT_EQ(NumConsoleLines(), 0);
}

TEST_F(Startup, MsgStringFindsTheFirstLineOfAKey) {
    hvtest::WriteFile("GameData/messages.txt",
                      "%%% header\nGREETING <Hello>\nGreeting <Second>\nPLAIN_KEY <a <b> c>\n");
    LoadStandardMessages();
    EXPECT_EQ(MsgString("GREETING"), "Hello");
    // Keys match without regard to case, so the second line of the file is the same key again and
    // its text is never reached.
    EXPECT_EQ(MsgString("greeting"), "Hello");
    // The text runs from the first opening bracket to the first closing one; an inner opening
    // bracket is kept as text, and what follows the first closing one is lost.
    EXPECT_EQ(MsgString("PLAIN_KEY"), "a <b");
    EXPECT_EQ(MsgString("ABSENT"), "");
}

TEST_F(Startup, TakesTheInterfaceSheetsAndMakesTheBackdropTranslucent) {
    arttest::WriteInterfaceSheets();
    SLEEPGRANULARITY = 0;
    // The opaque round comes second, so its 255 also shows that the level of 224 from the first
    // round is not carried over into a new start.
    for (const bool transparent : {true, false}) {
        TRANSPARENT_INTERFACE = transparent;
        // A new capture for each round, in place before the start, since missing sheets are
        // reported while it runs.
        hvtest::LogCapture log;
        StartGraphics();
        EXPECT_EQ(log.CountPrefix("Sprite data"), 0) << "every interface sheet is there";
        struct Sheet {
            SpriteRef ref;
            const char* name;
            int16_t w, h;
        };
        for (const Sheet& s : {Sheet{CURSOR_SPRITE, "cursor.png", 8, 16}, Sheet{INFOBOX_BORDER, "sys_boxborder.png", 8, 8},
                               Sheet{INFOBOX_BACKDROP, "sys_boxbackdrop.png", 16, 16}}) {
            const SensibleSprite* e = SpriteEntry(s.ref);
            ASSERT_NE(e, nullptr) << s.name;
            EXPECT_EQ(e->NAME, s.name);
            EXPECT_EQ(e->COLOR, "");
            EXPECT_EQ(e->W, s.w);
            EXPECT_EQ(e->H, s.h);
            ASSERT_NE(e->IMG, nullptr) << s.name;
        }
        uint8_t alpha = 0;
        SDL_GetTextureAlphaMod(SpriteEntry(INFOBOX_BACKDROP)->IMG, &alpha);
        EXPECT_EQ(alpha, transparent ? 224 : 255);
        SDL_GetTextureAlphaMod(SpriteEntry(INFOBOX_BORDER)->IMG, &alpha);
        EXPECT_EQ(alpha, 255) << "the border stays opaque";
        EXPECT_EQ(ZONE_DIALOG.w, 552) << "the in-play layout is set";
    }
    // The setting is global and outlives the test, so it is put back for those that follow in the
    // same process.
    TRANSPARENT_INTERFACE = true;
}

TEST_F(Startup, EachMissingInterfaceSheetIsLoggedOnce) {
    for (const char* sheet : {"cursor.png", "sys_boxborder.png", "sys_boxbackdrop.png"}) {
        std::remove((std::string("Image/") + sheet).c_str());
    }
    SLEEPGRANULARITY = 0;
    hvtest::LogCapture log;
    StartGraphics();
    for (const char* sheet : {"cursor.png", "sys_boxborder.png", "sys_boxbackdrop.png"}) {
        EXPECT_EQ(log.Count(std::string("Sprite data \"") + sheet + "\" is not found."), 1) << sheet;
    }
    // The total of three shows that the start asks for no other sheet that is missing.
    EXPECT_EQ(log.CountPrefix("Sprite data"), 3);
    arttest::DrawRecorder rec;
    // The entries of both box sheets exist here but hold no picture, a different case from a stale
    // reference.
    InfoBox(SDL_Rect{100, 100, 50, 50});
    EXPECT_TRUE(rec.All().empty()) << "boxes without their sheets draw nothing";
}

TEST_F(Startup, TheFinishLeavesNoSpriteOrSound) {
    arttest::WriteInterfaceSheets();
    arttest::WriteWav("Sound/start.wav", 50);
    SLEEPGRANULARITY = 0;
    StartGraphics();
    // The colour string makes this a recoloured entry, so the finish has to free that kind too.
    // With the three interface sheets it makes the four counted below.
    ConfirmSprite("sys_logo.png", "10 20 30 40 50 60 70 80 90", 500, 218);
    ASSERT_NE(SOUNDEFFECTLIST, nullptr);
    EXPECT_EQ(NumSprites(), 4);
    // A copy, so the check after the finish does not depend on whether the global reference itself
    // was reset.
    const SpriteRef border = INFOBOX_BORDER;
    gfxtest::CloseGraphics();
    EXPECT_EQ(GAME_SPRITES, nullptr);
    EXPECT_EQ(NumSprites(), 0);
    EXPECT_EQ(SOUNDEFFECTLIST, nullptr);
    EXPECT_EQ(SpriteEntry(border), nullptr);
    EXPECT_EQ(SpriteEntry(INFOBOX_BACKDROP), nullptr);
    // Anything left would be reported by the leak checker at exit.
}

namespace {

uint32_t PixelAt(const hvshot::Picture& p, int x, int y) { return p.At(x, y); }

// The rectangle goes to whatever target is current: the canvas after DrawOnScreen, the window
// after the target was set to null. The tests below switch between the two on purpose.
void Fill(const SDL_Rect& r, uint8_t red, uint8_t green, uint8_t blue) {
    SDL_SetRenderDrawColor(GAME_RENDERER, red, green, blue, 255);
    SDL_RenderFillRect(GAME_RENDERER, &r);
}

// What the window itself holds (the software renderer keeps its back buffer
// after a present, so this is the frame last presented).
hvshot::Picture WindowPicture() {
    // A null target is the window itself. DrawOnScreen then makes the canvas the target again;
    // without it, later drawing would go to the window and be missing from the next frame.
    SDL_SetRenderTarget(GAME_RENDERER, nullptr);
    hvshot::Picture p = hvshot::FromRenderer(GAME_RENDERER);
    DrawOnScreen();
    return p;
}

}  // namespace

// An accelerated renderer's window holds nothing reliable after a present;
// green poured into it stands for that.  A frame drawn over the last one (a
// menu without a redraw callback) still shows the last frame around it.
TEST_F(Startup, AFrameDrawnOverTheLastStandsWholeWhateverTheWindowKept) {
    SCREENSIZE_WIDTH = 800;
    SCREENSIZE_HEIGHT = 600;
    StartGraphics();
    ASSERT_NE(ScreenCanvas(), nullptr);
    ClrScreen();
    // 200 is 0xC8, so this square reads back as 0xC80000.
    Fill({100, 100, 50, 50}, 200, 0, 0);
    HVFlip();
    // The green goes to the window alone; the canvas still holds the first frame.
    SDL_SetRenderTarget(GAME_RENDERER, nullptr);
    Fill({0, 0, 800, 600}, 0, 255, 0);
    DrawOnScreen();
    // There is no ClrScreen before this second frame, so the red square can only come from what
    // the canvas kept.
    Fill({300, 300, 20, 20}, 0, 0, 200);
    HVFlip();
    const hvshot::Picture shown = WindowPicture();
    ASSERT_EQ(shown.W, 800);
    EXPECT_EQ(PixelAt(shown, 120, 120), 0xC80000u);
    EXPECT_EQ(PixelAt(shown, 310, 310), 0x0000C8u);
    // Black here shows that the presented canvas covered all the green, also where neither frame
    // drew a square.
    EXPECT_EQ(PixelAt(shown, 10, 10), 0u);
    // WindowPicture has left the canvas as the target, so FromRenderer reads the canvas here.
    // Compare gives a false value when the two pictures agree.
    EXPECT_FALSE(hvshot::Compare(shown, hvshot::FromRenderer(GAME_RENDERER))) << "screenshots read the frame shown";

    // A larger window gets a canvas of its size that keeps the last frame.
    SDL_Event ev{};
    // The event is filled in by hand, with the new width in data1 and the height in data2, and
    // handed straight to the handler without passing through SDL's queue.
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_RESIZED;
    ev.window.data1 = 1024;
    ev.window.data2 = 768;
    ASSERT_TRUE(HandleWindowResize(ev));
    int w = 0, h = 0;
    SDL_QueryTexture(ScreenCanvas(), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    // This spot lies outside the old 800 x 600, so it shows only if the new canvas is really
    // larger and is the current target.
    Fill({900, 700, 10, 10}, 0, 0, 200);
    HVFlip();
    const hvshot::Picture larger = WindowPicture();
    ASSERT_EQ(larger.W, 1024);
    EXPECT_EQ(PixelAt(larger, 120, 120), 0xC80000u);
    EXPECT_EQ(PixelAt(larger, 905, 705), 0x0000C8u);
}

// Text blocks are drawn in a texture of their own; the screen's clip
// rectangle and viewport are the same after one as before.
TEST_F(Startup, DrawingATextBlockKeepsTheScreensClipAndViewport) {
    StartGraphics();
    // Neither rectangle is the default, so drawing that merely reset the state would be noticed.
    const SDL_Rect viewport{40, 30, 400, 300};
    const SDL_Rect clip{10, 10, 100, 50};
    SDL_RenderSetViewport(GAME_RENDERER, &viewport);
    SDL_RenderSetClipRect(GAME_RENDERER, &clip);
    // The texture belongs to the caller, who has to destroy it.
    SDL_Texture* block = PrettyPrint("Two words", 200, SDL_Color{255, 255, 255, 255}, false, GAME_FONT);
    ASSERT_NE(block, nullptr);
    SDL_DestroyTexture(block);
    SDL_Rect nowViewport{};
    SDL_Rect nowClip{};
    SDL_RenderGetViewport(GAME_RENDERER, &nowViewport);
    SDL_RenderGetClipRect(GAME_RENDERER, &nowClip);
    // SDL resets the viewport and the clip rectangle when a texture becomes the target. The canvas
    // is a texture too, so going back to it is not enough and both have to be set again.
    EXPECT_EQ(SDL_GetRenderTarget(GAME_RENDERER), ScreenCanvas());
    EXPECT_TRUE(SDL_RenderIsClipEnabled(GAME_RENDERER));
    EXPECT_TRUE(SDL_RectEquals(&nowViewport, &viewport));
    EXPECT_TRUE(SDL_RectEquals(&nowClip, &clip));
    // Null stands for the whole target and for no clipping, which later drawing expects.
    SDL_RenderSetViewport(GAME_RENDERER, nullptr);
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

// The full-screen pointer is drawn on the window's copy of each frame: a
// frame presented again with the pointer moved (a menu without a redraw)
// shows it at its new place only.
TEST_F(Startup, ThePointerShowsWhereItIsAndLeavesNoTrail) {
    SCREENSIZE_WIDTH = 800;
    SCREENSIZE_HEIGHT = 600;
    StartGraphics();
    ClrScreen();
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(red, nullptr);
    SDL_FillRect(red, nullptr, SDL_MapRGB(red->format, 200, 0, 0));
    // The texture belongs to the renderer, so it can only be made after the start. It holds its
    // own copy of the pixels, and the surface can go at once.
    MOUSE_POINTER = SDL_CreateTextureFromSurface(GAME_RENDERER, red);
    SDL_FreeSurface(red);
    ASSERT_NE(MOUSE_POINTER, nullptr);
    MOUSE_X = 100;
    MOUSE_Y = 100;
    HVFlip();
    const hvshot::Picture first = WindowPicture();
    // Reads the canvas, since WindowPicture has made it the target again. A pointer drawn there
    // would stay in the next frame.
    EXPECT_EQ(PixelAt(hvshot::FromRenderer(GAME_RENDERER), 102, 102), 0u) << "the pointer is not on the frame";
    // Only the pointer moves and nothing is redrawn, so the second flip presents the same canvas
    // again.
    MOUSE_X = 300;
    HVFlip();
    const hvshot::Picture second = WindowPicture();
    // Freed before the ASSERT lines, which leave the test at once when they fail. The null that
    // follows keeps a later flip from using the destroyed texture.
    SDL_DestroyTexture(MOUSE_POINTER);
    MOUSE_POINTER = nullptr;
    ASSERT_EQ(first.W, 800);
    ASSERT_EQ(second.W, 800);
    EXPECT_EQ(PixelAt(first, 102, 102), 0xC80000u);
    EXPECT_EQ(PixelAt(second, 302, 102), 0xC80000u);
    // The old place is black again because the window received a fresh copy of the frame before
    // the pointer was added.
    EXPECT_EQ(PixelAt(second, 102, 102), 0u) << "the pointer left a trail";
}
