// Restoring a campaign from the title menu: plain and compressed saves
// (unpacked in memory), the address book, refusals of damaged, hostile or
// unusable saves, and the surviving character written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <zlib.h>

#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/gearutil.h"
#include "core/savegears.h"
#include "core/ui4hv.h"
#include "modes/campaignsave.h"
#include "modes/navigate.h"
#include "modes/randchar.h"
#include "platform/paths.h"
#include "player/pcaction.h"
#include "script/playwright.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/campaignmake.h"
#include "tests/support/configenv.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace fs = std::filesystem;

namespace {

// Saves a small campaign to the save folder, picks it in the title's file menu through the
// scripted front end and restores it. A recorder takes the calls that would play the scene, so a
// test sees with which scene, board and campaign name play would begin, or that it did not begin.
// Save returns the written text, which serves as the source for compressed or damaged copies and
// for checking that a save was left alone. The menu answer has to be queued before RestoreCampaign
// runs. Tests share the global address book and message log, which the fixture clears between
// them.
class Restore : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        env = std::make_unique<hvtest::ConfigEnv>();
        // The folder must exist before a test writes to it, since gzopen and mkfifo create a file
        // but not its folder.
        fs::create_directories(Folder());
        log = std::make_unique<hvtest::LogCapture>();
        scripted::Reset();
        recorder = std::make_unique<hvtest::ScenePlayerRecorder>();
    }
    void TearDown() override {
        recorder.reset();
        // A restore leaves the address book in this global list. It is freed here, as other tests
        // expect it to be null when no book was read.
        DisposeSAtt(PHONE_NAME_LIST);
        scripted::Reset();
        log.reset();
        env.reset();
        GearTreeTest::TearDown();
    }
    static std::string Folder() { return NativePath(SAVE_GAME_DIRECTORY); }
    static std::string Path(const std::string& name) { return Folder() + "/" + name; }
    // A campaign of the shape saved as the file; its text.
    static std::string Save(const std::string& name, hvtest::CampaignShape shape = hvtest::CampaignShape()) {
        Campaign* camp = hvtest::BuildCampaign(shape);
        // The first character gets a faction so that a test can show it being stripped when she is
        // written back as a character file.
        SetNAtt(camp->GB->Meks->NA, NAG_PERSONAL, NAS_FACTIONID, 5);
        EXPECT_TRUE(SaveCampaignFile(SAVE_GAME_DIRECTORY + name, camp));
        // Saving leaves the campaign with the caller, so it is freed once the file is written.
        DisposeCampaign(camp);
        return hvtest::ReadFile(Path(name));
    }
    static void Gzip(const std::string& name, const std::string& text) {
        gzFile gz = gzopen(Path(name).c_str(), "w9");
        ASSERT_NE(gz, nullptr);
        ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
        // Closing writes out what zlib still holds; the file is incomplete before that.
        gzclose(gz);
    }
    static std::set<std::string> FolderNames() {
        // A directory is listed in no fixed order. The set sorts the names, so two listings can be
        // compared directly.
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder())) names.insert(e.path().filename().string());
        return names;
    }
    // Shown at some time since the script began (the campaign empties the
    // log as it begins).
    static bool Shown(const std::string& text) {
        const auto& log = scripted::AllMessages();
        return std::any_of(log.begin(), log.end(), [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Chooses the save in the title's file menu and restores it.
    static void RestoreChoosing(const std::string& name) {
        // The step waits in the script until the file menu asks for it. If that menu does not
        // come, the step stays pending, which ExpectRefused checks.
        scripted::PushMenuItem(name);
        RestoreCampaign(nullptr);
    }
    // A refused restore: its log line, "Cannot load", no scene played.
    void ExpectRefused(const std::string& logPrefix, const std::string& what) {
        EXPECT_GE(log->CountPrefix(logPrefix), 1) << what;
        EXPECT_TRUE(Shown("This campaign cannot be loaded.")) << what;
        hvtest::ExpectToldOnTitle("This campaign cannot be loaded.", what);
        EXPECT_TRUE(recorder->Calls().empty()) << what;
        EXPECT_EQ(scripted::PendingSteps(), 0u);
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    std::unique_ptr<hvtest::ScenePlayerRecorder> recorder;
};

TEST_F(Restore, PlainSaveWithItsAddressBookAndTheSurvivorWrittenBack) {
    Save("RPGAnn.txt");
    SAttPtr book = nullptr;
    StoreSAtt(book, "Cid <the mechanic>");
    // The book's name is built from the save's name without "RPG", so "RPGAnn.txt" finds the book
    // of "Ann".
    ASSERT_TRUE(SaveStringList(SAVE_CAMPAIGN_ADDRESSBOOK_BASE + "Ann.txt", book));
    DisposeSAtt(book);
    RestoreChoosing("RPGAnn.txt");

    EXPECT_TRUE(Shown("Select a campaign to load."));
    // The prompt is in the full history but not in the current log, which was emptied when the
    // campaign began.
    EXPECT_EQ(std::count(scripted::MessageLog().begin(), scripted::MessageLog().end(), "> Select a campaign to load."), 0)
        << "the campaign's log begins after the title menu's prompt";
    EXPECT_TRUE(log->Has("RestoreCampaign: \"RPGAnn.txt\"."));
    ASSERT_EQ(recorder->Calls().size(), 1u);
    const hvtest::ScenePlayerCall& call = recorder->Calls()[0];
    EXPECT_EQ(call.SceneNumber, 2);
    EXPECT_TRUE(call.Restored);
    EXPECT_TRUE(call.HadBoard) << "the saved board is played on";
    EXPECT_EQ(call.CampaignFileName, "Ann");
    ASSERT_NE(PHONE_NAME_LIST, nullptr);
    EXPECT_EQ(PHONE_NAME_LIST->Info, "Cid <the mechanic>");

    // The adventure's subtype is 1: Ann comes back as a character file,
    // stripped of the campaign, her lancemate left behind.
    ASSERT_TRUE(hvtest::Exists(Path("CHAAnn.txt")));
    std::ifstream in(Path("CHAAnn.txt"), std::ios::binary);
    // The gear read back belongs to the test and is freed below.
    GearPtr back = ReadCGears(in);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GearName(back), "Ann");
    EXPECT_EQ(back->Next, nullptr) << "the lancemate is freed";
    EXPECT_EQ(NAttValue(back->NA, NAG_LOCATION, NAS_TEAM), 0);
    EXPECT_EQ(NAttValue(back->NA, NAG_LOCATION, NAS_X), 0);
    EXPECT_EQ(NAttValue(back->NA, NAG_PERSONAL, NAS_FACTIONID), 0);
    DisposeGear(back);
    EXPECT_TRUE(hvtest::Exists(Path("RPGAnn.txt"))) << "the save stays";
}

TEST_F(Restore, AnAddressBookThatCannotBeReadIsToldAndThePlayGoesOn) {
    Save("RPGAnn.txt");
    const std::string book = Path("PHONEAnn.txt");
    // Opening a pipe for reading normally waits until someone writes to it. A restore that opened
    // the book like a plain file would hang here, hence the limit of one second.
    ASSERT_EQ(mkfifo(book.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    RestoreChoosing("RPGAnn.txt");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(recorder->Calls().size(), 1u);
    EXPECT_EQ(PHONE_NAME_LIST, nullptr);
    EXPECT_TRUE(Shown(I18N_MsgString("RestoreCampaign", "No address book")));
    EXPECT_EQ(hvtest::Footprint(book), "fifo");
}

TEST_F(Restore, CharacterKeptOnlyForAStoryOrWhenAlwaysSaved) {
    hvtest::CampaignShape shape;
    shape.AdventureSubtype = 0;
    Save("RPGAnn.txt", shape);
    RestoreChoosing("RPGAnn.txt");
    EXPECT_FALSE(hvtest::Exists(Path("CHAAnn.txt"))) << "subtype 0, switch off";
    ALWAYS_SAVE_CHARACTER = true;
    RestoreChoosing("RPGAnn.txt");
    // The switch is global and not restored by the fixture, so it goes off before the check.
    ALWAYS_SAVE_CHARACTER = false;
    EXPECT_TRUE(hvtest::Exists(Path("CHAAnn.txt")));
}

TEST_F(Restore, CompressedSaveUnpackedInMemoryOnly) {
    const std::string text = Save("RPGAnn.txt");
    Gzip("RPGAnn.12_00.txt.gz", text);
    // The listing is taken after both saves exist, so a difference afterwards comes from the
    // restore.
    const auto before = FolderNames();
    RestoreChoosing("RPGAnn.12_00.txt.gz");
    ASSERT_EQ(recorder->Calls().size(), 1u);
    // "RPG" and ".txt.gz" are cut from the name and the time stays. The character file below is
    // named after the character instead, so it has no time in it.
    EXPECT_EQ(recorder->Calls()[0].CampaignFileName, "Ann.12_00");
    EXPECT_EQ(PHONE_NAME_LIST, nullptr) << "no address book under a compressed save's name";
    auto after = FolderNames();
    after.erase("CHAAnn.txt");  // the survivor written back
    EXPECT_EQ(after, before) << "no unpacked copy is left in the save folder";
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole saves.
    EXPECT_TRUE(hvtest::ReadFile(Path("RPGAnn.txt")) == text) << "the regular save stays as it was";
}

TEST_F(Restore, HostileSavesAreRefusedPromptlyAndStayAsTheyWere) {
    const std::string text = Save("RPGAnn.txt");
    Gzip("RPGAnn.txt.gz", text);
    const std::string packed = hvtest::ReadFile(Path("RPGAnn.txt.gz"));
    for (const bool gz : {false, true}) {
        const std::string name = gz ? "RPGBad.txt.gz" : "RPGBad.txt";
        for (const hvtest::HostileCase& c : hvtest::HostileCases(gz)) {
            const std::string what = name + " as " + c.name;
            // Script and log start afresh for a case, so an earlier refusal cannot satisfy the
            // checks of a later one.
            scripted::Reset();
            log->Clear();
            // The damaged file is made from bytes of the matching kind: the packed save for a
            // ".gz" name, the text otherwise.
            hvtest::ExpectPromptAndUntouched(c.kind, Path(name), gz ? packed : text, what,
                                             [&] { RestoreChoosing(name); });
            // The two kinds are refused at different points: a save that cannot be unpacked has
            // its own log line, a plain one reports an error.
            ExpectRefused(gz ? "RestoreCampaign Failed" : "ERROR: ", what);
        }
        // The hostile file may be something other than a regular file, and remove_all also takes
        // away a directory with its contents.
        std::filesystem::remove_all(Path(name));
    }
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"RPGAnn.txt", "RPGAnn.txt.gz"})) << "nothing unpacked is left";
}

TEST_F(Restore, DamagedOrUnusableSavesAreRefused) {
    const std::string text = Save("RPGAnn.txt");
    // A short name ending in ".gz" is read as it is, not unpacked.
    Gzip("RPG.txt.gz", text);
    // The compressed bytes are read as if they were the text of a save, so the reader reports
    // damage and no unpacked file appears.
    RestoreChoosing("RPG.txt.gz");
    ExpectRefused("ERROR: ReadCampaign(): damaged campaign save", "short .gz name");
    EXPECT_FALSE(hvtest::Exists(Path("RPG.txt")));

    // A scene index of -1: the adventure itself is no scene to enter.
    hvtest::CampaignShape shape;
    // A board scene of 0 is saved as index -1. The file itself can be read, so the refusal comes
    // from RestoreCampaign and not from the reader.
    shape.BoardScene = 0;
    Save("RPGRoot.txt", shape);
    scripted::Reset();
    log->Clear();
    RestoreChoosing("RPGRoot.txt");
    ExpectRefused("ERROR: RestoreCampaign(): the save \"RPGRoot.txt\" holds no scene", "index -1");

    EXPECT_FALSE(hvtest::Exists(Path("CHAAnn.txt")));
}

TEST_F(Restore, NoSavesAndCancel) {
    RestoreCampaign(nullptr);
    EXPECT_TRUE(Shown("There is no saved campaign."));
    // With an empty folder the message is given without opening a menu.
    EXPECT_TRUE(scripted::MenusOffered().empty());
    Save("RPGAnn.txt");
    scripted::PushMenuCancel();
    RestoreCampaign(nullptr);
    EXPECT_TRUE(recorder->Calls().empty());
}

TEST_F(Restore, CharacterFileThatCannotBeCreated) {
    Save("RPGAnn.txt");
    // A directory under the character file's name makes creating the file fail.
    fs::create_directories(Path("CHAAnn.txt"));
    // The player is told and asked; here the character is let go.
    scripted::PushMenuItem("RPGAnn.txt");
    scripted::PushMenuItem(I18N_MsgString("SaveChar", "Leave unsaved"));
    RestoreCampaign(nullptr);
    EXPECT_EQ(log->CountPrefix("ERROR: SaveChar(): cannot write"), 1);
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("SaveChar", "Cannot save"), "Ann")));
    EXPECT_EQ(log->CountPrefix("WARNING: SaveChar(): \"Ann\" is left unsaved"), 1);
    EXPECT_TRUE(fs::is_directory(Path("CHAAnn.txt")));

    GearPtr pc = hvtest::MakeCampaignCharacter("Ann", NAV_CTPRIMARY, NAV_DEFPLAYERTEAM);
    log->Clear();
    // Called directly, with no answer queued, SaveChar returns false and logs one error. The
    // character still belongs to the caller, who frees it.
    EXPECT_FALSE(SaveChar(pc));
    EXPECT_EQ(log->CountPrefix("ERROR: "), 1);
    DisposeGear(pc);
}

}  // namespace
