// Small talk: the gender-trait keys, the chat placeholder language, and the
// chat exchange's rolls, standing and experience with queued draws.  The
// lists come from tests/data/script/chatter/.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/kindmodules.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

namespace fs = std::filesystem;

// These tests run the chat code with known word lists, two characters whose stats are all 1 and
// random draws queued in advance, so that each outcome can be worked out by hand. SetUp copies the
// lists into the data folder and loads them. React pins the reaction score, from which a chat
// takes its target, then Chat turns a wanted roll into draws, calls DoChatting once and keeps the
// text in line. The standing being checked is stored on the player, in the slot numbered by the
// NPC's id.
class Chatter : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& entry : fs::directory_iterator(hvtest::TestDataDir() + "/script/chatter")) {
            const std::string copy = hvtest::DataDir() + "/GameData/" + entry.path().filename().string();
            fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
            copies.push_back(copy);
        }
        // The lists are globals, so those already loaded are freed before the copied files are
        // read.
        FreeChatterLists();
        LoadChatterLists();
        hvtest::StartKindModules();  // body modules with their hit points
        ResetRandomForTests();
        SeedRandom(3);
        pc = Character(1);
        npc = Character(1);
        // Id 7 is also the slot that React and Standing use on the player; another id here would
        // part them from this NPC.
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 7);
    }
    void TearDown() override {
        FreeChatterLists();
        for (const std::string& copy : copies) std::remove(copy.c_str());
        DisposeGear(pc);
        DisposeGear(npc);
        ResetRandomForTests();
        ResetHvCharsModule();
        ResetHvPropModule();
        ClearKindRules();
    }
    static GearPtr Character(int16_t stat) {
        GearPtr g = NewGear(nullptr);
        g->G = GG_CHARACTER;
        InitGear(g);
        for (int16_t& s : g->Stat) s = stat;
        ExpandCharacter(g);
        return g;
    }
    // The stored standing that makes the reaction score exactly r.
    void React(int32_t r) {
        // With the stored standing at 0, ReactionScore gives the share that comes from everything
        // else, and the difference to r is then stored. If that share were 3, React(40) would
        // store 37.
        SetNAtt(pc->NA, NAG_REACTIONSCORE, 7, 0);
        SetNAtt(pc->NA, NAG_REACTIONSCORE, 7, r - ReactionScore(nullptr, pc, npc));
        ASSERT_EQ(ReactionScore(nullptr, pc, npc), r);
    }
    // Draws for a Conversation roll of the open-ended 1d4 these characters
    // roll, then the draw choosing no trait (0) or the weighted draw.
    static std::vector<int32_t> Roll(int32_t roll) {
        // A draw of 3 is a die of 4, which is rolled again. For 35 this gives eight draws of 3 and
        // a last draw of 2: 32 + 3. The total must not be a multiple of 4, because the last draw
        // would then be another 3 and the roll would go on.
        std::vector<int32_t> draws;
        for (; roll > 4; roll -= 4) draws.push_back(3);
        draws.push_back(roll - 1);
        return draws;
    }
    int16_t Chat(int32_t roll, std::vector<int32_t> traitDraws) {
        std::vector<int32_t> draws = Roll(roll);
        draws.insert(draws.end(), traitDraws.begin(), traitDraws.end());
        // The zeros answer whatever DoChatting draws after the trait choice, such as the patience
        // check, so those outcomes are fixed too.
        draws.resize(draws.size() + 40, 0);
        QueueRandomDraws(draws);
        SAttPtr rumors = nullptr;
        int16_t endurance = 10;
        int16_t freeRumors = 0;
        line = DoChatting(nullptr, rumors, pc, npc, endurance, freeRumors);
        ResetRandomForTests();
        return endurance;
    }
    int32_t Standing() const { return NAttValue(pc->NA, NAG_REACTIONSCORE, 7); }
    int32_t XP() const { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP); }
    void Trait(GearPtr g, int16_t t, int32_t v) { SetNAtt(g->NA, NAG_CHARDESCRIPTION, -t, v); }

    hvtest::LogCapture log;
    std::vector<std::string> copies;
    GearPtr pc = nullptr;
    GearPtr npc = nullptr;
    std::string line;
};

TEST_F(Chatter, TheGenderTraitKeyFollowsTheLeadingTrait) {
    // The trait furthest from 0 leads, whatever its sign: -60 beats 40. Trait 6 is the exception,
    // as it counts only when negative.
    Trait(npc, 6, -60);
    Trait(npc, 1, 40);
    EXPECT_EQ(PersonalizeGenderTraits('G', npc), "PGT6-") << "bad renown outweighs a weaker trait";
    Trait(npc, 6, 60);
    EXPECT_EQ(PersonalizeGenderTraits('G', npc), "PGT1+") << "good renown never leads";
    Trait(npc, 6, 0);
    Trait(npc, 1, 0);
    // With no trait set the key falls back to trait 1 with a minus sign. The age offset adds the
    // last letter: O at 25, Y at -4, none at 0.
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 25);
    EXPECT_EQ(PersonalizeGenderTraits('G', npc), "PGT1-O");
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, -4);
    Trait(npc, 2, 30);
    EXPECT_EQ(PersonalizeGenderTraits('G', npc), "PGT2+Y");
    Trait(npc, 2, 0);
    Trait(npc, 1, 30);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 0);
    // Up to here the bare key came back. For a female speaker the lists hold a text for PGT1+, and
    // that text replaces the key.
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_FEMALE);
    EXPECT_EQ(PersonalizeGenderTraits('G', npc), "heroine");
    EXPECT_EQ(PersonalizeGenderTraits('F', npc), "this heroine");
    EXPECT_EQ(PersonalizeGenderTraits('S', npc), "pal");
    EXPECT_EQ(PersonalizeGenderTraits('G', nullptr), "") << "no speaker, no gender text";
    EXPECT_EQ(PersonalizeGenderTraits('g', npc), "") << "kinds compare exactly";
}

TEST_F(Chatter, PlaceholdersAreFilledForTheSpeaker) {
    Trait(npc, 1, 30);
    struct Case {
        const char* Msg;
        const char* Result;
    };
    // A placeholder that is unknown or cut off by the end of the text stays as written, while one
    // with a bad kind letter is filled with nothing.
    const Case cases[] = {
        {"A %N and a %a one.", "A wrench and a rusty one."},
        {"I am the %jG.", "I am the PGT1+."},  // %j acts as %J
        {"I am the %Jg.", "I am the ."},       // the kind letter is not folded
        {"Ends with %J", "Ends with %J"},
        {"Ends with %", "Ends with %"},
        {"%Q stays", "%Q stays"},
        {" \t  leading blanks go, trailing stay  ", "leading blanks go, trailing stay  "},
        {"Threat: %T", "Threat: I will melt your wrench!"},
        {"\xE6\x97\xA5%N", "\xE6\x97\xA5wrench"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatChatStringByGender(c.Msg, npc), c.Result) << c.Msg;
    // The result is cut to 255 characters, however long the message is.
    EXPECT_EQ(FormatChatStringByGender(std::string(300, 'x'), npc).size(), 255u);
}

TEST_F(Chatter, ThreatsNamingThreatsStopAtFourLevels) {
    DisposeSAtt(THREAT_LIST);
    // The one threat contains %T, so each filling asks for another. Four fillings leave four times
    // "and", then the fifth %T stays as text and one error is logged.
    THREAT_LIST = ReadStringList("header\nand %T\n");
    EXPECT_EQ(FormatChatStringByGender("Beware %T", npc), "Beware and and and and %T");
    EXPECT_EQ(log.CountPrefix("ERROR: FormatChatStringByGender(): threats nested more than 4 deep."), 1);
    DisposeSAtt(THREAT_LIST);
    EXPECT_EQ(FormatChatStringByGender("%T %N", npc), "***ERROR*** wrench") << "an empty list";
}

TEST_F(Chatter, AGoodChatRaisesTheStandingAndGivesExperience) {
    React(40);  // target 20
    // The gain is (35 - 20) div 10 + 1 = 2.
    const int32_t before = Standing();
    EXPECT_EQ(Chat(35, {1}), 9) << "a roll above the target spends patience";
    EXPECT_EQ(Standing(), before + 2);
    EXPECT_EQ(XP(), 1);
    EXPECT_EQ(line, "Nice weather for piloting.");

    // Chat starts from a patience of 10 on each call, so the point spent by the first chat does
    // not carry over.
    EXPECT_EQ(Chat(15, {1}), 10) << "Random(110) drew 0: no patience spent";
    EXPECT_EQ(Standing(), before + 2) << "roll 15 against 20 gains nothing";
    EXPECT_EQ(XP(), 1);
}

TEST_F(Chatter, ALostChatCostsStandingUnlessDiplomacySavesIt) {
    // Opposed on trait 2: roll 13 against target 20 becomes -7.
    Trait(pc, 2, 50);
    Trait(npc, 2, -50);
    React(40);
    const int32_t before = Standing();
    const std::vector<int32_t> trait2 = {0, 10};  // not "no trait"; weighted draw lands on trait 2
    Chat(13, trait2);
    EXPECT_EQ(Standing(), before - 4);

    SetNAtt(pc->NA, NAG_TALENT, NAS_DIPLOMATIC, 1);
    npc->Stat[STAT_EGO] = -5;  // the Diplomatic roll (1) beats Ego + 2
    // The first chat lowered the standing by 4 and Ego has changed, so the score is set to 40
    // again to bring the target back to 20.
    React(40);
    const int32_t kept = Standing();
    Chat(13, trait2);
    EXPECT_EQ(Standing(), kept);

    // The NPC has no id: slot 0 is shared by every such NPC and stays alone.
    SetNAtt(pc->NA, NAG_TALENT, NAS_DIPLOMATIC, 0);
    npc->Stat[STAT_EGO] = 1;
    // React writes slot 7 and is of no use for an NPC without an id, so slot 0 is set directly.
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 0);
    SetNAtt(pc->NA, NAG_REACTIONSCORE, 0, 5);
    Chat(13, trait2);
    EXPECT_EQ(NAttValue(pc->NA, NAG_REACTIONSCORE, 0), 5);
}

TEST_F(Chatter, OppositionAndHarmonyChangeTheRoll) {
    const std::vector<int32_t> trait2 = {0, 10};
    Trait(pc, 2, 50);
    Trait(npc, 2, -50);
    React(40);
    int32_t before = Standing();
    // Opposed traits of 50 and -50 take 20 from the roll, as they did when 13 became -7. Equal
    // traits of 50 add 15 instead.
    Chat(30, trait2);
    EXPECT_EQ(Standing(), before) << "30 becomes 10: no gain";

    Trait(npc, 2, 50);
    React(40);
    before = Standing();
    Chat(30, trait2);
    EXPECT_EQ(Standing(), before + 3) << "30 becomes 45: (45 - 20) div 10 + 1";
}

TEST_F(Chatter, FreeRumoursAreToldFirst) {
    SAttPtr rumors = ReadStringList("header\nThe mine is haunted.\n");
    int16_t endurance = 10;
    int16_t free = 1;
    // Read as in Roll, 3, 3, 3, 1 makes a roll of 14, which is below the target of 20. The rumour
    // is told all the same, because a free one was left.
    QueueRandomDraws({3, 3, 3, 1, 1, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0});
    React(40);
    EXPECT_EQ(DoChatting(nullptr, rumors, pc, npc, endurance, free), "The mine is haunted.");
    EXPECT_EQ(free, 0);
    // The header line is not an entry of the list, so taking the one rumour leaves the list empty.
    EXPECT_EQ(rumors, nullptr) << "a rumour told is removed";
    DisposeSAtt(rumors);
}

}  // namespace
