// Deployment: choosing a start tile for a gear joining the board (the
// player's party near its entry point, other teams in their homes or their
// own quarter of the map), then a facing, a unique id and its team's
// standing orders.  Every draw comes from the runtime generator, in the
// order the rules below take them.
#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "kinds/hvprop.h"
#include "kinds/movement.h"

namespace {

constexpr int32_t DEPLOY_CANDIDATES = 1000;
constexpr int32_t HOME_CANDIDATES_END = 250;  // home rules serve while the counter is above this
constexpr int32_t SPOT_CANDIDATES = 200;

bool BoardGear(GearPtr g) { return GearPresent(g) && g->G != GG_TEAM; }

Point At(int32_t x, int32_t y) { return Point{Clamp16(x), Clamp16(y), 0}; }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The map feature of the scene's tree named by the gear's HOME attribute.
GearPtr HomeOf(const GameBoard* gb, GearPtr g) {
    if (g == nullptr || gb == nullptr || !GearPresent(gb->Scene)) return nullptr;
    const std::string name = GearSAttValue(g, "HOME");
    if (name.empty()) return nullptr;
    GearPtr home = SeekGearByName(gb->Scene->SubCom, name);
    return home != nullptr ? home : SeekGearByName(gb->Scene->InvCom, name);
}

Point InRectangle(GearPtr feature) {
    const int32_t x = feature->Stat[STAT_XPOS] + Random(feature->Stat[STAT_MFWIDTH]);
    const int32_t y = feature->Stat[STAT_YPOS] + Random(feature->Stat[STAT_MFHEIGHT]);
    return At(x, y);
}

Point Anywhere() {
    const int32_t x = 1 + Random(XMAX);
    const int32_t y = 1 + Random(YMAX);
    return At(x, y);
}

// The quarter of a team without a team gear: X by an odd remainder of the
// team number modulo 4, Y by a remainder of 2 or 3.
Point OwnQuarter(int32_t team) {
    const int32_t r = team % 4;
    const int32_t x = (r % 2 == 1) ? 1 + Random(25) : 50 - Random(25);
    const int32_t y = (r == 2 || r == 3) ? 1 + Random(25) : 50 - Random(25);
    return At(x, y);
}

bool IsThreshold(const GameBoard* gb, int32_t x, int32_t y) {
    return OnTheMap(x, y) && gb->Map(x, y).Terr == TERRAIN_THRESHOLD;
}

// A good start tile for the gear; a blocked gear may change its move mode
// to one the tile lets it use (the mode of a failed try stays set).
bool GoodSpot(const GameBoard* gb, GearPtr gear, int32_t x, int32_t y) {
    if (IsBlocked(gear, gb, x, y)) {
        const TerrDesc& t = TileTerrain(gb, x, y);
        for (int16_t mode = MM_WALK; mode <= MM_FLY; ++mode) {
            if (!t.MMPass[mode] || BaseMoveRate(gear, mode) <= 0) continue;
            SetNAtt(gear->NA, NAG_ACTION, NAS_MOVEMODE, mode);
            if (!IsBlocked(gear, gb, x, y)) return true;
        }
        return false;
    }
    if (gear->G == GG_PROP) {
        if (IsThreshold(gb, x, y)) return false;
        for (int d = 0; d < 8; d += 2) {
            if (IsThreshold(gb, x + ANGDIR[d].X, y + ANGDIR[d].Y)) return false;
        }
        return true;
    }
    if (gear->G == GG_METATERRAIN && gear->S == GS_METADOOR) return true;
    return !IsThreshold(gb, x, y);
}

void SetPosition(GearPtr g, const Point& p) {
    SetNAtt(g->NA, NAG_LOCATION, NAS_X, p.X);
    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, p.Y);
}

}  // namespace

Point FindSpotNearSpot(const GameBoard* gb, GearPtr gear, int32_t x0, int32_t y0) {
    Point p;
    for (int32_t k = 0; k <= SPOT_CANDIDATES; ++k) {
        const int32_t r = k <= 50 ? 3 : (k <= 100 ? 4 : 7);
        const int32_t x = x0 + Random(r) - Random(r);
        const int32_t y = y0 + Random(r) - Random(r);
        p = At(x, y);
        // The 201st candidate is taken untested.
        if (k == SPOT_CANDIDATES || !IsBlocked(gear, gb, p.X, p.Y)) break;
    }
    return p;
}

Point FindSpotNearGate(const GameBoard* gb, GearPtr gear, int32_t gate) {
    if (gb == nullptr) return Point{};
    auto isGate = [gate](GearPtr g) {
        return GearPresent(g) && g->G == GG_METATERRAIN && g->Stat[STAT_DESTINATION] == gate;
    };
    GearPtr found = nullptr;
    for (GearPtr g = gb->Meks; g != nullptr && found == nullptr; g = g->Next) {
        if (isGate(g)) found = g;
    }
    if (found == nullptr && GearPresent(gb->Scene)) {
        for (GearPtr g = gb->Scene->InvCom; g != nullptr && found == nullptr; g = g->Next) {
            if (isGate(g)) found = g;
        }
    }
    if (found == nullptr) return Point{};
    const Point at = At(NAttValue(found->NA, NAG_LOCATION, NAS_X), NAttValue(found->NA, NAG_LOCATION, NAS_Y));
    if (found->Stat[STAT_PASS] >= -99) return at;
    const int32_t d = Random(8);
    for (int32_t i = 0; i < 8; ++i) {
        const DirVec v = ANGDIR[(d + i) % 8];
        const int32_t x = at.X + v.X, y = at.Y + v.Y;
        if (OnTheMap(x, y) && !IsBlocked(gear, gb, x, y)) return At(x, y);
    }
    return at;
}

Point FindDeploymentSpot(GameBoard* gb, GearPtr gear) {
    if (gb == nullptr || !BoardGear(gear)) return Point{-1, -1, 0};
    int32_t team = NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM);
    if (team == NAV_LANCEMATETEAM) team = NAV_DEFPLAYERTEAM;
    else if (team < 0) team = -team;
    const bool player = team == NAV_DEFPLAYERTEAM;
    GearPtr teamGear = LocateTeam(gb, team);
    Point h;
    if (teamGear != nullptr) {
        h = At(NAttValue(teamGear->NA, NAG_PARALOCATION, 0), NAttValue(teamGear->NA, NAG_PARALOCATION, 1));
    }
    GearPtr gearHome = HomeOf(gb, gear);
    GearPtr teamHome = HomeOf(gb, teamGear);
    GearPtr scene = GearPresent(gb->Scene) ? gb->Scene : nullptr;

    Point p;
    for (int32_t counter = DEPLOY_CANDIDATES; counter > 0;) {
        if (player && OnTheMap(PC_TEAM_X, PC_TEAM_Y)) {
            p = FindSpotNearSpot(gb, gear, PC_TEAM_X, PC_TEAM_Y);
        } else if (player && SCRIPT_GATE_TO_SEEK != 0) {
            p = FindSpotNearGate(gb, gear, SCRIPT_GATE_TO_SEEK);
            SCRIPT_GATE_TO_SEEK = 0;
        } else if (player && SCRIPT_TERRAIN_TO_SEEK != 0) {
            p = FindThisTerrain(gb, SCRIPT_TERRAIN_TO_SEEK);
            SCRIPT_TERRAIN_TO_SEEK = 0;
            if (p.X == 0 && p.Y == 0) p = Anywhere();
        } else if (player && scene != nullptr && NAttValue(scene->NA, NAG_PARALOCATION, 0) != 0) {
            p = At(NAttValue(scene->NA, NAG_PARALOCATION, 0), NAttValue(scene->NA, NAG_PARALOCATION, 1));
            SetNAtt(scene->NA, NAG_PARALOCATION, 0, 0);
            SetNAtt(scene->NA, NAG_PARALOCATION, 1, 0);
        } else if (gearHome != nullptr && counter > HOME_CANDIDATES_END) {
            p = InRectangle(gearHome);
        } else if (teamHome != nullptr && counter > HOME_CANDIDATES_END) {
            p = InRectangle(teamHome);
        } else if (teamGear != nullptr && OnTheMap(h.X, h.Y) && counter > HOME_CANDIDATES_END) {
            const int32_t x = h.X + Random(5) - Random(5);
            const int32_t y = h.Y + Random(5) - Random(5);
            p = At(Clamp(x, 1, XMAX), Clamp(y, 1, YMAX));
        } else if (team == 0 || teamGear != nullptr) {
            p = Anywhere();
        } else {
            p = OwnQuarter(team);
        }
        --counter;
        // The 1,000th candidate is taken untested.
        if (counter == 0) break;
        if (OnTheMap(p.X, p.Y) && GoodSpot(gb, gear, p.X, p.Y)) break;
    }
    // The first member of the player's team to land marks where the party
    // entered; the others gather around it.
    if (player && PC_TEAM_X == 0 && OnTheMap(p.X, p.Y)) {
        PC_TEAM_X = p.X;
        PC_TEAM_Y = p.Y;
    }
    return p;
}

void DeployMek(GameBoard* gb, GearPtr gear, bool onMap) {
    if (gb == nullptr || !BoardGear(gear)) return;
    GearPtr teamGear = LocateTeam(gb, NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM));
    if (onMap) GearUp(gear);
    GearPtr home = HomeOf(gb, gear);
    if (!onMap) {
        SetNAtt(gear->NA, NAG_LOCATION, NAS_X, 0);
        SetNAtt(gear->NA, NAG_LOCATION, NAS_Y, 0);
    } else {
        const int32_t x = NAttValue(gear->NA, NAG_LOCATION, NAS_X);
        const int32_t y = NAttValue(gear->NA, NAG_LOCATION, NAS_Y);
        const bool onBoard = OnTheMap(x, y);
        const bool inHome = onBoard && home != nullptr && x >= home->Stat[STAT_XPOS] &&
                            x <= home->Stat[STAT_XPOS] + home->Stat[STAT_MFWIDTH] && y >= home->Stat[STAT_YPOS] &&
                            y <= home->Stat[STAT_YPOS] + home->Stat[STAT_MFHEIGHT];
        if (!inHome) {
            if (!onBoard || !GearSAttValue(gear, "HOME").empty()) SetPosition(gear, FindDeploymentSpot(gb, gear));
            SetNAtt(gear->NA, NAG_LOCATION, NAS_D, Random(8));
        }
    }
    SetNAtt(gear->NA, NAG_EPISODEDATA, NAS_UID, Clamp32(int64_t{MaxIDTag(gb->Meks, NAG_EPISODEDATA, NAS_UID)} + 1));
    // A gear of the board's list is a top-level gear: no sibling, no parent.
    gear->Next = nullptr;
    gear->Parent = nullptr;
    AppendGear(gb->Meks, gear);
    if (GearPresent(teamGear)) SetNAtt(gear->NA, NAG_EPISODEDATA, NAS_ORDERS, teamGear->Stat[STAT_TEAMORDERS]);
}

void DeployMek(GameBoard* gb, GearPtr mecha, GearPtr pilot, int32_t team) {
    if (gb == nullptr || !BoardGear(mecha) || !BoardGear(pilot)) return;
    SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, team);
    SetNAtt(pilot->NA, NAG_LOCATION, NAS_TEAM, team);
    SetNAtt(pilot->NA, NAG_EPISODEDATA, NAS_UID, Clamp32(int64_t{MaxIDTag(gb->Meks, NAG_EPISODEDATA, NAS_UID)} + 2));
    if (!BoardMecha(mecha, pilot)) DeployMek(gb, pilot, false);
    DeployMek(gb, mecha, true);
}
