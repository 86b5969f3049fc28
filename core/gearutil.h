// Generic gear rules: the dispatcher that applies each kind's rules (from
// the table of core/kindrules) to any gear, and the rules built on it.
//   - initialisation, naming and legality (gearutil.cpp);
//   - mass, complexity and value (gearutil_mass.cpp);
//   - searches over gear trees and identifier tags (gearutil_search.cpp);
//   - damage capacity, armour and current statistics (gearutil_damage.cpp).
//
// Invariants: every routine accepts no gear (and, unless noted, a marked
// gear, G below -32766) and then answers neutrally: false, 0, none or an
// empty text.  Searches skip marked gears with everything below them unless
// noted.  Figures are recomputed from the tree on every call; nothing is
// cached, so the module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

// ---------------------------------------------------------------------------
// Masters, initialisation and names

inline constexpr const char* TAG_DISALLOWSELLING = "DisallowSelling";
inline constexpr const char* TAG_DISALLOWDROPPING = "DisallowDropping";
inline constexpr const char* TAG_DISALLOWTRANSFERING = "DisallowTransfering";

// Kind 0 (mecha), 2 (character) or 13 (prop).
bool IsMasterGear(GearPtr gear);
// The first master at or above the gear; none if there is none.
GearPtr FindMaster(GearPtr gear);
// The first module (kind 1) at or above the gear; none if there is none.
GearPtr FindModule(GearPtr gear);
// Size of the gear's master: a mecha's V, a character's (Body + 2) div 3
// within 1..10, 0 for a prop or no master.
int16_t MasterSize(GearPtr gear);
// Zeroes the statistics, takes scale and material from the parent (not for
// masters), then applies the kind's initial values.
void InitGear(GearPtr gear);
// The kind's default name; empty for no gear or a marked one.
std::string GenericName(GearPtr gear);
// The display name: renamed, translated or design name, else the generic
// name, translated, with the option affixes; "~!" in front for kind -1.
std::string GearName(GearPtr gear, bool showMarked = false);
// The designation (no translation, no affixes); "~!" in front for kind -1.
std::string GearDesig(GearPtr gear, bool showMarked = false);
// Designation, a blank and name; the name alone without a designation.
std::string FullGearName(GearPtr gear, bool showMarked = false);
// The description with its "\NAME" and "\NAME2" placeholders filled.
std::string FormatDescString(GearPtr gear);

// ---------------------------------------------------------------------------
// Legality and repair of trees

// May the item be carried in the slot's InvCom list.
bool IsLegalSlot(GearPtr slot, GearPtr item);
// May the part be installed in the host's SubCom list.
bool IsLegalSubCom(GearPtr host, GearPtr part);
// How many components of the kind and subtype the host may hold; 0: no limit.
int16_t MaximumInstancesAllowed(GearPtr host, int16_t kind, int16_t subtype);
// Present components of the host with the kind and subtype, part not counted.
int16_t NumberOfMatches(GearPtr host, GearPtr part, int16_t kind, int16_t subtype);
// Installing the part keeps the host within its limits (count, cyber slot).
bool MultiplicityCheck(GearPtr host, GearPtr part);
// The full installation test used when the player picks where a part goes.
bool CanBeInstalled(GearPtr host, GearPtr part);
// Removes (and frees) illegal carried items, one log line each.
void CheckGearInv(GearPtr gear);
// Removes (and frees) illegal components, one log line each.
void CheckGearSubs(GearPtr gear);
// Clamps the gear's fields to its kind's ranges (one log line per changed
// field) and, for kinds 0 and up, removes illegal children.
void CheckGearRange(GearPtr gear);
// Puts the item into the slot.  Returns the gear of the item's kind that it
// displaced (unlinked; the caller keeps or frees it), none when nothing was
// displaced, or the item itself when it may not go there.
GearPtr EquipGear(GearPtr slot, GearPtr item);
// True when the part, or a gear between it and the master, is carried.
bool IsExternalPart(GearPtr master, GearPtr part);

// The gear carries the marker (a non-empty attribute of that name).
bool DisallowSelling(GearPtr gear);
bool DisallowDropping(GearPtr gear);
bool DisallowTransfering(GearPtr gear);
// The gear or any gear below it carries the marker.
bool CheckAlongPath_DisallowSelling(GearPtr gear);
bool CheckAlongPath_DisallowDropping(GearPtr gear);
bool CheckAlongPath_DisallowTransfering(GearPtr gear);

// Counts the repair supplies (kind 17) of the subtype carried by or
// installed in the gear (not inside cockpits) and uses up to `amount` of
// them, carried ones first; each emptied supply is removed, and the format
// with its name filled in is appended to the message.  Returns the total
// found before use.  An amount of 0 only counts.
int32_t CheckAndDeplete_RepairFuel(GearPtr gear, int16_t subtype, int32_t amount,
                                   const std::string& format, std::string& message);

// ---------------------------------------------------------------------------
// Mass, complexity and value

inline constexpr int32_t MASS_MIN = -2147483647 - 1;
inline constexpr int32_t MASS_MAX = 2147483647;
// Manoeuvre and targeting modifiers are clamped to the 16-bit range (the
// C library's TMP_MAX macro rules out the shorter name).
inline constexpr int16_t MVTV_MIN = -32768;
inline constexpr int16_t MVTV_MAX = 32767;

// Summing modes of TrackMass.
inline constexpr int16_t GMMODE_ADDALL = 0;     // components and carried items
inline constexpr int16_t GMMODE_INTRINSIC = 1;  // components only
inline constexpr int16_t GMMODE_EQUIPMENT = 2;  // the load

// The gear's own mass without its children.
int32_t ComponentMass(GearPtr gear);
// Mass of a gear list counted at a scale (5 times per scale step above it;
// gears of smaller scale add nothing of their own).
int32_t TrackMass(GearPtr list, int16_t scale, int16_t mode, bool countSelf);
// Total mass of the gear with everything below it; 0 for negative kinds.
int32_t GearMass(GearPtr gear);
// Own mass plus components (no carried items).
int32_t IntrinsicMass(GearPtr gear);
// The carried load: everything carried by the gear or by its components.
int32_t EquipmentMass(GearPtr gear);
// Mass text for the player: "3.5t", "2.3t", "2.5kg", "4!" ...
std::string MakeMassString(int32_t mass, int16_t scale);
// MakeMassString of the gear's mass at its scale; empty for no gear.
std::string MassString(GearPtr gear);
// Number of Parent links above the gear; 0 for no gear.
int16_t GearDepth(GearPtr gear);
// Slots the gear uses in its parent.
int16_t ComponentComplexity(GearPtr gear);
// Slots used by the gear's components.
int16_t SubComComplexity(GearPtr gear);
// The part sits in a module that its master's form can use.
bool InGoodModule(GearPtr part);
// Manoeuvre/targeting modifier from the intrinsic mass.
int16_t IntrinsicMVTVMod(GearPtr gear);
// Manoeuvre/targeting modifier from the load above the carrying capacity.
int16_t EquipmentMVTVMod(GearPtr gear);
// The two modifiers together, plus 1 for a cockpit in a working head.
int16_t BaseMVTVScore(GearPtr gear);
// Price surcharges (percent) of a mecha's manoeuvre and targeting.
int16_t ManeuverCost(GearPtr mecha, bool useForm);
int16_t TargetingCost(GearPtr mecha, bool useForm);
// The gear's own price without its children.
int64_t ComponentValue(GearPtr gear);
// Price of a gear list with everything below it.
int64_t TrackValue(GearPtr list);
// Price of the gear with everything below it.
int64_t BaseGearValue(GearPtr gear);
// The price shown and charged (mecha surcharges applied), 32-bit.
int32_t GearValue(GearPtr gear);

// ---------------------------------------------------------------------------
// Searches and identifiers

// The best matching part below the master (larger V wins, smaller V for
// repair fuel; the later candidate on a tie).  Carried items are searched
// when `carried` is set; with `skipCockpits` set nothing inside a cockpit
// is found.
GearPtr SeekGear(GearPtr master, int16_t kind, int16_t subtype, bool carried, bool skipCockpits);
GearPtr SeekGear(GearPtr master, int16_t kind, int16_t subtype, bool carried);
GearPtr SeekGear(GearPtr master, int16_t kind, int16_t subtype);
// The first gear of the chain with the kind and subtype (marked included).
GearPtr SeekCurrentLevelGear(GearPtr list, int16_t kind, int16_t subtype);
// A gear whose NAME (else display name) matches, case ignored.
GearPtr SeekGearByName(GearPtr list, const std::string& name);
// A gear whose DESIG (else DESIG_I18N) matches, case ignored.
GearPtr SeekGearByDesig(GearPtr list, const std::string& desig);
// A gear whose numeric attribute (G, S) holds the value.
GearPtr SeekGearByIDTag(GearPtr list, int32_t G, int32_t S, int32_t V);
// A gear of the kind (marked included): the last of the chain, else the
// first found below.
GearPtr SeekGearByG(GearPtr list, int16_t kind);
// A gear of the kind among the chain and below its members' components.
GearPtr SeekSubsByG(GearPtr list, int16_t kind);
// The highest value of the attribute (G, S) in the trees, at least 1.
int32_t MaxIDTag(GearPtr list, int32_t G, int32_t S);

// ---------------------------------------------------------------------------
// Damage capacity, armour and current statistics

inline constexpr int16_t STORAGE_ARMOR_BONUS = 2;
// Hunger rank and morale rank of statistics 1..8 (entry 0 unused).
inline constexpr int16_t HUNGER_STAT_RANK[NUMGEARSTATS + 1] = {0, 5, 3, 1, 4, 6, 7, 2, 0};
inline constexpr int16_t MORALE_STAT_RANK[NUMGEARSTATS + 1] = {0, 30, 20, 50, 40, 70, 10, 60, 80};

// Damage points at a scale for a material.
int16_t ScaleDP(int16_t points, int16_t scale, int16_t material);
// The kind's base damage capacity; -1 for kinds that have none.
int16_t UnscaledMaxDamage(GearPtr gear);
// Damage capacity at the gear's scale and material.
int16_t GearMaxDamage(GearPtr gear);
// Armour at the gear's scale.
int16_t GearMaxArmor(GearPtr gear);
// A character's statistic 1..8 after all penalties and bonuses, at least 1;
// 0 for anything else.
int16_t CStat(GearPtr gear, int16_t stat);
// The best bonus of the gear's skill modifiers for the skill, at least 0.
int16_t ModifiersSkillBonus(GearPtr gear, int16_t skill);
// Skill rank plus modifier bonus; 1 instead of 0 with Jack of All Trades.
int16_t CharaSkillRank(GearPtr gear, int16_t skill);
// Carrying capacity in mass units (mecha and characters).
int16_t GearEncumberance(GearPtr gear);
// How many times over its capacity the gear is loaded, 0..32767.
int16_t EncumberanceLevel(GearPtr gear);

// ---------------------------------------------------------------------------

// Module start and end ("gearutil").
void InitGearUtilModule();
void FinishGearUtilModule();
