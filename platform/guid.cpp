// GUIDs from the system's entropy source, with the version-4 and variant bits
// set as the platform generator sets them.
#include "platform/guid.h"

#include <random>

bool PlatformCreateGuid(PlatformGuid& out) {
    static std::random_device entropy;
    static std::mt19937_64 mixer(((uint64_t)entropy() << 32) ^ entropy());
    const uint64_t hi = mixer();
    const uint64_t lo = mixer();
    out.Data1 = (uint32_t)(hi >> 32);
    out.Data2 = (uint16_t)(hi >> 16);
    out.Data3 = (uint16_t)((hi & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) out.Data4[i] = (uint8_t)(lo >> (56 - 8 * i));
    out.Data4[0] = (uint8_t)((out.Data4[0] & 0x3F) | 0x80);
    return true;
}
