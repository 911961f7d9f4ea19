// getdiv: reads the diversion station file (format version 0 or 1), open on unit 4 at its first
// data line (the data-set driver opened it; its name in charx.filena). Fixed columns. Per
// structure:
//   station record  (a12,a24,a12,i8,f8.0,i8,i8,1x,a12): ID, name, river node ID, on/off switch,
//                   capacity (cfs), owner count, replacement code, daily ID; a blank ID ends the
//                   data;
//   owner records   only for an owner count above 1, free format: name and percent; the
//                   percents must add up to exactly 100 in single precision, in file order;
//   user record     (13x,a24,12x,i8,i8,f8.2,f8.0,i8,i8): user name, demand data code (1 monthly,
//                   2 average-year, 3 monthly IWR, 4 average-year IWR, 5 none), return entry
//                   count, average efficiency (percent, 2 implied decimals; below -0.001 the 12
//                   monthly values follow in free format), area (acres), use type (3 carrier,
//                   4 transmountain), demand source code;
//   return records  (36x,a12,f8.0,i8): receiving node ID, percent, delay table number; with
//                   interv -999 the delay table is a 12-character ID in columns 57-68.
// The end of the file at a station record or inside its owner records is the end of the data
// (that station is not counted); inside the user record, the monthly efficiencies or the return
// records it stops the run. Baseflow modes (ioptio 1 and 9) turn demand codes 2 and 4 into 5 and
// 3 into 1, and the demand type into 1. Afterwards the counts become first-entry indexes, every
// node that receives a return joins the list of return nodes (in node order), and carriers and
// returns upstream of their diverter are listed in the check file. Closes unit 4.
#include "control/control.h"
#include "input/input.h"

#include <string>
#include <vector>

namespace {
constexpr int kUnit = 4;
constexpr const char* kStationFmt = "(a12,a24,a12,i8,f8.0,i8,i8,1x,a12)";
constexpr const char* kUserFmt = "(13x,a24,12x,i8,i8,f8.2,f8.0,i8,i8)";
constexpr const char* kReturnFmt = "(36x,a12,f8.0,i8)";
constexpr const char* kReturnIdFmt = "(36x,a12,f8.0,a12)";

// Work lists kept between calls: one flag per river node, the owner percents of one structure.
std::vector<unsigned char> nodeFlag;
std::vector<float> ownerPct;

void ruleHead(int unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
}

[[noreturn]] void stop(int nlog) {
    io::writeLine(io::kScreen, "  Stopped in GetDiv, see the log file (*.log)");
    ruleHead(nlog);
    io::writeLine(nlog, "  GetDiv; Stopped in GetDiv");
    stopRun(1);
}

[[noreturn]] void endOfFile(int nlog) {
    io::writeFmt(nlog, "(a,i4,a)", " GetDiv; Problem. End of file # ", kUnit, " encountered");
    io::writeLine(nlog, std::string("   File name: ").append(charx.filena.trim()));
    stop(nlog);
}

// The failing record is read again after a backspace and shown.
[[noreturn]] void readProblem(int nlog) {
    if (!logReadProblem(nlog, " GetDiv;", kUnit, charx.filena)) endOfFile(nlog);
    stop(nlog);
}

// A record inside a structure: its end of file and read errors are fatal.
void record(int nlog, IoStat st) {
    if (st == IoStat::End) endOfFile(nlog);
    if (st == IoStat::Error) readProblem(nlog);
}

[[noreturn]] void negativeCount(int nlog, const FStr<12>& id, const char* what, int n) {
    ruleHead(nlog);
    io::writeFmt(nlog, "(a,a12,a,a,a,i8)", "  GetDiv; Problem diversion id = ", id,
                 " has a negative number of ", what, " = ", n);
    stop(nlog);
}

[[noreturn]] void badNode(int nlog, const FStr<12>& id, const FStr<12>& node) {
    for (int u : {nlog, (int)io::kScreen}) ruleHead(u);
    logAndScreen(nlog, std::string("  GetDiv; Problem for diversion id = ").append(id.view()));
    logAndScreen(nlog, "          in the diversion station file (*.dds) ");
    logAndScreen(nlog, std::string("          the river location (cgoto) = ").append(node.view()));
    logAndScreen(nlog, "          cannot be found in the network file (*.rin)");
    logAndScreen(nlog, "          (If the id looks ok, Check to be sure it");
    logAndScreen(nlog, "          does not contain a tab character");
    stop(nlog);
}

[[noreturn]] void badReturn(int nlog, const FStr<12>& node, const FStr<12>& id,
                            const FStr<24>& name) {
    for (int u : {nlog, (int)io::kScreen}) ruleHead(u);
    logAndScreen(nlog, std::string("  GetDiv: Problem. Return flow to: ")
                           .append(node.view())
                           .append(" from Diversion:"));
    logAndScreen(
        nlog,
        std::string("          ID: ").append(id.view()).append(" Named: ").append(name.view()));
    logAndScreen(nlog, "          was not found or is not allowed at the last");
    logAndScreen(nlog, "          river station.  For the latter case, add one");
    logAndScreen(nlog, "          additional river node to the *.rin file");
    stop(nlog);
}

// A limit passed: the message to the log and the screen, then the stop.
[[noreturn]] void tooMany(int nlog, const std::string& line) {
    for (int u : {nlog, (int)io::kScreen}) ruleHead(u);
    logAndScreen(nlog, line);
    stop(nlog);
}

// Demand data code and demand type of user nu in the baseflow modes.
void baseflowCodes(int nlog, int nu, const FStr<12>& id) {
    int& code = dv1.idvcom(nu);
    if (code == 2 || code == 4) {
        code = 5;
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  GetDiv; Warning, Annual diversions not used in base flow calcs");
        io::writeLine(nlog, "");
    }
    if (code == 3) {
        ruleHead(nlog);
        io::writeLine(nlog, std::string("  GetDiv; Problem, In Baseflow mode yet diversion code"
                                        " in *.dds says IWR data provided (idvcom = 3)."
                                        " for ID = ")
                                .append(id.view()));
        io::writeLine(nlog, "          Set to 1 to avoid having historic diversion"
                            " data weighted by efficiency.");
        code = 1;
    }
    if (wel.idemtyp != 1) {
        wel.idemtyp = 1;
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  GetDiv; Warning, for baseflow calculations reset control");
        io::writeLine(nlog, "          variable icondem (idemtyp) = 1 to insure no ");
        io::writeLine(nlog, "          adjustments to historic diversion and well");
        io::writeLine(nlog, "          pumping data");
    }
}

// Carriers always use their average efficiency; they are listed in the check file.
void carrierTable(int nlog, int nchk) {
    io::writeFmt(nlog, "(a,a32)", "  GetDiv; Warning See *.chk for details regarding: ",
                 FStr<32>("Carrier Efficiency"));
    io::writeLine(nchk, "");
    io::writeLine(nchk, "  GetDiv; FYI the following structures are carriers");
    io::writeLine(nchk, "          and therefore always use average efficiency");
    io::writeLine(nchk, "");
    std::string title = "    # ID             nd iuse  irturn      DivAve";
    std::string under = " ____ ____________ ____ ____ _______";
    for (int i = 1; i <= 12; ++i) {
        title.append(i <= 9 ? "DivEff_" : " DivEff_").append(std::to_string(i));
        under.append(" _________");
    }
    under.append(" _________"); // the average's column
    io::writeLine(nchk, title);
    io::writeLine(nchk, under);
    int row = 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nu = nd;
        if (dv2.irturn(nu) != 3) continue;
        ++row;
        io::writeFmt(nchk, "(i5,1x,a12,2i5,i8,13f10.2)", row, cid.cdivid(nd), nd, nu,
                     dv2.irturn(nu), dv3.divefc(nu), dv3.diveff.seq1(1, 12, nu));
    }
}
} // namespace

void getdiv(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    const int nlog = ind.nlog;
    const int nchk = ind.nchk;
    const int numsta = ind.numsta;
    const int maxdiv = ind.maxdiv;
    const bool byId = ind.interv == -999;
    const bool baseflow = ind.ioptio == 1 || ind.ioptio == 9;

    dv3.diveff.clear();
    dv3.divefc.clear();
    ind.ndivin = 0;
    ind.numuse = 0;
    ind.numrtn = 0;
    divownc.numownd = 0;
    int iprint = 0; // rows of the upstream-return table
    bool anyDemand = false, anyMonthly = false, anyCarrier = false;

    // One station is read into these before it is known to be a station.
    FStr<12> cidx, cidy, cnode;
    FStr<24> cname, uname, oname;
    int isw = 0, nown = 0, irep = 0, nret = 0, code = 0, iuse = 0, isrc = 0, idly = 0;
    float cap = 0.0f, eff = 0.0f, area = 0.0f, pct = 0.0f;

    int nd = 0;
    for (nd = 1;; ++nd) {
        dv1.idivco2(nd) = 0;
        IoStat st =
            io::readFmt(kUnit, kStationFmt, cidx, cname, cid.cgoto, isw, cap, nown, irep, cidy);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) readProblem(nlog);

        cidx = cidx.adjustl();
        cidy = cidy.adjustl();
        name1.divnam1(nd) = cname;
        cid.cdivid(nd) = cidx;
        dv1.idivsw(nd) = isw;
        dv1.divcap(nd) = cap;
        repx.ireptyp(nd) = irep;
        datinp_dailytype(cidx, cidy, daycom.idayd(nd));
        daycomc.cdividy(nd) = cidy;

        // Owners. The count is checked against the owner table before anything is stored.
        dv1.nduser(nd + 1) = 1;
        if (nown < 0) negativeCount(nlog, cidx, "owners", nown);
        const int own0 = divownc.numownd;
        if (own0 + nown > divownc.maxownd)
            tooMany(nlog, io::formatLine("(a,i5)",
                                         " GetDiv; Problem. Too MANY DIVERSION OWNERS,"
                                         "       MAXIMUM = ",
                                         divownc.maxownd));
        divownc.ndown(nd + 1) = nown;
        bool ownersEnd = false;
        if (nown > 1) {
            io::writeList(nlog, "  GetDiv; FYI multiple owners for Diversion ", cidx, cname);
            if (ownerPct.size() < (size_t)nown) ownerPct.resize((size_t)nown);
            // The sum runs in single precision in file order, as the shares were written.
            float sum = 0.0f;
            for (int k = 1; k <= nown; ++k) {
                oname.clear();
                pct = 0.0f;
                st = io::readList(kUnit, oname, pct);
                if (st == IoStat::End) {
                    ownersEnd = true;
                    break;
                }
                if (st == IoStat::Error) readProblem(nlog);
                io::writeList(nlog, "  GetDiv; ", oname, pct);
                ownerPct[(size_t)k - 1] = pct;
                sum += pct;
                divownc.divnamo(own0 + k) = oname;
                divownc.divownp(own0 + k) = pct / 100.0f;
            }
            if (ownersEnd) break;
            if (sum != 100.0f) {
                ruleHead(nlog);
                io::writeLine(nlog, std::string("  GetDiv; Problem diversion ownership is less"
                                                " than 100% for ID: ")
                                        .append(cidx.view()));
                for (int k = 1; k <= nown; ++k)
                    io::writeFmt(nlog, "(i5,a,a24,a,f10.0)", k,
                                 " Owner Name = ", divownc.divnamo(own0 + k),
                                 " Percent = ", ownerPct[(size_t)k - 1]);
                stop(nlog);
            }
        } else if (nown == 1) {
            divownc.divnamo(own0 + 1) = cname;
            divownc.divownp(own0 + 1) = 1.0f;
        }
        divownc.numownd = own0 + nown;

        if (cidx.blank()) break;

        // The node ID is compared as written; the first match wins.
        int is = 0;
        if (!cid.cgoto.blank()) {
            for (int n = 1; n <= numsta; ++n) {
                if (cid.cstaid(n) == cid.cgoto) {
                    is = n;
                    break;
                }
            }
        }
        if (is == 0) badNode(nlog, cidx, cid.cgoto);
        dv1.idvsta(nd) = is;
        callcom.istrtype(is) = nd;

        const int nu = ind.numuse + 1;
        if (nu > ind.maxuse)
            tooMany(nlog, io::formatLine("(a,i5,a,i5)",
                                         "  GetDiv; Problem. Too MANY DIVERSION USERS      ", nu,
                                         "  MAXIMUM = ", ind.maxuse));
        ind.numuse = nu;
        record(nlog, io::readFmt(kUnit, kUserFmt, uname, code, nret, eff, area, iuse, isrc));
        if (nret < 0) negativeCount(nlog, cidx, "return entries", nret);
        name1.usenam1(nu) = uname;
        dv1.idvcom(nu) = code;
        dv3.divefc(nu) = eff;
        dv1.area(nu) = area > 0.0f ? area : 0.0f;
        dv1.demsrc(nu) = (float)isrc;
        dv2.irturn(nu) = iuse;
        if (iuse == 3) anyCarrier = true;

        if (eff < -0.001f) {
            record(nlog, io::readList(kUnit, dv3.diveff.seq1(1, 12, nu)));
        } else {
            for (int i = 1; i <= 12; ++i) dv3.diveff(i, nu) = eff;
        }
        if (iuse == 4) {
            for (int i = 1; i <= 12; ++i) {
                if (dv3.diveff(i, nu) - 100.0f > 0.001f) {
                    ruleHead(nlog);
                    io::writeLine(nlog, std::string("  GetDiv; Problem for Div or Well station = ")
                                            .append(cidx.view())
                                            .append(" type = 4 which indicates transmountain, "
                                                    "but"));
                    io::writeLine(nlog, "          efficiency is not 100%."
                                        "          To do; Change type or efficiency data to 100%");
                    stop(nlog);
                }
            }
        }

        if (baseflow) baseflowCodes(nlog, nu, cidx);
        if (dv1.idvcom(nu) != 5) {
            ++ind.ndivin;
            anyDemand = true;
            if (dv1.idvcom(nu) == 1 || dv1.idvcom(nu) == 3) anyMonthly = true;
        }

        // Return entries numrtn + 1 .. numrtn + nret.
        if (ind.numrtn + nret > ind.maxrtn)
            tooMany(nlog, io::formatLine("(a,i5)",
                                         " GetDiv; Problem. Too MANY RETURN FLOW STATIONS, MAX = ",
                                         ind.maxrtn));
        dv2.nrtn(nu + 1) = nret;
        const int k1 = ind.numrtn + 1;
        ind.numrtn += nret;
        for (int k = k1; k <= ind.numrtn; ++k) {
            if (byId) {
                record(nlog, io::readFmt(kUnit, kReturnIdFmt, cnode, pct, cid.cirtndl(k)));
                idly = 0;
            } else {
                record(nlog, io::readFmt(kUnit, kReturnFmt, cnode, pct, idly));
            }
            // The last node of the network, and any node without one below it, cannot receive.
            int ir = 0;
            for (int n = 1; n <= numsta - 1; ++n) {
                if (cid.cstaid(n) == cnode) {
                    ir = n;
                    break;
                }
            }
            if (ir == 0 || cid.cstadn(ir).blank()) badReturn(nlog, cnode, cidx, cname);
            dv2.irnsta(k) = ir;
            dv2.pcttot(k) = pct;
            dv2.irtndl(k) = idly;

            // A return whose walk to the outlet meets the diverter's node enters the river at
            // or above the diverter.
            int n = ir;
            const int walk = sy2.ndnnod(ir);
            for (int c = 1; c <= walk && n > 0; ++c) {
                if (cid.cstaid(n) == cid.cstaid(is)) {
                    if (iprint == 0) {
                        io::writeLine(nlog, "");
                        io::writeFmt(nlog, "(a,a32)",
                                     "  GetDiv; Warning See *.chk for details regarding: ",
                                     FStr<32>("Return Flows"));
                        ruleHead(nchk);
                        io::writeLine(nchk, "  GetDiv; Problem the following structure(s) "
                                            "return water upstream");
                        io::writeLine(nchk, "");
                        io::writeLine(nchk, "    # Str ID       Str Name                "
                                            " Located at   Returns to");
                        io::writeLine(nchk, " ____ ____________ ________________________"
                                            " ____________ ____________");
                    }
                    ++iprint;
                    io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,a12)", iprint, cidx, cname,
                                 cid.cstaid(is), cid.cstaid(ir));
                    break;
                }
                n = sy2.idncod(n);
            }
        }

        if (nd == maxdiv - 1)
            tooMany(nlog, io::formatLine("(a,a,i5)", " GetDiv; Problem.",
                                         " Too MANY DIVERSION PROJECTS,     MAXIMUM = ", maxdiv));
    }

    io::close(kUnit);
    ind.numdiv = nd - 1 > 0 ? nd - 1 : 0;
    const int numdiv = ind.numdiv;
    wel.numdxw = numdiv;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  GetDiv; Number of Diversions       = ", numdiv);

    if (anyCarrier) carrierTable(nlog, nchk);
    ind.mondiv = (anyDemand ? 1 : 0) + (anyMonthly ? 2 : 0);

    // Counts into first-entry indexes: structure i owns ptr(i) .. ptr(i + 1) - 1.
    dv1.nduser(1) = 1;
    divownc.ndown(1) = 1;
    for (int i = 1; i <= numdiv; ++i) {
        dv1.nduser(i + 1) += dv1.nduser(i);
        divownc.ndown(i + 1) += divownc.ndown(i);
    }
    // Owners read for a station that is not counted (the blank one, or one cut off by the end of
    // the file) are not kept.
    divownc.numownd = divownc.ndown(numdiv + 1) - 1;
    dv2.nrtn(1) = 1;
    for (int i = 1; i <= ind.numuse; ++i) dv2.nrtn(i + 1) += dv2.nrtn(i);

    // Every node receiving a return joins the list of return nodes, in node order.
    if (ind.numrtn > 0) {
        const size_t nflag = (size_t)(numstax > numsta ? numstax : numsta) + 1;
        if (nodeFlag.size() < nflag) nodeFlag.resize(nflag);
        for (int n = 1; n <= numsta; ++n) nodeFlag[(size_t)n] = 0;
        for (int k = 1; k <= ind.numrtn; ++k) nodeFlag[(size_t)dv2.irnsta(k)] = 1;
        for (int n = 1; n <= numsta; ++n) {
            if (!nodeFlag[(size_t)n]) continue;
            if (ind.nstrtn + 1 > ind.maxrtna) {
                ruleHead(nlog);
                io::writeFmt(nlog, "(a,a,i5)", " GetDiv; Problem.",
                             " Too many return stations, max = ", ind.maxrtna);
                stop(nlog);
            }
            ++ind.nstrtn;
            sy2.istrtn(ind.nstrtn) = n;
            sy2.irnord(n) = ind.nstrtn;
        }
    }
}
