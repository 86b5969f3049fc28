// Shops, repair, cyberware, schools, delivery and shuttles. Not built yet: its
// start and finish only take their place in the start-up order.
#pragma once

void InitServicesModule();
void FinishServicesModule();
