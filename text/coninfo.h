// Information panels of the text programs: a boxed panel of character cells
// that describes one gear (the stat panels of mecha and characters, titles
// for metaterrain, repair fuel and everything else, and a compass for gears
// on the map), the full character sheet and the injury report over the map
// zone, the conversation header, the weapon line, the map editor's status
// line, and the answers of the contract's other panels.
//
// Invariants: ZX1..ZY2 are the interior (box minus border) of the last
// panel opened, in absolute screen cells; CX and CY are the panel cursor,
// relative to that interior.  While a panel is written the terminal window
// is its interior; every operation here restores the whole-screen window
// before it returns.  Missing or freed gears draw nothing (GearInfo still
// frames and clears its box).  Numbers read from gears that index a table (a
// facing, a move mode, a form, a gender, a skill, a terrain) leave their
// item out when outside the table.
// Implementation files: coninfo.cpp (frame, printers, gear panels, colour
// rules), coninfo_stats.cpp (mecha and character panels),
// coninfo_screens.cpp (character screens and small panels).
#pragma once
#include <cstdint>
#include <string>

#include "kinds/damage.h"
#include "text/terminal.h"
#include "ui/colors.h"
#include "ui/geardisplay.h"
#include "ui/types.h"
#include "ui/zones.h"

extern uint8_t ZX1, ZY1, ZX2, ZY2;  // the panel interior, screen cells
extern uint8_t CX, CY;              // the panel cursor, from 1 in the interior

// ---------------------------------------------------------------------------
// Frame and printers

// Draws the box on the rectangle's edge cells and opens its interior as the
// current panel: cleared, the terminal window, the cursor at 1, 1.
void SetInfoZone(int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor border);
// A line centred in the panel (from column 1 when wider); then the next line
// from column 1.
void AI_Title(const std::string& text, UIColor color);
// Text starting at column tab of the current line.
void AI_PrintFromRight(const std::string& text, int16_t tab, UIColor color);
// Text ending just before column tab (starting at column 1 at the least).
void AI_PrintFromLeft(const std::string& text, int16_t tab, UIColor color);
// One character at the terminal cursor, unless it would land in one of the
// panel's last three columns.
void AI_PrintChar(char c, UIColor color);
void AI_PrintChar(char c, const TermColor& color);
// Down one line; the column stays.
void AI_NextLine();

// ---------------------------------------------------------------------------
// Gear panels

// The panel for a gear in the rectangle (ten rows at most from its top).
void GearInfo(GameBoard* gb, Gear* gear, int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor border,
              bool flag = false);
// Facing, height and motion of a gear on the map, inside the last panel.
void LocationInfo(Gear* gear, GameBoard* gb);
void MetaTerrainInfo(Gear* gear);
void RepairFuelInfo(Gear* gear);
void MiscInfo(GameBoard* gb, Gear* gear, bool flag);

// ---------------------------------------------------------------------------
// Colour rules

UIColor StatusColor(int32_t full, int32_t current);
UIColor EnduranceColor(int32_t full, int32_t current);
// By its hit points for an active part, else as nothing left.
UIColor HitsColor(Gear* part);
// By its armour totals; as nothing left for no gear.
UIColor ArmorColor(Gear* part);

// ---------------------------------------------------------------------------
// Mecha and character stat panels

// Status letters by status effect 1..25 (the first character is effect 1)
// and their colours.
inline constexpr const char* SX_CHAR = "PBRSHVTDRPAGLNZXSRSI@@@@@";
extern const TermColor SX_COLOR[25];

// Fill the current panel (eight interior rows).
void MekStatDisplay(Gear* mek);
void CharacterInfo(Gear* pc);
// The three-row figure of the gear's modules from the current panel row;
// the panel row is the same afterwards.
void DisplayModules(Gear* gear);
// Hunger, morale, overload, status-effect and ransacked marks on the
// current panel row from column 2.
void ShowStatus(Gear* gear);
// Background of a module by its armour: Magenta for none, Black while
// three quarters or more are left, Blue above a quarter, LightGray below.
UIColor ArmorDamageColor(Gear* part);

// ---------------------------------------------------------------------------
// Character screens and small panels

// The character sheet (of a mecha's pilot) in a box over the map zone.
void CharacterDisplay(Gear* gear, GameBoard* gb);
// The injury report in a box over the map zone.
void InjuryViewer(Gear* gear);
// The conversation header in its zone: name, description, reaction and
// patience meters.
void DisplayInteractStatus(GameBoard* gb, Gear* person, int16_t reaction, int16_t endurance);
// The weapon's name and description in the first menu zone.
void QuickWeaponInfo(Gear* weapon);
// The pen's terrain at the top of the info zone and the position in the
// clock zone.
void MapEditInfo(int16_t pen, int16_t palette, int16_t x, int16_t y);
// The rank of a statistic value, 0..7: STATRANK0 .. STATRANK7.
int16_t StatRank(int16_t value);

// ---------------------------------------------------------------------------
// The contract's other panels, answered with the nearest text panel: a gear
// panel in the zone (the information zone for the player's own), the
// character sheet and the injury report; the backpack header and portraits
// draw nothing (the text screens have no pictures).

void DisplayPCInfo(Gear* part, GameBoard* gb);
void DisplayTargetInfo(Gear* part, GameBoard* gb, UIZone zone);
void LongformGearInfo(Gear* part, GameBoard* gb, UIZone zone);
void PilotInfoForSelectingAMecha(Gear* pc, GameBoard* gb, UIZone zone);
void MechaInfoForSelectingAPilot(Gear* mek, GameBoard* gb, UIZone zone);
void MechaEngineeringInfo(Gear* mek, GameBoard* gb, UIZone zone);
void CharacterDisplay(Gear* pc, GameBoard* gb, UIZone zone);
// Draws the report and waits until Space, Escape or Backspace closes it.
void InjuryViewer(Gear* pc, RedrawProcedureType redraw);
void DrawBackpackHeader(GameBoard* gb, Gear* pc);
