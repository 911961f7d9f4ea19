// dnmfso2: the node imcd of least avail on the walk of ndns nodes from iscd (callers pass
// ndnnod(iscd) for the walk to the outlet, or a shorter count). The test is strict, so of equal
// values the most upstream node is kept; with ndns <= 0 the result is iscd. A walk that runs off
// the network before ndns nodes, or a node 0, means the caller's count or node is wrong: the run
// stops naming the caller ccallby.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void dnmfso2(const int& /*maxsta*/, const FArray<float, 1>& avail, const FArray<int, 1>& idncod,
             const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    // Step 1: the start at iscd, and the run table's part of the walk.
    imcd = iscd;
    int iss = iscd;
    int nd = 1;
    // The run table walks the runs of the way as far as it can (nothing on the plain path); the
    // steps below go on from where it left.
    walkLeastRuns(avail, idncod, ndns, iss, nd, imcd);

    // Step 2: the rest of the walk, node by node.
    for (; nd <= ndns; ++nd) {
        if (iss == 0 || imcd == 0) {
            const int nlog = ind.nlog;
            io::writeList(nlog, " DnmFso2; Problem with iss or imcd ", ccallby, iss, imcd);
            io::writeFmt(nlog,
                         "(72('_'),/,'  DnmFso2; Problem undefined data when called by ',a12,/,"
                         "'             nd iscd ndns imcd  iss',/,9x,20i5)",
                         ccallby, nd, iscd, ndns, imcd, iss);
            stopPrimitive("DnmFso2");
        }
        if (avail(imcd) > avail(iss)) imcd = iss;
        iss = idncod(iss);
    }
}
