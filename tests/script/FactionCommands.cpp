// Faction and team commands: team orders and reputations, a scene handed to
// another faction (its inhabitants of other factions leave, a garrison
// arrives) and a faction dissolved.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

class FactionCommands : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // Loading is kept apart from SetUp so that a test can return to an untouched world between its
    // cases.
    void Start() {
        ASSERT_TRUE(h.Load("factions.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        adv = h.World();
    }
    int32_t Att(const std::string& name, int16_t g, int16_t s) { return h.NAtt(name, g, s); }
    int32_t Orders(const std::string& name) { return Att(name, NAG_EPISODEDATA, NAS_ORDERS); }
    // Find also reaches gears that have left the map, so a character counts as on the board only
    // if it is in the board's own list as well.
    bool OnBoard(const std::string& name) {
        GearPtr g = h.Find(name);
        return g != nullptr && IsFoundAlongTrack(h.Board()->Meks, g);
    }

    SceneHarness h;
    GearPtr adv = nullptr;
};

TEST_F(FactionCommands, TeamOrdersGoToEveryMemberOfTheTeam) {
    // The order word is accepted in lower case, and its two numbers become the target spot of each
    // member.
    h.Run("TORD 2 go 10 20", adv);
    for (const char* name : {"Guard A", "Guard B", "Trader"}) {
        EXPECT_EQ(Orders(name), NAV_GOTOSPOT) << name;
        EXPECT_EQ(Att(name, NAG_LOCATION, NAS_GX), 10) << name;
        EXPECT_EQ(Att(name, NAG_LOCATION, NAS_GY), 20) << name;
    }
    EXPECT_EQ(Orders("Raider"), 0) << "team 3 is not told";
    // Two orders run in one script, which works only if each reads exactly its own arguments. FOL
    // and EDGE store their single number as the target attribute and leave the spot alone, so the
    // 10 from the earlier order is still there.
    h.Run("TORD 2 FOL 7 TORD 3 EDGE 4", adv);
    EXPECT_EQ(Orders("Guard A"), NAV_FOLLOW);
    EXPECT_EQ(Att("Guard A", NAG_EPISODEDATA, NAS_ATARGET), 7);
    EXPECT_EQ(Att("Guard A", NAG_LOCATION, NAS_GX), 10) << "other order attributes stay";
    EXPECT_EQ(Orders("Raider"), NAV_SEEKEDGE);
    EXPECT_EQ(Att("Raider", NAG_EPISODEDATA, NAS_ATARGET), 4);
    EXPECT_EQ(h.CountMessages("ERROR:"), 0);

    h.Run("TORD 2 SIT 5", adv);
    EXPECT_EQ(h.CountMessages("ERROR: Unknown AI order \"SIT\" at TeamOrders. "), 1);
    // The order word is checked before anything is written, so the members keep following.
    EXPECT_EQ(Orders("Guard A"), NAV_FOLLOW) << "an unknown order changes nothing";
}

TEST_F(FactionCommands, TeamReputationNeedsABoard) {
    h.Run("TREPUTATION 2 6 -10", adv);
    EXPECT_EQ(Att("Guard A", NAG_CHARDESCRIPTION, NAS_RENOWNED), -10);
    EXPECT_EQ(Att("Raider", NAG_CHARDESCRIPTION, NAS_RENOWNED), 0);
    std::string trigger = "TEST";
    // The event is invoked directly because h.Run supplies the harness's board, and this case
    // needs none. Without a board there is no list of team members to go through.
    InvokeEvent("TREPUTATION 2 6 -10", nullptr, adv, trigger);
    EXPECT_EQ(h.CountMessages("ERROR: GB is not found at TReputation. "), 1);
}

TEST_F(FactionCommands, AHandedOverSceneSendsOtherFactionsAwayAndGetsAGarrison) {
    GearPtr keep = h.Find("Keep Town");
    GearPtr guild = h.Find("Guild Town");
    // The arguments are the scene id and the new faction id: Keep Town goes to faction 4.
    h.Run("SETSCENEFACTION 1 4", adv);
    EXPECT_EQ(NAttValue(keep->NA, NAG_PERSONAL, NAS_FACTIONID), 4);
    for (const char* name : {"Guard A", "Guard B"}) {
        GearPtr guard = h.Find(name);
        ASSERT_NE(guard, nullptr) << name;
        EXPECT_FALSE(OnBoard(name)) << "off the board at once";
        EXPECT_EQ(guard->Parent, guild) << "to a town of the guards' own faction";
        // The description of the guard's old team is stored on the guard, and serves to pick or
        // make a matching team at the destination.
        EXPECT_EQ(GearSAttValue(guard, "TEAMDATA"), " ally SD");
        // Team numbers are local to a scene, so the number is read from the guard and looked up in
        // Guild Town, and the descriptions are compared instead of the numbers.
        const int16_t team = static_cast<int16_t>(NAttValue(guard->NA, NAG_LOCATION, NAS_TEAM));
        EXPECT_EQ(TeamDescription(guild, LocateTeam(guild, team)), " ally SD") << "a like team there";
    }
    for (const char* name : {"Hero", "Lia", "Trader", "Raider"}) EXPECT_TRUE(OnBoard(name)) << name;

    std::set<int32_t> ids;
    int garrison = 0;
    // While the board is up, the characters in play are in its list and not in the scene's
    // inventory, so this loop meets the newcomers alone.
    for (GearPtr g = keep->InvCom; g != nullptr; g = g->Next) {
        ASSERT_EQ(g->G, GG_CHARACTER);
        ++garrison;
        ids.insert(NAttValue(g->NA, NAG_PERSONAL, NAS_CID));
        EXPECT_EQ(GetFactionID(g), 4);
        EXPECT_EQ(GearSAttValue(g, "LOCATIONS"), "1");
        EXPECT_EQ(NAttValue(g->NA, NAG_LOCATION, NAS_TEAM), 2) << "on the Keep Guard, allies with orders SD";
    }
    EXPECT_EQ(garrison, 3);
    // Together with the count of 3 this proves the ids distinct: a repeated id would leave the set
    // with two entries.
    EXPECT_EQ(ids, (std::set<int32_t>{28, 29, 30})) << "fresh ids above every id in use";
}

TEST_F(FactionCommands, ADispossessedCharacterWithoutATownIsMarkedWhereItStands) {
    struct Case {
        const char* FreeTownType;
        bool Moves;
    };
    // The cases differ only in the TYPE of Free Town. As a TOWN it can take the Spy in, while as
    // RUINS it does not qualify and the Spy has nowhere to go.
    for (const Case c : {Case{"TOWN", true}, Case{"RUINS", false}}) {
        // The first case changes the camp's faction and moves the Spy, so the second needs a fresh
        // world.
        Start();
        SetSAtt(h.Find("Free Town")->SA, std::string("TYPE <") + c.FreeTownType + ">");
        GearPtr camp = h.Find("Camp");
        GearPtr spy = h.Find("Spy");
        h.Run("SETSCENEFACTION 4 3", adv);
        if (c.Moves) {
            EXPECT_EQ(spy->Parent, h.Find("Free Town")) << "a town of no faction takes it in";
            EXPECT_TRUE(GearPresent(spy));
        } else {
            EXPECT_EQ(spy->Parent, camp) << "never freed in the middle of a script";
            bool linked = false;
            // The parent pointer could outlast a removal, so the sibling list is walked to show
            // that the Spy is really still linked.
            for (GearPtr g = camp->InvCom; g != nullptr; g = g->Next) linked = linked || g == spy;
            EXPECT_TRUE(linked) << "still in the camp's inventory until the purge";
            EXPECT_FALSE(GearPresent(spy)) << "marked for disposal";
        }
    }
}

TEST_F(FactionCommands, ADeletedFactionIsMarkedInactiveOnce) {
    h.Run("DELETEFACTION 4", adv);
    // The repeated command must find nothing left to do: a second pass would add another INACTIVE
    // to the type, or take the Envoy from -30 to -60.
    h.Run("DELETEFACTION 4", adv);
    EXPECT_EQ(GearSAttValue(h.Find("Raiders"), "TYPE"), "CRIMINAL INACTIVE");
    EXPECT_EQ(Att("Envoy", NAG_PERSONAL, NAS_FACTIONID), 0);
    EXPECT_EQ(Att("Envoy", NAG_CHARDESCRIPTION, NAS_RENOWNED), -30) << "once: the second time it had no faction";
    EXPECT_EQ(Att("Spy", NAG_PERSONAL, NAS_FACTIONID), 6);
    // Characters without a faction read as id 0, as the Envoy does by now, so accepting 0 as a
    // faction would punish all of them.
    h.Run("DELETEFACTION 0", adv);
    EXPECT_EQ(Att("Hermit", NAG_CHARDESCRIPTION, NAS_RENOWNED), 0) << "id 0 is no faction";
    EXPECT_EQ(GearSAttValue(h.Find("Keepers"), "TYPE"), "MILITARY");
}

}  // namespace
