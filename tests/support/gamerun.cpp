#include "tests/support/gamerun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/rnd.h"
#include "modes/hvarena.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define HV_GAMERUN_LSAN 1
#endif
#endif
#if !defined(HV_GAMERUN_LSAN) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__))
#define HV_GAMERUN_LSAN 1
#endif
#if defined(HV_GAMERUN_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace fs = std::filesystem;

namespace hvtest {
namespace {

std::string ReportFile() { return Root() + "/gamerun-report.txt"; }
std::map<std::string, std::string> REPORTED_VALUES;
std::string StderrFile() { return Root() + "/gamerun-stderr.txt"; }


// Report lines are "<tag> <text>"; texts never hold a line end (log lines,
// messages and menu texts are single lines).
void WriteTagged(std::ofstream& out, char tag, const std::string& text) {
    std::string line = text;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    out << tag << ' ' << line << '\n';
}

// The lines of a log file.  The GDI program's message boxes echo serious
// lines on standard error as "[ERROR] " + line; the line itself is in the
// log already, so the echo is left out.
void WriteLinesOf(std::ofstream& out, char tag, const std::string& file) {
    for (const std::string& line : SplitLines(ReadFile(file))) {
        std::string l = line;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.rfind("[ERROR] ", 0) == 0) continue;
        WriteTagged(out, tag, l);
    }
}

void RedirectTo(const std::string& file, int target) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    dup2(fd, target);
    close(fd);
}

// The child: standard error goes to a file so the log is read back whatever
// the program kind routes it to; the program runs; the report is written,
// with the test failures reported inside the run (a script that ran dry, a
// menu without the answer's item).
// The test's result parts so far: the child reports only the failures
// that happen inside it.
int ResultParts() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info != nullptr ? info->result()->total_part_count() : 0;
}

[[noreturn]] void RunChild(ProgramKind kind) {
    const int partsBefore = ResultParts();
    std::fflush(stdout);
    RedirectTo(StderrFile(), STDERR_FILENO);
    SetProgramKind(kind);
    std::string program = "hvarena";
    std::string user = GameRun::User();
    char* argv[] = {program.data(), user.data(), nullptr};
    const int code = MainProgram(2, argv);
    bool leaked = false;
#if defined(HV_GAMERUN_LSAN)
    leaked = __lsan_do_recoverable_leak_check() != 0;
#endif
    std::fflush(stderr);
    std::ofstream out(ReportFile(), std::ios::trunc);
    out << "C " << code << '\n';
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    bool failed = false;
    for (int i = partsBefore; info != nullptr && i < info->result()->total_part_count(); ++i) {
        const ::testing::TestPartResult& part = info->result()->GetTestPartResult(i);
        if (!part.failed()) continue;
        failed = true;
        for (const std::string& line : SplitLines(part.message())) WriteTagged(out, 'O', line);
    }
    out << "F " << (failed ? 1 : 0) << '\n';
    out << "P " << scripted::PendingSteps() << '\n';
    out << "K " << (leaked ? 1 : 0) << '\n';
    // Debug builds keep the log in debug.log in the working folder while it
    // is open; the rest reaches standard error.
    WriteLinesOf(out, 'L', DataDir() + "/debug.log");
    WriteLinesOf(out, 'L', StderrFile());
    for (const std::string& m : scripted::AllMessages()) WriteTagged(out, 'M', m);
    for (const auto& [name, value] : REPORTED_VALUES) WriteTagged(out, 'V', name + " " + value);
    for (const scripted::MenuRecord& menu : scripted::MenusOffered()) {
        std::string line;
        for (const scripted::MenuItemRecord& item : menu.Items) line += std::to_string(item.Value) + "|" + item.Msg + ";";
        WriteTagged(out, 'U', line);
    }
    for (const scripted::InteractStatusRecord& talk : scripted::InteractStatusShown()) WriteTagged(out, 'S', talk.Message);
    for (const std::vector<std::string>& pager : scripted::PagerTexts()) {
        std::string line;
        for (const std::string& l : pager) line += (line.empty() ? "" : " / ") + l;
        WriteTagged(out, 'T', line);
    }
    out << "E end\n";
    out.close();
    std::_Exit(code);
}

GameRunReport ReadReport() {
    GameRunReport r;
    for (const std::string& line : SplitLines(ReadFile(ReportFile()))) {
        if (line.size() < 2) continue;
        const std::string text = line.substr(2);
        switch (line[0]) {
            case 'C': r.ExitCode = std::atoi(text.c_str()); break;
            case 'P': r.PendingSteps = std::strtoul(text.c_str(), nullptr, 10); break;
            case 'K': r.Leaked = text == "1"; break;
            case 'F': r.Failed = text == "1"; break;
            case 'O': r.Output.push_back(text); break;
            case 'L': r.Log.push_back(text); break;
            case 'M': r.Messages.push_back(text); break;
            case 'U': r.Menus.push_back(text); break;
            case 'T': r.Pagers.push_back(text); break;
            case 'S': r.Talk.push_back(text); break;
            case 'V': r.Values[text.substr(0, text.find(' '))] = text.substr(std::min(text.size(), text.find(' ') + 1)); break;
            case 'E': r.Complete = true; break;
            default: break;
        }
    }
    return r;
}

}  // namespace

bool GameRunReport::Showed(const std::string& text) const {
    for (const std::string& m : Messages) {
        if (m.rfind("> " + text, 0) == 0) return true;
    }
    return false;
}

bool GameRunReport::Said(const std::string& text) const {
    for (const std::string& line : Talk) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string GameRunReport::Value(const std::string& name) const {
    const auto v = Values.find(name);
    return v == Values.end() ? std::string() : v->second;
}

void ReportValue(const std::string& name, const std::string& value) { REPORTED_VALUES[name] = value; }

bool GameRunReport::Offered(const std::string& itemText) const {
    for (const std::string& menu : Menus) {
        if (menu.find("|" + itemText + ";") != std::string::npos) return true;
    }
    return false;
}

bool SameLines(const std::string& a, const std::string& b) {
    std::vector<std::string> la = SplitLines(a);
    std::vector<std::string> lb = SplitLines(b);
    std::sort(la.begin(), la.end());
    std::sort(lb.begin(), lb.end());
    return la == lb;
}

int ExpectCleanLog(const std::vector<std::string>& lines) {
    int bad = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool error = line.rfind("ERROR:", 0) == 0 || line.rfind("> ERROR:", 0) == 0;
        bool missing = line.find("not found") != std::string::npos;
        // A user folder met for the first time is announced and made: the
        // folder check, not a failed lookup.
        const std::string head = "Directory \"";
        const std::string tail = "\" is not found.";
        if (missing && line.rfind(head, 0) == 0 && line.size() > head.size() + tail.size() &&
            line.compare(line.size() - tail.size(), tail.size(), tail) == 0 && i + 1 < lines.size()) {
            const std::string path = line.substr(head.size(), line.size() - head.size() - tail.size());
            if (lines[i + 1] == "Making a directory \"" + path + "\" ...") missing = false;
        }
        if (error || missing) {
            ADD_FAILURE() << "the run logged: " << line;
            ++bad;
        }
    }
    return bad;
}

void GameRun::SetUp() {
    ResetDataCopy();
    std::error_code ec;
    fs::remove_all(User(), ec);
    fs::remove(ReportFile(), ec);
    fs::remove(StderrFile(), ec);
    scripted::Reset();
    scripted::PushAction([] { SeedBoth(SEED); });
}

void GameRun::TearDown() { scripted::Reset(); }

std::string GameRun::User() { return Root() + "/e2e-user"; }

std::string GameRun::SaveGame(const std::string& file) { return User() + "/SaveGame/" + file; }

void GameRun::SeedBoth(uint64_t seed) {
    SeedRandom(seed);
    Set_RndX(static_cast<uint32_t>(seed));
}

void GameRun::UseSeed(uint64_t seed, uint32_t rndxSeed) {
    ASSERT_EQ(scripted::PendingSteps(), 1u) << "the seed is chosen before the script";
    scripted::Reset();
    scripted::PushAction([seed, rndxSeed] {
        SeedRandom(seed);
        Set_RndX(rndxSeed);
    });
}

GameRunReport GameRun::Play(ProgramKind kind) {
    std::error_code ec;
    fs::remove(ReportFile(), ec);
    EXPECT_EXIT(RunChild(kind), ::testing::ExitedWithCode(0), "");
    // The child used the steps; the parent's copy of them goes, and a next
    // run starts seeded again.
    scripted::Reset();
    scripted::PushAction([] { SeedBoth(SEED); });
    GameRunReport r = ReadReport();
    EXPECT_TRUE(r.Complete) << "the run wrote no complete report";
    if (r.Failed) {
        std::string text;
        for (const std::string& line : r.Output) text += line + "\n";
        ADD_FAILURE() << "the run failed inside:\n" << text;
    }
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.PendingSteps, 0u) << "the run left script steps unread";
    if (r.Leaked) {
        // The checker's own report, from its first line on.
        std::string report;
        int shown = 0;
        for (const std::string& line : r.Log) {
            if (shown == 0 && line.find("LeakSanitizer") == std::string::npos) continue;
            if (++shown > 40) break;
            report += line + "\n";
        }
        ADD_FAILURE() << "the leak checker found a leak:\n" << report;
    }
    ExpectCleanLog(r.Log);
    ExpectCleanLog(r.Messages);
    return r;
}

}  // namespace hvtest
