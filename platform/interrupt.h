// Interrupt requests: SIGINT and SIGTERM while a run stops at points of its own choosing. While
// they are caught, a signal only marks the run as interrupted and the run carries on to its next
// such point; a second signal before the run has stopped ends the process at once, as an
// uncaught signal does (also while the run is stopping on the first).
#pragma once

#include <string>

// Catches SIGINT and SIGTERM from now on and clears any earlier request.
void interruptsCatch();
// Gives SIGINT and SIGTERM back to the system's default handling, which ends the process, after
// the temporary files of the outputs not yet put in place are removed (also at a second signal
// while they are caught).
void interruptsRelease();
// The signal of the request not yet acted on (SIGINT or SIGTERM), 0 when there is none.
int interruptPending();
// The signal's name: "SIGINT", "SIGTERM", else "signal N".
std::string interruptName(int sig);
