// Sound names of game events: a gear's own sound, the default list keyed by
// event, kind word and subkind word, the missing-key line and the shipped
// list.
#include <gtest/gtest.h>

#include <string>

#include "combat/se.h"
#include "core/gears.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "platform/paths.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

using hvtest::AddBare;

// Both the exact comparisons and the prefix counts use this text, so a changed log message has to
// be changed only here.
constexpr const char* kMissing = "PlaySoundEffect() Label Not Found : ";

// The base fixture loads the shipped default list, and a test may replace or drop it. Gears made
// by Bare are linked into the shared gears_ list, so the tests do not free them one by one.
class SoundNames : public hvtest::CombatTest {
protected:
    GearPtr Bare(int16_t kind, int16_t sub = 0) { return AddBare(gears_, nullptr, kind, sub, 1); }
    // Replaces the default list by the lines (after a header).
    static void UseList(const std::string& lines) {
        // The old list is freed first, because the assignment below overwrites the only pointer
        // used here to reach it.
        DisposeSAtt(SOUND_SETTINGS_SATT);
        SOUND_SETTINGS_SATT = ReadStringList("header\n" + lines);
    }
};

TEST_F(SoundNames, TheKeyIsBuiltFromTheWordTable) {
    struct Case {
        int16_t kind, sub;
        const char* key;
    };
    // A key is the event followed by the kind word and the subkind word, each with its own
    // underscore. A word that does not exist is dropped together with its underscore: module 10
    // gives "DefaultSE_Fire_Module", and kind 21 gives just "DefaultSE_Fire".
    const Case cases[] = {
        {GG_MECHA, 3, "DefaultSE_Fire_Mecha"},
        {GG_MODULE, GS_ARM, "DefaultSE_Fire_Module_Arm"},
        {GG_MODULE, 9, "DefaultSE_Fire_Module_Conversion"},
        {GG_MODULE, 0, "DefaultSE_Fire_Module"},  // an unlisted subtype
        {GG_WEAPON, GS_BALLISTIC, "DefaultSE_Fire_Weapon_Ballistic"},
        {GG_AMMO, GS_GRENADE, "DefaultSE_Fire_Ammo_Grenade"},
        {GG_CHARACTER, 1, "DefaultSE_Fire_Char"},
        {GG_ELECTRONICS, 0, "DefaultSE_Fire_Electronics"},
        {GG_METATERRAIN, 2, "DefaultSE_Fire"},
        {GG_WEAPONADDON, 0, "DefaultSE_Fire_WeaponAddOn"},
        {GG_SCENE, 0, "DefaultSE_Fire"},
        // Outside the table: no word, never a read beyond it.
        {21, 0, "DefaultSE_Fire"},
        {-32000, 0, "DefaultSE_Fire"},
        {GG_MODULE, 10, "DefaultSE_Fire_Module"},
        {GG_MODULE, -1, "DefaultSE_Fire_Module"},
        {GG_WEAPON, 6, "DefaultSE_Fire_Weapon"},
        {GG_AMMO, -3, "DefaultSE_Fire_Ammo"},
    };
    for (const Case& c : cases) EXPECT_EQ(SoundEffectKey("Fire", c.kind, c.sub), c.key) << c.kind << "/" << c.sub;
}

TEST_F(SoundNames, AGearsOwnSoundWins) {
    GearPtr gun = Bare(GG_WEAPON, GS_BALLISTIC);
    SetSAtt(gun->SA, "SoundEffect_Fire <my_gun.wav>");
    hvtest::LogCapture log;
    EXPECT_EQ(GetName_SoundEffect("Fire", gun), "my_gun.wav");
    // The gear has a sound of its own only for Fire, so this event falls through to the default
    // list.
    EXPECT_EQ(GetName_SoundEffect("Destroyed", gun), "destroyed_part.wav");
    EXPECT_EQ(log.CountPrefix(kMissing), 0);
}

TEST_F(SoundNames, OnlyTheFullKeyIsLookedUp) {
    // Every shorter key is there; the full ones are not.
    UseList("DefaultSE_Destroyed <short.wav>\nDefaultSE_Destroyed_Module <module.wav>\n"
            "DefaultSE_Destroyed_Sensor <sensor.wav>\n");
    hvtest::LogCapture log;
    EXPECT_EQ(GetName_SoundEffect("Destroyed", Bare(GG_SENSOR, 1)), "sensor.wav");
    // The full key ends in "_Module_Storage", which the list lacks. The shorter "_Module" entry is
    // present but is not used as a fallback, so the result is empty and one line is logged.
    EXPECT_EQ(GetName_SoundEffect("Destroyed", Bare(GG_MODULE, GS_STORAGE)), "");
    EXPECT_EQ(log.LinesStartingWith(kMissing),
              std::vector<std::string>{std::string(kMissing) + "DefaultSE_Destroyed_Module_Storage"});
    // Terrain and teams have no kind word, so the event alone is already their full key and finds
    // the short entry.
    EXPECT_EQ(GetName_SoundEffect("Destroyed", Bare(GG_METATERRAIN, 1)), "short.wav");
    EXPECT_EQ(GetName_SoundEffect("Destroyed", Bare(GG_TEAM)), "short.wav");
    EXPECT_EQ(GetName_SoundEffect("Destroyed", Bare(GG_MODULE, 0)), "module.wav");
    EXPECT_EQ(GetName_SoundEffect("Destroyed", nullptr), "");
    // The count is still the one from the storage module: asking for the sound of no gear returns
    // an empty name without logging.
    EXPECT_EQ(log.CountPrefix(kMissing), 1);
}

TEST_F(SoundNames, AMissingListLogsEveryLookup) {
    // Dropping the list leaves every default key unfound. TearDown resets the module again, so a
    // second reset in a row has to work.
    ResetSeModule();
    hvtest::LogCapture log;
    EXPECT_EQ(GetName_SoundEffect("AmmoExplosion", Bare(GG_AMMO, GS_MISSILE)), "");
    EXPECT_TRUE(log.Has(std::string(kMissing) + "DefaultSE_AmmoExplosion_Ammo_Missile"));
}

TEST_F(SoundNames, TheShippedListNamesEveryEventKindAndSubtype) {
    hvtest::LogCapture log;
    int checked = 0;
    for (const char* event : {SOUNDEFFECT_TYPE_FIRE, SOUNDEFFECT_TYPE_DESTROYED, SOUNDEFFECT_TYPE_AMMOEXPLOSION}) {
        // The ranges reach past both ends of the subtype words and up to kind 21, which has no
        // word, so the shortened keys are looked up as well.
        for (int16_t kind = -10; kind <= 21; ++kind) {
            for (int16_t sub = -1; sub <= 11; ++sub) {
                GearPtr g = Bare(kind, sub);
                const std::string name = GetName_SoundEffect(event, g);
                EXPECT_FALSE(name.empty()) << event << " " << kind << "/" << sub;
                // Every name is a file of the sound folder.
                EXPECT_TRUE(hvtest::Exists(NativePath(std::string(SOUND_DIRECTORY) + name))) << name;
                ++checked;
            }
        }
    }
    EXPECT_EQ(log.CountPrefix(kMissing), 0);
    // Three events, 32 kinds and 13 subtypes make 1248 lookups. The bound catches loops that have
    // shrunk until they check almost nothing.
    EXPECT_GT(checked, 1000);
}

}  // namespace
