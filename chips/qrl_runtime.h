// The runtime record of a chip state, shared by the lifecycle (qrl.cpp) and
// the runtime itself (qrl_runtime.cpp).  The record is the user data of the
// state's allocator, so any coroutine of the chip finds it.
#pragma once
#include <cstdint>
#include <string>

#include "chips/qrl.h"
#include "chips/qrl_lua.h"

namespace qrl_runtime {

enum class Limit {
    None,
    CallInstructions,
    DecisionInstructions,
    Steps,
    StateBytes,
    DecisionBytes,
    CallTime,
    DecisionTime
};

struct ChipRuntime {
    lua_Alloc BaseAlloc = nullptr;
    void* BaseUd = nullptr;
    int64_t BytesHeld = 0;
    size_t RefusedBytes = 0;    // the block last refused for the memory held
    int64_t DecisionBytes = 0;
    int64_t CallWork = 0;
    int64_t DecisionWork = 0;
    Limit Passed = Limit::None;
    int Depth = 0;              // protected calls running
    bool ClosePending = false;  // closed during its own call
    GearPtr Gear = nullptr;     // of the running entry or step
    GameBoard* Board = nullptr;
    std::string ChipName;       // the chip the state was opened with
    int HookInterval = 0;       // instructions between two count hooks
    // The clock, in steady-clock nanoseconds; 0 while not running.
    int64_t CallStart = 0;
    int64_t DecisionStart = 0;
    int64_t PausedAt = 0;
    // The same on the thread's processor clock.
    int64_t CallCpuStart = 0;
    int64_t DecisionCpuStart = 0;
    int64_t PausedCpuAt = 0;
    // Log lines the chip caused: in this decision or entry, while open, and
    // dropped in this decision or entry.
    int32_t DecisionLines = 0;
    int32_t ChipLines = 0;
    int32_t DroppedLines = 0;
    bool LogFullReported = false;
};

// Puts a fresh state under a new runtime record: its allocator, its count
// hook and (LuaJIT) its compiler off.
ChipRuntime* Attach(lua_State* L);
// The record of a chip state; none for a state made elsewhere.
ChipRuntime* RuntimeOf(lua_State* L);
// Closes the state and frees its record.
void CloseState(lua_State* L);
// Starts the budgets of a new decision or entry.
void StartBudget(ChipRuntime* rt);
// True when the chip may cause one more log line now; counts it, or counts
// it as dropped.
bool MayLog(ChipRuntime* rt);
// Starts the clock of one protected call.
void StartCall(ChipRuntime* rt);
// After a decision or entry: the one line that counts the log lines it
// dropped (with the chip's trace name), and the line that says the chip's
// log is full, once.
void ReportDroppedLines(ChipRuntime* rt, const std::string& mekText);
// The limit as the ERROR lines name it.
std::string LimitText(Limit limit);
// True for the "TRACE: " lines of the chips: the switch on, debug builds.
bool TraceOn();

}  // namespace qrl_runtime
