// The school: the ladder of amounts, the steps the payer can afford, the
// experience a lesson gives by the teacher's reaction and the trainee's
// Knowledge, the time it takes, the skill list's numbers, stepping to
// another member of the party who learns while the payer pays, and the
// direct-learning option restored on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "modes/services.h"
#include "player/backpack.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

// Runs OpenSchool on scripted menu answers and queued random draws, then judges the lesson by the
// trainee's experience, the payer's credits, the board's clock and the recorded menus and
// messages. SetUp makes the board and the teacher; Payer and Member put the party on the board,
// and SetReaction fixes the teacher's attitude before the lesson. Answers and draws must be queued
// in the order in which the school asks for them, and PendingSteps being 0 shows that every answer
// was used. The script and the services module are global and are reset around each test.
constexpr int16_t SKILL = 5;         // Mecha Piloting
// The payer's reaction score is stored under this number, so the teacher must carry it before
// SetReaction is called.
constexpr int16_t TEACHER_CID = 50;
// Steps count from 1, so step 17 is the ladder's seventeenth entry, 100; at 250 credits a point
// that makes 25000.
constexpr int STEP_100XP = 17;       // 100 XP for 25000 credits

class School : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        env = std::make_unique<hvtest::ConfigEnv>();
        log = std::make_unique<hvtest::LogCapture>();
        scripted::Reset();
        ResetServicesModule();
        board = NewMap();
        teacher = BodiedCharacter(10);
        SetSAtt(teacher->SA, "NAME <Teacher>");
        SetNAtt(teacher->NA, NAG_PERSONAL, NAS_CID, TEACHER_CID);
    }
    void TearDown() override {
        // A test may have switched to the terminal program, so the kind is put back for the tests
        // that follow. The log and the environment are then released in the reverse order of their
        // creation.
        SetProgramKind(ProgramKind::Graphical);
        DisposeMap(board);
        ResetServicesModule();
        scripted::Reset();
        log.reset();
        env.reset();
        GearTreeTest::TearDown();
    }
    // A character of the team moved onto the board.
    GearPtr Member(const std::string& name, int32_t team, int16_t knowledge, int32_t cid) {
        GearPtr g = BodiedCharacter(10);
        g->Stat[STAT_KNOWLEDGE] = knowledge;
        SetSAtt(g->SA, "NAME <" + name + ">");
        SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, team);
        // A cid of 0 leaves the member without one, which is how the lancemate test makes a pet
        // that stepping passes over.
        if (cid != 0) SetNAtt(g->NA, NAG_PERSONAL, NAS_CID, cid);
        // A skill learnt well, so that a lesson's experience stays there.
        SetNAtt(g->NA, NAG_SKILL, SKILL, 10);
        // A gear hangs in one sibling list at a time, so it must leave the fixture's list before
        // it joins the board's. The teacher is not moved and stays off the board's list.
        DelinkGear(gears_, g);
        AppendGear(board->Meks, g);
        return g;
    }
    GearPtr Payer(int32_t credits, int16_t knowledge = 10) {
        GearPtr pc = Member("Payer", 1, knowledge, 1);
        SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, credits);
        return pc;
    }
    // Sets the teacher's reaction toward the payer.
    void SetReaction(GearPtr pc, int16_t target) {
        // Clears the stored score, measures what the characters' other traits give, and stores the
        // difference: with a base of 10, a target of -100 stores -110. The final check fails if
        // the score with the board's scene does not come out at the target.
        SetNAtt(pc->NA, NAG_REACTIONSCORE, TEACHER_CID, 0);
        const int16_t base = ReactionScore(nullptr, pc, teacher);
        SetNAtt(pc->NA, NAG_REACTIONSCORE, TEACHER_CID, target - base);
        ASSERT_EQ(ReactionScore(board->Scene, pc, teacher), target);
    }
    static int32_t XP(GearPtr g, int16_t skill = SKILL) {
        // Experience is kept per skill, at an offset from a base index, so points that went to
        // another skill do not show up here.
        return NAttValue(g->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + skill);
    }
    static int32_t Credits(GearPtr g) { return NAttValue(g->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> v;
        for (const auto& i : m.Items) v.push_back(i.Value);
        return v;
    }
    static bool Logged(const std::string& text) {
        const auto& l = scripted::MessageLog();
        // The log keeps each message behind a "> " prefix, and the whole line must match.
        return std::find(l.begin(), l.end(), "> " + text) != l.end();
    }
    // Picks the skill and the step, then leaves the school.
    static void PushLesson(int step) {
        // Queues two answers, the skill and then the step. The answer that leaves the school is
        // queued by the caller, so that several lessons can follow one another.
        scripted::PushMenuValue(SKILL);
        scripted::PushMenuValue(step);
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    GameBoard* board = nullptr;
    GearPtr teacher = nullptr;
};

TEST_F(School, TheLadderAndThePrice) {
    const std::array<int32_t, 40> ladder = {1,    2,    3,    4,    5,    6,    7,     8,     9,     10,
                                            12,   15,   20,   25,   50,   75,   100,   150,   200,   250,
                                            500,  750,  1000, 1500, 2000, 2500, 3000,  3500,  4000,  4500,
                                            5000, 6000, 7000, 8000, 9000, 10000, 12500, 15000, 20000, 25000};
    EXPECT_EQ(XPSTEP, ladder);
    // The price is the step's experience times this factor, so the top step of 25000 points costs
    // 6250000 credits.
    EXPECT_EQ(COSTFACTOR, 250);
}

TEST_F(School, OnlyTheStepsThePayerAffordsAreOffered) {
    GearPtr pc = Payer(600);
    scripted::PushMenuValue(SKILL);
    scripted::PushMenuValue(-1);  // the price menu's exit
    // Leaving the price menu leads back to the skill list, so a second exit is needed and three
    // menus are recorded.
    scripted::PushMenuValue(-1);
    OpenSchool(board, pc, teacher, "5");
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 3u);
    // 600 credits cover 250 and 500 but not the 750 of step 3, so two steps and the exit are
    // offered.
    EXPECT_EQ(Values(m[1]), (std::vector<int32_t>{1, 2, -1}));
    EXPECT_EQ(m[1].Items[0].Msg, "$250");
    EXPECT_EQ(m[1].Items[1].Msg, "$500");
    EXPECT_EQ(m[1].Items[2].Msg, MsgString("SCHOOL_ExitCostSelector"));
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SCHOOL_HowMuch"));
    EXPECT_EQ(Credits(pc), 600);
    EXPECT_EQ(XP(pc), 0);
}

TEST_F(School, AHundredExperienceTakesSeventeenSpellsOfTime) {
    GearPtr pc = Payer(25000);
    SetReaction(pc, 0);
    // Starting the clock above zero shows that the lesson adds its time to the clock and does not
    // overwrite it.
    board->ComTime = 1000;
    PushLesson(STEP_100XP);
    scripted::PushMenuValue(-1);
    // The seventeen spells of 100 + draw seconds.
    std::vector<int32_t> draws;
    int32_t seconds = 0;
    for (int i = 0; i < STEP_100XP; ++i) {
        // The draws alternate between 0 and 99: nine zeros and eight 99s over seventeen spells, so
        // the lesson takes 1700 + 792 = 2492 seconds and the clock ends at 3492.
        draws.push_back(i % 2 == 0 ? 0 : 99);
        seconds += 100 + draws.back();
    }
    QueueRandomDraws(draws);
    OpenSchool(board, pc, teacher, "5");
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(XP(pc), 100);
    EXPECT_EQ(Credits(pc), 0);
    EXPECT_EQ(board->ComTime, 1000 + seconds);
    EXPECT_EQ(seconds, 17 * 100 + 8 * 99);
    const auto& m = scripted::MenusOffered();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(Values(m[1]).size(), 18u) << "steps 1 to 17 and the exit";
    EXPECT_EQ(CHAT_MESSAGE, MsgString("SCHOOL_TeachingInProgress"));
}

TEST_F(School, KnowledgeAndReactionMoveTheExperience) {
    struct Row {
        int16_t knowledge;
        int16_t reaction;
        int32_t amount;
        int32_t xp;
    };
    // Knowledge and reaction multiply. At Knowledge 20 and reaction 100, 25000 gives 25000 * 1.35
    // * 1.25 = 42187.5, cut to 42187. At Knowledge 0 one point would shrink to a tenth, but a
    // lesson gives at least 1.
    const Row rows[] = {
        {0, 0, 100, 10},   {0, 0, 1, 1},      {8, 0, 100, 90},     {10, 0, 100, 100},   {14, 0, 100, 105},
        {20, 0, 100, 135}, {10, -100, 100, 75}, {10, 100, 100, 125}, {20, 100, 25000, 42187},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SchoolExperience(r.amount, r.reaction, r.knowledge), r.xp)
            << "Knowledge " << r.knowledge << ", reaction " << r.reaction << ", amount " << r.amount;
    }
    // The same through the dialog, with the trainee's Knowledge and the
    // teacher's reaction (a statistic of 0 counts as 1).
    const Row lessons[] = {
        {0, 0, 100, 20},   {8, 0, 100, 90},     {10, 0, 100, 100},   {14, 0, 100, 105},
        {20, 0, 100, 135}, {10, -100, 100, 75}, {10, 100, 100, 125},
    };
    for (const Row& r : lessons) {
        // Drops the trainee of the previous row, so that each lesson has the new payer as the one
        // member on the board.
        DisposeGear(board->Meks);
        scripted::Reset();
        GearPtr pc = Payer(25000, r.knowledge);
        SetReaction(pc, r.reaction);
        PushLesson(STEP_100XP);
        scripted::PushMenuValue(-1);
        OpenSchool(board, pc, teacher, "5");
        EXPECT_EQ(XP(pc), r.xp) << "Knowledge " << r.knowledge << ", reaction " << r.reaction;
        // The price follows the step that was chosen, not the experience gained: 20 or 135 points
        // cost the same 25000.
        EXPECT_EQ(Credits(pc), 0);
    }
}

TEST_F(School, OnlySkillNumbersOfTheTableAreTaught) {
    GearPtr pc = Payer(0);
    scripted::PushMenuValue(-1);
    // 0, 42 and -3 lie outside the table and "abc" is no number, so they are dropped without
    // ending the list; 5, 7 and 41 keep the order of the string. A payer without credits still
    // sees the skills.
    OpenSchool(board, pc, teacher, "0 5 42 abc 7 -3 41");
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(Values(m[0]), (std::vector<int32_t>{5, 7, 41, -1}));
    EXPECT_EQ(m[0].Items[0].Msg, I18N_Name("SkillMan", SKILLMAN[5].Name));
    EXPECT_EQ(m[0].Items[3].Msg, MsgString("SCHOOL_Exit"));
    auto hasKey = [&](uint8_t key, int16_t value) {
        return std::find(m[0].Keys.begin(), m[0].Keys.end(), std::make_pair(key, value)) != m[0].Keys.end();
    };
    // Stepping to the next or previous trainee comes back from the skill menu as -3 or -4, apart
    // from the positive skill numbers and the exit's -1.
    EXPECT_TRUE(hasKey('6', -3));
    EXPECT_TRUE(hasKey('4', -4));
}

TEST_F(School, ALancemateLearnsAtItsOwnKnowledgeWhileThePayerPays) {
    // The terminal program announces a change of trainee in the message log; the graphical one
    // does not, as the next test shows.
    SetProgramKind(ProgramKind::SdlTerminal);
    // Enough for exactly two lessons, 100 points for Lia and one for the payer, so the balance
    // ends at 0 whoever is learning.
    GearPtr pc = Payer(25000 + 250);
    SetReaction(pc, 0);
    Member("Raider", 2, 10, 40);
    GearPtr hound = Member("Hound", NAV_LANCEMATETEAM, 10, 0);  // a pet: passed over
    GearPtr mate = Member("Lia", NAV_LANCEMATETEAM, 20, 2);
    // Stepping wraps round the side; pets count only when asked for.
    EXPECT_EQ(FindNextPC(board, mate, false), pc);
    EXPECT_EQ(FindPrevPC(board, pc, false), mate);
    EXPECT_EQ(FindNextPC(board, pc, true), hound);
    EXPECT_EQ(FindPrevPC(board, mate, true), hound);
    EXPECT_EQ(FindNextPC(board, hound, false), pc) << "not of the side: the first";
    EXPECT_EQ(FindPrevPC(board, nullptr, false), nullptr);
    SetNAtt(mate->NA, NAG_SKILL, SKILL, 0);  // not known yet: it may rise while the school is open
    const int32_t firstRank = SkillAdvCost(nullptr, 0);
    // Lia gains 135 points, so a first rank that cost more would not be reached and the checks
    // below would mean nothing.
    ASSERT_LE(firstRank, 135);

    // '6' steps from the payer past the pet to Lia, and '4' steps back. The chosen trainee stays
    // in place between menus, so each lesson goes to whoever was stepped to last.
    scripted::PushMenuKey('6');
    PushLesson(STEP_100XP);
    scripted::PushMenuKey('4');
    PushLesson(1);
    scripted::PushMenuValue(-1);
    std::vector<int32_t> draws{2};  // the lancemate's learning line, variant 3
    // Nineteen draws: one picks the learning line, seventeen time Lia's step 17, and one times the
    // payer's step 1. The line's draw comes first, before the spells.
    draws.resize(1 + STEP_100XP + 1, 0);
    QueueRandomDraws(draws);
    OpenSchool(board, pc, teacher, "5");
    EXPECT_EQ(scripted::PendingSteps(), 0u);

    EXPECT_EQ(NAttValue(mate->NA, NAG_SKILL, SKILL), 1) << "raised though unknown";
    // The first rank is paid out of the 135 points, and the rest stays as experience in the skill.
    EXPECT_EQ(XP(mate), 135 - firstRank) << "135 % at Knowledge 20";
    EXPECT_EQ(XP(pc), 1) << "back to the payer: one point at Knowledge 10";
    EXPECT_EQ(Credits(pc), 0);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("SCHOOL_NPCLearn3"), "Lia")));
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("SCHOOL_Switch"), "Lia")));
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("SCHOOL_Switch"), "Payer")));
    EXPECT_FALSE(DIRECT_SKILL_LEARNING);
}

TEST_F(School, ThePayerLearningSeesItsOwnLine) {
    GearPtr pc = Payer(250);
    SetReaction(pc, 0);
    SetNAtt(pc->NA, NAG_SKILL, SKILL, 0);
    // One point short of the first rank, so the smallest lesson, one point at Knowledge 10, raises
    // the skill.
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + SKILL, SkillAdvCost(nullptr, 0) - 1);
    // The graphical program shows the trainee's portrait: no switch line.
    SetProgramKind(ProgramKind::Graphical);
    scripted::PushMenuKey('6');  // nobody else on the side: the payer again
    PushLesson(1);
    scripted::PushMenuValue(-1);
    QueueRandomDraws({4, 0});
    OpenSchool(board, pc, teacher, "5");
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(NAttValue(pc->NA, NAG_SKILL, SKILL), 1);
    EXPECT_TRUE(Logged(MsgString("SCHOOL_Learn5")));
    EXPECT_FALSE(Logged(ReplaceHash(MsgString("SCHOOL_Switch"), "Payer")));
}

TEST_F(School, DirectLearningComesBackOnEveryWayOut) {
    for (const bool before : {false, true}) {
        for (const bool cancel : {false, true}) {
            DisposeGear(board->Meks);
            scripted::Reset();
            GearPtr pc = Payer(250);
            // Set after the payer is made and before the school opens. Trying both values tells
            // restoring the option apart from merely switching it off.
            DIRECT_SKILL_LEARNING = before;
            if (cancel) {
                scripted::PushMenuCancel();
            } else {
                scripted::PushMenuValue(-1);
            }
            OpenSchool(board, pc, teacher, "5 6");
            EXPECT_EQ(scripted::PendingSteps(), 0u);
            EXPECT_EQ(DIRECT_SKILL_LEARNING, before) << before << cancel;
        }
    }
    // Set to true so that a call which returns early, yet switches the option off, would be
    // noticed.
    DIRECT_SKILL_LEARNING = true;
    scripted::Reset();
    OpenSchool(nullptr, Payer(250), teacher, "5");
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "no school without a board";
    EXPECT_TRUE(DIRECT_SKILL_LEARNING);
}

}  // namespace
