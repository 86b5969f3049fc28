// The player's attacks: the burst option, the weapons menu, called shots,
// one's own gear refused, targets outside the arc in both interfaces, the
// quick and bump attacks' choice of weapon, waiting for a recharge, and the
// left mouse button on the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/action.h"
#include "core/i18nmsg.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "player/menugear.h"
#include "tests/player/pcactiontest.h"
#include "tests/support/logcapture.h"

namespace {

// Each test queues the answers the front end will give (menu values, keys, a mouse tile), calls an
// attack routine and then reads what it left behind. That is the actor's call time, a weapon's
// recharge time, the NAS_SMART... numbers of a standing order, the messages shown and the menus
// offered. The queue is used up in order, so the pushes must match the order in which the routine
// asks. The shared hero stands at (10, 10) facing east, which is direction 0, and every distance
// and arc below is measured from there.
class Attacks : public hvtest::PCActionTest {
protected:
    void SetUp() override {
        PCActionTest::SetUp();
        gb->Scale = 0;
        hero = MakeFighter(10, 10, NAV_DEFPLAYERTEAM);
        Face(hero.pc, 0);
        SeeAll();
    }
    // An enemy character at the tile with a unique id.
    GearPtr Enemy(int16_t x, int16_t y, int32_t team = NAV_DEFENEMYTEAM) {
        GearPtr e = Walker(x, y, team);
        // The id goes up before use, so the first enemy gets 101. Orders and the looker name a
        // target by this number and not by pointer, so two characters sharing one could be
        // mistaken for each other.
        SetNAtt(e->NA, NAG_EPISODEDATA, NAS_UID, ++uid);
        SetNAtt(e->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, NAV_SPOTTED);
        return e;
    }
    // Stores the target's id on the hero, as an earlier attack would have. The target needs its
    // own id first, which Enemy gives it; the looker then offers that target when space is
    // pressed.
    void Remember(GearPtr target) {
        SetNAtt(hero.pc->NA, NAG_EPISODEDATA, NAS_TARGET, NAttValue(target->NA, NAG_EPISODEDATA, NAS_UID));
    }
    // The weapon the looker was last asked to aim.
    static GearPtr Aimed() { return LOOKER_WEAPON; }

    Fighter hero;
    int32_t uid = 100;
};

// The setting picks a share of the burst: 4 takes all of it, 3 half, 2 a quarter and 1 none. Burst
// 8 gives 8, 4, 2 and 0, and burst 1 at a quarter still gives 1. Missiles take the share from the
// magazine and then subtract one: 8 gives 7, 3 and 1, while a magazine of 2 at a quarter gives 0.
// Melee weapons ignore both numbers, and a ballistic weapon ignores its magazine.
TEST_F(Attacks, DefaultAtOpByBurstSetting) {
    struct Case {
        int16_t sub, burst, magazine, setting, expected;
    };
    const Case cases[] = {
        {GS_BALLISTIC, 8, 0, 4, 8}, {GS_BALLISTIC, 8, 0, 3, 4}, {GS_BEAMGUN, 8, 0, 2, 2}, {GS_BALLISTIC, 8, 0, 1, 0},
        {GS_BALLISTIC, 1, 0, 2, 1}, {GS_MISSILE, 0, 8, 4, 7},   {GS_MISSILE, 0, 8, 3, 3},  {GS_MISSILE, 0, 8, 2, 1},
        {GS_MISSILE, 0, 2, 2, 0},   {GS_MELEE, 8, 8, 4, 0},     {GS_EMELEE, 8, 8, 4, 0},   {GS_BALLISTIC, 0, 8, 4, 0},
    };
    for (const Case& c : cases) {
        GearPtr w = Held(hero, GG_WEAPON, c.sub, 5);
        w->Stat[STAT_BURSTVALUE] = c.burst;
        w->Stat[STAT_MAGAZINE] = c.magazine;
        SetNAtt(w->NA, NAG_PREFRENCES, NAS_DEFATOP, c.setting);
        // Confirms that the preference is read back from the weapon as stored. Otherwise a wrong
        // result below could come from the lookup and not from the arithmetic.
        ASSERT_EQ(WeaponBVSetting(w), c.setting);
        EXPECT_EQ(DefaultAtOp(w), c.expected) << c.sub << " burst " << c.burst << " magazine " << c.magazine
                                              << " setting " << c.setting;
    }
    EXPECT_EQ(DefaultAtOp(nullptr), 0);
    EXPECT_EQ(DefaultAtOp(hero.arm), 0) << "not a weapon";
}

// Weapon rows carry the gear's index within the actor, and the fixed commands carry negative
// values, so the two can't collide. The menu is opened twice: once with both weapons ready and
// cancelled, then with both recharging, when only the fixed rows are left.
TEST_F(Attacks, TheWeaponsMenuListsOnlyReadyWeapons) {
    GearPtr sword = Held(hero, GG_WEAPON, GS_MELEE, 4);
    Inv(hero.pc, GG_WEAPON, GS_MELEE, 6);  // carried loose: not ready
    scripted::PushMenuCancel();
    DoPlayerAttack(hero.pc, gb);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const auto& m = scripted::MenusOffered()[0];
    // The sword, then the arm (a module that can punch), then the fixed items.
    EXPECT_EQ(Values(m), (std::vector<int32_t>{FindGearIndex(hero.pc, sword), FindGearIndex(hero.pc, hero.arm), -4,
                                               -3, -2, -1}));
    EXPECT_EQ(m.Items[0].Desc, GearName(sword) + " " + WeaponDescription(sword));
    // The fixed keys of the menu's own items.
    for (const auto& k : {std::pair<uint8_t, int16_t>{'/', -4}, {'.', -3}, {'?', -2}}) {
        // Each pair is a key and the value it returns, so a shortcut gives the same result as
        // choosing its row. The order of the keys is left open; only their presence is checked.
        EXPECT_NE(std::find(m.Keys.begin(), m.Keys.end(), k), m.Keys.end()) << k.first;
    }
    EXPECT_EQ(CallTime(hero.pc), 0) << "cancel: nothing done";

    // Both weapons must be unready to empty the list, and their times differ so that the wait has
    // a choice to make: 5 ticks for the sword against 9 for the arm.
    SetNAtt(sword->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, gb->ComTime + 5);
    SetNAtt(hero.arm->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, gb->ComTime + 9);
    scripted::PushMenuValue(-3);
    DoPlayerAttack(hero.pc, gb);
    // Index 1 is the second call's menu, because the record of offered menus still holds the
    // cancelled one at index 0.
    EXPECT_EQ(Texts(scripted::MenusOffered()[1]),
              (std::vector<std::string>{I18N_MsgString("DoPlayerAttack", "Called Off"),
                                        I18N_MsgString("DoPlayerAttack", "Wait for recharge"),
                                        I18N_MsgString("DoPlayerAttack", "Options"),
                                        I18N_MsgString("DoPlayerAttack", "Cancel")}));
    // Value -3 waits for the earliest recharge, so the next call comes at the clock plus 5 and not
    // plus 9.
    EXPECT_EQ(CallTime(hero.pc), gb->ComTime + 5) << "wait for recharge";
}

// Four answers are used up in turn: the called-shot switch, which brings the weapons menu back,
// then the weapon, the target and the part. Only the first, second and fourth are menus, hence
// three menus offered.
TEST_F(Attacks, ACalledShotFiresOneShotAtTheChosenPart) {
    GearPtr gun = Gun(hero, 5, 8);
    // Setting 4 asks for the largest attack option, as the burst table above shows. One round
    // spent at the end therefore proves that a called shot puts this preference aside.
    SetNAtt(gun->NA, NAG_PREFRENCES, NAS_DEFATOP, 4);
    GearPtr foe = Enemy(12, 10);
    GearPtr head = foe->SubCom;
    ASSERT_EQ(head->S, GS_HEAD);
    Remember(foe);
    scripted::PushMenuValue(-4);  // Called On
    scripted::PushMenuValue(FindGearIndex(hero.pc, gun));
    scripted::PushKey(' ');  // the looker: the remembered target
    scripted::PushMenuValue(FindGearIndex(foe, head));
    DoPlayerAttack(hero.pc, gb);
    ASSERT_EQ(scripted::MenusOffered().size(), 3u);
    // The four fixed rows close the menu, so the size less 4 is the index of the first of them,
    // value -4. Its text has changed to show the switch is on.
    EXPECT_EQ(scripted::MenusOffered()[1].Items[Values(scripted::MenusOffered()[1]).size() - 4].Msg,
              I18N_MsgString("DoPlayerAttack", "Called On"));
    EXPECT_EQ(scripted::MenusOffered()[2].Zone, UIZone::ZONE_MENU2) << "the target's parts";
    EXPECT_EQ(LOOKER_GEAR, head);
    // Spent rounds are counted on the ammunition, the gun's first sub-component, and not on the
    // gun itself.
    EXPECT_EQ(NAttValue(gun->SubCom->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT), 1) << "a single shot";
    EXPECT_GT(CallTime(hero.pc), gb->ComTime);
}

TEST_F(Attacks, OnesOwnGearIsRefused) {
    GearPtr gun = Gun(hero);
    // The actor's own id and his remembered target are both 7, so pressing space in the looker
    // picks the actor himself.
    SetNAtt(hero.pc->NA, NAG_EPISODEDATA, NAS_UID, 7);
    SetNAtt(hero.pc->NA, NAG_EPISODEDATA, NAS_TARGET, 7);
    scripted::PushKey(' ');
    AimThatAttack(hero.pc, gun, false, gb);
    EXPECT_EQ(Shown(), (std::vector<std::string>{I18N_MsgString("AimThatAttack", "cancelled")}));
    // A call time of 0 means the refusal used up no time, so the player may act again at once.
    EXPECT_EQ(CallTime(hero.pc), 0);
}

TEST_F(Attacks, OutsideTheArcTheMenuInterfaceRefusesAndTheKeyInterfaceTurns) {
    GearPtr gun = Gun(hero);
    GearPtr foe = Enemy(7, 10);  // behind the actor, who faces east
    // The two preconditions single out the arc as the one obstacle. If the target were also out of
    // range, a refusal would not show which check had caused it.
    ASSERT_FALSE(ArcCheck(gb, hero.pc, gun, foe));
    ASSERT_TRUE(RangeCheck(gb, hero.pc, gun, foe));
    Remember(foe);
    // Method 0 is the menu interface: an attack outside the arc ends with a message and leaves no
    // order. Method 1, tried below on the same target, turns the actor by a smart attack instead.
    CHARACTERMETHOD = 0;
    scripted::PushKey(' ');
    AimThatAttack(hero.pc, gun, false, gb);
    EXPECT_EQ(Shown(), (std::vector<std::string>{MsgString("PCATTACK_OutOfArc")}));
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);

    CHARACTERMETHOD = 1;
    scripted::PushKey(' ');
    AimThatAttack(hero.pc, gun, false, gb);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), NAV_SMARTATTACK);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTWEAPON), FindGearIndex(hero.pc, gun));
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTCOUNT), 1) << "the first step is taken at once";
    EXPECT_EQ(MoveAction(hero.pc), NAV_TURNRIGHT) << "directly behind: turn right";
    // The actor never comes round (nothing moves it here): steps 2 to 5
    // turn, the sixth gives up.
    hvtest::LogCapture log;
    // The count already stands at 1 from AimThatAttack. Each call here adds one and leaves the
    // order standing up to 5; the call that brings it to 6 clears the order and its weapon.
    for (int step = 2; step <= 5; ++step) {
        RLSmartAttack(gb, hero.pc);
        EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), NAV_SMARTATTACK) << step;
    }
    RLSmartAttack(gb, hero.pc);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTWEAPON), 0);
    EXPECT_EQ(Shown().back(), MsgString("PCATTACK_OutOfSmartAttack"));
    // The player gets the plain message only. The line with the counter must not be among the
    // messages, and the log is searched for it separately.
    for (const std::string& l : Shown()) EXPECT_EQ(l.find("NAS_SmartCount"), std::string::npos) << l;
    bool logged = false;
    for (const std::string& l : log.Lines()) logged = logged || l.find("NAS_SmartCount:6") != std::string::npos;
    EXPECT_TRUE(logged) << "the count goes to the error log";

    // Once facing the target, the step fires and ends the order.
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTACTION, NAV_SMARTATTACK);
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTWEAPON, FindGearIndex(hero.pc, gun));
    // The order given up above left its numbers behind or cleared, so all three are set afresh.
    // With the count at 0 the limit can't be what ends this order.
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTCOUNT, 0);
    // Direction 4 is the opposite of 0, so the hero now looks west at the foe on (7, 10), and the
    // arc check that failed before can pass.
    Face(hero.pc, 4);
    RLSmartAttack(gb, hero.pc);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    EXPECT_GT(Recharge(gun), gb->ComTime) << "fired";
}

// Reach is compared first and damage only breaks a tie. The first half sets a class 9 sword
// against a class 3 rifle with a longer reach, so a choice by damage alone would pick the wrong
// weapon.
TEST_F(Attacks, TheQuickAttackTakesTheFarthestReachThenTheHigherDamage) {
    GearPtr sword = Held(hero, GG_WEAPON, GS_MELEE, 9);
    GearPtr rifle = Gun(hero, 3);
    rifle->Stat[STAT_RANGE] = 9;
    ASSERT_GT(WeaponRange(gb, rifle), WeaponRange(gb, sword));
    // Key 27 is Escape. It leaves the looker without a target, so nothing is fired, yet
    // LOOKER_WEAPON still holds the weapon that was chosen.
    scripted::PushKey(27);
    RLQuickAttack(gb, hero.pc);
    EXPECT_EQ(Aimed(), rifle);

    // Equal reach: the higher damage class; the first found wins a tie.
    Fighter other = MakeFighter(3, 3, NAV_DEFPLAYERTEAM);
    GearPtr weak = Held(other, GG_WEAPON, GS_MELEE, 3);
    GearPtr second = Sub(other.pc, GG_MODULE, GS_ARM, 2);
    // The stronger weapon sits in a second arm, added after the weaker one. Taking simply the
    // first weapon found would give the weak one, so the damage class has to decide.
    GearPtr strong = Inv(Sub(second, GG_HOLDER, 0, 0), GG_WEAPON, GS_MELEE, 6);
    ASSERT_EQ(WeaponRange(gb, weak), WeaponRange(gb, strong));
    scripted::PushKey(27);
    RLQuickAttack(gb, other.pc);
    EXPECT_EQ(Aimed(), strong);
}

TEST_F(Attacks, TheBumpAttackPrefersMeleeOverAStrongerGun) {
    GearPtr sword = Held(hero, GG_WEAPON, GS_MELEE, 2);
    GearPtr second = Sub(hero.pc, GG_MODULE, GS_ARM, 2);
    GearPtr gun = Inv(Sub(second, GG_HOLDER, 0, 0), GG_WEAPON, GS_BALLISTIC, 12);
    // The gun gets ammunition with 10 rounds present, so an empty gun can't be the reason it stays
    // unused.
    Sub(gun, GG_AMMO, GS_BALLISTIC, 12)->Stat[STAT_AMMOPRESENT] = 10;
    GearPtr foe = Enemy(11, 10);
    // The gun could hit from here, and its class 12 beats the sword's 2. Only the preference for
    // melee can explain the sword being used.
    ASSERT_TRUE(RangeArcCheck(gb, hero.pc, gun, foe));
    // A walk toward the foe's tile is still standing, 6 being WALKDIR's number for east. The bump
    // has to clear it, or the actor would go on walking after the blow.
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTACTION, 6);
    EXPECT_TRUE(CoreBumpAttack(gb, hero.pc, foe));
    EXPECT_GT(Recharge(sword), gb->ComTime);
    EXPECT_EQ(Recharge(gun), 0) << "the gun stays silent";
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
}

// The table shows the rule: wait for the soonest recharge still to come, but never longer than 61
// ticks. Times 30 and 12 give 12, while 100 is cut to 61. A time already past, such as -5, counts
// as none and gives 61. A wrecked weapon is passed over, so 5 and 20 with the first one wrecked
// give 20.
TEST_F(Attacks, WithoutAReadyWeaponTheActorWaitsForTheNextRecharge) {
    struct Case {
        std::vector<int32_t> recharges;  // relative to the clock; 0: none set
        bool wreckFirst;
        int32_t waited;
    };
    const Case cases[] = {
        {{}, false, 61}, {{10}, false, 10}, {{100}, false, 61}, {{30, 12}, false, 12}, {{5, 20}, true, 20}, {{-5}, false, 61},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh fighter, so that no weapon or recharge time from the case before
        // can shorten the wait.
        Fighter f = MakeFighter(20, 20, NAV_DEFPLAYERTEAM);
        std::vector<GearPtr> ws;
        for (int32_t r : c.recharges) {
            GearPtr w = Held(f, GG_WEAPON, GS_MELEE, 3);
            SetNAtt(w->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, gb->ComTime + r);
            ws.push_back(w);
        }
        if (c.wreckFirst) Wreck(ws[0]);
        WaitOnRecharge(gb, f.pc);
        EXPECT_EQ(CallTime(f.pc), gb->ComTime + c.waited) << c.recharges.size();
    }
    // The quick and bump attacks with nothing ready say so and wait.
    Wreck(hero.arm);
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTACTION, 6);
    RLBumpAttack(gb, hero.pc, Enemy(11, 10));
    EXPECT_EQ(Shown(), (std::vector<std::string>{I18N_MsgString("RLBumpAttack", "dont have a weapon")}));
    // With the arm wrecked and no weapon held, no recharge is pending, so the full 61 ticks apply.
    EXPECT_EQ(CallTime(hero.pc), gb->ComTime + 61);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    RLQuickAttack(gb, hero.pc);
    EXPECT_EQ(Shown().back(), I18N_MsgString("RLQuickAttack", "dont have a weapon"));
}

TEST_F(Attacks, TheLeftButtonEntersWalksAttacksTalksOrGoes) {
    GearPtr gun = Gun(hero);
    // The actor's own tile: stop and enter (nothing to enter here).
    scripted::SetMouseMapPos(10, 10, true);
    PCLeftButton(gb, hero.pc);
    EXPECT_EQ(Shown(), (std::vector<std::string>{MsgString("PCUS_NotFound")}));
    // An adjacent tile walks by WALKDIR: east steps at once, south turns.
    scripted::SetMouseMapPos(11, 10, true);
    PCLeftButton(gb, hero.pc);
    // The hero already faces east, so the click becomes a step at once and no order is needed.
    // South needs a turn first, so there the direction stays behind as a standing order.
    EXPECT_EQ(MoveAction(hero.pc), NAV_NORMSPEED);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    scripted::SetMouseMapPos(10, 11, true);
    PCLeftButton(gb, hero.pc);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 2);
    EXPECT_EQ(MoveAction(hero.pc), NAV_TURNRIGHT);
    // The numbers follow the numeric keypad: 7 is up and left, 6 is right and 2 is down. The first
    // index is the step in x plus one and the second the step in y plus one, so a click on (11,
    // 10) from (10, 10) reads [2][1], which is 6.
    EXPECT_EQ(WALKDIR[0][0], 7);
    EXPECT_EQ(WALKDIR[2][1], 6);
    EXPECT_EQ(WALKDIR[1][2], 2);

    // An enemy two tiles off (behind): a smart attack from count 0, whatever
    // the earlier order left.
    GearPtr foe = Enemy(8, 10);
    // A leftover count of 4 would become 5 with the first step, close to giving up. The expected 1
    // shows that a click starts from 0 and takes the first step itself.
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTCOUNT, 4);
    scripted::SetMouseMapPos(8, 10, true);
    PCLeftButton(gb, hero.pc);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), NAV_SMARTATTACK);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTCOUNT), 1);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTWEAPON), FindGearIndex(hero.pc, gun));
    EXPECT_EQ(NAttValue(hero.pc->NA, NAG_EPISODEDATA, NAS_TARGET), NAttValue(foe->NA, NAG_EPISODEDATA, NAS_UID));

    // A friend talks.
    Enemy(10, 13, NAV_DEFNEUTRALTEAM);
    scripted::SetMouseMapPos(10, 13, true);
    // The reset empties the message record, so the whole of it can be compared below. The mouse
    // position is set again afterwards because the reset may clear that too.
    scripted::Reset();
    scripted::SetMouseMapPos(10, 13, true);
    PCLeftButton(gb, hero.pc);
    EXPECT_EQ(Shown(), (std::vector<std::string>{I18N_MsgString("DoTalkingWithNPC", "No response")})) << "a talk (no character id: no response)";

    // Open ground: a walk of up to 25 steps, the first taken.
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTACTION, 0);
    scripted::SetMouseMapPos(16, 16, true);
    PCLeftButton(gb, hero.pc);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), NAV_SMARTGO);
    // The order starts with 25 steps and the first is taken within the click, which leaves 24.
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTCOUNT), 24);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTX), 16);
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTY), 16);
}

TEST_F(Attacks, AClickOnAnEnemyWithNoReadyWeaponStartsNoSmartAttack) {
    GearPtr sword = Held(hero, GG_WEAPON, GS_MELEE, 3);
    // The hero has two possible weapons, the sword and the arm, and both must be recharging for
    // nothing to be ready. Their times differ so that the wait can be seen to follow the nearer
    // one, 20 against 30.
    SetNAtt(sword->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, gb->ComTime + 20);
    SetNAtt(hero.arm->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, gb->ComTime + 30);
    Enemy(13, 10);
    // An earlier order left a weapon number behind.
    SetNAtt(hero.pc->NA, NAG_LOCATION, NAS_SMARTWEAPON, 3);
    scripted::SetMouseMapPos(13, 10, true);
    PCLeftButton(gb, hero.pc);
    // The leftover weapon number 3 must not be taken for a choice. Without a ready weapon the
    // click falls back to the message and the wait.
    EXPECT_EQ(Loc(hero.pc, NAS_SMARTACTION), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{I18N_MsgString("RLBumpAttack", "dont have a weapon")}));
    EXPECT_EQ(CallTime(hero.pc), gb->ComTime + 20) << "waits for the sword";
}

}  // namespace
