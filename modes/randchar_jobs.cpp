// The character creator's job list: one reader of job lines for every
// routine (the family history, the job bonus, the job menu), bounded and
// range-checked, so a damaged list never indexes the skill table out of
// range.  Nothing here draws on the screen.
#include <algorithm>

#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "modes/randchar.h"

namespace {

bool ValidSkill(int32_t n) { return n >= 1 && n <= NUMSKILL; }

// Credits for a job with n valid skill numbers: fewer skills, more money.
int32_t CashForSkillCount(size_t n) { return n < 5 ? static_cast<int32_t>(5 - n) * 20000 : 0; }

}  // namespace

std::vector<int32_t> ReadJobNumbers(const std::string& bracket) {
    std::vector<int32_t> numbers;
    std::string rest = CutText(bracket);
    while (numbers.size() < JOB_MAX_NUMBERS && !PeekWord(rest).empty()) numbers.push_back(ExtractValue(rest));
    return numbers;
}

bool ReadJobLine(const std::string& line, JobLine& job) {
    job = JobLine();
    const std::string text = CutText(line);
    if (text.find('<') == std::string::npos) return false;
    std::string name = RetrieveAPreamble(text);
    DeleteWhiteSpace(name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    // The name becomes the value of "JOB <...>": it can hold no bracket.
    if (name.empty() || name.find_first_of("<>") != std::string::npos) return false;
    job.Name = name;
    job.Numbers = ReadJobNumbers(RetrieveAString(text));
    return true;
}

std::vector<int16_t> JobSkills(const JobLine& job, size_t count) {
    std::vector<int16_t> skills;
    const size_t n = std::min(count, job.Numbers.size());
    for (size_t i = 0; i < n; ++i) {
        if (ValidSkill(job.Numbers[i])) skills.push_back(static_cast<int16_t>(job.Numbers[i]));
    }
    return skills;
}

std::vector<std::string> LoadJobList() {
    std::vector<std::string> jobs;
    SAttPtr list = LoadStringList(RC_JOB_FILE);
    JobLine job;
    for (SAttPtr line = list; line != nullptr; line = line->Next) {
        if (ReadJobLine(line->Info, job)) jobs.push_back(line->Info);
    }
    DisposeSAtt(list);
    return jobs;
}

int32_t JobCashBonus(const std::string& bracket) {
    JobLine job;
    job.Numbers = ReadJobNumbers(bracket);
    return CashForSkillCount(JobSkills(job).size());
}

void ApplyJobBonus(GearPtr pc, int32_t& cash, const std::string& line) {
    JobLine job;
    if (!GearPresent(pc) || !ReadJobLine(line, job)) return;
    const std::vector<int16_t> skills = JobSkills(job);
    cash += CashForSkillCount(skills.size());
    for (int16_t s : skills) AddNAtt(pc->NA, NAG_SKILL, s, 1);
    SetSAtt(pc->SA, "JOB <" + job.Name + ">");
}

void RandomJob(GearPtr pc, int32_t& cash) {
    const std::vector<std::string> jobs = LoadJobList();
    if (jobs.empty()) return;
    ApplyJobBonus(pc, cash, jobs[Random(static_cast<int32_t>(jobs.size()))]);
}

std::string JobDescription(const std::string& line) {
    JobLine job;
    if (!ReadJobLine(line, job)) return std::string();
    std::string desc = I18N_Name("Jobs", job.Name) + ": ";
    const std::vector<int16_t> skills = JobSkills(job);
    for (size_t i = 0; i < skills.size(); ++i) {
        if (i > 0) desc += ", ";
        desc += I18N_Name("SkillMan", SKILLMAN[skills[i]].Name) + "+1";
    }
    const int32_t bonus = CashForSkillCount(skills.size());
    if (bonus > 0) {
        if (!skills.empty()) desc += ", ";
        desc += "+$" + BStr(bonus);
    }
    return desc;
}
