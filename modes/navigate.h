// Campaign start, navigation between scenes, restore, and the design
// browser.  Starting a campaign and the design browser are not built yet:
// the title menu's choices that lead there return to it at once.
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

// A new campaign: choose a character and an adventure and play it.
void StartRPGCampaign(RedrawProcedureType redraw);
// The title menu's "Load RPG Campaign": choose a save (plain or gzip
// compressed), read it, load its address book and play it on; at the end a
// living player character may be written back as a character file.  A save
// that cannot be unpacked, opened or read whole, or whose scene is not a
// scene of its adventure, is not entered: its line is logged, "Cannot load"
// shown, and the title menu comes back; the save file stays.
void RestoreCampaign(RedrawProcedureType redraw);
// Browse the design files.
void DesignDirBrowser(RedrawProcedureType redraw);

// Plays the campaign from the scene on; the forces pass from scene to
// scene and are the caller's afterwards.  In restore mode the first scene
// is played as restored.
void Navigator(Campaign* camp, GearPtr scene, GearPtr& forces, bool restore);
void Navigator(Campaign* camp, GearPtr scene, GearPtr& forces);
// True unless some top-level gear of the list is a living primary
// character.
bool NoLivingPlayers(GearPtr list);
// Frees every scene gear of the adventure's carried list (the dynamic
// scenes).
void CampaignUpkeep(Campaign* camp);

// The gzip file unpacked to the target (both native paths), written through
// a temporary file; false, with its "RestoreCampaign Failed" line, when the
// source cannot be read whole or the target not written.
bool Decompress(const std::string& source, const std::string& target);

void InitNavigateModule();
void FinishNavigateModule();
