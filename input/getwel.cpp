// getwel: reads the well station file (format version 0 or 1), open on unit 55 at its first
// data line, into blocks wel, welc and welr. Per well: a well record (ID, name, river node,
// switch, capacity in cfs, daily ID, primary value), a data record (the diversion it supplements
// or "NA", demand data code, return and depletion entry counts, average efficiency in percent,
// irrigated area in acres, use type, demand source), 12 monthly efficiencies when the average is
// below -0.001, then its return and its depletion entries (getrtnw). Modes: ioptio 2 and 8
// simulate (demand codes 2 and 4 are refused, 6 needs a demand type above 2); 1 and 9 baseflow
// (codes 2 and 4 become 5, 3 and 6 become 1, the demand type becomes 1). Afterwards the entry
// counts become first-entry indexes and every node that receives a well return or depletion is
// appended once to the list of return nodes. iin and inx are not used; numstax is the driver's
// station limit. Closes unit 55.
#include "control/control.h"
#include "input/input.h"

#include <string>
#include <vector>

namespace {
constexpr int kUnit = 55;


[[noreturn]] void endOfFile(int nlog) {
    io::writeFmt(nlog, "(a,i4,a)", " GetWel; Problem. End of file # ", kUnit, " encountered");
    io::writeLine(nlog, std::string("   File name: ").append(charx.filena.trim()));
    stopIn("GetWel");
}

[[noreturn]] void readProblem(int nlog) {
    if (!logReadProblem(nlog, " GetWel;", kUnit, charx.filena)) endOfFile(nlog);
    stopIn("GetWel");
}

void summary(int nlog, int ndem) {
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  GetWel; Number of Supplemental Wells    = ", wel.numdivws);
    io::writeFmt(nlog, "(a,i5)", "          Number of Sole Source Wells     = ", wel.numdivwx);
    io::writeFmt(nlog, "(a,i5)", "          Number of Wells Total           = ", wel.numdivw);
    io::writeFmt(nlog, "(a,i5)", "          Number with demand data (*.wem) = ", ndem);
}

[[noreturn]] void negativeCount(int nlog, const FStr<12>& id, const char* what, int n) {
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a,a,i8)", "  GetWel; Problem well id ", id,
                 " has a negative number of ", what, " entries = ", n);
    stopIn("GetWel");
}

// Demand data code of well nw by run mode.
void demandCode(int nlog, int nw) {
    const int ioptio = ind.ioptio;
    int& code = wel.idvcomw(nw);
    const FStr<12>& id = welc.cdividw(nw);
    if (ioptio == 2 || ioptio == 8) {
        if (code == 2 || code == 4) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12,a,i8,a)", "  GetWel; Problem well id ", id,
                         " has idvcomw = ", code, " which is not supported.");
            stopIn("GetWel");
        }
        if (code == 6 && wel.idemtyp <= 2) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12,a,i4)", "  GetWel; Problem in *.wes well id ", id,
                         " has idvcomw = ", code);
            io::writeFmt(nlog, "(a,i4,a)",
                         "          But in *.ctl the variable icondem (idemtyp) = ", wel.idemtyp,
                         " which is inconsitant.");
            stopIn("GetWel");
        }
    } else if (ioptio == 1 || ioptio == 9) {
        if (code == 2 || code == 4) {
            code = 5;
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  GetWel; Warning, Annual diversions not used in base"
                                " flow calcs");
            io::writeLine(nlog, "");
        }
        if (code == 3 || code == 6) {
            code = 1;
            io::writeLine(nlog, "");
            io::writeLine(nlog, std::string("  GetWel; Warning, in baseflow therefore ID ")
                                    .append(id.view())
                                    .append("has had"));
            io::writeLine(nlog, "          its demand type (idvcomw) reset to 1.  Recall");
            io::writeLine(nlog, "          the baseflow mode reads *.weh in lie of *.wem");
        }
        if (wel.idemtyp != 1) {
            wel.idemtyp = 1;
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  GetWel; Warning, for baseflow calculations reset control");
            io::writeLine(nlog, "          variable icondem (idemtyp) = 1 to insure no ");
            io::writeLine(nlog, "          adjustments to historic diversion and well");
            io::writeLine(nlog, "          pumping data");
        }
    }
}

// A node ID of the network, or blank for a structure without a node.
FStr<12> nodeId(int n) { return n >= 1 ? cid.cstaid(n) : FStr<12>(); }
} // namespace

void getwel(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    (void)numstax; // the work list below is sized by the network it flags
    const int nlog = ind.nlog;
    const int nchk = ind.nchk;
    const int iin2 = kUnit;

    wel.numdivw = 0;
    wel.numdivws = 0;
    wel.numdivwx = 0;
    int nnotab = 0;   // wells without a return or a depletion table
    int nmis = 0;     // supplemental wells at another node than their diversion
    int iprintx = 0;  // rows of the upstream-entry table, all wells and both kinds
    int nuntied = 0;  // wells naming an ID that is neither a diversion nor "NA"
    if (wel.iwell == 0) return;

    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "  GetWel; Well Station File (*.wes) ");
    if (wel.iwell == -1) return;

    wel.numrtnw = 0;
    wel.numrtnw2 = 0;
    wel.iprimary = 0;
    int ndem = 0;

    // One well record is read into these before it is known to fit the arrays.
    FStr<12> cidw, cidy, cunused, cdivx;
    FStr<24> cname;
    int isw = 0;
    float cap = 0.0f;
    double prim = 0.0;

    int nw = 0;
    for (;;) {
        ++nw;
        int iocode = 0;
        comment(kUnit, nlog, iocode, nchk, 0);
        if (iocode == 2) break;
        if (iocode == 3) readProblem(nlog);

        IoStat st = io::readFmt(kUnit, "(a12, a24, a12, i8, f8.0, 1x, a12, 1x, f12.5, 1x, a12)",
                                cidw, cname, cid.cgoto, isw, cap, cidy, prim, cunused);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) {
            io::writeLine(nlog, std::string("  GetWel; Problem reading file: ")
                                    .append(charx.filena.trim()));
            wel.numdivw = nw - 1;
            summary(nlog, ndem);
            stopIn("GetWel");
        }
        cidw = cidw.adjustl();
        if (nw > wel.maxdivw) {
            if (cidw.blank()) break;
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,i5)",
                         " GetWel; Problem. Too MANY Well Stations,     MAXIMUM = ", wel.maxdivw);
            stopIn("GetWel");
        }

        name1.divnamw1(nw) = cname;
        welc.cdividw(nw) = cidw;
        wel.idivsww(nw) = isw;
        wel.divcapw(nw) = cap;
        welr.primary(nw) = prim;
        cidy = cidy.adjustl();
        datinp_dailytype(cidw, cidy, daycom.idaydw(nw));
        daycomc.cdividyw(nw) = cidy;
        // An integer part above 0 is a value of 1 or more; tested on the real, so a value beyond
        // the integer range (a field "1e20") counts too.
        if (prim >= 1.0) wel.iprimary = 1;
        if (cidw.blank()) break;

        int is = 0;
        if (!cid.cgoto.blank())
            for (int n = 1; n <= ind.numsta; ++n)
                if (cid.cstaid(n) == cid.cgoto) is = n;
        if (is == 0) {
            logAndScreen(nlog, std::string("  GetWel; Problem for well id = ").append(cidw.view()));
            logAndScreen(nlog, "          in the well station file (*.wes) ");
            logAndScreen(nlog, std::string("          the river location (cgoto) = ")
                                   .append(cid.cgoto.view()));
            logAndScreen(nlog, "          cannot be found in the network file (*.rin)");
            logAndScreen(nlog, "          (If the id looks ok, Check to be sure it");
            logAndScreen(nlog, "          does not contain a tab character");
            stopIn("GetWel");
        }
        wel.idvstaw(nw) = is;

        int nret = 0, ndep = 0;
        float effave = 0.0f, area = 0.0f;
        st = io::readFmt(kUnit, "(36x, a12, i8, i8, i8, f8.0, f8.0, i8, f8.0)", cdivx,
                         wel.idvcomw(nw), nret, ndep, effave, area, wel.irturnw(nw),
                         wel.demsrcw(nw));
        if (st == IoStat::End) endOfFile(nlog);
        if (st == IoStat::Error) readProblem(nlog);
        if (nret < 0) negativeCount(nlog, cidw, "return", nret);
        if (ndep < 0) negativeCount(nlog, cidw, "depletion", ndep);
        if (wel.idemtyp >= 1 && wel.idvcomw(nw) <= 3) ++ndem;
        wel.areaw(nw) = area > 0.0f ? area : 0.0f;
        wel.nrtnw(nw + 1) = nret;
        wel.nrtnw2(nw + 1) = ndep;

        if (effave < -0.001f) {
            st = io::readList(kUnit, wel.diveffw.seq1(1, 12, nw));
            if (st == IoStat::End) endOfFile(nlog);
            if (st == IoStat::Error) readProblem(nlog);
        } else {
            for (int i = 1; i <= 12; ++i) wel.diveffw(i, nw) = effave;
        }
        if (wel.irturnw(nw) == 4) {
            for (int i = 1; i <= 12; ++i) {
                if (wel.diveffw(i, nw) - 100.0f > 0.001f) {
                    io::writeLine(nlog, "");
                    io::writeLine(nlog, std::string("  GetWel; Problem for Div or Well station = ")
                                            .append(cidw.view())
                                            .append(" type = 4 which indicates transmountain, "
                                                    "but"));
                    io::writeLine(nlog, "          efficiency is not 100%."
                                        "          To do; Change type or efficiency data to 100%");
                    stopIn("GetWel");
                }
            }
        }

        demandCode(nlog, nw);

        if (nret == 0 || ndep == 0) {
            ++nnotab;
            if (nnotab == 1) {
                io::writeLine(nlog, "");
                io::writeLine(nlog, "  GetWel; Warning, Wells without a return & depletion"
                                    " location");
                io::writeLine(nlog, "    # Well ID     ");
                io::writeLine(nlog, " ____ ____________");
            }
            io::writeFmt(nlog, "(i5, 1x, a12)", nnotab, cidw);
        }

        // "N/A" written from the field's first column reads as "NA".
        const FStr<12> cdivraw = cdivx;
        if (cdivx.sub(1, 3) == "N/A") cdivx = "NA";
        cdivx = cdivx.adjustl();
        wel.idivcow2(nw) = 0;
        int nd = 0;
        for (int i = 1; i <= ind.numdiv; ++i)
            if (cid.cdivid(i) == cdivx) nd = i;
        if (nd > 0) {
            wel.idivcow2(nw) = nd;
            dv1.idivco2(nd) = nw;
            ++wel.numdivws;
            if (wel.idvstaw(nw) != dv1.idvsta(nd)) {
                ++nmis;
                io::writeLine(nlog, "");
                io::writeLine(nlog, "  GetWel; Problem. When a well is tied to a diversion, ");
                io::writeLine(nlog, "          they must be located at the same river ID");
                io::writeLine(nlog, std::string("          Well Station ")
                                        .append(cidw.view())
                                        .append(" is located at river ID: ")
                                        .append(nodeId(wel.idvstaw(nw)).view()));
                io::writeLine(nlog, std::string("          Div Station  ")
                                        .append(cid.cdivid(nd).view())
                                        .append(" is located at river ID: ")
                                        .append(nodeId(dv1.idvsta(nd)).view()));
                io::writeLine(nlog, "          recommend you revise the location data or");
                io::writeLine(nlog, "          the variable that indicates they are tied "
                                    "(idvcow2)");
            }
        } else {
            ++wel.numdxw;
            ++wel.numdivwx;
            if (!(cdivx == "NA")) {
                ++nuntied;
                if (nuntied == 1) {
                    io::writeLine(nlog, "");
                    io::writeLine(nlog, "  GetWel; Warning See *.chk for details.");
                    static const char* const heading[] = {
                        "",
                        "  GetWel; Warning Well structure not tied to a SW structure",
                        "          and not specified as NA or a SW structure cannot",
                        "          be found in the diversion station file (*.dds).",
                        "          Treating these as well only structures",
                        "",
                        "  Well ID      Well Name                SW ID",
                        "  ____________ ________________________ ____________",
                    };
                    for (const char* l : heading) io::writeLine(nchk, l);
                }
                io::writeFmt(nchk, "(2x, a12, 1x, a24, 1x, a12)", cidw, cname, cdivraw);
            }
        }

        // Returns, then depletions; each table may hold at most maxrtnw entries in all.
        for (int ityp = 0; ityp <= 1; ++ityp) {
            int& total = ityp == 0 ? wel.numrtnw : wel.numrtnw2;
            const int ji = total + 1;
            total += ityp == 0 ? nret : ndep;
            if (total > wel.maxrtnw) {
                logAndScreen(nlog, "");
                std::string l = io::formatLine(
                    "(a,i5)", " GetWel; Problem. Too MANY RETURN FLOW STATIONS, MAX = ",
                    wel.maxrtnw);
                logAndScreen(nlog, l);
                stopIn("GetWel");
            }
            if (ityp == 0)
                getrtnw(nlog, nchk, iprintx, wel.maxrtnw, ind.maxsta, wel.maxdivw, wel.maxdvrw,
                        nw, ji, total, iin2, ind.numsta, ityp, 0, ind.interv, wel.pcttotw,
                        wel.pctlosw, wel.irtndlw, wel.irnstaw, sy2.ndnnod, sy2.idncod, cid.cgoto,
                        name1.divnamw1, welc.cdividw, cid.cstaid, cid.cstadn, charx.filena,
                        cid.cirtndlw);
            else
                getrtnw(nlog, nchk, iprintx, wel.maxrtnw, ind.maxsta, wel.maxdivw, wel.maxdvrw,
                        nw, ji, total, iin2, ind.numsta, ityp, 0, ind.interv, wel.pcttotw2,
                        wel.pctlosw2, wel.irtndlw2, wel.irnstaw2, sy2.ndnnod, sy2.idncod,
                        cid.cgoto, name1.divnamw1, welc.cdividw, cid.cstaid, cid.cstadn,
                        charx.filena, cid.cirtndl2);
        }
    }

    io::close(kUnit);
    wel.numdivw = nw - 1;
    summary(nlog, ndem);

    // Entry counts into first-entry indexes: well i owns nrtnw(i) .. nrtnw(i + 1) - 1.
    wel.nrtnw(1) = 1;
    wel.nrtnw2(1) = 1;
    for (int i = 1; i <= wel.numdivw; ++i) {
        wel.nrtnw(i + 1) += wel.nrtnw(i);
        wel.nrtnw2(i + 1) += wel.nrtnw2(i);
    }

    // Every node receiving a return or a depletion joins the list of return nodes once, in node
    // order.
    const int numsta = ind.numsta;
    std::vector<unsigned char> flag((size_t)(numsta > 0 ? numsta : 0) + 1, 0);
    for (int k = 1; k <= wel.numrtnw; ++k) flag[(size_t)wel.irnstaw(k)] = 1;
    for (int k = 1; k <= wel.numrtnw2; ++k) flag[(size_t)wel.irnstaw2(k)] = 1;
    for (int n = 1; n <= numsta; ++n) {
        if (!flag[(size_t)n]) continue;
        if (ind.nstrtn + 1 > ind.maxrtna) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a,i5)", " GetWel; Problem.", " Too many return stations, max = ",
                         ind.maxrtna);
            stopIn("GetWel");
        }
        ++ind.nstrtn;
        sy2.istrtn(ind.nstrtn) = n;
        sy2.irnord(n) = ind.nstrtn;
    }

    if (nmis > 0 || nnotab > 0) stopIn("GetWel");
}
