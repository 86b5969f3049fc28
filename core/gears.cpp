// Gear tree operations.  Loops that may free the gear they stand on take its
// Next first, so no freed record is ever read.
#include "core/gears.h"

#include <limits>
#include <new>
#include <string>
#include <unordered_map>

#include "chips/qrl.h"
#include "core/errmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "platform/guid.h"

// Creates, links, copies, searches and frees the records of a tree in which a gear heads two child
// lists, SubCom and InvCom, and siblings hang together through Next. NewGear enters a record in
// the registry of live gears and DisposeGear takes it out again, so a pointer can be tested
// without reading the memory behind it. Removal can be immediate, through RemoveGear, or in two
// steps: a Mark function changes G over a whole subtree and a later Purge frees what is marked.
// The switches below turn off the CheckAndNil calls at individual points.
bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_NEWGEAR = false;
bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR = false;
bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_ABSOLUTELYNOTHING = false;
bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_MARK_GG_DISPOSEGEAR = false;
bool DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_DISPOSEGEAR = false;

namespace {

// Live gears and their serials; see IsLiveGear.
std::unordered_map<const Gear*, uint64_t>& LiveGears() {
    // A local static is built on first use, so the registry exists even if a gear is created
    // during static initialisation.
    static std::unordered_map<const Gear*, uint64_t> live;
    return live;
}
// Raised before each use, so 0 is never issued and can mean "not live". Serials tell apart two
// gears that had the same address one after the other.
uint64_t lastGearSerial = 0;

template <typename T>
T* PoisonPointer() {
    // All bits set instead of null, so a stale pointer does not look like the regular end of a
    // list.
    return reinterpret_cast<T*>(std::numeric_limits<uintptr_t>::max());
}

// Overwrites a record about to be released.
void PoisonGear(GearPtr g) {
    g->G = GG_FREED;
    g->S = GG_FREED;
    g->V = GG_FREED;
    g->Scale = GG_FREED;
    for (int16_t& s : g->Stat) s = GG_FREED;
    g->SA = PoisonPointer<SAtt>();
    g->NA = PoisonPointer<NAtt>();
    g->Next = PoisonPointer<Gear>();
    g->SubCom = PoisonPointer<Gear>();
    g->InvCom = PoisonPointer<Gear>();
    g->Parent = PoisonPointer<Gear>();
    g->QRL = PoisonPointer<void>();
}

// Parent, Next, GUID and QRL are left alone: the copy keeps its own place in the tree and the GUID
// that NewGear gave it.
void CopyGearFields(GearPtr from, GearPtr to) {
    to->G = from->G;
    to->S = from->S;
    to->V = from->V;
    to->Scale = from->Scale;
    to->Stat = from->Stat;
    // Through SetNAtt in source order: the copy's list comes out reversed
    // and holds no zero values.  Nodes marked removed are absent
    // attributes and are not carried over.
    for (NAttPtr n = from->NA; n != nullptr; n = n->Next) {
        if (n->G >= GG_LOWEST_PRESENT) SetNAtt(to->NA, n->G, n->S, n->V);
    }
    to->SA = CloneSAtt(from->SA);
}

// Copies every gear of the source list, in order, onto the end of the
// target list, each with its own two lists.
void CloneList(GearPtr source, GearPtr parent, GearPtr& target) {
    for (GearPtr s = source; s != nullptr; s = s->Next) {
        GearPtr copy = AddGear(target, parent);
        // Without memory this list ends early, and the gears copied so far stay in the target.
        if (copy == nullptr) return;
        CopyGearFields(s, copy);
        CloneList(s->SubCom, copy, copy->SubCom);
        CloneList(s->InvCom, copy, copy->InvCom);
    }
}

void InsertChild(GearPtr parent, GearPtr& childList, GearPtr list) {
    AppendGear(childList, list);
    // Starts at the first inserted gear, so a whole chain gets the new parent and the children
    // that were there before are not visited.
    for (GearPtr g = list; g != nullptr; g = g->Next) g->Parent = parent;
}

// Unlinks the gear from the list; false when it is not a member.
bool Unlink(GearPtr& list, GearPtr gear) {
    if (gear == nullptr) return false;
    // Walks the links and not the gears, so the head of the list needs no special case.
    for (GearPtr* link = &list; *link != nullptr; link = &(*link)->Next) {
        if (*link == gear) {
            *link = gear->Next;
            // The gear must stand alone afterwards. With its old Next, RemoveGear would free the
            // rest of the list and InsertSubCom would carry it along.
            gear->Next = nullptr;
            return true;
        }
    }
    return false;
}

int32_t CountPresent(GearPtr list) {
    int32_t n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g)) ++n;
    }
    return n;
}

void MarkAbsolutelyNothingList(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) Mark_GG_AbsolutelyNothing(g);
}

}  // namespace

// Records the parent but links the gear into no list; AddGear does that. Returns null when memory
// runs out.
GearPtr NewGear(GearPtr parent) {
    GearPtr g = new (std::nothrow) Gear;
    if (g == nullptr) return nullptr;
    Trace_MemoryLeak("NewGear() New", g);
    LiveGears()[g] = ++lastGearSerial;
    // A variable still holding a reused address must not adopt the new gear.
    if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_NEWGEAR) CheckAndNil_NewPointer("NewGear()", g, true);
    g->Parent = parent;
    PlatformCreateGuid(g->GUID);
    return g;
}

// Accepts a single gear or a chain and leaves Parent as it is; InsertChild sets it where needed.
void AppendGear(GearPtr& list, GearPtr gear) {
    if (gear == nullptr) return;
    if (list == nullptr) {
        list = gear;
    } else {
        LastGear(list)->Next = gear;
    }
}

// The caller must pass a list that belongs to parent, since the two are not checked against each
// other.
GearPtr AddGear(GearPtr& list, GearPtr parent) {
    GearPtr g = NewGear(parent);
    AppendGear(list, g);
    return g;
}

GearPtr LastGear(GearPtr list) {
    if (list == nullptr) return nullptr;
    while (list->Next != nullptr) list = list->Next;
    return list;
}

void InsertSubCom(GearPtr parent, GearPtr list) {
    // With a null parent nothing happens and the list stays with the caller.
    if (parent != nullptr) InsertChild(parent, parent->SubCom, list);
}

void InsertInvCom(GearPtr parent, GearPtr list) {
    if (parent != nullptr) InsertChild(parent, parent->InvCom, list);
}

// Frees the gear, every sibling after it and all their children. To free one gear out of a list,
// use RemoveGear, which unlinks it first.
void DisposeGear(GearPtr& list) {
    GearPtr g = list;
    // Cleared before anything is freed, so the caller's variable never points into a half-freed
    // chain.
    list = nullptr;
    while (g != nullptr) {
        if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR) {
            CheckAndNil_Pointer("DisposeGear()", g, false);
        } else {
            SmartPointer_NoteUncheckedRelease();
        }
        GearPtr next = g->Next;
        // Every gear goes through the chip module, with or without a chip
        // (the chip's name is looked up only when there is one to close).
        LiveGears().erase(g);
        // Has to come before DisposeSAtt, because the name is read from the string attributes.
        QRL_close(g->QRL, g->QRL != nullptr ? SAttValue(g->SA, "QRL") : std::string());
        g->QRL = nullptr;
        DisposeSAtt(g->SA);
        DisposeNAtt(g->NA);
        DisposeGear(g->SubCom);
        DisposeGear(g->InvCom);
        Trace_MemoryLeak("DisposeGear() Dispose", g);
        // Only after the attribute and child lists are freed, since this overwrites the pointers
        // to them.
        PoisonGear(g);
        delete g;
        g = next;
    }
}

void RemoveGear(GearPtr& list, GearPtr gear) {
    // A gear that is not in the list is logged and left alive.
    if (!Unlink(list, gear)) {
        ErrorMessage_Fork("ERROR- RemoveGear asked to remove a link that doesnt exist.");
        return;
    }
    DisposeGear(gear);
}

// Takes the gear out without freeing it, so the caller has to insert it elsewhere or dispose of
// it. Parent is cleared even when the gear was not in the list.
void DelinkGear(GearPtr& list, GearPtr gear) {
    if (!Unlink(list, gear)) ErrorMessage_Fork("ERROR- DelinkGear asked to remove a link that doesnt exist.");
    if (gear != nullptr) gear->Parent = nullptr;
}

// Copies the gear with its whole subtree but without its siblings. The copy has no parent and
// belongs to the caller.
GearPtr CloneGear(GearPtr gear) {
    if (gear == nullptr) return nullptr;
    GearPtr copy = NewGear(nullptr);
    if (copy == nullptr) return nullptr;
    CopyGearFields(gear, copy);
    CloneList(gear->SubCom, copy, copy->SubCom);
    CloneList(gear->InvCom, copy, copy->InvCom);
    return copy;
}

GearPtr FindRoot(GearPtr gear) {
    if (gear == nullptr) return nullptr;
    while (gear->Parent != nullptr) gear = gear->Parent;
    // A root that is marked as removed counts as no root.
    return GearPresent(gear) ? gear : nullptr;
}

bool IsFoundAlongTrack(GearPtr list, GearPtr gear) {
    if (gear == nullptr) return false;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // A gear that is in the list but marked as removed is reported as not found.
        if (g == gear) return GearPresent(g);
    }
    return false;
}

bool IsSubCom(GearPtr gear) {
    return gear != nullptr && gear->Parent != nullptr && IsFoundAlongTrack(gear->Parent->SubCom, gear);
}

bool IsInvCom(GearPtr gear) {
    return gear != nullptr && gear->Parent != nullptr && IsFoundAlongTrack(gear->Parent->InvCom, gear);
}

// Counts from the given gear onwards, so pass the head to count a whole list. Marked gears are
// left out, and the result stops at 32767.
int16_t NumSiblingGears(GearPtr list) {
    const int32_t n = CountPresent(list);
    return static_cast<int16_t>(n > std::numeric_limits<int16_t>::max() ? std::numeric_limits<int16_t>::max() : n);
}

// Counts from 1 and skips marked gears: in a list of A, a marked B and C, n = 2 gives C.
GearPtr RetrieveGearSib(GearPtr list, int32_t n) {
    if (n <= 0) return nullptr;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g) && --n == 0) return g;
    }
    return nullptr;
}

GearPtr SelectRndXGear(GearPtr list) {
    int32_t count = CountPresent(list);
    if (count == 0) return nullptr;
    // RndX takes a 16-bit bound, so gears beyond the first 65535 present ones cannot be drawn.
    if (count > std::numeric_limits<uint16_t>::max()) count = std::numeric_limits<uint16_t>::max();
    return RetrieveGearSib(list, RndX(static_cast<uint16_t>(count)) + 1);
}

GearPtr SelectRandomGear(GearPtr list) {
    const int32_t count = CountPresent(list);
    if (count == 0) return nullptr;
    return RetrieveGearSib(list, Random(count) + 1);
}

// Applies to the gear and everything below it, but not to its siblings.
void Rescale(GearPtr gear, int16_t scale) {
    if (gear == nullptr) return;
    gear->Scale = scale;
    for (GearPtr g = gear->SubCom; g != nullptr; g = g->Next) Rescale(g, scale);
    for (GearPtr g = gear->InvCom; g != nullptr; g = g->Next) Rescale(g, scale);
}

void Purge_Att(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        Purge_Att(g->SubCom);
        Purge_Att(g->InvCom);
        PurgeSAtt(g->SA);
        PurgeNAtt(g->NA);
    }
}

// Marks the gear and its whole subtree; the memory stays in place until Purge_GG_AbsolutelyNothing
// runs, so loops over the tree are not disturbed.
void Mark_GG_AbsolutelyNothing(GearPtr gear) {
    if (gear == nullptr) return;
    gear->G = GG_ABSOLUTELYNOTHING;
    MarkAbsolutelyNothingList(gear->SubCom);
    MarkAbsolutelyNothingList(gear->InvCom);
}

void Purge_GG_AbsolutelyNothing(GearPtr& list) {
    GearPtr g = list;
    while (g != nullptr) {
        GearPtr next = g->Next;
        // Children are purged first, but a marked gear takes its entire remaining subtree with it,
        // marked or not.
        Purge_GG_AbsolutelyNothing(g->SubCom);
        Purge_GG_AbsolutelyNothing(g->InvCom);
        if (g->G == GG_ABSOLUTELYNOTHING) {
            if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_ABSOLUTELYNOTHING) {
                CheckAndNil_Pointer("Purge_GG_AbsolutelyNothing()", g, false);
            }
            RemoveGear(list, g);
        }
        g = next;
    }
}

void Mark_GG_DisposeGear(GearPtr gear) {
    if (gear == nullptr) return;
    // Runs while the gear is still allocated, at marking time and not only at the purge.
    if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_MARK_GG_DISPOSEGEAR) CheckAndNil_Pointer("Mark_GG_DisposeGear()", gear, false);
    gear->G = GG_DISPOSEGEAR;
    Mark_GG_DisposeGear_WithNext(gear->SubCom);
    Mark_GG_DisposeGear_WithNext(gear->InvCom);
}

void Mark_GG_DisposeGear_WithNext(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) Mark_GG_DisposeGear(g);
}

void Purge_GG_DisposeGear(GearPtr& list) { Purge_GG_DisposeGear(list, nullptr); }

// When the walk meets keep it steps over it, without looking at its mark, attributes or children.
void Purge_GG_DisposeGear(GearPtr& list, const Gear* keep) {
    GearPtr g = list;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (g == keep) {
            g = next;
            continue;
        }
        Purge_GG_DisposeGear(g->SubCom, keep);
        Purge_GG_DisposeGear(g->InvCom, keep);
        // Catches every mark below GG_LOWEST_PRESENT, whereas Purge_GG_AbsolutelyNothing compares
        // with exactly one value. Gears that stay have their attribute lists purged instead.
        if (g->G < GG_LOWEST_PRESENT) {
            if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_DISPOSEGEAR) {
                CheckAndNil_Pointer("Purge_GG_DisposeGear()", g, true);
            }
            RemoveGear(list, g);
        } else {
            PurgeSAtt(g->SA);
            PurgeNAtt(g->NA);
        }
        g = next;
    }
}

// Only the address is looked up and nothing is read through it, so a pointer to a freed gear may
// be passed. A new gear at the same address also answers true; compare LiveGearSerial to tell them
// apart.
bool IsLiveGear(const Gear* gear) { return gear != nullptr && LiveGears().count(gear) != 0; }

uint64_t LiveGearSerial(const Gear* gear) {
    auto it = LiveGears().find(gear);
    return it == LiveGears().end() ? 0 : it->second;
}

void InitGearsModule() { LogModuleStart("gears"); }

void FinishGearsModule() { LogModuleFinish("gears"); }

// Resets the switches only; the registry and the serial counter carry on, so gears still alive
// remain known.
void ResetGearsModule() {
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_NEWGEAR = false;
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR = false;
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_ABSOLUTELYNOTHING = false;
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_MARK_GG_DISPOSEGEAR = false;
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_DISPOSEGEAR = false;
}
