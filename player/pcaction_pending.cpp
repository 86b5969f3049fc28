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

void DoPCRepair(GameBoard*, GearPtr PC, int16_t skill) { Note("DoPCRepair " + std::to_string(skill), PC); }

void PCUseSkillOnProp(GameBoard*, GearPtr PC, int16_t skill) { Note("PCUseSkillOnProp " + std::to_string(skill), PC); }

void StartPerforming(GameBoard*, GearPtr PC) { Note("StartPerforming", PC); }

void BuildRobot(GameBoard*, GearPtr PC) { Note("BuildRobot", PC); }


void FHQ_ThisLancemateWasSelected(GameBoard*, GearPtr NPC, GearPtr, bool) { Note("FHQ_ThisLancemateWasSelected", NPC); }

void FieldHQ(GameBoard*, GearPtr PC) { Note("FieldHQ", PC); }
