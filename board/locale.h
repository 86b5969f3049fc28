// The game board of the scene being played, and everything that asks where a
// gear stands and what it meets there.
//   - the board, the campaign and the frozen maps of scenes left behind, the
//     terrain table and the walk over all tiles (locale.cpp);
//   - teams and their attitudes (locale_teams.cpp);
//   - gears on the board: positions, heights, finders, triggers, pilots and
//     scenes (locale_gears.cpp);
//   - range, arcs, obstacles and movement cost (locale_range.cpp);
//   - line of sight, obscurement, vision and default targets
//     (locale_sight.cpp);
//   - deployment of gears onto the board (locale_deploy.cpp);
//   - the map text format, the "Location Record" (locale_maprecord.cpp).
//
// Invariants: map coordinates run 1..XMAX and 1..YMAX, X the outer index;
// every tile of a board holds a terrain number 1..NUMTERR (the map reader
// replaces anything else by 1).  A gear's position lives in its own
// numeric attributes (NAG_LOCATION), never in the map.  The board owns its
// scene gear, its trigger queue and its gears; the campaign owns its
// adventure tree, its board and its frozen maps.  Every board made with
// NewMap is in the set of live boards until DisposeMap frees it, so
// references handed back by outside code (chips) can be checked.
#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/gears_base.h"
#include "kinds/movement.h"

// ---------------------------------------------------------------------------
// Board dimensions and records

inline constexpr int16_t XMAX = 50;
inline constexpr int16_t YMAX = 50;
inline constexpr int16_t DEFAULTSCALE = 2;
inline constexpr int16_t NUMTERR = 42;

// One map square: its terrain (1..NUMTERR) and whether the player's side
// has seen it.
struct Tile {
    int16_t Terr = 1;
    bool Visible = false;
};

// The 50 x 50 tiles of a map, reached 1-based as Map(X, Y).
struct Location {
    std::array<std::array<Tile, YMAX>, XMAX> Tiles{};
    Tile& operator()(int x, int y) { return Tiles[static_cast<size_t>(x - 1)][static_cast<size_t>(y - 1)]; }
    const Tile& operator()(int x, int y) const {
        return Tiles[static_cast<size_t>(x - 1)][static_cast<size_t>(y - 1)];
    }
    bool operator==(const Location& other) const;
};

// A map position and a height level.
struct Point {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Z = 0;
};

// The board of one scene.
struct GameBoard {
    bool ArenaMode = false;
    GearPtr ArenaSource = nullptr;  // the arena unit's tree; not freed with the board
    std::string CampaignFileName;
    std::string CampaignName;
    int32_t ComTime = 0;  // the scene clock in seconds
    int16_t Scale = DEFAULTSCALE;
    bool QuitTheGame = false;
    int16_t ReturnCode = 0;
    Location Map;
    GearPtr Scene = nullptr;  // the scene gear, owned by the board
    SAttPtr Trig = nullptr;   // the trigger queue, one name per entry, in order set
    GearPtr Meks = nullptr;   // every gear placed on the board, owned by the board
};

// The stored map of a scene the player has left.
struct FrozenLocation {
    std::string Name;  // the scene's name, matched without regard to case
    Location Map;
    FrozenLocation* Next = nullptr;
};
using FrozenLocationPtr = FrozenLocation*;

// The running game.
struct Campaign {
    int32_t ComTime = 0;
    GameBoard* GB = nullptr;
    FrozenLocationPtr Maps = nullptr;  // newest first
    GearPtr Source = nullptr;          // the adventure (or unit) tree
};

// ---------------------------------------------------------------------------
// Attribute codes and constants of gears on the board

inline constexpr int16_t NAG_LOCATION = -1;
inline constexpr int16_t NAS_X = 0;
inline constexpr int16_t NAS_Y = 1;
inline constexpr int16_t NAS_D = 2;
inline constexpr int16_t NAS_TEAM = 4;
inline constexpr int16_t NAS_LASTMENUITEM = 5;
inline constexpr int16_t NAS_GX = 6;
inline constexpr int16_t NAS_GY = 7;
inline constexpr int16_t NAS_SMARTACTION = 8;
inline constexpr int16_t NAS_SMARTWEAPON = 9;
inline constexpr int16_t NAS_SMARTCOUNT = 10;
inline constexpr int16_t NAS_SMARTX = 11;
inline constexpr int16_t NAS_SMARTY = 12;
inline constexpr int16_t NAS_SMARTTARGET = 13;
inline constexpr int16_t NAV_SMARTATTACK = 10;
inline constexpr int16_t NAV_USEITEM = 11;
inline constexpr int16_t NAV_SMARTGO = 12;
inline constexpr int16_t NAV_SMARTTALK = 13;

inline constexpr int16_t NAG_VISIBILITY = -5;
inline constexpr int16_t NAV_SPOTTED = 1;
inline constexpr int16_t NAV_HIDDEN = 0;

inline constexpr int16_t NAV_DEFNEUTRALTEAM = 0;
inline constexpr int16_t NAV_DEFPLAYERTEAM = 1;
inline constexpr int16_t NAV_LANCEMATETEAM = -3;
inline constexpr int16_t NAV_DEFENEMYTEAM = 2;

// On a team gear: slot = the other team, value = the attitude toward it.
// The same group number as NAG_LOCATION: a team gear's position and team
// slots hold attitudes, so nothing reads them as a position.
inline constexpr int16_t NAG_SIDEREACTION = -1;
inline constexpr int16_t NAV_AREENEMIES = -1;
inline constexpr int16_t NAV_ARENEUTRAL = 0;
inline constexpr int16_t NAV_AREALLIES = 1;

inline constexpr int16_t NAG_EPISODEDATA = -4;
inline constexpr int16_t NAS_UID = 0;
inline constexpr int16_t NAS_TARGET = 1;
inline constexpr int16_t NAS_ORDERS = 2;
inline constexpr int16_t NAS_ATARGET = 3;
inline constexpr int16_t NAS_PREVDAMAGE = 4;
inline constexpr int16_t NAS_INITRECHARGE = 6;
inline constexpr int16_t NAS_CONTINUOUSORDERS = 7;
inline constexpr int16_t NAS_CHATTERRECHARGE = 8;
inline constexpr int16_t NAS_GUTTED = 9;
inline constexpr int16_t NAS_FLAYED = 10;
inline constexpr int16_t NAS_RANSACKED = 11;

// AI orders, in (NAG_EPISODEDATA, NAS_ORDERS), and the words scripts use.
inline constexpr int16_t NUMAITYPES = 5;
inline constexpr int16_t NAV_SEEKANDDESTROY = 0;
inline constexpr int16_t NAV_GOTOSPOT = 1;
inline constexpr int16_t NAV_SEEKEDGE = 2;
inline constexpr int16_t NAV_PASSIVE = 3;
inline constexpr int16_t NAV_RUNAWAY = 4;
inline constexpr int16_t NAV_FOLLOW = 5;
inline constexpr const char* AI_TYPE_LABEL[NUMAITYPES + 1] = {"SD", "GO", "EDGE", "PASS", "RUN", "FOL"};

inline constexpr int16_t NAG_PARALOCATION = -6;  // a preset spot: slot 0 X, slot 1 Y
inline constexpr int16_t NAS_ORIGINALHOME = 255;
inline constexpr int16_t NAG_SCENEDATA = 17;
inline constexpr int16_t NAS_TACTICSTURNSTART = 1;

inline constexpr int16_t STAT_MAPGENERATOR = 1;  // scene: map style
inline constexpr int16_t STAT_TEAMORDERS = 1;    // team: default orders of its members
inline constexpr int16_t STAT_WANDERMON = 2;     // team: wandering-monster budget

// Map features: subtype of a building, the rectangle and terrain overrides
// in their statistics, and the size limits of the generator.
inline constexpr int16_t GS_BUILDING = -1;
inline constexpr int16_t STAT_XPOS = 1;
inline constexpr int16_t STAT_YPOS = 2;
inline constexpr int16_t STAT_MFWIDTH = 3;
inline constexpr int16_t STAT_MFHEIGHT = 4;
inline constexpr int16_t STAT_MFFLOOR = 5;
inline constexpr int16_t STAT_MFMARBLE = 6;
inline constexpr int16_t STAT_MFBORDER = 7;
inline constexpr int16_t STAT_MFSPECIAL = 8;
inline constexpr int16_t MAPFEATUREMAXWIDTH = 25;
inline constexpr int16_t MAPFEATUREMAXHEIGHT = 15;
inline constexpr int16_t MAPFEATUREMINDIMENSION = 5;

inline constexpr int16_t TERRAIN_THRESHOLD = 19;  // a doorway
inline constexpr const char* SA_MAPEDGEOBSTACLE = "NOEXIT";
inline constexpr int16_t STEALTH_PER_SCALE = 4;
inline constexpr int16_t LOWSHADOW = -3;
inline constexpr int16_t HISHADOW = 5;

// Trigger names.
inline constexpr const char* TRIGGER_INITSTARTGAME = "Init_Start";
inline constexpr const char* TRIGGER_STARTGAME = "Start";
inline constexpr const char* TRIGGER_ENTERMAPSTARTGAME = "EnterMap_Start";
inline constexpr const char* TRIGGER_RESTORESTARTGAME = "Restore_Start";
inline constexpr const char* TRIGGER_ENDGAME = "END";
inline constexpr const char* TRIGGER_FIVEMINUTES = "5MIN";
inline constexpr const char* TRIGGER_HALFHOUR = "HALFHOUR";
inline constexpr const char* TRIGGER_HOUR = "HOUR";
inline constexpr const char* TRIGGER_QUARTER = "QUARTER";

// Time spans in seconds.
inline constexpr int32_t AP_MINUTE = 60;
inline constexpr int32_t AP_3MINUTES = 180;
inline constexpr int32_t AP_5MINUTES = 300;
inline constexpr int32_t AP_10MINUTES = 600;
inline constexpr int32_t AP_HALFHOUR = 1800;
inline constexpr int32_t AP_HOUR = 3600;
inline constexpr int32_t AP_QUARTER = 21600;
inline constexpr int32_t AP_DAY = 86400;

// ---------------------------------------------------------------------------
// Boards, campaigns and frozen maps

// A new board: scale 2, clock 0, every tile open ground and unseen; none
// when memory runs out.
GameBoard* NewMap();
// Frees the board with its gears, scene and trigger queue; the variable is
// none first.  Nothing for none.
void DisposeMap(GameBoard*& gb);
// True while the board is one made by NewMap and not yet disposed.
bool IsLiveBoard(const GameBoard* gb);
// A new campaign: clock 0, no board, no frozen maps, no source; none when
// memory runs out.
Campaign* NewCampaign();
// Frees the source tree, the board and the frozen maps, then the record; a
// board scene that lies in the source tree is freed once, with the tree.
void DisposeCampaign(Campaign*& camp);
// A new record pushed on the front of the list (caller fills Name and Map);
// none when memory runs out.
FrozenLocationPtr CreateFrozenLocation(FrozenLocationPtr& list);
// Frees the whole list; the variable is none first.
void DisposeFrozenLocation(FrozenLocationPtr& list);
// Unlinks the record from the list and frees it; a record not in the list
// is logged and left alone.
void RemoveFrozenLocation(FrozenLocationPtr& list, FrozenLocationPtr fl);
// The first record of that name (upper case compared); none if absent.
FrozenLocationPtr FindFrozenLocation(const std::string& name, FrozenLocationPtr list);
// Stores a copy of the board's map under the name, replacing an older one.
void FreezeLocation(const std::string& name, const GameBoard* gb, FrozenLocationPtr& list);
// A new board holding the stored map, whose record is consumed; none (the
// list unchanged) when no record has the name.
GameBoard* UnfreezeLocation(const std::string& name, FrozenLocationPtr& list);

// ---------------------------------------------------------------------------
// Terrain

// One row of the terrain table.
struct TerrDesc {
    const char* Name;               // also the key of its translated name ("TerrMan")
    int16_t Pass;                   // percent added to a step onto it; -100 or less: a wall
    bool MMPass[NUMMOVEMODE + 1];   // may a gear moving in mode 1..4 enter (entry 0 unused)
    uint8_t Obscurement;            // how much it hides a line along its surface
    int16_t Altitude;               // height of the surface: 0 ground, walls 6, water below 0
    uint8_t Dmg;                    // resistance to scenery damage; 0 indestructible
    int16_t Destroyed;              // what it turns into when destroyed; 0 none
    bool Flammable;                 // a destroyed tile may catch fire
};

// The terrain table, rows 1..NUMTERR (row 0 unused).
extern const TerrDesc TERRMAN[NUMTERR + 1];

// The row of the terrain at a tile on the map (row 1 for a number outside
// the table, which no board holds).
const TerrDesc& TileTerrain(const GameBoard* gb, int32_t x, int32_t y);

// The tile of that terrain with the highest X and, in that column, the
// highest Y; (0, 0) when no tile has it.  Z is 0.
Point FindThisTerrain(const GameBoard* gb, int16_t terr);

// The next tile in map order: X runs fastest; after (50, 50) Y becomes 51.
void NextPoint(Point& p);

// ---------------------------------------------------------------------------
// Teams and attitudes
//
// A team gear is a component of kind GG_TEAM of the scene gear, S its team
// number.  Its attitudes live in group NAG_SIDEREACTION (-1, the group of
// positions), so a team gear is never read as a gear on the board: the gear
// forms below answer for it as for an absent gear, and it never joins Meks.
// The lancemate team -3 counts as 1 wherever two teams are compared.

// The team the gear carries (its own NAS_TEAM), -3 read as 1 when asked.
int32_t GearTeam(GearPtr gear, bool lancematesAsPlayer = false);
// The last team gear of the scene with that number; none without one.
GearPtr LocateTeam(GearPtr scene, int32_t team);
GearPtr LocateTeam(const GameBoard* gb, int32_t team);
// Does team A count team B as an enemy (A's team gear, else the parity
// rule: odd against even, neutral 0 never)?
bool AreEnemies(GearPtr scene, int32_t a, int32_t b);
bool AreEnemies(const GameBoard* gb, int32_t a, int32_t b);
bool AreEnemies(const GameBoard* gb, GearPtr a, GearPtr b);
// Does team A count team B as an ally (A = B, the same parity, or A's team
// gear)?
bool AreAllies(GearPtr scene, int32_t a, int32_t b);
bool AreAllies(const GameBoard* gb, int32_t a, int32_t b);
bool AreAllies(const GameBoard* gb, GearPtr a, GearPtr b);
// Every team gear of the scene drops its attitude toward the team.
void ForgetTeam(GearPtr scene, int32_t team);
// Team A attacks team B: reputations, "PLAYERVILLAIN", and A, B and B's
// allies turn hostile.
void DeclarationOfHostilities(GameBoard* gb, int32_t a, int32_t b);
// AddReputation for every live master on the board of exactly that team.
void SetTeamReputation(GameBoard* gb, int32_t team, int16_t trait, int16_t amount);
// Removes the scene's anonymous team gears without active members,
// wandering budget or player.
void DeleteObsoleteTeams(GameBoard* gb);
// A team number not used in the scene yet; 0 (logged) without a scene.
int32_t NewTeamID(GearPtr scene);
// Live, active (operational) masters of the team standing on the map.
int16_t NumActiveMasters(const GameBoard* gb, int32_t team);
int16_t NumOperationalMasters(const GameBoard* gb, int32_t team);
// The best member's skill plus a point per five levels of each other
// member at 5 or more; over a list, or over a team's masters on the board.
int16_t TeamSkill(GearPtr list, int16_t skill);
int16_t TeamSkill(const GameBoard* gb, int32_t team, int16_t skill);
// Some active master's pilot has the skill (raw level above 0).
bool TeamHasSkill(GearPtr list, int16_t skill);
bool TeamHasSkill(const GameBoard* gb, int32_t team, int16_t skill);
// Can the team see the gear: allied to it, a master spotted by an allied
// team, or anything else lying on a seen tile.
bool TeamCanSeeTarget(const GameBoard* gb, int32_t team, GearPtr target);
bool MekCanSeeTarget(const GameBoard* gb, GearPtr observer, GearPtr target);
// No "UNSAFE" scene, no wandering budget, no operational enemy of the
// player on the map (after pruning obsolete teams).
bool IsSafeArea(GameBoard* gb);

// ---------------------------------------------------------------------------
// Gears on the board

// Location patterns: which gears on a tile a finder wants.
inline constexpr int16_t LP_MUSTBEMASTER = 1;
inline constexpr int16_t LP_MUSTBEBLOCKER = 2;
inline constexpr int16_t LP_MUSTNOTBEMASTER = -1;
inline constexpr int16_t LP_MUSTBEUSABLE = -2;
// A Z outside -5..5 means any height.
inline constexpr int16_t LP_ANYHEIGHT = -10;

struct LPattern {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Z = LP_ANYHEIGHT;
    std::string Trigger;  // the string attribute a usable gear must carry
    bool Only_Visibles = false;
    int16_t Only_Masters = 0;
};

// While true (always, unless a test turns it off) SetTrigger queues.
extern bool LOCALE_COLLECTTRIGGERS;

// The root's position (Z 0); (-1, -1) for an absent gear.
Point GearCurrentLocation(GearPtr gear);
bool OnTheMap(int32_t x, int32_t y);
bool OnTheMap(GearPtr gear);
// The height the gear stands at: the terrain's, a skimmer at least 0, a
// moving flyer 5; 0 off the map.
int16_t MekAltitude(const GameBoard* gb, GearPtr gear);
// Does the player's side see the gear?
bool MekVisible(const GameBoard* gb, GearPtr gear);
// A live master, or solid metaterrain that is not destroyed.
bool IsBlocker(GearPtr gear);
bool GearMatchesLPattern(const GameBoard* gb, GearPtr gear, const LPattern& pattern);
int16_t NumMatchesPresent(const GameBoard* gb, const LPattern& pattern);
// The n-th match in Meks order (n below 1 counts as 1), else the last.
GearPtr FindMatchNumber(const GameBoard* gb, const LPattern& pattern, int16_t n);
// The highest match; at one height an operational one, then the larger.
GearPtr FindBestMatch(const GameBoard* gb, const LPattern& pattern);

int16_t NumGearsXY(const GameBoard* gb, int16_t x, int16_t y);
GearPtr FindGearXY(const GameBoard* gb, int16_t x, int16_t y, int16_t n);
int16_t NumVisibleGears(const GameBoard* gb, int16_t x, int16_t y);
GearPtr FindVisibleGear(const GameBoard* gb, int16_t x, int16_t y, int16_t n);
GearPtr FindBlockerXYZ(const GameBoard* gb, int16_t x, int16_t y, int16_t z);
int16_t NumVisibleItemsAtSpot(const GameBoard* gb, int16_t x, int16_t y);
GearPtr GetVisibleItemAtSpot(const GameBoard* gb, int16_t x, int16_t y, int16_t n);
GearPtr FindVisibleItemAtSpot(const GameBoard* gb, int16_t x, int16_t y);
int16_t NumVisibleUsableGearsXY(const GameBoard* gb, int16_t x, int16_t y, const std::string& trigger);
GearPtr FindVisibleUsableGearXY(const GameBoard* gb, int16_t x, int16_t y, int16_t n, const std::string& trigger);
GearPtr FindVisibleBlockerAtSpot(const GameBoard* gb, int16_t x, int16_t y);

// Queues the trigger at the end of the board's queue.
void SetTrigger(GameBoard* gb, const std::string& name);

// Seats the pilot in the mecha's first cockpit; false without one or when
// the pilot may not sit there.
bool BoardMecha(GearPtr mecha, GearPtr pilot);
// The mecha's first character, unlinked from its parent; none for a
// character.
GearPtr ExtractPilot(GearPtr mecha);
// The first mecha of the sibling list whose "pilot" names the pilot.
GearPtr FindPilotsMecha(GearPtr list, GearPtr pilot);
// The mecha alone names the pilot among the list.
void AssociatePilotMek(GearPtr list, GearPtr pilot, GearPtr mecha);
// The number of the scene the gear is in; 0 when none.
int16_t FindGearScene(GearPtr gear, const GameBoard* gb);
// The adventure's last live scene of that number; none.
GearPtr FindActualScene(const GameBoard* gb, int16_t number);
// The gear of the board with that unique id; none for 0.
GearPtr LocateMekByUID(const GameBoard* gb, int32_t id);
// The clock text: days, then hours, minutes and seconds of two digits.
std::string TimeString(int32_t seconds);

// ---------------------------------------------------------------------------
// The map text format

// Writes the map as one Location Record, CR LF line ends.
void WriteMap(const Location& map, std::ostream& out);
// Reads one Location Record from the stream's current position, leaving the
// stream after it.  sound is true when the record was complete and held
// nothing out of range; otherwise one WARNING line says what was wrong, and
// the map holds what could be read (terrain in 1..NUMTERR, unread tiles open
// ground and unseen).
Location ReadMap(std::istream& in, bool& sound);

// ---------------------------------------------------------------------------
// Range, arcs, obstacles and movement cost
//
// The gear forms read the position stored in the gear itself: callers pass
// roots (a pilot inside a mecha stands at 0, 0).

// Direction vectors by facing 0..7 (Y grows toward the south; odd facings
// are diagonal), and by direction key 0..8 (8: stay).
struct DirVec {
    int16_t X;
    int16_t Y;
};
inline constexpr DirVec ANGDIR[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
inline constexpr DirVec DIRKEYANGDIR[9] = {{1, 0},   {1, 1},   {0, 1}, {-1, 1}, {-1, 0},
                                           {-1, -1}, {0, -1}, {1, -1}, {0, 0}};
inline constexpr int16_t MINMOVETIME = 3;  // seconds per step at the least

// Distances in tiles, rounded to the nearest integer; -1 for absent gears.
int16_t Range(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int16_t Range(GearPtr gear, int32_t x, int32_t y);
// In three dimensions: one height level counts as one tile.
int16_t Range(const GameBoard* gb, GearPtr a, GearPtr b);
// Distances at a scale: doubled once per scale step above 0.
int16_t Range_with_Scale(int16_t scale, GearPtr gear, int32_t x, int32_t y);
int16_t Range_with_Scale(const GameBoard* gb, GearPtr gear, int32_t x, int32_t y, int32_t z);
int16_t Range_with_Scale(const GameBoard* gb, GearPtr a, GearPtr b);
// Does the second point lie in octant 0..7 seen from the first (between
// directions k and k + 1; axes and diagonals belong to both neighbours,
// the own tile to all eight)?
bool CheckArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t arc);
bool CheckArc(GearPtr gear, int32_t x, int32_t y, int16_t arc);
bool CheckArc(GearPtr a, GearPtr b, int16_t arc);
// Reach of a weapon in tiles on the board (none: no scaling).
int16_t WeaponRange(const GameBoard* gb, GearPtr weapon);
// Reach of a thrown weapon or grenade.
int16_t ThrowingRange(const GameBoard* gb, GearPtr thrower, GearPtr item);
// The tile the gear's current move action takes it to.
Point GearDestination(GearPtr gear);
// Does the terrain stop the gear?
bool IsObstacle(const GameBoard* gb, GearPtr gear, int16_t terrain);
// May the gear not enter the tile?  Leaving the map is allowed unless the
// scene's SPECIAL holds "NOEXIT".
bool IsBlocked(GearPtr gear, const GameBoard* gb, int32_t x, int32_t y);
bool MoveBlocked(GearPtr gear, const GameBoard* gb);
// Percent added to the time of the gear's next step (at least -50).
int16_t CalcTerrainMod(GearPtr gear, const GameBoard* gb);
// Seconds the gear's next step takes, at least MINMOVETIME.
int16_t CalcMoveTime(GearPtr gear, const GameBoard* gb);
// The gear's speed over the ground.
int16_t CalcRelativeSpeed(GearPtr gear, const GameBoard* gb);

// ---------------------------------------------------------------------------
// Line of sight, obscurement and vision
//
// The shadow map gathers what metaterrain adds to sight, per tile and height
// LOWSHADOW..HISHADOW: a value above 0 is obscurement, -1 blocks.  It is
// shared by every board and rebuilt lazily when the board's clock has moved
// past SHADOW_MAP_UPDATE, so no sight test scans the board's gears.

inline constexpr int SHADOW_LEVELS = HISHADOW - LOWSHADOW + 1;
// Indexed [X - 1][Y - 1][Z - LOWSHADOW].
extern int16_t SHADOW_MAP[XMAX][YMAX][SHADOW_LEVELS];
// The board clock at which the shadow map was last built; -1 until then.
extern int32_t SHADOW_MAP_UPDATE;

// Steps from one point to the other (heights count only with
// CHEAT_FIX_SOLVELINE).
int16_t SolveLine_Get_MaxN(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2);
// Steps that cover the range along the line (line and area attacks).
int16_t SolveLine_Get_RangedN(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2,
                              int32_t range);
int16_t SolveLine_Get_RangedN(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t range);
// Step n of the line; the two-dimensional form's Z is 0.
Point SolveLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n);
Point SolveLine(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2, int32_t n);
// Rebuilds the shadow map from the board's metaterrain.
void UpdateShadowMap(const GameBoard* gb);
// Does the tile block sight at the height (terrain above it, or solid
// metaterrain)?  Reads the shadow map as it stands.
bool TileBlocksLOS(const GameBoard* gb, int32_t x, int32_t y, int32_t z);
// Total obscurement between two points, between a gear and a tile's
// surface, or between two gears; -1 when sight is blocked.
int16_t CalcObscurement(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2,
                        const GameBoard* gb);
int16_t CalcObscurement(GearPtr gear, int32_t x, int32_t y, const GameBoard* gb);
int16_t CalcObscurement(GearPtr a, GearPtr b, const GameBoard* gb);
// Does the gear stand in cover?
bool IsInCover(const GameBoard* gb, GearPtr gear);
// Does the observer spot the target now (rolls Awareness against stealth)?
bool CheckLOS(const GameBoard* gb, GearPtr observer, GearPtr target);
// Marks the gear spotted by the spotter's team.
void RevealMek(const GameBoard* gb, GearPtr gear, GearPtr spotter);
// Marks the tiles the gear sees for the player's side.
void CheckVisibleArea(GameBoard* gb, GearPtr gear);
// Who sees the gear and whom it sees, afresh.
void VisionCheck(GameBoard* gb, GearPtr gear);
// The enemy the gear aims at by default; none.
GearPtr SeekTarget(const GameBoard* gb, GearPtr gear);

// ---------------------------------------------------------------------------
// Deployment

// Where the player's team entered this scene (0: not yet); the scene set-up
// clears PC_TEAM_X before deploying.
extern int16_t PC_TEAM_X;
extern int16_t PC_TEAM_Y;
// One-shot entry settings of the next player-team member: a gate number,
// a terrain number (0: unset).
extern int16_t SCRIPT_GATE_TO_SEEK;
extern int16_t SCRIPT_TERRAIN_TO_SEEK;

// A tile near (x0, y0) the gear may enter (the 201st candidate untested).
Point FindSpotNearSpot(const GameBoard* gb, GearPtr gear, int32_t x0, int32_t y0);
// A tile at the gate of that number; (0, 0) without one.
Point FindSpotNearGate(const GameBoard* gb, GearPtr gear, int32_t gate);
// A start tile for the gear by its team and home; (-1, -1) for none.
Point FindDeploymentSpot(GameBoard* gb, GearPtr gear);
// Places one gear on the board (its sibling link cut): a start tile when
// on the map, a facing, a unique id and its team's orders.
void DeployMek(GameBoard* gb, GearPtr gear, bool onMap);
// Places a mecha with its pilot on board, both of the team.
void DeployMek(GameBoard* gb, GearPtr mecha, GearPtr pilot, int32_t team);

// ---------------------------------------------------------------------------

// Module start ("locale"): the shadow map is due for a rebuild.
void InitLocaleModule();
void FinishLocaleModule();
// Restores the module's settings to their start-up state (tests).
void ResetLocaleModule();

// ---------------------------------------------------------------------------
// Team threat (locale_teamtv.cpp)

// Sum of the threat values V of the active characters of the team among
// the gears of the list (siblings only); marked gears count nothing.
int32_t TeamTV(GearPtr mList, int16_t team);
