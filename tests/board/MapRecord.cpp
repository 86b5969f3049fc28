// The Location Record: what the writer puts out, reading records back from
// one stream in a row, and the reader's handling of damaged records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/rnd.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

std::string Written(const Location& map) {
    std::ostringstream out;
    WriteMap(map, out);
    return out.str();
}

// The record's lines after the header, width and height.
std::vector<std::string> Body(const std::string& record) {
    std::vector<std::string> lines;
    std::istringstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_FALSE(line.empty());
        // getline() removes only the line feed, so the carriage return must still be the last
        // character. It is then dropped, and callers can compare bare values.
        EXPECT_EQ(line.back(), '\r') << "CR LF line ends";
        line.pop_back();
        lines.push_back(line);
    }
    // The record needs at least three lines for this range to be valid, which holds for all that
    // WriteMap() puts out in these tests.
    return {lines.begin() + 3, lines.end()};
}

// The visibility lines of a record.
std::vector<std::string> Visibility(const std::string& record) {
    std::vector<std::string> body = Body(record);
    // The title line also begins with three asterisks, but Body() has already dropped it, so the
    // first exact match is the mark between terrain and visibility. The mark must be present,
    // because the range starts one past it.
    auto mark = std::find(body.begin(), body.end(), "***");
    return {mark + 1, body.end()};
}

// Builds the same map for the same seed. About a quarter of the tiles get a terrain from the full
// range; the others follow stripes seven columns wide, where x = 6 gives 1, x = 7 gives 2 and x =
// 35 is back at 1. About a third of the tiles are visible.
Location RandomMap(uint64_t seed) {
    SeedRandom(seed);
    Location map;
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            // Runs of a few tiles, so that both long and short runs occur.
            map(x, y).Terr = static_cast<int16_t>(Random(4) == 0 ? 1 + Random(NUMTERR) : 1 + (x / 7) % 5);
            map(x, y).Visible = Random(3) == 0;
        }
    }
    return map;
}

// Returns a bool instead of asserting, so that the callers can add the cut or the case to the
// failure message.
bool TerrainInRange(const Location& map) {
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            if (map(x, y).Terr < 1 || map(x, y).Terr > NUMTERR) return false;
        }
    }
    return true;
}

// Callers preset sound to the opposite of what they expect, so a reader that left the flag
// untouched would fail the test.
Location Read(const std::string& text, bool& sound) {
    std::istringstream in(text);
    return ReadMap(in, sound);
}

TEST(MapRecord, FreshMapWritesOnePairAndOneCount) {
    Location fresh;
    // All 50 * 50 = 2500 tiles are terrain 1, which makes one pair of run length and terrain.
    // After the mark comes a single count, for 2500 unseen tiles.
    EXPECT_EQ(Written(fresh), "*** Halvork Location Record ***\r\n50\r\n50\r\n2500\r\n1\r\n***\r\n2500\r\n");
}

TEST(MapRecord, AlternatingTerrainWritesAPairPerTile) {
    Location map;
    Point p{1, 1, 0};
    // Tiles are numbered along the rows. A row has an even 50 tiles, so the alternation also holds
    // from the end of one row to the start of the next: tile 50 gets terrain 2 and tile 51 terrain
    // 1. No two neighbours in record order are equal.
    for (int i = 0; p.Y <= YMAX; ++i, NextPoint(p)) map(p.X, p.Y).Terr = static_cast<int16_t>(1 + i % 2);
    std::vector<std::string> body = Body(Written(map));
    auto mark = std::find(body.begin(), body.end(), "***");
    ASSERT_NE(mark, body.end());
    // 2500 runs of one tile take two lines each. The loop below then steps over the run lengths
    // only and, 5000 being even, lands exactly on the mark.
    EXPECT_EQ(mark - body.begin(), 5000);
    for (auto it = body.begin(); it != mark; it += 2) ASSERT_EQ(*it, "1");
}

TEST(MapRecord, VisibilityRunsStartUnseen) {
    Location all;
    for (auto& column : all.Tiles) {
        for (Tile& t : column) t.Visible = true;
    }
    // The counts alternate between unseen and seen and the first one is for unseen tiles, so a map
    // that is visible from its first tile needs a leading 0.
    EXPECT_EQ(Visibility(Written(all)), (std::vector<std::string>{"0", "2500"}));
    Location last;
    last(50, 50).Visible = true;
    // Tile (50, 50) is the last in record order, which leaves 2499 unseen tiles before it.
    EXPECT_EQ(Visibility(Written(last)), (std::vector<std::string>{"2499", "1"}));
}

TEST(MapRecord, TwoRecordsInARowReadBackByTwoCalls) {
    const Location first = RandomMap(77);
    Location second;
    second(1, 1).Visible = true;
    second(2, 1).Terr = 23;
    const std::string a = Written(first);
    const std::string b = Written(second);
    // The extra line after both records shows whether the second read takes more than its own
    // record.
    std::istringstream in(a + b + "after\r\n");
    bool sound = false;
    hvtest::LogCapture log;
    Location back = ReadMap(in, sound);
    EXPECT_TRUE(sound);
    EXPECT_TRUE(back == first);
    // The reader has to consume the final line end but nothing beyond it. Stopping earlier or
    // later would make the second call take the wrong line for the title.
    EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(a.size())) << "the stream stops right after the record";
    back = ReadMap(in, sound);
    EXPECT_TRUE(sound);
    EXPECT_TRUE(back == second);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "after\r");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MapRecord, LfLineEndsReadTheSame) {
    const Location map = RandomMap(5);
    std::string lf;
    // Dropping the carriage returns changes nothing else, so the numbers and their order are the
    // same as in the written record.
    for (char c : Written(map)) {
        if (c != '\r') lf.push_back(c);
    }
    hvtest::LogCapture log;
    bool sound = false;
    EXPECT_TRUE(Read(lf, sound) == map);
    EXPECT_TRUE(sound);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MapRecord, EveryCutRecordIsReportedAndStaysInRange) {
    Location map;
    map(1, 1).Terr = 12;
    map(2, 1).Terr = 40;
    map(30, 20).Terr = 42;
    map(5, 5).Visible = true;
    map(50, 50).Visible = true;
    const std::string record = Written(map);
    // The last number is the final visibility count: cuts that end inside
    // or before it.
    const size_t lastStart = record.rfind("\r\n", record.size() - 3) + 2;
    // The offset of the last line end. Tile (5, 5) is number 205, so the visibility counts are
    // 204, 1, 2294 and 1, and each cut below this offset loses at least the final digit. A cut
    // inside a number can leave a readable but smaller one: 2294 cut to 229 gives a total of 434,
    // which is short of 2500.
    const size_t lastEnd = record.size() - 2;
    ASSERT_LT(lastStart, lastEnd);
    for (size_t cut = 0; cut < lastEnd; ++cut) {
        // A new capture for each cut keeps the count of warnings to this one read; a damaged
        // record is reported once, however much of it is lacking.
        hvtest::LogCapture log;
        bool sound = true;
        Location back = Read(record.substr(0, cut), sound);
        EXPECT_FALSE(sound) << "cut at " << cut;
        EXPECT_TRUE(TerrainInRange(back)) << "cut at " << cut;
        EXPECT_EQ(log.CountPrefix("WARNING: ReadMap()"), 1) << "cut at " << cut;
    }
}

TEST(MapRecord, DamagedRecordsAreReported) {
    const std::string head = "*** Halvork Location Record ***\r\n50\r\n50\r\n";
    struct Case {
        const char* what;
        std::string text;
        int16_t terrAt11;  // terrain read for tile (1, 1)
    };
    // The last column shows what survives the damage. A terrain outside 1..42 becomes 1, while a
    // valid terrain is kept even if its run is too long: 2000 + 600 overshoots the board by 100
    // tiles, yet tile (1, 1) keeps its 5. The 20-digit numbers fit no 64-bit integer, so they also
    // try the overflow path of the number reading.
    const std::vector<Case> cases = {
        {"run past 2500", head + "3000\r\n5\r\n***\r\n2500\r\n", 5},
        {"second run past the end", head + "2000\r\n5\r\n600\r\n6\r\n***\r\n2500\r\n", 5},
        {"terrain 0", head + "2500\r\n0\r\n***\r\n2500\r\n", 1},
        {"terrain 43", head + "2500\r\n43\r\n***\r\n2500\r\n", 1},
        {"terrain 99", head + "2500\r\n99\r\n***\r\n2500\r\n", 1},
        {"terrain -1", head + "2500\r\n-1\r\n***\r\n2500\r\n", 1},
        {"blank run line", head + "\r\n2500\r\n4\r\n***\r\n2500\r\n", 1},
        {"non-numeric terrain", head + "2500\r\nforest\r\n***\r\n2500\r\n", 1},
        {"non-numeric visibility", head + "2500\r\n3\r\n***\r\nnone\r\n2500\r\n", 3},
        {"20-digit run", head + "99999999999999999999\r\n7\r\n***\r\n2500\r\n", 7},
        {"20-digit visibility", head + "2500\r\n7\r\n***\r\n-99999999999999999999\r\n2500\r\n", 7},
        {"visibility past the end", head + "2500\r\n7\r\n***\r\n2000\r\n900\r\n", 7},
        {"empty stream", "", 1},
    };
    for (const Case& c : cases) {
        hvtest::LogCapture log;
        bool sound = true;
        Location back = Read(c.text, sound);
        EXPECT_FALSE(sound) << c.what;
        EXPECT_TRUE(TerrainInRange(back)) << c.what;
        EXPECT_EQ(back(1, 1).Terr, c.terrAt11) << c.what;
        EXPECT_EQ(log.CountPrefix("WARNING: ReadMap(): damaged Location Record: "), 1) << c.what;
    }
}

TEST(MapRecord, TilesNotReadStayOpenGroundUnseen) {
    bool sound = true;
    Location back = Read("*** Halvork Location Record ***\r\n50\r\n50\r\n10\r\n23\r\n", sound);
    EXPECT_FALSE(sound);
    // Tile 10 is the last one of the single run; from tile 11 on the map keeps the values it was
    // created with.
    EXPECT_EQ(back(10, 1).Terr, 23);
    EXPECT_EQ(back(11, 1).Terr, 1);
    EXPECT_FALSE(back(1, 1).Visible);
    // Leading blanks and trailing words are allowed on a number line.
    back = Read("x\r\n\r\n\r\n  2500 tiles\r\n\t4\r\n***\r\n0\r\n2500\r\n", sound);
    // The title, width and height lines may hold other text or nothing without making the record
    // unsound. The counts 0 and 2500 then make all tiles visible.
    EXPECT_TRUE(sound);
    EXPECT_EQ(back(50, 50).Terr, 4);
    EXPECT_TRUE(back(50, 50).Visible);
}

}  // namespace
