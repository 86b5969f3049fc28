// The per-kind rule table.  The gear routines that depend on a gear's kind
// (initial values, default name, range check, legality, base mass, value,
// complexity and base damage) look the kind up here; each kind module fills
// its own row when it starts.  An empty entry means the kind has no such
// routine, and the dispatcher in core/gearutil then gives its neutral answer.
// This keeps the core free of links to every kind module.
//
// Where the game's tables give a kind a fixed answer (the name "Character"
// for characters, "Scene " and the subtype for scenes, holder mass 1 and
// value 15, prop mass V, module value from size and armour ...), the
// dispatcher gives that answer itself and does not read the row.
//
// Besides the rows, a few rules of particular kinds are needed by name by
// the generic routines (the mecha form tables, the character's current
// stamina and mental points, the status-effect statistic table, intrinsics, armour
// fits, the used-name registry).  They are reached through KIND_HOOKS, which
// the owning kind module fills when it starts; an unset hook gives the
// neutral answer documented beside it.
#pragma once
#include <cstdint>
#include <string>

struct Gear;
using GearPtr = Gear*;

struct KindRules {
    void (*Init)(GearPtr gear) = nullptr;                       // initial values
    std::string (*DefaultName)(GearPtr gear) = nullptr;         // generic name
    void (*CheckRange)(GearPtr gear) = nullptr;                 // clamps fields in place
    bool (*LegalSubCom)(GearPtr host, GearPtr part) = nullptr;  // may part be installed in host
    bool (*LegalInvCom)(GearPtr host, GearPtr item) = nullptr;  // may host carry/hold item
    int32_t (*BaseMass)(GearPtr gear) = nullptr;                // own mass without children
    int64_t (*BaseValue)(GearPtr gear) = nullptr;               // own price without children
    int16_t (*Complexity)(GearPtr gear) = nullptr;              // slots used
    int16_t (*BaseDamage)(GearPtr gear) = nullptr;              // unscaled damage capacity
    // Not read by the dispatcher: every kind's base armour is a fixed rule
    // of GearMaxArmor (core/gearutil).
    int16_t (*BaseArmor)(GearPtr gear) = nullptr;
};

// Kinds covered by the table: the abstract kinds down to -10 and the
// physical kinds up to 20.
inline constexpr int16_t KINDRULES_LOWEST = -10;
inline constexpr int16_t KINDRULES_HIGHEST = 20;

// The row of a kind; kinds outside the table share one empty row.
const KindRules& RulesOfKind(int16_t kind);
// The row to fill, or nullptr for a kind outside the table.
KindRules* EditRulesOfKind(int16_t kind);

// Named rules of particular kinds.  Every hook must accept any numbers and
// any gear (none included) and answer neutrally outside its tables.
struct KindHooks {
    // Mecha forms (kinds/hvmecha, kinds/hvmodule).
    // May a module of this kind work in a mecha of this form; unset: true.
    bool (*FormAcceptsModule)(int16_t form, int16_t moduleKind) = nullptr;
    // Manoeuvre and targeting bonus of a form; unset: 0.
    int16_t (*FormMVBonus)(int16_t form) = nullptr;
    int16_t (*FormTRBonus)(int16_t form) = nullptr;
    // External armour and intrinsics (kinds/hvguard, kinds/hvintrinsic).
    // Does the armour fit the master (its "FITS" criteria); unset: true.
    bool (*ArmorFitsMaster)(GearPtr armor, GearPtr master) = nullptr;
    // Does the part have the intrinsic; unset: false.
    bool (*PartHasIntrinsic)(GearPtr part, int16_t intrinsic) = nullptr;
    // Price of the part's intrinsics; unset: 0.
    int64_t (*IntrinsicCost)(GearPtr part) = nullptr;
    // Characters (kinds/hvchars).
    // Stamina and mental points left; when either is unset, current
    // statistics carry no exhaustion penalty.
    int16_t (*CharCurrentStamina)(GearPtr pc) = nullptr;
    int16_t (*CharCurrentMental)(GearPtr pc) = nullptr;
    // Registers a character name as used (the reader of saved gears calls
    // it for every name line); unset: nothing is registered.
    void (*SetCheckDuplicateNames)(const std::string& name) = nullptr;
    // Status effects (kinds/hvweapon).
    // What status effect 1..25 does to statistic 1..8; unset: 0.
    int16_t (*StatusStatMod)(int16_t status, int16_t stat) = nullptr;
};
extern KindHooks KIND_HOOKS;

// Empties every row and every hook (tests).
void ClearKindRules();
