// Fuzz target for the string-list reader: any bytes must read without a
// crash, and the lines read must survive the attribute operations that
// loaded lists go through (lookup by key, copying through SetSAtt, numbered
// additions, purging).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errmsg.h"
#include "core/gears_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetDebugBuildForTests(false);  // no memory-trace lines
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SAttPtr list = ReadStringList(text);
    if (list != nullptr) {
        std::string key = list->Info;
        (void)SAttValue(list, key.substr(0, key.find('<')));
        (void)SAttValueToInt(list, key);
        SAttPtr copy = CloneSAtt(list);
        AddSAtt(copy, key.substr(0, 8), "v");
        if (copy != nullptr) RemoveSAtt(copy, copy);
        PurgeSAtt(copy);
        (void)NumSAtts(copy);
        (void)NumHeadMatches(key.substr(0, 3), list);
        DisposeSAtt(copy);
    }
    DisposeSAtt(list);
    return 0;
}
