// The real graphical program under SDL's dummy drivers, driven by scripted
// keys, shows people and machines painted where no board gives team
// colours: the creator's portrait step (two faces in turn), every design of
// View Design Files, down to the Wisp opened in the part browser, and the
// shop of an arena unit's headquarters, kept by the unit itself, read back
// from screenshots without a pixel in the recolouring keys.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/picture_sdl.h"
#include "tests/support/runprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

#ifdef HV_HVARENA_PROGRAM
// Runs the program on a fresh data copy with the keys, the save files
// given copied into its user folder first; its exit code.
int RunWithKeys(const std::string& name, const std::vector<std::string>& keys,
                const std::vector<std::string>& saves = {}) {
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/" + name + "-user";
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user + "/SaveGame");
    for (const std::string& save : saves)
        std::filesystem::copy_file(hvtest::TestDataDir() + "/" + save,
                                   user + "/SaveGame/" + std::filesystem::path(save).filename().string());
    std::string list;
    for (const std::string& k : keys) list += (list.empty() ? "" : ",") + k;
    return hvtest::RunProgram(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
                              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HV_SCRIPTED_KEYS=" + list},
                              std::chrono::seconds(90));
}

std::string ShotFile(const std::string& name) { return hvtest::Root() + "/" + name + ".png"; }

// The screenshot, read back: painted, with no key-colour pixel.
void ExpectPainted(const std::string& name) {
    SCOPED_TRACE(name);
    const hvshot::Picture shot = hvshot::LoadPng(ShotFile(name));
    ASSERT_FALSE(shot.Empty()) << "no screenshot";
    EXPECT_EQ(hvshot::CountKeyColours(shot).Describe(), "no key-colour pixel");
}
#endif

TEST(PaintedScreens, TheCreatorsPortraitStepShowsPaintedFaces) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    // "Create Character", easy mode, the second gender; the portrait step
    // is pictured, "Next picture" and pictured again, then "Accept this
    // picture", a name, and "Quit Game" (page down to the last line).
    const int code = RunWithKeys("creator", {"Down", "Down", "Down", "Down", "Return", "Return", "Down", "Return",
                                             "Wait:300", "Shot:" + ShotFile("portrait-first"), "Return", "Wait:300",
                                             "Shot:" + ShotFile("portrait-next"), "Down", "Down", "Return", "A", "d",
                                             "a", "Return", "Wait:300", "3", "3", "Return"});
    EXPECT_EQ(code, 0);
    ExpectPainted("portrait-first");
    ExpectPainted("portrait-next");
    const hvshot::Picture first = hvshot::LoadPng(ShotFile("portrait-first"));
    const hvshot::Picture next = hvshot::LoadPng(ShotFile("portrait-next"));
    EXPECT_TRUE(hvshot::Compare(first, next)) << "the next picture shows another face";
#endif
}

TEST(PaintedScreens, EveryDesignOfViewDesignFilesIsPainted) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    // "View Design Files": each of the eight designs pictured in turn; up
    // from "Exit" twice to the Wisp, opened in the part browser and
    // pictured; Escape out of both, and "Quit Game".
    std::vector<std::string> keys = {"Down", "Down", "Down", "Down", "Down", "Down", "Return"};
    const int designs = 8;
    for (int i = 0; i < designs; ++i) {
        keys.push_back("Wait:200");
        keys.push_back("Shot:" + ShotFile("design-" + std::to_string(i)));
        keys.push_back("Down");
    }
    for (const char* k : {"Up", "Up", "Return", "Wait:300"}) keys.emplace_back(k);
    keys.push_back("Shot:" + ShotFile("wisp-parts"));
    for (const char* k : {"Escape", "Wait:200", "Escape", "Wait:300", "3", "3", "Return"}) keys.emplace_back(k);
    EXPECT_EQ(RunWithKeys("designs", keys), 0);
    for (int i = 0; i < designs; ++i) ExpectPainted("design-" + std::to_string(i));
    ExpectPainted("wisp-parts");
#endif
}

TEST(PaintedScreens, TheHeadquartersShopShowsItsKeeperPainted) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    // "Load Arena Unit", the one unit; "Go Shopping", kept by the unit
    // (a gear of no board, pictured by a portrait), pictured; "Exit Shop"
    // (up from the first line), "Q" out of the headquarters, and up from
    // "Load Arena Unit" to "Quit Game".
    const int code = RunWithKeys("shop",
                                 {"Down", "Down", "Down", "Return", "Return", "Wait:300", "Down", "Down", "Return",
                                  "Wait:300", "Shot:" + ShotFile("hq-shop"), "Up", "Return", "Wait:300", "Q",
                                  "Wait:300", "Up", "Up", "Up", "Up", "Return"},
                                 {"modes/HVUSmoke.txt"});
    EXPECT_EQ(code, 0);
    ExpectPainted("hq-shop");
#endif
}

}  // namespace
