// The families of host functions, one binding file each (qrl_glue_*.cpp).
// Each family hands over its table of Lua names and C functions; the
// registration table of qrl_glue.cpp puts every entry at its number, so the
// order chips see does not depend on how the families are split.
#pragma once
#include <span>

#include "chips/qrl_glue.h"

// Board and terrain: GB_ComTime .. TerrMan_Obscurement.
std::span<const QRL_GlueEntry> QRL_BoardGlue();
// Gear fields and the tree walk: Mek_G .. Mek_Parent, IsMasterGear .. IsInvCom.
std::span<const QRL_GlueEntry> QRL_GearGlue();
// Attributes and identity: Mek_NAttValue_EpisodeData .. GUID_to_Mek.
std::span<const QRL_GlueEntry> QRL_AttributeGlue();
// Damage: WeaponDC .. TotalRepairableDamage.
std::span<const QRL_GlueEntry> QRL_DamageGlue();
// Teams and skills: AreEnemies_TT, TeamSkill, SkillValue, IsSafeArea,
// LocateTeam_GB and their neighbours.
std::span<const QRL_GlueEntry> QRL_TeamGlue();
// Map, sight and movement: CalcMoveTime, BaseMoveRate_*, GearCurrentLocation
// .. MoveLegal_CurrentMode.
std::span<const QRL_GlueEntry> QRL_MapGlue();
// Weapons, range, sight, lookup and character values: CheckConversionSystem
// .. IsSexy.
std::span<const QRL_GlueEntry> QRL_WeaponGlue();
// Ammunition, separation and transformation data and the actions:
// TeamOrders .. SoundEffect.
std::span<const QRL_GlueEntry> QRL_ActionGlue();
