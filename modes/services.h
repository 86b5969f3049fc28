// Shops and the other services a character offers: prices and shopping
// experience, the shop dialog with its daily stock and buying, selling and
// the mecha service, repair and reload, cyberware, and the service screen
// every service dialog shares, the school, express delivery and the
// shuttle.
//
// Prices: every quoted price goes through ScalePrice, which weighs the
// customer's Shopping skill (21) against the shopkeeper's resistance; sums
// are taken in 64 bits and the price handed back is held to 1..2^31-1.
//
// Stock: a shopkeeper keeps a seed and a restock second (NAG_PERSONAL 3 and
// 4); every draw of the stock comes from RndX seeded with them and the day,
// in one fixed order, so the same shopkeeper offers the same wares all day
// and others after the restock second of the next day.  RndX is re-seeded
// from the runtime generator once the stock is built.
//
// Service screen: the SERV_ variables say what the redraw callbacks show;
// every dialog sets them before each menu.  They own nothing, and the gear
// and board pointers are tracked (the graphical program only), so a freed
// gear never leaves one dangling.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/gears_base.h"

struct GameBoard;
struct RPGMenu;

// ---------------------------------------------------------------------------
// Service screen state

extern GameBoard* SERV_GB;     // the board behind the dialog
extern GearPtr SERV_PC;        // the paying customer: its credits are shown
extern GearPtr SERV_CUSTOMER;  // the character shown as customer
extern GearPtr SERV_NPC;       // the shopkeeper
extern GearPtr SERV_INFO;      // what the information panel describes
extern RPGMenu* SERV_MENU;     // the menu whose highlighted item the panel follows

// The redraw callbacks of the service menus (the text programs pass them
// on and their front end ignores them).
void JustGBRedraw();          // the in-play screen only
void BasicServiceRedraw();    // the service screen
void BrowseListRedraw();      // + the gear of the SERV_INFO list at the item's position
void BrowseTreeRedraw();      // + the gear numbered by the item below SERV_INFO
void ShuttleServiceRedraw();  // + the scene numbered by the item
void FocusOnOneRedraw();      // + SERV_INFO itself

// The shopkeeper's reply line (CHAT_MESSAGE); the text programs, which keep
// no reply line on screen, also print it in the message log at once.
void ServiceReply(const std::string& text);
// Runs a service menu (SERV_MENU while it runs).  The text programs first
// show the SERV_INFO panel and the customer's credits in their own zones.
int32_t SelectServiceMenu(RPGMenu* menu, void (*redraw)());

// ---------------------------------------------------------------------------
// Prices and shopping experience

// The Shopping skill and the shopkeeper attributes of the stock.
inline constexpr int16_t NAS_SHOPPING = 21;
inline constexpr int16_t NAS_RANDSEED = 3;     // NAG_PERSONAL: the shop's seed 0..2^31-1
inline constexpr int16_t NAS_RESTOCKTIME = 4;  // NAG_PERSONAL: second of the day the stock changes

// The shopkeeper's resistance to the customer's haggling: a character's
// Ego moved by its reaction to the customer; 10 for anything else.
int16_t ShopkeeperResistance(GearPtr customer, GearPtr shopkeeper);
// The price after the customer's Shopping discount (at most 40 %), at
// least 1; unchanged (held to 32 bits) for a missing customer.
int32_t ScalePrice(GearPtr customer, GearPtr shopkeeper, int64_t price);
// ScalePrice of the part's value.
int32_t PurchasePrice(GearPtr customer, GearPtr shopkeeper, GearPtr part);
// What the shopkeeper pays for the part: 20 % to 60 % of its base value
// (a third of it when destroyed) by the customer's Shopping advantage,
// 1..2^31-1; with CHEAT_ENABLE_LIMIT_SELLINGPRICE below the purchase price.
// A missing customer or part is worth 0.
int32_t SellingPrice(GearPtr customer, GearPtr shopkeeper, GearPtr part);
// Shopping experience for a deal over the part: ln(value) rounded, plus 1;
// "SHOPPING_SkillAdvance" in the message log when the skill rises.
void ShoppingXP(GearPtr customer, GearPtr part);

// ---------------------------------------------------------------------------
// The shop

// The most wares a shop shows.
inline constexpr int MAXSHOPITEMS = 21;

// The shop dialog between the customer and the shopkeeper; returns when
// the player leaves.  Does nothing for a missing customer or shopkeeper.
void OpenShop(GameBoard* GB, GearPtr PC, GearPtr NPC, const std::string& Wares);
// The day's wares of the shopkeeper as a new list owned by the caller;
// none for a missing shopkeeper.  Design files that cannot be read are
// logged (WARNING) and add nothing.
GearPtr CreateWaresList(GameBoard* GB, GearPtr NPC, const std::string& Wares);
// True when the item is not to be offered: not of a kind the wares string
// names, or dearer than the shopkeeper's Shopping roll allows (RndX).
bool NotGoodWares(GearPtr item, GearPtr NPC, const std::string& Wares);
// The stock builders: each pushes new gears onto the front of the list.
// AddAmmo walks the tree (components, then inventory, depth first) and adds
// the magazines of one ballistic or missile weapon in three.
void AddAmmo(GearPtr& List, GearPtr Tree);
// One random design of every Design\*.txt file, the files taken in a random
// order; only mecha are kept.
void AddSomeMeks(GearPtr& List);
// Each item of Design\Mek_Equipment.txt with a chance of one in seven.
void AddMekExtras(GearPtr& List);
// Frees the design files the shops keep parsed (they are read again on the
// next visit).
void ForgetShopDesignFiles();
// The wares menu: every live item of the list with its price.
void BrowseWares(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Wares);
// Buying magazines for an offered weapon.
void BuyAmmoClips(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Weapon);

// The shop's dialogs over one gear.  The arena headquarters has routines
// of the same names over its unit; these are the shop's.
namespace services {
// The dialog over one offered part: buy a copy, browse it, its magazines.
void PurchaseGear(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Part);
}  // namespace services

// ---------------------------------------------------------------------------
// Selling and the mecha service

namespace services {
// Sells the part for its selling price (a menu unless automatic, which
// sells whatever may be sold and has no pilot assigned): true when sold,
// the part then removed from the list, freed and none.  An honest
// shopkeeper (lawful, plus heroic when above 0, at 0 or more) refuses
// stolen goods, which costs the customer reputation and reaction.
bool SellGear(GearPtr& List, GearPtr& Part, GearPtr PC, GearPtr NPC, bool Automatic);
}  // namespace services
// The selling screen over the seller's inventory (the customer, or a
// mecha): one item at a time, or all at once.
void SellStuff(GameBoard* GB, GearPtr Seller, GearPtr PC, GearPtr NPC);
// The mecha service: the player team's parked mecha of the board.
void BrowseMecha(GameBoard* GB, GearPtr PC, GearPtr NPC);
// Its menu: one row per inactive team-1 gear of the board, valued by its
// position among the board's live gears, sorted, then the exit row.
RPGMenu* CreateMechaMenu(GameBoard* GB);
// The menu over the mecha at that position: sell, repair, sell its cargo,
// transform, browse its parts.
void ThisMechaWasSelected(GameBoard* GB, int32_t Position, GearPtr PC, GearPtr NPC);

// ---------------------------------------------------------------------------
// Repair and reload

// Credits per damage point repaired, before the price scaling.
inline constexpr int32_t CREDSPERDP = 1;
// The damage of the tree the skill can mend (First Aid: half, at least 1).
int32_t RepairMasterCost(GearPtr Master, int16_t Skill);
// RepairMasterCost over the party on the board (mecha with a pilot only).
int32_t RepairAllCost(GameBoard* GB, int16_t Skill);
// Mends the tree, then the clock moves 60 + RollStep(12) - the repairer's
// skill seconds (nothing when that is 0 or less).
void DoRepairMaster(GameBoard* GB, GearPtr Master, GearPtr Repairer, int16_t Skill);
void DoRepairAll(GameBoard* GB, GearPtr Repairer, int16_t Skill);
// The priced services; they answer only through the reply line.
void RepairAllFrontEnd(GameBoard* GB, GearPtr PC, GearPtr NPC, int16_t Skill);
void RepairOneFrontEnd(GameBoard* GB, GearPtr Master, GearPtr PC, GearPtr NPC, int16_t Skill);
// A magazine's refill: its value times the shots used over its capacity,
// a fifth of that, at least 1; 0 with no shot used or for any other gear.
int32_t ReloadMagazineCost(GearPtr Part);
// The refill of every magazine in the tree.
int32_t ReloadMasterCost(GearPtr Part);
// Every magazine in the tree full again.
void DoReloadMaster(GearPtr Part);
// The scaled refill of the party's characters, and of team 1's mecha with
// a pilot (any with CHEAT_RELOADALLMECHA); 0 without a board.
int32_t ReloadCharsCost(GameBoard* GB, GearPtr PC, GearPtr NPC);
int32_t ReloadMechaCost(GameBoard* GB, GearPtr PC, GearPtr NPC);
void DoReloadChars(GameBoard* GB, GearPtr PC, GearPtr NPC);
void DoReloadMecha(GameBoard* GB, GearPtr PC, GearPtr NPC);

// ---------------------------------------------------------------------------
// Cyberware

// The cyberware dialog; without a board no time passes.
void InstallCyberware(GameBoard* GB, GearPtr PC, GearPtr NPC);
// Its steps: the menu of the cyberware the customer's pilot carries (values
// by position among the live inventory); paying the unscaled fee of twice
// the experience cost of the surgeon's Cybertech level; freeing the
// implants of the slot that share the part's "CYBERSLOT"; the trauma the
// surgeon's three Cybertech rolls take off a modifier, giving the quality
// 1..3; and the operation itself.
RPGMenu* CreateCyberMenu(GearPtr PC);
bool WillingToPay(GearPtr PC, GearPtr NPC, GearPtr Part);
void ClearCyberSlot(GearPtr Slot, GearPtr Part);
int16_t ReduceTrauma(GearPtr PC, GearPtr NPC, GearPtr Part);
void PerformInstallation(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Slot, GearPtr Part);

// ---------------------------------------------------------------------------
// School

// The ladder of training amounts in experience points; step i (1..40) is
// XPSTEP[i - 1] and costs that many times COSTFACTOR credits, unscaled.
inline constexpr int NUMXPSTEP = 40;
inline constexpr std::array<int32_t, NUMXPSTEP> XPSTEP = {
    1,    2,    3,    4,    5,    6,    7,    8,     9,     10,    12,    15,    20,    25,
    50,   75,   100,  150,  200,  250,  500,  750,   1000,  1500,  2000,  2500,  3000,  3500,
    4000, 4500, 5000, 6000, 7000, 8000, 9000, 10000, 12500, 15000, 20000, 25000};
inline constexpr int32_t COSTFACTOR = 250;
// The school dialog: the teacher teaches the skills of the list (numbers
// 1..41, blank-separated; anything else is passed over) to the trainee,
// the payer at first, "6" and "4" stepping to the next and previous
// character of the player's side.  The experience is moved by the
// teacher's reaction to the payer (75 % to 125 %) and the trainee's
// Knowledge; each step of the ladder takes 100..199 seconds of the board's
// clock.  Skills may rise unknown while it is open (DIRECT_SKILL_LEARNING,
// restored on leaving).  Nothing without a board or either character.
void OpenSchool(GameBoard* GB, GearPtr PC, GearPtr NPC, const std::string& Skills);
// The experience a lesson of that amount gives: times (400 + reaction) / 400,
// then by Knowledge: 5 % more per point above 13, 10 % less per point below
// 9 (at least 1).
int32_t SchoolExperience(int32_t amount, int16_t reaction, int16_t knowledge);

// ---------------------------------------------------------------------------
// Express delivery and the shuttle

// The farthest a shuttle flies, in tiles of the world map (scene 1).
inline constexpr int16_t MAXSHUTTLERANGE = 15;
// What bringing the gear costs before the price scaling: its mass times 5
// for each scale step, held to 32 bits; 0 for a missing or disposed gear.
int32_t DeliveryCost(GearPtr Mek);
// One row for every live team-1 gear stored in another live scene of the
// adventure: its full name and its scene's name, valued by its number in
// the adventure tree (one walk for the whole menu).  Nothing without a
// scene on the board.
void FillExpressMenu(GameBoard* GB, RPGMenu* menu);
// The delivery dialog: a chosen gear, paid for, leaves its scene for the
// board's gear list, off the map.
void ExpressDelivery(GameBoard* GB, GearPtr PC, GearPtr NPC);
// The shuttle port: tickets, delivery and the selling screen.
void OpenShuttle(GameBoard* GB, GearPtr PC, GearPtr NPC);
// The ticket menu: every "DESTINATION" city whose world gate lies within
// MAXSHUTTLERANGE of the current scene's gate (or of tile 1, 1), unless the
// local faction dislikes the city's.  A bought ticket sets the board's quit
// flag and return code to the city and takes 120 s per credit.
void ShuttleService(GameBoard* GB, GearPtr PC, GearPtr NPC);
// 25 + 5 per tile from the gate to (X0, Y0), unscaled; 50000 without gate.
int32_t TravelCost(GearPtr World, GearPtr Gate, int32_t X0, int32_t Y0);
// The world's first gate (metaterrain in its inventory) leading to the
// scene; none.
GearPtr FindLocalGate(GearPtr World, int16_t SceneNumber);

// ---------------------------------------------------------------------------
// The part browser the shop opens (over the play screen).  The shop's
// transformation menu is the backpack's own (UserTransformation, with
// restricted changes allowed).
void ShopMechaPartBrowser(GameBoard* GB, GearPtr Part);

// Module start clears the screen state and registers its pointers (the
// graphical program only); the end clears it again and frees the kept
// design files.
void InitServicesModule();
void FinishServicesModule();
// Clears the screen state and frees the kept design files (tests).
void ResetServicesModule();
