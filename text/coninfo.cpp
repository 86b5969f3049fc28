// Info panels: the frame, the panel printers, the gear panels by kind, the
// compass of gears on the map and the colour rules.
#include "text/coninfo.h"

#include <algorithm>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/movement.h"
#include "text/congfx.h"
#include "text/conmap.h"
#include "text/context.h"

// Draws a framed panel describing one gear and picks the colours for its hit points and armour.
// GearInfo opens the box through SetInfoZone, which fills these coordinates and resets the cursor,
// then hands over to the panel for the gear's kind and finally restores the whole-screen window.
// The AI_ printers work in columns relative to the interior, sharing CX and CY so that one item
// can continue after another. The compass is drawn afterwards in absolute cells, so it relies on
// the coordinates the last panel left here.
uint8_t ZX1 = 1, ZY1 = 1, ZX2 = 1, ZY2 = 1;
uint8_t CX = 1, CY = 1;

namespace {

// Clamping keeps an out-of-range coordinate at the nearest limit; a bare cast would wrap, turning
// 256 into 0 and -1 into 255.
uint8_t Cell(int32_t v) { return (uint8_t)std::clamp<int32_t>(v, 0, 255); }

// Interior width less one, the W of the panel layouts.
int16_t PanelW() { return (int16_t)(ZX2 - ZX1); }

// Reads the column back from the terminal after writing, so a caller can pass CX as the next tab
// to continue the line. CY stays unchanged.
void WriteAt(int16_t column, const std::string& text, const TermColor& color) {
    GotoXY(column, CY);
    TextColor(color);
    WriteMBCharStr(text, 0);
    CX = Cell(WhereX());
}

// Direction names of facings 0..7 (facing 0 is +X, clockwise with Y down).
constexpr const char* DIRNAME[8] = {"E", "SE", "S", "SW", "W", "NW", "N", "NE"};

// Expects the whole-screen window, because x and y are screen cells; inside a panel window they
// would be offset a second time.
void PutAbs(int16_t x, int16_t y, const std::string& text, UIColor color) {
    GotoXY(x, y);
    TextColor(color);
    Write(text);
}

void AccessibleLocation(int32_t facing, int16_t z) {
    TextBackground(UIColor::Black);
    for (int16_t r = 1; r <= 3; ++r) {
        GotoXY(ZX1, (int16_t)(ZY1 + r));
        Write("      ");
    }
    GotoXY(ZX1, (int16_t)(ZY1 + 1));
    std::string dir = I18N_MsgString("LocationInfo", "Dir:");
    if (facing >= 0 && facing < 8) dir += I18N_Name("DIR", DIRNAME[facing]);
    WriteMBCharStr(dir, 0);
    GotoXY(ZX1, (int16_t)(ZY1 + 2));
    WriteMBCharStr(I18N_MsgString("LocationInfo", "Alt:") + std::to_string(z), 0);
}

// Builds a three-by-three rose centred on ZX1 + 3, ZY1 + 2, with the altitude in the middle.
// Facing 0 puts "+" in the cell to the right and "=" in the cell to the left.
void CompassLocation(Gear* gear, int32_t facing, int16_t z) {
    TextBackground(UIColor::Black);
    for (int16_t r = 1; r <= 3; ++r) {
        GotoXY((int16_t)(ZX1 + 2), (int16_t)(ZY1 + r));
        Write("   ");
    }
    const int16_t cx = (int16_t)(ZX1 + 3), cy = (int16_t)(ZY1 + 2);
    // The sign is shown by colour alone: an altitude of -2 appears as a blue 2.
    if (z >= 0) PutAbs(cx, cy, std::to_string(z), UIColor::NeutralGrey);
    else PutAbs(cx, cy, std::to_string(-(int32_t)z), UIColor::PlayerBlue);
    if (facing >= 0 && facing < 8) {
        const DirVec d = ANGDIR[facing];
        PutAbs((int16_t)(cx + d.X), (int16_t)(cy + d.Y), "+", UIColor::White);
        PutAbs((int16_t)(cx - d.X), (int16_t)(cy - d.Y), "=", UIColor::DarkGray);
    }
    // G is lit while the gear moves, brighter at full speed, and S is lit while it stands still.
    const bool moving = Speedometer(gear) > 0;
    const bool full = NAttValue(gear->NA, NAG_ACTION, NAS_MOVEACTION) == NAV_FULLSPEED;
    PutAbs(ZX1, cy, "G", moving ? (full ? UIColor::LightCyan : UIColor::Cyan) : UIColor::DarkGray);
    PutAbs(ZX1, (int16_t)(cy + 1), "S", moving ? UIColor::DarkGray : UIColor::Cyan);
}

// Word-wraps the gear's long description into the panel from the row.
void DescriptionFrom(GameBoard* gb, Gear* gear, int16_t row) {
    GameMsg(ExtendedDescription(gb, gear), ZX1, (int16_t)(ZY1 + row), ZX2, ZY2, UIColor::LightGray);
}

void RightAlignedMass(Gear* gear) {
    // The tab is one past the interior's last column, so the text ends flush right. With 30
    // interior cells PanelW is 29 and the tab 31, and a five-cell text fills columns 26 to 30.
    if ((GearMass(gear) + 1) / 2 > 0) AI_PrintFromLeft(MassString(gear), (int16_t)(PanelW() + 2), UIColor::LightGray);
}

}  // namespace

// ---------------------------------------------------------------------------
// Frame and printers

void SetInfoZone(int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor border) {
    ZX1 = Cell(x1 + 1);
    ZY1 = Cell(y1 + 1);
    ZX2 = Cell(x2 - 1);
    ZY2 = Cell(y2 - 1);
    // The border takes screen cells, so it is drawn before Window narrows the terminal; ClrScr
    // then clears just the interior and leaves the frame intact.
    DrawZoneBorder(x1, y1, x2, y2, border);
    CX = 1;
    CY = 1;
    Window(ZX1, ZY1, ZX2, ZY2);
    TextBackground(UIColor::Black);
    ClrScr();
}

void AI_Title(const std::string& text, UIColor color) {
    // For 30 interior cells and a seven-cell text this gives 14 - 3 + 1 = 12, so the text fills
    // columns 12 to 18.
    const int16_t column = (int16_t)std::max(PanelW() / 2 - WidthMBCharStr(text) / 2 + 1, 1);
    WriteAt(column, text, ColorOf(color));
    CX = 1;
    CY = Cell(CY + 1);
}

void AI_PrintFromRight(const std::string& text, int16_t tab, UIColor color) { WriteAt(tab, text, ColorOf(color)); }

void AI_PrintFromLeft(const std::string& text, int16_t tab, UIColor color) {
    const int16_t column = (int16_t)std::max(tab - WidthMBCharStr(text), 1);
    WriteAt(column, text, ColorOf(color));
}

void AI_PrintChar(char c, const TermColor& color) {
    // Tests the terminal's own cursor, not CX. With 30 interior cells PanelW is 29, so printing
    // stops once the cursor reaches column 28.
    if (WhereX() >= PanelW() - 1) return;
    TextColor(color);
    Write(std::string(1, c));
    CX = Cell(WhereX());
}

void AI_PrintChar(char c, UIColor color) { AI_PrintChar(c, ColorOf(color)); }

void AI_NextLine() { CY = Cell(CY + 1); }

// ---------------------------------------------------------------------------
// Gear panels

void GearInfo(GameBoard* gb, Gear* gear, int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor border,
              bool flag) {
    // Ten rows including both borders leave the eight interior rows that the stat panels fill.
    if (y2 - y1 > 9) y2 = (int16_t)(y1 + 9);
    SetInfoZone(x1, y1, x2, y2, border);
    if (gear != nullptr && (flag || GearPresent(gear))) {
        // A marked gear has lost its kind, so only the general panel fits it.
        if (gear->G == GG_MECHA) MekStatDisplay(gear);
        else if (gear->G == GG_CHARACTER) CharacterInfo(gear);
        else if (gear->G == GG_METATERRAIN) MetaTerrainInfo(gear);
        else if (gear->G == GG_REPAIRFUEL) RepairFuelInfo(gear);
        else MiscInfo(gb, gear, flag);
    }
    MaxClipZone();
}

void DisplayGearInfo(Gear* gear, GameBoard* gb, UIZone zone, bool flag) {
    const int n = TextZoneNumber(zone);
    if (n < 1) return;
    const ZoneRect& r = ScreenZone[(size_t)n];
    GearInfo(gb, gear, r.X1, r.Y1, r.X2, r.Y2, TeamColor(gb, gear), flag);
}

void DisplayGearInfo(Gear* gear, GameBoard* gb, bool flag) { DisplayGearInfo(gear, gb, UIZone::ZONE_INFO, flag); }

void DisplayGearInfo(Gear* gear, GameBoard* gb, UIZone zone) {
    // Without this check LocationInfo would still run and draw its compass over whichever panel
    // was opened last.
    if (TextZoneNumber(zone) < 1) return;
    DisplayGearInfo(gear, gb, zone, false);
    LocationInfo(gear, gb);
}

void DisplayGearInfo(Gear* gear, GameBoard* gb) { DisplayGearInfo(gear, gb, UIZone::ZONE_INFO); }

void LocationInfo(Gear* gear, GameBoard* gb) {
    if (gb == nullptr || !GearPresent(gear) || !IsMasterGear(gear) || gear->G == GG_PROP || !OnTheMap(gear)) return;
    const int32_t facing = NAttValue(gear->NA, NAG_LOCATION, NAS_D);
    const int16_t z = MekAltitude(gb, gear);
    if (ACCESSIBILITY_ON) AccessibleLocation(facing, z);
    else CompassLocation(gear, facing, z);
}

void MetaTerrainInfo(Gear* gear) {
    if (!GearPresent(gear)) return;
    AI_Title(GearName(gear), UIColor::TerrainGreen);
}

void RepairFuelInfo(Gear* gear) {
    if (!GearPresent(gear)) return;
    AI_Title(GearName(gear), UIColor::White);
    RightAlignedMass(gear);
    AI_NextLine();
    // A skill number outside the table gives an empty title, which still advances the line, so the
    // DP figure keeps its row.
    const std::string skill = gear->S >= 1 && gear->S <= NUMSKILL ? I18N_Name("SkillMan", SKILLMAN[gear->S].Name) : "";
    AI_Title(skill, UIColor::Yellow);
    AI_Title(std::to_string(gear->V) + " DP", UIColor::Green);
    if (CHEAT_SHOW_ALWAYS_EXTENDEDDESCRIPTION) {
        GameMsg(ExtendedDescription(nullptr, gear), ZX1, (int16_t)(ZY1 + 5), ZX2, ZY2, UIColor::LightGray);
    }
}

void MiscInfo(GameBoard* gb, Gear* gear, bool flag) {
    if (gear == nullptr || (!flag && !GearPresent(gear))) return;
    AI_Title(GearName(gear, flag), UIColor::White);
    const int16_t armor = GearCurrentArmor(gear);
    AI_PrintFromRight(armor > 0 ? "[" + std::to_string(armor) + "] " : std::string("[-") + "] ", 1, ArmorColor(gear));
    const int32_t damage = GearCurrentDamage(gear);
    AI_PrintFromRight((damage > 0 ? std::to_string(damage) : std::string("-")) + " DP", CX, HitsColor(gear));
    RightAlignedMass(gear);
    if (gear->G < 0) {
        AI_NextLine();
        AI_PrintFromRight(std::to_string(gear->G) + "," + std::to_string(gear->S) + "," + std::to_string(gear->V), CX,
                          UIColor::LightGray);
    }
    // Offset 3 is the fourth interior row, below the title, the armour and damage line and the row
    // for the numbers.
    DescriptionFrom(gb, gear, 3);
}

// ---------------------------------------------------------------------------
// Colour rules

UIColor StatusColor(int32_t full, int32_t current) {
    // Equality is tested first, so 0 of 0 counts as full. With a full value of 100, 51 to 99 is
    // Green, 26 to 50 Yellow, 13 to 25 LightRed, 1 to 12 Red and 0 DarkGray.
    if (current == full) return UIColor::LightGreen;
    if (current > full / 2) return UIColor::Green;
    if (current > full / 4) return UIColor::Yellow;
    if (current > full / 8) return UIColor::LightRed;
    if (current > 0) return UIColor::Red;
    return UIColor::DarkGray;
}

UIColor EnduranceColor(int32_t full, int32_t current) {
    if (current == full) return UIColor::LightGreen;
    // Beyond the full case the limits are absolute, not fractions: 6 left is Green whether the
    // full value is 10 or 100.
    if (current > 5) return UIColor::Green;
    if (current > 0) return UIColor::Yellow;
    return UIColor::LightRed;
}

UIColor HitsColor(Gear* part) {
    // Passing 100 and 0 forces DarkGray; equal figures such as 0 and 0 would come out LightGreen.
    if (!PartActive(part)) return StatusColor(100, 0);
    return StatusColor(GearMaxDamage(part), GearCurrentDamage(part));
}

UIColor ArmorColor(Gear* part) {
    if (!GearPresent(part)) return StatusColor(100, 0);
    return StatusColor(MaxTArmor(part), CurrentTArmor(part));
}

