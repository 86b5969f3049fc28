// Gear information: the player's panel beside the map, the target panel of
// any gear by its kind, the long descriptions of the inventory, shop and
// hangar screens, and the one-line weapon summary.
#include <algorithm>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlinit.h"
#include "ui/mapview.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/movement.h"
#include "ui/frontend.h"
#include "ui/sprites.h"

namespace {

// Describes gears of many kinds, from a short target panel to the long sheets and a one-line
// weapon text. GearInfo and LongformGearInfo set the zone and then choose a drawing function by
// the gear's kind, with a general one for kinds that have none of their own. Those functions rely
// on that zone and move the shared cursor, often putting it back to fixed offsets so that pictures
// and columns stay aligned. Text drawn outside the cursor primitives is also passed to
// ReportPanelText, so the hook sees it too.
int32_t LineOf(TTF_Font* font) { return font != nullptr ? TTF_FontLineSkip(font) : 0; }

std::string ItemMsg(const std::string& key, const std::string& v) {
    return ReplaceHash(I18N_MsgString("LFGI_ForItems", key), v);
}

// A positive number, else "-".
std::string OrDash(int32_t v) { return v > 0 ? std::to_string(v) : "-"; }

// A paragraph in INFO_FONT or GAME_FONT, reported like the primitives' texts.
void Paragraph(const std::string& msg, const SDL_Rect& r, UIColor c, TTF_Font* font) {
    // A null font selects the GameMsg overload that takes no font.
    if (font != nullptr) GameMsg(msg, r, ColorOf(c), font);
    else GameMsg(msg, r, ColorOf(c));
    ReportPanelText(msg, c, r);
}

// The description, with the extended one added when the cheat asks for it.
std::string WithExtended(const std::string& text, GameBoard* gb, Gear* part) {
    if (!CHEAT_SHOW_ALWAYS_EXTENDEDDESCRIPTION) return text;
    return text + " " + ExtendedDescription(gb, part);
}

// Kind, subtype and value of a gear of negative kind.
void KindLine(Gear* part) {
    // Starts at the middle of the zone and leaves the cursor on the same line.
    AI_PrintFromRight(std::to_string(part->G) + "," + std::to_string(part->S) + "," + std::to_string(part->V),
                      Clamp16(CZONE.w / 2), UIColor::StdWhite);
}

// Frame 0 of the picture, or of the default picture when it has no image.
void PictureOrDefault(const std::string& name, const std::string& fallback, const std::string& colors, int16_t w,
                      int16_t h) {
    // An empty name skips the lookup and falls through to the default picture, which is asked for
    // in the same size and colours.
    SpriteRef spr = name.empty() ? SpriteRef{} : ConfirmSprite(name, colors, w, h);
    const SensibleSprite* e = SpriteEntry(spr);
    if (e == nullptr || e->IMG == nullptr) spr = ConfirmSprite(fallback, colors, w, h);
    DrawSprite(spr, SDL_Rect{CDEST.x, CDEST.y, 0, 0}, 0);
}

// The percentage of hit points left, centred in the cursor rectangle.
void PercentLine(Gear* part) {
    const int16_t pct = PercentDamaged(part);
    const std::string text = std::to_string(pct) + "%";
    // The percentage serves as the current value out of 100, so 60% shows OK and 20% Bad.
    CMessage(text, CDEST, ColorOf(StatusColor(100, pct)));
    ReportPanelText(text, StatusColor(100, pct), CDEST);
}

// The load against the capacity, both in half units.
struct Load {
    // Example: capacity 19 and mass 17 leave 20 - 17 = 3, which shows Fair. A mass of 20 leaves 0
    // and shows Bad.
    int32_t Mass = 0;
    int32_t Capacity = 0;
    UIColor Color() const { return EnduranceColor(Capacity + 1, Capacity + 1 - Mass); }
};
// Twice the encumbrance less one: 10 gives 19 half units, the same sum CharacterInfo uses for its
// load line.
Load LoadOf(Gear* part) { return Load{EquipmentMass(part), 2 * (int32_t)GearEncumberance(part) - 1}; }

// Modes the gear can't use at full speed are skipped. With no usable mode the result is 0.
int16_t TopSpeed(Gear* part) {
    int16_t best = 0;
    for (int16_t mode = 1; mode <= NUMMOVEMODE; ++mode) {
        if (!MoveLegal(part, mode, NAV_FULLSPEED, 0)) continue;
        const int16_t r = AdjustedMoveRate(part, mode, NAV_FULLSPEED);
        if (r > best) best = r;
    }
    return best;
}

}  // namespace

// Tests for null but not for presence, because GearInfo passes removed gears here in debug mode.
void MiscInfo(GameBoard* gb, Gear* part, bool debugMode) {
    if (part == nullptr) return;
    const int32_t w = CZONE.w;
    PanelHeader(part, GearName(part, debugMode), false);
    const int16_t armor = GearCurrentArmor(part);
    AI_PrintFromRight("[" + OrDash(armor) + "] ", 1, ArmorColor(part));
    AI_PrintFromRight(OrDash(GearCurrentDamage(part)) + " DP", Clamp16(w / 2), HitsColor(part));
    // The halved mass is rounded up, so a mass of 1 is still shown and 0 is not. Armour, damage
    // and mass share one line, since the column primitives don't move down.
    if ((GearMass(part) + 1) / 2 > 0) AI_PrintFromLeft(MassString(part), Clamp16(w - 1), UIColor::InfoGreen);
    if (part->G < 0) {
        AI_NextLine();
        KindLine(part);
    }
    const int32_t line = LineOf(INFO_FONT);
    // Fills the rest of the zone with a margin of 10. For a zone at y 100 and 200 high, with the
    // cursor at 140 and a line of 15, the text starts at 165 and is 125 high, ending at 290.
    const SDL_Rect r{CZONE.x + 10, CDEST.y + line + 10, w - 20, CZONE.h - (CDEST.y - CZONE.y) - 20 - line};
    Paragraph(ExtendedDescription(gb, part), r, UIColor::InfoGreen, nullptr);
}

void RepairFuelInfo(Gear* part) {
    if (!GearPresent(part)) return;
    PanelHeader(part, GearName(part), false);
    if (GearMass(part) > 0) AI_PrintFromLeft(MassString(part), Clamp16(CZONE.w - 1), UIColor::InfoGreen);
    AI_NextLine();
    // A subtype outside 1 to NUMSKILL gives an empty text instead of reading past the table.
    // AI_SmallTitle still moves down for it, so the DP line keeps its place.
    const std::string skill = part->S >= 1 && part->S <= NUMSKILL ? I18N_Name("SkillMan", SKILLMAN[part->S].Name) : "";
    AI_SmallTitle(skill, UIColor::BrightYellow);
    AI_SmallTitle(std::to_string(part->V) + " DP", UIColor::InfoGreen);
}

// The zone is set even when nothing is drawn. Debug mode lets removed gears through, but
// CharacterInfo and RepairFuelInfo still return for them.
void GearInfo(Gear* part, const SDL_Rect& z, GameBoard* gb, bool debugMode) {
    SetInfoZone(z);
    if (part == nullptr || (!GearPresent(part) && !debugMode)) return;
    switch (part->G) {
        case GG_MECHA: MekStatDisplay(part, gb, true); break;
        case GG_CHARACTER: CharacterInfo(part, gb, true); break;
        case GG_REPAIRFUEL: RepairFuelInfo(part); break;
        default: MiscInfo(gb, part, debugMode); break;
    }
}

// Gears of other kinds return before the zone is set, so the cursor is left untouched for them.
void DisplayPCInfo(Gear* part, GameBoard* gb) {
    if (!GearPresent(part)) return;
    if (part->G != GG_MECHA && part->G != GG_CHARACTER) return;
    SetInfoZone(ZoneRect(UIZone::ZONE_PCINFO));
    if (part->G == GG_MECHA) MekStatDisplay(part, gb, false);
    else CharacterInfo(part, gb, false);
}

void DisplayTargetInfo(Gear* part, GameBoard* gb, UIZone zone) { GearInfo(part, ZoneRect(zone), gb); }

void LFGI_ForItems(Gear* part, GameBoard* gb) {
    const std::string generic = GenericName(part);
    // The generic name is worth a line only if it differs from the gear's own name.
    if (generic != GearName(part)) {
        AI_SmallTitle(generic, UIColor::InfoGreen);
        AI_NextLine();
    }
    AI_PrintFromRight(ItemMsg("Damage:", OrDash(GearCurrentDamage(part))), 8, HitsColor(part));
    AI_NextLine();
    AI_PrintFromRight(ItemMsg("Armor:", OrDash(GearCurrentArmor(part))), 8, ArmorColor(part));
    AI_NextLine();
    AI_PrintFromRight(ItemMsg("Mass:", MassString(part)), 8, UIColor::InfoGreen);
    AI_NextLine();
    AI_NextLine();
    if (part->G < 0) {
        AI_NextLine();
        KindLine(part);
    }
    // The column texts above left the cursor at their tab and with their own width. AI_Text starts
    // at CDEST.x and wraps to CDEST.w, so both must go back to the zone's values first.
    CDEST.x = CZONE.x;
    CDEST.w = CZONE.w;
    AI_Text(ExtendedDescription(gb, part), UIColor::InfoGreen);
    const std::string desc = FormatDescString(part);
    if (!desc.empty()) AI_Text(desc, UIColor::InfoGreen);
}

// The width the long-form sheet is laid out for (the shop's information
// zone at 800 x 600).
constexpr int32_t LONGFORM_WIDTH = 250;

void LFGI_ForMecha(Gear* part, GameBoard* gb, bool reallyLong) {
    if (!GearPresent(part)) return;
    const std::string colors = TeamColorString(gb, part);
    const int32_t w = CZONE.w;
    CDEST.x = CZONE.x;
    PictureOrDefault(GearSAttValue(part, "SDL_PORTRAIT"), "mecha_noimage.png", colors, 160, 160);

    // A 64 pixel sprite at 173 has its middle at 205, which is also the middle of the column from
    // 160 to 250 on a sheet 250 wide.
    CDEST.x += 173;
    const std::string sprite = GearSpriteName(nullptr, part);
    if (!sprite.empty()) {
        // The remainder by 8 makes the animation repeat over eight frames.
        DrawSprite(ConfirmSprite(sprite, colors, 64, 64), SDL_Rect{CDEST.x, CDEST.y, 0, 0},
                   (int16_t)(AnimationStep(5) % 8));
    }

    // Moves to the column right of the 160 pixel picture. The width is cut to match, as the module
    // diagram and the percentage are both centred in CDEST.
    CDEST.x = CZONE.x + 160;
    CDEST.y += 72;
    CDEST.w = w - 160;
    DisplayModules(part, CDEST);
    CDEST.y += 50;
    PercentLine(part);
    if (!reallyLong) return;

    // Counted from the zone's top, so the text block does not depend on how far the cursor moved
    // beside the picture.
    CDEST.y = CZONE.y + 174;
    // A form outside the table is shown as an empty name instead of indexing past its end.
    const std::string form = part->S >= 0 && part->S < NUMFORM ? FORMNAME[part->S] : "";
    AI_SmallTitle(MassString(part) + " " + form + "  PV:" + std::to_string(GearValue(part)), UIColor::InfoHiLight);
    const Load load = LoadOf(part);
    // The message's two bare "#" take the load and the capacity in turn.
    const std::string enc = ReplaceHash(I18N_MsgString("LFGI_ForMecha", "Enc:"), MakeMassString(load.Mass, part->Scale));
    AI_SmallTitle(ReplaceHash(enc, MakeMassString(load.Capacity, part->Scale)), load.Color());

    CDEST.y += 5;
    // Remembered because the ratings move the cursor down, while the description on the left has
    // to start level with the first of them.
    const int32_t y0 = CDEST.y;
    CDEST.x = CZONE.x;
    std::vector<std::string> ratings = {
        ReplaceHash(I18N_MsgString("LFGI_ForMecha", "MV:"), SgnStr(MechaManeuver(part))),
        ReplaceHash(I18N_MsgString("LFGI_ForMecha", "TR:"), SgnStr(MechaTargeting(part))),
        ReplaceHash(I18N_MsgString("LFGI_ForMecha", "SE:"), SgnStr(MechaSensorRating(part)))};
    for (int16_t mode = 1; mode <= NUMMOVEMODE; ++mode) {
        // Modes with no normal speed get no line, so the length of the list varies by mecha.
        if (AdjustedMoveRate(part, mode, NAV_NORMSPEED) > 0) ratings.push_back(MoveDesc(part, mode));
    }
    ratings.push_back(MsgString("MAX_SPEED") + std::to_string(TopSpeed(part)));
    // The column starts at its tab, or further left when its widest line
    // would run past the zone's right edge.
    int32_t widest = 0;
    for (const std::string& r : ratings) widest = std::max(widest, TextLength(INFO_FONT, r));
    // In a zone 250 wide, a widest line of 60 keeps the tab at 175 and one of 90 moves it to 160.
    // A line wider than the zone gives 0, never a negative tab.
    const int16_t tab = (int16_t)std::max(0, std::min(175, w - widest));
    for (const std::string& r : ratings) {
        AI_PrintFromRight(r, tab, UIColor::InfoGreen);
        AI_NextLine();
    }

    // 170 wide, which leaves 5 pixels before the ratings when they stand at their usual tab of
    // 175.
    const SDL_Rect r{CZONE.x, y0, 170, CZONE.y + CZONE.h - y0};
    Paragraph(WithExtended(FormatDescString(part), gb, part), r, UIColor::InfoGreen, INFO_FONT);
}

void LFGI_ForCharacters(Gear* part, GameBoard* gb) {
    const int32_t w = CZONE.w;
    CDEST.x = CZONE.x;
    DrawPortrait(gb, part, CDEST, false);
    // Kept so that the diagram further down can be placed 72 pixels below this point, however far
    // the rows move the cursor.
    const int32_t y0 = CDEST.y;
    AI_NextLine();
    // The label ends at 170 and the value starts at 175, leaving a 5 pixel gap to the right of the
    // portrait.
    const auto row = [](const std::string& key, const std::string& value, UIColor c) {
        AI_PrintFromLeft(I18N_MsgString("LFGI_ForCharacters", key), 170, UIColor::InfoGreen);
        AI_PrintFromRight(value, 175, c);
        AI_NextLine();
    };
    row("HP:", std::to_string(GearCurrentDamage(part)) + "/" + std::to_string(GearMaxDamage(part)), HitsColor(part));
    row("SP:", std::to_string(CharCurrentStamina(part)) + "/" + std::to_string(CharStamina(part)),
        EnduranceColor(CharStamina(part), CharCurrentStamina(part)));
    row("MP:", std::to_string(CharCurrentMental(part)) + "/" + std::to_string(CharMental(part)),
        EnduranceColor(CharMental(part), CharCurrentMental(part)));
    const Load load = LoadOf(part);
    row("Enc:", MakeMassString(load.Mass, part->Scale), load.Color());

    CDEST.x = CZONE.x + 160;
    CDEST.y = y0 + 72;
    CDEST.w = w - 160;
    DisplayModules(part, CDEST);
    CDEST.y += 50;
    PercentLine(part);

    CDEST.x = CZONE.x;
    CDEST.y = CZONE.y + 174;
    // Each line pairs statistic r with r + 4, so the first shows 1 and 5. With a width of 250 the
    // left value ends at 117, the right label starts at 133 and the right value ends at 242.
    for (int16_t r = 1; r <= 4; ++r) {
        AI_PrintFromRight(I18N_Name("StatName", STATNAME[r]) + ":", 8, UIColor::InfoGreen);
        AI_PrintFromLeft(std::to_string(CStat(part, r)), Clamp16(w / 2 - 8), UIColor::InfoGreen);
        AI_PrintFromRight(I18N_Name("StatName", STATNAME[r + 4]) + ":", Clamp16(w / 2 + 8), UIColor::InfoGreen);
        AI_PrintFromLeft(std::to_string(CStat(part, (int16_t)(r + 4))), Clamp16(w - 8), UIColor::InfoGreen);
        AI_NextLine();
    }
    const int32_t line = LineOf(INFO_FONT);
    // Ends 40 pixels above the zone's bottom: with a zone at 0 and 400 high, the cursor at 250 and
    // a line of 15, it runs from 265 to 360.
    const SDL_Rect bio{CZONE.x + 10, CDEST.y + line, w - 20, CZONE.h - (CDEST.y - CZONE.y) - 40 - line};
    Paragraph(WithExtended(GearSAttValue(part, "BIO1"), gb, part), bio, UIColor::InfoGreen, nullptr);
}

void LFGI_ForScenes(Gear* part, GameBoard* gb) {
    CDEST.x = CZONE.x;
    CDEST.y += 8;
    PictureOrDefault(GearSAttValue(part, "SDL_PORTRAIT"), "scene_default.png", "", 250, 150);
    const int32_t line = LineOf(INFO_FONT);
    const SDL_Rect r{CZONE.x + 10, CZONE.y + line + 165, CZONE.w - 20, CZONE.h - (CDEST.y - CZONE.y) - 40 - line};
    Paragraph(WithExtended(FormatDescString(part), gb, part), r, UIColor::InfoGreen, nullptr);
}

// A null part still sets the zone but draws nothing. While the viewport is in use, positions
// reported to the text hook count from the zone's corner and not from the screen's.
void LongformGearInfo(Gear* part, GameBoard* gb, const SDL_Rect& z) {
    // The sheet is laid out for a zone LONGFORM_WIDTH pixels wide.  In a
    // narrower zone it is drawn through a viewport on the zone, so what
    // does not fit is cut at the zone's edge instead of running over the
    // box and the screen beside it.
    const bool narrow = z.w < LONGFORM_WIDTH && GAME_RENDERER != nullptr && part != nullptr;
    if (narrow) SDL_RenderSetViewport(GAME_RENDERER, &z);
    // SDL measures drawing from the viewport's corner, so the zone must start at 0, 0 here;
    // keeping z's own position would add the offset twice.
    SetInfoZone(narrow ? SDL_Rect{0, 0, z.w, z.h} : z);
    if (part != nullptr) {
        AI_Title(FullGearName(part), UIColor::InfoHiLight);
        switch (part->G) {
            case GG_MECHA: LFGI_ForMecha(part, gb, true); break;
            case GG_CHARACTER: LFGI_ForCharacters(part, gb); break;
            case GG_SCENE: LFGI_ForScenes(part, gb); break;
            default: LFGI_ForItems(part, gb); break;
        }
    }
    if (narrow) {
        SDL_RenderSetViewport(GAME_RENDERER, nullptr);
        SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
        // Zone and cursor return to screen coordinates once the viewport is gone, or later text
        // would land near the screen's corner.
        SetInfoZone(z);
    }
}

void LongformGearInfo(Gear* part, GameBoard* gb, UIZone zone) { LongformGearInfo(part, gb, ZoneRect(zone)); }

// Writes straight into the menu zone without touching CZONE or CDEST, so a panel being laid out
// keeps its cursor.
void QuickWeaponInfo(Gear* part) {
    if (!GearPresent(part)) return;
    const std::string text = GearName(part) + " " + WeaponDescription(part);
    const SDL_Rect r = ZoneRect(UIZone::ZONE_MENU1);
    CMessage(text, r, ColorOf(UIColor::InfoGreen));
    ReportPanelText(text, UIColor::InfoGreen, r);
}
