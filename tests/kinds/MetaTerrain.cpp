// Metaterrain: the shipped default lists, new features initialised from
// them, and a start without the list files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "kinds/hvprop.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

// Tests how terrain features get their default statistics, display frame and texts, which come
// partly from code and partly from one list file per kind. SetUp restores the data files before it
// starts the property module, because that start reads the lists. NewMeta then builds a feature
// and initialises it the way InitGear does for any gear. Two tests stop the module, change the
// files and start it again, so TearDown restores the files as well.
class MetaTerrain : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        ClearKindRules();
        InitHvPropModule();
    }
    void TearDown() override {
        // The gears go first, while the module and its rules are still in place.
        DisposeGear(gears_);
        FinishHvPropModule();
        ClearKindRules();
        hvtest::ResetDataCopy();
    }
    GearPtr NewMeta(int16_t kind) {
        GearPtr g = AddGear(gears_, nullptr);
        g->G = GG_METATERRAIN;
        g->S = kind;
        g->V = 5;
        // Kind and subtype must be set before this call, since the defaults are chosen by them.
        InitGear(g);
        return g;
    }
    GearPtr gears_ = nullptr;
};

TEST_F(MetaTerrain, NewDoorFromTheShippedList) {
    GearPtr door = NewMeta(GS_METADOOR);
    EXPECT_EQ(door->Stat[STAT_PASS], -100);
    EXPECT_EQ(door->Stat[STAT_ALTITUDE], 6);
    EXPECT_EQ(NAttValue(door->NA, NAG_DISPLAY, NAS_PRIMARYFRAME), 0);
    // The door is the kind with 1 in this display entry; the kinds in the next test's table have 0
    // there.
    EXPECT_EQ(NAttValue(door->NA, NAG_DISPLAY, 1), 1);
    EXPECT_EQ(GearSAttValue(door, "NAME"), "Door");
    EXPECT_EQ(GearName(door), "Door");
    EXPECT_EQ(GearSAttValue(door, "ROGUECHAR"), "+");
    EXPECT_FALSE(GearSAttValue(door, "SDL_SPRITE").empty());
    // The door opens through its default "USE" script.
    EXPECT_FALSE(SAttValue(MetaTerrainScripts(GS_METADOOR), "USE").empty());
}

TEST_F(MetaTerrain, KindsGetTheirFrameAndBlockers) {
    struct Case {
        int16_t kind;
        int16_t frame, pass, altitude, obscurement;
    };
    // Each row gives kind, frame, pass, altitude and obscurement. Rubble, for example, must end up
    // with frame 12, pass -100 and 1 for the other two. Kinds that do not block keep zeros and
    // differ in their frame alone.
    const Case cases[] = {
        {GS_METACLOUD, 2, 0, 0, 0},     {GS_METACITY, 3, 0, 0, 0},   {GS_METASTAIRSDOWN, 7, 0, 0, 0},
        {GS_METARUBBLE, 12, -100, 1, 1}, {GS_METASIGN, 13, -100, 1, 1}, {GS_METAFIRE, 14, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GearPtr g = NewMeta(c.kind);
        EXPECT_EQ(NAttValue(g->NA, NAG_DISPLAY, NAS_PRIMARYFRAME), c.frame);
        EXPECT_EQ(g->Stat[STAT_PASS], c.pass);
        EXPECT_EQ(g->Stat[STAT_ALTITUDE], c.altitude);
        EXPECT_EQ(g->Stat[STAT_OBSCUREMENT], c.obscurement);
        EXPECT_EQ(NAttValue(g->NA, NAG_DISPLAY, 1), 0);
    }
    // A cloud keeps whatever statistics it already has.
    GearPtr cloud = AddGear(gears_, nullptr);
    // This gear is not built with NewMeta, because its statistics have to be in place before
    // initialisation runs for the first time.
    cloud->G = GG_METATERRAIN;
    cloud->S = GS_METACLOUD;
    cloud->Stat[STAT_OBSCUREMENT] = 3;
    cloud->Stat[STAT_CLOUDDURATION] = 9;
    InitMetaTerrain(cloud);
    EXPECT_EQ(cloud->Stat[STAT_OBSCUREMENT], 3);
    EXPECT_EQ(cloud->Stat[STAT_CLOUDDURATION], 9);
    // The frame is still set, so the cloud did pass through initialisation and its statistics were
    // left alone on purpose.
    EXPECT_EQ(NAttValue(cloud->NA, NAG_DISPLAY, NAS_PRIMARYFRAME), 2);

    // Kinds outside the table are left as they are.
    for (int16_t kind : {0, 15, -1}) {
        GearPtr g = AddGear(gears_, nullptr);
        g->G = GG_METATERRAIN;
        g->S = kind;
        InitMetaTerrain(g);
        // Null attribute lists show that nothing was added, which is stricter than reading a value
        // and getting zero.
        EXPECT_EQ(g->NA, nullptr);
        EXPECT_EQ(g->SA, nullptr);
    }
    // The lookup keeps the same bounds: a number just below or just above the table gives null,
    // not a neighbouring list.
    EXPECT_EQ(MetaTerrainScripts(0), nullptr);
    EXPECT_EQ(MetaTerrainScripts(15), nullptr);
}

TEST_F(MetaTerrain, EveryShippedListNamesItsKind) {
    for (int16_t kind = 1; kind <= NUMBASICMETATERRAIN; ++kind) {
        SCOPED_TRACE(kind);
        SAttPtr list = MetaTerrainScripts(kind);
        EXPECT_FALSE(SAttValue(list, "NAME").empty());
        // The key is in lower case here and in capitals in the door test; both spellings have to
        // find a value.
        EXPECT_FALSE(SAttValue(list, "roguechar").empty());
        EXPECT_FALSE(SAttValue(list, "SDL_SPRITE").empty());
    }
    // Gates, stairs, elevators and trapdoors lead on through their "USE".
    for (int16_t kind : {GS_METACITY, GS_METATOWN, GS_METAVILLAGE, GS_METASTAIRSUP, GS_METASTAIRSDOWN,
                         GS_METACAVE, GS_METATEMPLE, GS_METAELEVATOR, GS_METATRAPDOOR}) {
        SCOPED_TRACE(kind);
        EXPECT_NE(SAttValue(MetaTerrainScripts(kind), "USE").find("EXIT"), std::string::npos);
    }
}

TEST_F(MetaTerrain, MissingListsAreLoggedAndLeaveFeaturesUnnamed) {
    // SetUp has already loaded the lists, so the module must be stopped before the files go and
    // started again afterwards. TearDown then stops this second start.
    FinishHvPropModule();
    for (int kind = 1; kind <= NUMBASICMETATERRAIN; ++kind)
        std::filesystem::remove(hvtest::DataDir() + "/GameData/meta" + std::to_string(kind) + ".txt");
    {
        // The capture covers this one start, and the count asks for exactly one warning per kind:
        // a missing file must not end the loading of the rest.
        hvtest::LogCapture log;
        InitHvPropModule();
        EXPECT_EQ(log.CountPrefix("WARNING: metaterrain defaults "), NUMBASICMETATERRAIN);
    }
    for (int16_t kind = 1; kind <= NUMBASICMETATERRAIN; ++kind) EXPECT_EQ(MetaTerrainScripts(kind), nullptr);
    GearPtr door = NewMeta(GS_METADOOR);
    // The statistics do not depend on the list file, so a door without its list still blocks. The
    // texts do depend on it and stay empty, and GearName then falls back to a general word.
    EXPECT_EQ(door->Stat[STAT_PASS], -100);
    EXPECT_EQ(GearSAttValue(door, "NAME"), "");
    EXPECT_EQ(GearSAttValue(door, "ROGUECHAR"), "");
    EXPECT_EQ(GearSAttValue(door, "SDL_SPRITE"), "");
    EXPECT_EQ(GearName(door), "Scenery");
}

TEST_F(MetaTerrain, NameFallsBackToTheTranslatedName) {
    FinishHvPropModule();
    // The number in the file name is the kind, here that of the cave. The file has no NAME line,
    // so the plain name can come only from NAME_I18N.
    hvtest::WriteFile(hvtest::DataDir() + "/GameData/meta8.txt", "header\nNAME_I18N <Grotto>\nroguechar <O>\n");
    InitHvPropModule();
    GearPtr cave = NewMeta(GS_METACAVE);
    EXPECT_EQ(GearSAttValue(cave, "NAME"), "Grotto");
    EXPECT_EQ(GearSAttValue(cave, "NAME_I18N"), "Grotto");
    // The written file has no sprite line either; an empty answer shows that nothing is left over
    // from the list loaded in SetUp.
    EXPECT_EQ(GearSAttValue(cave, "SDL_SPRITE"), "");
}

}  // namespace
