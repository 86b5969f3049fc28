// Gears on the board: where a gear stands and how high, whether the player
// sees it, the finders over the gears of a tile, the trigger queue, seating
// pilots, the scene a gear belongs to, lookup by unique id and the clock
// text.  A gear's position is its root's (NAG_LOCATION of the top of its
// tree): a pilot in a cockpit stands where its mecha stands.
#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "kinds/movement.h"

// Answers questions about the gears on the board by walking lists and trees afresh on each call,
// with no cache to keep in step. The tile finders are thin wrappers that build a pattern;
// GearMatchesLPattern tests each gear of the board's top-level list against it, and one of three
// scans counts the matches, picks the nth or picks the best. Counting and picking by number share
// the same test and list order, so a caller can step from 1 to the count as long as the list stays
// unchanged. The flag below gates only the storing of triggers.
bool LOCALE_COLLECTTRIGGERS = true;

namespace {

bool BoardGear(GearPtr g) { return GearPresent(g) && g->G != GG_TEAM; }

// Heights from -5 to 5 are real ones to match, so the 5 of a moving flyer can still be asked for;
// 6 or -6 switches the height test off.
bool AnyHeight(int16_t z) { return z < -5 || z > 5; }

LPattern Pattern(int16_t x, int16_t y, bool visibles, int16_t masters, int16_t z = LP_ANYHEIGHT,
                 const std::string& trigger = std::string()) {
    LPattern p;
    p.X = x;
    p.Y = y;
    p.Z = z;
    p.Trigger = trigger;
    p.Only_Visibles = visibles;
    p.Only_Masters = masters;
    return p;
}

bool PassesFilter(GearPtr gear, const LPattern& pattern) {
    switch (pattern.Only_Masters) {
        case LP_MUSTBEMASTER: return IsMasterGear(gear);
        case LP_MUSTBEBLOCKER: return IsBlocker(gear);
        case LP_MUSTNOTBEMASTER: return !IsMasterGear(gear);
        case LP_MUSTBEUSABLE:
            // Metaterrain counts as usable whatever the trigger; any other gear needs a non-empty
            // attribute under the trigger's name.
            return gear->G == GG_METATERRAIN || !GearSAttValue(gear, pattern.Trigger).empty();
        default: return true;
    }
}

}  // namespace

Point GearCurrentLocation(GearPtr gear) {
    GearPtr root = FindRoot(gear);
    // A team gear's group -1 holds attitudes, not a position.
    if (!GearPresent(root) || root->G == GG_TEAM) return Point{-1, -1, 0};
    Point p;
    // Clamped rather than plainly narrowed: a stored 65537 cut to 16 bits would become 1, a real
    // tile.
    p.X = Clamp16(NAttValue(root->NA, NAG_LOCATION, NAS_X));
    p.Y = Clamp16(NAttValue(root->NA, NAG_LOCATION, NAS_Y));
    return p;
}

bool OnTheMap(int32_t x, int32_t y) { return x >= 1 && x <= XMAX && y >= 1 && y <= YMAX; }

bool OnTheMap(GearPtr gear) {
    if (!BoardGear(gear)) return false;
    const Point p = GearCurrentLocation(gear);
    return OnTheMap(p.X, p.Y);
}

// A gear off the map gets 0, which is also a real height, so callers that must tell the two apart
// need to check the position themselves. Mode and movement are read from the root, which gives a
// seated pilot the height of its mecha.
int16_t MekAltitude(const GameBoard* gb, GearPtr gear) {
    if (!BoardGear(gear) || gb == nullptr) return 0;
    GearPtr root = FindRoot(gear);
    const Point p = GearCurrentLocation(gear);
    if (!OnTheMap(p.X, p.Y)) return 0;
    const int16_t a = TileTerrain(gb, p.X, p.Y).Altitude;
    const int32_t mode = NAttValue(root->NA, NAG_ACTION, NAS_MOVEMODE);
    // A skimmer rides on the surface of sunken tiles: over -2 it stands at 0, where a walker
    // stands at -2; over a tile of 1 both stand at 1.
    if (mode == MM_SKIM && BaseMoveRate(root, MM_SKIM) > 0) return a < 0 ? 0 : a;
    // Flying height needs an operational root that is moving; a stopped or disabled flyer falls
    // through to the height of the terrain.
    if (mode == MM_FLY && BaseMoveRate(root, MM_FLY) > 0 && GearOperational(root) &&
        NAttValue(root->NA, NAG_ACTION, NAS_MOVEACTION) != NAV_STOP) {
        return 5;
    }
    return a;
}

bool MekVisible(const GameBoard* gb, GearPtr gear) {
    if (!BoardGear(gear)) return false;
    // Metaterrain on the map is judged by its tile's visible flag and its own stat, which must be
    // 0; off the map it falls through to the team's sight like other gears.
    if (gear->G == GG_METATERRAIN) {
        const Point p = GearCurrentLocation(gear);
        if (OnTheMap(p.X, p.Y)) {
            return gb != nullptr && gb->Map(p.X, p.Y).Visible && gear->Stat[STAT_METAVISIBILITY] == 0;
        }
    }
    return TeamCanSeeTarget(gb, NAV_DEFPLAYERTEAM, gear);
}

bool IsBlocker(GearPtr gear) {
    if (!BoardGear(gear)) return false;
    if (IsMasterGear(gear)) return true;
    // A pass value of -100 blocks and -99 does not, the same limit FindSpotNearGate uses to place
    // arrivals beside a gate instead of on it. Destroyed metaterrain stops blocking.
    return gear->G == GG_METATERRAIN && gear->Stat[STAT_PASS] < -99 && NotDestroyed(gear);
}

bool GearMatchesLPattern(const GameBoard* gb, GearPtr gear, const LPattern& pattern) {
    if (!BoardGear(gear)) return false;
    const Point p = GearCurrentLocation(gear);
    if (p.X != pattern.X || p.Y != pattern.Y) return false;
    if (!AnyHeight(pattern.Z)) {
        if (gear->G == GG_METATERRAIN) {
            // Metaterrain fills the heights up to its own: with an altitude of 3 it matches 3 and
            // below but not 4. Other gears must stand at exactly the height asked for.
            if (gear->Stat[STAT_ALTITUDE] < pattern.Z) return false;
        } else if (MekAltitude(gb, gear) != pattern.Z) {
            return false;
        }
    }
    if (!PassesFilter(gear, pattern)) return false;
    return !pattern.Only_Visibles || MekVisible(gb, gear);
}

int16_t NumMatchesPresent(const GameBoard* gb, const LPattern& pattern) {
    if (gb == nullptr) return 0;
    int16_t n = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (GearMatchesLPattern(gb, g, pattern) && n < INT16_MAX) ++n;
    }
    return n;
}

// Never fails on a bad number while something matches: below 1 counts as 1, and past the end gives
// the last match, so asking for the 5th of three returns the third. Null means no match or no
// board.
GearPtr FindMatchNumber(const GameBoard* gb, const LPattern& pattern, int16_t n) {
    if (gb == nullptr) return nullptr;
    if (n < 1) n = 1;
    GearPtr last = nullptr;
    int16_t seen = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearMatchesLPattern(gb, g, pattern)) continue;
        last = g;
        if (++seen == n) return g;
    }
    return last;
}

// Both "operational" clauses apply at the same height only: a lower gear
// never replaces a higher one.
GearPtr FindBestMatch(const GameBoard* gb, const LPattern& pattern) {
    if (gb == nullptr) return nullptr;
    GearPtr best = nullptr;
    int16_t bestZ = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearMatchesLPattern(gb, g, pattern)) continue;
        const int16_t z = MekAltitude(gb, g);
        // The null test lets the first match in at any height; a gear at -1 would otherwise lose
        // to the starting 0.
        if (best == nullptr || z > bestZ) {
            best = g;
            bestZ = z;
        } else if (z == bestZ && GearOperational(g) &&
                   (!GearOperational(best) || g->Scale > best->Scale)) {
            // The height is already equal, so only the gear changes. An operational gear replaces
            // a wreck, or a smaller operational one; at equal scale the earlier in the list stays.
            best = g;
        }
    }
    return best;
}

int16_t NumGearsXY(const GameBoard* gb, int16_t x, int16_t y) { return NumMatchesPresent(gb, Pattern(x, y, false, 0)); }

GearPtr FindGearXY(const GameBoard* gb, int16_t x, int16_t y, int16_t n) {
    return FindMatchNumber(gb, Pattern(x, y, false, 0), n);
}

int16_t NumVisibleGears(const GameBoard* gb, int16_t x, int16_t y) {
    return NumMatchesPresent(gb, Pattern(x, y, true, 0));
}

GearPtr FindVisibleGear(const GameBoard* gb, int16_t x, int16_t y, int16_t n) {
    return FindMatchNumber(gb, Pattern(x, y, true, 0), n);
}

// Takes blockers the player cannot see as well, unlike FindVisibleBlockerAtSpot, which also
// ignores height.
GearPtr FindBlockerXYZ(const GameBoard* gb, int16_t x, int16_t y, int16_t z) {
    return FindBestMatch(gb, Pattern(x, y, false, LP_MUSTBEBLOCKER, z));
}

int16_t NumVisibleItemsAtSpot(const GameBoard* gb, int16_t x, int16_t y) {
    return NumMatchesPresent(gb, Pattern(x, y, true, LP_MUSTNOTBEMASTER));
}

GearPtr GetVisibleItemAtSpot(const GameBoard* gb, int16_t x, int16_t y, int16_t n) {
    return FindMatchNumber(gb, Pattern(x, y, true, LP_MUSTNOTBEMASTER), n);
}

GearPtr FindVisibleItemAtSpot(const GameBoard* gb, int16_t x, int16_t y) {
    return FindBestMatch(gb, Pattern(x, y, true, LP_MUSTNOTBEMASTER));
}

int16_t NumVisibleUsableGearsXY(const GameBoard* gb, int16_t x, int16_t y, const std::string& trigger) {
    return NumMatchesPresent(gb, Pattern(x, y, true, LP_MUSTBEUSABLE, LP_ANYHEIGHT, trigger));
}

GearPtr FindVisibleUsableGearXY(const GameBoard* gb, int16_t x, int16_t y, int16_t n, const std::string& trigger) {
    return FindMatchNumber(gb, Pattern(x, y, true, LP_MUSTBEUSABLE, LP_ANYHEIGHT, trigger), n);
}

GearPtr FindVisibleBlockerAtSpot(const GameBoard* gb, int16_t x, int16_t y) {
    return FindBestMatch(gb, Pattern(x, y, true, LP_MUSTBEBLOCKER));
}

void SetTrigger(GameBoard* gb, const std::string& name) {
    // Traced before the flag is tested, so a trigger that is not collected still shows in the
    // trace.
    if (DEBUG_TRACEMACRO) ErrorMessage_Fork("TRACE: SetTrigger() " + Quoted(name));
    if (LOCALE_COLLECTTRIGGERS && gb != nullptr) StoreSAtt(gb->Trig, name);
}

// On false nothing has been moved, and the pilot is still the caller's to place; DeployMek then
// puts it on the board's list by itself, off the map.
bool BoardMecha(GearPtr mecha, GearPtr pilot) {
    if (!GearPresent(mecha) || !GearPresent(pilot)) return false;
    GearPtr cockpit = SeekGear(mecha, GG_COCKPIT, 0);
    if (cockpit == nullptr || !IsLegalSubCom(cockpit, pilot)) return false;
    InsertSubCom(cockpit, pilot);
    return true;
}

GearPtr ExtractPilot(GearPtr mecha) {
    if (!GearPresent(mecha) || mecha->G == GG_CHARACTER) return nullptr;
    GearPtr pilot = SeekGearByG(mecha->SubCom, GG_CHARACTER);
    if (pilot == nullptr || pilot->Parent == nullptr) return nullptr;
    GearPtr parent = pilot->Parent;
    // The pilot must be unlinked from the list that really holds it, so the parent's inventory and
    // subcomponents are told apart first. It is handed back detached, for the caller to place.
    DelinkGear(IsInvCom(pilot) ? parent->InvCom : parent->SubCom, pilot);
    return pilot;
}

GearPtr FindPilotsMecha(GearPtr list, GearPtr pilot) {
    if (!GearPresent(pilot)) return nullptr;
    const std::string name = UpCase(PilotName_ORG(pilot));
    // A nameless pilot has to stop here, or it would match the first mecha that names no pilot.
    if (name.empty()) return nullptr;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->G == GG_MECHA && UpCase(GearSAttValue(g, "pilot")) == name) return g;
    }
    return nullptr;
}

void AssociatePilotMek(GearPtr list, GearPtr pilot, GearPtr mecha) {
    if (!GearPresent(list) || !GearPresent(pilot) || !GearPresent(mecha)) return;
    // Each pass removes one mecha's claim, so the list's length bounds it.
    for (GearPtr older = FindPilotsMecha(list, pilot); older != nullptr; older = FindPilotsMecha(list, pilot)) {
        SetSAtt(older->SA, "pilot <>");
    }
    // Written after the old claims are cleared; done earlier, the loop would wipe this one too
    // when the mecha is in the list.
    SetSAtt(mecha->SA, "pilot <" + PilotName_ORG(pilot) + ">");
}

int16_t FindGearScene(GearPtr gear, const GameBoard* gb) {
    if (!GearPresent(gear)) return 0;
    GearPtr g = gear;
    while (g->G != GG_SCENE && g->Parent != nullptr) g = g->Parent;
    if (g->G == GG_SCENE) return g->S;
    if (gb == nullptr || !GearPresent(gb->Scene)) return 0;
    // A top-level gear outside any scene belongs to the current scene only if it is on the board's
    // list; 0 means no scene.
    return IsFoundAlongTrack(gb->Meks, g) ? gb->Scene->S : 0;
}

GearPtr FindActualScene(const GameBoard* gb, int16_t number) {
    if (gb == nullptr || gb->Scene == nullptr) return nullptr;
    GearPtr adventure = FindRoot(gb->Scene);
    if (adventure == nullptr) return nullptr;
    GearPtr found = nullptr;
    for (GearPtr g = adventure->SubCom; g != nullptr; g = g->Next) {
        // The loop runs on after a match, so of several scenes with the same number the last one
        // wins. Only direct children of the root are looked at.
        if (GearPresent(g) && g->G == GG_SCENE && g->S == number) found = g;
    }
    return found;
}

GearPtr LocateMekByUID(const GameBoard* gb, int32_t id) {
    if (gb == nullptr || id == 0) return nullptr;
    return SeekGearByIDTag(gb->Meks, NAG_EPISODEDATA, NAS_UID, id);
}

std::string TimeString(int32_t seconds) {
    std::string text = I18N_MsgString("TIMESTRING");
    // Each call works on the text left by the one before, so days, hours, minutes and seconds must
    // be filled in this order. The remainders stay below 60 and fit the narrow cast; the day count
    // has no such bound and is passed uncut.
    text = ReplaceHash(text, BStr(seconds / AP_DAY));
    text = ReplaceHash(text, WideStr(static_cast<int16_t>((seconds / AP_HOUR) % 24), 2));
    text = ReplaceHash(text, WideStr(static_cast<int16_t>((seconds / AP_MINUTE) % 60), 2));
    return ReplaceHash(text, WideStr(static_cast<int16_t>(seconds % 60), 2));
}
