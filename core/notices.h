// Notices kept for the next title screen.  A mode of the title menu that
// refuses a damaged file, and a start-up step that cannot read its file,
// tell the player where no screen shows the message log (the title loop
// empties it, and at start-up no screen exists yet); each pass of the title
// loop shows the pending notices, one framed box each, before its menu.
#pragma once
#include <string>
#include <vector>

// Keeps the notice for the next title screen; an empty text is ignored.
void QueueTitleNotice(const std::string& text);
// Puts the message in the message log and keeps it for the next title
// screen: the refusal that ends a mode of the title menu.
void TellOnTitle(const std::string& msg);
// The pending notices, oldest first.
const std::vector<std::string>& PendingTitleNotices();
// The pending notices, oldest first; none are left pending.
std::vector<std::string> TakeTitleNotices();
// Forgets every pending notice (for tests).
void ClearTitleNotices();
