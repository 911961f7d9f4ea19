// oprinp_c17: reminder C17 (check file), which changes data. A plan use rule (type 27 or 28)
// releasing to an augmentation or T&C plan (destination kind 7, plan type 1 or 2) with carrier
// losses given per carrier (the whole part of oprloss -1) cannot apply those losses: every
// carrier loss above 0.001 percent is set to 0, and a rule that had one is listed.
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
         {"Oprinp; Warning C17 the following type 27 (Plan or Reservoir Release - Direct) or "
          "type 28 (Plan or",
          "          Reservoir Release - Exchange) release water to an Augmentation (type 1) or "
          "T&C (type 2) plan",
          "          by a carrier with losses that is not supported. Therfore the losses have "
          "been set to zero.",
          "        Recommend you revise the carrier losses to be zero or request the operating "
          "rule be enhanced.",
          "", "    # Opr Id       OprType Destination  PlnType Oprloss",
          " ____ ____________ _______ ____________ _______ _______"})
        io::writeLine(nchk, l);
}
} // namespace

void oprinp_c17() {
    int n = 0;
    for (int k = 1; k <= ind.numopr; ++k) {
        const int t = opr2.ityopr(k);
        if ((t != 27 && t != 28) || repx.iopdesr(k) != 7) continue;
        const int ip = opr2.iopdes(1, k);
        if (ip <= 0) continue;
        const int type = plancom.iplntyp(ip);
        if ((type != 1 && type != 2) || ifix(opr2.oprloss(k)) != -1) continue;
        bool cleared = false;
        for (int i = 1; i <= wel.maxcary; ++i) {
            if (opr2.oprlossc(k, i) > 0.001f) {
                opr2.oprlossc(k, i) = 0.0f;
                cleared = true;
            }
        }
        if (!cleared) continue;
        if (n == 0) heading();
        ++n;
        io::writeFmt(ind.nchk, "(i5,1x,a12,i8,1x,a12,i8,f8.0)", n, cid.corid(k), t,
                     oprc.ciopdex(1, k), type, opr2.oprloss(k));
    }
}
