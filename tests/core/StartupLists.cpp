// The four start-up lists and the shipped designs: they load cleanly, hold
// what the rules need, and serve the NPC, monster and standard-item
// lookups; a missing list ends start-up; lookups into a list being read fail
// instead of reading it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "kinds/ability.h"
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
#include "platform/paths.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/parserfixture.h"

namespace fs = std::filesystem;

namespace {

// The fixture holds one gear tree that TearDown frees. SetUp runs the parser fixture first and
// then adds the front end and the ability module, and TearDown goes backwards: the tree goes
// first, while the modules are still up, and the base class last. Some tests dispose gear in their
// own body and TearDown calls DisposeGear on the same member again, so the member must not be left
// holding a freed address.
class StartupLists : public hvtest::ParserTest {
protected:
    StartupLists() : ParserTest(11) {}
    void SetUp() override {
        ParserTest::SetUp();
        scripted::Reset();
        InitAbilityModule();
    }
    void TearDown() override {
        DisposeGear(gear);
        ResetAbilityModule();
        ParserTest::TearDown();
    }

    // A tree stored here is freed even when an ASSERT leaves the test early. Trees kept in local
    // variables have to be disposed in the test itself.
    GearPtr gear = nullptr;
};

using hvtest::CountGears;

// Parses design text from memory. The file name is just a label handed to ReadGear, no such file
// is opened here, and the caller owns the list that comes back.
GearPtr ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReadGear(in, "test.txt");
}

TEST_F(StartupLists, ShippedListsLoad) {
    hvtest::LogCapture log;
    InitHvParserModule();
    EXPECT_GT(NumSAtts(Parser_Macros), 0);
    EXPECT_GT(CountGears(Archetypes_List), 0);
    EXPECT_GT(CountGears(WMonList), 0);
    EXPECT_GT(CountGears(Standard_Equipment_List), 0);
    EXPECT_GT(CountGears(STC_Item_List), 0);
    // Counted before the lists are released, so the check covers the loading alone. The prefix has
    // no colon and catches any line that begins with ERROR.
    EXPECT_EQ(log.CountPrefix("ERROR"), 0);
    FinishHvParserModule();
    EXPECT_EQ(Archetypes_List, nullptr);
    EXPECT_EQ(Parser_Macros, nullptr);
}

// Every design file shipped in Design and the three lists of Series read
// without an ERROR line (the range checks and the mecha checks included).
TEST_F(StartupLists, ShippedDesignsReadWithoutErrors) {
    // The lists are loaded first because NPC, MONSTER and STC commands inside a design look their
    // entries up there.
    InitHvParserModule();
    std::vector<std::string> files = {ARCHETYPES_FILE, MONSTERS_FILE, STC_ITEM_FILE};
    for (const auto& entry : fs::directory_iterator(NativePath(DESIGN_DIRNAME))) {
        if (entry.path().extension() == ".txt") {
            files.push_back(std::string(DESIGN_DIRECTORY) + entry.path().filename().string());
        }
    }
    // Three list files are already in the vector, so at least five designs must come from the
    // folder. Without this floor an empty Design folder would leave the loop little to check and
    // the test would still pass.
    ASSERT_GE(files.size(), 8u);
    int mecha = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // A fresh capture for each file ties an ERROR line to the file named in the trace.
        hvtest::LogCapture log;
        std::ifstream in(NativePath(file), std::ios::binary);
        ASSERT_TRUE(in.is_open());
        GearPtr list = ReadGear(in, file);
        EXPECT_NE(list, nullptr);
        // The lines are checked one by one so that a failure prints the offending text. rfind with
        // position 0 returns 0 just for a line that starts with ERROR; a line with the word
        // further in gives npos and passes.
        for (const std::string& line : log.Lines()) {
            EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
        }
        // Walks the top level through Next; a mecha nested in SubCom or InvCom is not counted.
        for (GearPtr g = list; g != nullptr; g = g->Next) {
            if (g->G == GG_MECHA) ++mecha;
        }
        DisposeGear(list);
    }
    EXPECT_GE(mecha, 4);
}

TEST_F(StartupLists, ListsHoldWhatTheRulesNeed) {
    InitHvParserModule();
    for (GearPtr m = WMonList; m != nullptr; m = m->Next) {
        SCOPED_TRACE(GearName(m));
        EXPECT_EQ(m->G, GG_CHARACTER);
        EXPECT_GE(m->V, 1);
        EXPECT_FALSE(SAttValue(m->SA, "TYPE").empty());
    }
    // The loop above would pass on a short or empty list, so the size is checked separately.
    EXPECT_GE(CountGears(WMonList), 10);
    // Five slots let the subtypes 1 to 4 serve directly as indexes; slot 0 stays unused. The range
    // test on S below keeps other subtypes from writing outside the array.
    int armour[5] = {0, 0, 0, 0, 0};
    int weapons = 0;
    for (GearPtr e = Standard_Equipment_List; e != nullptr; e = e->Next) {
        if (e->G == GG_WEAPON) ++weapons;
        if (e->G == GG_EXARMOR && e->S >= 1 && e->S <= 4) ++armour[e->S];
    }
    EXPECT_GE(weapons, 6);
    for (int s = 1; s <= 4; ++s) EXPECT_GE(armour[s], 1) << s;
    struct Proto {
        const char* desig;
        int16_t g, s;
    };
    // SMOKE-1 and GAS-1 share the same G and S, so a lookup by kind could not tell them apart: the
    // designation has to decide.
    const Proto protos[] = {{"SMOKE-1", GG_METATERRAIN, 2},
                            {"GAS-1", GG_METATERRAIN, 2},
                            {"FIRE-1", GG_METATERRAIN, 14},
                            {"DRONE-1", GG_CHARACTER, 0}};
    for (const Proto& p : protos) {
        SCOPED_TRACE(p.desig);
        GearPtr g = LoadNewSTC(p.desig);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->G, p.g);
        EXPECT_EQ(g->S, p.s);
        DisposeGear(g);
    }
}

TEST_F(StartupLists, NewNpcIsAnIndividualWithAJob) {
    InitHvParserModule();
    // Each archetype's own name is used as the query. The new character must carry that name as
    // JOB and have a different NAME, which shows that it was individualized and is not a plain
    // copy.
    for (GearPtr arch = Archetypes_List; arch != nullptr; arch = arch->Next) {
        const std::string job = SAttValue(arch->SA, "NAME");
        SCOPED_TRACE(job);
        GearPtr npc = LoadNewNPC(job);
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(npc->G, GG_CHARACTER);
        EXPECT_EQ(SAttValue(npc->SA, "JOB"), job);
        EXPECT_NE(SAttValue(npc->SA, "NAME"), job);
        // Statistics are indexed from 1, so the loop covers 1 to 8 and leaves index 0 alone.
        for (int t = 1; t <= 8; ++t) EXPECT_GE(npc->Stat[t], 1) << t;
        DisposeGear(npc);
    }
}

TEST_F(StartupLists, FailedLookupsAreLoggedAndShown) {
    InitHvParserModule();
    // The three lookups share one signature, so a function pointer lets the same checks run on
    // each of them.
    struct Case {
        GearPtr (*load)(const std::string&);
        const char* line;
    };
    const Case cases[] = {{LoadNewNPC, "ERROR: LoadNewNPC failed : Nobody"},
                          {LoadNewMonster, "ERROR: LoadNewMonster failed : Nobody"},
                          {LoadNewSTC, "ERROR: LoadNewSTC failed : Nobody"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each case, so the last message seen below cannot come from the case before.
        scripted::Reset();
        hvtest::LogCapture log;
        EXPECT_EQ(c.load("Nobody"), nullptr);
        EXPECT_TRUE(log.Has(c.line));
        ASSERT_FALSE(scripted::MessageLog().empty());
        EXPECT_EQ(scripted::MessageLog().back(), std::string("> ") + c.line);
    }
    hvtest::LogCapture log;
    // A blank name is refused with a message of its own, and the result is null as for an unknown
    // name.
    EXPECT_EQ(LoadNewNPC_withoutErrorCheck(""), nullptr);
    EXPECT_TRUE(log.Has("ERROR: LoadNewNPC_withoutErrorCheck() NPCName is blank."));
}

TEST_F(StartupLists, MonstersGetTheAnimalJob) {
    InitHvParserModule();
    // Asked for in small letters here and as "Sewer Rat" in another test; both find the monster,
    // so the case of the name does not matter. JOB becomes ANIMAL, where an NPC would get its
    // archetype's name.
    gear = LoadNewMonster("sewer rat");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(SAttValue(gear->SA, "JOB"), "ANIMAL");
    EXPECT_GE(gear->V, 1);
}

TEST_F(StartupLists, DesignCommandsUseTheLists) {
    InitHvParserModule();
    // INV opens the prop's inventory, the medic goes in, and END returns to the top level. The
    // monster and the item therefore become siblings of the prop, and CountGears gives 3: it
    // counts the chain and leaves out the medic in InvCom.
    gear = ReadText("Prop 10\nINV\nNPC Medic\nEND\nMONSTER Feral Hound\nSTC RATION-1\n");
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(gear->InvCom, nullptr);
    EXPECT_EQ(SAttValue(gear->InvCom->SA, "JOB"), "MEDIC");
    ASSERT_EQ(CountGears(gear), 3);
    EXPECT_EQ(SAttValue(gear->Next->SA, "JOB"), "ANIMAL");
    EXPECT_EQ(SAttValue(gear->Next->Next->SA, "DESIG"), "RATION-1");
}

// Before the lists are loaded the lookups read the list files; standard
// items are found by designation there too.
TEST_F(StartupLists, LookupsBeforeTheListsReadTheFiles) {
    // Loads the macros but no lists, so the lookups below must take the path that reads the files.
    LoadParserMacros();
    gear = LoadNewSTC("SMOKE-1");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(SAttValue(gear->SA, "DESIG"), "SMOKE-1");
    hvtest::LogCapture log;
    // "Smoke" is not the full designation, so nothing is found. The capture above takes the error
    // line this failure writes.
    EXPECT_EQ(LoadNewSTC("Smoke"), nullptr);
    GearPtr rat = LoadNewMonster("Sewer Rat");
    ASSERT_NE(rat, nullptr);
    DisposeGear(rat);
}

TEST_F(StartupLists, ALookupIntoAListBeingReadFails) {
    // Each list gets an entry that asks for itself, which would read the same file without end if
    // the lookup were not refused. The monster also asks for an item, and that item asks for
    // itself in turn, so one read is nested inside another.
    hvtest::WriteFile(NativePath(ARCHETYPES_FILE), "ARCH Leader\nINV\nNPC Leader\nEND\n");
    hvtest::WriteFile(NativePath(MONSTERS_FILE), "ARCH Beast\nSIZE 2\nINV\nMONSTER Beast\nSTC SMOKE-1\n");
    hvtest::WriteFile(NativePath(STC_ITEM_FILE), "Prop 1\nDesig <SMOKE-1>\nINV\nSTC SMOKE-1\n");
    hvtest::LogCapture log;
    InitHvParserModule();
    EXPECT_TRUE(log.Has("ERROR: LoadNewNPC_withoutErrorCheck() Series\\ANPCdefault.txt is being loaded: LEADER"));
    EXPECT_TRUE(log.Has("ERROR: LoadNewMonster_withoutErrorCheck() Series\\WMONdefault.txt is being loaded: BEAST"));
    EXPECT_TRUE(log.Has("ERROR: LoadNewSTC_withoutErrorCheck() Series\\STCdefault.txt is being loaded: SMOKE-1"));
    ASSERT_NE(WMonList, nullptr);
    // The monster's STC fallback read the item file once, by designation.
    ASSERT_NE(WMonList->InvCom, nullptr);
    // In the file MONSTER Beast stands before STC SMOKE-1. The item being first in the inventory
    // shows that the refused command added no gear, and that reading went on after it.
    EXPECT_EQ(SAttValue(WMonList->InvCom->SA, "DESIG"), "SMOKE-1");
}

TEST_F(StartupLists, IndividualizingKeepsStatisticsAtLeastOne) {
    // Twenty seeds give the random changes many chances to go down. All statistics start at 1, so
    // any drop that was not held at the floor would show up at once.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        gear = ReadText("ARCH Dummy\nSTATLINE 1 1 1 1 1 1 1 1\n");
        ASSERT_NE(gear, nullptr);
        IndividualizeNPC(gear);
        for (int t = 1; t <= 8; ++t) EXPECT_GE(gear->Stat[t], 1);
        // The parser stores the archetype name in capitals, so this compares with the form an
        // unchanged name would have.
        EXPECT_NE(SAttValue(gear->SA, "NAME"), "DUMMY");
        const int32_t gender = NAttValue(gear->NA, NAG_CHARDESCRIPTION, NAS_GENDER);
        EXPECT_TRUE(gender == NAV_MALE || gender == NAV_FEMALE);
        // A bare archetype gets its body, hands included.
        EXPECT_NE(SeekGearByName(gear->SubCom, "Right Hand"), nullptr);
        EXPECT_NE(SeekGearByName(gear->SubCom, "Left Hand"), nullptr);
        DisposeGear(gear);
    }
}

// The NPC's right hand gets a weapon, its modules armour, its left hand
// maybe a weapon; what the budget leaves becomes money.
TEST_F(StartupLists, CombatEquipmentIsBoughtWithinTheBudget) {
    // The shop list comes from the text below and not from the shipped data, so changes to that
    // data cannot alter the outcome.
    LoadParserMacros();
    GearPtr equipment = ReadText("Melee 2\nName <Stick>\nBodyArmor 2\nName <Vest>\n");
    ASSERT_EQ(CountGears(equipment), 2);
    // Budgets are built from computed values instead of fixed numbers, so the cases still fit when
    // the price rules change.
    const int32_t stick = GearValue(equipment);
    const int32_t vest = GearValue(equipment->Next);
    ASSERT_GT(stick, 0);
    // The body module stands first, which makes it gear->SubCom in the armour check below. Each
    // hand is a part of its own arm, and the names decide which hand is the right one.
    const std::string body =
        "ARCH Soldier\nSTATLINE 10 10 10 10 10 10 10 10\nMOD Body\nMOD Arm\nSUB Hand\nName <Right Hand>\nEND\n"
        "MOD Arm\nSUB Hand\nName <Left Hand>\nEND\n";
    struct Case {
        int32_t budget;
        bool armed;
        int32_t money;  // -1: anything
    };
    // With 0 nothing can be bought and no money is left. With exactly the price of the stick the
    // right hand is armed and the money is 0 again. With 1000 more than stick and vest together,
    // the rest depends on the optional purchases, so the money is not checked.
    const Case cases[] = {{0, false, 0}, {stick, true, 0}, {stick + vest + 1000, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        gear = ReadText(body);
        ASSERT_NE(gear, nullptr);
        GearPtr hand = SeekGearByName(gear->SubCom, "Right Hand");
        ASSERT_NE(hand, nullptr);
        // The same equipment list serves all cases and is freed once after the loop, so a purchase
        // must not take entries out of it.
        SelectCombatEquipment(gear, equipment, c.budget);
        EXPECT_EQ(hand->InvCom != nullptr, c.armed);
        if (c.money >= 0) {
            EXPECT_EQ(NAttValue(gear->NA, NAG_EXPERIENCE, NAS_CREDITS), c.money);
        }
        if (c.budget < stick + vest) {
            EXPECT_EQ(gear->SubCom->InvCom, nullptr);
        }
        DisposeGear(gear);
    }
    DisposeGear(equipment);
}

TEST_F(StartupLists, EquipCharArmsFromTheEquipmentList) {
    InitHvParserModule();
    // The two END lines lead back from the hand to the character, so that EQUIPCHAR applies to the
    // soldier and not to a part.
    gear = ReadText("ARCH Soldier\nMOD Arm\nSUB Hand\nName <Right Hand>\nEND\nEND\nEQUIPCHAR 100000\n");
    ASSERT_NE(gear, nullptr);
    GearPtr hand = SeekGearByName(gear->SubCom, "Right Hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->InvCom, nullptr);
    EXPECT_EQ(hand->InvCom->G, GG_WEAPON);
    DisposeGear(gear);

    // An archetype from the shipped list gets the shipped body and is armed
    // in its right hand.
    gear = ReadText("Prop 1\nINV\nNPC Mercenary\nEQUIPCHAR 100000\n");
    ASSERT_NE(gear, nullptr);
    GearPtr npc = gear->InvCom;
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(SAttValue(npc->SA, "JOB"), "MERCENARY");
    // The shipped body takes its hand names from the message table, so the search uses the table
    // entry rather than a literal.
    hand = SeekGearByName(npc->SubCom, SAttValue(Ability_Messages, "EXPAND_RightHand"));
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->InvCom, nullptr);
    EXPECT_EQ(hand->InvCom->G, GG_WEAPON);
}

// A start-up list missing from the data ends start-up with exit code 1 and
// a line naming the file on standard error, also while the debug log is
// open and takes the other log lines.
TEST_F(StartupLists, MissingListEndsStartUp) {
    for (const char* file : {ARCHETYPES_FILE, MONSTERS_FILE, PC_EQUIPMENT_FILE, STC_ITEM_FILE}) {
        for (bool logOpen : {false, true}) {
            SCOPED_TRACE(std::string(file) + (logOpen ? " with debug.log" : ""));
            // Puts back the file removed in the pass before, so that exactly one list is missing
            // each time.
            hvtest::ResetDataCopy();
            fs::remove(NativePath(file));
            std::string name = file;
            // Cuts the folder off: "Series\WMONdefault.txt" becomes "WMONdefault.txt". The folder
            // and its backslash are matched by the pattern below, which spares escaping the
            // backslash in the name.
            name = name.substr(name.find('\\') + 1);
            EXPECT_EXIT(
                {
                    SetDebugBuildForTests(true);
                    if (logOpen) InitErrMsgModule();
                    InitHvParserModule();
                },
                ::testing::ExitedWithCode(1), "Start-up list \"[A-Za-z]+\\\\" + name);
        }
    }
}

}  // namespace

TEST_F(StartupLists, AFolderInPlaceOfAListEndsStartUp) {
    // A folder opens like a file on this system and reads as nothing; it is
    // a list that cannot be read, not an empty list.
    hvtest::ResetDataCopy();
    // The list file must go first, since a folder cannot be created under a name that a file
    // holds. The inner folder makes sure the new folder is not empty.
    fs::remove(NativePath(MONSTERS_FILE));
    fs::create_directories(NativePath(MONSTERS_FILE) + "/inner");
    EXPECT_EXIT(
        {
            SetDebugBuildForTests(true);
            InitHvParserModule();
        },
        ::testing::ExitedWithCode(1), "Start-up list \"Series\\\\WMONdefault.txt\" cannot be read\\.");
}

TEST_F(StartupLists, ADesignFileThatIsAFolderCannotBeRead) {
    hvtest::ResetDataCopy();
    fs::create_directories("Design/Folder.txt");
    hvtest::LogCapture log;
    EXPECT_EQ(LoadNamedGear("Design\\Folder.txt", "Anything"), nullptr);
    // The message repeats the path with the backslash the caller used, not the native form, and is
    // written once.
    EXPECT_EQ(log.CountPrefix("ERROR: LoadNamedGear() cannot read \"Design\\Folder.txt\""), 1);
}
