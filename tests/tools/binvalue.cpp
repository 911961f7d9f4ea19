// binvalue: prints the values of one river node's record of a monthly station result file
// (*.b43), or of one well's record of a monthly well result file (*.b42), one "name value" line
// per value, the names taken from the file's own header; used by the end-to-end cases to check
// what a simulation wrote.
//
// usage: binvalue FILE.b43 NODE YEAR MONTH
//        binvalue FILE.b42 WELL YEAR MONTH
//   NODE   the river node's ID
//   WELL   the well structure's ID
//   YEAR   the model year (of the run's year type)
//   MONTH  the month name as the header gives it (JAN, OCT, ...) or its number within the year
//          type (1 = first month)
// The header's station list names the daily record; the monthly record carries one value more
// (value 34, the water delivered from plans), which has no name: names 34 on belong to values 35
// on. A value without a name is printed under its number (value34). The well list names two
// values twice (From_Soil 5 and 18, Total_Supply 6 and 19): a well record prints every value
// under its number (value1 ... value19) and, besides, under its name when the name is used once.
// Exit status 0 when the record was printed, 1 on a bad argument or a file that cannot be read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/control.h"
#include "results/results.h"
#include "state/common.h"

namespace {

int fail(const std::string& what) {
    std::fprintf(stderr, "binvalue: %s\n", what.c_str());
    return 1;
}

// The month index of a name or a number, 0 when it is neither.
int monthIndex(const std::string& m) {
    char* end = nullptr;
    const long n = std::strtol(m.c_str(), &end, 10);
    if (!m.empty() && *end == '\0') return n >= 1 && n <= 12 ? (int)n : 0;
    for (int i = 1; i <= 12; ++i)
        if (FStr<4>(m) == charx.xmonam(i)) return i;
    return 0;
}

// The record of the well named argv[2] in the well file open on unit 42.
int printWell(char** argv) {
    int nw = 0;
    for (int w = 1; w <= wel.numdivw; ++w)
        if (welc.cdividw(w) == FStr<12>(argv[2])) nw = w;
    if (nw == 0) return fail(std::string("no well ") + argv[2] + " in " + argv[1]);
    char* end = nullptr;
    const long iyr = std::strtol(argv[3], &end, 10);
    if (*end != '\0') return fail(std::string("bad year ") + argv[3]);
    const int mon = monthIndex(argv[4]);
    if (mon == 0) return fail(std::string("bad month ") + argv[4]);

    const int rec = binRecord(ind.numtop, ind.iystr0, (int)iyr, mon, wel.numdivw, nw);
    const int n = ind.nwelo;
    FArray<float, 1> dat;
    dat.dimension("dat", n);
    if (rec == 0 || binRead(42, rec, dat, n) != IoStat::Ok)
        return fail("no record for " + std::string(argv[2]) + " " + argv[3] + " " + argv[4]);
    for (int i = 1; i <= n; ++i) {
        std::printf("value%d %.6f\n", i, (double)dat(i));
        const FStr<24> name = parmcom.paramw(i);
        int uses = 0;
        for (int j = 1; j <= n; ++j)
            if (parmcom.paramw(j) == name) ++uses;
        if (uses == 1 && name.trim() != "NA" && !name.blank())
            std::printf("%s %.6f\n", std::string(name.trim()).c_str(), (double)dat(i));
    }
    return 0;
}

int run(int argc, char** argv) {
    if (argc != 5)
        return fail("usage: binvalue FILE.b43 NODE YEAR MONTH | FILE.b42 WELL YEAR MONTH");
    resetState();
    // The header reader writes its problems to the log: keep them on the screen instead.
    if (io::open(ind.nlog, "/dev/stderr", io::Status::Unknown) != IoStat::Ok)
        return fail("cannot open the message channel");
    const std::string file = argv[1];
    std::string base = file;
    const bool wells = base.size() > 4 && base.compare(base.size() - 4, 4, ".b42") == 0;
    if (base.size() > 4 && (wells || base.compare(base.size() - 4, 4, ".b43") == 0))
        base.resize(base.size() - 4);
    charx.filenc = base;
    const int nf = wells ? 42 : 43;
    if (io::open(nf, file, io::Status::Old, io::Access::Direct, wells ? 92 : 160) != IoStat::Ok)
        return fail("cannot open " + file + ": " + io::lastError());
    bintop(nf, 1, ind.nlog, 0);
    if (wells) return printWell(argv);

    int node = 0;
    for (int n = 1; n <= ind.numsta; ++n)
        if (cid.cstaid(n) == FStr<12>(argv[2])) node = n;
    if (node == 0) return fail(std::string("no river node ") + argv[2] + " in " + file);
    char* end = nullptr;
    const long iyr = std::strtol(argv[3], &end, 10);
    if (*end != '\0') return fail(std::string("bad year ") + argv[3]);
    const int mon = monthIndex(argv[4]);
    if (mon == 0) return fail(std::string("bad month ") + argv[4]);

    const int rec = binRecord(ind.numtop, ind.iystr0, (int)iyr, mon, ind.numsta, node);
    const int n = ind.ndivo;
    FArray<float, 1> dat;
    dat.dimension("dat", n);
    if (rec == 0 || binRead(43, rec, dat, n) != IoStat::Ok)
        return fail("no record for " + std::string(argv[2]) + " " + argv[3] + " " + argv[4]);
    for (int i = 1; i <= n; ++i) {
        std::string name;
        if (i != 34) name = parmcom.paramd(i < 34 ? i : i - 1).trim();
        if (name.empty()) name = "value" + std::to_string(i);
        std::printf("%s %.6f\n", name.c_str(), (double)dat(i));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const RunStop& s) {
        return s.code == 0 ? 1 : s.code;
    }
}
