// The image browser of the title menu: the player picks a kind of image
// (portraits, mecha, monsters, every picture), then a file of Image\, and
// tries it in the colour chooser; nothing chosen there is kept.
#pragma once
#include <cstdint>
#include <string>

// Runs the kind menu until it is cancelled.
void DoCosplay();
struct RPGMenu;

// The file menu of one kind: every matching file of Image\ (a pattern
// inside it, empty for the nine mecha forms), each with its own value,
// sorted, then EXIT (value -1).  The caller frees it.
RPGMenu* CosplayFileMenu(const std::string& fPat);
// Runs the file menu of one kind (a pattern inside Image\, empty for the
// nine mecha forms) until EXIT or a cancel; each file opens in the chooser
// with that frame size, frame count and colour mode.
void BrowseByType(const std::string& fPat, int16_t width, int16_t height, int16_t frames, int16_t colorMode);
