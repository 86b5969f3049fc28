// The middle steps of the character creator: statistic points, the job
// menu and skill points, each interactive (regular mode) or random (easy
// mode), on the character-generation screen of RCPC.
#include <algorithm>
#include <array>

#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "modes/randchar.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

inline constexpr int32_t ASP_DONE = 2;
inline constexpr int32_t SKILLS_DONE = -2;

RedrawProcedureType Redraw(RedrawProcedureType graphical) { return RCGraphical() ? graphical : nullptr; }

// "6", "+" and the key of north-east raise the highlighted row; "4", "-"
// and the key of south-west lower it.  Keys are read from the key map as it
// is now, so a rebound direction follows the player's configuration.
void AddPointKeys(RPGMenu* menu) {
    AddRPGMenuKey(menu, '6', 1);
    AddRPGMenuKey(menu, KEYMAP[KMC_NORTHEAST].KCODE, 1);
    AddRPGMenuKey(menu, '+', 1);
    AddRPGMenuKey(menu, '4', -1);
    AddRPGMenuKey(menu, KEYMAP[KMC_SOUTHWEST].KCODE, -1);
    AddRPGMenuKey(menu, '-', -1);
}

// The point screens' texts: the graphical program shows the prompt and the
// hint, the text programs the step's description instead.
void SetPointTexts(const char* prompt, const char* textDesc) {
    if (RCGraphical()) {
        RCPromptMessage = MsgString(prompt);
        RCDescMessage.clear();
        RCHintMessage = MsgString("RANDCHAR_LeftRightHint");
    } else {
        RCPromptMessage.clear();
        RCDescMessage = MsgString(textDesc);
        RCHintMessage.clear();
    }
}

void SetRowText(RPGMenu* menu, int16_t row, const std::string& text) {
    RPGMenuItem* item = RPMLocateByPosition(menu, row);
    if (item != nullptr) item->Msg = text;
}

void AddSkill(GearPtr pc, int16_t skill, int16_t levels, int16_t& points) {
    AddNAtt(pc->NA, NAG_SKILL, skill, levels);
    points -= POINTSFORLEVEL[levels];
}

}  // namespace

std::string StatSelectorMsg(GearPtr pc, int16_t stat, int16_t allocated) {
    if (!GearPresent(pc) || stat < 1 || stat > NUM_CHAR_STATS) return std::string();
    return RCPadLabel(I18N_Name("StatName", StatName[stat])) + BStr(pc->Stat[stat] + allocated);
}

void AllocateStatPoints(GearPtr pc, int16_t points) {
    if (!GearPresent(pc)) return;
    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) {
        if (pc->Stat[i] < 1) {
            pc->Stat[i] = 1;
            --points;
        }
    }
    // The allocations are written into the statistics as they are made, so
    // the sheet beside the menu follows them; base holds what was there.
    std::array<int16_t, NUM_CHAR_STATS + 1> allocated{};
    std::array<int16_t, NUM_CHAR_STATS + 1> base{};
    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) base[i] = pc->Stat[i];
    RPGMenu* menu = RCCreateMenu();
    menu->Mode = RPMNOCLEANUP;
    menu->DTexColor = UIColor::InfoGreen;
    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) {
        AddRPGMenuItem(menu, StatSelectorMsg(pc, i, 0), 1, MsgString("STAT_" + BStr(i)));
    }
    AddRPGMenuItem(menu, MsgString("RANDCHAR_ASPDone"), ASP_DONE);
    AddPointKeys(menu);
    SetPointTexts("RANDCHAR_ASPPrompt", "RANDCHAR_ASPDesc");
    while (true) {
        RCCaption = MsgString("RANDCHAR_ASPCaption") + BStr(points);
        RCShowStep();
        const int32_t choice = SelectMenu(menu, Redraw(RandCharRedraw));
        if (choice == ASP_DONE) break;
        const int16_t row = menu->SelectItem;
        if (row < 1 || row > NUM_CHAR_STATS) continue;
        int16_t& a = allocated[row];
        if (choice == 1 && points > 0) {
            // From an allocation of 15 up every point costs two.
            if (points == 1 && a >= 14) continue;
            ++a;
            --points;
            if (a >= 15) --points;
        } else if (choice == -1 && a > 0) {
            --a;
            ++points;
            if (a >= 14) ++points;
        } else {
            continue;
        }
        pc->Stat[row] = base[row] + a;
        SetRowText(menu, row, StatSelectorMsg(pc, row, 0));
    }
    if (points > 0) RollStats(pc, points);
    RCHintMessage.clear();
    RCCaption.clear();
    DisposeRPGMenu(menu);
}

void EasyStatPoints(GearPtr pc, int16_t points) {
    if (!GearPresent(pc)) return;
    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) pc->Stat[i] = 10;
    if (points > BASESTATPTS) RollStats(pc, points - BASESTATPTS);
}

void SelectJob(GearPtr pc, int32_t& cash) {
    if (!GearPresent(pc)) return;
    const std::vector<std::string> jobs = LoadJobList();
    // With no job list there is no job step at all.
    if (jobs.empty()) return;
    RPGMenu* menu = RCCreateMenu();
    JobLine job;
    for (size_t i = 0; i < jobs.size(); ++i) {
        ReadJobLine(jobs[i], job);
        AddRPGMenuItem(menu, I18N_Name("Jobs", job.Name), static_cast<int32_t>(i + 1), JobDescription(jobs[i]));
    }
    RCPromptMessage = MsgString("RANDCHAR_JobPrompt");
    RCDescMessage = RCGraphical() ? std::string() : MsgString("RANDCHAR_JobDesc");
    RCCaption.clear();
    RCShowStep();
    const int32_t choice = SelectMenu(menu, Redraw(RandCharRedraw));
    DisposeRPGMenu(menu);
    if (choice >= 1 && choice <= static_cast<int32_t>(jobs.size())) {
        ApplyJobBonus(pc, cash, jobs[static_cast<size_t>(choice - 1)]);
    } else {
        ApplyJobBonus(pc, cash, jobs[static_cast<size_t>(Random(static_cast<int32_t>(jobs.size())))]);
    }
}

int16_t NumPickedSkills(GearPtr pc, const int16_t purchases[]) {
    int16_t n = 0;
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        if (NAttValue(pc->NA, NAG_SKILL, s) + purchases[s] > 0) ++n;
    }
    return n;
}

std::string SkillSelectorMsg(GearPtr pc, int16_t skill, int16_t bought) {
    if (!GearPresent(pc) || skill < 1 || skill > NUMSKILL) return std::string();
    return RCPadLabel(I18N_Name("SkillMan", SKILLMAN[skill].Name)) +
           BStr(NAttValue(pc->NA, NAG_SKILL, skill) + bought);
}

void AllocateSkillPoints(GearPtr pc, int16_t points) {
    if (!GearPresent(pc)) return;
    std::array<int16_t, NUMSKILL + 1> bought{};
    RPGMenu* menu = RCCreateMenu();
    menu->Mode = RPMNOCLEANUP;
    for (int16_t s = 1; s <= NUMSKILL; ++s) AddRPGMenuItem(menu, SkillSelectorMsg(pc, s, 0), s, SkillDesc(s));
    AddRPGMenuItem(menu, MsgString("RANDCHAR_ASPDone"), SKILLS_DONE);
    AddPointKeys(menu);
    SetPointTexts("RANDCHAR_SkillPrompt", "RANDCHAR_SkillDesc");
    while (true) {
        RCCaption = MsgString("RANDCHAR_ASPCaption") + BStr(points);
        RC_NumPickedSkills = NumPickedSkills(pc, bought.data());
        RCShowStep();
        const int32_t choice = SelectMenu(menu, Redraw(SkillsRedraw));
        if (choice == SKILLS_DONE) break;
        // The skill acted on is the highlighted row, whatever key chose it.
        const int16_t s = menu->SelectItem;
        if (s < 1 || s > NUMSKILL) continue;
        int16_t& r = bought[s];
        if (choice > 0 && points > 0) {
            if (r >= MAXSTARTINGSKILL || r > points) continue;
            points -= std::max<int16_t>(1, r);
            ++r;
        } else if (choice == -1 && r > 0) {
            points += std::max<int16_t>(1, r - 1);
            --r;
        } else {
            continue;
        }
        SetRowText(menu, s, SkillSelectorMsg(pc, s, r));
    }
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        if (bought[s] > 0) AddNAtt(pc->NA, NAG_SKILL, s, bought[s]);
    }
    if (points > 0) AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP, points * 100);
    RCHintMessage.clear();
    RCCaption.clear();
    DisposeRPGMenu(menu);
}

int16_t CheckLevel(int16_t wished, int16_t pointsLeft) {
    if (pointsLeft < 1) return 0;
    int16_t level = std::clamp<int16_t>(wished, 1, MAXSTARTINGSKILL);
    while (level > 1 && POINTSFORLEVEL[level] > pointsLeft) --level;
    return level;
}

void RandomSkillPoints(GearPtr pc, int16_t points) {
    if (!GearPresent(pc)) return;
    int16_t p = points;
    const int16_t piloting = static_cast<int16_t>(4 + Random(2));
    AddSkill(pc, 5, piloting, p);
    const int16_t dodge = static_cast<int16_t>(4 + Random(2));
    AddSkill(pc, 10, dodge, p);
    const int16_t conversation = static_cast<int16_t>(1 + Random(3));
    AddSkill(pc, 19, conversation, p);
    // One mecha combat skill and one personal combat skill are left out;
    // the other six are all raised: each keeps a point back for every raise
    // still to come, so an expensive early draw cannot starve the later ones.
    const int32_t skipMecha = 1 + Random(4);
    const int32_t skipPersonal = 1 + Random(4);
    int16_t toCome = 6;
    for (int16_t t = 1; t <= 4; ++t) {
        if (t != skipMecha) {
            --toCome;
            const int16_t level = CheckLevel(static_cast<int16_t>(2 + Random(4)), static_cast<int16_t>(p - toCome));
            if (level > 0) AddSkill(pc, t, level, p);
        }
        if (t != skipPersonal) {
            --toCome;
            const int16_t level = CheckLevel(static_cast<int16_t>(2 + Random(3)), static_cast<int16_t>(p - toCome));
            if (level > 0) AddSkill(pc, static_cast<int16_t>(t + 5), level, p);
        }
    }
    for (int tries = 0; tries < 500 && p > 0; ++tries) {
        const int16_t s = BEGINNERSKILLS[Random(NUMBEGINNERSKILLS)];
        if (NAttValue(pc->NA, NAG_SKILL, s) < 2) {
            const int16_t level = CheckLevel(static_cast<int16_t>(3 + Random(3)), p);
            AddSkill(pc, s, level, p);
        }
    }
    if (p > 0) AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP, p * 100);
}
