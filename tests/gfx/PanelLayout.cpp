// Layout of the information panels: the status colour tables, the hit
// colour of an inactive part, the armour totals (own armour plus external
// armour carried directly, one level), and the cursor rules of the writing
// primitives read through their recording seam.
#include <gtest/gtest.h>

#include <vector>

#include "core/termenc.h"
#include "gfx/sdlinfo.h"
#include "tests/gfx/gfxtest.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/sandbox.h"

namespace {

// Exercises the panel colour, armour total and text writing functions on small gear trees and
// hand-set zones. The fixture starts graphics and hooks the text primitives, so a text that is
// drawn is appended to texts with its colour-independent placement. The layout tests call
// SetInfoZone first, then write, then compare the recorded rectangles with the global cursor
// CDEST. The colour and armour tests need no recorded text and read return values alone.
class PanelLayout : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        hvtest::ResetDataCopy();
        gfxtest::StartGraphics();
        SetPanelTextHook([this](const PanelTextRecord& r) { texts.push_back(r); });
    }
    void TearDown() override {
        // The hook's lambda holds this fixture's pointer, so it is removed before the fixture goes
        // away; a text drawn later would otherwise write into a dead vector.
        SetPanelTextHook(nullptr);
        gfxtest::CloseGraphics();
        GearTreeTest::TearDown();
    }
    std::vector<PanelTextRecord> texts;
};

TEST_F(PanelLayout, StatusColorFollowsTheHalvingThresholds) {
    struct Case {
        int32_t full, current;
        UIColor expected;
    };
    // The expected values fit integer halving. With full 10 the limits are 5, 2 and 1, and a value
    // must lie above a limit to pass it: 6 is OK, 5 is Fair, 2 is Bad, 1 is Critical. Perfect
    // needs equality, so 12 of 10 is only OK, and 0 of 0 is Perfect rather than KO.
    const Case cases[] = {
        {10, 10, UIColor::StatusPerfect}, {10, 6, UIColor::StatusOK},     {10, 5, UIColor::StatusFair},
        {10, 2, UIColor::StatusBad},      {10, 1, UIColor::StatusCritical}, {10, 0, UIColor::StatusKO},
        {3, 1, UIColor::StatusFair},      {10, 12, UIColor::StatusOK},    {0, 0, UIColor::StatusPerfect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusColor(c.full, c.current), c.expected) << c.full << "/" << c.current;
    }
}

TEST_F(PanelLayout, EnduranceColorCountsAbsolutePoints) {
    struct Case {
        int32_t full, current;
        UIColor expected;
    };
    // Points decide here, not fractions: 5 of 20 and 2 of 3 are both Fair. A full value is Perfect
    // even when it is as low as 3, and an empty one is Bad, not KO.
    const Case cases[] = {
        {20, 6, UIColor::StatusOK}, {20, 5, UIColor::StatusFair},  {20, 0, UIColor::StatusBad},
        {3, 3, UIColor::StatusPerfect}, {3, 2, UIColor::StatusFair},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnduranceColor(c.full, c.current), c.expected) << c.full << "/" << c.current;
    }
}

TEST_F(PanelLayout, AnInactivePartWithFullDamageNumbersIsKnockedOut) {
    Mek m = Battroid();
    Wreck(m.body);
    // The engine in the wrecked body still has all its own hit points.
    ASSERT_EQ(GearCurrentDamage(m.engine), GearMaxDamage(m.engine));
    // Equal current and full numbers would be Perfect by StatusColor, so HitsColor has to ask
    // whether the part still works before it compares hit points.
    EXPECT_EQ(HitsColor(m.engine), UIColor::StatusKO);
    EXPECT_EQ(HitsColor(m.arm), UIColor::StatusKO) << "the wrecked body stops the mecha";
    EXPECT_EQ(HitsColor(Battroid().arm), UIColor::StatusPerfect);
    EXPECT_EQ(HitsColor(nullptr), UIColor::StatusKO);
}

TEST_F(PanelLayout, ArmourTotalsCountExternalArmourCarriedDirectlyInAnyOrder) {
    Mek m = Battroid();
    m.arm->Stat[STAT_ARMOR] = 3;
    // Read before anything is carried, so it stays the arm's own share in the sums below.
    const int32_t own = GearMaxArmor(m.arm);
    ASSERT_GT(own, 0);
    // Armour inside a module of the mecha (two levels down) is not the mecha's.
    GearPtr worn = Inv(m.arm, GG_EXARMOR, GS_ARM, 4);
    const int32_t plate = GearMaxArmor(worn);
    ASSERT_GT(plate, 0);
    EXPECT_EQ(MaxTArmor(m.mecha), GearMaxArmor(m.mecha));
    // In the arm's inventory it counts, before or after other carried gear,
    // and armour carried by that armour does not.
    Inv(m.arm, GG_SWAG, 0, 1);
    Inv(worn, GG_EXARMOR, GS_ARM, 4);
    EXPECT_EQ(MaxTArmor(m.arm), own + plate);
    GearPtr second = Inv(m.mecha, GG_SWAG, 0, 1);
    (void)second;
    GearPtr front = NewGear(m.arm);
    front->G = GG_EXARMOR;
    front->S = GS_ARM;
    front->V = 2;
    InitGear(front);
    // Linked by hand to fix its place at the head of the list. Next takes the old head before
    // InvCom is overwritten; the other order would lose the gear already carried.
    front->Next = m.arm->InvCom;  // first in the list
    m.arm->InvCom = front;
    EXPECT_EQ(MaxTArmor(m.arm), own + plate + GearMaxArmor(front));
    SetNAtt(worn->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, 1);
    EXPECT_EQ(CurrentTArmor(m.arm), GearCurrentArmor(m.arm) + GearCurrentArmor(worn) + GearCurrentArmor(front));
    // The single point of armour damage on the worn plate lowers the current total by exactly one
    // and leaves the maximum alone.
    EXPECT_EQ(CurrentTArmor(m.arm), MaxTArmor(m.arm) - 1);
    EXPECT_EQ(ArmorColor(m.arm), StatusColor(MaxTArmor(m.arm), CurrentTArmor(m.arm)));
    EXPECT_EQ(MaxTArmor(nullptr), 0);
    EXPECT_EQ(CurrentTArmor(nullptr), 0);
    // No gear is KO although both totals are 0, for which StatusColor would answer Perfect; null
    // therefore needs its own case.
    EXPECT_EQ(ArmorColor(nullptr), UIColor::StatusKO);
}

TEST_F(PanelLayout, TextAfterATitleWrapsAtTheTitlesWidthAndReturnsToTheZoneEdge) {
    SetInfoZone(SDL_Rect{100, 50, 300, 400});
    AI_Title("Heading", UIColor::InfoHiLight);
    ASSERT_EQ(texts.size(), 1u);
    const SDL_Rect title = texts[0].Dest;
    // A title 80 pixels wide, for example, would start at 100 + (300 - 80) / 2 = 210.
    EXPECT_EQ(title.x, 100 + (300 - title.w) / 2) << "the title is centred";
    EXPECT_EQ(CDEST.y, 50 + TTF_FontLineSkip(GAME_FONT));
    const std::string para = "A long paragraph that has to wrap over several lines of the panel";
    AI_Text(para, UIColor::InfoGreen);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].Dest.x, title.x) << "drawn where the title left the cursor";
    EXPECT_EQ(texts[1].Dest.w, title.w) << "wrapped at the title's width";
    EXPECT_GT(texts[1].Dest.h, TTF_FontLineSkip(INFO_FONT)) << "more than one line";
    // A paragraph moves the cursor down by its drawn height plus a gap of 8 pixels.
    EXPECT_EQ(CDEST.y, texts[1].Dest.y + texts[1].Dest.h + 8);
    EXPECT_EQ(CDEST.x, 100);
    // Gives the next paragraphs the whole zone to wrap in instead of the heading's width.
    CDEST.w = CZONE.w;
    AI_Text("second", UIColor::InfoGreen);
    AI_Text("third", UIColor::InfoGreen);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2].Dest.x, 100);
    EXPECT_EQ(texts[3].Dest.x, 100) << "two paragraphs in a row start at the zone's edge";
}

TEST_F(PanelLayout, OnARightToLeftTerminalTheCursorReturnsToTheRightEdge) {
    const bool saved = TERMINAL_BIDIRTL;
    TERMINAL_BIDIRTL = true;
    SetInfoZone(SDL_Rect{100, 50, 300, 400});
    CDEST.w = 120;
    AI_Text("A paragraph of some length", UIColor::InfoGreen);
    // The global flag is put back before the first assertion, because a failing ASSERT leaves the
    // test at once.
    TERMINAL_BIDIRTL = saved;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Dest.w, 120);
    // The right edge is 400, so a column 120 wide begins at 280.
    EXPECT_EQ(CDEST.x, 100 + 300 - 120);
}

TEST_F(PanelLayout, AnEmptyTextDrawsNothingWhileAnEmptyTitleStillAdvances) {
    SetInfoZone(SDL_Rect{10, 20, 200, 100});
    AI_Text("", UIColor::InfoGreen);
    AI_Text("   ", UIColor::InfoGreen);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(CDEST.y, 20);
    AI_Title("", UIColor::InfoGreen);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(CDEST.y, 20 + TTF_FontLineSkip(GAME_FONT));
    AI_SmallTitle("", UIColor::InfoGreen);
    EXPECT_EQ(CDEST.y, 20 + TTF_FontLineSkip(GAME_FONT) + TTF_FontLineSkip(INFO_FONT));
    // 77 is neither the zone's edge at 10 nor the tab at 60, so a cursor moved to either would
    // show.
    CDEST.x = 77;
    AI_PrintFromLeft("", 50, UIColor::InfoGreen);
    EXPECT_EQ(CDEST.x, 77) << "nothing drawn, the cursor stays";
}

TEST_F(PanelLayout, PrintsStartOrEndAtTheirTabOnTheSameLine) {
    SetInfoZone(SDL_Rect{40, 60, 200, 100});
    AI_PrintFromRight("left", 10, UIColor::InfoGreen);
    AI_PrintFromLeft("right", 150, UIColor::InfoGreen);
    ASSERT_EQ(texts.size(), 2u);
    // The tab counts from the zone's left edge in both calls. AI_PrintFromRight begins its text
    // there, at 40 + 10 = 50, while AI_PrintFromLeft ends its text there, at 40 + 150 = 190.
    EXPECT_EQ(texts[0].Dest.x, 50);
    EXPECT_EQ(texts[1].Dest.x + texts[1].Dest.w, 190);
    EXPECT_EQ(texts[0].Dest.y, 60);
    EXPECT_EQ(texts[1].Dest.y, 60);
    // Neither print moves the cursor down; the line changes only with this call.
    AI_NextLine();
    EXPECT_EQ(CDEST.y, 60 + TTF_FontLineSkip(INFO_FONT));
}

}  // namespace
