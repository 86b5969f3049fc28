// Characters' portraits: the picture files "por_" + gender letter + "_" ...
// of Image\, one chosen once per character (by gender, age, looks and
// whether it pilots a mecha) and stored on it as "SDL_PORTRAIT", drawn in
// the character's own colours.  Character creation offers the list of a
// gender's files; conversations and shops draw the portrait into a zone.
#pragma once
#include <string>

#include "ui/types.h"
#include "ui/zones.h"

// A new list of bare portrait file names for the character's gender (every
// gender's for none or another value); the caller frees it.
SAtt* DefaultPortraitList(Gear* npc);
// The character's portrait file, chosen and stored when it has no valid
// one; empty when it has none (animals and monsters, no gear).
std::string PortraitName(Gear* npc);
// The portrait in the zone, over the backdrop when asked; the gear's map
// sprite when it has no portrait or is not sentient.
void DrawPortrait(GameBoard* gb, Gear* npc, UIZone zone, bool withBackground);
