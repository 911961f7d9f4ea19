// The call records: the month's call summary (*.xca) and the call trace of the right named in the
// control file. The network and the call locations are laid into the blocks by hand.
#include "support.h"

#include <string>

#include "driver/driver.h"

using testsupport::has;
using testsupport::ModelTest;

//   1 N1 ── 2 N2 ── 3 N3 ── 4 N4 ── 5 N5 (outlet)
class CallRecords : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork(
            {{"N1", 2, 5}, {"N2", 3, 4}, {"N3", 4, 3}, {"N4", 5, 2}, {"N5", 0, 1}});
        const char* names[5] = {"Node one", "Node two", "Node three", "Node four", "Node five"};
        for (int n = 1; n <= 5; ++n) name1.stanam1(n) = names[n - 1];
        ind.iyr = ind.iystr = 1990;
        ind.mon = 1;
        sy1.iyrmo(1) = sy1.iyrmo(2) = 1990;
        charx.xmonam(1) = "JAN";
        charx.xmonam(2) = "FEB";
        ASSERT_EQ(io::open(53, path("run.xca"), io::Status::Replace), IoStat::Ok);
    }
    std::string xca() {
        io::flush(53);
        return testsupport::readFile(dir / "run.xca");
    }
};

// Each call location once, with the calling right of the first structure it calls; a structure
// called at its own node is passed over; a month without calls gets the NA line. The heading is
// written in the first month of the run only.
TEST_F(CallRecords, CallSummaryOfTheMonth) {
    const int imcdl[5] = {3, 3, 3, 0, -1};
    for (int n = 1; n <= 5; ++n) callcom.imcdl(n) = imcdl[n - 1];
    callcom.ccallr(1) = 12.5f;
    callcom.ccallr(2) = 99.0f;
    callcom.ccallr(3) = 7.0f;
    outcallr();
    for (int n = 1; n <= 5; ++n) callcom.imcdl(n) = n == 2 ? 2 : -1;
    ind.mon = 2;
    daycom.iday = 1;
    daycom.idy = 17;
    outcallr();
    EXPECT_EQ(xca(),
              "\n Call Summary\n"
              " Note: The calling right is estimated to be the most senior \n"
              "       water right at the calling location that is shorted.\n"
              "       If none is reported (NA) it typically occurs when a\n"
              "       structure is diverting at a carrier location, not its\n"
              "       physical location\n\n"
              " OutCallR    Year Mon   Day Imcd Call Location  Call Right Call Location Name\n"
              " ___________ ____ ____ ____ ____ _____________  __________ "
              "________________________\n"
              " OutCallR    1990 JAN     1    3 N3                12.5000 Node three"
              "              \n"
              " OutCallR    1990 FEB    17   -1 NA                -1.0000 NA"
              "                      \n");
}

// One line of the trace after an entry of the priority walk, by the state of the traced direct
// right; instream rights past index 241 and the storage rights of a reservoir that is off are
// not traced.
TEST_F(CallRecords, CallTraceOfTheNamedRight) {
    charx.ccall = "R1";
    cid.crigid(1) = "R1";
    dv3.idivco(1, 1) = 1;
    dv3.idvrsw(1) = 1;
    dv1.idvsta(1) = 2;
    dv1.idivsw(1) = 1;
    dv1.divmon(1) = 4;
    ind.icall = 2;
    ind.iwx = 3;
    daycom.idy = 1;
    int icallx = 0;
    calldat(-1, 0, 0, icallx, 0, 10.0f);
    calldat(0, 0, 0, icallx, 0, 10.0f);
    const std::string head = log();
    EXPECT_TRUE(has(head, "#  Execut; FYI Detailed call information requested at right R1"))
        << head;
    EXPECT_TRUE(has(head, "# CallDat; Call data for a right R1          \n#\n#         "
                          "    # Year  Mon  Day Right        Iter   Divert af  Outflow af    "
                          "Avail af   Bypass_af  Str_Type     Sta_ID       Sta_Name                "
                          " Comment\n"))
        << head;

    const struct Case {
        const char* what;
        float availB, availN4;
        int idivsw, ishort;
        const char* tail;
    } cases[] = {
        // Flow at B (6 cfs) passes, 0 is free at N4: called out there.
        {"called out", 3, 0, 1, 1,
         "       40.00       60.00        0.00       60.00  Diversion    N4           Node four"
         "                Called out and limited by flow at station \n"},
        {"structure off", 3, 0, 0, 1,
         "        0.00       60.00        0.00       60.00  Diversion                          "
         "                Not called out. The structure or right is not on\n"},
        {"short at its own node", 0.005f, 0, 1, 1,
         "       40.00       60.00        0.00       60.00  Diversion                          "
         "                Not called out but shorted due to a flow limitation at the structure "
         "itself\n"},
        {"nothing at its own node, not short", 0.005f, 0, 1, 0,
         "       40.00       60.00        0.00       60.00  Diversion                          "
         "                Not called out and not shorted\n"},
        {"water left below", 3, 0.02f, 1, 1,
         "       40.00       60.00        0.20       59.80  Diversion                          "
         "                Not called out and not shorted\n"},
    };
    int line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logStart = log().size();
        const float avail[5] = {5, c.availB, 4, c.availN4, 1};
        for (int n = 1; n <= 5; ++n) {
            sy2b.avail(n) = avail[n - 1];
            sy2b.river(n) = 6;
        }
        dv1.idivsw(1) = c.idivsw;
        calldat(1, 3, 1, icallx, c.ishort, 10.0f);
        ++line;
        const std::string want = std::string(line == 1 ? "\n" : "") + "          " +
                                 testsupport::i5(line) + " 1990 JAN     1 R1              3" +
                                 c.tail;
        EXPECT_EQ(newLog(), want);
    }
    EXPECT_EQ(icallx, 5);

    logStart = log().size();
    calldat(1, 1, 242, icallx, 1, 10.0f); // an instream right past 241
    cid.creswr(1) = "R1";
    rs3.iresco(1, 1) = 1;
    calldat(1, 2, 1, icallx, 1, 10.0f); // its reservoir is off
    calldat(1, 5, 1, icallx, 1, 10.0f); // an operating rule
    EXPECT_EQ(newLog(), "");
    EXPECT_EQ(icallx, 5);
}
