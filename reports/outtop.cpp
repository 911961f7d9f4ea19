// outtop: the common '#' header block that opens a text output, written on unit nout.
//
// The block names the output by its slot nx of the table of output descriptions (its suffix and
// a one-line description), then gives the control file's two title lines, the program's version
// and revision date, the run's date and time (taken afresh at each call) and the time step
// ("Monthly " or "Daily   ", from iday). Header kinds (itype):
//   1   the standard header, 12 lines;
//   2   the standard header and a period table: calendar month and year of the current year's
//       first month, its last month and the study's last year, the unit label cunitd2 and the
//       year type, 16 lines;
//   0   a header for yearly tables of 12 monthly values and a total: the month names as column
//       titles and a period line (first month and year, last month and year, the unit label
//       cunitm, the year type), 16 lines;
//   -1, -2  a header for daily tables of 31 days and a total, with the period line of kind 0 and
//       the unit label cunitd (-1) or cunitdx (-2), 15 lines.
// The period line of kinds 0, -1, -2 and 2 carries no '#', so that the file can be read back
// like a time-series file. The study period of kinds 0, -1 and -2 runs from October of the year
// before iystr (water year), November of that year (irrigation year) or January of iystr (any
// other year type) to the year type's last month of iyend. Any other kind writes nothing.
#include "reports/reports.h"

#include "control/control.h"

#include <string>

namespace {

struct OutputKind {
    const char* suffix;      // want2: the output's suffix (10 characters)
    const char* description; // titleh: a blank, then the description (51 characters)
};

// The output description table, slots 1 to 70; slots 68 to 70 are blank.
constexpr OutputKind kOutputs[70] = {
    {"*.xbi", " Base flow information at stream gauge locations"},   // 1
    {"*.xna", " Detailed node accounting (Summary)"},                // 2
    {"*.xwb", " Water Budget"},                                      // 3
    {"*.xwr", " Water rights list sorted by basin rank"},            // 4
    {"*.xsu", " Water Supply Summary"},                              // 5
    {"*.xrg", " Reservoir Graph"},                                   // 6
    {"*.xdg", " Diversion Graph"},                                   // 7
    {"*.xrc", " Reservoir Comparison"},                              // 8
    {"*.xdc", " Diversion Comparison"},                              // 9
    {"*.xcu", " Consumptive Use Summary for the CU model or other"}, // 10
    {"*.xrx", " River data Summary"},                                // 11
    {"*.xsc", " Stream Comparison"},                                 // 12
    {"*.xst", " Standard diversion (*.xdd) and reservoir (*.xre)"},  // 13
    {"*.xsh", " Shortage Summary"},                                  // 14
    {"*.xbm", " Base Flow Results - Monthly"},                       // 15
    {"*.xdd", " Diversion Summary"},                                 // 16
    {"*.xre", " Reservoir Summary"},                                 // 17
    {"*.xbn", " Binary File Listing (*.xdd)"},                       // 18
    {"*.xnm", " Detailed node accounting"},                          // 19
    {"*.xop", " Operational Right Diversion Summary"},               // 20
    {"*.xev", " Reservoir Evaporation"},                             // 21
    {"*.xdl", " Diversion Structure List"},                          // 22
    {"*.xcb", " Base Flow Check"},                                   // 23
    {"*.xcd", " Diversion Demand Check (SW diversions only)"},       // 24
    {"*.xci", " Instream Flow Check"},                               // 25
    {"*.xsp", " Special Parameter (Matrix)"},                        // 26
    {"*.xir", " Instream Reach Data"},                               // 27
    {"*.xwd", " CU Summary by Water District"},                      // 28
    {"*.xbg", " Base Flow at Stream Gages"},                         // 29
    {"*.xdy", " Daily Diversion Summary"},                           // 30
    {"*.xry", " Daily Reservoir Summary"},                           // 31
    {"*.xrp", " Replacement Reservoir Detail"},                      // 32
    {"*.xwe", " Well Structure Summary"},                            // 33
    {"*.xgw", " Ground Water Budget"},                               // 34
    {"*.xwy", " Daily Well Structure Summary"},                      // 35
    {"*.xrg", " Rio Grande Compact"},                                // 36
    {"*.xbi", " Baseflow data at gauges via BaseflowX option"},      // 37
    {"*.xbm", " Baseflows Gaged and Ungaged via BaseflowX option"},  // 38
    {"*.xsj", " San Juan RIP"},                                      // 39
    {"*.xss", " Structure Summary"},                                 // 40
    {"*.xby", " Baseflow Results - Daily"},                          // 41
    {"*.xby", " Baseflow results - Daily via BaseflowX option"},     // 42
    {"*.xbx", " Baseflow Information - Daily"},                      // 43
    {"*.xbx", " Baseflow Information via Baseflowx - Daily"},        // 44
    {"*.xs2", " Special Parameter (Column)"},                        // 45
    {"*.xds", " Daily Special Parameter (Matrix)"},                  // 46
    {"*.xd2", " Daily Special Parameter (Column)"},                  // 47
    {"*.xtp", " Temporary Data File"},                               // 48
    {"*.xbr", " Binary File Listing (*.xre)"},                       // 49
    {"*.xpl", " Plan"},                                              // 50
    {"*.xca", " Call Data File"},                                    // 51
    {"*.xwd", " Supply Summary by Water District"},                  // 52
    {"*.xwd", " Shortage Summary by Water District"},                // 53
    {"*.Ysc", " Stream Comparison Report"},                          // 54
    {"*.Ydc", " Diversion Comparison Report"},                       // 55
    {"*.Ywb", " Water Budget Report"},                               // 56
    {"*.Yrc", " Reservoir Comparison Report"},                       // 57
    {"*.Ywc", " Well Comparison Report"},                            // 58
    {"*.Ycu", " Consumptive Use Report"},                            // 59
    {"*.xrh", " Reach Report Data"},                                 // 60
    {"*.xwp", " Well Plan Summary"},                                 // 61
    {"*.xpw", " Augmentation Plan Well Summary"},                    // 62
    {"*.tmp", " Temporary"},                                         // 63
    {"*.xgn", " Unadjusted BaseFlow"},                               // 64
    {"*.xww", " Winter Water Storage Program"},                      // 65
    {"*.xqz", " Kalvedo 1980 Storage Program"},                      // 66
    {"*.xbe", " Base Flow at Stream Estimates"},                     // 67
    {"", ""},                                                        // 68
    {"", ""},                                                        // 69
    {"", ""},                                                        // 70
};

void rule(const int& nout) { io::writeFmt(nout, "('# ',80('_'))"); }

// "# ", the suffix in 10 columns, a blank and the description in 50 columns.
void nameLine(const int& nout, const int& nx) {
    const OutputKind& k = kOutputs[nx - 1];
    const FStr<10> want2 = k.suffix;
    const FStr<51> titleh = k.description;
    io::writeFmt(nout, "('# ',a10,1x,a50)", want2, titleh);
}

void titles(const int& nout) {
    io::writeFmt(nout, "('# ',a80)", sy1c.headin1(1));
    io::writeFmt(nout, "('# ',a80)", sy1c.headin1(2));
}

} // namespace

void outtop(const int& nout, const int& itype, const int& nx) {
    if (itype != 1 && itype != 2 && itype != 0 && itype != -1 && itype != -2) return;
    // The callers pass fixed slots; any other is a programming error.
    if (nx < 1 || nx > 70)
        runtimeError("outtop: output description slot " + std::to_string(nx) + " outside 1 to 70");

    FVec<int, 3> idat;
    FVec<int, 4> itim;
    dattim(idat, itim);
    const int iyy = idat(1) % 100;
    const FStr<8> cstep = daycom.iday == 0 ? "Monthly " : "Daily   ";

    FStr<5> cunit;
    if (itype == 0) cunit = names.cunitm;
    if (itype == -1) cunit = names.cunitd;
    if (itype == -2) cunit = names.cunitdx;

    int im1 = 1, iy1 = ind.iystr, im2 = 12;
    if (names.cyr1.sub(1, 5) == "  WYR") {
        im1 = 10;
        iy1 = ind.iystr - 1;
        im2 = 9;
    } else if (names.cyr1.sub(1, 5) == "  IYR") {
        im1 = 11;
        iy1 = ind.iystr - 1;
        im2 = 10;
    }

    if (itype == 1 || itype == 2) {
        io::writeLine(nout, "#");
        rule(nout);
        nameLine(nout, nx);
        io::writeLine(nout, "#");
        titles(nout);
        io::writeLine(nout, "#");
        io::writeFmt(nout, "('# Wadimora Version: ',a8,' Date = ',a10,')')", charx.ver,
                     charx.vdate);
        io::writeFmt(nout, "('# Run date:         ',i3,'/',i2,'/',i2,1x,i2,':',i2,':',i2)", idat(3),
                     idat(2), iyy, itim(1), itim(2), itim(3));
        io::writeFmt(nout, "('# Time Step:         ',a8)", cstep);
        io::writeLine(nout, "# ");
        rule(nout);
        if (itype == 2) {
            io::writeLine(nout, "#");
            io::writeLine(nout, "# MoB  YrB       MoE  YrE Unit YTyp");
            io::writeLine(nout, "# ___ ____      ____ ____ ____ ____");
            io::writeFmt(nout, "(i5,1x,i4,5x,i5,1x,i4,a5,a5)", sy1.imomo(1), sy1.iyrmo(1),
                         sy1.imomo(12), ind.iyend, names.cunitd2, names.cyr1);
        }
        return;
    }

    // Kinds 0, -1 and -2.
    io::writeLine(nout, "# ");
    rule(nout);
    if (itype == 0) io::writeLine(nout, "#");
    nameLine(nout, nx);
    io::writeLine(nout, "#");
    titles(nout);
    io::writeLine(nout, "#");
    io::writeFmt(nout, "('# Wadimora Version:  ',a8,' (',a10,')')", charx.ver, charx.vdate);
    io::writeFmt(nout, "('# Run date and time: ',i5,'/',i2,'/',i2,1x,i2,':',i2,':',i2)", idat(3),
                 idat(2), iyy, itim(1), itim(2), itim(3));
    io::writeFmt(nout, "('# Time Step:         ',a8)", cstep);
    io::writeLine(nout, "# ");
    rule(nout);
    if (itype == 0) {
        io::writeFmt(nout, "('# Yr Station ID  ',12(4x,a4),'   TOTAL')", charx.xmonam.seq(1, 12));
        io::writeFmt(nout, "('#___ ____________',13(' _______'))");
    } else {
        FVec<int, 31> days;
        for (int d = 1; d <= 31; ++d) days(d) = d;
        io::writeFmt(nout, "('# Yr  Mo Station ID  ',31('    (',i2,')'),'     TOTAL')",
                     days.seq(1, 31));
        io::writeFmt(nout, "('#___ ___ ____________',31(' _______'),' _________')");
    }
    io::writeFmt(nout, "(i5,'/',i4,'  -  ',i5,'/',i4,a5,a5)", im1, iy1, im2, ind.iyend, cunit,
                 names.cyr1);
}
