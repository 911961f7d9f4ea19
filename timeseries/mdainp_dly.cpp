// mdainp_dly: the monthly delay tables (DelayTable_Monthly, unit 55) and the resolution of every
// return and depletion entry's table reference.
//
// Value i of table k (sy3.dlyrat(i, k), percent) is the share of a return arriving in the i-th
// month counted from the month of the diversion, month 1 being that month; sy3.dlytot(k) is the
// table's total, ind.ndly(k) its length and ind.ndlymx the longest table (the number of month
// slots of the future-return buffer). The layout follows the control file's interv: above 0, a
// table number and exactly interv values (free format); -999, a 12-character table ID, the count
// and the values in fixed columns (10 values a line, F10.6); -100, a table number, the count and
// the values as fractions of 1; any other value, a table number, the count and the values in
// percent (free format). A table number 0, a blank table ID or the end of the file ends the list.
//
// Then each entry's reference (diversion returns, well returns, well depletions, reservoir
// returns, plan returns) is replaced by the position of its table, the last of equal tables
// winning; an entry whose table is missing is listed and, once all are checked, the run stops.
// In a monthly run the lost percentages follow (closs).
#include "control/control.h"
#include "input/input.h"
#include "timeseries/timeseries.h"

#include <string>
#include <unordered_map>

namespace {

using namespace mdainpFile;
constexpr int kUnit = unitDly;

// A record source that counts the lines it hands out.
class CountedRecords final : public RecordIn {
  public:
    explicit CountedRecords(RecordIn& in) : in_(in) {}
    IoStat next(std::string_view& line) override {
        IoStat st = in_.next(line);
        if (st == IoStat::Ok) ++lines;
        return st;
    }
    int lines = 0;

  private:
    RecordIn& in_;
};

// Passes over lines whose first non-blank character is '#' (and, in the free-format layouts,
// blank lines, which a free-format read passes over anyway).
void skipComments(bool blanksToo) {
    FStr<132> rec;
    for (;;) {
        IoStat st = io::readFmt(kUnit, "(a132)", rec);
        // At the end the file stays there: the next read sees the end again, not an error.
        if (st == IoStat::End) io::backspace(kUnit);
        if (st != IoStat::Ok) return;
        const FStr<132> a = rec.adjustl();
        if (a(1) == '#' || (blanksToo && a.blank())) continue;
        io::backspace(kUnit);
        return;
    }
}

[[noreturn]] void tooLong(const std::string& ident) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Mdainp; Problem.");
    io::writeLine(nlog,
                  std::string("          Delay table ")
                      .append(ident)
                      .append(io::formatLine("(a,i10)", " exceeds the maximum ", ind.maxdlm)));
    // The values of the table are not read: no total is known.
    io::writeFmt(nlog, "(a,f10.4,a)", "          or exceeds 100%", 0.0f, " in *.dly or *.urm");
    mdainp_stop();
}

[[noreturn]] void tooMany() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a,i5)", "  Mdainp; Problem",
                 " TOO MANY DELAY TABLES in (*.dly or *.urm),    MAXIMUM = ", ind.maxdly);
    mdainp_stop();
}

// The head of a numbered table: its number and, unless interv is above 0, its count. The lines
// the head took are stepped back over, so that the table is read again as one free-format record
// (its values may follow on the count's line). End: no further table.
IoStat readHead(int& number, int& n, bool counted) {
    CountedRecords rc(io::recordsIn(kUnit));
    IoItem it[2] = {toIoItem(number), toIoItem(n)};
    IoStat st = listio::read(it, counted ? 2 : 1, rc);
    if (st == IoStat::End) return st;
    for (int i = 0; i < rc.lines; ++i) io::backspace(kUnit);
    // Read through the unit once more, so that a failure is reported with its cause.
    if (st == IoStat::Error)
        return counted ? io::readList(kUnit, number, n) : io::readList(kUnit, number);
    return st;
}

// Reads table k of a numbered layout; false at the end of the list.
bool readNumbered(int k) {
    const bool counted = ind.interv <= 0;
    int number = 0, n = 0;
    IoStat st = readHead(number, n, counted);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) mdainp_readerr(kUnit);
    if (number == 0) return false;
    if (k > ind.maxdly) tooMany();
    if (!counted) n = ind.interv;
    if (n < 0) {
        io::readList(kUnit, number, n); // past the head, which the message shows
        mdainp_readerr(kUnit, "a delay table with a negative number of values");
    }

    ind.ndly(k) = n;
    if (n > ind.ndlymx) ind.ndlymx = n;
    if (n > ind.maxdlm) tooLong(io::formatLine("(i10)", number));
    if (n == 0) {
        // The head was the whole table.
        io::readList(kUnit, number, n);
    } else if (counted) {
        st = io::readList(kUnit, number, n, sy3.dlyrat.seq1(1, n, k));
    } else {
        st = io::readList(kUnit, number, sy3.dlyrat.seq1(1, n, k));
    }
    // A table cut short by the end of the file, or a value that cannot be read.
    if (st == IoStat::End) mdainp_eof(kUnit);
    if (st == IoStat::Error) mdainp_readerr(kUnit);
    sy3.irtnid(k) = number;
    return true;
}

// Reads table k of the text-ID layout; false at the end of the list.
bool readText(int k) {
    FStr<12> id;
    int n = 0;
    IoStat st = io::readFmt(kUnit, "(a12,1x,i4)", id, n);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) mdainp_readerr(kUnit);
    if (id.blank()) return false;
    if (k > ind.maxdly) tooMany();
    if (n < 0) mdainp_readerr(kUnit, "a delay table with a negative number of values");

    ind.ndly(k) = n;
    if (n > ind.ndlymx) ind.ndlymx = n;
    if (n > ind.maxdlm) tooLong(std::string(id.view()));
    // The values: up to 10 on the ID's line (columns 19-118), then 10 a line (columns 1-100).
    io::backspace(kUnit);
    const int first = n < 10 ? n : 10;
    if (first > 0) {
        st = io::readFmt(kUnit, "(a12,1x,i4,1x,10f10.6)", id, n, sy3.dlyrat.seq1(1, first, k));
    } else {
        st = io::readFmt(kUnit, "(a12,1x,i4)", id, n);
    }
    for (int i = first + 1; st == IoStat::Ok && i <= n; i += 10) {
        const int last = i + 9 < n ? i + 9 : n;
        st = io::readFmt(kUnit, "(10f10.6)", sy3.dlyrat.seq1(i, last, k));
    }
    if (st == IoStat::End) mdainp_eof(kUnit);
    if (st == IoStat::Error) mdainp_readerr(kUnit);
    cid.cirtnid(k) = id.adjustl();
    sy3.irtnid(k) = k;
    return true;
}

void readTables() {
    const int nlog = ind.nlog;
    const bool text = ind.interv == -999;
    const float scale = ind.interv == -100 ? 100.0f : 1.0f;
    for (int k = 1;; ++k) {
        skipComments(!text);
        if (!(text ? readText(k) : readNumbered(k))) break;
        ind.numdly = k;
        float total = 0.0f;
        for (int i = 1; i <= ind.ndly(k); ++i) {
            sy3.dlyrat(i, k) = sy3.dlyrat(i, k) * scale;
            total = total + sy3.dlyrat(i, k);
        }
        sy3.dlytot(k) = total;
        ind.ndlymxm = ind.ndlymx;
        ind.ndlymxx = ind.ndlymx;

        const int iout = logging.log_iouturm;
        if (iout == 1 || iout == 2) {
            const int n = iout == 1 ? ind.ndly(k) : 0;
            if (text) {
                if (n > 0)
                    io::writeList(nlog, "  Mdainp; ", cid.cirtnid(k), sy3.dlyrat.seq1(1, n, k));
                else
                    io::writeList(nlog, "  Mdainp; ", cid.cirtnid(k));
            } else {
                if (n > 0)
                    io::writeList(nlog, "  Mdainp; ", sy3.irtnid(k), sy3.dlyrat.seq1(1, n, k));
                else
                    io::writeList(nlog, "  Mdainp; ", sy3.irtnid(k));
            }
        }
    }
}

void summary() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Mdainp; Delay Table Summary");
    io::writeLine(nlog, "");
    io::writeLine(nlog, "       #       Tbl ID   # of values    Total %");
    io::writeLine(nlog, " _______ ____________ _____________ __________");
    int sum = 0;
    for (int k = 1; k <= ind.numdly; ++k) {
        if (ind.interv == -999) {
            io::writeFmt(nlog, "(i8,1x,a12,i14,1x,f10.6)", k, cid.cirtnid(k), ind.ndly(k),
                         sy3.dlytot(k));
        } else {
            io::writeFmt(nlog, "(i8,5x,i8,i14,1x,f10.6)", k, sy3.irtnid(k), ind.ndly(k),
                         sy3.dlytot(k));
        }
        sum += ind.ndly(k);
    }
    io::writeFmt(nlog, "(a,i14)", "         Total       ", sum);
}

// ---- resolution of the table references --------------------------------------------------

struct Lookup {
    std::unordered_map<int, int> byNumber; // irtnid -> position, the last table winning
    IdIndex byText;                        // cirtnid -> position, the last table winning
};

// Resolves refs(1..n) of one kind; with `text` by the 12-character references tref. False when
// any reference has no table.
bool resolve(const Lookup& lk, const char* kind, int n, FArray<int, 1>& refs,
             const FArray<FStr<12>, 1>* tref) {
    const int nlog = ind.nlog;
    bool ok = true;
    for (int e = 1; e <= n; ++e) {
        int k = 0;
        if (tref) {
            k = lk.byText.find((*tref)(e), Match::Last);
        } else {
            auto it = lk.byNumber.find(refs(e));
            if (it != lk.byNumber.end()) k = it->second;
        }
        if (k > 0) {
            refs(e) = k;
            continue;
        }
        ok = false;
        io::writeLine(nlog, "");
        io::writeLine(nlog, kRule72);
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,a16)", "  Mdainp; Problem with return data for structure type ",
                     FStr<16>(kind));
        if (tref) {
            io::writeFmt(nlog, "(a,a12)", "          Could not find return or depletion table id ",
                         (*tref)(e));
        } else {
            io::writeFmt(nlog, "(a,i10)", "          Could not find return or depletion table id ",
                         refs(e));
        }
    }
    return ok;
}

void planListing() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeList(nlog, "   MdainP; Plan return entries:", " #, plan ID, plan, first, last,",
                  " entry, node ID, percent, table");
    int j = 0;
    for (int np = 1; np <= plancom.nplan; ++np) {
        const int ib = plancom.nrtnpp(np), ie = plancom.nrtnpp(np + 1) - 1;
        for (int e = ib; e <= ie; ++e) {
            ++j;
            const int node = plancom.irnstapp(e);
            io::writeList(nlog, j, plancom.pid(np), np, ib, ie, e,
                          node > 0 ? cid.cstaid(node) : FStr<12>(), plancom.pcttotpp(e),
                          plancom.irtndlpp(e));
        }
    }
}

void resolveAll() {
    Lookup lk;
    for (int k = 1; k <= ind.numdly; ++k) lk.byNumber[sy3.irtnid(k)] = k;
    const bool text = ind.interv == -999;
    if (text) lk.byText.build(cid.cirtnid, ind.numdly);

    bool ok = true;
    ok &= resolve(lk, "Diversion Return", ind.numrtn, dv2.irtndl, text ? &cid.cirtndl : nullptr);
    ok &= resolve(lk, "Well Return", wel.numrtnw, wel.irtndlw, text ? &cid.cirtndlw : nullptr);
    ok &= resolve(lk, "Well Depletion", wel.numrtnw2, wel.irtndlw2, text ? &cid.cirtndl2 : nullptr);
    ok &= resolve(lk, "Reservoir Return", plancom.numrtnrp, plancom.irtndlrp, nullptr);
    ok &= resolve(lk, "Plan Return", plancom.numrtnpp, plancom.irtndlpp, nullptr);
    if (logging.log_ioutprf == 1) planListing();
    if (!ok) mdainp_stop();
}

} // namespace

void mdainp_dly(const int& iin) {
    const int nlog = ind.nlog;
    mdainp_heading("  Mdainp; Delay Table File - Monthly (*.dly or *.urd) ");

    FStr<256> name;
    if (ind.infile == 1) {
        name = charx.filename(slotDly);
    } else {
        charx.filena = "*.rsp";
        IoStat st = io::readFmt(iin, "(a256)", name);
        if (st == IoStat::End) mdainp_eof(iin);
        if (st == IoStat::Error) mdainp_readerr(iin);
    }

    ind.numdly = 0;
    ind.ndlymx = 0;
    ind.ndlymxm = 0;
    ind.ndlymxx = 0;
    ind.ndlymxd = 0;
    if (name.sub(1, 2) == "-1") {
        io::writeList(nlog, "  Mdainp; Warning no delay (*.dly or *.urd) file provided");
    } else {
        putpath(ind.maxfn, name, charx.fpath1);
        charx.filena = name;
        io::writeLine(nlog, std::string("     ").append(name.view()));
        io::close(kUnit);
        if (io::open(kUnit, name.view(), io::Status::Old) != IoStat::Ok) mdainp_readerr(kUnit);
        skipn(kUnit);
        readTables();
        io::writeLine(nlog, "");
        io::writeList(nlog, " Mdainp; Number of monthly delay tables read (numdly) = ", ind.numdly);
        io::writeList(nlog,
                      " Mdainp; Maximum number of monthly delay values (ndlymx) = ", ind.ndlymx);
        io::close(kUnit);
        if (ind.ichk == 7) summary();
    }

    resolveAll();
    if (daycom.iday == 0) {
        int icx = 0;
        closs(icx);
    }
}
