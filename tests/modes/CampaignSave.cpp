// The campaign save file: the written layout against a golden file, round
// trips of the stored maps, what survives reading, damaged and cut files,
// saves that fail or are killed, and the chips asked to hibernate.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/savegears.h"
#include "modes/campaignsave.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "tests/support/campaignmake.h"
#include "tests/support/chipfixture.h"
#include "tests/support/golden.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace {

using hvtest::BuildCampaign;
using hvtest::CampaignShape;

std::string Written(Campaign* camp) {
    std::ostringstream out;
    WriteCampaign(camp, out);
    return out.str();
}

Campaign* ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReadCampaign(in);
}

std::vector<std::string> MapNames(Campaign* camp) {
    std::vector<std::string> names;
    for (FrozenLocationPtr fl = camp->Maps; fl != nullptr; fl = fl->Next) names.push_back(fl->Name);
    return names;
}

// The chip fixture brings the kind rules, a fresh user folder, the log
// capture and a board for the chips.
class CampaignSave : public hvtest::ChipTest {
protected:
    void SetUp() override {
        ChipTest::SetUp();
        fs::create_directories(NativePath(SAVE_GAME_DIRECTORY));
        log = &Log();
    }
    void TearDown() override {
        for (Campaign*& c : camps) DisposeCampaign(c);
        ChipTest::TearDown();
    }
    Campaign* Keep(Campaign* c) {
        camps.push_back(c);
        return c;
    }
    static std::string SavePath(const std::string& name) { return NativePath(SAVE_GAME_DIRECTORY + name); }

    hvtest::LogCapture* log = nullptr;
    std::vector<Campaign*> camps;
};

TEST_F(CampaignSave, MatchesTheGoldenFile) {
    Campaign* camp = Keep(BuildCampaign());
    const std::string text = Written(camp);
    const std::string path = hvtest::TestDataDir() + "/modes/campaign_golden.txt";
    hvtest::ExpectGoldenFile(path, text);
    // The layout's landmarks: clock, scale, scene index (scene 2 is gear 3
    // below the adventure: scene 1 and its team come first).
    const std::vector<std::string> lines = hvtest::SplitLines(text);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "3661\r");
    EXPECT_EQ(lines[1], "0\r");
    EXPECT_EQ(lines[2], "*** Halvork Location Record ***\r") << "CR LF ends";
    EXPECT_NE(text.find("\r\n-1\r\n1\r\nScene 3\r\n*** Halvork Location Record ***"), std::string::npos);
}

TEST_F(CampaignSave, RoundTripsAndTheStoredMapOrder) {
    // The saved-gear reader reverses each gear's numeric attributes, so the
    // identity is checked on gears holding at most one each (no lancemate); the stored maps, read
    // in reverse, are the subject here.
    for (int16_t maps : {0, 1}) {
        CampaignShape shape;
        shape.StoredMaps = maps;
        shape.OneAttributeEach = true;
        shape.Lancemate = false;
        const std::string first = Written(Keep(BuildCampaign(shape)));
        Campaign* back = Keep(ReadText(first));
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(Written(back) == first) << maps << " stored maps: write, read, write is byte-identical";
    }
    Campaign* camp = Keep(BuildCampaign());
    const std::string first = Written(camp);
    Campaign* second = Keep(ReadText(first));
    ASSERT_NE(second, nullptr);
    const std::string secondText = Written(second);
    EXPECT_EQ(MapNames(camp), (std::vector<std::string>{"Scene 3", "Scene 1"}));
    EXPECT_EQ(MapNames(second), (std::vector<std::string>{"Scene 1", "Scene 3"})) << "reading reverses the maps";
    EXPECT_FALSE(secondText == first);
    Campaign* third = Keep(ReadText(secondText));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(Written(third) == first) << "twice reversed is the first order";
    EXPECT_TRUE(second->Maps->Map == FindFrozenLocation("Scene 1", camp->Maps)->Map);
}

TEST_F(CampaignSave, IdentifiersNumbersAndTheSceneLinkSurvive) {
    Campaign* camp = Keep(BuildCampaign());
    SetNAtt(camp->GB->Meks->NA, NAG_EPISODEDATA, NAS_UID, 77);
    Campaign* back = Keep(ReadText(Written(camp)));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ComTime, 3661);
    EXPECT_EQ(back->GB->ComTime, 3661);
    EXPECT_EQ(back->GB->Scale, 0);
    EXPECT_TRUE(back->GB->Map == camp->GB->Map);
    ASSERT_NE(back->GB->Scene, nullptr);
    EXPECT_EQ(back->GB->Scene, SeekGear(back->Source, GG_SCENE, 2)) << "the scene link points into the adventure";
    EXPECT_EQ(FindGearIndex(back->Source, back->GB->Scene), FindGearIndex(camp->Source, camp->GB->Scene));
    GearPtr ann = back->GB->Meks;
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(GearName(ann), "Ann");
    EXPECT_EQ(NAttValue(ann->NA, NAG_EPISODEDATA, NAS_UID), 77);
    EXPECT_EQ(GUIDToString(ann->GUID), GUIDToString(camp->GB->Meks->GUID));
    EXPECT_EQ(GUIDToString(back->GB->Scene->GUID), GUIDToString(camp->GB->Scene->GUID));
    EXPECT_TRUE(back->GB->CampaignFileName.empty());
    EXPECT_EQ(back->GB->Trig, nullptr) << "no triggers are saved";
}

TEST_F(CampaignSave, BoardWithoutAnAdventureReadsBackQuietly) {
    // No adventure: the scene index is -1 and the tree section empty; the
    // reader finds no scene and logs nothing (debug builds logged a lookup
    // error for the missing tree).
    Campaign* camp = Keep(NewCampaign());
    camp->GB = NewMap();
    camp->GB->ComTime = 77;
    const std::string text = Written(camp);
    log->Clear();
    Campaign* back = Keep(ReadText(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Source, nullptr);
    EXPECT_EQ(back->GB->Scene, nullptr);
    EXPECT_EQ(back->GB->ComTime, 77);
    EXPECT_EQ(log->CountPrefix("ERROR"), 0) << (log->Lines().empty() ? "" : log->Lines().front());
    EXPECT_EQ(Written(back), text);
}

TEST_F(CampaignSave, SceneOutsideTheAdventureComesBackAsTheRoot) {
    CampaignShape shape;
    shape.BoardScene = 0;
    Campaign* camp = Keep(BuildCampaign(shape));
    const std::string text = Written(camp);
    EXPECT_NE(text.find("\r\n-1\r\n0 2 "), std::string::npos) << "index -1 before the board's gears";
    Campaign* back = Keep(ReadText(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GB->Scene, back->Source) << "an index below 1: the root (freed once, with the tree)";
}

TEST_F(CampaignSave, EveryCutOfTheGoldenFileIsRefused) {
    Campaign* camp = Keep(BuildCampaign());
    const std::string text = Written(camp);
    size_t cuts = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", end + 2)) {
        if (end + 2 == text.size()) break;  // the whole file
        log->Clear();
        Campaign* back = ReadText(text.substr(0, end + 2));
        EXPECT_EQ(back, nullptr) << "cut after byte " << end + 2;
        DisposeCampaign(back);
        EXPECT_EQ(log->CountPrefix("ERROR: ReadCampaign(): damaged campaign save"), 1) << "cut after byte " << end + 2;
        ++cuts;
    }
    EXPECT_GT(cuts, 100u);
    // Lines that do not parse, and LF ends.
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"clock", "3661\r\n", "36x1\r\n"},
        {"scale", "3661\r\n0\r\n", "3661\r\n99999\r\n"},
        {"stored-map mark", "\r\n-1\r\n1\r\nScene 3", "\r\n-1\r\nx\r\nScene 3"},
    };
    for (const auto& c : cases) {
        std::string bad = text;
        bad.replace(bad.find(c.from), c.from.size(), c.to);
        EXPECT_EQ(ReadText(bad), nullptr) << c.what;
    }
    std::string lf;
    for (char ch : text) {
        if (ch != '\r') lf.push_back(ch);
    }
    Campaign* back = Keep(ReadText(lf));
    ASSERT_NE(back, nullptr) << "LF line ends read";
    EXPECT_TRUE(Written(back).size() > 0);

    // A stream that throws on reading (a file stream opened on a folder) is
    // a damaged save, not an exception past the reader.
    std::filesystem::create_directories("FolderSave");
    std::ifstream folder("FolderSave", std::ios::binary);
    folder.exceptions(std::ios::badbit);
    log->Clear();
    EXPECT_EQ(ReadCampaign(folder), nullptr);
    EXPECT_EQ(log->CountPrefix("ERROR: ReadCampaign(): damaged campaign save (a read error)"), 1);
}

// A writer that runs past its file-size limit is killed outright, as a
// power cut or a crash would end it.
void KillOnFileTooBig(int) { raise(SIGKILL); }

TEST_F(CampaignSave, KilledOrFailedSavesKeepTheOldFile) {
    const std::string name = "RPGAnn.txt";
    Campaign* old = Keep(BuildCampaign());
    ASSERT_TRUE(SaveCampaignFile(SAVE_GAME_DIRECTORY + name, old));
    const std::string before = hvtest::ReadFile(SavePath(name));

    CampaignShape big;
    big.FillerGears = 3000;
    Campaign* grown = Keep(BuildCampaign(big));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, KillOnFileTooBig);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        SaveCampaignFile(SAVE_GAME_DIRECTORY + name, grown);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was killed mid-save";
    EXPECT_TRUE(hvtest::ReadFile(SavePath(name)) == before) << "the old save is byte-identical";
    std::ifstream in(SavePath(name), std::ios::binary);
    EXPECT_NE(Keep(ReadCampaign(in)), nullptr) << "and loadable";
    size_t temps = 0;
    for (const auto& e : fs::directory_iterator(NativePath(SAVE_GAME_DIRECTORY))) {
        const std::string f = e.path().filename().string();
        if (f != name) {
            ++temps;
            EXPECT_EQ(f.rfind(".RPGAnn.txt.", 0), 0u) << "the killed save left only its temporary file: " << f;
        }
    }
    EXPECT_EQ(temps, 1u);

    // Cannot be created: the target is a folder, or the save folder is gone.
    fs::create_directories(SavePath("RPGBo.txt"));
    log->Clear();
    EXPECT_FALSE(SaveCampaignFile(SAVE_GAME_DIRECTORY + "RPGBo.txt", old));
    EXPECT_EQ(log->CountPrefix("ERROR: SaveCampaignFile(): cannot write"), 1);
    EXPECT_TRUE(fs::is_directory(SavePath("RPGBo.txt")));
    fs::remove_all(NativePath(SAVE_GAME_DIRECTORY));
    EXPECT_FALSE(SaveCampaignFile(SAVE_GAME_DIRECTORY + name, old));
    Campaign* noBoard = Keep(NewCampaign());
    EXPECT_FALSE(SaveCampaignFile(SAVE_GAME_DIRECTORY + name, noBoard));
}

// Every chip entry appends its name to the global "calls".
constexpr const char* RECORDER = R"(
calls = ""
function qrl_chip_start(m, gb) calls = calls .. "start;" end
function qrl_chip_hibernate(m, gb) calls = calls .. "hibernate;" end
function qrl_chip_destroy(m, gb) calls = calls .. "destroy;" end
)";

TEST_F(CampaignSave, ChipsHibernateAtTopLevelOnly) {
    WriteChip("QRLrec", RECORDER);
    GearPtr top = ChipMecha("QRLrec");
    GearPtr inner = ChipMecha("QRLrec", 2, "Cy");
    ASSERT_TRUE(QRL_Start(top, board));
    ASSERT_TRUE(QRL_Start(inner, board));
    // The second mecha rides in the first one's cargo.
    DelinkGear(board->Meks, inner);
    InsertInvCom(top, inner);
    Campaign* camp = NewCampaign();
    camp->GB = board;
    std::ostringstream out;
    WriteCampaign(camp, out);
    camp->GB = nullptr;
    DisposeCampaign(camp);
    EXPECT_EQ(ChipGlobal(top, "calls"), "start;hibernate;");
    EXPECT_EQ(ChipGlobal(inner, "calls"), "start;") << "a chip inside another gear is not asked";
    EXPECT_NE(top->QRL, nullptr) << "the chip keeps running";
}

}  // namespace
