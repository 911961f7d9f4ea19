// setqdiv: books a rule's delivery of divactx cfs into the node matrix qdiv: the diversion at
// the source node in the rule type's source column (24, 25, 45 -> 26; 26 -> 20; 27, 28, 40 -> 31;
// 49 -> 30) when the destination is a diversion (nd2 != 0), the first carrier's loss (33) and
// carried water (18) when the water enters it at the source, and what arrives at the destination
// idcdx after the chain's net efficiency oprefft: column 20 through a chain ending in a carrier,
// 31 through one ending in a river reach. Amounts below 0.001 cfs book nothing. A rule type
// without a source column stops the run.
#include "accounting.h"

#include "control/control.h"

void setqdiv(const int& nlog, const int& ncarry, const int& nd2, const int& iscd, const int& idcdx,
             const int& idcdc, const float& divactx, const float& effmaxt1, const float& oprefft,
             FArray<float, 2>& qdiv, const int& icx) {
    if (divactx < 0.001f) return;

    int nsou = 0;
    switch (icx) {
    case 24:
    case 25:
    case 45:
        nsou = 26;
        break;
    case 26:
        nsou = 20;
        break;
    case 27:
    case 28:
    case 40:
        nsou = 31;
        break;
    case 49:
        nsou = 30;
        break;
    default:
        io::writeFmt(nlog, "(a,i5)", "  SetQdiv; Problem type of source not defined, nsou =", nsou);
        io::writeLine(io::kScreen, "    Stopped in SetQdiv");
        io::writeLine(nlog, "    Stopped in SetQdiv");
        stopWith("    See the *.log file", "    See the *.log file");
    }

    if (iscd == idcdc) {
        if (nd2 != 0) {
            qdiv(nsou, iscd) += divactx;
            qdiv(33, iscd) += (1.0f - effmaxt1) * divactx;
            qdiv(18, iscd) += effmaxt1 * divactx;
        }
        if (ncarry <= 2) qdiv(20, idcdx) += divactx * oprefft;
        if (ncarry == 3) qdiv(31, idcdx) += divactx * oprefft;
    } else {
        if (ncarry == 0) {
            if (nd2 != 0) qdiv(nsou, idcdx) += divactx;
        } else if (ncarry == 1 || ncarry == 2) {
            qdiv(20, idcdx) += divactx * oprefft;
        } else if (ncarry == 3) {
            qdiv(31, idcdx) += divactx * oprefft;
        }
    }
}
