// The appearance pickers over a temporary Image/ of fixture files: which
// sprites and portraits each gender is offered, the highlighted current
// file, what a choice or a cancel stores, the colour chooser's image and
// mode, and the portrait preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "tests/support/configenv.h"
#include "tests/support/kindmodules.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

namespace fs = std::filesystem;

// Runs SelectSprite, SelectPortrait and SelectColors against a handful of image names, then reads
// back the menus, chooser calls and sprites that the scripted front end recorded, and the string
// attributes left on the gear. Answers are queued before each call because the picker consumes
// them while it runs. The front end's records, the cheat flags and the program kind outlive a
// single call, so rounds within a test are separated by scripted::Reset, and SetUp and TearDown
// bring the rest back to a known state.
class AppearancePickers : public ::testing::Test {
protected:
    void SetUp() override {
        env = std::make_unique<hvtest::ConfigEnv>();
        hvtest::StartKindModules();
        scripted::Reset();
        log = std::make_unique<hvtest::LogCapture>();
        // Set for every test, because the preview test switches to a text program and leaves it
        // so.
        SetProgramKind(ProgramKind::Graphical);
        for (const auto& e : fs::directory_iterator("Image")) {
            const std::string n = e.path().filename().string();
            // Only files with the two picker prefixes are removed, so that the offers consist of
            // the fixture names alone; other images stay.
            if (n.rfind("cha_", 0) == 0 || n.rfind("por_", 0) == 0) fs::remove(e.path());
        }
        // The letter after the prefix puts a file in the male, female or neutral group.
        // cha_plain.png and por_x_silhouette.png belong to none of them and turn up only under the
        // cheats.
        for (const char* f : {"cha_m_a.png", "cha_m_b.png", "cha_f_c.png", "cha_n_e.png", "cha_plain.png", "por_m_1.png",
                              "por_m_4.png", "por_f_2.png", "por_n_3.png", "por_x_silhouette.png"}) {
            hvtest::WriteFile(std::string("Image/") + f, "fixture");
        }
    }
    void TearDown() override {
        // Frees every gear made by Gear, which links each one into this list.
        DisposeGear(gears);
        CHEAT_UNLIMITED_SPRITE = false;
        CHEAT_UNLIMITED_PORTRAIT = false;
        scripted::Reset();
        log.reset();
        env.reset();
    }
    GearPtr Gear(int16_t kind, int32_t gender) {
        GearPtr g = AddGear(gears, nullptr);
        g->G = kind;
        InitGear(g);
        SetNAtt(g->NA, NAG_CHARDESCRIPTION, NAS_GENDER, gender);
        return g;
    }
    // The file entries of the last menu offered (EXIT left out), in order.
    static std::vector<std::string> Offered() {
        std::vector<std::string> out;
        // Reads the latest menu, so a picker must have offered one since the last reset; back() on
        // an empty list is undefined.
        for (const scripted::MenuItemRecord& item : scripted::MenusOffered().back().Items) {
            if (item.Value != -1) out.push_back(item.Msg);
        }
        return out;
    }
    // Directory iteration has no specified order, so files of the same group are compared as a
    // set.
    static std::set<std::string> AsSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    GearPtr gears = nullptr;
};

TEST_F(AppearancePickers, SpritesFollowTheGender) {
    struct Case {
        int32_t gender;
        bool unlimited;
        std::set<std::string> files;
    };
    // A nonbinary character is offered all three groups but not the ungrouped file. The last case
    // repeats the male one with the cheat on, which lifts the gender filter altogether.
    const Case cases[] = {
        {NAV_MALE, false, {"cha_m_a.png", "cha_m_b.png"}},
        {NAV_FEMALE, false, {"cha_f_c.png"}},
        {NAV_NONBINARY, false, {"cha_m_a.png", "cha_m_b.png", "cha_f_c.png", "cha_n_e.png"}},
        {NAV_MALE, true, {"cha_m_a.png", "cha_m_b.png", "cha_f_c.png", "cha_n_e.png", "cha_plain.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        scripted::Reset();
        CHEAT_UNLIMITED_SPRITE = c.unlimited;
        GearPtr pc = Gear(GG_CHARACTER, c.gender);
        scripted::PushMenuCancel();
        SelectSprite(pc, nullptr);
        // A fatal check, since the next line indexes the first menu.
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        const scripted::MenuRecord& menu = scripted::MenusOffered()[0];
        EXPECT_TRUE(menu.FileMenu);
        EXPECT_EQ(menu.Zone, UIZone::ZONE_CHARVIEWMENU);
        EXPECT_EQ(AsSet(Offered()), c.files);
        EXPECT_EQ(menu.Items.back().Value, -1);
        EXPECT_EQ(menu.Items.back().Msg, MsgString("EXIT"));
        EXPECT_EQ(SAttValue(pc->SA, "SDL_SPRITE"), "") << "a cancel stores nothing";
    }
}

TEST_F(AppearancePickers, PortraitsListMaleFemaleThenNeutral) {
    GearPtr pc = Gear(GG_CHARACTER, NAV_NONBINARY);
    scripted::PushMenuCancel();
    SelectPortrait(nullptr, pc);
    const std::vector<std::string> files = Offered();
    ASSERT_EQ(files.size(), 4u);
    // The two male files may come in either order, but the group itself must come before the
    // female and neutral ones.
    EXPECT_EQ(AsSet({files[0], files[1]}), AsSet({"por_m_1.png", "por_m_4.png"}));
    EXPECT_EQ(files[2], "por_f_2.png");
    EXPECT_EQ(files[3], "por_n_3.png");
    EXPECT_EQ(scripted::MenusOffered().back().Zone, UIZone::ZONE_FHQMENU);

    scripted::Reset();
    GearPtr woman = Gear(GG_CHARACTER, NAV_FEMALE);
    scripted::PushMenuCancel();
    SelectPortrait(nullptr, woman);
    EXPECT_EQ(Offered(), std::vector<std::string>{"por_f_2.png"});

    scripted::Reset();
    CHEAT_UNLIMITED_PORTRAIT = true;
    scripted::PushMenuCancel();
    // The same woman who was just offered one portrait now gets all five, so the difference comes
    // from the cheat alone.
    SelectPortrait(nullptr, woman);
    EXPECT_EQ(AsSet(Offered()), AsSet({"por_m_1.png", "por_m_4.png", "por_f_2.png", "por_n_3.png", "por_x_silhouette.png"}));
}

TEST_F(AppearancePickers, TheCurrentFileIsHighlightedAndAChoiceStored) {
    GearPtr pc = Gear(GG_CHARACTER, NAV_MALE);
    SetSAtt(pc->SA, "SDL_SPRITE <cha_m_b.png>");
    scripted::PushMenuItem("cha_m_a.png");
    SelectSprite(pc, nullptr);
    const scripted::MenuRecord& menu = scripted::MenusOffered().back();
    ASSERT_GE(menu.Selected, 1);
    // Selected counts from 1, hence the subtraction; the check above keeps it from going below
    // index 0.
    EXPECT_EQ(menu.Items[static_cast<size_t>(menu.Selected - 1)].Msg, "cha_m_b.png");
    EXPECT_EQ(SAttValue(pc->SA, "SDL_SPRITE"), "cha_m_a.png");

    // A file not on offer leaves EXIT highlighted; a portrait choice is stored.
    scripted::Reset();
    SetSAtt(pc->SA, "SDL_PORTRAIT <por_f_2.png>");
    scripted::PushMenuItem("por_m_4.png");
    SelectPortrait(nullptr, pc);
    const scripted::MenuRecord& portraits = scripted::MenusOffered().back();
    // por_f_2.png is not offered to a man, so the highlight falls on the last line, whose
    // one-based position equals the item count.
    EXPECT_EQ(portraits.Selected, static_cast<int16_t>(portraits.Items.size()));
    EXPECT_EQ(SAttValue(pc->SA, "SDL_PORTRAIT"), "por_m_4.png");
    // EXIT stores nothing.
    scripted::Reset();
    // Choosing EXIT by its value is a different route from cancelling, and it too must keep the
    // portrait chosen in the previous round.
    scripted::PushMenuValue(-1);
    SelectPortrait(nullptr, pc);
    EXPECT_EQ(SAttValue(pc->SA, "SDL_PORTRAIT"), "por_m_4.png");
    // No gear: no menu.
    scripted::Reset();
    SelectPortrait(nullptr, nullptr);
    SelectSprite(nullptr, nullptr);
    SelectColors(nullptr, nullptr);
    EXPECT_TRUE(scripted::MenusOffered().empty());
    EXPECT_TRUE(scripted::ColorChoosersRun().empty());
}

TEST_F(AppearancePickers, TheColourChooserTakesThePictureOfTheKind) {
    GearPtr pc = Gear(GG_CHARACTER, NAV_FEMALE);
    SetSAtt(pc->SA, "SDL_PORTRAIT <por_f_2.png>");
    SetSAtt(pc->SA, "SDL_COLORS <1 2 3 4 5 6 7 8 9>");
    GearPtr mek = Gear(GG_MECHA, 0);
    SetSAtt(mek->SA, "SDL_SPRITE <btr_buru.png>");
    // Chooser answers are used up in call order: the cancel goes to the character and the colour
    // string to the mecha.
    scripted::PushStringCancel();
    SelectColors(pc, nullptr);
    scripted::PushString("9 9 9 8 8 8 7 7 7");
    SelectColors(mek, nullptr);
    const std::vector<scripted::ColorChooserCall>& calls = scripted::ColorChoosersRun();
    ASSERT_EQ(calls.size(), 2u);
    // A character is coloured on the portrait, 100 by 150 without frames; a mecha on the sprite,
    // 64 by 64 with 8 frames. The mode tells the two apart.
    EXPECT_EQ(calls[0].Mode, 1);
    EXPECT_EQ(calls[0].Image, "por_f_2.png");
    EXPECT_EQ(calls[0].Colors, "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(calls[0].W, 100);
    EXPECT_EQ(calls[0].H, 150);
    EXPECT_EQ(calls[0].Frames, 0);
    EXPECT_EQ(calls[1].Mode, 2);
    EXPECT_EQ(calls[1].Image, "btr_buru.png");
    EXPECT_EQ(calls[1].W, 64);
    EXPECT_EQ(calls[1].H, 64);
    EXPECT_EQ(calls[1].Frames, 8);
    EXPECT_EQ(SAttValue(pc->SA, "SDL_COLORS"), "1 2 3 4 5 6 7 8 9") << "a cancel keeps the colours";
    EXPECT_EQ(SAttValue(mek->SA, "SDL_COLORS"), "9 9 9 8 8 8 7 7 7");
}

TEST_F(AppearancePickers, ThePortraitPreviewUsesTheTeamColours) {
    GameBoard* gb = NewMap();
    GearPtr pc = Gear(GG_CHARACTER, NAV_FEMALE);
    scripted::SetTeamColorString("10 20 30 40 50 60 70 80 90");
    scripted::PushMenuValue(-1);
    SelectPortrait(gb, pc);
    // The redraw globals must be cleared when the picker returns, or a later redraw could use a
    // board or gear that is gone by then.
    EXPECT_EQ(SP_GB, nullptr);
    EXPECT_EQ(SP_M, nullptr);
    bool previewed = false;
    // Searches everything drawn, because other sprites may be recorded too; the inner checks
    // matter only if a preview does appear.
    for (const scripted::SpriteDrawn& s : scripted::SpritesDrawn()) {
        if (s.Name == "por_f_2.png" && s.Zone == UIZone::ZONE_FHQINFO) {
            previewed = true;
            EXPECT_EQ(s.Color, "10 20 30 40 50 60 70 80 90");
            EXPECT_EQ(s.W, 100);
            EXPECT_EQ(s.H, 150);
        }
    }
    EXPECT_FALSE(previewed) << "EXIT is highlighted: its line names no file";
    scripted::Reset();
    scripted::SetTeamColorString("10 20 30 40 50 60 70 80 90");
    // With a stored portrait that is on offer, the highlight starts on its line and the preview is
    // drawn, although the answer is still EXIT.
    SetSAtt(pc->SA, "SDL_PORTRAIT <por_f_2.png>");
    scripted::PushMenuValue(-1);
    SelectPortrait(gb, pc);
    ASSERT_FALSE(scripted::SpritesDrawn().empty());
    const scripted::SpriteDrawn& s = scripted::SpritesDrawn().back();
    EXPECT_EQ(s.Name, "por_f_2.png");
    EXPECT_EQ(s.Zone, UIZone::ZONE_FHQINFO);
    EXPECT_EQ(s.Color, "10 20 30 40 50 60 70 80 90");
    EXPECT_EQ(s.W, 100);
    EXPECT_EQ(s.H, 150);
    // The text programs have no preview.
    scripted::Reset();
    // The portrait is still stored and highlighted, so only the program kind can account for the
    // missing preview.
    SetProgramKind(ProgramKind::SdlTerminal);
    scripted::PushMenuValue(-1);
    SelectPortrait(gb, pc);
    EXPECT_TRUE(scripted::SpritesDrawn().empty());
    DisposeMap(gb);
}

TEST_F(AppearancePickers, TheRedrawContextNeverDangles) {
    InitBackpackModule();
    // Made outside the fixture's list, so the test frees it itself and TearDown does not free it
    // again.
    GearPtr g = NewGear(nullptr);
    // Points the redraw context at the gear by hand. With the backpack module initialised,
    // disposing of that gear must reset the pointer to null.
    SP_M = g;
    DisposeGear(g);
    EXPECT_EQ(SP_M, nullptr);
    FinishBackpackModule();
}

}  // namespace
