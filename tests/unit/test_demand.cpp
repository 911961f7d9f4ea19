// The demand of the time step for the demand types, monthly and daily; the area share of a
// well; the efficiencies of the step and their first-step listings. Expected values are worked
// by hand from the described arithmetic.
#include "support.h"

#include <initializer_list>
#include <string>

#include "driver/driver.h"

using testsupport::i5;
using testsupport::ModelTest;
using testsupport::pad;

namespace {
// Ends every line with a newline, the last one too, so the result can be compared with a whole log
// or check file. An empty string in the list becomes a blank line.
std::string joined(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}
// Strings n copies together with nothing between them; n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}
// The parentheses matter: with braces the string would hold two characters, 72 and the underscore,
// instead of 72 underscores.
const std::string kRule(72, '_');
const float kFac = 1.9835f * 31; // March
} // namespace

// Two diversions and three wells: wells 1 and 2 supplement D1 (a D&W structure), well 3 is a
// sole source well. March of 2001, calendar year.
class StepDemand : public ModelTest {
  protected:
    // The loops over cases call this again before each case, so a value that a case changes must
    // be set here or by the case itself. Otherwise it could carry over into the next one.
    void SetUp() override {
        ModelTest::SetUp();
        ind.numdiv = ind.numuse = 2;
        // Goes one entry past the two diversions, so that the start of the user after the last
        // diversion is also set.
        for (int nd = 1; nd <= 3; ++nd) dv1.nduser(nd) = nd;
        cid.cdivid(1) = "D1";
        cid.cdivid(2) = "D2";
        name1.divnam1(1) = "Ditch one";
        name1.divnam1(2) = "Ditch two";
        wel.numdivw = 3;
        welc.cdividw(3) = "W3";
        name1.divnamw1(3) = "Well three";
        dv1.idivco2(1) = 1;
        wel.idivcow2(1) = 1;
        wel.idivcow2(2) = 1;
        wel.idivcow2(3) = 0;
        // Turns cfs for one day into acre-feet. With March's 31 days, 1 cfs is 1.9835 x 31 = 61.49
        // af, which the listing test relies on.
        ind.factor = 1.9835f;
        ind.mon = 3;
        sy1.mthday(3) = 31;
        sy1.iyrmo(3) = 2001;
        charx.xmonam(3) = "MAR";
        wel.idemtyp = 1;
        // Subscripts are month, then user. D1's demand 10, irrigation requirement 6 and
        // variable-efficiency requirement 7 all differ, so a result shows which array it was read
        // from.
        dv4.diver(3, 1) = 10;
        dv4.diver(3, 2) = 4;
        dv4.diverir(3, 1) = 6;
        dv4.diverir(3, 2) = 2;
        effmaxc.diwr(3, 1) = 7;
        effmaxc.diwr(3, 2) = 3;
        // The four land-use fractions of D1 add up to 1. The last two, 0.2 + 0.1, form the
        // ground-water share 0.3 from which wells 1 and 2 get their requirement under demand type
        // 1: 0.3 x 6 = 1.8.
        newcu.areasf(1) = 0.5f;
        newcu.areass(1) = 0.2f;
        newcu.areagf(1) = 0.2f;
        newcu.areags(1) = 0.1f;
        // Listed from well 1 to well 3: demand, irrigation requirement, and requirement under
        // variable efficiency. The arrays count from 0 and the model from 1, hence nw - 1 below.
        const float dw[3] = {5, 2, 3}, iw[3] = {2, 1, 1.5f}, vw[3] = {2.5f, 1.2f, 1.8f};
        for (int nw = 1; nw <= 3; ++nw) {
            wel.diverw(3, nw) = dw[nw - 1];
            wel.diverirw(3, nw) = iw[nw - 1];
            effmaxc.diwrw(3, nw) = vw[nw - 1];
            newcu.areagfw(nw) = nw == 3 ? 0.6f : 0.5f;
            newcu.areagsw(nw) = nw == 3 ? 0.4f : 0.5f;
        }
        // Ditch efficiency 50 against well efficiencies 80 and 40 gives one ratio above 1 and one
        // below it, 1.6 and 0.8, so type 2 is tested with scaling in both directions.
        dv3.diveff(3, 1) = 50;
        wel.diveffw(3, 1) = 80;
        wel.diveffw(3, 2) = 40;
        dv1.area(1) = 100;
        tsfilec.areawa(1) = 30;
        tsfilec.areawa(2) = 150;
        wel.areaw(3) = 20;
    }
};

// Runs one monthly step per case and checks the ditch's demand, its land-use parts and the wells'
// demand. Well 3 belongs to no diversion, so its demand stays 3 in all cases and its requirement
// changes just with variable efficiency, from 1.5 to 1.8.
TEST_F(StepDemand, MonthlyDemandByDemandType) {
    // clang-format off
    struct Case {
        const char* what;
        int idemtyp, itsfile, ieffmax;
        float diveff, area;
        float diwrreq1; // D1's requirement after the wells
        // Wells 1 to 3. In type 4 with areas, well 1 gets 0.3 of D1's totals, 0.3 x 10 = 3 and 0.3
        // x 6 = 1.8, while well 2's share is capped at 1 and gives the full 10 and 6.
        float divreqw[3], diwrreqw[3];
        bool warns;
    } cases[] = {
        // Each from its own file; the well's requirement is the ground-water share 0.3 of D1's.
        {"type 1", 1, 0, 0, 50, 100, 6, {5, 2, 3}, {0.3f * 6, 0.3f * 6, 1.5f}, false},
        // Areas 30 and 150 of 100 acres: shares 0.3 and 1 (capped).
        {"type 1 with irrigation practice areas", 1, 1, 0, 50, 100, 6, {5, 2, 3},
         {0.3f * 6 * 0.3f, 0.3f * 6, 1.5f}, false},
        {"type 1 with variable efficiency", 1, 0, 1, 50, 100, 7, {5, 2, 3},
         {0.3f * 7, 0.3f * 7, 1.8f}, false},
        // 80 / 50 = 1.6: 10 + 1.6 x 5 = 18 and 6 + 1.6 x 2 = 9.2 for well 1; then 40 / 50 = 0.8:
        // 18 + 0.8 x 2 = 19.6 and 9.2 + 0.8 x 1 = 10 for well 2; D1's requirement 6 + 2 + 1.
        {"type 2: the running total", 2, 0, 0, 50, 100, 9, {18, 19.6f, 3}, {9.2f, 10, 1.5f}, false},
        {"type 2 without a ditch efficiency", 2, 0, 0, 0, 100, 9, {10, 10, 3}, {6, 6, 1.5f}, true},
        {"type 3", 3, 0, 0, 50, 100, 6, {10, 10, 3}, {6, 6, 1.5f}, false},
        {"type 4 with areas", 4, 10, 0, 50, 100, 6, {3, 10, 3}, {1.8f, 6, 1.5f}, false},
        // A diversion area of 0.001 acres or less: share 0.
        {"type 5, no diversion area", 5, 10, 0, 50, 0.0005f, 6, {0, 0, 3}, {0, 0, 1.5f}, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for each case: demand() overwrites its results and may write to the log, and the
        // case after the one with warnings expects an empty log.
        SetUp();
        wel.idemtyp = c.idemtyp;
        tsfilec.itsfile = c.itsfile;
        effmaxc.ieffmax = c.ieffmax;
        dv3.diveff(3, 1) = c.diveff;
        dv1.area(1) = c.area;
        // This value and the day below start out nonzero so that the checks after the call prove
        // that a monthly call sets both to 0.
        bases.ioutx = 1;
        daycom.idy = 7;
        // The first argument tells who calls: 0 for the monthly step, 1 for the daily one. The
        // other two are the array bounds.
        demand(0, ind.maxdiv, wel.maxdivw);
        EXPECT_EQ(bases.ioutx, 0);
        EXPECT_EQ(daycom.idy, 0);
        // D1's own requirement before wells add to it. The land-use parts are fractions of this
        // figure: in type 2 the surface flood part is 6 x 0.5 = 3, although the total requirement
        // has grown to 9.
        const float iwr1 = c.ieffmax > 0 ? 7.0f : 6.0f;
        // The surface-water demand and the land-use parts never include a well's share.
        EXPECT_EQ(sy2b.divreq(1), 10.0f);
        EXPECT_EQ(sy2b.divsw(1), 10.0f);
        EXPECT_EQ(sy2b.divreq(2), 4.0f);
        EXPECT_EQ(vir1.diverx(1), 10.0f);
        EXPECT_NEAR(newcu.diwrsf(1), iwr1 * 0.5f, 1e-6f);
        EXPECT_NEAR(newcu.diwrss(1), iwr1 * 0.2f, 1e-6f);
        EXPECT_NEAR(newcu.diwrgf(1), iwr1 * 0.2f, 1e-6f);
        EXPECT_NEAR(newcu.diwrgs(1), iwr1 * 0.1f, 1e-6f);
        EXPECT_NEAR(effmaxc.diwrreq(1), c.diwrreq1, 1e-5f);
        EXPECT_NEAR(effmaxc.diwrreq(2), c.ieffmax > 0 ? 3.0f : 2.0f, 1e-6f);
        for (int nw = 1; nw <= 3; ++nw) {
            EXPECT_NEAR(wel.divreqw(nw), c.divreqw[nw - 1], 1e-5f) << nw;
            EXPECT_NEAR(effmaxc.diwrreqw(nw), c.diwrreqw[nw - 1], 1e-5f) << nw;
            // A well's requirement is split by its own two area fractions, not those of the ditch.
            // Well 3 with 1.5 gives 1.5 x 0.6 = 0.9 and 1.5 x 0.4 = 0.6.
            EXPECT_NEAR(newcu.diwrgfw(nw), effmaxc.diwrreqw(nw) * newcu.areagfw(nw), 1e-6f);
            EXPECT_NEAR(newcu.diwrgsw(nw), effmaxc.diwrreqw(nw) * newcu.areagsw(nw), 1e-6f);
        }
        const std::string warning = "  Demand; Warning canal efficiency is < 0. May \n"
                                    "          have a problem calculating total demand\n";
        // The warning comes twice because wells 1 and 2 each need the ratio to D1's efficiency,
        // which is zero in that case. The sole source well needs no ratio.
        EXPECT_EQ(log(), c.warns ? warning + warning : "");
    }
}

// A daily run: the day's values; with the monthly total the whole month's demand on day 1 and
// what the rights left of it later.
TEST_F(StepDemand, DailyDemand) {
    struct Case {
        const char* what;
        int idaydem, idy, ieffmax;
        // divreqBefore is what is left in divreq(1) when the day starts. On day 2 of a monthly
        // total it must survive as 20, while the well still gets that day's 1.75.
        float divreqBefore, divreq, diwrreq, divreqw1;
    } cases[] = {
        {"the day's demand", 0, 5, 0, 0, 3, 1.5f, 3},
        {"the day's demand, variable efficiency", 0, 5, 1, 0, 3, 1.7f, 3},
        {"monthly total, day 1", 1, 1, 0, 0, 31 * 2.0f, 0.5f, 1.25f},
        {"monthly total, day 2", 1, 2, 0, 20, 20, 0.75f, 1.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        daycom.iday = 1;
        // With type 3 a D&W well takes the structure's total demand, so divreqw(1) shows which
        // daily figure was used.
        wel.idemtyp = 3;
        daycom.idaydem = c.idaydem;
        daycom.idy = c.idy;
        effmaxc.ieffmax = c.ieffmax;
        // Row 32 lies past the last possible day and supplies the month's total: 2 x 31 days = 62
        // on day 1. Days 1, 2 and 5 have values of their own, so a wrong row would show.
        daycom.diverd(32, 1) = 2;
        daycom.diverd(1, 1) = 1.25f;
        daycom.diverd(2, 1) = 1.75f;
        daycom.diverd(5, 1) = 3;
        daycom.diverird(1, 1) = 0.5f;
        daycom.diverird(2, 1) = 0.75f;
        daycom.diverird(5, 1) = 1.5f;
        daycom.diwrd(5, 1) = 1.7f;
        // Well 3 has its own daily data, set for the day of the case. Its variable-efficiency
        // requirement is not filled in, which is why 0 is expected for it when ieffmax is 1.
        daycom.diverdw(c.idy, 3) = 0.4f;
        daycom.diveridw(c.idy, 3) = 0.3f;
        sy2b.divreq(1) = c.divreqBefore;
        demand(1, ind.maxdiv, wel.maxdivw);
        // Unlike the monthly call, a daily call must leave the day number as it was.
        EXPECT_EQ(daycom.idy, c.idy);
        EXPECT_NEAR(sy2b.divreq(1), c.divreq, 1e-5f);
        EXPECT_NEAR(sy2b.divsw(1), c.divreq, 1e-5f);
        EXPECT_NEAR(effmaxc.diwrreq(1), c.diwrreq, 1e-6f);
        // The D&W well's demand is the day's total of the structure, not the month's.
        EXPECT_NEAR(wel.divreqw(1), c.divreqw1, 1e-6f);
        EXPECT_NEAR(wel.divreqw(3), 0.4f, 1e-6f);
        EXPECT_NEAR(effmaxc.diwrreqw(3), c.ieffmax > 0 ? 0.0f : 0.3f, 1e-6f);
    }
}

TEST_F(StepDemand, DetailLines) {
    // With this value the listing appears in the log; the monthly test leaves it alone and expects
    // no such lines.
    ind.ichk99 = 5;
    sy1.iyrmo(3) = 2001;
    demand(0, ind.maxdiv, wel.maxdivw);
    const std::string u6 = repeat(" _______", 6), u7 = repeat(" _______", 7);
    // Each diversion has a row, followed by the sole source well. Wells 1 and 2 get no rows: D1's
    // row names well 1 alone, and its divreqw of 307 af is that well's 5 cfs without well 2's 2
    // cfs.
    EXPECT_EQ(
        log(),
        joined({"",
                "  Demand; Demand data for Div, D&W & Well Only Year  2001 Month MAR  Day     0",
                "          Called by     0 where 0=bomsec & 1=dayest",
                "    # Idem DTyp   Nd   Nw ID            AreaSP  AreaGW AreaTot effmaxs effmaxw"
                "     IWR divreqw   divsw  divreq divreqd diwrreq Name",
                " ____ ____ ____ ____ ____ ____________" + u6 + u7 + " " + std::string(24, '_'),
                // 6, 5, 10, 10, 10 and 6 cfs over March: 369, 307, 615, 615, 615, 369 af.
                "    1    0    1    1    1 D1                0.     30.    100.      0.      0."
                "    369.    307.    615.    615.    615.    369. " +
                    pad("Ditch one", 24),
                "    2    0    1    2    0 D2                0.      0.      0.      0.      0."
                "    123.      0.    246.    246.    246.    123. " +
                    pad("Ditch two", 24),
                // 1.5 and 3 cfs: 92 and 184 af.
                "    3    0    1    0    3 W3                0.      0.     20.      0.      0."
                "     92.    184.      0.      0.      0.     92. " +
                    pad("Well three", 24)}));
}

// coeffa returns areax / areat capped at 1, unless the total area is at or below the limit passed
// as third argument; then izero decides the result.
TEST_F(StepDemand, AreaShareOfAWell) {
    struct Case {
        float areax, areat;
        // The answer for a total area that is too small: 0 gives a share of 0, and 1 gives a full
        // share. A total exactly at the limit of 0.001 already counts as too small.
        int izero;
        float ca;
    } cases[] = {
        {30, 100, 0, 0.3f},
        {150, 100, 0, 1},
        {30, 0.001f, 0, 0},
        {30, 0.001f, 1, 1},
        {0.0005f, 0.0011f, 0, 0.0005f / 0.0011f},
    };
    for (const auto& c : cases) {
        // Lies outside the range 0 to 1, so a share that was never assigned cannot pass for a
        // result.
        float ca = -9;
        int iout = 1;
        coeffa(c.areax, c.areat, 0.001f, ca, c.izero, iout);
        EXPECT_NEAR(ca, c.ca, 1e-6f) << c.areax << " " << c.areat;
        EXPECT_EQ(iout, 0);
    }
    EXPECT_EQ(log(), "");
}

// Three diversions and two wells; the first year of the run is 2001.
class Efficiencies : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The listings go to this file. Replace starts it empty, and a failed open ends the set-up
        // here, before any listing is compared.
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        // The current year equals the starting year, which the listings need, as they belong to
        // the first year of the run.
        ind.iyr = ind.iystr = 2001;
        ind.numdiv = 3;
        wel.numdivw = 2;
        const char* ids[3] = {"D1", "D2", "D3"};
        const char* names[3] = {"Ditch one", "Ditch two", "Ditch three"};
        for (int nd = 1; nd <= 3; ++nd) {
            cid.cdivid(nd) = ids[nd - 1];
            name1.divnam1(nd) = names[nd - 1];
        }
        welc.cdividw(1) = "W1";
        welc.cdividw(2) = "W2";
        name1.divnamw1(1) = "Well one";
        name1.divnamw1(2) = "Well two";
        const char* mons[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        for (int m = 1; m <= 12; ++m) {
            charx.xmonam(m) = mons[m - 1];
            dv3.diveff(m, 1) = 70;
            // February differs from the other months so that the twelve columns of the listing
            // show their order.
            dv3.diveff(m, 2) = m == 2 ? 71.5f : 69;
            dv3.diveff(m, 3) = 69;
            wel.diveffw(m, 1) = 61;
            wel.diveffw(m, 2) = 50;
        }
        // March differs from the other months for D3 and for well 1 below, so tests run in month 3
        // notice if another month's efficiency is read.
        dv3.diveff(3, 3) = 65;
        wel.diveffw(3, 1) = 75;
        wel.divcapw(1) = 4;
        wel.divcapw(2) = 6;
        // The annual data of the structures that have it.
        tsfilec.itsfile = 1;
        // D2 and W2 are left without the flag for annual data, so these are the structures that
        // seteff() must fill with defaults.
        tsfilec.itspd(1) = tsfilec.itspd(3) = 1;
        tsfilec.itspw(1) = 1;
        tsfilec.effmax(1) = tsfilec.effmax(3) = 68.5f;
        tsfilec.effmaxd(1) = 60;
        tsfilec.effmaxt(1) = 90;
        tsfilec.effmaxs(1) = 60;
        tsfilec.effmaxw(1) = 55;
        // Well 2 gets areas, a capacity and a mode although it has no annual data. seteff() has to
        // replace them, and a value left standing shows up in the checks.
        tsfilec.areawa(1) = tsfilec.areawa(2) = 30;
        tsfilec.areasp(1) = tsfilec.areasp(2) = 10;
        tsfilec.divcapwa(1) = tsfilec.divcapwa(2) = 3;
        tsfilec.igwmode(1) = tsfilec.igwmode(2) = 1;
    }
    // Flushes first, because lines still held in the output buffer would be missing from the text
    // read back.
    std::string chk() {
        io::flush(ind.nchk);
        return testsupport::readFile(dir / "test.chk");
    }
    // The text in the log that points to the check file. The subject is padded to 32 characters,
    // so trailing blanks are part of the comparison.
    static std::string logHeader(const std::string& regarding) {
        return joined({"", kRule,
                       "  SetEff;  Warning See *.chk for details in year 2001 regarding: " +
                           pad(regarding, 32),
                       "           Note only first occurrence (year) is printed"});
    }
};

TEST_F(Efficiencies, AverageEfficienciesWithoutAnnualData) {
    // With the annual file off, D1 and D3 also take their March averages, 70 and 65, even though
    // their flags are set and they hold a maximum of 68.5.
    tsfilec.itsfile = 0;
    ind.mon = 3;
    seteff();
    const float ave[3] = {70, 69, 65};
    for (int nd = 1; nd <= 3; ++nd) {
        EXPECT_EQ(tsfilec.effmax(nd), ave[nd - 1]) << nd;
        EXPECT_EQ(tsfilec.effmaxd(nd), ave[nd - 1]) << nd;
        EXPECT_EQ(tsfilec.effmaxt(nd), 100.0f) << nd;
    }
    EXPECT_EQ(tsfilec.effmaxw(1), 75.0f);
    EXPECT_EQ(tsfilec.effmaxs(1), 75.0f);
    EXPECT_EQ(tsfilec.effmaxs(2), 50.0f);
    // Well 1 keeps its areas (its annual flag is set); well 2 has none.
    EXPECT_EQ(tsfilec.areawa(1), 30.0f);
    EXPECT_EQ(tsfilec.areawa(2), 0.0f);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(chk(), "");
}

TEST_F(Efficiencies, OnlyStructuresWithoutAnnualDataChange) {
    ind.mon = 3;
    effmaxc.ieffmax = 1; // a later month: nothing listed
    seteff();
    EXPECT_EQ(tsfilec.effmax(1), 68.5f);
    EXPECT_EQ(tsfilec.effmaxd(1), 60.0f);
    EXPECT_EQ(tsfilec.effmaxt(1), 90.0f);
    EXPECT_EQ(tsfilec.effmax(2), 69.0f);
    EXPECT_EQ(tsfilec.effmaxd(2), 69.0f);
    EXPECT_EQ(tsfilec.effmaxt(2), 100.0f);
    // Keeps the annual 68.5; the March average of 65 would appear here if the flag were ignored.
    EXPECT_EQ(tsfilec.effmax(3), 68.5f);
    EXPECT_EQ(tsfilec.effmaxs(1), 60.0f);
    EXPECT_EQ(tsfilec.effmaxw(1), 55.0f);
    EXPECT_EQ(tsfilec.areawa(1), 30.0f);
    EXPECT_EQ(tsfilec.areasp(1), 10.0f);
    EXPECT_EQ(tsfilec.divcapwa(1), 3.0f);
    EXPECT_EQ(tsfilec.igwmode(1), 1);
    // A well without data: its March efficiency, no areas, mode 0, its station capacity.
    EXPECT_EQ(tsfilec.effmaxs(2), 50.0f);
    EXPECT_EQ(tsfilec.effmaxw(2), 50.0f);
    EXPECT_EQ(tsfilec.areawa(2), 0.0f);
    EXPECT_EQ(tsfilec.areasp(2), 0.0f);
    EXPECT_EQ(tsfilec.divcapwa(2), 6.0f);
    EXPECT_EQ(tsfilec.igwmode(2), 0);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(chk(), "");
}

// The first month of the run with variable efficiency on: D2 and W2 lack annual data (listing
// A, with the headers); D1's average 70 exceeds its maximum 68.5 by 1.5 (listing B, no headers
// of its own); D3 (69 against 68.5) and W1 (61 against 60) are within 1 percent.
TEST_F(Efficiencies, FirstStepListings) {
    ind.mon = 1;
    effmaxc.ieffmax = 1;
    // Adds the detailed output line that is expected first in the log below.
    ind.ichk = 94;
    seteff();
    // Both listings are written, yet the log points to the check file once, under the subject of
    // the first listing.
    EXPECT_EQ(log(), " SetEff Detailed Output\n" + logHeader("Max Diversion Efficiency"));
    // Each heading is four blanks plus the name padded to four, eight characters in all, to match
    // the width of the numbers below it.
    std::string months;
    for (const char* m :
         {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
        months += "    " + pad(m, 4);
    const std::string d2 = "   69.00   71.50" + repeat("   69.00", 10);
    // The row number runs on from one listing to the next: D2 and W2 are 1 and 2, so D1 in the
    // second listing is 3.
    EXPECT_EQ(
        chk(),
        joined({"", kRule, "", "  SetEff; FYI the following structures have no data provided",
                "          in the annual time series file (*.tsp)",
                "          Setting max efficiency, sprinkler area, etc. to default",
                "          Note OK if the structure is non agricultural",
                "          Note this warning is printed only 1x per simulation", "",
                std::string(44, ' ') + repeat("  EffMax", 12),
                "     # Structure ID Name                    " + months,
                " _____ ____________ ________________________" + repeat(" _______", 12),
                "     1 D2           " + pad("Ditch two", 24) + d2,
                "     2 W2           " + pad("Well two", 24) + repeat("   50.00", 12),
                "     3 D1            Div    1   70.00   68.50    1.50 " + pad("Ditch one", 24)}));
}

// Every structure has annual data: listing B alone, with its own headers; a well is listed by
// its sprinkler efficiency.
TEST_F(Efficiencies, AverageAboveMaximumAlone) {
    ind.mon = 1;
    effmaxc.ieffmax = 1;
    tsfilec.itspd(2) = 1;
    // Equal to D2's January average, as is W2's 50 below, so neither has a difference to list.
    tsfilec.effmax(2) = 69;
    tsfilec.itspw(2) = 1;
    tsfilec.effmaxs(2) = 50;
    // Raises well 1 from 61, just 1 above its sprinkler maximum of 60 and not listed, to 62, which
    // is 2 above. Measured against its 55 in effmaxw the difference would be 7.
    wel.diveffw(1, 1) = 62;
    seteff();
    EXPECT_EQ(log(), logHeader("Max Vs Ave Div Efficiency"));
    EXPECT_EQ(
        chk(),
        joined({"", kRule, "", "  SetEff; FYI the following structures have ",
                "          (ave efficiency in *.dds) < (max efficiency in *.tsp)",
                "          where max efficiency = flood for diversions",
                "          and max efficiency = sprinkler for wells",
                "          This can result in a total demand being satisfied ",
                "          while the CU demand is not",
                "          Note this warning is printed for each month in year 1 only", "",
                "     # Structure ID Type  Mon  AveEff  MaxEff   Delta Name",
                " _____ ____________ ____ ____ _______ _______ _______ "
                "________________________",
                "     1 D1            Div    1   70.00   68.50    1.50 " + pad("Ditch one", 24),
                "     2 W1           Well    1   62.00   60.00    2.00 " + pad("Well one", 24)}));
}

// The switch governs the listings alone: D2 and well 2 still get their defaults in the first
// month, but nothing is written to either output.
TEST_F(Efficiencies, NothingListedWithoutVariableEfficiency) {
    ind.mon = 1;
    effmaxc.ieffmax = 0;
    seteff();
    EXPECT_EQ(tsfilec.effmax(2), 69.0f);
    EXPECT_EQ(tsfilec.areawa(2), 0.0f);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(chk(), "");
}
