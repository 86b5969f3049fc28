// Host functions for ammunition, separation and transformation data and the
// actions: the forwarding functions beside their routines, the attribute
// readers' keys and missing values, speech and sounds, waiting against the
// clock, and the own-tree rule for every acting gear and the weapon it uses.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/action.h"
#include "combat/aibrain.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "tests/chips/hostcall.h"

namespace {

using hvtest::HostCallTest;

// Drives the host functions through Lua call strings and compares the shown answers, the changed
// gears and the logged refusals with what the C++ side holds. The fixture arms the chip's mecha
// and its enemy, then binds each gear to a Lua name so that call strings can mention it. Reader
// tests compare answers only, while action tests also read the gears afterwards, since a call
// without results shows "[]" whether it ran or was refused. The tests share the magazine state
// from the set-up: 10 rounds with 3 spent in the gun, and a full spare in the inventory.
class HostActions : public HostCallTest {
protected:
    // The base set-up must run first, because the gears built here hang from its mecha and enemy.
    // The names are bound last, once every pointer is set.
    void SetUp() override {
        HostCallTest::SetUp();
        pilot = LocatePilot(m);
        gun = Sub(m->SubCom, GG_WEAPON, GS_BALLISTIC, 7);
        gun->Stat[STAT_RANGE] = 5;
        mag = Sub(gun, GG_AMMO, GS_BALLISTIC, 7);
        mag->Stat[STAT_AMMOPRESENT] = 10;
        SetNAtt(mag->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 3);
        spare = Inv(m, GG_AMMO, GS_BALLISTIC, 7);
        spare->Stat[STAT_AMMOPRESENT] = 10;
        egun = Sub(enemy->SubCom, GG_WEAPON, GS_BALLISTIC, 7);
        team2 = TeamGear(2, "Reds");
        team2->Stat[STAT_TEAMORDERS] = 3;
        // The gun went in beneath the first subcomponent, so this sibling is still a part of the
        // mecha itself. It serves as the gear that is neither weapon nor ammunition.
        leg = m->SubCom->Next;
        Name("pilot", pilot);
        Name("gun", gun);
        Name("mag", mag);
        Name("spare", spare);
        Name("egun", egun);
        Name("team2", team2);
        Name("leg", leg);
    }
    int32_t CallTime(GearPtr g) const { return NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME); }
    GearPtr pilot = nullptr, gun = nullptr, mag = nullptr, spare = nullptr, egun = nullptr, team2 = nullptr,
            leg = nullptr;
};

TEST_F(HostActions, ReadersAnswerAsTheirRoutines) {
    struct Row {
        std::string call;
        std::string expected;
    };
    // Expected values are either literals from the fixture, such as 10 - 3 = 7 rounds remaining,
    // or direct calls of the C++ routine made before any Lua runs. GoodAmmo is the negation of
    // NotGoodAmmo. Both nil and the null reference that an unmatched GUID gives count as 0 rounds.
    const std::vector<Row> rows = {
        {"TeamOrders(team2)", "[3]"},
        {"AmmoPresent(mag)", "[10]"},
        {"AmmoSpent(mag)", "[3]"},
        {"Remaining_of_Ammo(mag)", "[7]"},
        {"Remaining_of_Ammo(nil)", "[0]"},
        {"Remaining_of_Ammo(GUID_to_Mek(gb, '{00000000-0000-0000-0000-000000000000}'))", "[0]"},
        {"NeedAmmo(gun)", ShownBool(NeedAmmo(gun))},
        {"NeedAmmo(leg)", ShownBool(NeedAmmo(leg))},
        {"GoodAmmo(gun, mag)", ShownBool(!NotGoodAmmo(gun, mag))},
        {"GoodAmmo(gun, leg)", ShownBool(!NotGoodAmmo(gun, leg))},
        {"SafeToFire(gb, m, gun, enemy)", ShownBool(SafeToFire(gb, m, gun, enemy))},
        {"WGoodness(gb, gun, enemy)", ShownInt(WGoodness(gb, gun, enemy))},
        {"WGoodness(gb, leg, enemy)", ShownInt(WGoodness(gb, leg, enemy))},
    };
    std::vector<std::string> calls;
    for (const Row& row : rows) calls.push_back(row.call);
    const std::vector<std::string> answers = ShowAll(calls);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(answers[i], rows[i].expected) << rows[i].call;
}

// Each key is a prefix plus its integers in decimal, sign included: -3 reads SEPARATE_WAIT_-3, and
// 5000000000 shows that keys are not cut to 32 bits. Number readers answer 0 for a missing entry
// and for text that is not wholly a number ("many", "12x"). IsSeparable hands back the text
// itself, so a missing entry gives an empty string.
TEST_F(HostActions, FormAndPurgeAttributesByDecimalKeys) {
    SetSAtt(m->SA, "SEPARABLE <2>");
    SetSAtt(m->SA, "TRANSFORMABLE <3>");
    SetSAtt(m->SA, "TRANSFORM_CURRENT <2>");
    SetSAtt(m->SA, "TRANSFORM_WAIT_1_2 <17>");
    SetSAtt(m->SA, "TRANSFORM_WAIT_2_1 <5>");
    SetSAtt(m->SA, "SEPARATE_WAIT_-3 <-1>");
    SetSAtt(m->SA, "SEPARATE_WAIT_1 <many>");
    SetSAtt(leg->SA, "SEPARATE_1 <yes>");
    SetSAtt(leg->SA, "TRANSFORM_GS_5000000000 <4>");
    SetSAtt(leg->SA, "TRANSFORM_GS_2 <12x>");
    EXPECT_EQ(ShowAll({"MaxSeparableMode(m)", "MaxTransformableMode(m)", "Transform_CurrentForm(m)",
                       "TransformWait(m, 1, 2)", "TransformWait(m, 2, 1)", "TransformWait(m, 1, 3)",
                       "SeparateWait(m, -3)", "SeparateWait(m, 1)", "SeparateWait(m, 2)", "IsSeparable(leg, 1)",
                       "IsSeparable(leg, 2)", "IsSeparable(m, 1)", "TransformGS(leg, 5000000000)",
                       "TransformGS(leg, 2)", "TransformGS(leg, 1)", "MaxSeparableMode(leg)"}),
              (std::vector<std::string>{"[2]", "[3]", "[2]", "[17]", "[5]", "[0]", "[-1]", "[0]", "[0]", "['yes']",
                                        "['']", "['']", "[4]", "[0]", "[0]", "[0]"}));
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
    // Only integers make keys.
    EXPECT_EQ(Show("TransformWait(m, 1, '2')"), qrl_lua::kIsLuaJit ? "[17]" : "[]");
    EXPECT_EQ(Show("IsSeparable(leg, true)"), "[]");
    EXPECT_EQ(Refused("IsSeparable"), 1);
}

TEST_F(HostActions, SpeechSoundsRepairsAndRolls) {
    SetSAtt(pilot->SA, "NAME <Bo>");
    scripted::Reset();
    // RollStep is random, so only its result type is checked. The sound named 'ab' plays nothing
    // and logs no error, which leaves boom.wav as the single entry below.
    EXPECT_EQ(ShowAll({"NPC_Speaks(gb, m, 'Hi')", "AIRepair(gb, m, leg, 10, 15)", "SoundEffect(gb, m, 'ab')",
                       "SoundEffect(gb, enemy, 'boom.wav')", "NPC_CombatTaunt(gb, m, 'CHAT_ATTACK')",
                       "NPC_Flirtation(gb, m, enemy)", "NPC_Chatting(gb, m, enemy)", "type(RollStep(10))"}),
              (std::vector<std::string>{"[]", "[]", "[]", "[]", "[]", "[]", "[]", "['number']"}));
    const auto& log = scripted::MessageLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "> [Bo]: Hi"), log.end());
    EXPECT_EQ(scripted::SoundsPlayed(), (std::vector<std::string>{"boom.wav"}));
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
}

TEST_F(HostActions, ReloadingAndLoading) {
    SetNAtt(mag->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 10);  // empty
    // The calls run in order: the empty magazine is no good, the reload swaps in the spare, and
    // the gun's first subcomponent then has 10 rounds.
    EXPECT_EQ(ShowAll({"GoodAmmo(gun, mag)", "ReloadAmmo(gb, m, gun)", "Remaining_of_Ammo(Mek_SubCom(gun))"}),
              (std::vector<std::string>{"[false]", "[true]", "[10]"}));
    EXPECT_EQ(spare->Parent, gun);
    EXPECT_EQ(mag->Parent, m) << "the spent magazine goes to the inventory";
    // InstallAmmo takes the magazine it is given even with no rounds left; unlike the reload, it
    // does not choose one.
    EXPECT_EQ(Show("InstallAmmo(gb, m, gun, mag)"), "[true]");
    EXPECT_EQ(mag->Parent, gun);
}

TEST_F(HostActions, WaitingRunsFromTheLaterOfCallTimeAndClock) {
    board->ComTime = 1000;
    Move(m, MM_WALK, NAV_NORMSPEED);
    // The call time lies ahead of the clock, so the wait counts from it: 1050 + 30 = 1080. Below,
    // 980 is already past, so the clock counts instead: 1000 + 30 = 1030.
    SetNAtt(m->NA, NAG_ACTION, NAS_CALLTIME, 1050);
    Step("WaitAMinute(gb, m, 30)");
    EXPECT_EQ(CallTime(m), 1080);
    EXPECT_EQ(NAttValue(m->NA, NAG_ACTION, NAS_MOVEACTION), NAV_STOP);
    SetNAtt(m->NA, NAG_ACTION, NAS_CALLTIME, 980);
    Step("WaitAMinute(gb, pilot, 30)");  // the pilot waits for its mecha
    EXPECT_EQ(CallTime(m), 1030);
}

TEST_F(HostActions, ActingGearsComeFromTheChipsOwnTree) {
    board->ComTime = 1000;
    // Call time and movement get known values so that a call slipping through would show: the
    // first row alone would move the call time from 1000 to 31000.
    SetNAtt(enemy->NA, NAG_ACTION, NAS_CALLTIME, 1000);
    Move(enemy, MM_WALK, NAV_NORMSPEED);
    GearPtr epilot = LocatePilot(enemy);
    // Counts the board's top-level gears, to catch one being added or removed by a call that
    // should have been refused.
    const size_t gearsBefore = [&] {
        size_t n = 0;
        for (GearPtr g = board->Meks; g != nullptr; g = g->Next) ++n;
        return n;
    }();
    struct Row {
        const char* call;
        const char* name;
    };
    // In most rows the acting gear is the enemy. The second AttackerFrontEnd row and InstallAmmo
    // let the chip's own mecha act but with the enemy's gun, which must be refused as well.
    const std::vector<Row> rows = {
        {"WaitAMinute(gb, enemy, 30000)", "WaitAMinute"},
        {"AI_Eject(enemy, gb)", "AI_Eject"},
        {"PrepAction(gb, enemy, 0)", "PrepAction"},
        {"GearUp(enemy)", "GearUp"},
        {"AIAttacker(gb, enemy, egun, m)", "AIAttacker"},
        {"AttackerFrontEnd(gb, enemy, egun, m, 0)", "AttackerFrontEnd"},
        {"AttackerFrontEnd(gb, m, egun, enemy, 0)", "AttackerFrontEnd"},
        {"ReloadAmmo(gb, enemy, egun)", "ReloadAmmo"},
        {"InstallAmmo(gb, m, egun, spare)", "InstallAmmo"},
        {"AIRepair(gb, enemy, enemy, 10, 15)", "AIRepair"},
        {"DoTransformation(gb, enemy, 2)", "DoTransformation"},
        {"DoPurgeParts(gb, enemy, 1)", "DoPurgeParts"},
        {"NPC_Speaks(gb, enemy, 'Hi')", "NPC_Speaks"},
        {"NPC_CombatTaunt(gb, enemy, 'CHAT_ATTACK')", "NPC_CombatTaunt"},
    };
    Name("epilot", epilot);
    for (const Row& row : rows) {
        EXPECT_EQ(Show(row.call), "[]") << row.call;
        // The refusal count tells a refused call from one that ran without results. It covers the
        // latest Show only, since both AttackerFrontEnd rows expect 1.
        EXPECT_EQ(Refused(row.name), 1) << row.call;
    }
    EXPECT_EQ(CallTime(enemy), 1000);
    EXPECT_EQ(NAttValue(enemy->NA, NAG_ACTION, NAS_MOVEACTION), NAV_NORMSPEED);
    EXPECT_EQ(LocatePilot(enemy), epilot) << "nobody ejected";
    EXPECT_EQ(spare->Parent, m);
    EXPECT_EQ(GearCurrentDamage(m), GearMaxDamage(m)) << "no attack made";
    size_t gearsAfter = 0;
    for (GearPtr g = board->Meks; g != nullptr; g = g->Next) ++gearsAfter;
    EXPECT_EQ(gearsAfter, gearsBefore);
    // Its own pilot acts for the chip's mecha; the target may be anyone.
    EXPECT_EQ(Show("WaitAMinute(gb, pilot, 5)"), "[]");
    EXPECT_EQ(Refused("WaitAMinute"), 0);
    // The enemy pilot is merely the one addressed here, so the own-tree rule does not apply to it.
    EXPECT_EQ(Show("NPC_Flirtation(gb, m, epilot)"), "[]");
    EXPECT_EQ(Refused("NPC_Flirtation"), 0);
}

}  // namespace
