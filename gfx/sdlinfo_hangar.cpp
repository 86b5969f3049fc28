// The conversation header with its reaction and patience gauges, and the
// small panels of the inventory screens, the map editor, the mecha
// assignment and the mecha editor.
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlmap.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/movement.h"
#include "ui/frontend.h"
#include "ui/sprites.h"

namespace {

// Gauge frames of the conversation sheet, and the width of one frame.
constexpr int16_t GAUGE_REACT_END = 0;
// The reaction gauge's end frames are 0 to 3 and the patience gauge's are 4 to 7, because Gauge
// draws four frames from the first; segment frames therefore start at 8.
constexpr int16_t GAUGE_PATIENCE_END = 4;
constexpr int16_t SEG_POSITIVE = 8;
constexpr int16_t SEG_NEGATIVE = 9;
constexpr int16_t SEG_NEUTRAL = 10;
constexpr int16_t SEG_PATIENT = 11;
constexpr int16_t SEG_WEARY = 12;
constexpr int16_t SEG_SPENT = 13;
constexpr int32_t SEG_W = 4;

// Draws the four end frames from first, then n segments of one frame.
void Gauge(int32_t x, int32_t y, int16_t first, int32_t n, int16_t segment) {
    // The loop moves x along with the frame, so afterwards x stands 16 pixels further right,
    // exactly where the first segment belongs.
    for (int16_t f = first; f < first + 4; ++f, x += SEG_W) DrawSprite(INTERACT_SPRITE, SDL_Rect{x, y, 0, 0}, f);
    // With n at zero or below no segment is drawn and the gauge shows only its end frames.
    for (int32_t i = 0; i < n; ++i, x += SEG_W) DrawSprite(INTERACT_SPRITE, SDL_Rect{x, y, 0, 0}, segment);
}

// A message and its value at tab 0, then a new line.
void InfoLine(const std::string& text) {
    AI_PrintFromRight(text, 0, UIColor::InfoGreen);
    AI_NextLine();
}

}  // namespace

// The order of the tests matters: 5 points where 0 are needed give "100%+", while 0 of 0 falls to
// the second test and gives "0%", which also keeps the division away from zero.
std::string CoverageText(int32_t active, int32_t needed) {
    if (active > needed) return "100%+";
    if (needed <= 0) return "0%";
    // The product is formed in 64 bits so that a large count cannot overflow, and the result is
    // rounded down: 2 of 3 gives "66%", and an exact match gives "100%".
    return std::to_string((int64_t)active * 100 / needed) + "%";
}

void DisplayInteractStatus(GameBoard* gb, Gear* npc, int16_t react, int16_t endurance) {
    if (!GearPresent(npc)) return;
    SetInfoZone(ZoneRect(UIZone::ZONE_INTERACTSTATUS));
    // Stored only after the presence check, so an absent npc leaves the previous reaction in
    // place.
    CHAT_REACT = react;
    AI_Title(GearName(npc), UIColor::InfoHiLight);
    AI_Title(JobAgeGenderDesc(npc), UIColor::InfoGreen);

    const SDL_Rect r = ZoneRect(UIZone::ZONE_INTERACTINFO);
    const int32_t w = r.w;
    const int32_t h = r.h;
    // Each gauge has half the zone's height, and this is half of what h / 2 leaves beyond 16
    // pixels. It serves as the left margin too.
    const int32_t inset = (h - 32) / 4;
    // The length uses only the size of the reaction; its sign picks the segment frame below. With
    // w = 276, h = 80 and react = -55 this is 240 * 55 / 440 = 30.
    const int32_t reactLen = ((w - h / 4 - 16) * std::abs((int32_t)react)) / 440;
    const int16_t reactSeg = react > 0 ? SEG_POSITIVE : react < 0 ? SEG_NEGATIVE : SEG_NEUTRAL;
    // The extra segment keeps the colour visible at a reaction of 0, where the computed length is
    // 0.
    Gauge(r.x + inset, r.y + inset, GAUGE_REACT_END, reactLen + 1, reactSeg);

    // With the same zone and endurance = 5 this is 212 * 5 / 40 = 26 segments. They are weary
    // ones, since 5 is not above the first limit but is above 2.
    const int32_t patience = ((w - h + 16) * (int32_t)endurance) / 40;
    const int16_t patienceSeg = endurance > 5 ? SEG_PATIENT : endurance > 2 ? SEG_WEARY : SEG_SPENT;
    Gauge(r.x + inset, r.y + h / 2 + inset, GAUGE_PATIENCE_END, patience, patienceSeg);

    DrawPortrait(gb, npc, ZoneRect(UIZone::ZONE_INTERACTPHOTO), true);
}

void DrawBackpackHeader(GameBoard* gb, Gear* pc) {
    SetInfoZone(ZoneRect(UIZone::ZONE_BPHEADER));
    // The check follows SetInfoZone, so the header zone is current even when there is no pc to
    // describe.
    if (!GearPresent(pc)) return;
    AI_Title(LancemateMenuName(gb != nullptr ? gb->Meks : nullptr, pc), UIColor::NeutralGrey);
    const int32_t load = EquipmentMass(pc);
    // An encumbrance of 10 gives 19, the largest load below 2 * 10. The colour call then gets 20
    // as the total and 20 - load as the rest, which reaches 0 just when the load passes the
    // printed limit.
    const int32_t capacity = 2 * (int32_t)GearEncumberance(pc) - 1;
    const std::string value = MakeMassString(load, pc->Scale) + "/" + MakeMassString(capacity, pc->Scale);
    AI_PrintFromLeft(value, Clamp16(CZONE.w * 13 / 16 - 24), EnduranceColor(capacity + 1, capacity + 1 - load));
    // The tab is read from the cursor as it stands after the value was printed, so the label has
    // to come second.
    AI_PrintFromLeft(I18N_MsgString("MekStatDisplay", "Enc:"), Clamp16(CDEST.x - CZONE.x), UIColor::NeutralGrey);
}

void MapEditInfo(int16_t pen, int16_t, int16_t x, int16_t y) {
    SetInfoZone(ZoneRect(UIZone::ZONE_PCINFO));
    // TERRMAN is read only for pens from 1 to NUMTERR; any other pen shows its number with an
    // empty name.
    const std::string name = pen >= 1 && pen <= NUMTERR ? I18N_Name("TerrMan", TERRMAN[pen].Name) : "";
    AI_Title(std::to_string(pen) + " : " + name, UIColor::StdWhite);
    MapEditTileInfo(pen, ZoneRect(UIZone::ZONE_PCINFO));
    const std::string where = std::to_string(x) + "," + std::to_string(y);
    const SDL_Rect clock = ZoneRect(UIZone::ZONE_CLOCK);
    CMessage(where, clock, ColorOf(UIColor::StdWhite));
    ReportPanelText(where, UIColor::StdWhite, clock);
}

void PilotInfoForSelectingAMecha(Gear* pc, GameBoard* gb, const SDL_Rect& z) {
    SetInfoZone(z);
    if (!GearPresent(pc)) return;
    AI_Title(GearName(pc), UIColor::InfoHiLight);
    CDEST.x = CZONE.x;
    const std::string portrait = GearSAttValue(pc, "SDL_PORTRAIT");
    if (!portrait.empty()) {
        DrawSprite(ConfirmSprite(portrait, TeamColorString(gb, pc), 100, 150), SDL_Rect{CDEST.x, CDEST.y, 0, 0}, 0);
    }
    // The text column starts 116 pixels in, the portrait's 100 plus a gap of 16. It does so
    // without a portrait too, so the skills stay in one place.
    CDEST.x += 116;
    AI_NextLine();
    for (int16_t skill : PILOT_SKILLS) {
        const int32_t level = NAttValue(pc->NA, NAG_SKILL, skill);
        // Skipped before AI_NextLine, so an untrained skill leaves no blank line.
        if (level <= 0) continue;
        AI_PrintFromRight(I18N_Name("SkillMan", SKILLMAN[skill].Name) + ": " + SgnStr(Clamp16(level)), 116,
                          UIColor::InfoGreen);
        AI_NextLine();
    }
}

void MechaInfoForSelectingAPilot(Gear* mek, GameBoard* gb, const SDL_Rect& z) {
    SetInfoZone(z);
    if (!GearPresent(mek)) return;
    AI_Title(GearName(mek), UIColor::InfoHiLight);
    LFGI_ForMecha(mek, gb, false);
}

void MechaEngineeringInfo(Gear* mek, GameBoard*, const SDL_Rect& z) {
    SetInfoZone(z);
    if (!GearPresent(mek)) return;
    AI_Title(FullGearName(mek), UIColor::InfoHiLight);
    // A gear that is not a mecha gets its name and nothing more, as all that follows reads mecha
    // values.
    if (mek->G != GG_MECHA) return;

    const int16_t form = mek->S;
    // Only the name lookup is limited to the table; the FORMINFO_ key below is built from the
    // number as it is.
    const std::string formName = form >= 0 && form < NUMFORM ? FORMNAME[form] : "";
    const std::string para =
        MassString(mek) + " " + formName + ": " + MsgString("FORMINFO_" + std::to_string(form));
    CDEST.x = CZONE.x;
    CDEST.w = CZONE.w;
    AI_Text(para, UIColor::InfoHiLight);

    const int16_t scale = mek->Scale;
    // The text is a template, fetched once and filled for each of the two mass lines with that
    // mass's own signed modifier.
    const std::string penalty = MsgString("MEI_MVTRPenalty");
    InfoLine(MsgString("MEI_IntrinsicMass") + MakeMassString(IntrinsicMass(mek), scale) +
             ReplaceHash(penalty, SgnStr(IntrinsicMVTVMod(mek))));
    InfoLine(MsgString("MEI_ExtrinsicMass") + MakeMassString(EquipmentMass(mek), scale) +
             ReplaceHash(penalty, SgnStr(EquipmentMVTVMod(mek))));
    AI_NextLine();
    // Each movement mode is listed only if its base rate is above zero, so a mecha sees no figures
    // for modes it cannot use.
    if (BaseMoveRate(mek, MM_WALK) > 0) {
        InfoLine(MsgString("MEI_LegPoints") +
                 CoverageText(CountActivePoints(mek, GG_MODULE, GS_LEG), NeededLegPoints(mek)));
    }
    if (BaseMoveRate(mek, MM_ROLL) > 0) {
        // Wheels and tracks count towards one requirement: 30 and 20 active points against 40
        // needed give "100%+".
        const int32_t active =
            (int32_t)CountActivePoints(mek, GG_MOVESYS, GS_WHEELS) + CountActivePoints(mek, GG_MOVESYS, GS_TRACKS);
        InfoLine(MsgString("MEI_RollPoints") + CoverageText(active, NeededWheelPoints(mek)));
    }
    if (BaseMoveRate(mek, MM_SKIM) > 0) {
        // Skimming and flying show plain thrust instead of a percentage, and a thrust of zero is
        // left out.
        const int32_t t = CountThrustPoints(mek, MM_SKIM, scale);
        if (t > 0) InfoLine(MsgString("MEI_SkimThrust") + std::to_string(t));
    }
    if (BaseMoveRate(mek, MM_FLY) > 0) {
        const int32_t t = FlightThrust(mek);
        if (t > 0) InfoLine(MsgString("MEI_FlyThrust") + std::to_string(t));
    }
    const int32_t bonus = OverchargeBonus(mek);
    if (bonus > 0) InfoLine(MsgString("MEI_OverChargeBonus") + SgnStr(Clamp16(bonus)));
}

void PilotInfoForSelectingAMecha(Gear* pc, GameBoard* gb, UIZone zone) {
    PilotInfoForSelectingAMecha(pc, gb, ZoneRect(zone));
}
void MechaInfoForSelectingAPilot(Gear* mek, GameBoard* gb, UIZone zone) {
    MechaInfoForSelectingAPilot(mek, gb, ZoneRect(zone));
}
void MechaEngineeringInfo(Gear* mek, GameBoard* gb, UIZone zone) { MechaEngineeringInfo(mek, gb, ZoneRect(zone)); }
