// String lists and their files, file lists by wildcard, prefix searches, the
// user directory and the start-up folder check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/pseudosmartpointer.h"
#include "core/version.h"
#include "platform/console.h"
#include "tests/support/sandbox.h"
#include "tests/support/logcapture.h"

namespace fs = std::filesystem;

namespace {

// Copies the lines into a vector so that a whole list can be compared in one expectation, order
// included.
std::vector<std::string> Texts(SAttPtr list) {
    std::vector<std::string> out;
    for (SAttPtr s = list; s != nullptr; s = s->Next) out.push_back(s->Info);
    return out;
}

// Owns a list for the length of a scope. The pointer form takes over a list that a function
// returned, and the vector form builds one in the given order. A copy would free the same chain
// twice, so objects of this type stay where they are made.
struct List {
    SAttPtr list = nullptr;
    List() = default;
    explicit List(SAttPtr l) : list(l) {}
    explicit List(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) StoreSAtt(list, l);
    }
    ~List() { DisposeSAtt(list); }
    std::vector<std::string> Lines() const { return Texts(list); }
};

// The log lines of one prefix, logged while it lives.
struct LogCapture {
    hvtest::LogCapture log;
    std::vector<std::string> Lines(const std::string& prefix) const { return log.LinesStartingWith(prefix); }
};

TEST(StringList, ReaderDropsTheHeaderAndEmptyLines) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> entries;
    };
    // In the case of mixed ends "h" is dropped as the header, CR LF counts as one end, a lone LF
    // or CR as one each, and the empty line between d and e is skipped, which leaves a to e. The
    // case with a zero byte gives its length, 6, because a plain literal would end at that byte.
    const Case cases[] = {
        {"header only", "%%% header %%%\r\n", {}},
        {"nothing at all", "", {}},
        {"first line is never data", "alpha\nbeta\n", {"beta"}},
        {"empty lines skipped, a blank kept", "h\n\nx\n \n\ny", {"x", " ", "y"}},
        {"CR LF, LF and CR ends", "h\r\na\r\nb\nc\rd\r\n\r\ne", {"a", "b", "c", "d", "e"}},
        {"no final line end", "h\nlast", {"last"}},
        {"zero bytes are kept", std::string("h\na\0b\n", 6), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List l(ReadStringList(c.text));
        EXPECT_EQ(l.Lines(), c.entries);
    }
}

TEST(StringList, LongLinesAreCutTo255Bytes) {
    // Of the 400 bytes the first 255 are kept. The other 145 are dropped and do not turn up as an
    // entry of their own, so "next" is the second line.
    List l(ReadStringList("h\n" + std::string(400, 'a') + "\nnext\n"));
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{std::string(255, 'a'), "next"}));
}

TEST(StringList, LoadFindsFilesRelativeToTheWorkingDirectory) {
    hvtest::ResetDataCopy();
    // Written with a slash and loaded with a backslash: the loader turns the separator into the
    // native one.
    hvtest::WriteFile("GameData/test_list.txt", "%%% header\nfirst\nsecond\n");
    List l(LoadStringList("GameData\\test_list.txt"));
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"first", "second"}));

    LogCapture log;
    // Starts as true so that the check below proves the loader sets it to false rather than
    // leaving it alone.
    bool failed = true;
    EXPECT_EQ(LoadStringList("GameData\\no_such_file.txt", &failed), nullptr);
    EXPECT_FALSE(failed) << "a missing file is an empty list";
    EXPECT_EQ(LoadStringList("GameData", &failed), nullptr) << "a folder is not a list file";
    EXPECT_FALSE(failed);
    EXPECT_TRUE(PlatformDebugOutputLines().empty()) << "and no message";
}

TEST(StringList, AFileThatCannotBeReadIsReportedNotFatal) {
    LogCapture log;
    // A regular file that every read fails on (EIO), whoever runs the test.
    bool failed = false;
    // Both a missing file and an unreadable one return null. The flag is what lets a caller tell
    // them apart, so it must be true here.
    EXPECT_EQ(LoadStringList("/proc/self/mem", &failed), nullptr);
    EXPECT_TRUE(failed);
    EXPECT_EQ(log.Lines("ERROR: "), (std::vector<std::string>{"ERROR: LoadStringList: cannot read \"/proc/self/mem\"."}));
}

TEST(StringList, SaveWritesHeaderAndLinesWithoutRemovedOnes) {
    hvtest::ResetDataCopy();
    // "@" alone marks a removed line and is not written, while "@kept" is ordinary text. The empty
    // entry is written as an empty line, which the reader then skips: five entries become four
    // lines in the file and three after loading. The header that saving adds is the first line,
    // which the reader drops.
    List l({"one", "@", "", "two <x>", "@kept"});
    ASSERT_TRUE(SaveStringList("Series\\saved.txt", l.list));
    EXPECT_EQ(hvtest::ReadFile("Series/saved.txt"),
              "%%% File saved by SaveStringList %%%\r\none\r\n\r\ntwo <x>\r\n@kept\r\n");
    EXPECT_FALSE(fs::exists("Series/saved.txt.tmp"));
    List back(LoadStringList("Series\\saved.txt"));
    EXPECT_EQ(back.Lines(), (std::vector<std::string>{"one", "two <x>", "@kept"}));

    // Saving again replaces the old file.
    List shorter({"only"});
    ASSERT_TRUE(SaveStringList("Series\\saved.txt", shorter.list));
    List again(LoadStringList("Series\\saved.txt"));
    EXPECT_EQ(again.Lines(), (std::vector<std::string>{"only"}));
    // A null list is a valid empty list: the file is written with its header and the call
    // succeeds.
    ASSERT_TRUE(SaveStringList("Series\\empty.txt", nullptr));
    EXPECT_EQ(hvtest::ReadFile("Series/empty.txt"), "%%% File saved by SaveStringList %%%\r\n");
}

TEST(StringList, SaveFailuresAreReportedAndLeaveTheOldFile) {
    hvtest::ResetDataCopy();
    LogCapture log;
    List l({"x"});
    // Saving does not create the missing folder; it fails and reports the path as the caller gave
    // it.
    EXPECT_FALSE(SaveStringList("NoSuchFolder\\list.txt", l.list));
    EXPECT_FALSE(fs::exists("NoSuchFolder"));

    // The target is a folder: the new text cannot replace it, and the
    // temporary file is removed again.
    fs::create_directories("Series/occupied.txt/inner");
    EXPECT_FALSE(SaveStringList("Series\\occupied.txt", l.list));
    EXPECT_TRUE(fs::exists("Series/occupied.txt/inner"));
    EXPECT_FALSE(fs::exists("Series/occupied.txt.tmp"));
    EXPECT_EQ(log.Lines("ERROR: "),
              (std::vector<std::string>{"ERROR: SaveStringList: cannot write \"NoSuchFolder\\list.txt\".",
                                        "ERROR: SaveStringList: cannot write \"Series\\occupied.txt\"."}));
}

TEST(StringList, FileListsMatchWildcardsWithoutCaseAndSkipFolders) {
    hvtest::ResetDataCopy();
    // The folder's name fits *.txt, so it would appear in the results if folders were not skipped.
    fs::create_directories("Listed/folder.txt");
    for (const char* name : {"a.txt", "B.TXT", "c.dat", "plot1.txt", "PLOT22.txt", "x%41y.txt", "readme"}) {
        hvtest::WriteFile(std::string("Listed/") + name, "h\n");
    }
    struct Case {
        const char* pattern;
        std::vector<std::string> names;  // sorted
    };
    // "?" stands for exactly one character, so plot1.txt fits and PLOT22.txt does not. "*" alone
    // also takes readme, which has no extension. The file stored as x%41y.txt is listed as
    // xAy.txt, since %41 is the escaped form of A. A missing folder gives an empty list.
    const Case cases[] = {
        {"Listed\\*.txt", {"B.TXT", "PLOT22.txt", "a.txt", "plot1.txt", "xAy.txt"}},
        {"Listed\\plot?.txt", {"plot1.txt"}},
        {"Listed\\PLOT*.TXT", {"PLOT22.txt", "plot1.txt"}},
        {"Listed\\*", {"B.TXT", "PLOT22.txt", "a.txt", "c.dat", "plot1.txt", "readme", "xAy.txt"}},
        {"Listed\\*.none", {}},
        {"Missing\\*.txt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        List l(CreateFileList(c.pattern));
        std::vector<std::string> names = l.Lines();
        // A directory is read in no fixed order, so the names are sorted first. Sorting goes by
        // byte value, which is why capitals precede small letters in the expected lists.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names);
    }

    List l({"kept"});
    // New names are added behind the entries already there, and a pattern without matches leaves
    // the list as it was.
    ExpandFileList(l.list, "Listed\\*.none");
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"kept"}));
    ExpandFileList(l.list, "Listed\\c.*");
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"kept", "c.dat"}));
}

TEST(StringList, PrefixAndExactSearches) {
    List l({"Abc", "xyz", "ABD"});
    // "Abc" and "ABD" both begin with "ab" when case is ignored. The number given to FindHeadMatch
    // counts matches from 1, not list positions, so 2 gives "ABD", the third entry, while 0 and 3
    // give null.
    EXPECT_EQ(NumHeadMatches("ab", l.list), 2);
    EXPECT_EQ(FindHeadMatch("ab", l.list, 2)->Info, "ABD");
    EXPECT_EQ(FindHeadMatch("ab", l.list, 1)->Info, "Abc");
    EXPECT_EQ(FindHeadMatch("ab", l.list, 3), nullptr);
    EXPECT_EQ(FindHeadMatch("ab", l.list, 0), nullptr);
    EXPECT_EQ(NumHeadMatches("abcd", l.list), 0) << "a line shorter than the prefix";
    // An empty prefix fits all three lines.
    EXPECT_EQ(NumHeadMatches("", l.list), 3);

    List upper({"ABC"});
    // This search is strict where the prefix search is not: case counts and the whole line must be
    // equal.
    EXPECT_FALSE(StringInList("abc", upper.list));
    EXPECT_TRUE(StringInList("ABC", upper.list));
    EXPECT_FALSE(StringInList("AB", upper.list));
}

TEST(StringList, UserDirectoryComesFromTheFirstArgumentOrTheHomeFolder) {
    struct Case {
        std::vector<std::string> args;  // after the program name
        std::string directory;
    };
    // The paths are native: one separator throughout.
    const std::string home = std::string(std::getenv("HOME")) + "/hvarena/";
    // Backslashes become slashes and a final separator is added unless there is one, so the first
    // two cases end in the same directory. Arguments after the first are ignored, and an empty
    // first argument counts as none.
    const Case cases[] = {
        {{"C:\\Games\\hv"}, "C:/Games/hv/"},
        {{"C:\\Games\\hv\\"}, "C:/Games/hv/"},
        {{"/tmp/hv/", "ignored"}, "/tmp/hv/"},
        {{}, home},
        {{""}, home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        ResetGearsBaseModule();
        // The strings own the characters that argv points to. The vector must be complete before
        // the pointers are taken, since growing it later could move the strings.
        std::vector<std::string> storage = {"hvarena"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        SetConfigDirectory(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(CONFIG_DIRECTORY, c.directory);
        EXPECT_EQ(CONFIG_FILE, c.directory + "halvork1ch.cfg");
        EXPECT_EQ(SAVE_GAME_DIRECTORY, c.directory + "SaveGame/");
        EXPECT_EQ(SAVE_CHARACTER_BASE, c.directory + "SaveGame/CHA");
        EXPECT_EQ(SAVE_UNIT_BASE, c.directory + "SaveGame/HVU");
        EXPECT_EQ(SAVE_CAMPAIGN_BASE, c.directory + "SaveGame/RPG");
        EXPECT_EQ(SAVE_CAMPAIGN_ADDRESSBOOK_BASE, c.directory + "SaveGame/PHONE");
        // The application name is set when the home folder is used and stays empty when an
        // argument names the directory.
        EXPECT_EQ(APPLICATION_NAME, c.args.empty() || c.args[0].empty() ? "hvarena" : "");
    }
    ResetGearsBaseModule();
}

// Points the paths at a user folder in the sandbox.
void UseUserFolder(const std::string& folder) {
    ResetGearsBaseModule();
    std::string prog = "hvarena";
    std::string arg = folder;
    char* argv[] = {prog.data(), arg.data()};
    SetConfigDirectory(2, argv);
}

TEST(StringList, FolderCheckMakesTheUserFolders) {
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/user-ok";
    // Removed first, so that the check really has two folders to make.
    fs::remove_all(user);
    UseUserFolder(user);
    LogCapture log;
    // In the GDI program too these are notices, not errors in a box.
    const ProgramKind kind = CurrentProgramKind();
    SetProgramKind(ProgramKind::Gdi);
    PlatformResetConsole();
    CheckDirectoryPresent();
    SetProgramKind(kind);
    // The text after << is evaluated just when the expectation fails, and then the list has a
    // first line to show.
    EXPECT_TRUE(PlatformMessageBoxLines().empty()) << PlatformMessageBoxLines()[0];
    EXPECT_TRUE(STARTUP_OK);
    EXPECT_TRUE(fs::is_directory(user + "/SaveGame"));
    // The user folder must come before SaveGame, which lies inside it; each gets one line for the
    // finding and one for the making.
    EXPECT_EQ(log.Lines(""), (std::vector<std::string>{
                                 "Directory \"" + user + "/\" is not found.",
                                 "Making a directory \"" + user + "/\" ...",
                                 "Directory \"" + user + "/SaveGame/\" is not found.",
                                 "Making a directory \"" + user + "/SaveGame/\" ...",
                             }));
    // Empties the output of the first run, so that what is read below belongs to the second.
    PlatformResetConsole();
    CheckDirectoryPresent();
    EXPECT_TRUE(PlatformDebugOutputLines().empty()) << "nothing to say the second time";
    ResetGearsBaseModule();
}

TEST(StringList, MissingDataFolderEndsStartUpAfterEveryCheck) {
    // A working folder holding every data folder but Sound (and Image only
    // as a link, which does not count either).
    const std::string work = hvtest::Root() + "/no-sound";
    fs::remove_all(work);
    for (const char* d : {"Design", "Series", "GameData", "ImageTarget"}) fs::create_directories(work + "/" + d);
    fs::create_directory_symlink(work + "/ImageTarget", work + "/Image");
    const std::string user = hvtest::Root() + "/user-no-sound";
    fs::remove_all(user);
    const std::string here = fs::current_path().string();

    // The statement runs in a child process, so its change of folder and its exit do not touch
    // this one. The pattern fixes the order: missing data folders are reported without stopping,
    // then the user folders are made, and the exit comes last.
    EXPECT_EXIT(
        {
            fs::current_path(work);
            UseUserFolder(user);
            CheckDirectoryPresent();
        },
        testing::ExitedWithCode(1),
        "Directory \"Image\" is not found\\.\n"
        "Directory \"Sound\" is not found\\.\n"
        "Directory \"[^\"]*/user-no-sound/\" is not found\\.\n"
        "Making a directory \"[^\"]*/user-no-sound/\" \\.\\.\\.\n"
        "Directory \"[^\"]*/user-no-sound/SaveGame/\" is not found\\.\n"
        "Making a directory \"[^\"]*/user-no-sound/SaveGame/\" \\.\\.\\.\n");
    // What the child made on disk outlives it, so the result can be checked from here.
    EXPECT_TRUE(fs::is_directory(user + "/SaveGame")) << "the user folders are made before the program stops";
    fs::current_path(here);
}

// The log of a run: debug.log in debug builds; release builds write to
// standard error, which the death test matches instead.
std::vector<std::string> DebugLogLines() { return hvtest::SplitLines(hvtest::ReadFile(LOGFILE)); }

TEST(StringList, StartUpWithoutSoundStopsAfterMakingTheUserFolders) {
    // The program's own start-up steps up to the folder check, on a copy of
    // the shipped data that lacks its Sound folder.
    hvtest::ResetDataCopy();
    fs::remove_all("Sound");
    // An old log would mix its lines with those of this run.
    fs::remove(LOGFILE);
    const std::string user = hvtest::Root() + "/user-startup";
    fs::remove_all(user);
    std::string prog = "hvarena";
    std::string arg = user;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    // The error module comes first because it opens the log that the later modules write to. In a
    // debug build the messages go to that file, so the pattern is empty and matches any output;
    // the lines are compared below instead.
    EXPECT_EXIT(
        {
            InitErrMsgModule();
            InitVersionModule();
            InitPseudoSmartPointerModule();
            InitGearsBaseModule(2, argv);
        },
        testing::ExitedWithCode(1), IsDebugBuild() ? "" : "Directory \"Sound\" is not found\\.\n");
    EXPECT_TRUE(fs::is_directory(user + "/SaveGame")) << "the user folders are made before the program stops";
    if (IsDebugBuild()) {
        EXPECT_EQ(DebugLogLines(), (std::vector<std::string>{
                                       "DEBUG: errmsg",
                                       "DEBUG: version",
                                       "DEBUG: pseudosmartpointer",
                                       "DEBUG: gears_base",
                                       "Directory \"Sound\" is not found.",
                                       "Directory \"" + user + "/\" is not found.",
                                       "Making a directory \"" + user + "/\" ...",
                                       "Directory \"" + user + "/SaveGame/\" is not found.",
                                       "Making a directory \"" + user + "/SaveGame/\" ...",
                                   }));
    }
    ResetGearsBaseModule();
    // Brings the Sound folder back for the tests that follow.
    hvtest::ResetDataCopy();
}

TEST(StringList, UserFolderThatCannotBeMadeEndsStartUp) {
    hvtest::ResetDataCopy();
    // The folder above "user" does not exist. The program makes one level at a time and not a
    // whole path, so making the folder fails and start-up ends with code 1.
    const std::string user = hvtest::Root() + "/missing-parent/user";
    EXPECT_EXIT(
        {
            UseUserFolder(user);
            CheckDirectoryPresent();
        },
        testing::ExitedWithCode(1), "Making a directory \"[^\"]*\" \\.\\.\\.\nCan not make a directory\\.\n");
}

}  // namespace

TEST(StringList, SavingReplacesTheFileSafely) {
    hvtest::ResetDataCopy();
    List l({"one"});
    hvtest::WriteFile("Series/safe.txt", "old");
    // The file is limited to its owner, and the saved one must keep that. A replacement made with
    // default permissions would usually be readable by others and fail the check below.
    fs::permissions("Series/safe.txt", fs::perms::owner_read | fs::perms::owner_write);
    // A link at the old fixed temporary name is left alone.
    hvtest::WriteFile("victim.txt", "keep me");
    // The link needs an absolute target, because a relative one would be looked up from Series,
    // where the link lies. Writing through the link would change victim.txt.
    fs::create_symlink(fs::absolute("victim.txt"), "Series/safe.txt.tmp");
    ASSERT_TRUE(SaveStringList("Series\\safe.txt", l.list));
    EXPECT_EQ(hvtest::ReadFile("victim.txt"), "keep me");
    EXPECT_EQ(hvtest::ReadFile("Series/safe.txt"), "%%% File saved by SaveStringList %%%\r\none\r\n");
    // The mask leaves the read, write and execute bits for owner, group and others, and drops any
    // special bits from the comparison.
    EXPECT_EQ(fs::status("Series/safe.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A list file that is a link: its target is replaced, the link stays.
    hvtest::WriteFile("real.txt", "old");
    fs::create_symlink(fs::absolute("real.txt"), "Series/linked.txt");
    // Replacing the name itself would turn the link into a plain file and leave real.txt with its
    // old text, so the save has to follow the link first.
    ASSERT_TRUE(SaveStringList("Series\\linked.txt", l.list));
    EXPECT_TRUE(fs::is_symlink("Series/linked.txt"));
    EXPECT_EQ(hvtest::ReadFile("real.txt"), "%%% File saved by SaveStringList %%%\r\none\r\n");
}

TEST(StringList, AHugeLineIsCutWhileItIsRead) {
    hvtest::ResetDataCopy();
    {
        // The inner block closes the stream, so the whole file is on disk before it is loaded.
        std::ofstream out("GameData/huge.txt", std::ios::binary);
        // The line has 3 x 1048576 = 3145728 bytes. The loader keeps 255 of them and must still
        // find the line end behind the rest, or "after" would be lost.
        out << "header\n" << std::string(3u << 20, 'x') << "\nafter\n";
    }
    List l(LoadStringList("GameData\\huge.txt"));
    ASSERT_EQ(l.Lines().size(), 2u);
    EXPECT_EQ(l.Lines()[0], std::string(255, 'x'));
    EXPECT_EQ(l.Lines()[1], "after");
}
