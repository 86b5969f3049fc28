// The scripted front end's portraits and gear pictures: the lists are the
// files of Image\ as the game lists them, a character's portrait is the one
// stored on it (no choice is made), and drawing records the picture in
// SpritesDrawn like every other sprite.
#include "core/gears_base.h"
#include "kinds/hvchars.h"
#include "ui/portraits.h"
#include "ui/mapview.h"
#include "ui/sprites.h"

SAtt* DefaultPortraitList(Gear* npc) {
    const int32_t gender = GearPresent(npc) ? NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER) : -1;
    if (GearPresent(npc) && gender == NAV_MALE) return CreateFileList("Image\\por_m_*.*");
    if (GearPresent(npc) && gender == NAV_FEMALE) return CreateFileList("Image\\por_f_*.*");
    SAtt* list = CreateFileList("Image\\por_m_*.*");
    ExpandFileList(list, "Image\\por_f_*.*");
    ExpandFileList(list, "Image\\por_n_*.*");
    return list;
}

std::string PortraitName(Gear* npc) { return GearSAttValue(npc, "SDL_PORTRAIT"); }

void DrawPortrait(GameBoard* gb, Gear* npc, UIZone zone, bool) {
    if (!GearPresent(npc)) return;
    const std::string name = PortraitName(npc);
    if (!name.empty()) {
        DrawSprite(ConfirmSprite(name, TeamColorString(gb, npc), 100, 150), zone, 0);
    } else if (!GearSpriteName(gb, npc).empty()) {
        DrawSprite(ConfirmSprite(GearSpriteName(gb, npc), TeamColorString(gb, npc), 64, 64), zone, 0);
    }
}
