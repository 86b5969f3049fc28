// Training: when a statistic may be advanced and what the steps cost, the
// talent menu without enough experience, a skill past the slots, forgetting
// the weakest skill, self-training of lancemates and a creature's evolution.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "player/pcaction.h"
#include "script/playwright.h"
#include "tests/support/boardmake.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// The tests share global state: the random source, the program kind and WMonList. Setup puts each
// into a known condition, and teardown undoes it so that one test can't sway the next.
class Training : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        ResetPcActionModule();
        ResetRandomForTests();
        InitI18nMsgModule();
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        pc = Walker(5, 5, NAV_DEFPLAYERTEAM);
        // The creature list is set aside and replaced by an empty one, so evolution can choose
        // just from what a test adds.
        savedWMon = WMonList;
        WMonList = nullptr;
    }
    void TearDown() override {
        // The test's own creatures are disposed of first. With the two steps swapped, the saved
        // list would be freed and the test's list lost.
        DisposeGear(WMonList);
        WMonList = savedWMon;
        SetProgramKind(savedKind);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        FinishI18nMsgModule();
        ResetRandomForTests();
        BoardTest::TearDown();
    }
    // What a character can still spend is total minus spent, so both values are written together.
    static void XP(GearPtr g, int32_t total, int32_t spent = 0) {
        SetNAtt(g->NA, NAG_EXPERIENCE, NAS_TOTALXP, total);
        SetNAtt(g->NA, NAG_EXPERIENCE, NAS_SPENTXP, spent);
    }
    static int32_t Spent(GearPtr g) { return NAttValue(g->NA, NAG_EXPERIENCE, NAS_SPENTXP); }
    static int32_t Skill(GearPtr g, int16_t s) { return NAttValue(g->NA, NAG_SKILL, s); }
    // The skills governed by the statistic, in skill order.
    static std::vector<int16_t> Governed(int16_t stat) {
        // SKILLMAN is read from index 1, and the result rises with the skill number. For the
        // statistic of skill 1, the first element is therefore skill 1 itself.
        std::vector<int16_t> out;
        for (int16_t k = 1; k <= NUMSKILL; ++k)
            if (SKILLMAN[k].Stat == stat) out.push_back(k);
        return out;
    }
    // Looks for a part of a line, so a prefix or a name in front of the text doesn't matter.
    bool LogHas(const std::string& text) const {
        for (const std::string& l : scripted::MessageLog())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    GearPtr pc = nullptr;
    GearPtr savedWMon = nullptr;
    ProgramKind savedKind = ProgramKind::Graphical;
};

// The levels of the governed skills count together. At improvement level 0 a sum of 6 is enough
// and 5 is not; at level 2 it takes 14, either from one skill or as 7 + 7, while 7 + 6 = 13 fails.
TEST_F(Training, StatisticNeedsGovernedSkillsByImprovementLevel) {
    const int16_t stat = SKILLMAN[1].Stat;
    const std::vector<int16_t> gov = Governed(stat);
    ASSERT_GE(gov.size(), 2u);
    struct Case {
        int32_t level;
        std::vector<int32_t> skills;
        bool ok;
    };
    const Case cases[] = {
        {0, {6}, true}, {0, {5}, false}, {2, {14}, true}, {2, {7, 7}, true}, {2, {13}, false}, {2, {7, 6}, false},
    };
    for (const Case& c : cases) {
        // All governed skills go back to zero, because a case may set just one and a value left
        // from the case before would add to the sum.
        for (int16_t k : gov) SetNAtt(pc->NA, NAG_SKILL, k, 0);
        SetNAtt(pc->NA, NAG_STATIMPROVEMENTLEVEL, stat, c.level);
        for (size_t i = 0; i < c.skills.size(); ++i) SetNAtt(pc->NA, NAG_SKILL, gov[i], c.skills[i]);
        EXPECT_EQ(training::StatCanBeAdvanced(pc, stat), c.ok) << c.level << " " << c.skills[0];
    }
}

TEST_F(Training, StatisticStepsCostFiveHundredMore) {
    EXPECT_EQ(training::StatImprovementCost(0), 500);
    EXPECT_EQ(training::StatImprovementCost(1), 1000);
    EXPECT_EQ(training::StatImprovementCost(2), 1500);
    const int16_t stat = SKILLMAN[1].Stat;
    // Skill 1 belongs to this statistic, and 30 is high enough to keep it eligible through all
    // three steps.
    SetNAtt(pc->NA, NAG_SKILL, 1, 30);
    XP(pc, 5000);
    const int16_t before = pc->Stat[stat];
    // The menu returns after each purchase, so three picks are followed by -1 to leave. The steps
    // cost 3000 of the 5000 points.
    for (int i = 0; i < 3; ++i) scripted::PushMenuValue(stat);
    scripted::PushMenuValue(-1);
    training::ImproveStats(gb, pc);
    EXPECT_EQ(pc->Stat[stat], before + 3);
    EXPECT_EQ(Spent(pc), 500 + 1000 + 1500);
    EXPECT_EQ(NAttValue(pc->NA, NAG_STATIMPROVEMENTLEVEL, stat), 3);
}

TEST_F(Training, TalentWithoutEnoughExperienceKeepsTheMenuOpen) {
    int16_t talent = 0;
    for (int16_t t = 1; t <= NUMTALENT && talent == 0; ++t)
        if (CanLearnTalent(pc, t)) talent = t;
    // Guards against a walker that qualifies for no talent, in which case the menu answer below
    // would be 0.
    ASSERT_GT(talent, 0);
    // One point short of a thousand is refused. The refusal must bring the menu back, hence two
    // menus, and leave both the talent and the spent experience at zero.
    XP(pc, 999);
    scripted::PushMenuValue(talent);
    scripted::PushMenuValue(-1);
    training::GetNewTalent(gb, pc);
    EXPECT_TRUE(LogHas(MsgString("CANTAFFORDTALENT")));
    EXPECT_EQ(scripted::MenusOffered().size(), 2u);
    EXPECT_EQ(NAttValue(pc->NA, NAG_TALENT, talent), 0);
    EXPECT_EQ(Spent(pc), 0);
}

TEST_F(Training, NewSkillPastTheSlotsCostsTheNewCountsSurcharge) {
    const int16_t slots = NumberOfSkillSlots(pc);
    // Skills 1 to slots fill every slot, so the next number is the first skill that goes beyond
    // them.
    for (int16_t k = 1; k <= slots; ++k) SetNAtt(pc->NA, NAG_SKILL, k, 3);
    const int16_t learn = slots + 1;
    XP(pc, 100000);
    scripted::PushMenuValue(learn);
    // Picking a skill past the slots opens a second question. Answer 1 learns it on top of the
    // others; answer 2, used in the next test, forgets one first.
    scripted::PushMenuValue(1);
    training::GetNewSkill(gb, pc);
    EXPECT_EQ(Skill(pc, learn), 1);
    // The price is asked after learning, when the new skill is already counted. Equality shows
    // that the surcharge was worked out for slots + 1 skills, not for the number held before.
    EXPECT_EQ(Spent(pc), SkillAdvCost(pc, 0));
    EXPECT_GT(SkillAdvCost(pc, 0), 100);
}

TEST_F(Training, ForgetPreviousZeroesTheLowestSkillAndItsTalents) {
    const int16_t slots = NumberOfSkillSlots(pc);
    for (int16_t k = 1; k <= slots; ++k) SetNAtt(pc->NA, NAG_SKILL, k, 5);
    // Two skills share the lowest level; the queued coin picks the later.
    SetNAtt(pc->NA, NAG_SKILL, 1, 2);
    SetNAtt(pc->NA, NAG_SKILL, 2, 2);
    // Gives every talent that has skill 2 as its prerequisite. They have to go together with the
    // skill.
    for (int16_t t = 1; t <= NUMTALENT; ++t)
        if (TALENT_PREREQ[t].Code == 2) SetNAtt(pc->NA, NAG_TALENT, t, 1);
    QueueRandomDraws({1});
    XP(pc, 100000);
    scripted::PushMenuValue(slots + 1);
    scripted::PushMenuValue(2);
    training::GetNewSkill(gb, pc);
    // Skill 1 ties with skill 2 at level 2 but must stay untouched, since one skill is given up,
    // not all that share the lowest level.
    EXPECT_EQ(Skill(pc, 1), 2);
    EXPECT_EQ(Skill(pc, 2), 0);
    EXPECT_EQ(Skill(pc, slots + 1), 1);
    for (int16_t t = 1; t <= NUMTALENT; ++t) {
        if (TALENT_PREREQ[t].Code == 2) {
            EXPECT_EQ(NAttValue(pc->NA, NAG_TALENT, t), 0) << t;
        }
    }
}

TEST_F(Training, ForgettingWithoutSkillsChangesNothing) {
    int16_t talent = 0;
    for (int16_t t = 1; t <= NUMTALENT && talent == 0; ++t)
        if (TALENT_PREREQ[t].Code > 0) talent = t;
    // At least one talent must depend on a skill, or the check below would prove nothing.
    ASSERT_GT(talent, 0);
    // Skill 1 was the old pick when nothing qualified.
    for (int16_t t = 1; t <= NUMTALENT; ++t) SetNAtt(pc->NA, NAG_TALENT, t, 1);
    training::ForgetLowSkill(pc);
    for (int16_t t = 1; t <= NUMTALENT; ++t) EXPECT_EQ(NAttValue(pc->NA, NAG_TALENT, t), 1) << t;
}

TEST_F(Training, AutoTrainingRaisesSkillsUntilNoneIsAffordable) {
    GearPtr pet = Walker(6, 6, NAV_LANCEMATETEAM);
    SetNAtt(pet->NA, NAG_SKILL, 3, 1);
    SetNAtt(pet->NA, NAG_SKILL, 4, 1);
    // Pays for two steps from level 1 and leaves 10 points over.
    XP(pet, SkillAdvCost(pet, 1) * 2 + 10);
    QueueRandomDraws({1, 0});
    // AutoTraining takes the pointer by reference because evolution may put another gear in its
    // place. Handing over a copy keeps pet for the comparison.
    GearPtr ref = pet;
    AutoTraining(gb, ref);
    EXPECT_EQ(ref, pet);
    // The two skills start at 1 + 1 = 2, and two steps make 4. The sum is tested rather than which
    // of them rose.
    EXPECT_EQ(Skill(pet, 3) + Skill(pet, 4), 4);
    const int64_t free = int64_t{NAttValue(pet->NA, NAG_EXPERIENCE, NAS_TOTALXP)} - Spent(pet);
    EXPECT_LT(free, SkillAdvCost(pet, 2));
    EXPECT_FALSE(LogHas(MsgString("AUTOTRAIN_FAIL")));

    // This lancemate has a skill but no experience, so nothing can be bought and the failure
    // message must carry its name.
    GearPtr poor = Walker(7, 7, NAV_LANCEMATETEAM);
    SetNAtt(poor->NA, NAG_SKILL, 3, 1);
    GearPtr r2 = poor;
    AutoTraining(gb, r2);
    EXPECT_TRUE(LogHas(ReplaceHash(MsgString("AUTOTRAIN_FAIL"), GearName(poor))));
}

TEST_F(Training, CreatureEvolvesIntoTheStrongerOfItsPool) {
    // Adds a candidate to WMonList. Each one has skill 5 at level 4, below the pup's 7, so the
    // result shows whose level survived.
    auto monster = [&](const std::string& name, int16_t v, const std::string& pool) {
        GearPtr m = AddGear(WMonList, nullptr);
        m->G = GG_CHARACTER;
        m->V = v;
        InitGear(m);
        SetSAtt(m->SA, "name <" + name + ">");
        if (!pool.empty()) SetSAtt(m->SA, "GENEPOOL <" + pool + ">");
        SetNAtt(m->NA, NAG_SKILL, 5, 4);
        return m;
    };
    // For a pup of V 2, the first is of its pool but weaker, the second is of its pool and
    // stronger, and the third is stronger still but of another pool. Just the second one fits.
    monster("Weak Kin", 1, "HOUND");
    monster("Strong Kin", 5, "HOUND");
    monster("Stranger", 9, "CAT");
    GearPtr pup = Walker(8, 9, NAV_LANCEMATETEAM);
    pup->V = 2;
    SetSAtt(pup->SA, "name <Biscuit>");
    // Written in small letters while the candidates use capitals: the pools must match regardless
    // of letter case.
    SetSAtt(pup->SA, "GENEPOOL <hound>");
    SetNAtt(pup->NA, NAG_GEAROPS, NAS_EVOLVEAT, 100);
    SetNAtt(pup->NA, NAG_SKILL, 5, 7);
    SetNAtt(pup->NA, NAG_SKILL, 6, 1);
    SetNAtt(pup->NA, NAG_EXPERIENCE, NAS_CREDITS, 40);
    SetNAtt(pup->NA, NAG_PERSONAL, NAS_CID, 0);
    // 150 is past the evolving point of 100. All of it is already spent, so training can't use any
    // up first and the totals must carry over unchanged.
    XP(pup, 150, 150);
    GearPtr ref = pup;
    AutoTraining(gb, ref);
    // From here on the checks read ref, not pup, because the call may have put a new gear in its
    // place.
    ASSERT_NE(ref, pup);
    EXPECT_TRUE(IsFoundAlongTrack(gb->Meks, ref));
    EXPECT_EQ(SAttValue(ref->SA, "name"), "Biscuit");
    // The body comes from the stronger creature, whereas name, experience, team and position come
    // from the pup.
    EXPECT_EQ(ref->V, 5);
    EXPECT_EQ(NAttValue(ref->NA, NAG_EXPERIENCE, NAS_TOTALXP), 150);
    EXPECT_EQ(NAttValue(ref->NA, NAG_EXPERIENCE, NAS_SPENTXP), 150);
    EXPECT_EQ(NAttValue(ref->NA, NAG_LOCATION, NAS_TEAM), NAV_LANCEMATETEAM);
    EXPECT_EQ(NAttValue(ref->NA, NAG_LOCATION, NAS_X), 8);
    EXPECT_EQ(NAttValue(ref->NA, NAG_LOCATION, NAS_Y), 9);
    // The pup's 7 wins over the new body's 4, and skill 6, which the new body was not given, is
    // carried across.
    EXPECT_EQ(Skill(ref, 5), 7);
    EXPECT_EQ(Skill(ref, 6), 1);
    EXPECT_EQ(NAttValue(ref->NA, NAG_EXPERIENCE, NAS_CREDITS), 40);
}

TEST_F(Training, CreatureWithAParentNeverEvolves) {
    GearPtr strong = AddGear(WMonList, nullptr);
    strong->G = GG_CHARACTER;
    strong->V = 5;
    InitGear(strong);
    // The rider sits inside a mecha, so it has a parent. With 50 experience against an evolving
    // point of 10 and a V 5 creature in the list, it must still remain itself.
    Piloted m = Mecha(3, 3, NAV_LANCEMATETEAM);
    GearPtr rider = m.pilot;
    rider->V = 1;
    SetNAtt(rider->NA, NAG_GEAROPS, NAS_EVOLVEAT, 10);
    XP(rider, 50, 50);
    GearPtr ref = rider;
    AutoTraining(gb, ref);
    EXPECT_EQ(ref, rider);
    // The message is searched without its first two characters and without filling in a name, so
    // the check doesn't depend on what the rider is called.
    EXPECT_TRUE(LogHas(MsgString("AUTOTRAIN_FAIL").substr(2)));
}

}  // namespace
