// Managing an arena unit against the scripted front end, in a fresh copy of
// the data: prices by the unit's Shopping, hiring and dismissing, moving
// hardware, the mecha actions and the screens they open (chip, colours,
// backpack, part editor, training, the order of the lists), pilot
// assignment and repairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "chips/qrl_init.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/kindrules.h"
#include "core/rnd.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/arenahq.h"
#include "modes/randchar.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "tests/support/campaignmake.h"
#include "tests/support/configenv.h"
#include "tests/support/kindmodules.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace fs = std::filesystem;

namespace {

// Runs the arena unit screens from start to finish with no player: a test queues its menu answers,
// keys and strings, then makes one call such as ExamineUnitMecha or AddPilotToUnit, which uses
// them up in order. The answers must therefore be queued before the call, in the order the screens
// ask for them. Afterwards the test reads the result from the gear tree under the shared unit, the
// files written, the message log and the record of menus offered. SetUp builds a new unit for
// every test, and TearDown fails a test that leaves answers unused.
class ArenaManagement : public ::testing::Test {
protected:
    // The environment is made before the log capture, and both here and in TearDown the capture is
    // released first, so the capture lives wholly inside the environment's lifetime.
    void SetUp() override {
        log.reset();
        env.reset();
        env = std::make_unique<hvtest::ConfigEnv>();
        log = std::make_unique<hvtest::LogCapture>();
        SetProgramKind(ProgramKind::Graphical);
        InitVersionModule();
        hvtest::StartKindModules();
        ResetRandomForTests();
        // A fixed seed gives every test the same random draws, so the characters and gears built
        // later do not vary between runs.
        SeedRandom(77);
        fs::create_directories(NativePath(SAVE_GAME_DIRECTORY));
        scripted::Reset();
        ResetArenaHqModule();
        // This is the root of the tree the tests work on. TearDown disposes only this gear, so
        // anything a test keeps outside the tree, such as a design on offer or a unit read back
        // from disk, has to be disposed by the test itself.
        unit = NewGear(nullptr);
        unit->G = GG_UNIT;
        SetSAtt(unit->SA, "name <Red>");
        // The purchase and sale checks count from this sum: a purchase must leave 100000 less the
        // price, a sale 100000 plus it.
        SetNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, 100000);
    }
    // The count of unread steps has to be taken before scripted::Reset, which starts the script
    // afresh. A leftover step means that a screen closed sooner, or asked for less, than the test
    // expected.
    void TearDown() override {
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "script steps left unread";
        DisposeGear(unit);
        scripted::Reset();
        ResetArenaHqModule();
        ResetRandomForTests();
        ResetHvCharsModule();
        ClearKindRules();
        log.reset();
        env.reset();
    }

    int32_t Credits() const { return NAttValue(unit->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    // A pilot whose Shopping rank is given (statistics 10: a third of 12
    // adds 4).
    GearPtr AddPilot(const std::string& name, int32_t shoppingRank = 0) {
        GearPtr pc = hvtest::MakeCampaignCharacter(name, NAV_CTPRIMARY, 1, false);
        // A rank of 0 writes no skill entry at all, so the pilot counts as untrained.
        if (shoppingRank > 0) SetNAtt(pc->NA, NAG_SKILL, NAS_SHOPPING_SKILL, shoppingRank);
        // New members go behind the earlier ones, so the menu values 1, 2 and so on follow the
        // order of the AddPilot calls. AddMecha and AddHardware fill the inventory list in the
        // same way.
        InsertSubCom(unit, pc);
        return pc;
    }
    // The pilot is tied to the mecha by name, as text in an attribute, not by pointer.
    // FindMechasPilot finds a member only if the name given here is also the name of a pilot in
    // the unit.
    GearPtr AddMecha(const std::string& name, const std::string& pilot = "") {
        GearPtr m = hvtest::MakeCampaignGear(nullptr, GG_MECHA, 0, 5);
        SetSAtt(m->SA, "name <" + name + ">");
        if (!pilot.empty()) SetSAtt(m->SA, "pilot <" + pilot + ">");
        InsertInvCom(unit, m);
        return m;
    }
    // Loose hardware shares the unit's inventory list with the mecha, so on the mecha screen it
    // takes the next number after the gears added before it.
    GearPtr AddHardware(const std::string& name) {
        GearPtr g = hvtest::MakeCampaignGear(nullptr, GG_SENSOR, 0, 10);
        SetSAtt(g->SA, "name <" + name + ">");
        InsertInvCom(unit, g);
        return g;
    }
    // The first pilot's Shopping rank for a unit Shopping of the value
    // (one member: v + v div 5 for v of 5 or more).
    void SetShoppingRank(int32_t rank) { SetNAtt(unit->SubCom->NA, NAG_SKILL, NAS_SHOPPING_SKILL, rank); }
    // The whole line must match, including the "> " in front. A message with a different number or
    // name does not count, and an EXPECT_FALSE on this rules out just that exact text since the
    // last scripted::Reset.
    bool Shown(const std::string& text) const {
        for (const std::string& l : scripted::MessageLog()) {
            if (l == "> " + text) return true;
        }
        return false;
    }
    static std::vector<std::string> Labels(const scripted::MenuRecord& m) {
        std::vector<std::string> out;
        for (const auto& i : m.Items) out.push_back(i.Msg);
        return out;
    }

    // The order of these two members matters: members are destroyed in reverse, so the log capture
    // goes before the environment even if TearDown has not released them.
    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    GearPtr unit = nullptr;
};

// ---- Prices ---------------------------------------------------------------------

TEST_F(ArenaManagement, BuyingFollowsShoppingAndCostsAtLeastOne) {
    AddPilot("Ann");
    // The design stays outside the unit, like a gear on a shop's list. Buying must copy it, since
    // the same design is offered three times below and disposed at the end.
    GearPtr design = hvtest::MakeCampaignGear(nullptr, GG_SENSOR, 0, 10);
    const int64_t value = GearValue(design);
    ASSERT_GT(value, 0);
    struct Case {
        int32_t rank;
        int16_t shopping;
        int64_t percent;
    };
    // Rank r gives the member r + 4 and the unit that plus a fifth of it.
    const Case cases[] = {{1, 6, 100}, {6, 12, 96}, {9, 15, 90}, {21, 30, 60}, {29, 39, 60}, {46, 60, 60}};
    // The table follows 100 percent less 2 for each Shopping point above 10, held at 60 from
    // below. Rank 9 gives 13, plus 13 div 5 = 2, so Shopping 15 and 90 percent; rank 29 gives 33 +
    // 6 = 39, where the formula would say 42 but the floor gives 60.
    for (const Case& c : cases) {
        SetShoppingRank(c.rank);
        // The skill is asserted before the price, so that a change in how the unit's Shopping is
        // summed up shows as such and not as a wrong price.
        ASSERT_EQ(SkillValue(unit, NAS_SHOPPING_SKILL), c.shopping) << c.rank;
        EXPECT_EQ(arena::PurchasePrice(unit, design), value * c.percent / 100) << c.shopping;
    }
    // A gear worth nothing still costs one credit, because the price has a lower limit of 1
    // whatever the percentage.
    GearPtr nothing = hvtest::MakeCampaignGear(nullptr, GG_PROP, 0, 0);
    ASSERT_EQ(GearValue(nothing), 0);
    EXPECT_EQ(arena::PurchasePrice(unit, nothing), 1);
    DisposeGear(nothing);

    // Buying: a copy goes into the inventory and the price leaves the purse;
    // too few credits buy nothing.
    SetShoppingRank(9);
    const int32_t price = arena::PurchasePrice(unit, design);
    scripted::PushMenuValue(1);
    arena::PurchaseGear(unit, design);
    ASSERT_NE(unit->InvCom, nullptr);
    EXPECT_NE(unit->InvCom, design);
    EXPECT_EQ(Credits(), 100000 - price);
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("PurchaseGear", "Purchased"), GearName(unit->InvCom))));
    ASSERT_FALSE(scripted::MenusOffered().empty());
    // The inner ReplaceHash fills the first "#" with the name and the outer one fills the next
    // with the price, so the order of nesting has to follow the order of the placeholders in the
    // text.
    EXPECT_EQ(scripted::MenusOffered().back().Items[0].Msg,
              ReplaceHash(ReplaceHash(I18N_MsgString("PURCHASEGEAR_BUY"), GearName(design)), BStr(price)));

    // One credit short is the exact edge of the refusal. The inventory count stays at 1 because of
    // the copy bought before.
    SetNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, price - 1);
    scripted::PushMenuValue(1);
    arena::PurchaseGear(unit, design);
    EXPECT_EQ(NumSiblingGears(unit->InvCom), 1);
    EXPECT_EQ(Credits(), price - 1);
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("PurchaseGear", "Donot Purchased"), GearName(design))));

    scripted::PushMenuValue(-1);  // Search Again
    arena::PurchaseGear(unit, design);
    EXPECT_EQ(NumSiblingGears(unit->InvCom), 1);
    DisposeGear(design);
}

// Walks the selling price up through the Shopping values and compares it with the formula, with
// the price one rank lower and with the buying price. The destroyed gear and the sale itself come
// last, since the sale frees the gear.
TEST_F(ArenaManagement, SellingNeverPaysLessForMoreShopping) {
    AddPilot("Ann");
    GearPtr sold = AddHardware("Scope");
    const int64_t value = GearValue(sold);
    ASSERT_GT(value, 0);
    int32_t last = 0;
    int checked = 0;
    for (int32_t rank = 0; rank <= 50; ++rank) {
        SetShoppingRank(rank);
        const int16_t shopping = SkillValue(unit, NAS_SHOPPING_SKILL);
        // With a member at rank + 4, rank 46 gives 50 + 10 = 60 and rank 47 gives 51 + 10 = 61, so
        // the loop stops there, after 47 prices.
        if (shopping > 60) break;
        // The share is 20 percent up to Shopping 10 and gains one point per Shopping point up to
        // 60 percent at 50. Shopping 15, for example, pays 5 + 20 = 25 percent.
        const int64_t share = std::clamp<int64_t>(shopping - 10, 0, 40) + 20;
        const int32_t price = arena::SellingPrice(unit, sold);
        EXPECT_EQ(price, std::max<int64_t>(value * share / 100, 1)) << "Shopping " << shopping;
        EXPECT_GE(price, last) << "Shopping " << shopping;
        // Equal prices are allowed: from Shopping 50 on, buying and selling both stand at 60
        // percent, so buying and reselling gains nothing.
        EXPECT_LE(price, arena::PurchasePrice(unit, sold)) << "never above buying, Shopping " << shopping;
        last = price;
        ++checked;
    }
    // Guards against a loop that breaks off early and passes after checking hardly any prices.
    EXPECT_GT(checked, 40);
    SetShoppingRank(0);
    EXPECT_EQ(arena::SellingPrice(unit, sold), value * 20 / 100) << "Shopping 10 or less gets 20 %";

    // A destroyed gear: a third of its damage-scaled value first.
    SetShoppingRank(46);
    // Damage equal to the gear's maximum destroys it. The lower limit of 1 makes sure some damage
    // is recorded even where that maximum is 0.
    SetNAtt(sold->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, std::max<int32_t>(GearMaxDamage(sold), 1));
    ASSERT_FALSE(NotDestroyed(sold));
    // Each division drops its remainder, so the order of the steps counts. A value of 100 at 50
    // percent gives 50, then 50 / 3 = 16, and 60 percent of that is 9, where a single division at
    // the end would give 10.
    const int64_t scaled = value * PercentDamaged(sold) / 100 / 3;
    EXPECT_EQ(arena::SellingPrice(unit, sold), std::max<int64_t>(scaled * 60 / 100, 1));

    // Selling pays the price and frees the gear.
    SetNAtt(sold->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 0);
    // The price has to be read before the sale, because SellGear frees the gear and sold must not
    // be used after it. For the same reason the message check spells out the name "Scope".
    const int32_t price = arena::SellingPrice(unit, sold);
    scripted::PushMenuValue(1);
    arena::SellGear(unit, sold);
    EXPECT_EQ(unit->InvCom, nullptr);
    EXPECT_EQ(Credits(), 100000 + price);
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("SellGear", "Sold"), "Scope", BStr(price))));
}

// ---- Hiring and dismissing -------------------------------------------------------

TEST_F(ArenaManagement, HiringMovesTheFileIntoTheUnit) {
    // No character file: the player is told so and no list opens (the
    // scripted front end fails on a menu it has no answer for).
    AddPilotToUnit(unit);
    EXPECT_TRUE(Shown(I18N_MsgString("AddPilotToUnit", "No Character Files")));
    EXPECT_FALSE(Shown(I18N_MsgString("AddPilotToUnit", "Select Character")));

    // A character file with its mecha.
    GearPtr list = hvtest::MakeCampaignCharacter("Bo", NAV_CTPRIMARY, 1, false);
    GearPtr mek = hvtest::MakeCampaignGear(nullptr, GG_MECHA, 0, 5);
    // The mecha goes into the file as a sibling behind the character. Hiring has to part the two:
    // the character becomes a member of the unit and the mecha goes into its inventory.
    AppendGear(list, mek);
    ASSERT_TRUE(SaveChar(list));
    DisposeGear(list);
    const std::string file = NativePath(SAVE_CHARACTER_BASE + "Bo.txt");
    ASSERT_TRUE(fs::exists(file));

    // "Search Again" keeps the file.
    scripted::PushMenuItem("CHABo.txt");
    // The first -1 declines the character and brings the list back, so a second -1 is needed to
    // leave the list.
    scripted::PushMenuValue(-1);
    scripted::PushMenuValue(-1);  // Exit
    AddPilotToUnit(unit);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(unit->SubCom, nullptr);

    // Hiring the last file ends the hiring: no list of only "Exit" follows.
    scripted::PushMenuItem("CHABo.txt");
    scripted::PushMenuValue(1);
    AddPilotToUnit(unit);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Shown(I18N_MsgString("AddPilotToUnit", "No Character Files")));
    ASSERT_NE(unit->SubCom, nullptr);
    EXPECT_EQ(GearName(unit->SubCom), "Bo");
    ASSERT_NE(unit->InvCom, nullptr);
    EXPECT_EQ(unit->InvCom->G, GG_MECHA);
    // The unit was saved before the file went.
    std::ifstream in(NativePath(UnitFileName(unit)), std::ios::binary);
    GearPtr saved = ReadCGears(in);
    ASSERT_NE(saved, nullptr);
    // The member in the saved unit shows that the save came after the character was added. A save
    // made earlier would lose the character once its file is deleted.
    EXPECT_NE(saved->SubCom, nullptr);
    DisposeGear(saved);

    // An unreadable file.
    hvtest::WriteFile(NativePath(SAVE_CHARACTER_BASE + "Bad.txt"), "");
    // The empty file is still listed by name. Choosing it brings no hire question but returns to
    // the list, so the next answer already leaves the screen.
    scripted::PushMenuItem("CHABad.txt");
    scripted::PushMenuValue(-1);
    AddPilotToUnit(unit);
    EXPECT_TRUE(Shown(I18N_MsgString("AddPilotToUnit", "Corrupt File")));
}

TEST_F(ArenaManagement, HiringKeepsTheFileWhenTheUnitCannotBeSaved) {
    GearPtr list = hvtest::MakeCampaignCharacter("Bo", NAV_CTPRIMARY, 1, false);
    ASSERT_TRUE(SaveChar(list));
    DisposeGear(list);
    // A directory standing where the unit file belongs makes the save fail. The character file
    // must then survive, as it is the one copy on disk.
    fs::create_directories(NativePath(UnitFileName(unit)));
    scripted::PushMenuItem("CHABo.txt");
    scripted::PushMenuValue(1);
    // The file is still there after the failed hiring, so the list opens again and needs an
    // answer, unlike a hiring that uses up the last file.
    scripted::PushMenuValue(-1);
    AddPilotToUnit(unit);
    EXPECT_TRUE(fs::exists(NativePath(SAVE_CHARACTER_BASE + "Bo.txt")));
}

// Covers both ends of a dismissal: the character file is written and the unit saved without the
// pilot, or the file cannot be written and the pilot stays in the unit.
TEST_F(ArenaManagement, DismissingWritesTheCharacterAndSavesTheUnit) {
    AddPilot("Ann");
    scripted::PushMenuValue(1);   // Ann
    scripted::PushMenuValue(-2);  // Quit
    ExamineUnitPilots(unit);      // the list is empty afterwards
    EXPECT_EQ(unit->SubCom, nullptr);
    EXPECT_TRUE(fs::exists(NativePath(SAVE_CHARACTER_BASE + "Ann.txt")));
    std::ifstream in(NativePath(UnitFileName(unit)), std::ios::binary);
    GearPtr saved = ReadCGears(in);
    ASSERT_NE(saved, nullptr);
    // The unit on disk must have lost the pilot too, or the character would exist twice, in its
    // own file and in the unit.
    EXPECT_EQ(saved->SubCom, nullptr);
    DisposeGear(saved);

    // Without a written character file the pilot stays.
    AddPilot("Bo");
    // A directory in place of Bo's character file blocks the write, so the dismissal has to be
    // given up before Bo leaves the unit.
    fs::create_directories(NativePath(SAVE_CHARACTER_BASE + "Bo.txt"));
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-2);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitPilots(unit);
    ASSERT_NE(unit->SubCom, nullptr);
    EXPECT_EQ(GearName(unit->SubCom), "Bo");
}

TEST_F(ArenaManagement, PilotActionsAndBiography) {
    GearPtr ann = AddPilot("Ann");
    SetSAtt(ann->SA, "Bio1 <Born on a moon.>");
    scripted::PushMenuValue(1);  // Ann
    // Menu values are fixed action codes, not positions: the biography is the first entry of the
    // menu yet has the value 3.
    scripted::PushMenuValue(3);  // View Biography
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitPilots(unit);
    ASSERT_FALSE(scripted::PagerTexts().empty());
    EXPECT_EQ(scripted::PagerTexts().back(),
              (std::vector<std::string>{I18N_MsgString("ExamineUnitPilots", "BIOGRAPHY"), "Born on a moon."}));
    // Record 0 is the list of pilots and record 1 the action menu of the chosen one. Inventory is
    // absent from the labels because its switch is off in this test.
    const scripted::MenuRecord& actions = scripted::MenusOffered()[1];
    EXPECT_EQ(Labels(actions), (std::vector<std::string>{"View Biography", "Assign", "Training", "Quit", "Exit"}));
}

// ---- The mecha screen -------------------------------------------------------------

TEST_F(ArenaManagement, MechaActionsWithoutTheFieldHeadquarters) {
    AddMecha("Kestrel");
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    ASSERT_GE(scripted::MenusOffered().size(), 2u);
    const scripted::MenuRecord& actions = scripted::MenusOffered()[1];
    EXPECT_EQ(Labels(actions), (std::vector<std::string>{"Assign Pilot", "Select QRL", "Sell", "Repair", "Exit"}));
    std::vector<int32_t> values;
    for (const auto& i : actions.Items) values.push_back(i.Value);
    // The values are compared in menu order beside the labels, which pins each label to its code:
    // Select QRL is 8, Sell is -2 and Repair is 3.
    EXPECT_EQ(values, (std::vector<int32_t>{1, 8, -2, 3, -1}));

    // The reset also clears the record of menus, so index 1 below means the action menu of the
    // second run. The gear tree is untouched and still holds the Kestrel.
    scripted::Reset();
    CHEAT_ARENAMODE_FIELDHQINHQ = true;
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    // The switch adds four entries to the five seen before, and the backpack comes first.
    EXPECT_EQ(scripted::MenusOffered()[1].Items.size(), 9u);
    EXPECT_EQ(scripted::MenusOffered()[1].Items[0].Msg, MsgString("FHQ_GoBackpack"));
}

// No answers are queued, so both screens must return with a message and without opening a menu.
TEST_F(ArenaManagement, NoMechaAndNoCharactersAreReported) {
    ExamineUnitMecha(nullptr, unit);
    ExamineUnitPilots(unit);
    EXPECT_TRUE(Shown(I18N_MsgString("ExamineUnitMecha", "No Meks")));
    EXPECT_TRUE(Shown(I18N_MsgString("ExamineUnitPilots", "No Characters")));
}

// Checks a move by pointer: the same scope gear is linked into the mecha ahead of what it carries
// and taken out of the unit's list, with its Parent changed to match. No copy is made.
TEST_F(ArenaManagement, MovedHardwareBecomesTheFirstGearOfTheMecha) {
    GearPtr mek = AddMecha("Kestrel");
    GearPtr carried = hvtest::MakeCampaignGear(nullptr, GG_SENSOR, 0, 1);
    InsertInvCom(mek, carried);
    GearPtr scope = AddHardware("Scope");
    scripted::PushMenuValue(2);  // the scope
    scripted::PushMenuValue(9);  // Move
    scripted::PushMenuValue(1);  // into the Kestrel
    // The action menu does not come back after a move, since the scope is no longer in the unit's
    // list. One cancel for the list is enough, with no -1 before it.
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    EXPECT_EQ(mek->InvCom, scope);
    EXPECT_EQ(scope->Next, carried);
    EXPECT_EQ(scope->Parent, mek);
    EXPECT_EQ(unit->InvCom, mek);
    EXPECT_EQ(mek->Next, nullptr);
    // The list shown after the move holds no hardware.
    EXPECT_EQ(scripted::MenusOffered().back().Items.size(), 1u);
}

// A pilot may be assigned to one mecha at a time. Ann starts on the Kestrel, and giving her to the
// Wisp has to clear the Kestrel's entry as well as write the new one.
TEST_F(ArenaManagement, AssigningAPilotClearsItFromOtherMecha) {
    AddPilot("Ann");
    GearPtr first = AddMecha("Kestrel", "Ann");
    GearPtr second = AddMecha("Wisp");
    scripted::PushMenuValue(2);  // the Wisp
    scripted::PushMenuValue(1);  // Assign Pilot
    scripted::PushMenuValue(1);  // Ann
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    EXPECT_EQ(FindMechasPilot(unit, second), unit->SubCom);
    EXPECT_EQ(FindMechasPilot(unit, first), nullptr);
}

TEST_F(ArenaManagement, SelectQRLGivesTheMechaTheChosenChip) {
    // The chip list needs this module, which the fixture neither starts nor resets, so the test
    // does both.
    InitQrlInitModule();
    GearPtr mek = AddMecha("Kestrel");
    SetSAtt(mek->SA, "QRL <QRLold>");
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(8);  // Select QRL
    scripted::PushMenuItem("QRLdefault.lua");
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    // The file is chosen with its extension but stored without it, and the new name replaces the
    // old attribute.
    EXPECT_EQ(SAttValue(mek->SA, "QRL"), "QRLdefault");
    // A cancel keeps the chip.
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(8);
    scripted::PushMenuCancel();
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();
    ExamineUnitMecha(nullptr, unit);
    EXPECT_EQ(SAttValue(mek->SA, "QRL"), "QRLdefault");
    EXPECT_TRUE(Shown(I18N_MsgString("FHQ_SelectQRL", "No QRL File")));
    ResetQrlInitModule();
}

// The colour string from the chooser must reach the mecha's SDL_COLORS unchanged, and the chooser
// must have been opened once, with the mecha's own sprite as its picture.
TEST_F(ArenaManagement, EditColorRecoloursTheMecha) {
    CHEAT_ARENAMODE_FIELDHQINHQ = true;
    GearPtr mek = AddMecha("Kestrel");
    SetSAtt(mek->SA, "SDL_SPRITE <btr_kestrel.png>");
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(7);  // Edit Color
    scripted::PushString("10 20 30 40 50 60 70 80 90");
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    EXPECT_EQ(SAttValue(mek->SA, "SDL_COLORS"), "10 20 30 40 50 60 70 80 90");
    ASSERT_EQ(scripted::ColorChoosersRun().size(), 1u);
    EXPECT_EQ(scripted::ColorChoosersRun()[0].Image, "btr_kestrel.png");
}

TEST_F(ArenaManagement, TheMechasBackpackDropsIntoTheUnit) {
    CHEAT_ARENAMODE_FIELDHQINHQ = true;
    GearPtr ann = AddPilot("Ann");
    GearPtr mek = AddMecha("Kestrel", "Ann");
    GearPtr crate = hvtest::MakeCampaignGear(nullptr, GG_SENSOR, 0, 1);
    SetSAtt(crate->SA, "name <Crate>");
    InsertInvCom(mek, crate);
    scripted::PushMenuValue(1);                          // the Kestrel
    scripted::PushMenuValue(4);                          // Backpack: the equipment page
    scripted::PushMenuKey('/');                          // to the inventory page
    // The index is worked out while the script is being queued, so it holds as long as nothing
    // earlier in the script changes the mecha's tree.
    scripted::PushMenuValue(FindGearIndex(mek, crate));  // the crate
    scripted::PushMenuValue(-4);                         // Drop
    scripted::PushMenuCancel();                          // leaves the backpack
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("DropFrontEnd", "You drop"), "Crate")));
    // Dropped beside the mecha, it comes back as the unit's loose hardware;
    // everything else is where it was.
    EXPECT_EQ(mek->InvCom, nullptr);
    EXPECT_EQ(unit->InvCom, mek);
    EXPECT_EQ(mek->Next, crate);
    EXPECT_EQ(crate->Next, nullptr);
    EXPECT_EQ(unit->SubCom, ann);
    // The Next links checked above say nothing about Parent, so a gear put back into the right
    // list with a stale parent is caught here.
    for (GearPtr g : {ann, mek, crate}) EXPECT_EQ(g->Parent, unit);
    EXPECT_EQ(FindMechasPilot(unit, mek), ann);
}

// Trades an item from the second member to the first and then checks that the unit's own lists are
// as before, with both pilots in order and the mecha still in the inventory.
TEST_F(ArenaManagement, APilotsInventoryTradesToAnotherMember) {
    CHEAT_ARENAMODE_INVENTORYINHQ = true;
    GearPtr ann = AddPilot("Ann");
    GearPtr bo = AddPilot("Bo");
    GearPtr mek = AddMecha("Kestrel");
    GearPtr rope = hvtest::MakeCampaignGear(nullptr, GG_SWAG, 0, 1);
    SetSAtt(rope->SA, "name <Rope>");
    InsertInvCom(bo, rope);
    scripted::PushMenuValue(2);                         // Bo
    scripted::PushMenuValue(4);                         // Inventory
    scripted::PushMenuValue(FindGearIndex(bo, rope));   // the rope
    scripted::PushMenuValue(-6);                        // Trade
    scripted::PushMenuItem("Ann");                      // the receiver
    scripted::PushMenuCancel();                         // leaves the backpack
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitPilots(unit);
    EXPECT_EQ(rope->Parent, ann);
    EXPECT_EQ(bo->InvCom, nullptr);
    EXPECT_TRUE(Shown(ReplaceHash(MsgString("BACKPACK_ItemTraded"), "Rope")));
    EXPECT_EQ(unit->SubCom, ann);
    EXPECT_EQ(ann->Next, bo);
    EXPECT_EQ(unit->InvCom, mek);
    for (GearPtr g : {ann, bo, mek}) EXPECT_EQ(g->Parent, unit);
}

TEST_F(ArenaManagement, ThePartEditorReachesTheMechasParts) {
    CHEAT_ARENAMODE_FIELDHQINHQ = true;
    AddPilot("Ann");
    GearPtr mek = AddMecha("Kestrel", "Ann");
    GearPtr arm = hvtest::MakeCampaignGear(nullptr, GG_MODULE, GS_ARM, 2);
    InsertSubCom(mek, arm);
    GearPtr scope = AddHardware("Scope");
    scripted::PushMenuValue(1);                        // the Kestrel
    scripted::PushMenuValue(6);                        // Part Editor
    scripted::PushMenuValue(FindGearIndex(mek, arm));  // the arm
    // The part starts without the attribute, so choosing this entry once must set DisallowSelling
    // to "true". The three -1 answers that follow close the part's menu, the editor and the mecha
    // actions, from the inside out.
    scripted::PushMenuValue(6);                        // forbid selling it
    scripted::PushMenuValue(-1);                       // leaves the arm's menu
    scripted::PushMenuValue(-1);                       // Exit Editor
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    EXPECT_EQ(SAttValue(arm->SA, "DisallowSelling"), "true");
    bool editor = false;
    for (const auto& m : scripted::MenusOffered()) {
        const std::string exit = I18N_MsgString("MechaPartEditor", "Exit Editor");
        // The editor is recognised by its last entry together with its screen zone. Only the end
        // of the label is compared, so text in front of it does not matter.
        editor = editor || (!m.Items.empty() && m.Items.back().Msg.ends_with(exit) && m.Zone == UIZone::ZONE_FHQMENU2);
    }
    EXPECT_TRUE(editor);
    EXPECT_EQ(unit->InvCom, mek);
    EXPECT_EQ(mek->Next, scope);
    EXPECT_EQ(arm->Parent, mek);
}

// Ann starts at rank 5 with 2000 experience, and one improvement must give rank 6 and record some
// experience as spent. The exact cost is left open.
TEST_F(ArenaManagement, TrainingSpendsThePilotsExperience) {
    GearPtr ann = AddPilot("Ann", 5);
    SetNAtt(ann->NA, NAG_EXPERIENCE, NAS_TOTALXP, 2000);
    scripted::PushMenuValue(1);                   // Ann
    scripted::PushMenuValue(2);                   // Training
    scripted::PushMenuValue(1);                   // improve a skill
    scripted::PushMenuValue(NAS_SHOPPING_SKILL);  // Shopping
    scripted::PushMenuValue(-1);                  // done
    scripted::PushMenuValue(-1);                  // leaves the training
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitPilots(unit);
    EXPECT_EQ(NAttValue(ann->NA, NAG_SKILL, NAS_SHOPPING_SKILL), 6);
    EXPECT_GT(NAttValue(ann->NA, NAG_EXPERIENCE, NAS_SPENTXP), 0);
    // The message names the pilot and the skill.
    const std::string skill = I18N_Name("SkillMan", SKILLMAN[NAS_SHOPPING_SKILL].Name);
    EXPECT_TRUE(Shown(ReplaceHash(ReplaceHash(I18N_MsgString("DOTRAINING_IMPROVESKILLS_DONE"), "Ann"), skill)));
    // A "#" left in a message would mean that a placeholder was not filled with the pilot or the
    // skill.
    for (const std::string& l : scripted::MessageLog()) EXPECT_EQ(l.find('#'), std::string::npos) << l;
}

TEST_F(ArenaManagement, TheOrderKeyMovesTheHighlightedGear) {
    CHEAT_MENUORDER_EDIT = true;
    GearPtr ann = AddPilot("Ann");
    GearPtr bo = AddPilot("Bo");
    GearPtr kestrel = AddMecha("Kestrel");
    GearPtr wisp = AddMecha("Wisp");
    // The key is read from the key map instead of being written out, so the test follows the
    // configured binding.
    const uint8_t key = KEYMAP[KMC_EDITMENUORDER].KCODE;
    scripted::PushMenuKey(key);   // the Kestrel is highlighted
    scripted::PushMenuValue(2);   // swapped with the Wisp
    scripted::PushMenuValue(-1);  // leaves the order screen
    scripted::PushMenuCancel();   // leaves the list
    ExamineUnitMecha(nullptr, unit);
    EXPECT_EQ(unit->InvCom, wisp);
    EXPECT_EQ(wisp->Next, kestrel);
    // Record 1 is the order screen, opened on top of the mecha list, which is record 0. The last
    // record is the list after the swap, so its first entry must be the Wisp.
    EXPECT_EQ(scripted::MenusOffered()[1].Zone, UIZone::ZONE_TARGETINFO);
    EXPECT_EQ(scripted::MenusOffered()[1].Items[0].Msg, "< Kestrel");
    EXPECT_EQ(scripted::MenusOffered().back().Items[0].Msg, "Wisp") << "the list is built again";

    scripted::PushMenuKey(key);
    scripted::PushMenuValue(2);
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();
    ExamineUnitPilots(unit);
    EXPECT_EQ(unit->SubCom, bo);
    EXPECT_EQ(bo->Next, ann);
    CHEAT_MENUORDER_EDIT = false;
}

// ---- Repairs ------------------------------------------------------------------------

TEST_F(ArenaManagement, RepairsReportTheCostAndProblems) {
    GearPtr pc = AddPilot("Ann");
    GearPtr body = pc->SubCom->Next;
    ASSERT_NE(body, nullptr);
    SetNAtt(body->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 2);
    const int32_t before = Credits();
    FixEntireUnit(unit);
    // The cost is taken from the change in the purse and then looked for in the message, so the
    // test holds for whatever the repair costs but fails if the two disagree.
    const int32_t spent = before - Credits();
    EXPECT_GT(spent, 0) << "a repair with money buys something";
    EXPECT_TRUE(Shown(ReplaceHash(I18N_MsgString("FixEntireUnit", "Recovery"), BStr(spent))));
    // A missing gear or a missing unit makes RecurseFix return 32766 at once.
    EXPECT_EQ(RecurseFix(unit, nullptr), 32766);
    EXPECT_EQ(RecurseFix(nullptr, pc), 32766);

    // With no money nothing is bought: the repair fails, and says so.
    SetNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, 0);
    // The damage has to be set again because the first repair was paid for. The log is cleared
    // next, so that the messages checked below come from the second repair alone.
    SetNAtt(body->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 2);
    scripted::Reset();
    FixEntireUnit(unit);
    EXPECT_EQ(Credits(), 0);
    EXPECT_TRUE(Shown(I18N_MsgString("FixEntireUnit", "Some Problems")));
    // A repair that bought nothing must not be announced as a recovery of 0 credits.
    EXPECT_FALSE(Shown(ReplaceHash(I18N_MsgString("FixEntireUnit", "Recovery"), "0")));
}

// Opens the screens one after another and backs out of each, so that their texts are looked up. A
// text missing from the data leaves a "not found" line in the log, which the last loop searches
// for.
TEST_F(ArenaManagement, EveryTextIsInTheShippedData) {
    CHEAT_ARENAMODE_FIELDHQINHQ = true;
    CHEAT_ARENAMODE_INVENTORYINHQ = true;
    AddPilot("Ann");
    AddMecha("Kestrel");
    AddHardware("Scope");
    InitQrlInitModule();
    CHEAT_MENUORDER_EDIT = true;
    const uint8_t orderKey = KEYMAP[KMC_EDITMENUORDER].KCODE;
    // Every screen of the mecha actions, left at once.
    scripted::PushMenuValue(1);
    for (int32_t action : {4, 6, 7, 8}) {
        scripted::PushMenuValue(action);
        // The colour editor asks for a string and the other three open a menu, so each needs its
        // own kind of cancel. After either one the action menu returns and takes the next action.
        if (action == 7) {
            scripted::PushStringCancel();
        } else {
            scripted::PushMenuCancel();
        }
    }
    scripted::PushMenuValue(-1);
    scripted::PushMenuValue(2);
    scripted::PushMenuValue(-1);
    scripted::PushMenuKey(orderKey);
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitMecha(nullptr, unit);
    scripted::PushMenuValue(1);
    for (int32_t action : {4, 2}) {
        scripted::PushMenuValue(action);
        scripted::PushMenuCancel();
    }
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();  // leaves the list
    ExamineUnitPilots(unit);
    ResetQrlInitModule();
    scripted::PushMenuValue(-1);
    BuyMechsForUnit(unit);
    AddPilotToUnit(unit);  // no character file: told so, no list
    scripted::PushMenuValue(-1);
    // Selling is declined with -1, so the mecha stays first in the inventory and can be used again
    // by the calls below.
    arena::SellGear(unit, unit->InvCom);
    scripted::PushMenuValue(-1);
    arena::PurchaseGear(unit, unit->InvCom);
    scripted::PushMenuValue(-1);
    EXPECT_EQ(SelectOneGear(unit->InvCom), nullptr);
    FixSingleGear(unit, unit->InvCom);
    for (const char* key : {"FHQ_GoBackpack", "FHQ_Rename", "FHQ_PartEditor", "FHQ_EditColor"}) {
        EXPECT_FALSE(MsgString(key).empty()) << key;
    }
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
