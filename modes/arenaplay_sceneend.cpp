// The end of a campaign scene: the wounded of the player's side rescued,
// wrecks and loose items pillaged, and every gear of the board put away:
// into the forces, into the scene, back to its home scene, or freed.
#include "modes/arenaplay.h"

#include <limits>

#include "board/locale.h"
#include "combat/skilluse.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

bool PlayerSide(GearPtr g) {
    const int32_t team = Team(g);
    return team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM;
}

std::string SceneType(const GameBoard* gb) {
    return gb->Scene == nullptr ? std::string() : GearSAttValue(gb->Scene, "TYPE");
}

void Debug(const std::string& line) {
    if (IsDebugBuild()) ErrorMessage_Fork(line);
}

// Pillage reports are shown only with the cheat switch on.
void PillageNote(const std::string& text) {
    if (CHEAT_PRINT_DOPILLAGE) DialogMSG(text);
}

// Repair points a destroyed gear of the player's side gets for one skill.
int32_t RescuePoints(GameBoard* gb, GearPtr g, int16_t skill, int32_t repairable) {
    if (g->G == GG_MECHA) {
        if (!TeamHasSkill(gb, NAV_DEFPLAYERTEAM, skill)) return 0;
        return int32_t{RollStep(TeamSkill(gb, NAV_DEFPLAYERTEAM, skill))} * 5;
    }
    if (Team(g) == NAV_DEFPLAYERTEAM) return repairable;
    if (!TeamHasSkill(gb, NAV_DEFPLAYERTEAM, skill)) return 0;
    return std::max(0, RollStep(TeamSkill(gb, NAV_DEFPLAYERTEAM, skill)) - 10);
}

// The price the player character pays for coming back.
void PayForRescue(GameBoard* gb, GearPtr pc) {
    const int32_t count = AddNAtt(pc->NA, NAG_DAMAGE, NAS_RESURRECTIONS, 1)->V;
    const int32_t threshold = NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_HEROIC) +
                              RollStep(TeamSkill(gb, NAV_DEFPLAYERTEAM, 16)) / 20 + 1;
    if (count > threshold) ApplyPerminantInjury(pc);
    AddReputation(pc, 6, -10);
    AddMoraleDmg(pc, 100);
}

// A revived gear loses its status effects, but not the lasting injuries
// (kept among them) that its rescue may just have cost it.
void ClearStatusEffects(GearPtr g) {
    int32_t injuries[NUM_PERM_INJURIES + 1] = {};
    for (int i = 1; i <= NUM_PERM_INJURIES; ++i) injuries[i] = NAttValue(g->NA, NAG_STATUSEFFECT, PERM_INJURY_LIST[i]);
    StripNAtt(g, NAG_STATUSEFFECT);
    for (int i = 1; i <= NUM_PERM_INJURIES; ++i) {
        if (injuries[i] != 0) SetNAtt(g->NA, NAG_STATUSEFFECT, PERM_INJURY_LIST[i], injuries[i]);
    }
}

// A revived gear is announced.
void AnnounceRescue(GearPtr g) {
    ClearStatusEffects(g);
    if (g->G == GG_MECHA) {
        DialogMSG(ReplaceHash(MsgString("DJ_MECHARECOVERED"), GearName(g)));
    } else if (Team(g) == NAV_DEFPLAYERTEAM) {
        if (CHEAT_ROGUELIKE_DEATH) {
            DialogMSG(ReplaceHash(I18N_MsgString("PreparePCForDelink", "Died"), PilotName(g)));
            Mark_GG_DisposeGear(g);
        } else {
            DialogMSG(ReplaceHash(MsgString("DJ_PCRESCUED"), PilotName(g)));
        }
    } else {
        DialogMSG(ReplaceHash(MsgString("DJ_OUTOFACTION"), PilotName(g)));
    }
}

void Rescue(GameBoard* gb, GearPtr g) {
    for (int16_t skill = 1; skill <= NUMSKILL; ++skill) {
        if (SKILLMAN[skill].Usage != USAGE_REPAIR) continue;
        const int32_t repairable = TotalRepairableDamage(g, skill);
        if (repairable <= 0) continue;
        int32_t points = RescuePoints(gb, g, skill, repairable);
        ApplyRepairPoints(g, skill, points);
        if (g->G == GG_CHARACTER) SetNAtt(g->NA, NAG_DAMAGE, NAS_OUTOFACTION, 1);
    }
    if (g->G == GG_CHARACTER && Team(g) == NAV_DEFPLAYERTEAM) PayForRescue(gb, g);
    if (GearActive(g)) AnnounceRescue(g);
}

void StripForTheForces(GearPtr g) {
    StripNAtt(g, NAG_LOCATION);
    StripNAtt(g, NAG_VISIBILITY);
    StripNAtt(g, NAG_ACTION);
    StripNAtt(g, NAG_EPISODEDATA);
}

}  // namespace

GearPtr DelinkJJang(GameBoard* gb) {
    GearPtr forces = nullptr;
    if (gb == nullptr) return forces;
    Debug("DelinkJJang");
    DeleteObsoleteTeams(gb);
    Debug("Team update complete.");
    if (PILLAGE_ON) {
        if (gb->Scene != nullptr && IsInvCom(gb->Scene) && IsSafeArea(gb)) {
            DoPillaging(gb);
        } else {
            PillageNote(I18N_MsgString("DelinkJJang", "DontPillaging"));
        }
    }
    PreparePCForDelink(gb);
    while (GearPtr g = gb->Meks) {
        DelinkGear(gb->Meks, g);
        if (g->G == GG_MECHA || g->G == GG_MODULE) {
            while (GearPtr pilot = ExtractPilot(g)) {
                PutAwayGear(gb, pilot, forces);
                if (pilot == nullptr) break;
            }
        }
        PutAwayGear(gb, g, forces);
    }
    if (IsDebugBuild() && DEBUG_GRABBED_GEAR) {
        Show_DebugMessage_Grabbed_Gear("DelinkJJang()");
        ErrorMessage_Fork("DEBUG_MESSAGE: DelinkJJang() Grabbed_Gear, set NIL");
    }
    if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_CHANGE_SCENE) SetGrabbedGear(nullptr);
    return forces;
}

void PreparePCForDelink(GameBoard* gb) {
    if (gb == nullptr || AStringHasBString(SceneType(gb), "NORESCUE")) return;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_MECHA || !PlayerSide(g)) continue;
        while (GearPtr pilot = ExtractPilot(g)) AppendGear(gb->Meks, pilot);
    }
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !PlayerSide(g) || !Destroyed(g)) continue;
        Rescue(gb, g);
    }
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_MECHA || !PlayerSide(g)) continue;
        const std::string pilot = GearSAttValue(g, "PILOT");
        if (pilot.empty()) continue;
        GearPtr named = SeekGearByName(gb->Meks, pilot);
        if (named == nullptr || Destroyed(named)) SetSAtt(g->SA, "PILOT <>");
    }
}

void DoPillaging(GameBoard* gb) {
    if (gb == nullptr) return;
    GearPtr pc = GG_LocatePC(gb);
    if (AStringHasBString(SceneType(gb), "NOPILLAGE")) {
        PillageNote(I18N_MsgString("DoPillaging", "PillagingIsProhibited"));
        return;
    }
    if (pc == nullptr || !OnTheMap(pc)) {
        PillageNote(I18N_MsgString("DoPillaging", "NotTragetedForPillage"));
        return;
    }
    int64_t cash = 0;
    // Shakedown drops what it finds onto the map, at the head of the list:
    // the walk below does not meet it again, the item pass picks it up.
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !OnTheMap(g) || !IsMasterGear(g) || GearOperational(g)) continue;
        const int32_t money = Shakedown(gb, g, 1, 1);
        cash += money;
        PillageNote(ReplaceHash(I18N_MsgString("DoPillaging", "YouGotMoney"), BStr(money)));
    }
    cash = std::clamp<int64_t>(cash, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    GearPtr g = gb->Meks;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (GearPresent(g) && g != pc && OnTheMap(g) && NotDestroyed(g) && g->G > 0 && !IsMasterGear(g) &&
            IsLegalSlot(pc, g)) {
            PillageNote(ReplaceHash(I18N_MsgString("DoPillaging", "YouGotItem"), GearName(g)));
            DelinkGear(gb->Meks, g);
            StripNAtt(g, NAG_LOCATION);
            InsertInvCom(pc, g);
            const int32_t nid = NAttValue(g->NA, NAG_NARRATIVE, NAS_NID);
            if (nid != 0) SetTrigger(gb, "GET" + BStr(nid));
        }
        g = next;
    }
    GearPtr pilot = LocatePilot(pc);
    if (cash > 0 && pilot != nullptr) {
        SetNAtt(pilot->NA, NAG_EXPERIENCE, NAS_CREDITS,
                Clamp32(int64_t{NAttValue(pilot->NA, NAG_EXPERIENCE, NAS_CREDITS)} + cash));
    }
}

void PutAwayGear(GameBoard* gb, GearPtr& gear, GearPtr& forces) {
    if (gear == nullptr) return;
    const bool marked = FindSAtt(gear->SA, "DESTROYED") != nullptr;
    if (gear->G == GG_METATERRAIN && gear->S == GS_METAFIRE) {
        DisposeGear(gear);
        return;
    }
    if (Destroyed(gear) && ShouldDeleteDestroyed(gb, gear)) {
        const bool keptWreck = gear->G == GG_MECHA && !marked &&
                               (!GearSAttValue(gear, "CUSTOM_ENGINE").empty() || CHEAT_MECHACUSTOMIZE_FREESUPPORT);
        if (!keptWreck) {
            DisposeGear(gear);
            return;
        }
    }
    const int32_t team = Team(gear);
    if ((team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM) && ShouldBeMoved(gb, gear)) {
        StripForTheForces(gear);
        if (team == NAV_LANCEMATETEAM && gear->G == GG_CHARACTER) {
            SetNAtt(gear->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTLANCEMATE);
        }
        gear->Next = forces;
        forces = gear;
    } else {
        StripNAtt(gear, NAG_VISIBILITY);
        StripNAtt(gear, NAG_ACTION);
        StripNAtt(gear, NAG_EPISODEDATA);
        StripNAtt(gear, NAG_CONDITION);
        if (gb != nullptr && gb->Scene != nullptr) {
            if (IsGlobalGear(gear)) {
                StripNAtt(gear, NAG_LOCATION);
                StripNAtt(gear, NAG_DAMAGE);
                PutAwayGlobal(gb, gear);
            } else {
                InsertInvCom(gb->Scene, gear);
            }
        } else {
            DisposeGear(gear);
        }
    }
    if (gear != nullptr && marked) {
        if (SAttPtr mark = FindSAtt(gear->SA, "DESTROYED")) RemoveSAtt(gear->SA, mark);
    }
}

void PutAwayGlobal(GameBoard* gb, GearPtr& gear) {
    if (gear == nullptr) return;
    const int16_t home = Clamp16(NAttValue(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME));
    SetNAtt(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, 0);
    GearPtr scene = home > 0 ? FindActualScene(gb, home) : nullptr;
    if (scene != nullptr) {
        InsertInvCom(scene, gear);
        Show_DebugMessage_Grabbed_Gear("PutAwayGlobal()");
        // The gear being put away, not the script's grabbed gear, decides
        // whether it joins a team of its home scene.
        if (IsMasterGear(gear)) ChooseTeam(gear, scene);
    } else if (gb != nullptr && gb->Scene != nullptr) {
        GearPtr root = gb->Scene;
        while (root->Parent != nullptr) root = root->Parent;
        InsertInvCom(root, gear);
    } else {
        DisposeGear(gear);
    }
}

bool ShouldBeMoved(GameBoard* gb, GearPtr gear) {
    if (gb == nullptr || gb->Scene == nullptr || !IsInvCom(gb->Scene)) return true;
    return gear->G == GG_CHARACTER || !GearSAttValue(gear, "PILOT").empty();
}

bool ShouldDeleteDestroyed(GameBoard* gb, GearPtr gear) {
    return !AStringHasBString(GearSAttValue(gear, "TYPE"), "ARTIFACT");
}

bool IsGlobalGear(GearPtr gear) { return NAttValue(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME) != 0; }
