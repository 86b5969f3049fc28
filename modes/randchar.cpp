// The character creator's module state, its screen (the redraw callbacks of
// the graphical program and the text programs' own step display), the skill
// description line and character files.
#include "modes/randchar.h"

#include <sstream>

#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/savegears.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/layouts.h"
#include "ui/menus.h"
#include "ui/title.h"

// Holds the texts and the character that the creator's steps fill in, draws them, and turns gear
// lists into character files. A step sets the strings first; the redraw callbacks then paint them
// in the graphical program, while RCShowStep prints them before a menu in the text programs.
// Saving is layered: SaveChar writes, SaveCharOrTell adds a message for the player, and
// SaveCharUntilDone repeats both until the file is written or the player gives up. All three
// return false for a list without a live primary character.
GearPtr RCPC = nullptr;
std::string RCPromptMessage;
std::string RCDescMessage;
std::string RCCaption;
std::string RCHintMessage;
int16_t RC_NumPickedSkills = 0;

namespace {

// The sheet and the step texts; the caption is drawn by the caller.
void DrawCharGenScreen() {
    DrawCharGenBorder();
    // The mode, gender and age menus run before RCPC is set, so the sheet is left out there while
    // the step texts are still drawn.
    if (GearPresent(RCPC)) CharacterDisplay(RCPC, nullptr, UIZone::ZONE_CHARGENCHAR);
    GameMsg(RCDescMessage, UIZone::ZONE_CHARGENDESC, UIColor::InfoGreen);
    GameMsg(RCPromptMessage, UIZone::ZONE_CHARGENPROMPT, UIColor::InfoGreen);
}

void DrawHint() {
    if (RCHintMessage.empty()) return;
    InfoBox(UIZone::ZONE_CHARGENHINT);
    GameMsg(RCHintMessage, UIZone::ZONE_CHARGENHINT, UIColor::InfoGreen);
}

}  // namespace

void RandCharRedraw() {
    DrawCharGenScreen();
    if (!RCCaption.empty()) CMessage(RCCaption, UIZone::ZONE_CHARGENCAPTION, UIColor::InfoGreen);
    DrawHint();
}

void SkillsRedraw() {
    DrawCharGenScreen();
    // The surcharge is worked out from RCPC, so without a character the caption is not drawn at
    // all, unlike in RandCharRedraw.
    if (GearPresent(RCPC) && !RCCaption.empty()) {
        const bool surcharge = TooManySkillsPenalty(RCPC, RC_NumPickedSkills) > 0;
        CMessage(RCCaption, UIZone::ZONE_CHARGENCAPTION, surcharge ? UIColor::EnemyRed : UIColor::InfoGreen);
    }
    DrawHint();
}

bool RCGraphical() { return CurrentProgramKind() == ProgramKind::Graphical; }

RPGMenu* RCCreateMenu() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_CHARGENMENU);
    AttachMenuDesc(menu, UIZone::ZONE_CHARGENDESC);
    return menu;
}

// Padding is measured in screen cells, not bytes, so a label of wide characters gets fewer blanks:
// one 8 cells wide gets 4. The byte limit MAX_TEXT_LENGTH can end the padding before 12 cells are
// reached.
std::string RCPadLabel(const std::string& label) {
    std::string text = CutText(label);
    if (RCGraphical()) return text + MENU_COLUMN_TAB;
    while (text.size() < MAX_TEXT_LENGTH && WidthMBCharStr(text) < 12) text += ' ';
    return text;
}

void RCShowStep() {
    if (RCGraphical()) return;
    if (GearPresent(RCPC)) CharacterDisplay(RCPC, nullptr, UIZone::ZONE_CHARGENCHAR);
    GameMsg(RCDescMessage, UIZone::ZONE_CHARGENDESC, UIColor::InfoGreen);
    GameMsg(RCPromptMessage, UIZone::ZONE_CHARGENPROMPT, UIColor::InfoGreen);
    if (!RCCaption.empty()) GameMsg(RCCaption, UIZone::ZONE_CHARGENCAPTION, UIColor::InfoGreen);
}

std::string SkillDesc(int16_t n) {
    // The range is checked before n indexes SKILLMAN, so any number may be passed in.
    if (n < 1 || n > NUMSKILL) return std::string();
    return "[" + I18N_Name("StatName", StatName[SKILLMAN[n].Stat]) + "] " + MsgString("SKILL_" + BStr(n));
}

namespace {

// The list's first live primary character, after whom its file is named.
GearPtr FilePrimary(GearPtr list) {
    // Only the top level of the list is walked, through Next; a character held inside another gear
    // is not found. An empty list gives null.
    GearPtr pc = list;
    while (pc != nullptr && !(pc->G == GG_CHARACTER && NotDestroyed(pc) &&
                              NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTPRIMARY)) {
        pc = pc->Next;
    }
    return pc;
}

std::string SaveCharText(const std::string& key) { return I18N_MsgString("SaveChar", key); }

constexpr int32_t ANSWER_TRY_AGAIN = 1;
constexpr int32_t ANSWER_LEAVE_UNSAVED = 0;

}  // namespace

bool SaveChar(GearPtr list) {
    GearPtr pc = FilePrimary(list);
    if (pc == nullptr) return false;
    const std::string fileName = SAVE_CHARACTER_BASE + TextEncode(GearName(pc) + ".txt");
    std::ostringstream out;
    // The whole list is written, not just the character who names the file, and it is complete in
    // memory before the file is touched.
    WriteCGears(out, list);
    if (!PlatformWriteFileAtomic(NativePath(fileName), out.str())) {
        ErrorMessage("ERROR: SaveChar(): cannot write " + Quoted(fileName) + ".");
        return false;
    }
    return true;
}

bool SaveCharOrTell(GearPtr list) {
    GearPtr pc = FilePrimary(list);
    // SaveChar returns false both for a missing character and for a failed write. Checking here
    // first means the message is shown only for a failed write and always has a name to fill in.
    if (pc == nullptr) return false;
    if (SaveChar(list)) return true;
    DialogMSG(ReplaceHash(SaveCharText("Cannot save"), GearName(pc)));
    return false;
}

bool SaveCharUntilDone(GearPtr list) {
    // Without this check a list with no character to save would fail on every round, and the
    // player would be asked about it again and again.
    if (FilePrimary(list) == nullptr) return false;
    while (!SaveCharOrTell(list)) {
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
        menu->Mode = RPMNOCANCEL;
        AddRPGMenuItem(menu, SaveCharText("Try again"), ANSWER_TRY_AGAIN);
        AddRPGMenuItem(menu, SaveCharText("Leave unsaved"), ANSWER_LEAVE_UNSAVED);
        const int32_t answer = SelectMenu(menu, nullptr);
        DisposeRPGMenu(menu);
        // Any answer but "Try again" ends the loop, and the choice is logged so that the lost save
        // can be traced.
        if (answer != ANSWER_TRY_AGAIN) {
            ErrorMessage_Fork("WARNING: SaveChar(): " + Quoted(GearName(FilePrimary(list))) +
                              " is left unsaved at the player's word.");
            return false;
        }
    }
    return true;
}

void ResetRandCharModule() {
    RCPC = nullptr;
    RCPromptMessage.clear();
    RCDescMessage.clear();
    RCCaption.clear();
    RCHintMessage.clear();
    RC_NumPickedSkills = 0;
}

void InitRandCharModule() {
    LogModuleStart("randchar");
    RCPC = nullptr;
    // The address of the variable is registered, not its current value, so the tracking covers
    // whatever character RCPC points to later.
    Attach_SmartPointer("RCPC: GearPtr", &RCPC);
}

void FinishRandCharModule() { LogModuleFinish("randchar"); }
