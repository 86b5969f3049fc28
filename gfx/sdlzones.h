// Screen zones of the graphical front end.  Every screen places its menus,
// panels and text in named zones laid out once in the units of an 800 x 600
// design screen, each relative to one of nine anchor points of the window.
// Every resize rescales all zones from their design values, so a zone stays
// attached to its corner, edge or centre and repeated resizes never
// accumulate rounding errors.
//
// Invariant: after Reset_DynamicRect and every Recalc_DynamicRect,
// DX = DX_ORG * width div 800, W = W_ORG * width div 800, DY = DY_ORG *
// height div 600 and H = H_ORG * height div 600 (truncating toward zero) for
// every zone but ZONE_INTERACTPHOTOFRAME, which is derived from three
// conversation zones.  Only Recalc_DynamicRect writes the zones.
#pragma once
#include <SDL_rect.h>

#include <cstdint>

#include "ui/zones.h"

// Design size the zone values are given in, and the in-play layout's sizes.
inline constexpr int16_t SCREENWIDTH = 800;
inline constexpr int16_t SCREENHEIGHT = 600;
inline constexpr int16_t RIGHT_COLUMN_WIDTH = 220;
inline constexpr int16_t DIALOG_AREA_HEIGHT = 110;

// Anchor codes: row * 3 + column, counted from the top left.
inline constexpr uint8_t ANC_UPPERLEFT = 0;
inline constexpr uint8_t ANC_UPPER = 1;
inline constexpr uint8_t ANC_UPPERRIGHT = 2;
inline constexpr uint8_t ANC_LEFT = 3;
inline constexpr uint8_t ANC_MIDDLE = 4;
inline constexpr uint8_t ANC_RIGHT = 5;
inline constexpr uint8_t ANC_LOWERLEFT = 6;
inline constexpr uint8_t ANC_LOWER = 7;
inline constexpr uint8_t ANC_LOWERRIGHT = 8;

// A screen zone: DX, DY, W, H in window pixels for the current window size;
// the _ORG fields keep the design values every rescale starts from.
struct DynamicRect {
    int16_t DX = 0;
    int16_t DY = 0;
    int16_t W = 0;
    int16_t H = 0;
    uint8_t ANCHOR = ANC_UPPERLEFT;
    int16_t DX_ORG = 0;
    int16_t DY_ORG = 0;
    int16_t W_ORG = 0;
    int16_t H_ORG = 0;

    // The zone's pixel rectangle for the current window size.
    SDL_Rect GetRect() const;
};

// The 70 zones in declaration order.  Row layout: name, anchor, DX, DY, W, H
// (design units of an 800 x 600 window).  The boxes of one screen stand a
// few pixels apart with their 8-pixel borders, from 800 x 600 up: the
// creator's right column starts 20 units right of the sheet and its three
// boxes, the prompt above and the hint below leave 20 units between
// them; the shop stands 16 units higher than centred so that its lower
// frame and purse clear the in-play message-log box, and its information
// box and purse stand 20 units right of its frames, the information box
// ending 20 units above the purse.  The character viewer, drawn over the
// play screen, keeps the creator's columns one row higher and ends 30
// units shorter, so that its sheet and right column end above the in-play
// message-log box; its menu starts 20 units below the description.
#define HV_GFX_ZONE_TABLE(X)                                 \
    X(ZONE_TITLESCREENMENU, 4, -100, 50, 200, 100)           \
    X(ZONE_TITLESCREENLOGO, 4, -250, -190, 500, 215)         \
    X(ZONE_TITLESCREENVERSION, 6, 400, -25, 600, 20)         \
    X(ZONE_TARGETINFO, 2, -230, 10, 220, 150)                \
    X(ZONE_TARGETDISTANCE, 2, -230, 176, 220, 20)            \
    X(ZONE_CHARGENCHAR, 4, -368, -210, 500, 420)             \
    X(ZONE_CHARGENMENU, 4, 152, -50, 220, 220)               \
    X(ZONE_CHARGENCAPTION, 4, 152, 190, 220, 20)             \
    X(ZONE_CHARGENDESC, 4, 152, -210, 220, 140)              \
    X(ZONE_CHARGENPROMPT, 4, -150, -250, 300, 20)            \
    X(ZONE_CHARGENHINT, 4, -160, 230, 320, 20)               \
    X(ZONE_CHARVIEWCHAR, 4, -368, -260, 500, 390)            \
    X(ZONE_CHARVIEWMENU, 4, 152, -90, 220, 180)              \
    X(ZONE_CHARVIEWCAPTION, 4, 152, 110, 220, 20)            \
    X(ZONE_CHARVIEWDESC, 4, 152, -260, 220, 150)             \
    X(ZONE_HQPILOTS, 0, 20, 10, 200, 400)                    \
    X(ZONE_HQMECHA, 0, 240, 10, 200, 400)                    \
    X(ZONE_HQMENU, 0, 500, 10, 200, 400)                     \
    X(ZONE_HQMENU2, 0, 20, 430, 420, 80)                     \
    X(ZONE_HQMENU3, 0, 500, 430, 200, 80)                    \
    X(ZONE_TEXTINPUTPROMPT, 4, -210, -70, 420, 52)           \
    X(ZONE_TEXTINPUT, 4, -210, -12, 420, 16)                 \
    X(ZONE_TEXTINPUTBIGBOX, 4, -220, -73, 440, 80)           \
    X(ZONE_PHONEINSTRUCTIONS, 4, -200, 15, 400, 16)          \
    X(ZONE_INTERACTSTATUS, 4, -250, -210, 395, 40)           \
    X(ZONE_INTERACTMSG, 4, -250, -120, 395, 110)             \
    X(ZONE_INTERACTMENU, 4, -250, -5, 500, 120)              \
    X(ZONE_INTERACTPHOTO, 4, 150, -185, 100, 150)            \
    X(ZONE_INTERACTINFO, 4, -250, -165, 395, 40)             \
    X(ZONE_INTERACTTOTAL, 4, -255, -215, 510, 335)           \
    X(ZONE_INTERACTPHOTOFRAME, 4, 250, -215, 100, 335)       \
    X(ZONE_MENU, 0, 10, 10, 220, 205)                        \
    X(ZONE_MENU1, 0, 10, 10, 220, 100)                       \
    X(ZONE_MENU2, 0, 10, 126, 220, 80)                       \
    X(ZONE_GAMEOPTIONMENU, 2, -150, 10, 140, 205)            \
    X(ZONE_MENURIGHT, 2, -230, 10, 220, 205)                 \
    X(ZONE_MENU11RIGHT, 2, -230, 10, 220, 32)                \
    X(ZONE_MENU12RIGHT, 2, -230, 42, 220, 64)                \
    X(ZONE_MENU1RIGHT, 2, -230, 10, 220, 100)                \
    X(ZONE_MENU2RIGHT, 2, -230, 126, 220, 80)                \
    X(ZONE_MEMOTEXT, 4, -175, -150, 350, 200)                \
    X(ZONE_MEMOMENU, 4, -175, 55, 350, 50)                   \
    X(ZONE_MEMOTOTAL, 4, -180, -155, 360, 265)               \
    X(ZONE_CENTERMENU, 4, -120, -155, 240, 210)              \
    X(ZONE_FHQTITLE, 4, -165, -255, 300, 20)                 \
    X(ZONE_FHQMENU, 4, -280, -210, 292, 340)                 \
    X(ZONE_FHQINFO, 4, 30, -210, 250, 340)                   \
    X(ZONE_FHQMENU1, 4, -280, -210, 292, 180)                \
    X(ZONE_FHQMENU2, 4, -280, -15, 292, 145)                 \
    X(ZONE_BPTOTAL, 4, -285, -215, 570, 350)                 \
    X(ZONE_BPHEADER, 4, -280, -210, 292, 40)                 \
    X(ZONE_EQPMENU, 4, -280, -165, 292, 100)                 \
    X(ZONE_INVMENU, 4, -280, -60, 292, 145)                  \
    X(ZONE_BPINSTRUCTIONS, 4, -280, 90, 292, 40)             \
    X(ZONE_BPINFO, 4, 30, -210, 250, 340)                    \
    X(ZONE_SHOPNPCNAME, 4, -330, -246, 100, 32)              \
    X(ZONE_SHOPNPCPORTRAIT, 4, -330, -226, 100, 150)         \
    X(ZONE_SHOPTEXT, 4, -225, -246, 287, 170)                \
    X(ZONE_SHOPPCNAME, 4, -330, -46, 100, 32)                \
    X(ZONE_SHOPPCPORTRAIT, 4, -330, -26, 100, 150)           \
    X(ZONE_SHOPMENU, 4, -225, -46, 287, 170)                 \
    X(ZONE_SHOPINFO, 4, 87, -241, 250, 335)                  \
    X(ZONE_SHOPCASH, 4, 137, 114, 150, 16)                   \
    X(ZONE_SHOPTOP, 4, -335, -251, 402, 180)                 \
    X(ZONE_SHOPBOTTOM, 4, -335, -51, 402, 180)               \
    X(ZONE_MORETEXT, 4, -350, -270, 700, 355)                \
    X(ZONE_MOREPROMPT, 4, -300, 105, 600, 30)                \
    X(ZONE_YESNOTOTAL, 4, -180, -155, 360, 265)              \
    X(ZONE_YESNOPROMPT, 4, -175, -150, 350, 200)             \
    X(ZONE_YESNOMENU, 4, -175, 55, 350, 50)

#define HV_GFX_DECLARE_ZONE(name, anchor, dx, dy, w, h) extern DynamicRect name;
HV_GFX_ZONE_TABLE(HV_GFX_DECLARE_ZONE)
#undef HV_GFX_DECLARE_ZONE

inline constexpr int NUM_DYNAMIC_ZONES = 70;

// The four plain pixel rectangles of the in-play layout, which sets them
// from the window size; these are their values before it first does.
extern SDL_Rect ZONE_MAP;
extern SDL_Rect ZONE_CLOCK;
extern SDL_Rect ZONE_PCINFO;
extern SDL_Rect ZONE_DIALOG;

// Copies every zone's current values into its design fields (start-up only).
void Reset_DynamicRect();
// Rescales every zone from its design values to SCREENSIZE_WIDTH x
// SCREENSIZE_HEIGHT.
void Recalc_DynamicRect();
// Rescales one zone kept outside the table from its design values, as
// Recalc_DynamicRect does every zone of the table.
void Recalc_DynamicRect(DynamicRect& zone);
// The zone record of position i (0..69) in declaration order.
DynamicRect& DynamicZoneAt(int i);
// The graphical zone a logic zone name stands for: a DynamicRect, or none
// for the fixed rectangles and the names this front end does not have.
DynamicRect* DynamicZoneOf(UIZone zone);
// The pixel rectangle of a logic zone name.  A name this front end has no
// zone for is logged once and drawn in ZONE_CENTERMENU.
SDL_Rect ZoneRect(UIZone zone);
// Restores every zone and fixed rectangle to its declared values, as before
// start-up (tests).
void ResetZonesForTests();
