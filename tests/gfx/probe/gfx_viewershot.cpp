// A picture of the chip viewer with the shipped default diagram and a few
// reports stamped on it, saved as a PNG for people to look at (the smoke run
// keeps it):
//
//   gfx_viewershot <out.png> [data folder]
//
// The data folder defaults to $HV_SOURCE_DATA, else ./data.  Exit code 0
// when the picture holds drawn pixels, 2 when it is blank, 1 on bad usage.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chips/qrl_init.h"
#include "chips/qrl_viewer.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "gfx/sdlinit.h"
#include "ui/chipviewer.h"

#include "tests/gfx/probe/picture_args.h"

extern "C" int __lsan_is_turned_off() { return 1; }

int main(int argc, char** argv) {
    std::string out;
    if (!probe::EnterPictureDataFolder(argc, argv, "gfx_viewershot", out)) return 1;
    InitI18nMsgModule();
    InitTermEncModule();
    Load_I18N_Default();
    InitSdlInitModule();
    QRL_SYSTEMDIRECTORY = "LuaData\\";
    InitQrlViewerModule();
    // Two decisions of the default chip: the first becomes the trail.
    QRL_Viewer_InitTracer("QRLdefault");
    QRL_Viewer_StartTracer();
    for (const char* report : {"1-1,", "3-1,", "4-1,"}) QRL_Viewer_ShowTracer(report);
    QRL_Viewer_RefreshTracer();
    for (const char* report : {"1-1,", "1-2,2-2,", "4-2,"}) QRL_Viewer_ShowTracer(report);
    QRL_Viewer_RefreshTracer();
    QRL_Viewer_Flip();

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(QRLVIEWER_RENDERER, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    long lit = -1;
    if (shot != nullptr && SDL_RenderReadPixels(QRLVIEWER_RENDERER, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                                shot->pitch) == 0) {
        lit = 0;
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const uint8_t*>(shot->pixels) + (size_t)y * (size_t)shot->pitch;
            for (int x = 0; x < w; ++x) lit += (row[4 * x] | row[4 * x + 1] | row[4 * x + 2]) != 0;
        }
        if (IMG_SavePNG(shot, out.c_str()) != 0) lit = -1;
    }
    if (shot != nullptr) SDL_FreeSurface(shot);
    FinishQrlViewerModule();
    FinishSdlInitModule();
    if (lit < 0) {
        std::fprintf(stderr, "gfx_viewershot: the picture could not be saved\n");
        return 1;
    }
    std::printf("gfx_viewershot: %ld lit pixels in %s\n", lit, out.c_str());
    return lit > 0 ? 0 : 2;
}
