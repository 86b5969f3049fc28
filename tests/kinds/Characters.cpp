// Characters: statistics and trait tables, vitality, the used-name registry,
// random names, statistic rolls, random pilots and soldiers, component
// legality and the personality texts.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

// Checks the character rules against fixed tables, hand-computed figures and controlled random
// draws. The modules are started once for the whole suite, but the registry of used names and the
// random source are shared state, so both are reset around every test. Tests of random results
// either queue the exact draws, which pins down the one possible outcome, or seed the generator
// and check bounds and totals. Gears go on one list that TearDown frees, and gears returned by the
// code under test have to be appended to it.
class Characters : public ::testing::Test {
protected:
    // The data copy is renewed before the modules start, so they begin with fresh files.
    static void SetUpTestSuite() {
        hvtest::ResetDataCopy();
        InitI18nMsgModule();
        InitHvCharsModule();
    }
    static void TearDownTestSuite() {
        FinishHvCharsModule();
        FinishI18nMsgModule();
    }
    void SetUp() override {
        ResetHvCharsModule();
        ResetRandomForTests();
    }
    // Resetting the random source here as well keeps queued draws that a failing test did not use
    // from reaching the next one.
    void TearDown() override {
        DisposeGear(gears_);
        ResetHvCharsModule();
        ResetRandomForTests();
    }
    // A new character with every statistic at the given level.
    GearPtr Character(int16_t stat = 10) {
        // InitChar is not called, so scale and material are still unset; the InitChar test depends
        // on that.
        GearPtr pc = AddGear(gears_, nullptr);
        pc->G = GG_CHARACTER;
        for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = stat;
        return pc;
    }
    // A bare gear of another kind, for checking that the character functions leave it alone. Its
    // statistics stay at 0.
    GearPtr Other(int16_t kind) {
        GearPtr g = AddGear(gears_, nullptr);
        g->G = kind;
        return g;
    }
    GearPtr gears_ = nullptr;
};

// Splits at any run of white space, so an empty line gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST_F(Characters, NameTablesMatchTheGoldenFile) {
    const std::string text = hvtest::ReadFile(hvtest::TestDataDir() + "/kinds/names.txt");
    std::istringstream in(text);
    std::string header, syllables, vowels, consonants;
    // The first line is a heading; syllables, vowels and consonants follow on one line each, in
    // this order.
    std::getline(in, header);
    std::getline(in, syllables);
    std::getline(in, vowels);
    std::getline(in, consonants);
    const auto syl = Words(syllables);
    // Must stop the test on a mismatch, since the loop below indexes syl by the size of the
    // built-in table.
    ASSERT_EQ(syl.size(), size_t(NUM_NAME_SYLLABLES));
    for (int i = 0; i < NUM_NAME_SYLLABLES; ++i) EXPECT_EQ(syl[i], NameSyllables[i]) << "syllable " << i;
    std::string v, c;
    // The file separates the letters with blanks, while the tables are single strings, so the
    // letters are joined before comparing.
    for (const auto& w : Words(vowels)) v += w;
    for (const auto& w : Words(consonants)) c += w;
    EXPECT_EQ(v, NameVowels);
    EXPECT_EQ(c, NameConsonants);
}

TEST_F(Characters, StatisticTraitAndGenderNames) {
    const char* stats[] = {"Reflexes", "Body", "Speed", "Perception", "Craft", "Ego", "Knowledge", "Charm"};
    // Statistics count from 1 and the expected list from 0; the same shift applies to the traits
    // below.
    for (int i = 1; i <= 8; ++i) EXPECT_STREQ(StatName[i], stats[i - 1]);
    const std::pair<const char*, const char*> traits[] = {
        {"Heroic", "Villainous"},   {"Lawful", "Chaotic"},     {"Sociable", "Shy"},
        {"Easygoing", "Passionate"}, {"Cheerful", "Melancholy"}, {"Renowned", "Wangtta"},
        {"Pragmatic", "Spiritual"}};
    for (int t = 1; t <= 7; ++t) {
        EXPECT_STREQ(PTraitName[t].Positive, traits[t - 1].first);
        EXPECT_STREQ(PTraitName[t].Negative, traits[t - 1].second);
    }
    EXPECT_STREQ(GenderName[NAV_MALE], "Male");
    EXPECT_STREQ(GenderName[NAV_FEMALE], "Female");
    EXPECT_STREQ(GenderName[NAV_NONBINARY], "Nonbinary");
    EXPECT_STREQ(GenderName[NAV_UNDEFINED], "Undefined");
}

TEST_F(Characters, InitCharMakesAPersonalScaleMeatGear) {
    GearPtr pc = Character();
    pc->Scale = 2;
    InitChar(pc);
    EXPECT_EQ(pc->Scale, 0);
    EXPECT_EQ(NAttValue(pc->NA, NAG_GEAROPS, NAS_MATERIAL), NAV_MEAT);
    // Nothing to check afterwards: the call just has to return.
    InitChar(nullptr);
    // A gear marked for disposal must keep its scale of 2, showing that it was skipped.
    GearPtr marked = Character();
    marked->G = GG_DISPOSEGEAR;
    marked->Scale = 2;
    InitChar(marked);
    EXPECT_EQ(marked->Scale, 2);
}

TEST_F(Characters, VitalityStaminaAndMentalPoints) {
    GearPtr pc = Character();
    pc->Stat[STAT_BODY] = 12;
    pc->Stat[STAT_EGO] = 9;
    pc->Stat[STAT_KNOWLEDGE] = 14;
    SetNAtt(pc->NA, NAG_SKILL, NAS_VITALITY, 3);
    SetNAtt(pc->NA, NAG_SKILL, 26, 2);  // Athletics
    SetNAtt(pc->NA, NAG_SKILL, 30, 1);  // Concentration
    // The second argument supplies the body value: (12 + 5) / 2 rounds down to 8, plus 3 for
    // vitality gives 11. With body 0 the 5 alone still gives 2.
    EXPECT_EQ(CharBaseDamage(pc, 12), 3 + 17 / 2);
    EXPECT_EQ(CharBaseDamage(pc, 0), 3 + 2);
    // Half of the statistics' sum plus three per skill level: 13 + 2 x 3 = 19 here, and 14 + 1 x 3
    // = 17 mental points below.
    EXPECT_EQ(CharStamina(pc), (12 + 9 + 5) / 2 + 6);
    EXPECT_EQ(CharMental(pc), (14 + 9 + 5) / 2 + 3);
    SetNAtt(pc->NA, NAG_CONDITION, NAS_STAMINADOWN, 5);
    SetNAtt(pc->NA, NAG_CONDITION, NAS_MENTALDOWN, 100);
    EXPECT_EQ(CharCurrentStamina(pc), 19 - 5);
    EXPECT_EQ(CharCurrentMental(pc), 0);  // spent beyond the maximum: 0, not negative

    GearPtr mek = Other(GG_MECHA);
    // The cast gives both list entries one type, without which the loop over the braces would not
    // compile.
    for (GearPtr g : {mek, (GearPtr) nullptr}) {
        EXPECT_EQ(CharBaseDamage(g, 10), 0);
        EXPECT_EQ(CharStamina(g), 0);
        EXPECT_EQ(CharMental(g), 0);
        EXPECT_EQ(CharCurrentStamina(g), 0);
        EXPECT_EQ(CharCurrentMental(g), 0);
    }
}

TEST_F(Characters, UsedNameRegistryIgnoresCase) {
    EXPECT_FALSE(Check_DuplicateNames("Jo Sephine"));
    Set_Check_DuplicateNames("Jo Sephine");
    // The same name in another case must not leave a second entry: a single removal further down
    // has to be enough to free it.
    Set_Check_DuplicateNames("JO SEPHINE");
    EXPECT_TRUE(Check_DuplicateNames("jo sephine"));
    // A shortened name is a different name; the comparison covers the full text.
    EXPECT_FALSE(Check_DuplicateNames("jo sephin"));
    Set_Check_DuplicateNames("Kang");
    Remove_Check_DuplicateNames("kang");
    EXPECT_FALSE(Check_DuplicateNames("Kang"));
    EXPECT_TRUE(Check_DuplicateNames("Jo Sephine"));
    // Removing a name that was not registered does nothing.
    Remove_Check_DuplicateNames("nobody");
    // Removing the first entry leaves the rest of the registry in place
    // (and the tracked list head is moved, not cleared as stale).
    hvtest::LogCapture log;
    // "Ubu" gives the list a second entry, so that something remains when the first one goes.
    Set_Check_DuplicateNames("Ubu");
    Remove_Check_DuplicateNames("JO SEPHINE");
    EXPECT_FALSE(Check_DuplicateNames("Jo Sephine"));
    EXPECT_TRUE(Check_DuplicateNames("ubu"));
    EXPECT_EQ(log.CountPrefix("ERROR:"), 0);
    Purge_Check_DuplicateNames();
    EXPECT_FALSE(Check_DuplicateNames("Ubu"));
}

TEST_F(Characters, ManySeededRandomNamesAreDistinctAndRegistered) {
    SeedRandom(20240601);
    std::set<std::string> seen;
    // No registration by hand is needed: RandomName enters its result itself, which is what keeps
    // later names from repeating it.
    for (int i = 0; i < 2000; ++i) {
        const std::string name = RandomName();
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_TRUE(Check_DuplicateNames(name)) << name;
    }
    // The same seed repeats the same names once the registry is empty again.
    Purge_Check_DuplicateNames();
    SeedRandom(20240601);
    // Without the purge the first name would count as taken and the generator would have to try
    // again, leading away from the earlier sequence.
    EXPECT_EQ(seen.count(RandomName()), 1u);
}

// One try of the name generator drawing the single syllable "Jo": 100 -> 5
// (one syllable), then the syllable (16 -> 0, 20 -> 0, 120 -> 0), then no
// extension (8 -> 0, 30 -> 0), no second word (16 -> 0), no suffix.
std::vector<int32_t> DrawsForJo() { return {5, 0, 0, 0, 0, 0, 0, 0}; }

TEST_F(Characters, RandomNameBuildsItsNameFromTheDraws) {
    // The draws are used up strictly in order, so a change in how many the generator takes shifts
    // the meaning of those behind it.
    QueueRandomDraws(DrawsForJo());
    EXPECT_EQ(RandomName(), "Jo");
    // Two syllables, the second a built one in lower case (16 -> 0,
    // 20 -> 2, 3 -> 1, 2 -> 0: vowel A then consonant C); a third syllable
    // because 7 > length 6; a second word "Ki" without a further syllable;
    // and the " - " suffix with the consonant Z.
    QueueRandomDraws({0,                 // two syllables
                      0, 0, 39,          // Jang
                      0, 2, 1, 0, 0, 1,  // built: "ac"
                      7, 0, 0, 7,        // appended "ki"
                      7, 0, 0, 7,        // second word "Ki"
                      1,                 // no further syllable
                      123, 20});         // suffix " - Z"
    // "Jang" and "ac" make the 6 letters that the draw of 7 is compared with. The same draws 0, 0,
    // 7 give "ki" when appended to a word and "Ki" when they start one.
    EXPECT_EQ(RandomName(), "Jangacki Ki - Z");
}

TEST_F(Characters, RandomNameNumbersANameThatStaysTaken) {
    // Entered in capitals, which also blocks "Jo" because the registry ignores case.
    Set_Check_DuplicateNames("JO");
    std::vector<int32_t> draws;
    // 10001 tries of 8 draws, 80008 in all, so each of these tries ends in the taken name "Jo"
    // until the generator gives up and appends a number.
    for (int i = 0; i < 10001; ++i)
        for (int32_t d : DrawsForJo()) draws.push_back(d);
    QueueRandomDraws(draws);
    hvtest::LogCapture log;
    EXPECT_EQ(RandomName(), "Jo2");
    EXPECT_TRUE(log.Has("ERROR: RandomName( Jo , Jo2 ) generated a duplicate name."));
    // The numbered name is registered too, so it cannot be handed out twice.
    EXPECT_TRUE(Check_DuplicateNames("jo2"));
}

TEST_F(Characters, RollStatsGivesFirstPointsOnlyFromEightPoints) {
    // Starting from 0, the statistics add up to exactly the points that were spent.
    GearPtr pc = Character(0);
    SeedRandom(11);
    RollStats(pc, 7);
    int total = 0, zero = 0;
    for (int i = 1; i <= 8; ++i) {
        total += pc->Stat[i];
        zero += pc->Stat[i] == 0;
    }
    EXPECT_EQ(total, 7);
    EXPECT_GE(zero, 1);

    GearPtr even = Character(0);
    // Eight points are just enough for one in each of the eight statistics, which leaves nothing
    // to place at random.
    RollStats(even, 8);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(even->Stat[i], 1) << i;
}

TEST_F(Characters, RollStatsCostsDoubleAtTheNormalMaximum) {
    GearPtr pc = Character(14);
    pc->Stat[STAT_CHARM] = 5;
    // Reflexes at 14: a 0 on the coin does nothing, a 1 buys a point for 2.
    QueueRandomDraws({0, 0, 0, 1, 7});
    // Each pick draws a statistic and, at 14 or more, a coin. Draws 0, 0 choose Reflexes and do
    // nothing; 0, 1 choose it again and pay 2 of the 3 points; 7 chooses Charm, which at 5 takes
    // the last point without a coin.
    RollStats(pc, 3);
    EXPECT_EQ(pc->Stat[STAT_REFLEXES], 15);
    EXPECT_EQ(pc->Stat[STAT_CHARM], 6);
    // A last single point overspends: Pts 1 buys a point costing 2.
    QueueRandomDraws({1, 1});
    RollStats(pc, 1);
    EXPECT_EQ(pc->Stat[STAT_BODY], 15);

    GearPtr mek = Other(GG_MECHA);
    // Clears the draw count, so that the 0 below proves that neither call touched the random
    // source.
    ResetRandomForTests();
    RollStats(mek, 20);
    RollStats(nullptr, 20);
    EXPECT_EQ(RandomDrawCount(), 0u);
    EXPECT_EQ(mek->Stat[1], 0);
}

TEST_F(Characters, RandomPilotsAndSoldiers) {
    SeedRandom(5);
    GearPtr pilot = RandomPilot(90, 4);
    ASSERT_NE(pilot, nullptr);
    // RandomPilot returns a gear without a parent that belongs to the caller; putting it on the
    // list hands it to TearDown.
    AppendGear(gears_, pilot);
    EXPECT_EQ(pilot->G, GG_CHARACTER);
    EXPECT_EQ(pilot->Parent, nullptr);
    EXPECT_EQ(NAttValue(pilot->NA, NAG_GEAROPS, NAS_MATERIAL), NAV_MEAT);
    int stats = 0;
    for (int i = 1; i <= 8; ++i) stats += pilot->Stat[i];
    // The lower bound is 90 / 2, the total if every point had cost two.
    EXPECT_GE(stats, 45);  // points above 14 cost two each
    EXPECT_LE(stats, 90);
    for (int16_t s = 1; s <= 5; ++s) EXPECT_EQ(NAttValue(pilot->NA, NAG_SKILL, s), 4);
    int extras = 0;
    // Counts how many of the five optional skills were given; exactly one, with skills 1 to 5,
    // makes the 6 checked next.
    for (int16_t s : {10, 12, 17, 18, 25}) extras += NAttValue(pilot->NA, NAG_SKILL, s) == 4;
    EXPECT_EQ(extras, 1);
    EXPECT_EQ(NumberOfSkills(pilot), 6);
    const std::string name = SAttValue(pilot->SA, "Name");
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(Check_DuplicateNames(name));

    GearPtr soldier = RandomSoldier(80, 3);
    ASSERT_NE(soldier, nullptr);
    AppendGear(gears_, soldier);
    for (int16_t s = 6; s <= 10; ++s) EXPECT_EQ(NAttValue(soldier->NA, NAG_SKILL, s), 3);
    // Skills 6 to 10 are the complete set: a soldier gets no random extra.
    EXPECT_EQ(NumberOfSkills(soldier), 5);
    EXPECT_NE(SAttValue(soldier->SA, "Name"), name);
}

TEST_F(Characters, LegalComponentsOfACharacter) {
    GearPtr pc = Character();
    struct Case {
        int16_t kind;
        const char* type;
        bool legal;
    };
    // A modifier needs the word CHARA in its type, in either case and possibly beside other words.
    // A module needs no type, and for a weapon the right type does not help.
    const Case cases[] = {
        {GG_MODULE, "", true},
        {GG_MODIFIER, "CYBER CHARA", true},
        {GG_MODIFIER, "chara", true},
        {GG_MODIFIER, "MECHA", false},
        {GG_MODIFIER, "", false},
        {GG_WEAPON, "CHARA", false},
        {GG_DISPOSEGEAR, "", false},
    };
    for (const Case& c : cases) {
        GearPtr part = Other(c.kind);
        if (*c.type) SetSAtt(part->SA, std::string("TYPE <") + c.type + ">");
        EXPECT_EQ(IsLegalCharSub(pc, part), c.legal) << c.kind << " " << c.type;
    }
    EXPECT_FALSE(IsLegalCharSub(pc, nullptr));
}

TEST_F(Characters, PersonalityTraitTexts) {
    struct Case {
        int16_t trait, level;
        bool i18n;
        const char* text;
    };
    // The degree depends on the distance from 0: up to 24 is slight, 25 to 49 has no degree word,
    // 50 is "Very" and 75 "Extremely". Negative levels use the second name of the pair. With the
    // flag off just the degree word comes back, so level 25 gives an empty text. Level 0 and
    // traits outside 1 to 7 give nothing.
    const Case cases[] = {
        {1, 24, true, "Slightly Heroic"},     {1, 25, true, "Heroic"},
        {1, 49, true, "Heroic"},              {1, 50, true, "Very Heroic"},
        {1, -75, true, "Extremely Villainous"}, {7, -1, true, "Slightly Spiritual"},
        {1, 24, false, "Slightly"},           {1, 25, false, ""},
        {1, 0, true, ""},                     {0, 30, true, ""},
        {8, 30, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersonalityTraitDesc(c.trait, c.level, c.i18n), c.text) << c.trait << " " << c.level;
}

TEST_F(Characters, NPCTraitDescriptionLine) {
    GearPtr plain = Character(10);
    // No gender was set, which reads as male; unset age, traits and job add no words, and
    // statistics of 10 are not mentioned.
    EXPECT_EQ(NPCTraitDesc(plain), "GENDER:Male ");

    GearPtr npc = Character(10);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_FEMALE);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 20);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_HEROIC, 10);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_LAWFUL, -9);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_CHEERFUL, -10);
    SetSAtt(npc->SA, "JOB <Mechanic>");
    SetSAtt(npc->SA, "MECHA <Kestrel.txt>");
    npc->Stat[STAT_SPEED] = 14;
    npc->Stat[STAT_CHARM] = 13;
    // The values sit on both sides of the limits: traits appear from 10 in either direction, so -9
    // is left out and -10 reads "Melancholy"; a statistic appears at 14 but not at 13.
    EXPECT_EQ(NPCTraitDesc(npc), "GENDER:Female old Heroic Melancholy Mechanic HASMECHA Speed");

    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, -1);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, 9);  // outside the table
    SetSAtt(npc->SA, "MECHA <>");
    // A gender outside the table leaves its label with nothing behind it, a negative age value
    // reads "young", and an empty MECHA entry counts as having none.
    EXPECT_EQ(NPCTraitDesc(npc), "GENDER: young Heroic Melancholy Mechanic Speed");

    EXPECT_EQ(NPCTraitDesc(Other(GG_PROP)), "");
    EXPECT_EQ(NPCTraitDesc(nullptr), "");
}

}  // namespace
