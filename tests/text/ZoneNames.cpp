// The cell zone of every zone name the game logic passes.
#include <gtest/gtest.h>

#include <map>

#include "tests/text/texttest.h"

namespace {

TEST(ZoneNames, EveryNameHasItsRow) {
    using Z = UIZone;
    // Lists the zone number for each name by hand, as a second source to compare with
    // TextZoneNumber. Many names share a number, and 0 stands for no zone. Two rows for the same
    // name would not be noticed here, since a map keeps only the first.
    const std::map<Z, int> expected = {
        {Z::None, 0},
        {Z::ZONE_MAP, 1}, {Z::ZONE_CHARGENCHAR, 1}, {Z::ZONE_CHARVIEWCHAR, 1},
        {Z::ZONE_CLOCK, 2}, {Z::ZONE_TARGETDISTANCE, 2}, {Z::ZONE_FHQTITLE, 2}, {Z::ZONE_CHARVIEWCAPTION, 2},
        {Z::ZONE_BPINSTRUCTIONS, 2}, {Z::ZONE_SHOPCASH, 2}, {Z::ZONE_PHONEINSTRUCTIONS, 2},
        {Z::ZONE_INFO, 3}, {Z::ZONE_PCINFO, 3}, {Z::ZONE_TARGETINFO, 3}, {Z::ZONE_FHQINFO, 3},
        {Z::ZONE_CHARVIEWDESC, 3}, {Z::ZONE_SHOPINFO, 3}, {Z::ZONE_BPHEADER, 3},
        {Z::ZONE_MENU, 4}, {Z::ZONE_MENURIGHT, 4}, {Z::ZONE_CENTERMENU, 4}, {Z::ZONE_GAMEOPTIONMENU, 4},
        {Z::ZONE_FHQMENU, 4}, {Z::ZONE_CHARVIEWMENU, 4}, {Z::ZONE_BPINFO, 4},
        {Z::ZONE_MENU1, 5}, {Z::ZONE_MENU1RIGHT, 5}, {Z::ZONE_MENU11RIGHT, 5}, {Z::ZONE_MENU12RIGHT, 5},
        {Z::ZONE_FHQMENU1, 5},
        {Z::ZONE_MENU2, 6}, {Z::ZONE_MENU2RIGHT, 6}, {Z::ZONE_FHQMENU2, 6},
        {Z::ZONE_DIALOG, 7}, {Z::ZONE_HQPILOTS, 8}, {Z::ZONE_HQMECHA, 9},
        {Z::ZONE_CHARGENMENU, 10}, {Z::ZONE_TITLESCREENMENU, 10},
        {Z::ZONE_CHARGENDESC, 11}, {Z::ZONE_CHARGENHINT, 11},
        {Z::ZONE_INTERACTSTATUS, 12}, {Z::ZONE_SHOPNPCNAME, 12}, {Z::ZONE_SHOPPCNAME, 12},
        {Z::ZONE_INTERACTINFO, 12},
        {Z::ZONE_INTERACTMENU, 13}, {Z::ZONE_SHOPMENU, 13}, {Z::ZONE_SHOPBOTTOM, 13},
        {Z::ZONE_INTERACTMSG, 14}, {Z::ZONE_SHOPTEXT, 14},
        {Z::ZONE_INTERACTTOTAL, 15}, {Z::ZONE_SHOPTOP, 15}, {Z::ZONE_BPTOTAL, 15},
        {Z::ZONE_DUMMY16, 16}, {Z::ZONE_EQPMENU, 17}, {Z::ZONE_INVMENU, 18},
        {Z::ZONE_CHARGENPROMPT, 19}, {Z::ZONE_CHARGENCAPTION, 19}, {Z::ZONE_BIOGRAPHY, 20},
        {Z::ZONE_SKILLGENMENU, 21}, {Z::ZONE_SKILLGENDESC, 22}, {Z::ZONE_SUBINFO, 23},
        {Z::ZONE_FACTORY_CAPTION, 24}, {Z::ZONE_FACTORY_PARTS, 25},
        {Z::ZONE_YESNOTOTAL, 26}, {Z::ZONE_MEMOTOTAL, 26}, {Z::ZONE_YESNOPROMPT, 27}, {Z::ZONE_MEMOTEXT, 27},
        {Z::ZONE_YESNOMENU, 28}, {Z::ZONE_MEMOMENU, 28}, {Z::ZONE_USAGEPROMPT, 29}, {Z::ZONE_USAGEMENU, 30},
        {Z::ZONE_MORETEXT, 31}, {Z::ZONE_HQMENU, 32}, {Z::ZONE_HQMENU2, 33}, {Z::ZONE_HQMENU3, 34},
        {Z::ZONE_TEXTINPUTPROMPT, 35}, {Z::ZONE_TEXTINPUT, 36}, {Z::ZONE_TEXTINPUTBIGBOX, 37},
        // Pictures and the pager's prompt: nothing is drawn there.
        {Z::ZONE_TITLESCREENLOGO, 0}, {Z::ZONE_TITLESCREENVERSION, 0}, {Z::ZONE_INTERACTPHOTO, 0},
        {Z::ZONE_INTERACTPHOTOFRAME, 0}, {Z::ZONE_SHOPNPCPORTRAIT, 0}, {Z::ZONE_SHOPPCPORTRAIT, 0},
        {Z::ZONE_MOREPROMPT, 0},
    };
    // The loop takes ZONE_DUMMY16 as the last name and expects the values from 0 up to it without
    // a gap. A name added before it needs a row in the table; one added after it also needs this
    // bound moved.
    const int last = static_cast<int>(Z::ZONE_DUMMY16);
    for (int v = 0; v <= last; ++v) {
        const auto zone = static_cast<Z>(v);
        const auto it = expected.find(zone);
        // Has to stop the test, because the next line reads through the iterator.
        ASSERT_NE(it, expected.end()) << "zone name " << v << " has no row in this table";
        EXPECT_EQ(TextZoneNumber(zone), it->second) << "zone name " << v;
    }
    // Catches the opposite mistake: the loop finds names without a row, and this finds rows whose
    // value lies outside the loop's range.
    EXPECT_EQ(expected.size(), (size_t)last + 1);
}

TEST(ZoneNames, NamesGiveTheFittedRectangle) {
    // Constructed first because ZoneOf returns rectangles already fitted to a screen, here the
    // default 80 x 25.
    texttest::Screen screen;
    // The name leads to zone 13, whose fitted rectangle starts at (3, 13). The picture zone leads
    // to number 0 and gives a rectangle of zeros, which callers can tell from a real one because
    // screen columns start at 1.
    const ZoneRect shop = ZoneOf(UIZone::ZONE_SHOPMENU);
    EXPECT_EQ(shop.X1, 3);
    EXPECT_EQ(shop.Y1, 13);
    const ZoneRect none = ZoneOf(UIZone::ZONE_INTERACTPHOTO);
    EXPECT_EQ(none.X1, 0);
    EXPECT_EQ(none.X2, 0);
}

TEST(ZoneNames, ColourNamesTheTextScreensLack) {
    struct Case {
        UIColor color;
        uint8_t byte, r, g, b;
    };
    // Several names fall together on one terminal colour: BrightYellow, StatusFair and
    // NeutralBrown are all 14, and StatusCritical and EnemyRed are both 4. Rows with the same byte
    // must carry the same red, green and blue, so a changed palette entry has to be changed in
    // each of them.
    const Case cases[] = {
        {UIColor::DarkGrey, 8, 128, 128, 128},      {UIColor::TextboxGrey, 7, 192, 192, 192},
        {UIColor::BrightYellow, 14, 255, 255, 0},  {UIColor::StatusPerfect, 10, 0, 255, 0},
        {UIColor::StatusOK, 2, 0, 128, 0},         {UIColor::StatusFair, 14, 255, 255, 0},
        {UIColor::StatusBad, 12, 255, 0, 0},       {UIColor::StatusCritical, 4, 192, 0, 0},
        {UIColor::StatusKO, 8, 128, 128, 128},     {UIColor::Brown, 6, 128, 96, 0},
        {UIColor::MenuItem, 3, 0, 128, 128},       {UIColor::EnemyRed, 4, 192, 0, 0},
        {UIColor::NeutralBrown, 14, 255, 255, 0},  {UIColor::BorderBlue, 1, 0, 0, 192},
        {UIColor::InfoHiLight, 10, 0, 255, 0},     {UIColor::StdWhite, 15, 255, 255, 255},
    };
    for (const Case& c : cases) {
        // The byte and the three channels are checked separately, since a right palette number
        // with a wrong RGB value would otherwise go unnoticed.
        const TermColor t = ColorOf(c.color);
        EXPECT_EQ(t.Byte, c.byte) << (int)c.color;
        EXPECT_EQ(t.R, c.r) << (int)c.color;
        EXPECT_EQ(t.G, c.g) << (int)c.color;
        EXPECT_EQ(t.B, c.b) << (int)c.color;
    }
}

}  // namespace
