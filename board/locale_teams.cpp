// Teams and attitudes.  A team's stand toward another is read from its
// team gear (a GG_TEAM component of the scene, S the team number; the last
// of one number decides) and, without one, from the parity rule: odd teams
// and even teams are enemies, teams of one parity allies, team 0 neither.
// Attitudes are one-way.  Team gears hold their attitudes in group -1, the
// group of positions, so they are never taken for gears on the board.
#include <cstdlib>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"

namespace {

// Lancemates count as the player's own side: callers fold both numbers with this before they
// compare teams or look up a team gear.
int32_t AsPlayer(int32_t team) { return team == NAV_LANCEMATETEAM ? NAV_DEFPLAYERTEAM : team; }

// A gear that stands for itself on the board: present, and not a team gear.
bool BoardGear(GearPtr g) { return GearPresent(g) && g->G != GG_TEAM; }

bool IsTeamGear(GearPtr g) { return g != nullptr && g->G == GG_TEAM; }

// The attitude of team A toward B: from A's team gear when it has one,
// else none (hasGear false).
int32_t Attitude(GearPtr scene, int32_t a, int32_t b, bool& hasGear) {
    GearPtr t = LocateTeam(scene, a);
    hasGear = t != nullptr;
    // When A has a gear but b does not fit in 16 bits, hasGear stays true, so the answer is
    // neutral and the parity rule is not consulted.
    if (t == nullptr || b < INT16_MIN || b > INT16_MAX) return NAV_ARENEUTRAL;
    return NAttValue(t->NA, NAG_SIDEREACTION, static_cast<int16_t>(b));
}

void SetAttitude(GearPtr team, int32_t other, int32_t value) {
    // An unfit number is dropped, not cut down: 65537 cast to 16 bits would become 1 and change
    // the stance toward team 1.
    if (other < INT16_MIN || other > INT16_MAX) return;
    SetNAtt(team->NA, NAG_SIDEREACTION, static_cast<int16_t>(other), value);
}

// In C++ -3 % 2 is -1, so without abs the odd teams -3 and 5 would not match.
bool SameParity(int32_t a, int32_t b) { return (std::abs(a) % 2) == (std::abs(b) % 2); }

GearPtr SceneOf(const GameBoard* gb) { return gb == nullptr ? nullptr : gb->Scene; }

// A team gear with no name of its own: the name GearName shows for it is
// the generic "Platonic Form", which is never empty.
bool Anonymous(GearPtr team) {
    return GearSAttValue(team, "NAME").empty() && GearSAttValue(team, "NAME_I18N").empty() &&
           GearSAttValue(team, "NAME_RENAME").empty();
}

template <typename Test>
int16_t CountMasters(const GameBoard* gb, int32_t team, Test working) {
    if (gb == nullptr) return 0;
    int16_t n = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        // The count stops at INT16_MAX instead of wrapping to a negative number, which would read
        // as an empty team.
        if (BoardGear(g) && working(g) && OnTheMap(g) && GearTeam(g) == team && n < INT16_MAX) ++n;
    }
    return n;
}

// The best skill counts in full and every other one adds a fifth of itself, rounded down. Skills
// 12, 7 and 4 give best 12 and sum 2 + 1 + 0, so the result is 12 + 3 - 2 = 13.
struct SkillSum {
    int16_t best = 0;
    int32_t sum = 0;
    void Add(int16_t s) {
        if (s > best) best = s;
        if (s >= 5) sum += s / 5;
    }
    // Add has put the best skill into sum as well, so its fifth is taken out again here. With no
    // skill above zero the result is 0.
    int16_t Result() const { return Clamp16(static_cast<int64_t>(best) + sum - best / 5); }
};

bool PilotHasSkill(GearPtr master, int16_t skill) {
    if (!GearActive(master)) return false;
    GearPtr pilot = LocatePilot(master);
    return pilot != nullptr && NAttValue(pilot->NA, NAG_SKILL, skill) > 0;
}

}  // namespace

int32_t GearTeam(GearPtr gear, bool lancematesAsPlayer) {
    // The 0 returned here is also a real team number, so callers that must tell the two apart test
    // BoardGear first.
    if (!BoardGear(gear)) return 0;
    const int32_t team = NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM);
    return lancematesAsPlayer ? AsPlayer(team) : team;
}

GearPtr LocateTeam(GearPtr scene, int32_t team) {
    if (!GearPresent(scene)) return nullptr;
    GearPtr found = nullptr;
    for (GearPtr g = scene->SubCom; g != nullptr; g = g->Next) {
        if (g->G == GG_TEAM && g->S == team) found = g;
    }
    return found;
}

GearPtr LocateTeam(const GameBoard* gb, int32_t team) { return LocateTeam(SceneOf(gb), team); }

bool AreEnemies(GearPtr scene, int32_t a, int32_t b) {
    a = AsPlayer(a);
    b = AsPlayer(b);
    if (a == b) return false;
    bool hasGear = false;
    const int32_t att = Attitude(scene, a, b, hasGear);
    // A gear settles the matter alone: any stance in it other than NAV_AREENEMIES means no enmity,
    // even between an odd and an even team.
    if (hasGear) return att == NAV_AREENEMIES;
    // This follows the gear lookup, so a gear numbered 0, or a stance toward team 0, still counts;
    // only parity leaves team 0 out.
    if (a == 0 || b == 0) return false;
    return !SameParity(a, b);
}

bool AreEnemies(const GameBoard* gb, int32_t a, int32_t b) { return AreEnemies(SceneOf(gb), a, b); }

bool AreEnemies(const GameBoard* gb, GearPtr a, GearPtr b) {
    if (!BoardGear(a) || !BoardGear(b)) return false;
    return AreEnemies(gb, GearTeam(a), GearTeam(b));
}

bool AreAllies(GearPtr scene, int32_t a, int32_t b) {
    a = AsPlayer(a);
    b = AsPlayer(b);
    // A team is its own ally whatever its gear says, and this holds for team 0 too.
    if (a == b) return true;
    bool hasGear = false;
    const int32_t att = Attitude(scene, a, b, hasGear);
    if (hasGear) return att == NAV_AREALLIES;
    if (a == 0 || b == 0) return false;
    return SameParity(a, b);
}

bool AreAllies(const GameBoard* gb, int32_t a, int32_t b) { return AreAllies(SceneOf(gb), a, b); }

bool AreAllies(const GameBoard* gb, GearPtr a, GearPtr b) {
    // Without this test two gears that are not on the board would both read as team 0 and pass for
    // allies.
    if (!BoardGear(a) || !BoardGear(b)) return false;
    return AreAllies(gb, GearTeam(a), GearTeam(b));
}

void ForgetTeam(GearPtr scene, int32_t team) {
    if (!GearPresent(scene)) return;
    for (GearPtr g = scene->SubCom; g != nullptr; g = g->Next) {
        // Neutral is written into every team gear, so if NewTeamID hands the number out again, the
        // new team does not inherit old feuds.
        if (IsTeamGear(g)) SetAttitude(g, team, NAV_ARENEUTRAL);
    }
}

void DeclarationOfHostilities(GameBoard* gb, int32_t a, int32_t b) {
    if (a == 0 || b == 0 || a == b) return;
    // The penalties must come before the loop below, which makes the two teams enemies. Attacking
    // a team that is no enemy costs 5 of trait 2; if that team was not hostile in return, trait 1
    // loses 25 as well.
    if (a > 0 && b > 0 && !AreEnemies(gb, a, b)) {
        SetTeamReputation(gb, a, 2, -5);
        if (!AreEnemies(gb, b, a)) {
            SetTeamReputation(gb, a, 1, -25);
            if (a == NAV_DEFPLAYERTEAM) SetTrigger(gb, "PLAYERVILLAIN");
        }
    }
    GearPtr scene = SceneOf(gb);
    if (!GearPresent(scene)) return;
    for (GearPtr t = scene->SubCom; t != nullptr; t = t->Next) {
        if (!IsTeamGear(t)) continue;
        if (t->S == a) SetAttitude(t, b, NAV_AREENEMIES);
        else if (t->S == b) SetAttitude(t, a, NAV_AREENEMIES);
        else if (AreAllies(gb, t->S, b)) SetAttitude(t, a, NAV_AREENEMIES);
    }
}

void SetTeamReputation(GameBoard* gb, int32_t team, int16_t trait, int16_t amount) {
    if (gb == nullptr) return;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        // Inactive masters and those off the map are changed too, unlike in CountMasters.
        if (BoardGear(g) && IsMasterGear(g) && GearTeam(g) == team) AddReputation(g, trait, amount);
    }
}

void DeleteObsoleteTeams(GameBoard* gb) {
    GearPtr scene = SceneOf(gb);
    if (!GearPresent(scene)) return;
    GearPtr t = scene->SubCom;
    while (t != nullptr) {
        // The successor is read first because RemoveGear may take t out of the list.
        GearPtr next = t->Next;
        // An empty team keeps its gear if it is the player's, has a non-zero STAT_WANDERMON or
        // bears a name.
        if (IsTeamGear(t) && NumActiveMasters(gb, t->S) <= 0 && t->S != NAV_DEFPLAYERTEAM &&
            t->Stat[STAT_WANDERMON] == 0 && Anonymous(t)) {
            ForgetTeam(scene, t->S);
            RemoveGear(scene->SubCom, t);
        }
        t = next;
    }
}

int32_t NewTeamID(GearPtr scene) {
    if (scene == nullptr) {
        ErrorMessage("ERROR: NewTeamID(): Scene is NIL.");
        return 0;
    }
    if (!GearPresent(scene)) ErrorMessage("ERROR: NewTeamID(): Scene is GG_DisposeGear.");
    // Team numbers carried by gears in InvCom count as taken even without a team gear. With 4 the
    // highest there and team gears 1 and 7, the new number is 8.
    int32_t highest = MaxIDTag(scene->InvCom, NAG_LOCATION, NAS_TEAM);
    for (GearPtr g = scene->SubCom; g != nullptr; g = g->Next) {
        if (IsTeamGear(g) && g->S > highest) highest = g->S;
    }
    return highest < INT32_MAX ? highest + 1 : highest;
}

int16_t NumActiveMasters(const GameBoard* gb, int32_t team) { return CountMasters(gb, team, GearActive); }

int16_t NumOperationalMasters(const GameBoard* gb, int32_t team) {
    return CountMasters(gb, team, GearOperational);
}

int16_t TeamSkill(GearPtr list, int16_t skill) {
    SkillSum s;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g) && IsMasterGear(g)) s.Add(SkillValue(g, skill));
    }
    return s.Result();
}

int16_t TeamSkill(const GameBoard* gb, int32_t team, int16_t skill) {
    if (gb == nullptr) return 0;
    SkillSum s;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        // Lancemates are folded into the player's team here, so a query for NAV_DEFPLAYERTEAM
        // includes them and one for NAV_LANCEMATETEAM matches nobody.
        if (BoardGear(g) && IsMasterGear(g) && GearTeam(g, true) == team) s.Add(SkillValue(g, skill));
    }
    return s.Result();
}

bool TeamHasSkill(GearPtr list, int16_t skill) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g) && IsMasterGear(g) && PilotHasSkill(g, skill)) return true;
    }
    return false;
}

bool TeamHasSkill(const GameBoard* gb, int32_t team, int16_t skill) {
    if (gb == nullptr) return false;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (BoardGear(g) && IsMasterGear(g) && GearTeam(g, true) == team && PilotHasSkill(g, skill)) return true;
    }
    return false;
}

bool TeamCanSeeTarget(const GameBoard* gb, int32_t team, GearPtr target) {
    if (!BoardGear(target)) return false;
    if (AreAllies(gb, team, GearTeam(target))) return true;
    if (IsMasterGear(target)) {
        for (NAttPtr n = target->NA; n != nullptr; n = n->Next) {
            // The entry's S is the team that spotted the target. Sightings are shared one way: the
            // asking team must regard the spotter as an ally.
            if (n->G == NAG_VISIBILITY && n->V == NAV_SPOTTED && AreAllies(gb, team, n->S)) return true;
        }
        return false;
    }
    const Point p = GearCurrentLocation(target);
    // Anything but a master depends on its tile's Visible flag, which is the same for all teams;
    // OnTheMap guards the tile lookup.
    return gb != nullptr && OnTheMap(p.X, p.Y) && gb->Map(p.X, p.Y).Visible;
}

bool MekCanSeeTarget(const GameBoard* gb, GearPtr observer, GearPtr target) {
    if (!BoardGear(observer) || !BoardGear(target)) return false;
    return TeamCanSeeTarget(gb, GearTeam(observer), target);
}

bool IsSafeArea(GameBoard* gb) {
    if (gb == nullptr) return false;
    // This query changes the scene: obsolete team gears are removed even when the answer turns out
    // to be false.
    DeleteObsoleteTeams(gb);
    GearPtr scene = gb->Scene;
    if (GearPresent(scene)) {
        if (AStringHasBString(GearSAttValue(scene, "SPECIAL"), "UNSAFE")) return false;
        for (GearPtr t = scene->SubCom; t != nullptr; t = t->Next) {
            // A positive STAT_WANDERMON makes the area unsafe even while no enemy stands on the
            // map.
            if (IsTeamGear(t) && t->Stat[STAT_WANDERMON] > 0) return false;
        }
    }
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        // Only the other team's stance toward the player is asked, so a team the player hates but
        // which bears no enmity itself leaves the area safe.
        if (BoardGear(g) && IsMasterGear(g) && GearOperational(g) && OnTheMap(g) &&
            AreEnemies(gb, GearTeam(g), NAV_DEFPLAYERTEAM)) {
            return false;
        }
    }
    return true;
}
