// Recording stand-ins for the player's commands whose routines are not built
// yet: each notes its name and gear and spends no game time, so the key loop
// goes on reading keys after them.
#include "core/gears.h"
#include "player/pcaction.h"

std::vector<std::pair<std::string, GearPtr>> PCAction_Calls;

namespace {

void Note(const std::string& routine, GearPtr gear) { PCAction_Calls.emplace_back(routine, gear); }

}  // namespace


void DoTraining(GameBoard*, GearPtr PC) { Note("DoTraining", PC); }

void UserPurgeParts(GameBoard*, GearPtr Mek) { Note("UserPurgeParts", Mek); }

void PCTalk(GameBoard*, GearPtr PC) { Note("PCTalk", PC); }

void PCTelephone(GameBoard*, GearPtr PC) { Note("PCTelephone", PC); }

void PCAddressBook(GameBoard*, GearPtr PC) { Note("PCAddressBook", PC); }

void PCActivateSkill(GameBoard*, GearPtr PC) { Note("PCActivateSkill", PC); }


void FHQ_ThisLancemateWasSelected(GameBoard*, GearPtr NPC, GearPtr, bool) { Note("FHQ_ThisLancemateWasSelected", NPC); }

void UserTransformation(GameBoard*, GearPtr Mek, bool) { Note("UserTransformation", Mek); }

void BackpackMenu(GameBoard*, GearPtr PC, bool startWithInventory) {
    Note(startWithInventory ? "BackpackMenu inventory" : "BackpackMenu equipment", PC);
}

void FieldHQ(GameBoard*, GearPtr PC) { Note("FieldHQ", PC); }

void DoTalkingWithNPC(GameBoard*, GearPtr, GearPtr NPC, bool) { Note("DoTalkingWithNPC", NPC); }
