// Gear panels that game logic asks for by name where the text programs
// describe a gear in a framed panel of their own, and the picker that lets
// the player choose a mecha at the start of a scene.
//
// DisplayGearInfo: the text programs frame the panel in the colour of the
// gear's side and fill it by the gear's kind; the graphical program draws
// its target panel in the zone; the scripted front end records the call.
// With the flag on a gear that is freed or marked for disposal is described
// too.  The forms without a zone use the information zone; the forms without
// a flag add, for a gear on the map, its facing, height and motion.
#pragma once
#include "ui/types.h"
#include "ui/zones.h"

void DisplayGearInfo(Gear* gear, GameBoard* gb, UIZone zone, bool flag);
void DisplayGearInfo(Gear* gear, GameBoard* gb, bool flag);
void DisplayGearInfo(Gear* gear, GameBoard* gb, UIZone zone);
void DisplayGearInfo(Gear* gear, GameBoard* gb);

// Game logic over the menu operations (every program runs the same one):
// a menu in the zone, which cannot be cancelled, of the team-1 mecha of the
// list; the one chosen becomes the character's mecha and the choice is
// reported in the message log ("SELECTMECHA_NoMeks" and no menu when the
// list holds none).
void MechaSelectionMenu(Gear* list, Gear* pc, UIZone zone);
