// Types shared by every front end and the game logic that calls them: the
// redraw callback and the records of other subsystems that front-end calls
// pass by pointer or reference only.  Game logic includes ui/ headers, never
// a front end's own headers; each front end (graphical, text, scripted for
// tests) implements the same operations under the same names.
#pragma once

// The records below belong to the game logic; the contract only passes them.
struct Gear;       // a node of the gear tree (core/gears_base.h)
struct SAtt;       // a string-attribute node, also a line of a string list
struct GameBoard;  // the board of the scene being played (subsystem 3)
struct Point;      // a map position X, Y, Z (subsystem 3)

// A parameterless callback that repaints the screen behind a modal menu,
// prompt or pager; none (nullptr) when the caller has nothing to repaint.
// The text front ends accept it and ignore it.
using RedrawProcedureType = void (*)();
