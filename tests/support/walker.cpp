/*
 * Finds a gear on the board by name and works out the hero's next move toward it. StepToward does
 * the search and answers in keypad numbers, and NextStepKey feeds that answer through KeypadKey to
 * get the bound key. The queries after it share the same name lookup, so they judge the same gear
 * the walk heads for. They and NextStepKey read the board and hero from the PCACTIONRD globals,
 * while StepToward takes both as arguments.
 */
#include "tests/support/walker.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvprop.h"
#include "player/pcaction.h"

namespace hvtest {
namespace {

// Follows only the Next chain from Meks, so gears carried inside others are not found; of several
// with one name the first on the map wins. GB is not checked here, so callers rule out null first.
GearPtr FindTarget(const GameBoard* GB, const std::string& name) {
    const std::string wanted = UpCase(name);
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (GearPresent(g) && OnTheMap(g) && UpCase(GearName(g)) == wanted) return g;
    }
    return nullptr;
}

// Map coordinates start at 1: tile (1,1) gives 0 and (XMAX,YMAX) gives XMAX * YMAX - 1, the last
// slot.
int Index(int x, int y) { return (y - 1) * XMAX + (x - 1); }

// A door stands on the tile: a bump opens it, so the path may go through.
// A secret door not found yet is wall to the walker.
bool DoorAt(const GameBoard* GB, int x, int y) {
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_METATERRAIN && g->S == GS_METADOOR && OnTheMap(g) &&
            g->Stat[STAT_METAVISIBILITY] <= 0) {
            const Point p = GearCurrentLocation(g);
            if (p.X == x && p.Y == y) return true;
        }
    }
    return false;
}

}  // namespace

int16_t StepToward(const GameBoard* GB, GearPtr hero, const std::string& targetName) {
    if (GB == nullptr || !GearPresent(hero) || !OnTheMap(hero)) return 0;
    GearPtr target = FindTarget(GB, targetName);
    if (target == nullptr) return 0;
    const Point start = GearCurrentLocation(hero);
    const Point goal = GearCurrentLocation(target);
    // The start tile is marked before the search and could never be met as the goal, so leaving
    // here spares a flood of the board that would also end in 0.
    if (start.X == goal.X && start.Y == goal.Y) return 0;
    // Breadth-first from the hero; each tile remembers the first step that
    // reached it.
    std::vector<int16_t> firstStep(static_cast<size_t>(XMAX * YMAX), -1);
    std::deque<Point> open;
    // Directions run 0 to 7, so 8 marks the hero's tile as visited yet with no first step taken.
    firstStep[static_cast<size_t>(Index(start.X, start.Y))] = 8;
    open.push_back(start);
    while (!open.empty()) {
        const Point p = open.front();
        open.pop_front();
        const int16_t via = firstStep[static_cast<size_t>(Index(p.X, p.Y))];
        for (int16_t d = 0; d < 8; ++d) {
            const int16_t x = static_cast<int16_t>(p.X + ANGDIR[d].X), y = static_cast<int16_t>(p.Y + ANGDIR[d].Y);
            if (!OnTheMap(x, y) || firstStep[static_cast<size_t>(Index(x, y))] >= 0) continue;
            // Next to the hero the direction itself is the first step; farther out it is
            // inherited. A path going 0, 0, 1 still carries 0 when it arrives.
            const int16_t step = via == 8 ? d : via;
            // Tested before IsBlocked, because the target's own tile may count as blocked by the
            // gear standing there.
            if (x == goal.X && y == goal.Y) return REVERSE_RL_D[step];
            // Terrain the hero cannot enter and standing gears (seen or not)
            // block alike.
            if (IsBlocked(hero, GB, x, y) && !DoorAt(GB, x, y)) continue;
            // Marked when queued, not when taken out, so a tile enters the queue once and keeps
            // its shortest route.
            firstStep[static_cast<size_t>(Index(x, y))] = step;
            open.push_back(Point{x, y});
        }
    }
    return 0;
}

uint8_t KeypadKey(int16_t keypad) {
    static constexpr int COMMANDS[10] = {0,        KMC_SOUTHWEST, KMC_SOUTH, KMC_SOUTHEAST, KMC_WEST,
                                         0,        KMC_EAST,      KMC_NORTHWEST, KMC_NORTH, KMC_NORTHEAST};
    // Turns away 0 and 5 before their filler zeros in COMMANDS could be used as a place in KEYMAP.
    if (keypad < 1 || keypad > 9 || keypad == 5) return 0;
    return static_cast<uint8_t>(KEYMAP[COMMANDS[keypad]].KCODE);
}

uint8_t NextStepKey(const std::string& targetName) {
    // With no turn being played the board is null, StepToward gives 0 and KeypadKey passes that on
    // as 0.
    return KeypadKey(StepToward(PCACTIONRD_GB, PCACTIONRD_PC, targetName));
}

bool HeroStandsOn(const std::string& targetName) {
    if (PCACTIONRD_GB == nullptr || !GearPresent(PCACTIONRD_PC) || !OnTheMap(PCACTIONRD_PC)) return false;
    GearPtr target = FindTarget(PCACTIONRD_GB, targetName);
    if (target == nullptr) return false;
    const Point hero = GearCurrentLocation(PCACTIONRD_PC);
    const Point spot = GearCurrentLocation(target);
    return hero.X == spot.X && hero.Y == spot.Y;
}

bool BesideButUnseen(const std::string& targetName) {
    if (PCACTIONRD_GB == nullptr || !GearPresent(PCACTIONRD_PC) || !OnTheMap(PCACTIONRD_PC)) return false;
    GearPtr target = FindTarget(PCACTIONRD_GB, targetName);
    if (target == nullptr || !IsMasterGear(target) || MekVisible(PCACTIONRD_GB, target)) return false;
    const Point hero = GearCurrentLocation(PCACTIONRD_PC);
    const Point spot = GearCurrentLocation(target);
    // The larger of the two offsets counts eight-way steps: (1,-1) gives 1 and is beside, (2,0)
    // gives 2 and is not. The hero's own tile, at 0, passes too.
    return std::max(std::abs(spot.X - hero.X), std::abs(spot.Y - hero.Y)) <= 1;
}

bool InSight(const std::string& targetName) {
    if (PCACTIONRD_GB == nullptr) return false;
    GearPtr target = FindTarget(PCACTIONRD_GB, targetName);
    return target != nullptr && MekVisible(PCACTIONRD_GB, target);
}

}  // namespace hvtest
