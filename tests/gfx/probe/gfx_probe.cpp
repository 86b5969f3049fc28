// A look at the real window: opens the game window with the shipped data,
// writes log lines and a few blocks of text, and saves what the renderer
// drew as a PNG.  Run it under a display (xvfb-run -a) or the dummy driver:
//
//   gfx_probe <out.png> [data folder] [samples folder]
//
// The data folder defaults to $HV_SOURCE_DATA, else ./data.  With a samples
// folder it also saves a map sample and a panel sample of the art there.  Exit code 0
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
#include "gfx/sdlmenus.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "tests/gfx/probe/art_samples.h"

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
    // A real menu, drawn as SelectMenu draws it (second line highlighted),
    // with its page line and scroll bar.
    SHOW_MENUPAGE = true;
    SDL_SHOW_MENUSCROLLBAR = true;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENURIGHT);
    for (const char* item : {"Start RPG Campaign", "Load RPG Campaign", "Create Character", "Edit Map",
                             "View Design Files", "Arena Mode", "Options", "Quit Game"}) {
        AddRPGMenuItem(menu, item, 1);
    }
    menu->SelectItem = 2;
    menu->Active = true;
    DisplayMenu(menu, nullptr);
    DisposeRPGMenu(menu);
    QuickTinyText("small font label", ZONE_TITLESCREENVERSION.GetRect(), ColorOf(UIColor::NeutralGrey));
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
    const std::string samples = argc > 3 ? std::filesystem::absolute(argv[3]).string() : "";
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
    if (!samples.empty()) {
        std::filesystem::create_directories(samples, ec);
        std::printf("gfx_probe: %d art samples saved in %s\n", SaveArtSamples(samples), samples.c_str());
    }

    FinishSdlgfxModule();
    FinishSdlInitModule();
    FinishTextUtilModule();
    FinishTermEncModule();
    FinishI18nMsgModule();
    return lit > 0 ? 0 : 2;
}
