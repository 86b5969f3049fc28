// Headless chip battles: six mecha of the shipped designs, piloted by the
// shipped mecha pilot archetype, in two enemy teams (2 and 3: no chip
// pause, no viewer), each driven by the shipped default chip for 600 game
// seconds on the scene harness.  Both sides attack and take damage, no
// host function or step reports an error, nothing shipped is missing, and
// the same seeds give the same captured log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "chips/qrl.h"
#include "core/gears.h"
#include "core/ui4hv.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// An open map of plain ground, written as a map record file.
std::string OpenMapFile() {
    return hvtest::WriteOpenGroundMap(hvtest::Root() + "/chip-battle.map");
}

struct Side {
    int32_t team;
    int16_t x, facing;
};
constexpr const char* DESIGNS[6] = {"Kestrel", "Prowler", "Bulwark", "Skylance", "Warthorn", "Wisp"};

struct Outcome {
    std::vector<std::string> messages, errors;
    int32_t damage[2] = {0, 0};  // hit points lost per team (2, 3)
    int attacks[2] = {0, 0};     // attack messages per team
    int decisions = 0;
    bool operator==(const Outcome& o) const {
        return messages == o.messages && errors == o.errors && damage[0] == o.damage[0] &&
               damage[1] == o.damage[1] && decisions == o.decisions;
    }
};

// Structure and armour points lost anywhere in the tree.
int32_t DamageTaken(GearPtr g);
int32_t DamageTakenList(GearPtr list) {
    int32_t sum = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) sum += DamageTaken(g);
    return sum;
}
int32_t DamageTaken(GearPtr g) {
    return NAttValue(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE) + NAttValue(g->NA, NAG_DAMAGE, NAS_ARMORDAMAGE) +
           DamageTakenList(g->SubCom) + DamageTakenList(g->InvCom);
}

Outcome Battle(uint64_t seed) {
    SceneHarness h(seed);
    h.Seed(seed);
    EXPECT_NE(h.BuildMapBoard(OpenMapFile(), 2), nullptr);
    GameBoard* gb = h.Board();
    gb->CampaignName = "Arena";
    std::vector<GearPtr> meks;
    const Side sides[2] = {{2, 12, 0}, {3, 38, 4}};
    for (int i = 0; i < 6; ++i) {
        const Side& s = sides[i % 2];
        GearPtr g = h.PlaceDesign(std::string(DESIGNS[i]) + ".txt", DESIGNS[i], s.x, static_cast<int16_t>(16 + 6 * (i / 2)),
                                  s.team, "Mecha Pilot", s.facing);
        EXPECT_NE(g, nullptr) << DESIGNS[i];
        if (g != nullptr) meks.push_back(g);
    }
    std::vector<std::string> pilots;
    for (GearPtr g : meks) pilots.push_back(GearName(LocatePilot(g)));
    h.StartScene();
    EXPECT_TRUE(h.StartChips());
    for (GearPtr g : meks) EXPECT_NE(g->QRL, nullptr);
    h.ChipDriven = true;
    Outcome o;
    h.AfterDecision = [&](GearPtr) { ++o.decisions; };
    h.RunRealTime(600);
    h.EndChips(1);
    for (GearPtr g : meks) EXPECT_EQ(g->QRL, nullptr);
    o.messages = h.MessageLog();
    o.errors = h.Log.LinesStartingWith("ERROR");
    for (const std::string& line : h.Log.LinesStartingWith("")) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    for (size_t i = 0; i < meks.size(); ++i) o.damage[i % 2] += DamageTaken(meks[i]);
    for (const std::string& msg : o.messages) {
        for (size_t i = 0; i < pilots.size(); ++i) {
            if (msg.rfind("> " + pilots[i] + " attacks ", 0) == 0) ++o.attacks[i % 2];
        }
    }
    return o;
}

class ChipBattle : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        savedTrace_ = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
    }
    void TearDown() override { DEBUG_TRACEMACRO = savedTrace_; }

private:
    bool savedTrace_ = true;
};

TEST_F(ChipBattle, SixDefaultChipsFightRepeatably) {
    const Outcome first = Battle(11);
    EXPECT_GT(first.decisions, 60);
    EXPECT_GT(first.attacks[0], 0) << "team 2 attacks";
    EXPECT_GT(first.attacks[1], 0) << "team 3 attacks";
    EXPECT_GT(first.damage[0], 0) << "team 2 is hit";
    EXPECT_GT(first.damage[1], 0) << "team 3 is hit";
    EXPECT_TRUE(first.errors.empty()) << (first.errors.empty() ? "" : first.errors.front());
    const Outcome again = Battle(11);
    EXPECT_TRUE(again == first) << "the same seeds give the same log";
}

}  // namespace
