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
// The pending notices, oldest first.
const std::vector<std::string>& PendingTitleNotices();
// The pending notices, oldest first; none are left pending.
std::vector<std::string> TakeTitleNotices();
// Forgets every pending notice (for tests).
void ClearTitleNotices();
