// The board record: a new board's state, what disposing it frees, the set
// of live boards, and the walk over all tiles.
#include <gtest/gtest.h>

#include "board/locale.h"
#include "core/gears.h"
#include "tests/support/gearmake.h"

namespace {

// Follows boards from NewMap to DisposeMap: the state a new one starts in, what goes with it when
// it is disposed, and when IsLiveBoard answers true. Gears hung on Scene or Meks belong to the
// board from then on, unless the pointer is taken back before disposal. DisposeMap and
// DisposeCampaign null the caller's pointer, so a test that still needs the address copies it
// first. The last test steps NextPoint over the grid on its own, without a board.
TEST(Board, NewBoardIsOpenGroundUnseenScaleTwoClockZero) {
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    int tiles = 0;
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            EXPECT_EQ(gb->Map(x, y).Terr, 1);
            EXPECT_FALSE(gb->Map(x, y).Visible);
            ++tiles;
        }
    }
    EXPECT_EQ(tiles, 2500);
    EXPECT_EQ(gb->Scale, 2);
    EXPECT_EQ(gb->ComTime, 0);
    EXPECT_FALSE(gb->ArenaMode);
    EXPECT_FALSE(gb->QuitTheGame);
    EXPECT_EQ(gb->ReturnCode, 0);
    EXPECT_EQ(gb->Scene, nullptr);
    EXPECT_EQ(gb->Trig, nullptr);
    EXPECT_EQ(gb->Meks, nullptr);
    EXPECT_EQ(gb->ArenaSource, nullptr);
    EXPECT_TRUE(gb->CampaignName.empty());
    DisposeMap(gb);
    EXPECT_EQ(gb, nullptr);
}

TEST(Board, DisposingFreesSceneGearsAndQueue) {
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    GearPtr scene = NewGear(nullptr);
    scene->G = GG_SCENE;
    hvtest::AddBareSub(scene, GG_TEAM, 1);
    gb->Scene = scene;
    hvtest::AddBare(gb->Meks, nullptr, GG_CHARACTER);
    GearPtr mecha = hvtest::AddBare(gb->Meks, nullptr, GG_MECHA, 0, 5, 2);
    hvtest::AddBareSub(mecha, GG_MODULE, 1, 5, 2);
    StoreSAtt(gb->Trig, "Start");
    // ASan reports anything left behind.
    DisposeMap(gb);
    EXPECT_EQ(gb, nullptr);
    GameBoard* none = nullptr;
    DisposeMap(none);
    EXPECT_EQ(none, nullptr);
}

TEST(Board, SceneUnhookedFirstSurvives) {
    GameBoard* gb = NewMap();
    GearPtr adventure = NewGear(nullptr);
    adventure->G = GG_ADVENTURE;
    GearPtr scene = hvtest::AddBareSub(adventure, GG_SCENE, 7);
    gb->Scene = scene;
    gb->Scene = nullptr;  // the campaign unhooks a scene of its adventure
    // Disposal frees whatever Scene points to. With the hook cleared, the scene stays a child of
    // the adventure and is freed once, by DisposeGear at the end.
    DisposeMap(gb);
    EXPECT_EQ(scene->G, GG_SCENE);
    EXPECT_EQ(scene->S, 7);
    EXPECT_EQ(adventure->SubCom, scene);
    DisposeGear(adventure);
}

TEST(Board, LiveBoardsFromNewMapUntilDisposeMap) {
    GameBoard* a = NewMap();
    GameBoard* b = NewMap();
    EXPECT_TRUE(IsLiveBoard(a));
    EXPECT_TRUE(IsLiveBoard(b));
    EXPECT_FALSE(IsLiveBoard(nullptr));
    GameBoard stack;
    EXPECT_FALSE(IsLiveBoard(&stack)) << "a board not made by NewMap is not live";
    const GameBoard* gone = a;
    DisposeMap(a);
    // The address now belongs to freed memory, so the answer has to come without reading through
    // the pointer.
    EXPECT_FALSE(IsLiveBoard(gone));
    EXPECT_TRUE(IsLiveBoard(b));
    DisposeMap(b);
}

TEST(Board, CampaignOwnsSourceBoardAndMaps) {
    Campaign* camp = NewCampaign();
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->ComTime, 0);
    EXPECT_EQ(camp->GB, nullptr);
    EXPECT_EQ(camp->Maps, nullptr);
    EXPECT_EQ(camp->Source, nullptr);
    camp->Source = NewGear(nullptr);
    camp->GB = NewMap();
    hvtest::AddBare(camp->GB->Meks, nullptr, GG_CHARACTER);
    const GameBoard* board = camp->GB;
    // Freezing gives the campaign a stored map to own besides its source and its board, so
    // DisposeCampaign has three kinds of things to free.
    FreezeLocation("Town", camp->GB, camp->Maps);
    DisposeCampaign(camp);
    EXPECT_EQ(camp, nullptr);
    EXPECT_FALSE(IsLiveBoard(board));
}

TEST(Board, NextPointWalksEveryTileXFastest) {
    Point p{50, 7, 0};
    // Column 50 is the last, so the step wraps to column 1 of the next row: (50, 7) becomes (1,
    // 8).
    NextPoint(p);
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 8);

    p = Point{1, 1, 0};
    int visited = 0;
    int expectedX = 1, expectedY = 1;
    // NextPoint does not stop at the last tile: from (50, 50) it goes to (1, 51). A walk therefore
    // has to test Y itself.
    while (p.Y <= YMAX) {
        ASSERT_EQ(p.X, expectedX);
        ASSERT_EQ(p.Y, expectedY);
        ++visited;
        NextPoint(p);
        if (++expectedX > XMAX) {
            expectedX = 1;
            ++expectedY;
        }
    }
    EXPECT_EQ(visited, 2500);
    EXPECT_EQ(p.Y, 51);
    EXPECT_EQ(p.X, 1);
}

}  // namespace
