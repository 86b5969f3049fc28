// The image browser driven by pushed keys over a temporary Image/ folder:
// the file menus of the kinds, which file each line opens and how, the
// return to the same line after the chooser, EXIT and Escape, and on the
// shipped data a file in every kind that opens without a missing message or
// picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/colormenu.h"
#include "gfx/cosplay.h"
#include "gfx/sdlgfx.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/gfx/menutest.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

const std::vector<std::string> MECHA_FILES = {"zoa_cat.png", "aer_kite.png", "btr_bolt.png", "hov_skiff.png"};

class ImageBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        fixture = std::make_unique<menutest::MenuFixture>();
        SCREENSIZE_WIDTH = 800;
        SCREENSIZE_HEIGHT = 600;
        InitColorMenuModule();
    }
    void TearDown() override {
        FinishColorMenuModule();
        fixture.reset();
    }
    // Image/ with only these pictures besides the chooser's own sheets.
    static void OnlyImages(const std::vector<std::string>& names) {
        for (const auto& e : std::filesystem::directory_iterator("Image")) {
            const std::string n = e.path().filename().string();
            if (e.path().extension() == ".png" && n.rfind("color_menu", 0) != 0) std::filesystem::remove(e.path());
        }
        for (const std::string& n : names) {
            if (n.rfind("por_", 0) == 0) arttest::WriteSheet(n, 100, 150, 1, 1, true);
            else arttest::WriteSheet(n, 64, 64, 8, 1, true);
        }
    }
    static std::vector<std::pair<std::string, int32_t>> Lines(RPGMenu* menu) {
        std::vector<std::pair<std::string, int32_t>> out;
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) out.emplace_back(i->Msg, i->Value);
        DisposeRPGMenu(menu);
        return out;
    }
    static void Down(int n) {
        for (int i = 0; i < n; ++i) gfxtest::PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    }
    static void Up() { gfxtest::PushKey(SDLK_UP, SDL_SCANCODE_UP); }
    // The pictures the chooser showed, in order of first drawing.
    static std::vector<SpriteDrawRecord> Opened(const arttest::DrawRecorder& rec) {
        std::vector<SpriteDrawRecord> out;
        for (const SpriteDrawRecord& r : rec.All()) {
            if (r.Sheet.rfind("color_menu", 0) == 0 || r.Sheet.rfind("sys_", 0) == 0) continue;
            if (out.empty() || out.back().Sheet != r.Sheet) out.push_back(r);
        }
        return out;
    }
    // An image opens painted: its three colours are, in turn, members of
    // the colour sets first, first + 1 and first + 2 of the colour list.
    static bool PaintedInSets(const std::string& colors, int16_t first) {
        std::istringstream in(colors);
        for (int16_t set = first; set < first + 3; ++set) {
            int r = -1, g = -1, b = -1;
            if (!(in >> r >> g >> b)) return false;
            const std::string triple = std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
            const std::vector<std::string> members = ColorSetMembers(MASTERCOLORLIST, set);
            if (std::find(members.begin(), members.end(), triple) == members.end()) return false;
        }
        return true;
    }
    std::unique_ptr<menutest::MenuFixture> fixture;
};

TEST_F(ImageBrowser, MechaOfSeveralFormsGetOneLineAndValueEach) {
    OnlyImages(MECHA_FILES);
    const auto lines = Lines(CosplayFileMenu(""));
    ASSERT_EQ(lines.size(), 5u);
    std::set<int32_t> values;
    for (size_t i = 0; i + 1 < lines.size(); ++i) values.insert(lines[i].second);
    EXPECT_EQ(values.size(), 4u) << "every file has its own value";
    EXPECT_EQ(lines[0].first, "aer_kite.png");
    EXPECT_EQ(lines[3].first, "zoa_cat.png");
    EXPECT_EQ(lines[4], std::make_pair(MsgString("EXIT"), -1));
}

TEST_F(ImageBrowser, EachMechaLineOpensExactlyItsFileAnimatedInMechaColours) {
    OnlyImages(MECHA_FILES);
    const std::vector<std::string> sorted = {"aer_kite.png", "btr_bolt.png", "hov_skiff.png", "zoa_cat.png"};
    for (int line = 0; line < 4; ++line) {
        arttest::DrawRecorder rec;
        Down(1);  // Browse Mecha
        menutest::PushEnter();
        Down(line);
        menutest::PushEnter();
        // Let the chooser animate for a few ticks before leaving it.
        for (int i = 0; i < 12; ++i) gfxtest::PushMotion();
        menutest::PushBackspace();
        menutest::PushEscape();
        menutest::PushEscape();
        DoCosplay();
        const auto opened = Opened(rec);
        ASSERT_EQ(opened.size(), 1u) << line;
        EXPECT_EQ(opened[0].Sheet, sorted[(size_t)line]);
        EXPECT_EQ(opened[0].Source.w, 64);
        EXPECT_EQ(opened[0].Source.h, 64);
        EXPECT_TRUE(PaintedInSets(opened[0].Color, 4)) << opened[0].Color;
        EXPECT_EQ(ColorMenuColorSet(1), 4);
        EXPECT_EQ(ColorMenuColorSet(3), 6);
    }
}

TEST_F(ImageBrowser, APortraitOpensStillInCharacterColours) {
    OnlyImages({"por_m_one.png"});
    arttest::DrawRecorder rec;
    menutest::PushEnter();  // Browse Portraits
    menutest::PushEnter();  // its only file
    menutest::PushBackspace();
    menutest::PushEscape();
    menutest::PushEscape();
    ANIMATION_PHASE = 17;
    DoCosplay();
    const auto opened = Opened(rec);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Sheet, "por_m_one.png");
    EXPECT_EQ(opened[0].Source.w, 100);
    EXPECT_EQ(opened[0].Source.h, 150);
    EXPECT_EQ(opened[0].Frame, 0) << "still";
    EXPECT_TRUE(PaintedInSets(opened[0].Color, 1)) << opened[0].Color;
    EXPECT_EQ(ColorMenuColorSet(1), 1);
    EXPECT_EQ(ColorMenuColorSet(2), 2);
    EXPECT_EQ(ColorMenuColorSet(3), 3);
}

TEST_F(ImageBrowser, AKindWithoutFilesShowsOnlyExit) {
    OnlyImages(MECHA_FILES);
    const auto lines = Lines(CosplayFileMenu("monster_*.png"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, -1);
}

TEST_F(ImageBrowser, LeavingTheChooserReturnsToTheSameLine) {
    OnlyImages(MECHA_FILES);
    arttest::DrawRecorder rec;
    Down(1);
    menutest::PushEnter();
    Down(2);
    menutest::PushEnter();  // the third line
    menutest::PushBackspace();
    menutest::PushEnter();  // the same line again
    menutest::PushEscape();
    menutest::PushEscape();
    menutest::PushEscape();
    DoCosplay();
    std::vector<std::string> sheets;
    for (const SpriteDrawRecord& r : Opened(rec)) sheets.push_back(r.Sheet);
    // Between the two openings the file menu was drawn, so the picture
    // appears twice in the order of drawings only if it was left and opened
    // again; both times it is the third file.
    ASSERT_FALSE(sheets.empty());
    for (const std::string& s : sheets) EXPECT_EQ(s, "hov_skiff.png");
}

TEST_F(ImageBrowser, ExitOrEscapeReturnToTheKindsAndEscapeThereEnds) {
    OnlyImages({"por_m_one.png", "btr_bolt.png"});
    arttest::DrawRecorder rec;
    menutest::PushEnter();  // portraits
    menutest::PushEscape(); // back to the kinds
    Down(1);
    menutest::PushEnter();  // mecha
    Up();                   // wraps to EXIT
    menutest::PushEnter();  // back to the kinds
    menutest::PushEnter();  // mecha again (the kind stays highlighted)
    menutest::PushEnter();  // its first file
    menutest::PushBackspace();
    menutest::PushEscape();
    menutest::PushEscape();
    DoCosplay();
    const auto opened = Opened(rec);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Sheet, "btr_bolt.png");
    EXPECT_EQ(menutest::QueuedEvents(), 0) << "every key was used";
}

TEST_F(ImageBrowser, OnTheShippedDataEveryKindListsFilesThatOpenCleanly) {
    for (const char* pattern : {"por_*.png", "", "monster_*.png", "*.png"}) {
        EXPECT_GT(Lines(CosplayFileMenu(pattern)).size(), 1u) << "kind " << pattern;
    }
    hvtest::LogCapture log;
    for (int kind = 0; kind < 4; ++kind) {
        Down(kind);
        menutest::PushEnter();
        menutest::PushEnter();
        menutest::PushBackspace();
        menutest::PushEscape();
        menutest::PushEscape();
        DoCosplay();
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

}  // namespace
