/*
 * Finds the sound file name for something that happens to a gear. A sound set on the gear itself
 * wins; otherwise a key is built from the event, the gear's kind and its subtype and looked up in
 * the default list. InitSeModule must have loaded that list first, or each default lookup fails
 * and is logged.
 */
#include "combat/se.h"

#include <array>

#include "core/errmsg.h"

// Owned by this module: loaded in InitSeModule and released by the finish and reset functions.
SAttPtr SOUND_SETTINGS_SATT = nullptr;

namespace {

// Kind words by gear kind 0..20; none for metaterrain.
constexpr std::array<const char*, 21> KIND_WORD = {
    "Mecha",  "Module", "Char",   "Cockpit", "Weapon",      "Ammo", "MoveSys",    "Holder",     "Sensor",
    "Support", "Shield", "ExArmor", "Swag",  "Prop",        "Electronics", "",  "Usable",     "RepairFuel",
    "Consumable", "Modifier", "WeaponAddOn"};
// Module subkinds by subtype 0..9; none for subtype 0.
constexpr std::array<const char*, 10> MODULE_WORD = {"",     "Body",   "Head",   "Arm",     "Leg",
                                                     "Wing", "Tail",   "Turret", "Storage", "Conversion"};
// Weapon and ammunition subkinds by subtype 0..5.
constexpr std::array<const char*, 6> WEAPON_WORD = {"Melee", "EMelee", "Ballistic", "BeamGun", "Missile", "Grenade"};

template <size_t N>
std::string Word(const std::array<const char*, N>& table, int16_t index) {
    // The sign is tested first, because a negative index cast to size_t would become huge.
    if (index < 0 || (size_t)index >= N) return std::string();
    return table[(size_t)index];
}

}  // namespace

std::string SoundKindWord(int16_t kind) { return Word(KIND_WORD, kind); }

// Ammunition shares the weapon words, so both use the same subtype numbering.
std::string SoundSubkindWord(int16_t kind, int16_t subtype) {
    switch (kind) {
        case GG_MODULE: return Word(MODULE_WORD, subtype);
        case GG_WEAPON:
        case GG_AMMO: return Word(WEAPON_WORD, subtype);
        default: return std::string();
    }
}

// A ballistic weapon that fires gives "DefaultSE_Fire_Weapon_Ballistic". A module of subtype 0 has
// no subkind word and ends at "_Module".
std::string SoundEffectKey(const std::string& event, int16_t kind, int16_t subtype) {
    std::string key = SOUNDEFFECT_DEFAULTSE_HEADER + event;
    const std::string kindWord = SoundKindWord(kind);
    if (kindWord.empty()) return key;
    key += "_" + kindWord;
    const std::string subkindWord = SoundSubkindWord(kind, subtype);
    if (!subkindWord.empty()) key += "_" + subkindWord;
    return key;
}

std::string GetName_SoundEffect(const std::string& event, GearPtr part) {
    if (!GearPresent(part)) return std::string();
    std::string name = SAttValue(part->SA, SOUNDEFFECT_HEADER + event);
    if (!name.empty()) return name;
    const std::string key = SoundEffectKey(event, part->G, part->S);
    // Looks for the entry itself, so a key listed with an empty value means silence and is not
    // logged.
    if (FindSAtt(SOUND_SETTINGS_SATT, key) == nullptr) {
        ErrorMessage_Fork("PlaySoundEffect() Label Not Found : " + key);
        return std::string();
    }
    return SAttValue(SOUND_SETTINGS_SATT, key);
}

void InitSeModule() {
    LogModuleStart("se");
    // Drops a list from an earlier start before the pointer is overwritten.
    DisposeSAtt(SOUND_SETTINGS_SATT);
    SOUND_SETTINGS_SATT = LoadStringList(SOUND_SETTINGS_FILE);
}

void FinishSeModule() {
    LogModuleFinish("se");
    DisposeSAtt(SOUND_SETTINGS_SATT);
}

void ResetSeModule() { DisposeSAtt(SOUND_SETTINGS_SATT); }
