#include "player/menugear.h"

#include <string>

#include <algorithm>
#include <vector>

#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "ui/menumodel.h"

const int MENUKEY_TABLE[MENUKEY_TABLE_MAX] = {
    KMC_NORTHWEST, KMC_SOUTHEAST, KMC_SOUTHWEST, KMC_NORTHEAST, KMC_NORTH,      KMC_EAST,       KMC_WEST,
    KMC_SOUTH,     KMC_MENUUP,    KMC_MENUDOWN,  KMC_MENULEFT,  KMC_MENURIGHT,  KMC_PAGEUP,     KMC_PAGEDOWN,
    KMC_SCROLLUP,  KMC_SCROLLDOWN, KMC_BUTTONWUP, KMC_BUTTONWDOWN, KMC_BUTTONWLEFT, KMC_BUTTONWRIGHT,
};

namespace {

constexpr char NO_LETTER = '*';
constexpr size_t MAX_LABEL_LENGTH = 255;

char NextLetter(char c) {
    if (c == 'z') return 'A';
    if (c == 'Z') return NO_LETTER;
    return (char)(c + 1);
}

// The roguelike movement keys stepped over to the next letter.
char SkipRogueLetter(char c) {
    switch (c) {
        case 'b': return 'c';
        case 'h': return 'i';
        case 'j':
        case 'k':
        case 'l': return 'm';
        case 'n': return 'o';
        case 'u': return 'v';
        case 'y': return 'z';
        default: return c;
    }
}

bool IsReservedKey(char c) {
    for (const int kmc : MENUKEY_TABLE) {
        if (KEYMAP[(size_t)kmc].KCODE == (uint8_t)c) return true;
    }
    return false;
}

// The first letter from c on that may be given as a key (or "*").
char FreeLetter(char c) {
    while (c != NO_LETTER) {
        if (KEYBIND_ROGUEMOVE) c = SkipRogueLetter(c);
        if (!IsReservedKey(c)) break;
        c = NextLetter(c);
    }
    return c;
}

// Walks the gears below the master in gear-number order (the master itself
// not visited), skipping disposed gears and their subtrees unless told to
// count them.  The visitor answers true to stop the walk.  An explicit stack
// of lists still to walk keeps deep trees off the call stack: a list is
// walked along until a gear with something below it, whose carried list,
// installed list and the rest of its own list then go on the stack in the
// reverse of that order, so that the carried list is walked first.  Loose
// gears, most of a big tree, never touch the stack.
template <typename Visit>
void WalkBelow(GearPtr master, bool includeDisposed, Visit visit) {
    std::vector<GearPtr> lists;
    if (master->SubCom != nullptr) lists.push_back(master->SubCom);
    if (master->InvCom != nullptr) lists.push_back(master->InvCom);
    while (!lists.empty()) {
        GearPtr g = lists.back();
        lists.pop_back();
        for (; g != nullptr; g = g->Next) {
            if (!includeDisposed && !GearPresent(g)) continue;
            if (visit(g)) return;
            if (g->SubCom == nullptr && g->InvCom == nullptr) continue;
            if (g->Next != nullptr) lists.push_back(g->Next);
            if (g->SubCom != nullptr) lists.push_back(g->SubCom);
            if (g->InvCom != nullptr) lists.push_back(g->InvCom);
            break;
        }
    }
}

bool MasterUsable(GearPtr master, bool includeDisposed) {
    return master != nullptr && (includeDisposed || GearPresent(master));
}

// The same walk in the same order, for builders whose lines depend on where
// a gear lies: every list is entered with a context its parent made (the
// master's two lists with the two given), and the visitor fills the
// contexts of the gear's own carried and installed lists.  Disposed gears
// and their subtrees are skipped unless told otherwise.
template <typename Ctx, typename Visit>
void WalkWithContext(GearPtr master, const Ctx& invCtx, const Ctx& subCtx, bool includeDisposed, Visit visit) {
    struct Cursor {
        GearPtr g;
        size_t ctx;
    };
    std::vector<Ctx> contexts{subCtx, invCtx};
    std::vector<Cursor> cursors;
    if (master->SubCom != nullptr) cursors.push_back({master->SubCom, 0});
    if (master->InvCom != nullptr) cursors.push_back({master->InvCom, 1});
    while (!cursors.empty()) {
        const Cursor c = cursors.back();
        if (c.g->Next != nullptr) {
            cursors.back().g = c.g->Next;
        } else {
            cursors.pop_back();
        }
        if (!includeDisposed && !GearPresent(c.g)) continue;
        Ctx inv;
        Ctx sub;
        // A copy: visit may not keep a reference into the growing store.
        const Ctx here = contexts[c.ctx];
        visit(c.g, here, inv, sub);
        if (c.g->SubCom != nullptr) {
            contexts.push_back(std::move(sub));
            cursors.push_back({c.g->SubCom, contexts.size() - 1});
        }
        if (c.g->InvCom != nullptr) {
            contexts.push_back(std::move(inv));
            cursors.push_back({c.g->InvCom, contexts.size() - 1});
        }
    }
}

const std::string LEVEL_INDENT = "   ";
const std::string CARRIED_PREFIX = "+";
const std::string INSTALLED_PREFIX = ">";

std::string Label(const std::string& text) { return CutText(text, MAX_LABEL_LENGTH); }

// A gear's name decorated with where it sits: "[parent] name" below a master
// gear, else "name [master:parent]" (the master named only when it lies
// inside something itself).
std::string DecoratedName(GearPtr gear, const std::string& name) {
    GearPtr parent = gear->Parent;
    if (parent == nullptr) return name;
    if (IsMasterGear(parent)) return "[" + GearName(parent) + "] " + name;
    GearPtr master = FindMaster(gear);
    const std::string where = master != nullptr && master->Parent != nullptr ? GearName(master) + ":" : std::string();
    return name + " [" + where + GearName(parent) + "]";
}

std::string ListedName(GearPtr gear, bool showMarked = false) {
    return CHEAT_EQPMENU_SHOWFULLGEARNAME ? FullGearName(gear, showMarked) : GearName(gear, showMarked);
}

bool HasLock(GearPtr gear, const char* lock) { return !SAttValue(gear->SA, lock).empty(); }

}  // namespace

GearPtr LocateGearByNumber(GearPtr master, int32_t number, bool includeDisposed, int32_t expectedCount,
                           const std::string& tag) {
    const bool debug = IsDebugBuild();
    if (!MasterUsable(master, includeDisposed)) {
        if (debug) ErrorMessage("ERROR: " + tag + ": LocateGearByNumber(): GG_DisposeGear");
        return nullptr;
    }
    if (number < 1) return master;
    GearPtr found = nullptr;
    int32_t count = 0;
    WalkBelow(master, includeDisposed, [&](GearPtr g) {
        ++count;
        if (count == number) {
            found = g;
            return !debug;  // debug builds count on to check the total
        }
        return false;
    });
    if (!debug) return found;
    if (found == nullptr) {
        ErrorMessage("ERROR: " + tag + ": LocateGearByNumber(): NotFound: " + BStr(number));
    } else if (!tag.empty()) {
        const std::string first = found->SA != nullptr ? found->SA->Info : std::string("NIL");
        ErrorMessage_Fork("TRACE: LocateGearByNumber(): " + BStr(number) + ":" + MaskControlBytes(first));
    }
    if (!tag.empty() && expectedCount != count) {
        ErrorMessage("ERROR: " + tag + ": MaxNum is mismatch, arg:" + BStr(expectedCount) + ", Now:" + BStr(count) +
                     ".");
    }
    return found;
}

int32_t FindGearIndex(GearPtr master, GearPtr part) {
    if (!GearPresent(master) || !GearPresent(part)) return -1;
    if (part == master) return 0;
    int32_t count = 0;
    int32_t index = -1;
    WalkBelow(master, false, [&](GearPtr g) {
        ++count;
        if (g != part) return false;
        index = count;
        return true;
    });
    return index;
}

int32_t CountGearIndex(GearPtr master, bool includeDisposed, const std::string& tag) {
    if (!MasterUsable(master, includeDisposed)) return -1;
    int32_t count = 0;
    WalkBelow(master, includeDisposed, [&count](GearPtr) {
        ++count;
        return false;
    });
    if (!tag.empty() && IsDebugBuild()) ErrorMessage_Fork("TRACE: " + tag + ": MaxNum is " + BStr(count) + ".");
    return count;
}

std::string ItemLabel(GearPtr gear) {
    if (!GearPresent(gear)) return std::string();
    std::string label = FullGearName(gear);
    switch (gear->G) {
        case GG_WEAPON: label += "  (DC:" + BStr(ScaleDC(gear->V, gear->Scale)) + ")"; break;
        case GG_SHIELD:
        case GG_EXARMOR: label += "  [AC:" + BStr(GearMaxArmor(gear)) + "]"; break;
        case GG_AMMO: {
            const int32_t full = gear->Stat[STAT_AMMOPRESENT];
            label += "  (" + BStr(full - NAttValue(gear->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT)) + "/" + BStr(full) +
                     "a)";
            break;
        }
        case GG_CONSUMABLE: label += "  (" + BStr(gear->Stat[STAT_FOODQUANTITY]) + ")"; break;
        default: break;
    }
    return Label(label);
}

std::string InventoryLabel(GearPtr gear) {
    if (!GearPresent(gear)) return std::string();
    std::string label = ItemLabel(gear);
    if (HasLock(gear, "DisallowSelling")) label += I18N_MsgString("BuildInventoryMenu", "CannotBeSold");
    if (HasLock(gear, "DisallowDropping")) label += I18N_MsgString("BuildInventoryMenu", "CannotBeDropped");
    if (HasLock(gear, "DisallowTransfering")) label += I18N_MsgString("BuildInventoryMenu", "CannotBeTransfered");
    return Label(label);
}

void BuildGearMenu(RPGMenu* menu, GearPtr master, int16_t kind) {
    if (!GearPresent(master)) return;
    if (master->G == kind) menumodel::AddRPGMenuItem(menu, Label(GearName(master)), 0);
    // Context: whether the list lies below a cockpit.
    int32_t n = 0;
    WalkWithContext(master, false, false, false, [&](GearPtr g, bool barred, bool& inv, bool& sub) {
        ++n;
        if (!barred && g->G == kind) menumodel::AddRPGMenuItem(menu, Label(BStr(n) + ":" + GearName(g)), n);
        inv = sub = barred || g->G == GG_COCKPIT;
    });
}

namespace {

struct BrowserVisit {
    RPGMenu* menu;
    bool debug;
    int32_t seen = 0;
    int32_t alive = 0;

    char Mark(GearPtr g) const {
        if (g->G <= -32768) return '*';
        if (g->G == GG_DISPOSEGEAR) return 'D';
        if (g->G == GG_ABSOLUTELYNOTHING) return 'A';
        return ' ';
    }
    void Line(GearPtr g, const std::string& indent, const std::string& prefix, bool listed) {
        if (listed) {
            std::string label = indent;
            if (debug) label += Mark(g);
            label += prefix + ListedName(g, debug);
            const auto indentLength = static_cast<int16_t>(indent.size());
            if (debug) {
                menumodel::AddRPGMenuItem(menu, indentLength, Label(BStr(alive) + ":" + BStr(seen) + ":" + label), seen,
                               std::string());
            } else if (g->G != GG_ABSOLUTELYNOTHING) {
                menumodel::AddRPGMenuItem(menu, indentLength, Label(label), seen, std::string());
            }
        }
        ++seen;
        if (GearPresent(g)) ++alive;
    }
};

struct BrowserCtx {
    std::string indent;
    std::string prefix;
    bool listed = true;
};

}  // namespace

int32_t BuildGearMenu(RPGMenu* menu, GearPtr master, bool debug) {
    if (master == nullptr || (!debug && !GearPresent(master))) return -1;
    BrowserVisit v{menu, debug};
    // The master and, in debug mode only, the siblings after it; each is the
    // top of its own subtree.
    for (GearPtr top = master; top != nullptr; top = debug ? top->Next : nullptr) {
        if (!debug && !GearPresent(top)) continue;
        v.Line(top, std::string(), std::string(), true);
        const BrowserCtx inv{LEVEL_INDENT, CARRIED_PREFIX, true};
        const BrowserCtx sub{LEVEL_INDENT, INSTALLED_PREFIX,
                             !(CHEAT_ENABLECOCKPITBARRIER && top->G == GG_COCKPIT)};
        WalkWithContext(top, inv, sub, debug, [&](GearPtr g, const BrowserCtx& c, BrowserCtx& ci, BrowserCtx& cs) {
            v.Line(g, c.indent, c.prefix, c.listed);
            ci = {c.indent + LEVEL_INDENT, CARRIED_PREFIX, c.listed};
            cs = {c.indent + LEVEL_INDENT, INSTALLED_PREFIX,
                  c.listed && !(CHEAT_ENABLECOCKPITBARRIER && g->G == GG_COCKPIT)};
        });
    }
    return v.seen - 1;
}

namespace {

struct EquipCtx {
    bool carried = false;     // reached through a carried list below the top
    bool underItem = false;   // inside a listed item, through installed lists
    bool barred = false;      // inside a cockpit's installed list
    std::string indent;
};

}  // namespace

int32_t BuildEquipmentMenu(RPGMenu* menu, GearPtr master) {
    if (!GearPresent(master)) return 0;
    int32_t n = 0;
    const bool showSub = CHEAT_EQPMENU_SHOWSUBITEM;
    const EquipCtx top{};
    WalkWithContext(master, top, top, false, [&](GearPtr g, const EquipCtx& c, EquipCtx& ci, EquipCtx& cs) {
        ++n;
        bool listed = false;
        if (g->G != GG_ABSOLUTELYNOTHING && c.carried && !(showSub && c.barred)) {
            menumodel::AddRPGMenuItem(menu, Label(DecoratedName(g, ListedName(g))), n, FormatDescString(g));
            listed = true;
        } else if (showSub && c.underItem && !c.barred && g->G != GG_ABSOLUTELYNOTHING) {
            menumodel::AddRPGMenuItem(menu, Label(std::string(1, '\0') + c.indent + INSTALLED_PREFIX + GearName(g)), n,
                           FormatDescString(g));
        }
        const bool barHere = c.barred || (CHEAT_ENABLECOCKPITBARRIER && g->G == GG_COCKPIT);
        ci = {true, false, c.barred, std::string()};
        cs = {false, listed || c.underItem, barHere, listed ? LEVEL_INDENT : c.indent + LEVEL_INDENT};
    });
    return n;
}

int32_t BuildInventoryMenu(RPGMenu* menu, GearPtr master, bool showSubItems) {
    if (!GearPresent(master)) return 0;
    // Counted in 32 bits like every other builder: a 16-bit count would give
    // items past the 32767th wrong numbers, and the wrong gear would be used.
    int32_t n = 0;
    for (GearPtr item = master->InvCom; item != nullptr; item = item->Next) {
        if (!GearPresent(item)) continue;
        ++n;
        menumodel::AddRPGMenuItem(menu, InventoryLabel(item), n, FormatDescString(item));
        if (!showSubItems) {
            n += CountGearIndex(item);
            continue;
        }
        struct SubCtx {
            std::string indent;
            std::string prefix;
        };
        const SubCtx inv{LEVEL_INDENT, CARRIED_PREFIX};
        const SubCtx sub{LEVEL_INDENT, INSTALLED_PREFIX};
        WalkWithContext(item, inv, sub, false, [&](GearPtr g, const SubCtx& c, SubCtx& ci, SubCtx& cs) {
            ++n;
            if (g->G != GG_ABSOLUTELYNOTHING) {
                menumodel::AddRPGMenuItem(menu, Label(std::string(1, '\0') + c.indent + c.prefix + InventoryLabel(g)), n,
                               FormatDescString(g));
            }
            ci = {c.indent + LEVEL_INDENT, CARRIED_PREFIX};
            cs = {c.indent + LEVEL_INDENT, INSTALLED_PREFIX};
        });
    }
    return CountGearIndex(master);
}

namespace {

// Where a gear of the slot and install menus stands: the value its sub-item
// lines return (-2: none to return), whether its parent's line was shown,
// its indent and its tree prefix.
struct SlotCtx {
    int32_t parentValue = -2;
    bool parentShown = false;
    std::string indent;
    std::string prefix;
};

// One gear of the slot and install menus; fills the contexts of its lists.
// legal and text say whether the gear takes the item and how it reads.
void SlotLine(RPGMenu* menu, GearPtr g, int32_t n, const SlotCtx& c, bool legal, const std::string& text,
              bool showSub, SlotCtx& ci, SlotCtx& cs) {
    int32_t own = -2;
    bool shown = false;
    std::string childIndent;
    if (legal) {
        menumodel::AddRPGMenuItem(menu, Label(text), n);
        own = n;
        shown = true;
        childIndent = LEVEL_INDENT;
    } else if (showSub && c.parentShown) {
        menumodel::AddRPGMenuItem(menu, static_cast<int16_t>(c.indent.size()), Label(c.indent + c.prefix + ItemLabel(g)),
                       c.parentValue, std::string());
        shown = true;
        childIndent = c.indent + LEVEL_INDENT;
    }
    ci = {own, shown, childIndent, CARRIED_PREFIX};
    cs = {own, shown, childIndent, INSTALLED_PREFIX};
}

}  // namespace

int32_t BuildSlotMenu(RPGMenu* menu, GearPtr master, GearPtr item) {
    if (!GearPresent(master)) return 0;
    int32_t n = 0;
    const SlotCtx inv{-2, false, std::string(), CARRIED_PREFIX};
    const SlotCtx sub{-2, false, std::string(), INSTALLED_PREFIX};
    WalkWithContext(master, inv, sub, false, [&](GearPtr g, const SlotCtx& c, SlotCtx& ci, SlotCtx& cs) {
        ++n;
        const bool legal = IsLegalSlot(g, item) && PartActive(g);
        std::string text;
        if (legal) {
            text = CHEAT_EQUIPITEM_SHOWPARENTITEM ? DecoratedName(g, GearName(g)) : GearName(g);
            if (CHEAT_EQUIPITEM_SHOWINVSTR) text = c.prefix + text;
        }
        SlotLine(menu, g, n, c, legal, text, CHEAT_EQUIPITEM_SHOWSUBITEM, ci, cs);
    });
    return n;
}

int32_t BuildSubMenu(RPGMenu* menu, GearPtr master, GearPtr item, bool installMode, bool showSubItems) {
    if (!GearPresent(master)) return 0;
    auto test = [&](GearPtr g, const std::string& prefix, std::string& text) {
        const bool legal = installMode ? CanBeInstalled(g, item) : IsLegalSubCom(g, item);
        if (!legal) return false;
        text = GearName(g);
        if (installMode) text += " (" + BStr(SubComComplexity(g)) + "/" + BStr(ComponentComplexity(g)) + ")";
        if (CHEAT_INSTALLMISC_SHOWPARENTITEM) text = DecoratedName(g, text);
        if (CHEAT_INSTALLMISC_SHOWINVSTR) text = prefix + text;
        return true;
    };
    // The master first, with value 0 and no prefix.
    SlotCtx inv;
    SlotCtx sub;
    std::string text;
    const bool legal = test(master, std::string(), text);
    SlotLine(menu, master, 0, SlotCtx{}, legal, text, showSubItems, inv, sub);
    int32_t n = 0;
    WalkWithContext(master, inv, sub, false, [&](GearPtr g, const SlotCtx& c, SlotCtx& ci, SlotCtx& cs) {
        ++n;
        std::string line;
        const bool ok = test(g, c.prefix, line);
        SlotLine(menu, g, n, c, ok, line, showSubItems, ci, cs);
    });
    return n;
}

GearPtr FindNextWeapon(GameBoard* GB, GearPtr master, GearPtr current, int16_t range) {
    if (!GearPresent(master)) return nullptr;
    if (!GearPresent(current)) current = nullptr;
    auto usable = [&](GearPtr g) {
        if (!GearPresent(g) || !ReadyToFire(GB, master, g)) return false;
        if (range <= 0) return true;
        return WeaponRange(GB, g) >= range || ThrowingRange(GB, master, g) >= range;
    };
    GearPtr first = nullptr;
    GearPtr next = nullptr;
    bool passed = current == nullptr;
    WalkBelow(master, false, [&](GearPtr g) {
        if (g == current) {
            // Tested before the flag is set: never its own successor.
            if (first == nullptr && usable(g)) first = g;
            passed = true;
            return false;
        }
        if (!usable(g)) return false;
        if (first == nullptr) first = g;
        if (passed) {
            next = g;
            return true;
        }
        return false;
    });
    if (next != nullptr) return next;
    if (first != nullptr) return first;
    return current;
}

void AlphaKeyMenu(RPGMenu* menu) {
    if (menu == nullptr) return;
    char cursor = FreeLetter('a');
    for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next) {
        if (menumodel::IsSubItem(item->Msg)) {
            item->Msg = CutText("   " + item->Msg.substr(1), MAX_LABEL_LENGTH);
            continue;
        }
        item->Msg = CutText(std::string(1, cursor) + ") " + item->Msg, MAX_LABEL_LENGTH);
        if (cursor == NO_LETTER) continue;
        menumodel::AddRPGMenuKey(menu, (uint8_t)cursor, (int16_t)item->Value);
        cursor = FreeLetter(NextLetter(cursor));
    }
}

void InitMenuGearModule() { LogModuleStart("menugear"); }

void FinishMenuGearModule() { LogModuleFinish("menugear"); }
