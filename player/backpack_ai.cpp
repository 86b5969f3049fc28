// Changing form and dropping parts without menus, for the computer-driven
// side.  Parts that come off a mecha become gears of the
// board on the mecha's tile, with no team.
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "core/gears.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"

namespace {

int16_t SAttInt(GearPtr g, const std::string& key) { return SAttValueToInt(g->SA, key); }

// Takes the part out of its parent's lists.
void Detach(GearPtr part) {
    GearPtr parent = part->Parent;
    if (parent == nullptr) return;
    if (IsSubCom(part)) DelinkGear(parent->SubCom, part);
    else if (IsInvCom(part)) DelinkGear(parent->InvCom, part);
}

// The part lies on the mecha's tile as a gear of the board.
void DropBeside(GameBoard* gb, GearPtr mek, GearPtr part) {
    Detach(part);
    if (gb == nullptr) {
        // No board to drop it on: the part stays with the mecha, carried.
        InsertInvCom(mek, part);
        return;
    }
    const Point p = GearCurrentLocation(mek);
    SetNAtt(part->NA, NAG_LOCATION, NAS_X, p.X);
    SetNAtt(part->NA, NAG_LOCATION, NAS_Y, p.Y);
    SetNAtt(part->NA, NAG_LOCATION, NAS_TEAM, 0);
    AppendGear(gb->Meks, part);
}

// The components (not inside cockpits) that carry the key, depth first.
template <typename Visit>
void WalkParts(GearPtr list, Visit visit) {
    for (GearPtr g = list; g != nullptr;) {
        GearPtr next = g->Next;  // the visit may take the part away
        if (GearPresent(g) && g->G != GG_COCKPIT) {
            WalkParts(g->SubCom, visit);
            visit(g);
        }
        g = next;
    }
}

}  // namespace

bool CheckConversionSystem(GearPtr mek, bool fieldHQ) {
    if (!GearPresent(mek)) return false;
    const int16_t n = SAttInt(mek, "TRANSFORMABLE");
    const int16_t c = SAttInt(mek, "TRANSFORM_CURRENT");
    if (n <= 0 || c <= 0) return false;
    bool someChange = false;
    for (int16_t i = 1; i <= n; ++i) {
        const int16_t w = SAttInt(mek, "TRANSFORM_WAIT_" + BStr(c) + "_" + BStr(i));
        if (w > 0 || (fieldHQ && w != 0)) someChange = true;
    }
    if (!someChange) return false;
    bool intact = true;
    WalkParts(mek->SubCom, [&](GearPtr part) {
        if (SAttInt(part, "TRANSFORMABLE") > 0 && !NotDestroyed(part)) intact = false;
    });
    return intact;
}

void DoTransformation(GameBoard* GB, GearPtr mek, int16_t newForm) {
    if (!GearPresent(mek)) return;
    const int16_t n = SAttInt(mek, "TRANSFORMABLE");
    const int16_t old = SAttInt(mek, "TRANSFORM_CURRENT");
    if (newForm < 1 || newForm > n || newForm == old) return;
    const std::string form = BStr(newForm);
    const std::string sprite = GearSAttValue(mek, "TRANSFORM_SDL_SPRITE_" + form);
    if (!sprite.empty()) SetSAtt(mek->SA, "SDL_SPRITE <" + sprite + ">");
    SetSAtt(mek->SA, "TRANSFORM_CURRENT <" + form + ">");
    const int16_t code = SAttInt(mek, "TRANSFORM_GS_" + form);
    if (code >= 0 && code <= 8) mek->S = code;
    const std::string key = "TRANSFORM_GS_" + form;
    WalkParts(mek->SubCom, [&](GearPtr part) {
        if (GearSAttValue(part, key).empty()) return;
        const int16_t partForm = SAttInt(part, key);
        if (partForm < 0) {
            DropBeside(GB, mek, part);
        } else {
            part->S = partForm;
            SetSAtt(part->SA, "TRANSFORM_CURRENT <" + form + ">");
        }
    });
    const int16_t wait = SAttInt(mek, "TRANSFORM_WAIT_" + BStr(old) + "_" + form);
    WaitAMinute(GB, mek, static_cast<int16_t>(std::abs(wait)));
}

void DoPurgeParts(GameBoard* GB, GearPtr mek, int16_t selectMode) {
    if (!GearPresent(mek)) return;
    const std::string mode = BStr(selectMode);
    const int16_t wait = SAttInt(mek, "SEPARATE_WAIT_" + mode);
    if (selectMode < 1 || selectMode > SAttInt(mek, "SEPARABLE") || wait < 0) return;
    const std::string key = "SEPARATE_" + mode;
    WalkParts(mek->SubCom, [&](GearPtr part) {
        if (!GearSAttValue(part, key).empty()) DropBeside(GB, mek, part);
    });
    WaitAMinute(GB, mek, wait);
}
