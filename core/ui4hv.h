// Configuration options: module variables read directly by the modules they
// govern, loaded from the configuration file at start-up and written back at
// exit.  (Being completed: the full option table arrives with the
// configuration module.)
#pragma once

extern bool DEBUG_TRACEMACRO;  // trace script macros, triggers and DialogMSG
extern bool DEBUG_TRACEQRL;    // trace chip calls
