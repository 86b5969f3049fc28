// Changing form and purging parts: the conversion check over the arms and
// their carried gear, restricted changes, the subtype a form gives, parts
// coming off onto the board, and the two menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "kinds/damage.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsupport.h"
#include "player/backpack.h"
#include "player/pcaction.h"
#include "tests/support/boardmake.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace {

// The mecha under test has two forms and stands in form 1. Its abilities are plain string
// attributes, so a test changes a rule by overwriting one of them.
class Transformation : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        // A clock other than zero shows that a cost is added to the present time: a wait of 30
        // must give 1030.
        gb->ComTime = 1000;
        m = Mecha(10, 10, NAV_DEFPLAYERTEAM);
        mek = m.mek.mecha;
        SetSAtt(mek->SA, "TRANSFORMABLE <2>");
        SetSAtt(mek->SA, "TRANSFORM_CURRENT <1>");
        SetSAtt(mek->SA, "TRANSFORM_NAME_1 <Walker>");
        SetSAtt(mek->SA, "TRANSFORM_NAME_2 <Jet>");
        // The numbers are the form left and the form entered. No wait is given for the way back
        // from 2 to 1.
        SetSAtt(mek->SA, "TRANSFORM_WAIT_1_2 <20>");
    }
    void TearDown() override {
        SetProgramKind(savedKind);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        BoardTest::TearDown();
    }
    // The arm changes shape and holds conversion equipment as big as it.
    GearPtr TransformableArm() {
        SetSAtt(m.mek.arm->SA, "TRANSFORMABLE <1>");
        // A V equal to the arm's is just enough; one less fails in the case "smaller V". Each call
        // adds another piece, so a test needing a different state must start with a new arm.
        GearPtr conv = Sub(m.mek.arm, GG_SUPPORT, GS_CONVEQP, m.mek.arm->V);
        return conv;
    }
    int32_t CallTime() const { return NAttValue(mek->NA, NAG_ACTION, NAS_CALLTIME); }
    // Compares whole lines, so a form name such as "Jet" isn't found inside a longer message.
    static bool Said(const std::string& text) {
        for (const std::string& line : scripted::MessageLog())
            if (line == "> " + text) return true;
        return false;
    }
    Piloted m{};
    // Points into m. Whoever replaces m must set this again, as the equipment test does after each
    // case.
    GearPtr mek = nullptr;
    ProgramKind savedKind = ProgramKind::Graphical;
};

// The wait that counts leads out of the current form. Here 1 to 2 is zero and just 2 to 1 has a
// value, so even restricted changes don't help and no menu may open.
TEST_F(Transformation, WithoutANonZeroWaitFromTheCurrentFormItCanNotTransform) {
    SetSAtt(mek->SA, "TRANSFORM_WAIT_1_2 <0>");
    SetSAtt(mek->SA, "TRANSFORM_WAIT_2_1 <20>");  // from the other form only
    EXPECT_FALSE(CheckConversionSystem(mek, true));
    UserTransformation(gb, mek, true);
    EXPECT_TRUE(Said(I18N_MsgString("Transformation", "Can not transform")));
    EXPECT_TRUE(scripted::MenusOffered().empty());
}

TEST_F(Transformation, TheConversionEquipmentOfATransformableArmDecides) {
    struct Case {
        const char* what;
        int setup;  // 0 fine, 1 none, 2 destroyed, 3 smaller, 4 too light, 5 arm destroyed
        bool ok;
    };
    // One fault at a time is applied to an arm that would otherwise pass, so each failing case
    // points to a single cause.
    const Case cases[] = {{"intact and as big", 0, true},     {"missing", 1, false},
                          {"destroyed", 2, false},            {"smaller V", 3, false},
                          {"under a tenth of the mass", 4, false}, {"the arm destroyed", 5, false}};
    for (const Case& c : cases) {
        GearPtr conv = TransformableArm();
        // The equipment is unlinked before it is disposed of, so the arm's list isn't left
        // pointing at freed gear.
        if (c.setup == 1) DelinkGear(m.mek.arm->SubCom, conv), DisposeGear(conv);
        if (c.setup == 2) Wreck(conv);
        if (c.setup == 3) conv->V = m.mek.arm->V - 1;
        if (c.setup == 4) {
            // Heavy conversion armour makes the arm over ten times the
            // equipment's mass.
            Inv(m.mek.arm, GG_EXARMOR, GS_CONVERSION, 60);
        }
        if (c.setup == 5) Wreck(m.mek.arm);
        if (c.setup == 4) {
            // Confirms that the armour really brought the equipment under a tenth of the arm's
            // mass. Without this, a change in weights could let the case test something else.
            ASSERT_LT(10 * GearMass(conv), GearMass(m.mek.arm)) << c.what << " " << GearMass(conv);
        }
        EXPECT_EQ(CheckConversionSystem(mek, false), c.ok) << c.what;
        // The arm asked by itself must give the same verdict as the whole mecha.
        EXPECT_EQ(Check(m.mek.arm), c.ok) << c.what;
        // A fresh arm for the next case.
        m = Mecha(12, 12, NAV_DEFPLAYERTEAM);
        // The attributes sat on the old mecha, so the new one needs them again before the next
        // case can pass or fail for the right reason.
        mek = m.mek.mecha;
        SetSAtt(mek->SA, "TRANSFORMABLE <2>");
        SetSAtt(mek->SA, "TRANSFORM_CURRENT <1>");
        SetSAtt(mek->SA, "TRANSFORM_WAIT_1_2 <20>");
    }
}

TEST_F(Transformation, CarriedArmourAndShieldsOfATransformableArm) {
    struct Case {
        const char* what;
        int16_t kind, sub;
        const char* plug;
        bool ok;
    };
    // The conversion equipment is intact throughout, so the carried gear alone decides. Armour
    // must be of the conversion kind, and a shield needs a plug that equals the arm's receptacle
    // letter for letter.
    const Case cases[] = {{"conversion armour", GG_EXARMOR, GS_CONVERSION, "", true},
                          {"other armour", GG_EXARMOR, GS_ARM, "", false},
                          {"a plugless shield", GG_SHIELD, 0, "", false},
                          {"a plug in other letter case", GG_SHIELD, 0, "hardpoint", false},
                          {"a plug that fits", GG_SHIELD, 0, "Hardpoint", true}};
    TransformableArm();
    SetSAtt(m.mek.arm->SA, "SHIELD_RECEPTACLE <Hardpoint>");
    for (const Case& c : cases) {
        GearPtr worn = Inv(m.mek.arm, c.kind, c.sub, 1);
        if (*c.plug != '\0') SetSAtt(worn->SA, std::string("SHIELD_PLUG <") + c.plug + ">");
        EXPECT_EQ(CheckConversionSystem(mek, false), c.ok) << c.what;
        // Taken off again after the check, or a refused piece would spoil every later case.
        DelinkGear(m.mek.arm->InvCom, worn);
        DisposeGear(worn);
    }
}

// The minus sign marks a change as restricted, and the amount after it is still the price: -30
// costs 30, so the call time becomes 1000 + 30 = 1030.
TEST_F(Transformation, ANegativeWaitPassesOnlyWithRestrictedChangesAtItsAbsoluteValue) {
    SetSAtt(mek->SA, "TRANSFORM_WAIT_1_2 <-30>");
    SetSAtt(mek->SA, "TRANSFORM_GS_2 <4>");
    EXPECT_FALSE(CheckConversionSystem(mek, false));
    UserTransformation(gb, mek, false);
    EXPECT_TRUE(Said(I18N_MsgString("Transformation", "Can not transform")));
    // Queued after the refused attempt, which opens no menu, so this answer goes to the second
    // call.
    scripted::PushMenuValue(2);
    UserTransformation(gb, mek, true);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto& menu = scripted::MenusOffered()[0];
    // The two forms and one further entry.
    ASSERT_EQ(menu.Items.size(), 3u);
    EXPECT_EQ(menu.Items[0].Msg, "Walker");
    EXPECT_EQ(menu.Items[1].Msg, "Jet");
    EXPECT_EQ(menu.Selected, 1) << "the current form first";
    EXPECT_TRUE(Said("Jet"));
    // Form 2 carries the value 4, and that becomes the mecha's subtype.
    EXPECT_EQ(mek->S, 4);
    EXPECT_EQ(SAttValueToInt(mek->SA, "TRANSFORM_CURRENT"), 2);
    EXPECT_EQ(CallTime(), gb->ComTime + 30);
}

TEST_F(Transformation, TheCurrentFormShowsItsNameAtNoCost) {
    const int32_t before = CallTime();
    // Choosing the form it already has reports the name and stops there: the call time and the
    // current form stay as they were.
    scripted::PushMenuValue(1);
    UserTransformation(gb, mek, false);
    EXPECT_TRUE(Said("Walker"));
    EXPECT_EQ(CallTime(), before);
    EXPECT_EQ(SAttValueToInt(mek->SA, "TRANSFORM_CURRENT"), 1);
}

TEST_F(Transformation, FormValuesGiveSubtypesHeldToTheirRanges) {
    struct Case {
        const char* what;
        GearPtr gear;
        int16_t value, subtype;
        bool warned;
    };
    GearPtr sensor = m.mek.sensor;
    // The mecha is cut back to 8 and a module is held between 1 and 9, so 0 becomes 1 and 12
    // becomes 9, each with a warning. An ordinary part is adjusted silently: 12 gives 8, while 9
    // stays 9.
    const Case cases[] = {{"a part at 12", sensor, 12, 8, false}, {"a part at 9", sensor, 9, 9, false},
                          {"the mecha at 12", mek, 12, 8, true},  {"a module at 12", m.mek.arm, 12, 9, true},
                          {"a module at 0", m.mek.leftLeg, 0, 1, true}, {"the mecha at 3", mek, 3, 3, false}};
    for (const Case& c : cases) {
        // The previous case left the mecha in form 2, so it is returned to form 1 before it
        // changes again.
        SetSAtt(mek->SA, "TRANSFORM_CURRENT <1>");
        SetSAtt(mek->SA, "TRANSFORM_GS_2 <3>");  // the mecha takes the new form
        // When the gear is the mecha itself, this overwrites the 3 set just above; for any other
        // gear both values apply.
        SetSAtt(c.gear->SA, "TRANSFORM_GS_2 <" + std::to_string(c.value) + ">");
        // A new capture for each case keeps a warning from an earlier one out of the count.
        hvtest::LogCapture log;
        DoTransformation(gb, mek, 2);
        EXPECT_EQ(c.gear->S, c.subtype) << c.what;
        EXPECT_EQ(SAttValueToInt(c.gear->SA, "TRANSFORM_CURRENT"), 2) << c.what;
        EXPECT_EQ(!log.LinesStartingWith("WARNING").empty(), c.warned) << c.what;
        // Empties the gear's form value so that it takes no part in the following cases.
        SetSAtt(c.gear->SA, "TRANSFORM_GS_2 <>");
    }
}

TEST_F(Transformation, APartWithANegativeFormValueLandsAfterTheMecha) {
    // Remembered beforehand to show later that the arm came off whole.
    GearPtr hand = m.mek.arm->SubCom;
    ASSERT_NE(hand, nullptr);
    SetSAtt(m.mek.arm->SA, "TRANSFORM_GS_2 <-1>");
    DoTransformation(gb, mek, 2);
    // The detached arm leaves the mecha's component tree and becomes its direct follower in the
    // board's list, on the mecha's own tile of 10,10.
    EXPECT_EQ(mek->Next, m.mek.arm);
    EXPECT_EQ(m.mek.arm->Parent, nullptr);
    EXPECT_EQ(m.mek.arm->SubCom, hand) << "with its components";
    EXPECT_EQ(NAttValue(m.mek.arm->NA, NAG_LOCATION, NAS_X), 10);
    EXPECT_EQ(NAttValue(m.mek.arm->NA, NAG_LOCATION, NAS_Y), 10);
}

// Three masters carry a negative value: the mecha, its pilot and a mecha held inside the body.
// Detaching the root would link it behind itself, so the value must be ignored with a warning and
// the inner mecha must keep its parent.
TEST_F(Transformation, ANegativeFormValueOnAMasterIsIgnoredAndTheListStaysACycleFree) {
    SetSAtt(mek->SA, "TRANSFORM_GS_2 <-1>");
    SetSAtt(m.pilot->SA, "TRANSFORM_GS_2 <-1>");  // a master inside the cockpit is never reached
    GearPtr inner = Sub(m.mek.body, GG_MECHA, GS_BATTROID, 1);  // a carried master in a part
    SetSAtt(inner->SA, "TRANSFORM_GS_2 <-1>");
    hvtest::LogCapture log;
    DoTransformation(gb, mek, 2);
    EXPECT_TRUE(!log.LinesStartingWith("WARNING").empty());
    EXPECT_NE(mek->Next, mek);
    EXPECT_EQ(inner->Parent, m.mek.body);
    int n = 0;
    // A list with a cycle has no end, so the walk gives up at 100 steps. Stopping earlier proves
    // that the list still ends in null.
    for (GearPtr g = gb->Meks; g != nullptr && n < 100; g = g->Next) ++n;
    EXPECT_LT(n, 100);
}

TEST_F(Transformation, OffTheMapAPartTakesTheRootsTeam) {
    struct Case {
        int32_t rootTeam, partTeam;
    };
    // Team 0 and the lancemates' team both turn into team 1 for the part, while teams 1 and 2 are
    // passed on as they are.
    const Case cases[] = {{0, 1}, {NAV_LANCEMATETEAM, 1}, {2, 2}, {1, 1}};
    for (const Case& c : cases) {
        Piloted p = Mecha(0, 0, c.rootTeam);
        // Moves the root off the map, where the part has no tile to land on.
        SetNAtt(p.mek.mecha->NA, NAG_LOCATION, NAS_X, -5);
        SetSAtt(p.mek.mecha->SA, "SEPARABLE <1>");
        // Marks the arm for separation mode 1, the mode purged below.
        SetSAtt(p.mek.arm->SA, "SEPARATE_1 <yes>");
        DoPurgeParts(gb, p.mek.mecha, 1);
        EXPECT_EQ(p.mek.mecha->Next, p.mek.arm);
        EXPECT_EQ(NAttValue(p.mek.arm->NA, NAG_LOCATION, NAS_TEAM), c.partTeam) << c.rootTeam;
    }
}

TEST_F(Transformation, PurgesCostTheirWaitAndSkipACockpitsInstalledList) {
    SetSAtt(mek->SA, "SEPARABLE <2>");
    SetSAtt(mek->SA, "SEPARATE_WAIT_1 <7>");
    SetSAtt(mek->SA, "SEPARATE_WAIT_2 <-1>");
    SetSAtt(mek->SA, "SEPARATE_NAME_1 <Drop boosters>");
    SetSAtt(mek->SA, "SEPARATE_NAME_2 <Hidden>");
    // The same kind of part is placed twice in the cockpit, once as a component and once as
    // carried gear, both marked for mode 1. The purge must take the carried one and leave the
    // component.
    GearPtr installed = Sub(m.mek.cockpit, GG_SUPPORT, GS_ENGINE, 1);
    GearPtr carried = Inv(m.mek.cockpit, GG_SUPPORT, GS_ENGINE, 1);
    SetSAtt(installed->SA, "SEPARATE_1 <yes>");
    SetSAtt(carried->SA, "SEPARATE_1 <yes>");
    // The menu lists only modes of wait 0 or more and starts on Cancel.
    scripted::PushMenuValue(1);
    UserPurgeParts(gb, mek);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto& menu = scripted::MenusOffered()[0];
    // Mode 2 has a wait of -1 and is left out, so one mode and the cancelling entry remain. The
    // preselected position 2 is that second entry.
    ASSERT_EQ(menu.Items.size(), 2u);
    EXPECT_EQ(menu.Items[0].Msg, "Drop boosters");
    EXPECT_EQ(menu.Items[1].Value, -1);
    EXPECT_EQ(menu.Selected, 2);
    EXPECT_EQ(installed->Parent, m.mek.cockpit);
    EXPECT_EQ(carried->Parent, nullptr);
    EXPECT_EQ(CallTime(), gb->ComTime + 7);
    // A mode that marks nothing still costs its wait.
    SetSAtt(mek->SA, "SEPARATE_WAIT_2 <40>");
    DoPurgeParts(gb, mek, 2);
    // The clock hasn't moved, yet the new wait is added to the call time already owed: 1007 + 40 =
    // 1047.
    EXPECT_EQ(CallTime(), gb->ComTime + 7 + 40);
}

}  // namespace

namespace {

// The shipped designs: the two-form Gullwing folds into its fighter form
// in the field but unfolds only with restricted changes; the Skyhook purges
// its booster pack onto its tile.
TEST_F(Transformation, TheShippedDesignsChangeFormAndPurge) {
    // This test works on a board of its own, which hides the fixture's gb; the mecha made in setup
    // plays no part.
    hvtest::SceneHarness h;
    GameBoard* gb = h.BuildEmptyBoard();
    ASSERT_NE(gb, nullptr);
    const std::string folder = hvtest::DataDir() + "/Design/";
    GearPtr gull = LoadFile("Gullwing.txt", folder);
    GearPtr sky = LoadFile("Skyhook.txt", folder);
    ASSERT_NE(gull, nullptr);
    ASSERT_NE(sky, nullptr);
    AppendGear(gb->Meks, gull);
    // The Skyhook is appended last, so a gear found after it later on must have come from the
    // purge.
    AppendGear(gb->Meks, sky);
    for (GearPtr m : {gull, sky}) {
        // Both need a tile, because the purged pack is expected to take over its owner's position.
        SetNAtt(m->NA, NAG_LOCATION, NAS_X, 5);
        SetNAtt(m->NA, NAG_LOCATION, NAS_Y, 6);
    }

    EXPECT_TRUE(CheckConversionSystem(gull, false));
    DoTransformation(gb, gull, 2);
    EXPECT_EQ(gull->S, 4) << "the fighter form";
    int wings = 0;
    // In the fighter form the wings must be direct components of the mecha, so counting one level
    // is enough.
    for (GearPtr g = gull->SubCom; g != nullptr; g = g->Next) wings += g->G == GG_MODULE && g->S == GS_WING;
    EXPECT_EQ(wings, 2);
    EXPECT_FALSE(CheckConversionSystem(gull, false)) << "unfolding is restricted";
    EXPECT_TRUE(CheckConversionSystem(gull, true));
    // The check refused this change without restricted changes, but DoTransformation takes no such
    // argument and carries it out. Asking CheckConversionSystem first is up to the caller.
    DoTransformation(gb, gull, 1);
    EXPECT_EQ(gull->S, 0);

    DoPurgeParts(gb, sky, 1);
    ASSERT_NE(sky->Next, nullptr);
    EXPECT_EQ(GearName(sky->Next), "Booster Pack");
    EXPECT_EQ(NAttValue(sky->Next->NA, NAG_LOCATION, NAS_X), 5);
    // Loading and changing these designs must not log anything as not found.
    for (const std::string& line : h.Log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
