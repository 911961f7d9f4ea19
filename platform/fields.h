// Field writers of the formatted writes: one for each edit descriptor of a fixed width (Aw, Iw,
// Iw.m, Fw.d), writing its w characters straight into a line buffer. They write what the format
// engine's general renderings (fmt::putInt, fmt::putReal) write, character for character; a value
// they are not made for (a real that is no number, an infinity, or one too large for the integer
// arithmetic below) goes to the general rendering.
//
// The format engine compiles a format whose record layout is fixed into a list of these fields
// once (fmt.cpp); the reports write millions of lines through them. The general engine stays the
// reference: writePlain() sends every write to it (and the readers of the binary result files to
// their record-by-record path), so that the two can be compared on any data set.
#pragma once

#include <cmath>
#include <cstring>

namespace fields {

// Every writer is given room for w + kSlack characters at p: it writes the field's w and may change
// the kSlack after them (a short field is placed with one copy of a fixed length).
constexpr int kSlack = 32;

// Fw.d (w >= 1) of a 4-byte real, widened to double exactly: real4; of an 8-byte real: real8.
// Iw or Iw.m (w >= 1; m < 0 for none) of an integer: integer; Iw.0 writes a zero as w blanks.
// (Defined below, inline: the reports call them for every field.)
// Aw of a text of len characters: right-aligned in w columns when shorter, else its first w.
inline void text(char* p, const char* s, const int& len, const int& w) {
    if (len < w) {
        std::memset(p, ' ', (size_t)(w - len));
        std::memcpy(p + (w - len), s, (size_t)len);
    } else {
        std::memcpy(p, s, (size_t)w);
    }
}

} // namespace fields

// ---- the writers ----------------------------------------------------------------------
// The field writers. A real is rounded as the general rendering rounds it: its exact binary value
// times 10^d, rounded to an integer half to even. A 4-byte real has 24 significant bits and 10^d
// contributes those of 5^d (28 bits for d = 12), so the product is exact in a double up to d = 12;
// an 8-byte real's product is exact only for d = 0. Adding and taking away 2^52 rounds a
// non-negative double below 2^52 to an integer in the current rounding mode, which is what the
// general rendering's nearbyint and the C library's "%.*f" do; a double at or above 2^52 is an
// integer already.

namespace fields_detail {

constexpr double kPow10[13] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
// Products up to this are turned into integers here; beyond it the general rendering writes.
constexpr double kLargest = 1e18;
constexpr double kTwo52 = 4503599627370496.0;

// The general rendering, for what the field writers leave to it.
void general(char* p, double v, int w, int d);

inline double roundHalfEven(double x) {
    // Without fast-math the compiler keeps both steps: they are not an identity in floating point.
    return x >= kTwo52 ? x : (x + kTwo52) - kTwo52;
}

constexpr char kBlanks[fields::kSlack + 1] = "                                ";

// The field blank: one copy of a fixed length where it is short.
inline void blank(char* p, int w) {
    if (w <= fields::kSlack)
        std::memcpy(p, kBlanks, fields::kSlack);
    else
        std::memset(p, ' ', (size_t)w);
}

// The number u (the magnitude times 10^d, rounded) with d decimals, right-aligned in the field of
// w at p, written from its last character back: decimals, point, whole part (its zero only where
// the field has room for it, never dropped with d = 0), sign; asterisks when it does not fit.
// The characters are stored straight into the field, never gathered elsewhere and copied: a copy
// that reads back many single-byte stores at once waits for them.
template <class U> inline void place(char* p, U u, bool neg, int w, int d) {
    blank(p, w);
    char* q = p + w;
    int room = w;
    const int sign = neg ? 1 : 0;
    for (int i = 0; i < d; ++i) {
        if (room == 0) goto stars;
        *--q = (char)('0' + u % 10);
        u /= 10;
        --room;
    }
    if (room == 0) goto stars;
    *--q = '.';
    --room;
    if (u == 0) {
        if (room >= 1 + sign) {
            *--q = '0';
            --room;
        } else if (d == 0 || room < sign) {
            goto stars;
        }
    } else {
        do {
            if (room == 0) goto stars;
            *--q = (char)('0' + u % 10);
            u /= 10;
            --room;
        } while (u != 0);
    }
    if (neg) {
        if (room == 0) goto stars;
        *--q = '-';
    }
    return;
stars:
    std::memset(p, '*', (size_t)w);
}

inline void place(char* p, unsigned long long u, bool neg, int w, int d) {
    // Most report values are far below 2^32, where the arithmetic of 32 bits is quicker.
    if (u <= 0xffffffffull)
        place<unsigned>(p, (unsigned)u, neg, w, d);
    else
        place<unsigned long long>(p, u, neg, w, d);
}

} // namespace fields_detail

namespace fields {

inline void real4(char* p, float v, int w, int d) {
    using namespace fields_detail;
    const double x = (double)v;
    if (d < 0 || d > 12) {
        general(p, x, w, d);
        return;
    }
    const double s = std::fabs(x) * kPow10[d];
    // A NaN fails the comparison and goes to the general rendering with the infinities.
    if (!(s < kLargest)) {
        general(p, x, w, d);
        return;
    }
    place(p, (unsigned long long)roundHalfEven(s), std::signbit(x), w, d);
}

inline void real8(char* p, double v, int w, int d) {
    using namespace fields_detail;
    const double a = std::fabs(v);
    if (d != 0 || !(a < 1.0e15)) {
        general(p, v, w, d);
        return;
    }
    place(p, (unsigned long long)roundHalfEven(a), std::signbit(v), w, 0);
}

inline void integer(char* p, long long v, int w, int m) {
    using namespace fields_detail;
    blank(p, w);
    if (m == 0 && v == 0) return;
    unsigned long long u = v < 0 ? 0ull - (unsigned long long)v : (unsigned long long)v;
    char* q = p + w;
    int room = w, digits = 0;
    do {
        if (room == 0) goto stars;
        *--q = (char)('0' + u % 10);
        u /= 10;
        --room;
        ++digits;
    } while (u != 0);
    for (; digits < m; ++digits) {
        if (room == 0) goto stars;
        *--q = '0';
        --room;
    }
    if (v < 0) {
        if (room == 0) goto stars;
        *--q = '-';
    }
    return;
stars:
    std::memset(p, '*', (size_t)w);
}

} // namespace fields

// The path of the speed machinery of what a run writes: false (the default) uses the compiled
// layouts, the field writers and the block reads of the result files; true the general format
// engine and the record-by-record reads. The environment's WADIMORA_WRITE=plain chooses the plain
// path when the program is loaded; tests switch with writeChoosePlain.
extern bool writePlainOn;
inline bool writePlain() { return writePlainOn; }
void writeChoosePlain(const bool& plain);
