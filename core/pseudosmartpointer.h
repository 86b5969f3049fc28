// The registry of tracked global pointers and the memory trace.
//
// Modules keep pointers to gears and attribute lists in module variables (the
// gear a script has grabbed, the attack history, loaded lists).  Each module
// registers such a variable here under its name in its start-up step; every
// allocation, release and removal mark of a gear or attribute node then asks
// the registry to clear every registered variable that still holds that
// address, so no module variable is left dangling.
//
// Invariants: entries are pushed at the head and live until Purge (module
// end); the variables themselves are never touched by Purge.  A lookup visits
// every entry, so two variables holding one address are both cleared.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>

// Enables the MEMORY_TRACE lines of debug builds (configuration switch).
extern bool DEBUG_MEMORYLEAK;

// One registered variable: P is its address, Clear sets it to none through
// its own pointer type.  Every variable holds an object pointer, whose value
// the registry reads as a plain address.
struct SmartPointerEntry {
    void* P = nullptr;
    std::string MSG;  // "Variable: Type", at most 255 bytes
    SmartPointerEntry* NEXT = nullptr;
    void (*Clear)(void* variable) = nullptr;
};

// The pointed-to type of a registered variable, as a tag: a variable of one
// object type can only hold addresses of that type, so a lookup for a gear
// need not read the variables that hold attribute nodes.  None (nullptr)
// for a variable of unknown type, which every lookup reads.
template <typename T>
const void* SmartPointerTypeTag() {
    if constexpr (std::is_void_v<std::remove_cv_t<T>>) {
        return nullptr;
    } else {
        static const char tag = 0;
        return &tag;
    }
}

// Registers a variable given its address and a routine that clears it;
// returns the new entry (none when it cannot be allocated).  `typeTag` as
// SmartPointerTypeTag gives it; none when the type is not known.
SmartPointerEntry* Attach_SmartPointer(const std::string& name, void* variable, void (*clear)(void*),
                                       const void* typeTag = nullptr);
// Registers a pointer variable of any object type: Attach_SmartPointer(
// "Grabbed_Gear: GearPtr", &Grabbed_Gear).
template <typename T>
SmartPointerEntry* Attach_SmartPointer(const std::string& name, T** variable) {
    static_assert(sizeof(T*) == sizeof(void*), "registered variables hold plain object pointers");
    return Attach_SmartPointer(name, static_cast<void*>(variable), [](void* p) { *static_cast<T**>(p) = nullptr; },
                               SmartPointerTypeTag<std::remove_cv_t<T>>());
}

// Clears every registered variable holding the value, logging one ERROR or
// WARNING line each unless the message is empty; true when any was cleared.
// A null value matches nothing.  Entries are visited newest first.
bool CheckAndNil_Pointer(std::string_view message, const void* value, bool isError);
// The same for a value of a known object type: only the variables of that
// type (and those of unknown type) are read.
bool CheckAndNil_PointerOfType(std::string_view message, const void* value, bool isError, const void* typeTag);
template <typename T>
bool CheckAndNil_Pointer(std::string_view message, const T* value, bool isError) {
    return CheckAndNil_PointerOfType(message, value, isError, SmartPointerTypeTag<std::remove_cv_t<T>>());
}

// The check for a newly allocated record.  Its address can be held by a
// registered variable only when some record was freed without the variables
// being cleared (a DEBUG_DONOT_NIL switch was on) or a variable already held
// an address when it was registered; until then no entry can match and
// nothing is read.  Otherwise as CheckAndNil_Pointer.
bool CheckAndNil_NewPointerOfType(std::string_view message, const void* value, bool isError, const void* typeTag);
template <typename T>
bool CheckAndNil_NewPointer(std::string_view message, const T* value, bool isError) {
    return CheckAndNil_NewPointerOfType(message, value, isError, SmartPointerTypeTag<std::remove_cv_t<T>>());
}
// Records that a record was freed without CheckAndNil_Pointer: from now on
// the checks of new records read the registry.
void SmartPointer_NoteUncheckedRelease();

// Logs "MEMORY_TRACE: <message> :<address>" in debug builds while
// DEBUG_MEMORYLEAK is on.
void Trace_MemoryLeak(std::string_view message, const void* value);

// Frees every registry entry; the registered variables keep their values.
void Purge();

// Number of registered entries (tests).
int CountSmartPointers();

// Module start ("pseudosmartpointer") with an empty registry; the end purges.
void InitPseudoSmartPointerModule();
void FinishPseudoSmartPointerModule();
// Empties the registry and restores DEBUG_MEMORYLEAK (tests).
void ResetPseudoSmartPointerModule();
