// Line of sight, obscurement and vision.  Sight is traced step by step
// along a line between two points with a height each (SolveLine); terrain
// adds its obscurement where the line runs along its surface and blocks
// where the line passes below its top, and metaterrain does the same
// through the shadow map.  From that follow spotting rolls, cover, the
// tiles the player's side has seen and the per-team visibility marks.
//
// CHEAT_FIX_SOLVELINE chooses a true three-dimensional line; without it
// the height follows its own two-dimensional stepping.  The shadow map is
// rebuilt lazily, at most once per game second.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdlib>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rpgdice.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "kinds/movement.h"
#include "ui/frontend.h"

namespace {

// CheckLOS rolls the first skill for the observer and the second for a target hiding in cover.
constexpr int16_t SKILL_AWARENESS = 11;
constexpr int16_t SKILL_STEALTH = 25;

bool BoardGear(GearPtr g) { return GearPresent(g) && g->G != GG_TEAM; }

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// Tiles count from 1 and heights from LOWSHADOW. Nothing is checked here, so callers must pass a
// tile on the map and a height within LOWSHADOW..HISHADOW. A cell of -1 is solid; otherwise it
// holds the summed obscurement.
int16_t& Shadow(int32_t x, int32_t y, int32_t z) {
    return SHADOW_MAP[x - 1][y - 1][z - LOWSHADOW];
}

int32_t ClampHeight(int32_t z) { return z < LOWSHADOW ? LOWSHADOW : (z > HISHADOW ? HISHADOW : z); }

void RefreshShadowMap(const GameBoard* gb) {
    // The stamp is compared with the game time, so metaterrain that changes within one second
    // shows only after the clock moves or UpdateShadowMap is called directly.
    if (gb != nullptr && SHADOW_MAP_UPDATE < gb->ComTime) UpdateShadowMap(gb);
}

// Tenths of a tile, truncated toward zero, with the shift that makes a
// negative coordinate fall into the tile below.
template <typename Int>
Int FromTenths(Int t) {
    // Without the shift, -5 would truncate to tile 0; with it, -15 / 10 gives tile -1.
    if (t < 0) t -= 10;
    return t / 10;
}

// The two-dimensional stepping without the switch, in the integer type
// given (the result is the same in any type wide enough).
template <typename Int>
Point Step2DIn(Int x1, Int y1, Int x2, Int y2, Int n) {
    Point p;
    // Equal ends have no longer axis, and the division by ady below would be by zero.
    if (x1 == x2 && y1 == y2) {
        p.X = Clamp16(x1);
        p.Y = Clamp16(y1);
        return p;
    }
    // Positions are kept in tenths from the tile's centre. The longer axis moves a full tile per
    // step and the other its share: from (1, 1) to (5, 3), step 1 gives 25 and 20, tile (2, 2),
    // and step 3 gives 45 and 30, tile (4, 3).
    Int x = 10 * x1 + 5;
    Int y = 10 * y1 + 5;
    const Int dx = x2 - x1;
    const Int dy = y2 - y1;
    const Int adx = dx < 0 ? -dx : dx;
    const Int ady = dy < 0 ? -dy : dy;
    if (adx > ady) {
        x += dx > 0 ? 10 * n : -10 * n;
        y += (10 * n * dy) / adx;
    } else {
        y += dy > 0 ? 10 * n : -10 * n;
        x += (10 * n * dx) / ady;
    }
    p.X = Clamp16(FromTenths(x));
    p.Y = Clamp16(FromTenths(y));
    return p;
}

// Board lines are short: their arithmetic fits 32 bits, which divides
// several times faster than 64; anything larger takes the wide path.
Point Step2D(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t n) {
    // Within this limit the largest product is 10 * 1000 * 2000, or 20 million, well inside 32
    // bits.
    constexpr int64_t SMALL = 1000;
    if (Abs(x1) <= SMALL && Abs(y1) <= SMALL && Abs(x2) <= SMALL && Abs(y2) <= SMALL && Abs(n) <= SMALL) {
        return Step2DIn<int32_t>(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                                 static_cast<int32_t>(y2), static_cast<int32_t>(n));
    }
    return Step2DIn<int64_t>(x1, y1, x2, y2, n);
}

// n × d / m rounded to the nearest integer, a half to the even neighbour.
int64_t RoundHalfEven(int64_t num, int64_t den) {
    // The divisor must be positive. A negative remainder is first turned into a floored division
    // so that halves are judged alike on both sides of zero: 5/2 gives 2, 7/2 gives 4, and -5/2
    // goes to -3 with remainder 1, then up to -2.
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) {
        q -= 1;
        r += den;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return q;
}

Point Step3DFixed(int64_t x1, int64_t y1, int64_t z1, int64_t x2, int64_t y2, int64_t z2, int64_t n) {
    const int64_t dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    // The axis with the largest difference moves exactly one unit per step, so step m lands on the
    // far end and a larger n continues beyond it. From (0, 0, 0) to (4, 2, 1), step 1 gives (1, 0,
    // 0) and step 3 gives (3, 2, 1).
    const int64_t m = std::max({Abs(dx), Abs(dy), Abs(dz)});
    Point p;
    if (m == 0) {
        p.X = Clamp16(x1);
        p.Y = Clamp16(y1);
        p.Z = Clamp16(z1);
        return p;
    }
    p.X = Clamp16(x1 + RoundHalfEven(n * dx, m));
    p.Y = Clamp16(y1 + RoundHalfEven(n * dy, m));
    p.Z = Clamp16(z1 + RoundHalfEven(n * dz, m));
    return p;
}

// The tile a gear stands on and its height; false off the map.
bool GearSpot(const GameBoard* gb, GearPtr gear, Point& p) {
    if (!BoardGear(gear)) return false;
    p = GearCurrentLocation(gear);
    // The height comes from MekAltitude, not from the location, and p is filled even when the map
    // test then fails.
    p.Z = MekAltitude(gb, gear);
    return OnTheMap(p.X, p.Y);
}

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

}  // namespace

int16_t SolveLine_Get_MaxN(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2) {
    int64_t m = std::max(Abs(int64_t{x2} - x1), Abs(int64_t{y2} - y1));
    // Height adds steps only for the true three-dimensional line: a vertical line of 3 levels has
    // 3 steps with the switch and none without.
    if (CHEAT_FIX_SOLVELINE) m = std::max(m, Abs(int64_t{z2} - z1));
    return Clamp16(m);
}

int16_t SolveLine_Get_RangedN(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2,
                              int32_t range) {
    if (!CHEAT_FIX_SOLVELINE) return Clamp16(range);
    const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1, dz = int64_t{z2} - z1;
    if (dx == 0 && dy == 0 && dz == 0) return 1;
    const int64_t m = std::max({Abs(dx), Abs(dy), Abs(dz)});
    const double l = std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz));
    // A line of length l takes m steps, so a range takes m * range / l of them, rounded up and at
    // least 1. From (0, 0) to (3, 4), a range of 5 needs 4 steps and a range of 3 needs 2.4, so 3.
    const double steps = static_cast<double>(m) * range;
    if (steps < l) return 1;
    return Clamp16(static_cast<int64_t>(std::ceil(steps / l)));
}

int16_t SolveLine_Get_RangedN(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t range) {
    return SolveLine_Get_RangedN(x1, y1, 0, x2, y2, 0, range);
}

Point SolveLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
    if (CHEAT_FIX_SOLVELINE) {
        Point p = Step3DFixed(x1, y1, 0, x2, y2, 0, n);
        p.Z = 0;
        return p;
    }
    return Step2D(x1, y1, x2, y2, n);
}

Point SolveLine(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2, int32_t n) {
    if (CHEAT_FIX_SOLVELINE) return Step3DFixed(x1, y1, z1, x2, y2, z2, n);
    Point p = Step2D(x1, y1, x2, y2, n);
    const int64_t m = std::max(Abs(int64_t{x2} - x1), Abs(int64_t{y2} - y1));
    // The height is stepped as a flat line of its own, with the horizontal step count as X and the
    // height as Y. Rising from 0 to 2 over 4 steps, it passes 1, 1, 2, 2.
    p.Z = Step2D(0, z1, m, z2, n).Y;
    return p;
}

void UpdateShadowMap(const GameBoard* gb) {
    for (auto& column : SHADOW_MAP) {
        for (auto& tile : column) {
            for (int16_t& z : tile) z = 0;
        }
    }
    // Without a board the map is left cleared and its stamp unchanged, so the next refresh with a
    // board still compares against the old time.
    if (gb == nullptr) return;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_METATERRAIN || !NotDestroyed(g)) continue;
        const Point p = GearCurrentLocation(g);
        if (!OnTheMap(p.X, p.Y)) continue;
        // Metaterrain fills its whole column from LOWSHADOW up to its own altitude, cut at the top
        // of the map.
        const int32_t top = std::min<int32_t>(g->Stat[STAT_ALTITUDE], HISHADOW);
        const bool solid = g->Stat[STAT_PASS] < -99;
        for (int32_t z = LOWSHADOW; z <= top; ++z) {
            int16_t& v = Shadow(p.X, p.Y, z);
            // Solid wins whatever the order of the list: once a cell is -1, later gears leave it
            // so. Otherwise they add up, 1 and 2 making 3.
            if (solid) v = -1;
            else if (v != -1) v = Clamp16(int32_t{v} + g->Stat[STAT_OBSCUREMENT]);
        }
    }
    SHADOW_MAP_UPDATE = gb->ComTime;
}

// Reads the shadow map as it stands, so callers refresh it first, as CalcObscurement does. Terrain
// level with the line does not block, only terrain above it.
bool TileBlocksLOS(const GameBoard* gb, int32_t x, int32_t y, int32_t z) {
    if (gb == nullptr || !OnTheMap(x, y)) return false;
    z = ClampHeight(z);
    return Shadow(x, y, z) == -1 || TileTerrain(gb, x, y).Altitude > z;
}

// Returns -1 for a blocked line or unusable input, otherwise the obscurement summed over steps 1
// to n. The starting tile is not a step of its own, so the sum can differ when the ends are
// swapped.
int16_t CalcObscurement(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2,
                        const GameBoard* gb) {
    if (gb == nullptr) return -1;
    RefreshShadowMap(gb);
    if (!OnTheMap(x1, y1) || !OnTheMap(x2, y2)) return -1;
    const bool fixed = CHEAT_FIX_SOLVELINE;
    const int32_t n = SolveLine_Get_MaxN(x1, y1, z1, x2, y2, z2);
    int32_t o = 0;
    bool blocked = false;
    bool unbroken = true, blockSeen = false, atStart = true;
    Point previous{-1, -1, -1};
    Point b;
    Point p;
    for (int32_t i = 1; i <= n; ++i) {
        p = SolveLine(x1, y1, z1, x2, y2, z2, i);
        const bool on = OnTheMap(p.X, p.Y);
        const TerrDesc& t = TileTerrain(gb, p.X, p.Y);
        // Only terrain whose top is level with the line obscures; a line passing above it gathers
        // nothing.
        if (t.Altitude == p.Z) {
            o += t.Obscurement;
            if (on && p.Z >= LOWSHADOW && p.Z <= HISHADOW && Shadow(p.X, p.Y, p.Z) > 0) o += Shadow(p.X, p.Y, p.Z);
        }
        if (TileBlocksLOS(gb, p.X, p.Y, p.Z)) {
            if (!fixed) {
                // The far end's own tile never blocks.
                if (!(i == n && !blocked)) blocked = true;
            } else {
                // With the switch on, a block is provisional: the first blocking point is kept,
                // and the two exceptions, for the observer's own tile and the far end's, are
                // settled later.
                blocked = true;
                if (!blockSeen) {
                    blockSeen = true;
                    b = p;
                }
            }
        } else if (fixed) {
            // The first clear step after a block shows that the block did not reach the far end.
            // Only a block that began at step 1 can be forgiven here, because atStart drops at the
            // first clear step.
            if (blocked) {
                unbroken = false;
                // What blocked lay in the observer's own tile, at or below it.
                if (atStart && previous.X == x1 && previous.Y == y1 && z1 >= previous.Z) blocked = false;
            }
            atStart = false;
        }
        previous = p;
    }
    if (!fixed) return blocked ? -1 : Clamp16(o);
    if (!blocked) return Clamp16(o);
    // Only the far end's own tile blocked, at or below the far end.
    if (unbroken && blockSeen && b.X == p.X && b.Y == p.Y && p.Z >= b.Z) return Clamp16(o);
    return -1;
}

int16_t CalcObscurement(GearPtr gear, int32_t x, int32_t y, const GameBoard* gb) {
    Point from;
    if (gb == nullptr || !GearSpot(gb, gear, from) || !OnTheMap(x, y)) return -1;
    // The line aims at the surface of the tile, so the tile's own obscurement can count as well.
    return CalcObscurement(from.X, from.Y, from.Z, x, y, TileTerrain(gb, x, y).Altitude, gb);
}

int16_t CalcObscurement(GearPtr a, GearPtr b, const GameBoard* gb) {
    Point from, to;
    if (gb == nullptr || !GearSpot(gb, a, from) || !GearSpot(gb, b, to)) return -1;
    return CalcObscurement(from.X, from.Y, from.Z, to.X, to.Y, to.Z, gb);
}

bool IsInCover(const GameBoard* gb, GearPtr gear) {
    RefreshShadowMap(gb);
    Point p;
    if (gb == nullptr || !GearSpot(gb, gear, p)) return false;
    // Anything below level 0 is in cover, whatever the terrain. Above level 0, a gear higher than
    // its terrain has none, even inside metaterrain.
    if (p.Z < 0) return true;
    const TerrDesc& t = TileTerrain(gb, p.X, p.Y);
    if (t.Altitude < p.Z) return false;
    if (t.Obscurement > 0) return true;
    return Shadow(p.X, p.Y, ClampHeight(p.Z)) > 0;
}

bool CheckLOS(const GameBoard* gb, GearPtr observer, GearPtr target) {
    if (!BoardGear(observer) || !BoardGear(target)) return false;
    const int16_t o = CalcObscurement(observer, target, gb);
    // A line without any obscurement is seen without a roll, whatever the target's stealth.
    if (o == 0) return true;
    int32_t s = MechaStealthRating(target);
    const int16_t boardScale = gb != nullptr ? gb->Scale : 0;
    // Stealth shifts by the target's distance from the board's scale, so the same rating counts
    // differently on boards of another scale.
    s -= STEALTH_PER_SCALE * (int32_t{target->Scale} - boardScale);
    const int32_t r = int32_t{RollStep(SkillValue(observer, SKILL_AWARENESS))} - o;
    // The roll is made even for a blocked line and only then discarded. A tie goes to the target.
    if (o == -1 || r <= s) return false;
    // Only a skilled target in cover and not at full speed gets a second contest. The observer's
    // roll is reused there, and this time a tie goes to the observer.
    if (!IsInCover(gb, target) || NAttValue(target->NA, NAG_ACTION, NAS_MOVEACTION) == NAV_FULLSPEED ||
        !HasSkill(target, SKILL_STEALTH)) {
        return true;
    }
    return r >= RollStep(Clamp16(int32_t{SkillValue(target, SKILL_STEALTH)} + 5));
}

void RevealMek(const GameBoard* gb, GearPtr gear, GearPtr spotter) {
    if (!BoardGear(gear) || !BoardGear(spotter)) return;
    const int32_t team = Team(spotter);
    // The mark is stored on the seen gear under the spotter's team number. That key has 16 bits,
    // so a number outside them is ignored instead of being cut to another team's.
    if (team < INT16_MIN || team > INT16_MAX) return;
    SetNAtt(gear->NA, NAG_VISIBILITY, static_cast<int16_t>(team), NAV_SPOTTED);
    // A newly seen gear shows at once; the repaint leaves the board as it is.
    RedrawTile(const_cast<GameBoard*>(gb), gear);
}

void CheckVisibleArea(GameBoard* gb, GearPtr gear) {
    Point p;
    if (gb == nullptr || !GearSpot(gb, gear, p)) return;
    const int32_t r = MappingRange(gear, gb->Scale);
    const bool fixed = CHEAT_FIX_SOLVELINE;
    const int32_t xLo = std::max<int32_t>(1, p.X - r), xHi = std::min<int32_t>(XMAX, p.X + r);
    const int32_t yLo = std::max<int32_t>(1, p.Y - r), yHi = std::min<int32_t>(YMAX, p.Y + r);
    for (int32_t x = xLo; x <= xHi; ++x) {
        for (int32_t y = yLo; y <= yHi; ++y) {
            Tile& tile = gb->Map(x, y);
            // Tiles already seen are skipped, which saves the trace; nothing here makes a tile
            // unseen again.
            if (tile.Visible) continue;
            const int16_t alt = TileTerrain(gb, x, y).Altitude;
            // Without the switch the line runs from the tile to the gear, so the exception for the
            // far end covers the gear's own tile instead of the one looked at.
            const int16_t o = fixed ? CalcObscurement(p.X, p.Y, p.Z, x, y, alt, gb)
                                    : CalcObscurement(x, y, alt, p.X, p.Y, p.Z, gb);
            // Obscurement counts as extra distance: with a range of 10, a tile 7 away is seen at
            // obscurement 3 but not at 4.
            if (o != -1 && Range(p.X, p.Y, x, y) + o <= r) {
                tile.Visible = true;
                RedrawTile(gb, static_cast<int16_t>(x), static_cast<int16_t>(y));
            }
        }
    }
}

void VisionCheck(GameBoard* gb, GearPtr gear) {
    if (gb == nullptr || !BoardGear(gear) || !GearOperational(gear)) return;
    // The gear loses the marks others have on it before the loop, so each team must spot it
    // afresh. Its own marks on other gears stay.
    StripNAtt(gear, NAG_VISIBILITY);
    for (GearPtr q = gb->Meks; q != nullptr; q = q->Next) {
        if (!BoardGear(q) || !OnTheMap(q)) continue;
        // Both directions are tried, and an existing sighting skips the roll. Only master gears
        // are spotted or look back, and those looking back must be operational.
        if (!MekCanSeeTarget(gb, gear, q) && IsMasterGear(q) && CheckLOS(gb, gear, q)) RevealMek(gb, q, gear);
        if (IsMasterGear(q) && GearOperational(q) && !MekCanSeeTarget(gb, q, gear) && CheckLOS(gb, q, gear)) {
            RevealMek(gb, gear, q);
        }
    }
    const int32_t team = Team(gear);
    // Only these two teams uncover tiles for the player; others just exchange marks.
    if (team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM) CheckVisibleArea(gb, gear);
    RedrawTile(gb, gear);
}

GearPtr SeekTarget(const GameBoard* gb, GearPtr gear) {
    if (gb == nullptr || !BoardGear(gear)) return nullptr;
    const int32_t d = ((NAttValue(gear->NA, NAG_LOCATION, NAS_D) % 8) + 8) % 8;
    auto inArcs = [gear, d](GearPtr c, std::initializer_list<int32_t> offsets) {
        for (int32_t k : offsets) {
            // With d in 0..7 and offsets down to -2, adding 8 keeps the arc number within 0..7.
            if (CheckArc(gear, c, static_cast<int16_t>((d + k + 8) % 8))) return true;
        }
        return false;
    };
    GearPtr best = nullptr;
    int32_t bestScore = 0;
    for (GearPtr c = gb->Meks; c != nullptr; c = c->Next) {
        if (!BoardGear(c) || !AreEnemies(gb, gear, c) || !MekCanSeeTarget(gb, gear, c) || !GearOperational(c)) {
            continue;
        }
        if (CHEAT_DONOTTARGETMATERIAL && c->G != GG_MECHA && c->G != GG_CHARACTER) continue;
        // The lowest score wins. The two octants at the facing cost nothing, the next one on
        // either side 5, and the rest 15: in the open, an enemy 12 ahead scores 12 and beats one 8
        // to the side (13) or 8 behind (23).
        int32_t score = int32_t{Range(gb, gear, c)} + CalcObscurement(gear, c, gb);
        if (!inArcs(c, {-2, -1, 0, 1})) score += 15;
        else if (!inArcs(c, {-1, 0})) score += 5;
        // A tie keeps the gear that comes first in the list.
        if (best == nullptr || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}
