// Information panels: the zone and cursor, the writing primitives, the
// status colours and armour totals, and the panel module's start and end.
#include "gfx/sdlinfo.h"

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/termenc.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdltext.h"
#include "kinds/damage.h"

// Keeps the rectangle a panel writes in and the cursor that moves through it, and draws text
// there. SetInfoZone gives both the same value, so it has to run before a panel's first text; the
// AI_ primitives then render a texture, copy it at the cursor, free it and leave its size in
// CDEST.w and CDEST.h. Titles and paragraphs move the cursor down, while the two column primitives
// keep the line, so a label and its value share it until AI_NextLine. The colour functions turn a
// full and a current number into a status colour, and the module start takes the sheets the panels
// draw from.
SDL_Rect CZONE{0, 0, 0, 0};
SDL_Rect CDEST{0, 0, 0, 0};

namespace {

PanelTextHook TEXT_HOOK;

// Without a font the line height is 0, so the cursor stays where it is.
int32_t LineOf(TTF_Font* font) { return font != nullptr ? TTF_FontLineSkip(font) : 0; }

// Copies the texture to (x, y) in its own size, reports it and frees it;
// answers the size through w and h.
void DrawAndFree(SDL_Texture* tex, int32_t x, int32_t y, const std::string& msg, UIColor c, int& w, int& h) {
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    const SDL_Rect dest{x, y, w, h};
    SDL_RenderCopy(GAME_RENDERER, tex, nullptr, &dest);
    SDL_DestroyTexture(tex);
    // The record holds its own copy of the text and the rectangle, so it can be reported after the
    // texture is gone.
    if (TEXT_HOOK) TEXT_HOOK(PanelTextRecord{msg, c, dest});
}

// A title centred in the zone in the font, then down one line of it.
void CentredTitle(const std::string& msg, UIColor c, TTF_Font* font) {
    SDL_Texture* tex = I18N_TTF_RenderText(font, msg, ColorOf(c));
    if (tex != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        // In a zone at x 10 and 250 wide, a 100 pixel title starts at 10 + 75 = 85. One wider than
        // the zone gets a negative offset and sticks out on both sides, since no clip is set here.
        CDEST.x = CZONE.x + (CZONE.w - w) / 2;
        DrawAndFree(tex, CDEST.x, CDEST.y, msg, c, w, h);
        CDEST.w = w;
        CDEST.h = h;
    }
    // Outside the test on purpose: a title that gave no texture still takes its line, so what
    // follows keeps its place.
    CDEST.y += LineOf(font);
}

}  // namespace

void SetPanelTextHook(PanelTextHook hook) { TEXT_HOOK = std::move(hook); }

void ReportPanelText(const std::string& msg, UIColor c, const SDL_Rect& dest) {
    if (TEXT_HOOK) TEXT_HOOK(PanelTextRecord{msg, c, dest});
}

void SetInfoZone(const SDL_Rect& z) {
    CZONE = z;
    CDEST = z;
}

void AI_NextLine() { CDEST.y += LineOf(INFO_FONT); }

void AI_Title(const std::string& msg, UIColor c) { CentredTitle(msg, c, GAME_FONT); }

void AI_SmallTitle(const std::string& msg, UIColor c) { CentredTitle(msg, c, INFO_FONT); }

void AI_Text(const std::string& msg, UIColor c) {
    // The wrap width is whatever CDEST.w holds, and the primitives overwrite that with the width
    // of their last text. A caller that has printed something and wants the full width must set
    // CDEST.w again first.
    SDL_Texture* tex = PrettyPrint(msg, Clamp16(CDEST.w), ColorOf(c), true, INFO_FONT);
    if (tex == nullptr) return;
    SDL_RenderSetClipRect(GAME_RENDERER, &CZONE);
    int w = 0, h = 0;
    DrawAndFree(tex, CDEST.x, CDEST.y, msg, c, w, h);
    CDEST.w = w;
    CDEST.h = h;
    CDEST.x = TERMINAL_BIDIRTL ? CZONE.x + CZONE.w - w : CZONE.x;
    CDEST.y += h + 8;
    // The clip is removed, not put back to an earlier one.
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

void AI_PrintFromRight(const std::string& msg, int16_t tab, UIColor c) {
    SDL_Texture* tex = I18N_TTF_RenderText(INFO_FONT, msg, ColorOf(c));
    // Set before the texture test, so an empty value still moves the cursor to its column;
    // AI_PrintFromLeft leaves the cursor alone in that case.
    CDEST.x = CZONE.x + tab;
    if (tex == nullptr) return;
    int w = 0, h = 0;
    DrawAndFree(tex, CDEST.x, CDEST.y, msg, c, w, h);
    CDEST.w = w;
    CDEST.h = h;
}

void AI_PrintFromLeft(const std::string& msg, int16_t tab, UIColor c) {
    SDL_Texture* tex = I18N_TTF_RenderText(INFO_FONT, msg, ColorOf(c));
    if (tex == nullptr) return;
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    // With the zone at x 10, tab 201 and a 30 pixel text, x is 181 and the text ends at 211.
    CDEST.x = CZONE.x + tab - w;
    DrawAndFree(tex, CDEST.x, CDEST.y, msg, c, w, h);
    CDEST.w = w;
    CDEST.h = h;
}

// The limits use whole division and the first match wins. For full 100: 51 to 99 is OK, 26 to 50
// Fair, 13 to 25 Bad, 1 to 12 Critical and 0 KO. Equality is tested first, so 0 of 0 counts as
// Perfect.
UIColor StatusColor(int32_t full, int32_t current) {
    if (current == full) return UIColor::StatusPerfect;
    if (full / 2 < current) return UIColor::StatusOK;
    if (full / 4 < current) return UIColor::StatusFair;
    if (full / 8 < current) return UIColor::StatusBad;
    if (current > 0) return UIColor::StatusCritical;
    return UIColor::StatusKO;
}

// Judges by the points left, not by their share: of 20, 6 to 19 is OK, 1 to 5 Fair, and 0 or less
// Bad. Load displays use it too, passing the capacity still free as the current value.
UIColor EnduranceColor(int32_t full, int32_t current) {
    if (current == full) return UIColor::StatusPerfect;
    if (current > 5) return UIColor::StatusOK;
    if (current > 0) return UIColor::StatusFair;
    return UIColor::StatusBad;
}

UIColor HitsColor(Gear* part) {
    if (!PartActive(part)) return StatusColor(100, 0);
    return StatusColor(GearMaxDamage(part), GearCurrentDamage(part));
}

UIColor ArmorColor(Gear* part) {
    if (!GearPresent(part)) return UIColor::StatusKO;
    return StatusColor(MaxTArmor(part), CurrentTArmor(part));
}

SpriteRef INTERACT_SPRITE;
SpriteRef MODULE_SPRITE;
SpriteRef BACKDROP_SPRITE;
SpriteRef ALTIMETER_SPRITE;
SpriteRef SPEEDOMETER_SPRITE;
SpriteRef STATUSFX_SPRITE;
SpriteRef OTHERFX_SPRITE;

// Portrait catalogue and failed searches live in sdlinfo_portraits.cpp.
void LoadPortraitCatalogue();
void DisposePortraitCatalogue();

void InitSdlInfoModule() {
    LogModuleStart("sdlinfo");
    INTERACT_SPRITE = ConfirmSprite("interact.png", "", 4, 16);
    MODULE_SPRITE = ConfirmSprite("modules.png", "", 16, 16);
    BACKDROP_SPRITE = ConfirmSprite("backdrops.png", "", 100, 150);
    ALTIMETER_SPRITE = ConfirmSprite("sys_altimeter.png", "", 26, 48);
    SPEEDOMETER_SPRITE = ConfirmSprite("sys_speedometer.png", "", 26, 48);
    STATUSFX_SPRITE = ConfirmSprite("statusfx.png", "", 10, 12);
    OTHERFX_SPRITE = ConfirmSprite("otherfx.png", "", 10, 12);
    LoadPortraitCatalogue();
}

// The sprite references and the text hook keep their values; the portrait catalogue is what gets
// released here.
void FinishSdlInfoModule() {
    LogModuleFinish("sdlinfo");
    DisposePortraitCatalogue();
}
