// The memo browser and the yes-no prompt: which memos are shown in what
// order, paging round, the line for no memos, and the prompt's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "script/arenascript.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/scripted_mapdisplay.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// The front end is scripted: a test queues the player's menu answers before the call and
// afterwards reads back the menus offered and the texts drawn. The browser keeps showing pages
// until it is cancelled, so each queue for it must end with a cancel.
class MemoYesNo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("halden.txt"));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        // This switch is global and puts a prefix such as "(1/5)" before each memo, so it is
        // turned off before and after every test.
        CHEAT_DISPLAY_MEMONUMBER = false;
        // The shipped texts of the memo kinds.
        saved_ = I18N_MESSAGES_SATT;
        // The fixture owns this list, while the one it replaces stays in saved_ until TearDown.
        I18N_MESSAGES_SATT = LoadStringList(I18N_MESSAGES_FILE);
    }
    void TearDown() override {
        CHEAT_DISPLAY_MEMONUMBER = false;
        // The fixture's list must be freed before the pointer is restored. In the reverse order
        // the saved list would be freed and this one lost.
        DisposeSAtt(I18N_MESSAGES_SATT);
        I18N_MESSAGES_SATT = saved_;
    }
    int NotFoundLines() const {
        int n = 0;
        // The comparison adds 1 for a line that contains the text and 0 for any other.
        for (const std::string& line : h.Log.Lines()) n += line.find("not found") != std::string::npos;
        return n;
    }
    SAttPtr saved_ = nullptr;
    // The memo texts shown, one per page drawn.
    std::vector<std::string> Pages() {
        std::vector<std::string> v;
        // Other zones are passed over, so frames and menus do not disturb the list of pages.
        for (const auto& z : scripted::ZoneTexts()) {
            if (z.Zone == UIZone::ZONE_MEMOTEXT) v.push_back(z.Text);
        }
        return v;
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(MemoYesNo, ATagFoundNowhereShowsItsNoneLineUnnumbered) {
    CHEAT_DISPLAY_MEMONUMBER = true;
    // Value 1 stands for the next memo and 2 for the previous one. Each answer leads to another
    // page, so three answers give three pages, all with the same line because there is nothing to
    // page through.
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(2);
    scripted::PushMenuCancel();
    BrowseMemoType(GB, "MEMO");
    EXPECT_EQ(Pages(), (Texts{"You have no memos.", "You have no memos.", "You have no memos."}));
    ASSERT_EQ(scripted::MenusOffered().size(), 3u);
    const auto& menu = scripted::MenusOffered()[0];
    EXPECT_EQ(menu.Zone, UIZone::ZONE_MEMOMENU);
    ASSERT_EQ(menu.Items.size(), 2u);
    EXPECT_EQ(menu.Items[0].Msg, "a) Next memo");
    EXPECT_EQ(menu.Items[1].Msg, "b) Previous memo");
    EXPECT_EQ(menu.Mode, RPMNOCLEANUP);
}

TEST_F(MemoYesNo, TheShippedMemoKindsHaveTheirTexts) {
    // No memo of these kinds is stored, so each call has to look up the line for an empty list. A
    // text absent from the shipped file would leave a "not found" line in the log.
    for (const char* kind : {"MEMO", "NEWS", "EMAIL", "HISTORY"}) {
        scripted::PushMenuCancel();
        BrowseMemoType(GB, kind);
    }
    EXPECT_EQ(NotFoundLines(), 0);
    scripted::PushMenuCancel();
    BrowseMemoType(GB, "ODDITY");
    EXPECT_EQ(Pages().back(), "ODDITY_None") << "a kind without texts shows its key";
}

TEST_F(MemoYesNo, MemosAreListedInTreeOrderAndPagingWrapsRound) {
    // The memos are added in a different order from the one expected below, which shows that the
    // position in the tree decides and not the time of adding.
    SetSAtt(h.Find("Lost Cargo")->SA, "MEMO <Plot memo>");
    SetSAtt(h.Find("Warden Talk")->SA, "MEMO <Persona memo>");
    SetSAtt(h.World()->SA, "MEMO <Adventure memo>");
    SetSAtt(h.Find("Harbor Watch")->SA, "MEMO <Team memo>");
    SetSAtt(GB->Scene->SA, "MEMO <Scene memo>");
    CHEAT_DISPLAY_MEMONUMBER = true;
    // Starting on page 1, five steps forward show 2, 3, 4, 5 and again 1. Two steps back then show
    // 5 and 4, so with the first page eight texts are drawn before the cancel.
    for (int i = 0; i < 5; ++i) scripted::PushMenuValue(1);
    scripted::PushMenuValue(2);
    scripted::PushMenuValue(2);
    scripted::PushMenuCancel();
    BrowseMemoType(GB, "MEMO");
    EXPECT_EQ(Pages(), (Texts{"(1/5) Adventure memo", "(2/5) Scene memo", "(3/5) Team memo", "(4/5) Plot memo",
                              "(5/5) Persona memo", "(1/5) Adventure memo", "(5/5) Persona memo",
                              "(4/5) Plot memo"}))
        << "Next on the last shows the first, Prev on the first the last";
}

TEST_F(MemoYesNo, TheYesNoPromptAnswers) {
    struct Case {
        std::string Yes, No;
        bool Cancel;  // the player tries to cancel first
        int32_t Pick; // then picks this value (0: nothing more)
        size_t Items;
        uint8_t Mode;
        bool Expected;
    };
    // Equal answers, empty or not, collapse into one line; different ones give two. The prompt can
    // be cancelled only when the yes text is empty, and cancelling then counts as no. In the third
    // row the cancel is ignored and the pick that follows it gives the answer.
    const Case cases[] = {
        {"", "", true, 0, 1, RPMNORMAL, false},          // the ALERT form: one blank line
        {"", "", false, 1, 1, RPMNORMAL, true},
        {"Fine.", "Fine.", true, 1, 1, RPMNOCANCEL, true},  // cannot be cancelled
        {"Yes", "No", false, -1, 2, RPMNOCANCEL, false},
        {"Yes", "No", true, 1, 2, RPMNOCANCEL, true},
        {"", "No", true, 0, 2, RPMNORMAL, false},
    };
    for (const Case& c : cases) {
        // Menus and texts are recorded until they are reset, and the checks below expect exactly
        // one of each.
        scripted::Reset();
        if (c.Cancel) scripted::PushMenuCancel();
        if (c.Pick != 0) scripted::PushMenuValue(c.Pick);
        EXPECT_EQ(YesNoMenu(GB, "Open the gate?", c.Yes, c.No), c.Expected) << c.Yes << "/" << c.No;
        // A refused cancel does not open the prompt again: the same menu goes on to take the next
        // answer.
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        const auto& menu = scripted::MenusOffered()[0];
        EXPECT_EQ(menu.Items.size(), c.Items);
        EXPECT_EQ(menu.Mode, c.Mode);
        EXPECT_EQ(menu.Zone, UIZone::ZONE_YESNOMENU);
        EXPECT_EQ(Pages(), (Texts{"Open the gate?"}));
        // Nothing may be left in the queue, which proves that a refused cancel was really tried
        // before the pick.
        EXPECT_EQ(scripted::PendingSteps(), 0u);
    }
}

// The graphical program repaints the memo and the prompt through redraw
// callbacks; the text programs draw the frame once and write the text
// straight into it, and the prompt repaints the map when it closes.
TEST_F(MemoYesNo, TheTextProgramsDrawMemosAndPromptsWithoutCallbacks) {
    SetSAtt(GB->Scene->SA, "MEMO <Scene memo>");
    SetSAtt(h.World()->SA, "MEMO <Adventure memo>");
    // The program kind is global too, so it is restored after the loop for the tests that follow.
    const ProgramKind saved = CurrentProgramKind();
    for (const ProgramKind kind : {ProgramKind::Graphical, ProgramKind::SdlTerminal}) {
        const bool text = kind != ProgramKind::Graphical;
        SetProgramKind(kind);
        scripted::Reset();
        scripted::ResetMapDisplayRecord();
        scripted::PushMenuValue(1);
        scripted::PushMenuCancel();
        BrowseMemoType(GB, "MEMO");
        ASSERT_EQ(scripted::MenusOffered().size(), 2u);
        // A menu counts as redrawn when it was given a redraw callback, which only the graphical
        // program does.
        for (const auto& menu : scripted::MenusOffered()) EXPECT_EQ(menu.Redrawn, !text);
        EXPECT_EQ(Pages(), (Texts{"Adventure memo", "Scene memo"})) << "each line once, as it is shown";
        int frames = 0;
        for (const auto& f : scripted::ScreenFramesDrawn()) frames += f.Name == "SetupMemoDisplay";
        // Two pages are shown. The graphical program draws a frame for each, 2 - 0 = 2, and the
        // text program draws 2 - 1 = 1.
        EXPECT_EQ(frames, 2 - (text ? 1 : 0)) << "the text programs draw the frame once";

        scripted::Reset();
        // The map record is cleared again so that the count at the end belongs to the prompt alone
        // and not to the browser.
        scripted::ResetMapDisplayRecord();
        scripted::PushMenuValue(1);
        EXPECT_TRUE(YesNoMenu(GB, "Open the gate?", "Yes", "No"));
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        EXPECT_EQ(scripted::MenusOffered()[0].Redrawn, !text);
        EXPECT_EQ(Pages(), (Texts{"Open the gate?"}));
        // The list is tested for being empty first, because the graphical program may have drawn
        // no frame and element 0 would then not exist.
        const bool yesNoFrame = !scripted::ScreenFramesDrawn().empty() &&
                                scripted::ScreenFramesDrawn()[0].Name == "SetupYesNoDisplay";
        EXPECT_EQ(yesNoFrame, text);
        EXPECT_EQ(scripted::MapDisplayRecord().displayMaps, text ? 1 : 0) << "the map comes back after the prompt";
    }
    SetProgramKind(saved);
}

}  // namespace
