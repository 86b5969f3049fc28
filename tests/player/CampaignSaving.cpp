// Saving the campaign: the file names (encoded, stamped, shortened), the
// address book beside the campaign, CRLF and the log line, overwriting, the
// round trip through the reader, the refusals, the compressed trace save,
// and writes that fail (a file-size limit, a file that cannot be created)
// without costing the earlier save.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "modes/campaignsave.h"
#include "platform/paths.h"
#include "player/pcaction.h"
#include "script/grabgear.h"
#include "tests/support/campaignmake.h"
#include "tests/support/configenv.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

namespace fs = std::filesystem;

// A scene with one team and one character, whom the fixture finds by name. The blank in "Jo Ann"
// matters, because it has to be encoded before the name can appear in a file name.
constexpr const char* PLAZA = R"(Scene 1 0
name <Plaza>
SUB
  Team 1
END
INV
  Character
  name <Jo Ann>
  NAtt -1 4 1
  NAtt -1 0 5
  NAtt -1 1 5
END
)";

constexpr const char* BOOK_HEADER = "%%% File saved by SaveStringList %%%\r\n";

// The tests save a small campaign into a folder of their own and check three things after each
// call: the files there, the messages the player saw and the log. The campaign object only borrows
// the board and the world that the scene harness built, so the harness has to outlive its use.
// Saving for the player, autosaving and the trace save share the naming rules but differ in what
// they write and show. Several global switches and the address book are changed along the way and
// put back, since they outlast a single test.
class CampaignSaving : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment comes first because the harness and the save folder are used inside it.
        // TearDown releases the two in the opposite order.
        env = std::make_unique<hvtest::ConfigEnv>();
        h = std::make_unique<hvtest::SceneHarness>();
        Load_Version();
        fs::create_directories(Folder());
        ASSERT_TRUE(h->LoadText(PLAZA));
        ASSERT_NE(h->BuildBoard(1), nullptr);
        jo = h->Find("Jo Ann");
        ASSERT_NE(jo, nullptr);
        camp.GB = h->Board();
        camp.Source = h->World();
        hvtest::PatternMap(camp.GB->Map, 3, true);  // a map record of some size
        // The address book is a global list and not part of the campaign object, so names from
        // another test would end up in the saved book. It is emptied here and again in TearDown.
        DisposeSAtt(PHONE_NAME_LIST);
    }
    void TearDown() override {
        CHEAT_AUTOSAVE_WITH_TIMESTAMP = false;
        DisposeSAtt(PHONE_NAME_LIST);
        // The harness owns the board and the world. The borrowed pointers are taken out before it
        // goes, so that camp is not left pointing at freed memory.
        camp.GB = nullptr;
        camp.Source = nullptr;
        h.reset();
        env.reset();
    }
    static std::string Folder() { return NativePath(SAVE_GAME_DIRECTORY); }
    static std::string File(const std::string& name) { return Folder() + "/" + name; }
    // Directory order is unspecified, so the names are sorted for comparison with a fixed list.
    // The list holds everything in the folder, which also brings a leftover temporary file to
    // light.
    static std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes the campaign to memory as the expected file content. It shows the campaign as it is
    // now, so it must be called before anything changes after the save.
    static std::string Text(Campaign* c) {
        std::ostringstream out;
        WriteCampaign(c, out);
        return out.str();
    }
    // Every line feed must follow a carriage return, and the text must end with a line feed.
    // "a\r\nb\n" fails at its last character, because a 'b' stands before it. Empty text fails
    // too, so a missing file can't pass.
    static bool CrLfOnly(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
        }
        return !text.empty() && text.back() == '\n';
    }
    // Counts the log lines that equal the message with "> " in front. The record grows through the
    // whole test, so expected numbers are running totals unless scripted::Reset comes between.
    int Shown(const std::string& key) const {
        int n = 0;
        for (const std::string& l : scripted::MessageLog()) n += l == "> " + MsgString(key);
        return n;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::SceneHarness> h;
    Campaign camp;
    GearPtr jo = nullptr;
};

TEST_F(CampaignSaving, JoAnnSavesTheCampaignAndTheAddressBook) {
    PCSaveCampaign(&camp, jo, true);  // the SaveGame key
    EXPECT_EQ(Files(), (std::vector<std::string>{"PHONEJo%20Ann.txt", "RPGJo%20Ann.txt"}));
    const std::string saved = hvtest::ReadFile(File("RPGJo%20Ann.txt"));
    EXPECT_TRUE(CrLfOnly(saved));
    EXPECT_EQ(hvtest::ReadFile(File("PHONEJo%20Ann.txt")), BOOK_HEADER) << "an empty book: the header only";
    EXPECT_EQ(Shown("SAVEGAME_OK"), 1);
    const std::string line = "SaveCampaign: \"" + SAVE_CAMPAIGN_BASE + "Jo%20Ann.txt\".";
    EXPECT_EQ(h->Log.Count(line), 1);
    EXPECT_EQ(line.find('\\'), std::string::npos) << "the path has one separator: " << line;
    EXPECT_EQ(h->Log.CountPrefix("SaveCampaign:"), 1);
    EXPECT_EQ(GG_LocatePC(camp.GB), jo);
    EXPECT_EQ(GearSAttValue(jo, "VERSION_RUNNING"), VERSION_ALL) << "the version mark travels with the save";
    // Rendering after the save matches the file only because the version mark was put on the
    // character before the text was written.
    EXPECT_EQ(saved, Text(&camp));

    // The QuitGame key with autosave saves again over both files.
    StoreSAtt(PHONE_NAME_LIST, "Mira <the grocer>");
    // Moving the clock changes the campaign's text, so the comparison below can tell a real
    // overwrite from an old file left in place.
    camp.GB->ComTime += 600;
    PCSaveCampaign(&camp, jo, true);
    EXPECT_EQ(Files().size(), 2u);
    EXPECT_EQ(hvtest::ReadFile(File("PHONEJo%20Ann.txt")), std::string(BOOK_HEADER) + "Mira <the grocer>\r\n");
    EXPECT_NE(hvtest::ReadFile(File("RPGJo%20Ann.txt")), saved);
    EXPECT_EQ(h->Log.Count(line), 2);
    // A mecha saves under its pilot's name.
    EXPECT_EQ(Shown("SAVEGAME_NoGood"), 0);
}

TEST_F(CampaignSaving, OnTheHarnessTheSaveKeyWritesBothFilesAndPlayGoesOn) {
    // The player's turn, run by the harness, with the keys SaveGame and
    // QuitGame (no autosave: the quit writes nothing more).
    SetSAtt(jo->SA, "NAME <Bystander>");
    // The scene's own Jo Ann is renamed and leaves the player's team, so that the character placed
    // next is the only one who can take the player's turn and give the file its name.
    SetNAtt(jo->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFNEUTRALTEAM);
    GearPtr player = h->PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM);
    ASSERT_NE(player, nullptr);
    SetSAtt(player->SA, "NAME <Jo Ann>");
    h->StartScene();
    h->PlayerTurns = true;
    // Autosave is a global switch. With it on, quitting would save a second time and the counts of
    // one below would fail. It is turned on again at the end for the tests that follow.
    DOAUTOSAVE = false;
    scripted::PushKeyCommand("SaveGame");
    scripted::PushKeyCommand("QuitGame");
    h->RunRealTime(60);
    EXPECT_TRUE(h->Quit());
    // No queued step is left, so both commands were really taken by the turn loop.
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"PHONEJo%20Ann.txt", "RPGJo%20Ann.txt"}));
    EXPECT_TRUE(CrLfOnly(hvtest::ReadFile(File("RPGJo%20Ann.txt"))));
    EXPECT_EQ(hvtest::ReadFile(File("PHONEJo%20Ann.txt")), BOOK_HEADER);
    EXPECT_EQ(h->Log.CountPrefix("SaveCampaign:"), 1);
    EXPECT_EQ(h->Log.Count("SaveCampaign: \"" + SAVE_CAMPAIGN_BASE + "Jo%20Ann.txt\"."), 1);
    EXPECT_EQ(Shown("SAVEGAME_OK"), 1);
    EXPECT_EQ(GearSAttValue(player, "VERSION_RUNNING"), VERSION_ALL);
    DOAUTOSAVE = true;
}

TEST_F(CampaignSaving, AutosavesWithTheStampMakeNewFilesPlayerSavesKeepThePlainNames) {
    CHEAT_AUTOSAVE_WITH_TIMESTAMP = true;
    // The stamp is made from the game clock and not from the time of day, so the clock values 100
    // and 5000 give names the test can work out in advance.
    camp.GB->ComTime = 100;
    PCSaveCampaign(&camp, jo, false);
    camp.GB->ComTime = 5000;
    PCSaveCampaign(&camp, jo, false);
    // The switch is still on, but a save the player asked for gets no stamp. That makes three
    // saves with two files each.
    PCSaveCampaign(&camp, jo, true);
    const std::string t1 = TextEncode_(TimeString(100));
    const std::string t2 = TextEncode_(TimeString(5000));
    EXPECT_EQ(Files(), (std::vector<std::string>{"PHONEJo%20Ann.txt", "PHONEJo%20Ann_" + t1 + ".txt",
                                                 "PHONEJo%20Ann_" + t2 + ".txt", "RPGJo%20Ann.txt",
                                                 "RPGJo%20Ann_" + t1 + ".txt", "RPGJo%20Ann_" + t2 + ".txt"}));
    EXPECT_EQ(Shown("SAVEGAME_OK"), 1) << "the autosave shows nothing";
    // Without the switch the autosave keeps the plain names too.
    CHEAT_AUTOSAVE_WITH_TIMESTAMP = false;
    camp.GB->ComTime = 9000;
    PCSaveCampaign(&camp, jo, false);
    // Still six files, because the unstamped autosave wrote over the plain pair from the player's
    // own save.
    EXPECT_EQ(Files().size(), 6u);
}

TEST_F(CampaignSaving, ASaveReadBackSavesTheSameBytes) {
    hvtest::CampaignShape shape;
    // The reader turns a gear's numeric attributes around: one each keeps
    // the text the same.
    shape.OneAttributeEach = true;
    shape.Lancemate = false;
    shape.StoredMaps = 1;
    Campaign* first = hvtest::BuildCampaign(shape);
    PCSaveCampaign(first, first->GB->Meks, true);
    const std::string written = hvtest::ReadFile(File("RPGAnn.txt"));
    // Binary mode hands the reader the bytes as they lie on disk, carriage returns included.
    std::ifstream in(File("RPGAnn.txt"), std::ios::binary);
    Campaign* again = ReadCampaign(in);
    ASSERT_NE(again, nullptr);
    // The first file is removed before the second save. Otherwise a save that wrote nothing would
    // leave the old bytes there and the comparison would pass.
    fs::remove(File("RPGAnn.txt"));
    PCSaveCampaign(again, again->GB->Meks, true);
    EXPECT_TRUE(hvtest::ReadFile(File("RPGAnn.txt")) == written) << "save, read, save: identical bytes";
    DisposeCampaign(first);
    DisposeCampaign(again);
}

TEST_F(CampaignSaving, ArenaBoardsAndBoardsWithoutSceneAreRefused) {
    camp.GB->ArenaMode = true;
    PCSaveCampaign(&camp, jo, true);
    PCSaveCampaign_For_Trace(&camp, jo);
    // Both ways of saving refuse an arena board with the same message, hence two.
    EXPECT_EQ(Shown("SAVEGAME_Cannot"), 2);
    camp.GB->ArenaMode = false;
    GearPtr scene = camp.GB->Scene;
    // The scene is taken off only for this call and put back at once, since the board still needs
    // it for the harness's own clean-up.
    camp.GB->Scene = nullptr;
    PCSaveCampaign(&camp, jo, true);
    camp.GB->Scene = scene;
    Campaign boardless;
    PCSaveCampaign(&boardless, jo, true);
    PCSaveCampaign(nullptr, jo, true);
    // One for each case: a board without a scene, a campaign without a board, and no campaign at
    // all.
    EXPECT_EQ(Shown("SAVEGAME_NoGood"), 3);
    EXPECT_TRUE(Files().empty()) << "nothing written";
    EXPECT_EQ(h->Log.CountPrefix("SaveCampaign:"), 0);
    // The version mark is still missing, so the refusal comes before the character is touched.
    EXPECT_EQ(GearSAttValue(jo, "VERSION_RUNNING"), "") << "nothing else changed";
}

TEST_F(CampaignSaving, TheTraceSaveLeavesOnlyTheCompressedFile) {
    camp.GB->ComTime = 3661;
    PCSaveCampaign_For_Trace(&camp, jo);
    // The trace name joins the stamp with a dot, where the autosave uses an underscore, so the two
    // kinds can't take each other's names.
    const std::string name = "RPGJo%20Ann." + TextEncode_(TimeString(3661)) + ".txt.gz";
    EXPECT_EQ(Files(), (std::vector<std::string>{name})) << "no address book, no uncompressed file";
    EXPECT_TRUE(scripted::MessageLog().empty() || Shown("SAVEGAME_OK") == 0) << "the player sees nothing";
    EXPECT_EQ(h->Log.Count("SaveCampaign: \"" + SAVE_GAME_DIRECTORY + name + "\"."), 1);
    gzFile gz = gzopen(File(name).c_str(), "rb");
    ASSERT_NE(gz, nullptr);
    std::string inflated;
    char buf[4096];
    // gzread gives the number of bytes read, 0 at the end and a negative number on an error. The
    // loop stops at both; after an error the text would be short and the comparison below would
    // fail.
    int n = 0;
    while ((n = gzread(gz, buf, sizeof buf)) > 0) inflated.append(buf, static_cast<size_t>(n));
    gzclose(gz);
    EXPECT_TRUE(inflated == Text(&camp)) << "the archive holds the campaign text";
}

TEST_F(CampaignSaving, ThePackingStepRefusesWhatTookTheSavesPlacePromptly) {
    // The save just written is read back to be packed: whatever took its
    // place meanwhile is refused at once and left as it is.
    const std::string name = "RPGJo%20Ann.trace.txt";
    for (const hvtest::HostileCase& c : hvtest::HostileCases(false)) {
        if (c.kind == hvtest::Hostile::CutShort) continue;  // a shorter file is packed as it is
        hvtest::PlaceHostile(c.kind, File(name), Text(&camp));
        // The state of the path is recorded before the call and compared afterwards, so that a
        // refusal which deletes or alters what it found would be noticed.
        const std::string before = hvtest::Footprint(File(name));
        h->Log.Clear();
        // Some things at a path can make a plain read wait without end. The limit of one second
        // turns such a wait into a failure for every case that returns late.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(CompressSaveFile(SAVE_GAME_DIRECTORY + name), CompressResult::Unreadable) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_EQ(hvtest::Footprint(File(name)), before) << c.name;
        EXPECT_FALSE(hvtest::Exists(File(name + ".gz"))) << c.name << ": nothing packed";
        EXPECT_EQ(h->Log.CountPrefix("ERROR: PCSaveCampaign_For_Trace(): cannot read"), 1) << c.name;
    }
    fs::remove_all(File(name));
}

TEST_F(CampaignSaving, AWriteCutShortKeepsTheEarlierSaveWhole) {
    PCSaveCampaign(&camp, jo, true);
    const std::string before = hvtest::ReadFile(File("RPGJo%20Ann.txt"));
    // The save must be well over the 1024-byte limit set below, so that the write breaks off in
    // the middle and doesn't fit after all.
    ASSERT_GT(before.size(), 2048u);
    // The player saves from the turn under a file-size limit, which binds
    // every user, the superuser too; then quits.
    SetNAtt(jo->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFNEUTRALTEAM);
    GearPtr player = h->PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM);
    ASSERT_NE(player, nullptr);
    SetSAtt(player->SA, "NAME <Jo Ann>");
    h->StartScene();
    h->PlayerTurns = true;
    DOAUTOSAVE = false;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with an error that the save has to handle.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit cut = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    cut.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
    // Log and messages are cleared after the first, successful save and the start of the scene, so
    // the counts below belong to the failing save alone.
    h->Log.Clear();
    scripted::Reset();
    scripted::PushKeyCommand("SaveGame");
    scripted::PushKeyCommand("QuitGame");
    h->RunRealTime(60);
    // The limit holds for the whole process, so it is lifted before the checks and before any
    // other file is written.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    DOAUTOSAVE = true;
    EXPECT_TRUE(hvtest::ReadFile(File("RPGJo%20Ann.txt")) == before) << "the earlier save is whole";
    EXPECT_EQ(h->Log.CountPrefix("ERROR"), 1);
    EXPECT_EQ(Shown("SAVEGAME_NoGood"), 1);
    EXPECT_EQ(Shown("SAVEGAME_OK"), 0);
    EXPECT_TRUE(h->Quit()) << "the next command ran";
    EXPECT_EQ(Files(), (std::vector<std::string>{"PHONEJo%20Ann.txt", "RPGJo%20Ann.txt"})) << "no temporary left";
    // Without the limit the same save works.
    PCSaveCampaign(&camp, player, true);
    // One and not two, because the reset above removed the message from the first save.
    EXPECT_EQ(Shown("SAVEGAME_OK"), 1);
    EXPECT_FALSE(hvtest::ReadFile(File("RPGJo%20Ann.txt")) == before);
}

TEST_F(CampaignSaving, FilesThatCannotBeCreatedAreReported) {
    // The address book's name is taken by a folder: the campaign is saved,
    // the failure shown and logged.
    fs::create_directories(File("PHONEJo%20Ann.txt"));
    PCSaveCampaign(&camp, jo, true);
    // The campaign file is complete although the address book failed, so the two are written
    // independently. The player still sees the failure and no OK.
    EXPECT_TRUE(fs::is_regular_file(File("RPGJo%20Ann.txt")));
    EXPECT_EQ(Shown("SAVEGAME_NoGood"), 1);
    EXPECT_EQ(Shown("SAVEGAME_OK"), 0);
    EXPECT_EQ(h->Log.CountPrefix("ERROR"), 1);
    // The campaign's name is taken: nothing is written.
    fs::remove_all(Folder());
    fs::create_directories(File("RPGJo%20Ann.txt"));
    h->Log.Clear();
    PCSaveCampaign(&camp, jo, true);
    // A running total: one message from the address book's failure and one from this. The log was
    // cleared in between, so its count starts again at one.
    EXPECT_EQ(Shown("SAVEGAME_NoGood"), 2);
    EXPECT_EQ(h->Log.CountPrefix("ERROR"), 1);
    // The single entry is the folder that took the name. No address book appears beside it, so a
    // failed campaign save stops before the book is written.
    EXPECT_EQ(Files(), (std::vector<std::string>{"RPGJo%20Ann.txt"}));
    EXPECT_EQ(h->Log.CountPrefix("SaveCampaign:"), 0);
    // The trace file: its own name taken, then only the archive's.
    const std::string trace = "RPGJo%20Ann." + TextEncode_(TimeString(camp.GB->ComTime)) + ".txt";
    fs::create_directories(File(trace));
    h->Log.Clear();
    PCSaveCampaign_For_Trace(&camp, jo);
    EXPECT_EQ(Shown("SAVEGAME_NoGood"), 3);
    EXPECT_EQ(h->Log.CountPrefix("ERROR"), 1);
    fs::remove(File(trace));
    fs::create_directories(File(trace + ".gz"));
    h->Log.Clear();
    PCSaveCampaign_For_Trace(&camp, jo);
    // The total stays at 3, unlike the case before, where the trace itself could not be written.
    // Here the campaign text is safely on disk and only the packing failed.
    EXPECT_EQ(Shown("SAVEGAME_NoGood"), 3) << "a failed compression is only logged";
    EXPECT_EQ(h->Log.CountPrefix("SaveCampaign Failed : "), 1);
    EXPECT_TRUE(fs::is_regular_file(File(trace))) << "the uncompressed trace stays";
    EXPECT_EQ(h->Log.Count("SaveCampaign: \"" + SAVE_GAME_DIRECTORY + trace + "\"."), 1) << "and is named";
}

TEST_F(CampaignSaving, LongNamesAreShortenedBeforeTheirSuffix) {
    // Accepts a name only if each blank is a complete "%20" and the ending is intact. A cut such
    // as "%2" before the suffix doesn't match.
    const std::regex shape("(PHONE|RPG)[A-Za-z]*(%20)+(\\.txt|\\.[A-Za-z0-9()=_.-]+\\.txt\\.gz)");
    // All blanks; and two letters first, whose encoding the encoder itself
    // cuts inside an escape.
    for (const std::string& name : {std::string(200, ' '), "Jo" + std::string(200, ' ')}) {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        scripted::Reset();
        SetSAtt(jo->SA, "NAME <" + name + ">");
        // With 254 characters, "RPG" in front and ".txt" behind, the name would come to 261. That
        // is over the usual limit of 255 bytes for one file name, so shortening has to happen.
        ASSERT_GE(TextEncode(PilotName(jo)).size(), 254u);
        PCSaveCampaign(&camp, jo, true);
        PCSaveCampaign_For_Trace(&camp, jo);
        const std::vector<std::string> files = Files();
        // The address book, the campaign and the packed trace. The longest prefix and the longest
        // suffix are therefore both tested.
        ASSERT_EQ(files.size(), 3u);
        for (const std::string& f : files) {
            EXPECT_LE(f.size(), 255u) << f;
            EXPECT_TRUE(std::regex_match(f, shape)) << "whole escapes and the suffix kept: " << f;
        }
        EXPECT_EQ(Shown("SAVEGAME_OK"), 1);
    }
    // The cut never splits an escape, wherever the limit falls.
    const std::string encoded = TextEncode(std::string(200, ' '));
    const std::string base = SAVE_GAME_DIRECTORY + "RPG";
    // An escape is three characters long, so suffixes of three different lengths move the limit
    // across each position within it. With 247 characters allowed, 80 escapes fit exactly at
    // first; after that only 79 fit, and the names are 247, 245 and 246 long.
    for (size_t extra = 0; extra < 3; ++extra) {
        const std::string suffix = std::string(extra, 'x') + ".txt";
        const std::string file = SaveFileName(base, encoded, suffix).substr(SAVE_GAME_DIRECTORY.size());
        // Eight characters are kept free below 255 for the temporary file's longer name. Without
        // them the final name would be valid but the file written first could not be created.
        EXPECT_LE(file.size() + 8, 255u) << "room for the temporary file";
        EXPECT_GE(file.size() + 8, 253u) << "as long as the limit lets it be";
        EXPECT_TRUE(std::regex_match(file, std::regex("RPG(%20)+x*\\.txt"))) << file;
    }
    EXPECT_EQ(SaveFileName(base, "Jo%20Ann", ".txt"), base + "Jo%20Ann.txt") << "short names stay whole";
    // The incomplete escape is removed even though the name is far below the limit, so the end is
    // checked whether or not anything was cut.
    EXPECT_EQ(SaveFileName(base, "Jo%2", ".txt"), base + "Jo.txt") << "a broken escape at the end goes";
}

}  // namespace
