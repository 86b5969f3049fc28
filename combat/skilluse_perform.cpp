// Performance: a character plays an instrument to the characters around it
// for money, experience and applause, or loses morale when the audience
// dislikes the show.
#include <algorithm>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/skilluse.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvswag.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

// Plays one show and picks the instrument for it. UsePerformance tires the performer first, then
// rolls its skill once against each character that Listens accepts and keeps a running score in n.
// The final score decides the outcome: experience and perhaps cash from 2 up, no payout at 0 or 1,
// morale damage below 0. StillFresh is asked after the tiring, so a show that uses up the last
// mental or stamina point brings no cash.
bool StillFresh(GearPtr pc) { return CurrentMental(pc) >= 1 && CurrentStamina(pc) >= 1; }

// The target number of one listener: its Ego and its boredom.
int32_t ListenerTarget(GearPtr m) {
    // Ego 12 with a penalty of 3 gives 18 + 3 = 21; Ego 5 without a penalty gives 7, which the
    // floor raises to 10.
    const int32_t t = int32_t{CStat(m, STAT_EGO)} * 3 / 2 + NAttValue(m->NA, NAG_PERSONAL, NAS_PERFORMANCEPENALTY);
    return std::max(t, 10);
}

bool Listens(GameBoard* gb, GearPtr pc, GearPtr instrument, GearPtr m) {
    return GearPresent(m) && m->G == GG_CHARACTER && m != pc &&
           Range(gb, m, pc) <= instrument->Stat[STAT_USERANGE] && GearActive(m) && !AreEnemies(gb, m, pc);
}

}  // namespace

GearPtr SeekBestInstrument(GearPtr pc) {
    if (!GearPresent(pc)) return nullptr;
    GearPtr best = nullptr;
    // Walks the top level of the inventory only; an instrument inside another item is not found.
    // On equal bonuses the first one wins.
    for (GearPtr g = pc->InvCom; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_USABLE || g->S != GS_INSTRUMENT || !NotDestroyed(g)) continue;
        if (best == nullptr || g->Stat[STAT_USEBONUS] > best->Stat[STAT_USEBONUS]) best = g;
    }
    return best;
}

int32_t UsePerformance(GameBoard* gb, GearPtr pc, GearPtr instrument) {
    // The same -1 is returned after a show that ends below zero.
    if (gb == nullptr || !GearPresent(pc) || !GearPresent(instrument)) return -1;
    const int16_t perf = Clamp16(int32_t{SkillValue(pc, NAS_PERFORMANCE)} + instrument->Stat[STAT_USEBONUS]);
    const int32_t maxHPBefore = GearOperational(pc) ? GearMaxDamage(pc) : 0;
    if (Random(2) == 1) AddStaminaDown(pc, 1);
    else AddMentalDown(pc, 1);
    std::string msg;
    if (Check_DrainMaxHP(gb, pc, maxHPBefore, msg)) DialogMSG(msg);
    if (StillFresh(pc)) DoleSkillExperience(pc, NAS_PERFORMANCE, 1);

    // An unknown performer starts one listener behind.
    int32_t n = NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED) < 1 ? -1 : 0;
    int32_t cash = 0;
    for (GearPtr m = gb->Meks; m != nullptr; m = m->Next) {
        if (!Listens(gb, pc, instrument, m)) continue;
        const int32_t target = ListenerTarget(m);
        const int32_t r = RollStep(perf);
        if (r > target) {
            ++n;
            // Half of the won listeners get harder to please, since this penalty is part of their
            // target next time.
            if (Random(2) == 1) AddNAtt(m->NA, NAG_PERSONAL, NAS_PERFORMANCEPENALTY, 1);
            // Against a target of 18 a roll of 19 scores one point and a roll of 37 scores two.
            if (r > 2 * target) ++n;
            if (StillFresh(pc)) {
                DoleSkillExperience(pc, NAS_PERFORMANCE, 1);
                DoleExperience(pc, 1);
            }
            SetTrigger(gb, TRIGGER_APPLAUSE);
        } else if (r + PersonalityCompatability(pc, m) - 5 < 0) {
            --n;
        }
    }
    if (n >= 2) {
        DoleExperience(pc, n / 2);
        // With n = 5 and skill 3 the experience is 2, n drops to 4 and is capped at 3, and the
        // cash is a tenth of SkillAdvCost for 3.
        --n;
        if (StillFresh(pc)) {
            n = std::min(n, NAttValue(pc->NA, NAG_SKILL, NAS_PERFORMANCE));
            cash = SkillAdvCost(nullptr, Clamp16(n)) / 10;
            AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, cash);
        }
    }
    if (n < 0) {
        AddMoraleDmg(pc, RollStep(1));
        cash = -1;
    }
    return cash;
}
