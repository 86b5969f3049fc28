// Helpers of the cell terminal's tests: a terminal of a given size over the
// in-memory window, in a single-byte or UTF-8 terminal encoding.
#pragma once
#include <string>

#include "core/termenc.h"
#include "tests/support/cellterm.h"

namespace crttest {

// Sets both encodings (the cell terminal reads TENC, dumps of the SDL kind
// SENC) and restores them when it goes.
class Encoding {
public:
    explicit Encoding(ENC_TYPE enc, const std::string& charset = "")
        : senc_(SENC), tenc_(TENC), scs_(SYSTEM_CHARSET), tcs_(TERMINAL_CHARSET) {
        SENC = TENC = enc;
        const std::string name = !charset.empty() ? charset : (enc == UTF8 ? "UTF-8" : "ISO8859-1");
        SYSTEM_CHARSET = TERMINAL_CHARSET = name;
    }
    ~Encoding() {
        SENC = senc_;
        TENC = tenc_;
        SYSTEM_CHARSET = scs_;
        TERMINAL_CHARSET = tcs_;
    }
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;

private:
    ENC_TYPE senc_, tenc_;
    std::string scs_, tcs_;
};

}  // namespace crttest
