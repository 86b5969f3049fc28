// Installing and extracting parts and loading ammunition: the targets of
// the engineer's roll by kind, scale, size and complexity, the outcome
// bands, what an attempt costs, which parts may come out, and the
// magazines.  Rolls come from queued draws on a worker whose Mecha
// Engineering is 5, so each roll is one open-ended d12.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvintrinsic.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "combat/effects.h"
#include "kinds/hvweapon.h"
#include "tests/support/boardmake.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

using hvtest::AddBare;
using hvtest::AddBareSub;

// Drives InstallItem, ExtractItem, the ammunition functions and their front ends on a small mecha,
// with the random draws queued so that each outcome band is hit exactly. A typical test hangs a
// part in the mecha's inventory or in its arm, queues a roll, makes the attempt, and checks where
// the part ended up, what was reported and what it cost. Rolls and menu answers must be queued
// before the call that uses them. An attempt that destroys the part sets the caller's pointer to
// null, so tests check it before reading the part again. The options, the draws and the scripted
// records are shared state.
class InstallExtract : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        InitI18nMsgModule();
        InitBackpackModule();
        gb->Scale = 2;
        pc = BodiedCharacter(10);
        // This rank gives the character the skill value 5 that TheWorkerRollsOneD12 checks.
        SetNAtt(pc->NA, NAG_SKILL, NAS_MECHAENGINEERING, 1);
        SetSAtt(pc->SA, "NAME <Wrench>");
        // The mecha and its two modules share size 5 and scale 2, so a part of scale 2 meets no
        // scale rule unless a test changes one of them.
        mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5, 2);
        SetSAtt(mecha->SA, "NAME <Hulk>");
        body = AddBareSub(mecha, GG_MODULE, GS_BODY, 5, 2);
        arm = AddBareSub(mecha, GG_MODULE, GS_ARM, 5, 2);
    }
    // The options are globals, and a test that stops at a failed assertion may leave one on, so
    // all are switched off before the modules close.
    void TearDown() override {
        for (bool* option : Options()) *option = false;
        FinishBackpackModule();
        FinishI18nMsgModule();
        scripted::Reset();
        BoardTest::TearDown();
    }
    // Gives addresses, so that a test can switch the globals themselves. LIMITLESS is among them,
    // and a loop over the single options has to skip it.
    static std::vector<bool*> Options() {
        return {&CHEAT_MECHACUSTOMIZE_LIMITLESS,      &CHEAT_MECHACUSTOMIZE_FREESUPPORT,
                &CHEAT_MECHACUSTOMIZE_FREECOCKPIT,    &CHEAT_MECHACUSTOMIZE_FREEMASTERGEAR,
                &CHEAT_MECHACUSTOMIZE_FREEPARENT,     &CHEAT_MECHACUSTOMIZE_FREESCALE,
                &CHEAT_MECHACUSTOMIZE_FREEMODIFIER,   &CHEAT_MECHACUSTOMIZE_FREEBODYMODULE,
                &CHEAT_MECHACUSTOMIZE_FREEINTEGRAL};
    }
    // Queues the draws that make the next d12 roll come to exactly r.
    static void QueueRoll(int32_t r) {
        // A face of 12 is rolled on, so a total can never stop at 12 or 24. A failed assertion
        // leaves only this helper: the calling test goes on without the queued roll.
        ASSERT_NE(r % 12, 0) << "an open-ended d12 never totals a multiple of 12";
        std::vector<int32_t> draws;
        // Draws count from 0, so 11 is a face of 12, which is rolled on and added. For 30 the
        // queue is 11, 11, 5, that is 12 + 12 + 6.
        for (; r > 12; r -= 12) draws.push_back(11);
        draws.push_back(r - 1);
        QueueRandomDraws(draws);
    }
    // A part carried by the mecha, ready to be installed.
    GearPtr Carried(int16_t kind, int16_t sub = 0, int16_t size = 1, int16_t scale = 2) {
        // The defaults give a part of size 1 at the mecha's own scale, which leaves the kind as
        // the main thing that sets the target.
        return AddBare(mecha->InvCom, mecha, kind, sub, size, scale);
    }
    static int32_t SkillXP(GearPtr g) { return NAttValue(g->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + NAS_MECHAENGINEERING); }
    static int32_t TotalXP(GearPtr g) { return NAttValue(g->NA, NAG_EXPERIENCE, NAS_TOTALXP); }
    // Compares whole lines, including the "> " that stands before each recorded message, so a
    // longer message holding the same text does not count.
    static bool Logged(const std::string& text) {
        for (const std::string& line : scripted::MessageLog()) {
            if (line == "> " + text) return true;
        }
        return false;
    }
    // Installs with the roll r into the slot; true when installed.
    bool InstallWith(int32_t r, GearPtr slot, GearPtr& item) {
        // Rested for every attempt: each one costs a mental point.
        SetNAtt(pc->NA, NAG_CONDITION, NAS_MENTALDOWN, 0);
        QueueRoll(r);
        // With neither board nor list the worker's own skill makes the roll. The item goes by
        // reference and comes back null when it is wrecked.
        return InstallItem(nullptr, nullptr, pc, slot, item);
    }

    GearPtr pc = nullptr;
    GearPtr mecha = nullptr, body = nullptr, arm = nullptr;
};

// The queued rolls of the other tests rest on this. A higher skill rolls more dice, which would
// spread the queued draws over them and change the total.
TEST_F(InstallExtract, TheWorkerRollsOneD12) { EXPECT_EQ(SkillValue(pc, NAS_MECHAENGINEERING), 5); }

// Into the mecha itself (a master: no complexity penalty), each kind's
// target is the roll that still fails; one more installs.
TEST_F(InstallExtract, TheKindSetsTheInstallTarget) {
    struct Case {
        const char* name;
        int16_t kind;
        int32_t target;
    };
    // For the sensor a roll of 30 still fails and 31 installs. No target here, nor the number
    // after it, is a multiple of 12, so the die can make each roll.
    const Case cases[] = {
        {"a mecha", GG_MECHA, 20},        {"an abstract gear", GG_SCENE, 20}, {"a module", GG_MODULE, 15},
        {"a weapon", GG_WEAPON, 10},      {"a movement system", GG_MOVESYS, 10}, {"a sensor", GG_SENSOR, 30},
        {"a modifier", GG_MODIFIER, 25}, {"a shield", GG_SHIELD, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPtr item = Carried(c.kind, 0, 1);
        EXPECT_FALSE(InstallWith(c.target, mecha, item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(IsInvCom(item)) << "nothing moves between the targets";
        // The same item is tried again, which works only because the failure left it in the
        // inventory. Installed parts stay on the mecha for the later cases; as a master gear it
        // pays no penalty for them.
        EXPECT_TRUE(InstallWith(c.target + 1, mecha, item));
        EXPECT_EQ(item->Parent, mecha);
        EXPECT_TRUE(IsSubCom(item));
    }
}

TEST_F(InstallExtract, ASmallerScaleHalvesTheTarget) {
    // The sensor's 30 becomes 15 because its scale 0 is below the mecha's 2: 15 fails and 16
    // installs.
    GearPtr sensor = Carried(GG_SENSOR, 0, 1, 0);
    EXPECT_FALSE(InstallWith(15, mecha, sensor));
    EXPECT_TRUE(InstallWith(16, mecha, sensor));
}

TEST_F(InstallExtract, ASizeSixModuleWrecksOnlyBelowThree) {
    GearPtr module = Carried(GG_MODULE, GS_ARM, 6);
    // A roll of exactly 3 is a plain failure, so the same module is still there for the roll of 2.
    EXPECT_FALSE(InstallWith(3, mecha, module));
    ASSERT_NE(module, nullptr) << "the wreck target 8 - 6 is raised to 3";
    EXPECT_FALSE(InstallWith(2, mecha, module));
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(mecha->InvCom, nullptr) << "the wrecked module is freed";
}

TEST_F(InstallExtract, OverTheSlotsComplexityAddsThePenalty) {
    GearPtr weapon = Carried(GG_WEAPON, 0, 1);
    const int32_t slotCom = ComponentComplexity(arm);
    const int32_t itemCom = ComponentComplexity(weapon);
    // Filling the arm until the weapon goes over by 4.
    int32_t used = SubComComplexity(arm);
    // Each sensor adds 1, so the loop stops when the weapon would put the arm exactly 4 over. The
    // assertion below guards that step of 1, on which the expected penalty depends.
    while (itemCom + used < slotCom + 4) {
        AddBareSub(arm, GG_SENSOR, 0, 1, 2);
        used = SubComComplexity(arm);
    }
    ASSERT_EQ(itemCom + used - slotCom, 4) << "parts of complexity 1 fill the arm exactly";
    // Being 4 over adds 9 to the weapon's target of 10, so 19 still fails and 20 installs.
    EXPECT_FALSE(InstallWith(10 + 9, arm, weapon));
    EXPECT_TRUE(InstallWith(10 + 9 + 1, arm, weapon));
    // A master gear as slot never pays it.
    GearPtr other = Carried(GG_WEAPON, 0, 1);
    // Fills the mecha until the weapon no longer fits. The roll of 11 then succeeds only if no
    // penalty is added to the weapon's 10.
    while (SubComComplexity(mecha) + ComponentComplexity(other) <= ComponentComplexity(mecha)) {
        AddBareSub(mecha, GG_SENSOR, 0, 1, 2);
    }
    EXPECT_TRUE(InstallWith(11, mecha, other));
}

TEST_F(InstallExtract, WhatASuccessTeachesAndWhatEveryAttemptCosts) {
    GearPtr weapon = Carried(GG_WEAPON, 0, 1);
    const int16_t mental = CurrentMental(pc);
    EXPECT_TRUE(InstallWith(11, arm, weapon));
    // One point is for the attempt and five are for the success; the failure below adds just the
    // one.
    EXPECT_EQ(SkillXP(pc), 6);
    EXPECT_EQ(TotalXP(pc), 10);
    EXPECT_EQ(CurrentMental(pc), mental - 1);
    GearPtr sensor = Carried(GG_SENSOR, 0, 1);
    // Calls InstallItem directly because InstallWith would first restore the mental points and
    // hide the second one spent. The roll of 5 is far below the sensor's target of 30.
    QueueRoll(5);
    EXPECT_FALSE(InstallItem(nullptr, nullptr, pc, arm, sensor));
    EXPECT_EQ(SkillXP(pc), 7) << "a failure still teaches a point";
    EXPECT_EQ(CurrentMental(pc), mental - 2);
}

TEST_F(InstallExtract, WithoutMentalPointsNothingIsRolledOrCharged) {
    Place(pc, 5, 5, NAV_DEFPLAYERTEAM);
    OnBoard(pc);
    // Nothing is spent yet, so taking the whole current value brings the character down to zero.
    SetNAtt(pc->NA, NAG_CONDITION, NAS_MENTALDOWN, CurrentMental(pc));
    ASSERT_LT(CurrentMental(pc), 1);
    GearPtr weapon = Carried(GG_WEAPON, 0, 1);
    // The draw count and the call time are noted before the attempt. A board is passed, since
    // without one a charge of time could not show up here.
    const uint64_t draws = RandomDrawCount();
    const int32_t callTime = NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME);
    EXPECT_FALSE(InstallItem(gb, nullptr, pc, arm, weapon));
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_EQ(NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME), callTime);
    EXPECT_EQ(SkillXP(pc), 0);
    // The front end then reports the bare failure.
    scripted::PushMenuValue(FindGearIndex(mecha, arm));
    scripted::PushMenuCancel();
    InstallFrontend(gb, nullptr, pc, mecha, weapon);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("INSTALL_FAIL"), GearName(weapon))));
}

TEST_F(InstallExtract, RefusalsBeforeTheRoll) {
    GearPtr weapon = Carried(GG_WEAPON, 0, 1);
    GearPtr inside = AddBareSub(weapon, GG_AMMO, 0, 1, 2);
    const uint64_t draws = RandomDrawCount();
    // The item parameter is written through, so a null item has to be passed as a variable.
    GearPtr none = nullptr;
    EXPECT_FALSE(InstallItem(nullptr, nullptr, pc, weapon, weapon)) << "into itself";
    EXPECT_FALSE(InstallItem(nullptr, nullptr, pc, inside, weapon)) << "into a part of itself";
    EXPECT_FALSE(InstallItem(nullptr, nullptr, pc, arm, none));
    EXPECT_FALSE(InstallItem(nullptr, nullptr, nullptr, arm, weapon));
    arm->Scale = 0;
    EXPECT_FALSE(InstallItem(nullptr, nullptr, pc, arm, weapon)) << "a slot of scale 0";
    // One check covers the five refusals above: none of them got as far as a roll.
    EXPECT_EQ(RandomDrawCount(), draws);
    // The slot still has scale 0; only the option has changed, and the weapon goes in at its usual
    // first success of 11.
    CHEAT_MECHACUSTOMIZE_FREESCALE = true;
    EXPECT_TRUE(InstallWith(11, arm, weapon));
}

TEST_F(InstallExtract, TheFrontEndReportsEachOutcome) {
    GearPtr weapon = Carried(GG_WEAPON, 0, 1);
    SetSAtt(weapon->SA, "NAME <Lancer>");
    GearPtr sensor = Carried(GG_SENSOR, 0, 1);
    SetSAtt(sensor->SA, "NAME <Eye>");
    GearPtr module = Carried(GG_MODULE, GS_ARM, 6);
    SetSAtt(module->SA, "NAME <Limb>");
    const int32_t armNumber = FindGearIndex(mecha, arm);
    QueueRoll(11);
    scripted::PushMenuValue(armNumber);
    scripted::PushMenuCancel();
    InstallFrontend(nullptr, nullptr, pc, mecha, weapon);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("INSTALL_OK"), "Lancer")));
    const std::string info = "Eye cmx:" + BStr(ComponentComplexity(sensor)) + ". " + MsgString("BACKPACK_InstallInfo");
    QueueRoll(5);
    // The number is looked up again because installing the weapon renumbered the tree. Carried
    // parts count before installed ones, so the arm was 5, after three carried parts and the body,
    // and is now 4.
    scripted::PushMenuValue(FindGearIndex(mecha, arm));
    scripted::PushMenuCancel();
    InstallFrontend(nullptr, nullptr, pc, mecha, sensor);
    EXPECT_TRUE(Logged(info));
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("INSTALL_FAIL"), "Eye")));
    // Only the mecha itself takes a module.
    QueueRoll(1);
    scripted::PushMenuValue(0);
    InstallFrontend(nullptr, nullptr, pc, mecha, module);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("INSTALL_WRECK"), "Limb")));
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(scripted::PendingSteps(), 0u) << "a wrecked part ends the menu";
}

TEST_F(InstallExtract, AnActiveMechaRefusesBoth) {
    Mek m = Battroid();
    Rescale(m.mecha, 2);
    Seat(m, pc);
    ASSERT_TRUE(GearActive(m.mecha));
    GearPtr item = AddBare(m.mecha->InvCom, m.mecha, GG_WEAPON, 0, 1, 2);
    InstallFrontend(nullptr, nullptr, pc, m.mecha, item);
    EXPECT_TRUE(Logged(MsgString("INSTALL_NOTACTIVE")));
    GearPtr part = m.sensor;
    ExtractFrontend(nullptr, nullptr, pc, m.mecha, part);
    EXPECT_TRUE(Logged(MsgString("EXTRACT_NOTACTIVE")));
    // The refusal comes before a menu is offered, which is why no answers are queued in this test.
    EXPECT_EQ(scripted::MenusOffered().size(), 0u);
}

// Above the target the part comes out; between the targets it is
// destroyed; at or below the wreck target nothing happens.
TEST_F(InstallExtract, TheExtractionBands) {
    struct Case {
        const char* name;
        int32_t offset;  // from the wreck target
        bool result;
        bool exists;
        bool out;
    };
    // The probe is there only to read the complexity of such a module. It is taken out again
    // before the cases run.
    GearPtr probe = AddBareSub(arm, GG_MODULE, GS_ARM, 6, 2);
    const int32_t wreck = ComponentComplexity(probe) + 2;
    // For a module the gap between the targets is 8 less its size, here 2. The offsets tried are
    // therefore 3, 2, 1, 0 and -1.
    const int32_t target = wreck + 8 - 6;
    RemoveGear(arm->SubCom, probe);
    const Case cases[] = {
        {"above the target", target - wreck + 1, true, true, true},
        {"at the target", target - wreck, true, false, false},
        {"just above the wreck target", 1, true, false, false},
        {"at the wreck target", 0, false, true, false},
        {"below the wreck target", -1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if ((wreck + c.offset) % 12 == 0) continue;  // a roll the die cannot make
        GearPtr module = AddBareSub(mecha, GG_MODULE, GS_ARM, 6, 2);
        QueueRoll(wreck + c.offset);
        // True covers both a part that came out and one that broke; only the pointer tells them
        // apart.
        EXPECT_EQ(ExtractItem(nullptr, nullptr, pc, mecha, module), c.result);
        EXPECT_EQ(module != nullptr, c.exists);
        if (module != nullptr) {
            EXPECT_EQ(IsInvCom(module), c.out) << "a part that comes out goes to the receiver's inventory";
            EXPECT_EQ(IsSubCom(module), !c.out);
            // Clears the surviving module from whichever list now holds it, so that the next case
            // starts from the same mecha.
            if (c.out) RemoveGear(mecha->InvCom, module);
            else RemoveGear(mecha->SubCom, module);
        }
    }
}

TEST_F(InstallExtract, ExtractTargets) {
    // A part of smaller scale than its parent: wreck target + 5.
    GearPtr small = AddBareSub(arm, GG_WEAPON, 0, 1, 0);
    const int32_t smallWreck = ComponentComplexity(small) + 2;
    QueueRoll(smallWreck + 5);
    EXPECT_TRUE(ExtractItem(nullptr, nullptr, pc, mecha, small));
    EXPECT_EQ(small, nullptr) << "at the target it breaks";
    // Otherwise wreck target + 10 - its unscaled hit points.
    GearPtr gun = AddBareSub(arm, GG_WEAPON, 0, 3, 2);
    const int32_t wreck = ComponentComplexity(gun) + 2;
    // The target stays at least one above the wreck target, even when the part has so many hit
    // points that the sum falls below it.
    const int32_t target = std::max(wreck + 10 - UnscaledMaxDamage(gun), wreck + 1);
    // Steps over a roll that the die cannot make: a target of 11 would need 12, so 13 is rolled,
    // which is still above the target.
    const int32_t r = (target + 1) % 12 == 0 ? target + 2 : target + 1;
    QueueRoll(r);
    EXPECT_TRUE(ExtractItem(nullptr, nullptr, pc, mecha, gun));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Parent, mecha);
    EXPECT_EQ(SkillXP(pc), 1 + 1 + 2) << "a point per attempt and two more for a part that comes out";
}

TEST_F(InstallExtract, FiveReactionTimesPerAttemptWithABoard) {
    Place(pc, 5, 5, NAV_DEFPLAYERTEAM);
    OnBoard(pc);
    gb->ComTime = 100;
    const int32_t reaction = ReactionTime(pc);
    GearPtr weapon = Carried(GG_WEAPON, 0, 1);
    QueueRoll(5);
    EXPECT_FALSE(InstallItem(gb, nullptr, pc, arm, weapon));
    EXPECT_EQ(NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME), 100 + 5 * reaction);
    GearPtr part = AddBareSub(arm, GG_WEAPON, 0, 1, 2);
    // The clock moves on, so the second check shows that the charge counts from the current time
    // and is not added to the earlier call time. The roll of 1 leaves the part in place, yet the
    // attempt costs the same.
    gb->ComTime = 1000;
    QueueRoll(1);
    EXPECT_FALSE(ExtractItem(gb, nullptr, pc, mecha, part));
    EXPECT_EQ(NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME), 1000 + 5 * reaction);
}

// With a board the roll is team 1's skill; without one the list's; with
// neither the worker's own.  An expert rolls more dice, so more draws.
TEST_F(InstallExtract, WhoseSkillRolls) {
    GearPtr expert = BodiedCharacter(10);
    SetNAtt(expert->NA, NAG_SKILL, NAS_MECHAENGINEERING, 10);
    auto drawsFor = [&](GameBoard* board, GearPtr list) {
        GearPtr weapon = Carried(GG_WEAPON, 0, 1);
        // A draw of 1 is a face of 2, which no die rolls on, so the number of draws equals the
        // number of dice. Eight are more than the largest roll here needs.
        QueueRandomDraws(std::vector<int32_t>(8, 1));
        const uint64_t before = RandomDrawCount();
        InstallItem(board, list, pc, arm, weapon);
        const uint64_t n = RandomDrawCount() - before;
        // Drops the draws left in the queue, so that one call cannot feed the next. The count is
        // taken before this.
        ResetRandomForTests();
        return n;
    };
    EXPECT_EQ(drawsFor(nullptr, nullptr), 1u);
    EXPECT_EQ(drawsFor(nullptr, gears_), 3u) << "the list's team skill, 15: d10 + d12 and a d12";
    Place(pc, 5, 5, NAV_DEFPLAYERTEAM);
    OnBoard(pc);
    Place(expert, 6, 6, 2);
    OnBoard(expert);
    // The list that gave three draws above is passed again, yet with a board it has no say: only
    // the team on the board counts.
    EXPECT_EQ(drawsFor(gb, gears_), 1u) << "an expert of another team does not help";
    SetNAtt(expert->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
    EXPECT_EQ(drawsFor(gb, nullptr), 3u);
}

TEST_F(InstallExtract, WhichPartsMayComeOut) {
    GearPtr support = AddBareSub(body, GG_SUPPORT, GS_GYRO, 1, 2);
    GearPtr cockpit = AddBareSub(body, GG_COCKPIT, 0, 0, 2);
    GearPtr pilot = BodiedCharacter(10);
    GearPtr loose = AddBare(gears_, nullptr, GG_WEAPON, 0, 1, 2);
    GearPtr personal = AddBare(gears_, nullptr, GG_MODULE, GS_ARM, 1, 0);
    GearPtr scaleless = AddBareSub(personal, GG_WEAPON, 0, 1, 0);
    GearPtr modifier = AddBareSub(arm, GG_MODIFIER, 0, 1, 2);
    GearPtr head = AddBareSub(mecha, GG_MODULE, GS_HEAD, 3, 2);
    AddBareSub(head, GG_COCKPIT, 0, 0, 2);
    GearPtr integral = AddBareSub(arm, GG_WEAPON, 0, 2, 2);
    SetNAtt(integral->NA, NAG_INTRINSIC, NAS_INTEGRAL, 1);
    // The control case, with the kind, size and parent of the integral part but not its mark.
    GearPtr plain = AddBareSub(arm, GG_WEAPON, 0, 2, 2);
    struct Case {
        const char* name;
        GearPtr part;
        bool* option;  // the option that frees it; none: never without LIMITLESS
        bool byDefault;
    };
    // The body also holds the cockpit added above, and its own option is still expected to free
    // it, while the head with a cockpit has no option of its own.
    const Case cases[] = {
        {"a support system", support, &CHEAT_MECHACUSTOMIZE_FREESUPPORT, false},
        {"a cockpit", cockpit, &CHEAT_MECHACUSTOMIZE_FREECOCKPIT, false},
        {"a master gear", pilot, &CHEAT_MECHACUSTOMIZE_FREEMASTERGEAR, false},
        {"a part without parent", loose, &CHEAT_MECHACUSTOMIZE_FREEPARENT, false},
        {"a part of a scale-0 parent", scaleless, &CHEAT_MECHACUSTOMIZE_FREESCALE, false},
        {"a modifier", modifier, &CHEAT_MECHACUSTOMIZE_FREEMODIFIER, false},
        {"the body module", body, &CHEAT_MECHACUSTOMIZE_FREEBODYMODULE, false},
        {"a module holding a cockpit", head, nullptr, false},
        {"an integral part", integral, &CHEAT_MECHACUSTOMIZE_FREEINTEGRAL, false},
        {"any other part", plain, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanBeExtracted(c.part), c.byDefault);
        // Every other option leaves the answer alone.
        for (bool* option : Options()) {
            // The part's own option and LIMITLESS do change the answer, so they are tried
            // separately below.
            if (option == c.option || option == &CHEAT_MECHACUSTOMIZE_LIMITLESS) continue;
            *option = true;
            EXPECT_EQ(CanBeExtracted(c.part), c.byDefault);
            *option = false;
        }
        if (c.option != nullptr) {
            *c.option = true;
            EXPECT_TRUE(CanBeExtracted(c.part));
            *c.option = false;
        }
        // This one option overrides every rule in the table, also for the head that no single
        // option frees.
        CHEAT_MECHACUSTOMIZE_LIMITLESS = true;
        EXPECT_TRUE(CanBeExtracted(c.part));
        CHEAT_MECHACUSTOMIZE_LIMITLESS = false;
    }
    // Stays on for the last check: even without limits a null part is refused. TearDown switches
    // it off.
    CHEAT_MECHACUSTOMIZE_LIMITLESS = true;
    EXPECT_FALSE(CanBeExtracted(nullptr));
}

TEST_F(InstallExtract, ARemovedHandWarnsAboutWeapons) {
    GearPtr hand = AddBareSub(arm, GG_HOLDER, GS_HAND, 1, 2);
    GearPtr heavy = AddBareSub(arm, GG_WEAPON, GS_BALLISTIC, 5, 2);
    SetSAtt(heavy->SA, "NAME <Big Gun>");
    SetNAtt(heavy->NA, NAG_GEAROPS, NAS_MASSADJUST, 0);
    // The adjustment is cleared first so that GearMass reads the plain mass, and then set to the
    // difference from 20. A plain mass of 12 would get 8 more.
    SetNAtt(heavy->NA, NAG_GEAROPS, NAS_MASSADJUST, 20 - GearMass(heavy));
    bool needHand = false;
    int16_t withHand = 0;
    // Makes sure the weapon is heavy enough to need a hand; otherwise a missing warning would
    // prove nothing. The call fills both variables, and only needHand is used.
    WeaponWeightModifier(heavy, 0, mecha, needHand, withHand);
    ASSERT_TRUE(needHand);
    // High enough for the hand to come out whole, which the assertion below confirms before the
    // warning is checked.
    QueueRoll(30);
    ExtractFrontend(nullptr, nullptr, pc, mecha, hand);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(Logged(ReplaceHash(I18N_MsgString("Check_WeaponsNeedHand", "KEIKOKU"), "Big Gun")));
}

TEST_F(InstallExtract, ANewMagazineSendsTheOldOneToTheInventory) {
    GearPtr gun = AddBareSub(arm, GG_WEAPON, GS_BALLISTIC, 5, 2);
    GearPtr old = AddBareSub(gun, GG_AMMO, 0, 5, 2);
    GearPtr fresh = Carried(GG_AMMO, 0, 5);
    EXPECT_TRUE(InstallAmmo(nullptr, mecha, gun, fresh));
    EXPECT_EQ(gun->SubCom, fresh);
    // With no next part the gun holds exactly one magazine: the old one was moved out, not pushed
    // down the list.
    EXPECT_EQ(fresh->Next, nullptr);
    // The old magazine goes to the user passed in, here the mecha, and not to the weapon that held
    // it.
    EXPECT_EQ(old->Parent, mecha);
    EXPECT_TRUE(IsInvCom(old));
    // Nothing but ammunition is loaded.
    GearPtr sensor = Carried(GG_SENSOR, 0, 1);
    EXPECT_FALSE(InstallAmmo(nullptr, mecha, gun, sensor));
    EXPECT_TRUE(IsInvCom(sensor));
    EXPECT_EQ(gun->SubCom, fresh);
}

TEST_F(InstallExtract, InstallAmmoChargesTheUserItselfAndNamesThePilot) {
    Mek m = Battroid();
    Rescale(m.mecha, 2);
    SetSAtt(m.mecha->SA, "NAME <Hulk>");
    Place(m.mecha, 4, 4, NAV_DEFPLAYERTEAM);
    // The mecha is set walking so that the check on its move action can show that loading does not
    // stop it.
    Move(m.mecha, MM_WALK, NAV_NORMSPEED);
    OnBoard(m.mecha);
    GearPtr gun = AddBareSub(m.arm, GG_WEAPON, GS_BALLISTIC, 5, 2);
    SetSAtt(gun->SA, "NAME <Gun>");
    GearPtr clip = AddBare(m.mecha->InvCom, m.mecha, GG_AMMO, 0, 5, 2);
    SetSAtt(clip->SA, "NAME <Clip>");
    const std::string loaded = I18N_MsgString("InstallAmmo", "Ammo loaded");
    gb->ComTime = 50;
    // No pilot: the mecha's "PILOT" attribute.
    SetSAtt(m.mecha->SA, "PILOT <Absent Ace>");
    EXPECT_TRUE(InstallAmmo(gb, m.mecha, gun, clip));
    // The text is filled from the inside out, in the order pilot, weapon, magazine.
    EXPECT_TRUE(Logged(ReplaceHash(ReplaceHash(ReplaceHash(loaded, "Absent Ace"), "Gun"), "Clip")));
    // Loading costs one reaction time, counted from the clock at 50, where installing or
    // extracting a part costs five.
    EXPECT_EQ(NAttValue(m.mecha->NA, NAG_ACTION, NAS_CALLTIME), 50 + ReactionTime(m.mecha));
    EXPECT_EQ(NAttValue(m.mecha->NA, NAG_ACTION, NAS_MOVEACTION), NAV_NORMSPEED) << "the user keeps moving";
    // With a pilot: the pilot's name.
    Seat(m, pc);
    GearPtr clip2 = AddBare(m.mecha->InvCom, m.mecha, GG_AMMO, 0, 5, 2);
    EXPECT_TRUE(InstallAmmo(gb, m.mecha, gun, clip2));
    EXPECT_TRUE(Logged(ReplaceHash(ReplaceHash(ReplaceHash(loaded, "Wrench"), "Gun"), GearName(clip2))));
    // A character loads for itself.
    GearPtr pistol = AddBare(gears_, nullptr, GG_WEAPON, GS_BALLISTIC, 1, 0);
    GearPtr bullets = AddBare(pc->InvCom, pc, GG_AMMO, 0, 1, 0);
    // Empties the message log, so that the lines reported for the mecha cannot satisfy the check
    // for the character.
    scripted::Reset();
    EXPECT_TRUE(InstallAmmo(nullptr, pc, pistol, bullets));
    EXPECT_TRUE(Logged(ReplaceHash(ReplaceHash(ReplaceHash(loaded, "Wrench"), GearName(pistol)), GearName(bullets))));
    EXPECT_FALSE(InstallAmmo(nullptr, pc, pistol, nullptr));
}

TEST_F(InstallExtract, NeedAmmo) {
    struct Case {
        int16_t kind, sub;
        bool need;
    };
    // The last case has the sub-kind of the first but is not a weapon, so the kind has to be
    // tested as well as the sub-kind.
    const Case cases[] = {
        {GG_WEAPON, GS_BALLISTIC, true}, {GG_WEAPON, GS_MISSILE, true}, {GG_WEAPON, GS_BEAMGUN, false},
        {GG_WEAPON, GS_MELEE, false},    {GG_AMMO, GS_BALLISTIC, false},
    };
    for (const Case& c : cases) {
        GearPtr g = AddBare(gears_, nullptr, c.kind, c.sub, 1, 0);
        EXPECT_EQ(NeedAmmo(g), c.need) << c.kind << "/" << c.sub;
    }
    EXPECT_FALSE(NeedAmmo(nullptr));
}

TEST_F(InstallExtract, ReloadAmmo) {
    GearPtr beam = AddBareSub(arm, GG_WEAPON, GS_BEAMGUN, 5, 2);
    const uint64_t draws = RandomDrawCount();
    EXPECT_FALSE(ReloadAmmo(nullptr, mecha, beam));
    // The refusal of the beam gun comes before any random draw.
    EXPECT_EQ(RandomDrawCount(), draws);
    GearPtr gun = AddBareSub(arm, GG_WEAPON, GS_BALLISTIC, 5, 2);
    EXPECT_FALSE(ReloadAmmo(nullptr, mecha, gun)) << "no ammunition anywhere";
    GearPtr spare = Carried(GG_AMMO, GS_BALLISTIC, 5);
    spare->Stat[STAT_AMMOPRESENT] = 10;
    EXPECT_TRUE(ReloadAmmo(nullptr, mecha, gun));
    EXPECT_EQ(gun->SubCom, spare);
    // True means that the gun is loaded, not that something was moved: the only spare is already
    // in it, and the inventory has none left.
    EXPECT_TRUE(ReloadAmmo(nullptr, mecha, gun)) << "already loaded";
}

}  // namespace
