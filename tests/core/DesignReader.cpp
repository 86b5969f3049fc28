// The design-file reader: line handling, the command words, the shipped
// macros with their "?" parameters, character descriptions, and the checks
// that complete or throw out mecha after the last line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/kindrules.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "kinds/hvcpit.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvprop.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "core/savegears.h"
#include "tests/core/golden.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/parserfixture.h"

namespace {

// Feeds design text to ReadGear and inspects the tree that comes back. The fixture owns that tree
// through `result`: Read frees the previous one before parsing, and TearDown frees the last. A
// pointer into a tree is therefore good only until the next Read, which is why the tests finish
// with one design before they read another.
class DesignReader : public hvtest::ParserTest {
protected:
    DesignReader() : ParserTest(7) {}
    void SetUp() override {
        // The macros load after the base set-up, and every test here relies on them for words such
        // as Prop, Gun or Armor.
        ParserTest::SetUp();
        LoadParserMacros();
    }
    void TearDown() override {
        // The tree is freed while the base fixture is still standing.
        DisposeGear(result);
        ParserTest::TearDown();
    }

    GearPtr Read(const std::string& text) {
        DisposeGear(result);
        std::istringstream in(text);
        // The file name is only a label; it returns in messages such as "test.txt:2".
        result = ReadGear(in, "test.txt");
        return result;
    }

    GearPtr result = nullptr;
};

using hvtest::CountGears;

TEST_F(DesignReader, CommentsAndEmptyLinesGiveNoGear) {
    hvtest::LogCapture log;
    // Nothing to build is not a failure: the result is null and no ERROR line is logged.
    EXPECT_EQ(Read("% a comment\n\n   \t\n   % indented comment\n"), nullptr);
    EXPECT_EQ(log.CountPrefix("ERROR"), 0);
}

TEST_F(DesignReader, LongLinesAreCutAndReported) {
    struct Case {
        size_t length;       // of the whole physical line
        bool comment;
        const char* logged;  // the line-length message, or nullptr
        size_t kept;         // bytes of the stored attribute line
    };
    // Up to 231 bytes pass silently, 232 to 254 draw a NOTICE, and from 255 on the message is an
    // ERROR. No more than 255 bytes are kept, so the 300-byte line loses 45. A comment of the same
    // length is dropped without any message.
    const Case cases[] = {
        {231, false, nullptr, 231}, {232, false, "NOTICE: Line is too long in test.txt:2", 232},
        {254, false, "NOTICE: Line is too long in test.txt:2", 254},
        {255, false, "ERROR: Line is too long in test.txt:2", 255},
        {300, false, "ERROR: Line is too long in test.txt:2", 255}, {300, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string head = c.comment ? "% <" : "DESC <";
        // The padding brings the whole line, head included, to the wanted length. There is no
        // closing bracket, so the stored text is the line itself and its size can be compared
        // directly.
        const std::string line = head + std::string(c.length - head.size(), 'a');
        hvtest::LogCapture log;
        // The long line is the second one, hence the ":2" in the expected messages.
        GearPtr g = Read("Prop 1\n" + line + "\n");
        ASSERT_NE(g, nullptr);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Has(c.logged));
        } else {
            EXPECT_EQ(log.CountPrefix("NOTICE: Line"), 0);
            EXPECT_EQ(log.CountPrefix("ERROR: Line"), 0);
        }
        SAttPtr desc = FindSAtt(g->SA, "DESC");
        if (c.kept == 0) {
            EXPECT_EQ(desc, nullptr);
        } else {
            ASSERT_NE(desc, nullptr);
            EXPECT_EQ(desc->Info.size(), c.kept);
        }
    }
}

TEST_F(DesignReader, AttributeLineBeforeTheFirstGearOnlyReservesTheName) {
    // Foo has no gear to go to and is lost as a name, yet it stays reserved along with Bar. The
    // lookups below use another case than the text to show that case does not matter.
    GearPtr g = Read("Name <Foo>\nProp 1\nName <Bar>\n");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(CountGears(g), 1);
    EXPECT_EQ(SAttValue(g->SA, "NAME"), "Bar");
    EXPECT_TRUE(Check_DuplicateNames("foo"));
    EXPECT_TRUE(Check_DuplicateNames("BAR"));
}

TEST_F(DesignReader, SubBeforeTheFirstGearStaysPending) {
    // Prop 1 has no parent to go under, so it becomes the root and the SUB waits. Prop 2 then goes
    // inside Prop 1 instead of beside it.
    GearPtr g = Read("SUB\nProp 1\nProp 2\n");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Next, nullptr);
    ASSERT_NE(g->SubCom, nullptr);
    EXPECT_EQ(g->SubCom->V, 2);
    EXPECT_EQ(g->SubCom->Parent, g);
}

TEST_F(DesignReader, EndClimbsOrCancelsAPendingDestination) {
    // END after INV cancels it; the next END climbs to the top level.
    GearPtr g = Read("Prop 1\nINV\nEND\nProp 2\nSUB\nProp 3\nEND\nEND\nProp 4\n");
    // Four gears are read but the count is 3: CountGears follows one chain of siblings, and Prop 3
    // sits inside Prop 2.
    ASSERT_EQ(CountGears(g), 3);
    EXPECT_EQ(g->Next->V, 2);
    ASSERT_NE(g->Next->SubCom, nullptr);
    EXPECT_EQ(g->Next->SubCom->V, 3);
    EXPECT_EQ(g->Next->Next->V, 4);
}

TEST_F(DesignReader, ModClimbsToTheMaster) {
    // MOD is given from ever deeper places, the last time from a gun inside a hand's inventory.
    // Each module must still end up directly under the mecha, in reading order and with the
    // mecha's size of 5.
    GearPtr mek = Read(
        "Battroid 5\nSUB\nMOD Body\nSUB\nCockpit\nEND\nMOD Arm\nSUB\nHand\nINV\nGun 6\n"
        "MOD Head\nMOD Cockpit\n");
    ASSERT_NE(mek, nullptr);
    ASSERT_EQ(mek->G, GG_MECHA);
    int16_t kinds[4] = {0, 0, 0, 0};
    int n = 0;
    // The bound on n keeps the writes inside the four-element array if the reader makes more
    // modules than expected.
    for (GearPtr m = mek->SubCom; m != nullptr && n < 4; m = m->Next) {
        EXPECT_EQ(m->G, GG_MODULE);
        EXPECT_EQ(m->V, 5);
        kinds[n++] = m->S;
    }
    EXPECT_EQ(n, 4);
    EXPECT_EQ(kinds[0], GS_BODY);
    EXPECT_EQ(kinds[1], GS_ARM);
    EXPECT_EQ(kinds[2], GS_HEAD);
    EXPECT_EQ(kinds[3], GS_STORAGE);  // there is no module kind "Cockpit"
}

TEST_F(DesignReader, MacroParametersTakeTheNextWordOrTheirDefault) {
    struct Case {
        const char* line;
        int16_t armor;
    };
    // With no word after it, Armor takes its default of 3. On "ARMOR 2 Armor" the second word
    // overwrites the 2 with that default. A following word that is not a number is still used up
    // as the parameter and reads as 0, not as the default.
    const Case cases[] = {{"Armor 7", 7}, {"Armor", 3}, {"ARMOR 2 Armor", 3}, {"armor x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GearPtr g = Read(std::string("Prop 1\n") + c.line + "\n");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Stat[1], c.armor);
    }
    // A gear macro takes its "?" parameters from left to right.
    GearPtr gun = Read("Gun 9 Range 4 Accuracy 2\n");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->G, GG_WEAPON);
    EXPECT_EQ(gun->S, 2);
    EXPECT_EQ(gun->V, 9);
    EXPECT_EQ(gun->Stat[1], 4);
    EXPECT_EQ(gun->Stat[2], 2);
    // The single number goes to S; V comes out as 1.
    GearPtr armor = Read("ExArmor 4\n");
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(armor->S, 4);
    EXPECT_EQ(armor->V, 1);
}

TEST_F(DesignReader, UnknownWordsAreIgnored) {
    // Neither the unknown word nor the number after it disturbs the line: V stays 3 and the Armor
    // that follows is still carried out.
    GearPtr g = Read("Prop 3 Frobnicate 12 Armor 2\n");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->V, 3);
    EXPECT_EQ(g->Stat[1], 2);
}

TEST_F(DesignReader, SizeScaleAndStatline) {
    // SIZE and SCALE in front of the first gear have nothing to act on and must do no harm. Later
    // SIZE 40 replaces the 1 from Prop. STATLINE fills statistics 1 to 8, the ninth number changes
    // none of them, and Armor 5 then overwrites the first.
    GearPtr g = Read("SIZE 4\nSCALE\nProp 1\nSIZE 40 SCALE 2\nSTATLINE 1 2 3 4 5 6 7 8 9 Armor 5\n");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->V, 40);
    EXPECT_EQ(g->Scale, 2);
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(g->Stat[t], t == 1 ? 5 : t);
}

TEST_F(DesignReader, RoomSizeIsClamped) {
    struct Case {
        const char* line;
        int16_t minW, maxW, minH, maxH;
    };
    // Widths are held to 5 to 25 and heights to 5 to 15, so the first two rows have one possible
    // answer. A size of 10 varies by up to one either way, so that row checks a range.
    const Case cases[] = {{"ROOM 30 30", 25, 25, 15, 15}, {"ROOM 1 1", 5, 5, 5, 5}, {"ROOM 10 10", 9, 11, 9, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GearPtr room = Read(std::string(c.line) + "\n");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->G, GG_MAPFEATURE);
        EXPECT_EQ(room->S, -1);
        EXPECT_GE(room->Stat[3], c.minW);
        EXPECT_LE(room->Stat[3], c.maxW);
        EXPECT_GE(room->Stat[4], c.minH);
        EXPECT_LE(room->Stat[4], c.maxH);
    }
}

TEST_F(DesignReader, ArchNamesACharacterWithTheRestOfTheLine) {
    // The blanks before the name go, the double blank inside it stays, and the whole name is put
    // in upper case.
    GearPtr pc = Read("ARCH   sky Pirate  Captain\n");
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->G, GG_CHARACTER);
    EXPECT_EQ(SAttValue(pc->SA, "NAME"), "SKY PIRATE  CAPTAIN");
}

TEST_F(DesignReader, AlliesAreSetEnemiesOnFactionsAdded) {
    // A team stores a fixed 1 or -1 for each number listed. A faction adds 10 or takes 10 each
    // time, so naming 6 twice gives -20.
    GearPtr g = Read("Team 3\nSETALLY 1 4\nSETENEMY 2\nFaction 1\nSETALLY 5\nSETENEMY 6 6\n");
    ASSERT_EQ(CountGears(g), 2);
    EXPECT_EQ(NAttValue(g->NA, -1, 1), 1);
    EXPECT_EQ(NAttValue(g->NA, -1, 4), 1);
    EXPECT_EQ(NAttValue(g->NA, -1, 2), -1);
    EXPECT_EQ(NAttValue(g->Next->NA, 8, 5), 10);
    EXPECT_EQ(NAttValue(g->Next->NA, 8, 6), -20);
}

TEST_F(DesignReader, CharacterDescriptionWords) {
    struct Case {
        const char* words;
        int16_t slot;
        int32_t value;
    };
    // The first word sets a trait to 25 or -25 and each repeat moves it 10 further: Heroic twice
    // gives 35, Shy three times gives -45. For gender the last word wins, and an unknown word
    // changes nothing.
    const Case cases[] = {
        {"Heroic Heroic", NAS_HEROIC, 35},    {"Villainous", NAS_HEROIC, -25},
        {"Shy Shy Shy", NAS_SOCIABLE, -45},   {"Wangtta Renowned", NAS_RENOWNED, 25},
        {"Female", NAS_GENDER, NAV_FEMALE},  {"Nonbinary Undefined", NAS_GENDER, NAV_UNDEFINED},
        {"Spiritual Nonsense", NAS_PRAGMATIC, -25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        GearPtr pc = Read(std::string("ARCH X\nCHARDESC ") + c.words + "\n");
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, c.slot), c.value);
    }
    // YOUNG has to end below zero even though the line before it set the offset to 5. The age is
    // drawn at random, so this and the OLD case check a bound and not a value.
    GearPtr young = Read("ARCH Y\nAgeOffset 5\nCHARDESC Young\n");
    ASSERT_NE(young, nullptr);
    EXPECT_LT(NAttValue(young->NA, NAG_CHARDESCRIPTION, NAS_DAGE), 0);
    GearPtr old = Read("ARCH Z\nCHARDESC OLD\n");
    ASSERT_NE(old, nullptr);
    EXPECT_GT(NAttValue(old->NA, NAG_CHARDESCRIPTION, NAS_DAGE), 20);
}

TEST_F(DesignReader, AgeDrawsAreBounded) {
    hvtest::LogCapture log;
    // An offset of two thousand million leaves no sensible range to draw from; the result settles
    // at -1 with a single warning.
    GearPtr pc = Read("ARCH Y\nAgeOffset 2000000000\nCHARDESC YOUNG\n");
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE), -1);
    EXPECT_EQ(log.CountPrefix("WARNING: CHARDESC YOUNG"), 1);
}

// A failed lookup uses up its line: the name's words never act as commands.
TEST_F(DesignReader, FailedLookupsUseUpTheirLine) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // The looked-up name is "End" on purpose, since it is also a command word. The messages show
    // it in upper case, and the ":4" is the place of the tested line in the text.
    const Case cases[] = {
        {"MONSTER End", "ERROR: LoadNewMonster failed : END"},
        {"STC End", "ERROR: LoadNewSTC failed : END"},
        {"NPC End", "ERROR: CMD_NPC() NPC = Nil"},
        {"CHARDESC End", "ERROR: CMD_CHARDESC() needs a character in test.txt:4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        hvtest::LogCapture log;
        GearPtr g = Read(std::string("Prop 1\nSUB\nProp 2\n") + c.line + "\nProp 3\n");
        ASSERT_NE(g, nullptr);
        // Had "End" acted as a command, Prop 3 would have climbed out to stand beside Prop 1.
        // Instead it must join Prop 2, making two gears under Prop 1.
        EXPECT_EQ(g->Next, nullptr);
        EXPECT_EQ(CountGears(g->SubCom), 2);
        EXPECT_TRUE(log.Has(c.logged));
    }
    struct EmptyCase {
        const char* line;
        const char* logged;
    };
    // With no gear read yet the commands fail on that instead, with a message of their own. "Prop
    // 5" is used up as well, so no gear comes out at all.
    const EmptyCase empty[] = {{"NPC Prop 5", "ERROR: CMD_NPC() it = Nil"},
                               {"MONSTER Prop 5", "ERROR: CMD_MONSTER() it = Nil"},
                               {"STC Prop 5", "ERROR: CMD_STC() it = Nil"}};
    for (const EmptyCase& c : empty) {
        SCOPED_TRACE(c.line);
        hvtest::LogCapture log;
        EXPECT_EQ(Read(std::string(c.line) + "\n"), nullptr);
        EXPECT_TRUE(log.Has(c.logged));
    }
}

TEST_F(DesignReader, NestingIsBounded) {
    std::string text = "Prop 1\n";
    // Each line opens one more level, 500 in all, well past the limit.
    for (int i = 0; i < 500; ++i) text += "SUB Prop 1\n";
    hvtest::LogCapture log;
    GearPtr g = Read(text);
    ASSERT_NE(g, nullptr);
    int depth = 0;
    for (GearPtr p = g; p->SubCom != nullptr; p = p->SubCom) ++depth;
    EXPECT_LT(depth, 100);
    // One message for the whole text, not one for each of the lines past the limit.
    EXPECT_EQ(log.CountPrefix("ERROR: Gears nest too deep in test.txt:"), 1);
}

// The range check runs first and keeps one body module per mecha (the
// later one), so a second body takes the first one's cockpit with it.
TEST_F(DesignReader, MechaWithoutOneBodyAndOneCockpitAreRemoved) {
    struct Case {
        const char* design;
        bool removed;
        std::vector<std::string> logged;
    };
    // Twin's cockpit sits in the first body and goes with it, while Late's sits in the second and
    // survives. Blind has no cockpit and Crowd has two, and both counts are refused. Nothing lacks
    // body and cockpit alike, so it is reported twice, the second time already under the "~!" that
    // marks a removed gear's name.
    const Case cases[] = {
        {"Battroid 5\nName <Twin>\nMOD Body\nSUB Cockpit END\nMOD Body\n", true,
         {"ERROR: CheckGearSubs() \"Body\" at \"Twin\"", "ERROR: CheckMechaMetrics() (CPit <> 1) \"Twin\" at \"Twin\"",
          "ERROR: MetricScan() \"~!Twin\" at \"\""}},
        {"Battroid 5\nName <Late>\nMOD Body\nMOD Body\nSUB Cockpit END\n", false,
         {"ERROR: CheckGearSubs() \"Body\" at \"Late\""}},
        {"Battroid 5\nName <Blind>\nMOD Body\nMOD Head\n", true,
         {"ERROR: CheckMechaMetrics() (CPit <> 1) \"Blind\" at \"Blind\"",
          "ERROR: MetricScan() \"~!Blind\" at \"\""}},
        {"Battroid 5\nName <Crowd>\nMOD Body\nSUB Cockpit Cockpit END\n", true,
         {"ERROR: CheckMechaMetrics() (CPit <> 1) \"Crowd\" at \"Crowd\"",
          "ERROR: MetricScan() \"~!Crowd\" at \"\""}},
        {"Battroid 5\nName <Nothing>\nMOD Head\n", true,
         {"ERROR: CheckMechaMetrics() (Body <> 1) \"Nothing\" at \"Nothing\"",
          "ERROR: CheckMechaMetrics() (CPit <> 1) \"~!Nothing\" at \"\"",
          "ERROR: MetricScan() \"~!Nothing\" at \"\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        hvtest::LogCapture log;
        // The mecha stands between two props, so its removal has to relink the chain: Prop 1 must
        // still be first and Prop 2 last.
        GearPtr g = Read(std::string("Prop 1\n") + c.design + "END\nProp 2\n");
        ASSERT_EQ(CountGears(g), c.removed ? 2 : 3);
        EXPECT_EQ(g->V, 1);
        EXPECT_EQ(LastGear(g)->V, 2);
        for (const std::string& line : c.logged) EXPECT_TRUE(log.Has(line)) << line;
        // The total is checked as well, so an error beyond the listed ones also fails the case.
        EXPECT_EQ(log.CountPrefix("ERROR"), static_cast<int>(c.logged.size()));
    }
}

TEST_F(DesignReader, BodiesGetAnEngineAndAGyroscope) {
    struct Case {
        const char* design;
        bool engineAdded;
        bool gyroAdded;
    };
    // The second design brings its own engine and a gyroscope of size 2, which must be neither
    // doubled nor replaced. In the third, CUSTOM_ENGINE holds back the engine but not the
    // gyroscope.
    const Case cases[] = {
        {"Battroid 6\nMOD Body\nSUB Cockpit\n", true, true},
        {"Battroid 6\nMOD Body\nSUB Cockpit Engine 6 Gyroscope 2\n", false, false},
        {"Battroid 6\nCUSTOM_ENGINE <yes>\nMOD Body\nSUB Cockpit\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        GearPtr mek = Read(c.design);
        ASSERT_NE(mek, nullptr);
        GearPtr body = mek->SubCom;
        ASSERT_NE(body, nullptr);
        int engines = 0;
        int gyros = 0;
        for (GearPtr p = body->SubCom; p != nullptr; p = p->Next) {
            if (p->G != GG_SUPPORT) continue;
            if (p->S == GS_ENGINE) {
                ++engines;
                // The size matches the mecha's 6, whether the engine was written in the design or
                // added.
                EXPECT_EQ(p->V, 6);
                EXPECT_EQ(p->Parent, body);
            }
            if (p->S == GS_GYRO) {
                ++gyros;
                // An added gyroscope has size 1, so the 2 can only be the design's own.
                EXPECT_EQ(p->V, c.gyroAdded ? 1 : 2);
            }
        }
        // An engine is expected if one was added or the design names one. The search minds case,
        // so the "ENGINE" of CUSTOM_ENGINE does not count as naming one.
        EXPECT_EQ(engines, c.engineAdded || std::string(c.design).find("Engine") != std::string::npos ? 1 : 0);
        EXPECT_EQ(gyros, 1);
    }
}

TEST_F(DesignReader, GearsMarkedRemovedInTheFileAreDropped) {
    hvtest::LogCapture log;
    GearPtr g = Read("Prop 1\nSUB\nProp 2\nName <Gone>\nProp 3\nEND\nEND\n");
    ASSERT_NE(g, nullptr);
    // The mark is set on the finished tree, and MetricScan is then run by hand to act on it. The
    // marked gear lies below the root, so `g` and the fixture's `result` stay valid when it is
    // removed.
    g->SubCom->G = GG_ABSOLUTELYNOTHING;
    GearPtr list = g;
    MetricScan(list);
    EXPECT_EQ(CountGears(g->SubCom), 1);
    EXPECT_EQ(g->SubCom->V, 3);
    EXPECT_EQ(log.CountPrefix("ERROR: MetricScan() \"~!Gone\""), 1);
}

// The design reader's trees and log lines, and the saved-gear file of those
// trees, for fixed copies of the shipped designs and lists, one of them
// repeated, and a text that climbs out to the top level between gears.
TEST_F(DesignReader, OutputMatchesTheGoldenFiles) {
    const std::string in = hvtest::TestDataDir() + "/core/golden/in/";
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const char* name : {"ANPCdefault.txt", "Bulwark.txt", "Kestrel.txt", "PC_Equipment.txt", "Prowler.txt",
                             "STCdefault.txt", "Skylance.txt", "WMONdefault.txt", "Warthorn.txt"}) {
        inputs.emplace_back(name, hvtest::ReadFile(in + name));
    }
    const std::string pc = hvtest::ReadFile(in + "PC_Equipment.txt");
    // Three copies in one text make every name in the list turn up again within a single read.
    inputs.emplace_back("PC_Equipment x3", pc + "\n" + pc + "\n" + pc);
    inputs.emplace_back("top level",
                        "Prop 1\nName <A>\nSUB\nProp 2\nName <B>\nEND\nEND\nProp 3\nName <A>\nEND\n"
                        "Prop 4\nDesig <x>\nDesig <y>\nMemo <m>\nINV\nMelee 3\nName <K>\nEND\nEND\n"
                        "Gun 2 Gun 3\nEND\nEND\nSUB\nProp 5\n");
    std::string dump;
    std::string saved;
    std::string savedAgain;  // the saved trees read back and written again
    // The count runs on from one input to the next, so the numbers in the saved files depend on
    // the order of the inputs.
    uint32_t guid = 1;
    for (const auto& [name, text] : inputs) {
        // Created before Read so that it holds the lines of this input alone.
        hvtest::LogCapture log;
        GearPtr g = Read(text);
        ASSERT_NE(g, nullptr) << name;
        dump += "== " + name + "\n";
        hvtest::DumpGears(dump, g);
        dump += "-- log\n";
        for (const std::string& line : log.Lines()) dump += line + "\n";
        // Replaces the gears' identifiers with running numbers before saving, so that the saved
        // text is the same on each run.
        hvtest::NumberGuids(g, guid);
        std::ostringstream out;
        WriteCGears(out, g);
        saved += out.str();
        std::istringstream back(out.str());
        GearPtr again = ReadCGears(back);
        std::ostringstream out2;
        WriteCGears(out2, again);
        // This second tree does not belong to the fixture and has to be freed here.
        DisposeGear(again);
        savedAgain += out2.str();
    }
    hvtest::ExpectGolden("design_trees.txt", dump);
    hvtest::ExpectGolden("design_saved.txt", saved);
    // The second save has a golden file of its own, so it is not required to equal the first.
    hvtest::ExpectGolden("design_saved_again.txt", savedAgain);
}

}  // namespace
