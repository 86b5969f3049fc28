// The main program: starts every module in the game's fixed order, runs the
// title menu until the player quits, hands each other choice to its game
// mode, and finishes the modules in reverse order (the configuration file is
// written then).  Every program (graphical, terminal, GDI) has this body.
#pragma once
#include <cstdint>

// Title menu values.
inline constexpr int32_t TITLE_NEW_ARENA_UNIT = 1;
inline constexpr int32_t TITLE_LOAD_ARENA_UNIT = 2;
inline constexpr int32_t TITLE_CREATE_CHARACTER = 3;
inline constexpr int32_t TITLE_START_CAMPAIGN = 4;
inline constexpr int32_t TITLE_LOAD_CAMPAIGN = 5;
inline constexpr int32_t TITLE_EDIT_MAP = 6;
inline constexpr int32_t TITLE_VIEW_DESIGNS = 7;
inline constexpr int32_t TITLE_COLOR_SELECTOR = 8;
inline constexpr int32_t TITLE_VERSION_LINE = 0;
inline constexpr int32_t TITLE_QUIT = -1;

// Runs the program.  The first argument, when given, names the user folder.
// Answers the exit code (0 after "Quit Game"); start-up failures end the
// program inside the failing module with their own exit codes.
int MainProgram(int argc, char** argv);

// Repaints the title screen behind the title menu: backdrop, menu box,
// logo, version line (graphical program).
void MainMenuRedraw();

// The title screen before its menu or a notice: the version line (the
// text programs clear the screen first; the graphical program's backdrop
// comes with PrepOpening and MainMenuRedraw).
void DrawTitleVersion();

// Shows each notice kept for the title screen (core/notices.h) in a framed
// box over it, until the player confirms it (Return on its one item, or
// Escape); the text programs then draw the title screen afresh.
void ShowTitleNotices();
