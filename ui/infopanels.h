// Information panels that game logic asks for by name: the character
// sheet and injury report, the player's and the target's panels, the long
// descriptions of the inventory, shop and hangar screens, the conversation
// header with its gauges, and the small panels of the inventory, map editor,
// mecha assignment and mecha editor.  Each is drawn by its caller's redraw
// callback once per frame and keeps nothing between frames; a missing or
// removed gear draws nothing.
//
// CHAT_MESSAGE and CHAT_REACT carry the conversation's line and reaction
// from the conversation and service code to their redraw callbacks; they
// keep their last values between conversations.
#pragma once
#include <cstdint>
#include <string>

#include "ui/types.h"
#include "ui/zones.h"

// The line the current conversation or service screen shows (at most 255
// bytes), and the reaction the conversation panel shows.
extern std::string CHAT_MESSAGE;
extern int16_t CHAT_REACT;

// The player character's panel beside the map (ZONE_PCINFO): a mecha's or a
// character's status; any other gear nothing.
void DisplayPCInfo(Gear* part, GameBoard* gb);
// The target panel of any gear in the zone (ZONE_TARGETINFO, ZONE_CHARVIEWDESC).
void DisplayTargetInfo(Gear* part, GameBoard* gb, UIZone zone);
// The long description with its title (ZONE_BPINFO, ZONE_FHQINFO, ZONE_SHOPINFO).
void LongformGearInfo(Gear* part, GameBoard* gb, UIZone zone);
// The weapon's name and description line in ZONE_MENU1.
void QuickWeaponInfo(Gear* part);
// The character sheet (ZONE_CHARGENCHAR, ZONE_CHARVIEWCHAR); a mecha shows
// its pilot's.
void CharacterDisplay(Gear* pc, GameBoard* gb, UIZone zone);
// The modal injury report; returns when the player closes it.
void InjuryViewer(Gear* pc, RedrawProcedureType redrawer);
// The conversation header: name, job line, reaction and patience gauges and
// portrait; sets CHAT_REACT to react.
void DisplayInteractStatus(GameBoard* gb, Gear* npc, int16_t react, int16_t endurance);
// The inventory screens' header: the lancemate's name and its load.
void DrawBackpackHeader(GameBoard* gb, Gear* pc);
// The map editor's panel: the pen's terrain and the cursor position.
void MapEditInfo(int16_t pen, int16_t palette, int16_t x, int16_t y);
// The hangar's summaries (ZONE_FHQMENU1).
void PilotInfoForSelectingAMecha(Gear* pc, GameBoard* gb, UIZone zone);
void MechaInfoForSelectingAPilot(Gear* mek, GameBoard* gb, UIZone zone);
void MechaEngineeringInfo(Gear* mek, GameBoard* gb, UIZone zone);
