// Start-up of the chips: where chip scripts are found.  The user's own chip
// folder is searched before the game's and is made at start-up when missing.
#pragma once
#include <string>

// The game's chip folder, in the working directory ("LuaData\").
extern std::string QRL_SYSTEMDIRECTORY;
// The user's chip folder: the user directory + "LuaData\".
extern std::string QRL_USERDIRECTORY;
// File pattern of the chip-selection menu: "QRL*.lua".
extern std::string QRL_SEARCH_PATTERN;

// Sets the three texts above and makes the user's chip folder when it is not
// there; a folder that cannot be made ends the program with exit code 1.
void InitQrlInitModule();
void FinishQrlInitModule();
// Back to the state before start-up (tests).
void ResetQrlInitModule();
