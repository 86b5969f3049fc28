// The map view of the graphical front end: the overlay map (a table of
// sprite references by tile, altitude and layer), the isometric projection
// between tiles and window pixels, the view origin, the mouse pointer mapped
// back to a tile, the renderer that paints the overlay map, how a gear is
// pictured, and the builder that turns a board into the overlay map.
//
// Invariants: OVERLAY_MAP is allocated once at module start and lives until
// module end; layers are emptied in place.  A cell refers to its sprite by a
// checked SpriteRef, so a cell whose picture the cache freed draws nothing.
// Implementation files: sdlmap.cpp (module start, overlay, projection,
// mouse), sdlmap_render.cpp (RenderMap, edge markers, mini-map),
// sdlmap_gears.cpp (gear sheets and colours), sdlmap_build.cpp (the picture
// of a board), sdlmap_title.cpp (the drifting view behind the title menu).
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "ui/mapview.h"
#include "ui/sprites.h"

// ---------------------------------------------------------------------------
// Geometry and layers

inline constexpr int32_t HALFTILEWIDTH = 32;
inline constexpr int32_t HALFTILEHEIGHT = 16;
inline constexpr int32_t ALTITUDE_HEIGHT = 20;
inline constexpr int16_t LOWALT = -3;
inline constexpr int16_t HIALT = 5;

inline constexpr int16_t OVERLAY_TERRAIN = 0;
inline constexpr int16_t OVERLAY_THINWALL = 1;
inline constexpr int16_t OVERLAY_SHADOW = 2;
inline constexpr int16_t OVERLAY_ITEM = 3;
inline constexpr int16_t OVERLAY_METATERRAIN = 4;
inline constexpr int16_t OVERLAY_MASTER = 5;
inline constexpr int16_t OVERLAY_TOUPEE = 6;
inline constexpr int16_t OVERLAY_IMAGE = 7;
inline constexpr int16_t NUMCONSTANTLAYERS = 6;
inline constexpr int16_t NUMOVERLAYLAYERS = 7;

inline constexpr int16_t SI_ENEMY = 1;
inline constexpr int16_t SI_NEUTRAL = 2;
inline constexpr int16_t SI_ALLY = 3;

// Frames of the items sheet.
inline constexpr int16_t DEFAULT_WRECKAGE = 1;
inline constexpr int16_t DEFAULT_SHADOW = 3;
inline constexpr int16_t DEFAULT_UNKNOWN = 4;
inline constexpr int16_t DEFAULT_DEAD_THING = 5;

// One cell of the overlay map; it does not own its sprite.
struct Overlay_Description {
    SpriteRef SPRITE;
    int16_t F = 0;
    int16_t SUBICON = 0;  // side marker; read in the altitude-0 master cell only
    bool USEALPHA = false;
    std::string NAME;
};

inline constexpr int NUM_OVERLAY_ALTS = HIALT - LOWALT + 1;
inline constexpr int NUM_OVERLAY_LAYERS = NUMOVERLAYLAYERS + 1;
using OverlayTile = std::array<std::array<Overlay_Description, NUM_OVERLAY_LAYERS>, NUM_OVERLAY_ALTS>;
// [X 1..50][Y 1..50][Z -3..5][layer 0..7], reached through OverlayCell.
struct OverlayMapTable {
    std::array<std::array<OverlayTile, YMAX>, XMAX> Cells;
};
extern OverlayMapTable* OVERLAY_MAP;
// The cell of an on-map tile, an altitude in range and a layer in range.
Overlay_Description& OverlayCell(int16_t x, int16_t y, int16_t z, int16_t l);

extern int32_t ORIGINX;
extern int32_t ORIGINY;

// ---------------------------------------------------------------------------
// Map sprites, loaded once at module start

inline constexpr int16_t THINWALL_EARTH = 1;
inline constexpr int16_t THINWALL_RUSTYSTEEL = 2;
inline constexpr int16_t THINWALL_STONE = 3;
inline constexpr int16_t THINWALL_INDUSTRIAL = 4;
inline constexpr int16_t THINWALL_RESIDENTIAL = 5;
inline constexpr int16_t THINWALL_WOOD = 6;
inline constexpr int16_t THINWALL_DEFAULT = 7;
inline constexpr int16_t THINWALL_FORTRESS = 8;
inline constexpr int16_t THINWALL_HOSPITAL = 9;
inline constexpr int16_t THINWALL_GOLDEN = 10;
inline constexpr int16_t THINWALL_COMMERCIAL = 11;
inline constexpr int16_t THINWALL_STAINLESSSTEEL = 12;
inline constexpr int16_t THINWALL_NEON = 13;
inline constexpr int16_t THINWALL_RESTAURANT = 14;
inline constexpr int16_t THINWALL_GARAGE = 15;
inline constexpr int16_t THINWALL_ORGANIC = 16;
inline constexpr int16_t NUMTHINWALLS = 16;

// The file of each wall style, index 1..16 (entry 0 unused).
extern const std::array<const char*, NUMTHINWALLS + 1> THIN_WALL_FILES;

extern SpriteRef TERRAIN_SPRITE;
// meta_terrain.png (the kinds module already names its frame table
// META_TERRAIN_SPRITE).
extern SpriteRef META_TERRAIN_SHEET;
extern SpriteRef TERRAIN_TOUPEE_SPRITE;
extern SpriteRef TARGETING_SPRITE;
extern SpriteRef ITEMS_SPRITE;
extern SpriteRef DEFAULT_POINTANIMATION_SPRITE;
extern SpriteRef STRONG_HIT_SPRITE;
extern SpriteRef WEAK_HIT_SPRITE;
extern SpriteRef PARRY_SPRITE;
extern SpriteRef MISS_SPRITE;
extern SpriteRef WATER_SPRITE1;
extern SpriteRef WATER_SPRITE2;
extern std::array<SpriteRef, NUMTHINWALLS + 1> THIN_WALL_SPRITES;
extern SpriteRef THIN_WALL_CAP;
extern SpriteRef HILL_1;
extern SpriteRef HILL_2;
extern SpriteRef HILL_3;
extern SpriteRef OFF_MAP_MODEL_SPRITE;
extern SpriteRef DOOR_SPRITE;
extern SpriteRef MINI_MAP_SPRITE;

// Loads the map sprites (in table order) and sets MAP_MID; module end frees
// nothing (the cache owns the sprites).
void InitSdlMapModule();
void FinishSdlMapModule();
// Fetches the map sprites again (after a test emptied the cache).
void LoadMapSprites();

// ---------------------------------------------------------------------------
// Overlay writers, projection, view and mouse

void ClearOverlayLayer(int16_t l);
void AddInstantOverlay(int16_t x, int16_t y, int16_t z, int16_t l, int16_t f, SpriteRef ss);
void AddOverlayIfClear(int16_t x, int16_t y, int16_t z, int16_t l, int16_t f, SpriteRef ss);
void AddOverlay(int16_t x, int16_t y, int16_t z, int16_t l, const std::string& name, const std::string& color,
                const std::string& gname, int16_t w, int16_t h, int16_t f);

int32_t RelativeX(int32_t x, int32_t y);
int32_t RelativeY(int32_t x, int32_t y);
int32_t ScreenX(int32_t x, int32_t y);
int16_t ScreenY(int32_t x, int32_t y);
void RecenterDisplay(int16_t x, int16_t y);
Point ScreenToMap(int16_t x, int16_t y);

// ---------------------------------------------------------------------------
// Rendering

inline constexpr int16_t OM_NORTH = 1;
inline constexpr int16_t OM_EAST = 2;
inline constexpr int16_t OM_WEST = 3;
inline constexpr int16_t OM_SOUTH = 4;
inline constexpr int16_t NUMOMM = 16;

extern SDL_Rect MAP_MID;
extern std::array<std::array<int16_t, NUMOMM + 1>, 5> OFF_MAP_MODELS;  // [quad 1..4][0..16]
extern std::array<std::array<uint8_t, YMAX + 1>, XMAX + 1> MINI_MAP;   // [1..50][1..50]

void RenderMap();
// How often RenderMap painted the cells (rather than copying the kept
// picture), for tests and the benchmark.
extern uint64_t MAP_PICTURES_PAINTED;
// Whether RenderMap keeps its picture between calls (on by default); off
// drops the kept picture.  ForgetMapPicture drops it once (a new renderer,
// sprites reloaded).
void KeepMapPicture(bool on);
void ForgetMapPicture();
void DrawOffMap(int16_t quad, int16_t n);

// ---------------------------------------------------------------------------
// Gear pictures

inline constexpr const char* MINI_SPRITE = "cha_pilot.png";
inline constexpr const char* DEFAULTMALESPRITEHEAD = "cha_m_";
inline constexpr const char* DEFAULTFEMALESPRITEHEAD = "cha_f_";
inline constexpr const char* DEFAULTNONBINARYSPRITEHEAD = "cha_*_";
inline constexpr const char* DEFAULTMALESPRITENAME = "cha_m_citizen.png";
inline constexpr const char* DEFAULTFEMALESPRITENAME = "cha_f_citizen.png";
inline constexpr const char* ITEMS_SPRITE_NAME = "default_items.png";
// The default sheet of a mecha by form, index form + 1 (entry 0 unused).
extern const std::array<const char*, 10> FORM_DEFAULT;

// ---------------------------------------------------------------------------
// The picture of a board

extern const std::array<int16_t, NUMTERR + 1> TERRAIN_IMAGE;
extern const std::array<bool, NUMTERR + 1> TERRAIN_ISNOTWALL;
extern const std::array<uint8_t, NUMTERR + 1> TERRAIN_TOUPEE;

bool EffectiveHill(const GameBoard* gb, int16_t x, int16_t y, int16_t minZ);
bool EffectiveWall(const GameBoard* gb, int16_t x, int16_t y);
bool EffectiveFloor(const GameBoard* gb, int16_t x, int16_t y);
int16_t HillFrame(const GameBoard* gb, int16_t x, int16_t y);
int16_t WallFrame(const GameBoard* gb, int16_t x, int16_t y);
int16_t WallCapFrame(const GameBoard* gb, int16_t x, int16_t y);
int16_t WallFloorFrame(const GameBoard* gb, int16_t x, int16_t y);

// Rebuilds layers 0..6 from the board and paints; nothing without a board.
void NFDisplayMap(GameBoard* gb);
// A sample of terrain pen at the rectangle's top-left corner (map editor).
void MapEditTileInfo(int16_t pen, const SDL_Rect& dest);

// ---------------------------------------------------------------------------
// The title backdrop (PrepOpening and RedrawOpening are in ui/title.h)

inline constexpr int16_t NUMLEG = 6;
// The closed path of the view, in tiles: leg n runs from [n][0] to [n][1].
extern const std::array<std::array<Point, 2>, NUMLEG + 1> LEG_POINTS;
extern int16_t OPENING_PHASE;            // the leg travelled, 1..NUMLEG
extern int16_t OPENING_COUNT;            // steps along it
extern int32_t OPENING_LAST_ANIM_PHASE;  // ANIMATION_PHASE at the last move

// ---------------------------------------------------------------------------
// The play screen (its operations are in ui/frontend.h and ui/mapview.h)

// The character whose panel is drawn beside the map; the board behind the
// message-history pager.  Both are tracked pointers.
extern Gear* COMDISPLAY_PC;
extern GameBoard* MORETEXT_GB;
// The character panel beside the map (draws nothing yet).
void DisplayPCInfo(Gear* pc, GameBoard* gb);

// ---------------------------------------------------------------------------
// Attack animations (DisplayEffectAnimations is in ui/frontend.h)

// The attack history list the animations read: the combat code's list
// (Attack_History), or another one a test hands over; none goes back to the
// combat code's list.
void UseAttackHistory(SAtt** history);
int16_t MapDirToScreenDir(int16_t d);
void ProcessAnimations(GameBoard* gb, Gear*& list);
bool ProcessShotAnimation(GameBoard* gb, Gear*& list, Gear*& a);
bool ProcessPointAnimation(GameBoard* gb, Gear*& list, Gear*& a);
