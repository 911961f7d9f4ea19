// Demand consistency: the decree totals of the switched-on rights of diversions and instream
// stations, and the year's demand at each node as limited by those totals and the capacities,
// with its listing in the check file.
#include "support.h"

#include <vector>

#include "driver/driver.h"

using testsupport::ModelTest;
using namespace testsupport::text;

namespace {

const std::string kRule(72, '_');
const float kUnset = 99.0f;

class DemconsTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        ind.numsta = 3;
        ind.factor = 2.0f; // af per cfs-day, so a month's factor is 2 x its days
        ind.iyr = 2001;
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const char* mon[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        for (int i = 1; i <= 12; ++i) {
            sy1.mthday(i) = days[i - 1];
            sy1.iyrmo(i) = 2001;
            charx.xmonam(i) = mon[i - 1];
        }
        dv1.nduser(1) = 1;
    }
    int addDiv(const char* id, const char* name, int node, int sw, float cap, float decree) {
        const int nd = ++ind.numdiv;
        cid.cdivid(nd) = id;
        name1.divnam1(nd) = name;
        dv1.idvsta(nd) = node;
        dv1.idivsw(nd) = sw;
        dv1.divcap(nd) = cap;
        dv1.nduser(nd + 1) = nd + 1;
        dv4.demcond(nd) = decree;
        return nd;
    }
    int addIfs(const char* id, const char* name, int node, float decree) {
        const int nf = ++ind.numifr;
        cid.cifrid(nf) = id;
        name1.xfrnam1(nf) = name;
        ifr.ifrsta(nf) = node;
        ifr.demconi(nf) = decree;
        return nf;
    }
    void divRight(int nd, float dcr, int sw) {
        const int k = ++ind.numdvr;
        dv3.idivco(1, k) = nd;
        dv3.idivco(2, k) = 1;
        dv3.dcrdiv(k) = dcr;
        dv3.idvrsw(k) = sw;
    }
    void ifrRight(int nf, float dcr, int sw) {
        const int k = ++ind.numfrr;
        ifr.iifrco(k) = nf;
        ifr.dcrifr(k) = dcr;
        ifr.iifrsw(k) = sw;
    }
    void run(int opt) { demcons(opt); }
    // A listing line: number, year, month, ID, name, demand, rights, capacity (af), type.
    static std::string row(int n, const char* mon, const char* id, const char* name,
                           const char* dem, const char* rig, const char* cap, const char* type) {
        return rjust(std::to_string(n), 5) + " 2001  " + pad(mon, 4) + " " + pad(id, 12) + " " +
               pad(name, 24) + " " + rjust(dem, 8) + " " + rjust(rig, 8) + " " + rjust(cap, 8) +
               " " + type + "\n";
    }
    const std::string chkHeader =
        "\n" + kRule +
        "\n\n"
        "  Demcons; Warning the following structure has a demand that is limited by water "
        "rights\n"
        "           or capacity. This limit may be OK if the structure is controlled by an "
        "operating right\n"
        "           Note; only 1 value is printed per year\n"
        "           All units are af\n\n"
        "    # Year  Mon  ID           Name                       Demand   Rights Capacity Type\n"
        " ___eb___exxb__exb__________exb_____________________exb_______exb______exb______exb__"
        "e\n";
};

} // namespace

// Only the rights whose switch is not 0 count; a structure without rights keeps its value.
TEST_F(DemconsTest, DecreeTotalsOfSwitchedOnRights) {
    for (int n = 0; n < 4; ++n) addDiv("D", "", 1, 1, 100.0f, kUnset);
    addIfs("I1", "", 1, kUnset);
    addIfs("I2", "", 1, kUnset);
    divRight(1, 5.0f, 1);
    divRight(1, 10.0f, 0);
    divRight(2, 2.0f, -1995); // on through 1995
    divRight(1, 3.0f, 1990);  // on from 1990
    divRight(3, 7.0f, 0);
    ifrRight(1, 4.0f, 1);
    ifrRight(1, 6.0f, 0);
    ifrRight(1, 2.5f, -1);
    run(0);
    EXPECT_FLOAT_EQ(dv4.demcond(1), 8.0f);
    EXPECT_FLOAT_EQ(dv4.demcond(2), 2.0f);
    EXPECT_FLOAT_EQ(dv4.demcond(3), 0.0f);
    EXPECT_FLOAT_EQ(dv4.demcond(4), kUnset);
    EXPECT_FLOAT_EQ(ifr.demconi(1), 6.5f);
    EXPECT_FLOAT_EQ(ifr.demconi(2), kUnset);
    EXPECT_EQ(chk(), "");
    EXPECT_EQ(log(), "");
}

// The year's limited demand: tolerance, capacity, running node totals, the first month of each
// structure listed, switched-off diversions and tiny months ignored.
TEST_F(DemconsTest, YearlyDemandLimitedAndListed) {
    const int d1 = addDiv("D1", "Ditch one", 1, 1, 10.0f, 8.0f);
    const int d2 = addDiv("D2", "Ditch two", 2, 1, 5.0f, 20.0f);
    const int d3 = addDiv("D3", "Ditch three", 1, 1, 10.0f, 4.0f);
    const int d4 = addDiv("D_OFF", "Off ditch", 3, 0, 1.0f, 1.0f);
    const int i1 = addIfs("I1", "Reach one", 3, 8.0f);
    const int i2 = addIfs("I2", "Reach two", 2, 1.0f);
    auto dem = [](int nu, int i, float d, float well) {
        dv4.diver(i, nu) = d;
        dv4.divert(i, nu) = d + well;
    };
    dem(d1, 1, 8.05f, 1.0f);     // inside the tolerance of the decree 8
    dem(d1, 2, 8.2f, 0.0f);      // over the decree: listed
    dem(d1, 3, 8.2f, 0.0f);      // over again: not listed
    dem(d1, 4, 0.000005f, 1.0f); // below the smallest demand: nothing
    dem(d1, 5, 12.0f, 1.0f);     // over decree and capacity: not listed
    dem(d2, 1, 5.05f, 0.0f);     // inside the tolerance of the capacity 5
    dem(d2, 2, 6.0f, 0.0f);      // over the capacity: listed
    dem(d3, 1, 3.0f, 0.0f);      // node 1 now holds 8.05 + 3 = 11.05 > 4 + 0.1: listed
    dem(d4, 1, 50.0f, 0.0f);     // switched off
    ifr.flowr(1, i1) = 8.05f;    // over 8, no tolerance: listed
    ifr.flowr(2, i1) = 8.05f;    // counted, not listed
    ifr.flowr(3, i1) = 7.0f;
    ifr.flowr(6, i2) = 2.0f; // over 1: listed as number 6
    run(1);

    // Month factors: 2 x 31 = 62 (JAN), 2 x 28 = 56 (FEB), 2 x 30 = 60 (JUN).
    const std::string want = chkHeader +
                             row(1, "FEB", "D1", "Ditch one", "459.", "448.", "560.", " Div") +
                             row(2, "FEB", "D2", "Ditch two", "336.", "1120.", "280.", " Div") +
                             row(3, "JAN", "D3", "Ditch three", "685.", "248.", "620.", " Div") +
                             row(4, "JAN", "I1", "Reach one", "499.", "496.", "-1.", " Isf") +
                             row(6, "JUN", "I2", "Reach two", "120.", "60.", "-1.", " Isf");
    EXPECT_EQ(chk(), want);
    EXPECT_EQ(log(), "\n" + kRule +
                         "\n  DemCons; Warning See *.chk for details in year 2001\n"
                         "           Regarding: Demand Vs Div Rights            \n"
                         "           Note only first occurrence (year) is printed\n");

    struct Cell {
        int i, is;
        float demcon;
    };
    const std::vector<Cell> cells = {
        {1, 1, 11.0f},                             // min(8, 10, 9.05) + min(4, 10, 3)
        {2, 1, 8.0f},  {3, 1, 8.0f}, {4, 1, 0.0f}, // tiny demand: the well part is not added either
        {5, 1, 8.0f},  {1, 2, 5.0f}, {2, 2, 5.0f},
        {6, 2, 1.0f},  {1, 3, 8.0f}, // min(8.05, 8); the switched-off diversion adds nothing
        {2, 3, 8.0f},  {3, 3, 7.0f}, {7, 1, 0.0f},
    };
    for (const Cell& c : cells)
        EXPECT_FLOAT_EQ(account.demcon(c.i, c.is), c.demcon) << c.i << "," << c.is;

    // Rebuilt, not added to, by the next year's call; the listing comes again.
    run(1);
    EXPECT_FLOAT_EQ(account.demcon(1, 1), 11.0f);
    EXPECT_EQ(chk(), want + want);
}

// With the demand type given in the control file the demand is not limited. Two instream
// stations at one node: each adds the node's running total (5, then 5 + 3).
TEST_F(DemconsTest, DemandTypeGivenTakesPlainDemand) {
    struct Case {
        int icondem;
        float node1, node3;
    };
    for (const Case& c : {Case{1, 13.0f, 13.0f}, Case{0, 8.0f, 13.0f}}) {
        SetUp(); // a fresh state for each case
        ind.icondem = c.icondem;
        const int d1 = addDiv("D1", "Ditch one", 1, 1, 20.0f, 8.0f);
        dv4.diver(1, d1) = 12.0f;
        dv4.divert(1, d1) = 13.0f;
        const int i1 = addIfs("I1", "Reach one", 3, 10.0f);
        const int i3 = addIfs("I3", "Reach three", 3, 10.0f);
        ifr.flowr(1, i1) = 5.0f;
        ifr.flowr(1, i3) = 3.0f;
        run(1);
        EXPECT_FLOAT_EQ(account.demcon(1, 1), c.node1) << c.icondem;
        EXPECT_FLOAT_EQ(account.demcon(1, 3), c.node3) << c.icondem;
        EXPECT_TRUE(has(chk(), row(1, "JAN", "D1", "Ditch one", "744.", "496.", "1240.", " Div")));
        TearDown();
    }
}

// An instream station alone in the listing: the check file's heading, no pointer in the log.
TEST_F(DemconsTest, InstreamOnlyListingHasNoLogPointer) {
    const int i1 = addIfs("I1", "Reach one", 2, 8.0f);
    ifr.flowr(3, i1) = 8.05f;
    ifr.flowr(12, i1) = 9.0f;
    run(1);
    EXPECT_EQ(chk(), chkHeader + row(1, "MAR", "I1", "Reach one", "499.", "496.", "-1.", " Isf"));
    EXPECT_EQ(log(), "");
    EXPECT_FLOAT_EQ(account.demcon(12, 2), 8.0f);
}
