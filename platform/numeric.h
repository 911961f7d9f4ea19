// Number conversions with the rounding rules of the model's arithmetic.
#pragma once

#include <cmath>

// Nearest integer, halves rounded away from zero.
inline int nint(float x) { return (int)std::lround(x); }
inline int nint(double x) { return (int)std::lround(x); }
// Truncation toward zero.
inline int ifix(float x) { return (int)x; }
inline int ifix(double x) { return (int)x; }
// Magnitude of a with the sign of b (b = -0.0 counts as negative).
inline float fsign(float a, float b) { return std::copysign(std::fabs(a), b); }
inline int isign(int a, int b) { int m = a < 0 ? -a : a; return b >= 0 ? m : -m; }
