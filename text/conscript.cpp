// Key names of the text programs' scripted keys.
#include "text/conscript.h"

#include <cstdlib>

#include "core/errmsg.h"
#include "core/texutil.h"
#include "ui/keys.h"

namespace {

// Turns the written name of a key into its key code and tells whether it counts as a typed
// character or a special key. CellKeyOfName tries single characters, control combinations, the
// name table and function keys in that order, and the first form that fits decides. Problem lines
// go to the error log through ErrorMessage.
struct NamedKey {
    const char* Name;
    uint8_t Key;
    bool Typed;
};

// Keys with a character message are typed; the others come as the codes of
// the special keys.
constexpr NamedKey NAMED_KEYS[] = {
    {"Return", KBD_RET, true},      {"Enter", KBD_RET, true},        {"Escape", KBD_ESC, true},
    {"Backspace", KBD_BS, true},    {"Tab", KBD_TAB, true},          {"Space", ' ', true},
    {"Up", KBD_UP, false},          {"Down", KBD_DOWN, false},       {"Left", KBD_LEFT, false},
    {"Right", KBD_RIGHT, false},    {"Home", KBD_HOME, false},       {"End", KBD_END, false},
    {"PageUp", KBD_PGUP, false},    {"PageDown", KBD_PGDN, false},   {"Insert", KBD_INSERT, false},
    {"Delete", KBD_DELETE, false},  {"Keypad 5", KBD_KP5, false},    {"Clear", KBD_KP5, false},
    {"Keypad 1", KBD_END, false},   {"Keypad 2", KBD_DOWN, false},   {"Keypad 3", KBD_PGDN, false},
    {"Keypad 4", KBD_LEFT, false},  {"Keypad 6", KBD_RIGHT, false},  {"Keypad 7", KBD_HOME, false},
    {"Keypad 8", KBD_UP, false},    {"Keypad 9", KBD_PGUP, false},   {"Keypad 0", KBD_INSERT, false},
    {"Keypad .", KBD_DELETE, false}, {"Keypad Enter", KBD_RET, true},
};

}  // namespace

// On false, key and typed are left as they were. A single character stands for itself with its
// case kept, so "F" is the letter and not a function key.
bool CellKeyOfName(const std::string& name, uint8_t& key, bool& typed) {
    if (name.size() == 1) {
        key = (uint8_t)name[0];
        typed = true;
        return true;
    }
    if (name.size() == 6 && UpCase(name.substr(0, 5)) == "CTRL+") {
        const char c = name[5];
        const char lower = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
        // Letters map to 1 to 26 in either case: "Ctrl+C" gives 3. Any other sixth character fails
        // at once.
        if (lower < 'a' || lower > 'z') return false;
        key = (uint8_t)(lower - 'a' + 1);
        typed = true;
        return true;
    }
    if (UpCase(name) == "CTRL+RETURN") {
        key = KBD_LF;
        typed = true;
        return true;
    }
    for (const NamedKey& k : NAMED_KEYS) {
        if (UpCase(name) == UpCase(k.Name)) {
            key = k.Key;
            typed = k.Typed;
            return true;
        }
    }
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        const long n = std::strtol(name.c_str() + 1, nullptr, 10);
        // "F12" gives KBD_F1 + 11. Text without leading digits converts to 0 and is refused by the
        // lower limit.
        if (n >= 1 && n <= 20) {
            key = (uint8_t)(KBD_F1 + n - 1);
            typed = false;
            return true;
        }
    }
    return false;
}

void ReportScriptedKeyProblem(const std::string& line) { ErrorMessage(line); }
