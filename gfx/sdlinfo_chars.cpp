// Character panels: the status panel of a character on foot, the full
// character sheet, and the injury report with its modal loop.
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/keys.h"

namespace {

// Draws a character in three ways: the compact status panel, the full sheet and the injury report.
// The compact panel writes in the zone its caller has set, while the sheet and the report set
// their own and first swap a gear that is not a character for its pilot through SheetOwner. The
// panel and the report go through the cursor primitives; the sheet mostly places text at computed
// coordinates with QuickText and reports each text to the hook itself. InjuryViewer wraps the
// report in a key loop that redraws it until the player leaves.
std::string Msg(const std::string& key) { return I18N_MsgString("CharacterInfo", key); }

int32_t LineOf(TTF_Font* font) { return font != nullptr ? TTF_FontLineSkip(font) : 0; }

std::string StatLabel(int16_t i) { return I18N_Name("StatName", STATNAME[i]); }

std::string Fraction(int32_t cur, int32_t max) { return std::to_string(cur) + "/" + std::to_string(max); }

// The colour of a shown statistic against its base value.
UIColor StatColor(Gear* pc, int16_t i, UIColor raised) {
    // CStat gives the value shown, Stat the base it is compared with. Base 12 shown as 14 gets the
    // caller's raised colour, shown as 10 StatusBad.
    const int16_t shown = CStat(pc, i);
    if (pc->Stat[i] < shown) return raised;
    if (pc->Stat[i] > shown) return UIColor::StatusBad;
    return UIColor::StatusOK;
}

// One labelled value: the label ends 2 pixels left of the value column.
void LabelledValue(const std::string& label, const std::string& value, int16_t vc, UIColor c) {
    AI_PrintFromLeft(label, Clamp16(vc - 2), UIColor::InfoGreen);
    AI_PrintFromRight(value, vc, c);
    AI_NextLine();
}

// Gives 0 when there is no font.
int32_t TextWidth(const std::string& msg) {
    int w = 0, h = 0;
    if (INFO_FONT != nullptr) TTF_SizeUTF8(INFO_FONT, msg.c_str(), &w, &h);
    return w;
}

// Shows the larger of two numbers, one from the gear's value and one from V, both times Scale + 1.
// With V 2 and Scale 0 the second is (300 - 100) * 2 = 400, which wins over a value of 350. The
// factors are widened to 64 bits before they are multiplied, so large gears don't overflow.
void CheatValueLine(Gear* part, int32_t w, int16_t vc) {
    const int64_t scale = (int64_t)part->Scale + 1;
    const int64_t v = part->V;
    const int64_t byValue = (int64_t)GearValue(part) * scale;
    const int64_t bySize = (v * 150 - 100) * v * scale;
    const std::string mpv = std::to_string(byValue > bySize ? byValue : bySize);
    // The value column starts at 13/16 of the width, which leaves 3/16 for the number. In a zone
    // 250 wide that is 46 pixels; a wider number switches to one text that ends at the zone's
    // right edge.
    if (TextWidth(mpv) > w * 3 / 16) {
        AI_PrintFromLeft(Msg("PV:") + std::to_string(GearValue(part)), Clamp16(w), UIColor::MenuItem);
    } else {
        AI_PrintFromLeft(Msg("PV:"), Clamp16(vc - 2), UIColor::MenuItem);
        AI_PrintFromRight(mpv, vc, UIColor::MenuItem);
    }
    AI_NextLine();
}

// Half units as "whole.half".
std::string HalfUnits(int32_t m) { return std::to_string(m / 2) + "." + std::to_string((m % 2) * 5); }

// Text drawn with QuickText, reported like the primitives' texts.
void SheetText(const std::string& msg, int32_t x, int32_t y, UIColor c) {
    // The rectangle has no size because only the position is known, so the hook receives 0 for
    // width and height.
    QuickText(msg, SDL_Rect{x, y, 0, 0}, ColorOf(c));
    ReportPanelText(msg, c, SDL_Rect{x, y, 0, 0});
}

// Text right-aligned to x in GAME_FONT.
void SheetTextRight(const std::string& msg, int32_t x, int32_t y, UIColor c) {
    int w = 0, h = 0;
    if (GAME_FONT != nullptr) TTF_SizeUTF8(GAME_FONT, msg.c_str(), &w, &h);
    SheetText(msg, x - w, y, c);
}

// One report line at tab 2.
void ReportLine(const std::string& msg, UIColor c) {
    AI_PrintFromRight(msg, 2, c);
    AI_NextLine();
}

// The character itself, or the pilot of a gear that is not one.
Gear* SheetOwner(Gear* pc) {
    // The pilot found is tested again, because a gear without a present pilot must end as nullptr;
    // the callers that draw stop on that.
    if (!GearPresent(pc)) return nullptr;
    if (pc->G != GG_CHARACTER) pc = LocatePilot(pc);
    return GearPresent(pc) ? pc : nullptr;
}

}  // namespace

void CharacterInfo(Gear* part, GameBoard* gb, bool longForm) {
    if (!GearPresent(part)) return;
    const int32_t w = CZONE.w;
    const int16_t vc = Clamp16(w * 13 / 16);
    // The cursor is reset to the zone's left edge and width because DisplayModules takes CDEST as
    // its rectangle on the next line.
    PanelHeader(part, GearName(part), true);
    DisplayModules(part, CDEST);
    LocationInfo(part, gb);

    const bool cheatPV = CHEAT_DISPLAY && CHEAT_DISPLAY_PV;
    // The cheat adds a fourth line to the block, so the block starts one line higher and ends
    // where it would without it.
    if (cheatPV) CDEST.y -= LineOf(INFO_FONT);
    LabelledValue(Msg("HP:"), Fraction(GearCurrentDamage(part), GearMaxDamage(part)), vc, HitsColor(part));
    LabelledValue(Msg("SP:"), Fraction(CharCurrentStamina(part), CharStamina(part)), vc,
                  EnduranceColor(CharStamina(part), CharCurrentStamina(part)));
    LabelledValue(Msg("MP:"), Fraction(CharCurrentMental(part), CharMental(part)), vc,
                  EnduranceColor(CharMental(part), CharCurrentMental(part)));
    if (cheatPV) CheatValueLine(part, w, vc);

    // A copy moves to the icons' place, so the cursor itself is not disturbed. In a zone 250 wide
    // the icons start 187 - 12 = 175 pixels in.
    SDL_Rect icons = CDEST;
    icons.x = CZONE.x + w * 3 / 4 - 12;
    DisplayStatusFX(part, icons);

    const int32_t d = SDL_CHANGE_DIALOGHEIGHT;
    // The statistics are placed from the top of the zone, not from the cursor, so the block above
    // does not shift them. With a 20 pixel line and a dialog height of 5 the offset is 10 * 5 =
    // 50.
    if (d > 0) CDEST.y = CZONE.y + (LineOf(GAME_FONT) / 2) * (2 * (d - 3) + 1);
    else CDEST.y = CZONE.y + 50 + LineOf(GAME_FONT);
    if (longForm) CDEST.y += LineOf(GAME_FONT);

    const int32_t s = w / 4;
    for (int16_t row = 1; row <= 2; ++row) {
        for (int16_t col = 1; col <= 4; ++col) {
            // Statistics run across in two rows of four: row 2, column 3 is number 7. With a width
            // of 250 each column is 62 pixels, so the second label starts at 63 and its value ends
            // at 119.
            const int16_t i = (int16_t)((row - 1) * 4 + col);
            AI_PrintFromRight(HeadMBChar(StatLabel(i)) + ":", Clamp16((col - 1) * s + 1), UIColor::InfoGreen);
            AI_PrintFromLeft(std::to_string(CStat(part, i)), Clamp16(col * s - 5),
                             StatColor(part, i, UIColor::StatusPerfect));
        }
        AI_NextLine();
    }

    if (longForm) {
        const int32_t curM = EquipmentMass(part);
        // Loads count in half units. An encumbrance of 10 gives a capacity of 19, shown as 9.5.
        const int32_t maxM = 2 * (int32_t)GearEncumberance(part) - 1;
        AI_PrintFromRight(Msg("Enc:"), 1, UIColor::InfoGreen);
        // One more than the capacity is passed as full, so a load exactly at the limit leaves 1
        // and shows Fair, while one half unit above leaves 0 and shows Bad. No load at all equals
        // full and shows Perfect.
        AI_PrintFromRight(HalfUnits(curM) + "/" + HalfUnits(maxM) + "kg", 36,
                          EnduranceColor(maxM + 1, maxM + 1 - curM));
    }
}

void CharacterDisplay(Gear* pc, GameBoard* gb, const SDL_Rect& zone) {
    pc = SheetOwner(pc);
    if (pc == nullptr) return;
    SetInfoZone(zone);
    AI_Title(GearName(pc), UIColor::InfoHiLight);
    AI_Title(JobAgeGenderDesc(pc), UIColor::InfoGreen);
    AI_NextLine();
    // The common top of the statistics, the second column and the portrait. The biography box is
    // measured from it as well.
    const int32_t y0 = CDEST.y;
    const int32_t line = LineOf(GAME_FONT);

    int32_t y = y0;
    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) {
        SheetText(StatLabel(i), zone.x + 10, y, UIColor::NeutralGrey);
        SheetTextRight(std::to_string(CStat(pc, i)), zone.x + zone.w / 3 - 30, y,
                       pc->Stat[i] < CStat(pc, i)   ? UIColor::InfoHiLight
                       : pc->Stat[i] > CStat(pc, i) ? UIColor::StatusBad
                                                    : UIColor::InfoGreen);
        y += line;
    }

    const int32_t x0 = zone.x + zone.w / 3;
    const int32_t x1 = zone.x + zone.w * 2 / 3 - 10;
    const int32_t total = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP);
    const int32_t spent = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SPENTXP);
    y = y0;
    // Captures y by reference, so each call also moves the column down for the code after it.
    const auto row = [&](const std::string& label, const std::string& value) {
        SheetText(label, x0, y, UIColor::NeutralGrey);
        SheetTextRight(value, x1, y, UIColor::InfoGreen);
        y += line;
    };
    row(MsgString("INFO_XP"), std::to_string(total));
    // Widened before the subtraction, so the difference can't overflow 32 bits.
    row(MsgString("INFO_XPLeft"), std::to_string((int64_t)total - spent));
    row(MsgString("INFO_Credits"), "$" + std::to_string(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS)));

    Gear* mek = gb != nullptr ? FindPilotsMecha(gb->Meks, pc) : nullptr;
    if (GearPresent(mek)) {
        y += line;
        SheetText(MsgString("INFO_MekSelect"), x0, y, UIColor::NeutralGrey);
        y += line;
        SheetTextRight(FullGearName(mek), x1, y, UIColor::InfoGreen);
        y += line;
    }
    // A faction of 0 means none. The search also needs a board with a scene, so without one the
    // faction lines are left out.
    const int32_t faction = NAttValue(pc->NA, NAG_PERSONAL, NAS_FACTIONID);
    Gear* fac = faction != 0 && gb != nullptr && gb->Scene != nullptr ? SeekFaction(gb->Scene, Clamp16(faction))
                                                                      : nullptr;
    if (GearPresent(fac)) {
        y += line;
        SheetText(MsgString("INFO_Faction"), x0, y, UIColor::NeutralGrey);
        y += line;
        SheetTextRight(GearName(fac), x1, y, UIColor::InfoGreen);
    }

    DrawPortrait(gb, pc, SDL_Rect{zone.x + zone.w * 5 / 6 - 50, y0, 0, 0}, true);
    // Fixed at ten lines below y0, whatever y has reached. With both a mecha and a faction the
    // second column's last text sits eight lines down, so it ends above the box.
    const SDL_Rect bio{zone.x + 49, y0 + 10 * line, zone.w - 98, 150};
    InfoBox(bio);
    const SDL_Rect inner{bio.x + 1, bio.y + 1, bio.w - 2, bio.h - 2};
    const std::string text = GearSAttValue(pc, "BIO1");
    GameMsg(text, inner, ColorOf(UIColor::InfoGreen));
    ReportPanelText(text, UIColor::InfoGreen, inner);
}

void CharacterDisplay(Gear* pc, GameBoard* gb, UIZone zone) { CharacterDisplay(pc, gb, ZoneRect(zone)); }

// A part's own line comes before those of its subcomponents, and intact parts are searched too,
// since damage may sit deeper. A part that is not present is skipped together with everything
// below it. A null part lists nothing.
void ShowSubInjuries(Gear* part) {
    for (Gear* p = part != nullptr ? part->SubCom : nullptr; p != nullptr; p = p->Next) {
        if (!GearPresent(p)) continue;
        const UIColor c = StatusColor(GearMaxDamage(p), GearCurrentDamage(p));
        // Tested before the damage, so a part that no longer works is reported as disabled and not
        // also as hurt.
        if (!PartActive(p)) ReportLine(GearName(p) + MsgString("INFO_IsDisabled"), c);
        else if (GearCurrentDamage(p) < GearMaxDamage(p)) ReportLine(GearName(p) + MsgString("INFO_IsHurt"), c);
        ShowSubInjuries(p);
    }
}

void DrawInjuryReport(Gear* pc) {
    pc = SheetOwner(pc);
    if (pc == nullptr) return;
    const SDL_Rect zone = ZoneRect(UIZone::ZONE_MORETEXT);
    InfoBox(zone);
    SetInfoZone(zone);
    AI_Title(MsgString("INFO_InjuriesTitle"), UIColor::StdWhite);

    const bool noStamina = CharCurrentStamina(pc) == 0;
    const bool noMental = CharCurrentMental(pc) == 0;
    if (noStamina && noMental) ReportLine(MsgString("INFO_FullExhausted"), UIColor::StatusBad);
    else if (noStamina || noMental) ReportLine(MsgString("INFO_PartExhausted"), UIColor::StatusFair);

    // Counts from the point where penalties begin, so 0 or less prints nothing. 1 to 16 is mild,
    // 17 to 24 the middle step, and above that extreme. The tests must run from the highest limit
    // down, as with morale below.
    const int32_t t = NAttValue(pc->NA, NAG_CONDITION, NAS_HUNGER) - HUNGER_PENALTY_STARTS;
    if (t > 24) ReportLine(MsgString("INFO_ExtremeHunger"), UIColor::StatusBad);
    else if (t > 16) ReportLine(MsgString("INFO_Hunger"), UIColor::StatusFair);
    else if (t > 0) ReportLine(MsgString("INFO_MildHunger"), UIColor::StatusOK);

    const int32_t m = NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE);
    if (m > 65) ReportLine(MsgString("INFO_ExtremeMorale"), UIColor::StatusBad);
    else if (m > 40) ReportLine(MsgString("INFO_Morale"), UIColor::StatusFair);
    else if (m > 20) ReportLine(MsgString("INFO_MildMorale"), UIColor::StatusOK);

    for (int16_t e = 1; e <= NUM_STATUS_FX; ++e) {
        if (NAttValue(pc->NA, NAG_STATUSEFFECT, e) != 0) {
            // The message key is built from the effect's number, so effect 3 needs a message
            // INFO_Status3.
            ReportLine(MsgString("INFO_Status" + std::to_string(e)), UIColor::StatusBad);
        }
    }
    ShowSubInjuries(pc);
}

// Blocks until space, escape (27) or backspace (8) is pressed. Drawing happens on time events
// alone, so the report first appears with the first tick that asks for a redraw. If no character
// is found the loop still waits for one of these keys.
void InjuryViewer(Gear* pc, RedrawProcedureType redrawer) {
    // The gear shown is fixed once: a mecha's pilot for the viewer's life.
    pc = SheetOwner(pc);
    for (;;) {
        const uint8_t key = RPGKey();
        // At rest the report is not drawn again until something changes.
        if (key == RPK_TIMEEVENT && IdleTickNeedsRedraw()) {
            // The caller's screen goes first, because the report is painted over it; the flip then
            // shows both at once.
            if (redrawer != nullptr) redrawer();
            DrawInjuryReport(pc);
            HVFlip();
        } else if (key == ' ' || key == 27 || key == 8) {
            return;
        }
    }
}
