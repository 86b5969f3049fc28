// How gears are pictured: the sheet chosen (and stored) for characters by
// gender and job, for mecha by form, for everything else; the colour swap
// string from the gear, its team gear or the defaults; the colour of a
// gear's side.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "kinds/hvchars.h"
#include "tests/support/boardmake.h"
#include "tests/support/sandbox.h"

namespace {

// Drives GearSpriteName, TeamColorString and TeamColor with gears built on a test board and
// compares the names, colour strings and side colours they return. SetUp leaves the Image folder
// empty, so a sheet lookup can find only what the test itself puts there with Touch. The first two
// functions also keep their answers on the gear, as SDL_SPRITE and SDL_COLORS, and a later call
// reads them back. For that reason an expectation takes a newly built gear unless reuse is the
// point.
class GearSprites : public hvtest::BoardTest {
protected:
    void SetUp() override {
        hvtest::BoardTest::SetUp();
        hvtest::ResetDataCopy();
        // The path is relative, so this deletes the Image folder of the current directory. It is
        // emptied last, after the reset, so that no other sheet can match a job.
        std::filesystem::remove_all("Image");
        std::filesystem::create_directories("Image");
    }
    // The content is one byte and no real picture: these tests depend on file names alone, not on
    // loading a sheet.
    static void Touch(const std::string& name) { hvtest::WriteFile("Image/" + name, "x"); }
    GearPtr Person(int32_t gender, const std::string& job) {
        GearPtr pc = Walker(5, 5, 1);
        pc->Scale = gb->Scale;  // a person on a board of its own scale
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, gender);
        // An empty job leaves the gear with no JOB attribute at all, which is the case of a person
        // without a job.
        if (!job.empty()) SetSAtt(pc->SA, "JOB <" + job + ">");
        return pc;
    }
    // Counts whole numbers up to the first thing that is not one: "10 20 x 30" gives 2, so stray
    // text in a colour string also shows as a wrong count.
    static int Numbers(const std::string& s) {
        std::istringstream in(s);
        int n = 0, v = 0;
        while (in >> v) ++n;
        return n;
    }
};

TEST_F(GearSprites, CharactersByGenderAndJob) {
    Touch("cha_f_soldier.png");
    Touch("cha_m_medic.png");
    GearPtr f = Person(NAV_FEMALE, "Soldier");
    EXPECT_EQ(GearSpriteName(gb, f), "cha_f_soldier.png");
    EXPECT_EQ(SAttValue(f->SA, "SDL_SPRITE"), "cha_f_soldier.png") << "stored";
    // With the file gone a new search would end at the citizen sheet, so the same answer again
    // must come from the stored attribute.
    std::filesystem::remove("Image/cha_f_soldier.png");
    EXPECT_EQ(GearSpriteName(gb, f), "cha_f_soldier.png") << "reused without a listing";
    // No citizen sheet was created either: the fallback name is returned without the file having
    // to exist.
    EXPECT_EQ(GearSpriteName(gb, Person(NAV_MALE, "Soldier")), "cha_m_citizen.png");
    EXPECT_EQ(GearSpriteName(gb, Person(NAV_FEMALE, "")), "cha_f_citizen.png");
    EXPECT_EQ(GearSpriteName(gb, Person(NAV_MALE, "MEDIC")), "cha_m_medic.png") << "job in any case";
    // For a gender that is neither male nor female, with no sheet for the job, either citizen
    // sheet is accepted.
    const std::string other = GearSpriteName(gb, Person(2, "Nobody"));
    EXPECT_TRUE(other == "cha_m_citizen.png" || other == "cha_f_citizen.png") << other;
    Touch("cha_x_pilot.png");
    EXPECT_EQ(GearSpriteName(gb, Person(3, "Pilot")), "cha_x_pilot.png") << "any head letter for other genders";
}

TEST_F(GearSprites, AJobNeverLooksOutsideTheImageFolder) {
    Touch("cha_f_soldier.png");
    std::filesystem::create_directories("Image/sub");
    Touch("sub/cha_f_deep.png");
    // Each job holds a slash, a backslash or a drive colon. Some would reach a file that is really
    // there if pasted into a path, such as sub/cha_f_deep, so any answer but the citizen sheet
    // means the job was used as one.
    for (const char* job : {"soldier/../soldier", "..\\soldier", "sub/cha_f_deep", "../Image/cha_f_soldier", "c:soldier"}) {
        EXPECT_EQ(GearSpriteName(gb, Person(NAV_FEMALE, job)), "cha_f_citizen.png") << job;
    }
}

TEST_F(GearSprites, MechaItemsAndPilots) {
    struct Case {
        int16_t kind, sub;
        const char* sheet;
    };
    // Forms 9 and -1 have no sheet of their own and fall back to the default, and the last row
    // shows that form 0 means a mecha sheet only when the kind is a mecha.
    for (const Case& c : {Case{GG_MECHA, 7, "aer_bluebird.png"}, Case{GG_MECHA, 0, "btr_buruburu.png"},
                          Case{GG_MECHA, 8, "gca_rover.png"}, Case{GG_MECHA, 9, "default_items.png"},
                          Case{GG_MECHA, -1, "default_items.png"}, Case{GG_SWAG, 0, "default_items.png"}}) {
        GearPtr g = Thing(3, 3, c.kind, c.sub);
        EXPECT_EQ(GearSpriteName(gb, g), c.sheet) << c.kind << "/" << c.sub;
        EXPECT_EQ(SAttValue(g->SA, "SDL_SPRITE"), c.sheet);
    }
    GearPtr pilot = Walker(4, 4, 1);
    // A character whose scale is not the board's is pictured as a pilot, even over a sheet already
    // stored on it; Person sets the scale to avoid this.
    pilot->Scale = 0;
    SetSAtt(pilot->SA, "SDL_SPRITE <cha_m_hero.png>");
    EXPECT_EQ(GearSpriteName(gb, pilot), "cha_pilot.png");
    EXPECT_EQ(SAttValue(pilot->SA, "SDL_SPRITE"), "cha_m_hero.png") << "nothing stored";
    EXPECT_EQ(GearSpriteName(nullptr, pilot), "cha_m_hero.png") << "without a board its own";
    EXPECT_EQ(GearSpriteName(gb, nullptr), "");
    pilot->G = -32767;
    EXPECT_EQ(GearSpriteName(gb, pilot), "");
    // The kind is put back so that the cleanup after the test meets an ordinary character again.
    pilot->G = GG_CHARACTER;
}

TEST_F(GearSprites, TeamColourStrings) {
    GearPtr enemies = TeamGear(2);
    Attitude(enemies, 1, NAV_AREENEMIES);
    // Team 2 is hostile to team 1, but its own colours win over the default for enemies.
    SetSAtt(enemies->SA, "TEAM_COLORS <10 20 30 40 50 60 70 80 90>");
    Piloted m = Mecha(6, 6, 2);
    EXPECT_EQ(TeamColorString(gb, m.mek.mecha), "10 20 30 40 50 60 70 80 90");
    EXPECT_EQ(SAttValue(m.mek.mecha->SA, "SDL_COLORS"), "10 20 30 40 50 60 70 80 90");
    GearPtr c = Walker(7, 7, 2);
    const std::string cs = TeamColorString(gb, c);
    // A find that may only match at position 0 is a "starts with" check. The character has the
    // team's nine numbers first, then six of its own, 9 + 6 = 15.
    EXPECT_EQ(cs.rfind("10 20 30 40 50 60 70 80 90 ", 0), 0u) << cs;
    EXPECT_EQ(Numbers(cs), 15) << "five triples";

    EXPECT_EQ(TeamColorString(gb, Mecha(8, 8, 1).mek.mecha), SDL_COLORS_TEAMCOLOR_MECHA_DEFPLAYERTEAM);
    EXPECT_EQ(Numbers(TeamColorString(gb, Walker(8, 9, 1))), 9) << "a character: team colour and two of its own";
    // Teams 0, 3 and 4 carry no TEAM_COLORS here, so the default is chosen by how each stands
    // towards the player's team.
    EXPECT_EQ(TeamColorString(gb, Mecha(9, 9, 0).mek.mecha), SDL_COLORS_TEAMCOLOR_MECHA_OTHERS);
    EXPECT_EQ(TeamColorString(gb, Mecha(9, 10, 3).mek.mecha), SDL_COLORS_TEAMCOLOR_MECHA_ALLIES);
    EXPECT_EQ(TeamColorString(gb, Mecha(9, 11, 4).mek.mecha), SDL_COLORS_TEAMCOLOR_MECHA_ENEMIES);

    GearPtr own = Walker(10, 10, 1);
    // A single triple comes back as it is: stored colours are neither checked for length nor
    // filled up.
    SetSAtt(own->SA, "SDL_COLORS <1 2 3>");
    EXPECT_EQ(TeamColorString(gb, own), "1 2 3");
    EXPECT_EQ(TeamColorString(nullptr, own), "1 2 3") << "its own colours need no board";
    EXPECT_EQ(TeamColorString(gb, nullptr), "");
}

// Without a board (the creator, the design browser, a shop of the
// headquarters) a gear gets a scheme of its own colour sets, kept on it: a
// machine its paints, anything else (a person, a unit shown by a portrait)
// clothing, skin and hair.
TEST_F(GearSprites, WithoutABoardPeopleAndMachinesGetColoursOfTheirOwnSets) {
    SAttPtr saved = MASTERCOLORLIST;
    // The list is a global, so it is set aside and replaced. With one colour in each set there is
    // only one possible scheme, and the expected strings can be exact.
    MASTERCOLORLIST = nullptr;
    // One colour in each set: the set's number three times.
    for (const char* line : {"+-----:One <1 1 1>", "-+----:Two <2 2 2>", "--+---:Three <3 3 3>",
                             "---+--:Four <4 4 4>", "----+-:Five <5 5 5>", "-----+:Six <6 6 6>"})
        StoreSAtt(MASTERCOLORLIST, line);
    struct Row {
        GearPtr gear;
        const char* colours;
    };
    // This unit is made outside the board, so the test has to dispose of it itself.
    GearPtr unit = NewGear(nullptr);
    unit->G = GG_UNIT;
    const Row rows[] = {
        {Walker(11, 11, 1), "1 1 1 2 2 2 3 3 3"},
        {Mecha(11, 12, 2).mek.mecha, "4 4 4 5 5 5 6 6 6"},
        {unit, "1 1 1 2 2 2 3 3 3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.gear->G);  // a person, a machine, a unit
        // These checks must not end the test early, as an ASSERT would: the global colour list is
        // put back only after the loop.
        EXPECT_EQ(TeamColorString(nullptr, r.gear), r.colours);
        EXPECT_EQ(SAttValue(r.gear->SA, "SDL_COLORS"), r.colours) << "kept on the gear";
    }
    DisposeGear(unit);
    // The temporary list is freed while the global still points to it; restoring first would free
    // the saved list instead.
    DisposeSAtt(MASTERCOLORLIST);
    MASTERCOLORLIST = saved;
}

TEST_F(GearSprites, SideColours) {
    EXPECT_EQ(TeamColor(gb, Mecha(5, 5, 1).mek.mecha), UIColor::PlayerBlue);
    EXPECT_EQ(TeamColor(gb, Mecha(5, 6, 2).mek.mecha), UIColor::EnemyRed);
    // The same hostile team as the line above, so the grey comes from the missing pilot and not
    // from the side.
    EXPECT_EQ(TeamColor(gb, Mecha(5, 7, 2, false).mek.mecha), UIColor::DarkGrey) << "no working pilot";
    EXPECT_EQ(TeamColor(gb, Mecha(5, 8, -3).mek.mecha), UIColor::AllyPurple) << "a lancemate";
    EXPECT_EQ(TeamColor(gb, Mecha(5, 9, 3).mek.mecha), UIColor::AllyPurple);
    EXPECT_EQ(TeamColor(gb, Mecha(5, 10, 0).mek.mecha), UIColor::NeutralBrown);
    EXPECT_EQ(TeamColor(nullptr, Mecha(5, 11, 2).mek.mecha), UIColor::NeutralGrey);
    EXPECT_EQ(TeamColor(gb, nullptr), UIColor::NeutralGrey);
    // The side colour asks the player's attitude towards the gear's team,
    // the colour string that team's attitude towards the player.
    Attitude(TeamGear(1), 6, NAV_AREENEMIES);
    // The two attitudes are set to disagree. If both functions asked in the same direction, red
    // and the allies' colours could not both come out for the one mecha.
    Attitude(TeamGear(6), 1, NAV_AREALLIES);
    GearPtr six = Mecha(6, 5, 6).mek.mecha;
    EXPECT_EQ(TeamColor(gb, six), UIColor::EnemyRed);
    EXPECT_EQ(TeamColorString(gb, six), SDL_COLORS_TEAMCOLOR_MECHA_ALLIES);
}

}  // namespace
