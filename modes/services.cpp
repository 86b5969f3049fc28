#include "modes/services.h"

#include "core/errmsg.h"

std::vector<ServiceCall> Service_Calls;

namespace {

void Record(const char* service, GearPtr pc, GearPtr npc, const std::string& text) {
    if (!GearPresent(pc) || !GearPresent(npc)) return;
    Service_Calls.push_back({service, pc, npc, text});
}

}  // namespace

void OpenShop(GameBoard*, GearPtr PC, GearPtr NPC, const std::string& Wares) { Record("OpenShop", PC, NPC, Wares); }

void OpenSchool(GameBoard*, GearPtr PC, GearPtr NPC, const std::string& Skills) {
    Record("OpenSchool", PC, NPC, Skills);
}

void OpenShuttle(GameBoard*, GearPtr PC, GearPtr NPC) { Record("OpenShuttle", PC, NPC, ""); }

void ExpressDelivery(GameBoard*, GearPtr PC, GearPtr NPC) { Record("ExpressDelivery", PC, NPC, ""); }

void InitServicesModule() {
    LogModuleStart("services");
    Service_Calls.clear();
}

void FinishServicesModule() {
    LogModuleFinish("services");
    Service_Calls.clear();
}
