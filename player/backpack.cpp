#include "player/backpack.h"

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "kinds/hvintrinsic.h"

std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

void FHQ_SelectMechaForPilot(GameBoard*, GearPtr Pilot) { Backpack_Calls.emplace_back("FHQ_SelectMechaForPilot", Pilot); }

void Rename_Mecha(GameBoard*, GearPtr G) { Backpack_Calls.emplace_back("Rename_Mecha", G); }

namespace {

bool HoldsCockpit(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if ((g->G == GG_COCKPIT && g->S == 0) || HoldsCockpit(g->SubCom) || HoldsCockpit(g->InvCom)) return true;
    }
    return false;
}

}  // namespace

bool CanBeExtracted(GearPtr Part) {
    Backpack_Calls.emplace_back("CanBeExtracted", Part);
    if (!GearPresent(Part)) return false;
    if (CHEAT_MECHACUSTOMIZE_LIMITLESS) return true;
    if (Part->G == GG_SUPPORT) return CHEAT_MECHACUSTOMIZE_FREESUPPORT;
    if (Part->G == GG_COCKPIT) return CHEAT_MECHACUSTOMIZE_FREECOCKPIT;
    if (IsMasterGear(Part)) return CHEAT_MECHACUSTOMIZE_FREEMASTERGEAR;
    if (Part->Parent == nullptr) return CHEAT_MECHACUSTOMIZE_FREEPARENT;
    if (Part->Parent->Scale == 0) return CHEAT_MECHACUSTOMIZE_FREESCALE;
    if (Part->G == GG_MODIFIER) return CHEAT_MECHACUSTOMIZE_FREEMODIFIER;
    if (Part->G == GG_MODULE && Part->S == 1) return CHEAT_MECHACUSTOMIZE_FREEBODYMODULE;
    if (HoldsCockpit(Part->SubCom) || HoldsCockpit(Part->InvCom)) return false;
    return !PartHasIntrinsic(Part, NAS_INTEGRAL) || CHEAT_MECHACUSTOMIZE_FREEINTEGRAL;
}

void MechaPartBrowser(GearPtr Mek, RedrawProcedureType) { Backpack_Calls.emplace_back("MechaPartBrowser", Mek); }

void MechaPartBrowser(GearPtr Root, bool debug, RedrawProcedureType) {
    Backpack_Calls.emplace_back(debug ? "MechaPartBrowser debug" : "MechaPartBrowser", Root);
}
