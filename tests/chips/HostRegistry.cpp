// The registration of the 127 host functions and their answer to a call
// without arguments.
#include <gtest/gtest.h>

#include "tests/support/chipfixture.h"

namespace {

using hvtest::ChipTest;

// The order counts, since the first test compares by index with the glue table. PrintStack has to
// stay first because the second test leaves out entry 0. The names also serve to build the Lua
// calls and the expected error lines, where "_glue" is added to each.
const std::vector<std::string> NAMES = {
    "PrintStack", "PrintTraceMessage", "PrintTracer", "PrintErrorMessage", "GetMekName_for_Trace",
    "GetSuspendFileName", "SetChipMode", "RetrieveAString", "GB_ComTime", "GB_Scale", "GB_Map_Terr", "GB_Scene",
    "GB_Meks", "TerrMan_Altitude", "TerrMan_Obscurement", "Mek_G", "Mek_S", "Mek_V", "Mek_Scale", "Mek_Stat",
    "Mek_Name", "Mek_SubCom", "Mek_InvCom", "Mek_Next", "Mek_Parent", "Mek_NAttValue_EpisodeData",
    "Mek_NAttValue_Location", "Mek_NAttValue_Action", "Mek_NAttValue_Personal", "Mek_NAttValue_Skill",
    "Mek_NAttValue", "Mek_SetNAtt_EpisodeData", "Mek_SetNAtt_Action_MoveMode", "Mek_SetSAtt", "Mek_SAttValue",
    "Mek_GUID", "GUID_to_Mek", "IsMasterGear", "FindRoot", "IsSubCom", "IsInvCom", "CalcMoveTime", "WeaponDC",
    "GearCurrentDamage", "GearMaxDamage", "GearCurrentArmor", "GearMaxArmor", "PercentDamaged", "NotDestroyed",
    "Destroyed", "TotalRepairableDamage", "AreEnemies_TT", "AreEnemies_MM", "TeamSkill", "BaseMoveRate_withMode",
    "BaseMoveRate_CurrentMode", "SkillValue", "AreAllies_TT", "AreAllies_MM", "IsSafeArea", "GearCurrentLocation",
    "OnTheMap_XY", "OnTheMap_Mek", "MekAltitude", "FindBlockerXYZ", "UpdateShadowMap_for_General",
    "TileBlocksLOS_for_General", "GearDestination", "IsObstacle", "MoveBlocked_for_General",
    "IsBlocked_for_General", "IsInCover_for_General", "DoorPresent", "JumpTime", "MoveLegal_withMode",
    "MoveLegal_CurrentMode", "LocateTeam_GB", "CheckConversionSystem", "ReadyToFire", "Range_MM", "WeaponRange",
    "RangeCheck_Mek", "RangeArcCheck_Mek", "LocatePilot", "GearOperational", "GearActive", "TeamCanSeeTarget",
    "MekCanSeeTarget", "LocateMekByUID", "SeekGear", "SeekGearByName", "SeekGearByPilotName",
    "CharCurrentMental", "ReactionTime", "IsSexy", "TeamOrders", "AmmoPresent", "AmmoSpent", "NeedAmmo",
    "GoodAmmo", "InstallAmmo", "ReloadAmmo", "Remaining_of_Ammo", "MaxSeparableMode", "IsSeparable",
    "SeparateWait", "MaxTransformableMode", "Transform_CurrentForm", "TransformWait", "TransformGS", "WaitAMinute",
    "PrepAction", "GearUp", "RollStep", "AIRepair", "NPC_Flirtation", "NPC_Chatting", "AI_Eject", "SafeToFire",
    "WGoodness", "AIAttacker", "AttackerFrontEnd", "DoTransformation", "DoPurgeParts", "NPC_CombatTaunt",
    "NPC_Speaks", "SoundEffect"};

class HostRegistry : public ChipTest {};

// Checks the table itself first and then a running chip, whose Lua globals must hold the very
// functions the table lists.
TEST_F(HostRegistry, The127GlobalsInOrder) {
    ASSERT_EQ(NAMES.size(), 127u);
    // Must stop the test on a mismatch, as the loop below reads the table by the indexes of NAMES.
    ASSERT_EQ(QRL_GLUE_TABLE.size(), NAMES.size());
    for (size_t i = 0; i < NAMES.size(); ++i) {
        EXPECT_EQ(QRL_GLUE_TABLE[i].Name, NAMES[i]) << "number " << i + 1;
        EXPECT_NE(QRL_GLUE_TABLE[i].Function, nullptr);
    }
    // Without a Lua state there is nothing to register in, and the answer is false.
    EXPECT_FALSE(QRL_attach_glue(nullptr));
    // The smallest chip that starts; it defines none of the host names, so what is found under
    // them comes from the registration.
    WriteChip("QRLreg", "function qrl_chip_start() end");
    GearPtr m = ChipMecha("QRLreg");
    ASSERT_TRUE(QRL_Start(m, board));
    auto* L = static_cast<lua_State*>(m->QRL);
    for (const QRL_GlueEntry& entry : QRL_GLUE_TABLE) {
        lua_getglobal(L, entry.Name);
        // lua_tocfunction gives null for a value that is not a C function, so a missing global or
        // one replaced by a Lua function fails here.
        EXPECT_EQ(lua_tocfunction(L, -1), entry.Function) << entry.Name;
        // Keeps the stack level. Without it 127 values would pile up, more than the free slots Lua
        // guarantees without a stack check.
        lua_pop(L, 1);
    }
}

TEST_F(HostRegistry, EachCalledBareAnswersAsForAWrongArgument) {
    // Release mode keeps the stack dumps away while the error lines are compared.
    SetDebugBuildForTests(false);
    std::string calls = "results = '' ";
    // Starts at 1 to pass over PrintStack, which prints what it is given and has no wrong argument
    // to report.
    for (size_t i = 1; i < NAMES.size(); ++i) {
        // select('#', ...) counts the returned values, so no value adds a "0" while a single nil
        // would add a "1".
        calls += "results = results .. select('#', " + NAMES[i] + "()) ";
    }
    WriteChip("QRLbare", "function qrl_chip_start() " + calls + " end");
    QRL_LIMITS.LogLinesPerDecision = 1000;  // room for every line and dump of the 126 calls
    GearPtr m = ChipMecha("QRLbare");
    ASSERT_TRUE(QRL_Start(m, board));
    // 126 calls without a result make a text of 126 zeros.
    EXPECT_EQ(ChipGlobal(m, "results"), std::string(NAMES.size() - 1, '0'));
    std::vector<std::string> expected;
    // The lines are compared as a whole list, so their order and number count as well as their
    // text.
    for (size_t i = 1; i < NAMES.size(); ++i) expected.push_back("ERROR: " + NAMES[i] + "_glue(); Illigal argument.");
    EXPECT_EQ(Log().LinesStartingWith("ERROR: "), expected);
    // Debug builds follow each line with the stack dump.
    SetDebugBuildForTests(true);
    // Drops the lines of the first start, so that the count below covers the second one alone.
    Log().Clear();
    ASSERT_TRUE(QRL_Start(m, board));
    // One dump header for each refused call. PrintStack itself is not called, so the headers come
    // from the error reports.
    EXPECT_EQ(Log().Count("INFO: --- QRL_PrintStack_glue() stack dump begin ---"), static_cast<int>(NAMES.size() - 1));
}

}  // namespace
