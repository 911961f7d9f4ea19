// The detailed check listings of the priority walk in the log: the water right listing (ichk 4
// or 94) with its counter and headers, and the reoperation listing (ichk 9 or 109) with its
// reasons. The rights and rules are laid into the blocks by hand; fac is 2 af per cfs so that
// the acre-feet columns are twice the cfs values.
#include "support.h"

#include <string>
#include <vector>

#include "driver/driver.h"

using testsupport::has;
using testsupport::ModelTest;

namespace {

const std::string kUnder120(120, '_');

// The explanation block of the water right listing with ichk 4, line by line.
const std::vector<std::string> kExplanation = {
    "",
    kUnder120,
    "  Detailed check option (ac-ft) =     4",
    "  This report summarizes key information related to the general operation of every water "
    "right. ",
    "  Note: a -1 indicates general operating data is too complex to report herein.  To view "
    "that information ",
    "  along with some constraints that may not be shown a detailed water right report should "
    "be requested",
    "  (see the control file (*.ctl) variables ichk & ccall)",
    "",
    "  Iter = iteration #, iw = water right pointer, Type = water right type, OprType = -1 or "
    "operating rule #, ",
    "  Right ID = water right ID, Priority = priority,Dec-cfs = water right (cfs), Dec-af = "
    "water right (af), Demand = total demand",
    "  Divert = diversion this iteration, Short = constrained shortage min(demand, capacity, "
    "water right)",
    "  DivChk = reoperaton control, DivSum = reoperaton sum (if > DivChk reoperate), Ireop = "
    "return flow reoperation (if = 1 reoperate)",
    "  IchkX = location the subroutine is called from Execut",
    "",
};

const std::vector<std::string> kColumnHeader = {
    "",
    " OutIchk ;    # Year Mon   Day Iter   iw Type             OprType Right ID         Priority"
    " Dec-cfs  Dec-af  Demand  Divert   Short  DivChk  DivSum   Ireop   ichkX      l2  divo(l2)",
    " _________ ____ ____ ____ ____ ____ ____ ________________ _______ ____________ ____________"
    " _______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _________",
};

std::string joinedLines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

class CheckListings : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ind.mon = 1;
        sy1.iyrmo(1) = 1990;
        charx.xmonam(1) = "JAN";
        daycom.idy = 1;
        ind.iwx = 1;
        dv2.divchk = 0.01f;
        dv2.ireop = 0;

        // Operating rule 1, type 11.
        cid.corid(1) = "OPR1";
        names.nameo(1) = "Rule one";
        right.ropnk(1) = 12345.5;
        opr2.ityopr(1) = 11;
        opr2.divo(1) = 10.0f;
        // Instream right 1 at station 1.
        cid.cisfwr(1) = "ISF1";
        names.namei(1) = "Isf right one";
        right.rfrnk(1) = 2.0;
        ifr.iifrco(1) = 1;
        ifr.dcrifr(1) = 5.0f;
        ifr.divi(1) = 2.0f;
        ifr.flowrq(1) = 7.0f;
        // Storage right 1 of reservoir 1 (decree and room in af).
        cid.creswr(1) = "RES1";
        names.namer(1) = "Res right one";
        right.rrsnk(1) = 3.25;
        rs3.iresco(1, 1) = 1;
        rs3.dcrres(1) = 100.0f;
        rs3.ritrem(1) = 60.0f;
        rs3.divr(1) = 5.0f;
        rs1.volmax(1) = 500.0f;
        rs2.cursto(1) = 480.0f;
        // Direct right 1 of diversion 1, user 1.
        cid.crigid(1) = "DIV_R1";
        names.named(1) = "Div right one";
        right.rdvnk(1) = 1.5;
        dv3.idivco(1, 1) = 1;
        dv3.idivco(2, 1) = 1;
        dv1.nduser(1) = 1;
        dv3.dcrdiv(1) = 10.0f;
        dv3.divd(1) = 4.0f;
        sy2b.divreq(1) = 3.0f;
        dv1.divcap(1) = 6.0f;
        dv1.divmon(1) = 4.0f;
        // Well right 1 of well 1.
        welc.crigidw(1) = "W1";
        welc.namedw(1) = "Well right one";
        welr.rdvnkw(1) = 4.0;
        wel.idivcow(1, 1) = 1;
        wel.dcrdivw(1) = 3.0f;
        wel.divdw(1) = 1.0f;
        wel.divreqw(1) = 5.0f;
        wel.divcapw(1) = 10.0f;
        wel.divmonw(1) = 1.0f;
    }
    // One call with the amounts of the tests: divactx 3 cfs, divsum 40 af.
    void call(int ichkx, int& ichk4n, int l1, int iw, int itypex, float divx) {
        FStr<12> rec12b;
        outichk(ichkx, ichk4n, l1, 1, iw, itypex, 2.0f, 3.0f, divx, 40.0f, 0, rec12b);
    }
};

// The line of the operating rule (caller code 14) of the counter value n at position iw of walk
// iwx.
std::string ruleLine(const std::string& n, int iwx = 1, int iw = 3) {
    return " OutIchk ;" + n + " 1990 JAN     1" + testsupport::i5(iwx) + testsupport::i5(iw) +
           " Operating Rule        11 OPR1          12345.50000     -1.     -1.     -1.      6."
           "     -1.      0.     40.       0      14       1    20.000";
}

} // namespace

// Switches other than 4, 94, 9 and 109 write nothing and leave the counter alone.
TEST_F(CheckListings, OtherSwitchesWriteNothing) {
    for (int ichk : {0, 5, 104, 203}) {
        ind.ichk = ichk;
        int ichk4n = 3;
        call(14, ichk4n, 5, 3, 11, 0.0f);
        FStr<12> rec12b = "Opr Rule";
        outichk(0, ichk4n, 5, 1, 3, 11, 2.0f, 3.0f, 0.0f, 40.0f, 4, rec12b);
        EXPECT_EQ(ichk4n, 3) << ichk;
        EXPECT_EQ(log(), "") << ichk;
    }
}

// The first call writes the explanation block and the column header before its line; an
// operating rule shows -1 for its decree, demand and shortage, divactx x fac as its diversion
// (divx is not used) and divo x fac in the last column.
TEST_F(CheckListings, FirstLineOfTheListing) {
    for (int ichk : {4, 94}) {
        SCOPED_TRACE(ichk);
        ind.ichk = ichk;
        logStart = log().size();
        int ichk4n = 0;
        call(14, ichk4n, 5, 3, 11, 99.0f);
        EXPECT_EQ(ichk4n, 1);
        std::vector<std::string> expl = kExplanation;
        expl[2] = "  Detailed check option (ac-ft) = " + testsupport::i5(ichk);
        EXPECT_EQ(newLog(),
                  joinedLines(expl) + joinedLines(kColumnHeader) + ruleLine("    1") + "\n");
    }
}

// The eleventh line gets the column header again and is counted as 1; the lines between have
// no headers.
TEST_F(CheckListings, ColumnHeaderEveryTenLines) {
    ind.ichk = 4;
    int ichk4n = 0;
    call(14, ichk4n, 5, 3, 11, 0.0f);
    logStart = log().size();
    for (int k = 2; k <= 10; ++k) call(14, ichk4n, 5, 3, 11, 0.0f);
    EXPECT_EQ(ichk4n, 10);
    std::string lines;
    for (int k = 2; k <= 10; ++k) lines += ruleLine(testsupport::i5(k)) + "\n";
    EXPECT_EQ(newLog(), lines);

    logStart = log().size();
    call(14, ichk4n, 5, 3, 11, 0.0f);
    EXPECT_EQ(ichk4n, 1);
    EXPECT_EQ(newLog(), joinedLines(kColumnHeader) + ruleLine("    1") + "\n");
}

// The headers by the counter and the place in the walk: the explanation at the first entry of a
// step's first walk, the column header alone at the first entry of a later walk.
TEST_F(CheckListings, HeadersByCounterAndWalk) {
    struct Case {
        int ichk4n, iw, iwx;
        bool expl, header;
        const char* count;
    };
    const Case cases[] = {
        {0, 5, 1, true, true, "    1"},   {10, 5, 1, false, true, "    1"},
        {4, 1, 1, true, false, "    5"},  {4, 1, 2, false, true, "    5"},
        {4, 5, 2, false, false, "    5"}, {9, 5, 1, false, false, "   10"},
    };
    ind.ichk = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ichk4n * 100 + c.iw * 10 + c.iwx);
        ind.iwx = c.iwx;
        logStart = log().size();
        int ichk4n = c.ichk4n;
        call(14, ichk4n, 5, c.iw, 11, 0.0f);
        const std::string line = ruleLine(c.count, c.iwx, c.iw);
        std::string want = (c.expl ? joinedLines(kExplanation) : "") +
                           (c.header ? joinedLines(kColumnHeader) : "") + line + "\n";
        EXPECT_EQ(newLog(), want);
    }
}

// One line per right kind: decree in cfs and af, the demand, the diversion divx, the shortage
// constrained by what is left of demand, capacity and decree, the threshold, divsum, ireop, the
// caller code, l2 and the right's amount of the step (af). The storage right's decree and room
// are volumes already: its decree in cfs is the af over fac.
TEST_F(CheckListings, LineOfEachRightKind) {
    struct Case {
        int l1;
        float divx;
        const char* line;
    };
    const Case cases[] = {
        // demand 7, decree left 5 - 2 = 3: shortage 3 cfs = 6 af.
        {1, 2.0f,
         " OutIchk ;    2 1990 JAN     1    1    4 Instream Flow         -1 ISF1        "
         "      2.00000      5.     10.     14.      4.      6.      0.     40.       1       1"
         "       1     4.000"},
        // room 500 - 480 = 20 af, decree left 60 af: shortage 20 af.
        {2, 5.0f,
         " OutIchk ;    2 1990 JAN     1    1    4 Reservoir             -1 RES1        "
         "      3.25000     50.    100.     20.     10.     20.      0.     40.       1       2"
         "       1    10.000"},
        // demand 3, capacity left 6 - 4 = 2, decree left 10 - 4 = 6: shortage 2 cfs = 4 af.
        {3, 4.0f,
         " OutIchk ;    2 1990 JAN     1    1    4 Diversion             -1 DIV_R1      "
         "      1.50000     10.     20.      6.      8.      4.      0.     40.       1       3"
         "       1     8.000"},
        // demand 5, capacity left 10 - 1 = 9, decree left 3 - 1 = 2: shortage 2 cfs = 4 af.
        {6, 1.0f,
         " OutIchk ;    2 1990 JAN     1    1    4 Well                  -1 W1          "
         "      4.00000      3.      6.     10.      2.      4.      0.     40.       1       6"
         "       1     2.000"},
    };
    ind.ichk = 4;
    dv2.ireop = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l1);
        int ichk4n = 1;
        logStart = log().size();
        call(c.l1, ichk4n, c.l1, 4, -1, c.divx);
        EXPECT_EQ(newLog(), std::string(c.line) + "\n");
    }
}

// Nothing is left to short when the demand is met: the shortage is 0, never negative.
TEST_F(CheckListings, MetDemandHasNoShortage) {
    ind.ichk = 4;
    sy2b.divreq(1) = -0.5f;
    int ichk4n = 1;
    call(3, ichk4n, 3, 4, -1, 0.0f);
    EXPECT_TRUE(has(log(), " DIV_R1      "
                           "      1.50000     10.     20.     -1.      0.      0.      0.     40."))
        << log();
}

// The reoperation header comes only at the first restart of a step (iwx 2); the counter is
// printed as passed and not changed.
TEST_F(CheckListings, ReoperationHeaderAtTheFirstRestartOnly) {
    ind.ichk = 9;
    const std::string header = joinedLines({
        "",
        std::string(72, '_'),
        "  Detailed check option (ac-ft) =     9",
        "  This report summarizes key information related to re-operation",
        "  Divert = diversion this iteration, DivChk = reoperaton control, DivSum = reoperaton "
        "sum (if > DivChk reoperate)",
        "",
        std::string(53 + 31, ' ') + "    Divert    DivSum    DivChk",
        "    # Year Mon Day Reop   l2 Reason       Opr Type Right ID     Right Name          "
        "          af/mo     af/mo     af/mo",
        " ____ ____ ___ ___ ____ ____ ____________ ________ ____________ "
        "________________________  _________ _________ _________",
    });
    for (int iwx : {2, 3, 1}) {
        SCOPED_TRACE(iwx);
        ind.iwx = iwx;
        logStart = log().size();
        int ichk4n = 7;
        FStr<12> rec12b;
        outichk(0, ichk4n, 5, 1, 3, 11, 2.0f, 1.5f, 0.0f, 4.25f, 4, rec12b);
        EXPECT_EQ(ichk4n, 7);
        const std::string line = "    7 1990 JAN   1" + testsupport::i5(iwx) +
                                 "    1 Opr Rule           11 OPR1         Rule one            "
                                 "           3.00      4.25      0.02\n";
        EXPECT_EQ(newLog(), (iwx == 2 ? header : "") + line);
    }
}

// The reason text and the entry shown by the reason code: 1 passes the caller's text, 5 names
// the return by the right kind; the rule type is the rule's own when a rule is shown, else the
// caller's itypex.
TEST_F(CheckListings, ReoperationReasons) {
    struct Case {
        int ichk9, l1;
        const char* reason;
        const char* rest; // type, ID and name as written
    };
    const Case cases[] = {
        {1, 5, "Caller text ", "      11 OPR1         Rule one                "},
        {2, 3, "Div Return  ", "      -1 DIV_R1       Div right one           "},
        {3, 5, "Opr Rule    ", "      11 OPR1         Rule one                "},
        {4, 5, "Opr Rule    ", "      11 OPR1         Rule one                "},
        {5, 2, "Res Return  ", "      -1 RES1         Res right one           "},
        {5, 1, "ISF Return  ", "      -1 ISF1         Isf right one           "},
        {5, 6, "Well Return ", "      -1 W1           Well right one          "},
        {5, 3, "Div Return  ", "      -1 DIV_R1       Div right one           "},
        {6, 5, "NA          ", "      -1                                      "},
    };
    ind.ichk = 109;
    ind.iwx = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reason));
        logStart = log().size();
        int ichk4n = 2;
        FStr<12> rec12b = "Caller text";
        outichk(0, ichk4n, c.l1, 1, 3, -1, 2.0f, 1.5f, 0.0f, 4.25f, c.ichk9, rec12b);
        EXPECT_EQ(std::string(rec12b.view()), c.reason);
        EXPECT_EQ(newLog(), std::string("    2 1990 JAN   1    3    1 ") + c.reason + " " + c.rest +
                                "       3.00      4.25      0.02\n");
    }
}
