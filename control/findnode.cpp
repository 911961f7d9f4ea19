// findNode: a river node ID to its node through the index built once the network has been read,
// so that no reader scans the whole network per record.
#include "control.h"

#include <string>

int findNode(const FStr<12>& id, Match m) {
    // An index of another network (a test or a second data set that changed the nodes without
    // rebuilding it) would give wrong nodes silently.
    if (cid.staidx.size() != ind.numsta)
        runtimeError("The river node index covers " + std::to_string(cid.staidx.size()) +
                     " nodes, the network has " + std::to_string(ind.numsta));
    return cid.staidx.find(id, m);
}
