// Mecha and character stat panels: the module figure with its colours,
// gutted and flayed wrecks, the status letters, the pilot row, and golden
// dumps of both panels with no display options.
#include <gtest/gtest.h>

#include "board/locale.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "tests/text/infotest.h"
#include "text/congfx.h"

namespace {

// Each test builds a gear, sets its attributes directly and draws it with Show, then reads
// characters and colours back from the emulated terminal. Show has to be called again after a
// change, because the checks look at the drawn cells and not at the gear.
class StatPanels : public infotest::PanelTest {
protected:
    // A humanoid: the Battroid's body, legs and arm, a second arm and a head.
    Piloted Humanoid(bool pilot = true) {
        Piloted m = Mecha(10, 10, 1, pilot);
        SetSAtt(m.mek.mecha->SA, "NAME <Warden>");
        Sub(m.mek.mecha, GG_MODULE, GS_ARM, 5);
        // Kept in the fixture because the head is added here and is not among the parts Piloted
        // names. It points into the latest Humanoid, so a second call replaces it.
        head = Sub(m.mek.mecha, GG_MODULE, GS_HEAD, 5);
        return m;
    }
    void Show(GearPtr gear) { DisplayGearInfo(gear, nullptr, UIZone::ZONE_INFO, false); }
    GearPtr head = nullptr;
};

// The figure's centre: panel column (W div 2 + 2) = 15 of the interior that
// starts in column 51, so screen column 65; rows 3..5.
constexpr int kCentre = 65;

TEST_F(StatPanels, AHumanoidFigureIsCentred) {
    Piloted m = Humanoid();
    Show(m.mek.mecha);
    // Cells leaves off trailing blanks: three cells are read, but the empty one right of the head
    // is missing from the expected text.
    EXPECT_EQ(Cells(3, kCentre - 1, kCentre + 1), " o");
    EXPECT_EQ(Cells(4, kCentre - 1, kCentre + 1), "+B+");
    EXPECT_EQ(Cells(5, kCentre - 1, kCentre + 1), "l l");
}

TEST_F(StatPanels, ModuleColoursShowDamageAndArmour) {
    Piloted m = Humanoid();
    Wreck(m.mek.arm);
    m.mek.leftLeg->Stat[STAT_ARMOR] = 4;
    // The armour stat is set first and the damage is then taken from GearMaxArmor, so exactly
    // nothing is left. That differs from the right leg, which has no armour at all: lost armour
    // gives background 7, absent armour 5 and whole armour 0.
    SetNAtt(m.mek.leftLeg->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, GearMaxArmor(m.mek.leftLeg));
    m.mek.rightLeg->Stat[STAT_ARMOR] = 0;
    head->Stat[STAT_ARMOR] = 4;
    Show(m.mek.mecha);
    // The Battroid's arm comes before the second arm: left of the body.
    EXPECT_EQ(Term().FgAt(kCentre - 1, 4), 8) << "destroyed: DarkGray";
    EXPECT_EQ(Term().BgAt(kCentre - 1, 5), 7) << "armour gone: on LightGray";
    EXPECT_EQ(Term().BgAt(kCentre + 1, 5), 5) << "no armour: on Magenta";
    EXPECT_EQ(Term().BgAt(kCentre, 3), 0) << "armour intact: on Black";
    EXPECT_EQ(Term().FgAt(kCentre, 3), 10) << "intact: LightGreen";
}

TEST_F(StatPanels, GuttedAndFlayedWrecks) {
    Piloted m = Humanoid();
    Wreck(m.mek.body);
    // The wreck colours are tested on a mecha that no longer works, so the test stops here if
    // losing the body did not disable it.
    ASSERT_FALSE(GearOperational(m.mek.mecha));
    SetNAtt(m.mek.mecha->NA, NAG_EPISODEDATA, NAS_GUTTED, 1);
    Show(m.mek.mecha);
    EXPECT_EQ(Term().FgAt(kCentre, 4), 15) << "gutted body: White";
    EXPECT_EQ(Term().BgAt(kCentre, 4), 4) << "on Red";
    EXPECT_EQ(Term().BgAt(kCentre, 3), 5) << "the head keeps its colours (no armour: Magenta)";
    EXPECT_EQ(Term().FgAt(kCentre, 3), 8) << "in a wreck no part is active";

    // Gutted is switched off before flayed is switched on, so the second drawing shows the effect
    // of flayed alone. Gutted recolours just the body, whereas flayed reaches the head, the body,
    // an arm and a leg alike.
    SetNAtt(m.mek.mecha->NA, NAG_EPISODEDATA, NAS_GUTTED, 0);
    SetNAtt(m.mek.mecha->NA, NAG_EPISODEDATA, NAS_FLAYED, 1);
    Show(m.mek.mecha);
    for (const auto& [x, y] : {std::pair{kCentre, 3}, {kCentre, 4}, {kCentre - 1, 4}, {kCentre + 1, 5}}) {
        EXPECT_EQ(Term().FgAt(x, y), 13) << x << "," << y << ": LightMagenta";
        EXPECT_EQ(Term().BgAt(x, y), 4) << x << "," << y << ": on Red";
    }
}

TEST_F(StatPanels, StatusLettersStopBeforeTheLastThreeColumns) {
    GearPtr pc = Walker(5, 5, 1);
    // Sets every status effect at once, which gives the row more letters than it may show. Columns
    // 52 to 75 hold 24 of them, hence the substr(0, 24) below, and the blank in front is column
    // 51.
    for (int16_t e = 1; e <= NUM_STATUS_FX; ++e) SetNAtt(pc->NA, NAG_STATUSEFFECT, e, 1);
    Show(pc);
    // Interior columns 51..78: letters from 52 up to 75.
    EXPECT_EQ(Cells(9, 51, 78), " " + std::string(SX_CHAR).substr(0, 24));
    EXPECT_EQ(Term().FgAt(52, 9), 5) << "poison in magenta";
    EXPECT_EQ(Term().FgAt(53, 9), 12) << "burn in light red";
}

TEST_F(StatPanels, StatusMarksOfHungerMoraleAndLoot) {
    GearPtr pc = Walker(5, 5, 1);
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 70 + 25);
    // Negative morale damage is good morale, shown as a light green +. The marks follow each other
    // without gaps in the order hunger, morale, loot, starting at column 52.
    SetNAtt(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE, -21);
    SetNAtt(pc->NA, NAG_EPISODEDATA, NAS_RANSACKED, 1);
    Show(pc);
    EXPECT_EQ(Cells(9, 51, 78), " H+$");
    EXPECT_EQ(Term().FgAt(52, 9), 12);
    EXPECT_EQ(Term().FgAt(53, 9), 10);
    EXPECT_EQ(Term().FgAt(54, 9), 8);
}

TEST_F(StatPanels, NoPilotMovesTheMassLineUp) {
    Piloted with = Humanoid(true);
    Show(with.mek.mecha);
    EXPECT_NE(Cells(6, 51, 78).find("Tester"), std::string::npos);
    EXPECT_NE(Cells(7, 51, 78).find("PV:"), std::string::npos);
    // The second mecha is drawn into the same panel. PV: moves from row 7 to row 6 because the
    // pilot's row is left out and not kept blank.
    Piloted without = Humanoid(false);
    Show(without.mek.mecha);
    EXPECT_NE(Cells(6, 51, 78).find("PV:"), std::string::npos);
}

TEST_F(StatPanels, DisplayOptionsChangeTheReadouts) {
    Piloted m = Humanoid();
    // The display options are globals shared with the other tests. The member initializers copy
    // them when the object is created and the destructor writes them back however the test ends,
    // so it must be declared before the first assignment below.
    struct Saved {
        bool display = CHEAT_DISPLAY, percent = CHEAT_DISPLAY_DAMAGEPERCENT, speed = CHEAT_DISPLAY_SPEEDOMETER,
             overload = CHEAT_DISPLAY_OVERLOAD, desig = CHEAT_DISPLAY_DESIG;
        ~Saved() {
            CHEAT_DISPLAY = display;
            CHEAT_DISPLAY_DAMAGEPERCENT = percent;
            CHEAT_DISPLAY_SPEEDOMETER = speed;
            CHEAT_DISPLAY_OVERLOAD = overload;
            CHEAT_DISPLAY_DESIG = desig;
        }
    } saved;
    CHEAT_DISPLAY = true;
    CHEAT_DISPLAY_DAMAGEPERCENT = true;
    Show(m.mek.mecha);
    // The load label at W - 14 covers the end of a long motion text.
    EXPECT_EQ(Cells(8, 52, 62), "Walk (0% br") << Cells(8, 51, 78);

    CHEAT_DISPLAY_DAMAGEPERCENT = false;
    CHEAT_DISPLAY_SPEEDOMETER = true;
    // With the speedometer option on, the text in the brackets begins with the current manoeuvre
    // in place of the percentage seen above.
    SetNAtt(m.mek.mecha->NA, NAG_ACTION, NAS_MOVEACTION, NAV_TURNLEFT);
    SetNAtt(m.mek.mecha->NA, NAG_ACTION, NAS_SPEEDOMETER, 3);
    Show(m.mek.mecha);
    EXPECT_EQ(Cells(8, 52, 61), "Walk (Turn") << Cells(8, 51, 78);

    CHEAT_DISPLAY_OVERLOAD = true;
    CHEAT_DISPLAY_DESIG = true;
    SetSAtt(m.mek.mecha->SA, "DESIG <WD-1>");
    Show(m.mek.mecha);
    // "Warden" and sixteen blanks fill panel columns 1 to 22, so the designation begins at column
    // 23. That is W - 4 for a W of 27, and screen column 73.
    EXPECT_EQ(Cells(2, 51, 78), "Warden" + std::string(16, ' ') + "WD-1") << "name from column 1, designation at W - 4";
    EXPECT_EQ(Cells(6, 72, 74), "OC:") << "the overload row under the ratings";
    EXPECT_NE(Cells(7, 51, 78).find("Tester"), std::string::npos) << "the pilot one row lower";
}

TEST_F(StatPanels, MekStatDisplayGolden) {
    Piloted m = Humanoid();
    Show(m.mek.mecha);
    // The dumped rectangle is the whole of ZONE_INFO on an 80 x 25 screen, border included, so a
    // change to the frame also alters the golden file.
    ExpectGolden(Dump(50, 1, 79, 10), "info_mekstat.txt");
}

TEST_F(StatPanels, CharacterInfoGolden) {
    GearPtr pc = Walker(5, 5, 1);
    pc->Stat[STAT_BODY] = 12;
    Show(pc);
    ExpectGolden(Dump(50, 1, 79, 10), "info_character.txt");
}

}  // namespace
