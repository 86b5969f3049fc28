// The school: a teacher sells skill experience from a fixed ladder of
// amounts to any member of the player's party, the payer's credits paying
// for it and the board's clock moving a little for every step of the
// ladder.  While the school is open a skill may rise even when the trainee
// does not know it yet; the earlier setting comes back on every way out.
#include <algorithm>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "modes/services.h"
#include "player/backpack.h"
#include "script/interact.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

constexpr int32_t SCHOOL_EXIT = -1;
constexpr int32_t NEXT_TRAINEE = -3;
constexpr int32_t PREV_TRAINEE = -4;

int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }

RPGMenu* CreateSkillMenu(const std::string& skillList) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    std::string rest = skillList;
    while (!rest.empty()) {
        const int32_t s = ExtractValue(rest);
        DeleteWhiteSpace(rest);
        if (s >= 1 && s <= NUMSKILL) AddRPGMenuItem(menu, I18N_Name("SkillMan", SKILLMAN[s].Name), s);
    }
    AddRPGMenuItem(menu, MsgString("SCHOOL_Exit"), SCHOOL_EXIT);
    AddRPGMenuKey(menu, '6', NEXT_TRAINEE);
    AddRPGMenuKey(menu, '4', PREV_TRAINEE);
    return menu;
}

// The step of the ladder the payer picks (1..NUMXPSTEP); 0 when none.
int ChooseStep(GearPtr payer, GearPtr trainee) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    const int64_t cash = Credits(payer);
    for (int i = 1; i <= NUMXPSTEP; ++i) {
        const int64_t price = int64_t{XPSTEP[static_cast<size_t>(i - 1)]} * COSTFACTOR;
        if (price <= cash) AddRPGMenuItem(menu, "$" + BStr(price), i);
    }
    AddRPGMenuItem(menu, MsgString("SCHOOL_ExitCostSelector"), SCHOOL_EXIT);
    ServiceReply(MsgString("SCHOOL_HowMuch"));
    SERV_INFO = trainee;
    const int32_t n = SelectServiceMenu(menu, FocusOnOneRedraw);
    DisposeRPGMenu(menu);
    return n >= 1 && n <= NUMXPSTEP ? n : 0;
}

// The Knowledge of whoever takes the lesson: a mecha's pilot learns.
int16_t Knowledge(GearPtr trainee) {
    GearPtr pilot = LocatePilot(trainee);
    return CStat(pilot != nullptr ? pilot : trainee, STAT_KNOWLEDGE);
}

void Teach(GameBoard* GB, GearPtr payer, GearPtr teacher, GearPtr trainee, int16_t skill, int step) {
    const int32_t amount = XPSTEP[static_cast<size_t>(step - 1)];
    ServiceReply(MsgString("SCHOOL_TeachingInProgress"));
    AddNAtt(payer->NA, NAG_EXPERIENCE, NAS_CREDITS, -int64_t{amount} * COSTFACTOR);
    const int32_t xp = SchoolExperience(amount, ReactionScore(GB->Scene, payer, teacher), Knowledge(trainee));
    if (DoleSkillExperience(trainee, skill, xp)) {
        const std::string n = BStr(1 + Random(5));
        if (trainee == payer) {
            DialogMSG(MsgString("SCHOOL_Learn" + n));
        } else {
            DialogMSG(ReplaceHash(MsgString("SCHOOL_NPCLearn" + n), GearName(trainee)));
        }
    }
    // Every spell of the lesson is drawn before the clock moves, so that
    // what the passing time draws comes after the lesson's own draws.
    std::vector<int32_t> spells(static_cast<size_t>(step));
    for (int32_t& t : spells) t = 100 + Random(100);
    for (const int32_t t : spells) QuickTime(GB, t);
}

GearPtr SwitchTrainee(GameBoard* GB, GearPtr trainee, int32_t way) {
    GearPtr next = way == NEXT_TRAINEE ? FindNextPC(GB, trainee, false) : FindPrevPC(GB, trainee, false);
    if (next == nullptr) next = trainee;
    // The text programs show no portrait, so the log names the new trainee.
    if (CurrentProgramKind() != ProgramKind::Graphical) {
        DialogMSG(ReplaceHash(MsgString("SCHOOL_Switch"), GearName(next)));
    }
    return next;
}

}  // namespace

int32_t SchoolExperience(int32_t amount, int16_t reaction, int16_t knowledge) {
    int64_t xp = int64_t{amount} * (400 + reaction) / 400;
    if (knowledge >= 14) {
        xp = xp * (100 + 5 * (knowledge - 13)) / 100;
    } else if (knowledge <= 8) {
        xp = std::max<int64_t>(xp * (100 - 10 * (9 - knowledge)) / 100, 1);
    }
    return Clamp32(xp);
}

void OpenSchool(GameBoard* GB, GearPtr PC, GearPtr NPC, const std::string& Skills) {
    if (GB == nullptr || !GearPresent(PC) || !GearPresent(NPC)) return;
    SERV_GB = GB;
    SERV_PC = PC;
    SERV_NPC = NPC;
    GearPtr trainee = PC;
    const bool directBefore = DIRECT_SKILL_LEARNING;
    DIRECT_SKILL_LEARNING = true;
    RPGMenu* menu = CreateSkillMenu(Skills);
    for (;;) {
        SERV_CUSTOMER = trainee;
        SERV_INFO = trainee;
        const int32_t n = SelectServiceMenu(menu, FocusOnOneRedraw);
        if (n == SCHOOL_EXIT || !GearPresent(PC) || !GearPresent(NPC)) break;
        if (n == NEXT_TRAINEE || n == PREV_TRAINEE) {
            trainee = SwitchTrainee(GB, trainee, n);
        } else if (n >= 1 && n <= NUMSKILL && GearPresent(trainee)) {
            const int step = ChooseStep(PC, trainee);
            if (step > 0 && GearPresent(trainee)) Teach(GB, PC, NPC, trainee, static_cast<int16_t>(n), step);
        }
    }
    DisposeRPGMenu(menu);
    DIRECT_SKILL_LEARNING = directBefore;
    SERV_CUSTOMER = PC;
    SERV_INFO = nullptr;
}
