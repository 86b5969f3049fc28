// Attacks that reach more than one gear or a stretch of map: swarms spread
// a burst over the enemies near the aim point, blasts hit every tile their
// rays reach until a wall, lines hit everything up to the first wall,
// scene-content attacks place smoke, gas or drones, and explosions are
// blasts without an attacker.  Damage to the terrain itself lives here too.
//
// Each routine records its announcement and animations in the attack
// history and resolves every target on its own request.  The stencil holds
// only the tiles of the area being resolved; the blast's working array never
// reaches beyond 16 tiles of its centre, whatever radius a caller passes.
#include <algorithm>
#include <vector>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

StencilMap Stencil;

namespace {

constexpr int8_t DBA_MAYBE = 0;
constexpr int8_t DBA_TRUE = 1;
constexpr int8_t DBA_FALSE = -1;
constexpr int BLAST_SIZE = 2 * MAX_BLAST_RATING + 1;

// Skills a drone is given from its launcher.
constexpr int16_t SKILL_SMALLARMS = 6;
constexpr int16_t SKILL_DODGE = 10;

// The blast's working array, indexed -16..16 around the centre.
struct BlastArray {
    int8_t Cells[BLAST_SIZE][BLAST_SIZE];
    int8_t& operator()(int x, int y) {
        return Cells[(size_t)(x + MAX_BLAST_RATING)][(size_t)(y + MAX_BLAST_RATING)];
    }
};

std::string Sprite(GearPtr g) { return SAttValue(g->SA, SDL_POINTANIMATION); }

// The attacker's announcement: "#1" the pilot, "#2" the weapon.
void Announce(const char* section, GearPtr attacker) {
    RecordAnnouncement(
        ReplaceHash(I18N_MsgString(section, "fires"), PilotName(FindMaster(attacker)), GearName(attacker)));
}

// Where the attacker stands: its root's tile and altitude.
Point AttackerSpot(GameBoard* gb, GearPtr attacker) {
    Point p = GearCurrentLocation(attacker);
    p.Z = MekAltitude(gb, FindRoot(attacker));
    return p;
}

// The gears standing on the tile now, in board order; collected before any
// is attacked, since an attack may relink ejected pilots into the board.
std::vector<GearPtr> GearsAt(GameBoard* gb, int32_t x, int32_t y) {
    std::vector<GearPtr> out;
    const int16_t n = NumGearsXY(gb, (int16_t)x, (int16_t)y);
    for (int16_t t = 1; t <= n; ++t) out.push_back(FindGearXY(gb, (int16_t)x, (int16_t)y, t));
    return out;
}

// A ray of the blast from its centre toward (xt, yt): the first tile that
// blocks sight is hit, everything behind it is shadowed, and a shadowed
// tile also stops every later ray that reaches it.
void CheckLine(GameBoard* gb, BlastArray& work, int32_t x0, int32_t y0, int32_t z0, int32_t xt, int32_t yt,
               int32_t rng) {
    bool wall = false;
    const int16_t steps = SolveLine_Get_RangedN(0, 0, xt, yt, rng);
    for (int32_t t = 1; t <= steps; ++t) {
        const Point p = SolveLine(0, 0, xt, yt, t);
        if (std::abs(p.X) > MAX_BLAST_RATING || std::abs(p.Y) > MAX_BLAST_RATING) break;
        if (!OnTheMap(x0 + p.X, y0 + p.Y)) continue;
        int8_t& cell = work(p.X, p.Y);
        if (wall) cell = DBA_FALSE;
        if (cell == DBA_FALSE) break;
        if (cell == DBA_MAYBE) cell = DBA_TRUE;
        if (TileBlocksLOS(gb, x0 + p.X, y0 + p.Y, z0)) wall = true;
    }
}

void CastBlastRays(GameBoard* gb, BlastArray& work, int32_t x0, int32_t y0, int32_t z0, int32_t r) {
    auto ray = [&](int32_t xt, int32_t yt) { CheckLine(gb, work, x0, y0, z0, xt, yt, r); };
    ray(0, r);
    ray(0, -r);
    ray(r, 0);
    ray(-r, 0);
    ray(r, r);
    ray(r, -r);
    ray(-r, r);
    ray(-r, -r);
    for (int32_t x = -r + 1; x <= -1; ++x) {
        ray(x, -r);
        ray(x, r);
    }
    for (int32_t x = r - 1; x >= 1; --x) {
        ray(x, -r);
        ray(x, r);
    }
    for (int32_t y = -r + 1; y <= -1; ++y) {
        ray(r, y);
        ray(-r, y);
    }
    for (int32_t y = r - 1; y >= 1; --y) {
        ray(r, y);
        ray(-r, y);
    }
}

// Random(n) - Random(n), the two draws in that order.
int32_t Jitter(int32_t n) {
    const int32_t a = Random(n);
    return a - Random(n);
}

// A new gear of the board gets the next unique id.
void GiveUniqueID(GameBoard* gb, GearPtr g) {
    SetNAtt(g->NA, NAG_EPISODEDATA, NAS_UID, Clamp32(int64_t{MaxIDTag(gb->Meks, NAG_EPISODEDATA, NAS_UID)} + 1));
}

void PlaceAt(GearPtr g, int32_t x, int32_t y) {
    SetNAtt(g->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, y);
}

// The prototype a scene-content attack places; none for no content or one
// that cannot be loaded.
GearPtr ContentPrototype(GearPtr attacker, GearPtr ammo, const std::string& atAt) {
    for (int16_t aa : {AA_SMOKE, AA_GAS}) {
        if (!HasAttackAttribute(atAt, aa)) continue;
        GearPtr proto = LoadNewSTC(aa == AA_SMOKE ? "SMOKE-1" : "GAS-1");
        if (proto != nullptr) {
            proto->Stat[STAT_CLOUDDURATION] = Clamp16((int32_t)attacker->V * 5);
            proto->Scale = attacker->Scale;
        }
        return proto;
    }
    if (!HasAttackAttribute(atAt, AA_DRONE)) return nullptr;
    std::string desig = GearPresent(ammo) ? SAttValue(ammo->SA, "DESIG") : "";
    const bool standard = desig.empty();
    if (standard) desig = "DRONE-1";
    // Drones of the player and of the lancemates fly for the player's side
    // without being the player's to command.
    int32_t team = NAttValue(FindRoot(attacker)->NA, NAG_LOCATION, NAS_TEAM);
    if (team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM) team = -1;
    GearPtr proto = LoadNewSTC(desig);
    if (proto == nullptr) return nullptr;
    if (standard) Rescale(proto, attacker->Scale);
    SetNAtt(proto->NA, NAG_SKILL, SKILL_SMALLARMS, attacker->V / 2);
    SetNAtt(proto->NA, NAG_SKILL, SKILL_DODGE, (attacker->V + 1) / 2);
    SetNAtt(proto->NA, NAG_LOCATION, NAS_TEAM, team);
    GearUp(proto);
    return proto;
}

// Marks the tiles a scene-content attack covers and records its shots.
void MarkContentShape(GameBoard* gb, GearPtr attacker, int32_t x, int32_t y, int16_t atOp, const std::string& atAt,
                      const Point& ap) {
    auto shot = [&] { Add_Shot_Precisely(gb, ap.X, ap.Y, ap.Z, x, y, ap.Z, Sprite(attacker)); };
    auto mark = [](int32_t mx, int32_t my) {
        if (OnTheMap(mx, my)) Stencil(mx, my) = true;
    };
    if (atOp >= 1) {
        mark(x, y);
        shot();
        for (int16_t i = 0; i < atOp; ++i) {
            const int32_t x2 = x + Jitter(4);
            const int32_t y2 = y + Jitter(4);
            if (!OnTheMap(x2, y2)) continue;
            mark(x2, y2);
            shot();
        }
    } else if (HasAttackAttribute(atAt, AA_BLASTATTACK)) {
        DrawBlastEffect(gb, x, y, ap.Z, BlastRadius(gb, attacker, atAt));
        shot();
    } else if (HasAttackAttribute(atAt, AA_LINEATTACK)) {
        UpdateShadowMap(gb);
        const int16_t steps = SolveLine_Get_RangedN(ap.X, ap.Y, ap.Z, x, y, ap.Z, WeaponRange(gb, attacker) * 2 / 3);
        for (int32_t t = 1; t <= steps; ++t) {
            const Point p = SolveLine(ap.X, ap.Y, ap.Z, x, y, ap.Z, t);
            if (!OnTheMap(p.X, p.Y)) continue;
            mark(p.X, p.Y);
            Add_Point_Animation(p.X, p.Y, p.Z, GS_AREAATTACK, Sprite(attacker));
            if (TileBlocksLOS(gb, p.X, p.Y, p.Z)) break;
        }
    } else {
        mark(x, y);
        shot();
    }
}

}  // namespace

void ClearStencil() { Stencil = StencilMap{}; }

GearPtr RiseFromTile(GameBoard* gb, const std::string& desig, int32_t x, int32_t y) {
    if (gb == nullptr) return nullptr;
    GearPtr g = LoadNewSTC(desig);
    if (g == nullptr) return nullptr;
    g->Scale = gb->Scale;
    // Like every gear placed on a board, so that scripts and chips can find
    // it by its id.
    GiveUniqueID(gb, g);
    AppendGear(gb->Meks, g);
    PlaceAt(g, x, y);
    return g;
}

void DrawBlastEffect(GameBoard* gb, int32_t x0, int32_t y0, int32_t z0, int32_t rng) {
    // A radius from a script or a chip may be anything: the working array
    // reaches 16 tiles from the centre.
    rng = std::clamp<int32_t>(rng, 0, MAX_BLAST_RATING);
    UpdateShadowMap(gb);
    ClearStencil();
    if (gb == nullptr || !OnTheMap(x0, y0)) return;
    BlastArray work{};
    work(0, 0) = DBA_TRUE;
    if (!TileBlocksLOS(gb, x0, y0, z0)) CastBlastRays(gb, work, x0, y0, z0, rng);
    for (int32_t x = -MAX_BLAST_RATING; x <= MAX_BLAST_RATING; ++x) {
        for (int32_t y = -MAX_BLAST_RATING; y <= MAX_BLAST_RATING; ++y) {
            if (OnTheMap(x0 + x, y0 + y) && work(x, y) == DBA_TRUE && Range(0, 0, x, y) <= rng)
                Stencil(x0 + x, y0 + y) = true;
        }
    }
}

int16_t SwarmRadius(GameBoard* gb, GearPtr attacker) {
    if (!GearPresent(attacker)) return 0;
    if (attacker->G == GG_AMMO) return 5;
    return (int16_t)(((int32_t)WeaponRange(gb, attacker) + 5) / 6);
}

bool MekIsTargetInRadius(GameBoard* gb, GearPtr mek, GearPtr attacker, GearPtr weapon, GearPtr spotter, int32_t x,
                         int32_t y, int16_t r) {
    if (!GearPresent(mek) || !GearPresent(attacker)) return false;
    return AreEnemies(gb, attacker, mek) && MekCanSeeTarget(gb, FindRoot(spotter), mek) &&
           RangeArcCheck(gb, attacker, weapon, mek) && Range(mek, x, y) <= r && GearOperational(mek);
}

int16_t NumTargetsInRadius(GameBoard* gb, GearPtr attacker, GearPtr weapon, GearPtr spotter, int32_t x, int32_t y,
                           int16_t r) {
    if (gb == nullptr) return 0;
    int32_t n = 0;
    for (GearPtr m = gb->Meks; m != nullptr; m = m->Next) {
        if (GearPresent(m) && MekIsTargetInRadius(gb, m, attacker, weapon, spotter, x, y, r)) ++n;
    }
    return Clamp16(n);
}

void DoSwarmAttack(GameBoard* gb, GearPtr attacker, int32_t x, int32_t y, int16_t atOp, int16_t aMod,
                   const std::string& atAt) {
    if (!GearPresent(attacker) || gb == nullptr) return;
    Announce("DoSwarmAttack", attacker);
    const int16_t r = SwarmRadius(gb, attacker);
    GearPtr root = FindRoot(attacker);
    const int32_t n = NumTargetsInRadius(gb, root, attacker, root, x, y, r);
    if (n > 0) {
        const int32_t s = (int32_t)atOp + 1;
        int32_t t = 1;
        for (GearPtr m = gb->Meks; m != nullptr;) {
            GearPtr next = m->Next;
            const int32_t shots = s / n + (s % n >= t ? 1 : 0);
            if (GearPresent(m) && shots > 0 && MekIsTargetInRadius(gb, m, root, attacker, root, x, y, r)) {
                Add_Shot_Animation(gb, attacker, m);
                ++EFFECTS_EVENT_ORDER;
                AttackSingleTarget(gb, attacker, m, Clamp16(shots - 1), aMod, atAt);
                --EFFECTS_EVENT_ORDER;
                ++t;
            }
            m = next;
        }
    }
    ++EFFECTS_EVENT_ORDER;
}

int16_t BlastRadius(GameBoard* gb, GearPtr attacker, const std::string& aList) {
    if (!GearPresent(attacker)) return 0;
    int64_t r = 0;
    std::string rest = aList;
    while (!rest.empty()) {
        const std::string w = ExtractWord(rest);
        if (w.empty()) break;
        if (UpCase(w) == "BLAST") {
            r = ExtractValue(rest);
            break;
        }
    }
    const int32_t boardScale = gb != nullptr ? gb->Scale : attacker->Scale;
    for (int32_t s = boardScale; s < attacker->Scale && r <= MAX_BLAST_RATING; ++s) r *= 2;
    for (int32_t s = attacker->Scale; s < boardScale; ++s) r /= 2;
    return (int16_t)std::clamp<int64_t>(r, 1, MAX_BLAST_RATING);
}

void DoBlastAttack(GameBoard* gb, GearPtr attacker, int32_t x0, int32_t y0, int16_t atOp, int16_t aMod,
                   const std::string& atAt) {
    if (!GearPresent(attacker) || gb == nullptr) return;
    GearPtr root = FindRoot(attacker);
    const Point ap = AttackerSpot(gb, attacker);
    Point op{Clamp16(x0), Clamp16(y0), ap.Z};
    const int16_t dist = Range(ap.X, ap.Y, op.X, op.Y);
    if (dist > 2 && RollStep(SkillValue(root, AttackSkillNeeded(attacker))) < dist) {
        op.X = Clamp16((int32_t)op.X + Jitter(3));
        op.Y = Clamp16((int32_t)op.Y + Jitter(3));
    }
    Announce("DoSwarmAttack", attacker);
    const std::string sprite = Sprite(attacker);
    Add_Shot_Precisely(gb, ap.X, ap.Y, ap.Z, op.X, op.Y, op.Z, sprite);
    ++EFFECTS_EVENT_ORDER;
    DrawBlastEffect(gb, op.X, op.Y, op.Z, BlastRadius(gb, attacker, atAt));
    // The attacks below must not change which tiles the blast covers.
    StencilMap area = Stencil;
    for (int32_t x = 1; x <= XMAX; ++x) {
        for (int32_t y = 1; y <= YMAX; ++y) {
            if (!area(x, y)) continue;
            const std::vector<GearPtr> here = GearsAt(gb, x, y);
            if (here.empty()) SceneryChewing(gb, x, y, WeaponDC(attacker, atOp), false, atAt);
            for (GearPtr g : here) {
                if (GearPresent(g) && NotDestroyed(g)) AttackSingleTarget(gb, attacker, g, atOp, aMod, atAt);
            }
            Add_Point_Animation(x, y, op.Z, GS_AREAATTACK, sprite);
        }
    }
}

void Explosion(GameBoard* gb, int32_t x0, int32_t y0, int16_t dc, int16_t r) {
    ClearAttackHistory();
    if (gb == nullptr) return;
    EffectRequest req;
    req.FXTYPE = FX_DODAMAGE;
    req.FXDICE = dc;
    req.FXSKILL = 10;
    req.FXMOD = 0;
    req.FXOPTION = 0;
    req.AF.CANTCALLSHOT = true;
    req.AF.CANDODGE = true;
    req.AF.CANBLOCK = true;
    req.AF.ATAT = "BLAST";
    const int16_t z0 = OnTheMap(x0, y0) ? TileTerrain(gb, x0, y0).Altitude : 0;
    DrawBlastEffect(gb, x0, y0, z0, r);
    StencilMap area = Stencil;
    for (int32_t x = 1; x <= XMAX; ++x) {
        for (int32_t y = 1; y <= YMAX; ++y) {
            if (!area(x, y)) continue;
            req.TX = (int16_t)x;
            req.TY = (int16_t)y;
            for (GearPtr g : GearsAt(gb, x, y)) {
                if (!GearPresent(g) || !NotDestroyed(g)) continue;
                req.TARGET = g;
                ProcessAttackEffect(gb, req);
            }
            SceneryChewing(gb, x, y, dc, true, "BLAST");
            Add_Point_Animation(x, y, TileTerrain(gb, x, y).Altitude, GS_AREAATTACK, "");
        }
    }
}

void DoLineAttack(GameBoard* gb, GearPtr attacker, int32_t x, int32_t y, int32_t z, int16_t atOp, int16_t aMod,
                  const std::string& atAt) {
    if (!GearPresent(attacker) || gb == nullptr) return;
    Announce("DoLineAttack", attacker);
    ++EFFECTS_EVENT_ORDER;
    const Point p1 = AttackerSpot(gb, attacker);
    const int16_t steps = SolveLine_Get_RangedN(p1.X, p1.Y, p1.Z, x, y, z, WeaponRange(gb, attacker));
    UpdateShadowMap(gb);
    const std::string sprite = Sprite(attacker);
    for (int32_t t = 1; t <= steps; ++t) {
        const Point p = SolveLine(p1.X, p1.Y, p1.Z, x, y, z, t);
        if (!OnTheMap(p.X, p.Y)) continue;
        for (GearPtr g : GearsAt(gb, p.X, p.Y)) {
            if (GearPresent(g) && MekAltitude(gb, g) == p.Z && NotDestroyed(g))
                AttackSingleTarget(gb, attacker, g, atOp, aMod, atAt);
        }
        Add_Point_Animation(p.X, p.Y, p.Z, GS_AREAATTACK, sprite);
        if (TileBlocksLOS(gb, p.X, p.Y, p.Z)) break;
    }
    ++EFFECTS_EVENT_ORDER;
}

void DoSTCAttack(GameBoard* gb, GearPtr attacker, GearPtr ammo, int32_t x, int32_t y, int16_t atOp, int16_t /*aMod*/,
                 const std::string& atAt) {
    if (!GearPresent(attacker) || gb == nullptr) return;
    Announce("DoSTCAttack", attacker);
    ClearStencil();
    const Point ap = AttackerSpot(gb, attacker);
    MarkContentShape(gb, attacker, x, y, atOp, atAt, ap);
    GearPtr proto = ContentPrototype(attacker, ammo, atAt);
    if (proto == nullptr) return;
    for (int32_t sx = 1; sx <= XMAX; ++sx) {
        for (int32_t sy = 1; sy <= YMAX; ++sy) {
            if (!Stencil(sx, sy)) continue;
            GearPtr c = CloneGear(proto);
            if (c == nullptr) continue;
            PlaceAt(c, sx, sy);
            SetNAtt(c->NA, NAG_LOCATION, NAS_D, Random(8));
            GiveUniqueID(gb, c);
            AppendGear(gb->Meks, c);
        }
    }
    DisposeGear(proto);
    ++EFFECTS_EVENT_ORDER;
}

void SceneryChewing(GameBoard* gb, int32_t x, int32_t y, int16_t dc16, bool accident, const std::string& atAt) {
    if (gb == nullptr || !OnTheMap(x, y)) return;
    int32_t dc = dc16;
    if (HasAttackAttribute(atAt, AA_BRUTAL)) dc *= 2;
    if (HasAttackAttribute(atAt, AA_BLASTATTACK)) dc += Random(dc + 1);
    if (dc > 0 && accident) dc = Random(dc);
    if (dc <= 0) return;
    const int32_t roll = Random(dc);
    const TerrDesc& t = TileTerrain(gb, x, y);
    if (t.Dmg != 0 && roll >= t.Dmg && t.Destroyed >= 1 && t.Destroyed <= NUMTERR) DestroyTerrain(gb, x, y);
}

void DestroyTerrain(GameBoard* gb, int32_t x, int32_t y) {
    if (gb == nullptr || !OnTheMap(x, y)) return;
    const int16_t destroyed = TileTerrain(gb, x, y).Destroyed;
    if (destroyed >= 1 && destroyed <= NUMTERR) gb->Map(x, y).Terr = destroyed;
    if (Random(2) == 1) {
        GearPtr smoke = RiseFromTile(gb, "SMOKE-1", x, y);
        if (smoke != nullptr) smoke->Stat[STAT_CLOUDDURATION] = RollStep(5);
    }
    if (Random(3) == 1 && TileTerrain(gb, x, y).Flammable) {
        RiseFromTile(gb, "FIRE-1", x, y);
        SetTrigger(gb, "FIRE!");
    }
}
