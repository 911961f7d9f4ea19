// The common output header: every header kind line by line, the output description table, the
// study period by year type, and the run stamp with its blank-padded fields.
#include "support.h"

#include "control/control.h"
#include "reports/reports.h"

using testsupport::has;
using testsupport::lines;
using testsupport::pad;

namespace {
// The line is 82 characters wide: the comment mark, a blank and 80 underscores. The padded title
// lines have the same width.
const std::string kRule80 = "# " + std::string(80, '_');
const std::string kTitle1 = "Basin test data set";
const std::string kTitle2 = "Second title line";
// 5 March 2031 at 07:04:09.
const LocalTime kWhen = {2031, 3, 5, 7, 4, 9, 0};

// Builds the line that names the output file: 2 + 10 + 1 + 50 = 63 characters. The blank in front
// of the description lies inside the 50. An empty slot of the table therefore shows as the mark
// and 61 blanks, as slots 68 and 70 below expect.
std::string nameLine(const char* suffix, const char* description) {
    return "# " + pad(suffix, 10) + " " + pad(std::string(" ") + description, 50);
}
} // namespace

class Outtop : public testsupport::ModelTest {
  protected:
    // The order matters. The base fixture comes first, and names.cyr1 is set before year2 and year
    // because both are given it. The start year must also stand before year is called. The month
    // names that the yearly table prints come from this year2 call, while xmon only fills an
    // argument place.
    void SetUp() override {
        ModelTest::SetUp();
        fixLocalTime(&kWhen);
        sy1c.headin1(1) = kTitle1;
        sy1c.headin1(2) = kTitle2;
        charx.ver = "17.0.3";
        charx.vdate = "2021/09/12";
        names.cyr1 = "  WYR";
        FVec<FStr<4>, 12> xmon;
        year2(ind.nlog, sy1.mthday, xmon, charx.xmonam, names.cyr1, daycom.imstr);
        ind.iystr = 1950;
        ind.iyend = 2005;
        year(ind.iystr, sy1.iyrmo, sy1.imomo, names.cyr1);
        names.cunitm = "  CFS";
        names.cunitd = "  cfs";
        names.cunitd2 = " ACFT";
        names.cunitdx = "   AF";
    }
    void TearDown() override {
        fixLocalTime(nullptr);
        ModelTest::TearDown();
    }
    // The lines outtop writes for kind itype and slot nx.
    std::vector<std::string> header(int itype, int nx) {
        const std::string f = path("out.txt");
        // Replace starts the file afresh, so a test may call header several times and each result
        // holds one block only. EXPECT is used because ASSERT cannot return from a function that
        // yields a value. The unit is closed before the file is read back.
        EXPECT_EQ(io::open(30, f, io::Status::Replace), IoStat::Ok);
        outtop(30, itype, nx);
        io::close(30);
        return lines(testsupport::readFile(f));
    }
};

TEST_F(Outtop, StandardHeader) {
    const std::vector<std::string> want = {
        "#",
        kRule80,
        nameLine("*.xdd", "Diversion Summary"),
        "#",
        "# " + pad(kTitle1, 80),
        "# " + pad(kTitle2, 80),
        "#",
        "# Wadimora Version: 17.0.3   Date = 2021/09/12)",
        // Day in 3 columns, the other fields in 2, blank padded; the year modulo 100.
        "# Run date:           5/ 3/31  7: 4: 9",
        "# Time Step:         Monthly ",
        "# ",
        kRule80,
    };
    EXPECT_EQ(header(1, 16), want);
    // The suffix and seven blanks before the description.
    EXPECT_EQ(want[2].substr(0, 31), "# *.xdd       Diversion Summary");

    // Kind 2 adds the period table of the current year.
    std::vector<std::string> want2 = want;
    // With a start year of 1950 the water year opens in October 1949, so the table shows 10 1949
    // to 9 2005. The unit is the text that SetUp put in names.cunitd2.
    for (const char* l :
         {"#", "# MoB  YrB       MoE  YrE Unit YTyp", "# ___ ____      ____ ____ ____ ____",
          "   10 1949         9 2005 ACFT  WYR"})
        want2.push_back(l);
    want2[2] = nameLine("*.xsj", "San Juan RIP");
    daycom.iday = 1;
    want2[9] = "# Time Step:         Daily   ";
    EXPECT_EQ(header(2, 39), want2);
}

TEST_F(Outtop, YearlyTableHeader) {
    std::string months = "# Yr Station ID  ";
    for (const char* m :
         {"OCT", "NOV", "DEC", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP"})
        months += "    " + pad(m, 4);
    months += "   TOTAL";
    std::string under = "#___ ____________";
    // Thirteen rules for twelve months and the total. Each is 8 characters wide, like the month
    // headings of four blanks and a four-character name, so the columns line up.
    for (int i = 0; i < 13; ++i) under += " _______";
    const std::vector<std::string> want = {
        "# ",
        kRule80,
        "#",
        nameLine("*.Ysc", "Stream Comparison Report"),
        "#",
        "# " + pad(kTitle1, 80),
        "# " + pad(kTitle2, 80),
        "#",
        "# Wadimora Version:  17.0.3   (2021/09/12)",
        "# Run date and time:     5/ 3/31  7: 4: 9",
        "# Time Step:         Monthly ",
        "# ",
        kRule80,
        months,
        under,
        // Water year: October of the year before the start to September of the last year.
        "   10/1949  -      9/2005  CFS  WYR",
    };
    EXPECT_EQ(charx.xmonam(1), "OCT "); // the month names the calendar set
    EXPECT_EQ(header(0, 54), want);
}

// Both daily kinds share every line but the last, where the unit is names.cunitd for -1 and
// names.cunitdx for -2. A day heading takes 8 characters and the total 10, matching the
// underscores below.
TEST_F(Outtop, DailyTableHeaders) {
    std::string days = "# Yr  Mo Station ID  ";
    for (int d = 1; d <= 31; ++d) {
        char b[16];
        std::snprintf(b, sizeof b, "    (%2d)", d);
        days += b;
    }
    days += "     TOTAL";
    std::string under = "#___ ___ ____________";
    for (int i = 0; i < 31; ++i) under += " _______";
    under += " _________";
    for (int itype : {-1, -2}) {
        const std::vector<std::string> want = {
            "# ",
            kRule80,
            nameLine("*.xtp", "Temporary Data File"),
            "#",
            "# " + pad(kTitle1, 80),
            "# " + pad(kTitle2, 80),
            "#",
            "# Wadimora Version:  17.0.3   (2021/09/12)",
            "# Run date and time:     5/ 3/31  7: 4: 9",
            "# Time Step:         Monthly ",
            "# ",
            kRule80,
            days,
            under,
            itype == -1 ? "   10/1949  -      9/2005  cfs  WYR"
                        : "   10/1949  -      9/2005   AF  WYR",
        };
        EXPECT_EQ(header(itype, 48), want) << itype;
    }
}

TEST_F(Outtop, PeriodByYearTypeSlotsAndKinds) {
    struct Case {
        const char* cyr1;
        const char* period;
    };
    const Case cases[] = {{"  IYR", "   11/1949  -     10/2005  CFS  IYR"},
                          {"  CYR", "    1/1950  -     12/2005  CFS  CYR"}};
    // Only the year type changes here and year is not called again, so the period line must follow
    // names.cyr1 as it stands when outtop runs. For kind 0 it is the last line of the block.
    for (const auto& c : cases) {
        names.cyr1 = c.cyr1;
        EXPECT_EQ(header(0, 1).back(), c.period) << c.cyr1;
    }
    EXPECT_EQ(header(1, 55)[2], nameLine("*.Ydc", "Diversion Comparison Report"));
    EXPECT_EQ(header(1, 66)[2], nameLine("*.xqz", "Kalvedo 1980 Storage Program"));
    // Slot 67 heads the baseflow mode's estimates; slots 68 to 70 are blank.
    EXPECT_EQ(header(1, 67)[2], nameLine("*.xbe", "Base Flow at Stream Estimates"));
    EXPECT_EQ(header(1, 68)[2], "# " + std::string(61, ' '));
    EXPECT_EQ(header(1, 70)[2], "# " + std::string(61, ' '));
    // Any other kind writes nothing; a second call writes a second block.
    EXPECT_TRUE(header(3, 16).empty());
    EXPECT_TRUE(header(-3, 16).empty());
    const std::string f = path("twice.txt");
    ASSERT_EQ(io::open(30, f, io::Status::Replace), IoStat::Ok);
    outtop(30, 1, 16);
    outtop(30, 1, 17);
    io::close(30);
    const auto l = lines(testsupport::readFile(f));
    // Two blocks of 12 lines each, so the second block's name line is at index 12 + 2 = 14.
    ASSERT_EQ(l.size(), 24u);
    EXPECT_EQ(l[14], nameLine("*.xre", "Reservoir Summary"));
}
