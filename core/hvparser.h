// The design-file reader and the loaders built on it.
//
// Design files are the hand-written text form of gear trees (mecha and
// equipment designs, archetypes, monsters, standard items, plot and scene
// patterns).  ReadGear turns one open text stream into a list of gears using
// the command words of this module and the macros of "GameData\hvpmacro.txt";
// after the last line every gear is clamped to its kind's legal ranges,
// mecha bodies get an engine and a gyroscope, and mecha without exactly one
// body and one cockpit are thrown out.  The loaders read one file, one file
// picked from a wildcard pattern, all files of a pattern, a plot file chosen
// by three story codes, or single gears by name or designation.  At start-up
// the module keeps four lists in memory (archetypes, wandering monsters,
// personal equipment, standard items); new NPCs, monsters and items are
// copies of their entries.
//
// Invariants: the reader keeps no state between calls, so calls may nest
// (a lookup inside a file may read another file).  A lookup into a start-up
// list while that list is being read never reads the list's file again, so
// nesting is at most one level per list.  File names that come from data
// are plain names inside their folder.  Every list a loader returns belongs
// to the caller.
#pragma once
#include <cstdint>
#include <istream>
#include <string>

#include "core/gears_base.h"

// Longest line the reader keeps, and the length from which it warns.
inline constexpr int MAXLINELENGTH = 255;
inline constexpr int WARNINGLINELENGTH = 232;

// Where the next gear of the reader goes.
inline constexpr uint8_t SLOT_NEXT = 0;  // after the current gear, same parent
inline constexpr uint8_t SLOT_SUB = 1;   // into the current gear's components
inline constexpr uint8_t SLOT_INV = 2;   // into the current gear's inventory

// Plot code letters by index: enemy 0..NUM_ENEMY_TYPES, mystery
// 0..NUM_MYSTERY_TYPES, bad thing 0..NUM_BADTHING_TYPES.
inline constexpr int16_t NUM_ENEMY_TYPES = 2;
inline constexpr int16_t NUM_MYSTERY_TYPES = 5;
inline constexpr int16_t NUM_BADTHING_TYPES = 6;
inline constexpr char ENEMY_SYMBOL[NUM_ENEMY_TYPES + 2] = "UCF";
inline constexpr char MYSTERY_SYMBOL[NUM_MYSTERY_TYPES + 2] = "RUFANI";
inline constexpr char BADTHING_SYMBOL[NUM_BADTHING_TYPES + 2] = "RUFISXL";

// The macro list, loaded at module start.
extern SAttPtr Parser_Macros;

// The start-up lists (tracked pointers, owned by this module).
extern GearPtr Archetypes_List;          // "Series\ANPCdefault.txt"
extern GearPtr WMonList;                 // "Series\WMONdefault.txt"
extern GearPtr Standard_Equipment_List;  // "Design\PC_Equipment.txt"
extern GearPtr STC_Item_List;            // "Series\STCdefault.txt"

// ---------------------------------------------------------------------------
// The reader

// Reads the stream to its end and returns the gears it describes (none for
// a file without gears); fileName names the file in messages.
GearPtr ReadGear(std::istream& f, const std::string& fileName);
// ComponentScan, then MetricScan; the list head may change.
void CheckValidity(GearPtr& it);
// Clamps every gear of the list and below to its kind's legal ranges.
void ComponentScan(GearPtr it);
// Checks every mecha of the list and below, and removes gears of kind -1.
void MetricScan(GearPtr& head);
// Completes a mecha's body and marks the mecha -1 unless it has exactly one
// body and one cockpit.
void CheckMechaMetrics(GearPtr it);

// True for a plain file name: not empty, not "." or "..", and no folder
// separator, drive colon or zero byte in it.
bool IsPlainFileName(const std::string& name);

// Reads a whole design file given by its game path into result; false when
// it is missing or cannot be read whole (a folder, device or FIFO in its
// place, a file beyond the cap: logged, nothing passed on as the file).
bool ReadDesignFile(const std::string& path, GearPtr& result);

// ---------------------------------------------------------------------------
// Loaders.  FName is a plain file name or wildcard pattern (no folder, no
// "..", no drive: anything else is refused with a WARNING); DName the folder
// it lies in, with its trailing backslash ("Series\"), or several separated
// by ";".

// The gears of the file FName found in DName; none when it is not found.
GearPtr LoadFile(const std::string& fName, const std::string& dName);
// The gears of one file matching DName + FName, drawn with the runtime
// generator (RndX for the RndX form); none when nothing matches.
GearPtr LoadGearPattern(const std::string& fName, const std::string& dName);
GearPtr LoadGearPatternRndX(const std::string& fName, const std::string& dName);
// The gears of every file matching DName + FName, in file-list order.
GearPtr AggregatePattern(const std::string& fName, const std::string& dName);
// The names LoadXRanPlot draws from: the files matching the nine patterns
// made from FName's three "#" slots (the all-"-" pattern twice).
SAttPtr XRanPlotFileList(const std::string& fName, const std::string& dName, int16_t enemy,
                         int16_t mystery, int16_t badThing);
// The gears of one file drawn from XRanPlotFileList; none when it is empty.
GearPtr LoadXRanPlot(const std::string& fName, const std::string& dName, int16_t enemy,
                     int16_t mystery, int16_t badThing);
// A copy of one gear drawn from the file LoadGearPattern (RndX form:
// LoadGearPatternRndX) reads; none when no file was read.
GearPtr LoadSingleMecha(const std::string& fName, const std::string& dName);
GearPtr LoadSingleMechaRndX(const std::string& fName, const std::string& dName);
// A copy of the first gear named GName in the file FName (a path, not
// searched); none, with a log line, when the file is missing.
GearPtr LoadNamedGear(const std::string& fName, const std::string& gName);

// Copies of start-up list entries.  The NPC form also adds "JOB <name>" and
// makes the copy an individual; the monster form adds "JOB <ANIMAL>".  The
// plain forms log and show "ERROR: LoadNew... failed : " + name on failure.
GearPtr LoadNewMonster_withoutErrorCheck(const std::string& monsterName);
GearPtr LoadNewNPC_withoutErrorCheck(const std::string& npcName);
GearPtr LoadNewSTC_withoutErrorCheck(const std::string& desig);
GearPtr LoadNewMonster(const std::string& monsterName);
GearPtr LoadNewNPC(const std::string& npcName);
GearPtr LoadNewSTC(const std::string& desig);

// Gives a new NPC its body, a random name, gender, age and personality and
// varies its statistics (each at least 1).  The body parts are named from
// the ability messages, so that module should have started.
void IndividualizeNPC(GearPtr npc);
// Arms an NPC from the equipment list within a budget of value points; what
// is left goes to its money.  The hands are found by the names the ability
// messages give them ("EXPAND_RightHand", "EXPAND_LeftHand").
void SelectCombatEquipment(GearPtr npc, GearPtr equipList, int32_t epv);
// Reads the four start-up lists.  A list file that is missing or unreadable
// ends the program with exit code 1 after a line naming it.
void LoadArchetypes();

// Module start ("hvparser"): loads the macro list, registers the four lists
// and reads them.  The end frees them.
void InitHvParserModule();
void FinishHvParserModule();
// Frees the macro list and the four lists without logging (tests).
void ResetHvParserModule();
// Loads the macro list alone (tests that read designs without the lists).
void LoadParserMacros();
