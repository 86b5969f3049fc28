// Stand-ins, defined weak, for routines that other modules own: the game
// clock of the combat module and the conversation status panel of the front
// ends that do not draw it yet.  A module that defines the
// routine itself replaces the stand-in at link time; once every owner has
// its own, this file goes.
#include "board/locale.h"
#include "script/interact.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

// The clock moves; nothing else happens while time is skipped here.
__attribute__((weak)) void QuickTime(GameBoard* GB, int32_t Time) {
    if (GB != nullptr && Time > 0) GB->ComTime += Time;
}

__attribute__((weak)) void DisplayInteractStatus(GameBoard*, Gear*, int16_t React, int16_t) { CHAT_REACT = React; }
