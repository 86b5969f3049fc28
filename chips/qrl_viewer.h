// The chip viewer: a second window of the SDL programs that shows the
// diagram of the chip driving the player's mecha and stamps on it the cells
// the chip reports as it runs (the tracer of ui/chipviewer.h): the latest
// report with the focus cursor, the reports before it in the cycle with the
// select cursor, and the finished cycle before with the highlight cursor.
// The player scrolls it cell by cell and zooms it in decibel steps by keys,
// the wheel and two scroll bars.
//
// Invariants: the offsets stay in 1..100 and the zoom in -40..20 dB; a
// report stores at most 100 cells, each within 1..100 on both axes, and its
// list always ends with a (0, 0) entry; marks are stamped once into the
// diagram texture, and the view is drawn and presented only at the end of a
// step cycle, when the tracer stops, and for the viewer's own window events.
// The GDI program links none of this.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

// Layout.
inline constexpr int16_t QRLVIEWER_COUNT_X = 100;
inline constexpr int16_t QRLVIEWER_COUNT_Y = 100;
inline constexpr int32_t QRLVIEWER_CORESIZE = 64;
inline constexpr int32_t QRLVIEWER_GAPSIZE = 16;
inline constexpr int32_t QRLVIEWER_GAUGESIZE = 32;
inline constexpr int16_t QRLVIEWER_SCALING_DB_MIN = -40;
inline constexpr int16_t QRLVIEWER_SCALING_DB_MAX = 20;
inline constexpr int16_t QRLVIEWER_SCALING_DB_DEFAULT = -5;
inline constexpr const char* QRLVIEWER_FONTNAME = "Image\\Vera.ttf";
inline constexpr int QRLVIEWER_FONTSIZE = 11;
inline constexpr const char* QRLVIEWER_GRAPHICS_DIRNAME = "Image.vovadiru";
inline constexpr const char* QRLVIEWER_GRAPHICS_DIRECTORY = "Image.vovadiru\\";
inline constexpr const char* QRLVIEWER_GRAPHICS_CURSOR_FOCUS = "Image.vovadiru\\cursor_focus.png";
inline constexpr const char* QRLVIEWER_GRAPHICS_CURSOR_SELECT = "Image.vovadiru\\cursor_select.png";
inline constexpr const char* QRLVIEWER_GRAPHICS_CURSOR_HIGHLIGHT = "Image.vovadiru\\cursor_highlight.png";
inline constexpr const char* QRLVIEWER_WINDOWNAME = "Halvork Arena QRL Viewer";
// One cell and its gap; the whole grid in diagram pixels.
inline constexpr int32_t QRLVIEWER_PITCH = QRLVIEWER_CORESIZE + QRLVIEWER_GAPSIZE;
inline constexpr int32_t QRLVIEWER_GRID_PIXELS = QRLVIEWER_COUNT_X * QRLVIEWER_PITCH + QRLVIEWER_GAPSIZE;
// Reports a cycle holds, and cells a report holds.
inline constexpr int16_t QRLVIEWER_MAX_REPORTS = 1000;
inline constexpr int16_t QRLVIEWER_MAX_CELLS = 100;
// The smallest window a resize leaves.
inline constexpr int16_t QRLVIEWER_MIN_WIDTH = 320;
inline constexpr int16_t QRLVIEWER_MIN_HEIGHT = 240;

// One traced cell.
struct QRL_Tracer {
    int16_t X = 0;
    int16_t Y = 0;
};
// One report: up to 100 cells and always room for the (0, 0) end.
using QRL_TracerReport = std::array<QRL_Tracer, QRLVIEWER_MAX_CELLS + 1>;

extern SDL_Window* QRLVIEWER_WINDOW;
extern SDL_Renderer* QRLVIEWER_RENDERER;
extern int64_t QRLVIEWER_WINDOWID;  // -1 while there is no viewer
extern SDL_Texture* QRLVIEWER_IMAGE;
extern std::string QRLVIEWER_IMAGEFILENAME;
extern int16_t QRLVIEWER_IMAGE_OFFSET_X, QRLVIEWER_IMAGE_OFFSET_Y;
extern int16_t QRLVIEWER_IMAGE_SCALING_DB;
extern float QRLVIEWER_IMAGE_SCALING;
extern int16_t QRLVIEWER_TRACER_NUM;
extern int16_t QRLVIEWER_TRACER_LASTNUM;

// ---- Plain parts, callable without a window -------------------------------

// Reads a report: pairs of a decimal X, "-", a decimal Y and ",".  A pair
// outside 1..100 or not written as whole numbers is skipped and reading
// goes on; at most 100 cells are kept; the entry after the last is (0, 0).
// Answers how many cells were kept.
int16_t ParseTracerReport(const std::string& text, QRL_TracerReport& report);
// The zoom factor of a decibel value: 10 to the power (dB / 20).
float ScalingOfDecibels(int16_t db);
// The diagram pixel of a cell's top-left corner.
SDL_Point CellCorner(int16_t x, int16_t y);

// The drawing area and bars of a window of W x H with scroll bars of S.
struct ViewerGeometry {
    int32_t W = 0, H = 0, S = 0;
    int32_t DrawWidth() const { return W - QRLVIEWER_GAUGESIZE - S; }
    int32_t DrawHeight() const { return H - QRLVIEWER_GAUGESIZE - S; }
};
ViewerGeometry CurrentViewerGeometry();
// The thumbs of the horizontal and vertical bars for the offsets and the
// zoom factor (a width or height of 0: not visible).
SDL_Rect HorizontalThumb(const ViewerGeometry& g, int16_t offsetX, float scaling);
SDL_Rect VerticalThumb(const ViewerGeometry& g, int16_t offsetY, float scaling);
// The offset a press at a window pixel gives: on the horizontal bar a new X,
// on the vertical bar a new Y; false elsewhere.
bool ScrollBarPress(const ViewerGeometry& g, int32_t x, int32_t y, int16_t& offsetX, int16_t& offsetY);

// What a key does to the view.
struct ViewerKeyMove {
    int16_t DX = 0, DY = 0;  // cells
    int16_t DB = 0;          // zoom steps
    bool ResetZoom = false;
    bool Known = false;
};
ViewerKeyMove ViewerKey(SDL_Keycode key);
// Applies a move to the view's offsets and zoom, within their limits.
void ApplyViewerMove(const ViewerKeyMove& move);

// The cells of report n (1-based) of the running cycle; none outside.
const QRL_TracerReport* TracerReport(int16_t n);
// How often the view has been presented (tests).
int32_t QRL_Viewer_PresentCount();
// Reads a pixel of the diagram texture (tests); false without one that can
// be read.
bool QRL_Viewer_DiagramPixel(int32_t x, int32_t y, SDL_Color& color);

// Where the viewer's window goes when the system is to place it: beside the
// game window (both rectangles with their frames), right of it, else left
// of it, top edges level where the screen allows; when neither side has
// room and the game window may move, the two are set side by side, centred
// as a pair with the game window whole on the screen; otherwise right of
// it, past the screen's edge.  The windows never overlap.
inline constexpr int32_t QRLVIEWER_WINDOW_GAP = 8;
struct ViewerPlacement {
    SDL_Point Viewer{0, 0};
    SDL_Point Game{0, 0};    // the game window's new place when MovesGame
    bool MovesGame = false;
};
ViewerPlacement PlaceViewerBeside(const SDL_Rect& game, const SDL_Rect& usable, const SDL_Point& size,
                                  bool gameMovable);

// ---- The window -----------------------------------------------------------

// Gives the keyboard back to the game window (raised), as after start-up;
// the viewer takes it again only from a click into it.
void QRL_Viewer_ReturnFocus();

// Draws the view and presents it.
void QRL_Viewer_Flip();
// Draws the view, saves it as a PNG file and presents it; false when it
// could not be drawn, read or saved.
bool QRL_Viewer_SavePicture(const std::string& file);
// The file a screenshot of the game window's name gives the viewer's
// picture: "-viewer" before the extension.
std::string ViewerPictureName(const std::string& shot);
// An event of the viewer's window; always true.
bool QRL_Viewer_EventDriven(const SDL_Event& event);

// Module start opens the window (a window or renderer that cannot be made
// ends the program with code 255 after its log line), loads the font and
// the cursors; module end frees them and closes the window.  The size and
// position the viewer last recorded stay in the configuration values.
void InitQrlViewerModule();
void FinishQrlViewerModule();
