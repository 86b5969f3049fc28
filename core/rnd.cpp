// RndX is exact (its sequence is part of saved shop seeds); the runtime
// generator is a 64-bit Mersenne twister with a queue in front for tests.
#include "core/rnd.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>

#include "core/errmsg.h"
#include "platform/timing.h"

uint32_t RNDWORK = 8049;

namespace {
std::mt19937_64 runtimeGenerator(0x48616c766f726bULL);
std::deque<int32_t> queuedDraws;
uint64_t drawCount = 0;

// Needs n of at least 1, which Random and RandomU32 ensure: 0 would wrap n - 1 and divide by zero
// below. Queued draws count too.
uint64_t NextRuntime(uint64_t n) {
    ++drawCount;
    if (!queuedDraws.empty()) {
        const int64_t q = queuedDraws.front();
        queuedDraws.pop_front();
        const int64_t m = (int64_t)n;
        // The remainder of a negative number is negative, hence the added m: -1 with n = 6 gives
        // -1, then 5.
        return (uint64_t)(((q % m) + m) % m);
    }
    std::uniform_int_distribution<uint64_t> dist(0, n - 1);
    return dist(runtimeGenerator);
}
}  // namespace

void Set_RndX(uint32_t seed) {
    RNDWORK = seed;
    if (IsDebugBuild()) ErrorMessage_Fork("DEBUG: set_rndx:" + std::to_string(seed));
}

void Init_RndX() {
    Set_RndX(8049);
    if (IsDebugBuild()) ErrorMessage_Fork("DEBUG: init_rndx:8049");
}

uint16_t RndX(uint16_t n) {
    if (n == 0) return 0;
    // The largest multiple of n within 65536. Values from there up are drawn again, or low results
    // would come up more often: n = 10 gives 65530, so 65530 to 65535 are rejected.
    const uint32_t limit = (65536u / n) * n;
    uint32_t r = 0;
    do {
        // Widened to 64 bits for the product, then cut back to 32. Each rejected value also
        // advances the state.
        RNDWORK = (uint32_t)(((uint64_t)RNDWORK * 5u + 839988595u) & 0xFFFFFFFFu);
        r = (RNDWORK % 65536u) ^ (RNDWORK / 65536u);
    } while (r >= limit);
    const uint16_t result = (uint16_t)(r % n);
    if (IsDebugBuild()) {
        ErrorMessage_Fork("DEBUG: rndx:" + std::to_string(r) + "," + std::to_string(n) + "," +
                          std::to_string(result));
    }
    return result;
}

int32_t Random(int32_t n) {
    if (n <= 0) return 0;
    return (int32_t)NextRuntime((uint64_t)n);
}

uint32_t RandomU32(uint32_t n) {
    if (n == 0) return 0;
    return (uint32_t)NextRuntime(n);
}

void SeedRandom(uint64_t seed) { runtimeGenerator.seed(seed); }

void QueueRandomDraws(const std::vector<int32_t>& draws) {
    queuedDraws.insert(queuedDraws.end(), draws.begin(), draws.end());
}

uint64_t RandomDrawCount() { return drawCount; }

// Leaves the generator's own state and RNDWORK as they are.
void ResetRandomForTests() {
    queuedDraws.clear();
    drawCount = 0;
}

// HV_RANDOM_SEED (decimal digits) gives scripted runs of the programs the
// same draws every time; otherwise the clock seeds the generator.
static bool SeedFromEnvironment() {
    const char* text = std::getenv("HV_RANDOM_SEED");
    // Nineteen digits always fit in 64 bits, so the sum below cannot overflow.
    if (text == nullptr || *text == '\0' || std::strlen(text) > 19) return false;
    uint64_t seed = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
        seed = seed * 10 + (uint64_t)(*c - '0');
    }
    SeedRandom(seed);
    return true;
}

void InitRndModule() {
    LogModuleStart("rnd");
    Init_RndX();
    if (!SeedFromEnvironment()) SeedRandom(PlatformMonotonicMs() ^ ((uint64_t)PlatformWallClockSeconds() << 20));
    // Must follow the seeding, so that a fixed HV_RANDOM_SEED also fixes the RndX sequence.
    Set_RndX(RandomU32(4294967295u));
}

void FinishRndModule() { LogModuleFinish("rnd"); }
