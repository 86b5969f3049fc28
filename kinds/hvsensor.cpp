// Sensors and electronics: see hvsensor.h.
#include "kinds/hvsensor.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/kindrules.h"
#include "core/texutil.h"

namespace {

// Gives sensors and electronics their names, hit points, mass and price, and brings subtype and
// class into range. Each quantity is a formula in V, chosen by subtype for sensors, and
// InitHvSensorModule enters the functions into two rows of the kind table. The small row functions
// widen the results for the mass and value entries.
int32_t SensorMassRow(GearPtr g) { return SensorBaseMass(g); }
int64_t SensorValueRow(GearPtr g) { return SensorValue(g); }
int32_t ElecMassRow(GearPtr g) { return ElecBaseMass(g); }
int64_t ElecValueRow(GearPtr g) { return ElecValue(g); }

}  // namespace

std::string SensorName(GearPtr sensor) {
    if (!GearPresent(sensor)) return "";
    const std::string cls = "Class " + BStr(sensor->V);
    switch (sensor->S) {
        case GS_TARCOM: return cls + " Targeting Computer";
        case GS_ECM: return cls + " ECM Suite";
        default: return cls + " Sensor";
    }
}

int16_t SensorBaseDamage(GearPtr sensor) {
    if (!GearPresent(sensor)) return -1;
    if (sensor->S == GS_TARCOM || sensor->S == GS_ECM) return 25;
    // A higher class lowers the hit points, and with them the mass: class 1 gives 55, class 10
    // gives 10.
    return Clamp16(60 - 5 * (int32_t)sensor->V);
}

int16_t SensorBaseMass(GearPtr sensor) {
    // Tested here as well because SensorBaseDamage answers -1 for no gear, which would become a
    // negative mass.
    if (!GearPresent(sensor)) return 0;
    return SensorBaseDamage(sensor);
}

int32_t SensorValue(GearPtr sensor) {
    if (!GearPresent(sensor)) return 0;
    // Widened to 64 bits so that the cube cannot overflow before Clamp32 sees it. An ECM suite of
    // class 3 costs 500 x 27 - 350 x 9 = 10350.
    const int64_t v = sensor->V;
    switch (sensor->S) {
        case GS_TARCOM: return Clamp32(125 * v * v);
        case GS_ECM: return Clamp32(500 * v * v * v - 350 * v * v);
        default: return Clamp32(50 * v * v + 50);
    }
}

void CheckSensorRange(GearPtr sensor) {
    if (!GearPresent(sensor)) return;
    // A bad subtype is reset, not clamped: 7 becomes a main sensor, not an ECM suite.
    if (sensor->S < 1 || sensor->S > NUMSENSORTYPE) sensor->S = GS_MAINSENSOR;
    sensor->V = std::clamp<int16_t>(sensor->V, 1, 10);
    sensor->Stat[1] = 0;
}

std::string ElecName(GearPtr elec) { return GearPresent(elec) ? "Electronic Device" : ""; }

int16_t ElecBaseDamage(GearPtr elec) { return GearPresent(elec) ? 1 : -1; }

int16_t ElecBaseMass(GearPtr elec) { return GearPresent(elec) ? elec->V : 0; }

int32_t ElecValue(GearPtr elec) {
    if (!GearPresent(elec)) return 0;
    const int64_t v = elec->V;
    // Level 3 costs 135 + 30 + 15 = 180.
    return Clamp32(5 * v * v * v + 10 * v + 15);
}

void CheckElecRange(GearPtr elec) {
    if (!GearPresent(elec)) return;
    if (elec->S < 1 || elec->S > NUMELECTRONICSTYPE) elec->S = GS_PCS;
    elec->V = std::clamp<int16_t>(elec->V, 1, 10);
}

void InitHvSensorModule() {
    LogModuleStart("hvsensor");
    if (KindRules* row = EditRulesOfKind(GG_SENSOR)) {
        row->DefaultName = SensorName;
        row->CheckRange = CheckSensorRange;
        row->BaseMass = SensorMassRow;
        row->BaseValue = SensorValueRow;
        row->BaseDamage = SensorBaseDamage;
    }
    if (KindRules* row = EditRulesOfKind(GG_ELECTRONICS)) {
        row->DefaultName = ElecName;
        row->CheckRange = CheckElecRange;
        row->BaseMass = ElecMassRow;
        row->BaseValue = ElecValueRow;
        row->BaseDamage = ElecBaseDamage;
    }
}

void FinishHvSensorModule() { LogModuleFinish("hvsensor"); }
