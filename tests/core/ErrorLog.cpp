// The error log: debug.log framing of a run and the routing by program.
#include <gtest/gtest.h>

#include "core/errmsg.h"
#include "core/version.h"
#include "platform/console.h"
#include "tests/support/sandbox.h"

#include <filesystem>

namespace {

// Both modules write one line on init and one on finish, and errmsg starts first and stops last,
// so its two lines enclose everything else. Swapping any two calls would change the order checked
// below.
TEST(ErrorLog, DebugLogIsFramedByTheErrorModule) {
    if (!IsDebugBuild()) GTEST_SKIP() << "debug.log exists only in debug builds";
    hvtest::ResetDataCopy();
    InitErrMsgModule();
    InitVersionModule();
    ErrorMessage_Fork("WARNING: something odd");
    FinishVersionModule();
    FinishErrMsgModule();
    // The log is read only after FinishErrMsgModule, because that call writes the fifth line.
    const auto lines = hvtest::SplitLines(hvtest::ReadFile(LOGFILE));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "DEBUG: errmsg");
    EXPECT_EQ(lines[1], "DEBUG: version");
    EXPECT_EQ(lines[2], "WARNING: something odd");
    EXPECT_EQ(lines[3], "DEBUG: version(finalization)");
    EXPECT_EQ(lines[4], "DEBUG: errmsg(finalization)");
}

TEST(ErrorLog, VersionTextEndsWithTheMessageSetStamp) {
    hvtest::ResetDataCopy();
    hvtest::WriteFile(FN_VERSION_TXT, "MSG-TEST first line\nsecond line\n");
    Load_Version();
    EXPECT_EQ(VERSION_TXT, "MSG-TEST first line");
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(VERSION_ALL.rfind("1.310", 0), 0u);
    EXPECT_NE(VERSION_ALL.find(" BIN: "), std::string::npos);
    EXPECT_TRUE(VERSION_ALL.ends_with(" MSG:MSG-TEST first line"));

    // A reload must replace what the previous load left: without the file the stamp is empty and
    // VERSION_ALL stops right after "MSG:".
    std::filesystem::remove(FN_VERSION_TXT);
    Load_Version();
    EXPECT_EQ(VERSION_TXT, "");
    EXPECT_TRUE(VERSION_ALL.ends_with("MSG:"));

    // An empty first line counts as the stamp; the loader does not move on to the next line with
    // text.
    hvtest::WriteFile(FN_VERSION_TXT, "\nnot the first line\n");
    Load_Version();
    EXPECT_EQ(VERSION_TXT, "");
}

TEST(ErrorLog, GdiErrorShowsMessageBoxButForkDoesNot) {
    PlatformResetConsole();
    SetProgramKind(ProgramKind::Gdi);
    ErrorMessage_Fork("NOTICE: only logged");
    ErrorMessage("ERROR: shown");
    // The program kind is shared state, so it is put back before the ASSERT, which could leave the
    // test early.
    SetProgramKind(ProgramKind::SdlTerminal);
    ASSERT_EQ(PlatformMessageBoxLines().size(), 1u);
    EXPECT_EQ(PlatformMessageBoxLines()[0], "ERROR: shown");
    EXPECT_EQ(PlatformDebugOutputLines().size(), 2u);
}

TEST(ErrorLog, ReleaseGraphicalOpensTitledConsoleAtFirstLine) {
    const bool wasDebug = IsDebugBuild();
    PlatformResetConsole();
    SetDebugBuildForTests(false);
    SetProgramKind(ProgramKind::Graphical);
    // Choosing the kind opens nothing; the first message does.
    EXPECT_FALSE(PlatformConsoleAllocated());
    ErrorMessage_Fork("WARNING: first");
    EXPECT_TRUE(PlatformConsoleAllocated());
    EXPECT_EQ(PlatformConsoleTitle(), ERRCONSOLE_TITLE);
    ErrorMessage_Fork("WARNING: second");
    EXPECT_EQ(PlatformConsoleTitle(), ERRCONSOLE_TITLE);
    SetProgramKind(ProgramKind::SdlTerminal);
    SetDebugBuildForTests(wasDebug);
    FinishErrMsgModule();
}

TEST(ErrorLog, UnwritableLogDoesNotStopTheProgram) {
    if (!IsDebugBuild()) GTEST_SKIP();
    hvtest::ResetDataCopy();
    std::filesystem::create_directory(LOGFILE);  // a folder cannot be opened as a file
    InitErrMsgModule();
    EXPECT_FALSE(ErrorLogReady());
    // There is nothing to assert here: the calls only have to return although no log is open.
    ErrorMessage_Fork("WARNING: goes to standard error");
    FinishErrMsgModule();
    // The folder has to go, or later tests could not open their log.
    std::filesystem::remove(LOGFILE);
}

}  // namespace
