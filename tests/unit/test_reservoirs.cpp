// Reservoir stations: the station file (accounts, climate stations, area-capacity-seepage table,
// administration month, daily pattern type, limits and checks) and the return files read through
// getrtnx.
#include "support.h"

#include <cstring>

#include "control/control.h"
#include "input/input.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;
// Turns kRule72 into a std::string, so that expressions such as "\n" + rule() + "..." join
// strings. Two plain character arrays cannot be added.
std::string rule() { return std::string(kRule72); }

// Records of the station file, fields as written.
std::string resRec(const std::string& id, const std::string& node, const std::string& sw = "1",
                   const std::string& adm = "", const std::string& daily = "",
                   const std::string& name = "Reservoir") {
    // Fixed columns: ID 1 to 12, name 13 to 36, node 37 to 48, switch 49 to 56, administration
    // month 57 to 64, a blank, daily ID 66 to 77. IDs and names are padded on the right, so
    // leading blanks in an argument reach the file. An empty month leaves its field blank, which
    // the reader treats like 0.
    return pad(id, 12) + pad(name, 24) + pad(node, 12) + rjust(sw, 8) + rjust(adm, 8) + " " +
           pad(daily, 12) + "\n";
}
// The four counts tell the reader how many account, evaporation, precipitation and table records
// follow, in that order, so a test must append exactly that many. They are plain ints so that the
// limit tests can write negative or oversized counts.
std::string volRec(const std::string& vmin, const std::string& vmax, const std::string& fmax,
                   const std::string& dead, int nacc, int nev, int npr, int nrg) {
    // After 24 blanks come eight fields of 8 columns: the volumes in columns 25 to 56 and the
    // counts in 57 to 88.
    return std::string(24, ' ') + rjust(vmin, 8) + rjust(vmax, 8) + rjust(fmax, 8) +
           rjust(dead, 8) + rjust(std::to_string(nacc), 8) + rjust(std::to_string(nev), 8) +
           rjust(std::to_string(npr), 8) + rjust(std::to_string(nrg), 8) + "\n";
}
// The share pct is "0" for an account that is prorated, a percentage otherwise, and negative for
// an account left out of the total. The defaults, share 0 and fill type 1, pass the share check
// with any number of accounts.
std::string accRec(const std::string& name, const std::string& cap, const std::string& cont,
                   const std::string& pct = "0", const std::string& fill = "1") {
    // The name takes columns 13 to 24; capacity, content, share and fill type follow in fields of
    // 8 columns, 25 to 56.
    return std::string(12, ' ') + pad(name, 12) + rjust(cap, 8) + rjust(cont, 8) + rjust(pct, 8) +
           rjust(fill, 8) + "\n";
}
// Evaporation and precipitation stations share this layout. Nothing in the record tells them
// apart: the reader goes by the counts of the volume record, evaporation first.
std::string climRec(const std::string& id, const std::string& w) {
    return std::string(24, ' ') + pad(id, 12) + rjust(w, 8) + "\n";
}
// One table row: content, area and seepage. Content and area must keep the order that
// AreaCapacityRowsMustRise tests; the seepage is free.
std::string rowRec(const std::string& c, const std::string& a, const std::string& s = "0") {
    return std::string(24, ' ') + rjust(c, 8) + rjust(a, 8) + rjust(s, 8) + "\n";
}
// A reservoir of one account holding `cont` of `cap` af, one evaporation station, no table.
std::string simpleRes(const std::string& id, const std::string& node, const std::string& sw = "1",
                      const std::string& cap = "100", const std::string& cont = "50") {
    // The reservoir volume is written from the same text as the account capacity, so the capacity
    // sum agrees and no account warning appears. The evaporation station avoids the warning about
    // missing evaporation data. Tests that look for one particular message rely on this quiet
    // base.
    return resRec(id, node, sw) + volRec("0", cap, "10", "0", 1, 1, 0, 0) +
           accRec("Acct", cap, cont) + climRec("EV1", "100");
}

// N1 -> N2 -> N3 -> N4 -> N5 -> N6, the outlet.
const std::vector<testsupport::NetNode> kNet = {{"N1", 2, 6}, {"N2", 3, 5}, {"N3", 4, 4},
                                                {"N4", 5, 3}, {"N5", 6, 2}, {"N6", 0, 1}};
} // namespace

// Fixture for the station file readers. A test joins records with the helpers above, hands the
// text to open() and calls read(), then looks at the filled common blocks, the log, the check file
// and the captured screen. The network and the calendar must stand before read(), since the reader
// looks up river nodes and turns the administration month into a position in the year.
class Reservoirs : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Some warnings put only a pointer in the log and their details in this file, so it has to
        // be open before a reader runs. Tests that call resetState() and expect such details open
        // it again.
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1"; // no return file unless a test names one
    }
    // A method of its own because the table-driven tests have to build the network again after
    // each resetState().
    void network() { testsupport::setNetwork(kNet); }
    // Takes the year type as the five characters the model holds, leading blanks included, such as
    // "  CYR". The days, month names and start month go to the common blocks; xmon merely receives
    // year2's other set of names and is dropped.
    void calendar(const char* cyr) {
        names.cyr1 = cyr;
        FVec<FStr<4>, 12> xmon;
        year2(ind.nlog, sy1.mthday, xmon, charx.xmonam, names.cyr1, daycom.imstr);
    }
    // The station file named in the keyed response table, in the response file's directory;
    // the data-set driver has opened it on unit 3 as well.
    void open(const std::string& text) {
        // Writes the text and sets both ways to reach it: the file table, as a bare name that is
        // joined to fpath1 (hence the closing slash), and the already open unit 3. A failed ASSERT
        // in this helper leaves the helper only; the calling test goes on.
        file("st.res", text);
        ind.infile = 1;
        charx.filename(slot::Reservoir_Station) = "st.res";
        charx.fpath1 = dir.string() + "/";
        charx.filena = path("st.res");
        ASSERT_EQ(io::open(3, path("st.res"), io::Status::Old), IoStat::Ok);
    }
    // Runs one of the two reader versions with the same arguments. Unit 20 is the response file,
    // which matters only when ind.infile is 0; the tests that use open() take the name from the
    // file table instead.
    void read(bool v2 = false) {
        const int iin = 20, inx = 0, numstax = 5000;
        if (v2) {
            getres2(iin, inx, numstax);
        } else {
            getres(iin, inx, numstax);
        }
    }
    // Checks the traces of a stop that has already happened, so the caller first catches RunStop
    // with EXPECT_THROW. In a loop the screen has to be cleared before the next case, otherwise
    // the text of an earlier stop would satisfy these checks. Pass "GetRes2" as rn for the second
    // version.
    void expectStop(const char* rn = "GetRes") {
        EXPECT_TRUE(has(screen, rule() + "\n " + rn + "; Stopped in " + rn +
                                    ", see the log file (*.log)\n"))
            << screen;
        EXPECT_TRUE(has(log(), std::string("  Stopped in ") + rn + "\n"));
        EXPECT_TRUE(has(screen, " Stop 1\n"));
    }
};

// ---- a data set of three reservoirs ----------------------------------------------------------

TEST_F(Reservoirs, StationsAccountsClimateAndTableAreStored) {
    // The capacities add up to the volumes (600 + 400 = 1000 for R1), so the volume checks stay
    // quiet. R1, R2 and R3 differ in switch, number of climate stations and table rows, and their
    // nodes are not in file order, so a mix-up of reservoir number and node number shows.
    open("# reservoirs\n#\n" +
         // R1 at N2: two prorated accounts, two evaporation and one precipitation station, three
         // table rows.
         resRec("  R1", "  N2", "1", "", "", "  First one") +
         volRec("10", "1000", "250", "5", 2, 2, 1, 3) + accRec(" Own A", "600", "300", "0", "1") +
         accRec("Own B", "400", "200", "0", "2") + climRec("  EV1", "60") + climRec("EV2", "40") +
         climRec("PR1", "100") + rowRec("0", "0", "0") + rowRec("500", "40", "1.5") +
         rowRec("1000", "60", "3") +
         // R2 at N4, off: one account, no climate stations.
         resRec("R2", "N4", "0") + volRec("0", "50", "5", "0", 1, 0, 0, 0) +
         accRec("Own C", "50", "50", "100", "3") +
         // R3 at N1, paper fill: one account, one evaporation station, one row.
         resRec("R3", "N1", "3") + volRec("0", "80", "8", "0", 1, 1, 0, 1) +
         accRec("Own D", "80", "20", "-1") + climRec("EV3", "100") + rowRec("80", "4"));
    read();

    // Totals over the three reservoirs: accounts 2 + 1 + 1, evaporation stations 2 + 0 + 1,
    // precipitation stations 1 + 0 + 0. nrsact counts the reservoirs whose switch is not 0, which
    // leaves out R2.
    EXPECT_EQ(ind.numres, 3);
    EXPECT_EQ(ind.numown, 4);
    EXPECT_EQ(ind.numept, 3);
    EXPECT_EQ(ind.numrai, 1);
    EXPECT_EQ(ind.nrsact, 2);
    // The file has "  R1" and "  First one": reservoir IDs and names are left-adjusted on reading,
    // unlike the account names and climate station IDs checked further down.
    EXPECT_EQ(cid.cresid(1), FStr<12>("R1"));
    EXPECT_EQ(name1.resnam1(1), FStr<24>("First one"));
    EXPECT_EQ(cid.cresid(4), FStr<12>("NA")); // unused slots
    const int irssta[] = {2, 4, 1}, iressw[] = {1, 0, 3};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(rs2.irssta(i), irssta[i - 1]) << i;
        EXPECT_EQ(rs1.iressw(i), iressw[i - 1]) << i;
        // The node is marked with 7500 plus the reservoir number in file order, for example 7502
        // at node 4 for R2. A reservoir that is off is marked as well.
        EXPECT_EQ(callcom.istrtype(irssta[i - 1]), 7500 + i) << i;
    }
    EXPECT_FLOAT_EQ(rs1.volmin(1), 10.0f);
    EXPECT_FLOAT_EQ(rs1.volmax(1), 1000.0f);
    EXPECT_FLOAT_EQ(rs1.flomax(1), 250.0f);
    EXPECT_FLOAT_EQ(rs1.deadst(1), 5.0f); // kept: the switch is not 2

    // First-entry indexes: accounts 2, 1, 1; evaporation 2, 0, 1; precipitation 1, 0, 0.
    const int nowner[] = {1, 3, 4, 5}, nevapo[] = {1, 3, 3, 4}, nprecp[] = {1, 2, 2, 2};
    // The entries of reservoir k run from nowner(k) to nowner(k + 1) - 1, so one index past the
    // last reservoir is needed to close its range. A reservoir without entries has two equal
    // indexes: nevapo(2) and nevapo(3) are both 3, an empty range for R2.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(rs1.nowner(k), nowner[k - 1]) << k;
        EXPECT_EQ(rs1.nevapo(k), nevapo[k - 1]) << k;
        EXPECT_EQ(rs1.nprecp(k), nprecp[k - 1]) << k;
    }
    // Account names and climate station IDs are kept as written.
    EXPECT_EQ(cid.ownnam(1), FStr<12>(" Own A"));
    // Accounts stand in one list over the reservoirs: 1 and 2 belong to R1, 3 to R2 and 4 to R3.
    // The share of -1 is stored as written and not turned into 0, since the sign carries a meaning
    // of its own.
    const float ownmax[] = {600, 400, 50, 80}, curown[] = {300, 200, 50, 20};
    const float pcteva[] = {0, 0, 100, -1};
    const int n2own[] = {1, 2, 3, 1};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_FLOAT_EQ(rs1.ownmax(j), ownmax[j - 1]) << j;
        EXPECT_FLOAT_EQ(rs1.curown(j), curown[j - 1]) << j;
        EXPECT_FLOAT_EQ(rs1.pcteva(j), pcteva[j - 1]) << j;
        EXPECT_EQ(account.n2own(j), n2own[j - 1]) << j;
    }
    // Each reservoir's content is the sum of its accounts.
    EXPECT_FLOAT_EQ(rs2.cursto(1), 500.0f);
    // R2 is off and still gets its content; the switch affects the rank at the node, not the
    // storage that is read.
    EXPECT_FLOAT_EQ(rs2.cursto(2), 50.0f);
    EXPECT_FLOAT_EQ(rs2.cursto(3), 20.0f);
    EXPECT_EQ(cid.cevar(1), FStr<12>("  EV1"));
    EXPECT_EQ(cid.cevar(2), FStr<12>("EV2"));
    EXPECT_EQ(cid.cevar(3), FStr<12>("EV3"));
    // Weights stay in percent as written; they are not divided by 100.
    EXPECT_FLOAT_EQ(rs1.weigev(2), 40.0f);
    EXPECT_EQ(cid.cprer(1), FStr<12>("PR1"));
    EXPECT_FLOAT_EQ(rs1.weigpr(1), 100.0f);

    // The table arrays take the row first and the reservoir second. R2 has no rows and nrange 0,
    // and R3's single row stands under reservoir 3, so a reservoir without a table leaves a gap
    // and does not shift the next one.
    EXPECT_EQ(rs1.nrange(1), 3);
    EXPECT_EQ(rs1.nrange(2), 0);
    EXPECT_FLOAT_EQ(rs1.conten(2, 1), 500.0f);
    EXPECT_FLOAT_EQ(rs1.suarea(3, 1), 60.0f);
    EXPECT_FLOAT_EQ(rs1.sepage(2, 1), 1.5f);
    // sepcon repeats the content column for the seepage curve, so it must change together with
    // conten.
    EXPECT_FLOAT_EQ(rs1.sepcon(3, 1), 1000.0f);
    EXPECT_FLOAT_EQ(rs1.conten(1, 3), 80.0f);

    // Per node: the reservoir, and its rank among the reservoirs that are on.
    EXPECT_EQ(sy2b.irsord(1, 2), 1);
    // The first index picks the value: 1 is the reservoir number, 2 the rank. R2 at node 4 is off
    // and has rank 0, so R3 at node 1 takes rank 2 although it is reservoir 3. Node 3 has no
    // reservoir and keeps 0.
    EXPECT_EQ(sy2b.irsord(2, 2), 1);
    EXPECT_EQ(sy2b.irsord(1, 4), 2);
    EXPECT_EQ(sy2b.irsord(2, 4), 0);
    EXPECT_EQ(sy2b.irsord(1, 1), 3);
    EXPECT_EQ(sy2b.irsord(2, 1), 2);
    EXPECT_EQ(sy2b.irsord(1, 3), 0);

    const std::string l = log();
    // The heading, then the file's name after four blanks.
    EXPECT_TRUE(has(l, "\n  GetRes; Reservoir Station File (*.res) \n    " + path("st.res") + "\n"))
        << l;
    EXPECT_TRUE(has(l, "\n\n  GetRes; Warning Reservoir ID R2           has no evap data\n"));
    EXPECT_TRUE(has(l, "\n\n  GetRes; Number of Reservoirs =     3\n"
                       "\n  GetRes; Number of Reservoir Owners =     4\n"))
        << l;
    EXPECT_TRUE(has(screen, "  Subroutine GetRes\n"));
    // open() left unit 3 connected; the reader has to close it when it is done.
    EXPECT_FALSE(io::isOpen(3));
}

// Runs the same text through getres and getres2 and compares a sample of the results, then the
// messages in which the two are expected to differ. The text triggers the special paths on
// purpose: switch 2 with dead storage, a flat table step and a reservoir without evaporation data.
TEST_F(Reservoirs, BothVersionsFillTheSameBlocksAndDifferInWording) {
    const std::string text = resRec("R1", "N2", "2") + volRec("0", "100", "10", "10", 2, 1, 1, 2) +
                             accRec("A", "60", "30") + accRec("B", "40", "40") +
                             climRec("EV1", "100") + climRec("PR1", "100") + rowRec("0", "0") +
                             rowRec("0", "10") + resRec("R2", "N3", "0") +
                             volRec("0", "5", "1", "0", 1, 0, 0, 0) + accRec("C", "5", "1");
    // Holds nothing but ints and floats of equal size, so there are no padding bytes and memcmp
    // can compare two snapshots. A field of another size could bring in padding with undefined
    // content and make equal results look different.
    struct Snapshot {
        int numres, numown, numept, numrai, nrsact;
        float cursto1, ownmax2, curown2, conten2, rdate1;
        int nowner3, irsord1, idayr1;
    };
    Snapshot got[2];
    std::string logs[2];
    for (int v = 0; v < 2; ++v) {
        // Both passes must start alike, so after resetState() everything that SetUp() and the
        // first pass prepared is built again: log, check file, network, calendar and the name that
        // says there is no return file.
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        io::open(ind.nchk, path("test.chk"), io::Status::Replace);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1";
        open(text);
        read(v == 1);
        // The values stand in the order of the Snapshot fields, since the braces assign by
        // position. rs1.conten(2, 1) catches the adjusted flat step, rs1.curown(2) the account
        // that gave up the dead storage.
        got[v] = {ind.numres,    ind.numown,        ind.numept,     ind.numrai,       ind.nrsact,
                  rs2.cursto(1), rs1.ownmax(2),     rs1.curown(2),  rs1.conten(2, 1), rs3.rdate(1),
                  rs1.nowner(3), sy2b.irsord(2, 2), daycom.idayr(1)};
        logs[v] = log();
    }
    // A bytewise comparison: floats must agree to the last bit, with no tolerance as in
    // EXPECT_FLOAT_EQ.
    EXPECT_EQ(std::memcmp(&got[0], &got[1], sizeof(Snapshot)), 0);
    EXPECT_EQ(got[1].numres, 2);
    EXPECT_FLOAT_EQ(got[1].cursto1, 60.0f); // 70 less 10 af of dead storage
    EXPECT_TRUE(has(logs[0], "\n\n  GetRes; Number of Reservoirs =     2\n"));
    EXPECT_TRUE(has(logs[0], "  GetRes; Number of Reservoir Owners =     3\n"));
    EXPECT_TRUE(has(logs[1], "\n  GetRes2; Reservoir Station File (*.res) \n"));
    EXPECT_TRUE(has(logs[1], "\n\n  GetRes2; Warning See *.chk for details regarding: "
                             "Reservoir Area Capacity \n"));
    EXPECT_TRUE(
        has(logs[1], "\n\n  GetRes2; Warning Reservoir ID R2           has no evap data\n"));
    // Version 2 writes the reservoir count without a blank line before it and has no line for the
    // number of owners. The pattern with two newlines must therefore fail and the one with a
    // single newline match.
    EXPECT_FALSE(has(logs[1], "\n\n  GetRes2; Number of Reservoirs"));
    EXPECT_TRUE(has(logs[1], "\n  GetRes2; Number of Reservoirs =     2\n"));
    EXPECT_FALSE(has(logs[1], "Number of Reservoir Owners"));
    EXPECT_TRUE(has(screen, "  Subroutine GetRes2\n"));
}

// ---- reservoir record: administration month and daily ID ------------------------------------

TEST_F(Reservoirs, AdministrationMonthBecomesItsPositionInTheYearType) {
    // A blank or 0 means November, so it lands at 11 in the calendar year, at 2 in a year from
    // October and at 1 in a year from November. Other months count from the first month of the
    // year type: January under "  WYR" follows October, November and December and gets 4. Negative
    // values pass through unchanged for each year type.
    struct Case {
        const char* cyr;
        const char* month; // as written
        float position;
    } cases[] = {
        {"  CYR", "", 11},   {"  CYR", "0", 11}, {"  CYR", "3", 3},   {"  CYR", "12", 12},
        {"  CYR", "-1", -1}, {"  WYR", "", 2},   {"  WYR", "11", 2},  {"  WYR", "10", 1},
        {"  WYR", "9", 12},  {"  WYR", "1", 4},  {"  WYR", "-3", -3}, {"  IYR", "0", 1},
        {"  IYR", "10", 12}, {"  IYR", "11", 1}, {"  IYR", "1", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cyr) + " month '" + c.month + "'");
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        calendar(c.cyr);
        charx.filename(slot::Reservoir_Return) = "-1";
        open(resRec("R1", "N2", "1", c.month) + volRec("0", "100", "1", "0", 1, 1, 0, 0) +
             accRec("A", "100", "1") + climRec("E", "100"));
        read();
        // rdate holds the position in the year and not the calendar month; it is stored as a
        // float.
        EXPECT_FLOAT_EQ(rs3.rdate(1), c.position);
    }
}

// The mapping itself is tested in test_daily_ids.cpp; here the reader's part ("  3": the daily ID
// left-adjusted, the reservoir's own ID passed, the type and the daily ID stored) and what only
// reservoirs do: "5", and a daily run refusing types 1 and 2.
TEST_F(Reservoirs, DailyIdGivesThePatternType) {
    // "R1" is the reservoir's own ID and "X9" a foreign one. Both name a pattern whose monthly
    // data would control, and with iday 1 both end the run. The plain numbers 3 and 5 are accepted
    // in monthly and daily runs alike.
    struct Case {
        const char* daily;
        int iday;
        int type;         // -9: the run stops
        const char* kept; // cresidy
    } cases[] = {
        {"  3", 0, 3, "R1"}, {"5", 0, 5, "R1"}, {" 5", 1, 5, "R1"},
        {"3", 1, 3, "R1"},   {"R1", 1, -9, ""}, {"X9", 1, -9, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("daily '") + c.daily + "' iday " + std::to_string(c.iday));
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1";
        daycom.iday = c.iday;
        screen.clear();
        open(resRec("R1", "N2", "1", "", c.daily) + volRec("0", "100", "1", "0", 1, 1, 0, 0) +
             accRec("A", "100", "1") + climRec("E", "100"));
        // The message shows the daily ID left-adjusted and padded to 12 places, so the expected
        // text is built through the same FStr<12> adjustment and not from the case's raw text.
        if (c.type == -9) {
            EXPECT_THROW(read(), RunStop);
            const std::string msg =
                "\n" + rule() + "\n  GetRes; Problem res. ID R1           has a daily ID = " +
                pad(FStr<12>(c.daily).adjustl().str(), 12) +
                "\n          which says monthly data controls.  This approach \n"
                "          is not supported since it is EOM data.\n"
                "          To do: set daily ID to type 0 (average) or type 3 (daily controls)\n";
            EXPECT_TRUE(has(log(), msg)) << log();
            expectStop();
        } else {
            read();
            // For a numeric daily ID the pattern ID that is kept is the reservoir's own, not the
            // number from the file.
            EXPECT_EQ(daycom.idayr(1), c.type);
            EXPECT_EQ(daycomc.cresidy(1), FStr<12>(c.kept));
        }
    }
}

// ---- accounts and evaporation shares --------------------------------------------------------

TEST_F(Reservoirs, EvaporationSharesAreAllProratedOrAddUpToOneHundred) {
    // Negative shares are left out; the others must be all 0 or add up to 100 within a small
    // tolerance, which 100.0005 meets and 100.01 does not. A total of 100 is not enough when a 0
    // stands among the percentages: {100, 0} and {50, 50, -1, 0} stop and print 100.00. In {-0.5,
    // 100} the first share counts as negative; added in, it would give 99.5.
    struct Case {
        std::vector<const char*> shares;
        bool stops;
        const char* total; // f12.2 of the total when the run stops
    } cases[] = {
        {{"0", "0", "0"}, false, ""},  {{"60", "40"}, false, ""},
        {{"60", "30"}, true, "90.00"}, {{"100", "0"}, true, "100.00"},
        {{"-1", "100"}, false, ""},    {{"-0.5", "100"}, false, ""},
        {{"100.0005"}, false, ""},     {{"100.01"}, true, "100.01"},
        {{"-1", "-2"}, false, ""},     {{"50", "50", "-1", "0"}, true, "100.00"},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const char* s : c.shares) what += std::string(s) + " ";
        SCOPED_TRACE(what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1";
        screen.clear();
        // The volume is 10 af per account to match the capacities written below, so neither the
        // capacity sum nor the content can raise a message and a stop comes from the shares alone.
        const int n = (int)c.shares.size();
        std::string text =
            resRec("R1", "N2") + volRec("0", std::to_string(10 * n), "1", "0", n, 0, 0, 0);
        for (const char* s : c.shares) text += accRec("A", "10", "5", s);
        open(text);
        // This message goes to both the log and the screen, so the same text is looked up in each.
        if (c.stops) {
            EXPECT_THROW(read(), RunStop);
            const std::string msg = "\n  GetRes; Warning Reservoir ID " + pad("R1", 12) +
                                    "\n          Has a precip type total = " + rjust(c.total, 12) +
                                    "\n          Note: Total of non negatives should be 0 for\n"
                                    "          proration or 100% for percentage approach.\n"
                                    "          Also cannot mix approaches (prorate and %)\n"
                                    "          at one reservoir\n";
            EXPECT_TRUE(has(log(), msg)) << log();
            EXPECT_TRUE(has(screen, msg)) << screen;
            expectStop();
        } else {
            read();
            EXPECT_EQ(ind.numres, 1);
        }
    }
}

TEST_F(Reservoirs, ContentAboveCapacityStopsAndCapacitySumsAreChecked) {
    // The volume lines print whole af with a trailing point. An account of 60 af holding 60.01
    // therefore shows 60. against 60., and the expected text in the case table has the same two
    // numbers.
    auto volumes = [](const char* cap, const char* content) {
        return "    Has a total or account volume of " + rjust(cap, 12) +
               "\n    but initial content of           " + rjust(content, 12) + "\n";
    };
    // Delta is the capacity sum of the accounts less the reservoir volume: 600 - 500 gives 100.,
    // and 400 - 500 gives -100.
    auto warnRow = [](const char* vol, const char* sum, const char* delta) {
        return "      1 " + pad("R1", 12) + " " + pad("Reservoir", 24) + rjust(vol, 12) +
               rjust(sum, 12) + rjust(delta, 12) + "\n";
    };
    // Three comparisons with different outcomes. An account's content above its capacity stops the
    // run beyond a tolerance of about 0.001 af. A capacity sum that differs from the volume by
    // more than 0.01 af is only a warning: 60.005 + 40 against 100 passes silently. The total
    // content above the volume stops the run, as 300 + 250 = 550 against 500 does.
    struct Case {
        const char* what;
        std::string vmax;
        std::vector<std::pair<const char*, const char*>> accounts; // capacity, content
        int stopsIn;         // 0 passes, 1 log (account), 2 check file and log (reservoir)
        std::string detail;  // the volume lines of the message
        std::string warnRow; // the check-file row of the capacity sum warning
    } cases[] = {
        {"account exactly full", "100", {{"100", "100"}}, 0, "", ""},
        {"account within 0.001 af", "100", {{"100", "100.0005"}}, 0, "", ""},
        {"account above its capacity",
         "100",
         {{"60", "60.01"}, {"40", "0"}},
         1,
         volumes("60.", "60."),
         ""},
        {"accounts above the reservoir capacity",
         "500",
         {{"300", "300"}, {"300", "250"}},
         2,
         volumes("500.", "550."),
         warnRow("500.", "600.", "100.")},
        {"a reservoir volume of -0",
         "-0",
         {{"10", "5"}},
         2,
         volumes("-0.", "5."),
         warnRow("-0.", "10.", "10.")},
        {"capacity sum differs, content fits",
         "500",
         {{"300", "100"}, {"100", "100"}},
         0,
         "",
         warnRow("500.", "400.", "-100.")},
        {"capacity sum within 0.01 af", "100", {{"60.005", "1"}, {"40", "1"}}, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        io::open(ind.nchk, path("test.chk"), io::Status::Replace);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1";
        screen.clear();
        // The number of accounts in the volume record is taken from the case, so the reader
        // consumes just the accounts appended below before it expects the station record.
        std::string text =
            resRec("R1", "N2") + volRec("0", c.vmax, "1", "0", (int)c.accounts.size(), 1, 0, 0);
        for (const auto& a : c.accounts) text += accRec("A", a.first, a.second);
        open(text + climRec("E", "100"));
        const std::string head = "\n" + rule() + "\n  GetRes;  Problem\n" +
                                 "    Reservoir ID             " + pad("R1", 12) + "\n" +
                                 "    Name                             " + pad("Reservoir", 24) +
                                 "\n";
        if (c.stopsIn == 0) {
            read();
            EXPECT_EQ(ind.numres, 1);
        } else {
            EXPECT_THROW(read(), RunStop);
            EXPECT_TRUE(has(log(), head + c.detail)) << log();
            // The stop for the whole reservoir is written to the check file as well, the one for a
            // single account to the log alone. Comparing with stopsIn == 2 tests both the presence
            // and the absence.
            EXPECT_EQ(has(chk(), head + c.detail), c.stopsIn == 2) << chk();
            expectStop();
        }
        // Also looked at after a stop: the capacity sum is reported before the total content ends
        // the run, so the two cases with stopsIn 2 have both the warning row and the stop message.
        if (!c.warnRow.empty()) {
            EXPECT_TRUE(has(log(), "\n  GetRes; Warning See *.chk for details regarding: "
                                   "Reservoir Accounts      \n"));
            EXPECT_TRUE(has(chk(), "\n  GetRes; Warning\n"
                                   "    Reservoir with volume < total accounts\n"
                                   "    (May be ok if tied to refill accounts)\n\n"
                                   "      # ID           Name                          Volume"
                                   "      Owners       Delta\n"
                                   "  _____ ____________ ________________________ ___________"
                                   " ___________ ___________\n" +
                                       c.warnRow))
                << chk();
        } else {
            EXPECT_FALSE(has(log(), "Reservoir Accounts"));
        }
    }
}

// R1 has switch 2 and 100 af of dead storage, R2 has switch 1 and 20 af. The pair shows that the
// subtraction depends on the reservoir's own switch and does not carry over to the next one.
TEST_F(Reservoirs, SwitchTwoTakesTheDeadStorageFromTheLastAccount) {
    // The volume checks see the content before the dead storage goes: 1000 af fill the
    // reservoir exactly.
    open(resRec("R1", "N2", "2") + volRec("0", "1000", "1", "100", 2, 1, 0, 0) +
         accRec("A", "600", "600") + accRec("B", "400", "400") + climRec("E", "100") +
         resRec("R2", "N3", "1") + volRec("0", "50", "1", "20", 1, 1, 0, 0) +
         accRec("C", "50", "10") + climRec("E", "100"));
    read();
    // 1000 less 100. Account 1 is untouched; account 2 loses the 100 af from its capacity and from
    // its content, 400 to 300 each, so the accounts still add up to cursto. volmax keeps the full
    // volume with the dead storage in it.
    EXPECT_FLOAT_EQ(rs2.cursto(1), 900.0f);
    EXPECT_FLOAT_EQ(rs1.ownmax(1), 600.0f);
    EXPECT_FLOAT_EQ(rs1.curown(1), 600.0f);
    EXPECT_FLOAT_EQ(rs1.ownmax(2), 300.0f);
    EXPECT_FLOAT_EQ(rs1.curown(2), 300.0f);
    EXPECT_FLOAT_EQ(rs1.volmax(1), 1000.0f);
    // The next reservoir (switch 1) keeps its dead storage in its content.
    EXPECT_FLOAT_EQ(rs2.cursto(2), 10.0f);
    EXPECT_FLOAT_EQ(rs1.curown(3), 10.0f);
}

// The volume is 0 to agree with an empty capacity sum, so the missing account is what ends the run
// and not a volume check.
TEST_F(Reservoirs, SwitchTwoWithoutAccountsStops) {
    // The first reservoir's account must not lose the second one's dead storage.
    open(simpleRes("R1", "N2") + resRec("R2", "N3", "2") +
         volRec("0", "0", "1", "100", 0, 1, 0, 0) + climRec("E", "100"));
    EXPECT_THROW(read(), RunStop);
    EXPECT_TRUE(has(log(), "\n" + rule() +
                               "\n  GetRes; Problem reservoir ID R2           has switch 2 "
                               "(dead storage removed)\n"
                               "    but no account to take the dead storage from\n"))
        << log();
    // Accounts stand in one list, so the entry just before R2's empty range is R1's account. It
    // must still hold its 50 af when the run stops.
    EXPECT_FLOAT_EQ(rs1.curown(1), 50.0f);
    expectStop();
}

// The same gap with switch 1 and no dead storage: the general check on the number of accounts has
// to catch it, with a message of its own.
TEST_F(Reservoirs, ReservoirWithoutAccountStops) {
    // Storage, evaporation and seepage book into accounts: a reservoir needs one.
    open(simpleRes("R1", "N2") + resRec("R2", "N3", "1") +
         volRec("0", "100", "1", "0", 0, 1, 0, 0) + climRec("E", "100"));
    EXPECT_THROW(read(), RunStop);
    EXPECT_TRUE(has(log(), "\n" + rule() +
                               "\n  GetRes; Problem reservoir ID R2           has no account\n"
                               "    Every reservoir needs at least one account to hold its "
                               "content\n"))
        << log();
    expectStop();
}

// ---- area-capacity-seepage table -----------------------------------------------------------

TEST_F(Reservoirs, AreaCapacityRowsMustRise) {
    // Builds a line of the two-column listing printed on a stop: entry number, then value with
    // four decimals.
    auto row = [](const char* j, const char* v) {
        return std::string(9, ' ') + rjust(j, 8) + rjust(v, 12) + "\n";
    };
    // The listing of a warning has a third column with the value after the adjustment.
    auto row2 = [](const char* j, const char* v, const char* adj) {
        return std::string(9, ' ') + rjust(j, 8) + rjust(v, 12) + rjust(adj, 12) + "\n";
    };
    // The content has to rise from row to row. A step that is flat or below 0.001 is repaired to
    // 0.002 above the row before, so 0, 0 becomes 0, 0.002 and 10, 10.0005 becomes 10, 10.002. A
    // falling content or area stops the run and lists the two rows concerned. An area may stay the
    // same, as 10, 10 in the first case does.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> rows; // content, area
        bool accountWarning;       // capacities that do not add up to the volume
        std::vector<float> conten; // after reading; empty: the run stops
        std::string text;          // message (log on a stop, check file on a warning)
    } cases[] = {
        {"rising", {{"0", "0"}, {"100", "10"}, {"200", "10"}}, false, {0, 100, 200}, ""},
        {"flat step adjusted",
         {{"0", "0"}, {"0", "0"}, {"500", "20"}},
         false,
         {0, 0.002f, 500},
         std::string("\n  GetRes; Warning\n"
                     "    Capacity in area-capacity curve for reservoir\n") +
             "   " + pad("R1", 12) + " entry " + rjust("2", 5) + " is not increasing.\n" +
             "    Value adjusted by " + rjust("0.0020", 8) + "\n\n" +
             "            Entry       Value   Adj Value\n"
             "         ________ ___________ ___________\n" +
             row2("1", "0.0000", "0.0000") + row2("2", "0.0000", "0.0020")},
        {"step below 0.001 adjusted", {{"10", "1"}, {"10.0005", "1"}}, false, {10, 10.002f}, ""},
        {"flat step after an account warning", {{"0", "0"}, {"0", "0"}}, true, {0, 0.002f}, ""},
        {"content falls",
         {{"0", "0"}, {"500", "10"}, {"400", "20"}},
         false,
         {},
         "\n" + rule() +
             "\n GetRes: Problem\n"
             "         Area capacity curve for reservoir " +
             pad("R1", 12) + "\n" +
             "         is not increasing\n\n"
             "            Entry       Value\n"
             "         ________ ___________\n" +
             row("2", "500.0000") + row("3", "400.0000") +
             "\n         Problem could be number of accounts specified\n"
             "         is not consistent with the ownership data\n"},
        {"area falls",
         {{"0", "10"}, {"100", "9.5"}},
         false,
         {},
         "            Entry       Value\n"
         "         ________ ___________\n" +
             row("1", "10.0000") + row("2", "9.5000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        io::open(ind.nchk, path("test.chk"), io::Status::Replace);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1";
        // With accountWarning the volume is 90 against an account of 100 af, which raises the
        // capacity sum warning before the table is read.
        std::string text =
            resRec("R1", "N2") +
            volRec("0", c.accountWarning ? "90" : "100", "1", "0", 1, 1, 0, (int)c.rows.size()) +
            accRec("A", "100", "1") + climRec("E", "100");
        // The seepage is 7 in every row: unlike content and area it is not required to rise.
        for (const auto& r : c.rows) text += rowRec(r.first, r.second, "7");
        open(text);
        // An empty list marks a stop. The loop then goes on to the next case, since the table
        // checks below make no sense for a run that ended inside the reader.
        if (c.conten.empty()) {
            EXPECT_THROW(read(), RunStop);
            EXPECT_TRUE(has(log(), c.text)) << log();
            expectStop();
            continue;
        }
        read();
        for (int j = 1; j <= (int)c.conten.size(); ++j) {
            EXPECT_FLOAT_EQ(rs1.conten(j, 1), c.conten[j - 1]) << j;
            // The seepage curve must carry the adjusted content too, otherwise its flat step would
            // remain.
            EXPECT_FLOAT_EQ(rs1.sepcon(j, 1), c.conten[j - 1]) << j;
            EXPECT_FLOAT_EQ(rs1.sepage(j, 1), 7.0f) << j;
        }
        // Derived from the expected values: an adjusted step is 0.002, while the rising tables
        // step by 100, so 0.01 separates the two.
        const bool adjusted = c.conten.size() >= 2 && c.conten[1] - c.conten[0] < 0.01f;
        const std::string pointer = "\n\n  GetRes; Warning See *.chk for details regarding: "
                                    "Reservoir Area Capacity \n";
        // The log's pointer to the area-capacity details is expected only when no account warning
        // came first. The details in the check file do not depend on that, as the next check
        // shows.
        EXPECT_EQ(has(log(), pointer), adjusted && !c.accountWarning) << log();
        EXPECT_EQ(has(chk(), "is not increasing."), adjusted);
        if (!c.text.empty()) {
            EXPECT_TRUE(has(chk(), c.text)) << chk();
        }
    }
}

// ---- limits, counts and the network --------------------------------------------------------

TEST_F(Reservoirs, LimitsAndCountsAreChecked) {
    // The limits work differently. The reservoir count must stay below maxres, so a limit of 3
    // allows two reservoirs and the third stops. Accounts and climate entries may reach their
    // limit: 2 of 2 pass, 2 with a limit of 1 stop. A blank ID in the third place ends the data
    // before the reservoir limit is looked at.
    struct Case {
        const char* what;
        int maxres, maxown, maxept, maxrai;
        std::string text;
        std::string msg; // empty: passes
        bool onScreen;
    };
    const std::string two = simpleRes("R1", "N1") + simpleRes("R2", "N2");
    // Two accounts, two evaporation and two precipitation records, so lowering a single limit to 1
    // makes that limit alone the cause of the stop.
    const std::string twoAcc = resRec("R1", "N1") + volRec("0", "20", "1", "0", 2, 2, 2, 0) +
                               accRec("A", "10", "1") + accRec("B", "10", "1") +
                               climRec("E1", "50") + climRec("E2", "50") + climRec("P1", "50") +
                               climRec("P2", "50");
    // No records follow the volume record. The counts must therefore be checked before anything
    // they announce is read; a reader that went on first would report an end of file and not the
    // bad count.
    auto counts = [](int nacc, int nev, int npr, int nrg) {
        return resRec("R1", "N1") + volRec("0", "0", "1", "0", nacc, nev, npr, nrg);
    };
    const std::vector<Case> cases = {
        {"two reservoirs of three", 3, 1001, 180, 180, two, "", false},
        {"third reservoir reaches the limit", 3, 1001, 180, 180, two + simpleRes("R3", "N3"),
         "\n" + rule() + "\n GetRes; Problem \n   Too MANY RESERVOIRS, MAXIMUM =     3\n", true},
        {"blank record after the last reservoir", 3, 1001, 180, 180,
         two + resRec("", "N3") + simpleRes("R3", "N3"), "", false},
        {"accounts at the limit", 1001, 2, 2, 2, twoAcc, "", false},
        {"too many accounts", 1001, 1, 180, 180, twoAcc,
         "\n" + rule() +
             "\n GetRes; Problem\n   TOO MANY RESERVOIR OWNERSHIPS     2 MAXIMUM = "
             "    1\n",
         true},
        {"too many evaporation entries", 1001, 1001, 1, 180, twoAcc,
         "\n" + rule() +
             "\n  GetRes; Problem\n    Too MANY EVAPO. COMBINATIONS     2 MAXIMUM = "
             "    1\n",
         true},
        {"too many precipitation entries", 1001, 1001, 180, 1, twoAcc,
         "\n" + rule() +
             "\n GetRes; Problem\n   Too MANY RAINFALL COMBINATIONS     2 MAXIMUM = "
             "    1\n",
         true},
        {"negative account count", 1001, 1001, 180, 180, counts(-1, 0, 0, 0),
         "\n" + rule() +
             "\n  GetRes; Problem reservoir ID R1           has a negative number "
             "of accounts\n    Number read =       -1\n",
         false},
        {"negative evaporation count", 1001, 1001, 180, 180, counts(0, -2, 0, 0),
         "has a negative number of evaporation entries\n    Number read =       -2\n", false},
        {"negative precipitation count", 1001, 1001, 180, 180, counts(0, 0, -3, 0),
         "has a negative number of precipitation entries\n", false},
        {"negative row count", 1001, 1001, 180, 180, counts(0, 0, 0, -4),
         "has a negative number of area-capacity rows\n", false},
        {"more rows than the table holds", 1001, 1001, 180, 180, counts(0, 0, 0, 1002),
         "\n" + rule() +
             "\n  GetRes; Problem reservoir ID R1           has too many "
             "area-capacity rows\n    Number read =     1002 MAXIMUM =  1001\n",
         false},
        {"river node not in the network", 1001, 1001, 180, 180, simpleRes("R1", "NX"),
         "\n" + rule() +
             "\n GetRes; Problem.\n   Reservoir R1           not found in the "
             "network (*.rin) file   at location NX          \n",
         true},
        {"two reservoirs at one node", 1001, 1001, 180, 180,
         simpleRes("R1", "N1") + simpleRes("R2", "N3") + simpleRes("R3", "N3"),
         "\n" + rule() +
             "\n GetRes; Problem two reservoirs at the same river node\n"
             "         Reservoir IDs = R2           R3          \n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1";
        // Set after resetState(), so that the reset cannot undo the limits of the case.
        ind.maxres = c.maxres;
        ind.maxown = c.maxown;
        ind.maxept = c.maxept;
        ind.maxrai = c.maxrai;
        screen.clear();
        open(c.text);
        if (c.msg.empty()) {
            read();
            // The passing cases hold one or two reservoirs, so this asks only that the data were
            // read at all.
            EXPECT_GE(ind.numres, 1);
            continue;
        }
        EXPECT_THROW(read(), RunStop);
        EXPECT_TRUE(has(log(), c.msg)) << log();
        // An equality, so a message that goes to the log alone must also be absent from the
        // screen.
        EXPECT_EQ(has(screen, c.msg), c.onScreen) << screen;
        expectStop();
    }
}

// A river node ID that stands twice in the network: the reservoir is placed at the first node.
TEST_F(Reservoirs, ANodeIdThatStandsTwiceGivesTheFirstNode) {
    // Nodes 2 and 4 share the ID NX. Expecting 7501 at node 2 and 0 at node 4 rules out both a
    // lookup that runs on to the last match and one that marks both nodes.
    testsupport::setNetwork({{"N1", 2, 4}, {"NX", 3, 3}, {"N3", 4, 2}, {"NX", 0, 1}});
    open(simpleRes("R1", "NX"));
    read();
    EXPECT_EQ(rs2.irssta(1), 2);
    EXPECT_EQ(callcom.istrtype(2), 7501);
    EXPECT_EQ(callcom.istrtype(4), 0);
    EXPECT_EQ(sy2b.irsord(1, 2), 1);
}

TEST_F(Reservoirs, NodeIdWithLeadingBlanksFindsItsNode) {
    // The node field is left-adjusted before the lookup; compared as written, "   N4" would match
    // no node.
    open(simpleRes("R1", "   N4"));
    read();
    EXPECT_EQ(rs2.irssta(1), 4);
}

// ---- end of the data, read errors, no file ---------------------------------------------------

TEST_F(Reservoirs, EndOfTheDataAndReadErrors) {
    // Where the file ends decides the outcome. Before or right after a reservoir's first record
    // the data simply end, and the unfinished reservoir is not counted. Once the volume record has
    // announced accounts, stations or rows, a missing one stops the run. A blank ID ends the data
    // even when more reservoirs follow it, so "blank ID first" gives 0.
    struct Case {
        const char* what;
        std::string text;
        bool v2;
        int numres; // -1: the run stops
        std::string msg;
    };
    const std::string one = simpleRes("R1", "N1");
    const std::vector<Case> cases = {
        {"comments only", "# one\n# two\n", false, 0, ""},
        {"blank ID first", resRec("", "N1") + simpleRes("R1", "N1"), false, 0, ""},
        {"blank ID ends the data", one + resRec("", "N2") + simpleRes("R2", "N2"), false, 1, ""},
        {"group cut off after its first record", one + resRec("R2", "N2"), false, 1, ""},
        {"end of file inside the accounts",
         one + resRec("R2", "N2") + volRec("0", "10", "1", "0", 2, 0, 0, 0) + accRec("A", "5", "1"),
         false, -1, "\n GetRes; Problem. End of file #    3 encountered\n         File name: "},
        {"end of file inside the evaporation records",
         one + resRec("R2", "N2") + volRec("0", "10", "1", "0", 1, 1, 0, 0) +
             accRec("A", "10", "1"),
         false, -1, "\n GetRes; Problem. End of file #    3 encountered\n"},
        {"end of file inside the table",
         resRec("R1", "N1") + volRec("0", "10", "1", "0", 1, 0, 0, 2) + accRec("A", "10", "1") +
             rowRec("0", "0"),
         true, -1, "\n" + rule() + "\n GetRes2; Problem. End of file #    3 encountered\n"},
        {"letter in the switch field",
         one + pad("R2", 12) + pad("Bad", 24) + pad("N2", 12) + "    1x  \n", false, -1,
         "\n GetRes; Problem reading file #    3\n   File name: "},
        {"letter in a volume, version 2", resRec("R1", "N1") + std::string(24, ' ') + "     abc\n",
         true, -1, "\n" + rule() + "\n GetRes2; Problem reading file #    3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        calendar("  CYR");
        // A return file is named but not read when there are no reservoirs.
        charx.filename(slot::Reservoir_Return) = path("none.rrf");
        screen.clear();
        open(c.text);
        if (c.numres < 0) {
            EXPECT_THROW(read(c.v2), RunStop);
            EXPECT_TRUE(has(log(), c.msg)) << log();
            expectStop(c.v2 ? "GetRes2" : "GetRes");
            continue;
        }
        // With at least one reservoir the reader goes on to the return file. none.rrf is never
        // written, so these cases switch it off, while the cases with 0 reservoirs keep the name
        // to show that it is not opened.
        if (c.numres > 0) charx.filename(slot::Reservoir_Return) = "-1";
        read(c.v2);
        EXPECT_EQ(ind.numres, c.numres);
        EXPECT_FALSE(has(log(), "Reservoir Station Return File"));
    }
}

TEST_F(Reservoirs, AFailingRecordIsShownInTheLog) {
    // The x spoils the switch field in columns 49 to 56, and the 3 after it stands in the month
    // field. The log must repeat the whole record, including what follows the bad field.
    const std::string bad = pad("R2", 12) + pad("Bad", 24) + pad("N2", 12) + "    1x         3";
    // A good reservoir comes first, so the record shown has to be the one that failed and not the
    // first of the file.
    open(simpleRes("R1", "N1") + bad + "\n");
    EXPECT_THROW(read(), RunStop);
    EXPECT_TRUE(has(log(), "   File name: " + path("st.res") +
                               "\n   Problem record (next line):\n" + bad + "\n"))
        << log();
}

TEST_F(Reservoirs, NoStationFileGivesNoReservoirs) {
    for (bool v2 : {false, true}) {
        SCOPED_TRACE(v2);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        ind.infile = 1;
        charx.filename(slot::Reservoir_Station) = "-1";
        charx.filename(slot::Reservoir_Return) = path("none.rrf");
        // The flag would count as one reservoir if the reader left it alone, so both versions have
        // to set it back to 0.
        ind.numres = 1; // the driver's "file given" flag
        io::openNull(3);
        read(v2);
        EXPECT_EQ(ind.numres, 0);
        // Even with no accounts a file that was read would start its indexes at 1; the 0 shows
        // that the reader returned before it set any.
        EXPECT_EQ(rs1.nowner(1), 0); // no indexes
        EXPECT_EQ(cid.cresid(1), FStr<12>("NA"));
        EXPECT_TRUE(has(log(), v2 ? "\n  GetRes2; FYI no reservoir data provided\n"
                                  : "\n  GetRes; FYI no reservoir data provided\n"))
            << log();
    }
}

// The sequential response form: each reader takes the next line of the response file (unit 20)
// as its station file's name, so the driver's line and the reader's line both name the file and
// the line after them is left for the next reader.
TEST_F(Reservoirs, SequentialResponseFileGivesTheReaderItsOwnLine) {
    // The test directory is known only at run time, so the messages carry the marks <res> and
    // <rsp>, which the loop below replaces by the full paths.
    struct Case {
        const char* what;
        std::string rsp; // the response file from the reader's line on
        int numres;      // -1: the run stops
        std::string msg; // in the log
    };
    const std::vector<Case> cases = {
        {"a name", "st.res\nNEXT\n", 1, "\n  GetRes; Reservoir Station File (*.res) \n    <res>\n"},
        {"a name with leading blanks", "   st.res\nNEXT\n", 1, "\n    <res>\n"},
        {"not provided", "-1\nNEXT\n", 0, "\n  GetRes; FYI no reservoir data provided\n"},
        {"the end of the response file", "", -1,
         "\n GetRes; Problem. End of file #   20 encountered\n         File name: <rsp>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        calendar("  CYR");
        charx.filename(slot::Reservoir_Return) = "-1";
        file("st.res", simpleRes("R1", "N2"));
        file("seq.rsp", c.rsp);
        // The name of the response file without its extension; the end-of-file message is expected
        // to name it with .rsp added.
        charx.filenc = path("seq");
        charx.fpath1 = dir.string() + "/";
        // 0 selects the sequential form. The file table is then not asked for the station file,
        // and the name comes from the next line of unit 20.
        ind.infile = 0;
        ASSERT_EQ(io::open(20, path("seq.rsp"), io::Status::Old), IoStat::Ok);
        io::openNull(3);
        std::string msg = c.msg;
        for (auto [key, value] : {std::pair<std::string, std::string>{"<res>", path("st.res")},
                                  {"<rsp>", path("seq.rsp")}})
            if (msg.find(key) != std::string::npos) msg.replace(msg.find(key), key.size(), value);
        if (c.numres < 0) {
            EXPECT_THROW(read(), RunStop);
            EXPECT_TRUE(has(log(), msg)) << log();
            expectStop();
            continue;
        }
        read();
        EXPECT_EQ(ind.numres, c.numres);
        EXPECT_TRUE(has(log(), msg)) << log();
        // Reading on by hand shows that the reader took exactly one line: a second read would have
        // swallowed NEXT, none at all would leave the station file's own line here.
        std::string next;
        EXPECT_EQ(io::readLine(20, next), IoStat::Ok);
        EXPECT_EQ(next, "NEXT");
    }
}

// A station file that cannot be opened: the reader's line, then the cause.
TEST_F(Reservoirs, StationFileThatCannotBeOpenedStops) {
    // A directory of that name exists, so a test for existence alone would pass; the reader has to
    // report a different cause than for the missing file.
    std::filesystem::create_directories(dir / "adir");
    struct Case {
        const char* name;
        bool v2;
        const char* cause;
    } cases[] = {{"missing.res", false, "does not exist"},
                 {"adir", false, "is a directory"},
                 {"missing.res", true, "does not exist"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        screen.clear();
        // Sets the file table directly because the open() helper writes the file and asserts that
        // it opens, which is just what must not happen here.
        ind.infile = 1;
        charx.filename(slot::Reservoir_Station) = c.name;
        charx.fpath1 = dir.string() + "/";
        EXPECT_THROW(read(c.v2), RunStop);
        const std::string rn = c.v2 ? "GetRes2" : "GetRes";
        // Version 2 puts the rule line in front of this message and version 1 does not, hence the
        // conditional first part.
        EXPECT_TRUE(has(log(), "\n" + std::string(c.v2 ? rule() + "\n" : "") + "  " + rn +
                                   "; Problem opening file: " + path(c.name) + "\n  " + rn +
                                   "; File " + path(c.name) + " " + c.cause + "\n  Stopped in " +
                                   rn + "\n"))
            << log();
        expectStop(rn.c_str());
    }
}

// ---- the reservoir return file ---------------------------------------------------------------

TEST_F(Reservoirs, ReturnFileIsReadThroughTheReturnReader) {
    // A name longer than 56 characters opens as given.
    const std::string sub = "a-directory-name-that-makes-the-path-long";
    std::filesystem::create_directories(dir / sub);
    const std::string rrf = path(sub + "/returns.rrf");
    // Guards the premise of the test: with a shorter directory path the name might not pass 56
    // characters and the case would prove nothing.
    ASSERT_GT(rrf.size(), 56u);
    // Each record is reservoir ID, river node, percent and delay number. R2 comes before R1, and a
    // comment stands in the middle, so grouping by reservoir and skipping comments are both put to
    // work.
    testsupport::writeFile(rrf, "# returns\nR2 N5 50 1\n# between\nR1 N3 100 2\nR2 N4 50 3\n");
    charx.filename(slot::Reservoir_Return) = rrf;
    sy2.istrtn(1) = 5; // a node of a table read earlier
    ind.nstrtn = 1;
    open(simpleRes("R1", "N2") + simpleRes("R2", "N4"));
    plancom.nrtnrp(4) = 9; // left over: cleared by the reader
    read();
    // R1 owns entry 1, R2 entries 2 and 3 in file order.
    EXPECT_EQ(plancom.numrtnrp, 3);
    // Entry 1 is R1's (node 3), entries 2 and 3 are R2's (nodes 5 and 4, as in the file). The
    // starts 1, 2, 4 close R2's range at 3, and the fourth value is the left over 9 set back to 0.
    const int nrtnrp[] = {1, 2, 4, 0}, irnstarp[] = {3, 5, 4}, irtndlrp[] = {2, 1, 3};
    const float pcttotrp[] = {100, 50, 50};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(plancom.nrtnrp(k), nrtnrp[k - 1]) << k;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(plancom.irnstarp(k), irnstarp[k - 1]) << k;
        EXPECT_EQ(plancom.irtndlrp(k), irtndlrp[k - 1]) << k;
        EXPECT_FLOAT_EQ(plancom.pcttotrp(k), pcttotrp[k - 1]) << k;
    }
    // One node from the earlier table plus three new ones. New nodes are appended in node order 3,
    // 4, 5 and not in entry order, and node 5 is added again although the earlier table has it:
    // duplicates are joined only within one file.
    EXPECT_EQ(ind.nstrtn, 4);
    const int istrtn[] = {5, 3, 4, 5};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(sy2.istrtn(k), istrtn[k - 1]) << k;
    // irnordrp is indexed by river node and gives the position in istrtn, so node 3 points to
    // position 2.
    EXPECT_EQ(plancom.irnordrp(3), 2);
    EXPECT_EQ(plancom.irnordrp(5), 4); // the new position, not the earlier table's
    const std::string l = log();
    EXPECT_TRUE(has(l, "\n  GetRes; Reservoir Station Return File (*.rrf) \n"
                       "    Reservoir Return Flow (*.rrf) \n    " +
                           rrf + "\n"))
        << l;
    EXPECT_TRUE(has(screen, "\n  GetRes; Reservoir Station Return File (*.rrf) \n"));
    EXPECT_TRUE(has(l, "\n  GetRtnX; Number of return or depletions read =     3\n"));
    // R2 returns at its own node N4: the walk from N4 meets no node with ID "R2".
    EXPECT_FALSE(has(chk(), "upstream"));
    // The return file was read on unit 55, which has to be closed again for the next return file.
    EXPECT_FALSE(io::isOpen(55));
}

TEST_F(Reservoirs, MissingReturnFileStops) {
    for (bool v2 : {false, true}) {
        SCOPED_TRACE(v2);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        network();
        calendar("  CYR");
        // This file is never written. The station file itself is good, so the run gets past it and
        // stops at the return file.
        charx.filename(slot::Reservoir_Return) = path("missing.rrf");
        screen.clear();
        open(simpleRes("R1", "N2"));
        EXPECT_THROW(read(v2), RunStop);
        const std::string rn = v2 ? "GetRes2" : "GetRes";
        EXPECT_TRUE(has(log(), "\n" + std::string(v2 ? rule() + "\n" : "") + "  " + rn +
                                   "; Problem opening file: " + path("missing.rrf") + "\n  " + rn +
                                   "; File " + path("missing.rrf") + " does not exist\n"))
            << log();
        // The heading reaches the screen although the file cannot be opened, so it is written
        // before the attempt. In version 2 the rule line precedes it.
        EXPECT_TRUE(has(screen, "\n" + std::string(v2 ? rule() + "\n" : "") + "  " + rn +
                                    "; Reservoir Station Return File (*.rrf) \n"));
        expectStop(rn.c_str());
    }
}

// ---- getrtnx on its own ------------------------------------------------------------------------

class ReturnFiles : public Reservoirs {
  protected:
    // There is room for four structures and three are named. run() passes two by default, so the
    // third, which shares its ID with river node N2, takes part only where a test asks for three.
    void SetUp() override {
        Reservoirs::SetUp();
        sids.dimension("sids", 4);
        snames.dimension("snames", 4);
        sids(1) = "S1";
        sids(2) = "S2";
        sids(3) = "N2"; // a structure named like a river node
        snames(1) = "Structure one";
        snames(2) = "Structure two";
        snames(3) = "Named like N2";
    }
    // Reads `text` as a return file of kind 7 (plans) over `numdivx` structures into a table of
    // `maxrtnx` entries.
    void run(const std::string& text, int numdivx = 2, int maxrtnx = 4, int maxdivx = 4,
             int maxrtna = 5005) {
        // The file is connected to unit 55 here, since getrtnx reads from an open unit and does
        // not look up a name. On a stop RunStop leaves this method at the call, so the checks
        // after it apply to runs that finish.
        file("ret.prf", text);
        ASSERT_EQ(io::open(55, path("ret.prf"), io::Status::Old), IoStat::Ok);
        pct.dimension("pct", maxrtnx);
        dly.dimension("dly", maxrtnx);
        sta.dimension("sta", maxrtnx);
        // nrtn is indexed by structure, with one more to close the last range, and nord by river
        // node. They are dimensioned by the entry limit and the list limit all the same, which is
        // why a structure limit above maxrtnx has to stop the run.
        nrtn.dimension("nrtn", maxrtnx);
        nord.dimension("nord", maxrtna);
        const int istrtyp = 7, in2 = 55;
        // Values other than 0, together with the left over text in cgoto, show that getrtnx itself
        // resets these on a normal end.
        int nw = 0, ji = 9, je = 9;
        cid.cgoto = "left over";
        // The brace groups hand over the entry table, the structures and the list of return nodes,
        // each with its limit first. The order inside a group matters, as the members are filled
        // by position.
        getrtnx(ind.nlog, ind.nchk, iprintx, istrtyp, in2, charx.filena,
                {maxrtnx, pct, dly, sta, numrtn, nrtn}, {maxdivx, numdivx, sids, snames},
                {maxrtna, ind.nstrtn, sy2.istrtn, nord}, nw, ji, je);
        EXPECT_EQ(ji, 0);
        EXPECT_EQ(je, 0);
        EXPECT_TRUE(cid.cgoto.blank());
    }
    FArray<FStr<12>, 1> sids;
    FArray<FStr<24>, 1> snames;
    FArray<float, 1> pct;
    FArray<int, 1> dly, sta, nrtn, nord;
    // iprintx counts the rows listed in the check file and carries on from one call to the next,
    // so tests that count rows set it to 0. The -1 in numrtn shows whether a run stored its
    // result, even if that is 0 entries.
    int iprintx = 0, numrtn = -1;
};

TEST_F(ReturnFiles, EntriesAreGroupedByStructureInFileOrder) {
    // nrtn holds the first entry of each structure. For "structures 2, 1, 2" S1 owns entry 1 and
    // S2 entries 2 and 3, so the starts are 1, 2, 4; without entries they are all 1. A record that
    // cannot be read and one cut off by the end of the file both end the reading, but only the
    // first is warned about.
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> nrtn; // 1 .. numdivx + 1
        std::vector<float> pct;
        std::vector<int> dly, sta;
        std::vector<int> added; // nodes appended to istrtn
        bool warns = false;     // the log warns of a record that cannot be read
    };
    const std::vector<Case> cases = {
        {"structures 2, 1, 2",
         "S2 N4 30 1\nS1 N3 100 2\nS2 N5 70 3\n",
         {1, 2, 4},
         {100, 30, 70},
         {2, 1, 3},
         {3, 4, 5},
         {3, 4, 5}},
        {"comments only", "# a\n#b c d\n", {1, 1, 1}, {}, {}, {}, {}},
        {"comments anywhere, commas, quotes and a blank line",
         "# head\n'S2', \"N5\", 25.5, 4\n\n# mid\n#\nS2,N1,74.5,0\n",
         {1, 1, 3},
         {25.5f, 74.5f},
         {4, 0},
         {5, 1},
         {1, 5}},
        {"two structures to one node make one list entry",
         "S1 N4 100 1\nS2 N4 100 1\n",
         {1, 2, 3},
         {100, 100},
         {1, 1},
         {4, 4},
         {4}},
        {"an unreadable record ends the file",
         "S1 N3 100 1\nS2 N4 abc 1\nS2 N5 100 1\n",
         {1, 2, 2},
         {100},
         {1},
         {3},
         {3},
         true},
        {"an entry cut off by the end of the file is not read",
         "S1 N3 100 1\nS2 N4 100\n",
         {1, 2, 2},
         {100},
         {1},
         {3},
         {3}},
        // A null first value leaves the value read before it: after a comment the record is
        // passed over as a comment too.
        {"a null first value after a comment",
         "# head\n,S1,N3,100,1\nS2 N4 30 1\n",
         {1, 1, 2},
         {30},
         {1},
         {4},
         {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        io::open(ind.nchk, path("test.chk"), io::Status::Replace);
        network();
        // Node 4 is already in the list. Cases that return to N4 still expect it among the added
        // nodes, since a file's nodes are listed anew.
        sy2.istrtn(1) = 4; // a table read earlier returns to N4
        ind.nstrtn = 1;
        charx.filena = "ret.prf";
        run(c.text);
        EXPECT_EQ(numrtn, (int)c.pct.size());
        const std::string warning =
            "\n  GetRtnX; Warning a record of the Plan return file (*.prf) cannot be read;\n"
            "           it ends the return entries: it and the records after it are not read\n"
            "           File name: ret.prf\n"
            "           Record (next line):\n"
            "S2 N4 abc 1\n";
        // Compared with the flag in both directions, so the other cases, among them the entry cut
        // off at the end, must run without this warning.
        EXPECT_EQ(has(log(), warning), c.warns) << log();
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(nrtn(s), c.nrtn[s - 1]) << s;
        for (int k = 1; k <= numrtn; ++k) {
            EXPECT_FLOAT_EQ(pct(k), c.pct[k - 1]) << k;
            EXPECT_EQ(dly(k), c.dly[k - 1]) << k;
            EXPECT_EQ(sta(k), c.sta[k - 1]) << k;
        }
        // An ASSERT, because the loop below reads list positions that exist only when the length
        // is right.
        ASSERT_EQ(ind.nstrtn, 1 + (int)c.added.size());
        EXPECT_EQ(sy2.istrtn(1), 4);
        for (int k = 0; k < (int)c.added.size(); ++k) {
            EXPECT_EQ(sy2.istrtn(k + 2), c.added[k]);
            EXPECT_EQ(nord(c.added[k]), k + 2); // the node's new position
        }
        // The message starts with a blank line of its own. When it is the first thing in the log
        // there is no newline before that line, so one is put in front to let the pattern with two
        // newlines match.
        EXPECT_TRUE(has("\n" + log(), "\n\n  GetRtnX; Number of return or depletions read = " +
                                          rjust(std::to_string(c.pct.size()), 5) + "\n"));
        EXPECT_FALSE(has(log(), "Problem"));
    }
}

// IDs that stand twice: an entry belongs to the first structure of its ID and returns to the
// first river node of its node ID.
TEST_F(ReturnFiles, IdsThatStandTwiceGiveTheFirstStructureAndTheFirstNode) {
    // N1 -> NX -> N3 -> NX -> N5, the outlet.
    testsupport::setNetwork({{"N1", 2, 5}, {"NX", 3, 4}, {"N3", 4, 3}, {"NX", 5, 2}, {"N5", 0, 1}});
    // Now structures 1 and 2 share the ID S1. Structure 1 takes the entry, and structure 2 is left
    // with equal starts, 2 and 2, an empty range.
    sids(2) = "S1";
    run("S1 NX 100 7\n");
    EXPECT_EQ(numrtn, 1);
    EXPECT_EQ(nrtn(1), 1);
    EXPECT_EQ(nrtn(2), 2); // structure 1 owns the entry
    EXPECT_EQ(nrtn(3), 2);
    EXPECT_EQ(sta(1), 2);
    EXPECT_EQ(dly(1), 7);
    ASSERT_EQ(ind.nstrtn, 1);
    EXPECT_EQ(sy2.istrtn(1), 2);
    EXPECT_EQ(nord(2), 1);
}

TEST_F(ReturnFiles, ReturnsAtOrAboveTheStructureAreListed) {
    // The check walks downstream from the return node and looks for nodes that carry the
    // structure's ID, here N2. From N1 the walk reaches N2, from N2 it starts there, and from N3
    // it is already past it.
    struct Case {
        const char* node;
        int rows; // one row per node on the walk that carries the structure's ID
    } cases[] = {{"N1", 1}, {"N2", 1}, {"N3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        io::open(ind.nchk, path("test.chk"), io::Status::Replace);
        network();
        iprintx = 0;
        // Three structures, so that N2 takes part. Each case has two entries, the second of 0
        // percent, which is listed like the first; hence two rows for each match.
        run(std::string("N2 ") + c.node + " 100 1\nN2 " + c.node + " 0 1\n", 3);
        EXPECT_EQ(iprintx, 2 * c.rows);
        const std::string k = chk();
        if (c.rows == 0) {
            EXPECT_EQ(k, "");
            continue;
        }
        EXPECT_TRUE(has("\n" + log(), "\n\n  GetRtnX; Warning See *.chk for details regarding: " +
                                          pad("Well Depletion Location", 32) + "\n"));
        const std::string head =
            "\n  GetRtnX; Warning the following well has a depletion or \n"
            "           return flow that is upstream of its location on the river\n\n"
            "    # Well ID      Well Name                Type         River ID     Return ID\n"
            " ____ ____________ ________________________ ____________ ____________ ____________\n";
        const std::string row = pad("N2", 12) + " " + pad("Named like N2", 24) + " " +
                                "Return Flow " + " " + pad("N2", 12) + " " + pad(c.node, 12) + "\n";
        // Compares the whole check file: the heading stands once, and the row numbers run on over
        // the entries.
        EXPECT_EQ(k, head + "    1 " + row + "    2 " + row);
    }
    // Two nodes on the walk carry the structure's ID: a row for each.
    resetState();
    io::open(ind.nlog, logPath.string(), io::Status::Replace);
    io::open(ind.nchk, path("test.chk"), io::Status::Replace);
    // Two neighbouring nodes carry the ID N2. The walk from X does not end at the first match but
    // goes on to the second, which gives two rows for one entry.
    testsupport::setNetwork({{"X", 2, 4}, {"N2", 3, 3}, {"N2", 4, 2}, {"OUT", 0, 1}});
    iprintx = 0;
    run("N2 X 100 1\n", 3);
    EXPECT_EQ(iprintx, 2);
    const std::string row = pad("N2", 12) + " " + pad("Named like N2", 24) + " " + "Return Flow " +
                            " " + pad("N2", 12) + " " + pad("X", 12) + "\n";
    EXPECT_TRUE(has(chk(), "\n    1 " + row + "    2 " + row)) << chk();
}

TEST_F(ReturnFiles, LimitsAndBadEntriesStop) {
    // Entries may fill the table (3 of 3), and the node list may reach its limit: one earlier node
    // and three new ones fit a limit of 4 and stop at 3. The comparison of maxrtnx with maxdivx
    // comes even with an empty file. The outlet is refused whatever the percentage, so the entry
    // of 0 percent to N6 stops as well.
    struct Case {
        const char* what;
        std::string text;
        int maxrtnx, maxdivx, maxrtna;
        std::string msg; // empty: passes
        bool onScreen;
    };
    // Three entries to three different nodes, so the number of entries and the number of new list
    // nodes are both 3.
    const std::string three = "S1 N1 1 1\nS1 N2 1 1\nS2 N3 1 1\n";
    const std::vector<Case> cases = {
        {"exactly maxrtnx entries", three, 3, 2, 5005, "", false},
        {"one entry more than maxrtnx", three + "S2 N4 1 1\n", 3, 2, 5005,
         "\n" + rule() + "\n GetRtnX; Problem TOO MANY RETURN FLOW STATIONS, MAXIMUM =     3\n",
         false},
        {"table smaller than the structure limit", "", 3, 4, 5005,
         "\n" + rule() +
             "\n  GetRtnX; Problem\n"
             "           For structure type     7\n"
             "             where 1=isf, 2=res, 3=div, 4=power, 6=well and 7=plan\n"
             "           The structure dimension (maxDivX)           =     4\n"
             "           Exceeds the return flow dimension (maxRtnX) =     3\n",
         false},
        {"return nodes up to the list limit", three, 3, 2, 4, "", false},
        {"return nodes beyond the list limit", three, 3, 2, 3,
         "\n" + rule() +
             "\n GetRtnX; Problem. Number of return stations =     4         "
             "Exceeds the dimension =     3\n Recommend you revise the common "
             "block size\n",
         false},
        {"return to the outlet, even of 0 percent", "S1 N3 100 1\nS2 N6 0 1\n", 4, 4, 5005,
         "\n" + rule() +
             "\n  GetRtnX: Problem; Return flow to N6           from StructureS2"
             "          \n           cannot be the most downstream node in a \n"
             "           reach. Add another node to the river network (*.rin) "
             "file\n",
         true},
        {"unknown structure", "S9 N3 100 1\n", 4, 4, 5005,
         "  Stafind; Warning A " + pad("Plan", 12) +
             " structure with ID = S9          \n"
             "           Called by: GetRtnX     \n",
         false},
        {"unknown river node", "S1 NX 100 1\n", 4, 4, 5005,
         "  Stafind; Warning A " + pad("NA", 12) + " structure with ID = NX          \n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
        io::open(ind.nchk, path("test.chk"), io::Status::Replace);
        network();
        // One list position counts as taken by an earlier table, which makes the expected total 1
        // + 3 = 4 and lets the list limit be met or missed by one.
        ind.nstrtn = 1;
        screen.clear();
        if (c.msg.empty()) {
            run(c.text, 2, c.maxrtnx, c.maxdivx, c.maxrtna);
            EXPECT_EQ(numrtn, 3);
            EXPECT_EQ(ind.nstrtn, 4);
            continue;
        }
        EXPECT_THROW(run(c.text, 2, c.maxrtnx, c.maxdivx, c.maxrtna), RunStop);
        EXPECT_TRUE(has(log(), c.msg)) << log();
        // Of these messages only the one about the outlet also goes to the screen; the others must
        // not appear there.
        EXPECT_EQ(has(screen, c.msg), c.onScreen) << screen;
        if (has(c.msg, "Stafind")) continue; // the lookup's own stop
        EXPECT_TRUE(has(screen, "  Stopped in GetRtnX, see the log file (*.log)\n"));
        EXPECT_TRUE(has(log(), "\n" + rule() + "\n  GetRtnX; Stopped in GetRtnX\n"));
        EXPECT_TRUE(has(screen, " Stop 1\n"));
    }
}
