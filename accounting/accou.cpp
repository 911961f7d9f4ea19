// accou: books the volume actaf (af; positive stored, negative released) into the nrown1
// accounts iown .. iown + nrown1 - 1 of reservoir nr: curown, ownmon and column ia of accr change
// by each account's share. iresty1 chooses the split: above 0 by free space (each account's
// ownmax - curown over the caller's free-space total cursa, not capped at the account's room), 0
// by ownership (the capacity share, capped at the account's room), below 0 all into account iown.
// What is left above 0.1 af after that is spread over the accounts by the room they still have.
// A divisor of 0 (no free space, no capacity) places nothing in its pass. When more than 0.1 af
// still cannot be placed, the accounts are listed in the log and the run stops; the bookings
// made stay.
#include "accounting.h"

#include <algorithm>
#include <vector>

#include "control/control.h"
#include "state/scratch_blocks.h"

namespace {
// Adds w to account a and returns the room it has left (0 when it has none).
float book(const int& a, const float& w, const int& ia, FArray<float, 1>& ownmon,
           FArray<float, 1>& curown, FArray<float, 2>& accr, const FArray<float, 1>& ownmax) {
    ownmon(a) = ownmon(a) + w;
    curown(a) = curown(a) + w;
    accr(ia, a) = accr(ia, a) + w;
    return std::max(0.0f, ownmax(a) - curown(a));
}

// The problem report: the totals, then each account's capacity, content before and after, and
// the change in af and as a percent of actaf.
[[noreturn]] void problem(const int& nr, const int& nrown1, const float& actaf, const float& ct,
                          const float& crem, const int& iown, const FArray<float, 1>& ownmax,
                          const FArray<float, 1>& curown, const std::vector<float>& before) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,'Accou; ',a20,' allocating a right to owners ')", "Problem");
    io::writeFmt(nlog, "(8x,a)", "      nr  nrown1       actaf          ct       crem");
    io::writeFmt(nlog, "(8x,a)", " _______ _______ ___________ ___________ __________");
    io::writeFmt(nlog, "(8x,2i8,3f12.4)", nr, nrown1, actaf, ct, crem);
    io::writeFmt(nlog, "(//, '    #   n1  OwnerAmt   Curown1    Curown Divert-af  Divert-%'/ "
                       "' ____ ____ _________ _________ _________ _________ _________')");
    float t1 = 0.0f, t2 = 0.0f, t3 = 0.0f, t4 = 0.0f, t5 = 0.0f;
    for (int i = 1; i <= nrown1; ++i) {
        const int n1 = iown + i - 1;
        const float c1 = before[(size_t)i - 1];
        const float d = curown(n1) - c1;
        const float pct = actaf > 0.0f ? d / actaf * 100.0f : -1.0f;
        io::writeFmt(nlog, "(2i5, 20f10.1)", i, n1, ownmax(n1), c1, curown(n1), d, pct);
        t1 += ownmax(n1);
        t2 += c1;
        t3 += curown(n1);
        t4 += d;
        t5 += pct;
    }
    io::writeFmt(nlog, "('Total', 5x, 20f10.1)", t1, t2, t3, t4, t5);
    stopIn("Accou");
}
} // namespace

void accou(const int& nr, FArray<float, 1>& ownmon, FArray<float, 1>& curown,
           FArray<float, 2>& accr, const int& ia, const FArray<float, 1>& ownmax, const int& iown,
           const int& nrown1, const float& cursa, const float& actaf, const int& iresty1) {
    // The contents before the booking, for the problem report only; the buffer is kept between
    // calls so that a booking allocates nothing.
    std::vector<float>& before = scratch.accouBefore;
    if (before.size() < (size_t)std::max(nrown1, 1)) before.resize((size_t)std::max(nrown1, 1));
    for (int i = 1; i <= nrown1; ++i) before[(size_t)i - 1] = curown(iown + i - 1);

    const int last = iown + nrown1 - 1;
    float ct = 0.0f;
    float rest = 0.0f;

    // First pass.
    if (iresty1 > 0) {
        for (int a = iown; a <= last; ++a) {
            float w = 0.0f;
            if (cursa != 0.0f) w = std::max(0.0f, (ownmax(a) - curown(a)) / cursa) * actaf;
            rest += book(a, w, ia, ownmon, curown, accr, ownmax);
            ct += w;
        }
    } else if (iresty1 == 0) {
        float total = 0.0f;
        for (int a = iown; a <= last; ++a) total += ownmax(a);
        for (int a = iown; a <= last; ++a) {
            float w = 0.0f;
            if (total != 0.0f)
                w = std::min(std::max(0.0f, ownmax(a) / total) * actaf, ownmax(a) - curown(a));
            rest += book(a, w, ia, ownmon, curown, accr, ownmax);
            ct += w;
        }
    } else {
        rest = book(iown, actaf, ia, ownmon, curown, accr, ownmax);
        ct = actaf;
    }

    // Second pass: the remainder by the room left.
    float crem = 0.0f;
    if (actaf - ct > 0.1f) {
        crem = actaf - ct;
        for (int a = iown; a <= last; ++a) {
            float w = 0.0f;
            if (rest != 0.0f) w = std::max(0.0f, (ownmax(a) - curown(a)) / rest) * crem;
            book(a, w, ia, ownmon, curown, accr, ownmax);
            ct += w;
        }
    }

    if (actaf - ct > 0.1f) problem(nr, nrown1, actaf, ct, crem, iown, ownmax, curown, before);
}
