// getwel: reads the well station file (format version 0 or 1), open on unit 55 at its first
// data line, into blocks wel, welc and welr. Per well: a well record (ID, name, river node,
// switch, capacity in cfs, daily ID, primary value), a data record (the diversion it supplements
// or "NA", demand data code, return and depletion entry counts, average efficiency in percent,
// irrigated area in acres, use type, demand source), 12 monthly efficiencies when the average is
// below -0.001, then its return and its depletion entries (getrtnw). Modes: ioptio 2 and 8
// simulate (demand codes 2 and 4 are refused, 6 needs a demand type above 2); 1 and 9 baseflow
// (codes 2 and 4 become 5, 3 and 6 become 1, the demand type becomes 1). A river node ID and a
// diversion ID given twice count by their last appearance. Afterwards the entry counts become
// first-entry indexes and every node that receives a well return or depletion is appended once
// to the list of return nodes. iin and inx are not used; numstax is the driver's station limit.
// Closes unit 55.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;
constexpr const char* kWellFmt = "(a12, a24, a12, i8, f8.0, 1x, a12, 1x, f12.5, 1x, a12)";
constexpr const char* kDataFmt = "(36x, a12, i8, i8, i8, f8.0, f8.0, i8, f8.0)";

// What one reading counts on its way.
struct Tally {
    int nnotab = 0;  // wells without a return or a depletion table
    int nmis = 0;    // supplemental wells at another node than their diversion
    int iprintx = 0; // rows of the upstream-entry table, all wells and both kinds
    int nuntied = 0; // wells naming an ID that is neither a diversion nor "NA"
    int ndem = 0;    // wells with demand data
};

// The entry counts of one well's data record and the diversion ID it names.
struct Data {
    FStr<12> cdivx;
    int nret = 0, ndep = 0;
};

[[noreturn]] void stop() { stopIn("GetWel"); }

[[noreturn]] void endOfFile(int nlog) {
    logEndOfFile(nlog, " GetWel; Problem. End of file # ", kUnit, charx.filena.view());
    stop();
}

// The failing record is read again after a backspace and shown.
[[noreturn]] void readProblem(int nlog) {
    if (!logReadProblem(nlog, " GetWel;", kUnit, charx.filena)) endOfFile(nlog);
    stop();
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
    stop();
}

// A node ID of the network, or blank for a structure without a node.
FStr<12> nodeId(int n) { return n >= 1 ? cid.cstaid(n) : FStr<12>(); }

// Well record of well nw, stored with its daily pattern type; false at the end of the data (the
// end of the file, a blank line before the record, or a blank ID).
bool readWell(int nlog, int nchk, int nw, const Tally& t) {
    int iocode = 0;
    comment(kUnit, nlog, iocode, nchk, 0);
    if (iocode == 2) return false;
    if (iocode == 3) readProblem(nlog);

    FStr<12> cidw, cidy, cunused;
    FStr<24> cname;
    int isw = 0;
    float cap = 0.0f;
    double prim = 0.0;
    IoStat st = io::readFmt(kUnit, kWellFmt, cidw, cname, cid.cgoto, isw, cap, cidy, prim, cunused);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) {
        io::writeLine(nlog,
                      std::string("  GetWel; Problem reading file: ").append(charx.filena.trim()));
        wel.numdivw = nw - 1;
        summary(nlog, t.ndem);
        stop();
    }
    cidw = cidw.adjustl();
    if (nw > wel.maxdivw) {
        if (cidw.blank()) return false;
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,i5)",
                     " GetWel; Problem. Too MANY Well Stations,     MAXIMUM = ", wel.maxdivw);
        stop();
    }

    name1.divnamw1(nw) = cname;
    welc.cdividw(nw) = cidw;
    wel.idivsww(nw) = isw;
    wel.divcapw(nw) = cap;
    welr.primary(nw) = prim;
    cidy = cidy.adjustl();
    datinp_dailytype(cidw, cidy, daycom.idaydw(nw));
    daycomc.cdividyw(nw) = cidy;
    // An integer part above 0 is a value of 1 or more; tested on the real, so a value beyond the
    // integer range (a field "1e20") counts too.
    if (prim >= 1.0) wel.iprimary = 1;
    return !cidw.blank();
}

// River node of well nw. Of a node ID the network gives twice the last node counts.
void placeWell(int nlog, int nw) {
    const int is = cid.cgoto.blank() ? 0 : findNode(cid.cgoto, Match::Last);
    if (is == 0) {
        logNodeNotFound(nlog, "GetWel", "well", "well station file (*.wes)", welc.cdividw(nw),
                        cid.cgoto);
        stop();
    }
    wel.idvstaw(nw) = is;
}

// Data record of well nw and its monthly efficiencies.
Data readData(int nlog, int nw, Tally& t) {
    Data d;
    float effave = 0.0f, area = 0.0f;
    IoStat st = io::readFmt(kUnit, kDataFmt, d.cdivx, wel.idvcomw(nw), d.nret, d.ndep, effave, area,
                            wel.irturnw(nw), wel.demsrcw(nw));
    if (st == IoStat::End) endOfFile(nlog);
    if (st == IoStat::Error) readProblem(nlog);
    const FStr<12>& id = welc.cdividw(nw);
    if (d.nret < 0) negativeCount(nlog, id, "return", d.nret);
    if (d.ndep < 0) negativeCount(nlog, id, "depletion", d.ndep);
    if (wel.idemtyp >= 1 && wel.idvcomw(nw) <= 3) ++t.ndem;
    wel.areaw(nw) = area > 0.0f ? area : 0.0f;
    wel.nrtnw(nw + 1) = d.nret;
    wel.nrtnw2(nw + 1) = d.ndep;

    if (effave < -0.001f) {
        st = io::readList(kUnit, wel.diveffw.seq1(1, 12, nw));
        if (st == IoStat::End) endOfFile(nlog);
        if (st == IoStat::Error) readProblem(nlog);
    } else {
        for (int i = 1; i <= 12; ++i) wel.diveffw(i, nw) = effave;
    }
    if (wel.irturnw(nw) == 4 &&
        transmountainOver100(nlog, "  GetWel; Problem for Div or Well station = ", LineHead::blank,
                             wel.diveffw, nw, id))
        stop();
    return d;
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
            stop();
        }
        if (code == 6 && wel.idemtyp <= 2) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12,a,i4)", "  GetWel; Problem in *.wes well id ", id,
                         " has idvcomw = ", code);
            io::writeFmt(nlog, "(a,i4,a)",
                         "          But in *.ctl the variable icondem (idemtyp) = ", wel.idemtyp,
                         " which is inconsitant.");
            stop();
        }
    } else if (ioptio == 1 || ioptio == 9) {
        if (code == 2 || code == 4) {
            code = 5;
            baseflowAnnual(nlog, "GetWel", LineHead::blank);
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
        baseflowDemandType(nlog, "GetWel", LineHead::blank);
    }
}

// A well without a return or a depletion table is listed; the run stops after the file.
void withoutTable(int nlog, int nw, const Data& d, Tally& t) {
    if (d.nret != 0 && d.ndep != 0) return;
    ++t.nnotab;
    if (t.nnotab == 1) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  GetWel; Warning, Wells without a return & depletion location");
        io::writeLine(nlog, "    # Well ID     ");
        io::writeLine(nlog, " ____ ____________");
    }
    io::writeFmt(nlog, "(i5, 1x, a12)", t.nnotab, welc.cdividw(nw));
}

// Well nw supplements the diversion it names, the last diversion of that ID, or stands alone.
void tieToDiversion(int nlog, int nchk, int nw, Data& d, const IdIndex& diversions, Tally& t) {
    // "N/A" written from the field's first column reads as "NA".
    const FStr<12> cdivraw = d.cdivx;
    if (d.cdivx.sub(1, 3) == "N/A") d.cdivx = "NA";
    d.cdivx = d.cdivx.adjustl();
    wel.idivcow2(nw) = 0;
    const int nd = diversions.find(d.cdivx, Match::Last);
    if (nd > 0) {
        wel.idivcow2(nw) = nd;
        dv1.idivco2(nd) = nw;
        ++wel.numdivws;
        if (wel.idvstaw(nw) != dv1.idvsta(nd)) {
            ++t.nmis;
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  GetWel; Problem. When a well is tied to a diversion, ");
            io::writeLine(nlog, "          they must be located at the same river ID");
            io::writeLine(nlog, std::string("          Well Station ")
                                    .append(welc.cdividw(nw).view())
                                    .append(" is located at river ID: ")
                                    .append(nodeId(wel.idvstaw(nw)).view()));
            io::writeLine(nlog, std::string("          Div Station  ")
                                    .append(cid.cdivid(nd).view())
                                    .append(" is located at river ID: ")
                                    .append(nodeId(dv1.idvsta(nd)).view()));
            io::writeLine(nlog, "          recommend you revise the location data or");
            io::writeLine(nlog, "          the variable that indicates they are tied (idvcow2)");
        }
        return;
    }
    ++wel.numdxw;
    ++wel.numdivwx;
    if (d.cdivx == "NA") return;
    ++t.nuntied;
    if (t.nuntied == 1) {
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
    io::writeFmt(nchk, "(2x, a12, 1x, a24, 1x, a12)", welc.cdividw(nw), name1.divnamw1(nw),
                 cdivraw);
}

// Returns, then depletions of well nw; each table may hold at most maxrtnw entries in all.
void readEntries(int nlog, int nchk, int nw, const Data& d, Tally& t) {
    for (int ityp = 0; ityp <= 1; ++ityp) {
        int& total = ityp == 0 ? wel.numrtnw : wel.numrtnw2;
        const int ji = total + 1;
        total += ityp == 0 ? d.nret : d.ndep;
        if (total > wel.maxrtnw) {
            logAndScreen(nlog, "");
            logAndScreen(nlog,
                         io::formatLine("(a,i5)",
                                        " GetWel; Problem. Too MANY RETURN FLOW STATIONS, MAX = ",
                                        wel.maxrtnw));
            stop();
        }
        if (ityp == 0)
            getrtnw(nlog, nchk, t.iprintx, nw, ji, total, kUnit, ityp, ind.interv,
                    {wel.pcttotw, wel.irtndlw, wel.irnstaw, cid.cirtndlw}, welc.cdividw,
                    name1.divnamw1, charx.filena);
        else
            getrtnw(nlog, nchk, t.iprintx, nw, ji, total, kUnit, ityp, ind.interv,
                    {wel.pcttotw2, wel.irtndlw2, wel.irnstaw2, cid.cirtndl2}, welc.cdividw,
                    name1.divnamw1, charx.filena);
    }
}
} // namespace

void getwel(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    const int nlog = ind.nlog;
    const int nchk = ind.nchk;

    wel.numdivw = 0;
    wel.numdivws = 0;
    wel.numdivwx = 0;
    Tally t;
    if (wel.iwell == 0) return;

    logRule(nlog);
    io::writeLine(nlog, "  GetWel; Well Station File (*.wes) ");
    // Every negative switch skips the well input, as -1 does.
    if (wel.iwell < 0) return;

    wel.numrtnw = 0;
    wel.numrtnw2 = 0;
    wel.iprimary = 0;
    IdIndex diversions;
    diversions.build(cid.cdivid, ind.numdiv);

    int nw = 0;
    for (nw = 1;; ++nw) {
        if (!readWell(nlog, nchk, nw, t)) break;
        placeWell(nlog, nw);
        Data d = readData(nlog, nw, t);
        demandCode(nlog, nw);
        withoutTable(nlog, nw, d, t);
        tieToDiversion(nlog, nchk, nw, d, diversions, t);
        readEntries(nlog, nchk, nw, d, t);
    }

    io::close(kUnit);
    wel.numdivw = nw - 1;
    summary(nlog, t.ndem);

    // Entry counts into first-entry indexes: well i owns nrtnw(i) .. nrtnw(i + 1) - 1.
    wel.nrtnw(1) = 1;
    wel.nrtnw2(1) = 1;
    for (int i = 1; i <= wel.numdivw; ++i) {
        wel.nrtnw(i + 1) += wel.nrtnw(i);
        wel.nrtnw2(i + 1) += wel.nrtnw2(i);
    }

    // Every node receiving a return or a depletion joins the list of return nodes once, in node
    // order.
    FArray<char, 1>& flag = returnNodeFlags(numstax);
    for (int k = 1; k <= wel.numrtnw; ++k) flag(wel.irnstaw(k)) = 1;
    for (int k = 1; k <= wel.numrtnw2; ++k) flag(wel.irnstaw2(k)) = 1;
    if (!appendReturnNodes(flag, nlog, "GetWel", LineHead::blank)) stop();

    if (t.nmis > 0 || t.nnotab > 0) stop();
}
