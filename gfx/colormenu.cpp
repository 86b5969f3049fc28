// The colour chooser: colour list, zones, drawing, mouse handling and the
// modal loop.
#include "gfx/colormenu.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdltext.h"
#include "platform/paths.h"
#include "ui/keys.h"

// Lets the player choose three colours for a sprite and gives them back as one palette text of
// nine numbers. InitColorMenuModule must have loaded the colour list and sprites before
// SelectColorPalette runs its loop of redraw, flip and key wait. Mouse and key handling change the
// shared RUN record, and the next redraw reads it, so a new choice shows in the preview one pass
// later. Drawing, hit testing and cursor moves number the cells of a box alike: colours of the
// channel's set in list order, row by row. Those rules have to change together.
std::vector<ColorDesc> AVAILABLE_COLORS;
// Kept equal to AVAILABLE_COLORS.size(), because loops bounded by this count index the vector
// directly. Whatever fills or clears the list must update both.
int16_t NUM_AVAILABLE_COLORS = 0;
SpriteRef CM_PANEL;
SpriteRef CM_BITS;

namespace {

constexpr const char* COLOR_LIST_PATH = "GameData\\sdl_colors.txt";
constexpr const char* SWATCH_SHEET = "color_menu_swatch.png";

// Zone rows: DX, DY, W, H in design units, anchored at the centre.
constexpr int16_t CM_WINDOW_DX = -300;
constexpr int16_t CM_WINDOW_DY = -230;
constexpr int16_t CM_PANEL_WIDTH = 600;
constexpr int16_t CM_PANEL_HEIGHT = 456;
constexpr int16_t CM_IMAGE_X_OFFSET = 20;
constexpr int16_t CM_IMAGE_Y_OFFSET = 20;
constexpr int16_t CM_COLORMENUSPRITE_W = 211;
constexpr int16_t CM_COLORMENUSPRITE_H = 308;
// Measured from the window's centre, unlike the image and swatch offsets, which are added to the
// panel's corner. The image ends at -230 + 20 + 308 = 98, so the button starts 20 below it, and
// 118 + 108 = 226 is also the panel's lower edge (-230 + 456).
constexpr int16_t CM_COLORMENUCOMMIT_Y = 118;
constexpr int16_t CM_COLORMENUCOMMIT_H = 108;
constexpr int16_t CM_SWATCHZONE_X_OFFSET = 250;
constexpr int16_t CM_SWATCHZONE_Y_START = 11;
constexpr int16_t CM_SWATCHZONE_HEIGHT = 145;
constexpr int16_t SWATCH_AREA_W = SWATCH_COLUMNS * SWATCH_WIDTH;
constexpr int16_t SWATCH_AREA_H = SWATCH_ROWS * SWATCH_HEIGHT;

constexpr DynamicRect CentreZone(int16_t dx, int16_t dy, int16_t w, int16_t h) {
    return DynamicRect{dx, dy, w, h, ANC_MIDDLE, dx, dy, w, h};
}

// Box n of 0..2, while channels count from 1, so channel c uses box c - 1. The tops lie at -219,
// -74 and 71 from the centre.
constexpr DynamicRect BoxZone(int n) {
    return CentreZone(CM_WINDOW_DX + CM_SWATCHZONE_X_OFFSET,
                      (int16_t)(CM_WINDOW_DY + CM_SWATCHZONE_Y_START + n * CM_SWATCHZONE_HEIGHT), CM_PANEL_WIDTH,
                      CM_SWATCHZONE_HEIGHT);
}

constexpr DynamicRect AreaZone(int n) {
    return CentreZone(CM_WINDOW_DX + CM_SWATCHZONE_X_OFFSET + OFF_SWATCHES_X,
                      (int16_t)(CM_WINDOW_DY + CM_SWATCHZONE_Y_START + n * CM_SWATCHZONE_HEIGHT + OFF_SWATCHES_Y),
                      SWATCH_AREA_W, SWATCH_AREA_H);
}

// The per-run values of the chooser; channels are indexed 1..3.
struct Run {
    std::string ImageName;
    int16_t ImageWidth = 0;
    int16_t ImageHeight = 0;
    int16_t AnimFrames = 0;
    RedrawProcedureType Redrawer = nullptr;
    std::array<int16_t, 4> ColorSet{};
    std::array<int16_t, 4> CurrentPen{-1, -1, -1, -1};
    std::array<std::string, 4> PenSwap;
    int16_t Channel = 1;
    int16_t CursX = 0;
    int16_t CursY = 0;
};
Run RUN;
ColorMenuTextHook TEXT_HOOK;

// One line of text in GAME_FONT at (x, y), reported to the hook.
void BoxText(const std::string& text, int32_t x, int32_t y, UIColor c) {
    QuickText(text, SDL_Rect{x, y, 0, 0}, ColorOf(c));
    if (TEXT_HOOK) TEXT_HOOK(text, x, y);
}

// The colour's name stands on a band of the panel's dark ground: the
// picture's title bars are pale, and the bright name does not read on them.
constexpr SDL_Color NAME_BAND{16, 20, 30, 255};
constexpr int32_t NAME_BAND_MARGIN = 4;

// Must run before the text is drawn, since it fills the ground beneath it. The band starts 4 left
// of the text and is 8 wider, leaving 4 on either side; blending is turned off so that the fill
// replaces the picture.
void NameBand(const std::string& text, int32_t x, int32_t y) {
    if (GAME_RENDERER == nullptr || GAME_FONT == nullptr || text.empty()) return;
    const SDL_Rect band{x - NAME_BAND_MARGIN, y - 1, TextLength(GAME_FONT, text) + 2 * NAME_BAND_MARGIN,
                        TTF_FontHeight(GAME_FONT) + NAME_BAND_MARGIN};
    SDL_SetRenderDrawBlendMode(GAME_RENDERER, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(GAME_RENDERER, NAME_BAND.r, NAME_BAND.g, NAME_BAND.b, NAME_BAND.a);
    SDL_RenderFillRect(GAME_RENDERER, &band);
}

uint8_t Clamp255(int32_t v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); }

std::string TripleText(uint8_t r, uint8_t g, uint8_t b) {
    return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
}

std::string TripleText(const SDL_Color& c) { return TripleText(c.r, c.g, c.b); }

// A set number outside 1..NUM_COLOR_SETS admits every colour. Set 0 relies on this to offer the
// whole list, and the test also keeps the index into CS in range.
bool InSet(const ColorDesc& c, int16_t set) { return set < 1 || set > NUM_COLOR_SETS || c.CS[(size_t)set]; }

// Every zone of the chooser rescaled to the current window.
void RescaleZones() {
    Recalc_DynamicRect(ZONE_COLORMENU_BASE);
    Recalc_DynamicRect(ZONE_COLORMENU_SPRITE);
    Recalc_DynamicRect(ZONE_COLORMENU_COMMIT);
    for (DynamicRect& z : ZONE_COLORSELECTIONBOXES) Recalc_DynamicRect(z);
    for (DynamicRect& z : ZONE_SWATCH_AREA) Recalc_DynamicRect(z);
}

// The panel picture stretched over the panel's zone, which follows the
// window's size; the picture is drawn for 800 x 600.
void DrawPanel(const SDL_Rect& p) {
    const SensibleSprite* panel = SpriteEntry(CM_PANEL);
    // Without the picture nothing is copied, and the blue fill laid down by ColorMenuRedraw stays
    // as the panel's ground.
    if (panel == nullptr || panel->IMG == nullptr) return;
    const SDL_Rect frame{0, 0, panel->W, panel->H};
    SDL_RenderCopy(GAME_RENDERER, panel->IMG, &frame, &p);
}

// How many cells of the channel's box hold a colour (at most a box full).
int32_t ChannelCells(int16_t channel) {
    const int16_t set = RUN.ColorSet[(size_t)channel];
    int32_t k = 0;
    for (const ColorDesc& c : AVAILABLE_COLORS) k += InSet(c, set) ? 1 : 0;
    return std::min<int32_t>(k, SWATCH_COLUMNS * SWATCH_ROWS);
}

// The cursor on cell k of the channel, whose colour becomes the channel's
// colour (as a click there does).
void PlaceCursor(int16_t channel, int32_t k) {
    RUN.Channel = channel;
    RUN.CursX = (int16_t)(k % SWATCH_COLUMNS);
    RUN.CursY = (int16_t)(k / SWATCH_COLUMNS);
    const int16_t pick = GetColorAtSpot(channel, RUN.CursX, RUN.CursY);
    if (pick < 0) return;
    RUN.CurrentPen[(size_t)channel] = pick;
    RUN.PenSwap[(size_t)channel] = TripleText(AVAILABLE_COLORS[(size_t)pick].RGB);
}

// The raw arrow key works beside the configured one, so remapping the menu keys does not disable
// the arrows.
bool KeyOf(uint8_t key, int kmc, uint8_t raw) { return key == KEYMAP[(size_t)kmc].KCODE || key == raw; }

// Counts the right and bottom edges as inside: a rectangle at x = 0 with w = 10 accepts x = 10,
// which InsideHalfOpen refuses.
bool InsideInclusive(const SDL_Rect& r, int32_t x, int32_t y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

bool InsideHalfOpen(const SDL_Rect& r, int32_t x, int32_t y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

DynamicRect ZONE_COLORMENU_BASE = CentreZone(CM_WINDOW_DX, CM_WINDOW_DY, CM_PANEL_WIDTH, CM_PANEL_HEIGHT);
DynamicRect ZONE_COLORMENU_SPRITE = CentreZone(CM_WINDOW_DX + CM_IMAGE_X_OFFSET, CM_WINDOW_DY + CM_IMAGE_Y_OFFSET,
                                               CM_COLORMENUSPRITE_W, CM_COLORMENUSPRITE_H);
DynamicRect ZONE_COLORMENU_COMMIT = CentreZone(CM_WINDOW_DX + CM_IMAGE_X_OFFSET, CM_COLORMENUCOMMIT_Y,
                                               CM_COLORMENUSPRITE_W, CM_COLORMENUCOMMIT_H);
std::array<DynamicRect, 3> ZONE_COLORSELECTIONBOXES = {BoxZone(0), BoxZone(1), BoxZone(2)};
std::array<DynamicRect, 3> ZONE_SWATCH_AREA = {AreaZone(0), AreaZone(1), AreaZone(2)};

// The text before the value holds one flag per set, '+' for member, and the name from position 7
// on: "+-+---:Red" is in sets 1 and 3 and is named "Red".
ColorDesc ColorDescFromLine(const std::string& line) {
    ColorDesc c;
    std::string preamble = RetrieveAPreamble(line);
    // Padding makes the flag reads and substr(7) valid on a short line. An empty preamble becomes
    // "------:ERROR", a colour named "ERROR" that belongs to no set.
    if (preamble.size() < 8) preamble += "------:ERROR";
    c.Name = preamble.substr(7);
    for (int n = 1; n <= NUM_COLOR_SETS; ++n) c.CS[(size_t)n] = preamble[(size_t)(n - 1)] == '+';
    std::string value = RetrieveAString(line);
    c.RGB.r = Clamp255(ExtractValue(value));
    c.RGB.g = Clamp255(ExtractValue(value));
    c.RGB.b = Clamp255(ExtractValue(value));
    return c;
}

void LoadColorList() {
    AVAILABLE_COLORS.clear();
    SAtt* list = LoadStringList(NativePath(COLOR_LIST_PATH));
    // Colour indices are int16_t throughout, so lines beyond INT16_MAX entries are left out. A
    // null list leaves the table empty.
    for (SAtt* s = list; s != nullptr && AVAILABLE_COLORS.size() < (size_t)INT16_MAX; s = s->Next) {
        AVAILABLE_COLORS.push_back(ColorDescFromLine(s->Info));
    }
    DisposeSAtt(list);
    NUM_AVAILABLE_COLORS = (int16_t)AVAILABLE_COLORS.size();
}

// Returns an index into AVAILABLE_COLORS, not a cell number: k counts just the colours of the
// channel's set. A bad channel or an empty cell gives -1.
int16_t GetColorAtSpot(int16_t channel, int16_t cursX, int16_t cursY) {
    if (channel < 1 || channel > 3) return -1;
    const int16_t set = RUN.ColorSet[(size_t)channel];
    int32_t k = 0;
    for (int16_t i = 0; i < NUM_AVAILABLE_COLORS; ++i) {
        if (!InSet(AVAILABLE_COLORS[(size_t)i], set)) continue;
        if (k % SWATCH_COLUMNS == cursX && k / SWATCH_COLUMNS == cursY) return i;
        ++k;
    }
    return -1;
}

// cTop is the first row shown, and cursX and cursY count from the visible corner. A cursor of -1,
// -1 matches no cell, so no cursor is drawn.
void DrawColorSelectionBox(const SDL_Rect& z, int16_t cSet, int16_t cPen, int16_t cTop, int16_t cursX,
                           int16_t cursY, const std::string& unnamed) {
    if (cSet >= 0 && cSet <= NUM_COLOR_SETS) {
        BoxText(MsgString("ColorSet_" + std::to_string(cSet)), z.x + OFF_PALETTENAME_X, z.y + OFF_PALETTENAME_Y,
                UIColor::StdBlack);
    } else {
        // A set number out of range gets no heading and falls back to the whole list.
        cSet = 0;
    }
    const bool known = cPen >= 0 && cPen < NUM_AVAILABLE_COLORS;
    const std::string& name = known ? AVAILABLE_COLORS[(size_t)cPen].Name : unnamed;
    NameBand(name, z.x + OFF_COLORNAME_X, z.y + OFF_PALETTENAME_Y);
    BoxText(name, z.x + OFF_COLORNAME_X, z.y + OFF_PALETTENAME_Y, UIColor::InfoHiLight);
    int32_t k = 0;
    for (int16_t i = 0; i < NUM_AVAILABLE_COLORS; ++i) {
        const ColorDesc& c = AVAILABLE_COLORS[(size_t)i];
        if (!InSet(c, cSet)) continue;
        const int32_t column = k % SWATCH_COLUMNS;
        const int32_t row = k / SWATCH_COLUMNS - cTop;
        // Counted before the visibility test, so that rows scrolled out above still take up their
        // cells and later colours keep their places.
        ++k;
        if (row < 0 || row >= SWATCH_ROWS) continue;
        const int32_t x = z.x + OFF_SWATCHES_X + column * SWATCH_WIDTH;
        const int32_t y = z.y + OFF_SWATCHES_Y + row * SWATCH_HEIGHT;
        // The swatch is the shared sheet recoloured through its first channel, with the other two
        // black. The cursor (frame 0) and the mark of the current colour (frame 1) are drawn after
        // it so that they stay on top.
        DrawSprite(ConfirmSprite(SWATCH_SHEET, TripleText(c.RGB) + " 0 0 0  0 0 0", SWATCH_WIDTH, SWATCH_HEIGHT),
                   SDL_Rect{x + 1, y + 1, 0, 0}, 0);
        if (column == cursX && row == cursY) DrawSprite(CM_BITS, SDL_Rect{x, y, 0, 0}, 0);
        if (i == cPen) DrawSprite(CM_BITS, SDL_Rect{x, y, 0, 0}, 1);
    }
}

std::string ColorMenuPalette() { return RUN.PenSwap[1] + " " + RUN.PenSwap[2] + " " + RUN.PenSwap[3]; }
int16_t ColorMenuChannel() { return RUN.Channel; }
int16_t ColorMenuCursorX() { return RUN.CursX; }
int16_t ColorMenuCursorY() { return RUN.CursY; }
int16_t ColorMenuCurrentPen(int16_t channel) { return channel >= 1 && channel <= 3 ? RUN.CurrentPen[(size_t)channel] : -1; }
int16_t ColorMenuColorSet(int16_t channel) { return channel >= 1 && channel <= 3 ? RUN.ColorSet[(size_t)channel] : 0; }

void ColorMenuRedraw() {
    RescaleZones();
    // The caller's scene comes first, because the chooser is painted over it.
    if (RUN.Redrawer != nullptr) RUN.Redrawer();
    const SDL_Rect p = ZONE_COLORMENU_BASE.GetRect();
    ClearExtendedBorder(p);
    const SDL_Color blue = ColorOf(UIColor::PlayerBlue);
    SDL_SetRenderDrawColor(GAME_RENDERER, blue.r, blue.g, blue.b, 255);
    SDL_RenderFillRect(GAME_RENDERER, &p);
    DrawPanel(p);
    CMessage("OK", ZONE_COLORMENU_COMMIT.GetRect(), ColorOf(UIColor::InfoHiLight));

    // Requested on every redraw with the palette of the moment, which is how the preview follows a
    // changed colour.
    const SpriteRef image = ConfirmSprite(RUN.ImageName, ColorMenuPalette(), RUN.ImageWidth, RUN.ImageHeight);
    const SensibleSprite* entry = SpriteEntry(image);
    if (entry != nullptr && entry->IMG != nullptr) {
        const SDL_Rect z = ZONE_COLORMENU_SPRITE.GetRect();
        // Centres the image on the zone: 100 wide in a zone of 211, it starts 105 - 50 = 55 in. A
        // larger image overhangs on both sides.
        const SDL_Rect dest{z.x + z.w / 2 - RUN.ImageWidth / 2, z.y + z.h / 2 - RUN.ImageHeight / 2, 0, 0};
        // Each frame lasts five phases: with 4 frames, phase 17 gives 17 / 5 = 3. A count of zero
        // or less shows frame 0 and avoids a division by zero.
        const int16_t frame = RUN.AnimFrames > 0 ? (int16_t)((ANIMATION_PHASE / 5) % RUN.AnimFrames) : 0;
        DrawSprite(image, dest, frame);
    }
    for (int16_t n = 1; n <= 3; ++n) {
        const bool cursorHere = n == RUN.Channel;
        // A colour that is not in the list is named by its numbers.
        DrawColorSelectionBox(ZONE_COLORSELECTIONBOXES[(size_t)(n - 1)].GetRect(), RUN.ColorSet[(size_t)n],
                              RUN.CurrentPen[(size_t)n], 0, cursorHere ? RUN.CursX : -1,
                              cursorHere ? RUN.CursY : -1, RUN.PenSwap[(size_t)n]);
    }
}

// KBD_ESC here means that OK was clicked, the opposite of a typed Escape; everything else returns
// 0, including a click that picked a colour.
uint8_t ProcessMouseHit() {
    RescaleZones();
    if (!InsideInclusive(ZONE_COLORMENU_BASE.GetRect(), MOUSE_X, MOUSE_Y)) return 0;
    if (InsideInclusive(ZONE_COLORMENU_SPRITE.GetRect(), MOUSE_X, MOUSE_Y)) return 0;
    if (InsideInclusive(ZONE_COLORMENU_COMMIT.GetRect(), MOUSE_X, MOUSE_Y)) return KBD_ESC;
    for (int16_t n = 1; n <= 3; ++n) {
        const SDL_Rect area = ZONE_SWATCH_AREA[(size_t)(n - 1)].GetRect();
        // Half-open, because a pixel at area.x + SWATCH_AREA_W would divide to a column one past
        // the last.
        if (!InsideHalfOpen(area, MOUSE_X, MOUSE_Y)) continue;
        RUN.Channel = n;
        RUN.CursX = (int16_t)((MOUSE_X - area.x) / SWATCH_WIDTH);
        RUN.CursY = (int16_t)((MOUSE_Y - area.y) / SWATCH_HEIGHT);
        const int16_t pick = GetColorAtSpot(n, RUN.CursX, RUN.CursY);
        // A click on an empty cell moves the cursor and channel but leaves the colour alone.
        if (pick >= 0) {
            RUN.CurrentPen[(size_t)n] = pick;
            RUN.PenSwap[(size_t)n] = TripleText(AVAILABLE_COLORS[(size_t)pick].RGB);
        }
    }
    return 0;
}

// Left and right stop at the ends of the box, while up and down cross into the neighbouring
// channel. A key for none of the four directions changes nothing.
void MoveColorMenuCursor(uint8_t key) {
    const int16_t channel = RUN.Channel;
    const int32_t cells = ChannelCells(channel);
    // A cursor left on an empty cell by a click steps from the last colour.
    const int32_t k = std::min<int32_t>(RUN.CursY * SWATCH_COLUMNS + RUN.CursX, std::max<int32_t>(cells - 1, 0));
    const int32_t column = k % SWATCH_COLUMNS;
    if (KeyOf(key, KMC_MENULEFT, KBD_LEFT)) {
        if (k > 0) PlaceCursor(channel, k - 1);
    } else if (KeyOf(key, KMC_MENURIGHT, KBD_RIGHT)) {
        if (k + 1 < cells) PlaceCursor(channel, k + 1);
    } else if (KeyOf(key, KMC_MENUUP, KBD_UP)) {
        // Above the first row lies the box before, on its last row.
        if (k >= SWATCH_COLUMNS) {
            PlaceCursor(channel, k - SWATCH_COLUMNS);
        } else if (channel > 1) {
            const int32_t above = ChannelCells((int16_t)(channel - 1));
            if (above > 0) {
                // Index of the first cell in the last row of the box above. If rows held 4 cells
                // and that box had 10, last is 9 / 4 * 4 = 8; from column 3 the target 11 is cut
                // to 9, the last colour.
                const int32_t last = (above - 1) / SWATCH_COLUMNS * SWATCH_COLUMNS;
                PlaceCursor((int16_t)(channel - 1), std::min(last + column, above - 1));
            }
        }
    } else if (KeyOf(key, KMC_MENUDOWN, KBD_DOWN)) {
        // Below the last row lies the box after, on its first row.
        if (k + SWATCH_COLUMNS < cells) {
            PlaceCursor(channel, k + SWATCH_COLUMNS);
        } else if (channel < 3) {
            const int32_t below = ChannelCells((int16_t)(channel + 1));
            // A first row too short for the column takes the cursor to its last colour; a box
            // without colours is not entered.
            if (below > 0) PlaceCursor((int16_t)(channel + 1), std::min(column, below - 1));
        }
    }
}

std::string SelectColorPalette(int16_t initMode, const std::string& imageName, const std::string& colorPalette,
                               int16_t imageWidth, int16_t imageHeight, int16_t animFrames,
                               RedrawProcedureType redrawer) {
    // Clears everything from the run before. The accessors go on reading this record after the
    // chooser returns, until the next call.
    RUN = Run{};
    RUN.ImageName = imageName;
    RUN.ImageWidth = imageWidth;
    RUN.ImageHeight = imageHeight;
    RUN.AnimFrames = animFrames;
    RUN.Redrawer = redrawer;
    std::string rest = colorPalette;
    for (int16_t n = 1; n <= 3; ++n) {
        // Character mode gives the channels sets 1, 2, 3 and mecha mode 4, 5, 6; other modes use
        // 0, the whole list.
        RUN.ColorSet[(size_t)n] = initMode == COLORMENU_MODE_CHARACTER ? n
                                  : initMode == COLORMENU_MODE_MECHA   ? (int16_t)(n + 3)
                                                                       : (int16_t)0;
        const uint8_t r = Clamp255(ExtractValue(rest));
        const uint8_t g = Clamp255(ExtractValue(rest));
        const uint8_t b = Clamp255(ExtractValue(rest));
        // Stored even when the list lacks the colour, so a channel the player leaves alone returns
        // its own numbers, clamped to 0..255.
        RUN.PenSwap[(size_t)n] = TripleText(r, g, b);
        for (int16_t i = 0; i < NUM_AVAILABLE_COLORS; ++i) {
            const SDL_Color& c = AVAILABLE_COLORS[(size_t)i].RGB;
            // The search covers the whole list, not just the channel's set, and does not stop at a
            // match: of several entries with equal values the last one is taken.
            if (c.r == r && c.g == g && c.b == b) RUN.CurrentPen[(size_t)n] = i;
        }
    }
    while (true) {
        ColorMenuRedraw();
        HVFlip();
        const uint8_t key = RPGKey();
        // Cancelling returns an empty string, which a caller can tell from a palette because that
        // always holds nine numbers.
        if (key == KBD_ESC) return std::string();
        // Enter is the OK button's key.
        if (key == KBD_BS || key == KBD_RET) break;
        if (key == RPK_MOUSEBUTTON && ProcessMouseHit() == KBD_ESC) break;
        MoveColorMenuCursor(key);
    }
    return ColorMenuPalette();
}

// Replaces the previous hook; an empty one turns reporting off, as BoxText tests it before
// calling.
void SetColorMenuTextHook(ColorMenuTextHook hook) { TEXT_HOOK = std::move(hook); }

void InitColorMenuModule() {
    LogModuleStart("colormenu");
    LoadColorList();
    CM_PANEL = ConfirmSprite("color_menu.png", "", CM_PANEL_WIDTH, CM_PANEL_HEIGHT);
    CM_BITS = ConfirmSprite("color_menu_bits.png", "", SWATCH_WIDTH, SWATCH_HEIGHT);
}

// InitColorMenuModule has to run again before the chooser can offer colours.
void FinishColorMenuModule() {
    LogModuleFinish("colormenu");
    AVAILABLE_COLORS.clear();
    NUM_AVAILABLE_COLORS = 0;
}
