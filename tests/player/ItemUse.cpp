// Using items: arming the continuous use, the owner as item, hunger and
// servings, a meal longer than one delay, morale, a food's effect, an
// item's use script and the clue-skill menu.
#include "tests/player/backpack_fixture.h"

#include <algorithm>
#include <fstream>

#include "board/locale.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvswag.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

// Checks what using an item does to its user: which order is armed, how hunger, morale and
// servings change, which script or effect runs, how much time is charged and whether the backpack
// screen closes. Simple cases call the use functions directly on the fixture board and compare
// pc's attributes before and after. Cases that run scripts or effects build a UseHarness with its
// own board and character. Menu answers are queued before the call that reads them.
class ItemUse : public hvtest::BackpackBoard {
protected:
    int32_t Start(GearPtr g) const { return std::max<int32_t>(CallTime(g), gb->ComTime); }
    // Makes a ration in pc's inventory. The value is what a meal takes off hunger, and it also
    // decides whether pc is hungry enough to eat; with 0 the meal isn't refused.
    GearPtr Food(int16_t value, int16_t servings) {
        GearPtr f = Carried(pc, GG_CONSUMABLE, 0, value, "Ration");
        f->Stat[STAT_FOODQUANTITY] = servings;
        return f;
    }
    int32_t Hunger() const { return NAttValue(pc->NA, NAG_CONDITION, NAS_HUNGER); }
};

TEST_F(ItemUse, HeldInstrumentArmsTheOrderAndClosesTheBackpack) {
    GearPtr flute = Carried(hand, GG_USABLE, 1, 1, "Flute");
    // One index serves twice: it is the value that picks the flute in the menu and the number
    // stored with the armed order.
    const int32_t n = FindGearIndex(pc, flute);
    const int32_t start = Start(pc);
    // The flute is in the hand, not among the carried items, so the list is switched first. The
    // carried radio in the script test needs no such key.
    scripted::PushMenuKey('/');
    scripted::PushMenuValue(n);
    scripted::PushMenuValue(-9);
    BackpackMenu(gb, pc, true);
    // Three menus are the list left by the slash, the list that picks the flute and the item menu.
    // A fourth would mean that the screen came back.
    EXPECT_EQ(scripted::MenusOffered().size(), 3u) << "the screen closed with the item menu";
    EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTACTION), NAV_USEITEM);
    EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTWEAPON), n);
    EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTCOUNT), 3);
    // Arming the order costs a single tick, not a reaction time.
    EXPECT_EQ(CallTime(pc), start + 1);
}

TEST_F(ItemUse, TheOwnerAsItemCannotBeUsed) {
    // The character is passed as its own item. The call has to refuse with a message and leave no
    // order armed.
    StartContinuousUseItem(gb, pc, pc);
    EXPECT_TRUE(Logged(MsgString("BACKPACK_CantUse")));
    EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTACTION), 0);
    EXPECT_FALSE(ForceQuit);
}

TEST_F(ItemUse, HungerDecidesAndFallsBelowZero) {
    GearPtr food = Food(10, 5);
    // For a ration of value 10, hunger 5 is refused and hunger 6 is accepted, so these two numbers
    // sit on either side of the threshold.
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 5);
    const int32_t before = CallTime(pc);
    EatItem(gb, pc, food);
    EXPECT_TRUE(Logged(MsgString("BACKPACK_NotHungry")));
    EXPECT_EQ(Hunger(), 5);
    EXPECT_EQ(CallTime(pc), before) << "a refusal costs no time";
    EXPECT_FALSE(ForceQuit);
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 6);
    EatItem(gb, pc, food);
    // The full value is subtracted without stopping at zero: 6 - 10 = -4.
    EXPECT_EQ(Hunger(), -4);
    EXPECT_TRUE(ForceQuit);
    // Five servings less one: the refused attempt used none up.
    EXPECT_EQ(food->Stat[STAT_FOODQUANTITY], 4);
}

TEST_F(ItemUse, TwoServingRationGoneAfterSecondMeal) {
    GearPtr food = Food(0, 2);  // value 0: always eaten
    EatItem(gb, pc, food);
    // The same gear must still be in the inventory with a serving left, since the second meal uses
    // this pointer again.
    ASSERT_EQ(pc->InvCom, food);
    EXPECT_EQ(food->Stat[STAT_FOODQUANTITY], 1);
    EatItem(gb, pc, food);
    // The check looks at pc's list and not at the ration, whose pointer must not be relied on once
    // the last serving is eaten.
    EXPECT_EQ(pc->InvCom, nullptr);
}

TEST_F(ItemUse, LongMealChargedInChunksSummingExactly) {
    GearPtr food = Food(0, 1);
    // Heavy contents make the meal long.
    for (int i = 0; i < 100; ++i) Sub(food, GG_MODULE, GS_BODY, 10);
    // The expected time is worked out before the meal, because eating the single serving removes
    // the ration whose mass it needs. The product is taken in 64 bits so that a heavy ration can't
    // overflow it.
    const int64_t wait = static_cast<int64_t>(ReactionTime(pc)) * GearMass(food) + 1;
    // Unless the wait exceeds the longest single delay, the charge wouldn't be split and the test
    // would prove nothing.
    ASSERT_GT(wait, WAITTIME_MAX) << "mass " << GearMass(food);
    const int32_t start = Start(pc);
    EatItem(gb, pc, food);
    EXPECT_EQ(CallTime(pc), start + wait);
}

TEST_F(ItemUse, MoraleDamageFalls15PerBoostPoint) {
    struct Case {
        int16_t boost;
        int32_t morale;
    };
    // Starting from 50, a boost of 2 gives 50 - 30 = 20, a boost of -1 gives 50 + 15 = 65, and 0
    // leaves 50.
    for (const Case& c : {Case{2, 20}, Case{-1, 65}, Case{0, 50}}) {
        GearPtr food = Food(0, 1);
        food->Stat[STAT_MORALEBOOST] = c.boost;
        // Set anew in every round, since the meal before has changed it.
        SetNAtt(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE, 50);
        EatItem(gb, pc, food);
        EXPECT_EQ(NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE), c.morale) << "boost " << c.boost;
    }
}

TEST_F(ItemUse, NoScriptIsRefused) {
    GearPtr rock = Carried(pc, GG_SWAG, 0, 0, "Rock");
    const int32_t before = CallTime(pc);
    UseScriptItem(gb, pc, rock, "USE");
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("BACKPACK_CannotUseScript"), "Rock")));
    EXPECT_FALSE(ForceQuit);
    EXPECT_EQ(CallTime(pc), before);
}

TEST_F(ItemUse, ClueMenuOnlyCancelsWithoutSkills) {
    GearPtr rock = Carried(pc, GG_SWAG, 0, 0, "Rock");
    GearPtr list = gb->Meks;
    scripted::PushMenuCancel();
    UseSkillOnItem(gb, list, pc, rock);
    EXPECT_EQ(Values(scripted::MenusOffered().back()), (std::vector<int32_t>{-1}));
    // Investigation on the side: its entry, named through the name table.
    SetNAtt(pc->NA, NAG_SKILL, 37, 2);
    scripted::PushMenuValue(37);
    UseSkillOnItem(gb, list, pc, rock);
    const auto& m = scripted::MenusOffered().back();
    // The skill stands before cancel in this menu, unlike the drop question, where cancel is
    // first.
    EXPECT_EQ(Values(m), (std::vector<int32_t>{37, -1}));
    // The prompt has two placeholders: the inner call fills in the skill's name, the outer one the
    // item's name.
    EXPECT_EQ(m.Items[0].Msg, ReplaceHash(ReplaceHash(I18N_MsgString("BACKPACK", "ClueSkillPrompt"),
                                                      I18N_Name("SkillMan", SKILLMAN[37].Name)),
                                          "Rock"));
    EXPECT_EQ(m.Items[0].Msg.find('#'), std::string::npos);
    EXPECT_TRUE(Logged(ReplaceHash(MsgString("BACKPACK_CannotUseScript"), "Rock"))) << "no CLUE37 script";
}

// The scene harness for the uses that run scripts and effects.
struct UseHarness {
    UseHarness() : h(7) {
        const std::string mapFile = hvtest::Root() + "/item-use-open.map";
        {
            GameBoard* open = NewMap();
            std::ofstream out(mapFile, std::ios::binary);
            WriteMap(open->Map, out);
            DisposeMap(open);
        }
        board = h.BuildMapBoard(mapFile);
        pc = h.PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM, 2);
        h.StartScene();
    }
    // Adds a named item to the character's inventory. It needs pc to be set, so call it after the
    // null check.
    GearPtr Carry(int16_t kind, const std::string& name) {
        GearPtr g = NewGear(pc);
        g->G = kind;
        InitGear(g);
        InsertInvCom(pc, g);
        SetSAtt(g->SA, "NAME <" + name + ">");
        return g;
    }
    hvtest::SceneHarness h;
    GameBoard* board = nullptr;
    GearPtr pc = nullptr;
};

TEST_F(ItemUse, UseScriptShowsItsMessageCostsTimeRunsAndCloses) {
    UseHarness u;
    InitBackpackScreens();
    ASSERT_NE(u.board, nullptr);
    ASSERT_NE(u.pc, nullptr);
    GearPtr radio = u.Carry(GG_SWAG, "Radio");
    // The script prints message 1, whose text is the msg1 attribute set on the same item.
    SetSAtt(radio->SA, "USE <PRINT 1>");
    SetSAtt(radio->SA, "msg1 <Static crackles.>");
    // Worked out by hand because Start reads the fixture's board, while this character lives on
    // the harness's board with its own clock.
    const int32_t start = std::max<int32_t>(NAttValue(u.pc->NA, NAG_ACTION, NAS_CALLTIME), u.board->ComTime);
    scripted::PushMenuValue(FindGearIndex(u.pc, radio));
    scripted::PushMenuValue(-11);
    BackpackMenu(u.board, u.pc, true);
    // One menu picks the radio and one picks its use; a third would mean that the screen had
    // opened again.
    EXPECT_EQ(scripted::MenusOffered().size(), 2u) << "the script closed the screen";
    EXPECT_EQ(u.h.CountMessages(ReplaceHash(MsgString("BACKPACK_Script_USE"), "Radio")), 1);
    EXPECT_EQ(u.h.CountMessages("Static crackles."), 1) << "the script ran";
    EXPECT_EQ(NAttValue(u.pc->NA, NAG_ACTION, NAS_CALLTIME), start + ReactionTime(u.pc));
}

TEST_F(ItemUse, FoodEffectReachesTheEater) {
    UseHarness u;
    InitBackpackScreens();
    ASSERT_NE(u.pc, nullptr);
    GearPtr pepper = u.Carry(GG_CONSUMABLE, "Ghost Pepper");
    // A value of 0 keeps hunger from refusing the meal, so the effect is sure to be reached.
    pepper->V = 0;
    pepper->Stat[STAT_FOODQUANTITY] = 1;
    SetSAtt(pepper->SA, "EFFECT <0 5 0 10 CanDodge>");
    // Adds up structural damage over a list of parts and, by recursion, their subparts. It is a
    // struct because a plain lambda can't call itself by name.
    struct Sum {
        int32_t operator()(GearPtr list) const {
            int32_t total = 0;
            for (GearPtr g = list; g != nullptr; g = g->Next) {
                total += NAttValue(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE) + (*this)(g->SubCom);
            }
            return total;
        }
    };
    // The sum takes in the body as well as its parts, so the test doesn't depend on where the
    // effect lands.
    auto damage = [&] { return NAttValue(u.pc->NA, NAG_DAMAGE, NAS_STRUCDAMAGE) + Sum{}(u.pc->SubCom); };
    const int32_t before = damage();
    EatItem(u.board, u.pc, pepper);
    std::string log;
    for (const std::string& l : u.h.MessageLog()) log += l + "|";
    EXPECT_GT(damage(), before) << "the food's effect hit the eater: " << log;
    // A placeholder left in the log would mean that some message was shown without its name filled
    // in.
    EXPECT_EQ(log.find('#'), std::string::npos) << log;
}

}  // namespace
