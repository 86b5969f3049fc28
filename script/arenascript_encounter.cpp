// Dynamic encounters: the scene a script makes up on the spot (an ambush on
// the road, a patrol), pending in SCRIPT_DynamicEncounter until the current
// scene ends, and the words that build and stock it.
#include <algorithm>
#include <string>

#include "board/locale.h"
#include "board/wmonster.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"

namespace {

// Keeps one pending scene in the global SCRIPT_DynamicEncounter and fills it. ProcessNewD makes a
// bare scene with two opposed teams and ProcessLoadD takes one from a pattern; both first dispose
// of the former pending scene, and on success set the exit of the current one and let time pass.
// The stocking commands and ProcessEncounter must run after that, as they add nothing while no
// scene is pending. ProcessWMecha differs: its mecha go straight onto the board in play. The
// commands take their arguments off the event text in a fixed order.
void TraceEncounter(const std::string& label) {
    if (IsDebugBuild()) Show_DebugMessage_SCRIPT_DynamicEncounter(label);
}

GearPtr AddTeam(GearPtr scene, int16_t number, int16_t enemy, int16_t x, int16_t y) {
    GearPtr team = AddGear(scene->SubCom, scene);
    if (team == nullptr) return nullptr;
    team->G = GG_TEAM;
    team->S = number;
    SetNAtt(team->NA, NAG_SIDEREACTION, enemy, NAV_AREENEMIES);
    SetNAtt(team->NA, NAG_PARALOCATION, 0, x);
    SetNAtt(team->NA, NAG_PARALOCATION, 1, y);
    return team;
}

// The encounter counts as being at the scene being played and shares its
// faction.
void TakeSceneOfBoard(GearPtr encounter, GameBoard* GB) {
    // With no scene in play the encounter keeps the number and faction it already has, which for a
    // loaded pattern are its own.
    if (GB == nullptr || GB->Scene == nullptr) return;
    encounter->S = GB->Scene->S;
    SetNAtt(encounter->NA, NAG_PERSONAL, NAS_FACTIONID, NAttValue(GB->Scene->NA, NAG_PERSONAL, NAS_FACTIONID));
}

// The scene being played ends so that the encounter comes next; the trip
// there takes at least half an hour.
void LeaveForEncounter(GameBoard* GB) {
    if (GB == nullptr) return;
    AS_SetExit(GB, 0);
    QuickTime(GB, AP_HALFHOUR + 5 * RollStep(35));
}

}  // namespace

// Turns a script's points into the budget for monsters, growing faster than the input: 5 gives 0 +
// 1 = 1, 100 gives 40 + 20 = 60, and 1000 gives 4000 + 200 = 4200. Anything below 5, negatives
// included, counts as 5, so the result is at least 1.
int32_t TMStockDPoints(int32_t points) {
    // The square of a large 32-bit value needs 64 bits; the result is clamped back only after the
    // divisions.
    const int64_t p = std::max<int64_t>(points, 5);
    return Clamp32(p * p / 250 + p / 5);
}

void BuildGenericEncounter(GameBoard* GB, int16_t scale) {
    TraceEncounter("BuildGenericEncounter() old");
    Dispose_SCRIPT_DynamicEncounter();
    GearPtr scene = NewGear(nullptr);
    if (scene == nullptr) return;
    scene->G = GG_SCENE;
    // V holds the largest mecha scale the place admits; InsertNPCIntoDynamicScene compares against
    // it.
    scene->V = scale;
    scene->Stat[STAT_MAPGENERATOR] = 1;
    TakeSceneOfBoard(scene, GB);
    // The two teams name each other as enemies and get spots 30 apart in x on the same y.
    AddTeam(scene, NAV_DEFPLAYERTEAM, NAV_DEFENEMYTEAM, 10, 25);
    AddTeam(scene, NAV_DEFENEMYTEAM, NAV_DEFPLAYERTEAM, 40, 25);
    SCRIPT_DynamicEncounter = scene;
    LeaveForEncounter(GB);
    TraceEncounter("BuildGenericEncounter() new");
}

// Puts NPC into the scene in a mecha if its "MECHA" design loads, fits and can be boarded, and on
// foot otherwise. Nothing here takes NPC off a list that already holds it.
void InsertNPCIntoDynamicScene(GearPtr NPC, GearPtr Scene, int16_t Team) {
    if (!GearPresent(NPC) || !GearPresent(Scene)) return;
    SetNAtt(NPC->NA, NAG_LOCATION, NAS_TEAM, Team);
    const std::string design = GearSAttValue(NPC, "MECHA");
    GearPtr mecha = design.empty() ? nullptr : LoadSingleMecha(design, "Design\\");
    if (mecha != nullptr) {
        // A scale equal to the scene's still fits: with V at 3, a mecha of scale 3 is kept and one
        // of scale 4 is disposed of.
        if (mecha->Scale > Scene->V) {
            // Too big for the place: the character comes on foot.
            DisposeGear(mecha);
        } else {
            SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, Team);
            InsertInvCom(Scene, mecha);
            // Once boarded, the character is carried by the mecha, so inserting it below as well
            // would link it twice. If boarding fails, the mecha stays in the scene and the
            // character is added beside it.
            if (BoardMecha(mecha, NPC)) return;
        }
    }
    InsertInvCom(Scene, NPC);
}

void ProcessNewD(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t scale = Clamp16(ScriptValue(event, GB, source));
    BuildGenericEncounter(GB, scale);
}

void ProcessLoadD(std::string& event, GameBoard* GB, GearPtr source) {
    TraceEncounter("ProcessLoadD() old");
    Dispose_SCRIPT_DynamicEncounter();
    const std::string key = ExtractWord(event);
    const std::string pattern = AS_GetString(source, key);
    if (!pattern.empty()) {
        // The loader refuses anything but a plain name inside "Series\".
        GearPtr loaded = LoadGearPattern(pattern, "Series\\");
        // Only the first gear of the pattern can become the encounter, and it must be a scene. Its
        // siblings are cut off before they are disposed of, so the kept scene holds no pointer to
        // them.
        if (loaded != nullptr && loaded->G == GG_SCENE) {
            GearPtr rest = loaded->Next;
            loaded->Next = nullptr;
            DisposeGear(rest);
            TakeSceneOfBoard(loaded, GB);
            SCRIPT_DynamicEncounter = loaded;
            LeaveForEncounter(GB);
        } else {
            TraceEncounter("ProcessLoadD() tmp");
            DisposeGear(loaded);
        }
    }
    TraceEncounter("ProcessLoadD() new");
}

void ProcessTStockD(std::string& event, GameBoard* GB, GearPtr source) {
    TraceEncounter("ProcessTStockD()");
    // Both values are read even when no encounter is pending, so that the rest of the event still
    // starts at the next command.
    const int16_t team = Clamp16(ScriptValue(event, GB, source));
    const int32_t points = ScriptValue(event, GB, source);
    if (SCRIPT_DynamicEncounter != nullptr) StockSceneWithEnemies(SCRIPT_DynamicEncounter, points, team);
}

void ProcessTMStockD(std::string& event, GameBoard* GB, GearPtr source) {
    TraceEncounter("ProcessTMStockD()");
    const int16_t team = Clamp16(ScriptValue(event, GB, source));
    const int32_t points = TMStockDPoints(ScriptValue(event, GB, source));
    const std::string key = ExtractWord(event);
    // With a source the word is a key to one of its strings; without one the word itself serves as
    // the description.
    const std::string desc = source != nullptr ? AS_GetString(source, key) : key;
    if (SCRIPT_DynamicEncounter != nullptr) StockSceneWithMonsters(SCRIPT_DynamicEncounter, points, team, desc);
}

void ProcessWMecha(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t team = Clamp16(ScriptValue(event, GB, source));
    const int32_t points = ScriptValue(event, GB, source);
    if (GB == nullptr) return;
    // Half the points go into the choice of designs, while the purchase has the full sum to spend.
    SAttPtr designs = GenerateMechaList(points / 2);
    GearPtr forces = PurchaseForces(designs, points);
    DisposeSAtt(designs);
    while (GearPtr mecha = forces) {
        // Taking the head off the list moves forces on to the next mecha, which ends the loop and
        // leaves each one free to be deployed by itself.
        DelinkGear(forces, mecha);
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, team);
        DeployMek(GB, mecha, true);
    }
}

void ProcessEncounter(std::string& event, GameBoard* GB, GearPtr source) {
    TraceEncounter("ProcessEncounter()");
    const int32_t enemyChance = ScriptValue(event, GB, source);
    const int32_t allyChance = ScriptValue(event, GB, source);
    const std::string key = ExtractWord(event);
    std::string desc = AS_GetString(source, key);
    if (SCRIPT_DynamicEncounter == nullptr || GB == nullptr || GB->Scene == nullptr || source == nullptr) {
        ReportScriptError("ERROR: SCRIPT_DynamicEncounter or GB or Source is not found at Encounter. ", source,
                          "ENCOUNTER", event);
        return;
    }
    GearPtr adventure = FindRoot(GB->Scene);
    if (adventure == nullptr || adventure->G != GG_ADVENTURE) {
        ReportScriptError("ERROR: ADV is not found at Encounter. ", source, "ENCOUNTER", event);
        return;
    }
    GearPtr pc = GG_LocatePC(GB);
    desc = FormatMessageString(desc, GB, source);
    // The two rolls are separate, so both, one or neither may join. The ally is rolled first
    // although its chance is read second, and only the enemy gets the description.
    if (Random(100) < allyChance) AddArchAllyToScene(adventure, SCRIPT_DynamicEncounter, pc);
    if (Random(100) < enemyChance) AddArchEnemyToScene(adventure, SCRIPT_DynamicEncounter, pc, desc);
}
