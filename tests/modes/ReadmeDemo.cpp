// The README's walkthrough of the demo against the shipped data: every name
// it writes in bold (people, places, the lent mecha) is found in the
// adventure's files of Series/ or the designs of Design/, so a renamed
// person or place cannot leave the walkthrough behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace {

// The bold texts of the README's "The demo, step by step".
std::vector<std::string> WalkthroughNames() {
    std::stringstream readme(hvtest::ReadFile(hvtest::SourceDataDir() + "/../README.md"));
    std::string line, section;
    while (std::getline(readme, line)) {
        if (line.rfind("#", 0) == 0) {
            if (!section.empty()) break;
            if (line == "### The demo, step by step") section = " ";
            continue;
        }
        if (!section.empty()) section += line + " ";
    }
    // Bold names may be wrapped across lines: runs of blanks count as one.
    std::vector<std::string> names;
    for (size_t at = section.find("**"); at != std::string::npos; at = section.find("**", at)) {
        const size_t end = section.find("**", at + 2);
        if (end == std::string::npos) break;
        std::string name;
        for (char c : section.substr(at + 2, end - at - 2)) {
            if (c != ' ' || (!name.empty() && name.back() != ' ')) name += c;
        }
        names.push_back(name);
        at = end + 2;
    }
    return names;
}

// Every data file of the shipped adventures and designs, joined.
std::string ShippedAdventureText() {
    std::string text;
    for (const char* folder : {"/Series", "/Design"}) {
        for (const auto& entry : std::filesystem::directory_iterator(hvtest::SourceDataDir() + folder)) {
            if (entry.path().extension() == ".txt") text += hvtest::ReadFile(entry.path().string()) + "\n";
        }
    }
    return text;
}

TEST(ReadmeDemo, EveryNameOfTheWalkthroughIsInTheShippedAdventure) {
    const std::vector<std::string> names = WalkthroughNames();
    ASSERT_GE(names.size(), 5u) << "the README's walkthrough names too few people and places";
    const std::string shipped = ShippedAdventureText();
    for (const std::string& name : names) EXPECT_NE(shipped.find(name), std::string::npos) << name;
}

}  // namespace
