// The random map generator: the board of a scene, read from the stored map
// the scene names or drawn from its map features.
//   - the generator: features, placement of child features, gap filling,
//     specials and metaterrain (randmaps.cpp);
//   - the drawing commands of a feature's command text and the door
//     routines they share (randmaps_draw.cpp);
//   - the maze commands MONKEYMAZE and MONKEYHOUSE (randmaps_maze.cpp).
//
// A feature is a scene (drawn over the whole board, style in its first
// statistic) or a map feature (style in S, rectangle in statistics 1..4,
// terrain overrides in 5..8).  A style picks a command text: the feature's
// own "PARAM", else "PARAM<style>" of STANDARD_PARAM_LIST, else
// "PARAMDEFAULT".  Each command takes its terrain numbers from the same text.
//
// Invariants: no tile outside the board is read or written, and every tile
// written holds a terrain 1..NUMTERR (a command whose terrain is out of range
// is skipped with a WARNING, a secondary terrain out of range means none).
// Every loop is bounded.  Door gears made here stand on the board and join
// the scene's InvCom list.  Cell lists (one "X Y W H" line per room) belong
// to the caller of the command that made them.
#pragma once
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "core/gears_base.h"

// The generator's parameter list ("GameData\randmaps.txt"): keys
// PARAM<style>, SELECTOR<style>, GAPFILL<style>, PARAMDEFAULT and the
// NAME<style> lines of the arena's map-style menu.
extern SAttPtr STANDARD_PARAM_LIST;

// Wall directions of DrawWall.
inline constexpr int16_t DW_HORIZONTAL = 1;
inline constexpr int16_t DW_VERTICAL = 2;
// The last index of the eight gap-filling styles.
inline constexpr int16_t MAXGFSTYLE = 7;
// How many L-draws CARVE makes at most before it gives up.
inline constexpr int32_t MAXCARVELDRAWS = 10000;

// ---------------------------------------------------------------------------
// The generator

// A new board for the scene (none or a scene gear): the stored map named by
// the scene's "MAP", or the scene's features drawn.  None when no board can
// be made.
GameBoard* RandomMap(GearPtr scene);
// Draws the feature (none, a scene or a map feature) and its child features.
void RenderFeature(GameBoard* gb, GearPtr feature);
// Runs the feature's command text over the rectangle, then its specials and
// metaterrain; returns the cell list of its last room-making command.
SAttPtr TheRenderer(GameBoard* gb, GearPtr feature, int32_t x, int32_t y, int32_t w, int32_t h, int32_t style);
// Gives the child its rectangle: a cell of the list, its own spot when on
// the board, else a random spot that passes the overlap and terrain tests.
void SelectPlacementPoint(GameBoard* gb, GearPtr container, GearPtr child, SAttPtr& cells, int32_t check,
                          int32_t terrain);
// A random top-left corner for a W x H rectangle inside the container.
Point RandomPointWithinBounds(GearPtr container, int32_t w, int32_t h);
// No sibling feature within one tile, and the terrain test passes.
bool PlacementPointIsGood(const GameBoard* gb, GearPtr container, int32_t check, int32_t terrain, int32_t x,
                          int32_t y, int32_t w, int32_t h);
// The terrain test over the rectangle widened by one tile: check > 0 some
// tile has the terrain, check < 0 none has, 0 always true.
bool RegionClear(const GameBoard* gb, int32_t check, int32_t terrain, int32_t x, int32_t y, int32_t w, int32_t h);
bool RectPointOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);
// True when some tile of the first rectangle lies in the second.
bool RectRectOverlap(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                     int32_t h2);
// Adds random features of the gap-filling styles to a large container.
void DoGapFilling(GameBoard* gb, GearPtr container, int32_t x, int32_t y, int32_t w, int32_t h, int32_t check,
                  int32_t terrain, const std::string& text);
// Moves the feature's metaterrain onto the board; door prototypes go.
void PlaceMetaTerrain(GameBoard* gb, GearPtr feature);
// A spot inside the feature free of the scene's inventory (100 tries).
Point SelectSpotInFeature(const GameBoard* gb, GearPtr feature);
// After the whole board is drawn: metaterrain other than doors that ended
// inside a wall (features drawn after it covered its spot) moves to the
// nearest free tile that is no wall, so no gate or sign is out of reach.
void SettleMetaTerrain(GameBoard* gb);
// Does a present gear of the scene's inventory stand on the tile?
bool ThingInSpot(const GameBoard* gb, int32_t x, int32_t y);
// Marks every tile of the rectangle on the board seen.
void ShowArea(GameBoard* gb, int32_t x, int32_t y, int32_t w, int32_t h);
// The feature's "SPECIAL" attribute, upper-cased.
std::string GetSpecial(GearPtr feature);
// Takes the next number off the text; the feature's statistic at the index
// (1..8) overrides it when that is a legal terrain.
int32_t DecideTerrainType(GearPtr feature, std::string& text, int32_t index);
bool IsLegalTerrain(int32_t terrain);

// ---------------------------------------------------------------------------
// Drawing commands and their shared routines (randmaps_draw.cpp)

// Draws Random(3) once for a tile on the board: T2 on a 1 (when not 0),
// else T1.
void DrawTerrain(GameBoard* gb, int32_t x, int32_t y, int32_t t1, int32_t t2);
void RectFill(GameBoard* gb, int32_t t1, int32_t t2, int32_t x0, int32_t y0, int32_t w, int32_t h);
// Makes one door gear at X, Y (a copy of the prototype, or a plain door),
// named, locked or hidden as the feature says; it joins the scene's InvCom.
void AddDoor(GameBoard* gb, GearPtr feature, GearPtr prototype, int32_t x, int32_t y);
// Replaces the plain doors on and around the rectangle by prototype copies.
void ConvertDoors(GameBoard* gb, GearPtr prototype, int32_t x0, int32_t y0, int32_t w, int32_t h);
// A straight wall of L tiles with one door, stopping at the board's edge.
void DrawWall(GameBoard* gb, int32_t x, int32_t y, int32_t l, int16_t direction, int32_t wall, GearPtr prototype);
// Percent of the rectangle's tiles on the board that hold the wall terrain.
int32_t WallCoverage(const GameBoard* gb, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t wall);
// The terrain of the first wall among the tile's neighbours (east, south,
// west, north); without one, the last neighbour on the board.
int32_t LocalWall(const GameBoard* gb, int32_t x, int32_t y);

void ProcessFill(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w, int32_t h);
void ProcessWall(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w, int32_t h,
                 bool gaps, bool doors);
void ProcessCarve(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w, int32_t h);
void ProcessScatter(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                    int32_t h);
void ProcessEllipse(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                    int32_t h);
void ProcessLattice(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                    int32_t h);
SAttPtr ProcessMitose(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                      int32_t h);

// ---------------------------------------------------------------------------
// Mazes (randmaps_maze.cpp)

// MONKEYMAZE (externalDoors false) and MONKEYHOUSE (true): corridors on a
// grid of nodes five tiles apart, rooms around some nodes; the rooms as a
// cell list (none without a room).
SAttPtr ProcessMonkeyMaze(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                          int32_t h, bool externalDoors);

// ---------------------------------------------------------------------------

// Module start ("randmaps"): loads STANDARD_PARAM_LIST.  The end frees it.
void InitRandMapsModule();
void FinishRandMapsModule();
// Frees the list without logging (tests).
void ResetRandMapsModule();

// Shared by the three files: logs the WARNING of a command skipped for a
// terrain out of range, and answers whether the terrain is legal.
bool CommandTerrainOK(const char* command, int32_t terrain);
// The terrain of a tile, 1 off the board.
int32_t GetTerrain(const GameBoard* gb, int32_t x, int32_t y);
