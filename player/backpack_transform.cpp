// Changing form and purging parts: the rules over the "TRANSFORM_*" and
// "SEPARATE*" attributes the design data put on a mecha and its parts, used
// without menus by the computer-driven side and the chips, and with menus by
// the player (backpack_transform_menu.cpp).  Parts that come off become free gears of the board right
// after the mecha's root, at its tile.
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/gears.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsupport.h"
#include "player/backpack.h"

namespace {

constexpr int16_t NUMFORM = 9;    // mecha forms 0..8
constexpr int16_t NUMMODULE = 9;  // module types 1..9

bool Disposed(GearPtr g) { return g->G <= GG_DISPOSEGEAR; }
bool Usable(GearPtr g) { return g != nullptr && !Disposed(g); }
int16_t SAttInt(GearPtr g, const std::string& key) { return SAttValueToInt(g->SA, key); }

std::string WaitKey(int16_t from, int16_t to) { return "TRANSFORM_WAIT_" + BStr(from) + "_" + BStr(to); }

// A change from the current form to form i the caller may make.
bool ChangeAllowed(int16_t wait, bool allowRestricted) { return wait != 0 && (allowRestricted || wait > 0); }

bool CheckPartAlongTrack(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (Disposed(g)) continue;
        if (!Check(g)) return false;
        if (g->G != GG_COCKPIT && !CheckPartAlongTrack(g->SubCom)) return false;
    }
    return true;
}

// The part leaves the list it hangs in and lies on the board at the root's
// tile, directly after the root.  Off the map it takes the root's team, as
// a dropped item does (no team and the lancemates' team becoming the
// player's).
void ComeOff(GearPtr R, GearPtr part, bool installed) {
    GearPtr parent = part->Parent;
    if (parent != nullptr) {
        if (installed) DelinkGear(parent->SubCom, part);
        else DelinkGear(parent->InvCom, part);
    }
    SetNAtt(part->NA, NAG_LOCATION, NAS_X, NAttValue(R->NA, NAG_LOCATION, NAS_X));
    SetNAtt(part->NA, NAG_LOCATION, NAS_Y, NAttValue(R->NA, NAG_LOCATION, NAS_Y));
    if (!OnTheMap(R)) {
        int32_t team = NAttValue(R->NA, NAG_LOCATION, NAS_TEAM);
        if (team == 0 || team == NAV_LANCEMATETEAM) team = NAV_DEFPLAYERTEAM;
        SetNAtt(part->NA, NAG_LOCATION, NAS_TEAM, team);
    }
    part->Parent = nullptr;
    part->Next = R->Next;
    R->Next = part;
}

int16_t HeldSubtype(GearPtr gear, int16_t v) {
    int16_t lo = 0, hi = 9;
    if (gear->G == GG_MECHA) hi = NUMFORM - 1;
    else if (gear->G == GG_MODULE) lo = 1, hi = NUMMODULE;
    else return v > 9 ? 8 : v;
    if (v < lo || v > hi) {
        const int16_t held = v < lo ? lo : hi;
        ErrorMessage_Fork("WARNING: \"" + GearName(gear) + "\" takes subtype " + BStr(held) + " for form value " +
                          BStr(v) + " (allowed " + BStr(lo) + ".." + BStr(hi) + ")");
        return held;
    }
    return v;
}

void Change(GearPtr R, GearPtr mek, GearPtr gear, int16_t form) {
    const std::string key = "TRANSFORM_GS_" + BStr(form);
    if (GearSAttValue(gear, key).empty()) return;
    const int16_t v = SAttInt(gear, key);
    if (v < 0) {
        // The transforming mecha and any master have no parent list to
        // leave; taking them out would make the board list a cycle.
        if (gear == mek || gear == R || IsMasterGear(gear)) {
            ErrorMessage_Fork("WARNING: \"" + GearName(gear) + "\" ignores " + key + " " + BStr(v) +
                              ": a master gear does not come off");
            return;
        }
        ComeOff(R, gear, IsSubCom(gear));
        return;
    }
    SetSAtt(gear->SA, "TRANSFORM_CURRENT <" + BStr(form) + ">");
    gear->S = HeldSubtype(gear, v);
}

void SeekPartAlongTrack(GearPtr R, GearPtr mek, GearPtr list, int16_t form) {
    for (GearPtr g = list; g != nullptr;) {
        GearPtr next = g->Next;  // the gear may come off
        if (!Disposed(g)) {
            Change(R, mek, g, form);
            if (g->G != GG_COCKPIT) SeekPartAlongTrack(R, mek, g->SubCom, form);
        }
        g = next;
    }
}

void PurgeAlongTrack(GearPtr R, GearPtr list, const std::string& key, bool installed) {
    for (GearPtr g = list; g != nullptr;) {
        GearPtr next = g->Next;
        if (!Disposed(g)) {
            if (!GearSAttValue(g, key).empty()) ComeOff(R, g, installed);
            if (g->G != GG_COCKPIT) PurgeAlongTrack(R, g->SubCom, key, true);
            PurgeAlongTrack(R, g->InvCom, key, false);
        }
        g = next;
    }
}

}  // namespace

bool Check(GearPtr part) {
    if (SAttInt(part, "TRANSFORMABLE") <= 0) return true;
    if (Destroyed(part)) return false;
    GearPtr conv = nullptr;
    for (GearPtr g = part->SubCom; g != nullptr && conv == nullptr; g = g->Next)
        if (!Disposed(g) && g->G == GG_SUPPORT && g->S == GS_CONVEQP) conv = g;
    if (conv == nullptr || Destroyed(conv) || conv->V < part->V) return false;
    if (10 * static_cast<int64_t>(GearMass(conv)) < GearMass(part)) return false;
    const std::string receptacle = GearSAttValue(part, "SHIELD_RECEPTACLE");
    for (GearPtr g = part->InvCom; g != nullptr; g = g->Next) {
        if (Disposed(g)) continue;
        if (g->G == GG_EXARMOR && g->S != GS_CONVERSION) return false;
        if (g->G == GG_SHIELD) {
            const std::string plug = GearSAttValue(g, "SHIELD_PLUG");
            if (plug.empty() || plug != receptacle) return false;
        }
    }
    return true;
}

bool CheckConversionSystem(GearPtr mek, bool allowRestricted) {
    if (!Usable(mek)) return false;
    const int16_t n = SAttInt(mek, "TRANSFORMABLE");
    const int16_t c = SAttInt(mek, "TRANSFORM_CURRENT");
    if (n < 1 || c < 1) return false;
    bool usable = false;
    for (int16_t i = 1; i <= n && !usable; ++i) usable = ChangeAllowed(SAttInt(mek, WaitKey(c, i)), allowRestricted);
    return usable && CheckPartAlongTrack(mek->SubCom);
}

void DoTransformation(GameBoard* GB, GearPtr mek, int16_t form) {
    if (!Usable(mek)) return;
    const int16_t n = SAttInt(mek, "TRANSFORMABLE");
    if (n < 1 || form < 1 || form > n) return;
    const int16_t c = SAttInt(mek, "TRANSFORM_CURRENT");
    if (c == form) return;
    const int16_t wait = static_cast<int16_t>(std::abs(static_cast<int32_t>(SAttInt(mek, WaitKey(c, form)))));
    const std::string sprite = GearSAttValue(mek, "TRANSFORM_SDL_SPRITE_" + BStr(form));
    if (sprite.empty()) SetSAtt(mek->SA, "SDL_SPRITE <>");
    else SetSAtt(mek->SA, "SDL_SPRITE <" + sprite + ">");
    GearPtr R = FindRoot(mek);
    Change(R, mek, mek, form);
    SeekPartAlongTrack(R, mek, mek->SubCom, form);
    WaitAMinute(GB, mek, wait);
}

void DoPurgeParts(GameBoard* GB, GearPtr mek, int16_t mode) {
    if (!Usable(mek)) return;
    const int16_t m = SAttInt(mek, "SEPARABLE");
    if (m < 1 || mode < 1 || mode > m) return;
    const int16_t wait = SAttInt(mek, "SEPARATE_WAIT_" + BStr(mode));
    if (wait < 0) return;
    PurgeAlongTrack(FindRoot(mek), mek->SubCom, "SEPARATE_" + BStr(mode), true);
    WaitAMinute(GB, mek, wait);
}
