// Damage on gear trees: hits, armour layers, overkill, concussion,
// ejection, ammunition blasts, the destruction triggers, the drain check and
// crashes.  Rolls are scripted with queued draws.
#include <gtest/gtest.h>

#include "combat/action.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "script/playwright.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"

namespace {

using hvtest::AddBare;
using hvtest::AddBareSub;

class Damage : public hvtest::CombatTest {
protected:
    // A scale-0 mecha with an arm (armour 3) carrying external armour
    // (armour 6) and holding a melee weapon: three layers around the weapon.
    struct Layered {
        GearPtr mecha, arm, exarmor, weapon;
    };
    Layered LayeredArm() {
        Layered l{};
        l.mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5);
        l.arm = AddBareSub(l.mecha, GG_MODULE, GS_ARM, 5);
        l.arm->Stat[1] = 1;
        l.exarmor = NewGear(l.arm);
        l.exarmor->G = GG_EXARMOR;
        l.exarmor->V = 2;
        InsertInvCom(l.arm, l.exarmor);
        l.weapon = AddBareSub(l.arm, GG_WEAPON, GS_MELEE, 10);
        return l;
    }
    // A blast weapon of scale 0.
    GearPtr Launcher() { return AddBare(gears_, nullptr, GG_WEAPON, GS_BALLISTIC, 4); }
};

TEST_F(Damage, AreaAttacksSplitOnMechaButNotOnPropsOrMetaterrain) {
    GearPtr weapon = Launcher();
    // A mecha whose only part is wrecked: each hit lands nowhere, so the
    // iterations count the hits.
    GearPtr mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5);
    Wreck(AddBareSub(mecha, GG_MODULE, GS_BODY, 5));
    QueueRandomDraws({1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(DamageGear(gb, mecha, weapon, 4, 0, 2, "BLAST 2"), 16);  // 8 hits of 1 + 1
    EXPECT_EQ(DAMAGE_ITERATIONS, 8);
    EXPECT_EQ(RandomDrawCount(), 8u);

    for (int16_t kind : {GG_PROP, GG_METATERRAIN}) {
        SCOPED_TRACE(kind);
        GearPtr target = AddBare(gears_, nullptr, kind, 0, 40);
        ResetRandomForTests();
        QueueRandomDraws({7, 7});
        EXPECT_EQ(DamageGear(gb, target, weapon, 4, 0, 2, "BLAST 2"), 16);  // 2 hits of 1 + 7
        EXPECT_EQ(DAMAGE_ITERATIONS, 2);
        EXPECT_EQ(Struc(target), 16);
    }
}

TEST_F(Damage, MarginOfSuccessSkipsLayersAndMultipliesWhatIsLeft) {
    struct Case {
        int16_t mos;
        int32_t result;
    };
    // Layers: external armour 6, the arm 3, the mecha and the weapon none.
    const Case cases[] = {
        {0, 20 - 6 - 3},        // every layer stops its armour
        {2, 20 - 3 - 3},        // the first layer at half, the margin then spent
        {4, 20 - 3},            // the first layer skipped, nothing left for the arm
        {8, 20},                // both skipped
        {12, 20 * (4 + 5) / 5}  // both skipped and 4 left to multiply
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mos);
        Layered l = LayeredArm();
        ASSERT_EQ(GearMaxArmor(l.exarmor), 6);
        ASSERT_EQ(GearMaxArmor(l.arm), 3);
        ASSERT_GT(GearMaxDamage(l.weapon), 0);
        ResetActionModule();
        ResetRandomForTests();
        QueueRandomDraws({0, 0, 0});  // no armour is stripped
        EXPECT_EQ(RealDamageGear(gb, l.weapon, 20, c.mos, 0, ""), c.result);
        EXPECT_EQ(ArmorDmg(l.exarmor) + ArmorDmg(l.arm), 0);
    }
}

TEST_F(Damage, OnlyTheFirstHitCrossesTheAncestorsArmour) {
    Layered l = LayeredArm();
    ASSERT_GE(GearMaxDamage(l.weapon), 5);
    // Hit 1 rolls 4: the external armour draws 1 (strips 1) and stops it
    // all; the arm draws 0.  Hit 2 rolls 4 and meets only the
    // weapon, which has no armour.
    QueueRandomDraws({3, 1, 0, 3});
    EXPECT_EQ(DamageGear(gb, l.weapon, nullptr, 2, 0, 2, ""), 4);
    EXPECT_EQ(RandomDrawCount(), 4u);
    EXPECT_EQ(ArmorDmg(l.exarmor), 1);
    EXPECT_EQ(ArmorDmg(l.arm), 0);
    EXPECT_EQ(Struc(l.weapon), 4);
}

TEST_F(Damage, ArmorIgnoreMeetsNoLayer) {
    Layered l = LayeredArm();
    EXPECT_EQ(RealDamageGear(gb, l.weapon, 3, 0, 0, "ARMORIGNORE"), 3);
    EXPECT_EQ(RandomDrawCount(), 0u);
}

TEST_F(Damage, MetaterrainHitBelowItsArmourKeepsIt) {
    // Armour counts only under a master: the feature stands in a prop.
    GearPtr prop = AddBare(gears_, nullptr, GG_PROP, 0, 30);
    GearPtr meta = AddBareSub(prop, GG_METATERRAIN, 0, 10);
    ASSERT_EQ(GearMaxArmor(meta), 30);
    int32_t dmg = 5;
    int16_t mos = 0;
    QueueRandomDraws({2});
    StagedPenetration(meta, dmg, mos, 0, "");
    EXPECT_EQ(dmg, 0);
    EXPECT_EQ(ArmorDmg(meta), 0);
    // At or above the armour it loses up to 2 points at scale 0.
    dmg = 40;
    QueueRandomDraws({6});
    StagedPenetration(meta, dmg, mos, 0, "");
    EXPECT_EQ(dmg, 10);
    EXPECT_EQ(ArmorDmg(meta), 2);
    // Without a master nothing is stopped.
    GearPtr loose = AddBare(gears_, nullptr, GG_METATERRAIN, 0, 10);
    dmg = 5;
    StagedPenetration(loose, dmg, mos, 0, "");
    EXPECT_EQ(dmg, 5);
}

TEST_F(Damage, BrutalAndRustStripMoreArmour) {
    GearPtr prop = AddBare(gears_, nullptr, GG_PROP, 0, 30);
    GearPtr meta = AddBareSub(prop, GG_METATERRAIN, 0, 10);
    int32_t dmg = 4;
    int16_t mos = 0;
    QueueRandomDraws({0});
    StagedPenetration(meta, dmg, mos, 0, "BRUTAL");
    EXPECT_EQ(ArmorDmg(meta), 3);  // doubled and at least 3
    GearPtr pc = Character();
    GearPtr exarmor = NewGear(pc);
    exarmor->G = GG_EXARMOR;
    exarmor->V = 8;
    InsertInvCom(pc, exarmor);
    SetNAtt(pc->NA, NAG_STATUSEFFECT, NAS_RUST, -1);
    ASSERT_EQ(GearMaxArmor(exarmor), 24);
    dmg = 30;
    StagedPenetration(exarmor, dmg, mos, 0, "");
    EXPECT_EQ(ArmorDmg(exarmor), 15);  // dmg div 2, no draw
    EXPECT_EQ(dmg, 30 - 24 / 2);       // the armour counts half
}

TEST_F(Damage, StoredPartsPassNoOverkillAndTheirAmmunitionDoesNotBlow) {
    GearPtr mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5);
    GearPtr storage = AddBareSub(mecha, GG_MODULE, GS_STORAGE, 5);
    GearPtr ammo = AddBareSub(storage, GG_AMMO, GS_BALLISTIC, 3);
    ammo->Stat[STAT_AMMOPRESENT] = 10;
    ResetActionModule();
    ApplyDamage(gb, ammo, GearMaxDamage(ammo) + 20);
    EXPECT_TRUE(Destroyed(ammo));
    EXPECT_TRUE(DAMAGE_AMMOEXPLOSION);
    EXPECT_EQ(DAMAGE_OVERKILL, 0);
    EXPECT_EQ(Exploding_Parts_List, nullptr);

    // The same ammunition in an arm: the excess and the blast go on.
    GearPtr arm = AddBareSub(mecha, GG_MODULE, GS_ARM, 5);
    GearPtr live = AddBareSub(arm, GG_AMMO, GS_BALLISTIC, 3);
    live->Stat[STAT_AMMOPRESENT] = 10;
    SetNAtt(live->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 4);
    ResetActionModule();
    ResetRandomForTests();
    QueueRandomDraws({9, 3});  // class 3 + 6 shots left = 9: 1 + 9 + 3
    ApplyDamage(gb, live, GearMaxDamage(live) + 20);
    EXPECT_TRUE(DAMAGE_AMMOEXPLOSION);
    EXPECT_EQ(DAMAGE_OVERKILL, 20 + 13);
    EXPECT_EQ(Lines(Exploding_Parts_List), std::vector<std::string>{GearName(live)});
    EXPECT_EQ(Lines(SoundEffect_List).size(), 2u);  // destroyed, then the blast
}

TEST_F(Damage, OverkillGoesToTheBodyModuleNotToAnotherSubtypeOne) {
    GearPtr mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5);
    // An energy blade (subtype 1 like a body) installed before the body.
    GearPtr blade = AddBareSub(mecha, GG_WEAPON, GS_EMELEE, 5);
    GearPtr body = AddBareSub(mecha, GG_MODULE, GS_BODY, 5);
    GearPtr arm = AddBareSub(mecha, GG_MODULE, GS_ARM, 1);
    const int32_t armHP = GearMaxDamage(arm);
    ASSERT_LT(armHP, 30);
    // One hit of class 25 (5 draws) on the arm directly.
    QueueRandomDraws({9, 9, 9, 9, 9});
    const int32_t rolled = 1 + 9 * 4 + 9;
    const int32_t done = DamageGear(gb, arm, nullptr, 25, 0, 1, "");
    EXPECT_TRUE(Destroyed(arm));
    const int32_t first = rolled - armHP;
    const int32_t bodyHP = GearMaxDamage(body);
    EXPECT_EQ(Struc(blade), 0);
    EXPECT_EQ(Struc(body), std::min(first, bodyHP));
    // What the body cannot hold adds to the overkill but goes nowhere.
    EXPECT_EQ(DAMAGE_OVERKILL, first + std::max(0, first - bodyHP));
    EXPECT_EQ(done, DAMAGE_DAMAGEDONE);
}

TEST_F(Damage, ExactHitPointsDestroyWithoutOverkill) {
    GearPtr mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5);
    GearPtr arm = AddBareSub(mecha, GG_MODULE, GS_ARM, 5);
    ApplyDamage(gb, arm, GearMaxDamage(arm));
    EXPECT_TRUE(Destroyed(arm));
    EXPECT_EQ(DAMAGE_OVERKILL, 0);
    EXPECT_EQ(GearCurrentDamage(arm), 0);
}

TEST_F(Damage, TriggersRiseFromThePartUpward) {
    GearPtr pc = BodiedCharacter();
    SetNAtt(pc->NA, NAG_EPISODEDATA, NAS_UID, 7);
    SetNAtt(pc->NA, NAG_PERSONAL, NAS_CID, 9);
    SetNAtt(pc->NA, NAG_LOCATION, NAS_TEAM, 2);
    GearPtr body = SeekCurrentLevelGear(pc->SubCom, GG_MODULE, GS_BODY);
    SetNAtt(body->NA, NAG_EPISODEDATA, NAS_UID, 5);
    EXPECT_FALSE(TakeDamage(gb, body, GearMaxDamage(body), false));
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"TD5", "TD7", "UTD9", "NU2"}));
    EXPECT_EQ(Lines(Destroyed_Parts_List), std::vector<std::string>{GearName(body)});
    EXPECT_EQ(Lines(SoundEffect_List), std::vector<std::string>{GetName_SoundEffect("Destroyed", body)});
    // A part already out of action raises nothing again.
    EXPECT_FALSE(TakeDamage(gb, body, 1, false));
    EXPECT_EQ(Triggers().size(), 4u);
    EXPECT_FALSE(TakeDamage(gb, body, -1, true));
}

TEST_F(Damage, ASurvivingCharacterGainsVitality) {
    GearPtr pc = BodiedCharacter();
    ASSERT_GT(GearMaxDamage(pc), 3);
    EXPECT_TRUE(TakeDamage(gb, pc, 3, false));
    EXPECT_EQ(Att(pc, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + NAS_VITALITY), 6);
    EXPECT_EQ(Att(pc, NAG_CONDITION, NAS_MORALEDAMAGE), 3);
    EXPECT_TRUE(gb->Trig == nullptr);
}

TEST_F(Damage, EjectionFromAHeadOrElsewhere) {
    struct Case {
        int16_t module;
        std::vector<int32_t> roll;  // the d4 draws of the ejection roll
        bool out, hurt;
    };
    const Case cases[] = {
        {GS_HEAD, {1}, false, true},     // 2: not above 2, dies
        {GS_HEAD, {2}, true, true},      // 3: out, hurt below 4
        {GS_HEAD, {3, 0}, true, false},  // 5: out unhurt
        {GS_BODY, {3, 0}, false, true},  // 5: not above 5, dies
        {GS_BODY, {3, 1}, true, true},   // 6: out, hurt below 10
        {GS_BODY, {3, 3, 1}, true, false},  // 10: out unhurt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.module << " roll " << c.roll.size());
        GearPtr mecha = AddBare(gb->Meks, nullptr, GG_MECHA, GS_BATTROID, 5);
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, 3);
        GearPtr module = AddBareSub(mecha, GG_MODULE, c.module, 5);
        GearPtr cockpit = AddBareSub(module, GG_COCKPIT, 0, 0);
        GearPtr pilot = BodiedCharacter();
        pilot->Stat[STAT_SPEED] = 1;  // the roll is one d4, open-ended
        DelinkGear(gears_, pilot);
        InsertSubCom(cockpit, pilot);
        DisposeSAtt(gb->Trig);
        ResetActionModule();
        ResetRandomForTests();
        std::vector<int32_t> draws = c.roll;
        if (c.hurt) draws.insert(draws.end(), {0, 0});  // 2 points of injury
        QueueRandomDraws(draws);
        EjectionCheck(gb, module->SubCom);
        EXPECT_TRUE(DAMAGE_EJECTROLL);
        EXPECT_EQ(DAMAGE_EJECTOK, c.out);
        EXPECT_EQ(DAMAGE_PILOTDIED, !c.out);
        EXPECT_EQ(pilot->Parent == nullptr, c.out);
        if (c.out) {
            EXPECT_EQ(mecha->Next, pilot);
            EXPECT_EQ(Struc(pilot), c.hurt ? 2 : 0);
            // It keeps what it had inside: no position of its own.
            EXPECT_EQ(Att(pilot, NAG_LOCATION, NAS_X), 0);
        }
        EXPECT_EQ(Triggers().back(), "NU3");
    }
}

TEST_F(Damage, BuiltInPilotsCannotEject) {
    GearPtr mecha = AddBare(gb->Meks, nullptr, GG_MECHA, GS_BATTROID, 5);
    GearPtr cockpit = AddBareSub(AddBareSub(mecha, GG_MODULE, GS_BODY, 5), GG_COCKPIT, 0, 0);
    GearPtr pilot = BodiedCharacter();
    DelinkGear(gears_, pilot);
    InsertSubCom(cockpit, pilot);
    SetNAtt(pilot->NA, NAG_INTRINSIC, NAS_INTEGRAL, 1);
    ASSERT_TRUE(PartHasIntrinsic(pilot, NAS_INTEGRAL));
    pilot->Stat[STAT_SPEED] = 30;
    SetNAtt(pilot->NA, NAG_SKILL, 10, 10);
    EjectionCheck(gb, cockpit->SubCom);
    EXPECT_FALSE(DAMAGE_EJECTOK);
    EXPECT_TRUE(DAMAGE_PILOTDIED);
    EXPECT_EQ(pilot->Parent, cockpit);
}

TEST_F(Damage, ConcussionShakesCrewAndCargo) {
    GearPtr weapon = AddBare(gears_, nullptr, GG_WEAPON, GS_MISSILE, 5, 2);
    GearPtr mod = AddBare(gears_, nullptr, GG_MODULE, GS_ARM, 5, 2);
    GearPtr mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 4, 2);
    EXPECT_EQ(ConcussionDamageAmount(mecha, weapon, 5, 2), (5 + 3) / 4);
    EXPECT_EQ(ConcussionDamageAmount(mecha, mod, 5, 2), (5 + 7) / 4);
    EXPECT_EQ(ConcussionDamageAmount(mecha, nullptr, 5, 4), 5 * 3 / 4);
    EXPECT_EQ(ConcussionDamageAmount(mecha, nullptr, 12, 0), 12 / 5 / 4);
    EXPECT_EQ(ConcussionDamageAmount(nullptr, nullptr, 12, 0), 0);

    GearPtr pc = BodiedCharacter();
    GearPtr cockpit = AddBareSub(mecha, GG_COCKPIT, 0, 0);
    DelinkGear(gears_, pc);
    InsertSubCom(cockpit, pc);
    GearPtr item = NewGear(mecha);
    item->G = GG_SWAG;
    InsertInvCom(mecha, item);
    // Pilot: 74 shakes it for 3; cargo: 24 shakes it for 1 (swag holds 1).
    QueueRandomDraws({74, 3, 24, 1});
    EXPECT_EQ(ApplyConcussion(gb, mecha, 3, false), 4);
    EXPECT_EQ(Struc(pc), 3);
    // 75 and 25 spare both.
    QueueRandomDraws({75, 25});
    EXPECT_EQ(ApplyConcussion(gb, mecha, 3, false), 0);
}

TEST_F(Damage, CrashDamagesAndStopsTheMaster) {
    GearPtr pc = Walker(5, 5, 1);
    SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEACTION, NAV_NORMSPEED);
    SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEETA, 500);
    SetNAtt(pc->NA, NAG_ACTION, NAS_TIMELIMIT, 520);
    Crash(gb, SeekCurrentLevelGear(pc->SubCom, GG_MODULE, GS_BODY));
    EXPECT_EQ(Att(pc, NAG_ACTION, NAS_MOVEACTION), NAV_STOP);
    EXPECT_EQ(Att(pc, NAG_ACTION, NAS_TIMELIMIT), 0);
    EXPECT_EQ(Att(pc, NAG_ACTION, NAS_MOVEETA), 1500);
    EXPECT_EQ(Att(pc, NAG_ACTION, NAS_CALLTIME), 560);
    EXPECT_EQ(DAMAGE_ITERATIONS > 0, true);
}

TEST_F(Damage, DrainMessagesWithBothCheatOptions) {
    CHEAT_PRINT_DRAIN_MAXHP = true;
    CHEAT_AVOID_ZOMBIE = true;
    GearPtr pc = BodiedCharacter();
    SetNAtt(pc->NA, NAG_EPISODEDATA, NAS_UID, 4);
    const int32_t before = GearMaxDamage(pc) + 5;
    std::string msg;
    hvtest::LogCapture log;
    EXPECT_TRUE(Check_DrainMaxHP(gb, pc, before, msg));
    EXPECT_EQ(msg, "Tester loses 5 maximum hit points.");
    EXPECT_TRUE(gb->Trig == nullptr);

    Wreck(pc);
    EXPECT_TRUE(Check_DrainMaxHP(gb, pc, before, msg));
    EXPECT_EQ(msg, "Tester loses 5 maximum hit points. Tester dies.");
    EXPECT_EQ(Triggers().front(), "TD4");

    GearPtr mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5);
    SetSAtt(mecha->SA, "NAME <Hulk>");
    CHEAT_PRINT_DRAIN_MAXHP = false;
    EXPECT_TRUE(Check_DrainMaxHP(gb, mecha, 10, msg));
    EXPECT_EQ(msg, "Hulk is drained. Hulk is destroyed.");

    EXPECT_FALSE(Check_DrainMaxHP(gb, pc, 0, msg));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(Check_DrainMaxHP(gb, pc, GearMaxDamage(pc), msg));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(Damage, MissingGearsAreNeutral) {
    EXPECT_EQ(DamageGear(gb, nullptr, nullptr, 5, 0, 1, ""), 0);
    EXPECT_EQ(RealDamageGear(gb, nullptr, 5, 0, 0, ""), 0);
    EXPECT_FALSE(TakeDamage(gb, nullptr, 5, true));
    EXPECT_EQ(SelectRandomModule(nullptr), nullptr);
    GearPtr marked = AddBare(gears_, nullptr, GG_MODULE, GS_ARM, 5);
    marked->G = GG_DISPOSEGEAR;
    EXPECT_EQ(DamageGear(gb, marked, nullptr, 5, 0, 1, ""), 0);
    ApplyDamage(gb, marked, 3);
    Crash(gb, nullptr);
    std::string msg = "x";
    EXPECT_FALSE(Check_DrainMaxHP(gb, nullptr, 10, msg));
    EXPECT_EQ(msg, "");
}

}  // namespace
