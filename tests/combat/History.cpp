// The attack history: entry labels, animation values and the result
// messages of an attack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/action.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/rnd.h"
#include "tests/combat/combattest.h"

namespace {

using hvtest::AddBare;

// Sets the shared ATTACK_ globals by hand as an attack would leave them, calls the reporting
// functions and reads the entries they add to Attack_History. An entry is a label with the kind,
// the event and a running number, then a value in angle brackets. Target supplies the named
// victim, Announcements picks out the message texts, and Lines shows the raw entries, animations
// included. The globals outlive a single report, so a test that reports more than once clears the
// history and sets again what the next case needs.
class History : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
    }
    // A hit on a named character standing at (4, 4).
    GearPtr Target(const std::string& name = "Tester") {
        GearPtr pc = Walker(4, 4, 2);
        SetSAtt(pc->SA, "NAME <" + name + ">");
        ATTACK_TMaster = pc;
        ATTACK_TMASTEROK = true;
        return pc;
    }
    static std::string Fx(const char* key) { return SAttValue(FX_MESSAGES, key); }
    static std::vector<std::string> Announcements() {
        std::vector<std::string> out;
        for (SAttPtr s = Attack_History; s != nullptr; s = s->Next)
            if (s->Info.rfind("ANNOUNCE_", 0) == 0) out.push_back(RetrieveAString(s->Info));
        return out;
    }
};

TEST_F(History, EntriesOfOneEventAreNumberedInOrder) {
    EFFECTS_EVENT_ORDER = 3;
    RecordAnnouncement("first");
    RecordAnnouncement("second");
    Record_SoundEffect("boom.wav");
    EXPECT_EQ(Lines(Attack_History), (std::vector<std::string>{"ANNOUNCE_3_1 <first>", "ANNOUNCE_3_2 <second>"}));
    // Sounds have their own list and their own count, so this one is number 1 although two
    // announcements came before it.
    EXPECT_EQ(Lines(Attack_SoundEffect_History), std::vector<std::string>{"ANNOUNCE_3_1 <boom.wav>"});
    ++EFFECTS_EVENT_ORDER;
    RecordAnnouncement("");
    // A new event starts its numbering again at 1, and an empty text still makes an entry.
    EXPECT_EQ(Lines(Attack_History).back(), "ANNOUNCE_4_1 <>");
    ClearAttackHistory();
    EXPECT_EQ(Attack_History, nullptr);
    EXPECT_EQ(Attack_SoundEffect_History, nullptr);
    EXPECT_EQ(EFFECTS_EVENT_ORDER, 0);
}

TEST_F(History, ShotAndPointAnimations) {
    Add_Shot_Precisely(gb, 3, 4, 0, 10, 12, 2, "");
    Add_Shot_Precisely(gb, 3, 4, 0, 10, 12, 2, "spark.png");
    Add_Point_Animation(7, 8, 1, GS_DODGE, "");
    // The first value is the kind of animation, 1 for a shot and 5 for a dodge, followed by the
    // coordinates in the order they were passed. A sprite name is appended with its key only when
    // one is given.
    EXPECT_EQ(Lines(Attack_History), (std::vector<std::string>{"ANIM_0_1 <1 3 4 0 10 12 2>",
                                                               "ANIM_0_2 <1 3 4 0 10 12 2 SDL_POINTANIMATION spark.png>",
                                                               "ANIM_0_3 <5 7 8 1>"}));
    ClearAttackHistory();
    GearPtr a = Walker(2, 3, 1);
    SetSAtt(a->SA, "SDL_POINTANIMATION <bolt.png>");
    GearPtr t = Walker(6, 7, 2);
    Add_Shot_Animation(gb, a->SubCom, t->SubCom);  // from root to root, the attacker's own sprite
    EXPECT_EQ(Lines(Attack_History), std::vector<std::string>{"ANIM_0_1 <1 2 3 0 6 7 0>"});
    // Here the attacker itself is passed and its bolt.png ends up in the entry; the shot above was
    // given its SubCom and carries no sprite.
    Add_Mek_Animation(gb, a, t, GS_PARRY);
    EXPECT_EQ(Lines(Attack_History).back(), "ANIM_0_2 <4 6 7 0 SDL_POINTANIMATION bolt.png>");
}

TEST_F(History, HitsByMargin) {
    // These two margins sit on either side of the limit: 4 is a critical hit and 3 a normal one.
    for (int16_t mos : {4, 3}) {
        SCOPED_TRACE(mos);
        ClearAttackHistory();
        GearPtr pc = Target();
        ATTACK_ITHIT = true;
        ATTACK_MOS = mos;
        ATTACK_NUMBEROFHITS = 1;
        ATTACK_DAMAGEDONE = 5;
        Indicate_Latest_Attack(gb, nullptr);
        const std::string hit = Fx(mos >= 4 ? "CFE_CritHit" : "CFE_NormHit");
        EXPECT_EQ(Announcements(), std::vector<std::string>{"Tester" + hit + "5 damage."});
        // Kind 2 marks a hit that did damage; the hits without damage further down give kind 3.
        EXPECT_EQ(Lines(Attack_History).back(), "ANIM_0_1 <2 4 4 0>");
        (void)pc;
    }
    // Three hits without damage.
    ClearAttackHistory();
    Target();
    // ATTACK_ITHIT is still true from the loop, so this reads as a hit. The count appears in the
    // text only above one hit, which is why the single hits showed just their damage.
    ATTACK_NUMBEROFHITS = 3;
    ATTACK_DAMAGEDONE = 0;
    Indicate_Latest_Attack(gb, nullptr);
    EXPECT_EQ(Announcements(),
              std::vector<std::string>{"Tester" + Fx("CFE_NormHit") + "3" + Fx("CFE_MultiHit") + Fx("CFE_NoDamage")});
    EXPECT_EQ(Lines(Attack_History).back(), "ANIM_0_1 <3 4 4 0>");
    // With the shipped texts the pieces read as sentences.
    EXPECT_EQ(Announcements().front(), "Tester is hit. 3 times. But the armor holds.");
    ClearAttackHistory();
    Target();
    ATTACK_NUMBEROFHITS = 2;
    ATTACK_DAMAGEDONE = 7;
    Indicate_Latest_Attack(gb, nullptr);
    EXPECT_EQ(Announcements(), std::vector<std::string>{"Tester is hit. 2 times. 7 damage."});
}

TEST_F(History, ManyDestroyedPartsSplitPast150Bytes) {
    Target();
    ATTACK_ITHIT = true;
    ATTACK_NUMBEROFHITS = 1;
    ATTACK_DAMAGEDONE = 40;
    // The names alone come to 10 * 26 + 2 * 27 = 314 bytes, well past one message of 150.
    for (int i = 0; i < 12; ++i) StoreSAtt(Destroyed_Parts_List, "Left Forward Armor Plate " + std::to_string(i));
    Indicate_Latest_Attack(gb, nullptr);
    const std::vector<std::string> msgs = Announcements();
    ASSERT_GE(msgs.size(), 3u);
    // A message is closed only after it has grown past the limit, so each one but the last must be
    // longer than it.
    for (size_t i = 0; i + 1 < msgs.size(); ++i) EXPECT_GT(msgs[i].size(), DAMAGE_LIST_TEXT_LENGTH) << msgs[i];
    EXPECT_LE(msgs.back().size(), 255u);
    std::string all;
    for (const std::string& m : msgs) all += m;
    // The last part added must survive the splitting, together with its closing text.
    EXPECT_NE(all.find("Left Forward Armor Plate 11" + Fx("CFE_Destroyed")), std::string::npos);
    for (SAttPtr s = Attack_History; s != nullptr; s = s->Next) EXPECT_EQ(s->Info.rfind("ANNOUNCE_0_", 0) == 0 ||
                                                                              s->Info.rfind("ANIM_0_", 0) == 0,
                                                                          true);
}

TEST_F(History, MissGradesForEveryDraw) {
    struct Case {
        int16_t att, def;
        const char* key;
    };
    // Equal ranks give the plain grade and a defence 10 higher the easy one. All eight draws must
    // give the same key, so chance has no say in these two cases.
    const Case cases[] = {{10, 10, "CFE_Evade"}, {10, 20, "CFE_EasyEvade"}};
    for (const Case& c : cases) {
        for (int32_t draw = 0; draw < 8; ++draw) {
            SCOPED_TRACE(testing::Message() << c.att << " vs " << c.def << " draw " << draw);
            ClearAttackHistory();
            Target();
            ATTACK_ITHIT = false;
            ATTACK_ATTSKILLRANK = c.att;
            ATTACK_DEFSKILLRANK = c.def;
            // The random state is reset in each pass, so that one pass does not feed draws to the
            // next.
            ResetRandomForTests();
            QueueRandomDraws({draw, draw});
            Indicate_Latest_Attack(gb, nullptr);
            EXPECT_EQ(Announcements(), std::vector<std::string>{"Tester" + Fx(c.key)});
            EXPECT_EQ(Lines(Attack_History).back(), "ANIM_0_1 <5 4 4 0>");
        }
    }
    // The defence that held names the kind.
    ClearAttackHistory();
    Target();
    // ATTACK_ITHIT is still false from the loop. The parry flag alone changes the text from
    // evading to parrying and the animation from kind 5 to kind 4.
    ATTACK_PARRY = true;
    ATTACK_ATTSKILLRANK = ATTACK_DEFSKILLRANK = 10;
    Indicate_Latest_Attack(gb, nullptr);
    EXPECT_EQ(Announcements(), std::vector<std::string>{"Tester" + Fx("CFE_Parry")});
    EXPECT_EQ(Lines(Attack_History).back(), "ANIM_0_1 <4 4 4 0>");
}

TEST_F(History, ATargetWithoutHitPointsRecordsNothing) {
    // The hit and its damage are set as for a real target, so the empty history is due to the prop
    // and not to a lack of anything to report.
    GearPtr prop = AddBare(gb->Meks, nullptr, GG_PROP, 0, 0);
    ATTACK_TMaster = prop;
    ATTACK_ITHIT = true;
    ATTACK_DAMAGEDONE = 5;
    Indicate_Latest_Attack(gb, nullptr);
    EXPECT_EQ(Attack_History, nullptr);
    ATTACK_TMaster = nullptr;
    Indicate_Latest_Attack(gb, nullptr);
    Indicate_Attack_Effect(gb, nullptr, "# takes # damage.");
    EXPECT_EQ(Attack_History, nullptr);
}

TEST_F(History, TheTargetAndItsPilotAreAnnounced) {
    GearPtr pc = Target();
    ATTACK_ITHIT = true;
    ATTACK_DAMAGEDONE = 9;
    // The same gear serves as target and pilot, so one report has to carry both sentences, in a
    // single message and with a single sound.
    ATTACK_TPilot = pc;
    ATTACK_TPILOTOK = true;
    Wreck(pc);
    Indicate_Latest_Attack(gb, nullptr);
    const std::vector<std::string> msgs = Announcements();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_NE(msgs[0].find(" Tester is destroyed!"), std::string::npos) << msgs[0];
    EXPECT_NE(msgs[0].find(" Tester is killed!"), std::string::npos) << msgs[0];
    EXPECT_EQ(GearSAttValue(pc, "DESTROYED"), "TRUE");
    EXPECT_EQ(Lines(Attack_SoundEffect_History).size(), 1u);
}

TEST_F(History, AnEffectWithItsOwnText) {
    Target();
    ATTACK_ITHIT = true;
    ATTACK_DAMAGEDONE = 6;
    Indicate_Attack_Effect(gb, nullptr, "# burns for # points.");
    // The first # takes the target's name and the second the damage.
    EXPECT_EQ(Announcements(), std::vector<std::string>{"Tester burns for 6 points."});
    ClearAttackHistory();
    ATTACK_DAMAGEDONE = 0;
    GearPtr foe = Walker(9, 9, 1);
    ATTACK_AMaster = foe;
    // With no damage to the target its text is left out. The damage to the attacker still gives an
    // animation of kind 6, placed on the attacker's tile (9, 9).
    ATTACK_ATTACKERDAMAGE = 2;
    Indicate_Attack_Effect(gb, nullptr, "# burns for # points.");
    EXPECT_EQ(Lines(Attack_History), std::vector<std::string>{"ANIM_0_1 <6 9 9 0>"});
}

TEST_F(History, AnAngleBracketInANameIsKeptOut) {
    // Part names reach the message as they are; a typed name may hold ">".
    Target();
    ATTACK_ITHIT = true;
    ATTACK_DAMAGEDONE = 5;
    StoreSAtt(Destroyed_Parts_List, "Claw>of Doom");
    Indicate_Latest_Attack(gb, nullptr);
    const std::vector<std::string> msgs = Announcements();
    ASSERT_EQ(msgs.size(), 1u);
    // The value of an entry ends at a closing bracket, so one inside a name would cut the text
    // short; it is turned into a round bracket.
    EXPECT_NE(msgs[0].find(" Claw)of Doom" + Fx("CFE_Destroyed")), std::string::npos) << msgs[0];
    RecordAnnouncement("a > b");
    EXPECT_EQ(RetrieveAString(LastSAtt(Attack_History)->Info), "a ) b");
}

TEST_F(History, TrackedGearsAreClearedWhenFreed) {
    GearPtr pc = Target();
    ATTACK_TPilot = pc;
    ATTACK_AMaster = pc;
    // The gear leaves the board list before it is freed, so the list keeps no link to it. All
    // three globals point at this one gear, and each must be null afterwards or it would dangle.
    DelinkGear(gb->Meks, pc);
    DisposeGear(pc);
    EXPECT_EQ(ATTACK_TMaster, nullptr);
    EXPECT_EQ(ATTACK_TPilot, nullptr);
    EXPECT_EQ(ATTACK_AMaster, nullptr);
}

TEST_F(History, TheDrainMarkerIsOneCharacterNotEmpty) {
    // Left by a defence whose stamina drain was already announced; the
    // result messages are then skipped, so it must differ from no text.
    const std::string marker = HiRollDrainMarker();
    // The text is a single null character. A std::string counts it, so the size is 1, but passing
    // it on as a C string would turn it into an empty text.
    EXPECT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0], '\0');
    EXPECT_FALSE(marker.empty());
    EXPECT_TRUE(IsHiRollDrainMarker(marker));
    EXPECT_FALSE(IsHiRollDrainMarker(""));
    // Two null characters are refused, so the length is part of the test and not just the first
    // character.
    EXPECT_FALSE(IsHiRollDrainMarker(std::string(2, '\0')));
}

}  // namespace
