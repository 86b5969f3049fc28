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

// Help: a menu of the key listing and three manual pages.
struct GameBoard;
inline constexpr const char* HELP_FILE_CHARA = "doc\\i18n_man_chara.txt";
inline constexpr const char* HELP_FILE_UMEK = "doc\\i18n_man_umek.txt";
inline constexpr const char* HELP_FILE_MECHA = "doc\\i18n_man_mecha.txt";
// The help menu, until the player leaves it.
void PCRLHelp(GameBoard* GB);
// Every documented command with its translated name, description and
// current key; alias rows show the key of the command they stand for.
void KeymapDisplay();
// One string-list file in the pager; a missing file shows nothing.
void BrowseTextFile(GameBoard* GB, const std::string& fileName);

// Module start registers the address book; the end frees it.
void InitPcActionModule();
void FinishPcActionModule();
