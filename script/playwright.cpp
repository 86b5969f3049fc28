/*
 * Turns the numbers that plots, stories and gears carry into the gears they stand for, and issues
 * new character and item numbers. Most lookups climb to the root of the given gear's tree and
 * search down from there, some trying the board's list as well. A persona is reached in two steps:
 * the character's id is turned into a slot of the plot casting it, and the slot into a persona
 * among the plot's components. New ids come from counters stored as attributes of the adventure,
 * so they travel with it. The debug checks compare a new id with those already in use and report,
 * but do not block.
 */
#include "script/playwright.h"

#include <algorithm>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "ui/frontend.h"

GearPtr SeekFaction(GearPtr gear, int16_t factionID) {
    if (!GearPresent(gear) || factionID == 0) return nullptr;
    GearPtr root = FindRoot(gear);
    if (!GearPresent(root)) return nullptr;
    // The direct inventory is tried first because that is where factions normally live; the search
    // of the whole tree is the slower fallback.
    for (GearPtr g = root->InvCom; g != nullptr; g = g->Next) {
        if (g->G == GG_FACTION && g->S == factionID) return g;
    }
    return SeekGear(root, GG_FACTION, factionID, true);
}

int16_t GetFactionID(GearPtr gear) {
    if (!GearPresent(gear)) return 0;
    // A faction answers with its own number, so a NAS_FACTIONID attribute set on a faction gear
    // has no effect here.
    if (gear->G == GG_FACTION) return gear->S;
    return Clamp16(NAttValue(gear->NA, NAG_PERSONAL, NAS_FACTIONID));
}

bool FactionIsInactive(GearPtr faction) {
    // An absent faction counts as not inactive, so a caller that needs a real faction must test
    // for it separately.
    if (!GearPresent(faction)) return false;
    return AStringHasBString(GearSAttValue(faction, "TYPE"), "INACTIVE");
}

GearPtr SeekGearByCID(GearPtr list, int32_t cid) { return SeekGearByIDTag(list, NAG_PERSONAL, NAS_CID, cid); }


std::string SceneDesc(GearPtr scene) {
    if (!GearPresent(scene) || scene->G != GG_SCENE) return "";
    return GearSAttValue(scene, "TYPE") + " SCALE" + BStr(scene->V);
}


// ---------------------------------------------------------------------------
// Plot elements

namespace {

// Upper-casing here lets callers compare the kind letter with a plain 'C', 'S', 'F' or 'I'.
std::string ElementDesc(GearPtr plot, int16_t n) { return UpCase(GearSAttValue(plot, "ELEMENT" + BStr(n))); }

bool InSlotRange(int16_t n) { return n >= 1 && n <= NUM_PLOT_ELEMENTS; }

// The question and the running answer of one search, passed by reference through the recursion so
// that First and Count cover every level visited.
struct PlotSeek {
    char Letter;
    int32_t ID;
    int16_t Kind;
    bool NeedPersona;
    GearPtr First = nullptr;
    int Count = 0;
};

// Depth-first in list order, which decides what First holds. A gear of the kind sought is tested
// but not entered, so a search for stories does not look inside a story, while a search for plots
// does.
void SeekPlotWalk(GearPtr list, PlotSeek& seek) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == seek.Kind) {
            const int16_t slot = PlotElementID(g, seek.Letter, seek.ID);
            // Slot 0 means the id is not cast here and must be ruled out before the persona
            // lookup. A plot without the needed persona is not counted either, so it cannot cause
            // a duplicate report.
            if (slot != 0 && (!seek.NeedPersona || FindMetaPersona(g, slot) != nullptr)) {
                if (seek.First == nullptr) seek.First = g;
                ++seek.Count;
            }
        } else if (g->G == GG_STORY || g->G == GG_FACTION) {
            SeekPlotWalk(g->InvCom, seek);
        }
    }
}

// The highest persona subtype in the tree; absent gears are skipped with
// everything inside them.
int32_t MaxPersonaSubtype(GearPtr list) {
    int32_t best = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == GG_PERSONA) best = std::max<int32_t>(best, g->S);
        best = std::max({best, MaxPersonaSubtype(g->SubCom), MaxPersonaSubtype(g->InvCom)});
    }
    return best;
}

// The two counters share their shape: the names of the traces and checks
// and where a rebuild looks.
struct IDCounter {
    const char* Routine;   // "NewCID"
    int16_t CounterSlot;   // NAS_MAXCID
    int16_t G, S;          // where ids are kept
    const char* Label;     // "CID"
    bool Personas;         // personas' subtypes count as ids
    bool Check;            // the debug check is on
};

// Runs one check on up to three trees: the scene's, the board's list and the adventure's. The
// suffix (S), (M) or (A) in the log line tells which tree held the offender.
void CheckNewID(const IDCounter& c, GameBoard* GB, GearPtr adventure, int32_t id) {
    auto over = [&](void (*check)(const std::string&, GearPtr, int32_t, int32_t, const int32_t*), int32_t g,
                    int32_t s, const int32_t* v) {
        const std::string label = c.Label;
        if (GB != nullptr) {
            check(label + "(S)", GB->Scene, g, s, v);
            check(label + "(M)", GB->Meks, g, s, v);
        }
        check(label + "(A)", adventure, g, s, v);
    };
    auto run = [](const std::string& label, GearPtr gear, int32_t g, int32_t s, const int32_t* v) {
        if (v == nullptr) {
            Check_MaxIDTag(label, gear, g, s);
        } else {
            Check_MaxIDTag(label, gear, g, s, *v);
        }
    };
    over(run, c.G, c.S, &id);
    // Personas keep the character id as subtype, so the id is passed as the slot and the null
    // value selects the slot form. For a new id of 41, a persona of subtype 41 or more is
    // reported.
    if (c.Personas) over(run, GG_PERSONA, id, nullptr);
}

// The counter holds the last id issued, and 0 means it must be rebuilt. If the adventure's highest
// id is 12, the board's 15 and the highest persona subtype 9, the rebuild gives 15, the call
// returns 16 and stores 16, and the next call returns 17 without a search.
int32_t NewID(const IDCounter& c, GameBoard* GB, GearPtr adventure) {
    const std::string routine = c.Routine;
    if (adventure == nullptr) {
        ErrorMessage("ERROR: " + routine + "(): Adventure is NIL.");
        return 0;
    }
    // A disposed adventure would take the counter with it and hand out ids
    // that others already hold.
    if (!GearPresent(adventure)) {
        ErrorMessage("ERROR: " + routine + "(): Adventure is GG_DisposeGear.");
        return 0;
    }
    const std::string tag = "0 7 " + BStr(c.CounterSlot) + " ";
    int32_t it = NAttValue(adventure->NA, NAG_NARRATIVE, c.CounterSlot);
    if (it == 0) {
        const int32_t it1 = MaxIDTag(adventure, c.G, c.S);
        const int32_t it2 = GB == nullptr ? 0 : MaxIDTag(GB->Meks, c.G, c.S);
        // A persona can carry a number that no character holds. Counting it keeps a new character
        // from being given that number and speaking with a persona meant for another.
        const int32_t it3 = c.Personas ? MaxPersonaSubtype(adventure) : 0;
        it = std::max({it1, it2, it3});
        if (IsDebugBuild()) {
            std::string line = routine + ": \"" + tag + "?\" not found. \"0 " + BStr(c.G) + " " + BStr(c.S) +
                               " ?\" search, IT1:" + BStr(it1) + ", IT2:" + BStr(it2) + ", ";
            if (c.Personas) line += "\"0 -5 ?\" search, IT3:" + BStr(it3) + ", ";
            ErrorMessage_Fork(line + "IT:" + BStr(it) + ".");
        }
    } else if (IsDebugBuild()) {
        ErrorMessage_Fork(routine + ": \"" + tag + BStr(it) + "\".");
    }
    // Ids are kept in 16-bit plot slots: one past 32767 cannot be cast.
    if (it >= 32767) {
        ErrorMessage("ERROR: " + routine + "(): no id left above " + BStr(it) + ".");
        return 0;
    }
    // A finding is only logged: the id is issued all the same.
    if (IsDebugBuild() && c.Check) CheckNewID(c, GB, adventure, it + 1);
    // The counter is raised before the caller has used the id, so an id whose gear is later
    // dropped is not issued again while the counter stands.
    SetNAtt(adventure->NA, NAG_NARRATIVE, c.CounterSlot, it + 1);
    return it + 1;
}

// One offender of the check, to both logs.
void ReportIllegal(const std::string& line) {
    ErrorMessage_Fork(line);
    DialogMSG(line);
}

// V selects the form: a pointer to a limit compares values, null compares slots. It is a pointer
// because any number could be a real limit. Both the attributes and the gear's own G, S and V are
// tested, as ids may sit in either. Gears marked for disposal are walked too, unlike in the
// lookups.
void CheckWalk(const std::string& label, GearPtr list, int32_t G, int32_t S, const int32_t* V) {
    const std::string head = "ERROR: Max" + label;
    const std::string tail = " is illigal. G:" + BStr(G) + ", S:" + BStr(S);
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        for (NAttPtr na = g->NA; na != nullptr; na = na->Next) {
            if (V != nullptr && na->G == G && na->S == S && na->V >= *V) {
                ReportIllegal(head + "(NA)" + tail + ", V:" + BStr(*V) + ", V:" + BStr(na->V) + ".");
            } else if (V == nullptr && na->G == G && na->S >= S) {
                ReportIllegal(head + "(NA)" + tail + ", S:" + BStr(na->S) + ".");
            }
        }
        if (V != nullptr && g->G == G && g->S == S && g->V >= *V) {
            ReportIllegal(head + "(GP)" + tail + ", V:" + BStr(*V) + ", V:" + BStr(g->V) + ".");
        } else if (V == nullptr && g->G == G && g->S >= S) {
            ReportIllegal(head + "(GP)" + tail + ", S:" + BStr(g->S) + ".");
        }
        CheckWalk(label, g->SubCom, G, S, V);
        CheckWalk(label, g->InvCom, G, S, V);
    }
}

}  // namespace

int16_t PlotElementID(GearPtr plot, char letter, int32_t id) {
    if (!GearPresent(plot)) return 0;
    // The cast to unsigned char is required: std::toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    int16_t found = 0;
    for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS; ++t) {
        // The number is compared first, so the description is read and trimmed only for slots
        // holding the id. The loop runs on after a hit, which makes the last match win.
        if (plot->Stat[t] != id) continue;
        std::string desc = ElementDesc(plot, t);
        DeleteWhiteSpace(desc);
        if (!desc.empty() && desc[0] == want) found = t;
    }
    return found;
}

// Inside a plot a persona's subtype is a slot number, not a character id: for character 57 cast in
// slot 3, the persona sought has subtype 3. Callers convert with PlotElementID first.
GearPtr FindMetaPersona(GearPtr plot, int16_t slot) {
    if (!GearPresent(plot)) return nullptr;
    GearPtr found = nullptr;
    for (GearPtr g = plot->SubCom; g != nullptr; g = g->Next) {
        if (g->G == GG_PERSONA && g->S == slot) found = g;
    }
    return found;
}

GearPtr SeekPlotAlongPath(GearPtr list, char letter, int32_t id, int16_t kind, bool needPersona) {
    // First and Count keep their defaults of null and 0, which the walk relies on.
    PlotSeek seek{letter, id, kind, needPersona};
    SeekPlotWalk(list, seek);
    if (seek.Count > 1) {
        const std::string line = "ERROR: SeekPlotAlongPath( Code:" + std::string(1, letter) + ", ID:" + BStr(id) +
                                 ", SeekType:" + BStr(kind) + ", NP:" + (needPersona ? "T" : "F") +
                                 " ) found:" + BStr(seek.Count) + ".";
        ErrorMessage_Fork(line);
        DialogMSG(line);
    }
    return seek.First;
}

namespace {
GearPtr SeekCastingMaster(GearPtr gear, int16_t cid, int16_t kind, bool needPersona) {
    if (!GearPresent(gear)) return nullptr;
    GearPtr root = FindRoot(gear);
    // Plots are looked for in the root's inventory, so a gear whose tree is not rooted in an
    // adventure gets no answer.
    if (!GearPresent(root) || root->G != GG_ADVENTURE) return nullptr;
    return SeekPlotAlongPath(root->InvCom, 'C', cid, kind, needPersona);
}
}  // namespace

GearPtr FindPersonaPlot(GearPtr gear, int16_t cid) { return SeekCastingMaster(gear, cid, GG_PLOT, false); }

GearPtr FindPersonaStory(GearPtr gear, int16_t cid) { return SeekCastingMaster(gear, cid, GG_STORY, true); }

GearPtr SeekPlotElement(GearPtr gear, GearPtr plot, int16_t n, GameBoard* GB) {
    if (!GearPresent(plot) || !InSlotRange(n)) return nullptr;
    const std::string desc = ElementDesc(plot, n);
    const int16_t id = plot->Stat[n];
    // A slot not yet filled names nothing (an id of 0 would match every
    // gear without an id).
    if (desc.empty() || id == 0) return nullptr;
    GearPtr root = GearPresent(gear) ? FindRoot(gear) : nullptr;
    switch (desc[0]) {
        case 'C': {
            // Characters and items may be on the board without being in the gear's tree, so the
            // board is the second place to look. A null root is allowed and leaves the board alone
            // to answer.
            GearPtr found = root == nullptr ? nullptr : SeekGearByCID(root, id);
            if (found == nullptr && GB != nullptr) found = SeekGearByCID(GB->Meks, id);
            return found;
        }
        case 'S':
            // With a board its answer is final, even when it is none; the tree is searched only
            // when the caller passes no board.
            if (GB != nullptr) return FindActualScene(GB, id);
            return root == nullptr ? nullptr : SeekGear(root, GG_SCENE, id, true);
        case 'F': return root == nullptr ? nullptr : SeekGear(root, GG_FACTION, id, true);
        case 'I': {
            GearPtr found = root == nullptr ? nullptr : SeekGearByIDTag(root, NAG_NARRATIVE, NAS_NID, id);
            if (found == nullptr && GB != nullptr) found = SeekGearByIDTag(GB->Meks, NAG_NARRATIVE, NAS_NID, id);
            return found;
        }
        default: return nullptr;
    }
}

// The first element found on the board settles it. Faction elements do not count, since a faction
// has no place on the board.
bool PlotUsedHere(GearPtr plot, GameBoard* GB) {
    if (!GearPresent(plot) || GB == nullptr) return false;
    for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS; ++t) {
        const std::string desc = ElementDesc(plot, t);
        if (desc.empty()) continue;
        const int16_t id = plot->Stat[t];
        if (desc[0] == 'C' && SeekGearByCID(GB->Meks, id) != nullptr) return true;
        if (desc[0] == 'S' && GB->Scene != nullptr && GB->Scene->S == id) return true;
        if (desc[0] == 'I' && SeekGearByIDTag(GB->Meks, NAG_NARRATIVE, NAS_NID, id) != nullptr) return true;
    }
    return false;
}

GearPtr SeekPersona(GameBoard* GB, int32_t cid) {
    if (GB == nullptr || !GearPresent(GB->Scene)) return nullptr;
    const int16_t id = Clamp16(cid);
    GearPtr adventure = FindRoot(GB->Scene);
    // Both searches run before the loop starts, the plot's persona taking precedence. A plot that
    // casts the character without a persona for it falls through to the story.
    for (GearPtr master : {FindPersonaPlot(GB->Scene, id), FindPersonaStory(GB->Scene, id)}) {
        if (master == nullptr) continue;
        if (GearPtr persona = FindMetaPersona(master, PlotElementID(master, 'C', id))) return persona;
    }
    if (GearPtr persona = SeekGear(GB->Scene, GG_PERSONA, id, true)) return persona;
    // Small ids are slot numbers inside plots: only larger ones are looked
    // for across the whole adventure.
    if (id > NUM_PLOT_ELEMENTS) return SeekGear(adventure, GG_PERSONA, id, true);
    return nullptr;
}

int32_t NewCID(GameBoard* GB, GearPtr adventure) {
    return NewID({"NewCID", NAS_MAXCID, NAG_PERSONAL, NAS_CID, "CID", true, DEBUG_MAXCID}, GB, adventure);
}

// Items have a counter of their own, so an item and a character may share a number. Personas are
// left out because they speak for characters.
int32_t NewNID(GameBoard* GB, GearPtr adventure) {
    return NewID({"NewNID", NAS_MAXNID, NAG_NARRATIVE, NAS_NID, "NID", false, DEBUG_MAXNID}, GB, adventure);
}

void Check_MaxIDTag(const std::string& label, GearPtr gear, int32_t G, int32_t S, int32_t V) {
    if (gear == nullptr) return;
    // The walk also follows the root's siblings, so passing the first gear of a list without a
    // parent, such as the board's, checks the whole list.
    CheckWalk(label, FindRoot(gear), G, S, &V);
}

void Check_MaxIDTag(const std::string& label, GearPtr gear, int32_t G, int32_t S) {
    if (gear == nullptr) return;
    CheckWalk(label, FindRoot(gear), G, S, nullptr);
}

int16_t ElementLocation(GearPtr adventure, GearPtr plot, int16_t n, GameBoard* GB) {
    GearPtr element = SeekPlotElement(adventure, plot, n, GB);
    return element == nullptr ? 0 : FindGearScene(element, GB);
}

std::string ElementName(GearPtr adventure, GearPtr plot, int16_t n, GameBoard* GB) {
    if (!GearPresent(plot)) return "***GG_DisposeGear***";
    if (!InSlotRange(n) || GearSAttValue(plot, "ELEMENT" + BStr(n)).empty()) return "***NOT DEFINED***";
    GearPtr element = SeekPlotElement(adventure, plot, n, GB);
    // A slot that is described but still holds id 0 also ends here as "***ERROR***", because
    // SeekPlotElement answers none for it.
    return element == nullptr ? "***ERROR***" : GearName(element);
}

// Entry 0 is unused, so a slot number indexes the array directly.
GearPtr Fast_Seek_Element[NUM_PLOT_ELEMENTS + 1] = {};

void InitPlaywrightModule() {
    LogModuleStart("playwright");
    for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS; ++t) {
        Fast_Seek_Element[t] = nullptr;
        // The address of the entry is registered, not its present value, so the array must stay in
        // place while the tracking lasts; static storage ensures that.
        Attach_SmartPointer("Fast_Seek_Element[" + BStr(t) + "]: GearPtr", &Fast_Seek_Element[t]);
    }
}

void FinishPlaywrightModule() {
    LogModuleFinish("playwright");
    for (GearPtr& e : Fast_Seek_Element) e = nullptr;
}
