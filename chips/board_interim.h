// The board records the chips use, taken from the board module.  Until that
// module is in this tree a minimal board stands in here (only while
// board/locale.h is missing), so the chip runtime can be built and tested.
#pragma once

#if __has_include("board/locale.h")
#include "board/locale.h"
#else
#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/gears.h"

struct GameBoard {
    bool ArenaMode = false;
    GearPtr ArenaSource = nullptr;
    std::string CampaignFileName;
    std::string CampaignName;
    int32_t ComTime = 0;
    int16_t Scale = 2;
    bool QuitTheGame = false;
    int16_t ReturnCode = 0;
    GearPtr Scene = nullptr;
    GearPtr Meks = nullptr;
};

inline constexpr int16_t NAG_LOCATION = -1;
inline constexpr int16_t NAS_X = 0;
inline constexpr int16_t NAS_Y = 1;
inline constexpr int16_t NAS_TEAM = 4;
inline constexpr int16_t NAV_DEFPLAYERTEAM = 1;
inline constexpr int16_t NAV_LANCEMATETEAM = -3;

inline std::unordered_set<const GameBoard*>& InterimLiveBoards() {
    static std::unordered_set<const GameBoard*> boards;
    return boards;
}
inline GameBoard* NewMap() {
    GameBoard* b = new GameBoard;
    InterimLiveBoards().insert(b);
    return b;
}
inline void DisposeMap(GameBoard*& board) {
    if (board == nullptr) return;
    GameBoard* b = board;
    board = nullptr;
    InterimLiveBoards().erase(b);
    DisposeGear(b->Meks);
    DisposeGear(b->Scene);
    delete b;
}
inline bool IsLiveBoard(const GameBoard* board) { return board != nullptr && InterimLiveBoards().count(board) != 0; }
inline bool OnTheMap(int16_t x, int16_t y) { return x >= 1 && x <= 50 && y >= 1 && y <= 50; }
inline bool OnTheMap(GearPtr gear) {
    GearPtr root = FindRoot(gear);
    if (!GearPresent(gear) || root == nullptr) return false;
    return OnTheMap(static_cast<int16_t>(NAttValue(root->NA, NAG_LOCATION, NAS_X)),
                    static_cast<int16_t>(NAttValue(root->NA, NAG_LOCATION, NAS_Y)));
}
#endif

#if !__has_include("board/locale.h")
#include "core/texutil.h"
// The game clock as days and hh:mm:ss.
inline std::string TimeString(int32_t seconds) {
    auto two = [](int32_t v) { return std::string(v < 10 ? "0" : "") + BStr(v); };
    return BStr(seconds / 86400) + " " + two((seconds / 3600) % 24) + ":" + two((seconds / 60) % 60) + ":" +
           two(seconds % 60);
}
#endif
