// The chip tracer of the scripted front end: every call is recorded as one
// line so that tests can check which chips report and when.
#include <string>
#include <vector>

#include "tests/support/scripted_frontend.h"
#include "ui/chipviewer.h"

namespace scripted {
namespace {
std::vector<std::string> TRACER_CALLS;
}  // namespace

const std::vector<std::string>& TracerCalls() { return TRACER_CALLS; }
void ResetTracerCalls() { TRACER_CALLS.clear(); }

}  // namespace scripted

bool QRL_Viewer_InitTracer(const std::string& chipName) {
    scripted::TRACER_CALLS.push_back("Init " + chipName);
    return true;
}
bool QRL_Viewer_StartTracer() {
    scripted::TRACER_CALLS.push_back("Start");
    return true;
}
bool QRL_Viewer_ShowTracer(const std::string& report) {
    scripted::TRACER_CALLS.push_back("Show " + report);
    return true;
}
bool QRL_Viewer_RefreshTracer() {
    scripted::TRACER_CALLS.push_back("Refresh");
    return true;
}
bool QRL_Viewer_StopTracer() {
    scripted::TRACER_CALLS.push_back("Stop");
    return true;
}
