// Small pictures and sounds the front-end tests write into the sandbox's
// data copy, and the recording seam under frame drawing.
//
// A test sheet colours each frame by its number (FrameColor), so a pixel
// read back from the screen names the frame that was drawn there; the
// lower half of a doubled sheet (translucent frames) uses another green.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"

namespace arttest {

inline constexpr uint8_t UPPER_GREEN = 200;
inline constexpr uint8_t LOWER_GREEN = 100;

// The colour of frame n (0..199) of a test sheet; never black or blue, so
// the blue key and the clearing of blues leave it alone.
inline SDL_Color FrameColor(int n, bool lowerHalf = false) {
    return SDL_Color{(uint8_t)(20 + n), lowerHalf ? LOWER_GREEN : UPPER_GREEN, 60, 255};
}
// The frame number a colour stands for; -1 for any other colour.
inline int FrameOfColor(SDL_Color c, bool lowerHalf = false) {
    if (c.g != (lowerHalf ? LOWER_GREEN : UPPER_GREEN) || c.b != 60 || c.r < 20) return -1;
    return c.r - 20;
}

// Saves the pixels (row by row, w x h) as a PNG: with an alpha channel or
// as plain RGB.
inline void WritePng(const std::string& path, int w, int h, const std::vector<SDL_Color>& pixels, bool alpha) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + (size_t)y * (size_t)s->pitch;
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = pixels[(size_t)(y * w + x)];
            uint8_t* px = row + (size_t)x * (alpha ? 4 : 3);
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            if (alpha) px[3] = c.a;
        }
    }
    SDL_UnlockSurface(s);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A sheet of columns x rows frames of fw x fh pixels in Image/, each frame
// filled with its FrameColor; doubled adds a lower half of the same frames
// in the lower-half colours.
inline void WriteSheet(const std::string& name, int fw, int fh, int columns, int rows, bool alpha,
                       bool doubled = false) {
    const int w = fw * columns;
    const int half = fh * rows;
    const int h = doubled ? 2 * half : half;
    std::vector<SDL_Color> pixels((size_t)(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool lower = y >= half;
            const int frame = ((y % half) / fh) * columns + x / fw;
            pixels[(size_t)(y * w + x)] = FrameColor(frame, lower);
        }
    }
    WritePng("Image/" + name, w, h, pixels, alpha);
}

// The interface sheets the graphics start-up asks for (cursor, box border
// and backdrop) and the title logo.
inline void WriteInterfaceSheets() {
    WriteSheet("cursor.png", 8, 16, 1, 1, true);
    WriteSheet("sys_boxborder.png", 8, 8, 8, 2, true);
    WriteSheet("sys_boxbackdrop.png", 16, 16, 1, 1, true);
    WriteSheet("sys_logo.png", 500, 218, 1, 1, true);
}

// A WAV of the given length: 22050 Hz, 16-bit mono, a quiet square wave.
inline void WriteWav(const std::string& path, int milliseconds) {
    const uint32_t samples = 22050u * (uint32_t)milliseconds / 1000u;
    std::string data;
    const auto put16 = [&data](uint16_t v) {
        data.push_back((char)(v & 0xFF));
        data.push_back((char)(v >> 8));
    };
    const auto put32 = [&data](uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back((char)((v >> (8 * i)) & 0xFF));
    };
    data += "RIFF";
    put32(36 + samples * 2);
    data += "WAVEfmt ";
    put32(16);
    put16(1);      // PCM
    put16(1);      // mono
    put32(22050);  // rate
    put32(44100);  // bytes per second
    put16(2);      // block size
    put16(16);     // bits
    data += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) put16((i / 50) % 2 == 0 ? 0x0400 : 0xFC00);
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

// Collects every frame drawn while it lives.
class DrawRecorder {
public:
    DrawRecorder() {
        SetSpriteDrawHook([this](const SpriteDrawRecord& r) { records_.push_back(r); });
    }
    ~DrawRecorder() { SetSpriteDrawHook(nullptr); }
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    const std::vector<SpriteDrawRecord>& All() const { return records_; }
    // The frames drawn from one sheet, in order.
    std::vector<SpriteDrawRecord> Of(const std::string& sheet, int frame = -1) const {
        std::vector<SpriteDrawRecord> out;
        for (const SpriteDrawRecord& r : records_) {
            if (r.Sheet == sheet && (frame < 0 || r.Frame == frame)) out.push_back(r);
        }
        return out;
    }
    void Clear() { records_.clear(); }

private:
    std::vector<SpriteDrawRecord> records_;
};

// The colour of one pixel of what the renderer drew so far.
inline SDL_Color ReadPixel(int x, int y) {
    uint32_t px = 0;
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(GAME_RENDERER, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return SDL_Color{(uint8_t)(px >> 16), (uint8_t)(px >> 8), (uint8_t)px, (uint8_t)(px >> 24)};
}

inline void ClearToBlack() {
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
    SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 255);
    SDL_RenderClear(GAME_RENDERER);
}

inline bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace arttest

namespace arttest {
// A rectangle or colour as a tuple, so that failures print it.
inline std::tuple<int, int, int, int> R(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
inline std::tuple<int, int, int, int> C(const SDL_Color& c) { return {c.r, c.g, c.b, c.a}; }
inline std::tuple<int, int, int> RGB(const SDL_Color& c) { return {c.r, c.g, c.b}; }
}  // namespace arttest
