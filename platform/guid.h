// Stand-in for the platform's GUID generator: random 128-bit identifiers in
// the four-field layout the game stores (Data1..Data4).
#pragma once
#include <cstdint>

struct PlatformGuid {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// Fills the identifier with a fresh random (version 4) GUID; true on success.
bool PlatformCreateGuid(PlatformGuid& out);

inline bool operator==(const PlatformGuid& a, const PlatformGuid& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
}
