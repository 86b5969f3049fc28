// The one-line description of a mecha shown in shops: mass, form, ratings,
// hands and mounts, movement, engine and warnings, for shipped designs and
// for small trees that show each piece.
#include <gtest/gtest.h>

#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/termenc.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/sandbox.h"

namespace {

// Checks the text that sums up a mecha, on designs loaded from the data directory and on trees
// built in the test. SetUp lays out a fresh data copy before it starts the parser, property,
// message and ability modules, and TearDown resets those modules in reverse order before the base
// class cleans up. The tests compare whole lines for loaded designs and look for single pieces in
// the built ones. Some of them switch global settings around one call and put them back before
// checking the result.
class MechaDescription : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        GearTreeTest::SetUp();
        ResetPseudoSmartPointerModule();
        DEBUG_MEMORYLEAK = false;
        ResetHvParserModule();
        InitHvPropModule();
        LoadParserMacros();
        InitI18nMsgModule();
        InitAbilityModule();
    }
    void TearDown() override {
        ResetAbilityModule();
        ResetI18nMsgModule();
        ResetHvParserModule();
        ResetHvPropModule();
        GearTreeTest::TearDown();
    }
    GearPtr Design(const char* file) {
        GearPtr list = LoadFile(file, DESIGN_DIRECTORY);
        // The loaded list joins gears_, and the returned pointer still addresses its first gear,
        // the one a caller describes. A failed load returns null and leaves gears_ alone.
        if (list != nullptr) AppendGear(gears_, list);
        return list;
    }
};

TEST_F(MechaDescription, OneLineOfTheShippedDesigns) {
    struct Case {
        const char* file;
        const char* line;
    };
    // Pieces with nothing to report are left out instead of being shown as zero: Kestrel has
    // Hands:2 but no Mounts, and Prowler has neither. The pieces that do appear keep one fixed
    // order.
    const Case cases[] = {
        {"Bulwark.txt", "71.0t GroundHugger MV:-9 TR:-4 SE:-1 Roll:43"},
        {"Kestrel.txt", "83.5t Battroid MV:-7 TR:-6 SE:+2 Hands:2 Walk:24"},
        {"Prowler.txt", "47.5t Zoanoid MV:-4 TR:-7 SE:+3 Walk:59"},
        {"Skylance.txt", "40.0t AeroFighter MV:-10 TR:-4 SE:+1 Fly:107"},
        {"Warthorn.txt", "103.5t Battroid MV:-9 TR:-8 SE:+1 Hands:2 Mounts:2 Walk:20 HighOutput"},
    };
    for (const Case& c : cases) {
        GearPtr mek = Design(c.file);
        ASSERT_NE(mek, nullptr) << c.file;
        ASSERT_EQ(mek->G, GG_MECHA) << c.file;
        // The leading :: is needed because the fixture class has the same name and would hide the
        // function inside the test.
        EXPECT_EQ(::MechaDescription(mek), c.line) << c.file;
    }
}

TEST_F(MechaDescription, WarningsAndJumps) {
    GearPtr bare = Top(GG_MECHA, GS_BATTROID, 5);
    const std::string line = ::MechaDescription(bare);
    // Both searches must land on the same place, so the first space of the line is the one before
    // the form name and the mass is a single word at the very start.
    EXPECT_EQ(line.rfind(" Battroid MV:"), line.find(' '));
    EXPECT_NE(line.find(" IMMOBILE WRECKED NO-COCKPIT"), std::string::npos) << line;
    // The length from the first warning to the end equals the length of the three warnings, so
    // nothing may follow them.
    EXPECT_EQ(line.size() - line.find(" IMMOBILE"), std::string(" IMMOBILE WRECKED NO-COCKPIT").size());

    // A Battroid with jets too weak to fly jumps instead.
    Mek m = Battroid();
    // The jets start at size 1, and the loop below enlarges them until a jump time appears,
    // stopping at size 10. The test therefore does not depend on the exact thrust one size gives.
    GearPtr jets = Sub(m.body, GG_MOVESYS, GS_FLIGHTJETS, 1);
    while (JumpTime(m.mecha) == 0 && jets->V < 10) ++jets->V;
    const int16_t jump = JumpTime(m.mecha);
    // Ends the test if no size gave a jump, since the search below would otherwise look for a jump
    // of zero seconds.
    ASSERT_GT(jump, 0);
    const std::string jumper = ::MechaDescription(m.mecha);
    EXPECT_NE(jumper.find(" Jump:" + std::to_string(jump) + "s"), std::string::npos) << jumper;
    EXPECT_EQ(jumper.find("Fly:"), std::string::npos) << jumper;
    EXPECT_NE(jumper.find(" Hands:1 Walk:"), std::string::npos) << jumper;
    EXPECT_EQ(jumper.find("NO-COCKPIT"), std::string::npos) << jumper;

    // The mass meter behind its option.
    CHEAT_MECHADESCRIPTION_SHOWMASSMETER = true;
    const std::string metered = ::MechaDescription(m.mecha);
    // The option is global, so it goes back to false before any check can fail and before another
    // description is made.
    CHEAT_MECHADESCRIPTION_SHOWMASSMETER = false;
    // A reverse search from position 0 can match only at the start, so the meter has to follow the
    // unchanged ordinary line.
    EXPECT_EQ(metered.rfind(jumper + " Mass ", 0), 0u) << metered;
    EXPECT_NE(metered.find("(limit "), std::string::npos) << metered;

    EXPECT_EQ(::MechaDescription(nullptr), "ERROR: Broken data.");
    EXPECT_EQ(::MechaDescription(Character()), "NOT A MECHA!");
}

TEST_F(MechaDescription, LongTextIsCutOnAWholeCharacter) {
    // The encoding is global too; it is saved here and restored straight after the one call, ahead
    // of the assertions that may leave the test early.
    const ENC_TYPE saved = SENC;
    SENC = UTF8;
    std::string label;
    for (int i = 0; i < 150; ++i) label += "\xC3\xA9";  // 300 bytes of two-byte letters
    // Each label is cut to 200 bytes, which is 100 whole letters, so the input holds no split
    // letter. The hands and mounts labels together bring 400 bytes, well past the point where the
    // line is cut.
    SetSAtt(Ability_Messages, "MEKDESC_Hands <" + label.substr(0, 200) + ">");
    SetSAtt(Ability_Messages, "MEKDESC_Mounts <" + label.substr(0, 200) + ">");
    Mek m = Battroid();
    // The mount makes the second long label appear next to the one for hands.
    Sub(m.arm, GG_HOLDER, 1, 0);
    const std::string line = ::MechaDescription(m.mecha);
    SENC = saved;
    // Byte 255 would be the first half of a letter here, so the cut falls
    // one byte earlier.
    EXPECT_EQ(line.size(), 254u);
    // Every two-byte letter is whole, the last one included.
    for (size_t i = 0; i < line.size(); ++i) {
        if ((unsigned char)line[i] < 0x80) continue;
        ASSERT_EQ((unsigned char)line[i], 0xC3u) << i;
        // This check comes before the next byte is read, so a line ending in a lead byte is
        // reported instead of being read past its end.
        ASSERT_LT(i + 1, line.size()) << "a lead byte ends the text";
        // The increment steps onto the second byte of the letter, and the loop's own step then
        // moves on to the next character.
        ASSERT_EQ((unsigned char)line[++i], 0xA9u) << i;
    }
}

}  // namespace
