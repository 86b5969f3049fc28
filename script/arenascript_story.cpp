// Story commands: loading plot and story patterns from the series folder
// into the adventure, advancing a plot to one of its sub-plots, and ending
// or purging a story.
#include <algorithm>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"

namespace {

// A pattern read from the series folder; none for an empty name.
GearPtr LoadSeriesPattern(const std::string& pattern) {
    if (pattern.empty()) return nullptr;
    return LoadGearPattern(pattern, SERIES_DIRECTORY);
}

// The adventure the board's scene belongs to; none when that tree is not an
// adventure.
GearPtr BoardAdventure(GameBoard* GB) {
    if (GB == nullptr || GB->Scene == nullptr) return nullptr;
    GearPtr root = FindRoot(GB->Scene);
    return root != nullptr && root->G == GG_ADVENTURE ? root : nullptr;
}

// Some file of the series folder matches the pattern.
bool PatternNamesAFile(const std::string& pattern) {
    if (!IsPlainFileName(pattern)) return false;
    SAttPtr files = CreateFileList(std::string(SERIES_DIRECTORY) + pattern);
    const bool any = files != nullptr;
    DisposeSAtt(files);
    return any;
}

bool IsStory(GearPtr gear) { return gear != nullptr && gear->G == GG_STORY; }

// The adventure has room for another plot.
bool AdventureHasRoom(GearPtr adventure) { return NumberOfPlots(adventure) < MAX_PLOTS_PER_ADVENTURE; }

}  // namespace

// ---------------------------------------------------------------------------
// Advancing and ending

void AdvancePlot(GameBoard* GB, GearPtr holder, GearPtr plot, int16_t n) {
    if (plot == nullptr) return;
    GearPtr sub = nullptr;
    for (GearPtr g = plot->SubCom; g != nullptr; g = g->Next) {
        if (g->G == GG_PLOT && g->S == n) sub = g;
    }
    if (sub != nullptr && holder != nullptr) {
        sub->V = plot->V;
        for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS; ++t) {
            const std::string key = "ELEMENT" + BStr(t);
            sub->Stat[t] = plot->Stat[t];
            SetSAtt(sub->SA, key + " <" + GearSAttValue(plot, key) + ">");
        }
        DelinkGear(plot->SubCom, sub);
        InsertInvCom(holder, sub);
        InitPlot(FindRoot(holder), sub, GB);
        std::string trigger = "Init_Start";
        CheckTriggerAlongPath(trigger, GB, sub, false);
    }
    // A deleted plot is skipped by scripts and lookups and removed by the
    // script garbage collection.
    plot->G = GG_ABSOLUTELYNOTHING;
    CheckAndNil_Pointer("AdvancePlot()", plot, false);
}

void CleanupStoryPlots(GameBoard* GB, GearPtr story) {
    if (story == nullptr) return;
    std::string trigger = "CLEANUP";
    CheckTriggerAlongPath(trigger, GB, story->InvCom, false);
    GearPtr adventure = GG_LocateAdventure(GB, story);
    // Only an adventure takes the plots over; the story itself cannot.
    if (adventure != nullptr && (adventure->G != GG_ADVENTURE || adventure == story)) adventure = nullptr;
    GearPtr g = story->InvCom;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (g->G == GG_PLOT) {
            if (adventure != nullptr) {
                DelinkGear(story->InvCom, g);
                InsertInvCom(adventure, g);
            } else {
                if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_CLEANUPSTORYPLOTS) {
                    CheckAndNil_Pointer("CleanupStoryPlots()", g, false);
                }
                Mark_GG_DisposeGear(g);
            }
        }
        g = next;
    }
}

bool AS_StoryInsertion(GameBoard* GB, GearPtr source, const std::string& pattern) {
    GearPtr story = LoadSeriesPattern(pattern);
    if (story == nullptr) return false;
    GearPtr slot = nullptr;
    const int16_t kind = GearPresent(source) ? source->G : 0;
    if (kind == GG_FACTION) {
        story->Stat[1] = source->S;
        SetSAtt(story->SA, "ELEMENT1 <F>");
        slot = source;
    } else if (kind == GG_SCENE) {
        story->Stat[1] = source->S;
        SetSAtt(story->SA, "ELEMENT1 <S>");
        slot = GG_LocateAdventure(GB, source);
    } else if (kind == GG_STORY) {
        slot = source;
    } else {
        slot = GG_LocateAdventure(GB, source);
    }
    if (slot == nullptr) {
        DisposeGear(story);
        return false;
    }
    return InsertStory(slot, story, GB);
}

// ---------------------------------------------------------------------------
// Script commands

void ProcessAdvancePlot(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t n = Clamp16(ScriptValue(event, GB, source));
    if (source == nullptr) return;
    if (source->G != GG_ABSOLUTELYNOTHING) {
        Current_PlotMaster = PlotMaster(source);
        Current_StoryMaster = StoryMaster(source);
    }
    GearPtr plot = PlotMaster(source);
    if (plot != nullptr && plot->G == GG_PLOT) {
        AdvancePlot(GB, plot->Parent, plot, n);
        NeedGC = true;
    }
}

void ProcessEndStory(GameBoard* GB, GearPtr source) {
    GearPtr story = StoryMaster(source);
    if (!IsStory(story)) return;
    Current_StoryMaster = story;
    CleanupStoryPlots(GB, story);
    if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_ENDSTORY) CheckAndNil_Pointer("ProcessEndStory()", story, false);
    story->G = GG_ABSOLUTELYNOTHING;
    Require_GFCombatDisplay = true;
    // Without the collection the ended story would stay in the tree and in
    // saves until some unrelated command asked for one.
    NeedGC = true;
}

void ProcessPurgeStory(GameBoard* GB, GearPtr source) {
    if (!IsStory(source)) return;
    Current_StoryMaster = StoryMaster(source);
    CleanupStoryPlots(GB, source);
    Require_GFCombatDisplay = true;
}

void ProcessStoryLine(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string key = ExtractWord(event);
    GearPtr adventure = BoardAdventure(GB);
    if (adventure == nullptr) return;
    // At most five plots in a story, and never more than the adventure-wide
    // limit in the adventure, whatever the source.
    if ((IsStory(source) && NumberOfPlots(source) >= MAX_PLOTS_PER_STORY) || !AdventureHasRoom(adventure)) {
        IfFailure(event, source);
        return;
    }
    GearPtr arc = LoadSeriesPattern(AS_GetString(source, key));
    if (arc == nullptr) {
        IfFailure(event, source);
        return;
    }
    const bool placed = IsStory(source) ? InsertStoryArc(source, arc, GB) : InsertGlobalArc(adventure, arc, GB);
    if (placed) {
        IfSuccess(event);
    } else {
        IfFailure(event, source);
    }
}

void ProcessBatchLoadPlot(std::string& trigger, std::string& event, GameBoard* GB, GearPtr source) {
    const std::string key = ExtractWord(event);
    const int16_t count = Clamp16(ScriptValue(event, GB, source));
    GearPtr adventure = BoardAdventure(GB);
    if (adventure == nullptr || source == nullptr) {
        ReportScriptError("ERROR: ADV or Source is not found at BatchLoadPlot. ", source, "BATCHLOADPLOT", event);
        return;
    }
    const std::string pattern = AS_GetString(source, key);
    const bool atStart = UpCase(trigger) == "START";
    if (atStart != LOAD_PLOTS_AT_START) return;
    for (int16_t i = 0; i < count; ++i) {
        // The adventure-wide limit holds for arcs of stories too.
        if (!AdventureHasRoom(adventure)) break;
        GearPtr arc = LoadSeriesPattern(pattern);
        if (arc == nullptr) {
            // A pattern that names no file would only be searched again and
            // again, up to 32767 times.
            if (!PatternNamesAFile(pattern)) break;
            continue;
        }
        if (IsStory(source) && NumberOfPlots(source) < MAX_PLOTS_PER_STORY) {
            InsertStoryArc(source, arc, GB);
        } else {
            InsertGlobalArc(adventure, arc, GB);
        }
    }
}

void ProcessXRanPlot(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string key = ExtractWord(event);
    if (!IsStory(source)) {
        IfFailure(event, source);
        return;
    }
    const std::string pattern = AS_GetString(source, key);
    GearPtr arc = nullptr;
    if (!pattern.empty()) {
        arc = LoadXRanPlot(pattern, SERIES_DIRECTORY, Clamp16(NAttValue(source->NA, NAG_NARRATIVE, NAS_XRENEMY)),
                           Clamp16(NAttValue(source->NA, NAG_NARRATIVE, NAS_XRMYSTERY)),
                           Clamp16(NAttValue(source->NA, NAG_NARRATIVE, NAS_XRBADTHING)));
    }
    if (arc != nullptr && InsertStoryArc(source, arc, GB)) {
        IfSuccess(event);
    } else {
        IfFailure(event, source);
    }
}

void ProcessStartStory(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string key = ExtractWord(event);
    if (AS_StoryInsertion(GB, source, AS_GetString(source, key))) {
        IfSuccess(event);
    } else {
        IfFailure(event, source);
    }
}

void ProcessGlobalStoryPattern(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string criteriaKey = ExtractWord(event);
    const std::string patternKey = ExtractWord(event);
    const std::string criteria = AS_GetString(source, criteriaKey);
    const std::string pattern = AS_GetString(source, patternKey);
    if (pattern.empty()) return;
    // The pattern comes from data and saves: only names inside the folder.
    if (!IsPlainFileName(pattern)) {
        ErrorMessage_Fork("WARNING: ProcessGlobalStoryPattern() refuses the file name \"" + MaskControlBytes(pattern) +
                          "\"");
        return;
    }
    SAttPtr files = CreateFileList(std::string(SERIES_DIRECTORY) + pattern);
    GearPtr adventure = GG_LocateAdventure(GB, source);
    std::vector<int16_t> scenes;
    if (adventure != nullptr) {
        for (GearPtr g = adventure->SubCom; g != nullptr; g = g->Next) {
            if (GearPresent(g) && g->G == GG_SCENE && PartMatchesCriteria(GearSAttValue(g, "TYPE"), criteria)) {
                scenes.push_back(g->S);
            }
        }
    }
    std::vector<std::string> names;
    for (SAttPtr f = files; f != nullptr; f = f->Next) names.push_back(f->Info);
    DisposeSAtt(files);
    while (!names.empty() && !scenes.empty()) {
        const size_t pick = static_cast<size_t>(Random(static_cast<int32_t>(names.size())));
        const std::string file = names[pick];
        // The scenes in random order: the first that takes the story is done.
        std::vector<int16_t> order = scenes;
        for (size_t i = order.size(); i > 1; --i) {
            std::swap(order[i - 1], order[static_cast<size_t>(Random(static_cast<int32_t>(i)))]);
        }
        for (int16_t number : order) {
            GearPtr scene = FindActualScene(GB, number);
            if (scene == nullptr || !AS_StoryInsertion(GB, scene, file)) continue;
            scenes.erase(std::find(scenes.begin(), scenes.end(), number));
            break;
        }
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}
