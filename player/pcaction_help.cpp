// The help command: a small menu of the key listing (built from the live key
// map, so rebound keys show as configured) and three manual pages from the
// doc\ folder, shown in the pager.
#include <string>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/ui4hv.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/mapdisplay.h"
#include "ui/menus.h"
#include "ui/title.h"

namespace {

inline constexpr int32_t HELP_KEYMAP = 1;
inline constexpr int32_t HELP_CHARA = 2;
inline constexpr int32_t HELP_MECHA = 3;
inline constexpr int32_t HELP_FIELDHQ = 4;

bool Graphical() { return CurrentProgramKind() == ProgramKind::Graphical; }
// The graphical program repaints the play screen under the help menus; the
// text programs run them without a callback.
RedrawProcedureType MenuRedraw() { return Graphical() ? MenuControlRedraw : nullptr; }

std::string RowText(const std::string& command) {
    return command + "(" + I18N_Help_Keymap_Name_String(command) + ")";
}

// The graphical key listing is as wide as the pager, so that every row
// reads whole, with its description in the pager's prompt line; both
// stand in boxes on the play screen.
void KeymapRedraw() {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    InfoBox(UIZone::ZONE_MORETEXT);
    InfoBox(UIZone::ZONE_MOREPROMPT);
}

// A manual page stands on the play screen alone: the panels that the
// player's turn shows over the map belong to its own menus.
void ManualRedraw() {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
}

// The key-map row of a command name; 0 when there is none.
int KeymapRowOf(const std::string& command) {
    for (int i = 1; i <= NUMMAPPEDKEYS; ++i) {
        if (KEYMAP[static_cast<size_t>(i)].CMDNAME == command) return i;
    }
    return 0;
}

}  // namespace

void KeymapDisplay() {
    // The help menu that opens the listing has shown the prompt already.
    // The listing lies over the help menu's zone: the text programs wipe it.
    if (!Graphical()) ClrZone(UIZone::ZONE_MENU);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect,
                                  Graphical() ? UIZone::ZONE_MORETEXT : UIZone::ZONE_MENU2);
    AttachMenuDesc(menu, Graphical() ? UIZone::ZONE_MOREPROMPT : UIZone::ZONE_MENU1);
    for (int i = 1; i <= NUMMAPPEDKEYS; ++i) {
        const KeyMapDesc& row = KEYMAP[static_cast<size_t>(i)];
        if (row.CMDDESC.empty()) continue;
        AddRPGMenuItem(menu, RowText(row.CMDNAME) + " - " + KeymapEncode("", row.KCODE), i,
                       I18N_Help_Keymap_Desc_String(row.CMDNAME));
    }
    // An old direction name that the name file lists shows the key of the
    // command it stands for.
    for (int j = 1; j <= KEYMAPALIASMAX; ++j) {
        const KeyMapAliasDesc& alias = KEYMAPALIAS[static_cast<size_t>(j - 1)];
        if (alias.CMDALIAS.empty() || I18N_Help_Keymap_Name_String(alias.CMDALIAS).empty()) continue;
        const int target = KeymapRowOf(alias.CMDNAME);
        if (target == 0) continue;
        AddRPGMenuItem(menu, RowText(alias.CMDALIAS) + " - " + KeymapEncode("", KEYMAP[static_cast<size_t>(target)].KCODE),
                       j, I18N_Help_Keymap_Desc_String(alias.CMDALIAS));
    }
    SelectMenu(menu, Graphical() ? KeymapRedraw : nullptr);
    DisposeRPGMenu(menu);
}

void BrowseTextFile(GameBoard* GB, const std::string& fileName) {
    bool failed = false;
    SAttPtr list = LoadStringList(fileName, &failed);
    if (list == nullptr) return;
    PCACTIONRD_GB = GB;
    MoreText(list, 1, Graphical() ? ManualRedraw : nullptr);
    DisposeSAtt(list);
    if (!Graphical() && GB != nullptr) GFCombatDisplay(GB);
}

void PCRLHelp(GameBoard* GB) {
    DialogMSG(MsgString("HELP_Prompt"));
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    AddRPGMenuItem(menu, MsgString("HELP_KeyMap"), HELP_KEYMAP);
    AddRPGMenuItem(menu, MsgString("HELP_Chara"), HELP_CHARA);
    AddRPGMenuItem(menu, MsgString("HELP_Mecha"), HELP_MECHA);
    AddRPGMenuItem(menu, MsgString("HELP_FieldHQ"), HELP_FIELDHQ);
    AddRPGMenuItem(menu, MsgString("HELP_Exit"), -1);
    while (true) {
        const int32_t choice = SelectMenu(menu, MenuRedraw());
        if (choice == -1) break;
        switch (choice) {
            case HELP_KEYMAP: KeymapDisplay(); break;
            case HELP_CHARA: BrowseTextFile(GB, HELP_FILE_CHARA); break;
            case HELP_MECHA: BrowseTextFile(GB, HELP_FILE_UMEK); break;
            case HELP_FIELDHQ: BrowseTextFile(GB, HELP_FILE_MECHA); break;
            default: break;
        }
    }
    DisposeRPGMenu(menu);
}
