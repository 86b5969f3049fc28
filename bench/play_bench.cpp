// The graphical program as a player meets it, on a virtual X display of its
// own (Xvfb), each figure beside its reference in the same run:
//   - "CpuAtRest/title" and "CpuAtRest/road": the share of one core the real
//     hvarena spends over 10 s waiting in the title menu (the reference) and
//     on the play screen of the demo road save (tests/data/smoke/road), no
//     key pressed;
//   - "KeyToFrame/title" and "KeyToFrame/road": from a key sent to the game
//     window to the first presented picture that differs, in milliseconds:
//     Down in the title menu (the reference), and on the road the inventory
//     ("i"), Escape back to the map, the character sheet ("C") and a step
//     ("2"), each the median (<key>_ms) and the worst (<key>_worst_ms) of
//     five tries.
// The counters carry the figures (cpu_pct and the latencies); the reported
// time is the measured span.  Needs Xvfb; without it every case is skipped.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A virtual screen for the whole run, stopped at exit.
struct VirtualScreen {
    pid_t Pid = -1;
    std::string Name;
    VirtualScreen() {
        int fds[2];
        if (pipe(fds) != 0) return;
        Pid = fork();
        if (Pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) Name = ":" + number;
    }
    ~VirtualScreen() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
    }
    bool Ready() const { return !Name.empty(); }
};

VirtualScreen& Screen() {
    static VirtualScreen screen;
    return screen;
}

// A fresh copy of the shipped data with a user folder, holding the save.
struct Workspace {
    fs::path Root;
    explicit Workspace(const std::string& save) {
        Root = fs::temp_directory_path() / ("hv_play_bench_" + std::to_string(getpid()));
        fs::remove_all(Root);
        fs::copy(HV_DATA_DIR, Root, fs::copy_options::recursive);
        fs::create_directories(Root / "user" / "SaveGame");
        if (!save.empty()) fs::copy_file(save, Root / "user" / "SaveGame" / fs::path(save).filename());
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
};

// The real program, driven first by its scripted keys.
struct Game {
    pid_t Pid = -1;
    Game(const Workspace& ws, const std::string& keys) {
        Pid = fork();
        if (Pid == 0) {
            if (chdir(ws.Root.c_str()) != 0) _exit(127);
            setenv("DISPLAY", Screen().Name.c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("SDL_VIDEODRIVER");
            setenv("HV_SCRIPTED_KEYS", keys.c_str(), 1);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string user = (ws.Root / "user").string();
            execl(HV_HVARENA_PROGRAM, HV_HVARENA_PROGRAM, user.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Game() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
    }
    // User and system time so far, in seconds.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(Pid) + "/stat");
        std::string line;
        std::getline(in, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream rest(line.substr(close + 2));
        std::vector<std::string> fields;
        for (std::string f; rest >> f;) fields.push_back(f);
        // After the name: state is field 3, utime 14 and stime 15.
        if (fields.size() < 13) return 0;
        const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
        return ticks / (double)sysconf(_SC_CLK_TCK);
    }
};

bool WaitForFile(const fs::path& file, double seconds) {
    const auto start = Clock::now();
    while (MsSince(start) < seconds * 1000) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The game window on the virtual screen: found by its caption, its picture
// read back, keys sent to it.
struct GameWindow {
    Display* Dpy = nullptr;
    Window Win = 0;
    // The window's picture is read through shared memory: a read costs
    // about a millisecond, so the poll does not slow what it measures.
    XImage* Shot = nullptr;
    XShmSegmentInfo Shm{};
    GameWindow() { Dpy = XOpenDisplay(Screen().Name.c_str()); }
    ~GameWindow() {
        if (Shot != nullptr) {
            XShmDetach(Dpy, &Shm);
            XDestroyImage(Shot);
            shmdt(Shm.shmaddr);
            shmctl(Shm.shmid, IPC_RMID, nullptr);
        }
        if (Dpy != nullptr) XCloseDisplay(Dpy);
    }
    bool MakeShot() {
        XWindowAttributes a;
        if (XGetWindowAttributes(Dpy, Win, &a) == 0 || !XShmQueryExtension(Dpy)) return false;
        Shot = XShmCreateImage(Dpy, a.visual, (unsigned)a.depth, ZPixmap, nullptr, &Shm, (unsigned)a.width,
                               (unsigned)a.height);
        if (Shot == nullptr) return false;
        Shm.shmid = shmget(IPC_PRIVATE, (size_t)Shot->bytes_per_line * (size_t)Shot->height, IPC_CREAT | 0600);
        Shm.shmaddr = Shot->data = static_cast<char*>(shmat(Shm.shmid, nullptr, 0));
        Shm.readOnly = False;
        return XShmAttach(Dpy, &Shm) != 0;
    }
    Window Find(Window w, const char* caption) {
        char* name = nullptr;
        if (XFetchName(Dpy, w, &name) != 0 && name != nullptr) {
            const bool match = std::strcmp(name, caption) == 0;
            XFree(name);
            if (match) return w;
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        if (XQueryTree(Dpy, w, &root, &parent, &children, &n) == 0) return 0;
        Window found = 0;
        for (unsigned i = 0; i < n && found == 0; ++i) found = Find(children[i], caption);
        if (children != nullptr) XFree(children);
        return found;
    }
    bool Open(double seconds) {
        if (Dpy == nullptr) return false;
        const auto start = Clock::now();
        while (Win == 0 && MsSince(start) < seconds * 1000) {
            Win = Find(DefaultRootWindow(Dpy), "Halvork Arena SDL Version");
            if (Win == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (Win != 0) MakeShot();
        return Win != 0;
    }
    // A fingerprint of the window's picture.
    size_t Picture() {
        if (Shot != nullptr && XShmGetImage(Dpy, Win, Shot, 0, 0, AllPlanes)) {
            return std::hash<std::string_view>{}(
                std::string_view(Shot->data, (size_t)Shot->bytes_per_line * (size_t)Shot->height));
        }
        XWindowAttributes a;
        if (XGetWindowAttributes(Dpy, Win, &a) == 0) return 0;
        XImage* img = XGetImage(Dpy, Win, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
        if (img == nullptr) return 0;
        const size_t h = std::hash<std::string_view>{}(
            std::string_view(img->data, (size_t)img->bytes_per_line * (size_t)img->height));
        XDestroyImage(img);
        return h;
    }
    void Key(KeySym sym, bool shift) {
        XKeyEvent ev{};
        ev.display = Dpy;
        ev.window = Win;
        ev.root = DefaultRootWindow(Dpy);
        ev.subwindow = None;
        ev.time = CurrentTime;
        ev.same_screen = True;
        ev.keycode = XKeysymToKeycode(Dpy, sym);
        ev.state = shift ? ShiftMask : 0;
        for (int type : {KeyPress, KeyRelease}) {
            ev.type = type;
            XSendEvent(Dpy, Win, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&ev));
        }
        XFlush(Dpy);
    }
    // Milliseconds from the key to the first picture that differs; empty
    // when none came within two seconds.
    std::optional<double> KeyToFrame(KeySym sym, bool shift) {
        const size_t before = Picture();
        const auto sent = Clock::now();
        Key(sym, shift);
        while (MsSince(sent) < 2000) {
            if (Picture() != before) return MsSince(sent);
            // A pause between reads leaves the processor to the program.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
};

bool Skip(benchmark::State& state) {
    if (Screen().Ready()) return false;
    state.SkipWithError("no virtual screen (Xvfb) to run the program on");
    return true;
}

const std::string ROAD_SAVE = std::string(HV_SOURCE_DIR) + "/tests/data/smoke/road/RPGAda.txt";
// From the title menu: "Load RPG Campaign", the one save; then the ready
// mark.  The title menu needs no key.
const std::string TO_ROAD = "Down,Return,Return,Wait:1500";

// The scripted keys that reach the screen and leave a ready mark, then keep
// the program waiting for the rest of the case.
std::string ReadyKeys(const std::string& path, const fs::path& mark) {
    std::string keys = path.empty() ? "Wait:1500" : path;
    return keys + ",Shot:" + mark.string() + ",Wait:60000";
}

void CpuAtRest(benchmark::State& state, const std::string& save, const std::string& path) {
    if (Skip(state)) return;
    for (auto _ : state) {
        Workspace ws(save);
        const fs::path mark = ws.Root / "ready.png";
        Game game(ws, ReadyKeys(path, mark));
        if (!WaitForFile(mark, 30)) {
            state.SkipWithError("the program never reached the screen");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double before = game.CpuSeconds();
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double spent = game.CpuSeconds() - before;
        const double span = MsSince(start) / 1000;
        state.SetIterationTime(span);
        state.counters["cpu_pct"] = 100 * spent / span;
    }
}

// Tries of each key; the counters give the median and the worst.
constexpr int TRIES = 5;

struct TimedKey {
    std::string Label;
    KeySym Sym;
    bool Shift;
    bool Measured;
};

void KeyToFrame(benchmark::State& state, const std::string& save, const std::string& path,
                const std::vector<TimedKey>& keys) {
    if (Skip(state)) return;
    for (auto _ : state) {
        Workspace ws(save);
        const fs::path mark = ws.Root / "ready.png";
        Game game(ws, ReadyKeys(path, mark));
        GameWindow window;
        if (!WaitForFile(mark, 30) || !window.Open(10)) {
            state.SkipWithError("the program never reached the screen");
            return;
        }
        std::map<std::string, std::vector<double>> tries;
        const auto start = Clock::now();
        for (int round = 0; round < TRIES; ++round) {
            for (const TimedKey& k : keys) {
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                const std::optional<double> ms = window.KeyToFrame(k.Sym, k.Shift);
                if (!k.Measured) continue;
                if (!ms) {
                    state.SkipWithError(("no new picture after the key " + k.Label).c_str());
                    return;
                }
                tries[k.Label].push_back(*ms);
            }
        }
        state.SetIterationTime(MsSince(start) / 1000);
        for (auto& [label, ms] : tries) {
            std::sort(ms.begin(), ms.end());
            state.counters[label + "_ms"] = ms[ms.size() / 2];
            state.counters[label + "_worst_ms"] = ms.back();
        }
    }
}

void Register() {
    const auto add = [](const char* name, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(name, [body](benchmark::State& s) { body(s); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    add("CpuAtRest/title", [](benchmark::State& s) { CpuAtRest(s, "", ""); });
    add("CpuAtRest/road", [](benchmark::State& s) { CpuAtRest(s, ROAD_SAVE, TO_ROAD); });
    add("KeyToFrame/title", [](benchmark::State& s) {
        KeyToFrame(s, "", "", {{"Down", XK_Down, false, true}, {"Up", XK_Up, false, false}});
    });
    add("KeyToFrame/road", [](benchmark::State& s) {
        KeyToFrame(s, ROAD_SAVE, TO_ROAD,
                   {{"i", XK_i, false, true},
                    {"Escape", XK_Escape, false, true},
                    {"C", XK_C, true, true},
                    {"Escape_sheet", XK_Escape, false, false},
                    {"step", XK_2, false, true}});
    });
}

const bool registered = (Register(), true);

}  // namespace
