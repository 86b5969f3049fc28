// The play-options menu (control styles, burst defaults, display switches
// and the text programs' accessibility item), the memo browser by device
// rating, and the plot command with no plot file and with one that holds no
// design.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "kinds/hvsensor.h"
#include "player/pcaction.h"
#include "tests/support/boardmake.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// Runs the play-options menu, the memo browser and the plot command on queued menu choices and
// checks the settings, texts and messages that result. The options are globals that outlast a
// test, so the fixture copies them beforehand and writes them back afterwards. Choose queues its
// values and the closing -1, then enters SetPlayOptions once; a menu is offered for each step, so
// n values leave n + 1 menus on record. Steps still queued at the end fail the test.
class PlayOptions : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        ResetPcActionModule();
        InitI18nMsgModule();
        // The kind must be read before the next line overwrites it; the tests start as the
        // graphical program unless they say otherwise.
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        // TearDown restores these by position, so the order here and the indexes there must change
        // together.
        saved = {CONTROLMETHOD, CHARACTERMETHOD, WORLDMAPMETHOD, DEFBALLISTICBV, DEFBEAMGUNBV, DEFMISSILEBV};
        savedSwitches = {USE_ALPHA_BLENDING, DISPLAY_MINI_MAP, NAMES_ABOVE_HEADS, ACCESSIBILITY_ON};
        pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
    }
    void TearDown() override {
        CONTROLMETHOD = saved[0];
        CHARACTERMETHOD = saved[1];
        WORLDMAPMETHOD = saved[2];
        DEFBALLISTICBV = saved[3];
        DEFBEAMGUNBV = saved[4];
        DEFMISSILEBV = saved[5];
        USE_ALPHA_BLENDING = savedSwitches[0];
        DISPLAY_MINI_MAP = savedSwitches[1];
        NAMES_ABOVE_HEADS = savedSwitches[2];
        ACCESSIBILITY_ON = savedSwitches[3];
        SetProgramKind(savedKind);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        FinishI18nMsgModule();
        BoardTest::TearDown();
    }
    // Runs the options menu choosing the values in turn, then Exit.
    void Choose(std::initializer_list<int32_t> values) {
        for (int32_t v : values) scripted::PushMenuValue(v);
        scripted::PushMenuValue(-1);
        SetPlayOptions(gb, pc);
    }
    // Keeps the menu's own order, so a comparison covers both which items are offered and where
    // they stand.
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> out;
        for (const auto& item : m.Items) out.push_back(item.Value);
        return out;
    }
    // A missing item gives a text that no expectation uses, so the failure message shows that the
    // item was absent.
    static std::string Text(const scripted::MenuRecord& m, int32_t value) {
        for (const auto& item : m.Items) {
            if (item.Value == value) return item.Msg;
        }
        return "(none)";
    }
    // The tests compare this before and after a menu to see what the choices cost.
    int32_t CallTime() const { return NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME); }

    GearPtr pc = nullptr;
    std::vector<uint8_t> saved;
    std::vector<bool> savedSwitches;
    ProgramKind savedKind = ProgramKind::Graphical;
};

// One choice flips the mecha setting, so two bring 0 back, at one second each. The first record
// shows the text before any change, "Menu", and the second shows "Roguelike" after the first flip.
TEST_F(PlayOptions, MechaControlTwiceRestoresAndCostsTwoSeconds) {
    CONTROLMETHOD = 0;
    const int32_t before = CallTime();
    Choose({1, 1});
    EXPECT_EQ(CONTROLMETHOD, 0);
    EXPECT_EQ(CallTime() - before, 2);
    // One choice each for the character and the world map setting. The expected 0 relies on both
    // having started as roguelike, and the two changes bring the total cost from 2 to 4.
    Choose({5, 6});
    EXPECT_EQ(CHARACTERMETHOD, 0) << "a roguelike setting becomes the menu";
    EXPECT_EQ(WORLDMAPMETHOD, 0);
    EXPECT_EQ(CallTime() - before, 4);
    ASSERT_GE(scripted::MenusOffered().size(), 3u);
    EXPECT_EQ(Text(scripted::MenusOffered()[0], 1), I18N_MsgString("SetPlayOptions", "Mecha Control") + "Menu");
    EXPECT_EQ(Text(scripted::MenusOffered()[1], 1), I18N_MsgString("SetPlayOptions", "Mecha Control") + "Roguelike");
}

// Items 2 and 3 are switches: any setting that is on, such as a quarter or a half, goes to off,
// and off goes to the maximum. Item 4 instead steps through four settings and wraps from the
// maximum to off.
TEST_F(PlayOptions, BurstSettingsSwitchAndCycle) {
    DEFBALLISTICBV = BV_QUARTER;
    Choose({2});
    EXPECT_EQ(DEFBALLISTICBV, BV_OFF);
    Choose({2});
    EXPECT_EQ(DEFBALLISTICBV, BV_MAX);
    DEFBEAMGUNBV = BV_HALF;
    Choose({3});
    EXPECT_EQ(DEFBEAMGUNBV, BV_OFF);
    // The loop counts through the settings as consecutive numbers from BV_OFF to BV_MAX; four
    // steps lead back to the start from any of them.
    for (uint8_t start = BV_OFF; start <= BV_MAX; ++start) {
        DEFMISSILEBV = start;
        Choose({4, 4, 4, 4});
        EXPECT_EQ(DEFMISSILEBV, start) << "four steps come back";
    }
    DEFMISSILEBV = BV_MAX;
    Choose({4});
    EXPECT_EQ(DEFMISSILEBV, BV_OFF);
    EXPECT_EQ(CallTime(), 0) << "burst settings cost no time";
}

TEST_F(PlayOptions, SwitchTextsNameTheirStateAndTheTextProgramOffersAccessibility) {
    USE_ALPHA_BLENDING = true;
    DISPLAY_MINI_MAP = false;
    Choose({7, 8, 9});
    EXPECT_FALSE(USE_ALPHA_BLENDING);
    EXPECT_TRUE(DISPLAY_MINI_MAP);
    const auto& first = scripted::MenusOffered()[0];
    // The expected list is in display order, which is not numeric: the three control settings 1, 5
    // and 6 come before the burst settings 2, 3 and 4.
    EXPECT_EQ(Values(first), (std::vector<int32_t>{1, 5, 6, 2, 3, 4, 7, 8, 9, -1}));
    EXPECT_EQ(Text(first, 7), "Transparency: on");
    EXPECT_EQ(Text(first, 8), "Mini-map: off");
    EXPECT_EQ(Text(scripted::MenusOffered()[1], 7), "Transparency: off") << "the next pass shows the new state";

    // A fresh record makes index 0 below the text program's first menu. Items 7, 8 and 9 are gone
    // there, and 10 stands in their place.
    scripted::Reset();
    SetProgramKind(ProgramKind::SdlTerminal);
    ACCESSIBILITY_ON = false;
    Choose({10});
    EXPECT_TRUE(ACCESSIBILITY_ON);
    const auto& text = scripted::MenusOffered()[0];
    EXPECT_EQ(Values(text), (std::vector<int32_t>{1, 5, 6, 2, 3, 4, 10, -1}));
    EXPECT_EQ(text.Zone, UIZone::ZONE_MENU2);
    EXPECT_EQ(Text(text, 10), "Accessible layout: off");
    EXPECT_EQ(Text(scripted::MenusOffered()[1], 10), "Accessible layout: on");
    ASSERT_FALSE(scripted::ZoneTexts().empty());
    EXPECT_EQ(scripted::ZoneTexts()[0].Text, I18N_MsgString("SetPlayOptions", "prefrences"));
    EXPECT_EQ(scripted::ZoneTexts()[0].Zone, UIZone::ZONE_MENU1);
}

// Without a device there is one message and no menu. Rating 1 goes straight to the memos, while
// ratings 4 and 5 first offer a choice of what to read, with one entry more at 5.
TEST_F(PlayOptions, MemosByTheRatingOfTheBestDevice) {
    MemoBrowser(gb, pc);
    EXPECT_EQ(scripted::MessageLog(), (std::vector<std::string>{"> " + MsgString("MEMO_NoBrowser")}));
    EXPECT_TRUE(scripted::MenusOffered().empty());

    GearPtr phone = Inv(pc, GG_ELECTRONICS, GS_PCS, 1);
    ASSERT_EQ(PCommRating(pc), 1);
    scripted::PushMenuCancel();  // the memo pager itself
    MemoBrowser(gb, pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u) << "rating 1 opens the memos at once";
    EXPECT_EQ(scripted::MenusOffered()[0].Zone, UIZone::ZONE_MEMOMENU);

    struct Case {
        int16_t rating;
        std::vector<int32_t> values;
    };
    for (const Case& c : {Case{4, {1, 2}}, Case{5, {1, 2, 5}}}) {
        scripted::Reset();
        // The same device is given a new rating, so the character carries a single one throughout.
        phone->V = c.rating;
        scripted::PushMenuCancel();
        MemoBrowser(gb, pc);
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        EXPECT_EQ(Values(scripted::MenusOffered()[0]), c.values) << "rating " << c.rating;
        EXPECT_EQ(scripted::MenusOffered()[0].Zone, UIZone::ZONE_MEMOTEXT);
    }
    // Choosing e-mail pages through it, and the menu comes back.
    scripted::Reset();
    scripted::PushMenuValue(2);
    scripted::PushMenuCancel();
    scripted::PushMenuCancel();
    MemoBrowser(gb, pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 3u);
    EXPECT_EQ(scripted::MenusOffered()[1].Zone, UIZone::ZONE_MEMOMENU);
}

TEST_F(PlayOptions, ThePlotCommandWithoutAPlotAndWithAFileThatHoldsNone) {
    // The shipped plot patterns are set aside while the folder is to hold
    // none, and put back at the end.
    namespace fs = std::filesystem;
    const fs::path series = hvtest::DataDir() + "/Series";
    const fs::path aside = hvtest::DataDir() + "/plots-aside";
    fs::create_directories(aside);
    for (const auto& e : fs::directory_iterator(series)) {
        if (e.path().filename().string().rfind("PLOT", 0) == 0) fs::rename(e.path(), aside / e.path().filename());
    }
    // The destructor does the moving back, so the files also return when a failed ASSERT leaves
    // the test early. It must be set up after the files have been moved aside.
    struct PutBack {
        fs::path from, to;
        ~PutBack() {
            for (const auto& e : fs::directory_iterator(from)) fs::rename(e.path(), to / e.path().filename());
        }
    } putBack{aside, series};
    GearPtr adventure = hvtest::AddBare(gears_, nullptr, GG_ADVENTURE);
    // The scene is given a parent without being linked into the adventure's lists. InvCom
    // therefore starts empty, and finding it still empty later shows that no plot was added.
    scene->Parent = adventure;
    ForcePlot(gb, scene);
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "no plot file: no menu";
    EXPECT_TRUE(scripted::MessageLog().empty()) << "and no message";

    hvtest::WriteFile("Series/PLOTnothing.txt", "%%% not a design at all\n<<<>>>\n");
    // The entry is chosen by its text, since the place of a file name in the menu is of no
    // interest here.
    scripted::PushMenuItem("PLOTnothing.txt");
    ForcePlot(gb, scene);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_TRUE(scripted::MenusOffered()[0].FileMenu);
    EXPECT_EQ(scripted::MessageLog(),
              (std::vector<std::string>{"> " + I18N_MsgString("ForcePlot", "Select"),
                                        "> " + I18N_MsgString("ForcePlot", "rejected")}))
        << "a file that gives no plot is rejected; play goes on";
    EXPECT_EQ(adventure->InvCom, nullptr);

    scripted::Reset();
    scripted::PushMenuCancel();
    ForcePlot(gb, scene);
    EXPECT_EQ(scripted::MessageLog(), (std::vector<std::string>{"> " + I18N_MsgString("ForcePlot", "Select")}))
        << "cancelled: nothing more";
    std::remove("Series/PLOTnothing.txt");
    // The one-way link is undone, which also leaves the scene without a parent for TearDown. The
    // count of one is the cancelled menu's, so this call added none.
    scene->Parent = nullptr;
    ForcePlot(gb, scene);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u) << "a scene outside an adventure: nothing";
}

}  // namespace
