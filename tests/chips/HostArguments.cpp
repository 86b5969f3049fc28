// How the host functions take their arguments in each Lua build: integers
// by the build's rule and within their declared width, indexes within their
// tables, texts cut to 255 bytes, and only live references of the right
// kind.  A refused call answers with its "Illigal argument." line and no
// results ("[]").
#include <gtest/gtest.h>

#include "kinds/hvchars.h"
#include "tests/chips/hostcall.h"

namespace {

using hvtest::HostCallTest;

class HostArguments : public HostCallTest {};

TEST_F(HostArguments, TheArgumentTable) {
    m->Stat[2] = 7;
    m->Stat[8] = 3;
    GearPtr part = Sub(m->SubCom, GG_SWAG, 0, 1);
    Name("part", part);
    GearPtr freed = part;
    RemoveGear(m->SubCom->SubCom, part);  // the chip still holds the reference
    Name("freed", freed);
    const std::string alt42 = ShownInt(TERRMAN[42].Altitude);
    const std::string skill41 = ShownInt(SkillValue(m, NUMSKILL));
    struct Row {
        std::string call;
        std::string lua53;   // the answer under Lua 5.3
        std::string luajit;  // and under LuaJIT
    };
    const std::vector<Row> rows = {
        // integers: held as integers in 5.3; LuaJIT converts numbers and
        // numeric strings, truncating
        {"Mek_Stat(m, 2)", "[7]", "[7]"},
        {"Mek_Stat(m, 2.0)", "[]", "[7]"},
        {"Mek_Stat(m, '2')", "[]", "[7]"},
        {"Mek_Stat(m, 2.5)", "[]", "[7]"},
        {"Mek_Stat(m, 'two')", "[]", "[]"},
        {"Mek_Stat(m, true)", "[]", "[]"},
        // widths: 16 bits unless marked 32
        {"Mek_NAttValue(m, 40000, 0)", "[]", "[]"},
        {"Mek_NAttValue(m, -32768, 32767)", "[0]", "[0]"},
        {"Mek_SetNAtt_EpisodeData(m, 1, 2147483647) ~= nil", "[true]", "[true]"},
        {"Mek_SetNAtt_EpisodeData(m, 1, 2147483648)", "[]", "[]"},
        {"Mek_SetNAtt_EpisodeData(m, 1, -2147483649)", "[]", "[]"},
        {"Mek_SetNAtt_EpisodeData(m, 1, 2^31)", "[]", "[]"},
        {"MoveLegal_CurrentMode(m, 1, 2^31)", "[]", "[]"},
        // coordinates 1..50
        {"GB_Map_Terr(gb, 0, 1)", "[]", "[]"},
        {"GB_Map_Terr(gb, 51, 1)", "[]", "[]"},
        {"GB_Map_Terr(gb, 1, -1)", "[]", "[]"},
        {"GB_Map_Terr(gb, 50, 50)", "[1]", "[1]"},
        {"TileBlocksLOS_for_General(gb, 51, 1, 0)", "[]", "[]"},
        {"IsBlocked_for_General(m, gb, 0, 1)", "[]", "[]"},
        {"DoorPresent(gb, 1, 51)", "[]", "[]"},
        {"OnTheMap_XY(0, 51)", "[false]", "[false]"},
        {"OnTheMap_XY(-1, 1)", "[false]", "[false]"},
        {"OnTheMap_XY(40000, 1)", "[]", "[]"},
        // statistics 1..8, terrains 1..42, skills 1..41
        {"Mek_Stat(m, 0)", "[]", "[]"},
        {"Mek_Stat(m, 9)", "[]", "[]"},
        {"Mek_Stat(m, 8)", "[3]", "[3]"},
        {"TerrMan_Altitude(43)", "[]", "[]"},
        {"TerrMan_Obscurement(0)", "[]", "[]"},
        {"TerrMan_Altitude(42)", alt42, alt42},
        {"IsObstacle(gb, m, 43)", "[]", "[]"},
        {"SkillValue(m, 42)", "[]", "[]"},
        {"SkillValue(m, 41)", skill41, skill41},
        {"TeamSkill(gb, 2, 0)", "[]", "[]"},
        {"TotalRepairableDamage(m, 42)", "[]", "[]"},
        // move modes 0..4, move actions 0..6
        {"BaseMoveRate_withMode(m, 5)", "[]", "[]"},
        {"BaseMoveRate_withMode(m, 0)", "[0]", "[0]"},
        {"MoveLegal_withMode(m, -1, 0, 0)", "[]", "[]"},
        {"MoveLegal_withMode(m, 1, 7, 0)", "[]", "[]"},
        {"MoveLegal_CurrentMode(m, 6, 0)", ShownBool(MoveLegal(m, 6, 0)), ShownBool(MoveLegal(m, 6, 0))},
        // texts: 300 bytes are cut to 255
        {"#Mek_SAttValue(m, string.rep('k', 300))", "[0]", "[0]"},
        {"Mek_SAttValue(m, 7)", "['']", "['']"},
        {"(function() Mek_SetSAtt(m, 'QRL_Note', string.rep('a', 300)) "
         "return #Mek_SAttValue(m, 'QRL_Note') end)()",
         "[245]", "[245]"},
        {"Mek_SAttValue(m, nil)", "[]", "[]"},
        // references: a board for a gear, a gear for a board, a freed part,
        // nil, the null reference, an attribute entry
        {"Mek_G(gb)", "[]", "[]"},
        {"GB_Meks(m)", "[]", "[]"},
        {"Mek_G(freed)", "[]", "[]"},
        {"Mek_GUID(freed)", "[]", "[]"},
        {"Mek_G(nil)", "[]", "[]"},
        {"Mek_GUID(nil)", "[]", "[]"},
        {"Mek_G(GUID_to_Mek(gb, 'x'))", "[]", "[]"},
        {"Mek_GUID(GUID_to_Mek(gb, 'x'))", "['']", "['']"},
        {"AreEnemies_MM(gb, m, GUID_to_Mek(gb, 'x'))", "[]", "[]"},
        {"Mek_G(Mek_SetNAtt_EpisodeData(m, 3, 1))", "[]", "[]"},
        {"CalcMoveTime(gb, m)", "[]", "[]"},
    };
    std::vector<std::string> calls;
    for (const Row& row : rows) calls.push_back(row.call);
    const std::vector<std::string> answers = ShowAll(calls);
    ASSERT_EQ(answers.size(), rows.size());
    int refusals = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& expected = qrl_lua::kIsLuaJit ? rows[i].luajit : rows[i].lua53;
        EXPECT_EQ(answers[i], expected) << rows[i].call;
        if (expected == "[]") ++refusals;
    }
    int lines = 0;
    for (const std::string& line : Log().LinesStartingWith("ERROR: ")) {
        if (line.size() > 20 && line.compare(line.size() - 20, 20, "); Illigal argument.") == 0) ++lines;
    }
    EXPECT_EQ(lines, refusals) << "every refusal has its line, and nothing else does";
}

TEST_F(HostArguments, ARefusedCallNamesItsFunction) {
    EXPECT_EQ(Show("Mek_Stat(m, 9)"), "[]");
    EXPECT_EQ(Refused("Mek_Stat"), 1);
    EXPECT_EQ(Show("GB_Map_Terr(gb, 1)"), "[]") << "a missing argument fails its check";
    EXPECT_EQ(Refused("GB_Map_Terr"), 1);
    EXPECT_EQ(Show("GB_Map_Terr(gb, 2, 3, 'ignored', {})"), ShownInt(gb->Map(2, 3).Terr))
        << "further arguments are ignored";
}

}  // namespace
