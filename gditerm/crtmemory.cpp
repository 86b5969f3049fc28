// The in-memory window backend: a queue of key events in place of a window's
// message queue, counters in place of painting and sleeping.
#include "gditerm/crtmemory.h"

#include <deque>
#include <utility>

#include "core/errmsg.h"
#include "gditerm/w32crt.h"

namespace crtmem {
namespace {

struct QueuedKey {
    uint8_t key;
    bool typed;
    bool ahead;
};
std::deque<QueuedKey> queue;
int presents = 0, paints = 0, delays = 0, delayedMs = 0;
bool quit = false;
bool DefaultStarve() { return true; }
bool (*starve)() = DefaultStarve;
void (*waitHook)() = nullptr;

bool Open(int16_t, int16_t) {
    quit = false;
    return true;
}
void Paint(int16_t, int16_t, int16_t, int16_t) { ++paints; }
void Present() { ++presents; }
void CursorBlock(int16_t, int16_t, uint8_t) {}

void Deliver() {
    crt::KeyBufPut(queue.front().key, queue.front().typed);
    queue.pop_front();
}

// A poll sees only keys already typed.
void PumpOne() {
    if (!queue.empty() && queue.front().ahead) Deliver();
}

bool PumpAll(int16_t waitMs) {
    if (quit) return false;
    if (waitHook != nullptr) waitHook();
    if (queue.empty()) {
        if (starve()) {
            quit = true;
            return false;
        }
        ++delays;
        delayedMs += waitMs;
        return true;
    }
    // Everything typed ahead arrives at once; otherwise the player types the
    // next key while the program waits.
    if (!queue.front().ahead) {
        Deliver();
        return true;
    }
    while (!queue.empty() && queue.front().ahead) Deliver();
    return true;
}

bool QuitArrived() { return quit; }

void Sleep(int16_t ms) {
    ++delays;
    delayedMs += ms;
}

void MessageBox(const std::string& text, const std::string& caption) {
    ErrorMessage_Fork(caption + ": " + text);
}

void Close() { quit = true; }

const CrtWindowBackend backend{Open, Paint, Present, CursorBlock, PumpOne, PumpAll, QuitArrived, Sleep, MessageBox, Close};

}  // namespace

const CrtWindowBackend& Backend() { return backend; }

void QueueKey(uint8_t key, bool typed, bool ahead) { queue.push_back(QueuedKey{key, typed, ahead}); }

void QueueText(const std::string& text) {
    for (char c : text) QueueKey((uint8_t)c, true);
}

int Pending() { return (int)queue.size(); }
int Presents() { return presents; }
int Paints() { return paints; }
int Delays() { return delays; }
int DelayedMs() { return delayedMs; }

void SetStarveHandler(bool (*handler)()) { starve = handler != nullptr ? handler : DefaultStarve; }

void SetKeyWaitHook(void (*hook)()) { waitHook = hook; }

void Reset() {
    waitHook = nullptr;
    queue.clear();
    presents = paints = delays = delayedMs = 0;
    quit = false;
    starve = DefaultStarve;
}

}  // namespace crtmem

