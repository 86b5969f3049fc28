// A stand-in, defined weak, for the game clock of the combat module: a
// module that defines the routine itself replaces it at link time; once it
// has its own, this file goes.
#include "board/locale.h"
#include "script/interact.h"

// The clock moves; nothing else happens while time is skipped here.
__attribute__((weak)) void QuickTime(GameBoard* GB, int32_t Time) {
    if (GB != nullptr && Time > 0) GB->ComTime += Time;
}
