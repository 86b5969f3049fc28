// The in-memory window backend of the terminal: no window at all.  Keys are
// queued by the caller (each with its typed-character flag) and reach the
// key ring as a window's keyboard events would; delays are counted, not
// slept; paints and presents are counted.  When a key wait finds the queue
// empty, the starve handler decides: by default the quit message arrives, so
// a headless run never hangs.
#pragma once
#include <cstdint>
#include <string>

#include "gditerm/crtwindow.h"

namespace crtmem {

// The backend record, for SetCrtWindowBackend.
const CrtWindowBackend& Backend();
// Queues one key event: typed (a character message) or a special key.  A key
// typed ahead is already waiting when the program next looks (KeyPressed
// sees it, and discarding waiting keys drops it); any other key is typed
// while the program waits for one.
void QueueKey(uint8_t key, bool typed = true, bool ahead = false);
// Queues every byte of the text as typed characters.
void QueueText(const std::string& text);
// Keys still queued (not yet in the key ring).
int Pending();
// Counters since the last Reset.
int Presents();
int Paints();
int Delays();       // calls of Sleep
int DelayedMs();    // milliseconds asked for in all
// Called when a key wait finds nothing queued; returns true to let the quit
// message arrive (the default), false to keep waiting.
void SetStarveHandler(bool (*handler)());
// Called each time the program waits for a key (before a queued key is
// delivered), so a headless run can look at the screen then; none: nothing.
void SetKeyWaitHook(void (*hook)());
// Empties the queue, clears the counters and the quit state, restores the
// default starve handler; no key-wait hook.
void Reset();

}  // namespace crtmem
