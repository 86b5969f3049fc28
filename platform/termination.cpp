// Termination requests through the C signal interface and one watch thread.
#include "platform/termination.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t requested = 0;
std::atomic<bool> taken{false};
void (*orderlyRoutine)(int) = nullptr;
void (*fallbackRoutine)(int) = nullptr;

extern "C" void NoteTermination(int signal) { requested = signal; }

// Waits for a request; when the program's loop has not taken it within a
// second, ends the program through the fallback.
void Watch() {
    using namespace std::chrono_literals;
    for (;;) {
        std::this_thread::sleep_for(50ms);
        if (requested == 0) continue;
        for (int i = 0; i < 20 && !taken.load(); ++i) std::this_thread::sleep_for(50ms);
        bool expected = false;
        if (taken.compare_exchange_strong(expected, true) && fallbackRoutine != nullptr) {
            fallbackRoutine(static_cast<int>(requested));
        }
        return;
    }
}

}  // namespace

void PlatformInstallTerminationHandlers(void (*orderly)(int), void (*fallback)(int)) {
    orderlyRoutine = orderly;
    fallbackRoutine = fallback;
    std::signal(SIGTERM, NoteTermination);
    std::signal(SIGINT, NoteTermination);
    std::thread(Watch).detach();
}

int PlatformTerminationRequested() { return static_cast<int>(requested); }

void PlatformHandleTermination() {
    if (requested == 0) return;
    bool expected = false;
    if (!taken.compare_exchange_strong(expected, true)) return;
    if (orderlyRoutine != nullptr) orderlyRoutine(static_cast<int>(requested));
}
