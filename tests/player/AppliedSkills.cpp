// Applied skills: the skill menu's offer, taming an animal (one try per
// creature, room for a lancemate, the animal trainer's gift) and picking
// pockets (cash and items, getting caught, the restock time).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "player/pcaction.h"
#include "script/playwright.h"
#include "tests/support/boardmake.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

constexpr int16_t NAS_PICKPOCKETRESTOCK = 5;

class AppliedSkills : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        ResetPcActionModule();
        SetProgramKind(ProgramKind::Graphical);
        gb->ComTime = 100000;
        TeamGear(1);
        GearPtr wild = TeamGear(2);
        Attitude(wild, 1, NAV_AREENEMIES);
        GearPtr town = TeamGear(3);
        Attitude(town, 1, NAV_ARENEUTRAL);
        pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTPRIMARY);
    }
    void TearDown() override {
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        ResetPcActionModule();
        BoardTest::TearDown();
    }
    GearPtr Animal(int16_t tn) {
        GearPtr a = Walker(11, 10, 2);
        SetSAtt(a->SA, "NAME <Marsh Cat>");
        SetNAtt(a->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET, tn);
        return a;
    }
    GearPtr Mark(int16_t perception) {
        GearPtr t = Walker(11, 10, 3);
        SetSAtt(t->SA, "NAME <Mira Kell>");
        SetNAtt(t->NA, NAG_PERSONAL, NAS_CID, 7);
        t->Stat[STAT_PERCEPTION] = perception;
        return t;
    }
    static int Said(const std::string& text) {
        int n = 0;
        for (const std::string& l : scripted::MessageLog()) n += l == "> " + text;
        return n;
    }
    std::vector<std::string> Triggers() const {
        std::vector<std::string> out;
        for (SAttPtr s = gb->Trig; s != nullptr; s = s->Next) out.push_back(s->Info);
        return out;
    }
    static int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }
    int32_t CallTime() const { return NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME); }
    GearPtr pc = nullptr;
};

TEST_F(AppliedSkills, JackOfAllTradesIsOfferedEveryAppliedSkill) {
    int applied = 0;
    for (int16_t i = 1; i <= NUMSKILL; ++i) applied += SKILLMAN[i].Usage != 0;
    ASSERT_EQ(applied, 14);
    scripted::PushMenuCancel();
    PCActivateSkill(gb, pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_EQ(scripted::MenusOffered()[0].Items.size(), 1u) << "only the cancel line without the skills";
    EXPECT_EQ(Said(MsgString("Cancelled")), 1);

    SetNAtt(pc->NA, NAG_TALENT, NAS_JACKOFALL, 1);
    scripted::PushMenuValue(NAS_PICKPOCKETS);
    PCActivateSkill(gb, pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 2u);
    EXPECT_EQ(scripted::MenusOffered()[1].Items.size(), 15u);
    EXPECT_EQ(Said(MsgString("PICKPOCKET_NotFound")), 1) << "dispatched by its usage";
}

TEST_F(AppliedSkills, ASecondDominationAlwaysFails) {
    SetNAtt(pc->NA, NAG_SKILL, 40, 1);
    GearPtr cat = Animal(500);  // far beyond any roll
    DominateAnimal(gb, pc);
    EXPECT_EQ(NAttValue(cat->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET), 0);
    scripted::Reset();
    DominateAnimal(gb, pc);
    EXPECT_EQ(Said(ReplaceHash(MsgString("DOMINATE_Fail"), "Marsh Cat")), 1);
    EXPECT_EQ(Loc(cat, NAS_TEAM), 2);
    EXPECT_GT(CallTime(), gb->ComTime) << "the effort costs two reaction times";
}

TEST_F(AppliedSkills, DominationNeedsRoomForALancemate) {
    SetNAtt(pc->NA, NAG_SKILL, 40, 30);
    GearPtr cat = Animal(1);
    const bool room = LancematePoints(pc) > 0;
    DominateAnimal(gb, pc);
    EXPECT_EQ(Loc(cat, NAS_TEAM) == NAV_LANCEMATETEAM, room);
    EXPECT_EQ(Said(ReplaceHash(MsgString(room ? "DOMINATE_OK" : "DOMINATE_Fail"), "Marsh Cat")), 1);
}

TEST_F(AppliedSkills, AnEmptyMarkIsReportedUntilItsRestockAtNoCost) {
    GearPtr mira = Mark(5);
    SetNAtt(mira->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK, gb->ComTime + 10);
    const int32_t before = CallTime();
    PickPockets(gb, pc);
    EXPECT_EQ(Said(ReplaceHash(MsgString("PICKPOCKET_EMPTY"), "Mira Kell")), 1);
    EXPECT_EQ(CallTime(), before);
}

TEST_F(AppliedSkills, AStolenItemIsMarkedAndItsIdTriggered) {
    SetNAtt(pc->NA, NAG_SKILL, NAS_PICKPOCKETS, 60);
    GearPtr mira = Mark(1);
    GearPtr ring = Inv(mira, GG_ELECTRONICS, 0, 1);
    SetSAtt(ring->SA, "NAME <Ring>");
    SetSAtt(ring->SA, "TYPE <JEWEL>");
    SetNAtt(ring->NA, NAG_NARRATIVE, NAS_NID, 12);
    PickPockets(gb, pc);
    EXPECT_EQ(ring->Parent, pc);
    EXPECT_EQ(GearSAttValue(ring, "TYPE"), "JEWEL STOLEN");
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"GET12"}));
    const int32_t restock = NAttValue(mira->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK) - gb->ComTime;
    EXPECT_GE(restock, 43200);
    EXPECT_LE(restock, 129599);
    EXPECT_GT(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), 0);
}

TEST_F(AppliedSkills, AThiefCaughtFarBelowTheTargetQueuesThiefAndLosesReaction) {
    GearPtr mira = Mark(60);  // TN 65: no roll of an unskilled thief comes near
    PickPockets(gb, pc);
    EXPECT_EQ(Said(MsgString("PICKPOCKET_FAIL")), 1);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"THIEF!"}));
    const int32_t react = NAttValue(pc->NA, NAG_REACTIONSCORE, 7);
    EXPECT_LE(react, -25);
    EXPECT_GE(react, -34);
    EXPECT_NE(NAttValue(mira->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK), 0);
}

}  // namespace
