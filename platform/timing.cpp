/*
 * Reads the system's clocks and puts the calling thread to sleep, counting the sleeps in one
 * atomic shared by all threads.
 */
#include "platform/timing.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<uint64_t> SLEEPS{0};
}  // namespace

uint64_t PlatformMonotonicMs() {
    using namespace std::chrono;
    // Setting the wall clock does not move this one, so deadlines can be built on it.
    return (uint64_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t PlatformWallClockSeconds() {
    using namespace std::chrono;
    return (int64_t)duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void PlatformSleepMs(uint32_t ms) {
    ++SLEEPS;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint64_t PlatformSleepCount() { return SLEEPS.load(); }

void ResetPlatformSleepCount() { SLEEPS = 0; }

int64_t PlatformThreadCpuNs() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
    // 2 s and 5 ns give 2000000005.
    return (int64_t)ts.tv_sec * 1'000'000'000 + ts.tv_nsec;
}
