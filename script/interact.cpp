/*
 * Runs a conversation between the player and another character, and handles joining and leaving
 * the lance. HandleInteract publishes both speakers, the menu and the board in globals, runs the
 * greeting script to fill the menu, then loops over choices until the talk ends. Scripts and the
 * chat, join and quit handlers work through those globals, so they must be set before the first
 * script runs. Text programs draw each step directly, while the graphical one repaints from the
 * saved message and reaction through InteractRedraw.
 */
#include "script/interact.h"

#include <algorithm>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/services.h"
#include "player/backpack.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/mapview.h"
#include "ui/keys.h"
#include "ui/layouts.h"
#include "ui/menus.h"

// Holds the last line spoken, so that InteractRedraw can paint it again and the '.' key can log
// it.
std::string CHAT_MESSAGE;
int16_t CHAT_REACT = 0;
// The partner's remaining patience: a conversation starts at 10 or 1 and ends when it drops below
// 1.
int16_t I_Endurance = 0;

namespace {

// The menu values of the key commands offered with CHEAT_NPC_EDIT.
constexpr int32_t CMD_LOGLINE = -5;
// With CHEAT_NPC_EDIT set, SelectReply keeps every value of -5 or lower to itself. A menu command
// meant for HandleInteract must therefore lie above -5.
constexpr int32_t CMD_PORTRAIT = -6;
constexpr int32_t CMD_RENAME = -7;

// Turns a gear that is not present into null, so the code after it needs only a null test.
GearPtr Present(GearPtr g) { return GearPresent(g) ? g : nullptr; }

// The text programs draw the conversation as it goes, without redraw
// callbacks.
bool DrawnAsItGoes() { return CurrentProgramKind() != ProgramKind::Graphical; }

GearPtr SceneOf(GameBoard* GB) { return GB == nullptr ? nullptr : GB->Scene; }

bool OnLancemateTeam(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_LANCEMATETEAM; }

std::string GreetingScript(GearPtr npc, GearPtr interact) {
    // A lancemate whose persona sits directly under a scene gets the fixed greeting instead of the
    // persona's own. A persona stored elsewhere keeps its GREETING even for a lancemate.
    if (OnLancemateTeam(npc) && interact != nullptr && interact->Parent != nullptr &&
        interact->Parent->G == GG_SCENE) {
        return "SAYANYTHInG NEWCHaT";
    }
    if (interact != nullptr) return AS_GetString(interact, "GREETING");
    return "SAYANYTHiNG NEWChAT";
}

// One choice from the conversation menu; with CHEAT_NPC_EDIT the log, the
// portrait and the rename keys are handled here until another value comes.
int32_t SelectReply(GameBoard* GB) {
    for (;;) {
        int32_t n = -1;
        if (DrawnAsItGoes()) {
            // No callback repaints the text screen, so the status is drawn afresh before each
            // selection.
            DisplayInteractStatus(GB, I_NPC, ReactionScore(SceneOf(GB), I_PC, I_NPC), I_Endurance);
            n = SelectMenu(IntMenu, nullptr);
        } else {
            n = SelectMenu(IntMenu, InteractRedraw);
        }
        if (n > CMD_LOGLINE || !CHEAT_NPC_EDIT) return n;
        if (n == CMD_LOGLINE) {
            DialogMSG(CHAT_MESSAGE);
        } else if (I_NPC != nullptr) {
            if (n == CMD_PORTRAIT) SelectPortrait(ASRD_GameBoard, I_NPC);
            if (n == CMD_RENAME) Rename_Mecha(ASRD_GameBoard, I_NPC);
        }
        // The dialogs above may leave no menu behind. Returning -1 then ends the conversation loop
        // instead of selecting from a null menu.
        if (IntMenu == nullptr) return -1;
    }
}

void ClosingKeyWait() {
    if (!DrawnAsItGoes()) InteractRedraw();
    HVFlip();
    if (!CHEAT_NPC_EDIT) {
        EndOfGameMoreKey();
        return;
    }
    // With CHEAT_NPC_EDIT, '.' logs the message and keeps waiting; space, escape or backspace ends
    // the wait.
    for (;;) {
        const uint8_t k = RPGKey();
        if (k == ' ' || k == KBD_ESC || k == KBD_BS) return;
        if (k == '.') DialogMSG(CHAT_MESSAGE);
    }
}

}  // namespace

void HandleInteract(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Interact) {
    PC = Present(PC);
    NPC = Present(NPC);
    Interact = Present(Interact);
    // An open menu means a conversation is already running. A second one would overwrite its
    // speakers, rumors and patience, so the call is dropped.
    if (PC == nullptr || NPC == nullptr || IntMenu != nullptr) return;
    GearPtr scene = SceneOf(GB);

    IntMenu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INTERACTMENU);
    if (IntMenu == nullptr) return;
    if (CHEAT_NPC_EDIT) {
        AddRPGMenuKey(IntMenu, '.', static_cast<int16_t>(CMD_LOGLINE));
        AddRPGMenuKey(IntMenu, KEYMAP[KMC_SELECTPORTRAIT].KCODE, static_cast<int16_t>(CMD_PORTRAIT));
        AddRPGMenuKey(IntMenu, KEYMAP[KMC_RENAMEMECHA].KCODE, static_cast<int16_t>(CMD_RENAME));
    }
    SetupInteractDisplay(TeamColor(GB, NPC));
    if (DrawnAsItGoes()) {
        DisplayGearInfo(NPC, GB);
        DisplayGearInfo(PC, GB, UIZone::ZONE_MENU);
    }
    I_PC = PC;
    I_NPC = NPC;
    I_Rumors = CreateRumorList(GB, PC, NPC);
    ASRD_GameBoard = GB;

    const int32_t now = GB == nullptr ? 0 : GB->ComTime;
    // Coming back before the stored retalk time leaves a patience of 1 instead of 10.
    I_Endurance = NAttValue(NPC->NA, NAG_PERSONAL, NAS_RETALK) > now ? 1 : 10;

    const int16_t charm = PC->G == GG_CHARACTER ? CStat(PC, STAT_CHARM) : 0;
    // Worked out once, before the greeting, and passed on by reference, so the allowance covers
    // the whole conversation rather than each chat.
    int16_t freeRumors = FreeRumorCount(ReactionScore(scene, PC, NPC), charm);

    std::string trigger = "Greeting";
    // The greeting has to put choices into the menu. If it adds none, the loop ends at once with
    // -1 and ClosingKeyWait lets the player read the message.
    InvokeEvent(GreetingScript(NPC, Interact), GB, Interact, trigger);

    int32_t n = -1;
    // The menu, patience and partner are checked again after each choice, because a script or
    // handler may have changed them.
    do {
        if (IntMenu == nullptr || IntMenu->NumItem < 1) {
            n = -1;
        } else {
            if (!DrawnAsItGoes()) {
                ASRD_GameBoard = GB;
                // InteractRedraw shows this stored score, so it is refreshed before each selection
                // to include what the last choice changed.
                CHAT_REACT = ReactionScore(scene, PC, NPC);
            }
            n = SelectReply(GB);
        }
        if (n >= 0) {
            // Choice 3 runs the persona's RESULT3 script.
            InvokeEvent(AS_GetString(Interact, "RESULT" + BStr(n)), GB, Interact, trigger);
        } else if (n == CMD_CHAT) {
            HandleChat(GB, freeRumors);
        } else if (n == CMD_JOIN) {
            AttemptJoin(GB);
        } else if (n == CMD_QUIT) {
            HandleQuit(GB);
        }
    } while (n != -1 && IntMenu != nullptr && IntMenu->NumItem >= 1 && I_Endurance >= 1 && I_NPC != nullptr);

    // The wait is only for a menu that has run empty. When patience runs out with choices still
    // left, the conversation closes without it.
    if (IntMenu != nullptr && IntMenu->NumItem < 1) ClosingKeyWait();

    // The penalty for a used-up patience is kept per character id; an NPC
    // without an id would share slot 0 with every other one.
    if (I_Endurance < 1) {
        const int32_t cid = NAttValue(NPC->NA, NAG_PERSONAL, NAS_CID);
        if (cid != 0) AddNAtt(PC->NA, NAG_REACTIONSCORE, Clamp16(cid), -5);
        AddReputation(PC, 3, 1);
    }

    if (Interact != nullptr) {
        // Gears turned to nothing by the scripts are marked only now, after the last script of
        // this conversation has run.
        PruneNothings(FindRoot(Interact));
        Require_GFCombatDisplay = true;
    }

    // No retalk time is stored when the partner is gone or an encounter is pending.
    if (I_NPC != nullptr && SCRIPT_DynamicEncounter == nullptr) {
        // The partner the conversation began with keeps the memory of it,
        // also when a script let another character speak meanwhile.
        const int32_t t = RetalkTime(GB == nullptr ? 0 : GB->ComTime, ReactionScore(scene, PC, NPC), I_Endurance);
        SetNAtt(NPC->NA, NAG_PERSONAL, NAS_RETALK, t);
    }

    // HandleInteract starts only with a null IntMenu, and GG_LocatePC takes an open one as a
    // running conversation, so the menu must not outlive this call.
    DisposeRPGMenu(IntMenu);
    DisposeSAtt(I_Rumors);
    I_NPC = nullptr;
    // A SETNPC still waiting for its EMAIL ends with the conversation: the
    // speaker it saved must not come back in some later script.
    I_NPC_org = nullptr;
    SetNPC_Pending = false;
    if (DrawnAsItGoes()) ClrZone(UIZone::ZONE_INTERACTTOTAL);
}

int16_t FreeRumorCount(int16_t react, int16_t charm) {
    // A reaction of 20 gives nothing, 21 gives (21 - 13) / 7 = 1 and 27 gives 2.
    int32_t n = react > 20 ? (react - 13) / 7 : 0;
    // Charm 13 adds 0 or 1, and charm 12 or less adds nothing.
    if (charm > 12) n += Random(charm - 11);
    return Clamp16(n);
}

int32_t RetalkTime(int32_t now, int16_t react, int16_t endurance) {
    // A better reaction and more patience left both shorten the wait. Reaction 20 with patience 10
    // gives 1500 - 300 - 500 = 700; reaction 90 would give -350, so the minimum of 60 applies.
    return std::max(now + 1500 - 15 * react - 50 * endurance, now + 60);
}

void ForceInteract(GameBoard* GB, int32_t CID) {
    if (CID <= 0 || GB == nullptr) return;
    GearPtr pc = LocatePilot(GG_LocatePC(GB));
    GearPtr npc = SeekGearByCID(GB->Meks, CID);
    if (npc == nullptr && GB->Scene != nullptr) npc = SeekGearByCID(FindRoot(GB->Scene), CID);
    GearPtr persona = SeekPersona(GB, CID);
    if (pc == nullptr || npc == nullptr || !NotDestroyed(pc)) return;
    // Clearing the retalk time makes HandleInteract start with the full patience of 10, even if
    // the two have just spoken.
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_RETALK, 0);
    HandleInteract(GB, pc, npc, persona);
}

void HandleChat(GameBoard* GB, int16_t& FreeRumors) {
    SetChatMessage(DoChatting(GB, I_Rumors, I_PC, I_NPC, I_Endurance, FreeRumors));
    // The time passed on is 16 to 30.
    QuickTime(GB, 16 + Random(15));
}

void AttemptJoin(GameBoard* GB) {
    if (!GearPresent(I_NPC) || !GearPresent(I_PC)) return;
    GearPtr scene = SceneOf(GB);
    // A new member needs 2 points on top of those in use. With one mecha and one character without
    // an id present, that is 2 + 1 + 2 = 5.
    const int16_t need = static_cast<int16_t>(LancematesPresent(GB) + 2);
    const int32_t charm = I_PC->Stat[STAT_CHARM];
    const int16_t cid = Clamp16(NAttValue(I_NPC->NA, NAG_PERSONAL, NAS_CID));
    // The tests run in order and the first failure picks the answer, so dislike is voiced before a
    // plot or missing points. Charm lowers the bar: with charm 15 a reaction of 20 is enough.
    if (ReactionScore(scene, I_PC, I_NPC) < 50 - 2 * charm) {
        SetChatMessage(MsgString("JOIN_REFUSE"));
    } else if (NoJoin || (scene != nullptr && FindPersonaPlot(FindRoot(scene), cid) != nullptr)) {
        SetChatMessage(MsgString("JOIN_BUSY"));
    } else if (LancematePoints(I_PC) < need) {
        SetChatMessage(MsgString("JOIN_NOPOINT"));
    } else {
        SetChatMessage(MsgString("JOIN_JOIN"));
        AddLancemate(GB, I_NPC);
    }
}

void HandleQuit(GameBoard* GB) {
    if (!GearPresent(I_NPC)) return;
    SetChatMessage(MsgString("QUIT_LANCE"));
    RemoveLancemate(GB, I_NPC);
}

void AddLancemate(GameBoard* GB, GearPtr NPC) {
    if (!GearPresent(NPC)) return;
    // The trigger is named after the team being left, so it must be set before the team changes.
    // Someone from team 4 sets NU4.
    SetTrigger(GB, "NU" + BStr(NAttValue(NPC->NA, NAG_LOCATION, NAS_TEAM)));
    SetNAtt(NPC->NA, NAG_LOCATION, NAS_TEAM, NAV_LANCEMATETEAM);
}

void RemoveLancemate(GameBoard* GB, GearPtr NPC) {
    if (!GearPresent(NPC)) return;
    GearPtr scene = SceneOf(GB);
    // In a scene that is itself an inventory component the lancemate stays on the team, although
    // HandleQuit has already shown the parting message.
    if (scene != nullptr && IsInvCom(scene)) return;
    // The new team data is written before ChooseTeam runs, so the old entry is no longer there
    // when a team is picked.
    SetSAtt(NPC->SA, "TEAMDATA <Ally>");
    ChooseTeam(NPC, scene);
}

void SetChatMessage(const std::string& text) {
    CHAT_MESSAGE = text;
    // The graphical program draws nothing here; the text appears at its next InteractRedraw.
    if (DrawnAsItGoes()) GameMsg(text, UIZone::ZONE_INTERACTMSG, UIColor::InfoHiLight);
}

void InteractRedraw() {
    SDLCombatDisplay(ASRD_GameBoard);
    SetupInteractDisplay(TeamColor(ASRD_GameBoard, I_NPC));
    // A script may have removed the partner while the menu is open, so the status is skipped then
    // but the message is still painted.
    if (GearPresent(I_NPC)) DisplayInteractStatus(ASRD_GameBoard, I_NPC, CHAT_REACT, I_Endurance);
    GameMsg(CHAT_MESSAGE, UIZone::ZONE_INTERACTMSG, UIColor::InfoHiLight);
}

void CheckMechaEquipped(GameBoard* GB) {
    if (GB == nullptr) return;
    GearPtr pc = GG_LocatePC(GB);
    // A player already found as a mecha needs no assignment. Otherwise the choice is offered only
    // if no mecha is linked to the pilot and NumPCMeks reports at least one.
    if (pc == nullptr || pc->G == GG_MECHA) return;
    if (FindPilotsMecha(GB->Meks, pc) == nullptr && NumPCMeks(GB) > 0) FHQ_SelectMechaForPilot(GB, pc);
}

int16_t LancematesPresent(GameBoard* GB) {
    if (GB == nullptr) return 0;
    int16_t n = 0;
    for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || !OnLancemateTeam(m) || !GearActive(m)) continue;
        // Mecha and characters with an id weigh 2, other active lancemates 1. AttemptJoin compares
        // this sum with the player's points, so it is not a head count.
        const bool full = m->G == GG_MECHA || NAttValue(m->NA, NAG_PERSONAL, NAS_CID) != 0;
        n = static_cast<int16_t>(n + (full ? 2 : 1));
    }
    return n;
}

GearPtr FindNPCByKeyword(GameBoard* GB, const std::string& KW) {
    if (GB == nullptr) return nullptr;
    std::vector<GearPtr> matches;
    for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || m->G != GG_CHARACTER) continue;
        std::string text = SAttValue(m->SA, "JOB");
        const int32_t cid = NAttValue(m->NA, NAG_PERSONAL, NAS_CID);
        GearPtr persona = cid == 0 ? nullptr : SeekPersona(GB, cid);
        // The keyword may match either the job or the persona's keywords, so both go into one
        // text.
        if (persona != nullptr) text += SAttValue(persona->SA, "KEYWORDS");
        if (AStringHasBString(text, KW)) matches.push_back(m);
    }
    if (matches.empty()) return nullptr;
    // All matches are collected first, so each is as likely to be picked as the others, whatever
    // the list order.
    return matches[static_cast<size_t>(Random(static_cast<int32_t>(matches.size())))];
}

void PruneNothings(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->G == GG_ABSOLUTELYNOTHING) {
            // The gear is marked, not unlinked, so following Next stays valid. Its children are
            // not visited, and neither are those of gears marked earlier.
            Mark_GG_DisposeGear(g);
        } else if (g->G > GG_DISPOSEGEAR) {
            PruneNothings(g->SubCom);
            PruneNothings(g->InvCom);
        }
    }
}

void InitInteractModule() {
    LogModuleStart("interact");
    I_Endurance = 0;
    // The lists loaded here are released by FinishInteractModule, so the two calls belong in
    // pairs.
    LoadChatterLists();
}

void FinishInteractModule() {
    LogModuleFinish("interact");
    FreeChatterLists();
}
