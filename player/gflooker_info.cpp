// What the looker shows: the range-and-cover line, the tile panel, the
// menu of a crowded tile, the aiming help, the repaint, and the two aiming
// helpers (the next target, the burst setting).
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "player/gflooker.h"
#include "player/gflooker_support.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/mapview.h"
#include "ui/menumodel.h"
#include "ui/menus.h"
#include "ui/title.h"

namespace {

// Turns the looker's module state into what the player sees: a range-and-cover line, a tile panel
// or crowded-tile menu, and the aiming help. The parts meet in shared state: LOOKER_GEAR feeds the
// described-gear cases of the range line, LOOKER_DESC carries that line to GFLRedraw, and
// LOOKER_WEAPON decides whether the weapon panels appear. GFLRedraw leaves the information zone
// framed but empty, so a caller fills it afterwards through DisplayTileInfo with boxDrawn true.
// Target cycling and the burst setting change only state and wait for the next repaint to show.
char DESC_MARK = ' ';

// The label of one gear of a crowded tile: its name, the pilot's when that
// differs, and for a wreck what has been done to it.
std::string TileGearLabel(GearPtr g) {
    std::string label = GearName(g);
    const std::string pilot = PilotName(g);
    if (pilot != label) label += " - " + pilot;
    // Everything after this return concerns wrecks only; a working gear shows just its names.
    if (GearOperational(g)) return label;
    const bool gutted = NAttValue(g->NA, NAG_EPISODEDATA, NAS_GUTTED) == 1;
    const bool flayed = NAttValue(g->NA, NAG_EPISODEDATA, NAS_FLAYED) == 1;
    // Gutted and flayed together read as "stripped"; a wreck with neither mark still gets "X", so
    // it can be told from a working gear.
    const char* state = gutted && flayed ? "stripped" : gutted ? "gutted" : flayed ? "flayed" : "X";
    label += I18N_MsgString("CreateTileMechaMenu", state);
    const bool looted = NAttValue(g->NA, NAG_EPISODEDATA, NAS_RANSACKED) == 1;
    label += I18N_MsgString("CreateTileMechaMenu", looted ? "looted" : "");
    return label;
}

// The text of a bare tile: the scene's own description of it, else the
// terrain's name; an unseen tile is unknown.
std::string BareTileText(GameBoard* GB, int16_t X, int16_t Y) {
    if (!GB->Map(X, Y).Visible) return I18N_MsgString("DisplayTileInfo", "UNKNOWN");
    std::string text;
    // The scene keys its text by coordinates: tile (12, 7) is looked up as "LOOKER12%7".
    if (GearPresent(GB->Scene)) text = GearSAttValue(GB->Scene, "LOOKER" + BStr(X) + "%" + BStr(Y));
    if (text.empty()) text = I18N_Name("TerrMan", TileTerrain(GB, X, Y).Name);
    return text;
}

// The one test for cycling targets, applied both to the remembered gear and to its possible
// successors. With CHEAT_DONOTTARGETMATERIAL on, only mecha and characters qualify.
bool IsCandidate(GameBoard* GB, GearPtr origin, GearPtr g) {
    if (!GearPresent(g) || !OnTheMap(g)) return false;
    if (CHEAT_DONOTTARGETMATERIAL && g->G != GG_MECHA && g->G != GG_CHARACTER) return false;
    return AreEnemies(GB, origin, g) && MekCanSeeTarget(GB, origin, g) && GearOperational(g);
}

}  // namespace

char LookerDescMark() { return DESC_MARK; }

std::string CoverDesc(int16_t N) { return N < 0 ? std::string("X") : BStr(N); }

// Reads LOOKER_GEAR without checking that it stands on (X, Y), so set it for the same tile before
// calling.
void Make_Looker_Desc(GameBoard* GB, int16_t X, int16_t Y) {
    LOOKER_DESC.clear();
    DESC_MARK = ' ';
    GearPtr origin = LOOKER_ORIGIN;
    // Without an origin on the map the text stays empty and the mark blank, both reset above.
    if (GB == nullptr || !GearPresent(origin) || !OnTheMap(origin)) return;
    int16_t range = Range_with_Scale(GB->Scale, origin, X, Y);
    DESC_MARK = ':';
    const Point o = GearCurrentLocation(origin);
    const int16_t oa = MekAltitude(GB, origin);
    // Despite their names, tx and to are heights: tx of the described tile, to of the tile under
    // the origin. The origin's own altitude oa may differ from to.
    const int16_t tx = looker::TileAltitude(GB, X, Y);
    const int16_t to = looker::TileAltitude(GB, o.X, o.Y);
    int16_t c1 = 0;
    int16_t c2 = 0;
    // c1 is the cover looking out from the origin and c2 the cover looking back; the two are
    // worked out separately because each has its own viewpoint.
    if (CHEAT_SHOW_RANGECOVER) {
        c1 = CalcObscurement(o.X, o.Y, to, X, Y, tx, GB);
        c2 = CalcObscurement(X, Y, tx, o.X, o.Y, to, GB);
    } else {
        c1 = CalcObscurement(origin, X, Y, GB);
    }
    const bool described = GearPresent(LOOKER_GEAR);
    if (CHEAT_RANGE_COLORED && described) {
        // Sight is tested from the root, since the described gear may be a part of something
        // larger.
        GearPtr root = FindRoot(LOOKER_GEAR);
        DESC_MARK = root != nullptr && MekCanSeeTarget(GB, root, origin) ? '=' : '*';
    }
    // Replaces the tile-based range and both covers with values that take altitude into account:
    // gear to gear when one is described, else from the origin's altitude to the tile's surface.
    if (CHEAT_RANGE_WITH_ALTITUDE) {
        if (described) {
            range = Range_with_Scale(GB, origin, LOOKER_GEAR);
            c1 = CalcObscurement(origin, LOOKER_GEAR, GB);
            c2 = CalcObscurement(LOOKER_GEAR, origin, GB);
        } else {
            range = Range_with_Scale(GB, origin, X, Y, tx);
            c1 = CalcObscurement(o.X, o.Y, oa, X, Y, tx, GB);
            c2 = CalcObscurement(X, Y, tx, o.X, o.Y, oa, GB);
        }
    }
    // Range 5 with cover 2 and a plain mark gives "Range: 5  Cover: 2"; a blocked line gives
    // "Cover: X". The return cover follows after a comma, as in "Cover: 2,X".
    LOOKER_DESC = "Range: " + BStr(range) + "  Cover" + DESC_MARK + " " + CoverDesc(c1);
    if (CHEAT_SHOW_RANGECOVER) LOOKER_DESC += "," + CoverDesc(c2);
}

void DisplayTileInfo(GameBoard* GB, int16_t X, int16_t Y, bool boxDrawn) {
    if (GB == nullptr || !OnTheMap(X, Y)) {
        GameMsg(I18N_MsgString("DisplayTileInfo", "Off The Map"), UIZone::ZONE_TARGETINFO, UIColor::StdWhite);
        LOOKER_GEAR = nullptr;
        return;
    }
    const int16_t n = NumVisibleGears(GB, X, Y);
    if (n == 0) {
        if (!boxDrawn) return;
        CMessage(BareTileText(GB, X, Y), UIZone::ZONE_TARGETINFO, UIColor::InfoGreen);
        LOOKER_GEAR = nullptr;
    } else if (n == 1) {
        GearPtr g = FindVisibleGear(GB, X, Y, 1);
        if (!boxDrawn) InfoBox(UIZone::ZONE_TARGETINFO);
        DisplayTargetInfo(g, GB, UIZone::ZONE_TARGETINFO);
        LOOKER_GEAR = g;
    } else {
        // The menu serves only as a list here: it is drawn, not run, and freed at once. With
        // several gears no single one is described, so LOOKER_GEAR becomes none.
        RPGMenu* menu = CreateTileMechaMenu(GB, X, Y, true);
        if (!boxDrawn) InfoBox(UIZone::ZONE_TARGETINFO);
        DisplayMenu(menu, nullptr);
        DisposeRPGMenu(menu);
        LOOKER_GEAR = nullptr;
    }
}

RPGMenu* CreateTileMechaMenu(GameBoard* GB, int16_t X, int16_t Y, bool includeWrecks) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_TARGETINFO);
    const int16_t n = NumVisibleGears(GB, X, Y);
    for (int16_t i = 1; i <= n; ++i) {
        GearPtr g = FindVisibleGear(GB, X, Y, i);
        if (g == nullptr) continue;
        // The value is the gear's index among all visible gears, wrecks included, so it can be
        // handed back to FindVisibleGear. If the second of three is a left-out wreck, the items
        // carry 1 and 3.
        if (includeWrecks || GearOperational(g)) AddRPGMenuItem(menu, TileGearLabel(g), i);
    }
    return menu;
}

GearPtr FindNextTarget(GameBoard* GB, GearPtr Origin) {
    // With nothing remembered, cycling goes on from the gear now described, so the first step does
    // not pick that gear again while others qualify.
    if (!GearPresent(LOOKER_LASTGEARSELECTED)) {
        LOOKER_LASTGEARSELECTED = GearPresent(LOOKER_GEAR) ? LOOKER_GEAR : nullptr;
    }
    if (!GearPresent(Origin) || GB == nullptr) return nullptr;
    // The candidate after the last one when that one still is a candidate,
    // else (or past the end) the first candidate.  Only the gears after the
    // last one and, on wrapping, those up to the first candidate are tested,
    // which gives the result of testing the whole list.
    GearPtr next = nullptr;
    GearPtr last = LOOKER_LASTGEARSELECTED;
    GearPtr at = last != nullptr ? GB->Meks : nullptr;
    while (at != nullptr && at != last) at = at->Next;
    // A remembered gear that has left the list or no longer qualifies gives no starting point, and
    // the search falls to the loop from the head. With candidates A, B and C, B leads to C and C
    // wraps to A; a lone candidate is returned again.
    if (at != nullptr && IsCandidate(GB, Origin, at)) {
        for (GearPtr g = at->Next; g != nullptr && next == nullptr; g = g->Next) {
            if (IsCandidate(GB, Origin, g)) next = g;
        }
    }
    for (GearPtr g = GB->Meks; g != nullptr && next == nullptr; g = g->Next) {
        if (IsCandidate(GB, Origin, g)) next = g;
    }
    LOOKER_LASTGEARSELECTED = next;
    return next;
}

void WeaponDisplay() {
    auto line = [](const char* name, int command) {
        return ReplaceHash(I18N_MsgString("WeaponDisplay_KeyMap", name),
                           KeymapEncode("", KEYMAP[static_cast<size_t>(command)].KCODE));
    };
    const std::string joint = std::string(1, '\r') + " ";
    int16_t bv = WeaponBVSetting(LOOKER_WEAPON);
    // Keeps the index into BVTYPENAME within the known settings.
    if (bv < BV_OFF || bv > BV_MAX) bv = BV_OFF;
    std::string text = line("SwitchWeapon", KMC_SWITCHWEAPON);
    text += joint + line("CalledShot", KMC_CALLEDSHOT) +
            I18N_MsgString("WeaponDisplay_KeyMap", LOOKER_CALLSHOT ? "CalledShot_On" : "CalledShot_Off");
    text += joint + line("SwitchBV", KMC_SWITCHBV) + BVTYPENAME[static_cast<size_t>(bv)];
    text += joint + line("SwitchTarget", KMC_SWITCHTARGET);
    InfoBox(UIZone::ZONE_MENU1);
    InfoBox(UIZone::ZONE_MENU2);
    GameMsg(text, UIZone::ZONE_MENU2, UIColor::NeutralGrey);
    QuickWeaponInfo(LOOKER_WEAPON);
}

void GFLRedraw() {
    // The map goes first so that the panels are drawn over it.
    if (LOOKER_GB != nullptr) SDLCombatDisplay(LOOKER_GB);
    if (GearPresent(LOOKER_WEAPON)) WeaponDisplay();
    InfoBox(UIZone::ZONE_TARGETDISTANCE);
    CMessage(LOOKER_DESC, UIZone::ZONE_TARGETDISTANCE, UIColor::InfoHiLight);
    InfoBox(UIZone::ZONE_TARGETINFO);
}

void DoSwitchBV() {
    GearPtr w = LOOKER_WEAPON;
    // Only a weapon gear has a burst setting to step; anything else is left untouched.
    if (!GearPresent(w) || w->G != GG_WEAPON) return;
    int16_t b = WeaponBVSetting(w);
    if (b < BV_OFF || b > BV_MAX) b = BV_OFF;
    if (w->S == GS_MISSILE) {
        b = b >= BV_MAX ? BV_OFF : static_cast<int16_t>(b + 1);
    } else if (w->S == GS_BALLISTIC || w->S == GS_BEAMGUN) {
        // Subtracting from 5 swaps the settings in pairs: 2 becomes 3 and 3 becomes 2, so pressing
        // twice restores the first choice.
        b = static_cast<int16_t>(5 - b);
    } else {
        return;
    }
    // Stored on the weapon itself, so the choice outlasts this aim.
    SetNAtt(w->NA, NAG_PREFRENCES, NAS_DEFATOP, b);
}
