// Gear tree operations: linking, freeing, copying, counting and picking,
// and the deferred deletion with its clearing of tracked variables.
//
// Freed memory is never read here: whether a gear was freed is seen through
// registered variables, which the registry clears as the gear goes, and the
// sanitizer build reports any gear left unfreed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "platform/console.h"
#include "tests/support/logcapture.h"

namespace {

// The log lines of one prefix, logged while it lives, with the registry and
// the gear module fresh before and after.
class LogCapture {
public:
    // The resets come before the capture starts, so nothing they log can show up in Lines. A test
    // must create this object before it registers variables, since the constructor empties the
    // registry.
    LogCapture() {
        ResetPseudoSmartPointerModule();
        ResetGearsModule();
        log_.emplace();
    }
    // Tests declare this object first, so it is destroyed after their other locals. The registry
    // may then still hold addresses of variables that are gone, and the reset drops them before
    // the next test.
    ~LogCapture() {
        ResetPseudoSmartPointerModule();
        ResetGearsModule();
    }
    std::vector<std::string> Lines(const std::string& prefix) const { return log_->LinesStartingWith(prefix); }

private:
    // Optional so that the capture can start inside the constructor body, after the resets; a
    // plain member would already be running by then.
    std::optional<hvtest::LogCapture> log_;
};

// A chain of n top-level gears with V = 1..n.
GearPtr Chain(int n) {
    GearPtr list = nullptr;
    // AddGear takes the list variable by reference: it fills a null head, then appends at the end,
    // so V follows the list order. With n = 0 the result stays null.
    for (int i = 1; i <= n; ++i) AddGear(list, nullptr)->V = static_cast<int16_t>(i);
    return list;
}

// Follows Next only, so children are not listed, and a null list gives an empty vector.
std::vector<int> Values(GearPtr list) {
    std::vector<int> out;
    for (GearPtr g = list; g != nullptr; g = g->Next) out.push_back(g->V);
    return out;
}

// Registers a watch variable per gear; a cleared watch means its gear went.
struct Watches {
    // The registry holds the addresses of these elements, so the vector must not grow or be
    // reassigned after construction. A copied Watches would have its own elements, which nobody
    // registered.
    std::vector<GearPtr> vars;
    explicit Watches(const std::vector<GearPtr>& gears) : vars(gears) {
        for (size_t i = 0; i < vars.size(); ++i) {
            // Appended piece by piece: "W" + to_string trips a false
            // -Wrestrict warning of GCC 12 in optimised builds.
            std::string name = std::to_string(i);
            name.insert(0, 1, 'W');
            name += ": GearPtr";
            Attach_SmartPointer(name, &vars[i]);
        }
    }
    // A gear that was null when passed in also reads as gone, so pass only live gears.
    bool Gone(size_t i) const { return vars[i] == nullptr; }
};

TEST(GearTree, NewGearIsBlankAndAddGearLinksIt) {
    GearPtr parent = NewGear(nullptr);
    GearPtr a = AddGear(parent->SubCom, parent);
    GearPtr b = AddGear(parent->SubCom, parent);
    EXPECT_EQ(parent->SubCom, a);
    EXPECT_EQ(a->Next, b);
    EXPECT_EQ(LastGear(parent->SubCom), b);
    EXPECT_EQ(b->Parent, parent);
    EXPECT_EQ(parent->Parent, nullptr);
    EXPECT_EQ(b->G, 0);
    EXPECT_EQ(b->QRL, nullptr);
    // Stat is indexed from 1, so the loop includes NUMGEARSTATS itself.
    for (int i = 1; i <= NUMGEARSTATS; ++i) EXPECT_EQ(b->Stat[i], 0);
    EXPECT_FALSE(a->GUID == b->GUID);
    // Disposing of the parent also frees a and b, which it owns through SubCom.
    DisposeGear(parent);
}

// An insert appends the given chain behind what the host already has: {1} followed by {1, 2} reads
// 1, 1, 2. Each gear of the chain gets the host as parent, not just its first one, and from then
// on the host owns them.
TEST(GearTree, InsertSubComAndInvComAdoptTheWholeChain) {
    GearPtr host = NewGear(nullptr);
    GearPtr first = Chain(2);
    InsertSubCom(host, Chain(1));
    InsertSubCom(host, first);
    InsertInvCom(host, Chain(3));
    EXPECT_EQ(Values(host->SubCom), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(Values(host->InvCom), (std::vector<int>{1, 2, 3}));
    for (GearPtr g = host->SubCom; g != nullptr; g = g->Next) EXPECT_EQ(g->Parent, host);
    for (GearPtr g = host->InvCom; g != nullptr; g = g->Next) {
        EXPECT_EQ(g->Parent, host);
        // Both lists share the same Parent link, so the parent alone does not tell which list a
        // gear is in.
        EXPECT_TRUE(IsInvCom(g));
        EXPECT_FALSE(IsSubCom(g));
    }
    EXPECT_TRUE(IsSubCom(first));
    EXPECT_FALSE(IsSubCom(host)) << "no parent";
    DisposeGear(host);
}

TEST(GearTree, DisposeGearFreesTheChainFromTheGivenGearOn) {
    LogCapture log;
    GearPtr list = Chain(3);
    // Plain copies of the pointers such as this one are not cleared by the disposal and must not
    // be followed afterwards.
    GearPtr second = list->Next;
    GearPtr child = AddGear(second->SubCom, second);
    GearPtr item = AddGear(list->Next->Next->InvCom, list->Next->Next);
    Watches w({list, second, child, item});
    // The link field itself is passed, so setting it to null also ends the remaining list
    // properly. Passing the copy in second would leave the first gear pointing at freed memory.
    DisposeGear(list->Next);  // frees the second and third gear and their children
    EXPECT_EQ(list->Next, nullptr) << "the caller's variable becomes none";
    EXPECT_FALSE(w.Gone(0));
    EXPECT_TRUE(w.Gone(1));
    EXPECT_TRUE(w.Gone(2));
    EXPECT_TRUE(w.Gone(3));
    DisposeGear(list);
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(w.Gone(0));
}

// RemoveGear unlinks a gear and frees it. DelinkGear only unlinks it, and the caller then owns it
// and has to dispose of it.
TEST(GearTree, RemoveAndDelinkUnlinkOneGear) {
    LogCapture log;
    GearPtr list = Chain(3);
    GearPtr head = list;
    Watches w({head});
    RemoveGear(list, head);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3})) << "the second gear becomes the head";
    EXPECT_TRUE(w.Gone(0));

    // A gear that is not in the list produces an error line and nothing else: the list keeps its
    // gears, and the outsider is not freed, which is why it is disposed of at the end.
    GearPtr outsider = NewGear(nullptr);
    RemoveGear(list, outsider);
    DelinkGear(list, outsider);
    EXPECT_EQ(log.Lines("ERROR- "), (std::vector<std::string>{
                                        "ERROR- RemoveGear asked to remove a link that doesnt exist.",
                                        "ERROR- DelinkGear asked to remove a link that doesnt exist.",
                                    }));
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));

    GearPtr parent = NewGear(nullptr);
    InsertSubCom(parent, list);
    // The parent owns the chain now, so the old head variable is given up to avoid two owners.
    list = nullptr;
    GearPtr last = LastGear(parent->SubCom);
    // The chain is 2, 3, so the last gear is the one with V = 3. Its Next and Parent become null,
    // which lets it be disposed of alone without touching its former parent.
    DelinkGear(parent->SubCom, last);
    EXPECT_EQ(Values(parent->SubCom), (std::vector<int>{2}));
    EXPECT_EQ(last->Next, nullptr);
    EXPECT_EQ(last->Parent, nullptr);
    DisposeGear(last);
    DisposeGear(parent);
    DisposeGear(outsider);
}

// The source has numeric and string attributes, two parts, an item inside the second part and an
// item of its own, so the copy has to recurse through both SubCom and InvCom and below the first
// level.
TEST(GearTree, CloneGearCopiesOneGearDeeplyWithNewIdentifiers) {
    GearPtr source = Chain(2);  // the sibling is not copied
    source->G = GG_MECHA;
    source->S = 3;
    source->Scale = 2;
    source->Stat[1] = 7;
    source->Stat[8] = -2;
    // This address is only a non-null marker and not a Lua state. It has to be cleared before the
    // source is disposed of, because DisposeGear closes a chip that is set.
    source->QRL = reinterpret_cast<void*>(0x1);  // a chip state is never copied
    SetNAtt(source->NA, 4, 4, 4);
    // Setting a value to 0 leaves the node in the list as removed; the purge functions free such
    // nodes later.
    SetNAtt(source->NA, 4, 4, 0);  // removed
    SetNAtt(source->NA, 7, 3, 9);
    SetNAtt(source->NA, 2, 0, 5);  // the list now holds (2,0)=5, (7,3)=9, then the removed node
    StoreSAtt(source->SA, "NAME <first>");
    StoreSAtt(source->SA, "DESIG <d>");
    // The label is matched without regard to case, so this replaces "NAME <first>" as a whole,
    // label included, and two strings remain.
    StoreSAtt(source->SA, "name <second>");
    GearPtr part = AddGear(source->SubCom, source);
    part->V = 11;
    GearPtr part2 = AddGear(source->SubCom, source);
    part2->V = 12;
    GearPtr deep = AddGear(part2->InvCom, part2);
    deep->V = 13;
    AddGear(source->InvCom, source)->V = 21;

    GearPtr copy = CloneGear(source);
    // Reset right after the copy and before any ASSERT, so the marker never reaches DisposeGear.
    source->QRL = nullptr;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Next, nullptr);
    EXPECT_EQ(copy->Parent, nullptr);
    EXPECT_EQ(copy->QRL, nullptr);
    EXPECT_EQ(copy->G, GG_MECHA);
    EXPECT_EQ(copy->S, 3);
    EXPECT_EQ(copy->Scale, 2);
    EXPECT_EQ(copy->Stat[1], 7);
    EXPECT_EQ(copy->Stat[8], -2);
    EXPECT_FALSE(copy->GUID == source->GUID);

    std::vector<std::vector<int>> nodes;
    // The nodes are compared in list order. The source reads (2,0), (7,3), and putting each copied
    // node at the front turns that into (7,3), (2,0). Lookups by G and S give the same values
    // either way.
    for (NAttPtr n = copy->NA; n != nullptr; n = n->Next) nodes.push_back({n->G, n->S, n->V});
    EXPECT_EQ(nodes, (std::vector<std::vector<int>>{{7, 3, 9}, {2, 0, 5}}))
        << "source order reversed, the removed node left behind";
    EXPECT_EQ(FindNAtt(copy->NA, 4, 4), nullptr);
    EXPECT_EQ(NAttValue(copy->NA, 2, 0), NAttValue(source->NA, 2, 0));
    EXPECT_EQ(NAttValue(copy->NA, 7, 3), NAttValue(source->NA, 7, 3));

    std::vector<std::string> lines;
    for (SAttPtr s = copy->SA; s != nullptr; s = s->Next) lines.push_back(s->Info);
    EXPECT_EQ(lines, (std::vector<std::string>{"name <second>", "DESIG <d>"}));

    EXPECT_EQ(Values(copy->SubCom), (std::vector<int>{11, 12}));
    EXPECT_EQ(Values(copy->InvCom), (std::vector<int>{21}));
    GearPtr copiedPart2 = copy->SubCom->Next;
    // Parents in the copy must point to gears of the copy. A link back into the source would
    // dangle once the source is freed.
    EXPECT_EQ(copiedPart2->Parent, copy);
    EXPECT_EQ(copy->InvCom->Parent, copy);
    ASSERT_NE(copiedPart2->InvCom, nullptr);
    EXPECT_EQ(copiedPart2->InvCom->V, 13);
    EXPECT_EQ(copiedPart2->InvCom->Parent, copiedPart2);
    EXPECT_FALSE(copiedPart2->InvCom->GUID == deep->GUID);
    EXPECT_FALSE(copiedPart2->GUID == part2->GUID);

    EXPECT_EQ(CloneGear(nullptr), nullptr);
    // The two trees share no nodes, so each is freed on its own.
    DisposeGear(copy);
    DisposeGear(source);
}

// Skipped gears stay linked but take no position. With the second and fourth gear out, the gears
// with V = 1, 3 and 5 are positions 1, 2 and 3.
TEST(GearTree, CountsAndPicksSkipMarkedAndFreedGears) {
    GearPtr list = Chain(5);
    RetrieveGearSib(list, 2)->G = GG_DISPOSEGEAR;  // marked for disposal: skipped
    RetrieveGearSib(list, 3)->G = GG_ABSOLUTELYNOTHING;  // removed by a script: still counts
    // The marker is written by hand into a live gear, which lets the test check the skipping
    // without reading freed memory.
    GearPtr poisoned = list->Next->Next->Next;     // V = 4
    poisoned->G = GG_FREED;                        // as a freed record would read
    poisoned->S = GG_FREED;

    EXPECT_EQ(NumSiblingGears(list), 3);
    // Positions start at 1, so 0 and anything beyond the count give null.
    EXPECT_EQ(RetrieveGearSib(list, 0), nullptr);
    EXPECT_EQ(RetrieveGearSib(list, 1)->V, 1);
    EXPECT_EQ(RetrieveGearSib(list, 2)->V, 3);
    EXPECT_EQ(RetrieveGearSib(list, 3)->V, 5);
    EXPECT_EQ(RetrieveGearSib(list, 4), nullptr);
    // Being linked is not enough to be found: a marked or freed gear is reported as absent.
    EXPECT_FALSE(IsFoundAlongTrack(list, list->Next));
    EXPECT_FALSE(IsFoundAlongTrack(list, poisoned));
    EXPECT_TRUE(IsFoundAlongTrack(list, list->Next->Next));

    ResetRandomForTests();
    // Each queued draw is an index from 0 among the counted gears, so 0, 1, 2 pick the gears with
    // V = 1, 3, 5.
    QueueRandomDraws({0, 1, 2});
    EXPECT_EQ(SelectRandomGear(list)->V, 1);
    EXPECT_EQ(SelectRandomGear(list)->V, 3);
    EXPECT_EQ(SelectRandomGear(list)->V, 5);

    Set_RndX(8049);
    const uint16_t r = RndX(3);
    // The same seed is set again so that the pick repeats the draw stored in r. The draw starts at
    // 0 and positions at 1, hence r + 1.
    Set_RndX(8049);
    EXPECT_EQ(SelectRndXGear(list), RetrieveGearSib(list, r + 1));

    GearPtr allMarked = Chain(2);
    // This variant also marks the siblings, which leaves nothing to pick, and both pickers answer
    // null as they do for an empty list.
    Mark_GG_DisposeGear_WithNext(allMarked);
    EXPECT_EQ(NumSiblingGears(allMarked), 0);
    EXPECT_EQ(SelectRndXGear(allMarked), nullptr);
    EXPECT_EQ(SelectRandomGear(allMarked), nullptr);
    EXPECT_EQ(SelectRandomGear(nullptr), nullptr);

    DisposeGear(allMarked);
    DisposeGear(list);
}

// The climb goes item, part, root, and the state of the top gear decides the result. A top that is
// marked for disposal or freed gives null, while GG_ABSOLUTELYNOTHING still counts as present
// until it is purged.
TEST(GearTree, FindRootFollowsParentsToAPresentTop) {
    GearPtr root = NewGear(nullptr);
    GearPtr part = AddGear(root->SubCom, root);
    GearPtr item = AddGear(part->InvCom, part);
    EXPECT_EQ(FindRoot(item), root);
    EXPECT_EQ(FindRoot(root), root);
    EXPECT_EQ(FindRoot(nullptr), nullptr);
    root->G = GG_DISPOSEGEAR;
    EXPECT_EQ(FindRoot(item), nullptr);
    root->G = GG_FREED;
    EXPECT_EQ(FindRoot(item), nullptr);
    root->G = GG_ABSOLUTELYNOTHING;
    EXPECT_EQ(FindRoot(item), root);
    DisposeGear(root);
}

// The scale spreads through SubCom and InvCom and along the siblings of the children, but not
// along the siblings of the gear passed in.
TEST(GearTree, RescaleReachesEveryGearBelow) {
    GearPtr root = Chain(2);
    GearPtr part = AddGear(root->SubCom, root);
    AddGear(root->SubCom, root);
    GearPtr item = AddGear(part->InvCom, part);
    Rescale(root, 2);
    EXPECT_EQ(root->Scale, 2);
    EXPECT_EQ(part->Scale, 2);
    EXPECT_EQ(part->Next->Scale, 2);
    EXPECT_EQ(item->Scale, 2);
    EXPECT_EQ(root->Next->Scale, 0) << "siblings of the given gear are not below it";
    DisposeGear(root);
}

// The marked head has a child, and the gear after it has one part that stays and one that goes, so
// the purge has to replace the head of one list and cut the tail of another.
TEST(GearTree, PurgeDisposeGearWithAMarkedHead) {
    LogCapture log;
    GearPtr list = Chain(3);
    GearPtr head = list;
    GearPtr headChild = AddGear(head->SubCom, head);
    GearPtr kept = list->Next;
    GearPtr keptPart = AddGear(kept->SubCom, kept);
    GearPtr droppedPart = AddGear(kept->SubCom, kept);
    SetNAtt(kept->NA, 1, 1, 5);
    SetNAtt(kept->NA, 1, 2, 6);
    // Zeroing leaves a removed node beside (1,1) = 5. The purge has to free just that one, so NA
    // ends with a single node.
    SetNAtt(kept->NA, 1, 2, 0);
    StoreSAtt(kept->SA, "A <a>");
    SetSAtt(kept->SA, "B <b>");
    // An empty value removes the string attribute, leaving "A <a>" as the one string that survives
    // the purge.
    SetSAtt(kept->SA, "B <>");
    SetNAtt(keptPart->NA, 3, 3, 0);
    AddNAtt(keptPart->NA, 3, 3, 0);  // a removed node below

    Watches w({head, headChild});
    // Marking goes down to the children but not along the siblings, so kept stays unmarked.
    Mark_GG_DisposeGear(head);
    EXPECT_EQ(headChild->G, GG_DISPOSEGEAR);
    EXPECT_EQ(w.vars[0], nullptr) << "marking clears tracked variables";
    EXPECT_EQ(w.vars[1], nullptr);
    // Registered after the marking, and its gear is marked by a direct write, so the registry
    // still tracks it when the purge runs.
    Watches w2({droppedPart});
    droppedPart->G = GG_DISPOSEGEAR;  // marked without the registry
    PlatformResetConsole();

    // The list variable is passed by reference because its first gear may be freed; the caller
    // must go on with the updated value.
    Purge_GG_DisposeGear(list);
    EXPECT_EQ(list, kept) << "the second gear becomes the head";
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(kept->SubCom, keptPart);
    EXPECT_EQ(keptPart->Next, nullptr);
    EXPECT_TRUE(w2.Gone(0));
    // Just one line: the watches on head and headChild were already cleared by the marking, so
    // only droppedPart was still tracked.
    EXPECT_EQ(log.Lines("ERROR: Purge_GG_DisposeGear()").size(), 1u) << "the tracked gear cleared as an error";
    EXPECT_EQ(kept->NA->Next, nullptr) << "removed attributes of the gears that stay are purged";
    EXPECT_EQ(kept->SA->Next, nullptr);
    EXPECT_EQ(keptPart->NA, nullptr);
    DisposeGear(list);
}

TEST(GearTree, PurgeAbsolutelyNothingRemovesScriptRemovedGears) {
    LogCapture log;
    GearPtr list = Chain(3);
    GearPtr first = list;
    GearPtr part = AddGear(first->SubCom, first);
    GearPtr third = list->Next->Next;
    GearPtr thirdItem = AddGear(third->InvCom, third);
    GearPtr keptItem = AddGear(third->InvCom, third);
    // The mark reaches the part below but not the siblings. The gears stay linked and countable
    // until the purge.
    Mark_GG_AbsolutelyNothing(first);
    EXPECT_EQ(part->G, GG_ABSOLUTELYNOTHING);
    thirdItem->G = GG_ABSOLUTELYNOTHING;
    // Registered after the marking, so it is the purge that clears these variables.
    Watches w({first, part, thirdItem, keptItem});
    EXPECT_EQ(NumSiblingGears(list), 3) << "still counted until purged";

    Purge_GG_AbsolutelyNothing(list);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
    EXPECT_TRUE(w.Gone(0));
    EXPECT_TRUE(w.Gone(1));
    EXPECT_TRUE(w.Gone(2));
    EXPECT_FALSE(w.Gone(3));
    // The purged item was the head of InvCom, so the next item moves up. The search goes into
    // gears that stay as well as along the top list.
    EXPECT_EQ(third->InvCom, keptItem);
    if (IsDebugBuild()) {
        // One line for each tracked gear that went: first, part and thirdItem. Release builds do
        // not write these warnings.
        EXPECT_EQ(log.Lines("WARNING: Purge_GG_AbsolutelyNothing()").size(), 3u);
    }
    DisposeGear(list);
}

TEST(GearTree, PurgeAttFreesRemovedAttributesThroughTheTree) {
    GearPtr list = Chain(2);
    GearPtr item = AddGear(list->Next->InvCom, list->Next);
    // Two siblings and an inventory item get the same attributes, so the purge has to follow Next
    // as well as go down the tree.
    for (GearPtr g : {list, list->Next, item}) {
        SetNAtt(g->NA, 1, 1, 1);
        SetNAtt(g->NA, 1, 1, 0);
        StoreSAtt(g->SA, "@");
        StoreSAtt(g->SA, "K <v>");
    }
    Purge_Att(list);
    for (GearPtr g : {list, list->Next, item}) {
        EXPECT_EQ(g->NA, nullptr);
        ASSERT_NE(g->SA, nullptr);
        // The "@" string goes together with the zeroed number, while a string with a value stays.
        EXPECT_EQ(g->SA->Info, "K <v>");
        EXPECT_EQ(g->SA->Next, nullptr);
    }
    DisposeGear(list);
}

// Two variables point to the doomed gear and one to another gear. Disposal has to clear both of
// the first kind and leave the third alone.
TEST(GearTree, RegisteredPointerIsClearedWithAWarningLine) {
    LogCapture log;
    GearPtr Grabbed_Gear = NewGear(nullptr);
    GearPtr LookerGear = Grabbed_Gear;
    GearPtr other = NewGear(nullptr);
    GearPtr Elsewhere = other;
    Attach_SmartPointer("Grabbed_Gear: GearPtr", &Grabbed_Gear);
    Attach_SmartPointer("LookerGear: GearPtr", &LookerGear);
    Attach_SmartPointer("Elsewhere: GearPtr", &Elsewhere);
    // The address is turned into text now because the variable is null after the disposal and the
    // expected lines need it.
    const std::string hex = BStr(static_cast<const void*>(Grabbed_Gear));
    // A separate, unregistered variable is passed, so Grabbed_Gear can become null only through
    // the registry.
    GearPtr doomed = Grabbed_Gear;
    DisposeGear(doomed);
    EXPECT_EQ(Grabbed_Gear, nullptr);
    EXPECT_EQ(LookerGear, nullptr);
    EXPECT_EQ(Elsewhere, other);
    if (IsDebugBuild()) {
        // The lines come in reverse order of registration: LookerGear was attached after
        // Grabbed_Gear and is reported first.
        EXPECT_EQ(log.Lines("WARNING: "),
                  (std::vector<std::string>{"WARNING: DisposeGear() (LookerGear: GearPtr) is purged. :" + hex,
                                            "WARNING: DisposeGear() (Grabbed_Gear: GearPtr) is purged. :" + hex}));
    } else {
        EXPECT_TRUE(log.Lines("WARNING: ").empty());
    }

    // With the switch on, disposal leaves the variable alone.
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR = true;
    // DisposeGear sets other to null, so the address is saved first. It is only compared and never
    // followed, since the gear is gone.
    const GearPtr address = other;
    DisposeGear(other);
    EXPECT_EQ(Elsewhere, address);
}

TEST(GearTree, SwitchesKeepTheRegistryOutOfMarking) {
    LogCapture log;
    GearPtr g = NewGear(nullptr);
    GearPtr tracked = g;
    Attach_SmartPointer("Tracked: GearPtr", &tracked);
    // While this switch is on, marking changes the gear but leaves variables that point to it. It
    // is turned off again before the purge so that each step is tested with one switch.
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_MARK_GG_DISPOSEGEAR = true;
    Mark_GG_DisposeGear(g);
    EXPECT_EQ(tracked, g);
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_MARK_GG_DISPOSEGEAR = false;
    // This silences only the clearing done by the purge, together with its error line. The purge
    // still frees the gear through the normal disposal, which has its own switch and clears the
    // variable.
    DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_DISPOSEGEAR = true;
    PlatformResetConsole();
    Purge_GG_DisposeGear(g);
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(tracked, nullptr) << "cleared by the disposal itself";
    EXPECT_TRUE(log.Lines("ERROR: ").empty());
}

TEST(GearTree, DisposeGearClosesTheChip) {
    LogCapture log;
    DEBUG_TRACEQRL = true;
    // The build kind is shared by all tests, so the old value is kept and restored at the end.
    const bool wasDebugBuild = IsDebugBuild();
    SetDebugBuildForTests(true);  // release builds write no chip trace lines
    GearPtr g = NewGear(nullptr);
    // The name in the trace line is taken from this attribute, without the brackets.
    StoreSAtt(g->SA, "QRL <scout.lua>");
    g->QRL = luaL_newstate();  // a leak here would fail the sanitizer build
    ASSERT_NE(g->QRL, nullptr);
    AddGear(g->SubCom, g);  // no chip: no trace line
    DisposeGear(g);
    // Expecting exactly one line also shows that the child without a chip was passed over
    // silently.
    EXPECT_EQ(log.Lines("TRACE: "), (std::vector<std::string>{"TRACE: QRL_close( scout.lua )."}));
    SetDebugBuildForTests(wasDebugBuild);
}

}  // namespace
