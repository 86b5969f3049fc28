// The runtime record of a chip state, shared by the lifecycle (qrl.cpp) and
// the runtime itself (qrl_runtime.cpp).  The record is the user data of the
// state's allocator, so any coroutine of the chip finds it.
#pragma once
#include <cstdint>
#include <string>

#include "chips/qrl.h"
#include "chips/qrl_lua.h"

namespace qrl_runtime {

enum class Limit { None, CallInstructions, DecisionInstructions, Steps, StateBytes, DecisionBytes };

struct ChipRuntime {
    lua_Alloc BaseAlloc = nullptr;
    void* BaseUd = nullptr;
    int64_t BytesHeld = 0;
    int64_t DecisionBytes = 0;
    int64_t CallWork = 0;
    int64_t DecisionWork = 0;
    Limit Passed = Limit::None;
    int Depth = 0;              // protected calls running
    bool ClosePending = false;  // closed during its own call
    GearPtr Gear = nullptr;     // of the running entry or step
    GameBoard* Board = nullptr;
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
// The limit as the ERROR lines name it.
std::string LimitText(Limit limit);
// True for the "TRACE: " lines of the chips: the switch on, debug builds.
bool TraceOn();

}  // namespace qrl_runtime
