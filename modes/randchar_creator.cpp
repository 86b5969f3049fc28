// The character creator's own steps: mode, gender, age, the family history,
// romance, traits, the portrait and the name, and the saved character file
// of GenerateNewPC.  The statistic, job and skill steps are in
// randchar_points.cpp.
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/version.h"
#include "kinds/hvchars.h"
#include "modes/randchar.h"
#include "ui/frontend.h"
#include "ui/layouts.h"
#include "ui/menus.h"
#include "ui/portraits.h"
#include "ui/sprites.h"
#include "ui/textentry.h"

namespace {

// Builds a player character through a chain of menus, writing each answer straight into the gear's
// attributes. CharacterCreator sets the order: mode, gender and age come first, then RCPC is
// pointed at the gear so that the sheet appears, and family history, points, job, portrait and
// name follow. Easy mode replaces the menus for age, statistics, job and skills with random rolls
// and skips romance and traits. Each step sets the shared prompt, description and caption before
// its menu runs, because the redraw callback and RCShowStep read them from there.
RedrawProcedureType Redraw() { return RCGraphical() ? RandCharRedraw : nullptr; }

// Shows the step and runs the menu; the menu is freed.
int32_t RunStepMenu(RPGMenu*& menu) {
    // The step texts must be set before this call: the text programs print them here, once, and
    // have no callback to draw them later.
    RCShowStep();
    const int32_t choice = SelectMenu(menu, Redraw());
    DisposeRPGMenu(menu);
    return choice;
}

void SetStepTexts(const std::string& prompt, const std::string& desc) {
    RCPromptMessage = prompt;
    RCDescMessage = desc;
    // A caption left from an earlier step, such as a count of points, would otherwise stay on the
    // screen.
    RCCaption.clear();
}

int32_t SelectMode() {
    RPGMenu* menu = RCCreateMenu();
    AddRPGMenuItem(menu, MsgString("RANDCHAR_SMOp0"), MODE_EASY);
    AddRPGMenuItem(menu, MsgString("RANDCHAR_SMOp1"), MODE_REGULAR);
    SetStepTexts(MsgString("RANDCHAR_SMPrompt"), MsgString("RANDCHAR_SMDesc"));
    return RunStepMenu(menu);
}

int32_t SelectGender() {
    RPGMenu* menu = RCCreateMenu();
    AddRPGMenuItem(menu, I18N_Name("GenderName", GenderName[NAV_MALE]), NAV_MALE);
    AddRPGMenuItem(menu, I18N_Name("GenderName", GenderName[NAV_FEMALE]), NAV_FEMALE);
    AddRPGMenuItem(menu, MsgString("SELECTGENDER_NONBINARY"), NAV_NONBINARY);
    SetStepTexts(MsgString("RANDCHAR_SGPrompt"), MsgString("RANDCHAR_SGDesc"));
    return RunStepMenu(menu);
}

// The age offset (age - 20).  The menu's answer is taken as it comes, so a
// cancel gives -1, an age of 19.
int32_t SelectAge(int32_t mode) {
    // Two rolls are combined: 0 to 9 years up and 0 to 4 down, so the offset lies between -4 and
    // 9, an age of 16 to 29.
    if (mode == MODE_EASY) {
        const int32_t older = Random(10);
        return older - Random(5);
    }
    RPGMenu* menu = RCCreateMenu();
    const std::string pattern = I18N_MsgString("SelectAge", "years old");
    // The menu shows the age but returns the offset: the first item reads 16 and answers -4, the
    // last reads 30 and answers 10.
    for (int32_t offset = -4; offset <= 10; ++offset) AddRPGMenuItem(menu, ReplaceHash(pattern, BStr(offset + 20)), offset);
    SetStepTexts(MsgString("RANDCHAR_SAPrompt"), MsgString("RANDCHAR_SADesc"));
    return RunStepMenu(menu);
}

// A parent: no one (-1) with chance 1 in 3, else the index of a random job.
int32_t RollParent(const std::vector<std::string>& jobs) {
    // An empty job list also gives no parent, which keeps the index roll below from running on a
    // size of 0.
    if (Random(3) == 1 || jobs.empty()) return -1;
    return Random(static_cast<int32_t>(jobs.size()));
}

std::string JobName(const std::vector<std::string>& jobs, int32_t index) {
    JobLine job;
    // The index must not be negative; FamilySentence deals with absent parents before it asks for
    // a name. The result needs no check because LoadJobList keeps only lines that read as jobs.
    ReadJobLine(jobs[static_cast<size_t>(index)], job);
    return I18N_Name("Jobs", job.Name);
}

std::string FamilySentence(const std::vector<std::string>& jobs, int32_t father, int32_t mother) {
    if (father < 0 && mother < 0) return MsgString("RANDCHAR_WCF");
    if (mother < 0) return MsgString("RANDCHAR_F1") + JobName(jobs, father) + MsgString("RANDCHAR_F2");
    if (father < 0) return MsgString("RANDCHAR_M1") + JobName(jobs, mother) + MsgString("RANDCHAR_M2");
    // This compares list positions, and must come after the tests for absent parents: two values
    // of -1 are equal too and would index the list with -1.
    if (father == mother) {
        return MsgString("RANDCHAR_FHBothParents1") + JobName(jobs, father) + MsgString("RANDCHAR_FHBothParents2");
    }
    // Two different jobs are told father first or mother first at even odds; only the wording
    // depends on this roll.
    if (Random(2) == 1) {
        return MsgString("RANDCHAR_FM1") + JobName(jobs, father) + MsgString("RANDCHAR_FM2") + JobName(jobs, mother) +
               MsgString("RANDCHAR_FM3");
    }
    return MsgString("RANDCHAR_MF1") + JobName(jobs, mother) + MsgString("RANDCHAR_MF2") + JobName(jobs, father) +
           MsgString("RANDCHAR_MF3");
}

bool AcceptHistory() {
    RPGMenu* menu = RCCreateMenu();
    AddRPGMenuItem(menu, MsgString("RANDCHAR_FHAccept"), 1);
    AddRPGMenuItem(menu, MsgString("RANDCHAR_FHDecline"), -1);
    SetStepTexts(MsgString("RANDCHAR_FHPrompt"), MsgString("RANDCHAR_FHDesc"));
    // Cancelling the menu is not an acceptance, so it leads to a new roll just as declining does.
    return RunStepMenu(menu) == 1;
}

// A parent's job spreads PARENTAL_XP over its skills (the first numbers of
// its bracket that name skills); no parent, or a job without one, gives
// plain experience instead.
void ApplyParentalBonus(GearPtr pc, const std::vector<std::string>& jobs, int32_t parent) {
    std::vector<int16_t> skills;
    JobLine job;
    // Numbers that name no skill are dropped but still count towards the limit: if two of the
    // first eight are invalid, six skills remain and a ninth number is not read.
    if (parent >= 0 && ReadJobLine(jobs[static_cast<size_t>(parent)], job)) skills = JobSkills(job, JOB_PARENT_NUMBERS);
    if (skills.empty()) {
        AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP, PARENTAL_PLAIN_XP);
        return;
    }
    // Whole division drops the remainder: three skills get 70 each, eight get 26 each and 2 points
    // are lost. The list is not empty here, so the divisor is at least 1.
    const int32_t share = PARENTAL_XP / static_cast<int32_t>(skills.size());
    for (int16_t s : skills) AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + s, share);
}

void SetAppearanceDefaults(GearPtr pc) {
    SetSAtt(pc->SA, std::string("SDL_PORTRAIT <") + RC_SILHOUETTE + ">");
    // The colours are rolled in separate statements, which fixes the order of the random calls;
    // inside one expression the language would leave that order open.
    const std::string c1 = RandomColorString(1);
    const std::string c2 = RandomColorString(2);
    const std::string c3 = RandomColorString(3);
    SetSAtt(pc->SA, "SDL_COLORS <" + c1 + " " + c2 + " " + c3 + ">");
}

}  // namespace

void GenerateFamilyHistory(GearPtr pc, bool interactive) {
    if (!GearPresent(pc)) return;
    const std::vector<std::string> jobs = LoadJobList();
    int32_t father = -1;
    int32_t mother = -1;
    while (true) {
        father = RollParent(jobs);
        mother = RollParent(jobs);
        // The sentence is rewritten on every roll, so the text kept is that of the accepted pair.
        SetSAtt(pc->SA, "BIO1 <" + FamilySentence(jobs, father, mother) + ">");
        if (!interactive || AcceptHistory()) break;
    }
    // Experience is added only after the loop, so rejected rolls leave none behind. Two absent
    // parents give 140 twice, 280 in total.
    ApplyParentalBonus(pc, jobs, father);
    ApplyParentalBonus(pc, jobs, mother);
}

void SetRomance(GearPtr pc) {
    if (!GearPresent(pc)) return;
    RPGMenu* menu = RCCreateMenu();
    for (int32_t t = NAV_RT_NOONE; t <= NAV_RT_ANYONE; ++t) AddRPGMenuItem(menu, MsgString("RANDCHAR_RomOp" + BStr(t)), t);
    SetStepTexts(RCGraphical() ? MsgString("RANDCHAR_RomPrompt") : std::string(), MsgString("RANDCHAR_RomDesc"));
    int32_t choice = RunStepMenu(menu);
    if (choice < NAV_RT_NOONE || choice > NAV_RT_ANYONE) choice = NAV_RT_NOONE;
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE, choice);
}

void SetTraits(GearPtr pc) {
    if (!GearPresent(pc)) return;
    // Heroic, Lawful and Renowned come from play, not from the creator.
    static constexpr int16_t OFFERED[] = {3, 4, 5, 7};
    RPGMenu* menu = RCCreateMenu();
    menu->Mode = RPMNOCLEANUP;
    for (int16_t t : OFFERED) {
        AddRPGMenuItem(menu, I18N_Name("PTraitName", PTraitName[t].Positive), t);
        // One number carries both trait and direction: the positive side answers t, the negative
        // side t + NUM_PERSONALITY_TRAITS, and the loop below takes them apart again.
        AddRPGMenuItem(menu, I18N_Name("PTraitName", PTraitName[t].Negative), t + NUM_PERSONALITY_TRAITS);
    }
    AddRPGMenuItem(menu, MsgString("RANDCHAR_STCancel"), -1);
    RCPromptMessage = MsgString("RANDCHAR_STPrompt");
    RCDescMessage = MsgString("RANDCHAR_STDesc");
    // The same menu serves all three picks, so a trait may be chosen again: three equal picks add
    // up to 75, while opposite picks of one trait cancel out. The last item or a cancel ends the
    // step early and keeps the picks already made.
    for (int16_t left = 3; left > 0; --left) {
        RCCaption = RCGraphical() ? MsgString("RANDCHAR_STCaption") + BStr(left) : std::string();
        RCShowStep();
        const int32_t v = SelectMenu(menu, Redraw());
        if (v >= 1 && v <= NUM_PERSONALITY_TRAITS) {
            // Traits are stored under negative numbers within NAG_CHARDESCRIPTION, so trait 3 is
            // kept under -3, apart from the positive keys of that group.
            AddNAtt(pc->NA, NAG_CHARDESCRIPTION, static_cast<int16_t>(-v), 25);
        } else if (v > NUM_PERSONALITY_TRAITS && v <= 2 * NUM_PERSONALITY_TRAITS) {
            AddNAtt(pc->NA, NAG_CHARDESCRIPTION, static_cast<int16_t>(-(v - NUM_PERSONALITY_TRAITS)), -25);
        } else {
            break;
        }
    }
    RCCaption.clear();
    DisposeRPGMenu(menu);
}

namespace randchar {

void SelectSprite(GearPtr pc) {
    if (!GearPresent(pc)) return;
    SAttPtr list = DefaultPortraitList(pc);
    const int32_t n = NumSAtts(list);
    // Beyond this point n is at least 1, which the random start and both remainders below depend
    // on.
    if (n < 1) {
        DisposeSAtt(list);
        return;
    }
    RPGMenu* menu = RCCreateMenu();
    AddRPGMenuItem(menu, MsgString("RANDCHAR_NextPicture"), 1);
    AddRPGMenuItem(menu, MsgString("RANDCHAR_LastPicture"), 2);
    AddRPGMenuItem(menu, MsgString("RANDCHAR_AcceptPicture"), -1);
    SetStepTexts(MsgString("RANDCHAR_PicturePrompt"), std::string());
    int32_t i = Random(n);
    while (true) {
        CleanSpriteList();
        // The portrait on view is written into the character at once, so there is nothing left to
        // store on leaving, and a cancel keeps the picture last shown. The index i counts from 0
        // while the list's entries count from 1.
        SetSAtt(pc->SA, "SDL_PORTRAIT <" + RetrieveSAtt(list, i + 1)->Info + ">");
        RCShowStep();
        const int32_t choice = SelectMenu(menu, Redraw());
        if (choice == 1) {
            i = (i + 1) % n;
        } else if (choice == 2) {
            // Adding n before the subtraction keeps the value from going negative: with 5
            // portraits, going back from 0 gives 9 % 5 = 8 % 5 steps in effect, that is (0 + 5 -
            // 1) % 5 = 4, the last one.
            i = (i + n - 1) % n;
        } else {
            break;
        }
    }
    DisposeRPGMenu(menu);
    DisposeSAtt(list);
}

}  // namespace randchar

GearPtr CharacterCreator() {
    ClrScreen();
    DrawCharGenBorder();
    RCHintMessage.clear();
    const int32_t mode = SelectMode();
    if (mode != MODE_EASY && mode != MODE_REGULAR) return nullptr;

    GearPtr pc = NewGear(nullptr);
    if (pc == nullptr) return nullptr;
    pc->G = GG_CHARACTER;
    InitGear(pc);
    int32_t cash = RC_START_CASH;
    if (RCGraphical()) SetAppearanceDefaults(pc);

    const int32_t gender = SelectGender();
    if (gender < NAV_MALE || gender > NAV_NONBINARY) {
        DisposeGear(pc);
        return nullptr;
    }
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, gender);

    const int32_t age = SelectAge(mode);
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, age);
    // Age trades money for experience: offset 10 gives 375 points and leaves 5000 credits, offset
    // -4 gives 25 points and leaves 47000. The added 5 keeps the experience positive at the lowest
    // offset.
    AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP, (age + 5) * 25);
    cash -= age * 3000;
    // The sheet shows the credits as they stand after each step.
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, cash);

    // From here on the redraws show the sheet. The cancel above disposes of the gear before RCPC
    // has ever pointed to it.
    RCPC = pc;
    const bool regular = mode == MODE_REGULAR;
    GenerateFamilyHistory(pc, regular);
    if (regular) {
        AllocateStatPoints(pc, RC_STAT_POINTS);
        SelectJob(pc, cash);
        // SelectJob changes only the local sum, so it is copied to the gear here for the skill
        // screen and later steps to show.
        SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, cash);
        AllocateSkillPoints(pc, RC_SKILL_POINTS);
        SetRomance(pc);
        SetTraits(pc);
    } else {
        EasyStatPoints(pc, RC_STAT_POINTS);
        RandomJob(pc, cash);
        RandomSkillPoints(pc, RC_SKILL_POINTS);
    }

    // The floor comes before the random extra, so a character whose money ran out still starts
    // with 1 to 100 credits.
    if (cash < 1) cash = 1;
    cash += Random(100);
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, cash);

    if (RCGraphical()) randchar::SelectSprite(pc);

    // The name entry uses the same redraw as the menus, so the texts of the last step are removed
    // before it opens.
    RCPromptMessage.clear();
    RCDescMessage.clear();
    RCCaption.clear();
    RCShowStep();
    const std::string name = GetStringFromUser(MsgString("RANDCHAR_GetName"), Redraw());
    if (name.empty()) {
        DisposeGear(pc);
    } else {
        SetSAtt(pc->SA, "name <" + name + ">");
        Set_Check_DuplicateNames(name);
    }
    // The character passes to the caller, so the creator's screen must stop referring to it.
    RCPC = nullptr;
    ClrScreen();
    return pc;
}

void GenerateNewPC() {
    GearPtr pc = CharacterCreator();
    if (pc == nullptr) return;
    // The tag is set before saving so that it becomes part of the written file.
    SetSAtt(pc->SA, std::string(VERSION_GENERATE_TAG) + " <" + VERSION_ALL + ">");
    SaveChar(pc);
    DisposeGear(pc);
}
