// The map editor end to end in each of the three programs: chosen from the
// title menu, it paints terrain, saves the map under a name typed with a
// blank in it, returns to the title menu, and a scene whose MAP names that
// file is drawn from it tile for tile.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "modes/hvarena.h"
#include "tests/support/gamerun.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace {

constexpr const char* MAP_NAME = "MAP_Forward Base.txt";

class Editor : public hvtest::GameRun {};

TEST_F(Editor, PaintedMapIsSavedAndAStoredSceneMapReadsItBack) {
    struct Case {
        ProgramKind kind;
        const char* program;
    };
    const Case cases[] = {
        {ProgramKind::Graphical, "hvarena"},
        {ProgramKind::SdlTerminal, "hvarena-tty"},
        {ProgramKind::Gdi, "hvarena-gdi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        SetUp();
        scripted::PushMenuValue(TITLE_EDIT_MAP);
        // Pen 4 at (1, 1); pen 5 at (3, 1) and at (3, 11).
        for (int i = 0; i < 3; ++i) scripted::PushKey(']');
        scripted::PushKey(' ');
        scripted::PushKey(']');
        scripted::PushKeyCommand("Dir-East");
        scripted::PushKeyCommand("Dir-East");
        scripted::PushKey(' ');
        for (int i = 0; i < 10; ++i) scripted::PushKeyCommand("Dir-South");
        scripted::PushKey(' ');
        scripted::PushKey('S');
        scripted::PushString(MAP_NAME);
        scripted::PushKey('Q');
        scripted::PushMenuValue(TITLE_QUIT);
        const hvtest::GameRunReport run = Play(c.kind);
        EXPECT_EQ(run.Menus.size(), 2u) << "the title menu came back after the editor";
        ASSERT_TRUE(hvtest::Exists(hvtest::DataDir() + "/Series/" + MAP_NAME)) << "the map was saved as typed";

        // A scene of the adventure format that names the map as its MAP.
        hvtest::SceneHarness h;
        ASSERT_TRUE(h.LoadText(std::string("Scene 1 0\nname <Forward Base>\nMapStyle 2\nMAP <") + MAP_NAME + ">\n"));
        GameBoard* gb = h.BuildRandomBoard(1);
        ASSERT_NE(gb, nullptr);
        EXPECT_EQ(gb->Map(1, 1).Terr, 4);
        EXPECT_EQ(gb->Map(2, 1).Terr, 1) << "an unpainted tile keeps the blank terrain";
        EXPECT_EQ(gb->Map(3, 1).Terr, 5);
        EXPECT_EQ(gb->Map(3, 11).Terr, 5);
        EXPECT_EQ(gb->Map(50, 50).Terr, 1);
        int painted = 0;
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) painted += gb->Map(x, y).Terr != 1 ? 1 : 0;
        }
        EXPECT_EQ(painted, 3) << "the scene was not drawn by the generator";
        hvtest::ExpectCleanLog(h.Log.Lines());
        EXPECT_EQ(h.Log.CountPrefix("WARNING:"), 0);
    }
}

}  // namespace
