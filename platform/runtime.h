// Run-time error reports: bounds violations, programming errors and floating-point traps end the
// run with a report, a backtrace and exit status 1.
#pragma once

#include <string_view>

// Installs the run-time error reporting; in the checked build division by zero, overflow and
// underflow also raise a trap that ends the run with a report.
void runtimeSetup();

// True while floating-point traps are wanted (the checked deliverable).
bool fpTrapsWanted();

[[noreturn]] void arrayBoundsError(const char* name, int dim, long index, long lo, long hi);
[[noreturn]] void textBoundsError(int i, int j, int len);
[[noreturn]] void runtimeError(std::string_view message);

// Suspends floating-point traps for the lifetime of the object (the C library's conversions may
// raise harmless underflow flags on tiny values).
class FpTrapPause {
  public:
    FpTrapPause();
    ~FpTrapPause();
    FpTrapPause(const FpTrapPause&) = delete;
    FpTrapPause& operator=(const FpTrapPause&) = delete;

  private:
    int saved_;
};
