// Loading design files by name and by pattern: the plot file list made from
// three story codes, joined patterns, single designs, named gears, and the
// refusal of file names that are not plain names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/kindrules.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "platform/paths.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

class Patterns : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        ResetPseudoSmartPointerModule();
        DEBUG_MEMORYLEAK = false;
        ResetHvParserModule();
        ResetHvCharsModule();
        ResetRandomForTests();
        // A fixed seed makes the random file choices repeatable from run to run.
        SeedRandom(3);
        ClearKindRules();
        InitHvCharsModule();
        InitHvPropModule();
        LoadParserMacros();
        // The trailing slash is required, because file names are appended directly to this string.
        dir = hvtest::TestDataDir() + "/core/patterns/";
    }
    void TearDown() override {
        // Frees what the last load left in gear. Some tests have already disposed of it in their
        // loops, so this relies on DisposeGear leaving the pointer null.
        DisposeGear(gear);
        ResetHvParserModule();
        ResetHvCharsModule();
        ResetHvPropModule();
    }

    GearPtr gear = nullptr;
    std::string dir;
};

// Follows only the Next links, so the names are those of the top-level gears, without their
// components.
std::vector<std::string> Names(GearPtr list) {
    std::vector<std::string> out;
    for (GearPtr g = list; g != nullptr; g = g->Next) out.push_back(SAttValue(g->SA, "NAME"));
    return out;
}

// Counts how often each text occurs, which makes the comparison independent of list order but
// still sensitive to duplicates.
std::map<std::string, int> Tally(SAttPtr list) {
    std::map<std::string, int> out;
    for (SAttPtr s = list; s != nullptr; s = s->Next) ++out[s->Info];
    return out;
}

TEST_F(Patterns, PlotCodesMakeNinePatterns) {
    // Enemy 1 is C, mystery 0 is R, and a bad thing of 9 counts as 0 (R).
    SAttPtr files = XRanPlotFileList("PLOT_###.txt", dir, 1, 0, 9);
    const std::map<std::string, int> expected = {
        {"PLOT_---.txt", 2}, {"PLOT_C--.txt", 1}, {"PLOT_-R-.txt", 1}, {"PLOT_CR-.txt", 1},
        {"PLOT_--R.txt", 1}, {"PLOT_C-R.txt", 1}, {"PLOT_-RR.txt", 1}, {"PLOT_CRR.txt", 1},
    };
    EXPECT_EQ(Tally(files), expected);
    EXPECT_EQ(NumSAtts(files), 9);
    DisposeSAtt(files);

    // Codes out of range count as 0: enemy U, bad thing R.
    files = XRanPlotFileList("PLOT_###.txt", dir, -1, 0, 7);
    const std::map<std::string, int> fallback = {
        {"PLOT_---.txt", 2}, {"PLOT_U--.txt", 1}, {"PLOT_-R-.txt", 1}, {"PLOT_--R.txt", 1}, {"PLOT_-RR.txt", 1},
    };
    EXPECT_EQ(Tally(files), fallback);
    DisposeSAtt(files);
}

TEST_F(Patterns, PlotCodeLettersFollowTheTables) {
    // Enemy 0 is U, mystery 1 is U, bad thing 0 is R.
    SAttPtr files = XRanPlotFileList("PLOT_###.txt", dir, 0, 1, 0);
    const std::map<std::string, int> expected = {
        {"PLOT_---.txt", 2}, {"PLOT_U--.txt", 1}, {"PLOT_-U-.txt", 1}, {"PLOT_--R.txt", 1},
    };
    EXPECT_EQ(Tally(files), expected);
    DisposeSAtt(files);
    EXPECT_EQ(XRanPlotFileList("", dir, 1, 1, 1), nullptr);
}

TEST_F(Patterns, LoadXRanPlotReadsOneOfTheFiles) {
    const std::set<std::string> allowed = {"PLOT_---", "PLOT_C--", "PLOT_-R-", "PLOT_CR-",
                                           "PLOT_--R", "PLOT_C-R", "PLOT_-RR", "PLOT_CRR"};
    std::set<std::string> seen;
    // A new seed in each round varies the choice, while the run as a whole stays repeatable.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // Bad thing 0 gives R, just as the out-of-range 9 does, so the allowed names are the eight
        // patterns of the first test.
        gear = LoadXRanPlot("PLOT_###.txt", dir, 1, 0, 0);
        ASSERT_NE(gear, nullptr);
        ASSERT_EQ(gear->Next, nullptr);
        const std::string name = SAttValue(gear->SA, "NAME");
        EXPECT_TRUE(allowed.count(name)) << name;
        seen.insert(name);
        // The next round overwrites the pointer, so the gear has to be released here.
        DisposeGear(gear);
    }
    // Asks for at least four different files in 40 draws. This shows that the choice varies
    // without fixing which file a given seed selects.
    EXPECT_GT(seen.size(), 3u);
    EXPECT_EQ(LoadXRanPlot("NONE_###.txt", dir, 1, 0, 0), nullptr);
}

TEST_F(Patterns, AggregateJoinsEveryMatchingFile) {
    gear = AggregatePattern("AGG_*.txt", dir);
    std::vector<std::string> names = Names(gear);
    ASSERT_EQ(names.size(), 6u);
    // Sorted first, because the order in which the files are joined is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "B1", "C1", "C2", "C3"}));
    // Joined gears are siblings at the top level, so none of them may have a parent.
    for (GearPtr g = gear; g != nullptr; g = g->Next) EXPECT_EQ(g->Parent, nullptr);
    EXPECT_EQ(AggregatePattern("", dir), nullptr);
    EXPECT_EQ(AggregatePattern("NONE_*.txt", dir), nullptr);
}

TEST_F(Patterns, PatternLoadersPickOneFile) {
    // The plain loaders and their RndX variants must meet the same expectations, so both run
    // through one body.
    for (bool rndX : {false, true}) {
        SCOPED_TRACE(rndX);
        gear = rndX ? LoadGearPatternRndX("AGG_*.txt", dir) : LoadGearPattern("AGG_*.txt", dir);
        ASSERT_NE(gear, nullptr);
        const auto names = Names(gear);
        // The number depends on which file was picked. Joining all the matching files would give
        // six gears, as in the aggregate test.
        EXPECT_TRUE(names.size() == 1 || names.size() == 2 || names.size() == 3);
        DisposeGear(gear);
        gear = rndX ? LoadSingleMechaRndX("SINGLE_*.txt", dir) : LoadSingleMecha("SINGLE_*.txt", dir);
        ASSERT_NE(gear, nullptr);
        EXPECT_EQ(gear->Next, nullptr);
        const std::string name = SAttValue(gear->SA, "NAME");
        EXPECT_TRUE(name == "Single A" || name == "Single B") << name;
        DisposeGear(gear);
    }
    EXPECT_EQ(LoadGearPattern("", dir), nullptr);
    EXPECT_EQ(LoadSingleMecha("NONE_*.txt", dir), nullptr);
}

TEST_F(Patterns, LoadFileSearchesTheFolders) {
    hvtest::LogCapture log;
    // The folder list is separated by semicolons and searched in turn. The first folder does not
    // exist and is passed over without a log line.
    gear = LoadFile("AGG_2.txt", "nowhere\\;" + dir);
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(Names(gear), std::vector<std::string>{"B1"});
    EXPECT_EQ(LoadFile("missing.txt", dir), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// Names from data must be plain names inside their folder.
TEST_F(Patterns, FileNamesWithFoldersAreRefused) {
    // Puts a real file outside the Series folder for the names with ".." to aim at.
    hvtest::WriteFile("outside.txt", "Prop 1\n");
    // The last name is built with an explicit length of 11: nine characters, a zero byte and an x.
    // Without the length the string would end at the zero byte and become the plain name
    // "AGG_1.txt".
    const std::string names[] = {"..", ".", "../outside.txt", "..\\outside.txt", "sub/AGG_1.txt",
                                 "C:AGG_1.txt", std::string("AGG_1.txt\0x", 11)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        hvtest::LogCapture log;
        EXPECT_EQ(LoadFile(name, "Series\\"), nullptr);
        EXPECT_EQ(LoadGearPattern(name, "Series\\"), nullptr);
        EXPECT_EQ(AggregatePattern(name, "Series\\"), nullptr);
        EXPECT_EQ(LoadXRanPlot(name, "Series\\", 0, 0, 0), nullptr);
        // A null result alone could also mean that the file was not found. One warning from each
        // of the four loaders shows that the name itself was refused.
        EXPECT_EQ(log.CountPrefix("WARNING: "), 4);
    }
}

TEST_F(Patterns, LoadNamedGearCopiesTheNamedGear) {
    const std::string file = dir + "AGG_3.txt";
    // The gear is named C2, so the search ignores case.
    gear = LoadNamedGear(file, "c2");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->V, 5);
    // The result stands alone and brings no siblings from the file.
    EXPECT_EQ(gear->Next, nullptr);
    EXPECT_EQ(LoadNamedGear(file, "Nobody"), nullptr);
    // A missing file gives none and a log line; the game goes on.
    hvtest::LogCapture log;
    EXPECT_EQ(LoadNamedGear(dir + "missing.txt", "c2"), nullptr);
    // Unlike LoadFile, which stays silent about a missing file, this loader reports it once. Only
    // the start of the line is compared.
    EXPECT_EQ(log.CountPrefix("ERROR: LoadNamedGear() cannot read "), 1);
}

}  // namespace
