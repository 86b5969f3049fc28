// Boards of tests/support/boardmake.h shown on the in-memory terminal with
// the text front end: the map zone fitted for the screen, the view at the
// top-left corner, the attack history empty.
#pragma once
#include <memory>

#include "combat/effects.h"
#include "core/ui4hv.h"
#include "tests/support/boardmake.h"
#include "tests/text/texttest.h"
#include "text/conmap.h"

namespace maptest {

class GlyphBoard : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        front_ = std::make_unique<texttest::Front>(TerminalKind::Sdl);
        ORIGINX = 1;
        ORIGINY = 1;
        saveSeeAll_ = DEBUG_CANSEEALL;
        saveSkip_ = SKIPANIM;
        saveDelay_ = FRAMEDELAY;
    }
    void TearDown() override {
        DisposeSAtt(Attack_History);
        DEBUG_CANSEEALL = saveSeeAll_;
        SKIPANIM = saveSkip_;
        FRAMEDELAY = saveDelay_;
        front_.reset();
        BoardTest::TearDown();
    }
    hvtest::CellTerm& Term() { return front_->Term(); }
    // Every tile seen by the player's side.
    void SeeAll() {
        for (int x = 1; x <= XMAX; ++x)
            for (int y = 1; y <= YMAX; ++y) gb->Map(x, y).Visible = true;
    }
    static void Seen(GearPtr g) { SetNAtt(g->NA, NAG_VISIBILITY, 1, 1); }
    // The cell of a board tile.
    std::string GlyphAt(int16_t x, int16_t y) { return Term().TextAt(ScreenX(x), ScreenY(y)); }
    uint8_t FgAt(int16_t x, int16_t y) { return Term().FgAt(ScreenX(x), ScreenY(y)); }
    uint8_t BgAt(int16_t x, int16_t y) { return Term().BgAt(ScreenX(x), ScreenY(y)); }
    static uint8_t Byte(UIColor c) { return ColorOf(c).Byte; }

    std::unique_ptr<texttest::Front> front_;
    bool saveSeeAll_ = false, saveSkip_ = false;
    int16_t saveDelay_ = 50;
};

}  // namespace maptest
