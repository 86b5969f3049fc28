// Host functions for weapons, range, sight, lookup and character values:
// each compared with its routine on one fixture (arguments chosen so that a
// swapped pair gives a different answer), and the edge cases of the pilot
// search, the unique-id lookup and the truth values of ReadyToFire.
#include <gtest/gtest.h>

#include "combat/action.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "script/interact.h"
#include "tests/chips/hostcall.h"

namespace {

using hvtest::HostCallTest;

class HostWeapons : public HostCallTest {
protected:
    void SetUp() override {
        HostCallTest::SetUp();
        pilot = LocatePilot(m);
        epilot = LocatePilot(enemy);
        // Its kind and size decide what the range, fire and lookup calls below find; it lies under
        // the first subcomponent, so SeekGear and SeekGearByName have to go down the tree.
        weapon = Sub(m->SubCom, GG_WEAPON, GS_BALLISTIC, 7);
        // The short range makes RangeCheck answer differently for the two targets, the near mecha
        // and the distant enemy.
        weapon->Stat[STAT_RANGE] = 5;
        SetSAtt(weapon->SA, "NAME <Gun>");
        near = PilotedMecha(3, "Dee", 13, 10);
        // One gear has the unique id 42. The others have none, which reads as 0, so a lookup of 0
        // must answer nil and not the first gear without an id.
        SetNAtt(enemy->NA, NAG_EPISODEDATA, NAS_UID, 42);
        // Set on one of the two pilots alone, so that IsSexy depends on who is asked about whom.
        SetNAtt(pilot->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE, NAV_RT_ANYONE);
        Name("pilot", pilot);
        Name("epilot", epilot);
        Name("weapon", weapon);
        Name("near", near);
    }
    GearPtr pilot = nullptr, epilot = nullptr, weapon = nullptr, near = nullptr;
};

// Works like a table of questions: the C++ routine fills the right column, or a fixed name where
// one gear must be found, and the chip's answers are compared row by row. The calls with near and
// enemy differ in the target alone, so a host function that mixes up its gears is caught.
TEST_F(HostWeapons, EachFunctionAnswersAsItsRoutine) {
    struct Row {
        std::string call;
        std::string expected;
    };
    // CheckConversionSystem takes one argument from the chip but two in C++; the chip's form
    // stands for the call with false.
    const std::vector<Row> rows = {
        {"CheckConversionSystem(m)", ShownBool(CheckConversionSystem(m, false))},
        {"ReadyToFire(gb, m, weapon, true, true, true)", ShownBool(ReadyToFire(gb, m, weapon, true, true, true))},
        {"ReadyToFire(gb, m, weapon, false, false, false)",
         ShownBool(ReadyToFire(gb, m, weapon, false, false, false))},
        {"ReadyToFire(gb, m, weapon, true, false, true)", ShownBool(ReadyToFire(gb, m, weapon, true, false, true))},
        {"Range_MM(gb, m, enemy)", ShownInt(Range(gb, m, enemy))},
        {"Range_MM(gb, m, near)", ShownInt(Range(gb, m, near))},
        {"WeaponRange(gb, weapon)", ShownInt(WeaponRange(gb, weapon))},
        {"RangeCheck_Mek(gb, m, weapon, near)", ShownBool(RangeCheck(gb, m, weapon, near))},
        {"RangeCheck_Mek(gb, m, weapon, enemy)", ShownBool(RangeCheck(gb, m, weapon, enemy))},
        {"RangeArcCheck_Mek(gb, m, weapon, near)", ShownBool(RangeArcCheck(gb, m, weapon, near))},
        {"RangeArcCheck_Mek(gb, m, weapon, enemy)", ShownBool(RangeArcCheck(gb, m, weapon, enemy))},
        {"LocatePilot(m)", "[pilot]"},
        {"LocatePilot(pilot)", "[pilot]"},
        {"LocatePilot(weapon)", LocatePilot(weapon) == pilot ? "[pilot]" : "[nil]"},
        {"GearOperational(m)", ShownBool(GearOperational(m))},
        {"GearActive(m)", ShownBool(GearActive(m))},
        {"GearActive(weapon)", ShownBool(GearActive(weapon))},
        {"TeamCanSeeTarget(gb, 2, near)", ShownBool(TeamCanSeeTarget(gb, 2, near))},
        {"TeamCanSeeTarget(gb, 4, near)", ShownBool(TeamCanSeeTarget(gb, 4, near))},
        {"MekCanSeeTarget(gb, m, near)", ShownBool(MekCanSeeTarget(gb, m, near))},
        {"MekCanSeeTarget(gb, m, enemy)", ShownBool(MekCanSeeTarget(gb, m, enemy))},
        {"LocateMekByUID(gb, 42)", "[enemy]"},
        {"LocateMekByUID(gb, 0)", "[nil]"},
        {"LocateMekByUID(gb, 43)", "[nil]"},
        {"SeekGear(m, 4, 2)", "[weapon]"},
        {"SeekGear(m, 4, 9)", "[nil]"},
        {"SeekGearByName(m, 'Gun')", "[weapon]"},
        {"SeekGearByName(m, 'Sword')", "[nil]"},
        {"CharCurrentMental(pilot)", ShownInt(CharCurrentMental(pilot))},
        {"ReactionTime(m)", ShownInt(ReactionTime(m))},
        {"ReactionTime(pilot)", ShownInt(ReactionTime(pilot))},
        {"IsSexy(pilot, epilot)", ShownBool(IsSexy(pilot, epilot))},
        {"IsSexy(epilot, pilot)", ShownBool(IsSexy(epilot, pilot))},
    };
    std::vector<std::string> calls;
    for (const Row& row : rows) calls.push_back(row.call);
    const std::vector<std::string> answers = ShowAll(calls);
    ASSERT_EQ(answers.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(answers[i], rows[i].expected) << rows[i].call;
    // A refused call would have logged an error, so none of the false or nil answers comes from a
    // refusal.
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
    // The fixture tells the arguments apart.
    EXPECT_NE(ReadyToFire(gb, m, weapon, true, true, true), ReadyToFire(gb, m, weapon, false, false, false));
    // If both targets were in range, or neither, the rows above could not show which gear the host
    // function passed on.
    EXPECT_NE(RangeCheck(gb, m, weapon, near), RangeCheck(gb, m, weapon, enemy));
    EXPECT_NE(IsSexy(pilot, epilot), IsSexy(epilot, pilot));
    // Ties the plain numbers 4 and 2 in the Lua call to the gear kind and the weapon type they
    // stand for.
    EXPECT_EQ(SeekGear(m, GG_WEAPON, GS_BALLISTIC), weapon);
}

TEST_F(HostWeapons, PilotSearchTakesTheLastMatchOfTheListOnly) {
    // A second pilot with the name of the first, in a mecha that comes later in the list, so the
    // search has two matches to choose from.
    GearPtr twin = PilotedMecha(3, "Bo Li", 30, 30);
    GearPtr gone = PilotedMecha(2, "Eve", 31, 30);
    Name("twin", twin);
    // Upper and lower case do not matter, and the later match wins. The search runs from the given
    // gear onward: from m it reaches the enemy, from twin it no longer does. Eve's mecha was never
    // given a Lua name, so it shows as a plain [ref].
    EXPECT_EQ(ShowAll({"SeekGearByPilotName(GB_Meks(gb), 'Bo Li')", "SeekGearByPilotName(GB_Meks(gb), 'bO lI')",
                       "SeekGearByPilotName(m, 'Cy')", "SeekGearByPilotName(twin, 'Cy')",
                       "SeekGearByPilotName(GB_Meks(gb), 'Eve')", "SeekGearByPilotName(GB_Meks(gb), 'Tester')"}),
              (std::vector<std::string>{"[twin]", "[twin]", "[enemy]", "[nil]", "[ref]", "[nil]"}));
    // The only match marked for disposal: none.
    gone->G = GG_DISPOSEGEAR;
    // The gear is still in the list, but its kind now marks it for disposal and the search passes
    // over it.
    EXPECT_EQ(Show("SeekGearByPilotName(GB_Meks(gb), 'Eve')"), "[nil]");
    // Gives the mecha its kind back before the fixture takes the board apart.
    gone->G = GG_MECHA;
}

TEST_F(HostWeapons, TruthValuesAreBooleansOnly) {
    // Lua treats 1, 0 and 'true' as true in a condition, but the host function wants real
    // booleans. A missing or nil argument is refused too and does not count as false.
    for (const char* call : {"ReadyToFire(gb, m, weapon, 1, true, true)", "ReadyToFire(gb, m, weapon, true, 0, true)",
                             "ReadyToFire(gb, m, weapon, true, true, 'true')", "ReadyToFire(gb, m, weapon, true, true)",
                             "ReadyToFire(gb, weapon, m, true, true, nil)"}) {
        EXPECT_EQ(Show(call), "[]") << call;
        // The count is 1 on each pass, so it covers the latest call and does not add up over the
        // loop.
        EXPECT_EQ(Refused("ReadyToFire"), 1) << call;
    }
}

TEST_F(HostWeapons, WrongKindsAreRefused) {
    struct Row {
        const char* call;
        const char* name;
    };
    // Each row breaks one rule: a gear in place of the board or the reverse, a missing argument, a
    // fraction, or a text or nil of the wrong type. The second column names the function whose
    // refusal is counted.
    for (const Row& row : std::vector<Row>{{"Range_MM(m, m, enemy)", "Range_MM"},
                                           {"WeaponRange(gb)", "WeaponRange"},
                                           {"TeamCanSeeTarget(gb, 2.5, enemy)", "TeamCanSeeTarget"},
                                           {"LocateMekByUID(gb, 'x')", "LocateMekByUID"},
                                           {"SeekGear(m, 4)", "SeekGear"},
                                           {"SeekGearByName(m, nil)", "SeekGearByName"},
                                           {"SeekGearByPilotName(gb, 'Bo Li')", "SeekGearByPilotName"},
                                           {"IsSexy(m)", "IsSexy"}}) {
        // There the call succeeds, so the row has no refusal to check.
        if (qrl_lua::kIsLuaJit && std::string(row.name) == "TeamCanSeeTarget") continue;  // 2.5 is taken as 2
        // A refused call gives no value, so the text is [] and a chip that stores the result gets
        // nil.
        EXPECT_EQ(Show(row.call), "[]") << row.call;
        EXPECT_EQ(Refused(row.name), 1) << row.call;
    }
}

}  // namespace
