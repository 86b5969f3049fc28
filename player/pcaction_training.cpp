// Training: characters spend free experience on skills, statistics and
// talents; lancemates without a character id train themselves, and
// creatures whose experience passes their evolve level grow into a
// stronger species of their gene pool.
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/errmsg.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/movement.h"
#include "modes/randchar.h"
#include "player/backpack.h"
#include "player/pcaction.h"
#include "player/menugear.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/menus.h"

namespace {

// Spends experience, by menu or, for self-training characters, by chance, and writes the result
// into the gear's attributes. No balance is stored: what is free is the total earned minus the
// total spent, so a purchase only raises the spent figure. DoTraining loops over a main menu and
// runs one screen at a time; a screen builds its menu, shows it through RunTrainingMenu and frees
// it before acting on the choice. AutoTraining works without menus and may replace the creature by
// a clone, which also changes the caller's pointer.
bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// Widened to 64 bits before subtracting, so extreme attribute values cannot overflow. With 2000
// earned and 1500 spent, 500 is free.
int64_t FreeXP(GearPtr pc) {
    return int64_t{NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP)} - NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SPENTXP);
}

void Spend(GearPtr pc, int32_t price) { AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_SPENTXP, price); }

// The training messages name the character at the first "#" of the text and
// the skill, statistic or talent at the second (found in the text itself,
// so a "#" inside a name is left alone).
std::string FillTwo(const std::string& text, const std::string& first, const std::string& second) {
    const size_t a = text.find('#');
    if (a == std::string::npos) return text;
    const size_t b = text.find('#', a + 1);
    std::string out = text.substr(0, a) + first;
    // Both positions come from the untouched text. "# learns #!" with "A#1" and "Piloting" has a =
    // 0 and b = 9 and gives "A#1 learns Piloting!"; with a single "#" the second value is dropped.
    out += b == std::string::npos ? text.substr(a + 1) : text.substr(a + 1, b - a - 1) + second + text.substr(b + 1);
    return CutText(out);
}

std::string SkillName(int16_t s) { return I18N_Name("SkillMan", SKILLMAN[s].Name); }
std::string StatLabel(int16_t s) { return I18N_Name("StatName", StatName[s]); }
int32_t SkillLevel(GearPtr pc, int16_t s) { return NAttValue(pc->NA, NAG_SKILL, s); }
int32_t ImprovementLevel(GearPtr pc, int16_t s) { return NAttValue(pc->NA, NAG_STATIMPROVEMENTLEVEL, s); }

// The screens' shared layout: a menu with descriptions, the caption over it.
RPGMenu* TrainingMenu() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_CHARVIEWMENU);
    AttachMenuDesc(menu, UIZone::ZONE_CHARVIEWDESC);
    return menu;
}

// The context must be set before the menu opens, since the graphical callback CharViewRedraw gets
// no arguments. In text mode the sheet and caption are drawn once here and the menu runs without a
// callback.
int32_t RunTrainingMenu(GameBoard* GB, GearPtr pc, RPGMenu* menu, const std::string& caption) {
    SetCharViewContext(GB, pc, caption);
    if (TextProgram()) {
        DisplayGearInfo(pc, GB);
        if (!caption.empty()) CMessage(caption, UIZone::ZONE_CHARVIEWDESC, UIColor::InfoGreen);
        return SelectMenu(menu, nullptr);
    }
    return SelectMenu(menu, pcaction::CharViewRedraw);
}

std::string FreeXPCaption(GearPtr pc) { return ReplaceHash(MsgString("FREEXP"), std::to_string(FreeXP(pc))); }

// Builds the menu anew each round because a purchase changes levels, prices and free experience;
// cursor and scroll position are carried over by hand so the player keeps the same place.
void ImproveSkills(GameBoard* GB, GearPtr pc) {
    int16_t select = 1, top = 1;
    for (;;) {
        RPGMenu* menu = TrainingMenu();
        for (NAttPtr na = pc->NA; na != nullptr; na = na->Next) {
            if (na->G != NAG_SKILL || na->S < 1 || na->S > NUMSKILL) continue;
            AddRPGMenuItem(menu,
                           SkillName(na->S) + " +" + std::to_string(na->V) + "(" +
                               std::to_string(SkillAdvCost(pc, Clamp16(na->V))) + " XP)",
                           na->S, SkillDesc(na->S));
        }
        // Sorted before the exit entry is added, so that entry stays last.
        RPMSortAlpha(menu);
        AddRPGMenuItem(menu, MsgString("RANDCHAR_ASPDone"), -1);
        menu->SelectItem = select;
        menu->TopItem = top;
        const int32_t n = RunTrainingMenu(GB, pc, menu, FreeXPCaption(pc));
        select = menu->SelectItem;
        top = menu->TopItem;
        DisposeRPGMenu(menu);
        if (n < 1 || n > NUMSKILL) return;
        const int32_t level = SkillLevel(pc, Clamp16(n));
        const int32_t price = SkillAdvCost(pc, Clamp16(level));
        if (FreeXP(pc) < price) {
            DialogMSG(FillTwo(I18N_MsgString("DOTRAINING_IMPROVESKILLS_DOESNOTDO"), GearName(pc), SkillName(Clamp16(n))));
        } else {
            DialogMSG(FillTwo(I18N_MsgString("DOTRAINING_IMPROVESKILLS_DONE"), GearName(pc), SkillName(Clamp16(n))));
            AddNAtt(pc->NA, NAG_SKILL, Clamp16(n), 1);
            Spend(pc, price);
        }
    }
}

}  // namespace

namespace training {

// The first raise costs 500, the second 1000, the fourth 2000.
int32_t StatImprovementCost(int32_t level) { return (level + 1) * 500; }

// A stat may rise when enough of its skills are high enough. After L raises, M is the skill level
// that counts and R the number of such skills needed; both grow with L, and R at 0 or below means
// the demand is met.
bool StatCanBeAdvanced(GearPtr pc, int16_t s) {
    if (!GearPresent(pc) || s < 1 || s > NUM_CHAR_STATS) return false;
    const int32_t L = ImprovementLevel(pc, s);
    const int32_t M = L / 2 + 6;
    int32_t R = (L + 3) / 2;
    for (int16_t k = 1; k <= NUMSKILL; ++k) {
        if (SKILLMAN[k].Stat != s) continue;
        const int32_t level = SkillLevel(pc, k);
        // A skill counts once for each full M in its level. With L = 0, M is 6 and R is 1, so one
        // skill at 6 is enough. With L = 3, M is 7 and R is 3; skills at 14 and 7 take off 2 and 1
        // and just meet it.
        if (level >= M) R -= level / M;
    }
    return R <= 0;
}

bool OneStatCanBeAdvanced(GearPtr pc) {
    for (int16_t s = 1; s <= NUM_CHAR_STATS; ++s)
        if (StatCanBeAdvanced(pc, s)) return true;
    return false;
}

// The lowest skill above 0 (a later tie replaces it on a coin flip) goes to
// 0 with every talent it is the prerequisite of; nothing without skills.
void ForgetLowSkill(GearPtr pc) {
    int32_t lowest = 9999;
    int16_t chosen = 0;
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        const int32_t level = SkillLevel(pc, s);
        if (level <= 0) continue;
        if (level < lowest) {
            lowest = level;
            chosen = s;
        } else if (level == lowest && Random(2) == 1) {
            // Each later tie takes over half the time: of three equal skills the last is chosen
            // with a chance of 1/2, the first two with 1/4 each.
            chosen = s;
        }
    }
    if (chosen == 0) return;
    SetNAtt(pc->NA, NAG_SKILL, chosen, 0);
    for (int16_t t = 1; t <= NUMTALENT; ++t)
        if (TALENT_PREREQ[t].Code == chosen) SetNAtt(pc->NA, NAG_TALENT, t, 0);
}

// Offers the skills still at level 0. A full set of slots does not forbid learning but leads to a
// second menu: take the penalty, drop the lowest skill, or leave with nothing changed.
void GetNewSkill(GameBoard* GB, GearPtr pc) {
    RPGMenu* menu = TrainingMenu();
    const int32_t cost = SkillAdvCost(pc, 0);
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        if (SkillLevel(pc, s) != 0) continue;
        AddRPGMenuItem(menu, SkillName(s) + " (" + std::to_string(cost) + " XP)", s, SkillDesc(s));
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, I18N_MsgString("DoTraining_GetNewSkill", "Cancel"), -1);
    const std::string caption = ReplaceHash(
        MsgString("SKILL_SLOTS_LEFT"), std::to_string(NumberOfSkills(pc)) + "/" + std::to_string(NumberOfSkillSlots(pc)));
    const int32_t n = RunTrainingMenu(GB, pc, menu, caption);
    DisposeRPGMenu(menu);
    if (n < 1 || n > NUMSKILL) return;
    const int16_t skill = Clamp16(n);
    if (FreeXP(pc) < cost) {
        DialogMSG(FillTwo(I18N_MsgString("DOTRAINING_GETNEWSKILL_DOESNOTDO"), GearName(pc), SkillName(skill)));
        return;
    }
    if (NumberOfSkills(pc) >= NumberOfSkillSlots(pc)) {
        RPGMenu* ask = TrainingMenu();
        const std::string warn = MsgString("LearnSkill_Warning");
        AddRPGMenuItem(ask, MsgString("LearnSkill_AcceptPenalty"), 1, warn);
        AddRPGMenuItem(ask, MsgString("LearnSkill_ForgetPrevious"), 2, warn);
        AddRPGMenuItem(ask, MsgString("Cancel"), -1, warn);
        const int32_t a = RunTrainingMenu(GB, pc, ask, caption);
        DisposeRPGMenu(ask);
        if (a != 1 && a != 2) return;
        // Must run before the new skill is set to 1. While that skill is still 0 ForgetLowSkill
        // passes over it; afterwards it could be the lowest and be dropped itself.
        if (a == 2) ForgetLowSkill(pc);
    }
    DialogMSG(FillTwo(I18N_MsgString("DOTRAINING_GETNEWSKILL_DONE"), GearName(pc), SkillName(skill)));
    SetNAtt(pc->NA, NAG_SKILL, skill, 1);
    // Priced after the skill is set: the surcharge of the new count applies.
    Spend(pc, SkillAdvCost(pc, 0));
}

void ImproveStats(GameBoard* GB, GearPtr pc) {
    int16_t select = 1, top = 1;
    for (;;) {
        // The text menu gets no description zone here: RunTrainingMenu writes the free experience
        // into that same zone, ZONE_CHARVIEWDESC.
        RPGMenu* menu = TextProgram()
                            ? CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_CHARVIEWMENU)
                            : TrainingMenu();
        for (int16_t s = 1; s <= NUM_CHAR_STATS; ++s) {
            if (!StatCanBeAdvanced(pc, s)) continue;
            AddRPGMenuItem(menu,
                           StatLabel(s) + "   (" + std::to_string(StatImprovementCost(ImprovementLevel(pc, s))) + " XP)",
                           s, MsgString("STAT_" + std::to_string(s)));
        }
        AddRPGMenuItem(menu, MsgString("RANDCHAR_ASPDone"), -1);
        menu->SelectItem = select;
        menu->TopItem = top;
        const int32_t n = RunTrainingMenu(GB, pc, menu, FreeXPCaption(pc));
        select = menu->SelectItem;
        top = menu->TopItem;
        DisposeRPGMenu(menu);
        if (n < 1 || n > NUM_CHAR_STATS) return;
        const int16_t s = Clamp16(n);
        // Read before the improvement level goes up, or the character would pay for the following
        // raise: 1000 instead of 500 the first time.
        const int32_t price = StatImprovementCost(ImprovementLevel(pc, s));
        if (FreeXP(pc) < price) {
            DialogMSG(ReplaceHash(I18N_MsgString("IMPROVESTATS_NOTIMPROVED"), GearName(pc)));
            continue;
        }
        DialogMSG(FillTwo(I18N_MsgString("IMPROVESTATS_IMPROVED"), GearName(pc), StatLabel(s)));
        pc->Stat[s] = Clamp16(int32_t{pc->Stat[s]} + 1);
        Spend(pc, price);
        AddNAtt(pc->NA, NAG_STATIMPROVEMENTLEVEL, s, 1);
        ResizeCharacter(pc);
    }
}

void GetNewTalent(GameBoard* GB, GearPtr pc) {
    for (;;) {
        RPGMenu* menu = TrainingMenu();
        for (int16_t t = 1; t <= NUMTALENT; ++t) {
            if (!CanLearnTalent(pc, t)) continue;
            const std::string n = std::to_string(t);
            AddRPGMenuItem(menu, MsgString("TALENT" + n) + "   (1000 XP)", t, MsgString("TALENTDESC" + n));
        }
        RPMSortAlpha(menu);
        AddRPGMenuItem(menu, I18N_MsgString("DoTraining_GetNewTalent", "CANCEL"), -1);
        const int32_t t = RunTrainingMenu(GB, pc, menu, FreeXPCaption(pc));
        DisposeRPGMenu(menu);
        if (t < 1 || t > NUMTALENT) return;
        // The price 1000 stands in the menu label, this test and the Spend call; the three must
        // agree. Too little experience or no free talent reopens the menu, while a talent learned
        // ends the screen.
        if (FreeXP(pc) < 1000) {
            DialogMSG(MsgString("CANTAFFORDTALENT"));
        } else if (NumFreeTalents(pc) <= 0) {
            DialogMSG(MsgString("NOFREETALENTS"));
        } else {
            DialogMSG(FillTwo(I18N_MsgString("DoTraining_GetNewTalent", "learned"), GearName(pc),
                                  MsgString("TALENT" + std::to_string(t))));
            ApplyTalent(pc, Clamp16(t));
            Spend(pc, 1000);
            return;
        }
    }
}

// A list for reading only: the choice is ignored, and any of them closes the screen.
void ReviewTalents(GameBoard* GB, GearPtr pc) {
    RPGMenu* menu = TrainingMenu();
    for (int16_t t = 1; t <= NUMTALENT; ++t) {
        if (!HasTalent(pc, t)) continue;
        const std::string n = std::to_string(t);
        AddRPGMenuItem(menu, MsgString("TALENT" + n), t, MsgString("TALENTDESC" + n));
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, I18N_MsgString("DoTraining_ReviewTalents", "Exit"), -1);
    RunTrainingMenu(GB, pc, menu, MsgString("TALENTS"));
    DisposeRPGMenu(menu);
}

void ReviewCyberware(GameBoard* GB, GearPtr pc) {
    RPGMenu* menu = TrainingMenu();
    for (GearPtr c = pc->SubCom; c != nullptr; c = c->Next) {
        if (!GearPresent(c)) continue;
        // Matches "CYBER" anywhere in the type and in either case. Only direct subcomponents are
        // looked at, not parts nested deeper.
        if (UpCase(SAttValue(c->SA, "TYPE")).find("CYBER") == std::string::npos) continue;
        AddRPGMenuItem(menu, GearName(c), 0, ExtendedDescription(GB, c) + " (" + SAttValue(c->SA, "CYBERSLOT") + ")");
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, I18N_MsgString("DoTraining_ReviewCyberware", "Exit"), -1);
    RunTrainingMenu(GB, pc, menu, MsgString("CYBERWARE"));
    DisposeRPGMenu(menu);
}

}  // namespace training

void DoTraining(GameBoard* GB, GearPtr PC) {
    // A gear that is not a character is replaced by its pilot; the next test then also covers a
    // vehicle that has none.
    if (GearPresent(PC) && PC->G != GG_CHARACTER) PC = LocatePilot(PC);
    if (!GearPresent(PC)) return;
    int16_t select = 1, top = 1;
    for (;;) {
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_CHARVIEWMENU);
        AddRPGMenuItem(menu, MsgString("TRAINING_ImproveSkill"), 1);
        AddRPGMenuItem(menu, MsgString("TRAINING_NewSkill"), 2);
        AddRPGMenuItem(menu, MsgString("TRAINING_ReviewCyberware"), 6);
        AddRPGMenuItem(menu, MsgString("TRAINING_ReviewTalents"), 5);
        // Lancemates are not offered new talents. This entry and the stat entry come and go with
        // what the character qualifies for, which is why the menu is rebuilt after each screen.
        if (NumFreeTalents(PC) > 0 && NAttValue(PC->NA, NAG_LOCATION, NAS_TEAM) != NAV_LANCEMATETEAM)
            AddRPGMenuItem(menu, MsgString("TRAINING_NewTalent"), 4);
        if (training::OneStatCanBeAdvanced(PC)) AddRPGMenuItem(menu, MsgString("TRAINING_ImproveStat"), 3);
        AddRPGMenuItem(menu, MsgString("Exit"), -1);
        if (CHEAT_PCVIEW_TRAINING_ADDMENUKEY) AlphaKeyMenu(menu);
        if (CHEAT_PCVIEW_TRAINING_KEEPPOSITION) {
            menu->SelectItem = select;
            menu->TopItem = top;
        }
        const int32_t n = RunTrainingMenu(GB, PC, menu, "");
        select = menu->SelectItem;
        top = menu->TopItem;
        DisposeRPGMenu(menu);
        switch (n) {
            case 1: ImproveSkills(GB, PC); break;
            case 2: training::GetNewSkill(GB, PC); break;
            case 3: training::ImproveStats(GB, PC); break;
            case 4: training::GetNewTalent(GB, PC); break;
            case 5: training::ReviewTalents(GB, PC); break;
            case 6: training::ReviewCyberware(GB, PC); break;
            default: return;
        }
    }
}

namespace {

// Raises affordable skills at random until none is; true when any was.
bool AutoTrainSkills(GearPtr npc) {
    bool any = false;
    for (;;) {
        // Fixed for the round, so that the counting pass and the picking pass agree on which
        // skills are affordable.
        const int64_t free = FreeXP(npc);
        int32_t count = 0;
        for (int16_t s = 1; s <= NUMSKILL; ++s) {
            const int32_t level = SkillLevel(npc, s);
            if (level > 0 && SkillAdvCost(npc, Clamp16(level)) <= free) ++count;
        }
        if (count == 0) return any;
        int32_t pick = Random(count);
        for (int16_t s = 1; s <= NUMSKILL; ++s) {
            const int32_t level = SkillLevel(npc, s);
            if (level <= 0 || SkillAdvCost(npc, Clamp16(level)) > free) continue;
            // Steps over as many candidates as pick says. With three affordable skills and pick 1,
            // the first is skipped, pick drops to 0 and the second is bought.
            if (pick-- > 0) continue;
            Spend(npc, SkillAdvCost(npc, Clamp16(level)));
            AddNAtt(npc->NA, NAG_SKILL, s, 1);
            DialogMSG(ReplaceHash(I18N_MsgString("AUTOTRAIN_LEARN"), GearName(npc), SkillName(s)));
            // One purchase per round: the free experience has changed, so the candidates must be
            // counted again.
            break;
        }
        any = true;
    }
}

// Picks at random among the species of the same gene pool with a higher V, or returns null when
// there is none. Two passes share one condition, the first to count and the second to reach the
// chosen one, so a change to either must be made in both.
GearPtr EvolutionTarget(GearPtr npc) {
    const std::string pool = UpCase(SAttValue(npc->SA, "GENEPOOL"));
    int32_t count = 0;
    for (GearPtr m = WMonList; m != nullptr; m = m->Next)
        if (GearPresent(m) && UpCase(SAttValue(m->SA, "GENEPOOL")) == pool && m->V > npc->V) ++count;
    if (count == 0) return nullptr;
    int32_t pick = Random(count);
    for (GearPtr m = WMonList; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || UpCase(SAttValue(m->SA, "GENEPOOL")) != pool || m->V <= npc->V) continue;
        if (pick-- == 0) return m;
    }
    return nullptr;
}

void CopyNAtt(GearPtr from, GearPtr to, int16_t g, int16_t s) { SetNAtt(to->NA, g, s, NAttValue(from->NA, g, s)); }

// The creature grows into the candidate: a clone takes its place, name,
// experience, team, spot, identity and higher skills; its money goes to
// the clone.
GearPtr Evolve(GameBoard* GB, GearPtr npc, GearPtr candidate) {
    const int16_t x = Clamp16(NAttValue(npc->NA, NAG_LOCATION, NAS_X));
    const int16_t y = Clamp16(NAttValue(npc->NA, NAG_LOCATION, NAS_Y));
    const int32_t money = Shakedown(GB, npc, x, y);
    GearPtr clone = CloneGear(candidate);
    DeployMek(GB, clone, true);
    const std::string oldName = GearName(npc);
    // Needs the clone's own name, so it must come before the rename that follows.
    DialogMSG(ReplaceHash(I18N_MsgString("AUTOTRAIN", "EVOLVE"), oldName, GearName(clone)));
    SetSAtt(clone->SA, "name <" + oldName + ">");
    CopyNAtt(npc, clone, NAG_EXPERIENCE, NAS_SPENTXP);
    CopyNAtt(npc, clone, NAG_EXPERIENCE, NAS_TOTALXP);
    CopyNAtt(npc, clone, NAG_LOCATION, NAS_TEAM);
    // Set after DeployMek, so the clone ends on npc's tile whatever place deployment gave it.
    CopyNAtt(npc, clone, NAG_LOCATION, NAS_X);
    CopyNAtt(npc, clone, NAG_LOCATION, NAS_Y);
    CopyNAtt(npc, clone, NAG_PERSONAL, NAS_CID);
    CopyNAtt(npc, clone, NAG_CHARDESCRIPTION, NAS_CHARTYPE);
    AddNAtt(clone->NA, NAG_EXPERIENCE, NAS_CREDITS, money);
    GearUp(clone);
    // The better of both levels stays: 5 against the clone's 3 gives 5, while 2 against 4 leaves
    // 4.
    for (int16_t s = 1; s <= NUMSKILL; ++s)
        if (SkillLevel(clone, s) < SkillLevel(npc, s)) SetNAtt(clone->NA, NAG_SKILL, s, SkillLevel(npc, s));
    RemoveGear(GB->Meks, npc);
    return clone;
}

}  // namespace

// Trains first and looks at evolution second, so skills just bought pass on to the clone. NPC is a
// reference and points to the clone afterwards; a caller must not go on using a copy of the old
// pointer.
void AutoTraining(GameBoard* GB, GearPtr& NPC) {
    if (!GearPresent(NPC)) return;
    const bool trained = AutoTrainSkills(NPC);
    bool evolved = false;
    const int32_t evolveAt = NAttValue(NPC->NA, NAG_GEAROPS, NAS_EVOLVEAT);
    // A level of 0 means no evolution. The total earned must exceed the level, whether spent or
    // not: at 1000 a total of 1000 is not enough, 1001 is.
    if (evolveAt > 0 && evolveAt < NAttValue(NPC->NA, NAG_EXPERIENCE, NAS_TOTALXP)) {
        GearPtr candidate = EvolutionTarget(NPC);
        // Evolve takes the creature out of GB->Meks, so it is allowed only for a gear without a
        // parent that is found in that list.
        if (candidate != nullptr && NPC->Parent == nullptr && GB != nullptr && IsFoundAlongTrack(GB->Meks, NPC)) {
            NPC = Evolve(GB, NPC, candidate);
            evolved = true;
        }
    }
    if (!trained && !evolved) DialogMSG(ReplaceHash(MsgString("AUTOTRAIN_FAIL"), GearName(NPC)));
}
