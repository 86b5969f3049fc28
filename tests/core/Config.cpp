// Configuration file: the file written on a first start, reading it back,
// the value kinds and their clamps, colours, fonts, burst names, the file's
// replacement on exit and what happens when it cannot be read or written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/notices.h"
#include "core/pseudosmartpointer.h"
#include "core/ui4hv.h"
#include "platform/paths.h"
#include "tests/support/configenv.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace {

using hvtest::ConfigEnv;

// The whole file comes back as one string, read anew at each call, so an equality check against it
// covers the line ends as well as the words.
std::string Golden() { return hvtest::ReadFile(hvtest::TestDataDir() + "/core/default.cfg"); }

// The golden file with one of its lines replaced.
std::string GoldenWith(const std::string& oldLine, const std::string& newLine) {
    std::string text = Golden();
    // The line breaks on both sides are part of the search, so NOAUTOSAVE is not found inside
    // #NOAUTOSAVE. The first line of the file has no break before it and cannot be replaced this
    // way.
    const size_t at = text.find("\r\n" + oldLine + "\r\n");
    if (at == std::string::npos) {
        // ADD_FAILURE marks the test as failed but does not leave the function. The unchanged text
        // is returned because a helper with a return value cannot use ASSERT.
        ADD_FAILURE() << "no line " << oldLine;
        return text;
    }
    // Skipping two bytes steps over the leading CR LF. Both line breaks stay, and the new line may
    // be longer or shorter than the old one.
    text.replace(at + 2, oldLine.size(), newLine);
    return text;
}

TEST(Config, FirstStartWritesTheDefaultFile) {
    ConfigEnv env;
    ASSERT_FALSE(hvtest::Exists(ConfigEnv::Path()));
    // Pending notices outlive a single start, so leftovers are dropped here; otherwise the check
    // for an empty list could fail on another test's notice.
    ClearTitleNotices();
    ConfigEnv::StartAndFinish();
    EXPECT_TRUE(PendingTitleNotices().empty()) << "no file at the first start is no fault to tell";
    const std::string file = ConfigEnv::Read();
    EXPECT_EQ(file, Golden());
    // A backward search limited to position 0 can match only at the very start, so this is a
    // starts-with test. A match further down gives npos.
    EXPECT_EQ(file.rfind("#\r\n# ATTENTION:\r\n", 0), 0u);
    EXPECT_FALSE(hvtest::Exists(ConfigEnv::Path() + ".tmp"));
}

TEST(Config, StartAndExitAreLoggedAndTheShippedLanguageIsComplete) {
    ConfigEnv env;
    hvtest::LogCapture log;
    ConfigEnv::StartAndFinish();
    std::vector<std::string> expected;
    // In a build that is not a debug build the expected list stays empty, so start and exit must
    // then log nothing apart from memory traces.
    if (IsDebugBuild()) expected.push_back("DEBUG: ui4hv");
    if (IsDebugBuild()) expected.push_back("DEBUG: ui4hv(finalization)");
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines()) {
        // Memory trace lines are left out before the comparison. What remains must match in number
        // and order.
        if (line.rfind("MEMORY_TRACE: ", 0) != 0) lines.push_back(line);
    }
    EXPECT_EQ(lines, expected);
}

TEST(Config, ReadingTheDefaultFileAndWritingItAgainChangesNothing) {
    ConfigEnv env;
    ConfigEnv::Write(Golden());
    hvtest::LogCapture log;
    ConfigEnv::StartAndFinish();
    EXPECT_EQ(ConfigEnv::Read(), Golden());
    EXPECT_EQ(log.CountPrefix("Unknown option"), 0);
    EXPECT_EQ(log.CountPrefix("ERROR"), 0);
}

TEST(Config, KeysAreReadInAnyLetterCase) {
    ConfigEnv env;
    ConfigEnv::Write("noautosave\r\n");
    ConfigEnv::StartAndFinish();
    EXPECT_FALSE(DOAUTOSAVE);
    // The file had no alias lines at all, so the built-in ones stay and are
    // written back.
    EXPECT_EQ(ConfigEnv::Read(), GoldenWith("#NOAUTOSAVE", "NOAUTOSAVE"));
}

TEST(Config, CommentsAndPercentLines) {
    ConfigEnv env;
    hvtest::LogCapture log;
    // The # line, the lone % and the blank lines pass silently. %ALPHA is taken as an option name
    // and reported, and for BOGUS 1 only the first word is logged. Blending stays on because the
    // #NOALPHA line is not applied.
    LoadConfigFromText("#NOALPHA\n%\n# a remark\n\n   \n%ALPHA\nBOGUS 1\n");
    EXPECT_TRUE(USE_ALPHA_BLENDING);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Unknown option : %ALPHA", "Unknown option : BOGUS"}));
}

TEST(Config, ValuesGoThroughTheirReadingRules) {
    // One option line and one setting it must produce. A line that fills two settings, such as
    // SDL_SCREENSIZE, appears twice in the table with a different getter each time.
    struct Case {
        const char* line;
        // A lambda without captures converts to this plain function pointer and reads the setting
        // only when called, after the line was loaded. The braces in int32_t{...} refuse
        // narrowing, so a setting whose type does not fit into int32_t fails to compile.
        int32_t (*value)();
        int32_t expected;
    };
    // Numbers outside the range move to the nearest limit: SCREENHEIGHT 3 gives 24 and 300 gives
    // 255. A word in place of a number counts as 0, as ANIMSPEED fast shows. A switch named
    // without a value is on, and nope or no turns it off, yet DIRECTSKILLOK FALSE still gives 1.
    // PADLEFT keeps a negative value.
    const Case cases[] = {
        {"SCREENWIDTH 40", [] { return int32_t{SCREENCOLUMNS}; }, 80},
        {"SCREENWIDTH", [] { return int32_t{SCREENCOLUMNS}; }, 80},
        {"SCREENWIDTH 300", [] { return int32_t{SCREENCOLUMNS}; }, 255},
        {"SCREENHEIGHT 300", [] { return int32_t{SCREENROWS}; }, 255},
        {"SCREENHEIGHT 3", [] { return int32_t{SCREENROWS}; }, 24},
        {"DRAWWALLMODE 9", [] { return int32_t{DRAWWALLMODE}; }, 4},
        {"DRAWWALLMODE -2", [] { return int32_t{DRAWWALLMODE}; }, 0},
        {"SDL_SCROLLBAR_SIZE 1", [] { return int32_t{SDL_SCROLLBAR_SIZE}; }, 3},
        {"SDL_QRLVIEWER_SCREENSIZE -5 -5", [] { return int32_t{QRLVIEWER_SCREENSIZE_WIDTH}; }, 320},
        {"SDL_QRLVIEWER_SCREENSIZE -5 -5", [] { return int32_t{QRLVIEWER_SCREENSIZE_HEIGHT}; }, 240},
        {"SDL_SCREENSIZE -5 700", [] { return int32_t{SCREENSIZE_WIDTH}; }, 0},
        {"SDL_SCREENSIZE -5 700", [] { return int32_t{SCREENSIZE_HEIGHT}; }, 700},
        {"SDL_SCREENPOS -5 -7", [] { return int32_t{SCREENPOS_Y}; }, -7},
        {"FONTSIZEBIG -3", [] { return int32_t{FONTSIZE_BIG}; }, 0},
        {"FONTSIZEOTHER 0", [] { return int32_t{MSWINGUI_FONTSIZE}; }, 0},
        {"FONTWEIGHTOTHER -700", [] { return int32_t{MSWINGUI_FONTWEIGHT}; }, 0},
        {"ALPHALEVEL", [] { return int32_t{ALPHA_LEVEL}; }, 0},
        {"ALPHALEVEL 999", [] { return int32_t{ALPHA_LEVEL}; }, 255},
        {"ANIMSPEED -1", [] { return int32_t{FRAMEDELAY}; }, 0},
        {"ANIMSPEED 70000", [] { return int32_t{FRAMEDELAY}; }, 32767},
        {"ANIMSPEED fast", [] { return int32_t{FRAMEDELAY}; }, 0},
        {"PADLEFT -40", [] { return int32_t{PAD_LEFT}; }, -40},
        {"KEYWAIT -9", [] { return int32_t{KEYWAIT}; }, 0},
        {"SKIPANIM", [] { return int32_t{SKIPANIM}; }, 1},
        {"SKIPANIM nope", [] { return int32_t{SKIPANIM}; }, 0},
        {"SKIPANIM yes", [] { return int32_t{SKIPANIM}; }, 1},
        {"FRAMESKIP 0", [] { return int32_t{FRAMESKIP}; }, 0},
        {"MECHACONTROL roguelike", [] { return int32_t{CONTROLMETHOD}; }, RLBASEDINPUT},
        {"CHARACONTROL menu", [] { return int32_t{CHARACTERMETHOD}; }, MENUBASEDINPUT},
        {"WORLDCONTROL xyz", [] { return int32_t{WORLDMAPMETHOD}; }, RLBASEDINPUT},
        {"DIRECTSKILLOK FALSE", [] { return int32_t{DIRECT_SKILL_LEARNING}; }, 1},
        {"I18N_USEORIGINALNAME", [] { return int32_t{I18N_USEORIGINALNAME}; }, 1},
        {"debug_memoryleak false", [] { return int32_t{DEBUG_MEMORYLEAK}; }, 0},
        {"DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_NEWGEAR",
         [] { return int32_t{DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_NEWGEAR}; }, 1},
        {"CHEAT_AVOID_ZOMBIE no", [] { return int32_t{CHEAT_AVOID_ZOMBIE}; }, 0},
    };
    for (const Case& c : cases) {
        // The environment is built inside the loop so that no case sees what the one before it
        // loaded; SKIPANIM alone occurs three times with different results.
        ConfigEnv env;
        hvtest::LogCapture log;
        LoadConfigFromText(c.line);
        EXPECT_EQ(c.value(), c.expected) << c.line;
        // Correcting a value is silent: neither a number out of range nor an unusable word may
        // leave a log line.
        EXPECT_TRUE(log.Lines().empty()) << c.line;
    }
}

TEST(Config, ColourLinesChangeOnlyTheNamedColour) {
    ConfigEnv env;
    LoadConfigFromText("COLOR enemyred 255 128 0\nCOLOR NoSuchColour 1 2 3\nCOLOR StdWhite 300 -4\n");
    EXPECT_EQ(ENEMYRED, (RGBAColor{255, 128, 0, 0}));
    EXPECT_EQ(STDWHITE, (RGBAColor{255, 0, 0, 0}));
    EXPECT_EQ(PLAYERBLUE, (RGBAColor{0, 141, 211, 0}));
    // A colour line carries only red, green and blue. The alpha value is set to 7 first, to show
    // that loading a colour leaves that field alone.
    ENEMYRED.a = 7;
    LoadConfigFromText("COLOR ENEMYRED 1 2 3");
    EXPECT_EQ(ENEMYRED, (RGBAColor{1, 2, 3, 7}));
}

TEST(Config, ColourSchemesAreTakenFromBetweenTheBrackets) {
    ConfigEnv env;
    // Text after the closing bracket is dropped, and a value longer than MAXSDLCOLORS_STR is cut
    // to that length, here from 100 nines. The unknown scheme name leaves the others as they were.
    LoadConfigFromText("SDL_COLORS robotcreate <1 2 3 4 5 6 7 8 9> trailing\n"
                       "SDL_COLORS TeamColor_Mecha_Enemies <" + std::string(100, '9') + ">\n"
                       "SDL_COLORS Unknown <1 1 1>\n");
    EXPECT_EQ(SDL_COLORS_ROBOTCREATE, "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(SDL_COLORS_TEAMCOLOR_MECHA_ENEMIES, std::string(MAXSDLCOLORS_STR, '9'));
    EXPECT_EQ(SDL_COLORS_CHARACTERCREATE, " 49  91 161 252 212 195 150 112  89");
}

TEST(Config, AnEmptyFontFileIsNotReadBackAsAFileName) {
    ConfigEnv env;
    ConfigEnv::StartAndFinish();
    const std::string file = ConfigEnv::Read();
    // With no file name the line is written as a remark, with two blanks around the missing name.
    // Read as an active line, the 0 after them could pass for the file name.
    EXPECT_NE(file.find("\r\n#FONTFILEBIG  0\r\n"), std::string::npos);
    // The reset puts the built-in values back, so the second start has to get its font settings
    // from the file written by the first.
    ResetUi4hvModule();
    ConfigEnv::StartAndFinish();
    EXPECT_EQ(FONTSEARCHNAME_BIG[0].FONTFILE, "");
    EXPECT_EQ(FONTSEARCHNAME_SMALL[0].FONTFILE, "");

    // A negative face number becomes 0. The font name runs to the end of the line, so the blanks
    // before it go while the one inside it and the two after it stay.
    LoadConfigFromText("FONTFILEBIG Vera.ttf -2\nFONTFILESMALL Mono.ttf 3\nFONTNAMEOTHER   Courier New  ");
    EXPECT_EQ(FONTSEARCHNAME_BIG[0].FONTFILE, "Vera.ttf");
    EXPECT_EQ(FONTSEARCHNAME_BIG[0].FONTFACE, 0);
    EXPECT_EQ(FONTSEARCHNAME_SMALL[0].FONTFACE, 3);
    EXPECT_EQ(MSWINGUI_FONTNAME, "Courier New  ");
    SaveConfig();
    const std::string written = ConfigEnv::Read();
    EXPECT_NE(written.find("\r\nFONTFILEBIG Vera.ttf 0\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nFONTFILESMALL Mono.ttf 3\r\n"), std::string::npos);
    // The trailing blanks are written out too, so saving and loading do not alter a font name.
    EXPECT_NE(written.find("\r\nFONTNAMEOTHER Courier New  \r\n"), std::string::npos);
}

TEST(Config, BurstSettingsSurviveAChangeOfLanguage) {
    ConfigEnv env;
    // The names of the installed language.
    LoadConfigFromText("MISSILEBV max\nBALLISTICBV 1/2\nBEAMGUNBV Off\n");
    // The loaded names are matched without regard to case: max selects BV_MAX.
    EXPECT_EQ(DEFMISSILEBV, BV_MAX);
    EXPECT_EQ(DEFBALLISTICBV, BV_HALF);
    EXPECT_EQ(DEFBEAMGUNBV, BV_OFF);

    // Another language's names: written with them, read by them, and a file
    // written in English still reads, by the built-in names or the numbers.
    BVTYPENAME = {"", "Aus", "Viertel", "Halb", "Voll"};
    SaveConfig();
    // The stored setting is a number that indexes BVTYPENAME, so the same BV_MAX, loaded as max,
    // is now written as Voll.
    EXPECT_NE(ConfigEnv::Read().find("\r\nMISSILEBV Voll\r\n"), std::string::npos);
    LoadConfigFromText("MISSILEBV viertel\nBALLISTICBV 1/4\nBEAMGUNBV 3\n");
    // Three ways of naming a value are accepted side by side: viertel from the installed names,
    // 1/4 from the built-in ones, and 3 as the index of Halb.
    EXPECT_EQ(DEFMISSILEBV, BV_QUARTER);
    EXPECT_EQ(DEFBALLISTICBV, BV_QUARTER);
    EXPECT_EQ(DEFBEAMGUNBV, BV_HALF);
    // 5 lies past the last index, 4, and Most is no known name. Both lines are ignored, so the
    // quarter settings from the load before remain.
    LoadConfigFromText("MISSILEBV 5\nBALLISTICBV Most\n");
    EXPECT_EQ(DEFMISSILEBV, BV_QUARTER);
    EXPECT_EQ(DEFBALLISTICBV, BV_QUARTER);
}

TEST(Config, BurstNamesComeFromTheLanguageMessages) {
    ConfigEnv env;
    hvtest::WriteFile(NativePath(I18N_MESSAGES_FILE), "header\nui4hv_BVTypeName4 <Alles>\n");
    // The message module is stopped and started again after the file is written, so that it works
    // from the new text. Load_I18N_Default must come last, since it is the step that fills
    // BVTYPENAME from the messages.
    FinishI18nMsgModule();
    InitI18nMsgModule();
    Load_I18N_Default();
    EXPECT_EQ(BVTYPENAME[BV_MAX], "Alles");
    // A missing message leaves the key text as the name.
    EXPECT_EQ(BVTYPENAME[BV_OFF], "BVTypeName1");
}

TEST(Config, LanguageSettingsGiveTheDefaultsOfFontsAndLineBreaks) {
    ConfigEnv env;
    hvtest::WriteFile(NativePath(I18N_SETTINGS_FILE),
                      "header\nDefault_FontFileBig <Big.ttf>\nDefault_FontFaceBig <2>\nDefault_FontSizeBig <x9>\n"
                      "ProhibitationTrail <([>\nMSWIN_Default_FontNameOther <Fixed Sys>\n"
                      "MSWIN_Default_FontSizeOther <-3>\n");
    FinishI18nMsgModule();
    InitI18nMsgModule();
    Load_I18N_Default();
    // Entry 1 of the font search list takes the language's default, while entry 0 is the one the
    // configuration file's FONTFILEBIG line fills.
    EXPECT_EQ(FONTSEARCHNAME_BIG[1].FONTFILE, "Big.ttf");
    EXPECT_EQ(FONTSEARCHNAME_BIG[1].FONTFACE, 2);
    EXPECT_EQ(FONTSEARCHNAME_BIG[1].FONTSIZE, 14);  // not a number: unchanged
    EXPECT_EQ(FONTSEARCHNAME_SMALL[1].FONTSIZE, 11);
    // The value is what stands between the outer brackets, so <([> gives two characters. The head
    // list has no line in this file and keeps its built-in text.
    EXPECT_EQ(PROHIBITATIONTRAIL, "([");
    EXPECT_EQ(PROHIBITATIONHEAD, "! ) , . > ? ] }");
    EXPECT_EQ(MSWINGUI_FONTNAME, "Fixed Sys");
    // Unlike FONTSIZEBIG in the configuration file, where -3 becomes 0, this language default is
    // taken over with its sign.
    EXPECT_EQ(MSWINGUI_FONTSIZE, -3);
    EXPECT_EQ(MSWINGUI_FONTWEIGHT, 0);
}

TEST(Config, TheWindowsFontFolderComesFromTheEnvironment) {
    struct Case {
        const char* systemRoot;  // nullptr: not set
        const char* windir;
        const char* folder;
    };
    // SystemRoot wins when both variables are set, windir is used only when SystemRoot is absent,
    // and with neither the folder is empty.
    const Case cases[] = {
        {"C:\\Win", "D:\\Other", "C:\\Win\\Fonts"},
        {nullptr, "D:\\Other", "D:\\Other\\Fonts"},
        {nullptr, nullptr, ""},
    };
    // The value is copied into a string because a pointer from getenv may become invalid once
    // setenv or unsetenv runs. An empty optional records that the variable was not set, which
    // differs from being set to nothing.
    const auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> oldRoot = saved("SystemRoot");
    const std::optional<std::string> oldWindir = saved("windir");
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        ConfigEnv env;
        set("SystemRoot", c.systemRoot);
        set("windir", c.windir);
        // The variables are read during the load, so they have to be set before this call.
        LoadConfig();
        // EXPECT lets the loop run on after a mismatch, so the lines after it that restore the
        // process environment are still reached. An ASSERT would return early and leave the
        // changed variables to later tests.
        EXPECT_EQ(FONTSEARCHDIR[3], c.folder) << (c.systemRoot ? c.systemRoot : "-");
        // The other folders are fixed.
        EXPECT_EQ(FONTSEARCHDIR[1], "Image");
        EXPECT_EQ(FONTSEARCHDIR[4], "C:\\WINDOWS\\Fonts");
    }
    set("SystemRoot", oldRoot ? oldRoot->c_str() : nullptr);
    set("windir", oldWindir ? oldWindir->c_str() : nullptr);
}

TEST(Config, KeyWaitIsWrittenBack) {
    ConfigEnv env;
    ConfigEnv::Write("KEYWAIT 250\r\n");
    ConfigEnv::StartAndFinish();
    EXPECT_EQ(KEYWAIT, 250);
    EXPECT_NE(ConfigEnv::Read().find("\r\nKEYWAIT 250\r\n"), std::string::npos);
}

TEST(Config, CheatDisplayKeepsAnUnwrittenCopy) {
    ConfigEnv env;
    LoadConfigFromText("CHEAT_DISPLAY TRUE");
    // One line in the file sets both variables. Only the first has an option name of its own, so
    // the copy must not show up in the saved text.
    EXPECT_TRUE(CHEAT_DISPLAY);
    EXPECT_TRUE(CHEAT_DISPLAY_SW);
    SaveConfig();
    const std::string file = ConfigEnv::Read();
    EXPECT_NE(file.find("\r\nCHEAT_DISPLAY TRUE\r\n"), std::string::npos);
    EXPECT_EQ(file.find("CHEAT_DISPLAY_SW"), std::string::npos);
}

TEST(Config, RendererFlagsFollowTheTwoSwitches) {
    struct Case {
        const char* file;
        uint32_t mode;
    };
    // The two switches act independently: SDL_ACCELERATED raises the value by 1, from 9 to 10, and
    // SDL_PRESENTVSYNC adds 4, giving 13 or, with both, 14.
    const Case cases[] = {
        {"", 9},
        {"SDL_ACCELERATED TRUE\r\n", 10},
        {"SDL_PRESENTVSYNC\r\n", 13},
        {"SDL_ACCELERATED\r\nSDL_PRESENTVSYNC\r\n", 14},
    };
    for (const Case& c : cases) {
        ConfigEnv env;
        // A case with empty text writes no file at all, so it checks the value that results when
        // the configuration is missing.
        if (*c.file != '\0') ConfigEnv::Write(c.file);
        LoadConfig();
        EXPECT_EQ(SDL_RENDERERMODE, c.mode) << c.file;
    }
}

TEST(Config, LinesMayEndInLineFeedCarriageReturnOrBoth) {
    ConfigEnv env;
    // A lone LF, a lone CR and the CR LF pair each end a line, the empty line is skipped, and the
    // last option counts although no line end follows it.
    LoadConfigFromText("NOMOUSE\nNOPILLAGE\rFULLSCREEN\r\nSKIPANIM nope\r\n\r\nNAMESON");
    EXPECT_FALSE(MOUSE_ACTIVE);
    EXPECT_FALSE(PILLAGE_ON);
    EXPECT_TRUE(DOFULLSCREEN);
    EXPECT_FALSE(SKIPANIM);
    EXPECT_TRUE(NAMES_ABOVE_HEADS);
}

TEST(Config, ALineIsReadUpTo255Bytes) {
    ConfigEnv env;
    LoadConfigFromText("FONTNAMEOTHER " + std::string(300, 'x') + "\nNOMOUSE\n");
    // FONTNAMEOTHER and its blank take 14 of the 255 bytes, which leaves 241 for the name; the
    // other 59 are cut off. NOMOUSE shows that reading resumes properly at the next line.
    EXPECT_EQ(MSWINGUI_FONTNAME, std::string(255 - 14, 'x'));
    EXPECT_FALSE(MOUSE_ACTIVE);
}

TEST(Config, OptionsChangedDuringPlayAreSavedAtExit) {
    ConfigEnv env;
    InitUi4hvModule();
    SCREENSIZE_WIDTH = 1024;
    SCREENSIZE_HEIGHT = 768;
    SKIPANIM = true;
    // Changing the settings touches only memory. The file is written when the module finishes,
    // from the values they hold at that moment.
    FinishUi4hvModule();
    const std::string file = ConfigEnv::Read();
    EXPECT_NE(file.find("\r\nSDL_SCREENSIZE 1024 768\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nSKIPANIM TRUE\r\n"), std::string::npos);
    // The next start takes the window size from the file.
    ResetUi4hvModule();
    InitUi4hvModule();
    EXPECT_EQ(SCREENSIZE_WIDTH, 1024);
    EXPECT_EQ(SCREENSIZE_HEIGHT, 768);
}

TEST(Config, AFileThatCannotBeWrittenIsLoggedAndTheOldOneStays) {
    ConfigEnv env;
    ConfigEnv::Write("NOAUTOSAVE\r\n");
    // The file's place is taken by a folder: it is not replaced, and the
    // folder stays as it was.
    const std::string saved = ConfigEnv::Path() + ".saved";
    fs::rename(ConfigEnv::Path(), saved);
    // The inner folder gives the obstacle some content, so the later check can tell that it was
    // neither removed nor emptied.
    fs::create_directories(ConfigEnv::Path() + "/inner");
    {
        // This capture ends with its block, before the second one starts, so each count of 1
        // belongs to a single save.
        hvtest::LogCapture log;
        SaveConfig();
        EXPECT_EQ(log.CountPrefix("ERROR: The configuration file"), 1);
    }
    EXPECT_TRUE(fs::is_directory(ConfigEnv::Path() + "/inner"));
    fs::remove_all(ConfigEnv::Path());
    fs::rename(saved, ConfigEnv::Path());
    EXPECT_EQ(ConfigEnv::Read(), "NOAUTOSAVE\r\n");

    // The user directory is gone: nothing is written, play goes on.
    fs::remove_all(hvtest::UserDir());
    hvtest::LogCapture log;
    SaveConfig();
    EXPECT_EQ(log.CountPrefix("ERROR: The configuration file"), 1);
    // Saving must not create the missing user directory by itself.
    EXPECT_FALSE(hvtest::Exists(hvtest::UserDir()));
}

TEST(Config, AFileThatCannotBeReadIsNeitherUsedNorReplaced) {
    ConfigEnv env;
    // A folder at the file's path exists but cannot be read as a file, which separates this case
    // from a first start, where nothing is there.
    fs::create_directories(ConfigEnv::Path());
    hvtest::LogCapture log;
    ClearTitleNotices();
    ConfigEnv::StartAndFinish();
    EXPECT_TRUE(fs::is_directory(ConfigEnv::Path()));
    EXPECT_FALSE(hvtest::Exists(ConfigEnv::Path() + ".tmp"));
    // One error comes from the failed read at the start and one from the refused save at the exit.
    // The save further down brings the count to 3.
    EXPECT_EQ(log.CountPrefix("ERROR: The configuration file"), 2);
    EXPECT_TRUE(DOAUTOSAVE);
    // No screen exists at start-up: the first title screen tells the player.
    EXPECT_EQ(TakeTitleNotices(), std::vector<std::string>{"The configuration file halvork1ch.cfg cannot be read; "
                                                           "the built-in options are used and the file is kept as "
                                                           "it is."});

    // A file that could not be read at start-up is not overwritten with the
    // built-in options at exit, even once it can be reached again.
    fs::remove_all(ConfigEnv::Path());
    ConfigEnv::Write("NOAUTOSAVE\r\n");
    // The refusal depends on how the last load went, not on the state of the path now: the file is
    // readable again, yet it stays untouched until LoadConfig succeeds.
    SaveConfig();
    EXPECT_EQ(ConfigEnv::Read(), "NOAUTOSAVE\r\n");
    EXPECT_EQ(log.CountPrefix("ERROR: The configuration file"), 3);
    // Read successfully, it is rewritten as usual.
    LoadConfig();
    SaveConfig();
    // ConfigFileText builds the text for the current settings, so equality means the save wrote
    // them in full, including the NOAUTOSAVE just read.
    EXPECT_EQ(ConfigEnv::Read(), ConfigFileText());
    EXPECT_FALSE(DOAUTOSAVE);
    EXPECT_TRUE(PendingTitleNotices().empty()) << "a file read whole is no notice";
}

TEST(Config, ResetRestoresEveryDefault) {
    ConfigEnv env;
    // The text generated from the untouched settings serves as a snapshot: comparing it later
    // covers every setting that is written to the file.
    const std::string before = ConfigFileText();
    // The default file goes first and the extra lines after it, so the changed values are the ones
    // left standing. They cover a switch, a colour, a key, an alias, a colour scheme and a font.
    LoadConfigFromText(Golden() + "NOAUTOSAVE\nCOLOR StdBlack 1 1 1\nDir-West #F2\nKCodeAlias a b\n"
                       "SDL_COLORS RobotCreate <1>\nFONTFILEBIG x.ttf 2\nDEBUG_MEMORYLEAK FALSE\n");
    BVTYPENAME[1] = "changed";
    // This guards the comparison after the reset: if the lines above had changed nothing, the two
    // texts would be equal without any reset.
    ASSERT_NE(ConfigFileText(), before);
    ResetUi4hvModule();
    EXPECT_EQ(ConfigFileText(), before);
    EXPECT_EQ(BVTYPENAME[1], "Off");
    EXPECT_TRUE(DEBUG_MEMORYLEAK);
}

}  // namespace

namespace {

// The alias list ends at the first entry whose source key is KBD_ERROR, and entries behind it do
// not count. That check comes before the match, so asking for KBD_ERROR itself returns false.
bool HasAlias(uint8_t from) {
    for (const T_KCODEALIAS& a : KCODEALIAS) {
        if (a.KCODE_FROM == KBD_ERROR) break;
        if (a.KCODE_FROM == from) return true;
    }
    return false;
}

}  // namespace

TEST(Config, AFileWithoutAliasLinesKeepsTheArrowKeys) {
    for (const char* text : {"", "\r\n", "garbage\x01\r\n", "NOAUTOSAVE\r\n"}) {
        // The text under test is added to failure messages, since the checks in this loop do not
        // name it themselves.
        SCOPED_TRACE(text);
        ConfigEnv env;
        ConfigEnv::Write(text);
        ConfigEnv::StartAndFinish();
        EXPECT_TRUE(HasAlias(KBD_UP));
        EXPECT_TRUE(HasAlias(KBD_DOWN));
        // The next save keeps them.
        EXPECT_NE(ConfigEnv::Read().find("\r\nKCodeAlias #Up 8\r\n"), std::string::npos);
    }
}

TEST(Config, AFileWhoseAliasLinesStoreNothingKeepsNoAliasesAcrossASave) {
    ConfigEnv env;
    hvtest::LogCapture log;
    // An alias line that cannot be stored still counts as one, so the built-in arrow keys are not
    // put back and the list is empty.
    ConfigEnv::Write("KCodeAlias #Nope 1\r\n");
    ConfigEnv::StartAndFinish();
    EXPECT_EQ(KCODEALIAS[0].KCODE_FROM, KBD_ERROR);
    // An empty list is saved as a line of its own. Without it the next start would find no alias
    // line and bring the arrow keys back.
    EXPECT_NE(ConfigEnv::Read().find("\r\nKCodeAlias #error #error\r\n"), std::string::npos);
    // Messages from the first read are discarded, so the count at the end covers only the reading
    // of the #error line and the save after it.
    log.Clear();
    ResetUi4hvModule();
    ConfigEnv::StartAndFinish();
    EXPECT_EQ(KCODEALIAS[0].KCODE_FROM, KBD_ERROR) << "still none after the file was written and read again";
    EXPECT_EQ(log.CountPrefix("ERROR"), 0) << "the empty-list line reads silently";
}

TEST(Config, BurstSettingsWithoutTranslatedNamesAreWrittenByTheirBuiltInNames) {
    ConfigEnv env;
    // A start without message files: the names are the untranslated keys.
    fs::remove(NativePath(I18N_MESSAGES_FILE));
    FinishI18nMsgModule();
    InitI18nMsgModule();
    Load_I18N_Default();
    // The installed names are now bare keys such as BVTypeName1, so Off and 1/2 can be recognised
    // only as built-in names.
    ConfigEnv::Write("MISSILEBV Off\r\nBALLISTICBV 1/2\r\n");
    ConfigEnv::StartAndFinish();
    EXPECT_EQ(DEFMISSILEBV, BV_OFF);
    const std::string text = ConfigEnv::Read();
    EXPECT_NE(text.find("\r\nMISSILEBV Off\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nBALLISTICBV 1/2\r\n"), std::string::npos);
    // An empty name or one of two words is not written either.
    BVTYPENAME = {"", "", "ein Viertel", "Halb", "Voll"};
    // Each setting meets a different kind of name: an empty one, one with a blank in it and a
    // usable one. The first two fall back to Off and 1/4, while Halb is written as it is.
    DEFMISSILEBV = BV_OFF;
    DEFBALLISTICBV = BV_QUARTER;
    DEFBEAMGUNBV = BV_HALF;
    SaveConfig();
    const std::string again = ConfigEnv::Read();
    EXPECT_NE(again.find("\r\nMISSILEBV Off\r\n"), std::string::npos);
    EXPECT_NE(again.find("\r\nBALLISTICBV 1/4\r\n"), std::string::npos);
    EXPECT_NE(again.find("\r\nBEAMGUNBV Halb\r\n"), std::string::npos);
}

TEST(Config, UnknownOptionsAreLoggedWithControlBytesMasked) {
    ConfigEnv env;
    hvtest::LogCapture log;
    // The length 10 counts five letters, the escape byte, three printable characters and the final
    // control byte. In the log each control byte turns into one question mark and the printable
    // ones stay.
    LoadConfigFromText(std::string("BOGUS\x1b[2J\x07", 10) + "\nNO\x01PE 1\n");
    EXPECT_EQ(log.LinesStartingWith("Unknown option"),
              (std::vector<std::string>{"Unknown option : BOGUS?[2J?", "Unknown option : NO?PE"}));
}

TEST(Config, TheFileIsReplacedSafely) {
    ConfigEnv env;
    ConfigEnv::Write("NOAUTOSAVE\r\n");
    // A link placed at the old fixed temporary name is left alone.
    const std::string victim = hvtest::Root() + "/victim.txt";
    hvtest::WriteFile(victim, "keep me");
    // Writing to this fixed name would go through the link and overwrite the victim file, which
    // the check after the save would show.
    fs::create_symlink(victim, ConfigEnv::Path() + ".tmp");
    // The old file's mode is kept.
    fs::permissions(ConfigEnv::Path(), fs::perms::owner_read | fs::perms::owner_write);
    SaveConfig();
    EXPECT_EQ(hvtest::ReadFile(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(ConfigEnv::Path() + ".tmp"));
    EXPECT_NE(ConfigEnv::Read().find("# ATTENTION:"), std::string::npos) << "the configuration is written";
    // The mask keeps only the permission bits. Replacing a file creates a new one, so its mode has
    // to be carried over from the old.
    EXPECT_EQ(fs::status(ConfigEnv::Path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // No temporary file is left in the folder.
    for (const auto& entry : fs::directory_iterator(hvtest::UserDir())) {
        EXPECT_EQ(entry.path().filename().string().find(".halvork1ch.cfg."), std::string::npos) << entry.path();
    }

    // A configuration that is a symbolic link: the file it points at is
    // replaced, the link stays.
    const std::string real = hvtest::Root() + "/real.cfg";
    hvtest::WriteFile(real, "NOAUTOSAVE\r\n");
    // The regular file has to go first, because create_symlink fails when the path already exists.
    fs::remove(ConfigEnv::Path());
    fs::create_symlink(real, ConfigEnv::Path());
    // The target holds NOAUTOSAVE while the setting is now on, so finding #NOAUTOSAVE in it proves
    // that the save reached the file behind the link.
    DOAUTOSAVE = true;
    SaveConfig();
    EXPECT_TRUE(fs::is_symlink(ConfigEnv::Path()));
    EXPECT_NE(hvtest::ReadFile(real).find("\r\n#NOAUTOSAVE\r\n"), std::string::npos);
}

TEST(Config, HostileConfigurationFilesLeaveTheBuiltInOptionsPromptly) {
    ConfigEnv env;
    for (const hvtest::HostileCase& c : hvtest::HostileCases(false)) {
        if (c.kind == hvtest::Hostile::CutShort) continue;  // a shorter configuration is still one
        hvtest::PlaceHostile(c.kind, ConfigEnv::Path(), "NOAUTOSAVE\r\n");
        // The state of the path is recorded before the load and compared afterwards, so any change
        // the load makes to what was placed there would show.
        const std::string before = hvtest::Footprint(ConfigEnv::Path());
        hvtest::LogCapture log;
        ClearTitleNotices();
        // The steady clock never jumps when the system time is set, so the limit of one second
        // measures only the load.
        const auto start = std::chrono::steady_clock::now();
        LoadConfig();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_EQ(log.CountPrefix("ERROR: The configuration file"), 1) << c.name;
        EXPECT_EQ(PendingTitleNotices().size(), 1u) << c.name << ": told on the first title screen";
        EXPECT_EQ(hvtest::Footprint(ConfigEnv::Path()), before) << c.name;
    }
    // The last case would otherwise leave its object at the path and its notice in the shared
    // list.
    fs::remove_all(ConfigEnv::Path());
    ClearTitleNotices();
}

TEST(Config, WindowSizesAndPlacesAreHeldToTheScreen) {
    // The area starts 30 below the top and is 1050 high, so its lower edge is at 1080.
    const ScreenArea screen{0, 30, 1920, 1050};
    struct Case {
        const char* what;
        ScreenArea screen;
        int w, h, x, y;
        // When this is false the window has no chosen place, and -1, -1 must come back unchanged
        // even though the size is corrected.
        bool placed;
        int wantW, wantH, wantX, wantY;
    };
    // For the window off the screen, x becomes 1920 - 800 = 1120, the last place where it fits,
    // and y rises to the top edge, 30. A screen smaller than the minimum wins over it: 200 by 100
    // at 0, 0. With no known screen only MAX_WINDOW_SIDE limits the size, and the place is kept.
    const Case cases[] = {
        {"fits", screen, 400, 300, 100, 100, true, 400, 300, 100, 100},
        {"far too large", screen, 32767, 32767, -1, -1, false, 1920, 1050, -1, -1},
        {"below the minimum", screen, 10, 0, -1, -1, false, 320, 240, -1, -1},
        {"off the screen", screen, 800, 600, 30000, -500, true, 800, 600, 1120, 30},
        {"screen smaller than the minimum", ScreenArea{0, 0, 200, 100}, 300, 240, 5, 5, true, 200, 100, 0, 0},
        {"screen not known", ScreenArea{}, 32767, 100000, 9, 9, true, MAX_WINDOW_SIDE, MAX_WINDOW_SIDE, 9, 9},
    };
    for (const Case& c : cases) {
        // The function changes its size and place arguments directly, so it works on copies and
        // the constant table keeps its input.
        int w = c.w, h = c.h, x = c.x, y = c.y;
        FitWindowToScreen(c.screen, 320, 240, w, h, x, y, c.placed);
        EXPECT_EQ(std::vector<int>({w, h, x, y}), std::vector<int>({c.wantW, c.wantH, c.wantX, c.wantY})) << c.what;
    }
}
