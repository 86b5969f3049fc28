// The map editor of the title menu: terrain painted tile by tile on a blank
// 50 x 50 board, saved as a pre-drawn map in Series\ and loaded back.
//
// Invariants: the edited board lives only while EditMap runs; its clock is
// -1 so the play screen shows no clock.  The pen stays within 1..NUMTERR and
// the cursor and the mouse target on the map.  A saved map records every
// tile as not seen.  Only names of the form "MAP_" + text + ".txt" (letter
// case ignored), plain names inside Series\, are written, so no save reaches
// another folder or any other data file of Series\; files are replaced
// through a temporary file, and a map is copied into the board only when its
// record came in complete and sound.
#pragma once
#include <cstdint>
#include <string>

struct GameBoard;

// The editor's state while it runs.
struct MapEditState {
    int16_t Pen = 1;       // the terrain painted, 1..NUMTERR
    int16_t X = 1;         // the cursor
    int16_t Y = 1;
    int16_t TX = 1;        // the tile the mouse points at
    int16_t TY = 1;
    bool MouseMoved = false;  // the mouse, not a key, placed the cursor last
};

// Runs the editor on a fresh board until the player presses "Q".
void EditMap();

// Asks for a name and writes the board's tiles to Series\ + name.
void SaveMap(GameBoard* gb);
// Offers the maps of Series\ and reads the chosen one into the board.
void LoadMap(GameBoard* gb);
// Gives every tile the terrain; what the player has seen stays.
void ClearMap(GameBoard* gb, int16_t terrain);

// True for a name SaveMap writes: a plain file name (no "/", "\", ":", ".."
// or control byte) of the form "MAP_" + text + ".txt", letter case ignored.
bool IsMapFileName(const std::string& name);

void InitMapEditModule();
void FinishMapEditModule();
// Forgets the board of the redraw callback (tests).
void ResetMapEditModule();
