// Field repair out of the repair kits a character and its mecha carry;
// shakedown and ransacking, which empty wrecks, bodies and opened
// containers onto the ground; and the picker of a robot's ingredient parts.
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "combat/skilluse.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "ui/frontend.h"
#include "ui/layouts.h"
#include "ui/menus.h"

namespace {

// Damage a dead character's body takes from a repair attempt on it.
constexpr int32_t DEAD_REPAIR_DAMAGE = 30;
// The picker closes once the list holds more than this many parts.
constexpr int16_t MAX_ROBOT_PARTS_BEFORE_CLOSE = 9;

int32_t FuelIn(GearPtr tree, int16_t skill) {
    std::string unused;
    return tree != nullptr ? CheckAndDeplete_RepairFuel(tree, skill, 0, "", unused) : 0;
}

// Uses up to the amount of the tree's kits, showing which ran out.
void PayFuel(GearPtr tree, int16_t skill, int32_t amount) {
    std::string report;
    CheckAndDeplete_RepairFuel(tree, skill, amount, MsgString("PCREPAIR_FuelUsedUp"), report);
    if (!report.empty()) DialogMSG(report);
}

// The kinds a robot may be built from: weapons, shields, armour, sensors,
// electronics, and the mecha and general repair kits.
bool IsRobotPart(GearPtr g) {
    switch (g->G) {
        case GG_WEAPON:
        case GG_SHIELD:
        case GG_EXARMOR:
        case GG_SENSOR:
        case GG_ELECTRONICS: return true;
        case GG_REPAIRFUEL: return g->S == 15 || g->S == 23;
        default: return false;
    }
}

int64_t ShakeTree(GameBoard* GB, GearPtr part, int16_t X, int16_t Y) {
    int64_t money = NAttValue(part->NA, NAG_EXPERIENCE, NAS_CREDITS);
    SetNAtt(part->NA, NAG_EXPERIENCE, NAS_CREDITS, 0);
    SetNAtt(part->NA, NAG_EPISODEDATA, NAS_RANSACKED, 1);
    // The loose contents go to the ground; without a board they stay.
    if (GB != nullptr) {
        for (GearPtr g = part->InvCom; g != nullptr;) {
            GearPtr next = g->Next;
            if (GearPresent(g)) {
                DelinkGear(part->InvCom, g);
                if (NotDestroyed(g)) {
                    SetNAtt(g->NA, NAG_LOCATION, NAS_X, X);
                    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, Y);
                    g->Next = GB->Meks;
                    GB->Meks = g;
                } else {
                    DisposeGear(g);
                }
            }
            g = next;
        }
    }
    // A cockpit's occupant keeps what he carries.
    for (GearPtr c = part->SubCom; c != nullptr; c = c->Next) {
        if (GearPresent(c) && c->G != GG_COCKPIT) money += ShakeTree(GB, c, X, Y);
    }
    return money;
}

}  // namespace

// ---------------------------------------------------------------------------
// Field repair

void AddRepairOptions(RPGMenu* menu, GearPtr PC, GearPtr Item) {
    if (menu == nullptr || !GearPresent(PC) || !GearPresent(Item)) return;
    GearPtr pilot = LocatePilot(PC);
    if (pilot == nullptr) return;
    for (int16_t i = 1; i <= NUMREPAIRSKILLS; ++i) {
        const int16_t skill = RepairSkillIndex[i];
        if (NAttValue(pilot->NA, NAG_SKILL, skill) <= 0 || TotalRepairableDamage(Item, skill) <= 0) continue;
        const std::string name = I18N_Name("SkillMan", SKILLMAN[skill].Name);
        AddRPGMenuItem(menu, ReplaceHash(I18N_MsgString("BACKPACK_Repair"), name), REPAIR_OPTION_BASE + i);
    }
}

void DoFieldRepair(GameBoard* GB, GearPtr PC, GearPtr Target, int16_t Skill) {
    if (!GearPresent(PC)) {
        DialogMSG(MsgString("PCREPAIR_NoRepairFuel"));
        return;
    }
    if (!GearPresent(Target) || TotalRepairableDamage(Target, Skill) <= 0) {
        DialogMSG(MsgString("PCREPAIR_NoDamageDone"));
        return;
    }
    GearPtr root = FindRoot(PC);
    GearPtr pilot = LocatePilot(PC);
    // The mecha's kits are counted apart from the pilot's: the pilot rides
    // in the cockpit, which the mecha's count leaves out.
    const bool inMecha = root != nullptr && root != pilot;
    const int32_t mechaFuel = inMecha ? FuelIn(root, Skill) : 0;
    const int32_t pilotFuel = FuelIn(pilot, Skill);
    const int32_t total = Clamp32(static_cast<int64_t>(mechaFuel) + pilotFuel);
    if (total <= 0) {
        DialogMSG(MsgString("PCREPAIR_NoRepairFuel"));
        return;
    }
    const int32_t repaired = UseRepairSkill(GB, PC, Target, Skill, total);

    const std::string skill = BStr(Skill);
    std::string msg = ReplaceHash(MsgString("PCREPAIR_UseSkill" + skill), GearName(Target));
    GearPtr targetRoot = FindRoot(Target);
    if (targetRoot != nullptr && targetRoot->G == GG_CHARACTER && Destroyed(targetRoot)) {
        AddNAtt(targetRoot->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, DEAD_REPAIR_DAMAGE);
        msg += " " + ReplaceHash(MsgString("PCREPAIR_DEAD"), GearName(targetRoot));
    } else if (repaired > 0) {
        msg += " " + BStr(repaired) + " " + MsgString("PCREPAIR_Success" + skill);
    } else {
        msg += " " + MsgString("PCREPAIR_Failure" + skill);
    }
    DialogMSG(msg);

    if (inMecha) PayFuel(root, Skill, repaired);
    if (mechaFuel < repaired && pilot != nullptr) PayFuel(pilot, Skill, repaired - mechaFuel);
}

// ---------------------------------------------------------------------------
// Shakedown and ransacking

int32_t Shakedown(GameBoard* GB, GearPtr Part, int16_t X, int16_t Y) {
    if (!GearPresent(Part)) return 0;
    return Clamp32(ShakeTree(GB, Part, X, Y));
}

int32_t Ransack(GameBoard* GB, int16_t X, int16_t Y) {
    if (GB == nullptr) return 0;
    int64_t cash = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (NAttValue(g->NA, NAG_LOCATION, NAS_X) != X || NAttValue(g->NA, NAG_LOCATION, NAS_Y) != Y) continue;
        const bool wreck = IsMasterGear(g) && !GearOperational(g);
        const bool openContainer = g->G == GG_METATERRAIN && (g->Stat[STAT_LOCK] == 0 || Destroyed(g));
        // Shaken gears go to the head of the list, behind this walk.
        if (wreck || openContainer) cash += Shakedown(GB, g, X, Y);
    }
    return Clamp32(cash);
}

// ---------------------------------------------------------------------------
// Robot parts

void RobotPartRedraw() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
    DrawBPBorder();
    GameMsg(MsgString("SELECT_ROBOT_PARTS"), UIZone::ZONE_EQPMENU, UIColor::MenuItem);
}

GearPtr SelectRobotParts(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC)) return nullptr;
    InfoGB = GB;
    InfoGear = PC;
    GearPtr parts = nullptr;
    int16_t taken = 0;
    int32_t n;
    do {
        if (CurrentProgramKind() != ProgramKind::Graphical) {
            DrawBPBorder();
            GameMsg(MsgString("SELECT_ROBOT_PARTS"), UIZone::ZONE_EQPMENU, UIColor::MenuItem);
        }
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INVMENU);
        menu->Mode = RPMNOCLEANUP;
        int32_t number = 0;
        for (GearPtr g = PC->InvCom; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            ++number;
            if (IsRobotPart(g)) AddRPGMenuItem(menu, GearName(g), number);
        }
        RPMSortAlpha(menu);
        AlphaKeyMenu(menu);
        AddRPGMenuItem(menu, MsgString("EXIT"), -1);
        n = SelectMenu(menu, RobotPartRedraw);
        DisposeRPGMenu(menu);
        GearPtr part = n > 0 && GearPresent(PC) ? RetrieveGearSib(PC->InvCom, n) : nullptr;
        if (part != nullptr) {
            DelinkGear(PC->InvCom, part);
            // What the part held stays with the character.
            while (part->InvCom != nullptr) {
                GearPtr g = part->InvCom;
                DelinkGear(part->InvCom, g);
                InsertInvCom(PC, g);
            }
            AppendGear(parts, part);
            ++taken;
        }
    } while (n != -1 && taken <= MAX_ROBOT_PARTS_BEFORE_CLOSE && GearPresent(PC));
    return parts;
}
