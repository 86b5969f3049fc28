// Helpers of the menu tests: menus of numbered items in a zone of a chosen
// number of lines, the menu options restored after each test, and mouse
// positions for the selection loop.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmenus.h"
#include "gfx/sdlzones.h"
#include "tests/gfx/gfxtest.h"
#include "ui/menus.h"

namespace menutest {

inline constexpr UIZone ZONE = UIZone::ZONE_MENU;

inline int LineSkip() { return TTF_FontLineSkip(GAME_FONT); }

// Makes the test zone exactly `lines` lines of GAME_FONT high (plus `extra`
// pixels) at the zone's usual place.
inline void SetZoneLines(int lines, int extra = 0) {
    DynamicRect* z = DynamicZoneOf(ZONE);
    z->H = (int16_t)(lines * LineSkip() + extra);
    z->W = 220;
}

// A menu of items "Item 1" .. "Item n" with values 1..n (or the texts given).
inline RPGMenu* NumberedMenu(int n) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, ZONE);
    for (int i = 1; i <= n; ++i) AddRPGMenuItem(menu, "Item " + std::to_string(i), i);
    return menu;
}
inline RPGMenu* TextMenu(const std::vector<std::string>& texts) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, ZONE);
    int v = 1;
    for (const std::string& t : texts) AddRPGMenuItem(menu, t, v++);
    return menu;
}

inline std::vector<std::string> Texts(RPGMenu* menu) {
    std::vector<std::string> out;
    for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) out.push_back(i->Msg);
    return out;
}

// Puts the pointer at window position (x, y), where the input loop reads it.
inline void MoveMouse(int x, int y) {
    SDL_WarpMouseInWindow(GAME_WINDOW, x, y);
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    MOUSE_X = x;
    MOUSE_Y = y;
}

inline void PushClick(uint8_t button) {
    gfxtest::PushButton(button, true);
    gfxtest::PushButton(button, false);
}

inline void PushEscape() { gfxtest::PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }
inline void PushEnter() { gfxtest::PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); }
inline void PushBackspace() { gfxtest::PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE); }

// Key, text and mouse events still waiting in the queue.
inline int QueuedEvents() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL);
}

// Opens the window and saves the menu options; the destructor restores
// them with the zones.
class MenuFixture {
public:
    MenuFixture() {
        gfxtest::OpenGraphics();
        gfxtest::DrainEvents();
        ResetInputLoop();
        ResetSdlMenusModule();
        ResetZonesForTests();
        Reset_DynamicRect();
        Recalc_DynamicRect();
        saved_ = {SHOW_MENUPAGE, SDL_SHOW_MENUSCROLLBAR, SHOW_MENUSCROLLBAR, MOUSE_ACTIVE,
                  ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA, SELECTMENU_SCROLL_BY_EDGE, CHEAT_RESTORE_ADDMENUKEY};
        SHOW_MENUPAGE = false;
        SDL_SHOW_MENUSCROLLBAR = false;
        SHOW_MENUSCROLLBAR = false;
        MOUSE_ACTIVE = true;
        ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA = false;
        SELECTMENU_SCROLL_BY_EDGE = true;
        CHEAT_RESTORE_ADDMENUKEY = false;
    }
    ~MenuFixture() {
        SHOW_MENUPAGE = saved_[0];
        SDL_SHOW_MENUSCROLLBAR = saved_[1];
        SHOW_MENUSCROLLBAR = saved_[2];
        MOUSE_ACTIVE = saved_[3];
        ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA = saved_[4];
        SELECTMENU_SCROLL_BY_EDGE = saved_[5];
        CHEAT_RESTORE_ADDMENUKEY = saved_[6];
        ResetZonesForTests();
        Reset_DynamicRect();
        Recalc_DynamicRect();
        ResetSdlMenusModule();
        gfxtest::DrainEvents();
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

private:
    std::vector<bool> saved_;
};

}  // namespace menutest
