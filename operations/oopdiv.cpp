// oopdiv: the out-of-priority diversion (operating rule type 38), one visit of the priority walk.
// A junior destination takes water out of priority against the senior storage right lrs =
// iopsou(1): a diversion ndes = iopdes(1) > 0 (its user iopdes(2)), whose own direct right
// iopsou(3) is charged, or a reservoir -ndes (its account iopdes(2) = n, or its first -n
// accounts), whose storage right -iopsou(3) caps the amount by its decree. The amount is the
// least of the destination's demand or room, the free flow below its node (or its first
// carrier's), the senior right's remaining decree and the destination right's limit; a
// diversion limited by the river may count its own immediate returns, all but the rule's
// percentage oprpct of them. The water leaves the river (through up to ten carriers, each
// capping it by its capacity left), the senior right's remaining decree ritrem is lowered by the
// volume and the out-of-priority plan ireuse (when given) records it in psto2. Amounts cfs,
// volumes af; divactx = the amount (cfs) for the driver's reoperation test; ishort 1 when a
// diversion destination got less than its share because the river limited it. Reasons: 0
// diverted; 1 switch off; 2 source reservoir off; 3 and 4 destination right off; 5 and 6
// destination off; 7 no demand; 8 no free flow; 9 source right used up; 11 destination right
// used up; 12 destination decree zero; 14 nothing to divert. The detailed trace of the rule
// named ccall is on with ichk 138.
#include "operations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
constexpr float small = 0.0001f;
const FStr<12> kName = "OopDiv";

// What the trace prints; reals in cfs but the held volumes (af) and the percentage.
struct Values {
    int iw = 0, l2 = 0, lrs = 0, ndes = 0, ndesx = 0, iusedx = 0, imcdx = 0, ip = 0;
    bool depletion = false;
    float divreqx2 = -1, availx = -1, divalos1 = -1, divalod = -1, ritpaps = -1, ritpapd = -1;
    float pavail = -1, culimit = -1, pfail1 = 0, divcarry = -1, divact = 0;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    FStr<12> source = "NA", destType = "NA";
};

void heading(const Values& v) {
    const int nlog = ind.nlog;
    const int l2 = v.l2;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a3,a,a3,a,f15.5)",
                 "  OopDiv (Type 38); Operation Right ID = ", cid.corid(l2),
                 " Destination Type = ", v.destType,
                 " Carrier (Y/N) = ", FStr<3>(opr2.intern(l2, 1) > 0 ? "Yes" : "No"),
                 " Reuse Plan (Y/N) = ", FStr<3>("No"), " Admin # = ", right.ropnk(l2));
    io::writeLine(nlog, std::string("  OopDiv      iyr mon   day Source ID   ")
                            .append("    Iter      Iw  nwrord      l2     lrS    nDes")
                            .append("   nDesX  iuseDX")
                            .append("   imcdX divreqX2 availX divaloS divaloD  dcrdiv2  divCU")
                            .append(" RitPapS RitPapD pavail culimit oprmax1  pfail1 divCarry")
                            .append("  divact dcrdiv1   PdemX divOprX  divact    iwhy")
                            .append(" Comment"));
    const char* seven = " _______ _______ _______ _______ _______ _______ _______";
    io::writeLine(nlog, std::string(" ___________ ____ ____ ____ ____________")
                            .append(" _______ _______ _______ _______ _______ _______")
                            .append(" _______ _______")
                            .append(seven)
                            .append(seven)
                            .append(" _______ _______ _______ _______ _______ _______")
                            .append(" __________________________"));
}

// A trace line: "  OopDiv_In " after the destination is known, "  OopDiv_Out" at the exit.
void line(const char* label, const bool& in, const Values& v, const float& fac) {
    const int mon = ind.mon;
    const auto volume = [&](const float& q) { return q == -1.0f ? -1.0f : q * fac; };
    float pdemx = -1.0f;
    if (in && v.depletion) pdemx = v.ip > 0 ? plancom.pdem(v.ip) * fac : 0.0f;
    const float divact = v.divact;
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5,1x,a12, 9i8, 18f8.0, i8, 2x,a48)", label,
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, v.source, ind.iwx, v.iw,
                 sy2.nwrord(1, v.iw), v.l2, v.lrs, v.ndes, v.ndesx, v.iusedx, v.imcdx,
                 volume(v.divreqx2), volume(v.availx), volume(v.divalos1), volume(v.divalod), -1.0f,
                 -1.0f, v.ritpaps, v.ritpapd, volume(v.pavail),
                 v.culimit < 0.0f ? -1.0f : v.culimit * 100.0f, -1.0f, v.pfail1,
                 v.divcarry < 0.0f ? -1.0f : v.divcarry * fac, divact * fac, -1.0f,
                 in ? pdemx : -1.0f, -1.0f, divact, v.iwhy, v.cwhy);
}

// The negative-flow block at node imcd: label the rule's row, q the amount tried (cfs).
void negativeBlock(std::string_view label, const Values& v, const int& iused, const int& isdes,
                   const int& imcd, const float& q, const float& fac) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  OopDiv_0 Problem negative avail");
    io::writeLine(nlog, std::string("  OopDiv    iyr  mon")
                            .append("      Iw  nwrord      l2     lrS     nDes  iuseD")
                            .append("   isDes    imcd divreqx divact   avail"));
    io::writeLine(nlog, std::string(" ___________ ____ ____")
                            .append(" _______ _______ _______ _______ _______ _______")
                            .append(" _______ _______ _______ _______ _______"));
    io::writeFmt(nlog, "(a12, 2i5, 8i8, 20f8.0)", label, ind.iyr, ind.mon, v.iw,
                 sy2.nwrord(1, v.iw), v.l2, v.lrs, v.ndes, iused, isdes, imcd,
                 std::max(v.divreqx2, 0.0f) * fac, q * fac, sy2b.avail(imcd) * fac);
}

// The destination's second right is of the other kind: the rule cannot run.
[[noreturn]] void wrongRightKind(const int& l2, const bool& diversion) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a12)", "  OopDiv; Problem with Operation right = ", cid.corid(l2));
    if (diversion)
        io::writeLine(nlog, "          Its destination is a diversion but its second source is "
                            "not a direct flow right");
    else
        io::writeLine(nlog, "          Its destination is a reservoir but its second source is "
                            "not a reservoir storage right");
    io::writeLine(nlog, "          Recommend you revise the operating rule (*.opr) file");
    stopPrimitive("OopDiv", true);
}

void setWhy(Values& v, const int& iwhy, const char* cwhy) {
    v.iwhy = iwhy;
    v.cwhy = cwhy;
}

// What one call works with.
struct Work {
    int isdes = 0, ndns2 = 0, iused = 0, lrdes = 0, nres = 0, iown = 0, nown = 0;
    float cursa = 0, divalos = 0, pcte = 0;
};

// Steps 1 to 14; returns at the first reason that applies, with the amount in v.divact.
void divert(Values& v, Work& w, const float& fac, const bool& traced) {
    const int l2 = v.l2;
    const int nlog = ind.nlog;
    const FStr<12>& id = cid.corid(l2);

    // Step 1: the monthly switch, and the daily one in a daily run.
    if (ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly Switch is Off")) return;

    // Step 2: the senior storage right and its reservoir.
    const int lrs = opr2.iopsou(1, l2);
    const int nrs = rs3.iresco(1, lrs);
    v.lrs = lrs;
    v.source = cid.cresid(nrs);
    if (rs1.iressw(nrs) == 0) return setWhy(v, 2, "Source Reservoir is Off");
    v.ritpaps = rs3.ritrem(lrs);

    // Step 3: the destination's own right, of the destination's kind.
    const int ndes = v.ndes;
    const int iops3 = opr2.iopsou(3, l2);
    if (ndes > 0) {
        if (iops3 <= 0) wrongRightKind(l2, true);
        w.lrdes = iops3;
        if (dv3.idvrsw(w.lrdes) == 0)
            return setWhy(v, 3, "Source 2 (Div Destination Right) is Off");
    } else {
        if (iops3 >= 0) wrongRightKind(l2, false);
        w.nres = -ndes;
        v.ritpapd = rs3.dcrres(-iops3);
        if (rs3.irsrsw(-iops3) == 0) return setWhy(v, 4, "Source 2 (Res Destination Right) is Off");
    }

    // Step 4: the destination and its demand or room.
    if (ndes < 0) {
        const int nres = w.nres;
        v.ndesx = nres;
        if (rs1.iressw(nres) == 0) return setWhy(v, 6, "Destination Reservoir is Off");
        const int n = opr2.iopdes(2, l2);
        w.nown = n > 0 ? 1 : -n;
        w.iown =
            n > 0 ? accountIndex("OopDiv", id, nres, n) : accountRun("OopDiv", id, nres, 1, w.nown);
        v.iusedx = w.iown;
        w.cursa = 0.0f;
        for (int a = w.iown; a <= w.iown + w.nown - 1; ++a)
            w.cursa = w.cursa + (rs1.ownmax(a) - rs1.curown(a));
        v.divreqx2 = std::max(0.0f, std::min({rs3.tarmax(nres) - rs2.cursto(nres),
                                              rs1.volmax(nres) - rs2.cursto(nres), w.cursa}) /
                                        fac);
        w.isdes = rs2.irssta(nres);
    } else {
        v.ndesx = ndes;
        if (dv1.idivsw(ndes) == 0) return setWhy(v, 5, "Destination Diversion is Off");
        w.isdes = dv1.idvsta(ndes);
        w.iused = dv1.nduser(ndes) + opr2.iopdes(2, l2) - 1;
        v.iusedx = w.iused;
        v.divreqx2 =
            std::max(0.0f, std::min(dv1.divcap(ndes) - dv1.divmon(ndes), userDemand(w.iused)));
    }
    w.ndns2 = sy2.ndnnod(w.isdes);

    // Step 5: with a carrier, the water is taken at the first carrier's node.
    if (opr2.intern(l2, 1) > 0) {
        w.isdes = dv1.idvsta(opr2.intern(l2, 1));
        w.ndns2 = sy2.ndnnod(w.isdes);
    }
    v.imcdx = w.isdes;
    if (traced) line("  OopDiv_In ", true, v, fac);

    // Step 6: the destination wants nothing.
    if (v.divreqx2 < small) return setWhy(v, 7, "Demand (divreqx2) = 0");

    // Step 7: the free flow below the diversion point.
    int imcd = leastBelow(w.isdes, w.ndns2, kName);
    v.imcdx = imcd;
    v.availx = sy2b.avail(imcd);
    if (sy2b.avail(imcd) <= -small)
        negativeBlock("**OopDiv_8", v, w.iused, w.isdes, imcd, 0.0f, fac);
    if (sy2b.avail(imcd) <= small) return setWhy(v, 8, "Available flow (availX) = 0");

    // Step 8: the senior right's remaining decree.
    v.divalos1 = rs3.ritrem(lrs) / fac;
    if (v.divalos1 <= small) return setWhy(v, 9, "Remaining Source Right (DivaloS) = 0");

    // Step 9: the destination right's limit.
    if (ndes > 0) {
        v.divalod = dv3.dcrdiv(w.lrdes) - dv3.divd(w.lrdes);
        w.divalos = std::min(v.divalos1, v.divalod);
        if (v.divalod <= small) return setWhy(v, 11, "Destination Diversion Right (DivaloD) = 0");
    } else {
        w.divalos = std::min(v.divalos1, v.ritpapd / fac);
        if (v.ritpapd / fac <= small)
            return setWhy(v, 12, "Destination Reservoir Paper Fill (RitPapD) = 0");
    }
    const float divalos = w.divalos;

    // Step 10: the amount, with the user's own returns counted when the river limits it.
    imcd = leastBelow(w.isdes, w.ndns2, kName);
    float pavail = std::max(0.0f, sy2b.avail(imcd));
    v.pavail = pavail;
    float divact = 0.0f;
    if (ndes < 0) {
        divact = std::max(0.0f, std::min({pavail, v.divreqx2, divalos}));
    } else if (pavail >= divalos) {
        divact = std::min({pavail, v.divreqx2, divalos});
    } else {
        // The river is the limit: the user's own immediate returns count, all but the rule's
        // percentage of them.
        const int iri = dv2.nrtn(w.iused), ire = dv2.nrtn(w.iused + 1) - 1;
        w.pcte = opr1.oprpct(l2) / 100.0f;
        float pcts = 1.0f - w.pcte;
        if (pcts <= small) return setWhy(v, 14, "Available Flow = 0");
        rtnmaxe(1, w.iused, iri, ire, w.isdes, w.ndns2, small, pcts, pavail, kName);
        const float pavail1 = pavail;
        v.pavail = pavail1;
        if (pavail1 >= divalos || std::abs(pavail1 - v.availx) <= small) {
            divact = std::max(0.0f, std::min({pavail1, v.divreqx2, divalos}));
        } else {
            divact = pavail1;
            if (pavail1 < small) {
                // Ends here, nothing taken from the river.
                v.divact = pavail1;
                return;
            }
            if (effmaxc.ieffmax == 1) {
                imcd = leastBelow(w.isdes, w.ndns2, kName);
                if (sy2b.avail(imcd) > small) {
                    pcts = 1.0f - w.pcte;
                    // pcts was tested above; the second pass counts the whole return.
                    rtnmaxe(2, w.iused, iri, ire, w.isdes, w.ndns2, small, pcts, pavail, kName);
                    const float divmore =
                        std::max(0.0f, std::min(pavail - pavail1, divalos - pavail1));
                    if (divmore > small) divact = pavail1 + divmore;
                }
            }
            divact = std::min({v.divreqx2, divact, divalos});
        }
    }

    // Step 11: nothing to divert.
    if (divact <= small) return setWhy(v, 14, "Available Flow = 0");

    // Step 12: every carrier's capacity left.
    for (int i = 1; i <= 10; ++i) {
        const int c = opr2.intern(l2, i);
        if (c <= 0) continue;
        const float left = dv1.divcap(c) - dv1.divmon(c);
        if (divact > left) {
            divact = std::max(0.0f, left);
            v.divcarry = std::max(0.0f, left);
        }
    }

    // Step 13: out of the river, the returns and the plan; no negative flow below.
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, divact, w.ndns2, w.isdes);
    if (ndes > 0) {
        int ieff2 = 1;
        rtnsec(38, divact, l2, w.iused, w.isdes, ndes, ieff2);
    }
    const int ip = opr1.ireuse(l2);
    if (ip > 0) {
        plancom.pdrive(ip) = plancom.pdrive(ip) + divact;
        plancom.psuply(ip) = plancom.psuply(ip) + divact;
        plancom.psuplyt(ip) = plancom.psuplyt(ip) + divact;
        plancom.psto2(ip) = plancom.psto2(ip) + divact * fac;
    }
    v.divact = divact;
    imcd = leastBelow(w.isdes, w.ndns2, kName);
    if (sy2b.avail(imcd) <= -small) {
        negativeBlock(id.view(), v, w.iused, w.isdes, imcd, divact, fac);
        line("  OopDiv_Out", false, v, fac);
        stopPrimitive("OopDiv", true);
    }

    // Step 14: the bookings: the senior right, the destination, the rule and the carriers.
    rs3.ritrem(lrs) = rs3.ritrem(lrs) - divact * fac;
    const bool carrier = opr2.intern(l2, 1) > 0;
    if (ndes > 0) {
        lowerDemand(w.iused, divact);
        dv1.divmon(ndes) = dv1.divmon(ndes) + divact;
        dv1.usemon(w.iused) = dv1.usemon(w.iused) + divact;
        dv3.divd(w.lrdes) = dv3.divd(w.lrdes) + divact;
        if (!carrier) {
            sy3.qdiv(34, w.isdes) = sy3.qdiv(34, w.isdes) + divact;
        } else {
            sy3.qdiv(18, w.isdes) = sy3.qdiv(18, w.isdes) + divact;
            const int is = dv1.idvsta(ndes);
            sy3.qdiv(20, is) = sy3.qdiv(20, is) + divact;
        }
    } else {
        const int nres = w.nres;
        const float divaf = divact * fac;
        rs2.cursto(nres) = rs2.cursto(nres) + divaf;
        const int ia = carrier ? 4 : 28;
        accou(nres, rs2.ownmon, rs1.curown, account.accr, ia, rs1.ownmax, w.iown, w.nown, w.cursa,
              divaf, 0);
        if (carrier) {
            sy3.qres(4, nres) = sy3.qres(4, nres) + divaf;
            sy3.qdiv(18, w.isdes) = sy3.qdiv(18, w.isdes) + divact;
        } else {
            sy3.qres(28, nres) = sy3.qres(28, nres) + divaf;
        }
        chekres(nlog, ind.maxres, 1, 8, ind.iyr, ind.mon, nres, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);
    }
    opr2.divo(l2) = opr2.divo(l2) + divact;
    for (int i = 1; i <= 10; ++i) {
        const int c = opr2.intern(l2, i);
        if (c > 0) dv1.divmon(c) = dv1.divmon(c) + divact;
    }
}
} // namespace

void oopdiv(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    const float fac = ruleFac();
    divactx = 0.0f;
    ishort = 0;
    Values v;
    v.iw = iw;
    v.l2 = l2;
    v.ndes = opr2.iopdes(1, l2);
    v.destType = v.ndes > 0 ? "Diversion" : v.ndes < 0 ? "Reservoir" : "NA";
    v.ip = opr1.ireuse(l2);
    v.depletion = oprc.cdivtyp(l2).sub(1, 9) == "Depletion";
    // The consumptive fraction the trace shows: 1, or for a depletion the destination user's
    // efficiency (none for a reservoir), replaced by the plan's when that is above 0.
    v.culimit = 1.0f;
    if (v.depletion) {
        v.culimit = 0.0f;
        if (v.ndes > 0) {
            const int iu = dv1.nduser(v.ndes) + opr2.iopdes(2, l2) - 1;
            v.culimit = dv3.diveff(ind.mon, iu) / 100.0f;
        }
        if (v.ip > 0) {
            v.pfail1 = plancom.pfail(v.ip);
            if (plancom.peff(ind.mon, v.ip) > 0.0f)
                v.culimit = plancom.peff(ind.mon, v.ip) / 100.0f;
        }
    }
    if (opr2.intern(l2, 1) > 0) {
        const int c = opr2.intern(l2, 1);
        v.divcarry = dv1.divcap(c) - dv1.divmon(c);
    }
    const bool traced = ruleTraced(138, cid.corid(l2), iw);
    if (traced) {
        ncallx = ncallx + 1;
        if (ncallx == 1)
            heading(v);
        else
            io::writeLine(ind.nlog, "");
    }

    Work w;
    divert(v, w, fac, traced);

    // Step 15: the result, the shortage, the trace and a check of the whole network.
    divactx = v.divact;
    if (v.ndes > 0) {
        if (v.divact > small) dv2.iretsw = 1;
        if (w.divalos * w.pcte > v.divact + small) ishort = 1;
    }
    if (traced) line("  OopDiv_Out", false, v, fac);
    chekava(ind.numsta, sy2b.avail, FStr<8>("oopdiv"));
}
