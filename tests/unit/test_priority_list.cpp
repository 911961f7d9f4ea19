// The priority list of water rights and operating rules: the tolerant, stable priority order
// (somnmy) and the list of kinds and indexes built from the right tables (rigsor).
#include "support.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "control/control.h"
#include "input/input.h"

using testsupport::ModelTest;

namespace {
using testsupport::has;

const double kTol = static_cast<double>(1.0e-6f); // 9.999999974752427e-7
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();


// The order's definition, kept here only as the reference to check against: an exchange sort
// from the end of the list toward its front whose passes stop one position after the front-most
// exchange of the pass before. Returns the 1-based permutation.
std::vector<int> exchangeSort(const std::vector<double>& rwr) {
    const int n = (int)rwr.size();
    std::vector<int> l(n + 1);
    for (int i = 1; i <= n; ++i) l[i] = i;
    int c = n;
    while (c >= 2) {
        int b = c;
        for (int e = 1; e <= c - 1; ++e) {
            const int p = n - e;
            if (rwr[l[p + 1] - 1] - rwr[l[p] - 1] < -9.999999974752427e-7) {
                std::swap(l[p], l[p + 1]);
                b = e;
            }
        }
        if (b == c) break;
        c = b;
    }
    return std::vector<int>(l.begin() + 1, l.end());
}

// somnmy on a list of numbers; l beyond n is preset to -7 and must stay so.
std::vector<int> runSomnmy(const std::vector<double>& values, int extra = 3) {
    const int n = (int)values.size();
    const int len = n + extra;
    FArray<double, 1> rwr;
    FArray<int, 1> l;
    rwr.dimension("rwr", len);
    l.dimension("l", len);
    l.fill(-7);
    for (int i = 1; i <= n; ++i) rwr(i) = values[i - 1];
    somnmy(rwr, l, n, len);
    for (int i = n + 1; i <= len; ++i) EXPECT_EQ(l(i), -7) << "l(" << i << ") written";
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(std::memcmp(&rwr(i), &values[i - 1], sizeof(double)), 0) << "rwr reordered";
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) out.push_back(l(i));
    return out;
}

// ---- somnmy: hand-worked cases -----------------------------------------------------------------

struct SortCase {
    const char* what;
    std::vector<double> values;
    std::vector<int> order;
};

TEST(PriorityOrder, HandWorkedCases) {
    const double u = 1.0e-6;
    const std::vector<SortCase> cases = {
        {"empty list", {}, {}},
        {"one entry", {5.0}, {1}},
        {"distinct numbers sort ascending", {100.0, 50.0, 75.0}, {2, 3, 1}},
        {"reversed list", {3.0, 2.0, 1.0}, {3, 2, 1}},
        {"exact ties keep their order", {7.0, 7.0, 7.0}, {1, 2, 3}},
        {"within 0.0000005 keeps file order", {30000.0, 30000.0000005}, {1, 2}},
        {"smaller by 0.00001 moves ahead", {30000.0, 29999.99999}, {2, 1}},
        {"larger within the tolerance stays behind", {30000.0000005, 30000.0}, {1, 2}},
        {"difference exactly the threshold stays", {kTol, 0.0}, {1, 2}},
        {"difference just above the threshold swaps", {std::nextafter(kTol, 1.0), 0.0}, {2, 1}},
        // Each neighbour within the tolerance: nothing moves although 0 < 1.6e-6 - 1e-6.
        {"chain 1.6e-6, 0.8e-6, 0 keeps its order", {1.6 * u, 0.8 * u, 0.0}, {1, 2, 3}},
        // Pass 1: 0 passes 1.6 and 2.5; pass 2: 1.6 is within the tolerance of 2.5.
        {"chain after a move: 2.5e-6, 1.6e-6, 0", {2.5 * u, 1.6 * u, 0.0}, {3, 1, 2}},
        // Pass 1 moves 1.8 ahead of 5; 0.9 and then 0 follow it but 0 stays behind 1.8.
        {"chain behind the front: 5e-6, 1.8e-6, 0.9e-6, 0",
         {5.0 * u, 1.8 * u, 0.9 * u, 0.0},
         {2, 3, 4, 1}},
        {"ties among distinct groups", {2.0, 1.0, 2.0, 1.0, 0.5}, {5, 2, 4, 1, 3}},
        // Every comparison with a NaN is false: it passes nothing and nothing passes it.
        {"NaN holds its place", {2.0, kNaN, 1.0}, {1, 2, 3}},
        {"NaN at the front", {kNaN, 2.0, 1.0}, {1, 3, 2}},
        {"infinities", {kInf, 1.0, -kInf}, {3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runSomnmy(c.values), c.order);
        EXPECT_EQ(exchangeSort(c.values), c.order) << "reference disagrees with the hand result";
    }
}

// ---- somnmy against the exchange sort on random lists full of near-ties -----------------------

// Numbers of one random list; the kinds put many neighbours within the tolerance of each other:
// 0 chains near 0; 1 chains at a large number; 2 long drifting chains; 3 exact ties in distinct
// groups; 4 two spacings mixed; 5 a descending run with noise; 6 near-ties with NaN and infinities.
std::vector<double> randomList(std::mt19937& gen, int n, int kind) {
    std::vector<double> v(n);
    std::uniform_int_distribution<int> small(0, 12), wide(0, 400), coin(0, 9);
    for (int i = 0; i < n; ++i) {
        const int k = coin(gen);
        const double s = small(gen);
        if (kind == 0) v[i] = s * 0.4e-6;
        if (kind == 1) v[i] = 30000.0 + s * 0.3e-6;
        if (kind == 2) v[i] = 1.0e4 + wide(gen) * 0.45e-6;
        if (kind == 3) v[i] = s;
        if (kind == 4) v[i] = k < 5 ? s * 1.1e-6 : s * 0.6e-6;
        if (kind == 5) v[i] = 12345.0 + (n - i) * 0.7e-6 + s * 0.1e-6;
        if (kind == 6) v[i] = k == 0 ? kNaN : k == 1 ? kInf : k == 2 ? -kInf : s * 0.5e-6;
    }
    return v;
}

TEST(PriorityOrder, AgreesWithTheExchangeSortOnRandomNearTies) {
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<int> size(0, 70);
    int checked = 0;
    for (int kind = 0; kind <= 6; ++kind) {
        for (int trial = 0; trial < 1500; ++trial) {
            const int n = trial < 100 ? trial % 9 : size(gen);
            const auto v = randomList(gen, n, kind);
            const auto want = exchangeSort(v);
            const auto got = runSomnmy(v, 0);
            ASSERT_EQ(got, want) << "kind " << kind << " trial " << trial << " n " << n;
            ++checked;
        }
        for (int n : {257, 1000, 2048, 2049}) {
            const auto v = randomList(gen, n, kind);
            ASSERT_EQ(runSomnmy(v, 0), exchangeSort(v)) << "kind " << kind << " n " << n;
        }
    }
    EXPECT_EQ(checked, 7 * 1500);
}

// Every list of length up to 6 over numbers 0.6e-6 apart (neighbours within the tolerance, next
// but one beyond it) and over an uneven spacing.
TEST(PriorityOrder, AgreesWithTheExchangeSortOnAllShortLists) {
    const std::vector<std::vector<double>> alphabets = {
        {0.0, 0.6e-6, 1.2e-6, 1.8e-6, 2.4e-6, 3.0e-6},
        {5.0, 5.0 + 0.4e-6, 5.0 + 0.8e-6, 5.0 + 1.1e-6, 5.0 + 1.5e-6, 5.0 + 2.2e-6}};
    for (const auto& a : alphabets) {
        const int k = (int)a.size();
        for (int n = 0; n <= 6; ++n) {
            std::vector<int> digit(n, 0);
            for (;;) {
                std::vector<double> v(n);
                for (int i = 0; i < n; ++i) v[i] = a[digit[i]];
                ASSERT_EQ(runSomnmy(v, 0), exchangeSort(v)) << "n " << n;
                int i = 0;
                while (i < n && ++digit[i] == k) digit[i++] = 0;
                if (i == n) break;
            }
        }
    }
}

// ---- rigsor -------------------------------------------------------------------------------------

struct Rights {
    std::vector<double> frr, rsr, dvr, opr, dvrw;
};
using List = std::vector<std::pair<int, int>>;

class PriorityList : public ModelTest {
  protected:
    // Stores the rights as the water right input leaves them, presets the list to -1.
    void load(const Rights& r) {
        ind.numfrr = (int)r.frr.size();
        ind.numrsr = (int)r.rsr.size();
        ind.numdvr = (int)r.dvr.size();
        ind.numpwr = 0;
        ind.numopr = (int)r.opr.size();
        wel.numdvrw = (int)r.dvrw.size();
        for (int i = 1; i <= ind.numfrr; ++i) right.rfrnk(i) = r.frr[i - 1];
        for (int i = 1; i <= ind.numrsr; ++i) right.rrsnk(i) = r.rsr[i - 1];
        for (int i = 1; i <= ind.numdvr; ++i) right.rdvnk(i) = r.dvr[i - 1];
        for (int i = 1; i <= ind.numopr; ++i) right.ropnk(i) = r.opr[i - 1];
        for (int i = 1; i <= wel.numdvrw; ++i) welr.rdvnkw(i) = r.dvrw[i - 1];
        ind.ntorig = ind.numfrr + ind.numrsr + ind.numdvr + ind.numopr + wel.numdvrw;
        sy2.nwrord.fill(-1);
    }
    List list() const {
        List out;
        for (int n = 1; n <= ind.ntorig; ++n) out.push_back({sy2.nwrord(1, n), sy2.nwrord(2, n)});
        return out;
    }
    void expectUntouchedFrom(int first) const {
        for (int n = first; n <= std::min(first + 3, ind.maxnwr); ++n) {
            EXPECT_EQ(sy2.nwrord(1, n), -1) << n;
            EXPECT_EQ(sy2.nwrord(2, n), -1) << n;
        }
    }
    void expectStop(const std::string& logText) {
        EXPECT_TRUE(has(log(), logText)) << log();
        expectStoppedIn("Rigsor", log());
    }
};

struct ListCase {
    const char* what;
    Rights rights;
    List want;
};

TEST_F(PriorityList, KindsIndexesAndOrder) {
    const double u = 1.0e-6;
    const std::vector<ListCase> cases = {
        {"no rights", {}, {}},
        {"one well right", {{}, {}, {}, {}, {4.0}}, {{6, 1}}},
        {"instream 100, diversion 50, rule 75",
         {{100.0}, {}, {50.0}, {75.0}, {}},
         {{3, 1}, {5, 1}, {1, 1}}},
        {"diversions within 0.0000005 keep file order",
         {{}, {}, {30000.0, 30000.0000005}, {}, {}},
         {{3, 1}, {3, 2}}},
        {"diversion smaller by 0.00001 moves ahead",
         {{}, {}, {30000.0, 29999.99999}, {}, {}},
         {{3, 2}, {3, 1}}},
        {"reservoir before diversion", {{}, {12345.0}, {12345.0}, {}, {}}, {{2, 1}, {3, 1}}},
        {"diversion before well", {{}, {}, {12345.0}, {}, {12345.0}}, {{3, 1}, {6, 1}}},
        {"right before rule", {{500.0}, {}, {}, {500.0}, {}}, {{1, 1}, {5, 1}}},
        {"rule before well", {{}, {}, {}, {500.0}, {500.0}}, {{5, 1}, {6, 1}}},
        {"equal numbers: kind order, then file order",
         {{9.0, 9.0}, {9.0}, {9.0, 9.0}, {9.0}, {9.0, 9.0}},
         {{1, 1}, {1, 2}, {2, 1}, {3, 1}, {3, 2}, {5, 1}, {6, 1}, {6, 2}}},
        {"chain across kinds keeps its order",
         {{1.6 * u}, {0.8 * u}, {0.0}, {}, {}},
         {{1, 1}, {2, 1}, {3, 1}}},
        {"mixed kinds and ties",
         {{20.0, 5.0}, {10.0}, {15.0, 1.0, 20.0}, {5.0}, {1.0}},
         {{3, 2}, {6, 1}, {1, 2}, {5, 1}, {2, 1}, {3, 1}, {1, 1}, {3, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.rights);
        rigsor(ind.maxnwr);
        EXPECT_EQ(list(), c.want);
        expectUntouchedFrom(ind.ntorig + 1);
        EXPECT_EQ(screen, "");
    }
}

TEST_F(PriorityList, SwitchedOffRightsKeepTheirPlace) {
    load({{3.0}, {2.0}, {1.0}, {}, {0.5}});
    ifr.iifrsw(1) = 0;
    rs3.irsrsw(1) = 0;
    dv3.idvrsw(1) = 0;
    wel.idvrsww(1) = 0;
    rigsor(ind.maxnwr);
    EXPECT_EQ(list(), (List{{6, 1}, {3, 1}, {2, 1}, {1, 1}}));
}

// The power-right count is not part of the list: no entry of kind 4 even when it is set.
TEST_F(PriorityList, NoPowerEntries) {
    load({{2.0}, {}, {1.0}, {}, {}});
    ind.numpwr = 3;
    rigsor(ind.maxnwr);
    EXPECT_EQ(list(), (List{{3, 1}, {1, 1}}));
}

// A full list: 6500 diversion rights and 8491 well rights with the distinct whole numbers
// (7919 j) mod 14991 for entry j; 7919 and 14991 = 3 * 19 * 263 have no common factor, so the
// numbers are 0..14990 once each and entry j stands at list position ((7919 j) mod 14991) + 1.
TEST_F(PriorityList, FullListIsAcceptedAndSortedQuickly) {
    ASSERT_EQ(ind.maxnwr, 14991);
    Rights r;
    std::vector<std::pair<int, int>> entry(14991 + 1);
    for (int j = 1; j <= 14991; ++j) {
        const double v = (double)((7919LL * j) % 14991);
        if (j <= 6500) {
            r.dvr.push_back(v);
            entry[j] = {3, j};
        } else {
            r.dvrw.push_back(v);
            entry[j] = {6, j - 6500};
        }
    }
    load(r);
    ASSERT_EQ(ind.ntorig, 14991);
    const auto t0 = std::chrono::steady_clock::now();
    rigsor(ind.maxnwr);
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(sec, 0.25);
    List want(14991);
    for (int j = 1; j <= 14991; ++j) want[(7919LL * j) % 14991] = entry[j];
    EXPECT_EQ(list(), want);
}

// The worst inputs of an exchange sort, at full length: the numbers falling through the list,
// and a long list of near-ties; the second is checked against the exchange sort as well.
TEST_F(PriorityList, FullListOfNearTiesMatchesTheExchangeSort) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> step(0, 40);
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        Rights r;
        for (int j = 1; j <= 14991; ++j) {
            const double v = variant == 0 ? 50000.0 - j : 20000.0 + step(gen) * 0.35e-6;
            if (j <= 2241)
                r.frr.push_back(v);
            else if (j <= 2241 + 351)
                r.rsr.push_back(v);
            else if (j <= 2241 + 351 + 6500)
                r.dvr.push_back(v);
            else if (j <= 2241 + 351 + 6500 + 3701)
                r.opr.push_back(v);
            else
                r.dvrw.push_back(v);
        }
        load(r);
        ASSERT_EQ(ind.ntorig, 14991);
        const auto t0 = std::chrono::steady_clock::now();
        rigsor(ind.maxnwr);
        const double sec =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_LT(sec, 0.25);

        std::vector<double> all;
        List at;
        const std::vector<double>* tables[5] = {&r.frr, &r.rsr, &r.dvr, &r.opr, &r.dvrw};
        const int kinds[5] = {1, 2, 3, 5, 6};
        for (int k = 0; k < 5; ++k)
            for (int i = 1; i <= (int)tables[k]->size(); ++i) {
                all.push_back((*tables[k])[i - 1]);
                at.push_back({kinds[k], i});
            }
        List want;
        if (variant == 0) {
            for (int j = 14991; j >= 1; --j) want.push_back(at[j - 1]);
        } else {
            for (int p : exchangeSort(all)) want.push_back(at[p - 1]);
        }
        EXPECT_EQ(list(), want);
    }
}

TEST_F(PriorityList, OneEntryTooManyStops) {
    Rights r;
    r.dvr.assign(6500, 1.0);
    r.dvrw.assign(8492, 2.0);
    load(r);
    ASSERT_EQ(ind.ntorig, 14992);
    EXPECT_THROW(rigsor(ind.maxnwr), RunStop);
    expectStop("  Rigsor; Problem. Too many water rights and operating rules =    14992 Maximum ="
               "    14991\n");
    EXPECT_EQ(sy2.nwrord(1, 1), -1);
}

TEST_F(PriorityList, CountsThatDisagreeWithTheTotalStop) {
    struct Bad {
        const char* what;
        int ntorig, numdvr;
        const char* field; // ntorig as written (i8)
    };
    const std::vector<Bad> cases = {{"total too small", 2, 3, "       2"},
                                    {"total too large", 4, 3, "       4"},
                                    {"negative count", -1, -1, "      -1"}};
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.what);
        load({{}, {}, {1.0, 2.0, 3.0}, {}, {}});
        ind.numdvr = b.numdvr;
        ind.ntorig = b.ntorig;
        EXPECT_THROW(rigsor(ind.maxnwr), RunStop);
        expectStop(
            std::string("  Rigsor; Problem. The number of water rights and operating rules = ") +
            b.field + "\n");
        EXPECT_EQ(sy2.nwrord(1, 1), -1);
        screen.clear();
    }
}

} // namespace
