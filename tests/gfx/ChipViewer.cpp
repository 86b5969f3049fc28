// The chip viewer window: its drawing area and scroll bars, the keys and
// the wheel, window events, stamped diagrams read back, presenting once per
// cycle, the configuration it leaves, the shipped diagram and cursors, its
// place beside the game window, the keyboard staying with the game, and the
// real program's arena battle showing the default chip's diagram.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/errmsg.h"
#include "gfx/sdlinit.h"
#include "tests/gfx/viewertest.h"
#include "tests/support/logcapture.h"
#include "tests/support/picture_sdl.h"
#include "tests/support/runprogram.h"
#include "tests/support/strictskip.h"
#include "ui/chipviewer.h"

namespace {

using viewertest::CursorCorner;
using viewertest::SameRGB;

class ChipViewer : public viewertest::ViewerTest {};

TEST_F(ChipViewer, TheDrawingAreaAndTheThumbs) {
    const ViewerGeometry g{300, 240, 12};
    // 300 less the 12 of the scroll bar and the 32 of the gauge at the left leaves 256.
    EXPECT_EQ(g.DrawWidth(), 256);
    EXPECT_EQ(HorizontalThumb(g, 1, ScalingOfDecibels(0)).w, 8);
    EXPECT_EQ(HorizontalThumb(g, 1, ScalingOfDecibels(20)).w, 0) << "invisible when zoomed in";
    // Zoomed this far out, the thumb would run past its track. Its right end must stop at 288,
    // where the 12 pixels of the vertical bar begin.
    const SDL_Rect far = HorizontalThumb(g, 1, ScalingOfDecibels(-40));
    EXPECT_EQ(far.x + far.w, 300 - 12) << "cut at the track's end";
    const SDL_Rect late = VerticalThumb(g, 51, ScalingOfDecibels(0));
    // Offsets count from 1, so offset 51 has 50 cells before it: the thumb starts 50 hundredths
    // down the drawing height, below the 32 pixels of the gauge.
    EXPECT_EQ(late.y, 50 * g.DrawHeight() / 100 + 32);
}

TEST_F(ChipViewer, ScrollBarPressesPickCells) {
    const ViewerGeometry g{300, 240, 12};
    // A press and the offsets it should give. With a bar thickness of 12, the horizontal bar
    // begins at y = 228 and the vertical one at x = 288, so (295, 235) lies in both and sets both
    // offsets. The last pixel before the corner gives 99; 100 is reached only in the corner here.
    struct Case {
        int x, y;
        int16_t wantX, wantY;
    } cases[] = {
        {32, 235, 1, 1},    // the bar's left end
        {287, 235, 99, 1},  // its last pixel
        {295, 235, 100, 100},  // the corner square beyond it (both bars)
        {295, 32, 1, 1},    // the vertical bar's top
    };
    for (const Case& c : cases) {
        int16_t ox = 1, oy = 1;
        EXPECT_TRUE(ScrollBarPress(g, c.x, c.y, ox, oy));
        EXPECT_EQ(ox, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(oy, c.wantY) << c.x << "," << c.y;
    }
    // Starting at 5 instead of 1 makes a stray write visible, since 1 is also what a press at the
    // start of a bar gives.
    int16_t ox = 5, oy = 5;
    EXPECT_FALSE(ScrollBarPress(g, 100, 100, ox, oy)) << "the drawing area is no bar";
    EXPECT_EQ(ox, 5);
}

TEST_F(ChipViewer, KeysAndTheWheelMoveAndZoomWithinLimits) {
    // A key, the state before it and the state wanted after it. The rows cover letters, arrows and
    // keypad digits, diagonal steps that change both offsets, and the limits: offsets stay within
    // 1 to 100 and the scale within -40 to 20 dB. At a limit the key is still taken but changes
    // nothing, while either zero key brings the scale back to -5 from any value.
    struct Case {
        SDL_Keycode key;
        int16_t startX, startY, startDb;
        int16_t wantX, wantY, wantDb;
    } cases[] = {
        {SDLK_h, 5, 5, -5, 4, 5, -5},       {SDLK_LEFT, 1, 5, -5, 1, 5, -5},
        {SDLK_KP_6, 100, 5, -5, 100, 5, -5}, {SDLK_l, 5, 5, -5, 6, 5, -5},
        {SDLK_k, 5, 5, -5, 5, 4, -5},       {SDLK_j, 5, 100, -5, 5, 100, -5},
        {SDLK_y, 5, 5, -5, 4, 4, -5},       {SDLK_KP_9, 5, 5, -5, 6, 4, -5},
        {SDLK_b, 5, 5, -5, 4, 6, -5},       {SDLK_n, 5, 5, -5, 6, 6, -5},
        {SDLK_PAGEUP, 1, 1, 20, 1, 1, 20},  {SDLK_PAGEUP, 1, 1, 0, 1, 1, 1},
        {SDLK_PAGEDOWN, 1, 1, -40, 1, 1, -40}, {SDLK_0, 1, 1, 12, 1, 1, -5},
        {SDLK_KP_0, 1, 1, -30, 1, 1, -5},
    };
    for (const Case& c : cases) {
        // The view lives in globals, so each row sets all three values first and does not depend
        // on the row before it.
        QRLVIEWER_IMAGE_OFFSET_X = c.startX;
        QRLVIEWER_IMAGE_OFFSET_Y = c.startY;
        QRLVIEWER_IMAGE_SCALING_DB = c.startDb;
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = c.key;
        EXPECT_TRUE(QRL_Viewer_EventDriven(ev));
        EXPECT_EQ(QRLVIEWER_IMAGE_OFFSET_X, c.wantX) << SDL_GetKeyName(c.key);
        EXPECT_EQ(QRLVIEWER_IMAGE_OFFSET_Y, c.wantY) << SDL_GetKeyName(c.key);
        EXPECT_EQ(QRLVIEWER_IMAGE_SCALING_DB, c.wantDb) << SDL_GetKeyName(c.key);
    }
    // Either wheel axis zooms, and one event is one step whatever its size: a turn of -3 goes from
    // -5 to -6, not to -8.
    for (auto [x, y, want] : {std::tuple{0, 1, -4}, std::tuple{1, 0, -4}, std::tuple{0, -3, -6}}) {
        QRLVIEWER_IMAGE_SCALING_DB = -5;
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.x = x;
        ev.wheel.y = y;
        QRL_Viewer_EventDriven(ev);
        EXPECT_EQ(QRLVIEWER_IMAGE_SCALING_DB, want);
    }
    // These globals outlive the test, so the view is put back for whatever runs next in the same
    // process.
    QRLVIEWER_IMAGE_OFFSET_X = QRLVIEWER_IMAGE_OFFSET_Y = 1;
    QRLVIEWER_IMAGE_SCALING_DB = QRLVIEWER_SCALING_DB_DEFAULT;
}

TEST_F(ChipViewer, AResizeKeepsTheSmallestWindowAndTheConfigurationRemembersIt) {
    // A negative id would turn into a huge unsigned number in the cast below, and the event would
    // then name no real window.
    ASSERT_GE(QRLVIEWER_WINDOWID, 0);
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = static_cast<uint32_t>(QRLVIEWER_WINDOWID);
    ev.window.event = SDL_WINDOWEVENT_RESIZED;
    // Both sides are below the minimum, so each is raised on its own: 200 to 320 and 100 to 240.
    ev.window.data1 = 200;
    ev.window.data2 = 100;
    QRL_Viewer_EventDriven(ev);
    EXPECT_EQ(QRLVIEWER_SCREENSIZE_WIDTH, 320);
    EXPECT_EQ(QRLVIEWER_SCREENSIZE_HEIGHT, 240);
    // The same event is sent again with a size above the minimum, which must be kept as it is and
    // reach the configuration text.
    ev.window.data1 = 500;
    ev.window.data2 = 400;
    QRL_Viewer_EventDriven(ev);
    const std::string config = ConfigFileText();
    EXPECT_NE(config.find("SDL_QRLVIEWER_SCREENSIZE 500 400"), std::string::npos) << config;
    // The position depends on where the window was opened, so it is compared with the current
    // globals and not with fixed numbers.
    EXPECT_NE(config.find("SDL_QRLVIEWER_SCREENPOS " + std::to_string(QRLVIEWER_SCREENPOS_X) + " " +
                          std::to_string(QRLVIEWER_SCREENPOS_Y)),
              std::string::npos);
}

TEST_F(ChipViewer, OnlyADiagramWithoutAlphaTakesMarks) {
    viewertest::WriteDiagram("LuaData/QRLrgb.png", 4, 4, false);
    QRL_Viewer_InitTracer("QRLrgb");
    QRL_Viewer_ShowTracer("2-2,");
    EXPECT_TRUE(SameRGB(PixelAtCell(2, 2), CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_FOCUS)));

    viewertest::WriteDiagram("LuaData/QRLalpha.png", 4, 4, true);
    QRL_Viewer_InitTracer("QRLalpha");
    ASSERT_NE(QRLVIEWER_IMAGE, nullptr) << "the picture is shown";
    // The report is accepted although nothing can be stamped: the result speaks of the report, not
    // of the drawing.
    EXPECT_TRUE(QRL_Viewer_ShowTracer("2-2,"));
    SDL_Color c{};
    EXPECT_FALSE(QRL_Viewer_DiagramPixel(0, 0, c)) << "an alpha diagram is no drawing target";
}

TEST_F(ChipViewer, AMissingDiagramIsLoggedAndShowsNothing) {
    hvtest::LogCapture log;
    QRL_Viewer_InitTracer("QRLnowhere");
    EXPECT_EQ(QRLVIEWER_IMAGE, nullptr);
    // One failed load gives exactly one line, and the line below must carry the very path that was
    // tried.
    EXPECT_EQ(log.LinesStartingWith("IMG_Load(").size(), 1u);
    EXPECT_TRUE(log.Has("IMG_Load(" + QRLVIEWER_IMAGEFILENAME + ") failed."));
    EXPECT_TRUE(QRL_Viewer_ShowTracer("1-1,")) << "reports still count";
}

TEST_F(ChipViewer, ACycleOfReportsIsPresentedOnce) {
    viewertest::WriteDiagram("LuaData/QRLrgb.png", 6, 6, false);
    QRL_Viewer_InitTracer("QRLrgb");
    // Loading the diagram may have presented already, so the count is taken here and only the
    // differences from it matter.
    const int32_t before = QRL_Viewer_PresentCount();
    // The column runs from 1 to 6 and starts again, so all fifty reports stay on the six-cell
    // diagram and come back to cells already marked.
    for (int i = 0; i < 50; ++i) QRL_Viewer_ShowTracer(std::to_string(i % 6 + 1) + "-1,");
    EXPECT_EQ(QRL_Viewer_PresentCount(), before) << "reports only stamp";
    QRL_Viewer_RefreshTracer();
    EXPECT_EQ(QRL_Viewer_PresentCount(), before + 1);
    // No report came in since the last refresh, so there is nothing new to show.
    QRL_Viewer_RefreshTracer();
    EXPECT_EQ(QRL_Viewer_PresentCount(), before + 1) << "an unchanged view is not presented again";
}

TEST_F(ChipViewer, TheShippedDiagramAndCursors) {
    // Set up before any loading, so that the scan at the end sees every line logged while the
    // cursors and the diagram are read.
    hvtest::LogCapture log;
    for (const char* file : {QRLVIEWER_GRAPHICS_CURSOR_FOCUS, QRLVIEWER_GRAPHICS_CURSOR_SELECT,
                             QRLVIEWER_GRAPHICS_CURSOR_HIGHLIGHT}) {
        EXPECT_TRUE(std::filesystem::exists(NativePath(file))) << file;
    }
    EXPECT_FALSE(SameRGB(CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_FOCUS), CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_SELECT)));
    SDL_Surface* d = IMG_Load(NativePath("LuaData\\QRLdefault.png").c_str());
    ASSERT_NE(d, nullptr);
    // A diagram with an alpha channel is shown but takes no marks, so the shipped one must have
    // none or the tracer would leave no trace on it.
    EXPECT_EQ(d->format->Amask, 0u) << "no alpha channel";
    // The size must be a whole number of cell pitches plus one more gap, which closes the grid
    // with a border on its far side too.
    EXPECT_EQ(d->w % QRLVIEWER_PITCH, QRLVIEWER_GAPSIZE);
    EXPECT_EQ(d->h % QRLVIEWER_PITCH, QRLVIEWER_GAPSIZE);
    SDL_FreeSurface(d);
    QRL_Viewer_InitTracer("QRLdefault");
    EXPECT_NE(QRLVIEWER_IMAGE, nullptr);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("failed"), std::string::npos) << line;
}

// SDL counts rectangles that merely share an edge as not intersecting, so windows set flush
// against each other pass.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

// SDL gives the size of the client area, so title bars and borders do not count in the overlap
// check.
SDL_Rect WindowRect(SDL_Window* w) {
    SDL_Rect r{};
    SDL_GetWindowPosition(w, &r.x, &r.y);
    SDL_GetWindowSize(w, &r.w, &r.h);
    return r;
}

TEST_F(ChipViewer, ItOpensBesideTheGameWindowNeverOverIt) {
    ASSERT_NE(QRLVIEWER_WINDOW, nullptr);
    const SDL_Rect game = WindowRect(GAME_WINDOW);
    const SDL_Rect viewer = WindowRect(QRLVIEWER_WINDOW);
    EXPECT_FALSE(Overlap(game, viewer)) << "game at " << game.x << "," << game.y << ", viewer at " << viewer.x << ","
                                        << viewer.y;
    EXPECT_EQ(viewer.y, game.y) << "top edges level";
}

TEST_F(ChipViewer, ThePlaceBesideFollowsTheRoomOnTheScreen) {
    // Every row uses this viewer size. Together with the gap of 8 pixels kept between the windows,
    // the viewer needs 308 pixels beside the game.
    const SDL_Point size{300, 240};
    struct Case {
        const char* what;
        SDL_Rect game;
        SDL_Rect screen;
        bool movable;
        SDL_Point viewer;
        bool movesGame;
        int gameX;
    };
    // Right: 100 + 800 + 8 = 908. Left: the right side would end at 1808 on a screen of 1500, so
    // 700 - 308 = 392. Centred: the pair is 1108 wide, (1280 - 1108) / 2 = 86, and the viewer
    // follows at 86 + 808 = 894. On 1024 the pair cannot fit, so the game goes to 0 and the viewer
    // runs over the edge. A fixed game gives 240 + 808 = 1048, also over the edge. Low: 900 - 240
    // = 660 replaces 700.
    const Case cases[] = {
        {"room on the right", {100, 50, 800, 600}, {0, 0, 1600, 900}, true, {908, 50}, false, 100},
        {"room on the left only", {700, 50, 800, 600}, {0, 0, 1500, 900}, true, {392, 50}, false, 700},
        {"no room: the pair is centred", {240, 212, 800, 600}, {0, 0, 1280, 1024}, true, {894, 212}, true, 86},
        {"no room and a narrow screen: the game at the left edge", {112, 84, 800, 600}, {0, 0, 1024, 768}, true,
         {808, 84}, true, 0},
        {"a game window put by the player stays", {240, 212, 800, 600}, {0, 0, 1280, 1024}, false, {1048, 212}, false,
         240},
        {"low on the screen: the viewer's bottom stays on it", {100, 700, 800, 300}, {0, 0, 1600, 900}, true,
         {908, 660}, false, 100},
    };
    for (const Case& c : cases) {
        const ViewerPlacement p = PlaceViewerBeside(c.game, c.screen, size, c.movable);
        EXPECT_EQ(p.Viewer.x, c.viewer.x) << c.what;
        EXPECT_EQ(p.Viewer.y, c.viewer.y) << c.what;
        EXPECT_EQ(p.MovesGame, c.movesGame) << c.what;
        // Checked in every row: when the game is not moved, the result must still carry its old
        // position.
        EXPECT_EQ(p.Game.x, c.gameX) << c.what;
        // Built from the returned position, because the game may just have been moved; the old
        // rectangle could give a false answer.
        const SDL_Rect game{p.Game.x, p.Game.y, c.game.w, c.game.h};
        EXPECT_FALSE(Overlap(game, SDL_Rect{p.Viewer.x, p.Viewer.y, size.x, size.y})) << c.what;
    }
}

// Waits (pumping the window system's events) until the window has the
// keyboard.
bool FocusReaches(SDL_Window* w) {
    // At most a hundred rounds of 10 ms, so a window that never gets the focus costs about a
    // second and gives false instead of hanging the test.
    for (int i = 0; i < 100 && SDL_GetKeyboardFocus() != w; ++i) {
        SDL_Event ev;
        // SDL learns of a focus change only while events are pumped, so sleeping alone would never
        // see it. Events of the viewer go to its handler as in the program; all others are
        // dropped.
        while (SDL_PollEvent(&ev) != 0) {
            if (EventWindow(ev) == (uint32_t)QRLVIEWER_WINDOWID) QRL_Viewer_EventDriven(ev);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return SDL_GetKeyboardFocus() == w;
}

TEST_F(ChipViewer, TheGameWindowKeepsTheKeyboardUntilAClickInTheViewer) {
    // Only a real window system has a keyboard focus (the ctest entry
    // gfx.ChipViewerX11 runs this suite on a virtual X display).
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "no window system with a keyboard focus";
    EXPECT_TRUE(FocusReaches(GAME_WINDOW)) << "after start-up";
    // The click is built by hand and given straight to the handler. No pointer moves, so the focus
    // can only come from what the handler does with the press, not from the window system's own
    // reaction to a click.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = (uint32_t)QRLVIEWER_WINDOWID;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 100;
    QRL_Viewer_EventDriven(click);
    EXPECT_TRUE(FocusReaches(QRLVIEWER_WINDOW)) << "a click in the viewer gives it the keys";
    QRL_Viewer_ReturnFocus();
    EXPECT_TRUE(FocusReaches(GAME_WINDOW));
}

TEST_F(ChipViewer, AnArenaBattleOfTheDefaultChipShowsItsDiagramWithStamps) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    // The real program: the smoke unit's exercise at Easy with its first
    // mecha, three chip turns stepped in the chip pause, the screen saved
    // (the viewer's picture beside it); then the program is told to end.
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/arena-user";
    // Leftovers of an earlier run could change what the program finds, and the scripted keys count
    // on fixed menu positions.
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user + "/SaveGame");
    std::filesystem::copy_file(hvtest::TestDataDir() + "/modes/HVUSmoke.txt", user + "/SaveGame/HVUSmoke.txt");
    const std::string shot = hvtest::Root() + "/arena.png";
    const std::string viewerShot = ViewerPictureName(shot);
    // The wait below ends as soon as this file exists, so an old one would end it at once and be
    // taken for the new picture.
    std::filesystem::remove(viewerShot);
    // The long wait after the shot keeps the script from running out, so the program is still up
    // when the signal is sent.
    const std::string keys = "Down,Down,Down,Return,Return,Down,Down,Down,Down,Down,Down,Down,Return,Return,Return,"
                             "Escape,Space,Space,Space,Wait:500,Shot:" + shot + ",Wait:60000";
    const pid_t pid = hvtest::SpawnProgram(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
                                           {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HV_SCRIPTED_KEYS=" + keys});
    // Besides reporting a failed start, this guards the kill below: a pid of 0 would signal the
    // test's own process group, and -1 every process it may signal.
    ASSERT_GT(pid, 0);
    // Up to 1500 rounds of 20 ms, about thirty seconds. Running out of time is no failure here:
    // the program is still ended first, and the check for the file comes afterwards.
    for (int i = 0; i < 1500 && !std::filesystem::exists(viewerShot); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The picture of the game window comes first: give the viewer's its
    // time to be written whole.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Sent before any check that can leave the test early, so a missing picture does not leave the
    // program running.
    kill(pid, SIGTERM);
    EXPECT_EQ(hvtest::WaitForProgram(pid, std::chrono::milliseconds(10000)), 0) << "a termination request ends it";
    ASSERT_TRUE(std::filesystem::exists(viewerShot)) << "no picture of the viewer";
    const hvshot::Picture view = hvshot::LoadPng(viewerShot);
    ASSERT_FALSE(view.Empty());
    // The diagram: its first cell's corner shows a stamp of a cursor, and
    // the drawing area is not the empty black of a viewer without one.
    const SDL_Color corners[] = {CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_FOCUS),
                                 CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_SELECT),
                                 CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_HIGHLIGHT)};
    long lit = 0, stamped = 0;
    // The gauges at the top and left and the 12 pixels of scroll bar at the bottom and right are
    // left out, as they are drawn even without a diagram and would count as lit.
    for (int y = QRLVIEWER_GAUGESIZE; y < view.H - 12; ++y) {
        for (int x = QRLVIEWER_GAUGESIZE; x < view.W - 12; ++x) {
            const uint32_t p = view.At(x, y);
            if (p != 0) ++lit;
            // A stamp is recognised by an exact colour match with a cursor's corner. Two cursors
            // of one colour would count a pixel twice, which does no harm because only a count
            // above zero is asked for.
            for (const SDL_Color& c : corners) {
                if (p == hvshot::Rgb(c.r, c.g, c.b)) ++stamped;
            }
        }
    }
    EXPECT_GT(lit, 5000) << "the diagram is drawn";
    EXPECT_GT(stamped, 0) << "at least one report is stamped";
#endif
}

}  // namespace
