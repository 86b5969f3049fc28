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

}  // namespace hvtest
