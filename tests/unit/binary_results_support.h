// Fixture of the binary result file tests: a fresh model state with the value names set, a
// calendar year of known factors, the result files of a run named "run" in the test's directory,
// and helpers that place structures on a hand-built network as the station readers leave them.
#pragma once

#include "support.h"

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "results/results.h"

namespace binsupport {

using testsupport::expectStop1;

// Values 1..n of a record as a list (element 0 unused), to compare whole records.
inline std::vector<float> list(std::initializer_list<float> v) {
    std::vector<float> r{0.0f};
    r.insert(r.end(), v);
    return r;
}

// Two headwaters joining above a stem to the outlet:
//   1 UP ───┐
//           3 MID ── 4 LOW ── 5 OUT
//   2 TRIB ─┘
inline const std::vector<testsupport::NetNode> kStem = {
    {"UP", 3, 4}, {"TRIB", 3, 4}, {"MID", 4, 3}, {"LOW", 5, 2}, {"OUT", 0, 1}};

// The channels of the result files and their record lengths.
struct Channel {
    int nf, recl;
};
inline const std::vector<Channel> kMonthly = {{43, 160}, {44, 160}, {45, 4},   {39, 164},
                                              {47, 4},   {42, 92},  {67, 132}, {68, 180}};
inline const std::vector<Channel> kDaily = {{49, 160}, {50, 160}, {65, 92}};

class BinaryResultsTest : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        charx.filenc = path("run");
        charx.ver = "17.0.3";
        charx.vdate = "2021/09/12";
        setpar(ind.maxparm, ind.nlog, parmcom.paramd, parmcom.paramr, parmcom.paramw);
        calendar(2.0f);
        ind.iystr = 1990;
        ind.iyend = 1991;
        ind.iystr0 = 1990;
        ind.iyend0 = 1991;
        ind.ioptio = 2;
    }

    // Calendar year type (January first, February of 28 days) with the given factor; output
    // in cfs: faf = days x factor, fmo = fdy = 1.
    void calendar(float factor) {
        static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        static const char* names[14] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                        "AUG", "SEP", "OCT", "NOV", "DEC", "TOT", "AVE"};
        ind.factor = factor;
        ind.iresop = 1;
        for (int m = 1; m <= 12; ++m) {
            sy1.mthday(m) = days[m - 1];
            sy1.iyrmo(m) = 1990;
            ind.faf(m) = (float)days[m - 1] * factor;
            ind.fmo(m) = 1.0f;
            ind.fdy(m) = 1.0f;
        }
        for (int m = 1; m <= 14; ++m) charx.xmonam(m) = std::string(names[m - 1]) + " ";
    }

    // A hand-built network with its node names.
    void network(const std::vector<testsupport::NetNode>& net) {
        testsupport::setNetwork(net);
        for (int n = 1; n <= ind.numsta; ++n)
            name1.stanam1(n) = "Node " + std::string(cid.cstaid(n).trim());
    }

    // Node 2 of the stem as the station record tests give it, with diversion 1 there: column c of
    // qdiv holds c, the diversion's use terms (maximum use 100, soil 2 from and 4 to, loss 3,
    // remaining demand 7), the node's inflow 500 and river 400, ground-water terms 6 and 1, the
    // free flow of each node and a call location recorded at the node itself.
    void stationInputs() {
        for (int c = 1; c <= 39; ++c) sy3.qdiv(c, 2) = (float)c;
        effmaxc.dcut(1) = 100.0f;
        soilc.qdivso(1) = 2.0f;
        soilc.qdivs(1) = 4.0f;
        dv1.rloss(1) = 3.0f;
        sy2b.divreq(1) = 7.0f;
        sy2b.avinp(2) = 500.0f;
        sy2b.river(2) = 400.0f;
        wel.gw2riv(2) = 6.0f;
        wel.gw2gw(2) = 1.0f;
        const float avail[6] = {0, 60, 50, 40, 30, 45};
        for (int n = 1; n <= 5; ++n) sy2b.avail(n) = avail[n];
        callcom.imcdl(2) = 0;
    }

    // ---- structures, as the station readers leave them ---------------------------------------
    void diversion(int nd, int node, const std::string& id, bool on = true) {
        if (nd > ind.numdiv) ind.numdiv = nd;
        ind.numuse = ind.numdiv;
        dv1.idvsta(nd) = node;
        dv1.idivsw(nd) = on ? 1 : 0;
        cid.cdivid(nd) = id;
        name1.divnam1(nd) = "Ditch " + id;
        for (int i = 1; i <= ind.numdiv + 1; ++i) dv1.nduser(i) = i;
        countStructures();
    }
    void gauge(int k, int node, const std::string& id) {
        if (k > ind.numrun) ind.numrun = k;
        sy2.irusta(k) = node;
        cid.crunid(k) = id;
        name1.runnam1(k) = "Gauge " + id;
    }
    // Reservoirs in index order: the accounts follow those of the reservoirs before.
    void reservoir(int nr, int node, const std::string& id, int naccounts, bool on = true) {
        ind.numres = nr;
        rs2.irssta(nr) = node;
        cid.cresid(nr) = id;
        name1.resnam1(nr) = "Lake " + id;
        rs1.iressw(nr) = on ? 1 : 0;
        rs1.nowner(nr) = ind.numown + 1;
        ind.numown += naccounts;
        rs1.nowner(nr + 1) = ind.numown + 1;
        ind.nrsact = 0;
        for (int j = 1; j <= ind.numres; ++j)
            if (rs1.iressw(j) != 0) ++ind.nrsact;
        callcom.istrtype(node) = 7500 + nr;
    }
    // An instream flow whose reach covers `reach` nodes from `node` down.
    void instream(int nf, int node, const std::string& id, int reach) {
        ind.numifr = nf;
        ifr.ifrsta(nf) = node;
        ifr.ifrrsw(nf) = 1;
        cid.cifrid(nf) = id;
        name1.xfrnam1(nf) = "Reach " + id;
        ifr.ndnifb(nf) = nf == 1 ? 1 : ifr.ndnifb(nf - 1) + ifr.ndnifs(nf - 1);
        ifr.ndnifs(nf) = reach;
        ind.numrea = ifr.ndnifb(nf) + ifr.ndnifs(nf);
    }
    void plan(int np, int node, const std::string& id, int type, bool on = true) {
        if (np > plancom.nplan) plancom.nplan = np;
        plancom.ipsta(np) = node;
        plancom.pid(np) = id;
        plancom.iplntyp(np) = type;
        plancom.pon(np) = on ? 1.0f : 0.0f;
    }
    // A well supplying diversion nd, or (nd 0) a structure of its own.
    void well(int nw, int node, const std::string& id, int nd) {
        if (nw > wel.numdivw) wel.numdivw = nw;
        wel.iwell = 1;
        wel.idvstaw(nw) = node;
        wel.idivcow2(nw) = nd;
        wel.idivsww(nw) = 1;
        welc.cdividw(nw) = id;
        name1.divnamw1(nw) = "Well " + id;
        if (nd > 0) dv1.idivco2(nd) = nw;
        countStructures();
    }
    void countStructures() {
        wel.numdxw = ind.numdiv;
        for (int nw = 1; nw <= wel.numdivw; ++nw)
            if (wel.idivcow2(nw) == 0) ++wel.numdxw;
    }

    // ---- files --------------------------------------------------------------------------------
    std::string file(int nf) const { return path("run.b" + std::to_string(nf)); }
    void open(const Channel& c, io::Status st = io::Status::Replace) {
        ASSERT_EQ(io::open(c.nf, file(c.nf), st, io::Access::Direct, c.recl), IoStat::Ok)
            << io::lastError();
    }
    // The monthly files, with the headers of those that have one.
    void openMonthly() {
        for (const Channel& c : kMonthly) open(c);
        for (int nf : {43, 44, 42, 67}) bintop(nf, 0, ind.nlog, 0);
    }
    void openDaily() {
        for (const Channel& c : kDaily) open(c);
        for (int nf : {49, 50, 65}) bintop(nf, 0, ind.nlog, 0);
    }
    // n values of record rec of channel nf.
    std::vector<float> values(int nf, int rec, int n) {
        FArray<float, 1> d;
        d.dimension("d", n);
        EXPECT_EQ(binRead(nf, rec, d, n), IoStat::Ok) << "unit " << nf << " record " << rec;
        std::vector<float> v((size_t)n + 1, 0.0f); // 1-based: v[i] is value i
        for (int i = 1; i <= n; ++i) v[(size_t)i] = d(i);
        return v;
    }
    // Whether record rec of channel nf exists.
    bool exists(int nf, int rec) { return io::readRec(nf, rec) == IoStat::Ok; }
    std::string bytes(int nf) {
        io::flush(nf);
        return testsupport::readFile(file(nf));
    }
    // The month's writer for year iyr, month mon.
    void month(int iyr, int mon) {
        ind.iyr = iyr;
        ind.mon = mon;
        ind.imo = 1;
        outmon(ind.maxsta);
    }
};

// A 4-byte integer or real as stored in a record.
inline int intAt(const std::string& b, size_t at) {
    int v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
inline float floatAt(const std::string& b, size_t at) {
    float v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

} // namespace binsupport
