// stationRecord: the 38 values of river node is for the step (cfs unless said), in the order of
// the monthly station record: demands, supply by source (river by priority, storage and other,
// wells, carriers, soil), total supply and shortages, consumptive use, returns and losses, the
// node's flow balance (upstream inflow, gain, returns, depletions, inflow, diversion, outflow,
// free flow downstream), then the item code, the number of structures and the call location and
// right. From the node's qdiv columns of the step, the flow state and the work values w.
//
// Item code (value 35): 0 nothing at the node; -(10000 + k) gauge k alone; nd diversion nd;
// 5000 + nf instream flow nf; 7500 + nr reservoir nr; 10000 + np plan np; 12500 + nw well nw
// of its own. Of several items the last in the order gauges, diversions, reservoirs, instream
// flows, plans, wells gives it; a structure's code is negated when a gauge is at the node.
//
// daily (the daily writer's record): values 4 and 26 are not floored, value 5 has no plan
// deliveries, carried water takes column 28 in place of 38, the total supply subtracts column 28
// as well, totsup is not set and a well of its own runs no call location lookup.
//
// The structures of each kind at the node are visited in index order through the index of the
// work lists (stationIndex).
#include "results.h"

#include <algorithm>

#include "accounting/accounting.h"

namespace {
// Node values in place (Raw: every array read by node holds the nodes 1..numsta, checked once
// by the caller) or through the checked look-up.
template <bool Raw> struct ByNode {
    const int is;
    template <class A> auto& operator()(A& a) const {
        if constexpr (Raw)
            return a.data()[is - 1];
        else
            return a(is);
    }
};

template <bool Raw>
void record(const int& is, const bool& daily, Outwork& w, FVec<float, 40>& v, FStr<12>& ccallid) {
    const ByNode<Raw> at{is};
    // The node's columns of qdiv (the columns used run to 38): read in place through one checked
    // look-up when the array holds them, else copied element by element, each index checked.
    const FArray<float, 2>& q = sy3.qdiv;
    float qcopy[38];
    const float* qc = qcopy;
    if (q.lbound(1) == 1 && q.extent(1) >= 38)
        qc = &q(1, is);
    else
        for (int c = 1; c <= 38; ++c) qcopy[c - 1] = q(c, is);
    auto col = [qc](int c) { return qc[c - 1]; };
    static const FStr<12> kMonthly("Outmon"), kDaily("Dayoutr "), kDiv("Diversion"),
        kRes("Reservoir"), kIfr("InstreamFlow"), kWel("Well");

    // The call location stays -1 unless a structure of the node sets it.
    float rimcdx = -1.0f;
    at(callcom.ccallr) = -1.0f;

    // The node of least free flow on the way to the outlet.
    int im = 0;
    if (w.leastok)
        im = at(w.least);
    else
        dnmfso2(ind.maxsta, w.avt, sy2.idncod, is, sy2.ndnnod(is), im, daily ? kDaily : kMonthly);

    // Values 1 to 38 are all set below; the two after them are kept zero.
    v(39) = 0.0f;
    v(40) = 0.0f;
    v(1) = at(w.demx);
    v(2) = at(w.diwrz);
    v(3) = col(8) + col(14) + col(5) - col(16);
    if (daily) {
        v(4) = col(10) + col(15) + col(7) - col(21);
        v(5) = col(21) + col(23) + col(26) + col(29) + col(30) + col(31);
    } else {
        v(4) = std::max(0.0f, col(10) + col(15) + col(7) - col(21));
        v(5) = col(21) + col(23) + col(26) + col(29) + col(30) + col(31) + col(34);
    }
    v(6) = col(33);
    v(7) = col(24);
    v(8) = col(16) + col(19);
    v(9) = col(20);
    v(10) = col(32);
    v(11) = daily ? col(18) + col(27) + col(28) : col(18) + col(27);
    v(12) = at(w.qfrsoil);
    if (daily)
        v(13) = std::max(0.0f, v(5) + v(4) + v(3) + v(8) + v(7) + v(9) + v(12) -
                                   (col(18) + col(28)) - v(10) - v(6));
    else
        v(13) = std::max(0.0f, v(5) + (v(4) + v(3)) + v(8) + v(7) + v(9) + v(12) - col(18) - v(10) -
                                   v(6));
    // The node's supply without soil moisture, for the structure summary.
    if (!daily) at(sy2.totsup) = v(13) - v(12);
    v(15) = at(w.shortiw);
    v(17) = at(w.qtosoil);
    v(19) = at(w.rlossx);
    v(20) = at(sy2b.avinp);
    v(21) = at(w.gai);
    v(22) = at(w.ret);
    v(23) = at(w.dep);
    v(27) = col(25);
    v(28) = at(w.ofl);
    v(30) = col(14);
    v(32) = col(22);
    v(33) = at(w.rlossx2);
    v(34) = col(35);

    float usecu = 0.0f, retx = 0.0f, rid = 0.0f;
    // Structures at the node: the first one's ID, and how many differ from it.
    // (The first ID is kept by reference: it is read only when a second structure is met.)
    int k1 = 0, ndiffer = 0;
    const FStr<12>* first = nullptr;
    auto structure = [&](const FStr<12>& id) {
        if (k1 == 0)
            first = &id;
        else if (!(id == *first))
            ++ndiffer;
        ++k1;
    };

    // Gauges: the last one at the node gives the code.
    float ris = 0.0f;
    for (int k = at(w.fgau); k > 0; k = w.ngau(k)) {
        ris = -(float)(k + 10000);
        rid = ris;
    }
    auto code = [&](int c) { rid = ris < -10000.0f ? -(float)c : (float)c; };

    for (int nd = at(w.fdiv); nd > 0; nd = w.ndiv(nd)) {
        if (k1 == 0) {
            usecu = effmaxc.dcut(nd);
            w.totothw(nd) = v(13) - v(12);
        }
        code(nd);
        structure(cid.cdivid(nd));
        outcalls(at(callcom.imcdl), nd, at(callcom.ccallr), kDiv, ccallid, &w);
        rimcdx = (float)at(callcom.imcdl);
    }

    retx = std::max(0.0f, v(13) - usecu - v(19) - v(17));
    const float gw2riv = at(wel.gw2riv), gw2gw = at(wel.gw2gw);
    v(24) = gw2riv - gw2gw;
    v(25) = v(20) + v(21) + v(22) + gw2riv - gw2gw - v(23);
    if (daily) {
        v(26) = v(13) - (v(8) + v(9) - v(11) - v(10)) - v(7) + v(6) - v(12);
    } else {
        v(26) = std::max(0.0f,
                         v(13) - (v(8) + v(9) - (col(18) + col(27)) - v(10)) - v(7) + v(6) - v(12));
        v(11) = v(11) + col(38);
    }

    for (int nr = at(w.fres); nr > 0; nr = w.nres(nr)) {
        v(26) = v(25) - v(28) - v(27);
        code(nr + 7500);
        structure(cid.cresid(nr));
        outcalls(at(callcom.imcdl), nr, at(callcom.ccallr), kRes, ccallid, &w);
        rimcdx = (float)at(callcom.imcdl);
    }

    v(29) = w.avt(im);

    for (int nf = at(w.fifr); nf > 0; nf = w.nifr(nf)) {
        code(nf + 5000);
        structure(cid.cifrid(nf));
        outcalls(at(callcom.imcdl), nf, at(callcom.ccallr), kIfr, ccallid, &w);
        rimcdx = (float)at(callcom.imcdl);
    }

    for (int np = at(w.fpln); np > 0; np = w.npln(np)) {
        code(np + 10000);
        structure(plancom.pid(np));
        v(26) = v(25) - v(28) - v(27);
    }

    for (int nw = at(w.fwel); nw > 0; nw = w.nwel(nw)) {
        usecu = effmaxc.dcutw(nw);
        retx = std::max(0.0f, v(13) - usecu - v(19) - v(17));
        code(nw + 12500);
        structure(welc.cdividw(nw));
        if (!daily) {
            outcalls(at(callcom.imcdl), nw, at(callcom.ccallr), kWel, ccallid, &w);
            rimcdx = (float)at(callcom.imcdl);
        }
    }

    v(14) = std::max(0.0f, v(1) - v(13));
    v(16) = usecu;
    v(18) = retx;
    v(31) = col(15) + col(30);
    v(35) = rid;
    v(36) = k1 == 0 ? 0.0f : (float)(1 + ndiffer);
    v(37) = rimcdx;
    v(38) = at(callcom.ccallr);
}
} // namespace

bool stationNodesInPlace(const Outwork& w) {
    const int n = ind.numsta;
    const auto covers = [n](const auto& a) { return holdsNodes(a, n); };
    return n >= 1 && covers(w.least) && covers(w.demx) && covers(w.diwrz) && covers(w.qfrsoil) &&
           covers(sy2.totsup) && covers(w.shortiw) && covers(w.qtosoil) && covers(w.rlossx) &&
           covers(sy2b.avinp) && covers(w.gai) && covers(w.ret) && covers(w.dep) && covers(w.ofl) &&
           covers(w.rlossx2) && covers(w.fgau) && covers(w.fdiv) && covers(callcom.imcdl) &&
           covers(callcom.ccallr) && covers(wel.gw2riv) && covers(wel.gw2gw) && covers(w.fres) &&
           covers(w.fifr) && covers(w.fpln) && covers(w.fwel);
}

void stationRecord(const int& is, const bool& daily, Outwork& w, FVec<float, 40>& v,
                   FStr<12>& ccallid, const bool& inPlace) {
    if (inPlace && is >= 1 && is <= ind.numsta)
        record<true>(is, daily, w, v, ccallid);
    else
        record<false>(is, daily, w, v, ccallid);
}
