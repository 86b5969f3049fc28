// The runtime under every chip state: an allocator around the state's own
// that holds the memory limits, a count hook on every coroutine that holds
// the instruction limits, and the close that waits for a running call.
//
// This file depends on nothing above the gear tree: freeing a gear closes its
// chip through QRL_close.
#include "chips/qrl_runtime.h"

#include "core/errmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"

QRL_Limits QRL_LIMITS;

namespace qrl_runtime {
namespace {

void* ChipAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* rt = static_cast<ChipRuntime*>(ud);
    const int64_t old = ptr != nullptr ? static_cast<int64_t>(osize) : 0;
    if (nsize == 0) {
        rt->BytesHeld -= old;
        if (rt->BytesHeld < 0) rt->BytesHeld = 0;
        return rt->BaseAlloc(rt->BaseUd, ptr, osize, 0);
    }
    const int64_t grow = static_cast<int64_t>(nsize) - old;
    if (grow > 0) {
        // Past a limit the chip gets no more memory until its call ends.
        if (rt->Passed != Limit::None && rt->Depth > 0) return nullptr;
        if (rt->BytesHeld + grow > QRL_LIMITS.StateBytes) {
            if (rt->Passed == Limit::None && rt->Depth > 0) rt->Passed = Limit::StateBytes;
            return nullptr;
        }
        if (rt->DecisionBytes + grow > QRL_LIMITS.BytesPerDecision) {
            if (rt->Passed == Limit::None && rt->Depth > 0) rt->Passed = Limit::DecisionBytes;
            return nullptr;
        }
    }
    void* block = rt->BaseAlloc(rt->BaseUd, ptr, osize, nsize);
    if (block != nullptr) {
        rt->BytesHeld += grow;
        if (grow > 0) rt->DecisionBytes += grow;
    }
    return block;
}

// Adds work to the budgets; true while the chip is within them.
bool Charge(ChipRuntime* rt, int64_t units) {
    if (rt->Passed != Limit::None) return false;
    rt->CallWork += units;
    rt->DecisionWork += units;
    if (rt->CallWork > QRL_LIMITS.InstructionsPerCall) {
        rt->Passed = Limit::CallInstructions;
    } else if (rt->DecisionWork > QRL_LIMITS.InstructionsPerDecision) {
        rt->Passed = Limit::DecisionInstructions;
    }
    return rt->Passed == Limit::None;
}

// Once a limit is passed the error is raised at every later hook, so a
// chip's own pcall cannot keep it running.
void CountHook(lua_State* L, lua_Debug*) {
    ChipRuntime* rt = RuntimeOf(L);
    if (rt == nullptr || rt->Depth == 0) return;
    if (!Charge(rt, QRL_HOOK_INTERVAL)) luaL_error(L, "the chip passed one of its limits");
}

}  // namespace

ChipRuntime* Attach(lua_State* L) {
    auto* rt = new ChipRuntime;
    rt->BaseAlloc = lua_getallocf(L, &rt->BaseUd);
    rt->BytesHeld = int64_t{lua_gc(L, LUA_GCCOUNT, 0)} * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    lua_setallocf(L, ChipAlloc, rt);
#if defined(HV_LUA_JIT)
    // Compiled code skips the count hook.
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
#endif
    lua_sethook(L, CountHook, LUA_MASKCOUNT, QRL_HOOK_INTERVAL);
    return rt;
}

ChipRuntime* RuntimeOf(lua_State* L) {
    if (L == nullptr) return nullptr;
    void* ud = nullptr;
    return lua_getallocf(L, &ud) == ChipAlloc ? static_cast<ChipRuntime*>(ud) : nullptr;
}

void CloseState(lua_State* L) {
    ChipRuntime* rt = RuntimeOf(L);
    lua_close(L);
    delete rt;
}

void StartBudget(ChipRuntime* rt) {
    rt->DecisionWork = 0;
    rt->DecisionBytes = 0;
}

std::string LimitText(Limit limit) {
    switch (limit) {
        case Limit::CallInstructions: return BStr(QRL_LIMITS.InstructionsPerCall) + " instructions per call";
        case Limit::DecisionInstructions:
            return BStr(QRL_LIMITS.InstructionsPerDecision) + " instructions per decision";
        case Limit::Steps: return BStr(int64_t{QRL_LIMITS.StepsPerDecision}) + " steps per decision";
        case Limit::StateBytes: return BStr(QRL_LIMITS.StateBytes) + " bytes held by a chip";
        case Limit::DecisionBytes: return BStr(QRL_LIMITS.BytesPerDecision) + " bytes allocated per decision";
        case Limit::None: break;
    }
    return "";
}

bool TraceOn() { return DEBUG_TRACEQRL && IsDebugBuild(); }

}  // namespace qrl_runtime

using namespace qrl_runtime;

GearPtr QRL_RunningGear(lua_State* L) {
    ChipRuntime* rt = RuntimeOf(L);
    return rt != nullptr ? rt->Gear : nullptr;
}

GameBoard* QRL_RunningBoard(lua_State* L) {
    ChipRuntime* rt = RuntimeOf(L);
    return rt != nullptr ? rt->Board : nullptr;
}

void QRL_ChargeWork(lua_State* L, int64_t units) {
    ChipRuntime* rt = RuntimeOf(L);
    if (rt == nullptr || rt->Depth == 0) return;
    if (!Charge(rt, units)) luaL_error(L, "the chip passed one of its limits");
}

void QRL_close(void* state, const std::string& chipName) {
    if (state == nullptr) return;
    if (TraceOn()) ErrorMessage_Fork("TRACE: QRL_close( " + chipName + " ).");
    lua_State* L = static_cast<lua_State*>(state);
    ChipRuntime* rt = RuntimeOf(L);
    if (rt == nullptr) {
        lua_close(L);
        return;
    }
    if (rt->Depth > 0) {
        rt->ClosePending = true;  // closed when its call returns
        return;
    }
    CloseState(L);
}
