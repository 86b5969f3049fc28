// Screen zones: the design table scaled to the window size, the anchors, the
// derived portrait frame, window resizes through the input loop, and the
// boxes of the shop and of the character viewer standing apart at every
// window size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlzones.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/picture.h"

namespace {

struct Size {
    int16_t w;
    int16_t h;
};

void ScaleTo(Size size) {
    SCREENSIZE_WIDTH = size.w;
    SCREENSIZE_HEIGHT = size.h;
    Recalc_DynamicRect();
}

class Zones : public ::testing::Test {
protected:
    void SetUp() override {
        ResetZonesForTests();
        Reset_DynamicRect();
        ScaleTo({800, 600});
    }
    void TearDown() override { ScaleTo({800, 600}); }
};

void ExpectRect(const SDL_Rect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

// Every zone at its design values (the portrait frame excepted: it is
// derived, not scaled).
void ExpectDesignValues() {
    for (int i = 0; i < NUM_DYNAMIC_ZONES; ++i) {
        const DynamicRect& z = DynamicZoneAt(i);
        if (&z == &ZONE_INTERACTPHOTOFRAME) continue;
        EXPECT_EQ(z.DX, z.DX_ORG) << "zone " << i;
        EXPECT_EQ(z.DY, z.DY_ORG) << "zone " << i;
        EXPECT_EQ(z.W, z.W_ORG) << "zone " << i;
        EXPECT_EQ(z.H, z.H_ORG) << "zone " << i;
    }
}

}  // namespace

TEST_F(Zones, PixelRectanglesFollowTheWindowSize) {
    struct Case {
        Size size;
        const DynamicRect* zone;
        int x, y, w, h;
    };
    const std::vector<Case> cases = {
        {{800, 600}, &ZONE_TITLESCREENMENU, 300, 350, 200, 100},
        {{800, 600}, &ZONE_MENURIGHT, 570, 10, 220, 205},
        {{800, 600}, &ZONE_TITLESCREENVERSION, 400, 575, 600, 20},
        {{800, 600}, &ZONE_INTERACTPHOTOFRAME, 552, 90, 96, 198},
        {{800, 600}, &ZONE_TEXTINPUTBIGBOX, 180, 227, 440, 80},
        {{1600, 1200}, &ZONE_MENURIGHT, 1140, 20, 440, 410},
        {{1600, 1200}, &ZONE_TITLESCREENMENU, 600, 700, 400, 200},
        {{1600, 1200}, &ZONE_INTERACTPHOTOFRAME, 1097, 180, 211, 403},
        {{1600, 1200}, &ZONE_TEXTINPUTBIGBOX, 360, 454, 880, 160},
        {{1600, 1200}, &ZONE_TITLESCREENVERSION, 800, 1150, 1200, 40},
        {{1000, 600}, &ZONE_TITLESCREENMENU, 375, 350, 250, 100},
        {{1000, 600}, &ZONE_MENU, 12, 10, 275, 205},
        // The centre column of an odd width is truncated.
        {{801, 600}, &ZONE_TITLESCREENMENU, 300, 350, 200, 100},
        // A negative design offset truncates toward zero: -175 * 1001 / 800.
        {{1001, 600}, &ZONE_MEMOTEXT, 500 - 218, 150, 437, 200},
    };
    for (const Case& c : cases) {
        ScaleTo(c.size);
        SCOPED_TRACE(testing::Message() << c.size.w << "x" << c.size.h << " zone at x " << c.x);
        ExpectRect(c.zone->GetRect(), c.x, c.y, c.w, c.h);
    }
}

TEST_F(Zones, RepeatedResizesReturnToTheDesignValues) {
    ScaleTo({1000, 700});
    ScaleTo({1600, 1200});
    ScaleTo({801, 601});
    ScaleTo({800, 600});
    ExpectDesignValues();
    ExpectRect(ZONE_INTERACTPHOTOFRAME.GetRect(), 552, 90, 96, 198);
}

TEST_F(Zones, LogicZoneNamesMapToTheirRectangles) {
    ExpectRect(ZoneRect(UIZone::ZONE_MENURIGHT), 570, 10, 220, 205);
    ExpectRect(ZoneRect(UIZone::ZONE_DIALOG), 10, 490, 780, 100);
    ExpectRect(ZoneRect(UIZone::ZONE_MAP), 10, 10, 550, 470);
    EXPECT_EQ(DynamicZoneOf(UIZone::ZONE_MORETEXT), &ZONE_MORETEXT);
    EXPECT_EQ(DynamicZoneOf(UIZone::ZONE_DIALOG), nullptr);
    // A text-screen zone this front end lacks falls back to the centred menu.
    ExpectRect(ZoneRect(UIZone::ZONE_SKILLGENMENU), 280, 145, 240, 210);
}

TEST_F(Zones, WindowResizesSnapToTheSmallestSizeAndRescale) {
    gfxtest::OpenGraphics();
    gfxtest::FakeClock clock;
    struct Case {
        int w, h;
        int16_t expectW, expectH;
    };
    const std::vector<Case> cases = {
        {1000, 700, 1000, 700},
        {640, 480, 800, 600},
        {1200, 500, 1200, 600},
        {800, 600, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        gfxtest::DrainEvents();
        gfxtest::PushResize(c.w, c.h);
        const uint8_t key = RPGKey();
        EXPECT_TRUE(key == RPK_TIMEEVENT || key == RPK_MOUSEMOTION) << int(key);
        EXPECT_EQ(SCREENSIZE_WIDTH, c.expectW);
        EXPECT_EQ(SCREENSIZE_HEIGHT, c.expectH);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(GAME_WINDOW, &w, &h);
        EXPECT_EQ(w, c.expectW);
        EXPECT_EQ(h, c.expectH);
        EXPECT_EQ(ZONE_MENURIGHT.W, 220 * c.expectW / 800);
    }
    // 640 x 480 left the design values, and so does the way back.
    ExpectDesignValues();
}

namespace {

hvshot::Rect Framed(const SDL_Rect& r) { return hvshot::Grow(hvshot::Rect{r.x, r.y, r.w, r.h}, BORDER_WIDTH); }

struct NamedZone {
    const char* Name;
    const DynamicRect* Zone;
};

// A screen that opens over the play screen: at every window size from
// 800 x 600 to 1280 x 800 its boxes (borders included) and the in-play
// message-log box, whose height follows the game font, stay inside the
// window and at least 2 pixels apart.  The first fault found is reported
// (the sizes around share it).
void ExpectApartAboveTheMessageBox(const std::vector<NamedZone>& zones) {
    gfxtest::OpenGraphics();
    const int32_t skip = TTF_FontLineSkip(GAME_FONT);
    ASSERT_GT(skip, 0);
    for (int16_t w = 800; w <= 1280; ++w) {
        for (int16_t h = 600; h <= 800; ++h) {
            ScaleTo({w, h});
            std::vector<hvshot::NamedRect> boxes;
            for (const NamedZone& z : zones) boxes.push_back({z.Name, Framed(z.Zone->GetRect())});
            boxes.push_back({"the message box", Framed(WizardDialogBox(skip))});
            const std::string fault = hvshot::CrowdedBoxes(boxes, hvshot::Rect{0, 0, w, h}, 2);
            ASSERT_EQ(fault, "") << w << "x" << h;
        }
    }
}

}  // namespace

TEST_F(Zones, TheShopsFramesStandApartAndClearTheMessageBoxAtEverySize) {
    ExpectApartAboveTheMessageBox({{"the upper frame", &ZONE_SHOPTOP},
                                   {"the lower frame", &ZONE_SHOPBOTTOM},
                                   {"the information box", &ZONE_SHOPINFO},
                                   {"the purse", &ZONE_SHOPCASH}});
}

TEST_F(Zones, TheCharacterViewersBoxesStandApartAndClearTheMessageBoxAtEverySize) {
    ExpectApartAboveTheMessageBox({{"the sheet", &ZONE_CHARVIEWCHAR},
                                   {"the description", &ZONE_CHARVIEWDESC},
                                   {"the menu", &ZONE_CHARVIEWMENU},
                                   {"the caption", &ZONE_CHARVIEWCAPTION}});
}

TEST_F(Zones, ThePagersBoxesStandApartAndClearTheMessageBoxAtEverySize) {
    // The key listing, manual pages and the message history.
    ExpectApartAboveTheMessageBox({{"the text", &ZONE_MORETEXT}, {"the prompt", &ZONE_MOREPROMPT}});
}
