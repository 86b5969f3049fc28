// The step protocol of a decision: tags, chip modes, the counted and the
// uncounted steps, failures and how often they are shown.
#include <gtest/gtest.h>

#include "tests/support/chipfixture.h"

namespace {

using hvtest::ChipTest;

class StepProtocol : public ChipTest {
protected:
    // A chip of team 2 with the given steps (and a start entry), started,
    // with an enemy on the board.
    GearPtr Started(const std::string& steps) {
        WriteChip("QRLsteps", "n = 0 function qrl_chip_start() end " + steps);
        GearPtr m = ChipMecha("QRLsteps");
        if (enemy_ == nullptr) enemy_ = PilotedMecha(3, "Cy");
        EXPECT_TRUE(QRL_Start(m, board));
        return m;
    }
    std::string Mek(GearPtr m) { return "Mek(" + GetMekName_for_Trace(m) + ")"; }
    GearPtr enemy_ = nullptr;
};

TEST_F(StepProtocol, AChipWithoutTheFirstStepFails) {
    GearPtr m = Started("");
    EXPECT_FALSE(GetQRLInput(m, board));
    EXPECT_EQ(Log().CountPrefix("ERROR: GetQRLInput( " + Mek(m) + " ), lua_pcall(0000) failed : "), 1);
    EXPECT_EQ(Attr(m, QRL_PTR_TAG), "");
}

TEST_F(StepProtocol, StepResultsBecomeTheNextTag) {
    struct Case {
        const char* result;
        const char* tag;
        bool mismatch;
    };
    const Case cases[] = {
        {"nil", "0000", true},
        {"{}", "0000", true},
        {"true", "0000", true},
        {"''", "", false},
        {"12", "12", false},
        {"'next'", "next", false},
        {"12.0", qrl_lua::kIsLuaJit ? "12" : "12.0", false},
        // A text the tag attribute cannot keep as it is names no step.
        {"('A'):rep(256)", "0000", true},
        {"'a>b'", "0000", true},
        {"'a\\nb'", "0000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Log().Clear();
        GearPtr m = Started(std::string("function qrl_chip0000(m, gb) SetChipMode(gb, m, 4) return ") + c.result + " end");
        EXPECT_TRUE(GetQRLInput(m, board));
        EXPECT_EQ(Attr(m, QRL_PTR_TAG), c.tag);
        EXPECT_EQ(Log().Has("ERROR: GetQRLInput( " + Mek(m) + " ), lua_call(0000) result mismatch."), c.mismatch);
        RemoveGear(board->Meks, m);
    }
}

TEST_F(StepProtocol, ModesAndCounts) {
    // No mode: exactly 1000 counted steps.
    GearPtr plain = Started("function qrl_chip0000() n = n + 1 return '0000' end");
    EXPECT_TRUE(GetQRLInput(plain, board));
    EXPECT_EQ(ChipGlobal(plain, "n"), "1000");
    EXPECT_EQ(Attr(plain, QRL_CHIPMODE_LOOPCOUNT_TAG), "1000");
    // Mode 1 in the first step is counted; the next mode-1 step ends it.
    GearPtr loop = Started(R"(
        function qrl_chip0000(m, gb) n = n + 1 SetChipMode(gb, m, 1) return 'work' end
        function qrl_chipwork(m, gb) n = n + 1 return '0000' end)");
    EXPECT_TRUE(GetQRLInput(loop, board));
    EXPECT_EQ(ChipGlobal(loop, "n"), "3");
    EXPECT_EQ(Attr(loop, QRL_PTR_TAG), "work");
    // Mode 4 ends the decision after its step.
    GearPtr exec = Started("function qrl_chip0000(m, gb) n = n + 1 SetChipMode(gb, m, 4) return '0000' end");
    EXPECT_TRUE(GetQRLInput(exec, board));
    EXPECT_EQ(ChipGlobal(exec, "n"), "1");
}

TEST_F(StepProtocol, ModeTwoForeverStopsAtTheStepLimit) {
    QRL_LIMITS.MillisecondsPerDecision = 0;  // the step limit, not the clock (sanitizer builds are slow)
    GearPtr m = Started("function qrl_chip0000(m, gb) n = n + 1 SetChipMode(gb, m, 2) return '0000' end");
    GearPtr other = Started("function qrl_chip0000(m, gb) n = n + 1 SetChipMode(gb, m, 4) return '0000' end");
    EXPECT_FALSE(GetQRLInput(m, board));
    EXPECT_EQ(m->QRL, nullptr);
    EXPECT_TRUE(Log().Has("ERROR: " + Mek(m) +
                          " chip closed: it passed the limit of 10000 steps per decision. The default chip drives "
                          "the mecha for the rest of this scene."));
    EXPECT_EQ(Attr(m, QRL_FILENAME_TAG), "QRLsteps") << "the mecha keeps its chip for later scenes";
    EXPECT_TRUE(GetQRLInput(other, board));
    EXPECT_EQ(ChipGlobal(other, "n"), "1");
}

TEST_F(StepProtocol, NoEnemyNoStep) {
    GearPtr m = Started("function qrl_chip0000() n = n + 1 return '0000' end");
    RemoveGear(board->Meks, enemy_);
    SetNAtt(m->NA, NAG_LOCATION, NAS_TEAM, 1);  // the only gear left is the player's
    SetSAtt(m->SA, "QRL_ChipMode_LoopCount <7>");
    EXPECT_TRUE(GetQRLInput(m, board));
    EXPECT_EQ(ChipGlobal(m, "n"), "0");
    EXPECT_EQ(Attr(m, QRL_CHIPMODE_LOOPCOUNT_TAG), "0");
}

TEST_F(StepProtocol, AMissingSubroutineIsNamed) {
    GearPtr m = Started("function qrl_chip0000() return '_Subroutine_aim' end");
    EXPECT_FALSE(GetQRLInput(m, board));
    const std::string line = "ERROR: At " + Mek(m) + ", Subroutine \"aim\" was not found.";
    EXPECT_TRUE(Log().Has(line));
    EXPECT_EQ(scripted::MessageLog().back(), "> " + line);
    EXPECT_EQ(Attr(m, QRL_PTR_TAG), "_Subroutine_aim");
}

TEST_F(StepProtocol, ALongErrorMessageIsCut) {
    GearPtr m = Started("function qrl_chip0000() error(string.rep('x', 100000), 0) end");
    EXPECT_FALSE(GetQRLInput(m, board));
    const std::string head = "ERROR: GetQRLInput( " + Mek(m) + " ), lua_pcall(0000) failed : ";
    ASSERT_EQ(Log().LinesStartingWith(head).size(), 1u);
    EXPECT_EQ(Log().LinesStartingWith(head)[0], head + std::string(1024, 'x'));
}

TEST_F(StepProtocol, AFailingStepIsShownOncePerTag) {
    GearPtr m = Started(R"(
        function qrl_chip0000() error('broken', 0) end
        function qrl_chipok(m, gb) SetChipMode(gb, m, 4) return '0000' end)");
    const std::string line = "ERROR: GetQRLInput( " + Mek(m) + " ), lua_pcall(0000) failed : broken";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(GetQRLInput(m, board));
    EXPECT_EQ(Log().Count(line), 5);
    EXPECT_EQ(std::count(scripted::MessageLog().begin(), scripted::MessageLog().end(), "> " + line), 1);
    // Another tag is shown; after a good step the old one is shown again.
    SetSAtt(m->SA, "QRL_TAG <missing>");
    EXPECT_FALSE(GetQRLInput(m, board));
    SetSAtt(m->SA, "QRL_TAG <ok>");
    EXPECT_TRUE(GetQRLInput(m, board));
    EXPECT_FALSE(GetQRLInput(m, board));
    EXPECT_EQ(std::count(scripted::MessageLog().begin(), scripted::MessageLog().end(), "> " + line), 2);
    EXPECT_EQ(Log().Count(line), 6);
}

}  // namespace
