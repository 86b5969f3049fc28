// Searches over gear trees and identifier tags (declared in gearutil.h).
// Each search has its own visiting order and tie rule, which decide which
// of several matching gears is returned; callers rely on them.  Unless noted
// a search skips marked gears together with everything below them.  Debug
// builds count the matches of the name, designation and tag searches and
// report duplicates; release builds stop descending once a level has its
// answer, which returns the same gear.
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "ui/frontend.h"

namespace {

bool Marked(GearPtr g) { return g != nullptr && g->G < GG_LOWEST_PRESENT; }

// SeekGear's choice between two candidates: a marked one counts as none;
// repair fuel prefers the smaller V, anything else the larger; the second
// candidate wins a tie.
GearPtr Choice(GearPtr first, GearPtr second, int16_t kind) {
    if (Marked(first)) first = nullptr;
    if (Marked(second)) second = nullptr;
    if (first == nullptr) return second;
    if (second == nullptr) return first;
    if (kind == GG_REPAIRFUEL) return first->V < second->V ? first : second;
    return first->V > second->V ? first : second;
}

GearPtr SeekList(GearPtr list, int16_t kind, int16_t subtype, bool carried, bool skipCockpits) {
    GearPtr result = nullptr;
    for (GearPtr p = list; p != nullptr; p = p->Next) {
        if (!GearPresent(p)) continue;
        if (p->G == kind && p->S == subtype) result = Choice(result, p, kind);
        if (p->G != GG_COCKPIT) {
            result = Choice(SeekList(p->SubCom, kind, subtype, carried, skipCockpits), result, kind);
            if (carried) {
                result = Choice(result, SeekList(p->InvCom, kind, subtype, carried, skipCockpits), kind);
            }
        } else if (!skipCockpits) {
            // Everything in a cockpit counts, carried or not.
            result = Choice(SeekList(p->SubCom, kind, subtype, true, skipCockpits), result, kind);
            result = Choice(result, SeekList(p->InvCom, kind, subtype, true, skipCockpits), kind);
        }
    }
    return result;
}

// The walk shared by the name, designation and tag searches.  primary: a
// match that replaces the list's earlier result; secondary: a match taken
// only when the list has none yet.
struct MatchWalk {
    bool (*Primary)(GearPtr, const MatchWalk&) = nullptr;
    bool (*Secondary)(GearPtr, const MatchWalk&) = nullptr;
    std::string Text;  // upper-cased sought name or designation
    int32_t G = 0, S = 0, V = 0;
    bool Counting = false;
    int32_t Count = 0;
};

GearPtr WalkList(GearPtr list, MatchWalk& walk) {
    GearPtr result = nullptr;
    for (GearPtr p = list; p != nullptr; p = p->Next) {
        if (!GearPresent(p)) continue;
        if (walk.Primary(p, walk)) {
            ++walk.Count;
            result = p;
        } else if (walk.Secondary != nullptr && walk.Secondary(p, walk)) {
            ++walk.Count;
            if (result == nullptr) result = p;
        }
        if (result == nullptr || walk.Counting) {
            GearPtr sub = WalkList(p->SubCom, walk);
            if (result == nullptr) result = sub;
        }
        if (result == nullptr || walk.Counting) {
            GearPtr inv = WalkList(p->InvCom, walk);
            if (result == nullptr) result = inv;
        }
    }
    return result;
}

bool NameAttMatches(GearPtr g, const MatchWalk& w) { return UpCase(GearSAttValue(g, "NAME")) == w.Text; }
bool GearNameMatches(GearPtr g, const MatchWalk& w) { return UpCase(GearName(g)) == w.Text; }
bool DesigMatches(GearPtr g, const MatchWalk& w) { return UpCase(GearSAttValue(g, "DESIG")) == w.Text; }
bool DesigI18NMatches(GearPtr g, const MatchWalk& w) {
    return UpCase(GearSAttValue(g, "DESIG_I18N")) == w.Text;
}
bool TagMatches(GearPtr g, const MatchWalk& w) {
    // Attribute groups and slots are 16-bit: a query outside that range finds only
    // gears without the attribute, as the stored lists can hold no such node.
    if (w.G < -32768 || w.G > 32767 || w.S < -32768 || w.S > 32767) return w.V == 0;
    return NAttValue(g->NA, (int16_t)w.G, (int16_t)w.S) == w.V;
}

GearPtr SeekGearByG_List(GearPtr list, int16_t kind) {
    GearPtr result = nullptr;
    for (GearPtr p = list; p != nullptr; p = p->Next) {
        if (p->G == kind) result = p;
        if (result == nullptr) result = SeekGearByG_List(p->SubCom, kind);
        if (result == nullptr) result = SeekGearByG_List(p->InvCom, kind);
    }
    return result;
}

}  // namespace

GearPtr SeekGear(GearPtr master, int16_t kind, int16_t subtype, bool carried, bool skipCockpits) {
    if (master == nullptr || Marked(master)) return nullptr;
    GearPtr fromSubs = SeekList(master->SubCom, kind, subtype, carried, skipCockpits);
    if (!carried) return fromSubs;
    GearPtr fromInv = SeekList(master->InvCom, kind, subtype, carried, skipCockpits);
    return Choice(fromInv, fromSubs, kind);
}

GearPtr SeekGear(GearPtr master, int16_t kind, int16_t subtype, bool carried) {
    return SeekGear(master, kind, subtype, carried, true);
}

GearPtr SeekGear(GearPtr master, int16_t kind, int16_t subtype) {
    return SeekGear(master, kind, subtype, true, true);
}

GearPtr SeekCurrentLevelGear(GearPtr list, int16_t kind, int16_t subtype) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->G == kind && g->S == subtype) return g;
    }
    return nullptr;
}

GearPtr SeekGearByName(GearPtr list, const std::string& name) {
    MatchWalk walk;
    walk.Primary = NameAttMatches;
    walk.Secondary = GearNameMatches;
    walk.Text = UpCase(name);
    walk.Counting = IsDebugBuild();
    GearPtr result = WalkList(list, walk);
    if (walk.Counting && walk.Count >= 2) {
        ErrorMessage_Fork("NOTICE: SeekGearByName(" + name + ") found:" + BStr(walk.Count) + ".");
    }
    return result;
}

GearPtr SeekGearByDesig(GearPtr list, const std::string& desig) {
    MatchWalk walk;
    walk.Primary = DesigMatches;
    walk.Secondary = DesigI18NMatches;
    walk.Text = UpCase(desig);
    walk.Counting = IsDebugBuild();
    GearPtr result = WalkList(list, walk);
    if (walk.Counting && walk.Count >= 2) {
        const std::string line = "ERROR: SeekGearByDesig(" + desig + ") found:" + BStr(walk.Count) + ".";
        ErrorMessage_Fork(line);
        DialogMSG(line);
    }
    return result;
}

namespace {

// The tag search without counting, as the general walk runs it then: the
// last match of the first level that has one, else the first found below.
// Kept apart because character ids are looked up all through play.
GearPtr TagWalk(GearPtr list, int16_t G, int16_t S, int32_t V) {
    GearPtr result = nullptr;
    for (GearPtr p = list; p != nullptr; p = p->Next) {
        if (!GearPresent(p)) continue;
        int32_t value = 0;  // NAttValue, read in place: the last node of the key holds
        for (NAttPtr n = p->NA; n != nullptr; n = n->Next) {
            if (n->G == G && n->S == S) value = n->V;
        }
        if (value == V) result = p;
        if (result == nullptr) result = TagWalk(p->SubCom, G, S, V);
        if (result == nullptr) result = TagWalk(p->InvCom, G, S, V);
    }
    return result;
}

}  // namespace

GearPtr SeekGearByIDTag(GearPtr list, int32_t G, int32_t S, int32_t V) {
    const bool inRange = G >= -32768 && G <= 32767 && S >= -32768 && S <= 32767;
    if (inRange && !IsDebugBuild()) return TagWalk(list, (int16_t)G, (int16_t)S, V);
    MatchWalk walk;
    walk.Primary = TagMatches;
    walk.G = G;
    walk.S = S;
    walk.V = V;
    walk.Counting = IsDebugBuild();
    GearPtr result = WalkList(list, walk);
    if (walk.Counting && walk.Count >= 2 && !(G == 5 && S == 0 && V == 0)) {
        const std::string line = "ERROR: SeekGearByIDTag( G:" + BStr(G) + ", S:" + BStr(S) +
                                 ", V:" + BStr(V) + " ) found:" + BStr(walk.Count) + ".";
        ErrorMessage_Fork(line);
        DialogMSG(line);
    }
    return result;
}

GearPtr SeekGearByG(GearPtr list, int16_t kind) { return SeekGearByG_List(list, kind); }

GearPtr SeekSubsByG(GearPtr list, int16_t kind) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        GearPtr found = g->G == kind ? g : SeekGearByG(g->SubCom, kind);
        if (found != nullptr) return found;
    }
    return nullptr;
}

int32_t MaxIDTag(GearPtr list, int32_t G, int32_t S) {
    int32_t best = 1;
    const bool inRange = G >= -32768 && G <= 32767 && S >= -32768 && S <= 32767;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (inRange) {
            const int32_t v = NAttValue(g->NA, (int16_t)G, (int16_t)S);
            if (v > best) best = v;
        }
        const int32_t sub = MaxIDTag(g->SubCom, G, S);
        if (sub > best) best = sub;
        const int32_t inv = MaxIDTag(g->InvCom, G, S);
        if (inv > best) best = inv;
    }
    return best;
}
