// Entry point of the three programs: each is this file compiled with the
// definition naming its front end.
#include "core/errmsg.h"
#include "modes/hvarena.h"

int main(int argc, char** argv) {
#if defined(HV_PROGRAM_TTY)
    SetProgramKind(ProgramKind::SdlTerminal);
#elif defined(HV_PROGRAM_GDI)
    SetProgramKind(ProgramKind::Gdi);
#else
    SetProgramKind(ProgramKind::Graphical);
#endif
    return MainProgram(argc, argv);
}
