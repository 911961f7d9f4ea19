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

#include <bit>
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

// ---- the fixed-width field of eight characters ----------------------------------------------
// The common report field (Fw.d with a number below 10^7 times 10^-d that fits in eight
// characters) is built as one 8-byte word, its first character in the lowest byte, and stored
// with one write: no loop over the digits, so no branch whose outcome depends on the number of
// digits. The characters are those place() writes.

// The eight decimal digits of u < 10^8 as the byte values 0..9, the most significant digit in
// the lowest byte: u split into 10^4s, 100s and 10s by multiplications by reciprocals, each exact
// for the ranges taken (x * 10486 >> 20 is x / 100 for x < 10^4, x * 103 >> 10 is x / 10 for
// x < 100).
inline unsigned long long eightDigits(unsigned u) {
    const unsigned long long hi = u / 10000u, lo = u % 10000u;
    const unsigned long long merged = hi | (lo << 32);
    const unsigned long long top = ((merged * 10486ull) >> 20) & ((0x7Full << 32) | 0x7Full);
    const unsigned long long bot = merged - 100ull * top;
    const unsigned long long hundreds = (bot << 16) + top;
    unsigned long long tens = (hundreds * 103ull) >> 10;
    tens &= (0xFull << 48) | (0xFull << 32) | (0xFull << 16) | 0xFull;
    tens += (hundreds - 10ull * tens) << 8;
    return tens;
}

// The characters of u (< 10^7, already times 10^d, 0 <= d <= 6) with d decimals, right-aligned in
// eight, and the number of characters taken (sign included). Digits before the first the number
// needs are blanks; the zero before the point is among the characters taken.
inline unsigned long long eightField(unsigned u, bool neg, int d, int& taken) {
    constexpr unsigned long long kZeros = 0x3030303030303030ull;
    constexpr unsigned long long kBlanks8 = 0x2020202020202020ull;
    const unsigned long long raw = eightDigits(u);
    // The digits the number has: the first non-zero byte of raw (byte 7 counted as one, for 0).
    const int lead = __builtin_ctzll(raw | (1ull << 56)) >> 3;
    const int digits = 8 - lead;
    const int need = digits > d + 1 ? digits : d + 1;
    taken = need + 1 + (neg ? 1 : 0);
    // Bytes 1..7-d of the digits move down one byte to make room for the point at 7-d; the d
    // decimals keep their bytes.
    const unsigned long long dig = raw + kZeros;
    const int pt = 7 - d;
    const unsigned long long low = (1ull << (8 * pt)) - 1;
    unsigned long long img =
        ((dig >> 8) & low) | (0x2Eull << (8 * pt)) | (dig & ~(low | (0xFFull << (8 * pt))));
    // taken <= 8 where it is used: k is 0..7.
    const int k = (8 - taken) & 7;
    const unsigned long long blankMask = (1ull << (8 * k)) - 1;
    img = (img & ~blankMask) | (kBlanks8 & blankMask);
    const unsigned long long signMask = (0ull - (unsigned long long)neg) & (0xFFull << (8 * k));
    return (img & ~signMask) | (0x2D2D2D2D2D2D2D2Dull & signMask);
}

// The characters of a positive zero with d decimals ("0." and d zeros) as eight-character words.
constexpr unsigned long long zeroField(int d) {
    unsigned long long img = 0;
    for (int i = 7; i >= 0; --i) {
        const int fromEnd = 7 - i; // 0: the last character
        const char c = fromEnd < d ? '0' : fromEnd == d ? '.' : fromEnd == d + 1 ? '0' : ' ';
        img |= (unsigned long long)(unsigned char)c << (8 * i);
    }
    return img;
}
constexpr unsigned long long kZeroField[7] = {zeroField(0), zeroField(1), zeroField(2),
                                              zeroField(3), zeroField(4), zeroField(5),
                                              zeroField(6)};

// What the eight-character word does not hold (fields.cpp): the general steps below.
void real4Rest(char* p, float v, int w, int d);

} // namespace fields_detail

namespace fields {

// Inlined into the writers of a line: a call for each field costs more than the field.
[[gnu::always_inline]] inline void real4(char* p, float v, int w, int d) {
    using namespace fields_detail;
    if constexpr (std::endian::native == std::endian::little) {
        if ((unsigned)d <= 6u) {
            const double x = (double)v;
            const double s = std::fabs(x) * kPow10[d];
            // Rounded below 10^7 (a NaN fails the comparison): the eight-character word holds it.
            if (s < 9999999.0) {
                const unsigned u = (unsigned)roundHalfEven(s);
                const bool neg = std::signbit(x);
                int taken;
                unsigned long long img;
                if (u == 0 && !neg) {
                    img = kZeroField[d];
                    taken = d + 2;
                } else {
                    img = eightField(u, neg, d, taken);
                }
                if (taken <= w && taken <= 8) {
                    if (w >= 8) {
                        if (w > 8) blank(p, w - 8);
                        std::memcpy(p + (w - 8), &img, 8);
                    } else {
                        const unsigned long long part = img >> (8 * (8 - w));
                        std::memcpy(p, &part, 8);
                    }
                    return;
                }
            }
        }
    }
    real4Rest(p, v, w, d);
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
