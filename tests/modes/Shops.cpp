// Shops: the stock a shopkeeper draws each day (its seed and restock
// second, the wares keywords, the cap, the RndX draw order over a fixture
// Design folder, design files that cannot be read), the shop menu and
// buying, and the shop's message keys in the shipped data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "modes/services.h"
#include "script/playwright.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/configenv.h"
#include "tests/support/debugbuild.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

namespace fs = std::filesystem;

constexpr int16_t SHOPPING = 21;

std::vector<std::string> Names(GearPtr list) {
    std::vector<std::string> out;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g)) out.push_back(GearName(g));
    }
    return out;
}

int Live(GearPtr list) { return static_cast<int>(Names(list).size()); }

class Shops : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        env = std::make_unique<hvtest::ConfigEnv>();
        log = std::make_unique<hvtest::LogCapture>();
        scripted::Reset();
        LoadParserMacros();
        ResetServicesModule();
        CHAT_MESSAGE.clear();
        board = new GameBoard;
    }
    void TearDown() override {
        fs::current_path(hvtest::DataDir());
        DisposeGear(wares);
        DisposeGear(board->Meks);
        delete board;
        ResetServicesModule();
        ResetHvParserModule();
        scripted::Reset();
        log.reset();
        env.reset();
        GearTreeTest::TearDown();
    }
    // A shopkeeper with a Shopping skill value and its stock attributes.
    GearPtr Keeper(int16_t shopping, int32_t seed = 0, int32_t restock = 0) {
        GearPtr npc = Character(10);
        SetSAtt(npc->SA, "NAME <Keeper>");
        SetNAtt(npc->NA, NAG_SKILL, SHOPPING, shopping - 4);
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 9);
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_RANDSEED, seed);
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_RESTOCKTIME, restock);
        return npc;
    }
    GearPtr Customer(int32_t credits) {
        GearPtr pc = Character(10);
        SetSAtt(pc->SA, "NAME <Buyer>");
        SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, credits);
        return pc;
    }
    std::vector<std::string> Stock(GearPtr npc, const std::string& w, int32_t clock) {
        board->ComTime = clock;
        GearPtr list = CreateWaresList(board, npc, w);
        std::vector<std::string> names = Names(list);
        DisposeGear(list);
        return names;
    }
    // The working folder becomes a copy of the fixture Design folder.
    void UseFixtureDesigns() {
        const std::string root = hvtest::Root() + "/shopfix";
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(hvtest::TestDataDir() + "/modes/Design", root + "/Design", fs::copy_options::recursive);
        fs::current_path(root);
    }
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> out;
        for (const auto& i : m.Items) out.push_back(i.Value);
        return out;
    }
    static bool Logged(const std::string& text) {
        const auto& l = scripted::MessageLog();
        return std::find(l.begin(), l.end(), "> " + text) != l.end();
    }
    static bool IsVariant(const std::string& text, const char* section, const char* key, const std::string& name,
                          const std::string& cost) {
        for (int i = 1; i <= 4; ++i) {
            if (text == ReplaceHash(I18N_MsgString(section, key + BStr(i)), name, cost)) return true;
        }
        return false;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    GameBoard* board = nullptr;
    GearPtr wares = nullptr;
};

// ---------------------------------------------------------------------------
// The stock

TEST_F(Shops, AFirstVisitStoresASeedAndARestockSecond) {
    for (uint64_t s = 1; s <= 20; ++s) {
        SeedRandom(s);
        GearPtr npc = Keeper(10);
        GearPtr list = CreateWaresList(nullptr, npc, "ALL");
        DisposeGear(list);
        const int32_t seed = NAttValue(npc->NA, NAG_PERSONAL, NAS_RANDSEED);
        const int32_t restock = NAttValue(npc->NA, NAG_PERSONAL, NAS_RESTOCKTIME);
        EXPECT_GE(seed, 0);
        EXPECT_GE(restock, 1);
        EXPECT_LE(restock, 86400);
        // The second visit keeps them.
        list = CreateWaresList(nullptr, npc, "ALL");
        DisposeGear(list);
        EXPECT_EQ(NAttValue(npc->NA, NAG_PERSONAL, NAS_RANDSEED), seed);
        EXPECT_EQ(NAttValue(npc->NA, NAG_PERSONAL, NAS_RESTOCKTIME), restock);
    }
    EXPECT_EQ(CreateWaresList(nullptr, nullptr, "ALL"), nullptr);
}

TEST_F(Shops, TheSameDayGivesTheSameWaresTheNextDayOthers) {
    GearPtr npc = Keeper(40, 12345, 3600);
    // The stock changes at the restock second: clock + 3600 passes 86400.
    const auto morning = Stock(npc, "MECHA ALL", 100);
    const auto evening = Stock(npc, "MECHA ALL", 86400 - 3600 - 1);
    const auto nextDay = Stock(npc, "MECHA ALL", 86400 - 3600);
    ASSERT_FALSE(morning.empty());
    EXPECT_EQ(morning, evening) << "same shopkeeper, same day: same wares, same order";
    EXPECT_NE(morning, nextDay) << "after the restock second of the next day";
    EXPECT_EQ(Stock(npc, "MECHA ALL", 100), morning) << "coming back later that day";

    // RndX does not carry on from the stock: it is re-seeded.
    board->ComTime = 100;
    GearPtr a = CreateWaresList(board, npc, "MECHA ALL");
    const uint32_t after1 = RNDWORK;
    GearPtr b = CreateWaresList(board, npc, "MECHA ALL");
    EXPECT_NE(RNDWORK, after1);
    DisposeGear(a);
    DisposeGear(b);
}

TEST_F(Shops, NoMoreThanTwentyOneWares) {
    GearPtr npc = Keeper(40, 777, 500);
    for (int32_t day = 0; day < 5; ++day) {
        const auto names = Stock(npc, "MECHA MEXTRA ALL", day * 86400);
        EXPECT_EQ(static_cast<int>(names.size()), MAXSHOPITEMS) << day;
    }
}

TEST_F(Shops, TheWaresStringChoosesTheKinds) {
    GearPtr npc = Keeper(60, 4242, 100);
    board->ComTime = 0;

    wares = CreateWaresList(board, npc, "");
    EXPECT_EQ(Live(wares), 0) << "an empty wares string offers nothing";
    DisposeGear(wares);

    // Without "ALL" and without numbers every word reads as kind 0: mecha.
    for (const char* w : {"MECHA", "MECHA ARMOR", "mecha tools"}) {
        wares = CreateWaresList(board, npc, w);
        EXPECT_GT(Live(wares), 0) << w;
        for (GearPtr g = wares; g != nullptr; g = g->Next) EXPECT_EQ(g->G, GG_MECHA) << w << " " << GearName(g);
        DisposeGear(wares);
    }

    // Numbers name the kinds: weapons (4) and ammunition (5).
    wares = CreateWaresList(board, npc, "4 5");
    EXPECT_GT(Live(wares), 0);
    for (GearPtr g = wares; g != nullptr; g = g->Next) EXPECT_TRUE(g->G == GG_WEAPON || g->G == GG_AMMO);
    DisposeGear(wares);

    // The days on which the extras come are found by trying seeds.
    bool seen = false;
    for (int32_t seed = 1; seed <= 40 && !seen; ++seed) {
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_RANDSEED, seed);
        GearPtr only = CreateWaresList(board, npc, "MEXTRAONLY ALL");
        GearPtr with = CreateWaresList(board, npc, "MEXTRA ALL");
        // No personal gear or ammunition, only the mecha equipment.
        for (GearPtr g = only; g != nullptr; g = g->Next) EXPECT_EQ(g->Scale, 2) << GearName(g);
        // The same draws pick the same extras beside the personal stock.
        const auto onlyNames = Names(only);
        bool personal = false;
        for (GearPtr g = with; g != nullptr; g = g->Next) {
            if (g->Scale == 0) personal = true;
            else EXPECT_NE(std::find(onlyNames.begin(), onlyNames.end(), GearName(g)), onlyNames.end());
        }
        EXPECT_TRUE(personal);
        seen = !onlyNames.empty();
        DisposeGear(only);
        DisposeGear(with);
    }
    EXPECT_TRUE(seen) << "some day brings mecha equipment";
}

TEST_F(Shops, DearWaresNeedTheShopkeepersShoppingRoll) {
    GearPtr knife = Top(GG_WEAPON, 0, 3);
    GearPtr cheap = Keeper(1);
    // Worth 2 or less: no halving needed, any roll will do.
    SetNAtt(knife->NA, NAG_GEAROPS, NAS_FUDGE, static_cast<int32_t>(2 - BaseGearValue(knife)));
    EXPECT_FALSE(NotGoodWares(knife, cheap, "4"));
    EXPECT_TRUE(NotGoodWares(knife, cheap, "5")) << "not a kind the shop deals in";
    EXPECT_TRUE(NotGoodWares(nullptr, cheap, "4"));
    EXPECT_TRUE(NotGoodWares(knife, nullptr, "4"));
    // Worth a million: twenty halvings, beyond a roll of Shopping 1.
    SetNAtt(knife->NA, NAG_GEAROPS, NAS_FUDGE, static_cast<int32_t>(1000000 - BaseGearValue(knife) +
                                                                       NAttValue(knife->NA, NAG_GEAROPS, NAS_FUDGE)));
    EXPECT_TRUE(NotGoodWares(knife, cheap, "4"));
    // At mecha scale the value counts a fifth per step: 250 at scale 3 is
    // 2 after the fifths, so no halving is needed.
    knife->Scale = 3;
    SetNAtt(knife->NA, NAG_GEAROPS, NAS_FUDGE, static_cast<int32_t>(250 - BaseGearValue(knife) +
                                                                       NAttValue(knife->NA, NAG_GEAROPS, NAS_FUDGE)));
    ASSERT_EQ(GearValue(knife), 250);
    EXPECT_FALSE(NotGoodWares(knife, cheap, "4"));
}

TEST_F(Shops, ARestockSecondPastADayAndAClockNear2To31) {
    hvtest::DebugBuildScope debug(true);
    GearPtr npc = Keeper(10, 2147483000, 200000);
    board->ComTime = 2147480000;
    log->Clear();
    wares = CreateWaresList(board, npc, "ALL");
    // 2147483000 + (200000 + 2147480000) div 86400 = 2147507857; mod 2^31.
    const auto seeds = log->LinesStartingWith("DEBUG: set_rndx:");
    ASSERT_GE(seeds.size(), 2u);
    EXPECT_EQ(seeds.front(), "DEBUG: set_rndx:24209");
    EXPECT_EQ(NAttValue(npc->NA, NAG_PERSONAL, NAS_RESTOCKTIME), 200000) << "a valid restock second is kept";
    EXPECT_GT(Live(wares), 0);
}

TEST_F(Shops, AMissingDesignFileLeavesTheShopWithWhatCouldBeRead) {
    GearPtr npc = Keeper(60, 99, 99);
    // Removed after start-up: the start-up list in memory is not the shop's.
    fs::remove(hvtest::DataDir() + "/Design/PC_Equipment.txt");
    wares = CreateWaresList(board, npc, "ALL");
    EXPECT_EQ(Live(wares), 0);
    EXPECT_TRUE(log->Has("WARNING: CreateWaresList() cannot find \"Design\\PC_Equipment.txt\"; the shop goes without it."));
    DisposeGear(wares);
    wares = CreateWaresList(board, npc, "MECHA ALL");
    EXPECT_GT(Live(wares), 0) << "the mecha files can still be read";
    for (GearPtr g = wares; g != nullptr; g = g->Next) EXPECT_EQ(g->G, GG_MECHA);
    DisposeGear(wares);

    fs::remove(hvtest::DataDir() + "/Design/Mek_Equipment.txt");
    log->Clear();
    wares = CreateWaresList(board, npc, "MEXTRAONLY ALL");
    EXPECT_EQ(Live(wares), 0);
    EXPECT_TRUE(log->Has("WARNING: CreateWaresList() cannot find \"Design\\Mek_Equipment.txt\"; the shop goes without it."));

    // An unreadable file (a folder in its place) is the same.
    fs::create_directories(hvtest::DataDir() + "/Design/PC_Equipment.txt");
    DisposeGear(wares);
    log->Clear();
    wares = CreateWaresList(board, npc, "ALL");
    EXPECT_EQ(Live(wares), 0);
    EXPECT_EQ(log->CountPrefix("WARNING: CreateWaresList()"), 1);

    // The shop still opens, without "Browse Wares".
    GearPtr pc = Customer(100);
    scripted::PushMenuValue(-1);
    OpenShop(board, pc, npc, "ALL");
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto v = Values(scripted::MenusOffered()[0]);
    EXPECT_EQ(std::count(v.begin(), v.end(), 0), 0);
}

TEST_F(Shops, DrawOrderOverTheFixtureDesigns) {
    hvtest::DebugBuildScope debug(true);
    UseFixtureDesigns();
    // A day on which a magazine and an extra come and the Shopping roll
    // turns a mecha away.
    GearPtr npc = Keeper(12, 1061, 3600);
    log->Clear();
    wares = CreateWaresList(board, npc, "MECHA MEXTRA 0 4 5 10");
    std::vector<std::string> trace;
    for (const std::string& l : log->Lines()) {
        if (l.rfind("DEBUG: rndx:", 0) == 0 || l.rfind("DEBUG: set_rndx:", 0) == 0) trace.push_back(l);
    }
    // The draws: the seed; AddAmmo's RndX(3) for the pistol, then the knife;
    // AddSomeMeks over Alpha, beta, Mek_Equipment, PC_Equipment (name order,
    // case ignored): a pick among the files left, the pattern's one file,
    // a design of the file; AddMekExtras' RndX(7) per extra; the Shopping
    // rolls of NotGoodWares (Shopping 12: 1d10 + 1d12 + 1d6, open-ended)
    // for the wares of a listed kind; the re-seeding.  The whole trace is
    // kept as a golden file.
    std::vector<int> n;
    for (const std::string& l : trace) {
        if (l.rfind("DEBUG: rndx:", 0) != 0) continue;
        const std::string args = l.substr(12);
        const size_t a = args.find(','), b = args.find(',', a + 1);
        n.push_back(std::stoi(args.substr(a + 1, b - a - 1)));
    }
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace.front(), "DEBUG: set_rndx:1061");
    EXPECT_EQ(trace.back().rfind("DEBUG: set_rndx:", 0), 0u) << "re-seeded after the stock";
    // The seed's AddAmmo draws, then per design file (4, 3, 2, 1 left) the
    // pick, the one file of its pattern and a design among the file's 1 to
    // 3 gears, then the extras.
    ASSERT_GE(n.size(), 17u);
    EXPECT_EQ(n[0], 3);
    EXPECT_EQ(n[1], 3);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(n[2 + 3 * f], 4 - f) << f;
        EXPECT_EQ(n[3 + 3 * f], 1) << f;
        EXPECT_TRUE(n[4 + 3 * f] >= 1 && n[4 + 3 * f] <= 3) << f;
    }
    EXPECT_EQ(std::vector<int>(n.begin() + 14, n.begin() + 17), (std::vector<int>{7, 7, 7}));
    ASSERT_GT(n.size(), 17u);
    for (size_t i = 17; i < n.size(); ++i) {
        EXPECT_TRUE(n[i] == 10 || n[i] == 12 || n[i] == 6) << "Shopping rolls: " << n[i];
    }
    const std::string golden = hvtest::ReadFile(hvtest::TestDataDir() + "/modes/shop_draws.txt");
    // The re-seeding value comes from the runtime generator: not golden.
    std::string got;
    for (size_t i = 0; i + 1 < trace.size(); ++i) got += trace[i] + "\n";
    EXPECT_EQ(got, golden);
    EXPECT_EQ(Names(wares), (std::vector<std::string>{"Fixture Shield", "Beta Scout", "Fixture Pistol Clip",
                                                      "Fixture Pistol", "Fixture Knife"}));
}

// ---------------------------------------------------------------------------
// The shop menu and buying

TEST_F(Shops, TheShopMenuFollowsTheWaresAndTheSkills) {
    GearPtr pc = Customer(100);
    GearPtr plain = Keeper(40, 5, 5);
    scripted::PushMenuValue(-1);
    OpenShop(board, pc, plain, "");
    scripted::PushMenuValue(-1);
    OpenShop(board, pc, plain, "ALL");

    GearPtr skilled = Keeper(40, 5, 5);
    SetNAtt(skilled->NA, NAG_SKILL, 15, 3);  // Mecha Repair: mecha service
    SetNAtt(skilled->NA, NAG_SKILL, 24, 2);  // Cybertech
    SetNAtt(skilled->NA, NAG_SKILL, 23, 1);  // General Repair, but nothing to reload
    // Selling (left at once), cyberware (nothing to install: no menu),
    // delivery (left at once), the mecha service (left at once), the
    // inventory (its empty page left at once), exit.
    for (int32_t v : {-5, -1, -7, -8, -1, -2, -1, -6, -1, -1}) scripted::PushMenuValue(v);
    OpenShop(board, pc, skilled, "DELIVERY ALL");
    EXPECT_EQ(scripted::PendingSteps(), 0u);

    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 12u);
    EXPECT_EQ(m[9].Answer, -6);
    EXPECT_EQ(m[10].Zone, UIZone::ZONE_INVMENU) << "the customer's backpack opens on the inventory";
    EXPECT_EQ(Values(m[0]), (std::vector<int32_t>{-5, -6, -1})) << "no wares: no Browse Wares row";
    EXPECT_EQ(Values(m[1]), (std::vector<int32_t>{0, -5, -6, -1}));
    EXPECT_EQ(Values(m[2]), (std::vector<int32_t>{0, -8, -7, -5, -2, -6, -1}));
    EXPECT_EQ(m[2].Items[0].Msg, I18N_MsgString("OpenShop", "Browse Wares"));
    EXPECT_EQ(m[2].Items.back().Msg, I18N_MsgString("OpenShop", "Exit Shop"));
    EXPECT_EQ(m[2].Zone, UIZone::ZONE_SHOPMENU);
    EXPECT_EQ(Values(m[3]), (std::vector<int32_t>{-1})) << "the selling screen of an empty inventory";
    EXPECT_EQ(Values(m[6]), (std::vector<int32_t>{-1})) << "the delivery without a scene on the board";
    EXPECT_EQ(m[6].Items[0].Msg, MsgString("EXIT"));
    EXPECT_EQ(Values(m[8]), (std::vector<int32_t>{-1})) << "the mecha service without parked mecha";
    EXPECT_EQ(SERV_NPC, skilled);
    EXPECT_EQ(SERV_PC, pc);
    EXPECT_EQ(SERV_GB, board);

    // Browsing the wares opens the wares menu, one row per offer, prices
    // as quoted.
    scripted::Reset();
    scripted::PushMenuValue(0);
    scripted::PushMenuCancel();
    scripted::PushMenuValue(-1);
    OpenShop(board, pc, skilled, "4");
    ASSERT_EQ(scripted::MenusOffered().size(), 3u);
    const auto& browse = scripted::MenusOffered()[1];
    ASSERT_FALSE(browse.Items.empty());
    for (const auto& i : browse.Items) EXPECT_NE(i.Msg.find(" $"), std::string::npos) << i.Msg;
}

TEST_F(Shops, ExactlyEnoughCreditsBuysACopy) {
    GearPtr npc = Keeper(10);
    GearPtr offer = Top(GG_WEAPON, GS_BALLISTIC, 5);
    SetSAtt(offer->SA, "NAME <Test Pistol>");
    GearPtr pc = Customer(0);
    const int32_t cost = PurchasePrice(pc, npc, offer);
    ASSERT_GT(cost, 1);

    // One credit short: nothing changes.
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, cost - 1);
    scripted::PushMenuValue(1);
    services::PurchaseGear(nullptr, pc, npc, offer);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), cost - 1);
    EXPECT_EQ(pc->InvCom, nullptr);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("BUY_CANTAFFORD"), "Test Pistol")));
    EXPECT_TRUE(IsVariant(CHAT_MESSAGE, "PurchaseGear", "BUYNOCASH", "Test Pistol", BStr(cost))) << CHAT_MESSAGE;

    // Exactly the price: a copy is handed over, the offer stays.
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, cost);
    scripted::PushMenuValue(1);
    services::PurchaseGear(nullptr, pc, npc, offer);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), 0);
    ASSERT_NE(pc->InvCom, nullptr);
    EXPECT_NE(pc->InvCom, offer);
    EXPECT_EQ(GearName(pc->InvCom), "Test Pistol");
    EXPECT_TRUE(IsFoundAlongTrack(gears_, offer)) << "the offered part is never handed over";
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("BUY_YOUHAVEBOUGHT"), "Test Pistol")));
    EXPECT_TRUE(IsVariant(CHAT_MESSAGE, "PurchaseGear", "BUYREPLY", "Test Pistol", BStr(cost))) << CHAT_MESSAGE;
    EXPECT_GT(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + SHOPPING), 0) << "Shopping experience";

    // The dialog's rows and its prompt.
    const auto& m = scripted::MenusOffered().back();
    EXPECT_EQ(Values(m), (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(m.Items[0].Msg, ReplaceHash(I18N_MsgString("PurchaseGear", "Buy It"), "Test Pistol", BStr(cost)));

    // Leaving replies with a cancel variant.
    scripted::PushMenuValue(-1);
    services::PurchaseGear(nullptr, pc, npc, offer);
    EXPECT_TRUE(IsVariant(CHAT_MESSAGE, "PurchaseGear", "BUYCANCEL", "Test Pistol", BStr(cost))) << CHAT_MESSAGE;
}

TEST_F(Shops, ASubItemRowBuysNothing) {
    const bool saved = CHEAT_BUYSTUFF_SHOWSUBITEM;
    CHEAT_BUYSTUFF_SHOWSUBITEM = true;
    GearPtr npc = Keeper(10);
    GearPtr pc = Customer(1000000);
    GearPtr gun = AddGear(wares, nullptr);
    gun->G = GG_WEAPON;
    gun->S = GS_BALLISTIC;
    gun->V = 5;
    InitGear(gun);
    gun->V = 5;
    SetSAtt(gun->SA, "NAME <Sub Gun>");
    GearPtr clip = Sub(gun, GG_AMMO, GS_BALLISTIC, 5);
    clip->Stat[STAT_AMMOPRESENT] = 10;
    SetNAtt(clip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 3);
    scripted::PushMenuValue(-2);
    scripted::PushMenuCancel();
    BrowseWares(nullptr, pc, npc, wares);
    CHEAT_BUYSTUFF_SHOWSUBITEM = saved;

    ASSERT_EQ(scripted::MenusOffered().size(), 2u) << "no purchase dialog";
    const auto& rows = scripted::MenusOffered()[0].Items;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Value, -2);
    // The letter keys put three blanks in place of the sub-item marker.
    EXPECT_EQ(rows[1].Msg, "      >" + FullGearName(clip) + "  (7/10a)");
    EXPECT_EQ(rows[0].Msg.rfind("a) Sub Gun $", 0), 0u) << "letter keys with the sub-item option: " << rows[0].Msg;
    EXPECT_TRUE(Logged(I18N_MsgString("BrowseWares", "You can not buy only it")));
    EXPECT_EQ(pc->InvCom, nullptr);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), 1000000);
}

TEST_F(Shops, BrowsingAndTheTechnicalDescriptionComeBackToTheDialog) {
    UseFixtureDesigns();
    GearPtr npc = Keeper(10);
    GearPtr pc = Customer(0);
    GearPtr mek = LoadFile("Alpha.txt", "Design\\");
    ASSERT_NE(mek, nullptr);
    AppendGear(gears_, mek);
    // Two forms; the change to the second is restricted (a negative wait),
    // which the shop's transformation menu still offers.
    SetSAtt(mek->SA, "TRANSFORMABLE <2>");
    SetSAtt(mek->SA, "TRANSFORM_CURRENT <1>");
    SetSAtt(mek->SA, "TRANSFORM_NAME_1 <Walker>");
    SetSAtt(mek->SA, "TRANSFORM_NAME_2 <Jet>");
    SetSAtt(mek->SA, "TRANSFORM_WAIT_1_2 <-20>");
    SetSAtt(mek->SA, "TRANSFORM_GS_2 <4>");
    const std::string description = MechaDescription(mek);
    // The technical description (3), the form menu (5, then the Jet), the
    // part browser (2, left with its exit entry), then leave.
    for (int32_t v : {3, 5, 2, 2, -1, -1}) scripted::PushMenuValue(v);
    services::PurchaseGear(nullptr, pc, npc, mek);
    EXPECT_EQ(scripted::PendingSteps(), 0u) << "views 3, 5 and 2 stay in the dialog (F17)";
    ASSERT_EQ(scripted::MenusOffered().size(), 6u);
    EXPECT_EQ(Values(scripted::MenusOffered()[0]), (std::vector<int32_t>{1, 3, 5, 2, -1}));
    const auto& forms = scripted::MenusOffered()[2];
    EXPECT_EQ(Values(forms), (std::vector<int32_t>{1, 2, -1})) << "the restricted form is offered in the shop";
    EXPECT_EQ(forms.Items[1].Msg, "Jet");
    EXPECT_EQ(scripted::MenusOffered()[4].Zone, UIZone::ZONE_FHQMENU) << "the part browser";
    EXPECT_TRUE(Logged("Jet"));
    EXPECT_EQ(SAttValueToInt(mek->SA, "TRANSFORM_CURRENT"), 2) << "the offered mecha changed form";
    EXPECT_EQ(mek->S, 4);
    EXPECT_EQ(SERV_INFO, mek);
    EXPECT_EQ(pc->InvCom, nullptr);
    // The log capture runs as the GDI text program, which prints the reply
    // at once and waits for a key after the technical description.
    EXPECT_EQ(scripted::EndOfGameKeyCount(), 1);
    EXPECT_TRUE(Logged(description));
}

TEST_F(Shops, MagazinesAreBoughtAsTheItemIs) {
    GearPtr npc = Keeper(10);
    GearPtr pc = Customer(0);
    GearPtr gun = Top(GG_WEAPON, GS_BALLISTIC, 5);
    SetSAtt(gun->SA, "NAME <Clip Gun>");
    GearPtr clip = Sub(gun, GG_AMMO, GS_BALLISTIC, 5);
    SetSAtt(clip->SA, "NAME <Clip>");
    clip->Stat[STAT_AMMOPRESENT] = 10;
    const int32_t clipCost = PurchasePrice(pc, npc, clip);
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, clipCost);
    // "Buy magazines", the first magazine, then leave the magazine menu:
    // the purchase dialog ends with it.
    for (int32_t v : {4, 1, -1}) scripted::PushMenuValue(v);
    services::PurchaseGear(nullptr, pc, npc, gun);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    ASSERT_EQ(scripted::MenusOffered().size(), 3u) << "the magazine menu runs until EXIT";
    EXPECT_EQ(Values(scripted::MenusOffered()[0]), (std::vector<int32_t>{1, 2, 4, -1}));
    const auto& clips = scripted::MenusOffered()[1];
    ASSERT_EQ(clips.Items.size(), 2u);
    EXPECT_EQ(clips.Items[0].Msg, "a) " + GearName(clip) + " ($" + BStr(clipCost) + ")");
    EXPECT_EQ(clips.Items[1].Msg, "EXIT");
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), 0);
    ASSERT_NE(pc->InvCom, nullptr);
    EXPECT_EQ(pc->InvCom->G, GG_AMMO);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("BUY_YOUHAVEBOUGHT"), GearName(clip))));
    EXPECT_EQ(gun->SubCom, clip) << "the offer keeps its magazine";

    // A mecha-scale weapon offers no magazines.
    gun->Scale = 2;
    scripted::PushMenuValue(-1);
    services::PurchaseGear(nullptr, pc, npc, gun);
    EXPECT_EQ(Values(scripted::MenusOffered().back()), (std::vector<int32_t>{1, 2, -1}));
}

TEST_F(Shops, EveryKeyOfTheShopIsInTheShippedData) {
    log->Clear();
    for (const char* key :
         {"SERVICES_OSRSP1", "SERVICES_OSRSP2", "SERVICES_OSRSP3", "SERVICES_OSRSP4", "SERVICES_OSRSP5",
          "SERVICES_OSRSP6", "SERVICES_ReloadCharsPrompt", "SERVICES_ReloadMeksPrompt", "SERVICES_ExpressDelivery",
          "SERVICES_CybInstall", "SERVICES_SellStuff", "SERVICES_MechaService", "SERVICES_Inventory",
          "SERVICES_BrowseParts", "SERVICES_BuyClips", "BUY_CANTAFFORD", "BUY_YOUHAVEBOUGHT",
          "SHOPPING_SkillAdvance"}) {
        EXPECT_FALSE(MsgString(key).empty()) << key;
    }
    struct Entry {
        const char* section;
        std::string key;
    };
    std::vector<Entry> entries = {{"OpenShop", "Browse Wares"},
                                  {"OpenShop", "Exit Shop"},
                                  {"BrowseWares", "You can not buy only it"},
                                  {"PurchaseGear", "Buy It"},
                                  {"PurchaseGear", "View Tech Stats"},
                                  {"PurchaseGear", "Search Again"},
                                  {"BACKPACK", "Transformation"}};
    for (const char* key : {"BuyPROMPT", "BUYNOCASH", "BUYREPLY", "BUYCANCEL"}) {
        for (int i = 1; i <= 4; ++i) entries.push_back({"PurchaseGear", key + BStr(i)});
    }
    for (const Entry& e : entries) {
        const std::string t = I18N_MsgString(e.section, e.key);
        EXPECT_FALSE(t.empty()) << e.section << " " << e.key;
    }
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;

    // A whole visit over the shipped data looks up nothing missing.
    GearPtr npc = Keeper(40, 31, 31);
    GearPtr pc = Customer(1000000);
    for (int32_t v : {0, 1, 1, 2, -1}) scripted::PushMenuValue(v);
    scripted::PushMenuCancel();
    scripted::PushMenuValue(-1);
    log->Clear();
    OpenShop(board, pc, npc, "MECHA MEXTRA ALL");
    EXPECT_LT(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), 1000000) << "something was bought";
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
