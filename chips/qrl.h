// Chips: Lua scripts that take the combat decisions of one mecha each.
//
// A gear's chip state is its Lua state in the gear's QRL field (none while no
// chip is open) and the string attributes below, which travel with the gear
// through every save.  A chip is opened the first time it is begun, runs its
// entries (start, resume, hibernate, stop, destroy) and its steps, and is
// closed when it ends or the gear is freed.
//
// Chips are player-written code, so every state is a sandbox: a reduced
// library set (no files but the chip's own suspend file, no processes, no
// package loading, no debug, ffi or jit), text chunks only, and limits on
// instructions, steps and memory that close a chip passing them.  The host
// touches a chip state only inside protected calls or through raw accesses,
// never enters one state twice, and never closes a state inside its own
// call: a close asked for meanwhile (the gear freed by a host function) waits
// for that call to return.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;
struct lua_State;

// ---------------------------------------------------------------------------
// Names and constants

inline constexpr const char* QRL_FILEPREFIX = "QRL";
inline constexpr const char* QRL_FILE_DEFAULT = "default";
inline constexpr const char* QRL_SCRIPTFILEEXTNAME = ".lua";
inline constexpr const char* QRL_IMAGEFILEEXTNAME = ".png";
inline constexpr const char* QRL_SUSPENDFILEEXTNAME = ".luadump";
inline constexpr const char* QRL_FUNCTIONNAME_PRE = "qrl_chip";
inline constexpr const char* QRL_FUNCTIONNAME_START = "_start";
inline constexpr const char* QRL_FUNCTIONNAME_RESUME = "_resume";
inline constexpr const char* QRL_FUNCTIONNAME_HIBERNATE = "_hibernate";
inline constexpr const char* QRL_FUNCTIONNAME_DESTROY = "_destroy";
inline constexpr const char* QRL_FUNCTIONNAME_STOP = "_stop";
inline constexpr const char* QRL_FUNCTIONNAME_INITIALPOINT = "0000";
inline constexpr const char* QRL_SUBROUTINE_LABEL = "_subroutine_";
inline constexpr const char* LUADEBUGGERFUNCTIONNAME = "call_debugger";

inline constexpr int16_t QRL_CHIPMODE_DEFAULT = 0;
inline constexpr int16_t QRL_CHIPMODE_BEGIN = 1;
inline constexpr int16_t QRL_CHIPMODE_END = 2;
inline constexpr int16_t QRL_CHIPMODE_EXEC = 4;
inline constexpr int16_t QRL_CHIPMODE_LOOPCOUNT_MAX = 1000;
inline constexpr int16_t QRL_MAX_STACK = 128;

// String-attribute keys of a gear's chip.
inline constexpr const char* QRL_FILENAME_TAG = "QRL";
inline constexpr const char* QRL_PTR_TAG = "QRL_TAG";
inline constexpr const char* QRL_CHIPMODE_TAG = "QRL_ChipMode";
inline constexpr const char* QRL_CHIPMODE_LOOPCOUNT_TAG = "QRL_ChipMode_LoopCount";
inline constexpr const char* QRL_PILOT_TAG = "QRL_PILOT";
inline constexpr const char* QRL_TELECOMMUNICATION_TAG = "QRL_Telecommunication_";
inline constexpr const char* QRL_GUID_TAG = "QRL_GUID";

// What one chip may spend.  A chip past any of the limits below the line is
// closed at once (no entry called) with one ERROR line naming the limit; the
// caps above it refuse the one request and the chip goes on.
struct QRL_Limits {
    int64_t InstructionsPerCall = 10'000'000;      // per protected call into the chip
    int64_t InstructionsPerDecision = 10'000'000;  // per decision or entry, all its steps
    int32_t StepsPerDecision = 10'000;             // steps of one decision, counted or not
    int64_t StateBytes = 32LL << 20;               // memory held by one state
    int64_t BytesPerDecision = 64LL << 20;         // memory allocated in one decision or entry
    // Wall-clock time of one call and of one decision or entry, in
    // milliseconds (0: no clock).  A call ends within this and one check
    // interval of the count hook; time the host spends showing an attack
    // is not counted.
    int64_t MillisecondsPerCall = 200;
    int64_t MillisecondsPerDecision = 200;
    // ---- caps that refuse a request
    int64_t SuspendFileBytes = 1LL << 20;     // size of a chip's suspend file
    int32_t TelecomKeysPerGear = 32;          // "QRL_Telecommunication_" keys on one gear
    int32_t ChipLinesPerGear = 512;           // string attributes a chip may grow a gear to
    int32_t LogLinesPerDecision = 100;        // log lines a chip causes per decision or entry
    int32_t LogLinesPerChip = 10'000;         // and while it is open
};
inline constexpr QRL_Limits QRL_DEFAULT_LIMITS{};
// The limits in force; tests may lower them.
extern QRL_Limits QRL_LIMITS;
// Instructions between two checks of the count hook: few enough that a
// loop of costly instructions (comparing two long strings) meets the clock
// soon; without a clock the hook only counts.
inline constexpr int QRL_HOOK_INTERVAL = 100;
inline constexpr int QRL_HOOK_INTERVAL_UNCLOCKED = 1000;
// Work charged for an attack, whose shown time the clock skips: a decision
// holds at most InstructionsPerDecision / this many attacks.
inline constexpr int64_t QRL_ATTACK_WORK = 100'000;

// ---------------------------------------------------------------------------
// Host operations

// Assigns a chip: destroys a running one first (its state is closed even
// when the destroy entry fails), then sets "QRL" to the name, clears the tag,
// zeroes the mode and count and removes the telecommunication attributes.
void QRL_SetFile(GameBoard* board, GearPtr gear, const std::string& chipName);
// QRL_begin with "_start" / "_resume".
bool QRL_Start(GearPtr gear, GameBoard* board);
bool QRL_Resume(GearPtr gear, GameBoard* board);
// Calls the chip's hibernate entry; the chip stays open.
bool QRL_hibernate(GearPtr gear, GameBoard* board);
// QRL_end with "_stop" / "_destroy".
bool QRL_Stop(GearPtr gear, GameBoard* board);
bool QRL_Destroy(GearPtr gear, GameBoard* board);
// Runs the chip's steps until it has decided.  A mecha without an open chip
// first gets one late start (once per gear and board).
bool GetQRLInput(GearPtr gear, GameBoard* board);
// Calls the chip's "call_debugger" with 1 (on) or 0 (off); team 1 only.
void CallQRLdebugger(GearPtr gear, bool on);
// Opens a sandboxed state and runs the chip's script (user folder first);
// the state is left absent when that fails.
bool QRL_open(void*& state, const std::string& chipName);
// Closes a state (none: nothing).  A state inside its own call is closed
// when that call returns.
void QRL_close(void* state, const std::string& chipName);
// The shared bodies of start/resume and of stop/destroy.
bool QRL_begin(GameBoard* board, GearPtr gear, const std::string& entry);
bool QRL_end(GameBoard* board, GearPtr gear, const std::string& entry);

// The chip name a gear runs: its "QRL" value when that is "QRL" and a plain
// file name, "QRL" + "default" when empty, and the default chip with a
// WARNING for anything else.
std::string QRL_ChipNameOf(GearPtr gear);
// True for gears whose "NAG_LOCATION"/"NAS_TEAM" is 1.
bool QRL_InTeam1(GearPtr gear);

// ---------------------------------------------------------------------------
// Services of the running chip, for the host functions

// The gear and board of the entry or step the state is running; none outside
// a call (and while the main chunk runs).
GearPtr QRL_RunningGear(lua_State* L);
GameBoard* QRL_RunningBoard(lua_State* L);
// Charges work done in C on the chip's behalf (pattern matching, string and
// table functions by the size they handle) against its instruction budget,
// and looks at its clock; raises the chip's limit error when a limit is
// passed.
void QRL_ChargeWork(lua_State* L, int64_t units);
// Counts bytes the host keeps for the chip outside its state (attributes it
// writes on gears) against its allocation budget of the decision.
// False (the limit marked passed, so the chip closes at its next hook)
// past the budget.
bool QRL_ChargeBytes(lua_State* L, int64_t bytes);
// Stops and restarts the chip's clock around host work that is the game's
// own time (an attack and what it shows).
void QRL_PauseClock(lua_State* L);
void QRL_ResumeClock(lua_State* L);
// True when the running chip may write one more log line now; counts it, or
// counts it as dropped (the rest is reported in one line at the end of the
// call).  True outside a chip call.
bool QRL_MayLog(lua_State* L);
// The chip name the state was opened with ("" for a state made elsewhere).
std::string QRL_OpenChipName(lua_State* L);
// Opens the sandboxed libraries in a fresh state (qrl_sandbox.cpp); runs
// inside a protected call.
void QRL_OpenSandbox(lua_State* L);
// The safe pattern functions (qrl_patterns.cpp): find, match, gmatch and gsub
// with every matching step charged to the chip's budget.
void QRL_InstallPatternFunctions(lua_State* L);

// Forgets the late starts and reported step failures, restores the limits
// (tests).
void ResetQrlModule();
