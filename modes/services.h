// Shops, repair, cyberware, schools, delivery and shuttles.  Not built yet:
// its start and finish take their place in the start-up order, and the four
// service screens that conversations open only record each call (oldest
// first) so that scripts opening them can be followed.
#pragma once
#include <string>
#include <vector>

#include "core/gears_base.h"

struct GameBoard;

// One call of a service screen: its name, the two characters and the text
// it was given (wares or skills; empty for the others).
struct ServiceCall {
    std::string Service;
    GearPtr PC = nullptr;
    GearPtr NPC = nullptr;
    std::string Text;
};
extern std::vector<ServiceCall> Service_Calls;

// Each does nothing (and records nothing) when either character is missing
// or marked.
void OpenShop(GameBoard* GB, GearPtr PC, GearPtr NPC, const std::string& Wares);
void OpenSchool(GameBoard* GB, GearPtr PC, GearPtr NPC, const std::string& Skills);
void OpenShuttle(GameBoard* GB, GearPtr PC, GearPtr NPC);
void ExpressDelivery(GameBoard* GB, GearPtr PC, GearPtr NPC);

void InitServicesModule();
void FinishServicesModule();
