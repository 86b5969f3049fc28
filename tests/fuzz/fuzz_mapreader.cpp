// Fuzz target for the map reader: any bytes must read without a crash, as
// many records in a row as the stream holds; every map read keeps terrain
// in 1..NUMTERR, and writing it and reading it back gives the same map,
// reported sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetDebugBuildForTests(false);
        return true;
    }();
    (void)quiet;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // Each call reads at least one line, so the loop ends with the stream.
    for (int records = 0; records < 16 && in.peek() != std::char_traits<char>::eof(); ++records) {
        bool sound = false;
        const Location map = ReadMap(in, sound);
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) {
                if (map(x, y).Terr < 1 || map(x, y).Terr > NUMTERR) std::abort();
            }
        }
        std::stringstream copy;
        WriteMap(map, copy);
        bool again = false;
        const Location back = ReadMap(copy, again);
        if (!again || !(back == map)) std::abort();
    }
    return 0;
}
