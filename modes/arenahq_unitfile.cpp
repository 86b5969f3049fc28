// The arena unit's file and the rules over the unit that need no screen:
// reading, writing and reloading the unit, the mecha's pilot, and the
// arena's prices.  Kept apart from the screens so that the unit-file fuzz
// target links without a front end.
#include <algorithm>
#include <climits>
#include <sstream>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/userfiles.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/arenahq.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/userfile.h"

namespace {

bool IsUnit(GearPtr g) { return GearPresent(g) && g->G == GG_UNIT; }

int16_t Shopping(GearPtr unit) { return SkillValue(unit, NAS_SHOPPING_SKILL); }

}  // namespace

// Only the first gear of the stream can be the unit; any siblings after it are freed. A truncated
// stream may still return a unit, so the caller has to look at the flag.
GearPtr ReadUnit(std::istream& in, const std::string& path, bool& truncated) {
    truncated = false;
    GearPtr list = ReadCGears(in, &truncated);
    if (list == nullptr || list->G != GG_UNIT) {
        ErrorMessage_Fork("WARNING: " + Quoted(path) + " holds no arena unit.");
        DisposeGear(list);
        return nullptr;
    }
    GearPtr rest = list->Next;
    // Cut before the rest is freed, or the returned unit would keep a Next pointing at freed
    // gears.
    list->Next = nullptr;
    DisposeGear(rest);
    return list;
}

GearPtr ReadWholeUnitFile(const std::string& path, const std::string& routine, bool missingIsError) {
    std::string text;
    if (!ReadUserFile(routine, path, GEAR_FILE_CAP, text, missingIsError)) return nullptr;
    TextViewStream in(text);
    bool truncated = false;
    GearPtr unit = ReadUnit(in, path, truncated);
    // ReadUnit() hands over what it could read even from a cut-off file. Such a unit is refused
    // here, because using and saving it would replace the file with the shorter version.
    if (unit != nullptr && truncated) {
        ErrorMessage_Fork("ERROR: " + routine + "(): " + Quoted(MaskControlBytes(path)) +
                          " ends before the unit is complete; it is not used and stays as it is.");
        DisposeGear(unit);
        return nullptr;
    }
    return unit;
}

std::string UnitFileText(GearPtr unit) {
    if (unit == nullptr) return std::string();
    // The unit alone, never its siblings.
    GearPtr next = unit->Next;
    // The link is cut just for the writing and restored right after, so the caller's list is
    // unchanged.
    unit->Next = nullptr;
    std::ostringstream out;
    WriteCGears(out, unit);
    unit->Next = next;
    return out.str();
}

// The path follows the unit's current name, so saving and reloading meet at the same file only
// while the name stays the same.
std::string UnitFileName(GearPtr unit) { return SAVE_UNIT_BASE + TextEncode(GearName(unit) + ".txt"); }

bool SaveUnit(GearPtr unit) {
    if (!IsUnit(unit)) return false;
    // Set before the text is made, so the version stamp goes into the file.
    SetSAtt(unit->SA, "VERSION_RUNNING <" + VERSION_ALL + ">");
    const std::string path = UnitFileName(unit);
    if (PlatformWriteFileAtomic(NativePath(path), UnitFileText(unit))) return true;
    ErrorMessage("ERROR: SaveUnit(): cannot write " + Quoted(path) + "; the old file stays.");
    return false;
}

bool ReloadUnit(GearPtr& unit) {
    if (!IsUnit(unit)) return false;
    const std::string path = UnitFileName(unit);
    // The replacement is read in full before the old unit is touched, so a failure leaves the
    // caller's unit intact.
    GearPtr fresh = ReadWholeUnitFile(path, "ReloadUnit", false);
    if (fresh == nullptr) {
        ErrorMessage_Fork("WARNING: ReloadUnit(): " + Quoted(path) + " cannot be read; the unit stays as it is.");
        return false;
    }
    GearPtr old = unit;
    // The new unit takes over the old one's siblings, and the old link is cut so that freeing the
    // old unit can't take them along. Other pointers into the old unit are dead after this.
    fresh->Next = old->Next;
    old->Next = nullptr;
    unit = fresh;
    DisposeGear(old);
    return true;
}

GearPtr FindMechasPilot(GearPtr unit, GearPtr mecha) {
    if (!GearPresent(unit) || !GearPresent(mecha)) return nullptr;
    const std::string wanted = UpCase(GearSAttValue(mecha, "pilot"));
    for (GearPtr c = unit->SubCom; c != nullptr; c = c->Next) {
        if (!GearPresent(c) || c->G != GG_CHARACTER) continue;
        const std::string named = GearSAttValue(c, "NAME");
        // Names are compared without regard to case, with GearName() standing in for a missing
        // "NAME". The first match wins.
        if (UpCase(!named.empty() ? named : GearName(c)) == wanted) return c;
    }
    // A lookup that fails also changes the mecha: the stale link is blanked. Call this while the
    // characters are in unit->SubCom.
    SetSAtt(mecha->SA, "pilot <>");
    return nullptr;
}

void DetachMekChar(GearPtr unit, GearPtr& list) {
    while (list != nullptr) {
        GearPtr g = list;
        // Taking the head off each time empties the list and leaves the caller's pointer null.
        DelinkGear(list, g);
        if (g->G == GG_CHARACTER) {
            InsertSubCom(unit, g);
        } else {
            InsertInvCom(unit, g);
        }
    }
}

namespace arena {

int32_t PurchasePrice(GearPtr unit, GearPtr design) {
    int64_t price = GearValue(design);
    const int16_t shopping = Shopping(unit);
    // Up to 10 the full price holds; each point above takes off 2 percent, at most 40. For a value
    // of 1000, Shopping 20 gives 800, and 30 or more gives 600.
    if (shopping > 10) {
        const int64_t discount = std::min<int64_t>((shopping - 10) * 2, 40);
        price = price * (100 - discount) / 100;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(price, 1, INT32_MAX));
}

int32_t SellingPrice(GearPtr unit, GearPtr gear) {
    int64_t price = static_cast<int64_t>(GearValue(gear)) * PercentDamaged(gear) / 100;
    if (!NotDestroyed(gear)) price /= 3;
    // The share runs from 20 to 60 percent. A value of 1000 with PercentDamaged() at 50 gives 500,
    // and Shopping 25 makes the share 35, so 175 is paid.
    const int64_t share = std::clamp<int64_t>(Shopping(unit) - 10, 0, 40) + 20;
    price = price * share / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(price, 1, INT32_MAX));
}

}  // namespace arena
