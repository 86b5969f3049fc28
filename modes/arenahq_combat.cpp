// The arena unit's battles: the choices over the headquarters, the battle
// board around a temporary scene, the enemy bought for a budget, the chips,
// the real-time loop and the return of every gear afterwards.
//
// While a battle runs the board owns the mecha and pilots sent; the unit
// holds only what stayed at home.  The end of the battle takes every gear
// off the board and either gives it back to the unit or frees it, so that
// nothing of the battle outlives the board but what went home.  An exercise
// is saved before anything changes and put back from that save afterwards;
// the text of that save is kept too, so a file that cannot be read back
// (deleted or damaged meanwhile) never leaves anything of the exercise.
#include <algorithm>
#include <sstream>

#include "board/locale.h"
#include "board/randmaps.h"
#include "board/wmonster.h"
#include "chips/qrl.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "modes/arenahq.h"
#include "modes/arenaplay.h"
#include "modes/services.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/layouts.h"
#include "ui/menus.h"
#include "ui/title.h"

namespace {

// The difficulty menu: label (section "EnterCombat") and D.
struct DifficultyRow {
    const char* Label;
    int16_t D;
};
constexpr DifficultyRow DIFFICULTIES[] = {{"Easy", 1}, {"Regular", 3}, {"Hard", 6}, {"Suicidal", 10}};

constexpr int32_t MAPSTYLE_CANCEL = -32768;
// A paid battle moves the unit's shop on by a day of game time.
constexpr int32_t RESTOCK_STEP = 86400;

// What a gear going home loses; with CHEAT_ARENAMODE_ALLRECOVERYINHQ also
// its status effects and condition.
constexpr int16_t CLEANED[] = {NAG_LOCATION, NAG_ACTION, NAG_WEAPONMODIFIER, NAG_VISIBILITY, NAG_EPISODEDATA};

std::string Msg(const char* key) { return I18N_MsgString("EnterCombat", key); }

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

// ---- The choices ----------------------------------------------------------------

// D, or -1 when the menu was cancelled.
int16_t ChooseDifficulty() {
    InfoBox(UIZone::ZONE_HQMENU2);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU2);
    for (const DifficultyRow& row : DIFFICULTIES) AddRPGMenuItem(menu, Msg(row.Label), row.D);
    const int32_t choice = SelectMenu(menu, HQDisplayRedraw);
    DisposeRPGMenu(menu);
    for (const DifficultyRow& row : DIFFICULTIES) {
        if (choice == row.D) return row.D;
    }
    return -1;
}

// The map styles of the generator's list: every "NAME<style> <text>" line.
void AddMapStyles(RPGMenu* menu) {
    for (SAttPtr line = STANDARD_PARAM_LIST; line != nullptr; line = line->Next) {
        if (UpCase(line->Info.substr(0, 4)) != "NAME") continue;
        std::string rest = line->Info.substr(4);
        const int32_t style = ExtractValue(rest);
        AddRPGMenuItem(menu, RetrieveAString(line->Info), style);
    }
}

// The map style (0 unless CHEAT_ARENAMODE_MAPSELECT offers the menu); false
// for "[Cancel]".
bool ChooseMapStyle(int32_t& style) {
    style = 0;
    if (!CHEAT_ARENAMODE_MAPSELECT) return true;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU2);
    menu->Mode = RPMNOCANCEL;
    AddRPGMenuItem(menu, Msg("[Cancel]"), MAPSTYLE_CANCEL);
    AddRPGMenuItem(menu, Msg("Default"), 0);
    AddMapStyles(menu);
    style = SelectMenu(menu, HQDisplayRedraw);
    DisposeRPGMenu(menu);
    return style != MAPSTYLE_CANCEL;
}

// The mecha sent, taken out of the unit's inventory in the order chosen:
// the menu offers every piloted mecha left whose pilot goes with no mecha
// already chosen, until it is cancelled or none is left.
GearPtr ChooseTeam(GearPtr unit) {
    GearPtr team = nullptr;
    auto taken = [&team, unit](GearPtr pilot) {
        for (GearPtr m = team; m != nullptr; m = m->Next) {
            if (FindMechasPilot(unit, m) == pilot) return true;
        }
        return false;
    };
    for (;;) {
        InfoBox(UIZone::ZONE_HQMENU2);
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU2);
        int32_t n = 0;
        for (GearPtr g = unit->InvCom; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            ++n;
            if (g->G != GG_MECHA) continue;
            GearPtr pilot = FindMechasPilot(unit, g);
            if (pilot != nullptr && !taken(pilot)) AddRPGMenuItem(menu, GearName(g) + " (" + GearName(pilot) + ")", n);
        }
        const int32_t choice = menu->NumItem > 0 ? SelectMenu(menu, HQDisplayRedraw) : -1;
        DisposeRPGMenu(menu);
        GearPtr mecha = choice >= 1 ? RetrieveGearSib(unit->InvCom, choice) : nullptr;
        if (mecha == nullptr) break;
        DelinkGear(unit->InvCom, mecha);
        AppendGear(team, mecha);
    }
    return team;
}

// ---- The battle ---------------------------------------------------------------------

// A board of arena mode around a new scene of the map style; none when no
// board could be made.
GameBoard* MakeBattleBoard(GearPtr unit, int32_t style) {
    GearPtr scene = NewGear(nullptr);
    if (scene == nullptr) return nullptr;
    scene->G = GG_SCENE;
    scene->Stat[STAT_MAPGENERATOR] = Clamp16(style);
    GameBoard* gb = RandomMap(scene);
    if (gb == nullptr) {
        DisposeGear(scene);
        return nullptr;
    }
    gb->ArenaMode = true;
    gb->ArenaSource = unit;
    gb->CampaignName = GearName(unit);
    return gb;
}

// Each mecha of the team with its pilot on team 1, in order.  A mecha that
// finds no pilot (the team is chosen so that none should) stays at home.
void DeployTeam(GameBoard* gb, GearPtr unit, GearPtr& team) {
    while (team != nullptr) {
        GearPtr mecha = team;
        DelinkGear(team, mecha);
        GearPtr pilot = FindMechasPilot(unit, mecha);
        if (pilot == nullptr) {
            InsertInvCom(unit, mecha);
            continue;
        }
        DelinkGear(unit->SubCom, pilot);
        DeployMek(gb, mecha, pilot, NAV_DEFPLAYERTEAM);
    }
}

bool StartChips(GameBoard* gb) {
    if (gb->Scale < 1 || !CheckMeks_EnemyAlive(gb->Meks)) return false;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_MECHA) QRL_Start(g, gb);
    }
    return true;
}

// ---- Going home ---------------------------------------------------------------------

void Clean(GearPtr g) {
    for (const int16_t group : CLEANED) StripNAtt(g, group);
    if (CHEAT_ARENAMODE_ALLRECOVERYINHQ) {
        StripNAtt(g, NAG_STATUSEFFECT);
        StripNAtt(g, NAG_CONDITION);
    }
}

void PilotHome(GearPtr unit, GearPtr pilot, int32_t xp) {
    Clean(pilot);
    InsertSubCom(unit, pilot);
    DoleExperience(pilot, xp);
}

// A mecha of the player's side: living pilots come home, the mecha too
// unless it was destroyed in a battle not won, or wrecked past half.
void PlayerMechaHome(GearPtr unit, GearPtr mecha, int16_t result, int32_t xp) {
    const bool destroyed = !NotDestroyed(mecha);
    while (GearPtr pilot = ExtractPilot(mecha)) {
        if (NotDestroyed(pilot)) {
            PilotHome(unit, pilot, destroyed ? xp / 2 : xp);
        } else {
            DisposeGear(pilot);
        }
    }
    if (destroyed && (result < 1 || PercentDamaged(mecha) <= 50)) {
        DisposeGear(mecha);
        return;
    }
    Clean(mecha);
    InsertInvCom(unit, mecha);
}

// Any other mecha: after a win, salvage when it is on the map and either
// not destroyed or more than three quarters whole; its pilots stay behind.
void OtherMechaHome(GearPtr unit, GearPtr mecha, int16_t result) {
    if (result != 1 || !OnTheMap(mecha) || (!NotDestroyed(mecha) && PercentDamaged(mecha) <= 75)) {
        DisposeGear(mecha);
        return;
    }
    while (GearPtr pilot = ExtractPilot(mecha)) DisposeGear(pilot);
    Clean(mecha);
    InsertInvCom(unit, mecha);
}

void GearHome(GearPtr unit, GearPtr g, int16_t result, int32_t xp) {
    if (g->G == GG_MECHA) {
        if (Team(g) == NAV_DEFPLAYERTEAM) {
            PlayerMechaHome(unit, g, result, xp);
        } else {
            OtherMechaHome(unit, g, result);
        }
    } else if (g->G == GG_CHARACTER && Team(g) == NAV_DEFPLAYERTEAM && NotDestroyed(g)) {
        PilotHome(unit, g, xp / 2);
    } else {
        DisposeGear(g);
    }
}

// The saved-gear reader hands each gear's numeric attributes back in the
// reverse of the written order; turning them round again makes a unit read
// back the one that was written, down to the bytes of its next save.
void RestoreWrittenOrder(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        NAttPtr reversed = nullptr;
        while (NAttPtr n = g->NA) {
            g->NA = n->Next;
            n->Next = reversed;
            reversed = n;
        }
        g->NA = reversed;
        RestoreWrittenOrder(g->SubCom);
        RestoreWrittenOrder(g->InvCom);
    }
}

// Puts the exercise's unit back: from its file, else from the text of the
// save it began with (the same gears, GUIDs and all), which is then written
// again.
void RestoreExerciseUnit(Campaign* camp, const ArenaBattleState& battle) {
    if (ReloadUnit(camp->Source)) {
        // The unit alone: its siblings were never read.
        GearPtr next = camp->Source->Next;
        camp->Source->Next = nullptr;
        RestoreWrittenOrder(camp->Source);
        camp->Source->Next = next;
        return;
    }
    std::istringstream in(battle.SavedUnit);
    bool truncated = false;
    GearPtr copy = ReadUnit(in, "the exercise's copy", truncated);
    if (copy == nullptr || truncated) {
        ErrorMessage_Fork("WARNING: EnterCombat(): the exercise's copy of the unit cannot be read; the unit stays as it is.");
        DisposeGear(copy);
        return;
    }
    ErrorMessage_Fork("WARNING: EnterCombat(): " + Quoted(UnitFileName(camp->Source)) +
                      " cannot be read back; the unit comes back from the copy taken when the exercise began.");
    RestoreWrittenOrder(copy);
    GearPtr old = camp->Source;
    copy->Next = old->Next;
    old->Next = nullptr;
    camp->Source = copy;
    DisposeGear(old);
    SaveUnit(camp->Source);
}

}  // namespace

int32_t ArenaTeamValue(GearPtr team) {
    int64_t sum = 0;
    for (GearPtr g = team; g != nullptr; g = g->Next) sum += GearValue(g);
    return Clamp32(sum);
}

int32_t ArenaEnemyBudget(int16_t difficulty, int32_t value) {
    return Clamp32(int64_t{difficulty} * value / 2);
}

int32_t ArenaExperience(int16_t difficulty, int16_t result) {
    if (result >= 1) return difficulty * 5 + 20;
    if (result < 0) return difficulty * 3 + 7;
    return 0;
}

int32_t ArenaReward(int32_t budget, int16_t result) {
    if (result >= 1) return budget / 50;
    if (result < 0) return budget / 150;
    return 0;
}

bool SaveUnitForExercise(GearPtr unit, ArenaBattleState& battle) {
    battle.SavedUnit.clear();
    if (!SaveUnit(unit)) {
        DialogMSG(Msg("Not Saved"));
        return false;
    }
    battle.SavedUnit = UnitFileText(unit);
    return true;
}

void FinishArenaBattle(Campaign* camp, const ArenaBattleState& battle, int16_t result) {
    if (camp == nullptr || camp->GB == nullptr || !GearPresent(camp->Source)) return;
    GameBoard* gb = camp->GB;
    GearPtr unit = camp->Source;
    const int32_t xp = ArenaExperience(battle.Difficulty, result);
    // The chips end while their gears still stand on the board they know;
    // a chip opened late (without the battle's start) ends too, so that no
    // open chip goes home with a mecha.
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (g->G == GG_MECHA && (battle.ChipsStarted || g->QRL != nullptr)) QRL_Destroy(g, gb);
    }
    GearPtr list = gb->Meks;
    gb->Meks = nullptr;
    while (list != nullptr) {
        GearPtr g = list;
        DelinkGear(list, g);
        GearHome(unit, g, result, xp);
    }
    if (battle.Paid) {
        const int32_t reward = ArenaReward(battle.Budget, result);
        AddNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, reward);
        AddNAtt(unit->NA, NAG_PERSONAL, NAS_RESTOCKTIME, RESTOCK_STEP);
        DialogMSG(ReplaceHash(I18N_MsgString("ExamineUnitPilots", "Earned"), BStr(reward)));
        DialogMSG(Msg("Battle Is Over"));
    } else {
        DialogMSG(Msg("Exercise Is Over"));
    }
    SDLCombatDisplay(gb);
    DisposeMap(camp->GB);
    if (battle.Paid) {
        SaveUnit(unit);
        FixEntireUnit(unit);
    } else {
        RestoreExerciseUnit(camp, battle);
    }
}

void EnterCombat(Campaign* camp, bool paid) {
    if (camp == nullptr || !GearPresent(camp->Source) || camp->Source->G != GG_UNIT) return;
    GearPtr unit = camp->Source;
    ArenaBattleState battle;
    battle.Paid = paid;
    if (!paid && !SaveUnitForExercise(unit, battle)) return;
    battle.Difficulty = ChooseDifficulty();
    if (battle.Difficulty < 1) return;
    int32_t style = 0;
    if (!ChooseMapStyle(style)) return;
    GearPtr team = ChooseTeam(unit);
    if (team == nullptr) return;
    GameBoard* gb = MakeBattleBoard(unit, style);
    if (gb == nullptr) {
        while (GearPtr g = team) {
            DelinkGear(team, g);
            InsertInvCom(unit, g);
        }
        return;
    }
    camp->GB = gb;
    const int32_t value = ArenaTeamValue(team);
    DeployTeam(gb, unit, team);
    battle.Budget = ArenaEnemyBudget(battle.Difficulty, value);
    SAttPtr designs = GenerateMechaList(value / 2);
    SelectEnemyForces(gb, designs, battle.Budget);
    DisposeSAtt(designs);
    battle.ChipsStarted = StartChips(gb);
    const int16_t result = CombatMain(camp);
    RPGKey();
    FinishArenaBattle(camp, battle, result);
    SetupHQDisplay();
}
