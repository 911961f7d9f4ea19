// interp: linear interpolation of yy at xx in a table x, y of n points, x increasing. Used for a
// reservoir's surface area (acres) and seepage (af per month) at a content (af), and by the
// compact rules for their index-supply tables. xx below 0.001 becomes 0, and xx less than 0.1
// above the last point becomes that point: the caller's variable changes. The first interval
// whose upper point is at or above xx is used (a value up to the second point uses the first).
// A value below the first point by more than 0.001, one 0.1 or more above the last point, an
// interval of 0.001 or less, or a table of fewer than 2 points stops the run. icall names the
// caller in the stop message (1 evasec, 2 sepsec, 3 the compact rules), nr and csta the counter
// and ID shown there.
#include "reservoirs.h"

#include <string>

#include "control/control.h"

namespace {

// The stop lines shared by every problem of the table: screen, then log, then Stop 1.
[[noreturn]] void stopInterp(const int& icall, const int& nr, const FStr<12>& csta) {
    const int nlog = ind.nlog;
    io::writeLine(io::kScreen, "    Stopped in Interp");
    io::writeLine(io::kScreen, "    See the *.log file");
    io::writeFmt(nlog, "(a,i5,a,a12)", "  Stopped in Interp for counter = ", nr, " ID = ", csta);
    io::writeFmt(nlog, "(a,i5,a)", "  icall = ", icall, " where 1 = Evasec, 2 = Sepsec & 3 = RgRg");
    stopRun(1);
}

// A value outside the table: the value and the table point it passed, to the screen and the log.
[[noreturn]] void notBounded(const float& xx, const float& xt, const int& icall, const int& nr,
                             const FStr<12>& csta) {
    for (int u : {(int)io::kScreen, ind.nlog}) {
        io::writeLine(u, " Interp; Problem capacity is not bounded by area-cap data");
        io::writeFmt(u, "('         value = ', f15.4, ' table value = ', f15.4)", xx, xt);
    }
    stopInterp(icall, nr, csta);
}

// The table, one line per point, after the lines of a problem with it.
void listTable(const float* x, const float* y, const int& n) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "                                    Capacity(y)");
    io::writeLine(nlog, "                #        Area(x)  or Seepage(y)");
    io::writeLine(nlog, "         ________ ______________ ______________");
    for (int k = 1; k <= n; ++k) io::writeFmt(nlog, "((9x, i8, 2f15.3))", k, x[k - 1], y[k - 1]);
}

// A table too short to interpolate in (or longer than its array): nothing is read from it.
[[noreturn]] void tooShort(const int& n, const int& extent, const int& icall, const int& nr,
                           const FStr<12>& csta) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(a,i5,a,a12)", " Interp; Problem for counter ", nr, " ID = ", csta);
    if (n < 2)
        io::writeFmt(nlog, "(a,i5,a)", "         the table has ", n,
                     " points; at least 2 are needed to interpolate");
    else
        io::writeFmt(nlog, "(a,i8,a,i8)", "         the table has ", n,
                     " points, more than its array holds: ", extent);
    io::writeLine(nlog, "         To Do; Revise *.res");
    stopInterp(icall, nr, csta);
}

// The interpolation itself; x and y point at the table's first point and hold n points.
void interpTable(const float* x, const float* y, float& xx, float& yy, const int& n,
                 const int& icall, const int& nr, const FStr<12>& csta) {
    if (xx < 0.001f) xx = 0.0f;
    if (xx - x[0] < -0.001f) notBounded(xx, x[0], icall, nr, csta);

    int i = n;
    for (int k = 2; k <= n - 1; ++k) {
        if (x[k - 1] >= xx) {
            i = k;
            break;
        }
    }
    if (i == n && xx > x[n - 1]) {
        if (xx - x[n - 1] < 0.1f)
            xx = x[n - 1];
        else
            notBounded(xx, x[n - 1], icall, nr, csta);
    }

    const float x1 = x[i - 2], x2 = x[i - 1], y1 = y[i - 2], y2 = y[i - 1];
    if (x2 - x1 <= 0.001f) {
        const int nlog = ind.nlog;
        io::writeFmt(nlog, "(a,i5,a,a12)", " Interp; Problem for counter ", nr, " ID = ", csta);
        io::writeLine(nlog, "         division by zero because the area capacity");
        io::writeLine(nlog, "         curve does not increase when interpolating for ");
        io::writeFmt(nlog, "('         value (xx) = ', f10.3)", xx);
        io::writeLine(nlog, "         To Do; Revise *.res");
        listTable(x, y, n);
        stopInterp(icall, nr, csta);
    }
    // Multiply before dividing.
    yy = y1 + ((y2 - y1) * (xx - x1)) / (x2 - x1);
}

} // namespace

void interp(const FArray<float, 1>& x, const FArray<float, 1>& y, float& xx, float& yy,
            const int& n, const int& icall, const int& nr, const FStr<12>& csta) {
    const int extent = x.extent() < y.extent() ? x.extent() : y.extent();
    if (n < 2 || n > extent) tooShort(n, extent, icall, nr, csta);
    interpTable(&x(1), &y(1), xx, yy, n, icall, nr, csta);
}

void interp(const FArray<float, 2>& x, const FArray<float, 2>& y, const int& jcol, float& xx,
            float& yy, const int& n, const int& icall, const int& nr, const FStr<12>& csta) {
    const int extent = x.extent(1) < y.extent(1) ? x.extent(1) : y.extent(1);
    if (n < 2 || n > extent) tooShort(n, extent, icall, nr, csta);
    interpTable(&x(1, jcol), &y(1, jcol), xx, yy, n, icall, nr, csta);
}
