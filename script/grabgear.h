// The grabbed gear: the one module-wide target that most script commands act
// on, the grab words that choose it, and the lookups that find the player,
// characters, items, factions, the adventure and the plot or story a gear
// belongs to.
//
// Invariants: Grabbed_Gear is changed only by a grab word, by ScriptValue's
// restore, by the tracked-pointer registry (it is registered there when the
// script module starts, so it never outlives its gear) and by
// SetGrabbedGear, the one setter that commands and the scene end use.  It
// keeps its value between scripts and between triggers.
#pragma once
#include <string>

#include "core/gears_base.h"

struct GameBoard;

// The gear that script commands act on; none at start.
extern GearPtr Grabbed_Gear;
// The one setter for the grabbed gear outside the grab words (commands that
// delete or replace the grabbed gear, the end of a scene).
void SetGrabbedGear(GearPtr gear);

// When the upper-cased word is a grab word whose needs are met: reads its
// argument from the script text, sets Grabbed_Gear (none when nothing was
// found) and answers true.  Otherwise answers false and changes nothing.
bool Attempt_Gear_Grab(const std::string& cmd, std::string& event, GameBoard* GB, GearPtr source);

// The player character's gear: the conversation's player while one runs,
// else the first team-1 master on the map that is operational, else the
// first team-1 master with a pilot; none without a board.
GearPtr GG_LocatePC(GameBoard* GB);
// The character with that id: on the board, in the scene's tree, in the
// source's tree, in the pending dynamic encounter; none for id 0.
GearPtr GG_LocateNPC(int32_t cid, GameBoard* GB, GearPtr source);
// The item with that id: on the board, then in the scene's tree (without a
// board: in the source's tree); none for id 0.
GearPtr GG_LocateItem(int32_t nid, GameBoard* GB, GearPtr source);
// The faction with that id, seen from the board's scene (else the source).
GearPtr GG_LocateFaction(int32_t fid, GameBoard* GB, GearPtr source);
// The root of the adventure tree: of the board's scene, else of the source.
GearPtr GG_LocateAdventure(GameBoard* GB, GearPtr source);
// The plot (kind -9) or story (kind -10) the gear belongs to; for a gear a
// script deleted or marked, the replacement plot or story in force.
GearPtr PlotMaster(GearPtr gear);
GearPtr StoryMaster(GearPtr gear);

// Module start and end ("grabgear"): the debug start and end lines only.
void InitGrabGearModule();
void FinishGrabGearModule();
