// Starting a campaign from the title menu: the character menu (or the
// creator at once), the overwrite question, the adventure menu, when the
// chosen character's file goes, and the survivor written back at the end;
// hostile character files, an adventure cut short and a character file
// that cannot be written.
// The scene player is the real one, its loop replaced by a routine that
// notes the scene and the player's side as deployed on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/hvchars.h"
#include "modes/navigate.h"
#include "modes/randchar.h"
#include "platform/paths.h"
#include "player/pcaction.h"
#include "tests/modes/creatorfixture.h"
#include "tests/support/campaignmake.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace fs = std::filesystem;

namespace {

// A second adventure; S is its subtype (which the "Adventure" macro fixes at
// 0, so the kind is given as numbers through the fixture's "Kind" macro).
std::string SmallAdventure(int16_t s) {
    // With s = 1 the second line reads "Kind -7 1 0". The scene's name sits on the sixth line of
    // the text, a position that the cut-short test relies on, so adding or dropping a line here
    // means changing the number expected there.
    return "% fixture adventure\nKind -7 " + std::to_string(s) + " 0" +
           "\nname <Alpha>\nSUB\n  Scene 1 0\n  name <Alpha Field>\n  SUB\n    Team 1\n    name <Player Team>\n  END\nEND\n";
}

// What the scene player saw of the forces: each gear's name and body.
struct SeenForce {
    // The values are copied out of the gears while the scene runs, so the tests can read them
    // after StartRPGCampaign has returned, whatever has become of the campaign's gears by then.
    std::string Name;
    int Modules = 0;
    std::string VersionStart;
};

// Each test writes its files, queues the player's answers in the order the screens will ask for
// them, and calls StartRPGCampaign. The results are then read from the offered menus, the
// recorder, the two lists below and the save folder.
class CampaignStart : public hvtest::CreatorTest {
protected:
    void SetUp() override {
        CreatorTest::SetUp();
        SetProgramKind(ProgramKind::Gdi);
        InitHvParserModule();  // the design macros and the start-up lists
        // Stored once the parser module is set up and before any adventure is read. It turns "Kind
        // -7 1 0" into "G -7 1 0", which lets a test choose the middle number.
        StoreSAtt(Parser_Macros, "Kind <G ?0 ?0 ?0>");
        // This routine stands in for playing the scene. Names pile up in sceneNames, while seen is
        // emptied on entry and so describes the latest scene. Returning 0 ends the scene at once.
        recorder = std::make_unique<hvtest::ScenePlayerRecorder>([this](Campaign* camp, GearPtr scene, bool) -> int16_t {
            sceneNames.push_back(GearName(scene));
            seen.clear();
            for (GearPtr g = camp->GB->Meks; g != nullptr; g = g->Next) {
                // Other gears on the board, and characters of other teams, are passed over, so a
                // seen.size() of 1 means one character on the player's side.
                if (g->G != GG_CHARACTER || NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) != NAV_DEFPLAYERTEAM) continue;
                int modules = 0;
                // Counts modules directly below the character; anything nested deeper is not
                // looked at.
                for (GearPtr m = g->SubCom; m != nullptr; m = m->Next) modules += m->G == GG_MODULE ? 1 : 0;
                seen.push_back({GearName(g), modules, SAttValue(g->SA, VERSION_START_TAG)});
            }
            return 0;
        });
    }
    // The log is checked before the base class tears down. Restart comes through here too, so in
    // the looped tests the check covers every round and not just the last.
    void TearDown() override {
        // Every text these screens look up is shipped.
        for (const std::string& line : Log().Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        // The recorder's routine holds a pointer to this fixture and fills its lists, so it goes
        // before they are cleared.
        recorder.reset();
        sceneNames.clear();
        ClearAddressBook();
        ResetHvParserModule();
        CreatorTest::TearDown();
    }

    static std::string Folder() { return NativePath(SAVE_GAME_DIRECTORY); }
    static std::string Path(const std::string& name) { return Folder() + "/" + name; }
    // A character file of a living primary character; bare: without a body.
    static void WriteCharacter(const std::string& name, bool bare) {
        // The bare gear has no parts below it, which is the state that makes the campaign start
        // build a body. No version tag is set on either kind, so a tag found later was put there
        // by the campaign start.
        GearPtr pc = bare ? hvtest::MakeCampaignGear(nullptr, GG_CHARACTER, 0, 0)
                          : hvtest::MakeCampaignCharacter(name, NAV_CTPRIMARY, 0, false);
        for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = 10;
        SetSAtt(pc->SA, "NAME <" + name + ">");
        // The saved file carries the player's team, so a team of 0 in a file read back later shows
        // that the campaign's data was removed.
        SetNAtt(pc->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
        std::ostringstream out;
        WriteCGears(out, pc);
        DisposeGear(pc);
        hvtest::WriteFile(Path("CHA" + name + ".txt"), out.str());
    }
    // A fresh data copy and save folder, as for a new test.
    void Restart() {
        // Each call pairs one TearDown with one SetUp, so the framework's own final TearDown still
        // has a set-up fixture to work on. Files written and scenes recorded earlier are gone
        // afterwards; call it first in a round.
        TearDown();
        SetUp();
    }
    // The content is no readable campaign. The tests need just the file's presence, since that is
    // what raises the overwrite question.
    static void WriteCampaignSave(const std::string& name) { hvtest::WriteFile(Path("RPG" + name + ".txt"), "fixture\n"); }
    // The path is relative to the working folder, where the adventures are looked for under
    // "Series".
    static void WriteAdventure(const std::string& file, const std::string& text) {
        hvtest::WriteFile("Series/" + file, text);
    }
    // Shown at some time since the script began (the campaign empties the
    // log as it begins).
    static bool Shown(const std::string& text) {
        // Compares the whole line, including the "> " that the message log puts in front.
        // MessageLog() would not do here, as it no longer holds prompts shown before the campaign
        // began.
        for (const std::string& line : scripted::AllMessages()) {
            if (line == "> " + text) return true;
        }
        return false;
    }
    // Taken from the recorder's calls, so recorder->Clear() and a new recorder both start it
    // afresh. FirstSceneName reads sceneNames instead, which keeps its entries until TearDown.
    std::vector<int16_t> ScenesPlayed() const {
        std::vector<int16_t> scenes;
        for (const hvtest::ScenePlayerCall& call : recorder->Calls()) scenes.push_back(call.SceneNumber);
        return scenes;
    }
    std::string FirstSceneName() const { return sceneNames.empty() ? std::string() : sceneNames[0]; }
    // Queues the creator's three answers in the order it asks: mode, gender, name. A changed order
    // of questions would leave steps pending or feed an answer to the wrong prompt.
    static void PushEasyCreation(const std::string& name) {
        scripted::PushMenuValue(MODE_EASY);
        scripted::PushMenuValue(NAV_FEMALE);
        scripted::PushString(name);
    }
    // The caller owns the gear returned and disposes of it.
    static GearPtr ReadBack(const std::string& file) {
        std::ifstream in(Path(file), std::ios::binary);
        return ReadCGears(in);
    }

    std::unique_ptr<hvtest::ScenePlayerRecorder> recorder;
    // Holds the latest scene's characters. TearDown leaves it alone, so check that a scene was
    // played before relying on it after a Restart.
    std::vector<SeenForce> seen;
    std::vector<std::string> sceneNames;  // of the scenes played, in order
};

TEST_F(CampaignStart, WithoutACharacterFileTheCreatorOpensAtOnce) {
    // Cancelled in the creator: no menu before it, and no adventure played.
    scripted::PushMenuCancel();
    StartRPGCampaign(nullptr);
    ASSERT_FALSE(scripted::MenusOffered().empty());
    EXPECT_FALSE(scripted::MenusOffered()[0].FileMenu) << "the creator's first menu comes first";
    EXPECT_TRUE(ScenesPlayed().empty());
    EXPECT_EQ(scripted::PendingSteps(), 0u);

    // Created: the single adventure starts without a menu, its first scene
    // with the new character, who is not written to a file.
    scripted::Reset();
    PushEasyCreation("Nell");
    StartRPGCampaign(nullptr);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    // Neither file menu may appear: the character menu needs at least one character file, and the
    // adventure menu more than one adventure.
    for (const scripted::MenuRecord& menu : scripted::MenusOffered()) EXPECT_FALSE(menu.FileMenu);
    ASSERT_EQ(ScenesPlayed(), (std::vector<int16_t>{1}));
    EXPECT_EQ(FirstSceneName(), "Greyhaven Road");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Name, "Nell");
    EXPECT_GT(seen[0].Modules, 0) << "the creator's character has its body";
    EXPECT_FALSE(hvtest::Exists(Path("CHANell.txt"))) << "the demo's S is 0";
}

TEST_F(CampaignStart, TheNewCharacterItemComesLastAfterTheSortedNames) {
    // Written out of order on purpose, so the sorted list expected below cannot come from the
    // order of creation.
    for (const char* name : {"Zed", "Ann", "Bo"}) WriteCharacter(name, false);
    scripted::PushMenuCancel();
    StartRPGCampaign(nullptr);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const scripted::MenuRecord& menu = scripted::MenusOffered()[0];
    EXPECT_TRUE(menu.FileMenu);
    EXPECT_EQ(menu.Zone, UIZone::ZONE_TITLESCREENMENU);
    std::vector<std::string> items;
    for (const scripted::MenuItemRecord& item : menu.Items) items.push_back(item.Msg);
    EXPECT_EQ(items, (std::vector<std::string>{"CHAAnn.txt", "CHABo.txt", "CHAZed.txt", MsgString("STARTRPG_NewChar")}));
    EXPECT_EQ(menu.Items.back().Value, -2);
    EXPECT_TRUE(Shown(I18N_MsgString("StartRPGCampaign", "Select")));
    EXPECT_TRUE(Log().Has("StartRPGCampaign: \"\".")) << "a cancelled choice is logged as empty";
    EXPECT_TRUE(ScenesPlayed().empty());
    for (const char* file : {"CHAAnn.txt", "CHABo.txt", "CHAZed.txt"}) EXPECT_TRUE(hvtest::Exists(Path(file)));

    // The last item runs the creator; the files stay.
    scripted::Reset();
    // Picks the item by its value, -2, where PushMenuItem would pick by its text.
    scripted::PushMenuValue(-2);
    PushEasyCreation("Nell");
    StartRPGCampaign(nullptr);
    EXPECT_TRUE(Log().Has("StartRPGCampaign: \"" + MsgString("STARTRPG_NewChar") + "\"."));
    const std::vector<std::string>& log = scripted::MessageLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "> " + I18N_MsgString("StartRPGCampaign", "Select")), 0)
        << "the campaign's log begins after the title menu's prompt";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Name, "Nell");
    for (const char* file : {"CHAAnn.txt", "CHABo.txt", "CHAZed.txt"}) EXPECT_TRUE(hvtest::Exists(Path(file)));
}

TEST_F(CampaignStart, AChosenCharacterIsStampedExpandedWhenBareAndUsedUp) {
    struct Case {
        bool bare;
        // A bare character goes from no modules to 6. One that has a body arrives with 2, which
        // shows that the expansion leaves an existing body alone.
        int modules;  // what the scene sees
    };
    for (const Case& c : {Case{true, 6}, Case{false, 2}}) {
        SCOPED_TRACE(c.bare ? "bare" : "with a body");
        Restart();
        WriteCharacter("Ann", c.bare);
        scripted::PushMenuItem("CHAAnn.txt");
        StartRPGCampaign(nullptr);
        EXPECT_TRUE(Log().Has("StartRPGCampaign: \"CHAAnn.txt\"."));
        ASSERT_EQ(ScenesPlayed(), (std::vector<int16_t>{1}));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].Name, "Ann");
        EXPECT_EQ(seen[0].Modules, c.modules);
        // WriteCharacter stores no such tag, so the value can only have been stamped during the
        // start.
        EXPECT_EQ(seen[0].VersionStart, VERSION_ALL);
        EXPECT_FALSE(hvtest::Exists(Path("CHAAnn.txt"))) << "the character is used up";
        EXPECT_EQ(scripted::PendingSteps(), 0u);
    }
}

TEST_F(CampaignStart, ASaveOfThatNameIsOverwrittenOnlyWhenThePlayerSaysSo) {
    struct Case {
        const char* what;
        // Decides both outcomes below: if true, the character file goes and one scene plays; if
        // false, the file stays and none does.
        bool overwrite;
    };
    for (const Case& c : {Case{"Cancel", false}, Case{"Escape", false}, Case{"Overwrite", true}}) {
        SCOPED_TRACE(c.what);
        Restart();
        WriteCharacter("Ann", false);
        WriteCampaignSave("Ann");
        scripted::PushMenuItem("CHAAnn.txt");
        // "Escape" is no item of the question but leaves the menu without a choice. The other two
        // names double as message keys for the item to pick.
        if (std::string(c.what) == "Escape") {
            scripted::PushMenuCancel();
        } else {
            scripted::PushMenuItem(I18N_MsgString("StartRPGCampaign", c.what));
        }
        StartRPGCampaign(nullptr);
        EXPECT_TRUE(Shown(I18N_MsgString("StartRPGCampaign", "Do you overwrite?")));
        // The character menu and the question. The count stays 2 even after "Overwrite", because a
        // single adventure starts without a menu.
        ASSERT_EQ(scripted::MenusOffered().size(), 2u);
        const scripted::MenuRecord& question = scripted::MenusOffered()[1];
        EXPECT_EQ(question.Zone, UIZone::ZONE_TITLESCREENMENU);
        ASSERT_EQ(question.Items.size(), 2u);
        EXPECT_EQ(question.Items[0].Msg, I18N_MsgString("StartRPGCampaign", "Cancel"));
        EXPECT_EQ(question.Items[0].Value, 1);
        EXPECT_EQ(question.Items[1].Msg, I18N_MsgString("StartRPGCampaign", "Overwrite"));
        EXPECT_EQ(question.Items[1].Value, 0);
        EXPECT_EQ(hvtest::Exists(Path("CHAAnn.txt")), !c.overwrite);
        EXPECT_EQ(ScenesPlayed().size(), c.overwrite ? 1u : 0u);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
    }
    // Another character's save asks nothing.
    Restart();
    WriteCharacter("Ann", false);
    // RPGBo.txt does not clash with Ann, so the character menu is the one menu offered and the
    // scene plays.
    WriteCampaignSave("Bo");
    scripted::PushMenuItem("CHAAnn.txt");
    StartRPGCampaign(nullptr);
    EXPECT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_EQ(ScenesPlayed().size(), 1u);
}

TEST_F(CampaignStart, TwoAdventuresAreOfferedSortedAndTheChosenOnePlays) {
    // The data copy already holds ADV_Demo.txt; this second file is what makes the adventure menu
    // appear.
    WriteAdventure("ADV_Alpha.txt", SmallAdventure(0));
    PushEasyCreation("Nell");
    scripted::PushMenuItem("ADV_Alpha.txt");
    StartRPGCampaign(nullptr);
    const auto& menus = scripted::MenusOffered();
    ASSERT_FALSE(menus.empty());
    // The creator's menus were recorded first, so the adventure menu is the last one.
    const scripted::MenuRecord& adventures = menus.back();
    EXPECT_TRUE(adventures.FileMenu);
    EXPECT_EQ(adventures.Zone, UIZone::ZONE_HQMENU);
    ASSERT_EQ(adventures.Items.size(), 2u);
    EXPECT_EQ(adventures.Items[0].Msg, "ADV_Alpha.txt");
    EXPECT_EQ(adventures.Items[1].Msg, "ADV_Demo.txt");
    EXPECT_TRUE(Shown(MsgString("SelectCampaignFile")));
    EXPECT_EQ(FirstSceneName(), "Alpha Field");

    // A cancelled creation still offers the adventures, and plays nothing.
    scripted::Reset();
    // The first half played a scene. Without this its call would still be counted and the check
    // for no scenes below would fail.
    recorder->Clear();
    scripted::PushMenuCancel();
    scripted::PushMenuItem("ADV_Alpha.txt");
    StartRPGCampaign(nullptr);
    EXPECT_EQ(scripted::MenusOffered().back().Zone, UIZone::ZONE_HQMENU);
    EXPECT_TRUE(ScenesPlayed().empty());
}

TEST_F(CampaignStart, ACharacterWhoseCampaignNeverStartsKeepsItsFile) {
    // No adventure file at all.
    fs::remove("Series/ADV_Demo.txt");
    WriteCharacter("Ann", false);
    scripted::PushMenuItem("CHAAnn.txt");
    StartRPGCampaign(nullptr);
    EXPECT_TRUE(ScenesPlayed().empty());
    EXPECT_TRUE(hvtest::Exists(Path("CHAAnn.txt")));
    GearPtr back = ReadBack("CHAAnn.txt");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GearName(back), "Ann");
    EXPECT_TRUE(SAttValue(back->SA, VERSION_START_TAG).empty()) << "the file is as it was";
    DisposeGear(back);

    // The adventure menu cancelled.
    scripted::Reset();
    // Two files are needed, since a lone adventure would start without offering the menu that is
    // to be cancelled. Ann's file is still there from the first half.
    WriteAdventure("ADV_Alpha.txt", SmallAdventure(0));
    WriteAdventure("ADV_Beta.txt", SmallAdventure(0));
    scripted::PushMenuItem("CHAAnn.txt");
    scripted::PushMenuCancel();
    StartRPGCampaign(nullptr);
    EXPECT_TRUE(ScenesPlayed().empty());
    EXPECT_TRUE(hvtest::Exists(Path("CHAAnn.txt")));
    EXPECT_EQ(scripted::PendingSteps(), 0u);
}

TEST_F(CampaignStart, TheSurvivorIsWrittenBackWhenTheAdventureKeepsCharacters) {
    struct Case {
        int16_t s;
        bool always;
        // Either condition is enough: an S of 1 keeps the character, and so does the global flag
        // with an S of 0.
        bool kept;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE("S " + std::to_string(c.s) + (c.always ? ", ALWAYS_SAVE_CHARACTER" : ""));
        Restart();
        fs::remove("Series/ADV_Demo.txt");
        WriteAdventure("ADV_Alpha.txt", SmallAdventure(c.s));
        ALWAYS_SAVE_CHARACTER = c.always;
        WriteCharacter("Ann", false);
        scripted::PushMenuItem("CHAAnn.txt");
        StartRPGCampaign(nullptr);
        // Put back before the first ASSERT, which may leave the test early and would otherwise
        // carry the global flag over into later tests.
        ALWAYS_SAVE_CHARACTER = false;
        ASSERT_EQ(ScenesPlayed().size(), 1u);
        ASSERT_EQ(hvtest::Exists(Path("CHAAnn.txt")), c.kept);
        if (!c.kept) continue;
        GearPtr back = ReadBack("CHAAnn.txt");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(GearName(back), "Ann");
        EXPECT_EQ(NAttValue(back->NA, NAG_LOCATION, NAS_TEAM), 0) << "stripped of the campaign";
        // The file written at the start had no tag, so this shows a newly written file and not the
        // old one left in place.
        EXPECT_EQ(SAttValue(back->SA, VERSION_START_TAG), VERSION_ALL);
        DisposeGear(back);
    }
}


TEST_F(CampaignStart, HostileCharacterFilesAreNotUsedAndStayAsTheyWere) {
    WriteCharacter("Ann", false);
    const std::string sound = hvtest::ReadFile(Path("CHAAnn.txt"));
    // The recorder is not cleared between cases, so a scene started by one case also fails the
    // check in those after it.
    for (const hvtest::HostileCase& c : hvtest::HostileCases(false)) {
        scripted::Reset();
        hvtest::ExpectPromptAndUntouched(c.kind, Path("CHAAnn.txt"), sound, c.name, [] {
            scripted::PushMenuItem("CHAAnn.txt");
            StartRPGCampaign(nullptr);
        });
        EXPECT_TRUE(ScenesPlayed().empty()) << c.name << ": not taken as the hero";
        EXPECT_TRUE(Shown(I18N_MsgString("StartRPGCampaign", "Cannot load"))) << c.name;
        hvtest::ExpectToldOnTitle(I18N_MsgString("StartRPGCampaign", "Cannot load"), c.name);
        EXPECT_EQ(scripted::PendingSteps(), 0u) << c.name;
    }
}

TEST_F(CampaignStart, AnAdventureCutShortIsRefusedWithItsLine) {
    fs::remove("Series/ADV_Demo.txt");
    const std::string whole = SmallAdventure(0);
    // Cut inside the scene's name line, the sixth line of the file.
    const size_t cut = whole.find("Alpha Field") + 3;
    // The text now ends in "name <Alp", with the angle bracket still open. Searching for the full
    // "Alpha Field" skips the adventure's own name, "Alpha", on the third line.
    WriteAdventure("ADV_Alpha.txt", whole.substr(0, cut));
    WriteCharacter("Ann", false);
    scripted::PushMenuItem("CHAAnn.txt");
    StartRPGCampaign(nullptr);
    EXPECT_TRUE(ScenesPlayed().empty());
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("EnterCampaign", "Cut short"), "ADV_Alpha.txt", "6")));
    hvtest::ExpectToldOnTitle(ReplaceHash(I18N_MsgString("EnterCampaign", "Cut short"), "ADV_Alpha.txt", "6"),
                              "cut short");
    EXPECT_EQ(Log().CountPrefix("ERROR: EnterCampaign(): \"Series\\ADV_Alpha.txt\" ends inside line 6"), 1);
    EXPECT_TRUE(hvtest::Exists(Path("CHAAnn.txt"))) << "the character is not used up";
}

TEST_F(CampaignStart, AnAdventureThatCannotBeReadIsToldOnTheTitle) {
    fs::remove("Series/ADV_Demo.txt");
    // Opening a FIFO for reading normally waits until someone writes to it, so the test also shows
    // that the start returns without hanging.
    hvtest::PlaceHostile(hvtest::Hostile::Fifo, "Series/ADV_Alpha.txt", "");
    WriteCharacter("Ann", false);
    scripted::PushMenuItem("CHAAnn.txt");
    StartRPGCampaign(nullptr);
    // Removed as soon as the run is over, before any later code could open it and wait.
    fs::remove("Series/ADV_Alpha.txt");
    EXPECT_TRUE(ScenesPlayed().empty());
    const std::string refusal = ReplaceHash(I18N_MsgString("EnterCampaign", "Cannot load"), "ADV_Alpha.txt");
    EXPECT_TRUE(Shown(refusal));
    hvtest::ExpectToldOnTitle(refusal, "a FIFO");
    EXPECT_TRUE(hvtest::Exists(Path("CHAAnn.txt"))) << "the character is not used up";
}

TEST_F(CampaignStart, ACharacterThatCannotBeSavedIsToldAndKeptUntilItIs) {
    fs::remove("Series/ADV_Demo.txt");
    // An S of 1 makes the adventure keep its characters, so the save under test is reached at the
    // end.
    WriteAdventure("ADV_Alpha.txt", SmallAdventure(1));
    WriteCharacter("Ann", false);
    // While the scene plays the save folder turns into a regular file, so
    // nothing can be written below it (whoever runs the test, root too).
    std::string folder = Folder();
    while (folder.back() == '/') folder.pop_back();
    // The trailing slashes had to go first: with one left, ".away" would name an entry inside the
    // folder, and a folder cannot be moved into itself.
    const auto block = [folder] {
        fs::rename(folder, folder + ".away");
        hvtest::WriteFile(folder, "not a folder");
    };
    const auto unblock = [folder] {
        fs::remove(folder);
        fs::rename(folder + ".away", folder);
    };
    // Assigning alone would construct the new recorder while the old one still existed and destroy
    // the old one last.
    recorder.reset();  // the scene loop of SetUp goes first
    // Captures the local block by reference, which holds because scenes play only during the
    // StartRPGCampaign call below. This routine fills neither seen nor sceneNames, but
    // ScenesPlayed still works.
    recorder = std::make_unique<hvtest::ScenePlayerRecorder>([&](Campaign*, GearPtr, bool) -> int16_t {
        block();
        return 0;
    });
    const std::string told = ReplaceHash(I18N_MsgString("SaveChar", "Cannot save"), "Ann");
    scripted::PushMenuItem("CHAAnn.txt");
    scripted::PushMenuItem(I18N_MsgString("SaveChar", "Try again"));  // still blocked
    // Runs at its place in the queue, between the two answers. The first save fails, the retry
    // fails while still blocked, then the folder returns and the second retry succeeds: two
    // refusals in the log.
    scripted::PushAction(unblock);
    scripted::PushMenuItem(I18N_MsgString("SaveChar", "Try again"));
    StartRPGCampaign(nullptr);
    EXPECT_EQ(ScenesPlayed().size(), 1u);
    EXPECT_EQ(std::count(scripted::MessageLog().begin(), scripted::MessageLog().end(), "> " + told), 2);
    EXPECT_GE(Log().CountPrefix("ERROR: SaveChar(): cannot write"), 2);
    GearPtr back = ReadBack("CHAAnn.txt");
    ASSERT_NE(back, nullptr) << "saved once there was room";
    EXPECT_EQ(GearName(back), "Ann");
    DisposeGear(back);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
}

}  // namespace
