// getrep: registers the replacement reservoir rule k (type 10) in slot n of the replacement
// table and works out, for every diversion of the data set, how its reservoir can serve it.
//
// Slot n takes the rule's reservoir, account, associated rule (iopsou(5,k)), limit code and
// administration number; the table is re-sorted (repsort) once it has two slots. Then for each
// diversion nd (river node D) and the reservoir's node R with R1 the node below it:
//   irepexp(n, nd) = 0 when D is on the walk from R1 to the outlet (a direct release);
//   else the first node of that walk that is also on the walk from D to the outlet (the
//   exchange point);
//   else -1: the reservoir cannot serve the diversion. A reservoir at the outlet, or a diversion
//   at the outlet off the reservoir's walk, writes the network warning; walks that never meet
//   write the cannot-serve warning. Either way the next diversion follows, and the replacement
//   routine passes over -1.
// A diversion at the reservoir's own node is not on the walk from R1: it is served by exchange
// at R1.
//
// The network is a tree walked downstream, so two walks that meet go on together to the outlet:
// the first node of R1's walk that is on D's walk is the first node of D's walk that is on R1's.
// R1's walk is marked once per rule and each diversion walks only until it meets a mark.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <vector>

namespace {
void networkWarning(const int& k, const int& idest, const int& nr) {
    io::writeFmt(ind.nlog, "(a,a,a12,a,/,a,i12,a,i12,a)", "  GetRep; Warning", " Operation Right ",
                 cid.corid(k), " has a problem;", " Destination = ", idest, " or source = ", nr,
                 " have a problem related to the network");
}

void cannotServeWarning(const int& k, const int& idest, const int& nr) {
    io::writeFmt(ind.nlog, "(a,a,a12,/,a,i12,a,i12,a,/,a,/,a)", "  GetRep; Warning",
                 " Operation Right ", cid.corid(k), " Destination = ", idest, " and source = ", nr,
                 " cannot be served directly or by exchange",
                 " May be OK if a diversion is not served by", " a replacement reservoir in *.dds");
}
} // namespace

void getrep(const int& n, const int& k) {
    repx.irepk(n) = k;
    repx.irepnr(n) = opr2.iopsou(1, k);
    repx.irepown(n) = opr2.iopsou(2, k);
    repx.irepmax(n) = opr2.iopsou(5, k);
    repx.ireplim(n) = opr2.ioprlim(k);
    right.reprnk(n) = right.ropnk(k);
    repx.ireprnk(n) = n;
    right.reprnkx = right.ropnk(k);
    if (n > 1) repsort(n, ind.maxrep, repx.ireprnk, right.reprnk, right.reprnkx);

    const int nr = repx.irepnr(n);
    const int ir = rs2.irssta(nr);
    const int ir1 = sy2.idncod(ir);
    const int ndndr = sy2.ndnnod(ir);

    // onWalk(s) = 1 for every node s of the walk of ndndr - 1 nodes from R1.
    std::vector<char> onWalk((size_t)ind.numsta + 1, 0);
    const bool outlet = ir1 == 0 || ndndr <= 1;
    if (!outlet) {
        int iss = ir1;
        for (int i = 1; i <= ndndr - 1 && iss > 0; ++i) {
            onWalk[(size_t)iss] = 1;
            iss = sy2.idncod(iss);
        }
    }

    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int idcd = dv1.idvsta(nd);
        repx.irepexp(n, nd) = -1;
        if (outlet) {
            networkWarning(k, idcd, nr);
            continue;
        }
        if (onWalk[(size_t)idcd]) {
            repx.irepexp(n, nd) = 0;
            continue;
        }
        const int ndndd = sy2.ndnnod(idcd);
        if (ndndd <= 1) {
            networkWarning(k, idcd, nr);
            continue;
        }
        int iss = idcd;
        for (int i = 1; i <= ndndd && iss > 0; ++i) {
            if (onWalk[(size_t)iss]) {
                repx.irepexp(n, nd) = iss;
                break;
            }
            iss = sy2.idncod(iss);
        }
        if (repx.irepexp(n, nd) < 0) cannotServeWarning(k, idcd, nr);
    }
}
