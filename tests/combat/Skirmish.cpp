// Two computer-driven characters of enemy teams, armed from the shipped
// equipment list, fight under the real-time loop until one of
// them is out of action: attacks are made, the shipped data and messages
// are all found, and the same seeds give the same fight.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/aibrain.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvholder.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

std::string OpenMapFile() {
    return hvtest::WriteOpenGroundMap(hvtest::Root() + "/skirmish-ground.map");
}

// Puts a copy of the named item of the equipment list into the first empty
// hand of the character.
bool Arm(GearPtr pc, const std::string& item) {
    GearPtr list = LoadFile("PC_Equipment.txt", DESIGN_DIRECTORY);
    GearPtr found = SeekGearByName(list, item);
    GearPtr copy = found == nullptr ? nullptr : CloneGear(found);
    DisposeGear(list);
    GearPtr hand = SeekGear(pc, GG_HOLDER, GS_HAND, false);
    if (copy == nullptr || hand == nullptr) {
        DisposeGear(copy);
        return false;
    }
    InsertInvCom(hand, copy);
    return true;
}

class Skirmish : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        savedTrace_ = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
    }
    void TearDown() override { DEBUG_TRACEMACRO = savedTrace_; }

    struct Outcome {
        std::vector<std::string> log, messages;
        int attacks = 0;
        int outOfAction = 0;
        int32_t seconds = 0;
    };
    static Outcome Fight(uint64_t seed) {
        Outcome o;
        SceneHarness h(seed);
        h.Seed(seed);
        EXPECT_NE(h.BuildMapBoard(OpenMapFile()), nullptr);
        GearPtr a = h.PlaceArchetype("Mercenary", 10, 20, 2);
        GearPtr b = h.PlaceArchetype("Mercenary", 18, 20, 3, 4);
        EXPECT_NE(a, nullptr);
        EXPECT_NE(b, nullptr);
        if (a == nullptr || b == nullptr) return o;
        EXPECT_TRUE(Arm(a, "Laser Pistol"));
        EXPECT_TRUE(Arm(b, "Service Pistol"));
        h.StartScene();
        // Every attack sets the attacker's initiative recharge anew.
        int total = 0;
        int32_t lastA = 0, lastB = 0;
        h.AfterDecision = [&](GearPtr) {
            const int32_t ra = NAttValue(a->NA, NAG_EPISODEDATA, NAS_INITRECHARGE);
            const int32_t rb = NAttValue(b->NA, NAG_EPISODEDATA, NAS_INITRECHARGE);
            total += (ra != lastA) + (rb != lastB);
            lastA = ra;
            lastB = rb;
        };
        o.seconds = h.RunRealTime(900, [&] { return !GearActive(a) || !GearActive(b); });
        o.attacks = total;
        o.outOfAction = !GearActive(a) + !GearActive(b);
        o.log = h.Log.Lines();
        o.messages = h.MessageLog();
        return o;
    }

private:
    bool savedTrace_ = true;
};

TEST_F(Skirmish, TwoArmedCharactersFightUntilOneIsOutOfAction) {
    const Outcome a = Fight(21);
    EXPECT_GE(a.attacks, 1);
    EXPECT_GE(a.outOfAction, 1) << "within " << a.seconds << " seconds";
    EXPECT_LE(a.seconds, 900);
    for (const std::string& line : a.log) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Label Not Found"), std::string::npos) << line;
    }
    const Outcome b = Fight(21);
    EXPECT_EQ(a.log, b.log) << "the same seeds give the same captured log";
    EXPECT_EQ(a.messages, b.messages);
    EXPECT_EQ(a.seconds, b.seconds);
}

}  // namespace
