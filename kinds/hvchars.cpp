// Characters, skills and talents: see hvchars.h.  The name registry is a
// string list of upper-cased names, registered with the tracked pointers so
// that no stale list head survives a purge elsewhere.
#include "kinds/hvchars.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/kindrules.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "ui/frontend.h"

// Skill table: name, governing statistic, mecha system, usage.
const SkillRecord SKILLMAN[NUMSKILL + 1] = {
    {"", 0, 0, 0},
    {"Mecha Gunnery", STAT_REFLEXES, MS_TARGETING, 0},
    {"Mecha Artillery", STAT_PERCEPTION, MS_TARGETING, 0},
    {"Mecha Weapons", STAT_REFLEXES, MS_MANEUVER, 0},
    {"Mecha Fighting", STAT_SPEED, MS_MANEUVER, 0},
    {"Mecha Piloting", STAT_REFLEXES, MS_MANEUVER, 0},
    {"Small Arms", STAT_REFLEXES, 0, 0},
    {"Heavy Weapons", STAT_PERCEPTION, 0, 0},
    {"Armed Combat", STAT_REFLEXES, 0, 0},
    {"Martial Arts", STAT_BODY, 0, 0},
    {"Dodge", STAT_SPEED, 0, 0},
    {"Awareness", STAT_PERCEPTION, MS_SENSOR, 0},
    {"Initiative", STAT_SPEED, 0, 0},
    {"Vitality", STAT_BODY, 0, 0},
    {"Survival", STAT_CRAFT, 0, USAGE_CLUE},
    {"Mecha Repair", STAT_CRAFT, 0, USAGE_REPAIR},
    {"Medicine", STAT_KNOWLEDGE, 0, USAGE_REPAIR},
    {"Electronic Warfare", STAT_CRAFT, 0, 0},
    {"Spot Weakness", STAT_CRAFT, MS_SENSOR, 0},
    {"Conversation", STAT_CHARM, 0, 0},
    {"First Aid", STAT_CRAFT, 0, USAGE_REPAIR},
    {"Shopping", STAT_CHARM, 0, 0},
    {"Bio Technology", STAT_KNOWLEDGE, 0, USAGE_REPAIR},
    {"General Repair", STAT_CRAFT, 0, USAGE_REPAIR},
    {"Cybertech", STAT_EGO, 0, 0},
    {"Stealth", STAT_SPEED, MS_MANEUVER, 0},
    {"Athletics", STAT_BODY, 0, 0},
    {"Flirtation", STAT_CHARM, 0, 0},
    {"Intimidation", STAT_EGO, 0, 0},
    {"Science", STAT_KNOWLEDGE, 0, USAGE_CLUE},
    {"Concentration", STAT_EGO, 0, 0},
    {"Mecha Engineering", STAT_KNOWLEDGE, 0, 0},
    {"Code Breaking", STAT_CRAFT, 0, USAGE_CLUE},
    {"Weight Lifting", STAT_BODY, 0, 0},
    {"Mysticism", STAT_EGO, 0, USAGE_CLUE},
    {"Performance", STAT_CHARM, 0, USAGE_PERFORMANCE},
    {"Resistance", STAT_EGO, 0, 0},
    {"Investigation", STAT_PERCEPTION, 0, USAGE_CLUE},
    {"Robotics", STAT_KNOWLEDGE, 0, USAGE_ROBOTICS},
    {"Leadership", STAT_CHARM, 0, 0},
    {"Dominate Animal", STAT_EGO, 0, USAGE_DOMINATEANIMAL},
    {"Pick Pockets", STAT_CRAFT, 0, USAGE_PICKPOCKETS},
};

// Talent prerequisites: code, value (see TalentPrereq).
const TalentPrereq TALENT_PREREQ[NUMTALENT + 1] = {
    {0, 0},
    {34, 5},    // Strength of Faith: Mysticism 5
    {33, 5},    // Body Builder: Weight Lifting 5
    {29, 5},    // Scientific Method: Science 5
    {35, 5},    // Presence: Performance 5
    {9, 5},     // Kung Fu: Martial Arts 5
    {9, 5},     // Hapkido: Martial Arts 5
    {16, 5},    // Anatomist: Medicine 5
    {36, 5},    // Hard As Nails: Resistance 5
    {-3, 15},   // Stunt Driving: Speed 15
    {0, 0},     // Savant: none
    {-8, 15},   // Bishounen: Charm 15
    {-6, 15},   // Diplomatic: Ego 15
    {5, 5},     // Born To Fly: Mecha Piloting 5
    {5, 5},     // Sure Footed: Mecha Piloting 5
    {5, 5},     // Road Hog: Mecha Piloting 5
    {15, 5},    // Scavenger: Mecha Repair 5
    {0, 0},     // Idealist: none
    {21, 5},    // Business Sense: Shopping 5
    {40, 5},    // Animal Trainer: Dominate Animal 5
    {-5, 15},   // Jack of All Trades: Craft 15
    {20, 5},    // Combat Medic: First Aid 5
    {-13, -25}, // Rage: Cheerful at most -25
    {25, 5},    // Ninjitsu: Stealth 5
    {17, 5},    // Hull Down: Electronic Warfare 5
    {-12, -25}, // Gate Crasher: Easygoing at most -25
    {24, 5},    // Extropian: Cybertech 5
    {-2, 15},   // Cyberpsycho: Body 15
    {18, 5},    // Sniper: Spot Weakness 5
};

// Syl draws an index below NUM_NAME_SYLLABLES, so the list must fill the array: a missing entry
// would be a null pointer, from which no string can be made. "Mo", "Ia" and "Ter" stand here twice
// and so come up twice as often. Each entry has its own capital, which OneRandomName lowers inside
// a word.
const char* const NameSyllables[NUM_NAME_SYLLABLES] = {
    "Jo",   "Sep",  "Hew",  "It",   "Seo",  "Eun",  "Suk",  "Ki",   "Kang", "Cho",  "Ai",   "Bo",
    "Ca",   "Des",  "El",   "Fas",  "Gun",  "Ho",   "Ia",   "Jes",  "Kep",  "Lor",  "Mo",   "Nor",
    "Ox",   "Pir",  "Qu",   "Ra",   "Sun",  "Ter",  "Ub",   "Ba",   "Tyb",  "War",  "Bac",  "Yan",
    "Zee",  "Es",   "Vis",  "Jang", "Vic",  "Tor",  "Et",   "Te",   "Ni",   "Mo",   "Bil",  "Con",
    "Ly",   "Dam",  "Cha",  "Ro",   "The",  "Bes",  "Ne",   "Ko",   "Kun",  "Ran",  "Ma",   "No",
    "Ten",  "Do",   "To",   "Me",   "Ja",   "Son",  "Love", "Joy",  "Ken",  "Iki",  "Han",  "Lu",
    "Ke",   "Sky",  "Wal",  "Jen",  "Fer",  "Le",   "Ia",   "Chu",  "Tek",  "Ubu",  "Roi",  "Har",
    "Old",  "Pin",  "Ter",  "Red",  "Ex",   "Al",   "Alt",  "Rod",  "Mia",  "How",  "Phi",  "Aft",
    "Aus",  "Tin",  "Her",  "Ge",   "Hawk", "Eye",  "Ger",  "Ru",   "Od",   "Jin",  "Un",   "Hyo",
    "Leo",  "Star", "Buck", "Ers",  "Rog",  "Eva",  "Ova",  "Oni",  "Ami",  "Ga",   "Cyn",  "Mai"};

namespace {

// Names already in use, upper-cased, one per line.
SAttPtr Check_DuplicateNames_List = nullptr;

// Skills that raise stamina and mental points.
constexpr int16_t kAthletics = 26;
// This number and the one above are positions in SKILLMAN, so moving a row of that table would
// make stamina and mental points depend on another skill.
constexpr int16_t kConcentration = 30;

// Tries of whole random names before numbering the last one.
constexpr int MaxNameTries = 10000;
// Highest number appended to a name that stayed taken.
constexpr int MaxNameNumber = 10000;

// Makes the key under which names are filed and looked up. Only a to z change; other bytes,
// including those of multi-byte characters, stay as they are, so two names that differ only in the
// case of an accented letter count as different.
std::string UpCaseAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// The counterpart used to join syllables into one word: it removes the capital that each syllable
// brings along.
std::string LowerCaseAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The common guard of the character figures below: a missing or marked gear, or one of another
// kind, makes them return 0 or an empty text.
bool IsLiveCharacter(GearPtr gear) { return GearPresent(gear) && gear->G == GG_CHARACTER; }

// Ranks are stored as wider attribute values, so they are clamped before entering 16-bit figures.
// Callers check the gear first, since pc is used here without a test.
int16_t SkillRankOf(GearPtr pc, int16_t skill) { return Clamp16(NAttValue(pc->NA, NAG_SKILL, skill)); }

char Vowel() { return NameVowels[Random(NUM_NAME_VOWELS)]; }
char Consonant() { return NameConsonants[Random(NUM_NAME_CONSONANTS)]; }

// One syllable with its capital.
std::string Syl() {
    // One call in 16 gives a lone vowel.
    if (Random(16) == 3) return std::string(1, Vowel());
    // One in 20 of the remaining calls spells a syllable from single letters. A consonant and a
    // vowel, or the reverse, come up a third of the time each; the two three-letter patterns share
    // the last third equally.
    if (Random(20) == 2) {
        std::string s;
        if (Random(3) == 0) {
            s += Consonant();
            s += Vowel();
        } else if (Random(2) == 0) {
            s += Vowel();
            s += Consonant();
        } else if (Random(2) == 0) {
            s += Consonant();
            s += Vowel();
            s += Consonant();
        } else {
            s += Vowel();
            s += Consonant();
            s += Vowel();
        }
        // The first letter keeps the case it has in the letter tables, and the rest is lowered.
        return s.substr(0, 1) + LowerCaseAscii(s.substr(1));
    }
    return NameSyllables[Random(NUM_NAME_SYLLABLES)];
}

std::string OneRandomName() {
    // One name in 100 starts from a single syllable instead of two.
    const bool twoSyllables = Random(100) != 5;
    std::string name = Syl();
    if (twoSyllables) name += LowerCaseAscii(Syl());
    // Short names are more likely to grow. With 4 letters the rolls 5, 6 and 7 add a syllable, 3
    // chances in 8; from 7 letters on this test can't succeed, and the 1 in 30 chance below is
    // what remains.
    if (Random(8) > (int32_t)name.size())
        name += LowerCaseAscii(Syl());
    else if (Random(30) == 1)
        name += LowerCaseAscii(Syl());
    // A second word is tried only while the name is under 9 characters, and it gets a second
    // syllable two times in three. Its first syllable keeps its capital because it starts a word.
    if (name.size() < 9 && Random(16) == 7) {
        name += ' ';
        name += Syl();
        if (Random(3) != 1) name += LowerCaseAscii(Syl());
    }
    // One name in 1000 ends with a dash and a single consonant.
    if (Random(1000) == 123) {
        name += " - ";
        name += Consonant();
    }
    return name;
}

// Shared body of RandomPilot and RandomSoldier.
GearPtr NewRandomCharacter(int16_t statPoints, int16_t skillRank, int16_t firstSkill, bool extraSkill) {
    GearPtr pc = NewGear(nullptr);
    if (pc == nullptr) return nullptr;
    // The kind must be set before RollStats, which leaves any gear that isn't a character
    // untouched.
    pc->G = GG_CHARACTER;
    InitChar(pc);
    RollStats(pc, statPoints);
    // Five skills in a row of SKILLMAN get the rank: from 1 they are the five mecha combat skills,
    // from 6 they run from Small Arms to Dodge.
    for (int16_t s = firstSkill; s < firstSkill + 5; ++s) SetNAtt(pc->NA, NAG_SKILL, s, skillRank);
    if (extraSkill) {
        // Positions in SKILLMAN: Dodge, Initiative, Electronic Warfare, Spot Weakness and Stealth.
        // None lies in 1 to 5, so a pilot ends up with six different skills.
        static constexpr int16_t kExtra[5] = {10, 12, 17, 18, 25};
        SetNAtt(pc->NA, NAG_SKILL, kExtra[Random(5)], skillRank);
    }
    // RandomName also files the name as used, so making a character changes the used-names list.
    SetSAtt(pc->SA, "Name <" + RandomName() + ">");
    return pc;
}

// Damage capacity at the character's current Body.
int16_t CharBaseDamageOfGear(GearPtr pc) { return CharBaseDamage(pc, CStat(pc, STAT_BODY)); }

}  // namespace

// ---------------------------------------------------------------------------
// Characters.

void InitChar(GearPtr pc) {
    // Sets just the scale and the material; statistics and skills are left as they are.
    if (!GearPresent(pc)) return;
    pc->Scale = 0;
    SetNAtt(pc->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);
}

int16_t CharBaseDamage(GearPtr pc, int16_t cbod) {
    if (!IsLiveCharacter(pc)) return 0;
    // Half the Body, with 5 added before the integer division, plus the Vitality rank: Body 10 and
    // Vitality 3 give 7 + 3 = 10. Body is a parameter so that the caller decides which value
    // counts; the kind rule passes the one from CStat.
    return Clamp16(SkillRankOf(pc, NAS_VITALITY) + (cbod + 5) / 2);
}

int16_t CharStamina(GearPtr pc) {
    if (!IsLiveCharacter(pc)) return 0;
    // Uses the statistics stored in the gear, not CStat. Body 10 and Ego 11 with Athletics 2 give
    // 26 / 2 + 6 = 19.
    return Clamp16((pc->Stat[STAT_BODY] + pc->Stat[STAT_EGO] + 5) / 2 + 3 * SkillRankOf(pc, kAthletics));
}

int16_t CharMental(GearPtr pc) {
    if (!IsLiveCharacter(pc)) return 0;
    // The same formula as for stamina, with Knowledge in place of Body and Concentration in place
    // of Athletics.
    return Clamp16((pc->Stat[STAT_KNOWLEDGE] + pc->Stat[STAT_EGO] + 5) / 2 + 3 * SkillRankOf(pc, kConcentration));
}

int16_t CharCurrentStamina(GearPtr pc) {
    if (!IsLiveCharacter(pc)) return 0;
    // The gear records the points spent, not those left, so a gain in Body, Ego or Athletics
    // raises the current value as well. Spending more than the maximum reads as 0, and the 64-bit
    // difference can't overflow.
    const int64_t left = (int64_t)CharStamina(pc) - NAttValue(pc->NA, NAG_CONDITION, NAS_STAMINADOWN);
    return Clamp16((int32_t)std::clamp<int64_t>(left, 0, INT16_MAX));
}

int16_t CharCurrentMental(GearPtr pc) {
    if (!IsLiveCharacter(pc)) return 0;
    // Points spent are stored here too; the result is the maximum less that amount, held at 0 or
    // above.
    const int64_t left = (int64_t)CharMental(pc) - NAttValue(pc->NA, NAG_CONDITION, NAS_MENTALDOWN);
    return Clamp16((int32_t)std::clamp<int64_t>(left, 0, INT16_MAX));
}

bool IsLegalCharSub(GearPtr spc, GearPtr part) {
    // The answer depends on the part alone; spc isn't consulted. Any module fits, a modifier needs
    // CHARA in its TYPE text, and every other kind is refused.
    if (!GearPresent(part)) return false;
    if (part->G == GG_MODULE) return true;
    if (part->G == GG_MODIFIER) return AStringHasBString(GearSAttValue(part, "TYPE"), "CHARA");
    return false;
}

std::string PersonalityTraitDesc(int16_t trait, int16_t level, bool i18n) {
    // Level 0 means no leaning either way, so it has no description. The trait check guards the
    // index into PTraitName.
    if (level == 0 || trait < 1 || trait > NUM_PERSONALITY_TRAITS) return "";
    const std::string name =
        I18N_Name("PTraitName", level > 0 ? PTraitName[trait].Positive : PTraitName[trait].Negative, i18n);
    // The sign has already chosen the positive or negative name, so only the strength matters from
    // here. Negating as int keeps -32768 representable.
    const int magnitude = level < 0 ? -(int)level : (int)level;
    const char* key = "";
    // Below 25 is slight, 50 to 74 is "Very" and 75 or more is "Extremely"; 25 to 49 keeps the
    // empty key, the plain form. A level of -60 therefore gives the negative name with "Very". The
    // test for 75 must come before the one for 50.
    if (magnitude < 25)
        key = "Slightly";
    else if (magnitude >= 75)
        key = "Extremely";
    else if (magnitude >= 50)
        key = "Very";
    return ReplaceHash(I18N_MsgString("PersonalityTraitDesc", key, i18n), name);
}

namespace {

// A value for ReplaceHash: an empty text removes its placeholder instead
// of leaving it in the line.
std::string HashValue(const std::string& v) { return v.empty() ? std::string(1, '\0') : v; }

}  // namespace

std::string JobAgeGenderDesc(GearPtr npc) {
    if (!GearPresent(npc)) return "";
    const int32_t gender = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER);
    std::string genderText;
    // The empty name is rarely filed: its miss is not logged on every frame.
    if (gender == NAV_UNDEFINED) genderText = I18N_Name_NoFailBack("GenderName", "");
    else if (gender >= 0 && gender < NAV_UNDEFINED) genderText = I18N_Name("GenderName", GenderName[gender]);
    // A missing job isn't looked up at all; it reaches the line through HashValue, which clears
    // its placeholder.
    const std::string jobKey = GearSAttValue(npc, "JOB");
    const std::string job = jobKey.empty() ? std::string() : I18N_Name("Jobs", jobKey);
    // The age is stored as a difference from 20: -3 means 17, and a gear without the attribute
    // counts as 20.
    const int32_t age = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE) + 20;
    // The values go in as age, gender, job and an empty fourth, so the message text has to number
    // its placeholders in that order.
    return CutText(ReplaceHash(I18N_MsgString("JobAgeGenderDesc"), std::to_string(age), HashValue(genderText),
                               HashValue(job), std::string()));
}

// Builds a line of keywords separated by blanks. The words come straight from the tables,
// untranslated, unlike those of JobAgeGenderDesc, so the result doesn't depend on the language.
std::string NPCTraitDesc(GearPtr npc) {
    if (!IsLiveCharacter(npc)) return "";
    const int32_t gender = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER);
    // A gender code outside the table (bad data) names no gender.
    std::string desc = "GENDER:";
    if (gender >= 0 && gender <= NAV_UNDEFINED) desc += GenderName[gender];
    const int32_t age = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE);
    // The value is the difference from 20, so "young" means under 20 and "old" means 40 or more;
    // ages between add no word.
    if (age < 0)
        desc += " young";
    else if (age >= 20)
        desc += " old";
    for (int16_t t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) {
        // Personality traits share the attribute group with gender and age and are kept under
        // negative numbers, trait 3 at -3. Values from -9 to 9 are too weak to be mentioned.
        const int32_t v = NAttValue(npc->NA, NAG_CHARDESCRIPTION, -t);
        if (v >= 10)
            desc += std::string(" ") + PTraitName[t].Positive;
        else if (v <= -10)
            desc += std::string(" ") + PTraitName[t].Negative;
    }
    desc += ' ';
    desc += GearSAttValue(npc, "JOB");
    if (!GearSAttValue(npc, "MECHA").empty()) desc += " HASMECHA";
    // A statistic is named from 14 upwards.
    for (int16_t s = 1; s <= NUM_CHAR_STATS; ++s)
        if (npc->Stat[s] > 13) desc += std::string(" ") + StatName[s];
    return desc;
}

// ---------------------------------------------------------------------------
// Used names.

namespace {

// Beside the used-names list: its names as a set and its last node, so that
// a check and an append take constant time.  Every change to the list other
// than an append goes through ForgetUsedNames, and the index is rebuilt from
// the list on its next use (also when the list is not the one it was made
// for).
struct UsedNamesIndex {
    // False until the index has been built from the list; ForgetUsedNames puts it back to this
    // state.
    bool valid = false;
    // The list head the index was built for. A different head in the list variable means the list
    // was replaced or purged, and the index is built anew.
    SAttPtr head = nullptr;
    // The last node, handed to StoreSAttAfter so that an append needs no walk through the list.
    SAttPtr tail = nullptr;
    size_t count = 0;
    // Holds the same upper-cased texts as the nodes, so lookups must be made with a key from
    // UpCaseAscii.
    std::unordered_set<std::string> names;
};
UsedNamesIndex usedNames;

// The way to reach the index: it returns one that matches the list, rebuilding it first if needed.
// Comparing heads can't reveal a change further down the list, so code that removes or edits nodes
// must call ForgetUsedNames itself.
UsedNamesIndex& UsedNames() {
    UsedNamesIndex& u = usedNames;
    if (!u.valid || u.head != Check_DuplicateNames_List) {
        u = UsedNamesIndex{};
        u.valid = true;
        u.head = Check_DuplicateNames_List;
        for (SAttPtr s = Check_DuplicateNames_List; s != nullptr; s = s->Next) {
            // The text is taken as stored, without changing its case; this works because
            // Set_Check_DuplicateNames files names already upper-cased.
            u.names.insert(s->Info);
            u.tail = s;
            ++u.count;
        }
    }
    return u;
}

void ForgetUsedNames() { usedNames = UsedNamesIndex{}; }

}  // namespace

void Set_Check_DuplicateNames(const std::string& name) {
    // A name already filed is ignored, so the list holds each name once and
    // Remove_Check_DuplicateNames can stop at the first match.
    if (Check_DuplicateNames(name)) return;
    UsedNamesIndex& u = UsedNames();
    SAttPtr node = StoreSAttAfter(Check_DuplicateNames_List, u.tail, UpCaseAscii(name));
    // If no node could be made, the index is left alone and still agrees with the list.
    if (node == nullptr) return;
    // The first name of an empty list becomes its head. Recording that head here spares the next
    // check a needless rebuild.
    u.head = Check_DuplicateNames_List;
    u.names.insert(node->Info);
    ++u.count;
}

bool Check_DuplicateNames(const std::string& name) {
    // Letter case doesn't matter for a to z: "Kenjo" and "KENJO" are the same name.
    return UsedNames().names.count(UpCaseAscii(name)) != 0;
}

void Remove_Check_DuplicateNames(const std::string& name) {
    const std::string key = UpCaseAscii(name);
    // The set answers first, so a name that isn't filed costs no walk through the list.
    if (!Check_DuplicateNames(name)) return;
    for (SAttPtr s = Check_DuplicateNames_List; s != nullptr; s = s->Next) {
        if (s->Info == key) {
            RemoveSAtt(Check_DuplicateNames_List, s);
            PurgeSAtt(Check_DuplicateNames_List);
            // The removed node may have been the index's tail, so the whole index is dropped
            // instead of being patched. The return that follows is needed too, because s may no
            // longer be followed after the purge.
            ForgetUsedNames();
            return;
        }
    }
}

void Purge_Check_DuplicateNames() {
    // The nodes go first and the index right after, since its head and tail would otherwise point
    // at freed nodes.
    DisposeSAtt(Check_DuplicateNames_List);
    ForgetUsedNames();
}

std::string RandomName() {
    std::string name;
    int tries = 0;
    do {
        ++tries;
        // Whole names are drawn until one is free. The counter is raised before the draw and
        // compared with <=, so the loop gives up after MaxNameTries + 1 names, keeping the last
        // one.
        name = OneRandomName();
    } while (Check_DuplicateNames(name) && tries <= MaxNameTries);

    if (Check_DuplicateNames(name)) {
        const std::string base = name;
        bool found = false;
        // Numbers are appended to the last name drawn, starting at 2: a taken "Kenjo" becomes
        // "Kenjo2", or "Kenjo3" if that is taken as well.
        for (int n = 2; n <= MaxNameNumber; ++n) {
            name = base + BStr(n);
            if (!Check_DuplicateNames(name)) {
                found = true;
                break;
            }
        }
        if (found) {
            // The name is unique at this point; the message records that plain drawing had run
            // out.
            ErrorMessage_Fork("ERROR: RandomName( " + base + " , " + name + " ) generated a duplicate name.");
        } else {
            // With all numbers taken, name still holds the last one tried, and that duplicate is
            // what the caller gets. This case is also shown to the player.
            const std::string msg = "ERROR: RandomName( " + base + " ) could not generate a unique name.";
            ErrorMessage_Fork(msg);
            DialogMSG(msg);
        }
    }
    // Filing the name here means two calls in a row can't return the same free name, even if the
    // caller drops the first.
    Set_Check_DuplicateNames(name);
    return name;
}

void RollStats(GearPtr pc, int16_t pts) {
    if (!IsLiveCharacter(pc)) return;
    int32_t left = pts;
    int32_t given[NUM_CHAR_STATS + 1] = {};
    // With enough points every statistic gets one before the random part, so none is left out.
    // With fewer, all of them are placed at random.
    if (left >= NUM_CHAR_STATS) {
        for (int s = 1; s <= NUM_CHAR_STATS; ++s) given[s] = 1;
        left -= NUM_CHAR_STATS;
    }
    while (left > 0) {
        const int t = Random(NUM_CHAR_STATS) + 1;
        // The limit counts what the character already has plus what this roll gave. Below it a
        // point costs 1. At or above it, half the tries are skipped and the others raise the
        // statistic for 2 points; with a single point left that still happens, and left ends at
        // -1, which stops the loop.
        if (pc->Stat[t] + given[t] < NORMALMAXSTATVALUE) {
            ++given[t];
            left -= 1;
        } else if (Random(2) == 1) {
            ++given[t];
            left -= 2;
        }
    }
    // The roll is added to the existing statistics, so a second call raises them further instead
    // of rolling anew.
    for (int s = 1; s <= NUM_CHAR_STATS; ++s) pc->Stat[s] = Clamp16(pc->Stat[s] + given[s]);
}

GearPtr RandomPilot(int16_t statPoints, int16_t skillRank) {
    // Skills 1 to 5, the mecha combat skills, plus one extra at the same rank.
    return NewRandomCharacter(statPoints, skillRank, 1, true);
}

GearPtr RandomSoldier(int16_t statPoints, int16_t skillRank) {
    // Skills 6 to 10, the personal combat skills, without an extra one.
    return NewRandomCharacter(statPoints, skillRank, 6, false);
}

// ---------------------------------------------------------------------------
// Skills and talents.

int16_t NumberOfSkills(GearPtr pc) {
    if (!GearPresent(pc)) return 0;
    int16_t n = 0;
    for (int16_t s = 1; s <= NUMSKILL; ++s)
        if (NAttValue(pc->NA, NAG_SKILL, s) > 0) ++n;
    return n;
}

int16_t NumberOfSkillSlots(GearPtr pc) {
    if (!GearPresent(pc)) return 0;
    // Multiplying before dividing keeps the fraction's effect: Knowledge 12 gives 72 / 5 = 14,
    // plus 5 makes 19 slots, or 24 with the Savant talent.
    int32_t slots = pc->Stat[STAT_KNOWLEDGE] * 6 / 5 + 5;
    if (NAttValue(pc->NA, NAG_TALENT, NAS_SAVANT) != 0) slots += 5;
    return Clamp16(slots);
}

int16_t TooManySkillsPenalty(GearPtr pc, int16_t n) {
    if (!GearPresent(pc)) return 0;
    // The result is a percentage. A character exactly at the limit gets -5, which becomes 0; one
    // skill too many costs 5, and three cost 25.
    const int32_t pct = ((int32_t)n - NumberOfSkillSlots(pc)) * 10 - 5;
    return Clamp16(std::max<int32_t>(pct, 0));
}

int32_t SkillAdvCost(GearPtr pc, int16_t currentLevel) {
    // No gear is allowed and gives the bare cost without a penalty; a marked gear is treated the
    // same way.
    if (!GearPresent(pc)) pc = nullptr;
    // The cost is that of the next level, so level 0 reads Chart[1]. Negative levels are raised to
    // 1 to stay inside the chart.
    const int64_t level = std::max<int64_t>((int64_t)currentLevel + 1, 1);
    int64_t cost;
    if (level <= SKILL_CHART_LEVELS) {
        cost = Chart[level];
    } else {
        // Past the chart the last entry is multiplied by the square of the excess plus 1: one
        // level beyond costs 2 times that entry, two levels 5 times, three levels 10 times.
        const int64_t over = level - SKILL_CHART_LEVELS;
        cost = (over * over + 1) * Chart[SKILL_CHART_LEVELS];
    }
    if (pc != nullptr && pc->G == GG_CHARACTER) {
        const int64_t n = TooManySkillsPenalty(pc, NumberOfSkills(pc));
        // The penalty is added as a percentage: 15 percent on 200 gives 230. The 64-bit product
        // leaves room before the final clamp.
        if (n > 0) cost = (n + 100) * cost / 100;
    }
    return (int32_t)std::clamp<int64_t>(cost, INT32_MIN, INT32_MAX);
}

bool CanLearnTalent(GearPtr pc, int16_t t) {
    if (!GearPresent(pc) || t < 1 || t > NUMTALENT) return false;
    // A known talent is refused, which keeps ApplyTalent from granting its bonus twice. Free
    // talent slots aren't checked here; NumFreeTalents answers that.
    if (NAttValue(pc->NA, NAG_TALENT, t) != 0) return false;
    const TalentPrereq& p = TALENT_PREREQ[t];
    // The sign and size of the code select what is tested: 0 nothing, positive a skill, down to
    // -NUM_CHAR_STATS a statistic, and lower a personality trait.
    if (p.Code == 0 || p.Value == 0) return true;
    if (p.Code > 0) return NAttValue(pc->NA, NAG_SKILL, p.Code) >= p.Value;
    if (p.Code >= -NUM_CHAR_STATS) return pc->Stat[-p.Code] >= p.Value;
    // Adding the number of statistics turns the code into the trait's own negative attribute
    // number: with 8 statistics, -13 becomes -5, where trait 5 is stored.
    const int32_t trait = NAttValue(pc->NA, NAG_CHARDESCRIPTION, p.Code + NUM_CHAR_STATS);
    // A negative value is an upper bound: for -25 a trait of -30 qualifies and -10 doesn't.
    return p.Value < 0 ? trait <= p.Value : trait >= p.Value;
}

int16_t NumFreeTalents(GearPtr pc) {
    if (!GearPresent(pc)) return 0;
    const int32_t xp = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP);
    int16_t n = 1;
    // The thresholds must be exceeded: exactly 10000 points still give one talent, 10001 give two.
    if (xp > 100000)
        n = 5;
    else if (xp > 60000)
        n = 4;
    else if (xp > 30000)
        n = 3;
    else if (xp > 10000)
        n = 2;
    // Each talent attribute uses up a slot, whatever its value. The result goes below 0 for a
    // character with more talents than the experience allows.
    for (NAttPtr a = pc->NA; a != nullptr; a = a->Next)
        if (a->G == NAG_TALENT) --n;
    return n;
}

void ApplyTalent(GearPtr pc, int16_t t) {
    if (!GearPresent(pc) || t < 1 || t > NUMTALENT) return;
    // Marks the talent as known and applies its one-time bonus below, without testing
    // prerequisites, so CanLearnTalent should be asked first. Calling it again for the same talent
    // would raise the statistic again.
    SetNAtt(pc->NA, NAG_TALENT, t, 1);
    switch (t) {
        case NAS_STRENGTHOFFAITH: pc->Stat[STAT_EGO] = Clamp16(pc->Stat[STAT_EGO] + 2); break;
        case NAS_BODYBUILDER: pc->Stat[STAT_BODY] = Clamp16(pc->Stat[STAT_BODY] + 2); break;
        case NAS_SCIENTIFICMETHOD: pc->Stat[STAT_KNOWLEDGE] = Clamp16(pc->Stat[STAT_KNOWLEDGE] + 2); break;
        case NAS_PRESENCE: pc->Stat[STAT_CHARM] = Clamp16(pc->Stat[STAT_CHARM] + 2); break;
        case NAS_IDEALIST: ApplyIdealism(pc); break;
        default: break;
    }
}

void ApplyIdealism(GearPtr pc) {
    if (!GearPresent(pc)) return;
    int deck[NUM_CHAR_STATS + 1];
    for (int i = 1; i <= NUM_CHAR_STATS; ++i) deck[i] = i;
    // The deck holds each statistic once and is only rearranged, so the first three cards name
    // three different statistics, and none can gain 2 points.
    for (int i = 1; i <= NUM_CHAR_STATS; ++i) std::swap(deck[i], deck[Random(NUM_CHAR_STATS) + 1]);
    for (int i = 1; i <= 3; ++i) pc->Stat[deck[i]] = Clamp16(pc->Stat[deck[i]] + 1);
}

// ---------------------------------------------------------------------------
// Module.

void InitHvCharsModule() {
    LogModuleStart("hvchars");
    // A restart of the module (without its finish) frees the names of the
    // run before instead of losing them.
    DisposeSAtt(Check_DuplicateNames_List);
    ForgetUsedNames();
    // Registers the address of the list variable, not its current value, so a purge through the
    // tracked pointers can reset it; UsedNames then notices the changed head.
    Attach_SmartPointer("Check_DuplicateNames_List: SAttPtr", &Check_DuplicateNames_List);
    // Without an editable row for characters these three rules are left out, while the hooks below
    // are still set.
    if (KindRules* row = EditRulesOfKind(GG_CHARACTER)) {
        row->Init = InitChar;
        row->LegalSubCom = IsLegalCharSub;
        row->BaseDamage = CharBaseDamageOfGear;
    }
    // The hooks let code that doesn't include this module reach its functions, so they have to be
    // set before such code runs.
    KIND_HOOKS.CharCurrentStamina = CharCurrentStamina;
    KIND_HOOKS.CharCurrentMental = CharCurrentMental;
    KIND_HOOKS.SetCheckDuplicateNames = Set_Check_DuplicateNames;
}

void FinishHvCharsModule() {
    LogModuleFinish("hvchars");
    // Frees the names and the index; the kind rules and hooks set at the start are left in place.
    DisposeSAtt(Check_DuplicateNames_List);
    ForgetUsedNames();
}

void ResetHvCharsModule() {
    // Empties the used names without touching rules, hooks or the pointer registration, so the
    // module can be used again at once.
    DisposeSAtt(Check_DuplicateNames_List);
    ForgetUsedNames();
}
