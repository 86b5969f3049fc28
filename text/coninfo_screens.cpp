// Character screens and small panels: the character sheet and the injury
// report over the map zone, the conversation header, the one-line person
// description, the weapon line, the map editor's status line, and the
// answers of the contract's other panels and of the portrait operations.
#include <algorithm>

#include "board/locale.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "script/playwright.h"
#include "text/coninfo.h"
#include "text/congfx.h"
#include "text/conmap.h"
#include "text/context.h"
#include "ui/keys.h"
#include "ui/portraits.h"

namespace {

// Draws the character sheet, the injury report and some small panels; the contract's other panels
// go to DisplayGearInfo or get an empty answer. The two large screens first resolve their gear to
// a character, then open a box over the map zone and print downwards from the shared cursor. That
// cursor (CX, CY) and the current zone (ZX1 to ZY2) are globals, so a zone must be set before
// PanelW or a tab derived from it is used. Screens that set up a zone end with MaxClipZone, so
// that later drawing is not confined to it.
int16_t PanelW() { return (int16_t)(ZX2 - ZX1); }

// The character a sheet is about: the gear itself, or a mecha's pilot.
Gear* SheetCharacter(Gear* gear) {
    if (!GearPresent(gear)) return nullptr;
    // LocatePilot may find nobody, hence the second test below. Callers take null as a sign to
    // draw nothing.
    if (gear->G != GG_CHARACTER) gear = LocatePilot(gear);
    return GearPresent(gear) ? gear : nullptr;
}

// A box over the map zone whose interior is exactly the map zone.
void OpenMapBox() {
    const ZoneRect& m = ScreenZone[ZONE_MAP];
    // One cell wider on every side, so the frame falls outside the map's own cells.
    SetInfoZone((int16_t)(m.X1 - 1), (int16_t)(m.Y1 - 1), (int16_t)(m.X2 + 1), (int16_t)(m.Y2 + 1),
                UIColor::PlayerBlue);
}

// A label from tab T and its value ending before the interior's last column
// plus one, on the next two rows.
void SheetBlock(const std::string& labelKey, const std::string& value, int16_t tab) {
    // Steps down before printing, so the cursor must still be on the last used row; it is left on
    // the value's row.
    AI_NextLine();
    AI_PrintFromRight(MsgString(labelKey), tab, UIColor::LightGray);
    AI_NextLine();
    AI_PrintFromLeft(value, (int16_t)(PanelW() + 1), UIColor::Green);
}

// Steps down after printing, unlike SheetBlock: the cursor rests on a free row, and a check that
// finds nothing leaves no gap.
void Finding(const std::string& text, UIColor color) {
    AI_PrintFromRight(text, 2, color);
    AI_NextLine();
}

// Depth first over the components: parts disabled or hurt.
void ShowSubInjuries(Gear* list) {
    for (Gear* part = list; part != nullptr; part = part->Next) {
        // An absent part is passed over together with its subcomponents.
        if (!GearPresent(part)) continue;
        const int32_t max = GearMaxDamage(part);
        // Despite the name this is what the part has left, not what it has taken: below the
        // maximum means hurt.
        const int32_t cur = GearCurrentDamage(part);
        // Disabled is tested first, so a part that is both disabled and hurt gets one line.
        if (!PartActive(part)) Finding(GearName(part) + MsgString("INFO_IsDisabled"), StatusColor(max, cur));
        else if (cur < max) Finding(GearName(part) + MsgString("INFO_IsHurt"), StatusColor(max, cur));
        // The descent does not depend on the part's own state, so damage inside an unhurt or
        // disabled part is listed too, after its parent.
        ShowSubInjuries(part->SubCom);
    }
}

}  // namespace

// Three points make a rank: 1 to 3 give 1, 10 gives (10 + 2) / 3 = 4, and from 19 up it stays 7.
// Zero and below give 0. The rank completes a STATRANK message key, so a wider range needs more
// messages.
int16_t StatRank(int16_t value) { return (int16_t)std::clamp((value + 2) / 3, 0, 7); }

// Prints two columns from the same top row: statistics on the left, then experience, credits,
// mecha and faction on the right. A null board leaves out the mecha and the faction.
void CharacterDisplay(Gear* gear, GameBoard* gb) {
    Gear* pc = SheetCharacter(gear);
    if (pc == nullptr) return;
    OpenMapBox();
    AI_Title(GearName(pc), UIColor::White);
    AI_Title(JobAgeGenderDesc(pc), UIColor::InfoGreen);
    AI_NextLine();
    const uint8_t top = CY;

    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) {
        const int16_t v = CStat(pc, i);
        const UIColor color =
            v > pc->Stat[i] ? UIColor::LightGreen : v < pc->Stat[i] ? UIColor::LightRed : UIColor::Green;
        AI_PrintFromRight(I18N_Name("StatName", StatName[i]), 2, UIColor::LightGray);
        AI_PrintFromLeft(std::to_string(v), 15, color);
        AI_PrintFromRight(MsgString("STATRANK" + std::to_string(StatRank(v))), 16, color);
        AI_NextLine();
    }

    // Back up to the first statistics row for the right-hand column, which starts just past the
    // middle.
    CY = top;
    const int16_t t = (int16_t)(PanelW() / 2 + 3);
    const int32_t total = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP);
    const int32_t spent = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SPENTXP);
    // The unspent experience is computed in 64 bits, so the subtraction cannot overflow.
    const std::pair<const char*, std::string> rows[3] = {
        {"INFO_XP", std::to_string(total)},
        {"INFO_XPLeft", std::to_string((int64_t)total - spent)},
        {"INFO_Credits", "$" + std::to_string(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS))},
    };
    for (int r = 0; r < 3; ++r) {
        // Stepping before rows two and three, not after each, leaves the cursor on the credits
        // row, which the spacing below relies on.
        if (r > 0) AI_NextLine();
        AI_PrintFromRight(MsgString(rows[r].first), t, UIColor::LightGray);
        AI_PrintFromLeft(rows[r].second, (int16_t)(PanelW() + 1), UIColor::Green);
    }

    if (gb != nullptr) {
        bool block = false;
        Gear* mek = FindPilotsMecha(gb->Meks, pc);
        if (GearPresent(mek)) {
            AI_NextLine();  // one blank row after the credits
            SheetBlock("INFO_MekSelect", FullGearName(mek), t);
            block = true;
        }
        const int32_t fid = NAttValue(pc->NA, NAG_PERSONAL, NAS_FACTIONID);
        // Faction 0 means none, and the search needs a scene to look in.
        Gear* fac = fid != 0 && GearPresent(gb->Scene) ? SeekFaction(gb->Scene, Clamp16(fid)) : nullptr;
        if (GearPresent(fac)) {
            // Adds the blank row if no mecha block did; after a mecha the faction follows
            // directly.
            if (!block) AI_NextLine();
            SheetBlock("INFO_Faction", GearName(fac), t);
        }
    }

    std::string bio = GearSAttValue(pc, "BIO1");
    if (CHEAT_SHOW_ALWAYS_EXTENDEDDESCRIPTION) bio += " " + ExtendedDescription(gb, pc);
    if (!bio.empty()) GameMsg(bio, ZONE_BIOGRAPHY, UIColor::Green);
    MaxClipZone();
}

void InjuryViewer(Gear* gear) {
    Gear* pc = SheetCharacter(gear);
    if (pc == nullptr) return;
    OpenMapBox();
    AI_Title(MsgString("INFO_InjuriesTitle"), UIColor::White);

    const bool noStamina = CharCurrentStamina(pc) == 0;
    const bool noMental = CharCurrentMental(pc) == 0;
    if (noStamina && noMental) Finding(MsgString("INFO_FullExhausted"), UIColor::LightRed);
    else if (noStamina || noMental) Finding(MsgString("INFO_PartExhausted"), UIColor::Yellow);

    // Hunger counts from where its penalty starts: 1 to 16 above is mild, 17 to 24 plain, 25 and
    // more extreme. ShowStatus colours its letter by the same limits, so change both together.
    const int32_t h = NAttValue(pc->NA, NAG_CONDITION, NAS_HUNGER) - HUNGER_PENALTY_STARTS;
    if (h > 24) Finding(MsgString("INFO_ExtremeHunger"), UIColor::LightRed);
    else if (h > 16) Finding(MsgString("INFO_Hunger"), UIColor::Yellow);
    else if (h > 0) Finding(MsgString("INFO_MildHunger"), UIColor::Green);

    // Damage up to 20 is not reported. Negative values, which ShowStatus can mark with a plus,
    // print nothing here.
    const int32_t m = NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE);
    if (m > 65) Finding(MsgString("INFO_ExtremeMorale"), UIColor::LightRed);
    else if (m > 40) Finding(MsgString("INFO_Morale"), UIColor::Yellow);
    else if (m > 20) Finding(MsgString("INFO_MildMorale"), UIColor::Green);

    for (int16_t e = 1; e <= NUM_STATUS_FX; ++e) {
        if (NAttValue(pc->NA, NAG_STATUSEFFECT, e) != 0) Finding(MsgString("INFO_Status" + std::to_string(e)), UIColor::LightRed);
    }
    // Starts below the character, so the character's own damage gets no line.
    ShowSubInjuries(pc->SubCom);
    MaxClipZone();
}

void DisplayInteractStatus(GameBoard*, Gear* person, int16_t reaction, int16_t endurance) {
    if (!GearPresent(person)) return;
    const ZoneRect& z = ScreenZone[ZONE_INTERACTSTATUS];
    ZX1 = (uint8_t)z.X1;
    ZY1 = (uint8_t)z.Y1;
    ZX2 = (uint8_t)z.X2;
    ZY2 = (uint8_t)z.Y2;
    // The window has to be set before ClrScr, which then clears this panel and not the whole
    // screen.
    Window(ZX1, ZY1, ZX2, ZY2);
    TextBackground(UIColor::Black);
    ClrScr();
    CX = 1;
    CY = 1;
    AI_Title(GearName(person), UIColor::InfoHiLight);
    AI_Title(JobAgeGenderDesc(person), UIColor::InfoGreen);

    const int32_t r = reaction;
    AI_PrintFromRight("[:)]", 1, UIColor::Green);
    // One sign, plus another for every full four points: 3 gives one, 4 gives two, 20 gives six.
    // The negative side mirrors this.
    if (r > 0) AI_PrintFromRight(std::string((size_t)(r / 4 + 1), '+'), 5, UIColor::LightGreen);
    else if (r < 0) AI_PrintFromRight(std::string((size_t)(-r / 4 + 1), '-'), 5, UIColor::LightRed);
    else AI_PrintFromRight("~~~", 5, UIColor::Yellow);

    AI_PrintFromRight("[Zz]", (int16_t)(PanelW() - 12), UIColor::Green);
    // Clamped before the cast to size_t, where a negative count would become a huge length. Ten
    // marks from tab PanelW - 8 end exactly at PanelW + 1, the last column.
    const int n = std::clamp<int>(endurance, 0, 10);
    AI_PrintFromRight(std::string((size_t)n, '>'), (int16_t)(PanelW() - 8), UIColor::LightGreen);
    MaxClipZone();
}

void QuickWeaponInfo(Gear* weapon) {
    if (!GearPresent(weapon)) return;
    GameMsg(GearName(weapon) + " " + WeaponDescription(weapon), ZONE_MENU1, UIColor::InfoGreen);
}

void MapEditInfo(int16_t pen, int16_t, int16_t x, int16_t y) {
    const ZoneRect& z = ScreenZone[ZONE_INFO];
    GotoXY((int16_t)(z.X1 + 1), (int16_t)(z.Y1 + 1));
    TextBackground(UIColor::Black);
    // Clears in the black just set, so a shorter terrain name leaves no tail of a longer one.
    ClrEol();
    TextColor(UIColor::White);
    Write("[");
    TextColor(TerrainColor(pen));
    Write(TerrainGlyph(pen));
    TextColor(UIColor::White);
    // TerrainGlyph and TerrainColor accept any pen, but TERRMAN is indexed directly and needs this
    // range test.
    const std::string name = pen >= 1 && pen <= NUMTERR ? I18N_Name("TerrMan", TERRMAN[pen].Name) : "";
    WriteMBCharStr("] " + name, 0);
    CMessage(std::to_string(x) + "," + std::to_string(y), ZONE_CLOCK, UIColor::White);
}

// ---------------------------------------------------------------------------
// The contract's other panels

void DisplayPCInfo(Gear* part, GameBoard* gb) { DisplayGearInfo(part, gb); }
void DisplayTargetInfo(Gear* part, GameBoard* gb, UIZone zone) { DisplayGearInfo(part, gb, zone); }
void LongformGearInfo(Gear* part, GameBoard* gb, UIZone zone) { DisplayGearInfo(part, gb, zone); }
void PilotInfoForSelectingAMecha(Gear* pc, GameBoard* gb, UIZone zone) { DisplayGearInfo(pc, gb, zone); }
void MechaInfoForSelectingAPilot(Gear* mek, GameBoard* gb, UIZone zone) { DisplayGearInfo(mek, gb, zone); }
void MechaEngineeringInfo(Gear* mek, GameBoard* gb, UIZone zone) { DisplayGearInfo(mek, gb, zone); }
// The zone is ignored: the sheet opens over the map zone.
void CharacterDisplay(Gear* pc, GameBoard* gb, UIZone) { CharacterDisplay(pc, gb); }

void InjuryViewer(Gear* pc, RedrawProcedureType) {
    // Without a character no report is drawn, so return before the loop would wait for a key.
    if (SheetCharacter(pc) == nullptr) return;
    InjuryViewer(pc);
    for (;;) {
        const uint8_t key = RPGKey();
        // Space, Escape or Backspace closes the report; other keys are swallowed. The redraw
        // procedure is not called while waiting.
        if (key == ' ' || key == KBD_ESC || key == KBD_BS) break;
    }
}

void DrawBackpackHeader(GameBoard*, Gear*) {}

// There is no list to choose from here, so callers must accept null.
SAtt* DefaultPortraitList(Gear*) { return nullptr; }
std::string PortraitName(Gear* npc) { return GearSAttValue(npc, "SDL_PORTRAIT"); }
void DrawPortrait(GameBoard*, Gear*, UIZone, bool) {}
