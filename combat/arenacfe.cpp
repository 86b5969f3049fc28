/*
 * Resolves attacks, effect strings and explosions, then plays back the history they leave,
 * numbered by event. An attack first reveals the attacker and redraws the display, so the screen
 * is current before anything is resolved. Resolution and playback meet only in the shared history
 * lists, so playback has to come after the resolving call.
 */
#include "combat/arenacfe.h"

#include "board/locale.h"
#include "combat/effects.h"
#include "core/errmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "ui/frontend.h"

namespace {

// Firing gives the attacker's position away to every enemy that could not
// see it.
void RevealToEnemies(GameBoard* gb, GearPtr attacker) {
    for (GearPtr p = gb->Meks; p != nullptr; p = p->Next) {
        if (!GearPresent(p) || p == attacker) continue;
        const int32_t pTeam = NAttValue(p->NA, NAG_LOCATION, NAS_TEAM);
        const int32_t aTeam = NAttValue(attacker->NA, NAG_LOCATION, NAS_TEAM);
        if (AreEnemies(gb, pTeam, aTeam) && !MekCanSeeTarget(gb, p, attacker)) RevealMek(gb, attacker, p);
    }
}

void Prepare(GameBoard* gb, GearPtr attacker) {
    RevealToEnemies(gb, attacker);
    SDLCombatDisplay(gb);
    HVFlip();
}

// The entries of the list whose label begins with head, in list order.
template <typename Use>
bool ForEachOfEvent(SAttPtr list, const std::string& head, Use use) {
    bool found = false;
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        if (!HeadMatchesString(head, s->Info)) continue;
        found = true;
        use(RetrieveAString(s->Info));
    }
    return found;
}

}  // namespace

void AttackerFrontEnd(GameBoard* gb, GearPtr attacker, GearPtr weapon, GearPtr target, int16_t atOp) {
    // Checked before Prepare, so a refused attack neither reveals the attacker nor redraws the
    // screen.
    if (gb == nullptr || !GearPresent(attacker) || !GearPresent(weapon) || !GearPresent(target)) return;
    Prepare(gb, attacker);
    DoAttack(gb, weapon, target, 0, 0, 0, atOp, 0);
    Display_Effect_History(gb);
}

void AttackerFrontEnd(GameBoard* gb, GearPtr attacker, GearPtr weapon, int16_t x, int16_t y, int16_t z,
                      int16_t atOp) {
    if (gb == nullptr || !GearPresent(attacker) || !GearPresent(weapon)) return;
    Prepare(gb, attacker);
    DoAttack(gb, weapon, nullptr, x, y, z, atOp, 0);
    Display_Effect_History(gb);
}

void EffectFrontEnd(GameBoard* gb, GearPtr attacker, GearPtr target, const std::string& fxString,
                    const std::string& fxDesc) {
    if (!GearPresent(target)) return;
    HandleEffectString(gb, attacker, target, fxString, fxDesc);
    Display_Effect_History(gb);
}

bool EffectStringRuns(const std::string& fxString) {
    const size_t a = fxString.find_first_not_of(" \t");
    if (a == std::string::npos) return false;
    const size_t b = fxString.find_last_not_of(" \t");
    // Compares the trimmed text as a whole: " - " trims to "-" and runs nothing, while "-5" or
    // "--" still counts as an effect.
    return fxString.compare(a, b - a + 1, "-") != 0;
}

void RandomExplosion(GameBoard* gb) {
    const int32_t x = Random(50) + 1;
    const int32_t y = Random(50) + 1;
    Explosion(gb, x, y, 5, 8);
    Display_Effect_History(gb);
}

bool DisplayAnnouncements(int16_t n) {
    // The closing underscore keeps event 1 from also matching the labels of events 10 to 19.
    const std::string head = std::string(SATT_ANNOUNCE) + std::to_string(n) + "_";
    const bool found = ForEachOfEvent(Attack_History, head, [](const std::string& m) { DialogMSG(m); });
    // The result is dropped on purpose: an event with sounds alone plays them but still reports no
    // message.
    ForEachOfEvent(Attack_SoundEffect_History, head, [](const std::string& m) { PlaySoundEffect_Direct(m); });
    return found;
}

void Display_Effect_History(GameBoard* gb) {
    // The counter is wider than the event number, since an int16_t could never exceed INT16_MAX
    // and end the loop.
    for (int32_t n = 0; n <= INT16_MAX; ++n) {
        const bool said = DisplayAnnouncements((int16_t)n);
        // Called even when a message was shown; joining both calls with || would skip the
        // animations of such events.
        const bool shown = DisplayEffectAnimations(gb, (int16_t)n);
        if (!said && !shown) break;
    }
}

void InitArenaCfeModule() { LogModuleStart("arenacfe"); }

void FinishArenaCfeModule() { LogModuleFinish("arenacfe"); }
