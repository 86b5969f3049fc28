// PNG writer: signature, IHDR, one zlib-compressed IDAT (filter 0 on every
// row) and IEND, each chunk with its CRC.
#include "gditerm/pngfile.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace {

// Builds a complete PNG in memory and writes it out in one call, so bad sizes and compression
// failures return before any file is opened. WritePngRgb lays out and packs the rows, Chunk frames
// each part, and Put32 stores numbers high byte first, as PNG requires.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back((uint8_t)(v >> 24));
    out.push_back((uint8_t)(v >> 16));
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)v);
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, (uint32_t)data.size());
    // Taken after the length is written, because the CRC covers type and data but not the length.
    // An empty IEND thus adds 12 bytes: length 0, type, CRC.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, (uInt)(out.size() - start));
    Put32(out, (uint32_t)crc);
}

}  // namespace

bool WritePngRgb(const std::string& file, int width, int height, const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != (size_t)width * (size_t)height * 3) return false;
    std::vector<uint8_t> raw;
    // One extra byte per row holds the filter type: a 2 x 2 picture takes 2 * (6 + 1) = 14 bytes.
    raw.reserve((size_t)height * ((size_t)width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgb.data() + (size_t)y * (size_t)width * 3;
        raw.insert(raw.end(), row, row + (size_t)width * 3);
    }
    uLongf packedSize = compressBound((uLong)raw.size());
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), (uLong)raw.size(), 6) != Z_OK) return false;
    // compress2 replaced the worst-case bound in packedSize with the real length, so the unused
    // tail is cut before it reaches IDAT.
    packed.resize(packedSize);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, (uint32_t)width);
    Put32(header, (uint32_t)height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});

    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!f) return false;
    return std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
}
