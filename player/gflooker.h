// The looker and the chip pause.
//
// The looker is the map cursor with which the player examines the board and
// picks targets.  One engine, TrueLooker, serves free looking (LookAround),
// aiming an attack (SelectTarget) and, through DisplayTileInfo, the
// tile-information panel of the player's turn.  Its results stay in the
// module state below for the caller to read: the chosen tile (LOOKER_X,
// LOOKER_Y) and the chosen gear (LOOKER_GEAR, none for a bare tile).
//
// The chip pause (LookAround4QRL) runs around every chip turn of the
// player's side: the player watches, pauses, steps one turn at a time, moves
// a view cursor, saves, quits or takes manual control back.
//
// Everything runs on the game thread inside the acting gear's turn.  The
// five gear and board pointers of the state are tracked, so they are
// cleared when their gear or board is freed.  The text programs use the same
// routines with one cursor and no mouse; there the looker repaints itself
// and hands no redraw callback to its menus.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct Campaign;
struct GameBoard;
struct RPGMenu;

// ---- Looker state -----------------------------------------------------------
extern int16_t LOOKER_X, LOOKER_Y;      // the cursor tile the last run ended on
extern GearPtr LOOKER_GEAR;             // the gear described or chosen; none for a bare tile
extern GearPtr LOOKER_LASTGEARSELECTED; // the last gear reached by cycling targets
extern GearPtr LOOKER_ORIGIN;           // the looking gear: range and cover are measured from it
extern GearPtr LOOKER_WEAPON;           // the weapon being aimed; none while merely looking
extern bool LOOKER_CALLSHOT;            // the called-shot switch of the current aim
extern int16_t LOOKER_RAPIDFIRE;        // the aiming caller's attack option, handed back unchanged
extern GameBoard* LOOKER_GB;            // the board GFLRedraw repaints
extern std::string LOOKER_DESC;         // the range-and-cover line of the described tile
// With no remembered target, aiming starts on the target SeekTarget proposes.
inline constexpr bool LOOKER_AUTOSELECT = true;

// ---- Chip pause state (reset by Init_LookAround4QRL) ------------------------
// The scene loop runs the chip pause before the next chip turn of the
// player's side; read and cleared by the scene loop, set by AlwaysGPI.
extern bool FLAG_GETMEKINPUT_FORCED2PAUSE;
// The pause is on: the chip pause keeps reading input until it goes off.
extern bool FLAG_PAUSE_LOOKAROUND4QRL;
// The player has fixed the view; while off it follows the acting gear.
extern bool LOOKAROUND4QRL_FIXEDTARGET;
// The view cursor and the tile whose information is shown; (0, 0) means
// not placed yet.
extern int16_t LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y;
extern int16_t LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_TARGET_Y;

// ---- The looker ---------------------------------------------------------------
// Free looking from PC's tile ((1, 1) without a PC); true when a tile was
// selected.
bool LookAround(GameBoard* GB, GearPtr PC);
// Aiming: starts on the remembered target when PC still sees it and it is
// operational, else on SeekTarget's proposal, else on PC's own tile.  A
// chosen gear that is not one of PC's own parts becomes the remembered
// target.  Weapon, CallShot and AtOp come back as the player left them.
// False (nothing shown) without a PC or weapon.
bool SelectTarget(GameBoard* GB, GearPtr PC, GearPtr& Weapon, bool& CallShot, int16_t& AtOp);
// The cursor engine from (X, Y): a start off the map goes to the next
// target, else the origin, else (1, 1).  True when a tile was selected
// (blank, carriage return, line feed, Attack, left click); LOOKER_GEAR is
// then the tile's gear (a menu chooses among several), none otherwise.
bool TrueLooker(GameBoard* GB, int16_t X, int16_t Y);
// Builds LOOKER_DESC for the tile: "Range: R  Cover: C" seen from the
// origin (empty without an origin on the map).
void Make_Looker_Desc(GameBoard* GB, int16_t X, int16_t Y);
// "X" for a negative cover value (sight blocked), else the value.
std::string CoverDesc(int16_t N);
// Fills the target-information zone for one tile and sets LOOKER_GEAR
// (boxDrawn: the caller has drawn the zone's frame already).
void DisplayTileInfo(GameBoard* GB, int16_t X, int16_t Y, bool boxDrawn);
// A new menu (the caller frees it) of the visible gears of the tile, item
// values 1.. as FindVisibleGear counts them; wrecks are labelled, and left
// out unless includeWrecks.
RPGMenu* CreateTileMechaMenu(GameBoard* GB, int16_t X, int16_t Y, bool includeWrecks);
// The next visible, operational enemy of Origin after
// LOOKER_LASTGEARSELECTED in board order, wrapping to the first; none when
// there is none.  Remembered in LOOKER_LASTGEARSELECTED.
GearPtr FindNextTarget(GameBoard* GB, GearPtr Origin);
// The aiming key help and the weapon line.
void WeaponDisplay();
// The looker's repaint, also the redraw callback of its menus.
void GFLRedraw();
// Steps the burst setting of LOOKER_WEAPON: missiles Off, 1/4, 1/2, Max,
// Off; ballistic and beam guns swap Off with Max and 1/4 with 1/2.
void DoSwitchBV();

// ---- The chip pause -----------------------------------------------------------
// Shows the board around Mek's chip turn and reads input: while paused
// until the player steps, resumes or quits; while running one key (or tick)
// only.  True when the player takes manual control back (AlwaysGPI).
bool LookAround4QRL(Campaign* Camp, GameBoard* GB, GearPtr Mek);
// Resets the chip pause state: paused, forced, view not fixed, cursor and
// target not placed.
void Init_LookAround4QRL();

// Module start clears the state, tracks its pointers and resets the chip
// pause, so a new game starts paused.
void InitGFLookerModule();
void FinishGFLookerModule();
