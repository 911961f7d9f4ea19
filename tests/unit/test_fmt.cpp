// Format engine: parsing, formatted writes and reads, and the field conversions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "io_values.h"
#include "platform/fmt.h"
#include "platform/fstr.h"
#include "platform/ioitem.h"
#include "platform/iorecord.h"
#include "platform/runtime.h"

using namespace iotest;

namespace {

// Everything one write puts out, each line ended by '\n'.
std::string written(std::string_view format, std::vector<Val> vals) {
    // The items refer to the values in vals, so this by-value copy has to stay in place until
    // fmt::write returns.
    std::vector<IoItem> items = itemsOf(vals);
    StringRecords out;
    fmt::write(fmt::parse(format), items.data(), (int)items.size(), out);
    return out.out;
}

std::string putRealText(double v, int w, int d) {
    // The string starts with a mark so that a putReal which replaced the text, or wrote at its
    // front, would be noticed. The mark is cut off before the comparison.
    std::string s = "#";
    fmt::putReal(s, v, w, d);
    EXPECT_EQ(s[0], '#') << "putReal must append";
    return s.substr(1);
}
std::string putIntText(long long v, int w, int m) {
    // The same mark is used here without a check of its own: if putInt replaced the text, substr
    // would cut off the field's first column and the caller's comparison would fail.
    std::string s = "#";
    fmt::putInt(s, v, w, m);
    return s.substr(1);
}

// The text as a POSIX regular expression matching it literally.
std::string reEscape(std::string_view s) {
    // EXPECT_DEATH takes a regular expression, and formats are full of characters that mean
    // something in one. "(i5)" becomes "\(i5\)"; left as it was, the parentheses would be read as
    // a group and not be looked for in the message.
    std::string r;
    for (char c : s) {
        // strchr also finds the terminating zero, so a zero character in s would be escaped as
        // well. The callers pass C strings, which cannot hold one.
        if (std::strchr("\\^$.|?*+()[]{}", c)) r += '\\';
        r += c;
    }
    return r;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// Field renderings

struct RealOut {
    // The expected text must have exactly w characters, since putReal's whole output is compared
    // with it.
    double v;
    int w, d;
    const char* expected;
};

TEST(FmtPutReal, RoundsTheExactBinaryValueHalfToEven) {
    // What is rounded is the binary number nearest to the literal, so 2.675 is no tie but lies a
    // little below one. A tie needs a fraction that binary holds exactly: 1234567.5 without
    // decimals is halfway, 7 is odd, and it goes up to 1234568. The casts through float keep the
    // float's own error, which is why 0.15f gives 0.2 and 0.15 gives 0.1.
    const std::vector<RealOut> cases = {
        {2.5, 8, 0, "      2."},
        {3.5, 8, 0, "      4."},
        {12.5, 8, 0, "     12."},
        {0.5, 8, 0, "      0."},
        {0.4, 8, 0, "      0."},
        {0.375, 5, 2, " 0.38"},             // exact tie, 7 is odd
        {0.125, 5, 2, " 0.12"},             // exact tie, 2 is even
        {(double)1.005f, 8, 2, "    1.00"}, // 1.00499999523...
        {(double)0.15f, 4, 1, " 0.2"},      // 0.150000006
        {0.15, 4, 1, " 0.1"},               // 0.1499999999...
        {2.675, 5, 2, " 2.67"},             // 2.67499999...
        {9.995, 5, 2, " 9.99"},             // 9.99499999...
        {99.995, 6, 2, "100.00"},           // 99.99500000000000454...
        {12345.678, 8, 2, "12345.68"},
        {1.9835, 10, 4, "    1.9835"},
        {12345.5, 11, 5, "12345.50000"},
        {123.0, 8, 0, "    123."},
        {9999999.0, 8, 0, "9999999."},
        {1234567.5, 8, 0, "1234568."},
        {999999999999999.5, 20, 0, "   1000000000000000."}, // a tie on 15 odd digits
        {1e15, 20, 0, "   1000000000000000."},
        {-2.5e15, 20, 0, "  -2500000000000000."},
        {-1234.5, 9, 1, "  -1234.5"},
        {0.1, 20, 15, "   0.100000000000000"},
        {0.0625, 6, 3, " 0.062"},                       // exact tie, 2 is even
        {0.1875, 6, 3, " 0.188"},                       // exact tie, 7 is odd
        {123456789012.345, 17, 3, " 123456789012.345"}, // ...012.3450012207...
        {999999999999999.875, 20, 3, " 999999999999999.875"},
    };
    for (const RealOut& c : cases) {
        // All cases share one source line in a failure report, so the trace adds which value and
        // descriptor were being tested.
        SCOPED_TRACE(testing::Message() << c.v << " f" << c.w << "." << c.d);
        EXPECT_EQ(putRealText(c.v, c.w, c.d), c.expected);
    }
}

TEST(FmtPutReal, SignsLeadingZeroAndOverflow) {
    // When room is short, the zero before the point goes first and asterisks come only after that.
    // -0.5 with two decimals is "-0.50" in five columns and "-.50" in four, and does not fit
    // three. The sign is not given up, not even for -0.004, whose digits all round to zero.
    const std::vector<RealOut> cases = {
        {0.5, 5, 2, " 0.50"},
        {0.5, 4, 2, "0.50"},
        {0.5, 3, 2, ".50"},
        {0.5, 2, 2, "**"},
        {-0.5, 5, 2, "-0.50"},
        {-0.5, 4, 2, "-.50"},
        {-0.5, 3, 2, "***"},
        {-0.004, 8, 2, "   -0.00"},
        {-0.004, 4, 2, "-.00"},
        {-0.3, 8, 0, "     -0."},
        {-0.4, 3, 0, "-0."},
        {-0.4, 2, 0, "**"}, // with no decimals the zero is the only digit and stays
        {0.0, 2, 0, "0."},
        {0.0, 1, 0, "*"},
        {-0.0, 5, 1, " -0.0"},
        {0.0, 5, 1, "  0.0"},
        {123456.7, 8, 2, "********"},
        {10000000.0, 8, 0, "********"},
        {9.96, 4, 1, "10.0"}, // rounding carries into a new digit
        {9.96, 3, 1, "***"},
        {1e300, 10, 2, "**********"},
    };
    for (const RealOut& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " f" << c.w << "." << c.d);
        EXPECT_EQ(putRealText(c.v, c.w, c.d), c.expected);
    }
}

TEST(FmtPutReal, NegativeCarry) {
    // -99.5 rounds (half to even) to -100: five characters with the sign and the point.
    EXPECT_EQ(putRealText(-99.5, 5, 0), "-100.");
    // The fit is judged after rounding. Before the carry "-99." would fill these four columns, but
    // the rounded number needs five.
    EXPECT_EQ(putRealText(-99.5, 4, 0), "****");
    EXPECT_EQ(putRealText(-99.5, 6, 0), " -100.");
}

TEST(FmtPutReal, NanAndInfinity) {
    // d plays no part for these values. An infinity takes the long word when it fits with its
    // sign, then the short one, then asterisks: -Infinity needs nine columns, so in eight it
    // becomes "    -Inf", and in three not even "-Inf" fits.
    const std::vector<RealOut> cases = {
        {kNaN, 5, 2, "  NaN"},       {kNaN, 3, 1, "NaN"},       {kNaN, 2, 1, "**"},
        {kInf, 10, 2, "  Infinity"}, {kInf, 8, 2, "Infinity"},  {kInf, 7, 2, "    Inf"},
        {kInf, 3, 1, "Inf"},         {kInf, 2, 1, "**"},        {-kInf, 10, 2, " -Infinity"},
        {-kInf, 9, 2, "-Infinity"},  {-kInf, 8, 2, "    -Inf"}, {-kInf, 4, 1, "-Inf"},
        {-kInf, 3, 1, "***"},
    };
    for (const RealOut& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " f" << c.w << "." << c.d);
        EXPECT_EQ(putRealText(c.v, c.w, c.d), c.expected);
    }
}

TEST(FmtPutInt, WidthSignMinimumDigitsAndOverflow) {
    struct Case {
        long long v;
        // m is the least number of digits, with -1 for none given.
        int w, m;
        const char* expected;
    };
    // The sign takes a column but does not count as a digit, so -7 with three digits is "-007" and
    // needs four columns. LLONG_MIN takes 20 columns, and its magnitude is one more than a long
    // long can hold, so its digits cannot come from plain negation.
    const std::vector<Case> cases = {
        {3, 5, -1, "    3"},
        {0, 3, -1, "  0"},
        {-1234, 5, -1, "-1234"},
        {-12345, 5, -1, "*****"},
        {1000, 3, -1, "***"},
        {11, 1, -1, "*"},
        {7, 2, 2, "07"},
        {2021, 4, 4, "2021"},
        {5, 6, 3, "   005"},
        {-7, 4, 3, "-007"},
        {-7, 3, 3, "***"},
        {123, 0, -1, "123"}, // width 0: as many columns as needed
        {-5, 0, -1, "-5"},
        {LLONG_MIN, 20, -1, "-9223372036854775808"},
        {LLONG_MIN, 19, -1, "*******************"},
        {LLONG_MAX, 19, -1, "9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " i" << c.w << "." << c.m);
        EXPECT_EQ(putIntText(c.v, c.w, c.m), c.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// Formatted writes

struct WriteCase {
    const char* format;
    std::vector<Val> vals;
    // This text includes the '\n' of every line, the last one too. It is a std::string because
    // some expectations are put together at run time.
    std::string expected;
};

// Each case is parsed and written anew. The checks are not fatal, so a wrong case does not hide
// those after it.
void checkWrites(const std::vector<WriteCase>& cases) {
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(written(c.format, c.vals), c.expected);
    }
}

TEST(FmtWrite, Descriptors) {
    // The item's type decides the value that is rounded: 0.15f is slightly above 0.15 and gives
    // 0.2, the double is slightly below and gives 0.1. For A, a field wider than the text
    // right-aligns it ("  CFS"), a narrower one keeps the leftmost characters ("AB  " from a text
    // of 12), and A without a width takes the text's full length.
    checkWrites({
        {"(f8.0)", {r8(2.5)}, "      2.\n"},
        {"(f8.0)", {r4(3.5f)}, "      4.\n"},
        {"(f8.2)", {r4(1.005f)}, "    1.00\n"},
        {"(f8.2)", {r8(-0.004)}, "   -0.00\n"},
        {"(f5.2)", {r8(0.5)}, " 0.50\n"},
        {"(f4.2)", {r8(0.5)}, "0.50\n"},
        {"(f3.2)", {r8(0.5)}, ".50\n"},
        {"(f4.2)", {r8(-0.5)}, "-.50\n"},
        {"(f8.2)", {r8(123456.7)}, "********\n"},
        {"(f11.5)", {r8(12345.5)}, "12345.50000\n"},
        {"(f4.1)", {r4(0.15f)}, " 0.2\n"}, // widened exactly: 0.150000006
        {"(f4.1)", {r8(0.15)}, " 0.1\n"},
        {"(f8.0)", {r4(9999999.f)}, "9999999.\n"},
        {"(f8.0)", {r4(10000000.f)}, "********\n"},
        {"(i1)", {i4(11)}, "*\n"},
        {"(i3)", {i4(1000)}, "***\n"},
        {"(i5)", {i4(-1234)}, "-1234\n"},
        {"(i5)", {i4(-12345)}, "*****\n"},
        {"(i2.2)", {i4(7)}, "07\n"},
        {"(i4.4)", {i4(2021)}, "2021\n"},
        {"(i3.0)", {i4(0)}, "   \n"}, // Iw.0 writes a zero as blanks
        {"(i3.0)", {i4(5)}, "  5\n"},
        {"(i12)", {i8(10000000000LL)}, " 10000000000\n"},
        {"(a3)", {tx("JAN ")}, "JAN\n"},
        {"(a5)", {tx("CFS")}, "  CFS\n"},
        {"(a4)", {tx("AB", 12)}, "AB  \n"},
        {"(a)", {tx("CFS")}, "CFS\n"},
        {"(a)", {tx("AB", 6)}, "AB    \n"}, // the whole text, trailing blanks included
    });
}

TEST(FmtWrite, RecordStructure) {
    // This is what 72('_') in one of the formats writes.
    const std::string rule(72, '_');
    // X only moves the position: its blanks are written once something follows, so "(10x)" gives
    // an empty line but "(3x, a)" keeps its three. Without items left, the write goes on through
    // texts and line ends up to the next value descriptor. The end of the write ends a line
    // itself, so eight '/' give nine line ends. In C++ '\\f' is a backslash and an f, which the
    // format turns into a form feed, while '\f' is already that character.
    checkWrites({
        {"(i5, 1x, a12,a24,a12, 1x, f8.0)",
         {i4(3), tx("N1", 12), tx("Upper", 24), tx("N2", 12), r8(12.5)},
         "    3 N1          Upper                   N2                12.\n"},
        {"(i5, 3x)", {i4(7)}, "    7\n"}, // X that nothing follows is dropped
        {"(a, 3x)", {tx("abc")}, "abc\n"},
        {"(10x)", {}, "\n"},
        {"(3x, a)", {tx("abc")}, "   abc\n"},
        {"(i2, 3x, /, i2)", {i4(1), i4(2)}, " 1\n 2\n"},
        {"(i5, 2x, i5)", {i4(7)}, "    7\n"}, // items out: stop at the next value descriptor
        {"('x=', i3, ' cfs')", {}, "x=\n"},
        {"(i5)", {}, "\n"}, // every write gives at least one line
        {"(i5,/)", {i4(3)}, "    3\n\n"},
        {"(i5/i5)", {i4(3)}, "    3\n\n"}, // the '/' before the stop still ends the line
        {"(/,72('_'),/'  Total')", {}, "\n" + rule + "\n  Total\n"},
        {"(i2, 2/, i2)", {i4(1), i4(2)}, " 1\n\n 2\n"},
        {"(8(/))", {}, "\n\n\n\n\n\n\n\n\n"},
        {"('\\f',/,'  Page ',i3)", {i4(4)}, "\f\n  Page   4\n"},
        {"('\f',/,'  Page ',i3)", {i4(4)}, "\f\n  Page   4\n"},
        {"(2(5x, a3))", {tx("ab"), tx("cd")}, "      ab      cd\n"},
        {"(3('ab'), 2'-')", {}, "ababab--\n"},
        {"('it''s', 1x, \"say \"\"hi\"\"\")", {}, "it's say \"hi\"\n"},
        {"('a' 'b')", {}, "ab\n"}, // two texts, not a doubled quote
        {"('  Ave' 2x i3)", {i4(5)}, "  Ave    5\n"},
        {"(' x ', i1, ' ')", {i4(5)}, " x 5 \n"}, // blanks of a text are kept
    });
}

TEST(FmtWrite, Reversion) {
    // When items remain at the end of the format, the line ends and the format resumes at its last
    // top-level group, or at its start if it has none. In "(i1, 2(i2, (i3)), i4)" the first six
    // items fill the first line, and items 7 and 8 then go to i2 and i3 of the repeated group. In
    // "(i2, 'a', /)" the '/' ends the line with 1 and the reversion ends an empty one, hence the
    // blank line between the values.
    checkWrites({
        {"(a4, (i3))", {tx("Row"), i4(1), i4(2), i4(3)}, " Row  1\n  2\n  3\n"},
        {"(/,' Values:',/,(2x, i5))", {i4(3), i4(4)}, "\n Values:\n      3\n      4\n"},
        {"(i3)", {i4(1), i4(2), i4(3)}, "  1\n  2\n  3\n"},
        // the group comes back with its repeat count
        {"(i2,2(i3))",
         {i4(1), i4(2), i4(3), i4(4), i4(5), i4(6), i4(7)},
         " 1  2  3\n  4  5\n  6  7\n"},
        // after the group the format goes on past it
        {"(i2, (i3), i4)", {i4(1), i4(2), i4(3), i4(4), i4(5)}, " 1  2   3\n  4   5\n"},
        // the last group at the top level, not the inner one
        {"(i1, 2(i2, (i3)), i4)",
         {i4(1), i4(2), i4(3), i4(4), i4(5), i4(6), i4(7), i4(8)},
         "1 2  3 4  5   6\n 7  8\n"},
        {"((9x, i8, 2f15.3))",
         {i4(1), r8(1.5), r8(2.5), i4(2), r8(3.0), r8(-4.0)},
         "                1          1.500          2.500\n"
         "                2          3.000         -4.000\n"},
        {"(i2, 'a', /)", {i4(1), i4(2)}, " 1a\n\n 2a\n\n"},
    });
}

TEST(FmtWrite, RunsWithCountAndStride) {
    float v[45];
    for (int k = 0; k < 45; ++k) v[k] = (float)(k + 1);
    // The 45 floats are a single item, so both line breaks fall within a run and the writer has to
    // resume at the right element: 20, 20 and then 5.
    IoItem it = toIoItem(ioRun(v, 45));
    StringRecords out;
    fmt::write(fmt::parse("(20f8.2)"), &it, 1, out);
    // Builds one f8.2 column by hand: 7 becomes "7.00" behind four blanks.
    auto field = [](int k) {
        std::string s = std::to_string(k) + ".00";
        return std::string(8 - s.size(), ' ') + s;
    };
    std::string expected;
    for (int k = 1; k <= 45; ++k) {
        expected += field(k);
        // The lines end after 20 and 40, and once more after 45, which is not a multiple of 20.
        if (k % 20 == 0 || k == 45) expected += '\n';
    }
    EXPECT_EQ(out.out, expected);

    // The 99s between the wanted numbers show a step that was ignored. With a step of 2 the run
    // gives 1, 2 and 3, and the single 99 in the output comes from a[5], passed as an item of its
    // own.
    int a[6] = {1, 99, 2, 99, 3, 99};
    IoItem items[] = {toIoItem(ioRun(a, 3, 2)), toIoItem(a[5])};
    StringRecords out2;
    fmt::write(fmt::parse("(4i3)"), items, 2, out2);
    EXPECT_EQ(out2.out, "  1  2  3 99\n");
}

TEST(FmtWrite, TextRuns) {
    // Each name is padded to four characters. The blank that ends the line belongs to the last
    // text, so it stays, unlike the blanks of a trailing X.
    FStr<4> names[3] = {"JAN", "FEB", "MAR"};
    IoItem it = toIoItem(ioRun(names, 3));
    StringRecords out;
    fmt::write(fmt::parse("(3a4)"), &it, 1, out);
    EXPECT_EQ(out.out, "JAN FEB MAR \n");
}

// ---------------------------------------------------------------------------------------------
// Parsing

TEST(FmtParse, MissingCommasBlanksAndCaseGiveTheSameFormat) {
    struct Case {
        const char* plain;
        const char* variant;
        std::vector<Val> vals;
        std::string expected;
    };
    // Ten values for 10f8.2, whose text is built below behind the 20 blanks of 20x. Those blanks
    // do appear because fields follow them.
    std::vector<Val> tens;
    for (int k = 1; k <= 10; ++k) tens.push_back(r8(k));
    std::string tensOut(20, ' ');
    for (int k = 1; k <= 10; ++k) {
        std::string s = std::to_string(k) + ".00";
        tensOut += std::string(8 - s.size(), ' ') + s;
    }
    tensOut += '\n';
    // Blanks outside quotes mean nothing, even inside a number, so "1 2i1" is 12i1. A missing
    // comma is made up for by where a descriptor ends: in "20x10f8.2" the x closes the first one
    // and 10 starts the next as its repeat count.
    const std::vector<Case> cases = {
        {"(i5,1x,a12)", "(i5,1x a12)", {i4(3), tx("N1")}, "    3           N1\n"},
        {"(20x,10f8.2)", "(20x10f8.2)", tens, tensOut},
        {"('  Ave',2x,i3)", "('  Ave'2x,i3)", {i4(1)}, "  Ave    1\n"},
        {"(2i2,(/,i2))", "(2i2(/,i2))", {i4(1), i4(2), i4(3)}, " 1 2\n 3\n"},
        {"(i2,/,'t',/,i2)", "(i2/'t'/i2)", {i4(1), i4(2)}, " 1\nt\n 2\n"},
        {"(i5,1x,f8.2)", "( I 5 , 1 X , F 8 . 2 )", {i4(3), r8(1.5)}, "    3     1.50\n"},
        {"(12i1)", "(1 2i1)", {i4(1), i4(2)}, "12\n"},
        {"(a12)", "(A12)   ", {tx("x")}, "           x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // Both spellings are held to the text written by hand, so a mistake common to the two
        // would still show.
        EXPECT_EQ(written(c.plain, c.vals), c.expected);
        EXPECT_EQ(written(c.variant, c.vals), c.expected);
    }
}

TEST(FmtParse, CachesByText) {
    // The reference is compared after more formats have been parsed, so a cached format has to
    // keep its address while others are added.
    const fmt::Format& a = fmt::parse("(i5,2x,f8.2)");
    std::string copy = "(i5,2x,f8.2)";
    // The copy has the same characters in another buffer, so finding the same object shows that
    // the text is compared and not the pointer.
    const fmt::Format& b = fmt::parse(copy);
    const fmt::Format& other = fmt::parse("(i5,2x,f8.3)");
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &other);
    EXPECT_EQ(&fmt::parse("(i5,2x,f8.2)"), &a);
    // a buffer reused with another format must not get the old one
    copy = "(i5,2x,f8.1)";
    EXPECT_NE(&fmt::parse(copy), &a);
    // The output proves that the new format was used: 2.25 with one decimal is a tie that goes to
    // the even 2, whereas the old f8.2 would have written 2.25.
    EXPECT_EQ(written(copy, {i4(1), r8(2.25)}), "    1       2.2\n");
}

using FmtDeathTest = testing::Test;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, so the name matters
// here.
TEST(FmtDeathTest, MalformedOrUnsupportedFormatsEndTheRun) {
    // The list covers unbalanced parentheses, text after the closing one, descriptors the engine
    // does not take, missing widths and decimals, stray commas, a number without a descriptor, a
    // zero repeat count and an unclosed quote. A zero width is refused for A, although i0 and f0.2
    // are accepted elsewhere.
    const char* bad[] = {
        "i5",      "(i5",      "(i5))",   "(i5) x",    "(e10.3)", "(es10.3)", "(d10.3)",
        "(g12.4)", "(l1)",     "(t5,i3)", "(1p,f8.2)", "(i5:)",   "(i5$)",    "(5habcde)",
        "(bn,i5)", "(sp,i5)",  "(f8)",    "(i)",       "(f.2)",   "(a0)",     "(0i5)",
        "('abc)",  "(i5,,i3)", "(,i5)",   "(i5,)",     "(3)",     "(i5.)",    "(2(i3)",
    };
    for (const char* f : bad) {
        SCOPED_TRACE(f);
        // The parse ends a child process, so the loop goes on in this one. The pattern may match
        // anywhere in the child's error output, and the quoted format makes sure that the report
        // is about this case.
        EXPECT_DEATH(fmt::parse(f), "Invalid format \"" + reEscape(f) + "\"");
    }
}

// Empty groups, and repeat counts and widths no record can hold: the parse ends the run with a
// report rather than looping idle or overflowing a column count.
TEST(FmtDeathTest, EmptyGroupsAndCountsBeyondARecordEndTheRun) {
    // A single number may go up to 100000 and one pass of the format up to 10^6 in all. Ten times
    // 100000x reaches that total exactly, so the added 1x goes over it. Repeats multiply: 1000 *
    // 1000 of the two-character 'ab' make 2 * 10^6, and seven nested 9s repeat i5 9^7 = 4782969
    // times.
    const char* kSpan = "its repeat counts and widths go beyond what a record can hold";
    struct Case {
        const char* format;
        // The reason is matched as well as the format, since an input can break more than one
        // rule: "(i5,100000(100000()))" must be reported for its empty group and not for its size.
        const char* why;
    } cases[] = {
        {"(i5,())", "an empty group"},
        {"(2( ))", "an empty group"},
        {"(i5,100000(100000()))", "an empty group"},
        {"(i5,2(3(())))", "an empty group"},
        {"(100001x)", "a number is too large"},
        {"(i5,2147483648x)", "a number is too large"},
        {"(i100001)", "a number is too large"},
        {"(f8.100001)", "a number is too large"},
        {"(100001(i5))", "a number is too large"},
        {"(100000x,100000x,100000x,100000x,100000x,100000x,100000x,100000x,100000x,100000x,1x)",
         kSpan},
        {"(100000(100000x))", kSpan},
        {"(i5,100000(100000(i5)))", kSpan},
        {"(9(9(9(9(9(9(9(i5))))))))", kSpan},
        {"(1000(1000('ab')))", kSpan},
        {"(1000(1000(/)),i1)", kSpan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_DEATH(fmt::parse(c.format),
                     "Invalid format \"" + reEscape(c.format) + "\": " + c.why);
    }
}

TEST(FmtParse, CountsUpToTheLimitsAreAccepted) {
    // The blanks are written in full here because i1 follows them.
    EXPECT_EQ(written("(i1,100000x,i1)", {i4(1), i4(2)}), "1" + std::string(100000, ' ') + "2\n");
    // This is exactly the total allowed. Nothing follows the X, so the line stays empty however
    // far the position moved.
    EXPECT_EQ(written("(10(100000x))", {}), "\n"); // 10^6 columns in one pass
    // The 1000 * 1000 slashes end 10^6 lines and the end of the write ends one more.
    EXPECT_EQ(written("(1000(1000(/)))", {}), std::string(1000001, '\n'));
    // Empty parentheses are refused only as a group inside a format. As the whole format they are
    // valid when there are no items.
    EXPECT_EQ(written("()", {}), "\n"); // an empty format writes one empty record
}

TEST(FmtDeathTest, WrongItemKindNamesFormatAndItem) {
    // An item of the wrong type is a mistake in the program and not in its data, so it ends the
    // run. Items are numbered from 1 in the report.
    EXPECT_DEATH(written("(i5)", {r4(1.0f)}), reEscape("\"(i5)\": item 1 is a real"));
    EXPECT_DEATH(written("(i5,f8.2)", {i4(1), i4(2)}),
                 reEscape("\"(i5,f8.2)\": item 2 is an integer"));
    EXPECT_DEATH(written("(a5)", {i8(1)}), reEscape("\"(a5)\": item 1 is an integer"));
    EXPECT_DEATH(written("(3i5)", {i4(1), tx("x")}), reEscape("item 2 is a text"));
    float v[4] = {};
    int n[2] = {};
    // The two elements of the first run use up two of the three descriptors, so the third meets
    // the first element of the second item. The report numbers elements from 1 as well.
    IoItem items[] = {toIoItem(ioRun(n, 2)), toIoItem(ioRun(v, 4))};
    StringRecords out;
    EXPECT_DEATH(fmt::write(fmt::parse("(i2,i2,i2)"), items, 2, out),
                 reEscape("item 2 (element 1) is a real"));
    FStr<4> name;
    IoItem nameItem = toIoItem(name);
    // The field holds a good number, so the text variable is the only thing wrong. A read ends the
    // run for that too, while bad characters in a line come back as IoStat::Error.
    TextRecords in("   12");
    EXPECT_DEATH(fmt::read(fmt::parse("(i5)"), &nameItem, 1, in),
                 reEscape("\"(i5)\": item 1 is a text"));
}

TEST(FmtDeathTest, ItemsLeftWithNoDescriptorForThem) {
    // Going back to a part of the format without a value descriptor would write lines for ever and
    // never use up an item, so the run ends instead. "(i5,('x'))" does have an i5, but reversion
    // returns to the group ('x'), which takes nothing.
    EXPECT_DEATH(written("('abc')", {i4(1)}), reEscape("\"('abc')\""));
    EXPECT_DEATH(written("(i5,('x'))", {i4(1), i4(2)}), reEscape("\"(i5,('x'))\""));
}

// ---------------------------------------------------------------------------------------------
// Field conversions of a read

TEST(FmtReadIntField, Table) {
    struct Case {
        const char* field;
        // Chooses the range to judge by: that of an 8-byte integer when true, of a 4-byte one when
        // false.
        bool eight;
        IoStat stat;
        long long v;
    };
    // Blanks are skipped wherever they stand, so "1 2" is 12 and "- 7" is -7, and a field of
    // blanks alone is 0. A tab is not a blank, and a sign needs a digit after it. The negative
    // range reaches one further than the positive, so -2147483648 must be accepted where
    // 2147483648 is refused.
    const std::vector<Case> cases = {
        {"  1 2   ", false, IoStat::Ok, 12},
        {"    -7  ", false, IoStat::Ok, -7},
        {"    +7  ", false, IoStat::Ok, 7},
        {"- 7", false, IoStat::Ok, -7},
        {"", false, IoStat::Ok, 0},
        {"        ", false, IoStat::Ok, 0},
        {"2147483647", false, IoStat::Ok, 2147483647},
        {"-2147483648", false, IoStat::Ok, -2147483648LL},
        {"2147483648", false, IoStat::Error, 0},
        {"-2147483649", false, IoStat::Error, 0},
        {"2147483648", true, IoStat::Ok, 2147483648LL},
        {"9223372036854775807", true, IoStat::Ok, LLONG_MAX},
        {"-9223372036854775808", true, IoStat::Ok, LLONG_MIN},
        {"9223372036854775808", true, IoStat::Error, 0},
        {"99999999999999999999999", true, IoStat::Error, 0},
        {"     1.5", false, IoStat::Error, 0},
        {"    12ab", false, IoStat::Error, 0},
        {"\t5", false, IoStat::Error, 0},
        {"   -    ", false, IoStat::Error, 0},
        {"+", false, IoStat::Error, 0},
        {"1-2", false, IoStat::Error, 0},
        {"--1", false, IoStat::Error, 0},
        {"1e3", false, IoStat::Error, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.field << "] eight=" << c.eight);
        // The start value is none of the expected ones, so a read that reports Ok without storing
        // anything fails, even for a field that reads as 0.
        long long v = -999;
        EXPECT_EQ(fmt::readIntField(c.field, v, c.eight), c.stat);
        // What v holds after an error is left open here.
        if (c.stat == IoStat::Ok) {
            EXPECT_EQ(v, c.v);
        }
    }
}

// The expected value as a float literal and as a double literal: each is the nearest value of
// its type to the decimal number.
#define BOTH(x) x##f, x

// d is the number of implied decimals, used when the field has no point. f and v are filled
// together by BOTH, which pastes an f onto the literal, so the number must be written with a
// point: 150.0 works, 150 would not compile.
struct RealIn {
    const char* field;
    int d;
    IoStat stat;
    float f;
    double v;
};

const std::vector<RealIn>& realInCases() {
    // Without a point the last d digits are decimals, and an exponent applies on top of that: "
    // 15-1" with d = 2 is 15 * 10^(-1 - 2) = 0.015. With a point d is ignored, so " 1.5E+1 " with
    // d = 3 is 15. The exponent may come without a letter, and a letter without digits counts as
    // 0, but a sign without digits is an error.
    static const std::vector<RealIn> cases = {
        {"     150", 2, IoStat::Ok, BOTH(1.5)},
        {"    1.50", 2, IoStat::Ok, BOTH(1.5)},
        {"   1 5 0", 2, IoStat::Ok, BOTH(1.5)},
        {"     1 5", 2, IoStat::Ok, BOTH(0.15)},
        {"     150", 0, IoStat::Ok, BOTH(150.0)},
        {"  1.9835", 0, IoStat::Ok, BOTH(1.9835)},
        {"    85", 2, IoStat::Ok, BOTH(0.85)},
        {"         5", 6, IoStat::Ok, BOTH(0.000005)},
        {"      100000", 5, IoStat::Ok, BOTH(1.0)},
        {" 1.5e1  ", 0, IoStat::Ok, BOTH(15.0)},
        {" 1.5E+1 ", 3, IoStat::Ok, BOTH(15.0)}, // a point overrides d
        {"1.5d-1", 0, IoStat::Ok, BOTH(0.15)},
        {"1.5D1", 0, IoStat::Ok, BOTH(15.0)},
        {"1.5+2", 0, IoStat::Ok, BOTH(150.0)},
        {"1.5-2", 0, IoStat::Ok, BOTH(0.015)},
        {"  15e1", 1, IoStat::Ok, BOTH(15.0)}, // implied decimals also with an exponent
        {"  15-1", 2, IoStat::Ok, BOTH(0.015)},
        {"1.5e", 0, IoStat::Ok, BOTH(1.5)}, // a letter without digits: exponent 0
        {"1.5 e 1", 0, IoStat::Ok, BOTH(15.0)},
        {"-1.25", 0, IoStat::Ok, BOTH(-1.25)},
        {"  -125", 2, IoStat::Ok, BOTH(-1.25)},
        {"+.5", 0, IoStat::Ok, BOTH(0.5)},
        {"5.", 3, IoStat::Ok, BOTH(5.0)},
        {"", 2, IoStat::Ok, BOTH(0.0)},
        {"        ", 2, IoStat::Ok, BOTH(0.0)},
        {"   abc  ", 0, IoStat::Error, BOTH(0.0)},
        {" 1.2.3  ", 0, IoStat::Error, BOTH(0.0)},
        {"   -    ", 0, IoStat::Error, BOTH(0.0)},
        {"+", 0, IoStat::Error, BOTH(0.0)},
        {".", 0, IoStat::Error, BOTH(0.0)},
        {"-.", 0, IoStat::Error, BOTH(0.0)},
        {"e5", 0, IoStat::Error, BOTH(0.0)},
        {"1.5e+", 0, IoStat::Error, BOTH(0.0)},
        {"1.5e1x", 0, IoStat::Error, BOTH(0.0)},
        {"1.5e1.0", 0, IoStat::Error, BOTH(0.0)},
        {"1.5ee1", 0, IoStat::Error, BOTH(0.0)},
        {"1,5", 0, IoStat::Error, BOTH(0.0)},
        {"\t1.5", 0, IoStat::Error, BOTH(0.0)},
        {"Inf", 0, IoStat::Error, BOTH(0.0)},
        {"1.5q1", 0, IoStat::Error, BOTH(0.0)},
    };
    return cases;
}

// The type of the variable passed selects the conversion, so the same table is read once into
// floats here and once into doubles in the next test.
TEST(FmtReadRealField, FourByte) {
    for (const RealIn& c : realInCases()) {
        SCOPED_TRACE(testing::Message() << "[" << c.field << "] d=" << c.d);
        float v = -999.f;
        EXPECT_EQ(fmt::readRealField(c.field, c.d, v), c.stat);
        if (c.stat == IoStat::Ok) {
            // The comparison is exact: the conversion has to give the float nearest to the decimal
            // number, not one close to it.
            EXPECT_EQ(v, c.f);
        }
    }
}

TEST(FmtReadRealField, EightByte) {
    for (const RealIn& c : realInCases()) {
        SCOPED_TRACE(testing::Message() << "[" << c.field << "] d=" << c.d);
        double v = -999.0;
        EXPECT_EQ(fmt::readRealField(c.field, c.d, v), c.stat);
        if (c.stat == IoStat::Ok) {
            // Held against the double literal, this also fails if the value was first narrowed to
            // a float, since 0.15f and 0.15 are different numbers.
            EXPECT_EQ(v, c.v);
        }
    }
}

// Beyond the range of its type a value does not fit its field: a read error. Each type has its
// own range; implied decimals apply before the range is judged.
TEST(FmtReadRealField, BeyondTheRangeOfTheType) {
    // Each type has its own status and value, as one field can be too large for a float and still
    // fit a double. The value counts only where the status is Ok.
    struct Case {
        const char* field;
        int d;
        IoStat statF;
        float f;
        IoStat statD;
        double v;
    };
    const float maxF = std::numeric_limits<float>::max();
    const IoStat Ok = IoStat::Ok, Err = IoStat::Error;
    // The point in "1.e39" switches off d = 2, so the number stays too large for a float, while
    // "1e40" without a point becomes 1e38 and fits. Only the upper end is an error: 1e-50 lies
    // below the smallest float and reads as 0 with Ok.
    const std::vector<Case> cases = {
        {"    1e99", 0, Err, 0, Ok, 1e99},
        {"   -1e99", 0, Err, 0, Ok, -1e99},
        {"  1.e39 ", 2, Err, 0, Ok, 1e39},
        {"    1e40", 2, Ok, 1e38f, Ok, 1e38}, // 1 x 10^(40 - 2)
        {"3.4028235e38", 0, Ok, maxF, Ok, 3.4028235e38},
        {"   3.5+38", 0, Err, 0, Ok, 3.5e38},
        {"  1.e308", 0, Err, 0, Ok, 1e308},
        {"  1.e309", 0, Err, 0, Err, 0},
        {"  -1d400", 0, Err, 0, Err, 0},
        {"  1.e-50", 0, Ok, 0.0f, Ok, 1e-50},
        // the least value above 0 (below the normal range of a float)
        {" 1.4e-45", 0, Ok, std::numeric_limits<float>::denorm_min(), Ok, 1.4e-45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.field << "] d=" << c.d);
        float f = -999.f;
        EXPECT_EQ(fmt::readRealField(c.field, c.d, f), c.statF);
        if (c.statF == IoStat::Ok) {
            EXPECT_EQ(f, c.f);
        }
        double v = -999.0;
        EXPECT_EQ(fmt::readRealField(c.field, c.d, v), c.statD);
        if (c.statD == IoStat::Ok) {
            EXPECT_EQ(v, c.v);
        }
    }
    // Through a whole read: the field is reported like any bad field.
    float a = 0, b = 0;
    IoItem items[] = {toIoItem(a), toIoItem(b)};
    // Two fields of eight columns: the first is good, the second too large for a float.
    TextRecords in("     2.5    1e99\nnext");
    std::string err;
    EXPECT_EQ(fmt::read(fmt::parse("(2f8.0)"), items, 2, in, &err), IoStat::Error);
    // Fields are stored as they are read, so an item before the bad one keeps its new value
    // although the whole read reports an error.
    EXPECT_EQ(a, 2.5f);
    EXPECT_NE(err.find("1e99"), std::string::npos) << err;
    EXPECT_NE(err.find("item 2"), std::string::npos) << err;
}

TEST(FmtReadRealField, SignOfZeroIsKept) {
    float f = 1.f;
    EXPECT_EQ(fmt::readRealField("  -0.0", 1, f), IoStat::Ok);
    EXPECT_EQ(f, 0.f);
    // -0.0 and 0.0 compare equal, so the check before this one says nothing about the sign.
    EXPECT_TRUE(std::signbit(f));
}

TEST(FmtReadRealField, FloatIsRoundedOnceFromTheDigits) {
    // Just below the midpoint between 1 + 2^-23 and 1 + 2^-22. Rounded straight to float this
    // is 1 + 2^-23; through double it would become the midpoint and then round to even,
    // 1 + 2^-22.
    const float want = 1.00000011920928955078125f;
    // The midpoint is 1.000000178813934326171875 and the field is 10^-25 less. Doubles near 1 are
    // about 2 * 10^-16 apart, so a double cannot tell the two numbers apart.
    float v = 0;
    EXPECT_EQ(fmt::readRealField("1.0000001788139343261718749", 0, v), IoStat::Ok);
    EXPECT_EQ(v, want);
    // Cleared so that the second check cannot pass on the result of the first.
    v = 0;
    // The same 26 digits without a point: d = 25 puts it after the first digit, so implied
    // decimals must not cost a second rounding either.
    EXPECT_EQ(fmt::readRealField("10000001788139343261718749", 25, v), IoStat::Ok);
    EXPECT_EQ(v, want);
}

TEST(FmtDeathTest, ConversionsDoNotTripFloatingPointTraps) {
    // The statement runs in a child process, so whatever runtimeSetup changes does not reach the
    // other tests. A floating-point trap would end the child by a signal and a wrong value by code
    // 3, so only code 0 passes. The numbers are below the normal range of their type or too small
    // for it altogether, and include "1" with 45 implied decimals.
    EXPECT_EXIT(
        {
            runtimeSetup();
            float f = 1;
            double d = 1;
            std::string s;
            bool ok = fmt::readRealField("1e-40", 0, f) == IoStat::Ok && f > 0.f &&
                      fmt::readRealField("1e-50", 0, f) == IoStat::Ok && f == 0.f &&
                      fmt::readRealField("    1", 45, f) == IoStat::Ok &&
                      fmt::readRealField("1e-320", 0, d) == IoStat::Ok && d > 0.0 &&
                      fmt::readRealField("1e-400", 0, d) == IoStat::Ok && d == 0.0;
            fmt::putReal(s, 4.9e-324, 10, 3);
            fmt::putReal(s, (double)1e-45f, 10, 3);
            ok = ok && s == "     0.000     0.000";
            std::_Exit(ok ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------------
// Formatted reads

// Lines to read from, and what is left after a read.
struct Source {
    explicit Source(std::string t) : text(std::move(t)), in(text) {}
    // Reads on from where the last read stopped, so its result tells how many lines that read
    // took. Whatever is not Ok counts as "<end>".
    std::string nextLine() {
        std::string_view l;
        return in.next(l) == IoStat::Ok ? std::string(l) : std::string("<end>");
    }
    // Must stay declared before in: members are initialised in the order of their declaration, and
    // in is built from text.
    std::string text;
    TextRecords in;
};

TEST(FmtRead, OneFieldTable) {
    struct Case {
        const char* format;
        const char* line;
        // Does two jobs: its kind chooses the type of variable to read into, and its value is the
        // result wanted.
        Val expect;
        IoStat stat;
    };
    // A field is only the columns of its descriptor. "(f4.1)" takes "   1" from "   12345", and
    // the implied decimal makes it 0.1. An empty line reads as blanks and so as 0. The same digits
    // are an error for a 4-byte integer and good for an 8-byte one.
    const std::vector<Case> cases = {
        {"(f8.2)", "     150", r4(1.5f), IoStat::Ok},
        {"(f8.2)", "     1 5", r4(0.15f), IoStat::Ok},
        {"(f8.2)", "", r4(0.f), IoStat::Ok},
        {"(f8.2)", "    1.50", r8(1.5), IoStat::Ok},
        {"(f8.0)", "     150", r4(150.f), IoStat::Ok},
        {"(f8.0)", "  1.9835", r4(1.9835f), IoStat::Ok},
        {"(f8.0)", " 1.5e1  ", r4(15.f), IoStat::Ok},
        {"(f6.2)", "    85", r4(0.85f), IoStat::Ok},
        {"(f10.6)", "         5", r4(0.000005f), IoStat::Ok},
        {"(f12.5)", "      100000", r8(1.0), IoStat::Ok},
        {"(f8.0)", "   1.2.3", r4(0.f), IoStat::Error},
        {"(f8.0)", "   abc  ", r4(0.f), IoStat::Error},
        {"(f4.1)", "   12345", r4(0.1f), IoStat::Ok},  // only the four columns: "   1"
        {"(f4.0)", "  1234567", r4(12.f), IoStat::Ok}, // characters beyond the format ignored
        {"(i8)", "  1 2   ", i4(12), IoStat::Ok},
        {"(i8)", "    -7  ", i4(-7), IoStat::Ok},
        {"(i8)", "    +7  ", i4(7), IoStat::Ok},
        {"(i8)", "     1.5", i4(0), IoStat::Error},
        {"(i8)", "    12ab", i4(0), IoStat::Error},
        {"(i5)", "", i4(0), IoStat::Ok},
        {"(i3)", "12345", i4(123), IoStat::Ok},
        {"(2x,i3)", "ab 42", i4(42), IoStat::Ok}, // X skips columns whatever they hold
        {"(i10)", "2147483648", i4(0), IoStat::Error},
        {"(i10)", "2147483648", i8(2147483648LL), IoStat::Ok},
        {"(I3)", " 7", i4(7), IoStat::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " [" << c.line << "]");
        // A copy, so that reading into it leaves c.expect untouched for the comparison.
        std::vector<Val> vals = {c.expect};
        Val& v = vals[0];
        // All four numbers are overwritten while the kind stays. No case expects -999, so an item
        // that was not stored is noticed.
        v.i4 = -999;
        v.i8 = -999;
        v.r4 = -999.f;
        v.r8 = -999.0;
        std::vector<IoItem> items = itemsOf(vals);
        Source src(std::string(c.line) + "\nnext");
        std::string err;
        // Fatal, unlike the other checks, because the value means nothing once the status is
        // wrong. The cases after it are then not run.
        ASSERT_EQ(fmt::read(fmt::parse(c.format), items.data(), 1, src.in, &err), c.stat);
        EXPECT_EQ(src.nextLine(), "next"); // the file stands after the line read, also on error
        if (c.stat != IoStat::Ok) {
            EXPECT_FALSE(err.empty());
            // After an error only the message and the position in the file are checked, not the
            // variable.
            continue;
        }
        // Only the member that the item pointed at was read; the others still hold -999.
        switch (v.kind) {
        case IoItem::I4:
            EXPECT_EQ(v.i4, c.expect.i4);
            break;
        case IoItem::I8:
            EXPECT_EQ(v.i8, c.expect.i8);
            break;
        case IoItem::R4:
            EXPECT_EQ(v.r4, c.expect.r4);
            break;
        case IoItem::R8:
            EXPECT_EQ(v.r8, c.expect.r8);
            break;
        case IoItem::Text:
            break;
        }
    }
}

TEST(FmtRead, TextFieldTable) {
    struct Case {
        const char* format;
        std::string line;
        // The length of the variable, which together with w decides which columns are kept.
        int len;
        std::string expected;
    };
    const std::string cols24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
    // With w = 24 and a variable of 12, columns 13 to 24 are kept. A line of 20 characters is
    // first filled up to 24 with blanks, so the variable gets the eight letters M to T and four
    // blanks. With w = 5 the five characters go to the left and the rest is blank.
    const std::vector<Case> cases = {
        {"(a12)", "ABC", 12, "ABC         "},
        {"(a24)", cols24, 12, "MNOPQRSTUVWX"}, // w >= length: the rightmost characters
        {"(a24)", cols24.substr(0, 20), 12, "MNOPQRST    "}, // padding of a short line counts
        {"(a12)", cols24, 12, "ABCDEFGHIJKL"},
        {"(a5)", cols24, 12, "ABCDE       "}, // w < length: left-aligned, padded
        {"(a)", cols24, 12, "ABCDEFGHIJKL"},  // no w: the variable's length
        {"(a)", "AB", 4, "AB  "},
        {"(a12)", "  lead", 12, "  lead      "}, // no trimming
        {"(a3)", "\tb c", 3, "\tb "},            // a tab is an ordinary character
        {"(3x,a2)", "abcdefg", 2, "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " [" << c.line << "]");
        // Filled with '?' so that a position the read should have padded, but did not touch, shows
        // up.
        std::string var((size_t)c.len, '?');
        // The item is put together by hand because the length varies from case to case, while the
        // length of an FStr is fixed at compile time.
        IoItem it{IoItem::Text, var.data(), c.len, 1, 0};
        TextRecords in(c.line);
        EXPECT_EQ(fmt::read(fmt::parse(c.format), &it, 1, in), IoStat::Ok);
        EXPECT_EQ(var, c.expected);
    }
}

TEST(FmtRead, ShortLineReadsAsBlanks) {
    int year = -1;
    FStr<12> id = "xxxxxxxxxxxx";
    float v[12];
    // None of these columns are in the line, so the variables must be set to 0 and not left at -1.
    for (float& x : v) x = -1.f;
    IoItem items[] = {toIoItem(year), toIoItem(id), toIoItem(ioRun(v, 12))};
    // The line has 8 columns: four for the year, one skipped, and the id begins in column 6 with
    // only three characters there. The twelve number fields lie wholly past the end, and must not
    // be taken from the next line.
    Source src("2001 ID1\nnext");
    EXPECT_EQ(fmt::read(fmt::parse("(i4,1x,a12,12f8.0)"), items, 3, src.in), IoStat::Ok);
    EXPECT_EQ(year, 2001);
    EXPECT_EQ(id.str(), "ID1         ");
    for (float x : v) EXPECT_EQ(x, 0.f);
    EXPECT_EQ(src.nextLine(), "next");
}

TEST(FmtRead, TextsOfTheirOwnLengths) {
    FStr<12> a, c;
    FStr<24> b;
    float q = -1.f;
    IoItem items[] = {toIoItem(a), toIoItem(b), toIoItem(c), toIoItem(q)};
    // The line ends after 20 columns, inside the second text, which covers columns 13 to 36. The
    // third text starts at column 37 and the number at column 63, so both are read from blanks
    // alone.
    TextRecords in("ID0001      Upper Ri");
    EXPECT_EQ(fmt::read(fmt::parse("(a12,a24,a12,1x,12x,1x,f8.0)"), items, 4, in), IoStat::Ok);
    EXPECT_EQ(a.str(), "ID0001      ");
    EXPECT_EQ(b.str(), "Upper Ri                ");
    EXPECT_EQ(c.str(), std::string(12, ' '));
    EXPECT_EQ(q, 0.f);
}

// A field of `w` columns holding `s` right-aligned.
std::string col(const std::string& s, size_t w) { return std::string(w - s.size(), ' ') + s; }

TEST(FmtRead, SlashAndReversionTakeFurtherLines) {
    // 25 values k + 0.5: ten on the first line after the name and year, ten, then five.
    auto value = [](int k) { return col(std::to_string(k) + ".500000", 10); };
    std::string lines[3];
    // Eighteen columns: twelve for the name, one skipped, four for the year and one skipped.
    lines[0] = "BASIN        1999 ";
    // The values carry their own point, so the six implied decimals of f10.6 do not apply to them.
    for (int k = 0; k < 25; ++k) lines[k < 10 ? 0 : k < 20 ? 1 : 2] += value(k);
    Source src(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\nafter\n");
    FStr<12> name;
    int year = 0;
    double v[25];
    IoItem items[] = {toIoItem(name), toIoItem(year), toIoItem(ioRun(v, 25))};
    // The '/' takes the second line for the group's ten values. With five values left the format
    // goes back to the group alone, so the third line is read without a name and a year.
    EXPECT_EQ(fmt::read(fmt::parse("(a12,1x,i4,1x,10f10.6/(10f10.6))"), items, 3, src.in),
              IoStat::Ok);
    EXPECT_EQ(name, "BASIN");
    EXPECT_EQ(year, 1999);
    for (int k = 0; k < 25; ++k) EXPECT_EQ(v[k], k + 0.5) << k;
    EXPECT_EQ(src.nextLine(), "after");
}

TEST(FmtRead, ReversionWithoutGroupStartsAgain) {
    float v[12];
    IoItem it = toIoItem(ioRun(v, 12));
    // The first line gets the values 1 to 10 and the second only 11 and 12, which leaves eight
    // fields of the second pass unused.
    std::string l1, l2 = col("11.", 8) + col("12.", 8);
    for (int k = 1; k <= 10; ++k) l1 += col(std::to_string(k) + ".", 8);
    Source src(l1 + "\n" + l2 + "\nthird");
    // Without a group in the format the reversion starts at its beginning, and each new pass takes
    // a new line.
    EXPECT_EQ(fmt::read(fmt::parse("(10f8.0)"), &it, 1, src.in), IoStat::Ok);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(v[k], (float)(k + 1)) << k;
    // Exactly two lines were used: the unused fields of the second pass do not draw in a further
    // line.
    EXPECT_EQ(src.nextLine(), "third");
}

TEST(FmtRead, LinesConsumedAndEnd) {
    struct Case {
        const char* format;
        std::string text;
        int nItems;
        IoStat stat;
        std::string next; // the next line left, "<end>" when none
        // The variables after the read, where -1 stands for one that was not stored.
        std::vector<int> values;
    };
    // A value read before the file ended is kept, so "(i5,/)" on a single line gives 5 together
    // with End, because the '/' still asks for a line. In "(i5,i5/i5)" two items are satisfied by
    // the first line, yet the '/' takes the second before the read stops at the next i5, so "
    // 4" is what is left.
    const std::vector<Case> cases = {
        {"(i5)", "", 1, IoStat::End, "<end>", {-1}},
        {"(i5)", "", 0, IoStat::End, "<end>", {}},
        {"(i5)", "a\nb", 0, IoStat::Ok, "b", {}}, // a read of nothing takes a line
        {"(/)", "a\nb\nc", 0, IoStat::Ok, "c", {}},
        {"(i5,/)", "    5\nx\ny", 1, IoStat::Ok, "y", {5}}, // the trailing '/' takes a line
        {"(i5,/)", "    5", 1, IoStat::End, "<end>", {5}},
        {"(i5/i5)", "    5\n    6", 2, IoStat::Ok, "<end>", {5, 6}},
        {"(i5/i5)", "    5", 2, IoStat::End, "<end>", {5, -1}},
        {"(i5)", "    5", 2, IoStat::End, "<end>", {5, -1}}, // reversion needs a line
        {"(i5,i5/i5)", "    1    2\n    3\n    4", 2, IoStat::Ok, "    4", {1, 2}},
        {"(i2,i2)", " 1 x\nnext", 2, IoStat::Error, "next", {1, -1}},
        {"(i2)", " 1\n x\nnext", 2, IoStat::Error, "next", {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " [" << c.text << "]");
        std::vector<int> v((size_t)c.nItems, -1);
        IoItem it = toIoItem(ioRun(v.data(), c.nItems));
        Source src(c.text);
        // With no variables the item count is 0, so the empty run in it is not passed on as an
        // item.
        EXPECT_EQ(fmt::read(fmt::parse(c.format), &it, c.nItems ? 1 : 0, src.in), c.stat);
        EXPECT_EQ(v, c.values);
        EXPECT_EQ(src.nextLine(), c.next);
    }
}

TEST(FmtRead, ErrorDescribesTheField) {
    int v = 0;
    IoItem it = toIoItem(v);
    TextRecords in("    12ab");
    std::string err;
    EXPECT_EQ(fmt::read(fmt::parse("(i8)"), &it, 1, in, &err), IoStat::Error);
    // The message has to quote both the field's characters and the format, so that a bad line can
    // be traced to the read that met it.
    EXPECT_NE(err.find("12ab"), std::string::npos) << err;
    EXPECT_NE(err.find("(i8)"), std::string::npos) << err;
}

TEST(FmtRead, QuotedTextInAReadFormatIsAnError) {
    int v = 0;
    IoItem it = toIoItem(v);
    // The line begins with the very text that the format quotes, and the read is still refused:
    // such a text is not matched against the input.
    TextRecords in("x=  5");
    std::string err;
    // The parse accepts this format because it is good for a write. The read then returns an error
    // to its caller, where a malformed format would end the run.
    EXPECT_EQ(fmt::read(fmt::parse("('x=',i3)"), &it, 1, in, &err), IoStat::Error);
    EXPECT_FALSE(err.empty());
}

} // namespace
