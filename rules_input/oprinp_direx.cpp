// oprinp_direx: the sections of types 24 "Direct Flow Exchange" and 25 "Direct Flow Bypass", for
// the rule in slot r.k: a percent of a direct diversion right's decree is taken at a diversion,
// a plan or a reservoir, by exchange (type 24) or by bypass downstream (type 25).
// Extra records in file order: the monthly switches, the carriers (plain when the whole part of
// the loss is 0, else with their losses), always the limits record (twelve monthly limits and
// the annual limit into oprmax(k, 1..13)), and the monthly efficiencies when source 2 is a T&C
// plan and its account is above 0.
// Destination a diversion (account 1, iopdesr 3), else a plan of type 1, 2, 10 or 11 (account
// 1, iopdesr 7), else a reservoir with an account of it (iopdesr 2); iopdes(1) is positive.
// Source 1 a direct diversion right (iopsou(1), iopsour 13), switched off for the run and listed
// since the rule operates it; the source 1 account as read is the percent (oprpct, 0 to 100)
// that splits the decree into dcrdivs = (1 - p/100) x decree and dcrdive = (p x decree) / 100.
// An instream flow right named as a type 25 source is refused: the split and the source node
// are defined for a diversion right only. Source 2 "NA" or a T&C plan (iopsou(3)) with its
// return type iopsou(4) (-1 to 4); reuse plan by destination (reservoir 3, 5, 14; diversion 4,
// 6; plan none). The end node (the first carrier's, else the destination's) gives with the
// source right's node the exchange point iexpoint (type 24) or must lie below it (type 25).
// No carrier of slots 1 to 10 may be the source right's diversion or the destination diversion.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cmath>
#include <string>

namespace {
constexpr int kUnit = unit::shared;

void head(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
}

[[noreturn]] void destinationNotFound(const OprRead& r) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,a12)", "The destination ID = ", r.ciopde);
    io::writeLine(ind.nlog, "          Cannot be found as a diversion (*.dds), a plan (*.pln)");
    io::writeLine(ind.nlog, "          or a reservoir (*.res)");
    io::writeLine(ind.nlog, "          Recommend you revise the operating rule file (*.opr).");
    oprinp_stop();
}

[[noreturn]] void rightNotFound(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,/,a,/,a)",
                 "  Oprinp; Problem with Operational right      = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "           Cannot find source 1 or 2 (a water right) = ", r.ciopso1,
                 "           in the direct diversion right (*.ddr) file) or",
                 "           in the operation (*.opr) file above this opr right");
    oprinp_stop();
}

[[noreturn]] void instreamSource(const OprRead& r) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,a12)", "Source 1 is an instream flow right = ", r.ciopso1);
    io::writeLine(ind.nlog, "          A bypass takes a part of a direct diversion right's decree");
    io::writeLine(ind.nlog, "          at the right's diversion; an instream flow right has none.");
    io::writeLine(ind.nlog,
                  "          Recommend you set source 1 to a direct diversion right (*.ddr).");
    oprinp_stop();
}

[[noreturn]] void reuseWwsp(const OprRead& r, int ityp) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,a12,a,i4)", "The variable Creuse is a plan = ", r.creuse,
                 " type ", ityp);
    io::writeLine(ind.nlog, "          That is  inconsistent.");
    io::writeLine(ind.nlog, "          The variable Creuse should be a WWSP Supply Plan type 14");
    io::writeLine(ind.nlog, "          Recommend you revise the plan or operating rule data.");
    oprinp_stop();
}

[[noreturn]] void carrierAtSource(const OprRead& r, int d) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,a12,a,a12)", "the Source ID = ", r.ciopso1,
                 " and the first carrier = ", cid.cdivid(d));
    for (const char* l : {"This is not really an exchange or bypass",
                          "recommend you correct the operating rule file (*.opr)",
                          "or if the diversion does pass through the source",
                          "recommend you use a type 45 (carrier with loss). "})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void carrierAtDestination(const OprRead& r, int d) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,a12,a,a12)", "the Destination ID = ", r.ciopde,
                 " and carrier ID = ", cid.cdivid(d));
    for (const char* l :
         {"are located at the same point on the river.",
          "This is not allowed. Recommend you revise the operating", "rule file (*.opr)"})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void depletion(const OprRead& r) {
    head(r);
    io::writeLine(ind.nlog, "          Variable cdivtyp = Depletion that is not supported");
    io::writeLine(ind.nlog, "          for this operating rule type.");
    oprinp_stop();
}

// Kind of the carrier records: plain when the whole part of the loss is 0, else with losses.
int carrierKind(const int& k) { return std::trunc(opr2.oprloss(k)) == 0.0f ? 21 : 23; }

bool hasEfficiencies(const OprRead& r) {
    return !(r.ciopso2.sub(1, 2) == "NA") && opr2.iopsou(4, r.k) > 0;
}

// A rule switched off at its card: its extra records passed over, its slots left as set up.
void passOver(OprRead& r) {
    const int k = r.k;
    oprinp_switchRecords(r, carrierKind(k));
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 22, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    for (int i = 1; i <= 13; ++i) opr1.oprmax(k, i) = 0.0f;
    if (hasEfficiencies(r)) {
        std::string line;
        io::readLine(kUnit, line);
    }
}

// The destination: a diversion, else a plan, else a reservoir; returns its river node.
int destination(OprRead& r) {
    const int k = r.k;
    int n = oprinp_destinationOf(r, 3, 1);
    if (n > 0) return dv1.idvsta(n);
    n = oprinp_destinationOf(r, 7, 1);
    if (n > 0) {
        const int ityp = plancom.iplntyp(n);
        if (ityp != 1 && ityp != 2 && ityp != 10 && ityp != 11) {
            oprinp_plantype(k, r.ciopde, r.ciopde, ityp);
            oprinp_stop();
        }
        return plancom.ipsta(n);
    }
    n = oprinp_destinationOf(r, 2, 1);
    if (n <= 0) destinationNotFound(r);
    return rs2.irssta(n);
}

// The reuse plan: a reservoir destination takes type 3, 5 or 14, a diversion 4 or 6, a plan
// none.
void reusePlan(OprRead& r) {
    const int k = r.k;
    if (r.creuse.sub(1, 2) == "NA") return;
    int nx = 0, iops2 = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    const int ityp = plancom.iplntyp(opr1.ireuse(k));
    const int kind = repx.iopdesr(k);
    if (kind == 2 && (ityp == 3 || ityp == 5 || ityp == 14)) return;
    if (kind == 3 && (ityp == 4 || ityp == 6)) return;
    if (ityp == 15) reuseWwsp(r, ityp);
    oprinp_plantype(k, r.ciopde, r.creuse, ityp);
    oprinp_stop();
}
} // namespace

void oprinp_direx(OprRead& r) {
    if (!r.on) {
        passOver(r);
        return;
    }
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0, iops1 = 0, iops2 = 0;
    FStr<12> cx;

    oprinp_switchRecords(r, carrierKind(k));
    oprfind(type, 22, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);

    int iend = destination(r);

    // Source 1: a direct diversion right; type 25 also looks among the instream flow rights.
    int n = 0;
    iops2 = 0;
    oprfind(type, 13, 0, k, 1, r.iprinto, n, iops2, nx, r.ciopso1, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    opr2.iopsou(1, k) = n;
    repx.iopsour(k) = 13;
    if (type == 25 && n == 0) {
        oprfind(type, 11, 0, k, 1, r.iprinto, n, iops2, nx, r.ciopso1, 0, 0, 0.0f, opr2.ioprsw(k),
                r.cidvri);
        opr2.iopsou(1, k) = n;
        repx.iopsour(k) = 11;
    }

    const float p = r.ciopso1x;
    opr1.oprpct(k) = p;
    if (p < 0.0f || p > 100.0f) oprinp_percentRange(r);
    if (type == 24 && n == 0) rightNotFound(r);
    if (repx.iopsour(k) == 11) instreamSource(r);

    const int isd = dv3.idivco(1, n);
    const int isource = dv1.idvsta(isd);
    const float decree = dv3.dcrdiv(n);
    opr1.dcrdivs(k) = (1.0f - p / 100.0f) * decree;
    opr1.dcrdive(k) = (p * decree) / 100.0f;

    // Source 2: a T&C plan with its return type; a positive type brings the efficiencies.
    if (!(r.ciopso2.sub(1, 2) == "NA")) {
        iops2 = 0;
        oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(3, k), iops2, nx, r.ciopso2, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        const int ityp = plancom.iplntyp(opr2.iopsou(3, k));
        if (ityp != 1) {
            oprinp_tcPlanType(k, r.ciopso2, ityp);
            oprinp_stop();
        }
        if (opr2.iopsou(4, k) < -1 || opr2.iopsou(4, k) > 4) {
            oprinp_returnType(k);
            oprinp_stop();
        }
        if (opr2.iopsou(4, k) > 0)
            oprfind(type, 26, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
                    r.cidvri);
    }

    reusePlan(r);

    if (opr2.intern(k, 1) > 0) iend = dv1.idvsta(opr2.intern(k, 1));
    if (type == 24) {
        oprexp(ind.nlog, ind.maxsta, iend, isource, sy2.idncod, sy2.ndnnod, opr2.iexpoint(k),
               r.cidvri);
    } else {
        int iss = isource;
        oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(isource), iss, iend, sy2.idncod, r.cidvri,
                cid.cstaid(isource), cid.cstaid(iend));
    }

    // A return of a carrier-with-loss record holds a river node, not a diversion: only the
    // carriers proper are compared with the two diversions.
    for (int i = 1; i <= 10; ++i) {
        const int c = opr2.intern(k, i);
        if (c <= 0 || opr2.internt(k, i) == 2) continue;
        if (c == isd) carrierAtSource(r, c);
        if (repx.iopdesr(k) == 3 && c == opr2.iopdes(1, k)) carrierAtDestination(r, c);
    }

    if (opr2.iopsou(3, k) > 0 && opr2.iopsou(4, k) > 0) oprinp_checkReturns(r);

    if (oprc.cdivtyp(k).sub(1, 9) == "Depletion") depletion(r);
}
