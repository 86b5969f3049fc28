// Finding gears on a tile: counts, the n-th match, the best match, the
// filters of location patterns, and lookup by unique id.
#include <gtest/gtest.h>

#include "kinds/hvmovers.h"
#include "tests/support/boardmake.h"

namespace {

// Each test adds gears to the fixture's board one by one, then asks the search functions what they
// find on a tile. The order of adding matters, since a later gear has to displace an earlier one
// by rank and not merely by coming last. The pattern rows and the helpers for the player's view
// look at the same tile, so their counts have to agree.
class Finders : public hvtest::BoardTest {};

TEST_F(Finders, NthMatchFallsBackToTheLast) {
    GearPtr a = Item(3, 3);
    // A gear on the next tile: a search that ignored X would count 3 and give this one as the
    // second match.
    Item(4, 3);
    GearPtr b = Item(3, 3);
    EXPECT_EQ(NumGearsXY(gb, 3, 3), 2);
    EXPECT_EQ(FindGearXY(gb, 3, 3, 1), a);
    EXPECT_EQ(FindGearXY(gb, 3, 3, 2), b);
    EXPECT_EQ(FindGearXY(gb, 3, 3, 3), b) << "fewer matches than asked: the last";
    EXPECT_EQ(FindGearXY(gb, 3, 3, 0), a) << "below 1 counts as 1";
    EXPECT_EQ(FindGearXY(gb, 9, 9, 1), nullptr);
    // Only the kind is changed and the gear stays linked, so the count drops from 2 to 1 because
    // of G alone.
    a->G = GG_DISPOSEGEAR;
    EXPECT_EQ(NumGearsXY(gb, 3, 3), 1);
    a->G = GG_SWAG;
}

TEST_F(Finders, BestMatchHigherThenOperationalThenLarger) {
    Terrain(5, 5, 5, 5, 21);  // deep water: walkers at -2, skimmers at 0
    GearPtr swimmer = Walker(5, 5, 2);
    Piloted skimmer = Mecha(5, 5, 2, false);  // no pilot: a wreck
    Sub(skimmer.mek.body, GG_MOVESYS, GS_HOVERJETS, 10);
    Move(skimmer.mek.mecha, MM_SKIM, NAV_NORMSPEED);
    // The comparison below rests on this height; at -2 the wreck would merely tie with the
    // walkers.
    ASSERT_EQ(MekAltitude(gb, skimmer.mek.mecha), 0);
    // Added after the skimmer and operational, yet at -2 against 0 it must not displace the higher
    // wreck.
    GearPtr later = Walker(5, 5, 2);
    EXPECT_EQ(FindBlockerXYZ(gb, 5, 5, LP_ANYHEIGHT), skimmer.mek.mecha)
        << "the higher gear wins, operational or not; a lower one never replaces it";
    (void)swimmer;
    (void)later;

    // At one height: an operational gear replaces a wreck.
    Piloted wreck = Mecha(8, 8, 2, false);
    GearPtr pc = Walker(8, 8, 2);
    EXPECT_EQ(FindBlockerXYZ(gb, 8, 8, 0), pc);
    // Both operational: the larger scale replaces, the smaller does not.
    Piloted big = Mecha(8, 8, 2);
    EXPECT_EQ(FindBlockerXYZ(gb, 8, 8, 0), big.mek.mecha);
    // A smaller operational gear added last, so a search that takes the newest match would fail
    // here.
    Walker(8, 8, 2);
    EXPECT_EQ(FindBlockerXYZ(gb, 8, 8, 0), big.mek.mecha);
    (void)wreck;
    EXPECT_EQ(FindBlockerXYZ(gb, 9, 9, 0), nullptr);
}

TEST_F(Finders, PatternFilters) {
    gb->Map(10, 10).Visible = true;
    GearPtr master = Walker(10, 10, 2);  // unspotted by the player
    Item(10, 10);
    GearPtr usable = Item(10, 10);
    SetSAtt(usable->SA, "USE <Print 1>");
    GearPtr closed = Door(10, 10, true);
    Door(10, 10, false);
    Walker(11, 10, 2);

    struct Case {
        const char* what;
        int16_t z;
        bool visibles;
        int16_t filter;
        int16_t count;
    };
    const Case cases[] = {
        {"any gear", LP_ANYHEIGHT, false, 0, 5},
        {"masters", LP_ANYHEIGHT, false, LP_MUSTBEMASTER, 1},
        {"blockers", LP_ANYHEIGHT, false, LP_MUSTBEBLOCKER, 2},
        {"non-masters", LP_ANYHEIGHT, false, LP_MUSTNOTBEMASTER, 4},
        {"usable", LP_ANYHEIGHT, false, LP_MUSTBEUSABLE, 3},
        {"visible only", LP_ANYHEIGHT, true, 0, 4},
        {"visible masters", LP_ANYHEIGHT, true, LP_MUSTBEMASTER, 0},
        {"height 0", 0, false, 0, 5},
        {"height 3: only what reaches it", 3, false, 0, 2},
        {"height -1", -1, false, 0, 2},
        {"height 5 blockers", 5, false, LP_MUSTBEBLOCKER, 1},
    };
    for (const Case& c : cases) {
        LPattern p;
        p.X = 10;
        p.Y = 10;
        p.Z = c.z;
        // The trigger is set for each row: with filter 0 all 5 gears still count, and
        // LP_MUSTBEUSABLE leaves 3, the scripted item and the two doors.
        p.Trigger = "USE";
        p.Only_Visibles = c.visibles;
        p.Only_Masters = c.filter;
        EXPECT_EQ(NumMatchesPresent(gb, p), c.count) << c.what;
    }
    EXPECT_EQ(NumVisibleItemsAtSpot(gb, 10, 10), 4);
    EXPECT_EQ(NumVisibleUsableGearsXY(gb, 10, 10, "USE"), 3);
    EXPECT_EQ(FindVisibleUsableGearXY(gb, 10, 10, 1, "USE"), usable);
    // The walker blocks too and was added first, but it is unspotted, so the closed door is the
    // answer.
    EXPECT_EQ(FindVisibleBlockerAtSpot(gb, 10, 10), closed);
    EXPECT_EQ(NumVisibleGears(gb, 10, 10), 4);
    EXPECT_EQ(GetVisibleItemAtSpot(gb, 10, 10, 2), usable);
    EXPECT_NE(FindVisibleItemAtSpot(gb, 10, 10), nullptr);
    EXPECT_EQ(FindVisibleGear(gb, 11, 10, 1), nullptr) << "the tile is not seen";
    EXPECT_TRUE(IsBlocker(master));
    Wreck(closed);
    EXPECT_FALSE(IsBlocker(closed)) << "a destroyed door blocks nothing";
}

TEST_F(Finders, LocateByUniqueId) {
    GearPtr a = Walker(1, 1, 1);
    Piloted m = Mecha(2, 2, 1);
    SetNAtt(a->NA, NAG_EPISODEDATA, NAS_UID, 5);
    // The id sits on a pilot inside a mecha, so a walk along the top-level gears alone would miss
    // it.
    SetNAtt(m.pilot->NA, NAG_EPISODEDATA, NAS_UID, 9);
    EXPECT_EQ(LocateMekByUID(gb, 5), a);
    EXPECT_EQ(LocateMekByUID(gb, 9), m.pilot) << "the whole tree of the board's gears";
    EXPECT_EQ(LocateMekByUID(gb, 0), nullptr) << "id 0, which every gear without one holds";
    EXPECT_EQ(LocateMekByUID(gb, 7), nullptr);
    EXPECT_EQ(LocateMekByUID(nullptr, 5), nullptr);
}

}  // namespace
