// Drives the run-time error reporting of a deliverable's build into each fault it must catch.
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "state/farray.h"

// Sets up the run-time handling, then provokes the single fault that the first argument names;
// with no argument or an unknown one it returns 0.
int main(int argc, char** argv) {
    runtimeSetup();
    const char* what = argc > 1 ? argv[1] : "";
    // Volatile forces these operands to be read at run time, so the compiler cannot work out the
    // faults while building.
    volatile int six = 6;
    volatile float zero = 0.0f, big = 3.0e38f, tiny = 1.0e-30f;
    if (std::strcmp(what, "bounds") == 0) {
        FArray<float, 1> a;
        a.dimension("probe", 5);
        a(six) = 1.0f;
    } else if (std::strcmp(what, "text") == 0) {
        FStr<12> s("ABCDEFGHIJKL");
        // Positions 3 to 13 give the 11 characters printed, one past the 12 that s holds.
        std::printf("%.*s\n", 11, s.sub(3, six + 7).data());
    } else if (std::strcmp(what, "divide") == 0) {
        float x = 1.0f / zero;
        std::printf("%g\n", (double)x);
        return 0;
    } else if (std::strcmp(what, "overflow") == 0) {
        float x = big * big;
        std::printf("%g\n", (double)x);
    } else if (std::strcmp(what, "underflow") == 0) {
        // 1e-30 squared is 1e-60, far below the smallest float of about 1.4e-45.
        float x = tiny * tiny;
        std::printf("%g\n", (double)x);
    } else if (std::strcmp(what, "not_open") == 0) {
        io::writeLine(77, "lost");
    } else if (std::strcmp(what, "empty_group") == 0) {
        io::writeFmt(io::kScreen, "(i5,100000(100000()))", six);
    } else if (std::strcmp(what, "huge_count") == 0) {
        io::writeFmt(io::kScreen, "(i5,100000(100000x),i5)", six, six);
    }
    return 0;
}
