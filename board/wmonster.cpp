// Wandering monsters and random forces: see wmonster.h.
//
// The order of the runtime draws is part of the rules (tests queue exact
// draws): each routine draws in the order its steps are written, and where
// two draws meet in one comparison they are taken left to right.
#include "board/wmonster.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "platform/dirlist.h"
#include "platform/paths.h"

namespace {

// ---------------------------------------------------------------------------
// Monsters

// One eligible monster: its place among the live gears of WMonList (from 1)
// and its weight.
struct Candidate {
    int32_t Number = 0;
    int32_t Weight = 0;
};

// The eligible monsters, newest first: the last eligible gear of the list
// comes first, so the weighted walk starts there.
std::vector<Candidate> MonsterCandidates(int32_t threatLimit, int16_t scale, const std::string& criteria,
                                         int64_t& total) {
    std::vector<Candidate> found;
    total = 0;
    int32_t number = 0;
    for (GearPtr m = WMonList; m != nullptr; m = m->Next) {
        if (!GearPresent(m)) continue;
        ++number;
        if (m->V > threatLimit || m->Scale > scale) continue;
        const int16_t w = MatchWeight(criteria, GearSAttValue(m, "TYPE"));
        if (w <= 0) continue;
        found.insert(found.begin(), Candidate{number, w});
        total += w;
    }
    return found;
}

// The weighted choice: R = Random(T); walking down the candidates, R drops
// by each weight below it; the candidate where the walk stops is taken.
GearPtr WeightedPick(const std::vector<Candidate>& candidates, int64_t total) {
    int64_t r = Random(Clamp32(total));
    size_t i = 0;
    while (i + 1 < candidates.size() && candidates[i].Weight < r) {
        r -= candidates[i].Weight;
        ++i;
    }
    return RetrieveGearSib(WMonList, candidates[i].Number);
}

// What a monster or a mecha takes from a budget: never less than 1, so
// every budget runs out whatever the data says.
int32_t Cost(int64_t value) { return value < 1 ? 1 : Clamp32(value); }

void SetTeam(GearPtr g, int16_t team) { SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, team); }

// ---------------------------------------------------------------------------
// Design files

// The file names of Design\ that may hold designs, in directory order.
// Folders and names that the "<...>" of a list entry could not carry are
// passed over with a WARNING.
std::vector<std::string> DesignFileNames() {
    std::vector<std::string> names;
    for (const PlatformDirEntry& e : PlatformFindFiles(NativePath(std::string(DESIGN_DIRECTORY) + DEFAULT_SEARCH_PATTERN))) {
        if (e.IsDirectory) {
            if (e.Name != "." && e.Name != "..")
                ErrorMessage_Fork("WARNING: GenerateMechaList() skips the folder " + Quoted(e.Name));
            continue;
        }
        if (e.Name.find_first_of("<>") != std::string::npos) {
            ErrorMessage_Fork("WARNING: GenerateMechaList() skips the file name " + Quoted(e.Name));
            continue;
        }
        names.push_back(e.Name);
    }
    return names;
}

// Reads the design file Design\ + name (the name exactly as listed); false,
// with a WARNING naming the routine, when it cannot be opened or read.
bool ReadDesign(const char* routine, const std::string& name, GearPtr& gears) {
    gears = nullptr;
    const std::string path = std::string(DESIGN_DIRECTORY) + name;
    std::ifstream f(NativePath(path), std::ios::binary);
    if (!f.is_open()) {
        ErrorMessage_Fork(std::string("WARNING: ") + routine + "() cannot open " + Quoted(path));
        return false;
    }
    gears = ReadGear(f, path);
    if (f.bad()) {
        ErrorMessage_Fork(std::string("WARNING: ") + routine + "() cannot read " + Quoted(path));
        DisposeGear(gears);
        return false;
    }
    return true;
}

// A design-list entry reads "value index <file>"; this is its value.
int32_t EntryValue(const SAtt* entry) {
    std::string line = entry->Info;
    return ExtractValue(line);
}

// A copy of the entry's mecha (the index-th top-level gear of its file);
// none, with a WARNING, when the file or the index no longer gives one.
GearPtr LoadEntry(const SAtt* entry) {
    std::string line = entry->Info;
    ExtractValue(line);
    const int32_t index = ExtractValue(line);
    const std::string name = RetrieveAString(entry->Info);
    GearPtr gears = nullptr;
    if (!ReadDesign("PurchaseForces", name, gears)) return nullptr;
    GearPtr found = RetrieveGearSib(gears, index);
    GearPtr mecha = (found != nullptr && found->G == GG_MECHA) ? CloneGear(found) : nullptr;
    DisposeGear(gears);
    if (mecha == nullptr)
        ErrorMessage_Fork("WARNING: PurchaseForces() finds no mecha " + BStr(index) + " in " + Quoted(name));
    return mecha;
}

// Step a of the purchase: a random entry, then up to three tries to trade
// it for a dearer one while its value is below a fifth of the budget.
SAttPtr ChooseDesign(SAttPtr list, int32_t budget) {
    SAttPtr pick = SelectRandomSAtt(list);
    int32_t value = EntryValue(pick);
    for (int t = 0; t < 3 && value < budget / 5; ++t) {
        SAttPtr other = SelectRandomSAtt(list);
        const int32_t otherValue = EntryValue(other);
        if (otherValue > value) {
            pick = other;
            value = otherValue;
        }
    }
    return pick;
}

// ---------------------------------------------------------------------------
// Soldiers

// The cost and quality of one soldier for the spend T (step 3b).
struct SoldierRoll {
    int16_t Stats = 90;
    int16_t Skill = 5;
    int32_t Cost = 500;
};

SoldierRoll RollSoldier(int32_t t) {
    SoldierRoll s;
    if (t < 1000 || Random(5) == 1) {
        const int32_t n = Random(5);
        s.Stats = Clamp16(90 - 2 * n);
        s.Skill = Clamp16(5 - n);
        s.Cost = 500 - 20 * n * n;
    } else if (t < 1501 || Random(5) == 1) {
        s.Cost = 500;
    } else {
        // W = 0 always fits here (500 < T div 2), so the draws end.
        int32_t w = 0;
        do {
            w = Random(10);
            s.Cost = 150 * w * w + 500;
        } while (s.Cost >= t / 2);
        s.Stats = Clamp16(90 + w);
        s.Skill = Clamp16(5 + w);
    }
    return s;
}

// The personal equipment list, read again for every stocking (the file may
// have changed since start-up); none, with a WARNING, when unreadable.
GearPtr ReadEquipmentList() {
    std::ifstream f(NativePath(PC_EQUIPMENT_FILE), std::ios::binary);
    if (!f.is_open()) {
        ErrorMessage_Fork(std::string("WARNING: StockSceneWithSoldiers() cannot open ") + Quoted(PC_EQUIPMENT_FILE) +
                          "; the soldiers go unarmed");
        return nullptr;
    }
    GearPtr list = ReadGear(f, PC_EQUIPMENT_FILE);
    if (f.bad()) {
        ErrorMessage_Fork(std::string("WARNING: StockSceneWithSoldiers() cannot read ") + Quoted(PC_EQUIPMENT_FILE) +
                          "; the soldiers go unarmed");
        DisposeGear(list);
    }
    return list;
}

}  // namespace

// ---------------------------------------------------------------------------

int16_t MatchWeight(const std::string& criteria, const std::string& typeWords) {
    int32_t w = 0;
    std::string words = typeWords;
    while (!words.empty()) {
        const std::string word = ExtractWord(words);
        if (word.empty()) break;
        if (AStringHasBString(criteria, word)) w = w == 0 ? 1 : Clamp16(2 * w);
    }
    return (int16_t)w;
}

GearPtr GenerateMonster(int32_t threatLimit, int16_t scale, const std::string& criteria) {
    int64_t total = 0;
    const std::vector<Candidate> candidates = MonsterCandidates(threatLimit, scale, criteria, total);
    if (total > 0) return CloneGear(WeightedPick(candidates, total));
    return CloneGear(SelectRandomGear(WMonList));
}

void AddRandomMonsters(GameBoard* gb, GearPtr team, int32_t points) {
    if (gb == nullptr || !GearPresent(team)) return;
    const std::string criteria = GearSAttValue(team, "TYPE");
    const int32_t limit = std::max<int32_t>(team->Stat[STAT_WANDERMON] / 2, 1);
    int64_t total = 0;
    const std::vector<Candidate> candidates = MonsterCandidates(limit, gb->Scale, criteria, total);
    if (total <= 0) return;
    for (int32_t n = Random(5); n > 0 && points > 0; --n) {
        GearPtr m = CloneGear(WeightedPick(candidates, total));
        if (m == nullptr) return;
        SetTeam(m, team->S);
        // The money a monster carries, for whoever defeats it.
        if (m->V > 0) SetNAtt(m->NA, NAG_EXPERIENCE, NAS_CREDITS, Random(m->V + 3));
        points -= Cost(m->V);
        DeployMek(gb, m, true);
    }
}

void RestockRandomMonsters(GameBoard* gb) {
    if (gb == nullptr || !GearPresent(gb->Scene)) return;
    for (GearPtr t = gb->Scene->SubCom; t != nullptr; t = t->Next) {
        if (!GearPresent(t) || t->G != GG_TEAM) continue;
        const int32_t budget = t->Stat[STAT_WANDERMON];
        if (budget <= 0) continue;
        const int32_t threat = TeamTV(gb->Meks, t->S);
        if (threat < budget) AddRandomMonsters(gb, t, budget - threat);
    }
}

void StockSceneWithMonsters(GearPtr scene, int32_t points, int16_t team, const std::string& criteria) {
    if (!GearPresent(scene)) return;
    while (points > 0) {
        GearPtr m = GenerateMonster(points, scene->V, criteria);
        if (m == nullptr) {
            ErrorMessage_Fork("WARNING: StockSceneWithMonsters() finds no monster; " + BStr(points) +
                              " points left unspent");
            return;
        }
        points -= Cost(m->V);
        SetTeam(m, team);
        InsertInvCom(scene, m);
    }
}

SAttPtr GenerateMechaList(int32_t valueLimit) {
    SAttPtr list = nullptr;
    std::string cheapest;
    int64_t cheapestValue = 0;
    for (const std::string& name : DesignFileNames()) {
        GearPtr gears = nullptr;
        if (!ReadDesign("GenerateMechaList", name, gears)) continue;
        int32_t index = 0;
        for (GearPtr g = gears; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            ++index;
            if (g->G != GG_MECHA) continue;
            const int32_t value = GearValue(g);
            const std::string entry = BStr(value) + " " + BStr(index) + " <" + name + ">";
            if (value <= valueLimit) {
                StoreSAtt(list, entry);
            } else if (cheapest.empty() || value < cheapestValue) {
                cheapest = entry;
                cheapestValue = value;
            }
        }
        DisposeGear(gears);
    }
    if (list == nullptr && !cheapest.empty()) StoreSAtt(list, cheapest);
    return list;
}

GearPtr PurchaseForces(SAttPtr& designList, int32_t budget) {
    GearPtr bought = nullptr;
    while (budget >= 1 && NumSAtts(designList) > 0) {
        SAttPtr entry = ChooseDesign(designList, budget);
        GearPtr mecha = LoadEntry(entry);
        if (mecha == nullptr) {
            // The file changed or went since the list was made: drop it.
            RemoveSAtt(designList, entry);
            continue;
        }
        int64_t v = GearValue(mecha);
        int16_t stats = 90;
        int16_t skill = 3;
        if (budget < v || Random(10) == 1) {
            // A weaker pilot, and a discount.
            const int32_t d = Random(6);
            stats = Clamp16(90 - 3 * d);
            skill = Clamp16(3 - d / 2);
            v = (10 - d) * v / 10;
        } else {
            const int32_t mine = Random(Clamp32(v));
            if (mine < Random(budget)) {
                // A better pilot, at a surcharge the budget can bear.
                int32_t d = Random(21);
                while (budget < (d + 5) * v / 5 && d >= 1) --d;
                stats = Clamp16(90 + d);
                skill = Clamp16(3 + d / 2);
                v = (d + 5) * v / 5;
            }
        }
        mecha->Next = bought;
        bought = mecha;
        if (GearPtr cockpit = SeekGear(mecha, GG_COCKPIT, 0)) InsertSubCom(cockpit, RandomPilot(stats, skill));
        budget = Clamp32((int64_t)budget - Cost(v));
    }
    PurgeSAtt(designList);
    return bought;
}

void SelectEnemyForces(GameBoard* gb, SAttPtr& designList, int32_t budget) {
    if (gb == nullptr) return;
    GearPtr meks = PurchaseForces(designList, budget);
    while (meks != nullptr) {
        GearPtr m = meks;
        meks = m->Next;
        m->Next = nullptr;
        SetTeam(m, NAV_DEFENEMYTEAM);
        DeployMek(gb, m, true);
    }
}

void StockSceneWithMeks(GearPtr scene, int32_t budget, int16_t team) {
    if (!GearPresent(scene)) return;
    SAttPtr designs = GenerateMechaList(std::max(budget / 2, MINPOINTVALUE));
    GearPtr meks = PurchaseForces(designs, budget);
    DisposeSAtt(designs);
    for (GearPtr m = meks; m != nullptr; m = m->Next) SetTeam(m, team);
    if (meks != nullptr) InsertInvCom(scene, meks);
}

void StockSceneWithSoldiers(GearPtr scene, int32_t budget, int16_t team) {
    if (!GearPresent(scene)) return;
    GearPtr equipment = ReadEquipmentList();
    const int32_t s = 10 + Random(20);
    const int32_t average = s < budget / 800 ? budget / s : 800;
    while (budget >= 1) {
        const int32_t up = Random(500);
        int32_t t = average + up - Random(500);
        if (budget < t) t = budget;
        else if (t < 500) t = 500;
        const SoldierRoll roll = RollSoldier(t);
        // The soldier and its equipment together cost T: a soldier dearer
        // than T gives the difference back out of its allowance.
        budget -= roll.Cost;
        const int32_t allowance = t - roll.Cost;
        GearPtr soldier = RandomSoldier(roll.Stats, roll.Skill);
        if (soldier == nullptr) break;
        ExpandCharacter(soldier);
        SelectCombatEquipment(soldier, equipment, allowance);
        budget -= allowance;
        SetTeam(soldier, team);
        InsertInvCom(scene, soldier);
    }
    DisposeGear(equipment);
}

void StockSceneWithEnemies(GearPtr scene, int32_t budget, int16_t team) {
    if (!GearPresent(scene)) return;
    if (scene->V != 0) StockSceneWithMeks(scene, budget, team);
    else StockSceneWithSoldiers(scene, budget, team);
}

void InitWMonsterModule() { LogModuleStart("wmonster"); }

void FinishWMonsterModule() { LogModuleFinish("wmonster"); }
