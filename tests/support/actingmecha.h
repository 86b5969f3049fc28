// A mecha that can act, built part by part without a test framework (for
// fuzz targets and benchmarks): a walking Battroid of size 5 with engine,
// gyroscope, sensor, two legs and a cockpit seating a pilot, and two loaded
// ballistic guns of range 6, placed on the board in a team.  The kind rules
// must be started (kindmodules.h).
#pragma once
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/hvcpit.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

namespace hvtest {

// An installed part of the kind, initialised, keeping the subtype and size.
inline GearPtr ActingPart(GearPtr parent, int16_t g, int16_t s, int16_t v) {
    GearPtr p = NewGear(parent);
    p->G = g;
    p->S = s;
    p->V = v;
    InsertSubCom(parent, p);
    InitGear(p);
    p->S = s;
    p->V = v;
    return p;
}

inline GearPtr ActingMecha(GameBoard* gb, int16_t x, int16_t y, int32_t team, const std::string& pilotName) {
    GearPtr m = AddGear(gb->Meks, nullptr);
    m->G = GG_MECHA;
    m->S = GS_BATTROID;
    m->V = 5;
    InitGear(m);
    GearPtr body = ActingPart(m, GG_MODULE, GS_BODY, 5);
    ActingPart(body, GG_SUPPORT, GS_ENGINE, 5);
    ActingPart(body, GG_SUPPORT, GS_GYRO, 1);
    GearPtr cockpit = ActingPart(body, GG_COCKPIT, 0, 0);
    GearPtr pilot = ActingPart(cockpit, GG_CHARACTER, 0, 0);
    for (int i = 1; i <= 8; ++i) pilot->Stat[i] = 10;
    ActingPart(pilot, GG_MODULE, GS_HEAD, 2);
    ActingPart(pilot, GG_MODULE, GS_BODY, 4);
    SetSAtt(pilot->SA, "NAME <" + pilotName + ">");
    ActingPart(body, GG_SENSOR, GS_MAINSENSOR, 2);
    ActingPart(m, GG_MODULE, GS_LEG, 5);
    ActingPart(m, GG_MODULE, GS_LEG, 5);
    for (int16_t dc : {3, 8}) {
        GearPtr gun = ActingPart(body, GG_WEAPON, GS_BALLISTIC, dc);
        gun->Stat[STAT_RANGE] = 6;
        ActingPart(gun, GG_AMMO, GS_BALLISTIC, dc)->Stat[STAT_AMMOPRESENT] = 20;
    }
    SetNAtt(m->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(m->NA, NAG_LOCATION, NAS_Y, y);
    SetNAtt(m->NA, NAG_LOCATION, NAS_TEAM, team);
    SetNAtt(m->NA, NAG_ACTION, NAS_MOVEMODE, MM_WALK);
    return m;
}

}  // namespace hvtest
