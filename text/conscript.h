// Scripted keys of the text programs (see platform/scriptedkeys.h): the
// names of keys on the cell terminal.
#pragma once
#include <cstdint>
#include <string>

#include "platform/scriptedkeys.h"

// A named key on the cell terminal: the byte and whether it is typed text
// (as a window's character message brings it) or a special key.  False for
// names the terminal has no key for.
bool CellKeyOfName(const std::string& name, uint8_t& key, bool& typed);

// Unknown key names and unsaved pictures go to the error log.
void ReportScriptedKeyProblem(const std::string& line);
