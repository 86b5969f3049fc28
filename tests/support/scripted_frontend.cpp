// The scripted test front end: the script of player steps, the records of
// what the screen would show, and every front-end operation of ui/ except the
// menu model (scripted_menus.cpp).  Lists read from the data folder (the
// standard messages, the colour names) are loaded at their first use after a
// Reset, with the same loader the game uses.
#include "tests/support/scripted_frontend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <utility>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/notices.h"
#include "core/rnd.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "ui/colorchooser.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/mapview.h"
#include "ui/keys.h"
#include "ui/layouts.h"
#include "ui/menus.h"
#include "ui/sprites.h"
#include "ui/textentry.h"
#include "ui/title.h"

namespace scripted {
namespace {

// Answers the game's front-end calls from a queue of steps that a test pushes beforehand. A call
// that needs an answer first lets the step source fill an empty queue, then takes the front step
// if its kind fits. If it does not fit, the running test fails, the step stays queued and the
// caller gets a fallback (Escape, -1 or an empty string). Drawing, sound and text calls append to
// record lists that the tests read through accessors. All of this is file-wide state, so Reset has
// to run between tests, before new steps are pushed.
enum class StepKind { Key, MenuValue, MenuText, MenuKey, MenuCancel, String, StringCancel, Action };

// The push helpers fill the first three members by position, so Kind, Value and Text must stay
// first and in this order. Members after them need a default and are set by name.
struct Step {
    StepKind Kind = StepKind::Key;
    // The key code, menu value or hot key, depending on Kind; steps matched by text leave it 0.
    int32_t Value = 0;
    std::string Text;
    // A mouse event: where the pointer is once the key is read.
    bool MovesMouse = false;
    // Read only when MovesMouse is set; a plain key leaves the pointer where it was.
    int16_t MouseX = 0;
    int16_t MouseY = 0;
    bool MouseOnMap = false;
    // An Action step: what the test does while the next menu is open.
    std::function<void()> Run = {};
};

// Failed answers in a row after which a caller is taken to be looping on a
// script that ran dry.
constexpr int MAX_FAILED_ANSWERS = 1000;
// Frame ticks RPGKey_NonBlocking hands out in a row before it takes the wait
// for a key to be a hang.
constexpr long MAX_IDLE_POLLS = 100000;

// Front is the next step. Steps leave through Take or Reset only, so one of the wrong kind stays
// and can still answer a later call that fits it.
std::deque<Step> SCRIPT;
StepSource STEP_SOURCE;
bool ASKING_SOURCE = false;  // the source is running (it may not ask itself)
// Counts failures in a row: Take sets it back to 0. A menu step that is taken but matches no line
// therefore starts the count again at 1.
int FAILED_ANSWERS = 0;
// Set back when RPGKey_NonBlocking reads a key, not when it fails, so once the limit is reached
// each further poll without a key fails too.
long IDLE_POLLS = 0;

bool ON_THE_SCREEN = false;
// Points at the test's own list head, not at the first entry, so entries put in after
// UseAttackHistory are still found. The list is not freed here.
SAtt** ATTACK_HISTORY = nullptr;

// What the console would show now: capped in length and emptied by ClearConsoleHistory.
// ALL_MESSAGES keeps the same lines without a cap until Reset.
std::vector<std::string> MESSAGE_LOG;
std::vector<std::string> ALL_MESSAGES;
int CONSOLE_CLEARS = 0;  // how often the title loop emptied the log
std::vector<MenuRecord> MENUS;
MenuRecord* OPEN_MENU = nullptr;  // the record of the menu being answered
std::vector<ZoneText> ZONE_TEXTS;
std::vector<std::string> PROMPTS;
std::vector<ColorChooserCall> COLOR_CHOOSERS;
std::vector<std::vector<std::string>> PAGERS;
std::vector<bool> PAGER_REDRAWS;
std::vector<std::string> SOUNDS;
std::vector<AnimationRecord> ANIMATIONS;
std::vector<RedrawTileRecord> TILES;
std::vector<ScreenFrameRecord> SCREEN_FRAMES;
std::vector<UIZone> CLEARED_ZONES;
// Pictures asked for, in order of first request; a SpriteRef's serial is
// its place here plus one.
std::vector<SpriteDrawn> SPRITE_REQUESTS;
std::vector<SpriteDrawn> SPRITES_DRAWN;
int SPRITE_CLEANS = 0;
int COMBAT_DISPLAYS = 0;
int FLIPS = 0;
int CLEAR_SCREENS = 0;
int END_OF_GAME_KEYS = 0;
std::vector<InteractStatusRecord> INTERACT_STATUS;

// The loaded flag is kept apart from the pointer so that a list that came back null is not read
// from disk again at each lookup.
SAtt* STANDARD_MESSAGES = nullptr;
bool STANDARD_MESSAGES_LOADED = false;
SAtt* COLOR_LIST = nullptr;
bool COLOR_LIST_LOADED = false;

std::string Describe(const Step& s) {
    switch (s.Kind) {
        case StepKind::Key: return "the key " + std::to_string(s.Value);
        case StepKind::MenuValue: return "the menu value " + std::to_string(s.Value);
        case StepKind::MenuText: return "the menu line \"" + s.Text + "\"";
        case StepKind::MenuKey: return "the menu hot key " + std::to_string(s.Value);
        case StepKind::MenuCancel: return "a menu cancel";
        case StepKind::String: return "the typed text \"" + s.Text + "\"";
        case StepKind::StringCancel: return "a cancelled text entry";
        case StepKind::Action: return "a test action";
    }
    // Reached only by a Kind outside the enumerators, since the switch returns for each of them.
    return "a step";
}

// Fails the running test; stops a caller that keeps asking after that.
void Fail(const std::string& what) {
    // ADD_FAILURE does not leave the function, so the code under test runs on with the caller's
    // fallback answer. That is why the loop check below is needed.
    ADD_FAILURE() << "scripted front end: " << what;
    // With a limit of 1000, the 1001st failure in a row stops the program.
    if (++FAILED_ANSWERS > MAX_FAILED_ANSWERS) {
        std::fprintf(stderr, "scripted front end: %d answers in a row without a fitting script step; "
                             "the code under test is looping, stopping the test program. The last: %s\n",
                     MAX_FAILED_ANSWERS, what.c_str());
        // Nothing can be thrown or returned that would surely get out of a loop in the code under
        // test, so the whole process ends; the reason goes to stderr first.
        std::abort();
    }
}

// Fails because the script is empty or its next step is of another kind.
void Unscripted(const std::string& call, const std::string& needs) {
    // The front step is described but not removed, so the report names what blocked the call.
    if (SCRIPT.empty()) {
        Fail(call + " needs " + needs + ", but the script ran dry");
    } else {
        Fail(call + " needs " + needs + ", but the next step is " + Describe(SCRIPT.front()));
    }
}

// The queue must not be empty; callers check with NextIs or NextIsMenuStep first.
Step Take() {
    Step s = SCRIPT.front();
    SCRIPT.pop_front();
    FAILED_ANSWERS = 0;
    return s;
}

// An empty script asks the test's step source, which may push steps.
void Refill(const std::string& call) {
    // The source is asked only when nothing is queued. The ASKING_SOURCE guard stops endless
    // recursion when the source itself calls something that needs an answer.
    if (!SCRIPT.empty() || !STEP_SOURCE || ASKING_SOURCE) return;
    ASKING_SOURCE = true;
    // The source gets the name of the call, so it can choose a fitting step. It may also push
    // nothing, and the caller then reports a dry script.
    STEP_SOURCE(call);
    ASKING_SOURCE = false;
}

// False on an empty queue, so callers need no separate check before looking at the front.
bool NextIs(StepKind kind) { return !SCRIPT.empty() && SCRIPT.front().Kind == kind; }
bool NextIsMenuStep() {
    return NextIs(StepKind::MenuValue) || NextIs(StepKind::MenuText) || NextIs(StepKind::MenuKey) ||
           NextIs(StepKind::MenuCancel);
}

// Takes the key step in front; a mouse event moves the pointer first.
uint8_t TakeKey() {
    // The front step must be a Key step. The pointer is moved before the code is returned because
    // the caller may look up the mouse position as soon as it sees a mouse event.
    const Step step = Take();
    if (step.MovesMouse) SetMouseMapPos(step.MouseX, step.MouseY, step.MouseOnMap);
    return static_cast<uint8_t>(step.Value);
}

uint8_t NextKey(const std::string& call) {
    Refill(call);
    if (!NextIs(StepKind::Key)) {
        Unscripted(call, "a key");
        // Escape is the fallback because prompts tend to end on it; DirKey, for one, gives up its
        // wait.
        return KBD_ESC;
    }
    return TakeKey();
}

// Builds the text for failure messages, with at most 20 lines so that a long menu does not drown
// the report.
std::string MenuListing(const RPGMenu* menu) {
    std::string out;
    int shown = 0;
    for (const RPGMenuItem* item = menu->FirstItem; item != nullptr && shown < 20; item = item->Next, ++shown) {
        out += "\n  " + std::to_string(item->Value) + ": \"" + item->Msg + "\"";
    }
    if (menu->NumItem > 20) out += "\n  ...";
    if (menu->FirstItem == nullptr) out = " (no lines)";
    return out;
}

// A line's text as the player reads it: without the sub-item marker and
// without a letter label "a) ".
bool TextMatches(const std::string& msg, const std::string& wanted) {
    if (msg == wanted) return true;
    // The sub-item marker is a leading zero byte, so the comparison starts at the second byte.
    if (!msg.empty() && msg[0] == '\0' && msg.substr(1) == wanted) return true;
    // For example "a) Attack" matches "Attack": byte 1 is ")", byte 2 a space, and the text starts
    // at byte 3. The length test comes first, so the indexing stays inside the string.
    return msg.size() > 3 && msg[1] == ')' && msg[2] == ' ' && msg.substr(3) == wanted;
}

// Gives the value of the chosen line or hot key, or -1 for a cancel or a failure. Choosing a line
// also moves SelectItem to it, while a hot key leaves the selection alone. A menu step is used up
// even when it matches nothing.
int32_t ChooseInMenu(RPGMenu* menu) {
    Refill("SelectMenu");
    if (!NextIsMenuStep()) {
        Unscripted("SelectMenu", "a menu choice; it offers:" + MenuListing(menu));
        return -1;
    }
    const Step step = Take();
    // Positions count from 1, so the first line sets SelectItem to 1.
    int16_t position = 1;
    switch (step.Kind) {
        case StepKind::MenuValue:
            // Lines are searched before hot keys, and of several lines with the same value the
            // first one is selected.
            for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next, ++position) {
                if (item->Value == step.Value) {
                    menu->SelectItem = position;
                    return item->Value;
                }
            }
            // A value that no line has may still belong to a hot key, so a test can name the
            // outcome without knowing the key.
            for (RPGMenuKey* key = menu->FirstKey; key != nullptr; key = key->Next) {
                if (key->Value == step.Value) return key->Value;
            }
            Fail("SelectMenu has no line or hot key with the value " + std::to_string(step.Value) +
                 "; it offers:" + MenuListing(menu));
            return -1;
        case StepKind::MenuText:
            for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next, ++position) {
                if (TextMatches(item->Msg, step.Text)) {
                    menu->SelectItem = position;
                    return item->Value;
                }
            }
            Fail("SelectMenu has no line \"" + step.Text + "\"; it offers:" + MenuListing(menu));
            return -1;
        case StepKind::MenuKey: {
            // Of two hot keys with the same key the one added first wins; it
            // stands last in the list.
            const RPGMenuKey* found = nullptr;
            for (RPGMenuKey* key = menu->FirstKey; key != nullptr; key = key->Next) {
                if (key->K == static_cast<uint8_t>(step.Value)) found = key;
            }
            if (found != nullptr) return found->Value;
            Fail("SelectMenu has no hot key " + std::to_string(step.Value));
            return -1;
        }
        // For a menu without cancel the function calls itself for the next step. Each round uses
        // up one cancel, and a script that runs dry still ends it with -1 and a failed test.
        case StepKind::MenuCancel:
            // As on screen, a menu that cannot be cancelled ignores the
            // attempt and waits for the next answer.
            if (menu->Mode == RPMNOCANCEL) return ChooseInMenu(menu);
            return -1;
        default: return -1;
    }
}

// Copies the lines and keys so that the record outlives the menu. Selected is the position before
// the answer, as this runs ahead of ChooseInMenu.
MenuRecord RecordOf(const RPGMenu* menu, bool fileMenu) {
    MenuRecord r;
    for (const RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next) {
        r.Items.push_back({item->Msg, item->Value, item->Desc});
    }
    for (const RPGMenuKey* key = menu->FirstKey; key != nullptr; key = key->Next) r.Keys.emplace_back(key->K, key->Value);
    r.Zone = menu->Menu_Zone;
    r.Mode = menu->Mode;
    r.FileMenu = fileMenu;
    r.Selected = menu->SelectItem;
    return r;
}

// Shared by SelectMenu and SelectFile. Action steps are run nowhere else: one that stands in front
// when a key or typed text is wanted counts as a step of the wrong kind.
int32_t RunMenu(RPGMenu* menu, RedrawProcedureType redraw, bool fileMenu) {
    if (menu == nullptr) {
        Fail("SelectMenu was given no menu");
        return -1;
    }
    // What the test does while the menu is open happens before the answer.
    while (NextIs(StepKind::Action)) Take().Run();
    // Taken after the actions have run, so anything they changed in the menu is in the record.
    MenuRecord record = RecordOf(menu, fileMenu);
    record.Redrawn = redraw != nullptr;
    // The active flags and the selected item are set before the redraw, so that a redraw procedure
    // that reads them sees this menu as open.
    menu->Active = true;
    ISMENUACTIVE = true;
    TEMPORARY_SELECTITEM = RPMLocateByPosition(menu, menu->SelectItem);
    if (redraw != nullptr) redraw();
    // The step source may open another menu while this one waits. Saving the outer record lets
    // OpenMenu name the right menu again once the inner one closes.
    MenuRecord* outer = OPEN_MENU;
    OPEN_MENU = &record;
    const int32_t answer = ChooseInMenu(menu);
    // Has to come before the record is moved into MENUS, or OPEN_MENU would keep pointing at a
    // local that is about to vanish.
    OPEN_MENU = outer;
    menu->Active = false;
    ISMENUACTIVE = false;
    TEMPORARY_SELECTITEM = nullptr;
    record.Answer = answer;
    // Records are added as menus close, so an inner menu stands before the outer one that was open
    // around it.
    MENUS.push_back(std::move(record));
    return answer;
}

// Typed text as the text-entry dialog keeps it: printable ASCII without "<",
// ">" and "%", and the bytes of multibyte characters.
std::string FilterTyped(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        // A plain char may be signed, so without the cast bytes of 128 and above could turn
        // negative and miss the test below.
        const auto b = static_cast<uint8_t>(c);
        if (b >= 128 || TextISO646_AllowableCheck(b)) out += c;
    }
    // Cut after filtering, so dropped characters do not use up the length limit.
    return CutText(out, MAX_TEXT_LENGTH);
}

SAtt* StandardMessages() {
    if (!STANDARD_MESSAGES_LOADED) {
        STANDARD_MESSAGES = LoadStringList(STANDARD_MESSAGE_FILE);
        STANDARD_MESSAGES_LOADED = true;
    }
    return STANDARD_MESSAGES;
}

SAtt* ColorList() {
    if (!COLOR_LIST_LOADED) {
        COLOR_LIST = LoadStringList("GameData\\sdl_colors.txt");
        COLOR_LIST_LOADED = true;
    }
    return COLOR_LIST;
}

}  // namespace

// ---------------------------------------------------------------------------
// Test control

void Reset() {
    SCRIPT.clear();
    // Dropped so that a later test cannot call into a function whose captured objects are gone.
    STEP_SOURCE = nullptr;
    ClearTitleNotices();  // notices left by a test before are not shown on the next title
    FAILED_ANSWERS = 0;
    IDLE_POLLS = 0;
    ON_THE_SCREEN = false;
    ATTACK_HISTORY = nullptr;
    MESSAGE_LOG.clear();
    ALL_MESSAGES.clear();
    CONSOLE_CLEARS = 0;
    MENUS.clear();
    ZONE_TEXTS.clear();
    PROMPTS.clear();
    COLOR_CHOOSERS.clear();
    PAGERS.clear();
    PAGER_REDRAWS.clear();
    SOUNDS.clear();
    ANIMATIONS.clear();
    TILES.clear();
    SCREEN_FRAMES.clear();
    CLEARED_ZONES.clear();
    INTERACT_STATUS.clear();
    SPRITE_REQUESTS.clear();
    SPRITES_DRAWN.clear();
    SPRITE_CLEANS = 0;
    // Panels, the chip tracer, gear info and the map view keep their own records; they are reset
    // from here so that one call covers the whole front end.
    ResetPanelCalls();
    COMBAT_DISPLAYS = FLIPS = CLEAR_SCREENS = END_OF_GAME_KEYS = 0;
    // Disposed and marked unloaded, so the next MsgString reads the file again. A test that swaps
    // the message file needs a Reset before its lines are seen.
    DisposeSAtt(STANDARD_MESSAGES);
    STANDARD_MESSAGES_LOADED = false;
    DisposeSAtt(COLOR_LIST);
    COLOR_LIST_LOADED = false;
    ISMENUACTIVE = false;
    TEMPORARY_SELECTITEM = nullptr;
    ResetTracerCalls();
    ResetGearInfoShown();
    ResetMapView();
}

void PushKey(uint8_t code) { SCRIPT.push_back({StepKind::Key, code, ""}); }

void PushMouseKey(uint8_t code, int16_t x, int16_t y, bool onMap) {
    Step step{StepKind::Key, code, ""};
    step.MovesMouse = true;
    step.MouseX = x;
    step.MouseY = y;
    step.MouseOnMap = onMap;
    SCRIPT.push_back(step);
}

// Looks the command up without regard to case and queues the key bound to it now; a key map
// changed later does not alter a step already queued.
void PushKeyCommand(const std::string& command) {
    // The key map is indexed from 1 to NUMMAPPEDKEYS inclusive.
    for (int i = 1; i <= NUMMAPPEDKEYS; ++i) {
        if (UpCase(KEYMAP[i].CMDNAME) == UpCase(command)) {
            PushKey(KEYMAP[i].KCODE);
            return;
        }
    }
    // Nothing is queued for an unknown command, and the failure is not counted as a failed answer,
    // since the test and not a waiting caller made it.
    ADD_FAILURE() << "scripted front end: no key-map command \"" << command << "\"";
}

void PushMenuValue(int32_t value) { SCRIPT.push_back({StepKind::MenuValue, value, ""}); }
void PushMenuItem(const std::string& text) { SCRIPT.push_back({StepKind::MenuText, 0, text}); }
void PushMenuKey(uint8_t key) { SCRIPT.push_back({StepKind::MenuKey, key, ""}); }
void PushMenuCancel() { SCRIPT.push_back({StepKind::MenuCancel, 0, ""}); }
void PushString(const std::string& text) { SCRIPT.push_back({StepKind::String, 0, text}); }
void PushStringCancel() { SCRIPT.push_back({StepKind::StringCancel, 0, ""}); }
void PushAction(std::function<void()> action) {
    Step step{StepKind::Action, 0, ""};
    step.Run = std::move(action);
    SCRIPT.push_back(std::move(step));
}
// More than 0 at the end of a test means steps that the code under test never took.
size_t PendingSteps() { return SCRIPT.size(); }

void SetStepSource(StepSource source) { STEP_SOURCE = std::move(source); }

void SetOnTheScreen(bool onScreen) { ON_THE_SCREEN = onScreen; }
void UseAttackHistory(SAtt** history) { ATTACK_HISTORY = history; }

// This accessor and the list accessors below return the live lists, not copies: later front-end
// calls extend them and Reset empties them.
const std::vector<std::string>& MessageLog() { return MESSAGE_LOG; }
const std::vector<std::string>& AllMessages() { return ALL_MESSAGES; }
const std::vector<MenuRecord>& MenusOffered() { return MENUS; }
// Null when no menu waits for its answer. A step source asked by SelectMenu sees the menu's record
// here, but an Action step runs before the record is set and sees the outer menu or null.
const MenuRecord* OpenMenu() { return OPEN_MENU; }
const std::vector<ZoneText>& ZoneTexts() { return ZONE_TEXTS; }
const std::vector<std::string>& Prompts() { return PROMPTS; }
const std::vector<ColorChooserCall>& ColorChoosersRun() { return COLOR_CHOOSERS; }
const std::vector<std::vector<std::string>>& PagerTexts() { return PAGERS; }
const std::vector<bool>& PagerRedraws() { return PAGER_REDRAWS; }
const std::vector<std::string>& SoundsPlayed() { return SOUNDS; }
const std::vector<AnimationRecord>& AnimationsPlayed() { return ANIMATIONS; }
const std::vector<RedrawTileRecord>& TilesRedrawn() { return TILES; }
const std::vector<ScreenFrameRecord>& ScreenFramesDrawn() { return SCREEN_FRAMES; }
const std::vector<SpriteDrawn>& SpritesDrawn() { return SPRITES_DRAWN; }
int SpriteCleanCount() { return SPRITE_CLEANS; }
int CombatDisplayCount() { return COMBAT_DISPLAYS; }
int FlipCount() { return FLIPS; }
int ClearScreenCount() { return CLEAR_SCREENS; }
const std::vector<UIZone>& ZonesCleared() { return CLEARED_ZONES; }
int EndOfGameKeyCount() { return END_OF_GAME_KEYS; }
const std::vector<InteractStatusRecord>& InteractStatusShown() { return INTERACT_STATUS; }
// Stores the chat message as it stands at this call along with the status values.
void RecordInteractStatus(const Gear* npc, int16_t react, int16_t endurance) {
    INTERACT_STATUS.push_back({npc, react, endurance, CHAT_MESSAGE});
}

// Records the entries of one event and tells whether there were any. For n = 1 the label is
// "ANIM_1_"; its closing underscore keeps "ANIM_12_" from matching.
bool PlayHistoryAnimations(SAtt* history, int16_t n) {
    const std::string label = "ANIM_" + std::to_string(n) + "_";
    bool found = false;
    for (SAtt* entry = history; entry != nullptr; entry = entry->Next) {
        if (!HeadMatchesString(label, entry->Info)) continue;
        found = true;
        AnimationRecord anim;
        anim.Event = n;
        std::string text = RetrieveAString(entry->Info);
        // ExtractValue takes the number off the front of the text, so the loop below starts at the
        // word after the code.
        anim.Code = ExtractValue(text);
        // Reads up to eight numbers. The sprite word and its name do not advance t: "2 5 6
        // SDL_POINTANIMATION dot 9" gives code 2, sprite "dot" and the numbers 5, 6, 9.
        for (int t = 1; !text.empty() && t <= 8;) {
            std::string word = ExtractWord(text);
            if (UpCase(word) == "SDL_POINTANIMATION") {
                anim.Sprite = ExtractWord(text);
            } else {
                anim.Numbers.push_back(ExtractValue(word));
                ++t;
            }
        }
        // Used entries are marked removed so that a replay skips them.
        entry->Info = "@";
        ANIMATIONS.push_back(std::move(anim));
    }
    return found;
}

}  // namespace scripted

// ---------------------------------------------------------------------------
// The front-end contract

void DialogMSG(const std::string& msg) {
    if (DEBUG_TRACEMACRO) ErrorMessage_Fork("TRACE: DialogMSG() \"" + msg + "\"");
    // Works on a copy because DeleteWhiteSpace changes its argument; a message of nothing but
    // blanks ends up empty and leaves no line.
    std::string line = msg;
    DeleteWhiteSpace(line);
    if (line.empty()) return;
    auto& log = scripted::MESSAGE_LOG;
    // The oldest line goes before the new one is added, so the log never grows past
    // MESSAGE_LOG_MAX_LINES.
    if (static_cast<int>(log.size()) >= MESSAGE_LOG_MAX_LINES) log.erase(log.begin());
    log.push_back("> " + line);
    scripted::ALL_MESSAGES.push_back("> " + line);
}

void ClearConsoleHistory() {
    scripted::MESSAGE_LOG.clear();
    ++scripted::CONSOLE_CLEARS;
}

int scripted::ConsoleClearCount() { return CONSOLE_CLEARS; }

std::string MsgString(const std::string& key) { return SAttValue(scripted::StandardMessages(), key); }

std::string RandomColorString(int16_t colorSet) {
    std::vector<std::string> candidates;
    for (SAtt* line = scripted::ColorList(); line != nullptr; line = line->Next) {
        const std::string& text = line->Info;
        // Colour set n is marked by a "+" in column n, so set 3 tests text[2]. The range checks
        // stand before the indexing because a set below 1 or past the line's end would read
        // outside the string.
        if (text.size() > 6 && colorSet >= 1 && static_cast<size_t>(colorSet) <= text.size() &&
            text[colorSet - 1] == '+') {
            candidates.push_back(RetrieveAString(text));
        }
    }
    // Returns without a draw, so the generator's sequence does not move when no colour fits.
    if (candidates.empty()) return "100 100 100";
    // Makes one draw even for a single candidate; tests that queue exact draws have to count it.
    return candidates[Random(static_cast<int32_t>(candidates.size()))];
}

bool OnTheScreen(int16_t, int16_t) { return scripted::ON_THE_SCREEN; }

// A null gear, or one whose G is below -32766, is off the screen whatever SetOnTheScreen said.
bool OnTheScreen(Gear* gear) { return gear != nullptr && gear->G >= -32766 && scripted::ON_THE_SCREEN; }

void SDLCombatDisplay(GameBoard*) { ++scripted::COMBAT_DISPLAYS; }

void HVFlip() { ++scripted::FLIPS; }

bool FrameTickNeedsRedraw(GameBoard*) { return true; }

bool DisplayEffectAnimations(GameBoard*, int16_t n) {
    // Without a history set by the test there is nothing to play, and the answer is the same as
    // for an event with no entries.
    if (scripted::ATTACK_HISTORY == nullptr) return false;
    return scripted::PlayHistoryAnimations(*scripted::ATTACK_HISTORY, n);
}

void PlaySoundEffect_Direct(const std::string& name) {
    // Names of fewer than three characters are ignored and leave no record.
    if (name.size() < 3) return;
    scripted::SOUNDS.push_back(name);
}

void SetupWizardDisplay() { scripted::SCREEN_FRAMES.push_back({"SetupWizardDisplay"}); }
void SetupInteractDisplay(UIColor teamColor) {
    scripted::SCREEN_FRAMES.push_back({"SetupInteractDisplay", teamColor});
}
void DrawBPBorder() { scripted::SCREEN_FRAMES.push_back({"DrawBPBorder"}); }
void DrawCharGenBorder() { scripted::SCREEN_FRAMES.push_back({"DrawCharGenBorder"}); }
void SetupMemoDisplay() { scripted::SCREEN_FRAMES.push_back({"SetupMemoDisplay"}); }

void SetupYesNoDisplay() { scripted::SCREEN_FRAMES.push_back({"SetupYesNoDisplay"}); }

void ClrZone(UIZone zone) { scripted::CLEARED_ZONES.push_back(zone); }

void SetupHQDisplay() { scripted::SCREEN_FRAMES.push_back({"SetupHQDisplay"}); }

// Asking again for the same name and colour gives the same serial and overwrites the stored size,
// so later draws report the latest size. Serials start at 1, which leaves 0 to mean no picture.
SpriteRef ConfirmSprite(const std::string& name, const std::string& color, int16_t w, int16_t h) {
    auto& requests = scripted::SPRITE_REQUESTS;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].Name == name && requests[i].Color == color) {
            requests[i].W = w;
            requests[i].H = h;
            return SpriteRef{nullptr, i + 1};
        }
    }
    requests.push_back({name, color, w, h});
    return SpriteRef{nullptr, requests.size()};
}

void DrawSprite(SpriteRef spr, UIZone zone, int16_t frame) {
    // Serial 0, or one past the list such as a reference kept across a Reset, draws nothing.
    if (spr.Serial == 0 || spr.Serial > scripted::SPRITE_REQUESTS.size()) return;
    // A copy, so the frame and zone of this draw do not leak into the request or into other draws.
    scripted::SpriteDrawn drawn = scripted::SPRITE_REQUESTS[spr.Serial - 1];
    drawn.Frame = frame;
    drawn.Zone = zone;
    scripted::SPRITES_DRAWN.push_back(drawn);
}

void CleanSpriteList() { ++scripted::SPRITE_CLEANS; }

void RedrawTile(GameBoard*, int16_t x, int16_t y) { scripted::TILES.push_back({x, y, nullptr}); }

void RedrawTile(GameBoard*, Gear* gear) {
    if (gear != nullptr) scripted::TILES.push_back({0, 0, gear});
}

void ClrScreen() { ++scripted::CLEAR_SCREENS; }

void GameMsg(const std::string& text, UIZone zone, UIColor color) {
    scripted::ZONE_TEXTS.push_back({text, zone, color, false});
}

void CMessage(const std::string& text, UIZone zone, UIColor color) {
    scripted::ZONE_TEXTS.push_back({text, zone, color, true});
}

// Copies the lines, as the caller may free its list afterwards. The pager takes no step from the
// script, and the redraw is noted but not run.
void MoreText(SAtt* list, int16_t, RedrawProcedureType redraw) {
    std::vector<std::string> lines;
    for (SAtt* line = list; line != nullptr; line = line->Next) lines.push_back(line->Info);
    scripted::PAGERS.push_back(std::move(lines));
    scripted::PAGER_REDRAWS.push_back(redraw != nullptr);
}

uint8_t RPGKey() { return scripted::NextKey("RPGKey"); }

// Gives a key if one is queued, otherwise a frame tick. Polls 1 to 99999 without a key give
// RPK_TIMEEVENT; the 100000th fails the test and gives Escape.
uint8_t RPGKey_NonBlocking() {
    scripted::Refill("RPGKey_NonBlocking");
    if (scripted::NextIs(scripted::StepKind::Key)) {
        // A key shows that the script is still moving, so the count of idle polls starts over.
        scripted::IDLE_POLLS = 0;
        return scripted::TakeKey();
    }
    if (++scripted::IDLE_POLLS < scripted::MAX_IDLE_POLLS) return RPK_TIMEEVENT;
    scripted::Unscripted("RPGKey_NonBlocking (polled " + std::to_string(scripted::MAX_IDLE_POLLS) + " times)",
                         "a key");
    return KBD_ESC;
}

// Returns 0 to 7 for a direction, 8 for confirm and -1 for cancel.
int16_t DirKey(const Point&, RedrawProcedureType redraw) {
    // The position in this table is the result, clockwise from east: the key bound to KMC_SOUTH
    // gives 2. Reordering it changes the directions callers receive.
    static constexpr int DIRECTIONS[8] = {KMC_EAST,  KMC_SOUTHEAST, KMC_SOUTH, KMC_SOUTHWEST,
                                          KMC_WEST, KMC_NORTHWEST, KMC_NORTH, KMC_NORTHEAST};
    for (;;) {
        // A dry script gives Escape here, which ends the loop below instead of waiting forever.
        const uint8_t key = scripted::NextKey("DirKey");
        // Null keys, frame ticks and mouse events other than the right button
        // keep the prompt waiting (the scripted front end has no mouse
        // position for a click on the map).
        if (key == KBD_NONE || key == RPK_MOUSEBUTTON) continue;
        if (key == RPK_TIMEEVENT || key == RPK_MOUSEMOTION || key == RPK_MOUSEBUTTONRELEASE) {
            if (redraw != nullptr) redraw();
            continue;
        }
        // Directions are tested before confirm and cancel, so a key bound to both counts as a
        // direction.
        for (int16_t d = 0; d < 8; ++d) {
            if (key == KEYMAP[DIRECTIONS[d]].KCODE) return d;
        }
        if (key == KEYMAP[KMC_ENTER].KCODE || key == KEYMAP[KMC_ENTER2].KCODE || key == ' ') return 8;
        if (key == KBD_ESC || key == KEYMAP[KMC_QUITGAME].KCODE || key == KEYMAP[KMC_EJECT].KCODE) return -1;
        if (key == RPK_RIGHTBUTTON) return -1;
        // Any other key ends the prompt with the same answer as confirm.
        return 8;
    }
}

uint8_t EndOfGameMoreKey() {
    ++scripted::END_OF_GAME_KEYS;
    // Answers at once and takes no step, so tests need not script a key for the end of the game.
    return ' ';
}

void DisplayMenu(RPGMenu*, RedrawProcedureType redraw) {
    if (redraw != nullptr) redraw();
}

int32_t SelectMenu(RPGMenu* menu, RedrawProcedureType redraw) { return scripted::RunMenu(menu, redraw, false); }

// A fixed 8 units per byte, so "abcd" is 32 wide and layout does not depend on a font. A multibyte
// character counts once for each of its bytes.
int32_t MenuTextWidth(const std::string& msg) { return 8 * static_cast<int32_t>(msg.size()); }

int32_t MenuZoneWidth(UIZone) { return scripted::MENU_ZONE_WIDTH; }

// Numbers the files upward from firstValue and returns the next free value: three files from 1 get
// 1, 2 and 3, and the result is 4.
int32_t BuildFileMenu(RPGMenu* menu, const std::string& pattern, int32_t firstValue) {
    // The file list holds the decoded names; the name on disk is their
    // encoded form.
    SAttPtr files = CreateFileList(pattern);
    int32_t n = firstValue;
    for (SAtt* file = files; file != nullptr; file = file->Next) {
        AddRPGMenuItem(menu, file->Info, n, TextEncode(file->Info));
        ++n;
    }
    DisposeSAtt(files);
    return n;
}

std::string SelectFile(RPGMenu* menu, RedrawProcedureType redraw) {
    const int32_t v = scripted::RunMenu(menu, redraw, true);
    // -1 stands for a cancel as well as a failed answer; both give the empty name.
    if (v == -1) return "";
    RPGMenuItem* item = SetItemByValue(menu, v);
    return item != nullptr ? item->Msg : "";
}

// The initial text is ignored: the result is what the step typed, filtered, and not an edit of the
// old text. The canceled flag tells an empty entry from a cancel.
std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw, const std::string&,
                              bool& canceled) {
    canceled = false;
    scripted::PROMPTS.push_back(prompt);
    if (redraw != nullptr) {
        redraw();
        HVFlip();
    }
    scripted::Refill("GetStringFromUser");
    if (scripted::NextIs(scripted::StepKind::String)) return scripted::FilterTyped(scripted::Take().Text);
    if (!scripted::NextIs(scripted::StepKind::StringCancel)) {
        scripted::Unscripted("GetStringFromUser (\"" + prompt + "\")", "a typed text");
    } else {
        // A scripted cancel is used up here, while a step of another kind stays in the queue; both
        // end as a cancel.
        scripted::Take();
    }
    canceled = true;
    return "";
}

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw, const std::string& initText) {
    bool canceled = false;
    // The flag is dropped, so callers of this form cannot tell a cancel from an empty text.
    return GetStringFromUser(prompt, redraw, initText, canceled);
}

std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw) {
    return GetStringFromUser(prompt, redraw, "");
}

// The colour chooser is answered by a typed-text step (the colour string);
// a cancelled entry is Escape, which gives the empty string.
std::string SelectColorPalette(int16_t initMode, const std::string& imageName, const std::string& colorPalette,
                               int16_t imageWidth, int16_t imageHeight, int16_t animFrames,
                               RedrawProcedureType redrawer) {
    scripted::COLOR_CHOOSERS.push_back({initMode, imageName, colorPalette, imageWidth, imageHeight, animFrames});
    if (redrawer != nullptr) {
        redrawer();
        HVFlip();
    }
    // The answer has to be queued already, as the step source is not asked here. The text is
    // returned as pushed, without the filter for typed text.
    if (scripted::NextIs(scripted::StepKind::String)) return scripted::Take().Text;
    if (scripted::NextIs(scripted::StepKind::StringCancel)) {
        scripted::Take();
    } else {
        scripted::Unscripted("SelectColorPalette (\"" + imageName + "\")", "a typed colour string");
    }
    return "";
}
