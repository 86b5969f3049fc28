// Gear tree operations: creating, linking, unlinking, copying and freeing
// gears and whole sibling lists, counting and picking siblings, and the
// deferred deletion by which gears are dropped in the middle of a scene.
//
// Invariants: a gear in a SubCom or InvCom list has Parent set to the gear
// holding the list, a gear of a top-level list has none.  Present gears have
// G of -32766 or more; gears marked GG_DISPOSEGEAR stay in their lists,
// skipped by every count, pick and search, until Purge_GG_DisposeGear frees
// them; gears marked GG_ABSOLUTELYNOTHING still count until
// Purge_GG_AbsolutelyNothing frees them.  Every allocation, release and
// removal mark asks the tracked-pointer registry to clear module variables
// that hold the gear (unless the matching switch below is on).
#pragma once
#include <cstdint>

#include "core/gears_base.h"

// Switches of the configuration file: when on, the registry is not asked to
// clear tracked variables at that step.  All off by default.
extern bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_NEWGEAR;
extern bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR;
extern bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_ABSOLUTELYNOTHING;
extern bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_MARK_GG_DISPOSEGEAR;
extern bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_DISPOSEGEAR;

// A fresh gear with a new GUID, all fields 0, not linked into any list;
// none when the allocation fails.
GearPtr NewGear(GearPtr parent);
// Appends the gear (with its siblings) at the end of the list; Parent kept.
void AppendGear(GearPtr& list, GearPtr gear);
// NewGear(parent) appended to the list.
GearPtr AddGear(GearPtr& list, GearPtr parent);
// The last gear of the chain; none for an empty list.
GearPtr LastGear(GearPtr list);
// Appends the list to the parent's SubCom list and makes it their Parent.
void InsertSubCom(GearPtr parent, GearPtr list);
// Appends the list to the parent's InvCom list and makes it their Parent.
void InsertInvCom(GearPtr parent, GearPtr list);
// Frees the whole sibling chain with everything below; the variable is none.
void DisposeGear(GearPtr& list);
// Unlinks one gear from the list and frees it; logs when it is not there.
void RemoveGear(GearPtr& list, GearPtr gear);
// Unlinks one gear from the list without freeing it; Next and Parent none.
void DelinkGear(GearPtr& list, GearPtr gear);
// A deep copy of one gear (not its siblings) with new GUIDs and no chips.
GearPtr CloneGear(GearPtr gear);
// The topmost gear at or above this one; none when that one is not present.
GearPtr FindRoot(GearPtr gear);
// True when the gear is a present member of the chain.
bool IsFoundAlongTrack(GearPtr list, GearPtr gear);
// True when the gear is present in its parent's SubCom list.
bool IsSubCom(GearPtr gear);
// True when the gear is present in its parent's InvCom list.
bool IsInvCom(GearPtr gear);
// Number of present gears of the chain.
int16_t NumSiblingGears(GearPtr list);
// The n-th (from 1) present gear; none outside 1..count.
GearPtr RetrieveGearSib(GearPtr list, int32_t n);
// A present gear picked with RndX; none when there is none.
GearPtr SelectRndXGear(GearPtr list);
// A present gear picked with the runtime generator; none when there is none.
GearPtr SelectRandomGear(GearPtr list);
// Sets Scale of the gear and of every gear below it.
void Rescale(GearPtr gear, int16_t scale);

// Frees the removed attributes of every gear of the chain and below.
void Purge_Att(GearPtr list);
// Marks the gear and everything below it GG_ABSOLUTELYNOTHING.
void Mark_GG_AbsolutelyNothing(GearPtr gear);
// Frees every GG_ABSOLUTELYNOTHING gear of the chain and below.
void Purge_GG_AbsolutelyNothing(GearPtr& list);
// Marks the gear and everything below it GG_DISPOSEGEAR.
void Mark_GG_DisposeGear(GearPtr gear);
// Mark_GG_DisposeGear for every gear of the chain.
void Mark_GG_DisposeGear_WithNext(GearPtr list);
// Frees every marked gear of the chain and below, and purges the removed
// attributes of the gears that stay.
void Purge_GG_DisposeGear(GearPtr& list);
// The same, leaving the kept gear and everything below it as they are (a
// scene still in play is freed by a later purge).
void Purge_GG_DisposeGear(GearPtr& list, const Gear* keep);

// Addresses of the gears allocated by NewGear and not yet freed.  Chips pass
// gears back to the host as bare addresses; each one is checked here before
// it is used, so a stale, forged or null reference is refused.  The serial
// tells a gear apart from a later one given the same address (0: not live).
bool IsLiveGear(const Gear* gear);
uint64_t LiveGearSerial(const Gear* gear);

// Module start and end ("gears").
void InitGearsModule();
void FinishGearsModule();
// Restores the five switches to their defaults (tests).
void ResetGearsModule();
