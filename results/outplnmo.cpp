// outplnmo: the plan records of the month (*.b68, channel 68), one per plan at m x nplan + np:
// the plan and node IDs, the calendar year, the month name, the first N values of the plan's work
// list (N by type: 28 for type 1, 24 for types 2 and 10, 23 for type 8, else 22; cfs), then
// either the failure flags and amount or, for types 3, 5, 9, 14 and 15, the storage at the start
// and end of the month (af, stored as cfs) and the failure amount (af).
//
// The work list: leading values by type (demand and what drives the plan, or its supply), then
// one column per rule of the plan's rule lists in order, each amount also summed into value nx
// (the last column); the columns beyond nx - 1 pile into nx - 1. For types 1, 2 and 10 value
// nx - 1 becomes the demand less the total and nx the demand; a type 1 plan's unmet part, in
// acre-feet, becomes its failure amount pfail, which later steps read. cfail1 tells whether the
// plan's failure switch is on, cfail2 whether a failure above 0.1 af is reported; pfail is 0
// otherwise. A plan type outside 1 to 15 is logged and gets no record.
#include "results.h"

#include <algorithm>

void outplnmo() {
    const int mon = ind.mon;
    const float fac = (float)sy1.mthday(mon) * ind.factor;
    FVec<float, 40> v;
    for (int np = 1; np <= plancom.nplan; ++np) {
        const int it = plancom.iplntyp(np);
        FStr<3> cfail1 = plancom.ipfail(np) == 1 ? " On" : "Off";
        FStr<3> cfail2 = "Off";
        for (int i = 1; i <= 40; ++i) v(i) = 0.0f;
        const int nx = (it == 1 || it == 2 || it == 10) ? 24 : it == 8 ? 23 : 22;
        int c = 0;

        bool known = true;
        if (plancom.pon(np) > 0.0f) {
            switch (it) {
            case 1:
            case 2:
            case 10:
                v(1) = plancom.pdrive(np);
                v(2) = plancom.pdemt(np);
                c = 2;
                break;
            case 3:
            case 4:
            case 5:
            case 6:
            case 11:
            case 13:
            case 14:
            case 15:
                v(1) = plancom.psuplyt(np);
                c = 1;
                break;
            case 7:
                v(1) = sy3.qdiv(18, plancom.ipsta(np));
                c = 1;
                break;
            case 8:
                v(1) = plancom.pdrive(np);
                v(2) = plancom.psuplyt(np);
                c = 2;
                break;
            case 9:
                v(1) = plancom.pdrive(np);
                c = 1;
                break;
            case 12:
                v(1) = plancom.psto1(np) / fac;
                c = 1;
                break;
            default:
                known = false;
                io::writeLine(ind.nlog, "");
                io::writeLine(ind.nlog, " OutPlnMo; Problem cannot find a supply or demand for ");
                io::writeFmt(ind.nlog,
                             "('           Plan number ',i5,' Plan Type ',i5,' Plan ID ',a12)", np,
                             it, plancom.pid(np));
                break;
            }
        }

        if (known) {
            auto add = [&](int col, float q) {
                v(col) = v(col) + q;
                v(nx) = v(nx) + q;
            };
            for (int i = 1; i <= plancom.maxplnu; ++i) {
                const int ke = plancom.iplnopre(np, i), ks = plancom.iplnoprs(np, i),
                          kr = plancom.iplnoprr(np, i), ku = plancom.iplnopru(np, i),
                          ko = plancom.iplnopro(np, i), kp = plancom.iplnoprp(np, i);
                if (ks == -1) {
                    c = std::min(c + 1, nx - 1);
                    add(c, plancom.pwellc(np));
                } else if (ks > 0) {
                    c = std::min(c + 1, nx - 1);
                    add(c, opr2.divo(ks));
                }
                if (kr > 0) {
                    v(23) = v(23) + opr2.divo(kr);
                    v(24) = v(24) + opr2.divo(kr);
                }
                if (ku > 0 && kp == 0) {
                    c = std::min(c + 1, nx - 1);
                    add(c, opr2.divo(ku));
                } else if (ku > 0 && kp > 0) {
                    c = std::min(c + 1, nx - 1);
                    add(c, plancom.psuplyt(kp));
                }
                if (ko > 0) {
                    c = std::min(c + 1, nx - 1);
                    add(c, opr2.divo(ko));
                }
                if (ke > 0) {
                    c = std::min(c + 1, 21);
                    v(c) = v(c) + plancom.pevap(np);
                    v(22) = v(22) + plancom.pevap(np);
                }
            }
            if (it == 1 || it == 2 || it == 10) {
                v(nx - 1) = v(2) - v(nx);
                v(nx) = v(nx - 1) + v(nx);
                if (it == 1) plancom.pfail(np) = fac * v(nx - 1);
            }
        }

        if (plancom.ipfail(np) > 0 && plancom.pfail(np) > 0.1f) {
            cfail2 = " On";
        } else {
            cfail2 = "Off";
            plancom.pfail(np) = 0.0f;
        }

        const int n = binPlanValues(it);
        if (n == 0) continue;
        const int rec = binRecord(0, ind.iystr, ind.iyr, mon, plancom.nplan, np);
        const FStr<12>& cnode = cid.cstaid(plancom.ipsta(np));
        const int iyear = sy1.iyrmo(mon);
        if (it == 3 || it == 5 || it == 9 || it == 14 || it == 15)
            binWrite(68, rec, plancom.pid(np), cnode, iyear, charx.xmonam(mon), v.seq(1, n),
                     plancom.psto1(np) / fac, plancom.psto2(np) / fac, plancom.pfail(np));
        else
            binWrite(68, rec, plancom.pid(np), cnode, iyear, charx.xmonam(mon), v.seq(1, n), cfail1,
                     cfail2, plancom.pfail(np));
    }
}
