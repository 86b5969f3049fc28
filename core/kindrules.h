// The per-kind rule table.  The gear routines that depend on a gear's kind
// (initial values, default name, range check, legality, base mass, value,
// complexity, base damage and armour) look the kind up here; each kind
// module fills its own row when it starts.  An empty entry means the kind
// has no such routine, and the dispatcher then gives its neutral answer.
// This keeps the core free of links to every kind module.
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
    int16_t (*BaseArmor)(GearPtr gear) = nullptr;               // unscaled armour
};

// Kinds covered by the table: the abstract kinds down to -10 and the
// physical kinds up to 20.
inline constexpr int16_t KINDRULES_LOWEST = -10;
inline constexpr int16_t KINDRULES_HIGHEST = 20;

// The row of a kind; kinds outside the table share one empty row.
const KindRules& RulesOfKind(int16_t kind);
// The row to fill, or nullptr for a kind outside the table.
KindRules* EditRulesOfKind(int16_t kind);
// Empties every row (tests).
void ClearKindRules();
