// Framed boxes and the fixed frames of several screens.  A box is a tiled
// backdrop reaching 4 pixels under an 8-pixel border drawn outside the box
// from the border sheet (frames 0 top-left, 1 horizontal edge, 2 vertical
// edge, 3 top-right, 4 bottom-left, 5 bottom-right, 8 and 9 the joints of
// a vertical divider with the top and bottom edges).  Edge runs are clipped
// to the box's sides, so they never cover a corner and sizes that are not
// multiples of 8 end cleanly.  Every routine draws at once, without
// presenting, and leaves the renderer without a clip rectangle.
#include <algorithm>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlzones.h"

namespace {

// The border sheet's frames.
constexpr int16_t FRAME_TOPLEFT = 0;
constexpr int16_t FRAME_HORIZONTAL = 1;
constexpr int16_t FRAME_VERTICAL = 2;
constexpr int16_t FRAME_TOPRIGHT = 3;
constexpr int16_t FRAME_BOTTOMLEFT = 4;
constexpr int16_t FRAME_BOTTOMRIGHT = 5;
constexpr int16_t FRAME_DIVIDER_TOP = 8;
constexpr int16_t FRAME_DIVIDER_BOTTOM = 9;

// The message-log box: its width and distance from the bottom edge, and
// how far its log area starts right of its left edge (the character-panel
// column plus the divider).
constexpr int16_t WIZARD_BOX_WIDTH = 780;
constexpr int16_t WIZARD_BOX_BOTTOM = 10;
constexpr int16_t WIZARD_DIALOG_OFFSET = RIGHT_COLUMN_WIDTH + BORDER_WIDTH;
constexpr int16_t CLOCK_FROM_BOTTOM = 28;

// The gap between the headquarters' panels and its message-log box, and
// between that box and the window's bottom edge.
constexpr int32_t HQ_LOG_GAP = 2;

// The character-creation background colour.
constexpr SDL_Color CHARGEN_BACKGROUND{47, 64, 91, 255};

void Clip(const SDL_Rect& r) { SDL_RenderSetClipRect(GAME_RENDERER, &r); }
void NoClip() { SDL_RenderSetClipRect(GAME_RENDERER, nullptr); }

void Border(int32_t x, int32_t y, int16_t frame) { DrawSprite(INFOBOX_BORDER, SDL_Rect{x, y, 0, 0}, frame); }

void FillOpaque(const SDL_Rect& r, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(GAME_RENDERER, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(GAME_RENDERER, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(GAME_RENDERER, &r);
}

// A vertical divider through box b at x: its joints with the top and bottom
// edges and the edge tiles between, clipped to the box's height.
void AddVerticalDivider(const SDL_Rect& b, int32_t x) {
    Border(x, b.y - BORDER_WIDTH, FRAME_DIVIDER_TOP);
    Border(x, b.y + b.h, FRAME_DIVIDER_BOTTOM);
    Clip(GrowRect(b, BORDER_WIDTH, 0));
    for (int32_t k = 0; k <= b.h / BORDER_WIDTH + 1; ++k) Border(x, b.y + BORDER_WIDTH * k, FRAME_VERTICAL);
    NoClip();
}

}  // namespace

SDL_Rect GrowRect(const SDL_Rect& r, int16_t growX, int16_t growY) {
    return SDL_Rect{r.x - growX, r.y - growY, r.w + 2 * growX, r.h + 2 * growY};
}

void ClearExtendedBorder(const SDL_Rect& dest) {
    if (GAME_RENDERER == nullptr) return;
    FillOpaque(GrowRect(dest, 1, 1), SDL_Color{0, 0, 0, 255});
}

void FillRectWithSprite(const SDL_Rect& myRect, SpriteRef mySprite, int16_t myFrame, int16_t offX, int16_t offY) {
    const SensibleSprite* spr = SpriteEntry(mySprite);
    if (spr == nullptr || GAME_RENDERER == nullptr) return;
    const int32_t w = spr->W;
    const int32_t h = spr->H;
    if (w <= 0 || h <= 0) return;
    const int32_t columns = myRect.w / w + 1;
    const int32_t rows = myRect.h / h + 1;
    Clip(myRect);
    // The grid starts one tile above and left of the rectangle, so no
    // offset leaves a gap; the remainder keeps the offset's sign.
    const int32_t x0 = myRect.x + offX % w - w;
    const int32_t y0 = myRect.y + offY % h - h;
    for (int32_t i = 0; i <= columns; ++i) {
        for (int32_t j = 0; j <= rows; ++j) DrawSprite(mySprite, SDL_Rect{x0 + i * w, y0 + j * h, 0, 0}, myFrame);
    }
    NoClip();
}

void FillRectWithSprite(const SDL_Rect& myRect, SpriteRef mySprite, int16_t myFrame) {
    FillRectWithSprite(myRect, mySprite, myFrame, 0, 0);
}

void InfoBox(const SDL_Rect& myBox) {
    if (GAME_RENDERER == nullptr) return;
    FillRectWithSprite(GrowRect(myBox, HALF_DAT, HALF_DAT), INFOBOX_BACKDROP, 0);

    const SDL_Rect f = GrowRect(myBox, BORDER_WIDTH, BORDER_WIDTH);
    Border(f.x, f.y, FRAME_TOPLEFT);
    Border(f.x, f.y + f.h - BORDER_WIDTH, FRAME_BOTTOMLEFT);
    Border(f.x + f.w - BORDER_WIDTH, f.y, FRAME_TOPRIGHT);
    Border(f.x + f.w - BORDER_WIDTH, f.y + f.h - BORDER_WIDTH, FRAME_BOTTOMRIGHT);

    Clip(GrowRect(myBox, 0, BORDER_WIDTH));
    for (int32_t k = 0; k <= myBox.w / BORDER_WIDTH + 1; ++k) {
        Border(myBox.x + BORDER_WIDTH * k, myBox.y - BORDER_WIDTH, FRAME_HORIZONTAL);
        Border(myBox.x + BORDER_WIDTH * k, myBox.y + myBox.h, FRAME_HORIZONTAL);
    }
    Clip(GrowRect(myBox, BORDER_WIDTH, 0));
    for (int32_t k = 0; k <= myBox.h / BORDER_WIDTH + 1; ++k) {
        Border(myBox.x - BORDER_WIDTH, myBox.y + BORDER_WIDTH * k, FRAME_VERTICAL);
        Border(myBox.x + myBox.w, myBox.y + BORDER_WIDTH * k, FRAME_VERTICAL);
    }
    NoClip();
}

SDL_Rect WizardDialogBox(int32_t lineSkip) {
    int32_t d = DIALOG_AREA_HEIGHT;
    if (SDL_CHANGE_DIALOGHEIGHT > 0) d = std::max<int32_t>(lineSkip * SDL_CHANGE_DIALOGHEIGHT + 1, DIALOG_AREA_HEIGHT);
    return SDL_Rect{SCREENSIZE_WIDTH / 2 - WIZARD_BOX_WIDTH / 2, SCREENSIZE_HEIGHT - d - WIZARD_BOX_BOTTOM,
                    WIZARD_BOX_WIDTH, d};
}

void SetupWizardDisplay() {
    const SDL_Rect b = WizardDialogBox(GAME_FONT != nullptr ? TTF_FontLineSkip(GAME_FONT) : 0);
    if (GAME_RENDERER != nullptr) InfoBox(b);
    ZONE_DIALOG = SDL_Rect{b.x + WIZARD_DIALOG_OFFSET, b.y, b.w - WIZARD_DIALOG_OFFSET, b.h};
    ZONE_MAP = SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT};
    ZONE_CLOCK.x = b.x;
    ZONE_CLOCK.y = SCREENSIZE_HEIGHT - CLOCK_FROM_BOTTOM;
    ZONE_PCINFO.x = b.x;
    ZONE_PCINFO.y = b.y;
    if (GAME_RENDERER != nullptr) AddVerticalDivider(b, ZONE_DIALOG.x - BORDER_WIDTH);
}

void SetupInteractDisplay(UIColor teamColor) {
    if (GAME_RENDERER == nullptr) return;
    const SDL_Rect total = ZONE_INTERACTTOTAL.GetRect();
    ClearExtendedBorder(total);
    FillOpaque(total, ColorOf(teamColor));
    for (const DynamicRect* z : {&ZONE_INTERACTSTATUS, &ZONE_INTERACTMSG, &ZONE_INTERACTMENU, &ZONE_INTERACTPHOTO,
                                 &ZONE_INTERACTINFO, &ZONE_INTERACTPHOTOFRAME}) {
        ClearExtendedBorder(z->GetRect());
    }
}

void DrawBPBorder() {
    if (GAME_RENDERER == nullptr) return;
    const SDL_Rect total = ZONE_BPTOTAL.GetRect();
    ClearExtendedBorder(total);
    FillOpaque(total, ColorOf(UIColor::BorderBlue));
    for (const DynamicRect* z : {&ZONE_EQPMENU, &ZONE_INVMENU, &ZONE_BPHEADER, &ZONE_BPINSTRUCTIONS, &ZONE_BPINFO}) {
        ClearExtendedBorder(z->GetRect());
    }
    FillRectWithSprite(ZONE_BPINFO.GetRect(), INFOBOX_BACKDROP, 0);
}

void DrawCharGenBorder() {
    if (GAME_RENDERER == nullptr) return;
    FillOpaque(SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT}, CHARGEN_BACKGROUND);
    for (const DynamicRect* z :
         {&ZONE_CHARGENCHAR, &ZONE_CHARGENMENU, &ZONE_CHARGENDESC, &ZONE_CHARGENPROMPT, &ZONE_CHARGENCAPTION}) {
        InfoBox(z->GetRect());
    }
}

void SetupMemoDisplay() {
    if (GAME_RENDERER != nullptr) InfoBox(ZONE_MEMOTOTAL.GetRect());
}

void SetupYesNoDisplay() { SetupMemoDisplay(); }

void ClearWholeScreen() {
    if (GAME_RENDERER != nullptr) FillOpaque(SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT}, SDL_Color{0, 0, 0, 255});
}

// The arena headquarters draws its own panels over a cleared window, so
// nothing of the screen it was opened from shows between them; below them
// a box shows the newest lines of the message log, where the
// headquarters' messages ("No Meks", "Purchased" ...) are read.
void SetupHQDisplay() {
    ClearWholeScreen();
    const SDL_Rect left = ZONE_HQMENU2.GetRect();
    const SDL_Rect right = ZONE_HQMENU3.GetRect();
    const int32_t y = left.y + left.h + 2 * BORDER_WIDTH + HQ_LOG_GAP;
    // Whole lines only: a line cut at the box's top edge reads as a fault.
    const int32_t skip = GAME_FONT != nullptr ? TTF_FontLineSkip(GAME_FONT) : 0;
    int32_t h = SCREENSIZE_HEIGHT - y - BORDER_WIDTH - HQ_LOG_GAP;
    if (skip > 0 && h >= skip) h -= h % skip;
    ZONE_DIALOG = SDL_Rect{left.x, y, right.x + right.w - left.x, h};
    if (GAME_RENDERER == nullptr || ZONE_DIALOG.h <= 0) return;
    InfoBox(ZONE_DIALOG);
    RedrawConsole();
}
