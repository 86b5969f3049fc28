// The character panels through the recording seams of text and picture
// drawing: the job, age and gender line, the character sheet of a
// character and of a mecha, the injury report and its closing keys, the
// colours of changed statistics and the grid's place by the dialog height.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlzones.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "script/playwright.h"
#include "tests/gfx/paneltest.h"
#include "tests/support/logcapture.h"
#include "ui/frontend.h"

namespace {

// Draws the character sheet, the small information panel and the injury report, and checks the
// texts, colours and places that reach the recording seam. Recorded texts pile up in the fixture's
// list, so a test that draws twice clears it in between. Most expectations look up a label and
// then the record drawn right after it, which makes the drawing order part of what is tested.
// Expected words come from the same message tables the panels use, so translations may change
// without breaking the tests.
const SDL_Rect SHEET{10, 10, 600, 460};
// As large as the in-play character panel, 220 by 150, so the columns are tested at their real
// width.
const SDL_Rect SMALL{570, 10, 220, 150};

class CharacterPanels : public paneltest::PanelTest {
protected:
    // A character with a job, a biography and a gender but no age offset, injuries or faction;
    // tests add what they need.
    GearPtr Person() {
        GearPtr pc = BodiedCharacter(10);
        SetSAtt(pc->SA, "JOB <Mechanic>");
        SetSAtt(pc->SA, "BIO1 <Grew up in the scrap yards.>");
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_FEMALE);
        return pc;
    }
    // The value drawn right after the label.
    PanelTextRecord After(const std::string& label) const {
        // Stops one short of the end, because the last text has no successor. The match is exact
        // and the first hit counts.
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            if (texts[i].Text == label) return texts[i + 1];
        }
        // Marks the test as failed but does not stop it; the caller goes on with an empty record.
        ADD_FAILURE() << "no label " << label;
        return {};
    }
};

TEST_F(CharacterPanels, JobAgeAndGenderLine) {
    GearPtr pc = Person();
    EXPECT_EQ(JobAgeGenderDesc(pc), "20 year old Female Mechanic") << "age offset 0 is 20";
    // The stored number is an offset from 20, so 7 gives 27.
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 7);
    EXPECT_EQ(JobAgeGenderDesc(pc), "27 year old Female Mechanic");
    struct Case {
        int32_t gender;
        std::string expected;
    };
    // A gender outside the known values leaves its word empty but keeps the blanks around it,
    // hence the two blanks in the expected lines.
    for (const Case& c : {Case{NAV_MALE, "27 year old Male Mechanic"}, Case{2, "27 year old Nonbinary Mechanic"},
                          Case{NAV_UNDEFINED, "27 year old  Mechanic"}, Case{9, "27 year old  Mechanic"},
                          Case{-1, "27 year old  Mechanic"}}) {
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, c.gender);
        EXPECT_EQ(JobAgeGenderDesc(pc), c.expected) << "gender " << c.gender;
    }
    EXPECT_EQ(JobAgeGenderDesc(nullptr), "");
}

TEST_F(CharacterPanels, SheetOfAMechaIsItsPilotsAndOfAPilotlessOneNothing) {
    Piloted p = Mecha(3, 3, 1);
    SetSAtt(p.pilot->SA, "NAME <Ilse Varga>");
    CharacterDisplay(p.mek.mecha, gb, SHEET);
    // Checked with ASSERT because front() on an empty list is undefined.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().Text, "Ilse Varga");
    EXPECT_EQ(texts.front().Color, UIColor::InfoHiLight);

    texts.clear();
    // The last argument leaves the mecha without a pilot; then neither a text nor a picture may be
    // drawn.
    Piloted empty = Mecha(4, 4, 1, false);
    arttest::DrawRecorder rec;
    CharacterDisplay(empty.mek.mecha, gb, SHEET);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(rec.All().empty());
}

TEST_F(CharacterPanels, WithoutBoardNoFactionOrMechaLinesYetPortraitAndBiography) {
    GearPtr pc = Person();
    // The faction is placed in the scene under id 3, and the character refers to it by that number
    // alone. Finding its name therefore needs the board.
    GearPtr faction = Inv(scene, GG_FACTION, 3, 0);
    SetSAtt(faction->SA, "NAME <Iron Guild>");
    SetNAtt(pc->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
    Piloted p = Mecha(5, 5, 1, false);
    // Nobody sits in this mecha; it is tied to its owner by the PILOT text.
    SetSAtt(p.mek.mecha->SA, "PILOT <Tester>");
    {
        arttest::DrawRecorder rec;
        // Everything the lines need is already in place, so the missing board is the only reason
        // for their absence. The same character is drawn with the board further down.
        CharacterDisplay(pc, nullptr, SHEET);
        EXPECT_FALSE(Shown(MsgString("INFO_MekSelect")));
        EXPECT_FALSE(Shown(MsgString("INFO_Faction")));
        EXPECT_TRUE(Shown("Grew up in the scrap yards."));
        EXPECT_FALSE(rec.Of("backdrops.png").empty()) << "the portrait's backdrop";
        const int y0 = After(MsgString("INFO_XP")).Dest.y;
        // The portrait is centred in the right third: 10 + 600 * 5 / 6 - 50 = 460, half of its 100
        // pixels left of 510. Its top is level with the experience line.
        EXPECT_EQ(rec.Of("backdrops.png").front().Dest.x, SHEET.x + SHEET.w * 5 / 6 - 50);
        EXPECT_EQ(rec.Of("backdrops.png").front().Dest.y, y0);
    }
    texts.clear();
    CharacterDisplay(pc, gb, SHEET);
    EXPECT_TRUE(Shown(MsgString("INFO_MekSelect")));
    EXPECT_TRUE(Shown(FullGearName(p.mek.mecha)));
    EXPECT_TRUE(Shown(MsgString("INFO_Faction")));
    EXPECT_TRUE(Shown("Iron Guild"));
    // Zero amounts are written out, not left blank.
    EXPECT_EQ(After(MsgString("INFO_XPLeft")).Text, "0");
    EXPECT_EQ(After(MsgString("INFO_Credits")).Text, "$0");

    texts.clear();
    SetNAtt(pc->NA, NAG_PERSONAL, NAS_FACTIONID, 0);
    CharacterDisplay(pc, gb, SHEET);
    EXPECT_FALSE(Shown(MsgString("INFO_Faction"))) << "no faction id";
}

TEST_F(CharacterPanels, InjuryReportOfAHealthyCharacterIsItsTitleAlone) {
    GearPtr pc = Person();
    DrawInjuryReport(pc);
    // Also guards the index below: an empty list ends the test here.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, MsgString("INFO_InjuriesTitle"));
    EXPECT_EQ(texts[0].Color, UIColor::StdWhite);
}

TEST_F(CharacterPanels, DestroyedArmIsDisabledInKOAndItsHandStillExamined) {
    GearPtr pc = Person();
    GearPtr arm = Sub(pc, GG_MODULE, GS_ARM, 3);
    SetSAtt(arm->SA, "NAME <Left Arm>");
    // The hand is a module of its own below the arm, so the report has to go down into a destroyed
    // part to find it.
    GearPtr hand = Sub(arm, GG_MODULE, GS_ARM, 2);
    SetSAtt(hand->SA, "NAME <Left Hand>");
    Wreck(arm);
    SetNAtt(hand->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
    DrawInjuryReport(pc);
    EXPECT_EQ(Find("Left Arm").Text, "Left Arm" + MsgString("INFO_IsDisabled"));
    EXPECT_EQ(Find("Left Arm").Color, UIColor::StatusKO);
    // The hand of a destroyed arm is examined like any part.
    EXPECT_EQ(Find("Left Hand").Text,
              "Left Hand" + MsgString(PartActive(hand) ? "INFO_IsHurt" : "INFO_IsDisabled"));
    EXPECT_EQ(Find("Left Arm").Dest.x, ZoneRect(UIZone::ZONE_MORETEXT).x + 2);
}

TEST_F(CharacterPanels, ReportListsConditionsAndEffectsByThreshold) {
    GearPtr pc = Person();
    struct Case {
        int32_t hunger, morale;
        std::string hungerKey, moraleKey;
        UIColor hungerColor;
    };
    // One pair of values for each of the three grades. The last pair, 71 and 21, lies just above
    // the limits, as the values 70 and 20 below show.
    for (const Case& c : {Case{95, 66, "INFO_ExtremeHunger", "INFO_ExtremeMorale", UIColor::StatusBad},
                          Case{87, 41, "INFO_Hunger", "INFO_Morale", UIColor::StatusFair},
                          Case{71, 21, "INFO_MildHunger", "INFO_MildMorale", UIColor::StatusOK}}) {
        texts.clear();
        SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, c.hunger);
        SetNAtt(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE, c.morale);
        DrawInjuryReport(pc);
        // The title, one line for hunger and one for morale: only the grade reached is named, not
        // the lower ones too.
        ASSERT_EQ(texts.size(), 3u) << c.hungerKey;
        EXPECT_EQ(texts[1].Text, MsgString(c.hungerKey));
        EXPECT_EQ(texts[1].Color, c.hungerColor);
        EXPECT_EQ(texts[2].Text, MsgString(c.moraleKey));
    }
    texts.clear();
    // Exactly at the limits neither condition is reported, so the single line besides the title
    // belongs to the status effect.
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 70);
    SetNAtt(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE, 20);
    // The effect's number is part of the message key: effect 3 is shown with INFO_Status3.
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 3, 5);
    DrawInjuryReport(pc);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].Text, MsgString("INFO_Status3"));
    EXPECT_EQ(texts[1].Color, UIColor::StatusBad);
}

TEST_F(CharacterPanels, InjuryViewerClosesOnSpaceEscapeAndBackspaceOnly) {
    GearPtr pc = Person();
    gfxtest::FakeClock clock;
    using Push = void (*)();
    // Lambdas without captures convert to plain function pointers, which gives the list one
    // element type.
    for (Push close : {Push([] { gfxtest::PushText(" "); }),
                       Push([] { gfxtest::PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }),
                       Push([] { gfxtest::PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE); })}) {
        // Events left over from the start or from the previous round would spoil the count at the
        // end.
        gfxtest::DrainEvents();
        // The letter is queued ahead of the closing key. Were it to close the viewer, the closing
        // key would stay in the queue and be counted below.
        gfxtest::PushText("a");
        close();
        InjuryViewer(pc, nullptr);
        SDL_PumpEvents();
        // Peeking leaves events in place; zero means that the viewer consumed both.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0)
            << "both keys read, the first ignored";
    }
}

TEST_F(CharacterPanels, ChangedStatisticsShowInTheirColours) {
    GearPtr pc = Person();
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 10, 5);          // Reflexes -5
    SetNAtt(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE, -200);  // every statistic +1
    // The changes add up: Reflexes ends at -5 + 1 = -4 against its base, Body at +1. ASSERT makes
    // sure that both directions really occur before any colour is judged.
    ASSERT_LT(CStat(pc, 1), pc->Stat[1]);
    ASSERT_GT(CStat(pc, 2), pc->Stat[2]);
    // The panel draws into the zone set last, so the zone is set again before every CharacterInfo
    // call.
    SetInfoZone(SMALL);
    CharacterInfo(pc, gb, false);
    // The panel shortens its labels and adds a colon, while the sheet writes the full name; the
    // lookups below differ accordingly.
    const std::string r = HeadMBChar(I18N_Name("StatName", "Reflexes")) + ":";
    const std::string b = HeadMBChar(I18N_Name("StatName", "Body")) + ":";
    EXPECT_EQ(After(r).Text, std::to_string(CStat(pc, 1)));
    EXPECT_EQ(After(r).Color, UIColor::StatusBad);
    EXPECT_EQ(After(b).Color, UIColor::StatusPerfect);

    texts.clear();
    CharacterDisplay(pc, gb, SHEET);
    EXPECT_EQ(After(I18N_Name("StatName", "Reflexes")).Color, UIColor::StatusBad);
    // The sheet shows a raised value in another colour than the panel does; a lowered one looks
    // the same in both.
    EXPECT_EQ(After(I18N_Name("StatName", "Body")).Color, UIColor::InfoHiLight);
    EXPECT_EQ(After(I18N_Name("StatName", "Body")).Text, std::to_string(CStat(pc, 2)));
}

TEST_F(CharacterPanels, GridStartsByDialogHeight) {
    GearPtr pc = Person();
    const int16_t saved = SDL_CHANGE_DIALOGHEIGHT;
    // Halved as an integer before it is multiplied: with a skip of 17 the eleven halves are 88
    // pixels, not 93.
    const int half = TTF_FontLineSkip(GAME_FONT) / 2;
    const std::string r = HeadMBChar(I18N_Name("StatName", "Reflexes")) + ":";
    struct Case {
        int16_t height;
        int y;
    };
    // The small height starts the grid half a line down, 8 starts it eleven half lines down, and 0
    // uses a fixed 50 pixels plus a whole line.
    for (const Case& c : {Case{3, SMALL.y + half}, Case{8, SMALL.y + half * 11},
                          Case{0, SMALL.y + 50 + TTF_FontLineSkip(GAME_FONT)}}) {
        SDL_CHANGE_DIALOGHEIGHT = c.height;
        texts.clear();
        SetInfoZone(SMALL);
        CharacterInfo(pc, gb, false);
        EXPECT_EQ(Find(r).Dest.y, c.y) << "dialog height " << c.height;
        EXPECT_EQ(Find(r).Dest.x, SMALL.x + 1);
    }
    SDL_CHANGE_DIALOGHEIGHT = saved;
}

TEST_F(CharacterPanels, LongFormAddsTheLoadLineAndTheCheatValueLine) {
    GearPtr pc = Person();
    SetInfoZone(SMALL);
    CharacterInfo(pc, gb, true);
    // The load line appears because the last argument asks for the long form. The value line also
    // depends on the two cheat flags and is still absent here.
    const PanelTextRecord enc = After(I18N_MsgString("CharacterInfo", "Enc:"));
    EXPECT_EQ(enc.Text.substr(enc.Text.size() - 2), "kg");
    EXPECT_EQ(enc.Dest.x, SMALL.x + 36);
    EXPECT_FALSE(Shown(I18N_MsgString("CharacterInfo", "PV:")));

    const bool c1 = CHEAT_DISPLAY, c2 = CHEAT_DISPLAY_PV;
    // Both flags are switched on together, and the short form is enough to show the line.
    CHEAT_DISPLAY = CHEAT_DISPLAY_PV = true;
    // Worked out: (30000 * 150 - 100) * 30000 = 134997000000, far beyond 32 bits.
    pc->V = 30000;  // (V*150-100)*V needs 64 bits
    texts.clear();
    SetInfoZone(SMALL);
    CharacterInfo(pc, gb, false);
    // A wide value is joined to its label in a single text, so the test searches for the whole
    // string. The small value further down is a text of its own, following the label.
    EXPECT_EQ(Find(I18N_MsgString("CharacterInfo", "PV:")).Text,
              I18N_MsgString("CharacterInfo", "PV:") + std::to_string(GearValue(pc)))
        << "a value too wide for the column";
    pc->V = 0;
    texts.clear();
    SetInfoZone(SMALL);
    CharacterInfo(pc, gb, false);
    EXPECT_EQ(After(I18N_MsgString("CharacterInfo", "PV:")).Text, std::to_string((int64_t)GearValue(pc)));
    CHEAT_DISPLAY = c1;
    CHEAT_DISPLAY_PV = c2;
}

TEST_F(CharacterPanels, EveryJobOfTheArchetypesIsNamed) {
    std::ifstream in("Series/ANPCdefault.txt");
    ASSERT_TRUE(in.good());
    // This job is added by hand; the others are read from the file.
    std::vector<std::string> jobs{"ANIMAL"};
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find_first_not_of(" \t");
        // Leading blanks are skipped and the five characters of "ARCH " cut off: "  ARCH Mechanic"
        // is found at 2 and gives the text from 7 on.
        if (at != std::string::npos && line.compare(at, 5, "ARCH ") == 0) jobs.push_back(line.substr(at + 5));
    }
    // More than one, because the list already held an entry before reading; at least one archetype
    // must have been found.
    ASSERT_GT(jobs.size(), 1u);
    hvtest::LogCapture log;
    for (const std::string& job : jobs) EXPECT_FALSE(I18N_Name("Jobs", job).empty()) << job;
    // The message is only built when the check fails, so front() is not reached while the log is
    // empty.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(CharacterPanels, ThirtyFramesOfEveryCharacterPanelLogNothingMissing) {
    GearPtr pc = Person();
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 95);
    // Every status effect at once, together with extreme hunger and a wrecked part, makes the
    // report go through as many kinds of line as possible.
    for (int16_t e = 1; e <= NUM_STATUS_FX; ++e) SetNAtt(pc->NA, NAG_STATUSEFFECT, e, 1);
    Wreck(pc->SubCom);
    hvtest::LogCapture log;
    for (int frame = 0; frame < 30; ++frame) {
        // The phase moves on with each round, so pictures that depend on it are drawn in different
        // states.
        ++ANIMATION_PHASE;
        SetInfoZone(SMALL);
        // Even rounds use the long form and odd ones the short form, fifteen each.
        CharacterInfo(pc, gb, frame % 2 == 0);
        CharacterDisplay(pc, gb, UIZone::ZONE_CHARVIEWCHAR);
        DrawInjuryReport(pc);
        // The text itself is not needed; the call is made for what it may log.
        JobAgeGenderDesc(pc);
    }
    // Only lines that speak of something not found count as failures; other log lines are
    // tolerated.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    for (int16_t e = 1; e <= NUM_STATUS_FX; ++e) EXPECT_FALSE(MsgString("INFO_Status" + std::to_string(e)).empty());
    // Standard messages give no log line when missing: each must be shipped.
    for (const char* key : {"INFO_XP", "INFO_XPLeft", "INFO_Credits", "INFO_MekSelect", "INFO_Faction",
                            "INFO_InjuriesTitle", "INFO_FullExhausted", "INFO_PartExhausted", "INFO_ExtremeHunger",
                            "INFO_Hunger", "INFO_MildHunger", "INFO_ExtremeMorale", "INFO_Morale", "INFO_MildMorale",
                            "INFO_IsDisabled", "INFO_IsHurt", "MAX_SPEED", "MEI_IntrinsicMass", "MEI_MVTRPenalty",
                            "MEI_ExtrinsicMass", "MEI_LegPoints", "MEI_RollPoints", "MEI_SkimThrust", "MEI_FlyThrust",
                            "MEI_OverChargeBonus"}) {
        EXPECT_FALSE(MsgString(key).empty()) << key;
    }
    // Being non-empty is not enough for this message: the mark must be in the text too.
    EXPECT_NE(MsgString("MEI_MVTRPenalty").find('#'), std::string::npos);
}

}  // namespace
