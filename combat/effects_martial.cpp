// Martial-arts moves: a character fighting with Martial Arts above level 4
// earns move points, spends them on named special moves drawn at random,
// and the attack's name is built from a template of the effect texts whose
// "%A" words become adjectives and "%N" words nouns of the moves drawn.
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/action.h"
#include "combat/effects.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"

namespace {

constexpr int16_t SKILL_MARTIALARTS = 9;
// Phrase fallbacks when no move gave a word of the kind.
constexpr int32_t NUM_MISC_PHRASES = 5;

std::string Fx(const std::string& key) { return SAttValue(FX_MESSAGES, key); }

// The running call's move points, phrase lists and request.
struct FunkyCall {
    GearPtr pc;
    EffectRequest& r;
    int32_t tp = 0;
    std::vector<std::string> adjectives;
    std::vector<std::string> nouns;

    int32_t Trait(int16_t slot) const { return NAttValue(pc->NA, NAG_CHARDESCRIPTION, slot); }

    bool CanGetFunkyThing(int16_t n) const {
        if (tp < FT_COST[n]) return false;
        if (n == FT_HEROIC) return Trait(NAS_HEROIC) > 10;
        if (n == FT_ZEN) return Trait(NAS_PRAGMATIC) < -10;
        return true;
    }

    void ApplyFunkyThing(int16_t n) {
        tp -= FT_COST[n];
        r.AF.ATAT += std::string(" ") + FT_AA[n];
        if (Random(2) == 1) adjectives.push_back(Fx("FMAFT_A" + std::to_string(n)));
        else nouns.push_back(Fx("FMAFT_N" + std::to_string(n)));
        if (n == FT_HEROIC) r.FXDICE = Clamp16((int32_t)r.FXDICE + Trait(NAS_HEROIC) / 5);
        if (n == FT_ZEN) r.FXSKILL = Clamp16((int32_t)r.FXSKILL + std::abs(Trait(NAS_PRAGMATIC)) / 10);
        if (n == FT_SNAKE) {
            r.AF.CANPARRY = false;
            r.AF.CANBLOCK = false;
        }
    }

    // A random phrase of the list, or a fallback when it is empty.
    static std::string Pick(const std::vector<std::string>& list, const char* fallback) {
        if (list.empty()) return Fx(fallback + std::to_string(Random(NUM_MISC_PHRASES) + 1));
        return list[(size_t)Random((int32_t)list.size())];
    }
};

// Move points: one chance per two levels above 4, the last odd level a
// coin toss.
int32_t MovePoints(GearPtr pc) {
    int32_t r = NAttValue(pc->NA, NAG_SKILL, SKILL_MARTIALARTS) - 4;
    int32_t tp = 0;
    while (r > 0) {
        if (r == 1) {
            if (Random(2) < 1) ++tp;
        } else if (Random(3) != 1) {
            ++tp;
        }
        r -= 2;
    }
    return tp;
}

// A point of focus when the mind has room for it, paid in mental points.
bool Focus(GameBoard* gb, GearPtr pc) {
    if (Random(20) + 10 >= CurrentMental(pc)) return false;
    const int32_t maxHPBefore = GearOperational(pc) ? GearMaxDamage(pc) : 0;
    AddMentalDown(pc, 1);
    std::string msg;
    if (Check_DrainMaxHP(gb, pc, maxHPBefore, msg) && !msg.empty()) RecordAnnouncement(msg);
    return true;
}

std::string PickTemplate(GearPtr weapon) {
    const bool module = GearPresent(weapon) && weapon->G == GG_MODULE;
    std::string prefix = "FMA_Name_Misc_";
    if (module && weapon->S == GS_ARM) {
        if (Random(5) != 1) prefix = "FMA_Name_Punch_";
    } else if (module && weapon->S == GS_LEG) {
        if (Random(5) != 1) prefix = "FMA_Name_Kick_";
    }
    return Fx(prefix + std::to_string(Random(NUMFMABASE) + 1));
}

// The name of the move: each marker at the head of a word takes a phrase,
// the blank before the word goes before its first piece only.
std::string AssembleName(std::string tmpl, const FunkyCall& call) {
    std::string name;
    for (;;) {
        bool hadBlank = false;
        bool multibyte = false;
        std::string word = ExtractWordForParse(tmpl, hadBlank, multibyte);
        if (word.empty()) break;
        bool first = true;
        auto append = [&](const std::string& piece) {
            if (first && hadBlank) name += ' ';
            first = false;
            name += piece;
        };
        while (word.size() > 1 && word[0] == '%') {
            if (word[1] == 'A') append(FunkyCall::Pick(call.adjectives, "FMAFT_MISCA"));
            else if (word[1] == 'N') append(FunkyCall::Pick(call.nouns, "FMAFT_MISCN"));
            else append(word.substr(0, 2));
            word.erase(0, 2);
        }
        if (!word.empty()) append(word);
    }
    return name;
}

}  // namespace

void FunkyMartialArts(GameBoard* gb, EffectRequest& request) {
    GearPtr pc = request.ORIGINATOR;
    if (!GearPresent(pc) || pc->G != GG_CHARACTER) return;
    if (NAttValue(pc->NA, NAG_SKILL, SKILL_MARTIALARTS) - 4 < 1) return;
    FunkyCall call{pc, request, 0, {}, {}};
    call.tp = MovePoints(pc);
    if (Focus(gb, pc)) ++call.tp;
    if (call.tp < 1) return;
    const std::string tmpl = PickTemplate(request.WEAPON);
    while (call.tp > 0) {
        const int16_t n = (int16_t)(Random(NUM_FUNKY_THINGS) + 1);
        if (call.CanGetFunkyThing(n)) {
            call.ApplyFunkyThing(n);
        } else {
            request.FXDICE = Clamp16((int32_t)request.FXDICE + 1);
            --call.tp;
        }
    }
    request.FXNAME = AssembleName(tmpl, call);
}
