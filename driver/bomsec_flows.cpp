// bomsec_flows: the last sections of the start-of-month set-up, which build the flow state of the
// month's first step from nothing. A. No call location recorded at any node. B. Every stream
// gauge's base flow of the month enters at its node (qtribu, river) and flows down to the outlet
// (river, avinp); qstern is the flow at each diversion's node. C. The returns less the well
// depletions due in this month's slot imo enter at their return nodes the same way (the buffers
// are cleared by the driver at the end of the month). D. Ground water makes up negative flow
// (gwsub; avail = river after). E. No return credit. F. The round-off of small negative river,
// avinp and avail. G. The step's accounting matrices cleared. H. The interruptible supply rules
// (type 15): demands saved for the rules, switches reset or decided by the trigger. I. The month's
// downstream call. J. Plans and imports (bomsec_plans). K. The compact instream demands of type 13
// (bomsec_type13). Flows cfs.
#include "driver.h"

#include <algorithm>
#include <vector>

#include "accounting/accounting.h"
#include "control/control.h"
#include "walkspeed/walkspeed.h"

namespace {
// q cfs enters the network at node s: at s itself, and at every node below it. The walk to the
// outlet is made for every gauge and return node each month: it reads the arrays through their
// storage, each index checked against the bounds (an index outside them is reported by the
// array itself), in the same order of additions.
void inflow(const int& s, const float& q) {
    sy2.qtribu(s) = sy2.qtribu(s) + q;
    sy2b.river(s) = sy2b.river(s) + q;
    int d = sy2.idncod(s);
    if (d == 0) return;
    FArray<float, 1>& river = sy2b.river;
    FArray<float, 1>& avinp = sy2b.avinp;
    const FArray<int, 1>& down = sy2.idncod;
    float* rv = river.data();
    float* ai = avinp.data();
    const int* dn = down.data();
    const int rlo = river.lbound(), rn = river.extent();
    const int alo = avinp.lbound(), an = avinp.extent();
    const int dlo = down.lbound(), dnn = down.extent();
    for (int k = 1, n = sy2.ndnnod(d); k <= n; ++k) {
        if ((unsigned)(d - rlo) >= (unsigned)rn) (void)river(d);
        rv[d - rlo] = rv[d - rlo] + q;
        if ((unsigned)(d - alo) >= (unsigned)an) (void)avinp(d);
        ai[d - alo] = ai[d - alo] + q;
        if ((unsigned)(d - dlo) >= (unsigned)dnn) (void)down(d);
        d = dn[d - dlo];
    }
}
// The month's inflows in one go. The walks of B and C add each entry's amount to every node
// below its entry node, so each node's sums depend only on the order of the entries, not on the
// order in which nodes are visited. The nodes are laid out in runs that follow idncod (each run
// a stretch of river, node after node, built afresh each month from idncod itself), the sums are
// made in that layout, where a stretch is a contiguous block, and put back by node after the
// last entry: each node gets the same additions in the same order as the walk node by node.
class Inflows {
  public:
    // false when the arrays or the network do not allow the layout (the walk node by node then
    // runs, reporting what is wrong as it always did).
    bool build(const int& numsta) {
        n_ = numsta;
        if (n_ < 1 || sy2.idncod.lbound() != 1 || sy2.idncod.extent() < n_ ||
            sy2.ndnnod.lbound() != 1 || sy2.ndnnod.extent() < n_ || sy2b.river.lbound() != 1 ||
            sy2b.river.extent() < n_ || sy2b.avinp.lbound() != 1 || sy2b.avinp.extent() < n_)
            return false;
        const int* down = sy2.idncod.data();
        for (int x = 0; x < n_; ++x)
            if (down[x] < 0 || down[x] > n_) return false;
        layRiverRuns(down, n_, seq_, pos_);
        end_.assign((size_t)n_ + 1, 0);
        // end_[p]: the last place of the run that holds place p.
        for (int q = n_ - 1; q >= 0; --q) {
            const int next = down[seq_[(size_t)q] - 1];
            end_[(size_t)q] =
                q + 1 < n_ && next != 0 && next == seq_[(size_t)q + 1] ? end_[(size_t)q + 1] : q;
        }
        r_.assign((size_t)n_, 0.0f);
        a_.assign((size_t)n_, 0.0f);
        return true;
    }

    // inflow(s, q) on the layout. The count of nodes below must stay on the network; otherwise
    // false, with nothing added below s (the caller then walks node by node, which reports it).
    bool add(const int& s, const float& q) {
        const int* down = sy2.idncod.data();
        const int* ndn = sy2.ndnnod.data();
        if (s < 1 || s > n_) return false;
        const int d = down[s - 1];
        if (d != 0) {
            int count = ndn[d - 1];
            for (int p = at(d); count > 0;) {
                const int e = std::min(end_[(size_t)p], p + count - 1);
                count -= e - p + 1;
                if (count == 0) break;
                const int next = down[seq_[(size_t)e] - 1];
                if (next == 0) return false;
                p = at(next);
            }
        }
        // Every sum starts at +0 and gets only these additions, so none of them is ever -0 (a
        // sum is -0 only of two -0): adding a zero of either sign leaves each the same bits.
        // Half the return nodes bring nothing in a month.
        if (q == 0.0f) return true;
        sy2.qtribu(s) = sy2.qtribu(s) + q;
        r_[(size_t)at(s)] += q;
        if (d == 0) return true;
        float* r = r_.data();
        float* a = a_.data();
        int count = ndn[d - 1];
        for (int p = at(d); count > 0;) {
            const int e = std::min(end_[(size_t)p], p + count - 1);
            riverRunAdd2(r + p, a + p, e - p + 1, q);
            count -= e - p + 1;
            if (count > 0) p = at(down[seq_[(size_t)e] - 1]);
        }
        return true;
    }

    float river(const int& node) const { return r_[(size_t)at(node)]; }

    // The sums back by node.
    void store() const {
        for (int x = 1; x <= n_; ++x) {
            sy2b.river(x) = r_[(size_t)at(x)];
            sy2b.avinp(x) = a_[(size_t)at(x)];
        }
    }

  private:
    int at(const int& node) const { return pos_[(size_t)node - 1]; }

    int n_ = 0;
    std::vector<int> seq_, pos_, end_;
    std::vector<float> r_, a_;
};

// a(i, n) = 0 for i = 1..rows and n = 1..cols. When the extents hold every element, the columns
// are one stretch of storage (rows a whole column, or the columns one by one) and are cleared in
// one fill each; otherwise element by element, so the array reports the first index outside it.
void clearColumns(FArray<float, 2>& a, const int& rows, const int& cols) {
    if (rows < 1 || cols < 1) return;
    if (a.lbound(1) == 1 && a.lbound(2) == 1 && rows <= a.extent(1) && cols <= a.extent(2)) {
        float* d = a.data();
        const size_t ld = (size_t)a.extent(1);
        if ((size_t)rows == ld)
            std::fill(d, d + ld * (size_t)cols, 0.0f);
        else
            for (size_t n = 0; n < (size_t)cols; ++n)
                std::fill(d + n * ld, d + n * ld + (size_t)rows, 0.0f);
        return;
    }
    for (int n = 1; n <= cols; ++n)
        for (int i = 1; i <= rows; ++i) a(i, n) = 0.0f;
}

} // namespace

void bomsec_flows(const float& fac, const float& facm1, int& ioutp1) {
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    const int mon = ind.mon;
    const bool progress = ind.ichk == 94;

    // A.
    for (int n = 1; n <= numsta; ++n) callcom.imcdl(n) = -1;

    // B.
    for (int n = 1; n <= numsta; ++n) {
        sy2b.river(n) = 0.0f;
        sy2b.avinp(n) = 0.0f;
        sy2.qtribu(n) = 0.0f;
    }
    for (int nd = 1; nd <= ind.numdiv; ++nd) sy2.qstern(nd) = 0.0f;
    const int imo = ind.imo;
    Inflows lay;
    bool laid = !walkPlain() && lay.build(numsta);
    // An entry the layout cannot take sends it and every entry after it to the walk node by
    // node, after the sums so far are put back.
    const auto enter = [&](const int& s, const float& q) {
        if (laid && lay.add(s, q)) return;
        if (laid) lay.store();
        laid = false;
        inflow(s, q);
    };
    for (int k = 1; k <= ind.numrun; ++k) enter(sy2.irusta(k), sy2b.virinp(mon, k));
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        if (dv1.idvsta(nd) != 0)
            sy2.qstern(nd) = laid && dv1.idvsta(nd) >= 1 && dv1.idvsta(nd) <= numsta
                                 ? lay.river(dv1.idvsta(nd))
                                 : sy2b.river(dv1.idvsta(nd));

    // C.
    for (int n = 1; n <= ind.nstrtn; ++n)
        enter(sy2.istrtn(n), sy3.retur(imo, n) - wel.depl(imo, n));
    if (laid) lay.store();

    // D.
    if (progress) io::writeLine(nlog, " Bomsec; Calling Gwsub");
    gwsub();
    if (progress) io::writeLine(nlog, " Bomsec; Out of Gwsub");

    // E.
    for (int n = 1; n <= numsta; ++n) sy3.currtn(n) = 0.0f;

    // F. The round-off stops the run itself at -0.5 cfs or less, naming the node.
    if (progress) io::writeLine(nlog, " Bomsec; Calling RoundOf");
    int nbug = 0, nbugs = 0;
    roundof(sy2b.river, numsta, 1, 1, nbug);
    nbugs += nbug;
    roundof(sy2b.avinp, numsta, 1, 1, nbug);
    nbugs += nbug;
    roundof(sy2b.avail, numsta, 1, 1, nbug);
    nbugs += nbug;
    if (nbugs > 0) {
        io::writeLine(nlog, "  Bomsec; Problem negative river node");
        bomsec_stop();
    }

    // G.
    clearColumns(sy3.qdiv, ind.maxqdiv, numsta);
    clearColumns(sy3.qres, ind.maxqdiv, ind.numres);

    // H. Every switched-on interruptible supply rule gets its right's user demand of the step;
    // a negative monthly switch turns the rule and its right back on; a switch of 2 lets the
    // trigger decide this year's switches.
    if (opr2.isetopr(15) > 0) {
        if (progress) io::writeLine(nlog, " Bomsec; Calling InterSup");
        for (int k = 1; k <= ind.numopr; ++k) {
            if (opr2.ityopr(k) != 15 || opr2.ioprsw(k) == 0) continue;
            const int isr = opr2.iopsou(2, k);
            const int iu = dv1.nduser(dv3.idivco(1, isr));
            opr2.demopr(iu) = sy2b.divreq(iu);
            if (opr1.imonsw(k, mon) < 0) {
                opr2.ioprsw(k) = 1;
                if (dv3.idvrsw(isr) != 0) dv3.idvrsw(isr) = 1;
            }
        }
        for (int k = 1; k <= ind.numopr; ++k)
            if (opr2.ityopr(k) == 15 && opr1.imonsw(k, mon) == 2 && opr2.ioprsw(k) != 0)
                intersup(0, k, 0);
        if (progress) io::writeLine(nlog, " Bomsec; Out of InterSup");
    }

    // I.
    if (dcallc.idcall > 0) dcallc.dcall1 = dcallc.dcallm(mon);

    // J.
    bomsec_plans(fac, facm1, ioutp1);

    // K.
    if (opr2.isetopr(13) > 0) bomsec_type13(fac);
}
