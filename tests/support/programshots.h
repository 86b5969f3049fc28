// Screenshots of the real graphical program: it runs as a child process on
// the test's data copy under SDL's dummy drivers, driven by scripted keys
// (HV_SCRIPTED_KEYS), and every "Shot:<name>" step of the keys leaves a
// picture that comes back by its name.  Together with the region
// comparisons of picture.h this checks what a player sees: a screen that
// closes leaves the screen below as it was, a screen stands on a clean
// ground, a screen looks the same whatever it was opened over.
#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/picture_sdl.h"
#include "tests/support/runprogram.h"
#include "tests/support/sandbox.h"

namespace hvshot {

struct ProgramShots {
    int Code = -2;                          // the program's exit code (see RunProgram)
    std::map<std::string, Picture> Shots;   // by the name of each "Shot:" step
    // The picture of that name (an empty one when it was not saved).
    const Picture& operator[](const std::string& name) const {
        static const Picture none;
        const auto it = Shots.find(name);
        return it == Shots.end() ? none : it->second;
    }
};

// What the run starts with beside the fresh data copy: files copied into
// the user folder's SaveGame/ and the lines of its configuration file.
struct ProgramSetup {
    std::vector<std::string> Saves;
    std::vector<std::string> Config;
    int Width = 800, Height = 600;  // the window size (the configuration's SDL_SCREENSIZE)
    std::chrono::seconds Limit{60};
    // The program's random numbers (HV_RANDOM_SEED): the same pictures on every run.
    int Seed = 1;
};

// Runs the program with the key steps (names as HV_SCRIPTED_KEYS takes them;
// "Shot:<name>" is a plain name here) in a fresh user folder under the
// sandbox root, and reads back every picture that was saved.
inline ProgramShots RunForShots(const std::string& program, const std::vector<std::string>& steps,
                                const ProgramSetup& setup = {}) {
    namespace fs = std::filesystem;
    const std::string user = hvtest::Root() + "/shots-user";
    const std::string folder = hvtest::Root() + "/shots";
    fs::remove_all(user);
    fs::remove_all(folder);
    fs::create_directories(user + "/SaveGame");
    fs::create_directories(folder);
    for (const std::string& save : setup.Saves) fs::copy_file(save, user + "/SaveGame/" + fs::path(save).filename().string());
    std::string config = "SDL_SCREENSIZE " + std::to_string(setup.Width) + " " + std::to_string(setup.Height) + "\n";
    for (const std::string& line : setup.Config) config += line + "\n";
    hvtest::WriteFile(user + "/halvork1ch.cfg", config);

    std::vector<std::string> names;
    std::string keys;
    for (const std::string& step : steps) {
        std::string s = step;
        if (s.rfind("Shot:", 0) == 0) {
            names.push_back(s.substr(5));
            s = "Shot:" + folder + "/" + names.back() + ".png";
        }
        keys += (keys.empty() ? "" : ",") + s;
    }
    ProgramShots out;
    out.Code = hvtest::RunProgram(program, hvtest::DataDir(), {user},
                                  {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HV_SCRIPTED_KEYS=" + keys,
                                   "HV_RANDOM_SEED=" + std::to_string(setup.Seed)},
                                  setup.Limit);
    for (const std::string& name : names) {
        const std::string file = folder + "/" + name + ".png";
        if (fs::exists(file)) out.Shots[name] = LoadPng(file);
    }
    return out;
}

}  // namespace hvshot
