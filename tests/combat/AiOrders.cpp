// AI orders: dispatch by order, arriving at a spot, the call time after a
// decision, the preferred distance band, ejection and confused input.
#include <gtest/gtest.h>

#include "combat/aibrain.h"
#include "core/rnd.h"
#include "kinds/damage.h"
#include "kinds/hvmodule.h"
#include "kinds/movement.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"
#include "script/playwright.h"
#include "tests/combat/aitest.h"

namespace {

// Gives gears an order and calls GetAIInput, or calls a single decision function directly, then
// reads the chosen action, the call time and other state back from the gear's attributes. Where
// chance matters the draws are queued or the generator is seeded, and RandomDrawCount tells
// whether a decision drew at all. ShouldEject also remembers the damage it last saw, so in its
// tests the order of damaging, checking and resetting decides the result.
class AiOrders : public hvtest::AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        // Starting at 1000 leaves room for times in the past, such as the call time of 990 used
        // below.
        gb->ComTime = 1000;
    }
    static GearPtr Body(GearPtr pc) {
        // Looks only at direct subcomponents and returns null if none is a body.
        for (GearPtr g = pc->SubCom; g != nullptr; g = g->Next)
            if (g->G == GG_MODULE && g->S == GS_BODY) return g;
        return nullptr;
    }
    // Damage spread over the parts, none destroyed, until the gear has that
    // percentage of its hit points left.
    static void DamageTo(GearPtr mek, int16_t percent) {
        // Each pass takes a point from the parts that can spare one. The loop ends when the
        // percentage is reached or when a pass changed nothing; without that second condition it
        // would never end once each part is down to its last point.
        for (bool more = true; more && PercentDamaged(mek) > percent;) {
            more = false;
            SpreadOne(mek, percent, more);
        }
    }
    static void SpreadOne(GearPtr list, int16_t percent, bool& more) {
        // The percentage is measured on the root even deep in the recursion, so a pass stops at
        // the very point that reaches the target instead of finishing its round and overshooting.
        GearPtr root = FindRoot(list);
        for (GearPtr g = list->SubCom; g != nullptr && PercentDamaged(root) > percent; g = g->Next) {
            // Keeps the last point of each part: with 10 points and 9 damage, 10 - 9 = 1 is not
            // above 1 and the part is skipped.
            if (GearMaxDamage(g) - NAttValue(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE) > 1) {
                AddNAtt(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
                more = true;
            }
            SpreadOne(g, percent, more);
        }
    }
};

TEST_F(AiOrders, AnUnknownOrderSeeksAndDestroys) {
    GearPtr ai = Walker(10, 10, 2);
    GearPtr enemy = Walker(20, 10, 1);
    Spot(enemy, 2);
    Orders(ai, 7);
    GetAIInput(ai, gb);
    bool seeking = false;
    // Which map slot serves the request is not fixed, so all are searched. A slot counts only if
    // it was updated no earlier than now and belongs to team 2 and to the seek order, so an older
    // map cannot pass.
    for (int16_t t = 1; t <= NUMFFMAP; ++t)
        seeking |= MAPUPDATE[t] >= gb->ComTime && MAPTEAM[t] == 2 && MAPORDER[t] == ORD_SEEKENEMY;
    EXPECT_TRUE(seeking) << "an enemy map of its team was asked for";
    EXPECT_NE(Act(ai, NAS_MOVEACTION), NAV_STOP) << "it turned or moved toward the enemy";
}

TEST_F(AiOrders, ArrivingAtTheSpotTakesTheTeamsOrders) {
    GearPtr team = TeamGear(2);
    team->Stat[STAT_TEAMORDERS] = NAV_PASSIVE;
    GearPtr ai = Walker(5, 5, 2);
    Orders(ai, NAV_GOTOSPOT);
    // The destination is the tile the gear already stands on, so its first decision finds it
    // arrived.
    SetNAtt(ai->NA, NAG_LOCATION, NAS_GX, 5);
    SetNAtt(ai->NA, NAG_LOCATION, NAS_GY, 5);
    SetAct(ai, NAS_CALLTIME, 990);
    // An ETA that no rule would produce here: since no action starts in that call, it must come
    // through unchanged, while the call time of 990 is raised to 1001.
    SetAct(ai, NAS_MOVEETA, 1234);
    GetAIInput(ai, gb);
    EXPECT_EQ(NAttValue(ai->NA, NAG_EPISODEDATA, NAS_ORDERS), NAV_PASSIVE);
    EXPECT_EQ(Act(ai, NAS_MOVEACTION), NAV_STOP) << "no action in that call";
    EXPECT_EQ(Act(ai, NAS_MOVEETA), 1234);
    EXPECT_EQ(Act(ai, NAS_CALLTIME), 1001) << "asked again one second later, not in the same second";
    // Without a team gear the order becomes seek and destroy.
    GearPtr lone = Walker(7, 7, 4);
    Orders(lone, NAV_FOLLOW);
    SetNewOrders(gb, lone);
    EXPECT_EQ(NAttValue(lone->NA, NAG_EPISODEDATA, NAS_ORDERS), NAV_SEEKANDDESTROY);
}

TEST_F(AiOrders, WalkingToASpotOnTheMap) {
    GearPtr ai = Walker(5, 5, 2);
    Orders(ai, NAV_GOTOSPOT);
    SetNAtt(ai->NA, NAG_LOCATION, NAS_GX, 5);
    // Ten rows further down in the same column. Y grows to the south, so a gear facing east must
    // turn right before it walks.
    SetNAtt(ai->NA, NAG_LOCATION, NAS_GY, 15);
    GetAIInput(ai, gb);
    EXPECT_EQ(Act(ai, NAS_MOVEACTION), NAV_TURNRIGHT) << "south of an east-facing gear";
    EXPECT_GT(Act(ai, NAS_CALLTIME), gb->ComTime);
}

TEST_F(AiOrders, ThePreferredDistanceBand) {
    gb->Scale = 0;
    struct Case {
        int16_t kind, range, dc, optMax, optMin;
        const char* why;
    };
    // The divisions drop the remainder: 100 div 6 is 16, and 16 div 6 is 2.
    const Case cases[] = {
        {GS_MELEE, 1, 10, 0, 0, "reach 1, class 10: 0 div 6 and 0 div 61"},
        {GS_BEAMGUN, 5, 5, 16, 2, "reach 10, class 5: 100 div 6 and 16 div 6"},
        {-1, 0, 0, 0, 0, "nothing ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GearPtr pc = Walker(10, 10, 2);
        // A kind of -1 adds no weapon, which leaves the gear with nothing to compute a band from.
        if (c.kind >= 0) {
            GearPtr w = Sub(Body(pc), GG_WEAPON, c.kind, c.dc);
            // A line attack reaches twice its range statistic, a melee
            // weapon one tile.
            w->Stat[STAT_RANGE] = c.range;
            if (c.kind == GS_BEAMGUN) SetSAtt(w->SA, "TYPE <LINE>");
            ASSERT_EQ(WeaponRange(gb, w), c.kind == GS_BEAMGUN ? 10 : 1);
            ASSERT_EQ(WeaponDC(w), c.dc);
        }
        // Starting from -1 exposes a function that returns without writing its results, since an
        // expected 0 could otherwise match by accident.
        int16_t optMax = -1, optMin = -1;
        PreferredDistanceBand(gb, pc, optMax, optMin);
        EXPECT_EQ(optMax, c.optMax);
        EXPECT_EQ(optMin, c.optMin);
    }
    // A pilot's own band wins.
    GearPtr pc = Walker(12, 12, 2);
    // This gear carries no added weapon, so computing the band would give 0 and 0 as in the last
    // case; 8 and 3 can only come from these attributes.
    SetNAtt(pc->NA, NAG_PERSONAL, NAS_OPTMAX, 8);
    SetNAtt(pc->NA, NAG_PERSONAL, NAS_OPTMIN, 3);
    int16_t optMax = 0, optMin = 0;
    PreferredDistanceBand(gb, pc, optMax, optMin);
    EXPECT_EQ(optMax, 8);
    EXPECT_EQ(optMin, 3);
}

TEST_F(AiOrders, AnEmptyGunIsLoadedFromTheCarriedAmmunition) {
    gb->Scale = 0;
    GearPtr pc = Walker(10, 10, 2);
    GearPtr gun = Sub(Body(pc), GG_WEAPON, GS_BALLISTIC, 5);
    gun->Stat[STAT_RANGE] = 4;
    GearPtr spent = Sub(gun, GG_AMMO, GS_BALLISTIC, 5);
    // Marks as many rounds spent as the magazine holds, so it stays in the gun but has nothing
    // left to fire.
    SetNAtt(spent->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, spent->Stat[STAT_AMMOPRESENT]);
    // The full clip lies in the character's inventory, not in the gun, and has to be found there
    // by the reload.
    GearPtr clip = Inv(pc, GG_AMMO, GS_BALLISTIC, 5);
    clip->Stat[STAT_AMMOPRESENT] = 10;
    ASSERT_TRUE(NeedAmmo(gun));
    EXPECT_FALSE(NeedAmmo(Sub(Body(pc), GG_WEAPON, GS_BEAMGUN, 5)));
    ASSERT_EQ(LocateGoodAmmo(gun), nullptr) << "the loaded magazine is empty";
    // The reload is a swap: the clip moves into the gun and the empty magazine takes its place
    // with the owner.
    EXPECT_TRUE(ReloadAmmo(gb, pc, gun));
    EXPECT_EQ(LocateGoodAmmo(gun), clip);
    EXPECT_EQ(spent->Parent, pc) << "the spent magazine is carried";
    EXPECT_TRUE(ReloadAmmo(gb, pc, gun)) << "loaded already";
    // The band counts the loaded gun.
    int16_t optMax = 0, optMin = 0;
    PreferredDistanceBand(gb, pc, optMax, optMin);
    EXPECT_GT(optMax, 0);
}

TEST_F(AiOrders, PartsComeOffOnTheMechasTile) {
    Piloted m = Mecha(10, 10, 2);
    GearPtr mek = m.mek.mecha;
    SetSAtt(mek->SA, "SEPARABLE <1>");
    SetSAtt(mek->SA, "SEPARATE_WAIT_1 <5>");
    SetSAtt(m.mek.arm->SA, "SEPARATE_1 <yes>");
    // Only set 1 is declared on the mecha and marked on the arm, so asking for set 2 must leave
    // the arm attached.
    DoPurgeParts(gb, mek, 2);
    EXPECT_EQ(m.mek.arm->Parent, mek) << "no such separation set";
    DoPurgeParts(gb, mek, 1);
    EXPECT_EQ(m.mek.arm->Parent, nullptr);
    // A dropped part is not deleted. It loses its parent and becomes a gear of its own on the
    // board's list, at the mecha's position.
    EXPECT_TRUE(IsFoundAlongTrack(gb->Meks, m.mek.arm));
    EXPECT_EQ(Loc(m.mek.arm, NAS_X), 10);
    EXPECT_EQ(Loc(m.mek.arm, NAS_Y), 10);
    EXPECT_GE(Act(mek, NAS_CALLTIME), gb->ComTime + 5);
    // A form change drops the parts whose form in the new shape is negative.
    SetSAtt(mek->SA, "TRANSFORMABLE <2>");
    SetSAtt(mek->SA, "TRANSFORM_CURRENT <1>");
    // The sign and the size mean different things: a negative wait restricts the change, and its
    // absolute value, here 30, is the time charged for it.
    SetSAtt(mek->SA, "TRANSFORM_WAIT_1_2 <-30>");
    SetSAtt(mek->SA, "TRANSFORM_GS_2 <4>");
    SetSAtt(m.mek.leftLeg->SA, "TRANSFORM_GS_2 <-1>");
    EXPECT_FALSE(CheckConversionSystem(mek, false)) << "a restricted change only in the field headquarters";
    EXPECT_TRUE(CheckConversionSystem(mek, true));
    DoTransformation(gb, mek, 2);
    // The mecha's form number S is taken from TRANSFORM_GS_2, and TRANSFORM_CURRENT moves to 2.
    EXPECT_EQ(mek->S, 4);
    EXPECT_EQ(SAttValueToInt(mek->SA, "TRANSFORM_CURRENT"), 2);
    EXPECT_TRUE(IsFoundAlongTrack(gb->Meks, m.mek.leftLeg));
    EXPECT_GE(Act(mek, NAS_CALLTIME), gb->ComTime + 30) << "the absolute wait";
}

TEST_F(AiOrders, AnEnemyMechaEjectsOnlyBelowThreeQuartersRightAfterADamage) {
    Piloted m = Mecha(10, 10, 2);
    GearPtr mek = m.mek.mecha;
    DamageTo(mek, 75);
    ASSERT_EQ(PercentDamaged(mek), 75);
    // Comparing the draw count before and after shows whether the check got as far as rolling,
    // which the returned false alone would not tell.
    uint64_t draws = RandomDrawCount();
    EXPECT_FALSE(ShouldEject(mek, gb)) << "exactly 75 % never";
    EXPECT_EQ(RandomDrawCount(), draws);
    // The percentage lost is stored, not the one left: 100 - 75 = 25. The next check compares with
    // it.
    EXPECT_EQ(NAttValue(mek->NA, NAG_EPISODEDATA, NAS_PREVDAMAGE), 25);
    // One percent more is now lost, 26 against the stored 25, which makes the damage fresh for the
    // next check.
    DamageTo(mek, 74);
    ASSERT_EQ(PercentDamaged(mek), 74);
    draws = RandomDrawCount();
    // The result depends on the roll and is ignored; only the fact that a draw was made matters.
    ShouldEject(mek, gb);
    EXPECT_GT(RandomDrawCount(), draws) << "at 74 % right after losing hit points it may";
    draws = RandomDrawCount();
    // The check before stored the new loss, so nothing is fresh and it returns before rolling.
    EXPECT_FALSE(ShouldEject(mek, gb)) << "no fresh damage since the last check";
    EXPECT_EQ(RandomDrawCount(), draws);
}

TEST_F(AiOrders, AnImmobileAllyComparesFortyNineWithItsDraw) {
    Piloted m = Mecha(10, 10, 3);
    GearPtr mek = m.mek.mecha;
    // With move mode 0 the base move rate is 0, which is what makes the mecha immobile for the
    // rule under test.
    SetAct(mek, NAS_MOVEMODE, 0);
    ASSERT_EQ(BaseMoveRate(mek), 0);
    DamageTo(mek, 74);
    QueueRandomDraws({49});
    EXPECT_FALSE(ShouldEject(mek, gb)) << "49 < 49 - 0 fails";
    // The first check stored the loss of 26 percent. Without this reset the second would see no
    // fresh damage and return false without using its queued draw.
    SetNAtt(mek->NA, NAG_EPISODEDATA, NAS_PREVDAMAGE, 0);
    QueueRandomDraws({50});
    EXPECT_TRUE(ShouldEject(mek, gb)) << "49 < 50 - 0";
}

TEST_F(AiOrders, TwoPilotsEjectOffTheMap) {
    Piloted m = Mecha(10, 10, 3);
    GearPtr mek = m.mek.mecha;
    // The UID appears again in the expected trigger TD12, as the team number does in NU3.
    SetNAtt(mek->NA, NAG_EPISODEDATA, NAS_UID, 12);
    GearPtr second = BodiedCharacter(10);
    SetSAtt(second->SA, "NAME <Second>");
    Seat(m.mek, second);
    SetSAtt(m.pilot->SA, "NAME <First>");
    SetAct(mek, NAS_MOVEMODE, 0);
    DamageTo(mek, 74);
    // The mecha is immobile and freshly damaged, so a draw of 59 settles it: 49 < 59 and the crew
    // leaves.
    QueueRandomDraws({59});
    const int16_t before = NumSiblingGears(gb->Meks);
    GetAIInput(mek, gb);
    // Both pilots become gears of their own on the board's list while the mecha stays there, hence
    // two more.
    EXPECT_EQ(NumSiblingGears(gb->Meks), before + 2);
    EXPECT_EQ(CountMessages("> First ejects"), 1);
    EXPECT_EQ(CountMessages("> Second ejects"), 1);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"NU3", "TD12"})) << "one pair of triggers";
    for (GearPtr g : {m.pilot, second}) {
        EXPECT_EQ(g->Parent, nullptr);
        EXPECT_FALSE(OnTheMap(g)) << "deployed off the map";
    }
    EXPECT_GT(Act(mek, NAS_CALLTIME), gb->ComTime);
}

TEST_F(AiOrders, AConfusedGearAtTheEdgeTurns) {
    GearPtr pc = Walker(50, 10, 2);
    // The draw decides the side it turns to, so both are accepted; twenty seeds check that no roll
    // makes it walk on.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        SetAct(pc, NAS_MOVEACTION, NAV_STOP);
        ConfusedInput(pc, gb);
        const int32_t a = Act(pc, NAS_MOVEACTION);
        EXPECT_TRUE(a == NAV_TURNLEFT || a == NAV_TURNRIGHT) << a;
    }
    GearPtr free = Walker(20, 10, 2);
    // Away from the edge the same function may also move. These two draws lead to full speed.
    QueueRandomDraws({0, 1});
    ConfusedInput(free, gb);
    EXPECT_EQ(Act(free, NAS_MOVEACTION), NAV_FULLSPEED);
}

TEST_F(AiOrders, RunningAwayAndFleeing) {
    GearPtr runner = Walker(20, 10, 2);
    Orders(runner, NAV_RUNAWAY);
    GetAIInput(runner, gb);
    EXPECT_EQ(Act(runner, NAS_MOVEACTION), NAV_FULLSPEED);
    // Puts the wall on the tile directly east of the blocked gear, the way it is facing at (20,
    // 20).
    gb->Map(21, 20).Terr = 23;
    // Running into a wall, it turns.
    GearPtr blocked = Walker(20, 20, 2);
    SetAct(blocked, NAS_MOVEACTION, NAV_FULLSPEED);
    Orders(blocked, NAV_RUNAWAY);
    GetAIInput(blocked, gb);
    const int32_t a = Act(blocked, NAS_MOVEACTION);
    EXPECT_TRUE(a == NAV_TURNLEFT || a == NAV_TURNRIGHT);
    // Nothing to flee from: it mills about, and is asked again later.
    GearPtr passive = Walker(30, 30, 2);
    Orders(passive, NAV_PASSIVE);
    GetAIInput(passive, gb);
    EXPECT_GT(Act(passive, NAS_CALLTIME), gb->ComTime);
}

TEST_F(AiOrders, AJumperIsStoppedAtItsFirstDecisionInTheAir) {
    GearPtr pc = Walker(10, 10, 2);
    Sub(pc, GG_MODULE, GS_WING, 1);
    Sub(pc, GG_MODULE, GS_WING, 1);
    SetAct(pc, NAS_MOVEMODE, MM_FLY);
    ASSERT_GT(JumpTime(pc), 0);
    SetAct(pc, NAS_MOVEACTION, NAV_NORMSPEED);
    // The limit lies 20 seconds ahead, so the jump has not run out by itself when the decision is
    // made.
    SetAct(pc, NAS_TIMELIMIT, gb->ComTime + 20);
    Orders(pc, NAV_PASSIVE);
    GetAIInput(pc, gb);
    // As the rule is written, any jump still running ends at once: the
    // gear is back on its feet.
    EXPECT_EQ(Act(pc, NAS_MOVEMODE), MM_WALK);
    EXPECT_EQ(Act(pc, NAS_TIMELIMIT), 0);
}

TEST_F(AiOrders, MissingGearsDoNothing) {
    GetAIInput(nullptr, gb);
    ConfusedInput(nullptr, gb);
    SetNewOrders(gb, nullptr);
    EXPECT_FALSE(ShouldEject(nullptr, gb));
    AI_Eject(nullptr, gb);
    GearPtr pc = Walker(5, 5, 2);
    // A gear marked for disposal is treated like a missing one: no decision is made and its call
    // time stays 0.
    pc->G = GG_DISPOSEGEAR;
    GetAIInput(pc, gb);
    EXPECT_EQ(Act(pc, NAS_CALLTIME), 0);
    pc->G = GG_CHARACTER;
}

}  // namespace
