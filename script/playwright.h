// Identifiers and the cast of plots: where a character's id and a gear's
// faction are kept, and the lookups that find a character by its id and a
// faction by its number.  Faction gears (kind -6) carry their faction id as
// subtype and live in the adventure's inventory (or, rarely, deeper in the
// tree); every other gear names its faction in NAG_PERSONAL / NAS_FACTIONID.
//
// Invariants: an absent gear (none, or marked for disposal) gives the
// neutral answer: none, 0 or false.  Nothing here keeps state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;

// Numeric attributes of the story-scripting subsystem.
inline constexpr int16_t NAG_SCRIPTVAR = 0;       // slot = script variable number
inline constexpr int16_t NAG_PERSONAL = 5;
inline constexpr int16_t NAS_CID = 0;             // the character id
inline constexpr int16_t NAS_RETALK = 1;
inline constexpr int16_t NAS_FACTIONID = 2;       // the faction a gear belongs to
inline constexpr int16_t NAG_REACTIONSCORE = 6;   // slot = an NPC's character id
inline constexpr int16_t NAG_FACTIONSCORE = 8;    // slot = another faction's id
inline constexpr int16_t NAG_RELATIONSHIP = 10;

// The faction gear with that id in the tree of the gear's root: the first of
// the root's inventory, else the best match anywhere below the root; none for
// an id of 0.
GearPtr SeekFaction(GearPtr gear, int16_t factionID);
// The faction id of a gear: a faction's subtype, else its NAS_FACTIONID;
// 0 for an absent gear.
int16_t GetFactionID(GearPtr gear);
// True when the faction's "TYPE" attribute contains "INACTIVE" (any case).
bool FactionIsInactive(GearPtr faction);
// The gear carrying that character id in the list, its members' components
// and inventories; absent gears are skipped with everything inside them.
GearPtr SeekGearByCID(GearPtr list, int32_t cid);

// The scene number where element n (1..8) of the plot is placed.  Answers 0
// until plot matching exists.
int16_t ElementLocation(GearPtr adventure, GearPtr plot, int16_t n, GameBoard* GB);

// The description plot matching compares with a scene's needs: its "TYPE"
// text, " SCALE" and its map scale (TOWN SCALE0); empty for other gears.
std::string SceneDesc(GearPtr scene);
// The name of element n of the plot.  Answers "***ERROR***" until plot
// matching exists.
std::string ElementName(GearPtr adventure, GearPtr plot, int16_t n, GameBoard* GB);

// Module start and end ("playwright").
void InitPlaywrightModule();
void FinishPlaywrightModule();
