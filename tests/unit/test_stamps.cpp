// Date and time stamps.
#include <gtest/gtest.h>

#include "control/control.h"

namespace {
// FVec counts from 1, so year, month and day sit at indices 1, 2 and 3 as dattim_ms and
// dattim_string take them.
FVec<int, 3> date(int y, int m, int d) {
    FVec<int, 3> v;
    v(1) = y, v(2) = m, v(3) = d;
    return v;
}
// The fourth element holds hundredths of a second, not milliseconds: 45 here stands for 450 ms.
FVec<int, 4> time(int h, int mi, int s, int hs) {
    FVec<int, 4> v;
    v(1) = h, v(2) = mi, v(3) = s, v(4) = hs;
    return v;
}
} // namespace

TEST(Stamps, MillisecondsFrom2020) {
    struct Case {
        int y, m, d, h, mi, s, hs;
        long long ms;
    } cases[] = {
        {2020, 1, 1, 0, 0, 0, 0, 0},
        // 366 days of 2020, 255 of 2021, 7 h 40 min 3.45 s.
        {2021, 9, 13, 7, 40, 3, 45, 53682003450LL},
        // 29 February counts: 1 March 2020 is day 60 of the year.
        {2020, 3, 1, 0, 0, 0, 0, 60LL * 86400000LL},
        {2020, 2, 29, 0, 0, 0, 0, 59LL * 86400000LL},
        // Before 2020 the count is negative.
        {2019, 12, 31, 0, 0, 0, 0, -86400000LL},
    };
    // The second case adds up as 621 days * 86400000 = 53654400000, plus 27603450 for 07:40:03.45.
    for (const auto& c : cases)
        EXPECT_EQ(dattim_ms(date(c.y, c.m, c.d), time(c.h, c.mi, c.s, c.hs)), c.ms) << c.y << c.m;
}

TEST(Stamps, TextAndLeapYears) {
    FStr<23> text;
    dattim_string(date(2021, 9, 13), time(7, 40, 3, 45), text);
    // The 45 hundredths print as three decimals, .450.
    EXPECT_EQ(text, "2021-09-13 07:40:03.450");
    EXPECT_TRUE(isleapyear(2020));
    // Century years are leap only when 400 divides them, hence 2000 but not 1900.
    EXPECT_TRUE(isleapyear(2000));
    EXPECT_FALSE(isleapyear(2021));
    EXPECT_FALSE(isleapyear(1900));
}

TEST(Stamps, ClockGivesAPlausibleStamp) {
    FVec<int, 3> d;
    FVec<int, 4> t;
    dattim(d, t);
    EXPECT_GE(d(1), 2020);
    EXPECT_GE(d(2), 1);
    EXPECT_LE(d(2), 12);
    EXPECT_GE(t(4), 0);
    EXPECT_LE(t(4), 99);
}
