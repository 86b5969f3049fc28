// A look at the real window: opens the game window with the shipped data,
// writes log lines and a few blocks of text, and saves what the renderer
// drew as a PNG.  Run it under a display (xvfb-run -a) or the dummy driver:
//
//   gfx_probe <out.png> [data folder]
//
// The data folder defaults to $HV_SOURCE_DATA, else ./data.  Exit code 0
// when the picture holds drawn text, 2 when it is blank, 1 on bad usage.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"

namespace {

void DrawScene() {
    ClrScreen();
    ZONE_DIALOG = SDL_Rect{10, SCREENSIZE_HEIGHT - 110, SCREENSIZE_WIDTH - 20, 100};
    for (const char* line : {"The arena gates open.", "Your mecha powers up: all systems nominal.",
                             "A long report wraps across the width of the log area when it does not fit on one "
                             "line, and older lines move up to make room for it.",
                             "Enemy sighted to the north-east."}) {
        DialogMSG(line);
    }
    RedrawConsole();
    CMessage("Halvork Arena", ZONE_TITLESCREENLOGO.GetRect(), ColorOf(UIColor::BrightYellow));
    GameMsg("Left-aligned text wraps inside its zone: this paragraph is long enough to need several lines "
            "in the left menu zone.",
            ZONE_MENU.GetRect(), ColorOf(UIColor::InfoGreen));
    const SDL_Rect menu = ZONE_MENURIGHT.GetRect();
    const int skip = TTF_FontLineSkip(GAME_FONT);
    int row = 0;
    for (const char* item : {"Start RPG Campaign", "Load RPG Campaign", "Create Character", "Edit Map", "Quit Game"}) {
        QuickText(item, SDL_Rect{menu.x, menu.y + row * skip, 0, 0},
                  ColorOf(row == 1 ? UIColor::MenuSelect : UIColor::MenuItem));
        ++row;
    }
    QuickTinyText("small font label", ZONE_TITLESCREENVERSION.GetRect(), ColorOf(UIColor::NeutralGrey));
}

// Saves the renderer's picture; answers how many pixels are not black.
long SaveScreenshot(const std::string& path) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(GAME_RENDERER, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) return -1;
    long lit = -1;
    if (SDL_RenderReadPixels(GAME_RENDERER, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0) {
        lit = 0;
        for (int y = 0; y < h; ++y) {
            const auto* rowPixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) +
                                                                      (size_t)y * (size_t)shot->pitch);
            for (int x = 0; x < w; ++x) {
                if ((rowPixels[x] & 0x00FFFFFFu) != 0) ++lit;
            }
        }
        if (IMG_SavePNG(shot, path.c_str()) != 0) lit = -1;
    }
    SDL_FreeSurface(shot);
    return lit;
}

}  // namespace

// The X11 and D-Bus libraries behind a real display keep allocations until
// exit; in a sanitizer build that would turn every run into a leak report.
extern "C" int __lsan_is_turned_off() { return 1; }

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gfx_probe <out.png> [data folder]\n");
        return 1;
    }
    const std::string out = std::filesystem::absolute(argv[1]).string();
    const char* env = std::getenv("HV_SOURCE_DATA");
    const std::string data = argc > 2 ? argv[2] : env != nullptr ? env : "data";
    std::error_code ec;
    std::filesystem::current_path(data, ec);
    if (ec) {
        std::fprintf(stderr, "gfx_probe: no data folder %s\n", data.c_str());
        return 1;
    }

    InitI18nMsgModule();
    InitTermEncModule();
    InitTextUtilModule();
    Load_I18N_Default();
    InitSdlInitModule();
    InitSdlgfxModule();

    DrawScene();
    const long lit = SaveScreenshot(out);
    HVFlip();
    std::printf("gfx_probe: %s, %ld lit pixels\n", out.c_str(), lit);

    FinishSdlgfxModule();
    FinishSdlInitModule();
    FinishTextUtilModule();
    FinishTermEncModule();
    FinishI18nMsgModule();
    return lit > 0 ? 0 : 2;
}
