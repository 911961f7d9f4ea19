// The check mode's yearly stream and demand tables: base flow carried down the network, demands
// located at their nodes with the switch, use type and threshold tests, the unit factors of each
// table, the sums kept over the years, and the set-up call's historic gauge count.
#include "support.h"

#include "check/check.h"

#include <string>
#include <vector>

using namespace testsupport::text;
using testsupport::lines;

namespace {

constexpr int kDays[12] = {31, 30, 31, 31, 28, 31, 30, 31, 30, 31, 31, 30};
const char* const kMonths[12] = {"OCT ", "NOV ", "DEC ", "JAN ", "FEB ", "MAR ",
                                 "APR ", "MAY ", "JUN ", "JUL ", "AUG ", "SEP "};

// A node line written by hand: ID in 12, node in 4, year in 5, a blank, twelve whole volumes in
// F8.0 each followed by a blank, the total (already in F9.3 form) right-aligned in 9.
std::string nodeLine(const std::string& id, int i, int yr, const std::vector<int>& v,
                     const std::string& tot) {
    std::string s = pad(id, 12) + rjust(std::to_string(i), 4) + rjust(std::to_string(yr), 5) + " ";
    for (int x : v) s += rjust(std::to_string(x) + ".", 8) + " ";
    return s + rjust(tot, 9);
}
std::string totalLine(int yr, const std::vector<int>& v, const std::string& tot) {
    std::string s = "Total" + std::string(11, ' ') + rjust(std::to_string(yr), 5) + " ";
    for (int x : v) s += rjust(std::to_string(x) + ".", 8) + " ";
    return s + rjust(tot, 9);
}
// Days of each month times c.
std::vector<int> daysTimes(int c) {
    std::vector<int> v;
    for (int d : kDays) v.push_back(d * c);
    return v;
}

} // namespace

class Ouflow : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (int k = 1; k <= 12; ++k) {
            sy1.mthday(k) = kDays[k - 1];
            charx.xmonam(k) = kMonths[k - 1];
        }
        // A -> B -> C (outlet).
        testsupport::setNetwork({{"A", 2, 3}, {"B", 3, 2}, {"C", 0, 1}});
        ind.factor = 2.0f;
        ind.iresop = 2;
        ind.iystr = 1999;
        ind.iyend = 2010; // the summary tables are not part of these cases
        for (int u : {7, 8, 12, 13})
            ASSERT_EQ(io::open(u, path("t" + std::to_string(u)), io::Status::Replace), IoStat::Ok);
    }
    std::vector<std::string> table(int unit) {
        io::flush(unit);
        return lines(testsupport::readFile(path("t" + std::to_string(unit))));
    }
    // Gauge 1 at A with 1 cfs every month; gauge 2 at the outlet with 2 cfs in the first month.
    void twoGauges() {
        ind.numrun = 2;
        sy2.irusta(1) = 1;
        sy2.irusta(2) = 3;
        for (int k = 1; k <= 12; ++k) sy2b.virinp(k, 1) = 1.0f;
        sy2b.virinp(1, 2) = 2.0f;
    }
    void year(int yr, int ip) {
        ind.iyr = yr;
        ouflow(ip);
    }
};

TEST_F(Ouflow, HeadingAndBaseFlowCarriedToTheOutlet) {
    twoGauges();
    year(1999, 1);
    std::string h = "River ID       # Year" + std::string(6, ' ');
    for (int k = 0; k < 11; ++k) h += std::string(kMonths[k]) + "     ";
    h += "SEP   TOTAL(KAF)";
    std::string dash = "----------- ---- ----";
    for (int k = 0; k < 12; ++k) dash += " --------";
    dash += "  ----------";
    std::vector<int> outlet = daysTimes(2);
    outlet[0] = 31 * 3 * 2; // both gauges in the first month
    const std::vector<std::string> want = {"",
                                           h,
                                           dash,
                                           nodeLine("A", 1, 1999, daysTimes(2), "0.730"),
                                           nodeLine("B", 2, 1999, daysTimes(2), "0.730"),
                                           nodeLine("C", 3, 1999, outlet, "0.854")};
    EXPECT_EQ(table(7), want); // no total line
    // The yearly base flow of each gauge at its own node only.
    EXPECT_FLOAT_EQ(chktab.dummy(1, 3), 730.0f);
    EXPECT_FLOAT_EQ(chktab.dummy(2, 3), 0.0f);
    EXPECT_FLOAT_EQ(chktab.dummy(3, 3), 124.0f);
    // The volumes reaching each node add up over the years.
    year(2000, 2);
    EXPECT_FLOAT_EQ(chktab.dum2(13, 2), 1460.0f);
    EXPECT_FLOAT_EQ(chktab.dum2(1, 3), 372.0f);
    EXPECT_FLOAT_EQ(chktab.dum2(13, 3), 1708.0f);
    EXPECT_FLOAT_EQ(chktab.dummy(1, 3), 1460.0f);
    const std::vector<std::string> t = table(7);
    ASSERT_EQ(t.size(), 12u);
    EXPECT_EQ(t[11], nodeLine("C", 3, 2000, outlet, "0.854"));
}

TEST_F(Ouflow, DiversionDemandByNode) {
    // Structure 1 at B: an ordinary user (1 cfs) and a transmountain user (5 cfs, left out).
    // Structure 2 at C: a carrier user whose first month is exactly the threshold and second
    // month just below it. Structure 3 at A is switched off.
    ind.numdiv = 3;
    const int node[3] = {2, 3, 1}, sw[3] = {1, 1, 0};
    for (int nd = 1; nd <= 3; ++nd) {
        dv1.idvsta(nd) = node[nd - 1];
        dv1.idivsw(nd) = sw[nd - 1];
    }
    dv1.nduser(1) = 1;
    dv1.nduser(2) = 3;
    dv1.nduser(3) = 4;
    dv1.nduser(4) = 5;
    const int use[4] = {1, 4, 3, 1};
    for (int iu = 1; iu <= 4; ++iu) dv2.irturn(iu) = use[iu - 1];
    for (int k = 1; k <= 12; ++k) {
        dv4.diver(k, 1) = 1.0f;
        dv4.diver(k, 2) = 5.0f;
        dv4.diver(k, 4) = 100.0f;
    }
    dv4.diver(1, 3) = 0.00001f;
    dv4.diver(2, 3) = 0.0000099f;
    year(1999, 1);
    std::vector<int> tot = daysTimes(2);
    const std::vector<std::string> t = table(8);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[3], nodeLine("A", 1, 1999, std::vector<int>(12, 0), "0.000"));
    EXPECT_EQ(t[4], nodeLine("B", 2, 1999, daysTimes(2), "0.730"));
    EXPECT_EQ(t[5], nodeLine("C", 3, 1999, std::vector<int>(12, 0), "0.000"));
    EXPECT_EQ(t[6], totalLine(1999, tot, "0.730"));
    EXPECT_FLOAT_EQ(chktab.dummy(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(chktab.dummy(2, 1), 730.0f);
    EXPECT_FLOAT_EQ(chktab.dummy(3, 1), 31.0f * 0.00001f * 2.0f); // the first month only
}

TEST_F(Ouflow, TwoStructuresAtOneNodeGiveOneLine) {
    ind.numdiv = 2;
    for (int nd = 1; nd <= 2; ++nd) {
        dv1.idvsta(nd) = 2;
        dv1.idivsw(nd) = 1;
        dv1.nduser(nd) = nd;
        dv2.irturn(nd) = 1;
    }
    dv1.nduser(3) = 3;
    dv4.diver(4, 1) = 10.0f;
    dv4.diver(4, 2) = 5.0f;
    year(1999, 1);
    std::vector<int> v(12, 0);
    v[3] = 31 * 15 * 2;
    const std::vector<std::string> t = table(8);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[4], nodeLine("B", 2, 1999, v, "0.930"));
    EXPECT_EQ(t[6], totalLine(1999, v, "0.930"));
    EXPECT_FLOAT_EQ(chktab.dummy(2, 1), 930.0f);
}

// With cfs-days output the base flow and diversion tables are in cfs-days, while the instream
// and well tables stay in acre-feet; the well threshold is strict.
TEST_F(Ouflow, InstreamAndWellTablesInAcreFeet) {
    ind.iresop = 1;
    twoGauges();
    ind.numifr = 1;
    ifr.ifrsta(1) = 3;
    for (int k = 1; k <= 12; ++k) ifr.flowr(k, 1) = 1.0f;
    wel.numdivw = 1;
    wel.idvstaw(1) = 1;
    wel.diverw(1, 1) = 0.00001f;
    wel.diverw(2, 1) = 3.0f;
    year(1999, 1);
    EXPECT_EQ(table(7)[3], nodeLine("A", 1, 1999, daysTimes(1), "0.365"));
    const std::vector<std::string> xci = table(13);
    ASSERT_EQ(xci.size(), 7u);
    EXPECT_EQ(xci[3], nodeLine("A", 1, 1999, std::vector<int>(12, 0), "0.000"));
    EXPECT_EQ(xci[5], nodeLine("C", 3, 1999, daysTimes(2), "0.730"));
    EXPECT_EQ(xci[6], totalLine(1999, daysTimes(2), "0.730"));
    EXPECT_FLOAT_EQ(chktab.dummy(3, 2), 365.0f);
    std::vector<int> w(12, 0);
    w[1] = 30 * 3 * 2;
    const std::vector<std::string> xcw = table(12);
    ASSERT_EQ(xcw.size(), 7u);
    EXPECT_EQ(xcw[3], nodeLine("A", 1, 1999, w, "0.180"));
    EXPECT_EQ(xcw[6], totalLine(1999, w, "0.180"));
    EXPECT_FLOAT_EQ(chktab.dummy(1, 4), 90.0f);
}

// The sums kept for the summary tables are in the output unit of iresop: 2 acre-feet, 3
// thousand acre-feet, any other cfs-days.
TEST_F(Ouflow, SumsInTheOutputUnit) {
    const struct {
        int iresop;
        float want;
    } cases[] = {{1, 365.0f}, {2, 730.0f}, {3, 0.730f}, {4, 365.0f}, {5, 365.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iresop);
        chktab.dummy(1, 3) = 0.0f;
        ind.iresop = c.iresop;
        twoGauges();
        year(1999, 1);
        EXPECT_NEAR(chktab.dummy(1, 3), c.want, c.want * 1e-5f);
    }
}

TEST_F(Ouflow, SetupClearsSumsAndCountsTheGaugesOfTheFirstYear) {
    ind.numrun = 5;
    chktab.dum2(13, 2) = 7.0f;
    chktab.dum3(4, 3) = 7.0f;
    chktab.dummy(1, 13) = 7.0f;
    const std::string rih = "1999 G1            1.0\n"
                            "1999 G2            2.0\n"
                            "1999 G3            3.0\n"
                            "2000 G1            4.0\n";
    openText(18, "h.rih", rih);
    year(1998, 0);
    EXPECT_FLOAT_EQ(chktab.dum2(13, 2), 0.0f);
    EXPECT_FLOAT_EQ(chktab.dum3(4, 3), 0.0f);
    EXPECT_FLOAT_EQ(chktab.dummy(1, 13), 0.0f);
    EXPECT_TRUE(has(log(), "\n" + std::string(72, '_') +
                               "\n  Ouflow; Number of historic stream gages = " + i5(3) + "\n"));
    // Left at the start of the first year.
    EXPECT_EQ(nextLine(18), "1999 G1            1.0");
    // Three tables get the common header, the well table none.
    const struct {
        int unit;
        const char* title;
    } heads[] = {{7, "Base Flow Check"},
                 {8, "Diversion Demand Check (SW diversions only)"},
                 {13, "Instream Flow Check"}};
    for (const auto& h : heads) {
        const std::vector<std::string> t = table(h.unit);
        ASSERT_FALSE(t.empty()) << h.unit;
        EXPECT_EQ(t[0], "#") << h.unit;
        bool found = false;
        for (const auto& l : t) found = found || has(l, h.title);
        EXPECT_TRUE(found) << h.unit;
    }
    EXPECT_TRUE(table(12).empty());
}

TEST_F(Ouflow, GaugeCountLimitsAndMissingFile) {
    const struct {
        const char* rih; // nullptr: no file on unit 18
        int numrun, want;
    } cases[] = {
        {nullptr, 3, 1},                                // not opened: taken as empty
        {"", 3, 1},                                     // empty file
        {"1999 G1\n1999 G2\n1999 G3\n1999 G4\n", 2, 3}, // cut by the number of stream stations
        {"1999 G1\n2000 G1\n", 3, 1},                   // one gauge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rih ? c.rih : "none");
        io::close(18);
        if (c.rih) openText(18, "h.rih", c.rih);
        ind.numrun = c.numrun;
        logStart = log().size();
        year(1998, 0);
        EXPECT_TRUE(
            has(newLog(), "  Ouflow; Number of historic stream gages = " + i5(c.want) + "\n"))
            << newLog();
    }
}
