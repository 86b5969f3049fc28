// Field repair paid out of the kits of the worker and its mecha, the repair
// entries of the item menu, shakedown and ransacking (money once, cockpits
// kept, destroyed cargo freed, locked containers shut, sums clamped, the
// get key at a wreck on the scene harness), and the robot-parts picker.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "player/backpack.h"
#include "tests/support/boardmake.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/menumodel.h"

namespace {

using hvtest::AddBare;
using hvtest::AddBareSub;

// Builds small gear trees by hand, runs one player action on them and checks the money, kits,
// damage and links left in the tree, along with what was logged. The scripted front end stands in
// for the player: menu picks and key commands are queued before the action, and the messages and
// menus it produced are read back afterwards. Where a repair must give an exact result, random
// draws are queued just before it. The expected amounts therefore depend on that order: build the
// tree, note the old values, queue the input, act, then compare.
class FieldRepair : public hvtest::BoardTest {
protected:
    // The front end is reset before the modules start, so a test begins without picks or messages
    // from an earlier one. TearDown undoes the steps in reverse order.
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        InitI18nMsgModule();
        InitBackpackModule();
    }
    void TearDown() override {
        FinishBackpackModule();
        FinishI18nMsgModule();
        scripted::Reset();
        BoardTest::TearDown();
    }
    // The skill goes into the kit's S and the fuel into its V. The amount is also part of the
    // name, so a test can tell from a message which kit ran out. A kit that is used up leaves its
    // owner's InvCom, so tests that expect this look at the list and not at the returned pointer.
    static GearPtr Kit(GearPtr owner, int16_t skill, int16_t amount) {
        GearPtr kit = AddBare(owner->InvCom, owner, GG_REPAIRFUEL, skill, amount, owner->Scale);
        SetSAtt(kit->SA, "NAME <Kit " + BStr(amount) + ">");
        return kit;
    }
    // A mechanic: Mecha Repair 10 and First Aid 1.
    GearPtr Mechanic() {
        GearPtr pc = BodiedCharacter(10);
        SetSAtt(pc->SA, "NAME <Fixer>");
        SetNAtt(pc->NA, NAG_SKILL, NAS_MECHAREPAIR, 10);
        // 20 is the First Aid skill number; the dead character test passes the same number to its
        // kit and to the repair.
        SetNAtt(pc->NA, NAG_SKILL, 20, 1);
        return pc;
    }
    // A mecha arm with plenty of damage to mend.
    GearPtr DamagedArm(Mek& m) {
        Rescale(m.mecha, 2);
        // One point below the maximum keeps the arm from being destroyed while leaving more damage
        // than the kits in the first two tests can mend, so there the fuel sets the size of the
        // repair.
        SetNAtt(m.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, GearMaxDamage(m.arm) - 1);
        return m.arm;
    }
    // Draws that make the mechanic's three repair dice roll high without
    // starting an open-ended reroll.
    static void GoodRolls() { QueueRandomDraws({8, 10, 8, 8, 10, 8, 8, 10, 8}); }
    // Matches a part of a line anywhere in the log. A line logged earlier in the same test also
    // counts, so a test that expects the same message twice must reset the front end in between.
    static bool Logged(const std::string& text) {
        for (const std::string& line : scripted::MessageLog()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Reads the money on this one gear; money on its parts or on a seated pilot is not added in.
    static int32_t Credits(GearPtr g) { return NAttValue(g->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    // Walks the siblings along Next without going into their parts, and gives 0 for an empty list.
    static int32_t Count(GearPtr list) {
        int32_t n = 0;
        for (GearPtr g = list; g != nullptr; g = g->Next) ++n;
        return n;
    }
};

TEST_F(FieldRepair, OnFootEveryPointComesFromTheOwnKits) {
    GearPtr pc = Mechanic();
    Mek m = Battroid();
    GearPtr arm = DamagedArm(m);
    GearPtr kit = Kit(pc, NAS_MECHAREPAIR, 8);
    // The worker stands outside the mecha, so these 20 points must stay out of the sum: with them
    // the repair could reach 28 instead of 8.
    GearPtr mechaKit = Kit(m.mecha, NAS_MECHAREPAIR, 20);
    const int32_t before = TotalRepairableDamage(arm, NAS_MECHAREPAIR);
    GoodRolls();
    DoFieldRepair(nullptr, pc, arm, NAS_MECHAREPAIR);
    EXPECT_EQ(before - TotalRepairableDamage(arm, NAS_MECHAREPAIR), 8);
    EXPECT_EQ(pc->InvCom, nullptr) << "the worker's kit is used up";
    EXPECT_EQ(mechaKit->V, 20) << "the target's kits are not the worker's";
    (void)kit;
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("PCREPAIR_UseSkill15"), GearName(arm))));
    // The spaces around the number keep a repair of 18 or 80 from passing as 8.
    EXPECT_TRUE(Logged(" 8 " + MsgString("PCREPAIR_Success15")));
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("PCREPAIR_FuelUsedUp"), "Kit 8")));
}

TEST_F(FieldRepair, APilotPaysWhatHisMechaCannot) {
    Mek m = Battroid();
    GearPtr arm = DamagedArm(m);
    GearPtr pilot = Mechanic();
    // Seating is what brings the mecha's kit into reach. The fuel is then 5 + 3 + 4 = 12, and the
    // arm has enough damage to use it all.
    Seat(m, pilot);
    Kit(m.mecha, NAS_MECHAREPAIR, 5);
    GearPtr own = Kit(pilot, NAS_MECHAREPAIR, 3);
    GearPtr spare = Kit(pilot, NAS_MECHAREPAIR, 4);
    GoodRolls();
    DoFieldRepair(nullptr, pilot, arm, NAS_MECHAREPAIR);
    EXPECT_TRUE(Logged(" 12 " + MsgString("PCREPAIR_Success15"))) << "5 in the mecha and 7 on the pilot";
    EXPECT_EQ(m.mecha->InvCom, nullptr);
    EXPECT_EQ(pilot->InvCom, nullptr);
    (void)own;
    (void)spare;
}

TEST_F(FieldRepair, ARepairOfEightTakesFiveFromTheMechaAndThreeFromThePilot) {
    Mek m = Battroid();
    GearPtr arm = DamagedArm(m);
    GearPtr pilot = Mechanic();
    Seat(m, pilot);
    Kit(m.mecha, NAS_MECHAREPAIR, 5);
    GearPtr own = Kit(pilot, NAS_MECHAREPAIR, 3);
    GearPtr spare = Kit(pilot, NAS_MECHAREPAIR, 20);
    // The fuel is 28; the damage is cut to 8 so that 8 is repaired.
    SetNAtt(arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 0);
    SetNAtt(m.leftLeg->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 8);
    ASSERT_EQ(TotalRepairableDamage(m.leftLeg, NAS_MECHAREPAIR), 8);
    GoodRolls();
    DoFieldRepair(nullptr, pilot, m.leftLeg, NAS_MECHAREPAIR);
    EXPECT_EQ(TotalRepairableDamage(m.leftLeg, NAS_MECHAREPAIR), 0);
    EXPECT_EQ(m.mecha->InvCom, nullptr) << "the mecha's 5 are used up";
    // The pilot pays the remaining 3, the carried kits first in list order.
    int32_t left = 0;
    // Sums what is still in the list instead of reading the two kit pointers, since an emptied kit
    // may be gone. The mecha covers 5 of the 8 points, so the pilot's 23 drop by 3 to 20.
    for (GearPtr g = pilot->InvCom; g != nullptr; g = g->Next) left += g->V;
    EXPECT_EQ(left, 3 + 20 - 3);
    (void)own;
    (void)spare;
}

TEST_F(FieldRepair, ADeadCharacterTakesMoreDamage) {
    GearPtr pc = Mechanic();
    Kit(pc, 20, 10);
    GearPtr body = BodiedCharacter(10);
    SetSAtt(body->SA, "NAME <Victim>");
    // The torso is gone; an arm still has wounds to treat.
    Wreck(LastGear(body->SubCom));
    GearPtr arm = Sub(body, GG_MODULE, GS_ARM, 2);
    // One point of damage on a part that still exists gets the attempt past the refusal for having
    // nothing to mend, so that the death of the patient is what decides.
    SetNAtt(arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
    ASSERT_TRUE(Destroyed(body));
    ASSERT_GT(TotalRepairableDamage(arm, 20), 0);
    // Fixed draws make the added damage an exact 30 instead of a range.
    QueueRandomDraws(std::vector<int32_t>(10, 0));
    const int32_t before = NAttValue(body->NA, NAG_DAMAGE, NAS_STRUCDAMAGE);
    DoFieldRepair(nullptr, pc, arm, 20);
    // The repair was aimed at the arm, yet the new damage is booked on the character at the root
    // of the tree.
    EXPECT_EQ(NAttValue(body->NA, NAG_DAMAGE, NAS_STRUCDAMAGE), before + 30);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("PCREPAIR_DEAD"), "Victim")));
}

TEST_F(FieldRepair, RefusalsSpendNothing) {
    GearPtr pc = Mechanic();
    Mek m = Battroid();
    GearPtr arm = DamagedArm(m);
    // Taken once before the three refusals and compared once after them, so a mental cost charged
    // by one of them would show.
    const int16_t mental = CurrentMental(pc);
    DoFieldRepair(nullptr, pc, arm, NAS_MECHAREPAIR);
    EXPECT_TRUE(Logged(MsgString("PCREPAIR_NoRepairFuel")));
    // With fuel now at hand, the next refusal can come only from the undamaged sensor.
    Kit(pc, NAS_MECHAREPAIR, 5);
    scripted::Reset();
    DoFieldRepair(nullptr, pc, m.sensor, NAS_MECHAREPAIR);
    EXPECT_TRUE(Logged(MsgString("PCREPAIR_NoDamageDone")));
    // The last call expects the same message as the first one, so the log must be empty here or
    // the old line would satisfy the check.
    scripted::Reset();
    // Without a worker there is nobody whose kits could be counted, and the refusal is the one for
    // missing fuel.
    DoFieldRepair(nullptr, nullptr, arm, NAS_MECHAREPAIR);
    EXPECT_TRUE(Logged(MsgString("PCREPAIR_NoRepairFuel")));
    EXPECT_EQ(CurrentMental(pc), mental);
    EXPECT_EQ(pc->InvCom->V, 5);
}

TEST_F(FieldRepair, OnlySkillsThePilotHasAndDamageTheyMendAreOffered) {
    GearPtr pc = Mechanic();
    Mek m = Battroid();
    GearPtr arm = DamagedArm(m);
    GearPtr hurt = BodiedCharacter(10);
    // A single point is enough for First Aid to be offered.
    SetNAtt(hurt->SubCom->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
    const std::string format = I18N_MsgString("BACKPACK_Repair");
    struct Case {
        const char* name;
        GearPtr item;
        // The expected lines in menu order, as text and returned value; an empty list means that
        // nothing is offered.
        std::vector<std::pair<std::string, int32_t>> entries;
    };
    // The mechanic has both skills in every case, so a missing entry comes from the kind of
    // damage: the arm does not get First Aid, and the character does not get Mecha Repair.
    const Case cases[] = {
        {"a mecha arm", arm, {{ReplaceHash(format, "Mecha Repair"), 101}}},
        {"a hurt character", hurt, {{ReplaceHash(format, "First Aid"), 103}}},
        {"an intact sensor", m.sensor, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RPGMenu* menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
        AddRepairOptions(menu, pc, c.item);
        std::vector<std::pair<std::string, int32_t>> got;
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) got.emplace_back(i->Msg, i->Value);
        EXPECT_EQ(got, c.entries);
        menumodel::DisposeRPGMenu(menu);
    }
}

TEST_F(FieldRepair, AWreckShakenTwicePaysOnce) {
    Mek m = Battroid();
    SetNAtt(m.mecha->NA, NAG_EXPERIENCE, NAS_CREDITS, 150);
    SetNAtt(m.arm->NA, NAG_EXPERIENCE, NAS_CREDITS, 50);
    // The money of the parts is added to that of the mecha: 150 + 50 = 200. It is taken off the
    // gears as it is counted, which is why the second call finds 0.
    EXPECT_EQ(Shakedown(gb, m.mecha, 3, 4), 200);
    EXPECT_EQ(Shakedown(gb, m.mecha, 3, 4), 0);
    EXPECT_EQ(NAttValue(m.mecha->NA, NAG_EPISODEDATA, NAS_RANSACKED), 1);
    EXPECT_EQ(Credits(m.arm), 0);
    EXPECT_EQ(Shakedown(gb, nullptr, 3, 4), 0);
}

TEST_F(FieldRepair, CargoLandsOnTheSpotAndThePilotKeepsHisThings) {
    Mek m = Battroid();
    GearPtr pilot = BodiedCharacter(10);
    Seat(m, pilot);
    GearPtr wallet = AddBare(pilot->InvCom, pilot, GG_SWAG, 0, 1, 0);
    SetNAtt(pilot->NA, NAG_EXPERIENCE, NAS_CREDITS, 70);
    GearPtr crate = AddBare(m.mecha->InvCom, m.mecha, GG_SWAG, 0, 1, 2);
    // This weapon hangs two levels down, in the list of the part below the arm, so the search for
    // cargo has to go through the parts as well as the mecha's own list.
    GearPtr held = AddBare(m.arm->SubCom->InvCom, m.arm->SubCom, GG_WEAPON, 0, 1, 2);
    GearPtr broken = AddBare(m.mecha->InvCom, m.mecha, GG_SWAG, 0, 1, 2);
    // Destroyed cargo does not survive the shakedown, so this pointer must not be used after the
    // call.
    Wreck(broken);
    ASSERT_FALSE(NotDestroyed(broken));
    const int32_t onBoard = Count(gb->Meks);
    EXPECT_EQ(Shakedown(gb, m.mecha, 7, 8), 0) << "the pilot's money stays with him";
    EXPECT_EQ(Count(gb->Meks), onBoard + 2) << "the crate and the held weapon; the broken cargo is freed";
    // Cargo that was moved has to be a top-level gear of the board: no parent, a place in the Meks
    // list, and the coordinates given to the call.
    for (GearPtr g : {crate, held}) {
        EXPECT_EQ(g->Parent, nullptr);
        EXPECT_TRUE(IsFoundAlongTrack(gb->Meks, g));
        EXPECT_EQ(NAttValue(g->NA, NAG_LOCATION, NAS_X), 7);
        EXPECT_EQ(NAttValue(g->NA, NAG_LOCATION, NAS_Y), 8);
    }
    EXPECT_EQ(m.mecha->InvCom, nullptr);
    EXPECT_EQ(wallet->Parent, pilot);
    EXPECT_EQ(Credits(pilot), 70);
}

TEST_F(FieldRepair, RansackOpensWrecksAndOpenContainersOnly) {
    struct Case {
        const char* name;
        int16_t lock;
        bool destroyed;
        // The expected outcome: true means that the 40 credits are paid and the loot leaves the
        // container.
        bool emptied;
    };
    const Case cases[] = {
        {"a locked intact container", 5, false, false},
        {"an unlocked container", 0, false, true},
        {"a locked destroyed container", 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPtr chest = Door(10, 10);
        chest->Stat[STAT_LOCK] = c.lock;
        if (c.destroyed) Wreck(chest);
        SetNAtt(chest->NA, NAG_EXPERIENCE, NAS_CREDITS, 40);
        GearPtr loot = AddBare(chest->InvCom, chest, GG_SWAG, 0, 1, 0);
        EXPECT_EQ(Ransack(gb, 10, 10), c.emptied ? 40 : 0);
        EXPECT_EQ(loot->Parent == chest, !c.emptied);
        // The next case uses the same tile, so it has to be cleared. Loot that was taken out is a
        // board gear of its own and needs its own removal; otherwise it goes away with the chest.
        RemoveGear(gb->Meks, chest);
        if (c.emptied) RemoveGear(gb->Meks, loot);
    }
    // A working character at the spot is no wreck; elsewhere nothing counts.
    GearPtr standing = Walker(10, 10, 2);
    SetNAtt(standing->NA, NAG_EXPERIENCE, NAS_CREDITS, 9);
    EXPECT_EQ(Ransack(gb, 10, 10), 0);
    EXPECT_EQ(Ransack(nullptr, 10, 10), 0);
}

TEST_F(FieldRepair, SumsOfMoneyAreClampedTo32Bits) {
    // Two wrecks on one tile bring 4000000000 together, past the 32-bit limit of 2147483647. This
    // tests the sum across wrecks; the part below tests the sum inside a single mecha.
    for (int i = 0; i < 2; ++i) {
        Piloted p = Mecha(12, 12, 2, false);
        Wreck(p.mek.mecha);
        SetNAtt(p.mek.mecha->NA, NAG_EXPERIENCE, NAS_CREDITS, 2000000000);
    }
    EXPECT_EQ(Ransack(gb, 12, 12), 2147483647);
    Mek m = Battroid();
    SetNAtt(m.mecha->NA, NAG_EXPERIENCE, NAS_CREDITS, 2000000000);
    SetNAtt(m.arm->NA, NAG_EXPERIENCE, NAS_CREDITS, 2000000000);
    EXPECT_EQ(Shakedown(gb, m.mecha, 1, 1), 2147483647);
}

TEST_F(FieldRepair, ThePickerListsOnlyItsKinds) {
    GearPtr pc = BodiedCharacter(10);
    struct Part {
        int16_t kind, sub;
        const char* name;
    };
    // Repair kits are told apart by their skill: 15 and 23 are offered, 20 is not. The order here
    // is deliberately unlike the sorted order expected from the menu.
    const Part parts[] = {
        {GG_WEAPON, 0, "Gun"},         {GG_SHIELD, 0, "Shield"},  {GG_EXARMOR, 0, "Plate"},
        {GG_SENSOR, 0, "Eye"},         {GG_ELECTRONICS, 0, "Chip"}, {GG_REPAIRFUEL, 15, "Mecha Kit"},
        {GG_REPAIRFUEL, 23, "Tool Kit"}, {GG_REPAIRFUEL, 20, "Bandage"}, {GG_SWAG, 0, "Trinket"},
    };
    for (const Part& p : parts) SetSAtt(AddBare(pc->InvCom, pc, p.kind, p.sub, 1, 0)->SA, std::string("NAME <") + p.name + ">");
    // Gears are added at the end of the list, so the first one, the gun, is its head.
    GearPtr gun = pc->InvCom;
    GearPtr scope = AddBare(gun->InvCom, gun, GG_SWAG, 0, 1, 0);
    scripted::PushMenuItem("Gun");
    // The picker opens again after a pick, so the cancel is needed to end it.
    scripted::PushMenuCancel();
    GearPtr chosen = SelectRobotParts(gb, pc);
    const auto& menus = scripted::MenusOffered();
    ASSERT_FALSE(menus.empty());
    std::vector<std::string> offered;
    // Part lines start with three characters that are dropped before comparing. The exit line,
    // known by its value of -1, has no such prefix and is kept whole.
    for (const auto& item : menus[0].Items) offered.push_back(item.Msg.substr(item.Value == -1 ? 0 : 3));
    EXPECT_EQ(offered, (std::vector<std::string>{"Chip", "Eye", "Gun", "Mecha Kit", "Plate", "Shield", "Tool Kit",
                                                 MsgString("EXIT")}));
    EXPECT_EQ(menus[0].Zone, UIZone::ZONE_INVMENU);
    EXPECT_EQ(menus[0].Mode, RPMNOCLEANUP);
    ASSERT_EQ(chosen, gun);
    EXPECT_EQ(gun->Next, nullptr);
    EXPECT_EQ(gun->Parent, nullptr);
    EXPECT_EQ(scope->Parent, pc) << "what the part held stays with the character";
    // Chosen parts come back cut loose from the character, so the caller owns them and must
    // dispose of them.
    DisposeGear(chosen);
    EXPECT_EQ(SelectRobotParts(gb, nullptr), nullptr);
}

TEST_F(FieldRepair, ThePickerClosesAfterTheTenthPart) {
    GearPtr pc = BodiedCharacter(10);
    for (int i = 1; i <= 12; ++i) {
        // Two-digit numbers keep the names in number order when sorted, and no name is the
        // beginning of another, as W1 would be of W10.
        SetSAtt(AddBare(pc->InvCom, pc, GG_WEAPON, 0, 1, 0)->SA, "NAME <W" + std::string(i < 10 ? "0" : "") + BStr(i) + ">");
    }
    // Ten picks and no cancel: the picker has to close by itself while two weapons are still left
    // to offer.
    for (int i = 1; i <= 10; ++i) scripted::PushMenuItem("W" + std::string(i < 10 ? "0" : "") + BStr(i));
    GearPtr chosen = SelectRobotParts(gb, pc);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(scripted::MenusOffered().size(), 10u) << "no eleventh menu";
    int32_t n = 0;
    // The chosen parts are chained through Next, so ten picks give one list of ten.
    for (GearPtr g = chosen; g != nullptr; g = g->Next) ++n;
    EXPECT_EQ(n, 10);
    EXPECT_EQ(Count(pc->InvCom), 2);
    DisposeGear(chosen);
    scripted::PushMenuCancel();
    EXPECT_EQ(SelectRobotParts(gb, pc), nullptr) << "nothing chosen";
}

TEST_F(FieldRepair, OnTheHarnessGetAtAWreckWithMoneyLogsOnlyTheMoney) {
    const std::string mapFile = hvtest::Root() + "/field-repair-open.map";
    {
        GameBoard* open = NewMap();
        // The inner block ends the stream's life, which flushes and closes the file before the
        // harness reads it.
        std::ofstream out(mapFile, std::ios::binary);
        WriteMap(open->Map, out);
        DisposeMap(open);
    }
    struct Case {
        const char* name;
        bool bigCargo;  // a crate of mecha scale, too big for the character
    };
    for (const Case& c : {Case{"an empty wreck", false}, Case{"a wreck with cargo too big to carry", true}}) {
        SCOPED_TRACE(c.name);
        hvtest::SceneHarness h(5);
        ASSERT_NE(h.BuildMapBoard(mapFile), nullptr);
        GearPtr ann = h.PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM, 2);
        ASSERT_NE(ann, nullptr);
        const int32_t before = Credits(ann);
        Mek m = Battroid();
        // The mecha must leave the fixture's list before it is placed on the harness board, or two
        // lists would hold the same gear.
        DelinkGear(gears_, m.mecha);
        Wreck(m.body);
        SetNAtt(m.mecha->NA, NAG_EXPERIENCE, NAS_CREDITS, 250);
        if (c.bigCargo) {
            GearPtr crate = AddBare(m.mecha->InvCom, m.mecha, GG_SWAG, 0, 1, 2);
            SetSAtt(crate->SA, "NAME <Crate>");
        }
        h.Place(m.mecha, 10, 10, 2);  // a beaten enemy
        ASSERT_FALSE(GearOperational(m.mecha));
        h.StartScene();
        h.PlayerTurns = true;
        const bool savedAutosave = DOAUTOSAVE;
        // The autosave switch is global, so it is turned off for the run and put back before the
        // checks.
        DOAUTOSAVE = false;
        scripted::PushKeyCommand("Get");
        // Queued behind the get command, this ends the scene loop, and the check on Quit confirms
        // that the run got that far.
        scripted::PushKeyCommand("QuitGame");
        h.RunRealTime(600);
        DOAUTOSAVE = savedAutosave;
        EXPECT_TRUE(h.Quit());
        // The whole log is compared, so a message about the crate that is too big would fail the
        // second case.
        EXPECT_EQ(h.MessageLog(), (std::vector<std::string>{"> " + ReplaceHash(MsgString("YouFind$"), "250")}));
        EXPECT_EQ(Credits(ann), before + 250);
        EXPECT_EQ(Credits(m.mecha), 0);
    }
}

}  // namespace
