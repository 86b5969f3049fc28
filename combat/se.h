// Sound names of game events: the sound a gear makes when it fires, is
// destroyed or blows up its ammunition, from the gear's own attribute
// "SoundEffect_" + event or from the default list Sound\sound.txt, keyed by
// "DefaultSE_" + event, kind word and subkind word.
//
// Invariants: the default list is loaded at start-up and freed at the end; a
// missing file gives an empty list.  There is no fallback to a shorter key:
// a missing key is logged and gives no sound.  Kinds and subtypes outside
// the word table give no word.
#pragma once
#include <string>

#include "core/gears_base.h"

inline constexpr const char* SOUNDEFFECT_TYPE_FIRE = "Fire";
inline constexpr const char* SOUNDEFFECT_TYPE_DESTROYED = "Destroyed";
inline constexpr const char* SOUNDEFFECT_TYPE_AMMOEXPLOSION = "AmmoExplosion";
inline constexpr const char* SOUNDEFFECT_HEADER = "SoundEffect_";
inline constexpr const char* SOUNDEFFECT_DEFAULTSE_HEADER = "DefaultSE_";

// The default sound names, from Sound\sound.txt.
extern SAttPtr SOUND_SETTINGS_SATT;

// The kind word of a gear kind and the subkind word of a kind's subtype;
// empty when the table has none.
std::string SoundKindWord(int16_t kind);
std::string SoundSubkindWord(int16_t kind, int16_t subtype);
// The default-list key of the event for a gear of that kind and subtype.
std::string SoundEffectKey(const std::string& event, int16_t kind, int16_t subtype);
// The sound file name for the event happening to the part; empty when none
// is configured (a missing key is logged).
std::string GetName_SoundEffect(const std::string& event, GearPtr part);

// Module start ("se"): loads the default list.  Finish frees it.
void InitSeModule();
void FinishSeModule();
// Frees the default list (tests).
void ResetSeModule();
