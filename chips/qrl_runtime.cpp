// The runtime under every chip state: an allocator around the state's own
// that holds the memory limits, a count hook on every coroutine that holds
// the instruction limits and looks at the chip's clock, the count of the
// log lines a chip causes, and the close that waits for a running call.
//
// This file depends on nothing above the gear tree: freeing a gear closes its
// chip through QRL_close.
#include "chips/qrl_runtime.h"

#include <chrono>

#include "core/errmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "platform/timing.h"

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
            // Lua 5.3 collects everything after a refusal and asks again:
            // only a second refusal of the same block passes the limit, so
            // garbage does not close a chip.  LuaJIT asks once.
            const bool asked = qrl_lua::kIsLuaJit || rt->RefusedBytes == nsize;
            if (rt->Passed == Limit::None && rt->Depth > 0 && asked) {
                rt->Passed = Limit::StateBytes;
            }
            rt->RefusedBytes = nsize;
            return nullptr;
        }
        if (rt->DecisionBytes + grow > QRL_LIMITS.BytesPerDecision) {
            if (rt->Passed == Limit::None && rt->Depth > 0) rt->Passed = Limit::DecisionBytes;
            return nullptr;
        }
    }
    void* block = rt->BaseAlloc(rt->BaseUd, ptr, osize, nsize);
    if (grow > 0) rt->RefusedBytes = 0;
    if (block != nullptr) {
        rt->BytesHeld += grow;
        if (grow > 0) rt->DecisionBytes += grow;
    }
    return block;
}

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool ClockOn() { return QRL_LIMITS.MillisecondsPerCall > 0 || QRL_LIMITS.MillisecondsPerDecision > 0; }

// A span past its limit: the chip's thread worked that long on the
// processor, or the clock ran WALL_SLACK times that long (the bound that
// holds whatever the chip waits for).  A machine so busy that the game
// waits for a processor does not close a chip that does little.
constexpr int64_t WALL_SLACK = 4;
bool SpanPassed(int64_t limitNs, int64_t wallStart, int64_t wallNow, int64_t cpuStart, int64_t& cpuNow) {
    if (limitNs <= 0 || wallStart == 0 || wallNow - wallStart <= limitNs) return false;
    if (wallNow - wallStart > WALL_SLACK * limitNs) return true;
    // The processor clock costs a system call: read it only past the limit.
    if (cpuNow == 0) cpuNow = PlatformThreadCpuNs();
    return cpuNow - cpuStart > limitNs;
}

// Marks the time limit passed when the call or the decision ran too long;
// a paused clock passes nothing.
void CheckClock(ChipRuntime* rt) {
    if (rt->Passed != Limit::None || rt->PausedAt != 0 || !ClockOn()) return;
    const int64_t now = NowNs();
    int64_t cpuNow = 0;
    const int64_t perCall = QRL_LIMITS.MillisecondsPerCall * 1'000'000;
    const int64_t perDecision = QRL_LIMITS.MillisecondsPerDecision * 1'000'000;
    if (SpanPassed(perCall, rt->CallStart, now, rt->CallCpuStart, cpuNow)) {
        rt->Passed = Limit::CallTime;
    } else if (SpanPassed(perDecision, rt->DecisionStart, now, rt->DecisionCpuStart, cpuNow)) {
        rt->Passed = Limit::DecisionTime;
    }
}

// Adds work to the budgets and looks at the clock; true while the chip is
// within its limits.
bool Charge(ChipRuntime* rt, int64_t units) {
    if (rt->Passed != Limit::None) return false;
    rt->CallWork += units;
    rt->DecisionWork += units;
    if (rt->CallWork > QRL_LIMITS.InstructionsPerCall) {
        rt->Passed = Limit::CallInstructions;
    } else if (rt->DecisionWork > QRL_LIMITS.InstructionsPerDecision) {
        rt->Passed = Limit::DecisionInstructions;
    } else {
        CheckClock(rt);
    }
    return rt->Passed == Limit::None;
}

int HookInterval() { return ClockOn() ? QRL_HOOK_INTERVAL : QRL_HOOK_INTERVAL_UNCLOCKED; }

// Once a limit is passed the error is raised at every later hook, so a
// chip's own pcall cannot keep it running.  A coroutine keeps the interval
// of the state it was made in.
void CountHook(lua_State* L, lua_Debug*) {
    ChipRuntime* rt = RuntimeOf(L);
    if (rt == nullptr || rt->Depth == 0) return;
    if (!Charge(rt, rt->HookInterval)) luaL_error(L, "the chip passed one of its limits");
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
    rt->HookInterval = HookInterval();
    lua_sethook(L, CountHook, LUA_MASKCOUNT, rt->HookInterval);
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
    rt->DecisionStart = ClockOn() ? NowNs() : 0;
    rt->DecisionCpuStart = ClockOn() ? PlatformThreadCpuNs() : 0;
    rt->DecisionLines = 0;
    rt->DroppedLines = 0;
}

void StartCall(ChipRuntime* rt) {
    rt->CallWork = 0;
    rt->PausedAt = 0;
    rt->CallStart = ClockOn() ? NowNs() : 0;
    rt->CallCpuStart = ClockOn() ? PlatformThreadCpuNs() : 0;
}

void ReportDroppedLines(ChipRuntime* rt, const std::string& mekText) {
    if (rt == nullptr || rt->DroppedLines == 0) return;
    const int32_t dropped = rt->DroppedLines;
    rt->DroppedLines = 0;
    if (rt->ChipLines < QRL_LIMITS.LogLinesPerChip) {
        ErrorMessage_Fork("WARNING: " + mekText + " chip log: " + BStr(int64_t{dropped}) +
                          " more lines of this call dropped (at most " +
                          BStr(int64_t{QRL_LIMITS.LogLinesPerDecision}) + " per decision).");
    } else if (!rt->LogFullReported) {
        rt->LogFullReported = true;
        ErrorMessage_Fork("WARNING: " + mekText + " chip log full: " + BStr(int64_t{dropped}) +
                          " more lines of this call dropped, and every later line of this chip (at most " +
                          BStr(int64_t{QRL_LIMITS.LogLinesPerChip}) + " while it is open).");
    }
}

std::string LimitText(Limit limit) {
    switch (limit) {
        case Limit::CallInstructions: return BStr(QRL_LIMITS.InstructionsPerCall) + " instructions per call";
        case Limit::DecisionInstructions:
            return BStr(QRL_LIMITS.InstructionsPerDecision) + " instructions per decision";
        case Limit::Steps: return BStr(int64_t{QRL_LIMITS.StepsPerDecision}) + " steps per decision";
        case Limit::StateBytes: return BStr(QRL_LIMITS.StateBytes) + " bytes held by a chip";
        case Limit::DecisionBytes: return BStr(QRL_LIMITS.BytesPerDecision) + " bytes allocated per decision";
        case Limit::CallTime: return BStr(QRL_LIMITS.MillisecondsPerCall) + " ms per call";
        case Limit::DecisionTime: return BStr(QRL_LIMITS.MillisecondsPerDecision) + " ms per decision";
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

bool QRL_ChargeBytes(lua_State* L, int64_t bytes) {
    ChipRuntime* rt = RuntimeOf(L);
    if (rt == nullptr || rt->Depth == 0) return true;
    if (rt->Passed != Limit::None) return false;
    rt->DecisionBytes += bytes;
    if (rt->DecisionBytes > QRL_LIMITS.BytesPerDecision) rt->Passed = Limit::DecisionBytes;
    return rt->Passed == Limit::None;
}

void QRL_PauseClock(lua_State* L) {
    ChipRuntime* rt = RuntimeOf(L);
    if (rt != nullptr && rt->Depth > 0 && rt->PausedAt == 0 && ClockOn()) {
        rt->PausedAt = NowNs();
        rt->PausedCpuAt = PlatformThreadCpuNs();
    }
}

void QRL_ResumeClock(lua_State* L) {
    ChipRuntime* rt = RuntimeOf(L);
    if (rt == nullptr || rt->PausedAt == 0) return;
    const int64_t paused = NowNs() - rt->PausedAt;
    const int64_t pausedCpu = PlatformThreadCpuNs() - rt->PausedCpuAt;
    rt->PausedAt = 0;
    if (rt->CallStart != 0) {
        rt->CallStart += paused;
        rt->CallCpuStart += pausedCpu;
    }
    if (rt->DecisionStart != 0) {
        rt->DecisionStart += paused;
        rt->DecisionCpuStart += pausedCpu;
    }
}

bool QRL_MayLog(lua_State* L) {
    ChipRuntime* rt = RuntimeOf(L);
    return rt == nullptr || rt->Depth == 0 || MayLog(rt);
}

bool qrl_runtime::MayLog(ChipRuntime* rt) {
    if (rt->ChipLines >= QRL_LIMITS.LogLinesPerChip || rt->DecisionLines >= QRL_LIMITS.LogLinesPerDecision) {
        ++rt->DroppedLines;
        return false;
    }
    ++rt->ChipLines;
    ++rt->DecisionLines;
    return true;
}

std::string QRL_OpenChipName(lua_State* L) {
    ChipRuntime* rt = RuntimeOf(L);
    return rt != nullptr ? rt->ChipName : std::string();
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
