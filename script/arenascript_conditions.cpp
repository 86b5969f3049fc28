// Conditions and attribute commands: the test words that let a script go on
// or branch to the text under an "ELSE" label, and the five words that write
// the grabbed gear's numeric attributes, statistics and strings.
#include "script/arenascript.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"

// ---------------------------------------------------------------------------
// Branching

void IfSuccess(std::string& event) {
    if (IsDebugBuild() && DEBUG_TRACEMACRO) ErrorMessage_Fork("TRACE: IfSuccess() " + Quoted(event));
    // The next word has to be removed to be examined. On success an ELSE and its label are
    // skipped, so "ELSE Fail PRINT 1" goes on as "PRINT 1".
    const std::string word = ExtractWord(event);
    if (UpCase(word) == "ELSE") {
        ExtractWord(event);
    } else if (!word.empty()) {
        // Any other word belongs to the next command and is put back in front. Without this the
        // script would lose a command each time a test without ELSE passed.
        event = word + " " + event;
    }
}

void IfFailure(std::string& event, GearPtr source) {
    if (IsDebugBuild() && DEBUG_TRACEMACRO) ErrorMessage_Fork("TRACE: IfFailure() " + Quoted(event));
    const std::string word = ExtractWord(event);
    if (UpCase(word) == "ELSE") {
        const std::string label = ExtractWord(event);
        // The label's text on the source replaces the whole remaining script, so whatever followed
        // the label is dropped and does not run after the branch.
        event = AS_GetString(source, label);
        Debug_Cmd_Org2 = event;
    } else {
        // With no ELSE a failed test ends the script, because nothing is left to read.
        event.clear();
    }
}

namespace {

// Callers must have read all their operands by now, so that the text starts at the optional ELSE.
// An operand left behind would be taken for the next command.
void Branch(bool passed, std::string& event, GearPtr source) {
    if (passed) {
        IfSuccess(event);
    } else {
        IfFailure(event, source);
    }
}

// The tests on the grabbed gear name themselves in debug builds.
GearPtr GrabbedForTest(const char* test) {
    if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear(test);
    // A gear that is not present is turned into null here, so the tests need only one null check;
    // for IFGEXISTS that check is the whole test.
    return GearPresent(Grabbed_Gear) ? Grabbed_Gear : nullptr;
}

bool CarriesItem(GearPtr list, int32_t nid) { return SeekGearByIDTag(list, NAG_NARRATIVE, NAS_NID, nid) != nullptr; }

bool PlayerHoldsKeyItem(GameBoard* GB, int32_t nid) {
    // Zero is refused at once, as a gear whose NID reads as zero would otherwise match.
    if (nid == 0 || GB == nullptr) return false;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        // Only the player's own team counts; an item held by a lancemate does not pass. Whether
        // the holder is on the map makes no difference.
        if (!GearPresent(g) || NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) != NAV_DEFPLAYERTEAM) continue;
        // The gear itself may be the key item; failing that, its installed parts and then its
        // inventory are searched.
        if (NAttValue(g->NA, NAG_NARRATIVE, NAS_NID) == nid) return true;
        if (CarriesItem(g->SubCom, nid) || CarriesItem(g->InvCom, nid)) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Test words

void ProcessIfGInPlay(std::string& event, GearPtr source) {
    GearPtr g = GrabbedForTest("IFGINPLAY");
    // Stricter than IFGOK: the gear must be on the map and operational, where IFGOK only asks that
    // it is not destroyed.
    Branch(g != nullptr && OnTheMap(g) && GearOperational(g), event, source);
}

void ProcessIfGOK(std::string& event, GearPtr source) {
    GearPtr g = GrabbedForTest("IFGOK");
    Branch(g != nullptr && NotDestroyed(g), event, source);
}

void ProcessIfGExists(std::string& event, GearPtr source) {
    Branch(GrabbedForTest("IFGEXISTS") != nullptr, event, source);
}

void ProcessIfGSexy(std::string& event, GameBoard* GB, GearPtr source) {
    GearPtr g = GrabbedForTest("IFGSEXY");
    GearPtr pc = GG_LocatePC(GB);
    Branch(g != nullptr && pc != nullptr && IsSexy(pc, g), event, source);
}

void ProcessIfGArchEnemy(std::string& event, GameBoard* GB, GearPtr source) {
    GearPtr g = GrabbedForTest("IFGARCHENEMY");
    GearPtr adv = GG_LocateAdventure(GB, source);
    // The enmity is looked up through the adventure, so the test fails when none is found.
    // IFGARCHALLY follows the same rule.
    Branch(g != nullptr && adv != nullptr && IsArchEnemy(adv, g), event, source);
}

void ProcessIfGArchAlly(std::string& event, GameBoard* GB, GearPtr source) {
    GearPtr g = GrabbedForTest("IFGARCHALLY");
    GearPtr adv = GG_LocateAdventure(GB, source);
    Branch(g != nullptr && adv != nullptr && IsArchAlly(adv, g), event, source);
}

void ProcessIfFaction(std::string& event, GameBoard* GB, GearPtr source) {
    GearPtr faction = GG_LocateFaction(ScriptValue(event, GB, source), GB, source);
    // An inactive faction is treated like a missing one.
    Branch(faction != nullptr && !FactionIsInactive(faction), event, source);
}

void ProcessIfScene(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string label = ExtractWord(event);
    // With a source the word names one of its strings, which holds the criteria; without one the
    // word itself is used as the criteria.
    const std::string criteria = GearPresent(source) ? AS_GetString(source, label) : label;
    const bool passed = GB != nullptr && GearPresent(GB->Scene) && PartMatchesCriteria(SceneDesc(GB->Scene), criteria);
    Branch(passed, event, source);
}

void ProcessIfKeyItem(std::string& event, GameBoard* GB, GearPtr source) {
    const int32_t nid = ScriptValue(event, GB, source);
    Branch(PlayerHoldsKeyItem(GB, nid), event, source);
}

void ProcessIfEqual(std::string& event, GameBoard* GB, GearPtr source) {
    const int32_t a = ScriptValue(event, GB, source);
    const int32_t b = ScriptValue(event, GB, source);
    Branch(a == b, event, source);
}

void ProcessIfNotEqual(std::string& event, GameBoard* GB, GearPtr source) {
    const int32_t a = ScriptValue(event, GB, source);
    const int32_t b = ScriptValue(event, GB, source);
    Branch(a != b, event, source);
}

void ProcessIfGreater(std::string& event, GameBoard* GB, GearPtr source) {
    // The operands are read in separate statements because each read shortens the text. Inside a
    // single expression C++ would not fix the order, and IFG 5 3 could be compared as 3 > 5. Equal
    // values fail.
    const int32_t a = ScriptValue(event, GB, source);
    const int32_t b = ScriptValue(event, GB, source);
    Branch(a > b, event, source);
}

void ProcessIfStoryless(std::string& event, GearPtr source) {
    // A missing source fails the test. Otherwise a single story directly in the source's inventory
    // is enough to fail it; deeper levels are not searched.
    bool passed = GearPresent(source);
    if (passed) {
        for (GearPtr g = source->InvCom; g != nullptr; g = g->Next) {
            if (g->G == GG_STORY) passed = false;
        }
    }
    Branch(passed, event, source);
}

void ProcessIfYesNo(std::string& event, GameBoard* GB, GearPtr source) {
    // All three message numbers are taken from the text before any message is fetched. The
    // question is formatted with I_NPC and the two answers with I_PC; choosing yes passes.
    const int16_t d = Clamp16(ScriptValue(event, GB, source));
    const int16_t y = Clamp16(ScriptValue(event, GB, source));
    const int16_t n = Clamp16(ScriptValue(event, GB, source));
    const std::string desc = FormatChatStringByGender(GetTheMessage("msg", d, GB, source), I_NPC);
    const std::string yes = FormatChatStringByGender(GetTheMessage("msg", y, GB, source), I_PC);
    const std::string no = FormatChatStringByGender(GetTheMessage("msg", n, GB, source), I_PC);
    Branch(YesNoMenu(GB, desc, yes, no), event, source);
}

void ProcessIfNoObjections(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string name = ExtractWord(event);
    const int32_t v = ScriptValue(event, GB, source);
    std::string trigger = name + BStr(v);
    GearPtr adv = GG_LocateAdventure(GB, source);
    // The trigger goes in by reference, and an objection shows as the string coming back empty.
    // With no adventure nobody can object, and the test passes because BStr has put at least one
    // digit in the string.
    if (adv != nullptr) CheckTriggerAlongPath(trigger, GB, adv->InvCom, false);
    Branch(!trigger.empty(), event, source);
}

// ---------------------------------------------------------------------------
// Attribute commands

namespace {

void TraceAttributeCommand(const char* cmd) {
    if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear(cmd);
}

// Every attribute write is logged in debug builds: in release builds the
// first error-log line would open the console window.
void LogNAttWrite(const char* label, int16_t G, int16_t S, int32_t V) {
    if (!IsDebugBuild()) return;
    // Callers log before they test the grabbed gear, so a write that will be dropped is still
    // logged, with an empty name.
    const std::string name = Grabbed_Gear == nullptr ? std::string() : GearName(Grabbed_Gear);
    ErrorMessage_Fork(std::string(label) + name + " " + BStr(G) + "/" + BStr(S) + "/" + BStr(V));
}

// Slots count from 1. Callers must ask this before indexing Stat, since the slot comes straight
// from the script.
bool StatSlot(int32_t slot) { return slot >= 1 && slot <= NUMGEARSTATS; }

}  // namespace

void ProcessGSetNAtt(std::string& event, GameBoard* GB, GearPtr source) {
    TraceAttributeCommand("ProcessGSetNAtt");
    const int16_t G = Clamp16(ScriptValue(event, GB, source));
    const int16_t S = Clamp16(ScriptValue(event, GB, source));
    const int32_t V = ScriptValue(event, GB, source);
    LogNAttWrite("GSetNAtt: ", G, S, V);
    // Replaces the stored value, whereas GADDNATT adds to it; the operands and their order are the
    // same.
    if (Grabbed_Gear != nullptr) SetNAtt(Grabbed_Gear->NA, G, S, V);
}

void ProcessGAddNAtt(std::string& event, GameBoard* GB, GearPtr source) {
    TraceAttributeCommand("ProcessGAddNAtt");
    const int16_t G = Clamp16(ScriptValue(event, GB, source));
    const int16_t S = Clamp16(ScriptValue(event, GB, source));
    const int32_t V = ScriptValue(event, GB, source);
    LogNAttWrite("GAddNAtt: ", G, S, V);
    if (Grabbed_Gear != nullptr) AddNAtt(Grabbed_Gear->NA, G, S, V);
}

// A slot outside 1..8 changes nothing; a sum past the 16-bit range is
// clamped to it.
void ProcessGSetStat(std::string& event, GameBoard* GB, GearPtr source) {
    TraceAttributeCommand("ProcessGSetStat");
    // The slot is left unclamped because StatSlot turns away anything out of range; the value is
    // clamped to fit the 16-bit statistic.
    const int32_t slot = ScriptValue(event, GB, source);
    const int16_t v = Clamp16(ScriptValue(event, GB, source));
    if (Grabbed_Gear == nullptr || !StatSlot(slot)) return;
    Grabbed_Gear->Stat[slot] = v;
    // Comes after the write, so that the resize works from the new statistic.
    ResizeCharacter(Grabbed_Gear);
}

void ProcessGAddStat(std::string& event, GameBoard* GB, GearPtr source) {
    TraceAttributeCommand("ProcessGAddStat");
    const int32_t slot = ScriptValue(event, GB, source);
    const int16_t d = Clamp16(ScriptValue(event, GB, source));
    if (Grabbed_Gear == nullptr || !StatSlot(slot)) return;
    // The sum is formed in 32 bits and only then clamped: 32000 + 1000 becomes 32767 and does not
    // wrap to a negative number.
    Grabbed_Gear->Stat[slot] = Clamp16(int32_t{Grabbed_Gear->Stat[slot]} + d);
    ResizeCharacter(Grabbed_Gear);
}

void ProcessGSetSAtt(std::string& event, GearPtr source) {
    TraceAttributeCommand("ProcessGSetSAtt");
    const std::string key = ExtractWord(event);
    const std::string name = ExtractWord(event);
    // As with IFSCENE, the second word is a label when there is a source and the literal text when
    // there is none.
    const std::string text = GearPresent(source) ? AS_GetString(source, name) : name;
    // The key and text are joined in the "KEY <text>" form that string attributes are written in.
    if (Grabbed_Gear != nullptr) SetSAtt(Grabbed_Gear->SA, key + " <" + text + ">");
}
