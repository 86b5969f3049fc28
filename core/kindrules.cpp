// The per-kind rule table and the named kind hooks; see kindrules.h.
#include "core/kindrules.h"

KindHooks KIND_HOOKS;

namespace {
// Both ends are included, so kinds -10 to 20 give 31 rows and kind 0 sits at index 10.
constexpr int kRows = KINDRULES_HIGHEST - KINDRULES_LOWEST + 1;
KindRules table[kRows];
const KindRules emptyRow{};
}  // namespace

const KindRules& RulesOfKind(int16_t kind) {
    if (kind < KINDRULES_LOWEST || kind > KINDRULES_HIGHEST) return emptyRow;
    return table[kind - KINDRULES_LOWEST];
}

KindRules* EditRulesOfKind(int16_t kind) {
    if (kind < KINDRULES_LOWEST || kind > KINDRULES_HIGHEST) return nullptr;
    return &table[kind - KINDRULES_LOWEST];
}

void ClearKindRules() {
    // Assigning in place keeps pointers from EditRulesOfKind valid; they then see an empty row.
    for (KindRules& row : table) row = KindRules{};
    KIND_HOOKS = KindHooks{};
}
