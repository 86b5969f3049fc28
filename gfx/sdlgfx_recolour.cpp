// Recolouring of sprite sheets.  A sheet marks its recolourable areas in
// shades of pure red, yellow and green; a colour scheme gives the three
// colours that replace them, each scaled by the shade's intensity, so that
// intensity 199 (200 on the 4T scale of the palette ramps) gives the swap
// colour itself and darker shades darker versions of it.
//
// Images without alpha go through the 256-entry reference palette (grey,
// red, yellow and green ramps of 64 shades each); images with alpha are
// recoloured pixel by pixel on a 32-bit copy with one of the rules below.
#include <algorithm>
#include <unordered_map>

#include "core/errmsg.h"
#include "gfx/sdlgfx.h"

namespace {

constexpr int RAMP = 64;
const SDL_Color PURE_BLUE{0, 0, 255, 255};

SDL_Color Scaled(SDL_Color swap, int intensity, uint8_t alpha) {
    return SDL_Color{ScaleColorValue(swap.r, (int16_t)intensity), ScaleColorValue(swap.g, (int16_t)intensity),
                     ScaleColorValue(swap.b, (int16_t)intensity), alpha};
}

// A 32-bit copy with red in the top byte and alpha in the lowest, made by
// blending the image onto transparent black; none when it cannot be made.
SDL_Surface* Copy32(SDL_Surface* image) {
    if (image == nullptr) return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 32, SDL_PIXELFORMAT_RGBA8888);
    if (copy == nullptr) return nullptr;
    SDL_SetSurfaceAlphaMod(image, 255);
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(image, nullptr, copy, nullptr);
    SDL_SetSurfaceAlphaMod(copy, 255);
    return copy;
}

// Applies a pixel rule to every pixel of a fresh 32-bit copy of the image.
template <typename Rule>
SDL_Surface* RecolourCopy(SDL_Surface* image, Rule rule) {
    SDL_Surface* copy = Copy32(image);
    if (copy == nullptr) return nullptr;
    if (SDL_LockSurface(copy) != 0) {
        ErrorMessage("Surface can not locked.");
        return copy;
    }
    if (copy->format->BytesPerPixel != 4) {
        ErrorMessage("Surface is not 32bit RGB+alpha image.");
    } else {
        for (int y = 0; y < copy->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + (size_t)y * (size_t)copy->pitch);
            for (int x = 0; x < copy->w; ++x) {
                SDL_Color px{};
                SDL_GetRGBA(row[x], copy->format, &px.r, &px.g, &px.b, &px.a);
                const SDL_Color out = rule(px);
                row[x] = SDL_MapRGBA(copy->format, out.r, out.g, out.b, out.a);
            }
        }
    }
    SDL_UnlockSurface(copy);
    return copy;
}

void SetPalette(SDL_Surface* surface, const std::array<SDL_Color, 256>& colors) {
    if (surface->format->palette == nullptr) return;
    const int n = std::min(surface->format->palette->ncolors, 256);
    SDL_SetPaletteColors(surface->format->palette, colors.data(), 0, n);
}

}  // namespace

uint8_t ScaleColorValue(int16_t v, int16_t i) {
    const int32_t scaled = (int32_t)v * (int32_t)i / 200;
    return (uint8_t)std::clamp<int32_t>(scaled, 0, 255);
}

SDL_Color SwapPixelRYGA(SDL_Color px, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap) {
    if (px.r == 0 && px.g == 0 && px.b == 0) return px;
    if (px.g == 0 && px.b == 0) return Scaled(rSwap, px.r, px.a);
    if (px.b == 0 && px.r == px.g) return Scaled(ySwap, px.r, px.a);
    if (px.r == 0 && px.b == 0) return Scaled(gSwap, px.g, px.a);
    return px;
}

SDL_Color SwapPixelHSVA(SDL_Color px, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap) {
    const double r = px.r / 255.0;
    const double g = px.g / 255.0;
    const double b = px.b / 255.0;
    const double mx = std::max(std::max(r, g), b);
    const double mn = std::min(std::min(r, g), b);
    const double delta = mx - mn;
    double h = 0.0;
    if (delta > 0.0) {
        if (mx == r) {
            h = (g - b) / delta;
            if (h < 0.0) h += 6.0;
        } else if (mx == g) {
            h = (b - r) / delta + 2.0;
        } else {
            h = (r - g) / delta + 4.0;
        }
    }
    const double s = mx > 0.0 ? delta / mx : 0.0;
    // The value taken from the bytes: max x 255 in doubles can fall just
    // below the integer it stands for.
    const int value = std::max(std::max(px.r, px.g), px.b);
    if (s < 0.5) return SDL_Color{(uint8_t)value, (uint8_t)value, (uint8_t)value, px.a};
    if (px.r == 0 && px.g == 0) return SDL_Color{px.r, px.g, 0, 0};
    if (h < 0.5 || h > 4.0) return Scaled(rSwap, value, px.a);
    if (h < 1.5) return Scaled(ySwap, value, px.a);
    return Scaled(gSwap, value, px.a);
}

SDL_Color ClearPixelBA(SDL_Color px) {
    if (px.r == 0 && px.g == 0) return SDL_Color{px.r, px.g, 0, 0};
    return px;
}

std::array<SDL_Color, 256> ReferencePalette() {
    std::array<SDL_Color, 256> p{};
    for (int t = 1; t <= RAMP; ++t) {
        const auto v = (uint8_t)(4 * t - 1);
        p[(size_t)(t - 1)] = SDL_Color{v, v, v, 255};
        p[(size_t)(t + 63)] = SDL_Color{v, 0, 0, 255};
        p[(size_t)(t + 127)] = SDL_Color{v, v, 0, 255};
        p[(size_t)(t + 191)] = SDL_Color{0, v, 0, 255};
    }
    return p;
}

void SetSwapRamps(std::array<SDL_Color, 256>& palette, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap) {
    for (int t = 1; t <= RAMP; ++t) {
        palette[(size_t)(t + 63)] = Scaled(rSwap, 4 * t, 255);
        palette[(size_t)(t + 127)] = Scaled(ySwap, 4 * t, 255);
        palette[(size_t)(t + 191)] = Scaled(gSwap, 4 * t, 255);
    }
}

SDL_Surface* MakeSwapBitmap(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap) {
    if (image == nullptr) return nullptr;
    std::array<SDL_Color, 256> palette = ReferencePalette();
    palette[0] = PURE_BLUE;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 8, SDL_PIXELFORMAT_INDEX8);
    if (out == nullptr) return nullptr;
    SetPalette(out, palette);

    // The source is read with its colour key off, so the key's blue maps to
    // palette index 0 instead of turning into transparent black first.
    uint32_t key = 0;
    const bool keyed = SDL_GetColorKey(image, &key) == 0;
    SDL_SetColorKey(image, SDL_FALSE, 0);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (keyed) SDL_SetColorKey(image, SDL_TRUE, key);
    if (rgba == nullptr) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    // Nearest palette colour per pixel, as the library finds it; sheets use
    // few colours, so each is looked up once.
    std::unordered_map<uint32_t, uint8_t> nearest;
    SDL_LockSurface(rgba);
    SDL_LockSurface(out);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + (size_t)y * (size_t)rgba->pitch;
        auto* dst = static_cast<uint8_t*>(out->pixels) + (size_t)y * (size_t)out->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t r = src[4 * x];
            const uint8_t g = src[4 * x + 1];
            const uint8_t b = src[4 * x + 2];
            const uint32_t rgb = (uint32_t)r << 16 | (uint32_t)g << 8 | b;
            auto found = nearest.find(rgb);
            if (found == nearest.end()) found = nearest.emplace(rgb, (uint8_t)SDL_MapRGB(out->format, r, g, b)).first;
            dst[x] = found->second;
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    SetSwapRamps(palette, rSwap, ySwap, gSwap);
    palette[0] = SDL_Color{0, 0, 0, 0};
    SetPalette(out, palette);
    SDL_SetColorKey(out, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(out, 1);
    return out;
}

void RedefinePalette(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap) {
    if (image == nullptr || image->format->palette == nullptr) return;
    std::array<SDL_Color, 256> palette = ReferencePalette();
    SetSwapRamps(palette, rSwap, ySwap, gSwap);
    SetPalette(image, palette);
}

SDL_Surface* MakeSwapBitmapRYGA(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap) {
    return RecolourCopy(image, [&](SDL_Color px) { return SwapPixelRYGA(px, rSwap, ySwap, gSwap); });
}

SDL_Surface* MakeSwapBitmapHSVA(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap) {
    return RecolourCopy(image, [&](SDL_Color px) { return SwapPixelHSVA(px, rSwap, ySwap, gSwap); });
}

SDL_Surface* MakeSwapBitmapBA(SDL_Surface* image) { return RecolourCopy(image, ClearPixelBA); }
