// Props and metaterrain.  A prop (GG_PROP) is a master gear of scenery that
// can hold anything (V 1..100 its size, hit points and mass).  Metaterrain
// (GG_METATERRAIN) are the features that stand on a tile: doors, clouds,
// gates to other scenes, stairs, rubble, signs, fires ...; S is the kind
// 1..NUMBASICMETATERRAIN, V the hit points and mass, and the statistics
// below say how a feature blocks movement and sight.
//
// Each metaterrain kind has a default list, "GameData\meta<kind>.txt": its
// name, map glyph and sprite, read when a new feature is initialised, and
// the default scripts and messages of every feature of that kind that lacks
// its own.  The lists are the module's state: loaded at module start (a
// missing file is logged and gives an empty list), freed at module end.
//
// Invariants: META_TERRAIN_SCRIPTS and META_TERRAIN_SPRITE are indexed by
// kind 1..NUMBASICMETATERRAIN (entry 0 unused); kinds outside are never used
// as an index.
#pragma once
#include <cstdint>

#include "core/gears_base.h"

// Metaterrain kinds (S).
inline constexpr int16_t GS_METADOOR = 1;
inline constexpr int16_t GS_METACLOUD = 2;
inline constexpr int16_t GS_METACITY = 3;
inline constexpr int16_t GS_METATOWN = 4;
inline constexpr int16_t GS_METAVILLAGE = 5;
inline constexpr int16_t GS_METASTAIRSUP = 6;
inline constexpr int16_t GS_METASTAIRSDOWN = 7;
inline constexpr int16_t GS_METACAVE = 8;
inline constexpr int16_t GS_METATEMPLE = 9;
inline constexpr int16_t GS_METAELEVATOR = 10;
inline constexpr int16_t GS_METATRAPDOOR = 11;
inline constexpr int16_t GS_METARUBBLE = 12;
inline constexpr int16_t GS_METASIGN = 13;
inline constexpr int16_t GS_METAFIRE = 14;
inline constexpr int16_t NUMBASICMETATERRAIN = 14;

// Metaterrain statistics (index into Stat).
inline constexpr int16_t STAT_ALTITUDE = 1;         // height up to which it stands
inline constexpr int16_t STAT_OBSCUREMENT = 2;      // how much it hides
inline constexpr int16_t STAT_PASS = 3;             // -100 or less blocks passage; an open door 0
inline constexpr int16_t STAT_DESTINATION = 4;      // the scene a gate leads to
inline constexpr int16_t STAT_METAVISIBILITY = 5;   // non-zero: hidden, that hard to notice
inline constexpr int16_t STAT_LOCK = 6;             // lock strength, 0 unlocked
inline constexpr int16_t STAT_CLOUDDURATION = 7;    // passes a cloud has left

// Sprite frame of each kind.
inline constexpr int16_t META_TERRAIN_SPRITE[NUMBASICMETATERRAIN + 1] = {0, 0, 2, 3, 4,  5,  6,  7,
                                                                         8, 9, 10, 11, 12, 13, 14};

// Default lists by kind (entry 0 unused, always none).
extern SAttPtr META_TERRAIN_SCRIPTS[NUMBASICMETATERRAIN + 1];
// The default list of a kind; none for a kind outside 1..NUMBASICMETATERRAIN.
SAttPtr MetaTerrainScripts(int16_t kind);

// Prop range check: V 1..100.
void CheckPropRange(GearPtr prop);
// Kind initialiser of metaterrain: frame, name, glyph and sprite from the
// kind's default list; doors, rubble and signs block passage.
void InitMetaTerrain(GearPtr meta);

// Module start: fills the rows of kinds 13 and 15 of the kind table and
// loads the default lists.  Module end frees the lists.
void InitHvPropModule();
void FinishHvPropModule();
// Frees the default lists (tests).
void ResetHvPropModule();
