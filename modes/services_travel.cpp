// Moving things between the scenes of the adventure: express delivery
// brings a gear of the player's team stored in another scene (a parked
// mecha, as a rule) to the current board, for a price that grows with its
// mass; the shuttle port flies the party to another city of the world map
// within range, ending the scene with the city as its result so that the
// campaign goes on there.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "modes/services.h"
#include "player/menugear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

constexpr int16_t WORLD_SCENE = 1;
constexpr int32_t NO_GATE_FARE = 50000;
constexpr int32_t SECONDS_PER_CREDIT = 120;
// The port's menu values.
constexpr int32_t PORT_SHUTTLE = 1;
constexpr int32_t PORT_DELIVERY = -8;
constexpr int32_t PORT_SELL = -5;
constexpr int32_t PORT_EXIT = -1;

int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }

void SetServiceState(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr info) {
    SERV_GB = GB;
    SERV_PC = PC;
    SERV_CUSTOMER = PC;
    SERV_NPC = NPC;
    SERV_INFO = info;
}

GearPtr AdventureRoot(const GameBoard* GB) {
    if (GB == nullptr || GB->Scene == nullptr) return nullptr;
    return FindRoot(GB->Scene);
}

// How many numbers the gears below a present gear take (a loose item has
// nothing below it, and most of a scene's inventory is such items).
int32_t NumbersBelow(GearPtr g) { return g->InvCom == nullptr && g->SubCom == nullptr ? 0 : CountGearIndex(g); }
// How many numbers a present gear takes: itself and everything below it.
int32_t NumbersTaken(GearPtr g) { return 1 + NumbersBelow(g); }

bool IsGate(GearPtr g) { return GearPresent(g) && g->G == GG_METATERRAIN && g->Stat[STAT_DESTINATION] != 0; }

int32_t GateX(GearPtr gate) { return NAttValue(gate->NA, NAG_LOCATION, NAS_X); }
int32_t GateY(GearPtr gate) { return NAttValue(gate->NA, NAG_LOCATION, NAS_Y); }

// Yes or no over one gear, and the delivery when paid.
void OfferDelivery(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr mek) {
    const int32_t price = ScalePrice(PC, NPC, DeliveryCost(mek));
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    AddRPGMenuItem(menu, ReplaceHash(MsgString("SERVICES_MoveYes"), GearName(mek)), 1);
    AddRPGMenuItem(menu, MsgString("SERVICES_MoveNo"), -1);
    ServiceReply(ReplaceHash(MsgString("SERVICES_MovePrompt" + BStr(1 + Random(3))), BStr(price)));
    SetServiceState(GB, PC, NPC, mek);
    const int32_t n = SelectServiceMenu(menu, FocusOnOneRedraw);
    DisposeRPGMenu(menu);
    if (n != 1 || !GearPresent(PC) || !GearPresent(mek)) return;
    if (Credits(PC) < price) {
        ServiceReply(MsgString("SERVICES_MoveNoCash"));
        return;
    }
    AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, -price);
    DelinkGear(mek->Parent->InvCom, mek);
    DeployMek(GB, mek, false);
    ServiceReply(MsgString("SERVICES_MoveDone" + BStr(1 + Random(3))));
}

// The ticket menu of the cities in range of (x0, y0).
RPGMenu* CreateTicketMenu(GameBoard* GB, GearPtr world, int32_t x0, int32_t y0) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    GearPtr local = SeekFaction(GB->Scene, GetFactionID(GB->Scene));
    for (GearPtr g = world != nullptr ? world->InvCom : nullptr; g != nullptr; g = g->Next) {
        if (!IsGate(g)) continue;
        GearPtr city = FindActualScene(GB, g->Stat[STAT_DESTINATION]);
        if (city == nullptr || city == GB->Scene) continue;
        if (local != nullptr && NAttValue(local->NA, NAG_FACTIONSCORE, GetFactionID(city)) < 0) continue;
        if (!AStringHasBString(GearSAttValue(city, "TYPE"), "DESTINATION")) continue;
        if (Range(GateX(g), GateY(g), x0, y0) > MAXSHUTTLERANGE) continue;
        AddRPGMenuItem(menu, GearName(city) + " ($" + BStr(TravelCost(world, g, x0, y0)) + ")", city->S,
                       FormatDescString(city));
    }
    RPMSortAlpha(menu);
    AlphaKeyMenu(menu);
    AddRPGMenuItem(menu, MsgString("EXIT"), PORT_EXIT);
    return menu;
}

}  // namespace

// ---------------------------------------------------------------------------
// Express delivery

int32_t DeliveryCost(GearPtr Mek) {
    if (!GearPresent(Mek)) return 0;
    int64_t cost = GearMass(Mek);
    for (int16_t s = 0; s < Mek->Scale && cost <= INT32_MAX; ++s) cost *= 5;
    return Clamp32(cost);
}

void FillExpressMenu(GameBoard* GB, RPGMenu* menu) {
    GearPtr root = AdventureRoot(GB);
    if (menu == nullptr || !GearPresent(root)) return;
    // The numbers are counted here, list by list, in the order of the tree's
    // gear numbers (a gear, its carried list, then its installed list), so
    // that the tree is walked once for the whole menu.
    int32_t n = 0;
    std::vector<std::pair<std::string, int32_t>> rows;
    for (GearPtr g = root->InvCom; g != nullptr; g = g->Next) {
        if (GearPresent(g)) n += NumbersTaken(g);
    }
    for (GearPtr scene = root->SubCom; scene != nullptr; scene = scene->Next) {
        if (!GearPresent(scene)) continue;
        if (scene->G != GG_SCENE || scene == GB->Scene) {
            n += NumbersTaken(scene);
            continue;
        }
        ++n;
        std::string where;  // " (" + the scene's name + ")", made for its first row
        for (GearPtr g = scene->InvCom; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            ++n;
            // A gear without numeric attributes is on no team.
            if (g->NA != nullptr && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM) {
                if (where.empty()) where = " (" + GearName(scene) + ")";
                rows.emplace_back(FullGearName(g) + where, n);
            }
            n += NumbersBelow(g);
        }
        for (GearPtr g = scene->SubCom; g != nullptr; g = g->Next) {
            if (GearPresent(g)) n += NumbersTaken(g);
        }
    }
    // Into an empty menu the rows go in front one by one from the last,
    // which keeps their order without a walk to the menu's end for each.
    if (menu->FirstItem == nullptr) {
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) AddRPGMenuItem_Top(menu, -1, r->first, r->second, "");
    } else {
        for (const auto& r : rows) AddRPGMenuItem(menu, r.first, r.second);
    }
}

void ExpressDelivery(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    for (;;) {
        if (!GearPresent(PC) || !GearPresent(NPC)) break;
        GearPtr root = AdventureRoot(GB);
        SetServiceState(GB, PC, NPC, root);
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
        FillExpressMenu(GB, menu);
        const int32_t count = CountGearIndex(root);
        RPMSortAlpha(menu);
        AddRPGMenuItem(menu, MsgString("EXIT"), -1);
        const int32_t n = SelectServiceMenu(menu, BrowseTreeRedraw);
        DisposeRPGMenu(menu);
        if (n < 0) break;
        GearPtr mek = LocateGearByNumber(root, n, false, count, "ExpressDelivery");
        // Only a gear stored in a scene's inventory can be brought.
        if (GearPresent(mek) && mek != root && IsInvCom(mek) && mek->Parent != nullptr) {
            OfferDelivery(GB, PC, NPC, mek);
        }
    }
    SERV_INFO = nullptr;
}

// ---------------------------------------------------------------------------
// The shuttle

int32_t TravelCost(GearPtr, GearPtr Gate, int32_t X0, int32_t Y0) {
    if (Gate == nullptr) return NO_GATE_FARE;
    return 25 + 5 * int32_t{Range(GateX(Gate), GateY(Gate), X0, Y0)};
}

GearPtr FindLocalGate(GearPtr World, int16_t SceneNumber) {
    if (!GearPresent(World)) return nullptr;
    for (GearPtr g = World->InvCom; g != nullptr; g = g->Next) {
        if (IsGate(g) && g->Stat[STAT_DESTINATION] == SceneNumber) return g;
    }
    return nullptr;
}

void ShuttleService(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    if (GB == nullptr || GB->Scene == nullptr || !GearPresent(PC) || !GearPresent(NPC)) return;
    SetServiceState(GB, PC, NPC, nullptr);
    GearPtr world = FindActualScene(GB, WORLD_SCENE);
    GearPtr entrance = FindLocalGate(world, GB->Scene->S);
    const int32_t x0 = entrance != nullptr ? GateX(entrance) : 1;
    const int32_t y0 = entrance != nullptr ? GateY(entrance) : 1;
    RPGMenu* menu = CreateTicketMenu(GB, world, x0, y0);
    SERV_MENU = menu;
    while (!GB->QuitTheGame && GearPresent(PC)) {
        const int32_t n = SelectServiceMenu(menu, ShuttleServiceRedraw);
        if (n == PORT_EXIT || n < INT16_MIN || n > INT16_MAX) break;
        const int16_t city = static_cast<int16_t>(n);
        const int32_t price = TravelCost(world, FindLocalGate(world, city), x0, y0);
        if (Credits(PC) < price) {
            GearPtr scene = FindActualScene(GB, city);
            ServiceReply(ReplaceHash(I18N_MsgString("PurchaseGear", "BUYNOCASH" + BStr(1 + Random(4))),
                                     scene != nullptr ? GearName(scene) : std::string(), BStr(price)));
            continue;
        }
        GB->QuitTheGame = true;
        GB->ReturnCode = city;
        AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, -price);
        QuickTime(GB, Clamp32(int64_t{SECONDS_PER_CREDIT} * price));
    }
    DisposeRPGMenu(menu);
    SERV_MENU = nullptr;
}

void OpenShuttle(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    while (GearPresent(PC) && GearPresent(NPC)) {
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
        AddRPGMenuItem(menu, MsgString("SERVICES_ShuttleService"), PORT_SHUTTLE);
        AddRPGMenuItem(menu, MsgString("SERVICES_ExpressDelivery"), PORT_DELIVERY);
        AddRPGMenuItem(menu, MsgString("SERVICES_SellStuff"), PORT_SELL);
        AddRPGMenuItem(menu, I18N_MsgString("OpenShop", "Exit Shop"), PORT_EXIT);
        SetServiceState(GB, PC, NPC, PC);
        const int32_t n = SelectServiceMenu(menu, BasicServiceRedraw);
        DisposeRPGMenu(menu);
        if (n == PORT_EXIT) break;
        if (n == PORT_SHUTTLE) {
            ShuttleService(GB, PC, NPC);
            if (GB != nullptr && GB->QuitTheGame) break;
        } else if (n == PORT_DELIVERY) {
            ExpressDelivery(GB, PC, NPC);
        } else if (n == PORT_SELL) {
            SellStuff(GB, PC, PC, NPC);
        }
    }
    SERV_INFO = nullptr;
}
