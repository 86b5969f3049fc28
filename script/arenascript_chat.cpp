// The chat commands: what the NPC says, the player's replies on offer, and
// ending or forcing conversations.
#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/menus.h"

void ProcessSay(std::string& event, GameBoard* GB, GearPtr source) {
    // This test comes before any operand is read, so ProcessPrint finds the message number still
    // in the text and reads it itself.
    if (IntMenu == nullptr) {
        ProcessPrint(event, GB, source);
        return;
    }
    const int32_t n = ScriptValue(event, GB, source);
    const std::string text = FormatChatStringByGender(GetTheMessage("msg", n, GB, source), I_NPC);
    // An empty message leaves the previous chat text on display.
    if (!text.empty()) SetChatMessage(text);
}

void ProcessSayAnything(GearPtr source) { SetChatMessage(IdleChatter(GearPresent(source) ? source : nullptr)); }

void ProcessAddChat(std::string& event, GameBoard* GB, GearPtr source) {
    // Read before the checks, so that a failed command still uses up its operand.
    const int32_t n = ScriptValue(event, GB, source);
    if (IntMenu == nullptr || !GearPresent(source)) {
        ReportScriptError("ERROR: IntMenu or Source is not found at AddChat. ", source, "ADDCHAT", event);
        return;
    }
    std::string text = GetTheMessage("PROMPT", n, GB, source);
    // Trimmed first, so a prompt made only of blanks counts as empty and adds no reply.
    DeleteWhiteSpace(text);
    text = FormatChatStringByGender(text, I_PC);
    if (text.empty()) return;
    // Either way the prompt number becomes the item's value, which ties the chosen reply to its
    // prompt. Adding at the front lists later replies first.
    if (CHEAT_CHAT_REVERSESORT) {
        PushRPGMenuItemFront(IntMenu, 0, text, n, "");
    } else {
        AddRPGMenuItem(IntMenu, text, n);
    }
}

void ProcessCompose(std::string& event, GameBoard* GB, GearPtr source) {
    // The three operands must be taken in this order, since each read removes its word from the
    // text.
    const std::string head = ExtractWord(event);
    const int32_t n = ScriptValue(event, GB, source);
    const std::string key = ExtractWord(event);
    if (!GearPresent(source)) {
        // The two logs have always carried this error in two wordings.
        const std::string lines[3] = {Make_ErrorMessage_ASL_Context1(event), Make_ErrorMessage_ASL_Context2(event),
                                      Make_ErrorMessage_ASL_Context3(event)};
        const std::string where = Make_ErrorMessage_ASL(source, "COMPOSE");
        // Debug builds write the error to both logs, release builds only to the dialog.
        if (IsDebugBuild()) {
            ErrorMessage_Fork("ERROR: Source is not found at Compose. " + where);
            for (const std::string& line : lines) ErrorMessage_Fork(line);
        }
        DialogMSG("ERROR: . Source is not found at Compose" + where);
        for (const std::string& line : lines) DialogMSG(line);
        return;
    }
    const std::string text = AS_GetString(source, key);
    // The name is the head word joined to the number: head ABC with value 5 stores "ABC5 <text>"
    // on the source.
    StoreSAtt(source->SA, head + BStr(n) + " <" + text + ">");
}

void ProcessNewChat() {
    if (IntMenu == nullptr) return;
    ClearMenu(IntMenu);
    // Starting a new chat cancels an earlier NOJOIN, so a script that wants both must give NOJOIN
    // after NEWCHAT.
    NoJoin = false;
    AddRPGMenuItem(IntMenu, I18N_MsgString("ProcessNewChat", "Chat"), CMD_CHAT);
    // Join and Quit Lance exclude each other: a lancemate is offered only the second, and others
    // see the first only with a relationship above zero. Without an NPC the menu holds just Chat
    // and Goodbye.
    const bool lancemate =
        I_NPC != nullptr && NAttValue(I_NPC->NA, NAG_LOCATION, NAS_TEAM) == NAV_LANCEMATETEAM;
    if (I_NPC != nullptr && NAttValue(I_NPC->NA, NAG_RELATIONSHIP, 0) > 0 && !lancemate) {
        AddRPGMenuItem(IntMenu, I18N_MsgString("ProcessNewChat", "Join"), CMD_JOIN);
    }
    if (lancemate) AddRPGMenuItem(IntMenu, I18N_MsgString("ProcessNewChat", "Quit Lance"), CMD_QUIT);
    AddRPGMenuItem(IntMenu, I18N_MsgString("ProcessNewChat", "Goodbye"), -1);
}

// Sets the flag only; items already in the menu stay.
void ProcessNoJoin() { NoJoin = true; }

void ProcessEndChat() {
    // The menu is emptied but not freed, so IntMenu stays non-null and later chat commands still
    // find it.
    if (IntMenu != nullptr) ClearMenu(IntMenu);
}

void ProcessForceChat(std::string& event, GameBoard* GB, GearPtr source) {
    const int32_t n = ScriptValue(event, GB, source);
    // The conversation does not start here; a trigger such as "!TALK 7" is stored on the board for
    // later handling.
    if (GB != nullptr) StoreSAtt(GB->Trig, "!TALK " + BStr(n));
}
