// oprinp_carrier: the sections of the carrier rules, types 11 "Carrier to Ditch or Res", 14
// "Carrier with Const Demand" and 19 "Split Channel", for the rule in slot r.k. Types 11 and 14
// read the monthly switches and carriers (intern(k,i), diversion indexes), then:
//   destination: a diversion (iopdes(1) > 0, account 1, iopdesr 3), else a reservoir
//           (iopdes(1) = minus its index, its account, iopdesr 2).
//   type 11 source 1: a diversion structure (iopsou(1) > 0, iopsour 3), else a direct diversion
//           right n (iopsou(1) = -n, iopsour 13), else a reservoir storage right n (iopsou(1) =
//           -n, iopsour 12; the rule needs a carrier, and one to a diversion, which it can never
//           serve, gets a warning). The source 1 account is the right's
//           switch-off mode: 1 switches the right off for the run. Source 2: "NA" (iopsou(3) 0),
//           a diversion (minus its index) or a reservoir (its index). Reuse plan: a plan of
//           type 8 (ireuse).
//   type 14 source 1: a direct diversion right n (iopsou(1) = -n, iopsour 13, iopdesr ends 1);
//           the source 2 account is the kind of demand limit (iopsou(4) >= 1).
// A right source at its own structure must not name that structure as its first carrier, nor
// deliver to it without carrier or source 2. When the source right's administration number
// differs from the card's by more than 0.001 the rule takes the right's number (ropnk) and the
// administration-number table on the scratch unit gets a line. A diversion destination takes no
// operating loss (its efficiency gives the losses). Type 19 is not operational: one that is on
// stops the run.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cmath>

namespace {
constexpr const char* kHead1 = "  Oprinp; Problem with Operational right           = ";
constexpr const char* kHead2 = "          Operation type                           = ";

// The two head lines of the source checks' messages.
void sourceHead(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5)", kHead1, r.cidvri, kHead2, opr2.ityopr(r.k));
}

[[noreturn]] void destinationNotFound(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,i2,/,a,a12,a,/,a,/,a)",
                 "  Oprinp; Problem with Operating Right ", r.cidvri, " Type = ", opr2.ityopr(r.k),
                 "          The destination ID = ", r.ciopde, " cannot be found",
                 "          Recommend you confirm it exists and is a structure",
                 "          type supported by this operating rule.");
    oprinp_stop();
}

[[noreturn]] void reservoirRightWithoutCarrier(const OprRead& r) {
    sourceHead(r);
    io::writeFmt(ind.nlog, "(10x,a,a12,/,10x,a,/,10x,a,/,10x,a)",
                 "The source is a reservoir right           = ", r.ciopso1,
                 "Therefore the destination should be a reservoir and ",
                 "there should be a carrier structure", "Recommend you adjust accordingly");
    oprinp_stop();
}

// A storage right's water has no way to a diversion: the rule is read, but it never delivers.
void reservoirRightToADiversion(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,10x,a,a12,/,10x,a,a12,/,10x,a,/,10x,a)",
                 "  Oprinp; Warning Operational right           = ", r.cidvri, kHead2,
                 opr2.ityopr(r.k), "The source is a reservoir right           = ", r.ciopso1,
                 "The destination is a diversion            = ", r.ciopde,
                 "A reservoir right cannot serve a diversion: this rule never delivers",
                 "Recommend you make the destination a reservoir");
}

[[noreturn]] void carrierIsTheStructure(const OprRead& r, const int& d) {
    sourceHead(r);
    io::writeFmt(ind.nlog, "(10x,a,a12,/,10x,a,a12,/,10x,a,a12,/,10x,a,/,10x,a,/,10x,a)",
                 "The source is a diversion right          = ", r.ciopso1,
                 "that is located at diversion structure   = ", cid.cdivid(d),
                 "that is located at the carrier structure = ", cid.cdivid(d),
                 "When the source is a water right it automatically",
                 "gets limited by its diversion structure",
                 "Recommend you remove the carrier structure.");
    oprinp_stop();
}

[[noreturn]] void notACarrier(const OprRead& r, const int& d) {
    sourceHead(r);
    io::writeFmt(ind.nlog, "(a,a12,/,a,a12,/,a,a12,/,a,/,a,/,a)",
                 "          The source is a diversion right          = ", r.ciopso1,
                 "          That is located at diversion structure   = ", cid.cdivid(d),
                 "          That is the same as the destination      = ", r.ciopde,
                 "          This is not really a carrier unless source 2",
                 "          says the right is operated at a different location",
                 "          Recommend you revise the operating rule.");
    oprinp_stop();
}

[[noreturn]] void lossAtADiversion(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    const FStr<12> word("Diversion");
    io::writeFmt(ind.nlog, "(a,a12,/,10x,a,i3,a,a12,/,10x,a,f8.2,/,10x,a,/,10x,a,/,10x,a,/,10x,a)",
                 "  Oprinp; Problem with Operation right = ", r.cidvri, "For a Type ",
                 opr2.ityopr(k), " rule with a destination = ", word,
                 "The operating loss should be zero, not ", opr2.oprloss(k),
                 "Note all losses and returns for a Diversion destination",
                 "are calculated using the structures efficiency data.",
                 "Recommend you set the operating loss to zero and check",
                 "that your structure efficiency values are correct");
    oprinp_stop();
}

[[noreturn]] void badLimitKind(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a,i5,a,/,10x,a,/,10x,a)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", r.cidvri,
                 "Variable iopsou(4,k) = ", opr2.iopsou(4, k), " but it should be > or = 1",
                 "to indicate a monthly (1) or annual (>0) diversion limit",
                 "Recommend you revise the operating rule.");
    oprinp_stop();
}

[[noreturn]] void notOperational(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a,/,10x,a,/,10x,a)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri,
                 "This operating rule type is not currently operational",
                 "Note the old type 26 rule is now a type 47 rule",
                 "Recommend you revise the operating rule file.");
    oprinp_stop();
}

// The destination: a diversion, else a reservoir; anything else stops.
void destination(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 1,
            0.0f, opr2.ioprsw(k), r.cidvri);
    if (opr2.iopdes(1, k) > 0) {
        repx.iopdesr(k) = 3;
        return;
    }
    int nr = 0;
    oprfind(type, 2, 0, k, 0, r.iprinto, nr, opr2.iopdes(2, k), nx, r.ciopde, 1, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (nr <= 0) destinationNotFound(r);
    opr2.iopdes(1, k) = -nr;
    repx.iopdesr(k) = 2;
}

// A source right whose administration number differs from the card's by more than 0.001 gives
// the rule its number; true when it did (the table gets a line).
bool takeRightNumber(const OprRead& r, const double& rsource, double& rread) {
    const int k = r.k;
    if (std::fabs(rsource - right.ropnk(k)) <= 0.001) return false;
    rread = right.ropnk(k);
    right.ropnk(k) = rsource;
    return true;
}

// The checks of a direct diversion right source at its own structure d, then the table line
// when the rule took the right's number, then the loss at a diversion destination.
void finish(OprRead& r, const bool& marked, const double& rsource, const double& rread) {
    const int k = r.k;
    if (repx.iopsour(k) == 13) {
        const int d = dv3.idivco(1, -opr2.iopsou(1, k));
        const int c = opr2.intern(k, 1);
        if (d == c) carrierIsTheStructure(r, d);
        if (opr2.iopdes(1, k) == d && c == 0 && opr2.iopsou(3, k) == 0) notACarrier(r, d);
    }
    if (marked) oprinp_adminTable(r, rsource, rread);
    if (opr2.iopdes(1, k) > 0 && opr2.oprloss(k) > 0.001f) lossAtADiversion(r);
}

void carrier11(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0, noAcc = 0;
    destination(r);

    bool marked = false;
    double rsource = 0.0, rread = 0.0;
    oprfind(type, 3, 0, k, 0, r.iprinto, opr2.iopsou(1, k), noAcc, nx, r.ciopso1, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (opr2.iopsou(1, k) > 0) {
        repx.iopsour(k) = 3;
    } else {
        int n = 0;
        oprfind(type, 13, 0, k, opr2.iopsou(2, k), r.iprinto, n, noAcc, nx, r.ciopso1, 0, 1, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        if (n > 0) {
            repx.iopsour(k) = 13;
            opr2.iopsou(1, k) = -n;
            rsource = right.rdvnk(n);
            marked = takeRightNumber(r, rsource, rread);
        } else {
            oprfind(type, 12, 0, k, opr2.iopsou(2, k), r.iprinto, n, noAcc, nx, r.ciopso1, 0, 0,
                    0.0f, opr2.ioprsw(k), r.cidvri);
            repx.iopsour(k) = 12;
            opr2.iopsou(1, k) = -n;
            rsource = right.rrsnk(n);
            marked = takeRightNumber(r, rsource, rread);
            if (opr2.intern(k, 1) <= 0) reservoirRightWithoutCarrier(r);
            if (opr2.iopdes(1, k) > 0) reservoirRightToADiversion(r);
        }
    }

    if (!(r.ciopso2 == "NA")) {
        int n = 0;
        oprfind(type, 3, 0, k, 0, r.iprinto, n, noAcc, nx, r.ciopso2, 0, 1, 0.0f, opr2.ioprsw(k),
                r.cidvri);
        if (n > 0) {
            opr2.iopsou(3, k) = -n;
        } else {
            oprfind(type, 2, 0, k, 0, r.iprinto, n, noAcc, nx, r.ciopso2, 0, 0, 0.0f,
                    opr2.ioprsw(k), r.cidvri);
            opr2.iopsou(3, k) = n;
        }
    }

    if (!(r.creuse == "NA")) {
        oprfind(type, 7, 0, k, -1, r.iprinto, opr1.ireuse(k), noAcc, nx, r.creuse, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        const int ityp = plancom.iplntyp(opr1.ireuse(k));
        if (ityp != 8) {
            oprinp_plantype(k, r.ciopde, r.creuse, ityp);
            oprinp_stop();
        }
    }
    finish(r, marked, rsource, rread);
}

void carrier14(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0, noAcc = 0, n = 0;
    destination(r);
    oprfind(type, 13, 0, k, opr2.iopsou(2, k), r.iprinto, n, noAcc, nx, r.ciopso1, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 13;
    repx.iopdesr(k) = 1;
    opr2.iopsou(1, k) = -n;
    if (opr2.iopsou(4, k) <= 0) badLimitKind(r);
    double rread = 0.0;
    const double rsource = right.rdvnk(n);
    const bool marked = takeRightNumber(r, rsource, rread);
    finish(r, marked, rsource, rread);
}
} // namespace

void oprinp_carrier(OprRead& r) {
    const int type = opr2.ityopr(r.k);
    if (type == 19) {
        // Not operational: an off rule is read as its card alone.
        if (r.on) notOperational(r);
        return;
    }
    if (!oprinp_extraRecords(r)) return;
    if (type == 11)
        carrier11(r);
    else
        carrier14(r);
}
