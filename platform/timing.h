// Time services: a monotonic millisecond clock, the wall clock, and sleeping.
#pragma once
#include <cstdint>

uint64_t PlatformMonotonicMs();
// The processor time the calling thread has used, in nanoseconds: unlike
// the clock it does not run while the thread waits for a processor.
int64_t PlatformThreadCpuNs();
int64_t PlatformWallClockSeconds();
void PlatformSleepMs(uint32_t ms);
// How often PlatformSleepMs was called since the last reset (tests).
uint64_t PlatformSleepCount();
void ResetPlatformSleepCount();
