#include "script/arenascript.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvprop.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "ui/frontend.h"

SAttPtr Script_Macros = nullptr;
SAttPtr Value_Macros = nullptr;
int16_t NestLevel_Of_InvokeEvent = 0;
std::string Debug_Cmd_Org;
std::string Debug_Cmd_Org2;
std::string Debug_Cmd_Org3;
GearPtr SCRIPT_DynamicEncounter = nullptr;
GearPtr Current_PlotMaster = nullptr;
GearPtr Current_StoryMaster = nullptr;
RPGMenu* IntMenu = nullptr;
GearPtr I_PC = nullptr;
GearPtr I_NPC = nullptr;
GearPtr I_NPC_org = nullptr;
SAttPtr I_Rumors = nullptr;
bool NoJoin = false;
bool NeedGC = false;
bool Require_GFCombatDisplay = true;
GearPtr ASRD_InfoGear = nullptr;
GameBoard* ASRD_GameBoard = nullptr;
GearPtr Old_Grabbed_Gear[MAX_OLD_GRABBED_GEAR_STACKLEVEL + 1] = {};
int16_t Old_Grabbed_Gear_StackLevel = 0;

namespace {

// Encounters replaced while a script runs.  The running script's source may
// have been lent to one (DYNAGG), so they are freed only when the outermost
// script has ended.
GearPtr Retired_Encounters = nullptr;

void DisposeRetiredEncounters() { DisposeGear(Retired_Encounters); }

// The bounds of the running outermost script.  A run begins when a script
// or value expression starts with nothing else running.
struct ScriptRun {
    // Both counts run across nested scripts as well, so splitting a loop over several levels does
    // not escape the limits.
    int32_t Words = 0;
    int32_t Expansions = 0;
    // Once set, the loops at every level leave and new scripts are refused until the next run
    // begins.
    bool Stopped = false;
    bool CutReported = false;
};
ScriptRun RUN;

// Both counters are needed: a value expression can be evaluated with no script around it, and a
// script started from inside one must go on using the same limits.
bool AtRest() { return NestLevel_Of_InvokeEvent == 0 && Old_Grabbed_Gear_StackLevel == 0; }

// Has to be called before the caller raises its own nesting counter. Afterwards AtRest is false,
// and a Stopped flag left by the previous run would block the new script.
void BeginRunIfAtRest() {
    if (AtRest()) BeginScriptRun();
}

// The message log gets all four lines in every build; serious only chooses between the two
// error-log calls of debug builds.
void WriteErrorLines(const std::string& first, const std::string& rest, bool serious = false) {
    const std::string lines[4] = {first, Make_ErrorMessage_ASL_Context1(rest), Make_ErrorMessage_ASL_Context2(rest),
                                  Make_ErrorMessage_ASL_Context3(rest)};
    if (IsDebugBuild()) {
        for (const std::string& line : lines) serious ? ErrorMessage(line) : ErrorMessage_Fork(line);
    }
    for (const std::string& line : lines) DialogMSG(line);
}

void TraceWord(GearPtr source, const std::string& cmd, const std::string& rest) {
    ErrorMessage_Fork("TRACE: " + Make_ErrorMessage_ASL(source, cmd));
    ErrorMessage_Fork(Make_ErrorMessage_ASL_Context1(rest));
    ErrorMessage_Fork(Make_ErrorMessage_ASL_Context2(rest));
    ErrorMessage_Fork(Make_ErrorMessage_ASL_Context3(rest));
}

// Bounded so that a script reached through ever deeper handlers (conditions,
// messages, conversations) cannot exhaust the native stack.
bool EnterInvokeEvent(const std::string& event, GearPtr source) {
    BeginRunIfAtRest();
    if (RUN.Stopped) return false;
    // Tested before the counter is raised: a call made at depth 63 runs as level 64, and one made
    // at depth 64 is refused. The refusal stops the whole run, not just this call, and InvokeEvent
    // then returns without FinishInvokeEvent because nothing was raised.
    if (NestLevel_Of_InvokeEvent >= MAX_INVOKEEVENT_DEPTH) {
        StopScriptRun("ERROR: InvokeEvent nested more than " + BStr(MAX_INVOKEEVENT_DEPTH) + " deep. ", source, "",
                      event);
        return false;
    }
    return true;
}

void FinishInvokeEvent(GameBoard* GB) {
    if (IsDebugBuild()) Show_DebugMessage_SCRIPT_DynamicEncounter("InvokeEvent()");
    // The mecha prompt for a coming encounter waits for the outermost script:
    // inside nested scripts it would interrupt conditions and messages.
    if (NestLevel_Of_InvokeEvent == 1 && SCRIPT_DynamicEncounter != nullptr && SCRIPT_DynamicEncounter->V > 0) {
        CheckMechaEquipped(GB);
    }
    // Lowered only after the mecha prompt. A script started during the prompt thus counts as
    // nested and keeps the current limits, and an encounter dropped there is retired instead of
    // freed at once.
    --NestLevel_Of_InvokeEvent;
    if (NestLevel_Of_InvokeEvent == 0) {
        DisposeRetiredEncounters();
        Current_PlotMaster = nullptr;
        Current_StoryMaster = nullptr;
        // A SETNPC without its EMAIL would leave the speaker pointing at some
        // character long after; outside a conversation the outermost script
        // gives the speaker back (inside one, the conversation's end does).
        if (SetNPC_Pending && IntMenu == nullptr) {
            I_NPC = I_NPC_org;
            I_NPC_org = nullptr;
            SetNPC_Pending = false;
        }
    }
}

// Takes one macro parameter off the front of the text: the word with the
// parameters its value function takes, each taken the same way.
std::string TakeParameter(std::string& event, int depth) {
    std::string word = ExtractWord(event);
    // Each parameter consumes a word, so the recursion ends with the text;
    // the depth bound only guards the native stack.
    if (depth > 256) return word;
    // A sign written against the word is ignored for the count but kept in the result, so "-GSTAT
    // 3" still takes one parameter. A lone "-" is left as it is, being itself a function with one
    // parameter.
    std::string counted = (word.size() > 1 && word[0] == '-') ? word.substr(1) : word;
    const int n = ParameterCount(counted);
    for (int i = 0; i < n; ++i) {
        const std::string param = TakeParameter(event, depth + 1);
        word += " " + param;
    }
    return word;
}

// The standard value functions and their fixed parameter counts.
struct StandardFunction {
    const char* Word;
    int Params;
};
// Looked up before Value_Macros, so a value macro with one of these names does not change the
// count.
constexpr StandardFunction STANDARD_FUNCTIONS[] = {
    {"-", 1},         {"GNATT", 2},    {"GSTAT", 1},    {"FACMEM", 1},   {"FACSCENE", 1},
    {"SKROLL", 1},    {"THREAT", 2},   {"REWARD", 2},   {"ESCENE", 1},   {"RANGE", 2},
    {"FXPNEEDED", 1}, {"WMTHREAT", 1}, {"*", 2},        {"MAPTILE", 2},  {"PCSKILLVAL", 1},
};

// Frees and clears the module's lists and variables.
void ClearModuleState() {
    DisposeSAtt(Script_Macros);
    DisposeSAtt(Value_Macros);
    DisposeGear(Lancemate_Tactics_Persona);
    // Must come before the retired list is freed and before the nesting counter is reset: with a
    // script still counted as running, this call only moves the encounter onto that list.
    Dispose_SCRIPT_DynamicEncounter();
    DisposeRetiredEncounters();
    SetNPC_Pending = false;
    Debug_Cmd_Org.clear();
    Debug_Cmd_Org2.clear();
    Debug_Cmd_Org3.clear();
    // The saved gears are only forgotten, not freed; the stack does not own them.
    for (GearPtr& slot : Old_Grabbed_Gear) slot = nullptr;
    Old_Grabbed_Gear_StackLevel = 0;
    IntMenu = nullptr;
    I_PC = nullptr;
    I_NPC = nullptr;
    I_NPC_org = nullptr;
    I_Rumors = nullptr;
    NoJoin = false;
    SetGrabbedGear(nullptr);
    Current_PlotMaster = nullptr;
    Current_StoryMaster = nullptr;
    NestLevel_Of_InvokeEvent = 0;
    Require_GFCombatDisplay = true;
    ASRD_InfoGear = nullptr;
    ASRD_GameBoard = nullptr;
    NeedGC = false;
    RUN = ScriptRun{};
}

}  // namespace

// ---------------------------------------------------------------------------
// Runaway bounds

void BeginScriptRun() { RUN = ScriptRun{}; }

bool ScriptRunStopped() { return RUN.Stopped; }

// The first stop of a run wins. Later calls return at once, so the outer levels end without adding
// messages of their own.
void StopScriptRunWithLine(const std::string& line) {
    if (RUN.Stopped) return;
    RUN.Stopped = true;
    DialogMSG(line);
}

void StopScriptRun(const std::string& message, GearPtr source, const std::string& cmd, const std::string& rest) {
    if (RUN.Stopped) return;
    RUN.Stopped = true;
    ReportScriptError(message, source, cmd, rest);
}

bool CountScriptExpansion(GearPtr source, const std::string& cmd, const std::string& rest) {
    if (RUN.Stopped) return false;
    // The 1000th expansion still runs and the 1001st stops the script. A macro word costs one word
    // and one expansion.
    if (++RUN.Expansions > MAX_SCRIPT_EXPANSIONS) {
        StopScriptRun("ERROR: Script stopped after " + BStr(MAX_SCRIPT_EXPANSIONS) + " macro expansions. ", source,
                      cmd, rest);
        return false;
    }
    return true;
}

bool CountScriptWord(GearPtr source, const std::string& cmd, const std::string& rest) {
    if (RUN.Stopped) return false;
    // The 10000th word is still accepted. Words that came out of a macro are counted like those
    // written in the script.
    if (++RUN.Words > MAX_SCRIPT_WORDS) {
        StopScriptRun("ERROR: Script stopped after " + BStr(MAX_SCRIPT_WORDS) + " words. ", source, cmd, rest);
        return false;
    }
    return true;
}

// Unlike a stop, a cut lets the script go on with the shortened text; the flag only keeps a
// repeating macro from flooding the log.
void ReportScriptCut(GearPtr source, const std::string& cmd, const std::string& rest) {
    if (RUN.CutReported) return;
    RUN.CutReported = true;
    ReportScriptError("ERROR: Script text cut to " + BStr((int64_t)MAX_TEXT_LENGTH) + " bytes. ", source, cmd, rest);
}

// ---------------------------------------------------------------------------
// Macros

bool FindMacro(SAttPtr list, const std::string& name, std::string& expansion) {
    if (name.empty()) return false;
    SAttPtr line = FindSAtt(list, name);
    if (line == nullptr) return false;
    expansion = RetrieveAString(line->Info);
    return true;
}

// Works from the text of the macro, without running it: an expansion "GNATT ? ?" gives 2. A "!" is
// not counted because it repeats a parameter and takes nothing from the script. Numbers and
// unknown words give 0 and so stand alone.
int ParameterCount(const std::string& word) {
    const std::string up = UpCase(word);
    for (const StandardFunction& f : STANDARD_FUNCTIONS) {
        if (up == f.Word) return f.Params;
    }
    std::string expansion;
    if (!FindMacro(Value_Macros, up, expansion)) return 0;
    int n = 0;
    for (std::string rest = expansion; !rest.empty();) {
        if (ExtractWord(rest) == "?") ++n;
    }
    return n;
}

// For example, the expansion "FOO ? BAR !" in front of "GSTAT 3 PRINT 5" gives "FOO GSTAT 3 BAR
// GSTAT 3 PRINT 5": "?" removes the whole parameter "GSTAT 3" from the script text, and "!"
// repeats it without removing more.
bool InitiateMacro(std::string& event, const std::string& protoMacro) {
    std::string proto = protoMacro;
    std::string expanded;
    std::string last;
    while (!proto.empty()) {
        std::string word = ExtractWord(proto);
        if (word.empty()) continue;
        if (word == "?") {
            word = TakeParameter(event, 0);
            last = word;
        } else if (word == "!") {
            // Before the first "?" there is nothing to repeat, and the mark is replaced by empty
            // text.
            word = last;
        }
        if (!expanded.empty()) expanded += " ";
        expanded += word;
    }
    // The rest's separating blanks are dropped, so that repeated expansions
    // do not pile them up towards the length limit.
    DeleteWhiteSpace(event);
    std::string result = expanded + " " + event;
    // Noted before the text is shortened, since the length afterwards no longer shows whether
    // anything was lost. A result of exactly the maximum length is kept whole.
    const bool cut = result.size() > MAX_TEXT_LENGTH;
    event = cut ? CutText(result) : result;
    return cut;
}

// ---------------------------------------------------------------------------
// The interpreter loop

void InvokeEvent(std::string event, GameBoard* GB, GearPtr source, std::string& trigger) {
    if (!EnterInvokeEvent(event, source)) return;
    ++NestLevel_Of_InvokeEvent;
    Debug_Cmd_Org = event;
    // Cleared so that an error in this script does not quote a jump or macro expansion from an
    // earlier one.
    Debug_Cmd_Org2.clear();
    Debug_Cmd_Org3.clear();
    const bool trace = IsDebugBuild() && DEBUG_TRACEMACRO;

    // Stopped is tested on every turn because a command may itself run a nested script that passes
    // a bound.
    while (!event.empty() && !RUN.Stopped) {
        const std::string cmd = UpCase(ExtractWord(event));
        if (cmd.empty()) continue;
        if (!CountScriptWord(source, cmd, event)) break;
        if (trace) TraceWord(source, cmd, event);

        std::string expansion;
        // Macros come first, so a macro named like a grab word or command hides it. An expansion
        // containing its own name comes round again here, and the expansion count is what ends
        // that cycle.
        if (FindMacro(Script_Macros, cmd, expansion)) {
            if (!CountScriptExpansion(source, cmd, event)) break;
            if (InitiateMacro(event, expansion)) ReportScriptCut(source, cmd, event);
            Debug_Cmd_Org3 = event;
            continue;
        }
        if (Attempt_Gear_Grab(cmd, event, GB, source)) continue;
        // An unknown word does not end the script. Only the word itself has been removed, so its
        // intended arguments are read next as words in their own right.
        if (!RunCommandWord(cmd, event, GB, source, trigger)) {
            ReportScriptError("ERROR: Unknown ASL command. ", source, cmd, event);
        }
    }
    if (RUN.Stopped) event.clear();
    FinishInvokeEvent(GB);
}

// An attribute present on the gear wins even when its text is empty; the metaterrain default is
// used only when the key is absent.
std::string AS_GetString(GearPtr source, const std::string& key) {
    if (!GearPresent(source)) return "";
    SAttPtr own = FindSAtt(source->SA, key);
    if (own != nullptr) return RetrieveAString(own->Info);
    if (source->G == GG_METATERRAIN) return SAttValue(MetaTerrainScripts(source->S), key);
    return "";
}

void Dispose_SCRIPT_DynamicEncounter() {
    GearPtr encounter = SCRIPT_DynamicEncounter;
    // The global is cleared before the gear is retired or freed, so it does not go on pointing at
    // an encounter that is being given up.
    SCRIPT_DynamicEncounter = nullptr;
    if (encounter == nullptr) return;
    if (NestLevel_Of_InvokeEvent > 0) {
        AppendGear(Retired_Encounters, encounter);
    } else {
        DisposeGear(encounter);
    }
}

// ---------------------------------------------------------------------------
// Error reports and traces

std::string Make_ErrorMessage_ASL(GearPtr source, const std::string& cmd) {
    std::string text = "In " + Quoted(GearName(source)) + ", ";
    if (!cmd.empty()) text += "ASL:" + Quoted(cmd) + ", ";
    return text;
}

std::string Make_ErrorMessage_ASL_Context1(const std::string& rest) {
    std::string text = Debug_Cmd_Org2.empty() ? "CONTEXT: " : "SUB-CONTEXT: ";
    if (!rest.empty()) text += Quoted(rest) + " ";
    return text;
}

// After a jump the text continued with is quoted in place of the original script. The parameter is
// unused and only matches the other two context functions.
std::string Make_ErrorMessage_ASL_Context2(const std::string&) {
    return "in <" + (Debug_Cmd_Org2.empty() ? Debug_Cmd_Org : Debug_Cmd_Org2) + ">";
}

std::string Make_ErrorMessage_ASL_Context3(const std::string&) {
    return Debug_Cmd_Org3.empty() ? "." : " as <" + Debug_Cmd_Org3 + ">.";
}

// The source text is joined directly to the message, so callers end their messages with a blank.
void ReportScriptError(const std::string& message, GearPtr source, const std::string& cmd,
                       const std::string& rest, bool serious) {
    WriteErrorLines(message + Make_ErrorMessage_ASL(source, cmd), rest, serious);
}

namespace {
// Gives the first attribute line as a hint to which gear is meant, and empty text for no gear, so
// the traces can call it without a test.
std::string FirstStringAttribute(GearPtr gear) {
    if (gear == nullptr || gear->SA == nullptr) return "";
    return ", SA:" + gear->SA->Info;
}
}  // namespace

void Show_DebugMessage_Grabbed_Gear(const std::string& label) {
    if (!IsDebugBuild() || !DEBUG_GRABBED_GEAR) return;
    std::string line = label + "[" + BStr(Old_Grabbed_Gear_StackLevel) + "] Grabbed_Gear:" +
                       BStr(static_cast<const void*>(Grabbed_Gear));
    if (Grabbed_Gear != nullptr) {
        line += FirstStringAttribute(Grabbed_Gear);
        if (Grabbed_Gear->G == GG_ABSOLUTELYNOTHING) line += ", GG_AbsolutelyNothing.";
        if (Grabbed_Gear->G <= GG_DISPOSEGEAR) line += ", GG_DisposeGear.";
    }
    ErrorMessage_Fork(line);
}

void Show_DebugMessage_SCRIPT_DynamicEncounter(const std::string& label) {
    if (!IsDebugBuild() || !DEBUG_SCRIPT_DYNAMICENCOUNTER) return;
    GearPtr enc = SCRIPT_DynamicEncounter;
    // Also serves as a flag: it changes only for a marked encounter, and the last test below uses
    // that to copy the line to the message log as well.
    std::string prefix = "DEBUG_MESSAGE: ";
    if (enc != nullptr && enc->G == GG_ABSOLUTELYNOTHING) {
        const std::string line = "WARNING: SCRIPT_DynamicEncounter is GG_AbsolutelyNothing.";
        ErrorMessage_Fork(line);
        DialogMSG(line);
        prefix = "WARNING: ";
    } else if (enc != nullptr && enc->G <= GG_DISPOSEGEAR) {
        const std::string line = "ERROR: SCRIPT_DynamicEncounter is GG_DisposeGear.";
        ErrorMessage_Fork(line);
        DialogMSG(line);
        prefix = "ERROR: ";
    }
    const std::string line = prefix + label + " SCRIPT_DynamicEncounter:" + BStr(static_cast<const void*>(enc)) +
                             FirstStringAttribute(enc);
    ErrorMessage_Fork(line);
    if (prefix != "DEBUG_MESSAGE: ") DialogMSG(line);
}

// ---------------------------------------------------------------------------
// Module start and end

void InitArenaScriptModule() {
    LogModuleStart("arenascript");
    // Must precede the loads below. It frees lists left by an earlier start before their pointers
    // are overwritten, and run later it would free the new ones.
    ClearModuleState();
    for (int slot = 0; slot <= MAX_OLD_GRABBED_GEAR_STACKLEVEL; ++slot) {
        // The registry is given the address of each variable, not its current value, so what is
        // registered has to outlive the call, as these globals do.
        Attach_SmartPointer("Old_Grabbed_Gear[" + BStr(slot) + "]: GearPtr", &Old_Grabbed_Gear[slot]);
    }
    Attach_SmartPointer("SCRIPT_DynamicEncounter: GearPtr", &SCRIPT_DynamicEncounter);
    Attach_SmartPointer("IntMenu: RPGMenuPtr", &IntMenu);
    Attach_SmartPointer("I_PC: GearPtr", &I_PC);
    Attach_SmartPointer("I_NPC: GearPtr", &I_NPC);
    Attach_SmartPointer("I_NPC_org: GearPtr", &I_NPC_org);
    Attach_SmartPointer("I_Rumors: SAttPtr", &I_Rumors);
    Attach_SmartPointer("Grabbed_Gear: GearPtr", &Grabbed_Gear);
    Attach_SmartPointer("ASRD_InfoGear: GearPtr", &ASRD_InfoGear);
    Attach_SmartPointer("ASRD_GameBoard: GameBoardPtr", &ASRD_GameBoard);
    Script_Macros = LoadStringList(SCRIPT_MACRO_FILE);
    Value_Macros = LoadStringList(VALUE_MACRO_FILE);
    Lancemate_Tactics_Persona = LoadFile("lmtactics.txt", "GameData\\");
    I_NPC = nullptr;
    NeedGC = false;
}

void FinishArenaScriptModule() {
    LogModuleFinish("arenascript");
    if (IsDebugBuild()) Show_DebugMessage_SCRIPT_DynamicEncounter("arenascript finalization()");
    // Comes before the retired list is freed, because an encounter given up while a script still
    // counts as running lands on that list.
    Dispose_SCRIPT_DynamicEncounter();
    DisposeRetiredEncounters();
    DisposeSAtt(Script_Macros);
    DisposeSAtt(Value_Macros);
    DisposeGear(Lancemate_Tactics_Persona);
}

// The macro lists stay empty afterwards, so until they are loaded again former macro words are
// tried only as grab words and commands.
void ResetArenaScriptModule() { ClearModuleState(); }
