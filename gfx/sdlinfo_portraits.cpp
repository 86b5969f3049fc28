// Portraits: the catalogue of portrait files, the choice by the bracket
// criteria in the file names, and the drawing with its fallback to the
// gear's map sprite.
#include <set>
#include <tuple>

#include "core/gears.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlzones.h"
#include "kinds/hvchars.h"
#include "ui/mapview.h"

SAtt* MASTER_PORTRAIT_LIST = nullptr;

namespace {

constexpr const char* PORTRAIT_PATTERN = "Image\\por_*.*";
constexpr const char* MALE_PATTERN = "Image\\por_m_*.*";
constexpr const char* FEMALE_PATTERN = "Image\\por_f_*.*";
constexpr const char* OTHER_PATTERN = "Image\\por_n_*.*";

// Age offsets below which a character is young and above which it is old;
// Charm below which it is unattractive and from which it is charming.
constexpr int32_t YOUNG_BELOW = 6;
constexpr int32_t OLD_ABOVE = 15;
constexpr int16_t UNATTRACTIVE_BELOW = 10;
constexpr int16_t CHARMING_FROM = 15;

// What a portrait search depends on besides the catalogue, which is fixed
// for the run: gender, age class, looks class and having a mecha.  A search
// that found nothing finds nothing again for the same classes, so it is
// remembered by them rather than by the gear (whose memory may be reused by
// another gear after it is freed).
using SearchKey = std::tuple<int32_t, int, int, bool>;
std::set<SearchKey> FAILED_SEARCHES;

int AgeClass(Gear* npc) {
    const int32_t dage = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE);
    return dage < YOUNG_BELOW ? 0 : dage > OLD_ABOVE ? 2 : 1;
}

int LooksClass(Gear* npc) {
    const int16_t charm = npc->Stat[STAT_CHARM];
    return charm < UNATTRACTIVE_BELOW ? 0 : charm >= CHARMING_FROM ? 2 : 1;
}

bool HasMecha(Gear* npc) { return !SAttValue(npc->SA, "MECHA").empty(); }

SearchKey KeyOf(Gear* npc) {
    return {NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER), AgeClass(npc), LooksClass(npc), HasMecha(npc)};
}

bool AgeFits(char letter, int age) {
    switch (letter) {
        case 'A': return age != 0;
        case 'J': return age != 2;
        case 'O': return age == 2;
        case 'Y': return age == 0;
        default: return true;
    }
}

bool LooksFit(char letter, int looks) {
    switch (letter) {
        case 'A': return looks != 0;
        case 'C': return looks == 2;
        case 'P': return looks != 2;
        case 'U': return looks == 0;
        default: return true;
    }
}

bool MechaFits(char letter, bool mecha) {
    switch (letter) {
        case 'N': return !mecha;
        case 'Y': return mecha;
        default: return true;
    }
}

}  // namespace

bool PortraitFits(const std::string& name, Gear* npc) {
    const size_t open = name.find('(');
    if (open == std::string::npos || !GearPresent(npc)) return true;
    const size_t close = name.find(')', open + 1);
    const std::string criteria =
        name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (criteria.size() < 3) return true;
    return AgeFits(criteria[0], AgeClass(npc)) && LooksFit(criteria[1], LooksClass(npc)) &&
           MechaFits(criteria[2], HasMecha(npc));
}

SAtt* DefaultPortraitList(Gear* npc) {
    const int32_t gender = GearPresent(npc) ? NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER) : -1;
    if (GearPresent(npc) && gender == NAV_MALE) return CreateFileList(MALE_PATTERN);
    if (GearPresent(npc) && gender == NAV_FEMALE) return CreateFileList(FEMALE_PATTERN);
    SAtt* list = CreateFileList(MALE_PATTERN);
    ExpandFileList(list, FEMALE_PATTERN);
    ExpandFileList(list, OTHER_PATTERN);
    return list;
}

std::string PortraitName(Gear* npc) {
    if (!GearPresent(npc)) return std::string();
    const std::string stored = SAttValue(npc->SA, "SDL_PORTRAIT");
    if (!stored.empty() && StringInList(stored, MASTER_PORTRAIT_LIST)) return stored;
    const std::string job = SAttValue(npc->SA, "JOB");
    if (job == "ANIMAL" || job == "MONSTER") return std::string();
    const SearchKey key = KeyOf(npc);
    if (FAILED_SEARCHES.count(key) != 0) return stored;

    SAtt* candidates = DefaultPortraitList(npc);
    for (SAtt* s = candidates; s != nullptr; s = s->Next) {
        if (!PortraitFits(s->Info, npc)) RemoveSAtt(candidates, s);
    }
    PurgeSAtt(candidates);
    SAtt* pick = SelectRandomSAtt(candidates);
    std::string result = stored;
    if (pick != nullptr) {
        result = pick->Info;
        SetSAtt(npc->SA, "SDL_PORTRAIT <" + result + ">");
    } else {
        FAILED_SEARCHES.insert(key);
    }
    DisposeSAtt(candidates);
    return result;
}

void DrawPortrait(GameBoard* gb, Gear* npc, const SDL_Rect& myDest, bool withBackground) {
    if (!GearPresent(npc)) return;
    const std::string name = PortraitName(npc);
    if (!name.empty() && NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_SENTIENCE) == 0) {
        SDL_Rect dest = myDest;
        if (myDest.w > 100) dest.x += myDest.w / 2 - 50;
        if (myDest.h > 150) dest.y += myDest.h / 2 - 75;
        if (withBackground) DrawSprite(BACKDROP_SPRITE, dest, 0);
        DrawSprite(ConfirmSprite(name, TeamColorString(gb, npc), 100, 150), dest, 0);
        return;
    }
    const std::string sprite = GearSpriteName(nullptr, npc);
    if (sprite.empty()) return;
    SDL_Rect dest = myDest;
    dest.x += myDest.w > 64 ? myDest.w / 2 - 32 : 18;
    dest.y += myDest.h > 64 ? myDest.h / 2 - 32 : 43;
    DrawSprite(ConfirmSprite(sprite, TeamColorString(gb, npc), 64, 64), dest, (int16_t)(AnimationStep(5) % 8));
}

void DrawPortrait(GameBoard* gb, Gear* npc, UIZone zone, bool withBackground) {
    DrawPortrait(gb, npc, ZoneRect(zone), withBackground);
}

void LoadPortraitCatalogue() {
    DisposeSAtt(MASTER_PORTRAIT_LIST);
    FAILED_SEARCHES.clear();
    MASTER_PORTRAIT_LIST = CreateFileList(PORTRAIT_PATTERN);
}

void DisposePortraitCatalogue() {
    DisposeSAtt(MASTER_PORTRAIT_LIST);
    FAILED_SEARCHES.clear();
}
