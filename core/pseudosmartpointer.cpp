// Registry of tracked pointer variables: a singly linked list headed by TOP,
// newest entry first.  The memory trace shares the module because every
// allocation and release reports to both.
#include "core/pseudosmartpointer.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/errmsg.h"
#include "core/texutil.h"

bool DEBUG_MEMORYLEAK = true;

namespace {
SmartPointerEntry* TOP = nullptr;

// The entries again, oldest first, beside the addresses of their variables
// in one contiguous array: every allocation and release of a gear or node
// scans the whole registry, and a scan of plain addresses costs a fraction
// of a walk along the list.  Walking the array backwards visits the entries
// in list order (newest first).
std::vector<SmartPointerEntry*> entries;
std::vector<void*> variables;
// The places in `entries` (ascending) of the variables a lookup for values
// of one type reads: those of that type and those of unknown type.
std::unordered_map<const void*, std::vector<size_t>> byType;
std::vector<size_t> untyped;
// Set once a registered variable may hold a freed address (see
// CheckAndNil_NewPointerOfType); cleared with the registry.
bool staleAddressPossible = false;

bool TraceOn() { return DEBUG_MEMORYLEAK && IsDebugBuild(); }

// The address a registered variable holds.
const void* HeldAddress(void* variable) {
    const void* held = nullptr;
    std::memcpy(&held, variable, sizeof held);
    return held;
}
}  // namespace

SmartPointerEntry* Attach_SmartPointer(const std::string& name, void* variable, void (*clear)(void*),
                                       const void* typeTag) {
    SmartPointerEntry* entry = new (std::nothrow) SmartPointerEntry;
    if (entry == nullptr) return nullptr;
    const size_t place = entries.size();
    try {
        entries.reserve(entries.size() + 1);
        variables.reserve(variables.size() + 1);
        if (typeTag == nullptr) {
            untyped.push_back(place);
            for (auto& [tag, places] : byType) places.push_back(place);
        } else {
            auto [it, added] = byType.try_emplace(typeTag);
            if (added) it->second = untyped;
            it->second.push_back(place);
        }
    } catch (const std::bad_alloc&) {
        delete entry;
        return nullptr;
    }
    Trace_MemoryLeak("Attach_SmartPointer() New", entry);
    if (HeldAddress(variable) != nullptr) staleAddressPossible = true;
    entry->P = variable;
    entry->MSG = name.substr(0, MAX_TEXT_LENGTH);
    entry->Clear = clear;
    entry->NEXT = TOP;
    TOP = entry;
    entries.push_back(entry);
    variables.push_back(variable);
    return entry;
}

namespace {

void ClearEntry(size_t i, std::string_view message, const void* value, bool isError) {
    SmartPointerEntry* e = entries[i];
    // Release builds keep the ERROR lines and drop the WARNING lines.
    if (!message.empty() && (isError || IsDebugBuild())) {
        ErrorMessage_Fork(std::string(isError ? "ERROR: " : "WARNING: ") + std::string(message) + " (" + e->MSG +
                          ") is purged. :" + BStr(value));
    }
    e->Clear(e->P);
}

}  // namespace

bool CheckAndNil_Pointer(std::string_view message, const void* value, bool isError) {
    if (value == nullptr) return false;
    bool cleared = false;
    for (size_t i = variables.size(); i-- > 0;) {
        if (HeldAddress(variables[i]) != value) continue;
        ClearEntry(i, message, value, isError);
        cleared = true;
    }
    return cleared;
}

bool CheckAndNil_PointerOfType(std::string_view message, const void* value, bool isError, const void* typeTag) {
    if (value == nullptr) return false;
    if (typeTag == nullptr) return CheckAndNil_Pointer(message, value, isError);
    const auto it = byType.find(typeTag);
    const std::vector<size_t>& places = it != byType.end() ? it->second : untyped;
    bool cleared = false;
    for (size_t k = places.size(); k-- > 0;) {
        const size_t i = places[k];
        if (HeldAddress(variables[i]) != value) continue;
        ClearEntry(i, message, value, isError);
        cleared = true;
    }
    return cleared;
}

bool CheckAndNil_NewPointerOfType(std::string_view message, const void* value, bool isError, const void* typeTag) {
    if (!staleAddressPossible) return false;
    return CheckAndNil_PointerOfType(message, value, isError, typeTag);
}

void SmartPointer_NoteUncheckedRelease() { staleAddressPossible = true; }

void Trace_MemoryLeak(std::string_view message, const void* value) {
    if (!TraceOn()) return;
    ErrorMessage_Fork("MEMORY_TRACE: " + std::string(message) + " :" + BStr(value));
}

void Purge() {
    entries.clear();
    variables.clear();
    byType.clear();
    untyped.clear();
    staleAddressPossible = false;
    while (TOP != nullptr) {
        SmartPointerEntry* e = TOP;
        TOP = e->NEXT;
        Trace_MemoryLeak("Purge() Dispose", e);
        delete e;
    }
}

int CountSmartPointers() {
    int n = 0;
    for (const SmartPointerEntry* e = TOP; e != nullptr; e = e->NEXT) ++n;
    return n;
}

void InitPseudoSmartPointerModule() { LogModuleStart("pseudosmartpointer"); }

void FinishPseudoSmartPointerModule() {
    LogModuleFinish("pseudosmartpointer");
    Purge();
}

void ResetPseudoSmartPointerModule() {
    Purge();
    DEBUG_MEMORYLEAK = true;
}
