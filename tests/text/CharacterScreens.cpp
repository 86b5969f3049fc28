// Character screens and small panels: the character sheet (of a mecha's
// pilot), statistic ranks, the conversation meters, the person line, the
// map editor's status, the mecha picker, and the shipped texts.
#include <gtest/gtest.h>

#include "board/locale.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "kinds/damage.h"
#include "tests/support/logcapture.h"
#include "tests/text/infotest.h"
#include "text/congfx.h"
#include "text/context.h"

namespace {

// The base class constructor has already run when kind_ is set, so the choice counts for whatever
// the fixture creates afterwards.
class CharacterScreens : public infotest::PanelTest {
protected:
    // The GDI terminal: its menus read '2' as a move down.
    CharacterScreens() { kind_ = TerminalKind::Gdi; }
    // Log entries are numbered from 1, so the count is also the number of the newest one. An empty
    // log returns an empty string instead of following a missing entry.
    std::string LastLogLine() {
        const int n = NumSAtts(Console_History);
        return n > 0 ? RetrieveSAtt(Console_History, n)->Info : std::string();
    }
    // Zone 12 (conversation status) on 80 x 25: columns 3..47, rows 2..5.
    static constexpr int kIx1 = 3, kIx2 = 47, kIy = 4;
};

TEST_F(CharacterScreens, ASheetOfAMechaShowsItsPilotAndOfAnEmptyOneNothing) {
    Piloted m = Mecha(10, 10, 1);
    // The mecha is passed, not its pilot, so the display has to find the pilot inside it to print
    // the name.
    CharacterDisplay(m.mek.mecha, gb);
    EXPECT_NE(Cells(2, 2, 48).find("Tester"), std::string::npos);
    EXPECT_FALSE(Term().EmptyAt(1, 1)) << "box one cell outside the map zone";
    EXPECT_EQ(Term().FgAt(1, 1), 9) << "PlayerBlue";

    Piloted empty = Mecha(12, 12, 1, false);
    // Wipes the first sheet, so that 25 bare line ends, one per row, prove that the second call
    // drew nothing at all, not even the frame.
    ClrScreen();
    CharacterDisplay(empty.mek.mecha, gb);
    EXPECT_EQ(Term().Dump(), std::string(25, '\n'));
}

TEST_F(CharacterScreens, StatisticRanks) {
    struct Case {
        int16_t value, rank;
    };
    // The values sit on the edges of the ranks. They fit (value + 2) / 3 in whole numbers with a
    // cap of 7: 3 gives 1, 4 gives 2, 18 gives 6, 19 gives 7, and 30 would give 10 but stays at 7.
    const Case cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {18, 6}, {19, 7}, {21, 7}, {30, 7}};
    for (const Case& c : cases) EXPECT_EQ(StatRank(c.value), c.rank) << c.value;

    GearPtr pc = Walker(5, 5, 1);
    pc->Stat[STAT_REFLEXES] = 21;
    pc->Stat[STAT_BODY] = 1;
    CharacterDisplay(pc, gb);
    // Rows: name 2, description 3, blank 4, statistics from 5.
    EXPECT_NE(Cells(5, 2, 48).find(MsgString("STATRANK7")), std::string::npos);
    EXPECT_NE(Cells(6, 2, 48).find(MsgString("STATRANK1")), std::string::npos);
    EXPECT_EQ(Term().FgAt(15, 5), 2) << "a statistic at its base in Green";
}

TEST_F(CharacterScreens, ReactionAndPatienceMeters) {
    GearPtr npc = Walker(5, 5, 2);
    struct Case {
        int16_t reaction;
        std::string meter;
        uint8_t color;
    };
    // The sign shows the direction and the length the strength: 7 gives two signs, -1 one and -8
    // three, which fits |reaction| / 4 + 1. Zero has its own meter of three tildes.
    const Case cases[] = {{7, "++", 10}, {0, "~~~", 14}, {-1, "-", 12}, {-8, "---", 12}};
    for (const Case& c : cases) {
        // The screen is not cleared between cases. The single "-" for -1 follows the three tildes
        // for 0, so the display must erase the older, longer meter itself.
        DisplayInteractStatus(gb, npc, c.reaction, 15);
        EXPECT_EQ(Cells(kIy, kIx1, kIx1 + 3), "[:)]");
        EXPECT_EQ(Cells(kIy, kIx1 + 4, kIx1 + 8), c.meter) << c.reaction;
        EXPECT_EQ(Term().FgAt(kIx1 + 4, kIy), c.color) << c.reaction;
    }
    // W = 44: the label from tab 32, ten ">" from tab 36.
    EXPECT_EQ(Cells(kIy, kIx1 + 31, kIx2), "[Zz]" + std::string(10, '>'));
    // With no patience left the label stays but all ten signs must go, again without clearing
    // first.
    DisplayInteractStatus(gb, npc, 0, 0);
    EXPECT_EQ(Cells(kIy, kIx1 + 31, kIx2), "[Zz]");
}

TEST_F(CharacterScreens, PersonLineAgeGenderAndJob) {
    GearPtr npc = Walker(5, 5, 2);
    SetSAtt(npc->SA, "JOB <Mechanic>");
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_FEMALE);
    // The stored age is an offset from 20: 5 reads as 25 and, further down, 0 reads as 20.
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 5);
    EXPECT_EQ(JobAgeGenderDesc(npc), "25 year old Female Mechanic");
    // Values that stand for no gender give an empty word, while the spaces on both sides of it
    // remain, hence the double space in the expected text.
    for (int32_t gender : {(int32_t)NAV_UNDEFINED, 7, -1}) {
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, gender);
        EXPECT_EQ(JobAgeGenderDesc(npc), "25 year old  Mechanic") << "no gender word for " << gender;
    }
    SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 0);
    EXPECT_EQ(JobAgeGenderDesc(npc).substr(0, 2), "20");
    EXPECT_EQ(JobAgeGenderDesc(nullptr), "");
}

TEST_F(CharacterScreens, MapEditorStatus) {
    MapEditInfo(4, 1, 12, 34);
    // The terrain's glyph stands between the brackets, in column 52, and has the terrain's colour;
    // the bracket in column 51 is checked separately because it keeps its own.
    EXPECT_EQ(Cells(2, 51, 79), "[=] Water");
    EXPECT_EQ(Term().FgAt(52, 2), 9) << "water's glyph in its terrain colour";
    EXPECT_EQ(Term().FgAt(51, 2), 15);
    // Zone 2 is columns 50..79 of row 20.
    EXPECT_NE(Cells(20, 50, 79).find("12,34"), std::string::npos);
}

TEST_F(CharacterScreens, PickerOnlyOtherTeamsMechaLogNoMeksAndShowNoMenu) {
    Mecha(10, 10, 2, false);
    GearPtr pc = Walker(5, 5, 1);
    MechaSelectionMenu(gb->Meks, pc, UIZone::ZONE_USAGEMENU);
    EXPECT_EQ(LastLogLine(), "> " + MsgString("SELECTMECHA_NoMeks"));
    // Only rows 1 to 20 are compared, because the message just logged may appear below them.
    EXPECT_EQ(Dump(1, 1, 80, 20), std::string(20, '\n')) << "no menu drawn above the message log";
    EXPECT_EQ(FindPilotsMecha(gb->Meks, pc), nullptr);
}

TEST_F(CharacterScreens, PickerCannotBeCancelledAndPairsPilotAndMecha) {
    Mecha(10, 10, 2, false);
    Piloted a = Mecha(11, 11, 1, false);
    SetSAtt(a.mek.mecha->SA, "NAME <Alpha>");
    GearPtr pc = Walker(5, 5, 1);
    SetSAtt(pc->SA, "NAME <Rook>");
    Piloted b = Mecha(12, 12, 1, false);
    SetSAtt(b.mek.mecha->SA, "NAME <Bravo>");
    // The keys are queued before the menu opens. Escape and backspace must be read without closing
    // it, '2' moves from Alpha to Bravo, and return picks Bravo.
    Term().Key(KBD_ESC);
    Term().Key(KBD_BS);
    Term().Key('2');
    Term().Key(KBD_RET);
    MechaSelectionMenu(gb->Meks, pc, UIZone::ZONE_USAGEMENU);
    // A menu closed by one of the first two keys would have left the later ones in the queue.
    EXPECT_EQ(Term().PendingKeys(), 0);
    EXPECT_EQ(FindPilotsMecha(gb->Meks, pc), b.mek.mecha) << "the second team-1 mecha, fourth gear of the list";
    EXPECT_EQ(LastLogLine(),
              "> " + MsgString("SELECTMECHA_RESULT1") + "Bravo" + MsgString("SELECTMECHA_RESULT2"));
}

TEST_F(CharacterScreens, CharacterDisplayGolden) {
    Piloted m = Mecha(10, 10, 1);
    SetSAtt(m.mek.mecha->SA, "NAME <Warden>");
    AssociatePilotMek(gb->Meks, m.pilot, m.mek.mecha);
    SetSAtt(m.pilot->SA, "JOB <Mecha Pilot>");
    SetSAtt(m.pilot->SA, "BIO1 <Grew up on a salvage barge and learned to pilot before she could drive.>");
    SetNAtt(m.pilot->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_FEMALE);
    // With 120 points earned and 20 spent, 100 are left, so the three figures differ and a mix-up
    // would show in the golden file.
    SetNAtt(m.pilot->NA, NAG_EXPERIENCE, NAS_TOTALXP, 120);
    SetNAtt(m.pilot->NA, NAG_EXPERIENCE, NAS_SPENTXP, 20);
    SetNAtt(m.pilot->NA, NAG_EXPERIENCE, NAS_CREDITS, 5000);
    m.pilot->Stat[STAT_SPEED] = 14;
    CharacterDisplay(m.pilot, gb);
    ExpectGolden(Term().Dump(), "info_characterdisplay.txt");
}

TEST_F(CharacterScreens, InjuriesListedInOrder) {
    GearPtr pc = Walker(5, 5, 1);
    // 87 has to select the middle one of the three hunger texts, neither the mild nor the extreme
    // one.
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 70 + 17);
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 2, 1);
    // The module is damaged last and is also expected last: hunger on row 3, the status effect on
    // row 4, the disabled arm on row 5.
    GearPtr arm = Sub(pc, GG_MODULE, GS_ARM, 2);
    Wreck(arm);
    InjuryViewer(pc);
    EXPECT_EQ(Cells(2, 2, 48).find(MsgString("INFO_InjuriesTitle")) != std::string::npos, true);
    EXPECT_EQ(Cells(3, 3, 48), MsgString("INFO_Hunger"));
    EXPECT_EQ(Cells(4, 3, 48), MsgString("INFO_Status2"));
    EXPECT_EQ(Cells(5, 3, 48), GearName(arm) + MsgString("INFO_IsDisabled"));
    EXPECT_EQ(Term().FgAt(3, 5), 8) << "disabled in DarkGray";
}

// Every lookup these panels make finds its text in the shipped files.
TEST_F(CharacterScreens, ShippedTextsHaveEveryKey) {
    // Created before the first lookup, so that it also catches messages from lookups made inside
    // the panels, whose results the test never sees.
    hvtest::LogCapture log;
    for (int i = 0; i <= 7; ++i) EXPECT_NE(MsgString("STATRANK" + std::to_string(i)), "") << i;
    for (const char* key : {"INFO_XP", "INFO_XPLeft", "INFO_Credits", "INFO_MekSelect", "INFO_Faction",
                            "INFO_InjuriesTitle", "INFO_FullExhausted", "INFO_PartExhausted", "INFO_ExtremeHunger",
                            "INFO_Hunger", "INFO_MildHunger", "INFO_ExtremeMorale", "INFO_Morale", "INFO_MildMorale",
                            "INFO_IsDisabled", "INFO_IsHurt", "SELECTMECHA_RESULT1", "SELECTMECHA_RESULT2",
                            "SELECTMECHA_NoMeks"}) {
        EXPECT_NE(MsgString(key), "") << key;
    }
    for (int e = 1; e <= 25; ++e) EXPECT_NE(MsgString("INFO_Status" + std::to_string(e)), "") << e;

    Piloted m = Mecha(10, 10, 1);
    // The panels are called for their lookups alone. Every move mode is shown in turn, and then 0,
    // the value outside this loop.
    for (int16_t mode = 1; mode <= NUMMOVEMODE; ++mode) {
        SetNAtt(m.mek.mecha->NA, NAG_ACTION, NAS_MOVEMODE, mode);
        DisplayGearInfo(m.mek.mecha, gb);
    }
    SetNAtt(m.mek.mecha->NA, NAG_ACTION, NAS_MOVEMODE, 0);
    DisplayGearInfo(m.mek.mecha, gb);
    // This is a global, so its old value is kept and put back after the eight facings; otherwise
    // later tests would run with it on.
    const bool saved = ACCESSIBILITY_ON;
    ACCESSIBILITY_ON = true;
    for (int16_t d = 0; d < 8; ++d) {
        SetNAtt(m.mek.mecha->NA, NAG_LOCATION, NAS_D, d);
        DisplayGearInfo(m.mek.mecha, gb);
    }
    ACCESSIBILITY_ON = saved;
    for (const char* job : {"Mercenary", "Mecha Pilot", "Mechanic", "Medic", "Merchant", "Guard", "Scientist",
                            "Scout", "Pickpocket", "Performer", "Officer", "ANIMAL", ""}) {
        SetSAtt(m.pilot->SA, std::string("JOB <") + job + ">");
        for (int32_t g = 0; g <= 3; ++g) {
            SetNAtt(m.pilot->NA, NAG_CHARDESCRIPTION, NAS_GENDER, g);
            // The returned line is dropped on purpose: a missing text for a job or gender shows up
            // in the captured log.
            JobAgeGenderDesc(m.pilot);
        }
    }
    DisplayGearInfo(m.pilot, gb);
    CharacterDisplay(m.pilot, gb);
    InjuryViewer(m.pilot);
    DisplayInteractStatus(gb, m.pilot, 3, 3);
    for (int16_t pen = 1; pen <= NUMTERR; ++pen) MapEditInfo(pen, 0, 1, 1);
    for (int16_t skill = 1; skill <= NUMSKILL; ++skill) {
        GearPtr kit = Top(GG_REPAIRFUEL, skill, 10);
        DisplayGearInfo(kit, gb);
    }
    // Checked last, once every panel has run. The loop after it also looks for "not found" in each
    // captured line, whatever its prefix.
    EXPECT_EQ(log.CountPrefix("I18N"), 0);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
