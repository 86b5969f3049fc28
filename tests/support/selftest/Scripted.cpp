// The scripted test front end: answers from its script, records what the
// screen would show, and fails the test at once when its script does not
// fit the call.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "platform/paths.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/scripted_mapdisplay.h"
#include "ui/colorchooser.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/keys.h"
#include "ui/layouts.h"
#include "ui/mapdisplay.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/portraits.h"
#include "ui/sprites.h"
#include "ui/textentry.h"

namespace {

// Tests the scripted front end by calling the game's interface functions and comparing their
// results with the script and the records. Apart from the map repaint test, each test builds a
// Fresh, which resets the data copy, the script and the ui4hv state. A test then pushes answers,
// makes the calls that use them and reads the records. Answers are taken first in, first out, so
// pushes and calls must be in the same order.
struct Fresh {
    Fresh() {
        hvtest::ResetDataCopy();
        scripted::Reset();
        ResetUi4hvModule();
    }
    ~Fresh() {
        // The destructor also runs when an ASSERT leaves the test early, so unused steps, or a
        // step source that captured the test's locals by reference, do not reach the next test.
        scripted::Reset();
        ResetUi4hvModule();
    }
};

// The value -1 can come from the Quit line, from the 'q' hot key or from a cancel. The caller owns
// the menu and must dispose of it.
RPGMenu* ThreeLineMenu() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    AddRPGMenuItem(menu, "Save", 1);
    AddRPGMenuItem(menu, "Load", 2, "Read a saved game");
    AddRPGMenuItem(menu, "Quit", -1);
    AddRPGMenuKey(menu, 'q', -1);
    return menu;
}

int32_t ChooseOnce(RPGMenu* menu) { return SelectMenu(menu, nullptr); }

// The map position DirKey asks around; the board's Point record is not
// needed by the scripted front end, which never reads it.
const Point& AnyPoint() {
    alignas(16) static unsigned char storage[64] = {};
    return *reinterpret_cast<const Point*>(storage);
}

TEST(Scripted, MenusAreAnsweredFromTheScriptAndRecorded) {
    Fresh fresh;
    RPGMenu* menu = ThreeLineMenu();
    // One answer of each kind: by value, by text, by hot key and by cancel. The calls below take
    // them in this order and give 2, 1, -1 and -1.
    scripted::PushMenuValue(2);
    scripted::PushMenuItem("Save");
    scripted::PushMenuKey('q');
    scripted::PushMenuCancel();
    EXPECT_EQ(ChooseOnce(menu), 2);
    EXPECT_EQ(menu->SelectItem, 2);
    EXPECT_EQ(CurrentMenuItemValue(menu), 2);
    EXPECT_EQ(ChooseOnce(menu), 1);
    EXPECT_EQ(ChooseOnce(menu), -1);
    EXPECT_EQ(ChooseOnce(menu), -1);
    // Nothing is left over, so each of the four calls used exactly one step.
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    ASSERT_EQ(scripted::MenusOffered().size(), 4u);
    const scripted::MenuRecord& first = scripted::MenusOffered()[0];
    ASSERT_EQ(first.Items.size(), 3u);
    EXPECT_EQ(first.Items[1].Msg, "Load");
    EXPECT_EQ(first.Items[1].Desc, "Read a saved game");
    EXPECT_EQ(first.Zone, UIZone::ZONE_MENU);
    EXPECT_EQ(first.Answer, 2);
    EXPECT_EQ(scripted::MenusOffered()[1].Answer, 1);
    DisposeRPGMenu(menu);
    // DisposeRPGMenu clears the caller's own pointer as well as freeing the menu.
    EXPECT_EQ(menu, nullptr);
}

TEST(Scripted, RedrawCallbacksSeeTheRunningMenu) {
    Fresh fresh;
    // The callback captures nothing, so it reports through statics, which a lambda can use without
    // a capture.
    static int32_t seen = 0;
    static bool active = false;
    RPGMenu* menu = ThreeLineMenu();
    // Starts on Quit, value -1, while the script will choose Save, value 1. Seeing -1 in the
    // callback shows that it runs before the answer moves the selection; 0 would mean no selected
    // item.
    SetItemByPosition(menu, 3);
    scripted::PushMenuValue(1);
    EXPECT_EQ(SelectMenu(menu,
                         [] {
                             active = ISMENUACTIVE;
                             seen = TEMPORARY_SELECTITEM != nullptr ? TEMPORARY_SELECTITEM->Value : 0;
                         }),
              1);
    EXPECT_TRUE(active);
    EXPECT_EQ(seen, -1);
    EXPECT_FALSE(ISMENUACTIVE);
    DisposeRPGMenu(menu);
}

TEST(Scripted, ChoicesTheMenuCannotGiveFailTheTest) {
    Fresh fresh;
    RPGMenu* menu = ThreeLineMenu();
    scripted::PushMenuValue(7);
    // EXPECT_NONFATAL_FAILURE accepts exactly one failure, so the inner EXPECT_EQ must pass: the
    // call both reports the bad choice and returns -1. A wrong return value would add a second
    // failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ChooseOnce(menu), -1), "no line or hot key with the value 7");
    scripted::PushMenuItem("Fly");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ChooseOnce(menu), -1), "no line \"Fly\"");
    // A menu that cannot be cancelled ignores the cancel and takes the next
    // answer, as on screen.
    menu->Mode = RPMNOCANCEL;
    // Both steps are used by the single SelectMenu call below.
    scripted::PushMenuCancel();
    scripted::PushMenuValue(2);
    EXPECT_EQ(ChooseOnce(menu), 2);
    scripted::PushString("typed");
    EXPECT_NONFATAL_FAILURE(ChooseOnce(menu), "the next step is the typed text \"typed\"");
    // A step of the wrong kind stays in the script, unlike a menu choice that does not fit, which
    // is used up. Fresh clears it at the end.
    EXPECT_EQ(scripted::PendingSteps(), 1u);
    DisposeRPGMenu(menu);
}

TEST(Scripted, ARunDryScriptFailsAtOnceAndCancels) {
    Fresh fresh;
    RPGMenu* menu = ThreeLineMenu();
    // Each kind of call has its own fallback on a dry script, and the inner checks pin it: -1 for
    // menus and directions, KBD_ESC for keys and an empty string for text and files.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ChooseOnce(menu), -1), "SelectMenu needs a menu choice");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(RPGKey(), KBD_ESC), "RPGKey needs a key, but the script ran dry");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(DirKey(AnyPoint(), nullptr), -1), "DirKey needs a key");
    bool canceled = false;
    // The offered text "x" is not returned; the call gives an empty string and sets canceled,
    // which started out false.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(GetStringFromUser("Name?", nullptr, "x", canceled), ""),
                            "GetStringFromUser (\"Name?\") needs a typed text");
    EXPECT_TRUE(canceled);
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(SelectFile(menu, nullptr), ""), "script ran dry");
    DisposeRPGMenu(menu);
}

TEST(Scripted, AnEmptyScriptAsksTheTestsStepSourceFirst) {
    Fresh fresh;
    std::vector<std::string> asked;
    // The source receives the name of the waiting call and answers by pushing a step, which that
    // same call then takes.
    scripted::SetStepSource([&asked](const std::string& call) {
        asked.push_back(call);
        if (call == "RPGKey" || call == "DirKey") scripted::PushKey('k');
        if (call == "SelectMenu") scripted::PushMenuValue(2);
    });
    scripted::PushKey('a');
    EXPECT_EQ(RPGKey(), 'a') << "the script comes first";
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(RPGKey(), 'k');
    RPGMenu* menu = ThreeLineMenu();
    EXPECT_EQ(ChooseOnce(menu), 2);
    DisposeRPGMenu(menu);
    // A source that pushes nothing leaves the call to fail.
    bool canceled = false;
    EXPECT_NONFATAL_FAILURE(GetStringFromUser("Name?", nullptr, "", canceled), "script ran dry");
    // The first RPGKey is missing because the script still held 'a'. GetStringFromUser is listed
    // although the source pushed nothing for it.
    EXPECT_EQ(asked, (std::vector<std::string>{"RPGKey", "SelectMenu", "GetStringFromUser"}));
    scripted::Reset();  // forgets the source
    EXPECT_NONFATAL_FAILURE(RPGKey(), "script ran dry");
    // Still three, so the source was not asked after Reset.
    EXPECT_EQ(asked.size(), 3u);
}

// The step source sees the menu it answers: its items, by text and value.
TEST(Scripted, TheStepSourceSeesTheOpenMenu) {
    Fresh fresh;
    EXPECT_EQ(scripted::OpenMenu(), nullptr);
    std::vector<std::string> seen;
    scripted::SetStepSource([&seen](const std::string&) {
        const scripted::MenuRecord* m = scripted::OpenMenu();
        // A failed ASSERT returns only from the lambda, which must therefore return void; the test
        // itself would carry on.
        ASSERT_NE(m, nullptr);
        for (const scripted::MenuItemRecord& i : m->Items) seen.push_back(i.Msg);
        // Answers with the value of the last line, Quit, read from the record, so the source needs
        // no knowledge of the menu's values.
        scripted::PushMenuValue(m->Items.back().Value);
    });
    RPGMenu* menu = ThreeLineMenu();
    const int32_t answer = ChooseOnce(menu);
    DisposeRPGMenu(menu);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(answer, scripted::MenusOffered().back().Items.back().Value);
    EXPECT_EQ(scripted::OpenMenu(), nullptr) << "none once the menu is answered";
}

TEST(Scripted, ACallerLoopingOnADryScriptIsStopped) {
    // In this style gtest runs the test binary again for the death check instead of continuing in
    // a forked copy. gtest restores its flags after each test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Fresh fresh;
    // A dry RPGKey only reports a failure and returns KBD_ESC, so this loop would never end by
    // itself. The front end has to end the process, and the text is matched against its error
    // output.
    EXPECT_DEATH(
        {
            for (;;) RPGKey();
        },
        "the code under test is looping");
}

TEST(Scripted, KeysComeByCodeOrByCommandName) {
    Fresh fresh;
    // Rebinding the command shows that PushKeyCommand goes through KEYMAP: the key read below is
    // 'X', not a fixed code.
    KEYMAP[KMC_QUITGAME].KCODE = 'X';
    scripted::PushKey('a');
    scripted::PushKeyCommand("quitgame");
    // An unknown name fails at the push and queues nothing, as the reads below get just 'a' and
    // 'X'.
    EXPECT_NONFATAL_FAILURE(scripted::PushKeyCommand("Dance"), "no key-map command \"Dance\"");
    EXPECT_EQ(RPGKey(), 'a');
    EXPECT_EQ(RPGKey_NonBlocking(), 'X');
    // A dry script is no failure for the non-blocking read; it reports a frame tick instead.
    EXPECT_EQ(RPGKey_NonBlocking(), RPK_TIMEEVENT);
}

TEST(Scripted, MouseEventsMoveThePointerAsTheyAreRead) {
    Fresh fresh;
    EXPECT_FALSE(IsMouseOnMap()) << "the pointer starts off the map";
    // The position travels with the event in the script and is applied only when that event is
    // read.
    scripted::PushMouseKey(RPK_MOUSEMOTION, 7, 9, true);
    scripted::PushKey('a');
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 3, 4, false);
    EXPECT_FALSE(IsMouseOnMap()) << "nothing moves before the event is read";
    EXPECT_EQ(RPGKey(), RPK_MOUSEMOTION);
    EXPECT_TRUE(IsMouseOnMap());
    EXPECT_EQ(MouseMapPos().X, 7);
    EXPECT_EQ(MouseMapPos().Y, 9);
    EXPECT_EQ(RPGKey(), 'a');
    EXPECT_EQ(MouseMapPos().X, 7) << "a plain key leaves the pointer where it was";
    EXPECT_EQ(RPGKey_NonBlocking(), RPK_MOUSEBUTTON);
    EXPECT_FALSE(IsMouseOnMap());
    // The position is updated even though this event lies off the map.
    EXPECT_EQ(MouseMapPos().X, 3);
    EXPECT_EQ(MouseMapPos().Y, 4);
}

TEST(Scripted, DirectionsFollowTheKeyMap) {
    Fresh fresh;
    // Keys that give no direction do not all answer alike: '5', space, '>', '<' and 'z' give 8,
    // while 'Q', 'E', KBD_ESC and the right button give -1.
    struct Case {
        uint8_t key;
        int16_t dir;
    };
    // Direction 0 is "Dir-East" (key 3 by default), then clockwise.
    const Case cases[] = {{'3', 0}, {'2', 1},  {'1', 2},  {'4', 3},     {'7', 4},         {'8', 5},
                          {'9', 6}, {'6', 7},  {'5', 8},  {' ', 8},     {'>', 8},         {'<', 8},
                          {'Q', -1}, {'E', -1}, {'z', 8}, {KBD_ESC, -1}, {RPK_RIGHTBUTTON, -1}};
    for (const Case& c : cases) scripted::PushKey(c.key);
    // The cast prints a failing key as a number, since a uint8_t would be streamed as a character.
    for (const Case& c : cases) EXPECT_EQ(DirKey(AnyPoint(), nullptr), c.dir) << int(c.key);

    // Null keys and frame ticks keep it waiting; a tick repaints.
    static int redraws = 0;
    scripted::PushKey(KBD_NONE);
    scripted::PushKey(RPK_TIMEEVENT);
    scripted::PushKey('9');
    // One call uses all three steps: it passes over the null key and the tick, then '9' gives
    // direction 6.
    EXPECT_EQ(DirKey(AnyPoint(), [] { ++redraws; }), 6);
    EXPECT_EQ(redraws, 1);
}

TEST(Scripted, TypedTextLosesTheBytesANameCannotHold) {
    Fresh fresh;
    scripted::PushString("Jo<e>%1");
    scripted::PushStringCancel();
    scripted::PushString(std::string(300, 'n'));
    // '<', '>' and '%' are dropped and the rest keeps its order, so "Jo<e>%1" becomes "Joe1".
    EXPECT_EQ(GetStringFromUser("Name?", nullptr), "Joe1");
    bool canceled = false;
    // A cancel returns an empty string, not the offered "old", so callers need the flag to tell it
    // from an empty entry.
    EXPECT_EQ(GetStringFromUser("Again?", nullptr, "old", canceled), "");
    EXPECT_TRUE(canceled);
    // 300 characters are cut to 255.
    EXPECT_EQ(GetStringFromUser("Long?", nullptr).size(), 255u);
    EXPECT_EQ(scripted::Prompts(), (std::vector<std::string>{"Name?", "Again?", "Long?"}));
}

TEST(Scripted, MessagesGoToTheLogWithTheTraceLine) {
    Fresh fresh;
    hvtest::LogCapture log;
    DialogMSG("  Hello there");
    DialogMSG("   ");
    // Leading spaces are cut and "> " is put in front. A message of spaces alone adds no log
    // entry, yet both calls are traced with their text unchanged.
    EXPECT_EQ(scripted::MessageLog(), std::vector<std::string>{"> Hello there"});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TRACE: DialogMSG() \"  Hello there\"",
                                                     "TRACE: DialogMSG() \"   \""}));
    DEBUG_TRACEMACRO = false;
    log.Clear();
    for (int i = 1; i <= 250; ++i) DialogMSG("line " + std::to_string(i));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(scripted::MessageLog().size(), 240u);
    EXPECT_EQ(scripted::MessageLog().front(), "> line 11");
    EXPECT_EQ(scripted::MessageLog().back(), "> line 250");
}

TEST(Scripted, StandardMessagesAndColoursComeFromTheDataFiles) {
    Fresh fresh;
    hvtest::WriteFile(NativePath(STANDARD_MESSAGE_FILE), "header\nGREETING <Hello, #!>\n");
    // The number passed to RandomColorString picks a column of the marks, counted from 1: column 4
    // has a plus for Teal and Plum, column 1 for Red.
    hvtest::WriteFile(NativePath("GameData\\sdl_colors.txt"),
                      "header\n---+-- Teal <10 20 30>\n---+-- Plum <40 50 60>\n+----- Red <1 1 1>\n+ <9 9 9>\n");
    // The label is found whatever its case; an unknown label gives an empty string.
    EXPECT_EQ(MsgString("greeting"), "Hello, #!");
    EXPECT_EQ(MsgString("Nothing"), "");
    // A fixed seed makes the draws repeatable; either of the two marked colours is a valid answer.
    SeedRandom(1);
    for (int i = 0; i < 20; ++i) {
        const std::string c = RandomColorString(4);
        EXPECT_TRUE(c == "10 20 30" || c == "40 50 60") << c;
    }
    EXPECT_EQ(RandomColorString(1), "1 1 1");
    // Columns 2 and 9 have no plus on any line, so the fallback colour is returned.
    EXPECT_EQ(RandomColorString(2), "100 100 100");
    EXPECT_EQ(RandomColorString(9), "100 100 100");
}

TEST(Scripted, AnimationsOfOneEventAreRecordedAndBlanked) {
    Fresh fresh;
    SAttPtr history = nullptr;
    // The label holds the event number and then the entry. The first number in the brackets
    // becomes Code, here 1, and the other six become Numbers.
    StoreSAtt(history, "ANIM_0_1 <1 3 4 0 10 12 2>");
    StoreSAtt(history, "ANNOUNCE_0_1 <A hit!>");
    StoreSAtt(history, "anim_0_2 <2 10 12 2 SDL_POINTANIMATION spark.png>");
    StoreSAtt(history, "ANIM_1_1 <5 1 1 0>");
    // Event 10 guards the label match: playing event 1 must not pick up this entry as well.
    StoreSAtt(history, "ANIM_10_1 <7 2 2 0>");
    EXPECT_FALSE(DisplayEffectAnimations(nullptr, 0));
    scripted::UseAttackHistory(&history);
    EXPECT_TRUE(DisplayEffectAnimations(nullptr, 0));
    // The second call finds nothing because the first one blanked the entries of event 0.
    EXPECT_FALSE(DisplayEffectAnimations(nullptr, 0));
    EXPECT_TRUE(DisplayEffectAnimations(nullptr, 1));
    EXPECT_FALSE(DisplayEffectAnimations(nullptr, 2));
    ASSERT_EQ(scripted::AnimationsPlayed().size(), 3u);
    EXPECT_EQ(scripted::AnimationsPlayed()[0].Code, 1);
    EXPECT_EQ(scripted::AnimationsPlayed()[0].Numbers, (std::vector<int32_t>{3, 4, 0, 10, 12, 2}));
    EXPECT_EQ(scripted::AnimationsPlayed()[1].Sprite, "spark.png");
    EXPECT_EQ(scripted::AnimationsPlayed()[2].Event, 1);
    std::vector<std::string> left;
    for (SAtt* e = history; e != nullptr; e = e->Next) left.push_back(e->Info);
    // Played entries become "@" but stay in the list, so the others keep their places. The
    // announcement and event 10 are untouched, while the lower-case anim label was matched.
    EXPECT_EQ(left, (std::vector<std::string>{"@", "ANNOUNCE_0_1 <A hit!>", "@", "@", "ANIM_10_1 <7 2 2 0>"}));
    DisposeSAtt(history);
}

TEST(Scripted, ScreenCallsAreRecorded) {
    Fresh fresh;
    // The two-letter name leaves no record; only boom.wav is expected below.
    PlaySoundEffect_Direct("ab");
    PlaySoundEffect_Direct("boom.wav");
    GameMsg("Long text", UIZone::ZONE_INFO, UIColor::InfoGreen);
    CMessage("Centred", UIZone::ZONE_CLOCK, UIColor::NeutralGrey);
    SAttPtr pages = nullptr;
    StoreSAtt(pages, "First paragraph.");
    StoreSAtt(pages, "Second.");
    MoreText(pages, 1, nullptr);
    // The pages are freed before the check, so the record has to hold its own copies of the texts.
    DisposeSAtt(pages);
    SDLCombatDisplay(nullptr);
    HVFlip();
    RedrawTile(nullptr, 3, 4);
    EXPECT_EQ(scripted::SoundsPlayed(), std::vector<std::string>{"boom.wav"});
    ASSERT_EQ(scripted::ZoneTexts().size(), 2u);
    EXPECT_TRUE(scripted::ZoneTexts()[1].Centred);
    EXPECT_EQ(scripted::ZoneTexts()[0].Zone, UIZone::ZONE_INFO);
    EXPECT_EQ(scripted::PagerTexts(), (std::vector<std::vector<std::string>>{{"First paragraph.", "Second."}}));
    EXPECT_EQ(scripted::CombatDisplayCount(), 1);
    EXPECT_EQ(scripted::FlipCount(), 1);
    ASSERT_EQ(scripted::TilesRedrawn().size(), 1u);
    EXPECT_EQ(scripted::TilesRedrawn()[0].Y, 4);
    EXPECT_FALSE(OnTheScreen(1, 1));
    scripted::SetOnTheScreen(true);
    EXPECT_TRUE(OnTheScreen(1, 1));
    // The cast selects the gear overload. A null gear is off the screen even though the scripted
    // answer is now true, and so is the gear with G set to -32767.
    EXPECT_FALSE(OnTheScreen(static_cast<Gear*>(nullptr)));
    Gear marked;
    marked.G = -32767;
    EXPECT_FALSE(OnTheScreen(&marked));
}

TEST(Scripted, GearPanelsAreRecordedWithZoneFlagAndLocation) {
    Fresh fresh;
    GearPtr mek = NewGear(nullptr);
    DisplayGearInfo(mek, nullptr, UIZone::ZONE_TARGETINFO, true);
    // The shortest overload takes no zone or flag, so ZONE_INFO and a true Location are filled in.
    DisplayGearInfo(mek, nullptr);
    ASSERT_EQ(scripted::GearInfoShown().size(), 2u);
    EXPECT_EQ(scripted::GearInfoShown()[0].Target, mek);
    EXPECT_EQ(scripted::GearInfoShown()[0].Zone, UIZone::ZONE_TARGETINFO);
    EXPECT_TRUE(scripted::GearInfoShown()[0].Flag);
    EXPECT_FALSE(scripted::GearInfoShown()[0].Location);
    EXPECT_EQ(scripted::GearInfoShown()[1].Zone, UIZone::ZONE_INFO);
    EXPECT_TRUE(scripted::GearInfoShown()[1].Location);
    // The general Reset has to clear the gear panel list too, or records would carry over between
    // tests.
    scripted::Reset();
    EXPECT_TRUE(scripted::GearInfoShown().empty());
    DisposeGear(mek);
}

TEST(Scripted, MenuModelBuildsSortsAndFrees) {
    Fresh fresh;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    // An empty menu has no current item and answers 0.
    EXPECT_EQ(CurrentMenuItemValue(menu), 0);
    AddRPGMenuItem(menu, "beta", 1);
    AddRPGMenuItem(menu, "Alpha", 2);
    AddRPGMenuItem(menu, "alpha", 3);
    AddRPGMenuItem_Top(menu, 4, "Zed", 4, "top");
    EXPECT_EQ(menu->NumItem, 4);
    EXPECT_EQ(menu->FirstItem->Msg, "Zed");
    // Zed was put in front, so position 2 is beta, whose Indent of -1 comes from a plain
    // AddRPGMenuItem.
    EXPECT_EQ(RPMLocateByPosition(menu, 2)->Indent, -1);
    RPMSortAlpha(menu);
    std::vector<std::string> order;
    for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) order.push_back(i->Msg);
    // This sort ignores case and keeps equal names in the order they were added, so Alpha stays
    // before alpha.
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "alpha", "beta", "Zed"}));

    ClearMenu(menu);
    AddRPGMenuItem(menu, "Gun", 1);
    // A leading zero byte marks a sub-item. It is built separately because a plain literal would
    // be cut off at that byte.
    AddRPGMenuItem(menu, std::string(1, '\0') + "Ammo", 2);
    AddRPGMenuItem(menu, "Armor", 3);
    AddRPGMenuItem(menu, "b", 4);
    AddRPGMenuItem(menu, "B", 5);
    RPMSortAlpha_WithSubItem(menu);
    order.clear();
    for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) order.push_back(i->Msg);
    // The sub-item stays behind its parent Gun. This sort does compare case: capitals come first,
    // so "B" precedes "Gun" and "b" is last.
    EXPECT_EQ(order, (std::vector<std::string>{"Armor", "B", "Gun", std::string(1, '\0') + "Ammo", "b"}));

    RPGMenuItem stranger;
    hvtest::LogCapture log;
    // Removing an item that is not in the list logs an error and leaves the count alone.
    RemoveRPGMenuItem(menu, &stranger);
    EXPECT_EQ(menu->NumItem, 5);
    EXPECT_TRUE(log.Has("ERROR- RemoveLink asked to remove a link that doesnt exist."));
    RemoveRPGMenuItem(menu, RPMLocateByPosition(menu, 1));
    EXPECT_EQ(menu->NumItem, 4);
    // With Armor removed, "b" is the fourth line, and its value also happens to be 4.
    EXPECT_EQ(SetItemByValue(menu, 4)->Msg, "b");
    EXPECT_EQ(menu->SelectItem, 4);
    EXPECT_EQ(SetItemByValue(menu, 99), nullptr);
    SetItemByPosition(menu, 40);
    // 40 is beyond the end and is clamped to the last of the four lines.
    EXPECT_EQ(menu->SelectItem, 4);
    DisposeRPGMenu(menu);
    RPGMenu* none = nullptr;
    DisposeRPGMenu(none);
    // Disposing of the real menu logs no error; the null one logs exactly one.
    EXPECT_EQ(log.CountPrefix("ERROR: DisposeRPGMenu"), 1);
}

TEST(Scripted, FileMenusListDecodedNamesAndReturnTheChosenOne) {
    Fresh fresh;
    // The shipped pre-drawn maps leave the working copy, so that the menu
    // lists only the two files written here.
    for (const auto& entry : std::filesystem::directory_iterator("Series")) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (entry.path().filename().string().rfind("MAP_", 0) == 0) std::filesystem::remove(entry.path());
    }
    hvtest::WriteFile("Series/MAP_Jane%20Doe.txt", "x");
    hvtest::WriteFile("Series/MAP_Zed.txt", "x");
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    // The result is the next free value: numbering starts at 1, and two files lead to 3. With no
    // match the start value comes back unchanged.
    EXPECT_EQ(BuildFileMenu(menu, "Series\\MAP_*.txt"), 3);
    EXPECT_EQ(BuildFileMenu(menu, "Series\\NONE_*.txt", 3), 3);
    RPMSortAlpha(menu);
    ASSERT_EQ(menu->NumItem, 2);
    // The line shows the decoded name, while Desc keeps the name on disk; SelectFile returns the
    // decoded one.
    EXPECT_EQ(menu->FirstItem->Msg, "MAP_Jane Doe.txt");
    EXPECT_EQ(menu->FirstItem->Desc, "MAP_Jane%20Doe.txt");
    scripted::PushMenuItem("MAP_Jane Doe.txt");
    scripted::PushMenuCancel();
    EXPECT_EQ(SelectFile(menu, nullptr), "MAP_Jane Doe.txt");
    EXPECT_EQ(SelectFile(menu, nullptr), "");
    EXPECT_TRUE(scripted::MenusOffered()[0].FileMenu);
    DisposeRPGMenu(menu);
}

}  // namespace

TEST(Scripted, ScreenFramesAndPicturesAreRecorded) {
    Fresh fresh;
    SetupWizardDisplay();
    SetupInteractDisplay(UIColor::EnemyRed);
    DrawBPBorder();
    DrawCharGenBorder();
    SetupMemoDisplay();
    SetupHQDisplay();
    std::vector<std::string> names;
    for (const scripted::ScreenFrameRecord& f : scripted::ScreenFramesDrawn()) names.push_back(f.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"SetupWizardDisplay", "SetupInteractDisplay", "DrawBPBorder",
                                               "DrawCharGenBorder", "SetupMemoDisplay", "SetupHQDisplay"}));
    EXPECT_EQ(scripted::ScreenFramesDrawn()[1].Color, UIColor::EnemyRed);

    const SpriteRef logo = ConfirmSprite("sys_logo.png", "", 500, 218);
    // Same name and colour but another size: the picture is shared and its frame becomes 400 by
    // 200, also for the earlier reference.
    const SpriteRef again = ConfirmSprite("sys_logo.png", "", 400, 200);
    EXPECT_EQ(logo.Serial, again.Serial) << "one picture per name and colour";
    EXPECT_NE(ConfirmSprite("sys_logo.png", "1 2 3", 500, 218).Serial, logo.Serial);
    DrawSprite(logo, UIZone::ZONE_TITLESCREENLOGO, 0);
    DrawSprite(SpriteRef{}, UIZone::ZONE_TITLESCREENLOGO, 0);
    CleanSpriteList();
    ASSERT_EQ(scripted::SpritesDrawn().size(), 1u) << "an empty reference draws nothing";
    EXPECT_EQ(scripted::SpritesDrawn()[0].Name, "sys_logo.png");
    EXPECT_EQ(scripted::SpritesDrawn()[0].W, 400) << "the latest request's frame size";
    EXPECT_EQ(scripted::SpritesDrawn()[0].Zone, UIZone::ZONE_TITLESCREENLOGO);
    EXPECT_EQ(scripted::SpriteCleanCount(), 1);
}

namespace {

TEST(Scripted, TheColourChooserTakesATypedColourStringOrEscape) {
    Fresh fresh;
    scripted::PushString("10 20 30 40 50 60 70 80 90");
    scripted::PushStringCancel();
    EXPECT_EQ(SelectColorPalette(COLORMENU_MODE_MECHA, "btr_bolt.png", "1 2 3 4 5 6 7 8 9", 64, 64, 8, nullptr),
              "10 20 30 40 50 60 70 80 90");
    // Escape gives an empty string, not the starting colours.
    EXPECT_EQ(SelectColorPalette(COLORMENU_MODE_CHARACTER, "por_m_a.png", "1 2 3 4 5 6 7 8 9", 100, 150, 0, nullptr),
              "");
    EXPECT_EQ(scripted::PendingSteps(), 0u);
}

TEST(Scripted, PortraitsAreTheStoredOnesAndAreRecordedWhenDrawn) {
    Fresh fresh;
    hvtest::WriteFile("Image/por_m_a.png", "x");
    hvtest::WriteFile("Image/por_f_b.png", "x");
    GearPtr pc = NewGear(nullptr);
    pc->G = GG_CHARACTER;
    // A null gear has no gender, so the list covers the male, female and neutral file patterns.
    SAtt* all = DefaultPortraitList(nullptr);
    EXPECT_TRUE(StringInList("por_m_a.png", all));
    EXPECT_TRUE(StringInList("por_f_b.png", all));
    DisposeSAtt(all);
    EXPECT_EQ(PortraitName(pc), "");
    SetSAtt(pc->SA, "SDL_PORTRAIT <por_m_a.png>");
    scripted::SetTeamColorString("1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(PortraitName(pc), "por_m_a.png");
    // The scripted team colours are returned only when there is a board, so the portrait needs a
    // real one to be recorded with them.
    GameBoard* gb = NewMap();
    DrawPortrait(gb, pc, UIZone::ZONE_INTERACTPHOTO, true);
    DisposeMap(gb);
    ASSERT_EQ(scripted::SpritesDrawn().size(), 1u);
    EXPECT_EQ(scripted::SpritesDrawn()[0].Name, "por_m_a.png");
    EXPECT_EQ(scripted::SpritesDrawn()[0].Color, "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(scripted::SpritesDrawn()[0].Zone, UIZone::ZONE_INTERACTPHOTO);
    DisposeGear(pc);
}

}  // namespace

namespace {

TEST(Scripted, MapRepaintsAndTheViewCentreAreRecorded) {
    // Without a Fresh, this test clears the map record itself, before and after.
    scripted::ResetMapDisplayRecord();
    EXPECT_FALSE(NeedsRecentering(1, 1));
    scripted::SetNeedsRecentering(true);
    EXPECT_TRUE(NeedsRecentering(1, 1));
    RecenterDisplay(12, 34);
    // Counts as a map repaint and a clock update at once; with the two single calls below, each
    // counter reaches 2.
    GFCombatDisplay(nullptr);
    DisplayMap(nullptr);
    UpdateCombatDisplay(nullptr);
    EXPECT_EQ(scripted::MapDisplayRecord().centreX, 12);
    EXPECT_EQ(scripted::MapDisplayRecord().centreY, 34);
    EXPECT_EQ(scripted::MapDisplayRecord().displayMaps, 2);
    EXPECT_EQ(scripted::MapDisplayRecord().clockUpdates, 2);
    scripted::ResetMapDisplayRecord();
    // The reset also puts the recentering answer back to false.
    EXPECT_FALSE(NeedsRecentering(1, 1));
}

}  // namespace
