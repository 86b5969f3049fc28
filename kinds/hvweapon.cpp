// Weapons, ammunition and weapon add-ons: see hvweapon.h.
#include "kinds/hvweapon.h"

#include <algorithm>
#include <limits>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmodule.h"

namespace {

// Computes names, hit points, mass, price and fit for weapons, ammunition and add-ons, and
// corrects fields that are out of range. InitHvWeaponModule enters the functions into the kind
// table and sets one hook. Ammunition figures rest on ShotsLeft, so a rising spent count lowers a
// clip's mass and price and changes its name. Prices share AttackAttributeValue, a factor in
// tenths, and NotGoodAmmo decides which clip a weapon accepts.
void Clamp(int16_t& field, int16_t lo, int16_t hi) { field = std::clamp(field, lo, hi); }

bool IsWeapon(GearPtr gear) { return GearPresent(gear) && gear->G == GG_WEAPON; }

// Weapons that shoot: ballistic weapons, beam guns and missile launchers.
bool IsRangedKind(int16_t s) { return s == GS_BALLISTIC || s == GS_BEAMGUN || s == GS_MISSILE; }

// The loaded count stays fixed and spent shots are counted apart: 10 loaded and 3 spent leave 7.
// The result is not held at zero, and ammo must not be null.
int32_t ShotsLeft(GearPtr ammo) {
    return (int32_t)ammo->Stat[STAT_AMMOPRESENT] - NAttValue(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
}

bool HasCaliberText(GearPtr gear) {
    return !GearSAttValue(gear, SATT_CALIBER).empty() || !GearSAttValue(gear, SATT_CALIBERI18N).empty();
}

// A gear's two caliber texts, upper-cased, each standing in for the other
// when it is missing.
struct CaliberTexts {
    std::string cal, i18n;
};
// After the two substitutions the texts are either both filled or both empty, which lets
// NotGoodAmmo compare them without asking which one was given.
CaliberTexts ReadCalibers(GearPtr gear) {
    CaliberTexts t{UpCase(GearSAttValue(gear, SATT_CALIBER)), UpCase(GearSAttValue(gear, SATT_CALIBERI18N))};
    if (t.cal.empty()) t.cal = t.i18n;
    if (t.i18n.empty()) t.i18n = t.cal;
    return t;
}

// The whole next word of the line when it is a decimal number (which is then
// taken off the line); otherwise the line is left alone and 0 comes back.
int32_t TakeNumberIfAny(std::string& line) {
    // The word is taken from a copy first, so the caller's line is still whole if the word proves
    // not to be a number.
    std::string rest = line;
    const std::string word = ExtractWord(rest);
    if (word.empty()) return 0;
    size_t i = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    // A sign with no digits after it is not a number.
    if (i >= word.size()) return 0;
    for (; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return 0;
    return ExtractValue(line);
}

// The fraction T / B of the weapon price.  Scaling reduces both by 100 while
// either is above 100000, but never while B is below 100: reducing a small B
// would make it 0 and the price a division by zero.
struct PriceFraction {
    int64_t T = 1, B = 1;
    // For example 150000 / 500 becomes 1500 / 5 and stops there, since B is now below 100. Integer
    // division drops the remainders, so the order of the factors can change a price slightly.
    void Scale(int64_t n, int64_t d) {
        Multiply(n, d);
        while ((T > 100000 || B > 100000) && B >= 100) {
            T /= 100;
            B /= 100;
        }
    }
    // Multiplies without reducing; T and B may stay large until the next Scale call.
    void Multiply(int64_t n, int64_t d) {
        T = SatMul(T, n);
        B = SatMul(B, d);
    }
};

int32_t WeaponMassRow(GearPtr g) { return WeaponBaseMass(g); }
int64_t WeaponValueRow(GearPtr g) { return WeaponValue(g); }
int32_t AmmoMassRow(GearPtr g) { return AmmoBaseMass(g); }
int64_t AmmoValueRow(GearPtr g) { return AmmoValue(g); }
int64_t AddOnValueRow(GearPtr g) { return WeaponAddOnCost(g); }
int16_t StatusStatModHook(int16_t status, int16_t stat) {
    // Checked before indexing, so an unknown status or statistic simply changes nothing.
    if (status < 1 || status > NUM_STATUS_FX || stat < 1 || stat > 8) return 0;
    return SX_STATMOD[status][stat];
}

}  // namespace

// Scale 0 leaves the value alone, scale 1 doubles it, and each further scale multiplies by 5: DC 4
// at scale 3 is 4 x 2 x 5 x 5 = 200.
int32_t ScaleDC(int32_t dc, int32_t scale) {
    int64_t v = dc;
    if (scale >= 1) {
        v *= 2;
        // Stopping once a positive value passes V_MAX keeps a very large scale from overflowing 64
        // bits.
        for (int32_t s = 2; s <= scale && v <= V_MAX; ++s) v *= 5;
    }
    return Clamp32(v);
}

// Gives "DC5" at scale 0 and "DC5x10" at scale 2; the second number is the scale's multiplier, not
// the product.
std::string DCName(int32_t dc, int32_t scale) {
    std::string name = "DC";
    name += BStr(dc);
    if (scale > 0) {
        name += 'x';
        name += BStr(ScaleDC(1, scale));
    }
    return name;
}

void InitWeapon(GearPtr weapon) {
    if (!GearPresent(weapon)) return;
    // The starting range grows with V at a rate set by the kind: V 6 gives 3 for a ballistic
    // weapon and 5 for both a beam gun and a missile launcher. Other kinds keep the range they
    // have.
    switch (weapon->S) {
        case GS_BALLISTIC:
            weapon->Stat[STAT_RANGE] = Clamp16((weapon->V + 1) / 2);
            weapon->Stat[STAT_MAGAZINE] = 10;
            break;
        case GS_BEAMGUN: weapon->Stat[STAT_RANGE] = Clamp16(weapon->V / 2 + 2); break;
        case GS_MISSILE:
            weapon->Stat[STAT_RANGE] = Clamp16(weapon->V / 3 + 3);
            weapon->Stat[STAT_MAGAZINE] = 10;
            break;
        default: break;
    }
    weapon->Stat[STAT_RECHARGE] = 2;
}

void InitAmmo(GearPtr ammo) {
    if (!GearPresent(ammo)) return;
    // The clip must already be attached to its weapon when this runs, or it gets a single shot and
    // no name.
    GearPtr weapon = ammo->Parent;
    if (IsWeapon(weapon)) {
        ammo->Stat[STAT_AMMOPRESENT] = weapon->Stat[STAT_MAGAZINE];
        SetSAtt(ammo->SA, "NAME <" + GearSAttValue(weapon, "NAME") + " Clip>");
        SetSAtt(ammo->SA, "NAME_I18N <" + GearName(weapon) + " Clip>");
    } else {
        ammo->Stat[STAT_AMMOPRESENT] = 1;
    }
    // The same value that CheckAmmoRange falls back to for a grenade.
    ammo->Stat[STAT_GRENADESKILL] = 2;
}

std::string WeaponName(GearPtr weapon) {
    if (!GearPresent(weapon)) return "";
    if (weapon->G != GG_WEAPON) return "Other";
    // Clamped because the kind indexes the name table and may not have been range-checked yet.
    const int16_t kind = std::clamp<int16_t>(weapon->S, GS_MELEE, GS_MISSILE);
    return DCName(weapon->V, weapon->Scale) + " " + DEFAULTWEAPONNAME[kind];
}

std::string AmmoName(GearPtr ammo) {
    if (!GearPresent(ammo)) return "";
    std::string name = DCName(ammo->V, ammo->Scale);
    if (CaliberModeFor(ammo)) {
        name += ' ';
        name += GearSAttValue(ammo, SATT_CALIBER);
    }
    name += ammo->S == GS_MISSILE ? " Missile" : " Round";
    // Shots left, not loaded, set both the plural and the number: V 5 at scale 0 reads "DC5 Rounds
    // x 10", and "DC5 Round x 1" when one remains.
    const int32_t left = ShotsLeft(ammo);
    if (left > 1) name += "s";
    name += " x ";
    name += BStr(left);
    return name;
}

int16_t WeaponBaseDamage(GearPtr weapon) {
    if (!GearPresent(weapon)) return 0;
    if (weapon->S == GS_EMELEE) return Clamp16((weapon->V + 1) / 2);
    // Callers that need a real quantity must treat this kind apart, as WeaponBaseMass does.
    if (weapon->S == GS_MISSILE) return -1;
    return weapon->V;
}

int16_t WeaponBaseMass(GearPtr weapon) {
    if (!GearPresent(weapon)) return 0;
    // Decided before WeaponBaseDamage is asked, since its -1 for launchers would become a negative
    // mass.
    if (weapon->S == GS_MISSILE || weapon->S == GS_EMELEE) return 1;
    if (weapon->S == GS_BALLISTIC) return Clamp16((int32_t)WeaponBaseDamage(weapon) + weapon->Stat[STAT_BURSTVALUE]);
    return WeaponBaseDamage(weapon);
}

int16_t AmmoBaseDamage(GearPtr ammo) {
    if (!GearPresent(ammo)) return 0;
    if (ammo->S != GS_MISSILE) return 1;
    // Missiles get sturdier with the load: V 10 with 20 left gives 200 / 25 = 8. A small or spent
    // load still counts as 1.
    return Clamp16(std::max<int64_t>((int64_t)ammo->V * ShotsLeft(ammo) / 25, 1));
}

int16_t AmmoBaseMass(GearPtr ammo) {
    if (!GearPresent(ammo)) return 0;
    if (ammo->S == GS_MISSILE || ammo->S == GS_GRENADE) return AmmoBaseDamage(ammo);
    // Rounded down, so light clips weigh nothing: V 5 with 10 shots gives 50 / 100 = 0, while V 10
    // with 50 shots gives 5.
    return Clamp16((int64_t)ammo->V * ShotsLeft(ammo) / 100);
}

int16_t WeaponComplexity(GearPtr weapon) {
    if (!GearPresent(weapon)) return 0;
    int64_t c;
    if (weapon->S == GS_MISSILE) {
        // A launcher counts its whole magazine: V 10 with 10 missiles gives 10. A beam gun of V 9
        // gives 3 + 1 + 1 = 5.
        c = (int64_t)weapon->V * weapon->Stat[STAT_MAGAZINE] / 10;
    } else {
        c = weapon->V / 3 + 1;
        if (weapon->S == GS_BEAMGUN) ++c;
    }
    return Clamp16(std::max<int64_t>(c, 1));
}

bool CaliberModeFor(GearPtr gear) {
    if (!GearPresent(gear)) return false;
    return BACKPORT_CALIBER || (BACKPORT_CALIBER_HV1COMPATIBLE && HasCaliberText(gear));
}

// True means the clip does not fit. The tests run from the plain fields to the caliber texts, and
// the missile exceptions must stay ahead of the text comparison.
bool NotGoodAmmo(GearPtr weapon, GearPtr ammo) {
    if (!GearPresent(weapon) || !GearPresent(ammo)) return true;
    // Caliber text on either gear is enough here, whereas CaliberModeFor looks at one gear alone.
    const bool caliberMode = BACKPORT_CALIBER || (BACKPORT_CALIBER_HV1COMPATIBLE &&
                                                  (HasCaliberText(weapon) || HasCaliberText(ammo)));
    if (ammo->G != GG_AMMO || ammo->S != weapon->S || ammo->Scale != weapon->Scale) return true;
    // With calibers in use the text decides the fit, so V may differ.
    if (!caliberMode && ammo->V != weapon->V) return true;
    if (ShotsLeft(ammo) < 1) return true;
    // The whole loaded count is limited, not the shots left: a launcher of V 10 allows 100, so 20
    // missiles of V 5 fit and 21 do not.
    if (caliberMode && weapon->S == GS_MISSILE &&
        (int64_t)ammo->V * ammo->Stat[STAT_AMMOPRESENT] > 10 * (int64_t)weapon->V)
        return true;
    // Under the general caliber setting a missile that passed the load limit needs no matching
    // text; in the compatible mode it still does.
    if (BACKPORT_CALIBER && weapon->S == GS_MISSILE) return false;
    if (caliberMode) {
        const CaliberTexts w = ReadCalibers(weapon);
        const CaliberTexts a = ReadCalibers(ammo);
        // One match among the four pairings is enough. Two gears without text match as empty
        // strings, but one with text and one without do not.
        const bool fits = w.cal == a.cal || w.cal == a.i18n || w.i18n == a.cal || w.i18n == a.i18n;
        return !fits;
    }
    return false;
}

void CheckWeaponRange(GearPtr weapon) {
    if (!GearPresent(weapon)) return;
    // The kind is corrected first because the range, burst and magazine rules below depend on it.
    Clamp(weapon->S, GS_MELEE, GS_MISSILE);
    Clamp(weapon->V, 1, 25);
    const bool ranged = IsRangedKind(weapon->S);
    if (ranged)
        Clamp(weapon->Stat[STAT_RANGE], 1, 50);
    else
        weapon->Stat[STAT_RANGE] = 0;
    Clamp(weapon->Stat[STAT_ACCURACY], -5, 5);
    // Only a lower limit applies, so a high recharge value is kept.
    if (weapon->Stat[STAT_RECHARGE] < 1) weapon->Stat[STAT_RECHARGE] = 1;
    if (ranged)
        Clamp(weapon->Stat[STAT_BURSTVALUE], 0, 10);
    else
        weapon->Stat[STAT_BURSTVALUE] = 0;
    if (weapon->S == GS_BALLISTIC || weapon->S == GS_MISSILE) {
        if (weapon->Stat[STAT_MAGAZINE] < 1) weapon->Stat[STAT_MAGAZINE] = 1;
    } else {
        // Beam guns and melee weapons hold no magazine, even if the data gives one.
        weapon->Stat[STAT_MAGAZINE] = 0;
    }
}

void CheckWeaponAddOnRange(GearPtr addon) {
    if (!GearPresent(addon)) return;
    Clamp(addon->S, GS_GENERAL_AO, GS_MELEE_AO);
    Clamp(addon->V, 0, 2);
    Clamp(addon->Stat[1], 0, 5);
    Clamp(addon->Stat[2], 0, 3);
    Clamp(addon->Stat[3], 0, 3);
}

void CheckAmmoRange(GearPtr ammo) {
    if (!GearPresent(ammo)) return;
    // Must come before the grenade test, which relies on a valid kind.
    if (ammo->S != GS_BALLISTIC && ammo->S != GS_MISSILE && ammo->S != GS_GRENADE) ammo->S = GS_BALLISTIC;
    Clamp(ammo->V, 1, 25);
    if (ammo->S == GS_GRENADE) {
        Clamp(ammo->Stat[STAT_BURSTVALUE], 0, 10);
        int16_t& skill = ammo->Stat[STAT_GRENADESKILL];
        // Reset, not clamped: 9 becomes 2, not 5.
        if (skill < 1 || skill > 5) skill = 2;
    } else {
        ammo->Stat[STAT_BURSTVALUE] = 0;
    }
    // Guards the loaded count alone; the spent count is stored elsewhere and is not touched.
    if (ammo->Stat[STAT_AMMOPRESENT] < 1) ammo->Stat[STAT_AMMOPRESENT] = 1;
}

bool IsLegalWeaponInv(GearPtr weapon, GearPtr item) {
    if (!GearPresent(weapon) || !GearPresent(item)) return false;
    // The weapon must itself be an inventory component and share the add-on's scale; only then
    // does the kind of add-on matter.
    if (item->G != GG_WEAPONADDON || !IsInvCom(weapon) || item->Scale != weapon->Scale) return false;
    switch (item->S) {
        case GS_GENERAL_AO: return true;
        case GS_GUN_AO: return weapon->S == GS_BALLISTIC || weapon->S == GS_BEAMGUN;
        case GS_HEAVY_AO: return weapon->S == GS_MISSILE;
        case GS_MELEE_AO: return weapon->S == GS_MELEE || weapon->S == GS_EMELEE;
        default: return false;
    }
}

bool IsLegalWeaponSub(GearPtr weapon, GearPtr item) {
    if (!GearPresent(weapon) || !GearPresent(item)) return false;
    // A weapon may sit inside another only if it carries the integral intrinsic; its kind and
    // scale are not compared.
    if (item->G == GG_WEAPON) return PartHasIntrinsic(item, NAS_INTEGRAL);
    if (item->G == GG_AMMO && (weapon->S == GS_BALLISTIC || weapon->S == GS_MISSILE)) {
        if (NotGoodAmmo(weapon, item)) return false;
        // Outside caliber mode the clip may not hold more than the magazine: a magazine of 10
        // takes a clip of 10 but not of 11.
        return CaliberModeFor(weapon) || weapon->Stat[STAT_MAGAZINE] >= item->Stat[STAT_AMMOPRESENT];
    }
    return false;
}

int32_t AttackAttributeValue(GearPtr gear) {
    if (!GearPresent(gear)) return 0;
    // The factor is kept in tenths, so 10 means unchanged and an attribute with cost 20 doubles
    // it. Each step divides by 10 again, rounding down.
    int64_t f = 10;
    std::string line = GearSAttValue(gear, "TYPE");
    while (!line.empty()) {
        const std::string word = UpCase(ExtractWord(line));
        // Ends the loop when nothing but blanks is left, which might otherwise never empty the
        // line.
        if (word.empty()) break;
        for (int n = 1; n <= NUM_ATTACK_ATTRIBUTES; ++n)
            if (word == AA_NAME[n]) f = f * AA_COST[n] / 10;
        for (int n = 1; n <= NUM_STATUS_FX; ++n)
            if (word == SX_NAME[n]) f = f * SX_COST[n] / 10;
        if (word == AA_NAME[AA_BLASTATTACK]) {
            // The blast rating follows the keyword; a word that is not a number
            // is left for the loop (it may be another attribute).
            int32_t rating = TakeNumberIfAny(line);
            // A missing number comes back as 0 and counts as rating 1; both limits keep the table
            // index valid.
            if (rating < 1) rating = 1;
            if (rating > MAX_BLAST_RATING) rating = MAX_BLAST_RATING;
            f = f * BLASTMODCOST[rating] / 10;
        }
        // Limited after each word so that a long list of attributes cannot overflow the next
        // multiplication.
        f = std::min<int64_t>(f, V_MAX);
    }
    // Cheap attributes can at most halve a price.
    return (int32_t)std::max<int64_t>(f, 5);
}

// The price is a base by kind and V times one fraction that gathers the other statistics. A melee
// weapon of V 10 with range 0, accuracy 0, recharge 2 and no attributes has base 350 and fraction
// 2/5 x 5/5 x 10/10, so it costs 140.
int32_t WeaponValue(GearPtr weapon) {
    if (!GearPresent(weapon)) return 0;
    const int16_t v = weapon->V;
    int64_t base;
    if (weapon->S == GS_EMELEE) {
        base = 125 * (int64_t)v;
        if (weapon->Scale == 0) base *= 2;
    } else if (weapon->S == GS_BEAMGUN) {
        base = 75 * (int64_t)v;
        if (weapon->Scale == 0) base *= 3;
    } else {
        base = 35 * (int64_t)v;
    }
    PriceFraction p;
    p.Scale(weapon->Stat[STAT_RANGE] + 2, 5);
    const int16_t acc = weapon->Stat[STAT_ACCURACY];
    // Good accuracy adds a fifth per point and bad accuracy takes off a tenth: 1 gives 6/5, -1
    // gives 9/10.
    if (acc > 0)
        p.Multiply(acc + 5, 5);
    else if (acc < 0)
        p.Multiply(acc + 10, 10);
    // Recharge 2, the starting value, gives 5/5 and leaves the price alone.
    p.Scale(2 * (int64_t)weapon->Stat[STAT_RECHARGE] + 1, 5);
    if (weapon->S == GS_BALLISTIC || weapon->S == GS_BEAMGUN) {
        p.Scale(3 * (int64_t)weapon->Stat[STAT_BURSTVALUE] + 4, 4);
        if (weapon->S == GS_BEAMGUN) p.Multiply(3, 2);
    }
    const int16_t mag = weapon->Stat[STAT_MAGAZINE];
    if (weapon->S == GS_BALLISTIC) {
        // Small magazines earn a discount: 6 shots give 15/20, 8 give 4/5, 12 give 9/10, and 20 or
        // more pay in full.
        if (mag < 7)
            p.Multiply(mag + 9, 20);
        else if (mag <= 9)
            p.Multiply(4, 5);
        else if (mag <= 19)
            p.Multiply(9, 10);
    } else if (weapon->S == GS_MISSILE) {
        p.Multiply(mag, 5);
    }
    p.Scale(AttackAttributeValue(weapon), 10);
    // B starts at 1, is multiplied by positive numbers and is reduced only from 100 up, so it
    // cannot be zero here.
    return Clamp32(SatMul(base, p.T) / p.B);
}

int32_t WeaponAddOnCost(GearPtr addon) {
    if (!GearPresent(addon)) return 0;
    int64_t c = addon->S == GS_GENERAL_AO ? 360 : 120;
    // Each raised field multiplies the running cost, so they compound: a general add-on with V 1
    // and Stat 1 of 1 goes 360, 720, 1440.
    if (addon->V > 0) c = SatMul(SatMul(addon->V, c), 2);
    if (addon->Stat[1] > 0) c = SatMul(addon->Stat[1] + 3, c) / 2;
    if (addon->Stat[2] > 0) c = SatMul(addon->Stat[2] + 3, c) / 2;
    if (addon->Stat[3] > 0) c = SatMul(c, addon->Stat[3] + 1);
    const int32_t a = AttackAttributeValue(addon);
    // A factor of 10 or less gives no discount; above it the cost is charged at twice the usual
    // rate, so 20 multiplies by 4.
    if (a > 10) c = SatMul(c, a) / 5;
    return Clamp32(c);
}

int64_t BaseAmmoValue(GearPtr ammo) {
    if (!GearPresent(ammo)) return 0;
    int64_t x = ammo->Stat[STAT_AMMOPRESENT];
    if (ammo->S == GS_MISSILE) {
        x *= 10;
        if (CaliberModeFor(ammo)) {
            const int16_t acc = ammo->Stat[STAT_ACCURACY];
            if (acc > 0)
                x = SatMul(acc + 5, x) / 5;
            else if (acc < 0)
                x = SatMul(acc + 10, x) / 10;
        }
    } else if (ammo->S == GS_GRENADE) {
        x *= 2;
        x *= ammo->Stat[STAT_BURSTVALUE] + 1;
    }
    // Plain ammunition has factor 10 and so k = 5. A factor of 20 gives 15, which is then tripled
    // to 45; the lower limit keeps cheap attributes from making the clip free.
    int64_t k = (int64_t)AttackAttributeValue(ammo) - 5;
    if (k < 1) k = 1;
    if (k > 5) k *= 3;
    const std::string type = GearSAttValue(ammo, "TYPE");
    if (AStringHasBString(type, "BLAST")) k *= 2;
    if (AStringHasBString(type, "HYPER")) k *= 3;
    // Ballistic ammunition of V 10 with 20 shots and no attributes costs 10 x 20 x 5 / 50 = 20.
    return SatMul(SatMul(ammo->V, x), k) / 50;
}

int32_t AmmoValue(GearPtr ammo) {
    if (!GearPresent(ammo)) return 0;
    // A shot count below 1 only comes from data that skipped the range check;
    // it must not divide by zero.
    const int64_t present = std::max<int64_t>(ammo->Stat[STAT_AMMOPRESENT], 0);
    // Used clips lose value in proportion to the shots gone: with a full price of 20, a clip of 20
    // with 9 left is worth 20 x 10 / 21 = 9. A full clip keeps its whole price.
    return Clamp32(SatMul(BaseAmmoValue(ammo), ShotsLeft(ammo) + 1) / (present + 1));
}

int16_t WeaponArc(GearPtr part) {
    if (!GearPresent(part) || part->Parent == nullptr) return ARC_F90;
    // A module attacking by itself has its own table: a tail covers 360 degrees here, but a weapon
    // mounted in one gets only 180 below.
    if (part->G == GG_MODULE) {
        if (part->S == GS_ARM) return ARC_F180;
        if (part->S == GS_TAIL) return ARC_360;
        return ARC_F90;
    }
    if (part->G == GG_AMMO) return ARC_F90;
    GearPtr module = FindModule(part);
    // A part outside any module gets the narrow forward arc.
    if (module == nullptr) return ARC_F90;
    switch (module->S) {
        case GS_ARM:
        case GS_HEAD:
        case GS_TAIL: return ARC_F180;
        case GS_TURRET: return ARC_360;
        default: return ARC_F90;
    }
}

int16_t RechargeTime(GearPtr attacker, int16_t atOp) {
    if (!GearPresent(attacker)) return 0;
    int64_t speed = attacker->G == GG_WEAPON ? attacker->Stat[STAT_RECHARGE] : 2;
    // Add-ons directly on the attacker raise its speed, and destroyed ones stop counting.
    for (GearPtr a = attacker->InvCom; a != nullptr; a = a->Next)
        if (GearPresent(a) && a->G == GG_WEAPONADDON && NotDestroyed(a)) speed += a->Stat[STAT_RECHARGE];
    // A saved gear may hold any statistic: never divide by zero or less.
    if (speed < 1) speed = 1;
    // The time is the base divided by speed: recharge 2 gives 30, or 60 for a beam gun fired with
    // atOp above 0.
    const int64_t base = (attacker->G == GG_WEAPON && attacker->S == GS_BEAMGUN && atOp > 0) ? 120 : 60;
    return Clamp16(base / speed);
}

bool CanDamageBeamShield(GearPtr weapon) {
    return IsWeapon(weapon) && (weapon->S == GS_BEAMGUN || weapon->S == GS_EMELEE);
}

bool HasStatus(GearPtr gear, int16_t n) {
    return GearPresent(gear) && NAttValue(gear->NA, NAG_STATUSEFFECT, n) != 0;
}

void InitHvWeaponModule() {
    LogModuleStart("hvweapon");
    if (KindRules* row = EditRulesOfKind(GG_WEAPON)) {
        row->Init = InitWeapon;
        row->DefaultName = WeaponName;
        row->CheckRange = CheckWeaponRange;
        row->LegalSubCom = IsLegalWeaponSub;
        row->LegalInvCom = IsLegalWeaponInv;
        row->BaseMass = WeaponMassRow;
        row->BaseValue = WeaponValueRow;
        row->Complexity = WeaponComplexity;
        row->BaseDamage = WeaponBaseDamage;
    }
    if (KindRules* row = EditRulesOfKind(GG_AMMO)) {
        row->Init = InitAmmo;
        row->DefaultName = AmmoName;
        row->CheckRange = CheckAmmoRange;
        row->BaseMass = AmmoMassRow;
        row->BaseValue = AmmoValueRow;
        row->BaseDamage = AmmoBaseDamage;
    }
    if (KindRules* row = EditRulesOfKind(GG_WEAPONADDON)) {
        row->CheckRange = CheckWeaponAddOnRange;
        row->BaseValue = AddOnValueRow;
    }
    // Set outside the row tests, so the hook is installed whether or not the rows were found.
    KIND_HOOKS.StatusStatMod = StatusStatModHook;
}

void FinishHvWeaponModule() { LogModuleFinish("hvweapon"); }
