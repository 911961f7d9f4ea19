// The reader of the binary result files and their record numbering, shared by the writers, the
// report mode and the tests.
//
// Record numbers: month index m = (year - first year) x 12 + (month - 1); a monthly file keeps
// nper records a month, a daily file 31 day slots of nper records a month; headed files start
// their data after numtop header records. The writers take the first year from the study period,
// the readers of a headed file from the first simulated year stored in its header. Numbers are
// worked out in 64 bits: a result that is not a record number of the file layer (below 1 or
// beyond its range) comes back as 0, which every read refuses.
#include "results.h"

#include <climits>
#include <string>

namespace {

int recordOrZero(long long r) { return r >= 1 && r <= INT_MAX ? (int)r : 0; }

} // namespace

int binRecord(const int& numtop, const int& iyfirst, const int& iyr, const int& mon,
              const int& nper, const int& k) {
    const long long m = ((long long)iyr - iyfirst) * 12 + mon - 1;
    if (m < 0 || k < 1 || k > nper) return 0;
    return recordOrZero(numtop + m * nper + k);
}

int binDayRecord(const int& numtop, const int& iyfirst, const int& iyr, const int& mon,
                 const int& idy, const int& nper, const int& k) {
    const long long m = ((long long)iyr - iyfirst) * 12 + mon - 1;
    if (m < 0 || idy < 1 || idy > 31 || k < 1 || k > nper) return 0;
    return recordOrZero(numtop + (m * 31 + idy - 1) * nper + k);
}

int binResPosition(const int& nr) {
    if (rs1.iressw(nr) == 0) return 0;
    int k = 1;
    for (int j = 1; j < nr; ++j)
        if (rs1.iressw(j) != 0) k += rs1.nowner(j + 1) - rs1.nowner(j) + 1;
    return k;
}

IoStat binRead(const int& nf, const int& rec, FArray<float, 1>& dat, const int& n) {
    return io::readRec(nf, rec, dat.seq(1, n));
}

int binPlanValues(const int& itype) {
    if (itype == 1) return 28;
    if (itype == 2 || itype == 10) return 24;
    if (itype == 8) return 23;
    return itype >= 1 && itype <= 15 ? 22 : 0;
}

IoStat binReadPlan(const int& nf, const int& rec, const int& itype, FStr<12>& cpid, FStr<12>& cnode,
                   int& iyear, FStr<4>& cmon, FArray<float, 1>& dat, FStr<3>& cfail1,
                   FStr<3>& cfail2, float& pfail, float& psto1, float& psto2) {
    const int n = binPlanValues(itype);
    if (n == 0) return IoStat::Error;
    cfail1.clear();
    cfail2.clear();
    psto1 = 0.0f;
    psto2 = 0.0f;
    const bool storage = itype == 3 || itype == 5 || itype == 9 || itype == 14 || itype == 15;
    if (storage)
        return io::readRec(nf, rec, cpid, cnode, iyear, cmon, dat.seq(1, n), psto1, psto2, pfail);
    return io::readRec(nf, rec, cpid, cnode, iyear, cmon, dat.seq(1, n), cfail1, cfail2, pfail);
}

void binWriteItems(const int& nf, const int& rec, const IoItem* items, int n) {
    if (io::writeRecItems(nf, rec, items, n) == IoStat::Ok) return;
    const std::string line = " Problem writing record " + std::to_string(rec) +
                             " of the binary result file on unit " + std::to_string(nf) + ": " +
                             io::lastError();
    io::writeLine(ind.nlog, line);
    io::writeLine(io::kScreen, line);
    stopRun(1);
}
