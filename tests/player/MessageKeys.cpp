// Every message key the player's commands look up is shipped: standard
// messages (messages.txt) non-empty, message texts (I18N_messages.txt)
// found, and no lookup logs a "not found" line.  One table for the whole
// subsystem: each command family appends its rows under its own heading.
#include <gtest/gtest.h>

#include <string>

#include "core/i18nmsg.h"
#include "kinds/hvchars.h"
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
    // Backpack: the pages, the item menu, moving and using items
    {"", "BACKPACK_Directions"},
    {"", "BACKPACK_UseItem"},
    {"", "BACKPACK_EatItem"},
    {"", "BACKPACK_UseItemScript"},
    {"", "BACKPACK_LoadAmmo"},
    {"", "BACKPACK_TradeItem"},
    {"", "BACKPACK_DropItem"},
    {"", "BACKPACK_EngageSafety"},
    {"", "BACKPACK_DisengageSafety"},
    {"", "BACKPACK_UseSkillOnItem"},
    {"", "BACKPACK_ExitTIWS"},
    {"", "TRANSFER_UNSAFE"},
    {"", "BACKPACK_ItemTraded"},
    {"", "BACKPACK_NotTraded"},
    {"", "YOU_GET_?"},
    {"", "CANT_GET_?"},
    {"", "YouFind$"},
    {"", "GET_WHICH_ITEM?"},
    {"", "BACKPACK_CantUse"},
    {"", "BACKPACK_Script_USE"},
    {"", "BACKPACK_Script_CLUE14"},
    {"", "BACKPACK_Script_CLUE29"},
    {"", "BACKPACK_Script_CLUE32"},
    {"", "BACKPACK_Script_CLUE34"},
    {"", "BACKPACK_Script_CLUE37"},
    {"", "BACKPACK_CannotUseScript"},
    {"", "BACKPACK_CantBeEaten"},
    {"", "BACKPACK_NotHungry"},
    {"", "BACKPACK_CancelSkillUse"},
    {"ThisItemWasSelected", "DropAll"},
    {"ThisItemWasSelected", "TransferAll"},
    {"ThisItemWasSelected", "Equip"},
    {"ThisItemWasSelected", "Unequip"},
    {"ThisItemWasSelected", "YouCannotTransferIt"},
    {"ThisItemWasSelected", "YouCannotDropIt"},
    {"ThisItemWasSelected", "AllowSelling"},
    {"ThisItemWasSelected", "DisallowSelling"},
    {"ThisItemWasSelected", "AllowDropping"},
    {"ThisItemWasSelected", "DisallowDropping"},
    {"ThisItemWasSelected", "AllowTransfering"},
    {"ThisItemWasSelected", "DisallowTransfering"},
    {"BACKPACK", "Install"},
    {"BACKPACK", "Transformation"},
    {"BACKPACK", "Remove"},
    {"BACKPACK", "PurgeParts"},
    {"BACKPACK", "ClueSkillPrompt"},
    {"BACKPACK", "YouAreEating"},
    {"EquipItemFrontend", "cannot equip"},
    {"EquipItemFrontend", "You can not install to it"},
    {"EquipItemFrontend", "You equip"},
    {"EquipItemFrontend", "TooHeavy"},
    {"EquipItemFrontend", "NoFreeHand_TooHeavy"},
    {"EquipItemFrontend", "NeedHand"},
    {"UnequipFrontend", "You unequip"},
    {"Check_WeaponsNeedHand", "KEIKOKU"},
    {"DropFrontEnd", "You drop"},
    {"DropAllFrontEnd", "Cancel"},
    {"DropAllFrontEnd", "OK"},
    {"TradeFrontEnd", "CannotTrade"},
    {"TradeFrontEnd", "GiveTo"},
    {"TradeFrontEnd", "AllGiveTo"},
    {"TradeAllFrontend", "ItemTraded"},
    {"TradeAllFrontend", "NotTraded"},
    {"PCGetItem", "you need hands"},
    {"PCGetItem", "No item found"},
    {"SelectVisibleItem", "PickUpAll"},
    {"CreateInvMenu", "no inventory items"},
    {"CreateEqpMenu", "no equipped items"},
    {"CreateEqpMenu", "MassMeter"},
    {"CreateEqpMenu", "MassMeter_Limit"},
    {"CreateEqpMenu", "MassMeter_LimitOver"},
    {"CreateEqpMenu", "MassMeter_LimitOver2"},
};

TEST(MessageKeys, EveryKeyOfThePlayersCommandsIsShipped) {
    scripted::Reset();
    InitI18nMsgModule();
    hvtest::LogCapture log;
    for (const MessageKey& k : PLAYER_MESSAGE_KEYS) {
        const std::string section = k.section;
        if (section.empty()) {
            EXPECT_FALSE(MsgString(k.key).empty()) << k.key;
        } else {
            const std::string text = I18N_MsgString(section, k.key);
            // A missing entry answers the key itself and logs "not found".
            EXPECT_FALSE(text.empty()) << section << " " << k.key;
        }
    }
    // The clue-skill menu names every skill through the name table.
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        EXPECT_FALSE(I18N_Name_NoFailBack("SkillMan", SKILLMAN[s].Name).empty()) << SKILLMAN[s].Name;
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    FinishI18nMsgModule();
    scripted::Reset();
}

}  // namespace
