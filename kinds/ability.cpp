// Pilots, skill values, experience and condition: see ability.h.
#include "kinds/ability.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/movement.h"

// Works out what pilots, characters, mecha and units can do, and records what happens to them in
// their numeric attributes. Most queries go through LocatePilot first, so a mecha, one of its
// parts or the character itself leads to the same character. SkillValue is the shared core: it
// picks a formula by the kind of gear, and reaction time, morale resistance and repair rolls build
// on it. Experience, stamina, mental and reputation changes feed into each other through
// DoleSkillExperience and AddMoraleDmg. The names given to new body parts and the words of mecha
// descriptions come from Ability_Messages, so InitAbilityModule has to run before those are built.
SAttPtr Ability_Messages = nullptr;

namespace {

// These numbers are passed to SkillValue and DoleSkillExperience as skill indexes, so they have to
// stay in step with the order of SKILLMAN.
constexpr int16_t kSkillAthletics = 26;
constexpr int16_t kSkillConcentration = 30;
constexpr int16_t kSkillBioTech = 22;
constexpr int16_t kSkillGeneralRepair = 23;
constexpr int16_t kSkillCybertech = 24;
constexpr int16_t kSkillMedicine = 16;
constexpr int16_t kSkillFirstAid = 20;
// Answer of RepairSkillNeeded when no skill applies; PitFix also returns it when the part or the
// fixer is missing.
constexpr int16_t kNoRepairSkill = 32766;
constexpr int16_t kHolderHand = 0;
constexpr int16_t kHolderMount = 1;
constexpr int16_t kArmorFitsBody = 1;

bool IsChar(GearPtr g) { return GearPresent(g) && g->G == GG_CHARACTER; }

std::string AbilityMsg(const std::string& key) { return SAttValue(Ability_Messages, key); }

// The live character the rules of this module act on: the pilot of a
// mecha, the character itself.
GearPtr LivePilot(GearPtr pc) {
    GearPtr p = LocatePilot(pc);
    return IsChar(p) ? p : nullptr;
}

// The stored value counts damage: above 0 is low morale, below 0 is high morale. AddMoraleDmg
// keeps it within -100 to 100.
int16_t Morale(GearPtr pc) { return Clamp16(NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE)); }

// Indexes SKILLMAN unchecked, so the skill must already have passed the range test in SkillValue.
// Skills tied to no mecha system get 0.
int16_t MechaSystemRating(GearPtr mecha, int16_t skill) {
    switch (SKILLMAN[skill].MekSys) {
        case MS_MANEUVER: return MechaManeuver(mecha);
        case MS_TARGETING: return MechaTargeting(mecha);
        case MS_SENSOR: return MechaSensorRating(mecha);
        default: return 0;
    }
}

// Example: rank 5, no modifier and a statistic of 13 give 5 + (13 + 2) / 3 = 10. A character that
// is not destroyed gets at least 1, so a result of 0 marks one that is.
int16_t CharacterSkillValue(GearPtr pc, int16_t skill) {
    // The trained rank and the best modifier; the Jack of All Trades talent
    // spares the untrained penalty rather than lending a rank.
    int64_t r = (int64_t)NAttValue(pc->NA, NAG_SKILL, skill) + ModifiersSkillBonus(pc, skill);
    const int64_t s = CStat(pc, SKILLMAN[skill].Stat);
    int64_t m = 0;
    if (r < 1 && NAttValue(pc->NA, NAG_TALENT, NAS_JACKOFALL) == 0) m = -2;
    // With the rage talent, skills 1 to 10 gain from lost morale: morale damage of 60 adds 3. High
    // morale, below -20, costs 2 instead. This comes after the untrained test, so the bonus cannot
    // lift the penalty.
    if (skill <= 10 && NAttValue(pc->NA, NAG_TALENT, NAS_RAGE) != 0) {
        const int64_t morale = NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE);
        if (morale > 0) r += morale / 20;
        else if (morale < -20) r -= 2;
    }
    const int64_t v = std::max<int64_t>(r + (s + 2) / 3 + m, 1);
    return Destroyed(pc) ? 0 : Clamp16(v);
}

// The best member's value counts in full, and each member of 5 or more, the best included, adds a
// fifth of its own. Members at 12, 7 and 4 give 12 + 2 + 1 = 15.
int16_t UnitSkillValue(GearPtr unit, int16_t skill) {
    int64_t r = 0, m = 0;
    for (GearPtr g = unit->SubCom; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !IsMasterGear(g)) continue;
        const int16_t v = SkillValue(g, skill);
        r = std::max<int64_t>(r, v);
        if (v >= 5) m += v / 5;
    }
    // A unit has no statistic part: (0 + 2) div 3 adds nothing.
    return Clamp16(std::max<int64_t>(r + m, 1));
}

// Adds the mecha's own modifiers and system rating to the pilot's full skill value. LocatePilot
// hands back only characters, so the nested SkillValue call ends in CharacterSkillValue and cannot
// come back here.
int16_t VehicleSkillValue(GearPtr master, int16_t skill) {
    GearPtr pilot = LocatePilot(master);
    if (!GearPresent(pilot)) return 0;
    const int64_t r = (int64_t)SkillValue(pilot, skill) + ModifiersSkillBonus(master, skill);
    const int64_t m = MechaSystemRating(master, skill);
    const int64_t v = std::max<int64_t>(r + m, 1);  // no statistic part
    return Destroyed(pilot) ? 0 : Clamp16(v);
}

// The gear whose name PilotName gives; none when nothing live is there.
GearPtr PilotNameSource(GearPtr part) {
    if (!GearPresent(part)) return nullptr;
    GearPtr master = IsMasterGear(part) ? part : FindMaster(part);
    if (!GearPresent(master)) return part;
    if (master->G == GG_MECHA) {
        GearPtr pilot = LocatePilot(master);
        return GearPresent(pilot) ? pilot : master;
    }
    return master;
}

// Pays for success in PitFix: while the result is below 1 and money is
// left, one cost buys one step.
void BuySuccess(int16_t& result, int64_t& money, int64_t cost) {
    while (result < 1 && money > 0) {
        money -= cost;
        ++result;
    }
}

// Better results are cheaper: 1 costs the full price, 3 costs three fifths, and 6 is free. Call it
// only with a result above 0.
int64_t RepairFee(int16_t result, int64_t cost) { return result == 1 ? cost : (6 - result) * cost / 5; }

// Returns the new module, owned by pc's component tree, or null when no gear could be made;
// callers skip the fittings in that case.
GearPtr AddBodyModule(GearPtr pc, int16_t kind, const std::string& key) {
    GearPtr m = NewGear(pc);
    if (m == nullptr) return nullptr;
    m->G = GG_MODULE;
    m->S = kind;
    m->V = MasterSize(pc);
    InsertSubCom(pc, m);
    InitGear(m);
    // Set again so that the module ends at the character's size whatever InitGear wrote to V.
    m->V = MasterSize(pc);
    // This mark is what lets ResizeCharacter find the module later.
    m->Stat[STAT_RESIZABLE] = 1;
    SetSAtt(m->SA, "NAME <" + AbilityMsg(key) + ">");
    SetSAtt(m->SA, "NAME_I18N <" + AbilityMsg(key + "_I18N") + ">");
    return m;
}

// The carried flag chooses between the host's inventory, used for clothes, and its built-in
// components, used for hands.
void AddNamedPart(GearPtr host, int16_t kind, int16_t subtype, const std::string& key, bool carried) {
    GearPtr g = NewGear(host);
    if (g == nullptr) return;
    g->G = kind;
    g->S = subtype;
    if (carried) InsertInvCom(host, g);
    else InsertSubCom(host, g);
    InitGear(g);
    // A hand's value is fixed at 1 (as the design word "Hand" gives it), so
    // a design that holds a new character passes the range check quietly.
    if (kind == GG_HOLDER) g->V = 1;
    SetSAtt(g->SA, "NAME <" + AbilityMsg(key) + ">");
    SetSAtt(g->SA, "NAME_I18N <" + AbilityMsg(key + "_I18N") + ">");
}

std::string MassMeter(GearPtr mek) {
    const int32_t intrinsic = IntrinsicMass(mek), equipment = EquipmentMass(mek);
    std::string meter = I18N_MsgString("CreateEqpMenu", "MassMeter");
    // Both figures go into the same template, so the order of the two calls decides which figure
    // fills which mark.
    meter = ReplaceHash(meter, MakeMassString(intrinsic, mek->Scale));
    meter = ReplaceHash(meter, MakeMassString(equipment, mek->Scale));
    // With an encumbrance of 10 the limit is 19, and a character with weight lifting 3 reaches 22.
    // Equipment above 22 then shows the first warning, and above 32 the second.
    int64_t limit = 2 * (int64_t)GearEncumberance(mek) - 1;
    if (mek->G == GG_CHARACTER) limit += NAttValue(mek->NA, NAG_SKILL, NAS_WEIGHTLIFTING);
    std::string text = meter + " " +
                       ReplaceHash(I18N_MsgString("CreateEqpMenu", "MassMeter_Limit"),
                                   MakeMassString(Clamp32(limit), mek->Scale));
    // The heavier case is tested first, because it also meets the condition of the lighter one.
    if (equipment > limit + GearEncumberance(mek)) text += " " + I18N_MsgString("CreateEqpMenu", "MassMeter_LimitOver2");
    else if (equipment > limit) text += " " + I18N_MsgString("CreateEqpMenu", "MassMeter_LimitOver");
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------

GearPtr LocatePilot(GearPtr mecha) {
    if (!GearPresent(mecha)) return nullptr;
    GearPtr master = IsMasterGear(mecha) ? mecha : FindMaster(mecha);
    if (!GearPresent(master)) return nullptr;
    if (master->G == GG_CHARACTER) return master;
    GearPtr cockpit = SeekGear(master, GG_COCKPIT, 0, false);
    if (cockpit == nullptr) return nullptr;
    for (GearPtr g = cockpit->SubCom; g != nullptr; g = g->Next)
        if (IsChar(g)) return g;
    return nullptr;
}

// A mecha depends on its pilot as well as its own state; other gear is judged by itself alone.
bool GearOperational(GearPtr mek) {
    if (!GearPresent(mek)) return false;
    if (mek->G == GG_MECHA) return NotDestroyed(mek) && NotDestroyed(LocatePilot(mek));
    return NotDestroyed(mek);
}

// Narrower than GearOperational: props and parts that are not masters do not count, however
// intact.
bool GearActive(GearPtr mek) {
    return GearPresent(mek) && IsMasterGear(mek) && mek->G != GG_PROP && GearOperational(mek);
}

int16_t SkillValue(GearPtr master, int16_t skill) {
    // The range test protects the SKILLMAN lookups further down. It also turns kNoRepairSkill into
    // a value of 0.
    if (!GearPresent(master) || skill < 1 || skill > NUMSKILL) return 0;
    // Units are handled before the master test, so they get a value whether or not IsMasterGear
    // accepts them.
    if (master->G == GG_UNIT) return UnitSkillValue(master, skill);
    if (!IsMasterGear(master)) return 0;
    if (master->G == GG_CHARACTER) return CharacterSkillValue(master, skill);
    return VehicleSkillValue(master, skill);
}

// Higher initiative shortens the time: a skill of 9, if 10 is at or above the minimum, gives 180 /
// 10 = 18. The result stays between 2 and 60, and since SkillValue is not negative the divisor is
// at least 1.
int16_t ReactionTime(GearPtr mek) {
    if (!GearPresent(mek)) return 0;
    const int32_t v = std::max<int32_t>(MINIMUM_INITIATIVE, (int32_t)SkillValue(mek, NAS_INITIATIVE) + 1);
    return (int16_t)std::clamp<int32_t>(180 / v, 2, 60);
}

// Reads the stored NAME attribute directly, where PilotName asks GearName for the name to show.
std::string PilotName_ORG(GearPtr part) {
    GearPtr g = PilotNameSource(part);
    if (!GearPresent(g)) return I18N_MsgString("PilotName", "Nothing");
    return GearSAttValue(g, "NAME");
}

std::string PilotName(GearPtr part) {
    GearPtr g = PilotNameSource(part);
    if (!GearPresent(g)) return I18N_MsgString("PilotName", "Nothing");
    return GearName(g);
}

// The PILOT attribute holds a name, not a link. It is looked up among the board's gears to get the
// name to show, and the stored text is used when there is no board or no match.
std::string LancemateMenuName(GearPtr boardGears, GearPtr m) {
    if (!GearPresent(m)) return "";
    std::string text = FullGearName(m);
    const std::string pilot = GearSAttValue(m, "PILOT");
    if (m->G == GG_MECHA && !pilot.empty()) {
        std::string name = pilot;
        if (boardGears != nullptr) {
            GearPtr p = SeekGearByName(boardGears, pilot);
            if (p != nullptr) name = GearName(p);
        }
        text += " (" + name + ")";
    }
    return CutText(text);
}

// ---------------------------------------------------------------------------

void DoleExperience(GearPtr mek, int32_t xpv) {
    GearPtr pilot = LocatePilot(mek);
    if (!GearPresent(pilot)) return;
    AddNAtt(pilot->NA, NAG_EXPERIENCE, NAS_TOTALXP, xpv);
    // Experience can also lift morale by a point, and a larger award makes that likelier.
    if (Random(25) < xpv) AddMoraleDmg(pilot, -1);
}

// Scales the award by the target's value against the earner's own, so strong opponents pay more.
// With xpv 10, values 300 against 600 and target scale 1, the award is 10 * 300 * 2 / 600 = 10.
// Whatever the inputs, at least 1 point is given.
void DoleExperience(GearPtr mek, GearPtr target, int32_t xpv) {
    if (!GearPresent(mek)) return;
    const int64_t mpv = std::max<int64_t>(GearValue(mek), 1);
    int64_t x = xpv;
    if (GearPresent(target)) {
        int64_t tpv = GearValue(target);
        if (target->G == GG_CHARACTER && target->V > 0) {
            const int64_t v = target->V;
            // Characters have a floor that grows with V: at V = 10 it is 150 * 100 - 100 * 10 =
            // 14000.
            tpv = std::max<int64_t>(tpv, 150 * v * v - 100 * v);
        }
        const double scaled = (double)(x * tpv) * ((double)target->Scale + 1.0) / (double)mpv;
        // The limits are tested before the conversion, because casting a double that the integer
        // type cannot hold is undefined in C++.
        x = scaled >= 2147483647.0 ? V_MAX : scaled <= -2147483648.0 ? V_MIN : (int64_t)scaled;
    }
    DoleExperience(mek, Clamp32(std::max<int64_t>(x, 1)));
}

void DoleExperienceFromTarget(GearPtr mek, GearPtr target, int32_t xpv) {
    if (target == nullptr) DoleExperience(mek, xpv);
}

// Returns true only when the rank rose. One call buys one rank at most, and the rest stays in the
// slot: 130 points at a cost of 100 leave 30.
bool DoleSkillExperience(GearPtr mek, int16_t skill, int32_t xpv) {
    if (!GearPresent(mek)) return false;
    GearPtr pilot = LocatePilot(mek);
    if (!GearPresent(pilot)) return false;
    const int16_t slot = Clamp16((int32_t)NAS_SKILL_XP_BASE + skill);
    AddNAtt(pilot->NA, NAG_EXPERIENCE, slot, xpv);
    const int32_t level = NAttValue(pilot->NA, NAG_SKILL, skill);
    const int32_t cost = SkillAdvCost(nullptr, Clamp16(level));
    if (NAttValue(pilot->NA, NAG_EXPERIENCE, slot) < cost) return false;
    // Points for an untrained skill are still saved up here, but they buy the first rank only with
    // direct learning switched on.
    if (level <= 0 && !DIRECT_SKILL_LEARNING) return false;
    AddNAtt(pilot->NA, NAG_EXPERIENCE, slot, -cost);
    SetNAtt(pilot->NA, NAG_SKILL, skill, Clamp32((int64_t)level + 1));
    return true;
}

// Biotech material is decided before the kind of master matters. On a character, carried meat
// needs biotech, while body parts need medicine once destroyed and first aid before that.
int16_t RepairSkillNeeded(GearPtr part) {
    if (!GearPresent(part)) return kNoRepairSkill;
    GearPtr master = FindMaster(part);
    if (!GearPresent(master)) return kNoRepairSkill;
    const int32_t material = NAttValue(part->NA, NAG_GEAROPS, NAS_MATERIAL);
    if (material == NAV_BIOTECH) return kSkillBioTech;
    if (master->G == GG_MECHA) {
        if (material == NAV_MEAT) return kSkillBioTech;
        return part->Scale == 0 ? kSkillGeneralRepair : NAS_MECHAREPAIR;
    }
    if (master->G == GG_CHARACTER) {
        if (material == NAV_MEAT) {
            if (IsInvCom(part)) return kSkillBioTech;
            return Destroyed(part) ? kSkillMedicine : kSkillFirstAid;
        }
        // A part that is not meat but is built directly into meat counts as cyberware; carried
        // gear does not.
        const bool cyberware = IsSubCom(part) && GearPresent(part->Parent) &&
                               NAttValue(part->Parent->NA, NAG_GEAROPS, NAS_MATERIAL) == NAV_MEAT;
        if (cyberware) return kSkillCybertech;
        return part->Scale == 0 ? kSkillGeneralRepair : NAS_MECHAREPAIR;
    }
    return NAS_MECHAREPAIR;
}

// The Jack of All Trades talent makes this true for every skill, trained or not.
bool HasSkill(GearPtr pc, int16_t skill) {
    GearPtr p = LocatePilot(pc);
    if (!GearPresent(p)) return false;
    return NAttValue(p->NA, NAG_SKILL, skill) > 0 || NAttValue(p->NA, NAG_TALENT, NAS_JACKOFALL) != 0;
}

int16_t SkillRank(GearPtr pc, int16_t skill) {
    GearPtr p = LocatePilot(pc);
    return GearPresent(p) ? CharaSkillRank(p, skill) : 0;
}

bool HasTalent(GearPtr pc, int16_t talent) {
    GearPtr p = LocatePilot(pc);
    return GearPresent(p) && NAttValue(p->NA, NAG_TALENT, talent) != 0;
}

int16_t LancematePoints(GearPtr pc) {
    GearPtr p = LocatePilot(pc);
    if (!GearPresent(p)) return 0;
    // Charm 14, leadership 5 and renown 43 give (14 + 5 + 4) / 4 = 5.
    const int64_t sum = (int64_t)CStat(p, STAT_CHARM) + NAttValue(p->NA, NAG_SKILL, NAS_LEADERSHIP) +
                        NAttValue(p->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED) / 10;
    return Clamp16(sum / 4);
}

// ---------------------------------------------------------------------------

void AddMoraleDmg(GearPtr pc, int16_t m) {
    GearPtr p = LivePilot(pc);
    if (p == nullptr) return;
    int32_t cl = Morale(p);
    // A blow of more than 1 can shatter high morale first: when the resistance roll does not beat
    // m, the good part is halved. From -40 with m = 5 the result is -20 + 5 = -15 rather than -35.
    if (m > 1 && cl < 0 && RollStep(SkillValue(p, NAS_RESISTANCE)) <= m) cl /= 2;
    SetNAtt(p->NA, NAG_CONDITION, NAS_MORALEDAMAGE, std::clamp<int32_t>(cl + m, -100, 100));
}

// Takes the trait as a positive number and stores it in the slot of the same number negated.
void AddReputation(GearPtr pc, int16_t r, int16_t v) {
    GearPtr p = LivePilot(pc);
    // Slots outside the seven traits hold gender, age and the like.
    if (p == nullptr || r < 1 || r > NUM_PERSONALITY_TRAITS) return;
    int32_t cl = NAttValue(p->NA, NAG_CHARDESCRIPTION, (int16_t)-r);
    // Renown lifts morale when it rises and hurts it when it falls, whatever its current value.
    // For other traits the direction matters: acting in character lifts morale, acting against it
    // hurts.
    if (r == -NAS_RENOWNED) {
        if (v > 0) AddMoraleDmg(p, -MORALE_REPSMALL);
        else if (v < 0) AddMoraleDmg(p, MORALE_REPSMALL);
    } else {
        const int16_t amount = (v == 1 || v == -1) ? MORALE_REPSMALL : MORALE_REPBIG;
        if (Sgn(v) == Sgn(cl)) AddMoraleDmg(p, (int16_t)-amount);
        else if (cl != 0 && Sgn(v) == -Sgn(cl)) AddMoraleDmg(p, amount);
    }
    // For the first two traits a fall of 2 or more wipes out a good standing before it is applied:
    // 40 with v = -5 becomes -5, not 35. This follows the morale step, which needs the old sign.
    if (r <= 2 && v < -1 && cl > 0) cl = 0;
    SetNAtt(p->NA, NAG_CHARDESCRIPTION, (int16_t)-r, std::clamp<int32_t>(cl + v, -100, 100));
}

void AddStaminaDown(GearPtr pc, int16_t sd) {
    if (sd <= 0) return;
    GearPtr p = LivePilot(pc);
    if (p == nullptr) return;
    // While any stamina is left the whole cost is charged to it, even if it exceeds what remains,
    // and trains athletics. Once it is used up, the cost falls on morale instead.
    if (CharCurrentStamina(p) > 0) {
        AddNAtt(p->NA, NAG_CONDITION, NAS_STAMINADOWN, sd);
        DoleSkillExperience(p, kSkillAthletics, sd);
    } else {
        AddMoraleDmg(p, sd);
    }
}

void AddMentalDown(GearPtr pc, int16_t md) {
    if (md <= 0) return;
    GearPtr p = LivePilot(pc);
    if (p == nullptr) return;
    // Same scheme as AddStaminaDown, with concentration as the skill trained.
    if (CharCurrentMental(p) > 0) {
        AddNAtt(p->NA, NAG_CONDITION, NAS_MENTALDOWN, md);
        DoleSkillExperience(p, kSkillConcentration, md);
    } else {
        AddMoraleDmg(p, md);
    }
}

int16_t CurrentStamina(GearPtr pc) {
    GearPtr p = LivePilot(pc);
    return p == nullptr ? 0 : CharCurrentStamina(p);
}

int16_t CurrentMental(GearPtr pc) {
    GearPtr p = LivePilot(pc);
    return p == nullptr ? 0 : CharCurrentMental(p);
}

bool HasPCommCapability(GearPtr pc, int16_t c) { return GearPresent(pc) && PCommRating(pc) >= c; }

// Builds a body only for a character without components, so calling it again, or on a designed
// body, changes nothing.
void ExpandCharacter(GearPtr pc) {
    if (!IsChar(pc) || pc->SubCom != nullptr) return;
    AddBodyModule(pc, GS_HEAD, "EXPAND_Head");
    if (GearPtr body = AddBodyModule(pc, GS_BODY, "EXPAND_Body"))
        AddNamedPart(body, GG_EXARMOR, kArmorFitsBody, "EXPAND_Clothes", true);
    if (GearPtr arm = AddBodyModule(pc, GS_ARM, "EXPAND_RightArm"))
        AddNamedPart(arm, GG_HOLDER, kHolderHand, "EXPAND_RightHand", false);
    if (GearPtr arm = AddBodyModule(pc, GS_ARM, "EXPAND_LeftArm"))
        AddNamedPart(arm, GG_HOLDER, kHolderHand, "EXPAND_LeftHand", false);
    AddBodyModule(pc, GS_LEG, "EXPAND_RightLeg");
    AddBodyModule(pc, GS_LEG, "EXPAND_LeftLeg");
}

// Call it after the character's size changes. Only direct modules marked resizable follow; others
// keep the size they were given.
void ResizeCharacter(GearPtr pc) {
    if (!IsChar(pc)) return;
    for (GearPtr g = pc->SubCom; g != nullptr; g = g->Next)
        if (GearPresent(g) && g->G == GG_MODULE && g->Stat[STAT_RESIZABLE] == 1) g->V = MasterSize(pc);
}

// Sensor value plus a third of the pilot's perception, converted to the map scale asked for. Each
// step by which the mecha's scale is larger doubles the range. When it is smaller, halving starts
// at the second step: a range of 12 stays 12 at a difference of 1 and becomes 6 at 2, never below
// 1.
int16_t MappingRange(GearPtr mek, int16_t scale) {
    if (!GearPresent(mek)) return 0;
    GearPtr sensor = SeekActiveIntrinsic(mek, GG_SENSOR, GS_MAINSENSOR);
    int64_t r = sensor != nullptr ? sensor->V : 0;
    GearPtr pilot = LivePilot(mek);
    if (pilot != nullptr) r += CStat(pilot, STAT_PERCEPTION) / 3;
    if (mek->Scale > scale) {
        // Doubling stops once the range is past 32767, since Clamp16 would cut it there anyway.
        for (int i = scale; i < mek->Scale && r <= 32767; ++i) r *= 2;
    } else {
        for (int i = 0; i < scale - mek->Scale - 1; ++i) r /= 2;
        r = std::max<int64_t>(r, 1);
    }
    return Clamp16(r);
}

// Structure and armour are rolled and paid for separately, structure first, so armour gets only
// the money left over. The return value reports structure alone, and stays 10 when there was no
// structural damage.
int16_t PitFix(GearPtr part, GearPtr fixer) {
    if (!GearPresent(part) || !GearPresent(fixer)) return kNoRepairSkill;
    const int64_t sd = NAttValue(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE);
    const int64_t ad = NAttValue(part->NA, NAG_DAMAGE, NAS_ARMORDAMAGE);
    const int16_t skill = SkillValue(fixer, RepairSkillNeeded(part));
    int64_t money = NAttValue(fixer->NA, NAG_EXPERIENCE, NAS_CREDITS);
    int16_t result = 10;
    if (sd > 0) {
        // A roll of 25 gives 25 / 5 - 2 = 3, a repair at three fifths of the cost. A roll of 12
        // gives 0: one bought step makes it 1, and the full fee follows, so the total is twice sd.
        result = (int16_t)std::min(RollStep(skill) / 5 - 2, 6);
        BuySuccess(result, money, sd);
        if (result > 0) {
            SetNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 0);
            money -= RepairFee(result, sd);
        } else if (result < 0 && NotDestroyed(part)) {
            // Reached when the money ran out below 0: the botched work adds damage. A result of -2
            // on 10 points adds 20, making 30. A result of 0 changes nothing.
            AddNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, Clamp32(sd * -(int64_t)result));
        }
    }
    if (ad > 0) {
        // Capped at 5, so armour work costs at least a fifth of its price, where a structural
        // result of 6 is free. A failed roll here does no further damage.
        int16_t r = (int16_t)std::min(RollStep(skill) / 5 - 2, 5);
        const int64_t cost = ad / 3;
        BuySuccess(r, money, cost);
        if (r > 0) {
            SetNAtt(part->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, 0);
            money -= RepairFee(r, cost);
        }
    }
    SetNAtt(fixer->NA, NAG_EXPERIENCE, NAS_CREDITS, Clamp32(std::max<int64_t>(money, 0)));
    return result;
}

std::string MechaDescription(GearPtr mek) {
    if (!GearPresent(mek)) return "ERROR: Broken data.";
    if (mek->G != GG_MECHA) return "NOT A MECHA!";
    std::string text = MassString(mek) + " " + MechaName(mek);
    text += " MV:" + SgnStr(MechaManeuver(mek)) + " TR:" + SgnStr(MechaTargeting(mek)) +
            " SE:" + SgnStr(MechaSensorRating(mek));
    const int16_t hands = CountActiveParts(mek, GG_HOLDER, kHolderHand);
    if (hands > 0) text += " " + AbilityMsg("MEKDESC_Hands") + ":" + BStr(hands);
    const int16_t mounts = CountActiveParts(mek, GG_HOLDER, kHolderMount);
    if (mounts > 0) text += " " + AbilityMsg("MEKDESC_Mounts") + ":" + BStr(mounts);
    bool moves = false;
    for (int16_t mode = MM_WALK; mode <= MM_FLY; ++mode) {
        const int16_t rate = BaseMoveRate(mek, mode);
        if (rate <= 0) continue;
        moves = true;
        // A flight mode with a jump time is shown as that time in seconds instead of a speed.
        const int16_t jump = mode == MM_FLY ? JumpTime(mek) : 0;
        if (jump != 0) text += " " + AbilityMsg("MEKDESC_Jump") + ":" + BStr(jump) + "s";
        else text += " " + I18N_Name("MoveModeName", MOVEMODENAME[mode]) + ":" + BStr(rate);
    }
    GearPtr engine = SeekGear(mek, GG_SUPPORT, GS_ENGINE);
    if (GearPresent(engine)) {
        // The message key is built from the engine's subtype number; a subtype whose message is
        // empty adds no words.
        const std::string words = AbilityMsg("MEKDESC_ENGINE" + BStr(engine->Stat[STAT_ENGINESUBTYPE]));
        if (!words.empty()) text += " " + words;
    }
    if (!moves) text += " " + AbilityMsg("MEKDESC_Immobile");
    if (Destroyed(mek)) text += " " + AbilityMsg("MEKDESC_Destroyed");
    if (SeekGear(mek, GG_COCKPIT, 0) == nullptr) text += " " + AbilityMsg("MEKDESC_NoCockpit");
    if (CHEAT_MECHADESCRIPTION_SHOWMASSMETER) text += " " + MassMeter(mek);
    return CutText(text);
}

// ---------------------------------------------------------------------------

void InitAbilityModule() {
    LogModuleStart("ability");
    // Releases any earlier list first, so starting the module twice does not leak it.
    DisposeSAtt(Ability_Messages);
    Ability_Messages = LoadStringList(ABILITY_MESSAGE_FILE);
}

void FinishAbilityModule() {
    LogModuleFinish("ability");
    DisposeSAtt(Ability_Messages);
}

// Drops the messages as FinishAbilityModule does, but without a log entry.
void ResetAbilityModule() { DisposeSAtt(Ability_Messages); }
