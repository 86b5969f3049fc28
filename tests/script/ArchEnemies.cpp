// Arch-enemies and allies: the search for a free character with a mecha,
// the hook personas, the intimidation target, the forced conversations of
// the encounter's start script and the skills raised to keep pace.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Drives the arch-enemy and arch-ally code over a tiny world and checks the gears and attributes
// it leaves behind. Each test starts from this cast, a chat list whose texts reveal the key read,
// a bare player with statistics of 10 and an empty encounter. Some tests call the persona
// generator directly on loose characters, others let the search move a character from the world
// into the encounter. A character moved that way is gone from the scene, so a test that repeats
// the search must load the cast again.
const char* const CAST = R"(Adventure
name <Rival Reach>
SUB
  Scene 8 0
  name <Far Hills>
  SUB
    Team 2
  END
  INV
    Character
    name <Vask>
    JOB <Guard>
    MECHA <Kestrel.txt>
    NAtt 5 0 31
    Character
    name <Orla>
    JOB <Trader>
    MECHA <Kestrel.txt>
    NAtt 5 0 32
    Character
    name <Pell>
    JOB <Guard>
    NAtt 5 0 33
  END
END
)";

// The chat fragments the hooks read: every numbered variant of a key says
// the key's name, so a test sees which key was taken.
std::string ChatList() {
    std::string text = "header\nEHook_Greeting <NEWCHAT SAY 1 ADDCHAT 1>\nEHook_R_1 <ENDCHAT>\nEHOOK_R_2 <SAY 3>\n";
    text += "AHOOK_Greeting <NEWCHAT SAY 1>\nAHOOK_R_1 <ENDCHAT>\n";
    // The five variants of a key share one text, so these messages can be compared exactly
    // whatever variant is drawn, without seeding the generator.
    for (const char* key : {"EHOOK_PCRA_", "EHOOK_P_2_", "EHOOK_Msg3_", "EHOOK_Msg2_", "EHOOK_P_1_", "AHOOK_P_1_"}) {
        for (int i = 1; i <= 5; ++i) text += std::string(key) + BStr(i) + " <" + key + ">\n";
    }
    for (const char* key : {"EHOOK_AreNeutral_", "EHOOK_AreEnemies_", "EHOOK_AreAllies_", "AHOOK_MSG1_", "AHOOK_MSG2_"}) {
        for (int i = 1; i <= 3; ++i) text += std::string(key) + BStr(i) + " <" + key + ">\n";
    }
    // Trait texts name the trait but not the variant. Trait 3 is left out on purpose: a later
    // check needs a strong trait that has no text.
    for (int i = 1; i <= 3; ++i) {
        text += "EHOOK_Trait_4_1_" + BStr(i) + " <FOUR>\nEHOOK_Trait_5_1_" + BStr(i) + " <FIVE>\n";
    }
    return text;
}

class ArchEnemies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(CAST));
        adv = h.World();
        // The chat list is a global, so the old one is released before the test's list takes its
        // place; TearDown releases that one in turn.
        DisposeSAtt(CHAT_MSG_LIST);
        CHAT_MSG_LIST = ReadStringList(ChatList());
        pc = NewGear(nullptr);
        pc->G = GG_CHARACTER;
        for (int16_t s = 1; s <= NUM_CHAR_STATS; ++s) pc->Stat[s] = 10;
        // The encounter is handed over through the global SCRIPT_DynamicEncounter, so it has to be
        // read after this call and again after any later one.
        BuildGenericEncounter(nullptr, 2);
        enc = SCRIPT_DynamicEncounter;
        ASSERT_NE(enc, nullptr);
    }
    void TearDown() override {
        DisposeGear(pc);
        DisposeSAtt(CHAT_MSG_LIST);
    }
    // Makes a loose character outside the world, owned by the spare list. All of them carry
    // character ID 40, which is why the personas built for them are expected to have S equal to
    // 40.
    GearPtr Character(int16_t ego) {
        GearPtr npc = AddGear(spare, nullptr);
        npc->G = GG_CHARACTER;
        for (int16_t s = 1; s <= NUM_CHAR_STATS; ++s) npc->Stat[s] = 10;
        npc->Stat[STAT_EGO] = ego;
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 40);
        return npc;
    }
    SceneHarness h;
    GearPtr adv = nullptr;
    GearPtr pc = nullptr;
    GearPtr enc = nullptr;
    GearPtr spare = nullptr;

public:
    // The destructor body runs after TearDown and before the members are destroyed, so the loose
    // characters outlive everything the test did with them.
    ~ArchEnemies() override { DisposeGear(spare); }
};

// Each row gives the traits and the expected target; the notes beside the rows split the sum. In
// the first, Ego 12 plus the base of 5 makes 17, and the traits add 9 to reach 26. In the second,
// 1 + 5 = 6 is below the minimum and becomes 10. The last row shows that the player's own renown
// lowers the target.
TEST_F(ArchEnemies, IntimidationTarget) {
    const struct {
        int16_t ego, lawful, easygoing, renowned, pcRenowned, target;
    } cases[] = {
        {12, 35, -40, 20, 0, 26},  // 17 + 3 + 2 + 4
        {1, 0, 0, 0, 0, 10},       // 6, raised to the minimum
        {10, 10, 26, -16, 0, 13},  // 15 - 1 - 1; Lawful 10 adds nothing
        {10, 0, -16, 0, 30, 14},   // 15 + 1 - 2
    };
    for (const auto& c : cases) {
        // A new character per row keeps traits from leaking between rows. The player is shared, so
        // its renown is written every time, zero included.
        GearPtr npc = Character(c.ego);
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_LAWFUL, c.lawful);
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_EASYGOING, c.easygoing);
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED, c.renowned);
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED, c.pcRenowned);
        EXPECT_EQ(IntimidationTarget(pc, npc), c.target) << c.ego << " " << c.easygoing;
        // The persona carries the target in script variable 999 and fifty times it in 1000: 26
        // gives 1300, and the minimum of 10 gives 500.
        GearPtr hook = GenerateEnemyHook(enc, pc, npc, "");
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->G, GG_PERSONA);
        EXPECT_EQ(hook->S, 40);
        EXPECT_EQ(NAttValue(hook->NA, NAG_SCRIPTVAR, 999), c.target);
        EXPECT_EQ(NAttValue(hook->NA, NAG_SCRIPTVAR, 1000), 50 * c.target);
        // A persona generated directly is not taken over by the encounter here, so the test frees
        // it.
        DisposeGear(hook);
    }
    EXPECT_EQ(GenerateEnemyHook(enc, nullptr, Character(10), ""), nullptr) << "no player, no persona";
}

TEST_F(ArchEnemies, TheSecondTraitDiffersFromTheFirst) {
    GearPtr npc = Character(10);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, -4, 50);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, -5, 50);
    // The queued draws force a collision: both trait picks land on 4. The message must then read
    // FOUR FIVE, so the second pick has moved on to the other strong trait instead of repeating
    // the first.
    QueueRandomDraws({3, 0, 3, 0});  // trait 4, its text 1, trait 4 again, its text 1
    GearPtr hook = GenerateEnemyHook(enc, pc, npc, "");
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(GearSAttValue(hook, "msg1"), "FOUR FIVE");
    EXPECT_EQ(GearSAttValue(hook, "greeting"), "NEWCHAT SAY 1 ADDCHAT 1");
    EXPECT_EQ(GearSAttValue(hook, "result1"), "ENDCHAT");
    EXPECT_EQ(GearSAttValue(hook, "msg2"), "EHOOK_Msg2_");
    EXPECT_EQ(GearSAttValue(hook, "prompt1"), "EHOOK_P_1_");
    DisposeGear(hook);

    // With no trait set, the message still opens with a text on how the two sides stand, and the
    // prefix is compared because that standing may be any of three keys.
    GearPtr plain = Character(10);
    hook = GenerateEnemyHook(enc, pc, plain, "");
    EXPECT_EQ(GearSAttValue(hook, "msg1").rfind("EHOOK_Are", 0), 0u) << "no strong trait: the standing alone";
    DisposeGear(hook);
    EXPECT_EQ(TraitMessage(plain, 3), "");
    // Trait 3 at 0 gives an empty string, while -11 counts as strong and gives a single blank,
    // since the chat list has no text for it.
    SetNAtt(plain->NA, NAG_CHARDESCRIPTION, -3, -11);
    EXPECT_EQ(TraitMessage(plain, 3), " ") << "a strong trait answers the blank even without its text";
}

TEST_F(ArchEnemies, ThePCRAWordAddsAReplyAndTheSearchFindsTheGuardWithAMecha) {
    for (uint64_t seed : {1, 2, 3}) {
        // The previous pass moved Vask out of the scene, so world and encounter are rebuilt before
        // every seed. Several seeds are tried so that the result can't hang on one lucky draw.
        ASSERT_TRUE(h.LoadText(CAST));
        adv = h.World();
        BuildGenericEncounter(nullptr, 2);
        enc = SCRIPT_DynamicEncounter;
        SeedRandom(seed);
        // The leading +PCRA asks for the extra reply and GUARD narrows the search by job. Orla has
        // a mecha but the wrong job, and Pell has the job but no mecha, which leaves Vask.
        AddArchEnemyToScene(adv, enc, pc, " +PCRA GUARD");
        GearPtr vask = SeekGearByName(enc->InvCom, "Vask");
        ASSERT_NE(vask, nullptr) << "the guard with a mecha, never Pell without one, seed " << seed;
        EXPECT_EQ(SeekGearByName(enc->InvCom, "Orla"), nullptr);
        EXPECT_EQ(NAttValue(vask->NA, NAG_RELATIONSHIP, 0), NAV_ARCHENEMY);
        GearPtr hook = SeekCurrentLevelGear(enc->SubCom, GG_PERSONA, 31);
        ASSERT_NE(hook, nullptr);
        // The extra reply is hooked up by appending AddChat 2 to the greeting; prompt2, result2
        // and msg3 are the pieces that reply needs.
        EXPECT_EQ(GearSAttValue(hook, "greeting"), "NEWCHAT SAY 1 ADDCHAT 1 AddChat 2");
        EXPECT_EQ(GearSAttValue(hook, "prompt2"), "EHOOK_P_2_");
        EXPECT_EQ(GearSAttValue(hook, "result2"), "SAY 3");
        EXPECT_EQ(GearSAttValue(hook, "msg3"), "EHOOK_Msg3_");
        EXPECT_NE(GearSAttValue(hook, "msg1").find("EHOOK_PCRA_"), std::string::npos);
        EXPECT_EQ(GearSAttValue(enc, "Start"), "ForceChat 31 ");
    }
    // Vask from the last pass is still in the encounter, so this second search has no candidate
    // and must not fall back on Pell.
    AddArchEnemyToScene(adv, enc, pc, "GUARD");
    EXPECT_EQ(SeekGearByName(enc->InvCom, "Pell"), nullptr) << "no guard with a mecha is left";
}

TEST_F(ArchEnemies, TheStartScriptForcesTheEnemysConversationFirst) {
    SetSAtt(enc->SA, "Start <PRINT Hello>");
    GearPtr orla = SeekGearByName(adv, "Orla");
    // The ally must already have this relationship to the player before the search, which is how
    // Orla is picked without a job being named.
    SetNAtt(orla->NA, NAG_RELATIONSHIP, 0, NAV_ARCHALLY);
    AddArchAllyToScene(adv, enc, pc);
    ASSERT_NE(SeekGearByName(enc->InvCom, "Orla"), nullptr);
    GearPtr allySide = LocateTeam(enc, -1);
    ASSERT_NE(allySide, nullptr);
    // The alliance is recorded on both teams, -1 towards 1 and 1 towards -1.
    EXPECT_EQ(NAttValue(allySide->NA, NAG_SIDEREACTION, 1), NAV_AREALLIES);
    EXPECT_EQ(NAttValue(LocateTeam(enc, 1)->NA, NAG_SIDEREACTION, -1), NAV_AREALLIES);
    GearPtr allyHook = SeekCurrentLevelGear(enc->SubCom, GG_PERSONA, 32);
    ASSERT_NE(allyHook, nullptr);
    EXPECT_EQ(GearSAttValue(allyHook, "greeting"), "NEWCHAT SAY 1");
    EXPECT_EQ(GearSAttValue(allyHook, "Msg1"), "AHOOK_MSG1_");
    AddArchEnemyToScene(adv, enc, pc, "");
    // Each addition puts its ForceChat in front of the existing script. The enemy was added last,
    // so its 31 precedes the ally's 32, and the script's own PRINT still runs after both.
    EXPECT_EQ(GearSAttValue(enc, "Start"), "ForceChat 31 ForceChat 32 PRINT Hello");
}

TEST_F(ArchEnemies, AStartScriptCutByThePrefixesIsReported) {
    // The script is 6 + 236 = 242 bytes. Both characters that can be found have two-digit IDs, so
    // the prefix adds 13 bytes and brings the text to 255, before the attribute's name and
    // brackets are counted.
    SetSAtt(enc->SA, "Start <PRINT " + std::string(236, 'A') + ">");
    AddArchEnemyToScene(adv, enc, pc, "");
    EXPECT_LE(GearSAttValue(enc, "Start").size(), 255u);
    // The cut takes the end of the script, so the forced conversation at the front survives.
    EXPECT_EQ(GearSAttValue(enc, "Start").rfind("ForceChat ", 0), 0u);
    EXPECT_EQ(h.CountMessages("ERROR: Script text cut to 255 bytes. "), 1);
}

TEST_F(ArchEnemies, SkillCheaterRaisesOnlyTheLaggingSkills) {
    GearPtr npc = Character(10);
    for (int16_t s = 1; s <= 10; ++s) {
        SetNAtt(pc->NA, NAG_SKILL, s, 5);
        // Skill 3 is the lone one behind the player, 2 against 5; the others are level and must
        // stay at 5.
        SetNAtt(npc->NA, NAG_SKILL, s, s == 3 ? 2 : 5);
    }
    // These skills start at 20, well above the player, so that the cheating must leave them alone.
    // None of them lies in 1 to 10, so the levels set above are not overwritten.
    for (int16_t s : SKILLS_TO_CHEAT) SetNAtt(npc->NA, NAG_SKILL, s, 20);
    SkillCheater(pc, npc);
    for (int16_t s = 1; s <= 10; ++s) {
        if (s == 3) {
            // The raise is random, so a range is checked: at least one point gained, and never
            // past the player's 5.
            EXPECT_GE(NAttValue(npc->NA, NAG_SKILL, 3), 3);
            EXPECT_LE(NAttValue(npc->NA, NAG_SKILL, 3), 5);
        } else {
            EXPECT_EQ(NAttValue(npc->NA, NAG_SKILL, s), 5) << s;
        }
    }
    for (int16_t s : SKILLS_TO_CHEAT) EXPECT_EQ(NAttValue(npc->NA, NAG_SKILL, s), 20) << "far ahead of a lucky roll";
    const int16_t expected[] = {11, 12, 13, 18, 26, 30};
    for (int i = 0; i < NUM_CHEATING_SKILLS; ++i) EXPECT_EQ(SKILLS_TO_CHEAT[i], expected[i]);
    EXPECT_EQ(BASETV, 5);
    EXPECT_EQ(MINIMUMTV, 10);
}

}  // namespace
