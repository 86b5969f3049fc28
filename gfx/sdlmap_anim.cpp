// Attack animations: the records of one event of the attack history played
// together, frame by frame, in the indicator layer over the map picture
// built before the attack: shots flying from the attacker to the target and
// flashes at a point.
//
// Every shot ends: at the step that reaches its target's tile, and at the
// latest after as many steps as the longest of its three distances plus
// one, even when the line would miss the end point.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/locale.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "gfx/sdltext.h"
#include "ui/frontend.h"
#include "ui/layouts.h"

namespace {

// Animation codes of the attack history (the combat code writes them).
constexpr int16_t ANIM_SHOT = 1;
constexpr int16_t ANIM_DAMAGINGHIT = 2;
constexpr int16_t ANIM_ARMORDEFHIT = 3;
constexpr int16_t ANIM_PARRY = 4;
constexpr int16_t ANIM_DODGE = 5;
// 6, a backlash, has no picture of its own.
constexpr int16_t ANIM_AREAATTACK = 7;
constexpr int16_t FLASH_STEPS = 10;
constexpr const char* POINT_SPRITE_KEY = "SDL_POINTANIMATION";

// The combat code's list unless a test hands the animations another.
SAtt** HISTORY = &Attack_History;

bool Removed(GearPtr g) { return g == nullptr || g->G <= -32767; }

// The sprite of the point-animation option: the event's own, or the default.
SpriteRef PointSprite(GearPtr list) {
    const std::string name = SAttValue(list->SA, POINT_SPRITE_KEY);
    if (name.empty()) return DEFAULT_POINTANIMATION_SPRITE;
    return ConfirmSprite(name, "", 64, 64);
}

void RepaintPlayScreen(GameBoard* gb) {
    RenderMap();
    SetupWizardDisplay();
    if (gb != nullptr) CMessage(TimeString(gb->ComTime), UIZone::ZONE_CLOCK, UIColor::NeutralGrey);
    RedrawConsole();
    if (COMDISPLAY_PC != nullptr) DisplayPCInfo(COMDISPLAY_PC, gb);
    HVFlip();
    if (FRAMEDELAY > 0) SDL_Delay((uint32_t)FRAMEDELAY);
}

}  // namespace

void UseAttackHistory(SAtt** history) { HISTORY = history != nullptr ? history : &Attack_History; }

int16_t MapDirToScreenDir(int16_t d) { return (int16_t)(((d + 9) % 8 + 8) % 8); }

bool ProcessShotAnimation(GameBoard*, GearPtr& list, GearPtr& a) {
    if (Removed(list) || Removed(a)) return false;
    a->V = (int16_t)(a->V + 1);
    const int16_t x1 = a->Stat[1], y1 = a->Stat[2], z1 = a->Stat[3];
    const int16_t x2 = a->Stat[4], y2 = a->Stat[5], z2 = a->Stat[6];
    Point p = SolveLine(x1, y1, z1, x2, y2, z2, a->V);
    const bool skip = SKIPANIM && a->V > 1;
    int16_t frame = 0;
    if (!skip) {
        const double turn = std::atan2((double)(y2 - y1), (double)(x2 - x1)) * 8.0 / (2.0 * M_PI);
        frame = (int16_t)(MapDirToScreenDir((int16_t)std::lround(turn)) + 1);
    }
    if (skip) {
        p.X = x2;
        p.Y = y2;
    }
    const int32_t longest = std::max({std::abs(x2 - x1), std::abs(y2 - y1), std::abs(z2 - z1)});
    if ((p.X == x2 && p.Y == y2) || a->V > longest) {
        RemoveGear(list, a);
        a = nullptr;
        return OnTheScreen(x2, y2);
    }
    if (ENABLE_POINTANIMATION) {
        AddInstantOverlay(p.X, p.Y, p.Z, OVERLAY_IMAGE, frame, PointSprite(list));
    } else {
        AddInstantOverlay(p.X, p.Y, p.Z, OVERLAY_IMAGE, 1, STRONG_HIT_SPRITE);
    }
    if (SKIPANIM) AddInstantOverlay(x2, y2, z2, OVERLAY_IMAGE, 2, TARGETING_SPRITE);
    return OnTheScreen(p.X, p.Y);
}

bool ProcessPointAnimation(GameBoard*, GearPtr& list, GearPtr& a) {
    if (Removed(list) || Removed(a)) return false;
    if (a->V >= FLASH_STEPS) {
        RemoveGear(list, a);
        a = nullptr;
        return false;
    }
    if (SKIPANIM) a->V = 2;
    const int16_t x = a->Stat[1], y = a->Stat[2], z = a->Stat[3];
    const int16_t code = a->S;
    if (ENABLE_POINTANIMATION) {
        AddInstantOverlay(x, y, z, OVERLAY_IMAGE, (int16_t)(a->V + 10 * (code - 1)), PointSprite(list));
    } else if (code == ANIM_PARRY || code == ANIM_DODGE) {
        AddInstantOverlay(x, y, z, OVERLAY_IMAGE, (int16_t)((a->V + 1) / 2), code == ANIM_PARRY ? PARRY_SPRITE : MISS_SPRITE);
    } else {
        AddInstantOverlay(x, y, z, OVERLAY_IMAGE, a->V, code == ANIM_ARMORDEFHIT ? WEAK_HIT_SPRITE : STRONG_HIT_SPRITE);
    }
    if (code == ANIM_PARRY || code == ANIM_DODGE) a->V = (int16_t)(a->V + 1);
    a->V = (int16_t)(a->V + 1);
    if (SKIPANIM) a->V = FLASH_STEPS;
    return OnTheScreen(x, y);
}

void ProcessAnimations(GameBoard* gb, GearPtr& list) {
    while (list != nullptr) {
        ClearOverlayLayer(OVERLAY_IMAGE);
        bool show = false;
        for (GearPtr a = list; a != nullptr;) {
            GearPtr next = a->Next;
            if (!Removed(a)) {
                if (a->S == ANIM_SHOT) {
                    show = ProcessShotAnimation(gb, list, a) || show;
                } else if (a->S >= ANIM_DAMAGINGHIT && a->S <= ANIM_AREAATTACK) {
                    show = ProcessPointAnimation(gb, list, a) || show;
                } else {
                    RemoveGear(list, a);
                }
            }
            a = next;
        }
        if (show) RepaintPlayScreen(gb);
    }
}

bool DisplayEffectAnimations(GameBoard* gb, int16_t n) {
    if (HISTORY == nullptr) return false;
    const std::string label = "ANIM_" + std::to_string(n) + "_";
    bool found = false;
    GearPtr list = nullptr;
    for (SAtt* e = *HISTORY; e != nullptr; e = e->Next) {
        if (!HeadMatchesString(label, e->Info)) continue;
        found = true;
        GearPtr a = AddGear(list, nullptr);
        std::string text = RetrieveAString(e->Info);
        a->S = (int16_t)ExtractValue(text);
        int t = 1;
        while (!text.empty() && t <= 8) {
            const std::string w = ExtractWord(text);
            if (w.empty()) break;
            if (UpCase(w) == POINT_SPRITE_KEY) {
                SetSAtt(list->SA, std::string(POINT_SPRITE_KEY) + " <" + ExtractWord(text) + ">");
            } else {
                char* end = nullptr;
                const long v = std::strtol(w.c_str(), &end, 10);
                a->Stat[t] = (end != nullptr && *end == '\0') ? (int16_t)v : 0;
                ++t;
            }
        }
        e->Info = "@";
    }
    ProcessAnimations(gb, list);
    return found;
}
