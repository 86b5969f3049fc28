// Campaign start, navigation between scenes, restore, and the design
// browser.
//
// A new campaign takes a saved character or a new one from the creator and
// an adventure file of the series folder.  A saved character's file is
// deleted only once its adventure is read and play is about to begin, so a
// campaign that never starts (no adventure file, the adventure menu
// cancelled) leaves the character where it was.  Every campaign, new or
// restored, ends the same way: a living player character of an adventure
// whose S is not 0 (or any, with ALWAYS_SAVE_CHARACTER) goes back to a
// character file, healed and without campaign ties.
//
// The navigator plays one scene after another: a positive scene result
// names the next scene (the adventure's scene of that number); a pending
// dynamic encounter is entered when the result names none; the campaign ends
// on a result of 0 or less with nothing pending, on a number no scene has,
// or when no player character lives (then after the end-of-game key).
#pragma once
#include <string>

#include "board/locale.h"
#include "ui/types.h"

// The title menu's "Start RPG Campaign": a character file chosen (the
// creator at once when there is none, or by the last item), asked before a
// campaign save of that name would be overwritten, then EnterCampaign.
void StartRPGCampaign(RedrawProcedureType redraw);
// A new campaign for the forces (may be none; freed here): an adventure
// file chosen (taken without a menu when there is one), its characters
// given their bodies, and the adventure played from its first scene.
void EnterCampaign(GearPtr forces);
// The overwrite question's redraw: a box over the title menu's zone.
void SRPGCRedraw();
// The title menu's "Load RPG Campaign": choose a save (plain or gzip
// compressed), read it, load its address book and play it on; at the end a
// living player character may be written back as a character file.  A save
// that cannot be unpacked, opened or read whole, or whose scene is not a
// scene of its adventure, is not entered: its line is logged, "Cannot load"
// shown, and the title menu comes back; the save file stays.
void RestoreCampaign(RedrawProcedureType redraw);
// The title menu's "View Design Files": every mecha of the design files,
// sorted, each opened in the part browser, until "  Exit".
void DesignDirBrowser(RedrawProcedureType redraw);
// The design browser's redraw: the caller's redraw, the boxes and the
// highlighted design's description.
void DDBRedraw();

// Plays the campaign from the scene on; the forces pass from scene to
// scene and are the caller's afterwards.  In restore mode the first scene
// is played as restored.
void Navigator(Campaign* camp, GearPtr scene, GearPtr& forces, bool restore);
// The same, the campaign's emptied log opening with the message (none when
// it is empty).
void Navigator(Campaign* camp, GearPtr scene, GearPtr& forces, bool restore, const std::string& firstMessage);
void Navigator(Campaign* camp, GearPtr scene, GearPtr& forces);
// True unless some top-level gear of the list is a living primary
// character.
bool NoLivingPlayers(GearPtr list);
// Frees every scene gear of the adventure's carried list (the dynamic
// scenes).
void CampaignUpkeep(Campaign* camp);

// The gzip file (a native path) unpacked into text in memory, never beyond
// the campaign save's cap; nothing is written to the disk.  A file that is
// not packed is taken as it is.  False, with its "RestoreCampaign Failed"
// line and text empty, when the file is not a regular file, is damaged or
// cut short, or unpacks beyond the cap.
bool Decompress(const std::string& source, std::string& text);

void InitNavigateModule();
void FinishNavigateModule();
