// Host functions of the board, the terrain table and the gear records: the
// field readers, the tree walk, the chip's notes in attributes, GUIDs across
// a save and load, and which gears a chip may write on.
#include <gtest/gtest.h>

#include <sstream>

#include "core/savegears.h"
#include "core/termenc.h"
#include "tests/chips/hostcall.h"

namespace {

using hvtest::HostCallTest;

class HostBoard : public HostCallTest {};

// Sets up one board by hand, asks for the answers in one batch and compares them by position with
// values taken from the C++ side. An answer is the text of what the call returned, in square
// brackets: a named gear or board shows its name, a string stands in single quotes, nil is [nil]
// and no result at all is [].
TEST_F(HostBoard, FieldReadersAndTheTreeWalk) {
    // A reader that cut the time to 16 bits would answer 70000 - 65536 = 4464, so the large value
    // proves the full width.
    board->ComTime = 70000;  // beyond 16 bits
    board->Scale = 2;
    // Just the tile (3, 4) gets terrain 15. The tile (4, 3) keeps terrain 1, so a reader with x
    // and y swapped would give the two answers the wrong way round.
    Terrain(3, 4, 3, 4, 15);
    m->Stat[3] = 17;
    GearPtr body = m->SubCom;
    GearPtr pilot = LocatePilot(m);
    // The one item put in the inventory here, so Mek_InvCom(m) must lead to it. It also gives
    // IsSubCom and IsInvCom a gear whose answers are the reverse of the body's.
    GearPtr cargo = Inv(m, GG_SWAG, 0, 1);
    SetSAtt(cargo->SA, "NAME <Crate>");
    // A board without gears or scene: GB_Meks and GB_Scene must answer nil for it and log no
    // error.
    GameBoard* empty = NewMap();
    // The names must be bound before ShowAll runs, since the Lua texts use them as variables and
    // the answers show them in place of the reference.
    Name("scene", scene);
    Name("body", body);
    Name("pilot", pilot);
    Name("cargo", cargo);
    Name("empty", empty);
    // The order here fixes the order of the expected list below. The last entry is a Lua function
    // called on the spot: it counts gears from GB_Meks by Mek_Next until nil, and the count must
    // match NumSiblingGears, so a walk that skips a gear or stops early fails.
    const std::vector<std::string> answers = ShowAll({
        "GB_ComTime(gb)", "GB_Scale(gb)", "GB_Map_Terr(gb, 3, 4)", "GB_Map_Terr(gb, 4, 3)", "GB_Scene(gb)",
        "GB_Meks(gb)", "GB_Meks(empty)", "GB_Scene(empty)", "TerrMan_Altitude(15)", "TerrMan_Obscurement(3)",
        "Mek_G(m)", "Mek_S(m)", "Mek_V(m)", "Mek_Scale(m)", "Mek_Stat(m, 3)", "Mek_Name(m)", "Mek_Name(cargo)",
        "Mek_SubCom(m)", "Mek_InvCom(m)", "Mek_Parent(body)", "Mek_Parent(m)", "FindRoot(pilot)",
        "IsMasterGear(m)", "IsMasterGear(body)", "IsSubCom(body)", "IsInvCom(body)", "IsSubCom(cargo)",
        "IsInvCom(cargo)", "Mek_Next(enemy)",
        // every gear of the board once, the walk ending with nil
        "(function() local n, g = 0, GB_Meks(gb) while g ~= nil do n = n + 1 g = Mek_Next(g) end return n end)()",
    });
    const std::vector<std::string> expected = {
        "[70000]", "[2]", "[15]", "[1]", "[scene]", "[m]", "[nil]", "[nil]",
        ShownInt(TERRMAN[15].Altitude), ShownInt(TERRMAN[3].Obscurement),
        ShownInt(GG_MECHA), ShownInt(m->S), ShownInt(m->V), ShownInt(m->Scale), "[17]", "['Tank']", "['Crate']",
        "[body]", "[cargo]", "[m]", "[nil]", "[m]",
        "[true]", "[false]", "[true]", "[false]", "[false]", "[true]", "[nil]",
        ShownInt(NumSiblingGears(board->Meks))};
    // Stops the test on a different length, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(answers.size(), expected.size());
    for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], expected[i]) << "call " << i + 1;
    // The nil answers above are ordinary results, so no call in the list may have logged an error.
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
    // This board was made by the test itself, and it goes after the last call that uses its Lua
    // name.
    DisposeMap(empty);
}

// Writes and reads notes through the chip functions and then checks the attribute list from C++.
// The calls depend on each other: the note 8 is written, read, removed and read again, so their
// order must stay.
TEST_F(HostBoard, EpisodeNotesAndTheirEntries) {
    const std::vector<std::string> answers = ShowAll({
        "Mek_SetNAtt_EpisodeData(m, 7, 0)",                  // never set: nil
        "Mek_SetNAtt_EpisodeData(enemy, 8, 70000) ~= nil",   // notes on any gear
        "Mek_NAttValue_EpisodeData(enemy, 8)",
        "Mek_SetNAtt_EpisodeData(enemy, 8, 0) ~= nil",       // the entry, just removed
        "Mek_NAttValue_EpisodeData(enemy, 8)",
        "Mek_NAttValue(enemy, -4, 8)",
        "Mek_NAttValue_Location(m, 0)", "Mek_NAttValue_Location(m, 4)", "Mek_NAttValue_Action(m, 0)",
    });
    // Setting 0 where no note exists answers nil, while setting 0 over 70000 still answers with
    // the entry it has just taken away. After that both the episode reader and the general reader
    // give 0, the value of a missing note.
    const std::vector<std::string> expected = {"[nil]", "[true]", "[70000]", "[true]", "[0]", "[0]",
                                               "[10]",  "[2]",    ShownInt(MM_WALK)};
    EXPECT_EQ(answers, expected);
    // The same fact seen from C++, so a chip reader that merely hides the value would not pass.
    EXPECT_EQ(NAttValue(enemy->NA, NAG_EPISODEDATA, 8), 0);
    // Different values in the two groups, 4 for the skill and 3 for the personal note, show that
    // each named reader looks in its own group.
    SetNAtt(LocatePilot(m)->NA, NAG_SKILL, 6, 4);
    SetNAtt(LocatePilot(m)->NA, 5, 7, 3);  // personal data: preferred range
    Name("pilot", LocatePilot(m));
    EXPECT_EQ(ShowAll({"Mek_NAttValue_Skill(pilot, 6)", "Mek_NAttValue_Personal(pilot, 7)"}),
              (std::vector<std::string>{"[4]", "[3]"}));
}

TEST_F(HostBoard, StringAttributesAreLinesOfKeyAndValue) {
    // The encoding is a global that other tests share, so it is kept here and put back at the end.
    const ENC_TYPE savedEncoding = SENC;
    SENC = UTF8;  // so that the two bytes of the letter below make one character
    // One chip step does all the writes and leaves its results in the globals a, r and b, which
    // ChipGlobal reads afterwards. The doubled backslashes reach Lua as the decimal escapes 195
    // and 169, the two UTF-8 bytes of one accented letter.
    Step("Mek_SetSAtt(m, 'QRL_Plan', 'hold') a = Mek_SAttValue(m, 'QRL_Plan') "
         "r = show(Mek_SetSAtt(m, 'QRL_Plan', '')) b = Mek_SAttValue(m, 'QRL_Plan') "
         "Mek_SetSAtt(m, 'QRL_Two words', 'x') "
         "Mek_SetSAtt(m, 'QRL_Long', string.rep('a', 300)) "
         "Mek_SetSAtt(m, 'QRL_Wide', string.rep('\\195\\169', 150))");
    EXPECT_EQ(ChipGlobal(m, "a"), "hold");
    EXPECT_EQ(ChipGlobal(m, "r"), "[]") << "Mek_SetSAtt returns nothing";
    EXPECT_EQ(ChipGlobal(m, "b"), "") << "an empty value removes the attribute";
    // An empty answer alone could also come from a line with an empty value; the null pointer
    // shows that the line itself is gone.
    EXPECT_EQ(FindSAtt(m->SA, "QRL_Plan"), nullptr);
    EXPECT_EQ(Attr(m, "QRL_Two"), "x") << "the line's first word is the key";
    ASSERT_NE(FindSAtt(m->SA, "QRL_Two"), nullptr);
    EXPECT_EQ(FindSAtt(m->SA, "QRL_Two")->Info, "QRL_Two <x>");
    // Cutting a long value is silent. This check has to come before the next step, which logs
    // errors on purpose.
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
    // A key without a word is refused: its line could never be read back.
    const int16_t lines = NumSAtts(m->SA);
    Step("Mek_SetSAtt(m, '', 'x') Mek_SetSAtt(m, '   ', 'x')");
    EXPECT_EQ(Refused("Mek_SetSAtt"), 2);
    EXPECT_EQ(NumSAtts(m->SA), lines);
    // Key, " <", value and ">" cut to 255 bytes together.
    SAttPtr longLine = FindSAtt(m->SA, "QRL_Long");
    ASSERT_NE(longLine, nullptr);
    // The key and " <" take 10 bytes, which leaves 245 of the 300 letters: 10 + 245 = 255. The
    // closing ">" falls off with the rest.
    EXPECT_EQ(longLine->Info, "QRL_Long <" + std::string(245, 'a'));
    SAttPtr wide = FindSAtt(m->SA, "QRL_Wide");
    ASSERT_NE(wide, nullptr);
    // The start of the line takes 10 bytes and a letter takes 2, so 122 letters end at byte 254.
    // One more would need byte 256, so the last free byte stays unused instead of holding half a
    // letter.
    std::string e_acute_x122;
    for (int i = 0; i < 122; ++i) e_acute_x122 += "\xC3\xA9";
    EXPECT_EQ(wide->Info, "QRL_Wide <" + e_acute_x122) << "never cut inside a character";
    SENC = savedEncoding;
}

TEST_F(HostBoard, ChipsWriteOnlyTheirOwnTreeButTalkToAnyGear) {
    // A known value to start from, so that a write which got through would be seen.
    SetSAtt(enemy->SA, "QRL <QRLdefault>");
    GearPtr pilot = LocatePilot(m);
    Name("pilot", pilot);
    // Five attribute writes and two mode changes in one step. On the enemy, 'QRL' and 'qrl_tag'
    // must fail and the telecommunication plan must pass; writes on the chip's own mecha and pilot
    // must pass.
    Step("Mek_SetSAtt(enemy, 'QRL', 'QRLevil') Mek_SetSAtt(enemy, 'qrl_tag', 'x') "
         "Mek_SetSAtt(enemy, 'QRL_Telecommunication_Plan', 'flank') "
         "Mek_SetSAtt(pilot, 'QRL_Mine', 'yes') Mek_SetSAtt(m, 'QRL_Mine', 'too') "
         "a = show(Mek_SetNAtt_Action_MoveMode(enemy, 2)) b = show(Mek_SetNAtt_Action_MoveMode(m, 2) ~= nil)");
    EXPECT_EQ(Attr(enemy, "QRL"), "QRLdefault") << "another gear's chip name stays";
    EXPECT_EQ(Attr(enemy, "QRL_TAG"), "");
    // Two of the five writes are refused; the lower-case key does not get past the rule.
    EXPECT_EQ(Refused("Mek_SetSAtt"), 2);
    EXPECT_EQ(Attr(enemy, "QRL_Telecommunication_Plan"), "flank");
    EXPECT_EQ(Attr(pilot, "QRL_Mine"), "yes") << "the pilot belongs to the chip's tree";
    EXPECT_EQ(Attr(m, "QRL_Mine"), "too");
    // A refused change returns no value at all, which shows as [] and not as [nil].
    EXPECT_EQ(ChipGlobal(m, "a"), "[]");
    EXPECT_EQ(Refused("Mek_SetNAtt_Action_MoveMode"), 1);
    EXPECT_EQ(NAttValue(enemy->NA, NAG_ACTION, NAS_MOVEMODE), MM_WALK);
    EXPECT_EQ(ChipGlobal(m, "b"), "[true]");
    EXPECT_EQ(NAttValue(m->NA, NAG_ACTION, NAS_MOVEMODE), 2);
}

// The first gear of the list with the GUID, searched as the chips search.
GearPtr WithGUID(GearPtr list, const PlatformGuid& guid) {
    // Goes depth first: the gear itself, its subcomponents, its inventory, then the next sibling.
    // An empty list skips the loop and gives null, which is what ends the recursion at the leaves.
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->GUID == guid) return g;
        if (GearPtr f = WithGUID(g->SubCom, guid)) return f;
        if (GearPtr f = WithGUID(g->InvCom, guid)) return f;
    }
    return nullptr;
}

TEST_F(HostBoard, GUIDsFindGearsAgainAfterASaveAndLoad) {
    // The cargo sits in the inventory, not in the board's top list, so finding it needs a search
    // that goes down the tree.
    GearPtr cargo = Inv(m, GG_SWAG, 0, 1);
    SetSAtt(cargo->SA, "NAME <Crate>");
    std::stringstream saved;
    // The stream stands in for the save file: the gears are written here and read back below as
    // new objects for a second board.
    WriteCGears(saved, board->Meks);
    GameBoard* loaded = NewMap();
    loaded->Meks = ReadCGears(saved);
    GearPtr mRead = WithGUID(loaded->Meks, m->GUID);
    GearPtr cargoRead = WithGUID(loaded->Meks, cargo->GUID);
    ASSERT_NE(mRead, nullptr);
    ASSERT_NE(cargoRead, nullptr);
    // Without this a search that still reached the first board's cargo could pass for a loaded
    // one.
    ASSERT_NE(cargoRead, cargo);
    // The original is named too, so an answer that led to it would read [cargo] and not
    // [cargoRead].
    Name("cargo", cargo);
    Name("loaded", loaded);
    Name("mRead", mRead);
    Name("cargoRead", cargoRead);
    // Well formed, but no gear on the board has it. It takes the "not found" path, while the empty
    // text and 'not a GUID' take the "wrong format" path.
    const std::string unknown = "{00000000-0000-0000-0000-00000000000A}";
    const std::vector<std::string> answers = ShowAll({
        "Mek_GUID(m)",
        "GUID_to_Mek(loaded, Mek_GUID(m))",
        "GUID_to_Mek(loaded, Mek_GUID(cargo))",
        "Mek_Name(GUID_to_Mek(loaded, Mek_GUID(cargo)))",
        "GUID_to_Mek(loaded, string.lower(Mek_GUID(cargo)))",
        "Mek_GUID(GUID_to_Mek(gb, '" + unknown + "'))",
        "type(GUID_to_Mek(gb, '" + unknown + "'))",
        "GUID_to_Mek(gb, '" + unknown + "') == nil",
        "Mek_GUID(GUID_to_Mek(gb, ''))",
        "Mek_GUID(GUID_to_Mek(gb, 'not a GUID'))",
        "Mek_G(GUID_to_Mek(gb, ''))",
    });
    // A failed lookup does not give nil but a userdata that stands for no gear: its type is
    // 'userdata', it is not equal to nil, and Mek_GUID answers the empty text for it. A chip
    // therefore tells failure by the GUID, not by a nil test.
    const std::vector<std::string> expected = {ShownText(GUIDToString(m->GUID)),
                                               "[mRead]",
                                               "[cargoRead]",
                                               "['Crate']",
                                               "[cargoRead]",
                                               "['']",
                                               "['userdata']",
                                               "[false]",
                                               "['']",
                                               "['']",
                                               "[]"};
    EXPECT_EQ(answers, expected);
    // The unknown GUID is looked up three times above: for its GUID, its type and the comparison
    // with nil.
    EXPECT_EQ(Log().Count("ERROR: GUID_to_Mek_glue(); GUID " + unknown + " was not found."), 3);
    // Three again: the empty text twice and 'not a GUID' once.
    EXPECT_EQ(Log().Count("ERROR: GUID_to_Mek_glue(); The format of the GUID is wrong."), 3);
    EXPECT_EQ(Refused("Mek_G"), 1) << "the null reference is no gear";
    DisposeMap(loaded);
}

// A gear marked for disposal is still in the tree and keeps its GUID, and this lookup returns it.
// The search by pilot name differs: it passes over marked gears.
TEST_F(HostBoard, MarkedGearsAreFoundByGUID) {
    GearPtr cargo = Inv(enemy, GG_SWAG, 0, 1);
    Mark_GG_DisposeGear(cargo);
    Name("cargo", cargo);
    EXPECT_EQ(Show("GUID_to_Mek(gb, '" + GUIDToString(cargo->GUID) + "')"), "[cargo]");
}

}  // namespace
