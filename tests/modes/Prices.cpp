// Prices and shopping experience: the customer's Shopping against the
// shopkeeper's resistance, the 32-bit bounds of every price, the selling
// price and the experience a deal gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "modes/services.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// Gives a customer, a shopkeeper and an item chosen numbers and compares the prices and experience
// that come out with results worked out by hand. Customer fixes the Shopping value, SetReaction
// the shopkeeper's reaction and Worth the item's value before a pricing function is called. The
// selling limit is a global switch, so the fixture saves it before a test and puts it back
// afterwards.
constexpr int16_t SHOPPING = 21;

class Prices : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        env = std::make_unique<hvtest::ConfigEnv>();
        log = std::make_unique<hvtest::LogCapture>();
        scripted::Reset();
        savedLimit = CHEAT_ENABLE_LIMIT_SELLINGPRICE;
    }
    void TearDown() override {
        CHEAT_ENABLE_LIMIT_SELLINGPRICE = savedLimit;
        scripted::Reset();
        log.reset();
        env.reset();
        GearTreeTest::TearDown();
    }
    // A customer whose Shopping skill value is the given one (statistics of
    // 10 add 4 to the rank).
    GearPtr Customer(int16_t shopping) {
        GearPtr pc = Character(10);
        // SkillValue adds the statistics' 4 to the stored rank, so a value of 30 is stored as rank
        // 26. The check below fails if that share changes, before a price table is blamed for it.
        SetNAtt(pc->NA, NAG_SKILL, SHOPPING, shopping - 4);
        EXPECT_EQ(SkillValue(pc, SHOPPING), shopping);
        return pc;
    }
    GearPtr Shopkeeper(int16_t ego) {
        GearPtr npc = Character(10);
        npc->Stat[6] = ego;
        // The CID has to match the 7 under which SetReaction stores the score.
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 7);
        return npc;
    }
    // The stored reaction that makes the shopkeeper's reaction the target.
    static void SetReaction(GearPtr pc, GearPtr npc, int16_t target) {
        // Clearing the stored score first leaves in base just what the two characters bring by
        // themselves. With a base of 5 and a target of 50, 45 is then stored.
        SetNAtt(pc->NA, NAG_REACTIONSCORE, 7, 0);
        const int16_t base = ReactionScore(nullptr, pc, npc);
        SetNAtt(pc->NA, NAG_REACTIONSCORE, 7, target - base);
        ASSERT_EQ(ReactionScore(nullptr, pc, npc), target);
    }
    // A knife whose value is the given one; past 32 bits it carries knives
    // worth a billion each for the rest.
    GearPtr Worth(int64_t value) {
        GearPtr g = Top(GG_WEAPON, 0, 3);
        int64_t own = value;
        // The split begins above two billion, a little before the 32-bit limit. 5000000000 takes
        // three knives and leaves 2000000000 for the outer one; 2147483647 takes one and leaves
        // 1147483647.
        while (own > 2000000000) {
            GearPtr k = Inv(g, GG_WEAPON, 0, 3);
            SetNAtt(k->NA, NAG_GEAROPS, NAS_FUDGE, static_cast<int32_t>(1000000000 - BaseGearValue(k)));
            own -= 1000000000;
        }
        SetNAtt(g->NA, NAG_GEAROPS, NAS_FUDGE, static_cast<int32_t>(own - ComponentValue(g)));
        EXPECT_EQ(BaseGearValue(g), value);
        return g;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    bool savedLimit = false;
};

TEST_F(Prices, ShoppingAgainstResistanceSetsThePrice) {
    struct Case {
        const char* what;
        int16_t shopping, ego, reaction;
        int64_t price;
        int32_t expected;
        int16_t resistance;
    };
    // A point of Shopping above the resistance takes off 2 %, up to 40 %. The resistance is Ego
    // less a fifth of a good reaction, 20 - 50 / 5 = 10, or plus half of a bad one, 20 + 50 / 2 =
    // 45. The share that is kept gets truncated: 99 x 98 / 100 = 97.02 gives 97, where taking off
    // a truncated discount would give 98.
    const Case cases[] = {
        {"Shopping 30 against Ego 10: the discount stops at 40 %", 30, 10, 0, 1000, 600, 10},
        {"no advantage, no discount", 10, 10, 0, 1000, 1000, 10},
        {"one point ahead: 2 %", 11, 10, 0, 1000, 980, 10},
        {"reaction +50 lowers the resistance by 10", 20, 20, 50, 1000, 800, 10},
        {"reaction -50 raises it by 25", 50, 20, -50, 1000, 900, 45},
        {"truncated toward zero", 11, 10, 0, 99, 97, 10},
        {"a gear worth 0 costs 1", 10, 10, 0, 0, 1, 10},
        {"one past 2^31 stays in 32 bits", 10, 10, 0, 2147483648LL, 2147483647, 10},
        {"a discount over 2^31 is taken in 64 bits", 30, 10, 0, 2147483648LL * 2, 2147483647, 10},
        {"40 % off one past 2^31", 30, 10, 0, 2147483648LL, 1288490188, 10},
    };
    for (const Case& c : cases) {
        GearPtr pc = Customer(c.shopping);
        GearPtr npc = Shopkeeper(c.ego);
        SetReaction(pc, npc, c.reaction);
        EXPECT_EQ(ShopkeeperResistance(pc, npc), c.resistance) << c.what;
        EXPECT_EQ(ScalePrice(pc, npc, c.price), c.expected) << c.what;
    }
}

TEST_F(Prices, AnythingButACharacterResistsWithTen) {
    GearPtr pc = Customer(20);
    GearPtr prop = Top(GG_PROP, 0, 1);
    EXPECT_EQ(ShopkeeperResistance(pc, prop), 10);
    EXPECT_EQ(ShopkeeperResistance(pc, nullptr), 10);
    EXPECT_EQ(ScalePrice(pc, nullptr, 1000), 800);
    EXPECT_EQ(ScalePrice(nullptr, nullptr, 1000), 1000) << "no customer: the price unchanged";
    EXPECT_EQ(ScalePrice(nullptr, nullptr, 5000000000LL), 2147483647) << "and held to 32 bits";
}

TEST_F(Prices, AUnitShopsWithItsTeamValue) {
    GearPtr unit = Top(GG_UNIT, 0, 0);
    GearPtr a = Customer(20);
    GearPtr b = Customer(10);
    // The two must leave gears_ before they become parts of the unit, as a gear's links can hold
    // it in one list at a time.
    DelinkGear(gears_, a);
    DelinkGear(gears_, b);
    InsertSubCom(unit, a);
    InsertSubCom(unit, b);
    // The best member's 20 and a fifth of every member of 5 or more.
    ASSERT_EQ(SkillValue(unit, SHOPPING), 26);
    // The team value is 20 + 20 / 5 + 10 / 5 = 26, which is 16 points over 10, so 32 % comes off.
    EXPECT_EQ(ScalePrice(unit, unit, 1000), 680) << "the unit is its own shopkeeper: resistance 10";
}

TEST_F(Prices, PurchasePriceScalesTheValue) {
    GearPtr pc = Customer(30);
    GearPtr npc = Shopkeeper(10);
    SetReaction(pc, npc, 0);
    GearPtr item = Worth(5000);
    EXPECT_EQ(PurchasePrice(pc, npc, item), 3000);
}

TEST_F(Prices, SellingPrice) {
    struct Case {
        const char* what;
        int16_t shopping;
        int64_t value;
        bool destroyed, limit;
        int32_t expected;
    };
    // A sale brings 20 % plus 1 % for a point of advantage over the resistance, which is 10
    // without a shopkeeper. A destroyed part brings a third of that: 600 / 3 = 200. At Shopping 50
    // buying and selling both come to 600, so the limit takes the sale down to 599.
    const Case cases[] = {
        {"a destroyed part of base 3000 with no advantage sells for 200", 10, 3000, true, false, 200},
        {"whole, no advantage: 20 %", 10, 3000, false, false, 600},
        {"40 points ahead: 60 %", 50, 1000, false, false, 600},
        {"the advantage stops at 40", 70, 1000, false, false, 600},
        {"a part worth nothing still fetches 1", 10, 1, false, false, 1},
        {"held to 32 bits", 50, 5000000000LL, false, false, 2147483647},
        {"the limit keeps a sale below the purchase price", 50, 1000, false, true, 599},
        {"below the purchase price the limit changes nothing", 10, 1000, false, true, 200},
    };
    for (const Case& c : cases) {
        CHEAT_ENABLE_LIMIT_SELLINGPRICE = c.limit;
        GearPtr pc = Customer(c.shopping);
        GearPtr part = Worth(c.value);
        if (c.destroyed) Wreck(part);
        ASSERT_EQ(Destroyed(part), c.destroyed) << c.what;
        EXPECT_EQ(SellingPrice(pc, nullptr, part), c.expected) << c.what;
        if (c.limit) {
            EXPECT_LT(SellingPrice(pc, nullptr, part), PurchasePrice(pc, nullptr, part)) << c.what;
        }
    }
    EXPECT_EQ(SellingPrice(nullptr, nullptr, Worth(100)), 0);
}

TEST_F(Prices, ShoppingExperienceGrowsWithTheLogarithmOfTheValue) {
    constexpr int16_t slot = NAS_SKILL_XP_BASE + SHOPPING;
    struct Case {
        int64_t value;
        int32_t xp;
    };
    // The expected points match one plus the natural logarithm, rounded: 1000 gives 6.91 + 1, so
    // 8, and 2147483647 gives 21.49 + 1, so 22. A value of 0 has no logarithm and counts like 1.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1000, 8}, Case{3, 2}, Case{2147483647, 22}}) {
        GearPtr pc = Customer(10);
        ShoppingXP(pc, Worth(c.value));
        EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, slot), c.xp) << c.value;
    }
    EXPECT_TRUE(scripted::MessageLog().empty()) << "no rise, no message";

    // One point short of the next rank: the deal raises the skill.
    GearPtr pc = Customer(10);
    const int32_t rank = NAttValue(pc->NA, NAG_SKILL, SHOPPING);
    // A deal worth 1 gives one point, which reaches the cost of the next rank exactly.
    SetNAtt(pc->NA, NAG_EXPERIENCE, slot, SkillAdvCost(nullptr, static_cast<int16_t>(rank)) - 1);
    ShoppingXP(pc, Worth(1));
    EXPECT_EQ(NAttValue(pc->NA, NAG_SKILL, SHOPPING), rank + 1);
    ASSERT_EQ(scripted::MessageLog().size(), 1u);
    EXPECT_EQ(scripted::MessageLog()[0], "> " + MsgString("SHOPPING_SkillAdvance"));
    // With an empty text the comparison above would pass on a bare "> ", so the key must have a
    // text.
    EXPECT_FALSE(MsgString("SHOPPING_SkillAdvance").empty());

    ShoppingXP(nullptr, Worth(1000));  // no customer: nothing to train
}

}  // namespace
