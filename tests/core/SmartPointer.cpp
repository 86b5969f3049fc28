// The tracked-pointer registry and the memory trace: which variables are
// cleared, which lines are written, and what release builds leave out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "platform/console.h"

namespace {

// Routes log lines to the debugger channel stand-in, where they can be read,
// and restores the registry, the build flag and the routing afterwards.
class LogCapture {
public:
    LogCapture() {
        ResetPseudoSmartPointerModule();
        SetProgramKind(ProgramKind::Graphical);
        PlatformResetConsole();
    }
    ~LogCapture() {
        ResetPseudoSmartPointerModule();
        SetDebugBuildForTests(HV_DEBUG_BUILD != 0);
        SetProgramKind(ProgramKind::SdlTerminal);
        PlatformResetConsole();
    }
    std::vector<std::string> Lines(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const std::string& l : PlatformDebugOutputLines()) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }
};

TEST(SmartPointer, OneCallClearsEveryVariableHoldingTheValue) {
    LogCapture log;
    int target = 0;
    int other = 0;
    int* a = &target;
    int* b = &target;
    int* c = &other;
    Attach_SmartPointer("A: IntPtr", &a);
    Attach_SmartPointer("B: IntPtr", &b);
    Attach_SmartPointer("C: IntPtr", &c);
    EXPECT_EQ(CountSmartPointers(), 3);

    EXPECT_TRUE(CheckAndNil_Pointer("Test()", &target, true));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(c, &other);
    const std::string hex = BStr(static_cast<const void*>(&target));
    EXPECT_EQ(log.Lines("ERROR: "), (std::vector<std::string>{"ERROR: Test() (B: IntPtr) is purged. :" + hex,
                                                             "ERROR: Test() (A: IntPtr) is purged. :" + hex}))
        << "newest entry first, one line each";
    EXPECT_FALSE(CheckAndNil_Pointer("Test()", &target, true)) << "nothing left to clear";
    EXPECT_FALSE(CheckAndNil_Pointer("Test()", nullptr, true)) << "none matches nothing";
}

TEST(SmartPointer, MessagesAndSeverityByBuild) {
    struct Case {
        const char* what;
        bool debug;
        const char* message;
        bool isError;
        std::vector<std::string> expected;  // lines without the address
    };
    const Case cases[] = {
        {"debug warning", true, "DisposeGear()", false, {"WARNING: DisposeGear() (V: GearPtr) is purged. :"}},
        {"debug error", true, "NewGear()", true, {"ERROR: NewGear() (V: GearPtr) is purged. :"}},
        {"empty message clears silently", true, "", true, {}},
        {"release drops warnings", false, "DisposeGear()", false, {}},
        {"release keeps errors", false, "NewGear()", true, {"ERROR: NewGear() (V: GearPtr) is purged. :"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        SetDebugBuildForTests(c.debug);
        GearPtr g = NewGear(nullptr);
        GearPtr v = g;
        Attach_SmartPointer("V: GearPtr", &v);
        PlatformResetConsole();
        EXPECT_TRUE(CheckAndNil_Pointer(c.message, g, c.isError));
        EXPECT_EQ(v, nullptr) << "the clearing stays in every build";
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) expected.push_back(e + BStr(static_cast<const void*>(g)));
        std::vector<std::string> lines = log.Lines("ERROR: ");
        for (const std::string& w : log.Lines("WARNING: ")) lines.push_back(w);
        EXPECT_EQ(lines, expected);
        DisposeGear(g);
    }
}

TEST(SmartPointer, MemoryTraceOnlyInDebugBuildsWithTheSwitchOn) {
    struct Case {
        bool debug;
        bool sw;
        bool traced;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        LogCapture log;
        SetDebugBuildForTests(c.debug);
        DEBUG_MEMORYLEAK = c.sw;
        int x = 0;
        Trace_MemoryLeak("Test() New", &x);
        const std::vector<std::string> expected =
            c.traced ? std::vector<std::string>{"MEMORY_TRACE: Test() New :" + BStr(static_cast<const void*>(&x))}
                     : std::vector<std::string>{};
        EXPECT_EQ(log.Lines("MEMORY_TRACE: "), expected) << c.debug << c.sw;
    }
}

TEST(SmartPointer, GearAndNodeOperationsTraceTheirAllocations) {
    if (!IsDebugBuild()) GTEST_SKIP() << "the memory trace is written in debug builds";
    LogCapture log;
    GearPtr g = NewGear(nullptr);
    SetNAtt(g->NA, 1, 1, 1);
    SetSAtt(g->SA, "A <b>");
    DisposeGear(g);
    std::vector<std::string> kinds;
    for (const std::string& l : log.Lines("MEMORY_TRACE: ")) kinds.push_back(l.substr(0, l.find(" :")));
    EXPECT_EQ(kinds, (std::vector<std::string>{"MEMORY_TRACE: NewGear() New", "MEMORY_TRACE: CreateNAtt() New",
                                               "MEMORY_TRACE: CreateSAtt() New", "MEMORY_TRACE: DisposeSAtt() Dispose",
                                               "MEMORY_TRACE: DisposeNAtt() Dispose",
                                               "MEMORY_TRACE: DisposeGear() Dispose"}));
}

TEST(SmartPointer, PurgeFreesEntriesButLeavesVariables) {
    LogCapture log;
    int x = 0;
    int* v = &x;
    Attach_SmartPointer("V: IntPtr", &v);
    Purge();
    EXPECT_EQ(CountSmartPointers(), 0);
    EXPECT_EQ(v, &x);
    EXPECT_FALSE(CheckAndNil_Pointer("Test()", &x, true));
    EXPECT_EQ(v, &x);
}

TEST(SmartPointer, NamesAreCutTo255Bytes) {
    LogCapture log;
    int* v = nullptr;
    SmartPointerEntry* e = Attach_SmartPointer(std::string(300, 'n'), &v);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->MSG.size(), 255u);
}

}  // namespace

TEST(SmartPointer, ALookupReadsOnlyVariablesThatCanHoldTheValue) {
    LogCapture log;
    GearPtr g = NewGear(nullptr);
    GearPtr gearVar = g;
    // A variable of unknown type (registered through the plain address) is
    // read by every lookup; one of another type holding the same address
    // (only possible through a cast) is not read by a gear lookup.
    void* untypedVar = g;
    SAttPtr otherType = reinterpret_cast<SAttPtr>(g);
    Attach_SmartPointer("G: GearPtr", &gearVar);
    Attach_SmartPointer("U: Pointer", static_cast<void*>(&untypedVar), [](void* p) { *static_cast<void**>(p) = nullptr; });
    Attach_SmartPointer("S: SAttPtr", &otherType);
    EXPECT_TRUE(CheckAndNil_Pointer("Test()", g, true));
    EXPECT_EQ(gearVar, nullptr);
    EXPECT_EQ(untypedVar, nullptr);
    EXPECT_EQ(otherType, reinterpret_cast<SAttPtr>(g));
    // The untyped lookup reads every variable.
    EXPECT_TRUE(CheckAndNil_Pointer("Test()", static_cast<const void*>(g), true));
    EXPECT_EQ(otherType, nullptr);
    DisposeGear(g);
}

TEST(SmartPointer, NewRecordsAreCheckedOnlyOnceAFreedAddressMayBeHeld) {
    LogCapture log;
    int target = 0;
    int* held = nullptr;
    Attach_SmartPointer("H: IntPtr", &held);
    // Every release so far cleared its variables: a new record's address
    // cannot be held, and nothing is read.
    held = &target;
    EXPECT_FALSE(CheckAndNil_NewPointer("New()", &target, true));
    EXPECT_EQ(held, &target);
    // A gear freed with the clearing switched off may leave its address
    // behind: from then on new records are checked.
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR = true;
    GearPtr g = NewGear(nullptr);
    DisposeGear(g);
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR = false;
    EXPECT_TRUE(CheckAndNil_NewPointer("New()", &target, true));
    EXPECT_EQ(held, nullptr);

    // A variable that already holds an address when it is registered also
    // turns the checks on.
    ResetPseudoSmartPointerModule();
    held = &target;
    EXPECT_FALSE(CheckAndNil_NewPointer("New()", &target, true));
    Attach_SmartPointer("H: IntPtr", &held);
    EXPECT_TRUE(CheckAndNil_NewPointer("New()", &target, true));
    EXPECT_EQ(held, nullptr);
}
