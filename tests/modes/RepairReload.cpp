// Repair and reload services: what a repair costs, who pays and who is
// pardoned, which party members are mended, the time a repair takes, the
// price of refilling magazines and which mecha are rearmed, and the rows
// the shop menu shows for these services.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "modes/services.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/kinds/gearbuild.h"
#include "tests/modes/servicetest.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

// Puts an injured or unloaded party on a board, sets the customer's credits and the shopkeeper's
// reaction, and runs the repair and reload services on it. The outcome is read from the reply in
// CHAT_MESSAGE, the credits left, the damage or spent shots that remain, and the board's clock.
// Prices are compared through ScalePrice, so the tests state the unscaled cost and leave the
// customer's discount to that function. Where chance decides, the draws are queued just before the
// call that uses them.
constexpr int16_t CID = 9;
constexpr int16_t MECHAREPAIR = 15, MEDICINE = 16, FIRSTAID = 20, GENERALREPAIR = 23;

// CHEAT_RELOADALLMECHA is a global switch that decides whether parked mecha are rearmed. It is
// saved and put back around a test, so a test that stops early cannot hand a changed switch to the
// next one.
class RepairReload : public hvtest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        savedReloadAll = CHEAT_RELOADALLMECHA;
    }
    void TearDown() override {
        CHEAT_RELOADALLMECHA = savedReloadAll;
        ServiceTest::TearDown();
    }
    // A shopkeeper with statistics of 10 and no skill set here; tests that need a skill add it. He
    // is not put on the board, so the party's costs do not count him. His CID is the key under
    // which SetReaction stores the customer's score.
    GearPtr Keeper() {
        GearPtr npc = BodiedCharacter(10);
        SetSAtt(npc->SA, "NAME <Keeper>");
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, CID);
        return npc;
    }
    // The stored reaction that makes the shopkeeper's reaction the target.
    static void SetReaction(GearPtr pc, GearPtr npc, int16_t target) {
        // The old stored score would otherwise be part of base, and a second call in the same
        // test, as in the pardon test, would miss its target.
        SetNAtt(pc->NA, NAG_REACTIONSCORE, CID, 0);
        const int16_t base = ReactionScore(nullptr, pc, npc);
        SetNAtt(pc->NA, NAG_REACTIONSCORE, CID, target - base);
        ASSERT_EQ(ReactionScore(nullptr, pc, npc), target);
    }
    // A character on the board with an injured body.
    GearPtr OnBoard(GearPtr g, int32_t team) {
        // The gear leaves gears_ before it joins board->Meks, because its links can serve one list
        // at a time. The team set here later decides who counts as the customer's party.
        DelinkGear(gears_, g);
        SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, team);
        AppendGear(board->Meks, g);
        return g;
    }
    GearPtr Injured(int32_t points, int32_t team) {
        GearPtr pc = BodiedCharacter(10);
        // The damage goes to the body's second part. Tests that injure or heal the character again
        // write to the same part. With 0 points the character is a healthy party member.
        SetNAtt(pc->SubCom->Next->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, points);
        return OnBoard(pc, team);
    }
    GearPtr DamagedMecha(int32_t points, int32_t team, bool piloted) {
        Mek m = Battroid(5);
        SetNAtt(m.leftLeg->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, points);
        // The pilot's name is what separates a mecha of the party from a parked one: the services
        // for the whole party pass over a mecha without it.
        if (piloted) SetSAtt(m.mecha->SA, "PILOT <Ann>");
        return OnBoard(m.mecha, team);
    }
    // A magazine of 100 shots worth 1000 with shots used, in the gear.
    static GearPtr Magazine(GearPtr holder, int32_t used) {
        GearPtr clip = Inv(holder, GG_AMMO, GS_BALLISTIC, 100);
        clip->V = 100;
        clip->Stat[STAT_AMMOPRESENT] = 100;
        // The attribute counts the shots spent, not those left, so 0 means a full magazine.
        SetNAtt(clip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, used);
        return clip;
    }
    static int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    static void SetCredits(GearPtr pc, int32_t c) { SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, c); }
    static bool IsDoneReply(const std::string& text) {
        // A served repair answers with one of five texts, so a test accepts whichever was picked.
        for (int i = 1; i <= 5; ++i) {
            if (text == MsgString("SERVICES_RADoRA" + BStr(i))) return true;
        }
        return false;
    }

    bool savedReloadAll = false;
};

TEST_F(RepairReload, FirstAidCostsHalfTheInjuryAtLeastOne) {
    struct Case {
        int32_t injury;
        int16_t skill;
        int32_t cost;
    };
    // Half the injury is truncated and then raised to 1: 3 / 2 = 1, and 1 / 2 = 0 becomes 1. No
    // injury costs nothing, without that minimum. The same wound costs 0 under Medicine, as it is
    // not that skill's kind of damage.
    for (const Case c : {Case{3, FIRSTAID, 1}, Case{1, FIRSTAID, 1}, Case{10, FIRSTAID, 5}, Case{0, FIRSTAID, 0},
                         Case{3, MEDICINE, 0}}) {
        GearPtr pc = Injured(c.injury, NAV_DEFPLAYERTEAM);
        if (c.skill == FIRSTAID) {
            ASSERT_EQ(TotalRepairableDamage(pc, FIRSTAID), c.injury);
        }
        EXPECT_EQ(RepairMasterCost(pc, c.skill), c.cost) << c.injury << " " << c.skill;
    }
    EXPECT_EQ(RepairMasterCost(nullptr, FIRSTAID), 0);
}

TEST_F(RepairReload, RepairAllMendsTheCustomersPartyForItsPrice) {
    GearPtr npc = Keeper();
    GearPtr pc = Injured(4, NAV_DEFPLAYERTEAM);
    GearPtr mate = Injured(2, NAV_LANCEMATETEAM);
    GearPtr foe = Injured(6, NAV_DEFENEMYTEAM);
    GearPtr piloted = DamagedMecha(5, NAV_DEFPLAYERTEAM, true);
    GearPtr parked = DamagedMecha(7, NAV_DEFPLAYERTEAM, false);
    ASSERT_EQ(TotalRepairableDamage(piloted, MECHAREPAIR), 5);
    // First Aid halves the points, 4 / 2 + 2 / 2 = 3, while Mecha Repair below charges the full 5.
    EXPECT_EQ(RepairAllCost(board, FIRSTAID), 2 + 1) << "the customer and the lancemate, not the enemy";
    EXPECT_EQ(RepairAllCost(board, MECHAREPAIR), 5) << "the mecha without a pilot is left out";
    EXPECT_EQ(RepairAllCost(nullptr, FIRSTAID), 0);
    // A reaction of 0 rules out both the free repair and the pardon, so the credits alone decide
    // in the steps that follow.
    SetReaction(pc, npc, 0);

    // One credit short: nothing is mended.
    const int32_t price = ScalePrice(pc, npc, 3);
    SetCredits(pc, price - 1);
    RepairAllFrontEnd(board, pc, npc, FIRSTAID);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_RALousyBum"));
    EXPECT_EQ(TotalRepairableDamage(pc, FIRSTAID), 4);
    EXPECT_EQ(Credits(pc), price - 1);

    // Exactly the price: served.
    SetCredits(pc, price);
    const int32_t clock = board->ComTime;
    RepairAllFrontEnd(board, pc, npc, FIRSTAID);
    EXPECT_TRUE(IsDoneReply(CHAT_MESSAGE)) << CHAT_MESSAGE;
    EXPECT_EQ(Credits(pc), 0);
    EXPECT_EQ(TotalRepairableDamage(pc, FIRSTAID), 0);
    EXPECT_EQ(TotalRepairableDamage(mate, FIRSTAID), 0);
    EXPECT_EQ(TotalRepairableDamage(foe, FIRSTAID), 6);
    EXPECT_GT(board->ComTime, clock) << "repairs take time";

    // The parked mecha is repaired from the mecha service.
    SetCredits(pc, ScalePrice(pc, npc, RepairMasterCost(parked, MECHAREPAIR)));
    RepairOneFrontEnd(board, parked, pc, npc, MECHAREPAIR);
    EXPECT_TRUE(IsDoneReply(CHAT_MESSAGE)) << CHAT_MESSAGE;
    EXPECT_EQ(TotalRepairableDamage(parked, MECHAREPAIR), 0);
    EXPECT_EQ(Credits(pc), 0);
    EXPECT_EQ(TotalRepairableDamage(piloted, MECHAREPAIR), 5) << "only the one mecha";
}

TEST_F(RepairReload, FreeRepairsAndThePardonOfFriendlyShopkeepers) {
    GearPtr npc = Keeper();
    GearPtr pc = Injured(4, NAV_DEFPLAYERTEAM);
    // A free repair: random(150) + 10 below the reaction of 50.
    SetReaction(pc, npc, 50);
    // A draw of 39 gives 49, the highest sum still below 50; a draw of 40 would have to be paid
    // for. The customer has no credits, so a repair here can only be free.
    QueueRandomDraws({39});
    RepairAllFrontEnd(board, pc, npc, FIRSTAID);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_RAFree"));
    EXPECT_EQ(TotalRepairableDamage(pc, FIRSTAID), 0) << "with 0 credits";

    // Cannot pay: Ego 10 + 10 below the reaction of 30 pardons, and the
    // stored reaction falls by random(10).
    SetNAtt(pc->SubCom->Next->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 4);
    SetReaction(pc, npc, 30);
    // The stored score is read after SetReaction because it is the target less the base, not the
    // 30 itself.
    const int32_t stored = NAttValue(pc->NA, NAG_REACTIONSCORE, CID);
    // The first draw makes 149 + 10 = 159, which rules out the free repair. The second is the 7
    // points the pardon costs in reaction.
    QueueRandomDraws({149, 7});
    RepairAllFrontEnd(board, pc, npc, FIRSTAID);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_RACantPay"));
    EXPECT_EQ(NAttValue(pc->NA, NAG_REACTIONSCORE, CID), stored - 7);
    EXPECT_EQ(TotalRepairableDamage(pc, FIRSTAID), 0);

    // A reaction of 20 pardons nothing.
    SetNAtt(pc->SubCom->Next->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 4);
    SetReaction(pc, npc, 20);
    // Ego 10 + 10 = 20 is not below 20, so no pardon is given and one draw, for the free repair,
    // is enough.
    QueueRandomDraws({149});
    RepairAllFrontEnd(board, pc, npc, FIRSTAID);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_RALousyBum"));
    EXPECT_EQ(TotalRepairableDamage(pc, FIRSTAID), 4);
}

TEST_F(RepairReload, ARepairTakesTimeButNeverTurnsTheClockBack) {
    GearPtr pc = Injured(4, NAV_DEFPLAYERTEAM);
    struct Case {
        int16_t rank;
        bool moves;
    };
    for (const Case c : {Case{2, true}, Case{96, false}}) {
        GearPtr fixer = Keeper();
        SetNAtt(fixer->NA, NAG_SKILL, FIRSTAID, c.rank);
        // The skill value is read back because the statistics add to the rank, and the time
        // depends on the value.
        const int16_t skill = SkillValue(fixer, FIRSTAID);
        board->ComTime = 1000;
        // RollStep(12): 1d10 + 1d12 + 1d6 of 5, 6 and 3.
        QueueRandomDraws({4, 5, 2});
        DoRepairMaster(board, pc, fixer, FIRSTAID);
        // A repair takes 60 seconds plus the roll less the skill. With the roll of 14 a skill of
        // 10 takes 64 seconds, while a skill of 80 would give -6; in such a case the clock has to
        // stay where it is.
        const int32_t seconds = 60 + 14 - skill;
        EXPECT_EQ(board->ComTime, 1000 + (c.moves ? seconds : 0)) << skill;
    }
}

TEST_F(RepairReload, MagazineRefills) {
    GearPtr holder = Top(GG_CHARACTER, 0, 0);
    GearPtr full = Magazine(holder, 0);
    GearPtr one = Magazine(holder, 1);
    GearPtr half = Magazine(holder, 50);
    ASSERT_EQ(BaseAmmoValue(one), 1000);
    EXPECT_EQ(ReloadMagazineCost(full), 0) << "no shot used";
    EXPECT_EQ(ReloadMagazineCost(one), 2) << "1000 x 1 / 100 = 10, a fifth";
    // 1000 x 50 / 100 = 500, and a fifth of it is 100.
    EXPECT_EQ(ReloadMagazineCost(half), 100);
    GearPtr few = Magazine(holder, 1);
    // One shot is used as in the magazine that costs 2; the lower V brings the cost down to the
    // minimum.
    few->V = 10;
    EXPECT_EQ(ReloadMagazineCost(few), 1) << "at least 1";
    EXPECT_EQ(ReloadMagazineCost(holder), 0) << "not a magazine";
    // The holder's cost is the sum over the magazines it carries, and the full one adds 0. The
    // minimum of 1 applies to a magazine, not to the sum.
    EXPECT_EQ(ReloadMasterCost(holder), 2 + 100 + 1);
    DoReloadMaster(holder);
    EXPECT_EQ(ReloadMasterCost(holder), 0);
    EXPECT_EQ(NAttValue(half->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), 0);
}

TEST_F(RepairReload, WhoseMagazinesAreRefilled) {
    GearPtr npc = Keeper();
    GearPtr pc = Injured(0, NAV_DEFPLAYERTEAM);
    // Half-used magazines cost 100 and those with one shot spent cost 2, so a total tells who was
    // counted: 102 is the customer with the lancemate, or the piloted mecha with the parked one.
    Magazine(pc, 50);                                               // 100
    GearPtr mate = Injured(0, NAV_LANCEMATETEAM);
    Magazine(mate, 1);                                              // 2
    GearPtr foe = Injured(0, NAV_DEFENEMYTEAM);
    GearPtr foeClip = Magazine(foe, 50);
    GearPtr piloted = DamagedMecha(0, NAV_DEFPLAYERTEAM, true);
    // The magazine hangs on a part of the mecha, not on the mecha itself, so the cost has to be
    // gathered from the parts as well.
    GearPtr pilotedClip = Magazine(piloted->SubCom, 50);            // 100
    GearPtr parked = DamagedMecha(0, NAV_DEFPLAYERTEAM, false);
    GearPtr parkedClip = Magazine(parked->SubCom, 1);               // 2
    GearPtr lanceMek = DamagedMecha(0, NAV_LANCEMATETEAM, true);
    GearPtr lanceClip = Magazine(lanceMek->SubCom, 50);
    SetReaction(pc, npc, 0);

    EXPECT_EQ(ReloadCharsCost(board, pc, npc), ScalePrice(pc, npc, 102));
    EXPECT_EQ(ReloadMechaCost(board, pc, npc), ScalePrice(pc, npc, 100)) << "lancemates' and unpiloted mecha left out";
    CHEAT_RELOADALLMECHA = true;
    EXPECT_EQ(ReloadMechaCost(board, pc, npc), ScalePrice(pc, npc, 102)) << "lancemates' mecha never";
    // The switch goes off again before the paid reload below, where the parked mecha must keep its
    // spent shot.
    CHEAT_RELOADALLMECHA = false;
    EXPECT_EQ(ReloadCharsCost(nullptr, pc, npc), 0);
    EXPECT_EQ(ReloadMechaCost(board, nullptr, npc), 0);

    // Too few credits, then exactly enough.
    const int32_t price = ReloadMechaCost(board, pc, npc);
    SetCredits(pc, price - 1);
    DoReloadMecha(board, pc, npc);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_RALousyBum"));
    EXPECT_EQ(NAttValue(pilotedClip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), 50);
    SetCredits(pc, price);
    DoReloadMecha(board, pc, npc);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_ReloadMeks"));
    EXPECT_EQ(Credits(pc), 0);
    EXPECT_EQ(NAttValue(pilotedClip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), 0);
    EXPECT_EQ(NAttValue(parkedClip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), 1);
    EXPECT_EQ(NAttValue(lanceClip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), 50);

    // The customer pays for the lancemate's magazine too; the credits cover both and end at 0.
    SetCredits(pc, ReloadCharsCost(board, pc, npc));
    DoReloadChars(board, pc, npc);
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_ReloadChars"));
    EXPECT_EQ(ReloadMasterCost(pc), 0);
    EXPECT_EQ(ReloadMasterCost(mate), 0);
    EXPECT_EQ(NAttValue(foeClip->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), 50);
    EXPECT_EQ(Credits(pc), 0);
}

TEST_F(RepairReload, TheShopMenuOffersWhatTheShopkeeperCanDoAndThePartyNeeds) {
    GearPtr pc = Injured(4, NAV_DEFPLAYERTEAM);
    Magazine(pc, 50);
    GearPtr mek = DamagedMecha(5, NAV_DEFPLAYERTEAM, true);
    Magazine(mek->SubCom, 50);
    GearPtr npc = Keeper();
    SetReaction(pc, npc, 0);

    // No skills: none of the six repair rows nor the two reload rows.
    scripted::PushMenuValue(-1);
    OpenShop(board, pc, npc, "");
    for (int16_t s : std::vector<int16_t>{MECHAREPAIR, MEDICINE, FIRSTAID, 22, GENERALREPAIR, 24}) {
        SetNAtt(npc->NA, NAG_SKILL, s, 3);
    }
    // The repair rows whose cost is above 0 (the mecha's Mecha Repair and
    // the wound's First Aid among them), the two reloads, cyberware,
    // selling, the mecha service, the inventory, exit.
    const int16_t skills[] = {MECHAREPAIR, MEDICINE, FIRSTAID, 22, GENERALREPAIR, 24};
    std::vector<int32_t> want;
    for (int i = 0; i < 6; ++i) {
        // A repair row carries its place in the list plus 1 as its value. Which of the six apply
        // is asked of RepairAllCost, and the checks below pin down the three rows whose answer is
        // known.
        if (RepairAllCost(board, skills[i]) > 0) want.push_back(i + 1);
    }
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(want.front(), 1) << "Mecha Repair for the mecha";
    EXPECT_NE(std::find(want.begin(), want.end(), 3), want.end()) << "First Aid";
    EXPECT_EQ(std::find(want.begin(), want.end(), 2), want.end()) << "Medicine: nothing destroyed";
    for (int32_t x : {-4, -3, -7, -5, -2, -6, -1}) want.push_back(x);
    scripted::PushMenuValue(-1);
    OpenShop(board, pc, npc, "");
    // Healed and reloaded, the party needs nothing.
    SetNAtt(pc->SubCom->Next->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 0);
    // This relies on the leg hurt by DamagedMecha being the mecha's second part.
    SetNAtt(mek->SubCom->Next->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 0);
    DoReloadMaster(pc);
    DoReloadMaster(mek);
    scripted::PushMenuValue(-1);
    OpenShop(board, pc, npc, "");

    const auto& m = scripted::MenusOffered();
    // The three menus are indexed below, so a wrong number of them has to end the test here.
    ASSERT_EQ(m.size(), 3u);
    std::vector<int32_t> v;
    for (const auto& i : m[0].Items) v.push_back(i.Value);
    // Without skills only selling, the inventory and exit are left: cyberware and the mecha
    // service depend on what the shopkeeper can do, not on what the party needs.
    EXPECT_EQ(v, (std::vector<int32_t>{-5, -6, -1}));
    v.clear();
    for (const auto& i : m[1].Items) v.push_back(i.Value);
    EXPECT_EQ(v, want);
    // The first row is Mecha Repair, whose 5 points of damage cost 5 before scaling.
    EXPECT_EQ(m[1].Items[0].Msg, MsgString("SERVICES_OSRSP1") + " [$" + BStr(ScalePrice(pc, npc, 5)) + "]");
    v.clear();
    for (const auto& i : m[2].Items) v.push_back(i.Value);
    EXPECT_EQ(v, (std::vector<int32_t>{-7, -5, -2, -6, -1})) << "cyberware and the mecha service stay";
}

TEST_F(RepairReload, EveryKeyOfTheseServicesIsInTheShippedData) {
    // The log is emptied first so that the lines searched at the end come from the lookups in this
    // test.
    log->Clear();
    std::vector<std::string> keys = {"SERVICES_RAFree",      "SERVICES_RACantPay",  "SERVICES_RALousyBum",
                                     "SERVICES_ReloadChars", "SERVICES_ReloadMeks", "SERVICES_ReloadCharsPrompt",
                                     "SERVICES_ReloadMeksPrompt"};
    for (int i = 1; i <= 5; ++i) keys.push_back("SERVICES_RADoRA" + BStr(i));
    for (int i = 1; i <= 6; ++i) keys.push_back("SERVICES_OSRSP" + BStr(i));
    for (const std::string& k : keys) EXPECT_FALSE(MsgString(k).empty()) << k;
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
