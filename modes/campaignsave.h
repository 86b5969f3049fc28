// The campaign save file: a running campaign as one text file of CR LF lines
// of at most 255 bytes, in eight sections, in this order:
//   1 the board's clock, 2 the board's scale, 3 the board's map record,
//   4 the scene index (the board's scene numbered below the adventure as
//     FindGearIndex numbers it; -1 when it is not in the adventure),
//   5 the board's gears (a saved-gear list),
//   6 per stored map, in list order: "1", the scene name, the map record,
//   7 "-1", 8 the adventure tree (a saved-gear list).
// Not written: triggers, the quit flag, the return code, the arena fields,
// the campaign file name and name, and the campaign clock (the reader takes
// the board's).
//
// Invariants: the reader either returns a complete campaign or none: a file
// that ends early, a line that does not parse or a damaged map or gear list
// is refused with one ERROR line and everything read is freed.  Stored maps
// come back in reverse order (they are found by name).  Writing never stops
// the chips: the top-level gears of the board with an open chip are asked
// to hibernate before the board's gears are written (so the attributes
// their hibernate entries set are saved), and keep running.
#pragma once
#include <istream>
#include <ostream>
#include <string>

#include "board/locale.h"

// Writes sections 1 to 8 into an open stream.  Needs a board (without one
// an ERROR line and nothing written); the scene and the adventure may be
// absent (index -1, empty list).
void WriteCampaign(Campaign* camp, std::ostream& out);
// Reads a campaign from an open stream: a new campaign owned by the caller
// (DisposeCampaign), its board's scene the adventure's gear of the stored
// index (an index below 1: the adventure itself); none for a damaged file.
Campaign* ReadCampaign(std::istream& in);

// Writes the campaign to the file (a game path) through a temporary file in
// the same folder renamed over the old one, so a failed or killed save never
// costs the old file.  False, with one ERROR line, when it cannot be written.
bool SaveCampaignFile(const std::string& fileName, Campaign* camp);

// The unpacking of a compressed save (".txt.gz"), on its bytes in memory:
// the text of its gzip members, one after another, never beyond
// CAMPAIGN_SAVE_CAP (bytes that are not packed are taken as they are).
// False, with text empty and the reason in problem, for damaged or
// cut-short data or data that unpacks beyond the cap.
bool UnpackSave(std::string packed, std::string& text, std::string& problem);
