// Stories and arcs: placing a story, an arc of the whole adventure and an
// arc of a story, and counting the plots a gear holds.
#include <cctype>
#include <cstdint>
#include <vector>

#include "core/gears.h"
#include "core/texutil.h"
#include "script/playwright.h"

namespace {

// The first letter of the description, upper-cased; 0 for an empty one.
char KindLetter(std::string desc) {
    DeleteWhiteSpace(desc);
    return desc.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(desc[0])));
}

std::string ElementKey(int16_t t) { return "ELEMENT" + BStr(t); }

// A plot that casts one of an arc's characters while the arc is matched:
// the gear with its allocation serial (so that a gear freed meanwhile, its
// address reused, is not touched) and the slot that casts the character.
struct HeldPlot {
    GearPtr Plot;
    uint64_t Serial;
    int16_t Slot;
    int16_t ID;
};

}  // namespace

bool InsertStory(GearPtr slot, GearPtr story, GameBoard* GB) { return MatchPlotToAdventure(slot, story, GB, false); }

bool InsertGlobalArc(GearPtr adventure, GearPtr arc, GameBoard* GB) {
    if (arc == nullptr) return false;
    if (adventure == nullptr) {
        DisposeGear(arc);
        return false;
    }
    // The plots casting the arc's predefined characters give them up to the
    // arc, but only once the arc is placed: a failed arc leaves them be.
    // While the arc is matched they stop casting them, so that each
    // character has one plot as it will have afterwards.
    std::vector<HeldPlot> former;
    for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS; ++t) {
        if (arc->Stat[t] == 0) continue;
        GearPtr element = SeekPlotElement(adventure, arc, t, GB);
        if (!GearPresent(element) || element->G != GG_CHARACTER) continue;
        const int16_t cid = Clamp16(NAttValue(element->NA, NAG_PERSONAL, NAS_CID));
        if (cid == 0) continue;
        if (GearPtr plot = FindPersonaPlot(adventure, cid)) {
            const int16_t slot = PlotElementID(plot, 'C', cid);
            former.push_back({plot, LiveGearSerial(plot), slot, cid});
            plot->Stat[slot] = 0;
        }
    }
    const bool placed = MatchPlotToAdventure(adventure, arc, GB, false);
    for (const HeldPlot& held : former) {
        if (LiveGearSerial(held.Plot) != held.Serial) continue;
        if (placed) {
            Mark_GG_DisposeGear(held.Plot);
        } else {
            held.Plot->Stat[held.Slot] = held.ID;
        }
    }
    return placed;
}

bool InsertStoryArc(GearPtr story, GearPtr arc, GameBoard* GB) {
    if (story == nullptr || arc == nullptr) {
        DisposeGear(arc);
        return false;
    }
    bool refused = false;
    for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS && !refused; ++t) {
        std::string desc = GearSAttValue(arc, ElementKey(t));
        if (KindLetter(desc) == 'G') {
            // "G n": the story's own element n.
            ExtractWord(desc);
            const int32_t n = ExtractValue(desc);
            const bool inRange = n >= 1 && n <= NUM_PLOT_ELEMENTS;
            const char letter = inRange ? KindLetter(GearSAttValue(story, ElementKey(static_cast<int16_t>(n)))) : '\0';
            SetSAtt(arc->SA, ElementKey(t) + " <" + (letter == '\0' ? std::string() : std::string(1, letter)) + ">");
            arc->Stat[t] = inRange ? story->Stat[n] : 0;
        }
        if (arc->Stat[t] != 0 && KindLetter(GearSAttValue(arc, ElementKey(t))) == 'C') {
            refused = FindPersonaPlot(story, arc->Stat[t]) != nullptr;
        }
    }
    if (refused) {
        DisposeGear(arc);
        return false;
    }
    return MatchPlotToAdventure(story, arc, GB, false);
}

int16_t NumberOfPlots(GearPtr gear) {
    if (gear == nullptr) return 0;
    int16_t n = 0;
    for (GearPtr g = gear->InvCom; g != nullptr; g = g->Next) {
        if (g->G == GG_PLOT) ++n;
    }
    return n;
}
