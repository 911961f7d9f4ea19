// dayest_dly: the daily delay tables (DelayTable_Daily, unit 87), free format: per table its
// number, the count n and n values, percent of a return arriving on day 1, 2, ... after the
// diversion (fractions of 1 when the control file's interv is -100); comment lines start with
// '#'. Table k goes to position k: daycom.dlyratd(., k), ind.ndly(k), sy3.dlytot(k) (the scaled
// total), sy3.irtnid(k). The return entries were resolved against the monthly tables'
// numbers, so a daily table whose number differs from the monthly table at its position is
// listed in the log and the monthly number is kept. ind.ndlymx / ndlymxd become the longest
// table (days), ndlymxx the month slots the daily returns can reach. Then the lost percentages
// are recomputed with the daily tables (closs(1)).
#include "control/control.h"
#include "control/slots.h"
#include "input/input.h"
#include "timeseries/timeseries.h"

#include <string>
#include <vector>

namespace {

constexpr int kUnit = unit::delayTablesDaily;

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

[[noreturn]] void stop() { stopIn("Dayest"); }

[[noreturn]] void problem(const FStr<256>& name) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "  Dayest; Problem opening or reading the Daily delay file ");
    io::writeFmt(nlog, "(10x,a72)", name);
    io::writeLine(nlog, "           read from the response (*.rsp) file");
    stop();
}

// Passes over blank lines and lines whose first non-blank character is '#'.
void skipComments() {
    FStr<132> rec;
    for (;;) {
        IoStat st = io::readFmt(kUnit, "(a132)", rec);
        if (st == IoStat::End) io::backspace(kUnit);
        if (st != IoStat::Ok) return;
        const FStr<132> a = rec.adjustl();
        if (a(1) == '#' || a.blank()) continue;
        io::backspace(kUnit);
        return;
    }
}

} // namespace

void dayest_dly(const int& iin) {
    const int nlog = ind.nlog;
    FStr<256> name;
    if (ind.infile == 1) {
        name = charx.filename(slot::DelayTable_Daily);
    } else {
        FStr<72> n72;
        if (io::readFmt(iin, "(a72)", n72) != IoStat::Ok) problem(name);
        name = n72;
    }
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, " Dayest; Opening Daily Return Data (*.dld)");
    if (name.trim() == "-1") {
        logAndScreen(nlog, "  Dayest; Problem a daily run needs the daily delay tables, key "
                           "DelayTable_Daily,");
        logAndScreen(nlog, "          which the response file does not give");
        stop();
    }
    putpath(ind.maxfn, name, charx.fpath1);
    charx.filena = name;
    if (io::open(kUnit, name.view(), io::Status::Old) != IoStat::Ok) {
        logOpenCause(nlog, "  Dayest;", name.trim());
        problem(name);
    }
    io::writeLine(nlog, std::string("     ").append(name.trim()));
    skipn(kUnit);

    ind.ndlymx = 0;
    const float scale = ind.interv == -100 ? 100.0f : 1.0f;
    // The numbers the return entries were resolved against.
    const int nmonthly = ind.numdly;
    std::vector<int> monthlyId((size_t)nmonthly + 1, 0);
    for (int k = 1; k <= nmonthly; ++k) monthlyId[(size_t)k] = sy3.irtnid(k);
    bool listed = false;

    int k = 0;
    for (;;) {
        if (ind.interv > 0) {
            io::writeFmt(nlog, "(a,a,a)", "  Dayest;",
                         " The variable interv from the control file (*.ctl)",
                         " must be a negative value and data in both the monthly");
            io::writeLine(nlog, "           and daily delay tables must be formatted accordingly");
            stop();
        }
        skipComments();
        int number = 0, n = 0;
        CountedRecords rc(io::recordsIn(kUnit));
        IoItem it[2] = {toIoItem(number), toIoItem(n)};
        IoStat st = listio::read(it, 2, rc);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) problem(name);
        for (int i = 0; i < rc.lines; ++i) io::backspace(kUnit);
        ++k;
        if (k > ind.maxdly) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, kRule72);
            io::writeLine(nlog, "  Dayest; Too many Daily delay tables in (*.dld).");
            io::writeFmt(nlog, "(a,i5,a,i5)", "    Number  of tables read = ", k,
                         "    Maximum number of tables= ", ind.maxdly);
            stop();
        }
        // The count is checked before its values are read into the table.
        if (n > daycom.maxdld || n < 0) {
            io::writeLine(nlog, "  Dayest; Too many Daily delay table elements in (*.dld)");
            io::writeFmt(nlog, "(a,i8,a,i8)", "    Number of elements read = ", n,
                         "    Maximum number of elements = ", daycom.maxdld);
            stop();
        }
        st = n > 0 ? io::readList(kUnit, number, n, daycom.dlyratd.seq1(1, n, k))
                   : io::readList(kUnit, number, n);
        if (st != IoStat::Ok) problem(name);
        ind.ndly(k) = n;
        if (k <= nmonthly && number != monthlyId[(size_t)k]) {
            if (!listed) {
                io::writeLine(nlog, "");
                io::writeLine(nlog, "  Dayest; Warning a daily delay table's number differs from"
                                    " the monthly table at its position;");
                io::writeLine(nlog, "          the returns use the daily table at that position");
                io::writeLine(nlog, "     Position  Monthly #    Daily #");
                listed = true;
            }
            io::writeFmt(nlog, "(3i11)", k, monthlyId[(size_t)k], number);
        } else {
            sy3.irtnid(k) = number;
        }

        const int iout = logging.log_iouturm;
        if (iout == 1 && n > 0)
            io::writeList(nlog, "  Dayest; delay ", number, daycom.dlyratd.seq1(1, n, k));
        if (iout == 1 && n == 0) io::writeList(nlog, "  Dayest; delay ", number);
        if (iout == 2) io::writeList(nlog, "  Dayest; delay ", number);
        if (n > ind.ndlymx) ind.ndlymx = n;
        ind.ndlymxd = ind.ndlymx;
        ind.ndlymxx = ind.ndlymx / 30 + 1;
        // The monthly circular buffers have maxdlm slots.
        if (ind.ndlymxx > ind.maxdlm) {
            io::writeLine(nlog, "  Dayest; Problem a daily delay table reaches more months than the"
                                " monthly return buffers hold");
            io::writeFmt(nlog, "(a,i8,a,i8)", "    Number of elements read = ", n,
                         "    Months reached = ", ind.ndlymxx);
            io::writeFmt(nlog, "(a,i8)", "    Maximum number of months = ", ind.maxdlm);
            stop();
        }
        float total = 0.0f;
        for (int i = 1; i <= n; ++i) {
            daycom.dlyratd(i, k) = daycom.dlyratd(i, k) * scale;
            total = total + daycom.dlyratd(i, k);
        }
        sy3.dlytot(k) = total;
    }
    ind.numdly = k;
    io::close(kUnit);
    // A terms-and-conditions plan (type 1) books its diversion obligations 365 days ahead: the
    // day slots of the circular buffers then number at least 365, so no obligation is written to
    // a slot the day counter never reaches.
    bool tandc = false;
    for (int p = 1; p <= plancom.nplan; ++p) tandc = tandc || plancom.iplntyp(p) == 1;
    if (tandc && ind.ndlymx < 365) {
        ind.ndlymx = 365;
        ind.ndlymxd = ind.ndlymx;
        ind.ndlymxx = ind.ndlymx / 30 + 1;
    }
    io::writeList(nlog, " Dayest; Number of daily delay tables read (numdly) = ", ind.numdly);
    io::writeList(nlog, " Dayest; Maximum number of daily delay values (ndlymx) = ", ind.ndlymx);
    io::writeList(nlog, " Dayest; calling closs");
    int icx = 1;
    closs(icx);
}
