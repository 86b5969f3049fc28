// The chip tracer: what the chip runtime reports to the chip viewer, a
// window of its own showing the running chip's diagram with the cells its
// steps pass through.  Only chips of team 1 report.  The graphical program
// and the SDL terminal program have the viewer; a front end without one
// accepts every call and does nothing.
#pragma once
#include <string>

// A chip of team 1 was opened: show the diagram of that chip name and start
// with an empty trail.  Always true.
bool QRL_Viewer_InitTracer(const std::string& chipName);
// The chip's start entry has run: both report counts start again.  True.
bool QRL_Viewer_StartTracer();
// One report of the running cycle: a list of diagram cells "X-Y," as the
// chip wrote it.  False when the cycle holds no more reports.
bool QRL_Viewer_ShowTracer(const std::string& report);
// A decision has ended: its reports become the trail of the next.  True.
bool QRL_Viewer_RefreshTracer();
// The chip has ended: the last cycle becomes trail.  True.
bool QRL_Viewer_StopTracer();
