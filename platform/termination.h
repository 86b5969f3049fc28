// The system's requests to end the program (SIGTERM, SIGINT): noted by a
// signal handler and acted on by the program's own loop, so that the game
// ends as after "Quit Game", its configuration written.
#pragma once

// Installs the handlers of SIGTERM and SIGINT (before the video system
// starts, which then leaves them in place).  The handler only notes the
// request; `orderly` runs at the next PlatformHandleTermination (called by
// the input loop while it waits), and `fallback` runs on a watch thread
// when no loop has taken the request after a second (a screen that waits
// elsewhere); both are expected to end the program.
void PlatformInstallTerminationHandlers(void (*orderly)(int signal), void (*fallback)(int signal));
// The signal number of a pending request; 0 when there is none.
int PlatformTerminationRequested();
// Runs the orderly routine once when a request is pending.
void PlatformHandleTermination();
