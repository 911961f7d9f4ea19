/*
 * Gives fatal errors one ending: the bounds and message reporters and the two signal handlers pass
 * a text to endWithError, which prints it with a backtrace, flushes the units, removes staged
 * files and exits. Signals are reported only after runtimeSetup; the direct reporters work without
 * it. FpTrapPause acts only where runtimeSetup has set g_traps.
 */
#include "runtime.h"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <string>
#include <unistd.h>

#include "units.h"

namespace {
bool g_traps = false;

void writeErr(const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        ssize_t k = ::write(2, s, n);
        if (k <= 0) return;
        s += k;
        n -= (size_t)k;
    }
}

void backtraceToStderr() {
    void* frames[64];
    int n = backtrace(frames, 64);
    writeErr("Backtrace for this error:\n");
    backtrace_symbols_fd(frames, n, 2);
}

[[noreturn]] void endWithError(const char* text) {
    std::fflush(stdout);
    writeErr("\nRun-time error: ");
    writeErr(text);
    writeErr("\n");
    backtraceToStderr();
    // Keep what the run already wrote: flush every open unit before leaving. A file that cannot
    // be written is reported; the run ends here all the same.
    {
        // While this is held, a failed flush is only reported; otherwise it would call stopRun,
        // whose exception would skip the staged-file removal and the exit below.
        io::WriteStopPause pause;
        io::flushAll();
    }
    // Outputs not yet put in place leave the files of their names as they were.
    io::removeStagedFiles();
    // No atexit handlers run here, so the units are not flushed a second time.
    std::_Exit(1);
}

void onSigfpe(int, siginfo_t* info, void*) {
    const char* what = "Floating-point exception";
    switch (info ? info->si_code : 0) {
    case FPE_FLTDIV: what = "Floating-point exception: division by zero"; break;
    case FPE_FLTOVF: what = "Floating-point exception: overflow"; break;
    case FPE_FLTUND: what = "Floating-point exception: underflow"; break;
    case FPE_FLTINV: what = "Floating-point exception: invalid operation"; break;
    case FPE_INTDIV: what = "Integer division by zero"; break;
    default: break;
    }
    endWithError(what);
}

void onSigsegv(int) { endWithError("Segmentation fault (invalid memory reference)"); }
} // namespace

void runtimeSetup() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = onSigfpe;
    sa.sa_flags = SA_SIGINFO;
    sigaction(SIGFPE, &sa, nullptr);
    std::signal(SIGSEGV, onSigsegv);
#ifdef WADIMORA_FPTRAPS
    g_traps = true;
#endif
    if (g_traps) {
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW);
    }
}

bool fpTrapsWanted() { return g_traps; }

FpTrapPause::FpTrapPause() : saved_(0) {
    if (g_traps) saved_ = fedisableexcept(FE_ALL_EXCEPT);
}
FpTrapPause::~FpTrapPause() {
    if (g_traps) {
        // Flags raised during the pause are cleared first, since a pending one could trap once
        // traps are back. An inner pause saved an empty set, so only the outermost one restores
        // them.
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(saved_);
    }
}

void arrayBoundsError(const char* name, int dim, long index, long lo, long hi) {
    char buf[256];
    // With bounds 1 to 10, index 0 gives "below lower bound of 1" and 11 gives "above upper bound
    // of 10".
    std::snprintf(buf, sizeof buf, "Index '%ld' of dimension %d of array '%s' %s bound of %ld",
                  index, dim, name ? name : "?", index < lo ? "below lower" : "above upper",
                  index < lo ? lo : hi);
    endWithError(buf);
}

void textBoundsError(int i, int j, int len) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Substring (%d:%d) out of bounds of a text of length %d", i, j,
                  len);
    endWithError(buf);
}

void runtimeError(std::string_view message) {
    // The view may lack the closing null that writeErr's strlen needs.
    std::string s(message);
    endWithError(s.c_str());
}
