// hvarena-gdi draws in a window of its own: it links no SDL library.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/support/strictskip.h"

namespace {

TEST(NoSdl, HvarenaGdiNamesNoSdlLibrary) {
#ifndef HV_HVARENA_GDI_PROGRAM
    HV_SKIP_UNLESS_STRICT("hvarena-gdi is not built");
#else
    // Error output is discarded, so a missing readelf shows up as empty output and leads to the
    // skip below.
    const std::string command = std::string("readelf -d '") + HV_HVARENA_GDI_PROGRAM + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
    if (out.empty()) HV_SKIP_UNLESS_STRICT("readelf is not there");
    // These two finds prove that a real library list was read; without them, unrelated output
    // would pass the SDL check. The list names only libraries the program itself asks for.
    EXPECT_NE(out.find("(NEEDED)"), std::string::npos) << out;
    EXPECT_NE(out.find("libX11"), std::string::npos) << out;
    EXPECT_EQ(out.find("SDL"), std::string::npos) << out;
#endif
}

}  // namespace
