// The message log: the running record of play ("> " lines), at most
// CONSOLE_HISTORY_LENGTH live lines, oldest first, shown at the bottom of
// the in-play screen by RedrawConsole.
#include <algorithm>
#include <vector>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"

namespace {


}  // namespace

// Turns messages into log lines and paints the newest ones. Text is trimmed, dropped if nothing
// remains, prefixed and then cut, so the prefix counts towards MAX_TEXT_LENGTH. Storing a line
// only marks the screen changed; it appears when RedrawConsole next runs, which wraps the log
// afresh each time.
void DialogMSG(const std::string& msg) {
    if (DEBUG_TRACEMACRO) ErrorMessage_Fork("TRACE: DialogMSG() \"" + msg + "\"");
    std::string line = msg;
    DeleteWhiteSpace(line);
    if (line.empty()) return;
    line = "> " + line;
    line = CutText(line, MAX_TEXT_LENGTH);
    // Room is made before the append, and one removal is enough because each call adds one line.
    if (NumSAtts(CONSOLE_HISTORY) >= CONSOLE_HISTORY_LENGTH) {
        RemoveSAtt(CONSOLE_HISTORY, RetrieveSAtt(CONSOLE_HISTORY, 1));
        PurgeSAtt(CONSOLE_HISTORY);
    }
    StoreSAtt(CONSOLE_HISTORY, line);
    MarkScreenChanged();
}

void RedrawConsole() {
    if (GAME_RENDERER == nullptr || GAME_FONT == nullptr) return;
    const int skip = TTF_FontLineSkip(GAME_FONT);
    if (skip <= 0) return;
    SDL_RenderSetClipRect(GAME_RENDERER, &ZONE_DIALOG);
    // The extra row fills the partial space at the top: height 110 with skip 20 gives 6 rows, the
    // topmost starting 10 pixels above the zone and clipped.
    int n = ZONE_DIALOG.h / skip + 1;

    // Wrap only the tail of the log: no more log lines than display lines
    // can be shown.
    const int count = NumSAtts(CONSOLE_HISTORY);
    const TextMeasure measure = FontMeasure(GAME_FONT);
    std::vector<std::string> display;
    for (int i = std::max(1, count - n + 1); i <= count; ++i) {
        for (std::string& line : WrapText(ConsoleLine(i), (int16_t)ZONE_DIALOG.w, measure)) {
            if (!line.empty()) display.push_back(std::move(line));
        }
    }
    if ((int)display.size() < n) n = (int)display.size();
    const SDL_Color color = ColorOf(UIColor::InfoGreen);
    for (int k = 1; k <= n; ++k) {
        const std::string& line = display[display.size() - (size_t)n + (size_t)k - 1];
        // Rows are placed from the bottom edge up, so the newest (k = n) sits one skip above it.
        const SDL_Rect dest{ZONE_DIALOG.x, ZONE_DIALOG.y + ZONE_DIALOG.h - (n - k + 1) * skip, 0, 0};
        QuickText(line, dest, color);
    }
    SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

uint8_t EndOfGameMoreKey() {
    DialogMSG(I18N_MsgString("EndOfGameMoreKey", "Hit space bar"));
    // Every other code, time events included, is discarded; a right click is returned as KBD_BS.
    for (;;) {
        uint8_t key = RPGKey();
        if (key == RPK_RIGHTBUTTON) key = KBD_BS;
        if (key == ' ' || key == KBD_ESC || key == KBD_BS) return key;
    }
}

void ClearConsoleHistory() { DisposeSAtt(CONSOLE_HISTORY); }

int NumConsoleLines() { return NumSAtts(CONSOLE_HISTORY); }

std::string ConsoleLine(int n) {
    const SAtt* node = RetrieveSAtt(CONSOLE_HISTORY, (int16_t)n);
    return node != nullptr ? node->Info : std::string();
}
