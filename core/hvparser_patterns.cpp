// The loaders built on the design-file reader: files by name and by wildcard
// pattern, plot files chosen by story codes, single gears by name or
// designation, the four start-up lists, and the making and arming of new
// NPCs.
//
// Invariants: a start-up list variable is none until its file has been read
// whole; while a list's file is being read (at start-up, or as the fallback
// of a lookup) a lookup into that list fails at once, so a list that names
// its own entries can never read itself again.  File names that come from
// data are refused unless they are plain names.
#include <cstdio>
#include <cstdlib>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/userfiles.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "platform/paths.h"
#include "platform/userfile.h"
#include "ui/frontend.h"

GearPtr Archetypes_List = nullptr;
GearPtr WMonList = nullptr;
GearPtr Standard_Equipment_List = nullptr;
GearPtr STC_Item_List = nullptr;

// A name from data must name a file inside its folder.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

namespace {

// One start-up list: its variable, its file, how entries are looked up, and
// whether its file is being read right now.
struct StartupList {
    GearPtr* list;
    const char* file;
    const char* trackedName;
    bool byDesig;
    bool loading = false;
};

// In the order LoadArchetypes reads them.
StartupList ARCHETYPES{&Archetypes_List, ARCHETYPES_FILE, "Archetypes_List: GearPtr", false};
StartupList MONSTERS{&WMonList, MONSTERS_FILE, "WMonList: GearPtr", false};
StartupList EQUIPMENT{&Standard_Equipment_List, PC_EQUIPMENT_FILE, "Standard_Equipment_List: GearPtr", false};
StartupList STC_ITEMS{&STC_Item_List, STC_ITEM_FILE, "STC_Item_List: GearPtr", true};
StartupList* const STARTUP_LISTS[] = {&ARCHETYPES, &MONSTERS, &EQUIPMENT, &STC_ITEMS};

bool CheckPlainName(const char* routine, const std::string& name) {
    if (IsPlainFileName(name)) return true;
    ErrorMessage_Fork(std::string("WARNING: ") + routine + "() refuses the file name \"" + MaskControlBytes(name) +
                      "\"");
    return false;
}

// The game path of FName in the first folder of DName that holds it.
bool FindInFolders(const std::string& fName, const std::string& dName, std::string& found) {
    size_t start = 0;
    while (start <= dName.size()) {
        size_t end = dName.find(OS_SEARCH_SEPARATOR, start);
        if (end == std::string::npos) end = dName.size();
        const std::string candidate = dName.substr(start, end - start) + fName;
        if (PlatformFileExists(NativePath(candidate))) {
            found = candidate;
            return true;
        }
        start = end + 1;
    }
    return false;
}

// A copy of the first gear of the file named (or designated) key.
GearPtr LoadNamedGearBy(const std::string& fName, const std::string& key, bool byDesig) {
    GearPtr list = nullptr;
    if (!ReadDesignFile(fName, list)) {
        ErrorMessage_Fork("ERROR: LoadNamedGear() cannot read \"" + fName + "\"");
        return nullptr;
    }
    GearPtr found = byDesig ? SeekGearByDesig(list, key) : SeekGearByName(list, key);
    GearPtr copy = CloneGear(found);
    DisposeGear(list);
    return copy;
}

GearPtr LookUp(StartupList& sl, const char* routine, const std::string& key) {
    if (*sl.list != nullptr) {
        return CloneGear(sl.byDesig ? SeekGearByDesig(*sl.list, key) : SeekGearByName(*sl.list, key));
    }
    if (sl.loading) {
        ErrorMessage_Fork(std::string("ERROR: ") + routine + "() " + sl.file + " is being loaded: " + key);
        return nullptr;
    }
    sl.loading = true;
    GearPtr copy = LoadNamedGearBy(sl.file, key, sl.byDesig);
    sl.loading = false;
    return copy;
}

GearPtr Reported(GearPtr g, const char* loader, const std::string& name) {
    if (g == nullptr) {
        const std::string msg = std::string("ERROR: ") + loader + " failed : " + name;
        ErrorMessage_Fork(msg);
        DialogMSG(msg);
    }
    return g;
}

GearPtr PickFromPattern(const std::string& fName, const std::string& dName, bool rndX) {
    if (fName.empty() || !CheckPlainName("LoadGearPattern", fName)) return nullptr;
    SAttPtr names = CreateFileList(dName + fName);
    SAttPtr pick = rndX ? SelectRndXSAtt(names) : SelectRandomSAtt(names);
    GearPtr result = pick != nullptr ? LoadFile(pick->Info, dName) : nullptr;
    DisposeSAtt(names);
    return result;
}

GearPtr SingleFromPattern(const std::string& fName, const std::string& dName, bool rndX) {
    GearPtr list = PickFromPattern(fName, dName, rndX);
    GearPtr copy = CloneGear(rndX ? SelectRndXGear(list) : SelectRandomGear(list));
    DisposeGear(list);
    return copy;
}

// A copy of a random gear of the list of that kind (and subtype, unless any)
// whose value the budget covers; the budget pays for it.
GearPtr Buy(GearPtr equipList, int16_t kind, int16_t subtype, bool anySubtype, int32_t& epv) {
    int32_t count = 0;
    for (GearPtr g = equipList; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == kind && (anySubtype || g->S == subtype) && GearValue(g) <= epv) ++count;
    }
    if (count == 0) return nullptr;
    int32_t n = Random(count);
    for (GearPtr g = equipList; g != nullptr; g = g->Next) {
        if (!(GearPresent(g) && g->G == kind && (anySubtype || g->S == subtype) && GearValue(g) <= epv)) continue;
        if (n-- > 0) continue;
        GearPtr item = CloneGear(g);
        if (item != nullptr) epv -= GearValue(item);
        return item;
    }
    return nullptr;
}

void EquipInto(GearPtr npc, GearPtr slot, GearPtr item) {
    if (item == nullptr) return;
    GearPtr back = EquipGear(slot, item);
    if (GearPresent(back)) InsertInvCom(npc, back);
}

GearPtr FindHand(GearPtr npc, const char* key) {
    // The hands carry the body-part names of the ability messages.
    const std::string name = SAttValue(Ability_Messages, key);
    if (name.empty()) return nullptr;
    return SeekGearByName(npc->SubCom, name);
}

// Ends the program over a start-up list it cannot do without.  While the
// debug log holds the log lines, the line also goes to standard error, so
// whoever started the game sees which file is missing.
[[noreturn]] void StartupListMissing(const char* file) {
    const std::string line = std::string("ERROR: Start-up list \"") + file + "\" cannot be read.";
    ErrorMessage(line);
    if (ErrorLogReady()) std::fprintf(stderr, "%s\n", line.c_str());
    std::exit(1);
}

}  // namespace

bool ReadDesignFile(const std::string& path, GearPtr& result) {
    // Read whole first: a folder, device or FIFO in the file's place, or a
    // file beyond the cap, gives nothing rather than a hang or part of it.
    std::string text;
    if (!ReadUserFile("ReadDesignFile", path, GEAR_FILE_CAP, text, false)) return false;
    TextViewStream in(text);
    result = ReadGear(in, path);
    return true;
}

// ---------------------------------------------------------------------------
// Files and patterns

GearPtr LoadFile(const std::string& fName, const std::string& dName) {
    if (!CheckPlainName("LoadFile", fName)) return nullptr;
    std::string path;
    if (!FindInFolders(fName, dName, path)) return nullptr;
    GearPtr result = nullptr;
    ReadDesignFile(path, result);
    return result;
}

GearPtr LoadGearPattern(const std::string& fName, const std::string& dName) {
    return PickFromPattern(fName, dName, false);
}

GearPtr LoadGearPatternRndX(const std::string& fName, const std::string& dName) {
    return PickFromPattern(fName, dName, true);
}

GearPtr AggregatePattern(const std::string& fName, const std::string& dName) {
    if (fName.empty() || !CheckPlainName("AggregatePattern", fName)) return nullptr;
    SAttPtr names = CreateFileList(dName + fName);
    GearPtr result = nullptr;
    for (SAttPtr s = names; s != nullptr; s = s->Next) {
        GearPtr part = LoadFile(s->Info, dName);
        if (part != nullptr) AppendGear(result, part);
    }
    DisposeSAtt(names);
    return result;
}

SAttPtr XRanPlotFileList(const std::string& fName, const std::string& dName, int16_t enemy, int16_t mystery,
                         int16_t badThing) {
    if (fName.empty() || !CheckPlainName("LoadXRanPlot", fName)) return nullptr;
    if (enemy < 0 || enemy > NUM_ENEMY_TYPES) enemy = 0;
    if (mystery < 0 || mystery > NUM_MYSTERY_TYPES) mystery = 0;
    if (badThing < 0 || badThing > NUM_BADTHING_TYPES) badThing = 0;
    SAttPtr names = nullptr;
    // Nine patterns: the ninth equals the first, so plain plots count twice.
    for (int t = 0; t <= 8; ++t) {
        std::string pattern = fName;
        pattern = ReplaceHash(pattern, t % 2 == 1 ? std::string(1, ENEMY_SYMBOL[enemy]) : "-");
        pattern = ReplaceHash(pattern, (t % 4) / 2 == 1 ? std::string(1, MYSTERY_SYMBOL[mystery]) : "-");
        pattern = ReplaceHash(pattern, t / 4 == 1 ? std::string(1, BADTHING_SYMBOL[badThing]) : "-");
        ExpandFileList(names, dName + pattern);
    }
    return names;
}

GearPtr LoadXRanPlot(const std::string& fName, const std::string& dName, int16_t enemy, int16_t mystery,
                     int16_t badThing) {
    SAttPtr names = XRanPlotFileList(fName, dName, enemy, mystery, badThing);
    SAttPtr pick = SelectRandomSAtt(names);
    GearPtr result = pick != nullptr ? LoadFile(pick->Info, dName) : nullptr;
    DisposeSAtt(names);
    return result;
}

GearPtr LoadSingleMecha(const std::string& fName, const std::string& dName) {
    return SingleFromPattern(fName, dName, false);
}

GearPtr LoadSingleMechaRndX(const std::string& fName, const std::string& dName) {
    return SingleFromPattern(fName, dName, true);
}

GearPtr LoadNamedGear(const std::string& fName, const std::string& gName) {
    return LoadNamedGearBy(fName, gName, false);
}

// ---------------------------------------------------------------------------
// Start-up list lookups

GearPtr LoadNewMonster_withoutErrorCheck(const std::string& monsterName) {
    GearPtr mon = LookUp(MONSTERS, "LoadNewMonster_withoutErrorCheck", monsterName);
    if (mon != nullptr) SetSAtt(mon->SA, "JOB <ANIMAL>");
    return mon;
}

GearPtr LoadNewNPC_withoutErrorCheck(const std::string& npcName) {
    if (npcName.empty()) {
        ErrorMessage_Fork("ERROR: LoadNewNPC_withoutErrorCheck() NPCName is blank.");
        return nullptr;
    }
    GearPtr npc = LookUp(ARCHETYPES, "LoadNewNPC_withoutErrorCheck", npcName);
    if (npc != nullptr) {
        SetSAtt(npc->SA, "JOB <" + npcName + ">");
        IndividualizeNPC(npc);
    }
    return npc;
}

GearPtr LoadNewSTC_withoutErrorCheck(const std::string& desig) {
    return LookUp(STC_ITEMS, "LoadNewSTC_withoutErrorCheck", desig);
}

GearPtr LoadNewMonster(const std::string& monsterName) {
    return Reported(LoadNewMonster_withoutErrorCheck(monsterName), "LoadNewMonster", monsterName);
}

GearPtr LoadNewNPC(const std::string& npcName) {
    return Reported(LoadNewNPC_withoutErrorCheck(npcName), "LoadNewNPC", npcName);
}

GearPtr LoadNewSTC(const std::string& desig) {
    return Reported(LoadNewSTC_withoutErrorCheck(desig), "LoadNewSTC", desig);
}

// ---------------------------------------------------------------------------
// New NPCs

void IndividualizeNPC(GearPtr npc) {
    if (!GearPresent(npc)) return;
    if (npc->SubCom == nullptr) ExpandCharacter(npc);
    SetSAtt(npc->SA, "Name <" + RandomName() + ">");
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, Random(2));
    const int32_t a = Random(10);
    const int32_t b = Random(10);
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, a + 1 - b + RollStep(1));
    const int32_t changes = Random(5) + 1;
    for (int32_t i = 0; i < changes; ++i) {
        const auto trait = static_cast<int16_t>(Random(7) + 1);
        auto size = RollStep(8);
        if (Random(3) == 1) size = static_cast<int16_t>(-size);
        AddReputation(npc, trait, size);
    }
    SetNAtt(npc->NA, NAG_CONDITION, NAS_MORALEDAMAGE, 0);
    for (int t = 1; t <= NUMGEARSTATS; ++t) {
        const int32_t up = Random(4);
        const int32_t down = Random(4);
        npc->Stat[t] = static_cast<int16_t>(std::max<int32_t>(1, npc->Stat[t] + up - down));
    }
    ResizeCharacter(npc);
}

void SelectCombatEquipment(GearPtr npc, GearPtr equipList, int32_t epv) {
    if (!GearPresent(npc)) return;
    if (GearPtr hand = FindHand(npc, "EXPAND_RightHand"); hand != nullptr) {
        EquipInto(npc, hand, Buy(equipList, GG_WEAPON, 0, true, epv));
    }
    for (GearPtr m = npc->SubCom; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || m->G != GG_MODULE) continue;
        if (Random(100) < epv && Random(3) != 1) EquipInto(npc, m, Buy(equipList, GG_EXARMOR, m->S, false, epv));
    }
    if (GearPtr hand = FindHand(npc, "EXPAND_LeftHand"); hand != nullptr && Random(100) < epv) {
        EquipInto(npc, hand, Buy(equipList, GG_WEAPON, 0, true, epv));
    }
    if (epv > 0) AddNAtt(npc->NA, NAG_EXPERIENCE, NAS_CREDITS, epv);
}

// ---------------------------------------------------------------------------
// Start-up lists and the module

void LoadArchetypes() {
    for (StartupList* sl : STARTUP_LISTS) {
        DisposeGear(*sl->list);
        sl->loading = true;
        GearPtr list = nullptr;
        const bool read = ReadDesignFile(sl->file, list);
        sl->loading = false;
        if (!read) StartupListMissing(sl->file);
        *sl->list = list;
    }
}

void InitHvParserModule() {
    LogModuleStart("hvparser");
    LoadParserMacros();
    for (StartupList* sl : STARTUP_LISTS) {
        *sl->list = nullptr;
        Attach_SmartPointer(sl->trackedName, sl->list);
    }
    LoadArchetypes();
}

void FinishHvParserModule() {
    LogModuleFinish("hvparser");
    DisposeSAtt(Parser_Macros);
    for (StartupList* sl : STARTUP_LISTS) DisposeGear(*sl->list);
}

void ResetHvParserModule() {
    DisposeSAtt(Parser_Macros);
    for (StartupList* sl : STARTUP_LISTS) {
        DisposeGear(*sl->list);
        sl->loading = false;
    }
}
