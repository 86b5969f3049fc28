// Colour names that game logic passes to the front ends (menu colours, text
// colours, the status colours of the information panels).  Logic names a
// colour; each front end maps the name to what it draws with: the graphical
// front end to the configurable interface colours of core/ui4hv.h (and fixed
// RGB values for the terminal names), the text front ends to their fixed cell
// colours.  The first group are the interface colours of the configuration
// file in its order; the second group are the sixteen terminal colours.
#pragma once
#include <cstdint>

enum class UIColor : uint8_t {
    // Interface colours (configuration "COLOR" rows, same order).
    StdBlack,
    StdWhite,
    MenuItem,
    MenuSelect,
    PlayerBlue,
    AllyPurple,
    EnemyRed,
    NeutralGrey,
    DarkGrey,
    InfoGreen,
    InfoHiLight,
    TextboxGrey,
    NeutralBrown,
    BorderBlue,
    BrightYellow,
    StatusPerfect,
    StatusOK,
    StatusFair,
    StatusBad,
    StatusCritical,
    StatusKO,
    // Interface colour of the text programs only.
    TerrainGreen,
    // Terminal colours, in the order of their colour bytes 0..15.
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

inline constexpr int NUM_UICOLORS = static_cast<int>(UIColor::White) + 1;
