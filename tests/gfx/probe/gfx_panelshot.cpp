// A picture of the information panels with the shipped art: the long form
// of the mecha status panel of a shipped design in a framed box, beside a
// character's portrait over its backdrop, saved as a PNG for people to look
// at (the smoke run keeps it):
//
//   gfx_panelshot <out.png> [data folder]
//
// The data folder defaults to $HV_SOURCE_DATA, else ./data.  Exit code 0
// when the picture holds drawn pixels, 2 when it is blank, 1 on bad usage
// or when the design cannot be read.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlinit.h"
#include "kinds/hvchars.h"
#include "kinds/movement.h"
#include "tests/support/kindmodules.h"

#include "tests/gfx/probe/picture_args.h"

extern "C" int __lsan_is_turned_off() { return 1; }

int main(int argc, char** argv) {
    std::string out;
    if (!probe::EnterPictureDataFolder(argc, argv, "gfx_panelshot", out)) return 1;
    InitI18nMsgModule();
    InitTermEncModule();
    InitTextUtilModule();
    Load_I18N_Default();
    hvtest::StartKindModules();
    LoadParserMacros();
    InitSdlInitModule();
    InitSdlgfxModule();
    InitSdlInfoModule();

    GearPtr mek = LoadFile("Kestrel.txt", DESIGN_DIRECTORY);
    GearPtr pilot = NewGear(nullptr);
    pilot->G = GG_CHARACTER;
    for (int i = 1; i <= NUMGEARSTATS; ++i) pilot->Stat[i] = 12;
    SetNAtt(pilot->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 10);
    SetSAtt(pilot->SA, "SDL_COLORS <70 90 160 230 180 150 120 60 30>");
    long lit = 0;
    const bool loaded = mek != nullptr;  // DisposeGear clears the pointer
    if (loaded) {
        SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEMODE, MM_WALK);
        ClrScreen();
        const SDL_Rect panel{300, 150, 250, 300};
        InfoBox(panel);
        SetInfoZone(panel);
        MekStatDisplay(mek, nullptr, true);
        const SDL_Rect photo{150, 150, 100, 150};
        InfoBox(photo);
        // On a board, so the portrait takes the character's own colours.
        GameBoard* gb = NewMap();
        DrawPortrait(gb, pilot, photo, true);
        DisposeMap(gb);
        const SDL_Rect details{560, 150, 230, 440};
        InfoBox(details);
        LongformGearInfo(mek, nullptr, details);
        const SDL_Rect sheet{20, 440, 520, 155};
        InfoBox(sheet);
        SetInfoZone(sheet);
        CharacterInfo(pilot, nullptr, true);
        lit = SaveScreenshot(out);
        HVFlip();
        std::printf("gfx_panelshot: %s, %ld lit pixels\n", out.c_str(), lit);
    } else {
        std::fprintf(stderr, "gfx_panelshot: Design/Kestrel.txt could not be read\n");
    }
    DisposeGear(mek);
    DisposeGear(pilot);
    FinishSdlInfoModule();
    FinishSdlgfxModule();
    FinishSdlInitModule();
    FinishTextUtilModule();
    FinishTermEncModule();
    FinishI18nMsgModule();
    if (!loaded) return 1;
    return lit > 0 ? 0 : 2;
}
