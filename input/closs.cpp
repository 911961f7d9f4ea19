// closs: the return-flow loss percentages of every diversion, well, reservoir and plan.
//
// A structure sends its returns (or a well its depletions) to the river through a return table of
// entries (river node, percent, delay table). The delay table's total (sy3.dlytot, percent) may
// be below 100, so the share of the structure's water that never comes back is
//     lost percent = 100 - sum over the entries of (entry percent x delay total / 100),
// summed in single precision in entry order. Results, percent, by structure: dv2.pctlos
// (diversion), wel.pctlosw and wel.pctlosw2 (well returns and depletions), plancom.pctlosrp
// (reservoir seepage returns) and plancom.pctlospp (plan returns). A structure without entries
// loses 100 percent.
//
// Kinds in this order: diversions, well returns, well depletions, reservoirs, plans. A structure
// that is switched off keeps whatever its lost percent held: a diversion, well or reservoir with
// a switch of 0 (any other value is on in the simulation, so a negative switch is handled too),
// a plan whose switch pon is at most 0.1.
//
// icx is the calling mode, 0 from the monthly input and 1 from the daily input; it is only
// printed. With ichk 7 the log gets a summary line for every structure with entries; a diversion
// with the ID "N/A" gets a trace line for every entry. A structure returning more than 100.001
// percent is reported in the log; above 100.1 percent the run stops, once every structure has
// been handled and reported.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {

// The labels and tags of the summary lines, the kind words and file suffixes of the problem
// messages.
struct LossKind {
    const char* label;
    const char* tag;
    const char* word;
    const char* suffix;
};
const LossKind kDivRet{"Diversion Return", " Div Ret", "Diversion", "*.drf"};
const LossKind kWelRet{"Well Return", " Wel Ret", "Well", "*.wrf"};
const LossKind kWelDep{"Well Depletion", " Wel Dep", "Well", "*.wrf"};
const LossKind kResRet{"Reservoir Return", " Res Ret", "Reservoir", "*.rrf"};
const LossKind kPlnRet{"Plan Return", " Res Ret", "Plan", "*.prf"};

constexpr float kWarnAbove = 100.001f;
constexpr float kStopAbove = 100.1f;
constexpr float kTolerance = 0.1f;

// The counters of one call.
struct LossCall {
    int icx;
    int iout = 0;  // 1 once the summary header of this call is in the log
    int nout = 0;  // summary lines written
    int iprob = 0; // structures above the warning threshold
    int istop = 0; // structures above the stop threshold
};

void summaryHeader(const LossCall& c) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  Closs; Calling type = ", c.icx);
    io::writeLine(nlog, "         Where 0 = Mdainp (monthly) and 1 = Dayset (daily)");
    io::writeLine(nlog, "");
    io::writeLine(nlog, "         Diversion Return, Well Return,  Well Depletion or Res Return "
                        "Summary (%)");
    io::writeLine(nlog, "         Note Total return or salvage for a station is");
    io::writeLine(nlog, "           the (total return % from the station file)");
    io::writeLine(nlog, "           * (total return for a table)");
    io::writeLine(nlog, "");
    // Titles over the columns of the summary line (2x,i5,1x,a16,1x,a12,1x,a24,1x,3f12.4,1x,a8).
    const std::string lead(63, ' ');
    io::writeLine(nlog, lead + "   Return or     Loss or");
    io::writeLine(nlog, "      # Type             ID           Name" + std::string(21, ' ') +
                            "         Dep        Salv       Total     Type");
    io::writeLine(nlog, "  _____ " + std::string(16, '_') + " " + std::string(12, '_') + " " +
                            std::string(24, '_') + "  " + std::string(11, '_') + " " +
                            std::string(11, '_') + " " + std::string(11, '_') + " " +
                            std::string(8, '_'));
}

// ctot and ptot of the entries ji .. je: the sum of percent x delay total / 100 and the sum of
// the percents. With trace, a log line for every entry.
void sumEntries(const int ji, const int je, const FArray<float, 1>& pct, const FArray<int, 1>& idly,
                const bool trace, float& ptot, float& ctot) {
    ctot = 0.0f;
    ptot = 0.0f;
    for (int n = ji; n <= je; ++n) {
        const int idl = idly(n);
        ctot = pct(n) * sy3.dlytot(idl) / 100.0f + ctot;
        ptot = ptot + pct(n);
        if (trace) io::writeList(ind.nlog, n, idl, pct(n), sy3.dlytot(idl), ptot, ctot);
    }
}

// The summary line and the checks of one structure with entries.
void checkStation(LossCall& c, const LossKind& k, const FStr<12>& cid1, const FStr<24>& name,
                  const float ptot, const float ctot, const float lost) {
    const int nlog = ind.nlog;
    if (ind.ichk == 7) {
        if (c.iout == 0) {
            summaryHeader(c);
            c.iout = 1;
        }
        ++c.nout;
        io::writeFmt(nlog, "(2x,i5,1x,a16,1x,a12,1x,a24,1x,3f12.4,1x,a8)", c.nout,
                     FStr<16>(k.label), cid1, name, ctot, lost, 100.0f, FStr<8>(k.tag));
    }
    if (ctot > kWarnAbove) {
        ++c.iprob;
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,i5,a,a12)", "  Closs; Problem # ", c.iprob, " station ", cid1);
        io::writeFmt(nlog, "(a,a12,a,a5,a)", "          of the ", FStr<12>(k.word),
                     " station return or depletion file (", FStr<5>(k.suffix), ")");
        io::writeLine(nlog, "          Total returns or depletion > 100%");
        io::writeFmt(nlog, "(a,f10.4)",
                     "          Total of % return from the station file      = ", ptot);
        io::writeFmt(nlog, "(a,f10.4)",
                     "          Total of (% return/dep) * (sum of delay tbl) = ", ctot);
        if (ctot > kStopAbove) ++c.istop;
    }
}

// One table of a well, reservoir or plan: entries ptr(i) .. ptr(i + 1) - 1.
void tableLoss(LossCall& c, const LossKind& k, const int i, const FArray<int, 1>& ptr,
               const FArray<float, 1>& pct, const FArray<int, 1>& idly, const FStr<12>& cid1,
               const FStr<24>& name, float& lost) {
    lost = 100.0f;
    const int ji = ptr(i), je = ptr(i + 1) - 1;
    if (ji > je) return;
    float ptot = 0.0f, ctot = 0.0f;
    sumEntries(ji, je, pct, idly, false, ptot, ctot);
    lost = 100.0f - ctot;
    checkStation(c, k, cid1, name, ptot, ctot, lost);
}

} // namespace

void closs(int& icx) {
    LossCall c{icx};

    // Diversions, user by user (every structure has exactly one user).
    if (ind.numdiv > 0) {
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            if (dv1.idivsw(nd) == 0) continue;
            dv2.pctlos(nd) = 100.0f;
            const bool trace = cid.cdivid(nd) == "N/A";
            for (int nu = dv1.nduser(nd); nu <= dv1.nduser(nd + 1) - 1; ++nu) {
                const int ji = dv2.nrtn(nu), je = dv2.nrtn(nu + 1) - 1;
                if (ji > je) continue;
                float ptot = 0.0f, ctot = 0.0f;
                sumEntries(ji, je, dv2.pcttot, dv2.irtndl, trace, ptot, ctot);
                dv2.pctlos(nd) = 100.0f - ctot;
                checkStation(c, kDivRet, cid.cdivid(nd), name1.divnam1(nd), ptot, ctot,
                             dv2.pctlos(nd));
            }
        }
    }

    // Wells: all the return tables, then all the depletion tables.
    if (wel.numdivw > 0) {
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            if (wel.idivsww(nw) == 0) continue;
            tableLoss(c, kWelRet, nw, wel.nrtnw, wel.pcttotw, wel.irtndlw, welc.cdividw(nw),
                      name1.divnamw1(nw), wel.pctlosw(nw));
        }
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            if (wel.idivsww(nw) == 0) continue;
            tableLoss(c, kWelDep, nw, wel.nrtnw2, wel.pcttotw2, wel.irtndlw2, welc.cdividw(nw),
                      name1.divnamw1(nw), wel.pctlosw2(nw));
        }
    }

    // Reservoir seepage returns.
    if (ind.numres > 0) {
        for (int nr = 1; nr <= ind.numres; ++nr) {
            if (rs1.iressw(nr) == 0) continue;
            tableLoss(c, kResRet, nr, plancom.nrtnrp, plancom.pcttotrp, plancom.irtndlrp,
                      cid.cresid(nr), name1.resnam1(nr), plancom.pctlosrp(nr));
        }
    }

    // Plan returns.
    if (plancom.nplan > 0) {
        for (int np = 1; np <= plancom.nplan; ++np) {
            if (plancom.pon(np) <= 0.1f) continue;
            tableLoss(c, kPlnRet, np, plancom.nrtnpp, plancom.pcttotpp, plancom.irtndlpp,
                      plancom.pid(np), name1.pname1(np), plancom.pctlospp(np));
        }
    }

    if (c.istop > 0) {
        io::writeLine(io::kScreen, "  Stopped in Closs, see log file (*.log)");
        io::writeList(ind.nlog, "  Stopped in Closs after ", c.iprob, " warnings");
        stopRun(1);
    }
    if (c.iprob > 0) {
        io::writeLine(io::kScreen, "");
        io::writeLine(io::kScreen, "  Closs; Warning in Closs, see log file (*.log)");
        io::writeLine(ind.nlog, "");
        io::writeFmt(ind.nlog, "(a,i5,a)", "  Closs; Warning in Closs there were", c.iprob,
                     " warnings");
        io::writeFmt(ind.nlog, "(a,f8.3)", "         Proceeding on since none were > ", kTolerance);
    }
}
