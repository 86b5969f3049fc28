// Gear descriptions: the one-line technical texts of damage.h.  Each text is
// built piece by piece in a fixed order (the reader scans them left to right
// in shop lists), then cut to 255 bytes at a character boundary.  Nothing is
// stored; the fixed words are read from DAMAGE_STRINGS on every call.
#include <string>

#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvguard.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "ui/frontend.h"

namespace {

std::string DescText(const std::string& key) { return SAttValue(DAMAGE_STRINGS, key); }

bool IsRangedWeapon(int16_t s) { return s == GS_BALLISTIC || s == GS_BEAMGUN || s == GS_MISSILE; }
// Beam guns count as ranged but not here, so WeaponPart gives them range bands and no shot count.
bool UsesMagazine(int16_t s) { return s == GS_BALLISTIC || s == GS_MISSILE; }

// The attribute text without the blanks its assembly leaves at the ends (a
// weapon whose ammunition has no "TYPE" gives a lone blank).
std::string TrimmedAttributes(GearPtr gear) {
    std::string a = WeaponAttackAttributes(gear);
    const size_t first = a.find_first_not_of(" \t");
    // A text of nothing but blanks has to leave here, because substr with npos as its start would
    // throw.
    if (first == std::string::npos) return "";
    const size_t last = a.find_last_not_of(" \t");
    // The length counts both ends: for " A B " first is 1 and last is 3, so 3 characters are kept.
    return a.substr(first, last - first + 1);
}

// " ???" for a mystery attack, else a blank and the attributes upper-cased.
std::string AttributePiece(GearPtr gear) {
    const std::string a = TrimmedAttributes(gear);
    // The mystery attribute is tested first and replaces the whole text, so none of the other
    // attributes are given away beside it.
    if (HasAttackAttribute(a, AA_MYSTERY)) return " ???";
    if (a.empty()) return "";
    return " " + UpCase(a);
}

// " RNG:" and the bands r-2r-3r, or r-2r for a LINE attack.
std::string RangeBands(int16_t r, const std::string& attributes) {
    // The bands are plain multiples of the range passed in: 5 gives " RNG:5-10-15", and a LINE
    // attack stops at " RNG:5-10". Callers apply ScaleRange first, so the scale is already in
    // every band.
    std::string d = " RNG:" + BStr(r) + "-" + BStr(2 * (int32_t)r);
    if (!HasAttackAttribute(attributes, AA_LINEATTACK)) d += "-" + BStr(3 * (int32_t)r);
    return d;
}

// Builds the weapon's figures in display order. In caliber mode the loaded ammunition can replace
// the weapon's own values: range and accuracy for missiles, and the shot capacity for both
// magazine kinds. Without loaded ammunition the weapon's own statistics stand.
std::string WeaponPart(GearPtr weapon) {
    std::string d;
    const bool caliber = CaliberModeFor(weapon);
    GearPtr loaded = LocateGoodAmmo(weapon);
    GearPtr master = FindMaster(weapon);
    // The scale is shown where it can't be taken for granted: when it differs from the master's
    // or, on a weapon without a master, when it is above 0. A scale 1 weapon on a scale 1 master
    // prints nothing; the same weapon lying loose prints " SF:1".
    if ((master != nullptr && master->Scale != weapon->Scale) || (master == nullptr && weapon->Scale > 0))
        d += " SF:" + BStr(weapon->Scale);
    const std::string attributes = TrimmedAttributes(weapon);
    if (IsRangedWeapon(weapon->S)) {
        int16_t range = weapon->Stat[STAT_RANGE];
        // A range of 0 on the missile means it has none of its own, so the launcher's range is
        // kept.
        if (caliber && weapon->S == GS_MISSILE && loaded != nullptr && loaded->Stat[STAT_RANGE] > 0)
            range = loaded->Stat[STAT_RANGE];
        // Scaling comes before the bands are formed: range 4 at scale 1 becomes 8 and prints
        // 8-16-24.
        d += RangeBands(ScaleRange(range, weapon->Scale), attributes);
    } else if (HasAttackAttribute(attributes, AA_EXTENDED)) {
        // An EXTENDED weapon that isn't ranged gets a single reach instead of bands. It starts
        // from 2 and doubles with each scale step, so scale 2 prints 8.
        d += " RNG:" + BStr(ScaleRange(2, weapon->Scale));
    }
    int16_t accuracy = weapon->Stat[STAT_ACCURACY];
    // The missile's accuracy replaces the weapon's rather than adding to it, and 0 means no value.
    // A launcher at +1 shows -1 with a -1 missile but stays at +1 with a 0 missile.
    if (caliber && weapon->S == GS_MISSILE && loaded != nullptr && loaded->Stat[STAT_ACCURACY] != 0)
        accuracy = loaded->Stat[STAT_ACCURACY];
    d += " ACC:" + SgnStr(accuracy);
    d += " SPD:" + BStr(weapon->Stat[STAT_RECHARGE]);
    // The statistic holds the shots beyond the first, hence the added 1: a value of 2 prints "
    // BV:3", and 0 prints nothing.
    if ((weapon->S == GS_BALLISTIC || weapon->S == GS_BEAMGUN) && weapon->Stat[STAT_BURSTVALUE] > 0)
        d += " BV:" + BStr(weapon->Stat[STAT_BURSTVALUE] + 1);
    if (UsesMagazine(weapon->S)) {
        // Shots left are counted in the loaded ammunition, so in caliber mode the total comes from
        // that same ammunition. Otherwise the total is the weapon's magazine size.
        const int16_t capacity =
            (caliber && loaded != nullptr) ? loaded->Stat[STAT_AMMOPRESENT] : weapon->Stat[STAT_MAGAZINE];
        d += " " + BStr(AmmoRemaining(weapon)) + "/" + BStr(capacity) + "a";
    }
    d += AttributePiece(weapon);
    if (caliber) {
        const std::string i18n = GearSAttValue(weapon, SATT_CALIBERI18N);
        const std::string plain = GearSAttValue(weapon, SATT_CALIBER);
        // At most one caliber is shown: the translated text wins over the plain one, and with
        // neither no empty brackets appear.
        if (!i18n.empty()) d += " <" + i18n + ">";
        else if (!plain.empty()) d += " <" + plain + ">";
    }
    return d;
}

// Adds the figures that belong to the ammunition itself. A missile shows range and accuracy in
// caliber mode, where WeaponPart also reads them from it.
std::string AmmoPart(GearPtr ammo) {
    std::string d;
    const std::string attributes = TrimmedAttributes(ammo);
    if (CaliberModeFor(ammo) && ammo->S == GS_MISSILE) {
        // A missile without a range prints no bands, which matches WeaponPart falling back to the
        // launcher's range.
        const int16_t r = ScaleRange(ammo->Stat[STAT_RANGE], ammo->Scale);
        if (r > 0) d += RangeBands(r, attributes);
        if (ammo->Stat[STAT_ACCURACY] != 0) d += " ACC:" + SgnStr(ammo->Stat[STAT_ACCURACY]);
    }
    // Grenades show the letter T instead of range bands, and a burst figure with the same added 1
    // as weapons.
    if (ammo->S == GS_GRENADE) {
        d += " RNG:T";
        if (ammo->Stat[STAT_BURSTVALUE] > 0) d += " BV:" + BStr(ammo->Stat[STAT_BURSTVALUE] + 1);
    }
    // The gear stores its full load and, separately, the shots spent; what is left is the
    // difference. A load of 20 with 5 spent prints " 15/20a".
    const int32_t left = (int32_t)ammo->Stat[STAT_AMMOPRESENT] - NAttValue(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
    d += " " + BStr(left) + "/" + BStr(ammo->Stat[STAT_AMMOPRESENT]) + "a";
    d += AttributePiece(ammo);
    return d;
}

std::string SkillNameText(int16_t skill) {
    // The check keeps the index inside SKILLMAN, since the number comes from a gear's statistic
    // and may be anything.
    if (skill < 1 || skill > NUMSKILL) return I18N_Name("SkillMan", "Unknown Skill");
    return I18N_Name("SkillMan", SKILLMAN[skill].Name);
}

// " " and the description of every component, in order.
std::string ComponentsText(int32_t comTime, GearPtr gear) {
    std::string d;
    // Each component is described through ExtendedDescriptionAt, which comes back here for its own
    // components, so the whole subtree is walked depth first. The walk ends once the text is past
    // the limit, because CutText would drop the rest. Passing false keeps scale, size and price
    // out of nested texts.
    for (GearPtr c = gear->SubCom; c != nullptr && d.size() <= MAX_TEXT_LENGTH; c = c->Next)
        if (GearPresent(c)) d += " " + ExtendedDescriptionAt(comTime, c, false);
    return d;
}

// Picks the text by kind. Kinds that return their own text alone, such as weapons and modifiers,
// don't list their components; shields and weapon add-ons put their own text first and the
// components after it.
std::string KindText(int32_t comTime, GearPtr gear) {
    switch (gear->G) {
        case GG_WEAPON:
        case GG_AMMO: return WeaponDescription(gear);
        // The V of a personal communicator is its function level. Other electronics have no text
        // of their own and show their components.
        case GG_ELECTRONICS: return gear->S == GS_PCS ? PCSDescription(gear->V) : ComponentsText(comTime, gear);
        case GG_MOVESYS: return MoveSysDescription(gear);
        case GG_MODIFIER: return ModifierDescription(gear);
        case GG_USABLE: return UsableDescription(gear);
        case GG_REPAIRFUEL: return RepairFuelDescription(gear);
        case GG_SHIELD: return ShieldDescription(gear) + ComponentsText(comTime, gear);
        case GG_WEAPONADDON: return WAODescription(gear) + ComponentsText(comTime, gear);
        case GG_SUPPORT: {
            std::string d = ReplaceHash(DescText("SupportDesc"), BStr(gear->V));
            if (CHEAT_EXTENDEDDESCRIPTION_SHOWHIGHOUTPUT && gear->Stat[STAT_ENGINESUBTYPE] == EST_HIGHOUTPUT)
                d += " HighOutput";
            return d;
        }
        // The empty text is deliberate: falling through to the default would list everything built
        // into the module.
        case GG_MODULE: return "";
        default: return ComponentsText(comTime, gear);
    }
}

}  // namespace

std::string BasicWeaponDesc(GearPtr gear) {
    if (!GearPresent(gear)) return "";
    std::string d = DCName(WeaponDC(gear, 0), gear->Scale);
    // The range test also guards the index into DEFAULTWEAPONNAME. Gears outside it show the
    // damage class alone.
    if (gear->G == GG_WEAPON && gear->S >= GS_MELEE && gear->S <= GS_MISSILE)
        d += " " + I18N_Name("DefaultWeaponName", DEFAULTWEAPONNAME[gear->S]);
    return CutText(d);
}

std::string WeaponDescription(GearPtr gear) {
    if (!GearPresent(gear)) return "";
    std::string d = BasicWeaponDesc(gear);
    if (gear->G == GG_WEAPON) d += WeaponPart(gear);
    else if (gear->G == GG_AMMO) d += AmmoPart(gear);
    // The arc number is part of the key, so an arc of 1 reads WEAPONINFO_ARC1.
    d += " ARC:" + DescText("WEAPONINFO_ARC" + BStr(WeaponArc(gear)));
    return CutText(d);
}

std::string WAODescription(GearPtr addon) {
    if (!GearPresent(addon)) return "";
    std::string d = DescText("WAO_" + BStr(addon->S));
    // V is the add-on's damage class bonus. Each bonus carries its sign, and a zero is left out.
    if (addon->V != 0) d += " DC:" + SgnStr(addon->V);
    if (addon->Stat[STAT_RANGE] != 0) d += " RNG:" + SgnStr(addon->Stat[STAT_RANGE]);
    if (addon->Stat[STAT_ACCURACY] != 0) d += " ACC:" + SgnStr(addon->Stat[STAT_ACCURACY]);
    if (addon->Stat[STAT_RECHARGE] != 0) d += " SPD:" + SgnStr(addon->Stat[STAT_RECHARGE]);
    d += AttributePiece(addon);
    return CutText(d);
}

std::string PCSDescription(int16_t level) {
    std::string d;
    // A level includes the functions of all lower ones: level 3 joins PCS_Fun1, PCS_Fun2 and
    // PCS_Fun3. No separator is added, so any spacing must be in the texts themselves.
    for (int16_t n = 1; n <= level && d.size() <= MAX_TEXT_LENGTH; ++n) d += DescText("PCS_Fun" + BStr(n));
    return CutText(d);
}

std::string MoveSysDescription(GearPtr movesys) {
    if (!GearPresent(movesys)) return "";
    // An S outside the table leaves the name blank, while the class and its number still appear.
    const char* name = (movesys->S >= 1 && movesys->S <= NUMMOVESYS) ? MOVESYSMAN[movesys->S].Name : "";
    return CutText(DescText("MoveSys_Class") + " " + BStr(movesys->V) + " " + name);
}

std::string ModifierDescription(GearPtr modifier) {
    if (!GearPresent(modifier)) return "";
    std::string d;
    if (modifier->S == GS_STATMODIFIER) {
        for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) {
            if (modifier->Stat[i] == 0) continue;
            if (!d.empty()) d += ", ";
            d += SgnStr(modifier->Stat[i]) + " " + I18N_Name("StatName", StatName[i]);
        }
    } else if (modifier->S == GS_SKILLMODIFIER) {
        d = SkillNameText(modifier->Stat[STAT_SKILLTOMODIFY]) + " " + SgnStr(modifier->Stat[STAT_SKILLMODBONUS]);
    }
    // Trauma follows either form of modifier, or stands alone. A skill modifier of +3 on Dodge
    // with V 2 reads "Dodge +3, 2 Trauma."
    if (modifier->V > 0) {
        if (!d.empty()) d += ", ";
        d += BStr(modifier->V) + " Trauma";
    }
    // A modifier with nothing to report stays an empty text instead of a lone full stop.
    if (!d.empty()) d += ".";
    return CutText(d);
}

std::string ShieldDescription(GearPtr shield) {
    if (!GearPresent(shield)) return "";
    return CutText(DescText("Shield_Desc") + SgnStr(shield->Stat[STAT_SHIELDBONUS]));
}

std::string UsableDescription(GearPtr item) {
    if (!GearPresent(item)) return "";
    // The bonus is filled in first, and the second call puts the range into what the first one
    // left.
    const std::string once = ReplaceHash(DescText("Usable_Desc"), BStr(item->Stat[STAT_USEBONUS]));
    return CutText(ReplaceHash(once, BStr(item->Stat[STAT_USERANGE])));
}

std::string RepairFuelDescription(GearPtr fuel) {
    if (!GearPresent(fuel)) return "";
    // S is the number of the skill the fuel serves, checked before it is used as an index. The
    // name is taken straight from the table, not translated as in SkillNameText.
    const char* skill = (fuel->S >= 1 && fuel->S <= NUMSKILL) ? SKILLMAN[fuel->S].Name : "";
    return CutText(std::string(skill) + " " + BStr(fuel->V) + " DP");
}

std::string IntrinsicsDescription(GearPtr gear) {
    if (!GearPresent(gear)) return "";
    std::string d;
    // The names follow the intrinsic numbers, not the order in which the gear got them.
    for (int16_t n = 1; n <= NUMINTRINSIC; ++n) {
        if (!PartHasIntrinsic(gear, n)) continue;
        if (!d.empty()) d += ", ";
        d += MsgString("INTRINSIC_" + BStr(n));
    }
    return CutText(d);
}

std::string ExtendedDescriptionAt(int32_t comTime, GearPtr gear, bool showExtras) {
    if (!GearPresent(gear)) return "";
    std::string d = KindText(comTime, gear);
    const std::string intrinsics = IntrinsicsDescription(gear);
    // The comma is added only after a kind text; a module, which has none, starts with its
    // intrinsics.
    if (!intrinsics.empty()) d += d.empty() ? intrinsics : ", " + intrinsics;
    d += " cmx:" + BStr(ComponentComplexity(gear)) + ".";
    if (SAttValueToInt(gear->SA, SATT_TRANSFORMABLE) > 0) {
        // The current form's number completes the key of its name: form 2 reads the name key
        // ending in 2.
        const int16_t form = SAttValueToInt(gear->SA, SATT_TRANSFORM_CURRENT);
        d += " Form:" + GearSAttValue(gear, SATT_TRANSFORM_NAME_ + BStr(form));
    }
    const int16_t separable = SAttValueToInt(gear->SA, SATT_SEPARABLE);
    if (separable > 0) {
        d += " Purge Mode:";
        // Only modes that have a text are listed, by number: with 3 modes of which 1 and 3 are
        // filled, the piece is " Purge Mode:1.3."
        for (int16_t i = 1; i <= separable && d.size() <= MAX_TEXT_LENGTH; ++i)
            if (!GearSAttValue(gear, SATT_SEPARATE_ + BStr(i)).empty()) d += BStr(i) + ".";
    }
    if (CHEAT_SHOW_WEAPONRECHARGE && gear->G == GG_WEAPON) {
        const int16_t recharge = RechargeTime(gear, 0);
        if (recharge > 0) {
            // The attribute is compared with the clock as the time at which the weapon is ready:
            // 120 at clock 100 leaves 20, and a time already past counts as 0. The subtraction is
            // done in 64 bits so that extreme values can't overflow.
            int64_t left = (int64_t)NAttValue(gear->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE) - comTime;
            if (left < 0) left = 0;
            d += " Recharge: " + BStr(left) + "/" + BStr(recharge);
        }
    }
    if (showExtras) {
        if (CHEAT_SHOW_SF) d += " SF:" + BStr(gear->Scale);
        if (CHEAT_SHOW_SIZE) d += " Size:" + BStr(gear->V);
        if (CHEAT_SHOW_PV) d += " PV:" + BStr(GearValue(gear));
    }
    return CutText(d);
}
