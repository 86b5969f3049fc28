// Trigger dispatch: the board's queue of named events drained into the
// scripts of the adventure tree and the scene, and the clean-up of the gears
// those scripts deleted.
#include "script/arenascript.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "ui/frontend.h"

GearPtr Lancemate_Tactics_Persona = nullptr;

namespace {

bool CarriesInventoryScripts(GearPtr g) { return g->G == GG_FACTION || g->G == GG_STORY || g->G == GG_ADVENTURE; }

bool Eligible(GearPtr g, bool checkAll) { return checkAll || g->G == GG_PLOT || CarriesInventoryScripts(g); }

void ReportDrainError(const std::string& line) {
    ErrorMessage_Fork(line);
    DialogMSG(line);
}

// A command to the dispatcher ("!TALK 7"): never a script key.
void RunDispatcherCommand(GameBoard* GB, std::string text) {
    std::string word = UpCase(ExtractWord(text));
    if (!word.empty() && word[0] == '!') word.erase(0, 1);
    if (word == "TALK") ForceInteract(GB, ExtractValue(text));
}

void OfferTrigger(GameBoard* GB, std::string text) {
    if (text.empty()) return;
    if (text[0] == '!') {
        RunDispatcherCommand(GB, text);
        return;
    }
    GearPtr scene = GB->Scene;
    if (scene->Parent != nullptr) CheckTriggerAlongPath(text, GB, FindRoot(scene), false);
    if (!text.empty()) TriggerGearScript(GB, scene, text);
}

// The first live entry of the queue, for the runaway report.
std::string FirstTrigger(SAttPtr list) {
    for (SAttPtr t = list; t != nullptr; t = t->Next) {
        if (!t->Info.empty() && t->Info[0] != '@') return t->Info;
    }
    return "";
}

}  // namespace

void HandleTriggers(GameBoard* GB) {
    if (GB == nullptr) return;
    // The conversation owns its menu; a drain now would orphan it and run
    // scripts under the conversation's feet.  The triggers wait.
    if (IntMenu != nullptr) {
        ReportDrainError("ERROR: HandleTriggers() called while a conversation runs; the triggers wait.");
        return;
    }
    if (GB->Scene == nullptr) return;
    int32_t batches = 0;
    while (GB->Trig != nullptr) {
        if (++batches > MAX_TRIGGER_BATCHES) {
            ReportDrainError("ERROR: HandleTriggers() stopped after " + BStr(MAX_TRIGGER_BATCHES) +
                             " batches; dropped " + Quoted(FirstTrigger(GB->Trig)) + " and the rest of the queue.");
            DisposeSAtt(GB->Trig);
            break;
        }
        // Triggers queued while this batch runs form the next one.
        SAttPtr batch = GB->Trig;
        GB->Trig = nullptr;
        for (SAttPtr t = batch; t != nullptr; t = t->Next) {
            if (!t->Info.empty() && t->Info[0] == '@') continue;
            OfferTrigger(GB, t->Info);
        }
        DisposeSAtt(batch);
    }
    DoScriptGC(GB);
}

bool CheckTriggerAlongPath(std::string& trigger, GameBoard* GB, GearPtr plot, bool checkAll) {
    if (IsDebugBuild() && DEBUG_TRACEMACRO) {
        ErrorMessage_Fork("TRACE: CheckTriggerAlongPath() " + Quoted(trigger) + " in " + Quoted(GearName(plot)) +
                          (checkAll ? ", CheckAll:Y." : ", CheckAll:N."));
    }
    bool ran = false;
    GearPtr p = plot;
    while (p != nullptr && !trigger.empty()) {
        GearPtr next = p->Next;
        if (p->G > GG_DISPOSEGEAR && Eligible(p, checkAll)) {
            if (CarriesInventoryScripts(p)) CheckTriggerAlongPath(trigger, GB, p->InvCom, checkAll);
            if (!trigger.empty() && TriggerGearScript(GB, p, trigger)) ran = true;
            next = p->Next;
            if (p->G == GG_ABSOLUTELYNOTHING) {
                Mark_GG_AbsolutelyNothing(p);
                Require_GFCombatDisplay = true;
            }
        }
        p = next;
    }
    return ran;
}

bool TriggerGearScript(GameBoard* GB, GearPtr source, std::string& trigger) {
    if (!GearPresent(source)) return false;
    const std::string script = AS_GetString(source, trigger);
    if (script.empty()) return false;
    InvokeEvent(script, GB, source, trigger);
    return true;
}

void DoScriptGC(GameBoard* GB) {
    if (!NeedGC) return;
    GearPtr adv = GG_LocateAdventure(GB, nullptr);
    if (adv == nullptr) return;
    PruneNothings(adv->SubCom);
    PruneNothings(adv->InvCom);
    NeedGC = false;
}

void ProcessTrigger(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string base = ExtractWord(event);
    const int32_t n = ScriptValue(event, GB, source);
    if (GB != nullptr) SetTrigger(GB, base + BStr(n));
}
