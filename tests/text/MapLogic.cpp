// The board's sight rules repainting the glyph map as they go: revealed
// gears and newly mapped tiles show at once, tiles already seen are left
// alone; piloted mecha deployed with their ids.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "combat/mapmove.h"
#include "core/errmsg.h"
#include "core/rnd.h"
#include "kinds/movement.h"
#include "text/context.h"
#include "kinds/ability.h"
#include "modes/campaignsave.h"
#include "tests/support/campaignmake.h"
#include "tests/text/glyphmaptest.h"

namespace {

class MapLogic : public maptest::GlyphBoard {
protected:
    static int32_t Uid(GearPtr g) { return NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID); }
    GearPtr Mover(int16_t x, int16_t y, const char* name) {
        GearPtr pc = Walker(x, y, 1);
        SetSAtt(pc->SA, std::string("NAME <") + name + ">");
        SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEACTION, NAV_NORMSPEED);
        SetNAtt(pc->NA, NAG_ACTION, NAS_MOVESTART, gb->ComTime - 1000);
        SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEETA, gb->ComTime);
        Seen(pc);
        return pc;
    }
    std::vector<std::string> Triggers() const {
        std::vector<std::string> t;
        for (SAttPtr s = gb->Trig; s != nullptr; s = s->Next) t.push_back(s->Info);
        return t;
    }
    std::string LastMessage() const {
        std::string last;
        for (SAttPtr s = Console_History; s != nullptr; s = s->Next) last = s->Info;
        return last;
    }
};

TEST_F(MapLogic, RevealedEnemyShowsAtOnce) {
    SeeAll();
    GearPtr pc = Walker(10, 10, 1);
    Seen(pc);
    Piloted enemy = Mecha(15, 10, 2);
    SetSAtt(enemy.mek.mecha->SA, "NAME <Ogre>");
    DisplayMap(gb);
    EXPECT_EQ(GlyphAt(15, 10), ".") << "not yet seen";
    RevealMek(gb, enemy.mek.mecha, pc);
    EXPECT_EQ(GlyphAt(15, 10), "O");
    EXPECT_EQ(FgAt(15, 10), Byte(UIColor::EnemyRed));
    // Freed or missing gears change nothing.
    RevealMek(gb, nullptr, pc);
    RevealMek(gb, enemy.mek.mecha, nullptr);
}

TEST_F(MapLogic, MappingStopsAtWallsAndSkipsSeenTiles) {
    gb->Scale = 0;
    Terrain(11, 1, 11, 50, 23);
    GearPtr pc = Walker(10, 10, 1);
    const int16_t r = MappingRange(pc, gb->Scale);
    ASSERT_GE(r, 2);
    // A seen tile keeps whatever its cell shows: it is not repainted.
    gb->Map(9, 10).Visible = true;
    GotoXY(ScreenX(9), ScreenY(10));
    Write("Z");
    CheckVisibleArea(gb, pc);
    EXPECT_EQ(GlyphAt(9, 10), "Z");
    EXPECT_TRUE(gb->Map(10, 11).Visible);
    EXPECT_EQ(GlyphAt(10, 11), ".") << "newly mapped tiles show at once";
    EXPECT_TRUE(gb->Map(11, 10).Visible) << "the wall itself is seen";
    EXPECT_EQ(GlyphAt(11, 10), "#");
    EXPECT_FALSE(gb->Map(12, 10).Visible) << "behind the wall";
    EXPECT_EQ(GlyphAt(12, 10), " ");
}

TEST_F(MapLogic, LancemateMapsForThePlayer) {
    const struct {
        int32_t team;
        bool maps;
    } cases[] = {{-3, true}, {1, true}, {2, false}};
    gb->Scale = 0;
    for (const auto& c : cases) {
        for (int x = 1; x <= XMAX; ++x)
            for (int y = 1; y <= YMAX; ++y) gb->Map(x, y).Visible = false;
        ClrScr();
        GearPtr mover = Walker(20, 8, c.team);
        RecenterDisplay(1, 1);
        VisionCheck(gb, mover);
        EXPECT_EQ(gb->Map(21, 8).Visible, c.maps) << c.team;
        EXPECT_EQ(GlyphAt(21, 8), c.maps ? "." : " ") << c.team;
        RemoveGear(gb->Meks, mover);
    }
}

TEST_F(MapLogic, DeployedMechaIds) {
    Walker(5, 5, 1);
    SetNAtt(gb->Meks->NA, NAG_EPISODEDATA, NAS_UID, 7);
    Mek m = Battroid();
    GearPtr pilot = BodiedCharacter();
    DelinkGear(gears_, m.mecha);
    DelinkGear(gears_, pilot);
    DeployMek(gb, m.mecha, pilot, 2);
    EXPECT_EQ(Uid(m.mecha), 8);
    EXPECT_EQ(Uid(pilot), 9) << "one above the mecha's when it boarded";
    EXPECT_EQ(pilot->Parent, m.cockpit);

    Mek empty = Battroid();
    RemoveGear(empty.body->SubCom, empty.cockpit);
    GearPtr walker = BodiedCharacter();
    DelinkGear(gears_, empty.mecha);
    DelinkGear(gears_, walker);
    DeployMek(gb, empty.mecha, walker, 2);
    EXPECT_EQ(Uid(walker), 10);
    EXPECT_EQ(Uid(empty.mecha), 11) << "one above the pilot's when the cockpit refused";
    EXPECT_FALSE(OnTheMap(walker));
    EXPECT_EQ(NAttValue(walker->NA, NAG_LOCATION, NAS_TEAM), 2);
}

}  // namespace

namespace {

// The text programs' campaign reader ends, in debug builds, with a trace
// line to both logs: the scene's index, the adventure's counts and the
// scene's first string attribute.

TEST_F(MapLogic, CampaignReadEndsWithTheTraceLine) {
    Campaign* camp = hvtest::BuildCampaign();
    ASSERT_NE(camp, nullptr);
    std::ostringstream out;
    WriteCampaign(camp, out);
    std::istringstream in(out.str());
    Campaign* back = ReadCampaign(in);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GB->Scene, nullptr);
    ASSERT_NE(back->GB->Scene->SA, nullptr);
    std::string last;
    for (SAttPtr s = Console_History; s != nullptr; s = s->Next) last = s->Info;
    if (IsDebugBuild()) {
        EXPECT_EQ(last.rfind("> TRACE: ReadCampaign(): 3/6/6: ", 0), 0u) << last;
        EXPECT_EQ(last.substr(last.size() - back->GB->Scene->SA->Info.size()), back->GB->Scene->SA->Info);
        EXPECT_EQ(last.find("(NIL)"), std::string::npos);
    } else {
        EXPECT_EQ(last.find("TRACE: ReadCampaign()"), std::string::npos) << last;
    }
    DisposeCampaign(back);
    DisposeCampaign(camp);
}

// Movement on the text map: the step is repainted where it happens, a step
// off the map queues only "TM" and "NU" (no "TD": a gear that fled is not
// destroyed), and falls report the damage done.

TEST_F(MapLogic, WalkingOffTheEdgeLeavesWithoutBeingDestroyed) {
    SeeAll();
    gb->ComTime = 5000;
    gb->Scale = 0;
    GearPtr pc = Mover(50, 5, "Runner");
    RecenterDisplay(50, 5);
    DisplayMap(gb);
    EXPECT_EQ(GlyphAt(50, 5), "@");
    ProcessMovement(gb, pc);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"TM1", "NU1"}));
    EXPECT_EQ(LastMessage(), "> Runner has left the battlefield.");
    EXPECT_NE(GlyphAt(50, 5), "@") << "the tile it left is repainted";
}

TEST_F(MapLogic, FallsAndCrashesReportTheDamage) {
    SeeAll();
    gb->ComTime = 5000;
    gb->Map(5, 5).Terr = 10;  // a high hill: the step down is a drop of three levels
    GearPtr pc = Mover(5, 5, "Tumbler");
    QueueRandomDraws(std::vector<int32_t>(40, 0));  // every roll misses
    ProcessMovement(gb, pc);
    const std::string fall = LastMessage();
    EXPECT_EQ(fall.rfind("> Tumbler falls and takes ", 0), 0u) << fall;
    EXPECT_NE(fall.find_first_of("0123456789"), std::string::npos) << "the damage done is named";
}

}  // namespace
