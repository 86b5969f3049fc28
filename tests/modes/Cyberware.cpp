// Cyberware installation: the dialog with nothing to install, the fee,
// refusing it, replacing an implant of the same slot, the trauma the
// surgeon's rolls take off, the time and the reputation the operation
// costs, and a slot row that is no slot.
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
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "modes/services.h"
#include "script/playwright.h"
#include "tests/kinds/gearbuild.h"
#include "tests/modes/servicetest.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

// Each test builds a surgeon and a patient, queues the menu answers, calls InstallCyberware or
// ReduceTrauma directly and reads the result from the gears, CHAT_MESSAGE, the message log and the
// recorded menus. The answers are taken in the order the dialog asks: the part, the slot, the
// payment and, once paid, the wait. Where the body is the only slot, that question is skipped and
// takes no answer. A PendingSteps of zero then shows that the dialog went as far as the script
// expected.
constexpr int16_t CYBERTECH = 24;

// Saves and restores the global sub-item switch around each test, because one test turns it on and
// the slot menu of later tests would otherwise change.
class Cyberware : public hvtest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        savedSub = CHEAT_INSTALLCYBERWARE_SHOWSUBITEM;
    }
    void TearDown() override {
        CHEAT_INSTALLCYBERWARE_SHOWSUBITEM = savedSub;
        ServiceTest::TearDown();
    }
    GearPtr Surgeon(int16_t level) {
        GearPtr npc = BodiedCharacter(10);
        SetSAtt(npc->SA, "NAME <Surgeon>");
        SetNAtt(npc->NA, NAG_SKILL, CYBERTECH, level);
        return npc;
    }
    GearPtr Patient(int32_t credits) {
        GearPtr pc = BodiedCharacter(10);
        SetSAtt(pc->SA, "NAME <Patient>");
        SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, credits);
        return pc;
    }
    // The trauma is kept in V, the field ReduceTrauma rewrites. With carried left true the implant
    // lies in the owner's inventory, waiting to be installed; with false it goes in among the
    // subcomponents as one already installed.
    static GearPtr Implant(GearPtr owner, const std::string& name, const std::string& slot, int16_t trauma,
                           bool carried = true) {
        GearPtr g = Sub(owner, GG_MODIFIER, 1, trauma, carried);
        g->V = trauma;
        SetSAtt(g->SA, "NAME <" + name + ">");
        SetSAtt(g->SA, "TYPE <CYBER CHARA>");
        SetSAtt(g->SA, "CYBERSLOT <" + slot + ">");
        return g;
    }
    // Passes no character to SkillAdvCost, so the cost rests on the level alone. The tests compare
    // with this value instead of a fixed number and so follow the cost table.
    static int32_t Fee(int16_t level) { return 2 * SkillAdvCost(nullptr, level); }
    // Matches a whole log line, including the "> " in front of it; a text that is merely part of a
    // longer line does not count.
    static bool Logged(const std::string& text) {
        const auto& l = scripted::MessageLog();
        return std::find(l.begin(), l.end(), "> " + text) != l.end();
    }

    bool savedSub = false;
};

// The patient is rich and does carry something, so neither money nor an empty inventory can be the
// reason for the refusal: a weapon is simply not a part to install.
TEST_F(Cyberware, NothingToInstallAsksNothing) {
    GearPtr pc = Patient(100000);
    GearPtr knife = Inv(pc, GG_WEAPON, 0, 3);
    (void)knife;
    InstallCyberware(board, pc, Surgeon(5));
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_Cyber_NoPart"));
    EXPECT_TRUE(scripted::MenusOffered().empty());
}

TEST_F(Cyberware, TheFeeIsTwiceTheSurgeonsSkillCostUnscaled) {
    GearPtr npc = Surgeon(5);
    GearPtr pc = Patient(0);
    SetNAtt(pc->NA, NAG_SKILL, 21, 30);  // a keen haggler gets no discount here
    Inv(pc, GG_WEAPON, 0, 3);
    GearPtr eye = Implant(pc, "Optic", "EYES", 10);
    const int32_t fee = Fee(5);
    ASSERT_GT(fee, 0);
    // Exactly the fee: a balance of 0 afterwards proves both that the full amount was taken and
    // that having just enough is accepted.
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, fee);
    board->ComTime = 500;
    // The second carried gear; the one slot (the body itself); pay; wait.
    for (int32_t v : {2, 1, -1}) scripted::PushMenuValue(v);
    InstallCyberware(board, pc, npc);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("SERVICES_Cyber_Pay"), BStr(fee)))) << "the fee as asked";
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), 0);
    EXPECT_EQ(eye->Parent, pc);
    EXPECT_TRUE(IsSubCom(eye)) << "installed";
    EXPECT_EQ(board->ComTime, 500 + 7200);
    EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, -7), 3) << "more pragmatic";
    EXPECT_GT(NAttValue(pc->NA, NAG_CONDITION, NAS_STAMINADOWN), 0);
    EXPECT_GT(NAttValue(pc->NA, NAG_CONDITION, NAS_MENTALDOWN), 0);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("SERVICES_Cyber_Confirmation"), "Optic")));
    // No draws are queued in this test, so the quality of the operation is left open and each of
    // the three numbered closing messages is accepted.
    bool done = false;
    for (int q = 1; q <= 3; ++q) done = done || CHAT_MESSAGE == MsgString("SERVICES_Cyber_Done" + BStr(q));
    EXPECT_TRUE(done) << CHAT_MESSAGE;
    const auto& m = scripted::MenusOffered();
    // Part, payment and wait. The body is the only slot here, so no slot menu stands between the
    // first two, and the wait prompt is therefore found at index 2.
    ASSERT_EQ(m.size(), 3u);
    ASSERT_EQ(m[0].Items.size(), 1u) << "only the cyberware is listed";
    EXPECT_EQ(m[0].Items[0].Value, 2) << "its place among the carried gears";
    EXPECT_EQ(m[2].Items[0].Msg, MsgString("SERVICES_Cyber_WaitPrompt"));
}

TEST_F(Cyberware, RefusingOrLackingTheFeeKeepsThePart) {
    GearPtr npc = Surgeon(5);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Only the second attempt is one credit short; the other two could pay, so their cancelled
        // result comes from the answer given and not from the purse.
        GearPtr pc = Patient(attempt == 1 ? Fee(5) - 1 : Fee(5));
        GearPtr eye = Implant(pc, "Optic", "EYES", 10);
        // Drops the menus and answers of the previous attempt, so that PendingSteps speaks for
        // this one alone.
        scripted::Reset();
        // Refuse to pay; say yes without the credits; cancel the choice.
        if (attempt == 2) {
            scripted::PushMenuCancel();
        } else {
            scripted::PushMenuValue(1);
            scripted::PushMenuValue(attempt == 0 ? -1 : 1);
        }
        // Runs without a board, so these cases cover the patient's gears and credits but no clock.
        InstallCyberware(nullptr, pc, npc);
        EXPECT_EQ(scripted::PendingSteps(), 0u) << attempt;
        EXPECT_EQ(CHAT_MESSAGE, MsgString("SERVICES_Cyber_Cancel")) << attempt;
        EXPECT_EQ(pc->InvCom, eye) << attempt;
        EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), attempt == 1 ? Fee(5) - 1 : Fee(5)) << attempt;
    }
}

TEST_F(Cyberware, AnImplantOfTheSameSlotIsReplaced) {
    GearPtr npc = Surgeon(3);
    GearPtr pc = Patient(Fee(3));
    // Already installed, and written in lower case on purpose: the new implant names its slot
    // "SPINE" and must still push this one out. The eyes are there to show that other slots are
    // left alone.
    GearPtr spine = Implant(pc, "Old Spine", "spine", 4, false);
    GearPtr eyes = Implant(pc, "Old Eyes", "EYES", 4, false);
    GearPtr fresh = Implant(pc, "New Spine", "SPINE", 6);
    ASSERT_TRUE(IsSubCom(spine));
    for (int32_t v : {1, 1, -1}) scripted::PushMenuValue(v);
    InstallCyberware(nullptr, pc, npc);
    std::vector<std::string> installed;
    for (GearPtr g = pc->SubCom; g != nullptr; g = g->Next) {
        // The body's own parts are subcomponents too, so the list is narrowed to the modifiers.
        if (g->G == GG_MODIFIER) installed.push_back(GearName(g));
    }
    EXPECT_EQ(installed, (std::vector<std::string>{"Old Eyes", "New Spine"})) << "case of the slot name ignored";
    EXPECT_EQ(eyes->Parent, pc);
    EXPECT_EQ(fresh->Parent, pc);
    // The new spine has left the inventory, and the old one was not handed back into it.
    EXPECT_EQ(pc->InvCom, nullptr);
}

TEST_F(Cyberware, ReduceTraumaByTheSurgeonsRolls) {
    GearPtr npc = Surgeon(0);
    ASSERT_EQ(SkillValue(npc, CYBERTECH), 2) << "step 2: one open-ended d6 per roll";
    // The draws are the raw random values behind the dice, so 5 stands for a six; after is the
    // part's V and quality the value ReduceTrauma returns.
    struct Case {
        const char* what;
        int16_t trauma;
        int32_t pragmatic;
        std::vector<int32_t> draws;  // d6 results less one
        int16_t after;
        int16_t quality;
    };
    // Three rolls are added up, and a six rolls again: 6+6+6+3, 2 and 2 make 25. What the total
    // has above the trauma comes off it, so 12 against 10 leaves 10 - 2 = 8. In the first case the
    // surplus of 15 exceeds the trauma, yet 1 point stays.
    const Case cases[] = {
        {"10 against a total of 25", 10, 0, {5, 5, 5, 2, 1, 1}, 1, 3},
        {"10 against 12", 10, 0, {3, 3, 3}, 8, 1},
        {"10 against 3: unchanged", 10, 0, {0, 0, 0}, 10, 1},
        {"pragmatic +100 takes a quarter first: 7, against 12", 10, 100, {3, 3, 3}, 2, 2},
        {"pragmatic -40 adds 20 first: 30, against 12", 10, -40, {3, 3, 3}, 30, 1},
    };
    for (const Case& c : cases) {
        GearPtr pc = Patient(0);
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, -7, c.pragmatic);
        GearPtr part = Implant(pc, "Part", "EYES", c.trauma);
        QueueRandomDraws(c.draws);
        const uint64_t before = RandomDrawCount();
        EXPECT_EQ(ReduceTrauma(pc, npc, part), c.quality) << c.what;
        EXPECT_EQ(part->V, c.after) << c.what;
        // Catches a roll too many or too few: the first case needs six draws for its three rolls,
        // the others exactly three.
        EXPECT_EQ(RandomDrawCount() - before, c.draws.size()) << c.what;
    }
    GearPtr pc = Patient(0);
    GearPtr gadget = Inv(pc, GG_WEAPON, 0, 5);
    EXPECT_EQ(ReduceTrauma(pc, npc, gadget), 2) << "no modifier";
    EXPECT_EQ(gadget->V, 5);
}

TEST_F(Cyberware, ARowThatIsNoSlotAsksAgain) {
    // With sub-items shown the slot menu appears even for a single slot, which is why this script
    // holds an answer for it.
    CHEAT_INSTALLCYBERWARE_SHOWSUBITEM = true;
    GearPtr npc = Surgeon(2);
    GearPtr pc = Patient(Fee(2));
    GearPtr eye = Implant(pc, "Optic", "EYES", 5);
    // The part; a row inside the body (no slot); the body itself; pay; wait.
    for (int32_t v : {1, -2, 0, 1, -1}) scripted::PushMenuValue(v);
    InstallCyberware(nullptr, pc, npc);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_TRUE(Logged(I18N_MsgString("InstallCyberware", "You can not install to it")));
    EXPECT_TRUE(Logged(MsgString("SERVICES_Cyber_SelectSlot")));
    EXPECT_EQ(eye->Parent, pc);
    EXPECT_TRUE(IsSubCom(eye));
    // Index 0 is the choice of the part, so this is the slot menu as first shown, before the wrong
    // row was picked. The body's row comes first with value 0, and the row that is no slot has a
    // negative value.
    const auto& slots = scripted::MenusOffered()[1];
    EXPECT_EQ(slots.Items[0].Value, 0);
    EXPECT_EQ(slots.Items[1].Value, -2);
}

TEST_F(Cyberware, EveryKeyOfCyberwareIsInTheShippedData) {
    // Cleared first, so that a "not found" line can only come from the lookups below.
    log->Clear();
    std::vector<std::string> keys = {"SERVICES_CybInstall",     "SERVICES_Cyber_NoPart",     "SERVICES_Cyber_SelectPart",
                                     "SERVICES_Cyber_SelectSlot", "SERVICES_Cyber_Cancel",   "SERVICES_Cyber_Pay",
                                     "SERVICES_Cyber_Pay_Yes",  "SERVICES_Cyber_Pay_No",     "SERVICES_Cyber_Wait",
                                     "SERVICES_Cyber_WaitPrompt", "SERVICES_Cyber_Confirmation"};
    for (int q = 1; q <= 3; ++q) keys.push_back("SERVICES_Cyber_Done" + BStr(q));
    for (const std::string& k : keys) EXPECT_FALSE(MsgString(k).empty()) << k;
    EXPECT_FALSE(I18N_MsgString("InstallCyberware", "You can not install to it").empty());
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
