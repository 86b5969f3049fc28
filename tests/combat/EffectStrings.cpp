// Effect strings read into a request and invoked: attacks, status effects,
// healing and overload without a weapon.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvguard.h"
#include "kinds/hvweapon.h"
#include "tests/combat/combattest.h"
#include "tests/support/scripted_frontend.h"

namespace {

class EffectStrings : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        gb->ComTime = 100;
        ResetRandomForTests();
        SeedRandom(11);
    }
    void TearDown() override {
        ResetRandomForTests();
        CombatTest::TearDown();
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (SAttPtr s = Attack_History; s != nullptr; s = s->Next)
            if (UpCase(s->Info).rfind("ANNOUNCE_", 0) == 0) out.push_back(RetrieveAString(s->Info));
        return out;
    }
};

TEST_F(EffectStrings, ABlastStringHitsTheTargetAlone) {
    Fighter f = MakeFighter(5, 5, 1);
    GearPtr target = Walker(6, 5, 2);
    GearPtr neighbour = Walker(7, 5, 2);
    // A shield and a parrying weapon stand ready, but only the dodge may be
    // tried: the defence messages name the dodge alone.
    GearPtr shield = Inv(target->SubCom, GG_SHIELD, 0, 2);
    shield->Stat[STAT_SHIELDBONUS] = 5;
    CHEAT_PRINT_ATTEMPTDEFENSES = true;
    scripted::Reset();
    EffectFrontEnd(gb, f.pc, target, "0 5 0 10 BLAST 2 CanDodge", "Boom.");
    for (const std::string& line : scripted::MessageLog()) {
        EXPECT_EQ(line.find("Shield"), std::string::npos) << line;
        EXPECT_EQ(line.find("Parry"), std::string::npos) << line;
    }
    EXPECT_FALSE(scripted::MessageLog().empty());
    scripted::Reset();
    CHEAT_PRINT_ATTEMPTDEFENSES = false;
    HandleEffectString(gb, f.pc, target, "0 5 0 10 BLAST 2 CanDodge", "Boom.");
    // Only dodge (and stunt driving) may be tried, so the flags are the
    // dodge alone; the words stay whole.
    EXPECT_EQ(ATTACK_TMaster, target);
    EXPECT_EQ(ATTACK_ATTSKILLRANK, 10);
    EXPECT_TRUE(ATTACK_ITHIT || ATTACK_HIDEFROLL > 0);
    EXPECT_EQ(Struc(neighbour->SubCom), 0);
    const std::vector<std::string> msgs = Messages();
    ASSERT_FALSE(msgs.empty());
}

TEST_F(EffectStrings, FlagsAndWordsOfTheRest) {
    // Read through a status effect that no target can take: nothing runs,
    // but the dispatch is by type.
    Fighter f = MakeFighter();
    HandleEffectString(gb, nullptr, f.pc, "7 5 0 10 CanDodge", "");
    EXPECT_EQ(Attack_History, nullptr);
    HandleEffectString(gb, nullptr, f.pc, "-1 5 0 10", "");
    EXPECT_EQ(Attack_History, nullptr);
}

TEST_F(EffectStrings, StatusAndOverloadTies) {
    // Skill 0 rolls 0 and the resistance of a target with no dice rolls 0:
    // a tie, which the defence wins.
    Fighter f = MakeFighter();
    EffectRequest r;
    r.FXTYPE = FX_CAUSESTATUSFX;
    r.TARGET = f.pc;
    r.FXDICE = 1;
    r.FXOPTION = 1;
    r.FXSKILL = 0;
    ProcessStatusEffect(gb, r);
    EXPECT_EQ(Att(f.pc, NAG_STATUSEFFECT, 1), 0);
    Piloted p = Mecha(8, 8, 2);
    r.TARGET = p.mek.mecha;
    r.FXTYPE = FX_OVERLOAD;
    r.FXDICE = 4;
    QueueRandomDraws({3});
    ProcessOverloadEffect(gb, r);
    EXPECT_EQ(Att(p.mek.mecha, NAG_CONDITION, NAS_OVERLOAD), 3 + 2);
    EXPECT_TRUE(Messages().empty());
    // Overload on a character does nothing.
    r.TARGET = f.pc;
    ProcessOverloadEffect(gb, r);
    EXPECT_EQ(Att(f.pc, NAG_CONDITION, NAS_OVERLOAD), 0);
}

TEST_F(EffectStrings, HealingAnnouncedOnlyWhenSomethingIsRepaired) {
    Fighter f = MakeFighter();
    HandleEffectString(gb, nullptr, f.pc, "2 10 20 0", "");
    EXPECT_TRUE(Messages().empty());
    SetNAtt(f.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 3);
    ASSERT_EQ(TotalRepairableDamage(f.pc, 20), 3);
    QueueRandomDraws(std::vector<int32_t>(10, 1));
    HandleEffectString(gb, nullptr, f.pc, "2 10 20 0", "");
    const int32_t healed = 3 - TotalRepairableDamage(f.pc, 20);
    ASSERT_GT(healed, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{ReplaceHash(I18N_MsgString("ProcessHealingEffect",
                                                                              "Healing_Announce"),
                                                               GearName(f.pc), std::to_string(healed))});
}

TEST_F(EffectStrings, WeaponScaleAndLastingStatus) {
    // Every die shows its top face: skill 60 beats any resistance here.
    Piloted p = Mecha(8, 8, 2);
    p.mek.mecha->Scale = 2;
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC);
    EffectRequest r;
    r.FXTYPE = FX_CAUSESTATUSFX;
    r.TARGET = p.mek.mecha;
    r.WEAPON = gun;
    r.FXDICE = 1;
    r.FXOPTION = 5;  // haywire: takes hold on metal
    r.FXSKILL = 60;
    r.AF.CANRESIST = true;
    ASSERT_TRUE(SX_VUNERABILITY[5][0]);
    QueueRandomDraws(std::vector<int32_t>(40, 119));
    ProcessStatusEffect(gb, r);
    EXPECT_EQ(Att(p.mek.mecha, NAG_STATUSEFFECT, 5), 0);
    r.WEAPON = nullptr;
    QueueRandomDraws(std::vector<int32_t>(40, 119));
    ProcessStatusEffect(gb, r);
    EXPECT_EQ(Att(p.mek.mecha, NAG_STATUSEFFECT, 5), 1);
    // A lasting status stays lasting.
    SetNAtt(p.mek.mecha->NA, NAG_STATUSEFFECT, 5, -1);
    QueueRandomDraws(std::vector<int32_t>(40, 119));
    ProcessStatusEffect(gb, r);
    EXPECT_EQ(Att(p.mek.mecha, NAG_STATUSEFFECT, 5), -1);
    EXPECT_FALSE(Messages().empty());
}


TEST_F(EffectStrings, HugeNumbersAndLongStringsApplyPromptly) {
    // Hits times dice once took seconds: numbers near the 16-bit limit in
    // every field of each effect type, and a long string of flags.
    std::string manyWords = "0 5 0 10";
    while (manyWords.size() < 20000) manyWords += " CanDodge BLAST 2 BRUTAL HAYWIRE";
    const std::vector<std::string> strings = {
        std::string("A\xf5%666 5606 013661  16 CA"),
        "0 32767 32767 32767 CanDodge",
        "0 32767 32767 32767 BLAST 30 HYPER",
        "1 32767 32767 32767",
        "2 32767 32767 32767",
        "3 32767 32767 32767",
        manyWords,
    };
    // Generous for the sanitizer build; a release build runs far below.
    const auto bound = std::chrono::milliseconds(HV_DEBUG_BUILD ? 2000 : 100);
    for (const std::string& fx : strings) {
        Fighter f = MakeFighter();
        Piloted p = Mecha(8, 8, 2);
        const auto start = std::chrono::steady_clock::now();
        HandleEffectString(gb, f.pc, p.mek.mecha, fx, "");
        HandleEffectString(gb, nullptr, f.pc, fx, "");
        const auto spent = std::chrono::steady_clock::now() - start;
        EXPECT_LT(spent, bound) << fx.substr(0, 40);
    }
}

TEST_F(EffectStrings, LargeDamageClassesKeepTheirMeanAndRange) {
    // A damage class of 1000 is 199 tens of dice and a last die of 5.
    int64_t sum = 0;
    int16_t least = INT16_MAX, most = 0;
    constexpr int kRolls = 400;
    for (int i = 0; i < kRolls; ++i) {
        const int16_t r = RollDamage(1000, 0);
        sum += r;
        least = std::min(least, r);
        most = std::max(most, r);
    }
    EXPECT_GE(least, 1);
    EXPECT_LE(most, 1 + 9 * 199 + 9);
    EXPECT_NEAR(static_cast<double>(sum) / kRolls, 1 + 4.5 * 199 + 4.5, 15.0);
    // Small classes still take one draw per five points.
    QueueRandomDraws({3, 4, 1});
    EXPECT_EQ(RollDamage(12, 0), 1 + 3 + 4 + 1);
}

}  // namespace
