// Helpers of the chip viewer's tests: the viewer opened beside the game
// window under SDL's dummy video driver, diagrams written as PNG files into
// the chip folders of the data copy, and the colour of a cursor's corner.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "chips/qrl_init.h"
#include "chips/qrl_viewer.h"
#include "core/ui4hv.h"
#include "platform/paths.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/sandbox.h"

namespace viewertest {

// An n x m cell diagram, with or without alpha, in the given colour.
inline void WriteDiagram(const std::string& path, int cellsX, int cellsY, bool alpha, SDL_Color c = {40, 40, 60, 255}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int w = QRLVIEWER_PITCH * cellsX + QRLVIEWER_GAPSIZE;
    const int h = QRLVIEWER_PITCH * cellsY + QRLVIEWER_GAPSIZE;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// The top-left pixel of a cursor file: what a stamp leaves at a cell's corner.
inline SDL_Color CursorCorner(const char* file) {
    SDL_Color c{0, 0, 0, 0};
    SDL_Surface* s = IMG_Load(NativePath(file).c_str());
    if (s == nullptr) return c;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels);
    c = SDL_Color{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

inline bool SameRGB(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The game window and the viewer; the chip folders point into the data
// copy (system) and a folder beside it (user).
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::OpenGraphics();
        savedSystem_ = QRL_SYSTEMDIRECTORY;
        savedUser_ = QRL_USERDIRECTORY;
        QRL_SYSTEMDIRECTORY = "LuaData\\";
        QRL_USERDIRECTORY = hvtest::Root() + "/userlua/";
        std::filesystem::remove_all(hvtest::Root() + "/userlua");
        saved_ = {QRLVIEWER_SCREENSIZE_WIDTH, QRLVIEWER_SCREENSIZE_HEIGHT, QRLVIEWER_SCREENPOS_X, QRLVIEWER_SCREENPOS_Y,
                  SDL_SCROLLBAR_SIZE};
        QRLVIEWER_SCREENSIZE_WIDTH = 300;
        QRLVIEWER_SCREENSIZE_HEIGHT = 240;
        QRLVIEWER_SCREENPOS_X = -1;
        QRLVIEWER_SCREENPOS_Y = -1;
        SDL_SCROLLBAR_SIZE = 12;
        InitQrlViewerModule();
    }
    void TearDown() override {
        FinishQrlViewerModule();
        QRL_SYSTEMDIRECTORY = savedSystem_;
        QRL_USERDIRECTORY = savedUser_;
        QRLVIEWER_SCREENSIZE_WIDTH = saved_[0];
        QRLVIEWER_SCREENSIZE_HEIGHT = saved_[1];
        QRLVIEWER_SCREENPOS_X = saved_[2];
        QRLVIEWER_SCREENPOS_Y = saved_[3];
        SDL_SCROLLBAR_SIZE = saved_[4];
    }
    SDL_Color PixelAtCell(int16_t x, int16_t y) {
        const SDL_Point p = CellCorner(x, y);
        SDL_Color c{0, 0, 0, 0};
        EXPECT_TRUE(QRL_Viewer_DiagramPixel(p.x, p.y, c));
        return c;
    }

private:
    std::string savedSystem_, savedUser_;
    std::array<int16_t, 5> saved_{};
};

}  // namespace viewertest
