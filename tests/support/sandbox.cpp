/*
 * Gives a test program one temporary root folder and keeps its working data copy and home folder
 * below it, beside a few helpers for files, text and run settings. The root is made on first use
 * and stays the same for the whole process, so paths built from it remain valid. ResetDataCopy
 * ends with the data copy as working directory, so code that opens data by relative path needs it
 * called first.
 */
#include "tests/support/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hvtest {
namespace {
std::string MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "hvtest-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs the string's own writable
    // buffer.
    char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    return made;
}
}  // namespace

const std::string& Root() {
    static const std::string root = MakeRoot();
    return root;
}

std::string DataDir() { return Root() + "/data"; }
std::string UserDir() { return Root() + "/user"; }

std::string SourceDataDir() {
    const char* env = std::getenv("HV_SOURCE_DATA");
    return env != nullptr ? env : "data";
}

std::string TestDataDir() {
    const char* env = std::getenv("HV_TEST_DATA");
    return env != nullptr ? env : "tests/data";
}

void ResetDataCopy() {
    std::error_code ec;
    // Steps out of the data folder before that folder is deleted, as an earlier reset made it the
    // working directory.
    fs::current_path(Root(), ec);
    fs::remove_all(DataDir(), ec);
    fs::create_directories(DataDir());
    if (fs::exists(SourceDataDir())) {
        fs::copy(SourceDataDir(), DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
    fs::create_directories(Root() + "/home");
    setenv("HOME", (Root() + "/home").c_str(), 1);
    fs::current_path(DataDir());
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool Exists(const std::string& path) { return fs::exists(path); }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // "a\n\nb\n" gives "a", "" and "b": a closing line end adds no empty line, and empty text
    // gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

namespace {
bool updatingGolden = false;
}  // namespace

bool StrictRun() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && (std::string(ci) == "true" || std::string(ci) == "1");
}

bool UpdatingGolden() { return updatingGolden; }
void SetUpdatingGolden(bool on) { updatingGolden = on; }

}  // namespace hvtest
