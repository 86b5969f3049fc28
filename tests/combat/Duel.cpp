// Two piloted mecha from the shipped designs trade attacks through the
// front end on a fixed board: the same seed gives the same game, and the
// shipped data and messages are all found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"

namespace {

// Plays one duel twice from the same seed and compares the two records. SetUp loads the property,
// macro and ability data and points the scripted front end at Attack_History. Piloted builds each
// side, and Play alternates the shots and returns the messages, triggers and attack count as a
// Run. Play first clears the front end, the triggers and the board, because both runs share them
// and must start from the same state.
class Duel : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 2;
        scene->V = 2;
        gb->ComTime = 0;
        DEBUG_MEMORYLEAK = false;
        ResetHvParserModule();
        InitHvPropModule();
        LoadParserMacros();
        InitAbilityModule();
        scripted::Reset();
        scripted::UseAttackHistory(&Attack_History);
    }
    void TearDown() override {
        scripted::Reset();
        ResetAbilityModule();
        ResetHvParserModule();
        ResetHvPropModule();
        CombatTest::TearDown();
    }
    // A shipped design with a pilot in its cockpit, on the board.
    GearPtr Piloted(const std::string& file, int16_t x, int32_t team) {
        GearPtr m = LoadFile(file, DESIGN_DIRECTORY);
        EXPECT_NE(m, nullptr) << file;
        if (m == nullptr) return nullptr;
        // Only the first gear loaded is wanted, so its siblings are freed before the mecha joins
        // the board list.
        DisposeGear(m->Next);
        GearPtr cockpit = SeekGear(m, GG_COCKPIT, 0, false);
        EXPECT_NE(cockpit, nullptr);
        GearPtr pilot = BodiedCharacter(12);
        // Mecha gunnery and mecha piloting.
        SetNAtt(pilot->NA, NAG_SKILL, 1, 5);
        SetNAtt(pilot->NA, NAG_SKILL, 5, 5);
        Seat(cockpit, pilot);
        Place(m, x, 5, team);
        Move(m, MM_WALK, NAV_STOP);
        AppendGear(gb->Meks, m);
        return m;
    }
    void Seat(GearPtr cockpit, GearPtr pc) {
        // The pilot leaves gears_ before it enters the cockpit, so that one gear is not linked in
        // two places at once.
        DelinkGear(gears_, pc);
        InsertSubCom(cockpit, pc);
    }
    // The first weapon of the tree that may fire now.
    GearPtr ReadyWeapon(GearPtr mek, GearPtr list) {
        // The search goes depth first: the gear itself, its SubCom, its InvCom, then the next
        // sibling. The root mek is passed down unchanged because ReadyToFire takes it beside the
        // weapon.
        for (GearPtr g = list; g != nullptr; g = g->Next) {
            if (g->G == GG_WEAPON && ReadyToFire(gb, mek, g)) return g;
            if (GearPtr w = ReadyWeapon(mek, g->SubCom)) return w;
            if (GearPtr w = ReadyWeapon(mek, g->InvCom)) return w;
        }
        return nullptr;
    }
    struct Run {
        std::vector<std::string> log;
        std::vector<std::string> triggers;
        int attacks = 0;
    };
    Run Play(uint64_t seed) {
        Run run;
        scripted::Reset();
        scripted::UseAttackHistory(&Attack_History);
        DisposeSAtt(gb->Trig);
        DisposeGear(gb->Meks);
        GearPtr a = Piloted("Wisp.txt", 4, 1);
        GearPtr b = Piloted("Kestrel.txt", 7, 2);
        if (a == nullptr || b == nullptr) return run;
        // Seeding comes after both mecha are built, so draws made while building cannot shift the
        // sequence the shots use.
        SeedRandom(seed);
        for (int i = 0; i < 20; ++i) {
            // The clock moves even when a turn is skipped: it runs from 30 to 600, and each side's
            // turns are 60 apart.
            gb->ComTime += 30;
            GearPtr shooter = i % 2 == 0 ? a : b;
            GearPtr target = i % 2 == 0 ? b : a;
            GearPtr weapon = ReadyWeapon(shooter, shooter->SubCom);
            if (weapon == nullptr || !GearOperational(shooter)) continue;
            AttackerFrontEnd(gb, shooter, weapon, target, 0);
            ++run.attacks;
        }
        run.log = scripted::MessageLog();
        run.triggers = Triggers();
        return run;
    }
};

TEST_F(Duel, TheSameSeedGivesTheSameGame) {
    hvtest::LogCapture log;
    const Run first = Play(1234);
    const Run second = Play(1234);
    // At least half of the 20 turns must fire, or two idle games would pass as equal. A design
    // that fails to load leaves the count at 0 and is caught here too.
    EXPECT_GE(first.attacks, 10);
    EXPECT_FALSE(first.log.empty());
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.triggers, second.triggers);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Not Found"), std::string::npos) << line;
}

}  // namespace
