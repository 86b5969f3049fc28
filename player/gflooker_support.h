// Helpers the looker's source files share; not for other modules.
#pragma once
#include <cstdint>

struct GameBoard;

namespace looker {

// The graphical program (mouse, two tiles, redraw callbacks) rather than a
// text program.
bool Graphical();
// Is the key the one bound to the key-map command?
bool IsKey(uint8_t key, int command);
// The board direction 0..7 of a direction command's key; -1 for any other.
int DirectionOfKey(uint8_t key);
// The surface height of the tile's terrain (0 off the map).
int16_t TileAltitude(const GameBoard* GB, int16_t x, int16_t y);

}  // namespace looker

// The mark of the last description: ' ' none, ':' plain, '=' the described
// gear sees the origin, '*' it does not.
char LookerDescMark();
