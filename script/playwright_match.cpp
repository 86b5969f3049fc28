// Plot matching: the element description language, the candidate searches
// with their random choice, the casting of a whole plot with its debug lines
// and failure clean-up, and the rumour texts resolved when a plot is placed.
#include <cctype>
#include <functional>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
char UpperLetter(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Slots count from 1, so index 0 is no valid slot.
bool InSlots(int32_t n) { return n >= 1 && n <= NUM_PLOT_ELEMENTS; }

// The gear chosen for slot n, none for an unchosen or impossible slot.
GearPtr ChosenElement(int32_t n) { return InSlots(n) ? Fast_Seek_Element[n] : nullptr; }

// The description of slot N as matching reads it.
std::string SlotDescription(GearPtr plot, int16_t N) {
    // Upper case and trimming let FindElement take the kind from the first letter and treat a
    // blank description as an unused slot.
    std::string desc = UpCase(GearSAttValue(plot, "ELEMENT" + BStr(N)));
    DeleteWhiteSpace(desc);
    return desc;
}

// A plot named "DEBUG" traces its own casting even when the caller did not ask for it.
bool DebugPlot(GearPtr plot, bool debug) { return debug || GearName(plot) == "DEBUG"; }

int16_t TeamOf(GearPtr gear) { return Clamp16(NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM)); }

// Walks the candidates of a character search in order: each gear, then its
// inventory, then its components; absent gears are skipped with their
// contents.  The visitor answers true to stop the walk.
bool WalkCharacters(GearPtr list, const std::function<bool(GearPtr)>& visit) {
    // A true answer passes up through every level at once, so no later gear is visited. The fixed
    // order matters: FindFreeNPC relies on it to number the candidates as NumFreeNPC did.
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (visit(g)) return true;
        if (WalkCharacters(g->InvCom, visit)) return true;
        if (WalkCharacters(g->SubCom, visit)) return true;
    }
    return false;
}

// Visits every character candidate of the description in search order until
// the visitor answers true; answers that candidate.
GearPtr EachFreeNPC(GearPtr adventure, GearPtr plot, const std::string& desc, GameBoard* GB,
                    const std::function<bool(GearPtr)>& take) {
    // FilterElementDescription cuts this copy down to its plain words and returns the "!" words.
    // Splitting once here spares doing so for each gear.
    std::string plain = desc;
    const std::string relative = FilterElementDescription(plain);
    GearPtr root = GearPresent(adventure) ? FindRoot(adventure) : nullptr;
    GearPtr answer = nullptr;
    auto visit = [&](GearPtr g) {
        if (g->G != GG_CHARACTER || NAttValue(g->NA, NAG_PERSONAL, NAS_CID) == 0) return false;
        // The visitor's take runs only after every test has passed, so a counter inside it counts
        // fitting characters and nothing else.
        if (!NPCMatchesDesc(root, plot, g, plain, relative, GB) || !take(g)) return false;
        answer = g;
        return true;
    };
    if (root != nullptr) {
        // The root's inventory is searched only when "!G" asks for it; its components are always
        // searched.
        if (AStringHasBString(relative, "!G") && WalkCharacters(root->InvCom, visit)) return answer;
        if (WalkCharacters(root->SubCom, visit)) return answer;
    }
    // The board's units come last, and are searched even without an adventure. The walk's result
    // can be dropped because a hit has already set answer.
    if (GB != nullptr) WalkCharacters(GB->Meks, visit);
    return answer;
}

// The k-th (from 1) gear of the list of that kind whose description fits;
// with k of 0 every fitting gear is counted and none answered.
GearPtr EachDirect(GearPtr list, int16_t kind, GearPtr adventure, GearPtr plot, GameBoard* GB,
                   const std::string& desc, std::string (*describe)(GearPtr), int32_t k, int32_t& count) {
    std::string plain = desc;
    const std::string relative = FilterElementDescription(plain);
    count = 0;
    // Unlike WalkCharacters this stays on one level: gears nested inside the list's members are
    // not considered.
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != kind) continue;
        if (!PartMatchesCriteria(describe(g), plain)) continue;
        if (!PartMatchesRelativeCriteria(adventure, plot, g, GB, relative)) continue;
        // The count is raised before the comparison and so is at least 1, which is why a k of 0
        // never stops the walk.
        if (++count == k) return g;
    }
    return nullptr;
}

GearPtr AdventureComponents(GearPtr adventure) { return GearPresent(adventure) ? adventure->SubCom : nullptr; }
GearPtr AdventureInventory(GearPtr adventure) { return GearPresent(adventure) ? adventure->InvCom : nullptr; }

void DebugLine(bool on, const std::string& line) {
    if (on) DialogMSG(line);
}

}  // namespace

// ---------------------------------------------------------------------------
// Descriptions

std::string FilterElementDescription(std::string& desc) {
    std::string plain;
    std::string relative;
    std::string rest = desc;
    while (!rest.empty()) {
        const std::string word = ExtractWord(rest);
        if (word.empty()) continue;
        if (word[0] == '!') {
            relative += " " + word;
            const char test = word.size() > 1 ? UpperLetter(word[1]) : '\0';
            // Except for "!G" and "!L...", a "!" word takes the following word along as its
            // argument. "PILOT !N 2 !G" leaves " PILOT" in desc and returns " !N 2 !G". A lone "!"
            // has no second letter and also takes the next word.
            if (test != 'G' && test != 'L') relative += " " + ExtractWord(rest);
        } else {
            plain += " " + word;
        }
    }
    desc = plain;
    return relative;
}

// The words built here are what the plain part of a description is matched against.
std::string XNPCDesc(GearPtr adventure, GearPtr NPC) {
    if (!GearPresent(NPC)) return "";
    std::string desc = NPCTraitDesc(NPC);
    if (IsArchEnemy(adventure, NPC)) desc += " ARCHENEMY";
    // The relationship is a single value, so LOVER and FAMILY never appear together.
    const int32_t relation = NAttValue(NPC->NA, NAG_RELATIONSHIP, 0);
    if (relation == 3) desc += " LOVER";
    if (relation == 2) desc += " FAMILY";
    if (IsArchAlly(adventure, NPC)) desc += " ARCHALLY";
    const int16_t cid = Clamp16(NAttValue(NPC->NA, NAG_PERSONAL, NAS_CID));
    // Exactly one of the two words is added. FindElement depends on NOPLOT to keep a character out
    // of two plots.
    desc += FindPersonaPlot(adventure != nullptr ? adventure : NPC, cid) != nullptr ? " YESPLOT" : " NOPLOT";
    return desc;
}

std::string FactionDesc(GearPtr faction) { return GearPresent(faction) ? GearSAttValue(faction, "TYPE") : ""; }

// ---------------------------------------------------------------------------
// Relative tests

bool PWAreAllies(GearPtr adventure, GearPtr part, int16_t n) {
    // The same faction id on both sides counts as allied without consulting any score. Otherwise
    // the score is read from the part's faction toward the slot's faction, not the other way
    // round. A score of 0 makes the two neither allies nor enemies.
    const int16_t f0 = GetFactionID(ChosenElement(n));
    const int16_t f1 = GetFactionID(part);
    if (f0 == f1) return true;
    GearPtr faction = SeekFaction(adventure, f1);
    return faction != nullptr && NAttValue(faction->NA, NAG_FACTIONSCORE, f0) > 0;
}

bool PWAreEnemies(GearPtr adventure, GearPtr part, int16_t n) {
    const int16_t f0 = GetFactionID(ChosenElement(n));
    const int16_t f1 = GetFactionID(part);
    // This mirrors PWAreAllies, so that no pair can be allied and hostile at once.
    if (f0 == f1) return false;
    GearPtr faction = SeekFaction(adventure, f1);
    return faction != nullptr && NAttValue(faction->NA, NAG_FACTIONSCORE, f0) < 0;
}

bool PartMatchesRelativeCriteria(GearPtr adventure, GearPtr plot, GearPtr part, GameBoard* GB,
                                 const std::string& relative) {
    if (!GearPresent(part)) return false;
    // With "!LANCEMATE" only a lancemate matches; without it none does.
    if (AStringHasBString(relative, "!LANCEMATE")) {
        if (part->G != GG_CHARACTER || TeamOf(part) != NAV_LANCEMATETEAM) return false;
    } else if (TeamOf(part) == NAV_LANCEMATETEAM) {
        return false;
    }
    // Every test must pass, and the loop stops at the first that fails. Words with no test of
    // their own, such as "!G" or "!LANCEMATE", fall through without effect.
    std::string rest = relative;
    bool ok = true;
    while (ok && !rest.empty()) {
        std::string word = ExtractWord(rest);
        if (word.empty()) continue;
        if (word[0] == '!') word.erase(0, 1);
        if (word.empty()) continue;
        const char test = UpperLetter(word[0]);
        const bool plotBound = test == 'N' || test == 'F' || test == 'C' || test == 'X' || test == 'E';
        if (test == 'M') {
            // "!M" names a faction id directly, so unlike the tests below it needs no plot.
            ok = GetFactionID(part) == ExtractValue(rest);
        } else if (plotBound && GearPresent(plot)) {
            // The number is a slot of the plot, read from the shared Fast_Seek_Element table. A
            // description can therefore relate only to slots already filled, which during casting
            // means lower-numbered ones.
            const int32_t n = ExtractValue(rest);
            GearPtr e = ChosenElement(n);
            switch (test) {
                // "!N 2" demands the same scene as the element of slot 2, and "!F 2" a different
                // one. An unfilled slot counts as scene 0.
                case 'N': ok = FindGearScene(part, GB) == (e == nullptr ? 0 : FindGearScene(e, GB)); break;
                case 'F': ok = FindGearScene(part, GB) != (e == nullptr ? 0 : FindGearScene(e, GB)); break;
                case 'C': ok = GetFactionID(part) == GetFactionID(e); break;
                case 'X': ok = !PWAreAllies(adventure, part, Clamp16(n)); break;
                case 'E': ok = PWAreEnemies(adventure, part, Clamp16(n)); break;
                default: break;
            }
        }
    }
    return ok;
}

bool NPCMatchesDesc(GearPtr adventure, GearPtr plot, GearPtr NPC, const std::string& plain,
                    const std::string& relative, GameBoard* GB) {
    if (!GearPresent(NPC)) return false;
    // Animals are never cast, whatever the description asks for.
    if (UpCase(GearSAttValue(NPC, "JOB")) == "ANIMAL") return false;
    return PartMatchesCriteria(XNPCDesc(adventure, NPC), plain) &&
           PartMatchesRelativeCriteria(adventure, plot, NPC, GB, relative);
}

// ---------------------------------------------------------------------------
// Candidate searches

int32_t NumFreeNPC(GearPtr adventure, GearPtr plot, const std::string& desc, GameBoard* GB) {
    int32_t n = 0;
    EachFreeNPC(adventure, plot, desc, GB, [&](GearPtr) {
        ++n;
        // Answering false each time keeps the walk going to the end, so all candidates are
        // counted.
        return false;
    });
    return n;
}

GearPtr FindFreeNPC(GearPtr adventure, GearPtr plot, const std::string& desc, int32_t index, GameBoard* GB) {
    int32_t n = 0;
    // The walk stops when the running count reaches index. An index below 1 or above the number of
    // candidates gives nullptr.
    return EachFreeNPC(adventure, plot, desc, GB, [&](GearPtr) { return ++n == index; });
}

GearPtr CharacterSearch(GearPtr adventure, GearPtr plot, const std::string& desc, GameBoard* GB) {
    const int32_t n = NumFreeNPC(adventure, plot, desc, GB);
    if (n <= 0) return nullptr;
    // The first walk counts and the second picks, giving each candidate the same chance: with 4
    // candidates the index runs from 1 to 4. Nothing may change the adventure or the board between
    // the two walks.
    return FindFreeNPC(adventure, plot, desc, Random(n) + 1, GB);
}

int32_t NumFreeScene(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc) {
    int32_t n = 0;
    // Scenes are sought among the adventure's direct components, factions among its direct
    // inventory. Subscenes are not reached.
    EachDirect(AdventureComponents(adventure), GG_SCENE, adventure, plot, GB, desc, SceneDesc, 0, n);
    return n;
}

GearPtr FindFreeScene(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc, int32_t index) {
    if (index < 1) return nullptr;
    int32_t n = 0;
    return EachDirect(AdventureComponents(adventure), GG_SCENE, adventure, plot, GB, desc, SceneDesc, index, n);
}

GearPtr SearchForScene(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc) {
    const int32_t n = NumFreeScene(adventure, plot, GB, desc);
    if (n <= 0) return nullptr;
    return FindFreeScene(adventure, plot, GB, desc, Random(n) + 1);
}

int32_t NumFreeFaction(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc) {
    int32_t n = 0;
    EachDirect(AdventureInventory(adventure), GG_FACTION, adventure, plot, GB, desc, FactionDesc, 0, n);
    return n;
}

GearPtr FindFreeFaction(GearPtr adventure, GearPtr plot, GameBoard* GB, const std::string& desc, int32_t index) {
    if (index < 1) return nullptr;
    int32_t n = 0;
    return EachDirect(AdventureInventory(adventure), GG_FACTION, adventure, plot, GB, desc, FactionDesc, index, n);
}

// ---------------------------------------------------------------------------
// Casting

bool FindElement(GearPtr adventure, GearPtr plot, int16_t N, GameBoard* GB, bool debug) {
    if (!GearPresent(adventure) || !GearPresent(plot) || !InSlots(N)) return false;
    const bool trace = DebugPlot(plot, debug);
    std::string criteria = SlotDescription(plot, N);
    // An empty description means the plot does not use this slot. That is a success, and the
    // slot's number stays 0.
    if (criteria.empty()) return true;
    const std::string kind = ExtractWord(criteria);
    DeleteWhiteSpace(criteria);
    const bool hadCriteria = !criteria.empty();
    bool ok = true;
    GearPtr element = nullptr;
    // Only the first letter of the kind word decides: C casts a character, S a scene, F a faction
    // and P a prefab. The remaining words are the criteria for the search.
    switch (kind.empty() ? '\0' : kind[0]) {
        case 'C': {
            // A plot casts only characters no other plot casts; a story may
            // share them.
            const std::string desc = plot->G == GG_PLOT ? "NOPLOT " + criteria : criteria;
            element = CharacterSearch(adventure, plot, desc, GB);
            if (element != nullptr) {
                // Each successful cast is kept twice: as a number in the plot, by which the
                // element can be found again, and as a pointer in Fast_Seek_Element for the
                // relative tests of later slots.
                plot->Stat[N] = Clamp16(NAttValue(element->NA, NAG_PERSONAL, NAS_CID));
                Fast_Seek_Element[N] = element;
            } else {
                ok = false;
            }
            break;
        }
        case 'S':
            element = SearchForScene(adventure, plot, GB, criteria);
            if (element != nullptr) {
                plot->Stat[N] = element->S;
                Fast_Seek_Element[N] = element;
            } else {
                ok = false;
            }
            break;
        case 'F': {
            const int32_t n = NumFreeFaction(adventure, plot, GB, criteria);
            if (n > 0) {
                element = FindFreeFaction(adventure, plot, GB, criteria, Random(n) + 1);
                Fast_Seek_Element[N] = element;
                if (element != nullptr) plot->Stat[N] = element->S;
            }
            ok = element != nullptr;
            break;
        }
        case 'P':
            // Prefabs are not searched for. DeploySceneElement receives the whole plot and the
            // slot number instead of the criteria.
            element = DeploySceneElement(GB, adventure, plot, N);
            Fast_Seek_Element[N] = element;
            ok = element != nullptr;
            break;
        default:
            ok = false;
            DebugLine(trace, "PLOT ERROR: Unknown Element Kind " + Quoted(kind));
            break;
    }
    if (!ok) {
        DebugLine(trace, "PLOT ERROR: " + BStr(N) + " Element Not Found!");
    } else if (hadCriteria) {
        DebugLine(trace, "PLOT ELEMENT " + BStr(N) + ": " + BStr(plot->Stat[N]) + " " + GearName(element));
    }
    return ok;
}

bool MatchPlotToAdventure(GearPtr slot, GearPtr plot, GameBoard* GB, bool debug) {
    // With a null argument nothing has been inserted, and the plot stays with the caller. From the
    // insertion on it belongs to the slot, and a false result means it has been marked for
    // disposal and must not be used further.
    if (plot == nullptr || slot == nullptr) return false;
    InsertInvCom(slot, plot);
    GearPtr adventure = FindRoot(slot);
    if (adventure == nullptr) {
        // A plot that cannot be rooted would stay live and uncast, answering
        // triggers it was never cast for.
        Mark_GG_DisposeGear(plot);
        return false;
    }
    const bool trace = DebugPlot(plot, debug);
    // The table is shared by all plots. Entries left from an earlier one would otherwise answer
    // the relative tests of this one.
    for (GearPtr& e : Fast_Seek_Element) e = nullptr;
    bool everythingOK = true;
    for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS; ++t) {
        bool okNow = true;
        // A slot number of 0 is still to be cast; any other was set beforehand and must be found
        // in the world. After the first failure the remaining slots are neither cast nor looked
        // up, just traced.
        if (everythingOK && plot->Stat[t] == 0) {
            okNow = FindElement(adventure, plot, t, GB, debug);
        } else if (everythingOK) {
            Fast_Seek_Element[t] = SeekPlotElement(adventure, plot, t, GB);
            okNow = Fast_Seek_Element[t] != nullptr;
            if (okNow) {
                DebugLine(trace, "PLOT ELEMENT " + BStr(t) + ": " + ElementName(adventure, plot, t, GB));
            } else {
                DebugLine(trace, "PLOT ERROR: " + GearName(plot) + BStr(t) + " Predefined Element " +
                                     BStr(plot->Stat[t]) + " Not Found!");
            }
        }
        DebugLine(trace, BStr(t) + "=> " + BStr(plot->Stat[t]));
        everythingOK = everythingOK && okNow;
    }
    if (everythingOK) {
        // Rumours are filled in only now because they need the names of the cast elements, and
        // before the start trigger runs so that its scripts find them finished.
        InitPlot(adventure, plot, GB);
        std::string trigger = "Init_Start";
        CheckTriggerAlongPath(trigger, GB, plot, false);
        return true;
    }
    // Prefabs already put into the world go with the plot.
    for (int16_t t = 1; t <= NUM_PLOT_ELEMENTS; ++t) {
        // Only prefab slots are cleaned up. Characters, scenes and factions existed before the
        // plot and must outlive it.
        if (!AStringHasBString(GearSAttValue(plot, "ELEMENT" + BStr(t)), "PREFAB")) continue;
        if (GearPtr prefab = SeekPlotElement(adventure, plot, t, GB)) Mark_GG_DisposeGear(prefab);
    }
    Mark_GG_DisposeGear(plot);
    return false;
}

bool InsertPlot(GearPtr adventure, GearPtr plot, bool debug, GameBoard* GB) {
    return MatchPlotToAdventure(adventure, plot, GB, debug);
}

// ---------------------------------------------------------------------------
// Rumours

void FormatRumorString(GearPtr adventure, GearPtr plot, GearPtr gear, GameBoard* GB) {
    if (gear == nullptr) return;
    std::string rumor = GearSAttValue(gear, "RUMOR");
    if (!rumor.empty()) {
        std::string result;
        while (!rumor.empty()) {
            bool hadBlank = false;
            bool multibyte = false;
            std::string word = ExtractWordForParse(rumor, hadBlank, multibyte);
            if (word.empty()) continue;
            // "!2's" becomes the name of slot 2 followed by "'s". Just one digit is read, so "!12"
            // gives the name of slot 1 followed by "2".
            if (word.size() >= 2 && word[0] == '!' && word[1] >= '0' && word[1] <= '9') {
                word = ElementName(adventure, plot, static_cast<int16_t>(word[1] - '0'), GB) + word.substr(2);
            }
            // A blank is put back only where the original text had one, so text without spaces
            // between its words is not broken up.
            if (hadBlank && !result.empty()) result += ' ';
            result += word;
        }
        DeleteWhiteSpace(result);
        SetSAtt(gear->SA, "RUMOR <" + result + ">");
    }
    // Rumours of nested gears are resolved as well, against the slots of the same plot.
    for (GearPtr g = gear->SubCom; g != nullptr; g = g->Next) FormatRumorString(adventure, plot, g, GB);
    for (GearPtr g = gear->InvCom; g != nullptr; g = g->Next) FormatRumorString(adventure, plot, g, GB);
}

void InitPlot(GearPtr adventure, GearPtr plot, GameBoard* GB) { FormatRumorString(adventure, plot, plot, GB); }
