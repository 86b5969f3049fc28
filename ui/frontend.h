// The screen services game logic calls by name: the message log, standard
// messages, colours, the in-play screen and map, attack animations, sounds,
// zone texts and the pager.  Every front end (graphical, text, scripted for
// tests) implements all of them; none reports a failure to its caller.
#pragma once
#include <cstdint>
#include <string>

#include "ui/colors.h"
#include "ui/types.h"
#include "ui/zones.h"

// Most lines the message log keeps; the oldest goes first.
inline constexpr int MESSAGE_LOG_MAX_LINES = 240;

// Appends "> " and the message (leading blanks removed) to the message log
// shown on screen; an empty message adds nothing.  With DEBUG_TRACEMACRO on
// it first logs the trace line "TRACE: DialogMSG() " and the quoted message.
void DialogMSG(const std::string& msg);
// The text under the key in the standard message list ("GameData\messages.txt");
// empty when the key is absent.
std::string MsgString(const std::string& key);
// One random colour of the colour set as "red green blue"; "100 100 100" when
// the set has no colour.
std::string RandomColorString(int16_t colorSet);
// True when the tile lies in the map zone widened by 64 pixels on every side.
bool OnTheScreen(int16_t x, int16_t y);
// The same test on the gear's position; false for no gear or a removed one.
bool OnTheScreen(Gear* gear);
// Redraws the whole in-play screen: map, panels, clock and message log.
void SDLCombatDisplay(GameBoard* board);
// Presents the finished frame.
void HVFlip();
// Asked by the waiting play screen of the board on a frame tick: true when
// its picture may differ from the frame last presented (a key, the pointer,
// a message, a window event, an animation step in sight, another board or
// clock time); otherwise the tick counts as presented and the screen is not
// drawn again.  Front ends that repaint only what changes answer true.
bool FrameTickNeedsRedraw(GameBoard* board);
// Plays the attack-history animations of event n, blanks each entry used and
// answers whether there was at least one.
bool DisplayEffectAnimations(GameBoard* board, int16_t n);
// Plays the loaded sound of that file name; names shorter than 3 characters
// are ignored.
void PlaySoundEffect_Direct(const std::string& name);
// Marks a map tile for repainting after the gears on it changed.
void RedrawTile(GameBoard* board, int16_t x, int16_t y);
void RedrawTile(GameBoard* board, Gear* gear);
// Clears the whole screen.
void ClrScreen();
// Clears one zone of the screen.
void ClrZone(UIZone zone);
// Word-wrapped text in the zone, and the same centred in the zone.
void GameMsg(const std::string& text, UIZone zone, UIColor color);
void CMessage(const std::string& text, UIZone zone, UIColor color);
// Shows a string list (one paragraph per line) in the pager from the given
// line (-1 for the end) until the player leaves it.
void MoreText(SAtt* list, int16_t firstLine, RedrawProcedureType redraw);
