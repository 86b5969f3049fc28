// Hostile chips: each one ends with its chip closed or its step failed,
// while another chip on the board goes on deciding.
#include <gtest/gtest.h>

#include "tests/support/chipfixture.h"

namespace {

using hvtest::ChipTest;

// What one decision must leave behind. Closed means that a limit was passed: the state is gone and
// one "chip closed" line is logged. StepFailed means that the step raised an error and the chip
// stays open. Either is for rows whose outcome depends on which limit or error comes first, so
// only the failed decision is checked.
enum class Ends { Closed, StepFailed, Either };

struct Hostile {
    const char* name;
    const char* source;  // defines qrl_chip_start and qrl_chip0000
    Ends ends;
};

// Joins string literals, so the body must be one or more literals too. The start entry is empty,
// which lets each chip open normally and misbehave only in its step. No mode is set, so a body
// that finishes without an error would repeat until the decision ends as a success, and the test
// would fail.
#define STEP(body) "function qrl_chip_start() end function qrl_chip0000(m, gb) " body " return '0000' end"

// Library functions that answer nil and a message do not raise errors themselves, so those rows
// assert the nil and then raise the message to end as StepFailed. The row for _G defines no step
// at all: looking up the missing qrl_chip0000 is what calls its looping __index.
const Hostile HOSTILE[] = {
    {"os.execute", STEP("os.execute('touch pwned')"), Ends::StepFailed},
    {"io.popen", STEP("io.popen('ls')"), Ends::StepFailed},
    {"io.open elsewhere", STEP("local f, msg = io.open('../../escape.txt', 'w') assert(f == nil) error(msg)"),
     Ends::StepFailed},
    {"io.lines of stdin", STEP("local f, msg = io.lines() assert(f == nil) error(msg)"), Ends::StepFailed},
    {"require", STEP("require('os')"), Ends::StepFailed},
    {"dofile", STEP("dofile('/etc/passwd')"), Ends::StepFailed},
    {"bytecode", STEP("assert(load(string.dump(function() end)))"), Ends::StepFailed},
    {"debug", STEP("debug.sethook()"), Ends::StepFailed},
    {"endless loop", STEP("while true do end"), Ends::Closed},
    {"loop in a coroutine", STEP("coroutine.wrap(function() while true do end end)()"), Ends::Closed},
    {"loop under pcall", STEP("while true do pcall(function() while true do end end) end"), Ends::Closed},
    {"loop in _G __index",
     "function qrl_chip_start() setmetatable(_G, {__index = function() while true do end end}) end",
     Ends::Closed},
    // a stack overflow or the memory limit, whichever comes first
    {"deep recursion", STEP("local function f(n) return 1 + f(n + 1) end f(1)"), Ends::Either},
    {"memory bomb", STEP("local t = {} while true do t[#t + 1] = {1, 2, 3, 4} end"), Ends::Closed},
    {"string.rep bomb", STEP("local s = ('x'):rep(2^40)"), Ends::StepFailed},
    {"string.rep of nothing", STEP("local s = string.rep('', 2^53, '') error('next: ' .. #s)"), Ends::StepFailed},
    {"string.rep doubling", STEP("local s = 'x' while true do s = s .. s end"), Ends::Closed},
    {"backtracking pattern", STEP("string.find(string.rep('a', 3000), '.-.-.-.-.-.-.-b')"), Ends::Closed},
    {"gsub backtracking", STEP("string.gsub(string.rep('a', 3000), '.-.-.-.-.-b', '')"), Ends::Closed},
    {"filling the disk",
     STEP("local f = assert(io.open(GetSuspendFileName(gb, m), 'w')) local s = ('x'):rep(1e6) "
          "while true do f:write(s) end"),
     Ends::Closed},
    {"a long date format", STEP("local f = ('%c'):rep(1e6) while true do os.date(f) end"), Ends::Closed},
    {"writing a closed file",
     STEP("local f = assert(io.open(GetSuspendFileName(gb, m), 'w')) f:close() f:write('x')"), Ends::StepFailed},
    {"table.move over nothing", STEP("if table.move then table.move({}, 1, 2^53, 2) else while true do end end"),
     Ends::Closed},
    {"concat through a C __index", STEP("table.concat(setmetatable({}, {__index = rawlen}), '', 1, 2^53)"),
     Ends::Either},
    {"a length that lies", STEP("table.insert(setmetatable({}, {__len = function() return 2^40 end}), 1, 0) "
                                "error('inserted')"),
     Ends::StepFailed},
    {"looping finalizer", STEP("setmetatable({}, {__gc = function() while true do end end})"), Ends::StepFailed},
    {"stale reference", STEP("local n = GetMekName_for_Trace(stale) .. ''"), Ends::StepFailed},
    {"null reference", STEP("local n = GetMekName_for_Trace(null) .. ''"), Ends::StepFailed},
    {"board as a gear", STEP("local n = GetMekName_for_Trace(gb) .. ''"), Ends::StepFailed},
    {"gear as a board", STEP("local n = GetSuspendFileName(m, m) .. ''"), Ends::StepFailed},
    {"error inside a host call", STEP("failing_host()"), Ends::StepFailed},
    {"host call freeing the chip's gear", STEP("free_my_gear() local t = {} for i = 1, 1000 do t[i] = i end"),
     Ends::Closed},
};

// Host functions only these tests register.
int FailingHost(lua_State* L) { return luaL_error(L, "the host refuses"); }
// Frees the gear whose chip is making this very call. The row that uses it goes on to fill a
// table, so Lua code is still due to run when the host call returns.
int FreeMyGear(lua_State* L) {
    // Board and gear are taken from the running state, so the Lua side passes no arguments.
    GameBoard* board = QRL_RunningBoard(L);
    RemoveGear(board->Meks, QRL_RunningGear(L));
    return 0;
}

class Sandbox : public ChipTest {
protected:
    void SetUp() override {
        ChipTest::SetUp();
        // Small limits let the endless rows finish quickly. A decision may use 3,000,000
        // instructions, which is one full call of 2,000,000 and half of another, so many short
        // steps are bounded as well as one long one.
        QRL_LIMITS.InstructionsPerCall = 2'000'000;
        QRL_LIMITS.InstructionsPerDecision = 3'000'000;
        // 8 << 20 is 8,388,608 bytes for a state, and the decision's total below is twice that,
        // 16,777,216.
        QRL_LIMITS.StateBytes = 8LL << 20;
        QRL_LIMITS.BytesPerDecision = 16LL << 20;
    }
};

TEST_F(Sandbox, HostileChipsEndAndOthersActOn) {
    // The rows that write a suspend file assert that it opens. Without this folder they would fail
    // at the open and never reach the write they are about.
    std::filesystem::create_directories(NativePath(SAVE_GAME_DIRECTORY));
    // Mode 4 gives exactly one step for each decision, so n counts the decisions this chip has
    // made.
    WriteChip("QRLgood", "n = 0 function qrl_chip_start() end "
                         "function qrl_chip0000(m, gb) n = n + 1 SetChipMode(gb, m, 4) return '0000' end");
    GearPtr good = ChipMecha("QRLgood", 3, "Cy");
    ASSERT_TRUE(QRL_Start(good, board));
    int decisions = 0;
    for (const Hostile& h : HOSTILE) {
        SCOPED_TRACE(h.name);
        WriteChip("QRLhostile", h.source);
        GearPtr m = ChipMecha("QRLhostile");
        // Needed for each row, because the next lines use m->QRL as a Lua state.
        ASSERT_TRUE(QRL_Start(m, board));
        auto* L = static_cast<lua_State*>(m->QRL);
        // Registered after the start, since the state does not exist before it. Setting a global
        // is not affected by the __index that one row puts on _G, because only __newindex acts on
        // writes.
        lua_register(L, "failing_host", FailingHost);
        lua_register(L, "free_my_gear", FreeMyGear);
        // A freed gear's address, taken after the last gear was made so that
        // no gear of this case can be given the same address.
        GearPtr doomed = NewGear(nullptr);
        // The address is copied first because doomed itself is handed to DisposeGear.
        GearPtr freed = doomed;
        DisposeGear(doomed);
        ASSERT_FALSE(IsLiveGear(freed));
        // A light userdata is a bare address: Lua neither owns nor frees what it points to, so the
        // gear can be gone while the value remains.
        lua_pushlightuserdata(L, freed);
        lua_setglobal(L, "stale");
        lua_pushlightuserdata(L, nullptr);
        lua_setglobal(L, "null");
        Log().Clear();
        // Compared by the row's text, so renaming that row in the table means changing this line
        // too.
        const bool freesItself = std::string(h.name) == "host call freeing the chip's gear";
        EXPECT_FALSE(GetQRLInput(m, board));
        if (freesItself) {
            // m dangles here, so this branch only asks whether the list still holds it and reads
            // nothing through it.
            EXPECT_FALSE(IsFoundAlongTrack(board->Meks, m));
        } else if (h.ends == Ends::Closed) {
            EXPECT_EQ(m->QRL, nullptr);
            EXPECT_EQ(Log().CountPrefix("ERROR: Mek(" + GetMekName_for_Trace(m) + ") chip closed: it passed the limit of "), 1);
        } else if (h.ends == Ends::StepFailed) {
            // A failed step is not a reason to close the chip; the state stays for the next
            // decision.
            EXPECT_NE(m->QRL, nullptr);
            EXPECT_EQ(Log().CountPrefix("ERROR: GetQRLInput( Mek(" + GetMekName_for_Trace(m) + ") ), lua_pcall(0000) failed : "), 1);
        }
        EXPECT_TRUE(GetQRLInput(good, board));
        // The counter goes up before the comparison: n must be "1" after the first row, "2" after
        // the second, and so on. A skipped or repeated decision of the good chip shows at the row
        // that caused it.
        EXPECT_EQ(ChipGlobal(good, "n"), std::to_string(++decisions));
        // Clears the board for the next row. A gear that freed itself must not be removed again.
        if (!freesItself) RemoveGear(board->Meks, m);
    }
    // The shell command and the io.open row would have left these files if either had got through.
    EXPECT_FALSE(hvtest::Exists(hvtest::DataDir() + "/pwned"));
    EXPECT_FALSE(hvtest::Exists(hvtest::Root() + "/escape.txt"));
}

TEST_F(Sandbox, AChipsLogLinesAreCapped) {
    struct Flood {
        const char* name;
        const char* body;  // in a step of a team-1 chip
    };
    // Each body asks for far more output than a decision may log.
    const Flood floods[] = {
        {"error messages", "for i = 1, 5000 do PrintErrorMessage(gb, m, 'flood') end"},
        {"trace messages", "for i = 1, 5000 do PrintTraceMessage(gb, m, 'flood') end"},
        {"wrong arguments", "for i = 1, 5000 do GB_ComTime() end"},
        {"stack dumps", "local t = {} for i = 1, 1000 do t[i] = i end local unpack = table.unpack or unpack "
                        "for i = 1, 20 do PrintStack(unpack(t)) end"},
        {"speech", "for i = 1, 5000 do NPC_Speaks(gb, m, 'flood') end"},
        {"missing gears", "for i = 1, 5000 do GUID_to_Mek(gb, 'x') end"},
    };
    // Undoes the small limits of SetUp, so that the log cap is the only one lowered and the long
    // loops can run to their end.
    QRL_LIMITS = QRL_DEFAULT_LIMITS;
    QRL_LIMITS.LogLinesPerChip = 250;
    // The flooding chips are on team 1, so the enemy their decisions need is on team 2.
    PilotedMecha(2, "Cy");
    for (const Flood& f : floods) {
        SCOPED_TRACE(f.name);
        WriteChip("QRLflood", std::string("function qrl_chip_start() end function qrl_chip0000(m, gb) ") + f.body +
                                  " SetChipMode(gb, m, 4) return '0000' end");
        GearPtr m = ChipMecha("QRLflood", 1);
        ASSERT_TRUE(QRL_Start(m, board));
        const std::string full = "WARNING: Mek(" + GetMekName_for_Trace(m) + ") chip log full: ";
        size_t logged = 0, shownInAll = 0;
        // The log's lines but the scripted front end's echo of what it shows.
        auto logLines = [this] {
            // Neither prefix can match a line counted by the other, so the subtraction cannot go
            // below zero.
            return Log().Lines().size() - static_cast<size_t>(Log().CountPrefix("TRACE: DialogMSG(")) -
                   static_cast<size_t>(Log().CountPrefix("MEMORY_TRACE: "));
        };
        for (int decision = 0; decision < 4; ++decision) {
            Log().Clear();
            // Clearing the log does not empty the list of shown messages, so each decision is
            // measured by the difference.
            const size_t shown = scripted::AllMessages().size();
            // Surplus lines are dropped without an error, so the decision still succeeds.
            EXPECT_TRUE(GetQRLInput(m, board));
            // The chip's own lines, and the one that counts the rest.
            EXPECT_LE(logLines(), static_cast<size_t>(QRL_LIMITS.LogLinesPerDecision + 1)) << Log().Lines().back();
            EXPECT_LE(scripted::AllMessages().size() - shown, static_cast<size_t>(QRL_LIMITS.LogLinesPerDecision));
            // The first two decisions together stay within 250 lines and the third passes it, so
            // the warning belongs to index 2. Changing LogLinesPerDecision or LogLinesPerChip can
            // move it to another decision.
            EXPECT_EQ(Log().CountPrefix(full), decision == 2 ? 1 : 0) << "the full log is said once";
            logged += logLines();
            shownInAll += scripted::AllMessages().size() - shown;
        }
        // Each of the four decisions may add one line that counts the dropped ones: 250 + 4 = 254.
        EXPECT_LE(logged, static_cast<size_t>(QRL_LIMITS.LogLinesPerChip + 4));
        EXPECT_LE(shownInAll, static_cast<size_t>(QRL_LIMITS.LogLinesPerChip));
        RemoveGear(board->Meks, m);
    }
}

TEST_F(Sandbox, BytecodeChipFilesAreRefused) {
    // The escape character and "Lua" are the signature of precompiled Lua. The length 6 is given
    // because the sixth byte is zero and would otherwise end the text early.
    WriteChip("QRLbinary", std::string("\x1bLua\x53\x00", 6) + "junk");
    GearPtr m = ChipMecha("QRLbinary");
    EXPECT_FALSE(QRL_Start(m, board));
    EXPECT_EQ(m->QRL, nullptr);
    EXPECT_EQ(Log().CountPrefix("ERROR: luaL_dofile(QRLbinary) failed : "), 1);
}

TEST_F(Sandbox, TheLibrariesAChipGets) {
    // The checks stand in the main chunk, so they run while the chip is loading and the start
    // entry has nothing to do.
    WriteChip("QRLlibs", R"(
        function qrl_chip_start() end
        local names = {}
        for _, n in ipairs({'os', 'io', 'package', 'debug', 'ffi', 'jit', 'dofile', 'loadfile', 'newproxy',
                            'require', 'string', 'table', 'math', 'coroutine'}) do
          names[#names + 1] = n .. '=' .. type(_G[n])
        end
        for _, n in ipairs({'execute', 'remove', 'rename', 'exit', 'getenv', 'tmpname', 'time', 'clock', 'date',
                            'difftime'}) do
          names[#names + 1] = 'os.' .. n .. '=' .. type(os[n])
        end
        for _, n in ipairs({'popen', 'write', 'read', 'input', 'output', 'open', 'lines', 'type'}) do
          names[#names + 1] = 'io.' .. n .. '=' .. type(io[n])
        end
        got = table.concat(names, ' ')
        math.randomseed(1)
        local a, b = math.random(3, 3), math.random(5)
        dice = a .. ',' .. tostring(b >= 1 and b <= 5)
        found = table.concat({string.match('key <value>', '<(.-)>'), string.gsub('a-b-c', '-', '+')}, ',')
        for w in string.gmatch('one two', '%a+') do found = found .. ',' .. w end
        found = found .. ',' .. string.find('hello world', 'o w', 1, true) .. ',' .. string.format('%5.1f', 2.5)
        found = found .. ',' .. select(2, string.find('x(y)', '%((%a)%)'))
    )");
    GearPtr m = ChipMecha("QRLlibs");
    ASSERT_TRUE(QRL_Start(m, board));
    // The names come in the order of the three Lua lists, so a name added there needs its place
    // here too.
    EXPECT_EQ(ChipGlobal(m, "got"),
              "os=table io=table package=nil debug=nil ffi=nil jit=nil dofile=nil loadfile=nil newproxy=nil "
              "require=nil string=table table=table math=table coroutine=table os.execute=nil os.remove=nil "
              "os.rename=nil os.exit=nil os.getenv=nil os.tmpname=nil os.time=function os.clock=function "
              "os.date=function os.difftime=function io.popen=nil io.write=nil io.read=nil io.input=nil "
              "io.output=nil io.open=function io.lines=function io.type=function");
    // math.random(3, 3) can only give 3, and the second roll is checked by range, so the result
    // does not depend on the generator.
    EXPECT_EQ(ChipGlobal(m, "dice"), "3,true");
    // gsub comes last in its table, so its count 2 is kept beside "a+b+c". Inside a concatenation
    // find gives only its first result, 5, while select(2, ...) picks the end position 4. The
    // format pads 2.5 to five characters.
    EXPECT_EQ(ChipGlobal(m, "found"), "value,a+b+c,2,one,two,5,  2.5,4");
}

TEST_F(Sandbox, AChipWritesAndReadsItsOwnSuspendFile) {
    WriteChip("QRLsuspend", R"(
        function qrl_chip_start(m, gb)
          local f = assert(io.open(GetSuspendFileName(gb, m), 'w')) f:write('kept') f:close()
        end
        function qrl_chip_resume(m, gb)
          for line in io.lines(GetSuspendFileName(gb, m)) do back = line end
        end)");
    GearPtr m = ChipMecha("QRLsuspend");
    // Made before the start, because the start entry asserts that its file opens.
    std::filesystem::create_directories(NativePath(SAVE_GAME_DIRECTORY));
    ASSERT_TRUE(QRL_Start(m, board));
    // The host turns the game path into a native one and must find the text in the very file the
    // chip wrote.
    EXPECT_EQ(hvtest::ReadFile(NativePath(GetSuspendFileName(board, m))), "kept");
    ASSERT_TRUE(QRL_Resume(m, board));
    // The loop in resume keeps the last line it reads, which is the only one in the file.
    EXPECT_EQ(ChipGlobal(m, "back"), "kept");
    EXPECT_EQ(Log().CountPrefix("WARNING: "), 0);
}

}  // namespace
