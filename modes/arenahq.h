// Arena units and their headquarters: the unit file, the pilot of a mecha
// and the prices (arenahq_unitfile.cpp), the headquarters menu and screen
// and the pilot and mecha lists (arenahq.cpp), and the management of the
// unit's people, machines and money (arenahq_manage.cpp).
//
// The unit is a gear of kind GG_UNIT held as the campaign's Source: its
// components are its characters (pilots), its inventory its mecha and other
// hardware, its credits NAG_EXPERIENCE / NAS_CREDITS; a mecha's "pilot"
// attribute names the character assigned to it.  The unit lives in one file,
// SAVE_UNIT_BASE + TextEncode(name + ".txt"), written through a temporary
// file renamed over the old one; a unit in memory is replaced by its file
// only after a sound read.  Gears of the unit are numbered in list order
// over the present ones (as RetrieveGearSib counts).
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/gears_base.h"

struct Campaign;
struct GameBoard;
struct RPGMenu;

inline constexpr int32_t NAV_STARTINGCASH = 250000;
// Skill 21, Shopping: for a unit the team value of its members.
inline constexpr int16_t NAS_SHOPPING_SKILL = 21;

// The unit the headquarters' redraw callbacks paint, and the list menu and
// gear list of an examine screen; tracked, so they never dangle.
extern GearPtr INFOHQ;
extern RPGMenu* INFOMEKMENU;
extern GearPtr INFOGEAR;

// ---- The unit and its headquarters (arenahq.cpp) ---------------------------
// Founds a unit under a typed name, saves it and runs its headquarters.
void CreateNewUnit();
// Offers the unit files and runs the headquarters of the chosen one.
void LoadUnit();
void LoadUnitRedraw();
// Runs the headquarters of the campaign's unit until "Exit"; the unit is
// saved on leaving and the campaign freed.
void HQMain(Campaign*& camp);
// Writes the unit to its file; false (logged, the old file as it was) when
// nothing was written.
bool SaveUnit(GearPtr unit);
// Replaces the unit by the one read from its file; false (logged, the unit
// untouched) when the file cannot be read soundly.
bool ReloadUnit(GearPtr& unit);
// The unit's character assigned to the mecha, or none; a stale assignment
// is cleared to "pilot <>".
GearPtr FindMechasPilot(GearPtr unit, GearPtr mecha);
// Moves every gear of the list into the unit: characters to its
// components, the rest to its inventory.  The list is empty afterwards.
void DetachMekChar(GearPtr unit, GearPtr& list);
RPGMenu* CreateHQPilotMenu(GearPtr unit);
RPGMenu* CreateHQMechaMenu(GearPtr unit, bool showAll);
void UpdateHQDisplay(GearPtr unit);
void RedrawHQDisplay(GearPtr unit);
void HQDisplayRedraw();
void FHQRedraw();

// The file of the unit, SAVE_UNIT_BASE + TextEncode(name + ".txt").
std::string UnitFileName(GearPtr unit);
// What SaveUnit writes for the unit (without its siblings).
std::string UnitFileText(GearPtr unit);
// The unit a unit file holds: none (with a WARNING naming the path) when
// the stream holds no gear or its first gear is no unit; gears after the
// unit are dropped.  truncated tells that the file ended before the unit
// was complete.
GearPtr ReadUnit(std::istream& in, const std::string& path, bool& truncated);
// The unit of the unit file (a game path) read whole: none (logged by
// routine; a missing file only when missingIsError) when the file cannot be
// read, holds no unit or is cut short, so that a damaged file is never
// taken up and then saved over.
GearPtr ReadWholeUnitFile(const std::string& path, const std::string& routine, bool missingIsError = true);

// ---- The arena battle (arenahq_combat.cpp) ---------------------------------
// One battle of the unit held by the campaign: the difficulty, the map style
// and the mecha sent are chosen over the headquarters; enemies are bought
// for a budget that grows with both; every mecha is driven by its chip on a
// random map in the real-time loop; then pilots and mecha come home, wrecks
// may be salvaged, experience and (paid) credits are handed out.  A paid
// battle ends with the unit saved and repaired at its cost; an exercise
// with the unit put back as its first save wrote it.
void EnterCombat(Campaign* camp, bool paid);

// What the end of a battle needs to know of its start.
struct ArenaBattleState {
    bool Paid = false;
    int16_t Difficulty = 1;     // D: 1, 3, 6 or 10
    int32_t Budget = 0;         // B, the enemy's budget
    bool ChipsStarted = false;  // every mecha's chip was started
    // An exercise: the unit as its first save wrote it, read back when the
    // file cannot be.
    std::string SavedUnit = {};
};
// The value V of the mecha sent: GearValue summed in 64 bits, clamped to
// the signed 32-bit range.
int32_t ArenaTeamValue(GearPtr team);
// B := D * V div 2, clamped likewise.
int32_t ArenaEnemyBudget(int16_t difficulty, int32_t value);
// X for the result: D * 5 + 20 for a win, D * 3 + 7 for a loss, 0 for a
// draw.
int32_t ArenaExperience(int16_t difficulty, int16_t result);
// The credits of a paid battle: B div 50 for a win, B div 150 for a loss,
// 0 for a draw.
int32_t ArenaReward(int32_t budget, int16_t result);
// An exercise's first step: the unit saved and its text kept in the
// battle; false (with a message, nothing else changed) when it could not be
// saved, and the exercise does not start.
bool SaveUnitForExercise(GearPtr unit, ArenaBattleState& battle);
// The end of a battle on the campaign's board with the result R: every gear
// of the board returned to the unit or freed, experience and rewards, the
// board freed with its scene, and the unit saved and repaired (paid) or put
// back as it was (exercise).  The campaign's Source may be a new gear
// afterwards.
void FinishArenaBattle(Campaign* camp, const ArenaBattleState& battle, int16_t result);

// ---- Managing the unit (arenahq_manage.cpp) --------------------------------
void ExamineUnitMecha(GameBoard* board, GearPtr unit);
void ExamineUnitPilots(GearPtr unit);
void AddPilotToUnit(GearPtr unit);
void BuyMechsForUnit(GearPtr unit);
GearPtr SelectOneGear(GearPtr list);
int16_t RecurseFix(GearPtr unit, GearPtr gear);
void FixEntireUnit(GearPtr unit);
void FixSingleGear(GearPtr unit, GearPtr gear);

// The arena's buying and selling, apart from the shops' routines of the
// same names.
namespace arena {
// What the unit pays for the design: its value less 2 % per Shopping point
// above 10 (at most 40 %), at least 1.
int32_t PurchasePrice(GearPtr unit, GearPtr design);
// What the unit gets for the gear: the value scaled by the damage (a third
// for a destroyed gear), times (clamp(Shopping - 10, 0, 40) + 20) %, at
// least 1.
int32_t SellingPrice(GearPtr unit, GearPtr gear);
void PurchaseGear(GearPtr unit, GearPtr design);
void SellGear(GearPtr unit, GearPtr gear);
}  // namespace arena

void InitArenaHqModule();
void FinishArenaHqModule();
// Clears the module state (tests).
void ResetArenaHqModule();
