// Configuration options and key map: the variables with their built-in
// defaults, the tables of the configuration file, the key notation, and the
// reader and writer of "halvork1ch.cfg".
//
// The file's option lines are described once, by the table OptionTable()
// (one row per key, in file order): the reader finds a key's row, the writer
// walks the rows, and the built-in defaults are taken from the variables'
// initial values before anything can change them, so ResetUi4hvModule
// restores exactly what a fresh start has.
#include "core/ui4hv.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/notices.h"
#include "core/pseudosmartpointer.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/userfiles.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

namespace {

// Fills the initial value of KEYMAP. Rows are stored by command constant, so their order here has
// no effect; the file order follows the constants. Index 0 stays empty because the loops over
// KEYMAP start at 1. Two commands may share a key, as ShiftGears and SwitchWeapon share '.', since
// nothing here or in the reader checks for duplicates.
std::array<KeyMapDesc, NUMMAPPEDKEYS + 1> BuiltInKeyMap() {
    std::array<KeyMapDesc, NUMMAPPEDKEYS + 1> k{};
    // Row layout: command constant, name in the file, default key,
    // description (empty: left out of the key help).
    auto row = [&k](int kmc, const char* name, uint8_t key, const char* desc) { k[kmc] = {name, desc, key}; };
    row(KMC_NORMSPEED, "NormSpeed", '=', "Travel foreword at normal speed.");
    row(KMC_FULLSPEED, "FullSpeed", '+', "Travel foreword at maximum speed");
    row(KMC_TURNLEFT, "TurnLeft", '[', "Turn to the left.");
    row(KMC_TURNRIGHT, "TurnRight", ']', "Turn to the right.");
    row(KMC_STOP, "Stop", '5', "Stop moving, wait in place.");
    // The digits follow the numeric pad as seen on the screen, which is turned against the
    // compass: KEYMAPALIAS calls southwest Dir-Left, hence '4', and northwest Dir-Up, hence '8'. A
    // change to one of these rows has to keep both tables in agreement.
    row(KMC_SOUTHWEST, "Dir-SouthWest", '4', "Move southwest.");
    row(KMC_SOUTH, "Dir-South", '1', "Move south.");
    row(KMC_SOUTHEAST, "Dir-SouthEast", '2', "Move southeast.");
    row(KMC_WEST, "Dir-West", '7', "Move west.");
    row(KMC_EAST, "Dir-East", '3', "Move east.");
    row(KMC_NORTHWEST, "Dir-NorthWest", '8', "Move northwest.");
    row(KMC_NORTH, "Dir-North", '9', "Move north.");
    row(KMC_NORTHEAST, "Dir-NorthEast", '6', "Move northeast.");
    row(KMC_SHIFTGEARS, "ShiftGears", '.', "Change movement mode.");
    row(KMC_EXAMINEMAP, "Look", 'l', "Look around the map.");
    row(KMC_ATTACKMENU, "AttackMenu", 'A', "Access the attack menu.");
    row(KMC_QUITGAME, "QuitGame", 'Q', "Exit the game.");
    row(KMC_TALK, "Talk", 't', "Initiate conversation with a NPC.");
    row(KMC_HELP, "Help", 'h', "View these helpful messages.");
    row(KMC_SWITCHWEAPON, "SwitchWeapon", '.', "Change the active weapon while selecting a target.");
    row(KMC_CALLEDSHOT, "CalledShot", '/', "Toggle the Called Shot option while selecting a target.");
    row(KMC_RECENTER, "Recenter", 'R', "Recenter the display on the currently active character.");
    row(KMC_GET, "Get", ',', "Pick up an item lying on the ground.");
    row(KMC_INVENTORY, "Inventory", 'i', "Access all carried items.");
    row(KMC_EQUIPMENT, "Equipment", 'e', "Access all equipped items.");
    row(KMC_ENTER, "Enter", '>', "Use a stairway or portal.");
    row(KMC_PARTBROWSER, "PartBrowser", 'B', "Examine the individual components of your PC.");
    row(KMC_LEARNSKILLS, "LearnSkills", 'L', "Spend accumulated experience points.");
    row(KMC_ATTACK, "Attack", 'a', "Perform an attack.");
    row(KMC_USEPROP, "UseScenery", 'u', "Activate a stationary item, such as a door or a computer.");
    row(KMC_VIEWMEMO, "Messages", 'm', "Review all current adventure memos, email, and news.");
    row(KMC_SAVEGAME, "SaveGame", 'X', "Write the game data to disk, so you can come back and waste time later.");
    row(KMC_ENTER2, "Enter2", '<', "Use a stairway or portal.");
    row(KMC_CHARINFO, "CharInfo", 'C', "View detailed information about your character, access option menus.");
    row(KMC_APPLYSKILL, "ApplySkill", 's', "Select and use a skill that the PC knows.");
    row(KMC_EJECT, "Eject", 'E', "Eject from your mecha and abandon it on the field.");
    row(KMC_REST, "Rest", 'Z', "Take a break for one hour of game time.");
    row(KMC_HISTORY, "History", 'V', "Display past messages.");
    row(KMC_FIELDHQ, "FieldHQ", 'H', "Examine and edit your personal wargear.");
    row(KMC_SEARCH, "Search", 'S', "Check the area for enemies and secrets.");
    row(KMC_TELEPHONE, "Telephone", 'T', "Place a telephone call to a local NPC.");
    row(KMC_SWITCHBV, "SwitchBV", '>', "Switch the Burst Fire option while selecting a target.");
    row(KMC_REVERSE, "Reverse", '-', "Travel backward at normal speed.");
    row(KMC_SWITCHTARGET, "SwitchTarget", ';', "Switch to next visible enemy when selecting a target.");
    row(KMC_RUNTOGGLE, "RunToggle", 'r', "Toggle running on or off.");
    row(KMC_ADDRESSBOOK, "AddressBook", 'b', "Use AddressBook.");
    row(KMC_TOGGLEDRAWWALL, "ToggleDrawWall", '0', "Toggle Draw Wall.");
    row(KMC_TOGGLESKIPANIM, "ToggleSkipAnim", KBD_F9, "Toggle Skip Animation.");
    row(KMC_FORCEPLOT, "ForcePlot", 'P', "");
    row(KMC_MECHAPARTBROWSER, "MechaPartBrowser", '!', "");
    row(KMC_SHOWREP, "ShowRep", '@', "");
    // A bare '#' works as a key although the same sign introduces key names: KeymapEncode writes
    // it as one character and KeymapDecode returns one-character texts before it looks for a name.
    row(KMC_DIRECTSCRIPT, "DirectScript", '#', "");
    row(KMC_BUTTONMIDDLE, "WheelClick", '5', "Do the key event when a mouse wheel is clicked.");
    row(KMC_BUTTONWUP, "WheelUp", '[', "Do the key event when a mouse wheel is rolled to up.");
    row(KMC_BUTTONWDOWN, "WheelDown", ']', "Do the key event when a mouse wheel is rolled to down.");
    row(KMC_BUTTONWLEFT, "WheelLeft", '-', "Do the key event when a mouse wheel is rolled to left.");
    row(KMC_BUTTONWRIGHT, "WheelRight", '=', "Do the key event when a mouse wheel is rolled to right.");
    row(KMC_BUTTONWBACK, "WheelBack", '-', "Do the key event when a mouse wheel is rolled to back.");
    row(KMC_BUTTONWFORWARD, "WheelForward", '=', "Do the key event when a mouse wheel is rolled to forward.");
    row(KMC_MENUUP, "Menu-Up", '8', "Move up.");
    row(KMC_MENUDOWN, "Menu-Down", '2', "Move down.");
    row(KMC_MENULEFT, "Menu-Left", '4', "Move left.");
    row(KMC_MENURIGHT, "Menu-Right", '6', "Move right.");
    row(KMC_PAGEUP, "Menu-PageUp", '9', "Page up.");
    row(KMC_PAGEDOWN, "Menu-PageDown", '3', "Page down.");
    row(KMC_SCROLLUP, "Menu-ScrollUp", '7', "Scroll Up.");
    row(KMC_SCROLLDOWN, "Menu-ScrollDown", '1', "Scroll down.");
    row(KMC_SEARCHPARENT, "SearchParent", '@', "Search Parent");
    row(KMC_SEARCHFORWARD, "SearchForward", KBD_CTRL_F, "Search Forward");
    row(KMC_SEARCHBACKWARD, "SearchBackward", KBD_CTRL_B, "Search Backward");
    row(KMC_SELECTPORTRAIT, "SelectPortrait", '/', "");
    row(KMC_RENAMEMECHA, "RenameMecha", '@', "");
    row(KMC_EDITMENUORDER, "EditMenuOrder", '\\', "");
    row(KMC_TRANSFORMATION, "Transformation", '*', "Change form mode.");
    row(KMC_PURGEPARTS, "PurgeParts", '*', "Purge parts form mecha.");
    row(KMC_ALWAYS_GETPLAYERINPUT, "AlwaysGPI", '|', "Always GetPlayerInput");
    row(KMC_CANSEEALL, "CanSeeAll", '~', "");
    return k;
}

// Cursor and paging keys mapped to the digit at the same place on the numeric pad. A file with
// KCODEALIAS lines replaces this list as a whole; it is not merged with them.
std::array<T_KCODEALIAS, KCODEALIASMAX + 1> BuiltInKeyCodeAliases() {
    std::array<T_KCODEALIAS, KCODEALIASMAX + 1> a{};
    const T_KCODEALIAS pairs[] = {
        {KBD_PGUP, '9'}, {KBD_UP, '8'},   {KBD_HOME, '7'}, {KBD_LEFT, '4'}, {KBD_RIGHT, '6'},
        {KBD_PGDN, '3'}, {KBD_DOWN, '2'}, {KBD_END, '1'},  {KBD_KP5, '5'},
    };
    // The array must have room for all nine pairs, because std::copy does not check the size of
    // its target. A smaller KCODEALIASMAX would write past the end.
    std::copy(std::begin(pairs), std::end(pairs), a.begin());
    return a;
}

}  // namespace

// ---------------------------------------------------------------------------
// Variables and tables with their built-in defaults

RGBAColor STDBLACK{0, 0, 0, 0};
// These colours are changed in place through the pointers in COLORTABLE. A COLOR line carries red,
// green and blue only, so the fourth component keeps the value given here.
RGBAColor STDWHITE{255, 255, 255, 0};
RGBAColor MENUITEM{90, 156, 179, 0};
RGBAColor MENUSELECT{128, 255, 230, 0};
RGBAColor PLAYERBLUE{0, 141, 211, 0};
RGBAColor ALLYPURPLE{236, 0, 211, 0};
RGBAColor ENEMYRED{230, 0, 0, 0};
RGBAColor NEUTRALGREY{150, 150, 150, 0};
RGBAColor DARKGREY{100, 100, 100, 0};
RGBAColor INFOGREEN{50, 200, 0, 0};
RGBAColor INFOHILIGHT{100, 250, 0, 0};
RGBAColor TEXTBOXGREY{130, 120, 125, 0};
RGBAColor NEUTRALBROWN{240, 201, 20, 0};
RGBAColor BORDERBLUE{0, 101, 151, 0};
RGBAColor BRIGHTYELLOW{255, 201, 0, 0};
RGBAColor STATUSPERFECT{0, 255, 65, 0};
RGBAColor STATUSOK{30, 190, 10, 0};
RGBAColor STATUSFAIR{220, 190, 0, 0};
RGBAColor STATUSBAD{220, 50, 0, 0};
RGBAColor STATUSCRITICAL{150, 0, 0, 0};
RGBAColor STATUSKO{75, 75, 75, 0};

// Joins the name used on a COLOR line to the variable it sets. The table is constant but the
// colours behind its pointers are not. Row order is the order in which the COLOR lines are
// written; names are matched without regard to case.
const std::array<T_COLORTABLE, COLORTABLE_NUM> COLORTABLE = {{
    {"StdBlack", &STDBLACK},
    {"StdWhite", &STDWHITE},
    {"MenuItem", &MENUITEM},
    {"MenuSelect", &MENUSELECT},
    {"PlayerBlue", &PLAYERBLUE},
    {"AllyPurple", &ALLYPURPLE},
    {"EnemyRed", &ENEMYRED},
    {"NeutralGrey", &NEUTRALGREY},
    {"DarkGrey", &DARKGREY},
    {"InfoGreen", &INFOGREEN},
    {"InfoHiLight", &INFOHILIGHT},
    {"TextboxGrey", &TEXTBOXGREY},
    {"NeutralBrown", &NEUTRALBROWN},
    {"BorderBlue", &BORDERBLUE},
    {"BrightYellow", &BRIGHTYELLOW},
    {"StatusPerfect", &STATUSPERFECT},
    {"StatusOK", &STATUSOK},
    {"StatusFair", &STATUSFAIR},
    {"StatusBad", &STATUSBAD},
    {"StatusCritical", &STATUSCRITICAL},
    {"StatusKO", &STATUSKO},
}};

// Colour sets kept as text: three numbers for a character team, nine for a mecha team and for the
// two creation screens. Nothing here parses the numbers; the text passes between the file and
// these variables as it stands, leading blank included.
std::string SDL_COLORS_TEAMCOLOR_CHARACTER_DEFPLAYERTEAM = " 66 121 179";
std::string SDL_COLORS_TEAMCOLOR_CHARACTER_ENEMIES = "180  10 120";
std::string SDL_COLORS_TEAMCOLOR_CHARACTER_ALLIES = " 66 121 119";
std::string SDL_COLORS_TEAMCOLOR_CHARACTER_OTHERS = "175 175 171";
std::string SDL_COLORS_TEAMCOLOR_MECHA_DEFPLAYERTEAM = " 66 121 179 210 215  80 205  25   0";
std::string SDL_COLORS_TEAMCOLOR_MECHA_ENEMIES = "180  10 120 125 125 125 170 205  75";
std::string SDL_COLORS_TEAMCOLOR_MECHA_ALLIES = " 66 121 119 190 190 190   0 205   0";
std::string SDL_COLORS_TEAMCOLOR_MECHA_OTHERS = "175 175 171 100 100 120   0 200 200";
std::string SDL_COLORS_ROBOTCREATE = " 80  80  85 170 155 230   6  42 120";
std::string SDL_COLORS_CHARACTERCREATE = " 49  91 161 252 212 195 150 112  89";

// Works as COLORTABLE does, but for the text colour sets: SdlColorsLine finds the row by name and
// replaces the whole string, up to MAXSDLCOLORS_STR bytes.
const std::array<T_SDLCOLORTABLE, SDLCOLORTABLE_NUM> SDLCOLORTABLE = {{
    {"TeamColor_Character_DefPlayerTeam", &SDL_COLORS_TEAMCOLOR_CHARACTER_DEFPLAYERTEAM},
    {"TeamColor_Character_Enemies", &SDL_COLORS_TEAMCOLOR_CHARACTER_ENEMIES},
    {"TeamColor_Character_Allies", &SDL_COLORS_TEAMCOLOR_CHARACTER_ALLIES},
    {"TeamColor_Character_Others", &SDL_COLORS_TEAMCOLOR_CHARACTER_OTHERS},
    {"TeamColor_Mecha_DefPlayerTeam", &SDL_COLORS_TEAMCOLOR_MECHA_DEFPLAYERTEAM},
    {"TeamColor_Mecha_Enemies", &SDL_COLORS_TEAMCOLOR_MECHA_ENEMIES},
    {"TeamColor_Mecha_Allies", &SDL_COLORS_TEAMCOLOR_MECHA_ALLIES},
    {"TeamColor_Mecha_Others", &SDL_COLORS_TEAMCOLOR_MECHA_OTHERS},
    {"RobotCreate", &SDL_COLORS_ROBOTCREATE},
    {"CharacterCreate", &SDL_COLORS_CHARACTERCREATE},
}};

// Index 0 belongs to the configuration file (FONTFILEBIG) and index 1 to the language settings
// (Load_I18N_Default); both start with an empty file name. The entries from index 2 on are fixed
// fallbacks that nothing here changes.
std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM> FONTSEARCHNAME_BIG = {{
    {"", 0, 15},
    {"", 0, 14},
    {"meiryo.ttc", 0, 12},
    {"msgothic.ttc", 0, 15},
    {"msmincho.ttc", 0, 15},
    {"VeraBd.ttf", 0, 14},
}};
// Same layout as the big table: index 0 is set by FONTFILESMALL, index 1 by the language settings.
std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM> FONTSEARCHNAME_SMALL = {{
    {"", 0, 13},
    {"", 0, 11},
    {"meiryo.ttc", 0, 9},
    {"msgothic.ttc", 0, 13},
    {"msmincho.ttc", 0, 13},
    {"VeraMoBd.ttf", 0, 11},
}};
// LoadConfig overwrites index 3 with the font folder found through the environment, so that
// position must stay reserved for it. The two fixed Windows paths follow it.
std::array<std::string, MAXFONTSEARCHDIRNUM> FONTSEARCHDIR = {"", "Image", "", "", "C:\\WINDOWS\\Fonts",
                                                             "C:\\WINNT\\Fonts"};

// Index 0 is the menu style and index 1 the roguelike style. Control reads back just the first
// letter, so these words must go on starting with M and R, or a saved file would no longer restore
// the setting.
const std::array<const char*, 2> CONTROLTYPENAME = {"Menu", "Roguelike"};
// Indexed by the BV_ constants, with index 0 unused. Load_I18N_Default replaces the entries with
// the language's names, which is why Burst keeps its own copy of the built-in ones.
std::array<std::string, 5> BVTYPENAME = {"", "Off", "1/4", "1/2", "Max"};
std::string PROHIBITATIONHEAD = "! ) , . > ? ] }";
std::string PROHIBITATIONTRAIL = "( < [ {";

// The initial values from here on are the built-in defaults themselves: they are copied during
// static initialisation, and a reset brings them back. Changing an initialiser therefore changes
// both a fresh start and a reset.
int16_t FRAMEDELAY = 50;
uint8_t CONTROLMETHOD = MENUBASEDINPUT;
uint8_t CHARACTERMETHOD = RLBASEDINPUT;
uint8_t WORLDMAPMETHOD = RLBASEDINPUT;
uint8_t DEFMISSILEBV = BV_QUARTER;
uint8_t DEFBALLISTICBV = BV_MAX;
uint8_t DEFBEAMGUNBV = BV_MAX;
bool DIRECT_SKILL_LEARNING = false;
bool DOAUTOSAVE = true;
bool ALWAYS_SAVE_CHARACTER = false;
bool NO_COMBAT_TAUNTS = false;
bool NAMES_ABOVE_HEADS = false;
bool USE_ALPHA_BLENDING = true;
bool TRANSPARENT_INTERFACE = true;
uint8_t ALPHA_LEVEL = 135;
uint8_t MAX_PLOTS_PER_ADVENTURE = 50;
bool LOAD_PLOTS_AT_START = false;
bool DISPLAY_MINI_MAP = false;
bool DISPLAY_MINI_MAP_WITH_ALL_GEARS = false;
uint8_t SCREENROWS = 25;
uint8_t SCREENCOLUMNS = 80;
bool DOFULLSCREEN = false;
bool MOUSE_ACTIVE = true;
bool PILLAGE_ON = true;
bool USETACTICSMODE = false;
bool USEADVANCEDCOLORING = false;
bool ACCESSIBILITY_ON = false;
bool I18N_USENAMEORG = false;
// 0 is also what any size below 1 in the file becomes, so FONTSIZEBIG -3 and FONTSIZEBIG 0 leave
// the same value.
int16_t FONTSIZE_BIG = 0;
int16_t FONTSIZE_SMALL = 0;
std::string MSWINGUI_FONTNAME = "Terminal";
int16_t MSWINGUI_FONTWEIGHT = 0;
int16_t MSWINGUI_FONTSIZE = 15;
int16_t PAD_LEFT = 0;
int16_t PAD_TOP = 0;
bool SKIPANIM = false;
int16_t DRAWWALLMODE = 1;
int16_t KEYWAIT = 100;
bool SDL_ACCELERATED = false;
bool SDL_PRESENTVSYNC = false;
bool SDL_NOTIMEEVENT = false;
bool FRAMESKIP = true;
int16_t FRAMEINTERVAL = 33;
int16_t SLEEPGRANULARITY = 0;
int16_t KEYSAMPLINGINTERVAL = 11;
bool SDL_MINI = false;
int16_t CUI_SCREENSIZE_WIDTH = 0;
int16_t CUI_SCREENSIZE_HEIGHT = 0;
// Negative positions are kept as they are by the reader (NoClamp), so the -1 used here survives
// being written and read back.
int16_t SCREENPOS_X = -1;
int16_t SCREENPOS_Y = -1;
int16_t SCREENSIZE_WIDTH = 0;
int16_t SCREENSIZE_HEIGHT = 0;
int16_t QRLVIEWER_SCREENSIZE_WIDTH = 300;
int16_t QRLVIEWER_SCREENSIZE_HEIGHT = 240;
int16_t QRLVIEWER_SCREENPOS_X = -1;
int16_t QRLVIEWER_SCREENPOS_Y = -1;
bool SDL_AAFONT = false;
bool SDL_AAFONT_SHADED = false;
bool ENABLE_ARENAMODE = true;
bool ENABLE_EDITMAP = true;
bool ENABLE_POINTANIMATION = false;
bool ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA = false;
bool KEYBIND_ROGUEMOVE = false;
bool SELECTMENU_SCROLL_BY_EDGE = true;
bool SHOW_MENUSCROLLBAR = false;
bool SDL_SHOW_MENUSCROLLBAR = false;
int16_t SDL_SCROLLBAR_SIZE = 12;
int16_t SDL_CHANGE_DIALOGHEIGHT = 8;
bool SHOW_MENUPAGE = false;
// Follows CHEAT_DISPLAY whenever that option is read from the file. It has no line of its own, so
// its default is registered separately in RememberAllDefaults.
bool CHEAT_DISPLAY_SW = false;
// 9 is the value ComputeRendererMode gives when acceleration and vertical sync are both off, which
// matches the defaults of those two switches.
uint32_t SDL_RENDERERMODE = 9;

// HV_CONFIG_SWITCHES is a list that applies one of two macros to each switch. Here the first
// defines a variable and the second expands to nothing, so switches of the second kind get no
// definition at this point. OptionTable passes the same row macro for both kinds, so both are read
// and written.
#define HV_CONFIG_DEFINE_SWITCH(name, def) bool name = def;
#define HV_CONFIG_OTHER_SWITCH(name, def)
HV_CONFIG_SWITCHES(HV_CONFIG_DEFINE_SWITCH, HV_CONFIG_OTHER_SWITCH)
#undef HV_CONFIG_DEFINE_SWITCH
#undef HV_CONFIG_OTHER_SWITCH

std::array<KeyMapDesc, NUMMAPPEDKEYS + 1> KEYMAP = BuiltInKeyMap();

// Screen directions and the compass commands they stand for. The reader accepts either name, and
// ConfigFileText picks one set for the whole file by USE_KEYMAPALIAS. The empty last row is an end
// mark that both users of the table skip.
const std::array<KeyMapAliasDesc, KEYMAPALIASMAX> KEYMAPALIAS = {{
    {"Dir-UpLeft", "Dir-West"},
    {"Dir-Up", "Dir-NorthWest"},
    {"Dir-UpRight", "Dir-North"},
    {"Dir-Left", "Dir-SouthWest"},
    {"Dir-Right", "Dir-NorthEast"},
    {"Dir-DownLeft", "Dir-South"},
    {"Dir-Down", "Dir-SouthEast"},
    {"Dir-DownRight", "Dir-East"},
    {"", ""},
}};
// With true as the start value, a file written without an earlier one uses the screen names such
// as Dir-Up. ReadKeyMapLine changes it according to the names it meets.
bool USE_KEYMAPALIAS = true;

// Pairs of a key code and the code it is replaced by. ConfigFileText takes the first entry whose
// source is KBD_ERROR as the end of the list, so valid pairs must stand together at the front.
std::array<T_KCODEALIAS, KCODEALIASMAX + 1> KCODEALIAS = BuiltInKeyCodeAliases();

// Searched in both directions: by name in KeymapDecode, by code in KeymapEncode. If two names
// carry the same code, the earlier row is the one written. Space needs a name because code 32 lies
// outside the printable key characters. The "error" row lets ConfigFileText write an alias line
// that stores nothing.
const std::array<T_KCODENAME, KCODENAME_NUM> KCODENAME = {{
    {"F1", KBD_F1},         {"F2", KBD_F2},         {"F3", KBD_F3},         {"F4", KBD_F4},
    {"F5", KBD_F5},         {"F6", KBD_F6},         {"F7", KBD_F7},         {"F8", KBD_F8},
    {"F9", KBD_F9},         {"F10", KBD_F10},       {"F11", KBD_F11},       {"F12", KBD_F12},
    {"F13", KBD_F13},       {"F14", KBD_F14},       {"F15", KBD_F15},       {"F16", KBD_F16},
    {"F17", KBD_F17},       {"F18", KBD_F18},       {"F19", KBD_F19},       {"F20", KBD_F20},
    {"LWin", KBD_LWIN},     {"RWin", KBD_RWIN},     {"Apps", KBD_APPS},     {"Home", KBD_HOME},
    {"Up", KBD_UP},         {"PgUp", KBD_PGUP},     {"Left", KBD_LEFT},     {"Middle", KBD_KP5},
    {"Right", KBD_RIGHT},   {"End", KBD_END},       {"Down", KBD_DOWN},     {"PgDn", KBD_PGDN},
    {"Insert", KBD_INSERT}, {"Delete", KBD_DELETE}, {"Backspace", KBD_BS},  {"Tab", KBD_TAB},
    {"Return", KBD_RET},    {"ESC", KBD_ESC},       {"Space", ' '},         {"Ctrl_a", KBD_CTRL_A},
    {"Ctrl_b", KBD_CTRL_B}, {"Ctrl_c", KBD_CTRL_C}, {"Ctrl_d", KBD_CTRL_D}, {"Ctrl_e", KBD_CTRL_E},
    {"Ctrl_f", KBD_CTRL_F}, {"Ctrl_g", KBD_CTRL_G}, {"Ctrl_h", KBD_CTRL_H}, {"Ctrl_i", KBD_CTRL_I},
    {"Ctrl_j", KBD_CTRL_J}, {"Ctrl_k", KBD_CTRL_K}, {"Ctrl_l", KBD_CTRL_L}, {"Ctrl_m", KBD_CTRL_M},
    {"Ctrl_n", KBD_CTRL_N}, {"Ctrl_o", KBD_CTRL_O}, {"Ctrl_p", KBD_CTRL_P}, {"Ctrl_q", KBD_CTRL_Q},
    {"Ctrl_r", KBD_CTRL_R}, {"Ctrl_s", KBD_CTRL_S}, {"Ctrl_t", KBD_CTRL_T}, {"Ctrl_u", KBD_CTRL_U},
    {"Ctrl_v", KBD_CTRL_V}, {"Ctrl_w", KBD_CTRL_W}, {"Ctrl_x", KBD_CTRL_X}, {"Ctrl_y", KBD_CTRL_Y},
    {"Ctrl_z", KBD_CTRL_Z}, {"none", KBD_NONE},     {"error", KBD_ERROR},
}};

// Help texts looked up by command name. InitUi4hvModule loads both lists, and FreeKeymapHelp
// disposes of them at finish, at reset and before a new load.
SAtt* I18N_HELP_KEYMAP_NAME = nullptr;
SAtt* I18N_HELP_KEYMAP_DESC = nullptr;

namespace {

// ---------------------------------------------------------------------------
// Small text helpers

bool SameNoCase(std::string_view a, std::string_view b) {
    // Comparing the lengths first also keeps b[i] within range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        // Folds ASCII letters only, in step with UpCase and independent of the locale. Bytes of
        // multibyte characters must match exactly.
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Printable key characters: "!" to "~" without the apostrophe.
bool IsKeyCharacter(uint8_t code) { return code >= 33 && code <= 126 && code != 39; }

}  // namespace

// ---------------------------------------------------------------------------
// Key notation

std::string KeymapEncode(const std::string& prefix, uint8_t code) {
    // Characters come before names, so '=' is written as "=" and not by any name. Space fails this
    // test and becomes the prefix plus "Space", that is "#Space" in the file.
    if (IsKeyCharacter(code)) return std::string(1, static_cast<char>(code));
    for (const T_KCODENAME& n : KCODENAME) {
        // The file writer passes "#" as the prefix, and KeymapDecode recognises names by that sign
        // alone. A text made with another prefix is for display and does not read back.
        if (n.KCODE == code) return prefix + n.KCODENAME;
    }
    // The "#" is fixed here whatever the prefix, since the decimal form has no other spelling. The
    // apostrophe, code 39, gives "#39", which KeymapDecode turns back into 39.
    return "#" + std::to_string(code);
}

// Reverses KeymapEncode with the prefix "#". KBD_ERROR is the result for unreadable text, which is
// logged, and also for the valid name "#error", which is not; callers treat both as no key.
uint8_t KeymapDecode(const std::string& text) {
    if (text.empty()) {
        ErrorMessage_Fork("ERROR: KeyName not found.");
        return KBD_ERROR;
    }
    // Must come before the "#" test: a lone "#" would otherwise leave an empty name, pass as a
    // number without digits and give code 0. One digit is a character as well, so "5" means the
    // key '5' and not code 5.
    if (text.size() == 1) return static_cast<uint8_t>(text[0]);
    if (text[0] == '#') {
        const std::string name = text.substr(1);
        for (const T_KCODENAME& n : KCODENAME) {
            // Names are tried before numbers, without regard to case, so "#f9" and "#F9" give the
            // same code.
            if (SameNoCase(name, n.KCODENAME)) return n.KCODE;
        }
        // "#" and a decimal code: how the writer spells a key that has
        // neither a character nor a name (the apostrophe, codes above 127).
        int value = 0;
        bool digits = true;
        for (char c : name) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
            // Stopping at the first value above 255 keeps the result within a byte and prevents
            // overflow on long digit runs. "#300" runs 3, 30, 300, stops, and ends as an unknown
            // key name.
            if (value > 255) {
                digits = false;
                break;
            }
        }
        if (digits) return static_cast<uint8_t>(value);
    }
    ErrorMessage_Fork("ERROR: Unknown KeyName : " + text);
    return KBD_ERROR;
}

// Depends on the list loaded by InitUi4hvModule; the command is the name under which the text is
// stored there.
std::string I18N_Help_Keymap_Name_String(const std::string& command) {
    return SAttValue(I18N_HELP_KEYMAP_NAME, command);
}

std::string I18N_Help_Keymap_Desc_String(const std::string& command) {
    return SAttValue(I18N_HELP_KEYMAP_DESC, command);
}

namespace {

// ---------------------------------------------------------------------------
// Built-in defaults: every variable the file or the language can change is
// registered once, at start-up, with its initial value; ResetUi4hvModule
// puts the registered values back.

std::vector<std::function<void()>>& DefaultRestorers() {
    // A local static is built on first use, so the list exists even though the first registrations
    // happen during static initialisation.
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

// Stores a reference to the variable together with a copy of its present value. The variable must
// therefore live as long as the program, and the call must come before anything has changed it, or
// the changed value would become the default.
template <typename T>
void RememberDefault(T& variable) {
    DefaultRestorers().push_back([&variable, initial = variable] { variable = initial; });
}

// ---------------------------------------------------------------------------
// Option lines

constexpr const char* CRLF = "\r\n";

// Every line of the written file passes through here, so this is where its CR LF line ends come
// from.
void PutLine(std::string& out, const std::string& line) {
    out += line;
    out += CRLF;
}

// One key of the file: how its line is read and written.  The reader gets the
// rest of the line after the key.
struct OptionRow {
    // Must be in capitals: ReadConfigLine upper-cases the word from the file before FindOption
    // compares it exactly.
    std::string key;
    // May change the text it is given; the readers consume it word by word. Words left over are
    // ignored.
    std::function<void(std::string& rest)> read;
    // May add more than one line, as the rows for COLOR and SDL_COLORS do.
    std::function<void(std::string& out)> write;
};

// Reading rules for numbers: the value before it is stored.
using Clamp = int32_t (*)(int32_t);
// For window positions and paddings, where negative values have a use.
int32_t NoClamp(int32_t v) { return v; }
int32_t NegativeToZero(int32_t v) { return v < 0 ? 0 : v; }
int32_t BelowOneToZero(int32_t v) { return v < 1 ? 0 : v; }
int32_t Byte(int32_t v) { return std::clamp(v, 0, 255); }
// A text without a number is read as 0 and so ends at the lower limit: SCREENHEIGHT abc gives 24
// rows. The upper limit is the most the one-byte variable can hold.
int32_t ScreenRows(int32_t v) { return std::clamp(v, 24, 255); }
int32_t ScreenColumns(int32_t v) { return std::clamp(v, 80, 255); }
int32_t WallMode(int32_t v) { return std::clamp(v, 0, 4); }
int32_t ScrollBarSize(int32_t v) { return v < 3 ? 3 : v; }
// Only a negative width is replaced, by 320; 0 is kept.
int32_t ViewerWidth(int32_t v) { return v < 0 ? 320 : v; }
int32_t ViewerHeight(int32_t v) { return v < 0 ? 240 : v; }

// A value beyond the variable's width is held at the nearest value it can
// store.
template <typename T>
T Narrow(int32_t v) {
    // For a 16-bit variable 40000 becomes 32767 instead of wrapping to a negative number; for a
    // byte -5 becomes 0. The limits of T are themselves passed as int32_t, so T must be a type
    // whose whole range fits in one.
    return static_cast<T>(std::clamp<int32_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// An option that works by its presence: the line sets the variable to the given value and the rest
// of the line is ignored. In the other state the key is written behind "#". With autosave on, the
// file holds "#NOAUTOSAVE", which the reader skips, so the variable keeps the value it had before
// reading.
OptionRow Flag(const char* key, bool& variable, bool value) {
    RememberDefault(variable);
    // The lambdas keep the key as a pointer and the variable as a reference, so callers must pass
    // a string literal and a variable that lives as long as the table.
    return {key, [&variable, value](std::string&) { variable = value; },
            [key, &variable, value](std::string& out) {
                PutLine(out, variable == value ? std::string(key) : std::string("#") + key);
            }};
}

// A key without a word after it reads as true and an unknown word as false, following ExtractTF.
// The writer puts the word in full, so both states are stored explicitly, unlike Flag.
OptionRow Truth(const char* key, bool& variable) {
    RememberDefault(variable);
    return {key, [&variable](std::string& rest) { variable = ExtractTF(rest); },
            [key, &variable](std::string& out) { PutLine(out, std::string(key) + (variable ? " TRUE" : " FALSE")); }};
}

// The rule runs on the full 32-bit value first and Narrow fits the result into the variable:
// KEYWAIT 40000 passes NegativeToZero and is then held at 32767. When writing, std::to_string
// promotes a byte to int, so byte options appear as numbers and not as characters.
template <typename T>
OptionRow Number(const char* key, T& variable, Clamp clamp) {
    RememberDefault(variable);
    return {key, [&variable, clamp](std::string& rest) { variable = Narrow<T>(clamp(ExtractValue(rest))); },
            [key, &variable](std::string& out) { PutLine(out, std::string(key) + " " + std::to_string(variable)); }};
}

// Two numbers on one line, in a fixed order. A missing number is read as 0, so "SDL_SCREENPOS 5"
// gives the position 5, 0 and does not keep the old second value.
OptionRow Pair(const char* key, int16_t& first, Clamp clampFirst, int16_t& second, Clamp clampSecond) {
    RememberDefault(first);
    RememberDefault(second);
    return {key,
            [&first, clampFirst, &second, clampSecond](std::string& rest) {
                // Both calls take the next word off the same text, so they must stay separate
                // statements in this order; exchanging them would swap the two values.
                first = Narrow<int16_t>(clampFirst(ExtractValue(rest)));
                second = Narrow<int16_t>(clampSecond(ExtractValue(rest)));
            },
            [key, &first, &second](std::string& out) {
                PutLine(out, std::string(key) + " " + std::to_string(first) + " " + std::to_string(second));
            }};
}

// Input style: a word whose first letter is M (menus) or R (roguelike keys).
OptionRow Control(const char* key, uint8_t& variable) {
    RememberDefault(variable);
    return {key,
            [&variable](std::string& rest) {
                // One letter decides, in either case, so "menu", "M" and "Menu" are equal. A
                // missing word or another first letter leaves the setting unchanged.
                const std::string word = UpCase(ExtractWord(rest));
                if (word.empty()) return;
                if (word[0] == 'M') variable = MENUBASEDINPUT;
                if (word[0] == 'R') variable = RLBASEDINPUT;
            },
            [key, &variable](std::string& out) {
                PutLine(out, std::string(key) + " " + CONTROLTYPENAME[variable == RLBASEDINPUT ? 1 : 0]);
            }};
}

// Burst-fire default: written as the language's name of the setting.  Read
// by that name, and also by the built-in name or the number 1..4, so that a
// file written under another language keeps its settings.
OptionRow Burst(const char* key, uint8_t& variable) {
    RememberDefault(variable);
    return {key,
            [&variable](std::string& rest) {
                static const std::array<const char*, 5> builtIn = {"", "Off", "1/4", "1/2", "Max"};
                const std::string word = ExtractWord(rest);
                // The language's names are tried before the built-in ones. Should a translated
                // name equal the built-in name of a different setting, the translation wins, as
                // the writer expects. The names must be loaded by then, hence the order in
                // InitUi4hvModule.
                for (uint8_t i = BV_OFF; i <= BV_MAX; ++i) {
                    if (SameNoCase(word, BVTYPENAME[i])) {
                        variable = i;
                        return;
                    }
                }
                // Reached when no translated name matched. "1/2" and "3" both select entry 3 here;
                // a word that matches nothing leaves the variable as it was.
                for (uint8_t i = BV_OFF; i <= BV_MAX; ++i) {
                    if (SameNoCase(word, builtIn[i]) || word == std::to_string(i)) {
                        variable = i;
                        return;
                    }
                }
            },
            [key, &variable](std::string& out) {
                static const std::array<const char*, 5> builtIn = {"", "Off", "1/4", "1/2", "Max"};
                // Guards the table lookups below against a value outside the names. It is written
                // as a plain number, which the reader does not accept, so the default applies next
                // time.
                if (variable < BV_OFF || variable > BV_MAX) {
                    PutLine(out, std::string(key) + " " + std::to_string(variable));
                    return;
                }
                // The language's name when there is one that reads back as
                // this setting; else (no message files, a missing message
                // that left its key, a name of two words) the built-in name.
                std::string name = BVTYPENAME[variable];
                // ExtractWord shortens the text it works on, so it gets a copy and the name stays
                // whole for the comparison.
                std::string rest = name;
                const bool oneWord = !name.empty() && ExtractWord(rest) == name;
                uint8_t readsAs = 0;
                // Repeats the reader's search and stops at its first match. If entries 2 and 3 had
                // the same translation, entry 3 would read back as 2; readsAs then differs from
                // the variable and the built-in "1/2" is written instead.
                for (uint8_t i = BV_OFF; i <= BV_MAX && readsAs == 0; ++i) {
                    if (SameNoCase(name, BVTYPENAME[i])) readsAs = i;
                }
                const bool untranslated = SameNoCase(name, "BVTypeName" + std::to_string(variable));
                if (!oneWord || readsAs != variable || untranslated) name = builtIn[variable];
                PutLine(out, std::string(key) + " " + name);
            }};
}

// A font file and face for entry 1 of a font search table.  A line with an
// empty file name would read back with the face taken for the file name, so
// it is written as a comment and the entry keeps its default.
OptionRow FontFile(const char* key, FontSearchNameDesc& entry) {
    // Registers no default, unlike most other rows: the font tables are remembered as a whole in
    // RememberAllDefaults, which covers these entries too.
    return {key,
            [&entry](std::string& rest) {
                // The file name is a single word. The face number after it becomes 0 when it is
                // absent, negative or not a number.
                entry.FONTFILE = ExtractWord(rest);
                entry.FONTFACE = Narrow<int16_t>(NegativeToZero(ExtractValue(rest)));
            },
            [key, &entry](std::string& out) {
                const std::string line =
                    std::string(key) + " " + entry.FONTFILE + " " + std::to_string(entry.FONTFACE);
                PutLine(out, entry.FONTFILE.empty() ? "#" + line : line);
            }};
}

// For values that may contain blanks, such as font names: everything after the key belongs to the
// value.
OptionRow RestOfLine(const char* key, std::string& variable) {
    RememberDefault(variable);
    return {key,
            [&variable](std::string& rest) {
                // Drops the blank that separates key and value. If it stayed in the value, the
                // writer would add another one and the text would grow by a blank with every load
                // and save.
                DeleteWhiteSpace(rest);
                variable = CutText(rest, MAX_TEXT_LENGTH);
            },
            [key, &variable](std::string& out) { PutLine(out, std::string(key) + " " + variable); }};
}

// One row serves all the colours: the word after the key chooses the variable, and the writer puts
// one line per entry of COLORTABLE. An unknown colour name is passed over without a message.
OptionRow ColorLine() {
    return {"COLOR",
            [](std::string& rest) {
                const std::string name = ExtractWord(rest);
                for (const T_COLORTABLE& row : COLORTABLE) {
                    if (!SameNoCase(name, row.NAME)) continue;
                    // The three reads must stay in this order because each consumes one number.
                    // "COLOR EnemyRed 300 -5" gives 255, 0, 0: the first two are held within a
                    // byte and the missing third is read as 0.
                    row.DATAPTR->r = static_cast<uint8_t>(Byte(ExtractValue(rest)));
                    row.DATAPTR->g = static_cast<uint8_t>(Byte(ExtractValue(rest)));
                    row.DATAPTR->b = static_cast<uint8_t>(Byte(ExtractValue(rest)));
                    return;
                }
            },
            [](std::string& out) {
                for (const T_COLORTABLE& row : COLORTABLE) {
                    const RGBAColor& c = *row.DATAPTR;
                    PutLine(out, std::string("COLOR ") + row.NAME + " " + std::to_string(c.r) + " " +
                                     std::to_string(c.g) + " " + std::to_string(c.b));
                }
            }};
}

// The value stands between "<" and ">" on the line, which keeps its leading blanks: " 66 121 179"
// is written as "< 66 121 179>". A name that is not in the table changes nothing.
OptionRow SdlColorsLine() {
    return {"SDL_COLORS",
            [](std::string& rest) {
                const std::string name = ExtractWord(rest);
                for (const T_SDLCOLORTABLE& row : SDLCOLORTABLE) {
                    if (!SameNoCase(name, row.NAME)) continue;
                    *row.DATAPTR = CutText(RetrieveAString(rest), MAXSDLCOLORS_STR);
                    return;
                }
            },
            [](std::string& out) {
                for (const T_SDLCOLORTABLE& row : SDLCOLORTABLE) {
                    PutLine(out, std::string("SDL_COLORS ") + row.NAME + " <" + *row.DATAPTR + ">");
                }
            }};
}

// Every option line of the file, in file order.
const std::vector<OptionRow>& OptionTable() {
    // Built once, on the first call. Building the rows also registers their variables' defaults,
    // so that call has to happen before any option changes; RememberAllDefaults makes it during
    // static initialisation.
    static const std::vector<OptionRow> table = [] {
        std::vector<OptionRow> t = {
            Number("ANIMSPEED", FRAMEDELAY, NegativeToZero),
            Control("MECHACONTROL", CONTROLMETHOD),
            Control("CHARACONTROL", CHARACTERMETHOD),
            Control("WORLDCONTROL", WORLDMAPMETHOD),
            Burst("MISSILEBV", DEFMISSILEBV),
            Burst("BALLISTICBV", DEFBALLISTICBV),
            Burst("BEAMGUNBV", DEFBEAMGUNBV),
            Flag("DIRECTSKILLOK", DIRECT_SKILL_LEARNING, true),
            Flag("NOAUTOSAVE", DOAUTOSAVE, false),
            Flag("ALWAYSSAVECHARACTER", ALWAYS_SAVE_CHARACTER, true),
            Flag("NOCOMBATTAUNTS", NO_COMBAT_TAUNTS, true),
            Flag("NAMESON", NAMES_ABOVE_HEADS, true),
            Flag("NOALPHA", USE_ALPHA_BLENDING, false),
            Flag("NO_TRANSPARENT_INTERFACE", TRANSPARENT_INTERFACE, false),
            Number("ALPHALEVEL", ALPHA_LEVEL, Byte),
            Number("NUMPLOTS", MAX_PLOTS_PER_ADVENTURE, Byte),
            Flag("LOADPLOTSATSTART", LOAD_PLOTS_AT_START, true),
            Flag("MINIMAPON", DISPLAY_MINI_MAP, true),
            Flag("MINIMAP_WITH_ALLGEARS", DISPLAY_MINI_MAP_WITH_ALL_GEARS, true),
            Number("SCREENHEIGHT", SCREENROWS, ScreenRows),
            Number("SCREENWIDTH", SCREENCOLUMNS, ScreenColumns),
            Flag("FULLSCREEN", DOFULLSCREEN, true),
            Flag("NOMOUSE", MOUSE_ACTIVE, false),
            Flag("NOPILLAGE", PILLAGE_ON, false),
            Flag("USETACTICSMODE", USETACTICSMODE, true),
            Flag("ADVANCEDCOLORS", USEADVANCEDCOLORING, true),
            Flag("ACCESSIBILITY_ON", ACCESSIBILITY_ON, true),
            Truth("I18N_USEORIGINALNAME", I18N_USEORIGINALNAME),
            Truth("I18N_USENAMEORG", I18N_USENAMEORG),
            FontFile("FONTFILEBIG", FONTSEARCHNAME_BIG[0]),
            FontFile("FONTFILESMALL", FONTSEARCHNAME_SMALL[0]),
            Number("FONTSIZEBIG", FONTSIZE_BIG, BelowOneToZero),
            Number("FONTSIZESMALL", FONTSIZE_SMALL, BelowOneToZero),
            RestOfLine("FONTNAMEOTHER", MSWINGUI_FONTNAME),
            Number("FONTWEIGHTOTHER", MSWINGUI_FONTWEIGHT, NegativeToZero),
            Number("FONTSIZEOTHER", MSWINGUI_FONTSIZE, BelowOneToZero),
            Number("PADLEFT", PAD_LEFT, NoClamp),
            Number("PADTOP", PAD_TOP, NoClamp),
            Truth("SKIPANIM", SKIPANIM),
            Number("DRAWWALLMODE", DRAWWALLMODE, WallMode),
            Number("KEYWAIT", KEYWAIT, NegativeToZero),
            Truth("SDL_ACCELERATED", SDL_ACCELERATED),
            Truth("SDL_PRESENTVSYNC", SDL_PRESENTVSYNC),
            Truth("SDL_NOTIMEEVENT", SDL_NOTIMEEVENT),
            Truth("FRAMESKIP", FRAMESKIP),
            Number("FRAMEINTERVAL", FRAMEINTERVAL, NegativeToZero),
            Number("SLEEPGRANULARITY", SLEEPGRANULARITY, NegativeToZero),
            Number("KEYSAMPLINGINTERVAL", KEYSAMPLINGINTERVAL, NegativeToZero),
            ColorLine(),
            SdlColorsLine(),
            Truth("SDL_MINI", SDL_MINI),
            Pair("CUI_SCREENSIZE", CUI_SCREENSIZE_WIDTH, NegativeToZero, CUI_SCREENSIZE_HEIGHT, NegativeToZero),
            Pair("SDL_SCREENPOS", SCREENPOS_X, NoClamp, SCREENPOS_Y, NoClamp),
            Pair("SDL_SCREENSIZE", SCREENSIZE_WIDTH, NegativeToZero, SCREENSIZE_HEIGHT, NegativeToZero),
            Pair("SDL_QRLVIEWER_SCREENSIZE", QRLVIEWER_SCREENSIZE_WIDTH, ViewerWidth, QRLVIEWER_SCREENSIZE_HEIGHT,
                 ViewerHeight),
            Pair("SDL_QRLVIEWER_SCREENPOS", QRLVIEWER_SCREENPOS_X, NoClamp, QRLVIEWER_SCREENPOS_Y, NoClamp),
            Truth("SDL_AAFONT", SDL_AAFONT),
            Truth("SDL_AAFONT_SHADED", SDL_AAFONT_SHADED),
            Truth("ENABLE_ARENAMODE", ENABLE_ARENAMODE),
            Truth("ENABLE_EDITMAP", ENABLE_EDITMAP),
            Truth("ENABLE_POINTANIMATION", ENABLE_POINTANIMATION),
            Truth("ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA", ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA),
            Truth("KEYBIND_ROGUEMOVE", KEYBIND_ROGUEMOVE),
            Truth("SELECTMENU_SCROLL_BY_EDGE", SELECTMENU_SCROLL_BY_EDGE),
            Truth("SHOW_MENUSCROLLBAR", SHOW_MENUSCROLLBAR),
            Truth("SDL_SHOW_MENUSCROLLBAR", SDL_SHOW_MENUSCROLLBAR),
            Number("SDL_SCROLLBAR_SIZE", SDL_SCROLLBAR_SIZE, ScrollBarSize),
            Number("SDL_CHANGE_DIALOGHEIGHT", SDL_CHANGE_DIALOGHEIGHT, NegativeToZero),
            Truth("SHOW_MENUPAGE", SHOW_MENUPAGE),
        };
// The name of the switch serves twice: as text it is the key in the file, as an identifier it is
// the variable.
#define HV_CONFIG_SWITCH_ROW(name, def) t.push_back(Truth(#name, name));
        HV_CONFIG_SWITCHES(HV_CONFIG_SWITCH_ROW, HV_CONFIG_SWITCH_ROW)
#undef HV_CONFIG_SWITCH_ROW
        // Reading CHEAT_DISPLAY also keeps a copy of it that is never written.
        for (OptionRow& row : t) {
            // Only the reader is exchanged. The row's default has already been registered and its
            // writer still puts a single CHEAT_DISPLAY line.
            if (row.key != "CHEAT_DISPLAY") continue;
            row.read = [](std::string& rest) {
                CHEAT_DISPLAY = ExtractTF(rest);
                CHEAT_DISPLAY_SW = CHEAT_DISPLAY;
            };
        }
        return t;
    }();
    return table;
}

// Gives null for an unknown key. The index points into the vector of OptionTable, which stays
// valid because that table is constant once built. If a key occurred twice, emplace would keep the
// first row.
const OptionRow* FindOption(const std::string& upperKey) {
    static const std::map<std::string, const OptionRow*> index = [] {
        std::map<std::string, const OptionRow*> m;
        for (const OptionRow& row : OptionTable()) m.emplace(row.key, &row);
        return m;
    }();
    const auto it = index.find(upperKey);
    return it != index.end() ? it->second : nullptr;
}

// Registers the defaults of everything the option rows do not cover; runs
// once, before any module start, while every variable holds its initial
// value.
bool RememberAllDefaults() {
    // Called for its side effect: creating the rows registers the variables they cover.
    OptionTable();
    // Dereferencing registers the colour itself and not the table row. The row factories for COLOR
    // and SDL_COLORS register nothing, so their variables are covered by these two loops.
    for (const T_COLORTABLE& row : COLORTABLE) RememberDefault(*row.DATAPTR);
    for (const T_SDLCOLORTABLE& row : SDLCOLORTABLE) RememberDefault(*row.DATAPTR);
    // Whole arrays are copied, so a reset undoes changes from the configuration file (index 0) and
    // from the language settings (index 1) alike.
    RememberDefault(FONTSEARCHNAME_BIG);
    RememberDefault(FONTSEARCHNAME_SMALL);
    RememberDefault(FONTSEARCHDIR);
    RememberDefault(BVTYPENAME);
    RememberDefault(PROHIBITATIONHEAD);
    RememberDefault(PROHIBITATIONTRAIL);
    RememberDefault(CHEAT_DISPLAY_SW);
    RememberDefault(SDL_RENDERERMODE);
    // Restores the keys of every command at once. The command names do not change, so the index in
    // KeyMapNames remains valid after a reset.
    RememberDefault(KEYMAP);
    RememberDefault(USE_KEYMAPALIAS);
    RememberDefault(KCODEALIAS);
    return true;
}
// Must stay below the variables it covers: within one source file dynamic initialisation runs from
// top to bottom, and strings or KEYMAP defined further down would be copied before they had their
// values. The constant itself exists to make the call happen.
[[maybe_unused]] const bool DEFAULTS_REMEMBERED = RememberAllDefaults();

// ---------------------------------------------------------------------------
// Reading

constexpr const char* CONFIG_HEADER[] = {
    "#",
    "# ATTENTION:",
    "#   Only edit the config file if Halvork is not running.",
    "#   Configuration overwritten at game exit.",
    "#",
};

// The upper-cased command names with their KEYMAP rows, and the old
// direction names with the command each stands for.
struct KeyMapIndex {
    // Row numbers are stored instead of keys, so later changes to the key codes need no new index.
    std::map<std::string, int> commands;
    std::map<std::string, std::string> oldNames;
};

const KeyMapIndex& KeyMapNames() {
    static const KeyMapIndex index = [] {
        KeyMapIndex k;
        // Starts at 1 because row 0 of KEYMAP holds no command. Names are upper-cased to match the
        // word handed on by ReadConfigLine.
        for (int i = 1; i <= NUMMAPPEDKEYS; ++i) k.commands.emplace(UpCase(KEYMAP[i].CMDNAME), i);
        for (const KeyMapAliasDesc& alias : KEYMAPALIAS) {
            // Leaves out the empty end row, which would otherwise enter an empty name.
            if (!alias.CMDNAME.empty()) k.oldNames.emplace(UpCase(alias.CMDALIAS), UpCase(alias.CMDNAME));
        }
        return k;
    }();
    return index;
}

// Key-map lines: a command name (or the old name of a direction) and a key.
// The names a line uses for a direction decide the names written next time.
// True when the line was one.
bool ReadKeyMapLine(const std::string& upperWord, std::string& rest) {
    const KeyMapIndex& names = KeyMapNames();
    std::string word = upperWord;
    if (const auto old = names.oldNames.find(word); old != names.oldNames.end()) {
        // Each direction line sets the flag anew, so the last one in the file decides. After
        // "Dir-Up 8" and then "Dir-North 9" it is false, and the next save uses compass names
        // throughout.
        USE_KEYMAPALIAS = true;
        word = old->second;
    } else {
        // Of the current names, only the eight compass directions change the flag; lines for other
        // commands, such as Help, leave it alone.
        for (const auto& [oldName, command] : names.oldNames) {
            if (command == word) USE_KEYMAPALIAS = false;
        }
    }
    const auto row = names.commands.find(word);
    if (row == names.commands.end()) return false;
    // An unreadable key has already been logged by KeymapDecode and the command keeps its previous
    // key. The result is still true, so the line is not reported a second time as an unknown
    // option.
    const uint8_t code = KeymapDecode(ExtractWord(rest));
    if (code != KBD_ERROR) KEYMAP[row->second].KCODE = code;
    return true;
}

// Set once the file being read has given an alias line.
bool KCODEALIAS_FROM_FILE = false;

// Tries the meanings of a line in turn: key command, key alias, option, comment, and at last an
// error message. The line is taken by value because its words are consumed on the way. aliasPairs
// counts the pairs stored so far and has to live across all lines of one stream.
void ReadConfigLine(std::string line, int& aliasPairs) {
    const std::string word = UpCase(ExtractWord(line));
    if (word.empty()) return;
    if (ReadKeyMapLine(word, line)) return;
    // The flag is needed besides the count: a first alias line that stores no pair leaves the
    // count at 0, and without the flag the next one would clear the list again. Clearing happens
    // before the keys are decoded, so "KCodeAlias #error #error" empties the list and adds
    // nothing.
    if (word == "KCODEALIAS" && aliasPairs == 0 && !KCODEALIAS_FROM_FILE) {
        // The file's alias lines replace the built-in ones, all of them; a
        // file without any keeps the built-in aliases.
        KCODEALIAS.fill({KBD_ERROR, KBD_ERROR});
        KCODEALIAS_FROM_FILE = true;
    }
    // KCODEALIAS_FILEMAX must stay below the size of the array, since the end mark is written one
    // place behind the last pair. Alias lines beyond the limit are not stored; they go on to the
    // checks below and are logged as unknown.
    if (word == "KCODEALIAS" && aliasPairs < KCODEALIAS_FILEMAX) {
        const uint8_t from = KeymapDecode(ExtractWord(line));
        const uint8_t to = KeymapDecode(ExtractWord(line));
        // A pair counts only when both keys are readable. Otherwise the position is used by the
        // next valid line, which leaves no gap in the list.
        if (from != KBD_ERROR && to != KBD_ERROR) {
            KCODEALIAS[aliasPairs] = {from, to};
            ++aliasPairs;
            KCODEALIAS[aliasPairs] = {KBD_ERROR, KBD_ERROR};
        }
        return;
    }
    // Runs after the key commands, so a command name would take precedence over an option of the
    // same name.
    if (const OptionRow* row = FindOption(word)) {
        row->read(line);
        return;
    }
    // Covers the file header and the switched-off options such as "#NOMOUSE", where the sign is
    // part of the first word.
    if (word[0] == '#' || word == "%") return;
    ErrorMessage_Fork("Unknown option : " + MaskControlBytes(word));
}

void ComputeRendererMode() {
    // Four results are possible: 9 or 10 without vertical sync, 13 or 14 with it. The value is
    // derived from two options, so it has to be computed again whenever they change; LoadConfig
    // does this after reading.
    SDL_RENDERERMODE = SDL_ACCELERATED ? 10 : 9;
    if (SDL_PRESENTVSYNC) SDL_RENDERERMODE += 4;
}

// The Windows font folder from the environment, empty when neither variable
// is set.
std::string WindowsFontFolder() {
    // SystemRoot is asked first and windir is used when it is unset or empty. A value of
    // C:\Windows gives C:\Windows\Fonts.
    for (const char* name : {"SystemRoot", "windir"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::string(value) + "\\" + "Fonts";
    }
    return "";
}

// A numeric language setting read into a 16-bit variable; a value that is
// not a whole number leaves the variable unchanged.
void NumberSetting(const std::string& key, int16_t& variable) {
    // The present value is passed as the fallback, so an absent setting yields the same number
    // again.
    std::string text = I18N_Settings(key, std::to_string(variable));
    DeleteWhiteSpace(text);
    const std::string word = ExtractWord(text);
    if (word.empty()) return;
    size_t i = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    // A sign without digits is no number.
    if (i == word.size()) return;
    int32_t value = 0;
    for (; i < word.size(); ++i) {
        // One foreign character rejects the whole word: "12px" leaves the variable alone, where
        // ExtractValue would have given 0.
        if (word[i] < '0' || word[i] > '9') return;
        // Holding the value at 1000000 after every digit keeps the next multiplication within 32
        // bits however long the number is. The limit is far beyond 16 bits, so Narrow still gives
        // the right end value: 70000 becomes 32767.
        value = std::min<int32_t>(value * 10 + (word[i] - '0'), 1000000);
    }
    variable = Narrow<int16_t>(word[0] == '-' ? -value : value);
}

void FontSetting(FontSearchNameDesc& entry, const std::string& fileKey, const std::string& faceKey,
                 const std::string& sizeKey) {
    // File, face and size are independent: a setting that is absent keeps what the entry already
    // holds.
    entry.FONTFILE = I18N_Settings(fileKey, entry.FONTFILE);
    NumberSetting(faceKey, entry.FONTFACE);
    NumberSetting(sizeKey, entry.FONTSIZE);
}

// Set when the configuration file exists but could not be read.
bool CONFIG_UNREADABLE = false;

void FreeKeymapHelp() {
    DisposeSAtt(I18N_HELP_KEYMAP_DESC);
    DisposeSAtt(I18N_HELP_KEYMAP_NAME);
}

}  // namespace

// Reads the configuration's lines from the stream, each capped while it is
// read; false on a read error.
bool LoadConfigFromStream(std::istream& in) {
    // Alias lines replace the built-in aliases only when the file has some:
    // the first one clears the list (ReadConfigLine).
    KCODEALIAS_FROM_FILE = false;
    int aliasPairs = 0;
    // A line ends at CR, LF or CR LF.
    TextLineSource src = OpenTextLines(in, MAX_TEXT_LENGTH + 8, true);
    // The source keeps eight bytes more than the text limit, so a character broken at the reading
    // cap lies beyond the 255 bytes that CutText keeps, and the cut falls between whole
    // characters.
    std::string line;
    while (NextTextLine(src, line)) ReadConfigLine(CutText(std::move(line), MAX_TEXT_LENGTH), aliasPairs);
    // A read error shows up here after the loop has ended; options from lines read before it have
    // already been applied. The flag is taken before the source is released.
    const bool ok = !src.failed;
    ReleaseTextLines(src);
    return ok;
}

// Fits size first and position second. An unknown screen size (0 or less) limits the sides to
// MAX_WINDOW_SIDE and leaves the position alone. On a 1366 by 768 screen a width of 2000 becomes
// 1366.
void FitWindowToScreen(const ScreenArea& screen, int minW, int minH, int& w, int& h, int& x, int& y, bool placed) {
    const bool known = screen.W > 0 && screen.H > 0;
    const int maxW = known ? screen.W : MAX_WINDOW_SIDE;
    const int maxH = known ? screen.H : MAX_WINDOW_SIDE;
    // The minimum is itself limited to the maximum, because std::clamp requires its lower bound
    // not to exceed the upper one. A minimum of 640 on a screen 480 wide thus gives exactly 480.
    w = std::clamp(w, std::min(std::max(minW, 1), maxW), maxW);
    h = std::clamp(h, std::min(std::max(minH, 1), maxH), maxH);
    if (!placed || !known) return;
    // Relies on the width already being fitted, so the right-hand bound cannot fall below
    // screen.X. With a screen from 0 to 1000 and a width of 800, x = 500 moves to 200 and the
    // window ends at the edge.
    x = std::clamp(x, screen.X, screen.X + screen.W - w);
    y = std::clamp(y, screen.Y, screen.Y + screen.H - h);
}

// Applies the lines on top of the current options; it neither restores defaults first nor computes
// SDL_RENDERERMODE again. A caller who needs either has to see to it.
void LoadConfigFromText(std::string_view text) {
    std::istringstream in{std::string(text)};
    LoadConfigFromStream(in);
}

void LoadConfig() {
    // Filled at run time because the folder depends on the environment. It becomes empty when no
    // folder is found.
    FONTSEARCHDIR[3] = WindowsFontFolder();
    const std::string path = NativePath(CONFIG_FILE);
    CONFIG_UNREADABLE = false;
    // Read whole first: a folder, device or FIFO in the file's place, or a
    // file beyond the cap, leaves the built-in options rather than a hang.
    std::string text;
    const UserFileStatus status = PlatformReadUserFile(path, TEXT_FILE_CAP, text);
    if (status == UserFileStatus::Whole) {
        TextViewStream in(text);
        CONFIG_UNREADABLE = !LoadConfigFromStream(in);
    } else {
        // A missing file is the normal first start: no message, and SaveConfig may create one. Any
        // other failure sets the flag, which also stops the save at exit.
        CONFIG_UNREADABLE = status != UserFileStatus::Missing;
    }
    if (CONFIG_UNREADABLE) {
        ErrorMessage_Fork("ERROR: The configuration file \"" + path +
                          "\" cannot be read; the built-in options are used.");
        // No screen exists yet: the first title screen tells the player
        // (by the file's name: the log holds the whole path).
        QueueTitleNotice(ReplaceHash(I18N_MsgString("ui4hv", "Config unreadable"), CONFIG_FILE_NAME));
    }
    // Runs whether or not a file was read, so the mode agrees with the two switches in either
    // case.
    ComputeRendererMode();
}

// Builds the text that LoadConfigFromStream reads back: header, key map, aliases, options. It
// changes no state.
std::string ConfigFileText() {
    std::string out;
    for (const char* line : CONFIG_HEADER) PutLine(out, line);
    for (int i = 1; i <= NUMMAPPEDKEYS; ++i) {
        std::string name = KEYMAP[i].CMDNAME;
        // Translates the compass names when the screen names are in use, so that northwest with
        // key '8' becomes "Dir-Up 8". Commands without an alias keep their own name.
        if (USE_KEYMAPALIAS) {
            for (const KeyMapAliasDesc& alias : KEYMAPALIAS) {
                if (!alias.CMDNAME.empty() && SameNoCase(alias.CMDNAME, name)) {
                    name = alias.CMDALIAS;
                    break;
                }
            }
        }
        PutLine(out, name + " " + KeymapEncode("#", KEYMAP[i].KCODE));
    }
    for (const T_KCODEALIAS& alias : KCODEALIAS) {
        // Stops at the end mark; entries behind it are not part of the list.
        if (alias.KCODE_FROM == KBD_ERROR) break;
        PutLine(out, "KCodeAlias " + KeymapEncode("#", alias.KCODE_FROM) + " " + KeymapEncode("#", alias.KCODE_TO));
    }
    // An empty list is written as one alias line that stores nothing, so that
    // the file is read back as a file with alias lines (which keeps exactly
    // them: none), not as one without (which keeps the built-in list).
    if (KCODEALIAS[0].KCODE_FROM == KBD_ERROR) PutLine(out, "KCodeAlias #error #error");
    for (const OptionRow& row : OptionTable()) row.write(out);
    return out;
}

void SaveConfig() {
    const std::string path = NativePath(CONFIG_FILE);
    // Writing the built-in options over a file that could not be read would
    // lose the player's settings; the file stays for the player to repair.
    if (CONFIG_UNREADABLE) {
        ErrorMessage_Fork("ERROR: The configuration file \"" + path +
                          "\" could not be read at start-up; it is kept and the options are not saved.");
        return;
    }
    // The whole text is built before the file is touched and is handed over in one call. A failure
    // is logged and the game goes on closing.
    if (PlatformWriteFileAtomic(path, ConfigFileText())) return;
    ErrorMessage_Fork("ERROR: The configuration file \"" + path + "\" cannot be written; the options are not saved.");
}

// Applies the language's values over the built-in ones. It has to run before LoadConfig, because
// the configuration file may override the fonts set here and its burst settings are read by the
// names loaded here.
void Load_I18N_Default() {
    for (int i = BV_OFF; i <= BV_MAX; ++i) BVTYPENAME[i] = I18N_MsgString("ui4hv", "BVTypeName" + std::to_string(i));
    // The current value serves as fallback, so a language without this setting keeps the built-in
    // characters.
    PROHIBITATIONHEAD = I18N_Settings("ProhibitationHead", PROHIBITATIONHEAD);
    PROHIBITATIONTRAIL = I18N_Settings("ProhibitationTrail", PROHIBITATIONTRAIL);
    FontSetting(FONTSEARCHNAME_BIG[1], "Default_FontFileBig", "Default_FontFaceBig", "Default_FontSizeBig");
    FontSetting(FONTSEARCHNAME_SMALL[1], "Default_FontFileSmall", "Default_FontFaceSmall", "Default_FontSizeSmall");
    MSWINGUI_FONTNAME = CutText(I18N_Settings("MSWIN_Default_FontNameOther", MSWINGUI_FONTNAME), MAX_TEXT_LENGTH);
    NumberSetting("MSWIN_Default_FontWeightOther", MSWINGUI_FONTWEIGHT);
    NumberSetting("MSWIN_Default_FontSizeOther", MSWINGUI_FONTSIZE);
}

void InitUi4hvModule() {
    LogModuleStart("ui4hv");
    // These sizes and the viewer position are set again here for a start that follows an earlier
    // run in the same process. Other options keep what they hold unless ResetUi4hvModule ran
    // before.
    SCREENSIZE_WIDTH = 0;
    SCREENSIZE_HEIGHT = 0;
    CUI_SCREENSIZE_WIDTH = 0;
    CUI_SCREENSIZE_HEIGHT = 0;
    QRLVIEWER_SCREENSIZE_WIDTH = 300;
    QRLVIEWER_SCREENSIZE_HEIGHT = 240;
    QRLVIEWER_SCREENPOS_X = -1;
    QRLVIEWER_SCREENPOS_Y = -1;
    // Disposes of lists from an earlier start before the pointers are overwritten, which would
    // otherwise lose them.
    FreeKeymapHelp();
    I18N_HELP_KEYMAP_NAME = LoadStringList(I18N_HELP_KEYMAP_NAME_FILE);
    I18N_HELP_KEYMAP_DESC = LoadStringList(I18N_HELP_KEYMAP_DESC_FILE);
    // Language first, file second: the order gives the player's own lines the last word, for
    // example FONTNAMEOTHER over the language's font name.
    Load_I18N_Default();
    LoadConfig();
}

void FinishUi4hvModule() {
    LogModuleFinish("ui4hv");
    // Writes the options as they are at exit, so changes made while playing are kept and manual
    // edits made meanwhile are overwritten. After a failed read SaveConfig leaves the file alone.
    SaveConfig();
    FreeKeymapHelp();
}

void ResetUi4hvModule() {
    // Assigns the remembered copies to the variables. They stay registered, so a reset can be
    // repeated.
    for (const auto& restore : DefaultRestorers()) restore();
    // Belongs to the reset as well: left set, it would keep a later SaveConfig from writing
    // although the failed read is no longer relevant.
    CONFIG_UNREADABLE = false;
    FreeKeymapHelp();
}
