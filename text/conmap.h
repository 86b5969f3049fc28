// The glyph map view of the text programs: so far the terrain glyphs and
// their colours and the colour that marks a gear's side, which the info
// panels and the map editor's status line use.
//
// Invariants: TERRGFX and TERRCOLOR are fixed tables indexed by terrain
// 1..NUMTERR; a number outside that range has no glyph (TerrainGlyph gives a
// blank).  The terrain colours keep their own RGB values, which differ from
// the interface colours of the same names.
#pragma once
#include <array>
#include <string>

#include "board/locale.h"
#include "text/terminal.h"
#include "ui/colors.h"

// One glyph per terrain: terrain 1 is the first character.
inline constexpr const char* TERRGFX = ".=#=%..^^^.##.#..#+.=-##._#.#.#$###$$$.=-#";
// One colour per terrain, indexed 1..NUMTERR (entry 0 unused).
extern const std::array<TermColor, NUMTERR + 1> TERRCOLOR;

// The terrain's glyph; a blank for a number outside 1..NUMTERR.
std::string TerrainGlyph(int32_t terr);
// The terrain's colour; black for a number outside 1..NUMTERR.
TermColor TerrainColor(int32_t terr);

// NeutralGrey for no board or no gear; DarkGray for a gear that no longer
// works; PlayerBlue for team 1; EnemyRed, AllyPurple or NeutralBrown by the
// player team's attitude toward the gear's team.
UIColor TeamColor(GameBoard* gb, Gear* gear);
