// vircom_bal: Steps 4 to 14 of a baseflow step, the corrections of the gauged flow for the
// historic use above each node (cfs; fac acre-feet per cfs of the step). A structure's amount is
// added at its node and at every node below it, node by node in node order, so every sum is
// formed in the same order whatever the network. A node whose amounts are all zero is passed
// over: adding zero leaves every sum as it is (the sums start at +0 and never become -0), so the
// results are the same. demspr is the sprinkler part of each well's pumping in the step.
//   4  diversions (a historic diversion of -0.001 or less is an import)
//   5  the sprinkler part of the wells' pumping (sprinkler switch 1, ground-water mode 1)
//   6  the returns of each diversion's water used (rtnsec, caller 7)
//   7  the returns of the wells' pumping (rtnsecw)
//   8  the returns of the reservoirs' releases to recharge (rtnsecrp)
//   9  the returns due in the step, routed down the river
//  10  well depletions (deplete) and those due in the step (wells on)
//  11  reservoir storage change from the historic contents (reservoirs)
//  12  reservoir net evaporation (evasec computes it and charges nothing in this mode)
//  13  soil moisture (soil switch and variable efficiency on)
//  14  consumptive use, losses and pumping
#include "baseflow.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"

namespace {

constexpr float small = 0.001f;

void trace(std::string_view line) {
    if (ind.ichk == 4) io::writeLine(ind.nlog, line);
}

// f(node) at n and every node below it.
template <class F> void down(int n, F&& f) {
    const int ndns = sy2.ndnnod(n);
    for (int k = 1; k <= ndns; ++k) {
        f(n);
        n = sy2.idncod(n);
    }
}

void diversions() {
    trace(" Vircom; Step 4 Diversions");
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (dv1.idivsw(nd) == 0) continue;
        const int is = dv1.idvsta(nd);
        for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu) {
            if (vir1.diverx(iu) > -0.001f) {
                vir1.divacux(is) = vir1.divacux(is) + vir1.diverx(iu);
                vir1.dumr(is) = vir1.dumr(is) + dv1.drech(iu);
                vir1.dumu(is) = vir1.dumu(is) + dv1.duse(iu);
            } else {
                vir1.dumz(is) = vir1.dumz(is) + -vir1.diverx(iu);
            }
        }
    }
    for (int n = 1; n <= ind.numsta; ++n) {
        const float d = vir1.divacux(n), z = vir1.dumz(n), r = vir1.dumr(n), u = vir1.dumu(n);
        if (d == 0.0f && z == 0.0f && r == 0.0f && u == 0.0f) continue;
        const float q = d - z;
        down(n, [&](const int& x) {
            vir2.tempd(x) = vir2.tempd(x) + d;
            vir1.qhistox(x) = vir1.qhistox(x) + q;
            vir2.tempi(x) = vir2.tempi(x) + z;
            vir2.tempdre(x) = vir2.tempdre(x) + r;
            vir2.tempuse(x) = vir2.tempuse(x) + u;
        });
    }
}

// The requirement of the sprinkler land a well serves over the sprinkler efficiency; a well
// without a sprinkler efficiency has no sprinkler part (the log says so once).
float sprinklerDemand(const int& nw, const float& diwrreq, const float& ca) {
    const float effs = tsfilec.effmaxs(nw);
    if (effs <= 0.0f) {
        if (virrun.iwarnspr(nw) == 0) {
            virrun.iwarnspr(nw) = 1;
            logRule(ind.nlog);
            io::writeFmt(ind.nlog, "(a,a12,a)", "  Vircom; Warning well ", welc.cdividw(nw),
                         " has sprinkler area but no sprinkler efficiency:");
            io::writeLine(ind.nlog,
                          "          its pumping is taken as having no sprinkler part");
        }
        return 0.0f;
    }
    return diwrreq * ca / (effs / 100.0f);
}

void sprinklers(FArray<float, 1>& demspr) {
    if (tsfilec.isprink != 1) return;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivsww(nw) <= 0 || tsfilec.igwmode(nw) != 1 || tsfilec.areasp(nw) <= small ||
            vir1.diverwx(nw) <= small)
            continue;
        const int nd = wel.idivcow2(nw);
        float ca = 0.0f;
        int iout = 0;
        const int izero = 0;
        if (nd != 0) {
            coeffa(tsfilec.areasp(nw), dv1.area(nd), small, ca, izero, iout);
            demspr(nw) = sprinklerDemand(nw, effmaxc.diwrreq(nd), ca);
        } else {
            coeffa(tsfilec.areasp(nw), tsfilec.areawa(nw), small, ca, izero, iout);
            demspr(nw) = sprinklerDemand(nw, effmaxc.diwrreqw(nw), ca);
        }
        demspr(nw) = std::min(demspr(nw), vir1.diverwx(nw));
        if (demspr(nw) > small) {
            float retx = 0.0f, rlossx = 0.0f, cuact = 0.0f;
            rtnsecw(demspr(nw), retx, rlossx, cuact, nw, nd, 1, 1);
        }
    }
}

void diversionReturns() {
    trace(" Vircom; Step 6 Div Returns");
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (dv1.idivsw(nd) == 0) continue;
        for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu) {
            if (vir1.diverx(iu) <= small) continue;
            int ieff2 = 1;
            rtnsec(7, dv1.duse(iu), 0, iu, 0, nd, ieff2);
            trace(" Vircom; Back from Rtnsec");
        }
    }
}

void wellPart(const float& amount, const int& nw, const int& nd, const int& ispr) {
    float retx = 0.0f, rlossx = 0.0f, cuact = 0.0f;
    rtnsecw(amount, retx, rlossx, cuact, nw, nd, 1, ispr);
}

void wellReturns(FArray<float, 1>& demspr) {
    trace(" Vircom; Step 7 Well Returns");
    const int isprink = tsfilec.isprink;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivsww(nw) == 0 || vir1.diverwx(nw) < small) continue;
        const int nd = wel.idivcow2(nw);
        const int mode = tsfilec.igwmode(nw);
        if (isprink == 0 || mode == 0) {
            wellPart(vir1.diverwx(nw), nw, nd, 0);
        } else if (isprink == 1 && mode == 1) {
            const float rest = std::max(vir1.diverwx(nw) - demspr(nw), 0.0f);
            if (rest > small) wellPart(rest, nw, nd, 0);
        } else if ((isprink == 1 && mode == 2) || isprink == 2) {
            demspr(nw) = vir1.diverwx(nw) * (nd > 0 ? newcu.areags(nd) : newcu.areagsw(nw));
            if (demspr(nw) > small) wellPart(demspr(nw), nw, nd, 1);
            const float rest = std::max(vir1.diverwx(nw) - demspr(nw), 0.0f);
            if (rest > small) wellPart(rest, nw, nd, 0);
        }
    }
}

void reservoirReturns() {
    trace(" Vircom; Step 8 Res Returns");
    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (rs1.rrech(nr) <= small) continue;
        rtnsecrp(rs1.iresp(nr), nr, rs1.rrech(nr), plancom.pctlosrp(nr), plancom.rlossr(nr));
        trace(" Vircom; Back from RtnSecRP");
    }
}

// The amounts of the current slot of a future buffer (return-node position, node), added at
// each return node and every node below it into acc; the slot is then empty.
void routeSlot(FArray<float, 2>& buffer, const int& slot, FArray<float, 1>& acc) {
    for (int ir = 1; ir <= ind.nstrtn; ++ir) {
        const float v = buffer(slot, ir);
        if (v == 0.0f) continue;
        down(sy2.istrtn(ir), [&](const int& x) { acc(x) = acc(x) + v; });
        buffer(slot, ir) = 0.0f;
    }
}

void routeReturns() {
    trace(" Vircom;  Step 9 Route Returns");
    if (daycom.iday == 1)
        routeSlot(daycom.returd, daycom.ido, vir1.rtnacux);
    else
        routeSlot(sy3.retur, ind.imo, vir1.rtnacux);
    for (int n = 1; n <= ind.numsta; ++n) {
        vir1.qhistox(n) = vir1.qhistox(n) - vir1.rtnacux(n);
        vir2.tempr(n) = vir2.tempr(n) + vir1.rtnacux(n);
    }
}

void depletions() {
    trace(" Vircom;  Step 10 Well Depl");
    if (wel.iwell <= 0) return;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivsww(nw) <= 0 || vir1.diverwx(nw) <= small) continue;
        float depx = 0.0f;
        deplete(vir1.diverwx(nw), depx, 0, nw);
    }
    if (daycom.iday == 1)
        routeSlot(wel.depld, daycom.ido, vir2.depacu);
    else
        routeSlot(wel.depl, ind.imo, vir2.depacu);
    for (int n = 1; n <= ind.numsta; ++n) {
        vir1.qhistox(n) = vir1.qhistox(n) + vir2.depacu(n);
        vir2.tempw(n) = vir2.tempw(n) + vir2.depacu(n);
    }
}

void storage(const float& fac) {
    trace(" Vircom;  Step 11 Res Storage");
    if (ind.numres <= 0) return;
    for (int nr = 1; nr <= ind.numres; ++nr) {
        rs2.volint(nr) = rs2.cursto(nr);
        vir2.delst(nr) = (vir1.resvolx(nr) - rs2.cursto(nr)) / fac;
        rs2.cursto(nr) = vir1.resvolx(nr);
    }
}

void evaporation(const float& fac) {
    trace(" Vircom;  Step 12 Res evap");
    if (ind.numres <= 0) return;
    evasec();
    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (rs1.iressw(nr) == 0) continue;
        const float e = rs2.evap(nr) / fac, s = vir2.delst(nr), rr = rs1.rrech(nr);
        const float q = e + s;
        down(rs2.irssta(nr), [&](const int& x) {
            vir1.qhistox(x) = vir1.qhistox(x) + q;
            vir2.tempe(x) = vir2.tempe(x) + e;
            vir2.temps(x) = vir2.temps(x) + s;
            vir2.temprre(x) = vir2.temprre(x) + rr;
        });
    }
}

void soilMoisture() {
    trace(" Vircom;  Step 13 Soil Moisture");
    if (soilc.isoil != 1 || effmaxc.ieffmax != 1) return;
    float divactx = 0.0f;
    soilm(1, 1, divactx);
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int is = dv1.idvsta(nd);
        vir1.qdivsx(is) = vir1.qdivsx(is) + soilc.qdivs(nd);
        vir1.qdivsox(is) = vir1.qdivsox(is) + soilc.qdivso(nd);
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivcow2(nw) != 0) continue;
        const int is = wel.idvstaw(nw);
        vir1.qdivsx(is) = vir1.qdivsx(is) + soilc.qdivsw(nw);
        vir1.qdivsox(is) = vir1.qdivsox(is) + soilc.qdivswo(nw);
    }
    for (int n = 1; n <= ind.numsta; ++n) {
        const float i = vir1.qdivsx(n), o = vir1.qdivsox(n);
        if (i == 0.0f && o == 0.0f) continue;
        down(n, [&](const int& x) {
            vir2.tempts(x) = vir2.tempts(x) + i;
            vir2.tempfs(x) = vir2.tempfs(x) + o;
        });
    }
}

void consumptiveUse(const float& fac) {
    trace(" Vircom;  Step 14 CU");
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int is = dv1.idvsta(nd);
        vir1.qcux(is) = vir1.qcux(is) + effmaxc.dcut(nd);
        vir1.qloss(is) = vir1.qloss(is) + dv1.rloss(nd);
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        const int is = wel.idvstaw(nw);
        if (wel.idivcow2(nw) == 0) {
            vir1.qcux(is) = vir1.qcux(is) + effmaxc.dcutw(nw);
            vir1.qloss(is) = vir1.qloss(is) + wel.rlossw(nw);
        }
        // The pumping column carries the well's historic pumping of the step.
        if (wel.idivsww(nw) != 0) vir1.qpump(is) = vir1.qpump(is) + vir1.diverwx(nw);
    }
    for (int nr = 1; nr <= ind.numres; ++nr)
        if (rs1.iressw(nr) > 0) {
            const int is = rs2.irssta(nr);
            vir1.qcux(is) = vir1.qcux(is) + rs2.evap(nr) / fac;
        }
    for (int n = 1; n <= ind.numsta; ++n) {
        const float c = vir1.qcux(n), l = vir1.qloss(n), p = vir1.qpump(n);
        if (c == 0.0f && l == 0.0f && p == 0.0f) continue;
        down(n, [&](const int& x) {
            vir2.tempcu(x) = vir2.tempcu(x) + c;
            vir2.templ(x) = vir2.templ(x) + l;
            vir2.tempp(x) = vir2.tempp(x) + p;
        });
    }
}

} // namespace

void vircom_bal(const float& fac, FArray<float, 1>& demspr) {
    for (int nw = 1; nw <= wel.numdivw; ++nw) demspr(nw) = 0.0f;
    diversions();
    sprinklers(demspr);
    diversionReturns();
    wellReturns(demspr);
    reservoirReturns();
    routeReturns();
    depletions();
    storage(fac);
    evaporation(fac);
    soilMoisture();
    consumptiveUse(fac);
}
