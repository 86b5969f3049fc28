// The real hvarena-gdi on a virtual X display: it starts on a copy of the
// shipped data, shows the title menu in its window, saves the picture and
// quits when the keys that choose "Quit Game" arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/gditerm/x11test.h"
#include "tests/support/runprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

TEST(TitleSmoke, QuitGameFromTheTitleMenuEndsWithCodeZero) {
#ifndef HV_HVARENA_GDI_PROGRAM
    HV_SKIP_UNLESS_STRICT("hvarena-gdi is not built");
#else
    if (!x11test::OnPath("xvfb-run")) x11test::EndWithoutDisplay("xvfb-run not found", true);
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/smoke-user";
    const std::string shot = hvtest::Root() + "/gdi-title.png";
    std::filesystem::remove(shot);
    // Up from the first line wraps to the last, "Quit Game".
    const int code = hvtest::RunProgram("xvfb-run", hvtest::DataDir(),
                                        {"-a", "-n", x11test::XvfbFirstServer(), "-s", "-screen 0 1280x1024x24",
                                         HV_HVARENA_GDI_PROGRAM, user},
                                        {"HV_SCRIPTED_KEYS=Up,Return", "HV_SCREENSHOT=" + shot},
                                        std::chrono::seconds(20));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(user + "/halvork1ch.cfg"));
    ASSERT_TRUE(std::filesystem::exists(shot)) << "no picture of the title menu";
    EXPECT_EQ(hvtest::ReadFile(shot).substr(1, 3), "PNG");
#endif
}

}  // namespace
