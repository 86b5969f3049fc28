// The player's commands during a scene.  So far only the address book: the
// names the player can call by telephone, kept for the whole program run,
// written beside every campaign save and read back on restore.
#pragma once
#include <string>

#include "core/gears_base.h"

// The address book: lines of a name, " <", a description and ">", numbered
// from 1 in list order.  Empty at start; tracked, so it never dangles.
extern SAttPtr PHONE_NAME_LIST;

// Replaces the address book by the string list read from the file; a missing
// file gives an empty book (an unreadable one too, with its ERROR line).
void LoadAddressBook(const std::string& fileName);

// Module start registers the address book; the end frees it.
void InitPcActionModule();
void FinishPcActionModule();
