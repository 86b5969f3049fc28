// Prices and shopping experience: the customer's Shopping against the
// shopkeeper's resistance.  Every sum is taken in 64 bits; what comes back
// is a 32-bit price of at least 1.
#include <algorithm>
#include <cmath>

#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "modes/services.h"
#include "script/interact.h"
#include "ui/frontend.h"

namespace {

// Prices start from a gear's value and move with the margin by which the customer's Shopping beats
// ShopkeeperResistance. ScalePrice turns that margin into a discount and SellingPrice into a
// larger share of the base value, both stopping at 40. ShoppingXP stands apart and rewards the
// trade by the part's value.
constexpr int64_t MAX_PRICE = 2147483647;

int32_t AtLeastOne(int64_t price) {
    if (price < 1) return 1;
    return price > MAX_PRICE ? static_cast<int32_t>(MAX_PRICE) : static_cast<int32_t>(price);
}

}  // namespace

// Liking weakens the resistance by a fifth, dislike raises it by half. With Ego 12, a reaction of
// 25 gives 7 and one of -25 gives 24.
int16_t ShopkeeperResistance(GearPtr customer, GearPtr shopkeeper) {
    if (!GearPresent(shopkeeper) || shopkeeper->G != GG_CHARACTER) return 10;
    int32_t r = shopkeeper->Stat[6];  // Ego as it stands, without penalties
    const int32_t s = ReactionScore(nullptr, customer, shopkeeper);
    if (s > 0) r -= s / 5;
    if (s < 0) r += (-s) / 2;
    return Clamp16(r);
}

int32_t ScalePrice(GearPtr customer, GearPtr shopkeeper, int64_t price) {
    if (!GearPresent(customer)) return Clamp32(price);
    const int32_t k = SkillValue(customer, NAS_SHOPPING);
    const int32_t r = ShopkeeperResistance(customer, shopkeeper);
    if (k > r) {
        // Each point of margin takes off 2 percent, so the cap is reached at 20 points. Skill 15
        // against 10 makes 1000 into 900.
        const int64_t discount = std::min<int64_t>(2 * (static_cast<int64_t>(k) - r), 40);
        price = SatMul(price, 100 - discount) / 100;
    }
    return AtLeastOne(price);
}

int32_t PurchasePrice(GearPtr customer, GearPtr shopkeeper, GearPtr part) {
    return ScalePrice(customer, shopkeeper, GearValue(part));
}

int32_t SellingPrice(GearPtr customer, GearPtr shopkeeper, GearPtr part) {
    if (!GearPresent(customer) || !GearPresent(part)) return 0;
    int64_t v = BaseGearValue(part);
    if (Destroyed(part)) v /= 3;
    // The margin is held to 0..40 and added to 20, so the customer gets 20 to 60 percent. A margin
    // of 15 on a value of 1000 pays 350.
    const int64_t m = std::clamp<int64_t>(
        static_cast<int64_t>(SkillValue(customer, NAS_SHOPPING)) - ShopkeeperResistance(customer, shopkeeper), 0, 40);
    const int64_t price = std::clamp<int64_t>(SatMul(m + 20, v) / 100, 1, MAX_PRICE);
    // With this option a sale always stays one credit below what the same customer would pay for
    // the part.
    if (CHEAT_ENABLE_LIMIT_SELLINGPRICE) {
        const int32_t purchase = PurchasePrice(customer, shopkeeper, part);
        if (price >= purchase) return purchase - 1;
    }
    return static_cast<int32_t>(price);
}

void ShoppingXP(GearPtr customer, GearPtr part) {
    if (!GearPresent(customer)) return;
    const int64_t v = std::max<int64_t>(GearValue(part), 1);
    // Experience grows with the natural logarithm, so dear goods teach only a little more: 1000
    // gives 7 + 1 = 8. The floor of 1 above keeps the logarithm defined and not negative.
    const int32_t xp = static_cast<int32_t>(std::lround(std::log(static_cast<double>(v)))) + 1;
    if (DoleSkillExperience(customer, NAS_SHOPPING, xp)) DialogMSG(MsgString("SHOPPING_SkillAdvance"));
}
