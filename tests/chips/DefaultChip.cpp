// The shipped default chip on small fixtures: one decision of a player-side
// mecha (so its cell reports reach the tracer) facing east at (10, 10) with
// two loaded guns, against one enemy placed per case.  Each decision must
// report the expected cells, act as the case says, end in execution mode
// well below the step cap, and log no ERROR line.
#include <gtest/gtest.h>

#include "combat/action.h"
#include "combat/aibrain.h"
#include "combat/effects.h"
#include "combat/se.h"
#include "core/i18nmsg.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/support/chipfixture.h"

namespace {

using hvtest::ChipTest;

class DefaultChip : public ChipTest {
protected:
    void SetUp() override {
        ChipTest::SetUp();
        InitI18nMsgModule();
        InitSeModule();
        ResetActionModule();
        InitEffectsModule();
        InitAbilityModule();
        m = PilotedMecha(1, "Bo Li");  // no "QRL": the default chip
        Face(m, 0);
        weak = Gun(3);
        strong = Gun(8);
    }
    void TearDown() override {
        ResetEffectsModule();
        ResetActionModule();
        ResetSeModule();
        ResetAbilityModule();
        ResetI18nMsgModule();
        ChipTest::TearDown();
    }
    // A loaded ballistic gun of that damage in the body, reach 6.
    GearPtr Gun(int16_t damage) {
        GearPtr g = Sub(m->SubCom, GG_WEAPON, GS_BALLISTIC, damage);
        g->Stat[STAT_RANGE] = 6;
        GearPtr a = Sub(g, GG_AMMO, GS_BALLISTIC, damage);
        a->Stat[STAT_AMMOPRESENT] = 20;
        return g;
    }
    static int32_t Spent(GearPtr gun) {
        return gun->SubCom == nullptr ? 0 : NAttValue(gun->SubCom->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
    }
    // The enemy at (x, y), seen by the player's team unless told otherwise.
    GearPtr Enemy(int16_t x, int16_t y, bool seen = true) {
        GearPtr e = PilotedMecha(2, "Cy", x, y);
        if (seen) SetNAtt(e->NA, NAG_VISIBILITY, 1, NAV_SPOTTED);
        return e;
    }
    // One decision; the cells reported, joined.
    std::string Decide() {
        EXPECT_TRUE(QRL_Start(m, board));
        scripted::ResetTracerCalls();
        Log().Clear();
        EXPECT_TRUE(GetQRLInput(m, board));
        std::string cells;
        for (const std::string& call : scripted::TracerCalls()) {
            if (call.rfind("Show ", 0) == 0) cells += call.substr(5);
        }
        EXPECT_EQ(Attr(m, "QRL_ChipMode"), "4") << "the decision ends in exec mode";
        EXPECT_LT(SAttValueToInt(m->SA, "QRL_ChipMode_LoopCount"), 10);
        EXPECT_EQ(Attr(m, "QRL_TAG"), "0000");
        EXPECT_EQ(Log().CountPrefix("ERROR"), 0);
        return cells;
    }
    int16_t MoveAction() const { return NAttValue(m->NA, NAG_ACTION, NAS_MOVEACTION); }
    GearPtr m = nullptr, weak = nullptr, strong = nullptr;
};

TEST_F(DefaultChip, FiresItsBestWeaponAtASeenEnemyInRange) {
    Enemy(13, 10);
    ASSERT_GT(WGoodness(board, strong, board->Meks->Next), WGoodness(board, weak, board->Meks->Next));
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,4-2,");
    EXPECT_GT(Spent(strong), 0);
    EXPECT_EQ(Spent(weak), 0);
}

TEST_F(DefaultChip, TurnsTowardAnEnemyOutOfArc) {
    Enemy(7, 10);  // behind it
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,1-2,4-2,");
    EXPECT_TRUE(MoveAction() == NAV_TURNLEFT || MoveAction() == NAV_TURNRIGHT);
    EXPECT_EQ(Spent(strong) + Spent(weak), 0);
}

TEST_F(DefaultChip, ClosesInFromOutOfRange) {
    Enemy(30, 10);
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,1-2,2-2,4-2,");
    EXPECT_EQ(MoveAction(), NAV_NORMSPEED);
    // Facing away, it turns first.
    Face(m, 4);
    PrepAction(board, m, NAV_STOP);
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,1-2,2-2,4-2,");
    EXPECT_TRUE(MoveAction() == NAV_TURNLEFT || MoveAction() == NAV_TURNRIGHT);
}

TEST_F(DefaultChip, ReloadsAnEmptyWeapon) {
    GearPtr e = Enemy(13, 10);
    (void)e;
    SetNAtt(strong->SubCom->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 20);
    GearPtr spent = strong->SubCom;
    GearPtr spare = Inv(m, GG_AMMO, GS_BALLISTIC, 8);
    spare->Stat[STAT_AMMOPRESENT] = 20;
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,4-2,");
    EXPECT_EQ(spare->Parent, strong);
    EXPECT_EQ(spent->Parent, m);
    EXPECT_GT(Spent(strong), 0) << "and fires the reloaded weapon";
}

TEST_F(DefaultChip, HeadsForTheMiddleWithNoEnemySeen) {
    Enemy(40, 40, false);
    EXPECT_EQ(Decide(), "1-1,2-1,2-2,4-2,");
    EXPECT_EQ(MoveAction(), NAV_TURNRIGHT) << "the middle lies south-east";
    Face(m, 1);
    PrepAction(board, m, NAV_STOP);
    EXPECT_EQ(Decide(), "1-1,2-1,2-2,4-2,");
    EXPECT_EQ(MoveAction(), NAV_NORMSPEED);
}

// Both guns reach the enemy but are still recharging: it holds its ground.
TEST_F(DefaultChip, WaitsWhenItCanNeitherFireNorMove) {
    Enemy(13, 10);
    for (GearPtr g : {strong, weak}) SetNAtt(g->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, 600);
    board->ComTime = 500;
    SetNAtt(m->NA, NAG_ACTION, NAS_CALLTIME, 500);
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,1-2,3-2,4-2,");
    EXPECT_EQ(NAttValue(m->NA, NAG_ACTION, NAS_CALLTIME), 500 + ReactionTime(m));
}

// Both guns reach the enemy but are out of ammunition with none to load:
// they will never fire again, so it closes in instead of holding.
TEST_F(DefaultChip, ClosesInWhenTheWeaponsInReachAreEmpty) {
    Enemy(13, 10);
    for (GearPtr g : {strong, weak}) SetNAtt(g->SubCom->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 20);
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,1-2,2-2,4-2,");
    EXPECT_EQ(MoveAction(), NAV_NORMSPEED);
}

// On the middle with nobody seen it turns on the spot, each turn a new
// look round, rather than waiting unseen for ever.
TEST_F(DefaultChip, TurnsOnTheSpotOnTheGoal) {
    Enemy(40, 40, false);
    SetNAtt(m->NA, NAG_LOCATION, NAS_X, 25);
    SetNAtt(m->NA, NAG_LOCATION, NAS_Y, 25);
    EXPECT_EQ(Decide(), "1-1,2-1,2-2,4-2,");
    EXPECT_EQ(MoveAction(), NAV_TURNRIGHT);
}

// A blocked way is walked round: a turn to one side, and the step that way
// at the next decision.
TEST_F(DefaultChip, StepsAroundABlockedWay) {
    Enemy(30, 10);
    PilotedMecha(1, "Di", 11, 10);  // a friend standing in the way
    EXPECT_EQ(Decide(), "1-1,3-1,4-1,1-2,2-2,4-2,");
    const int16_t turn = MoveAction();
    ASSERT_TRUE(turn == NAV_TURNLEFT || turn == NAV_TURNRIGHT);
    Face(m, turn == NAV_TURNLEFT ? 7 : 1);
    PrepAction(board, m, NAV_STOP);
    scripted::ResetTracerCalls();
    EXPECT_TRUE(GetQRLInput(m, board));
    EXPECT_EQ(MoveAction(), NAV_NORMSPEED) << "the step beside the blocked one";
    EXPECT_EQ(Log().CountPrefix("ERROR"), 0);
}

}  // namespace
