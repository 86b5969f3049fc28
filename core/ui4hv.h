// Configuration: the player's options and the key map.  At start-up the
// module takes language defaults from the language settings and messages,
// then reads the configuration file "halvork1ch.cfg" in the user directory
// into the module variables below, which the rest of the program reads (and
// a few modules change) directly.  At exit the whole file is written again
// from the current values, so options changed during play are remembered.
//
// Invariants: every option keeps its built-in default until the file or a
// module sets it; reading never fails (bad values read as 0 and go through
// the option's clamp, unknown keys are logged and skipped); the file is
// written in one fixed order (header, key map, key-code aliases, options,
// switches), replacing the old file only once the new one is complete.
// Variables that belong to other modules (DEBUG_MEMORYLEAK, the
// DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_* switches of the gear tree,
// I18N_USEORIGINALNAME, the MSWINGUI_* dialog font) are declared in their
// modules' headers; this module only reads and writes them.
//
// Tables whose rows carry numbers keep those numbers: KEYMAP is indexed
// 1..NUMMAPPEDKEYS by the KMC_ constants and BVTYPENAME 1..4 by the BV_
// constants (entry 0 unused).  The other tables are indexed from 0 in their
// listed order (entry 1 of a font table is element 0).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/keys.h"
#include "ui/textentry.h"

struct SAtt;

// ---------------------------------------------------------------------------
// Interface colours and colour schemes

// A colour: red, green, blue and alpha bytes (alpha 0 in every default).
struct RGBAColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};
inline bool operator==(const RGBAColor& x, const RGBAColor& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

extern RGBAColor STDBLACK, STDWHITE, MENUITEM, MENUSELECT, PLAYERBLUE, ALLYPURPLE, ENEMYRED, NEUTRALGREY,
    DARKGREY, INFOGREEN, INFOHILIGHT, TEXTBOXGREY, NEUTRALBROWN, BORDERBLUE, BRIGHTYELLOW, STATUSPERFECT,
    STATUSOK, STATUSFAIR, STATUSBAD, STATUSCRITICAL, STATUSKO;

// One row of the colour table: the name in the file and the colour it sets.
struct T_COLORTABLE {
    const char* NAME;
    RGBAColor* DATAPTR;
};
inline constexpr int COLORTABLE_NUM = 21;
extern const std::array<T_COLORTABLE, COLORTABLE_NUM> COLORTABLE;

// Sprite colour schemes: groups of three numbers (red green blue) separated
// by blanks, at most MAXSDLCOLORS_STR characters.
inline constexpr size_t MAXSDLCOLORS_STR = 64;
extern std::string SDL_COLORS_TEAMCOLOR_CHARACTER_DEFPLAYERTEAM, SDL_COLORS_TEAMCOLOR_CHARACTER_ENEMIES,
    SDL_COLORS_TEAMCOLOR_CHARACTER_ALLIES, SDL_COLORS_TEAMCOLOR_CHARACTER_OTHERS,
    SDL_COLORS_TEAMCOLOR_MECHA_DEFPLAYERTEAM, SDL_COLORS_TEAMCOLOR_MECHA_ENEMIES, SDL_COLORS_TEAMCOLOR_MECHA_ALLIES,
    SDL_COLORS_TEAMCOLOR_MECHA_OTHERS, SDL_COLORS_ROBOTCREATE, SDL_COLORS_CHARACTERCREATE;

struct T_SDLCOLORTABLE {
    const char* NAME;
    std::string* DATAPTR;
};
inline constexpr int SDLCOLORTABLE_NUM = 10;
extern const std::array<T_SDLCOLORTABLE, SDLCOLORTABLE_NUM> SDLCOLORTABLE;

// ---------------------------------------------------------------------------
// Fonts searched by the graphical front end for the big and the small text
// font: each candidate file is looked for in each folder.  Folders are game
// paths ("\"-separated; join with NativePath); an empty folder is the working
// folder.

struct FontSearchNameDesc {
    std::string FONTFILE;  // file name
    int16_t FONTFACE = 0;  // face index within the file
    int16_t FONTSIZE = 0;  // point size
};
inline constexpr int MAXFONTSEARCHNAMENUM = 6;
inline constexpr int MAXFONTSEARCHDIRNUM = 6;
extern std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM> FONTSEARCHNAME_BIG;
extern std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM> FONTSEARCHNAME_SMALL;
extern std::array<std::string, MAXFONTSEARCHDIRNUM> FONTSEARCHDIR;

// ---------------------------------------------------------------------------
// Names written for the word-valued options

inline constexpr uint8_t MENUBASEDINPUT = 0;
inline constexpr uint8_t RLBASEDINPUT = 1;
extern const std::array<const char*, 2> CONTROLTYPENAME;  // "Menu", "Roguelike"

inline constexpr uint8_t BV_OFF = 1;
inline constexpr uint8_t BV_QUARTER = 2;
inline constexpr uint8_t BV_HALF = 3;
inline constexpr uint8_t BV_MAX = 4;
// Burst-fire setting names by BV_ value; the language's names replace the
// built-in "Off", "1/4", "1/2", "Max" at start-up.
extern std::array<std::string, 5> BVTYPENAME;

// Characters that must not begin, respectively end, a wrapped line (set from
// the language settings only).
extern std::string PROHIBITATIONHEAD;
extern std::string PROHIBITATIONTRAIL;

// ---------------------------------------------------------------------------
// Options, by configuration key (the file lists them in this order)

extern int16_t FRAMEDELAY;                        // ANIMSPEED: animation frame delay (ms)
extern uint8_t CONTROLMETHOD;                     // MECHACONTROL: input style in a mecha
extern uint8_t CHARACTERMETHOD;                   // CHARACONTROL: input style on foot
extern uint8_t WORLDMAPMETHOD;                    // WORLDCONTROL: input style on the world map
extern uint8_t DEFMISSILEBV;                      // MISSILEBV: burst default, missiles
extern uint8_t DEFBALLISTICBV;                    // BALLISTICBV: burst default, ballistic weapons
extern uint8_t DEFBEAMGUNBV;                      // BEAMGUNBV: burst default, beam guns
extern bool DIRECT_SKILL_LEARNING;                // DIRECTSKILLOK
extern bool DOAUTOSAVE;                           // NOAUTOSAVE clears it
extern bool ALWAYS_SAVE_CHARACTER;                // ALWAYSSAVECHARACTER
extern bool NO_COMBAT_TAUNTS;                     // NOCOMBATTAUNTS
extern bool NAMES_ABOVE_HEADS;                    // NAMESON
extern bool USE_ALPHA_BLENDING;                   // NOALPHA clears it
extern bool TRANSPARENT_INTERFACE;                // NO_TRANSPARENT_INTERFACE clears it
extern uint8_t ALPHA_LEVEL;                       // ALPHALEVEL
extern uint8_t MAX_PLOTS_PER_ADVENTURE;           // NUMPLOTS
extern bool LOAD_PLOTS_AT_START;                  // LOADPLOTSATSTART
extern bool DISPLAY_MINI_MAP;                     // MINIMAPON
extern bool DISPLAY_MINI_MAP_WITH_ALL_GEARS;      // MINIMAP_WITH_ALLGEARS
extern uint8_t SCREENROWS;                        // SCREENHEIGHT: text screen rows (24..255)
extern uint8_t SCREENCOLUMNS;                     // SCREENWIDTH: text screen columns (80..255)
extern bool DOFULLSCREEN;                         // FULLSCREEN
extern bool MOUSE_ACTIVE;                         // NOMOUSE clears it
extern bool PILLAGE_ON;                           // NOPILLAGE clears it
extern bool USETACTICSMODE;                       // USETACTICSMODE
extern bool USEADVANCEDCOLORING;                  // ADVANCEDCOLORS
extern bool ACCESSIBILITY_ON;                     // ACCESSIBILITY_ON
// I18N_USEORIGINALNAME: core/i18nmsg.h
extern bool I18N_USENAMEORG;                      // I18N_USENAMEORG
// FONTFILEBIG, FONTFILESMALL: entry 1 of FONTSEARCHNAME_BIG / _SMALL
extern int16_t FONTSIZE_BIG;                      // FONTSIZEBIG
extern int16_t FONTSIZE_SMALL;                    // FONTSIZESMALL
// FONTNAMEOTHER, FONTWEIGHTOTHER, FONTSIZEOTHER: MSWINGUI_* in ui/textentry.h
extern int16_t PAD_LEFT;                          // PADLEFT
extern int16_t PAD_TOP;                           // PADTOP
extern bool SKIPANIM;                             // SKIPANIM
extern int16_t DRAWWALLMODE;                      // DRAWWALLMODE (0..4)
extern int16_t KEYWAIT;                           // KEYWAIT: key repeat wait (ms)
extern bool SDL_ACCELERATED;                      // SDL_ACCELERATED
extern bool SDL_PRESENTVSYNC;                     // SDL_PRESENTVSYNC
extern bool SDL_NOTIMEEVENT;                      // SDL_NOTIMEEVENT
extern bool FRAMESKIP;                            // FRAMESKIP
extern int16_t FRAMEINTERVAL;                     // FRAMEINTERVAL: frame tick (ms)
extern int16_t SLEEPGRANULARITY;                  // SLEEPGRANULARITY
extern int16_t KEYSAMPLINGINTERVAL;               // KEYSAMPLINGINTERVAL
// COLOR: COLORTABLE; SDL_COLORS: SDLCOLORTABLE
extern bool SDL_MINI;                             // SDL_MINI
extern int16_t CUI_SCREENSIZE_WIDTH;              // CUI_SCREENSIZE, first number
extern int16_t CUI_SCREENSIZE_HEIGHT;             // CUI_SCREENSIZE, second number
extern int16_t SCREENPOS_X;                       // SDL_SCREENPOS
extern int16_t SCREENPOS_Y;
extern int16_t SCREENSIZE_WIDTH;                  // SDL_SCREENSIZE
extern int16_t SCREENSIZE_HEIGHT;
extern int16_t QRLVIEWER_SCREENSIZE_WIDTH;        // SDL_QRLVIEWER_SCREENSIZE
extern int16_t QRLVIEWER_SCREENSIZE_HEIGHT;
extern int16_t QRLVIEWER_SCREENPOS_X;             // SDL_QRLVIEWER_SCREENPOS
extern int16_t QRLVIEWER_SCREENPOS_Y;
extern bool SDL_AAFONT;                           // SDL_AAFONT
extern bool SDL_AAFONT_SHADED;                    // SDL_AAFONT_SHADED
extern bool ENABLE_ARENAMODE;                     // ENABLE_ARENAMODE
extern bool ENABLE_EDITMAP;                       // ENABLE_EDITMAP
extern bool ENABLE_POINTANIMATION;                // ENABLE_POINTANIMATION
extern bool ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA; // ENABLE_MOUSECLICK_OUTSIDETHEMENUAREA
extern bool KEYBIND_ROGUEMOVE;                    // KEYBIND_ROGUEMOVE
extern bool SELECTMENU_SCROLL_BY_EDGE;            // SELECTMENU_SCROLL_BY_EDGE
extern bool SHOW_MENUSCROLLBAR;                   // SHOW_MENUSCROLLBAR
extern bool SDL_SHOW_MENUSCROLLBAR;               // SDL_SHOW_MENUSCROLLBAR
extern int16_t SDL_SCROLLBAR_SIZE;                // SDL_SCROLLBAR_SIZE (3 and up)
extern int16_t SDL_CHANGE_DIALOGHEIGHT;           // SDL_CHANGE_DIALOGHEIGHT
extern bool SHOW_MENUPAGE;                        // SHOW_MENUPAGE

// Copy of CHEAT_DISPLAY taken when the file sets it; never written.
extern bool CHEAT_DISPLAY_SW;

// Renderer flags of the graphical front end and the chip viewer, computed at
// the end of LoadConfig: 10 (accelerated, target texture) or 9 (software,
// target texture), plus 4 with vsync.
extern uint32_t SDL_RENDERERMODE;

// ---------------------------------------------------------------------------
// Switches: truth options named by their key, in file order after
// SHOW_MENUPAGE, with their defaults.  OWN rows are variables of this module;
// OTHER rows belong to the module that reads them and are declared in its
// header (DEBUG_MEMORYLEAK: core/pseudosmartpointer.h; the five
// DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_* rows marked OTHER: core/gears.h).
#define HV_CONFIG_SWITCHES(OWN, OTHER) \
    OWN(CHEAT_DISPLAYGEARINFO, false) \
    OWN(CHEAT_DISPLAY_MEMONUMBER, false) \
    OWN(CHEAT_ASCII_DISPLAY_CHARACTERDISPLAY, false) \
    OWN(CHEAT_DISPLAY, false) \
    OWN(CHEAT_DISPLAY_DESIG, false) \
    OWN(CHEAT_DISPLAY_OVERLOAD, false) \
    OWN(CHEAT_DISPLAY_DAMAGEPERCENT, false) \
    OWN(CHEAT_DISPLAY_SPEEDOMETER, false) \
    OWN(CHEAT_DISPLAY_PV, false) \
    OWN(CHEAT_SHOW_ALWAYS_EXTENDEDDESCRIPTION, false) \
    OWN(CHEAT_SHOW_SF, false) \
    OWN(CHEAT_SHOW_SIZE, false) \
    OWN(CHEAT_SHOW_PV, false) \
    OWN(CHEAT_PRINT_TIMESTRING, false) \
    OWN(CHEAT_PRINT_ATTEMPTDEFENSES, false) \
    OWN(CHEAT_PRINT_AMMOEXPLOSION, false) \
    OWN(CHEAT_PRINT_DOPILLAGE, false) \
    OWN(CHEAT_PRINT_DRAIN_MAXHP, false) \
    OWN(CHEAT_AUTOSAVE_TRACE, false) \
    OWN(CHEAT_AUTOSAVE_WITH_TIMESTAMP, false) \
    OWN(CHEAT_MAINMENU_ADDMENUKEY, false) \
    OWN(CHEAT_RESTORE_ADDMENUKEY, false) \
    OWN(CHEAT_CHAT, false) \
    OWN(CHEAT_CHAT_REVERSESORT, false) \
    OWN(CHEAT_CALLSHOT, false) \
    OWN(CHEAT_CALLSHOT_CANCEL, false) \
    OWN(CHEAT_CALLSHOT_OMITLOOKINFO, false) \
    OWN(CHEAT_RANGE_COLORED, false) \
    OWN(CHEAT_RANGE_WITH_ALTITUDE, false) \
    OWN(CHEAT_MENUORDER_EDIT, false) \
    OWN(CHEAT_MECHAPARTBROWSER_DELETE, false) \
    OWN(CHEAT_NPC_EDIT, false) \
    OWN(CHEAT_UNLIMITED_SPRITE, false) \
    OWN(CHEAT_UNLIMITED_PORTRAIT, false) \
    OWN(CHEAT_LOOKINFO, false) \
    OWN(CHEAT_ENABLE_LIMIT_SELLINGPRICE, false) \
    OWN(CHEAT_BUYSTUFF_SHOWSUBITEM, false) \
    OWN(CHEAT_BUYSTUFF_MECHA_SHOWSUBITEM, false) \
    OWN(CHEAT_BUYSTUFF_SORT, true) \
    OWN(CHEAT_SELLSTUFF_SHOWSUBITEM, false) \
    OWN(CHEAT_SELLSTUFF_SORT, false) \
    OWN(CHEAT_SELLSTUFF_KEEPPOSITION, false) \
    OWN(CHEAT_EQPMENU_ADDMENUKEY, false) \
    OWN(CHEAT_EQPMENU_KEEPPOSITION, false) \
    OWN(CHEAT_EQPMENU_SHOWSUBITEM, false) \
    OWN(CHEAT_EQPMENU_SHOWMASSMETER, false) \
    OWN(CHEAT_EQPMENU_SHOWFULLGEARNAME, false) \
    OWN(CHEAT_INVMENU_KEEPPOSITION, false) \
    OWN(CHEAT_INVMENU_SHOWSUBITEM, false) \
    OWN(CHEAT_INVMENU_NOSORT, false) \
    OWN(CHEAT_SHOW_COMPONENTMASS, false) \
    OWN(CHEAT_MECHADESCRIPTION_SHOWMASSMETER, false) \
    OWN(CHEAT_MECHAPARTEDITOR_ADDMENUKEY, true) \
    OWN(CHEAT_MECHAPARTEDITOR_KEEPPOSITION, true) \
    OWN(CHEAT_PCVIEW_TRAINING_ADDMENUKEY, false) \
    OWN(CHEAT_PCVIEW_TRAINING_KEEPPOSITION, false) \
    OWN(CHEAT_FIELDHQ_MECHA_NOSORT, false) \
    OWN(CHEAT_FIELDHQ_MECHA_KEEPPOSITION, false) \
    OWN(CHEAT_FIELDHQ_ADDMENUKEY, false) \
    OWN(CHEAT_INSTALLMISC_SHOWPARENTITEM, false) \
    OWN(CHEAT_EQUIPITEM_SHOWPARENTITEM, false) \
    OWN(CHEAT_INSTALLMISC_SHOWINVSTR, false) \
    OWN(CHEAT_EQUIPITEM_SHOWINVSTR, false) \
    OWN(CHEAT_INSTALLAMMO_SHOWSUBITEM, false) \
    OWN(CHEAT_EQUIPITEM_SHOWSUBITEM, false) \
    OWN(CHEAT_INSTALL_SHOWSUBITEM, false) \
    OWN(CHEAT_INSTALLCYBERWARE_SHOWSUBITEM, false) \
    OWN(CHEAT_EXTENDEDDESCRIPTION_SHOWHIGHOUTPUT, false) \
    OWN(CHEAT_GEARNAME_ADDSCALENUMBER, false) \
    OWN(CHEAT_GEARNAME_ADDCLASSNUMBER_GGMODULE, false) \
    OWN(CHEAT_GEARNAME_ADDCLASSNUMBER_GGMECHA, false) \
    OWN(CHEAT_GEARNAME_ADDCLASSNUMBER_GGHOLDER, false) \
    OWN(CHEAT_GEARNAME_ADDCLASSNUMBER_GGSUPPORT, false) \
    OWN(CHEAT_GEARNAME_ADDCLASSNUMBER_GGCONSUMABLE, false) \
    OWN(CHEAT_MECHACUSTOMIZE_LIMITLESS, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREESUPPORT, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREECOCKPIT, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREEMASTERGEAR, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREEPARENT, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREESCALE, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREEMODIFIER, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREEBODYMODULE, false) \
    OWN(CHEAT_MECHACUSTOMIZE_FREEINTEGRAL, false) \
    OWN(CHEAT_TRADE_NOTSAFEAREA, false) \
    OWN(CHEAT_TRADE_LANCEMATEMENUNAME, false) \
    OWN(CHEAT_ROGUELIKE_DEATH, false) \
    OWN(CHEAT_ARENAMODE_MAINMENU_ADDMENUKEY, false) \
    OWN(CHEAT_ARENAMODE_PILOTSMENU_ADDMENUKEY, false) \
    OWN(CHEAT_ARENAMODE_MECHAMENU_ADDMENUKEY, false) \
    OWN(CHEAT_ARENAMODE_PILOTSHQ_ADDMENUKEY, false) \
    OWN(CHEAT_ARENAMODE_MECHAHQ_ADDMENUKEY, false) \
    OWN(CHEAT_ARENAMODE_ALLRECOVERYINHQ, false) \
    OWN(CHEAT_ARENAMODE_INVENTORYINHQ, false) \
    OWN(CHEAT_ARENAMODE_FIELDHQINHQ, false) \
    OWN(CHEAT_ARENAMODE_MAPSELECT, false) \
    OWN(CHEAT_THISITEMWASSELECTED_ADDMENUKEY, false) \
    OWN(CHEAT_ENABLECOCKPITBARRIER, true) \
    OWN(CHEAT_ENABLECOCKPITBARRIER_HAND, true) \
    OWN(CHEAT_DONOTRUNWHENMOUSECLICKED, true) \
    OWN(CHEAT_DONOTTARGETMATERIAL, false) \
    OWN(CHEAT_ENABLE_SUBINVMENU, false) \
    OWN(CHEAT_NPCONMECHAWILLREPAIR, false) \
    OWN(CHEAT_AVOID_ZOMBIE, true) \
    OWN(CHEAT_NPC_AVOIDATTACKTONEUTRALITY, false) \
    OWN(CHEAT_NPC_USEGRENADE, false) \
    OWN(CHEAT_DONOTROUNDUP_ARP, false) \
    OWN(CHEAT_RELOADALLMECHA, false) \
    OWN(CHEAT_SHOW_WEAPONRECHARGE, false) \
    OWN(CHEAT_FIX_SOLVELINE, false) \
    OWN(CHEAT_SHOW_RANGECOVER, false) \
    OWN(CHEAT_SELECTSPRITE, false) \
    OWN(CHEAT_SHOW_NEEDHAND, false) \
    OWN(CHEAT_ALWAYS_GETPLAYERINPUT, false) \
    OWN(DEBUG_ENABLELUADEBUGGER, false) \
    OWN(BACKPORT_CALIBER, false) \
    OWN(BACKPORT_CALIBER_HV1COMPATIBLE, true) \
    OTHER(DEBUG_MEMORYLEAK, true) \
    OWN(DEBUG_TRACEMACRO, true) \
    OWN(DEBUG_GRABBED_GEAR, true) \
    OWN(DEBUG_SCRIPT_DYNAMICENCOUNTER, true) \
    OTHER(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_NEWGEAR, false) \
    OTHER(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DISPOSEGEAR, false) \
    OWN(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DELEGEGG, false) \
    OWN(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_ENDSTORY, false) \
    OWN(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_CLEANUPSTORYPLOTS, false) \
    OTHER(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_ABSOLUTELYNOTHING, false) \
    OTHER(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_MARK_GG_DISPOSEGEAR, false) \
    OTHER(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_PURGE_GG_DISPOSEGEAR, false) \
    OWN(DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_CHANGE_SCENE, false) \
    OWN(DEBUG_DONOT_NIL_SCRIPT_DYNAMICENCOUNTER, false) \
    OWN(DEBUG_FORCE_EXEC_MACROUPDATE_WHEN_RESTORE, false) \
    OWN(DEBUG_FORCE_EXEC_MACROSTART_WHEN_RESTORE, false) \
    OWN(DEBUG_STOP_MACRORESTORESTART_WHEN_RESTORE, false) \
    OWN(DEBUG_FORCE_RESTOCKRANDOMMONSTERS_WHEN_RESTORE, false) \
    OWN(DEBUG_MAXCID, true) \
    OWN(DEBUG_MAXNID, true) \
    OWN(DEBUG_CANSEEALL, false) \
    OWN(DEBUG_TRACEQRL, true)

#define HV_CONFIG_DECLARE_SWITCH(name, def) extern bool name;
#define HV_CONFIG_OTHER_SWITCH(name, def)
HV_CONFIG_SWITCHES(HV_CONFIG_DECLARE_SWITCH, HV_CONFIG_OTHER_SWITCH)
#undef HV_CONFIG_DECLARE_SWITCH
#undef HV_CONFIG_OTHER_SWITCH

// ---------------------------------------------------------------------------
// Key map: 77 commands, each with its name in the configuration file, an
// English description (empty for commands left out of the key help) and the
// bound key.

struct KeyMapDesc {
    std::string CMDNAME;
    std::string CMDDESC;
    uint8_t KCODE = 0;
};

inline constexpr int NUMMAPPEDKEYS = 77;
// Rows of KEYMAP.  The directions also have screen-relative names.
enum : int {
    KMC_NORMSPEED = 1,
    KMC_FULLSPEED = 2,
    KMC_TURNLEFT = 3,
    KMC_TURNRIGHT = 4,
    KMC_STOP = 5,
    KMC_SOUTHWEST = 6,
    KMC_SOUTH = 7,
    KMC_SOUTHEAST = 8,
    KMC_WEST = 9,
    KMC_EAST = 10,
    KMC_NORTHWEST = 11,
    KMC_NORTH = 12,
    KMC_NORTHEAST = 13,
    KMC_SHIFTGEARS = 14,
    KMC_EXAMINEMAP = 15,
    KMC_ATTACKMENU = 16,
    KMC_QUITGAME = 17,
    KMC_TALK = 18,
    KMC_HELP = 19,
    KMC_SWITCHWEAPON = 20,
    KMC_CALLEDSHOT = 21,
    KMC_RECENTER = 22,
    KMC_GET = 23,
    KMC_INVENTORY = 24,
    KMC_EQUIPMENT = 25,
    KMC_ENTER = 26,
    KMC_PARTBROWSER = 27,
    KMC_LEARNSKILLS = 28,
    KMC_ATTACK = 29,
    KMC_USEPROP = 30,
    KMC_VIEWMEMO = 31,
    KMC_SAVEGAME = 32,
    KMC_ENTER2 = 33,
    KMC_CHARINFO = 34,
    KMC_APPLYSKILL = 35,
    KMC_EJECT = 36,
    KMC_REST = 37,
    KMC_HISTORY = 38,
    KMC_FIELDHQ = 39,
    KMC_SEARCH = 40,
    KMC_TELEPHONE = 41,
    KMC_SWITCHBV = 42,
    KMC_REVERSE = 43,
    KMC_SWITCHTARGET = 44,
    KMC_RUNTOGGLE = 45,
    KMC_ADDRESSBOOK = 46,
    KMC_TOGGLEDRAWWALL = 47,
    KMC_TOGGLESKIPANIM = 48,
    KMC_FORCEPLOT = 49,
    KMC_MECHAPARTBROWSER = 50,
    KMC_SHOWREP = 51,
    KMC_DIRECTSCRIPT = 52,
    KMC_BUTTONMIDDLE = 53,
    KMC_BUTTONWUP = 54,
    KMC_BUTTONWDOWN = 55,
    KMC_BUTTONWLEFT = 56,
    KMC_BUTTONWRIGHT = 57,
    KMC_BUTTONWBACK = 58,
    KMC_BUTTONWFORWARD = 59,
    KMC_MENUUP = 60,
    KMC_MENUDOWN = 61,
    KMC_MENULEFT = 62,
    KMC_MENURIGHT = 63,
    KMC_PAGEUP = 64,
    KMC_PAGEDOWN = 65,
    KMC_SCROLLUP = 66,
    KMC_SCROLLDOWN = 67,
    KMC_SEARCHPARENT = 68,
    KMC_SEARCHFORWARD = 69,
    KMC_SEARCHBACKWARD = 70,
    KMC_SELECTPORTRAIT = 71,
    KMC_RENAMEMECHA = 72,
    KMC_EDITMENUORDER = 73,
    KMC_TRANSFORMATION = 74,
    KMC_PURGEPARTS = 75,
    KMC_ALWAYS_GETPLAYERINPUT = 76,
    KMC_CANSEEALL = 77,
    // Screen-relative names of the direction rows.
    KMC_LEFT = KMC_SOUTHWEST,
    KMC_DOWNLEFT = KMC_SOUTH,
    KMC_DOWN = KMC_SOUTHEAST,
    KMC_UPLEFT = KMC_WEST,
    KMC_DOWNRIGHT = KMC_EAST,
    KMC_UP = KMC_NORTHWEST,
    KMC_UPRIGHT = KMC_NORTH,
    KMC_RIGHT = KMC_NORTHEAST,
};

// Indexed 1..NUMMAPPEDKEYS by the KMC_ constants; element 0 is unused.
extern std::array<KeyMapDesc, NUMMAPPEDKEYS + 1> KEYMAP;

// Old command names of the eight directions (named by their place on the
// screen) and the commands they stand for; 8 rows in use, the ninth empty.
struct KeyMapAliasDesc {
    std::string CMDALIAS;
    std::string CMDNAME;
};
inline constexpr int KEYMAPALIASMAX = 9;
extern const std::array<KeyMapAliasDesc, KEYMAPALIASMAX> KEYMAPALIAS;
// True: the file is written with the old names for the eight directions.
extern bool USE_KEYMAPALIAS;

// Key-code aliases: the key input replaces a key equal to KCODE_FROM by that
// entry's KCODE_TO, the first matching entry winning.  The list ends at the
// first slot whose KCODE_FROM is KBD_ERROR (255).
struct T_KCODEALIAS {
    uint8_t KCODE_FROM = KBD_ERROR;
    uint8_t KCODE_TO = KBD_ERROR;
};
inline constexpr int KCODEALIASMAX = 128;
// Most pairs one configuration file adds; further alias lines are reported
// as unknown options.
inline constexpr int KCODEALIAS_FILEMAX = 127;
extern std::array<T_KCODEALIAS, KCODEALIASMAX + 1> KCODEALIAS;

// Key names of the "#" notation, in table order (the first name with a code
// wins when writing).
struct T_KCODENAME {
    const char* KCODENAME;
    uint8_t KCODE;
};
inline constexpr int KCODENAME_NUM = 67;
extern const std::array<T_KCODENAME, KCODENAME_NUM> KCODENAME;

// Translated command names and descriptions for the key help, keyed by
// command name (string lists; none until the module starts).
extern SAtt* I18N_HELP_KEYMAP_NAME;
extern SAtt* I18N_HELP_KEYMAP_DESC;

// A key's text: a printable character (33..126 except the apostrophe) as
// itself, else the prefix and the key's name, else "#" and the code.
std::string KeymapEncode(const std::string& prefix, uint8_t code);
// The code of a key text (one byte, "#" and a key name in any letter case,
// or "#" and a decimal code 0..255); 255 with a logged line when the text is
// not a key.
uint8_t KeymapDecode(const std::string& text);
// The translated name and description of a command; empty when absent.
std::string I18N_Help_Keymap_Name_String(const std::string& command);
std::string I18N_Help_Keymap_Desc_String(const std::string& command);

// The part of the screen a window may take (the display's usable area); a
// width or height of 0 or less when the screen is not known.
struct ScreenArea {
    int X = 0, Y = 0, W = 0, H = 0;
};
// Largest window side a window system is asked for when the screen is not
// known.
inline constexpr int MAX_WINDOW_SIDE = 16384;
// Holds a window's configured size and place to what the screen shows: the
// size at least the minimum (or the whole screen when that is smaller) and
// at most the screen; a given place (placed) moved so that the window lies
// on the screen.  A bad configured value never stops a window opening.
void FitWindowToScreen(const ScreenArea& screen, int minW, int minH, int& w, int& h, int& x, int& y, bool placed);

// ---------------------------------------------------------------------------
// Start-up and exit

// The language defaults: burst names, line-break characters, the language's
// fonts and the text-entry dialog font.
void Load_I18N_Default();
// Reads the configuration file (CONFIG_FILE) if it exists; computes
// SDL_RENDERERMODE.  A file that cannot be read is logged, the options keep
// their values and SaveConfig leaves that file alone.
void LoadConfig();
// Reads configuration lines from memory, as LoadConfig reads the file (the
// key-code alias list restarts empty).  Never fails.
void LoadConfigFromText(std::string_view text);
// The whole configuration file as SaveConfig writes it (CRLF line ends).
std::string ConfigFileText();
// Writes the configuration file from the current values: a temporary file
// renamed over the old one.  A failed write is logged; the old file stays.
// A file that LoadConfig could not read is not replaced (logged).
void SaveConfig();

// Module start: defaults of the window sizes, key help lists, language
// defaults, then the configuration file.  Module end: the file is written,
// then the help lists are freed.
void InitUi4hvModule();
void FinishUi4hvModule();
// Restores every option, table and list of this module to its built-in
// default and frees the help lists (tests).
void ResetUi4hvModule();
