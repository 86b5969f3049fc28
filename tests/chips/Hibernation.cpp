// Chips across a campaign save: two chips on a campaign scene board (a
// two-step test chip and the default chip) are saved and restored.  The
// hibernate entries run before the board's gears are written, so what they
// set is in the save; their suspend files lie in the save folder under the
// names GetSuspendFileName gives, and the resumed chips read them back, also
// when the save was named with a time stamp; the next decision continues at
// the stored tag.  A restored save of a scene not yet played starts its
// chips afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/locale.h"
#include "modes/campaignsave.h"
#include "tests/support/chipfixture.h"

namespace {

namespace fs = std::filesystem;
using hvtest::ChipTest;

// Steps "0000" and "NEXT", one per decision; hibernate notes itself in an
// attribute and writes its memo to the suspend file, resume reads it.
constexpr const char* NOTE_CHIP = R"(
calls = ""
memo = "memo " .. 7
visited = ""
function qrl_chip_start(m, gb) calls = calls .. "start;" end
function qrl_chip_stop(m, gb) end
function qrl_chip_destroy(m, gb) end
function qrl_chip_hibernate(m, gb)
    calls = calls .. "hibernate;"
    Mek_SetSAtt(m, "NOTE", "hibernated")
    local f = io.open(GetSuspendFileName(gb, m), "w")
    f:write(memo, "\n")
    f:close()
end
function qrl_chip_resume(m, gb)
    calls = calls .. "resume;"
    memo = ""
    local f = io.open(GetSuspendFileName(gb, m), "r")
    if f ~= nil then memo = f:read("*l") f:close() end
end
function qrl_chip0000(m, gb) visited = visited .. "0000;" SetChipMode(gb, m, 4) return "NEXT" end
function qrl_chipNEXT(m, gb) visited = visited .. "NEXT;" SetChipMode(gb, m, 4) return "0000" end
)";

class Hibernation : public ChipTest {
protected:
    void SetUp() override {
        ChipTest::SetUp();
        fs::create_directories(NativePath(SAVE_GAME_DIRECTORY));
        WriteChip("QRLnote", NOTE_CHIP);
        note = ChipMecha("QRLnote", 2, "Bo Li");
        chip = PilotedMecha(3, "Cy", 14, 10);  // the default chip
        SetNAtt(note->NA, NAG_VISIBILITY, 3, NAV_SPOTTED);
    }
    void TearDown() override {
        if (restored != nullptr) DisposeCampaign(restored);
        ChipTest::TearDown();
    }

    // Saves the board under the campaign file name and reads it back; the
    // restored board is told the file name as a restore does and gets the
    // campaign name from its scene player.
    GameBoard* SaveAndRestore(const std::string& saveName) {
        Campaign* camp = NewCampaign();
        camp->GB = board;
        const bool saved = SaveCampaignFile(SAVE_CAMPAIGN_BASE + saveName + ".txt", camp);
        camp->GB = nullptr;
        DisposeCampaign(camp);
        EXPECT_TRUE(saved);
        std::ifstream in(NativePath(SAVE_CAMPAIGN_BASE + saveName + ".txt"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        savedText = text.str();
        std::istringstream again(savedText);
        restored = ReadCampaign(again);
        // (The test campaign has no adventure, which its reader notes.)
        Log().Clear();
        if (restored == nullptr) return nullptr;
        restored->GB->CampaignFileName = saveName;
        restored->GB->CampaignName = "Ann";
        return restored->GB;
    }
    // The default chip's global "target".
    static GearPtr TargetOf(GearPtr g) {
        auto* L = static_cast<lua_State*>(g->QRL);
        if (L == nullptr) return nullptr;
        lua_getglobal(L, "target");
        GearPtr t = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<GearPtr>(lua_touserdata(L, -1)) : nullptr;
        lua_pop(L, 1);
        return t;
    }
    static GearPtr ByPilot(GameBoard* gb, const std::string& name) {
        for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
            if (g->G == GG_MECHA && GearName(LocatePilot(g)) == name) return g;
        }
        return nullptr;
    }

    GearPtr note = nullptr, chip = nullptr;
    Campaign* restored = nullptr;
    std::string savedText;
};

TEST_F(Hibernation, SaveAndResumeCarryTheChipsState) {
    for (const std::string saveName : {"Ann", "Ann_20261226T233000"}) {
        SCOPED_TRACE(saveName);
        ASSERT_TRUE(QRL_Start(note, board));
        ASSERT_TRUE(QRL_Start(chip, board));
        ASSERT_TRUE(GetQRLInput(note, board));
        ASSERT_TRUE(GetQRLInput(chip, board));
        ASSERT_EQ(Attr(note, "QRL_TAG"), "NEXT");
        ASSERT_EQ(TargetOf(chip), note) << "the default chip aims at the enemy";

        GameBoard* back = SaveAndRestore(saveName);
        ASSERT_NE(back, nullptr);
        EXPECT_NE(savedText.find("NOTE <hibernated>"), std::string::npos) << "the hibernate entry's write is saved";
        EXPECT_EQ(ChipGlobal(note, "calls"), "start;hibernate;");
        EXPECT_NE(note->QRL, nullptr) << "the chips go on running";
        // The suspend files lie in the save folder, named from the campaign.
        const std::string noteFile = GetSuspendFileName(board, note);
        EXPECT_EQ(noteFile.rfind(SAVE_CAMPAIGN_BASE + "Ann.QRLnote.", 0), 0u) << noteFile;
        EXPECT_TRUE(hvtest::Exists(NativePath(noteFile)));
        EXPECT_TRUE(hvtest::Exists(NativePath(GetSuspendFileName(board, chip))));

        GearPtr note2 = ByPilot(back, "Bo Li");
        GearPtr chip2 = ByPilot(back, "Cy");
        ASSERT_NE(note2, nullptr);
        ASSERT_NE(chip2, nullptr);
        EXPECT_EQ(note2->QRL, nullptr) << "no chip state is saved";
        EXPECT_EQ(Attr(note2, "QRL_TAG"), "NEXT");
        EXPECT_EQ(GetSuspendFileName(back, note2), noteFile) << "the same name after the restore";
        ASSERT_TRUE(QRL_Resume(note2, back));
        ASSERT_TRUE(QRL_Resume(chip2, back));
        EXPECT_EQ(ChipGlobal(note2, "calls"), "resume;");
        EXPECT_EQ(ChipGlobal(note2, "memo"), "memo 7") << "read back from the suspend file";
        EXPECT_EQ(TargetOf(chip2), note2) << "the default chip's target is back";
        // The next decision continues at the stored tag.
        ASSERT_TRUE(GetQRLInput(note2, back));
        EXPECT_EQ(ChipGlobal(note2, "visited"), "NEXT;");
        EXPECT_EQ(Log().CountPrefix("ERROR"), 0);

        QRL_Destroy(note2, back);
        QRL_Destroy(chip2, back);
        DisposeCampaign(restored);
        restored = nullptr;
        QRL_Destroy(note, board);
        QRL_Destroy(chip, board);
    }
}

TEST_F(Hibernation, ASavedSceneNotYetPlayedStartsItsChipsAfresh) {
    ASSERT_TRUE(QRL_Start(note, board));
    GameBoard* back = SaveAndRestore("Ann_20261226T233100");
    ASSERT_NE(back, nullptr);
    GearPtr note2 = ByPilot(back, "Bo Li");
    ASSERT_NE(note2, nullptr);
    ASSERT_TRUE(QRL_Start(note2, back));
    EXPECT_EQ(ChipGlobal(note2, "calls"), "start;");
    EXPECT_EQ(ChipGlobal(note2, "memo"), "memo 7") << "nothing read from the suspend file";
    ASSERT_TRUE(GetQRLInput(note2, back));
    EXPECT_EQ(ChipGlobal(note2, "visited"), "0000;");
    QRL_Destroy(note2, back);
}

}  // namespace
