// Do-nothing forms of the two map-view services the attack replay uses, for
// front ends whose map view does not draw yet: a front end's own
// definitions take their place at link time.
#include <cstdint>

#include "ui/frontend.h"

__attribute__((weak)) void SDLCombatDisplay(GameBoard* /*board*/) {}

__attribute__((weak)) bool DisplayEffectAnimations(GameBoard* /*board*/, int16_t /*n*/) { return false; }
