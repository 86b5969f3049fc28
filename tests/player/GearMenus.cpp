// The gear menus of the player's screens: which lines each builder offers,
// the values its sub-item lines return, the item labels and their cut, the
// weapon menu's cockpit barrier and the next-weapon search.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/action.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "player/menugear.h"
#include "tests/kinds/gearbuild.h"
#include "ui/menumodel.h"

namespace {

using Lines = std::vector<std::pair<std::string, int32_t>>;

// Runs the menu builders on small gear trees and compares each line as a pair of shown text and
// returned value. A value of 1 or more is the number of a gear in a walk through the tree:
// FindGearIndex gives the number and LocateGearByNumber turns it back into the gear. Adding a gear
// can shift the numbers after it, so tests finish the tree before asking for them. Two global
// switches decide whether sub-items are shown, and the fixture saves and restores them around each
// test.
class GearMenus : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        savedSubItem = CHEAT_EQUIPITEM_SHOWSUBITEM;
        savedInstallSub = CHEAT_INSTALL_SHOWSUBITEM;
    }
    void TearDown() override {
        CHEAT_EQUIPITEM_SHOWSUBITEM = savedSubItem;
        CHEAT_INSTALL_SHOWSUBITEM = savedInstallSub;
        GearTreeTest::TearDown();
    }
    template <typename Builder>
    static Lines Build(Builder build) {
        // The lines are copied out before the menu is disposed, so results stay valid afterwards.
        // A builder's own return value is not passed on; tests that need it store it from inside
        // the lambda.
        RPGMenu* menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
        build(menu);
        Lines out;
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) out.emplace_back(i->Msg, i->Value);
        menumodel::DisposeRPGMenu(menu);
        return out;
    }
    static void Name(GearPtr g, const std::string& name) { SetSAtt(g->SA, "NAME <" + name + ">"); }
    bool savedSubItem = false;
    bool savedInstallSub = false;
};

TEST_F(GearMenus, SubItemUnderALegalSlotReturnsTheSlotDeeperOnesMinusTwo) {
    Mek m = Battroid();
    GearPtr hand = m.arm->SubCom;  // the arm's hand
    Name(hand, "Hand");
    GearPtr inside = Sub(hand, GG_SENSOR, GS_MAINSENSOR, 1);
    Name(inside, "Eye");
    GearPtr deeper = Sub(inside, GG_SENSOR, GS_MAINSENSOR, 1);
    Name(deeper, "Lens");
    GearPtr sword = Top(GG_WEAPON, GS_MELEE, 3);
    // Matching the scales helps the hand qualify as a slot for the sword, which the next check
    // confirms before the menu is built.
    sword->Scale = hand->Scale;
    ASSERT_TRUE(IsLegalSlot(hand, sword));
    const int32_t handNumber = FindGearIndex(m.mecha, hand);

    CHEAT_EQUIPITEM_SHOWSUBITEM = true;
    int32_t count = 0;
    const Lines lines = Build([&](RPGMenu* mn) { count = BuildSlotMenu(mn, m.mecha, sword); });
    // The returned count covers the gears walked in the whole mecha, not the lines added to the
    // menu.
    EXPECT_EQ(count, CountGearIndex(m.mecha));
    Lines mine;
    // The mecha's other slots also produce lines, so just the three named gears are kept for the
    // comparison.
    for (const auto& line : lines) {
        if (line.first.find("Hand") != std::string::npos || line.first.find("Eye") != std::string::npos ||
            line.first.find("Lens") != std::string::npos) {
            mine.push_back(line);
        }
    }
    // Each level below the slot adds three spaces before the arrow: three for the eye, six for the
    // lens. The eye returns the hand's number instead of its own, so picking it still equips into
    // the hand.
    EXPECT_EQ(mine, (Lines{{"Hand", handNumber}, {"   >" + ItemLabel(inside), handNumber},
                           {"      >" + ItemLabel(deeper), -2}}))
        << "the line right under the slot equips into the slot; a deeper one is refused";

    // With the switch off, the -2 lines must be gone, which the lower bound of 1 proves.
    CHEAT_EQUIPITEM_SHOWSUBITEM = false;
    for (const auto& line : Build([&](RPGMenu* mn) { BuildSlotMenu(mn, m.mecha, sword); })) {
        EXPECT_GE(line.second, 1) << line.first << ": without sub-items only legal slots are offered";
    }
}

TEST_F(GearMenus, InstallMenuOffersTheMasterAsZero) {
    Mek m = Battroid();
    Name(m.mecha, "Hull");
    GearPtr arm = Top(GG_MODULE, GS_ARM, 5);
    ASSERT_TRUE(CanBeInstalled(m.mecha, arm));
    // The first flag chooses between installing and loading. Installing adds the complexity in use
    // and the complexity available to the label, so the player can see whether the part fits.
    const Lines install = Build([&](RPGMenu* mn) { BuildSubMenu(mn, m.mecha, arm, true, false); });
    ASSERT_FALSE(install.empty());
    // Numbering below the master starts at 1, which leaves 0 free to mean the master itself.
    EXPECT_EQ(install[0], (std::pair<std::string, int32_t>{"Hull (" + BStr(SubComComplexity(m.mecha)) + "/" +
                                                               BStr(ComponentComplexity(m.mecha)) + ")",
                                                           0}));
    const Lines load = Build([&](RPGMenu* mn) { BuildSubMenu(mn, m.mecha, arm, false, false); });
    ASSERT_FALSE(load.empty());
    EXPECT_EQ(load[0], (std::pair<std::string, int32_t>{"Hull", 0})) << "loading names the part plainly";
    for (size_t i = 1; i < install.size(); ++i) EXPECT_GE(install[i].second, 1);
    EXPECT_EQ(BuildSubMenu(nullptr, nullptr, arm, true, false), 0);
}

TEST_F(GearMenus, ItemLabelsAndTheirCut) {
    GearPtr gun = Top(GG_WEAPON, GS_BALLISTIC, 6);
    Name(gun, "Gun");
    gun->Scale = 1;
    GearPtr shield = Top(GG_SHIELD, 0, 4);
    Name(shield, "Shield");
    GearPtr ammo = Top(GG_AMMO, GS_BALLISTIC, 6);
    Name(ammo, "Clip");
    ammo->Stat[STAT_AMMOPRESENT] = 20;
    // The label shows what is left and not what was spent: 20 present less 5 spent gives 15/20a.
    SetNAtt(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 5);
    GearPtr food = Top(GG_CONSUMABLE, 0, 1);
    Name(food, "Ration");
    food->Stat[STAT_FOODQUANTITY] = 3;
    struct Case {
        GearPtr gear;
        std::string suffix;
    };
    // Each case lists just the suffix; the start of the label must be the full gear name.
    const Case cases[] = {
        {gun, "  (DC:" + BStr(ScaleDC(6, 1)) + ")"},
        {shield, "  [AC:" + BStr(GearMaxArmor(shield)) + "]"},
        {ammo, "  (15/20a)"},
        {food, "  (3)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemLabel(c.gear), FullGearName(c.gear) + c.suffix);

    SetSAtt(food->SA, "DisallowSelling <yes>");
    SetSAtt(food->SA, "DisallowTransfering <yes>");
    // The notes follow the item label in a fixed order, the one about selling before the one about
    // transferring.
    EXPECT_EQ(InventoryLabel(food), ItemLabel(food) + I18N_MsgString("BuildInventoryMenu", "CannotBeSold") +
                                        I18N_MsgString("BuildInventoryMenu", "CannotBeTransfered"));
    SetSAtt(food->SA, "DisallowDropping <yes>");
    EXPECT_NE(InventoryLabel(food).find(I18N_MsgString("BuildInventoryMenu", "CannotBeDropped")),
              std::string::npos);
    EXPECT_EQ(ItemLabel(nullptr), "");
    // The kind is changed just for this check and put back right after it, so the rest of the test
    // and the teardown see an ordinary gear.
    food->G = GG_DISPOSEGEAR;
    EXPECT_EQ(InventoryLabel(food), "") << "a disposed gear has an empty label";
    food->G = GG_CONSUMABLE;

    // Long names are cut at 255 bytes, in the labels and in every line.
    GearPtr pc = Character();
    GearPtr longOne = Inv(pc, GG_WEAPON, GS_MELEE, 1);
    Name(longOne, std::string(300, 'x'));
    // The damage class suffix takes at least 8 characters, two spaces and then (DC:n), so the
    // uncut label must be longer than 255.
    ASSERT_GT(FullGearName(longOne).size() + 8, 255u) << "name and damage class together pass the cut";
    EXPECT_EQ(ItemLabel(longOne).size(), 255u);
    const Lines inv = Build([&](RPGMenu* mn) { BuildInventoryMenu(mn, pc, false); });
    ASSERT_EQ(inv.size(), 1u);
    EXPECT_EQ(inv[0].first.size(), 255u);
    const Lines tree = Build([&](RPGMenu* mn) { BuildGearMenu(mn, pc, false); });
    // The tree menu may offer other gears of the character too, so its lines are checked against
    // the limit and not for an exact length.
    for (const auto& line : tree) EXPECT_LE(line.first.size(), 255u);
}

TEST_F(GearMenus, EquipmentLinesNameWhereEachItemIs) {
    Mek m = Battroid();
    Name(m.mecha, "Hull");
    GearPtr hand = m.arm->SubCom;
    Name(hand, "Claw");
    GearPtr axe = Inv(hand, GG_WEAPON, GS_MELEE, 4);
    Name(axe, "Axe");
    GearPtr pilot = BodiedCharacter();
    Name(pilot, "Ace");
    Seat(m, pilot);
    // The pilot is a master gear but not the root of this menu, so what he carries himself is
    // listed, unlike the crate carried by the mecha.
    GearPtr pistol = Inv(pilot, GG_WEAPON, GS_BALLISTIC, 2);
    Name(pistol, "Pistol");
    GearPtr pilotHand = Sub(pilot, GG_HOLDER, GS_HAND, 0);
    Name(pilotHand, "Grip");
    GearPtr knife = Inv(pilotHand, GG_WEAPON, GS_MELEE, 1);
    Name(knife, "Knife");
    GearPtr crate = Inv(m.mecha, GG_SWAG, 0, 1);
    Name(crate, "Crate");
    GearPtr ration = Inv(crate, GG_CONSUMABLE, 0, 1);
    Name(ration, "Ration");

    int32_t count = 0;
    const Lines lines = Build([&](RPGMenu* mn) { count = BuildEquipmentMenu(mn, m.mecha); });
    EXPECT_EQ(count, CountGearIndex(m.mecha));
    // Below a part: "name [part]"; below a master gear: "[master] name"; below
    // a part of a master that sits inside something: "name [master:part]".
    // The master's own carried list (the crate) is the inventory's; what the
    // crate holds is listed, first since carried lists come first.
    EXPECT_EQ(lines, (Lines{{"Ration [Crate]", FindGearIndex(m.mecha, ration)},
                            {"[Ace] Pistol", FindGearIndex(m.mecha, pistol)},
                            {"Knife [Ace:Grip]", FindGearIndex(m.mecha, knife)},
                            {"Axe [Claw]", FindGearIndex(m.mecha, axe)}}));
}

TEST_F(GearMenus, WeaponsInACockpitAreUnlistedLaterOnesKeepTheirNumbers) {
    Mek m = Battroid();
    GearPtr pilot = BodiedCharacter();
    Seat(m, pilot);
    GearPtr pistol = Inv(pilot, GG_WEAPON, GS_BALLISTIC, 2);
    // The cannon comes after the cockpit in the walk, so its number shows whether the skipped
    // pilot was counted.
    GearPtr cannon = Sub(m.arm, GG_WEAPON, GS_BALLISTIC, 5);
    const Lines lines = Build([&](RPGMenu* mn) { BuildGearMenu(mn, m.mecha, GG_WEAPON); });
    ASSERT_EQ(lines.size(), 1u) << "the pilot's pistol is not offered";
    EXPECT_EQ(lines[0].second, FindGearIndex(m.mecha, cannon));
    // If the menu skipped the pilot's gears without counting them, this number would lead to a
    // different gear than the one shown.
    EXPECT_EQ(LocateGearByNumber(m.mecha, lines[0].second), cannon);
    EXPECT_LT(FindGearIndex(m.mecha, pistol), lines[0].second) << "the pistol still takes its number";
}

TEST_F(GearMenus, NextWeaponWrapsAndKeepsTheCurrentWhenNoneIsUsable) {
    Mek m = Battroid();
    Sub(m.arm, GG_WEAPON, GS_MELEE, 3);
    GearPtr broken = Sub(m.arm, GG_WEAPON, GS_MELEE, 3);
    Sub(m.arm, GG_WEAPON, GS_MELEE, 3);
    // The safety switch makes the middle weapon unusable without removing it, so it keeps its
    // number in the tree.
    SetNAtt(broken->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH, 1);
    // The usable gears in number order (limbs strike too).
    std::vector<GearPtr> usable;
    for (int32_t n = 1; n <= CountGearIndex(m.mecha); ++n) {
        GearPtr g = LocateGearByNumber(m.mecha, n);
        // Asks the same question as the search, so the expected order does not depend on knowing
        // which limbs can strike.
        if (ReadyToFire(nullptr, m.mecha, g)) usable.push_back(g);
    }
    ASSERT_GE(usable.size(), 3u);
    EXPECT_EQ(FindNextWeapon(nullptr, m.mecha, nullptr, 0), usable.front());
    for (size_t i = 0; i + 1 < usable.size(); ++i) EXPECT_EQ(FindNextWeapon(nullptr, m.mecha, usable[i], 0), usable[i + 1]);
    EXPECT_EQ(FindNextWeapon(nullptr, m.mecha, usable.back(), 0), usable.front()) << "after the last comes the first";
    // The expected answer is worked out by hand: the first usable gear with a higher number than
    // the broken one, or the first of all if none follows.
    EXPECT_EQ(FindNextWeapon(nullptr, m.mecha, broken, 0), usable.back() == broken ? usable.front() : [&] {
        for (GearPtr g : usable) {
            if (FindGearIndex(m.mecha, g) > FindGearIndex(m.mecha, broken)) return g;
        }
        return usable.front();
    }()) << "an unusable current weapon still marks the place";
    // With every usable gear switched off, the search goes round the tree without a match and has
    // to fall back on the weapon it was given.
    for (GearPtr g : usable) SetNAtt(g->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH, 1);
    EXPECT_EQ(FindNextWeapon(nullptr, m.mecha, usable[1], 0), usable[1]) << "none usable: the current one stays";
    EXPECT_EQ(FindNextWeapon(nullptr, m.mecha, nullptr, 0), nullptr);
    // Without a mecha there is no tree to search, and the current weapon is not handed back.
    EXPECT_EQ(FindNextWeapon(nullptr, nullptr, usable[1], 0), nullptr);
}

}  // namespace
