// The error log: debug.log framing of a run and the routing by program.
#include <gtest/gtest.h>

#include "core/errmsg.h"
#include "platform/console.h"
#include "tests/support/sandbox.h"

#include <filesystem>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

TEST(ErrorLog, DebugLogIsFramedByTheErrorModule) {
    if (!IsDebugBuild()) GTEST_SKIP() << "debug.log exists only in debug builds";
    hvtest::ResetDataCopy();
    InitErrMsgModule();
    ErrorMessage_Fork("WARNING: something odd");
    FinishErrMsgModule();
    const auto lines = Lines(hvtest::ReadFile(LOGFILE));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "DEBUG: errmsg");
    EXPECT_EQ(lines[1], "WARNING: something odd");
    EXPECT_EQ(lines.back(), "DEBUG: errmsg(finalization)");
}

TEST(ErrorLog, GdiErrorShowsMessageBoxButForkDoesNot) {
    PlatformResetConsole();
    SetProgramKind(ProgramKind::Gdi);
    ErrorMessage_Fork("NOTICE: only logged");
    ErrorMessage("ERROR: shown");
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
    ErrorMessage_Fork("WARNING: goes to standard error");
    FinishErrMsgModule();
    std::filesystem::remove(LOGFILE);
}

}  // namespace
