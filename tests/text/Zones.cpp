// Fitting the zone table to the screen size.
#include <gtest/gtest.h>

#include "tests/text/texttest.h"

namespace {

using texttest::Screen;

// One expected rectangle with its zone number. Both corners belong to the zone, so zone 36 from
// column 9 to 70 is 62 cells wide.
struct Z {
    int zone;
    int16_t x1, y1, x2, y2;
};

// Compares with the global ScreenZone table, which holds the zones as last fitted, so a Screen
// with the wanted configuration has to be constructed before the call. The table is indexed by
// zone number, starting at 1.
void ExpectZones(const std::vector<Z>& expected, const std::string& what) {
    for (const Z& z : expected) {
        const ZoneRect& r = ScreenZone[z.zone];
        EXPECT_EQ(r.X1, z.x1) << what << " zone " << z.zone;
        EXPECT_EQ(r.Y1, z.y1) << what << " zone " << z.zone;
        EXPECT_EQ(r.X2, z.x2) << what << " zone " << z.zone;
        EXPECT_EQ(r.Y2, z.y2) << what << " zone " << z.zone;
    }
}

TEST(Zones, AllThirtySevenAtEightyByTwentyFive) {
    Screen screen;
    const std::vector<Z> table = {
        {1, 2, 2, 48, 19},    {2, 50, 20, 79, 20},  {3, 50, 1, 79, 10},   {4, 50, 11, 79, 19},
        {5, 50, 11, 79, 14},  {6, 50, 15, 79, 19},  {7, 1, 21, 79, 25},   {8, 3, 3, 18, 19},
        {9, 20, 3, 48, 19},   {10, 51, 4, 78, 25},  {11, 2, 21, 48, 25},  {12, 3, 2, 47, 5},
        {13, 3, 13, 47, 19},  {14, 3, 6, 47, 12},   {15, 2, 1, 48, 20},   {16, 9, 10, 40, 13},
        {17, 5, 3, 45, 7},    {18, 5, 9, 45, 18},   {19, 52, 2, 77, 2},   {20, 4, 15, 46, 19},
        {21, 51, 4, 78, 15},  {22, 52, 18, 77, 23}, {23, 51, 2, 78, 9},   {24, 2, 2, 48, 5},
        {25, 2, 7, 48, 19},   {26, 11, 4, 43, 16},  {27, 12, 5, 42, 12},  {28, 12, 14, 42, 15},
        {29, 12, 5, 42, 8},   {30, 12, 10, 42, 15}, {31, 1, 1, 79, 24},   {32, 50, 11, 79, 19},
        {33, 3, 19, 79, 24},  {34, 50, 20, 79, 21}, {35, 9, 10, 70, 12},  {36, 9, 13, 70, 13},
        {37, 9, 10, 70, 13},
    };
    // A zone added to the program without a row here fails at this point and does not go untested.
    ASSERT_EQ(table.size(), (size_t)NumZones);
    ExpectZones(table, "80 x 25");
    EXPECT_EQ(ScreenColumns, 80);
    EXPECT_EQ(ScreenRows, 25);
}

TEST(Zones, WideScreenAnchorsAtColumnEightyThree) {
    // Zone 3 shows the rule for columns: -30 is counted from 83 and not from 100, which gives 53.
    // Rows have no such limit, so the log in zone 7 moves down by the full 15 rows, from 21 to 36.
    Screen screen("SCREENWIDTH 100\nSCREENHEIGHT 40\n");
    ExpectZones({{3, 53, 1, 82, 10},      // a zone stored at -30 starts at 53, not 70
                 {7, 1, 36, 82, 40},      // the log still ends on the bottom row
                 {12, 4, 9, 48, 12},      // centred: +2 columns, +7 rows
                 {15, 3, 8, 49, 27},
                 {17, 6, 10, 46, 14},
                 {1, 2, 2, 51, 34}},
                "100 x 40");
    EXPECT_EQ(ScreenColumns, 100);
    EXPECT_EQ(ScreenRows, 40);
}

TEST(Zones, RequestedScreenSizes) {
    struct Case {
        const char* config;
        uint8_t cols, rows;
        std::vector<Z> zones;
    };
    // Stretched values are rounded down. For 120 x 40, zone 3 goes from column 50 to 50 * 1.5 =
    // 75, and its right edge 79 * 1.5 = 118.5 becomes 118. For 255 x 255 the map's bottom would be
    // 19 * 10.2, about 193, but it is cut to 50 rows as well and ends at 2 + 49 = 51.
    const std::vector<Case> cases = {
        // Fitted to 80 x 25, then stretched by 120/80 and 40/25; the map keeps
        // its corner and is cut to 50 columns.
        {"CUI_SCREENSIZE 120 40\n", 120, 40,
         {{1, 2, 2, 51, 30}, {7, 1, 33, 118, 40}, {3, 75, 1, 118, 16}, {2, 75, 32, 118, 32}}},
        // Smaller than the screen: the screen shrinks first, nothing stretches.
        {"CUI_SCREENSIZE 60 20\n", 60, 20, {{1, 2, 2, 28, 14}, {7, 1, 16, 59, 20}, {3, 30, 1, 59, 10}}},
        // Width alone: only the columns stretch.
        {"CUI_SCREENSIZE 100 0\n", 100, 25, {{1, 2, 2, 51, 19}, {7, 1, 21, 98, 25}, {3, 62, 1, 98, 10}}},
        // Each side is a byte: 300 is taken as 255.
        {"CUI_SCREENSIZE 300 300\n", 255, 255, {{1, 2, 2, 51, 51}, {7, 1, 214, 251, 255}, {3, 159, 1, 251, 102}}},
    };
    for (const Case& c : cases) {
        // A new Screen for each case fits the table afresh, so one size does not build on the
        // stretched zones of the one before.
        Screen screen(c.config);
        EXPECT_EQ(ScreenColumns, c.cols) << c.config;
        EXPECT_EQ(ScreenRows, c.rows) << c.config;
        ExpectZones(c.zones, c.config);
        for (int z = 1; z <= NumZones; ++z) {
            EXPECT_LE(ScreenZone[z].X2, 255) << c.config << " zone " << z;
            EXPECT_LE(ScreenZone[z].Y2, 255) << c.config << " zone " << z;
        }
    }
}

TEST(Zones, AnchorEdgeCountsFromTheEdge) {
    // Zero and negative values are added to the size, so -30 becomes 80 - 30 = 50 and 0 is the
    // edge itself. Positive values are plain positions and stay as they are.
    const std::pair<int16_t, int16_t> cases[] = {{-30, 50}, {0, 80}, {1, 1}, {5, 5}};
    for (const auto& [in, out] : cases) {
        int16_t v = in;
        AnchorEdge(v, 80);
        EXPECT_EQ(v, out) << in;
    }
}

TEST(Zones, TheConfigurationKeepsThePlayersSize) {
    Screen screen("CUI_SCREENSIZE 120 40\n");
    // SCREENCOLUMNS is the configured width and differs from ScreenColumns, the fitted one, which
    // is 120 for this same configuration.
    EXPECT_EQ(SCREENCOLUMNS, 80) << "fitting does not rewrite SCREENWIDTH";
    EXPECT_EQ(CUI_SCREENSIZE_WIDTH, 120);
}

TEST(Zones, ClipAndClearZone) {
    Screen screen;
    hvtest::CellTerm term(TerminalKind::Gdi);
    // Fills 24 of the 25 rows, so the text does not reach the bottom row, where a full line could
    // scroll the screen and shift the row checked next.
    Write(std::string(80 * 24, '#'));
    ClrZone(ZONE_YESNOTOTAL);
    // Zone 26 covers columns 11 to 43: ten marks stay on its left, 33 cells are cleared and 37
    // marks stay on its right.
    EXPECT_EQ(term.Row(4), std::string(10, '#') + std::string(33, ' ') + std::string(37, '#'));
    EXPECT_EQ(WhereX(), 1) << "the window is the whole screen again";
    Write("@");
    EXPECT_EQ(term.TextAt(1, 1), "@");
    // Clipping also moves the cursor to the zone's first cell, so the letter lands at (50, 20)
    // without any positioning.
    ClipZone(ZONE_CLOCK);
    Write("t");
    EXPECT_EQ(term.TextAt(50, 20), "t");
    MaxClipZone();
}

}  // namespace
