// Attribute commands: the grabbed gear's numeric attributes, statistics and
// strings written by scripts, the arguments read whether or not a gear is
// grabbed, and the attribute-write log of debug builds.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "tests/support/debugbuild.h"
#include "tests/support/gearmake.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Runs short scripts that grab a gear and write to it, then reads the gear back directly. The plot
// is the source of the scripts, so string arguments are looked up there, while the grabbed warden,
// NPC 7, receives the writes. The warden's attributes, the message count and the log together show
// whether a command wrote, refused or merely consumed its arguments. The log of writes depends on
// a debug switch that a test must set before it runs its script.
class AttributeCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        warden = h.Find("Dock Warden");
        plot = h.Find("Lost Cargo");
        ASSERT_NE(warden, nullptr);
        ASSERT_NE(plot, nullptr);
    }
    SceneHarness h;
    GearPtr warden = nullptr;
    GearPtr plot = nullptr;
};

TEST_F(AttributeCommands, NumericAttributesAreSetAddedAndRemoved) {
    hvtest::DebugBuildScope debug(true);  // the lines checked are written by debug builds
    h.Run("GRABNPC 7 GADDNATT 0 1 5", plot);
    EXPECT_EQ(NAttValue(warden->NA, 0, 1), 5);
    h.Run("GRABNPC 7 GADDNATT 0 1 -5", plot);
    // FindNAtt is used instead of NAttValue, which would read 0 both for a missing attribute and
    // for one stored as 0.
    EXPECT_EQ(FindNAtt(warden->NA, 0, 1), nullptr) << "a sum of 0 removes the attribute";
    // 70000 does not fit in 16 bits, so a narrowing anywhere on the way from script to attribute
    // would show. Slot 2 gets 3 and then 4 to prove that adding accumulates to 7.
    h.Run("GRABNPC 7 GSETNATT 0 1 70000 GADDNATT 0 2 3 GADDNATT 0 2 4", plot);
    EXPECT_EQ(NAttValue(warden->NA, 0, 1), 70000) << "values are 32-bit";
    EXPECT_EQ(NAttValue(warden->NA, 0, 2), 7);
    h.Run("GRABNPC 7 GSETNATT 0 1 0", plot);
    EXPECT_EQ(FindNAtt(warden->NA, 0, 1), nullptr);
    EXPECT_EQ(h.Log.Count("GSetNAtt: Dock Warden 0/1/70000"), 1) << "debug builds log every write";
    EXPECT_EQ(h.Log.Count("GAddNAtt: Dock Warden 0/2/3"), 1);
}

TEST_F(AttributeCommands, ReleaseBuildsDoNotLogAttributeWrites) {
    SetDebugBuildForTests(false);
    // The writes still happen, 5 + 1 = 6; the switch silences the log and nothing else.
    h.Run("GRABNPC 7 GSETNATT 0 1 5 GADDNATT 0 1 1", plot);
    EXPECT_EQ(NAttValue(warden->NA, 0, 1), 6);
    EXPECT_EQ(h.Log.CountPrefix("GSetNAtt:"), 0);
    EXPECT_EQ(h.Log.CountPrefix("GAddNAtt:"), 0);
}

TEST_F(AttributeCommands, StatisticsResizeACharacterButNotAMecha) {
    // The warden needs body modules first, since their sizes are what a change of Body has to
    // update.
    ExpandCharacter(warden);
    ASSERT_NE(warden->SubCom, nullptr);
    h.Run("GRABNPC 7 GSETSTAT 2 12", plot);
    EXPECT_EQ(warden->Stat[STAT_BODY], 12);
    // Counts the modules compared, so that the loop can't pass by finding nothing resizable.
    int resized = 0;
    for (GearPtr m = warden->SubCom; m != nullptr; m = m->Next) {
        if (m->Stat[STAT_RESIZABLE] != 1) continue;
        EXPECT_EQ(m->V, MasterSize(warden));
        ++resized;
    }
    EXPECT_GT(resized, 0);
    // The size at Body 12 is kept because the next command raises Body to 12 + 8 = 20, which must
    // give a different size.
    const int16_t sized = MasterSize(warden);
    h.Run("GRABNPC 7 GADDSTAT 2 8", plot);
    EXPECT_EQ(warden->Stat[STAT_BODY], 20);
    EXPECT_NE(MasterSize(warden), sized);
    EXPECT_EQ(warden->SubCom->V, MasterSize(warden));

    GearPtr mecha = hvtest::AddBare(h.Board()->Meks, nullptr, GG_MECHA, 0, 5);
    SetNAtt(mecha->NA, NAG_EPISODEDATA, NAS_UID, 900);
    GearPtr arm = hvtest::AddBareSub(mecha, GG_MODULE, GS_ARM, 3);
    // The arm is marked resizable like a character's module, so its unchanged size of 3 can be put
    // down to the master being a mecha.
    arm->Stat[STAT_RESIZABLE] = 1;
    h.Run("GRABLOCAL 900 GSETSTAT 2 12", plot);
    EXPECT_EQ(mecha->Stat[2], 12);
    EXPECT_EQ(arm->V, 3) << "a mecha's modules keep their size";
}

TEST_F(AttributeCommands, StatisticSlotsOutsideOneToEightChangeNothing) {
    // A full copy of the statistics is compared afterwards, so a write that lands in a
    // neighbouring slot is caught too. The slots tried lie just below, just above and far beyond
    // the valid range.
    const GearStats before = warden->Stat;
    h.Run("GRABNPC 7 GSETSTAT 0 5 GSETSTAT 9 5 GADDSTAT -1 5 GADDSTAT 70000 5", plot);
    EXPECT_EQ(warden->Stat.values, before.values);
    // 32000 + 10000 = 42000 is past the 16-bit limit; the sum must stop at 32767 and not wrap
    // round to a negative statistic.
    warden->Stat[3] = 32000;
    h.Run("GRABNPC 7 GADDSTAT 3 10000", plot);
    EXPECT_EQ(warden->Stat[3], 32767) << "a statistic stays in its 16 bits";
}

TEST_F(AttributeCommands, StringAttributesAreCopiedFromTheSourceOrRemoved) {
    SetSAtt(plot->SA, "Note <Remember the harbor>");
    // The second word is a key in the source, not the text itself: Note is looked up on the plot
    // and its text is stored on the warden as Reminder.
    h.Run("GRABNPC 7 GSETSATT Reminder Note", plot);
    EXPECT_EQ(GearSAttValue(warden, "Reminder"), "Remember the harbor");
    h.Run("GRABNPC 7 GSETSATT Reminder NoSuchString", plot);
    EXPECT_EQ(GearSAttValue(warden, "Reminder"), "") << "a string the source lacks removes the attribute";
}

TEST_F(AttributeCommands, ArgumentsAreReadEvenWithNothingGrabbed) {
    hvtest::DebugBuildScope debug(true);  // the lines checked are written by debug builds
    SetSAtt(plot->SA, "msg1 <still here>");
    // No NPC has ID 999, so every command here works without a target. Each must still consume its
    // own arguments, otherwise the leftover numbers would be run as commands and the closing PRINT
    // might not be reached.
    h.Run("GRABNPC 999 GSETNATT 0 1 5 GADDNATT 0 1 5 GSETSTAT 2 5 GADDSTAT 2 5 GSETSATT Key Note PRINT 1", plot);
    EXPECT_EQ(Grabbed_Gear, nullptr);
    EXPECT_EQ(h.CountMessages("still here"), 1);
    EXPECT_EQ(h.CountMessages("ERROR:"), 0) << "no argument was run as a command";
    // Two spaces stand before the numbers because the empty name lies between them.
    EXPECT_EQ(h.Log.Count("GSetNAtt:  0/1/5"), 1) << "the write is logged with an empty name";
}

}  // namespace
