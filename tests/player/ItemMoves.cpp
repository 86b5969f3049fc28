// Moving items: equipping over an item of the same kind, unequipping
// without a board, the trade range, a refusing receiver, the mass drops,
// where a dropped item lands and whose it becomes, and picking up (one
// item, a pile, no hand, what a taken item loses, and the get key on the
// scene harness).
#include "tests/player/backpack_fixture.h"

#include <algorithm>
#include <fstream>

#include "combat/action.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "player/pcaction.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

// Checks moves of items between a character's hand, inventory, companions and the map tile on a
// small fixture board. A test hangs gears below pc or its hand, queues the menu answers the code
// will ask for, makes the call, and then reads parent links, logged messages and call time. The
// answers have to be queued before the call, because the front end consumes them while it runs.
// The last test leaves the fixture board aside and drives a whole scene with scripted keys.
class ItemMoves : public hvtest::BackpackBoard {
protected:
    // A charge counts from the later of the gear's own call time and the board clock, so a stale
    // call time of 0 on a board at 100 starts from 100. Read it before the action, which moves the
    // call time on.
    int32_t Start(GearPtr g) const { return std::max<int32_t>(CallTime(g), gb->ComTime); }
};

// Both weapons compete for one hand. The first goes back into pc's inventory instead of to the
// ground, and the whole swap is charged as two reaction times.
TEST_F(ItemMoves, SecondItemOfAKindUnequipsTheFirstTwoReactionTimes) {
    GearPtr first = Carried(hand, GG_WEAPON, 1, 2, "Knife");
    GearPtr second = Carried(pc, GG_WEAPON, 1, 3, "Axe");
    const int32_t start = Start(pc);
    EquipItem(gb, pc, hand, second);
    EXPECT_EQ(second->Parent, hand);
    EXPECT_EQ(first->Parent, pc);
    // The parent link alone would also hold for a built-in part of pc; this check pins the knife
    // to the inventory list.
    EXPECT_TRUE(IsInvCom(first));
    EXPECT_EQ(CallTime(pc), start + 2 * ReactionTime(pc));
}

TEST_F(ItemMoves, UnequipWithoutBoardCostsNothing) {
    GearPtr knife = Carried(hand, GG_WEAPON, 1, 2, "Knife");
    knife->Scale = 3;  // too big to carry: with no board it is carried all the same
    // The bare call time is taken instead of Start, because nothing may be added here; Start could
    // already be ahead of it by the board clock.
    const int32_t before = CallTime(pc);
    UnequipFrontend(nullptr, pc, knife);
    EXPECT_EQ(knife->Parent, pc);
    EXPECT_EQ(CallTime(pc), before);
    EXPECT_TRUE(Logged(ReplaceHash(I18N_MsgString("UnequipFrontend", "You unequip"), "Knife")));
}

TEST_F(ItemMoves, TradeRangeOutsideSafeAreas) {
    GearPtr rope = Carried(pc, GG_SWAG, 0, 0, "Rope");
    // pc stands at column 10, so column 21 is 11 tiles away and column 20 is 10 tiles. The pair
    // brackets the limit, which includes 10.
    GearPtr far = Walker(21, 10, NAV_LANCEMATETEAM);
    GearPtr near = Walker(20, 10, NAV_LANCEMATETEAM);
    SetSAtt(scene->SA, "SPECIAL <UNSAFE>");
    // Cancelling makes the destination null, but the offered menu stays recorded and can be
    // inspected afterwards.
    scripted::PushMenuCancel();
    EXPECT_EQ(TradeFrontEnd_GetDest(gb, pc, rope, gb->Meks), nullptr);
    // Rebuilds the menu's numbering: present gears are counted from 1 along the board list and
    // absent ones get no number. The gear asked for must itself be present, or it would share the
    // number of the one before it.
    auto numberOf = [&](GearPtr g) {
        int32_t n = 0;
        for (GearPtr x = gb->Meks; x != nullptr; x = x->Next) {
            if (GearPresent(x)) ++n;
            if (x == g) return n;
        }
        return -1;
    };
    const auto& unsafe = scripted::MenusOffered().back();
    EXPECT_FALSE(Offers(unsafe, numberOf(far))) << "11 tiles";
    EXPECT_TRUE(Offers(unsafe, numberOf(near))) << "10 tiles";
    EXPECT_FALSE(Offers(unsafe, numberOf(pc)));
    EXPECT_TRUE(Logged(MsgString("TRANSFER_UNSAFE")));

    // Replacing the SPECIAL text lifts the limit, so the walker at 11 tiles that was left out
    // above can now be chosen.
    SetSAtt(scene->SA, "SPECIAL <>");
    scripted::PushMenuValue(numberOf(far));
    EXPECT_EQ(TradeFrontEnd_GetDest(gb, pc, rope, gb->Meks), far) << "a safe area: any distance";
}

TEST_F(ItemMoves, RefusingReceiverKeepsTheItem) {
    GearPtr crate = Carried(pc, GG_SWAG, 0, 0, "Crate");
    crate->Scale = 1;  // too big for a character to carry
    // The mate stands on the neighbouring tile, so distance can't be the cause of the refusal; the
    // crate's scale is.
    GearPtr mate = Walker(11, 10, 1);
    scripted::PushMenuItem(GearName(mate));
    TradeFrontEnd(gb, pc, crate, gb->Meks);
    // After a refused transfer the crate has to be back with its giver, not lost between the two.
    EXPECT_EQ(crate->Parent, pc);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("BACKPACK_NotTraded"), "Crate")));
}

TEST_F(ItemMoves, DropAllAsksCancelFirstAndSkipsLocked) {
    GearPtr rope = Carried(pc, GG_SWAG, 0, 0, "Rope");
    GearPtr idol = Carried(pc, GG_SWAG, 0, 0, "Idol");
    // The locked item is created between the other two, so the later checks on rope and lamp show
    // that the drop neither stops at it nor takes it along.
    SetSAtt(idol->SA, "DisallowDropping <true>");
    GearPtr lamp = Carried(pc, GG_SWAG, 0, 0, "Lamp");
    GearPtr list = gb->Meks;
    scripted::PushMenuCancel();
    DropAllFrontEnd(gb, list, pc, pc->InvCom);
    const auto& ask = scripted::MenusOffered().back();
    // The comparison covers order too: cancel (-1) comes before confirm (1).
    EXPECT_EQ(Values(ask), (std::vector<int32_t>{-1, 1}));
    EXPECT_EQ(ask.Zone, UIZone::ZONE_YESNOMENU);
    EXPECT_EQ(rope->Parent, pc) << "cancelled: nothing dropped";

    scripted::PushMenuValue(1);
    DropAllFrontEnd(gb, list, pc, pc->InvCom);
    EXPECT_EQ(rope->Parent, nullptr);
    EXPECT_EQ(lamp->Parent, nullptr);
    EXPECT_EQ(idol->Parent, pc);
}

TEST_F(ItemMoves, DropEqpAllDropsAContainersContentsOneByOne) {
    // The bag is held and the rope is carried, which separates what this command drops from what
    // it must leave alone.
    GearPtr bag = Carried(hand, GG_SWAG, 0, 0, "Bag");
    GearPtr coin = Carried(bag, GG_SWAG, 0, 0, "Coin");
    GearPtr loose = Carried(pc, GG_SWAG, 0, 0, "Rope");
    GearPtr list = gb->Meks;
    scripted::PushMenuValue(1);
    DropEqpAllFrontEnd(gb, list, pc, pc);
    EXPECT_EQ(bag->Parent, nullptr);
    EXPECT_EQ(coin->Parent, nullptr) << "the bag's coin lies beside it";
    // Together with the coin's null parent this shows that the contents were taken out, not
    // dropped inside the bag.
    EXPECT_EQ(bag->InvCom, nullptr);
    EXPECT_EQ(loose->Parent, pc) << "the carried list stays";
    // A count of one proves that the coin gets its own message and isn't dropped a second time
    // with the bag.
    EXPECT_EQ(Count(ReplaceHash(I18N_MsgString("DropFrontEnd", "You drop"), "Coin")), 1);
}

TEST_F(ItemMoves, DroppedItemLandsAfterItsRootOnItsTile) {
    // This walker follows pc in the board list, so the rope must be spliced in between them
    // instead of added at the end.
    GearPtr after = Walker(30, 30, 2);
    GearPtr rope = Carried(pc, GG_SWAG, 0, 0, "Rope");
    DropFrontEnd(pc, rope);
    EXPECT_EQ(pc->Next, rope);
    EXPECT_EQ(rope->Next, after);
    EXPECT_EQ(NAttValue(rope->NA, NAG_LOCATION, NAS_X), 10);
    EXPECT_EQ(NAttValue(rope->NA, NAG_LOCATION, NAS_Y), 10);
    EXPECT_EQ(NAttValue(rope->NA, NAG_LOCATION, NAS_TEAM), 0) << "on the map the team is left alone";
}

TEST_F(ItemMoves, ItemDroppedOffTheMapKeepsItsRootsSide) {
    struct Case {
        int32_t rootTeam;
        int32_t itemTeam;
    };
    // A root's team is handed on, as 2 gives 2, except that lancemates and team 0 both yield items
    // of team 1.
    for (const Case& c : {Case{2, 2}, Case{NAV_LANCEMATETEAM, 1}, Case{0, 1}, Case{1, 1}}) {
        // Position (0, 0) is off the map, since tiles count from 1. That selects the branch in
        // which a dropped item takes a side.
        GearPtr root = Walker(0, 0, c.rootTeam);
        GearPtr part = Carried(root, GG_SWAG, 0, 0, "Part");
        DropFrontEnd(root, part);
        EXPECT_EQ(NAttValue(part->NA, NAG_LOCATION, NAS_TEAM), c.itemTeam) << "root team " << c.rootTeam;
    }
}

TEST_F(ItemMoves, OneItemWithoutMenuThreeOfferPickUpAll) {
    GearPtr one = Item(10, 10);
    const int32_t start = Start(pc);
    PCGetItem(gb, pc);
    EXPECT_TRUE(scripted::MenusOffered().empty());
    EXPECT_EQ(one->Parent, pc);
    EXPECT_EQ(CallTime(pc), start + ReactionTime(pc));

    for (int i = 0; i < 3; ++i) Item(10, 10);
    scripted::PushMenuValue(-5);
    // The start is measured again because the first pick-up has already moved pc's call time.
    const int32_t start2 = Start(pc);
    PCGetItem(gb, pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto& m = scripted::MenusOffered()[0];
    EXPECT_EQ(m.Items[0].Value, -5);
    EXPECT_EQ(m.Items[0].Msg, I18N_MsgString("SelectVisibleItem", "PickUpAll"));
    // Four entries are the pick-up-all line plus the three items.
    EXPECT_EQ(m.Items.size(), 4u);
    EXPECT_EQ(NumVisibleItemsAtSpot(gb, 10, 10), 0);
    EXPECT_EQ(CallTime(pc), start2 + 3 * ReactionTime(pc)) << "one reaction time per item";
}

TEST_F(ItemMoves, NoWorkingHandNoPickUp) {
    GearPtr item = Item(10, 10);
    // Losing this hand is enough to leave pc without a working one, so the item has to stay on the
    // ground.
    Wreck(hand);
    PCGetItem(gb, pc);
    EXPECT_EQ(item->Parent, nullptr);
    EXPECT_TRUE(Logged(I18N_MsgString("PCGetItem", "you need hands")));
}

TEST_F(ItemMoves, TakenItemLosesLocationAndHomeAndQueuesGet) {
    GearPtr item = Item(10, 10);
    SetSAtt(item->SA, "HOME <Town>");
    SetSAtt(item->SA, "NAME <Key>");
    // The number 42 is what the queued trigger's name is built from: GET followed by the id gives
    // GET42.
    SetNAtt(item->NA, NAG_NARRATIVE, NAS_NID, 42);
    SetNAtt(item->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, -2);
    PCGetItem(gb, pc);
    ASSERT_EQ(item->Parent, pc);
    EXPECT_EQ(NAttValue(item->NA, NAG_LOCATION, NAS_X), 0);
    EXPECT_EQ(NAttValue(item->NA, NAG_PARALOCATION, NAS_ORIGINALHOME), 0);
    EXPECT_TRUE(GearSAttValue(item, "HOME").empty());
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("YOU_GET_?"), "Key")));
    EXPECT_EQ(SAttValue(gb->Trig, "GET42"), "") << "queued";
    bool queued = false;
    // The walk compares entry names, so it proves that the trigger is really in the list, whatever
    // text it carries.
    for (SAtt* t = gb->Trig; t != nullptr; t = t->Next) queued = queued || t->Info == "GET42";
    EXPECT_TRUE(queued);
}

TEST_F(ItemMoves, OnTheHarnessGetAndPickUpAllTakeThree) {
    const std::string mapFile = hvtest::Root() + "/item-moves-open.map";
    {
        GameBoard* open = NewMap();
        std::ofstream out(mapFile, std::ios::binary);
        WriteMap(open->Map, out);
        DisposeMap(open);
    }
    hvtest::SceneHarness h(5);
    ASSERT_NE(h.BuildMapBoard(mapFile), nullptr);
    GearPtr ann = h.PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM, 2);
    ASSERT_NE(ann, nullptr);
    ASSERT_FALSE(Handless(ann));
    for (const char* name : {"Rope", "Lamp", "Flask"}) {
        GearPtr g = NewGear(nullptr);
        g->G = GG_SWAG;
        InitGear(g);
        SetSAtt(g->SA, std::string("NAME <") + name + ">");
        h.Place(g, 10, 10, 0);
    }
    h.StartScene();
    h.PlayerTurns = true;
    // The autosave switch is global, so it is put back after the run for the tests that follow.
    const bool savedAutosave = DOAUTOSAVE;
    DOAUTOSAVE = false;
    // The order is the script: the key opens the menu, the next step answers it, and the quit
    // command ends the run.
    scripted::PushKeyCommand("Get");
    scripted::PushMenuItem(I18N_MsgString("SelectVisibleItem", "PickUpAll"));
    scripted::PushKeyCommand("QuitGame");
    h.RunRealTime(600);
    DOAUTOSAVE = savedAutosave;
    EXPECT_TRUE(h.Quit());
    const std::string got = MsgString("YOU_GET_?");
    // The text before the placeholder is the same for Rope, Lamp and Flask, which lets one search
    // count all three messages. Without a placeholder the cut below would take the whole template.
    ASSERT_NE(got.find('#'), std::string::npos);
    EXPECT_EQ(h.CountMessages(got.substr(0, got.find('#'))), 3) << "YOU_GET_? once per item";
}

}  // namespace
