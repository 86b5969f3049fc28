// The chip viewer window of the SDL programs.
#include "chips/qrl_viewer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chips/qrl.h"
#include "chips/qrl_init.h"
#include "core/errmsg.h"
#include "core/ui4hv.h"
#include "platform/paths.h"
#include "ui/chipviewer.h"

// Shows a chip's diagram in a second window and marks on it the cells that each tracer report
// names. A report's marks are stamped into the diagram texture itself, so they survive scrolling
// and zooming, while the gauges and scroll bars are drawn afresh around it by DrawView. The module
// must be started before a tracer is initialised, because textures need its renderer. Within a
// run, reports are shown one by one, a refresh closes each cycle, and a stop turns the last
// cycle's marks into highlights. Input events change only the shared offsets and the zoom in
// decibels, and one flip then redraws the window from them.
SDL_Window* QRLVIEWER_WINDOW = nullptr;
SDL_Renderer* QRLVIEWER_RENDERER = nullptr;
// The 64-bit type holds every SDL window ID as well as -1, which stands for no window.
int64_t QRLVIEWER_WINDOWID = -1;
SDL_Texture* QRLVIEWER_IMAGE = nullptr;
std::string QRLVIEWER_IMAGEFILENAME;
// The offsets name the cell shown at the top left of the drawing area. They count from 1, and
// DrawView refuses to draw when they leave the grid.
int16_t QRLVIEWER_IMAGE_OFFSET_X = 1;
int16_t QRLVIEWER_IMAGE_OFFSET_Y = 1;
int16_t QRLVIEWER_IMAGE_SCALING_DB = QRLVIEWER_SCALING_DB_DEFAULT;
// Derived from the decibel value. DrawView computes it again on each drawing, so code that changes
// the zoom sets only the decibels.
float QRLVIEWER_IMAGE_SCALING = 1.0f;
// Number of reports in the running cycle, and so also the slot of the newest one.
int16_t QRLVIEWER_TRACER_NUM = 0;
// Number of reports from the finished cycle that still wait to be stamped as highlights;
// ShowTracer sets it to 0 once that is done.
int16_t QRLVIEWER_TRACER_LASTNUM = 0;

namespace {

// May stay null when the font can't be opened; the gauges are then drawn without numbers.
TTF_Font* QRLVIEWER_FONT = nullptr;
SDL_Texture* QRLVIEWER_IMAGE_CURSOR_FOCUS = nullptr;
SDL_Texture* QRLVIEWER_IMAGE_CURSOR_SELECT = nullptr;
SDL_Texture* QRLVIEWER_IMAGE_CURSOR_HIGHLIGHT = nullptr;
// The reports of the running cycle, numbered from 1 (slot 0 unused).
std::vector<QRL_TracerReport> QRLVIEWER_TRACER(QRLVIEWER_MAX_REPORTS + 1);
// Only a diagram without alpha is a drawing target that takes marks.
bool diagramTakesMarks = false;
// Marks were stamped since the view was last presented.
bool viewChanged = false;
// Records that this module called TTF_Init, so that finishing calls TTF_Quit only for its own
// start.
bool fontLibraryStarted = false;
// Counts the presents made by QRL_Viewer_Flip; the one in QRL_Viewer_SavePicture is left out.
int32_t presents = 0;
// The player clicked into the viewer, so it may keep the keyboard.
bool clickedIntoViewer = false;

// Rounds halves away from zero, so 2.5 becomes 3. Scaled positions and sizes go through here
// instead of being cut off.
int32_t Nearest(double v) { return static_cast<int32_t>(std::lround(v)); }

int16_t ClampCell(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, 1, QRLVIEWER_COUNT_X)); }

int16_t ClampDecibels(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, QRLVIEWER_SCALING_DB_MIN, QRLVIEWER_SCALING_DB_MAX));
}

// A whole decimal number (blanks around it allowed) within 1..100.
bool CellNumber(const std::string& text, int16_t& out) {
    size_t a = text.find_first_not_of(' ');
    size_t b = text.find_last_not_of(' ');
    // A text that is empty or all blanks has no first non-blank, and a and b can't be used for the
    // substring.
    if (a == std::string::npos) return false;
    const std::string digits = text.substr(a, b - a + 1);
    // At most four digits keep v at 9999 or less, so the sum below can't overflow before the range
    // check.
    if (digits.empty() || digits.size() > 4) return false;
    int32_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > QRLVIEWER_COUNT_X) return false;
    out = static_cast<int16_t>(v);
    return true;
}

[[noreturn]] void StopWithLibraryError(const std::string& what) {
    // SDL_GetError is read before anything else runs, as a later SDL call could replace its text.
    ErrorMessage(what + SDL_GetError());
    std::exit(255);
}

// Loads an image as a texture; an image without alpha becomes a 24-bit
// drawing target so that marks can be stamped into it.
SDL_Texture* QRLViewer_CreateTextureFromImg(const std::string& fileName, bool& takesMarks) {
    takesMarks = false;
    if (QRLVIEWER_RENDERER == nullptr) return nullptr;
    SDL_Surface* image = IMG_Load(fileName.c_str());
    if (image == nullptr) {
        ErrorMessage("IMG_Load(" + fileName + ") failed.");
        return nullptr;
    }
    SDL_Texture* result = nullptr;
    // An image with an alpha mask is turned into a plain static texture, which SDL can't draw
    // into, so takesMarks stays false for it.
    if (image->format->Amask != 0) {
        result = SDL_CreateTextureFromSurface(QRLVIEWER_RENDERER, image);
        if (result == nullptr) ErrorMessage(std::string("SDL_CreateTextureFromSurface() with Amask failed. : ") + SDL_GetError());
    } else {
        SDL_Texture* plain = SDL_CreateTextureFromSurface(QRLVIEWER_RENDERER, image);
        if (plain == nullptr) {
            ErrorMessage(std::string("SDL_CreateTextureFromSurface() failed. : ") + SDL_GetError());
        } else {
            // A texture made from a surface can't be a render target. A second one of the same
            // size is therefore created with target access, and the picture is copied into it.
            result = SDL_CreateTexture(QRLVIEWER_RENDERER, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, image->w,
                                       image->h);
            if (result == nullptr) {
                ErrorMessage(std::string("SDL_CreateTexture() failed. : ") + SDL_GetError());
            } else {
                // The renderer has one current target. The earlier one is put back so that later
                // drawing doesn't land in this texture.
                SDL_Texture* previous = SDL_GetRenderTarget(QRLVIEWER_RENDERER);
                SDL_SetRenderTarget(QRLVIEWER_RENDERER, result);
                SDL_RenderCopy(QRLVIEWER_RENDERER, plain, nullptr, nullptr);
                SDL_SetRenderTarget(QRLVIEWER_RENDERER, previous);
                takesMarks = true;
            }
            SDL_DestroyTexture(plain);
        }
    }
    SDL_FreeSurface(image);
    return result;
}

// Cursors are only copied from, never stamped into, so the takesMarks answer is dropped. The
// renderer must exist by now, or the result is null.
SDL_Texture* LoadCursor(const char* file) {
    bool unused = false;
    return QRLViewer_CreateTextureFromImg(NativePath(file), unused);
}

// Stamps a cursor at its own size onto the cell of the diagram.
void QRL_Viewer_ShowCursor(SDL_Texture* cursor, int16_t x, int16_t y) {
    if (cursor == nullptr || QRLVIEWER_IMAGE == nullptr || !diagramTakesMarks || QRLVIEWER_RENDERER == nullptr) return;
    int w = 0, h = 0;
    SDL_QueryTexture(cursor, nullptr, nullptr, &w, &h);
    const SDL_Point corner = CellCorner(x, y);
    const SDL_Rect dst{corner.x, corner.y, w, h};
    SDL_Texture* previous = SDL_GetRenderTarget(QRLVIEWER_RENDERER);
    SDL_SetRenderTarget(QRLVIEWER_RENDERER, QRLVIEWER_IMAGE);
    SDL_RenderCopy(QRLVIEWER_RENDERER, cursor, nullptr, &dst);
    SDL_SetRenderTarget(QRLVIEWER_RENDERER, previous);
    viewChanged = true;
}

void StampReport(const QRL_TracerReport& report, SDL_Texture* cursor) {
    for (const QRL_Tracer& cell : report) {
        // A cell with a coordinate below 1 ends the list. ParseTracerReport writes 0,0 behind the
        // last cell, and anything after it may be left from an older, longer report.
        if (cell.X < 1 || cell.Y < 1) break;
        QRL_Viewer_ShowCursor(cursor, cell.X, cell.Y);
    }
}

// Presents the view when marks changed it.
void FlipWhenChanged() {
    if (viewChanged) QRL_Viewer_Flip();
}

void SetDrawColor(const RGBAColor& c) { SDL_SetRenderDrawColor(QRLVIEWER_RENDERER, c.r, c.g, c.b, 255); }

// One gauge number as a texture (digits only, so their UTF-16 form is the
// ASCII codes widened); none without a font.
SDL_Texture* GaugeNumber(int32_t n, int& w, int& h) {
    if (QRLVIEWER_FONT == nullptr) return nullptr;
    const std::string text = std::to_string(n);
    std::vector<Uint16> wide(text.begin(), text.end());
    // The UNICODE calls of SDL_ttf read up to a zero, so the text must end with one.
    wide.push_back(0);
    const SDL_Color white{STDWHITE.r, STDWHITE.g, STDWHITE.b, 255};
    SDL_Surface* s = nullptr;
    if (SDL_AAFONT_SHADED) {
        s = TTF_RenderUNICODE_Shaded(QRLVIEWER_FONT, wide.data(), white, SDL_Color{0, 0, 0, 255});
    } else if (SDL_AAFONT) {
        s = TTF_RenderUNICODE_Blended(QRLVIEWER_FONT, wide.data(), white);
    } else {
        s = TTF_RenderUNICODE_Solid(QRLVIEWER_FONT, wide.data(), white);
    }
    if (s == nullptr) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(QRLVIEWER_RENDERER, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return t;
}

// Numbers keep their size while the cells shrink, so zooming out labels fewer cells. At -6 dB the
// scaling is about 0.501 and every 2nd cell gets a number; at -20 dB it is 0.1 and every 10th
// does.
int32_t GaugeStep(float scaling) {
    if (QRLVIEWER_IMAGE_SCALING_DB >= 0) return 1;
    return std::max(1, Nearest(1.0 / scaling));
}

void DrawColumnNumbers(const ViewerGeometry& g, float f) {
    const SDL_Rect band{QRLVIEWER_GAUGESIZE, 0, g.DrawWidth(), QRLVIEWER_GAUGESIZE};
    SetDrawColor(STDBLACK);
    SDL_RenderFillRect(QRLVIEWER_RENDERER, &band);
    for (int32_t i = QRLVIEWER_IMAGE_OFFSET_X; i <= QRLVIEWER_COUNT_X; i += GaugeStep(f)) {
        int w = 0, h = 0;
        SDL_Texture* t = GaugeNumber(i, w, h);
        if (t == nullptr) break;
        // The distance from the first visible cell is scaled as a whole, including the part that
        // centres the number on the core, and the gauge width is added afterwards because the
        // gauge itself is never scaled.
        const int32_t x =
            Nearest(((i - QRLVIEWER_IMAGE_OFFSET_X) * QRLVIEWER_PITCH + 16 + (QRLVIEWER_CORESIZE - w) / 2) * f) +
            QRLVIEWER_GAUGESIZE;
        // Numbers run from left to right, so the first one that would reach into the vertical
        // scroll bar ends the loop. Its texture is still destroyed before the break.
        const bool past = x + w > g.W - g.S;
        if (!past) {
            const SDL_Rect dst{x, 0, w, h};
            SDL_RenderCopy(QRLVIEWER_RENDERER, t, nullptr, &dst);
        }
        SDL_DestroyTexture(t);
        if (past) break;
    }
}

void DrawRowNumbers(const ViewerGeometry& g, float f) {
    const SDL_Rect band{0, QRLVIEWER_GAUGESIZE, QRLVIEWER_GAUGESIZE, g.DrawHeight()};
    SetDrawColor(STDBLACK);
    SDL_RenderFillRect(QRLVIEWER_RENDERER, &band);
    for (int32_t j = QRLVIEWER_IMAGE_OFFSET_Y; j <= QRLVIEWER_COUNT_Y; j += GaugeStep(f)) {
        int w = 0, h = 0;
        SDL_Texture* t = GaugeNumber(j, w, h);
        if (t == nullptr) break;
        // Same calculation as for the columns, with the number's height taking the place of its
        // width.
        const int32_t y =
            Nearest(((j - QRLVIEWER_IMAGE_OFFSET_Y) * QRLVIEWER_PITCH + 16 + (QRLVIEWER_CORESIZE - h) / 2) * f) +
            QRLVIEWER_GAUGESIZE;
        const bool past = y + h > g.H - g.S;
        if (!past) {
            const SDL_Rect dst{0, y, w, h};
            SDL_RenderCopy(QRLVIEWER_RENDERER, t, nullptr, &dst);
        }
        SDL_DestroyTexture(t);
        if (past) break;
    }
}

// The visible part of the diagram, scaled, never stretched past its edges.
void DrawDiagram(const ViewerGeometry& g, float f) {
    const SDL_Rect area{QRLVIEWER_GAUGESIZE, QRLVIEWER_GAUGESIZE, g.DrawWidth(), g.DrawHeight()};
    SetDrawColor(STDBLACK);
    // The area is painted black first, so parts that the diagram doesn't cover show no remains of
    // the previous view.
    SDL_RenderFillRect(QRLVIEWER_RENDERER, &area);
    if (QRLVIEWER_IMAGE == nullptr) return;
    int texW = 0, texH = 0;
    SDL_QueryTexture(QRLVIEWER_IMAGE, nullptr, nullptr, &texW, &texH);
    const SDL_Point from = CellCorner(QRLVIEWER_IMAGE_OFFSET_X, QRLVIEWER_IMAGE_OFFSET_Y);
    // The first visible cell lies outside the picture, which would give the source rectangle a
    // negative size further down.
    if (from.x >= texW || from.y >= texH) return;
    // The source is measured in diagram pixels: an area 400 wide shows 200 of them at scaling 2
    // and 800 at scaling 0.5.
    SDL_Rect src{from.x, from.y, Nearest(area.w / f), Nearest(area.h / f)};
    SDL_Rect dst = area;
    // Source and destination are cut together to keep the scaling. With a picture 1000 wide seen
    // from 900 at scaling 2 in an area 400 wide, the source shrinks from 200 to 100 and the
    // destination from 400 to 200.
    if (src.x + src.w > texW) {
        src.w = texW - src.x;
        dst.w = Nearest((texW - src.x) * f);
    }
    if (src.y + src.h > texH) {
        src.h = texH - src.y;
        dst.h = Nearest((texH - src.y) * f);
    }
    SDL_RenderCopy(QRLVIEWER_RENDERER, QRLVIEWER_IMAGE, &src, &dst);
}

void DrawScrollBars(const ViewerGeometry& g, float f) {
    const SDL_Rect hTrack{QRLVIEWER_GAUGESIZE, g.H - g.S, g.DrawWidth(), g.S};
    const SDL_Rect vTrack{g.W - g.S, QRLVIEWER_GAUGESIZE, g.S, g.DrawHeight()};
    SetDrawColor(MENUITEM);
    SDL_RenderFillRect(QRLVIEWER_RENDERER, &hTrack);
    SDL_RenderFillRect(QRLVIEWER_RENDERER, &vTrack);
    SetDrawColor(MENUSELECT);
    const SDL_Rect hThumb = HorizontalThumb(g, QRLVIEWER_IMAGE_OFFSET_X, f);
    const SDL_Rect vThumb = VerticalThumb(g, QRLVIEWER_IMAGE_OFFSET_Y, f);
    if (hThumb.w > 0) SDL_RenderFillRect(QRLVIEWER_RENDERER, &hThumb);
    if (vThumb.h > 0) SDL_RenderFillRect(QRLVIEWER_RENDERER, &vThumb);
}

// The window's position without its borders becomes the configured one.
void RecordPosition() {
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(QRLVIEWER_WINDOW, &x, &y);
    // When the system can't tell the border sizes, the window counts as having none.
    if (SDL_GetWindowBordersSize(QRLVIEWER_WINDOW, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    QRLVIEWER_SCREENPOS_X = static_cast<int16_t>(x - left);
    QRLVIEWER_SCREENPOS_Y = static_cast<int16_t>(y - top);
}

// Returns true when the view must be drawn again; the caller does the drawing.
bool HandleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_EXPOSED: return true;
        case SDL_WINDOWEVENT_MOVED:
            // A value of -1 in either coordinate leaves the placing to the system, and mere moves
            // then don't replace it with a fixed position.
            if (QRLVIEWER_SCREENPOS_X != -1 && QRLVIEWER_SCREENPOS_Y != -1) RecordPosition();
            return false;
        case SDL_WINDOWEVENT_RESIZED:
            // The size is raised to the minimum before it is stored, since all geometry is
            // computed from these two values. The window is then set to the same size, so that
            // both agree.
            QRLVIEWER_SCREENSIZE_WIDTH = static_cast<int16_t>(std::max<int32_t>(w.data1, QRLVIEWER_MIN_WIDTH));
            QRLVIEWER_SCREENSIZE_HEIGHT = static_cast<int16_t>(std::max<int32_t>(w.data2, QRLVIEWER_MIN_HEIGHT));
            if (QRLVIEWER_WINDOW != nullptr) {
                SDL_SetWindowSize(QRLVIEWER_WINDOW, QRLVIEWER_SCREENSIZE_WIDTH, QRLVIEWER_SCREENSIZE_HEIGHT);
                RecordPosition();
            }
            return true;
        default: return false;
    }
}

// One event moves the zoom by one decibel, however far the wheel turned. At a limit the value
// stays put and false is returned, which saves a redraw.
bool HandleWheel(const SDL_MouseWheelEvent& wheel) {
    const int16_t before = QRLVIEWER_IMAGE_SCALING_DB;
    if (wheel.x > 0 || wheel.y > 0) {
        QRLVIEWER_IMAGE_SCALING_DB = ClampDecibels(QRLVIEWER_IMAGE_SCALING_DB + 1);
    } else if (wheel.x < 0 || wheel.y < 0) {
        QRLVIEWER_IMAGE_SCALING_DB = ClampDecibels(QRLVIEWER_IMAGE_SCALING_DB - 1);
    }
    return before != QRLVIEWER_IMAGE_SCALING_DB;
}

bool HandlePointer(int32_t x, int32_t y) {
    // The press works on copies, so that a drag that stays within the same cell can be told from a
    // real change and causes no redraw.
    int16_t ox = QRLVIEWER_IMAGE_OFFSET_X, oy = QRLVIEWER_IMAGE_OFFSET_Y;
    if (!ScrollBarPress(CurrentViewerGeometry(), x, y, ox, oy)) return false;
    const bool changed = ox != QRLVIEWER_IMAGE_OFFSET_X || oy != QRLVIEWER_IMAGE_OFFSET_Y;
    QRLVIEWER_IMAGE_OFFSET_X = ox;
    QRLVIEWER_IMAGE_OFFSET_Y = oy;
    return changed;
}

void ResetView() {
    QRLVIEWER_IMAGE_OFFSET_X = 1;
    QRLVIEWER_IMAGE_OFFSET_Y = 1;
    QRLVIEWER_IMAGE_SCALING_DB = QRLVIEWER_SCALING_DB_DEFAULT;
    QRLVIEWER_IMAGE_SCALING = ScalingOfDecibels(QRLVIEWER_IMAGE_SCALING_DB);
    QRLVIEWER_TRACER_NUM = 0;
    QRLVIEWER_TRACER_LASTNUM = 0;
}

// Clears the mark flag together with the texture, so no stamp is tried on a diagram that is gone.
void DestroyDiagram() {
    if (QRLVIEWER_IMAGE != nullptr) SDL_DestroyTexture(QRLVIEWER_IMAGE);
    QRLVIEWER_IMAGE = nullptr;
    diagramTakesMarks = false;
}

// The program's game window: the first of its windows other than the
// viewer (it is made before the viewer); none when there is no other.
SDL_Window* GameWindow() {
    constexpr Uint32 WINDOW_IDS_SEARCHED = 1024;
    for (Uint32 id = 1; id <= WINDOW_IDS_SEARCHED; ++id) {
        // SDL numbers its windows upwards from 1, so the first hit is the oldest window. Before
        // the viewer exists QRLVIEWER_WINDOW is null and excludes nothing.
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w != nullptr && w != QRLVIEWER_WINDOW) return w;
    }
    return nullptr;
}

// The game window's rectangle on the screen with its frame, and whether the
// program may still move it (placed by the system, not full screen).
bool GameWindowFrame(SDL_Window* game, SDL_Rect& frame, int& top, int& left, int& bottom, int& right) {
    if (game == nullptr) return false;
    SDL_GetWindowPosition(game, &frame.x, &frame.y);
    SDL_GetWindowSize(game, &frame.w, &frame.h);
    if (SDL_GetWindowBordersSize(game, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    frame = SDL_Rect{frame.x - left, frame.y - top, frame.w + left + right, frame.h + top + bottom};
    return true;
}

// Start-up: the window at the configured size and place (beside the game
// window when the system is to place it), its renderer (never waiting for
// the screen's refresh), the font and the cursors.  The game window keeps
// the keyboard.
void InitVideo() {
    int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
    // Both coordinates must be configured; a single -1 makes the whole position automatic.
    const bool placed = QRLVIEWER_SCREENPOS_X != -1 && QRLVIEWER_SCREENPOS_Y != -1;
    SDL_Window* game = GameWindow();
    if (placed) {
        x = QRLVIEWER_SCREENPOS_X;
        y = QRLVIEWER_SCREENPOS_Y;
    } else if (game != nullptr && (SDL_GetWindowFlags(game) & SDL_WINDOW_FULLSCREEN) == 0) {
        SDL_Rect frame{};
        int top = 0, left = 0, bottom = 0, right = 0;
        GameWindowFrame(game, frame, top, left, bottom, right);
        SDL_Rect usable{};
        // If the usable area is unknown, the game's frame stands in for it. Neither side then has
        // room, so the viewer goes to the right and the game window stays where it is. A negative
        // display index, SDL's error value, is taken as display 0.
        if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(game)), &usable) != 0) usable = frame;
        // The viewer's own frame is taken to be as thick as the game's.
        const SDL_Point size{QRLVIEWER_SCREENSIZE_WIDTH + left + right, QRLVIEWER_SCREENSIZE_HEIGHT + top + bottom};
        // The game window may be shifted only when its own position isn't configured either.
        const ViewerPlacement at = PlaceViewerBeside(frame, usable, size, SCREENPOS_X == -1 || SCREENPOS_Y == -1);
        // PlaceViewerBeside calculates with whole frames, while SDL positions the client area, so
        // the left and top borders are added back here and for the viewer.
        if (at.MovesGame) SDL_SetWindowPosition(game, at.Game.x + left, at.Game.y + top);
        x = at.Viewer.x + left;
        y = at.Viewer.y + top;
    }
    QRLVIEWER_WINDOW = SDL_CreateWindow(QRLVIEWER_WINDOWNAME, x, y, QRLVIEWER_SCREENSIZE_WIDTH,
                                        QRLVIEWER_SCREENSIZE_HEIGHT, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (QRLVIEWER_WINDOW == nullptr) StopWithLibraryError("SDL_CreateWindow() failed. : ");
    if (placed) SDL_SetWindowPosition(QRLVIEWER_WINDOW, x, y);
    // A new window may take the keyboard when it opens, so the focus goes back at once.
    QRL_Viewer_ReturnFocus();
    // A report during a chip's step must never wait for the screen.
    QRLVIEWER_RENDERER = SDL_CreateRenderer(QRLVIEWER_WINDOW, -1, SDL_RENDERERMODE & ~SDL_RENDERER_PRESENTVSYNC);
    if (QRLVIEWER_RENDERER == nullptr) StopWithLibraryError("SDL_CreateRenderer() failed. : ");
    QRLVIEWER_WINDOWID = SDL_GetWindowID(QRLVIEWER_WINDOW);
    // The library may already be running for another part of the program, and it is then neither
    // started nor stopped here.
    if (TTF_WasInit() == 0) {
        TTF_Init();
        fontLibraryStarted = true;
    }
    QRLVIEWER_FONT = TTF_OpenFont(NativePath(QRLVIEWER_FONTNAME).c_str(), QRLVIEWER_FONTSIZE);
    // A missing font is reported but doesn't stop the program, unlike a missing window or
    // renderer.
    if (QRLVIEWER_FONT == nullptr) ErrorMessage(std::string("TTF_OpenFont() failed. : ") + TTF_GetError());
    // Textures belong to a renderer, so the cursors can be loaded only after it has been created.
    QRLVIEWER_IMAGE_CURSOR_FOCUS = LoadCursor(QRLVIEWER_GRAPHICS_CURSOR_FOCUS);
    QRLVIEWER_IMAGE_CURSOR_SELECT = LoadCursor(QRLVIEWER_GRAPHICS_CURSOR_SELECT);
    QRLVIEWER_IMAGE_CURSOR_HIGHLIGHT = LoadCursor(QRLVIEWER_GRAPHICS_CURSOR_HIGHLIGHT);
    DestroyDiagram();
    QRLVIEWER_IMAGEFILENAME.clear();
    ResetView();
    presents = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plain parts

int16_t ParseTracerReport(const std::string& text, QRL_TracerReport& report) {
    int16_t count = 0;
    size_t at = 0;
    while (count < QRLVIEWER_MAX_CELLS) {
        const size_t dash = text.find('-', at);
        if (dash == std::string::npos) break;
        const size_t comma = text.find(',', dash + 1);
        // A pair counts only once its comma is found, so text after the last comma is ignored.
        if (comma == std::string::npos) break;
        int16_t x = 0, y = 0;
        if (CellNumber(text.substr(at, dash - at), x) && CellNumber(text.substr(dash + 1, comma - dash - 1), y)) {
            report[static_cast<size_t>(count)] = QRL_Tracer{x, y};
            ++count;
        }
        at = comma + 1;
    }
    // The end mark goes behind the last cell, so a report needs room for one cell more than
    // QRLVIEWER_MAX_CELLS.
    report[static_cast<size_t>(count)] = QRL_Tracer{0, 0};
    return count;
}

// All rectangles include the window frames. The right side is tried first, then the left, and only
// then may the game window move. The result is just a proposal, which the caller carries out.
ViewerPlacement PlaceViewerBeside(const SDL_Rect& game, const SDL_Rect& usable, const SDL_Point& size,
                                  bool gameMovable) {
    ViewerPlacement p;
    p.Game = SDL_Point{game.x, game.y};
    // The viewer lines up with the game's top edge unless its bottom would leave the screen: game
    // at 500, viewer 800 high and 1080 usable gives 280. The outer max comes last, so a viewer
    // that is too tall keeps its top edge visible.
    const int32_t top = std::max(usable.y, std::min(game.y, usable.y + usable.h - size.y));
    const int32_t rightX = game.x + game.w + QRLVIEWER_WINDOW_GAP;
    const int32_t leftX = game.x - QRLVIEWER_WINDOW_GAP - size.x;
    if (rightX + size.x <= usable.x + usable.w) {
        p.Viewer = SDL_Point{rightX, top};
    } else if (leftX >= usable.x) {
        p.Viewer = SDL_Point{leftX, top};
    } else if (gameMovable) {
        // Neither side has room: the two windows are set side by side,
        // centred as a pair, the game window whole on the screen.
        const int32_t pair = game.w + QRLVIEWER_WINDOW_GAP + size.x;
        // If the pair is wider than the screen, the centred position would fall left of the usable
        // area. The max then puts the game window at the left edge, and the viewer runs past the
        // right one.
        const int32_t gameX = std::max(usable.x, usable.x + (usable.w - pair) / 2);
        p.MovesGame = gameX != game.x;
        p.Game = SDL_Point{gameX, game.y};
        p.Viewer = SDL_Point{gameX + game.w + QRLVIEWER_WINDOW_GAP, top};
    } else {
        // The game window stays where it was put: the viewer goes beside
        // it even where that runs past the screen's edge.
        p.Viewer = SDL_Point{rightX, top};
    }
    return p;
}

std::string ViewerPictureName(const std::string& shot) {
    const size_t slash = shot.find_last_of("/\\");
    const size_t dot = shot.rfind('.');
    // A dot before the last slash belongs to a directory, not to an extension: "run.1/shot"
    // becomes "run.1/shot-viewer", while "run.1/shot.png" becomes "run.1/shot-viewer.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return shot + "-viewer";
    return shot.substr(0, dot) + "-viewer" + shot.substr(dot);
}

// Twenty decibels are a factor of ten: 0 gives 1, 6 gives about 2 and -20 gives 0.1.
float ScalingOfDecibels(int16_t db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// Cells count from 1, so cell 1,1 has its corner at 32,32 in the unscaled diagram and each further
// cell adds one pitch.
SDL_Point CellCorner(int16_t x, int16_t y) {
    return SDL_Point{(x - 1) * QRLVIEWER_PITCH + 32, (y - 1) * QRLVIEWER_PITCH + 32};
}

ViewerGeometry CurrentViewerGeometry() {
    return ViewerGeometry{QRLVIEWER_SCREENSIZE_WIDTH, QRLVIEWER_SCREENSIZE_HEIGHT, SDL_SCROLLBAR_SIZE};
}

SDL_Rect HorizontalThumb(const ViewerGeometry& g, int16_t offsetX, float scaling) {
    const int32_t dw = g.DrawWidth();
    const int32_t start = (offsetX - 1) * dw / 100 + QRLVIEWER_GAUGESIZE;
    // The thumb takes the same share of the track as the visible pixels take of the grid, so
    // zooming in shortens it. The product is formed in 64 bits because two pixel counts are
    // multiplied before the division.
    int32_t length = static_cast<int32_t>(static_cast<int64_t>(dw) * Nearest(dw / scaling) / QRLVIEWER_GRID_PIXELS);
    // The thumb ends where the track does. The inner max keeps the upper limit from going below 0,
    // which std::clamp requires.
    length = std::clamp(length, 0, std::max(0, g.W - g.S - start));
    return SDL_Rect{start, g.H - g.S, length, g.S};
}

SDL_Rect VerticalThumb(const ViewerGeometry& g, int16_t offsetY, float scaling) {
    const int32_t dh = g.DrawHeight();
    const int32_t start = (offsetY - 1) * dh / 100 + QRLVIEWER_GAUGESIZE;
    int32_t length = static_cast<int32_t>(static_cast<int64_t>(dh) * Nearest(dh / scaling) / QRLVIEWER_GRID_PIXELS);
    length = std::clamp(length, 0, std::max(0, g.H - g.S - start));
    return SDL_Rect{g.W - g.S, start, g.S, length};
}

// Turns a press on a track into an offset; an axis that isn't hit keeps its value. The two tests
// are independent, so a press in the corner where the bars meet can set both.
bool ScrollBarPress(const ViewerGeometry& g, int32_t x, int32_t y, int16_t& offsetX, int16_t& offsetY) {
    bool hit = false;
    if (y >= g.H - g.S && x >= QRLVIEWER_GAUGESIZE && g.DrawWidth() > 0) {
        // The place along the track is read as a percentage: 250 pixels into a track of 500 gives
        // cell 50. The very start gives 0, which is clamped to 1.
        offsetX = ClampCell((x - QRLVIEWER_GAUGESIZE) * 100 / g.DrawWidth());
        hit = true;
    }
    if (x >= g.W - g.S && y >= QRLVIEWER_GAUGESIZE && g.DrawHeight() > 0) {
        offsetY = ClampCell((y - QRLVIEWER_GAUGESIZE) * 100 / g.DrawHeight());
        hit = true;
    }
    return hit;
}

ViewerKeyMove ViewerKey(SDL_Keycode key) {
    ViewerKeyMove m;
    // Known starts out true and only the default case takes it back, so a new key needs no more
    // than its own line.
    m.Known = true;
    switch (key) {
        case SDLK_h: case SDLK_LEFT: case SDLK_KP_4: m.DX = -1; break;
        case SDLK_l: case SDLK_RIGHT: case SDLK_KP_6: m.DX = 1; break;
        case SDLK_k: case SDLK_UP: case SDLK_KP_8: m.DY = -1; break;
        case SDLK_j: case SDLK_DOWN: case SDLK_KP_2: m.DY = 1; break;
        case SDLK_y: case SDLK_KP_7: m.DX = -1; m.DY = -1; break;
        case SDLK_u: case SDLK_KP_9: m.DX = 1; m.DY = -1; break;
        case SDLK_b: case SDLK_KP_1: m.DX = -1; m.DY = 1; break;
        case SDLK_n: case SDLK_KP_3: m.DX = 1; m.DY = 1; break;
        case SDLK_PAGEUP: m.DB = 1; break;
        case SDLK_PAGEDOWN: m.DB = -1; break;
        case SDLK_0: case SDLK_KP_0: m.ResetZoom = true; break;
        default: m.Known = false; break;
    }
    return m;
}

// Only changes the shared state, and the caller must flip to show it. A step past an edge or a
// zoom limit is absorbed by the clamps, and a zoom reset overrides a decibel step in the same
// move.
void ApplyViewerMove(const ViewerKeyMove& move) {
    QRLVIEWER_IMAGE_OFFSET_X = ClampCell(QRLVIEWER_IMAGE_OFFSET_X + move.DX);
    QRLVIEWER_IMAGE_OFFSET_Y = ClampCell(QRLVIEWER_IMAGE_OFFSET_Y + move.DY);
    QRLVIEWER_IMAGE_SCALING_DB =
        move.ResetZoom ? QRLVIEWER_SCALING_DB_DEFAULT : ClampDecibels(QRLVIEWER_IMAGE_SCALING_DB + move.DB);
}

// Points into the module's own storage, where a later cycle overwrites the slot. Slots aren't
// cleared between cycles, so a number above the running count can still give an older report.
const QRL_TracerReport* TracerReport(int16_t n) {
    if (n < 1 || n > QRLVIEWER_MAX_REPORTS) return nullptr;
    return &QRLVIEWER_TRACER[static_cast<size_t>(n)];
}

int32_t QRL_Viewer_PresentCount() { return presents; }

// Takes diagram pixels, not window pixels, and so reads the marks whatever the zoom. SDL reads
// pixels from the current target, which is why this works only for a diagram that takes marks. If
// the read fails, color has still been overwritten.
bool QRL_Viewer_DiagramPixel(int32_t x, int32_t y, SDL_Color& color) {
    if (QRLVIEWER_RENDERER == nullptr || QRLVIEWER_IMAGE == nullptr || !diagramTakesMarks) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(QRLVIEWER_RENDERER);
    SDL_SetRenderTarget(QRLVIEWER_RENDERER, QRLVIEWER_IMAGE);
    const SDL_Rect one{x, y, 1, 1};
    uint8_t rgba[4] = {0, 0, 0, 0};
    const bool read = SDL_RenderReadPixels(QRLVIEWER_RENDERER, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) == 0;
    SDL_SetRenderTarget(QRLVIEWER_RENDERER, previous);
    color = SDL_Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    return read;
}

// ---------------------------------------------------------------------------
// The tracer

bool QRL_Viewer_InitTracer(const std::string& chipName) {
    const std::string user = NativePath(QRL_USERDIRECTORY + chipName + QRL_IMAGEFILEEXTNAME);
    // A picture in the user directory takes precedence over the system one with the same chip
    // name.
    QRLVIEWER_IMAGEFILENAME =
        PlatformFileExists(user) ? user : NativePath(QRL_SYSTEMDIRECTORY + chipName + QRL_IMAGEFILEEXTNAME);
    if (QRLVIEWER_IMAGEFILENAME.size() > 255) QRLVIEWER_IMAGEFILENAME.resize(255);
    // Both counts are cleared, or the previous chip's reports would be highlighted on the new
    // diagram.
    QRLVIEWER_TRACER_NUM = 0;
    QRLVIEWER_TRACER_LASTNUM = 0;
    DestroyDiagram();
    QRLVIEWER_IMAGE = QRLViewer_CreateTextureFromImg(QRLVIEWER_IMAGEFILENAME, diagramTakesMarks);
    // Shows the new diagram at once. If loading failed, the view is drawn with a black area, and
    // the function still returns true.
    QRL_Viewer_Flip();
    return true;
}

bool QRL_Viewer_StartTracer() {
    QRLVIEWER_TRACER_NUM = 0;
    QRLVIEWER_TRACER_LASTNUM = 0;
    return true;
}

// The newest report carries the focus mark, earlier ones of the same cycle the select mark, and
// those of the finished cycle the highlight. After a cycle A, B, a new report C first turns A and
// B into highlights and takes slot 1; a following D turns C into select and takes slot 2.
bool QRL_Viewer_ShowTracer(const std::string& report) {
    // This must come before the new report is stored, because slot 1 still holds a report of the
    // finished cycle.
    for (int16_t n = 1; n <= QRLVIEWER_TRACER_LASTNUM; ++n) {
        StampReport(QRLVIEWER_TRACER[static_cast<size_t>(n)], QRLVIEWER_IMAGE_CURSOR_HIGHLIGHT);
    }
    QRLVIEWER_TRACER_LASTNUM = 0;
    if (report.empty()) return true;
    // With all slots in use the report is refused until a refresh starts the count again.
    if (QRLVIEWER_TRACER_NUM >= QRLVIEWER_MAX_REPORTS) return false;
    if (QRLVIEWER_TRACER_NUM > 0) {
        StampReport(QRLVIEWER_TRACER[static_cast<size_t>(QRLVIEWER_TRACER_NUM)], QRLVIEWER_IMAGE_CURSOR_SELECT);
    }
    ++QRLVIEWER_TRACER_NUM;
    QRL_TracerReport& cells = QRLVIEWER_TRACER[static_cast<size_t>(QRLVIEWER_TRACER_NUM)];
    ParseTracerReport(report, cells);
    StampReport(cells, QRLVIEWER_IMAGE_CURSOR_FOCUS);
    // The marks are in the diagram; the view is presented at the end of
    // the cycle, so a chip that reports every step never waits on it.
    viewChanged = true;
    return true;
}

// Closes the cycle: its reports become the ones to highlight, and numbering starts again. The
// reports stay in their slots until the next call of QRL_Viewer_ShowTracer reads them.
bool QRL_Viewer_RefreshTracer() {
    QRLVIEWER_TRACER_LASTNUM = QRLVIEWER_TRACER_NUM;
    QRLVIEWER_TRACER_NUM = 0;
    FlipWhenChanged();
    return true;
}

bool QRL_Viewer_StopTracer() {
    // An empty report stamps the outstanding highlights and adds nothing new.
    QRL_Viewer_ShowTracer("");
    QRLVIEWER_TRACER_NUM = 0;
    FlipWhenChanged();
    return true;
}

// ---------------------------------------------------------------------------
// The window

namespace {

// Draws the whole view; false when an offset or the zoom is out of range
// (nothing is drawn then).
bool DrawView() {
    if (QRLVIEWER_RENDERER == nullptr) return false;
    if (QRLVIEWER_IMAGE_OFFSET_X < 1 || QRLVIEWER_IMAGE_OFFSET_X > QRLVIEWER_COUNT_X || QRLVIEWER_IMAGE_OFFSET_Y < 1 ||
        QRLVIEWER_IMAGE_OFFSET_Y > QRLVIEWER_COUNT_Y || QRLVIEWER_IMAGE_SCALING_DB < QRLVIEWER_SCALING_DB_MIN ||
        QRLVIEWER_IMAGE_SCALING_DB > QRLVIEWER_SCALING_DB_MAX) {
        return false;
    }
    // The factor is taken from the decibels here, so every change of zoom takes effect with the
    // next drawing.
    QRLVIEWER_IMAGE_SCALING = ScalingOfDecibels(QRLVIEWER_IMAGE_SCALING_DB);
    const float f = QRLVIEWER_IMAGE_SCALING;
    const ViewerGeometry g = CurrentViewerGeometry();
    // Drawing must go to the window, not to a texture that was left as the target.
    SDL_SetRenderTarget(QRLVIEWER_RENDERER, nullptr);
    DrawDiagram(g, f);
    DrawColumnNumbers(g, f);
    DrawRowNumbers(g, f);
    DrawScrollBars(g, f);
    return true;
}

}  // namespace

// The flag is cleared even when nothing can be drawn, so a view that is out of range isn't tried
// again for the same marks.
void QRL_Viewer_Flip() {
    viewChanged = false;
    if (!DrawView()) return;
    SDL_RenderPresent(QRLVIEWER_RENDERER);
    ++presents;
}

bool QRL_Viewer_SavePicture(const std::string& file) {
    // The view is drawn again and read before it is presented, since SDL doesn't keep the back
    // buffer's contents after a present.
    if (!DrawView()) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(QRLVIEWER_RENDERER, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool saved = shot != nullptr &&
                 SDL_RenderReadPixels(QRLVIEWER_RENDERER, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (saved) {
        // The view is opaque; the alpha the read leaves is not part of it.
        for (int y = 0; y < h; ++y) {
            // Rows are found through the pitch, which may be larger than four bytes times the
            // width. In this format the fourth byte of each pixel is the alpha.
            auto* row = static_cast<uint8_t*>(shot->pixels) + (size_t)y * (size_t)shot->pitch;
            for (int x = 0; x < w; ++x) row[4 * x + 3] = 255;
        }
        saved = IMG_SavePNG(shot, file.c_str()) == 0;
    }
    if (shot != nullptr) SDL_FreeSurface(shot);
    SDL_RenderPresent(QRLVIEWER_RENDERER);
    return saved;
}

// The event's window ID isn't checked, so whatever is passed in is treated as the viewer's. The
// handlers only report whether the view changed, and a single flip follows. The result is true for
// every event.
bool QRL_Viewer_EventDriven(const SDL_Event& event) {
    bool changed = false;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // Only the player's click hands the viewer the keyboard; a window
            // system that gives it the focus by itself (as it opens) gives it
            // straight back.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !clickedIntoViewer) QRL_Viewer_ReturnFocus();
            changed = HandleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN: {
            const ViewerKeyMove move = ViewerKey(event.key.keysym.sym);
            if (move.Known) {
                ApplyViewerMove(move);
                changed = true;
            }
            break;
        }
        case SDL_MOUSEWHEEL: changed = HandleWheel(event.wheel); break;
        case SDL_MOUSEBUTTONDOWN:
            // Set before the focus is requested, so that the focus event this causes isn't
            // answered by giving the keyboard back.
            clickedIntoViewer = true;
            if (QRLVIEWER_WINDOW != nullptr) SDL_SetWindowInputFocus(QRLVIEWER_WINDOW);
            if (event.button.button == SDL_BUTTON_LEFT) changed = HandlePointer(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            // A drag scrolls only while the pointer is over a bar with the left button held.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0) changed = HandlePointer(event.motion.x, event.motion.y);
            break;
        default: break;
    }
    // Marks not yet presented are shown here too, even when the event itself changed nothing.
    if (changed || viewChanged) QRL_Viewer_Flip();
    return true;
}

void QRL_Viewer_ReturnFocus() {
    // Cleared first, so the viewer must be clicked again before it may keep the keyboard. Without
    // another window the focus stays where it is.
    clickedIntoViewer = false;
    SDL_Window* game = GameWindow();
    if (game == nullptr) return;
    SDL_RaiseWindow(game);
    SDL_SetWindowInputFocus(game);
}

// The game window should exist by now, as the viewer is placed beside it and hands it the
// keyboard.
void InitQrlViewerModule() {
    LogModuleStart("qrl_viewer");
    clickedIntoViewer = false;
    InitVideo();
}

// Releases things in reverse dependence: textures before the renderer, which would destroy them
// itself and leave the pointers dangling, and the font before its library. Each pointer is set to
// null, so the null checks elsewhere hold and a second call releases nothing twice.
void FinishQrlViewerModule() {
    LogModuleFinish("qrl_viewer");
    for (SDL_Texture** t : {&QRLVIEWER_IMAGE_CURSOR_FOCUS, &QRLVIEWER_IMAGE_CURSOR_SELECT, &QRLVIEWER_IMAGE_CURSOR_HIGHLIGHT}) {
        if (*t != nullptr) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    if (QRLVIEWER_FONT != nullptr) TTF_CloseFont(QRLVIEWER_FONT);
    QRLVIEWER_FONT = nullptr;
    if (fontLibraryStarted) TTF_Quit();
    fontLibraryStarted = false;
    DestroyDiagram();
    if (QRLVIEWER_RENDERER != nullptr) SDL_DestroyRenderer(QRLVIEWER_RENDERER);
    QRLVIEWER_RENDERER = nullptr;
    if (QRLVIEWER_WINDOW != nullptr) SDL_DestroyWindow(QRLVIEWER_WINDOW);
    QRLVIEWER_WINDOW = nullptr;
    QRLVIEWER_WINDOWID = -1;
}
