// Fuzz target for address-book files: any bytes are written to a file and
// loaded as the campaign restore loads the book; then the book's menu is
// built on the menu model the address book uses, and every entry is split into its
// name, its description and the first word of its name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/texutil.h"
#include "player/pcaction.h"
#include "ui/menumodel.h"

namespace {

std::string BookFile() {
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("hv-fuzz-addressbook-" + std::to_string(getpid()) + ".txt")).string();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetDebugBuildForTests(false);
        return true;
    }();
    (void)quiet;
    {
        std::ofstream out(BookFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LoadAddressBook(BookFile());
    RPGMenu* menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU2RIGHT);
    int16_t n = 0;
    for (SAttPtr s = PHONE_NAME_LIST; s != nullptr; s = s->Next) {
        if (s->Info == "@") continue;
        const std::string name = RetrieveAPreamble(s->Info);
        const std::string desc = RetrieveAString(s->Info);
        std::string rest = name;
        (void)ExtractWord(rest);
        menumodel::AddRPGMenuItem(menu, name, ++n, desc);
    }
    menumodel::AddRPGMenuItem(menu, " [cancel]", -1);
    menumodel::RPMSortAlpha(menu);
    menumodel::DisposeRPGMenu(menu);
    ClearAddressBook();
    return 0;
}
