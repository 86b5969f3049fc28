// Message commands: what PRINT, MEMO, NEWS, HISTORY, EMAIL and VMSG show or
// store, and how SETNPC changes the speaker and gets it back.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/hvsensor.h"
#include "script/arenascript.h"
#include "script/playwright.h"
#include "tests/support/gearmake.h"
#include "tests/support/sceneharness.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// The plot is the source of the scripts, so a command such as PRINT 1 shows the plot's own text
// msg1. Number 9 is never defined and stands for a missing message throughout.
class MessageCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed texts are used so that the tests can count exact lines. The "#" marks the place
        // where VMSG puts its value.
        h.UseStandardMessages("header\nAS_EMail <You have new mail.>\nVMSG_Paid <You are paid # credits.>\n");
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        plot = h.Find("Lost Cargo");
        warden = h.Find("Dock Warden");
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(warden, nullptr);
        // Two characters of the adventure, off the board.
        for (int32_t cid : {12, 13}) {
            GearPtr c = hvtest::AddBare(h.World()->InvCom, h.World(), GG_CHARACTER);
            SetSAtt(c->SA, "name <Courier " + std::to_string(cid) + ">");
            SetNAtt(c->NA, NAG_PERSONAL, NAS_CID, cid);
        }
        SetSAtt(plot->SA, "msg1 <Cargo found.>");
        // The mail's text is chosen only while character 13 speaks.
        SetSAtt(plot->SA, "msg8 <Mail from the courier.>");
        // The condition takes the current speaker, compares his character id with 13 and accepts
        // on a match. With any other speaker msg8 is not chosen, so the stored mail reveals who
        // was speaking when it was formatted.
        SetSAtt(plot->SA, "Cmsg8 <GRABCHATNPC IF= GNATT 5 0 13 ACCEPT>");
    }
    SceneHarness h;
    GearPtr plot = nullptr;
    GearPtr warden = nullptr;
};

TEST_F(MessageCommands, MemoNewsAndHistoryAreStoredWhereTheyBelong) {
    SetSAtt(plot->SA, "MEMO <Old memo>");
    SetSAtt(plot->SA, "NEWS <Old news>");
    h.Run("MEMO 9 NEWS 9", plot);
    EXPECT_EQ(GearSAttValue(plot, "MEMO"), "") << "a missing message removes the memo";
    EXPECT_EQ(GearSAttValue(plot, "NEWS"), "Old news") << "and leaves the news";
    h.Run("MEMO 1 NEWS 1", plot);
    EXPECT_EQ(GearSAttValue(plot, "MEMO"), "Cargo found.");
    EXPECT_EQ(GearSAttValue(plot, "NEWS"), "Cargo found.");

    GearPtr adv = h.World();
    // With only HISTORY7 present the next entry becomes HISTORY8, so numbering goes on after the
    // existing entry and does not fill the gap below it. The 9 in the script is a message number;
    // HISTORY9 is merely where a further entry would have gone.
    SetSAtt(adv->SA, "HISTORY7 <An old deed>");
    h.Run("HISTORY 1 HISTORY 9", plot);
    EXPECT_EQ(GearSAttValue(adv, "HISTORY8"), "Cargo found.");
    EXPECT_EQ(GearSAttValue(adv, "HISTORY9"), "") << "an empty message is not recorded";

    h.Run("PRINT 1 PRINT 9", plot);
    // A count of 1 also shows that storing the same text as memo, news and history did not print
    // it.
    EXPECT_EQ(h.CountMessages("Cargo found."), 1);
}

TEST_F(MessageCommands, EmailSpeaksForTheLastSetNpcAndGivesTheSpeakerBack) {
    I_NPC = warden;
    // The first SETNPC keeps the warden in I_NPC_org, and the second changes the speaker without
    // overwriting him with character 12. EMAIL formats its text first and gives the speaker back
    // afterwards; the other order would lose msg8.
    h.Run("SETNPC 12 SETNPC 13 EMAIL 8", plot);
    EXPECT_EQ(GearSAttValue(plot, "EMAIL"), "Mail from the courier.") << "formatted while 13 speaks";
    EXPECT_EQ(I_NPC, warden) << "the speaker from before the first SETNPC";
    EXPECT_EQ(I_NPC_org, nullptr);

    // No change is pending and I_NPC_org is null, so restoring it regardless would leave nobody
    // speaking.
    h.Run("EMAIL 1", plot);
    EXPECT_EQ(I_NPC, warden) << "EMAIL without SETNPC leaves the speaker";
}

TEST_F(MessageCommands, TheMailIsAnnouncedOnlyWithACommunicator) {
    GearPtr rell = h.Find("Pilot Rell");
    ASSERT_NE(rell, nullptr);
    h.Run("EMAIL 1", plot);
    EXPECT_EQ(h.CountMessages("You have new mail."), 0);
    // The memo pad and the mail device differ only in V, which is changed below on the same item
    // to show that this value alone decides.
    GearPtr memo = hvtest::AddBare(rell->InvCom, rell, GG_ELECTRONICS, GS_PCS, PCC_MEMO);
    h.Run("EMAIL 1", plot);
    EXPECT_EQ(h.CountMessages("You have new mail."), 0) << "a memo pad carries no mail";
    memo->V = PCC_EMAIL;
    h.Run("EMAIL 1", plot);
    EXPECT_EQ(h.CountMessages("You have new mail."), 1);
}

TEST_F(MessageCommands, ValueMessagesFillTheHash) {
    // The absent key still uses up its value. If the 3 were left over, it would be reported as an
    // unknown command and the log would hold a second line.
    h.Run("VMSG VMSG_Paid 250 VMSG NoSuchKey 3", plot);
    EXPECT_EQ(h.CountMessages("You are paid 250 credits."), 1);
    EXPECT_EQ(h.MessageLog().size(), 1u) << "an absent key shows nothing";
}

TEST_F(MessageCommands, SetNpcOfNoCharacterIsAScriptError) {
    I_NPC = warden;
    h.Run("SETNPC 0 PRINT 1", plot);
    EXPECT_EQ(h.CountMessages("ERROR: NPC not found. In \"Lost Cargo\", ASL:\"SETNPC\", "), 1);
    EXPECT_EQ(h.CountMessages("Cargo found."), 1) << "the script goes on";
    EXPECT_EQ(I_NPC, warden);
    // Id 999 is a possible id that no character holds, unlike 0. The count of 1 below is still the
    // error from the first run.
    h.Run("SETNPC 999", plot);
    EXPECT_EQ(h.CountMessages("ERROR:"), 1) << "an unknown id is not reported";
}

TEST_F(MessageCommands, APendingSetNpcEndsWithTheOutermostScriptOutsideAConversation) {
    I_NPC = warden;
    h.Run("SETNPC 12", plot);
    EXPECT_EQ(I_NPC, warden) << "outside a conversation the speaker comes back";
    EXPECT_EQ(I_NPC_org, nullptr);

    I_NPC = nullptr;
    // A null speaker must be restored as well, so having had no speaker must not be mistaken for
    // having no change to undo.
    h.Run("SETNPC 12", plot);
    EXPECT_EQ(I_NPC, nullptr) << "also when nobody spoke before";

    // Inside a conversation the change lasts until the conversation ends.
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    // A menu in IntMenu is what marks a conversation as running; the menu needs no items for that.
    IntMenu = menu;
    I_NPC = warden;
    h.Run("SETNPC 12", plot);
    ASSERT_NE(I_NPC, nullptr);
    EXPECT_EQ(NAttValue(I_NPC->NA, NAG_PERSONAL, NAS_CID), 12);
    // EMAIL ends the change even inside a conversation, without waiting for the conversation to
    // close.
    h.Run("EMAIL 1", plot);
    EXPECT_EQ(I_NPC, warden);
    // The global is cleared before the menu is freed, so it never points at a disposed menu.
    IntMenu = nullptr;
    DisposeRPGMenu(menu);
}

}  // namespace
