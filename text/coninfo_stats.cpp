// The mecha and character stat panels: the module figure, the status
// letters and the two panels built from them.
#include <algorithm>

#include "board/locale.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "text/coninfo.h"
#include "text/congfx.h"
#include "text/context.h"

namespace {

// Draws the compact stat panels of a mecha and of a character, with the module figure and the
// status letters they share. A panel prints its title, lets DisplayModules draw a three-row
// figure, writes its readouts beside it on the same rows, and puts the ShowStatus letters below
// the figures and texts. The module figure is built through a FigureRow, whose slot count decides
// the column of the next module. Printing happens at the global cursor in the zone the caller has
// set up; nothing here opens or clears a zone.
constexpr TermColor kSxMagenta{5, 192, 0, 192};
constexpr TermColor kSxLightRed{12, 255, 0, 0};
constexpr TermColor kSxLightGreen{10, 127, 255, 127};
constexpr TermColor kSxYellow{14, 255, 255, 127};
constexpr TermColor kSxCyan{3, 0, 192, 192};
constexpr TermColor kSxRed{4, 192, 0, 0};

// Module glyphs by subtype 1..9 (entry 0: none).
constexpr char MODULE_GLYPH[10] = {' ', 'B', 'o', '+', 'l', 'W', 't', '=', 'x', 'O'};

// One less than the zone's inclusive column count: edges 10 and 34 give 24 for 25 columns.
int16_t PanelW() { return (int16_t)(ZX2 - ZX1); }

std::string MekMsg(const std::string& key) { return I18N_MsgString("MekStatDisplay", key); }

// One row of the module figure: the centre column and the slots used.
struct FigureRow {
    int16_t X0 = 0;
    // Slots taken so far, which is not always the number of glyphs: DisplayModules sets it to 1 to
    // keep the centre empty.
    int16_t N = 0;
    // Both flags describe the whole gear and hold for all three rows; just N is reset between
    // them.
    bool Gutted = false;
    bool Flayed = false;
};

// Fills the row outwards from the centre, left before right: slots 0 to 4 land on X0, X0 - 1, X0 +
// 1, X0 - 2 and X0 + 2. The order of the calls therefore decides which module stands nearest the
// middle.
void AddModule(FigureRow& row, Gear* md) {
    const int16_t column = row.N % 2 == 1 ? (int16_t)(row.X0 - row.N / 2 - 1) : (int16_t)(row.X0 + row.N / 2);
    ++row.N;
    if (md->S < 1 || md->S > 9) return;  // no glyph, but the slot is taken
    // Flaying marks every module drawn, gutting just the body. With both flags set the glyphs are
    // white on red.
    if (row.Flayed || (row.Gutted && md->S == GS_BODY)) {
        TextColor(row.Gutted ? UIColor::White : UIColor::LightMagenta);
        TextBackground(UIColor::Red);
    } else {
        // The letter's colour shows the module's hits and its background the armour, so one cell
        // carries both.
        TextColor(HitsColor(md));
        TextBackground(ArmorDamageColor(md));
    }
    GotoXY(column, CY);
    Write(std::string(1, MODULE_GLYPH[md->S]));
}

void AddModulesOfType(FigureRow& row, Gear* gear, int16_t subtype) {
    for (Gear* md = gear->SubCom; md != nullptr; md = md->Next) {
        // A module with a tier of its own is left to AddModulesOfTier; without this test it would
        // be drawn twice.
        if (md->G == GG_MODULE && md->S == subtype && md->Stat[STAT_INFOTIER] == 0) AddModule(row, md);
    }
}

void AddModulesOfTier(FigureRow& row, Gear* gear, int16_t tier) {
    for (Gear* md = gear->SubCom; md != nullptr; md = md->Next) {
        // Takes any subtype, so a tier can move a module to a row its type would not give it.
        if (md->G == GG_MODULE && md->Stat[STAT_INFOTIER] == tier) AddModule(row, md);
    }
}

// Half units of mass as whole.half: 7 gives "3.5".
std::string HalfUnits(int32_t m) { return std::to_string(m / 2) + "." + std::to_string((m % 2) * 5); }

// The load text and its colour: carried mass over capacity.
void LoadReadout(Gear* gear, const std::string& unit, std::string& text, UIColor& color) {
    const int32_t e = EquipmentMass(gear);
    // Capacity in half units, less one half: an encumbrance value of 10 gives 19, shown as 9.5. A
    // load of 7 then reads "3.5/9.5".
    const int32_t l = (int32_t)GearEncumberance(gear) * 2 - 1;
    text = HalfUnits(e) + "/" + HalfUnits(l) + unit;
    // The colour goes by the room left, counted one higher than the text suggests: with l = 19, a
    // load of 19 still leaves 1 and a load of 20 leaves 0. Zero is thus reached by the first load
    // above the capacity shown.
    color = EnduranceColor(l + 1, l + 1 - e);
}

UIColor StatValueColor(Gear* pc, int16_t stat, int16_t value) {
    if (value > pc->Stat[stat]) return UIColor::LightGreen;
    if (value < pc->Stat[stat]) return UIColor::LightRed;
    return UIColor::Green;
}

// Shows the complement of PercentDamaged: 80 puts 20 into the message.
std::string BrokenText(Gear* mek) { return ReplaceHash(MekMsg("Broken"), std::to_string(100 - PercentDamaged(mek))); }

// The cases are tried in order and the first match wins: immobile, the damage percentage, the
// Speedometer result, damage again for a mecha with no base speed, and last the stored speed with
// a turn note if needed.
std::string MotionText(Gear* mek) {
    const int32_t mode = NAttValue(mek->NA, NAG_ACTION, NAS_MOVEMODE);
    if (mode <= 0) return MekMsg("Immobile");
    // A mode beyond the table gets an empty name instead of an index past its end.
    std::string text = mode <= NUMMOVEMODE ? I18N_Name("MoveModeName", MOVEMODENAME[mode]) : std::string();
    if (CHEAT_DISPLAY && CHEAT_DISPLAY_DAMAGEPERCENT) return text + BrokenText(mek);
    // With the option off the speed comes from Speedometer; with it on, from the value stored on
    // the gear, read below.
    if (!CHEAT_DISPLAY_SPEEDOMETER) return text + " (" + std::to_string(Speedometer(mek)) + "dpr)";
    if (CHEAT_DISPLAY && BaseMoveRate(mek) == 0) return text + BrokenText(mek);
    const int32_t action = NAttValue(mek->NA, NAG_ACTION, NAS_MOVEACTION);
    const std::string speed = std::to_string(NAttValue(mek->NA, NAG_ACTION, NAS_SPEEDOMETER));
    if (action == NAV_TURNLEFT || action == NAV_TURNRIGHT) return text + " (" + MekMsg("Turn") + " " + speed + "dpr)";
    return text + " (" + speed + "dpr)";
}

// The same exhaustion test as in InjuryViewer: red when stamina and mental are both used up,
// yellow for one of them.
UIColor PilotColor(Gear* pilot) {
    const bool noStamina = CharCurrentStamina(pilot) == 0;
    const bool noMental = CharCurrentMental(pilot) == 0;
    if (noStamina && noMental) return UIColor::LightRed;
    if (noStamina || noMental) return UIColor::Yellow;
    return UIColor::LightGray;
}

// A value ending before tab W - 2 and its label ending before tab W + 1.
void Readout(const std::string& value, const std::string& label, UIColor valueColor, UIColor labelColor) {
    // With a two-letter label this leaves one blank column between value and label.
    AI_PrintFromLeft(value, (int16_t)(PanelW() - 2), valueColor);
    AI_PrintFromLeft(label, (int16_t)(PanelW() + 1), labelColor);
    AI_NextLine();
}

}  // namespace

// Effect e uses entry e - 1 here and in SX_CHAR, so both tables must keep the order of the effect
// numbers and reach NUM_STATUS_FX.
const TermColor SX_COLOR[25] = {
    kSxMagenta, kSxLightRed, kSxLightGreen, kSxMagenta, kSxYellow,  // 1..5
    kSxCyan,    kSxCyan,     kSxCyan,      kSxCyan,    kSxCyan,    // 6..10
    kSxCyan,    kSxCyan,     kSxCyan,      kSxCyan,    kSxCyan,    // 11..15
    kSxCyan,    kSxCyan,     kSxRed,       kSxYellow,  kSxMagenta, // 16..20
    kSxRed,     kSxRed,      kSxRed,       kSxRed,     kSxRed,     // 21..25
};

UIColor ArmorDamageColor(Gear* part) {
    if (!GearPresent(part)) return StatusColor(100, 0);
    const int32_t ma = MaxTArmor(part);
    const int32_t ca = CurrentTArmor(part);
    // Must come before the comparisons: with a maximum of 0 the next test would hold and show the
    // part as fully armoured.
    if (ma == 0) return UIColor::Magenta;
    // Integer limits: for a maximum of 10 they are 7 and 2, so 7 and up is black, 3 to 6 blue, and
    // 2 or less light grey.
    if (ca >= 3 * ma / 4) return UIColor::Black;
    if (ca > ma / 4) return UIColor::Blue;
    return UIColor::LightGray;
}

// Draws the figure's three rows and puts CY back to the first, so the caller can write its text
// beside them.
void DisplayModules(Gear* gear) {
    if (!GearPresent(gear)) return;
    FigureRow row;
    // An operational gear ignores both marks, even if they are set on it.
    if (!GearOperational(gear)) {
        row.Gutted = NAttValue(gear->NA, NAG_EPISODEDATA, NAS_GUTTED) == 1;
        row.Flayed = NAttValue(gear->NA, NAG_EPISODEDATA, NAS_FLAYED) == 1;
    }
    row.X0 = (int16_t)(PanelW() / 2 + 2);
    const uint8_t start = CY;

    row.N = 0;
    AddModulesOfType(row, gear, GS_HEAD);
    AddModulesOfType(row, gear, GS_TURRET);
    AddModulesOfType(row, gear, GS_CONVERSION);
    // Without a head, turret or conversion module the centre stays empty, and the first storage
    // module goes to X0 - 1 instead of posing as a head.
    if (row.N < 1) row.N = 1;
    AddModulesOfType(row, gear, GS_STORAGE);
    AddModulesOfTier(row, gear, 1);
    AI_NextLine();

    row.N = 0;
    AddModulesOfType(row, gear, GS_BODY);
    AddModulesOfType(row, gear, GS_ARM);
    AddModulesOfType(row, gear, GS_WING);
    AddModulesOfTier(row, gear, 2);
    AI_NextLine();

    row.N = 0;
    AddModulesOfType(row, gear, GS_TAIL);
    // The same for a missing tail: two legs then stand at X0 - 1 and X0 + 1 with a gap between
    // them.
    if (row.N < 1) row.N = 1;
    AddModulesOfType(row, gear, GS_LEG);
    AddModulesOfTier(row, gear, 3);
    AI_NextLine();

    // AddModule leaves its last background set, which the text that follows would otherwise
    // inherit.
    TextBackground(UIColor::Black);
    CY = start;
}

// Appends letters from column 2 of the current row and does not step down. Hunger and morale apply
// to characters, overload to mecha; status effects and the ransacked mark are checked for either.
void ShowStatus(Gear* gear) {
    if (!GearPresent(gear)) return;
    GotoXY(2, CY);
    if (gear->G == GG_CHARACTER) {
        const int32_t h = NAttValue(gear->NA, NAG_CONDITION, NAS_HUNGER) - HUNGER_PENALTY_STARTS;
        if (h > 24) AI_PrintChar('H', UIColor::LightRed);
        else if (h > 16) AI_PrintChar('H', UIColor::Yellow);
        else if (h > 0) AI_PrintChar('H', UIColor::Green);
        const int32_t m = NAttValue(gear->NA, NAG_CONDITION, NAS_MORALEDAMAGE);
        // Negative morale damage is good morale; from -20 to 20 nothing is shown.
        if (m < -20) AI_PrintChar('+', UIColor::LightGreen);
        else if (m > 65) AI_PrintChar('-', UIColor::LightRed);
        else if (m > 40) AI_PrintChar('-', UIColor::Yellow);
        else if (m > 20) AI_PrintChar('-', UIColor::Green);
    } else if (gear->G == GG_MECHA) {
        // Counts just the overload beyond capacity: 1 to 10 is dark grey, 11 and more light red.
        const int32_t o = NAttValue(gear->NA, NAG_CONDITION, NAS_OVERLOAD) - OverloadCapacity(gear);
        if (o > 10) AI_PrintChar('O', UIColor::LightRed);
        else if (o > 0) AI_PrintChar('O', UIColor::DarkGray);
    }
    for (int16_t e = 1; e <= NUM_STATUS_FX; ++e) {
        if (NAttValue(gear->NA, NAG_STATUSEFFECT, e) != 0) AI_PrintChar(SX_CHAR[e - 1], SX_COLOR[e - 1]);
    }
    if (NAttValue(gear->NA, NAG_EPISODEDATA, NAS_RANSACKED) == 1) AI_PrintChar('$', UIColor::DarkGray);
}

// Several rows are optional (the overload readout and the pilot), so the rows after them move up
// when they are missing.
void MekStatDisplay(Gear* mek) {
    if (!GearPresent(mek)) return;
    const int16_t w = PanelW();
    if (CHEAT_DISPLAY && CHEAT_DISPLAY_DESIG) {
        AI_PrintFromLeft(GearName(mek), 0, UIColor::White);
        const std::string desig = GearDesig(mek);
        AI_PrintFromRight(desig, (int16_t)(w - WidthMBCharStr(desig)), UIColor::MenuItem);
        AI_NextLine();
    } else {
        AI_Title(GearName(mek), UIColor::White);
    }

    DisplayModules(mek);
    // DisplayModules has put the cursor back, so the three ratings share the rows of the figure.
    AI_PrintFromRight(ReplaceHash(MekMsg("MV:"), SgnStr(MechaManeuver(mek))), (int16_t)(w - 5), UIColor::LightGray);
    AI_NextLine();
    AI_PrintFromRight(ReplaceHash(MekMsg("TR:"), SgnStr(MechaTargeting(mek))), (int16_t)(w - 5), UIColor::LightGray);
    AI_NextLine();
    AI_PrintFromRight(ReplaceHash(MekMsg("SE:"), SgnStr(MechaSensorRating(mek))), (int16_t)(w - 5),
                      UIColor::LightGray);
    AI_NextLine();

    if (CHEAT_DISPLAY && CHEAT_DISPLAY_OVERLOAD) {
        // Room left before overload: capacity 10 with overload 13 gives -3, printed with its sign
        // as OL; zero or more is printed as OC.
        const int32_t c = OverloadCapacity(mek) - NAttValue(mek->NA, NAG_CONDITION, NAS_OVERLOAD);
        if (c < 0) AI_PrintFromRight(ReplaceHash(MekMsg("OL:"), SgnStr(Clamp16(c))), (int16_t)(w - 5), UIColor::EnemyRed);
        else AI_PrintFromRight(ReplaceHash(MekMsg("OC:"), std::to_string(c)), (int16_t)(w - 5), UIColor::MenuItem);
        AI_NextLine();
    }

    Gear* pilot = LocatePilot(mek);
    if (GearPresent(pilot) && pilot->G == GG_CHARACTER) {
        AI_PrintFromRight(GearName(pilot), 2, PilotColor(pilot));
        AI_PrintFromLeft(std::to_string(GearCurrentDamage(pilot)) + "HP", (int16_t)(w - 1), HitsColor(pilot));
        AI_NextLine();
    }

    // A form number outside the table leaves the name blank rather than reading past FORMNAME.
    const std::string form = mek->S >= 0 && mek->S < NUMFORM ? FORMNAME[mek->S] : "";
    AI_Title(MassString(mek) + " " + form + "  PV:" + std::to_string(GearValue(mek)), UIColor::DarkGray);

    // Three texts share this row at fixed tabs: the motion text has 11 columns before the load
    // label, and the label 5 before the load.
    AI_PrintFromRight(MotionText(mek), (int16_t)(w - 25), UIColor::DarkGray);
    AI_PrintFromRight(MekMsg("Enc:"), (int16_t)(w - 14), UIColor::NeutralGrey);
    std::string load;
    UIColor loadColor = UIColor::DarkGray;
    LoadReadout(mek, "t", load, loadColor);
    AI_PrintFromRight(load, (int16_t)(w - 9), loadColor);
    AI_NextLine();

    ShowStatus(mek);
    if (CHEAT_SHOW_ALWAYS_EXTENDEDDESCRIPTION) {
        GameMsg(ExtendedDescription(nullptr, mek), ZX1, (int16_t)(ZY1 + 7), ZX2, ZY2, UIColor::LightGray);
    }
}

void CharacterInfo(Gear* pc) {
    if (!GearPresent(pc)) return;
    const int16_t w = PanelW();
    AI_Title(GearName(pc), UIColor::White);

    DisplayModules(pc);
    // The HP, SP and MP readouts sit to the right of the figure, one on each of its rows.
    Readout(std::to_string(GearCurrentDamage(pc)) + "/" + std::to_string(GearMaxDamage(pc)), "HP", HitsColor(pc),
            UIColor::LightGray);
    Readout(std::to_string(CharCurrentStamina(pc)) + "/" + std::to_string(CharStamina(pc)), "SP",
            EnduranceColor(CharStamina(pc), CharCurrentStamina(pc)), UIColor::LightGray);
    Readout(std::to_string(CharCurrentMental(pc)) + "/" + std::to_string(CharMental(pc)), "MP",
            EnduranceColor(CharMental(pc), CharCurrentMental(pc)), UIColor::LightGray);

    if (CHEAT_DISPLAY && CHEAT_DISPLAY_PV) {
        const int64_t scale = (int64_t)pc->Scale + 1;
        // The value has a floor that grows with V: at V = 2 it is (300 - 100) * 2 = 400, at V = 3
        // it is 350 * 3 = 1050, both times the scale factor. The 64-bit operands keep the products
        // from overflowing.
        const int64_t pv = std::max<int64_t>((int64_t)GearValue(pc) * scale, (150 * (int64_t)pc->V - 100) * pc->V * scale);
        Readout(std::to_string(pv), "PV", UIColor::MenuItem, UIColor::MenuItem);
    }

    std::string load;
    UIColor loadColor = UIColor::DarkGray;
    LoadReadout(pc, "kg", load, loadColor);
    AI_PrintFromLeft(load, (int16_t)(w - 2), loadColor);
    AI_PrintFromRight(I18N_MsgString("CharacterInfo", "Enc:"), (int16_t)(w - 1), UIColor::NeutralGrey);
    AI_NextLine();

    const int16_t c = (int16_t)(w / 4);
    for (int16_t r = 1; r <= 2; ++r) {
        for (int16_t col = 1; col <= 4; ++col) {
            // Statistics run across, four to a row: row 2, column 3 is number 7.
            const int16_t i = (int16_t)((r - 1) * 4 + col);
            const int16_t tab = (int16_t)((col - 1) * c);
            // Cut to the first character, since a cell has room for little more: with w = 24 the
            // cells start 6 columns apart, and the value must end before tab + 6.
            AI_PrintFromRight(HeadMBChar(I18N_Name("StatName", StatName[i])) + ":", (int16_t)(tab + 1),
                              UIColor::LightGray);
            const int16_t v = CStat(pc, i);
            AI_PrintFromLeft(std::to_string(v), (int16_t)(tab + 6), StatValueColor(pc, i, v));
        }
        AI_NextLine();
    }
    ShowStatus(pc);
}
