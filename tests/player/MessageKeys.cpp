// Every message key the player's commands look up is shipped: standard
// messages (messages.txt) non-empty, message texts (I18N_messages.txt)
// found, and no lookup logs a "not found" line.  One table for the whole
// subsystem: each command family appends its rows under its own heading.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "kinds/hvchars.h"
#include "tests/support/kindmodules.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// A key of the subsystem: a standard message when the section is empty, a
// message text filed under the key itself when it is "*", else a message
// text filed under section + "_" + key.
struct MessageKey {
    // The section selects the lookup function as well as the prefix, so a row with the wrong
    // section tests a different entry and says nothing about the one the game uses. The second
    // test below reads its own rows by a slightly different rule, so rows cannot be moved between
    // the two tables without checking.
    const char* section;
    // The key is written without its section and without the joining underscore. It is also what a
    // failed check prints, so it should be recognisable by itself.
    const char* key;
};

// The first test walks this whole array, so adding a row is all it takes to have a new message
// checked. For example, {"BACKPACK", "Repair"} asks for BACKPACK_Repair, while {"*",
// "EJECT_Message"} asks for EJECT_Message with nothing in front. Row order has no effect on the
// result, and a key listed under two headings, such as "Cancelled", is merely looked up twice. The
// headings help a maintainer find the command family that needs the text.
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
    // Attacks, walking, field actions and the menu interface
    {"", "PERFORMANCE_Base"},
    {"", "PERFORMANCE_DidWell0"},
    {"", "PERFORMANCE_DidWell1"},
    {"", "PERFORMANCE_DidWell2"},
    {"", "PERFORMANCE_Horrible0"},
    {"", "PERFORMANCE_Horrible1"},
    {"", "PERFORMANCE_Horrible2"},
    {"", "ATA_NotReady"},
    {"", "PCATTACK_OutOfRange"},
    {"", "PCATTACK_OutOfArc"},
    {"", "PCATTACK_OutOfSmartAttack"},
    {"", "PCUS_Prompt"},
    {"", "PCUS_NotFound"},
    {"", "REST_TooHungry"},
    {"", "REST_NotHere"},
    {"", "REST_OK"},
    {"", "EJECT_Prompt"},
    {"", "EJECT_Yes"},
    {"", "EJECT_No"},
    {"RLSmartAction", "Blocked"},
    {"RLSmartAction", "BlockedBy"},
    {"DoPlayerAttack", "Called Off"},
    {"DoPlayerAttack", "Called On"},
    {"DoPlayerAttack", "Wait for recharge"},
    {"DoPlayerAttack", "Options"},
    {"DoPlayerAttack", "Cancel"},
    {"AimThatAttack", "cancelled"},
    {"RLQuickAttack", "dont have a weapon"},
    {"RLBumpAttack", "dont have a weapon"},
    {"MenuPlayerInput", "Walk"},
    {"MenuPlayerInput", "Run"},
    {"MenuPlayerInput", "Cruise Speed"},
    {"MenuPlayerInput", "Full Speed"},
    {"MenuPlayerInput", "Turn Left"},
    {"MenuPlayerInput", "Turn Right"},
    {"MenuPlayerInput", "Reverse"},
    {"MenuPlayerInput", "Jump"},
    {"MenuPlayerInput", "Wait"},
    {"MenuPlayerInput", "Stop"},
    {"MenuPlayerInput", "Weapons Menu"},
    {"MenuPlayerInput", "Info Menu"},
    {"MenuPlayerInput", "Options Menu"},
    {"MenuPlayerInput", "Search"},
    {"GameOptionMenu", "Inventory"},
    {"GameOptionMenu", "Get Item"},
    {"GameOptionMenu", "Enter Location"},
    {"GameOptionMenu", "Apply Skill"},
    {"GameOptionMenu", "Combat Settings"},
    {"GameOptionMenu", "Eject from Mecha"},
    {"GameOptionMenu", "Character Info"},
    {"GameOptionMenu", "Quit Game"},
    {"GameOptionMenu", "Return to Main"},
    {"GameOptionMenu", "Advanced options menu"},
    {"InfoMenu", "Examine Map"},
    {"InfoMenu", "Mecha Browser"},
    {"InfoMenu", "Return to Main"},
    {"InfoMenu", "Information Menu"},
    {"pcaction", "Cancelled"},
    {"*", "EJECT_Message"},
    // Installing and extracting parts, loading ammunition
    {"", "INSTALL_NOTACTIVE"},
    {"", "INSTALL_OK"},
    {"", "INSTALL_FAIL"},
    {"", "INSTALL_WRECK"},
    {"", "BACKPACK_InstallInfo"},
    {"", "EXTRACT_NOTACTIVE"},
    {"", "EXTRACT_OK"},
    {"", "EXTRACT_WRECK"},
    {"", "EXTRACT_FAIL"},
    {"InstallFrontend", "You can not install to it"},
    {"InstallFrontend", "cannot install"},
    {"InstallAmmo", "Ammo loaded"},
    {"InstallAmmoFrontend", "no weapon"},
    {"InstallAmmoFrontend", "You can not install to it"},
    {"InstallAmmoFrontend", "You load"},
    {"Check_WeaponsNeedHand", "KEIKOKU"},
    // Part editor, part browser and sibling menu
    {"", "PARTBROWSER_CAPTION"},
    {"MechaPartEditor", "Exit Editor"},
    {"MechaPartBrowser", "Working on it"},
    {"MechaPartBrowser", "Exit Browser"},
    {"BACKPACK_SwapMenu", "Cancel"},
    {"BACKPACK_SwapMenu", "Exit"},
    // Field repair and robot parts (BACKPACK_Repair is looked up by its
    // full key, the same label)
    {"BACKPACK", "Repair"},
    {"", "PCREPAIR_NoRepairFuel"},
    {"", "PCREPAIR_NoDamageDone"},
    {"", "PCREPAIR_UseSkill15"}, {"", "PCREPAIR_Success15"}, {"", "PCREPAIR_Failure15"},
    {"", "PCREPAIR_UseSkill16"}, {"", "PCREPAIR_Success16"}, {"", "PCREPAIR_Failure16"},
    {"", "PCREPAIR_UseSkill20"}, {"", "PCREPAIR_Success20"}, {"", "PCREPAIR_Failure20"},
    {"", "PCREPAIR_UseSkill22"}, {"", "PCREPAIR_Success22"}, {"", "PCREPAIR_Failure22"},
    {"", "PCREPAIR_UseSkill23"}, {"", "PCREPAIR_Success23"}, {"", "PCREPAIR_Failure23"},
    {"", "PCREPAIR_UseSkill24"}, {"", "PCREPAIR_Success24"}, {"", "PCREPAIR_Failure24"},
    {"", "PCREPAIR_DEAD"},
    {"", "PCREPAIR_FuelUsedUp"},
    {"", "SELECT_ROBOT_PARTS"},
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
    {"", "PCUSOP_Prompt"},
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
    // Field headquarters, the character view and training
    {"", "FIELDHQ_TITLE"},
    {"", "FHQ_LMV_Equip"},
    {"", "FHQ_LMV_Train"},
    {"", "FHQ_SelectMecha"},
    {"", "PCVIEW_Injuries"},
    {"", "PCVIEW_FieldHQ"},
    {"", "PCVIEW_SetOptions"},
    {"", "HELP_PersonalHistory"},
    {"", "PCVIEW_SetColor"},
    {"", "PCVIEW_SetSprite"},
    {"", "FHQ_Rename"},
    {"", "FHQ_Redesig"},
    {"", "FHQ_Rejoin"},
    {"", "FHQ_LMV_Dismiss"},
    {"", "FHQ_LMV_Removed"},
    {"", "FHQ_Disassemble"},
    {"", "FHQ_PartViewer"},
    {"", "FHQ_Rename_Prompt"},
    {"", "FHQ_Rename_Prompt_Retry"},
    {"", "FHQ_Redesig_Prompt"},
    {"", "REJOIN_OK"},
    {"", "REJOIN_DontWant"},
    {"", "FHQ_DIS_Doing"},
    {"", "TRAINING_ImproveSkill"},
    {"", "TRAINING_NewSkill"},
    {"", "TRAINING_ReviewCyberware"},
    {"", "TRAINING_ReviewTalents"},
    {"", "TRAINING_NewTalent"},
    {"", "TRAINING_ImproveStat"},
    {"", "RANDCHAR_ASPDone"},
    {"", "FREEXP"},
    {"", "SKILL_SLOTS_LEFT"},
    {"", "LearnSkill_AcceptPenalty"},
    {"", "LearnSkill_ForgetPrevious"},
    {"", "LearnSkill_Warning"},
    {"", "Cancel"},
    {"", "Cancelled"},
    {"", "Exit"},
    {"", "CANTAFFORDTALENT"},
    {"", "NOFREETALENTS"},
    {"", "TALENTS"},
    {"", "CYBERWARE"},
    {"", "AUTOTRAIN_FAIL"},
    {"", "FHQ_GoBackpack"},
    {"", "FHQ_Transfer"},
    {"", "FHQ_PartEditor"},
    {"", "FHQ_EditColor"},
    {"", "FHQ_ReturnToMain"},
    {"", "FHQ_SelectDestination"},
    {"", "TRANSFER_GiveTo"},
    {"", "FHQ_ItemMoved"},
    {"", "FIELDHQ_SELECTPILOTFORMECHA"},
    {"", "FIELDHQ_SELECTMECHAFORPILOT"},
    {"", "FHQ_SMFP_NoPets"},
    {"", "FHQ_AssociatePM"},
    {"", "TALENT1"},
    {"", "TALENT2"},
    {"", "TALENT3"},
    {"", "TALENT4"},
    {"", "TALENT5"},
    {"", "TALENT6"},
    {"", "TALENT7"},
    {"", "TALENT8"},
    {"", "TALENT9"},
    {"", "TALENT10"},
    {"", "TALENT11"},
    {"", "TALENT12"},
    {"", "TALENT13"},
    {"", "TALENT14"},
    {"", "TALENT15"},
    {"", "TALENT16"},
    {"", "TALENT17"},
    {"", "TALENT18"},
    {"", "TALENT19"},
    {"", "TALENT20"},
    {"", "TALENT21"},
    {"", "TALENT22"},
    {"", "TALENT23"},
    {"", "TALENT24"},
    {"", "TALENT25"},
    {"", "TALENT26"},
    {"", "TALENT27"},
    {"", "TALENT28"},
    {"", "TALENTDESC1"},
    {"", "TALENTDESC2"},
    {"", "TALENTDESC3"},
    {"", "TALENTDESC4"},
    {"", "TALENTDESC5"},
    {"", "TALENTDESC6"},
    {"", "TALENTDESC7"},
    {"", "TALENTDESC8"},
    {"", "TALENTDESC9"},
    {"", "TALENTDESC10"},
    {"", "TALENTDESC11"},
    {"", "TALENTDESC12"},
    {"", "TALENTDESC13"},
    {"", "TALENTDESC14"},
    {"", "TALENTDESC15"},
    {"", "TALENTDESC16"},
    {"", "TALENTDESC17"},
    {"", "TALENTDESC18"},
    {"", "TALENTDESC19"},
    {"", "TALENTDESC20"},
    {"", "TALENTDESC21"},
    {"", "TALENTDESC22"},
    {"", "TALENTDESC23"},
    {"", "TALENTDESC24"},
    {"", "TALENTDESC25"},
    {"", "TALENTDESC26"},
    {"", "TALENTDESC27"},
    {"", "TALENTDESC28"},
    {"", "STAT_1"},
    {"", "STAT_2"},
    {"", "STAT_3"},
    {"", "STAT_4"},
    {"", "STAT_5"},
    {"", "STAT_6"},
    {"", "STAT_7"},
    {"", "STAT_8"},
};

// Two checks work together here. The loop demands a non-empty answer for each row, and the scan of
// the captured log afterwards catches message texts that are absent, since their lookup still
// returns something non-empty. Dropping either one would let some missing messages through.
TEST(MessageKeys, EveryKeyOfThePlayersCommandsIsShipped) {
    // The scripted front end is state shared with other tests, so it is reset here and again at
    // the end. Nothing queued or recorded elsewhere then mixes with this test.
    scripted::Reset();
    // The message module has to be started before the first lookup below, and it is finished only
    // after the last one.
    InitI18nMsgModule();
    // The capture is created ahead of the lookups and stays alive to the end of the test, because
    // the lines they log are the evidence examined further down. Moving it below the loop would
    // leave the missing message texts unnoticed.
    hvtest::LogCapture log;
    // The checks in this loop are EXPECT rather than ASSERT, so a single run reports every missing
    // row instead of stopping at the first.
    for (const MessageKey& k : PLAYER_MESSAGE_KEYS) {
        // Copying the section into a std::string makes the comparison with "*" compare characters.
        // On the raw pointers, == would compare addresses.
        const std::string section = k.section;
        if (section.empty()) {
            // Standard messages come from a different table through MsgString. For these rows the
            // non-empty check itself is what reveals a missing entry.
            EXPECT_FALSE(MsgString(k.key).empty()) << k.key;
        } else if (section == "*") {
            // This case has to be separated from the sectioned one: passed on as a section, the
            // star would become part of the name and the lookup would ask for *_EJECT_Message.
            EXPECT_FALSE(I18N_MsgString(k.key).empty()) << k.key;
        } else {
            // Here the section is a real prefix: the row {"PCTalk", "Select"} asks for
            // PCTalk_Select. The answer is kept in a variable so that the check below can test it,
            // with section and key both printed on failure.
            const std::string text = section == "*" ? I18N_MsgString(k.key) : I18N_MsgString(section, k.key);
            // A missing entry answers the key itself and logs "not found".
            EXPECT_FALSE(text.empty()) << section << " " << k.key;
        }
    }
    // The clue-skill menu names every skill through the name table.
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        // Skills are numbered from 1, so the loop runs from 1 up to and including NUMSKILL and
        // leaves slot 0 out. A skill added to SKILLMAN is covered as soon as NUMSKILL grows, and
        // its name then needs an entry in the "SkillMan" name table.
        EXPECT_FALSE(I18N_Name_NoFailBack("SkillMan", SKILLMAN[s].Name).empty()) << SKILLMAN[s].Name;
    }
    // The scan has to come after all the lookups, the skill names included, because it can only
    // judge lines already logged. A message text that is absent passes the emptiness check above,
    // since its own key comes back as the answer, and is caught only here.
    for (const std::string& line : log.Lines()) {
        // The whole log line is printed on failure, so the report shows which lookup went wrong.
        // The match is on the words "not found", so changing the wording of that log line would
        // make this check pass without testing anything.
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    // The module is closed only once the lookups are done, which pairs with the start at the top
    // and lets the next test start it afresh.
    FinishI18nMsgModule();
    scripted::Reset();
}

// The training and field-headquarters texts filed in the message texts
// (an empty section: the full key), the statistic names, the spare parts
// of a robot taken apart and an evolving creature with a stronger kin.
TEST(MessageKeys, TrainingAndFieldHQTextsAndContentAreShipped) {
    // This test needs more than the message module: it also loads a design and two monsters, so
    // the kind modules, the messages and the parser macros are all set up before any content is
    // requested.
    scripted::Reset();
    hvtest::StartKindModules();
    InitI18nMsgModule();
    LoadParserMacros();
    // This capture covers the content loads as well as the text lookups, so a "not found" line
    // logged while a design or monster is loading fails the test too.
    hvtest::LogCapture log;
    // These rows follow a different rule from the large table. An empty section means a message
    // text under its full key, not a standard message, and "*" has no special meaning here. A row
    // such as {"AUTOTRAIN", "EVOLVE"} still asks for AUTOTRAIN_EVOLVE.
    const MessageKey texts[] = {
        {"", "DOTRAINING_IMPROVESKILLS_DOESNOTDO"},
        {"", "DOTRAINING_IMPROVESKILLS_DONE"},
        {"", "DOTRAINING_GETNEWSKILL_DOESNOTDO"},
        {"", "DOTRAINING_GETNEWSKILL_DONE"},
        {"", "IMPROVESTATS_NOTIMPROVED"},
        {"", "IMPROVESTATS_IMPROVED"},
        {"", "AUTOTRAIN_LEARN"},
        {"AUTOTRAIN", "EVOLVE"},
        {"DoTraining_GetNewSkill", "Cancel"},
        {"DoTraining_GetNewTalent", "CANCEL"},
        {"DoTraining_GetNewTalent", "learned"},
        {"DoTraining_ReviewTalents", "Exit"},
        {"DoTraining_ReviewCyberware", "Exit"},
        {"FHQ", "Select QRL"},
        {"FHQ_SelectQRL", "Select QRL File"},
        {"FHQ_SelectQRL", "No QRL File"},
    };
    for (const MessageKey& k : texts) {
        const std::string section = k.section;
        // Both branches end in I18N_MsgString, which is why these rows cannot simply join the
        // large table: there an empty section would send them to MsgString. A missing text may
        // still give a non-empty answer, so the log scan at the end is needed here as well.
        EXPECT_FALSE((section.empty() ? I18N_MsgString(k.key) : I18N_MsgString(section, k.key)).empty()) << k.key;
    }
    // Statistics are numbered from 1 like the skills, so the last one, NUM_CHAR_STATS, is included
    // and slot 0 is not.
    for (int16_t s = 1; s <= NUM_CHAR_STATS; ++s) EXPECT_FALSE(I18N_Name_NoFailBack("StatName", StatName[s]).empty());
    // The test owns each gear it loads and disposes of it once its checks are over.
    GearPtr parts = LoadNewSTC("SPAREPARTS-1");
    EXPECT_NE(parts, nullptr);
    DisposeGear(parts);
    // Both creatures are loaded before either is examined, because the checks below compare one
    // with the other.
    GearPtr pup = LoadNewMonster("Tunnel Pup");
    GearPtr hound = LoadNewMonster("Tunnel Hound");
    // ASSERT is used here because the following lines read through both pointers. With EXPECT, a
    // missing monster would crash the test instead of failing it.
    ASSERT_NE(pup, nullptr);
    ASSERT_NE(hound, nullptr);
    // The value has to be above zero, so a pup whose evolution threshold is unset or zero fails.
    EXPECT_GT(NAttValue(pup->NA, NAG_GEAROPS, NAS_EVOLVEAT), 0);
    EXPECT_EQ(SAttValue(pup->SA, "GENEPOOL"), SAttValue(hound->SA, "GENEPOOL"));
    // The equality above would also hold if both gene pools were empty, so this line makes sure
    // that the match means something.
    EXPECT_FALSE(SAttValue(pup->SA, "GENEPOOL").empty());
    // The comparison is strict: a hound with the same V as the pup would not count as the stronger
    // kin.
    EXPECT_GT(hound->V, pup->V);
    // Disposal waits until the last comparison, since the attributes and V are read straight from
    // the two gears.
    DisposeGear(pup);
    DisposeGear(hound);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    FinishI18nMsgModule();
    scripted::Reset();
}

// The looker names a bare tile by its terrain and shows each aiming key
// in place of the "#" of its help line.
TEST(MessageKeys, EveryTerrainHasItsNameAndEveryAimingLineItsKey) {
    // This test uses only names and message texts, so the message module is enough and no kind
    // modules or parser macros are loaded.
    scripted::Reset();
    InitI18nMsgModule();
    hvtest::LogCapture log;
    for (int16_t t = 1; t <= NUMTERR; ++t) {
        // Terrain is numbered from 1 to NUMTERR inclusive. Besides the emptiness check, the log
        // scan below covers these lookups, so a terrain added without a name entry is reported if
        // its lookup logs "not found".
        EXPECT_FALSE(I18N_Name("TerrMan", TERRMAN[t].Name).empty()) << TERRMAN[t].Name;
    }
    // Only these four lines need the placeholder. CalledShot_On and CalledShot_Off share the
    // section and are rows of the large table, but they are not held to this rule.
    for (const char* key : {"SwitchWeapon", "CalledShot", "SwitchBV", "SwitchTarget"}) {
        // A translation that drops the "#" would leave no place to put the key, and an emptiness
        // check would not notice. The test also fails for an absent entry, because the key that
        // comes back in its place contains no "#".
        EXPECT_NE(I18N_MsgString("WeaponDisplay_KeyMap", key).find('#'), std::string::npos) << key;
    }
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    // The closing order is the same as in the other tests: the log is examined first, then the
    // message module is finished, then the scripted front end is reset.
    FinishI18nMsgModule();
    scripted::Reset();
}

}  // namespace
