// The sibling menu and its swaps, the part editor's item menu, and the part
// browser: the order key, the debug browser's search and its delete key,
// which never takes the root, a scene or the player character.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "tests/support/gearmake.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/menumodel.h"

namespace {

using hvtest::AddBare;
using hvtest::AddBareSub;

// Drives the sibling swap menu, the part editor and both forms of the part browser without a
// screen. A test builds a small gear tree in gears, queues menu values, keys and typed strings,
// calls a menu function, and then reads back which menus were offered and what became of the tree.
// The steps must be queued before the call, in the order in which the menus will take them; -1 is
// the value that leaves a menu. The browser keeps the gear it stands on in MPB_Gear, so several
// tests check that pointer as well.
class PartBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        scripted::Reset();
        InitI18nMsgModule();
        InitBackpackModule();
        Backpack_Calls.clear();
        log = std::make_unique<hvtest::LogCapture>();
    }
    void TearDown() override {
        // Both switches are globals, so a test that turns one on would otherwise leave it on for
        // the tests after it.
        CHEAT_MENUORDER_EDIT = false;
        CHEAT_MECHAPARTBROWSER_DELETE = false;
        log.reset();
        // The tree is freed before the modules are finished, because freeing a gear also has to
        // clear pointers that follow it, such as MPB_Gear.
        DisposeGear(gears);
        Backpack_Calls.clear();
        FinishBackpackModule();
        FinishI18nMsgModule();
        scripted::Reset();
    }
    // The list head is passed by reference, so the first gear added to an empty list becomes its
    // head and later ones follow it. The NAME attribute is what Order, DebugValue and the expected
    // menu texts go by.
    GearPtr Named(GearPtr& list, GearPtr parent, int16_t kind, const std::string& name) {
        GearPtr g = AddBare(list, parent, kind, 0, 1, 0);
        SetSAtt(g->SA, "NAME <" + name + ">");
        return g;
    }
    // The names of the list's gears in order.
    static std::vector<std::string> Order(GearPtr list) {
        std::vector<std::string> out;
        for (GearPtr g = list; g != nullptr; g = g->Next) out.push_back(GearName(g));
        return out;
    }
    // The value of the debug browser's line naming the gear.
    static int32_t DebugValue(GearPtr root, const std::string& name) {
        RPGMenu* menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
        BuildGearMenu(menu, root, true);
        int32_t value = -99;
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) {
            // The length is tested first: for a line shorter than the name the unsigned
            // subtraction would wrap round, and compare would throw on the position.
            if (i->Msg.size() >= name.size() && i->Msg.compare(i->Msg.size() - name.size(), name.size(), name) == 0) {
                value = i->Value;
            }
        }
        menumodel::DisposeRPGMenu(menu);
        return value;
    }
    // Taking the code from the key table keeps the tests independent of the default bindings.
    static uint8_t Key(int command) { return KEYMAP[static_cast<size_t>(command)].KCODE; }
    // Looks through the lines captured since the last Clear, so a test that checks several gears
    // must clear the log between them.
    bool Warned() const {
        for (const std::string& line : log->Lines()) {
            if (line.find("WARNING") != std::string::npos) return true;
        }
        return false;
    }

    GearPtr gears = nullptr;
    std::unique_ptr<hvtest::LogCapture> log;
};

// Gone is marked as disposed but is still linked behind Only, so the list holds two gears of which
// one is live. That leaves nothing to swap with, and the call must return false without offering a
// menu; no step is queued for one.
TEST_F(PartBrowser, OneLiveSiblingOpensNoMenu) {
    GearPtr box = Named(gears, nullptr, GG_SWAG, "Box");
    GearPtr only = Named(box->InvCom, box, GG_SWAG, "Only");
    Named(box->InvCom, box, GG_SWAG, "Gone");
    Mark_GG_DisposeGear(only->Next);
    EXPECT_FALSE(SwapMenu(UIZone::ZONE_MENU, only));
    EXPECT_FALSE(SwapMenu(UIZone::ZONE_MENU, box)) << "no parent";
    EXPECT_TRUE(scripted::MenusOffered().empty());
}

// Value 1 is A's place in the list, counted from 1, and A starts held. The four choices release
// it, hold it, release it and hold it again; the fifth menu is left with -1. Choosing the held
// gear is therefore no swap, and the result is false.
TEST_F(PartBrowser, TheHeldGearChosenAgainIsReleased) {
    GearPtr a = Named(gears, nullptr, GG_SWAG, "A");
    Named(gears, nullptr, GG_SWAG, "B");
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    EXPECT_FALSE(SwapMenu_NoParent(gears, UIZone::ZONE_MENU, a));
    EXPECT_EQ(Order(gears), (std::vector<std::string>{"A", "B"}));
    const auto& menus = scripted::MenusOffered();
    ASSERT_EQ(menus.size(), 5u);
    EXPECT_EQ(menus[0].Items[0].Msg, "< A") << "the part starts held";
    EXPECT_EQ(menus[0].Items[1].Msg, "   B");
    EXPECT_EQ(menus[1].Items[0].Msg, "   A") << "chosen again: released";
    EXPECT_EQ(menus[2].Items[0].Msg, "< A") << "chosen once more: held";
    // No gear has moved by the fifth menu, so its last line reads Cancel; once a swap has been
    // made that line reads Exit.
    EXPECT_EQ(menus[4].Items.back().Msg, I18N_MsgString("BACKPACK_SwapMenu", "Cancel"));
    EXPECT_EQ(menus[4].Items.back().Value, -1);
}

TEST_F(PartBrowser, SwapsMakeANewHeadAndReachDistantGears) {
    GearPtr box = Named(gears, nullptr, GG_SWAG, "Box");
    for (const char* n : {"A", "B", "C", "D"}) Named(box->SubCom, box, GG_SWAG, n);
    GearPtr a = box->SubCom;
    scripted::PushMenuValue(2);  // A is held: swap with B
    scripted::PushMenuValue(-1);
    EXPECT_TRUE(SwapMenu(UIZone::ZONE_MENU, a));
    // B is now the head, so the list must be read again through box->SubCom. The pointer a still
    // means the gear named A, now in second place.
    EXPECT_EQ(Order(box->SubCom), (std::vector<std::string>{"B", "A", "C", "D"}));
    EXPECT_EQ(scripted::MenusOffered().back().Items.back().Msg, I18N_MsgString("BACKPACK_SwapMenu", "Exit"));
    // The first and the last, then two neighbours given in reverse order.
    GearPtr b = box->SubCom, d = LastGear(box->SubCom);
    // From B A C D to D A C B: the ends change places, the middle stays, and the head pointer must
    // move to D.
    SwapParts(box->SubCom, d, b);
    EXPECT_EQ(Order(box->SubCom), (std::vector<std::string>{"D", "A", "C", "B"}));
    // C follows A at this point, so the arguments come in the reverse of list order. Neighbours
    // are the delicate case, since each one's link involves the other.
    SwapParts(box->SubCom, a->Next, a);
    EXPECT_EQ(Order(box->SubCom), (std::vector<std::string>{"D", "C", "A", "B"}));
    // A gear swapped with itself, or with one from elsewhere, must leave the order alone. Here
    // gears is the box, the parent of this list and not a member of it.
    SwapParts(box->SubCom, a, a);
    SwapParts(box->SubCom, a, gears);  // not in this list
    EXPECT_EQ(Order(box->SubCom), (std::vector<std::string>{"D", "C", "A", "B"}));
    EXPECT_EQ(LastGear(box->SubCom)->Next, nullptr);
    EXPECT_EQ(box->SubCom->Parent, box);
}

TEST_F(PartBrowser, ValueZeroInTheEditorOpensTheMechasItemMenu) {
    GearPtr mecha = Named(gears, nullptr, GG_MECHA, "Hulk");
    SetSAtt(mecha->SA, "TRANSFORMABLE <2>");
    SetSAtt(mecha->SA, "SEPARABLE <1>");
    GearPtr arm = AddBareSub(mecha, GG_MODULE, 3, 5, 2);
    GearPtr pc = Named(gears, nullptr, GG_CHARACTER, "Pilot");
    // Value 0 is the mecha's own index, so it has to count as a choice and not as an exit. The
    // five steps alternate between the editor and an item menu: mecha, leave, arm, leave, exit.
    // The editor's menus are thus records 0, 2 and 4, and the item menus 1 and 3.
    scripted::PushMenuValue(0);
    scripted::PushMenuValue(-1);  // leave the mecha's item menu
    scripted::PushMenuValue(FindGearIndex(mecha, arm));
    scripted::PushMenuValue(-1);  // leave the arm's item menu
    scripted::PushMenuValue(-1);
    MechaPartEditor(nullptr, nullptr, pc, mecha);
    const auto& menus = scripted::MenusOffered();
    ASSERT_EQ(menus.size(), 5u) << "the editor's menu is built again on every pass, an item menu between";
    EXPECT_EQ(menus[0].Zone, UIZone::ZONE_FHQMENU2);
    EXPECT_NE(menus[0].Items.back().Msg.find(I18N_MsgString("MechaPartEditor", "Exit Editor")), std::string::npos);
    // Entries are looked up by value, so the check depends neither on their order nor on their
    // wording.
    auto offers = [&](size_t menu, int32_t value) {
        return std::any_of(menus[menu].Items.begin(), menus[menu].Items.end(),
                           [&](const scripted::MenuItemRecord& item) { return item.Value == value; });
    };
    // The mecha itself gets its item menu with the transformation and purge
    // entries; the arm gets an item menu without them.
    EXPECT_EQ(menus[1].Zone, UIZone::ZONE_INVMENU);
    EXPECT_TRUE(offers(1, -13));
    EXPECT_TRUE(offers(1, -14));
    EXPECT_EQ(menus[3].Zone, UIZone::ZONE_INVMENU);
    EXPECT_FALSE(offers(3, -13));
    EXPECT_FALSE(offers(3, -14));
    EXPECT_EQ(menus[4].Selected, 2) << "the highlight stays on the part chosen last";
}

TEST_F(PartBrowser, TheOrderKeyReordersInTheBrowser) {
    CHEAT_MENUORDER_EDIT = true;
    GearPtr mecha = Named(gears, nullptr, GG_MECHA, "Hulk");
    GearPtr first = AddBareSub(mecha, GG_MODULE, 3, 5, 2);
    AddBareSub(mecha, GG_MODULE, 4, 5, 2);
    // The part is chosen first, because the order key acts on the highlighted gear. The menus are
    // then: browser, browser again, swap menu with the part held, swap menu after the move, and a
    // browser menu built anew.
    scripted::PushMenuValue(FindGearIndex(mecha, first));
    scripted::PushMenuKey(Key(KMC_EDITMENUORDER));
    scripted::PushMenuValue(2);  // the held first part changes place with the second
    scripted::PushMenuValue(-1);
    scripted::PushMenuValue(-1);
    MechaPartBrowser(mecha, nullptr);
    EXPECT_EQ(mecha->SubCom->Next, first);
    EXPECT_EQ(scripted::MenusOffered()[2].Zone, UIZone::ZONE_MENU);
    EXPECT_EQ(scripted::MenusOffered().size(), 5u) << "a new pass after the move";
    EXPECT_EQ(MPB_Gear, mecha) << "each pass starts on the browsed gear";
}

TEST_F(PartBrowser, AForwardSearchFromTheLastEntryGoesOnAtTheFirst) {
    GearPtr root = Named(gears, nullptr, GG_ADVENTURE, "Quest");
    Named(root->SubCom, root, GG_SWAG, "Alpha");
    GearPtr beta = Named(root->SubCom, root, GG_SWAG, "Beta");
    scripted::PushMenuValue(DebugValue(root, "Beta"));
    scripted::PushMenuKey(Key(KMC_EXAMINEMAP));
    scripted::PushString("Quest");
    scripted::PushMenuKey(Key(KMC_SEARCH));
    scripted::PushString("Beta");
    scripted::PushMenuValue(-1);
    MechaPartBrowser(root, true, nullptr);
    const auto& menus = scripted::MenusOffered();
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[1].Selected, 3) << "Beta was chosen";
    EXPECT_EQ(menus[2].Selected, 1) << "past the last entry the search goes on at the first";
    EXPECT_EQ(menus[3].Selected, 3) << "backward from the first it goes on at the last";
    EXPECT_EQ(scripted::Prompts(), (std::vector<std::string>{"Search String Forward", "Search String Backward"}));
    EXPECT_TRUE(GearPresent(beta));
}

// The debug browser over an adventure: the delete key warns instead of
// marking the root, a scene or the player character, and marks anything
// else; a gear after a disposed one is found by its value.
TEST_F(PartBrowser, TheDebugDeleteKeySparesRootScenesAndThePlayer) {
    CHEAT_MECHAPARTBROWSER_DELETE = true;
    GearPtr root = Named(gears, nullptr, GG_ADVENTURE, "Quest");
    GearPtr scene = Named(root->SubCom, root, GG_SCENE, "Town");
    GearPtr player = Named(scene->InvCom, scene, GG_CHARACTER, "Hero");
    // The team is all the test adds to make this character the player's; the delete key must then
    // spare it.
    SetNAtt(player->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
    GearPtr crate = Named(scene->InvCom, scene, GG_SWAG, "Crate");
    GearPtr barrel = Named(scene->InvCom, scene, GG_SWAG, "Barrel");
    // Marking leaves the crate linked in front of the barrel. The debug numbering counts it, so
    // the barrel's value is right only if the menu and the lookup both count disposed gears.
    Mark_GG_DisposeGear(crate);
    const int32_t barrelValue = DebugValue(root, "Barrel");
    ASSERT_EQ(LocateGearByNumber(root, barrelValue, true), barrel);
    scripted::PushMenuValue(barrelValue);
    scripted::PushMenuValue(-1);
    MechaPartBrowser(root, true, nullptr);
    EXPECT_EQ(MPB_Gear, barrel) << "found by its value";

    for (GearPtr spared : {root, scene, player}) {
        SCOPED_TRACE(GearName(spared));
        // Without this a warning about the previous gear would satisfy the check for the present
        // one.
        log->Clear();
        scripted::PushMenuValue(DebugValue(root, GearName(spared)));
        scripted::PushMenuKey(Key(KMC_STOP));
        scripted::PushMenuValue(-1);
        MechaPartBrowser(root, true, nullptr);
        EXPECT_TRUE(GearPresent(spared));
        EXPECT_TRUE(Warned());
    }
    EXPECT_TRUE(GearPresent(player));
    // The value taken at the start still names the barrel, because the refused deletions have left
    // the numbering unchanged.
    scripted::PushMenuValue(barrelValue);
    scripted::PushMenuKey(Key(KMC_STOP));
    scripted::PushMenuValue(-1);
    MechaPartBrowser(root, true, nullptr);
    EXPECT_FALSE(GearPresent(barrel));
    EXPECT_TRUE(GearPresent(player));
    EXPECT_EQ(MPB_Gear, root) << "the pass after a deletion starts on the root again";
}

TEST_F(PartBrowser, TheOrdinaryBrowserHasNoDebugKeys) {
    // The delete switch is on to show that it has no effect in this form of the browser: the menu
    // carries no extra keys at all.
    CHEAT_MECHAPARTBROWSER_DELETE = true;
    GearPtr mecha = Named(gears, nullptr, GG_MECHA, "Hulk");
    scripted::PushMenuValue(-1);
    MechaPartBrowser(mecha, nullptr);
    const auto& menus = scripted::MenusOffered();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0].Keys.empty());
    EXPECT_EQ(menus[0].Zone, UIZone::ZONE_FHQMENU);
    EXPECT_EQ(menus[0].Items.back().Msg, I18N_MsgString("MechaPartBrowser", "Exit Browser"));
    // A null root must return at once; no step is queued, and the menu count stays at one.
    GearPtr none = nullptr;
    MechaPartBrowser(none, nullptr);
    EXPECT_EQ(menus.size(), 1u);
}

TEST_F(PartBrowser, TheLastChosenGearIsTracked) {
    GearPtr mecha = Named(gears, nullptr, GG_MECHA, "Hulk");
    GearPtr arm = AddBareSub(mecha, GG_MODULE, 3, 5, 2);
    scripted::PushMenuValue(FindGearIndex(mecha, arm));
    scripted::PushMenuValue(-1);
    MechaPartBrowser(mecha, nullptr);
    ASSERT_EQ(MPB_Gear, arm);
    // RemoveGear frees the arm while MPB_Gear still points at it, so the pointer has to be cleared
    // from the gear's side.
    RemoveGear(mecha->SubCom, arm);
    EXPECT_EQ(MPB_Gear, nullptr) << "freeing the gear clears the browser's pointer";
}

// The graphical program captions the browser and says it is working; the
// text programs do neither.  The redraw describes the highlighted gear by
// the browser's own numbering, disposed gears counted in the debug form.
TEST_F(PartBrowser, TheProgramKindAndTheRedraw) {
    GearPtr root = Named(gears, nullptr, GG_ADVENTURE, "Quest");
    GearPtr crate = Named(root->InvCom, root, GG_SWAG, "Crate");
    GearPtr barrel = Named(root->InvCom, root, GG_SWAG, "Barrel");
    Mark_GG_DisposeGear(crate);
    const std::string working = "> " + I18N_MsgString("MechaPartBrowser", "Working on it");
    for (ProgramKind kind : {ProgramKind::Graphical, ProgramKind::Gdi}) {
        SCOPED_TRACE(kind == ProgramKind::Graphical ? "graphical" : "text");
        SetProgramKind(kind);
        // Each round needs its own record, or the graphical round's message and caption would be
        // found again in the text round.
        scripted::Reset();
        const int32_t value = DebugValue(root, "Barrel");
        scripted::PushMenuValue(value);
        scripted::PushMenuValue(-1);
        MechaPartBrowser(root, true, nullptr);
        const auto& log = scripted::MessageLog();
        // The recorded message lines carry a leading "> ", which is why the expected text has one
        // too.
        EXPECT_EQ(std::count(log.begin(), log.end(), working), kind == ProgramKind::Graphical ? 1 : 0);
        const auto& panels = scripted::PanelsDrawn();
        ASSERT_FALSE(panels.empty());
        EXPECT_EQ(panels.back().Name, "LongformGearInfo");
        EXPECT_EQ(panels.back().Target, barrel);
        EXPECT_EQ(panels.back().Zone, UIZone::ZONE_FHQINFO);
        bool captioned = false;
        for (const scripted::ZoneText& t : scripted::ZoneTexts()) {
            // The caption is the message template with the root's full name put in for its hash
            // sign.
            if (t.Zone == UIZone::ZONE_FHQTITLE && t.Text == ReplaceHash(MsgString("PARTBROWSER_CAPTION"), FullGearName(root))) {
                captioned = true;
            }
        }
        EXPECT_EQ(captioned, kind == ProgramKind::Graphical);
    }
    // TearDown does not restore the program kind, so the test sets it back itself.
    SetProgramKind(ProgramKind::Gdi);
}

}  // namespace
