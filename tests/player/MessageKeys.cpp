// Every message key the player's commands look up is shipped: standard
// messages (messages.txt) non-empty, message texts (I18N_messages.txt)
// found, and no lookup logs a "not found" line.  One table for the whole
// subsystem: each command family appends its rows under its own heading.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/i18nmsg.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// A key of the subsystem: a standard message when the section is empty,
// else a message text filed under section + "_" + key.
struct MessageKey {
    const char* section;
    const char* key;
};

const MessageKey PLAYER_MESSAGE_KEYS[] = {
    // Player turn
    {"", "RUN_ON"},
    {"", "RUN_OFF"},
    {"GetPlayerInput", "time left"},
    {"RLPlayerInput", "AlwaysGPI"},
    // Play options, memos and the plot command
    {"", "MEMO_NoBrowser"},
    {"", "MEMO_ReadMemo"},
    {"", "MEMO_ReadEMail"},
    {"", "MEMO_ReadNews"},
    {"SetPlayOptions", "prefrences"},
    {"SetPlayOptions", "Mecha Control"},
    {"SetPlayOptions", "Chara Control"},
    {"SetPlayOptions", "Explore Control"},
    {"SetPlayOptions", "Ballistic Wpn BV"},
    {"SetPlayOptions", "Energy Wpn BV"},
    {"SetPlayOptions", "Missile BV"},
    {"SetPlayOptions", "Enable Transparency"},
    {"SetPlayOptions", "Disable Transparency"},
    {"SetPlayOptions", "Enable Mini-Map"},
    {"SetPlayOptions", "Disable Mini-Map"},
    {"SetPlayOptions", "Enable Name Display"},
    {"SetPlayOptions", "Disable Name Display"},
    {"SetPlayOptions", "Enable Accessibility+"},
    {"SetPlayOptions", "Disable Accessibility+"},
    {"SetPlayOptions", "Exit"},
    {"ForcePlot", "Select"},
    {"ForcePlot", "successfully"},
    {"ForcePlot", "rejected"},
    // Help
    {"", "HELP_Prompt"},
    {"", "HELP_KeyMap"},
    {"", "HELP_Chara"},
    {"", "HELP_Mecha"},
    {"", "HELP_FieldHQ"},
    {"", "HELP_Exit"},
    // Appearance pickers
    {"", "EXIT"},
    // Gear menus
    {"BuildInventoryMenu", "CannotBeSold"},
    {"BuildInventoryMenu", "CannotBeDropped"},
    {"BuildInventoryMenu", "CannotBeTransfered"},
    // Looker, chip pause and saving
    {"", "SAVEGAME_NoGood"},
    {"", "SAVEGAME_Cannot"},
    {"", "SAVEGAME_OK"},
    {"DisplayTileInfo", "Off The Map"},
    {"DisplayTileInfo", "UNKNOWN"},
    {"CreateTileMechaMenu", "stripped"},
    {"CreateTileMechaMenu", "gutted"},
    {"CreateTileMechaMenu", "flayed"},
    {"CreateTileMechaMenu", "X"},
    {"CreateTileMechaMenu", "looted"},
    {"CreateTileMechaMenu", ""},
    {"WeaponDisplay_KeyMap", "SwitchWeapon"},
    {"WeaponDisplay_KeyMap", "CalledShot"},
    {"WeaponDisplay_KeyMap", "CalledShot_On"},
    {"WeaponDisplay_KeyMap", "CalledShot_Off"},
    {"WeaponDisplay_KeyMap", "SwitchBV"},
    {"WeaponDisplay_KeyMap", "SwitchTarget"},
    {"LookAround4QRL", "Now in a Pause"},
    {"LookAround4QRL", "Cancel Pause"},
    {"LookAround4QRL", "Pause"},
    {"LookAround4QRL", "Step"},
    {"LookAround4QRL", "AlwaysGPI"},
    // Talking, telephone and address book
    {"", "PHONE_NoPhone"},
    {"", "PHONE_Prompt"},
    {"", "PHONE_GetName"},
    {"", "PHONE_NotFound"},
    {"", "PHONE_INSTRUCTIONS"},
    {"", "PHONE_GetNameToDelete"},
    {"DoTalkingWithNPC", "Not found"},
    {"DoTalkingWithNPC", "too far away"},
    {"DoTalkingWithNPC", "No response"},
    {"DoTalkingWithNPC", "doesnt talk"},
    {"DoTalkingWithNPC", "conversation"},
    {"DoTalkingWithNPC", "doesnt talk now"},
    {"PCTalk", "Select"},
    {"PCTalk", "cancelled"},
    {"PCAddressBook", "call"},
    {"PCAddressBook", "add"},
    {"PCAddressBook", "delete"},
    {"PCAddressBook", "redial"},
    {"PCAddressBook", "cancel"},
    {"PCAddressBookAdd", "PHONE_AddName"},
    {"PCAddressBookAdd", "PHONE_AddDesc"},
    // Transformation and purging
    {"Transformation", "Select Form"},
    {"Transformation", "Can not transform"},
    {"Transformation", "Cancel"},
    {"Transformation", "Cancelled"},
    {"PurgeParts", "Select Mode"},
    {"PurgeParts", "Cancel"},
    {"PurgeParts", "Cancelled"},
    // Applied skills ("*": a message text filed under its key alone)
    {"", "Cancelled"},
    {"", "PCAS_Cancel"},
    {"", "PCAS_Prompt"},
    {"", "PCREPAIR_Prompt"},
    {"", "PCREPAIR_NoDamageDone"},
    {"", "PCUSOP_Prompt"},
    {"", "PCUS_NotFound"},
    {"", "PERFORMANCE_NoInstrument"},
    {"", "BUILD_ROBOT_TOO_TIRED"},
    {"", "BUILD_ROBOT_NOT_SAFE"},
    {"", "BUILD_ROBOT_START"},
    {"", "BUILD_ROBOT_NO_PARTS"},
    {"", "BUILD_ROBOT_FAILED"},
    {"", "BUILD_ROBOT_SENTIENT"},
    {"", "BUILD_ROBOT_SUCCESS"},
    {"", "DOMINATE_TOO_TIRED"},
    {"", "DOMINATE_Announce"},
    {"", "DOMINATE_Prompt"},
    {"", "DOMINATE_NotFound"},
    {"", "DOMINATE_Fail"},
    {"", "DOMINATE_OK"},
    {"", "DOMINATE_Enraged"},
    {"", "DOMINATE_DontWant"},
    {"", "PICKPOCKET_TOO_TIRED"},
    {"", "PICKPOCKET_Announce"},
    {"", "PICKPOCKET_Prompt"},
    {"", "PICKPOCKET_NotFound"},
    {"", "PICKPOCKET_EMPTY"},
    {"", "PICKPOCKET_CASH"},
    {"", "PICKPOCKET_FAIL"},
    {"PICKPOCKET", "CASH+ITEM"},
    {"*", "BUILD_ROBOT_SKILL"},
};

TEST(MessageKeys, EveryKeyOfThePlayersCommandsIsShipped) {
    scripted::Reset();
    InitI18nMsgModule();
    hvtest::LogCapture log;
    for (const MessageKey& k : PLAYER_MESSAGE_KEYS) {
        const std::string section = k.section;
        if (section.empty()) {
            EXPECT_FALSE(MsgString(k.key).empty()) << k.key;
        } else if (section == "*") {
            EXPECT_FALSE(I18N_MsgString(k.key).empty()) << k.key;
        } else {
            const std::string text = I18N_MsgString(section, k.key);
            // A missing entry answers the key itself and logs "not found".
            EXPECT_FALSE(text.empty()) << section << " " << k.key;
        }
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    FinishI18nMsgModule();
    scripted::Reset();
}

// The looker names a bare tile by its terrain and shows each aiming key
// in place of the "#" of its help line.
TEST(MessageKeys, EveryTerrainHasItsNameAndEveryAimingLineItsKey) {
    scripted::Reset();
    InitI18nMsgModule();
    hvtest::LogCapture log;
    for (int16_t t = 1; t <= NUMTERR; ++t) {
        EXPECT_FALSE(I18N_Name("TerrMan", TERRMAN[t].Name).empty()) << TERRMAN[t].Name;
    }
    for (const char* key : {"SwitchWeapon", "CalledShot", "SwitchBV", "SwitchTarget"}) {
        EXPECT_NE(I18N_MsgString("WeaponDisplay_KeyMap", key).find('#'), std::string::npos) << key;
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    FinishI18nMsgModule();
    scripted::Reset();
}

}  // namespace
