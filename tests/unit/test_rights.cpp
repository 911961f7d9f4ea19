// Water right files: instream, reservoir, diversion and well rights tied to their structures,
// switches, zero decrees, accounts, limits, totals, the structures without rights, the failure
// messages; the operating rule input of data sets without rules.
#include "support.h"

#include <cstdio>
#include <cstdlib>

#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;
const std::string kRule = std::string("\n") + kRule72 + "\n";

// A free-format line of three items: an integer, a 12-character ID, an integer.
std::string listLine(int a, const std::string& id, int b) {
    return " " + rjust(std::to_string(a), 11) + " " + pad(id, 12) + " " +
           rjust(std::to_string(b), 11);
}
// A line of the zero-decree list: number, right ID, decree as written with 5 decimals, tag.
std::string zeroLine(int n, const std::string& id, const std::string& dcr, const char* tag) {
    return i5(n) + " " + pad(id, 12) + " " + rjust(dcr, 16) + " " + tag + "\n";
}
// A line of the list of structures without rights.
std::string noRightLine(int n, const std::string& id, const std::string& name, const char* tag) {
    return i5(n) + " " + pad(id, 12) + " " + pad(name, 24) + " " + tag + "\n";
}
// A line of the one-fill list: number, reservoir, right, account, accounts of the reservoir.
std::string oneFillLine(int n, const std::string& res, const std::string& id, int acc, int tot) {
    return i5(n) + " " + pad(res, 12) + " " + pad(id, 12) + rjust(std::to_string(acc), 8) +
           rjust(std::to_string(tot), 8) + "\n";
}

// A right record: right ID, name, structure ID, administration number (16 columns), decree and
// switch (8 columns each), as written.
std::string rec(const std::string& id, const std::string& sta, const std::string& adm,
                const std::string& dcr, const std::string& sw, const std::string& name = "Right") {
    return pad(id, 12) + pad(name, 24) + pad(sta, 12) + rjust(adm, 16) + rjust(dcr, 8) +
           rjust(sw, 8);
}
// A reservoir right record: the common fields, then account, fill type, one-fill switch and
// the operating rule ID.
std::string resRec(const std::string& id, const std::string& res, const std::string& adm,
                   const std::string& dcr, const std::string& sw, const std::string& acc,
                   const std::string& type = "1", const std::string& fill = "0",
                   const std::string& copid = "") {
    return rec(id, res, adm, dcr, sw) + rjust(acc, 8) + rjust(type, 8) + rjust(fill, 8) +
           pad(copid, 12);
}
// A file of lines, each ended by a newline.
std::string lines(std::initializer_list<std::string> ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\n";
    return s;
}

// Response slots of the four right files and of the operating rule file.
constexpr int kIfr = slot::Instreamflow_Right, kRer = slot::Reservoir_Right,
              kDdr = slot::Diversion_Right, kWer = slot::Well_Right, kOpr = slot::Operational_Right;
} // namespace

// The stations the data-set driver leaves behind:
//   instream stations I1 (on), I2 (off), I3 (on);
//   reservoirs R1 (on, 3 accounts), R2 (off, 1 account), R3 (on, no account);
//   diversions D1 (on), D2 (off), D3 (on);
//   wells W1 (on), W2 (off), W1 again (on, the later one), W3 (on, supplements D2, which is off).
class Rights : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        ind.infile = 1;
        charx.fpath1 = dir.string() + "/";
        for (int s = 1; s <= ind.maxfile; ++s) charx.filename(s) = "-1";
        charx.filetype(kOpr) = "Operational_Right";
        charx.filesuf(kOpr) = "*.opr";
        stations();
    }
    void stations() {
        ind.numifr = 3;
        const char* isf[] = {"I1", "I2", "I3"};
        for (int i = 1; i <= 3; ++i) {
            cid.cifrid(i) = isf[i - 1];
            name1.xfrnam1(i) = std::string("Instream ") + isf[i - 1];
            ifr.ifrrsw(i) = i == 2 ? 0 : 1;
        }
        ind.numres = 3;
        const char* res[] = {"R1", "R2", "R3"};
        const int nacc[] = {3, 1, 0};
        rs1.nowner(1) = 1;
        for (int r = 1; r <= 3; ++r) {
            cid.cresid(r) = res[r - 1];
            name1.resnam1(r) = std::string("Reservoir ") + res[r - 1];
            rs1.iressw(r) = r == 2 ? 0 : 1;
            rs1.nowner(r + 1) = rs1.nowner(r) + nacc[r - 1];
        }
        ind.numdiv = 3;
        const char* div[] = {"D1", "D2", "D3"};
        for (int d = 1; d <= 3; ++d) {
            cid.cdivid(d) = div[d - 1];
            name1.divnam1(d) = std::string("Ditch ") + div[d - 1];
            dv1.idivsw(d) = d == 2 ? 0 : 1;
        }
        wel.numdivw = 4;
        const char* wells[] = {"W1", "W2", "W1", "W3"};
        for (int w = 1; w <= 4; ++w) {
            welc.cdividw(w) = wells[w - 1];
            wel.idivsww(w) = w == 2 ? 0 : 1;
        }
        wel.idivcow2(4) = 2;
    }
    void run() { riginp(20, ind.maxres, ind.maxdvr); }
    void expectStop(const char* routine = "Riginp") {
        const std::string r = routine;
        if (r == "Riginp") {
            EXPECT_TRUE(has(screen, kRule + "\n  Stopped in Riginp, see the log file (*.log)\n"))
                << screen;
        }
        expectStoppedIn(r, log());
    }
};

// ---- a data set with rights of all four kinds -----------------------------------------------

TEST_F(Rights, EveryRightIsTiedToItsStructure) {
    wel.iwell = 1;
    give(kIfr, "x.ifr",
         lines({"# instream rights", rec("  IR1", "I1", "1.5", "10.0", "1", "Min flow one"),
                "   # an indented comment", rec("IR2", "  I2", "2.", "5", "1"),
                rec("0", "I3", "3", "1.5", "1940"), "", rec("IR9", "I1", "9", "1", "1")}));
    give(kRer, "x.rer",
         lines({resRec("RR1", "R1", "10.5", "100.", "1", "2", "1", "0"),
                resRec("RR2", "R1", "11", "200.", "-1994", "0", "1", "1"),
                resRec("RR3", "  R1", "12", "300.", "1", "-2", "-1", "0", "  OPR1"),
                resRec("RR4", "R2", "13", "50.", "1", "1", "1", "0"),
                resRec("0", "R1", "14", "1.", "1", "1", "1", "0")}));
    give(kDdr, "x.ddr",
         lines({rec("DR1", "D1", "30000.00001", "2.5", "1", "Ditch right one"),
                rec("DR2", "D2", "5", "1", "1"), rec("DR3", "D3", "6", "1", "0"),
                rec("DR4", "D1", "7.", "1", "1995"), rec("0", "D3", "8", "1", "1"),
                rec("DR9", "D3", "9", "1", "1")}));
    give(kWer, "x.wer",
         lines({rec("WR1", "W1", "20", "1.25", "1"), rec("WR2", "W2", "21", "1", "1"),
                rec("WR3", "W3", "22", "1", "-2000"), rec("WR4", "W3", "23", "1", "0")}));
    run();

    // Instream rights: a blank line ends the data; the ID "0" is a right of its own.
    ASSERT_EQ(ind.numfrr, 3);
    struct Isf {
        const char* id;
        int sta, sw, sw1;
        double adm;
        float dcr;
    };
    const std::vector<Isf> isf = {
        {"IR1", 1, 1, 1, 1.5, 10.0f}, {"IR2", 2, 0, 0, 2.0, 5.0f}, {"0", 3, 1940, 1940, 3.0, 1.5f}};
    for (size_t j = 0; j < isf.size(); ++j) {
        const int k = (int)j + 1;
        SCOPED_TRACE(isf[j].id);
        EXPECT_EQ(cid.cisfwr(k), FStr<12>(isf[j].id));
        EXPECT_EQ(ifr.iifrco(k), isf[j].sta);
        EXPECT_EQ(ifr.iifrsw(k), isf[j].sw);
        EXPECT_EQ(ifr.iifrsw1(k), isf[j].sw1);
        EXPECT_EQ(right.rfrnk(k), isf[j].adm);
        EXPECT_EQ(ifr.dcrifr(k), isf[j].dcr);
    }
    EXPECT_EQ(names.namei(1), FStr<24>("Min flow one"));

    // Reservoir rights: the ID "0" is a right; R2 is off.
    ASSERT_EQ(ind.numrsr, 5);
    struct Res {
        const char* id;
        int res, first, nrown, sw, sw1, opr, type;
        const char* copid;
        double adm;
        float dcr;
    };
    const std::vector<Res> res = {
        {"RR1", 1, 2, 1, 1, 1, 1, 1, "", 10.5, 100.0f},
        {"RR2", 1, 1, 3, -1994, -1994, -1994, 1, "", 11.0, 200.0f},
        {"RR3", 1, 1, 2, 1, 1, 1, -1, "OPR1", 12.0, 300.0f},
        {"RR4", 2, 1, 1, 0, 0, 1, 1, "", 13.0, 50.0f},
        {"0", 1, 1, 1, 1, 1, 1, 1, "", 14.0, 1.0f}};
    for (size_t j = 0; j < res.size(); ++j) {
        const int k = (int)j + 1;
        SCOPED_TRACE(res[j].id);
        EXPECT_EQ(cid.creswr(k), FStr<12>(res[j].id));
        EXPECT_EQ(rs3.iresco(1, k), res[j].res);
        EXPECT_EQ(rs3.iresco(2, k), res[j].first);
        EXPECT_EQ(account.nrown(k), res[j].nrown);
        EXPECT_EQ(rs3.irsrsw(k), res[j].sw);
        EXPECT_EQ(rs3.irsrsw1(k), res[j].sw1);
        EXPECT_EQ(rs3.iresopr(k), res[j].opr);
        EXPECT_EQ(rs3.ityrsr(k), res[j].type);
        EXPECT_EQ(cid.copid(k), FStr<12>(res[j].copid));
        EXPECT_EQ(right.rrsnk(k), res[j].adm);
        EXPECT_EQ(rs3.dcrres(k), res[j].dcr);
    }
    EXPECT_EQ(account.n2fill(2), 1);

    // Diversion rights: the ID "0" ends the data; D2 is off, DR3 is off as read.
    ASSERT_EQ(ind.numdvr, 4);
    struct Div {
        const char* id;
        int nd, sw, sw1;
        double adm;
    };
    const std::vector<Div> div = {{"DR1", 1, 1, 1, std::strtod("30000.00001", nullptr)},
                                  {"DR2", 2, 0, 1, 5.0},
                                  {"DR3", 3, 0, 0, 6.0},
                                  {"DR4", 1, 1995, 1995, 7.0}};
    for (size_t j = 0; j < div.size(); ++j) {
        const int k = (int)j + 1;
        SCOPED_TRACE(div[j].id);
        EXPECT_EQ(cid.crigid(k), FStr<12>(div[j].id));
        EXPECT_EQ(dv3.idivco(1, k), div[j].nd);
        EXPECT_EQ(dv3.idivco(2, k), 1);
        EXPECT_EQ(dv3.idvrsw(k), div[j].sw);
        EXPECT_EQ(dv3.idvrsw1(k), div[j].sw1);
        EXPECT_EQ(right.rdvnk(k), div[j].adm);
    }
    EXPECT_EQ(names.named(1), FStr<24>("Ditch right one"));
    EXPECT_EQ(dv3.dcrdiv(1), 2.5f);

    // Well rights: W1 stands twice and the later well is taken; W2 is off; W3 supplements D2,
    // which is off.
    ASSERT_EQ(wel.numdvrw, 4);
    struct Wel {
        const char* id;
        int nw, sw, sw1;
    };
    const std::vector<Wel> wr = {
        {"WR1", 3, 1, 1}, {"WR2", 2, 0, 1}, {"WR3", 4, 0, -2000}, {"WR4", 4, 0, 0}};
    for (size_t j = 0; j < wr.size(); ++j) {
        const int k = (int)j + 1;
        SCOPED_TRACE(wr[j].id);
        EXPECT_EQ(welc.crigidw(k), FStr<12>(wr[j].id));
        EXPECT_EQ(wel.idivcow(1, k), wr[j].nw);
        EXPECT_EQ(wel.idivcow(2, k), 1);
        EXPECT_EQ(wel.idvrsww(k), wr[j].sw);
        EXPECT_EQ(wel.idvrsww1(k), wr[j].sw1);
        EXPECT_EQ(welr.rdvnkw(k), 20.0 + j);
    }
    EXPECT_EQ(wel.dcrdivw(1), 1.25f);

    // Totals: 3 + 5 + 4 + 4 rights, no operating rules, no power rights.
    EXPECT_EQ(ind.numpwr, 0);
    EXPECT_EQ(ind.nwrtot, 16);
    EXPECT_EQ(ind.numopr, 0);
    EXPECT_EQ(ind.ntorig, 16);

    const std::string l = log();
    EXPECT_TRUE(has(screen, " Subroutine Riginp\n"));
    const std::string head =
        "  Riginp; Instream Flow Right File (*.ifr) " + i5(20) + i5(1) + i5(98);
    EXPECT_TRUE(has(l, kRule + head + "\n")) << l;
    EXPECT_TRUE(has(screen, kRule + head + "\n"));
    EXPECT_TRUE(has(l, "  Riginp; Well Right File (*.wer) " + i5(20) + i5(1) + i5(98) + "\n"));
    EXPECT_TRUE(has(l, "\n    " + path("x.ifr") + "\n"));
    const std::string fyi = "  Rininp; FYI Number of ";
    EXPECT_TRUE(has(l, fyi + "InstreamFlow Rights =     3\n"));
    EXPECT_TRUE(has(l, fyi + "Reservoir    Rights =     5\n"));
    EXPECT_TRUE(has(l, fyi + "Diversion    Rights =     4\n"));
    EXPECT_TRUE(has(l, fyi + "Well         Rights =     4\n"));
    EXPECT_TRUE(has(l, kRule + "\n  Rininp; Water Right Summary\n\n"
                               "  Number of Diversion Rights       =     4\n"
                               "  Number of Reservoir Rights       =     5\n"
                               "  Number of Instream Rights        =     3\n"
                               "  Number of Operational Rights     =     0\n"
                               "  Number of Well Rights            =     4\n"
                               "  ________________________________________\n"
                               "  Total Water Rights               =    16\n\n\n"))
        << l;
    EXPECT_FALSE(has(l, "Calling oprinp"));
    // Each file is closed after reading.
    EXPECT_FALSE(io::isOpen(2));
    EXPECT_FALSE(io::isOpen(3));
}

// A structure ID that stands twice in its station file: instream, reservoir and diversion rights
// are tied to the first station of the ID, well rights to the last (W1 is wells 1 and 3).
TEST_F(Rights, AStructureIdThatStandsTwiceTiesTheFirstOrForWellsTheLast) {
    wel.iwell = 1;
    cid.cifrid(3) = "I1";
    cid.cresid(3) = "R1"; // no accounts: a right on it would stop the run
    cid.cdivid(3) = "D1";
    give(kIfr, "x.ifr", lines({rec("IR1", "I1", "1", "1", "1")}));
    give(kRer, "x.rer", lines({resRec("RR1", "R1", "1", "1", "1", "2")}));
    give(kDdr, "x.ddr", lines({rec("DR1", "D1", "1", "1", "1")}));
    give(kWer, "x.wer", lines({rec("WR1", "W1", "1", "1", "1")}));
    run();
    EXPECT_EQ(ifr.iifrco(1), 1);
    EXPECT_EQ(rs3.iresco(1, 1), 1);
    EXPECT_EQ(rs3.iresco(2, 1), 2);
    EXPECT_EQ(dv3.idivco(1, 1), 1);
    EXPECT_EQ(wel.idivcow(1, 1), 3);
}

TEST_F(Rights, NoRightFilesGiveZeroRights) {
    ind.numfrr = 4; // counts of an earlier data set
    ind.numrsr = 4;
    ind.numdvr = 4;
    wel.numdvrw = 4;
    wel.iwell = 1;
    ind.ichk = 4;
    run();
    EXPECT_EQ(ind.numfrr, 0);
    EXPECT_EQ(ind.numrsr, 0);
    EXPECT_EQ(ind.numdvr, 0);
    EXPECT_EQ(wel.numdvrw, 0);
    EXPECT_EQ(ind.nwrtot, 0);
    EXPECT_EQ(ind.ntorig, 0);
    const std::string l = log();
    EXPECT_TRUE(has(l, "\n Riginp; FYI no instream flow rights provided\n"));
    EXPECT_TRUE(has(l, "\n Riginp; FYI no reservoir right provided\n"));
    EXPECT_TRUE(has(l, "\n Riginp; FYI no diversion right provided\n"));
    EXPECT_TRUE(has(l, "\n Riginp; Calling oprinp\n"));
    EXPECT_TRUE(has(l, "\n Riginp; Out of Oprinp\n"));
    EXPECT_TRUE(has(l, "  Total Water Rights               =     0\n"));
    EXPECT_FALSE(has(l, "FYI Number of"));
}

TEST_F(Rights, WellFileDependsOnTheWellSwitch) {
    // A well right file that would stop the run if it were read.
    give(kWer, "bad.wer", lines({rec("WR1", "W9", "1", "1", "1")}));
    struct Case {
        int iwell;
        bool header;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {-1, true}}) {
        SCOPED_TRACE(c.iwell);
        resetState();
        stations();
        ind.infile = 1;
        for (int s = 1; s <= ind.maxfile; ++s) charx.filename(s) = "-1";
        charx.filename(kWer) = "bad.wer";
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        wel.iwell = c.iwell;
        wel.numdvrw = 2; // kept: the well right file is not read
        run();
        EXPECT_EQ(wel.numdvrw, 2);
        EXPECT_EQ(has(log(), "  Riginp; Well Right File (*.wer) "), c.header);
        EXPECT_FALSE(has(log(), "NOT FOUND in the Well Station"));
    }
}

TEST_F(Rights, ReservoirFileOfADataSetWithoutReservoirsIsNotRead) {
    ind.numres = 0;
    ind.numrsr = 2;
    give(kRer, "x.rer", lines({resRec("RR1", "R9", "1", "1", "1", "1")}));
    run();
    EXPECT_EQ(ind.numrsr, 2);
    EXPECT_FALSE(io::isOpen(2));
    EXPECT_FALSE(has(log(), "Reservoir    Rights ="));
}

// ---- switches, administration numbers and decrees ----------------------------------------------

// Each switch is stored as read; a right on a structure that is off gets 0, and for instream and
// reservoir rights its copy too, while diversion and well rights keep the value read in the copy.
TEST_F(Rights, SwitchesAreStoredAndStructuresOffTurnRightsOff) {
    wel.iwell = 1;
    const std::vector<int> sws = {0, 1, 1950, -1990};
    std::string isf, res, ddr, wer;
    for (size_t j = 0; j < sws.size(); ++j) {
        const std::string sw = std::to_string(sws[j]), n = std::to_string(j);
        isf += rec("IA" + n, "I1", "1", "1", sw) + "\n" + rec("IB" + n, "I2", "1", "1", sw) + "\n";
        res += resRec("RA" + n, "R1", "1", "1", sw, "1") + "\n" +
               resRec("RB" + n, "R2", "1", "1", sw, "1") + "\n";
        ddr += rec("DA" + n, "D1", "1", "1", sw) + "\n" + rec("DB" + n, "D2", "1", "1", sw) + "\n";
        wer += rec("WA" + n, "W1", "1", "1", sw) + "\n" + rec("WB" + n, "W2", "1", "1", sw) + "\n";
    }
    give(kIfr, "x.ifr", isf);
    give(kRer, "x.rer", res);
    give(kDdr, "x.ddr", ddr);
    give(kWer, "x.wer", wer);
    run();
    for (size_t j = 0; j < sws.size(); ++j) {
        const int on = 2 * (int)j + 1, off = on + 1, sw = sws[j];
        SCOPED_TRACE(sw);
        EXPECT_EQ(ifr.iifrsw(on), sw);
        EXPECT_EQ(ifr.iifrsw1(on), sw);
        EXPECT_EQ(ifr.iifrsw(off), 0);
        EXPECT_EQ(ifr.iifrsw1(off), 0);
        EXPECT_EQ(rs3.irsrsw(on), sw);
        EXPECT_EQ(rs3.irsrsw1(on), sw);
        EXPECT_EQ(rs3.iresopr(on), sw);
        EXPECT_EQ(rs3.irsrsw(off), 0);
        EXPECT_EQ(rs3.irsrsw1(off), 0);
        EXPECT_EQ(rs3.iresopr(off), sw);
        EXPECT_EQ(dv3.idvrsw(on), sw);
        EXPECT_EQ(dv3.idvrsw1(on), sw);
        EXPECT_EQ(dv3.idvrsw(off), 0);
        EXPECT_EQ(dv3.idvrsw1(off), sw);
        EXPECT_EQ(wel.idvrsww(on), sw);
        EXPECT_EQ(wel.idvrsww1(on), sw);
        EXPECT_EQ(wel.idvrsww(off), 0);
        EXPECT_EQ(wel.idvrsww1(off), sw);
    }
}

// The administration number is a 16-column real read straight into 8 bytes, without implied
// decimals; blanks inside the field are ignored.
TEST_F(Rights, AdministrationNumbersAreReadInEightBytes) {
    struct Case {
        const char* field;
        double want;
    };
    const std::vector<Case> cases = {
        {"30000.00001", std::strtod("30000.00001", nullptr)},
        {"12345", 12345.0},
        {"1 5.25", 15.25},
        {"99999.99999", std::strtod("99999.99999", nullptr)},
        {"", 0.0},
    };
    std::string ddr;
    for (size_t j = 0; j < cases.size(); ++j)
        ddr += rec("DR" + std::to_string(j), "D1", cases[j].field, "1", "1") + "\n";
    give(kDdr, "x.ddr", ddr);
    run();
    ASSERT_EQ(ind.numdvr, (int)cases.size());
    for (size_t j = 0; j < cases.size(); ++j)
        EXPECT_EQ(right.rdvnk((int)j + 1), cases[j].want) << cases[j].field;
    // Not through a 4-byte real, which would give 30000 exactly.
    EXPECT_NE(right.rdvnk(1), (double)std::strtof("30000.00001", nullptr));
}

TEST_F(Rights, WellAdministrationNumberLessThePrimaryValue) {
    wel.iwell = 1;
    wel.iprimary = 1;
    welr.primary(3) = 10.0;
    give(kWer, "x.wer", lines({rec("WR1", "W1", "12.5", "1", "1")}));
    run();
    EXPECT_EQ(wel.idivcow(1, 1), 3);
    EXPECT_EQ(welr.rdvnkw(1), 2.5);
}

// Decrees below 0.001 are listed in the check file with the value read and stored as 0. The
// listing runs on across the instream and reservoir files, starts again with the diversion file
// and once more with the well file.
TEST_F(Rights, ZeroDecreesAreListedAndStoredAsZero) {
    wel.iwell = 1;
    give(kIfr, "x.ifr",
         lines({rec("IZ", "I1", "1", "0.0005", "1"), rec("IK", "I1", "1", "0.001", "1")}));
    give(kRer, "x.rer", lines({resRec("RZ", "R1", "1", "0", "1", "1")}));
    give(kDdr, "x.ddr",
         lines({rec("DK", "D1", "1", "1", "1"), rec("DZ", "D1", "1", "-0.5", "1")}));
    give(kWer, "x.wer", lines({rec("WZ", "W1", "1", "0.0009", "1")}));
    run();
    EXPECT_EQ(ifr.dcrifr(1), 0.0f);
    EXPECT_EQ(ifr.dcrifr(2), 0.001f);
    EXPECT_EQ(rs3.dcrres(1), 0.0f);
    EXPECT_EQ(dv3.dcrdiv(1), 1.0f);
    EXPECT_EQ(dv3.dcrdiv(2), 0.0f);
    EXPECT_EQ(wel.dcrdivw(1), 0.0f);

    const std::string head = kRule + "\n  Riginp; Warning. Water right with a zero decree\n"
                                     "  (may be OK, just FYI)\n\n"
                                     "    # Right ID               Decree Type\n"
                                     " ___exb__________exb______________exb__e\n";
    const std::string c = chk();
    EXPECT_TRUE(has(c, head + zeroLine(1, "IZ", "0.00050", " Isf") +
                           zeroLine(2, "RZ", "0.00000", " Res")))
        << c;
    EXPECT_TRUE(has(c, head + zeroLine(1, "DZ", "-0.50000", " Div"))) << c;
    EXPECT_TRUE(has(c, head + zeroLine(1, "WZ", "0.00090", " Wel"))) << c;
    EXPECT_EQ(count(c, "Water right with a zero decree"), 3);

    const std::string l = log();
    const std::string ptr = "  RigInp; Warning See *.chk for details regarding: ";
    EXPECT_TRUE(has(l, kRule + ptr + pad("Instream Flow Rights", 32) + "\n"));
    EXPECT_TRUE(has(l, kRule + ptr + pad("Diversion Rights", 32) + "\n"));
    EXPECT_TRUE(has(l, kRule + ptr + pad("Well Rights", 32) + "\n"));
    EXPECT_FALSE(has(l, ptr + "Reservoir Rights"));
}

// ---- reservoir accounts and fill types ----------------------------------------------------------

TEST_F(Rights, ReservoirAccountsAndFillTypes) {
    struct Case {
        std::string acc, type, copid;
        int first, nrown;     // stored when the right is accepted
        const char* message;  // the stop message, or nullptr
    };
    const std::vector<Case> cases = {
        {"-2", "1", "", 1, 2, nullptr},
        {"0", "1", "", 1, 3, nullptr},
        {"3", "1", "", 3, 1, nullptr},
        {"-3", "-1", "OPR1", 1, 3, nullptr},
        {"4", "1", "", 0, 0,
         "  Riginp; Problem; a reservoir right is tied to more\n"
         "          accounts than the reservoir has\n"
         "          Reservoir ID = R1          has     3 accounts\n"
         "          Right     ID = RR1         has     4 accounts\n"},
        {"-5", "1", "", 0, 0, "          Right     ID = RR1         has     5 accounts\n"},
        {"1", "0", "", 0, 0, "  Riginp; Warning reservoir right RR1          has an undefined"
                             " type =        0\n"},
        {"1", "2", "", 0, 0, "  Riginp; Warning reservoir right RR1          has an undefined"
                             " type =        2\n"},
        {"1", "-1", "", 0, 0,
         "\n  Riginp; Problem; an OOP reservoir right must have\n"
         " the variable copid tied to an operating rule ID\n"
         "          Reservoir ID = R1           Right    ID = RR1         \n"
         " has Operating rule ID (copid) =             \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acc + " type " + c.type);
        resetState();
        stations();
        ind.infile = 1;
        charx.fpath1 = dir.string() + "/";
        for (int s = 1; s <= ind.maxfile; ++s) charx.filename(s) = "-1";
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        screen.clear();
        give(kRer, "x.rer",
             lines({resRec("RR1", "R1", "1", "10", "1", c.acc, c.type, "0", c.copid)}));
        if (c.message == nullptr) {
            run();
            EXPECT_EQ(rs3.iresco(1, 1), 1);
            EXPECT_EQ(rs3.iresco(2, 1), c.first);
            EXPECT_EQ(account.nrown(1), c.nrown);
        } else {
            EXPECT_THROW(run(), RunStop);
            EXPECT_TRUE(has(log(), c.message)) << log();
            expectStop();
        }
    }
}

// Account 0 on a reservoir without accounts names an account the reservoir does not have.
TEST_F(Rights, AllAccountsOfAReservoirWithoutAccountsStops) {
    give(kRer, "x.rer", lines({resRec("RR1", "R3", "1", "10", "1", "0")}));
    EXPECT_THROW(run(), RunStop);
    const std::string l = log();
    EXPECT_TRUE(has(l, kRule + "\n  Riginp; Warning OWNERS CODE        1 IN RES RIGHT FILE (*.rer)"
                               " EXCEEDS THAT (       0) IN THE RESERVOIR DATA FILE (*.res)\n"))
        << l;
    EXPECT_TRUE(has(l, "\n" + listLine(1, "R1", 4) + "\n" + listLine(2, "R2", 5) + "\n" +
                           listLine(3, "R3", 5) + "\n"))
        << l;
    expectStop();
}

// A one-fill right tied to one account of a reservoir of several accounts is listed; a line is
// written when its reservoir differs from that of the line written last.
TEST_F(Rights, OneFillRightsOnOneAccountAreListed) {
    rs1.nowner(4) = 7; // R3 gets two accounts
    give(kRer, "x.rer",
         lines({resRec("RA", "R1", "1", "10", "1", "1", "1", "1"),
                resRec("RB", "R1", "2", "10", "1", "2", "1", "1"),    // same reservoir
                resRec("RC", "R1", "3", "10", "1995", "2", "1", "1"), // switch not 1
                resRec("RD", "R1", "4", "10", "1", "0", "1", "1"),    // all accounts
                resRec("RE", "R2", "5", "10", "1", "1", "1", "1"),    // one account only
                resRec("RF", "R1", "6", "10", "1", "3", "1", "0"),    // no one-fill rule
                resRec("RG", "R3", "7", "10", "1", "2", "1", "1"),
                resRec("RH", "R1", "8", "10", "1", "3", "1", "1")}));
    run();
    const std::string c = chk();
    const std::string want =
        kRule + "\n  Riginp; Warning the following reservoir has at least one right tied to an"
                " account with multiple accounts.\n"
                "    When the one fill rule is implemented on the admin date, water is allocated"
                " from the reservoir to water \n"
                "    rights by priority. This might cause this account to be unable to fill. To"
                " correct, allow all accounts to\n"
                "    fill proportionally and use an operating rule to book water from other"
                " accounts into a senior account.\n\n"
                "    # Res ID       Right ID     Account Tot Acc\n"
                " ___exb__________exb__________exb______eb______e\n" +
        oneFillLine(1, "R1", "RA", 1, 3) + oneFillLine(2, "R3", "RG", 2, 2) +
        oneFillLine(3, "R1", "RH", 3, 3);
    EXPECT_TRUE(has(c, want)) << c;
    EXPECT_EQ(count(c, "Riginp; Warning the following reservoir"), 1);
    EXPECT_TRUE(has(log(), "  RigInp; Warning See *.chk for details regarding: " +
                               pad("Reservoir Rights", 32) + "\n"));
}

// ---- structures that are not found, limits ------------------------------------------------------

TEST_F(Rights, RightOnAnUnknownStructureStops) {
    struct Case {
        int slot;
        const char* name;
        std::string text, message;
    };
    const std::vector<Case> cases = {
        {kIfr, "x.ifr", rec("IR1", "I9", "1", "1", "1"),
         kRule + "\n  Riginp; Warning  STRUCTURE I9           OF IFR RIGHT FILE (*.ifr)\n"
                 "          NOT FOUND IN INSTREAM STATION FILE (*.ifs)\n"},
        {kRer, "x.rer", resRec("RR1", "R9", "1", "1", "1", "1"),
         kRule + "\n  Riginp; Warning RESERVOIR R9           in the RESERVOIR RIGHT FILE (*.rer)\n"
                 "          NOT FOUND IN RESERVOIR DATA FILE (*.res)\n\n"
                 " Available Reservoir IDs are:\n"
                 "    #           ID\n"
                 " ___exb__________e\n"
                 "    1 R1          \n"
                 "    2 R2          \n"
                 "    3 R3          \n"},
        // Compared in all 12 characters: a lower-case ID names nothing.
        {kDdr, "x.ddr", rec("DR1", "d1", "1", "1", "1"),
         kRule + "\n  Riginp; Warning STRUCTURE d1           OF THE DIVERSION RIGHT FILE (*.ddr)\n"
                 "          NOT FOUND IN DIVERSION STATION FILE (*.dds)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        stations();
        ind.infile = 1;
        charx.fpath1 = dir.string() + "/";
        for (int s = 1; s <= ind.maxfile; ++s) charx.filename(s) = "-1";
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        give(c.slot, c.name, c.text + "\n");
        EXPECT_THROW(run(), RunStop);
        EXPECT_TRUE(has(log(), c.message)) << log();
        expectStop();
    }
}

// Rights on wells that are not in the well station file are all reported; the run stops after the
// file has been read and counted. Such a right is stored without a well, and nothing indexed by
// the well is looked at (with primary values in use, primary(0) would be).
TEST_F(Rights, WellRightsOnUnknownWellsAreAllReportedThenStop) {
    wel.iwell = 1;
    wel.iprimary = 1;
    give(kWer, "x.wer",
         lines({rec("WR1", "W8", "5.5", "1", "1"), rec("WR2", "W1", "6", "1", "1"),
                rec("WR3", "W9", "7", "1", "1")}));
    EXPECT_THROW(run(), RunStop);
    const std::string l = log();
    for (const char* w : {"W8", "W9"})
        EXPECT_TRUE(has(l, kRule + "\n  Riginp; Warning structure " + pad(w, 12) +
                               " of the well right file (*.wer)\n"
                               "          NOT FOUND in the Well Station FILE (*.wes)\n"))
            << w;
    EXPECT_TRUE(has(l, "  Rininp; FYI Number of Well         Rights =     3\n"));
    EXPECT_EQ(wel.numdvrw, 3);
    EXPECT_EQ(wel.idivcow(1, 1), 0);
    EXPECT_EQ(welr.rdvnkw(1), 5.5);
    EXPECT_EQ(wel.idivcow(1, 2), 3);
    EXPECT_EQ(wel.idivcow(1, 3), 0);
    EXPECT_FALSE(has(l, "Water Right Summary"));
    expectStop();
}

// A file may hold as many rights as its limit; one more right record stops the run before it is
// stored. A blank ID after the last right ends the data and is not a right.
TEST_F(Rights, TooManyRights) {
    const std::vector<std::pair<int, std::string>> kinds = {
        {kIfr, "  Riginp; Warning TOO MANY I.F.R RIGHTS in *.ifr, MAXIMUM =     2\n"},
        {kRer, "  Riginp; Warning TOO MANY RES. RIGHTS in *.rer,    MAXIMUM =     2\n"},
        {kDdr, "  Riginp; Warning  TOO MANY DIV. RIGHTS in *.ddr,    MAXIMUM =     2\n"},
        {kWer, "  Riginp; Warning  TOO MANY WELL RIGHTS in *.wer,    MAXIMUM =     2\n"},
    };
    for (const auto& [slot, message] : kinds) {
        for (int extra : {0, 1}) {
            SCOPED_TRACE(std::to_string(slot) + " extra " + std::to_string(extra));
            resetState();
            stations();
            ind.infile = 1;
            charx.fpath1 = dir.string() + "/";
            for (int s = 1; s <= ind.maxfile; ++s) charx.filename(s) = "-1";
            ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
            wel.iwell = 1;
            ind.maxfrr = ind.maxrsr = ind.maxdvr = wel.maxdvrw = 2;
            const char* sta = slot == kIfr   ? "I1"
                              : slot == kRer ? "R1"
                              : slot == kDdr ? "D1"
                                             : "W1";
            std::string text;
            for (int k = 1; k <= 2 + extra; ++k) {
                const std::string id = "K" + std::to_string(k);
                text += (slot == kRer ? resRec(id, sta, "1", "1", "1", "1")
                                      : rec(id, sta, "1", "1", "1")) + "\n";
            }
            text += "   # the end\n" + rec("", sta, "1", "1", "1") + "\n";
            give(slot, "x.rig", text);
            if (extra == 0) {
                run();
                const int n = slot == kIfr   ? ind.numfrr
                              : slot == kRer ? ind.numrsr
                              : slot == kDdr ? ind.numdvr
                                             : wel.numdvrw;
                EXPECT_EQ(n, 2);
            } else {
                EXPECT_THROW(run(), RunStop);
                EXPECT_TRUE(has(log(), kRule + "\n" + message)) << log();
                EXPECT_TRUE(cid.cisfwr(3).blank());
                EXPECT_TRUE(cid.creswr(3).blank());
                EXPECT_TRUE(cid.crigid(3).blank());
                EXPECT_TRUE(welc.crigidw(3).blank());
            }
        }
    }
}

TEST_F(Rights, MoreRightsThanThePriorityListHoldsStops) {
    ind.maxnwr = 2;
    give(kDdr, "x.ddr",
         lines({rec("D1", "D1", "1", "1", "1"), rec("D2", "D1", "1", "1", "1"),
                rec("D3", "D1", "1", "1", "1")}));
    EXPECT_THROW(run(), RunStop);
    EXPECT_TRUE(has(log(), kRule + "\n  Riginp; Problem number of total rights =     3\n"
                                   "          Exceeds dimension (maxnwr)     =     2\n"));
    expectStop();
}

// ---- structures without rights ----------------------------------------------------------------

// A structure is listed unless it has a right that is on; for diversions the right must also be
// more senior than 99998.9 as a 4-byte real (99998.8984375).
TEST_F(Rights, StructuresWithoutRightsAreListed) {
    dv1.idivsw(2) = 1; // D2 on, so that only the administration number decides
    give(kIfr, "x.ifr", lines({rec("IR1", "I1", "1", "1", "1"), rec("IR3", "I3", "1", "1", "0")}));
    give(kRer, "x.rer", lines({resRec("RR2", "R1", "1", "1", "1", "1")}));
    give(kDdr, "x.ddr",
         lines({rec("DR1", "D1", "99998.8984375", "1", "1"),
                rec("DR2", "D2", "99998.8984374", "1", "1"),
                rec("DR3", "D3", "1", "1", "0")}));
    run();
    const std::string c = chk();
    const std::string want = kRule + "\n  Riginp; Warning. Structure with no water rights\n"
                                     "  or free water rights only (admin # .gt.  99998.9)\n"
                                     "  (may be OK if very junior or controlled by an opr"
                                     " right)\n\n"
                                     "    # Structure ID Name                     Type\n"
                                     " ___exb__________exb______________________exb__e\n" +
                             noRightLine(1, "D1", "Ditch D1", " Div") +
                             noRightLine(2, "D3", "Ditch D3", " Div") +
                             noRightLine(3, "I2", "Instream I2", " Isf") +
                             noRightLine(4, "I3", "Instream I3", " Isf") +
                             noRightLine(5, "R2", "Reservoir R2", " Res") +
                             noRightLine(6, "R3", "Reservoir R3", " Res");
    EXPECT_TRUE(has(c, want)) << c;
    EXPECT_FALSE(has(c, pad("D2", 12) + " Ditch D2"));
    EXPECT_TRUE(has(log(), kRule + "  RigInp; Warning See *.chk for details regarding: " +
                               pad("Diversion Rights", 32) + "\n"));
}

// ---- read errors, files that cannot be opened, the sequential response file -----------------

// A record that cannot be read is reported with the file, the number of the right and the last
// right ID read, and the failing record itself is echoed.
TEST_F(Rights, ReadErrorEchoesTheFailingRecord) {
    const std::string bad = rec("DR2", "D1", "1", "1", "1.5");
    give(kDdr, "x.ddr", lines({"# diversion rights", rec("DR1", "D1", "1", "1", "1"), bad}));
    EXPECT_THROW(run(), RunStop);
    const std::string l = log();
    const std::string want = "\n\n Riginp; Problem reading file #    3           File name:   " +
                             path("x.ddr") + "\n" + "           Data record:     2\n" +
                             "           Last ID read: DR1         \n" + bad + "\n";
    EXPECT_TRUE(has(l, want)) << l;
    expectStop();
}

TEST_F(Rights, FileThatCannotBeOpenedStops) {
    charx.filename(kIfr) = "missing.ifr";
    EXPECT_THROW(run(), RunStop);
    EXPECT_TRUE(has(log(), kRule + "\n  Riginp; Problem opening file: " + path("missing.ifr") +
                               "\n  Riginp; File " + path("missing.ifr") + " does not exist\n"))
        << log();
    expectStop();
}

// In the sequential response file the names follow one a line: instream, reservoir, diversion,
// then (wells on, even with the well input skipped) well, then the operating rule file.
TEST_F(Rights, SequentialResponseFileNamesAreTakenInOrder) {
    ind.infile = 0;
    wel.iwell = -1;
    file("x.ifr", lines({rec("IR1", "I1", "1", "1", "1")}));
    file("x.ddr", lines({rec("DR1", "D1", "1", "1", "1"), rec("DR2", "D3", "1", "1", "1")}));
    file("rule.opr", lines({"# a rule", "Rule1   a rule of some type"}));
    file("x.rsp", lines({"x.ifr", "-1", "x.ddr", "rule.opr", "-1"}));
    ASSERT_EQ(io::open(20, path("x.rsp"), io::Status::Old), IoStat::Ok);
    run();
    EXPECT_EQ(ind.numfrr, 1);
    EXPECT_EQ(ind.numrsr, 0);
    EXPECT_EQ(ind.numdvr, 2);
    EXPECT_EQ(ind.numopr, 0);
    EXPECT_EQ(ind.ntorig, 3);
    std::string rest;
    EXPECT_EQ(io::readLine(20, rest), IoStat::End); // every line of the response file was taken
}

// The message names the response file, also when the run's base name was given without ".rsp".
TEST_F(Rights, EndOfTheSequentialResponseFileStops) {
    for (const char* base : {"x", "x.rsp"}) {
        SCOPED_TRACE(base);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        ind.infile = 0;
        charx.filenc = path(base);
        file("x.rsp", lines({"-1"}));
        ASSERT_EQ(io::open(20, path("x.rsp"), io::Status::Old), IoStat::Ok);
        EXPECT_THROW(run(), RunStop);
        const std::string want = "\n\n Riginp; Problem. End of file #   20 encountered   File name: \n" +
                                 path("x.rsp") + "\n";
        EXPECT_TRUE(has(log(), want)) << log();
        expectStop();
    }
}

// ---- operating rule input of a data set without rules ------------------------------------------

// No file, an empty file, comments only: no rules. A blank line ends the rule data, so a rule
// after it is never read.
TEST_F(Rights, OperatingRuleFileWithoutRules) {
    struct Case {
        const char* name;
        std::string text; // empty name: no file
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"empty.opr", ""},
        {"comments.opr", "#FileFormatVersion 2\n# no rules\n\n   # indented\n   \n"},
        {"blank.opr", "# one rule\n\nOpr1        Exchange           1  0  1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        ind.numopr = 5;
        charx.filename(kOpr) = "-1";
        if (*c.name) give(kOpr, c.name, c.text);
        oprinp(20);
        EXPECT_EQ(ind.numopr, 0);
        EXPECT_FALSE(io::isOpen(55));
    }
}

// A rule that cannot be a rule stops the water right input in the rule reader.
TEST_F(Rights, ABadRuleStopsTheRightInput) {
    give(kDdr, "x.ddr", lines({rec("DR1", "D1", "1", "1", "1")}));
    give(kOpr, "x.opr", lines({"Opr1        Exchange"}));
    EXPECT_THROW(run(), RunStop);
    EXPECT_TRUE(has(log(), "  Oprinp; Problem with Operation right = Opr1        \n"));
    EXPECT_FALSE(has(log(), "Water Right Summary"));
}
