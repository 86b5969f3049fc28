// The colour chooser: a modal screen on which the player picks the three
// colours a character's or a mecha's picture is repainted with (its pure
// red, yellow and green areas), watching the picture repaint live.  The
// answer is a colour string of nine numbers (three red-green-blue triples),
// the form of the "SDL_COLORS" attribute.
#pragma once
#include <cstdint>
#include <string>

#include "ui/types.h"

// What the three channels offer: every colour; clothing, skin and hair; the
// mecha's primary, secondary and detailing colours.  Any other mode acts
// as the first.
inline constexpr int16_t COLORMENU_MODE_ALLCOLORS = 0;
inline constexpr int16_t COLORMENU_MODE_CHARACTER = 1;
inline constexpr int16_t COLORMENU_MODE_MECHA = 2;

// Shows the image (a sheet of frames of the given size, animated through
// animFrames frames, 0 for a still one) in the given colours and lets the
// player change them; the chosen colour string, or the empty string when
// the player pressed Escape.
std::string SelectColorPalette(int16_t initMode, const std::string& imageName, const std::string& colorPalette,
                               int16_t imageWidth, int16_t imageHeight, int16_t animFrames,
                               RedrawProcedureType redrawer);
