// Do-nothing front-end routines for programs that run scripts without any
// front end (benchmarks, fuzz targets): no messages are known, every menu
// is cancelled, nothing is drawn.  Include it in exactly one source file of
// such a program, beside that program's own DialogMSG.
#pragma once
#include <string>

#include "ui/frontend.h"
#include "ui/menus.h"

std::string MsgString(const std::string&) { return ""; }
void GameMsg(const std::string&, UIZone, UIColor) {}
RPGMenu* CreateRPGMenu(UIColor, UIColor, UIZone) { return nullptr; }
RPGMenuItem* AddRPGMenuItem(RPGMenu*, const std::string&, int32_t) { return nullptr; }
int32_t SelectMenu(RPGMenu*, RedrawProcedureType) { return -1; }
void DisposeRPGMenu(RPGMenu*& menu) { menu = nullptr; }
