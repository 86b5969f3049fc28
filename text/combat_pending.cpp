// A stand-in, defined weak, for the map-view service the attack replay uses
// to play animations, while the text map view does not provide it yet: no
// animation is played (the messages and sounds of the replay are).  The
// text map view's own definition takes its place.
#include <cstdint>

#include "ui/frontend.h"

__attribute__((weak)) bool DisplayEffectAnimations(GameBoard* /*board*/, int16_t /*n*/) { return false; }
