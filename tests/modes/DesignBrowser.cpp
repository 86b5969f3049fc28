// The title menu's design browser: the mecha of every design file, sorted,
// each opening its own gear in the part browser, and the sprite cache
// emptied afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "modes/navigate.h"
#include "player/backpack.h"
#include "tests/modes/creatorfixture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace fs = std::filesystem;

namespace {

using Item = std::pair<std::string, int32_t>;

class DesignBrowser : public hvtest::CreatorTest {
protected:
    void SetUp() override {
        CreatorTest::SetUp();
        SetProgramKind(ProgramKind::Gdi);
        InitHvParserModule();  // the design macros and the start-up lists
    }
    void TearDown() override {
        // Every text these screens look up is shipped.
        for (const std::string& line : Log().Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        ResetHvParserModule();
        CreatorTest::TearDown();
    }
    // The design folder holds the shop fixtures only: a file of one mecha,
    // two files of extras and a file of two mecha.
    static void UseFixtureDesigns() {
        for (const auto& e : fs::directory_iterator("Design")) fs::remove(e.path());
        for (const auto& e : fs::directory_iterator(hvtest::TestDataDir() + "/modes/Design")) {
            fs::copy_file(e.path(), fs::path("Design") / e.path().filename());
        }
    }
    // The mecha of the design list with their numbers (every present gear
    // of the list counted from 1), sorted by name.
    static std::vector<Item> ExpectedItems(int& others) {
        GearPtr designs = AggregatePattern("*.txt", "Design\\");
        std::vector<Item> items;
        int32_t n = 0;
        others = 0;
        for (GearPtr g = designs; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            ++n;
            if (g->G == GG_MECHA) {
                items.emplace_back(FullGearName(g), n);
            } else {
                ++others;
            }
        }
        DisposeGear(designs);
        std::sort(items.begin(), items.end());
        return items;
    }
    static std::vector<Item> Offered(const scripted::MenuRecord& menu) {
        std::vector<Item> items;
        for (const scripted::MenuItemRecord& item : menu.Items) items.emplace_back(item.Msg, item.Value);
        return items;
    }
};

TEST_F(DesignBrowser, ListsTheMechaSortedThenExit) {
    for (bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "shipped designs" : "fixture designs");
        if (!shipped) {
            TearDown();
            SetUp();
            UseFixtureDesigns();
        }
        int others = 0;
        std::vector<Item> expected = ExpectedItems(others);
        ASSERT_GE(expected.size(), 2u);
        EXPECT_GT(others, 0) << "the equipment files are counted, not shown";
        expected.emplace_back("  Exit", -1);
        scripted::PushMenuValue(-1);
        DesignDirBrowser(nullptr);
        ASSERT_EQ(scripted::MenusOffered().size(), 1u);
        const scripted::MenuRecord& menu = scripted::MenusOffered()[0];
        EXPECT_EQ(menu.Zone, UIZone::ZONE_FHQMENU);
        EXPECT_EQ(Offered(menu), expected);
        EXPECT_EQ(scripted::SpriteCleanCount(), 1);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        scripted::Reset();
    }
    // The fixtures' numbering counts the extras and the personal stock too:
    // some mecha's number lies beyond the count of mecha.
    int others = 0;
    const std::vector<Item> fixture = ExpectedItems(others);
    ASSERT_EQ(fixture.size(), 3u);
    EXPECT_TRUE(std::any_of(fixture.begin(), fixture.end(), [](const Item& i) { return i.second > 3; }));
}

TEST_F(DesignBrowser, AnItemOpensItsOwnDesignUntilExit) {
    UseFixtureDesigns();
    int others = 0;
    const std::vector<Item> items = ExpectedItems(others);
    // Two designs browsed one after the other; each part browser is left
    // at once, and the browser's menu comes back until "  Exit".
    std::vector<std::string> browsed;
    for (const char* name : {"Beta Brute", "Alpha Walker"}) {
        scripted::PushMenuItem(name);
        scripted::PushAction([&browsed] { browsed.push_back(MPB_Gear != nullptr ? GearName(MPB_Gear) : "(none)"); });
        scripted::PushMenuCancel();
    }
    scripted::PushMenuItem("  Exit");
    DesignDirBrowser(nullptr);
    EXPECT_EQ(browsed, (std::vector<std::string>{"Beta Brute", "Alpha Walker"}));
    const auto& menus = scripted::MenusOffered();
    ASSERT_EQ(menus.size(), 5u) << "browser, part browser, browser, part browser, browser";
    EXPECT_EQ(Offered(menus[0]), Offered(menus[4])) << "the same list each time";
    EXPECT_EQ(menus[1].Items.back().Msg, I18N_MsgString("MechaPartBrowser", "Exit Browser"));
    EXPECT_EQ(scripted::SpriteCleanCount(), 1) << "the sprite cache is emptied once, after the browser";
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(items.size(), 3u);
}

}  // namespace
