// outpln_rules: the list of the operating rules that touch plan np, written under the plan's
// header in the plan summary (*.xpl, unit 21).
//
// For each position p = 1 to maxplnu of the plan-to-rule lists, the entries at that position are
// written in this order, one line each, so the lines of the lists interleave by position:
//   source list      "Src  ": the rule with its first source ("In_Priority " for a type 43
//                    rule); -1 is the plan's in-priority well credit, shown as a rule of type -1
//                    with the plan's rdvnkwp as its administration number;
//   store list       "Store": the re-diversion rule with its first source;
//   use list         "Use  ": the rule with its first destination; an entry of a rule with
//                    several destination plans shows the rule's destination slots 1, 3, 5, ...
//                    in turn;
//   other-source     "Src  ": the rule, destination "Various";
//   evaporation list "Use  ": the plan's share of the evaporation of the rule's reservoir.
// Each line carries a counter from 1 (I2), the rule ID, administration number, name, type, its
// source or destination, and " On" or "Off" from the rule's switch.
#include "reports/reports.h"

namespace {

const char* const kSource = "( a5,i2, '   ID = ', a12, ' Admin # = ', f11.5,'   Name = ',a24,"
                            " '   Opr Type = ', i3, '   Source = ', a12, '   Status = ', a3)";
const char* const kDestination =
    "( a5,i2, '   ID = ', a12, ' Admin # = ', f11.5,'   Name = ',a24,"
    " '   Opr Type = ', i3, '   Destination = ', a12,'   Status = ', a3)";

FStr<3> status(int k) { return opr2.ioprsw(k) != 0 ? " On" : "Off"; }

// A line of rule k in form fmt: label, counter, the rule's ID, number, name and type, then the
// source or destination ID and the rule's status.
void ruleLine(const char* fmt, const char* label, int& iop, int k, const FStr<12>& where) {
    ++iop;
    io::writeFmt(21, fmt, label, iop, cid.corid(k), right.ropnk(k), names.nameo(k), opr2.ityopr(k),
                 where, status(k));
}

} // namespace

void outpln_rules(const int& np) {
    const Plancom& p = plancom;
    const FStr<12> inPriority = "In_Priority";
    const FStr<12> na = "NA";
    int iop = 0;
    // Destination slot of the entries of a rule with several destination plans. Each such rule
    // shows its own slots from 1: a plan that is the source of two of them lists each rule's
    // destinations, not slots past the first rule's.
    int kup = 0, kuLast = 0;
    const int maxSlot = oprc.ciopdex.ubound(1);

    for (int ip = 1; ip <= p.maxplnu; ++ip) {
        const int ks = p.iplnoprs(np, ip);
        if (ks == -1) {
            ++iop;
            io::writeFmt(21, kSource, "Src  ", iop, inPriority, p.rdvnkwp(np),
                         "In_Priority_Current_Time", -1, inPriority, " On");
        } else if (ks > 0) {
            ruleLine(kSource, "Src  ", iop, ks,
                     opr2.ityopr(ks) == 43 ? inPriority : oprc.ciopsox(1, ks));
        }

        const int kr = p.iplnoprr(np, ip);
        if (kr > 0) ruleLine(kSource, "Store", iop, kr, oprc.ciopsox(1, kr));

        const int ku = p.iplnopru(np, ip);
        const int kp = p.iplnoprp(np, ip);
        if (ku > 0) {
            // An entry with a negative companion value is no destination plan and has no line,
            // as it has no column in the plan's records.
            if (kp == 0) {
                ruleLine(kDestination, "Use  ", iop, ku, oprc.ciopdex(1, ku));
            } else if (kp > 0) {
                if (ku != kuLast) kup = 0;
                kuLast = ku;
                kup = kup == 0 ? 1 : kup + 2;
                ruleLine(kDestination, "Use  ", iop, ku,
                         kup <= maxSlot ? oprc.ciopdex(kup, ku) : na);
            }
        }

        const int ko = p.iplnopro(np, ip);
        if (ko > 0) ruleLine(kDestination, "Src  ", iop, ko, FStr<12>("     Various"));

        const int ke = p.iplnopre(np, ip);
        if (ke > 0) {
            ++iop;
            io::writeFmt(21, kDestination, "Use  ", iop, na, -1.0, "Net_Evap    ", opr2.ityopr(ke),
                         na, " On");
        }
    }
}
