// Header records of the binary result files: written from a whole data set (tests/datasets/basin)
// and read back into a fresh model state, the record layout byte by byte, the unit labels of
// every kind of file, the header length on hand-built counts, and the headers that must stop the
// run: files of another program, damaged and truncated headers, counts beyond the limits.
#include "binary_results_support.h"

#include <climits>
#include <filesystem>

#include "control/control.h"

using binsupport::BinaryResultsTest;
using binsupport::Channel;
using binsupport::expectStop1;
using binsupport::floatAt;
using binsupport::intAt;
using testsupport::has;
using testsupport::pad;

namespace {
namespace fs = std::filesystem;

// Overwrites the bytes at `at` of a file.
void patch(const std::string& name, size_t at, const std::string& with) {
    std::fstream f(name, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((std::streamoff)at);
    f.write(with.data(), (std::streamsize)with.size());
}
std::string intBytes(int v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
} // namespace

class BinaryHeader : public BinaryResultsTest {
  protected:
    // Reads the data set as the simulation does.
    void readBasin() {
        const fs::path data = dir / "basin";
        fs::copy(testsupport::datasetSource(), data, fs::copy_options::recursive);
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        const std::string r = (data / "basin.rsp").string();
        ASSERT_EQ(io::open(20, r, io::Status::Old), IoStat::Ok);
        skipn(20);
        getfn(20, ind.nlog, ind.infile, ind.maxfile, charx.filename, filenum.ifilenum,
              charx.filetype, charx.filesuf);
        io::close(20);
        ASSERT_EQ(io::open(20, r, io::Status::Old), IoStat::Ok);
        skipn(20);
        charx.fpath1 = data.string() + "/";
        datinp(20, 0, ind.maxsta);
        io::close(20);
        ind.iystr0 = ind.iystr;
        ind.iyend0 = ind.iyend;
    }
    // A small data set of the given counts laid into the blocks by hand.
    void smallSet(int nsta, int ndiv, int nifr, int nres, int nrun, int nwel) {
        std::vector<testsupport::NetNode> net;
        for (int n = 1; n <= nsta; ++n)
            net.push_back({n == 1   ? "A"
                           : n == 2 ? "B"
                           : n == 3 ? "C"
                                    : "D",
                           n < nsta ? n + 1 : 0, nsta - n + 1});
        network(net);
        for (int i = 1; i <= ndiv; ++i) diversion(i, 1, "DIV" + std::to_string(i));
        for (int i = 1; i <= nifr; ++i) instream(i, 1, "IFR" + std::to_string(i), 1);
        for (int i = 1; i <= nres; ++i) reservoir(i, 2, "RES" + std::to_string(i), 2);
        for (int i = 1; i <= nrun; ++i) gauge(i, 1, "GAGE" + std::to_string(i));
        for (int i = 1; i <= nwel; ++i) well(i, 1, "WELL" + std::to_string(i), 0);
        rs1.nowner(ind.numres + 1) = ind.numown + 1;
    }
    // A header written for channel c, then the file opened again to be read.
    void written(const Channel& c) {
        open(c);
        bintop(c.nf, 0, ind.nlog, 0);
        io::close(c.nf);
    }
};

// ---- written from a data set and read back -------------------------------------------------

TEST_F(BinaryHeader, WrittenFromTheDataSetAndReadBackIntoAFreshState) {
    readBasin();
    ASSERT_EQ(ind.numsta, 8);
    charx.ver = "17.0.3";
    charx.vdate = "2021/09/12";
    open({43, 160});
    bintop(43, 0, ind.nlog, 0);
    // 8 nodes, 2 diversions, 1 instream flow, 1 reservoir, 2 gauges, 1 well, 3 x 40 names, 7.
    EXPECT_EQ(ind.numtop, 142);
    const std::string b = bytes(43);
    ASSERT_EQ(b.size(), 142u * 160u);
    auto rec = [&](int r) { return b.substr((size_t)(r - 1) * 160, 160); };

    EXPECT_EQ(rec(1).substr(0, 34), "Wadimora" + pad("17.0.3", 16) + "2021/09/12");
    EXPECT_EQ(rec(1).substr(34), std::string(160 - 34, '\0'));
    EXPECT_EQ(intAt(rec(2), 0), 1990);
    EXPECT_EQ(intAt(rec(2), 4), 1991);
    const int counts[13] = {8, 2, 1, 1, 2, 1, 2, 1, 2, 40, 38, 29, 19};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(intAt(rec(3), 4 * (size_t)i), counts[i]) << i + 1;
    EXPECT_EQ(rec(4).substr(0, 8), "OCT NOV "); // water year
    EXPECT_EQ(rec(4).substr(48, 8), "TOT AVE ");
    EXPECT_EQ(intAt(rec(5), 4 * 4), 28); // February is month 5 of the water year
    // Node 3 (record 5 + 3): position, ID, name.
    EXPECT_EQ(intAt(rec(8), 0), 3);
    EXPECT_EQ(rec(8).substr(4, 12), pad("TRIB_01", 12));
    // Diversion 2 at node 7 (record 5 + 8 + 2).
    EXPECT_EQ(rec(15).substr(4, 12), pad("DIV_2", 12));
    EXPECT_EQ(intAt(rec(15), 40), 7);
    // The reservoir at node 4 (record 17), on, first account 1; the extra record 18 carries the
    // end of the account list and blanks and zeros.
    EXPECT_EQ(rec(17).substr(4, 12), pad("RES_1", 12));
    EXPECT_EQ(intAt(rec(17), 40), 4);
    EXPECT_NE(intAt(rec(17), 44), 0);
    EXPECT_EQ(intAt(rec(17), 48), 1);
    EXPECT_EQ(intAt(rec(18), 0), 2);
    EXPECT_EQ(rec(18).substr(4, 36), std::string(36, ' '));
    EXPECT_EQ(intAt(rec(18), 40), 0);
    EXPECT_EQ(intAt(rec(18), 44), 0);
    EXPECT_EQ(intAt(rec(18), 48), 3);
    // Gauges 19 and 20, the well 21, then the name lists from 22.
    EXPECT_EQ(rec(20).substr(4, 12), pad("GAGE_LOW", 12));
    EXPECT_EQ(intAt(rec(20), 40), 6);
    EXPECT_EQ(rec(21).substr(4, 12), pad("WELL_1", 12));
    EXPECT_EQ(rec(22 + 33).substr(4, 24), pad("rid", 24));
    EXPECT_EQ(rec(62 + 26).substr(4, 24), pad("ridr", 24));
    EXPECT_EQ(rec(102 + 12).substr(4, 24), pad("NA", 24));
    io::close(43);

    // Report mode: a fresh state whose data set has since changed.
    resetState();
    ind.numdiv = 3;
    cid.cdivid(1) = "CHANGED";
    charx.filenc = path("run");
    charx.ver = "99.0";
    open({43, 160}, io::Status::Old);
    bintop(43, 1, ind.nlog, 0);
    EXPECT_EQ(ind.numtop, 142);
    EXPECT_EQ(charx.ver.view(), pad("17.0.3", 16));
    EXPECT_EQ(charx.vdate.view(), "2021/09/12");
    EXPECT_EQ(ind.iystr0, 1990);
    EXPECT_EQ(ind.iyend0, 1991);
    EXPECT_EQ(ind.numsta, 8);
    EXPECT_EQ(ind.numdiv, 2);
    EXPECT_EQ(ind.numifr, 1);
    EXPECT_EQ(ind.numres, 1);
    EXPECT_EQ(ind.numown, 2);
    EXPECT_EQ(ind.nrsact, 1);
    EXPECT_EQ(ind.numrun, 2);
    EXPECT_EQ(wel.numdivw, 1);
    EXPECT_EQ(wel.numdxw, 2);
    EXPECT_EQ(ind.maxparm, 40);
    EXPECT_EQ(ind.ndivo, 38);
    EXPECT_EQ(cid.cstaid(3), "TRIB_01");
    EXPECT_EQ(cid.cstaid(8), "OUTLET");
    EXPECT_EQ(cid.cdivid(1), "DIV_1");
    EXPECT_EQ(dv1.idvsta(2), 7);
    EXPECT_EQ(cid.cifrid(1), "MIN_1");
    EXPECT_EQ(ifr.ifrsta(1), 5);
    EXPECT_EQ(cid.cresid(1), "RES_1");
    EXPECT_EQ(rs2.irssta(1), 4);
    EXPECT_NE(rs1.iressw(1), 0);
    EXPECT_EQ(rs1.nowner(1), 1);
    EXPECT_EQ(rs1.nowner(2), 3);
    EXPECT_EQ(cid.crunid(1), "GAGE_UP");
    EXPECT_EQ(sy2.irusta(2), 6);
    EXPECT_EQ(welc.cdividw(1), "WELL_1");
    EXPECT_EQ(wel.idvstaw(1), 2);
    EXPECT_EQ(parmcom.paramd(37), "Control_Right");
    EXPECT_EQ(parmcom.paramr(29), "rnr");
    EXPECT_EQ(parmcom.paramw(19), "Total_Supply");
    EXPECT_EQ(charx.xmonam(1), "OCT");
    EXPECT_EQ(sy1.mthday(5), 28);
    EXPECT_FALSE(name1.stanam1(3).blank());
    // The node lookup sees the file's IDs.
    EXPECT_EQ(findNode("MAIN_04", Match::First), 6);
}

TEST_F(BinaryHeader, UnitLabelsOfEveryKindOfFile) {
    smallSet(3, 2, 1, 1, 1, 1);
    struct Case {
        Channel c;
        int labels, cfs;
    } cases[] = {
        {{43, 160}, 38, 35}, {{49, 160}, 38, 35}, {{44, 160}, 29, 27}, {{50, 160}, 29, 27},
        {{42, 92}, 19, 19},  {{65, 92}, 19, 19},  {{67, 132}, 33, 33},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c.nf);
        written(k.c);
        // 3 + 2 + 1 + 1 + 1 + 1 + 120 + 7 records, the last the labels.
        ASSERT_EQ(ind.numtop, 136);
        const std::string b = testsupport::readFile(file(k.c.nf));
        ASSERT_EQ(b.size(), 136u * (size_t)k.c.recl);
        std::string want;
        for (int i = 1; i <= k.labels; ++i) want += i <= k.cfs ? " CFS" : "  NA";
        want.resize((size_t)k.c.recl, '\0');
        EXPECT_EQ(b.substr(135u * (size_t)k.c.recl), want);
        // Read back; the structure summary's labels are passed over.
        open(k.c, io::Status::Old);
        bintop(k.c.nf, 1, ind.nlog, 0);
        EXPECT_EQ(ind.numtop, 136);
        io::close(k.c.nf);
    }
}

TEST_F(BinaryHeader, HeaderLengthFromTheCounts) {
    struct Case {
        const char* what;
        int nsta, ndiv, nifr, nres, nrun, nwel, numtop;
    } cases[] = {
        {"3 nodes, 2 diversions, 1 instream flow, 1 reservoir, 1 gauge", 3, 2, 1, 1, 1, 0, 135},
        {"no reservoirs: still one reservoir record", 2, 1, 0, 0, 0, 0, 130},
        {"wells", 4, 1, 0, 1, 0, 2, 135},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        smallSet(k.nsta, k.ndiv, k.nifr, k.nres, k.nrun, k.nwel);
        written({43, 160});
        EXPECT_EQ(ind.numtop, k.numtop);
        // The first data record follows the header.
        EXPECT_EQ(binRecord(ind.numtop, 1990, 1990, 1, ind.numsta, 1), k.numtop + 1);
        const std::string b = testsupport::readFile(file(43));
        ASSERT_EQ(b.size(), (size_t)k.numtop * 160u);
        // The reservoir list ends with the record carrying numown + 1.
        const size_t extra =
            (size_t)(5 + k.nsta + k.ndiv + k.nifr + k.nres) * 160u; // record numres + 1
        EXPECT_EQ(intAt(b, extra), k.nres + 1);
        EXPECT_EQ(intAt(b, extra + 48), 2 * k.nres + 1);
        // Read back into a fresh state.
        resetState();
        charx.filenc = path("run");
        open({43, 160}, io::Status::Old);
        bintop(43, 1, ind.nlog, 0);
        EXPECT_EQ(ind.numtop, k.numtop);
        EXPECT_EQ(ind.numres, k.nres);
        EXPECT_EQ(rs1.nowner(k.nres + 1), 2 * k.nres + 1);
    }
}

// ---- headers that stop the run ----------------------------------------------------------------

TEST_F(BinaryHeader, AForeignOrDamagedHeaderStopsNamingTheFile) {
    const size_t r3 = 2 * 160; // record 3: the counts
    struct Case {
        const char* what;
        size_t at;
        std::string with; // bytes written over the header
        long cutTo;       // file cut to this many bytes, -1 not cut
        std::string says; // the line naming the file says this
    } cases[] = {
        {"another program's file", 0, "Othermod", -1,
         "not a result file of this program (it names \"Othermod\")"},
        {"a blank product name", 0, std::string(8, ' '), -1, "not a result file of this program"},
        {"node count beyond the limit", r3, intBytes(6000), -1,
         "the stored count numsta = 6000 exceeds the limit 5000 (record 3)"},
        {"negative reservoir count", r3 + 12, intBytes(-1), -1,
         "the stored count numres = -1 is negative"},
        {"more reservoirs on than reservoirs", r3 + 20, intBytes(2), -1,
         "the stored count nrsact = 2 exceeds the limit 1"},
        {"well count beyond the limit", r3 + 28, intBytes(403), -1,
         "the stored count numdivw = 403 exceeds the limit 402"},
        {"stored value-name count not 40", r3 + 36, intBytes(41), -1,
         "the stored value count maxparm = 41 is not 40"},
        {"another record layout", r3 + 40, intBytes(37), -1,
         "the stored record layout (37, 29, 19 values) is not this program's (38, 29, 19)"},
        {"years out of order", 160, intBytes(1995), -1, "the stored years 1995 to 1991"},
        // Records 9 and 10 the diversions, 12 the reservoir (2 accounts), 13 the end of its
        // accounts; a river node is 40 bytes into its record, an account pointer 48.
        {"a diversion's node beyond the network", 9 * 160 + 40, intBytes(9), -1,
         "the stored river node = 9 of diversion 2 is outside 0 to 3 (record 10)"},
        {"a damaged first account", 11 * 160 + 48, intBytes(INT_MIN), -1,
         "the stored first account = -2147483648 of reservoir 1 is outside 1 to 1 (record 12)"},
        {"an account list that ends early", 12 * 160 + 48, intBytes(2), -1,
         "the stored first account = 2 of reservoir 2 is outside 3 to 3 (record 13)"},
        {"an empty file", 0, "", 0, "the header ends before record 1"},
        {"cut in the lists", 0, "", 40 * 160, "the header of 135 records is cut short"},
        {"cut in the last record", 0, "", 134 * 160 + 10, "cannot read header record 135: "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        smallSet(3, 2, 1, 1, 1, 0);
        written({43, 160});
        if (!k.with.empty()) patch(file(43), k.at, k.with);
        if (k.cutTo >= 0) fs::resize_file(file(43), (uintmax_t)k.cutTo);
        screen.clear();
        open({43, 160}, io::Status::Old);
        expectStop1([&] { bintop(43, 1, ind.nlog, 0); });
        const std::string named = " Bintop; File " + file(43) + ": " + k.says;
        EXPECT_TRUE(has(log(), named)) << log();
        EXPECT_TRUE(has(screen, named));
        EXPECT_TRUE(has(log(), " Bintop; Problem reading binary file\n  Bintop; numtop, j1 "));
        EXPECT_TRUE(has(screen, "  Bintop; Problem see log file (*.log)\n"));
        if (k.with == intBytes(41)) {
            EXPECT_TRUE(has(log(), " Bintop; Problem with dimension =    41\n"));
        }
    }
}

TEST_F(BinaryHeader, AFileOfAnotherRecordLengthStops) {
    // A well file's header (records of 92 bytes) read as a station file (160).
    smallSet(3, 2, 1, 1, 1, 1);
    written({42, 92});
    fs::rename(file(42), file(43));
    open({43, 160}, io::Status::Old);
    expectStop1([&] { bintop(43, 1, ind.nlog, 0); });
    EXPECT_TRUE(has(log(), " Bintop; File " + file(43) + ": ")) << log();
    EXPECT_TRUE(has(log(), " Bintop; Problem reading binary file\n"));
}

TEST_F(BinaryHeader, ValueNameCountOtherThan40Stops) {
    smallSet(3, 2, 1, 1, 1, 0);
    open({43, 160});
    ind.maxparm = 39;
    expectStop1([&] { bintop(43, 0, ind.nlog, 0); });
    EXPECT_TRUE(has(log(), " Bintop; Problem with dimension =    39\n"
                           " Bintop; Problem reading binary file\n"));
    EXPECT_TRUE(has(screen, "  Bintop; Problem see log file (*.log)\n Stop 1\n")) << screen;
}
