// The conversation header and the hangar and editor panels through the
// recording seams of picture and text drawing: the gauges' frames and
// lengths, the load colour of the inventory header, the coverage texts of
// the engineering panel, the pilot summary, the map editor's title, and
// thirty frames of every panel on shipped data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlzones.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/movement.h"
#include "tests/gfx/paneltest.h"
#include "tests/support/logcapture.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

// Calls the conversation, backpack, engineering, pilot and map editor panels directly and checks
// what they hand to the drawing layer. Sprites go to a DrawRecorder that a test creates before the
// call, text lines to the list texts of the base fixture, which grows until it is cleared. A test
// therefore builds its gears, draws, checks, and clears the records before drawing again. Expected
// positions and lengths are computed from the zone rectangles instead of being written as fixed
// pixels.
constexpr const char* INTERACT = "interact.png";
const SDL_Rect HANGAR{10, 10, 380, 400};

// Adds one helper that draws the conversation header and sorts the gauge pieces into their two
// rows; the backpack and hangar tests call their panels themselves.
class InteractHangar : public paneltest::PanelTest {
protected:
    struct Gauges {
        std::vector<int> react, patience;  // frames, left to right
    };
    // The frames of both gauges, told apart by their rows.
    Gauges Draw(int16_t react, int16_t endurance) {
        // Lives for one call, so the frames of an earlier Draw do not mix into the next result.
        arttest::DrawRecorder rec;
        GearPtr npc = BodiedCharacter();
        DisplayInteractStatus(gb, npc, react, endurance);
        const SDL_Rect r = ZoneRect(UIZone::ZONE_INTERACTINFO);
        // Centres a gauge 16 pixels high in half of the zone: (h / 2 - 16) / 2 is (h - 32) / 4. A
        // zone 64 high would give 8.
        const int inset = (r.h - 32) / 4;
        Gauges g;
        int x = r.x + inset;
        for (const SpriteDrawRecord& d : rec.Of(INTERACT)) {
            if (d.Dest.y == r.y + inset) {
                // The count before the push is the index of this piece, so piece 3 has to lie 12
                // pixels right of the start. This also demands drawing from left to right.
                EXPECT_EQ(d.Dest.x, x + 4 * (int)g.react.size()) << "segments without gaps";
                g.react.push_back(d.Frame);
            } else if (d.Dest.y == r.y + r.h / 2 + inset) {
                g.patience.push_back(d.Frame);
            } else {
                ADD_FAILURE() << "a gauge frame off both rows";
            }
        }
        return g;
    }
};

TEST_F(InteractHangar, ReactionGaugeLengthAndFrames) {
    const SDL_Rect r = ZoneRect(UIZone::ZONE_INTERACTINFO);
    Gauges zero = Draw(0, 10);
    // Four fixed pieces open the gauge and one piece of frame 10 follows, since a neutral reaction
    // still has a length of 1.
    EXPECT_EQ(zero.react, (std::vector<int>{0, 1, 2, 3, 10}));
    EXPECT_EQ(CHAT_REACT, 0);

    Gauges plus = Draw(55, 10);
    Gauges minus = Draw(-55, 10);
    // The sign is kept in the stored value, although the length below uses the size of the
    // reaction alone.
    EXPECT_EQ(CHAT_REACT, -55);
    // Multiplied before dividing, or 55 / 440 would be 0 in whole numbers. The factor is an
    // eighth: 240 usable pixels would give 30 + 1 = 31 pieces.
    const size_t len = (size_t)((r.w - r.h / 4 - 16) * 55 / 440 + 1);
    ASSERT_EQ(plus.react.size(), 4 + len);
    ASSERT_EQ(minus.react.size(), plus.react.size());
    EXPECT_EQ(plus.react.back(), 8);
    EXPECT_EQ(minus.react.back(), 9);
}

TEST_F(InteractHangar, PatienceGaugeByEndurance) {
    const SDL_Rect r = ZoneRect(UIZone::ZONE_INTERACTINFO);
    struct Case {
        int16_t endurance;
        int frame;
    };
    // Endurance 0 leaves the four fixed pieces without a bar, so there is no bar frame to compare
    // and -1 skips that check. The others fix the steps: 2 gives frame 13, 3 gives 12 and 6 gives
    // 11.
    for (const Case& c : {Case{0, -1}, Case{3, 12}, Case{6, 11}, Case{2, 13}}) {
        Gauges g = Draw(0, c.endurance);
        const size_t len = (size_t)((r.w - r.h + 16) * c.endurance / 40);
        // Stops the test on a wrong count before the iterators below reach four pieces in. With
        // 240 usable pixels endurance 3 would give 4 + 18 pieces.
        ASSERT_EQ(g.patience.size(), 4 + len) << "endurance " << c.endurance;
        EXPECT_EQ(std::vector<int>(g.patience.begin(), g.patience.begin() + 4), (std::vector<int>{4, 5, 6, 7}));
        if (c.frame >= 0) {
            EXPECT_EQ(g.patience.back(), c.frame) << "endurance " << c.endurance;
        }
    }
}

TEST_F(InteractHangar, HeaderLinesAndNothingForNoGear) {
    GearPtr npc = BodiedCharacter();
    SetSAtt(npc->SA, "JOB <Guard>");
    arttest::DrawRecorder rec;
    DisplayInteractStatus(gb, npc, 10, 5);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "Tester");
    EXPECT_EQ(texts[1].Text, JobAgeGenderDesc(npc));
    EXPECT_EQ(texts[1].Color, UIColor::InfoGreen);
    texts.clear();
    // Both records are emptied so that whatever they hold afterwards comes from the call without a
    // gear.
    rec.Clear();
    DisplayInteractStatus(gb, nullptr, 30, 5);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(rec.All().empty());
    // The call without a gear passed 30, so a 10 here shows that it left before storing the
    // reaction.
    EXPECT_EQ(CHAT_REACT, 10) << "kept from the last panel";
}

TEST_F(InteractHangar, BackpackLoadColour) {
    // The colour is computed from limit + 1 and what is left of it: 19 + 1 = 20, less a load of 7,
    // is 13.
    EXPECT_EQ(EnduranceColor(20, 20 - 7), UIColor::StatusOK) << "7 of 19 half units: 13 left";
    GearPtr pc = BodiedCharacter(8);
    // The header's limit is twice the encumbrance less 1, so this body needs an encumbrance of 10.
    ASSERT_EQ(2 * GearEncumberance(pc) - 1, 19);
    // Carry items until the load is 7 half units.
    for (int16_t v = 1; v <= 40 && EquipmentMass(pc) < 7; ++v) {
        GearPtr item = Inv(pc, GG_SWAG, 0, 1);
        if (EquipmentMass(pc) > 7) {
            // Taken off the inventory list before it is disposed of, so that the list keeps no
            // pointer to a freed gear. The load then stays below 7 and the assertion after the
            // loop reports it.
            DelinkGear(pc->InvCom, item);
            DisposeGear(item);
            break;
        }
    }
    ASSERT_EQ(EquipmentMass(pc), 7);
    DrawBackpackHeader(gb, pc);
    const std::string value = MakeMassString(7, 0) + "/" + MakeMassString(19, 0);
    EXPECT_EQ(Find(value).Color, UIColor::StatusOK);
    const SDL_Rect z = ZoneRect(UIZone::ZONE_BPHEADER);
    // The value is aligned by its right edge, 24 pixels before 13/16 of the zone; a zone 160 wide
    // would put that edge at 106.
    EXPECT_EQ(Find(value).Dest.x + Find(value).Dest.w, z.x + z.w * 13 / 16 - 24);
    EXPECT_EQ(Find(I18N_MsgString("MekStatDisplay", "Enc:")).Color, UIColor::NeutralGrey);
}

TEST_F(InteractHangar, LegCoverage) {
    struct Case {
        int32_t active, needed;
        std::string text;
    };
    // The plus sign marks points beyond the need: 4 of 4 gives a plain 100%, while 5 of 4 and 8 of
    // 4 give the same capped text.
    for (const Case& c : {Case{8, 4, "100%+"}, Case{2, 4, "50%"}, Case{4, 4, "100%"}, Case{5, 4, "100%+"},
                          Case{0, 3, "0%"}}) {
        EXPECT_EQ(CoverageText(c.active, c.needed), c.text) << c.active << "/" << c.needed;
    }
    Mek m = Battroid();
    // Measured before legs are added; the loop below then adds legs of size 5 until the points
    // reach at least twice this number.
    const int16_t needed = NeededLegPoints(m.mecha);
    while (CountActivePoints(m.mecha, GG_MODULE, GS_LEG) < 2 * needed) Sub(m.mecha, GG_MODULE, GS_LEG, 5);
    ASSERT_GT(BaseMoveRate(m.mecha, MM_WALK), 0);
    MechaEngineeringInfo(m.mecha, gb, HANGAR);
    EXPECT_EQ(Find(MsgString("MEI_LegPoints")).Text, MsgString("MEI_LegPoints") + "100%+") << "twice the need";
}

TEST_F(InteractHangar, WalkerWithoutOverchargerHasOnlyItsLegLine) {
    Mek m = Battroid();
    ASSERT_GT(BaseMoveRate(m.mecha, MM_WALK), 0);
    // Makes the missing overcharge line below a matter of the mecha having no bonus.
    ASSERT_EQ(OverchargeBonus(m.mecha), 0);
    MechaEngineeringInfo(m.mecha, gb, HANGAR);
    EXPECT_EQ(texts.front().Text, FullGearName(m.mecha));
    EXPECT_TRUE(Shown(MassString(m.mecha) + " Battroid: " + MsgString("FORMINFO_0")));
    EXPECT_TRUE(Shown(MsgString("MEI_IntrinsicMass") + MakeMassString(IntrinsicMass(m.mecha), m.mecha->Scale) +
                      ReplaceHash(MsgString("MEI_MVTRPenalty"), SgnStr(IntrinsicMVTVMod(m.mecha)))));
    EXPECT_TRUE(Shown(MsgString("MEI_ExtrinsicMass")));
    for (const char* key : {"MEI_RollPoints", "MEI_SkimThrust", "MEI_FlyThrust", "MEI_OverChargeBonus"}) {
        EXPECT_FALSE(Shown(MsgString(key))) << key;
    }
    texts.clear();
    GearPtr pc = BodiedCharacter();
    MechaEngineeringInfo(pc, gb, HANGAR);
    EXPECT_EQ(texts.size(), 1u) << "a gear that is not a mecha shows its title alone";
}

TEST_F(InteractHangar, PilotSummaryListsItsSkillsInOrder) {
    GearPtr pc = BodiedCharacter();
    SetSAtt(pc->SA, "SDL_PORTRAIT <por_f_anwen(O--).png>");
    arttest::DrawRecorder rec;
    PilotInfoForSelectingAMecha(pc, gb, HANGAR);
    EXPECT_EQ(texts.size(), 1u) << "name only";
    EXPECT_EQ(rec.Of("por_f_anwen(O--).png").size(), 1u) << "and portrait";

    // Set in the order 25, 1, 6, while the panel lists 1 before 25 and leaves 6 out: three texts
    // with the name.
    SetNAtt(pc->NA, NAG_SKILL, 25, 2);
    SetNAtt(pc->NA, NAG_SKILL, 1, 5);
    SetNAtt(pc->NA, NAG_SKILL, 6, 4);  // Small Arms is not listed
    texts.clear();
    PilotInfoForSelectingAMecha(pc, gb, HANGAR);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].Text, I18N_Name("SkillMan", "Mecha Gunnery") + ": +5");
    EXPECT_EQ(texts[2].Text, I18N_Name("SkillMan", "Stealth") + ": +2");
    EXPECT_EQ(texts[1].Dest.x, HANGAR.x + 116);

    texts.clear();
    PilotInfoForSelectingAMecha(nullptr, gb, HANGAR);
    MechaInfoForSelectingAPilot(nullptr, gb, HANGAR);
    MechaEngineeringInfo(nullptr, gb, HANGAR);
    EXPECT_TRUE(texts.empty());
}

TEST_F(InteractHangar, MapEditorTitlesThePensTerrain) {
    // The first argument picks the terrain of the title and the last two become the second text,
    // 3,4.
    MapEditInfo(1, 2, 3, 4);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "1 : " + I18N_Name("TerrMan", TERRMAN[1].Name));
    EXPECT_EQ(texts[0].Color, UIColor::StdWhite);
    EXPECT_EQ(texts[1].Text, "3,4");
    EXPECT_EQ(CZONE.x, ZoneRect(UIZone::ZONE_PCINFO).x);
}

TEST_F(InteractHangar, ThirtyFramesOfEveryPanelOnShippedDataLogNothingMissing) {
    ResetHvParserModule();
    InitHvPropModule();
    LoadParserMacros();
    GearPtr mek = LoadFile("Kestrel.txt", DESIGN_DIRECTORY);
    ASSERT_NE(mek, nullptr);
    AppendGear(gears_, mek);
    GearPtr pc = BodiedCharacter();
    SetSAtt(pc->SA, "JOB <Mecha Pilot>");
    for (int16_t s : PILOT_SKILLS) SetNAtt(pc->NA, NAG_SKILL, s, 3);
    // Starts after loading and setup, so that just the messages of the panels and of the lookups
    // below are judged.
    hvtest::LogCapture log;
    for (int frame = 0; frame < 30; ++frame) {
        ++ANIMATION_PHASE;
        // The reaction runs from -110 to 29 * 8 - 110 = 122, so both signs are drawn, and the
        // endurance cycles through 0 to 10.
        DisplayInteractStatus(gb, pc, (int16_t)(frame * 8 - 110), (int16_t)(frame % 11));
        DrawBackpackHeader(gb, pc);
        // The added 1 keeps the pen within 1 to NUMTERR; the loop after the frames covers terrains
        // that thirty frames may not reach.
        MapEditInfo((int16_t)(frame % NUMTERR + 1), 0, 1, 1);
        PilotInfoForSelectingAMecha(pc, gb, UIZone::ZONE_FHQMENU1);
        MechaInfoForSelectingAPilot(mek, gb, UIZone::ZONE_FHQMENU1);
        MechaEngineeringInfo(mek, gb, UIZone::ZONE_FHQMENU1);
    }
    for (int16_t t = 1; t <= NUMTERR; ++t) MapEditInfo(t, 0, 1, 1);
    for (int form = 0; form <= 8; ++form) EXPECT_FALSE(MsgString("FORMINFO_" + std::to_string(form)).empty());
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
