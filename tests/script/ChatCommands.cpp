// Chat commands: the NPC's line, the replies on offer, the built-in replies,
// ending and forcing conversations, and composed script keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"
#include "ui/infopanels.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// Runs the chat words with and without an open conversation and checks the menu, the line being
// said and the message log. A conversation exists when IntMenu does, so a test calls Open first if
// the words should act on one. These are globals shared with the scripts, as are the sorting
// switch, the spoken line and the no-join flag, and they have to be put back for the next test.
// Mira's persona supplies the numbered messages and prompts.
class ChatCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("talk.txt"));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        persona = h.Find("Mira Talk");
        mira = h.Find("Mira");
        ASSERT_TRUE(persona && mira);
        SetSAtt(persona->SA, "msg2 <Second line.>");
        SetSAtt(persona->SA, "msg3 <Third line.>");
        SetSAtt(persona->SA, "PROMPT1 <First reply>");
        // The leading blanks are deliberate: the menu must show this reply without them.
        SetSAtt(persona->SA, "PROMPT2 <   Second reply>");
        CHEAT_CHAT_REVERSESORT = false;
    }
    void TearDown() override {
        CHEAT_CHAT_REVERSESORT = false;
        // Runs after tests without a conversation as well, and after the one that has already
        // disposed of the menu. I_NPC is cleared because the world it points into goes away with
        // the harness.
        DisposeRPGMenu(IntMenu);
        I_NPC = nullptr;
    }
    // A conversation with Mira as the scripts see it.
    void Open() {
        IntMenu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INTERACTMENU);
        I_PC = h.Find("Hero");
        I_NPC = mira;
    }
    std::vector<std::string> Items() {
        std::vector<std::string> v;
        for (RPGMenuItem* i = IntMenu->FirstItem; i != nullptr; i = i->Next) v.push_back(i->Msg);
        return v;
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr persona = nullptr;
    GearPtr mira = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(ChatCommands, SayOutsideAConversationPrints) {
    CHAT_MESSAGE = "unchanged";
    // Without a menu SAY behaves like PRINT, so the same line is logged twice and the spoken line
    // is not touched.
    h.Run("SAY 3", persona);
    h.Run("PRINT 3", persona);
    EXPECT_EQ(h.CountMessages("Third line."), 2);
    EXPECT_EQ(CHAT_MESSAGE, "unchanged");
    Open();
    // With a menu the text goes to CHAT_MESSAGE and the log count stays at 2. There is no message
    // 9, and the line from SAY 3 must survive that.
    h.Run("SAY 3 SAY 9", persona);
    EXPECT_EQ(CHAT_MESSAGE, "Third line.") << "an empty message keeps the line";
    EXPECT_EQ(h.CountMessages("Third line."), 2);
}

TEST_F(ChatCommands, RepliesAreAddedInOrderAndMissingOnesLeftOut) {
    Open();
    // The missing prompt stands in the middle, so it is seen to be skipped without ending the
    // script or leaving an empty item.
    h.Run("ADDCHAT 1 ADDCHAT 5 ADDCHAT 2", persona);
    EXPECT_EQ(Items(), (Texts{"First reply", "Second reply"})) << "PROMPT5 is missing; blanks are removed";
    ClearMenu(IntMenu);
    CHEAT_CHAT_REVERSESORT = true;
    h.Run("ADDCHAT 1 ADDCHAT 2", persona);
    EXPECT_EQ(Items(), (Texts{"Second reply", "First reply"}));
    // An item's value is its prompt number and not its position, so the choice still leads to the
    // right result when the order is reversed.
    EXPECT_EQ(IntMenu->FirstItem->Value, 2);
}

TEST_F(ChatCommands, AddChatOutsideAConversationIsAnError) {
    h.Run("ADDCHAT 1", persona);
    EXPECT_EQ(h.CountMessages("ERROR: IntMenu or Source is not found at AddChat. "), 1);
}

TEST_F(ChatCommands, NewChatOffersTheBuiltInRepliesByRelationship) {
    struct Case {
        int32_t Relationship;
        int32_t Team;
        Texts Expected;
    };
    // A lancemate gets Quit Lance where an ally outside the lance gets Join; an arch-enemy gets no
    // more than a stranger.
    const Case cases[] = {
        {0, 2, {"Chat", "Goodbye"}},
        {NAV_ARCHALLY, 2, {"Chat", "Join", "Goodbye"}},
        {NAV_ARCHENEMY, 2, {"Chat", "Goodbye"}},
        {NAV_ARCHALLY, NAV_LANCEMATETEAM, {"Chat", "Quit Lance", "Goodbye"}},
    };
    Open();
    for (const Case& c : cases) {
        SetNAtt(mira->NA, NAG_RELATIONSHIP, 0, c.Relationship);
        SetNAtt(mira->NA, NAG_LOCATION, NAS_TEAM, c.Team);
        // A reply is added before NEWCHAT to show that the menu is emptied first: First reply is
        // in none of the expected lists.
        h.Run("ADDCHAT 1 NEWCHAT", persona);
        EXPECT_EQ(Items(), c.Expected) << c.Relationship << " " << c.Team;
    }
    DisposeRPGMenu(IntMenu);
    h.Run("NEWCHAT", persona);
    EXPECT_EQ(IntMenu, nullptr) << "no conversation, nothing to do";
}

TEST_F(ChatCommands, TheShippedBuiltInRepliesHaveTheirTexts) {
    // The shipped texts replace the global list for this test. The checks in between don't stop
    // the test on failure, so the old list is put back either way.
    SAttPtr saved = I18N_MESSAGES_SATT;
    I18N_MESSAGES_SATT = LoadStringList(I18N_MESSAGES_FILE);
    Open();
    // An ally outside the lance and then within it brings up Join and Quit Lance in turn, so both
    // texts are looked up.
    SetNAtt(mira->NA, NAG_RELATIONSHIP, 0, NAV_ARCHALLY);
    h.Run("NEWCHAT", persona);
    SetNAtt(mira->NA, NAG_LOCATION, NAS_TEAM, NAV_LANCEMATETEAM);
    h.Run("NEWCHAT", persona);
    int missing = 0;
    for (const std::string& line : h.Log.Lines()) missing += line.find("not found") != std::string::npos;
    EXPECT_EQ(missing, 0);
    DisposeSAtt(I18N_MESSAGES_SATT);
    I18N_MESSAGES_SATT = saved;
}

TEST_F(ChatCommands, NoJoinLastsOnlyUntilTheNextNewChat) {
    Open();
    NoJoin = false;
    // The order of the words matters. NEWCHAT uses up a flag set before it, while one set after it
    // stays waiting for the next NEWCHAT.
    h.Run("NOJOIN NEWCHAT", persona);
    EXPECT_FALSE(NoJoin);
    h.Run("NEWCHAT NOJOIN", persona);
    EXPECT_TRUE(NoJoin);
    NoJoin = false;
}

TEST_F(ChatCommands, EndChatEmptiesTheMenuButTheScriptGoesOn) {
    Open();
    // ENDCHAT clears the replies, but it does not stop the script: SAY 2 after it still changes
    // the spoken line.
    h.Run("NEWCHAT ADDCHAT 1 ENDCHAT SAY 2", persona);
    EXPECT_EQ(IntMenu->NumItem, 0);
    EXPECT_EQ(CHAT_MESSAGE, "Second line.");
}

TEST_F(ChatCommands, ForceChatQueuesTheTalkTrigger) {
    // Triggers are appended, so conversations happen in script order. ID 0 is queued like any
    // other.
    h.Run("FORCECHAT 0 FORCECHAT 7", persona);
    ASSERT_NE(GB->Trig, nullptr);
    EXPECT_EQ(GB->Trig->Info, "!TALK 0");
    ASSERT_NE(GB->Trig->Next, nullptr);
    EXPECT_EQ(GB->Trig->Next->Info, "!TALK 7");
}

TEST_F(ChatCommands, ComposeAddsKeysAndTheFirstAnswers) {
    SetSAtt(persona->SA, "ScriptA <PRINT 2>");
    SetSAtt(persona->SA, "ScriptB <PRINT 3>");
    // Composing the same key twice stores two attributes instead of replacing the first. The raw
    // list is counted because a lookup by key stops at the first match, PRINT 2.
    h.Run("COMPOSE RESULT 5 ScriptA COMPOSE RESULT 5 ScriptB", persona);
    int count = 0;
    for (SAttPtr a = persona->SA; a != nullptr; a = a->Next) count += a->Info.rfind("RESULT5 <", 0) == 0;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(AS_GetString(persona, "RESULT5"), "PRINT 2");
    // A composed key is stored on the source, so a script run without one has nowhere to put it
    // and reports an error.
    h.Run("COMPOSE RESULT 5 ScriptA", nullptr);
    EXPECT_EQ(h.CountMessages("ERROR: . Source is not found at Compose"), 1);
}

}  // namespace
