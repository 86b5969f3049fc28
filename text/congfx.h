// Screen zones, colours and frames of the text programs.  Every screen area
// is a numbered zone of cells (1..37), fitted to the screen size once at
// start-up; the game logic's zone names map onto these numbers.  The
// interface colours are fixed here, each carrying the GDI terminal's colour
// byte and the SDL2 terminal's RGB value.  Frames are drawn with the box
// characters of the installed terminal and character set.
//
// Invariants: ScreenZone, ScreenColumns and ScreenRows are set by
// CheckDimensions and read-only afterwards; every fitted zone lies within a
// screen of at most 255 x 255 cells.  Every operation that narrows the
// terminal window restores the whole-screen window before it returns, except
// ClipZone itself.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "text/terminal.h"
#include "ui/colors.h"
#include "ui/zones.h"

inline constexpr int NumZones = 37;

// Zone numbers.
inline constexpr int ZONE_MAP = 1;
inline constexpr int ZONE_CLOCK = 2;
inline constexpr int ZONE_INFO = 3;
inline constexpr int ZONE_MENU = 4;
inline constexpr int ZONE_MENU1 = 5;
inline constexpr int ZONE_MENU2 = 6;
inline constexpr int ZONE_DIALOG = 7;
inline constexpr int ZONE_HQPILOTS = 8;
inline constexpr int ZONE_HQMECHA = 9;
inline constexpr int ZONE_CHARGENMENU = 10;
inline constexpr int ZONE_CHARGENDESC = 11;
inline constexpr int ZONE_INTERACTSTATUS = 12;
inline constexpr int ZONE_INTERACTMENU = 13;
inline constexpr int ZONE_INTERACTMSG = 14;
inline constexpr int ZONE_INTERACTTOTAL = 15;
inline constexpr int ZONE_DUMMY16 = 16;
inline constexpr int ZONE_EQPMENU = 17;
inline constexpr int ZONE_INVMENU = 18;
inline constexpr int ZONE_CHARGENPROMPT = 19;
inline constexpr int ZONE_BIOGRAPHY = 20;
inline constexpr int ZONE_SKILLGENMENU = 21;
inline constexpr int ZONE_SKILLGENDESC = 22;
inline constexpr int ZONE_SUBINFO = 23;
inline constexpr int ZONE_FACTORY_CAPTION = 24;
inline constexpr int ZONE_FACTORY_PARTS = 25;
inline constexpr int ZONE_YESNOTOTAL = 26;
inline constexpr int ZONE_YESNOPROMPT = 27;
inline constexpr int ZONE_MEMOTEXT = 27;
inline constexpr int ZONE_YESNOMENU = 28;
inline constexpr int ZONE_MEMOMENU = 28;
inline constexpr int ZONE_USAGEPROMPT = 29;
inline constexpr int ZONE_USAGEMENU = 30;
inline constexpr int ZONE_MORETEXT = 31;
inline constexpr int ZONE_HQMENU = 32;
inline constexpr int ZONE_HQMENU2 = 33;
inline constexpr int ZONE_HQMENU3 = 34;
inline constexpr int ZONE_TEXTINPUTPROMPT = 35;
inline constexpr int ZONE_TEXTINPUT = 36;
inline constexpr int ZONE_TEXTINPUTBIGBOX = 37;

// A zone's cells, inclusive, 1-based.
struct ZoneRect {
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The fitted zones, indexed 1..NumZones (entry 0 unused).
extern std::array<ZoneRect, NumZones + 1> ScreenZone;
// The zones as stored, before fitting: 0 or less counts from the right or
// bottom edge.
extern const std::array<ZoneRect, NumZones + 1> StoredZone;
// The screen size in cells, fitted by CheckDimensions from the configured
// SCREENCOLUMNS, SCREENROWS and CUI_SCREENSIZE (the configuration itself is
// left as the player set it).
extern uint8_t ScreenColumns;
extern uint8_t ScreenRows;

// The cell zone of a zone name of the game logic; 0 for names the text
// screens have no zone for (pictures, "no zone").
int TextZoneNumber(UIZone zone);
// The fitted rectangle of a zone name; all 0 for names without a zone.
ZoneRect ZoneOf(UIZone zone);

// A colour name as the terminals take it.
TermColor ColorOf(UIColor color);
void TextColor(UIColor color);
void TextBackground(UIColor color);

// The seven box characters: corners, edges and the yes/no separator.
struct BoxChars {
    uint8_t UL, UR, LL, LR, Horizontal, Vertical, Separator;
};
inline constexpr BoxChars BOXCHARS_SDL{218, 191, 192, 217, 196, 179, 196};
inline constexpr BoxChars BOXCHARS_GDI{213, 184, 212, 190, 205, 179, '~'};
inline constexpr BoxChars BOXCHARS_I18N{'+', '+', '+', '+', '-', '|', '~'};
// The set for the installed terminal and TERMINAL_CHARSET.
BoxChars CurrentBoxChars();
// The map-edge markers of DrawMapBorder on the installed terminal: above,
// below, left, right.
struct MapBorderMarks {
    std::string Top, Bottom, Left, Right;
};
MapBorderMarks CurrentMapBorderMarks();

// Fits the zone table and the screen size (module start runs it).
void CheckDimensions();
// A value of 0 or less becomes value + limit.
void AnchorEdge(int16_t& value, int16_t limit);
// The terminal window := the zone (cursor to its top-left cell), and the
// whole screen.
void ClipZone(int zone);
void MaxClipZone();
// Clears the zone to black and restores the whole-screen window.
void ClrZone(int zone);
void ClrZone(UIZone zone);
// Boxes on a rectangle's edge cells, on a zone's edge cells, and one cell
// outside a zone.
void DrawZoneBorder(int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor color);
void DrawZoneBorder(int zone, UIColor color);
void DrawExtBorder(int zone, UIColor color);
// The cyan frame around the map zone, with a marker on each side where the
// map goes on beyond the view.
void DrawMapBorder(bool north, bool east, bool south, bool west);
// Frames of the backpack screen and of the character generator.
void DrawBPBorder();
void DrawCharGenBorder();
// The yes/no and memo boxes: cleared, framed and split by the separator row.
void SetupYesNoDisplay();
void SetupMemoDisplay();
// The conversation frame in the colour.
void SetupInteractDisplay(UIColor color);
// Clears the current window and redraws the message log.
void SetupHQDisplay();

// Module start ("DEBUG: congfx", then CheckDimensions) and end.
void InitCongfxModule();
void FinishCongfxModule();
