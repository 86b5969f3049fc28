// Helpers of the info panel tests: a board with gears (tests/support/
// boardmake.h) drawn on the in-memory terminal with the text front end
// started, and reading back a rectangle of the screen.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/boardmake.h"
#include "tests/text/texttest.h"
#include "text/coninfo.h"
#include "text/conmap.h"

namespace infotest {

class PanelTest : public hvtest::BoardTest {
protected:
    void SetUp() override {
        hvtest::BoardTest::SetUp();
        front_ = std::make_unique<texttest::Front>(kind_);
    }
    void TearDown() override {
        front_.reset();
        hvtest::BoardTest::TearDown();
    }
    hvtest::CellTerm& Term() { return front_->Term(); }
    // The terminal the test draws on; a fixture may change it before SetUp.
    TerminalKind kind_ = TerminalKind::Sdl;

    // The cells x1..x2 of a row, trailing blanks removed.
    std::string Cells(int row, int x1, int x2) {
        std::string out;
        for (int x = x1; x <= x2; ++x) out += Term().TextAt(x, row);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    // The rectangle's rows, one a line.
    std::string Dump(int x1, int y1, int x2, int y2) {
        std::string out;
        for (int y = y1; y <= y2; ++y) out += Cells(y, x1, x2) + "\n";
        return out;
    }
    // Compares with a golden file of tests/data/text.
    static void ExpectGolden(const std::string& dump, const std::string& name) { texttest::ExpectGolden(dump, name); }

private:
    std::unique_ptr<texttest::Front> front_;
};

}  // namespace infotest
