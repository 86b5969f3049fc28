// The mecha status panel: header, module damage diagram, orientation
// gauges, ratings, status icons, pilot and movement lines, and in the long
// form value, encumbrance, transformation and purge lines.
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlmap.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

namespace {

// Gap between the diagram's rows and between its slots, and the first
// compass frame of the module sheet.
constexpr int16_t ROW_STEP = 17;
constexpr int16_t SLOT_STEP = 12;
constexpr int16_t COMPASS_FRAME = 180;
constexpr int16_t ICON_STEP = 10;

std::string Msg(const std::string& key) { return I18N_MsgString("MekStatDisplay", key); }
std::string Msg(const std::string& key, const std::string& value) { return ReplaceHash(Msg(key), value); }

// A font that is not loaded counts as zero height, so cursor steps built on it vanish instead of
// passing null to the font library.
int32_t LineOf(TTF_Font* font) { return font != nullptr ? TTF_FontLineSkip(font) : 0; }

// The frame of the blinking pair that starts at base.
int16_t Blink(int16_t base) { return (int16_t)(base + AnimationStep(5) % 2); }

void DrawAt(SpriteRef spr, int32_t x, int32_t y, int16_t frame) { DrawSprite(spr, SDL_Rect{x, y, 0, 0}, frame); }

// One call of the diagram: the row's Y, the centre column and the slot counter.
struct Diagram {
    // The Add helpers share one Diagram by reference, so each group continues in the slots where
    // the previous one stopped. DisplayModules resets N and moves Y for every new row.
    int32_t Y = 0;
    int32_t X0 = 0;
    int16_t N = 0;
};

void DrawThisPart(Diagram& d, Gear* md) {
    const int16_t frame = PartStructImage(md, Clamp16(GearCurrentDamage(md)), GearMaxDamage(md));
    if (frame < 0) return;  // no block for this subtype: not drawn, no slot taken
    // Slots alternate outwards from the centre, with odd ones on the left: N = 0, 1, 2, 3, 4 lands
    // at X0, X0 - 12, X0 + 12, X0 - 24, X0 + 24.
    const int32_t x = d.N % 2 == 0 ? d.X0 + (d.N / 2) * SLOT_STEP : d.X0 - (d.N / 2) * SLOT_STEP - SLOT_STEP;
    DrawAt(MODULE_SPRITE, x, d.Y, frame);
    // The armour frame goes on top of the structure frame at the same position, so it must be
    // drawn second. A module without any armour keeps the bare structure.
    const int32_t maxArmor = MaxTArmor(md);
    if (maxArmor != 0) {
        DrawAt(MODULE_SPRITE, x, d.Y, PartArmorImage(md, Clamp16(CurrentTArmor(md)), Clamp16(maxArmor)));
    }
    ++d.N;
}

// Walks only the mecha's direct subcomponents. Requiring tier 0 keeps a module with a tier of its
// own from being drawn twice, once here and once by AddPartsOfTier.
void AddPartsOfType(Diagram& d, Gear* mek, int16_t subtype) {
    for (Gear* md = mek->SubCom; md != nullptr; md = md->Next) {
        if (md->G == GG_MODULE && md->S == subtype && md->Stat[STAT_INFOTIER] == 0) DrawThisPart(d, md);
    }
}

void AddPartsOfTier(Diagram& d, Gear* mek, int16_t tier) {
    for (Gear* md = mek->SubCom; md != nullptr; md = md->Next) {
        if (md->G == GG_MODULE && md->Stat[STAT_INFOTIER] == tier) DrawThisPart(d, md);
    }
}

// Storage and legs never take the centre slot.
void SkipCentre(Diagram& d) {
    // Slot 1 is the first one left of the centre. A count above zero means the centre is already
    // used, and then nothing is skipped.
    if (d.N < 1) d.N = 1;
}

// A gauge frame: block S of the module sheet, 8 steps from intact to almost
// gone, then destroyed.
int16_t GaugeFrame(int16_t block, int16_t cur, int16_t max) {
    // The block's last frame means destroyed. Testing max here also protects the division below.
    if (cur < 1 || max < 1) return (int16_t)(MAXDAMAGEGAUGE * block - 1);
    // Without this limit a value above its maximum would give a quotient over 8 and could reach
    // into the block before.
    if (cur > max) cur = max;
    // Frames run backwards from the end of the block: full health gives 8 and the frame ten before
    // the block's end, 5 of 10 gives 4, and 1 of 10 gives 0, the frame just before the destroyed
    // one.
    return (int16_t)(MAXDAMAGEGAUGE * block - 2 - (int32_t)cur * 8 / max);
}

// Subtypes are used as block numbers counted from 1, so one outside this range would select frames
// belonging to something else.
bool KnownModule(Gear* md) { return md != nullptr && md->S >= 1 && md->S <= MAXMODULE; }

// Half units of mass as "whole.half".
std::string HalfUnits(int32_t m) { return std::to_string(m / 2) + "." + std::to_string((m % 2) * 5); }

// One exhausted reserve, mental or stamina, gives the middle colour, and only both together give
// the bad one.
UIColor PilotColor(Gear* pilot) {
    const bool noMental = CharCurrentMental(pilot) == 0;
    const bool noStamina = CharCurrentStamina(pilot) == 0;
    if (noMental && noStamina) return UIColor::StatusBad;
    if (noMental || noStamina) return UIColor::StatusFair;
    return UIColor::NeutralGrey;
}

std::string DamageBroken(Gear* mek) { return Msg("Broken", std::to_string(100 - PercentDamaged(mek))); }

// The cases exclude each other in this order: immobile, damage percentage, stored speedometer
// value, computed speed. A damage figure thus replaces the speed instead of joining it.
std::string MovementLine(Gear* mek) {
    const int32_t mode = NAttValue(mek->NA, NAG_ACTION, NAS_MOVEMODE);
    if (mode <= 0) return Msg("Immobile");
    // A mode beyond the name table leaves the name empty, but the line still gets its speed or
    // damage part.
    std::string text = mode <= NUMMOVEMODE ? I18N_Name("MoveModeName", MOVEMODENAME[mode]) : std::string();
    if (CHEAT_DISPLAY && CHEAT_DISPLAY_DAMAGEPERCENT) return text + DamageBroken(mek);
    if (CHEAT_DISPLAY_SPEEDOMETER) {
        if (CHEAT_DISPLAY && BaseMoveRate(mek) == 0) return text + DamageBroken(mek);
        const int32_t action = NAttValue(mek->NA, NAG_ACTION, NAS_MOVEACTION);
        // This branch shows the value recorded on the gear, while the last line of the method asks
        // Speedometer for it.
        const std::string speed = std::to_string(NAttValue(mek->NA, NAG_ACTION, NAS_SPEEDOMETER));
        if (action == NAV_TURNLEFT || action == NAV_TURNRIGHT) return text + " (" + Msg("Turn") + " " + speed + "dpr)";
        return text + " (" + speed + "dpr)";
    }
    return text + " (" + std::to_string(Speedometer(mek)) + "dpr)";
}

void LongFormLines(Gear* mek, int32_t w) {
    const std::string form = mek->S >= 0 && mek->S < NUMFORM ? FORMNAME[mek->S] : "";
    AI_SmallTitle(MassString(mek) + " " + form + "  " + Msg("PV:", std::to_string(GearValue(mek))),
                  UIColor::InfoHiLight);

    const int32_t curM = EquipmentMass(mek);
    // Both masses are in half units. An encumbrance of 10 gives 19, and with a load of 7 the text
    // reads "3.5/9.5t" and the colour is chosen from 20 and 13.
    const int32_t maxM = 2 * (int32_t)GearEncumberance(mek) - 1;
    AI_PrintFromLeft(HalfUnits(curM) + "/" + HalfUnits(maxM) + "t", Clamp16(w * 13 / 16 - 24),
                     EnduranceColor(maxM + 1, maxM + 1 - curM));
    AI_PrintFromLeft(Msg("Enc:"), Clamp16(CDEST.x - CZONE.x), UIColor::InfoGreen);
    AI_NextLine();

    if (SAttValueToInt(mek->SA, "TRANSFORMABLE") > 0) {
        // The current form's number completes the key under which its name is stored, so form 2 is
        // looked up as TRANSFORM_NAME_2.
        const std::string current = std::to_string(SAttValueToInt(mek->SA, "TRANSFORM_CURRENT"));
        AI_SmallTitle("Form:" + SAttValue(mek->SA, "TRANSFORM_NAME_" + current), UIColor::InfoGreen);
    }
    AI_NextLine();

    const int16_t parts = SAttValueToInt(mek->SA, "SEPARABLE");
    if (parts > 0) {
        std::string text = " Purge Mode:";
        for (int16_t t = 1; t <= parts; ++t) {
            // Parts are numbered from 1 and those without a name are passed over: names for 1 and
            // 3 out of 3 give " Purge Mode:1.3."
            if (!SAttValue(mek->SA, "SEPARATE_NAME_" + std::to_string(t)).empty()) text += std::to_string(t) + ".";
        }
        AI_SmallTitle(text, UIColor::InfoGreen);
    }
}

}  // namespace

int16_t PartStructImage(Gear* md, int16_t cur, int16_t max) {
    // The -1 is what DrawThisPart tests for, so an unknown module neither reaches the sheet nor
    // uses up a slot.
    if (!KnownModule(md)) return -1;
    return GaugeFrame(md->S, cur, max);
}

int16_t PartArmorImage(Gear* md, int16_t cur, int16_t max) {
    if (!KnownModule(md)) return -1;
    // The armour blocks follow all the structure blocks in the sheet, hence the shift by
    // MAXMODULE.
    return GaugeFrame((int16_t)(md->S + MAXMODULE), cur, max);
}

int16_t AltimeterFrame(int16_t altitude) {
    // Altitudes from -3 to 5 map to frames 0 to 8, with ground level 0 at frame 3; anything beyond
    // stays at the nearest end.
    const int32_t f = (int32_t)altitude + 3;
    return (int16_t)(f < 0 ? 0 : f > 8 ? 8 : f);
}

// The second remainder keeps negative headings in range, since % keeps the sign in C++: heading 7
// gives frame 180, and heading -3 gives -2, then 6, so frame 186.
int16_t CompassFrame(int32_t heading) { return (int16_t)(COMPASS_FRAME + (((heading + 1) % 8) + 8) % 8); }

void DisplayModules(Gear* mek, const SDL_Rect& myZone) {
    if (!GearPresent(mek)) return;
    Diagram d;
    d.Y = myZone.y;
    d.X0 = myZone.x + myZone.w / 2 - 7;
    AddPartsOfType(d, mek, GS_HEAD);
    AddPartsOfType(d, mek, GS_TURRET);
    AddPartsOfType(d, mek, GS_CONVERSION);
    // If no head, turret or conversion module was drawn, the centre stays empty and storage starts
    // beside it.
    SkipCentre(d);
    AddPartsOfType(d, mek, GS_STORAGE);
    AddPartsOfTier(d, mek, 1);

    d.N = 0;
    d.Y += ROW_STEP;
    // The body goes first to claim the centre; with one body, the first two arms then fall left
    // and right of it.
    AddPartsOfType(d, mek, GS_BODY);
    AddPartsOfType(d, mek, GS_ARM);
    AddPartsOfType(d, mek, GS_WING);
    AddPartsOfTier(d, mek, 2);

    d.N = 0;
    d.Y += ROW_STEP;
    AddPartsOfType(d, mek, GS_TAIL);
    SkipCentre(d);
    AddPartsOfType(d, mek, GS_LEG);
    AddPartsOfTier(d, mek, 3);
}

// Icons form one row from the zone's left edge. Only a drawn icon moves x, so conditions that do
// not apply leave no gaps.
void DisplayStatusFX(Gear* part, const SDL_Rect& myZone) {
    if (!GearPresent(part)) return;
    int32_t x = myZone.x;
    const auto icon = [&](SpriteRef spr, int16_t frame) {
        DrawAt(spr, x, myZone.y, frame);
        x += ICON_STEP;
    };
    if (part->G == GG_CHARACTER) {
        const int32_t t = NAttValue(part->NA, NAG_CONDITION, NAS_HUNGER) - HUNGER_PENALTY_STARTS;
        // The limits are tested from the highest down so that only the worst stage shows: t = 20
        // fails the first test and blinks between frames 2 and 3.
        if (t > 24) icon(OTHERFX_SPRITE, Blink(4));
        else if (t > 16) icon(OTHERFX_SPRITE, Blink(2));
        else if (t > 0) icon(OTHERFX_SPRITE, Blink(0));
        const int32_t morale = NAttValue(part->NA, NAG_CONDITION, NAS_MORALEDAMAGE);
        if (morale < -20) icon(OTHERFX_SPRITE, 12);
        else if (morale > 20) icon(OTHERFX_SPRITE, 13);
    } else if (part->G == GG_MECHA) {
        // Counts only the overload beyond capacity: 30 against a capacity of 18 gives 12, which
        // blinks between frames 8 and 9.
        const int32_t t = NAttValue(part->NA, NAG_CONDITION, NAS_OVERLOAD) - OverloadCapacity(part);
        if (t > 25) icon(OTHERFX_SPRITE, Blink(10));
        else if (t > 10) icon(OTHERFX_SPRITE, Blink(8));
        else if (t > 0) icon(OTHERFX_SPRITE, Blink(6));
    }
    for (int16_t e = 1; e <= NUM_STATUS_FX; ++e) {
        // Each effect owns two neighbouring frames, so effect 3 blinks between 4 and 5.
        if (NAttValue(part->NA, NAG_STATUSEFFECT, e) != 0) icon(STATUSFX_SPRITE, Blink((int16_t)(2 * (e - 1))));
    }
}

void LocationInfo(Gear* part, GameBoard* gb) {
    if (!GearPresent(part)) return;
    const int32_t x8 = CZONE.x + CZONE.w / 8;
    // Only a master gear on the map, props excepted, has instruments to show. Everything else,
    // including any gear without a board, falls through to its turning sprite.
    if (gb != nullptr && OnTheMap(part) && IsMasterGear(part) && part->G != GG_PROP) {
        DrawAt(MODULE_SPRITE, x8, CDEST.y + 16, CompassFrame(NAttValue(part->NA, NAG_LOCATION, NAS_D)));
        DrawAt(ALTIMETER_SPRITE, x8 + 15, CDEST.y, AltimeterFrame(MekAltitude(gb, part)));
        const int32_t action = NAttValue(part->NA, NAG_ACTION, NAS_MOVEACTION);
        int16_t frame = 0;
        // The needle has a range of frames per action: 6 to 9 at full speed, 2 to 5 for other
        // movement, and when stopped or hovering 1 if the gear can move at all, otherwise 0.
        if (action == NAV_FULLSPEED) frame = (int16_t)(AnimationStep(2) % 4 + 6);
        else if (action == NAV_STOP || action == NAV_HOVER) frame = BaseMoveRate(part) > 0 ? 1 : 0;
        else frame = (int16_t)(AnimationStep(3) % 4 + 2);
        DrawAt(SPEEDOMETER_SPRITE, x8 - 24, CDEST.y, frame);
        return;
    }
    const std::string sprite = SAttValue(part->SA, "SDL_SPRITE");
    if (sprite.empty()) return;
    // People and machines are painted in their own or their team's
    // colours; a prop's sheet is drawn in the colours it names, if any.
    const bool painted = part->G == GG_CHARACTER || part->G == GG_MECHA;
    const std::string colors = painted ? TeamColorString(gb, part) : SAttValue(part->SA, "SDL_COLORS");
    DrawAt(ConfirmSprite(sprite, colors, 64, 64), x8 - 8, CDEST.y - 12,
           (int16_t)(AnimationStep(10) % 8));
}

void PanelHeader(Gear* part, const std::string& name, bool resetCursor) {
    if (CHEAT_DISPLAY && CHEAT_DISPLAY_DESIG) {
        AI_PrintFromRight(name, 24, UIColor::InfoHiLight);
        AI_PrintFromRight(GearDesig(part), Clamp16(CZONE.w / 2 - 19), UIColor::MenuItem);
        AI_NextLine();
        // MekStatDisplay hands CDEST to the diagram as its zone, so the left edge and the width
        // must be whole again after the two-column header.
        if (resetCursor) {
            CDEST.x = CZONE.x;
            CDEST.w = CZONE.w;
        }
    } else {
        AI_Title(name, UIColor::InfoHiLight);
    }
}

void MekStatDisplay(Gear* mek, GameBoard* gb, bool longForm) {
    if (!GearPresent(mek)) return;
    const int32_t w = CZONE.w;
    const int16_t ratingsTab = Clamp16(w * 3 / 4);
    PanelHeader(mek, GearName(mek), true);
    // Must follow the header, because the diagram takes its top edge from the cursor the header
    // leaves.
    DisplayModules(mek, CDEST);
    LocationInfo(mek, gb);

    const bool overload = CHEAT_DISPLAY && CHEAT_DISPLAY_OVERLOAD;
    // Moves the ratings up one line to make room for the fourth, the overload rating.
    if (overload) CDEST.y -= LineOf(INFO_FONT);
    AI_PrintFromRight(Msg("MV:", SgnStr(MechaManeuver(mek))), ratingsTab, UIColor::InfoGreen);
    AI_NextLine();
    AI_PrintFromRight(Msg("TR:", SgnStr(MechaTargeting(mek))), ratingsTab, UIColor::InfoGreen);
    AI_NextLine();
    AI_PrintFromRight(Msg("SE:", SgnStr(MechaSensorRating(mek))), ratingsTab, UIColor::InfoGreen);
    AI_NextLine();
    if (overload) {
        // Positive is spare capacity, negative is excess: capacity 20 with overload 5 prints 15
        // under "OC:", with overload 26 it prints -6 under "OL:" in red.
        const int32_t t = OverloadCapacity(mek) - NAttValue(mek->NA, NAG_CONDITION, NAS_OVERLOAD);
        if (t < 0) AI_PrintFromRight(Msg("OL:", SgnStr(Clamp16(t))), ratingsTab, UIColor::EnemyRed);
        else AI_PrintFromRight(Msg("OC:", std::to_string(t)), ratingsTab, UIColor::MenuItem);
    }
    // A copy, so that placing the icons beside the ratings leaves the text cursor alone.
    SDL_Rect icons = CDEST;
    icons.x = CZONE.x + w * 3 / 4 - 12;
    DisplayStatusFX(mek, icons);

    // Set from the zone's top rather than from the cursor, so the lines below keep their place
    // whether or not the overload rating was shown.
    CDEST.y = CZONE.y + 50 + LineOf(GAME_FONT);
    if (longForm) CDEST.y += LineOf(GAME_FONT);

    Gear* pilot = LocatePilot(mek);
    // Without a pilot the line is left out entirely and the movement line moves up into its place.
    if (GearPresent(pilot)) {
        AI_PrintFromRight(GearName(pilot), 2, PilotColor(pilot));
        AI_PrintFromLeft(Msg("HP", std::to_string(GearCurrentDamage(pilot))), ratingsTab, HitsColor(pilot));
        AI_NextLine();
    }
    AI_SmallTitle(MovementLine(mek), UIColor::InfoGreen);
    if (longForm) LongFormLines(mek, w);
}
