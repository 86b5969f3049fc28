// The box-drawing, edge and arrow characters of code page 437 as Unicode.
// The text screens draw frames and map-edge markers with these bytes; a
// terminal with a single-byte character set shows them through this table
// (Latin-1 would make them letters, and bytes below 32 are control codes in
// any Unicode font).  Used by the terminal windows and by screen dumps.
#pragma once
#include <cstdint>
#include <string>

// The code point of a CP437 box, edge or arrow byte; 0 for any other byte.
constexpr uint32_t Cp437ToUnicode(uint8_t b) {
    // Bytes 179..218, the box-drawing block, in order.
    constexpr uint16_t box[] = {
        0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D,  // 179..188
        0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E,  // 189..198
        0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,  // 199..208
        0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,  // 209..218
    };
    if (b >= 179 && b <= 218) return box[b - 179];
    switch (b) {
        case 16: return 0x25BA;  // right-pointing triangle
        case 17: return 0x25C4;  // left-pointing triangle
        case 24: return 0x2191;
        case 25: return 0x2193;
        case 26: return 0x2192;
        case 27: return 0x2190;
        case 30: return 0x25B2;  // up-pointing triangle
        case 31: return 0x25BC;  // down-pointing triangle
        default: return 0;
    }
}

// An ASCII stand-in for a code point of the table, for a font that has no
// glyph for it: the triangles and arrows point with "^", "v", "<" and ">",
// straight lines are "|", "-" or "=", every other box part is "+"; 0 for any
// other code point.
constexpr char Cp437StandIn(uint32_t cp) {
    switch (cp) {
        case 0x25B2:
        case 0x2191: return '^';
        case 0x25BC:
        case 0x2193: return 'v';
        case 0x25C4:
        case 0x2190: return '<';
        case 0x25BA:
        case 0x2192: return '>';
        case 0x2502:
        case 0x2551: return '|';
        case 0x2500: return '-';
        case 0x2550: return '=';
        default: return cp >= 0x2500 && cp <= 0x257F ? '+' : '\0';
    }
}

// The UTF-8 bytes of a code point (below U+10000 suffices here).
inline std::string Utf8Of(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back((char)cp);
    } else if (cp < 0x800) {
        out.push_back((char)(0xC0 | (cp >> 6)));
        out.push_back((char)(0x80 | (cp & 0x3F)));
    } else {
        out.push_back((char)(0xE0 | (cp >> 12)));
        out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back((char)(0x80 | (cp & 0x3F)));
    }
    return out;
}

// One byte of a single-byte character set as UTF-8: a CP437 box, edge or
// arrow byte through the table, any other byte as Latin-1.
inline std::string SingleByteToUtf8(uint8_t b) {
    const uint32_t cp = Cp437ToUnicode(b);
    return Utf8Of(cp != 0 ? cp : b);
}
