// dnmfso2: the node imcd of least avail on the walk of ndns nodes from iscd (callers pass
// ndnnod(iscd) for the walk to the outlet, or a shorter count). The test is strict, so of equal
// values the most upstream node is kept; with ndns <= 0 the result is iscd. A walk that runs off
// the network before ndns nodes, or a node 0, means the caller's count or node is wrong: the run
// stops naming the caller ccallby.
#include "accounting.h"

void dnmfso2(const int& /*maxsta*/, const FArray<float, 1>& avail, const FArray<int, 1>& idncod,
             const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    // Rights and rules walk to the outlet several times a visit: the walk keeps its nodes and
    // the least value so far in locals and reads the arrays through their storage, each index
    // checked against the bounds (an index outside them is reported by the array itself).
    const float* av = avail.data();
    const int* down = idncod.data();
    const int alo = avail.lbound(), an = avail.extent();
    const int dlo = idncod.lbound(), dn = idncod.extent();
    int least = iscd, iss = iscd;
    float vleast = 0.0f;
    for (int nd = 1; nd <= ndns; ++nd) {
        if (iss == 0 || least == 0) {
            imcd = least;
            const int nlog = ind.nlog;
            io::writeList(nlog, " DnmFso2; Problem with iss or imcd ", ccallby, iss, imcd);
            io::writeFmt(nlog,
                         "(72('_'),/,'  DnmFso2; Problem undefined data when called by ',a12,/,"
                         "'             nd iscd ndns imcd  iss',/,9x,20i5)",
                         ccallby, nd, iscd, ndns, imcd, iss);
            stopPrimitive("DnmFso2");
        }
        if ((unsigned)(iss - alo) >= (unsigned)an) (void)avail(iss);
        const float v = av[iss - alo];
        if (nd == 1) vleast = v; // the start node is the least so far
        if (vleast > v) {
            least = iss;
            vleast = v;
        }
        if ((unsigned)(iss - dlo) >= (unsigned)dn) (void)idncod(iss);
        iss = down[iss - dlo];
    }
    imcd = least;
}
