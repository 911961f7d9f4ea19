// divcar: operating rule type 11 ("Carrier to Ditch or Res"). Takes river water at the node iscd
// of the operating structure ns1 under the rule's priority and carries it through the carriers
// intern(l2, 1..10) to user iopdes(2) of diversion iopdes(1) > 0, or into account iopdes(2) (n)
// or the first n accounts (-n) of reservoir -iopdes(1). The source: a diversion structure
// (source kind 3), whose headgate it is; a direct right -iopsou(1) (kind 13), at its structure,
// at diversion -iopsou(3) or at reservoir iopsou(3); or a storage right -iopsou(1) (kind 12), at
// its reservoir, at reservoir iopsou(3) or at diversion -iopsou(3), which needs a carrier. The
// allowance: for a reservoir, its room below the capacity and the target (paper fill, iressw 3:
// the capacity only) and the accounts' free space, the operating structure's room and a direct
// right's decree left, or a storage right's remaining decree, grossed up by the transit loss
// oprloss; for a user, its demand and its structure's room, the operating structure's room and
// a direct right's decree left (a storage right cannot serve a user); then every carrier's room
// and the limit oprlimit. What is taken is limited by the least free flow below the headgate
// (and qstern for a transmountain user); a user with returns may take what its own returns of
// the step make possible (a second try under variable efficiency). The transit loss returns to
// the river through the source structure's return table, or leaves it with a recharge plan
// (plan type 8, ireuse). Books the destination (cursto, qres(2) and accr(2) through accou, af;
// or usemon, divreq, divmon), the source (divmon, divd, or ritrem by what reached the
// reservoir), the carriers' divmon and qdiv(18), and qdiv 5, 18, 19 and 8. An operating
// location that is a reservoir has no structure to test or charge. divactx = divo: the amount
// taken at the source. ishort: 1 when no water reaches the headgate or the downstream flow left
// a user (use type up to 3) short. A plan of another type, a storage right without a carrier or
// without a node, and a negative flow after the delivery stop the run. Trace with ichk 111 for
// the rule named ccall.
#include "carriers/carriers.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What a call found, for its trace: af (the loss in percent), -1 where not computed; then the
// working values of the steps.
struct Carry {
    int iw = 0, l2 = 0, ns1 = 0, nd2 = 0, imcd = -1, iscd = 0, icase = 0, iwhy = 0, iuse = 0;
    float fac = 1.0f;
    float availx = -1.0f, opcap = -1.0f, oproom = -1.0f, destroom = -1.0f, carroom = -1.0f;
    float ritrem0 = -1.0f, ritrem1 = -1.0f, dcrrem = -1.0f, divalo0 = -1.0f, divalo1 = -1.0f;
    float pavail = -1.0f, lost = -1.0f;
    float divalo = 0.0f, divact = 0.0f;
    FStr<48> cwhy = "NA";

    // The source: its own structure nds, node iscds and first user iuses (through which the
    // transit loss returns), the right nsr, the source flag (0 a structure, 1 a direct right, -1
    // a storage right) and the nodes ndns from iscd to the outlet.
    int nds = 0, iscds = 0, iuses = 0, nsr = 0, flag = 0, ndns = 0;
    // The operating location is a reservoir (no structure's switch, room or diversion to use).
    bool atReservoir = false;
    // The destination: a reservoir's accounts iownx .. iownx + nro - 1 (iresty1 the booking
    // mode), or a user's return entries iri .. ire; tmtn a transmountain user.
    bool toReservoir = false, tmtn = false;
    int iownx = 0, nro = 0, iresty1 = 0, iri = 0, ire = 0;
    // The transit loss (a fraction), the operating structure's room (cfs), the accounts' free
    // space (af) and the least flow below the headgate (cfs; pavail above is its trace in af);
    // divafl: the volume that reached a reservoir (af).
    float oprloss1 = 0.0f, srcRoom = 0.0f, cursa = 0.0f, pavailc = 0.0f, divafl = 0.0f;
};

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    const int np = opr1.ireuse(l2);
    const char* src = repx.iopsour(l2) == 12 ? "Res_Right" : repx.iopsour(l2) == 13 ? "Div_Right"
                                                                                   : "Structure";
    std::string l = " Destination Type = ";
    l.append(opr2.iopdes(1, l2) < 0 ? "Reservoir" : "Diversion");
    l.append(" Source Type = ").append(src);
    l.append(" Carrier (Y/N) = ").append(opr2.intern(l2, 1) > 0 ? "Yes" : "No");
    l.append(" Plan (Y/N) = ").append(np > 0 ? "Yes" : "No");
    l.append(" Plan Type = ").append(np > 0 ? "Recharge" : "NA");
    carrierTraceHead("  DivCar (Type 11); Operation Right ID = ", l2, l);
    TraceTitles h = carrierTitles("Node ID");
    for (const char* n : {"iwx", "iw", "nwrord", "l2", "l2", "ns1", "nd2", "ireuse", "imcd",
                          "ndloc", "iscd"})
        h.field(n, 8);
    for (const char* n : {"AvailX", "OprLimit", "Cap1", "CapRem1", "CapRem2", "CapRem3",
                          "RitRem1", "RitRem2", "DcrRem", "Divalo1", "OprLoss", "Divalo2",
                          "Pavail", "Lost", "Divact"})
        h.field(n, 8);
    for (const char* n : {"icase", "iwhy"}) h.field(n, 8);
    h.write(nlog);
}

void traceLine(const Carry& c) {
    const int mon = ind.mon;
    const int l2 = c.l2;
    const FStr<12> node = c.iscd > 0 ? cid.cstaid(c.iscd) : FStr<12>("NA");
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,11i8,15F8.0,2i8,1x, a48)",
                 FStr<12>("DivCar"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, node, ind.iwx,
                 c.iw, sy2.nwrord(1, c.iw), l2, l2, c.ns1, c.nd2, opr1.ireuse(l2), c.imcd,
                 opr2.iopsou(3, l2), c.iscd, c.availx, opr2.oprlimit(l2) * c.fac, c.opcap, c.oproom,
                 c.destroom, c.carroom, c.ritrem0, c.ritrem1, c.dcrrem, c.divalo0,
                 opr2.oprloss(l2), c.divalo1, c.pavail, c.lost, c.divact * c.fac, c.icase, c.iwhy,
                 c.cwhy);
}

// The fatal stop: the trace header and a line marked "Problem", whatever the trace switch.
[[noreturn]] void fatal(Carry& c) {
    c.cwhy = "Problem";
    traceHeader(c.l2);
    traceLine(c);
    stopPrimitive("Divcar");
}

// A reason ends the delivery: false, for the step to return.
bool leave(Carry& c, const int& iwhy, const char* cwhy) {
    c.iwhy = iwhy;
    c.cwhy = cwhy;
    return false;
}

// The river loses q at the headgate and the nodes below it.
void takeAtHeadgate(const Carry& c, const float& q) {
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, q, c.ndns, c.iscd);
}

// m: the node of least avail below the headgate.
void leastBelow(const Carry& c, int& m) {
    m = c.iscd;
    dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, c.iscd, c.ndns, m, "DivCar");
}

// Step 2: the source and the operating structure or reservoir ns1 at node iscd.
bool readSource(Carry& c) {
    const int nlog = ind.nlog;
    const int l2 = c.l2;
    const FStr<12>& id = cid.corid(l2);
    const int kind = repx.iopsour(l2);
    int ns1 = opr2.iopsou(1, l2);
    int iscd = 0;
    const int ndloc = opr2.iopsou(3, l2);
    if (ns1 > 0) {
        iscd = dv1.idvsta(ns1);
        c.nds = ns1;
        c.iscds = iscd;
        c.iuses = dv1.nduser(ns1);
        c.ns1 = ns1;
        c.iscd = iscd;
        if (dv1.idivsw(ns1) == 0) return leave(c, 2, "Source Structure Off");
    } else if (kind == 13) {
        c.nsr = -ns1;
        c.nds = dv3.idivco(1, c.nsr);
        c.iscds = dv1.idvsta(c.nds);
        c.iuses = dv1.nduser(c.nds);
        if (ndloc == 0) {
            ns1 = c.nds;
            iscd = c.iscds;
        } else if (ndloc < 0) {
            ns1 = -ndloc;
            iscd = dv1.idvsta(ns1);
        } else {
            ns1 = ndloc;
            iscd = rs2.irssta(ns1);
            c.atReservoir = true;
        }
        c.flag = 1;
        c.ns1 = ns1;
        c.iscd = iscd;
        if (!c.atReservoir && dv1.idivsw(ns1) == 0)
            return leave(c, 3, "Source Diversion Structure Off");
    } else {
        c.nsr = -ns1;
        if (ndloc == 0) {
            ns1 = rs3.iresco(1, c.nsr);
            iscd = rs2.irssta(ns1);
            c.atReservoir = true;
        } else if (ndloc > 0) {
            ns1 = ndloc;
            iscd = rs2.irssta(ns1);
            c.atReservoir = true;
        } else {
            ns1 = -ndloc;
            iscd = dv1.idvsta(ns1);
        }
        c.flag = -1;
        c.ns1 = ns1;
        c.iscd = iscd;
        if (opr2.intern(l2, 1) == 0) {
            logRule(nlog);
            io::writeFmt(nlog, "(a,a12)", "  DivCar (Type 11); Problem with Operation Right ID = ",
                         id);
            logLines(nlog, {"         The source is a reservoir right but no carrier is",
                            "         specified. Recommend you add a carrier or use a ",
                            "         Standard reservoir storage right, not a type 11"});
            fatal(c);
        }
        if (iscd == 0) {
            io::writeFmt(nlog, "(a,a12,3i8)", " Divcar; Problem with corid ", id, ndloc, ns1,
                         iscd);
            stopRun(1);
        }
    }
    c.ndns = sy2.ndnnod(iscd);
    if (!c.atReservoir) c.opcap = dv1.divcap(ns1) * c.fac;
    return true;
}

// Step 3: the destination, a user of diversion nd2 or accounts of reservoir nd2.
bool readDestination(Carry& c) {
    const int l2 = c.l2;
    const float fac = c.fac;
    const FStr<12>& id = cid.corid(l2);
    int nd2 = opr2.iopdes(1, l2);
    c.toReservoir = nd2 < 0;
    if (!c.toReservoir) {
        c.nd2 = nd2;
        if (dv1.idivsw(nd2) == 0) return leave(c, 5, "Destination diversion is Off");
        c.iuse = userIndex("DivCar", id, nd2, opr2.iopdes(2, l2));
        c.destroom = (dv1.divcap(nd2) - dv1.divmon(nd2)) * fac;
        if (sy2b.divreq(c.iuse) < 0.001f)
            return leave(c, 6, "Destination Diversion Demand (Demand1) is Zero");
        if (dv1.divcap(nd2) - dv1.divmon(nd2) <= 0.001f)
            return leave(c, 7, "Destination Diversion Capacity (Caprem2) is Zero");
    } else {
        nd2 = -nd2;
        c.nd2 = nd2;
        if (rs1.iressw(nd2) == 0) return leave(c, 4, "Destination Reservoir is Off");
        const int iacc = opr2.iopdes(2, l2);
        destinationAccounts("DivCar", id, nd2, iacc, c.iownx, c.nro);
        // One named account is booked alone (accou's mode -1).
        if (iacc >= 0) c.iresty1 = -1;
        chekres(ind.nlog, ind.maxres, 0, 11, ind.iyr, ind.mon, nd2, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    }
    return true;
}

// Steps 4 to 6: the copy of the flows, the water at the headgate and a user's return entries.
bool waterAtHeadgate(Carry& c, int& ishort) {
    const FArray<float, 1>& avail = sy2b.avail;
    const int iscd = c.iscd;

    // Step 4: the copy the taking reads.
    nodesCopy(sy4.avtemp, avail);

    // Step 5: no water at the headgate.
    c.availx = avail(iscd) * c.fac;
    if (avail(iscd) <= 0.001f) {
        if (!c.toReservoir && dv2.irturn(c.iuse) <= 3) ishort = 1;
        return leave(c, 8, "Available flow (AvailX) equals zero");
    }

    // Step 6: the user's return entries.
    if (!c.toReservoir) {
        c.iri = dv2.nrtn(c.iuse);
        c.ire = dv2.nrtn(c.iuse + 1) - 1;
    }
    return true;
}

// Step 7, a reservoir destination served by a structure or a direct right: its room, the
// operating structure's room and the right's decree left, grossed up by the transit loss.
bool roomForRiver(Carry& c, const float& volrem, const float& tarrem) {
    const float fac = c.fac;
    const float cursa = c.cursa;
    const int nd2 = c.nd2;
    float& divalo = c.divalo;
    if (cursa / fac < 0.001f) return leave(c, 9, "Res Destination Capacity (CapRem1) = zero");
    float divreqx1;
    if (rs1.iressw(nd2) == 3) {
        divreqx1 = std::min(volrem, cursa) / fac;
    } else {
        if (tarrem < 0.001f) return leave(c, 10, "Reservoir Target (TarMax1) = zero");
        divreqx1 = std::min({tarrem, volrem, cursa}) / fac;
    }
    if (volrem < 0.001f) return leave(c, 11, "Reservoir Capacity (VolMax1) = zero");
    if (!c.atReservoir && c.srcRoom < 0.001f)
        return leave(c, 12, "Carrier Capacity (CapRem1) = zero");
    divalo = c.atReservoir ? divreqx1 : std::min(divreqx1, c.srcRoom);
    if (c.flag == 1) {
        const float dcrrem = dv3.dcrdiv(c.nsr) - dv3.divd(c.nsr);
        c.dcrrem = dcrrem * fac;
        if (dcrrem < 0.001f) return leave(c, 13, "Source right (DcrRem) = zero");
        divalo = std::min(divalo, dcrrem);
    }
    c.divalo0 = divalo * fac;
    divalo = std::max(divalo, 0.0f) / (1.0f - c.oprloss1);
    c.divalo1 = divalo * fac;
    if (divalo < 0.001f) return leave(c, 14, "Res Demand (Demand1) = zero");
    return true;
}

// Step 7, a reservoir destination served by a storage right: its room and the right's decree
// left, grossed up by the transit loss.
bool roomForStorageRight(Carry& c, const float& volrem, const float& tarrem) {
    const float fac = c.fac;
    const float cursa = c.cursa;
    const int nd2 = c.nd2;
    const int nsr = c.nsr;
    c.oproom = cursa;
    if (cursa / fac < 0.001f) return leave(c, 15, "Res Destination Capacity (CapRem1) = zero");
    float divreqx1;
    if (rs1.iressw(nd2) == 3) {
        divreqx1 = std::min(volrem, cursa) / fac;
        if (volrem / fac < 0.001f) return leave(c, 16, "Available Max Storage (CapRem2) = zero");
    } else {
        divreqx1 = std::max(std::min({tarrem, volrem, cursa}) / fac, 0.0f);
        if (volrem / fac < 0.001f) return leave(c, 16, "Available Max Storage (CapRem2) = zero");
        if (tarrem / fac < 0.001f)
            return leave(c, 17, "Available Target Storage (CapRem2) = zero");
    }
    c.ritrem0 = rs3.ritrem(nsr);
    c.divalo0 = divreqx1 * fac;
    c.divalo = std::min(rs3.ritrem(nsr) / fac, divreqx1) / (1.0f - c.oprloss1);
    c.divalo1 = c.divalo * fac;
    if (rs3.ritrem(nsr) < 0.001f) return leave(c, 16, "Destination Res Right (RitRem1) = zero");
    return true;
}

// Step 7, a user destination: its demand, its structure's room, the operating structure's room
// and a direct right's decree left (a storage right gets nothing).
bool roomForUser(Carry& c) {
    const float fac = c.fac;
    const int nd2 = c.nd2;
    const float srcRoom = c.srcRoom;
    float& divalo = c.divalo;
    const float destRoom = dv1.divcap(nd2) - dv1.divmon(nd2);
    if (c.flag == 0) {
        if (destRoom < 0.001f) return leave(c, 17, "Div Destination capacity (CapRem2) = zero");
        if (srcRoom < 0.001f) return leave(c, 18, "Carrier Capacity (CapRem1) = zero");
        divalo = std::max(std::min({destRoom, srcRoom, sy2b.divreq(c.iuse)}), 0.0f);
        c.divalo0 = c.divalo1 = divalo * fac;
        if (divalo < 0.001f) return leave(c, 19, "Div Destination demand (Demand2) = zero");
    } else if (c.flag == 1) {
        if (!c.atReservoir && srcRoom < 0.001f)
            return leave(c, 20, "Carrier Capacity (CapRem1) = zero");
        const float dcrrem = dv3.dcrdiv(c.nsr) - dv3.divd(c.nsr);
        c.dcrrem = dcrrem * fac;
        divalo = std::min({dcrrem, sy2b.divreq(c.iuse), destRoom});
        if (!c.atReservoir) divalo = std::min(divalo, srcRoom);
        c.divalo0 = c.divalo1 = divalo * fac;
        if (divalo < 0.001f) return leave(c, 21, "Source right (RitRem1) = zero");
    } else {
        // A storage right has no limits for delivering to a user: nothing goes.
        divalo = 0.0f;
    }
    return true;
}

// Step 7: the allowance divalo, by destination and source.
bool allowance(Carry& c) {
    const int ns1 = c.ns1;
    c.oprloss1 = opr2.oprloss(c.l2) / 100.0f;
    c.srcRoom = c.atReservoir ? 0.0f : dv1.divcap(ns1) - dv1.divmon(ns1);
    if (!c.atReservoir) c.oproom = c.srcRoom * c.fac;
    if (!c.toReservoir) return roomForUser(c);
    const int nd2 = c.nd2;
    c.cursa = accountsRoom(c.iownx, c.nro);
    const float volrem = rs1.volmax(nd2) - rs2.cursto(nd2);
    const float tarrem = rs3.tarmax(nd2) - rs2.cursto(nd2);
    c.destroom = c.cursa;
    return c.flag >= 0 ? roomForRiver(c, volrem, tarrem) : roomForStorageRight(c, volrem, tarrem);
}

// Step 8: every carrier's room and the limit oprlimit.
bool carriersAndLimit(Carry& c) {
    const int l2 = c.l2;
    const float fac = c.fac;
    float& divalo = c.divalo;
    for (int i = 1; i <= 10 && opr2.intern(l2, i) != 0; ++i) {
        const int cr = opr2.intern(l2, i);
        const float room = dv1.divcap(cr) - dv1.divmon(cr);
        if (c.carroom < 0.0f || room * fac < c.carroom) c.carroom = room * fac;
        divalo = std::min(divalo, room);
    }
    if (divalo < 0.001f) return leave(c, 22, "Carrier Capacity (CapRem3) = zero");
    divalo = std::max(std::min(divalo, opr2.oprlimit(l2)), 0.0f);
    if (divalo < 0.001f) return leave(c, 23, "Operating Limit (Oprlimt) = zero");
    return true;
}

// Step 9, case 4: the user takes what the least flow below the headgate, with its own returns,
// allows (divact), and ends short; under variable efficiency a second try takes what the
// returns of the first made possible.
bool takeShort(Carry& c, float& divact, int& ieff2, int& ishort, const bool& traced) {
    const int nlog = ind.nlog;
    const FArray<float, 1>& avail = sy2b.avail;
    const int l2 = c.l2;
    const float fac = c.fac;
    const int iscd = c.iscd, nd2 = c.nd2, iuse = c.iuse;
    const float divalo = c.divalo;
    c.icase = 4;
    divact = c.pavailc;
    if (divact < 0.001f) return leave(c, 27, "Available flow (AvailX) = zero");
    int m = iscd;
    if (traced) {
        leastBelow(c, m);
        io::writeList(nlog, " DivCar; Before Takout ", iuse, ieff2, m, avail(m) * fac);
    }
    takeAtHeadgate(c, divact);
    if (traced) {
        leastBelow(c, m);
        io::writeList(nlog, " DivCar; Before RtnSec, ", iuse, ieff2, m, avail(m) * fac);
    }
    rtnsec(2, divact, l2, iuse, iscd, nd2, ieff2);
    if (traced) {
        leastBelow(c, m);
        io::writeList(nlog, " DivCar; After RtnSec,", iuse, ieff2, m, avail(m) * fac);
    }
    if (effmaxc.ieffmax == 1) {
        leastBelow(c, m);
        if (avail(m) > 0.001f) {
            float pavail2 = 0.0f;
            rtnmax(1, iuse, c.iri, c.ire, iscd, c.ndns, 0.001f, pavail2, ieff2, 0, "DivCar",
                   cid.corid(l2));
            const float divmore = std::max(std::min(divalo - divact, pavail2), 0.0f);
            c.pavail = divmore * fac;
            if (traced) {
                io::writeList(nlog, " Divcar after RtnMax_2; ", iuse, ieff2, pavail2 * fac,
                              divalo * fac, m, avail(m) * fac);
                io::writeList(nlog, "  Divcar; iteration 2; pavail", pavail2 * fac);
            }
            if (divmore > 0.001f) {
                takeAtHeadgate(c, divmore);
                rtnsec(2, divmore, l2, iuse, iscd, nd2, ieff2);
                divact = divact + divmore;
            }
            if (traced) io::writeList(nlog, "  Divcar; iteration 2; divact", divact * fac);
        }
    }
    if (dv2.irturn(iuse) <= 3) ishort = 1;
    return true;
}

// Step 9: the taking at the headgate, limited by the least flow below it (and a transmountain
// user's qstern), in one of four cases (icase).
bool takeWater(Carry& c, int& ishort, const bool& traced) {
    const int l2 = c.l2;
    const float fac = c.fac;
    const int iscd = c.iscd, nd2 = c.nd2, iuse = c.iuse;
    const float divalo = c.divalo;
    int imcd = iscd;
    dnmfso2(ind.maxsta, sy4.avtemp, sy2.idncod, iscd, c.ndns, imcd, "DivCar");
    c.imcd = imcd;
    float& pavail = c.pavailc;
    pavail = sy4.avtemp(imcd);
    c.tmtn = !c.toReservoir && dv2.irturn(iuse) == 4;
    if (c.tmtn) pavail = std::min(pavail, sy2.qstern(nd2));
    c.pavail = pavail * fac;
    float divact = 0.0f;
    int ieff2 = 1;
    if (c.toReservoir || c.iri > c.ire || c.tmtn) {
        c.icase = 1;
        divact = std::max(std::min(divalo, pavail), 0.0f);
        if (divact < 0.001f) return leave(c, 24, "Available Flow (AvailX) = zero");
        if (!c.toReservoir) {
            rtnsec(2, divact, l2, iuse, iscd, nd2, ieff2);
            takeAtHeadgate(c, divact);
            if (c.tmtn) sy2.qstern(nd2) = sy2.qstern(nd2) - divact;
        } else {
            takeAtHeadgate(c, divact);
            const float oprlost = c.oprloss1 * divact;
            // A storage right has no source structure to return the loss through.
            if (oprlost > 0.001f && opr1.ireuse(l2) == 0 && c.nds > 0)
                rtnxcu(2, oprlost, c.iuses, c.iscds, c.nds);
        }
    } else if (pavail >= divalo) {
        c.icase = 2;
        divact = divalo;
        takeAtHeadgate(c, divact);
        rtnsec(2, divact, l2, iuse, iscd, nd2, ieff2);
    } else {
        rtnmax(1, iuse, c.iri, c.ire, iscd, c.ndns, 0.001f, pavail, ieff2, 0, "DivCar",
               cid.corid(l2));
        c.pavail = pavail * fac;
        if (pavail >= divalo) {
            c.icase = 3;
            divact = divalo;
            takeAtHeadgate(c, divact);
            rtnsec(2, divact, l2, iuse, iscd, nd2, ieff2);
        } else if (!takeShort(c, divact, ieff2, ishort, traced)) {
            return false;
        }
    }
    c.divact = divact;
    return true;
}

// Step 10: no negative flow below the headgate; a deficit is put back before the stop.
void noNegativeFlow(Carry& c) {
    const int nlog = ind.nlog;
    const FArray<float, 1>& avail = sy2b.avail;
    const float fac = c.fac;
    const int iscd = c.iscd;
    const float divact = c.divact;
    int imcdx = iscd;
    leastBelow(c, imcdx);
    if (avail(imcdx) < -0.001f) {
        const float back = avail(imcdx);
        takeAtHeadgate(c, back);
        logRule(nlog);
        io::writeFmt(nlog, "(a,a12,a)", " DIVCAR; Problem negative avail for ID = ",
                     cid.corid(c.l2), " TEMPORARY FIX");
        io::writeLine(nlog, " Year Mon  Node ID      icase    iw    l2  iuse  iscd imcdx  imcd"
                            "    Divalo    Divact      Lost    Pavail    AvMin      Adj");
        io::writeFmt(nlog, "(i5,1x,a4,1x,a12,7i6,6f10.2)", sy1.iyrmo(ind.mon),
                     charx.xmonam(ind.mon), cid.cstaid(iscd), c.icase, c.iw, c.l2, c.iuse, iscd,
                     imcdx, c.imcd, c.divalo * fac, divact * fac, c.oprloss1 * divact * fac,
                     c.pavailc * fac, back * fac, -back * fac);
        fatal(c);
    }
}

// Step 11: the destination: what reached a reservoir into its accounts, or the user's use.
void bookDestination(Carry& c) {
    const float fac = c.fac;
    const int nd2 = c.nd2;
    const float divact = c.divact;
    c.divafl = divact * fac * (1.0f - c.oprloss1);
    const float divafl = c.divafl;
    if (c.toReservoir) {
        rs2.cursto(nd2) = rs2.cursto(nd2) + divafl;
        sy3.qres(2, nd2) = sy3.qres(2, nd2) + divafl;
        accou(nd2, rs2.ownmon, rs1.curown, account.accr, 2, rs1.ownmax, c.iownx, c.nro, c.cursa,
              divafl, c.iresty1);
        chekres(ind.nlog, ind.maxres, 1, 11, ind.iyr, ind.mon, nd2, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    } else {
        dv1.usemon(c.iuse) = dv1.usemon(c.iuse) + divact;
        sy2b.divreq(c.iuse) = sy2b.divreq(c.iuse) - divact;
        if (!c.atReservoir && c.ns1 == nd2) dv1.divmon(nd2) = dv1.divmon(nd2) + divact;
    }
}

// Step 12: the source: the operating structure's diversion, a direct right's divd, or a storage
// right's decree left by what reached the reservoir.
void bookSource(Carry& c) {
    const int ns1 = c.ns1, nsr = c.nsr;
    const float divact = c.divact;
    if (c.flag == 0) {
        dv1.divmon(ns1) = dv1.divmon(ns1) + divact;
    } else if (c.flag == 1) {
        if (!c.atReservoir) dv1.divmon(ns1) = dv1.divmon(ns1) + divact;
        dv3.divd(nsr) = dv3.divd(nsr) + divact;
    } else {
        rs3.ritrem(nsr) = rs3.ritrem(nsr) - c.divafl;
        c.ritrem1 = rs3.ritrem(nsr);
    }
}

// Step 13: the river accounting at the headgate, the rule's divo, the carriers and the
// destination structure.
void bookRiver(const Carry& c) {
    const int l2 = c.l2;
    const int iscd = c.iscd;
    const float divact = c.divact;
    const int car1 = opr2.intern(l2, 1);
    if ((car1 != 0 && dv1.idvsta(car1) != iscd) || (car1 == 0 && c.flag != 0))
        sy3.qdiv(18, iscd) = sy3.qdiv(18, iscd) + divact;
    sy3.qdiv(5, iscd) = sy3.qdiv(5, iscd) + divact;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    bookCarried(l2, divact, !c.toReservoir && (c.atReservoir || c.ns1 != c.nd2), c.nd2);
    if (c.tmtn) sy3.qdiv(8, iscd) = sy3.qdiv(8, iscd) + divact;
}

// Steps 1 to 13: the delivery, which ends at the first reason that applies.
void deliver(Carry& c, int& ishort, const bool& traced) {
    // Step 1: the switch.
    if (ruleSwitchOff(c.l2, c.iwhy, c.cwhy, "Monthly switch is off")) return;
    if (!readSource(c)) return;
    if (!readDestination(c)) return;
    if (!waterAtHeadgate(c, ishort)) return;
    if (!allowance(c)) return;
    if (!carriersAndLimit(c)) return;
    if (!takeWater(c, ishort, traced)) return;
    noNegativeFlow(c);
    bookDestination(c);
    bookSource(c);
    bookRiver(c);
}
} // namespace

void divcar(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: the set-up, the entry line of the trace and the plan's type.
    divactx = 0.0f;
    ishort = 0;
    Carry c;
    c.iw = iw;
    c.l2 = l2;
    c.fac = ruleFac();
    c.nd2 = opr2.iopdes(1, l2);
    const bool traced = ruleTraced(111, cid.corid(l2), iw);
    if (traced && ncallx == 0) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, std::string(27, '_'));
        io::writeFmt(nlog, "(a,i5,1x,a4,2i5,1x,a12)", " DivCar; ", sy1.iyrmo(ind.mon),
                     charx.xmonam(ind.mon), daycom.idy, ind.iwx, cid.corid(l2));
    }
    const int np = opr1.ireuse(l2);
    if (np > 0 && plancom.iplntyp(np) != 8) {
        io::writeLine(nlog, " Divcar; Problem the plan type must be an 8");
        io::writeFmt(nlog, "(a,i5)", "for recharge, not the value specified = ",
                     plancom.iplntyp(np));
        fatal(c);
    }

    deliver(c, ishort, traced);

    // Step 14: the amount taken, the loss and the trace.
    divactx = c.divact;
    c.lost = opr2.oprloss(l2) / 100.0f * divactx * c.fac;
    if (traced) {
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(c);
    }
}
