// The colour chooser of the graphical front end (ui/colorchooser.h): the
// colour list read from GameData\sdl_colors.txt at the module start, the
// chooser's panel and marker sheets, its zones (design units of the 800 x
// 600 screen, anchored at the centre, rescaled with the window), and the
// modal loop with its drawing and mouse handling.
//
// Invariants: AVAILABLE_COLORS holds NUM_AVAILABLE_COLORS entries in file
// order, each number 0..255; a box shows at most SWATCH_COLUMNS x
// SWATCH_ROWS colours of its set and only those can be picked.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/sdlzones.h"
#include "ui/colorchooser.h"
#include "ui/sprites.h"

// One entry of the colour list.
struct ColorDesc {
    std::string Name;
    SDL_Color RGB{0, 0, 0, 0};    // alpha is not read
    std::array<bool, 7> CS{};     // membership in the colour sets 1..6 (0 unused)
};

inline constexpr int16_t NUM_COLOR_SETS = 6;

extern std::vector<ColorDesc> AVAILABLE_COLORS;
extern int16_t NUM_AVAILABLE_COLORS;
// The panel (600 x 456) and the markers (16 x 24: 0 the cursor, 1 the
// current colour).
extern SpriteRef CM_PANEL;
extern SpriteRef CM_BITS;

// Swatch cells and the boxes' layout.
inline constexpr int16_t SWATCH_WIDTH = 16;
inline constexpr int16_t SWATCH_HEIGHT = 24;
inline constexpr int16_t SWATCH_COLUMNS = 20;
inline constexpr int16_t SWATCH_ROWS = 5;
inline constexpr int16_t OFF_PALETTENAME_X = 3;
inline constexpr int16_t OFF_PALETTENAME_Y = 3;
inline constexpr int16_t OFF_COLORNAME_X = 122;
inline constexpr int16_t OFF_SWATCHES_X = 3;
inline constexpr int16_t OFF_SWATCHES_Y = 19;

// The chooser's zones.
extern DynamicRect ZONE_COLORMENU_BASE;
extern DynamicRect ZONE_COLORMENU_SPRITE;
extern DynamicRect ZONE_COLORMENU_COMMIT;
extern std::array<DynamicRect, 3> ZONE_COLORSELECTIONBOXES;
extern std::array<DynamicRect, 3> ZONE_SWATCH_AREA;

// One line of the colour list as LoadColorList reads it: set flags and name
// before the "<", red, green and blue between "<" and ">" (each clamped to
// 0..255); a line without "<" is a colour named ERROR in no set.
ColorDesc ColorDescFromLine(const std::string& line);
// Reads the colour list file into AVAILABLE_COLORS (empty when missing).
void LoadColorList();
// Draws the whole chooser.
void ColorMenuRedraw();
// One channel's box: set label, current colour's name (unnamed when the
// colour is not in the list), swatches with the cursor and current-colour
// marks.
void DrawColorSelectionBox(const SDL_Rect& z, int16_t cSet, int16_t cPen, int16_t cTop, int16_t cursX,
                           int16_t cursY, const std::string& unnamed = "???");
// A direction key (the key map's Menu-Left, Menu-Right, Menu-Up and
// Menu-Down, or the bare arrow codes) moves the cursor one cell over the
// channel's colours, from one box to the next above the first row and
// below the last, and the colour under it becomes the channel's; other
// keys do nothing.
void MoveColorMenuCursor(uint8_t key);
// Index of the colour shown in that cell of the channel's box; -1 for none.
int16_t GetColorAtSpot(int16_t channel, int16_t cursX, int16_t cursY);
// A click at (MOUSE_X, MOUSE_Y): 27 on the OK button, else 0 (a swatch
// click moves the cursor there and picks the colour shown).
uint8_t ProcessMouseHit();
// The colour string being built, the channel and cell of the cursor
// (tests and the drawing).
std::string ColorMenuPalette();
int16_t ColorMenuChannel();
int16_t ColorMenuCursorX();
int16_t ColorMenuCursorY();
int16_t ColorMenuCurrentPen(int16_t channel);
int16_t ColorMenuColorSet(int16_t channel);

// Called for every text the chooser draws, with its top-left corner
// (tests); none to stop.
using ColorMenuTextHook = std::function<void(const std::string& text, int32_t x, int32_t y)>;
void SetColorMenuTextHook(ColorMenuTextHook hook);

// Module start: "DEBUG: colormenu", the colour list and the two sheets;
// the end frees the list.
void InitColorMenuModule();
void FinishColorMenuModule();
