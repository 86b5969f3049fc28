// The argument kinds of the command words, the value words and the grab
// words: what each reads from the script text, in order.  The interpreter
// itself does not use this table; tools that walk scripts without running
// them (the data lint) do.  A test checks that every command word has a row.
#include "script/arenascript.h"

#include <string_view>

#include "core/texutil.h"

namespace {

struct ArgumentRow {
    std::string_view Word;
    std::string_view Kinds;
};

// Kinds are spelled as the header describes them.
constexpr ArgumentRow COMMAND_ARGUMENTS[] = {
    // exits, jumps and trigger control
    {"EXIT", "V"}, {"FORCEEXIT", "V"}, {"RETURN", ""}, {"BLOCK", ""}, {"ACCEPT", ""}, {"GOTO", "L"},
    // conditions
    {"IFGINPLAY", "E"}, {"IFGOK", "E"}, {"IFGEXISTS", "E"}, {"IFGSEXY", "E"}, {"IFGARCHENEMY", "E"},
    {"IFGARCHALLY", "E"}, {"IFFACTION", "V E"}, {"IFSCENE", "K E"}, {"IFKEYITEM", "V E"}, {"IF=", "V V E"},
    {"IF#", "V V E"}, {"IFG", "V V E"}, {"IFSTORYLESS", "E"}, {"IFYESNO", "Mmsg Mmsg Mmsg E"},
    {"IFNOOBJECTIONS", "W V E"},
    // message commands
    {"SETNPC", "V"}, {"PRINT", "Mmsg"}, {"ALERT", "Mmsg"}, {"MEMO", "Mmsg"}, {"NEWS", "Mmsg"}, {"EMAIL", "Mmsg"},
    {"HISTORY", "Mmsg"}, {"VMSG", "G V"},
    // attribute commands
    {"GADDNATT", "V V V"}, {"GSETNATT", "V V V"}, {"GADDSTAT", "V V"}, {"GSETSTAT", "V V"}, {"GSETSATT", "W K"},
    // gear placement commands
    {"DELETEGG", ""}, {"MOVEGG", "V"}, {"DEPLOYGG", "V"}, {"DEPLOYGGONMAP", ""}, {"DYNAGG", "V"}, {"GIVEGG", ""},
    {"GNEWPART", "K:Part"}, {"MECHAPRIZE", "K:Design"},
    // faction and team commands
    {"TORD", "V O"}, {"TREPUTATION", "V V V"}, {"SETSCENEFACTION", "V V"}, {"DELETEFACTION", "V"},
    // battle commands
    {"ATTACK", "V V"}, {"SALVAGE", ""}, {"RETREAT", "V"}, {"GRUNAWAY", ""}, {"AIRRAIDSIREN", ""}, {"BOMB", ""},
    // character development commands
    {"BONDWITH", "V"}, {"XPV", "V"}, {"GSKILLXP", "V V"}, {"GABSOLUTELEVEL", "V"}, {"GSKILLLEVEL", "V"},
    {"GMORALEDMG", "V"}, {"GMENTAL", ""}, {"GQUITLANCE", ""}, {"LOSERENOWN", ""},
    // scene and service commands
    {"SEEKTERR", "V"}, {"SHOP", "K"}, {"SCHOOL", "K"}, {"EXPRESSDELIVERY", ""}, {"SHUTTLESERVICE", ""},
    {"TIME", "V"}, {"TRANSFORM", "V"}, {"SEEKGATE", "V"}, {"TRIGGER", "W V"}, {"UPDATEPROPS", ""},
    {"MORETEXT", "K:Text"}, {"MOREMEMO", "W"}, {"DRAWTERR", "V V V"}, {"MAGICMAP", ""}, {"SOUNDEFFECT", "W"},
    // victory record
    {"VICTORY", ""},
    // chat commands
    {"SAY", "Mmsg"}, {"SAYANYTHING", ""}, {"COMPOSE", "W V K"}, {"NEWCHAT", ""}, {"NOJOIN", ""}, {"ENDCHAT", ""},
    {"ADDCHAT", "R"}, {"FORCECHAT", "V"},
    // stories and plot advancement
    {"ADVANCEPLOT", "V"}, {"ENDSTORY", ""}, {"PURGESTORY", ""}, {"STORYLINE", "K:Series E"},
    {"BATCHLOADPLOT", "K:Series V"}, {"XRANPLOT", "K:Series E"}, {"STARTSTORY", "K:Series E"},
    {"GLOBALSTORYPATTERN", "K K:Series"},
    // dynamic encounters
    {"NEWD", "V"}, {"LOADD", "K:Series"}, {"TSTOCKD", "V V"}, {"WMECHA", "V V"}, {"TMSTOCKD", "V V K"},
    {"ENCOUNTER", "V V K"},
};

struct CountRow {
    std::string_view Word;
    int Count;
};

// Value words and the value expressions each reads ("ESCENE" reads a
// plain number word, which a walk may take as one value).
constexpr CountRow VALUE_WORDS[] = {
    {"GNATT", 2},      {"GSTAT", 1},       {"FXPNEEDED", 1},   {"MAPTILE", 2},
    {"COMTIME", 0},    {"NEXTDAY", 0},     {"PCSKILLVAL", 1},  {"SCENEID", 0},
    {"GSCENE", 0},     {"FACMEM", 1},      {"FACSCENE", 1},    {"HOSTILEFACTIONS", 0},
    {"REACT", 0},      {"SKROLL", 1},      {"PCMEKS", 0},      {"THREAT", 2},
    {"*", 2},          {"WMTHREAT", 1},    {"REWARD", 2},      {"RANGE", 2},
    {"PCSCALE", 0},    {"ESCENE", 1},
};

// Grab words and the value expressions each reads.
constexpr CountRow GRAB_WORDS[] = {
    {"GRABSOURCE", 0}, {"GRABADVENTURE", 0}, {"GRABDYNAMIC", 0}, {"GRABCURRENTSCENE", 0}, {"GRABFACTION", 1},
    {"GRABSCENE", 1},  {"GRABNPC", 1},       {"GRABLOCAL", 1},   {"GRABTEAM", 1},         {"GRABITEM", 1},
    {"GRABCHATNPC", 0}, {"GRABPC", 0},       {"GRABPCPILOT", 0}, {"GRABPLOT", 0},         {"GRABSTORY", 0},
};

template <size_t N>
int CountOf(const CountRow (&table)[N], const std::string& word) {
    const std::string up = UpCase(word);
    for (const CountRow& row : table) {
        if (row.Word == up) return row.Count;
    }
    return -1;
}

}  // namespace

bool CommandArgumentKinds(const std::string& word, std::string& kinds) {
    const std::string up = UpCase(word);
    for (const ArgumentRow& row : COMMAND_ARGUMENTS) {
        if (row.Word == up) {
            kinds = std::string(row.Kinds);
            return true;
        }
    }
    kinds.clear();
    return false;
}

int CommandArgumentRows() { return static_cast<int>(std::size(COMMAND_ARGUMENTS)); }

int ValueWordArguments(const std::string& word) { return CountOf(VALUE_WORDS, word); }

int GrabWordArguments(const std::string& word) { return CountOf(GRAB_WORDS, word); }
