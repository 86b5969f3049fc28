// Test sandbox: every test program runs in a temporary folder holding a
// fresh copy of the shipped data (copied, not linked: the folder check does
// not follow links) and a temporary user folder.
#pragma once
#include <string>
#include <vector>

namespace hvtest {

// The temporary root of this test program; the working directory is
// Root()/data and $HOME is Root()/home.
const std::string& Root();
std::string DataDir();
std::string UserDir();            // Root()/user (not created)
std::string SourceDataDir();      // the repository's data/ folder
std::string TestDataDir();        // the repository's tests/data/ folder

// Replaces the working copy of the data with a fresh one and changes into it.
void ResetDataCopy();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool Exists(const std::string& path);
// The text's lines, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);

// A CI run (CI=true in the environment) allows no skip of what the machine
// is set up to have: a program that is not built, a missing X display.
bool StrictRun();

// True when the test program was started with --hv-update-golden (by
// tools/update-golden.sh): golden-file checks then write their files.  No
// environment variable can turn it on, so a CI run never rewrites them.
bool UpdatingGolden();
void SetUpdatingGolden(bool on);

}  // namespace hvtest
