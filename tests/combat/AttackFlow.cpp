// An attack from the entry to the cleanup: what the history holds event by
// event, the time charged, hostilities, weapon heat, and what becomes of
// grenades and thrown weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvsupport.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"
#include "tests/support/scripted_frontend.h"

namespace {

// Attacks are started here through DoAttack, AttackerFrontEnd or RandomExplosion, or only their
// last step is run through PostAttackCleanup. What happened is read from the attack histories,
// from the attributes of the gears, and from a scripted front end that records the messages,
// animations and sounds played to it. Entries carry their event number in the label, and the
// replay walks those numbers upwards from 0. The scripted front end and the histories are shared
// state, so the front end is reset around each test and its counts hold only what that test
// played.
class AttackFlow : public hvtest::CombatTest {
protected:
    // The scripted front end is reset first and only then given the history and the screen
    // setting. The clock of 500 is the base from which the time charged for an attack is counted.
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        gb->ComTime = 500;
        SeedRandom(7);
        scripted::Reset();
        scripted::UseAttackHistory(&Attack_History);
        scripted::SetOnTheScreen(true);
    }
    void TearDown() override {
        scripted::Reset();
        CombatTest::TearDown();
    }
    // The labels of the history's entries, in order.
    static std::vector<std::string> Labels(SAttPtr list) {
        std::vector<std::string> out;
        for (SAttPtr s = list; s != nullptr; s = s->Next) {
            // ExtractWord removes the word from the string it is given, so it works on a copy and
            // the history entry stays whole for later checks.
            std::string rest = s->Info;
            out.push_back(ExtractWord(rest));
        }
        return out;
    }
    // Compares without regard to case. The prefixes passed in end with an underscore, so that
    // event 1 does not match event 10.
    static bool HasLabelPrefix(SAttPtr list, const std::string& head) {
        for (const std::string& l : Labels(list))
            if (UpCase(l).rfind(UpCase(head), 0) == 0) return true;
        return false;
    }
    static int32_t CallTime(GearPtr g) { return NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME); }
};

// Event 0 holds the shot, its sound and the announcement, and event 1 holds the result. Nothing
// may fall into an event 2, which the replay would show as a further step.
TEST_F(AttackFlow, ADirectShotReplaysInTwoEvents) {
    Fighter f = MakeFighter(5, 5, 1);
    GearPtr gun = Held(f, GG_WEAPON, GS_BEAMGUN);
    GearPtr target = Walker(7, 5, 2);
    DoAttack(gb, gun, target, 0, 0, 0, 0, 0);
    EXPECT_TRUE(HasLabelPrefix(Attack_History, "ANIM_0_"));
    EXPECT_TRUE(HasLabelPrefix(Attack_History, "ANNOUNCE_0_"));
    EXPECT_TRUE(HasLabelPrefix(Attack_History, "ANNOUNCE_1_"));
    EXPECT_TRUE(HasLabelPrefix(Attack_SoundEffect_History, "ANNOUNCE_0_"));
    EXPECT_FALSE(HasLabelPrefix(Attack_History, "ANNOUNCE_2_"));
    // The announcement names the attacker, the target and the weapon.
    const std::string first = RetrieveAString(Attack_History->Next != nullptr ? Attack_History->Next->Info : "");
    bool named = false;
    // The announcement is searched for in the whole history instead of at a fixed place, because
    // animations share the list with the messages.
    for (SAttPtr s = Attack_History; s != nullptr; s = s->Next)
        if (UpCase(s->Info).rfind("ANNOUNCE_0_", 0) == 0 &&
            RetrieveAString(s->Info) ==
                ReplaceHash(I18N_MsgString("DoDirectFireAttack", "attacks"), PilotName(f.pc), PilotName(target),
                            GearName(gun)))
            named = true;
    EXPECT_TRUE(named);
    // One attack costs one reaction time, counted from the board's clock of 500.
    EXPECT_EQ(CallTime(f.pc), 500 + ReactionTime(f.pc));
}

TEST_F(AttackFlow, TheFrontEndReplaysTheShot) {
    Fighter f = MakeFighter(5, 5, 1);
    GearPtr gun = Held(f, GG_WEAPON, GS_BEAMGUN);
    // The sound is an attribute of the gun and must be set before the shot, since it is recorded
    // while the attack is resolved.
    SetSAtt(gun->SA, "SoundEffect_Fire <zap.wav>");
    GearPtr target = Walker(7, 5, 2);
    AttackerFrontEnd(gb, f.pc, gun, target, 0);
    EXPECT_EQ(scripted::CombatDisplayCount(), 1);
    const auto& log = scripted::MessageLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "> " + ReplaceHash(I18N_MsgString("DoDirectFireAttack", "attacks"), PilotName(f.pc),
                                         PilotName(target), GearName(gun)));
    const auto& anims = scripted::AnimationsPlayed();
    ASSERT_FALSE(anims.empty());
    EXPECT_EQ(anims[0].Event, 0);
    EXPECT_EQ(anims[0].Code, GS_SHOT);
    ASSERT_FALSE(scripted::SoundsPlayed().empty());
    EXPECT_EQ(scripted::SoundsPlayed()[0], "zap.wav");
    // Nothing without a live weapon or target.
    scripted::Reset();
    AttackerFrontEnd(gb, f.pc, gun, nullptr, 0);
    AttackerFrontEnd(gb, f.pc, nullptr, 7, 5, 0, 0);
    EXPECT_EQ(scripted::CombatDisplayCount(), 0);
}

TEST_F(AttackFlow, ReplayStopsAtTheFirstEmptyEvent) {
    // Events 0, 1, 2 and 4 are filled and 3 is left empty. Event 1 has an animation but no
    // message, which is enough for the replay to go on, so "two" is shown; the gap at 3 ends it
    // and "four" is not.
    RecordAnnouncement("zero");
    EFFECTS_EVENT_ORDER = 1;
    Add_Point_Animation(1, 1, 0, GS_DAMAGINGHIT, "");
    EFFECTS_EVENT_ORDER = 2;
    RecordAnnouncement("two");
    Record_SoundEffect("two.wav");
    EFFECTS_EVENT_ORDER = 4;
    RecordAnnouncement("four");
    Display_Effect_History(gb);
    EXPECT_EQ(scripted::MessageLog(), (std::vector<std::string>{"> zero", "> two"}));
    EXPECT_EQ(scripted::SoundsPlayed(), std::vector<std::string>{"two.wav"});
    EXPECT_EQ(scripted::AnimationsPlayed().size(), 1u);
    // Called after the log has been compared, because showing event 4 prints its message. The
    // return value tells whether the event had any announcement.
    EXPECT_TRUE(DisplayAnnouncements(4));
    EXPECT_FALSE(DisplayAnnouncements(3));
}

TEST_F(AttackFlow, AWeaponNotReadyLeavesNoHistory) {
    Fighter f = MakeFighter(5, 5, 1);
    GearPtr gun = Held(f, GG_WEAPON, GS_BEAMGUN);
    GearPtr target = Walker(7, 5, 2);
    SetNAtt(gun->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH, 1);
    // An old entry is put in first, to show that a refused attack still clears the history and
    // does not leave the last one to be replayed.
    RecordAnnouncement("old");
    const int32_t before = CallTime(f.pc);
    DoAttack(gb, gun, target, 0, 0, 0, 0, 0);
    EXPECT_EQ(Attack_History, nullptr);
    EXPECT_EQ(Attack_SoundEffect_History, nullptr);
    EXPECT_EQ(CallTime(f.pc), before);
    // Without a weapon the call must simply return.
    DoAttack(gb, nullptr, target, 0, 0, 0, 0, 0);
}

TEST_F(AttackFlow, HostilitiesAreDeclared) {
    Fighter f = MakeFighter(5, 5, 1);
    GearPtr gun = Held(f, GG_WEAPON, GS_BEAMGUN);
    GearPtr target = Walker(7, 5, 3);
    // The trigger is for attacking a team that is not yet hostile, so the test means nothing if
    // teams 1 and 3 are enemies already.
    ASSERT_FALSE(AreEnemies(gb, 1, 3));
    DoAttack(gb, gun, target, 0, 0, 0, 0, 0);
    EXPECT_EQ(Triggers(), std::vector<std::string>{"PLAYERVILLAIN"});
}

// A size-5 mecha fires a beam gun of V 20 and burst value 2: 22 heat before
// its engines and size take their share.
TEST_F(AttackFlow, BeamGunHeat) {
    gb->Scale = 2;
    enum Engines { Stock, HighOutput, NoEngine, Custom };
    // The heat is first multiplied or divided by type, scale and high-output engine, then the size
    // or the engines are taken off, and what is left is at least 1. A hyper gun gives 66 - 5 = 61.
    // One scale step down leaves 22 / 4 = 5, less 5 is 0, raised to 1. Custom engines of 15 and
    // twice 4 take 23 from 22, which is again raised to 1.
    struct Case {
        const char* name;
        const char* type;
        int16_t scale;
        Engines engines;
        int16_t engineV;
        bool freeSupport;
        int32_t heat;
    } cases[] = {
        {"less the mecha's size", "", 2, Stock, 3, false, 22 - 5},
        {"tripled when hyper", "HYPER", 2, Stock, 3, false, 22 * 3 - 5},
        {"doubled for an area", "BLAST 2", 2, Stock, 3, false, 22 * 2 - 5},
        {"a quarter per scale step, at least 1", "", 1, Stock, 3, false, 1},
        {"two scale steps", "", 0, Stock, 3, false, 1},
        {"halved by a high-output engine", "", 2, HighOutput, 3, false, 22 / 2 - 5},
        {"free support: less the engine", "", 2, Stock, 3, true, 22 - 3},
        {"free support: halved, then less the engine", "", 2, HighOutput, 3, true, 22 / 2 - 3},
        {"free support without an engine", "", 2, NoEngine, 0, true, 22},
        {"custom: less every intact engine, high output twice", "", 2, Custom, 3, false, 22 - 3 - 2 * 4},
        {"custom, free support or not", "", 2, Custom, 3, true, 22 - 3 - 2 * 4},
        {"custom engines beyond the heat", "", 2, Custom, 15, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A global switch, so it is written for every row and not only for the rows that need it.
        CHEAT_MECHACUSTOMIZE_FREESUPPORT = c.freeSupport;
        // A new mecha for each row, because the overload adds up on the mecha and would carry
        // over.
        Piloted p = Mecha(3, 3, 1);
        GearPtr gun = Inv(p.mek.arm->SubCom, GG_WEAPON, GS_BEAMGUN, 20);
        gun->Scale = c.scale;
        gun->Stat[STAT_BURSTVALUE] = 2;
        if (*c.type) SetSAtt(gun->SA, std::string("TYPE <") + c.type + ">");
        p.mek.engine->V = c.engineV;
        if (c.engines == HighOutput) p.mek.engine->Stat[STAT_ENGINESUBTYPE] = EST_HIGHOUTPUT;
        // Done after the engine's fields have been set, as the engine is not to be used once it is
        // removed.
        if (c.engines == NoEngine) RemoveGear(p.mek.body->SubCom, p.mek.engine);
        // With custom engines the size no longer counts. The stock engine of 3 counts once and the
        // high-output engine of 4 in the leg twice, so 22 - 3 - 8 leaves 11. Each of the three
        // engines of 7 would lower that further if it were counted.
        if (c.engines == Custom) {
            SetSAtt(p.mek.mecha->SA, "CUSTOM_ENGINE <1>");
            Sub(p.mek.leftLeg, GG_SUPPORT, GS_ENGINE, 4)->Stat[STAT_ENGINESUBTYPE] = EST_HIGHOUTPUT;
            // Neither a wrecked engine, one in the cockpit, nor a carried one.
            Wreck(Sub(p.mek.rightLeg, GG_SUPPORT, GS_ENGINE, 7));
            Sub(p.mek.cockpit, GG_SUPPORT, GS_ENGINE, 7);
            Inv(p.mek.mecha, GG_SUPPORT, GS_ENGINE, 7);
        }
        // Only the cleanup is run. No shot is resolved, so nothing else can add to the overload.
        PostAttackCleanup(gb, gun, 4, 3, 0);
        EXPECT_EQ(NAttValue(p.mek.mecha->NA, NAG_CONDITION, NAS_OVERLOAD), c.heat);
    }
    // Only energy weapons heat, and only a mecha.
    Piloted p = Mecha(3, 3, 1);
    // The same V of 20 as in the table, so that the kind of weapon is the only reason for no heat.
    PostAttackCleanup(gb, Inv(p.mek.arm->SubCom, GG_WEAPON, GS_BALLISTIC, 20), 4, 3, 0);
    EXPECT_EQ(NAttValue(p.mek.mecha->NA, NAG_CONDITION, NAS_OVERLOAD), 0);
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BEAMGUN, 10);
    PostAttackCleanup(gb, gun, 6, 5, 0);
    EXPECT_EQ(NAttValue(f.pc->NA, NAG_CONDITION, NAS_OVERLOAD), 0);
}

// A bomb goes off at a random tile: the first draw gives X, the second Y;
// a blast of radius 8 with no attacker, then the whole history is played.
TEST_F(AttackFlow, ARandomExplosionBlastsTheDrawnTileAndReplays) {
    GearPtr atCentre = Walker(10, 20, 1);
    // Stands where the explosion would be if the two draws were swapped, and out of reach of
    // radius 8 around (10, 20).
    GearPtr atMirror = Walker(20, 10, 2);
    SetSAtt(atMirror->SA, "NAME <Mirror>");
    // A coordinate is the draw plus one: 9 gives X 10 and 19 gives Y 20.
    QueueRandomDraws({9, 19});
    RandomExplosion(gb);
    const auto& anims = scripted::AnimationsPlayed();
    ASSERT_FALSE(anims.empty());
    bool centre = false;
    int16_t farthest = 0;
    for (const scripted::AnimationRecord& a : anims) {
        EXPECT_EQ(a.Event, 0) << "the whole explosion is one event";
        // The lines below index the first two numbers as X and Y, so a shorter record must end the
        // test here.
        ASSERT_GE(a.Numbers.size(), 2u);
        farthest = std::max(farthest, Range(a.Numbers[0], a.Numbers[1], 10, 20));
        centre = centre || (a.Numbers[0] == 10 && a.Numbers[1] == 20);
    }
    EXPECT_TRUE(centre);
    // The farthest animated tile lies exactly 8 away, so the blast neither falls short of its
    // radius nor passes it.
    EXPECT_EQ(farthest, 8);
    // The walker at the centre was attacked and told of it; the other not.
    EXPECT_FALSE(scripted::MessageLog().empty());
    for (const std::string& line : scripted::MessageLog())
        EXPECT_EQ(line.find(PilotName(atMirror)), std::string::npos) << line;
    EXPECT_EQ(Struc(atMirror), 0);
    bool told = false;
    for (const std::string& line : scripted::MessageLog()) told = told || line.find(PilotName(atCentre)) != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(AttackFlow, GrenadesAreRemovedWhenSpent) {
    Fighter f = MakeFighter();
    // A grenade goes when the uses, this one included, reach its charges: 1 of 1 and 2 of 2 are
    // removed, 1 of 3 stays. A count already past the charges, here 5 of 1, removes it as well.
    struct Case {
        int32_t charges, spentBefore;
        bool removed;
    } cases[] = {{1, 0, true}, {3, 0, false}, {2, 1, true}, {1, 4, true}};
    for (const Case& c : cases) {
        GearPtr grenade = Inv(f.pc, GG_AMMO, GS_GRENADE, 5);
        grenade->Stat[STAT_AMMOPRESENT] = c.charges;
        SetNAtt(grenade->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, c.spentBefore);
        PostAttackCleanup(gb, grenade, 7, 5, 0);
        bool present = false;
        // A removed grenade is looked for by its address alone, and its attributes are read only
        // if it was found, since the pointer must not be followed once the gear is gone.
        for (GearPtr g = f.pc->InvCom; g != nullptr; g = g->Next) present = present || g == grenade;
        EXPECT_EQ(present, !c.removed) << c.charges << " " << c.spentBefore;
        if (present) {
            EXPECT_EQ(NAttValue(grenade->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), c.spentBefore + 1);
        }
    }
}

TEST_F(AttackFlow, ThrownAndReturningWeapons) {
    Fighter f = MakeFighter(5, 5, 1);
    GearPtr other = Walker(9, 9, 2);
    // The highest id on the board. The knife becomes a gear of its own when it lands and must get
    // the next one, 42.
    SetNAtt(other->NA, NAG_EPISODEDATA, NAS_UID, 41);
    // Carried loose, a knife must be thrown.
    GearPtr knife = Inv(f.pc, GG_WEAPON, GS_MELEE, 2);
    PostAttackCleanup(gb, knife, 7, 6, 0);
    // The knife leaves the thrower's inventory for the board's list and lies on the tile aimed at,
    // still on the thrower's team.
    EXPECT_EQ(knife->Parent, nullptr);
    bool onBoard = false;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) onBoard = onBoard || g == knife;
    EXPECT_TRUE(onBoard);
    EXPECT_EQ(NAttValue(knife->NA, NAG_LOCATION, NAS_X), 7);
    EXPECT_EQ(NAttValue(knife->NA, NAG_LOCATION, NAS_Y), 6);
    EXPECT_EQ(NAttValue(knife->NA, NAG_LOCATION, NAS_TEAM), 1);
    EXPECT_EQ(NAttValue(knife->NA, NAG_EPISODEDATA, NAS_UID), 42);
    // A returning one comes back with a second shot animation.
    GearPtr boomerang = Inv(f.pc, GG_WEAPON, GS_MELEE, 2);
    SetSAtt(boomerang->SA, "TYPE <RETURN>");
    // Starts the events at 0 again, so that the count of 1 below comes from the boomerang's way
    // back alone.
    ClearAttackHistory();
    PostAttackCleanup(gb, boomerang, 7, 6, 0);
    EXPECT_EQ(boomerang->Parent, f.pc);
    EXPECT_EQ(EFFECTS_EVENT_ORDER, 1);
    EXPECT_TRUE(HasLabelPrefix(Attack_History, "ANIM_1_"));
}

}  // namespace
