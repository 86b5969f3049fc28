// Attacks on an area: swarm bursts spread over the targets, blast shapes
// stopped by walls, scatter, lines up to the first wall, scene content
// (drones and their side), the chewing and destruction of terrain, and
// explosions of any radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"

namespace {

// The tests run area attacks on a small board and read the outcome from three places: the global
// stencil of marked tiles, the labelled entries of Attack_History, and the gears that end up in
// gb->Meks. Some call a routine such as DoBlastAttack directly, while one goes through DoAttack to
// see which announcement comes out. Where a roll matters its draws are queued beforehand in the
// order the code takes them; elsewhere a fixed seed keeps the run repeatable. The stencil, the
// history, the event counter and the random source are shared between tests, so the fixture and
// the loops reset what they read.
constexpr int16_t OPEN = 1;
constexpr int16_t PAVEMENT = 6;
constexpr int16_t HEAVY_FOREST = 3;
constexpr int16_t LIGHT_FOREST = 2;
constexpr int16_t STONE_WALL = 15;
constexpr int16_t WATER = 4;

class AreaAttacks : public hvtest::CombatTest {
protected:
    // Scale 0 matches the board to the walkers and their weapons, and the blast radius test
    // changes it per case. The random reset comes before the seed so that the seed is what the
    // test starts from.
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        gb->ComTime = 100;
        ResetRandomForTests();
        SeedRandom(5);
        ClearStencil();
    }
    void TearDown() override {
        ResetRandomForTests();
        CombatTest::TearDown();
    }
    // A sure shot: the attacker at (5, 5) facing east, a master of Small
    // Arms with a beam gun of the range.
    struct Shooter {
        Fighter f;
        GearPtr gun;
    };
    // The skill is looked up from the gun, so the gun must exist before the skill is set. The
    // range goes into the gun's stat and is not yet tiles: a stat of 4 gives a WeaponRange of 12
    // on this board.
    Shooter MakeShooter(int16_t range = 20, int32_t team = 1) {
        Shooter s{MakeFighter(5, 5, team), nullptr};
        s.gun = Held(s.f, GG_WEAPON, GS_BEAMGUN, 2);
        s.gun->Stat[STAT_RANGE] = range;
        SetNAtt(s.f.pc->NA, NAG_SKILL, AttackSkillNeeded(s.gun), 40);
        return s;
    }
    // A named enemy that the shooter sees.
    GearPtr Target(const std::string& name, int16_t x, int16_t y, GearPtr spotter) {
        // Team 2 opposes the default shooter of team 1. HitsOn matches a message by how it begins,
        // so no name may be the beginning of another: Target1 to Target7 are fine, Target1 beside
        // Target10 would not be.
        GearPtr t = Walker(x, y, 2);
        SetSAtt(t->SA, "NAME <" + name + ">");
        RevealMek(gb, t, spotter);
        return t;
    }
    // The result messages of the event, in order.
    static std::vector<std::string> Results(int16_t event) {
        std::vector<std::string> out;
        // The closing underscore keeps event 1 from also matching the entries of event 10.
        const std::string head = "ANNOUNCE_" + std::to_string(event) + "_";
        for (SAttPtr s = Attack_History; s != nullptr; s = s->Next)
            if (UpCase(s->Info).rfind(head, 0) == 0) out.push_back(RetrieveAString(s->Info));
        return out;
    }
    // How many hits the named target's result reports (0: not attacked).
    static int HitsOn(const std::vector<std::string>& results, const std::string& name) {
        // The count is recognised by a digit written directly before the multi-hit text. A result
        // for the target without such a count gives 1, so 1 means attacked once and not that
        // damage was done. Only the first result that begins with the name is read, and counts
        // from 2 to 9 are told apart.
        const std::string multi = SAttValue(FX_MESSAGES, "CFE_MultiHit");
        for (const std::string& r : results) {
            if (r.rfind(name, 0) != 0) continue;
            for (int n = 9; n >= 2; --n)
                if (r.find(std::to_string(n) + multi) != std::string::npos) return n;
            return 1;
        }
        return 0;
    }
    // X is the outer loop, so the tiles come out sorted by X and then Y; expected lists must be
    // written in that order. Board coordinates start at 1.
    std::vector<std::pair<int, int>> StencilTiles() const {
        std::vector<std::pair<int, int>> out;
        for (int x = 1; x <= XMAX; ++x)
            for (int y = 1; y <= YMAX; ++y)
                if (Stencil(x, y)) out.emplace_back(x, y);
        return out;
    }
    // The numbers of the first animation entry of the event.
    static std::vector<int32_t> FirstAnimation(int16_t event) {
        const std::string head = "ANIM_" + std::to_string(event) + "_";
        for (SAttPtr s = Attack_History; s != nullptr; s = s->Next) {
            if (UpCase(s->Info).rfind(head, 0) != 0) continue;
            std::string rest = RetrieveAString(s->Info);
            std::vector<int32_t> out;
            while (!rest.empty() && !PeekWord(rest).empty()) out.push_back(ExtractValue(rest));
            return out;
        }
        return {};
    }
    static int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }
    static int32_t UID(GearPtr g) { return NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID); }
    // Finds what an attack has just added at the end of the board's list. An empty list gives
    // null.
    static GearPtr Last(GearPtr list) {
        while (list != nullptr && list->Next != nullptr) list = list->Next;
        return list;
    }
};

// Both rows share out five hits. Two targets take turns and end with 3 and 2; of seven, the first
// five get one each and the last two have no result message at all, which HitsOn reports as 0.
TEST_F(AreaAttacks, SwarmShotsAreSpreadInBoardOrder) {
    struct Case {
        int targets;
        std::vector<int> hits;
    };
    const Case cases[] = {{2, {3, 2}}, {7, {1, 1, 1, 1, 1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets);
        DisposeGear(gb->Meks);
        Shooter s = MakeShooter();
        std::vector<std::string> names;
        for (int i = 0; i < c.targets; ++i) {
            names.push_back("Target" + std::to_string(i + 1));
            // The targets fill two columns row by row: (12, 4), (13, 4), (12, 5) and so on to (12,
            // 7). The order of creation is therefore also the order of the rows, and the names can
            // be compared with the hits by index.
            Target(names.back(), (int16_t)(12 + i % 2), (int16_t)(4 + i / 2), s.f.pc);
        }
        // Results must find only this round's messages, because the target names repeat from one
        // case to the next.
        ClearAttackHistory();
        DoSwarmAttack(gb, s.gun, 12, 5, 4, 0, "SWARM");
        const auto results = Results(1);
        std::vector<int> hits;
        for (const std::string& n : names) hits.push_back(HitsOn(results, n));
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(EFFECTS_EVENT_ORDER, 1) << "shots one event, results the next";
    }
}

TEST_F(AreaAttacks, SwarmAndBlastRadii) {
    Shooter s = MakeShooter(4);
    ASSERT_EQ(WeaponRange(gb, s.gun), 12);
    EXPECT_EQ(SwarmRadius(gb, s.gun), 2);
    GearPtr grenade = Inv(s.f.pc, GG_AMMO, GS_GRENADE, 3);
    EXPECT_EQ(SwarmRadius(gb, grenade), 5);
    EXPECT_EQ(SwarmRadius(gb, nullptr), 0);

    struct Case {
        int16_t weaponScale, boardScale;
        const char* words;
        int16_t radius;
    };
    // Each scale step of the weapon above the board doubles the radius and each step below halves
    // it, and the result is kept between 1 and 16. One step up turns 5 into 10. Words without a
    // blast radius, such as LINE, give 1, while a missing weapon gives 0.
    const Case cases[] = {
        {0, 2, "BLAST 3", 1},           // halved twice to 0, raised to 1
        {2, 0, "BLAST 9", 16},          // doubled twice to 36, cut to 16
        {0, 0, "SWARM blast 4 BLAST 7", 4},  // the first radius found
        {0, 0, "LINE", 1},
        {1, 0, "BLAST 5", 10},
    };
    for (const Case& c : cases) {
        s.gun->Scale = c.weaponScale;
        gb->Scale = c.boardScale;
        EXPECT_EQ(BlastRadius(gb, s.gun, c.words), c.radius) << c.words;
    }
    EXPECT_EQ(BlastRadius(gb, nullptr, "BLAST 3"), 0);
}

TEST_F(AreaAttacks, WallsStopBlasts) {
    // Centred on a wall: only the centre.
    Terrain(20, 20, 20, 20, STONE_WALL);
    // The wall at the centre takes the whole blast, so a radius of 3 still marks a single tile.
    DrawBlastEffect(gb, 20, 20, 0, 3);
    EXPECT_EQ(StencilTiles(), (std::vector<std::pair<int, int>>{{20, 20}}));
    // A wall inside the blast is hit and shadows the tiles behind it.
    Terrain(20, 20, 20, 20, OPEN);
    Terrain(32, 30, 32, 30, STONE_WALL);
    // The wall stands two tiles east of the centre. The tiles at 33 and 34 lie within radius 4 but
    // in its shadow, whereas (30, 34) at the same distance has a clear path.
    DrawBlastEffect(gb, 30, 30, 0, 4);
    EXPECT_TRUE(Stencil(32, 30)) << "the wall itself";
    EXPECT_FALSE(Stencil(33, 30));
    EXPECT_FALSE(Stencil(34, 30));
    EXPECT_TRUE(Stencil(30, 34));
    EXPECT_TRUE(Stencil(33, 33)) << "range 4 counts";
    EXPECT_FALSE(Stencil(34, 34)) << "the square's corner lies beyond the radius";
    // Off the map: nothing.
    DrawBlastEffect(gb, 0, 30, 0, 4);
    // The blast before this one left tiles marked around (30, 30). An empty stencil therefore
    // shows that the old marks are cleared even when the new centre is off the map.
    EXPECT_TRUE(StencilTiles().empty());
}

TEST_F(AreaAttacks, BlastsScatterOnlyBeyondTwoTiles) {
    Fighter f = MakeFighter(5, 5, 1);
    GearPtr launcher = Held(f, GG_WEAPON, GS_BALLISTIC, 2);
    launcher->Stat[STAT_RANGE] = 20;
    // A step from 1 to 5 means the skill roll uses one die, so a single queued draw decides it.
    // With a higher step the queue further down would be read out of place.
    const int16_t step = SkillValue(f.pc, AttackSkillNeeded(launcher));
    ASSERT_GE(step, 1);
    ASSERT_LE(step, 5);
    // Two tiles away: no roll, the blast lands where aimed.
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        // Five different seeds must all give the same landing tile, which would be unlikely if a
        // scatter roll were made at this distance.
        SeedRandom(seed);
        ClearAttackHistory();
        DoBlastAttack(gb, launcher, 7, 5, 0, 0, "BLAST 1");
        EXPECT_EQ(FirstAnimation(0), (std::vector<int32_t>{GS_SHOT, 5, 5, 0, 7, 5, 0}));
    }
    // Ten tiles away a roll of 1 scatters it: +2 in X, 0 in Y.
    ClearAttackHistory();
    // The first draw of 0 is a die showing 1, the failed roll. Each offset is then the difference
    // of two draws: 2 - 0 gives +2 in X and 1 - 1 gives 0 in Y, so a shot aimed at 15 lands at 17.
    QueueRandomDraws({0, 2, 0, 1, 1});
    DoBlastAttack(gb, launcher, 15, 5, 0, 0, "BLAST 1");
    EXPECT_EQ(FirstAnimation(0), (std::vector<int32_t>{GS_SHOT, 5, 5, 0, 17, 5, 0}));
}

TEST_F(AreaAttacks, LinesStopAfterTheFirstWallAndKeepToTheirHeight) {
    Shooter s = MakeShooter(10);
    Target("Near", 7, 5, s.f.pc);
    // Standing in water, a level below the line.
    Target("Wader", 8, 5, s.f.pc);
    Terrain(8, 5, 8, 5, WATER);
    // The line runs at height 0, so the wader is missed only because it stands at -1. Without this
    // check a change to the water's depth would make the later expectation fail for an unclear
    // reason.
    ASSERT_EQ(MekAltitude(gb, FindGearXY(gb, 8, 5, 1)), -1);
    Terrain(10, 5, 10, 5, STONE_WALL);
    Target("Behind", 11, 5, s.f.pc);
    // Aimed at X 15, well past the wall at 10 and the target at 11, so that it is the wall and not
    // the aim point that ends the line.
    DoLineAttack(gb, s.gun, 15, 5, 0, 0, 0, "LINE");
    const auto results = Results(1);
    EXPECT_GE(HitsOn(results, "Near"), 1);
    EXPECT_EQ(HitsOn(results, "Wader"), 0) << "another altitude";
    EXPECT_EQ(HitsOn(results, "Behind"), 0) << "behind the wall";
    // The line's tiles up to the wall are shown, the wall's included.
    int points = 0;
    for (SAttPtr a = Attack_History; a != nullptr; a = a->Next)
        if (UpCase(a->Info).rfind("ANIM_1_", 0) == 0 && RetrieveAString(a->Info).rfind("7 ", 0) == 0) ++points;
    // The tiles from X 6 to X 10 make five points; the attacker's own tile at X 5 is not among
    // them. The space after the 7 in the search keeps longer codes that begin with 7 out of the
    // count.
    EXPECT_EQ(points, 5);
}

TEST_F(AreaAttacks, DronesFlyForTheLaunchersSide) {
    InitHvParserModule();
    struct Case {
        int32_t team, droneTeam;
    };
    // A drone launched by team 1 or team -3 joins team -1, while one launched by team 2 stays in
    // team 2.
    for (const Case c : {Case{1, -1}, Case{-3, -1}, Case{2, 2}}) {
        SCOPED_TRACE(c.team);
        DisposeGear(gb->Meks);
        Shooter s = MakeShooter(10, c.team);
        s.gun->V = 5;
        // Taken before the launch, because the drone must get the next id above the highest one on
        // the board.
        const int32_t before = MaxIDTag(gb->Meks, NAG_EPISODEDATA, NAS_UID);
        DoSTCAttack(gb, s.gun, nullptr, 9, 5, 0, 0, "DRONE");
        GearPtr drone = Last(gb->Meks);
        // If no drone were made, the last gear on the board would be the shooter itself, and the
        // checks below would read the wrong gear.
        ASSERT_NE(drone, s.f.pc);
        EXPECT_EQ(GearSAttValue(drone, "DESIG"), "DRONE-1");
        EXPECT_EQ(Team(drone), c.droneTeam);
        EXPECT_EQ(NAttValue(drone->NA, NAG_SKILL, 6), 2);
        EXPECT_EQ(NAttValue(drone->NA, NAG_SKILL, 10), 3);
        EXPECT_EQ(drone->Scale, s.gun->Scale);
        EXPECT_EQ(UID(drone), before + 1);
        EXPECT_EQ(NAttValue(drone->NA, NAG_LOCATION, NAS_X), 9);
    }
    FinishHvParserModule();
}

TEST_F(AreaAttacks, SmokeFillsABurstsTiles) {
    InitHvParserModule();
    Shooter s = MakeShooter(10);
    s.gun->V = 3;
    // Two more puffs: (+1, 0) and (0, -2) around the aim point.
    QueueRandomDraws({1, 0, 0, 0, 0, 0, 0, 2});
    DoSTCAttack(gb, s.gun, nullptr, 9, 5, 2, 0, "SMOKE");
    std::vector<GearPtr> clouds;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next)
        if (g->G == GG_METATERRAIN) clouds.push_back(g);
    // Stops the test on a wrong count, since the id checks below index three entries.
    ASSERT_EQ(clouds.size(), 3u);
    std::vector<std::pair<int32_t, int32_t>> at;
    std::vector<int32_t> ids;
    for (GearPtr c : clouds) {
        EXPECT_EQ(c->S, GS_METACLOUD);
        // The launcher's V is 3, and 3 times 5 is 15.
        EXPECT_EQ(c->Stat[STAT_CLOUDDURATION], 15) << "five passes per point of the launcher";
        at.emplace_back(NAttValue(c->NA, NAG_LOCATION, NAS_X), NAttValue(c->NA, NAG_LOCATION, NAS_Y));
        ids.push_back(UID(c));
    }
    // Placed in map order, each with its own id.
    EXPECT_EQ(at, (std::vector<std::pair<int32_t, int32_t>>{{9, 3}, {9, 5}, {10, 5}}));
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[1] + 1);
    EXPECT_EQ(EFFECTS_EVENT_ORDER, 1);
    FinishHvParserModule();
}

TEST_F(AreaAttacks, TheAttackEntryChoosesTheAreaRoutine) {
    Shooter s = MakeShooter(10);
    GearPtr t = Target("Near", 7, 5, s.f.pc);
    struct Case {
        const char* type;
        const char* section;
    };
    // A blast announces itself with the message section of the swarm, so the section tells which
    // text is used and not always which routine runs.
    const Case cases[] = {{"SWARM", "DoSwarmAttack"}, {"LINE", "DoLineAttack"}, {"BLAST 1", "DoSwarmAttack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetSAtt(s.gun->SA, std::string("TYPE <") + c.type + ">");
        // The same gun fires in every round. The recharge left by the previous shot would make it
        // not ready, and the attack would then leave no announcement.
        SetNAtt(s.gun->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, 0);
        DoAttack(gb, s.gun, t, 0, 0, 0, 0, 0);
        const auto said = Results(0);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], ReplaceHash(I18N_MsgString(c.section, "fires"), PilotName(s.f.pc), GearName(s.gun)));
    }
}

TEST_F(AreaAttacks, WeakOrStrayHitsLeaveTheSceneryAlone) {
    Terrain(20, 20, 20, 20, HEAVY_FOREST);
    // Twenty seeds, so that the forest is not spared by one lucky roll. The three calls cover a
    // damage class of 0 even for a blast, a class of 1, and a strong hit at X 0, which is off the
    // map.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        SceneryChewing(gb, 20, 20, 0, false, "BLAST");
        SceneryChewing(gb, 20, 20, 1, true, "");
        SceneryChewing(gb, 0, 20, 40, false, "");
    }
    EXPECT_EQ(gb->Map(20, 20).Terr, HEAVY_FOREST);
    // A roll of 30 of class 40 beats the forest's threshold of 10.
    Terrain(21, 21, 21, 21, HEAVY_FOREST);
    QueueRandomDraws({30, 0, 0});  // the roll, then no smoke, no fire
    SceneryChewing(gb, 21, 21, 40, false, "");
    EXPECT_EQ(gb->Map(21, 21).Terr, LIGHT_FOREST);
    // Rubble (threshold 0) cannot be destroyed.
    Terrain(22, 22, 22, 22, 5);
    // Of class 40 the highest draw is 39, so it is not a low roll that saves the rubble.
    QueueRandomDraws({39});
    SceneryChewing(gb, 22, 22, 40, false, "");
    EXPECT_EQ(gb->Map(22, 22).Terr, 5);
}

TEST_F(AreaAttacks, DestroyedTerrainSmokesAndBurnsWithUniqueIds) {
    InitHvParserModule();
    GearPtr pc = Walker(3, 3, 1);
    // New gears take ids above the highest in play, so starting from 7 the smoke must get 8 and
    // the fire 9.
    SetNAtt(pc->NA, NAG_EPISODEDATA, NAS_UID, 7);
    Terrain(20, 20, 20, 20, HEAVY_FOREST);
    // Smoke (1 of 2), its duration 1d10 = 4, then fire (1 of 3).
    QueueRandomDraws({1, 3, 1});
    DestroyTerrain(gb, 20, 20);
    EXPECT_EQ(gb->Map(20, 20).Terr, LIGHT_FOREST);
    std::vector<GearPtr> made;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next)
        if (g != pc) made.push_back(g);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->S, GS_METACLOUD);
    EXPECT_EQ(made[0]->Stat[STAT_CLOUDDURATION], 4);
    EXPECT_EQ(made[1]->S, GS_METAFIRE);
    EXPECT_EQ(UID(made[0]), 8);
    EXPECT_EQ(UID(made[1]), 9);
    for (GearPtr g : made) {
        EXPECT_EQ(g->Scale, gb->Scale);
        EXPECT_EQ(NAttValue(g->NA, NAG_LOCATION, NAS_X), 20);
    }
    EXPECT_EQ(Triggers(), std::vector<std::string>{"FIRE!"});
    // Pavement does not burn, but it may still smoke; no fire, no trigger.
    Terrain(21, 21, 21, 21, PAVEMENT);
    // The 0 means no smoke. The 1 would light a fire on terrain that burns, so the missing trigger
    // comes from the pavement and not from the roll.
    QueueRandomDraws({0, 1});
    DestroyTerrain(gb, 21, 21);
    EXPECT_EQ(gb->Map(21, 21).Terr, 11);
    // The one trigger is still the forest's.
    EXPECT_EQ(Triggers().size(), 1u);
    FinishHvParserModule();
}

TEST_F(AreaAttacks, AnExplosionOfAnyRadiusStaysOnItsArray) {
    Walker(25, 27, 2);
    // The radius 16 comes last because the checks after the loop read the stencil it leaves. A
    // negative radius counts as 0, so at most the centre tile may be marked.
    for (int16_t r : {40, -5, 16}) {
        SCOPED_TRACE(r);
        Explosion(gb, 25, 25, 5, r);
        for (const auto& [x, y] : StencilTiles()) EXPECT_LE(Range(25, 25, x, y), std::max<int16_t>(r, 0));
    }
    // 16 tiles from the centre is still inside the blast and 17 is outside.
    EXPECT_TRUE(Stencil(25, 41));
    EXPECT_FALSE(Stencil(25, 42));
    EXPECT_EQ(EFFECTS_EVENT_ORDER, 0) << "the whole explosion is one event";
    EXPECT_GE(Results(0).size(), 1u) << "the gear in reach was hit at";
    Explosion(gb, 0, 0, 5, 40);
    EXPECT_TRUE(StencilTiles().empty());
}

}  // namespace
