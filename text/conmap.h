// The glyph map of the text programs: the board as one character cell a
// tile in the map zone, terrain and gears in their colours, unseen tiles
// blank.  The view scrolls by recentring when the tile of interest nears an
// edge; single cells are repainted as things change and the whole zone only
// on DisplayMap.  Also the attack animations as glyphs, the clock, the
// message history in the pager and the tactics turn notice.
//
// Invariants: TERRGFX and TERRCOLOR are fixed tables indexed by terrain
// 1..NUMTERR; a number outside that range has no glyph.  ORIGINX and ORIGINY are the board tile shown in the zone's
// top-left cell; they change only through RecenterDisplay and stay within
// 1 .. 51 - the zone's size (never below 1).  The screen holds the only
// record of what was drawn.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "core/gears_base.h"
#include "text/terminal.h"
#include "ui/colors.h"
#include "ui/frontend.h"
#include "ui/mapdisplay.h"

extern int16_t ORIGINX;
extern int16_t ORIGINY;

// One glyph per terrain: terrain 1 is the first character.
inline constexpr const char* TERRGFX = ".=#=%..^^^.##.#..#+.=-##._#.#.#$###$$$.=-#";
// One colour per terrain, its own RGB values (which differ from the
// interface colours of the same names), indexed 1..NUMTERR (entry 0 unused).
extern const std::array<TermColor, NUMTERR + 1> TERRCOLOR;
// The terrain's glyph; a blank for a number outside 1..NUMTERR.
std::string TerrainGlyph(int32_t terr);
// The terrain's colour; black for a number outside 1..NUMTERR.
TermColor TerrainColor(int32_t terr);
inline constexpr int NUMBLASTCOLOR = 8;
extern const std::array<TermColor, NUMBLASTCOLOR> BLASTCOLOR;

int16_t ScreenX(int16_t x);
int16_t ScreenY(int16_t y);
int16_t MapDisplayWidth();
int16_t MapDisplayHeight();

// One glyph at a tile's cell (off-screen tiles skipped), on black or
// reversed.
void DrawMapImage(const std::string& glyph, int16_t x, int16_t y, const TermColor& color);
void DrawMapImage(const std::string& glyph, int16_t x, int16_t y, UIColor color);
void DrawRvsImage(const std::string& glyph, int16_t x, int16_t y, const TermColor& color);
void DrawRvsImage(const std::string& glyph, int16_t x, int16_t y, UIColor color);

void PlotTerrainX(GameBoard* board, int16_t x, int16_t y, bool highlight);
void PlotTerrain(GameBoard* board, int16_t x, int16_t y);
void DrawMekX(GameBoard* board, GearPtr gear, bool highlight);
void DrawMek(GameBoard* board, GearPtr gear);
void RedrawTileX(GameBoard* board, int16_t x, int16_t y, bool highlight);
// The tile at a visible gear that is on screen or the player's own.
void IndicateTile(GameBoard* board, GearPtr gear);

// Attack animations.  A record is a gear of its own list: S the code, V
// the frames shown, Stat 1..8 the entry's numbers.  Each step answers
// whether its frame should wait.
bool ProcessShotAnimation(GameBoard* board, GearPtr& anims, GearPtr shot);
bool ProcessPointAnimation(GameBoard* board, GearPtr& anims, GearPtr point);
void ProcessAnimations(GameBoard* board, GearPtr& anims);

// Module start and finish ("conmap").
void InitConMapModule();
void FinishConMapModule();
