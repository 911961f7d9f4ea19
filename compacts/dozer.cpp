// dozer: the recovery program's release (operating rule type 20), one visit of the priority
// walk. Once a year (the first call with the rule on, isjon 0) the rule decides from reservoir
// nr = iopsou(1)'s water above its target and reserves (sjavail, af), its expected spill
// (sjspill) and the year's program value sjpertb which release pattern applies: mode 1 nothing,
// modes 2 and 3 an annual volume of 114000 af, modes 6, 7 and 11 344000 af, spread over April,
// May and June by sjripmo. Each call of a month with some of its pattern left then releases it
// to the river at the reservoir's node, as far as the account iopsou(2) (0: all accounts, in
// proportion to their contents) or the reservoir holds and the outlet's room under flomax lets
// it; the free flow at the reservoir's own node does not rise. The month's pattern is lowered by
// what was released, so its releases over several calls add up to at most the pattern value.
// Decisions and releases are written to the decision file *.xsj, each year's first line after
// the year's header. The year's decision is kept in the recovery program's block (one for the
// routine, as the counter isjon is one for the driver) from the deciding call to the later calls
// of the year. Volumes af; divact = the release (cfs, 0 when none); isjon counts the deciding and
// releasing calls of the year (the driver sets it to 0 at each year's start). With ichk 120 the
// decision values go to the log.
#include "compacts.h"

#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// The year's decision, kept in the recovery program's block from the deciding call to the later
// calls of the year.
struct Decision {
    float sjavail = 0, sjspill = 0, sjavsp = 0, sjrel = 0;
    int isjmode = 0;
    FVec<float, 13> sjrelm;
};

Decision kept() {
    Decision d;
    d.sjavail = sjripc.sjavail;
    d.sjspill = sjripc.sjspill;
    d.sjavsp = sjripc.sjavsp;
    d.isjmode = sjripc.isjmode;
    d.sjrel = sjripc.sjrel;
    d.sjrelm = sjripc.sjrelm;
    return d;
}

void keep(const Decision& d) {
    sjripc.sjavail = d.sjavail;
    sjripc.sjspill = d.sjspill;
    sjripc.sjavsp = d.sjavsp;
    sjripc.isjmode = d.isjmode;
    sjripc.sjrel = d.sjrel;
    sjripc.sjrelm = d.sjrelm;
}

// The reservoir's row in the target table; a reservoir without one stops the run.
int targetRow(const int& l2, const int& nr) {
    for (int i = 1; i <= ind.nummin; ++i)
        if (rs3.irsmin(i) == nr) return i;
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a12,a,a12)", "  Dozer; Problem operating rule ", cid.corid(l2),
                 " releases from reservoir ", cid.cresid(nr));
    io::writeLine(nlog, "          that has no record in the reservoir target file (*.tam);");
    io::writeLine(nlog, "          the recovery program decides from the reservoir's targets");
    stopIn("Dozer", kSeeTheLog, ind.nlog, true);
}

void header(const int& nf) {
    io::writeLine(nf, "");
    io::writeLine(nf, "");
    io::writeLine(nf, " San Juan RIP Rule Decision Tree Data ");
    io::writeLine(nf, std::string(10, ' ')
                          .append("                        Avail+    Pertu-   Release")
                          .append("   Release   Release"));
    io::writeLine(nf, std::string(" Year  mon")
                          .append("     Avail     Spill     Spill    bation   3-years")
                          .append("    1-year   2-years AnnDemand MonDemand    MonRel")
                          .append("   EndStor      Mode   Counter"));
    io::writeLine(nf, std::string("  (1)  (2)")
                          .append("       (3)       (4)       (5)       (6)       (7)")
                          .append("       (8)       (9)      (10)      (11)      (12)")
                          .append("      (13)      (14)      (15)"));
    const char* five = " _________ _________ _________ _________ _________";
    io::writeLine(nf, std::string(" ____ ____")
                          .append(five)
                          .append(five)
                          .append(" _________ _________ _________"));
}

// A decision line with the month's release q (af), the year's header first at its first line.
void decisionLine(const Decision& d, const float& q, const int& nr, const int& isjon) {
    const int nf = unit::recoveryOutput, mon = ind.mon;
    if (isjon == 1) header(nf);
    const float zero = 0.0f;
    io::writeFmt(nf, "(i5,1x, a4, 11f10.0, 2i10)", sy1.iyrmo(mon), charx.xmonam(mon), d.sjavail,
                 d.sjspill, d.sjavsp, sjripc.sjpertb, zero, zero, zero, d.sjrel, d.sjrelm(mon), q,
                 rs2.cursto(nr), d.isjmode, isjon);
}

void logValue(const char* label, const float& value) {
    const int mon = ind.mon;
    io::writeFmt(ind.nlog, "('  Dozer;', a8, i5, 1x, a4, i5, 20f10.0)", label, sy1.iyrmo(mon),
                 charx.xmonam(mon), daycom.idy, value);
}

// Steps 3 to 5: the year's decision.
void decide(const int& l2, const int& nr, const float& fac, Decision& d) {
    const int row = targetRow(l2, nr);
    const int mon = ind.mon;
    const auto t = [&](const int& m) { return sjripc.sjtarget(m, row); };
    const float cursto = rs2.cursto(nr);
    d.sjavail = cursto - t(mon) - fac * sjripc.sjrela - sjripc.sjmina;
    // The tests of step 4 are on the thousands of af of sjavail and the af of sjspill truncated
    // toward zero, written as tests of the real numbers so that any size of value is safe:
    // a whole part of sjavail / 1000 at most 114 is a value below 115, and sjspill (never
    // negative) has a whole part 0 below 1.
    const bool lowAvail = d.sjavail / 1000.0f < 115.0f;
    int july = 7;
    if (names.cyr1 == FStr<5>("  WYR")) july = 10;
    if (names.cyr1 == FStr<5>("  IYR")) july = 9;
    const float sjtar7 = t(july);
    const float sjspace = rs1.volmax(nr) - rs1.deadst(nr) - cursto - sjtar7;
    d.sjspill = std::max(0.0f, -t(mon) - sjspace - fac * sjripc.sjrela);
    const bool noSpill = d.sjspill > -1.0f && d.sjspill < 1.0f;
    d.sjavsp = d.sjavail + d.sjspill;
    // The recovery file's reader takes only a value a whole number holds.
    sjripc.isjpertb = (int)sjripc.sjpertb;
    if (ind.ichk == 120) {
        logValue("sjrela", sjripc.sjrela);
        logValue("sjavail", d.sjavail);
        logValue("sjspace", sjspace);
        logValue("sjspill", d.sjspill);
        logValue("sjavsp", d.sjavsp);
    }

    // Step 4: the mode and the annual volume.
    if (lowAvail) {
        d.isjmode = 1;
        d.sjrel = 0.0f;
    } else if (noSpill) {
        d.isjmode = sjripc.isjpertb == 1 ? 2 : 3;
        d.sjrel = 114000.0f;
    } else {
        if (d.sjspill >= 344000.0f)
            d.isjmode = 6;
        else if (d.sjavsp >= 344000.0f)
            d.isjmode = 7;
        else
            d.isjmode = 11;
        d.sjrel = 344000.0f;
    }

    // Step 5: the year's release pattern.
    sjripmo(d.isjmode, d.sjrelm, names.cyr1);
}

// Step 9: the release relaf taken out of one account or of all of them by their contents
// before the release (cursto1).
void bookAccounts(const int& l2, const int& nr, const float& relaf, const float& cursto1) {
    const int nlog = ind.nlog;
    const int iacc = opr2.iopsou(2, l2);
    if (iacc > 0) {
        const int iown = accountIndex("Dozer", cid.corid(l2), nr, iacc);
        rs1.curown(iown) = rs1.curown(iown) - relaf;
        account.accr(19, iown) = account.accr(19, iown) + relaf;
        return;
    }
    if (iacc < 0) {
        io::writeFmt(nlog, "(a,/,a,i5)", "  Dozer; Can only make a target release",
                     "to 1 or all accounts. iopsou(2,l2) = ", iacc);
        stopIn("Dozer", kSeeTheLog, ind.nlog, true);
    }
    const int n1 = rs1.nowner(nr), n2 = rs1.nowner(nr + 1) - 1;
    if (ind.ichk == 120) {
        io::writeLine(nlog, "  Dozer; nr iown nowner(nr+1) nowner(nr) nrown1");
        io::writeList(nlog, nr, n1, rs1.nowner(nr + 1), rs1.nowner(nr), n2 - n1 + 1);
        io::writeLine(nlog, "  Dozer; n1, relaf, curown(n1), cursto1, c, ct");
    }
    float ct = 0.0f;
    for (int n = n1; n <= n2; ++n) {
        const float c = rs1.curown(n) / cursto1 * relaf;
        rs1.curown(n) = rs1.curown(n) - c;
        account.accr(19, n) = account.accr(19, n) + c;
        ct = ct + c;
        if (ind.ichk == 120) io::writeList(nlog, n, relaf, rs1.curown(n), cursto1, c, ct);
    }
    const float small2 = 0.1f;
    if (std::abs(ct - relaf) > small2) {
        for (const int u : {io::kScreen, nlog}) {
            io::writeLine(u, "Dozer; Problem in allocating target release ");
            io::writeList(u, "        to accounts ct, relaf, ct-relaf, small2", ct, relaf,
                          ct - relaf, small2);
        }
        stopIn("Dozer", kSeeTheLog, ind.nlog, true);
    }
}
} // namespace

void dozer(const int& /*iw*/, const int& l2, int& isjon, float& divact) {
    const float fac = ruleFac();
    divact = 0.0f;
    const int nr = opr2.iopsou(1, l2);
    const int iscd = rs2.irssta(nr);
    const int ndns = sy2.ndnnod(iscd);
    const int mon = ind.mon;

    // Step 1: off now, nothing at all.
    {
        int iwhy = 0;
        FStr<48> cwhy;
        if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch is off")) return;
    }

    Decision d = kept();
    bool release = true;
    // Step 2: a later call goes on with the kept pattern; the year's first call decides.
    if (isjon > 0) {
        if (std::abs(d.sjrelm(mon) - 0.1f) > 0.1f)
            isjon = isjon + 1;
        else
            release = false;
    } else {
        isjon = 1;
        decide(l2, nr, fac, d);
    }

    if (release) {
        // Step 6: the month's pattern; below 0.1 af only the decision line.
        float resval = d.sjrelm(mon);
        if (resval < 0.1f) {
            decisionLine(d, resval, nr, isjon);
        } else {
            // Step 7: the release within the account or reservoir and the outlet's room.
            if (opr2.iopsou(2, l2) > 0) {
                const int iown = accountIndex("Dozer", cid.corid(l2), nr, opr2.iopsou(2, l2));
                resval = std::max(0.0f, std::min({rs1.curown(iown), rs2.cursto(nr), resval}));
            } else {
                resval = std::max(0.0f, std::min(resval, rs2.cursto(nr)));
            }
            const float ravcfs = resval / fac;
            const float floavl = std::max(0.0f, rs1.flomax(nr) - sy2b.river(iscd));
            if (ravcfs > 0.001f && floavl > 0.001f) {
                // Step 8: the release to the river at the reservoir's node and below.
                divact = std::min(ravcfs, floavl);
                const float add = -divact;
                takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, add, ndns, iscd);
                availSet(sy2b.avail, iscd, sy2b.avail(iscd) - divact);
                const float relaf = divact * fac;
                const float cursto1 = rs2.cursto(nr);
                rs2.cursto(nr) = rs2.cursto(nr) - relaf;
                rs2.projtf(nr) = rs2.projtf(nr) + divact;
                opr1.powreq(nr) = opr1.powreq(nr) - relaf;
                opr1.powrel(nr) = opr1.powrel(nr) + divact;
                decisionLine(d, relaf, nr, isjon);
                d.sjrelm(mon) = std::max(0.0f, d.sjrelm(mon) - relaf);

                // Step 9: the accounts charged with the release.
                bookAccounts(l2, nr, relaf, cursto1);
            }
        }
        keep(d);
    }

    // Step 10: the rule's total and the reservoir's accounts checked.
    opr2.divo(l2) = opr2.divo(l2) + divact;
    chekres(ind.nlog, ind.maxres, 1, 15, ind.iyr, mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}
