// repsort: orders the first n slots of the replacement table by administration number. ireprnk(i)
// is the slot that comes i-th (the most senior first); among equal numbers the slot registered
// first comes first; reprnkx is the smallest number. Selection by repeated minimum over the
// double precision numbers; a slot once taken is flagged rather than overwritten by a large
// marker, so numbers of any size keep their place.
#include "rules_input/rules_input.h"

#include <vector>

void repsort(const int& n, const int& maxrep, FArray<int, 1>& ireprnk,
             const FArray<double, 1>& reprnk, double& reprnkx) {
    (void)maxrep;
    std::vector<char> taken((size_t)n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        int best = 0;
        for (int j = 1; j <= n; ++j) {
            if (taken[(size_t)j]) continue;
            // Only a strictly smaller number replaces the candidate: ties keep slot order.
            if (best == 0 || reprnk(j) < reprnk(best)) best = j;
        }
        ireprnk(i) = best;
        taken[(size_t)best] = 1;
    }
    reprnkx = reprnk(ireprnk(1));
}
