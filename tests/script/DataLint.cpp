// The shipped story data kept whole: the conversation and script lists have
// their sizes and keys, and every script of the data is walked word by word
// with the argument kinds of the command table (nothing is run).  A walk
// checks that message numbers, replies, labels and string keys exist on the
// gear the script belongs to, that standard message keys exist, and that
// the patterns and names scripts give find their files and parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

namespace fs = std::filesystem;

using Keys = std::map<std::string, std::string>;  // upper-cased key -> text

// The shipped data files are read into maps from upper-cased key to text, the first of two equal
// keys winning, and the tests compare those maps with what the scripts ask for. ScriptWalker reads
// a script word by word, using the engine's own macro and argument tables, and collects problems
// as text without running anything. WalkAll applies it to one set of keys and WalkTree to every
// gear of a loaded file. A test passes when the joined problem list is empty, so a failure prints
// all the findings at once.
void AddKeys(Keys& keys, SAttPtr list, bool skipHeader = false) {
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        if (skipHeader && s == list) continue;
        const std::string key = UpCase(RetrieveAPreamble(s->Info));
        if (!key.empty() && keys.find(key) == keys.end()) keys[key] = RetrieveAString(s->Info);
    }
}

// The texts are copied into the map, so the loaded list can be freed at once. An empty list gives
// an empty map, which later shows up as missing keys.
Keys StringListKeys(const std::string& file) {
    SAttPtr list = LoadStringList(file);
    Keys keys;
    AddKeys(keys, list);
    DisposeSAtt(list);
    return keys;
}

int CountLines(const std::string& file) {
    SAttPtr list = LoadStringList(file);
    int n = 0;
    for (SAttPtr s = list; s != nullptr; s = s->Next) ++n;
    DisposeSAtt(list);
    return n;
}

// The pattern may hold wildcards, and one matching file is enough.
bool HasFile(const std::string& pattern) {
    SAttPtr files = CreateFileList(pattern);
    const bool found = files != nullptr;
    DisposeSAtt(files);
    return found;
}

// A standard item, monster or archetype of that name.
bool IsPartName(const std::string& name) {
    // These loaders stay quiet when the name is unknown. That matters because two are expected to
    // miss before the third finds it, and the data tests fail on errors in the log. A gear that is
    // found belongs to the caller and is freed here.
    for (auto load : {LoadNewSTC_withoutErrorCheck, LoadNewMonster_withoutErrorCheck, LoadNewNPC_withoutErrorCheck}) {
        GearPtr g = load(name);
        if (g != nullptr) {
            DisposeGear(g);
            return true;
        }
    }
    return false;
}

// Attributes that hold texts or data, never scripts.
bool IsTextKey(const std::string& key) {
    // The key must already be upper-cased, as the names are compared exactly.
    static const std::set<std::string> plain = {
        "NAME",     "NAME_I18N", "NAME_RENAME", "NAME2",   "DESIG",      "DESIG_I18N", "DESIG_REDESIG", "DESC",
        "TYPE",     "JOB",       "RUMOR",       "PLACE",   "KEYWORDS",   "TEAMDATA",   "MECHA",         "MAP",
        "SPECIAL",  "ROGUECHAR", "ROGUECHAR2",  "MEMO",    "NEWS",       "EMAIL",      "HISTORY",       "SDL_SPRITE",
        "SDL_SPRITE2", "SDL_PORTRAIT", "SDL_COLORS", "ELEMENT", "HOME"};
    if (plain.count(key) != 0) return true;
    // These begin numbered families, so MSG covers MSG1 as well as MSG1_2.
    for (const char* head : {"MSG", "PROMPT", "ELEMENT", "FACRANK_"}) {
        if (key.rfind(head, 0) == 0) return true;
    }
    return false;
}

// Walks scripts of one gear (its keys) and writes what is wrong.
class ScriptWalker {
public:
    // The key maps and the problem list are held by reference and must outlive the walker.
    ScriptWalker(const Keys& keys, const Keys& standard, std::string where, std::vector<std::string>& problems)
        : keys_(keys), standard_(standard), where_(std::move(where)), problems_(problems) {}

    // The keys of strings the scripts named (texts and patterns, not
    // scripts).
    std::set<std::string> Named;

    // The text is a copy that is eaten from the front. A word is tried as a script macro, then as
    // a grab word, then as a command, and each kind takes its own arguments before the next word
    // is read.
    void Walk(const std::string& key, std::string text) {
        key_ = key;
        // This counts all expansions in one script, not how deeply they nest. A macro that leads
        // back to itself would keep refilling the text, and the limit of 100 ends that.
        int expansions = 0;
        while (true) {
            const std::string word = ExtractWord(text);
            if (word.empty()) break;
            const std::string up = UpCase(word);
            std::string expansion;
            if (FindMacro(Script_Macros, up, expansion)) {
                if (++expansions > 100) {
                    Problem("macros expand without end");
                    break;
                }
                // The expansion goes to the front of the remaining text, so its words are read
                // next by this same loop.
                InitiateMacro(text, expansion);
                continue;
            }
            // A negative count means the word is not a grab word; 0 is a grab word without
            // arguments.
            const int grab = GrabWordArguments(up);
            if (grab >= 0) {
                for (int i = 0; i < grab; ++i) SkipValue(text, 0, nullptr);
                continue;
            }
            std::string kinds;
            if (!CommandArgumentKinds(up, kinds)) {
                Problem("unknown word " + Quoted(word));
                // The number of arguments of an unknown word is not known either, so the walk
                // simply goes on with the next word.
                continue;
            }
            // After a jump the remaining words are not reached, so they are not checked.
            if (!ReadArguments(up, kinds, text)) break;
        }
    }

private:
    const Keys& keys_;
    const Keys& standard_;
    std::string where_;
    std::string key_;
    std::vector<std::string>& problems_;

    void Problem(const std::string& what) { problems_.push_back(where_ + " " + key_ + ": " + what); }

    // A key with an empty text counts as absent, because there is nothing to print or run under
    // it.
    bool Has(const std::string& key) const {
        const auto it = keys_.find(UpCase(key));
        return it != keys_.end() && !it->second.empty();
    }
    std::string Text(const std::string& key) const {
        const auto it = keys_.find(UpCase(key));
        return it == keys_.end() ? std::string() : it->second;
    }
    // "msg"+n itself or one of its variants "msg"+n+"_"+m.
    bool HasMessage(const std::string& head, int32_t n) const {
        const std::string key = UpCase(head) + BStr(n);
        if (Has(key)) return true;
        // The map is sorted, so the first key at or after "MSG3_" is a variant of message 3 if
        // there is one. The prefix test then rules out an unrelated key that merely sorts later.
        const auto it = keys_.lower_bound(key + "_");
        return it != keys_.end() && it->first.rfind(key + "_", 0) == 0;
    }

    // Skips one value expression; true with the number when it is a
    // literal one.
    bool SkipValue(std::string& text, int depth, int32_t* literal) {
        // Value macros and nested value words call this method again. The limit stops a macro that
        // leads back to itself, and clearing the text ends the whole walk instead of reporting
        // every leftover word.
        if (depth > 64) {
            Problem("value nested without end");
            text.clear();
            return false;
        }
        const std::string word = UpCase(ExtractWord(text));
        if (word.empty()) {
            Problem("a value is missing");
            return false;
        }
        std::string expansion;
        // A macro's result is not known without running it, so its expansion is checked as a value
        // but not reported as a literal.
        if (FindMacro(Value_Macros, word, expansion)) {
            InitiateMacro(text, expansion);
            SkipValue(text, depth + 1, nullptr);
            return false;
        }
        int n = ValueWordArguments(word);
        if (n < 0) {
            // A grab word may stand before a value. In "GRABSOURCE GNATT 0 1" the grab takes no
            // argument, then one value follows: GNATT with its own two arguments.
            const int grab = GrabWordArguments(word);
            if (grab >= 0) {
                for (int i = 0; i < grab; ++i) SkipValue(text, depth + 1, nullptr);
                n = 1;  // the value read after the grab
            }
        }
        if (n >= 0) {
            for (int i = 0; i < n; ++i) SkipValue(text, depth + 1, nullptr);
            return false;
        }
        const char head = word[0];
        const std::string rest = word.substr(1);
        // These one-letter heads are written against the value they act on. For "-2" the "2" is
        // put back in front of the text and read as a value of its own. The result is not a
        // literal, so a negative number is not looked up as a message.
        if (head == 'D' || head == '-' || FindMacro(Value_Macros, std::string(1, head), expansion)) {
            text = rest + " " + text;
            if (head != 'D' && head != '-') InitiateMacro(text, expansion);
            SkipValue(text, depth + 1, nullptr);
            return false;
        }
        // The heads ?, T and @ stand for values found only while a script runs, so nothing about
        // them can be checked here.
        if (head == '?' || head == 'T' || head == '@') return false;
        std::string number = word;
        const int32_t value = ExtractValue(number);
        // ExtractValue gives 0 for a word that is no number, so 0 is accepted only when the word
        // is written exactly "0".
        if (value == 0 && word != "0") Problem("not a value: " + Quoted(word));
        if (literal != nullptr) *literal = value;
        return true;
    }

    std::string NamedKey(std::string& text, const std::string& kind) {
        const std::string key = ExtractWord(text);
        if (key.empty()) {
            Problem("a string key is missing");
            return "";
        }
        // The key is noted before its text is looked up, so WalkAll will treat the string as data
        // even when the lookups below find a problem.
        Named.insert(UpCase(key));
        const std::string value = Text(key);
        if (value.empty()) {
            Problem("no string under " + Quoted(key));
            return "";
        }
        // The kind tells what the text must lead to: a file pattern under Series or Design, one
        // exact file, or the name of a part. Plain K asks only that the text exists.
        if (kind == "K:Series" && !HasFile("Series\\" + value)) Problem("no series file matches " + Quoted(value));
        if (kind == "K:Design" && !HasFile("Design\\" + value)) Problem("no design file matches " + Quoted(value));
        if (kind == "K:Text" && !fs::exists(hvtest::DataDir() + "/Series/" + value)) {
            Problem("no series text " + Quoted(value));
        }
        if (kind == "K:Part" && !IsPartName(value)) Problem("no item, monster or archetype " + Quoted(value));
        return value;
    }

    void Label(const std::string& label) {
        if (label.empty()) {
            Problem("a label is missing");
        } else if (!Has(label)) {
            Problem("no label " + Quoted(label));
        }
    }

    // A handler that queues its own trigger would run on for ever.
    bool QueuedTrigger(std::string& text) {
        const std::string base = ExtractWord(text);
        int32_t n = 0;
        if (base.empty()) Problem("TRIGGER lacks a word");
        // The full trigger name is the word followed by the number, so under GOAL5 the words
        // "TRIGGER Goal 5" match. A number that is not literal cannot be compared and passes.
        if (SkipValue(text, 0, &n) && UpCase(base + BStr(n)) == UpCase(key_)) Problem("TRIGGER queues its own trigger");
        return true;
    }

    // False when the rest of the text is not run (a jump).
    bool ReadArguments(const std::string& cmd, const std::string& kinds, std::string& text) {
        if (cmd == "TRIGGER") return QueuedTrigger(text);
        // The kinds are letters read in step with the script text: V a value, W a word, L a jump
        // to a label, E an optional ELSE with its label, M a message number, R a reply number, G a
        // standard message, O a team order and K a string key.
        std::string rest = kinds;
        while (true) {
            const std::string kind = ExtractWord(rest);
            if (kind.empty()) break;
            int32_t n = 0;
            if (kind == "V") {
                SkipValue(text, 0, nullptr);
            } else if (kind == "W") {
                if (ExtractWord(text).empty()) Problem(cmd + " lacks a word");
            } else if (kind == "L") {
                Label(ExtractWord(text));
                // A jump ends the reading even when its label is missing, since the words after it
                // are not run either way.
                return false;
            } else if (kind == "E") {
                // The next word is read from a copy. If it is not ELSE it belongs to the next
                // command and must stay in the text.
                std::string peek = text;
                if (UpCase(ExtractWord(peek)) == "ELSE") {
                    text = peek;
                    Label(ExtractWord(text));
                }
            } else if (kind.rfind("M", 0) == 0) {
                // What follows the M is the head of the message key, so the kind "Mmsg" with the
                // number 3 looks for msg3 or a variant of it.
                if (SkipValue(text, 0, &n) && !HasMessage(kind.substr(1), n)) {
                    Problem(cmd + " " + BStr(n) + ": no " + kind.substr(1) + BStr(n));
                }
            } else if (kind == "R") {
                // A reply needs two strings: PROMPTn is what the menu shows and RESULTn is what
                // runs when it is chosen. Each missing one is reported by itself.
                if (SkipValue(text, 0, &n)) {
                    if (!HasMessage("PROMPT", n)) Problem(cmd + " " + BStr(n) + ": no PROMPT" + BStr(n));
                    if (!Has("RESULT" + BStr(n))) Problem(cmd + " " + BStr(n) + ": no RESULT" + BStr(n));
                }
            } else if (kind == "G") {
                const std::string key = ExtractWord(text);
                const auto it = standard_.find(UpCase(key));
                if (it == standard_.end() || it->second.empty()) Problem("no standard message " + Quoted(key));
            } else if (kind == "O") {
                const std::string order = UpCase(ExtractWord(text));
                // The count of values depends on the order word: GO takes two, as in "TORD 2 GO 5
                // 5". An unknown order gives a negative count and no value is skipped.
                const int values = TeamOrderArguments(order);
                if (values < 0) Problem("no team order " + Quoted(order));
                for (int i = 0; i < values; ++i) SkipValue(text, 0, nullptr);
            } else if (kind.rfind("K", 0) == 0) {
                NamedKey(text, kind);
            }
        }
        return true;
    }
};

// The keys a gear's scripts can read: its own strings, then, for a
// metaterrain gear, its kind's defaults.
Keys GearKeys(GearPtr g, const std::map<int, Keys>& meta) {
    Keys keys;
    AddKeys(keys, g->SA);
    if (g->G == GG_METATERRAIN) {
        const auto it = meta.find(g->S);
        if (it != meta.end()) {
            // emplace leaves an existing key alone, so the gear's own string wins over the default
            // of its kind.
            for (const auto& [k, v] : it->second) keys.emplace(k, v);
        }
    }
    return keys;
}

// Walks every script of the key set: first to learn which strings the
// scripts name (those are data), then the rest as scripts.
void WalkAll(const Keys& keys, const Keys& standard, const std::string& where, std::vector<std::string>& problems,
             const std::set<std::string>& own = {}) {
    // The first pass also reads data strings as if they were scripts, so the problems it meets
    // mean nothing and are thrown away. Only the names it gathers are kept.
    std::vector<std::string> ignored;
    ScriptWalker probe(keys, standard, where, ignored);
    for (const auto& [k, v] : keys) {
        if (!IsTextKey(k) && (own.empty() || own.count(k) != 0)) probe.Walk(k, v);
    }
    ScriptWalker walker(keys, standard, where, problems);
    for (const auto& [k, v] : keys) {
        if (IsTextKey(k) || probe.Named.count(k) != 0) continue;
        // An empty set means that every key is to be walked. Otherwise the other keys serve for
        // lookups only.
        if (!own.empty() && own.count(k) == 0) continue;
        walker.Walk(k, v);
    }
}

void WalkTree(GearPtr list, const std::map<int, Keys>& meta, const Keys& standard, const std::string& file,
              std::vector<std::string>& problems) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        const Keys keys = GearKeys(g, meta);
        // Only the gear's own strings are its scripts; defaults are
        // walked with their metaterrain file.
        std::set<std::string> own;
        for (SAttPtr s = g->SA; s != nullptr; s = s->Next) own.insert(UpCase(RetrieveAPreamble(s->Info)));
        // A gear without strings is passed over here. Its empty set would make WalkAll walk all
        // the defaults of its kind under this gear's name.
        if (!own.empty()) WalkAll(keys, standard, file + " \"" + GearName(g) + "\"", problems, own);
        // The parts and the contents are separate lists of the same kind, and scripts may sit on
        // gears at any depth of either.
        WalkTree(g->SubCom, meta, standard, file, problems);
        WalkTree(g->InvCom, meta, standard, file, problems);
    }
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Both ends are included: Range("MSG", 1, 5) gives MSG1 to MSG5.
std::vector<std::string> Range(const std::string& head, int from, int to, const std::string& tail = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(head + BStr(i) + tail);
    return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The keys of notes on conversation texts: small talk, the enemy and ally
// hooks.
std::vector<std::string> ChatKeys() {
    std::vector<std::string> keys = Range("TRAITCHAT_Lead", 1, 7);
    for (const char* h : {"TRAITCHAT_Like", "TRAITCHAT_Hate", "TRAITCHAT_Ehhh", "CHAT_Skill19_", "CHAT_Skill27_"}) {
        Append(keys, Range(h, 1, 3));
    }
    Append(keys, {"EHook_Greeting", "EHook_R_1", "EHOOK_R_2", "EHOOK_R_3", "EHOOK_Msg5"});
    for (const char* h : {"EHOOK_Msg2_", "EHOOK_Msg3_", "EHOOK_Msg4_", "EHOOK_P_1_", "EHOOK_P_2_", "EHOOK_P_3_",
                          "EHOOK_PCRA_", "AHOOK_P_1_"}) {
        Append(keys, Range(h, 1, 5));
    }
    // Seven traits with two sides and three variants each make 42 keys, from EHOOK_Trait_1_1_1 to
    // EHOOK_Trait_7_2_3.
    for (int t = 1; t <= 7; ++t) {
        for (int side = 1; side <= 2; ++side) Append(keys, Range("EHOOK_Trait_" + BStr(t) + "_" + BStr(side) + "_", 1, 3));
    }
    for (const char* h : {"EHOOK_AreAllies_", "EHOOK_AreEnemies_", "EHOOK_AreNeutral_", "EHOOK_Like_", "EHOOK_Ehhh_",
                          "EHOOK_Hate_", "AHOOK_MSG1_", "AHOOK_MSG2_"}) {
        Append(keys, Range(h, 1, 3));
    }
    Append(keys, {"AHOOK_Greeting", "AHOOK_R_1"});
    return keys;
}

// The 39 gender-trait keys.
std::vector<std::string> GenderTraitKeys() {
    std::vector<std::string> keys;
    for (int t = 1; t <= 7; ++t) {
        for (const char* sign : {"+", "-"}) {
            // Good renown does not lead in the choice of a gender-trait key, so no text is asked
            // for it. That leaves 13 pairs of trait and sign, each with three ages.
            if (t == 6 && std::string(sign) == "+") continue;
            for (const char* age : {"", "O", "Y"}) keys.push_back("PGT" + BStr(t) + sign + age);
        }
    }
    return keys;
}

std::vector<std::string> StandardMessageKeys() {
    std::vector<std::string> keys = {"AS_EMail", "AS_XPV",       "BONDING_LOVE", "BONDING_ALLY", "JOIN_REFUSE",
                                     "JOIN_BUSY", "JOIN_NOPOINT", "JOIN_JOIN",    "QUIT_LANCE",   "INFO_XP",
                                     "INFO_XPLeft", "INFO_Credits", "FACRANK_0",  "HISTORY_AnnounceVictory"};
    Append(keys, Range("STATRANK", 0, 7));
    Append(keys, Range("TALENT", 1, 28));
    Append(keys, Range("TALENTDESC", 1, 28));
    // Each head has a text for the four steps from 0 to 3.
    for (const char* h : {"SPR_", "OPR_", "PPR_"}) Append(keys, Range(h, 0, 3));
    Append(keys, Range("FacRank_", 0, 8));
    return keys;
}

std::vector<std::string> LanguageMessageKeys() {
    std::vector<std::string> keys = {
        "ProcessNewChat_Chat", "ProcessNewChat_Join", "ProcessNewChat_Quit_Lance", "ProcessNewChat_Goodbye",
        "ProcessVictory_History_Faction", "ProcessVictory_History_Traits", "ProcessVictory_History_Skills",
        "INTERACT_BLOWOFF", "DoTraitChatter_Sentence_Pattern", "PersonalizeGenderTraits_Default_I",
        "PersonalizeGenderTraits_Default_You", "CreateRumorList_ExtractData_Series", "CREATERUMORLIST_YOUARE1",
        "CREATERUMORLIST_YOUARE2", "CREATERUMORLIST_YOUARE3", "CREATERUMORLIST_RUMOR_TownFac", "FACTION_IS_INACTIVE",
        "CreateRumorList_RUMOR_Membership", "EndOfGameMoreKey_Hit_space_bar", "MoreText_Prompt", "TIMESTRING"};
    // Four kinds of memo with three texts each give 12 keys, such as BrowseMemoType_MEMO_None.
    for (const char* kind : {"MEMO", "NEWS", "EMAIL", "HISTORY"}) {
        for (const char* what : {"_None", "_Next", "_Prev"}) keys.push_back(std::string("BrowseMemoType_") + kind + what);
    }
    return keys;
}

// The missing keys come back in the order and spelling of the wanted list, though the lookup is
// upper-cased. A key with an empty text is missing too.
std::vector<std::string> MissingKeys(const Keys& keys, const std::vector<std::string>& wanted) {
    std::vector<std::string> missing;
    for (const std::string& k : wanted) {
        const auto it = keys.find(UpCase(k));
        if (it == keys.end() || it->second.empty()) missing.push_back(k);
    }
    return missing;
}

// A macro list: each expansion must not name its own macro (it would expand
// for ever), and value macros need names longer than one letter (a
// one-letter name captures every word that begins with it).
std::vector<std::string> MacroProblems(const std::string& file, bool values) {
    std::vector<std::string> problems;
    SAttPtr list = LoadStringList(file);
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        const std::string name = UpCase(RetrieveAPreamble(s->Info));
        std::string rest = RetrieveAString(s->Info);
        if (values && name.size() < 2) problems.push_back(file + ": one-letter value macro " + name);
        while (true) {
            const std::string w = UpCase(ExtractWord(rest));
            if (w.empty()) break;
            // This sees a macro that names itself directly. A circle through several macros shows
            // up in the walk instead, by its limits on expansion and depth.
            if (w == name) problems.push_back(file + ": macro " + name + " names itself");
        }
    }
    DisposeSAtt(list);
    return problems;
}

// The pictures the gears of a list name (a map sheet, the sheet of each
// form a gear changes into, a portrait or large picture) are in Image/.
void PictureProblems(GearPtr list, const std::string& file, std::vector<std::string>& problems) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        for (SAttPtr s = g->SA; s != nullptr; s = s->Next) {
            const std::string key = UpCase(RetrieveAPreamble(s->Info));
            // The last test is for a prefix, as the name of the form follows it. An empty picture
            // name is passed over here; whether a design must have one is checked by the test that
            // calls this.
            if (key != "SDL_SPRITE" && key != "SDL_PORTRAIT" && key.rfind("TRANSFORM_SDL_SPRITE_", 0) != 0) continue;
            const std::string picture = RetrieveAString(s->Info);
            if (!picture.empty() && !hvtest::Exists("Image/" + picture))
                problems.push_back(file + ": " + GearName(g) + " " + key + " <" + picture + "> is not in Image/");
        }
        PictureProblems(g->SubCom, file, problems);
        PictureProblems(g->InvCom, file, problems);
    }
}

class DataLint : public ::testing::Test {
protected:
    // Sound standard messages and the defaults of the 14 metaterrain kinds are needed by nearly
    // every walk, so they are loaded before each test.
    void SetUp() override {
        standard = StringListKeys("GameData\\messages.txt");
        for (int m = 1; m <= 14; ++m) meta[m] = StringListKeys("GameData\\meta" + BStr(m) + ".txt");
    }
    hvtest::SceneHarness h;
    Keys standard;
    std::map<int, Keys> meta;
};

TEST_F(DataLint, ConversationListsHaveTheirSizesAndKeys) {
    for (const char* f : {"nouns", "adjectives", "phrases", "i18n_modifier"}) {
        // These are lower bounds, so lists may grow without a change here.
        EXPECT_GE(CountLines(std::string("GameData\\") + f + ".txt"), 15) << f;
    }
    for (const char* f : {"rumors", "threats"}) EXPECT_GE(CountLines(std::string("GameData\\") + f + ".txt"), 5) << f;
    for (int t = 1; t <= 7; ++t) {
        for (int s = 1; s <= 2; ++s) {
            EXPECT_GE(CountLines("GameData\\TC_" + BStr(t) + "_" + BStr(s) + ".txt"), 3) << t << "_" << s;
        }
    }
    // Both lists are looked up by the same keys, so each must hold the full set of 39.
    for (const char* f : {"i18n_pgt_t_m1", "i18n_pgt_t_f1"}) {
        EXPECT_EQ(Joined(MissingKeys(StringListKeys(std::string("GameData\\") + f + ".txt"), GenderTraitKeys())), "")
            << f;
    }
    for (const char* f : {"i18n_pgt_fp_m", "i18n_pgt_fp_f", "i18n_pgt_sp_m", "i18n_pgt_sp_f"}) {
        EXPECT_GT(CountLines(std::string("GameData\\") + f + ".txt"), 0) << f;
    }
    EXPECT_EQ(Joined(MissingKeys(StringListKeys("GameData\\chat_msg.txt"), ChatKeys())), "");
    EXPECT_EQ(Joined(MissingKeys(standard, StandardMessageKeys())), "");
    EXPECT_EQ(Joined(MissingKeys(StringListKeys("GameData\\I18N_messages.txt"), LanguageMessageKeys())), "");
    const Keys names = StringListKeys("GameData\\I18N_name.txt");
    int statNames = 0;
    // The count is taken by prefix: exactly 8 stat names, but at least 41 skill names.
    for (const auto& [k, v] : names) statNames += k.rfind("STATNAME_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(statNames, 8);
    int skillNames = 0;
    for (const auto& [k, v] : names) skillNames += k.rfind("SKILLMAN_", 0) == 0 ? 1 : 0;
    EXPECT_GE(skillNames, 41);
    // This covers all the loads above: a file that was read but complained about still fails the
    // test.
    EXPECT_EQ(h.Log.CountPrefix("ERROR"), 0);
}

TEST_F(DataLint, ThreatsNeverNameThemselvesAndNoMacroExpandsItself) {
    SAttPtr threats = LoadStringList("GameData\\threats.txt");
    for (SAttPtr s = threats; s != nullptr; s = s->Next) {
        // A threat that names %T would be filled with another threat, and so on until the nesting
        // limit leaves a raw %T in the text. Upper-casing catches %t as well.
        EXPECT_EQ(UpCase(s->Info).find("%T"), std::string::npos) << s->Info;
    }
    DisposeSAtt(threats);
    EXPECT_EQ(Joined(MacroProblems("GameData\\aslmacro.txt", false)), "");
    EXPECT_EQ(Joined(MacroProblems("GameData\\asvmacro.txt", true)), "");
    EXPECT_GE(CountLines("GameData\\aslmacro.txt"), 3);
    EXPECT_GE(CountLines("GameData\\asvmacro.txt"), 2);
}

// Keys match without letter case, so a key written twice in a message file
// is never read the second time: each is written once.
TEST_F(DataLint, EveryMessageKeyIsWrittenOnce) {
    for (const char* file : {"GameData\\messages.txt", "GameData\\I18N_messages.txt", "GameData\\I18N_name.txt",
                             "GameData\\I18N_settings.txt"}) {
        SAttPtr list = LoadStringList(file);
        ASSERT_NE(list, nullptr) << file;
        // The raw lines are read here because the key maps keep the first of two equal keys and
        // would hide the second. The key is what stands before the "<", with blanks removed and
        // letter case folded. Lines without "<" or without a key are passed over.
        std::set<std::string> seen;
        for (SAttPtr s = list; s != nullptr; s = s->Next) {
            const size_t lt = s->Info.find('<');
            if (lt == std::string::npos) continue;
            std::string key = s->Info.substr(0, lt);
            DeleteWhiteSpace(key);
            if (key.empty()) continue;
            EXPECT_TRUE(seen.insert(UpCase(key)).second) << file << ": " << key << " is written twice";
        }
        DisposeSAtt(list);
    }
}

// The lint itself catches what it is there for.
TEST_F(DataLint, TheWalkFindsMissingMessagesLabelsKeysAndFiles) {
    // This small gear is incomplete on purpose: PROMPT2 has its RESULT2, but RESULT1 has no
    // PROMPT1, and PAT is a pattern that matches no file.
    Keys keys = {{"MSG1", "hello"}, {"PROMPT2", "yes"}, {"RESULT1", "SAY 1"}, {"RESULT2", "SAY 1"},
                 {"THERE", "PRINT 1"},
                 {"PAT", "PLOT_Nowhere_*.txt"}};
    struct Case {
        const char* script;
        const char* problem;  // "" when the script is sound
    };
    const Case cases[] = {
        {"PRINT 1 SAY 1 ADDCHAT 2", ""},
        {"PRINT 3", "PRINT 3: no msg3"},
        {"ADDCHAT 1", "ADDCHAT 1: no PROMPT1"},
        {"IF= 1 1 ELSE There GOTO There", ""},
        {"IFG 2 1 ELSE Nowhere", "no label \"Nowhere\""},
        {"GOTO Gone", "no label \"Gone\""},
        {"VMSG NO_SUCH_KEY 3", "no standard message \"NO_SUCH_KEY\""},
        {"VMSG AS_XPV 3", ""},
        {"STORYLINE Pat", "no series file matches \"PLOT_Nowhere_*.txt\""},
        {"STARTSTORY Lost", "no string under \"Lost\""},
        {"TORD 2 WANDER", "no team order \"WANDER\""},
        {"TORD 2 GO 5 5 PRINT 1", ""},
        {"FROBNICATE", "unknown word \"FROBNICATE\""},
        {"PRINT GRABSOURCE GNATT 0 1", ""},
        {"EXIT banana", "not a value: \"BANANA\""},
        {"TRIGGER GOAL 4", ""},
        {"TRIGGER Goal 5", "TRIGGER queues its own trigger"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        ScriptWalker walker(keys, standard, "test", problems);
        // The scripts are walked as if they stood under GOAL5, which makes "TRIGGER Goal 5" queue
        // itself while "TRIGGER GOAL 4" is sound.
        walker.Walk("GOAL5", c.script);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(Joined(problems), "") << c.script;
        } else {
            // Exactly one problem is wanted, so a case also fails when one mistake sets off
            // further reports.
            ASSERT_EQ(problems.size(), 1u) << c.script << "\n" << Joined(problems);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
}

TEST_F(DataLint, EveryCommandWordHasItsArgumentKinds) {
    // A new command word needs its row of argument kinds and a new count here. Without the row the
    // walk would report the word as unknown wherever a script uses it.
    EXPECT_EQ(CommandWordCount(), 99);
    EXPECT_EQ(CommandArgumentRows(), CommandWordCount());
    for (int i = 0; i < CommandWordCount(); ++i) {
        std::string kinds;
        EXPECT_TRUE(CommandArgumentKinds(CommandWordAt(i), kinds)) << CommandWordAt(i);
    }
}

TEST_F(DataLint, EveryScriptOfTheDataIsSound) {
    std::vector<std::string> problems;
    // No set of own keys is passed, so every default script of each kind is walked here once. The
    // gears that inherit them are then checked for their own strings only.
    for (int m = 1; m <= 14; ++m) WalkAll(meta[m], standard, "meta" + BStr(m) + ".txt", problems);

    GearPtr lm = LoadFile("lmtactics.txt", "GameData\\");
    ASSERT_NE(lm, nullptr);
    WalkTree(lm, meta, standard, "lmtactics.txt", problems);
    DisposeGear(lm);

    // Hook scripts run on the persona the hook builds: the enemy's gets
    // up to five messages and three replies, the ally's two and one.
    const Keys chat = StringListKeys("GameData\\chat_msg.txt");
    // Only the presence of these keys is looked up, so any text that is not empty will do.
    Keys enemy;
    Keys ally;
    for (const std::string& k : Range("MSG", 1, 5)) enemy[k] = "x";
    for (const std::string& k : Range("PROMPT", 1, 3)) enemy[k] = "x";
    for (const std::string& k : Range("RESULT", 1, 3)) enemy[k] = "x";
    for (const char* k : {"MSG1", "MSG2", "PROMPT1", "RESULT1"}) ally[k] = "x";
    auto hook = [&](const Keys& persona, const std::string& key, const std::string& added) {
        ScriptWalker walker(persona, standard, "chat_msg.txt", problems);
        const auto it = chat.find(UpCase(key));
        // A hook missing from the file is walked as an empty script. Its absence is reported by
        // the test of the conversation keys.
        walker.Walk(key, (it == chat.end() ? std::string() : it->second) + added);
    };
    // The two added replies stand for those the enemy's greeting can receive, so the walk also
    // looks for PROMPT2, RESULT2, PROMPT3 and RESULT3.
    hook(enemy, "EHook_Greeting", " AddChat 2 AddChat 3");
    for (const char* k : {"EHook_R_1", "EHOOK_R_2", "EHOOK_R_3"}) hook(enemy, k, "");
    hook(ally, "AHOOK_Greeting", "");
    hook(ally, "AHOOK_R_1", "");

    int files = 0;
    for (const char* pattern : {"ADV_*.txt", "PLOT_*.txt", "STORY_*.txt", "ENC_*.txt"}) {
        SAttPtr list = CreateFileList(std::string("Series\\") + pattern);
        for (SAttPtr f = list; f != nullptr; f = f->Next) {
            GearPtr gears = LoadFile(f->Info, "Series\\");
            EXPECT_NE(gears, nullptr) << f->Info;
            WalkTree(gears, meta, standard, f->Info, problems);
            DisposeGear(gears);
            ++files;
        }
        DisposeSAtt(list);
    }
    // If the patterns matched nothing the loops would pass without checking a script, so a least
    // number of files is required.
    EXPECT_GE(files, 5);
    EXPECT_EQ(Joined(problems), "");
    // Characters of the designs come with their bodies in range.
    for (const std::string& line : h.Log.Lines()) {
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

// Every picture the data names is drawn, and every shipped mecha design
// has its own map sheet and large picture.
TEST_F(DataLint, EveryPictureTheDataNamesIsThere) {
    std::vector<std::string> problems;
    SAttPtr designs = CreateFileList("Design\\*.txt");
    int mecha = 0;
    for (SAttPtr f = designs; f != nullptr; f = f->Next) {
        GearPtr gears = LoadFile(f->Info, "Design\\");
        PictureProblems(gears, f->Info, problems);
        for (GearPtr g = gears; g != nullptr; g = g->Next) {
            // Only a mecha at the top level of a design file must have both pictures. Those deeper
            // in the tree are checked just for the pictures they name.
            if (g->G != GG_MECHA) continue;
            ++mecha;
            for (const char* key : {"SDL_SPRITE", "SDL_PORTRAIT"})
                if (SAttValue(g->SA, key).empty()) problems.push_back(f->Info + ": " + GearName(g) + " has no " + key);
        }
        DisposeGear(gears);
    }
    DisposeSAtt(designs);
    // This guards against a pattern that finds no designs and would let the test pass with nothing
    // checked.
    EXPECT_GE(mecha, 8);
    for (const char* pattern : {"ADV_*.txt", "PLOT_*.txt", "STORY_*.txt", "ENC_*.txt", "WMONdefault.txt", "STCdefault.txt"}) {
        SAttPtr list = CreateFileList(std::string("Series\\") + pattern);
        for (SAttPtr f = list; f != nullptr; f = f->Next) {
            GearPtr gears = LoadFile(f->Info, "Series\\");
            PictureProblems(gears, f->Info, problems);
            DisposeGear(gears);
        }
        DisposeSAtt(list);
    }
    // Metaterrain defaults are plain key lists, not gears, so their one map sheet is checked here
    // by itself. A kind without a sheet is accepted.
    for (const auto& [m, keys] : meta) {
        const auto it = keys.find("SDL_SPRITE");
        if (it != keys.end() && !hvtest::Exists("Image/" + it->second))
            problems.push_back("meta" + BStr(m) + ".txt: SDL_SPRITE <" + it->second + "> is not in Image/");
    }
    EXPECT_EQ(Joined(problems), "");
}

// The demo's named people each have a face of their own, of their gender.
TEST_F(DataLint, TheDemosPeopleHaveFacesOfTheirOwn) {
    GearPtr adventure = LoadFile("ADV_Demo.txt", "Series\\");
    ASSERT_NE(adventure, nullptr);
    std::map<std::string, std::string> faceOf;  // portrait -> who
    std::vector<std::string> problems;
    // The walk calls itself for parts and contents, which a lambda can do only through a named
    // function object such as this.
    std::function<void(GearPtr)> walk = [&](GearPtr list) {
        for (GearPtr g = list; g != nullptr; g = g->Next) {
            const std::string face = SAttValue(g->SA, "SDL_PORTRAIT");
            if (g->G == GG_CHARACTER) {
                const int32_t gender = NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_GENDER);
                // A character that is neither male nor female gets no letter, and any portrait is
                // then accepted as long as nobody else has it.
                const std::string letter = gender == NAV_MALE ? "m" : gender == NAV_FEMALE ? "f" : "";
                // The checks exclude each other, so each person gives at most one problem. The
                // face is recorded only when the first two pass; when emplace finds it taken, the
                // map still holds the first owner, who is named in the report.
                if (face.empty()) problems.push_back(GearName(g) + " has no portrait");
                else if (!letter.empty() && face.rfind("por_" + letter + "_", 0) != 0)
                    problems.push_back(GearName(g) + " has a portrait of another gender: " + face);
                else if (!faceOf.emplace(face, GearName(g)).second)
                    problems.push_back(GearName(g) + " has the face of " + faceOf[face]);
            }
            walk(g->SubCom);
            walk(g->InvCom);
        }
    };
    walk(adventure);
    DisposeGear(adventure);
    // The map holds one entry for each different face that passed, so this also asks that at least
    // six people were found.
    EXPECT_GE(faceOf.size(), 6u);
    EXPECT_EQ(Joined(problems), "");
}

}  // namespace
