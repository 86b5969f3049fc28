// The chip tracer: reports read into cells, the three kinds of mark they
// leave on the diagram as the cycle goes on, the bounds of a report and of
// a cycle, and which diagram a chip name shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gfx/viewertest.h"
#include "ui/chipviewer.h"

namespace {

using viewertest::CursorCorner;
using viewertest::SameRGB;

// Parses into a zeroed report and copies out the first n cells as pairs, n being the count the
// parser returns. The extra read of r[n] needs room for one entry past the last cell, and only X
// of that end entry is compared with 0.
std::vector<std::pair<int, int>> Cells(const std::string& text) {
    QRL_TracerReport r{};
    const int16_t n = ParseTracerReport(text, r);
    std::vector<std::pair<int, int>> out;
    for (int16_t i = 0; i < n; ++i) out.emplace_back(r[static_cast<size_t>(i)].X, r[static_cast<size_t>(i)].Y);
    EXPECT_EQ(r[static_cast<size_t>(n)].X, 0) << "the list ends with (0, 0)";
    return out;
}

using CellList = std::vector<std::pair<int, int>>;

class ChipTracer : public viewertest::ViewerTest {};

TEST_F(ChipTracer, ReportsAreReadPairByPair) {
    EXPECT_EQ(Cells("3-4,5-6,"), (CellList{{3, 4}, {5, 6}}));
    EXPECT_EQ(Cells("3-4"), CellList{}) << "no final comma";
    EXPECT_EQ(Cells(",3-4"), CellList{}) << "the comma before the dash";
    // Columns run from 1 to 100, so 0 and 101 are both skipped. A bad pair costs only itself:
    // reading goes on and still finds 7-8.
    EXPECT_EQ(Cells("0-5,101-3,x-3,7-8,"), (CellList{{7, 8}})) << "cells off the grid and non-numbers are skipped";
    EXPECT_EQ(Cells("2-2,9-9,junk"), (CellList{{2, 2}, {9, 9}})) << "the rest after the last comma is ignored";
    // A fraction is not cut down to its whole part: 1.5-2 is dropped rather than read as 1-2.
    EXPECT_EQ(Cells("1.5-2,4-4,"), (CellList{{4, 4}}));
}

TEST_F(ChipTracer, AReportKeepsAtMostAHundredCells) {
    for (int count : {100, 150}) {
        std::string text;
        // Each step gives a different cell: i = 99 writes 100-1 and i = 100 writes 1-2. With 150
        // cells the last fifty lie in row 2.
        for (int i = 0; i < count; ++i) text += std::to_string(i % 100 + 1) + "-" + std::to_string(i / 100 + 1) + ",";
        QRL_TracerReport r{};
        EXPECT_EQ(ParseTracerReport(text, r), 100) << count;
        EXPECT_EQ(r[100].X, 0) << "the end entry stays inside the report";
        // Entry 99 is cell 100-1, so the first hundred cells are kept and the surplus is dropped.
        // Had the last hundred of 150 been kept, this entry would be 50-2.
        EXPECT_EQ(r[99].X, 100);
    }
}

TEST_F(ChipTracer, FocusThenSelectThenHighlight) {
    viewertest::WriteDiagram("LuaData/QRLmarks.png", 8, 8, false);
    ASSERT_TRUE(QRL_Viewer_InitTracer("QRLmarks"));
    ASSERT_TRUE(QRL_Viewer_StartTracer());
    const SDL_Color focus = CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_FOCUS);
    const SDL_Color select = CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_SELECT);
    // The later checks tell the marks apart by colour alone, so they would prove nothing if these
    // two cursors shared a corner colour.
    ASSERT_FALSE(SameRGB(focus, select));
    // Taken before any report and from a cell that no report names, so it stands for the untouched
    // diagram in the later comparisons.
    const SDL_Color plain = PixelAtCell(7, 7);

    EXPECT_TRUE(QRL_Viewer_ShowTracer("3-4,5-6,"));
    EXPECT_TRUE(SameRGB(PixelAtCell(3, 4), focus));
    EXPECT_TRUE(SameRGB(PixelAtCell(5, 6), focus));
    EXPECT_TRUE(QRL_Viewer_ShowTracer("7-1,"));
    EXPECT_TRUE(SameRGB(PixelAtCell(3, 4), select)) << "the report before the latest";
    EXPECT_TRUE(SameRGB(PixelAtCell(7, 1), focus));
    EXPECT_TRUE(SameRGB(PixelAtCell(7, 7), plain)) << "cells not reported keep the diagram";

    EXPECT_TRUE(QRL_Viewer_RefreshTracer());
    // Reports are counted, not cells: three cells came in two reports. The refresh moves that
    // count to the last cycle and starts the new one at zero.
    EXPECT_EQ(QRLVIEWER_TRACER_LASTNUM, 2);
    EXPECT_EQ(QRLVIEWER_TRACER_NUM, 0);
    EXPECT_TRUE(QRL_Viewer_ShowTracer("1-1,"));
    // Every cell of the finished cycle is checked, whether it last held the focus or the select
    // mark. The trail's own colour is never named: it only has to differ from both marks and from
    // the plain diagram.
    for (auto [x, y] : CellList{{3, 4}, {5, 6}, {7, 1}}) {
        const SDL_Color c = PixelAtCell((int16_t)x, (int16_t)y);
        EXPECT_FALSE(SameRGB(c, focus) || SameRGB(c, select)) << "the finished cycle is trail: " << x << "-" << y;
        EXPECT_FALSE(SameRGB(c, plain));
    }
    EXPECT_TRUE(SameRGB(PixelAtCell(1, 1), focus));
}

TEST_F(ChipTracer, ACycleHoldsAThousandReports) {
    viewertest::WriteDiagram("LuaData/QRLmarks.png", 2, 2, false);
    QRL_Viewer_InitTracer("QRLmarks");
    // The same cell is sent each time, which shows that repeated reports are counted separately
    // and not merged.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(QRL_Viewer_ShowTracer("1-1,"));
    EXPECT_FALSE(QRL_Viewer_ShowTracer("2-2,")) << "the 1001st report is refused";
    // The refused report leaves the count at its limit.
    EXPECT_EQ(QRLVIEWER_TRACER_NUM, 1000);
    EXPECT_TRUE(QRL_Viewer_ShowTracer("")) << "an empty report only stamps the trail";
}

TEST_F(ChipTracer, StoppingMakesTheLastCycleATrail) {
    viewertest::WriteDiagram("LuaData/QRLmarks.png", 4, 4, false);
    QRL_Viewer_InitTracer("QRLmarks");
    QRL_Viewer_ShowTracer("2-3,");
    // Closes the cycle, so that the report belongs to the last cycle, and no longer to the current
    // one, when the tracer stops.
    QRL_Viewer_RefreshTracer();
    const SDL_Color focus = CursorCorner(QRLVIEWER_GRAPHICS_CURSOR_FOCUS);
    EXPECT_TRUE(QRL_Viewer_StopTracer());
    EXPECT_FALSE(SameRGB(PixelAtCell(2, 3), focus));
    EXPECT_EQ(QRLVIEWER_TRACER_NUM, 0);
    EXPECT_EQ(QRLVIEWER_TRACER_LASTNUM, 0);
}

TEST_F(ChipTracer, TheUsersDiagramWinsOverTheShippedOne) {
    viewertest::WriteDiagram("LuaData/QRLboth.png", 2, 2, false, SDL_Color{10, 200, 10, 255});
    viewertest::WriteDiagram(hvtest::Root() + "/userlua/QRLboth.png", 2, 2, false, SDL_Color{200, 10, 10, 255});
    QRL_Viewer_InitTracer("QRLboth");
    // The path shows which file was chosen, and the red value read below shows that its picture
    // was really loaded: 200 in the user's copy, 10 in the shipped one.
    EXPECT_NE(QRLVIEWER_IMAGEFILENAME.find("userlua"), std::string::npos);
    SDL_Color c{};
    ASSERT_TRUE(QRL_Viewer_DiagramPixel(0, 0, c));
    EXPECT_EQ(c.r, 200);
}

}  // namespace
