// The daily file input: the month's records of a daily file (February's 28 days, the next
// month's record left to be read again, positions without a record) and the daily delay tables.
#include "mdainp_fixture.h"

#include "control/slots.h"

using namespace mdainptest;

namespace {

// A daily record: year, month, ID and 31 values with two decimals.
std::string daily(int y, int m, const char* id, float first, float rest) {
    char b[40];
    std::snprintf(b, sizeof b, "%4d%4d %-12s", y, m, id);
    std::string s = b;
    for (int k = 1; k <= 31; ++k) {
        std::snprintf(b, sizeof b, "%8.2f", k <= 28 ? first : rest);
        s += b;
    }
    return s + "\n";
}

class Dayest : public MdainpTest {};

} // namespace

TEST_F(Dayest, DaydataReadsFebruaryAndLeavesTheNextMonth) {
    openText(81, "x.rid",
             daily(1991, 2, "A", 2, 9) + daily(1991, 2, "  B", 1, 0) + daily(1991, 3, "A", 5, 5));
    FArray<float, 2> q;
    q.dimension("q", 32, 4);
    FArray<FStr<12>, 1> ids;
    ids.dimension("ids", 4);
    ids(4) = "OLD"; // an earlier month's record
    daydata(0, 81, 1, 4, 4, ind.nlog, 1991, 2, 28, q, ids);
    EXPECT_EQ(ids(1), "A");
    EXPECT_EQ(ids(2), "B");             // left-adjusted
    EXPECT_NEAR(q(32, 1), 2.0f, 1e-5f); // days 29-31 (9) are not in February
    EXPECT_NEAR(q(29, 1), 9.0f, 1e-5f);
    EXPECT_NEAR(q(32, 2), 1.0f, 1e-5f);
    EXPECT_TRUE(ids(3).blank()); // March's record is not February's
    EXPECT_TRUE(ids(4).blank());
    EXPECT_EQ(q(1, 3), 0.0f);
    // March reads the record again, now for 31 days.
    daydata(0, 81, 1, 4, 4, ind.nlog, 1991, 3, 31, q, ids);
    EXPECT_EQ(ids(1), "A");
    EXPECT_NEAR(q(32, 1), 5.0f, 1e-5f);
    EXPECT_TRUE(ids(2).blank());
}

TEST_F(Dayest, DailyDelayTablesReplaceTheMonthlyOnes) {
    // Implied fractions (interv -100) in the second table; comments between tables.
    ind.interv = -100;
    ind.numdly = 0;
    name(42, "x.dld", "# daily delays\n1 3 0.5 0.3\n 0.2\n# next\n2 2\n0.6 0.4\n");
    int iin = 20;
    dayest_dly(iin);
    ASSERT_EQ(ind.numdly, 2);
    EXPECT_EQ(ind.ndly(1), 3);
    EXPECT_EQ(ind.ndly(2), 2);
    EXPECT_NEAR(daycom.dlyratd(1, 1), 50.0f, 1e-4f);
    EXPECT_NEAR(daycom.dlyratd(3, 1), 20.0f, 1e-4f);
    EXPECT_NEAR(daycom.dlyratd(2, 2), 40.0f, 1e-4f);
    EXPECT_NEAR(sy3.dlytot(1), 100.0f, 1e-3f);
    EXPECT_EQ(sy3.irtnid(2), 2);
    EXPECT_EQ(ind.ndlymx, 3);
    EXPECT_EQ(ind.ndlymxd, 3);
    EXPECT_EQ(ind.ndlymxx, 1);
    EXPECT_TRUE(has(log(), "Dayest; Number of daily delay tables read (numdly) ="));
}

TEST_F(Dayest, ATermsAndConditionsPlanKeeps365DaySlots) {
    // The plan books its diversion obligations 365 days ahead; the day counter must reach them
    // however short the delay tables are. Without a plan of type 1 the tables decide.
    for (const int type : {1, 2}) {
        ind.interv = -100;
        ind.numdly = 0;
        plancom.nplan = 2;
        plancom.iplntyp(1) = 3;
        plancom.iplntyp(2) = type;
        name(42, "x.dld", "1 3 0.5 0.3 0.2\n");
        int iin = 20;
        dayest_dly(iin);
        const int slots = type == 1 ? 365 : 3;
        EXPECT_EQ(ind.ndlymx, slots) << type;
        EXPECT_EQ(ind.ndlymxd, slots) << type;
        EXPECT_EQ(ind.ndlymxx, slots / 30 + 1) << type;
        EXPECT_EQ(ind.ndly(1), 3) << type;
    }
}

TEST_F(Dayest, DailyDelayProblemsStop) {
    struct Case {
        const char* what;
        int interv;
        std::string text, message;
    };
    const Case cases[] = {
        {"positive interv", 3, "1 1 100\n",
         "  Dayest; The variable interv from the control file (*.ctl) must be a negative value"},
        {"a value that cannot be read", -1, "1 2 50 x\n",
         "  Dayest; Problem opening or reading the Daily delay file "},
        {"a negative count", -1, "1 -2 50\n", "  Dayest; Too many Daily delay table elements"},
    };
    for (const Case& c : cases) {
        ind.interv = c.interv;
        name(42, "x.dld", c.text);
        int iin = 20;
        EXPECT_THROW(dayest_dly(iin), RunStop) << c.what;
        EXPECT_TRUE(has(log(), c.message)) << c.what;
        EXPECT_TRUE(has(screen, "  Stopped in Dayest, see the log file (*.log)")) << c.what;
    }
}

TEST_F(Dayest, EverySupplementalWellAddsToTheDiversionsDailyTotals) {
    // Daily pattern type 0 everywhere and no daily files: each day takes the month's value.
    diversions({{"D1", 1, 50.0f}});
    wells({{"W1", 1, 100.0f}, {"W2", 1, 100.0f}});
    wel.idivcow2(1) = 1;
    wel.idivcow2(2) = 1;
    wel.idemtyp = 1;
    ind.mon = 5; // February of the water year
    dv4.diver(5, 1) = 4;
    wel.diverw(5, 1) = 1;
    wel.diverw(5, 2) = 2;
    dayest_month();
    EXPECT_NEAR(daycom.diverd(28, 1), 4.0f, 1e-5f);
    EXPECT_EQ(daycom.diverd(29, 1), 0.0f);
    EXPECT_NEAR(daycom.divertd(1, 1), 7.0f, 1e-5f);  // 4 + 1 + 2
    EXPECT_NEAR(daycom.diveritd(1, 1), 5.0f, 1e-5f); // 4 x 0.5 + 1 + 2
    EXPECT_NEAR(dv4.divert(5, 1), 7.0f, 1e-5f);
    EXPECT_NEAR(dv4.diverirt(5, 1), 5.0f, 1e-5f);
    EXPECT_NEAR(wel.diverw(5, 2), 2.0f, 1e-5f);
}

// ---- the set-up and a month of a whole daily data set ---------------------------------------

namespace {

// Call records of October 1989, day d with the administration number 1000 + d, then November's
// first day.
std::string octoberCalls(int lastDay = 31) {
    std::string s;
    char b[64];
    for (int d = 1; d <= lastDay; ++d) {
        std::snprintf(b, sizeof b, "1989 10 %d %d.0\n", d, 1000 + d);
        s += b;
    }
    if (lastDay == 31) s += "1989 11 1 5000.0\n";
    return s;
}

// Positions of `texts` in `log`, each looked for after the one before; npos when one is missing
// or out of order.
size_t inOrder(const std::string& log, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const auto& t : texts) {
        at = log.find(t, at);
        if (at == std::string::npos) return at;
        at += t.size();
    }
    return at;
}

class DayestRun : public MdainpTest {
  protected:
    // Two gauges (G1 above G2), a diversion with a supplemental well, an instream station, two
    // reservoirs whose target slots are in the other order, and the month OCT 1989 (31 days).
    void structures() {
        gauges({{"G1", 2}, {"G2", 0}});
        diversions({{"D1", 1, 50.0f}});
        wells({{"W1", 1, 100.0f}});
        wel.idivcow2(1) = 1;
        wel.idemtyp = 1;
        instream({{"I1", 1}});
        reservoirs({{"R1", 0.0f}, {"R2", 0.0f}});
        ind.mon = 1;
        ind.faf(1) = 1.9835f * 31.0f;
        // G1 daily data controls, G2 the month's value on every day.
        daycom.idays(1) = 3;
        daycomc.crunidy(1) = "G1";
        daycom.idays(2) = 0;
        sy2b.virinpt(1, 1) = 5.0f;
        sy2b.virinpt(1, 2) = 10.0f;
        dv4.diver(1, 1) = 4.0f;
        dv4.diverir(1, 1) = 2.0f;
        wel.diverw(1, 1) = 1.0f;
        // I1 monthly data controls with its own record.
        daycom.idayi(1) = 1;
        daycomc.cifridy(1) = "I1";
        ifr.flowr(1, 1) = 11.0f;
        // Target slot 1 belongs to R2, slot 2 to R1.
        rs3.irsmin(1) = 2;
        rs3.irsmin(2) = 1;
        rs3.targetx(1, 1) = 620.0f;
        rs3.targetx(1, 2) = 300.0f;
        daycom.idayr(1) = 0;
        daycom.idayr(2) = -1;
        effmaxc.ieffmax = 1;
        effmaxc.diwr(1, 1) = 3.0f;
        effmaxc.diwrw(1, 1) = 0.5f;
        dcallc.idcall = 1;
    }
    // The simulation's daily files, each with a record before the study's start.
    void simulationFiles() {
        name(slot::Stream_Base_Daily, "x.rid",
             hdr("CFS") + daily(1989, 9, "G1", 7, 7) + daily(1989, 10, "G1", 2, 2) +
                 daily(1989, 11, "G1", 4, 4));
        name(slot::Diversion_Demand_Daily, "x.ddd",
             hdr("CFS") + daily(1989, 9, "D1", 7, 7) + daily(1989, 10, "D1", 1, 1));
        name(slot::Instreamflow_Demand_Daily, "x.ifd",
             hdr("CFS") + daily(1989, 10, "I1", 1, 9) + daily(1989, 11, "I1", 3, 3));
        name(slot::Well_Demand_Daily, "x.wed", hdr("CFS") + daily(1989, 10, "W1", 1, 1));
        name(slot::Reservoir_Target_Daily, "x.tad", hdr("ACFT") + daily(1989, 10, "R1", 5, 5));
        name(slot::DelayTable_Daily, "x.dld", "1 2 60 40\n");
        name(slot::ConsumptiveWaterRequirement_Daily, "x.iwd",
             hdr("CFS") + daily(1989, 10, "D1", 1, 1) + daily(1989, 10, "W1", 1, 1));
        name(slot::DownStream_Call, "x.cal", hdr("CFS") + octoberCalls());
    }
    void setupDaily() {
        int iin = 20, i12 = 0;
        dayest(iin, i12);
    }
    void month() {
        int iin = 20, i12 = 12;
        dayest(iin, i12);
    }
};

} // namespace

TEST_F(DayestRun, SimulationSetUpOpensEveryDailyFileInOrder) {
    structures();
    simulationFiles();
    // The partition series the monthly set-up opened stays open on its unit beside the daily
    // requirement file: its next record is still its own.
    openText(unit::partition, "x.qzm", "1990 RES1 60. 30.\n");
    setupDaily();
    EXPECT_EQ(nextLine(unit::partition), "1990 RES1 60. 30.");
    const std::string l = log();
    // Each opening line followed by the file's name.
    EXPECT_NE(inOrder(l, {" Dayest; Opening daily streamflow (*.rid)\n", " Dayest; numrun", "x.rid",
                          " Dayest; Opening Daily Demands (*.ddd)\n", "x.ddd",
                          " Dayest; Opening Daily InstreamFlow (*.ifd)\n", "x.ifd",
                          " Dayest; Opening Daily Well Demand (*.wed)\n", "x.wed",
                          " Dayest; Opening Daily Reservoir Targets (*.tad)\n", "x.tad",
                          " Dayest; Opening Daily Return Data (*.dld)\n", "x.dld",
                          " Dayest; Opening Daily IWR Data (*.iwd)\n", "x.iwd",
                          "  Mdainp; Downstream Call File (*.cal) Daily\n", "x.cal"}),
              std::string::npos)
        << l;
    EXPECT_TRUE(has(screen, "  Mdainp; Downstream Call File (*.cal) Daily\n"));
    for (int u : {81, 82, 83, 84, 85, unit::requirementDaily, 90}) EXPECT_TRUE(io::isOpen(u)) << u;
    EXPECT_FALSE(io::isOpen(87)); // the delay tables are read and closed
    EXPECT_EQ(ind.numdly, 1);
    EXPECT_NEAR(sy3.dlytot(1), 100.0f, 1e-4f);
    // Each file stands at the study's first month.
    EXPECT_EQ(nextLine(81).substr(0, 21), "1989  10 G1          ");
    EXPECT_EQ(nextLine(82).substr(0, 21), "1989  10 D1          ");
}

TEST_F(DayestRun, BaseflowSetUpOpensTheHistoricFilesAndNoInstreamFile) {
    ind.ioptio = 1;
    structures();
    name(slot::DelayTable_Daily, "x.dld", "1 2 60 40\n");
    name(slot::ConsumptiveWaterRequirement_Daily, "x.iwd",
         hdr("CFS") + daily(1989, 10, "D1", 1, 1));
    name(slot::StreamGage_Historic_Daily, "x.riy", hdr("CFS") + daily(1989, 10, "G1", 2, 2));
    name(slot::Diversion_Historic_Daily, "x.ddy", hdr("CFS") + daily(1989, 10, "D1", 1, 1));
    name(slot::Well_Historic_Daily, "x.wey", hdr("CFS") + daily(1989, 10, "W1", 1, 1));
    name(slot::Reservoir_Historic_Daily, "x.eoy", hdr("ACFT") + daily(1989, 10, "R1", 5, 5));
    name(slot::Instreamflow_Demand_Daily, "x.ifd", hdr("CFS") + daily(1989, 10, "I1", 1, 1));
    name(slot::DownStream_Call, "x.cal", hdr("CFS") + octoberCalls());
    setupDaily();
    const std::string l = log();
    EXPECT_NE(inOrder(l, {" Dayest; Opening Daily Return Data (*.dld)\n", "x.dld",
                          " Dayest; Opening Daily Return Data  IWR (*.iwd)\n", "x.iwd",
                          " Dayest; Opening Daily Historic Streamflow (*.riy)\n", "x.riy",
                          " Dayest; Opening Daily Historic Diversions (*.ddy)\n", "x.ddy",
                          " Dayest; Opening Daily Historic Well Pumping (*.wey)\n", "x.wey",
                          " Dayest; Opening Daily Historic Reservoir EOD (*.eoy)\n", "x.eoy",
                          "  Mdainp; Downstream Call File (*.cal) Daily\n", "x.cal"}),
              std::string::npos)
        << l;
    EXPECT_FALSE(has(l, "InstreamFlow"));
    EXPECT_FALSE(has(l, "x.ifd"));
    EXPECT_FALSE(io::isOpen(83));
    for (int u : {81, 82, 84, 85, unit::requirementDaily, 90}) EXPECT_TRUE(io::isOpen(u)) << u;
}

TEST_F(DayestRun, AMonthOfEveryDailyFile) {
    structures();
    simulationFiles();
    setupDaily();
    month();
    // Base flows: G1 its record (2 a day); G2 its month (10) less G1, the gauge above it.
    EXPECT_NEAR(daycom.virind(1, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(daycom.virind(32, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(daycom.virind(31, 2), 8.0f, 1e-5f);
    EXPECT_NEAR(daycom.virind(32, 2), 8.0f, 1e-5f);
    // Instream: the record (1 on days 1-28, 9 on 29-31, average 55/31) scaled to 11: x 6.2.
    EXPECT_NEAR(daycom.flowrd(1, 1), 6.2f, 1e-4f);
    EXPECT_NEAR(daycom.flowrd(29, 1), 55.8f, 1e-3f);
    EXPECT_NEAR(daycom.flowrd(32, 1), 11.0f, 1e-4f);
    EXPECT_NEAR(ifr.flowr(1, 1), 11.0f, 1e-4f);
    // Reservoirs: R1 (slot 2) 300 af every day; R2 (slot 1) 620 / 31 = 20, back into slot 1.
    EXPECT_NEAR(daycom.targetd(1, 1), 300.0f, 1e-3f);
    EXPECT_NEAR(daycom.targetd(31, 2), 20.0f, 1e-4f);
    EXPECT_NEAR(rs3.targetx(1, 1), 20.0f, 1e-4f);
    EXPECT_NEAR(rs3.targetx(1, 2), 300.0f, 1e-3f);
    // Demand 4 plus the well's 1; requirement 3 plus the well's 0.5.
    EXPECT_NEAR(daycom.divertd(15, 1), 5.0f, 1e-5f);
    EXPECT_NEAR(daycom.diveritd(15, 1), 3.5f, 1e-5f);
    // The calls of days 1-31; November's first record is left to be read again.
    EXPECT_EQ(dcallc.dcalld(1), 1001.0);
    EXPECT_EQ(dcallc.dcalld(31), 1031.0);
    int y = 0, m = 0, d = 0;
    ASSERT_EQ(io::readList(90, y, m, d), IoStat::Ok);
    EXPECT_EQ(m * 100 + d, 1101);
    // The next month's base flow record is read next.
    EXPECT_EQ(nextLine(81).substr(0, 21), "1989  11 G1          ");
}

TEST_F(DayestRun, DetailedRunWritesEachGaugesMonthToTheTemporaryFile) {
    structures();
    simulationFiles();
    ind.ichk = 6;
    ASSERT_EQ(io::open(96, path("x.xtp"), io::Status::Replace), IoStat::Ok);
    setupDaily();
    month();
    io::close(96);
    const std::string xtp = testsupport::readFile(dir / "x.xtp");
    // Before the gauges are made incremental; the volume is the average times faf (61.4885 af
    // per cfs in October): 2 x 61.4885 = 122.98, 10 x 61.4885 = 614.89.
    std::string g1 = "1989        10 G1          ", g2 = "1989        10 G2          ";
    for (int k = 1; k <= 31; ++k) {
        g1 += "    2.00";
        g2 += "   10.00";
    }
    EXPECT_NE(inOrder(xtp, {"\n" + g1 + "      123.\n", g2 + "      615.\n"}), std::string::npos)
        << xtp;
    // The common header comes first.
    EXPECT_LT(xtp.find("\n"), xtp.find(g1));
}

TEST_F(DayestRun, BaseFlowsAreIncrementalWithStreamflowType1AndInTheBaseflowModes) {
    struct Case {
        const char* what;
        int ioptio, iopflo;
        float g2;
    };
    const Case cases[] = {
        {"simulate, total flows", 2, 2, 10.0f},
        {"simulate, streamflow type 1", 2, 1, 8.0f},
        {"baseflow mode", 1, 2, 8.0f},
        {"baseflow mode 9", 9, 2, 8.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        ind.ioptio = c.ioptio;
        ind.iopflo = c.iopflo;
        gauges({{"G1", 2}, {"G2", 0}});
        ind.mon = 1;
        daycom.idays(1) = 3;
        daycomc.crunidy(1) = "G1";
        sy2b.virinpt(1, 2) = 10.0f;
        openText(81, "x.rid", daily(1989, 10, "G1", 2, 2));
        dayest_month();
        EXPECT_NEAR(daycom.virind(1, 2), c.g2, 1e-5f) << c.what;
        EXPECT_NEAR(daycom.virind(32, 2), c.g2, 1e-5f) << c.what;
        EXPECT_NEAR(daycom.virind(1, 1), 2.0f, 1e-5f) << c.what;
        io::closeAll();
    }
}

TEST_F(DayestRun, EachGaugeLosesOnlyTheTotalsOfTheGaugesDirectlyAbove) {
    // G1 -> G2 -> G3 and G4 -> G3; every gauge's total taken from a copy.
    gauges({{"G1", 2}, {"G2", 3}, {"G3", 0}, {"G4", 3}});
    ind.mon = 1;
    const float total[4] = {1.0f, 4.0f, 10.0f, 2.0f};
    for (int j = 1; j <= 4; ++j) sy2b.virinpt(1, j) = total[j - 1];
    dayest_month();
    EXPECT_NEAR(daycom.virind(5, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(daycom.virind(5, 2), 3.0f, 1e-5f); // 4 - 1
    EXPECT_NEAR(daycom.virind(5, 3), 4.0f, 1e-5f); // 10 - 4 - 2, not 10 - 3 - 2
    EXPECT_NEAR(daycom.virind(5, 4), 2.0f, 1e-5f);
}

TEST_F(DayestRun, DailyCallFileEndingInTheMonthStops) {
    openText(90, "x.cal", octoberCalls(15));
    dcallc.idcall = 1;
    ind.mon = 1;
    EXPECT_THROW(dayest_call(), RunStop);
    const std::string l = log();
    EXPECT_NE(
        inOrder(l, {"\n  DayEst; Problem reading file #   90\n", "          File name: *.cal\n",
                    "          Problem record (next line):\n"}),
        std::string::npos)
        << l;
    expectStoppedIn("Dayest", l);
    EXPECT_EQ(dcallc.dcalld(15), 1015.0);
}

TEST_F(DayestRun, DailyDelayTableLimit) {
    struct Case {
        int tables;
        bool stops;
    };
    for (const Case c : {Case{525, false}, Case{526, true}}) {
        SetUp();
        ind.numdly = 0;
        std::string t;
        for (int k = 1; k <= c.tables; ++k) t += std::to_string(k) + " 2 50 50\n";
        name(slot::DelayTable_Daily, "x.dld", t);
        int iin = 20;
        if (c.stops) {
            EXPECT_THROW(dayest_dly(iin), RunStop);
            const std::string l = log();
            EXPECT_NE(
                inOrder(l, {"\n" + kRule + "\n  Dayest; Too many Daily delay tables in (*.dld).\n",
                            "    Number  of tables read = ", "526",
                            "    Maximum number of tables= ", "525\n"}),
                std::string::npos)
                << l;
            expectStoppedIn("Dayest", l);
        } else {
            dayest_dly(iin);
            EXPECT_EQ(ind.numdly, 525);
            EXPECT_EQ(sy3.irtnid(525), 525);
            EXPECT_NEAR(sy3.dlytot(525), 100.0f, 1e-4f);
        }
        io::closeAll();
    }
}

TEST_F(DayestRun, DemandDataCodesTurnTheDailyRecords) {
    // Daily data controls (type 3): the demand and the requirement pattern as the codes make them.
    struct Case {
        const char* what;
        int code;
        float eff, value, demand, requirement;
    };
    const Case cases[] = {
        {"code 1: demands, requirement x eff", 1, 50.0f, 10.0f, 10.0f, 5.0f},
        {"code 3: requirements, demand / eff", 3, 50.0f, 10.0f, 20.0f, 10.0f},
        {"code 3, no efficiency, no requirement", 3, 0.0f, 0.0f, 0.0f, 0.0f},
        {"code 2: left as read", 2, 50.0f, 10.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        diversions({{"D1", c.code, c.eff}});
        ind.mon = 1;
        daycom.idayd(1) = 3;
        daycomc.cdividy(1) = "D1";
        openText(82, "x.ddd", daily(1989, 10, "D1", c.value, c.value));
        dayest_month();
        EXPECT_NEAR(daycom.diverd(7, 1), c.demand, 1e-4f) << c.what;
        EXPECT_NEAR(dv4.diver(1, 1), c.demand, 1e-4f) << c.what;
        EXPECT_NEAR(daycom.diverird(7, 1), c.requirement, 1e-4f) << c.what;
        EXPECT_NEAR(dv4.diverir(1, 1), c.requirement, 1e-4f) << c.what;
        io::closeAll();
    }
}

TEST_F(DayestRun, RequirementWithoutEfficiencyStops) {
    diversions({{"D1", 3, 0.0f}});
    ind.mon = 1;
    daycom.idayd(1) = 3;
    daycomc.cdividy(1) = "D1";
    openText(82, "x.ddd", daily(1989, 10, "D1", 10, 10));
    EXPECT_THROW(dayest_month(), RunStop);
    EXPECT_TRUE(has(log(), "  Mdainp; Problem division by zero\n"));
}

TEST_F(DayestRun, AWellsDailyRequirementIsItsOwnRecordOfTheRequirementFile) {
    // The requirement file holds the diversion's record first; the well demand file only the
    // well's. The well must get its own requirement record (0.7), not the one at its position
    // in the well demand file.
    diversions({{"D1", 1, 100.0f}});
    wells({{"W1", 1, 100.0f}});
    ind.mon = 1;
    effmaxc.ieffmax = 1;
    daycom.idaydw(1) = 3;
    daycomc.cdividyw(1) = "W1";
    openText(84, "x.wed", daily(1989, 10, "W1", 2, 2));
    openText(unit::requirementDaily, "x.iwd",
             daily(1989, 10, "D1", 1, 1) + daily(1989, 10, "W1", 0.7f, 0.7f));
    dayest_month();
    EXPECT_NEAR(daycom.diwrdw(3, 1), 0.7f, 1e-5f);
    EXPECT_NEAR(wel.diverirw(1, 1), 0.7f, 1e-5f);
    EXPECT_NEAR(daycom.diverdw(3, 1), 2.0f, 1e-5f);
}

TEST_F(DayestRun, DailyDelayTableReachingMoreMonthsThanTheReturnBuffersStops) {
    // 7199 days reach 7199 / 30 + 1 = 240 month slots, 7200 days 241 (of 240).
    for (const int n : {7199, 7200}) {
        SetUp();
        ind.numdly = 0;
        std::string t = "1 " + std::to_string(n);
        for (int i = 1; i <= n; ++i) t += i == 1 ? " 100" : " 0";
        name(slot::DelayTable_Daily, "x.dld", t + "\n");
        int iin = 20;
        if (n == 7200) {
            EXPECT_THROW(dayest_dly(iin), RunStop);
            expectStoppedIn("Dayest", log());
        } else {
            dayest_dly(iin);
            EXPECT_EQ(ind.ndlymxx, 240);
            EXPECT_NEAR(sy3.dlytot(1), 100.0f, 1e-4f);
        }
        io::closeAll();
    }
}

// A file that ends with the last day of a 30-day month (the study's last month) has all the
// month's calls: the end of the file after it is no problem; one day short it still stops.
TEST_F(DayestRun, DailyCallFileMayEndWithTheMonthsLastDay) {
    for (const int lastDay : {30, 29}) {
        std::string calls;
        for (int d = 1; d <= lastDay; ++d) calls += "1990 9 " + std::to_string(d) + " 7.5\n";
        openText(90, "x.cal", calls);
        dcallc.idcall = 1;
        dcallc.dcalld(30) = 0.0;
        ind.mon = 12;
        sy1.mthday(12) = 30;
        if (lastDay == 30) {
            dayest_call();
            EXPECT_EQ(dcallc.dcalld(30), 7.5);
            EXPECT_EQ(log().find("Problem"), std::string::npos) << log();
        } else {
            EXPECT_THROW(dayest_call(), RunStop);
            expectStoppedIn("Dayest", log());
        }
        io::close(90);
    }
}

TEST_F(DayestRun, DailyCallsOfA31DayMonthAreListedWithTheDebugSwitch) {
    openText(90, "x.cal", octoberCalls());
    dcallc.idcall = 1;
    logging.log_iout = 1;
    ind.mon = 1;
    dayest_call();
    std::string head = "  Dayest;    ID Type   YR  MON", row = "              1    3 1989   10";
    for (int d = 1; d <= 31; ++d) {
        char b[16];
        std::snprintf(b, sizeof b, "%10d", d);
        head += b;
        std::snprintf(b, sizeof b, "%10.2f", 1000.0 + d);
        row += b;
    }
    const std::string l = log();
    EXPECT_NE(inOrder(l, {"\n" + std::string(60, '_') + "\n",
                          "  Dayest; for  Daily Call File (*.cal)             file 90\n",
                          head + "\n" + row + "\n"}),
              std::string::npos)
        << l;
}

TEST_F(DayestRun, DailyDelayTableNumbersThatDifferFromTheMonthlyOnesAreListed) {
    // The returns were resolved against the monthly tables 1 and 2; the daily file's second
    // table is numbered 5, so position 2 keeps the monthly number and is listed.
    ind.numdly = 2;
    sy3.irtnid(1) = 1;
    sy3.irtnid(2) = 2;
    name(slot::DelayTable_Daily, "x.dld", "1 1 100\n5 2 50 50\n");
    int iin = 20;
    dayest_dly(iin);
    EXPECT_EQ(ind.numdly, 2);
    EXPECT_EQ(sy3.irtnid(2), 2);
    EXPECT_NEAR(daycom.dlyratd(2, 2), 50.0f, 1e-5f);
    const std::string l = log();
    EXPECT_NE(inOrder(l, {"     Position  Monthly #    Daily #\n",
                          "          2          2          5\n"}),
              std::string::npos)
        << l;
    EXPECT_FALSE(has(l, "          1          1          1\n"));
}

TEST_F(DayestRun, ARequirementPatternIsMadeByPositionAndBorrowedWithTheRecord) {
    // D1 and D2 take demands (code 1) at 50 %; D2 borrows the record "P1", which stands first in
    // the daily file (3 cfs), then D1's (6 cfs). The record at position 1 is turned with D1's
    // code and efficiency: its pattern is 3 x 0.5 = 1.5, scaled to D2's monthly requirement 2,
    // so 2 every day and the month stays 2; its demand pattern 3 scaled to 4 gives 4 a day.
    diversions({{"D1", 1, 50.0f}, {"D2", 1, 50.0f}});
    ind.mon = 1;
    daycom.idayd(1) = 0;
    daycom.idayd(2) = 2;
    daycomc.cdividy(2) = "P1";
    dv4.diver(1, 2) = 4.0f;
    dv4.diverir(1, 2) = 2.0f;
    openText(82, "x.ddd", daily(1989, 10, "P1", 3, 3) + daily(1989, 10, "D1", 6, 6));
    dayest_month();
    EXPECT_NEAR(daycomc.diverd2(5, 1), 1.5f, 1e-5f);
    EXPECT_NEAR(daycomc.diverd2(5, 2), 3.0f, 1e-5f); // D1's record at D2's position
    EXPECT_NEAR(daycom.diverird(1, 2), 2.0f, 1e-5f);
    EXPECT_NEAR(daycom.diverird(31, 2), 2.0f, 1e-5f);
    EXPECT_NEAR(dv4.diverir(1, 2), 2.0f, 1e-5f);
    EXPECT_NEAR(daycom.diverd(15, 2), 4.0f, 1e-5f);
}

TEST_F(DayestRun, AWellsRequirementPatternIsMadeByPositionToo) {
    // W2 (code 3, 50 %) borrows the record "Q1" at position 1, which W1 (code 1, 100 %) turns:
    // the pattern is 2 x 1.0 = 2, scaled to W2's monthly requirement 1.
    diversions({});
    wells({{"W1", 1, 100.0f}, {"W2", 3, 50.0f}});
    ind.mon = 1;
    daycom.idaydw(1) = 0;
    daycom.idaydw(2) = 2;
    daycomc.cdividyw(2) = "Q1";
    wel.diverw(1, 2) = 2.0f;
    wel.diverirw(1, 2) = 1.0f;
    openText(84, "x.wed", daily(1989, 10, "Q1", 2, 2) + daily(1989, 10, "W1", 5, 5));
    dayest_month();
    EXPECT_NEAR(daycomc.diverd2(3, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(daycom.diveridw(3, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(wel.diverirw(1, 2), 1.0f, 1e-5f);
    // W2's own code turns the record at its position: 5 cfs of requirement, 10 cfs of demand.
    EXPECT_NEAR(daycomc.diverd2(3, 2), 5.0f, 1e-5f);
    EXPECT_NEAR(daycomc.diverdxw(3, 2), 10.0f, 1e-5f);
}

TEST_F(DayestRun, ADiversionsDailyRequirementIsLookedForAmongTheFirstNumdivRecords) {
    // The requirement file holds the well's record first and D1's second: D1 (one diversion)
    // does not find its record among the first record, and the run stops.
    diversions({{"D1", 1, 100.0f}});
    wells({{"W1", 1, 100.0f}});
    ind.mon = 1;
    effmaxc.ieffmax = 1;
    daycom.idayd(1) = 3;
    daycomc.cdividy(1) = "D1";
    openText(82, "x.ddd", daily(1989, 10, "D1", 2, 2));
    openText(unit::requirementDaily, "x.iwd",
             daily(1989, 10, "W1", 0.7f, 0.7f) + daily(1989, 10, "D1", 1, 1));
    EXPECT_THROW(dayest_month(), RunStop);
    const std::string l = log();
    EXPECT_NE(
        inOrder(l, {"  Daydist; Problem in year, month  1989   10 data type Diversion IWR via "
                    "IWR data - Daily (*.iwd)",
                    "           Station     1 uses Daily Id D1          \n",
                    "           Available Daily distribution data is:\n",
                    "               1 W1          \n"}),
        std::string::npos)
        << l;
    EXPECT_FALSE(has(l, "               2 D1")) << l;
}
