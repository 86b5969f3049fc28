// Info panels: the frame and its window, the panel height, titles, the
// compass, the general panel, the colour rules, and table numbers outside
// their tables.
#include <gtest/gtest.h>

#include "core/gearutil.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "tests/text/infotest.h"
#include "text/congfx.h"

namespace {

// Draws gear panels on a character-grid terminal and reads single cells back as text and
// foreground colour. DisplayGearInfo paints into a named screen zone for a gear on the board,
// while GearInfo takes the rectangle itself; inside zone 3's frame the text runs over columns 51
// to 78 from row 2 down. The two colour tests draw nothing and call the colour functions directly.
// TextAt and FgAt take the column first, but Cells takes the row and then the first and last
// column, and blank cells at the end of its range are dropped.
class InfoPanels : public infotest::PanelTest {};

// Zone 3 on the 80 x 25 screen: columns 50..79, rows 1..10.
constexpr int kX1 = 50, kY1 = 1, kX2 = 79, kY2 = 10;

TEST_F(InfoPanels, NoGearFramesAndClearsTheInfoZoneAndLeavesTheWindowFullScreen) {
    // The junk lies inside zone 3, on the row that is later expected to be blank, so the check
    // proves the panel was cleared and not merely framed.
    GotoXY(60, 5);
    Write("junk");
    DisplayGearInfo(nullptr, gb);
    EXPECT_EQ(Term().TextAt(kX1, kY1), "\xE2\x94\x8C");
    EXPECT_EQ(Term().TextAt(kX2, kY2), "\xE2\x94\x98");
    EXPECT_EQ(Term().FgAt(kX1, kY1), 7) << "NeutralGrey frame for no gear";
    EXPECT_EQ(Cells(5, 51, 78), "");
    // GotoXY counts from the current window's corner. Had the panel's window been left active, the
    // Q would land inside the zone and not at screen cell (1, 1).
    GotoXY(1, 1);
    Write("Q");
    EXPECT_EQ(Term().TextAt(1, 1), "Q") << "whole-screen window afterwards";
}

TEST_F(InfoPanels, AZoneTallerThanTenRowsGivesTen) {
    // The rectangle spans rows 2 to 20, which is 19 rows. Only ten are used, so the frame ends on
    // row 2 + 10 - 1 = 11 and row 12 stays untouched.
    GearInfo(gb, nullptr, 2, 2, 30, 20, UIColor::White);
    EXPECT_EQ(Term().TextAt(2, 11), "\xE2\x94\x94") << "bottom corner on row 2 + 9";
    EXPECT_TRUE(Term().EmptyAt(2, 12));
    EXPECT_TRUE(Term().EmptyAt(2, 20));
}

TEST_F(InfoPanels, AWideTitleStartsInColumnOne) {
    GearPtr item = Item(0, 0);
    // Forty letters do not fit in the 28 inner columns. Centring them would give a start of (28 -
    // 40) / 2 = -6, so the title has to begin in the first inner column instead.
    SetSAtt(item->SA, "NAME <" + std::string(40, 'W') + ">");
    DisplayGearInfo(item, gb, UIZone::ZONE_INFO, false);
    EXPECT_EQ(Term().TextAt(51, 2), "W");
    EXPECT_EQ(Term().TextAt(52, 2), "W");
}

TEST_F(InfoPanels, CompassShowsFacingHeightAndMotion) {
    Piloted m = Mecha(10, 10, 1);
    SetNAtt(m.mek.mecha->NA, NAG_LOCATION, NAS_D, 7);  // north-east
    DisplayGearInfo(m.mek.mecha, gb);
    // Centre (ZX1 + 3, ZY1 + 2) = (54, 4).
    EXPECT_EQ(Term().TextAt(54, 4), "0");
    EXPECT_EQ(Term().FgAt(54, 4), 7) << "NeutralGrey height";
    // The facing mark sits one column right of the centre and one row above it, which is
    // north-east. The tail mark is diagonally opposite, at (53, 5).
    EXPECT_EQ(Term().TextAt(55, 3), "+");
    EXPECT_EQ(Term().FgAt(55, 3), 15);
    EXPECT_EQ(Term().TextAt(53, 5), "=");
    EXPECT_EQ(Term().FgAt(53, 5), 8);
    EXPECT_EQ(Term().TextAt(51, 4), "G");
    EXPECT_EQ(Term().FgAt(51, 4), 8) << "standing still: G dark";
    EXPECT_EQ(Term().FgAt(51, 5), 3) << "standing still: S cyan";

    Terrain(10, 10, 10, 10, 21);  // deep water
    // The panel is drawn again because the terrain has changed under the mecha. The depth appears
    // as a plain 2 without a sign, so only the colour tells it from a height.
    DisplayGearInfo(m.mek.mecha, gb);
    EXPECT_EQ(Term().TextAt(54, 4), "2");
    EXPECT_EQ(Term().FgAt(54, 4), 9) << "depth in PlayerBlue";
}

TEST_F(InfoPanels, AccessibleLocationNamesTheDirection) {
    // The flag is global, so its old value is kept and put back at the end. The checks in between
    // are EXPECTs, which carry on after a failure and so still reach that line.
    const bool saved = ACCESSIBILITY_ON;
    ACCESSIBILITY_ON = true;
    Piloted m = Mecha(10, 10, 1);
    SetNAtt(m.mek.mecha->NA, NAG_LOCATION, NAS_D, 7);
    DisplayGearInfo(m.mek.mecha, gb);
    EXPECT_EQ(Cells(3, 51, 56), "Dir:NE");
    EXPECT_EQ(Cells(4, 51, 56), "Alt:0");
    ACCESSIBILITY_ON = saved;
}

TEST_F(InfoPanels, GeneralPanelArmourAndDamage) {
    GearPtr armour = Top(GG_MODULE, GS_ARM, 5);
    armour->Stat[STAT_ARMOR] = 4;
    SetSAtt(armour->SA, "NAME <Arm>");
    // Damage is stored as points lost, so leaving 4 armour means writing the maximum minus 4.
    // These two guards keep the stored losses from going negative.
    ASSERT_GE(GearMaxArmor(armour), 4);
    ASSERT_GE(GearMaxDamage(armour), 10);
    SetNAtt(armour->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, GearMaxArmor(armour) - 4);
    ASSERT_EQ(GearCurrentArmor(armour), 4);
    SetNAtt(armour->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, GearMaxDamage(armour) - 10);
    ASSERT_EQ(GearCurrentDamage(armour), 10);
    GearInfo(gb, armour, kX1, kY1, kX2, kY2, UIColor::White);
    EXPECT_EQ(Cells(3, 51, 59), "[4] 10 DP");

    // With no armour and no structure left, both numbers are replaced by dashes. Structure may
    // also fall below zero, hence the looser check on it.
    GearPtr junk = Item(0, 0);
    Wreck(junk);
    ASSERT_EQ(GearCurrentArmor(junk), 0);
    ASSERT_LE(GearCurrentDamage(junk), 0);
    GearInfo(gb, junk, kX1, kY1, kX2, kY2, UIColor::White);
    EXPECT_EQ(Cells(3, 51, 58), "[-] - DP");
}

TEST_F(InfoPanels, TheFlagDescribesAGearMarkedForDisposal) {
    Piloted m = Mecha(10, 10, 1);
    SetSAtt(m.mek.mecha->SA, "NAME <Doomed>");
    // A gear marked for disposal keeps its name but is no longer of type mecha, so when the flag
    // asks for it to be shown, it gets the general panel.
    m.mek.mecha->G = GG_DISPOSEGEAR;
    DisplayGearInfo(m.mek.mecha, gb, UIZone::ZONE_INFO, false);
    EXPECT_EQ(Cells(2, 51, 78), "") << "flag off: nothing inside the frame";
    DisplayGearInfo(m.mek.mecha, gb, UIZone::ZONE_INFO, true);
    EXPECT_NE(Cells(2, 51, 78).find("Doomed"), std::string::npos);
    EXPECT_EQ(Cells(3, 51, 58), "[-] - DP") << "the general panel";
    m.mek.mecha->G = GG_MECHA;
}

TEST_F(InfoPanels, ColourRulesAtTheirBoundaries) {
    struct Case {
        int32_t full, current;
        UIColor status, endurance;
    };
    // With 80 as full, the status colour changes at one half (40), one quarter (20) and one eighth
    // (10), and each limit belongs to the worse colour. Endurance stays Green down to 6 and turns
    // Yellow at one sixteenth (5). A full value of 0 with 0 left counts as undamaged, not as
    // destroyed.
    const Case cases[] = {
        {80, 80, UIColor::LightGreen, UIColor::LightGreen}, {80, 41, UIColor::Green, UIColor::Green},
        {80, 40, UIColor::Yellow, UIColor::Green},          {80, 21, UIColor::Yellow, UIColor::Green},
        {80, 20, UIColor::LightRed, UIColor::Green},        {80, 11, UIColor::LightRed, UIColor::Green},
        {80, 10, UIColor::Red, UIColor::Green},             {80, 6, UIColor::Red, UIColor::Green},
        {80, 5, UIColor::Red, UIColor::Yellow},             {80, 1, UIColor::Red, UIColor::Yellow},
        {80, 0, UIColor::DarkGray, UIColor::LightRed},      {0, 0, UIColor::LightGreen, UIColor::LightGreen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusColor(c.full, c.current), c.status) << c.full << " " << c.current;
        EXPECT_EQ(EnduranceColor(c.full, c.current), c.endurance) << c.full << " " << c.current;
    }
    EXPECT_EQ(HitsColor(nullptr), UIColor::DarkGray);
    EXPECT_EQ(ArmorColor(nullptr), UIColor::DarkGray);
    EXPECT_EQ(ArmorDamageColor(nullptr), UIColor::DarkGray);
}

TEST_F(InfoPanels, ArmourColoursAtTheirBoundaries) {
    GearPtr armour = Top(GG_EXARMOR, GS_BODY, 4);
    const int32_t ma = MaxTArmor(armour);
    // The cases below are worked out for a total of 12. Any other total would move the limits, so
    // the test stops here.
    ASSERT_EQ(ma, 12);
    struct Case {
        int32_t left;
        UIColor color;
    };
    // Black from three quarters (9) up, Blue above a quarter (3).
    const Case cases[] = {{12, UIColor::Black}, {9, UIColor::Black},     {8, UIColor::Blue},
                          {4, UIColor::Blue},   {3, UIColor::LightGray}, {0, UIColor::LightGray}};
    for (const Case& c : cases) {
        // Stores the loss, not the remainder: 8 points left of 12 is written as 4.
        SetNAtt(armour->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, ma - c.left);
        EXPECT_EQ(ArmorDamageColor(armour), c.color) << c.left;
    }
    // Having no armour at all is told apart from armour worn down to 0, which is LightGray.
    EXPECT_EQ(ArmorDamageColor(Item(0, 0)), UIColor::Magenta) << "no armour";
    // Worn armour counts toward the wearer's total.
    GearPtr body = Top(GG_MODULE, GS_BODY, 2);
    // Measured before the vest goes on, because afterwards the body's total includes it.
    const int32_t own = MaxTArmor(body);
    GearPtr vest = Inv(body, GG_EXARMOR, GS_BODY, 2);
    EXPECT_EQ(MaxTArmor(body), own + GearMaxArmor(vest));
}

TEST_F(InfoPanels, NumbersOutsideTheirTablesLeaveTheirItemOut) {
    Piloted m = Mecha(10, 10, 1);
    // 9 is none of the eight compass directions, so neither the facing mark nor the tail mark may
    // appear in the nine cells searched below.
    SetNAtt(m.mek.mecha->NA, NAG_LOCATION, NAS_D, 9);
    DisplayGearInfo(m.mek.mecha, gb);
    for (int y = 3; y <= 5; ++y) {
        for (int x = 53; x <= 55; ++x) {
            EXPECT_NE(Term().TextAt(x, y), "+");
            // The centre cell holds the height, so it is left out of the search for the tail mark.
            if (!(x == 54 && y == 4)) {
                EXPECT_NE(Term().TextAt(x, y), "=");
            }
        }
    }
    // A move mode and a form outside their tables: no names.
    SetNAtt(m.mek.mecha->NA, NAG_ACTION, NAS_MOVEMODE, 7);
    m.mek.mecha->S = 12;
    DisplayGearInfo(m.mek.mecha, gb, UIZone::ZONE_INFO, false);
    // The two blanks are followed directly by the bracket, so nothing was printed for the mode,
    // yet the rest of the row is still there.
    EXPECT_EQ(Cells(8, 51, 78).substr(0, 3), "  (") << "motion row without a mode name";
    EXPECT_NE(Cells(7, 51, 78).find("  PV:"), std::string::npos);
    m.mek.mecha->S = GS_BATTROID;

    // A repair kit for a skill outside the table: no skill title.
    GearPtr kit = Top(GG_REPAIRFUEL, 99, 30);
    GearInfo(gb, kit, kX1, kY1, kX2, kY2, UIColor::White);
    // Only the skill's row is blank. The next row still shows the kit's 30 points, so an unknown
    // skill does not stop the rest of the panel.
    EXPECT_EQ(Cells(4, 51, 78), "");
    EXPECT_NE(Cells(5, 51, 78).find("30 DP"), std::string::npos);

    // A pen outside the terrain table: a blank glyph and no name.
    MapEditInfo(99, 0, 3, 4);
    // The whole inner row is compared, so any name after the brackets would fail the check.
    EXPECT_EQ(Cells(2, 51, 78), "[ ]");
}

}  // namespace
