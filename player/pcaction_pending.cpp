// Recording stand-ins for the player's commands whose routines are not built
// yet: each notes its name and gear and spends no game time, so the key loop
// goes on reading keys after them (the walking keys still end the input).
#include "core/gears.h"
#include "player/pcaction.h"

std::vector<std::pair<std::string, GearPtr>> PCAction_Calls;

namespace {

void Note(const std::string& routine, GearPtr gear) { PCAction_Calls.emplace_back(routine, gear); }

}  // namespace

void MenuPlayerInput(GearPtr Mek, GameBoard*) { Note("MenuPlayerInput", Mek); }

// The keypad number of the step is part of the record ("RLWalker 6").
void RLWalker(GameBoard*, GearPtr Mek, int16_t keypad) { Note("RLWalker " + std::to_string(keypad), Mek); }

void RLSmartAction(GameBoard*, GearPtr Mek) { Note("RLSmartAction", Mek); }

void ShiftGears(GameBoard*, GearPtr Mek) { Note("ShiftGears", Mek); }

void DoPlayerAttack(GearPtr Mek, GameBoard*) { Note("DoPlayerAttack", Mek); }

void RLQuickAttack(GameBoard*, GearPtr Mek) { Note("RLQuickAttack", Mek); }

void PCLeftButton(GameBoard*, GearPtr Mek) { Note("PCLeftButton", Mek); }

void GameOptionMenu(GearPtr Mek, GameBoard*) { Note("GameOptionMenu", Mek); }

void PCFieldHQ(GameBoard*, GearPtr Mek) { Note("PCFieldHQ", Mek); }

void PCEnter(GameBoard*, GearPtr Mek) { Note("PCEnter", Mek); }

void PCUseProp(GameBoard*, GearPtr Mek) { Note("PCUseProp", Mek); }

void PCSearch(GameBoard*, GearPtr Mek) { Note("PCSearch", Mek); }

void DoRest(GameBoard*, GearPtr Mek) { Note("DoRest", Mek); }

void DoEjection(GameBoard*, GearPtr Mek) { Note("DoEjection", Mek); }

void DoTraining(GameBoard*, GearPtr PC) { Note("DoTraining", PC); }

void UserPurgeParts(GameBoard*, GearPtr Mek) { Note("UserPurgeParts", Mek); }

void PCTalk(GameBoard*, GearPtr PC) { Note("PCTalk", PC); }

void PCTelephone(GameBoard*, GearPtr PC) { Note("PCTelephone", PC); }

void PCAddressBook(GameBoard*, GearPtr PC) { Note("PCAddressBook", PC); }

void PCActivateSkill(GameBoard*, GearPtr PC) { Note("PCActivateSkill", PC); }

void PCBackpackMenu(GameBoard*, GearPtr Mek, bool startWithInventory) {
    Note(startWithInventory ? "PCBackpackMenu inventory" : "PCBackpackMenu equipment", Mek);
}

void FHQ_ThisLancemateWasSelected(GameBoard*, GearPtr NPC, GearPtr, bool) { Note("FHQ_ThisLancemateWasSelected", NPC); }

void UserTransformation(GameBoard*, GearPtr Mek, bool) { Note("UserTransformation", Mek); }
