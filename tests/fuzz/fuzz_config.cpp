// Fuzz target of the configuration reader: the bytes are read as a
// configuration file, then the file written from the result is read into
// fresh defaults and written again, which must give the same text (what the
// writer produces, the reader takes back unchanged).  Log lines go to
// standard error; run with -close_fd_mask=2 to keep the output quiet.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ui4hv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetUi4hvModule();
    LoadConfigFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = ConfigFileText();
    ResetUi4hvModule();
    LoadConfigFromText(written);
    if (ConfigFileText() != written) {
        std::fprintf(stderr, "fuzz_config: the written configuration does not read back unchanged\n");
        std::abort();
    }
    return 0;
}
