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

// Saving: the campaign and the address book, named after the character (a
// mecha's pilot) as "RPG" and "PHONE" + the encoded name + ".txt" in the save
// folder, each through a temporary file renamed over the old one.  Arena
// boards, and campaigns without a board or scene, are refused with a message
// and nothing written; a file that cannot be written is logged and shown
// ("SAVEGAME_NoGood") and play goes on.  announce: the player asked (shows
// "SAVEGAME_OK"); the autosave passes false and, with
// CHEAT_AUTOSAVE_WITH_TIMESTAMP, saves under names stamped with the clock.
struct Campaign;
void PCSaveCampaign(Campaign* Camp, GearPtr PC, bool announce);
// The debug trace save: the campaign alone under a clock-stamped name,
// gzip-compressed to that name + ".gz"; the uncompressed file is removed
// once the compressed one is written.  The player sees nothing unless the
// written file cannot be read back.
void PCSaveCampaign_For_Trace(Campaign* Camp, GearPtr PC);
// The file name of a save: the base (folder and prefix), the encoded name
// and the suffix, the name shortened (never inside a "%XX") so that the
// file name, with the room its temporary file needs, fits in 255 bytes.
std::string SaveFileName(const std::string& base, const std::string& encodedName, const std::string& suffix);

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
