/*
 * Connects script command words to the functions that carry them out, and implements the exit,
 * jump and trigger commands. A constant table pairs each word with a handler name and a small
 * adapter; an index built on first use finds the row, and RunCommandWord bundles the caller's
 * text, board, source and trigger by reference so that the handler can change them. Handlers read
 * their arguments off the front of the same text, which leaves it at the next command. Exits are
 * only recorded on the board, where the first request stands unless a forced one replaces it.
 */
#include "script/arenascript.h"

#include <string_view>
#include <unordered_map>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "script/grabgear.h"
#include "ui/frontend.h"

namespace {

// What a handler may be given: the rest of the script text, the board, the
// source gear (by reference: "DELETEGG" may clear it) and the caller's
// trigger text.  Each row's adapter passes on the arguments its handler
// takes.
struct ScriptCall {
    // Handlers take their arguments off the front of this text. Replacing it, as ProcessGoto does,
    // changes what the script runs next.
    std::string& Event;
    // May be null; the exit commands below test for that before they use it.
    GameBoard* GB;
    GearPtr& Source;
    // The caller's own string, so clearing or replacing it here is seen by the caller once the
    // command returns.
    std::string& Trigger;
};
using CommandAdapter = void (*)(ScriptCall&);

// One row: the command word (upper case), its handler's name, the adapter
// that calls the handler (none until the handler is built; the word then
// reads as unknown).
struct CommandWord {
    // Matched exactly, so a lower-case row would never be found by an upper-case word. Each word
    // should appear once, because the index keeps the first row of a repeated word.
    const char* Word;
    // Text for lookups through CommandHandlerName only; the call itself goes through Run, so the
    // two must be kept in step by hand.
    const char* Handler;
    // A plain function pointer, so the lambdas in the table must not capture anything; what they
    // need comes in through ScriptCall.
    CommandAdapter Run;
};

// To add a command, add a row; the index, the count and CommandWordAt all follow the table. An
// adapter must match its handler's parameters, which differ: RETURN gets only the board, BLOCK
// only the trigger, GOTO the text and the source, and BATCHLOADPLOT the trigger ahead of the text.
// The order of rows matters only to callers that go through the words by index.
constexpr CommandWord COMMAND_WORDS[] = {
    // exits, jumps and trigger control
    {"EXIT", "ProcessExit", [](ScriptCall& c) { ProcessExit(c.Event, c.GB, c.Source); }},
    {"FORCEEXIT", "ProcessForceExit", [](ScriptCall& c) { ProcessForceExit(c.Event, c.GB, c.Source); }},
    {"RETURN", "ProcessReturn", [](ScriptCall& c) { ProcessReturn(c.GB); }},
    {"BLOCK", "ProcessBlock", [](ScriptCall& c) { ProcessBlock(c.Trigger); }},
    {"ACCEPT", "ProcessAccept", [](ScriptCall& c) { ProcessAccept(c.Trigger); }},
    {"GOTO", "ProcessGoto", [](ScriptCall& c) { ProcessGoto(c.Event, c.Source); }},
    // conditions
    {"IFGINPLAY", "ProcessIfGInPlay", [](ScriptCall& c) { ProcessIfGInPlay(c.Event, c.Source); }},
    {"IFGOK", "ProcessIfGOK", [](ScriptCall& c) { ProcessIfGOK(c.Event, c.Source); }},
    {"IFGEXISTS", "ProcessIfGExists", [](ScriptCall& c) { ProcessIfGExists(c.Event, c.Source); }},
    {"IFGSEXY", "ProcessIfGSexy", [](ScriptCall& c) { ProcessIfGSexy(c.Event, c.GB, c.Source); }},
    {"IFGARCHENEMY", "ProcessIfGArchEnemy", [](ScriptCall& c) { ProcessIfGArchEnemy(c.Event, c.GB, c.Source); }},
    {"IFGARCHALLY", "ProcessIfGArchAlly", [](ScriptCall& c) { ProcessIfGArchAlly(c.Event, c.GB, c.Source); }},
    {"IFFACTION", "ProcessIfFaction", [](ScriptCall& c) { ProcessIfFaction(c.Event, c.GB, c.Source); }},
    {"IFSCENE", "ProcessIfScene", [](ScriptCall& c) { ProcessIfScene(c.Event, c.GB, c.Source); }},
    {"IFKEYITEM", "ProcessIfKeyItem", [](ScriptCall& c) { ProcessIfKeyItem(c.Event, c.GB, c.Source); }},
    {"IF=", "ProcessIfEqual", [](ScriptCall& c) { ProcessIfEqual(c.Event, c.GB, c.Source); }},
    {"IF#", "ProcessIfNotEqual", [](ScriptCall& c) { ProcessIfNotEqual(c.Event, c.GB, c.Source); }},
    {"IFG", "ProcessIfGreater", [](ScriptCall& c) { ProcessIfGreater(c.Event, c.GB, c.Source); }},
    {"IFSTORYLESS", "ProcessIfStoryless", [](ScriptCall& c) { ProcessIfStoryless(c.Event, c.Source); }},
    {"IFYESNO", "ProcessIfYesNo", [](ScriptCall& c) { ProcessIfYesNo(c.Event, c.GB, c.Source); }},
    {"IFNOOBJECTIONS", "ProcessIfNoObjections", [](ScriptCall& c) { ProcessIfNoObjections(c.Event, c.GB, c.Source); }},
    // message commands
    {"SETNPC", "ProcessSetNPC", [](ScriptCall& c) { ProcessSetNPC(c.Event, c.GB, c.Source); }},
    {"PRINT", "ProcessPrint", [](ScriptCall& c) { ProcessPrint(c.Event, c.GB, c.Source); }},
    {"ALERT", "ProcessAlert", [](ScriptCall& c) { ProcessAlert(c.Event, c.GB, c.Source); }},
    {"MEMO", "ProcessMemo", [](ScriptCall& c) { ProcessMemo(c.Event, c.GB, c.Source); }},
    {"NEWS", "ProcessNews", [](ScriptCall& c) { ProcessNews(c.Event, c.GB, c.Source); }},
    {"EMAIL", "ProcessEMail", [](ScriptCall& c) { ProcessEMail(c.Event, c.GB, c.Source); }},
    {"HISTORY", "ProcessHistory", [](ScriptCall& c) { ProcessHistory(c.Event, c.GB, c.Source); }},
    {"VMSG", "ProcessValueMessage", [](ScriptCall& c) { ProcessValueMessage(c.Event, c.GB, c.Source); }},
    // attribute commands
    {"GADDNATT", "ProcessGAddNAtt", [](ScriptCall& c) { ProcessGAddNAtt(c.Event, c.GB, c.Source); }},
    {"GSETNATT", "ProcessGSetNAtt", [](ScriptCall& c) { ProcessGSetNAtt(c.Event, c.GB, c.Source); }},
    {"GADDSTAT", "ProcessGAddStat", [](ScriptCall& c) { ProcessGAddStat(c.Event, c.GB, c.Source); }},
    {"GSETSTAT", "ProcessGSetStat", [](ScriptCall& c) { ProcessGSetStat(c.Event, c.GB, c.Source); }},
    {"GSETSATT", "ProcessGSetSAtt", [](ScriptCall& c) { ProcessGSetSAtt(c.Event, c.Source); }},
    // gear placement commands
    {"DELETEGG", "ProcessDeleteGG", [](ScriptCall& c) { ProcessDeleteGG(c.Source); }},
    {"MOVEGG", "ProcessMoveGG", [](ScriptCall& c) { ProcessMoveGG(c.Event, c.GB, c.Source); }},
    {"DEPLOYGG", "ProcessDeployGG", [](ScriptCall& c) { ProcessDeployGG(c.Event, c.GB, c.Source); }},
    {"DEPLOYGGONMAP", "ProcessDeployGGOnMap", [](ScriptCall& c) { ProcessDeployGGOnMap(c.GB); }},
    {"DYNAGG", "ProcessDynaGG", [](ScriptCall& c) { ProcessDynaGG(c.Event, c.GB, c.Source); }},
    {"GIVEGG", "ProcessGiveGG", [](ScriptCall& c) { ProcessGiveGG(c.GB); }},
    {"GNEWPART", "ProcessGNewPart", [](ScriptCall& c) { ProcessGNewPart(c.Event, c.GB, c.Source); }},
    {"MECHAPRIZE", "ProcessMechaPrize", [](ScriptCall& c) { ProcessMechaPrize(c.Event, c.GB, c.Source); }},
    // faction and team commands
    {"TORD", "ProcessTeamOrders", [](ScriptCall& c) { ProcessTeamOrders(c.Event, c.GB, c.Source); }},
    {"TREPUTATION", "ProcessTReputation", [](ScriptCall& c) { ProcessTReputation(c.Event, c.GB, c.Source); }},
    {"SETSCENEFACTION", "ProcessSetSceneFaction",
     [](ScriptCall& c) { ProcessSetSceneFaction(c.Event, c.GB, c.Source); }},
    {"DELETEFACTION", "ProcessDeleteFaction", [](ScriptCall& c) { ProcessDeleteFaction(c.Event, c.GB, c.Source); }},
    // battle commands
    {"ATTACK", "ProcessAttack", [](ScriptCall& c) { ProcessAttack(c.Event, c.GB, c.Source); }},
    {"SALVAGE", "ProcessSalvage", [](ScriptCall& c) { ProcessSalvage(c.GB); }},
    {"RETREAT", "ProcessRetreat", [](ScriptCall& c) { ProcessRetreat(c.Event, c.GB, c.Source); }},
    {"GRUNAWAY", "ProcessGRunAway", [](ScriptCall& c) { ProcessGRunAway(c.GB); }},
    {"AIRRAIDSIREN", "ProcessAirRaidSiren", [](ScriptCall& c) { ProcessAirRaidSiren(c.GB); }},
    {"BOMB", "ProcessBomb", [](ScriptCall& c) { ProcessBomb(c.GB); }},
    // character development commands
    {"BONDWITH", "ProcessBonding",
     [](ScriptCall& c) { ProcessBonding(c.Event, c.GB, c.Source); }},
    {"XPV", "ProcessXPV",
     [](ScriptCall& c) { ProcessXPV(c.Event, c.GB, c.Source); }},
    {"GSKILLXP", "ProcessGSkillXP",
     [](ScriptCall& c) { ProcessGSkillXP(c.Event, c.GB, c.Source); }},
    {"GABSOLUTELEVEL", "ProcessGAbsoluteLevel",
     [](ScriptCall& c) { ProcessGAbsoluteLevel(c.Event, c.GB, c.Source); }},
    {"GSKILLLEVEL", "ProcessGSkillLevel",
     [](ScriptCall& c) { ProcessGSkillLevel(c.Event, c.GB, c.Source); }},
    {"GMORALEDMG", "ProcessGMoraleDmg",
     [](ScriptCall& c) { ProcessGMoraleDmg(c.Event, c.GB, c.Source); }},
    {"GMENTAL", "ProcessGMental",
     [](ScriptCall& c) { ProcessGMental(c.GB); }},
    {"GQUITLANCE", "ProcessGQuitLance",
     [](ScriptCall& c) { ProcessGQuitLance(c.GB); }},
    {"LOSERENOWN", "ProcessLoseRenown",
     [](ScriptCall& c) { ProcessLoseRenown(c.GB); }},
    // scene and service commands
    {"SEEKTERR", "ProcessSeekTerr",
     [](ScriptCall& c) { ProcessSeekTerr(c.Event, c.GB, c.Source); }},
    {"SHOP", "ProcessShop",
     [](ScriptCall& c) { ProcessShop(c.Event, c.GB, c.Source); }},
    {"SCHOOL", "ProcessSchool",
     [](ScriptCall& c) { ProcessSchool(c.Event, c.GB, c.Source); }},
    {"EXPRESSDELIVERY", "ProcessExpressDelivery",
     [](ScriptCall& c) { ProcessExpressDelivery(c.GB); }},
    {"SHUTTLESERVICE", "ProcessShuttle",
     [](ScriptCall& c) { ProcessShuttle(c.GB); }},
    {"TIME", "ProcessTime",
     [](ScriptCall& c) { ProcessTime(c.Event, c.GB, c.Source); }},
    {"TRANSFORM", "ProcessTransform",
     [](ScriptCall& c) { ProcessTransform(c.Event, c.GB, c.Source); }},
    {"SEEKGATE", "ProcessSeekGate",
     [](ScriptCall& c) { ProcessSeekGate(c.Event, c.GB, c.Source); }},
    {"TRIGGER", "ProcessTrigger", [](ScriptCall& c) { ProcessTrigger(c.Event, c.GB, c.Source); }},
    {"UPDATEPROPS", "ProcessUpdateProps",
     [](ScriptCall& c) { ProcessUpdateProps(c.GB); }},
    {"MORETEXT", "ProcessMoreText",
     [](ScriptCall& c) { ProcessMoreText(c.Event, c.GB, c.Source); }},
    {"MOREMEMO", "ProcessMoreMemo",
     [](ScriptCall& c) { ProcessMoreMemo(c.Event, c.GB); }},
    {"DRAWTERR", "ProcessDrawTerr",
     [](ScriptCall& c) { ProcessDrawTerr(c.Event, c.GB, c.Source); }},
    {"MAGICMAP", "ProcessMagicMap",
     [](ScriptCall& c) { ProcessMagicMap(c.GB); }},
    {"SOUNDEFFECT", "ProcessSoundEffect",
     [](ScriptCall& c) { ProcessSoundEffect(c.Event); }},
    // victory record
    {"VICTORY", "ProcessVictory", [](ScriptCall& c) { ProcessVictory(c.GB); }},
    // chat commands
    {"SAY", "ProcessSay",
     [](ScriptCall& c) { ProcessSay(c.Event, c.GB, c.Source); }},
    {"SAYANYTHING", "ProcessSayAnything",
     [](ScriptCall& c) { ProcessSayAnything(c.Source); }},
    {"COMPOSE", "ProcessCompose",
     [](ScriptCall& c) { ProcessCompose(c.Event, c.GB, c.Source); }},
    {"NEWCHAT", "ProcessNewChat",
     [](ScriptCall&) { ProcessNewChat(); }},
    {"NOJOIN", "ProcessNoJoin",
     [](ScriptCall&) { ProcessNoJoin(); }},
    {"ENDCHAT", "ProcessEndChat",
     [](ScriptCall&) { ProcessEndChat(); }},
    {"ADDCHAT", "ProcessAddChat",
     [](ScriptCall& c) { ProcessAddChat(c.Event, c.GB, c.Source); }},
    {"FORCECHAT", "ProcessForceChat",
     [](ScriptCall& c) { ProcessForceChat(c.Event, c.GB, c.Source); }},
    // stories and plot advancement
    {"ADVANCEPLOT", "ProcessAdvancePlot", [](ScriptCall& c) { ProcessAdvancePlot(c.Event, c.GB, c.Source); }},
    {"ENDSTORY", "ProcessEndStory", [](ScriptCall& c) { ProcessEndStory(c.GB, c.Source); }},
    {"PURGESTORY", "ProcessPurgeStory", [](ScriptCall& c) { ProcessPurgeStory(c.GB, c.Source); }},
    {"STORYLINE", "ProcessStoryLine", [](ScriptCall& c) { ProcessStoryLine(c.Event, c.GB, c.Source); }},
    {"BATCHLOADPLOT", "ProcessBatchLoadPlot",
     [](ScriptCall& c) { ProcessBatchLoadPlot(c.Trigger, c.Event, c.GB, c.Source); }},
    {"XRANPLOT", "ProcessXRanPlot", [](ScriptCall& c) { ProcessXRanPlot(c.Event, c.GB, c.Source); }},
    {"STARTSTORY", "ProcessStartStory", [](ScriptCall& c) { ProcessStartStory(c.Event, c.GB, c.Source); }},
    {"GLOBALSTORYPATTERN", "ProcessGlobalStoryPattern",
     [](ScriptCall& c) { ProcessGlobalStoryPattern(c.Event, c.GB, c.Source); }},
    // dynamic encounters
    {"NEWD", "ProcessNewD", [](ScriptCall& c) { ProcessNewD(c.Event, c.GB, c.Source); }},
    {"LOADD", "ProcessLoadD", [](ScriptCall& c) { ProcessLoadD(c.Event, c.GB, c.Source); }},
    {"TSTOCKD", "ProcessTStockD", [](ScriptCall& c) { ProcessTStockD(c.Event, c.GB, c.Source); }},
    {"WMECHA", "ProcessWMecha", [](ScriptCall& c) { ProcessWMecha(c.Event, c.GB, c.Source); }},
    {"TMSTOCKD", "ProcessTMStockD", [](ScriptCall& c) { ProcessTMStockD(c.Event, c.GB, c.Source); }},
    {"ENCOUNTER", "ProcessEncounter", [](ScriptCall& c) { ProcessEncounter(c.Event, c.GB, c.Source); }},
};

// Returns the row for the word or null. The rows are constant and last as long as the program, so
// the pointer may be kept.
const CommandWord* FindCommandWord(std::string_view word) {
    // Built once, on the first call, and shared by all later ones. The keys are views of the
    // string literals in the table and the values point into the table, so nothing is copied and
    // nothing can expire.
    static const std::unordered_map<std::string_view, const CommandWord*> index = [] {
        std::unordered_map<std::string_view, const CommandWord*> m;
        // emplace does not overwrite, so an earlier row wins over a later one with the same word.
        for (const CommandWord& row : COMMAND_WORDS) m.emplace(row.Word, &row);
        return m;
    }();
    // Looked up with find, because operator[] would add an empty entry for each unknown word.
    const auto it = index.find(word);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace

// Answers an empty string for an unknown word. A row without an adapter still answers its
// handler's name, so a name alone does not mean the command can run; IsBuiltCommand tells that.
std::string CommandHandlerName(const std::string& word) {
    const CommandWord* row = FindCommandWord(word);
    return row == nullptr ? std::string() : std::string(row->Handler);
}

// True exactly when RunCommandWord would call a handler for the word, as both make the same two
// tests.
bool IsBuiltCommand(const std::string& word) {
    const CommandWord* row = FindCommandWord(word);
    return row != nullptr && row->Run != nullptr;
}

// Together with CommandWordAt this lets a caller go through the words with indexes from 0 to the
// count less one.
int CommandWordCount() { return static_cast<int>(std::size(COMMAND_WORDS)); }

std::string CommandWordAt(int index) {
    // An index outside the table answers an empty string instead of reading past the array.
    if (index < 0 || index >= CommandWordCount()) return std::string();
    return COMMAND_WORDS[index].Word;
}

// The word must already be off the text and in upper case. False means that no handler was called
// and nothing was changed, so the caller can treat the word as unknown. True means only that a
// handler ran, not that it achieved anything: EXIT without a board also answers true.
bool RunCommandWord(const std::string& cmd, std::string& event, GameBoard* GB, GearPtr& source,
                    std::string& trigger) {
    const CommandWord* row = FindCommandWord(cmd);
    if (row == nullptr || row->Run == nullptr) return false;
    // Binds references to the caller's variables and copies no text. After Run the caller may find
    // its text shortened or replaced, its source cleared or its trigger changed, and should not
    // rely on values saved from before.
    ScriptCall call{event, GB, source, trigger};
    row->Run(call);
    return true;
}

// ---------------------------------------------------------------------------
// Exits

void AS_SetExit(GameBoard* GB, int32_t code) {
    // Records a request to leave the board; it does not stop the script by itself. The first
    // request wins, so EXIT 5 followed by EXIT 7 leaves the return code at 5.
    if (GB == nullptr) return;
    if (GB->QuitTheGame) {
        // The later request is dropped in each build; only a debug build says so, showing the old
        // and new codes.
        if (IsDebugBuild()) {
            const std::string line = "ERROR: AS_SetExit was requested but already executed. Old:" +
                                     BStr(GB->ReturnCode) + ", Now:" + BStr(code) + ".";
            ErrorMessage_Fork(line);
            DialogMSG(line);
        }
        return;
    }
    GB->QuitTheGame = true;
    // The code is an expression of up to 32 bits but is limited to 16 here, so 40000 is stored as
    // 32767 and does not wrap to a negative number.
    GB->ReturnCode = Clamp16(code);
    // Remembers the number of the scene being left. Without a scene the earlier value stays as it
    // was.
    if (GB->Scene != nullptr) SCRIPT_GATE_TO_SEEK = GB->Scene->S;
}

// Does the same as AS_SetExit without asking whether an exit is already set, so the latest forced
// code stands: EXIT 5 followed by FORCEEXIT 7 leaves 7. A plain EXIT after that is ignored again,
// because QuitTheGame is set.
void AS_SetForceExit(GameBoard* GB, int32_t code) {
    if (GB == nullptr) return;
    GB->QuitTheGame = true;
    GB->ReturnCode = Clamp16(code);
    if (GB->Scene != nullptr) SCRIPT_GATE_TO_SEEK = GB->Scene->S;
}

void ProcessExit(std::string& event, GameBoard* GB, GearPtr source) {
    // The code is read even when there is no board or the exit will be ignored; left in the text,
    // it would be taken for the next command.
    const int32_t code = ScriptValue(event, GB, source);
    AS_SetExit(GB, code);
}

void ProcessForceExit(std::string& event, GameBoard* GB, GearPtr source) {
    // Read before the board is tested, for the same reason as in ProcessExit.
    const int32_t code = ScriptValue(event, GB, source);
    AS_SetForceExit(GB, code);
}

// Only a temporary scene (one in its parent's inventory, such as a dynamic
// encounter) returns; a scene of the adventure ignores the word.
void ProcessReturn(GameBoard* GB) {
    if (GB == nullptr || !GearPresent(GB->Scene) || !IsInvCom(GB->Scene)) return;
    // A scene number other than 0 doubles as the return code.
    if (GB->Scene->S != 0) {
        AS_SetExit(GB, GB->Scene->S);
        // Cleared only after AS_SetExit, which reads the number both as the code and for
        // SCRIPT_GATE_TO_SEEK. With the number at 0, a second RETURN takes the other branch, finds
        // the exit already set and does nothing.
        GB->Scene->S = 0;
    } else if (!GB->QuitTheGame) {
        // Reached only while no exit is set, so a RETURN after an EXIT keeps that exit's code and
        // does not log the repeated request.
        AS_SetExit(GB, 0);
    }
}

// ---------------------------------------------------------------------------
// Jumps and trigger control

void ProcessGoto(std::string& event, GearPtr source) {
    // Taken off before the source is tested, so the text passed to an error report starts after
    // the label.
    const std::string label = ExtractWord(event);
    if (!GearPresent(source)) {
        ReportScriptError("ERROR: Source is not found at Goto. ", source, "GOTO", event);
        // With no source there is nothing to jump into. The rest of the text is dropped, which
        // ends this script instead of running on past the failed jump.
        event.clear();
        return;
    }
    if (label.empty()) {
        // A GOTO at the very end of the text has no label; it ends the script without an error
        // report.
        event.clear();
        return;
    }
    // The text is replaced, not put in front, so this is a jump and not a call: whatever followed
    // the label in the old text is never run. The label names a string on the source gear, and its
    // text becomes the whole of what is left to run.
    event = AS_GetString(source, label);
    // Keeps a copy of the new text as it stood at the jump, before later commands use it up.
    Debug_Cmd_Org2 = event;
}

// Empties the caller's trigger and leaves the script text alone, so the commands after BLOCK still
// run.
void ProcessBlock(std::string& trigger) { trigger.clear(); }

// Replaces the trigger whatever it held, even one emptied by an earlier BLOCK; of several BLOCK
// and ACCEPT words in one script, the last to run decides.
void ProcessAccept(std::string& trigger) { trigger = "ACCEPT"; }
