// The mecha status panel through the recording seams of frame and text
// drawing: the slots of the module diagram, the gauge frames (clamped, and
// none for a module of an unknown subtype), the compass and altimeter
// frames, what the default short form shows, and thirty frames of both
// forms of a shipped design that log no missing message, name or sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "gfx/sdlinfo.h"
#include "kinds/ability.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/gfx/paneltest.h"
#include "tests/support/boardmake.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

// Sprite and text drawing is checked from records instead of pixels. A DrawRecorder collects the
// sprites drawn while it exists, with their sheet, frame, destination and colour, and texts and
// Shown give the strings drawn. Tests build a mecha with Frame or Mecha, change its attributes,
// call a panel function and compare the records. Diagram wraps that path for the module diagram,
// and Blocks reduces its structure frames to block numbers. The last test loads a design through
// the parser instead and judges the log.
constexpr const char* MODULES = "modules.png";

class MechaPanel : public paneltest::PanelTest {
protected:
    // A bare mecha with one module per subtype given, each of 4 points.
    GearPtr Frame(const std::vector<int16_t>& subtypes) {
        GearPtr mek = Top(GG_MECHA, GS_BATTROID, 5);
        // Later tests take mek->SubCom for the first subtype listed, such as the head of {GS_HEAD,
        // GS_BODY}, so the order of the list matters.
        for (int16_t s : subtypes) Sub(mek, GG_MODULE, s, 4);
        return mek;
    }
    // Structure frames drawn, as (x, y, frame), with the zone at (0, 0, 200).
    std::vector<std::tuple<int, int, int>> Diagram(GearPtr mek) {
        // The recorder has to exist before DisplayModules runs, or the draws would go unrecorded.
        arttest::DrawRecorder rec;
        DisplayModules(mek, SDL_Rect{0, 0, 200, 100});
        std::vector<std::tuple<int, int, int>> out;
        // The tuples stay in the order of the records, so an expected vector checks the drawing
        // sequence as well as the places.
        for (const SpriteDrawRecord& r : rec.Of(MODULES)) out.emplace_back(r.Dest.x, r.Dest.y, r.Frame);
        return out;
    }
};

// The centre column of the test zone: 200 div 2 - 7.
constexpr int X0 = 93;

// The structure frames of a diagram (armour frames lie in the blocks after
// the ninth), the frame replaced by its block.
std::vector<std::tuple<int, int, int>> Blocks(const std::vector<std::tuple<int, int, int>>& frames) {
    std::vector<std::tuple<int, int, int>> out;
    for (const auto& [x, y, f] : frames) {
        // A block holds ten frames, so frame 30 gives 30 / 10 + 1 = 4, the leg block, while an
        // armour frame such as 119 is dropped.
        if (f < 90) out.emplace_back(x, y, f / 10 + 1);
    }
    return out;
}

TEST_F(MechaPanel, OneHeadTakesTheCentreAndStorageGoesLeftOfIt) {
    using T = std::tuple<int, int, int>;
    // Storage is listed first, yet the head is expected first and in the centre, so placement does
    // not simply follow the module order. Storage lands one slot to the left, at 93 - 12 = 81.
    EXPECT_EQ(Blocks(Diagram(Frame({GS_STORAGE, GS_HEAD}))), (std::vector<T>{{X0, 0, GS_HEAD}, {X0 - 12, 0, GS_STORAGE}}));
    // Storage alone still leaves the centre empty.
    EXPECT_EQ(Blocks(Diagram(Frame({GS_STORAGE}))), (std::vector<T>{{X0 - 12, 0, GS_STORAGE}}));
}

TEST_F(MechaPanel, TwoLegsSitLeftAndRightOfAnEmptyCentre) {
    using T = std::tuple<int, int, int>;
    // The pair stands at x 81 and 105 with nothing at 93. Frame 30 is the intact frame of block 4,
    // and y 34 is the third row, the rows being 17 pixels apart.
    EXPECT_EQ(Diagram(Frame({GS_LEG, GS_LEG})), (std::vector<T>{{X0 - 12, 34, 30}, {X0 + 12, 34, 30}}));
}

TEST_F(MechaPanel, ATierTwoHeadIsDrawnInTheSecondRowAfterTheBody) {
    GearPtr mek = Frame({GS_HEAD, GS_BODY});
    // The tier overrides the head's usual row, moving it from y 0 to y 17. The body then takes the
    // centre although the head was added first, and the head goes to the slot on its left.
    mek->SubCom->Stat[STAT_INFOTIER] = 2;
    using T = std::tuple<int, int, int>;
    EXPECT_EQ(Diagram(mek), (std::vector<T>{{X0, 17, 0}, {X0 - 12, 17, 10}}));
}

TEST_F(MechaPanel, ArmourGoneShowsTheDestroyedArmourFrameOverTheStructure) {
    GearPtr mek = Frame({GS_ARM});
    GearPtr arm = mek->SubCom;
    arm->Stat[STAT_ARMOR] = 2;
    // With no armour points the damage set next would be zero, and the test would no longer be
    // about armour that has been shot away.
    ASSERT_GT(MaxTArmor(arm), 0);
    // Damage equal to the maximum leaves no armour, which selects the last frame of the block: (12
    // - 1) * 10 + 9 = 119.
    SetNAtt(arm->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, MaxTArmor(arm));
    using T = std::tuple<int, int, int>;
    // Arm block 3: structure intact 20; armour block 12: destroyed 119.
    EXPECT_EQ(Diagram(mek), (std::vector<T>{{X0, 17, 20}, {X0, 17, 119}}));
    // Without armour only the structure frame.
    EXPECT_EQ(Diagram(Frame({GS_ARM})), (std::vector<T>{{X0, 17, 20}}));
}

TEST_F(MechaPanel, GaugeFramesAreClampedAndUnknownSubtypesSkipped) {
    GearPtr mek = Frame({GS_ARM});
    GearPtr arm = mek->SubCom;
    struct Case {
        int16_t cur, max, frame;
    };
    // For the arm block, 20 is full and 29 is empty. The pair 5 and 4 of 40 pins the rounding,
    // since just over a tenth and exactly a tenth must differ by one frame. The last three cases
    // are the limits: a maximum of 0 counts as empty, 50 of 40 stays full and -3 stays empty.
    const Case cases[] = {
        {5, 40, 27}, {4, 40, 28}, {40, 40, 20}, {0, 40, 29}, {3, 0, 29}, {50, 40, 20}, {-3, 40, 29},
    };
    for (const Case& c : cases) EXPECT_EQ(PartStructImage(arm, c.cur, c.max), c.frame) << c.cur << "/" << c.max;
    // The armour frame is the structure frame for the same values moved on by nine blocks: 27 + 90
    // = 117.
    EXPECT_EQ(PartArmorImage(arm, 5, 40), 117);
    // These subtypes lie on both sides of the nine blocks, and -1 means that there is no frame to
    // draw. The loop leaves arm->S changed, so arm no longer serves as a valid module after it.
    for (int16_t s : {0, 10, -1}) {
        arm->S = s;
        EXPECT_EQ(PartStructImage(arm, 5, 40), -1) << s;
        EXPECT_EQ(PartArmorImage(arm, 5, 40), -1) << s;
    }
    // A module of an unknown subtype is not drawn and takes no slot.
    GearPtr odd = Frame({GS_HEAD, GS_HEAD});
    // Tier 1 puts the odd module in the top row together with the remaining head. Had it taken a
    // slot there, the head would not be at X0.
    odd->SubCom->Stat[STAT_INFOTIER] = 1;
    odd->SubCom->S = 12;
    using T = std::tuple<int, int, int>;
    EXPECT_EQ(Diagram(odd), (std::vector<T>{{X0, 0, 10}}));
}

TEST_F(MechaPanel, CompassAndAltimeterFrames) {
    // The three values fit 180 + (heading + 1) mod 8, so heading 7 wraps round to the first
    // compass frame and heading 6 gets the last, 187.
    EXPECT_EQ(CompassFrame(7), 180);
    EXPECT_EQ(CompassFrame(0), 181);
    EXPECT_EQ(CompassFrame(6), 187);
    // The three values fit altitude + 3 held within 0 to 8: -5 would give -2 and stops at 0, 9
    // would give 12 and stops at 8.
    EXPECT_EQ(AltimeterFrame(-5), 0);
    EXPECT_EQ(AltimeterFrame(9), 8);
    EXPECT_EQ(AltimeterFrame(0), 3);
    Piloted p = Mecha(5, 5, 1);
    SetInfoZone(SDL_Rect{0, 0, 160, 200});
    for (int heading : {7, 0}) {
        SetNAtt(p.mek.mecha->NA, NAG_LOCATION, NAS_D, heading);
        // A new recorder for each heading keeps the counts below at one per draw.
        arttest::DrawRecorder rec;
        LocationInfo(p.mek.mecha, gb);
        const auto compass = rec.Of(MODULES);
        // The compass shares its sheet with the module diagram, so a count of one also shows that
        // LocationInfo draws no modules.
        ASSERT_EQ(compass.size(), 1u);
        EXPECT_EQ(compass[0].Frame, heading == 7 ? 180 : 181);
        EXPECT_EQ(compass[0].Dest.x, 20);
        EXPECT_EQ(compass[0].Dest.y, 16);
        const auto alt = rec.Of("sys_altimeter.png");
        ASSERT_EQ(alt.size(), 1u);
        EXPECT_EQ(alt[0].Frame, 3) << "ground level";
        const auto speed = rec.Of("sys_speedometer.png");
        ASSERT_EQ(speed.size(), 1u);
        EXPECT_EQ(speed[0].Frame, 1) << "stopped with a working drive";
    }
}

// Off the map a machine's sheet is painted in its own colours (a scheme of
// its paints, kept on it, when it has none); a prop's sheet is drawn in the
// colours it names, here none.
TEST_F(MechaPanel, OffTheMapAMachineIsPaintedAndAPropDrawnAsItIs) {
    arttest::WriteSheet("btr_paint.png", 64, 64, 8, 1, true);
    arttest::WriteSheet("prop_plain.png", 64, 64, 8, 1, true);
    GearPtr mek = Top(GG_MECHA, GS_BATTROID, 5);
    SetSAtt(mek->SA, "SDL_SPRITE <btr_paint.png>");
    GearPtr prop = Top(GG_PROP, 0, 5);
    SetSAtt(prop->SA, "SDL_SPRITE <prop_plain.png>");
    SetInfoZone(SDL_Rect{0, 0, 160, 200});
    // One recorder spans both draws; the different sheet names keep the two results apart.
    arttest::DrawRecorder rec;
    LocationInfo(mek, nullptr);
    LocationInfo(prop, nullptr);
    const auto painted = rec.Of("btr_paint.png");
    ASSERT_FALSE(painted.empty());
    EXPECT_FALSE(painted[0].Color.empty());
    // The machine was given no SDL_COLORS, so a matching value that is not empty means the draw
    // itself chose a scheme and stored it.
    EXPECT_EQ(painted[0].Color, SAttValue(mek->SA, "SDL_COLORS")) << "the scheme is kept on the machine";
    const auto plain = rec.Of("prop_plain.png");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain[0].Color, "");
}

TEST_F(MechaPanel, TheDefaultShortFormShowsItsLines) {
    Piloted p = Mecha(5, 5, 1);
    SetSAtt(p.mek.mecha->SA, "NAME <Testbed>");
    SetSAtt(p.pilot->SA, "NAME <Ada>");
    SetNAtt(p.mek.mecha->NA, NAG_STATUSEFFECT, 3, 1);
    SetInfoZone(SDL_Rect{0, 0, 220, 150});
    arttest::DrawRecorder rec;
    MekStatDisplay(p.mek.mecha, gb, false);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].Text, "Testbed");
    EXPECT_FALSE(rec.Of(MODULES).empty()) << "diagram and compass";
    EXPECT_EQ(rec.Of("sys_altimeter.png").size(), 1u);
    EXPECT_EQ(rec.Of("sys_speedometer.png").size(), 1u);
    const auto icons = rec.Of("statusfx.png");
    ASSERT_EQ(icons.size(), 1u);
    // The effect's icons come in pairs, so frames 4 and 5 both pass and the test does not depend
    // on the animation phase.
    EXPECT_EQ(icons[0].Frame / 2, 2) << "effect 3's pair";
    EXPECT_EQ(icons[0].Dest.x, 220 * 3 / 4 - 12);
    for (const char* label : {"MV:", "TR:", "SE:", "Ada", "HP "}) EXPECT_TRUE(Shown(label)) << label;
    EXPECT_TRUE(Shown("Walk (" + std::to_string(Speedometer(p.mek.mecha)) + "dpr)"));
    // The overload switch is off here, so neither the capacity nor the remaining load may appear.
    EXPECT_FALSE(Shown("OC:"));
    EXPECT_FALSE(Shown("OL:"));
    EXPECT_FALSE(Shown("PV:")) << "the value line is the long form's";
    // The pilot line starts below the gauges.
    const auto pilot = std::find_if(texts.begin(), texts.end(), [](const PanelTextRecord& t) { return t.Text == "Ada"; });
    ASSERT_NE(pilot, texts.end());
    EXPECT_EQ(pilot->Dest.x, 2);
    EXPECT_EQ(pilot->Dest.y, 50 + TTF_FontLineSkip(GAME_FONT));
}

// The configuration switches the panel reads, all off again afterwards.
struct Switches {
    // The five flags are all bool and passed by position, so the compiler will not notice two of
    // them swapped in a call.
    Switches(bool display, bool desig, bool overload, bool damage, bool speed) {
        CHEAT_DISPLAY = display;
        CHEAT_DISPLAY_DESIG = desig;
        CHEAT_DISPLAY_OVERLOAD = overload;
        CHEAT_DISPLAY_DAMAGEPERCENT = damage;
        CHEAT_DISPLAY_SPEEDOMETER = speed;
    }
    // The destructor sets false instead of the earlier values, so an inner instance would also
    // switch off what an outer one had set. The test below therefore gives each instance a block
    // of its own.
    ~Switches() {
        CHEAT_DISPLAY = false;
        CHEAT_DISPLAY_DESIG = false;
        CHEAT_DISPLAY_OVERLOAD = false;
        CHEAT_DISPLAY_DAMAGEPERCENT = false;
        CHEAT_DISPLAY_SPEEDOMETER = false;
    }
    // A copy would turn the switches off when it died, while the first object was still in use.
    Switches(const Switches&) = delete;
    Switches& operator=(const Switches&) = delete;
};

TEST_F(MechaPanel, EachDisplaySwitchChangesItsLine) {
    Piloted p = Mecha(5, 5, 1);
    GearPtr mek = p.mek.mecha;
    SetSAtt(mek->SA, "NAME <Testbed>");
    SetSAtt(mek->SA, "DESIG <TB-1>");
    // Clearing texts first means that find sees just the latest draw and not a line left from an
    // earlier one.
    const auto draw = [&](bool longForm = false) {
        texts.clear();
        SetInfoZone(SDL_Rect{0, 0, 220, 150});
        MekStatDisplay(mek, gb, longForm);
    };
    // Returns a copy of the first text that begins with the prefix, so a record stays valid after
    // the next draw clears texts. When there is none, the failure is noted and an empty record
    // lets the remaining checks run.
    const auto find = [&](const std::string& prefix) {
        for (const PanelTextRecord& t : texts) {
            if (t.Text.rfind(prefix, 0) == 0) return t;
        }
        ADD_FAILURE() << "no text beginning \"" << prefix << "\"";
        return PanelTextRecord{};
    };
    {
        Switches on(true, true, false, false, false);
        draw();
        EXPECT_EQ(find("Testbed").Dest.x, 24);
        EXPECT_EQ(find(GearDesig(mek)).Dest.x, 220 / 2 - 19);
    }
    {
        Switches on(false, true, false, false, false);  // the designation needs the master switch
        draw();
        const PanelTextRecord title = find("Testbed");
        EXPECT_EQ(title.Dest.x, (220 - title.Dest.w) / 2);
    }
    draw();
    // This draw has all switches off and gives the baseline for the overload check, which expects
    // the line one INFO_FONT line higher.
    const int mvLine = find("MV:").Dest.y;
    {
        Switches on(true, false, true, false, false);
        draw();
        EXPECT_EQ(find("MV:").Dest.y, mvLine - TTF_FontLineSkip(INFO_FONT)) << "room for the overload line";
        EXPECT_EQ(find("OC:").Text, "OC:" + std::to_string(OverloadCapacity(mek)));
        // The line shows capacity minus overload, so three points over the capacity read as -3.
        SetNAtt(mek->NA, NAG_CONDITION, NAS_OVERLOAD, OverloadCapacity(mek) + 3);
        draw();
        EXPECT_EQ(find("OL:").Text, "OL:-3");
        EXPECT_EQ(find("OL:").Color, UIColor::EnemyRed);
        // The overload is stored on the mecha and not in Switches, so it has to be put back by
        // hand before the next block.
        SetNAtt(mek->NA, NAG_CONDITION, NAS_OVERLOAD, 0);
    }
    {
        Switches on(true, false, false, true, false);
        draw();
        EXPECT_EQ(find("Walk").Text, "Walk (" + std::to_string(100 - PercentDamaged(mek)) + "% broken)");
    }
    {
        // The speedometer switch works with the master switch off, unlike the designation above.
        Switches on(false, false, false, false, true);
        SetNAtt(mek->NA, NAG_ACTION, NAS_SPEEDOMETER, 7);
        draw();
        EXPECT_EQ(find("Walk").Text, "Walk (7dpr)");
        SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEACTION, NAV_TURNLEFT);
        draw();
        EXPECT_EQ(find("Walk").Text, "Walk (Turn 7dpr)");
        SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEACTION, NAV_STOP);
    }
    {
        Switches on(true, false, false, false, true);
        SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEMODE, MM_FLY);  // a battroid does not fly
        // The percentage replaces the speed here although the damage switch is off; the check
        // makes sure that the mecha really has no rate in this mode.
        ASSERT_EQ(BaseMoveRate(mek), 0);
        draw();
        EXPECT_EQ(find("Fly").Text, "Fly (" + std::to_string(100 - PercentDamaged(mek)) + "% broken)");
    }
    SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEMODE, 0);
    draw();
    EXPECT_EQ(find("Immobile").Text, "Immobile");
    SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEMODE, MM_WALK);

    SetSAtt(mek->SA, "TRANSFORMABLE <1>");
    SetSAtt(mek->SA, "TRANSFORM_CURRENT <2>");
    SetSAtt(mek->SA, "TRANSFORM_NAME_2 <Jet>");
    // Three parts are declared but only 1 and 3 are named, so the purge line lists 1.3. and passes
    // over 2.
    SetSAtt(mek->SA, "SEPARABLE <3>");
    SetSAtt(mek->SA, "SEPARATE_NAME_1 <Pod>");
    SetSAtt(mek->SA, "SEPARATE_NAME_3 <Boom>");
    draw(true);
    EXPECT_NE(find(MassString(mek)).Text.find(" Battroid  PV:" + std::to_string(GearValue(mek))), std::string::npos);
    EXPECT_EQ(find("Form:").Text, "Form:Jet");
    EXPECT_EQ(find(" Purge Mode:").Text, " Purge Mode:1.3.");
    // The label ends where the load value begins; the value ends at its tab.
    find("Enc:");
    // The value is recorded just before its label, so i is the value and i + 1 the label. The find
    // call above reports a missing label, which this loop alone would pass over in silence.
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i + 1].Text.rfind("Enc:", 0) == 0) {
            EXPECT_EQ(texts[i + 1].Dest.x + texts[i + 1].Dest.w, texts[i].Dest.x);
            // With integer division 220 * 13 / 16 is 178, so the value has to end at x 154.
            EXPECT_EQ(texts[i].Dest.x + texts[i].Dest.w, 220 * 13 / 16 - 24);
            EXPECT_EQ(texts[i].Text.back(), 't');
        }
    }
}

TEST_F(MechaPanel, ThirtyFramesOfBothFormsOfAShippedDesignLogNothingMissing) {
    // The parser is reset and its macros loaded before LoadFile reads the design.
    ResetHvParserModule();
    InitHvPropModule();
    LoadParserMacros();
    GearPtr list = LoadFile("Kestrel.txt", DESIGN_DIRECTORY);
    ASSERT_NE(list, nullptr);
    AppendGear(gears_, list);
    GearPtr mek = list;
    Place(mek, 3, 3, 1);
    Move(mek, MM_WALK, NAV_NORMSPEED);
    OnBoard(mek);
    GearPtr pilot = Character(12);
    SetNAtt(pilot->NA, NAG_CHARDESCRIPTION, NAS_DAGE, 10);
    // Capturing starts after loading and placing, so only messages logged while drawing are
    // judged.
    hvtest::LogCapture log;
    for (int frame = 0; frame < 30; ++frame) {
        // Advancing the phase before each frame lets sprites that depend on it show different
        // frames over the run.
        ++ANIMATION_PHASE;
        SetInfoZone(SDL_Rect{570, 10, 220, 150});
        MekStatDisplay(mek, gb, false);
        SetInfoZone(SDL_Rect{300, 200, 250, 340});
        MekStatDisplay(mek, gb, true);
        DrawPortrait(gb, pilot, SDL_Rect{100, 100, 0, 0}, true);
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    // A clean log would prove little if nothing had been drawn, so a line of the panel and one
    // from its load display must have appeared.
    EXPECT_TRUE(Shown("MV:"));
    EXPECT_TRUE(Shown("Enc:"));
}

}  // namespace
