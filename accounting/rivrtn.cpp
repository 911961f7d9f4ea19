// rivrtn: balances a release to the river at iscd with the diversions below it: the first
// carrier's diversion divact (cfs), the destination's diversion divactl = divact * oprefft and
// the release relact = -divact * depfacm. Each trial on the copy avtemp raises the flow below the
// release, takes the water into the first carrier (and into a carrier after a river reach),
// passes it on less each carrier's loss, puts it back at each river slot, and, for a diversion
// destination (ndtype 3), counts the destination's current-step returns (the share J of the
// diversion that does not come straight back scales the shortfalls). A shortfall below the
// destination or a carrier cuts the amounts; room to spare after a cut lets them grow back
// towards the caller's values, damped by 0.8 (0.6 after 100 trials). navail: 0 compute only,
// 1 compute and book the chain and the destination on the real flow state, 2 book the caller's
// amounts only. alocfsr = the final divact; imcdr the limiting node; adj the last adjustment.
// 500 trials without an end stop the run.
#include "accounting.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr int itermax = 500;

struct Trial {
    float divact1, divactl1, short_;
    int iterx;
};

[[noreturn]] void stopRivrtn(const int& icx, const int& nriver, const int& l2, const int& iscd,
                             const int& idcd, const int& idcdx, const float& fac,
                             const float& relact, const float& adj, const float& divact,
                             const float& divactl, const int& ncnum, const int& navail,
                             const int& imcdr, const FStr<12>& cimcdr, const FStr<12>& corid1,
                             const Trial& t, const FVec<float, itermax>& adjout) {
    const int nlog = ind.nlog;
    const float small = 0.001f;
    int imcd = 0;
    float avmin = 0.0f;
    const int istop = 0;
    chekav2(ind.numsta, istop, fac, sy4.avtemp, imcd, avmin, FStr<8>("RivRtn"));
    const std::string rule(72, '_');
    io::writeLine(nlog, rule);
    io::writeFmt(nlog, "(a,a12)", "  RivRtn; Problem with operating rule ", corid1);
    io::writeLine(nlog, "          Either the maximum iteration is exceeded or");
    io::writeLine(nlog, "          the minimum available flow is less than zero");
    io::writeFmt(nlog, "(a,i8,a,i8)", "          iterX = ", t.iterx, " Max iterations = ", itermax);
    io::writeFmt(nlog, "(a,f12.5,a,f12.5,a,f12.5)", "          Adjx  = ", adj,
                 " Short = ", t.short_, " Small = ", small);
    io::writeFmt(nlog, "(a,f12.5,a,f12.5,a,f12.5)", "          Adjx  = ", adj * fac,
                 " Short = ", t.short_ * fac, " Small = ", small * fac);
    io::writeFmt(nlog, "(a,f8.2,a,f8.2,a,i5)", "          Divact = ", divact * fac,
                 " AvMin = ", avmin * fac, " imcd = ", imcdr);
    for (int i = itermax - 9; i <= itermax; ++i) io::writeList(nlog, i, adjout(i) * fac);
    io::writeLine(nlog, "  RivRtn; Summary Output. Note:");
    io::writeLine(nlog, "    Divact1  = Initial Carrier Diversion");
    io::writeLine(nlog, "    DivactL1 = Initial Destination Diversion");
    io::writeLine(nlog, "    Relact   = Plan or Reservoir Release");
    io::writeLine(nlog, "    Adj      = Diversion Adjustment");
    io::writeLine(nlog, "    Divact   = Final Carrier Div");
    io::writeLine(nlog, "    DivactL  = Final Destination Diversion");
    io::writeFmt(nlog, "(a,i5)", "    IterX =    ", t.iterx);
    io::writeLine(nlog, "  RivRtn;    iyr mon  idy   iterx     icx    iscd   idcdx  nriver"
                        "   ncnum      l2    idcd   imcdr  navail   Divact1  DivactL1    Relact"
                        "    Divact   DivactL    Avtemp      Adj1      Adj2      Adj3      Adj4"
                        "      Adj5 imcd ID");
    const float avx = imcdr > 0 ? sy4.avtemp(imcdr) : 0.0f;
    io::writeFmt(nlog, "(a12, i5,1x,a4, i5, 10i8, 11F10.2, 1x, a12)", "  RivRtn;   ", ind.iyr,
                 charx.xmonam(ind.mon), daycom.idy, t.iterx, icx, iscd, idcdx, nriver, ncnum, l2,
                 idcd, imcdr, navail, t.divact1 * fac, t.divactl1 * fac, relact * fac, divact * fac,
                 divactl * fac, avx * fac, adjout(1) * fac, adjout(2) * fac, adjout(3) * fac,
                 adjout(4) * fac, adjout(5) * fac, cimcdr);
    io::writeLine(io::kScreen, rule);
    io::writeLine(io::kScreen, "  Stopped in RivRtn");
    io::writeLine(io::kScreen, "  See the *.log file");
    io::writeLine(nlog, rule);
    io::writeLine(nlog, "  Stopped in RivRtn");
    stopRun(1);
}
} // namespace

void rivrtn(const RiverPath& path, const float& fac, const float& oprefft, const float& depfacm,
            const int& navail, const RiverAmounts& amounts, const FStr<12>& corid1) {
    const int& icx = path.icx;
    const int& nriver = path.nriver;
    const int& l2 = path.l2;
    const int& ndtype = path.ndtype;
    const int& iscd = path.iscd;
    const int& nd = path.nd;
    const int& iuse = path.iuse;
    const int& idcd = path.idcd;
    const int& idcdx = path.idcdx;
    const int& ncnum = path.ncnum;
    float& smalln = amounts.smalln;
    float& relact = amounts.relact;
    float& adj = amounts.adj;
    float& divact = amounts.divact;
    float& divactl = amounts.divactl;
    float& alocfsr = amounts.alocfsr;
    int& imcdr = amounts.imcdr;
    FVec<float, itermax> adjout;
    const int maxsta = ind.maxsta;
    const float small = 0.001f;
    const int icall = -1;

    smalln = -0.001f;
    alocfsr = -1.0f / fac;
    imcdr = 0;
    adj = 0.0f;
    FStr<12> cimcdr("NA");
    Trial t{divact, divactl, 0.0f, 1};
    for (int i = 1; i <= itermax; ++i) adjout(i) = 0.0f;

    // Kind of the last chain slot met: 0 none, 1 carrier, 2 river.
    int lastKind = 0;

    if (navail != 2) {
        float damp = 0.8f;
        for (;;) {
            // 1-2. The trial copy with the release added below its node.
            for (int is = 1; is <= ind.numsta; ++is) sy4.avtemp(is) = sy2b.avail(is);
            const float avs = sy4.avtemp(iscd);
            takou2(icall, maxsta, sy4.avtemp, sy2.idncod, relact, sy2.ndnnod(iscd), iscd);
            sy4.avtemp(iscd) = avs;

            // 3. The chain.
            float cur = divact;
            lastKind = 0;
            for (int j = 1; j <= ncnum; ++j) {
                const int k = opr2.internt(l2, j);
                if (k == 1) {
                    const int c = opr2.intern(l2, j);
                    const int n = dv1.idvsta(c);
                    if (lastKind != 1)
                        takou2(icall, maxsta, sy4.avtemp, sy2.idncod, cur, sy2.ndnnod(n), n);
                    cur = cur * (100.0f - opr2.oprlossc(l2, j)) / 100.0f;
                    lastKind = 1;
                } else if (k == 2) {
                    const int n = opr2.intern(l2, j);
                    const float back = -cur;
                    takou2(icall, maxsta, sy4.avtemp, sy2.idncod, back, sy2.ndnnod(n), n);
                    lastKind = 2;
                }
            }

            // 4. The destination's own current-step returns.
            float J = 1.0f;
            if (ndtype == 3) {
                int ieff2 = 1;
                float rettot = 0.0f, ret1 = 0.0f;
                rtnsecx(icx, divactl, iuse, idcdx, nd, ieff2, rettot, ret1, corid1);
                if (ret1 > small) J = std::min(1.0f - ret1 / divactl, 1.0f);
            }

            // 5. The least flow below the destination and below each carrier.
            int imcd = 0, cand = 0;
            dnmfso2(maxsta, sy4.avtemp, sy2.idncod, idcdx, sy2.ndnnod(idcdx), imcd, corid1);
            adj = sy4.avtemp(imcd);
            for (int j = 1; j <= ncnum; ++j) {
                if (opr2.internt(l2, j) != 1) continue;
                const int n = dv1.idvsta(opr2.intern(l2, j));
                dnmfso2(maxsta, sy4.avtemp, sy2.idncod, n, sy2.ndnnod(n), imcd, corid1);
                cand = imcd;
                if (sy4.avtemp(imcd) < adj) adj = sy4.avtemp(imcd);
            }
            const int iterx = t.iterx;
            auto limitedBy = [&] {
                alocfsr = divact;
                if (cand > 0) {
                    imcdr = cand;
                    cimcdr = cid.cstaid(cand);
                }
            };

            // 6. A shortfall cuts the amounts.
            bool fromFinish = false, done = false;
            if (adj < -small) {
                if (J > small) {
                    const float a = std::max(adj / J, -damp * divactl);
                    if (!(divactl + a < small)) adj = a;
                }
                adjout(iterx) = adj;
                const float p = std::max(divactl + adj, 0.0f);
                if (iterx <= 5 && p > small) {
                    divactl = (2.0f - J) * p;
                } else {
                    divactl = std::max(divactl + 1.2f * adj, 0.0f);
                    if (divactl < small) divactl = 0.0f;
                }
                divact = divactl / oprefft;
                relact = -divact * depfacm;
                limitedBy();
            }
            // 7. Room to spare grows the amounts back towards the caller's.
            if (adj > -small) {
                t.short_ = t.divact1 - divact;
                const float adj0 = adj;
                if (t.short_ > small && adj > small) {
                    adj = damp * adj;
                    divactl = std::min(divactl + adj, t.divactl1);
                    adjout(iterx) = adj;
                    divact = divactl / oprefft;
                    relact = -divact * depfacm;
                }
                limitedBy();
                const bool steady =
                    iterx > 10 && std::fabs(adjout(iterx) - adjout(iterx - 1)) < small;
                if (adj0 <= small || t.short_ <= small || steady) {
                    // 8. Without a carrier at the end the destination takes at most its node's
                    // flow.
                    if (lastKind != 1) {
                        const float d0 = divact;
                        divact = std::min(divact, sy4.avtemp(idcdx));
                        divactl = divact * oprefft;
                        relact = -divact * depfacm;
                        adj = divact - d0;
                        if (adj < small && J > small) adj = adj / J;
                        adjout(iterx) = adj;
                        if (adj >= small || (adj < small && t.short_ < small))
                            done = true;
                        else
                            fromFinish = true;
                    } else {
                        done = true;
                    }
                }
            }
            if (done) break;

            // 9. The next trial.
            if (!fromFinish && t.iterx > 100) damp = 0.6f;
            t.iterx += 1;
            if (t.iterx > itermax)
                stopRivrtn(icx, nriver, l2, iscd, idcd, idcdx, fac, relact, adj, divact, divactl,
                           ncnum, navail, imcdr, cimcdr, corid1, t, adjout);
            adj = 0.0f;
        }
        if (navail == 0) return;
    }

    // Booking on the real flow state.
    float cur = divact;
    lastKind = 0;
    for (int j = 1; j <= ncnum; ++j) {
        const int k = opr2.internt(l2, j);
        if (k == 1) {
            const int n = dv1.idvsta(opr2.intern(l2, j));
            if (lastKind != 1 && !(navail == 2 && j == 1))
                takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, cur, sy2.ndnnod(n), n);
            cur = cur * (100.0f - opr2.oprlossc(l2, j)) / 100.0f;
            lastKind = 1;
        } else if (k == 2) {
            const int n = opr2.intern(l2, j);
            const float back = -cur;
            takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, back, sy2.ndnnod(n), n);
            lastKind = 2;
        }
    }
    if (lastKind != 1)
        takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, divactl, sy2.ndnnod(idcdx), idcdx);
}
