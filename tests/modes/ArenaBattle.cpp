// The arena battle: the arithmetic of value, budget, experience and reward;
// the end of a battle (gears going home, salvage, experience, credits, the
// save or the exercise's restore) run with a given result on boards of the
// scene harness; the difficulty, map-style and team menus; and exercises
// run through the real loop and ended from the chip pause.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/locale.h"
#include "board/randmaps.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvsupport.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "modes/arenahq.h"
#include "modes/arenaplay.h"
#include "modes/services.h"
#include "platform/paths.h"
#include "player/gflooker.h"
#include "script/playwright.h"
#include "tests/modes/arenafixture.h"
#include "tests/support/campaignmake.h"
#include "tests/support/configenv.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/keys.h"
#include "ui/menus.h"

namespace fs = std::filesystem;

namespace {

std::string OpenMap() {
    return hvtest::WriteOpenGroundMap(hvtest::Root() + "/arena-open.map");
}

// Structure damage up to the maximum on every gear of the tree the test
// picks; characters aboard are spared.
template <typename Pick>
void DestroyWhere(GearPtr g, Pick pick) {
    for (; g != nullptr; g = g->Next) {
        if (g->G == GG_CHARACTER) continue;
        if (pick(g) && GearMaxDamage(g) > 0) SetNAtt(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, GearMaxDamage(g));
        DestroyWhere(g->SubCom, pick);
        DestroyWhere(g->InvCom, pick);
    }
}
// Destroyed with most of its hit points left: only the engine goes.
void KillEngine(GearPtr mecha) {
    DestroyWhere(mecha->SubCom, [](GearPtr g) { return g->G == GG_SUPPORT && g->S == GS_ENGINE; });
}
// Destroyed and wrecked: every part goes.
void Wreck(GearPtr mecha) {
    DestroyWhere(mecha->SubCom, [](GearPtr) { return true; });
}

// Groups a gear going home must not keep, anywhere in its tree.
constexpr int16_t BATTLE_GROUPS[] = {NAG_LOCATION, NAG_ACTION, NAG_WEAPONMODIFIER, NAG_VISIBILITY,
                                     NAG_EPISODEDATA};
bool KeepsBattleAttributes(GearPtr g) {
    for (; g != nullptr; g = g->Next) {
        for (NAttPtr n = g->NA; n != nullptr; n = n->Next) {
            for (int16_t group : BATTLE_GROUPS) {
                if (n->G == group && n->V != 0) return true;
            }
        }
        if (KeepsBattleAttributes(g->SubCom) || KeepsBattleAttributes(g->InvCom)) return true;
    }
    return false;
}

int32_t TotalXP(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP); }

class ArenaBattle : public hvtest::ArenaBattleTest {
protected:
    ArenaBattle() : ArenaBattleTest(7) {}
    void SetUp() override {
        ArenaBattleTest::SetUp();
        camp = NewCampaign();
        camp->Source = NewGear(nullptr);
        Unit()->G = GG_UNIT;
        SetSAtt(Unit()->SA, "name <Red>");
        SetNAtt(Unit()->NA, NAG_EXPERIENCE, NAS_CREDITS, 500000);
        SetNAtt(Unit()->NA, NAG_PERSONAL, NAS_RESTOCKTIME, 5000);
    }
    void TearDown() override {
        DisposeCampaign(camp);
        ArenaBattleTest::TearDown();
    }

    GearPtr Unit() const { return camp->Source; }
    int32_t Credits() const { return NAttValue(Unit()->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    int32_t Restock() const { return NAttValue(Unit()->NA, NAG_PERSONAL, NAS_RESTOCKTIME); }
    std::string UnitPath() const { return NativePath(UnitFileName(Unit())); }

    // A copy of the shipped design.
    static GearPtr Design(const std::string& name) {
        GearPtr list = LoadFile(name + ".txt", DESIGN_DIRECTORY);
        GearPtr found = SeekGearByName(list, name);
        GearPtr copy = found != nullptr ? CloneGear(found) : nullptr;
        DisposeGear(list);
        return copy;
    }
    static GearPtr Pilot(const std::string& name) {
        GearPtr pc = LoadNewNPC("Mecha Pilot");
        if (pc != nullptr) SetSAtt(pc->SA, "NAME <" + name + ">");
        return pc;
    }
    // A mecha of the unit with its pilot among the unit's characters.
    GearPtr AddMecha(const std::string& design, const std::string& pilot) {
        GearPtr m = Design(design);
        EXPECT_NE(m, nullptr) << design;
        if (m == nullptr) return nullptr;
        InsertInvCom(Unit(), m);
        if (!pilot.empty()) {
            GearPtr pc = Pilot(pilot);
            EXPECT_NE(pc, nullptr);
            InsertSubCom(Unit(), pc);
            SetSAtt(m->SA, "pilot <" + pilot + ">");
        }
        return m;
    }
    GearPtr Character(const std::string& name) const { return SeekGearByName(Unit()->SubCom, name); }
    bool InInventory(GearPtr g) const { return IsFoundAlongTrack(Unit()->InvCom, g); }

    // A battle board of the harness (open ground, mecha scale) given to the
    // campaign as EnterCombat gives its own.
    GameBoard* Board() {
        GameBoard* gb = h->BuildMapBoard(OpenMap(), 2);
        EXPECT_NE(gb, nullptr);
        gb->ArenaMode = true;
        gb->ArenaSource = Unit();
        gb->CampaignName = GearName(Unit());
        return gb;
    }
    void HandOver() { camp->GB = h->ReleaseBoard(); }
    // The unit's mecha, with its pilot seated, on team 1 at (x, 10).
    GearPtr Send(GearPtr mecha, int16_t x) {
        GearPtr pilot = FindMechasPilot(Unit(), mecha);
        DelinkGear(Unit()->InvCom, mecha);
        if (pilot != nullptr) {
            DelinkGear(Unit()->SubCom, pilot);
            EXPECT_TRUE(BoardMecha(mecha, pilot));
        }
        return h->Place(mecha, x, 10, NAV_DEFPLAYERTEAM);
    }
    GearPtr Enemy(const std::string& design, int16_t x, int16_t y = 30) {
        return h->PlaceDesign(design + ".txt", design, x, y, NAV_DEFENEMYTEAM, "Mecha Pilot");
    }
    bool Shown(const std::string& text) const {
        for (const std::string& l : scripted::MessageLog()) {
            if (l == "> " + text) return true;
        }
        return false;
    }
    const scripted::MenuRecord* LastMenuIn(UIZone zone) const {
        const scripted::MenuRecord* found = nullptr;
        for (const scripted::MenuRecord& m : scripted::MenusOffered()) {
            if (m.Zone == zone) found = &m;
        }
        return found;
    }

    Campaign* camp = nullptr;
};

// ---- Arithmetic -------------------------------------------------------------------

TEST_F(ArenaBattle, DifficultyAndResultSetBudgetRewardAndExperience) {
    EXPECT_EQ(ArenaEnemyBudget(3, 1000000), 1500000);
    struct Case {
        int16_t d;
        int16_t result;
        int32_t xp;
        int32_t reward;  // for B = 1 500 000
    };
    const Case cases[] = {
        {3, 1, 35, 30000}, {3, -1, 16, 10000}, {3, 0, 0, 0},  {1, 1, 25, 30000}, {1, -1, 10, 10000},
        {6, 1, 50, 30000}, {6, -1, 25, 10000}, {10, 1, 70, 30000}, {10, -1, 37, 10000}, {10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArenaExperience(c.d, c.result), c.xp) << c.d << " " << c.result;
        EXPECT_EQ(ArenaReward(1500000, c.result), c.reward) << c.result;
    }
}

TEST_F(ArenaBattle, ValueAndBudgetAreSummedWideAndClamped) {
    GearPtr team = nullptr;
    for (int i = 0; i < 3; ++i) {
        GearPtr m = hvtest::MakeCampaignGear(nullptr, GG_MECHA, 0, 5);
        // The mecha's own rules scale the fudge; measure, then bring it to
        // the value wanted.
        SetNAtt(m->NA, NAG_GEAROPS, NAS_FUDGE, 1000000);
        const int64_t v = GearValue(m);
        ASSERT_GT(v, 0);
        SetNAtt(m->NA, NAG_GEAROPS, NAS_FUDGE, static_cast<int32_t>(1000000LL * 1500000000LL / v));
        AppendGear(team, m);
    }
    for (GearPtr m = team; m != nullptr; m = m->Next) ASSERT_NEAR(GearValue(m), 1500000000, 1500000);
    EXPECT_EQ(ArenaTeamValue(team), INT32_MAX) << "4.5e9 does not wrap";
    EXPECT_EQ(ArenaTeamValue(team->Next->Next), GearValue(team->Next->Next));
    EXPECT_EQ(ArenaEnemyBudget(3, ArenaTeamValue(team)), INT32_MAX);
    EXPECT_EQ(ArenaEnemyBudget(1, INT32_MAX), INT32_MAX / 2);
    EXPECT_EQ(ArenaTeamValue(nullptr), 0);
    DisposeGear(team);
}

// ---- The end of a battle ------------------------------------------------------------

// A paid battle's end for every difficulty and result: the reward, the
// experience of each pilot, the shop's day, the save before the repair.
TEST_F(ArenaBattle, AResultPaysCreditsAndExperienceAndMovesTheShop) {
    struct Case {
        int16_t d;
        int16_t result;
    };
    const Case cases[] = {{3, 1}, {3, -1}, {3, 0}, {1, 1}, {1, -1}, {6, 1}, {6, -1}, {10, 1}, {10, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D " << c.d << " R " << c.result);
        TearDown();
        SetUp();
        GearPtr intact = AddMecha("Kestrel", "Ann");
        GearPtr wrecked = AddMecha("Prowler", "Bo");
        AddMecha("Wisp", "Cy");  // stays at home
        ASSERT_TRUE(SaveUnit(Unit()));
        const int32_t before = Credits();
        const int32_t annXP = TotalXP(Character("Ann"));
        const int32_t boXP = TotalXP(Character("Bo"));
        const int32_t cyXP = TotalXP(Character("Cy"));
        Board();
        Send(intact, 10);
        Send(wrecked, 12);
        Enemy("Bulwark", 20);
        KillEngine(wrecked);
        ASSERT_FALSE(NotDestroyed(wrecked));
        ASSERT_GT(PercentDamaged(wrecked), 50);
        // What a battle leaves on gears and parts.
        SetNAtt(intact->NA, NAG_VISIBILITY, 1, 1);
        SetNAtt(intact->SubCom->NA, NAG_WEAPONMODIFIER, 1, 5);
        SetNAtt(LocatePilot(intact)->NA, NAG_ACTION, NAS_CALLTIME, 77);
        ASSERT_TRUE(KeepsBattleAttributes(intact));
        HandOver();
        ArenaBattleState battle;
        battle.Paid = true;
        battle.Difficulty = c.d;
        battle.Budget = ArenaEnemyBudget(c.d, 1000000);
        ASSERT_EQ(battle.Budget, c.d * 500000);
        FinishArenaBattle(camp, battle, c.result);

        EXPECT_EQ(camp->GB, nullptr) << "the board is freed";
        const int32_t reward = c.result >= 1 ? battle.Budget / 50 : c.result < 0 ? battle.Budget / 150 : 0;
        const int32_t xp = c.result >= 1 ? c.d * 5 + 20 : c.result < 0 ? c.d * 3 + 7 : 0;
        EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("ExamineUnitPilots", "Earned"), BStr(reward))));
        EXPECT_TRUE(Shown(I18N_MsgString("EnterCombat", "Battle Is Over")));
        ASSERT_NE(Character("Ann"), nullptr);
        ASSERT_NE(Character("Bo"), nullptr);
        EXPECT_EQ(TotalXP(Character("Ann")), annXP + xp) << "an intact mecha's pilot";
        EXPECT_EQ(TotalXP(Character("Bo")), boXP + xp / 2) << "a destroyed mecha's pilot";
        EXPECT_EQ(TotalXP(Character("Cy")), cyXP) << "a pilot who stayed at home";
        EXPECT_EQ(Restock(), 5000 + 86400);
        EXPECT_TRUE(InInventory(intact));
        EXPECT_EQ(InInventory(wrecked), c.result == 1) << "more than half left comes back after a win only";
        EXPECT_FALSE(KeepsBattleAttributes(Unit()->SubCom));
        EXPECT_FALSE(KeepsBattleAttributes(Unit()->InvCom));
        EXPECT_EQ(FindMechasPilot(Unit(), intact), Character("Ann")) << "the pilot still goes with the mecha";
        // The unit was written with the reward and before the repair.
        std::ifstream in(UnitPath(), std::ios::binary);
        bool truncated = false;
        GearPtr saved = ReadUnit(in, UnitPath(), truncated);
        ASSERT_NE(saved, nullptr);
        const int32_t written = NAttValue(saved->NA, NAG_EXPERIENCE, NAS_CREDITS);
        EXPECT_EQ(written, before + reward);
        EXPECT_EQ(NAttValue(saved->NA, NAG_PERSONAL, NAS_RESTOCKTIME), 5000 + 86400);
        DisposeGear(saved);
        const int32_t spent = written - Credits();
        EXPECT_GE(spent, 0);
        if (spent > 0) {
            EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("FixEntireUnit", "Recovery"), BStr(spent))));
        }
        EXPECT_FALSE(Shown(I18N_MsgString("EnterCombat", "Exercise Is Over")));
    }
}

// Arena deaths last: destroyed pilots are gone, and a destroyed mecha of
// the unit comes back only after a win with more than half of it left.
TEST_F(ArenaBattle, DestroyedPilotsAndMechaStayLost) {
    for (int16_t result : {1, -1, 0}) {
        SCOPED_TRACE(result);
        TearDown();
        SetUp();
        GearPtr scrap = AddMecha("Wisp", "Di");
        GearPtr crashed = AddMecha("Kestrel", "Ed");
        Board();
        Send(scrap, 10);
        Send(crashed, 12);
        Wreck(scrap);
        ASSERT_LE(PercentDamaged(scrap), 50);
        GearPtr ed = LocatePilot(crashed);
        ASSERT_NE(ed, nullptr);
        DestroyWhere(ed->SubCom, [](GearPtr g) { return g->G == GG_MODULE; });
        ASSERT_FALSE(NotDestroyed(ed));
        // A pilot who bailed out stands on the map on team 1; an enemy
        // pilot beside it.
        GearPtr walker = h->Place(Pilot("Fay"), 14, 10, NAV_DEFPLAYERTEAM);
        h->Place(Pilot("Gus"), 16, 10, NAV_DEFENEMYTEAM);
        const int32_t fayXP = TotalXP(walker);
        HandOver();
        ArenaBattleState battle{.Paid = true, .Difficulty = 3, .Budget = 1500000};
        FinishArenaBattle(camp, battle, result);
        const int32_t xp = ArenaExperience(3, result);
        EXPECT_FALSE(InInventory(scrap)) << "a wreck is freed";
        EXPECT_TRUE(InInventory(crashed)) << "an intact mecha whose pilot died comes home";
        EXPECT_EQ(Character("Ed"), nullptr) << "a destroyed pilot is freed";
        ASSERT_NE(Character("Di"), nullptr);
        ASSERT_NE(Character("Fay"), nullptr) << "a team-1 character on foot comes home";
        EXPECT_EQ(TotalXP(Character("Fay")), fayXP + xp / 2);
        EXPECT_EQ(Character("Gus"), nullptr) << "other characters are freed";
        EXPECT_EQ(FindMechasPilot(Unit(), crashed), nullptr);
    }
}

// Salvage: after a win, enemy mecha on the map that are intact or more
// than three quarters whole join the inventory without their pilots.
TEST_F(ArenaBattle, SalvageIsTakenOnlyAfterAWin) {
    for (int16_t result : {1, -1, 0}) {
        SCOPED_TRACE(result);
        TearDown();
        SetUp();
        Board();
        Send(AddMecha("Kestrel", "Ann"), 10);
        GearPtr whole = Enemy("Prowler", 20);
        GearPtr stalled = Enemy("Bulwark", 24);
        GearPtr scrap = Enemy("Wisp", 28);
        GearPtr away = Enemy("Skylance", 32);
        ASSERT_TRUE(whole && stalled && scrap && away);
        KillEngine(stalled);
        ASSERT_FALSE(NotDestroyed(stalled));
        ASSERT_GT(PercentDamaged(stalled), 75);
        Wreck(scrap);
        ASSERT_LE(PercentDamaged(scrap), 75);
        SetNAtt(away->NA, NAG_LOCATION, NAS_X, 0);
        ASSERT_FALSE(OnTheMap(away));
        HandOver();
        ArenaBattleState battle{.Paid = true, .Difficulty = 3, .Budget = 1500000};
        FinishArenaBattle(camp, battle, result);
        EXPECT_EQ(InInventory(whole), result == 1);
        EXPECT_EQ(InInventory(stalled), result == 1);
        EXPECT_FALSE(InInventory(scrap));
        EXPECT_FALSE(InInventory(away));
        int characters = 0;
        for (GearPtr g = Unit()->SubCom; g != nullptr; g = g->Next) ++characters;
        EXPECT_EQ(characters, 1) << "only the unit's own pilot comes home";
        for (GearPtr g = Unit()->InvCom; g != nullptr; g = g->Next) {
            EXPECT_EQ(SeekGearByG(g->SubCom, GG_CHARACTER), nullptr) << GearName(g) << " keeps no pilot";
        }
        EXPECT_FALSE(KeepsBattleAttributes(Unit()->InvCom));
    }
}

// The status effects and condition go only with the recovery switch.
TEST_F(ArenaBattle, FullRecoveryClearsStatusAndCondition) {
    for (bool recovery : {false, true}) {
        SCOPED_TRACE(recovery);
        TearDown();
        SetUp();
        CHEAT_ARENAMODE_ALLRECOVERYINHQ = recovery;
        GearPtr m = AddMecha("Kestrel", "Ann");
        Board();
        Send(m, 10);
        GearPtr ann = LocatePilot(m);
        SetNAtt(ann->NA, NAG_STATUSEFFECT, NAS_HAYWIRE, 3);
        SetNAtt(ann->NA, NAG_CONDITION, 1, 20);
        HandOver();
        ArenaBattleState battle;
        battle.Paid = true;
        FinishArenaBattle(camp, battle, 1);
        ASSERT_NE(Character("Ann"), nullptr);
        EXPECT_EQ(NAttValue(Character("Ann")->NA, NAG_STATUSEFFECT, NAS_HAYWIRE), recovery ? 0 : 3);
        EXPECT_EQ(NAttValue(Character("Ann")->NA, NAG_CONDITION, 1), recovery ? 0 : 20);
    }
}

// Credits and the shop's day saturate at the 32-bit limit.
TEST_F(ArenaBattle, CreditsAndRestockSaturate) {
    SetNAtt(Unit()->NA, NAG_EXPERIENCE, NAS_CREDITS, INT32_MAX - 10);
    SetNAtt(Unit()->NA, NAG_PERSONAL, NAS_RESTOCKTIME, INT32_MAX - 100);
    Board();
    HandOver();
    ArenaBattleState battle{.Paid = true, .Difficulty = 10, .Budget = ArenaEnemyBudget(10, INT32_MAX)};
    FinishArenaBattle(camp, battle, 1);
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("ExamineUnitPilots", "Earned"), BStr(INT32_MAX / 50))));
    EXPECT_EQ(Credits(), INT32_MAX);
    EXPECT_EQ(Restock(), INT32_MAX);
}

// An exercise leaves the unit and its file as they were, also when the file
// went missing during the battle (then from the copy of the first save).
TEST_F(ArenaBattle, AnExerciseLeavesNoTrace) {
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        TearDown();
        SetUp();
        GearPtr m = AddMecha("Kestrel", "Ann");
        AddMecha("Wisp", "Bo");
        ASSERT_TRUE(SaveUnit(Unit()));
        const std::string before = UnitFileText(Unit());
        const std::string fileBefore = hvtest::ReadFile(UnitPath());
        ArenaBattleState battle;
        ASSERT_TRUE(SaveUnitForExercise(Unit(), battle));
        EXPECT_EQ(hvtest::ReadFile(UnitPath()), fileBefore);
        Board();
        Send(m, 10);
        GearPtr enemy = Enemy("Prowler", 20);
        Wreck(m);
        KillEngine(enemy);
        HandOver();
        if (deleted) fs::remove(UnitPath());
        battle.Difficulty = 6;
        FinishArenaBattle(camp, battle, 1);
        EXPECT_TRUE(Shown(I18N_MsgString("EnterCombat", "Exercise Is Over")));
        EXPECT_FALSE(Shown(I18N_MsgString("EnterCombat", "Battle Is Over")));
        EXPECT_EQ(UnitFileText(Unit()), before);
        EXPECT_EQ(hvtest::ReadFile(UnitPath()), fileBefore);
        EXPECT_EQ(Restock(), 5000) << "an exercise does not move the shop";
        EXPECT_EQ(h->Log.LinesStartingWith("WARNING: EnterCombat()").size(), deleted ? 1u : 0u);
    }
}

// The smoke run's unit: two mecha of the shipped designs, each with its
// pilot.
TEST_F(ArenaBattle, TheSmokeUnitHoldsTwoPilotedShippedMecha) {
    const std::string path = hvtest::TestDataDir() + "/modes/HVUSmoke.txt";
    std::ifstream in(path, std::ios::binary);
    bool truncated = false;
    GearPtr unit = ReadUnit(in, path, truncated);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(GearName(unit), "Smoke");
    int mecha = 0;
    for (GearPtr m = unit->InvCom; m != nullptr; m = m->Next) {
        ASSERT_EQ(m->G, GG_MECHA);
        ++mecha;
        EXPECT_NE(FindMechasPilot(unit, m), nullptr) << GearName(m);
        GearPtr shipped = Design(GearName(m));
        ASSERT_NE(shipped, nullptr) << GearName(m) << " is a shipped design";
        DisposeGear(shipped);
    }
    EXPECT_EQ(mecha, 2);
    DisposeGear(unit);
}

// ---- The menus ------------------------------------------------------------------------

// An exercise whose first save fails does not begin.
TEST_F(ArenaBattle, AnExerciseThatCannotBeSavedDoesNotBegin) {
    AddMecha("Kestrel", "Ann");
    ASSERT_TRUE(SaveUnit(Unit()));
    const std::string before = UnitFileText(Unit());
    // A folder where the file was: nothing can be written there.
    fs::remove(UnitPath());
    fs::create_directories(UnitPath());
    EnterCombat(camp, false);
    EXPECT_TRUE(Shown(I18N_MsgString("EnterCombat", "Not Saved")));
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "no difficulty is asked";
    EXPECT_EQ(UnitFileText(Unit()), before);
    EXPECT_EQ(camp->GB, nullptr);
}

// Cancelling the difficulty or the map style, or sending no mecha, leaves
// the unit and its file as they were.
TEST_F(ArenaBattle, CancellingChangesNothing) {
    enum class Stop { Difficulty, MapStyle, Team, NoPilots };
    for (Stop stop : {Stop::Difficulty, Stop::MapStyle, Stop::Team, Stop::NoPilots}) {
        for (bool paid : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(stop) << " " << paid);
            TearDown();
            SetUp();
            CHEAT_ARENAMODE_MAPSELECT = stop == Stop::MapStyle;
            AddMecha("Kestrel", stop == Stop::NoPilots ? "" : "Ann");
            AddMecha("Wisp", "");
            ASSERT_TRUE(SaveUnit(Unit()));
            const std::string before = UnitFileText(Unit());
            const std::string fileBefore = hvtest::ReadFile(UnitPath());
            if (stop == Stop::Difficulty) {
                scripted::PushMenuCancel();
            } else {
                scripted::PushMenuValue(3);
                if (stop == Stop::MapStyle) scripted::PushMenuItem(I18N_MsgString("EnterCombat", "[Cancel]"));
                if (stop == Stop::Team) scripted::PushMenuCancel();
            }
            EnterCombat(camp, paid);
            EXPECT_EQ(camp->GB, nullptr);
            EXPECT_EQ(UnitFileText(Unit()), before);
            EXPECT_EQ(hvtest::ReadFile(UnitPath()), fileBefore);
            EXPECT_NE(LastMenuIn(UIZone::ZONE_HQMENU2), nullptr);
            const size_t menus = scripted::MenusOffered().size();
            const size_t want = stop == Stop::Difficulty ? 1 : stop == Stop::NoPilots ? 1 : 2;
            EXPECT_EQ(menus, want) << "a unit without a piloted mecha is not asked for a team";
        }
    }
}

TEST_F(ArenaBattle, TheDifficultyMenuHoldsTheTable) {
    scripted::PushMenuCancel();
    EnterCombat(camp, true);
    const scripted::MenuRecord* menu = LastMenuIn(UIZone::ZONE_HQMENU2);
    ASSERT_NE(menu, nullptr);
    const std::vector<std::pair<std::string, int32_t>> want = {
        {"Easy", 1}, {"Regular", 3}, {"Hard", 6}, {"Suicidal", 10}};
    ASSERT_EQ(menu->Items.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(menu->Items[i].Msg, I18N_MsgString("EnterCombat", want[i].first));
        EXPECT_EQ(menu->Items[i].Value, want[i].second);
    }
    EXPECT_TRUE(menu->Redrawn) << "the menu stands on the headquarters";
}

// The map-style menu: "[Cancel]", "Default" and every "NAME" line of the
// shipped generator list, which cannot be cancelled otherwise.
TEST_F(ArenaBattle, TheMapStyleMenuListsTheShippedNames) {
    CHEAT_ARENAMODE_MAPSELECT = true;
    AddMecha("Kestrel", "Ann");
    std::vector<std::pair<std::string, int32_t>> want = {{I18N_MsgString("EnterCombat", "[Cancel]"), -32768},
                                                         {I18N_MsgString("EnterCombat", "Default"), 0}};
    const std::vector<std::string> lines =
        hvtest::SplitLines(hvtest::ReadFile(hvtest::SourceDataDir() + "/GameData/randmaps.txt"));
    for (const std::string& line : lines) {
        if (line.rfind("NAME", 0) != 0) continue;
        std::string rest = line.substr(4);
        const int32_t style = ExtractValue(rest);
        want.emplace_back(RetrieveAString(line), style);
    }
    ASSERT_GE(want.size(), 7u) << "the shipped list names styles";
    scripted::PushMenuValue(1);
    scripted::PushMenuCancel();  // ignored
    scripted::PushMenuValue(-32768);
    EnterCombat(camp, true);
    const scripted::MenuRecord* menu = LastMenuIn(UIZone::ZONE_HQMENU2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Mode & RPMNOCANCEL, RPMNOCANCEL);
    ASSERT_EQ(menu->Items.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(menu->Items[i].Msg, want[i].first);
        EXPECT_EQ(menu->Items[i].Value, want[i].second);
    }
    EXPECT_TRUE(menu->Redrawn);
    EXPECT_EQ(camp->GB, nullptr);
}

// ---- Exercises through the real loop ---------------------------------------------------

// What the loop saw of the battle board.
struct BoardSeen {
    bool Seen = false;
    bool ArenaMode = false;
    const Gear* Source = nullptr;
    std::string Name;
    int16_t SceneKind = 0;
    int16_t Style = -1;
    int team1 = 0;
    int team2 = 0;
    bool chipsOpen = true;
};

// An exercise at Easy with one mecha, ended at the first chip pause with
// the QuitGame key: a draw, and nothing of it stays (also when the unit
// file went during the battle).
TEST_F(ArenaBattle, AnExerciseRunsOnTheChipsAndLeavesNoTrace) {
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        TearDown();
        SetUp();
        CHEAT_ARENAMODE_MAPSELECT = true;
        GearPtr scope = hvtest::MakeCampaignGear(nullptr, GG_SENSOR, 0, 2);
        InsertInvCom(Unit(), scope);
        AddMecha("Kestrel", "Ann");
        AddMecha("Prowler", "");
        GearPtr twin = AddMecha("Wisp", "");
        SetSAtt(twin->SA, "pilot <Ann>");
        ASSERT_TRUE(SaveUnit(Unit()));
        const std::string before = UnitFileText(Unit());
        const std::string fileBefore = hvtest::ReadFile(UnitPath());
        BoardSeen seen;
        SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
            if (seen.Seen) return;
            seen.Seen = true;
            seen.ArenaMode = gb->ArenaMode;
            seen.Source = gb->ArenaSource;
            seen.Name = gb->CampaignName;
            seen.SceneKind = gb->Scene != nullptr ? gb->Scene->G : 0;
            seen.Style = gb->Scene != nullptr ? gb->Scene->Stat[STAT_MAPGENERATOR] : -1;
            for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
                if (g->G != GG_MECHA) continue;
                const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
                seen.team1 += team == NAV_DEFPLAYERTEAM;
                seen.team2 += team == NAV_DEFENEMYTEAM;
                seen.chipsOpen = seen.chipsOpen && g->QRL != nullptr;
            }
            if (deleted) fs::remove(UnitPath());
        };
        scripted::PushMenuValue(1);  // Easy
        scripted::PushMenuValue(4);  // Town
        scripted::PushMenuValue(2);  // Kestrel (Ann); the Wisp's pilot is taken then
        scripted::PushKeyCommand("QuitGame");
        scripted::PushKey(' ');  // the key after the battle
        const Gear* unitBefore = Unit();
        EnterCombat(camp, false);

        const auto& menus = scripted::MenusOffered();
        ASSERT_EQ(menus.size(), 3u) << "difficulty, map style, one team menu";
        ASSERT_EQ(menus[2].Items.size(), 2u);
        EXPECT_EQ(menus[2].Items[0].Msg, "Kestrel (Ann)");
        EXPECT_EQ(menus[2].Items[0].Value, 2) << "numbered among all the inventory";
        EXPECT_EQ(menus[2].Items[1].Msg, "Wisp (Ann)");
        EXPECT_EQ(menus[2].Items[1].Value, 4);
        EXPECT_TRUE(seen.Seen);
        EXPECT_TRUE(seen.ArenaMode);
        EXPECT_EQ(seen.Source, unitBefore);
        EXPECT_EQ(seen.Name, "Red");
        EXPECT_EQ(seen.SceneKind, GG_SCENE);
        EXPECT_EQ(seen.Style, 4);
        EXPECT_EQ(seen.team1, 1);
        EXPECT_GE(seen.team2, 1);
        EXPECT_TRUE(seen.chipsOpen);
        EXPECT_TRUE(Shown(I18N_MsgString("DecideCombatOutcome", "Draw")));
        EXPECT_TRUE(Shown(I18N_MsgString("EnterCombat", "Exercise Is Over")));
        EXPECT_EQ(camp->GB, nullptr);
        EXPECT_EQ(UnitFileText(Unit()), before);
        EXPECT_EQ(hvtest::ReadFile(UnitPath()), fileBefore);
        EXPECT_EQ(h->Log.LinesStartingWith("WARNING: EnterCombat()").size(), deleted ? 1u : 0u);
        EXPECT_TRUE(h->Log.LinesStartingWith("ERROR").empty());
        SCENELOOP_BEFOREDRAIN = nullptr;
    }
}

// Exercises at Regular on the default field (map style 0, the only one
// offered without the map-style menu), Kestrel (Ann) and Wisp (Bo) against
// what the budget buys, the shipped default chip driving every mecha.  Each
// seed's battle must end with one side beaten within the bound.  Without
// the chip's mends these stalled: seeds 1, 3, 4 and 5 with every mecha
// holding its ground in reach of an empty rifle, seed 18 with all four
// standing unseen in the forest round the middle, waiting.
TEST_F(ArenaBattle, BattlesOnTheDefaultFieldEndWithAWinner) {
    constexpr int32_t BOUND = 3000;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 18u}) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        h->Seed(seed);
        AddMecha("Kestrel", "Ann");
        AddMecha("Wisp", "Bo");
        ASSERT_TRUE(SaveUnit(Unit()));
        int32_t style = -1;
        int32_t endedAt = -1;
        SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
            if (style < 0 && gb->Scene != nullptr) style = gb->Scene->Stat[STAT_MAPGENERATOR];
            if (endedAt >= 0) return;
            if (gb->ComTime > BOUND) {
                endedAt = gb->ComTime;
                gb->QuitTheGame = true;
                scripted::PushKey(' ');  // the key after the battle
            } else if (!KeepPlayingSC(gb)) {
                endedAt = gb->ComTime;
                scripted::PushKey(' ');
            }
        };
        scripted::PushMenuValue(3);  // Regular
        scripted::PushMenuItem("Kestrel (Ann)");
        scripted::PushMenuItem("Wisp (Bo)");
        scripted::PushKey(KBD_ESC);  // the chip pause at the start runs on
        EnterCombat(camp, false);
        SCENELOOP_BEFOREDRAIN = nullptr;
        EXPECT_EQ(style, 0);
        ASSERT_GE(endedAt, 0);
        EXPECT_LE(endedAt, BOUND) << "no side lost its last master";
        EXPECT_FALSE(Shown(I18N_MsgString("DecideCombatOutcome", "Draw")));
        EXPECT_TRUE(Shown(I18N_MsgString("EnterCombat", "Exercise Is Over")));
        EXPECT_TRUE(h->Log.LinesStartingWith("ERROR").empty());
    }
}

// Lines of the record from the given one on that show the message.
size_t CountShown(size_t from, const std::string& text) {
    const std::vector<std::string>& all = scripted::AllMessages();
    size_t n = 0;
    for (size_t i = from; i < all.size(); ++i) n += all[i] == "> " + text;
    return n;
}

// Two exercises in a row in one session: the second begins as the first,
// announced and paused before the first action of the player's side, with
// the key that ends the pause read by the pause.  The first battle ends with
// the pause off and in chip mode (its last enemy falling ends it before any
// turn in player mode), which must not carry over.
TEST_F(ArenaBattle, EachBattleOfASessionBeginsPaused) {
    constexpr int32_t BOUND = 3000;
    h->Seed(1);
    AddMecha("Kestrel", "Ann");
    AddMecha("Wisp", "Bo");
    ASSERT_TRUE(SaveUnit(Unit()));
    const std::string start = I18N_MsgString("GetMekInput", "Start the battle");
    const std::string paused = I18N_MsgString("LookAround4QRL", "Now in a Pause");
    const std::string cancelled = I18N_MsgString("LookAround4QRL", "Cancel Pause");
    size_t from = 0;
    bool ended = false;
    int firstActs = 0;       // first actions of team 1 seen in this battle
    bool pausedFirst = false;  // the pause was shown before that action
    SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
        if (ended) return;
        if (gb->ComTime > BOUND) gb->QuitTheGame = true;
        if (gb->QuitTheGame || !KeepPlayingSC(gb)) {
            ended = true;
            scripted::PushKey(' ');  // the key after the battle
        }
    };
    SCENELOOP_AFTERINPUT = [&](GearPtr mek) {
        if (firstActs > 0 || NAttValue(mek->NA, NAG_LOCATION, NAS_TEAM) != NAV_DEFPLAYERTEAM) return;
        ++firstActs;
        pausedFirst = CountShown(from, paused) == 1;
    };
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        from = scripted::AllMessages().size();
        ended = false;
        firstActs = 0;
        pausedFirst = false;
        scripted::PushMenuValue(3);  // Regular
        scripted::PushMenuItem("Kestrel (Ann)");
        scripted::PushMenuItem("Wisp (Bo)");
        scripted::PushKey(KBD_ESC);  // ends the chip pause at the start
        EnterCombat(camp, false);
        EXPECT_TRUE(ended);
        EXPECT_EQ(CountShown(from, start), 1u);
        EXPECT_EQ(CountShown(from, paused), 1u);
        EXPECT_EQ(CountShown(from, cancelled), 1u) << "the pause read the key";
        EXPECT_EQ(firstActs, 1);
        EXPECT_TRUE(pausedFirst) << "paused before the chips' first action";
        EXPECT_TRUE(Shown(I18N_MsgString("EnterCombat", "Exercise Is Over")));
    }
    SCENELOOP_BEFOREDRAIN = nullptr;
    SCENELOOP_AFTERINPUT = nullptr;
    EXPECT_TRUE(h->Log.LinesStartingWith("ERROR").empty());
}

}  // namespace
