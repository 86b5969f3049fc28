// Gear information through the recording seams of text and picture
// drawing: the target panel's choice by kind, the armour and damage texts
// of worn-out items, the top speed of an immobile mecha, the mecha
// picture's fallback in team colours, the generic name line of a weapon,
// the player's panel of gears that have none, and thirty frames of every
// panel on shipped designs.
#include <gtest/gtest.h>

#include <string>

#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlzones.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "tests/gfx/paneltest.h"
#include "tests/support/logcapture.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

// Panels are drawn into fixed zones, and the tests read back what was recorded instead of looking
// at pixels: texts with their place and colour in the fixture's list, pictures in a DrawRecorder.
// The list of texts grows with each drawing, so a test that draws twice clears it in between, or
// the earlier panel's lines would answer for the later one. The last test judges the log instead,
// over designs loaded from files.
const SDL_Rect TARGET{570, 170, 220, 150};
const SDL_Rect LONGZONE{200, 20, 400, 500};

class GearInfo : public paneltest::PanelTest {
protected:
    // Counts whole texts only: a name inside a longer line does not count, which lets the weapon
    // test tell a line of its own from a mention.
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (const PanelTextRecord& t : texts) n += t.Text == text ? 1 : 0;
        return n;
    }
};

TEST_F(GearInfo, TargetPanelByKind) {
    // The kit's S picks the skill whose name is shown and its V is the number before "DP". The
    // leading :: on the calls is needed because inside these tests the bare name GearInfo means
    // the fixture class.
    GearPtr kit = Top(GG_REPAIRFUEL, 15, 40);  // Mecha Repair
    ::GearInfo(kit, TARGET, gb);
    EXPECT_EQ(Exact(I18N_Name("SkillMan", SKILLMAN[15].Name)).Color, UIColor::BrightYellow);
    EXPECT_TRUE(Shown("40 DP"));
    EXPECT_FALSE(Shown("[")) << "no armour line on a kit";

    struct Case {
        const char* what;
        int16_t kind, s, v;
    };
    for (const Case& c : {Case{"ammunition", GG_AMMO, 0, 5}, Case{"prop", GG_PROP, 0, 3},
                          Case{"team", GG_TEAM, 2, 7}}) {
        texts.clear();
        GearPtr g = Top(c.kind, c.s, c.v);
        ::GearInfo(g, TARGET, gb);
        EXPECT_TRUE(Shown("[")) << c.what << " gets the generic panel";
        // The line of raw numbers "kind,s,v" is expected just for a kind below zero, as in the
        // team's "-4,2,7"; for other kinds it must be absent.
        EXPECT_EQ(Shown(std::to_string(c.kind) + "," + std::to_string(c.s) + "," + std::to_string(c.v)), c.kind < 0)
            << c.what;
    }
    texts.clear();
    GearPtr team = Top(GG_TEAM, 2, 7);
    ::GearInfo(team, TARGET, gb);
    EXPECT_EQ(Find("-4,2,7").Dest.x, TARGET.x + TARGET.w / 2);
    EXPECT_EQ(Find("-4,2,7").Color, UIColor::StdWhite);
}

TEST_F(GearInfo, ArmourlessAndDestroyedItemsInKO) {
    // Armour worn away to nothing.
    GearPtr plate = Top(GG_EXARMOR, GS_BODY, 2);
    ASSERT_GT(GearMaxArmor(plate), 0);
    // Damage equal to the full armour leaves none. The assertion before it makes sure there was
    // some to lose, so this differs from the swag below, which never had armour; both must show
    // the same dash.
    SetNAtt(plate->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, GearMaxArmor(plate));
    ::GearInfo(plate, TARGET, gb);
    // Find takes a part of a text and gives the whole record, so comparing its Text checks the
    // complete line.
    EXPECT_EQ(Find("[").Text, "[-] ");
    EXPECT_EQ(Find("[").Color, UIColor::StatusKO);
    EXPECT_EQ(Find("[").Dest.x, TARGET.x + 1);

    GearPtr thing = Top(GG_SWAG, 0, 1);
    ASSERT_LE(GearCurrentArmor(thing), 0);
    texts.clear();
    ::GearInfo(thing, TARGET, gb);
    EXPECT_EQ(Find("[").Text, "[-] ") << "never armoured";
    Wreck(thing);
    texts.clear();
    ::GearInfo(thing, TARGET, gb);
    EXPECT_TRUE(Shown("- DP"));
    EXPECT_EQ(Find("- DP").Color, UIColor::StatusKO);
    EXPECT_EQ(Find("- DP").Dest.x, TARGET.x + TARGET.w / 2);
}

TEST_F(GearInfo, RemovedGearDrawsNothingUnlessDebugging) {
    GearPtr thing = Top(GG_SWAG, 0, 1);
    // This kind marks a gear as removed. The gear itself still exists, so the debug view can draw
    // it and the kind can be put back at the end.
    thing->G = -32767;
    ::GearInfo(thing, TARGET, gb);
    EXPECT_TRUE(texts.empty());
    ::GearInfo(thing, TARGET, gb, true);
    EXPECT_TRUE(Shown("[")) << "the debug view shows it with the generic panel";
    thing->G = GG_SWAG;
}

TEST_F(GearInfo, ImmobileMechaHasTopSpeedZero) {
    GearPtr mek = Top(GG_MECHA, GS_BATTROID, 5);
    // A body is the only module, so nothing can move the mecha. The whole battroid further down is
    // the counterpart: its speed must not read 0.
    Sub(mek, GG_MODULE, GS_BODY, 5);
    LongformGearInfo(mek, gb, LONGZONE);
    EXPECT_EQ(Find(MsgString("MAX_SPEED")).Text, MsgString("MAX_SPEED") + "0");
    EXPECT_EQ(Find(MsgString("MAX_SPEED")).Dest.x, LONGZONE.x + 175);

    texts.clear();
    Mek walker = Battroid();
    LongformGearInfo(walker.mecha, gb, LONGZONE);
    EXPECT_NE(Find(MsgString("MAX_SPEED")).Text, MsgString("MAX_SPEED") + "0");
    EXPECT_TRUE(Shown(MoveDesc(walker.mecha, MM_WALK)));
    const std::string enc = I18N_MsgString("LFGI_ForMecha", "Enc:");
    // The encumbrance text has two # marks, filled from the inside out: first the mass carried,
    // then the capacity, which is twice the encumbrance less one, so 10 would give 19. The check
    // for a left-over # catches a text with more marks than values.
    const std::string load = ReplaceHash(ReplaceHash(enc, MakeMassString(EquipmentMass(walker.mecha), walker.mecha->Scale)),
                                         MakeMassString(2 * GearEncumberance(walker.mecha) - 1, walker.mecha->Scale));
    EXPECT_EQ(load.find('#'), std::string::npos);
    EXPECT_TRUE(Shown(load)) << "load and capacity in the encumbrance line";
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("LFGI_ForMecha", "MV:"), SgnStr(MechaManeuver(walker.mecha)))));
}

TEST_F(GearInfo, MissingMechaPictureFallsBackInTeamColours) {
    Mek m = Battroid();
    SetSAtt(m.mecha->SA, "SDL_PORTRAIT <no_such_picture.png>");
    // Nine numbers, three for each of three colours; they must reach the substitute picture
    // unchanged.
    SetSAtt(m.mecha->SA, "SDL_COLORS <200 0 0 0 200 0 0 0 200>");
    arttest::DrawRecorder rec;
    LongformGearInfo(m.mecha, gb, LONGZONE);
    const auto drawn = rec.Of("mecha_noimage.png");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Color, "200 0 0 0 200 0 0 0 200");
    EXPECT_EQ(drawn[0].Dest.x, LONGZONE.x);
    EXPECT_EQ(drawn[0].Frame, 0);
    EXPECT_TRUE(Shown(std::to_string(PercentDamaged(m.mecha)) + "%"));
}

TEST_F(GearInfo, WeaponsGenericNameOnlyWhenItDiffers) {
    GearPtr gun = Top(GG_WEAPON, GS_BALLISTIC, 5);
    const std::string generic = GenericName(gun);
    // An unnamed gun is called by its generic name, so a separate generic line would make the
    // count 2.
    ASSERT_EQ(GearName(gun), generic);
    LongformGearInfo(gun, gb, LONGZONE);
    EXPECT_EQ(Count(generic), 1u) << "the title only";
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("LFGI_ForItems", "Mass:"), MassString(gun))));

    SetSAtt(gun->SA, "NAME <Thunder>");
    texts.clear();
    LongformGearInfo(gun, gb, LONGZONE);
    // The count is 1 here as well, but for another reason: the title now carries the gun's own
    // name and the generic name has a line to itself. The colour and the first text tell the two
    // cases apart.
    EXPECT_EQ(Count(generic), 1u);
    EXPECT_EQ(Find(generic).Color, UIColor::InfoGreen);
    EXPECT_EQ(texts.front().Text, FullGearName(gun));
}

TEST_F(GearInfo, PlayersPanelOfAPropOrASceneIsEmpty) {
    GearPtr prop = Top(GG_PROP, 0, 3);
    arttest::DrawRecorder rec;
    // CZONE is a global that the panel sets when it has something to draw. The copy shows that a
    // prop, a scene and null all return before that; the character below shows the zone being set.
    const SDL_Rect before = CZONE;
    DisplayPCInfo(prop, gb);
    DisplayPCInfo(scene, gb);
    DisplayPCInfo(nullptr, gb);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(rec.All().empty());
    EXPECT_EQ(CZONE.x, before.x) << "the zone untouched";

    GearPtr pc = BodiedCharacter();
    DisplayPCInfo(pc, gb);
    EXPECT_EQ(texts.front().Text, "Tester");
    EXPECT_EQ(CZONE.x, ZoneRect(UIZone::ZONE_PCINFO).x);
}

TEST_F(GearInfo, QuickWeaponLineAndTargetZone) {
    GearPtr gun = Top(GG_WEAPON, GS_BALLISTIC, 5);
    QuickWeaponInfo(gun);
    EXPECT_EQ(Find(GearName(gun)).Text, GearName(gun) + " " + WeaponDescription(gun));
    texts.clear();
    DisplayTargetInfo(gun, gb, UIZone::ZONE_TARGETINFO);
    EXPECT_EQ(CZONE.x, ZoneRect(UIZone::ZONE_TARGETINFO).x);
    EXPECT_TRUE(Shown("["));
}

TEST_F(GearInfo, ThirtyFramesOfEveryPanelOnShippedDesignsLogNothingMissing) {
    // The parser's set-up comes before the first LoadFile, since the designs are read through it.
    ResetHvParserModule();
    InitHvPropModule();
    LoadParserMacros();
    GearPtr meks = LoadFile("Kestrel.txt", DESIGN_DIRECTORY);
    GearPtr items = LoadFile("PC_Equipment.txt", DESIGN_DIRECTORY);
    ASSERT_NE(meks, nullptr);
    ASSERT_NE(items, nullptr);
    AppendGear(gears_, meks);
    AppendGear(gears_, items);
    GearPtr pc = BodiedCharacter();
    SetSAtt(pc->SA, "JOB <Medic>");
    SetSAtt(pc->SA, "BIO1 <A field medic.>");
    GearPtr kit = Top(GG_REPAIRFUEL, 23, 20);
    GearPtr team = Top(GG_TEAM, 1, 0);
    // Capture starts after loading, so only messages logged while drawing are judged.
    hvtest::LogCapture log;
    for (int frame = 0; frame < 30; ++frame) {
        // Moving the phase on makes the rounds successive frames of animation instead of one frame
        // drawn thirty times.
        ++ANIMATION_PHASE;
        DisplayPCInfo(meks, gb);
        DisplayPCInfo(pc, gb);
        for (GearPtr g : {meks, pc, kit, team, scene, items}) {
            DisplayTargetInfo(g, gb, UIZone::ZONE_TARGETINFO);
            LongformGearInfo(g, gb, UIZone::ZONE_BPINFO);
        }
        // Follows Next from the first item, so it visits siblings and not the parts inside them;
        // gears other than weapons are passed over.
        for (GearPtr g = items; g != nullptr; g = g->Next) {
            if (g->G == GG_WEAPON) QuickWeaponInfo(g);
        }
    }
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
