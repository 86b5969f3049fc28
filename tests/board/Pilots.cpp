// Pilots and mecha: boarding, extracting, the mecha a pilot is named in,
// and the scene a gear belongs to.
#include <gtest/gtest.h>

#include "tests/support/boardmake.h"

namespace {

class Pilots : public hvtest::BoardTest {};

TEST_F(Pilots, BoardingTakesTheFirstCockpit) {
    Mek m = Battroid();
    GearPtr pc = BodiedCharacter();
    // Boarding links the character under the cockpit, so it must first leave the list it was
    // created in. A gear has one set of links and can't sit in two lists at once.
    DelinkGear(gears_, pc);
    EXPECT_TRUE(BoardMecha(m.mecha, pc));
    EXPECT_EQ(pc->Parent, m.cockpit);
    EXPECT_EQ(LocatePilot(m.mecha), pc);

    Mek empty = Battroid();
    // Without its cockpit the mecha offers no place to board. The refused character must keep a
    // null parent, which shows that a failed call doesn't leave it half attached.
    RemoveGear(empty.body->SubCom, empty.cockpit);
    GearPtr walker = BodiedCharacter();
    EXPECT_FALSE(BoardMecha(empty.mecha, walker)) << "no cockpit";
    EXPECT_EQ(walker->Parent, nullptr);
    EXPECT_FALSE(BoardMecha(nullptr, walker));
    EXPECT_FALSE(BoardMecha(empty.mecha, nullptr));
}

TEST_F(Pilots, ExtractingThePilot) {
    Piloted p = Mecha(3, 3, 1);
    EXPECT_EQ(ExtractPilot(p.pilot), nullptr) << "a character has no pilot to give";
    // The pilot comes back unlinked: no parent, and an empty cockpit behind it. Nothing else holds
    // it from then on, so the test has to dispose of it itself.
    GearPtr out = ExtractPilot(p.mek.mecha);
    ASSERT_EQ(out, p.pilot);
    EXPECT_EQ(out->Parent, nullptr);
    EXPECT_EQ(p.mek.cockpit->SubCom, nullptr);
    EXPECT_EQ(ExtractPilot(p.mek.mecha), nullptr);
    DisposeGear(out);
}

TEST_F(Pilots, AssociatingTakesTheNameOffOlderMecha) {
    Mek older = Battroid();
    Mek newer = Battroid();
    GearPtr pc = Character();  // named Tester
    // The upper-case value against the name Tester shows that the lookup ignores case.
    SetSAtt(older.mecha->SA, "pilot <TESTER>");
    EXPECT_EQ(FindPilotsMecha(gears_, pc), older.mecha);
    // Association also clears the entry on the older mecha. If it stayed, two mecha would name the
    // same pilot and the lookup could still return the old one.
    AssociatePilotMek(gears_, pc, newer.mecha);
    EXPECT_EQ(GearSAttValue(older.mecha, "pilot"), "");
    EXPECT_EQ(GearSAttValue(newer.mecha, "pilot"), "Tester");
    EXPECT_EQ(FindPilotsMecha(gears_, pc), newer.mecha);
    SetSAtt(pc->SA, "NAME <>");
    EXPECT_EQ(FindPilotsMecha(gears_, pc), nullptr) << "a nameless pilot has no mecha";
}

TEST_F(Pilots, SceneOfAGear) {
    scene->S = 4;
    // The climb goes from the module to the character and on to the scene, whose S is 4. The pilot
    // further down has no scene above it and is found through the board instead; the stray mecha
    // has neither, so the answer is 0.
    GearPtr inhabitant = hvtest::AddBare(scene->InvCom, scene, GG_CHARACTER);
    GearPtr part = hvtest::AddBareSub(inhabitant, GG_MODULE, 1);
    EXPECT_EQ(FindGearScene(part, gb), 4) << "through the parents";
    Piloted p = Mecha(5, 5, 1);
    EXPECT_EQ(FindGearScene(p.pilot, gb), 4) << "through the board's gears";
    Mek stray = Battroid();
    EXPECT_EQ(FindGearScene(stray.cockpit, gb), 0);
    EXPECT_EQ(FindGearScene(p.pilot, nullptr), 0);
    EXPECT_EQ(FindGearScene(nullptr, gb), 0);
}

TEST_F(Pilots, ActualSceneIsTheLastLiveMatch) {
    GearPtr adventure = NewGear(nullptr);
    adventure->G = GG_ADVENTURE;
    GearPtr first = hvtest::AddBareSub(adventure, GG_SCENE, 3);
    GearPtr second = hvtest::AddBareSub(adventure, GG_SCENE, 3);
    GearPtr marked = hvtest::AddBareSub(adventure, GG_SCENE, 3);
    hvtest::AddBareSub(adventure, GG_SCENE, 8);
    marked->G = GG_DISPOSEGEAR;
    // The fixture's scene is set aside and put back before the adventure is disposed of. Otherwise
    // the board would keep pointing at a freed gear.
    GearPtr own = gb->Scene;
    gb->Scene = first;
    // Starting from the first scene, the search must cover its siblings too. Of the three numbered
    // 3, the last is marked for disposal and passed over, so the second wins over the first.
    EXPECT_EQ(FindActualScene(gb, 3), second);
    EXPECT_EQ(FindActualScene(gb, 5), nullptr);
    gb->Scene = own;
    EXPECT_EQ(FindActualScene(nullptr, 3), nullptr);
    DisposeGear(adventure);
}

}  // namespace
