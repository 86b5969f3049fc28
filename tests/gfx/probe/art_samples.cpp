// The map sample of the generated art for people to look at: the map view
// of a sample board (map_sample.cpp).  The information panels draw their own
// picture (gfx_panelshot).
#include "tests/gfx/probe/art_samples.h"

#include <string>

#include "gfx/sdlgfx.h"

int SaveArtSamples(const std::string& folder) {
    int saved = 0;
    DrawBoardMapSample();
    if (SaveScreenshot(folder + "/map-sample.png") > 0) ++saved;
    return saved;
}
