// Starts every gear-kind module afresh, so each kind's row of the rule table
// is filled as in the running game (metaterrain reads its defaults from the
// working folder).
#pragma once
#include "core/kindrules.h"
#include "kinds/hvchars.h"
#include "kinds/hvcpit.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvprop.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"

namespace hvtest {

inline void StartKindModules() {
    ClearKindRules();
    InitHvCharsModule();
    InitHvCpitModule();
    InitHvGuardModule();
    InitHvHolderModule();
    InitHvIntrinsicModule();
    InitHvMechaModule();
    InitHvModuleModule();
    InitHvMoversModule();
    InitHvPropModule();
    InitHvSensorModule();
    InitHvSupportModule();
    InitHvSwagModule();
    InitHvWeaponModule();
}

}  // namespace hvtest
