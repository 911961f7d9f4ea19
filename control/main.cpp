// The process entry: sets up the run-time error reporting (and, in the checked deliverable, the
// floating-point traps), keeps the command line and runs the main program. Every run ends
// through the run stop, whose code becomes the exit status.
#include <cstdio>
#include <exception>

#include "control/control.h"

int main(int argc, char** argv) {
    runtimeSetup();
    setCommandArguments(argc, argv);
    try {
        ravmon();
    } catch (const RunStop& s) {
        io::flushAll();
        return s.code;
    } catch (const std::exception& e) {
        runtimeError(e.what());
    }
    io::flushAll();
    return 0;
}
