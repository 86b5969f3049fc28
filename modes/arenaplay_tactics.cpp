// Tactics mode: a scene played in rounds.  Each round the masters of the
// player's side (teams 1 and -3) take their turns, pass after pass while one
// of them can still act within the round, then every other master takes one
// turn, and then the clock moves on one round for everyone.  A turn winds
// the board's clock forward second by second from the round's start and
// back to it afterwards, so every master acts within the same minute.
#include "modes/arenaplay.h"

#include "board/locale.h"
#include "board/wmonster.h"
#include "combat/aibrain.h"
#include "combat/arenacfe.h"
#include "combat/mapmove.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "script/arenascript.h"
#include "ui/mapdisplay.h"
#include "ui/mapview.h"

namespace {

int32_t CallTime(GearPtr g) { return NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME); }

bool OnPlayerSide(GearPtr g) {
    const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
    return team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM;
}

// The gears a phase gives a turn: masters on the map that still stand.
// Items, props, clouds and fires on the map take no turns.
bool TakesPart(GearPtr g) { return GearPresent(g) && IsMasterGear(g) && OnTheMap(g) && NotDestroyed(g); }

// The round's start lives on the scene; a board without a scene has its
// clock at the round's start between two turns.
int32_t RoundStart(GameBoard* gb) {
    return gb->Scene != nullptr ? NAttValue(gb->Scene->NA, NAG_SCENEDATA, NAS_TACTICSTURNSTART) : gb->ComTime;
}

// The player sees whose turn begins; the graphical program also puts the
// gear's panel beside the map, the text programs repaint the combat screen
// (their front end repaints only what changes).
void ShowTurn(GameBoard* gb, GearPtr mek) {
    const bool graphical = CurrentProgramKind() == ProgramKind::Graphical;
    FocusOnMek(gb, mek);
    if (graphical) InitMapDisplay(gb, mek);
    BeginTurn(gb, mek);
    if (!graphical) GFCombatDisplay(gb);
    FocusOnMek(gb, mek);
    Require_GFCombatDisplay = false;
}

// One pass of the player phase; true when another pass is needed: a master
// of the side could still act within the round and some turn of the pass
// moved its call time (a pass that moved none would only repeat itself).
bool PlayerPass(Campaign* camp) {
    GameBoard* gb = camp->GB;
    bool canAct = false;
    bool changed = false;
    for (GearPtr g = gb->Meks; g != nullptr && KeepPlayingSC(gb);) {
        // As in CheckMeks: gears a turn adds go to the end of the list, and
        // disposed gears stay linked until the purge.
        GearPtr next = g->Next;
        if (TakesPart(g) && OnPlayerSide(g)) {
            const int32_t before = CallTime(g);
            if (CanTakeTurn(g) && before < gb->ComTime + TACTICSROUNDLENGTH - 1) canAct = true;
            TacticsTurn(camp, g, true);
            changed = changed || CallTime(g) != before;
        }
        g = next;
    }
    return canAct && changed;
}

// Every other master takes one turn, in list order, until the scene ends.
void OtherPhase(Campaign* camp) {
    GameBoard* gb = camp->GB;
    for (GearPtr g = gb->Meks; g != nullptr && KeepPlayingSC(gb);) {
        GearPtr next = g->Next;
        if (TakesPart(g) && !OnPlayerSide(g)) TacticsTurn(camp, g, false);
        g = next;
    }
}

void PlayRound(Campaign* camp, int32_t& nextPurge) {
    GameBoard* gb = camp->GB;
    PurgeWhenDue(camp, nextPurge);
    DrainSceneTriggers(gb);
    FLAG_ENEMYALIVE = CheckMeks_EnemyAlive(gb->Meks);
    // The player phase: pass after pass while one of the side can still act.
    while (PlayerPass(camp)) continue;
    OtherPhase(camp);
    QuickTime(gb, TACTICSROUNDLENGTH);
    if (gb->Scene != nullptr) AddNAtt(gb->Scene->NA, NAG_SCENEDATA, NAS_TACTICSTURNSTART, TACTICSROUNDLENGTH);
    DrainSceneTriggers(gb);
    for (int i = 0; i < TACTICSROUNDLENGTH / 30; ++i) BrownianMotion(gb);
    // Every tenth round; tactics mode queues no hourly trigger.
    if ((gb->ComTime / TACTICSROUNDLENGTH) % 10 == 0) RestockRandomMonsters(gb);
}

}  // namespace

int16_t TacticsMain(Campaign* camp, bool restored) { return PlaySceneLoop(camp, restored, PlayRound); }

int16_t TacticsMain(Campaign* camp) { return TacticsMain(camp, false); }

void TacticsTurn(Campaign* camp, GearPtr mek, bool playerTurn) {
    if (!GearPresent(mek) || camp == nullptr || camp->GB == nullptr) return;
    GameBoard* gb = camp->GB;
    ClearHotMaps();
    const int32_t begin = RoundStart(gb);
    const int32_t end = begin + TACTICSROUNDLENGTH - 1;
    bool shown = false;
    bool warned = false;
    do {
        if (gb->ComTime >= NAttValue(mek->NA, NAG_ACTION, NAS_MOVEETA)) ProcessMovement(gb, mek);
        if (gb->ComTime >= CallTime(mek) && CanTakeTurn(mek)) {
            if (playerTurn && !shown) {
                ShowTurn(gb, mek);
                shown = true;
            }
            GetMekInput(mek, camp, playerTurn);
            if (SCENELOOP_AFTERINPUT) SCENELOOP_AFTERINPUT(mek);
            // An action that sets no later call time (a chip that did
            // nothing, say) would be asked again in this second for ever:
            // the clock goes on as if the master were not due.
            if (GearPresent(mek) && CallTime(mek) <= gb->ComTime && KeepPlayingSC(gb)) {
                if (!warned) {
                    ErrorMessage_Fork("WARNING: TacticsTurn(): " + Quoted(GearName(mek)) +
                                      " took an action that set no later call time; its clock goes on.");
                    warned = true;
                }
                ++gb->ComTime;
            }
        } else {
            ++gb->ComTime;
        }
        DrainSceneTriggers(gb);
    } while (gb->ComTime < end && GearPresent(mek) && OnTheMap(mek) && NotDestroyed(mek) && KeepPlayingSC(gb));
    gb->ComTime = begin;
    // Between two turns the text programs show what the turn changed.
    RepaintAfterPlay(gb);
}

bool CanTakeTurn(GearPtr mek) { return GearPresent(mek) && GearOperational(mek) && OnTheMap(mek); }
