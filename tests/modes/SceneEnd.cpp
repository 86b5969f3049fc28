// The end of a campaign scene: the rescue of the player's side and its
// price, pillaging, fires and clouds, global gears going home, mecha whose
// pilot is gone, wrecks kept or freed, what stays in a dynamic scene, the
// order of the new forces, the grabbed gear, a scene marked for disposal
// while it is played, and the shipped texts.
#include "tests/modes/scenefixture.h"

#include "combat/skilluse.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "modes/navigate.h"
#include "script/grabgear.h"
#include "ui/frontend.h"

namespace {

using hvtest::ScenePlayTest;

// Each test builds a board with Board(), fills it with the helpers below and then either runs the
// whole way out through Delink() or calls one step of it, such as PreparePCForDelink or
// PutAwayGear. Calling a step alone lets a test read a gear before the dead are freed and the
// board's list is emptied.
class SceneEnd : public ScenePlayTest {
protected:
    // The switches and the grabbed gear are globals that outlive a test, so a value left behind
    // would change the next one. The grabbed gear may point into this test's scene or campaign,
    // hence it is cleared before the base class tears down.
    void TearDown() override {
        CHEAT_ROGUELIKE_DEATH = false;
        CHEAT_PRINT_DOPILLAGE = false;
        PILLAGE_ON = true;
        DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_CHANGE_SCENE = false;
        SetGrabbedGear(nullptr);
        ScenePlayTest::TearDown();
    }
    // The board of the scene; its "TYPE" set when given.
    GameBoard* Board(int16_t scene, const char* type = nullptr) {
        // An empty string still writes "TYPE <>", while nullptr leaves the scene's attributes
        // alone. The attribute goes in before the board is built.
        if (type != nullptr) SetSAtt(Scene(scene)->SA, std::string("TYPE <") + type + ">");
        gb = h->BuildBoard(scene);
        return gb;
    }
    // A character with a head and a body, placed.
    GearPtr Person(const std::string& name, int32_t team, int16_t x = 5, int16_t y = 7,
                   int16_t type = NAV_CTPRIMARY) {
        GearPtr g = hvtest::MakeCampaignCharacter(name, type, team, false);
        return h->Place(g, x, y, team);
    }
    GearPtr Ann() { return Person("Ann", NAV_DEFPLAYERTEAM); }
    GearPtr Bo() { return Person("Bo", NAV_LANCEMATETEAM, 6, 7, NAV_CTLANCEMATE); }
    GearPtr Item(const std::string& name, int32_t team = 0, int16_t x = 8, int16_t y = 8) {
        GearPtr g = hvtest::MakeCampaignGear(nullptr, GG_SWAG, 0, 1);
        SetSAtt(g->SA, "NAME <" + name + ">");
        return h->Place(g, x, y, team);
    }
    // Every module just destroyed.
    static void Kill(GearPtr g) {
        // Only the direct modules are damaged, not what they hold or the gear itself. SetNAtt
        // stores the value rather than adding to it, so each module ends at exactly its maximum;
        // the tests that depend on the outcome assert Destroyed() first.
        for (GearPtr part = g->SubCom; part != nullptr; part = part->Next) {
            SetNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, GearMaxDamage(part));
        }
    }
    static int32_t Skill(GearPtr g, int16_t skill, int32_t level) {
        SetNAtt(g->NA, NAG_SKILL, skill, level);
        return level;
    }
    static bool Injured(GearPtr g) {
        // The injury list is read from 1 up to and including NUM_PERM_INJURIES, so its entries
        // count from one.
        for (int i = 1; i <= NUM_PERM_INJURIES; ++i) {
            if (NAttValue(g->NA, NAG_STATUSEFFECT, PERM_INJURY_LIST[i]) != 0) return true;
        }
        return false;
    }
    // Compares the whole trigger, so "GET5" would not match a queued "GET55". It sees only what
    // still waits in the board's queue, so ask before anything drains it.
    bool Queued(const std::string& trigger) const {
        for (SAttPtr t = gb->Trig; t != nullptr; t = t->Next) {
            if (t->Info == trigger) return true;
        }
        return false;
    }
    // The assignment drops the previous list without freeing it. Tests that loop over boards
    // therefore call DisposeGear(forces) before the next round.
    void Delink() { forces = DelinkJJang(gb); }

    // Null until Board() runs; Delink() and Queued() use it unchecked.
    GameBoard* gb = nullptr;
};

TEST_F(SceneEnd, NoRescueRevivesNobody) {
    Board(1, "TOWN NORESCUE");
    GearPtr ann = Ann();
    Kill(ann);
    ASSERT_TRUE(Destroyed(ann));
    // Run alone first, to show that the rescue step itself leaves her dead. A check after Delink()
    // alone could not tell that apart from a later step.
    PreparePCForDelink(gb);
    EXPECT_TRUE(Destroyed(ann));
    // From here on ann points to freed memory, so only the returned list is read. An empty list
    // must also count as having no living players.
    Delink();
    EXPECT_EQ(forces, nullptr) << "the dead are freed";
    EXPECT_TRUE(NoLivingPlayers(forces));
}

TEST_F(SceneEnd, TheDestroyedPlayerCharacterIsRevivedAtAPrice) {
    struct Case {
        // The count before this rescue is held against the threshold. With heroic 0 the threshold
        // is 1: a count of 0 leaves no injury, a count of 1 does. With heroic 1 it is 2, so a
        // count of 1 is still free; with heroic 2 it is 3, and 4 is past it.
        int32_t resurrections;  // before
        int32_t heroic;
        bool injured;
    };
    // Without Medicine the threshold is the heroic trait plus 1.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {4, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resurrections * 10 + c.heroic);
        Board(1);
        // Clears what earlier rounds showed, so that the message counts below belong to this case
        // alone.
        scripted::Reset();
        GearPtr ann = Ann();
        SetNAtt(ann->NA, NAG_DAMAGE, NAS_RESURRECTIONS, c.resurrections);
        SetNAtt(ann->NA, NAG_CHARDESCRIPTION, NAS_HEROIC, c.heroic);
        // An ordinary status effect, kept in the same attribute group as the lasting injuries. It
        // must be gone afterwards while a new injury stays, so the cure may not wipe the group
        // once the injury has been given.
        SetNAtt(ann->NA, NAG_STATUSEFFECT, NAS_HAYWIRE, 5);
        Kill(ann);
        PreparePCForDelink(gb);
        EXPECT_TRUE(NotDestroyed(ann));
        // Goes through every repair skill, because damage that one skill cannot treat would not
        // show in the total of another.
        for (int16_t skill = 1; skill <= NUMSKILL; ++skill) {
            if (SKILLMAN[skill].Usage == USAGE_REPAIR) {
                EXPECT_EQ(TotalRepairableDamage(ann, skill), 0) << skill;
            }
        }
        EXPECT_EQ(NAttValue(ann->NA, NAG_DAMAGE, NAS_OUTOFACTION), 1);
        EXPECT_EQ(NAttValue(ann->NA, NAG_DAMAGE, NAS_RESURRECTIONS), c.resurrections + 1);
        EXPECT_EQ(NAttValue(ann->NA, NAG_CHARDESCRIPTION, -6), -10);
        EXPECT_EQ(NAttValue(ann->NA, NAG_CONDITION, NAS_MORALEDAMAGE), 100);
        EXPECT_EQ(Injured(ann), c.injured) << "a lasting injury survives the cure of the status effects";
        EXPECT_EQ(NAttValue(ann->NA, NAG_STATUSEFFECT, NAS_HAYWIRE), 0);
        EXPECT_EQ(Shown(ReplaceHash(MsgString("DJ_PCRESCUED"), "Ann")), 1);
    }
}

TEST_F(SceneEnd, RoguelikeDeathShowsDiedAndTheCharacterIsGone) {
    CHEAT_ROGUELIKE_DEATH = true;
    Board(1);
    GearPtr ann = Ann();
    Kill(ann);
    PreparePCForDelink(gb);
    EXPECT_EQ(Shown(ReplaceHash(I18N_MsgString("PreparePCForDelink", "Died"), "Ann")), 1);
    EXPECT_EQ(Shown(ReplaceHash(MsgString("DJ_PCRESCUED"), "Ann")), 0);
    // The gear is still allocated here and only counts as absent, which is why ann may still be
    // read. After Delink() the test looks at the list alone.
    EXPECT_FALSE(GearPresent(ann)) << "marked for disposal";
    Delink();
    EXPECT_TRUE(NoLivingPlayers(forces));
}

TEST_F(SceneEnd, MechaAreRepairedFivePointsPerPointRolledOnlyWithTheTeamsSkill) {
    for (bool skilled : {false, true}) {
        SCOPED_TRACE(skilled);
        Board(2);
        GearPtr ann = Ann();
        if (skilled) Skill(ann, 15, 8);
        GearPtr hauler = h->Place(Mecha("Hauler"), 9, 9, NAV_DEFPLAYERTEAM);
        Kill(hauler);
        ASSERT_TRUE(Destroyed(hauler));
        const int32_t before = TotalRepairableDamage(hauler, 15);
        int32_t expected = 0;
        if (skilled) {
            // Rolls the dice ahead of the code under test: seeding again with 77 below makes the
            // rescue draw the same numbers. This holds only while PreparePCForDelink draws nothing
            // before its repair roll. A roll of 7 would mend 35 points, or all of the damage if
            // there is less than that.
            SeedRandom(77);
            expected = std::min<int32_t>(before, int32_t{RollStep(TeamSkill(gb, 1, 15))} * 5);
        }
        SeedRandom(77);
        PreparePCForDelink(gb);
        EXPECT_EQ(before - TotalRepairableDamage(hauler, 15), expected);
        if (!skilled) {
            EXPECT_TRUE(Destroyed(hauler)) << "nobody on the team can repair it";
        }
    }
}

TEST_F(SceneEnd, LancematesGetTheTeamSkillLessTenNeverBelowZero) {
    struct Case {
        int32_t level;  // Ann's First Aid and Medicine
        bool revived;
    };
    // Levels 0 and 1 are there for the lower bound: with ten taken off, a negative result must not
    // be applied as negative repair, which would add damage. The check against the total taken
    // before the rescue would catch that. Level 40 leaves plenty after the deduction.
    const Case cases[] = {{0, false}, {1, false}, {40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Board(1);
        scripted::Reset();
        GearPtr ann = Ann();
        Skill(ann, 16, c.level);
        Skill(ann, 20, c.level);
        GearPtr bo = Bo();
        Kill(bo);
        const int32_t before = TotalRepairableDamage(bo, 20);
        PreparePCForDelink(gb);
        if (c.revived) {
            EXPECT_TRUE(NotDestroyed(bo));
            EXPECT_EQ(NAttValue(bo->NA, NAG_DAMAGE, NAS_OUTOFACTION), 1);
            EXPECT_EQ(Shown(ReplaceHash(MsgString("DJ_OUTOFACTION"), "Bo")), 1);
        } else {
            EXPECT_TRUE(Destroyed(bo));
            EXPECT_EQ(TotalRepairableDamage(bo, 20), before) << "a poor roll takes nothing away";
        }
        EXPECT_EQ(NAttValue(bo->NA, NAG_DAMAGE, NAS_RESURRECTIONS), 0) << "only the player character pays";
    }
}

TEST_F(SceneEnd, PillageOnlyInASafeDynamicSceneWithoutNoPillage) {
    // The first row meets every condition for pillaging. The others each fail for one reason: the
    // scene's type, a scene that is not dynamic, an enemy still standing, or the global switch.
    struct Case {
        const char* what;
        int16_t scene;
        const char* type;
        bool guard;  // an enemy still standing
        bool on;     // PILLAGE_ON
        bool pillaged;
    };
    const Case cases[] = {
        {"safe dynamic", 9, "", false, true, true},
        {"forbidden", 9, "NOPILLAGE", false, true, false},
        {"of the adventure", 1, "TOWN", false, true, false},
        {"unsafe", 9, "", true, true, false},
        {"switched off", 9, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PILLAGE_ON = c.on;
        // Frees the party that the previous round brought back, before Delink() overwrites the
        // pointer.
        DisposeGear(forces);
        Board(c.scene, c.type);
        GearPtr ann = Ann();
        GearPtr thug = Person("Thug", 2, 12, 12);
        // Two wrecks carry 40 and 60 credits. The expected sum of 100 would become 140 or 160 if
        // either were counted twice.
        SetNAtt(thug->NA, NAG_EXPERIENCE, NAS_CREDITS, 40);
        GearPtr badge = hvtest::MakeCampaignGear(nullptr, GG_SWAG, 0, 1);
        SetSAtt(badge->SA, "NAME <Badge>");
        // The narrative number makes up the trigger's name, so 55 gives "GET55". The badge starts
        // inside a wreck and the letter lies on the ground, which covers both ways an item can be
        // found.
        SetNAtt(badge->NA, NAG_NARRATIVE, NAS_NID, 55);
        InsertInvCom(thug, badge);
        Kill(thug);
        GearPtr brute = Person("Brute", 2, 14, 12);
        SetNAtt(brute->NA, NAG_EXPERIENCE, NAS_CREDITS, 60);
        Kill(brute);
        Item("Purse");
        SetNAtt(Item("Letter", 0, 9, 9)->NA, NAG_NARRATIVE, NAS_NID, 77);
        if (c.guard) Person("Sentry", 2, 20, 20);
        Delink();
        GearPtr back = Named(forces, "Ann");
        ASSERT_NE(back, nullptr);
        // The same gear comes back, not a copy, so ann can still be read after the board has been
        // emptied.
        EXPECT_EQ(back, ann);
        const std::vector<std::string> carried = Names(ann->InvCom);
        if (c.pillaged) {
            EXPECT_EQ(NAttValue(ann->NA, NAG_EXPERIENCE, NAS_CREDITS), 100) << "each wreck's money once";
            EXPECT_TRUE(Has(carried, "Badge")) << "shaken out of a wreck, then picked up";
            EXPECT_TRUE(Has(carried, "Purse"));
            EXPECT_TRUE(Has(carried, "Letter"));
            EXPECT_TRUE(Queued("GET55"));
            EXPECT_TRUE(Queued("GET77"));
            // The purse has no narrative number and reads as 0; picking it up must not queue a
            // trigger for that.
            EXPECT_FALSE(Queued("GET0"));
        } else {
            EXPECT_EQ(NAttValue(ann->NA, NAG_EXPERIENCE, NAS_CREDITS), 0);
            EXPECT_TRUE(carried.empty());
            EXPECT_EQ(gb->Trig, nullptr);
        }
    }
}

TEST_F(SceneEnd, PillageReportsWithTheCheatSwitch) {
    CHEAT_PRINT_DOPILLAGE = true;
    Board(9, "NOPILLAGE");
    Ann();
    // Called directly, so that only the checks inside DoPillaging take part. The type is then
    // emptied on the same board, and the second call goes through.
    DoPillaging(gb);
    EXPECT_EQ(Shown(I18N_MsgString("DoPillaging", "PillagingIsProhibited")), 1);
    SetSAtt(gb->Scene->SA, "TYPE <>");
    Item("Purse");
    DoPillaging(gb);
    EXPECT_EQ(Shown(ReplaceHash(I18N_MsgString("DoPillaging", "YouGotItem"), "Purse")), 1);
    // Here the refusal comes from DelinkJJang, which decides on the kind of scene before it would
    // call DoPillaging. The last part, on scene 9 with an empty board, gets as far as DoPillaging
    // and finds nobody.
    Board(1);
    Delink();
    EXPECT_EQ(Shown(I18N_MsgString("DelinkJJang", "DontPillaging")), 1);
    scripted::Reset();
    Board(9);
    Delink();
    EXPECT_EQ(Shown(I18N_MsgString("DoPillaging", "NotTragetedForPillage")), 1) << "nobody to pillage";
}

TEST_F(SceneEnd, AFireIsFreedACloudStaysInTheScene) {
    Board(1);
    GearPtr fire = hvtest::MakeCampaignGear(nullptr, GG_METATERRAIN, GS_METAFIRE, 1);
    GearPtr cloud = hvtest::MakeCampaignGear(nullptr, GG_METATERRAIN, GS_METACLOUD, 1);
    SetNAtt(cloud->NA, NAG_LOCATION, NAS_X, 4);
    // PutAwayGear changes the caller's pointer: it is null once the gear is freed and unchanged
    // when the gear is kept. That is why the cloud's address is remembered before its own call.
    PutAwayGear(gb, fire, forces);
    EXPECT_EQ(fire, nullptr);
    GearPtr kept = cloud;
    PutAwayGear(gb, cloud, forces);
    EXPECT_EQ(cloud, kept);
    EXPECT_EQ(cloud->Parent, Scene(1));
    EXPECT_EQ(NAttValue(cloud->NA, NAG_LOCATION, NAS_X), 4) << "it stays where it stood";
    EXPECT_EQ(forces, nullptr);
}

TEST_F(SceneEnd, GlobalGearsGoHomeAMasterJoinsATeamThere) {
    // Whether the script's grabbed gear is set, or a master, changes nothing.
    struct Case {
        bool master;
        bool grabbed;
    };
    const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    Board(1);
    GearPtr someone = Person("Watcher", 2, 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master * 10 + c.grabbed);
        GearPtr g = c.master ? Person("Visitor", 3, 20, 20) : Item("Parcel", 3);
        // The gear has to leave the board's list first, since PutAwayGear links it into another
        // one.
        DelinkGear(gb->Meks, g);
        SetNAtt(g->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, 5);
        // A little damage, so that the check below can show the gear is repaired on its way home.
        SetNAtt(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
        SetGrabbedGear(c.grabbed ? someone : nullptr);
        ASSERT_TRUE(IsGlobalGear(g));
        PutAwayGear(gb, g, forces);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Parent, Scene(5)) << "home";
        EXPECT_FALSE(IsGlobalGear(g)) << "its home mark is spent";
        EXPECT_EQ(NAttValue(g->NA, NAG_LOCATION, NAS_X), 0) << "no position in its home";
        EXPECT_EQ(NAttValue(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE), 0);
        EXPECT_EQ(NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) != 0, c.master) << "only a master joins a team";
        // Empties the home again, so that the next case does not find this visitor there.
        GearPtr home = Scene(5);
        RemoveGear(home->InvCom, g);
    }
    // No such home: the adventure keeps it; no scene at all: freed.
    GearPtr lost = Item("Lost", 3);
    DelinkGear(gb->Meks, lost);
    // No scene has the number 77, so the search for a home fails and the gear falls back to the
    // adventure itself.
    SetNAtt(lost->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, 77);
    PutAwayGear(gb, lost, forces);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Parent, h->World());
    GearPtr stray = hvtest::MakeCampaignGear(nullptr, GG_SWAG, 0, 1);
    SetNAtt(stray->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, 5);
    // A board made without a scene gives no way to reach an adventure, so nothing can take the
    // gear in. The test made this board itself and has to dispose of it.
    GameBoard* bare = NewMap();
    PutAwayGlobal(bare, stray);
    EXPECT_EQ(stray, nullptr);
    DisposeMap(bare);
}

TEST_F(SceneEnd, AMechaWhosePilotIsGoneLosesItsPilot) {
    struct Case {
        const char* pilot;
        bool kept;
    };
    // Zed was never on the board, Bo is there but dead, and Ann is alive. Only a living pilot
    // keeps the mecha's "PILOT" entry; the other two must leave it empty.
    const Case cases[] = {{"Zed", false}, {"Bo", false}, {"Ann", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pilot);
        Board(2);
        Ann();
        Kill(Bo());  // nobody can revive her
        GearPtr m = h->Place(Mecha("Hauler"), 9, 9, NAV_DEFPLAYERTEAM);
        SetSAtt(m->SA, std::string("PILOT <") + c.pilot + ">");
        PreparePCForDelink(gb);
        EXPECT_EQ(GearSAttValue(m, "PILOT"), c.kept ? c.pilot : "");
    }
}

TEST_F(SceneEnd, WrecksAreFreedButCustomEnginesAndArtifacts) {
    struct Case {
        const char* what;
        const char* engine;
        bool marked;
        const char* type;
        bool stays;
    };
    // A custom engine saves an unmarked wreck, but the "DESTROYED" mark overrides it. An artifact
    // is kept even with the mark.
    const Case cases[] = {
        {"plain", "", false, "", false},
        {"custom engine", "Turbine", false, "", true},
        {"custom engine, marked", "Turbine", true, "", false},
        {"artifact, marked", "", true, "ARTIFACT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board(1);
        GearPtr m = h->Place(Mecha("Wreck"), 9, 9, 2);
        if (*c.engine != '\0') SetSAtt(m->SA, std::string("CUSTOM_ENGINE <") + c.engine + ">");
        if (c.marked) SetSAtt(m->SA, "DESTROYED <yes>");
        if (*c.type != '\0') SetSAtt(m->SA, std::string("TYPE <") + c.type + ">");
        Kill(m);
        ASSERT_TRUE(Destroyed(m));
        // This function goes by the artifact type alone: it says yes even for the unmarked custom
        // engine, which still stays. Keeping that wreck is therefore decided in PutAwayGear, and
        // the two answers must not be taken for the same.
        EXPECT_EQ(ShouldDeleteDestroyed(gb, m), *c.type == '\0');
        DelinkGear(gb->Meks, m);
        PutAwayGear(gb, m, forces);
        EXPECT_EQ(m != nullptr, c.stays);
        if (m != nullptr) {
            EXPECT_EQ(m->Parent, Scene(1));
            EXPECT_EQ(FindSAtt(m->SA, "DESTROYED"), nullptr) << "the mark goes";
            // Takes the kept wreck out of the scene, so that the next case starts without it.
            RemoveGear(Scene(1)->InvCom, m);
        }
    }
}

TEST_F(SceneEnd, ItemsAndPilotlessMechaOfThePlayerStayInADynamicScene) {
    PILLAGE_ON = false;  // Ann would pick the item up
    for (int16_t scene : {9, 1}) {
        SCOPED_TRACE(scene);
        DisposeGear(forces);
        Board(scene);
        Ann();
        Item("Spare", NAV_DEFPLAYERTEAM);
        h->Place(Mecha("Mule"), 9, 9, NAV_DEFPLAYERTEAM);
        // Ann as pilot is what sets this mecha apart from the Mule: it leaves with her even from
        // the dynamic scene, while the Mule is left behind there.
        SetSAtt(h->Place(Mecha("Hauler"), 10, 9, NAV_DEFPLAYERTEAM)->SA, "PILOT <Ann>");
        Delink();
        const bool dynamic = scene == 9;
        EXPECT_TRUE(Has(Names(forces), "Ann"));
        EXPECT_TRUE(Has(Names(forces), "Hauler"));
        EXPECT_EQ(Has(Names(forces), "Spare"), !dynamic);
        EXPECT_EQ(Has(Names(forces), "Mule"), !dynamic);
        EXPECT_EQ(Named(Scene(scene)->InvCom, "Spare") != nullptr, dynamic);
        EXPECT_EQ(Named(Scene(scene)->InvCom, "Mule") != nullptr, dynamic);
    }
}

TEST_F(SceneEnd, ForcesComeBackReversedStrippedOfTheScene) {
    Board(2);
    GearPtr hauler = h->Place(Mecha("Hauler"), 9, 9, NAV_DEFPLAYERTEAM);
    // Ann is not placed on the map herself; she enters the board inside the Hauler and joins the
    // list only when she gets out.
    GearPtr ann = hvtest::MakeCampaignCharacter("Ann", NAV_CTPRIMARY, NAV_DEFPLAYERTEAM);
    ASSERT_TRUE(BoardMecha(hauler, ann));
    GearPtr bo = Bo();
    // Gives Bo the wrong type on purpose, so that the lancemate type found at the end can only
    // have been set again because of the team.
    SetNAtt(bo->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTPRIMARY);
    Item("Spare", NAV_DEFPLAYERTEAM);
    SetNAtt(hauler->NA, NAG_EPISODEDATA, NAS_UID, 9);
    // The board's list starts as Hauler, Bo, Spare. Ann gets out and is added at the end, and each
    // gear then goes to the front of the new list, which gives Ann, Spare, Bo, Hauler.
    Delink();
    EXPECT_EQ(gb->Meks, nullptr);
    // The pilot leaves her mecha first, to the end of the board's list.
    EXPECT_EQ(Names(forces), (std::vector<std::string>{"Ann", "Spare", "Bo", "Hauler"}));
    EXPECT_EQ(NAttValue(hauler->NA, NAG_LOCATION, NAS_TEAM), 0);
    EXPECT_EQ(NAttValue(hauler->NA, NAG_LOCATION, NAS_X), 0);
    EXPECT_EQ(NAttValue(hauler->NA, NAG_EPISODEDATA, NAS_UID), 0);
    EXPECT_EQ(NAttValue(bo->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE), NAV_CTLANCEMATE) << "team -3 stays a lancemate";
    EXPECT_EQ(LocatePilot(hauler), nullptr);
}

TEST_F(SceneEnd, TheGrabbedGearIsClearedUnlessTheDebugSwitchKeepsIt) {
    for (bool keep : {false, true}) {
        DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_CHANGE_SCENE = keep;
        DisposeGear(forces);
        Board(1);
        Ann();
        // A scene other than the one being left, so the pointer stays valid after Delink() and can
        // be compared when the switch keeps it.
        SetGrabbedGear(Scene(4));
        Delink();
        EXPECT_EQ(Grabbed_Gear, keep ? Scene(4) : nullptr);
    }
}

TEST_F(SceneEnd, ADynamicSceneMarkedForDisposalWhilePlayedIsFreedOnceByThePurge) {
    DOAUTOSAVE = false;
    forces = hvtest::MakeCampaignForces();
    Campaign* camp = Camp();
    GearPtr camp9 = Scene(9);
    ASSERT_EQ(camp9->Parent, h->World());
    SCENELOOP_BEFOREDRAIN = [](GameBoard* b) {
        // The hook can run in more than one pass. A marked gear no longer counts as present, so
        // the test keeps it from being marked again.
        if (GearPresent(b->Scene)) Mark_GG_DisposeGear(b->Scene);
    };
    h->PlayScene(9, forces, false, 2);
    // The hook is global; left in place it would mark the scenes of later tests as well.
    SCENELOOP_BEFOREDRAIN = nullptr;
    EXPECT_EQ(camp->GB, nullptr);
    EXPECT_EQ(h->World()->InvCom, camp9) << "still linked in the adventure, not freed with the board";
    EXPECT_EQ(camp->Maps, nullptr) << "a scene going away keeps no map";
    EXPECT_TRUE(Has(Names(forces), "Ann"));
    // Leaving the scene must only unlink the board from it. The purge of the adventure is the one
    // place that frees it, so camp9 may not be read after this line.
    Purge_GG_DisposeGear(camp->Source);
    EXPECT_EQ(h->World()->InvCom, nullptr) << "the purge frees it, once";
}

TEST_F(SceneEnd, ShippedTextsAreAllThere) {
    // The '#' is where ReplaceHash puts the name. A text without it would still be shown, but
    // would not say who or what was rescued.
    for (const char* key : {"DJ_MECHARECOVERED", "DJ_PCRESCUED", "DJ_OUTOFACTION"}) {
        EXPECT_NE(MsgString(key).find('#'), std::string::npos) << key;
    }
    const std::pair<const char*, const char*> i18n[] = {
        {"DelinkJJang", "DontPillaging"},      {"DoPillaging", "PillagingIsProhibited"},
        {"DoPillaging", "NotTragetedForPillage"}, {"DoPillaging", "YouGotMoney"},
        {"DoPillaging", "YouGotItem"},         {"PreparePCForDelink", "Died"},
    };
    for (const auto& [section, key] : i18n) EXPECT_FALSE(I18N_MsgString(section, key).empty()) << key;
    // A whole scene with a rescue of each kind, the reports switched on.
    CHEAT_PRINT_DOPILLAGE = true;
    Board(9);
    GearPtr ann = Ann();
    Skill(ann, 15, 30);
    Skill(ann, 20, 40);
    Kill(Bo());
    GearPtr hauler = h->Place(Mecha("Hauler"), 9, 9, NAV_DEFPLAYERTEAM);
    // Only the first module is ruined, so the mecha has damage to repair without every module
    // being destroyed.
    SetNAtt(hauler->SubCom->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, GearMaxDamage(hauler->SubCom));
    Kill(Person("Thug", 2, 12, 12));
    Delink();
    // Looks for a line that begins with the words, then for the words anywhere in a line, so a
    // text that failed to load is caught in the middle of a message too.
    EXPECT_EQ(h->Log.CountPrefix("not found"), 0);
    for (const std::string& line : h->Log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
