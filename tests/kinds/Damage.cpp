// Damage state, activity and ratings: what counts as destroyed for each kind
// of gear, whole mecha and characters, damage rolls, counting working parts,
// damage classes, ammunition and attack attributes.
#include <gtest/gtest.h>

#include <set>

#include "tests/kinds/gearbuild.h"
#include "tests/support/sandbox.h"

namespace {

// Adds no state of its own to the shared fixture. The tests build small gear trees with its
// helpers, harm parts with Wreck or by writing NAG_DAMAGE attributes directly, and then check what
// the state and rating functions answer.
class Damage : public hvtest::GearTreeTest {};

// These hosts have no hit points of their own to lose, so the verdict comes from what they hold.
// Holding nothing counts as intact, while holding only a wrecked item counts as destroyed.
TEST_F(Damage, LaunchersAndStorageHoldingNothingAreNotDestroyed) {
    struct Case {
        const char* what;
        int16_t kind, subtype;
        int contents;  // 0 none, 1 intact, 2 destroyed
        bool intact;
    };
    const Case cases[] = {
        {"empty launcher", GG_WEAPON, GS_MISSILE, 0, true},
        {"launcher, spent rack", GG_WEAPON, GS_MISSILE, 2, false},
        {"loaded launcher", GG_WEAPON, GS_MISSILE, 1, true},
        {"empty storage", GG_MODULE, GS_STORAGE, 0, true},
        {"storage holding a gun", GG_MODULE, GS_STORAGE, 1, true},
        {"storage whose gun is wrecked", GG_MODULE, GS_STORAGE, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GearPtr host = Top(c.kind, c.subtype, 4);
        // Guards the table: only while the host reports -1 instead of a hit point count can the
        // expected verdicts be put down to its contents.
        ASSERT_EQ(GearCurrentDamage(host), -1);
        if (c.contents != 0) {
            GearPtr inside = c.kind == GG_WEAPON ? Sub(host, GG_AMMO, GS_MISSILE, 4) : Sub(host, GG_WEAPON, GS_BALLISTIC, 4);
            if (c.contents == 2) Wreck(inside);
        }
        // Both predicates are asked so that they stay exact opposites for every row.
        EXPECT_EQ(NotDestroyed(host), c.intact);
        EXPECT_EQ(Destroyed(host), !c.intact);
    }
}

TEST_F(Damage, ArmourAndShieldsLastWhileArmourIsLeft) {
    for (int16_t kind : {GG_EXARMOR, GG_SHIELD}) {
        GearPtr plate = Top(kind, 1, 4);
        const int16_t armour = GearCurrentArmor(plate);
        ASSERT_GT(armour, 0) << kind;
        EXPECT_TRUE(NotDestroyed(plate));
        // Leaves exactly one point of armour, the last value at which the plate still counts as
        // working.
        SetNAtt(plate->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, armour - 1);
        EXPECT_EQ(GearCurrentArmor(plate), 1);
        EXPECT_TRUE(NotDestroyed(plate));
        // Takes the recorded damage to armour + 4, past the maximum. The remaining armour must
        // read 0 and not -4.
        AddNAtt(plate->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, 5);
        EXPECT_EQ(GearCurrentArmor(plate), 0);
        EXPECT_TRUE(Destroyed(plate)) << kind;
    }
    EXPECT_EQ(GearCurrentArmor(Top(GG_SCENE, 0, 0)), 0);
}

TEST_F(Damage, CharacterDiesWithItsHeadOrBody) {
    GearPtr pc = BodiedCharacter();
    EXPECT_TRUE(NotDestroyed(pc));
    Wreck(pc->SubCom);  // the head; the character's own hit points are untouched
    // Pins the cause of death to the head: with hit points still above 0, the character's own
    // damage cannot explain the verdict.
    EXPECT_GT(GearCurrentDamage(pc), 0);
    EXPECT_TRUE(Destroyed(pc));

    GearPtr other = BodiedCharacter();
    Wreck(other);
    EXPECT_EQ(GearCurrentDamage(other), 0);
    EXPECT_TRUE(Destroyed(other));
    // A removed (marked) gear is never counted as working.
    GearPtr marked = BodiedCharacter();
    // Only the kind changes here. Parts and hit points stay as they were, so the mark alone has to
    // make the gear count as not working.
    marked->G = GG_DISPOSEGEAR;
    EXPECT_FALSE(NotDestroyed(marked));
    EXPECT_FALSE(NotDestroyed(nullptr));
    EXPECT_TRUE(NotDestroyed(Top(GG_SCENE, 1, 0)));
}

TEST_F(Damage, MechaNeedsItsBodyAndEngine) {
    Mek m = Battroid();
    EXPECT_TRUE(NotDestroyed(m.mecha));
    EXPECT_TRUE(PartActive(m.sensor));

    Wreck(m.engine);
    EXPECT_TRUE(Destroyed(m.mecha));
    EXPECT_FALSE(PartActive(m.mecha));
    // The sensor itself is unharmed. It goes inactive because the mecha it belongs to is
    // destroyed, so activity depends on the gears above a part as well as on the part.
    EXPECT_FALSE(PartActive(m.sensor));

    // Custom engines allowed: any working engine will do, the body's or not.
    Mek free = Battroid();
    RemoveGear(free.body->SubCom, free.engine);
    GearPtr armEngine = Sub(free.arm, GG_SUPPORT, GS_ENGINE, 2);
    // With the flag still off, a working engine in the arm does not replace the one taken from the
    // body.
    EXPECT_TRUE(Destroyed(free.mecha));
    CHEAT_MECHACUSTOMIZE_FREESUPPORT = true;
    EXPECT_TRUE(NotDestroyed(free.mecha));
    Wreck(armEngine);
    EXPECT_TRUE(Destroyed(free.mecha));
    // With the flag on, passing false leaves the engine out of the verdict, so a mecha without any
    // working engine still passes. PartActive gives the same lenient answer here, although a
    // wrecked body engine made the mecha inactive earlier, when the flag was off.
    EXPECT_TRUE(NotDestroyed(free.mecha, false));
    EXPECT_TRUE(PartActive(free.mecha));
}

TEST_F(Damage, ModifierListedBeforeTheBodyLeavesTheMechaIntact) {
    GearPtr mecha = Top(GG_MECHA, GS_BATTROID, 5);
    GearPtr modifier = Sub(mecha, GG_MODIFIER, GS_STATMODIFIER, 1);
    SetSAtt(modifier->SA, "TYPE <MECHA>");
    GearPtr body = Sub(mecha, GG_MODULE, GS_BODY, 5);
    Sub(body, GG_SUPPORT, GS_ENGINE, 5);
    // The case depends on this order. If the modifier were not first in the list, a search that
    // looked only at the first component would pass unnoticed.
    ASSERT_EQ(mecha->SubCom, modifier);
    EXPECT_TRUE(NotDestroyed(mecha));
    EXPECT_TRUE(PartActive(mecha));
    // Without a body module at all the mecha is gone.
    RemoveGear(mecha->SubCom, body);
    EXPECT_TRUE(Destroyed(mecha));
}

TEST_F(Damage, RollDamageStaysInItsRange) {
    std::set<int> seen;
    // Class 12 gives 1 plus two draws of 0 to 9 and one of 0 to 3, so 1 to 22. With even draws
    // each end comes up once in 400 rolls, which makes missing either in 10000 practically
    // impossible.
    for (int i = 0; i < 10000; ++i) {
        const int r = RollDamage(12, 0);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 22);
        seen.insert(r);
    }
    EXPECT_TRUE(seen.count(1) && seen.count(22)) << "both ends are reachable";
    for (int i = 0; i < 10000; ++i) {
        const int r = RollDamage(12, 2);
        // Scale 2 multiplies the finished roll by 20, so results run from 1 * 20 to 22 * 20 = 440
        // and are whole multiples of 20.
        ASSERT_EQ(r % 20, 0) << r;
        ASSERT_GE(r, 20);
        ASSERT_LE(r, 440);
    }
    // The draws in their fixed order: two of 0..9, then one of 0..3.
    QueueRandomDraws({9, 9, 3});
    EXPECT_EQ(RollDamage(12, 0), 22);
    QueueRandomDraws({4, 2, 1});
    EXPECT_EQ(RollDamage(12, 3), (1 + 4 + 2 + 1) * 100);
    // A class of 0 or below draws nothing and deals the base point.
    const uint64_t before = RandomDrawCount();
    EXPECT_EQ(RollDamage(0, 0), 1);
    EXPECT_EQ(RollDamage(-7, 0), 1);
    EXPECT_EQ(RollDamage(-7, 2), 20);
    EXPECT_EQ(RandomDrawCount(), before);
}

TEST_F(Damage, CountingWorkingParts) {
    Mek m = Battroid();
    GearPtr wheels = Sub(m.rightLeg, GG_MOVESYS, GS_WHEELS, 4);
    const int32_t max = GearMaxDamage(wheels);
    ASSERT_GT(max, 4);
    // Leaves less than half of the hit points, so rounding shows. With a maximum of 10, for
    // example, 6 damage leaves 4, and size 4 gives 16 / 10, counted as 2 points.
    SetNAtt(wheels->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, max / 2 + 1);
    const int32_t left = GearCurrentDamage(wheels);
    // A share of the size for the hit points left, any fraction a whole point.
    EXPECT_EQ(CountActivePoints(m.mecha, GG_MOVESYS, GS_WHEELS), (4 * left + max - 1) / max);
    EXPECT_EQ(CountActiveParts(m.mecha, GG_MODULE, GS_LEG), 2);
    Wreck(m.leftLeg);
    EXPECT_EQ(CountActiveParts(m.mecha, GG_MODULE, GS_LEG), 1);
    EXPECT_EQ(CountTotalParts(m.mecha, GG_MODULE, GS_LEG), 2);
    Wreck(m.rightLeg);  // the wheels inside no longer count
    EXPECT_EQ(CountActivePoints(m.mecha, GG_MOVESYS, GS_WHEELS), 0);

    // FindActiveGear over the mecha's components: body, two wrecked legs, arm.
    EXPECT_EQ(NumActiveGears(m.mecha->SubCom), 2);
    // The position is matched loosely: 0 gives the first working gear, and 9, far past the end,
    // gives the last one instead of null. Wrecked legs take up no position, so the arm is number
    // 2.
    EXPECT_EQ(FindActiveGear(m.mecha->SubCom, 0), m.body);
    EXPECT_EQ(FindActiveGear(m.mecha->SubCom, 2), m.arm);
    EXPECT_EQ(FindActiveGear(m.mecha->SubCom, 9), m.arm);
    EXPECT_EQ(FindActiveGear(nullptr, 1), nullptr);

    // The best working sensor; one in the cockpit is hidden by the barrier.
    GearPtr hidden = Sub(m.cockpit, GG_SENSOR, GS_MAINSENSOR, 9);
    EXPECT_EQ(SeekActiveIntrinsic(m.mecha, GG_SENSOR, GS_MAINSENSOR), m.sensor);
    EXPECT_EQ(SeekActiveIntrinsic(m.mecha, GG_SENSOR, GS_MAINSENSOR, false), hidden);
    Wreck(hidden);
    EXPECT_EQ(SeekActiveIntrinsic(m.mecha, GG_SENSOR, GS_MAINSENSOR, false), m.sensor);
    EXPECT_EQ(PercentDamaged(nullptr), 0);
    EXPECT_LT(PercentDamaged(m.mecha), 100);
}

TEST_F(Damage, DamageClassOfAttacks) {
    // Close combat: the mecha's size and the Zoanoid bonus.
    GearPtr zoa = Top(GG_MECHA, GS_ZOANOID, 6);
    GearPtr claw = Sub(Sub(zoa, GG_MODULE, GS_ARM, 6), GG_WEAPON, GS_MELEE, 5);
    // The blade's own 5, plus 2 for a size 6 mecha and 2 for the Zoanoid form. The size 1 Battroid
    // below gets neither bonus and keeps its 5.
    EXPECT_EQ(WeaponDC(claw), 5 + 2 + 2);
    GearPtr small = Top(GG_MECHA, GS_BATTROID, 1);
    GearPtr sword = Sub(Sub(small, GG_MODULE, GS_ARM, 1), GG_WEAPON, GS_MELEE, 5);
    EXPECT_EQ(WeaponDC(sword), 5);
    Inv(sword, GG_WEAPONADDON, GS_MELEE_AO, 2);
    EXPECT_EQ(WeaponDC(sword), 7);
    // A weak character's punch is still worth 1.
    GearPtr pc = Character(7);
    GearPtr arm = Sub(pc, GG_MODULE, GS_ARM, 2);
    EXPECT_EQ(WeaponDC(arm), 1);
    pc->Stat[STAT_BODY] = 16;
    SetNAtt(pc->NA, NAG_SKILL, 9, 5);
    EXPECT_EQ(WeaponDC(arm), 1 + 3 + 2);
    // A gun needs no root bonus; a loose weapon has no root at all.
    EXPECT_EQ(WeaponDC(Top(GG_WEAPON, GS_MELEE, 8)), 8);
    // A gear that is no weapon has a damage class of 0, whatever its size.
    EXPECT_EQ(WeaponDC(Top(GG_SENSOR, GS_MAINSENSOR, 3)), 0);
}

TEST_F(Damage, AmmunitionAndAttackAttributes) {
    Mek m = Battroid();
    GearPtr gun = Sub(m.arm, GG_WEAPON, GS_BALLISTIC, 6);
    SetSAtt(gun->SA, "TYPE <SWARM>");
    EXPECT_EQ(AmmoRemaining(gun), 0);
    GearPtr clip = Sub(gun, GG_AMMO, GS_BALLISTIC, 6);
    clip->Stat[STAT_AMMOPRESENT] = 10;
    // Spent rounds are kept apart from the clip's stated load: 10 present less 3 spent leaves 7,
    // and the load itself is not changed.
    SetNAtt(clip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 3);
    SetSAtt(clip->SA, "TYPE <BURN>");
    EXPECT_EQ(LocateGoodAmmo(gun), clip);
    EXPECT_EQ(AmmoRemaining(gun), 7);
    // Spare ammunition must be carried; the loaded clip is not a spare.
    EXPECT_EQ(SearchGoodAmmo(m.mecha, gun), nullptr);
    GearPtr spare = Inv(m.arm, GG_AMMO, GS_BALLISTIC, 6);
    spare->Stat[STAT_AMMOPRESENT] = 10;
    EXPECT_EQ(SearchGoodAmmo(m.mecha, gun), spare);
    // The carried ballistic rounds do not fit a beam gun, so the search finds nothing even though
    // a spare is there.
    EXPECT_EQ(SearchGoodAmmo(m.mecha, Sub(m.arm, GG_WEAPON, GS_BEAMGUN, 6)), nullptr);

    GearPtr addon = Inv(gun, GG_WEAPONADDON, GS_GUN_AO, 0);
    SetSAtt(addon->SA, "TYPE <BLAST 3>");
    const std::string attributes = WeaponAttackAttributes(gun);
    // One string gathers the attributes of the add-on, the loaded clip and the gun itself, so
    // later checks need not visit the three gears again.
    EXPECT_EQ(attributes, "BLAST 3 BURN SWARM");
    EXPECT_TRUE(HasAreaEffect(gun));
    EXPECT_TRUE(NoCalledShots(attributes, 0));
    EXPECT_EQ(HasAttackAttributeNum(attributes, AA_BLASTATTACK), 3);
    // An attribute named without a number counts as 10, while one that is absent gives 0, so the
    // two cases stay distinguishable.
    EXPECT_EQ(HasAttackAttributeNum("BLAST", AA_BLASTATTACK), 10);
    EXPECT_EQ(HasAttackAttributeNum(attributes, AA_LINEATTACK), 0);
    EXPECT_FALSE(HasAttackAttribute(attributes, 0));
    EXPECT_FALSE(HasAttackAttribute(attributes, 23));
    EXPECT_TRUE(NonDamagingAttack("SMOKE BLAST 2"));
    EXPECT_FALSE(NoCalledShots("", 0));
    // A nonzero second argument rules out called shots by itself, even when the attack has no
    // attributes.
    EXPECT_TRUE(NoCalledShots("", 1));
    EXPECT_EQ(ScaleRange(3, 2), 12);
    EXPECT_EQ(ScaleRange(3, 0), 3);
}

TEST_F(Damage, RatingsOfAMecha) {
    Mek m = Battroid();
    const int16_t mv = MechaManeuver(m.mecha);
    const int16_t tr = MechaTargeting(m.mecha);
    EXPECT_LE(mv, 0);
    EXPECT_LE(tr, 0);
    EXPECT_EQ(MechaSensorRating(m.mecha), 2 - 7);  // the sensor sits in the body
    // Losing the sensor costs its penalties (unless the cap at 0 hides them).
    Wreck(m.sensor);
    EXPECT_EQ(MechaSensorRating(m.mecha), -8);
    // The ratings are capped at 0, so a reading of 0 may hide a surplus. An uncapped 2 that lost 5
    // would show a fall of only 3, so the exact penalty is checked only from a negative start.
    if (tr < 0) {
        EXPECT_EQ(MechaTargeting(m.mecha), tr - TRSENSORPENALTY);
    }
    if (mv < 0) {
        EXPECT_EQ(MechaManeuver(m.mecha), mv - MVSENSORPENALTY);
    }
    EXPECT_LE(MechaTargeting(m.mecha), tr);
    EXPECT_LE(MechaManeuver(m.mecha), mv);
    EXPECT_EQ(MechaManeuver(Top(GG_CHARACTER)), 0);
    // Size is taken from 16, giving 11 here. Size 12 would give 4, but the rating does not drop
    // below 5, which is also the answer for null.
    EXPECT_EQ(MechaStealthRating(m.mecha), 16 - 5);
    EXPECT_EQ(MechaStealthRating(Top(GG_MECHA, GS_BATTROID, 12)), 5);
    EXPECT_EQ(MechaStealthRating(nullptr), 5);
    EXPECT_EQ(MechaStealthRating(Character(10)), 15);
    EXPECT_EQ(OverloadCapacity(m.mecha), 50);
}

TEST_F(Damage, PermanentInjuryTakesTheSlotsCyberware) {
    GearPtr pc = BodiedCharacter();
    GearPtr eyes = Sub(pc, GG_MODIFIER, GS_STATMODIFIER, 1);
    SetSAtt(eyes->SA, "CYBERSLOT <eyes>");
    QueueRandomDraws({0});  // injury 1: half-blinded, the eyes
    ApplyPerminantInjury(pc);
    EXPECT_EQ(NAttValue(pc->NA, NAG_STATUSEFFECT, 21), -1);
    // The old implant must be gone from the character's parts, not merely switched off.
    for (GearPtr g = pc->SubCom; g != nullptr; g = g->Next) EXPECT_NE(g->G, GG_MODIFIER);
    GearPtr implant = Top(GG_MODIFIER, GS_STATMODIFIER, 1);
    // The slot is spelled with a capital here and in lower case above, so matching must ignore
    // case. Fitting the new implant clears the injury from -1 back to 0.
    SetSAtt(implant->SA, "CYBERSLOT <Eyes>");
    ApplyCyberware(pc, implant);
    EXPECT_EQ(NAttValue(pc->NA, NAG_STATUSEFFECT, 21), 0);
}

TEST_F(Damage, ShippedDescriptionTextsLoad) {
    hvtest::ResetDataCopy();
    InitDamageModule();
    for (const char* key : {"WAO_0", "WAO_3", "PCS_Fun1", "PCS_Fun10", "MoveSys_Class", "Shield_Desc", "Usable_Desc",
                            "SupportDesc", "WEAPONINFO_ARC0", "WEAPONINFO_ARC2"})
        EXPECT_FALSE(SAttValue(DAMAGE_STRINGS, key).empty()) << key;
    FinishDamageModule();
    // Finishing must also reset the global pointer, so that nothing keeps pointing at the released
    // texts.
    EXPECT_EQ(DAMAGE_STRINGS, nullptr);
}

}  // namespace
