// Number conversions: the checked conversion of a value read from a file to an integer.
#include <gtest/gtest.h>

#include <limits>

#include "platform/numeric.h"

namespace {

// The range test applies to the converted value: 2147483647.9 truncates to the largest integer and
// fits, while 2147483647.5 rounds up to 2147483648 and does not. Halves round away from zero, so
// -2.5 gives -3. Infinities and NaN are refused.
TEST(Numeric, IntFromFileTruncatesOrRoundsWithinTheIntegerRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        bool round;
        bool fits;
        int i;
    } cases[] = {
        {2.7, false, true, 2},
        {-2.7, false, true, -2},
        {2.5, true, true, 3},
        {-2.5, true, true, -3},
        {0.49, true, true, 0},
        {2147483647.0, false, true, 2147483647},
        {2147483647.9, false, true, 2147483647},
        {2147483648.0, false, false, 0},
        {-2147483648.0, false, true, -2147483647 - 1},
        {-2147483648.9, false, true, -2147483647 - 1},
        {-2147483649.0, false, false, 0},
        {2147483647.4, true, true, 2147483647},
        {2147483647.5, true, false, 0},
        {-2147483648.4, true, true, -2147483647 - 1},
        {-2147483648.5, true, false, 0},
        {1e20, false, false, 0},
        {-1e20, true, false, 0},
        {(double)3.0e38f, false, false, 0},
        {inf, false, false, 0},
        {-inf, true, false, 0},
        {nan, false, false, 0},
        {nan, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << (c.round ? " rounded" : " truncated"));
        // A start value that no case expects as its result, so a write on refusal would show.
        int i = 12345;
        EXPECT_EQ(intFromFile(c.x, i, c.round), c.fits);
        EXPECT_EQ(i, c.fits ? c.i : 12345); // unchanged when it does not fit
    }
    // A 4-byte real goes through the same test.
    int i = 0;
    // The rounding argument is left at its default here. 1.0e9 is exact in a 4-byte real, so the
    // integer can be compared exactly; 1.0e10 is beyond the integer range.
    EXPECT_TRUE(intFromFile(1.0e9f, i));
    EXPECT_EQ(i, 1000000000);
    EXPECT_FALSE(intFromFile(1.0e10f, i));
}

} // namespace
