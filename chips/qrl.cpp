// The chip lifecycle and step protocol, and the runtime every chip state
// runs under: its allocator (memory limits), its count hook (instruction
// limits) and the protected calls through which the host enters it.
#include "chips/qrl.h"

#include <cstring>
#include <unordered_map>
#include <utility>

#include "board/locale.h"
#include "chips/qrl_glue.h"
#include "chips/qrl_init.h"
#include "chips/qrl_lua.h"
#include "chips/qrl_runtime.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "modes/arenaplay.h"
#include "platform/paths.h"
#include "ui/chipviewer.h"
#include "ui/frontend.h"

using namespace qrl_runtime;

namespace {

// ---------------------------------------------------------------------------
// Protected calls

enum class JobKind { Sandbox, RunChunk, AttachGlue, Entry, Step, Debugger };

// Plain data only: a chip error unwinds through the trampoline.
struct Job {
    JobKind Kind = JobKind::Entry;
    const char* Text = nullptr;  // script path or global name
    GearPtr Gear = nullptr;
    GameBoard* Board = nullptr;
    int Number = 0;
    bool Attached = false;
    bool ResultIsTag = false;
    char Tag[256] = {};
    size_t TagLen = 0;
};

// A tag the "QRL_TAG" attribute keeps as it is: at most 255 bytes, no ">"
// (which would end the value early) and no control byte (a save is made of
// lines).  Any other text names no step the host could call again.
bool StorableTag(const char* s, size_t len) {
    if (len > 255) return false;
    for (size_t i = 0; i < len; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '>' || c < 32) return false;
    }
    return true;
}

void PushGearAndBoard(lua_State* L, const Job& job) {
    QRL_PushRef(L, job.Gear);
    QRL_PushRef(L, job.Board);
}

int Trampoline(lua_State* L) {
    Job* job = static_cast<Job*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    switch (job->Kind) {
        case JobKind::Sandbox: QRL_OpenSandbox(L); return 0;
        case JobKind::RunChunk:
            if (luaL_loadfilex(L, job->Text, "t") != 0) return lua_error(L);
            lua_call(L, 0, LUA_MULTRET);
            return lua_gettop(L);
        case JobKind::AttachGlue: job->Attached = QRL_attach_glue(L); return 0;
        case JobKind::Entry:
            lua_getglobal(L, job->Text);
            PushGearAndBoard(L, *job);
            lua_call(L, 2, 0);
            return 0;
        case JobKind::Step: {
            lua_getglobal(L, job->Text);
            PushGearAndBoard(L, *job);
            lua_call(L, 2, 1);
            const int type = lua_type(L, -1);
            if (type == LUA_TSTRING || type == LUA_TNUMBER) {
                size_t len = 0;
                const char* s = lua_tolstring(L, -1, &len);
                // A text the attribute cannot keep names no step: a mismatch.
                if (StorableTag(s, len)) {
                    job->TagLen = len;
                    std::memcpy(job->Tag, s, len);
                    job->ResultIsTag = true;
                }
            }
            lua_pop(L, 1);
            return 0;
        }
        case JobKind::Debugger:
            lua_getglobal(L, LUADEBUGGERFUNCTIONNAME);
            lua_pushinteger(L, job->Number);
            lua_call(L, 1, 0);
            return 0;
    }
    return 0;
}

// The key under which a LuaJIT state keeps its trampoline: pushing a C
// function there allocates, so it is made once inside a protected call.
char TRAMPOLINE_KEY = 0;

[[maybe_unused]] int StoreTrampoline(lua_State* L) {
    lua_pushlightuserdata(L, &TRAMPOLINE_KEY);
    lua_pushcfunction(L, Trampoline);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

void PushTrampoline(lua_State* L) {
    if constexpr (qrl_lua::kIsLuaJit) {
        lua_pushlightuserdata(L, &TRAMPOLINE_KEY);
        lua_rawget(L, LUA_REGISTRYINDEX);
    } else {
        lua_pushcfunction(L, Trampoline);  // a light function: no allocation
    }
}

enum class Outcome { Ok, Error, Gone, Limit };

// Runs the job inside a protected call.  Error leaves the error value on
// the stack; Gone means the state was closed during its call (the gear may be
// freed: the caller touches neither); Limit means a limit was passed (the
// caller closes the chip).
Outcome RunProtected(lua_State* L, Job& job) {
    ChipRuntime* rt = RuntimeOf(L);
    rt->Depth++;
    rt->Gear = job.Gear;
    rt->Board = job.Board;
    StartCall(rt);
    PushTrampoline(L);
    lua_pushlightuserdata(L, &job);
    const int status = lua_pcall(L, 1, job.Kind == JobKind::RunChunk ? LUA_MULTRET : 0, 0);
    rt->Depth--;
    rt->Gear = nullptr;
    rt->Board = nullptr;
    if (rt->ClosePending) {
        CloseState(L);
        return Outcome::Gone;
    }
    if (rt->Passed != Limit::None) {
        if (status != 0) lua_pop(L, 1);
        return Outcome::Limit;
    }
    return status == 0 ? Outcome::Ok : Outcome::Error;
}

// Longest error message a log line carries.
constexpr size_t MAX_ERROR_TEXT = 1024;

// The error value on top as text, without calling into Lua.
std::string ErrorText(lua_State* L) {
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        return CutText(std::string(s, len < MAX_ERROR_TEXT + 8 ? len : MAX_ERROR_TEXT + 8), MAX_ERROR_TEXT);
    }
    if (type == LUA_TNUMBER) return BStr(static_cast<double>(lua_tonumber(L, -1)));
    return std::string("(error object is a ") + lua_typename(L, type) + " value)";
}

void DumpInDebugBuilds(lua_State* L) {
    if (IsDebugBuild()) QRL_PrintStack_glue(L);
}

// Logs the error, dumps the stack and pops the error value.
void ReportError(lua_State* L, const std::string& line, bool alsoShown) {
    ErrorMessage_Fork(line);
    if (alsoShown) DialogMSG(line);
    DumpInDebugBuilds(L);
    lua_pop(L, 1);
}

// ---------------------------------------------------------------------------
// Records kept per gear: the late start and the last step failure shown

struct GearNote {
    uint64_t Serial = 0;
    const GameBoard* Board = nullptr;
    std::string Tag;
};
std::unordered_map<const Gear*, GearNote> LATE_STARTS;
std::unordered_map<const Gear*, GearNote> SHOWN_FAILURES;
// Gears whose chip was closed at a limit on a board, with the chip's name.
std::unordered_map<const Gear*, GearNote> LIMIT_CLOSED;

GearNote* NoteOf(std::unordered_map<const Gear*, GearNote>& notes, GearPtr gear) {
    auto it = notes.find(gear);
    if (it == notes.end()) return nullptr;
    if (it->second.Serial != LiveGearSerial(gear)) {
        notes.erase(it);
        return nullptr;
    }
    return &it->second;
}

// Keeps a note on the gear; notes of freed gears go once the records grow.
void Remember(std::unordered_map<const Gear*, GearNote>& notes, GearPtr gear, const GameBoard* board,
              const std::string& tag) {
    if (notes.size() >= 256) {
        for (auto it = notes.begin(); it != notes.end();) {
            it = it->second.Serial != LiveGearSerial(it->first) ? notes.erase(it) : std::next(it);
        }
    }
    notes[gear] = GearNote{LiveGearSerial(gear), board, tag};
}

// True the first time a gear asks for a late start on this board.
bool TakeLateStart(GearPtr gear, GameBoard* board) {
    GearNote* note = NoteOf(LATE_STARTS, gear);
    if (note != nullptr && note->Board == board) return false;
    Remember(LATE_STARTS, gear, board, "");
    return true;
}

// ---------------------------------------------------------------------------
// Helpers of the lifecycle

std::string DefaultChipName() { return std::string(QRL_FILEPREFIX) + QRL_FILE_DEFAULT; }

// The chip name a close reports: the name the open state runs, else the
// "QRL" value, the default chip when empty.
std::string ChipFileName(GearPtr gear) {
    const std::string open = QRL_OpenChipName(static_cast<lua_State*>(gear->QRL));
    if (!open.empty()) return open;
    const std::string name = SAttValue(gear->SA, QRL_FILENAME_TAG);
    return name.empty() ? DefaultChipName() : name;
}

std::string MekText(GearPtr gear) { return "Mek(" + GetMekName_for_Trace(gear) + ")"; }

void SetAttr(GearPtr gear, const char* key, const std::string& value) {
    SetSAtt(gear->SA, std::string(key) + " <" + value + ">");
}

// Removes every attribute whose key begins with the telecommunication prefix.
void RemoveTelecommunication(GearPtr gear, bool ignoreCase) {
    const std::string prefix = QRL_TELECOMMUNICATION_TAG;
    for (SAttPtr a = gear->SA; a != nullptr; a = a->Next) {
        const std::string& line = a->Info;
        if (line.empty() || line[0] == '@') continue;
        const bool match = ignoreCase ? HeadMatchesString(prefix, line) : line.rfind(prefix, 0) == 0;
        if (match) RemoveSAtt(gear->SA, a);
    }
}

void ResetStepAttributes(GearPtr gear) {
    SetAttr(gear, QRL_PTR_TAG, "");
    SetAttr(gear, QRL_CHIPMODE_TAG, "0");
    SetAttr(gear, QRL_CHIPMODE_LOOPCOUNT_TAG, "0");
}

// Closes the chip of a gear that passed a limit: no entry is called; the
// gear gets no late start on this board.  For the rest of the scene the
// mecha runs as a mecha without a chip of its own, on the default chip; when
// that is the chip closed, it gets no more action, silently.
void CloseForLimit(GearPtr gear, GameBoard* board, Limit limit) {
    lua_State* L = static_cast<lua_State*>(gear->QRL);
    const std::string name = ChipFileName(gear);
    ReportDroppedLines(RuntimeOf(L), MekText(gear));
    const std::string after = name == DefaultChipName()
                                  ? " The mecha gets no more action in this scene."
                                  : " The default chip drives the mecha for the rest of this scene.";
    ErrorMessage_Fork("ERROR: " + MekText(gear) + " chip closed: it passed the limit of " + LimitText(limit) + "." +
                      after);
    gear->QRL = nullptr;
    if (TraceOn()) ErrorMessage_Fork("TRACE: QRL_close( " + name + " ).");
    CloseState(L);
    Remember(LATE_STARTS, gear, board, "");
    Remember(LIMIT_CLOSED, gear, board, name);
}

// The state of the gear's open chip when the host may enter it; logs and
// answers none for a chip already inside a call.
lua_State* EnterableState(GearPtr gear, const std::string& routine) {
    lua_State* L = static_cast<lua_State*>(gear->QRL);
    ChipRuntime* rt = RuntimeOf(L);
    if (rt != nullptr && rt->Depth > 0) {
        ErrorMessage_Fork("ERROR: " + routine + "( " + MekText(gear) + " ) failed. The chip is running.");
        return nullptr;
    }
    return rt != nullptr ? L : nullptr;
}

// Calls an entry of the chip.  Ok: the entry ran (a left-over stack is
// reported by the caller).  On an error the line is logged; a passed limit
// closes the chip.
Outcome CallEntry(GameBoard* board, GearPtr gear, lua_State* L, const std::string& entry,
                  const std::string& errorHead) {
    const std::string function = std::string(QRL_FUNCTIONNAME_PRE) + entry;
    Job job;
    job.Kind = JobKind::Entry;
    job.Text = function.c_str();
    job.Gear = gear;
    job.Board = board;
    StartBudget(RuntimeOf(L));
    const Outcome outcome = RunProtected(L, job);
    if (outcome == Outcome::Gone) return outcome;
    if (outcome == Outcome::Limit) {
        CloseForLimit(gear, board, RuntimeOf(L)->Passed);
        return outcome;
    }
    ReportDroppedLines(RuntimeOf(L), MekText(gear));
    if (outcome == Outcome::Error) {
        ReportError(L, errorHead + ", lua_pcall(" + entry + ") failed : " + ErrorText(L), false);
    }
    return outcome;
}

void ReportStackLeft(lua_State* L, const std::string& line) {
    if (lua_gettop(L) == 0) return;
    ErrorMessage_Fork(line);
    DumpInDebugBuilds(L);
    lua_settop(L, 0);
}

// Runs one step of a decision.  Returns Ok with the next tag, or the
// failure (already reported).
Outcome RunStep(GearPtr gear, GameBoard* board, lua_State* L, const std::string& tag, std::string& next) {
    const std::string function = std::string(QRL_FUNCTIONNAME_PRE) + tag;
    Job job;
    job.Kind = JobKind::Step;
    job.Text = function.c_str();
    job.Gear = gear;
    job.Board = board;
    const Outcome outcome = RunProtected(L, job);
    if (outcome != Outcome::Ok) return outcome;
    if (job.ResultIsTag) {
        next.assign(job.Tag, job.TagLen);
    } else {
        // Once a step, so counted as the chip's own lines.
        if (MayLog(RuntimeOf(L))) {
            ErrorMessage_Fork("ERROR: GetQRLInput( " + MekText(gear) + " ), lua_call(" + tag + ") result mismatch.");
            DumpInDebugBuilds(L);
        }
        next = QRL_FUNCTIONNAME_INITIALPOINT;
    }
    return Outcome::Ok;
}

// A failed step: the error-log line always, the message log once per gear
// and tag until the tag changes or a step succeeds.
void ReportStepFailure(GearPtr gear, lua_State* L, const std::string& tag) {
    std::string line;
    bool dump = false;
    const std::string label = QRL_SUBROUTINE_LABEL;
    if (HeadMatchesString(label, tag)) {
        line = "ERROR: At " + MekText(gear) + ", Subroutine \"" + tag.substr(label.size()) + "\" was not found.";
    } else {
        line = "ERROR: GetQRLInput( " + MekText(gear) + " ), lua_pcall(" + tag + ") failed : " + ErrorText(L);
        dump = true;
    }
    ErrorMessage_Fork(line);
    GearNote* shown = NoteOf(SHOWN_FAILURES, gear);
    if (shown == nullptr || shown->Tag != tag) {
        DialogMSG(line);
        Remember(SHOWN_FAILURES, gear, nullptr, tag);
    }
    if (dump) DumpInDebugBuilds(L);
    lua_pop(L, 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Services of the running chip

std::string QRL_ChipNameOf(GearPtr gear) {
    const std::string fallback = std::string(QRL_FILEPREFIX) + QRL_FILE_DEFAULT;
    const std::string name = SAttValue(gear->SA, QRL_FILENAME_TAG);
    if (name.empty()) return fallback;
    const std::string prefix = QRL_FILEPREFIX;
    if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0 && IsPlainFileName(name)) return name;
    std::string shown = name;
    for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < 32) ch = '?';
    }
    ErrorMessage_Fork("WARNING: QRL_begin() refuses the chip name \"" + shown + "\"; the default chip opens.");
    return fallback;
}

bool QRL_InTeam1(GearPtr gear) {
    return gear != nullptr && NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM;
}

// ---------------------------------------------------------------------------
// Opening and closing

bool QRL_open(void*& state, const std::string& chipName) {
    state = nullptr;
    lua_State* L = luaL_newstate();
    if (L == nullptr) {
        ErrorMessage_Fork("ERROR: luaL_newstate(" + chipName + ") failed.");
        return false;
    }
    ChipRuntime* rt = Attach(L);
    rt->ChipName = chipName;
#if defined(HV_LUA_JIT)
    if (lua_cpcall(L, StoreTrampoline, nullptr) != 0) {
        ErrorMessage_Fork("ERROR: luaL_newstate(" + chipName + ") failed.");
        CloseState(L);
        return false;
    }
#endif
    if (!lua_checkstack(L, QRL_MAX_STACK)) {
        ErrorMessage_Fork("ERROR: lua_checkstack(" + chipName + ") failed : Can not allocate a stack.");
        DumpInDebugBuilds(L);
        CloseState(L);
        return false;
    }
    StartBudget(rt);

    std::string path = NativePath(QRL_USERDIRECTORY + chipName + QRL_SCRIPTFILEEXTNAME);
    if (!PlatformFileExists(path)) path = NativePath(QRL_SYSTEMDIRECTORY + chipName + QRL_SCRIPTFILEEXTNAME);
    Job sandbox;
    sandbox.Kind = JobKind::Sandbox;
    Job chunk;
    chunk.Kind = JobKind::RunChunk;
    chunk.Text = path.c_str();
    Outcome outcome = RunProtected(L, sandbox);
    if (outcome == Outcome::Ok) outcome = RunProtected(L, chunk);
    ReportDroppedLines(rt, "QRL_open( " + chipName + " )");
    if (outcome == Outcome::Limit) {
        ErrorMessage_Fork("ERROR: QRL_open( " + chipName + " ) chip closed: it passed the limit of " +
                          LimitText(rt->Passed) + ".");
        CloseState(L);
        return false;
    }
    if (outcome != Outcome::Ok) {
        ReportError(L, "ERROR: luaL_dofile(" + chipName + ") failed : " + ErrorText(L), false);
        CloseState(L);
        return false;
    }
    if (TraceOn()) ErrorMessage_Fork("TRACE: QRL_open( " + chipName + " ).");
    state = L;
    return true;
}

// ---------------------------------------------------------------------------
// Beginning and ending

namespace {

// QRL_begin with the chip to open when the gear has none open.
bool BeginChip(GameBoard* board, GearPtr gear, const std::string& entry, const std::string& chipName) {
    const std::string head = "ERROR: QRL_begin( " + MekText(gear) + " , " + entry + " )";
    if (TraceOn()) ErrorMessage_Fork("TRACE: QRL_begin( " + MekText(gear) + " , " + entry + " ).");
    SetAttr(gear, QRL_PILOT_TAG, PilotName(gear));
    if (gear->QRL == nullptr) {
        const std::string& name = chipName;
        if (!QRL_open(gear->QRL, name)) {
            ErrorMessage_Fork(head + " failed. Not initialized.");
            DumpInDebugBuilds(nullptr);
            return false;
        }
        if (QRL_InTeam1(gear)) QRL_Viewer_InitTracer(name);
        lua_State* L = static_cast<lua_State*>(gear->QRL);
        Job attach;
        attach.Kind = JobKind::AttachGlue;
        const Outcome outcome = RunProtected(L, attach);
        if (outcome != Outcome::Ok || !attach.Attached) {
            ErrorMessage_Fork(head + " failed at QRL_attach_glue().");
            DumpInDebugBuilds(L);
            gear->QRL = nullptr;
            QRL_close(L, name);
            return false;
        }
    }
    if (DEBUG_ENABLELUADEBUGGER) {
        // The hook's host calls may free the gear.
        const uint64_t serial = LiveGearSerial(gear);
        CallQRLdebugger(gear, true);
        if (LiveGearSerial(gear) != serial) return false;
    }
    lua_State* L = gear->QRL != nullptr ? EnterableState(gear, "QRL_begin") : nullptr;
    if (L == nullptr) return false;
    const Outcome outcome = CallEntry(board, gear, L, entry, head);
    if (outcome != Outcome::Ok) return false;
    ReportStackLeft(L, head + ", lua_gettop() mismatch at QRL_begin().");
    if (QRL_InTeam1(gear)) QRL_Viewer_StartTracer();
    return true;
}

}  // namespace

bool QRL_begin(GameBoard* board, GearPtr gear, const std::string& entry) {
    if (gear == nullptr) return false;
    return BeginChip(board, gear, entry, gear->QRL == nullptr ? QRL_ChipNameOf(gear) : std::string());
}

bool QRL_end(GameBoard* board, GearPtr gear, const std::string& entry) {
    if (gear == nullptr) return false;
    const std::string head = "ERROR: QRL_end( " + MekText(gear) + " , " + entry + " )";
    if (TraceOn()) ErrorMessage_Fork("TRACE: QRL_end( " + MekText(gear) + " , " + entry + " ).");
    if (gear->QRL == nullptr) {
        ErrorMessage_Fork(head + " failed. Not initialized.");
        return false;
    }
    lua_State* L = EnterableState(gear, "QRL_end");
    if (L == nullptr) return false;
    // Suspend-file names never read the board's campaign file name, so it
    // needs no blanking around the entry.
    if (CallEntry(board, gear, L, entry, head) != Outcome::Ok) return false;
    ReportStackLeft(L, head + ", lua_gettop() mismatch at QRL_end().");
    if (QRL_InTeam1(gear)) QRL_Viewer_StopTracer();
    ResetStepAttributes(gear);
    RemoveTelecommunication(gear, false);
    const std::string name = ChipFileName(gear);
    gear->QRL = nullptr;
    QRL_close(L, name);
    return true;
}

bool QRL_Start(GearPtr gear, GameBoard* board) { return QRL_begin(board, gear, QRL_FUNCTIONNAME_START); }
bool QRL_Resume(GearPtr gear, GameBoard* board) { return QRL_begin(board, gear, QRL_FUNCTIONNAME_RESUME); }
bool QRL_Stop(GearPtr gear, GameBoard* board) { return QRL_end(board, gear, QRL_FUNCTIONNAME_STOP); }
bool QRL_Destroy(GearPtr gear, GameBoard* board) { return QRL_end(board, gear, QRL_FUNCTIONNAME_DESTROY); }

bool QRL_hibernate(GearPtr gear, GameBoard* board) {
    if (gear == nullptr) return false;
    const std::string head = "ERROR: QRL_hibernate( " + MekText(gear) + " )";
    if (TraceOn()) ErrorMessage_Fork("TRACE: QRL_hibernate( " + MekText(gear) + " ).");
    if (gear->QRL == nullptr) {
        ErrorMessage_Fork(head + " failed. Not initialized.");
        return false;
    }
    lua_State* L = EnterableState(gear, "QRL_hibernate");
    if (L == nullptr) return false;
    if (CallEntry(board, gear, L, QRL_FUNCTIONNAME_HIBERNATE, head) != Outcome::Ok) return false;
    ReportStackLeft(L, head + ", lua_gettop() mismatch at QRL_end().");
    return true;
}

void QRL_SetFile(GameBoard* board, GearPtr gear, const std::string& chipName) {
    if (gear == nullptr) return;
    if (gear->QRL != nullptr && !QRL_Destroy(gear, board) && gear->QRL != nullptr) {
        // The old chip must not go on running under the new name.
        ErrorMessage_Fork("ERROR: QRL_SetFile( " + MekText(gear) +
                          " ) closes the old chip although its destroy entry failed.");
        void* old = gear->QRL;
        const std::string name = ChipFileName(gear);
        gear->QRL = nullptr;
        QRL_close(old, name);
    }
    SetAttr(gear, QRL_FILENAME_TAG, chipName);
    ResetStepAttributes(gear);
    RemoveTelecommunication(gear, true);
}

// ---------------------------------------------------------------------------
// Deciding

namespace {

// A mecha whose chip was closed at a limit on this board: true when it
// should go on without a chip.  The first time, the default chip is started
// for it (unless that is the chip closed).
bool AfterLimit(GearPtr gear, GameBoard* board, bool& gone) {
    GearNote* closed = NoteOf(LIMIT_CLOSED, gear);
    if (closed == nullptr || closed->Board != board) return false;
    if (closed->Tag != DefaultChipName()) {
        closed->Tag = DefaultChipName();
        const uint64_t serial = LiveGearSerial(gear);
        BeginChip(board, gear, QRL_FUNCTIONNAME_START, DefaultChipName());
        gone = LiveGearSerial(gear) != serial;
    }
    return true;
}

}  // namespace

bool GetQRLInput(GearPtr gear, GameBoard* board) {
    if (gear == nullptr) return false;
    if (gear->QRL == nullptr && gear->G == GG_MECHA) {
        bool gone = false;
        if (AfterLimit(gear, board, gone)) {
            // No running chip: no action, and nothing to say again.
            if (gone || gear->QRL == nullptr) return false;
        } else if (TakeLateStart(gear, board)) {
            // The start entry's host calls may free the gear.
            const uint64_t serial = LiveGearSerial(gear);
            QRL_Start(gear, board);
            if (LiveGearSerial(gear) != serial) return false;
        }
    }
    if (gear->QRL == nullptr) {
        ErrorMessage_Fork("ERROR: GetQRLInput( " + MekText(gear) + " ) failed. Not initialized.");
        return false;
    }
    lua_State* L = EnterableState(gear, "GetQRLInput");
    if (L == nullptr) return false;
    ChipRuntime* rt = RuntimeOf(L);
    StartBudget(rt);
    SetAttr(gear, QRL_CHIPMODE_LOOPCOUNT_TAG, "0");
    int32_t steps = 0;
    while (CheckMeks_EnemyAlive(board != nullptr ? board->Meks : nullptr)) {
        if (steps >= QRL_LIMITS.StepsPerDecision) {
            CloseForLimit(gear, board, Limit::Steps);
            return false;
        }
        ++steps;
        SetAttr(gear, QRL_CHIPMODE_TAG, "0");
        std::string tag = SAttValue(gear->SA, QRL_PTR_TAG);
        if (tag.empty()) tag = QRL_FUNCTIONNAME_INITIALPOINT;
        if (TraceOn() && QRL_InTeam1(gear) && MayLog(rt)) {
            ErrorMessage_Fork("TRACE: GetQRLInput( " + MekText(gear) + " , " + tag + " ).");
        }
        std::string next;
        const Outcome outcome = RunStep(gear, board, L, tag, next);
        if (outcome == Outcome::Gone) return false;
        if (outcome == Outcome::Limit) {
            CloseForLimit(gear, board, rt->Passed);
            return false;
        }
        // A host call may have freed the board: nothing more is read from it.
        if (board != nullptr && !IsLiveBoard(board)) {
            if (outcome == Outcome::Error) lua_pop(L, 1);
            return false;
        }
        if (outcome == Outcome::Error) {
            ReportDroppedLines(rt, MekText(gear));
            ReportStepFailure(gear, L, tag);
            return false;
        }
        SHOWN_FAILURES.erase(gear);
        SetAttr(gear, QRL_PTR_TAG, next);
        const int16_t mode = SAttValueToInt(gear->SA, QRL_CHIPMODE_TAG);
        int16_t count = SAttValueToInt(gear->SA, QRL_CHIPMODE_LOOPCOUNT_TAG);
        if (mode == QRL_CHIPMODE_EXEC) break;
        if (mode == QRL_CHIPMODE_BEGIN && count > 0) break;
        if (mode == QRL_CHIPMODE_END) continue;
        count = static_cast<int16_t>(count < INT16_MAX ? count + 1 : count);
        SetAttr(gear, QRL_CHIPMODE_LOOPCOUNT_TAG, BStr(count));
        if (count >= QRL_CHIPMODE_LOOPCOUNT_MAX) break;
    }
    ReportDroppedLines(rt, MekText(gear));
    if (QRL_InTeam1(gear)) QRL_Viewer_RefreshTracer();
    return true;
}

void CallQRLdebugger(GearPtr gear, bool on) {
    if (gear == nullptr) return;
    if (gear->QRL == nullptr) {
        ErrorMessage_Fork("ERROR: CallQRLdebugger( " + MekText(gear) + " ) failed. Not initialized.");
        return;
    }
    if (!QRL_InTeam1(gear)) return;
    lua_State* L = EnterableState(gear, "CallQRLdebugger");
    if (L == nullptr) return;
    const std::string trace =
        "TRACE: CallQRLdebugger( " + MekText(gear) + " , " + (on ? "true" : "false") + " ).";
    ErrorMessage_Fork(trace);
    DialogMSG(trace);
    Job job;
    job.Kind = JobKind::Debugger;
    job.Number = on ? 1 : 0;
    job.Gear = gear;
    StartBudget(RuntimeOf(L));
    const Outcome outcome = RunProtected(L, job);
    if (outcome == Outcome::Gone) return;
    if (outcome == Outcome::Limit) {
        CloseForLimit(gear, nullptr, RuntimeOf(L)->Passed);
        return;
    }
    ReportDroppedLines(RuntimeOf(L), MekText(gear));
    if (outcome == Outcome::Error) {
        ReportError(L,
                    "ERROR: CallQRLdebugger( " + MekText(gear) + " ), lua_pcall(" + LUADEBUGGERFUNCTIONNAME +
                        ") failed : " + ErrorText(L),
                    true);
    }
}

void ResetQrlModule() {
    LATE_STARTS.clear();
    SHOWN_FAILURES.clear();
    LIMIT_CLOSED.clear();
    QRL_LIMITS = QRL_DEFAULT_LIMITS;
}
