// Talking: who answers face to face and by phone, refusals and the retalk
// time, the telephone's redial, the address book's fallback to a first
// word, deleting and saving the book, and the book emptied when a new
// campaign starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvsensor.h"
#include "modes/campaignsave.h"
#include "modes/navigate.h"
#include "platform/paths.h"
#include "player/pcaction.h"
#include "script/playwright.h"
#include "tests/support/configenv.h"
#include "tests/support/gearmake.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

namespace fs = std::filesystem;

// Jo Ann (the player) at 5,5; a silent guard beside her; Mira the grocer
// (character id 7, an enemy, so she always refuses) five tiles away.
constexpr const char* STREET = R"(Scene 1 0
name <Street>
SUB
  Team 1
  Team 2
  NAtt -1 1 -1
END
INV
  Character
  name <Jo Ann>
  NAtt -1 4 1
  NAtt -1 0 5
  NAtt -1 1 5
  Character
  name <Guard>
  NAtt -1 4 2
  NAtt -1 0 6
  NAtt -1 1 5
  Character
  name <Mira Kell>
  NAtt -1 4 2
  NAtt -1 0 10
  NAtt -1 1 5
  NAtt 5 0 7
END
)";

// Each test builds its own board from STREET, but the address book and CHEAT_CHAT are globals that
// outlive it. The book is therefore emptied before and after every test, and the cheat flag is put
// back at the end.
class Talking : public ::testing::Test {
protected:
    void SetUp() override {
        // env is made before the harness and released after it, so the harness lives wholly inside
        // env's lifetime.
        env = std::make_unique<hvtest::ConfigEnv>();
        h = std::make_unique<hvtest::SceneHarness>();
        scripted::Reset();
        SetProgramKind(ProgramKind::Graphical);
        ASSERT_TRUE(h->LoadText(STREET));
        gb = h->BuildBoard(1);
        ASSERT_NE(gb, nullptr);
        jo = h->Find("Jo Ann");
        guard = h->Find("Guard");
        mira = h->Find("Mira Kell");
        ASSERT_TRUE(jo && guard && mira);
        // With a clock other than zero, a stored absolute time can be told from a bare delay: a
        // refusal must give 10000 + 1500 = 11500, not 1500.
        gb->ComTime = 10000;
        savedCheat = CHEAT_CHAT;
        ClearAddressBook();
    }
    void TearDown() override {
        CHEAT_CHAT = savedCheat;
        ClearAddressBook();
        // An answer left in the queue means the code asked fewer questions than the test expected.
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        h.reset();
        env.reset();
    }
    void GivePhone() { hvtest::AddBareSub(jo, GG_ELECTRONICS, GS_PCS, 3); }
    // Counts whole log lines including the "> " prefix, so a longer message that merely contains
    // the text does not match. The count lets a test demand exactly one or none.
    static int Said(const std::string& text) {
        int n = 0;
        for (const std::string& l : scripted::MessageLog()) n += l == "> " + text;
        return n;
    }
    // Takes the expected wording from the same message table the game reads and puts the name in
    // place of the hash, so a reworded message does not break the tests.
    static std::string Talk(const std::string& key, const std::string& name = "") {
        return ReplaceHash(I18N_MsgString("DoTalkingWithNPC", key), name);
    }
    int32_t Retalk(GearPtr npc) const { return NAttValue(npc->NA, NAG_PERSONAL, NAS_RETALK); }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::SceneHarness> h;
    GameBoard* gb = nullptr;
    GearPtr jo = nullptr, guard = nullptr, mira = nullptr;
    bool savedCheat = false;
};

// The guard stands on the next tile, 6,5 against 5,5, so distance can't be the reason for the
// silence. He has no character id, and his name must not become the redial name either.
TEST_F(Talking, WithoutACharacterIdThereIsNoResponseEvenAdjacent) {
    DoTalkingWithNPC(gb, jo, guard, false);
    EXPECT_EQ(Said(Talk("No response")), 1);
    EXPECT_TRUE(GearSAttValue(jo, "REDIAL").empty());
}

TEST_F(Talking, FiveTilesAwayIsTooFarUnlessByPhoneOrCheatChatWithAPhone) {
    struct Case {
        const char* what;
        bool phone, cheat, byPhone, tooFar;
    };
    // The order matters: a phone once given stays with Jo Ann, so the case that needs one comes
    // last. The third case has no phone and still gets through, because the byPhone argument alone
    // lifts the distance limit here.
    const Case cases[] = {{"face to face", false, false, false, true},
                          {"cheat chat without a phone", false, true, false, true},
                          {"by phone", false, false, true, false},
                          {"cheat chat with a phone", true, true, false, false}};
    for (const Case& c : cases) {
        // Clears the log, so the counts below belong to this case alone.
        scripted::Reset();
        if (c.phone) GivePhone();
        CHEAT_CHAT = c.cheat;
        DoTalkingWithNPC(gb, jo, mira, c.byPhone);
        EXPECT_EQ(Said(Talk("too far away", "Mira Kell")), c.tooFar ? 1 : 0) << c.what;
        // Mira is an enemy: whoever reaches her is refused.
        EXPECT_EQ(Said(Talk("doesnt talk", "Mira Kell")), c.tooFar ? 0 : 1) << c.what;
    }
}

// The retalk time is a moment on the board's clock, not a duration. Mira refuses, yet her name is
// kept for redial.
TEST_F(Talking, ARefusalSetsTheRetalkTimeAndTheRedialName) {
    DoTalkingWithNPC(gb, jo, mira, true);
    EXPECT_EQ(Retalk(mira), gb->ComTime + 1500);
    EXPECT_EQ(GearSAttValue(jo, "REDIAL"), "Mira Kell") << "the name is kept as soon as she is approached";
}

// The star stands for the stored name. Without one the call ends before any lookup, so "*" is not
// reported as an unknown person. The log is not cleared between the calls, so the final count of 1
// covers both.
TEST_F(Talking, StarRedialsAndWithoutARedialNameStopsSilently) {
    GivePhone();
    scripted::PushString("*");
    PCTelephone(gb, jo);
    EXPECT_EQ(Said(Talk("doesnt talk", "Mira Kell")), 0);
    EXPECT_EQ(Said(ReplaceHash(MsgString("PHONE_NotFound"), "*")), 0) << "silent";
    SetSAtt(jo->SA, "REDIAL <Mira Kell>");
    scripted::PushString("*");
    PCTelephone(gb, jo);
    EXPECT_EQ(Said(Talk("doesnt talk", "Mira Kell")), 1) << "the last name called again";
}

// One refusal comes from each call, which makes two. No answers are queued, and the book must give
// up before it opens a menu.
TEST_F(Talking, WithoutAPhoneTheTelephoneAndTheBookRefuse) {
    PCTelephone(gb, jo);
    PCAddressBook(gb, jo);
    EXPECT_EQ(Said(MsgString("PHONE_NoPhone")), 2);
    EXPECT_TRUE(scripted::MenusOffered().empty());
}

TEST_F(Talking, ATwoWordEntryFallsBackToItsFirstWordAndReportsIt) {
    GivePhone();
    // A book entry is the name to call followed by its description in angle brackets; the menu
    // shows the two separately.
    StoreSAtt(PHONE_NAME_LIST, "Captain Nobody <a stranger>");
    scripted::PushMenuValue(1);  // call
    scripted::PushMenuValue(1);  // the only entry
    // The book menu opens again after the call, so it needs this answer to close.
    scripted::PushMenuValue(-1);
    PCAddressBook(gb, jo);
    // Neither the full name nor "Captain" matches anyone in the scene, and the message names the
    // word that was tried last.
    EXPECT_EQ(Said(ReplaceHash(MsgString("PHONE_NotFound"), "Captain")), 1);
    ASSERT_GE(scripted::MenusOffered().size(), 2u);
    // Menu 0 is the book's own menu, menu 1 the list of entries. That list holds the single entry
    // and a closing item of value -1.
    const auto& entries = scripted::MenusOffered()[1].Items;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Msg, "Captain Nobody");
    EXPECT_EQ(entries[0].Desc, "a stranger");
    EXPECT_EQ(entries[1].Value, -1);
}

TEST_F(Talking, DeletingTheOnlyEntryThenSavingWritesTheHeaderOnly) {
    GivePhone();
    StoreSAtt(PHONE_NAME_LIST, "Mira Kell <the grocer>");
    scripted::PushMenuValue(4);  // delete
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    PCAddressBook(gb, jo);
    // Removing the sole entry must leave a null list, not an empty node.
    EXPECT_EQ(PHONE_NAME_LIST, nullptr);
    fs::create_directories(NativePath(SAVE_GAME_DIRECTORY));
    Campaign camp;
    camp.GB = gb;
    camp.Source = h->World();
    PCSaveCampaign(&camp, jo, false);
    // The player's name becomes part of the file name with its space written as %20. The whole
    // content is compared, so an entry left behind would show up.
    EXPECT_EQ(hvtest::ReadFile(NativePath(SAVE_GAME_DIRECTORY) + "/PHONEJo%20Ann.txt"),
              hvtest::ReadFile(hvtest::TestDataDir() + "/player/phone_empty.txt"));
    // camp borrowed the board and the world from the harness. They are taken out again before camp
    // goes out of scope, so its end can't touch what the harness still uses.
    camp.GB = nullptr;
    camp.Source = nullptr;
}

// The first round redials and the second is cancelled, so two menus prove that a finished call
// leads back to the book.
TEST_F(Talking, TheBookMenuRunsAgainUntilCancelledWhileTheSceneGoesOn) {
    GivePhone();
    SetSAtt(jo->SA, "REDIAL <Mira Kell>");
    scripted::PushMenuValue(5);  // redial: Mira refuses
    scripted::PushMenuValue(-1);
    PCAddressBook(gb, jo);
    EXPECT_EQ(scripted::MenusOffered().size(), 2u) << "one more round after an unchanged return code";
    EXPECT_EQ(Said(Talk("doesnt talk", "Mira Kell")), 1);
    EXPECT_EQ(scripted::MenusOffered()[0].Items.back().Value, -1);
}

// The book is filled beforehand and the creator is cancelled, so the list has to be emptied even
// when no character comes of it.
TEST_F(Talking, ANewCampaignStartsWithAnEmptyBook) {
    StoreSAtt(PHONE_NAME_LIST, "Mira Kell <the grocer>");
    scripted::PushMenuCancel();  // no character file: the creator, left at once
    StartRPGCampaign(nullptr);
    EXPECT_EQ(PHONE_NAME_LIST, nullptr);
}

}  // namespace
