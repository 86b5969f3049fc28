// Helpers of the terminal window's tests: they need a real X display.  With
// none, the test program runs itself again under xvfb-run (a 1280 x 1024
// screen of 24-bit colour) and ends with that run's exit code.  Only where
// xvfb-run is missing does it end with exit code 77, which CTest reports as
// skipped; a CI run (hvtest::StrictRun) fails instead.  A display that
// xvfb-run made but the window cannot use is a fault, never a skip.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gditerm/w32crt.h"
#include "gditerm/wincfg.h"
#include "gditerm/x11window.h"
#include "tests/support/sandbox.h"

namespace x11test {

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string dir = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The display number xvfb-run starts looking from: one of its own per test
// program, so that test programs started together (each with "-a") do not
// race for the same free number.
inline std::string XvfbFirstServer() { return std::to_string(200 + getpid() % 4000); }

// Ends the test program: skipped (77) where the machine lacks xvfb-run,
// failed (1) in a CI run or for any other reason.
[[noreturn]] inline void EndWithoutDisplay(const char* why, bool skip) {
    const bool skipped = skip && !hvtest::StrictRun();
    std::printf("%s: the window tests are %s\n", why, skipped ? "skipped" : "failed");
    std::fflush(stdout);
    std::_Exit(skipped ? 77 : 1);
}

// Makes sure an X display is there, or replaces this run as said above.
inline void NeedDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0' && crt::X11DisplayAvailable()) return;
    if (std::getenv("HV_UNDER_XVFB") != nullptr) EndWithoutDisplay("xvfb-run gave no usable X display", false);
    if (!OnPath("xvfb-run")) EndWithoutDisplay("no X display and no xvfb-run", true);
    setenv("HV_UNDER_XVFB", "1", 1);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=" + std::string(GTEST_FLAG_GET(filter));
    std::fflush(stdout);
    const std::string first = XvfbFirstServer();
    execlp("xvfb-run", "xvfb-run", "-a", "-n", first.c_str(), "-s", "-screen 0 1280x1024x24", self.c_str(),
           filter.c_str(), (char*)nullptr);
    EndWithoutDisplay("xvfb-run could not be started", false);
}

// The faces the window tests draw with, from the packages the set-up
// installs: DejaVu Sans Mono ("Terminal", with its own box, arrow and
// triangle glyphs) and the Bitstream Vera faces (none of those glyphs; Vera
// Sans is proportional).
inline const std::string DEJAVU_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline const std::string VERA_MONO = "/usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf";
inline const std::string VERA_SANS = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf";

// Pins the font configuration to a folder holding copies of exactly these
// face files (no aliases, no rendering rules of the machine), so that a
// test draws the same whatever fonts and settings the machine has.
inline void PinFonts(const std::string& name, const std::vector<std::string>& files) {
    const std::string folder = hvtest::Root() + "/fonts-" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/faces");
    for (const std::string& f : files) {
        ASSERT_TRUE(std::filesystem::exists(f)) << f << " is missing: run tools/install-deps.sh";
        std::filesystem::copy_file(f, folder + "/faces/" + std::filesystem::path(f).filename().string());
    }
    const std::string conf = folder + "/fonts.conf";
    hvtest::WriteFile(conf, "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n  <dir>" + folder + "/faces</dir>\n  <cachedir>" + folder +
                                "/cache</cachedir>\n</fontconfig>\n");
    ASSERT_TRUE(crt::X11UseFontConfiguration(conf));
}

// A test with the terminal window: each test starts without a terminal, in
// the sandbox's working folder with no win.cfg and the default faces
// pinned (DejaVu Sans Mono and the Vera faces), and closes its window.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { NeedDisplay(); }
    void SetUp() override {
        PinFonts("default", {DEJAVU_MONO, VERA_MONO, VERA_SANS});
        const std::string folder = hvtest::Root() + "/x11window";
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        std::filesystem::remove(crt::WIN_CONFIG_FILE);
        crt::ResetCrt();
        crt::UseX11Window();
    }
    void TearDown() override {
        crt::DisposeWindow();
        crt::ResetCrt();
        SetCrtWindowBackend(nullptr);
        std::filesystem::remove(crt::WIN_CONFIG_FILE);
    }
    static void WriteWinCfg(const std::string& text) { hvtest::WriteFile(crt::WIN_CONFIG_FILE, text); }
    // Reads one key with its flag, waiting as the game does.
    static uint8_t Key(bool& typed) { return crt::ReadKeyOrig(typed); }
};

}  // namespace x11test
