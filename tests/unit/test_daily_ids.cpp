// The daily pattern type of a station from its daily ID (datinp_dailytype). Each station reader
// keeps one case of its own, which shows that it passes the left-adjusted daily ID and the
// station's own ID and stores what comes back.
#include <gtest/gtest.h>

#include <string>

#include "control/control.h"

TEST(DailyIds, PatternTypeFollowsTheDailyId) {
    struct Case {
        const char* own;   // the station's own ID
        const char* daily; // its daily ID, left-adjusted
        int type;
        const char* kept; // the daily ID afterwards
    } cases[] = {
        {"S1", "", 0, ""},
        {"S1", "X9", 2, "X9"}, // any other ID
        {"S1", "S1", 1, "S1"}, // the station's own ID
        {"S1", "-1", -1, "-1"},
        {"S1", "0", 0, "0"},
        {"S1", "3", 3, "S1"}, // "3" and "4" also take the station's own ID
        {"S1", "4", 4, "S1"},
        {"S1", "5", 2, "5"},     // a code of the reservoirs alone; here an ID like any other
        {"S1", "-1X", 2, "-1X"}, // the codes are whole IDs
        {"S1", "30", 2, "30"},
        // Each test overrides the one before it: the own-ID test the blank and not-blank ones,
        // the codes the own-ID test.
        {"", "", 1, ""},
        {"-1", "-1", -1, "-1"},
        {"0", "0", 0, "0"},
        {"3", "3", 3, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("own '") + c.own + "' daily '" + c.daily + "'");
        const FStr<12> own = c.own;
        FStr<12> daily = c.daily;
        int type = -9;
        datinp_dailytype(own, daily, type);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(daily, FStr<12>(c.kept));
    }
}
