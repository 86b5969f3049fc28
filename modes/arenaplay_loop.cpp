// The real-time scene loop: the passes of CombatMain, the input of one
// master, and the start and end of a scene that the tactics loop shares.
#include "modes/arenaplay.h"

#include "board/locale.h"
#include "board/wmonster.h"
#include "chips/qrl.h"
#include "combat/aibrain.h"
#include "combat/arenacfe.h"
#include "combat/mapmove.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "player/gflooker.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "ui/frontend.h"
#include "ui/mapdisplay.h"

namespace {

// Removed attributes are purged once the clock has passed this many
// seconds beyond the last purge.
constexpr int32_t PURGE_INTERVAL = 600;

bool Disposed(GearPtr g) { return g == nullptr || g->G <= GG_DISPOSEGEAR; }

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

// The text programs' front end repaints only what changes.
bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// A full vision check, with the full repaint the text programs need after it.
void VisionAndRepaint(GameBoard* gb) {
    UniversalVisionCheck(gb);
    Require_GFCombatDisplay = false;
    if (TextProgram()) GFCombatDisplay(gb);
}

void OfferUpdate(GameBoard* gb) {
    std::string trigger = "UPDATE";
    CheckTriggerAlongPath(trigger, gb, gb->Meks, true);
}

// The scene's start: the triggers and scripts of a fresh or a restored
// scene.
void StartScene(GameBoard* gb, bool restored) {
    if (!restored) {
        SetTrigger(gb, "Start");
        OfferUpdate(gb);
        RestockRandomMonsters(gb);
        VisionAndRepaint(gb);
        return;
    }
    bool changed = false;
    if (DEBUG_FORCE_EXEC_MACROSTART_WHEN_RESTORE) {
        SetTrigger(gb, "Start");
        changed = true;
    }
    if (!DEBUG_STOP_MACRORESTORESTART_WHEN_RESTORE) SetTrigger(gb, "Restore_Start");
    if (DEBUG_FORCE_EXEC_MACROUPDATE_WHEN_RESTORE) {
        OfferUpdate(gb);
        changed = true;
    }
    if (DEBUG_FORCE_RESTOCKRANDOMMONSTERS_WHEN_RESTORE) {
        RestockRandomMonsters(gb);
        changed = true;
    }
    if (changed) VisionAndRepaint(gb);
}

// One second of play.
void Pass(Campaign* camp, int32_t& nextPurge) {
    GameBoard* gb = camp->GB;
    PurgeWhenDue(camp, nextPurge);
    AdvanceGameClock(gb, true);
    if (gb->ComTime % 600 == 233) RestockRandomMonsters(gb);
    if (gb->ComTime % 3600 == 0) SetTrigger(gb, "NU1");
    if (gb->ComTime % 30 == 0) BrownianMotion(gb);
    DrainSceneTriggers(gb);
    CheckMeks(camp);
    RepaintAfterPlay(gb);
}

void Say(const char* section, const char* key) { DialogMSG(I18N_MsgString(section, key)); }

// Asks the chosen input for the master's action, unless a test's hook
// stands in for it.
void Decide(MekInputKind kind, GearPtr mek, Campaign* camp, bool forcePlayer) {
    if (SCENELOOP_INPUT && SCENELOOP_INPUT(mek, kind, forcePlayer)) return;
    switch (kind) {
        case MekInputKind::Player: GetPlayerInput(mek, camp); break;
        case MekInputKind::AI: GetAIInput(mek, camp->GB); break;
        case MekInputKind::Chip: GetQRLInput(mek, camp->GB); break;
    }
}

}  // namespace

void BeginSceneLoop(Campaign* camp, bool restored) {
    GameBoard* gb = camp->GB;
    VisionAndRepaint(gb);
    ClearHotMaps();
    StartScene(gb, restored);
}

int16_t EndSceneLoop(Campaign* camp) {
    GameBoard* gb = camp->GB;
    Purge_Att(gb->Meks);
    // The board's own scene stays while the board plays on it, even when
    // a script marked it for disposal.
    Purge_GG_DisposeGear(camp->Source, gb->Scene);
    Purge_GG_AbsolutelyNothing(camp->Source);
    SetTrigger(gb, "END");
    DrainSceneTriggers(gb);
    const int16_t result = DecideCombatOutcome(gb);
    // The next scene starts as if the player had been in control, so its
    // first chip turn announces the battle and pauses again.  A battle
    // whose last master falls in chip mode never comes back to player
    // input, and an arena battle has no scene player to arm this.
    LASTFLAG_GETPLAYERINPUT = true;
    FLAG_GETMEKINPUT_FORCED2PAUSE = true;
    return result;
}

void PurgeWhenDue(Campaign* camp, int32_t& nextPurge) {
    GameBoard* gb = camp->GB;
    if (gb->ComTime <= nextPurge) return;
    Purge_Att(gb->Meks);
    Purge_Att(camp->Source);
    nextPurge = gb->ComTime + PURGE_INTERVAL;
}

void RepaintAfterPlay(GameBoard* gb) {
    if (!TextProgram() || gb == nullptr) return;
    if (Require_GFCombatDisplay) {
        GFCombatDisplay(gb);
        Require_GFCombatDisplay = false;
    } else {
        UpdateCombatDisplay(gb);
    }
}

void DrainSceneTriggers(GameBoard* gb) {
    if (SCENELOOP_BEFOREDRAIN) SCENELOOP_BEFOREDRAIN(gb);
    HandleTriggers(gb);
}

int16_t PlaySceneLoop(Campaign* camp, bool restored, void (*step)(Campaign*, int32_t& nextPurge)) {
    if (camp == nullptr || camp->GB == nullptr) return 0;
    BeginSceneLoop(camp, restored);
    int32_t nextPurge = 0;
    while (KeepPlayingSC(camp->GB)) step(camp, nextPurge);
    return EndSceneLoop(camp);
}

int16_t CombatMain(Campaign* camp, bool restored) { return PlaySceneLoop(camp, restored, Pass); }

int16_t CombatMain(Campaign* camp) { return CombatMain(camp, false); }

void CheckMeks(Campaign* camp) {
    GameBoard* gb = camp == nullptr ? nullptr : camp->GB;
    if (gb == nullptr) return;
    FLAG_ENEMYALIVE = CheckMeks_EnemyAlive(gb->Meks);
    for (GearPtr g = gb->Meks; g != nullptr;) {
        if (!KeepPlayingSC(gb)) return;
        // Gears a turn adds go to the end of the list; disposed gears stay
        // linked until the purge, so the next gear is safe to keep.
        GearPtr next = g->Next;
        // The times are tested first: they are the cheap tests, and most
        // masters are not due in most seconds.
        if (!Disposed(g) && IsMasterGear(g)) {
            if (gb->ComTime >= NAttValue(g->NA, NAG_ACTION, NAS_MOVEETA) && OnTheMap(g) && NotDestroyed(g)) {
                ProcessMovement(gb, g);
            }
            if (gb->ComTime >= NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME) && OnTheMap(g) && GearActive(g)) {
                GetMekInput(g, camp, false);
                if (SCENELOOP_AFTERINPUT) SCENELOOP_AFTERINPUT(g);
            }
        }
        g = next;
    }
}

void GetMekInput(GearPtr mek, Campaign* camp, bool forcePlayer) {
    if (Disposed(mek) || camp == nullptr || camp->GB == nullptr) return;
    GameBoard* gb = camp->GB;
    bool playerMode = gb->Scale < 1 || !FLAG_ENEMYALIVE;
    if (playerMode != LASTFLAG_GETPLAYERINPUT) {
        if (!playerMode) {
            Say("GetMekInput", "Start the battle");
            FLAG_GETMEKINPUT_FORCED2PAUSE = true;
        } else if (!FLAG_ENEMYALIVE) {
            // A change caused by the scale alone is not announced.
            Say("GetMekInput", "Finished the battle");
        }
        Init_LookAround4QRL();
        LASTFLAG_GETPLAYERINPUT = playerMode;
    }
    const bool team1 = Team(mek) == NAV_DEFPLAYERTEAM;
    if (!playerMode && FLAG_GETMEKINPUT_FORCED2PAUSE && team1) {
        playerMode = LookAround4QRL(camp, gb, mek);
        FLAG_GETMEKINPUT_FORCED2PAUSE = false;
        if (gb->QuitTheGame) return;
    }
    if (Confused(mek) && Random(2) == 1) {
        ConfusedInput(mek, gb);
    } else if (team1 || forcePlayer) {
        if (mek->G != GG_MECHA) {
            Decide(MekInputKind::Player, mek, camp, forcePlayer);
        } else if (playerMode || CHEAT_ALWAYS_GETPLAYERINPUT) {
            Decide(MekInputKind::Player, mek, camp, forcePlayer);
            playerMode = true;
        } else {
            Decide(MekInputKind::Chip, mek, camp, forcePlayer);
        }
    } else if (mek->G != GG_MECHA) {
        Decide(MekInputKind::AI, mek, camp, forcePlayer);
    } else {
        Decide(MekInputKind::Chip, mek, camp, forcePlayer);
    }
    // The player watches every chip-driven turn of the player's side.
    if (!playerMode && team1) LookAround4QRL(camp, gb, mek);
}

bool Confused(GearPtr mek) {
    if (Disposed(mek)) return false;
    GearPtr pilot = mek->G == GG_MECHA ? LocatePilot(mek) : nullptr;
    if (Disposed(pilot)) pilot = nullptr;
    auto confused = [](GearPtr g) { return HasStatus(g, NAS_HAYWIRE) || HasStatus(g, NAS_STONED); };
    return confused(mek) || (pilot != nullptr && confused(pilot));
}

bool KeepPlayingSC(GameBoard* gb) {
    if (gb == nullptr) return false;
    if (gb->Scene != nullptr && !gb->ArenaMode) return !gb->QuitTheGame;
    if (gb->QuitTheGame) return false;
    return NumActiveMasters(gb, NAV_DEFPLAYERTEAM) > 0 && NumActiveMasters(gb, NAV_DEFENEMYTEAM) > 0;
}

int16_t DecideCombatOutcome(GameBoard* gb) {
    if (gb == nullptr) return 0;
    if (gb->Scene != nullptr && !gb->ArenaMode) return gb->ReturnCode;
    const int16_t p = NumActiveMasters(gb, NAV_DEFPLAYERTEAM);
    const int16_t e = NumActiveMasters(gb, NAV_DEFENEMYTEAM);
    if (p > 0 && e == 0) {
        Say("DecideCombatOutcome", "Player won");
        return 1;
    }
    if (e > 0 && p == 0) {
        Say("DecideCombatOutcome", "Computer won");
        return -1;
    }
    Say("DecideCombatOutcome", "Draw");
    return 0;
}

void UniversalVisionCheck(GameBoard* gb) {
    if (gb == nullptr) return;
    UpdateShadowMap(gb);
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!Disposed(g) && IsMasterGear(g) && OnTheMap(g)) VisionCheck(gb, g);
    }
}

