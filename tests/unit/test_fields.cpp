// The field writers and the formats' compiled layouts against the general format engine: every
// field the writers make must be the general rendering's, character for character, and a write
// by a layout the general engine's write.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "io_values.h"
#include "platform/fields.h"
#include "platform/fmt.h"
#include "platform/iorecord.h"

using namespace iotest;

namespace {

// A field writer's w characters, written into a line whose characters around the field (the
// writer's room after it included) are marked, so that a write outside its w is seen.
template <class W> std::string field(const int& w, W write) {
    // The line is 4 marks, the field, the writer's room and 4 marks more. For w = 8 the field
    // takes indexes 4 to 11. The kSlack characters after it are not judged, so a writer may store
    // past its w as long as it stays within that room.
    std::string line((size_t)(4 + w + fields::kSlack + 4), '#');
    write(line.data() + 4);
    // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function returning a string cannot do. The field still goes back to the caller, whose own
    // comparison then names the format.
    EXPECT_EQ(line.substr(0, 4), "####") << "written before the field";
    EXPECT_EQ(line.substr(line.size() - 4), "####") << "written beyond the room";
    // A column the writer left alone still holds '#', so it fails the caller's comparison.
    return line.substr(4, (size_t)w);
}
// putReal appends to the string it is given, so s must start empty for the result to be the field
// alone.
std::string general(const double& v, const int& w, const int& d) {
    std::string s;
    fmt::putReal(s, v, w, d);
    return s;
}
std::string generalInt(const long long& v, const int& w, const int& m) {
    // Iw.0 writes a zero as blanks: w = 3 gives three of them. The case is answered here, so the
    // reference for it does not depend on putInt.
    if (m == 0 && v == 0) return std::string((size_t)w, ' ');
    std::string s;
    fmt::putInt(s, v, w, m);
    return s;
}

const float kInfF = std::numeric_limits<float>::infinity();
// Negating this changes only its sign bit, so edgeValues hands the writers NaNs of both signs.
const float kNaNF = std::numeric_limits<float>::quiet_NaN();

// The edge values of a 4-byte real: zeros of both signs, values that round at the last decimal
// and the halfway cases that a 4-byte real holds exactly (ties go to even), values one unit
// either side of them, magnitudes near the widths of the fields and far beyond, the smallest
// values and no-number values.
std::vector<float> edgeValues() {
    // Some literals are already rounded when they get here. Above 2^23 = 8388608 a float holds
    // whole numbers only, so 9999999.5f is 10000000, and 4294967295.0f is 4294967296. Such
    // duplicates only repeat a check. 8388607.5f lies just under that bound and is the largest
    // float that still has a fraction.
    std::vector<float> v = {0.0f,
                            -0.0f,
                            0.5f,
                            1.5f,
                            2.5f,
                            3.5f,
                            -0.5f,
                            -2.5f,
                            0.25f,
                            0.75f,
                            0.125f,
                            0.375f,
                            0.625f,
                            -0.125f,
                            0.0625f,
                            1.005f,
                            0.15f,
                            0.05f,
                            0.95f,
                            9.95f,
                            0.4f,
                            -0.4f,
                            -0.004f,
                            0.004f,
                            -0.3f,
                            9999999.0f,
                            9999999.5f,
                            10000000.f,
                            99999.5f,
                            999.95f,
                            123456.7f,
                            12345.678f,
                            1.9835f,
                            -1234.5f,
                            1e15f,
                            1e17f,
                            1e18f,
                            3.4e38f,
                            -3.4e38f,
                            1e-10f,
                            1e-45f,
                            -1e-45f,
                            1.17549435e-38f,
                            kInfF,
                            -kInfF,
                            kNaNF,
                            -kNaNF,
                            4503599627370496.0f,
                            8388607.5f,
                            16777215.0f,
                            2147483648.0f,
                            4294967295.0f,
                            4294967296.0f};
    // The count is taken before the loop because the loop appends to v: tested against v.size() it
    // would go on to the neighbours of the neighbours and not end. Indexes are used since
    // push_back may move the elements.
    const size_t n = v.size();
    for (size_t k = 0; k < n; ++k) {
        // An infinity has no neighbour beyond it and a NaN gives only NaN, so both are left as
        // they are.
        if (!std::isfinite(v[k])) continue;
        // Both arguments are floats, which selects the float overload and a step of one float
        // unit. With a double as the direction the step would be a double's, and would be lost
        // when stored as a float. From 0 this step gives the smallest subnormal.
        v.push_back(std::nextafter(v[k], kInfF));
        v.push_back(std::nextafter(v[k], -kInfF));
    }
    return v;
}

// The w and d of one Fw.d: columns in all, and decimals after the point.
struct Width {
    int w, d;
};
std::vector<Width> realWidths() {
    std::vector<Width> r;
    // The condition lets d go up to w + 1, so w = 2 is paired with 0, 1, 2 and 3 decimals. The
    // point and d digits need d + 1 columns, so pairs with d >= w cannot hold a number and check
    // the asterisks.
    for (int w : {1, 2, 3, 4, 5, 8, 10, 12, 15, 20, 31, 32, 33, 40})
        for (int d : {0, 1, 2, 3, 4, 6, 8, 12, 13})
            if (d < w + 2) r.push_back({w, d});
    return r;
}

TEST(FieldWriters, RealsOfFourBytesAreTheGeneralRendering) {
    for (const float v : edgeValues())
        for (const Width& f : realWidths()) {
            const std::string got = field(f.w, [&](char* p) { fields::real4(p, v, f.w, f.d); });
            // The value widens to double exactly, so both sides round the same number. The bits
            // are printed because a stream shows six digits by default, which would make a value
            // and its nextafter neighbour look alike. ASSERT stops at the first mismatch, as one
            // wrong rule would fail for a great many pairs.
            ASSERT_EQ(got, general((double)v, f.w, f.d))
                << "f" << f.w << "." << f.d << " of " << v << " (bits " << std::hex
                << std::bit_cast<unsigned>(v) << ")";
        }
}

TEST(FieldWriters, RealsOfFourBytesOverManyValues) {
    // Random bit patterns (every magnitude), values with few decimals (the reports' usual) and
    // the halfway points k / 2^j of each decimal count.
    std::mt19937 rng(20261228);
    // The generator's seed is fixed and the sequence of mt19937 is set by the C++ standard, so a
    // value that fails comes up again on the next run. An extra draw anywhere changes the values
    // after it.
    std::vector<float> v;
    // A draw has 32 bits, the size of a float, so taken as a bit pattern it can also be a
    // subnormal, an infinity or a NaN.
    for (int k = 0; k < 20000; ++k) v.push_back(std::bit_cast<float>((unsigned)rng()));
    for (int k = 0; k < 20000; ++k) {
        // The divisor is 10^0 to 10^8: a draw of 1234567 with 3 digits becomes the float nearest
        // to 1234.567. A further draw then chooses the sign.
        const int digits = (int)(rng() % 9);
        const float x = (float)((double)(rng() % 2000000000u) / std::pow(10.0, digits));
        v.push_back(rng() % 2 ? x : -x);
    }
    // An odd number over 2^j has exactly j decimals, the last of them a 5, so it is a tie when
    // written with j - 1. For j = 3 and k = 0 that is 0.125, halfway between 0.12 and 0.13. The
    // largest numerator, 799, fits a float's 24 bits, so the cast rounds nothing.
    for (int j = 1; j <= 12; ++j)
        for (int k = 0; k < 400; ++k)
            v.push_back((float)((double)(2 * k + 1) / std::ldexp(1.0, j)));
    // The list has 20000 + 20000 + 12 * 400 = 44800 values, so every layout added here costs as
    // many comparisons again.
    for (const float x : v)
        for (const Width& f :
             {Width{8, 0}, Width{8, 1}, Width{8, 2}, Width{12, 3}, Width{10, 0}, Width{5, 2},
              Width{4, 2}, Width{3, 2}, Width{15, 6}, Width{20, 12}}) {
            const std::string got = field(f.w, [&](char* p) { fields::real4(p, x, f.w, f.d); });
            ASSERT_EQ(got, general((double)x, f.w, f.d))
                << "f" << f.w << "." << f.d << " of " << x << " (bits " << std::hex
                << std::bit_cast<unsigned>(x) << ")";
        }
}

// The rules of Fw.d by hand: right-aligned, rounded half to even from the exact binary value,
// always a point, the zero before it only where there is room, the sign of a negative value
// kept when it rounds to zero, asterisks when the number and its sign do not fit.
TEST(FieldWriters, RealsOfFourBytesByTheRules) {
    struct Case {
        float v;
        int w, d;
        const char* want;
    };
    // Fit is judged on the rounded text. 99.96 with one decimal carries to "100.0" and fills five
    // columns, while -1234567 needs nine with its sign and point and becomes asterisks. 0.75 in
    // f2.1 is a tie that goes to the even 8, and the zero before the point gives way to leave
    // ".8". With d = 0 the zero is the only digit and stays, as in "0.".
    const Case cases[] = {
        {2.5f, 8, 0, "      2."},
        {3.5f, 8, 0, "      4."},
        {123.0f, 8, 0, "    123."},
        {12.5f, 8, 0, "     12."},
        {1.005f, 8, 2, "    1.00"},
        {-0.004f, 8, 2, "   -0.00"},
        {0.5f, 5, 2, " 0.50"},
        {0.5f, 4, 2, "0.50"},
        {0.5f, 3, 2, ".50"},
        {-0.5f, 4, 2, "-.50"},
        {123456.7f, 8, 2, "********"},
        {12345.678f, 8, 2, "12345.68"},
        {1.9835f, 10, 4, "    1.9835"},
        {0.15f, 4, 1, " 0.2"},
        {0.375f, 5, 2, " 0.38"},
        {0.4f, 8, 0, "      0."},
        {0.5f, 8, 0, "      0."},
        {-0.4f, 8, 0, "     -0."},
        {-0.3f, 8, 0, "     -0."},
        {-0.0f, 8, 0, "     -0."},
        {0.0f, 8, 1, "     0.0"},
        {0.0f, 12, 3, "       0.000"},
        {-5.25f, 12, 3, "      -5.250"},
        {1234567.0f, 8, 0, "1234567."},
        {-123456.0f, 8, 0, "-123456."},
        {-1234567.0f, 8, 0, "********"},
        {9999999.0f, 8, 0, "9999999."},
        {10000000.0f, 8, 0, "********"},
        {0.0f, 2, 0, "0."},
        {7.0f, 2, 0, "7."},
        {-7.0f, 2, 0, "**"},
        {-7.0f, 3, 0, "-7."},
        {0.25f, 3, 1, "0.2"},
        {0.75f, 2, 1, ".8"},
        {99.96f, 5, 1, "100.0"},
        {-99.96f, 6, 1, "-100.0"},
        {3.14159f, 9, 6, " 3.141590"},
        {-3.14159f, 9, 6, "-3.141590"},
        {0.000001f, 8, 6, "0.000001"},
        {-0.000001f, 8, 6, "-.000001"},
    };
    // field returns w characters, so each expected text must be exactly w long, leading blanks
    // included.
    for (const Case& c : cases)
        EXPECT_EQ(field(c.w, [&](char* p) { fields::real4(p, c.v, c.w, c.d); }), c.want)
            << "f" << c.w << "." << c.d << " of " << c.v;
}

// The fields a line's 8-character word holds (numbers below 10^7 with up to 6 decimals) at every
// width, and the numbers either side of its limits, against the general rendering.
TEST(FieldWriters, RealsOfFourBytesAtEveryWidth) {
    std::mt19937 rng(73);
    // At this size 9999998.5f is already rounded to the even 9999998, so it repeats the value
    // before it.
    std::vector<float> v = {0.0f, -0.0f, 9999998.0f, 9999998.5f, 9999999.0f, -9999998.0f};
    for (int k = 0; k < 4000; ++k) {
        // Up to 99999999 divided by 10^0 to 10^7 gives values on both sides of the 10^7 limit,
        // with up to seven decimals in the source number. About a third are then made negative.
        const float x = (float)((double)(rng() % 100000000u) / std::pow(10.0, (int)(rng() % 8)));
        v.push_back(rng() % 3 ? x : -x);
    }
    // Powers of ten up to 10^7 are exact in a double, so the last pass does reach 1e7. The
    // neighbours test carries: 99.5 without decimals becomes "100.", one digit longer. For p = 1,
    // p - 1 is 0 and its negation adds -0.0.
    for (double p = 1; p <= 1e7; p *= 10)
        for (const double x : {p, p - 1, p - 0.5, p + 0.5}) {
            v.push_back((float)x);
            v.push_back((float)-x);
        }
    for (const float x : v)
        for (int w = 1; w <= 16; ++w)
            for (int d = 0; d <= 7; ++d) {
                const std::string got = field(w, [&](char* p) { fields::real4(p, x, w, d); });
                ASSERT_EQ(got, general((double)x, w, d)) << "f" << w << "." << d << " of " << x;
            }
}

TEST(FieldWriters, RealsOfEightBytesAreTheGeneralRendering) {
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and cutting off would give
    // 1, but the right answer without decimals is "0.". 4503599627370495.5 is 2^52 - 0.5, the
    // largest double with a fraction, and a tie that goes up to the even ...496.
    std::vector<double> v = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.49999999999999994,
                             1e15,
                             1e16,
                             -1e15,
                             123.456,
                             1.005,
                             0.125,
                             9999999.5,
                             1e300,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             4503599627370495.5};
    for (const double x : v)
        for (const Width& f : realWidths()) {
            const std::string got = field(f.w, [&](char* p) { fields::real8(p, x, f.w, f.d); });
            ASSERT_EQ(got, general(x, f.w, f.d)) << "f" << f.w << "." << f.d << " of " << x;
        }
}

TEST(FieldWriters, IntegersAreTheGeneralRendering) {
    // The least values are written as subtractions because a literal has no sign:
    // 9223372036854775808 does not fit a long long before the minus is applied. For the same
    // reason a writer cannot simply negate this value to get its digits.
    const std::vector<long long> v = {0,
                                      1,
                                      -1,
                                      7,
                                      9,
                                      10,
                                      99,
                                      -99,
                                      100,
                                      1000,
                                      -1234,
                                      -12345,
                                      99999,
                                      100000,
                                      2021,
                                      2147483647,
                                      -2147483647 - 1,
                                      9223372036854775807LL,
                                      -9223372036854775807LL - 1};
    // An m of -1 means no minimum digit count, and 0 turns a zero into blanks. 25 is more than the
    // 19 digits a long long can have, so wide fields need leading zeros and the narrower ones
    // cannot hold the number.
    for (const long long x : v)
        for (int w : {1, 2, 3, 4, 5, 8, 12, 20, 32, 40})
            for (int m : {-1, 0, 1, 2, 4, 6, 25})
                ASSERT_EQ(field(w, [&](char* p) { fields::integer(p, x, w, m); }),
                          generalInt(x, w, m))
                    << "i" << w << "." << m << " of " << x;
}

TEST(FieldWriters, Texts) {
    // The length is passed beside the pointer: 12 characters go right-aligned into 15 columns, and
    // a field of 3 keeps the leftmost three.
    const std::string s = "ABCDEFGHIJKL";
    EXPECT_EQ(field(15, [&](char* p) { fields::text(p, s.data(), 12, 15); }), "   ABCDEFGHIJKL");
    EXPECT_EQ(field(3, [&](char* p) { fields::text(p, s.data(), 12, 3); }), "ABC");
    EXPECT_EQ(field(12, [&](char* p) { fields::text(p, s.data(), 12, 12); }), s);
}

// ---------------------------------------------------------------------------------------------
// Writes by a format's layout against the general engine

std::string byLayout(std::string_view format, std::vector<Val> vals) {
    // The items point into vals, so vals must live until the write is done. Taking it by value
    // gives each call its own copy.
    std::vector<IoItem> items = itemsOf(vals);
    StringRecords out;
    fmt::write(fmt::parse(format), items.data(), (int)items.size(), out);
    return out.out;
}
std::string byEngine(std::string_view format, std::vector<Val> vals) {
    std::vector<IoItem> items = itemsOf(vals);
    StringRecords out;
    // Apart from this call the steps are those of byLayout, so any difference in the text comes
    // from the way the format was carried out.
    fmt::writeGeneral(fmt::parse(format), items.data(), (int)items.size(), out);
    return out.out;
}

// It has no expected text: the general engine's output for the same values serves as that.
struct LayoutCase {
    const char* format;
    std::vector<Val> vals;
};

TEST(FormatLayouts, WritesAreTheGeneralEngines) {
    // The first case fills a line of 291 columns from 35 items and mixes ordinary values with ones
    // that overflow: 12345678.9f is held as 12345679 and needs nine columns with its point, so
    // f8.0 gives asterisks.
    const std::vector<LayoutCase> cases = {
        {"(a12,a12,i5,2x,a3,29f8.0,1x,a12,f12.3)", {tx("D0001", 12), tx("N0001", 12),
                                                    i4(1990),        tx("OCT ", 4),
                                                    r4(1.5f),        r4(-0.3f),
                                                    r4(2.5f),        r4(12345678.9f),
                                                    r4(0.0f),        r4(-0.0f),
                                                    r4(kNaNF),       r4(kInfF),
                                                    r4(1e9f),        r4(3.5f),
                                                    r4(4.5f),        r4(5.5f),
                                                    r4(6.5f),        r4(7.5f),
                                                    r4(8.5f),        r4(9.5f),
                                                    r4(10.5f),       r4(11.5f),
                                                    r4(12.5f),       r4(13.5f),
                                                    r4(14.5f),       r4(15.5f),
                                                    r4(16.5f),       r4(17.5f),
                                                    r4(18.5f),       r4(19.5f),
                                                    r4(20.5f),       r4(-1e-30f),
                                                    r4(99999999.0f), tx("Hgate_Limit", 12),
                                                    r4(-1.0f)}},
        // Items run out: texts and blanks up to the next value field, the blanks of X dropped.
        {"(i5, 2x, i5)", {i4(7)}},
        {"('x=', i3, ' cfs', 3x)", {i4(5)}},
        {"('x=', i3, ' cfs', 3x)", {}},
        {"(a, 3x)", {tx("text")}},
        {"(10x)", {}},
        // Line ends, leading and trailing.
        {"(/,72('_'),/'  Total')", {}},
        {"(i5,/)", {i4(3)}},
        {"(/,'    Gage  Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',i3,/)",
         {tx("  CFS"), tx("Title one", 80), tx("Title two", 80), i4(12)}},
        // Groups, repeats and joined texts.
        {"(34x,29(4x,'(',i2,')'),' (',i2,')',16x,'(',i2,')')",
         {i4(1),  i4(2),  i4(3),  i4(4),  i4(5),  i4(6),  i4(7),  i4(8),  i4(9),  i4(10), i4(11),
          i4(12), i4(13), i4(14), i4(15), i4(16), i4(17), i4(18), i4(19), i4(20), i4(21), i4(22),
          i4(23), i4(24), i4(25), i4(26), i4(27), i4(28), i4(29), i4(30), i4(31)}},
        {"(2('___________ '),2(' ____'),29(' _______'),' ____________ ___________')", {}},
        {"('a' 'b' 2x 'c', i2.2, i4.4, i3.0, i0, f0.2)",
         {i4(7), i4(2021), i4(0), i4(-42), r4(0.25f)}},
        {"(f5.2,f4.2,f3.2,f4.2,f8.2,f8.2)",
         {r4(0.5f), r4(0.5f), r4(0.5f), r4(-0.5f), r4(1.005f), r4(-0.004f)}},
        {"(f11.5, f20.0, f8.0)", {r8(12345.5), r8(1e17), r8(-0.0)}},
        {"(a5, a3, a)", {tx("CFS"), tx("JAN "), tx("")}},
        // Reversion: more items than one pass holds (written by the general engine).
        {"(20f8.2)",
         {r4(1),  r4(2),  r4(3),  r4(4),  r4(5),  r4(6),  r4(7),  r4(8),  r4(9),  r4(10), r4(11),
          r4(12), r4(13), r4(14), r4(15), r4(16), r4(17), r4(18), r4(19), r4(20), r4(21), r4(22)}},
        {"(a4, (i3))", {tx("Row"), i4(1), i4(2), i4(3)}},
        {"(/,' Values:',/,(2x, i5))", {i4(3), i4(4)}},
        {"('\\f',/,'  Page ',i3)", {i4(4)}},
    };
    // Only agreement is judged here. Texts worked out by hand for fmt::write are in test_fmt.cpp.
    for (const LayoutCase& c : cases)
        EXPECT_EQ(byLayout(c.format, c.vals), byEngine(c.format, c.vals)) << c.format;
}

TEST(FormatLayouts, RunsOfElements) {
    float v[30];
    // The values run from -7.0 to 29.25 and are exact in binary. Many are ties for f8.1, such as
    // -0.75 at k = 5.
    for (int k = 0; k < 30; ++k) v[k] = (float)k * 1.25f - 7.0f;
    const FStr<12> id = "D0001";
    const int yr = 1990;
    // The choice outlasts this test, so the present one is kept and put back at the end. The
    // checks between are EXPECT for that reason: an ASSERT would return before the restoring call.
    const bool was = writePlain();
    for (const bool plain : {false, true}) {
        writeChoosePlain(plain);
        StringRecords out;
        // A run counts as one item whatever its length, so the write is given 3 items while the
        // format takes 32 values.
        const IoItem it[] = {toIoItem(id), toIoItem(yr), toIoItem(ioRun(&v[0], 30, 1))};
        fmt::write(fmt::parse("(a12,1x,i5,2x,30f8.1)"), it, 3, out);
        StringRecords ref;
        fmt::writeGeneral(fmt::parse("(a12,1x,i5,2x,30f8.1)"), it, 3, ref);
        EXPECT_EQ(out.out, ref.out);
        // Every second element of the array.
        StringRecords out2, ref2;
        // With a step of 2 the 15 elements are v[0], v[2] and so on up to v[28], which stays
        // inside the array of 30.
        const IoItem it2[] = {toIoItem(ioRun(&v[0], 15, 2))};
        fmt::write(fmt::parse("(15f8.2)"), it2, 1, out2);
        fmt::writeGeneral(fmt::parse("(15f8.2)"), it2, 1, ref2);
        EXPECT_EQ(out2.out, ref2.out);
    }
    writeChoosePlain(was);
}

} // namespace
