// Number conversions with the rounding rules of the model's arithmetic.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// Nearest integer, halves rounded away from zero.
inline int nint(float x) { return (int)std::lround(x); }
inline int nint(double x) { return (int)std::lround(x); }
// Truncation toward zero.
inline int ifix(float x) { return (int)x; }
inline int ifix(double x) { return (int)x; }
// Magnitude of a with the sign of b (b = -0.0 counts as negative).
inline float fsign(float a, float b) { return std::copysign(std::fabs(a), b); }
inline int isign(int a, int b) { int m = a < 0 ? -a : a; return b >= 0 ? m : -m; }

// The one conversion of a value read from a file to a 4-byte integer: truncated toward zero
// (ifix) or, with `round`, rounded half away from zero (nint). False, with i unchanged, when the
// result would not fit (or the value is not a number); the caller reports the field as bad.
// A 4-byte real is widened to double exactly, so one test serves both.
inline bool intFromFile(double x, int& i, bool round = false) {
    const bool fits =
        round ? (x > -2147483648.5 && x < 2147483647.5) : (x > -2147483649.0 && x < 2147483648.0);
    if (!fits) return false;
    i = round ? (int)std::lround(x) : (int)x;
    return true;
}

// A real number as a message shows it, any size: 6 significant digits, with an exponent where
// the fixed form would be long ("3e+09", "1e+38", "-999.4").
inline std::string realText(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", x);
    return b;
}
