// oprinp_c16: reminder C16 (check file), plan spills to an unusual place. For each plan spill
// rule (type 29) whose source is a plan (iopsour 7, plan iopsou(1,k) above 0), by the plan's
// type: an administration plan (11) should spill at its own node; a changed water right plan
// (13) or a plan of type 7 at the node below the plan (a destination not in the network is
// listed too); a winter water supply or user plan (14, 15) should not spill (destination -1).
// Each other case is a row with the recommended destination. The run goes on.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
void heading() {
    const int nchk = ind.nchk;
    io::writeLine(nchk, "");
    io::writeLine(nchk, "");
    io::writeLine(nchk, std::string(60, '_'));
    for (const char* l :
         {"Oprinp; Warning C16 the following type 29 (Spill) operating rules with a plan source "
          "spill ",
          "          to a non standard location.  Specifically:",
          "        When the source is an Admin Plan (type 11) the destination (spill location) "
          "should be ",
          "          the location of the plan.",
          "        When the source is a Changed WR Plan(type 13) the destination (spill "
          "location) should be ",
          "          at the location of the changed water right thatshould be located at the "
          "node downstream",
          "          from the type 13 plan.",
          "        When the source is a WWSP Supply Plan (type 14) or WWSP User Plan (type 15), "
          "the destination ",
          "          (spill location) should be -1 no spill)",
          "        Recommend you revise the destination to be consistent with the above unless "
          "you are ",
          "          simulating an unusual condition.", "",
          "    # Opr Id       OprType Source       PlnType Destination  Recommended Destination",
          " ____ ___________  _______ ___________  _______ ____________ "
          "_________________________"})
        io::writeLine(nchk, l);
}

void row(int& n, int k, int type, const FStr<12>& rec1, const FStr<12>& rec2) {
    if (n == 0) heading();
    ++n;
    io::writeFmt(ind.nchk, "(i5,1x,a12,i8,1x,a12,i8,1x,a12,1x,a12,1x,a12)", n, cid.corid(k),
                 opr2.ityopr(k), oprc.ciopsox(1, k), type, oprc.ciopdex(1, k), rec1, rec2);
}

// The ID of the node below the plan's node; "NA" for a plan at the outlet.
FStr<12> nodeBelow(int np) {
    const int node = plancom.ipsta(np);
    const int below = node > 0 ? sy2.idncod(node) : 0;
    return below > 0 ? cid.cstaid(below) : FStr<12>("NA");
}
} // namespace

void oprinp_c16() {
    int n = 0;
    for (int k = 1; k <= ind.numopr; ++k) {
        if (opr2.ityopr(k) != 29 || repx.iopsour(k) != 7) continue;
        const int np = opr2.iopsou(1, k);
        if (np <= 0) continue;
        const int type = plancom.iplntyp(np);
        const int dest = opr2.iopdes(1, k);
        if (type == 11) {
            if (!(dest > 0 && dest == plancom.ipsta(np)))
                row(n, k, type, "Plan Loc.  =", oprc.ciopsox(1, k));
        } else if (type == 13 || type == 7) {
            if (dest > 0) {
                const FStr<12> below = nodeBelow(np);
                if (!(oprc.ciopdex(1, k) == below)) row(n, k, type, "Downstream =", below);
            } else {
                row(n, k, type, "*   DEST NOT", "IN NETWORK  ");
            }
        } else if (type == 14 || type == 15) {
            if (dest >= 0) row(n, k, type, "No Spill  =", "-1");
        }
    }
}
