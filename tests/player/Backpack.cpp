// The backpack screen: the pages' mass actions, the item menu's rows for an
// inventory item, a held item and a sub-entry, the lock toggles, eating
// closing everything at once, stepping through the player's side, an empty
// page, and an owner freed while the screen is open.
#include "tests/player/backpack_fixture.h"

#include "core/pseudosmartpointer.h"
#include "kinds/hvchars.h"
#include "kinds/hvswag.h"

namespace {

// The tests fill a character's inventory, queue the menu answers and open either the whole screen
// or a single item menu, then read the menus that were offered. Rows for gears carry positive gear
// numbers and commands mostly negative codes, so the tests name rows by value. A page is offered
// again after each item menu closes, so the number of menus shows how control went. Queued actions
// run in the middle of the screen and look at the shared BP_Source, the owner whose page is open.
class Backpack : public hvtest::BackpackBoard {};

TEST_F(Backpack, MassActionsNeedTwoItemsTransferAllFirst) {
    Carried(pc, GG_SWAG, 0, 1, "Rope");
    CreateInvMenu(pc);
    for (RPGMenuItem* it = InvRPM->FirstItem; it != nullptr; it = it->Next) {
        // With a single item neither mass action is offered: -6 is Transfer All and -5 is the
        // other one.
        EXPECT_NE(it->Value, -5);
        EXPECT_NE(it->Value, -6);
    }
    Carried(pc, GG_SWAG, 0, 1, "Lamp");
    CreateInvMenu(pc);
    // Two mass-action rows and two items make four. Positions count from 1, so the items begin at
    // 3.
    ASSERT_EQ(InvRPM->NumItem, 4);
    EXPECT_EQ(RPMLocateByPosition(InvRPM, 1)->Value, -6);
    EXPECT_EQ(RPMLocateByPosition(InvRPM, 1)->Msg, I18N_MsgString("ThisItemWasSelected", "TransferAll"));
    EXPECT_EQ(RPMLocateByPosition(InvRPM, 2)->Value, -5);
    EXPECT_GT(RPMLocateByPosition(InvRPM, 3)->Value, 0);
}

TEST_F(Backpack, InventoryItemEquipsAndInstallsHeldItemUnequips) {
    GearPtr list = gb->Meks;
    // On a character: Equip, no Install.
    GearPtr knife = Carried(pc, GG_WEAPON, 1, 2, "Knife");
    scripted::PushMenuValue(-1);
    ThisItemWasSelected(gb, list, pc, pc, knife);
    const auto& first = scripted::MenusOffered().back();
    // The codes checked here are -2 for Equip, -8 for Install, -3 for Unequip and -12 for the
    // safety row. Which of them appear depends on who owns the item and on whether it is carried
    // or held.
    EXPECT_TRUE(Offers(first, -2));
    EXPECT_FALSE(Offers(first, -8));
    EXPECT_FALSE(Offers(first, -3));
    EXPECT_EQ(first.Items.back().Value, -1) << "the exit row ends the menu";
    // On a mecha: Install as well.
    Piloted m = Mecha(12, 12, 1);
    GearPtr part = Carried(m.mek.mecha, GG_SWAG, 0, 1, "Crate");
    scripted::PushMenuValue(-1);
    ThisItemWasSelected(gb, list, pc, m.mek.mecha, part);
    EXPECT_TRUE(Offers(scripted::MenusOffered().back(), -2));
    EXPECT_TRUE(Offers(scripted::MenusOffered().back(), -8));
    // The same knife in the hand: Unequip instead.
    DelinkGear(pc->InvCom, knife);
    // The knife must leave the inventory list before it goes into the hand, because a gear's links
    // can serve only one list at a time. It is the same gear as before, so only its place can
    // explain the different rows.
    InsertInvCom(hand, knife);
    scripted::PushMenuValue(-1);
    ThisItemWasSelected(gb, list, pc, pc, knife);
    const auto& held = scripted::MenusOffered().back();
    EXPECT_FALSE(Offers(held, -2));
    EXPECT_TRUE(Offers(held, -3));
    EXPECT_TRUE(Offers(held, -12)) << "a weapon has its safety row";
    // Rows 17 to 19 are always there.
    for (int32_t v : {6, 8, 10}) EXPECT_TRUE(Offers(held, v)) << v;
}

TEST_F(Backpack, SubEntryOpensOnlyTheExit) {
    // This switch is global and outlives the test, so it is set back as soon as the screen closes.
    // While it is on, the page lists things inside other items, here the coin in the bag.
    CHEAT_INVMENU_SHOWSUBITEM = true;
    GearPtr bag = Carried(pc, GG_SWAG, 0, 1, "Bag");
    GearPtr coin = Carried(bag, GG_SWAG, 0, 1, "Coin");
    const int32_t coinNumber = FindGearIndex(pc, coin);
    scripted::PushMenuValue(coinNumber);
    scripted::PushMenuValue(-1);  // the item menu's exit
    scripted::PushMenuCancel();   // leave the page
    BackpackMenu(gb, pc, true);
    CHEAT_INVMENU_SHOWSUBITEM = false;
    const auto& m = scripted::MenusOffered();
    // The three menus are the page, the coin's item menu and the page once more after the exit.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(Values(m[1]), (std::vector<int32_t>{-1}));
    EXPECT_EQ(m[1].Items[0].Msg, MsgString("BACKPACK_ExitTIWS"));
}

TEST_F(Backpack, LockToggledTwiceIsGoneMenuOpenThroughout) {
    GearPtr rope = Carried(pc, GG_SWAG, 0, 1, "Rope");
    GearPtr list = gb->Meks;
    // Value 6 sets the lock against selling, 7 lifts it and -1 leaves. The item menu is thus
    // offered three times: unlocked, locked and unlocked again.
    for (int32_t v : {6, 7, -1}) scripted::PushMenuValue(v);
    ThisItemWasSelected(gb, list, pc, pc, rope);
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 3u) << "the item menu comes back after each toggle";
    EXPECT_TRUE(Offers(m[1], 7)) << "locked: Allow offered";
    EXPECT_TRUE(Offers(m[2], 6));
    EXPECT_TRUE(GearSAttValue(rope, "DisallowSelling").empty());
    // Finds the place, counted from 1, of row 6 in the first menu. Once the lock is set, row 7
    // stands in that place, so the second menu must open with the same position selected.
    int16_t place = 1;
    while (place <= static_cast<int16_t>(m[0].Items.size()) && m[0].Items[place - 1].Value != 6) ++place;
    EXPECT_EQ(m[1].Selected, place) << "the highlight stays on the toggle";
}

TEST_F(Backpack, EatingClosesMenuPageAndScreenAtOnce) {
    GearPtr bread = Carried(pc, GG_CONSUMABLE, 0, 10, "Bread");
    // One serving means that eating uses up the bread. The item menu's own gear is gone
    // afterwards, so neither that menu nor the page may be built again from it.
    bread->Stat[STAT_FOODQUANTITY] = 1;
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 20);
    scripted::PushMenuValue(FindGearIndex(pc, bread));
    scripted::PushMenuValue(-10);
    BackpackMenu(gb, pc, true);
    // Only the page and the item menu were offered. No cancel is queued, because ForceQuit has to
    // end both loops without asking again.
    EXPECT_EQ(scripted::MenusOffered().size(), 2u);
    EXPECT_TRUE(ForceQuit);
    EXPECT_EQ(pc->InvCom, nullptr) << "the last serving is gone";
}

// The side is made up of the player's team and the lancemates, in board order: pc, b, c. The
// walker of team 2 is passed over. Stepping past either end comes round to the other.
TEST_F(Backpack, SixAndFourStepThroughTheSideAndWrap) {
    GearPtr b = Walker(11, 10, 1);
    GearPtr c = Walker(12, 10, NAV_LANCEMATETEAM);
    Walker(13, 10, 2);  // not of the side
    EXPECT_EQ(FindNextPC(gb, pc, true), b);
    EXPECT_EQ(FindNextPC(gb, c, true), pc) << "wraps to the first";
    EXPECT_EQ(FindPrevPC(gb, pc, true), c) << "wraps to the last";
    EXPECT_EQ(FindPrevPC(gb, b, true), pc);
    EXPECT_EQ(FindNextPC(gb, c, false), pc) << "a lancemate without character id is a pet";
    EXPECT_EQ(FindPrevPC(gb, nullptr, true), nullptr);

    // On the page: "6" to the next member, "4" back twice to the last.
    scripted::PushMenuKey('6');
    // The check is queued behind the key, so it runs after the step and while the screen is still
    // open. The owners go from pc to b, back to pc, and then round the start of the list to c.
    scripted::PushAction([&] { EXPECT_EQ(BP_Source, b); });
    scripted::PushMenuKey('4');
    scripted::PushAction([&] { EXPECT_EQ(BP_Source, pc); });
    scripted::PushMenuKey('4');
    scripted::PushAction([&] { EXPECT_EQ(BP_Source, c); });
    scripted::PushMenuCancel();
    BackpackMenu(gb, pc, true);
}

TEST_F(Backpack, OneMemberStays) {
    // Alone on the side, the player is his own next and previous member. The search comes round to
    // its start and doesn't return null, so the page simply shows the same owner again.
    EXPECT_EQ(FindNextPC(gb, pc, true), pc);
    EXPECT_EQ(FindPrevPC(gb, pc, true), pc);
    scripted::PushMenuKey('6');
    scripted::PushAction([&] { EXPECT_EQ(BP_Source, pc); });
    scripted::PushMenuCancel();
    BackpackMenu(gb, pc, false);
}

TEST_F(Backpack, EmptyPageEntryLeaves) {
    // An empty page still has one row, which carries the exit value -1, so choosing it closes the
    // screen instead of opening an item.
    scripted::PushMenuValue(-1);
    BackpackMenu(gb, pc, true);
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(Values(m[0]), (std::vector<int32_t>{-1}));
    EXPECT_EQ(m[0].Items[0].Msg, I18N_MsgString("CreateInvMenu", "no inventory items"));
    EXPECT_EQ(m[0].Zone, UIZone::ZONE_INVMENU);
    // No board: nothing at all.
    BackpackMenu(nullptr, pc, true);
    // The count is still the one from the first call, so without a board no menu was opened.
    EXPECT_EQ(scripted::MenusOffered().size(), 1u);
}

TEST_F(Backpack, PageSwitchAndEquipmentPage) {
    GearPtr knife = Carried(hand, GG_WEAPON, 1, 2, "Knife");
    scripted::PushMenuKey('/');
    scripted::PushMenuValue(FindGearIndex(pc, knife));
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();
    BackpackMenu(gb, pc, true);
    const auto& m = scripted::MenusOffered();
    // The four menus are the inventory page, the equipment page after '/', the knife's item menu
    // and the equipment page again. Leaving an item thus returns to the page it was opened from.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[1].Zone, UIZone::ZONE_EQPMENU);
    EXPECT_TRUE(Offers(m[2], -3)) << "a held item offers Unequip";
}

TEST_F(Backpack, TextProgramsStepWithEastAndWestAndNoCallbacks) {
    struct Case {
        ProgramKind kind;
        std::vector<uint8_t> next;  // the keys of -3
    };
    const Case cases[] = {
        {ProgramKind::SdlTerminal, {KEYMAP[KMC_EAST].KCODE}},
        {ProgramKind::Gdi, {KEYMAP[KMC_EAST].KCODE}},
        {ProgramKind::Graphical, {KEYMAP[KMC_NORTHEAST].KCODE, '6'}},
    };
    for (const Case& c : cases) {
        // Clears the menus and zone texts of the case before, so that index 0 and the count of 1
        // belong to this kind of program alone.
        scripted::Reset();
        SetProgramKind(c.kind);
        scripted::PushMenuCancel();
        BackpackMenu(gb, pc, true);
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        const auto& page = scripted::MenusOffered()[0];
        std::vector<uint8_t> next;
        for (const auto& k : page.Keys) {
            // Value -3 means the next member. Several keys may lead to it, and they are gathered
            // in the page's order, so the comparison checks the order as well.
            if (k.second == -3) next.push_back(k.first);
        }
        EXPECT_EQ(next, c.next) << static_cast<int>(c.kind);
        EXPECT_EQ(page.Redrawn, c.kind == ProgramKind::Graphical);
        bool directions = false;
        for (const auto& z : scripted::ZoneTexts()) {
            directions = directions || (z.Zone == UIZone::ZONE_BPINSTRUCTIONS && z.Text == MsgString("BACKPACK_Directions"));
        }
        EXPECT_TRUE(directions) << "the directions zone (the redraw's, or the page's in the text programs)";
    }
}

TEST_F(Backpack, OwnerFreedWhileOpenLeavesNoPointer) {
    GearPtr npc = Handed(Walker(11, 10, 1));
    Carried(npc, GG_SWAG, 0, 1, "Rope");
    // The lancemate is freed while his page is open; the screen ends.
    scripted::PushAction([&] {
        // Frees the lancemate together with the rope he carries. This runs before the queued '6',
        // so a step to the next member would have to start from an owner that no longer exists.
        RemoveGear(gb->Meks, npc);
        npc = nullptr;
    });
    scripted::PushMenuKey('6');
    LancemateBackpack(gb, pc, npc);
    // Both shared pointers referred to the freed gear or could do so. They must be null after the
    // screen ends, or later drawing would read freed memory.
    EXPECT_EQ(BP_Source, nullptr);
    EXPECT_EQ(InfoGear, nullptr);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u);
}

}  // namespace
