// The version text: the release number with this build's label, followed by
// the message-set version read from txt_stamp.txt.  Shown on the title
// screen and stored in saves.
#pragma once
#include <string>

inline constexpr const char* FN_VERSION_TXT = "txt_stamp.txt";
inline constexpr const char* VERSION_GENERATE_TAG = "VERSION_GENERATE";
inline constexpr const char* VERSION_START_TAG = "VERSION_START";
inline constexpr const char* VERSION_RUNNING_TAG = "VERSION_RUNNING";

// First line of txt_stamp.txt (at most 255 bytes), empty when it is missing.
extern std::string VERSION_TXT;
// "1.310<suffix> BIN: <label> <build> MSG:" followed by VERSION_TXT.
extern std::string VERSION_ALL;

// The release number with its suffix ("1.310-hv"), and this build's label
// with its build number ("release-luajit 1"): the two version lines of the
// title menu.
std::string ProgramVersion();
std::string BuildLabelAndNumber();

// Fills VERSION_TXT and VERSION_ALL from txt_stamp.txt in the working folder.
void Load_Version();

void InitVersionModule();
void FinishVersionModule();
