// Gear initialisation, naming and legality: the kind dispatcher's first
// family.  Each routine looks the gear's kind up in the rule table of
// core/kindrules; the fixed answers of the game's kind table (names of the
// kinds without a name routine, "any part" for props, metaterrain and the
// abstract kinds, "weapons only" for weapon add-ons) are given here and do
// not depend on the rows.  The repair routines (CheckGear*) free what they
// remove; every other routine leaves the tree as it is, except EquipGear
// and CheckAndDeplete_RepairFuel, which say what they change.
#include "core/gearutil.h"

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/kindrules.h"
#include "core/texutil.h"
#include "core/ui4hv.h"

namespace {

// A removed gear can stay linked in its list with a kind below GG_LOWEST_PRESENT. Null gives false
// here, so callers that need a gear test for null first.
bool Marked(GearPtr g) { return g != nullptr && g->G < GG_LOWEST_PRESENT; }

// The name of the gear and of its master, as the repair routines log them.
std::string NameAtMaster(GearPtr gear) {
    // FindMaster may find no master. GearName answers null with an empty string, so such a gear
    // can still be logged.
    return Quoted(GearName(gear)) + " at " + Quoted(GearName(FindMaster(gear)));
}

// Any non-empty text counts as set, so a marker holding "0" is set too.
bool HasMarker(GearPtr gear, const char* tag) {
    return gear != nullptr && !GearSAttValue(gear, tag).empty();
}

// The gear itself or any gear of its two lists, their siblings and below.
bool MarkerAlongList(GearPtr list, const char* tag);
// Calls itself through MarkerAlongList and stops at the first hit. Siblings of the starting gear
// are not looked at, and removed gears are not skipped: a marker on one still linked below counts.
bool MarkerAlongPath(GearPtr gear, const char* tag) {
    if (gear == nullptr) return false;
    if (HasMarker(gear, tag)) return true;
    return MarkerAlongList(gear->SubCom, tag) || MarkerAlongList(gear->InvCom, tag);
}
bool MarkerAlongList(GearPtr list, const char* tag) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (MarkerAlongPath(g, tag)) return true;
    }
    return false;
}

// Name affixes of the cheat options, in the order GearName applies them.
std::string AddNameOptions(GearPtr gear, std::string name) {
    if (CHEAT_GEARNAME_ADDSCALENUMBER && gear->G != GG_CHARACTER) {
        name += " (S" + BStr(gear->Scale) + ")";
    }
    const bool classNumber = (CHEAT_GEARNAME_ADDCLASSNUMBER_GGMODULE && gear->G == GG_MODULE) ||
                             (CHEAT_GEARNAME_ADDCLASSNUMBER_GGMECHA && gear->G == GG_MECHA) ||
                             (CHEAT_GEARNAME_ADDCLASSNUMBER_GGHOLDER && gear->G == GG_HOLDER) ||
                             (CHEAT_GEARNAME_ADDCLASSNUMBER_GGCONSUMABLE && gear->G == GG_CONSUMABLE);
    if (classNumber) name += " (C" + BStr(gear->V) + ")";
    if (CHEAT_GEARNAME_ADDCLASSNUMBER_GGSUPPORT && gear->G == GG_SUPPORT) {
        // Just the first C decides. "C5 Engine" has a digit after it and stays as it is, while a
        // name without such a digit gets the class in front. The size test covers a name that ends
        // in C.
        const size_t c = name.find('C');
        const bool digitAfterC = c != std::string::npos && c + 1 < name.size() &&
                                 name[c + 1] >= '0' && name[c + 1] <= '9';
        if (!digitAfterC) {
            // Support subtype 2 is the engine; its statistic 2 set to 1 marks high output.
            const bool highOutput = gear->S == 2 && gear->Stat[2] == 1;
            name = "C" + BStr(gear->V) + (highOutput ? "H" : "") + name;
        }
    }
    return name;
}

// CheckGearRange's line for one changed field.
void LogRangeChange(GearPtr gear, const std::string& field, int16_t before, int16_t after) {
    // Tested first so that other builds skip the walks to master and root and the name lookups.
    if (!IsDebugBuild()) return;
    ErrorMessage_Fork("ERROR: CheckGearRange() " + field + " " + BStr(before) + " -> " +
                      BStr(after) + " " + NameAtMaster(gear) + " in " +
                      Quoted(GearName(FindRoot(gear))));
}

// Number of present gears of the list with the kind.
int CountKind(GearPtr list, int16_t kind) {
    // Looks at this one list, not below it, and skips removed gears still linked there.
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == kind) ++n;
    }
    return n;
}

// CheckAndDeplete_RepairFuel over one list and below.
int32_t DepleteFuelList(GearPtr& list, int16_t subtype, int32_t& amount, const std::string& format,
                        std::string& message) {
    // The total sums the full V of each matching gear as found, whether or not it is used up,
    // while amount is shared by reference across the recursion and shrinks. With amount 50 and
    // gears of 30 and 40, the first is removed, the second keeps 20, amount ends at 0 and the
    // total is 70.
    int32_t total = 0;
    GearPtr g = list;
    while (g != nullptr) {
        // Read before the body, because RemoveGear may free g.
        GearPtr next = g->Next;
        if (GearPresent(g)) {
            if (g->G == GG_REPAIRFUEL && g->S == subtype) {
                total += g->V;
                if (amount > 0) {
                    // The remainder lies between 1 and V - 1, so the cast loses nothing. An exact
                    // match takes the other branch, which removes the gear instead of leaving it
                    // with V 0.
                    if (amount < g->V) {
                        g->V = (int16_t)(g->V - amount);
                        amount = 0;
                    } else {
                        amount -= g->V;
                        // The name has to be read before the removal. A gear that is only partly
                        // used adds no text.
                        if (!format.empty()) message += ReplaceHash(format, GearName(g));
                        RemoveGear(list, g);
                    }
                }
            } else if (g->G != GG_COCKPIT) {
                total += DepleteFuelList(g->SubCom, subtype, amount, format, message);
                total += DepleteFuelList(g->InvCom, subtype, amount, format, message);
            }
        }
        g = next;
    }
    return total;
}

}  // namespace

// ---------------------------------------------------------------------------
// Masters

bool IsMasterGear(GearPtr gear) {
    return gear != nullptr &&
           (gear->G == GG_MECHA || gear->G == GG_CHARACTER || gear->G == GG_PROP);
}

// The search starts at the gear itself, so a master is its own master, even when it sits inside
// another one. Null comes back when the chain ends without one.
GearPtr FindMaster(GearPtr gear) {
    while (gear != nullptr && !IsMasterGear(gear)) gear = gear->Parent;
    return gear;
}

// This climb does not stop at a master: a gear that belongs to a character inside a mecha's module
// can yield that module.
GearPtr FindModule(GearPtr gear) {
    while (gear != nullptr && gear->G != GG_MODULE) gear = gear->Parent;
    return gear;
}

// A mecha's size is its V. Props, removed masters and gears without a master give 0.
int16_t MasterSize(GearPtr gear) {
    GearPtr master = FindMaster(gear);
    if (master == nullptr || Marked(master)) return 0;
    if (master->G == GG_MECHA) return master->V;
    if (master->G == GG_CHARACTER) {
        // Adding 2 before dividing rounds up: 12 gives 4 and 13 gives 5. The limits then hold the
        // result within 1 to 10, so a statistic of 0 gives 1 and one of 40 gives 10.
        int size = (master->Stat[2] + 2) / 3;
        if (size < 1) size = 1;
        if (size > 10) size = 10;
        return (int16_t)size;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Initialisation and names

void InitGear(GearPtr gear) {
    if (gear == nullptr) return;
    // The order matters: statistics are cleared and scale and material inherited before the kind's
    // Init runs, so Init can build on these values or replace them. The gear must already be
    // linked to its parent to inherit anything.
    for (int16_t& s : gear->Stat) s = 0;
    if (!IsMasterGear(gear) && gear->Parent != nullptr) {
        gear->Scale = gear->Parent->Scale;
        // Material passes to components alone; an inventory item takes over just the scale.
        if (IsSubCom(gear)) {
            SetNAtt(gear->NA, NAG_GEAROPS, NAS_MATERIAL,
                    NAttValue(gear->Parent->NA, NAG_GEAROPS, NAS_MATERIAL));
        }
    }
    if (auto init = RulesOfKind(gear->G).Init) init(gear);
}

// A removed gear has no generic name, so GearName with showMarked set can show it by a stored name
// only.
std::string GenericName(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return std::string();
    switch (gear->G) {
        case GG_CHARACTER: return "Character";
        case GG_COCKPIT: return "Cockpit";
        case GG_PROP: return "Prop";
        case GG_METATERRAIN: return "Scenery";
        case GG_CONSUMABLE: return "Food";
        case GG_MODIFIER: return "Platonic Form";
        case GG_WEAPONADDON: return "Weapon Accessory";
        case GG_SCENE: return "Scene " + BStr(gear->S);
        default: break;
    }
    // Tested after the switch, so a kind with a fixed name keeps it even if its number is
    // negative.
    if (gear->G < 0) return "Platonic Form";
    if (auto name = RulesOfKind(gear->G).DefaultName) return name(gear);
    return std::string();
}

// A rename wins over both stored names; I18N_USENAMEORG decides which of those two is tried first,
// and the generic name is the last resort.
std::string GearName(GearPtr gear, bool showMarked) {
    if (gear == nullptr || (!showMarked && Marked(gear))) return std::string();
    std::string name = GearSAttValue(gear, "NAME_RENAME");
    if (name.empty()) {
        const char* first = I18N_USENAMEORG ? "NAME" : "NAME_I18N";
        const char* second = I18N_USENAMEORG ? "NAME_I18N" : "NAME";
        name = GearSAttValue(gear, first);
        if (name.empty()) name = GearSAttValue(gear, second);
    }
    if (name.empty()) name = GenericName(gear);
    // The lookup comes before the affixes, since a key that already carried " (S2)" would not
    // match the plain name. The name is its own default.
    name = I18N_Name_WithDefault(name, name);
    name = AddNameOptions(gear, name);
    // Added last so that it stands in front of a class prefix as well.
    if (gear->G == GG_ABSOLUTELYNOTHING) name = "~!" + name;
    return name;
}

namespace {
// The designation attribute that applies, without the removed-gear prefix.
std::string DesigValue(GearPtr gear) {
    // A redesignation wins over the translated text, and that over the plain one.
    std::string desig = GearSAttValue(gear, "DESIG_REDESIG");
    if (desig.empty()) desig = GearSAttValue(gear, "DESIG_I18N");
    if (desig.empty()) desig = GearSAttValue(gear, "DESIG");
    return desig;
}
}  // namespace

std::string GearDesig(GearPtr gear, bool showMarked) {
    if (gear == nullptr || (!showMarked && Marked(gear))) return std::string();
    std::string desig = DesigValue(gear);
    if (gear->G == GG_ABSOLUTELYNOTHING) desig = "~!" + desig;
    return desig;
}

std::string FullGearName(GearPtr gear, bool showMarked) {
    if (gear == nullptr || Marked(gear)) return std::string();
    const std::string name = GearName(gear, showMarked);
    // A removed gear's designation text is never empty (it holds the
    // prefix), so whether it has one is asked of the attribute itself: a
    // removed gear without designation shows as its name, "~!" once.
    if (DesigValue(gear).empty()) return name;
    return GearDesig(gear, showMarked) + " " + name;
}

std::string FormatDescString(GearPtr gear) {
    if (gear == nullptr) return std::string();
    std::string source = GearSAttValue(gear, "DESC_I18N");
    if (source.empty()) source = GearSAttValue(gear, "DESC");
    std::string result;
    // hadBlank must keep describing the word that began this round. Macro arguments report into
    // the ignored flags, so the blank before \NAME, not the one before its argument, decides the
    // spacing.
    bool hadBlank = false, isMultibyte = false, ignoredBlank = false, ignoredMB = false;
    while (!source.empty()) {
        const size_t before = source.size();
        std::string word = ExtractWordForParse(source, hadBlank, isMultibyte);
        const std::string key = UpCase(word);
        // The comparison uses upper case, so \name works too. \NAME2 takes the next two words as
        // category and name, \NAME takes one; these are consumed from source and do not appear in
        // the text themselves.
        if (key == "\\NAME2") {
            const std::string category = ExtractWordForParse(source, ignoredBlank, ignoredMB);
            const std::string name = ExtractWordForParse(source, ignoredBlank, ignoredMB);
            word = I18N_Name(category, name);
        } else if (key == "\\NAME") {
            word = I18N_Name(ExtractWordForParse(source, ignoredBlank, ignoredMB));
        }
        // A word follows without a blank if it starts with punctuation, comes after $ or @, or had
        // no blank before it in the source. "Stop !" therefore becomes "Stop!".
        const bool joined = (!word.empty() && IsPunctuation((uint8_t)word[0])) ||
                            (!result.empty() && (result.back() == '$' || result.back() == '@')) ||
                            !hadBlank;
        result += joined ? word : " " + word;
        if (source.size() >= before) break;  // nothing taken: stop rather than loop
    }
    return result;
}

// ---------------------------------------------------------------------------
// Legality

bool IsLegalSlot(GearPtr slot, GearPtr item) {
    if (slot == nullptr || item == nullptr || Marked(item)) return false;
    // Abstract kinds accept any present item, before scale or type is considered.
    if (slot->G < 0) return true;
    if (IsMasterGear(slot) || slot->G == GG_METATERRAIN) {
        // General inventory compares scale alone: an item of scale 2 does not fit into a slot of
        // scale 1. The CYBER test comes later, so such items can be carried here though not worn
        // in other slots.
        return item->Scale <= slot->Scale && item->G != GG_METATERRAIN;
    }
    if (AStringHasBString(GearSAttValue(item, "TYPE"), "CYBER")) return false;
    auto legal = RulesOfKind(slot->G).LegalInvCom;
    if (legal == nullptr || !legal(slot, item)) return false;
    // The hook can only narrow what the row has allowed, and without a hook the row's answer
    // stands. The slot may have no master, so the hook can be handed null.
    if (slot->G == GG_MODULE && item->G == GG_EXARMOR && KIND_HOOKS.ArmorFitsMaster != nullptr) {
        return KIND_HOOKS.ArmorFitsMaster(item, FindMaster(slot));
    }
    return true;
}

bool IsLegalSubCom(GearPtr host, GearPtr part) {
    if (host == nullptr || part == nullptr || Marked(part)) return false;
    if (host->G < 0) return true;
    // Stands before the fixed answers, so even a prop refuses a part of larger scale.
    if (part->Scale > host->Scale) return false;
    switch (host->G) {
        case GG_PROP:
        case GG_METATERRAIN: return true;
        case GG_WEAPONADDON: return part->G == GG_WEAPON;
        default: break;
    }
    auto legal = RulesOfKind(host->G).LegalSubCom;
    // A kind without a function in its row takes no components.
    return legal != nullptr && legal(host, part);
}

// A result of 0 means no limit, not that the part is forbidden; MultiplicityCheck reads it that
// way.
int16_t MaximumInstancesAllowed(GearPtr host, int16_t kind, int16_t subtype) {
    if (host == nullptr || Marked(host)) return 0;
    switch (kind) {
        case GG_MOVESYS:
        case GG_SUPPORT:
        case GG_AMMO: return 1;
        case GG_MODULE: return subtype == 1 ? 1 : 0;  // one body module
        // NumberOfMatches counts by subtype, so this limit holds for each holder subtype
        // separately.
        case GG_HOLDER: return (host->G == GG_MODULE && host->S == 1) ? 2 : 1;
        default: return 0;
    }
}

int16_t NumberOfMatches(GearPtr host, GearPtr part, int16_t kind, int16_t subtype) {
    if (host == nullptr) return 0;
    int n = 0;
    for (GearPtr c = host->SubCom; c != nullptr; c = c->Next) {
        // Leaving out the part itself lets the same count serve a candidate and a part already
        // installed.
        if (c != part && GearPresent(c) && c->G == kind && c->S == subtype) ++n;
    }
    return (int16_t)(n > 32767 ? 32767 : n);
}

bool MultiplicityCheck(GearPtr host, GearPtr part) {
    if (host == nullptr || part == nullptr || Marked(host) || Marked(part)) return false;
    const int16_t limit = MaximumInstancesAllowed(host, part->G, part->S);
    // With one ammunition gear of subtype 3 installed, another of subtype 3 meets the limit of 1
    // and is refused, while one of subtype 4 finds no match and passes.
    if (limit > 0 && NumberOfMatches(host, part, part->G, part->S) >= limit) return false;
    const std::string slot = UpCase(GearSAttValue(part, "CYBERSLOT"));
    // A named cyber slot is exclusive among the host's components whatever their kind, ignoring
    // case. Parts that name none are done here.
    if (slot.empty()) return true;
    for (GearPtr c = host->SubCom; c != nullptr; c = c->Next) {
        if (c != part && GearPresent(c) && UpCase(GearSAttValue(c, "CYBERSLOT")) == slot) {
            return false;
        }
    }
    return true;
}

// Adds form, connector and hook tests to legality and multiplicity. CheckGearSubs applies just
// those two, so a part that fails the additional tests is not removed by it.
bool CanBeInstalled(GearPtr host, GearPtr part) {
    if (host == nullptr || part == nullptr || Marked(host) || Marked(part)) return false;
    if (!IsLegalSubCom(host, part)) return false;
    GearPtr master = FindMaster(host);
    const int16_t hostForm = master ? SAttValueToInt(master->SA, "TRANSFORM_CURRENT") : 0;
    const int16_t partForm = SAttValueToInt(part->SA, "TRANSFORM_CURRENT");
    // Forms clash only when both are above 0 and differ; 0 on either side fits any form.
    if (hostForm > 0 && partForm > 0 && hostForm != partForm) return false;
    const std::string receptacle = GearSAttValue(host, "SUBCOM_RECEPTACLE");
    const std::string plug = GearSAttValue(part, "SUBCOM_PLUG");
    // Both texts must be equal, including case. If one side alone has a connector, the part is
    // refused; if neither has, the test is passed over.
    if ((!receptacle.empty() || !plug.empty()) && receptacle != plug) return false;
    if (!MultiplicityCheck(host, part)) return false;
    if (part->G == GG_MODULE && host->G == GG_MECHA && KIND_HOOKS.FormAcceptsModule != nullptr) {
        return KIND_HOOKS.FormAcceptsModule(host->S, part->S);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Repair of trees

void CheckGearInv(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return;
    GearPtr item = gear->InvCom;
    while (item != nullptr) {
        // Saved first because the item may be freed below.
        GearPtr next = item->Next;
        if (GearPresent(item)) {
            const bool legal = IsLegalSlot(gear, item);
            // The count is taken afresh for each item, so of three legal items of one kind the
            // first two go and the last stays. Masters and metaterrain may hold several of a kind.
            const bool duplicate = legal && gear->G != GG_METATERRAIN && !IsMasterGear(gear) &&
                                   CountKind(gear->InvCom, item->G) > 1;
            if (!legal || duplicate) {
                if (IsDebugBuild()) ErrorMessage_Fork("ERROR: CheckGearInv() " + NameAtMaster(item));
                RemoveGear(gear->InvCom, item);
            }
        }
        item = next;
    }
}

void CheckGearSubs(GearPtr gear) {
    if (gear == nullptr) return;
    GearPtr part = gear->SubCom;
    while (part != nullptr) {
        GearPtr next = part->Next;
        // Marked components are left to the deferred purge, which owns them.
        if (GearPresent(part) && (!IsLegalSubCom(gear, part) || !MultiplicityCheck(gear, part))) {
            if (IsDebugBuild()) ErrorMessage_Fork("ERROR: CheckGearSubs() " + NameAtMaster(part));
            RemoveGear(gear->SubCom, part);
        }
        part = next;
    }
}

void CheckGearRange(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return;
    const Gear before = *gear;  // only the twelve fields are compared
    // Runs before the list checks, because legality depends on the kind, subtype and scale that it
    // may correct.
    if (auto check = RulesOfKind(gear->G).CheckRange) check(gear);
    if (before.G != gear->G) LogRangeChange(gear, "G", before.G, gear->G);
    if (before.S != gear->S) LogRangeChange(gear, "S", before.S, gear->S);
    if (before.V != gear->V) LogRangeChange(gear, "V", before.V, gear->V);
    if (before.Scale != gear->Scale) LogRangeChange(gear, "Scale", before.Scale, gear->Scale);
    for (int i = 1; i <= NUMGEARSTATS; ++i) {
        if (before.Stat[i] != gear->Stat[i]) {
            LogRangeChange(gear, "Stat[" + BStr(i) + "]", before.Stat[i], gear->Stat[i]);
        }
    }
    // Abstract kinds keep their lists unchecked. For the others just the direct children are
    // tested, so a whole tree needs a call for each gear.
    if (gear->G >= 0) {
        CheckGearInv(gear);
        CheckGearSubs(gear);
    }
}

// Returning the item itself means it was refused and not inserted. Null means nothing was
// displaced or an argument was null or removed. Any other result is the old gear, unlinked but not
// freed, which the caller must take over.
GearPtr EquipGear(GearPtr slot, GearPtr item) {
    if (slot == nullptr || item == nullptr || Marked(slot) || Marked(item)) return nullptr;
    if (!IsLegalSlot(slot, item)) return item;
    GearPtr displaced = nullptr;
    // Searched before the insertion, or the new item could be found as the one to displace. If
    // several match, the last in the list is taken.
    for (GearPtr g = slot->InvCom; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == item->G) displaced = g;
    }
    InsertInvCom(slot, item);
    if (displaced != nullptr) DelinkGear(slot->InvCom, displaced);
    return displaced;
}

// True if the part or a gear between it and the master hangs in an inventory list. The master's
// own link is not tested, so being carried itself does not make its parts external.
bool IsExternalPart(GearPtr master, GearPtr part) {
    if (master == nullptr || part == nullptr || Marked(master) || Marked(part)) return false;
    for (GearPtr g = part; g != nullptr && g != master; g = g->Parent) {
        if (IsInvCom(g)) return true;
    }
    return false;
}

bool DisallowSelling(GearPtr gear) { return HasMarker(gear, TAG_DISALLOWSELLING); }
bool DisallowDropping(GearPtr gear) { return HasMarker(gear, TAG_DISALLOWDROPPING); }
bool DisallowTransfering(GearPtr gear) { return HasMarker(gear, TAG_DISALLOWTRANSFERING); }

// Covers everything inside the gear too, unlike DisallowSelling, which asks the gear alone.
bool CheckAlongPath_DisallowSelling(GearPtr gear) {
    return MarkerAlongPath(gear, TAG_DISALLOWSELLING);
}
bool CheckAlongPath_DisallowDropping(GearPtr gear) {
    return MarkerAlongPath(gear, TAG_DISALLOWDROPPING);
}
bool CheckAlongPath_DisallowTransfering(GearPtr gear) {
    return MarkerAlongPath(gear, TAG_DISALLOWTRANSFERING);
}

int32_t CheckAndDeplete_RepairFuel(GearPtr gear, int16_t subtype, int32_t amount,
                                   const std::string& format, std::string& message) {
    if (gear == nullptr || Marked(gear)) return 0;
    // Inventory is used up before components, and the gear itself is not considered. The result is
    // the stock before use: less than amount means a shortage, though what was found is already
    // spent. An amount of 0 merely counts.
    int32_t total = DepleteFuelList(gear->InvCom, subtype, amount, format, message);
    total += DepleteFuelList(gear->SubCom, subtype, amount, format, message);
    return total;
}

// ---------------------------------------------------------------------------

void InitGearUtilModule() { LogModuleStart("gearutil"); }
void FinishGearUtilModule() { LogModuleFinish("gearutil"); }
