// The map editor against the scripted front end, in a fresh copy of the
// data: the keys of its table, the mouse, what a saved map holds, which
// names are taken, and that a file that cannot be written or read leaves
// the old file and the board as they were while editing goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "modes/hvarena.h"
#include "modes/mapedit.h"
#include "tests/support/configenv.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/keys.h"

namespace fs = std::filesystem;

namespace {

std::string SeriesPath(const std::string& name) { return hvtest::DataDir() + "/Series/" + name; }

// The map stored in the file, and whether its record was complete and sound.
Location ReadBack(const std::string& name, bool& sound) {
    std::ifstream in(SeriesPath(name), std::ios::binary);
    // Set before the file is opened, so a file that cannot be opened also counts as unsound and
    // comes with a default map.
    sound = false;
    if (!in) return Location{};
    return ReadMap(in, sound);
}

// Every file and folder below the sandbox root with its size (0 for a
// folder), to show that a refused save wrote nothing anywhere.
std::map<std::string, uintmax_t> TreeListing() {
    // Comparing two of these listings shows added, removed and resized files. A file rewritten
    // with other bytes of the same length would not show.
    std::map<std::string, uintmax_t> out;
    // With an error code the walk does not throw; an error while advancing ends it, and the
    // listing holds what was found until then.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(hvtest::Root(), ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const bool file = it->is_regular_file(ec);
        out[it->path().string()] = file ? it->file_size(ec) : 0;
    }
    return out;
}

// Tests queue all keys and answers first and then call Run, which plays them through the editor in
// that order. What the editor drew, asked and logged is read from the scripted front end and the
// log afterwards.
class MapEditor : public ::testing::Test {
protected:
    // Also run by the tests of tables between their cases: the old
    // environment goes before the new one comes.
    void SetUp() override {
        // Assigning a new object straight away would build it while the old one still lived, and
        // destroy the old one only afterwards. The explicit resets avoid that overlap, and the log
        // goes before the environment it was made in.
        log.reset();
        env.reset();
        env = std::make_unique<hvtest::ConfigEnv>();
        log = std::make_unique<hvtest::LogCapture>();
        SetProgramKind(ProgramKind::Graphical);  // the mouse and the wheel are offered
        scripted::Reset();
        ResetMapEditModule();
    }
    void TearDown() override {
        // Steps left over mean that the editor ended early or did not ask a question the test had
        // answered.
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "the editor left script steps unread";
        scripted::Reset();
        ResetMapEditModule();
        log.reset();
        env.reset();
    }

    // Types n keys of the key-map command.
    static void Keys(const std::string& command, int n) {
        for (int i = 0; i < n; ++i) scripted::PushKeyCommand(command);
    }
    static void Keys(uint8_t key, int n) {
        for (int i = 0; i < n; ++i) scripted::PushKey(key);
    }
    // Queues the save key and the answer to the name prompt. If the map exists, the caller must
    // push the answer to the overwrite question right after this.
    static void Save(const std::string& name) {
        scripted::PushKey('S');
        scripted::PushString(name);
    }
    static void Load(const std::string& name) {
        scripted::PushKey('L');
        scripted::PushMenuItem(name);
    }
    // Runs the editor over the keys pushed so far, then "Q".
    static void Run() {
        // The quit key goes in last, so anything pushed after this call is not seen by this run.
        scripted::PushKey('Q');
        EditMap();
    }
    // The panel shown just before the last key: pen, palette, x, y.
    static std::vector<int32_t> LastPanel() {
        // Searched from the back, since the editor draws the panel again and again. Without such a
        // panel the result is empty, which is why tests check for four numbers before they index
        // it.
        for (auto it = scripted::PanelsDrawn().rbegin(); it != scripted::PanelsDrawn().rend(); ++it) {
            if (it->Name == "MapEditInfo") return it->Numbers;
        }
        return {};
    }
    static std::string LastMouseMark() {
        return scripted::MouseAtTileCalls().empty() ? std::string() : scripted::MouseAtTileCalls().back();
    }
    static bool Shown(const std::string& section, const std::string& key) {
        // The message log holds each line with its "> " prefix, and the whole line must match, not
        // a part of it.
        const std::string line = "> " + I18N_MsgString(section, key);
        for (const std::string& l : scripted::MessageLog()) {
            if (l == line) return true;
        }
        return false;
    }
    // The terrain of one tile of a saved map.
    static int16_t Terrain(const std::string& name, int x, int y) {
        // The soundness is dropped here; a test that cares about it calls ReadBack itself.
        bool sound = false;
        return ReadBack(name, sound)(x, y).Terr;
    }

    // Declared before the log so that the log, destroyed in reverse order, goes first here too.
    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
};

// ---- Through the title menu ---------------------------------------------

std::string ReportFile() { return hvtest::Root() + "/mapedit-report.txt"; }

// Runs the whole program and writes how many menus it offered.
[[noreturn]] void RunProgramAndReport() {
    // Runs in the child process of an exit test. Its memory is lost to the test, so the count
    // travels back through the report file.
    SetProgramKind(ProgramKind::Graphical);
    // MainProgram takes changeable argument strings, so they live in named variables that last
    // until the process ends.
    std::string program = "hvarena";
    std::string user = hvtest::UserDir();
    char* argv[] = {program.data(), user.data(), nullptr};
    const int code = MainProgram(2, argv);
    std::ofstream out(ReportFile());
    out << scripted::MenusOffered().size() << "\n";
    // _Exit neither runs destructors nor flushes streams, so without this close the report could
    // stay empty.
    out.close();
    std::_Exit(code);
}

TEST_F(MapEditor, EditMapFromTheTitleMenuSavesAMapAndReturns) {
    scripted::PushMenuValue(TITLE_EDIT_MAP);
    // Three presses take the pen from 1 to 4, and the space then paints the corner tile with it.
    Keys(']', 3);
    scripted::PushKey(' ');
    Save("MAP_T.txt");
    scripted::PushKey('Q');
    scripted::PushMenuValue(TITLE_QUIT);
    EXPECT_EXIT(RunProgramAndReport(), ::testing::ExitedWithCode(0), "");
    scripted::Reset();  // the child used the steps

    const std::string text = hvtest::ReadFile(SeriesPath("MAP_T.txt"));
    ASSERT_FALSE(text.empty());
    std::vector<std::string> lines;
    size_t start = 0;
    // After the loop start stands behind the last CR LF, so it equals the text's size only if
    // nothing follows that line end.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "no bare LF";
    ASSERT_EQ(lines.size(), 9u) << text;
    EXPECT_EQ(lines[1], "50");
    EXPECT_EQ(lines[2], "50");
    // Terrain is stored as pairs of run length and value: 1 tile of terrain 4, then 2499 of
    // terrain 1, together the 2500 tiles of a 50 by 50 map.
    const std::vector<std::string> terrain(lines.begin() + 3, lines.begin() + 7);
    EXPECT_EQ(terrain, (std::vector<std::string>{"1", "4", "2499", "1"}));
    EXPECT_EQ(lines[7], "***");
    EXPECT_EQ(lines[8], "2500") << "every tile is recorded as not seen";
    // The title menu came back after the editor: it was offered twice.
    const std::vector<std::string> report = hvtest::SplitLines(hvtest::ReadFile(ReportFile()));
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report[0], "2");
}

// ---- Keys ------------------------------------------------------------------

TEST_F(MapEditor, StartsWithPenOneAtTheCornerAndNoClock) {
    Run();
    EXPECT_EQ(LastPanel(), (std::vector<int32_t>{1, 1, 1, 1}));
    ASSERT_FALSE(scripted::MapDisplayCalls().empty());
    EXPECT_EQ(scripted::MapDisplayCalls().back(), "Indicate 1 1");
    EXPECT_EQ(LastMouseMark(), "1 1") << "the target is marked once at the start";
    EXPECT_GE(scripted::CombatDisplayCount(), 2);
    EXPECT_GE(scripted::FlipCount(), 1);
}

TEST_F(MapEditor, PenWrapsBothWaysByKeyAndByWheel) {
    // The wheel commands get keys of their own, so they are seen apart from
    // "]" and "[".
    KEYMAP[KMC_BUTTONWDOWN].KCODE = 'w';
    KEYMAP[KMC_BUTTONWUP].KCODE = 'e';
    struct Case {
        int forward;  // "]" or wheel-down presses to reach the start pen
        uint8_t key;
        int32_t pen;
    };
    // There are 42 pens and each run starts with pen 1. With 41 presses the pen is 42 and one more
    // wraps to 1; with none, one step back gives 42. From 4 presses the pen is 5, so forward gives
    // 6 and back gives 4.
    const Case cases[] = {
        {41, ']', 1}, {0, '[', 42}, {41, 'w', 1}, {0, 'e', 42}, {4, ']', 6}, {4, '[', 4}, {4, 'e', 4},
    };
    for (const Case& c : cases) {
        scripted::Reset();
        Keys(']', c.forward);
        if (c.forward != 0) {
            scripted::PushKey(KBD_NONE);  // a null key does nothing
        }
        scripted::PushKey(c.key);
        Run();
        ASSERT_EQ(LastPanel().size(), 4u);
        EXPECT_EQ(LastPanel()[0], c.pen) << c.forward << " " << c.key;
    }
}

TEST_F(MapEditor, DirectionsMoveTheCursorByAngdirAndStayOnTheMap) {
    // The order must be that of ANGDIR, because the same index picks the command here and the
    // expected offset below.
    const char* commands[8] = {"Dir-East", "Dir-SouthEast", "Dir-South", "Dir-SouthWest",
                               "Dir-West", "Dir-NorthWest", "Dir-North", "Dir-NorthEast"};
    struct Start {
        int steps;  // south-east steps from (1, 1)
        int16_t x, y;
    };
    // Two opposite corners and a middle tile: 49 diagonal steps lead from (1, 1) to (50, 50), 24
    // to (25, 25).
    const Start starts[] = {{0, 1, 1}, {49, 50, 50}, {24, 25, 25}};
    for (const Start& s : starts) {
        for (int d = 0; d < 8; ++d) {
            scripted::Reset();
            Keys("Dir-SouthEast", s.steps);
            scripted::PushKeyCommand(commands[d]);
            // A motion off the map marks the target where it is.
            scripted::PushMouseKey(RPK_MOUSEMOTION, 0, 0, false);
            Run();
            int want_x = s.x + ANGDIR[d].X;
            int want_y = s.y + ANGDIR[d].Y;
            // A step that leaves the map in one direction is dropped whole and does not slide
            // along the edge: north-east from (1, 1) would be (2, 0), so the cursor stays at (1,
            // 1).
            if (!OnTheMap(want_x, want_y)) {
                want_x = s.x;
                want_y = s.y;
            }
            const std::vector<int32_t> panel = LastPanel();
            ASSERT_EQ(panel.size(), 4u);
            EXPECT_EQ(panel[2], want_x) << commands[d] << " from " << s.x << "," << s.y;
            EXPECT_EQ(panel[3], want_y) << commands[d] << " from " << s.x << "," << s.y;
            EXPECT_EQ(LastMouseMark(), std::to_string(want_x) + " " + std::to_string(want_y))
                << "a move makes the cursor the target";
        }
    }
}

TEST_F(MapEditor, SavedMapReadsBackAsPaintedWithNoTileSeen) {
    // Pen 3 at (1, 1); pen 5 at (3, 1) and (3, 2); pen 42 at (50, 50).
    Keys(']', 2);
    scripted::PushKey(' ');
    Keys(']', 2);
    Keys("Dir-East", 2);
    scripted::PushKey(' ');
    scripted::PushKeyCommand("Dir-South");
    scripted::PushKey(' ');
    Keys('[', 5);  // 5, 4, 3, 2, 1, then 42
    // The cursor is at (3, 2) here, so 48 steps south and 47 east reach (50, 50).
    Keys("Dir-South", 48);
    Keys("Dir-East", 47);
    scripted::PushKey(' ');
    Save("MAP_Painted.txt");
    Run();

    // The expected map is built in full, so the comparison also catches a stray painted tile or
    // one saved as seen.
    Location want;
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) want(x, y) = Tile{1, false};
    }
    want(1, 1).Terr = 3;
    want(3, 1).Terr = 5;
    want(3, 2).Terr = 5;
    want(50, 50).Terr = 42;
    bool sound = false;
    const Location back = ReadBack("MAP_Painted.txt", sound);
    EXPECT_TRUE(sound);
    EXPECT_TRUE(back == want);
}

TEST_F(MapEditor, SaveLoadAndSaveAgainGiveIdenticalFiles) {
    Keys(']', 6);
    scripted::PushKey(' ');
    Keys("Dir-South", 7);
    Keys(']', 9);
    scripted::PushKey(' ');
    Save("MAP_A.txt");
    // The pen is 16 by now and covers the whole board, so pen 7 can come back to (1, 1) only
    // through the load.
    scripted::PushKey('C');  // the board changes before the load
    Load("MAP_A.txt");
    // A load marks the tiles seen, yet this file must equal the first one: saving records them as
    // not seen whatever the board says.
    Save("MAP_B.txt");
    Run();
    const std::string a = hvtest::ReadFile(SeriesPath("MAP_A.txt"));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(hvtest::ReadFile(SeriesPath("MAP_B.txt")), a);
    // The pen went from 7 by nine presses to 16, and seven steps south of (1, 1) is (1, 8).
    EXPECT_EQ(Terrain("MAP_A.txt", 1, 8), 16);
    // The load menu listed the maps of Series\ in the main menu zone.
    bool listed = false;
    for (const scripted::MenuRecord& m : scripted::MenusOffered()) {
        if (!m.FileMenu) continue;
        EXPECT_EQ(m.Zone, UIZone::ZONE_MENU);
        for (const scripted::MenuItemRecord& item : m.Items) listed = listed || item.Msg == "MAP_Crossroads.txt";
    }
    EXPECT_TRUE(listed);
}

TEST_F(MapEditor, ClearSetsEveryTileAndLeavesVisibility) {
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    // One seen tile and one tile of other terrain are the witnesses: the clear must overwrite the
    // second and leave the first one's mark alone.
    gb->Map(4, 9).Visible = true;
    gb->Map(50, 1).Terr = 30;
    ClearMap(gb, 12);
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            EXPECT_EQ(gb->Map(x, y).Terr, 12);
            EXPECT_EQ(gb->Map(x, y).Visible, x == 4 && y == 9);
        }
    }
    DisposeMap(gb);

    // In the editor: "C" paints the whole board with the pen.
    Keys(']', 2);
    scripted::PushKey('C');
    Save("MAP_Clear.txt");
    Run();
    bool sound = false;
    const Location back = ReadBack("MAP_Clear.txt", sound);
    EXPECT_TRUE(sound);
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) EXPECT_EQ(back(x, y).Terr, 3);
    }
}

TEST_F(MapEditor, LoadMarksEveryTileSeenAndACancelChangesNothing) {
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    scripted::PushMenuItem("MAP_Crossroads.txt");
    LoadMap(gb);
    bool sound = false;
    const Location stored = ReadBack("MAP_Crossroads.txt", sound);
    ASSERT_TRUE(sound);
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            // Only the terrain is compared with the file, because the load sets the visibility
            // itself.
            EXPECT_EQ(gb->Map(x, y).Terr, stored(x, y).Terr);
            EXPECT_TRUE(gb->Map(x, y).Visible);
        }
    }
    // A copy of the whole map by value, so later changes to the board cannot reach it.
    const Location before = gb->Map;
    scripted::PushMenuCancel();
    LoadMap(gb);
    EXPECT_TRUE(gb->Map == before);
    DisposeMap(gb);
}

TEST_F(MapEditor, EmptyOrCancelledNameWritesNothing) {
    // Taken from the sandbox root and not only from Series, so a file written in a wrong folder
    // would show as well.
    const auto before = TreeListing();
    scripted::PushKey('S');
    scripted::PushString("");
    scripted::PushKey('S');
    scripted::PushStringCancel();
    Run();
    EXPECT_EQ(TreeListing(), before);
    ASSERT_FALSE(scripted::Prompts().empty());
    EXPECT_EQ(scripted::Prompts()[0], "Enter filename - format \"MAP_*.txt\"");
}

// ---- The mouse ---------------------------------------------------------------

TEST_F(MapEditor, MouseButtonsAndMotion) {
    // The cursor is where painting happens, the target is what the mouse points at. A left click
    // moves both and paints, a right click moves both without painting, and a motion moves the
    // target alone. A left click outside the map paints where the cursor already stands.
    struct Case {
        const char* what;
        uint8_t code;
        int16_t mx, my;
        bool onMap;
        int32_t x, y;          // the cursor afterwards
        std::string target;    // the target, as marked by a motion off the map
        int16_t paintedAt[2];  // the tile painted with pen 2, or 0, 0
    };
    // The cursor starts at (2, 2) with pen 2.
    const Case cases[] = {
        {"left click off the map", RPK_MOUSEBUTTON, 7, 9, false, 2, 2, "2 2", {2, 2}},
        {"left click on the map", RPK_MOUSEBUTTON, 7, 9, true, 7, 9, "7 9", {7, 9}},
        {"left click over the map, off the board", RPK_MOUSEBUTTON, 0, 9, true, 2, 2, "2 2", {2, 2}},
        {"right click on the map", RPK_RIGHTBUTTON, 7, 9, true, 7, 9, "7 9", {0, 0}},
        {"motion on the map", RPK_MOUSEMOTION, 7, 9, true, 2, 2, "7 9", {0, 0}},
        {"motion off the map", RPK_MOUSEMOTION, 7, 9, false, 2, 2, "2 2", {0, 0}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh data copy: with MAP_Mouse.txt left from the case before, the
        // editor would ask about overwriting and take the following steps as the answer.
        SetUp();
        // Moving off the corner and to pen 2 makes a cursor that stayed put, and a painted tile,
        // differ from the starting state.
        scripted::PushKeyCommand("Dir-SouthEast");
        scripted::PushKey(']');
        scripted::PushMouseKey(c.code, c.mx, c.my, c.onMap);
        scripted::PushKey('S');
        scripted::PushString("MAP_Mouse.txt");
        // The target is read from the last mark, and this motion brings one about without moving
        // the target. In the motion cases the tested motion is itself the last mark.
        if (c.code != RPK_MOUSEMOTION) scripted::PushMouseKey(RPK_MOUSEMOTION, 0, 0, false);
        Run();
        const std::vector<int32_t> panel = LastPanel();
        ASSERT_EQ(panel.size(), 4u) << c.what;
        EXPECT_EQ(panel[2], c.x) << c.what;
        EXPECT_EQ(panel[3], c.y) << c.what;
        EXPECT_EQ(LastMouseMark(), c.target) << c.what;
        bool sound = false;
        const Location back = ReadBack("MAP_Mouse.txt", sound);
        // Pen 2 is used nowhere else on the board, so the count also finds a tile painted in the
        // wrong place.
        int painted = 0;
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) painted += back(x, y).Terr == 2 ? 1 : 0;
        }
        if (c.paintedAt[0] == 0) {
            EXPECT_EQ(painted, 0) << c.what;
        } else {
            EXPECT_EQ(painted, 1) << c.what;
            EXPECT_EQ(back(c.paintedAt[0], c.paintedAt[1]).Terr, 2) << c.what;
        }
        TearDown();
    }
}

TEST_F(MapEditor, TextProgramsHaveNoMouseOrWheelCommands) {
    // SetUp chose the graphical program, so the kind is changed after it and before the editor
    // starts.
    SetProgramKind(ProgramKind::SdlTerminal);
    // The wheel command has a real key here, and the pen must still stay at 1: the command itself
    // is not offered, however it is reached.
    KEYMAP[KMC_BUTTONWDOWN].KCODE = 'w';
    scripted::PushKey('w');
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 7, 9, true);
    scripted::PushMouseKey(RPK_MOUSEMOTION, 7, 9, true);
    Save("MAP_Text.txt");
    Run();
    EXPECT_EQ(LastPanel(), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(Terrain("MAP_Text.txt", 7, 9), 1);
    EXPECT_EQ(scripted::CombatDisplayCount(), 0) << "the text programs redraw the map alone";
}

// ---- File names --------------------------------------------------------------

TEST_F(MapEditor, OnlyPlainMapNamesAreWritten) {
    // The names fail for different reasons: folder parts or a drive, another prefix, no ending,
    // two dots in a row, or something after the ending.
    const char* refused[] = {"../x.txt",    "a/MAP_b.txt",   "a\\MAP_b.txt", "C:MAP_x.txt", "..",
                             "RCJobs.txt",  "ADV_MAP_x.txt", "MAP_T",        "MAP_a..b.txt",
                             "ANPCdefault.txt", "MAP_x.txt.bak"};
    for (const char* name : refused) {
        SetUp();
        // Listed after SetUp, because the environment has just been made anew and an older listing
        // would not fit it.
        const auto before = TreeListing();
        Save(name);
        Run();
        EXPECT_EQ(TreeListing(), before) << name;
        EXPECT_TRUE(Shown("SaveMap", "BadName")) << name;
        EXPECT_EQ(log->CountPrefix("WARNING: SaveMap() refuses the map file name"), 1) << name;
        TearDown();
    }
    // Upper and lower case do not matter, and nothing needs to stand between the prefix and the
    // ending.
    for (const char* name : {"map_low.txt", "Map_Mixed.TXT", "MAP_.txt"}) {
        SetUp();
        Save(name);
        Run();
        bool sound = false;
        ReadBack(name, sound);
        EXPECT_TRUE(sound) << name;
        EXPECT_FALSE(Shown("SaveMap", "BadName")) << name;
        TearDown();
    }
    EXPECT_TRUE(IsMapFileName("MAP_T.txt"));
    // The length is given because a plain literal would end at the null character. It would then
    // be "MAP_" and be refused for its missing ending, not for the null inside.
    EXPECT_FALSE(IsMapFileName(std::string("MAP_\0x.txt", 10)));
    EXPECT_FALSE(IsMapFileName("MAP_\tx.txt"));
}

TEST_F(MapEditor, AnExistingMapIsReplacedOnlyWhenThePlayerAgrees) {
    // This is no map record, so the question is asked because the file exists, not because it
    // holds a readable map.
    const std::string old = "an older map\r\n";
    hvtest::WriteFile(SeriesPath("MAP_Keep.txt"), old);
    scripted::PushKey(']');
    scripted::PushKey(' ');
    Save("MAP_Keep.txt");
    // The answer is queued behind the name, since the question comes only after the name is known.
    scripted::PushMenuValue(-1);  // no
    Run();
    EXPECT_EQ(hvtest::ReadFile(SeriesPath("MAP_Keep.txt")), old);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const scripted::MenuRecord& question = scripted::MenusOffered()[0];
    ASSERT_EQ(question.Items.size(), 2u);
    EXPECT_EQ(question.Items[0].Msg, I18N_MsgString("SaveMap", "OverwriteYes"));
    EXPECT_EQ(question.Items[1].Msg, I18N_MsgString("SaveMap", "OverwriteNo"));
    bool asked = false;
    for (const scripted::ZoneText& t : scripted::ZoneTexts()) {
        asked = asked || t.Text == ReplaceHash(I18N_MsgString("SaveMap", "Overwrite"), "MAP_Keep.txt");
    }
    EXPECT_TRUE(asked) << "the question names the map";

    // The second half starts from a fresh environment, so the first answer's menus and messages
    // cannot be taken for its own.
    SetUp();
    hvtest::WriteFile(SeriesPath("MAP_Keep.txt"), old);
    scripted::PushKey(']');
    scripted::PushKey(' ');
    Save("MAP_Keep.txt");
    scripted::PushMenuValue(1);  // yes
    Run();
    EXPECT_EQ(Terrain("MAP_Keep.txt", 1, 1), 2);
    // No temporary file is left, and none would be listed as a map.
    for (const auto& e : fs::directory_iterator(hvtest::DataDir() + "/Series")) {
        // A leading dot is taken as the mark of a temporary file, which a finished save must have
        // renamed or removed.
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    }
}

// ---- Files that cannot be written or read -------------------------------------

TEST_F(MapEditor, AFolderInTheWayStopsNothing) {
    // A folder under the map's name makes the write fail without relying on file permissions. It
    // also raises no overwrite question, so no answer is queued for it.
    fs::create_directories(SeriesPath("MAP_T.txt"));
    Keys(']', 4);
    scripted::PushKey(' ');
    Save("MAP_T.txt");
    // Editing goes on: another name is written with the same board.
    Save("MAP_U.txt");
    Run();
    EXPECT_TRUE(fs::is_directory(SeriesPath("MAP_T.txt")));
    // Nothing may have been moved into the folder in place of replacing it.
    EXPECT_TRUE(fs::is_empty(SeriesPath("MAP_T.txt")));
    EXPECT_TRUE(Shown("SaveMap", "Cannot"));
    EXPECT_EQ(log->CountPrefix("WARNING: SaveMap() cannot write"), 1);
    EXPECT_EQ(Terrain("MAP_U.txt", 1, 1), 5);
    for (const auto& e : fs::directory_iterator(hvtest::DataDir() + "/Series")) {
        EXPECT_NE(e.path().filename().string().front(), '.') << "no temporary file is left: " << e.path();
    }
}

TEST_F(MapEditor, ADamagedMapLeavesTheBoardAndTheFile) {
    // A map cut short, written by the editor first.
    Keys(']', 2);
    scripted::PushKey('C');
    Save("MAP_Whole.txt");
    Run();
    const std::string whole = hvtest::ReadFile(SeriesPath("MAP_Whole.txt"));
    ASSERT_GT(whole.size(), 40u);
    // The last six characters are the closing line "2500" with its CR LF. The terrain is still
    // complete, so a load that applied it before checking the rest would turn the board to pen 3.
    const std::string cut = whole.substr(0, whole.size() - 6);
    hvtest::WriteFile(SeriesPath("MAP_Cut.txt"), cut);

    scripted::Reset();
    // Both records are emptied so that the message and the count of one warning belong to this run
    // alone.
    log->Clear();
    Keys(']', 6);
    scripted::PushKey(' ');
    Load("MAP_Cut.txt");
    Save("MAP_After.txt");
    Run();
    EXPECT_TRUE(Shown("LoadMap", "Damaged"));
    EXPECT_EQ(log->CountPrefix("WARNING: LoadMap() keeps the map"), 1);
    EXPECT_EQ(hvtest::ReadFile(SeriesPath("MAP_Cut.txt")), cut);
    // The board is the one painted before the load: pen 7 at (1, 1), the
    // rest open ground.
    EXPECT_EQ(Terrain("MAP_After.txt", 1, 1), 7);
    // This tile tells the two boards apart: it would be 3 if the cut map had been taken over.
    EXPECT_EQ(Terrain("MAP_After.txt", 50, 50), 1);

    // A listed map that cannot be opened (a link to nothing): the same.
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    const Location before = gb->Map;
    scripted::Reset();
    log->Clear();
    // The directory lists the link, so it can be picked in the menu, but opening it fails. That is
    // an earlier failure than a damaged record and has a warning of its own.
    fs::create_symlink("nowhere.txt", SeriesPath("MAP_Gone.txt"));
    scripted::PushMenuItem("MAP_Gone.txt");
    LoadMap(gb);
    EXPECT_TRUE(gb->Map == before);
    EXPECT_TRUE(Shown("LoadMap", "Damaged"));
    EXPECT_EQ(log->CountPrefix("WARNING: LoadMap() cannot read"), 1);
    DisposeMap(gb);
}

TEST_F(MapEditor, HostileMapFilesLeaveTheBoardPromptlyAndStayAsTheyWere) {
    Keys(']', 2);
    scripted::PushKey('C');
    Save("MAP_Whole.txt");
    Run();
    const std::string sound = hvtest::ReadFile(SeriesPath("MAP_Whole.txt"));
    for (const hvtest::HostileCase& c : hvtest::HostileCases(false)) {
        // Each case gets its own board, so a change left by one cannot pass as the starting state
        // of the next.
        GameBoard* gb = NewMap();
        ASSERT_NE(gb, nullptr);
        const Location before = gb->Map;
        scripted::Reset();
        log->Clear();
        // The menu choice is queued inside the callback, directly before the load that reads it.
        // The sound content goes along to the helper, and the load itself runs within its check.
        hvtest::ExpectPromptAndUntouched(c.kind, SeriesPath("MAP_Whole.txt"), sound, c.name, [gb] {
            scripted::PushMenuItem("MAP_Whole.txt");
            LoadMap(gb);
        });
        EXPECT_TRUE(gb->Map == before) << c.name;
        EXPECT_TRUE(Shown("LoadMap", "Damaged")) << c.name;
        DisposeMap(gb);
    }
}

TEST_F(MapEditor, EveryTextIsInTheShippedData) {
    hvtest::WriteFile(SeriesPath("MAP_Keep.txt"), "old\r\n");
    // Only the heading and one size line, so the load finds the record incomplete and shows its
    // message.
    hvtest::WriteFile(SeriesPath("MAP_Cut.txt"), "*** Halvork Location Record ***\r\n50\r\n");
    fs::create_directories(SeriesPath("MAP_Dir.txt"));
    Save("../bad.txt");
    Save("MAP_Keep.txt");
    // This answers the question about MAP_Keep.txt and must stay between the two saves, as steps
    // are used up in the order they were pushed.
    scripted::PushMenuValue(-1);
    Save("MAP_Dir.txt");
    Load("MAP_Cut.txt");
    Run();
    EXPECT_TRUE(Shown("SaveMap", "BadName"));
    EXPECT_TRUE(Shown("SaveMap", "Cannot"));
    EXPECT_TRUE(Shown("LoadMap", "Damaged"));
    // The steps above lead through the refusal, the question, the failed write and the damaged
    // load. A text missing from the data would leave a "not found" line in the log.
    for (const std::string& line : log->Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

}  // namespace
