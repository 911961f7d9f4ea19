// getpln: reads the plan file (*.pln) open on unit 55 and the plan return file (*.prf).
//
// The plan file is free-format: per plan one record of eleven values (ID, name, river node ID,
// switch, type 1-15, efficiency flag, return type, failure switch, value 9, source, source
// account), then, when the efficiency flag rounds to 1..998, a record of 12 monthly efficiencies
// (percent) in the month order of the year type; a flag above 998 sets all twelve to -1, any
// other flag reads none and leaves them 0. Value 9 is the initial storage (af) of the storage
// plans (types 3, 5, 9, 12), which also seeds the first monthly and daily supply slot as a flow
// (cfs), and the failure percent of types 1 and 2. '#' lines are comments anywhere; a blank
// line or the end of the file ends the plans, and so, silently, does a plan record cut short by
// the end of the file or one that cannot be read (the plans before it stay). At most maxplan - 1
// plans are held. The plan-type summary goes to the log.
//
// The plan return file is opened through getfile and read by getrtnx (plan kind 7) into the
// plan return table; each return of a plan of return type 1 must lie at the node of a T&C plan
// (type 1), which irnplan records; a plan of return type -1 needs at least one return entry.
// numstax is not used.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;

const char* const kTypeName[15] = {
    "T&C_Requirement",      "Well_Augmentation",         "Reuse_Reservoir",
    "Reuse_Diversion",      "Reuse_Reservoir_Tmn",       "Reuse_Diversion_Tmn",
    "Transmountain_Import", "Recharge_Plan",             "Out-of-Priority_Reservoir",
    "Special_Well_Augmentation", "Accounting_Plan",      "Release_Plan_Limit",
    "Changed Water Right",  "Winter Water Supply Plan",  "Winter Water User Plan"};

[[noreturn]] void stop() {
    stopAfterRules(" Getpln;  Stopped in GetPln, see the log file (*.log)",
                   " GetPln; Stopped in GetPln");
}

// A comment line or an efficiency record that cannot be read: the message, then the line the
// reader stopped at when there is one.
[[noreturn]] void readProblem(int nlog, const FStr<256>& filena) {
    logRule(nlog);
    logReadProblem(nlog, " GetPln;", kUnit, filena);
    stop();
}

[[noreturn]] void nodeMissing(int nlog, const FStr<12>& id, const FStr<12>& cnode) {
    for (int u : {nlog, (int)io::kScreen}) {
        logRule(u);
        io::writeLine(u, std::string("  GetPln; Problem with Plan ID = ")
                             .append(id.view())
                             .append(" the location = "));
        io::writeLine(u, std::string("          ")
                             .append(cnode.view())
                             .append(" cannot be found in the river station "));
        io::writeLine(u, "          (*.rin) file");
        io::writeLine(u, "          recommend you add to the river station file.");
    }
    stop();
}

[[noreturn]] void rechargeSource(int nlog, const FStr<12>& id, const FStr<12>& source) {
    const std::string b12(12, ' ');
    logRule(nlog);
    io::writeLine(nlog, std::string("  GetPln;   Warning. Plan ID = ")
                            .append(id.view())
                            .append(" of the Plan Station "));
    io::writeLine(nlog, b12 + "(*.pln) file is Recharge Plan (type 8). ");
    io::writeLine(nlog, std::string(b12)
                            .append("With a Source = ")
                            .append(source.view())
                            .append(". A Recharge Plan must have "));
    io::writeLine(nlog, b12 + "a Source = Reservoir or Diversion");
    io::writeLine(nlog, b12 + "Recommend you revise the Plan Type or Source in the");
    io::writeLine(nlog, b12 + "Plan Station File (*.pln)");
    stop();
}

// The plan's river node. Every node of the ID counts: the plan is placed at the last one, and a
// plan of types 3, 4, 11 and 13 is registered at each of them in ipnode. No node stops the run.
void placeOnNetwork(int nlog, int i, const FStr<12>& cnode) {
    Plancom& p = plancom;
    const int first = findNode(cnode, Match::First);
    if (first == 0) nodeMissing(nlog, p.pid(i), cnode);
    const int last = findNode(cnode, Match::Last);
    const int ityp = p.iplntyp(i);
    for (int n = first; n <= last; ++n) {
        if (!(cid.cstaid(n) == cnode)) continue;
        p.ipsta(i) = n;
        if (ityp == 3 || ityp == 4 || ityp == 11 || ityp == 13) p.ipnode(n) = i;
    }
}

// The plans of the file on unit 55, after its leading comments; stops at the end of the data.
void readPlans(int nlog, int nchk, const FStr<256>& filena, int* count) {
    Plancom& p = plancom;
    for (int i = 1; i <= p.maxplan; ++i) {
        int iocode = 0;
        comment(kUnit, nlog, iocode, nchk, 0);
        if (iocode == 2) return;
        if (iocode == 3) readProblem(nlog, filena);

        // A value left null in the record keeps the slot's starting value.
        FStr<12> cnode;
        float effFlag = 0.0f, value9 = 0.0f;
        IoStat st = io::readList(kUnit, p.pid(i), name1.pname1(i), cnode, p.pon(i),
                                 p.iplntyp(i), effFlag, p.iprf(i), p.ipfail(i), value9,
                                 p.psource(i), p.ipacct(i));
        if (st != IoStat::Ok) return;
        if (i == p.maxplan) {
            io::writeLine(nlog, "");
            io::writeList(nlog, " GetPln; Problem with maximum dimension ", p.maxplan);
            stop();
        }

        ++p.numplan;
        p.pid(i) = p.pid(i).adjustl();
        p.psource(i) = p.psource(i).adjustl();

        const int ityp = p.iplntyp(i);
        if (ityp > p.maxplnt) {
            logRule(nlog);
            io::writeFmt(nlog, "(a,i5,a)", "  GetPln; Problem plan type = ", ityp,
                         " is not defined");
            io::writeLine(nlog, "          recommend you revise the Plan Station Data (*.pln)");
            stop();
        }
        if (ityp >= 1) {
            p.plntypc(i) = p.plntypx(ityp);
            ++count[ityp];
        }

        // The flag is rounded; beyond the integer range it reads nothing, like any value
        // outside 1..998.
        int ieff = 0;
        if (!intFromFile(effFlag, ieff, true)) ieff = 0;
        if (ieff >= 1 && ieff <= 998) {
            io::writeList(nlog, " GetPln; Reading efficiency data", effFlag, ieff);
            // Comments before the record are passed over; a blank line is too, as the
            // free-format read passes over blank lines (the end of the file then fails the read).
            comment(kUnit, nlog, iocode, nchk, 0);
            if (iocode == 3) readProblem(nlog, filena);
            if (io::readList(kUnit, p.peff.seq1(1, 12, i)) != IoStat::Ok)
                readProblem(nlog, filena);
        }
        if (effFlag > 998.0f) {
            for (int m = 1; m <= 12; ++m) p.peff(m, i) = -1.0f;
        } else if (ieff < 1) {
            // No efficiencies: none are kept from a data set read before.
            for (int m = 1; m <= 12; ++m) p.peff(m, i) = 0.0f;
        }

        p.pfail(i) = 0.0f;
        if (ityp == 3 || ityp == 5 || ityp == 9 || ityp == 12) {
            // Initial storage (af), and the same as a flow over the first month and day (cfs).
            p.psto1(i) = value9;
            p.psto2(i) = value9;
            p.psup(1, i) = value9 / (ind.factor * (float)sy1.mthday(1));
            p.psupd(1, i) = value9 / ind.factor;
        } else if (ityp == 1 || ityp == 2) {
            p.pfail(i) = value9;
        }

        ++p.nplan;
        placeOnNetwork(nlog, i, cnode);

        if (ityp == 8 && !(p.psource(i) == "Reservoir") && !(p.psource(i) == "Diversion"))
            rechargeSource(nlog, p.pid(i), p.psource(i));
    }
}

void summary(int nlog, const int* count) {
    const Plancom& p = plancom;
    const char* rule = " ____ ____ _________________________ _______";
    logRule(nlog);
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  GetPln; Number of Plan Types ");
    io::writeLine(nlog, "    # Type Description                Number");
    io::writeLine(nlog, rule);
    int rows = 0;
    for (int k = 1; k <= p.maxplnt; ++k) {
        if (count[k] <= 0) continue;
        ++rows;
        io::writeFmt(nlog, "(i5,i5,1x,a25,i8)", rows, k, p.plntypx(k), count[k]);
    }
    io::writeLine(nlog, rule);
    io::writeFmt(nlog, "(i5,a,i8)", rows, "   NA Total                    ", p.nplan);
    io::writeLine(nlog, "");
    io::writeList(nlog, " GetPln; Number of Plans        = ", p.nplan);
}

// Every return of a plan of return type 1 must reach a T&C plan; irnplan keeps that plan.
void linkReturns(int nlog) {
    Plancom& p = plancom;
    for (int ip = 1; ip <= p.nplan; ++ip) {
        for (int j = p.nrtnpp(ip); j <= p.nrtnpp(ip + 1) - 1; ++j) {
            p.irnplan(j) = 0;
            if (p.iprf(ip) != 1) continue;
            const int node = p.irnstapp(j);
            int is1 = 0, ifound = 0;
            FStr<12> idreq;
            getsta(7, node, is1, ifound, idreq);
            if (ifound > 0 && p.iplntyp(ifound) == 1) {
                p.irnplan(j) = ifound;
                continue;
            }
            // With no plan at the node the type printed is 0.
            const int found = ifound > 0 ? p.iplntyp(ifound) : 0;
            logRule(nlog);
            io::writeLine(nlog, std::string("  GetPln;  Problem. Structure ")
                                    .append(p.pid(ip).view())
                                    .append(" of:"));
            io::writeLine(nlog, "           The Plan Return File (*.prf)");
            io::writeLine(nlog, std::string("           Returns to ")
                                    .append(cid.cstaid(node).view())
                                    .append(" where a plan is not located"));
            io::writeFmt(nlog, "(a,i5)", "           or it is a plan type = ", found);
            io::writeLine(nlog, "           The return location should be a T&C (type 1) Plan");
            io::writeLine(nlog, "           Recommend you revise the plan (*.pln) or plan "
                                "return (*.prf) file");
            stop();
        }
    }
}

void checkOwnReturns(int nlog) {
    const Plancom& p = plancom;
    for (int ip = 1; ip <= p.nplan; ++ip) {
        if (p.iprf(ip) != -1 || p.nrtnpp(ip + 1) - p.nrtnpp(ip) > 0) continue;
        const std::string b10(10, ' ');
        logRule(nlog);
        io::writeFmt(nlog, "(a,a,a,i5)", "  GetPln; Problem with Plan ID = ", p.pid(ip),
                     " Plan Type = ", p.iplntyp(ip));
        io::writeFmt(nlog, "(a,i5,a)", "          When the Return Flow ID = ", p.iprf(ip),
                     " return flow data");
        io::writeLine(nlog, b10 + "is expected in the plan return (*.prf) file.");
        io::writeLine(nlog, b10 + "recommend you:");
        io::writeLine(nlog, b10 + "  Revise the response (*.rsp) file to include a plan");
        io::writeLine(nlog, b10 + "    return file (*.prf) or");
        io::writeLine(nlog, b10 + "  Revise the plan return (*.prf) file or");
        io::writeLine(nlog, b10 + "  Revise the plan (*.pln) file");
        stop();
    }
}
} // namespace

void getpln(const int& numstax) {
    (void)numstax;
    Plancom& p = plancom;
    const int nlog = ind.nlog, nchk = ind.nchk;

    io::writeList(nlog, " Subroutine GetPln nlog = ", nlog);
    for (int k = 1; k <= max_plan_type_names; ++k) p.plntypx(k) = "NA";
    for (int k = 1; k <= p.maxplnt && k <= 15; ++k) p.plntypx(k) = kTypeName[k - 1];
    int count[max_plan_type_names + 1] = {};

    const FStr<256> filena = charx.filename(slot::Plan_Data).adjustl();
    const bool named = !(filena.sub(1, 2) == "-1");
    if (!named) {
        io::writeList(nlog, " GetPln; FYI no plan data provided");
        p.nplan = 0;
        p.numplan = 0;
    } else {
        for (int i = 1; i <= p.maxplan; ++i) {
            p.pid(i).clear();
            p.pon(i) = 0.0f;
            p.iplntyp(i) = 0;
            p.iprf(i) = 999;
            p.ipfail(i) = 0;
            p.psource(i) = "NA";
            p.ipsource(i) = 0;
            p.nrtnpp(i) = 0;
        }
        io::writeList(nchk, " GetPln");
        io::writeLine(nchk, std::string("    ").append(filena.trim()));
        skipn(kUnit);
        p.nplan = 0;
        p.numplan = 0;
        readPlans(nlog, nchk, filena, count);
    }

    summary(nlog, count);
    if (named && p.nplan == 0) {
        logRule(nlog);
        io::writeFmt(nlog, "(a,a,i5)", " GetPln; Problem provided a plan file but number of ",
                     "plans read = ", p.nplan);
        io::writeLine(nlog, "         Recommend you check plan input or remove the file");
        io::writeLine(nlog, "         Note an initial plan storage is required on input.");
        stop();
    }
    io::close(kUnit);

    // Plan return file.
    p.numrtnpp = 0;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(144, '_'));
    io::writeLine(nlog, "  GetPln; Plan Return File (*.prf) ");
    int isufx = 0, opened = 0;
    // With the sequential response form the next line of the response file names it.
    const int prf = slot::Plan_Return;
    getfile(nlog, nchk, unit::response, ind.infile, ind.maxfile, ind.maxfn, kUnit, isufx, opened,
            charx.filetype(prf), charx.filesuf(prf), charx.filename(prf), charx.fpath1,
            charx.filena);
    if (opened == 1) {
        int iprintx = 0, nw = 0, ji = 0, je = 0;
        const int istrtyp = 7;
        getrtnx(nlog, nchk, iprintx, istrtyp, kUnit, charx.filena,
                {p.maxrtnpp, p.pcttotpp, p.irtndlpp, p.irnstapp, p.numrtnpp, p.nrtnpp},
                {p.maxplan, p.nplan, p.pid, name1.pname1},
                {ind.maxrtna, ind.nstrtn, sy2.istrtn, p.irnordpp}, nw, ji, je);
    }
    linkReturns(nlog);
    io::close(kUnit);
    checkOwnReturns(nlog);
}
