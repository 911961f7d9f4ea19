// Interrupt requests: a handler that only records the signal (all it may safely do), and the
// calls that install it, ask for the request and give the signals back.
#include "interrupt.h"

#include <csignal>

#include "units.h"

namespace {

volatile std::sig_atomic_t pending = 0;

// The default action, once the outputs not yet put in place are removed.
extern "C" void onFatal(int sig) {
    io::removeStagedFiles();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

extern "C" void onInterrupt(int sig) {
    if (pending != 0) {
        // Asked twice: the default action, now.
        onFatal(sig);
        return;
    }
    pending = sig;
}

// A signal the run was started with ignored (a background job of a script, say) stays ignored.
void install(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // Interrupted system calls go on, so no read or write of the run fails on the signal.
    sa.sa_flags = SA_RESTART;
    for (const int sig : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

} // namespace

void interruptsCatch() {
    pending = 0;
    install(onInterrupt);
}

void interruptsRelease() { install(onFatal); }

int interruptPending() { return pending; }

std::string interruptName(int sig) {
    if (sig == SIGINT) return "SIGINT";
    if (sig == SIGTERM) return "SIGTERM";
    return "signal " + std::to_string(sig);
}
