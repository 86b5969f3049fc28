// The character creator on the scripted front end: age, cash and experience,
// the family history and its bonus, easy and regular runs, traits, the
// portrait browser, abandoned characters, the saved character file and the
// texts of the graphical and the text programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "tests/modes/creatorfixture.h"
#include "ui/portraits.h"

namespace {

// Jobs whose names the shipped name table knows.
const char* const FIXTURE_JOBS =
    "Mecha Pilot <5 1 10>\n"
    "Medic <16 20>\n"
    "Scout <0 99>\n";

// The tests queue the player's answers, run the creator or one of its steps to the end, and then
// read the finished character and the record of menus, zone texts and panels. Answers are used up
// in the order they were queued, so a script must follow the creator's order of steps exactly.
// PendingSteps() at zero shows that no queued answer was left over. Cases that share one test call
// scripted::Reset() between runs, so that menu indexes and counts refer to the current run.
class CharacterCreator : public hvtest::CreatorTest {
protected:
    // A regular run to the end: mode, gender, age (a value or cancel), the
    // history accepted, statistics and skills left as they are, the job
    // menu's answer when there is a list, romance, no traits, the name.
    static void PushRegularRun(int32_t gender, int32_t age, bool ageCancel, bool jobStep, int32_t job,
                               const std::string& name = "Jo Ann") {
        scripted::PushMenuValue(MODE_REGULAR);
        scripted::PushMenuValue(gender);
        // A cancel is its own kind of step, not a menu value, and the creator then picks the age
        // itself; the age argument goes unused.
        if (ageCancel) {
            scripted::PushMenuCancel();
        } else {
            scripted::PushMenuValue(age);
        }
        scripted::PushMenuValue(1);   // history accepted
        // In the statistics menu the rows carry the value 1 and the closing item 2, so this answer
        // leaves the points unspent.
        scripted::PushMenuValue(2);   // statistics done
        // With an empty job list the creator offers no job menu. An answer queued for it would be
        // taken by the skill menu and shift the ones after it.
        if (jobStep) scripted::PushMenuValue(job);
        scripted::PushMenuValue(-2);  // skills done
        scripted::PushMenuValue(NAV_RT_ANYONE);
        scripted::PushMenuValue(-1);  // no traits
        // An empty name is a valid script too: it makes the creator return null.
        scripted::PushString(name);
    }
    static std::string Bio(GearPtr pc) { return SAttValue(pc->SA, "BIO1"); }
    static std::string M(const char* key) { return MsgString(key); }
    // Searches the texts recorded so far for an exact match in the given zone. It tells that a
    // text was drawn at some time, not that it was the last one there.
    static bool ZoneShows(UIZone zone, const std::string& text) {
        for (const scripted::ZoneText& z : scripted::ZoneTexts()) {
            if (z.Zone == zone && z.Text == text) return true;
        }
        return false;
    }
    // Missing texts show up as log lines, so the whole log is scanned. EXPECT rather than ASSERT
    // lets one run report each missing entry, with its line.
    void ExpectNoNotFound() {
        for (const std::string& line : Log().Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
};

TEST_F(CharacterCreator, AgeSetsExperienceAndBaseCash) {
    // Without a job list the job gives nothing; no parent adds 140 twice and
    // 50 unspent skill points 5000: what remains is the age's share.
    struct Case {
        // Years away from twenty. In the cancel case it is not an input but the age expected from
        // the creator's own choice.
        int32_t offset;
        bool cancel;
        int32_t ageXP;
        int32_t baseCash;
    };
    // Both columns are linear in the offset: experience is 125 + 25 * offset and cash 35000 - 3000
    // * offset. Offset -4 gives 125 - 100 = 25 and 35000 + 12000 = 47000; offset 10 gives 375 and
    // 5000. A cancelled age menu counts as offset -1, hence 100 and 38000.
    const Case cases[] = {{-4, false, 25, 47000}, {10, false, 375, 5000}, {-1, true, 100, 38000}, {0, false, 125, 35000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        scripted::Reset();
        WriteJobs("");
        PushRegularRun(NAV_FEMALE, c.offset, c.cancel, false, 0);
        // The leading :: is needed: inside the fixture the plain name means the test class, not
        // the function that runs the creator.
        GearPtr pc = Keep(::CharacterCreator());
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE), c.offset);
        // For offset -4 this is 25 + 280 + 5000 = 5305; a skill point left over is worth 100
        // experience.
        EXPECT_EQ(XP(pc), c.ageXP + 2 * PARENTAL_PLAIN_XP + 50 * 100);
        // The final cash may lie up to 99 above the computed sum, so a range is checked instead of
        // one value.
        EXPECT_GE(Cash(pc), c.baseCash);
        EXPECT_LE(Cash(pc), c.baseCash + 99);
        EXPECT_EQ(SAttValue(pc->SA, "JOB"), "") << "no job step without a list";
        EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER), NAV_FEMALE);
        EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE), NAV_RT_ANYONE);
        EXPECT_EQ(GearName(pc), "Jo Ann");
        EXPECT_TRUE(Check_DuplicateNames("Jo Ann"));
        // The global pointer to the character being built is cleared by the time the creator
        // returns, although the character itself lives on with the caller.
        EXPECT_EQ(RCPC, nullptr);
    }
}

// Actions queued between two answers run while the creator is still working, which lets the test
// read values that the player would see on the sheet in mid-run.
TEST_F(CharacterCreator, TheSheetShowsTheCreditsOfEachStep) {
    // Age 20 leaves the base cash; the Medic's two skills add 60000.
    WriteJobs(FIXTURE_JOBS);
    std::vector<int32_t> seen;
    // RCPC is read when the action runs, not when it is queued; at queuing time there is no
    // character yet.
    const auto look = [&seen] { seen.push_back(NAttValue(RCPC->NA, NAG_EXPERIENCE, NAS_CREDITS)); };
    scripted::PushMenuValue(MODE_REGULAR);
    scripted::PushMenuValue(NAV_MALE);
    scripted::PushMenuValue(0);
    scripted::PushMenuValue(1);  // history accepted
    scripted::PushMenuValue(2);  // statistics done
    // Runs before the job is chosen, so it sees the age's 35000 alone. The second look comes after
    // the Medic and sees 35000 + 60000 = 95000.
    scripted::PushAction(look);
    scripted::PushMenuValue(2);  // Medic
    scripted::PushAction(look);
    scripted::PushMenuValue(-2);
    scripted::PushMenuValue(NAV_RT_ANYONE);
    scripted::PushMenuValue(-1);
    scripted::PushString("Jo");
    GearPtr pc = Keep(::CharacterCreator());
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(seen, (std::vector<int32_t>{35000, 95000}));
    EXPECT_GE(Cash(pc), 95000);
    // Both looks saw exact sums, so the extra of up to 99 credits is added after the job step.
    EXPECT_LE(Cash(pc), 95099);
}

// A parent with a job shares 210 experience evenly among the job's valid skills: three skills get
// 70 each, two get 105. A parent without a job, or with a job that has no valid skill, gives 140
// plain experience instead.
TEST_F(CharacterCreator, ParentsGiveSkillOrPlainExperience) {
    WriteJobs(FIXTURE_JOBS);
    struct Case {
        // Per parent, father first: 0 means a job and is followed by its zero-based place in the
        // list, 1 means no job. If both have jobs and these differ, one more draw picks the order
        // in the sentence.
        std::vector<int32_t> draws;
        int32_t xp;
        // Skill number and the experience expected in it. A zero entry checks that a skill stayed
        // untouched.
        std::vector<std::pair<int16_t, int32_t>> skillXP;
    };
    // {0, 1, 0, 0, 1} reads: father with job 1 (Medic), mother with job 0 (Mecha Pilot), then the
    // sentence order. The Medic gives 105 to skills 16 and 20, the pilot 70 to 5, 1 and 10. Two
    // pilots need four draws, and their shares add up to 140 per skill.
    const Case cases[] = {
        {{1, 1}, 2 * PARENTAL_PLAIN_XP, {}},                              // no parents
        {{0, 0, 1}, PARENTAL_PLAIN_XP, {{5, 70}, {1, 70}, {10, 70}}},     // a pilot father
        {{0, 0, 0, 0}, 0, {{5, 140}, {1, 140}, {10, 140}, {16, 0}}},      // both pilots
        {{0, 1, 0, 0, 1}, 0, {{16, 105}, {20, 105}, {5, 70}, {1, 70}}},  // medic and pilot
        {{0, 2, 1}, 2 * PARENTAL_PLAIN_XP, {{99, 0}}},                    // a job without a skill number
    };
    for (const Case& c : cases) {
        GearPtr pc = Character();
        QueueRandomDraws(c.draws);
        // False takes the first history rolled without asking, so no menu answer has to be queued.
        GenerateFamilyHistory(pc, false);
        EXPECT_EQ(XP(pc), c.xp) << Bio(pc);
        for (const auto& [s, xp] : c.skillXP) EXPECT_EQ(SkillXP(pc, s), xp) << Bio(pc) << " skill " << s;
    }
}

TEST_F(CharacterCreator, FamilySentencesFollowTheParents) {
    WriteJobs(FIXTURE_JOBS);
    // The sentences contain the job name as the name table shows it, so the expected text goes
    // through the same lookup.
    const std::string pilot = I18N_Name("Jobs", "Mecha Pilot");
    const std::string medic = I18N_Name("Jobs", "Medic");
    struct Case {
        std::vector<int32_t> draws;
        std::string sentence;
    };
    // The last two cases have the same parents, a pilot father and a Medic mother, and differ in
    // the fifth draw: 1 names the father first, 0 the mother. Two parents with the same job get
    // one shared sentence and need no such draw.
    const Case cases[] = {
        {{1, 1}, M("RANDCHAR_WCF")},
        {{0, 1, 1}, M("RANDCHAR_F1") + medic + M("RANDCHAR_F2")},
        {{1, 0, 0}, M("RANDCHAR_M1") + pilot + M("RANDCHAR_M2")},
        {{0, 1, 0, 1}, M("RANDCHAR_FHBothParents1") + medic + M("RANDCHAR_FHBothParents2")},
        {{0, 0, 0, 1, 1}, M("RANDCHAR_FM1") + pilot + M("RANDCHAR_FM2") + medic + M("RANDCHAR_FM3")},
        {{0, 0, 0, 1, 0}, M("RANDCHAR_MF1") + medic + M("RANDCHAR_MF2") + pilot + M("RANDCHAR_MF3")},
    };
    for (const Case& c : cases) {
        GearPtr pc = Character();
        QueueRandomDraws(c.draws);
        GenerateFamilyHistory(pc, false);
        EXPECT_EQ(Bio(pc), c.sentence);
        // Guards the comparison above: if the message keys were unknown, two empty texts would
        // match as well.
        EXPECT_FALSE(c.sentence.empty());
    }
    // A missing job list: every parent is no one.
    WriteJobs("");
    GearPtr pc = Character();
    // With a job list, two zeros would be the start of a father with a job. With an empty list
    // they lead to the sentence for no parents and to 140 + 140 plain experience.
    QueueRandomDraws({0, 0});
    GenerateFamilyHistory(pc, false);
    EXPECT_EQ(Bio(pc), M("RANDCHAR_WCF"));
    EXPECT_EQ(XP(pc), 2 * PARENTAL_PLAIN_XP);
}

TEST_F(CharacterCreator, DecliningTheHistoryRollsAgain) {
    WriteJobs(FIXTURE_JOBS);
    GearPtr pc = Character();
    // Three histories in a row: {1, 1} and {1, 1} have no parents and are declined, {0, 1, 1} has
    // a Medic father and no mother and is accepted.
    QueueRandomDraws({1, 1, 1, 1, 0, 1, 1});
    scripted::PushMenuValue(-1);  // decline
    scripted::PushMenuCancel();   // a cancel declines too
    scripted::PushMenuValue(1);
    GenerateFamilyHistory(pc, true);
    ASSERT_EQ(scripted::MenusOffered().size(), 3u);
    EXPECT_EQ(Bio(pc), M("RANDCHAR_F1") + I18N_Name("Jobs", "Medic") + M("RANDCHAR_F2"));
    // Only the accepted history gives its bonus.
    EXPECT_EQ(XP(pc), PARENTAL_PLAIN_XP);
    EXPECT_EQ(SkillXP(pc, 16), 105);
    EXPECT_EQ(RCPromptMessage, M("RANDCHAR_FHPrompt"));
}

// Easy mode rolls the age, statistics, job and skills itself, so a few seeds are tried and the
// results are checked by range. The script holds just the mode, the gender and the name.
TEST_F(CharacterCreator, EasyModeAsksNoRomanceOrTraits) {
    for (int seed = 1; seed <= 5; ++seed) {
        scripted::Reset();
        SeedRandom(seed);
        scripted::PushMenuValue(MODE_EASY);
        scripted::PushMenuValue(NAV_MALE);
        scripted::PushString("Easy " + std::to_string(seed));
        GearPtr pc = Keep(::CharacterCreator());
        ASSERT_NE(pc, nullptr);
        // No portrait was added for this test, so the portrait menu is missing here as well; with
        // portraits, easy mode offers it too.
        EXPECT_EQ(scripted::MenusOffered().size(), 2u) << "mode and gender only";
        EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE), 0);
        const int32_t age = NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE);
        // Offsets -4 to 9 are the ages 16 to 29.
        EXPECT_GE(age, -4);
        EXPECT_LE(age, 9);
        EXPECT_NE(SAttValue(pc->SA, "JOB"), "");
        EXPECT_GE(Cash(pc), 1);
        // Reads the attribute numbers -7 to -1 directly; zero in each of them shows that easy mode
        // set no trait.
        for (int16_t t = -7; t <= -1; ++t) EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, t), 0);
    }
}

// A menu value n raises a trait by 25 and n + 7 lowers the same trait by 25. Picking 3 twice gives
// Sociable 50, and 11 = 4 + 7 puts the easygoing trait at -25. No closing answer is queued,
// because the third pick ends the step.
TEST_F(CharacterCreator, TraitPicksAddUpToThree) {
    GearPtr pc = Character();
    scripted::PushMenuValue(3);
    scripted::PushMenuValue(3);
    scripted::PushMenuValue(11);
    SetTraits(pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 3u) << "three picks, then no more";
    std::vector<int32_t> values;
    for (const scripted::MenuItemRecord& item : scripted::MenusOffered()[0].Items) values.push_back(item.Value);
    // The offered traits come as pairs n and n + 7: 3 and 10, 4 and 11, 5 and 12, 7 and 14. The
    // item -1 closes the menu early.
    EXPECT_EQ(values, (std::vector<int32_t>{3, 10, 4, 11, 5, 12, 7, 14, -1}));
    EXPECT_EQ(scripted::MenusOffered()[0].Items[0].Msg, I18N_Name("PTraitName", "Sociable"));
    // Value 14 is the low side of trait 7: it is shown under a name of its own but stored as a
    // negative value of NAS_PRAGMATIC, as the second half of the test checks.
    EXPECT_EQ(scripted::MenusOffered()[0].Items[7].Msg, I18N_Name("PTraitName", "Spiritual"));
    EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_SOCIABLE), 50);
    EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_EASYGOING), -25);
    // The caption counts the picks down.
    std::vector<std::string> captions;
    for (const scripted::ZoneText& z : scripted::ZoneTexts()) {
        if (z.Zone == UIZone::ZONE_CHARGENCAPTION) captions.push_back(z.Text);
    }
    const std::string cap = M("RANDCHAR_STCaption");
    // The whole list is compared, so a caption drawn twice for one pick, or one more with 0, would
    // fail.
    EXPECT_EQ(captions, (std::vector<std::string>{cap + "3", cap + "2", cap + "1"}));

    // Cancel and the cancel item end at once.
    for (bool item : {false, true}) {
        scripted::Reset();
        GearPtr other = Character();
        // The trait picked before leaving is kept; ending early gives up the remaining picks, not
        // the ones already made.
        scripted::PushMenuValue(14);
        if (item) {
            scripted::PushMenuValue(-1);
        } else {
            scripted::PushMenuCancel();
        }
        SetTraits(other);
        EXPECT_EQ(scripted::MenusOffered().size(), 2u);
        EXPECT_EQ(NAttValue(other->NA, NAG_CHARDESCRIPTION, NAS_PRAGMATIC), -25);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
    }
}

TEST_F(CharacterCreator, PortraitBrowserWrapsBothWays) {
    // Three files for a male character and one for a female one; the count of 3 below shows that
    // the list is filtered by gender.
    for (const char* f : {"por_m_a.png", "por_m_b.png", "por_m_c.png", "por_f_z.png"}) AddPortrait(f);
    GearPtr pc = Character();
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_MALE);
    SAttPtr list = DefaultPortraitList(pc);
    ASSERT_EQ(NumSAtts(list), 3);
    // The order is read from the list itself, so the cases don't depend on how the directory is
    // sorted. The texts are copied out because the list is disposed before they are used.
    std::vector<std::string> files;
    // RetrieveSAtt counts from 1, while files counts from 0.
    for (int i = 1; i <= 3; ++i) files.push_back(RetrieveSAtt(list, i)->Info);
    DisposeSAtt(list);
    struct Case {
        // Menu value 1 goes one picture forward and 2 one back.
        std::vector<int32_t> moves;
        size_t result;
    };
    // Starting at 0 among three pictures: {2} wraps back to 2, {2, 2} goes on to 1, {1, 1, 1}
    // comes round to 0, and {1, 2, 2} runs 1, 0, 2.
    const Case cases[] = {
        {{}, 0}, {{2}, 2}, {{2, 2}, 1}, {{1, 1, 1}, 0}, {{1, 2, 2}, 2}, {{1, 1}, 2},
    };
    for (const Case& c : cases) {
        scripted::Reset();
        // The count is taken as a difference, so cleanings from earlier cases do not matter.
        const int before = scripted::SpriteCleanCount();
        // Fixes the random start at the first picture, on which the expected results are based.
        QueueRandomDraws({0});
        for (int32_t m : c.moves) scripted::PushMenuValue(m);
        scripted::PushMenuCancel();  // a cancel keeps the picture too
        randchar::SelectSprite(pc);
        EXPECT_EQ(SAttValue(pc->SA, "SDL_PORTRAIT"), files[c.result]);
        // The sprites are cleaned once per move and once more on leaving: three moves make four.
        EXPECT_EQ(scripted::SpriteCleanCount() - before, static_cast<int>(c.moves.size()) + 1);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
    }
    // The start is a random entry.
    scripted::Reset();
    QueueRandomDraws({1});
    scripted::PushMenuValue(-1);
    randchar::SelectSprite(pc);
    // The draw is a zero-based place in the list, so 1 selects the second file; -1 accepts it
    // without a move.
    EXPECT_EQ(SAttValue(pc->SA, "SDL_PORTRAIT"), files[1]);
}

// With no portrait file the step is skipped and needs no answer in the script, but the character
// still gets a picture name and colours.
TEST_F(CharacterCreator, NoPortraitsKeepTheSilhouette) {
    WriteJobs("");
    PushRegularRun(NAV_MALE, 0, false, false, 0);
    GearPtr pc = Keep(::CharacterCreator());
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(SAttValue(pc->SA, "SDL_PORTRAIT"), RC_SILHOUETTE);
    EXPECT_EQ(scripted::SpriteCleanCount(), 0) << "no portrait step";
    std::istringstream colours(SAttValue(pc->SA, "SDL_COLORS"));
    int n = 0;
    for (std::string w; colours >> w;) ++n;
    EXPECT_EQ(n, 9) << "three colours of three numbers";
}

// The menu counts show that a cancel stops the creator at once, while an empty or cancelled name
// is found out after the other steps have been answered. In each case the caller gets null and
// must be ready for it.
TEST_F(CharacterCreator, CancelOrEmptyNameGivesNone) {
    WriteJobs(FIXTURE_JOBS);
    // Cancel at the mode menu.
    scripted::PushMenuCancel();
    EXPECT_EQ(::CharacterCreator(), nullptr);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u);
    // Cancel at the gender menu.
    scripted::Reset();
    scripted::PushMenuValue(MODE_REGULAR);
    scripted::PushMenuCancel();
    EXPECT_EQ(::CharacterCreator(), nullptr);
    EXPECT_EQ(scripted::MenusOffered().size(), 2u);
    // An empty name, regular and easy.
    scripted::Reset();
    PushRegularRun(NAV_MALE, 0, false, true, 1, "");
    EXPECT_EQ(::CharacterCreator(), nullptr);
    // A run that gives no character must also leave no pointer to the one that was being built.
    EXPECT_EQ(RCPC, nullptr);
    scripted::Reset();
    scripted::PushMenuValue(MODE_EASY);
    scripted::PushMenuValue(NAV_NONBINARY);
    scripted::PushStringCancel();
    EXPECT_EQ(::CharacterCreator(), nullptr);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
}

TEST_F(CharacterCreator, GenerateNewPCWritesTheCharacterFile) {
    WriteJobs(FIXTURE_JOBS);
    PushRegularRun(NAV_FEMALE, 2, false, true, 2);
    GenerateNewPC();
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    // The file is named after the character, with the space written as %20.
    const std::string path = NativePath(SAVE_CHARACTER_BASE + "Jo%20Ann.txt");
    ASSERT_TRUE(hvtest::Exists(path));
    const std::string text = hvtest::ReadFile(path);
    std::istringstream in(text);
    bool truncated = false;
    // Reading the file back checks what a later load would see; truncated is set by the reader and
    // must stay false for a complete file.
    GearPtr back = Keep(ReadCGears(in, &truncated));
    EXPECT_FALSE(truncated);
    ASSERT_NE(back, nullptr);
    // The file holds one character, with no sibling after it.
    EXPECT_EQ(back->Next, nullptr);
    EXPECT_EQ(GearName(back), "Jo Ann");
    EXPECT_EQ(SAttValue(back->SA, VERSION_GENERATE_TAG), VERSION_ALL);
    // Without this, a missing tag would pass the line above if the version text were empty.
    EXPECT_FALSE(VERSION_ALL.empty());
    EXPECT_EQ(SAttValue(back->SA, "JOB"), "Medic");
    EXPECT_EQ(Skill(back, 16), 1);
    EXPECT_EQ(NAttValue(back->NA, NAG_CHARDESCRIPTION, NAS_DAGE), 2);
    EXPECT_LE(StatSum(back), RC_STAT_POINTS) << "points above 14 cost two";
    // A point of a statistic costs at most two, so spending the points gives more than half of
    // them as a sum.
    EXPECT_GT(StatSum(back), RC_STAT_POINTS / 2);
    // Written again, the character read back gives the same lines (the
    // reader keeps numeric attributes newest first, so their order turns).
    std::ostringstream again;
    WriteCGears(again, back);
    // Sorting takes the order out of the comparison but keeps repeated lines, so a lost, added or
    // changed line still shows.
    std::vector<std::string> before = hvtest::SplitLines(text);
    std::vector<std::string> after = hvtest::SplitLines(again.str());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    // Cancelling writes nothing.
    scripted::Reset();
    scripted::PushMenuCancel();
    GenerateNewPC();
    // Counts the directory entries: the one file from the first run is still there, and the
    // cancelled run added none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(NativePath(SAVE_GAME_DIRECTORY)),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CharacterCreator, ScreensShowTheTextsOfEachProgram) {
    WriteJobs(FIXTURE_JOBS);
    // The graphical program: prompts, the hint and the trait caption, drawn
    // by the redraw callbacks.
    scripted::PushMenuValue(MODE_REGULAR);
    scripted::PushMenuValue(NAV_MALE);
    scripted::PushMenuValue(0);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(2);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-2);
    scripted::PushMenuValue(0);
    scripted::PushMenuValue(-1);
    scripted::PushString("Graphic");
    Keep(::CharacterCreator());
    for (const char* key : {"RANDCHAR_SMPrompt", "RANDCHAR_ASPPrompt", "RANDCHAR_JobPrompt", "RANDCHAR_SkillPrompt",
                            "RANDCHAR_RomPrompt", "RANDCHAR_STPrompt"}) {
        EXPECT_TRUE(ZoneShows(UIZone::ZONE_CHARGENPROMPT, M(key))) << key;
    }
    EXPECT_TRUE(ZoneShows(UIZone::ZONE_CHARGENHINT, M("RANDCHAR_LeftRightHint")));
    EXPECT_TRUE(ZoneShows(UIZone::ZONE_CHARGENCAPTION, M("RANDCHAR_STCaption") + "3"));
    EXPECT_TRUE(ZoneShows(UIZone::ZONE_CHARGENDESC, M("RANDCHAR_RomDesc")));
    // The graphical program shows a prompt on the statistics screen and leaves this description to
    // the text programs; below, the two checks are reversed.
    EXPECT_FALSE(ZoneShows(UIZone::ZONE_CHARGENDESC, M("RANDCHAR_ASPDesc")));
    EXPECT_GT(scripted::PanelsDrawn().size(), 0u);

    // The text programs: the descriptions of the table, no prompt on the
    // point screens, no hint, no trait caption.
    scripted::Reset();
    // The kind must be set before the creator runs, as it decides which texts are drawn and
    // whether there is a picture. The same ten answers follow, so differences in the texts come
    // from the kind alone.
    SetProgramKind(ProgramKind::SdlTerminal);
    scripted::PushMenuValue(MODE_REGULAR);
    scripted::PushMenuValue(NAV_MALE);
    scripted::PushMenuValue(0);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(2);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-2);
    scripted::PushMenuValue(0);
    scripted::PushMenuValue(-1);
    scripted::PushString("Texty");
    GearPtr pc = Keep(::CharacterCreator());
    ASSERT_NE(pc, nullptr);
    for (const char* key : {"RANDCHAR_ASPDesc", "RANDCHAR_JobDesc", "RANDCHAR_SkillDesc", "RANDCHAR_RomDesc"}) {
        EXPECT_TRUE(ZoneShows(UIZone::ZONE_CHARGENDESC, M(key))) << key;
    }
    // The job prompt is the exception: it is shown in both kinds of program.
    EXPECT_TRUE(ZoneShows(UIZone::ZONE_CHARGENPROMPT, M("RANDCHAR_JobPrompt")));
    for (const char* key : {"RANDCHAR_ASPPrompt", "RANDCHAR_SkillPrompt", "RANDCHAR_RomPrompt"}) {
        EXPECT_FALSE(ZoneShows(UIZone::ZONE_CHARGENPROMPT, M(key))) << key;
    }
    EXPECT_FALSE(ZoneShows(UIZone::ZONE_CHARGENHINT, M("RANDCHAR_LeftRightHint")));
    EXPECT_FALSE(ZoneShows(UIZone::ZONE_CHARGENCAPTION, M("RANDCHAR_STCaption") + "3"));
    EXPECT_EQ(SAttValue(pc->SA, "SDL_PORTRAIT"), "") << "no pictures in the text programs";
    EXPECT_EQ(SAttValue(pc->SA, "SDL_COLORS"), "");
    // The sheet is shown after the steps.
    int sheets = 0;
    for (const scripted::PanelCall& p : scripted::PanelsDrawn()) sheets += p.Name == "CharacterDisplay" ? 1 : 0;
    // A lower bound, because a menu may redraw its sheet more than once.
    EXPECT_GE(sheets, 7);
}

// Runs both modes on the full data with portraits present, so that missing names or messages show
// up in the log or as empty menu items.
TEST_F(CharacterCreator, WholeRunsOnTheShippedDataLogNoMissingText) {
    AddPortrait("por_f_one.png");
    AddPortrait("por_f_two.png");
    const size_t jobs = LoadJobList().size();
    ASSERT_GE(jobs, 8u);
    ASSERT_LE(jobs, 12u);
    for (int16_t mode : {MODE_REGULAR, MODE_EASY}) {
        scripted::Reset();
        // Cleared for each mode, so that a missing text is reported for the run that asked for it.
        Log().Clear();
        scripted::PushMenuValue(mode);
        scripted::PushMenuValue(NAV_FEMALE);
        // Easy mode skips these eight menus: age, history, statistics, job, skills, romance and
        // two for the traits, a pick and the closing item.
        if (mode == MODE_REGULAR) {
            scripted::PushMenuValue(5);
            scripted::PushMenuValue(1);
            scripted::PushMenuValue(2);
            scripted::PushMenuValue(1);
            scripted::PushMenuValue(-2);
            scripted::PushMenuValue(2);
            scripted::PushMenuValue(4);
            scripted::PushMenuValue(-1);
        }
        // The portrait step comes in both modes: one picture forward, then accept.
        scripted::PushMenuValue(1);
        scripted::PushMenuValue(-1);
        scripted::PushString(mode == MODE_REGULAR ? "Regular Run" : "Easy Run");
        GearPtr pc = Keep(::CharacterCreator());
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        ExpectNoNotFound();
        for (const scripted::MenuRecord& menu : scripted::MenusOffered()) {
            for (const scripted::MenuItemRecord& item : menu.Items) EXPECT_FALSE(item.Msg.empty());
        }
        EXPECT_NE(SAttValue(pc->SA, "BIO1"), "");
        // rfind with position 0 is a test for the prefix: the picture must come from the female
        // files.
        EXPECT_EQ(SAttValue(pc->SA, "SDL_PORTRAIT").rfind("por_f_", 0), 0u);
        // The name is asked as a string, not as a menu, so the last menu recorded is the portrait
        // browser.
        EXPECT_EQ(scripted::MenusOffered().back().Items.size(), 3u) << "the portrait step";
    }
}

TEST_F(CharacterCreator, SkillDescNamesTheStatisticAndTheText) {
    EXPECT_EQ(SkillDesc(5), "[" + I18N_Name("StatName", "Reflexes") + "] " + M("SKILL_5"));
    EXPECT_EQ(SkillDesc(41), "[" + I18N_Name("StatName", StatName[SKILLMAN[41].Stat]) + "] " + M("SKILL_41"));
    // Skills run from 1 to 41; numbers on either side give an empty text instead of reading
    // outside the table.
    for (int16_t n : {0, -1, 42, 1000}) EXPECT_EQ(SkillDesc(n), "") << n;
    for (int16_t n = 1; n <= NUMSKILL; ++n) EXPECT_FALSE(M(("SKILL_" + std::to_string(n)).c_str()).empty()) << n;
    for (int16_t n = 1; n <= NUM_CHAR_STATS; ++n) EXPECT_FALSE(M(("STAT_" + std::to_string(n)).c_str()).empty()) << n;
    ExpectNoNotFound();
}

// Disposing the gear that RCPC points to must clear the pointer, so that later drawing can't reach
// a freed character. The module is set up before the gear is disposed and closed again at the end.
TEST_F(CharacterCreator, TheCharacterUnderConstructionNeverDangles) {
    InitRandCharModule();
    GearPtr g = NewGear(nullptr);
    RCPC = g;
    DisposeGear(g);
    EXPECT_EQ(RCPC, nullptr);
    FinishRandCharModule();
}

}  // namespace
