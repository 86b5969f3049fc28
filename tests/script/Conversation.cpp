// Conversations: the greeting and the replies it offers, patience and the
// time until a character talks freely again, free rumours, joining and
// leaving the lance, forced conversations and finding a character by trade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "ui/frontend.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "script/grabgear.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/gearmake.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/infopanels.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// These tests play whole conversations against a scripted front end. Menu choices, keys and
// prompts are queued first, then HandleInteract or ForceInteract runs the talk, and the menus,
// texts and status panels it showed are read back from the records. The talk works through globals
// such as I_NPC, I_Endurance and CHAT_MESSAGE, so several tests check what is left in them. SetUp
// loads a scene with the player, three characters and Mira's persona, whose strings the tests
// replace with small scripts.
class Conversation : public ::testing::Test {
protected:
    void SetUp() override {
        // The join and quit answers are replaced by short texts, so that a test can tell from
        // CHAT_MESSAGE which case was taken.
        h.UseStandardMessages(
            "header\nJOIN_REFUSE <No.>\nJOIN_BUSY <Busy.>\nJOIN_NOPOINT <Full.>\nJOIN_JOIN <Yes.>\n"
            "QUIT_LANCE <Farewell.>\n");
        ASSERT_TRUE(h.Load("talk.txt"));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        // A fixed clock makes the times at which a character talks freely again exact numbers.
        GB->ComTime = 5000;
        pc = h.Find("Hero");
        mira = h.Find("Mira");
        tobin = h.Find("Tobin");
        grey = h.Find("Grey");
        persona = h.Find("Mira Talk");
        ASSERT_TRUE(pc && mira && tobin && grey && persona);
    }
    // Sets the player's stored standing so that the NPC's reaction is r.
    void SetReaction(GearPtr npc, int16_t r) {
        // The standing sits on the player in the slot of the NPC's id, and an NPC without an id
        // uses slot 0. The shortfall is added to what is stored: with 10 stored and a score of 30,
        // asking for 22 stores 2.
        const int16_t slot = Clamp16(NAttValue(npc->NA, NAG_PERSONAL, NAS_CID));
        const int32_t stored = NAttValue(pc->NA, NAG_REACTIONSCORE, slot);
        SetNAtt(pc->NA, NAG_REACTIONSCORE, slot, stored + r - ReactionScore(GB->Scene, pc, npc));
        ASSERT_EQ(ReactionScore(GB->Scene, pc, npc), r);
    }
    std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> v;
        for (const auto& item : m.Items) v.push_back(item.Value);
        return v;
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr pc = nullptr, mira = nullptr, tobin = nullptr, grey = nullptr, persona = nullptr;
};

TEST_F(Conversation, TheGreetingOffersItsRepliesAndTheChosenOneRuns) {
    // NEWCHAT puts in the standing replies, and each ADDCHAT n adds PROMPTn with the value n.
    // Choosing that value runs RESULTn.
    SetSAtt(persona->SA, "GREETING <NEWCHAT SAY 1 ADDCHAT 1 ADDCHAT 2>");
    SetSAtt(persona->SA, "msg1 <Welcome to my stall.>");
    SetSAtt(persona->SA, "PROMPT1 <Tell me about the town.>");
    SetSAtt(persona->SA, "PROMPT2 <Any work going?>");
    SetSAtt(persona->SA, "RESULT2 <ENDCHAT SAY 3>");
    SetSAtt(persona->SA, "msg3 <Try the docks.>");
    scripted::PushMenuValue(2);
    HandleInteract(GB, pc, mira, persona);

    // ENDCHAT emptied the menu, so the talk ended without a second choice.
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto& menu = scripted::MenusOffered()[0];
    EXPECT_EQ(menu.Zone, UIZone::ZONE_INTERACTMENU);
    ASSERT_EQ(menu.Items.size(), 4u);
    EXPECT_EQ(menu.Items[0].Msg, "Chat");
    EXPECT_EQ(menu.Items[1].Msg, "Goodbye");
    EXPECT_EQ(menu.Items[2].Msg, "Tell me about the town.");
    EXPECT_EQ(menu.Items[3].Msg, "Any work going?");
    EXPECT_EQ(Values(menu), (std::vector<int32_t>{CMD_CHAT, -1, 1, 2}));
    ASSERT_FALSE(scripted::InteractStatusShown().empty());
    EXPECT_EQ(scripted::InteractStatusShown().front().Message, "Welcome to my stall.");
    EXPECT_EQ(CHAT_MESSAGE, "Try the docks.") << "RESULT2 ran, and its SAY after ENDCHAT still counts";
    EXPECT_EQ(scripted::EndOfGameKeyCount(), 1) << "an emptied menu ends with one key wait";
    // The menu, the speaker and the rumour list belong to one talk. None may stay behind, or the
    // next script could reach gears that are gone.
    EXPECT_EQ(IntMenu, nullptr);
    EXPECT_EQ(I_NPC, nullptr);
    EXPECT_EQ(I_Rumors, nullptr);
}

TEST_F(Conversation, RetalkTimeFollowsReactionAndPatienceLeft) {
    // The wait is 1500 less 15 for each point of reaction and 50 for each point of patience left,
    // but at least 60.
    EXPECT_EQ(RetalkTime(5000, 100, 10), 5060) << "1500 - 1500 - 500 is below a minute";
    // A bad reaction lengthens the wait: 1500 + 750 = 2250, so 5000 becomes 7250.
    EXPECT_EQ(RetalkTime(5000, -50, 0), 7250);
    EXPECT_EQ(RetalkTime(5000, -50, -2), 7350) << "each point below 0 adds 50 seconds";

    // This plays the first case as a real talk: reaction 100, and goodbye at once so that all 10
    // points of patience are left.
    SetReaction(mira, 100);
    scripted::PushMenuValue(-1);
    HandleInteract(GB, pc, mira, nullptr);
    EXPECT_EQ(I_Endurance, 10);
    EXPECT_EQ(NAttValue(mira->NA, NAG_PERSONAL, NAS_RETALK), GB->ComTime + 60);
}

TEST_F(Conversation, FreeRumoursComeFromReactionAndCharm) {
    struct Case {
        int16_t React;
        int16_t Expected;
    };
    for (const Case& c : {Case{20, 0}, Case{21, 1}, Case{100, 12}}) {
        EXPECT_EQ(FreeRumorCount(c.React, 0), c.Expected) << c.React;
        EXPECT_EQ(FreeRumorCount(c.React, 12), c.Expected) << "a charm of 12 adds nothing";
    }
    // A charm of 15 adds a random extra. 400 calls are far more than four values need to turn up,
    // so the test checks both the range and that no value is left out.
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        const int16_t extra = FreeRumorCount(0, 15);
        ASSERT_GE(extra, 0);
        ASSERT_LE(extra, 3);
        seen[extra] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]) << "charm 15 adds 0..3";
}

TEST_F(Conversation, JoiningWithCharm14NeedsReaction22) {
    pc->Stat[STAT_CHARM] = 14;
    // Leadership sets how many lancemates the player can lead. With enough of it, a refusal can
    // only come from the reaction.
    SetNAtt(pc->NA, NAG_SKILL, NAS_LEADERSHIP, 10);  // points to spare
    // AttemptJoin and HandleQuit take the two parties from these globals, which HandleInteract
    // would otherwise have set.
    I_PC = pc;
    I_NPC = mira;
    SetReaction(mira, 21);
    AttemptJoin(GB);
    EXPECT_EQ(CHAT_MESSAGE, "No.");
    SetReaction(mira, 22);
    AttemptJoin(GB);
    EXPECT_EQ(CHAT_MESSAGE, "Yes.");
    EXPECT_EQ(NAttValue(mira->NA, NAG_LOCATION, NAS_TEAM), NAV_LANCEMATETEAM);
    // Mira left team 2, so a trigger naming that team is queued.
    EXPECT_EQ(GB->Trig == nullptr ? std::string() : GB->Trig->Info, "NU2") << "the old team loses a member";
    EXPECT_EQ(LancematesPresent(GB), 2) << "a lancemate with an id counts 2";

    HandleQuit(GB);
    EXPECT_EQ(CHAT_MESSAGE, "Farewell.");
    EXPECT_EQ(NAttValue(mira->NA, NAG_LOCATION, NAS_TEAM), 2) << "back on the scene's first team other than 1";
    EXPECT_EQ(GearSAttValue(mira, "TEAMDATA"), "Ally");
    // The global would otherwise still point at a gear of this test's scene after the scene is
    // freed.
    I_NPC = nullptr;
}

TEST_F(Conversation, AnArchAllyIsOfferedJoinAndALancemateQuitLance) {
    // Relationship slot 0 is the one towards the player. An arch-ally outside the lance gets the
    // join reply, a member of the lance gets the quit reply, and Grey, who is neither, gets only
    // chat and goodbye.
    SetNAtt(mira->NA, NAG_RELATIONSHIP, 0, NAV_ARCHALLY);
    SetNAtt(tobin->NA, NAG_LOCATION, NAS_TEAM, NAV_LANCEMATETEAM);
    scripted::PushMenuValue(-1);
    HandleInteract(GB, pc, mira, nullptr);
    scripted::PushMenuValue(-1);
    HandleInteract(GB, pc, tobin, nullptr);
    scripted::PushMenuValue(-1);
    HandleInteract(GB, pc, grey, nullptr);
    ASSERT_EQ(scripted::MenusOffered().size(), 3u);
    EXPECT_EQ(Values(scripted::MenusOffered()[0]), (std::vector<int32_t>{CMD_CHAT, CMD_JOIN, -1}));
    EXPECT_EQ(Values(scripted::MenusOffered()[1]), (std::vector<int32_t>{CMD_CHAT, CMD_QUIT, -1}));
    EXPECT_EQ(Values(scripted::MenusOffered()[2]), (std::vector<int32_t>{CMD_CHAT, -1}));
}

TEST_F(Conversation, ACharacterTalkedToAgainHasPatienceForOneChat) {
    // A retalk time still ahead of the clock marks the character as recently talked to, and the
    // talk opens with a patience of 1 instead of 10.
    SetNAtt(mira->NA, NAG_PERSONAL, NAS_RETALK, GB->ComTime + 100);
    SetReaction(mira, 0);
    // Both values are read after SetReaction, which itself writes the standing in slot 7.
    const int32_t stored = NAttValue(pc->NA, NAG_REACTIONSCORE, 7);
    const int32_t sociable = NAttValue(pc->NA, NAG_CHARDESCRIPTION, -3);
    scripted::PushMenuValue(CMD_CHAT);
    HandleInteract(GB, pc, mira, nullptr);
    ASSERT_FALSE(scripted::InteractStatusShown().empty());
    EXPECT_EQ(scripted::InteractStatusShown().front().Endurance, 1);
    EXPECT_LT(I_Endurance, 1);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u) << "the chat used the patience up";
    EXPECT_EQ(scripted::EndOfGameKeyCount(), 0) << "replies remained: no key wait";
    // Using up Mira's patience costs 5 points of standing with her, and the chat moves the
    // player's trait 3 up by 1.
    EXPECT_EQ(NAttValue(pc->NA, NAG_REACTIONSCORE, 7), stored - 5);
    EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, -3), sociable + 1);
}

TEST_F(Conversation, PatienceLostWithACharacterWithoutAnIdCostsNoSharedStanding) {
    SetNAtt(grey->NA, NAG_PERSONAL, NAS_RETALK, GB->ComTime + 100);
    SetReaction(grey, 0);
    // SetReaction has just written slot 0 for Grey, so the value to compare with is taken after
    // it.
    const int32_t shared = NAttValue(pc->NA, NAG_REACTIONSCORE, 0);
    scripted::PushMenuValue(CMD_CHAT);
    HandleInteract(GB, pc, grey, nullptr);
    EXPECT_LT(I_Endurance, 1);
    EXPECT_EQ(NAttValue(pc->NA, NAG_REACTIONSCORE, 0), shared) << "slot 0 belongs to every NPC without an id";
}

TEST_F(Conversation, ForceInteractStartsWithFullPatience) {
    // The retalk time lies far ahead, which would leave an ordinary talk with a patience of 1. A
    // forced one starts at 10 regardless.
    SetNAtt(mira->NA, NAG_PERSONAL, NAS_RETALK, GB->ComTime + 1000);
    SetSAtt(persona->SA, "GREETING <NEWCHAT>");
    scripted::PushMenuValue(-1);
    ForceInteract(GB, 7);
    ASSERT_FALSE(scripted::InteractStatusShown().empty());
    EXPECT_EQ(scripted::InteractStatusShown().front().NPC, mira);
    EXPECT_EQ(scripted::InteractStatusShown().front().Endurance, 10);
    // An id that matches nobody on the board opens no menu, so the count stays at the one talk
    // above.
    ForceInteract(GB, 0);
    ForceInteract(GB, 99);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u) << "no character 0 or 99";
}

TEST_F(Conversation, ASpeakerSetDuringAConversationDoesNotOutliveIt) {
    // A character of the scene, off the board.
    GearPtr clerk = hvtest::AddBare(GB->Scene->InvCom, GB->Scene, GG_CHARACTER);
    SetNAtt(clerk->NA, NAG_PERSONAL, NAS_CID, 9);
    // SETNPC puts the clerk in Mira's place while the greeting runs. Both the current speaker and
    // the remembered original have to be cleared at the end, and the retalk time goes to Mira,
    // with whom the talk began.
    SetSAtt(persona->SA, "GREETING <NEWCHAT SETNPC 9>");
    scripted::PushMenuValue(-1);
    HandleInteract(GB, pc, mira, persona);
    EXPECT_EQ(I_NPC, nullptr);
    EXPECT_EQ(I_NPC_org, nullptr);
    EXPECT_FALSE(SetNPC_Pending);
    EXPECT_EQ(scripted::InteractStatusShown().back().NPC, clerk) << "the screen followed the new speaker";
    EXPECT_GT(NAttValue(mira->NA, NAG_PERSONAL, NAS_RETALK), 0) << "the partner remembers the talk";
    // A pending speaker change would take effect when the next script runs, so one is run to show
    // that nothing is pending.
    h.Run("PRINT 1", persona);
    EXPECT_EQ(I_NPC, nullptr) << "a later script brings no stale speaker back";
}

TEST_F(Conversation, TheEditKeysLogTheLineAndOpenThePickers) {
    CHEAT_NPC_EDIT = true;
    SetSAtt(persona->SA, "GREETING <NEWCHAT SAY 1>");
    SetSAtt(persona->SA, "msg1 <Mind the step.>");
    // The queue follows the order of the screens: log the line, open the portrait picker and
    // cancel it, open the renaming prompt and cancel it, then say goodbye.
    scripted::PushMenuKey('.');
    scripted::PushMenuKey(KEYMAP[KMC_SELECTPORTRAIT].KCODE);
    scripted::PushMenuCancel();  // the portrait picker
    scripted::PushMenuKey(KEYMAP[KMC_RENAMEMECHA].KCODE);
    scripted::PushStringCancel();  // the renaming prompt
    scripted::PushMenuValue(-1);
    const std::string partnerName = GearName(mira);
    HandleInteract(GB, pc, mira, persona);
    // This switch is global, so it is turned off before the checks, some of which can leave the
    // test early.
    CHEAT_NPC_EDIT = false;
    EXPECT_EQ(h.CountMessages("Mind the step."), 1);
    EXPECT_EQ(scripted::Prompts(),
              (std::vector<std::string>{ReplaceHash(MsgString("FHQ_Rename_Prompt"), partnerName)}))
        << "the renaming of the partner";
    // Four rounds of the conversation menu and the portrait picker make five. The picker is the
    // third, and the renaming prompt is recorded apart from the menus.
    ASSERT_EQ(scripted::MenusOffered().size(), 5u) << "the selection repeats after each key";
    EXPECT_TRUE(scripted::MenusOffered()[2].FileMenu) << "the portrait picker for the partner";
    Backpack_Calls.clear();
}

TEST_F(Conversation, APlayerOnFootIsOfferedAMechaOnlyWhenOneIsThere) {
    CheckMechaEquipped(GB);
    EXPECT_TRUE(Backpack_Calls.empty()) << "the player has no mecha here";
    GearPtr mecha = hvtest::AddBare(GB->Meks, nullptr, GG_MECHA);
    // A mecha counts as the player's by its team, so it must be on team 1 before the menu can
    // offer it.
    SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, 1);
    ASSERT_GT(NumPCMeks(GB), 0);
    scripted::PushMenuValue(-1);
    CheckMechaEquipped(GB);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u) << "the mecha menu for the player";
    EXPECT_EQ(scripted::MenusOffered()[0].Zone, UIZone::ZONE_FHQMENU2);
    EXPECT_EQ(scripted::MenusOffered()[0].Items.size(), 2u) << "the mecha and the exit";
    // The pilot string holds a name, not a link to the gear. Once it names the player, the
    // question is not asked again, and no menu answer needs to be queued.
    SetSAtt(mecha->SA, "pilot <Hero>");
    CheckMechaEquipped(GB);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u) << "a mecha already names the player as pilot";
    CheckMechaEquipped(nullptr);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u);
}

TEST_F(Conversation, FindNPCByKeywordPicksAmongTheMatches) {
    int mirad = 0, tobind = 0;
    // With two equal matches each should come up about 500 times in 1000, with a spread near 16. A
    // limit of 420 is five spreads below that, so chance alone will hardly fail the test.
    for (int i = 0; i < 1000; ++i) {
        GearPtr g = FindNPCByKeyword(GB, "shopkeeper");
        ASSERT_TRUE(g == mira || g == tobin);
        (g == mira ? mirad : tobind) += 1;
    }
    EXPECT_GT(mirad, 420);
    EXPECT_GT(tobind, 420) << "Tobin's trade is named only by his persona";
    // The trade is matched without regard to letter case, and a trade nobody has gives null.
    EXPECT_EQ(FindNPCByKeyword(GB, "FARMER"), grey);
    EXPECT_EQ(FindNPCByKeyword(GB, "Smith"), nullptr);
}

// The text programs draw each line as it is said, show both parties' gear
// panels, draw the status before each choice instead of a redraw callback,
// and clear the conversation zone at the end.
TEST_F(Conversation, TheTextProgramsDrawTheConversationAsItGoes) {
    SetSAtt(persona->SA, "GREETING <NEWCHAT SAY 1 ADDCHAT 1>");
    SetSAtt(persona->SA, "msg1 <Welcome to my stall.>");
    SetSAtt(persona->SA, "PROMPT1 <Any work going?>");
    SetSAtt(persona->SA, "RESULT1 <ENDCHAT SAY 3>");
    SetSAtt(persona->SA, "msg3 <Try the docks.>");
    const ProgramKind saved = CurrentProgramKind();
    // The same talk runs once as the graphical program and once as a text program, and the two
    // must differ only in how it is drawn.
    for (const ProgramKind kind : {ProgramKind::Graphical, ProgramKind::Gdi}) {
        const bool text = kind != ProgramKind::Graphical;
        SetProgramKind(kind);
        // The records are cleared for each round, so the counts below belong to one program kind.
        scripted::Reset();
        // The first round leaves a retalk time on Mira. Without clearing it, the second round
        // would open with little patience.
        SetNAtt(mira->NA, NAG_PERSONAL, NAS_RETALK, 0);
        scripted::PushMenuValue(1);
        scripted::PushKey(' ');
        HandleInteract(GB, pc, mira, persona);
        EXPECT_EQ(CHAT_MESSAGE, "Try the docks.");
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        // Only the graphical program hands the menu a redraw callback; the text program has drawn
        // the status beforehand.
        EXPECT_EQ(scripted::MenusOffered()[0].Redrawn, !text);
        std::vector<std::string> said;
        // Texts go to several zones. Those in the message zone are the spoken lines, and their
        // order is the order in which they were said.
        for (const auto& z : scripted::ZoneTexts()) {
            if (z.Zone == UIZone::ZONE_INTERACTMSG) said.push_back(z.Text);
        }
        if (text) {
            EXPECT_EQ(said, (std::vector<std::string>{"Welcome to my stall.", "Try the docks."}));
            ASSERT_EQ(scripted::GearInfoShown().size(), 2u);
            EXPECT_EQ(scripted::GearInfoShown()[0].Target, mira);
            EXPECT_EQ(scripted::GearInfoShown()[1].Target, pc);
            EXPECT_EQ(scripted::GearInfoShown()[1].Zone, UIZone::ZONE_MENU);
            ASSERT_EQ(scripted::InteractStatusShown().size(), 1u) << "drawn once, before the one choice";
            EXPECT_EQ(scripted::ZonesCleared(), (std::vector<UIZone>{UIZone::ZONE_INTERACTTOTAL}));
        } else {
            EXPECT_TRUE(scripted::GearInfoShown().empty());
            EXPECT_TRUE(scripted::ZonesCleared().empty());
        }
    }
    // The program kind is global, so the one found at the start is put back for the tests that
    // follow.
    SetProgramKind(saved);
}

}  // namespace
