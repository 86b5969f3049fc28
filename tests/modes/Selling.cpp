// Selling: stolen goods at honest and dishonest shopkeepers and what a
// refusal costs, the items that cannot be sold, selling everything at once,
// and the mecha service over the player team's parked mecha (selling one,
// changing its form).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "modes/services.h"
#include "player/menugear.h"
#include "script/playwright.h"
#include "tests/kinds/gearbuild.h"
#include "tests/modes/servicetest.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

// Sells gears through scripted menus and checks the seller's credits, reputation and inventory,
// and the menus that were shown. SellGear handles one item, SellStuff runs the selling screen over
// a character's inventory, and BrowseMecha does the same for the parked mecha on the board. The
// keeper's two traits decide whether stolen goods are bought, and a refusal uses random draws, so
// draws and menu answers are queued before the call in the order they are needed. Prices are taken
// before a sale, while the gear still exists.
constexpr int16_t CID = 9;

class Selling : public hvtest::ServiceTest {
protected:
    GearPtr Keeper(int16_t lawful = 0, int16_t heroic = 0) {
        GearPtr npc = BodiedCharacter(10);
        SetSAtt(npc->SA, "NAME <Keeper>");
        // The seller's reaction to this keeper is stored under the CID, so without it a refusal
        // could not be read back through Reaction.
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, CID);
        // The lawful trait sits at index -2 and the heroic one at -1. Lawful reads the same -2 on
        // the seller, which is where the cost of dealing in stolen goods appears.
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, -2, lawful);
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, -1, heroic);
        return npc;
    }
    GearPtr Customer() {
        GearPtr pc = BodiedCharacter(10);
        SetSAtt(pc->SA, "NAME <Seller>");
        return pc;
    }
    static GearPtr Item(GearPtr owner, const std::string& name, bool stolen = false) {
        GearPtr g = Inv(owner, GG_WEAPON, 0, 4);
        SetSAtt(g->SA, "NAME <" + name + ">");
        // This mark is what makes a keeper look at his own traits; an item without it is sold
        // whatever they are.
        if (stolen) SetSAtt(g->SA, "TYPE <STOLEN>");
        return g;
    }
    static int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    static int32_t Lawful(GearPtr pc) { return NAttValue(pc->NA, NAG_CHARDESCRIPTION, -2); }
    static int32_t Renown(GearPtr pc) { return NAttValue(pc->NA, NAG_CHARDESCRIPTION, -6); }
    static int32_t Reaction(GearPtr pc) { return NAttValue(pc->NA, NAG_REACTIONSCORE, CID); }
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> out;
        for (const auto& i : m.Items) out.push_back(i.Value);
        return out;
    }
    static std::vector<std::string> Carried(GearPtr pc) {
        std::vector<std::string> out;
        // Walks the top level of the inventory, so accessories mounted on an item are not listed.
        for (GearPtr g = pc->InvCom; g != nullptr; g = g->Next) out.push_back(GearName(g));
        return out;
    }
    // A mecha on the board: team 1, no pilot, at the position given.
    GearPtr BoardMecha(const std::string& name, int16_t x, int16_t y, int32_t team = NAV_DEFPLAYERTEAM) {
        Mek m = Battroid(4);
        // The mecha leaves the fixture's list before it joins the board's, as its link to the next
        // gear can serve one list at a time.
        DelinkGear(gears_, m.mecha);
        SetSAtt(m.mecha->SA, "NAME <" + name + ">");
        SetNAtt(m.mecha->NA, NAG_LOCATION, NAS_TEAM, team);
        // The position 0, 0 stands for off the map, which decides whether the mecha service offers
        // to sell it.
        SetNAtt(m.mecha->NA, NAG_LOCATION, NAS_X, x);
        SetNAtt(m.mecha->NA, NAG_LOCATION, NAS_Y, y);
        AppendGear(board->Meks, m.mecha);
        return m.mecha;
    }

};

TEST_F(Selling, StolenGoodsAtHonestAndDishonestShopkeepers) {
    struct Case {
        int16_t lawful, heroic;
        bool refused;
    };
    // L is the lawful trait plus the heroic one when that is above 0.
    for (const Case c : {Case{0, -20, true}, Case{-10, 5, false}, Case{-5, 5, true}, Case{-1, 0, false}}) {
        // Goods are refused when L is 0 or more. A heroic trait of -20 is left out, so L stays 0
        // and the keeper refuses; -10 + 5 gives -5 and he buys; -5 + 5 gives 0 and he refuses; -1
        // is already low enough to buy.
        GearPtr npc = Keeper(c.lawful, c.heroic);
        GearPtr pc = Customer();
        GearPtr loot = Item(pc, "Loot", true);
        const int32_t price = SellingPrice(pc, npc, loot);
        scripted::Reset();
        log->Clear();
        if (c.refused) {
            // The first draw, 199, is far above L, so the renown stays; the second draw plus one
            // is the loss of reaction, here 2 + 1 = 3.
            QueueRandomDraws({199, 2});  // no renown; the reaction falls by 3
        } else {
            // Accepts the offer. A refusal opens no menu, so an answer queued for it would be left
            // over.
            scripted::PushMenuValue(1);
        }
        // SellGear takes the gear by reference and sets it to null once it is sold. Passing a copy
        // keeps `loot` for comparing the inventory after a refusal.
        GearPtr part = loot;
        const bool sold = services::SellGear(pc->InvCom, part, pc, npc, false);
        EXPECT_EQ(sold, !c.refused) << c.lawful << " " << c.heroic;
        if (c.refused) {
            EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_StolenResponse"));
            EXPECT_EQ(scripted::MessageLog().back(), "> " + MsgString("SERVICES_StolenDesc"));
            EXPECT_TRUE(scripted::MenusOffered().empty()) << "refused before any menu";
            EXPECT_EQ(Lawful(pc), -1);
            EXPECT_EQ(Reaction(pc), -3);
            EXPECT_EQ(pc->InvCom, loot);
        } else {
            EXPECT_EQ(Credits(pc), price);
            // The sale itself costs the seller 5, against the 1 that a refusal costs.
            EXPECT_EQ(Lawful(pc), -5) << "buying stolen goods costs 5 lawful reputation";
            EXPECT_EQ(pc->InvCom, nullptr);
            EXPECT_EQ(part, nullptr);
        }
    }
}

TEST_F(Selling, WhatARefusalCosts) {
    GearPtr npc = Keeper(50);
    GearPtr pc = Customer();
    GearPtr loot = Item(pc, "Loot", true);
    // Random(200) below L: the renown falls too; the reaction by 1..6.
    QueueRandomDraws({49, 5});
    GearPtr part = loot;
    EXPECT_FALSE(services::SellGear(pc->InvCom, part, pc, npc, false));
    EXPECT_EQ(Lawful(pc), -1);
    EXPECT_EQ(Renown(pc), -1);
    EXPECT_EQ(Reaction(pc), -6);
    // The draw of 50 equals L and leaves the renown alone. The 0 still takes one point of
    // reaction, from -6 to -7, so a refusal at this stage costs at least one.
    QueueRandomDraws({50, 0});
    EXPECT_FALSE(services::SellGear(pc->InvCom, part, pc, npc, false));
    EXPECT_EQ(Renown(pc), -1) << "50 is not below L";
    EXPECT_EQ(Reaction(pc), -7);

    // Once the stored reaction is -21 or below nothing more changes.
    SetNAtt(pc->NA, NAG_REACTIONSCORE, CID, -21);
    const int32_t lawful = Lawful(pc);
    // An unchanged draw count shows that the refusal ends before any dice are thrown, not that the
    // throws merely had no effect. The keeper still gives his answer.
    const uint64_t draws = RandomDrawCount();
    EXPECT_FALSE(services::SellGear(pc->InvCom, part, pc, npc, false));
    EXPECT_EQ(Lawful(pc), lawful);
    EXPECT_EQ(Reaction(pc), -21);
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_StolenResponse"));

    // Stolen goods offered to a gear that is no character are bought.
    GearPtr prop = Top(GG_PROP, 0, 1);
    scripted::PushMenuValue(1);
    EXPECT_TRUE(services::SellGear(pc->InvCom, part, pc, prop, false));
}

TEST_F(Selling, ItemsThatCannotBeSoldSayWhy) {
    GearPtr npc = Keeper();
    GearPtr pc = Customer();
    GearPtr locked = Item(pc, "Heirloom");
    GearPtr charm = Sub(locked, GG_WEAPONADDON, 0, 1);
    // The ban is put on the accessory, not on the weapon being sold: one forbidden part keeps the
    // whole item from sale.
    SetSAtt(charm->SA, "DisallowSelling <yes>");
    GearPtr piloted = BoardMecha("Piloted", 0, 0);
    // Having a pilot blocks the sale even off the map, where a parked mecha could otherwise be
    // sold.
    SetSAtt(piloted->SA, "PILOT <Ann>");
    scripted::PushMenuValue(-1);
    scripted::PushMenuValue(-1);
    GearPtr part = locked;
    EXPECT_FALSE(services::SellGear(pc->InvCom, part, pc, npc, false));
    part = piloted;
    EXPECT_FALSE(services::SellGear(board->Meks, part, pc, npc, false));
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].Items[0].Msg, I18N_MsgString("SellGear", "YouCannotSellIt"));
    EXPECT_EQ(m[1].Items[0].Msg, I18N_MsgString("SellGear", "ItHasAPilotAssigned"));
    // The row with the reason and the row that leaves both return -1, so no choice in this menu
    // can sell the item.
    EXPECT_EQ(Values(m[0]), (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(board->Meks, piloted);
    EXPECT_EQ(Credits(pc), 0);
    bool cancel = false;
    // The parting line is one of four picked at random and no draw is queued here, so any of them
    // is accepted.
    for (int i = 1; i <= 4; ++i) cancel = cancel || CHAT_MESSAGE == I18N_MsgString("SellGear", "SELLCANCEL" + BStr(i));
    EXPECT_TRUE(cancel) << CHAT_MESSAGE;
}

TEST_F(Selling, SellAllSellsWhatMayBeSoldWithoutAMenu) {
    GearPtr npc = Keeper(10);
    GearPtr pc = Customer();
    GearPtr a = Item(pc, "Axe");
    Item(pc, "Loot", true);
    GearPtr locked = Item(pc, "Heirloom");
    SetSAtt(locked->SA, "DisallowSelling <yes>");
    GearPtr b = Item(pc, "Bow");
    GearPtr mek = Inv(pc, GG_MECHA, 0, 3);
    SetSAtt(mek->SA, "NAME <Toy Mecha>");
    // The mecha is carried, not parked, and its pilot keeps it from being sold along with the
    // rest.
    SetSAtt(mek->SA, "PILOT <Ann>");
    const int32_t expected = SellingPrice(pc, npc, a) + SellingPrice(pc, npc, b);
    // A lawful trait of 10 makes the keeper refuse the loot. The draw of 199 spares the renown and
    // the 0 takes one point of reaction.
    QueueRandomDraws({199, 0});  // the refusal of the loot
    // -2 is the row that sells everything. The screen then opens again with what is left, and -1
    // leaves it.
    scripted::PushMenuValue(-2);
    scripted::PushMenuValue(-1);
    SellStuff(board, pc, pc, npc);
    // Refused, forbidden and piloted gear stays in its old order: one failed sale does not stop
    // the run, since the Bow behind the Heirloom is sold.
    EXPECT_EQ(Carried(pc), (std::vector<std::string>{"Loot", "Heirloom", "Toy Mecha"}));
    EXPECT_EQ(Credits(pc), expected);
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 2u) << "no menu per item";
    EXPECT_EQ(m[0].Items[0].Msg, I18N_MsgString("SellStuff", "SellAll"));
    EXPECT_EQ(m[0].Items[0].Value, -2);
    EXPECT_EQ(m[0].Items.back().Msg, MsgString("SERVICES_Exit"));
    EXPECT_EQ(Lawful(pc), -1) << "the loot was still refused";
    EXPECT_EQ(Values(m[1]).size(), 5u) << "SellAll, three items, Exit";
}

TEST_F(Selling, OneItemFromTheSellingScreen) {
    const bool saved = CHEAT_SELLSTUFF_SHOWSUBITEM;
    // With this switch on, the scope mounted on the gun gets a row of its own. The switch is
    // global and is put back before the first check.
    CHEAT_SELLSTUFF_SHOWSUBITEM = true;
    GearPtr npc = Keeper();
    GearPtr pc = Customer();
    GearPtr gun = Item(pc, "Gun");
    GearPtr scope = Sub(gun, GG_WEAPONADDON, 0, 1);
    // The menu answers with a gear's index under the seller, so the numbers are worked out before
    // a sale changes the inventory.
    const int32_t gunNo = FindGearIndex(pc, gun);
    const int32_t scopeNo = FindGearIndex(pc, scope);
    const int32_t price = SellingPrice(pc, npc, gun);
    // Picks the scope first, which gives a message and returns to the list; then the gun, the 1
    // that accepts the offer, and -1 to leave. The scope goes with the gun, so the inventory ends
    // empty.
    for (int32_t v : {scopeNo, gunNo, 1, -1}) scripted::PushMenuValue(v);
    SellStuff(board, pc, pc, npc);
    CHEAT_SELLSTUFF_SHOWSUBITEM = saved;
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(scripted::MessageLog()[0], "> " + I18N_MsgString("SellStuff", "You can not sell only it"));
    EXPECT_EQ(pc->InvCom, nullptr);
    EXPECT_EQ(Credits(pc), price);
    EXPECT_EQ(Values(scripted::MenusOffered()[0]), (std::vector<int32_t>{-2, gunNo, scopeNo, -1}));
    const auto& last = scripted::MenusOffered().back();
    EXPECT_EQ(Values(last), (std::vector<int32_t>{-1})) << "nothing left to sell: no SellAll";
}

TEST_F(Selling, TheMechaServiceListsParkedMechaAndSellsOffTheMap) {
    GearPtr npc = Keeper();
    GearPtr pc = Customer();
    BoardMecha("Zeta", 10, 10);                         // parked on the map
    BoardMecha("Enemy", 0, 0, NAV_DEFENEMYTEAM);        // not the player's
    GearPtr walker = BoardMecha("Alpha", 0, 0);         // off the map
    GearPtr hero = BodiedCharacter(10);                 // active: not listed
    DelinkGear(gears_, hero);
    SetNAtt(hero->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
    AppendGear(board->Meks, hero);
    // The hero is on the player's team, so being active must be what keeps him off the list; this
    // makes sure that he is.
    ASSERT_TRUE(GearActive(hero));
    const int32_t price = SellingPrice(pc, npc, walker);

    // Zeta (1): it stands on the map, so no Sell row; leave.  Alpha (3):
    // sell it; the dialog ends with it; leave the service.
    for (int32_t v : {1, -1, 3, 1, 1, -1}) scripted::PushMenuValue(v);
    BrowseMecha(board, pc, npc);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 6u);
    // A row's value is the mecha's place in the board's list, not in the menu: Zeta was added
    // first, the enemy second and Alpha third. Sorting by name moves the rows and leaves the
    // values alone.
    EXPECT_EQ(Values(m[0]), (std::vector<int32_t>{3, 1, -1})) << "sorted: Alpha, Zeta";
    EXPECT_EQ(m[0].Items[0].Msg, "Alpha");
    EXPECT_EQ(Values(m[1]), (std::vector<int32_t>{4, 3, -1})) << "no Sell row on the map";
    EXPECT_EQ(Values(m[3]), (std::vector<int32_t>{1, 4, 3, -1}));
    EXPECT_EQ(m[3].Items[0].Msg, ReplaceHash(I18N_MsgString("SERVICES", "Sell"), "Alpha"));
    // Zeta stays number 1 because it stood before Alpha; a mecha placed behind the sold one would
    // get a new number.
    EXPECT_EQ(Values(m[5]), (std::vector<int32_t>{1, -1})) << "Alpha has left the board's list";
    EXPECT_EQ(Credits(pc), price);
    for (GearPtr g = board->Meks; g != nullptr; g = g->Next) EXPECT_NE(GearName(g), "Alpha");
    EXPECT_EQ(SERV_INFO, board->Meks) << "the service browses the board's list again";
}

TEST_F(Selling, TheMechaServiceChangesTheFormOfAParkedMecha) {
    GearPtr npc = Keeper();
    GearPtr pc = Customer();
    GearPtr mek = BoardMecha("Gamma", 0, 0);
    // Two forms, with the first one current. The negative wait from 1 to 2 marks the change as
    // restricted, and form 2 brings its own value for the gear's S.
    SetSAtt(mek->SA, "TRANSFORMABLE <2>");
    SetSAtt(mek->SA, "TRANSFORM_CURRENT <1>");
    SetSAtt(mek->SA, "TRANSFORM_NAME_1 <Walker>");
    SetSAtt(mek->SA, "TRANSFORM_NAME_2 <Tank>");
    SetSAtt(mek->SA, "TRANSFORM_WAIT_1_2 <-15>");
    SetSAtt(mek->SA, "TRANSFORM_GS_2 <2>");
    SetSAtt(mek->SA, "TRANSFORM_WAIT_2_1 <10>");
    // A clock above zero shows that the end of the change is counted from the present time.
    board->ComTime = 500;
    // Gamma, its transformation row, the Tank form; back in the mecha's
    // dialog the form menu now starts at the Tank: cancel it; leave both.
    for (int32_t v : {1, 5, 2, 5, -1, -1, -1}) scripted::PushMenuValue(v);
    // Seven answers for seven menus: the list, Gamma's dialog, the forms, the dialog, the forms
    // again, the dialog and the list. A form menu leads back to the dialog whether a form was
    // chosen or not.
    BrowseMecha(board, pc, npc);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 7u);
    EXPECT_EQ(Values(m[1]), (std::vector<int32_t>{1, 4, 5, 3, -1}));
    EXPECT_EQ(Values(m[2]), (std::vector<int32_t>{1, 2, -1})) << "restricted changes are allowed in the shop";
    // The menu opens on the current form: form 1 here and, once the Tank was chosen, form 2 in the
    // fifth menu.
    EXPECT_EQ(m[2].Selected, 1);
    EXPECT_EQ(m[4].Selected, 2) << "the mecha is in its new form";
    EXPECT_EQ(SAttValueToInt(mek->SA, "TRANSFORM_CURRENT"), 2);
    EXPECT_EQ(mek->S, 2);
    // The wait of -15 counts as 15 seconds, so the mecha is busy until 515; adding the raw value
    // would give 485, a time already past.
    EXPECT_EQ(NAttValue(mek->NA, NAG_ACTION, NAS_CALLTIME), 500 + 15) << "the change takes the wait's absolute value";
    const auto& said = scripted::MessageLog();
    EXPECT_NE(std::find(said.begin(), said.end(), "> Tank"), said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "> " + I18N_MsgString("Transformation", "Cancelled")), said.end());
}

TEST_F(Selling, EveryKeyOfSellingIsInTheShippedData) {
    // The last loop searches the log for failed lookups, so lines from before this test must be
    // gone.
    log->Clear();
    for (const char* key : {"SERVICES_Exit", "SERVICES_SellMekInv", "SERVICES_StolenResponse", "SERVICES_StolenDesc"}) {
        EXPECT_FALSE(MsgString(key).empty()) << key;
    }
    std::vector<std::pair<const char*, std::string>> entries = {
        {"SellGear", "YouCannotSellIt"}, {"SellGear", "ItHasAPilotAssigned"}, {"SellGear", "Sell it"},
        {"SellGear", "Maybe later"},     {"SellGear", "Sold"},                {"SellStuff", "SellAll"},
        {"SellStuff", "You can not sell only it"}, {"SERVICES", "Sell"}};
    for (const char* key : {"SELLPROMPT", "SELLREPLY", "SELLCANCEL"}) {
        // Each of the three phrases comes in four numbered variants, from 1 to 4, which adds
        // twelve entries to the eight above.
        for (int i = 1; i <= 4; ++i) entries.emplace_back("SellGear", key + BStr(i));
    }
    for (const auto& e : entries) EXPECT_FALSE(I18N_MsgString(e.first, e.second).empty()) << e.second;
    // A second check beside the empty one: a lookup that fails is also noticed by its line in the
    // log.
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
