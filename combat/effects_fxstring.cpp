// Effects described by a short text instead of a weapon: the effect string
// read into a request and dispatched by its type, and healing.
#include <string>

#include "board/locale.h"
#include "combat/effects.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rpgdice.h"
#include "core/texutil.h"

namespace {

// The defence words of an effect string, found anywhere in its rest.
void ReadFlags(const std::string& rest, AttackFlags& af) {
    // Each flag is assigned, not merged, so a word missing from the text switches its flag off.
    af.CANTCALLSHOT = AStringHasBString(rest, "CANTCALLSHOT");
    af.CANDODGE = AStringHasBString(rest, "CanDodge");
    af.CANBLOCK = AStringHasBString(rest, "CanBlock");
    af.CANPARRY = AStringHasBString(rest, "CanParry");
    af.CANRESIST = AStringHasBString(rest, "CanResist");
    af.CANINTERCEPT = AStringHasBString(rest, "CanIntercept");
    af.CANECM = AStringHasBString(rest, "CanECM");
    // The whole rest is kept, defence words included, for the later attribute tests.
    af.ATAT = rest;
}

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string LeadingBlanksOff(const std::string& s) {
    const size_t at = s.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : s.substr(at);
}

}  // namespace

// The type comes from text and may be any number; an unknown one does nothing.
void InvokeEffect(GameBoard* gb, const EffectRequest& request) {
    switch (request.FXTYPE) {
        case FX_DODAMAGE: ProcessAttackEffect(gb, request); break;
        case FX_CAUSESTATUSFX: ProcessStatusEffect(gb, request); break;
        case FX_DOHEALING: ProcessHealingEffect(gb, request); break;
        case FX_OVERLOAD: ProcessOverloadEffect(gb, request); break;
        default: break;
    }
}

// The text starts with four numbers in fixed order, then words: "1 10 0 5 CanDodge" gives type 1,
// dice 10, option 0, skill 5 and a permitted dodge.
void HandleEffectString(GameBoard* gb, GearPtr attacker, GearPtr target, const std::string& fxString,
                        const std::string& fxDesc) {
    // Done before the target check, so the old history goes even when nothing else happens.
    ClearAttackHistory();
    if (!GearPresent(target)) return;
    EffectRequest r;
    std::string rest = fxString;
    r.FXTYPE = Clamp16(ExtractValue(rest));
    r.ORIGINATOR = nullptr;
    r.ATTACKER = GearPresent(attacker) ? attacker : nullptr;
    r.WEAPON = nullptr;
    r.TARGET = target;
    // The target may be a part deep inside a gear tree; the position is read from its root.
    GearPtr root = FindRoot(target);
    r.TX = Clamp16(NAttValue(root->NA, NAG_LOCATION, NAS_X));
    r.TY = Clamp16(NAttValue(root->NA, NAG_LOCATION, NAS_Y));
    // Each ExtractValue call takes the next number off rest, so these calls must keep their order.
    r.FXDICE = Clamp16(ExtractValue(rest));
    r.FXOPTION = Clamp16(ExtractValue(rest));
    r.FXSKILL = Clamp16(ExtractValue(rest));
    r.FXMOD = 0;
    ReadFlags(LeadingBlanksOff(rest), r.AF);
    r.FXDESC = fxDesc;
    InvokeEffect(gb, r);
}

// Heals the whole tree from the root, even when the request names one of its parts.
void ProcessHealingEffect(GameBoard* /*gb*/, EffectRequest r) {
    GearPtr tm = GearPresent(r.TARGET) ? FindRoot(r.TARGET) : nullptr;
    if (!GearPresent(tm)) return;
    // The healed amount is measured as a difference, not taken from the points rolled: 20 points
    // on 12 damage announce 12, and no change announces nothing.
    const int32_t before = TotalRepairableDamage(tm, r.FXOPTION);
    int32_t points = Clamp32((int64_t)RollStep(r.FXDICE) + r.FXMOD);
    ApplyRepairPoints(tm, r.FXOPTION, points);
    const int32_t after = TotalRepairableDamage(tm, r.FXOPTION);
    if (after < before)
        RecordAnnouncement(ReplaceHash(I18N_MsgString("ProcessHealingEffect", "Healing_Announce"), GearName(tm),
                                       std::to_string((int64_t)before - after)));
}
