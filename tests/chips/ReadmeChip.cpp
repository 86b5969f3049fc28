// The README's example chip, read from the README and run: it must load,
// start, and in one decision turn its mecha left and end the decision at
// its only step, logging no ERROR or WARNING line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "combat/action.h"
#include "kinds/ability.h"
#include "kinds/movement.h"
#include "tests/support/chipfixture.h"

namespace {

using hvtest::ChipTest;

// The first Lua block under the README's "Writing a chip".
std::string ReadmeChipSource() {
    std::stringstream readme(hvtest::ReadFile(hvtest::SourceDataDir() + "/../README.md"));
    std::string line, source;
    bool inSection = false, inBlock = false;
    while (std::getline(readme, line)) {
        if (!inBlock && line.rfind("#", 0) == 0) inSection = line == "## Writing a chip";
        if (!inSection) continue;
        if (!inBlock && line == "```lua") {
            inBlock = true;
        } else if (inBlock && line == "```") {
            return source;
        } else if (inBlock) {
            source += line + "\n";
        }
    }
    return "";
}

class ReadmeChip : public ChipTest {
protected:
    void SetUp() override {
        ChipTest::SetUp();
        InitAbilityModule();
    }
    void TearDown() override {
        ResetAbilityModule();
        ChipTest::TearDown();
    }
};

TEST_F(ReadmeChip, TheExampleTurnsItsMechaLeftEachDecision) {
    const std::string source = ReadmeChipSource();
    ASSERT_FALSE(source.empty()) << "no Lua block under the README's \"Writing a chip\"";
    WriteChip("QRLreadme", source);
    GearPtr m = ChipMecha("QRLreadme");
    PilotedMecha(3, "Cy", 20, 20);
    ASSERT_TRUE(QRL_Start(m, board));
    for (int decision = 0; decision < 2; ++decision) {
        SCOPED_TRACE(decision);
        EXPECT_TRUE(GetQRLInput(m, board));
        EXPECT_EQ(NAttValue(m->NA, NAG_ACTION, NAS_MOVEACTION), NAV_TURNLEFT);
        EXPECT_EQ(Attr(m, "QRL_ChipMode"), "4") << "the decision ends in exec mode";
        EXPECT_EQ(Attr(m, "QRL_TAG"), "0000");
        PrepAction(board, m, NAV_STOP);
    }
    EXPECT_EQ(Log().CountPrefix("ERROR"), 0);
    EXPECT_EQ(Log().CountPrefix("WARNING"), 0);
}

}  // namespace
