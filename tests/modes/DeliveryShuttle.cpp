// Express delivery and the shuttle port on a small world map: the cities a
// ticket reaches (range, the local faction's dislikes, the destination
// word, the entrance gate or tile 1,1), the fare and its time, a ticket
// ending the scene, too few credits, the port's selling screen; the mecha
// stored in other scenes, the freight price and the delivered gear on the
// board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "modes/services.h"
#include "player/menugear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/configenv.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// Runs the ticket and freight services on a board built from a small test world, with a customer
// and a clerk found by name. Answers are queued before the service is called, and the outcome is
// read from the credits, the clock, the gear tree and the recorded menus. A bought ticket does not
// move anyone itself: it sets QuitTheGame and leaves the destination's scene number in ReturnCode.
// UseScene clears the scripted frontend, so answers have to be queued after it.
class DeliveryShuttle : public ::testing::Test {
protected:
    void SetUp() override {
        // The services module keeps state between calls; it is reset both before and after a test
        // so that nothing passes from one to the next.
        ResetServicesModule();
        ASSERT_TRUE(h.Load(hvtest::TestDataDir() + "/modes/travel_world.txt"));
        UseScene(2, "Traveller", "Clerk");
    }
    void TearDown() override { ResetServicesModule(); }
    // Builds a new board and looks both characters up again, since a test may switch to another
    // scene after SetUp. It also puts the purse back to 1000 credits, so a test that needs another
    // sum sets it afterwards.
    void UseScene(int16_t scene, const std::string& pc, const std::string& npc) {
        GB = h.BuildBoard(scene);
        ASSERT_NE(GB, nullptr);
        PC = h.Find(pc);
        NPC = h.Find(npc);
        ASSERT_NE(PC, nullptr);
        ASSERT_NE(NPC, nullptr);
        SetCredits(1000);
        scripted::Reset();
    }
    void SetCredits(int32_t c) { SetNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, c); }
    int32_t Credits() const { return NAttValue(PC->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    // Scene 1 is the world map, on which the entrance gates of the cities stand.
    GearPtr World() const { return FindActualScene(GB, 1); }
    GearPtr Root() const { return FindRoot(GB->Scene); }
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> v;
        for (const auto& i : m.Items) v.push_back(i.Value);
        return v;
    }
    // Some replies exist in several numbered wordings, key1 up to key<count>, and a test can't
    // tell which one will be used; matching one of them is enough.
    static bool IsVariant(const std::string& text, const std::string& key, int count) {
        for (int i = 1; i <= count; ++i) {
            if (text == MsgString(key + BStr(i))) return true;
        }
        return false;
    }
    // A scale-1 machine of mass 100 of the player's team stored in Amber
    // Hold.
    GearPtr Hauler() {
        GearPtr amber = FindActualScene(GB, 3);
        GearPtr mek = NewGear(amber);
        mek->G = GG_MECHA;
        mek->Scale = 1;
        SetSAtt(mek->SA, "NAME <Hauler>");
        // Team 1 is the player's. Without it the mecha would not be listed for delivery, as the
        // crate without a team shows.
        SetNAtt(mek->NA, NAG_LOCATION, NAS_TEAM, 1);
        InsertInvCom(amber, mek);
        // The mass of 100 comes from this prop inside the mecha. It has the mecha's own scale, and
        // a test that raises one to keep the mass at 100 must raise the other too.
        GearPtr load = NewGear(mek);
        load->G = GG_PROP;
        load->V = 100;
        load->Scale = 1;
        InsertSubCom(mek, load);
        return mek;
    }

    // Message files first: the harness keeps the data copy they read.
    hvtest::ConfigEnv env;
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr PC = nullptr;
    GearPtr NPC = nullptr;
};

TEST_F(DeliveryShuttle, TheFareAndTheGates) {
    GearPtr world = World();
    ASSERT_NE(world, nullptr);
    GearPtr amber = FindLocalGate(world, 3);
    ASSERT_NE(amber, nullptr);
    EXPECT_EQ(GearName(amber), "Amber Road");
    EXPECT_EQ(FindLocalGate(world, 8), nullptr) << "Glass Bay has no gate";
    EXPECT_EQ(FindLocalGate(nullptr, 3), nullptr);
    // The fare is 25 credits plus 5 a tile: 25 + 15 * 5 = 100. On the gate's own tile, as in the
    // next line, only the 25 are left.
    EXPECT_EQ(TravelCost(world, amber, 10, 10), 100) << "15 tiles";
    EXPECT_EQ(TravelCost(world, amber, 25, 10), 25);
    // Without a gate there is no distance to count, and a flat, very high price is returned
    // instead.
    EXPECT_EQ(TravelCost(world, nullptr, 10, 10), 50000);
    EXPECT_EQ(MAXSHUTTLERANGE, 15);
}

TEST_F(DeliveryShuttle, OnlyCitiesInRangeAndNotDislikedAreOffered) {
    // Leaves the menu without buying, so only the offer itself is tested.
    scripted::PushMenuValue(-1);
    ShuttleService(GB, PC, NPC);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto& m = scripted::MenusOffered()[0];
    // Cinder Gap lies 16 tiles off, Dusk Harbor's faction is disliked, Elm
    // Crossing is no destination, Glass Bay has no gate, Port Vell is here.
    EXPECT_EQ(Values(m), (std::vector<int32_t>{3, 7, -1}));
    // Amber Hold lies at exactly 15 tiles, so the range limit is inclusive. The fares show the
    // distances: 100 for 15 tiles here and 75 for 10 tiles to Fen Market.
    EXPECT_EQ(m.Items[0].Msg, "a) Amber Hold ($100)");
    EXPECT_EQ(m.Items[0].Desc, "A walled town of amber stone.");
    EXPECT_EQ(m.Items[1].Msg, "b) Fen Market ($75)");
    EXPECT_EQ(m.Items[2].Msg, MsgString("EXIT"));
    EXPECT_FALSE(GB->QuitTheGame);

    // Without the dislike the harbour is offered.
    GearPtr guild = SeekFaction(GB->Scene, 3);
    ASSERT_NE(guild, nullptr);
    // Sets the local faction's score towards faction 4 to zero. A neutral score is enough for the
    // city to be offered; no liking is needed.
    SetNAtt(guild->NA, NAG_FACTIONSCORE, 4, 0);
    // The record of menus grows from call to call; without this the count below would include the
    // first menu.
    scripted::Reset();
    scripted::PushMenuValue(-1);
    ShuttleService(GB, PC, NPC);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_EQ(Values(scripted::MenusOffered()[0]), (std::vector<int32_t>{3, 5, 7, -1}));
}

TEST_F(DeliveryShuttle, ATicketEndsTheSceneForTheCity) {
    GB->ComTime = 500;
    scripted::PushMenuValue(1);  // the port's shuttle row
    scripted::PushMenuValue(3);  // Amber Hold
    // No exit is queued for the port's own menu. Had it opened again after the ticket, the script
    // would have run out of answers.
    OpenShuttle(GB, PC, NPC);
    EXPECT_EQ(scripted::PendingSteps(), 0u) << "the port is left once the scene has ended";
    EXPECT_TRUE(GB->QuitTheGame);
    // The return code is the scene number of the city, the same value as its row in the ticket
    // menu.
    EXPECT_EQ(GB->ReturnCode, 3);
    EXPECT_EQ(Credits(), 900);
    EXPECT_EQ(GB->ComTime, 500 + 12000) << "120 s per credit";
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 2u);
    // The port's rows are the shuttle, express delivery, selling and the exit, in this order.
    EXPECT_EQ(Values(m[0]), (std::vector<int32_t>{1, -8, -5, -1}));
    EXPECT_EQ(m[0].Items[0].Msg, MsgString("SERVICES_ShuttleService"));
    EXPECT_EQ(m[0].Items[3].Msg, I18N_MsgString("OpenShop", "Exit Shop"));
}

TEST_F(DeliveryShuttle, TooFewCreditsChangeNothing) {
    // One credit below the fare of 100 to Amber Hold.
    SetCredits(99);
    GB->ComTime = 500;
    scripted::PushMenuValue(3);
    // The ticket menu opens again after the refusal and needs an answer of its own to be left.
    scripted::PushMenuValue(-1);
    ShuttleService(GB, PC, NPC);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    bool refused = false;
    for (int i = 1; i <= 4; ++i) {
        const std::string reply = I18N_MsgString("PurchaseGear", "BUYNOCASH" + BStr(i));
        // The refusal has the city's name and the fare filled in, so the comparison has to fill in
        // the same two values.
        refused = refused || CHAT_MESSAGE == ReplaceHash(reply, "Amber Hold", "100");
    }
    EXPECT_TRUE(refused) << CHAT_MESSAGE;
    EXPECT_FALSE(GB->QuitTheGame);
    EXPECT_EQ(GB->ReturnCode, 0);
    EXPECT_EQ(Credits(), 99);
    EXPECT_EQ(GB->ComTime, 500);
}

TEST_F(DeliveryShuttle, WithoutAnEntranceGateDistancesCountFromTheCorner) {
    UseScene(9, "Wanderer", "Ferryman");
    scripted::PushMenuValue(-1);
    ShuttleService(GB, PC, NPC);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto& m = scripted::MenusOffered()[0];
    // Port Vell's gate at 10,10 lies 13 tiles from 1,1; the others farther.
    EXPECT_EQ(Values(m), (std::vector<int32_t>{2, -1}));
    EXPECT_EQ(m.Items[0].Msg, "a) Port Vell ($90)");
}

TEST_F(DeliveryShuttle, ThePortSellsTheCustomersInventory) {
    GearPtr lamp = NewGear(PC);
    lamp->G = GG_PROP;
    lamp->V = 1;
    SetSAtt(lamp->SA, "NAME <Brass Lamp>");
    InsertInvCom(PC, lamp);
    scripted::PushMenuValue(-5);
    scripted::PushMenuValue(-1);  // the selling screen's exit
    scripted::PushMenuValue(-1);
    OpenShuttle(GB, PC, NPC);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    const auto& m = scripted::MenusOffered();
    // The port's menu, the selling screen and the port's menu again, since leaving the sale
    // returns to the port.
    ASSERT_EQ(m.size(), 3u);
    ASSERT_EQ(m[1].Items.size(), 2u);
    EXPECT_EQ(m[1].Items[0].Msg, "Brass Lamp");
    // A row carries the gear's index within the customer's tree, not its place in the list.
    EXPECT_EQ(m[1].Items[0].Value, FindGearIndex(PC, lamp));
    EXPECT_EQ(m[1].Items[1].Msg, MsgString("SERVICES_Exit"));
}

TEST_F(DeliveryShuttle, FreightCostsFiveTimesTheMassPerScaleStep) {
    GearPtr mek = Hauler();
    ASSERT_EQ(GearMass(mek), 100);
    // Scale 1 multiplies the mass by 5 once: 100 * 5 = 500.
    EXPECT_EQ(DeliveryCost(mek), 500);
    mek->Scale = 0;
    // At scale 0 the price is the mass itself. The load inside still has scale 1, so the mass is
    // asked for again instead of being taken as 100.
    EXPECT_EQ(DeliveryCost(mek), GearMass(mek));
    mek->Scale = 14;
    mek->SubCom->Scale = 14;
    ASSERT_EQ(GearMass(mek), 100);
    // Fourteen steps of 5 make 6103515625, beyond a signed 32-bit number even before the mass is
    // multiplied in, so the price stops at the largest value.
    EXPECT_EQ(DeliveryCost(mek), INT32_MAX) << "held to 32 bits";
    EXPECT_EQ(DeliveryCost(nullptr), 0);
}

TEST_F(DeliveryShuttle, OnlyThePlayersGearsOfOtherScenesAreListed) {
    // A gear of the player's team stored in the current scene is not listed.
    GearPtr home = NewGear(GB->Scene);
    home->G = GG_MECHA;
    SetSAtt(home->SA, "NAME <Home Guard>");
    SetNAtt(home->NA, NAG_LOCATION, NAS_TEAM, 1);
    // Put into the scene the board is showing. It belongs to the right team, so its place is the
    // only thing that keeps it off the list.
    InsertInvCom(GB->Scene, home);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    FillExpressMenu(GB, menu);
    std::vector<std::pair<std::string, int32_t>> rows;
    for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) rows.emplace_back(i->Msg, i->Value);
    DisposeRPGMenu(menu);
    GearPtr warden = h.Find("Warden");
    GearPtr courier = h.Find("Courier");
    ASSERT_NE(warden, nullptr);
    ASSERT_NE(courier, nullptr);
    GearPtr wanderer = h.Find("Wanderer");
    ASSERT_NE(wanderer, nullptr);
    // Brute (team 2) and the crate (no team) are not listed; the wanderer,
    // a character of the player's team, is.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {FullGearName(warden) + " (Amber Hold)", FindGearIndex(Root(), warden)},
        {FullGearName(courier) + " (Fen Market)", FindGearIndex(Root(), courier)},
        {"Wanderer (Hollow)", FindGearIndex(Root(), wanderer)},
    };
    EXPECT_EQ(rows, expected);

    menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    GameBoard bare;
    FillExpressMenu(&bare, menu);
    EXPECT_EQ(menu->NumItem, 0) << "no scene, nothing listed";
    DisposeRPGMenu(menu);
}

TEST_F(DeliveryShuttle, ADeliveredMechaJoinsTheBoardOffTheMap) {
    GearPtr mek = Hauler();
    // Kept now, because the delivery clears the mecha's parent and its old scene could not be
    // reached through it afterwards.
    GearPtr amber = mek->Parent;
    // The freight of 500 goes through ScalePrice for this customer and this clerk, so the sum to
    // pay is worked out the same way and not written as 500.
    const int32_t price = ScalePrice(PC, NPC, 500);
    SetCredits(price);
    // Taken before the delivery: once the mecha has left the tree, the root no longer leads to it.
    const int32_t number = FindGearIndex(Root(), mek);
    // Pick the hauler, agree to the price, then leave the list, which is shown again after a
    // delivery.
    scripted::PushMenuValue(number);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    ExpressDelivery(GB, PC, NPC);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(Credits(), 0);
    EXPECT_TRUE(IsFoundAlongTrack(GB->Meks, mek)) << "on the board's list";
    // A gear on the board's list stands at the top level, so it has no parent any more.
    EXPECT_EQ(mek->Parent, nullptr);
    EXPECT_FALSE(IsFoundAlongTrack(amber->InvCom, mek)) << "gone from its scene";
    EXPECT_FALSE(OnTheMap(NAttValue(mek->NA, NAG_LOCATION, NAS_X), NAttValue(mek->NA, NAG_LOCATION, NAS_Y)));
    EXPECT_TRUE(IsVariant(CHAT_MESSAGE, "SERVICES_MoveDone", 3)) << CHAT_MESSAGE;

    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Items.back().Msg, MsgString("EXIT"));
    EXPECT_EQ(Values(m[1]), (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(m[1].Items[0].Msg, ReplaceHash(MsgString("SERVICES_MoveYes"), "Hauler"));
    EXPECT_EQ(m[1].Items[1].Msg, MsgString("SERVICES_MoveNo"));
    EXPECT_EQ(m[0].Items.size(), 5u) << "the courier, the hauler, the wanderer, the warden and the exit";
    EXPECT_EQ(m[0].Items[1].Value, number) << "sorted by name";
    EXPECT_EQ(m[2].Items.size(), 4u) << "the hauler is no longer listed";
}

TEST_F(DeliveryShuttle, FreightTooDearKeepsTheMechaWhereItIs) {
    GearPtr mek = Hauler();
    GearPtr amber = mek->Parent;
    const int32_t price = ScalePrice(PC, NPC, 500);
    // One credit less than the sum that suffices in the test above, which pins the limit from both
    // sides.
    SetCredits(price - 1);
    scripted::PushMenuValue(FindGearIndex(Root(), mek));
    scripted::PushMenuValue(1);
    // The refusal leads back to the list, and this leaves it.
    scripted::PushMenuValue(-1);
    ExpressDelivery(GB, PC, NPC);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_MoveNoCash"));
    EXPECT_EQ(Credits(), price - 1);
    EXPECT_EQ(mek->Parent, amber);
    EXPECT_FALSE(IsFoundAlongTrack(GB->Meks, mek));
}

TEST_F(DeliveryShuttle, EveryKeyOfTheSchoolAndTheTravelServicesIsShipped) {
    // Loading the world may have logged lines of its own; only the lookups below are to be judged.
    h.Log.Clear();
    std::vector<std::string> keys = {"SCHOOL_Exit",         "SCHOOL_ExitCostSelector", "SCHOOL_HowMuch",
                                     "SCHOOL_TeachingInProgress", "SCHOOL_Switch",    "SERVICES_MoveYes",
                                     "SERVICES_MoveNo",     "SERVICES_MoveNoCash",     "SERVICES_ShuttleService",
                                     "SERVICES_ExpressDelivery", "SERVICES_SellStuff", "SERVICES_Exit",
                                     "EXIT"};
    // The messages with several wordings are checked one by one, since a gap in the numbering
    // would show only when that wording is picked.
    for (int i = 1; i <= 5; ++i) {
        keys.push_back("SCHOOL_Learn" + BStr(i));
        keys.push_back("SCHOOL_NPCLearn" + BStr(i));
    }
    for (int i = 1; i <= 3; ++i) {
        keys.push_back("SERVICES_MovePrompt" + BStr(i));
        keys.push_back("SERVICES_MoveDone" + BStr(i));
    }
    for (const std::string& key : keys) EXPECT_FALSE(MsgString(key).empty()) << key;
    EXPECT_FALSE(I18N_MsgString("OpenShop", "Exit Shop").empty());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(I18N_MsgString("PurchaseGear", "BUYNOCASH" + BStr(i)).empty());
    for (const std::string& line : h.Log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

// The demo adventure: the market's dispatch office flies the party to
// Saltmarsh, which ends the market scene with Saltmarsh as its result, and
// the campaign's next board is the port town's, whose clerk flies back.
TEST_F(DeliveryShuttle, OnTheDemoAdventureTheClerksTicketLeadsToTheOtherCity) {
    // The number by which ForceInteract finds the character to talk to.
    constexpr int32_t DISPATCH = 10;
    ASSERT_TRUE(h.Load(hvtest::DataDir() + "/Series/ADV_Demo.txt"));
    GB = h.BuildRandomBoard(2);
    ASSERT_NE(GB, nullptr);
    h.StartScene();
    PC = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(PC, nullptr);
    SetCredits(1000);
    scripted::Reset();
    // Cleared after the scene has started, so the check for errors covers the conversation and the
    // flight alone.
    h.Log.Clear();
    scripted::PushMenuValue(2);  // "I need a flight."
    scripted::PushMenuValue(1);  // the port's shuttle row
    scripted::PushMenuValue(3);  // Saltmarsh
    scripted::PushMenuValue(-1);  // the conversation ends
    ForceInteract(GB, DISPATCH);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 3);
    // 25 for the flight and 10 * 5 for the distance make 75.
    EXPECT_EQ(Credits(), 1000 - 75) << "the landings lie 10 tiles apart";
    const auto& m = scripted::MenusOffered();
    ASSERT_GE(m.size(), 3u);
    // Menu 0 is the conversation, menu 1 the port and menu 2 the tickets.
    EXPECT_EQ(Values(m[2]), (std::vector<int32_t>{3, -1}));
    EXPECT_EQ(m[2].Items[0].Msg, "a) Saltmarsh ($75)");
    for (const std::string& line : h.Log.Lines()) {
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }

    // The campaign goes on in Saltmarsh, whose clerk flies back.
    GearPtr city = FindActualScene(GB, h.ReturnCode());
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(GearName(city), "Saltmarsh");
    GB = h.BuildRandomBoard(h.ReturnCode());
    ASSERT_NE(GB, nullptr);
    h.StartScene();
    PC = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(PC, nullptr);
    scripted::Reset();
    // The same path as on the way out: the conversation, then the shuttle row. Each of the three
    // menus is then left in turn, the innermost first.
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);  // no ticket bought
    scripted::PushMenuValue(-1);  // the port left
    scripted::PushMenuValue(-1);
    ForceInteract(GB, 13);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    ASSERT_GE(scripted::MenusOffered().size(), 3u);
    EXPECT_EQ(Values(scripted::MenusOffered()[2]), (std::vector<int32_t>{2, -1}));
    // Looking at the tickets without buying one must not end the scene.
    EXPECT_FALSE(h.Quit());
}

// The demo adventure's shopkeeper delivers and the port's teacher opens
// the school.
TEST_F(DeliveryShuttle, OnTheDemoAdventureTheTeacherTeachesAndTheShopDelivers) {
    ASSERT_TRUE(h.Load(hvtest::DataDir() + "/Series/ADV_Demo.txt"));
    GB = h.BuildRandomBoard(2);
    ASSERT_NE(GB, nullptr);
    h.StartScene();
    PC = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(PC, nullptr);
    scripted::Reset();
    scripted::PushMenuValue(1);   // "Show me what you have."
    scripted::PushMenuValue(-8);  // express delivery
    scripted::PushMenuValue(-1);
    scripted::PushMenuValue(-1);  // the shop left
    scripted::PushMenuValue(-1);
    ForceInteract(GB, 9);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    ASSERT_GE(scripted::MenusOffered().size(), 3u);
    // The exit is the only row, so an empty list still opens a menu and needs an answer to be
    // left.
    EXPECT_EQ(Values(scripted::MenusOffered()[2]), (std::vector<int32_t>{-1})) << "nothing parked elsewhere";

    GB = h.BuildRandomBoard(3);
    ASSERT_NE(GB, nullptr);
    h.StartScene();
    PC = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(PC, nullptr);
    scripted::Reset();
    scripted::PushMenuValue(1);   // "Teach me."
    scripted::PushMenuValue(-1);  // the school left
    scripted::PushMenuValue(-1);
    ForceInteract(GB, 12);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    ASSERT_GE(scripted::MenusOffered().size(), 2u);
    // The school is the second menu, after the conversation. Its rows carry the numbers of the
    // skills this teacher offers, with the exit last.
    EXPECT_EQ(Values(scripted::MenusOffered()[1]), (std::vector<int32_t>{5, 6, 15, 23, -1}));
}

}  // namespace
