// The wargear menu of the field headquarters: what an unsafe area leaves,
// handing a loose item over, renaming and redesignating a mecha, pets as
// pilots and the chip menu over the two chip folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_init.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "player/pcaction.h"
#include "script/playwright.h"
#include "tests/support/boardmake.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

namespace fs = std::filesystem;

// Tests here queue the player's answers on the scripted front end, call one menu function of the
// field headquarters, then compare the recorded menus, prompts and message log, and the gear's
// attributes, with what is expected. Answers have to be queued before the call, since the function
// asks for them while it runs. The fixture supplies a board with a player character on it and the
// graphical program kind. The front end's records and the register of used names are shared
// between tests, so both are cleared at either end. An answer that no menu or prompt took fails
// the test during teardown.
class Wargear : public hvtest::BoardTest {
protected:
    // The base setup comes first because Walker places its character on that board. The program
    // kind is saved before it is overwritten, so that teardown can put it back.
    void SetUp() override {
        BoardTest::SetUp();
        env = std::make_unique<hvtest::ConfigEnv>();
        scripted::Reset();
        Purge_Check_DuplicateNames();
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        pc = Walker(5, 5, NAV_DEFPLAYERTEAM);
    }
    // Pending steps are counted before the front end is reset, while leftovers can still be seen.
    // The configuration environment is released before the base board goes.
    void TearDown() override {
        SetProgramKind(savedKind);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        Purge_Check_DuplicateNames();
        scripted::Reset();
        env.reset();
        BoardTest::TearDown();
    }
    // Keeps the order of the menu, so comparing the result checks the sequence of entries as well
    // as their presence.
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> out;
        for (const auto& item : m.Items) out.push_back(item.Value);
        return out;
    }
    // Matches part of a line, so a prefix or other text around the message does not matter.
    bool LogHas(const std::string& text) const {
        for (const std::string& l : scripted::MessageLog())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    GearPtr Mek(const std::string& name) {
        GearPtr m = Mecha(8, 8, NAV_DEFPLAYERTEAM, false).mek.mecha;
        SetSAtt(m->SA, "name <" + name + ">");
        return m;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    GearPtr pc = nullptr;
    ProgramKind savedKind = ProgramKind::Graphical;
};

TEST_F(Wargear, UnsafeAreaLeavesAMechaOffTheMapItsNamesPilotChipAndColours) {
    SetSAtt(scene->SA, "SPECIAL <UNSAFE>");
    GearPtr m = Mek("Wolf");
    // Mek stands its mecha at 8,8; an x of -1 takes it off the map.
    SetNAtt(m->NA, NAG_LOCATION, NAS_X, -1);
    scripted::PushMenuValue(-1);
    FHQ_ThisWargearWasSelected(gb, gb->Meks, pc, m);
    EXPECT_EQ(Values(scripted::MenusOffered().back()), (std::vector<int32_t>{2, 6, 7, 8, 5, -1}));
}

TEST_F(Wargear, TransferOfALooseItemClosesTheMenu) {
    GearPtr item = Item(5, 5);
    SetNAtt(item->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
    // Two answers for two menus: -3 picks the transfer, then 1 picks the receiver. A menu that
    // opened again after the move would raise the count above two.
    scripted::PushMenuValue(-3);
    scripted::PushMenuValue(1);
    FHQ_ThisWargearWasSelected(gb, gb->Meks, pc, item);
    ASSERT_EQ(scripted::MenusOffered().size(), 2u);
    const std::vector<int32_t> first = Values(scripted::MenusOffered()[0]);
    EXPECT_EQ(first.front(), -3);
    // The two checks belong together: the item must hang under the character and also be gone from
    // the board's own list.
    EXPECT_EQ(item->Parent, pc);
    EXPECT_FALSE(IsFoundAlongTrack(gb->Meks, item));
    EXPECT_TRUE(LogHas(MsgString("FHQ_ItemMoved")));
}

TEST_F(Wargear, RenameKeepsNamesUniqueAndTheDesignNameRemovesIt) {
    GearPtr m = Mek("Wolf");
    // Names are compared without regard to case: "taken" collides with "Taken", which brings the
    // retry prompt, and "Fox" is then accepted.
    Set_Check_DuplicateNames("Taken");
    scripted::PushString("taken");
    scripted::PushString("Fox");
    Rename_Mecha(gb, m);
    ASSERT_EQ(scripted::Prompts().size(), 2u);
    EXPECT_EQ(scripted::Prompts()[1], ReplaceHash(MsgString("FHQ_Rename_Prompt_Retry"), "Wolf"));
    EXPECT_EQ(SAttValue(m->SA, "name_rename"), "Fox");
    // The current name again, or a cancel: nothing changes.
    scripted::PushString("FOX");
    Rename_Mecha(gb, m);
    scripted::PushStringCancel();
    Rename_Mecha(gb, m);
    EXPECT_EQ(SAttValue(m->SA, "name_rename"), "Fox");
    EXPECT_TRUE(Check_DuplicateNames("Fox"));
    // The design name in another case drops the rename instead of storing "wolf", and "Fox"
    // becomes free for others.
    scripted::PushString("wolf");
    Rename_Mecha(gb, m);
    EXPECT_EQ(SAttValue(m->SA, "name_rename"), "");
    EXPECT_FALSE(Check_DuplicateNames("Fox"));
}

TEST_F(Wargear, RedesignationCancelKeepsItAndAnEmptyEntryRemovesIt) {
    GearPtr m = Mek("Wolf");
    SetSAtt(m->SA, "desig_redesig <WF-2>");
    // A cancel and an empty entry are different answers: the first leaves "WF-2" in place, the
    // second erases it.
    scripted::PushStringCancel();
    Redesig_Mecha(gb, m);
    EXPECT_EQ(SAttValue(m->SA, "desig_redesig"), "WF-2");
    scripted::PushString("");
    Redesig_Mecha(gb, m);
    EXPECT_EQ(SAttValue(m->SA, "desig_redesig"), "");
    GearPtr ann = Walker(6, 6, NAV_LANCEMATETEAM);
    SetSAtt(ann->SA, "desig_redesig <A-1>");
    scripted::PushStringCancel();
    FHQ_Redesig(gb, ann);
    EXPECT_EQ(SAttValue(ann->SA, "desig_redesig"), "A-1");
}

TEST_F(Wargear, PetsPilotNoMecha) {
    GearPtr m = Mek("Wolf");
    GearPtr pet = Walker(6, 6, NAV_LANCEMATETEAM);
    SetSAtt(pet->SA, "name <Rex>");
    // No answer is queued, because the pet is turned away before a menu opens.
    FHQ_SelectMechaForPilot(gb, pet);
    EXPECT_TRUE(scripted::MenusOffered().empty());
    EXPECT_TRUE(LogHas(ReplaceHash(MsgString("FHQ_SMFP_NoPets"), "Rex")));
    scripted::PushMenuValue(-1);
    FHQ_SelectPilotForMecha(gb, m);
    // Only the player character (position 1) is offered.
    EXPECT_EQ(Values(scripted::MenusOffered().back()), (std::vector<int32_t>{1, -1}));
}

TEST_F(Wargear, ChipMenuListsBothFoldersAndACancelKeepsTheChip) {
    // The path is relative to the working directory. Old contents are removed first, so the count
    // of three entries below is exact.
    fs::remove_all("LuaData");
    fs::create_directories("LuaData");
    hvtest::WriteFile("LuaData/QRLtest.lua", "-- test chip\n");
    hvtest::WriteFile("LuaData/QRLdefault.lua", "-- default chip\n");
    // Fails the pattern QRL*.lua and so must not be listed.
    hvtest::WriteFile("LuaData/notachip.txt", "x\n");
    fs::create_directories(hvtest::UserDir() + "/LuaData");
    hvtest::WriteFile(hvtest::UserDir() + "/LuaData/QRLmine.lua", "-- mine\n");
    // The folder is given with a backslash although the files were written with a forward slash;
    // both forms must lead to the same place.
    QRL_SYSTEMDIRECTORY = "LuaData\\";
    QRL_USERDIRECTORY = hvtest::UserDir() + "/LuaData/";
    QRL_SEARCH_PATTERN = "QRL*.lua";
    GearPtr m = Mek("Wolf");
    SetSAtt(m->SA, "QRL <QRLtest>");
    hvtest::LogCapture log;
    scripted::PushMenuItem("QRLdefault.lua");
    FHQ_SelectQRL(gb, m);
    const scripted::MenuRecord& menu = scripted::MenusOffered().back();
    ASSERT_EQ(menu.Items.size(), 3u);
    EXPECT_EQ(menu.Items[0].Msg, "QRLdefault.lua");
    EXPECT_EQ(menu.Items[1].Msg, "QRLmine.lua");
    EXPECT_EQ(menu.Items[2].Msg, "QRLtest.lua");
    // Entries are sorted by name across both folders, but values do not follow that order: QRLmine
    // is shown second and carries 3. Selected is also 3, which as a position counted from one is
    // QRLtest, the chip the mecha holds.
    EXPECT_EQ(menu.Items[1].Value, 3);
    EXPECT_EQ(menu.Selected, 3);
    // The menu shows file names, while the attribute stores the name without ".lua".
    EXPECT_EQ(SAttValue(m->SA, "QRL"), "QRLdefault");

    scripted::PushMenuItem("QRLtest.lua");
    FHQ_SelectQRL(gb, m);
    EXPECT_EQ(SAttValue(m->SA, "QRL"), "QRLtest");
    bool logged = false;
    for (const std::string& l : log.Lines()) logged = logged || l.find("Select QRL File: \"QRLtest.lua\".") != std::string::npos;
    EXPECT_TRUE(logged);

    // A cancel, and folders without chips, keep the chip and its tag.
    SetSAtt(m->SA, "QRL_TAG <kept>");
    scripted::PushMenuCancel();
    FHQ_SelectQRL(gb, m);
    EXPECT_EQ(SAttValue(m->SA, "QRL"), "QRLtest");
    fs::remove_all("LuaData");
    fs::remove_all(hvtest::UserDir() + "/LuaData");
    // Menu records accumulate, so the count is taken just before the call; an equal count
    // afterwards means no menu was opened for the empty folders.
    const size_t menus = scripted::MenusOffered().size();
    FHQ_SelectQRL(gb, m);
    EXPECT_EQ(scripted::MenusOffered().size(), menus);
    EXPECT_EQ(SAttValue(m->SA, "QRL"), "QRLtest");
    EXPECT_TRUE(LogHas(I18N_MsgString("FHQ_SelectQRL", "No QRL File")));
}

}  // namespace
