// Frozen maps: storing a scene's map under its name, finding it without
// regard to case, getting it back as a new board, and removing records.
#include <gtest/gtest.h>

#include "board/locale.h"
#include "tests/support/logcapture.h"

namespace {

// Records form a linked list headed by maps_, each with its own copy of a board's tiles. Freezing
// puts a new record at the front or replaces the one of the same name; unfreezing builds a
// separate board from the record and unlinks it. The list head is passed by reference, so these
// calls can change maps_ itself. A board that was unfrozen belongs to the test, which has to
// dispose of it.
int Count(FrozenLocationPtr list) {
    int n = 0;
    for (; list != nullptr; list = list->Next) ++n;
    return n;
}

class Frozen : public ::testing::Test {
protected:
    void TearDown() override {
        DisposeFrozenLocation(maps_);
        DisposeMap(gb_);
    }
    FrozenLocationPtr maps_ = nullptr;
    // The test framework builds a new fixture for each test, so each starts with a fresh board and
    // no records.
    GameBoard* gb_ = NewMap();
};

TEST_F(Frozen, FreezingTwiceKeepsOneRecordFoundInAnyCase) {
    gb_->Map(3, 4).Terr = 23;
    FreezeLocation("Town", gb_, maps_);
    // The board is changed between the two calls so that the copies can be told apart: 23 is the
    // older, 2 the newer.
    gb_->Map(3, 4).Terr = 2;
    FreezeLocation("Town", gb_, maps_);
    EXPECT_EQ(Count(maps_), 1);
    FrozenLocationPtr fl = FindFrozenLocation("TOWN", maps_);
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(fl->Name, "Town");
    EXPECT_EQ(fl->Map(3, 4).Terr, 2) << "the newer copy replaced the older";
    EXPECT_EQ(gb_->Map(3, 4).Terr, 2) << "the board itself is untouched";
}

TEST_F(Frozen, UnfreezingGivesBackTerrainAndSeenTilesAndConsumesTheRecord) {
    gb_->Map(1, 1).Terr = 4;
    gb_->Map(50, 50).Terr = 42;
    gb_->Map(17, 9).Visible = true;
    gb_->Map(50, 1).Visible = true;
    FreezeLocation("Cave", gb_, maps_);
    FreezeLocation("Town", gb_, maps_);
    GameBoard* back = UnfreezeLocation("cave", maps_);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Map == gb_->Map);
    EXPECT_TRUE(back->Map(17, 9).Visible);
    EXPECT_EQ(back->Map(50, 50).Terr, 42);
    EXPECT_EQ(back->Scale, 2);
    EXPECT_TRUE(IsLiveBoard(back));
    EXPECT_EQ(FindFrozenLocation("Cave", maps_), nullptr);
    EXPECT_EQ(Count(maps_), 1);
    DisposeMap(back);
}

TEST_F(Frozen, UnknownNameGivesNoneAndLeavesTheList) {
    FreezeLocation("Town", gb_, maps_);
    FrozenLocationPtr before = maps_;
    EXPECT_EQ(UnfreezeLocation("Castle", maps_), nullptr);
    EXPECT_EQ(maps_, before);
    EXPECT_EQ(Count(maps_), 1);
    EXPECT_EQ(FindFrozenLocation("Castle", maps_), nullptr);
}

TEST_F(Frozen, RemovingFrontMiddleAndAStrangerRecord) {
    FreezeLocation("A", gb_, maps_);
    FreezeLocation("B", gb_, maps_);
    FreezeLocation("C", gb_, maps_);  // list: C B A
    RemoveFrozenLocation(maps_, FindFrozenLocation("B", maps_));
    EXPECT_EQ(Count(maps_), 2);
    EXPECT_EQ(maps_->Name, "C");
    EXPECT_EQ(maps_->Next->Name, "A");
    // Removing the front record has to move maps_ on to the next one, while removing B above had
    // to join C to A.
    RemoveFrozenLocation(maps_, maps_);
    ASSERT_EQ(Count(maps_), 1);
    EXPECT_EQ(maps_->Name, "A");

    FrozenLocationPtr stranger = nullptr;
    CreateFrozenLocation(stranger)->Name = "Stranger";
    hvtest::LogCapture log;
    // The record is on another list, so it is neither unlinked nor freed; that is why its name can
    // still be read and it is disposed of below.
    RemoveFrozenLocation(maps_, stranger);
    EXPECT_TRUE(log.Has("ERROR- RemoveFrozenLocation asked to remove a link that doesnt exist."));
    EXPECT_EQ(Count(maps_), 1);
    EXPECT_EQ(maps_->Name, "A");
    EXPECT_EQ(stranger->Name, "Stranger");
    DisposeFrozenLocation(stranger);
    EXPECT_EQ(stranger, nullptr);
}

}  // namespace
