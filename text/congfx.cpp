// Zones, colours and frames of the text screens.
#include "text/congfx.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "text/context.h"
#include "ui/frontend.h"

// Row layout: X1, Y1, X2, Y2 as stored; 0 or less counts from the right or
// bottom edge.
const std::array<ZoneRect, NumZones + 1> StoredZone{{
    {0, 0, 0, 0},
    {2, 2, -32, -6},       // 1 map
    {-30, -5, -1, -5},     // 2 clock
    {-30, 1, -1, 10},      // 3 info
    {-30, 11, -1, -6},     // 4 menu
    {-30, 11, -1, 14},     // 5 menu 1
    {-30, 15, -1, -6},     // 6 menu 2
    {1, -4, -1, 0},        // 7 dialog (message log)
    {3, 3, -62, -6},       // 8 HQ pilots
    {-60, 3, -32, -6},     // 9 HQ mecha
    {-29, 4, -2, 0},       // 10 character generator menu
    {2, -4, -32, 0},       // 11 character generator description
    {2, 2, 46, 5},         // 12 conversation status (centred)
    {2, 13, 46, 19},       // 13 conversation menu (centred)
    {2, 6, 46, 12},        // 14 conversation message (centred)
    {1, 1, 47, 20},        // 15 conversation frame (centred)
    {-71, -15, -40, -12},  // 16
    {4, 3, 44, 7},         // 17 equipment menu (centred)
    {4, 9, 44, 18},        // 18 inventory menu (centred)
    {-28, 2, -3, 2},       // 19 character generator prompt
    {4, -10, -34, -6},     // 20 biography
    {-29, -21, -2, -10},   // 21 skill menu
    {-28, -7, -3, -2},     // 22 skill description
    {-29, 2, -2, 9},       // 23 sub-info
    {2, 2, -32, -20},      // 24 factory caption
    {2, -18, -32, -6},     // 25 factory parts
    {-69, -21, -37, -9},   // 26 yes/no box
    {-68, -20, -38, -13},  // 27 yes/no prompt, memo text
    {-68, -11, -38, -10},  // 28 yes/no menu, memo menu
    {-68, -20, -38, -17},  // 29 usage prompt
    {-68, -15, -38, -10},  // 30 usage menu
    {1, 1, -1, -1},        // 31 pager
    {-30, 11, -1, -6},     // 32 HQ menu
    {3, -6, -1, -1},       // 33 HQ menu 2
    {-30, -5, -1, -4},     // 34 HQ menu 3
    {-71, -15, -10, -13},  // 35 text input prompt
    {-71, -12, -10, -12},  // 36 text input
    {-71, -15, -10, -12},  // 37 text input box
}};

// The zones in use. Until CheckDimensions runs they are a plain copy of the stored table, with
// edges of 0 or less not yet turned into screen cells.
std::array<ZoneRect, NumZones + 1> ScreenZone = StoredZone;
// A side is held in a byte, so 255 is the largest grid CheckDimensions can hand on.
uint8_t ScreenColumns = 80;
uint8_t ScreenRows = 25;

namespace {

// The zones laid out for a 78 x 25 screen and centred on larger ones.
bool IsCentredZone(int z) { return z == 12 || z == 13 || z == 14 || z == 15 || z == 17 || z == 18; }

void DrawBox(const ZoneRect& r, UIColor color) { DrawZoneBorder(r.X1, r.Y1, r.X2, r.Y2, color); }

// The rectangle one cell larger on each side, for a frame that leaves the zone's own cells free.
// It reads ScreenZone, so the result follows the current layout.
ZoneRect Outside(int zone) {
    const ZoneRect& z = ScreenZone[zone];
    return ZoneRect{(int16_t)(z.X1 - 1), (int16_t)(z.Y1 - 1), (int16_t)(z.X2 + 1), (int16_t)(z.Y2 + 1)};
}

// Writes one raw byte, not a UTF-8 character. The cursor is set each time because Write moves it
// on.
void PutChar(int16_t x, int16_t y, uint8_t c) {
    GotoXY(x, y);
    Write(std::string(1, (char)c));
}

// Shared by the yes/no and memo boxes: clears the whole box, frames it on its own edge cells, then
// rules off the row above the menu. On an 80 x 25 layout the menu covers columns 12 to 42 from row
// 14, so the line is 31 characters on row 13, just below the prompt that ends on row 12.
void SetupBoxWithSeparator(UIColor color) {
    ClrZone(ZONE_YESNOTOTAL);
    DrawZoneBorder(ZONE_YESNOTOTAL, color);
    const ZoneRect& menu = ScreenZone[ZONE_YESNOMENU];
    TextColor(color);
    TextBackground(UIColor::Black);
    GotoXY(menu.X1, (int16_t)(menu.Y1 - 1));
    // The floor of 0 keeps an inverted zone from turning into a huge unsigned length.
    Write(std::string((size_t)std::max(menu.X2 - menu.X1 + 1, 0), (char)CurrentBoxChars().Separator));
}

}  // namespace

// Maps the front end's zones to rows of StoredZone. Several share a number, so writing to one
// overwrites the other: ZONE_INFO, ZONE_PCINFO and ZONE_SHOPINFO are all zone 3. The result 0
// means that the text screen has no place for the zone; ClrZone then does nothing and ZoneOf
// returns a default ZoneRect. A new zone needs a case here, or it falls through to 0.
int TextZoneNumber(UIZone zone) {
    switch (zone) {
        case UIZone::None: return 0;
        case UIZone::ZONE_MAP: return 1;
        case UIZone::ZONE_CLOCK: return 2;
        case UIZone::ZONE_INFO: return 3;
        case UIZone::ZONE_PCINFO: return 3;
        case UIZone::ZONE_DIALOG: return 7;
        case UIZone::ZONE_SUBINFO: return 23;
        case UIZone::ZONE_TARGETINFO: return 3;
        case UIZone::ZONE_TARGETDISTANCE: return 2;
        case UIZone::ZONE_MENU: return 4;
        case UIZone::ZONE_MENU1: return 5;
        case UIZone::ZONE_MENU2: return 6;
        case UIZone::ZONE_MENURIGHT: return 4;
        case UIZone::ZONE_MENU1RIGHT: return 5;
        case UIZone::ZONE_MENU2RIGHT: return 6;
        case UIZone::ZONE_MENU11RIGHT: return 5;
        case UIZone::ZONE_MENU12RIGHT: return 5;
        case UIZone::ZONE_CENTERMENU: return 4;
        case UIZone::ZONE_GAMEOPTIONMENU: return 4;
        case UIZone::ZONE_TITLESCREENLOGO: return 0;
        case UIZone::ZONE_TITLESCREENMENU: return 10;
        case UIZone::ZONE_TITLESCREENVERSION: return 0;
        case UIZone::ZONE_HQPILOTS: return 8;
        case UIZone::ZONE_HQMECHA: return 9;
        case UIZone::ZONE_HQMENU: return 32;
        case UIZone::ZONE_HQMENU2: return 33;
        case UIZone::ZONE_HQMENU3: return 34;
        case UIZone::ZONE_FHQTITLE: return 2;
        case UIZone::ZONE_FHQMENU: return 4;
        case UIZone::ZONE_FHQMENU1: return 5;
        case UIZone::ZONE_FHQMENU2: return 6;
        case UIZone::ZONE_FHQINFO: return 3;
        case UIZone::ZONE_CHARGENCAPTION: return 19;
        case UIZone::ZONE_CHARGENCHAR: return 1;
        case UIZone::ZONE_CHARGENDESC: return 11;
        case UIZone::ZONE_CHARGENHINT: return 11;
        case UIZone::ZONE_CHARGENMENU: return 10;
        case UIZone::ZONE_CHARGENPROMPT: return 19;
        case UIZone::ZONE_SKILLGENMENU: return 21;
        case UIZone::ZONE_SKILLGENDESC: return 22;
        case UIZone::ZONE_BIOGRAPHY: return 20;
        case UIZone::ZONE_CHARVIEWCAPTION: return 2;
        case UIZone::ZONE_CHARVIEWCHAR: return 1;
        case UIZone::ZONE_CHARVIEWDESC: return 3;
        case UIZone::ZONE_CHARVIEWMENU: return 4;
        case UIZone::ZONE_INTERACTTOTAL: return 15;
        case UIZone::ZONE_INTERACTSTATUS: return 12;
        case UIZone::ZONE_INTERACTMSG: return 14;
        case UIZone::ZONE_INTERACTMENU: return 13;
        case UIZone::ZONE_INTERACTINFO: return 12;
        case UIZone::ZONE_INTERACTPHOTO: return 0;
        case UIZone::ZONE_INTERACTPHOTOFRAME: return 0;
        case UIZone::ZONE_PHONEINSTRUCTIONS: return 2;
        case UIZone::ZONE_EQPMENU: return 17;
        case UIZone::ZONE_INVMENU: return 18;
        case UIZone::ZONE_BPTOTAL: return 15;
        case UIZone::ZONE_BPHEADER: return 3;
        case UIZone::ZONE_BPINFO: return 4;
        case UIZone::ZONE_BPINSTRUCTIONS: return 2;
        case UIZone::ZONE_FACTORY_CAPTION: return 24;
        case UIZone::ZONE_FACTORY_PARTS: return 25;
        case UIZone::ZONE_SHOPTOP: return 15;
        case UIZone::ZONE_SHOPBOTTOM: return 13;
        case UIZone::ZONE_SHOPMENU: return 13;
        case UIZone::ZONE_SHOPINFO: return 3;
        case UIZone::ZONE_SHOPCASH: return 2;
        case UIZone::ZONE_SHOPTEXT: return 14;
        case UIZone::ZONE_SHOPNPCNAME: return 12;
        case UIZone::ZONE_SHOPNPCPORTRAIT: return 0;
        case UIZone::ZONE_SHOPPCNAME: return 12;
        case UIZone::ZONE_SHOPPCPORTRAIT: return 0;
        case UIZone::ZONE_YESNOTOTAL: return 26;
        case UIZone::ZONE_YESNOPROMPT: return 27;
        case UIZone::ZONE_YESNOMENU: return 28;
        case UIZone::ZONE_MEMOTOTAL: return 26;
        case UIZone::ZONE_MEMOTEXT: return 27;
        case UIZone::ZONE_MEMOMENU: return 28;
        case UIZone::ZONE_USAGEPROMPT: return 29;
        case UIZone::ZONE_USAGEMENU: return 30;
        case UIZone::ZONE_TEXTINPUTBIGBOX: return 37;
        case UIZone::ZONE_TEXTINPUTPROMPT: return 35;
        case UIZone::ZONE_TEXTINPUT: return 36;
        case UIZone::ZONE_MORETEXT: return 31;
        case UIZone::ZONE_MOREPROMPT: return 0;
        case UIZone::ZONE_DUMMY16: return 16;
    }
    return 0;
}

ZoneRect ZoneOf(UIZone zone) {
    const int n = TextZoneNumber(zone);
    // Row 0 of the table is a filler, so 0 is turned away here and not used as an index.
    return n >= 1 && n <= NumZones ? ScreenZone[n] : ZoneRect{};
}

TermColor ColorOf(UIColor color) {
    // Terminal colours: byte, then the SDL2 terminal's RGB.
    static constexpr TermColor terminal[16] = {
        {0, 0, 0, 0},       {1, 0, 0, 192},     {2, 0, 128, 0},     {3, 0, 128, 128},
        {4, 192, 0, 0},     {5, 128, 0, 128},   {6, 128, 96, 0},    {7, 192, 192, 192},
        {8, 128, 128, 128}, {9, 0, 0, 255},     {10, 0, 255, 0},    {11, 0, 255, 255},
        {12, 255, 0, 0},    {13, 255, 0, 255},  {14, 255, 255, 0},  {15, 255, 255, 255},
    };
    // The index into the table equals the colour's terminal byte. Different UI colours may land on
    // the same entry, so they cannot be told apart on screen: TerrainGreen, InfoGreen and StatusOK
    // all give entry 2.
    switch (color) {
        case UIColor::StdBlack: return terminal[0];
        case UIColor::StdWhite: return terminal[15];
        case UIColor::MenuItem: return terminal[3];
        case UIColor::MenuSelect: return terminal[11];
        case UIColor::TerrainGreen: return terminal[2];
        case UIColor::PlayerBlue: return terminal[9];
        case UIColor::AllyPurple: return terminal[13];
        case UIColor::EnemyRed: return terminal[4];
        case UIColor::NeutralGrey: return terminal[7];
        case UIColor::InfoGreen: return terminal[2];
        case UIColor::InfoHiLight: return terminal[10];
        // This brown takes the bright yellow of entry 14, while UIColor::Brown takes entry 6.
        case UIColor::NeutralBrown: return terminal[14];
        case UIColor::BorderBlue: return terminal[1];
        // Names the text screens take as terminal colours.
        case UIColor::DarkGrey: return terminal[8];
        case UIColor::TextboxGrey: return terminal[7];
        case UIColor::BrightYellow: return terminal[14];
        case UIColor::StatusPerfect: return terminal[10];
        case UIColor::StatusOK: return terminal[2];
        case UIColor::StatusFair: return terminal[14];
        case UIColor::StatusBad: return terminal[12];
        case UIColor::StatusCritical: return terminal[4];
        case UIColor::StatusKO: return terminal[8];
        case UIColor::Black: return terminal[0];
        case UIColor::Blue: return terminal[1];
        case UIColor::Green: return terminal[2];
        case UIColor::Cyan: return terminal[3];
        case UIColor::Red: return terminal[4];
        case UIColor::Magenta: return terminal[5];
        case UIColor::Brown: return terminal[6];
        case UIColor::LightGray: return terminal[7];
        case UIColor::DarkGray: return terminal[8];
        case UIColor::LightBlue: return terminal[9];
        case UIColor::LightGreen: return terminal[10];
        case UIColor::LightCyan: return terminal[11];
        case UIColor::LightRed: return terminal[12];
        case UIColor::LightMagenta: return terminal[13];
        case UIColor::Yellow: return terminal[14];
        case UIColor::White: return terminal[15];
    }
    // A value without a case comes out as light grey, which stays readable on black.
    return terminal[7];
}

void TextColor(UIColor color) { TextColor(ColorOf(color)); }
void TextBackground(UIColor color) { TextBackground(ColorOf(color)); }

BoxChars CurrentBoxChars() {
    // The character set is tested before the terminal kind: the GDI and SDL sets are used only
    // with ISO8859-1, and any other set takes the I18N characters on both terminals.
    if (TERMINAL_CHARSET != "ISO8859-1") return BOXCHARS_I18N;
    return TermKind() == TerminalKind::Gdi ? BOXCHARS_GDI : BOXCHARS_SDL;
}

MapBorderMarks CurrentMapBorderMarks() {
    // The top and bottom marks are five characters wide and the side marks one. DrawMapBorder's
    // centring counts on these widths.
    if (TermKind() == TerminalKind::Gdi) {
        return MapBorderMarks{std::string(5, '\x1E'), std::string(5, '\x1F'), "\x11", "\x10"};
    }
    return MapBorderMarks{"+++++", "+++++", "+", "+"};
}

// Turns an edge counted from the far side into a cell: with a limit of 25, 0 becomes 25 and -5
// becomes 20. Positive values pass unchanged, so calling it again on a finished edge does no harm.
void AnchorEdge(int16_t& value, int16_t limit) {
    if (value <= 0) value = (int16_t)(value + limit);
}

// Works in two steps. The zones are first laid out on the base screen, reduced to the requested
// size where that is smaller; if a larger size was requested, the finished zones are then
// stretched to it. The results go to ScreenZone, ScreenColumns and ScreenRows, which the drawing
// code reads.
void CheckDimensions() {
    int cols = SCREENCOLUMNS;
    int rows = SCREENROWS;
    // A screen side is a byte: a larger requested size would wrap around.
    const int wantW = std::clamp<int>(CUI_SCREENSIZE_WIDTH, 0, 255);
    const int wantH = std::clamp<int>(CUI_SCREENSIZE_HEIGHT, 0, 255);
    // A requested size of 0 means no request. A smaller one shrinks the base here; a larger one is
    // left for the stretching below.
    if (wantW > 0 && wantW < cols) cols = wantW;
    if (wantH > 0 && wantH < rows) rows = wantH;
    // The layout stops growing at 83 x 57, so on a larger base screen the zones anchored to the
    // right or bottom keep to that area.
    const int16_t ucols = (int16_t)std::min(cols, 83);
    const int16_t urows = (int16_t)std::min(rows, 57);

    for (int z = 1; z <= NumZones; ++z) {
        // Each pass starts from the stored row and not from ScreenZone, so running this again does
        // not shift or stretch the zones twice.
        ZoneRect r = StoredZone[z];
        if (z == ZONE_DIALOG) {
            AnchorEdge(r.X1, ucols);
            AnchorEdge(r.X2, ucols);
            AnchorEdge(r.Y1, urows);
            r.Y2 = (int16_t)rows;  // the message log always reaches the bottom row
        } else if (IsCentredZone(z)) {
            // Half of the spare space goes in front of the zone. At 80 x 25 the offsets are 1 and
            // 0, so columns 2 to 46 become 3 to 47; at 83 x 57 they are 2 and 16. All centred
            // zones move by the same amount and keep their places relative to each other.
            const int16_t colOff = (int16_t)((ucols - 78) / 2);
            const int16_t rowOff = (int16_t)((urows - 25) / 2);
            r.X1 = (int16_t)(r.X1 + colOff);
            r.X2 = (int16_t)(r.X2 + colOff);
            r.Y1 = (int16_t)(r.Y1 + rowOff);
            r.Y2 = (int16_t)(r.Y2 + rowOff);
        } else {
            AnchorEdge(r.X1, ucols);
            AnchorEdge(r.X2, ucols);
            AnchorEdge(r.Y1, urows);
            AnchorEdge(r.Y2, urows);
        }
        ScreenZone[z] = r;
    }

    if (wantW > 0 || wantH > 0) {
        for (int z = 1; z <= NumZones; ++z) {
            ZoneRect& r = ScreenZone[z];
            // Stretches in proportion to the layout width. With 80 columns laid out and 120
            // requested, the map's right edge 48 becomes 72 and the info zone's left edge 50
            // becomes 75. Left edges at 1 or 2 stay, as does the map's, so that zones at the
            // screen's edge remain there.
            if (cols < wantW) {
                r.X2 = (int16_t)(r.X2 * wantW / ucols);
                if (r.X1 > 2 && z != ZONE_MAP) r.X1 = (int16_t)(r.X1 * wantW / ucols);
            }
            // The same for the rows. The two directions are independent: a screen may be stretched
            // in height alone.
            if (rows < wantH) {
                r.Y2 = (int16_t)(r.Y2 * wantH / urows);
                if (r.Y1 > 2 && z != ZONE_MAP) r.Y1 = (int16_t)(r.Y1 * wantH / urows);
            }
        }
        ZoneRect& map = ScreenZone[ZONE_MAP];
        // Holds the map to 50 cells a side, since both edges count: a map stretched to columns 2
        // to 72 is cut back to 2 to 51. This applies only when a size was requested.
        if (map.X2 - map.X1 > 49) map.X2 = (int16_t)(map.X1 + 49);
        if (map.Y2 - map.Y1 > 49) map.Y2 = (int16_t)(map.Y1 + 49);
        // Done last because the stretching above compares the old size with the requested one.
        // With the size set earlier, no zone would be stretched.
        if (wantW > 0) cols = wantW;
        if (wantH > 0) rows = wantH;
    }
    ScreenColumns = (uint8_t)cols;
    ScreenRows = (uint8_t)rows;
}

// From here on GotoXY counts from the zone's corner and text is cut at its edges, until another
// window is set.
void ClipZone(int zone) {
    const ZoneRect& r = ScreenZone[zone];
    Window(r.X1, r.Y1, r.X2, r.Y2);
}

void MaxClipZone() { Window(1, 1, ScreenColumns, ScreenRows); }

// Leaves the full screen as the window and black as the background. A caller that wants to write
// inside the zone has to call ClipZone again afterwards, and set its background colour again if it
// is not black.
void ClrZone(int zone) {
    ClipZone(zone);
    TextBackground(UIColor::Black);
    ClrScr();
    MaxClipZone();
}

void ClrZone(UIZone zone) {
    const int n = TextZoneNumber(zone);
    // Without this test a zone with no place on the text screen would clip to the filler row 0.
    if (n >= 1) ClrZone(n);
}

void ClrScreen() {
    // The window is widened first because ClrScr clears no more than the current window.
    MaxClipZone();
    TextBackground(UIColor::Black);
    ClrScr();
    GotoXY(1, 1);
}

// The text screens ask for a redraw on every tick, whatever the board holds.
bool FrameTickNeedsRedraw(GameBoard*) { return true; }

void HVFlip() {
    // Only the SDL terminal is presented here; for the other kind the call does nothing.
    if (TermKind() == TerminalKind::Sdl) TermPresent();
}

void PlaySoundEffect_Direct(const std::string& name) { TermPlaySound(name); }

// Draws on the given edge cells themselves, so the inside is one cell smaller on each side. The
// coordinates are screen cells, which holds only while the window is the full screen; with a zone
// still clipped the frame would be shifted and cut. The colour and the black background stay set
// afterwards.
void DrawZoneBorder(int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor color) {
    const BoxChars box = CurrentBoxChars();
    TextColor(color);
    TextBackground(UIColor::Black);
    PutChar(x1, y1, box.UL);
    PutChar(x2, y1, box.UR);
    PutChar(x1, y2, box.LL);
    PutChar(x2, y2, box.LR);
    // The corners are left out of both loops, so they are not overwritten. A box two cells wide
    // has no cells between them, and the loop does not run.
    for (int16_t x = (int16_t)(x1 + 1); x <= x2 - 1; ++x) {
        PutChar(x, y1, box.Horizontal);
        PutChar(x, y2, box.Horizontal);
    }
    for (int16_t y = (int16_t)(y1 + 1); y <= y2 - 1; ++y) {
        PutChar(x1, y, box.Vertical);
        PutChar(x2, y, box.Vertical);
    }
}

// The frame covers the outermost cells of the zone, so text for the inside needs a smaller zone,
// as the yes/no prompt and menu are.
void DrawZoneBorder(int zone, UIColor color) { DrawBox(ScreenZone[zone], color); }

// The frame lies around the zone, which keeps all its cells for text. It needs a free cell on each
// side: the map starts at column 2 and row 2, so its frame starts at 1, 1.
void DrawExtBorder(int zone, UIColor color) { DrawBox(Outside(zone), color); }

void DrawMapBorder(bool north, bool east, bool south, bool west) {
    const ZoneRect& z = ScreenZone[ZONE_MAP];
    // The frame goes first because the marks replace some of its cells. They are written in the
    // cyan that DrawZoneBorder leaves set.
    DrawExtBorder(ZONE_MAP, UIColor::Cyan);
    const MapBorderMarks marks = CurrentMapBorderMarks();
    // The - 2 centres a mark five cells wide. For a map in columns 2 to 48 the middle is 25 and
    // midX is 23, so the mark covers 23 to 27.
    const int16_t midX = (int16_t)((z.X1 + z.X2) / 2 - 2);
    const int16_t midY = (int16_t)((z.Y1 + z.Y2) / 2);
    if (north) {
        GotoXY(midX, (int16_t)(z.Y1 - 1));
        Write(marks.Top);
    }
    if (south) {
        GotoXY(midX, (int16_t)(z.Y2 + 1));
        Write(marks.Bottom);
    }
    // Four rows carry the side marks: for map rows 2 to 19, midY is 10 and the marks stand on rows
    // 9 to 12.
    for (int16_t y = (int16_t)(midY - 1); y <= midY + 2; ++y) {
        if (west) {
            GotoXY((int16_t)(z.X1 - 1), y);
            Write(marks.Left);
        }
        if (east) {
            GotoXY((int16_t)(z.X2 + 1), y);
            Write(marks.Right);
        }
    }
}

void DrawBPBorder() {
    // The two frames share a row: on an 80 x 25 layout the equipment zone ends on row 7 and the
    // inventory zone starts on row 9, so both frames use row 8. The second frame overwrites the
    // first one's bottom edge.
    DrawExtBorder(ZONE_EQPMENU, UIColor::White);
    DrawExtBorder(ZONE_INVMENU, UIColor::White);
}

void DrawCharGenBorder() {
    DrawExtBorder(ZONE_MAP, UIColor::PlayerBlue);
    // The prompt is a single row, row 2, so its frame takes rows 1 to 3, and the generator menu
    // can start on row 4 directly below.
    DrawExtBorder(ZONE_CHARGENPROMPT, UIColor::Blue);
}

// Uses the same cells as the memo box, so the two cannot be on screen together; only the frame
// colour tells them apart.
void SetupYesNoDisplay() { SetupBoxWithSeparator(UIColor::LightBlue); }

void SetupMemoDisplay() { SetupBoxWithSeparator(UIColor::LightMagenta); }

void SetupInteractDisplay(UIColor color) {
    // Clearing wipes the status, message and menu zones, which lie inside this one, so their text
    // has to be written after this call. They start one cell in from its edges, which leaves the
    // edge cells to the frame.
    ClrZone(ZONE_INTERACTTOTAL);
    DrawZoneBorder(ZONE_INTERACTTOTAL, color);
}

void SetupHQDisplay() {
    // ClrScr wipes whatever the current window covers, so the console is drawn after it and not
    // before.
    ClrScr();
    RedrawConsole();
}

void InitCongfxModule() {
    LogModuleStart("congfx");
    // Has to come before the first use of a zone, and before InitVideoEmu takes the grid size for
    // its window.
    CheckDimensions();
}

void FinishCongfxModule() { LogModuleFinish("congfx"); }
