// binvalue: prints the values of one record of a monthly station result file (*.b43),
// reservoir result file (*.b44), well result file (*.b42), plan result file (*.b68), operating
// rule file (*.b45) or instream reach file (*.b47), or of a daily station (*.b49) or reservoir
// (*.b50) result file, one "name value" line per value, the names taken from the file's own
// header (the plan file has none: its values are named by number); used by the end-to-end cases
// to check what a simulation wrote.
//
// usage: binvalue FILE.b43 NODE YEAR MONTH
//        binvalue FILE.b44 RESERVOIR[:ACCOUNT] YEAR MONTH
//        binvalue FILE.b49 NODE YEAR MONTH/DAY
//        binvalue FILE.b50 RESERVOIR[:ACCOUNT] YEAR MONTH/DAY
//        binvalue FILE.b42 WELL YEAR MONTH
//        binvalue FILE.b68 PLAN YEAR MONTH
//        binvalue FILE.b45 RULE YEAR MONTH
//        binvalue FILE.b47 REACH_NODE YEAR MONTH
//        binvalue FILE.b39 RULE YEAR MONTH
//        binvalue FILE.b66 COMPACT YEAR SLOT
//   NODE   the river node's ID
//   RESERVOIR the reservoir's ID: its total record; with ":n" the record of its n-th account
//   WELL   the well structure's ID
//   YEAR   the model year (of the run's year type)
//   MONTH  the month name as the header gives it (JAN, OCT, ...) or its number within the year
//          type (1 = first month); in a daily file followed by a slash and the day of the month
//          (JAN/1, 4/30)
// The header's station list names the daily record; the monthly record carries one value more
// (value 34, the water delivered from plans), which has no name: names 34 on belong to values 35
// on. A value without a name is printed under its number (value34). The reservoir file holds,
// per month, for each reservoir that is on, its total record and then one record per account,
// each with the reservoir value names. Exit status 0 when the record was printed, 1 on a bad
// argument or a file that cannot be read. The well list names two values twice (From_Soil 5 and
// 18, Total_Supply 6 and 19): a well record prints every value under its number (value1 ...
// value19) and, besides, under its name when the name is used once.
// The plan file has no header and does not say how many plans it holds: its records are read in
// turn and the one whose plan ID, calendar year and month name (JAN ... DEC, the name the record
// holds; no number) match is printed, value1 ... value28. A plan of type 2 or 10 has 24 values, of
// type 1 28, others 22 or 23; the numbers past a record's own values are its flag bytes.
// The operating rule file (*.b45: a rule's amount of the month) and the instream reach file
// (*.b47: a reach node's amount) hold one value a record and no header: ITEM is the rule's number
// in the rule file, or the reach node's place in the reach tables; the study years and the month
// names come from the station file (*.b43) of the same run, the number of places a month from the
// file's size. The value is printed as "value". The operating rule detail file (*.b39) holds 41
// values a rule and month (recl 164), found the same way and printed value1 ... value41.
// The compact file (*.b66: 24 values a record, no header) holds for every year 13 slots (the
// months of the year type, 13 the year's record) of two records, compact 1 (type 17) and compact
// 2 (type 18): COMPACT is 1 or 2, SLOT a month (name or number) or 13; the first year comes from
// the station file of the same run. Its values are printed as value1 ... value24.
// The daily files keep 31 day slots a month; their records have the layouts of the monthly ones,
// the daily station record without value 34 (its 37 values all named by the header's list).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

bool endsWith(const std::string& s, const std::string& t) {
    return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The record position within a month of reservoir `item` ("ID" or "ID:n") of a reservoir file,
// 0 with `why` set when there is none.
int reservoirPosition(const std::string& item, std::string& why) {
    std::string id = item;
    int acc = 0;
    const auto colon = item.rfind(':');
    if (colon != std::string::npos) {
        id = item.substr(0, colon);
        char* end = nullptr;
        const long a = std::strtol(item.c_str() + colon + 1, &end, 10);
        if (colon + 1 == item.size() || *end != '\0' || a < 1) {
            why = "bad account in " + item;
            return 0;
        }
        acc = (int)a;
    }
    int nr = 0;
    for (int j = 1; j <= ind.numres; ++j)
        if (cid.cresid(j) == FStr<12>(id)) nr = j;
    if (nr == 0) {
        why = "no reservoir " + id;
        return 0;
    }
    if (rs1.iressw(nr) == 0) {
        why = "reservoir " + id + " is off and has no records";
        return 0;
    }
    const int nacc = rs1.nowner(nr + 1) - rs1.nowner(nr);
    if (acc > nacc) {
        why = "reservoir " + id + " has " + std::to_string(nacc) + " accounts";
        return 0;
    }
    int k = 1;
    for (int j = 1; j < nr; ++j)
        if (rs1.iressw(j) != 0) k += rs1.nowner(j + 1) - rs1.nowner(j) + 1;
    return k + acc;
}

// The value of item argv[2] in the one-value file argv[1] (*.b45 or *.b47), whose study years and
// month names the station file of the same base (open on unit 43, header read) gives.
int printOneValue(char** argv, const std::string& file) {
    char* end = nullptr;
    const long item = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || item < 1) return fail(std::string("bad item ") + argv[2]);
    const long iyr = std::strtol(argv[3], &end, 10);
    if (*end != '\0') return fail(std::string("bad year ") + argv[3]);
    const int mon = monthIndex(argv[4]);
    if (mon == 0) return fail(std::string("bad month ") + argv[4]);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read " + file + ": " + ec.message());
    const long months = 12L * (ind.iyend0 - ind.iystr0 + 1);
    const long values = (long)(bytes / 4);
    if (months < 1 || values < 1) return fail(file + " holds no records");
    // The reach file's months keep one place more than there are reach nodes, and the last
    // month's is never written.
    const int count = (int)((values + months - 1) / months);
    if (item > count) return fail(file + " has " + std::to_string(count) + " items a month");
    if (io::open(45, file, io::Status::Old, io::Access::Direct, 4) != IoStat::Ok)
        return fail("cannot open " + file + ": " + io::lastError());
    const int rec = binRecord(0, ind.iystr0, (int)iyr, mon, count, (int)item);
    FArray<float, 1> dat;
    dat.dimension("dat", 1);
    if (rec < 1 || binRead(45, rec, dat, 1) != IoStat::Ok)
        return fail("no record for " + std::string(argv[2]) + " " + argv[3] + " " + argv[4]);
    std::printf("value %.6f\n", (double)dat(1));
    return 0;
}

// The record of rule argv[2] in the operating rule detail file argv[1] (*.b39: 41 values a rule
// and month), whose study years and month names the station file of the same base gives.
int printDetail(char** argv, const std::string& file) {
    constexpr int kValues = 41;
    char* end = nullptr;
    const long item = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || item < 1) return fail(std::string("bad rule ") + argv[2]);
    const long iyr = std::strtol(argv[3], &end, 10);
    if (*end != '\0') return fail(std::string("bad year ") + argv[3]);
    const int mon = monthIndex(argv[4]);
    if (mon == 0) return fail(std::string("bad month ") + argv[4]);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read " + file + ": " + ec.message());
    const long months = 12L * (ind.iyend0 - ind.iystr0 + 1);
    const long records = (long)(bytes / (4 * kValues));
    if (months < 1 || records < 1) return fail(file + " holds no records");
    const int count = (int)((records + months - 1) / months);
    if (item > count) return fail(file + " has " + std::to_string(count) + " rules a month");
    if (io::open(39, file, io::Status::Old, io::Access::Direct, 4 * kValues) != IoStat::Ok)
        return fail("cannot open " + file + ": " + io::lastError());
    const int rec = binRecord(0, ind.iystr0, (int)iyr, mon, count, (int)item);
    FArray<float, 1> dat;
    dat.dimension("dat", kValues);
    if (rec < 1 || binRead(39, rec, dat, kValues) != IoStat::Ok)
        return fail("no record for " + std::string(argv[2]) + " " + argv[3] + " " + argv[4]);
    for (int i = 1; i <= kValues; ++i) std::printf("value%d %.6f\n", i, (double)dat(i));
    return 0;
}

// The record of compact argv[2], year argv[3] and slot argv[4] (a month or 13) of the compact
// file, whose first year the station file of the same base (open on unit 43, header read) gives.
int printCompact(char** argv, const std::string& file) {
    char* end = nullptr;
    const long irg = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || irg < 1 || irg > 2) return fail(std::string("bad compact ") + argv[2]);
    const long iyr = std::strtol(argv[3], &end, 10);
    if (*end != '\0') return fail(std::string("bad year ") + argv[3]);
    int m = std::string(argv[4]) == "13" ? 13 : monthIndex(argv[4]);
    if (m == 0) return fail(std::string("bad slot ") + argv[4]);
    if (io::open(66, file, io::Status::Old, io::Access::Direct, 96) != IoStat::Ok)
        return fail("cannot open " + file + ": " + io::lastError());
    const long rec = 2L * ((iyr - ind.iystr0) * 13 + (m - 1)) + irg;
    FArray<float, 1> dat;
    dat.dimension("dat", 24);
    if (rec < 1 || binRead(66, (int)rec, dat, 24) != IoStat::Ok)
        return fail("no record for " + std::string(argv[2]) + " " + argv[3] + " " + argv[4]);
    for (int i = 1; i <= 24; ++i) std::printf("value%d %.6f\n", i, (double)dat(i));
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

// The record of plan argv[2], calendar year argv[3] and month name argv[4] in the plan file open
// on unit 68.
int printPlan(char** argv) {
    char* end = nullptr;
    const long iyr = std::strtol(argv[3], &end, 10);
    if (*end != '\0') return fail(std::string("bad year ") + argv[3]);
    const FStr<12> want(argv[2]);
    const FStr<4> wantMon = FStr<4>(argv[4]).adjustl();
    constexpr int kValues = 28;
    FArray<float, 1> dat;
    dat.dimension("dat", kValues);
    for (int rec = 1;; ++rec) {
        FStr<12> cpid, cnode;
        FStr<4> cmon;
        int iyear = 0;
        if (io::readRec(68, rec, cpid, cnode, iyear, cmon, dat.seq(1, kValues)) != IoStat::Ok)
            break;
        if (!(cpid == want) || iyear != (int)iyr || !(cmon.adjustl() == wantMon)) continue;
        for (int i = 1; i <= kValues; ++i) std::printf("value%d %.6f\n", i, (double)dat(i));
        return 0;
    }
    return fail("no record for " + std::string(argv[2]) + " " + argv[3] + " " + argv[4]);
}

int run(int argc, char** argv) {
    if (argc != 5)
        return fail("usage: binvalue FILE.b43 NODE YEAR MONTH | FILE.b44 RESERVOIR[:ACCOUNT] YEAR "
                    "MONTH | FILE.b49 NODE YEAR MONTH/DAY | FILE.b50 RESERVOIR[:ACCOUNT] YEAR "
                    "MONTH/DAY | FILE.b42 WELL YEAR MONTH | FILE.b68 PLAN YEAR MONTH | FILE.b45 "
                    "RULE YEAR MONTH | FILE.b47 REACH_NODE YEAR MONTH | FILE.b39 RULE YEAR MONTH "
                    "| FILE.b66 COMPACT YEAR SLOT");
    resetState();
    // The header reader writes its problems to the log: keep them on the screen instead.
    if (io::open(ind.nlog, "/dev/stderr", io::Status::Unknown) != IoStat::Ok)
        return fail("cannot open the message channel");
    const std::string file = argv[1];
    if (endsWith(file, ".b68")) {
        if (io::open(68, file, io::Status::Old, io::Access::Direct, 180) != IoStat::Ok)
            return fail("cannot open " + file + ": " + io::lastError());
        return printPlan(argv);
    }
    const bool daily = endsWith(file, ".b49") || endsWith(file, ".b50");
    const bool res = endsWith(file, ".b44") || endsWith(file, ".b50");
    const bool wells = endsWith(file, ".b42");
    const bool detail = endsWith(file, ".b39");
    const bool oneValue = endsWith(file, ".b45") || endsWith(file, ".b47") || detail;
    const bool compact = endsWith(file, ".b66");
    if (!res && !wells && !oneValue && !compact && !daily && !endsWith(file, ".b43"))
        return fail(
            "not a *.b39, *.b42, *.b43, *.b44, *.b45, *.b47, *.b49, *.b50, *.b66 or *.b68 file: " +
            file);
    if (oneValue || compact) {
        // The study years and month names of the run, from its station file's header.
        std::string base = file;
        base.resize(base.size() - 4);
        charx.filenc = base;
        const std::string stations = base + ".b43";
        if (io::open(43, stations, io::Status::Old, io::Access::Direct, 160) != IoStat::Ok)
            return fail("cannot open " + stations + ": " + io::lastError());
        bintop(43, 1, ind.nlog, 0);
        if (compact) return printCompact(argv, file);
        return detail ? printDetail(argv, file) : printOneValue(argv, file);
    }
    const int nf = daily ? (res ? 50 : 49) : res ? 44 : wells ? 42 : 43;
    std::string base = file;
    base.resize(base.size() - 4);
    charx.filenc = base;
    if (io::open(nf, file, io::Status::Old, io::Access::Direct, wells ? 92 : 160) != IoStat::Ok)
        return fail("cannot open " + file + ": " + io::lastError());
    bintop(nf, 1, ind.nlog, 0);
    if (wells) return printWell(argv);

    int k = 0, nper = 0;
    if (res) {
        std::string why;
        k = reservoirPosition(argv[2], why);
        if (k == 0) return fail(why + " in " + file);
        nper = ind.nrsact + ind.numown;
    } else {
        for (int n = 1; n <= ind.numsta; ++n)
            if (cid.cstaid(n) == FStr<12>(argv[2])) k = n;
        if (k == 0) return fail(std::string("no river node ") + argv[2] + " in " + file);
        nper = ind.numsta;
    }
    char* end = nullptr;
    const long iyr = std::strtol(argv[3], &end, 10);
    if (*end != '\0') return fail(std::string("bad year ") + argv[3]);
    // A daily file's month is followed by the day: MONTH/DAY.
    std::string month = argv[4];
    long idy = 0;
    if (daily) {
        const auto slash = month.find('/');
        if (slash == std::string::npos) return fail(std::string("no day in ") + argv[4]);
        idy = std::strtol(month.c_str() + slash + 1, &end, 10);
        if (slash + 1 == month.size() || *end != '\0' || idy < 1 || idy > 31)
            return fail(std::string("bad day in ") + argv[4]);
        month.resize(slash);
    }
    const int mon = monthIndex(month);
    if (mon == 0) return fail(std::string("bad month ") + argv[4]);

    const int rec = daily ? binDayRecord(ind.numtop, ind.iystr0, (int)iyr, mon, (int)idy, nper, k)
                          : binRecord(ind.numtop, ind.iystr0, (int)iyr, mon, nper, k);
    const int n = res ? ind.nreso : daily ? ind.ndivo - 1 : ind.ndivo;
    FArray<float, 1> dat;
    dat.dimension("dat", n);
    if (rec == 0 || binRead(nf, rec, dat, n) != IoStat::Ok)
        return fail("no record for " + std::string(argv[2]) + " " + argv[3] + " " + argv[4]);
    for (int i = 1; i <= n; ++i) {
        std::string name;
        if (res)
            name = parmcom.paramr(i).trim();
        else if (daily)
            name = parmcom.paramd(i).trim();
        else if (i != 34)
            name = parmcom.paramd(i < 34 ? i : i - 1).trim();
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
