// Reading SDL screens and PNG files into the shared picture type, and
// writing pictures out for a person to look at.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "tests/support/picture.h"

namespace hvshot {

inline Picture FromSurface(SDL_Surface* s) {
    if (s == nullptr) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    if (rgb == nullptr) return {};
    Picture p(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + (size_t)y * (size_t)rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) p.Set(x, y, row[x]);
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return p;
}

// What the renderer's target holds now: in the graphical program the screen
// canvas, which keeps the frame as drawn before and after presenting.
inline Picture FromRenderer(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (s == nullptr) return {};
    Picture p;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0) p = FromSurface(s);
    SDL_FreeSurface(s);
    return p;
}

inline Picture LoadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    Picture p = FromSurface(s);
    if (s != nullptr) SDL_FreeSurface(s);
    return p;
}

inline bool SavePng(const Picture& p, const std::string& path) {
    if (p.Empty()) return false;
    std::filesystem::path f(path);
    if (f.has_parent_path()) std::filesystem::create_directories(f.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.W, p.H, 32, SDL_PIXELFORMAT_RGB888);
    if (s == nullptr) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < p.H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (size_t)y * (size_t)s->pitch);
        for (int x = 0; x < p.W; ++x) row[x] = p.At(x, y) | 0xFF000000u;
    }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace hvshot
