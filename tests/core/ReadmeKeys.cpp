// The README's table of the play screen's keys against the default key
// map: every key it shows is the one the command is bound to, and every
// command of the play screen is in it, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "tests/support/sandbox.h"

namespace {

struct KeyRow {
    std::string key, command, text;
};

// The cells of a table line "| a | b | c |", without their blanks and
// code-span backticks.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|')) {
        const size_t first = cell.find_first_not_of(" `"), last = cell.find_last_not_of(" `");
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The rows of the table under the README's "Keys of the play screen".
std::vector<KeyRow> ReadmeKeyTable() {
    std::stringstream readme(hvtest::ReadFile(hvtest::SourceDataDir() + "/../README.md"));
    std::vector<KeyRow> rows;
    std::string line;
    bool inSection = false;
    while (std::getline(readme, line)) {
        if (line.rfind("#", 0) == 0) inSection = line == "### Keys of the play screen";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() >= 3) rows.push_back({cells[0], cells[1], cells[2]});
    }
    return rows;
}

// A key as the table writes it: one character, or a key name ("F9").
uint8_t KeyOf(const std::string& text) {
    if (text.size() == 1) return static_cast<uint8_t>(text[0]);
    return KeymapDecode("#" + text);
}

// Commands of the key map that the table leaves out, with why.
const std::set<std::string> LEFT_OUT = {
    // Menus, lists and the mouse wheel, not the play screen.
    "Menu-Up", "Menu-Down", "Menu-Left", "Menu-Right", "Menu-PageUp", "Menu-PageDown", "Menu-ScrollUp",
    "Menu-ScrollDown", "WheelClick", "WheelUp", "WheelDown", "WheelLeft", "WheelRight", "WheelBack",
    "WheelForward", "SearchParent", "SearchForward", "SearchBackward", "EditMenuOrder",
    // Shares "*" with Transformation, which the play screen tests first.
    "PurgeParts",
    // Debugging and cheat keys.
    "ForcePlot", "MechaPartBrowser", "ShowRep", "DirectScript", "AlwaysGPI", "CanSeeAll", "SelectPortrait",
    "RenameMecha"};

std::map<std::string, int> CommandRows() {
    std::map<std::string, int> rows;
    for (int i = 1; i <= NUMMAPPEDKEYS; ++i) rows.emplace(KEYMAP[i].CMDNAME, i);
    return rows;
}

TEST(ReadmeKeys, EveryKeyOfTheTableIsTheDefaultOfItsCommand) {
    ResetUi4hvModule();
    const std::vector<KeyRow> table = ReadmeKeyTable();
    ASSERT_GE(table.size(), 40u) << "the README's key table was not found";
    const std::map<std::string, int> commands = CommandRows();
    std::set<std::string> seen;
    for (const KeyRow& row : table) {
        SCOPED_TRACE(row.key + " " + row.command);
        const auto found = commands.find(row.command);
        ASSERT_NE(found, commands.end()) << "no such command in the key map";
        EXPECT_TRUE(seen.insert(row.command).second) << "the command is in the table twice";
        EXPECT_EQ(int(KeyOf(row.key)), int(KEYMAP[found->second].KCODE))
            << "the default key is " << KeymapEncode("", KEYMAP[found->second].KCODE);
        EXPECT_FALSE(LEFT_OUT.count(row.command)) << "the command is also on the left-out list";
    }
}

TEST(ReadmeKeys, EveryCommandOfThePlayScreenIsInTheTable) {
    ResetUi4hvModule();
    std::set<std::string> inTable;
    for (const KeyRow& row : ReadmeKeyTable()) inTable.insert(row.command);
    const std::map<std::string, int> commands = CommandRows();
    for (const auto& [name, row] : commands) {
        if (!LEFT_OUT.count(name)) {
            EXPECT_TRUE(inTable.count(name)) << name << " is missing from the README";
        }
    }
    for (const std::string& name : LEFT_OUT) EXPECT_TRUE(commands.count(name)) << name << " is no command";
}

TEST(ReadmeKeys, NoTwoKeysOfThePlayScreenCollide) {
    // Rows marked "while aiming" belong to the target selection, where the
    // play screen's own keys do not apply; outside it one key is one command.
    ResetUi4hvModule();
    std::map<uint8_t, std::string> outside, aiming;
    for (const KeyRow& row : ReadmeKeyTable()) {
        auto& used = row.text.rfind("while aiming", 0) == 0 ? aiming : outside;
        const auto [at, fresh] = used.emplace(KeyOf(row.key), row.command);
        EXPECT_TRUE(fresh) << row.key << " is bound to " << at->second << " and " << row.command;
    }
}

}  // namespace
