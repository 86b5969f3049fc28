// Arena units and their headquarters against the scripted front end, in a
// fresh copy of the data: founding and loading units, the unit file, the
// headquarters menu, the pilot and mecha lists and the reload of a unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/i18nmsg.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/hvchars.h"
#include "modes/arenahq.h"
#include "modes/arenaplay.h"
#include "platform/paths.h"
#include "tests/support/campaignmake.h"
#include "tests/support/configenv.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/kindmodules.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/menus.h"
#include "ui/infopanels.h"

namespace fs = std::filesystem;

namespace {

// The fixture owns whatever unit points at and frees it after the test. A test that hands the unit
// to a campaign must leave this member null, or the same gear would be freed twice.
class ArenaUnits : public ::testing::Test {
protected:
    // Also called by hand from a test that loops, so it has to cope with the objects of an earlier
    // call. The old log goes before the old environment, and the new environment stands before
    // anything resolves a path or writes to the log.
    void SetUp() override {
        log.reset();
        env.reset();
        env = std::make_unique<hvtest::ConfigEnv>();
        log = std::make_unique<hvtest::LogCapture>();
        SetProgramKind(ProgramKind::Graphical);
        InitVersionModule();
        hvtest::StartKindModules();
        fs::create_directories(NativePath(SAVE_GAME_DIRECTORY));
        scripted::Reset();
        ResetArenaHqModule();
    }
    // The count of unread steps is taken before the script is reset, so a prompt that never came
    // fails the test. This may run twice for one test, so it must also work when unit, log and env
    // are already null.
    void TearDown() override {
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "script steps left unread";
        DisposeGear(unit);
        scripted::Reset();
        ResetArenaHqModule();
        ResetHvCharsModule();  // the used-name list
        ClearKindRules();
        log.reset();
        env.reset();
    }

    // The whole file name, extension included, goes through TextEncode, so the name on disk can
    // differ from the one a menu shows. Tests pick from menus by the decoded form, such as "HVUBo
    // Li.txt" for the unit "Bo Li".
    static std::string UnitPath(const std::string& name) {
        return NativePath(SAVE_UNIT_BASE + TextEncode(name + ".txt"));
    }
    // The first gear of the file, read as the game reads it.
    static GearPtr ReadUnit(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives null, just as one without a gear may, so callers
        // assert on the result first. The gear belongs to the caller, who disposes of it.
        return in ? ReadCGears(in) : nullptr;
    }
    // A unit in memory with its name and credits.
    static GearPtr MakeUnit(const std::string& name, int32_t credits = NAV_STARTINGCASH) {
        GearPtr u = NewGear(nullptr);
        u->G = GG_UNIT;
        SetSAtt(u->SA, "name <" + name + ">");
        SetNAtt(u->NA, NAG_EXPERIENCE, NAS_CREDITS, credits);
        return u;
    }
    // Characters hang under SubCom and become part of the unit's tree, so the returned pointer is
    // only for looking and must not be disposed of on its own.
    static GearPtr AddPilot(GearPtr u, const std::string& name) {
        GearPtr pc = hvtest::MakeCampaignCharacter(name, NAV_CTPRIMARY, 1, false);
        InsertSubCom(u, pc);
        return pc;
    }
    // The mecha goes into InvCom and knows its pilot only by name, as text. Nothing here checks
    // that such a character exists, which lets a test set up a stale link.
    static GearPtr AddMecha(GearPtr u, const std::string& name, const std::string& pilot) {
        GearPtr m = hvtest::MakeCampaignGear(nullptr, GG_MECHA, 0, 5);
        SetSAtt(m->SA, "name <" + name + ">");
        SetSAtt(m->SA, "pilot <" + pilot + ">");
        InsertInvCom(u, m);
        return m;
    }
    static GearPtr AddHardware(GearPtr u, int16_t kind) {
        GearPtr g = hvtest::MakeCampaignGear(nullptr, kind, 0, 2);
        InsertInvCom(u, g);
        return g;
    }
    // Finds the first recorded headquarters menu by its zone and its no-cancel mode; null means
    // the headquarters never opened. The pointer leads into the front end's own records, so read
    // it before the next scripted::Reset().
    static const scripted::MenuRecord* HQMenuOffered() {
        for (const scripted::MenuRecord& m : scripted::MenusOffered()) {
            if (m.Zone == UIZone::ZONE_HQMENU && m.Mode == RPMNOCANCEL) return &m;
        }
        return nullptr;
    }
    static bool Shown(const std::string& text) {
        for (const std::string& l : scripted::MessageLog()) {
            // The whole line must match, including the "> " that the message log puts before a
            // text.
            if (l == "> " + text) return true;
        }
        return false;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    GearPtr unit = nullptr;
};

TEST_F(ArenaUnits, ANewUnitIsWrittenWithItsPurseAndNobodyInIt) {
    // Steps are queued in the order the prompts come: first the unit's name, then the choice in
    // the headquarters menu, which opens as soon as the unit is founded.
    scripted::PushString("Red");
    scripted::PushMenuValue(0);  // Exit
    CreateNewUnit();
    GearPtr read = ReadUnit(UnitPath("Red"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->G, GG_UNIT);
    EXPECT_EQ(read->Next, nullptr);
    EXPECT_EQ(NAttValue(read->NA, NAG_EXPERIENCE, NAS_CREDITS), 250000);
    EXPECT_EQ(GearSAttValue(read, "name"), "Red");
    EXPECT_EQ(GearSAttValue(read, "VERSION_GENERATE"), VERSION_ALL);
    EXPECT_EQ(GearSAttValue(read, "VERSION_RUNNING"), VERSION_ALL);
    EXPECT_FALSE(VERSION_ALL.empty());
    EXPECT_EQ(read->SubCom, nullptr);
    EXPECT_EQ(read->InvCom, nullptr);
    DisposeGear(read);
    EXPECT_TRUE(log->Has("CreateNewUnit: \"Red\"."));
    EXPECT_TRUE(fs::exists(UnitPath("Red")));
    // The first LF must sit right behind the first CR: in "ab\r\n" the LF is at 3 and the pair at
    // 2, and 2 + 1 = 3. A bare LF earlier in the file breaks the equality, and so does a file with
    // no line end, where npos + 1 wraps to 0.
    EXPECT_EQ(hvtest::ReadFile(UnitPath("Red")).find('\n'), hvtest::ReadFile(UnitPath("Red")).find("\r\n") + 1)
        << "CR LF ends";
}

TEST_F(ArenaUnits, AnEmptyNameWritesNothing) {
    scripted::PushString("");
    CreateNewUnit();
    EXPECT_TRUE(fs::is_empty(NativePath(SAVE_GAME_DIRECTORY)));
    EXPECT_EQ(HQMenuOffered(), nullptr);
}

TEST_F(ArenaUnits, FoundingOverAnExistingUnitAsksFirst) {
    // The content is no readable unit, so the question must depend on the file being there and not
    // on what it holds.
    hvtest::WriteFile(UnitPath("Red"), "an older unit\r\n");
    scripted::PushString("Red");
    scripted::PushMenuItem(I18N_MsgString("CreateNewUnit", "Cancel"));
    CreateNewUnit();
    EXPECT_EQ(hvtest::ReadFile(UnitPath("Red")), "an older unit\r\n");
    EXPECT_EQ(HQMenuOffered(), nullptr);

    // Drops the menus recorded in the first half, so the second founding starts from an empty
    // script.
    scripted::Reset();
    scripted::PushString("Red");
    scripted::PushMenuItem(I18N_MsgString("CreateNewUnit", "Overwrite"));
    scripted::PushMenuValue(0);
    CreateNewUnit();
    GearPtr read = ReadUnit(UnitPath("Red"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->G, GG_UNIT);
    DisposeGear(read);
}

TEST_F(ArenaUnits, LoadListsDecodedNamesAndOpensTheChosenUnit) {
    // No step is queued here, so a menu opened at this point would have no answer.
    LoadUnit();  // no file: back at once, nothing asked
    EXPECT_TRUE(scripted::MenusOffered().empty());

    unit = MakeUnit("Bo Li", 1234);
    ASSERT_TRUE(SaveUnit(unit));
    scripted::PushMenuItem("HVUBo Li.txt");
    scripted::PushMenuValue(0);
    LoadUnit();
    // At least two menus are expected: the file list, which comes first, and then the headquarters
    // of the chosen unit.
    ASSERT_GE(scripted::MenusOffered().size(), 2u);
    EXPECT_TRUE(scripted::MenusOffered()[0].FileMenu);
    EXPECT_EQ(scripted::MenusOffered()[0].Zone, UIZone::ZONE_MENU);
    EXPECT_TRUE(log->Has("LoadUnit: \"HVUBo Li.txt\"."));
    ASSERT_NE(HQMenuOffered(), nullptr);
}

TEST_F(ArenaUnits, TheMenuHoldsTheTableAndOnlyExitOrTheQuitKeyLeave) {
    for (bool byKey : {false, true}) {
        // Each pass builds its own environment on top of the one the framework has already set up,
        // so the second pass sees no file or menu record from the first. The matching TearDown()
        // closes the pass, and the framework's own call then finds nothing left to free.
        SetUp();
        unit = MakeUnit("Red");
        Campaign* camp = NewCampaign();
        camp->Source = unit;
        unit = nullptr;  // the campaign owns it
        // The headquarters menu is asked four times: a cancel that brings it back, row 10, row 6
        // and the way out. The two other cancels answer the difficulty menus opened by those rows,
        // after which control returns to the headquarters.
        scripted::PushMenuCancel();  // ignored
        scripted::PushMenuValue(10);
        scripted::PushMenuCancel();  // the exercise's difficulty
        scripted::PushMenuValue(6);
        scripted::PushMenuCancel();  // the paid battle's difficulty
        if (byKey) {
            scripted::PushMenuKey(KEYMAP[KMC_QUITGAME].KCODE);
        } else {
            scripted::PushMenuValue(0);
        }
        // Takes the campaign by reference, frees it together with the unit in Source and nulls the
        // pointer. From here the unit can only be checked through its file.
        HQMain(camp);
        EXPECT_EQ(camp, nullptr) << "the campaign is freed";
        const scripted::MenuRecord* menu = HQMenuOffered();
        ASSERT_NE(menu, nullptr);
        const std::vector<std::pair<std::string, int32_t>> want = {
            {"Examine Characters", 5}, {"Examine Mecha", 1}, {"Go Shopping", 8},   {"Go Mecha Shop", 9},
            {"Purchase Hardware", 2},  {"Hire Character", 3}, {"Create New Character", 4},
            {"Start Exercise", 10},    {"Enter Combat", 6},  {"Display Log", 7},   {"Exit", 0}};
        ASSERT_EQ(menu->Items.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(menu->Items[i].Msg, want[i].first);
            EXPECT_EQ(menu->Items[i].Value, want[i].second);
        }
        const std::vector<std::pair<uint8_t, int16_t>> keys = {{KEYMAP[KMC_QUITGAME].KCODE, 0},
                                                               {KEYMAP[KMC_HISTORY].KCODE, 7}};
        // The keys carry the values of the Exit row, 0, and the Display Log row, 7, so a key press
        // and a menu choice lead to the same action.
        EXPECT_EQ(menu->Keys, keys) << "hot keys, newest first";
        // Both battle rows reach the battle: each asks for a difficulty.
        int difficultyMenus = 0;
        for (const scripted::MenuRecord& m : scripted::MenusOffered()) {
            if (m.Zone != UIZone::ZONE_HQMENU2) continue;
            ++difficultyMenus;
            EXPECT_TRUE(m.Redrawn) << "the difficulty menu stands on the headquarters";
            ASSERT_EQ(m.Items.size(), 4u);
            EXPECT_EQ(m.Items[0].Value, 1);
            EXPECT_EQ(m.Items[3].Value, 10);
        }
        EXPECT_EQ(difficultyMenus, 2);
        GearPtr read = ReadUnit(UnitPath("Red"));
        ASSERT_NE(read, nullptr) << "leaving saves the unit";
        EXPECT_FALSE(GearSAttValue(read, "VERSION_RUNNING").empty());
        DisposeGear(read);
        TearDown();
    }
}

TEST_F(ArenaUnits, TheShopsOpenWithoutTheLastShopsReply) {
    for (int32_t row : {8, 9}) {
        Campaign* camp = NewCampaign();
        camp->Source = MakeUnit("Red");
        // Left in the global as if an earlier shop visit had written it; opening either shop must
        // clear it. The unit goes straight to the campaign, so the fixture's member stays null.
        CHAT_MESSAGE = "Enjoy your new Arc Blade.";
        scripted::PushMenuValue(row);
        scripted::PushMenuValue(-1);  // "Exit Shop"
        scripted::PushMenuValue(0);
        HQMain(camp);
        EXPECT_EQ(CHAT_MESSAGE, "") << "row " << row;
    }
}

TEST_F(ArenaUnits, AStalePilotShowsNoneAndIsCleared) {
    unit = MakeUnit("Red");
    AddPilot(unit, "Ann");
    GearPtr kept = AddMecha(unit, "Kestrel", "ann");
    GearPtr stale = AddMecha(unit, "Wisp", "Ghost");
    EXPECT_EQ(FindMechasPilot(unit, kept), unit->SubCom) << "names match without regard to case";
    // Building the list also changes the unit: a pilot name that matches no character is emptied
    // on the way. The label takes the character's own spelling, so "ann" shows as "Ann", while the
    // stored text stays as it was.
    RPGMenu* menu = CreateHQMechaMenu(unit, true);
    ASSERT_EQ(menu->NumItem, 2);
    EXPECT_EQ(menu->FirstItem->Msg, "Kestrel (Ann)");
    EXPECT_EQ(menu->FirstItem->Next->Msg, "Wisp");
    DisposeRPGMenu(menu);
    EXPECT_EQ(GearSAttValue(stale, "pilot"), "");
    EXPECT_EQ(GearSAttValue(kept, "pilot"), "ann");

    RPGMenu* pilots = CreateHQPilotMenu(unit);
    ASSERT_EQ(pilots->NumItem, 1);
    EXPECT_EQ(pilots->FirstItem->Msg, "Ann +");
    DisposeRPGMenu(pilots);
}

TEST_F(ArenaUnits, HiddenHardwareKeepsItsNumbers) {
    unit = MakeUnit("Red");
    AddMecha(unit, "Kestrel", "");
    AddHardware(unit, GG_SENSOR);
    AddMecha(unit, "Wisp", "");
    struct Case {
        bool showAll;
        std::vector<int32_t> values;
    };
    // Values are places in the inventory counted from 1, with hidden parts counted too. Kestrel is
    // 1, the sensor 2 and Wisp 3, so without the sensor the list reads 1, 3. Renumbering to 1, 2
    // would make Wisp's row point at the sensor.
    for (const Case& c : {Case{true, {1, 2, 3}}, Case{false, {1, 3}}}) {
        RPGMenu* menu = CreateHQMechaMenu(unit, c.showAll);
        std::vector<int32_t> values;
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) values.push_back(i->Value);
        EXPECT_EQ(values, c.values);
        if (c.showAll) {
            // rfind with position 0 can match only at the start, which makes this a test for the
            // prefix.
            EXPECT_EQ(menu->FirstItem->Next->Msg.rfind("UnAttached: ", 0), 0u);
        }
        DisposeRPGMenu(menu);
    }
}

TEST_F(ArenaUnits, DetachMekCharSortsPeopleAndMachines) {
    unit = MakeUnit("Red");
    GearPtr list = nullptr;
    GearPtr pc = hvtest::MakeCampaignCharacter("Ann", NAV_CTPRIMARY, 1, false);
    AppendGear(list, hvtest::MakeCampaignGear(nullptr, GG_MECHA, 0, 5));
    AppendGear(list, pc);
    // Empties the list, passed by reference, into the unit: the character goes to SubCom and the
    // mecha to InvCom. The gears now belong to the unit, so neither may be freed separately.
    DetachMekChar(unit, list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(unit->SubCom, pc);
    ASSERT_NE(unit->InvCom, nullptr);
    EXPECT_EQ(unit->InvCom->G, GG_MECHA);
    EXPECT_EQ(unit->InvCom->Parent, unit);
}

TEST_F(ArenaUnits, ReloadReplacesTheUnitOnlyAfterASoundRead) {
    unit = MakeUnit("Red", 500);
    ASSERT_TRUE(SaveUnit(unit));
    // Memory now says 9 and the file 500, so the credits tell which of the two survived the
    // reload.
    SetNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, 9);
    GearPtr before = unit;
    ASSERT_TRUE(ReloadUnit(unit));
    // Only the addresses are compared, since the old gear is gone after a successful reload. They
    // are sure to differ only if the new unit is read while the old one still exists.
    EXPECT_NE(unit, before);
    EXPECT_EQ(NAttValue(unit->NA, NAG_EXPERIENCE, NAS_CREDITS), 500);

    // Deleted or cut short: the unit in memory stays.
    SetNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, 9);
    const std::string whole = hvtest::ReadFile(UnitPath("Red"));
    // Deletion comes first; the second pass then writes the file anew, cut to half of the bytes
    // read before the loop. Clearing the log makes the single expected warning count for each case
    // alone.
    for (bool deleted : {true, false}) {
        log->Clear();
        if (deleted) {
            fs::remove(UnitPath("Red"));
        } else {
            hvtest::WriteFile(UnitPath("Red"), whole.substr(0, whole.size() / 2));
        }
        before = unit;
        EXPECT_FALSE(ReloadUnit(unit));
        EXPECT_EQ(unit, before);
        EXPECT_EQ(NAttValue(unit->NA, NAG_EXPERIENCE, NAS_CREDITS), 9);
        EXPECT_EQ(log->CountPrefix("WARNING: "), 1) << deleted;
    }
}

TEST_F(ArenaUnits, AFailedSaveIsReportedAndLeavesWhatIsThere) {
    unit = MakeUnit("Red");
    // A directory in the file's place makes the write fail without touching access rights.
    fs::create_directories(UnitPath("Red"));
    EXPECT_FALSE(SaveUnit(unit));
    EXPECT_TRUE(fs::is_directory(UnitPath("Red")));
    EXPECT_EQ(log->CountPrefix("ERROR: SaveUnit(): cannot write"), 1);
    // fs::remove takes only an empty directory, so this would throw if the failed save had left
    // something inside.
    fs::remove(UnitPath("Red"));
    EXPECT_FALSE(SaveUnit(nullptr)) << "no unit, no file";
}

TEST_F(ArenaUnits, FilesThatHoldNoUnitOpenNoHeadquarters) {
    std::ostringstream pcFile;
    GearPtr pc = hvtest::MakeCampaignCharacter("Ann", NAV_CTPRIMARY, 1, false);
    // A well-formed file whose first gear is a character: it reads without trouble and must be
    // refused for its kind. The empty file beside it covers the case with no gear at all.
    WriteCGears(pcFile, pc);
    DisposeGear(pc);
    hvtest::WriteFile(UnitPath("Char"), pcFile.str());
    hvtest::WriteFile(UnitPath("Empty"), "");
    for (const char* name : {"HVUChar.txt", "HVUEmpty.txt"}) {
        scripted::Reset();
        log->Clear();
        scripted::PushMenuItem(name);
        LoadUnit();
        EXPECT_EQ(HQMenuOffered(), nullptr) << name;
        EXPECT_EQ(log->CountPrefix("WARNING: "), 1) << name;
    }

}

TEST_F(ArenaUnits, HostileUnitFilesOpenNoHeadquartersAndStayAsTheyWere) {
    // A unit cut short among them: opened, it would be saved over on leaving.
    unit = MakeUnit("Cut");
    AddPilot(unit, "Ann");
    ASSERT_TRUE(SaveUnit(unit));
    // The bytes of a good save serve as the base for every case and as the source of the shortened
    // file after the loop.
    const std::string sound = hvtest::ReadFile(UnitPath("Cut"));
    for (const hvtest::HostileCase& c : hvtest::HostileCases(false)) {
        scripted::Reset();
        log->Clear();
        hvtest::ExpectPromptAndUntouched(c.kind, UnitPath("Cut"), sound, c.name, [] {
            // Only the file choice is queued. If the headquarters opened after all, its menu would
            // find no step to answer it.
            scripted::PushMenuItem("HVUCut.txt");
            LoadUnit();
        });
        EXPECT_EQ(HQMenuOffered(), nullptr) << c.name;
        EXPECT_TRUE(Shown(I18N_MsgString("LoadUnit", "Cannot load"))) << c.name;
        hvtest::ExpectToldOnTitle(I18N_MsgString("LoadUnit", "Cannot load"), c.name);
        EXPECT_EQ(log->CountPrefix("ERROR: LoadUnit(): "), 1) << c.name;
    }
    // The reload after a battle keeps the unit in memory.
    hvtest::PlaceHostile(hvtest::Hostile::CutShort, UnitPath("Cut"), sound);
    GearPtr before = unit;
    EXPECT_FALSE(ReloadUnit(unit));
    EXPECT_EQ(unit, before);
    // The pilot must still be there too: a partly read file may not replace or thin out the unit's
    // characters.
    EXPECT_EQ(NumSiblingGears(unit->SubCom), 1);
}

TEST_F(ArenaUnits, EveryTextIsInTheShippedData) {
    hvtest::WriteFile(UnitPath("Red"), "old\r\n");
    scripted::PushString("Red");
    scripted::PushMenuItem(I18N_MsgString("CreateNewUnit", "Cancel"));
    CreateNewUnit();
    unit = MakeUnit("Blue");
    ASSERT_TRUE(SaveUnit(unit));
    scripted::PushMenuItem("HVUBlue.txt");
    scripted::PushMenuValue(0);
    LoadUnit();
    // Founding and loading have both run by now, so a text either of them failed to look up would
    // show as a "not found" line. The menu answers above use the same lookup, so a change of
    // wording alone does not break the script.
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
