// The run kernels of the platform against the plain loops they stand for, in whichever form this
// build has (the suite runs in a build with the SSE2 forms and in one without): lengths around
// the blocks of four, eight and 64, and values that tie (+0 and -0 among them), round,
// are infinite or are no number.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/wide.h"

namespace {
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

bool sameBits(const float& a, const float& b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A run of values with its name for the messages.
struct EdgeRun {
    std::vector<float> v;
    std::string what;
};

// Runs of every length from 0 to 70 drawn from values that tie often, round when summed or are
// edges; in each length one run of them alone, one with a NaN and one with an infinity of either
// sign, one all zeros of both signs.
std::vector<EdgeRun> edgeRuns() {
    const float pool[] = {0.0f,   -0.0f,
                          0.001f, std::nextafter(0.001f, 1.0f),
                          1.0f,   std::nextafter(1.0f, 2.0f),
                          0.1f,   2.5f,
                          -1.0f,  16777216.0f,
                          7.0f};
    constexpr unsigned kPool = sizeof pool / sizeof pool[0];
    unsigned r = 4242u;
    const auto next = [&r]() { return r = r * 1103515245u + 12345u, (r >> 16) & 0x7fff; };
    std::vector<EdgeRun> runs;
    for (int len = 0; len <= 70; ++len)
        for (int variant = 0; variant < 4; ++variant) {
            std::vector<float> v((size_t)len);
            for (float& x : v)
                x = variant == 3 ? (next() % 2 ? 0.0f : -0.0f) : pool[next() % kPool];
            if (len > 0 && variant == 1) v[next() % (unsigned)len] = kNan;
            if (len > 0 && variant == 2) v[next() % (unsigned)len] = next() % 2 ? kInf : -kInf;
            runs.push_back(
                {v, "length " + std::to_string(len) + " variant " + std::to_string(variant)});
        }
    return runs;
}

// Values past the run, which no kernel may touch.
constexpr int kPast = 5;
const float kSentinel = 123.25f;

std::vector<float> withPast(const std::vector<float>& v) {
    std::vector<float> p = v;
    p.resize(v.size() + kPast, kSentinel);
    return p;
}

void expectBits(const std::vector<float>& got, const std::vector<float>& want,
                const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(sameBits(got[i], want[i]))
            << what << " at " << i << ": " << got[i] << " for " << want[i];
}
} // namespace

TEST(WideKernels, SumsAreEachValueOnItsOwn) {
    for (const EdgeRun& run : edgeRuns())
        for (const float d : {0.3f, -0.0f, 1.0f, -kInf}) {
            const int n = (int)run.v.size();
            const std::string what = run.what + " d " + std::to_string(d);
            std::vector<float> sum = withPast(run.v), diff = sum;
            for (int i = 0; i < n; ++i) {
                sum[(size_t)i] = run.v[(size_t)i] + d;
                diff[(size_t)i] = run.v[(size_t)i] - d;
            }
            std::vector<float> p = withPast(run.v), q = p, s = p;
            wide::addEach(p.data(), n, d);
            expectBits(p, sum, what + " add");
            p = withPast(run.v);
            wide::subEach(p.data(), n, d);
            expectBits(p, diff, what + " sub");
            p = q = withPast(run.v);
            wide::addEach(p.data(), q.data(), n, d);
            expectBits(p, sum, what + " add, first of two");
            expectBits(q, sum, what + " add, second of two");
            p = q = s = withPast(run.v);
            wide::addEach(p.data(), q.data(), s.data(), n, d);
            for (const auto* x : {&p, &q, &s}) expectBits(*x, sum, what + " add of three");
            p = q = s = withPast(run.v);
            wide::subEach(p.data(), q.data(), s.data(), n, d);
            for (const auto* x : {&p, &q, &s}) expectBits(*x, diff, what + " sub of three");
        }
}

// A sum above 0 gives +0; a sum of -0 stays -0, a NaN stays NaN.
TEST(WideKernels, SumsHeldAtZeroOrBelow) {
    for (const EdgeRun& run : edgeRuns())
        for (const float d : {0.5f, -0.0f, -1.0f}) {
            const int n = (int)run.v.size();
            std::vector<float> want = withPast(run.v);
            for (int i = 0; i < n; ++i) want[(size_t)i] = std::min(run.v[(size_t)i] + d, 0.0f);
            std::vector<float> p = withPast(run.v);
            wide::addAtMost0(p.data(), n, d);
            expectBits(p, want, run.what + " d " + std::to_string(d));
        }
    // By hand: -0 raised by -0 is -0, which 0 does not replace; 1 lowered to 0.5 is held at +0.
    std::vector<float> z(9, -0.0f);
    wide::addAtMost0(z.data(), 9, -0.0f);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(sameBits(z[(size_t)i], -0.0f)) << i;
    std::vector<float> one(9, 1.0f);
    wide::addAtMost0(one.data(), 9, -0.5f);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(sameBits(one[(size_t)i], 0.0f)) << i;
}

// The future buffer's steps to + cnst * rat * now / days, and the quotients of the records,
// each value on its own in the order written.
TEST(WideKernels, SharesAndQuotientsAreTheFormulasBits) {
    for (int n = 0; n <= 40; ++n) {
        std::vector<float> to((size_t)n + kPast), rat((size_t)n + kPast), days((size_t)n + kPast);
        for (int i = 0; i < n + kPast; ++i) {
            to[(size_t)i] = 0.1f * (float)i;
            rat[(size_t)i] = 1.0f / (float)(i + 3);
            days[(size_t)i] = (float)(28 + i % 4);
        }
        std::vector<float> want = to;
        for (int i = 0; i < n; ++i)
            want[(size_t)i] = to[(size_t)i] + 7.3f * rat[(size_t)i] * 31.0f / days[(size_t)i];
        wide::addShares(to.data(), rat.data(), days.data(), n, 7.3f, 31.0f);
        expectBits(to, want, "shares of " + std::to_string(n));
        // The daily form: the product rounded, then the sum, every value on its own.
        std::vector<float> scaled = to;
        want = to;
        for (int i = 0; i < n; ++i)
            want[(size_t)i] = scaled[(size_t)i] + 0.37f * rat[(size_t)i];
        wide::addScaled(scaled.data(), rat.data(), n, 0.37f);
        expectBits(scaled, want, "scaled shares of " + std::to_string(n));
    }
    for (const EdgeRun& run : edgeRuns()) {
        const int n = (int)run.v.size();
        std::vector<float> one = withPast(run.v), two = one;
        for (int i = 0; i < n; ++i) {
            one[(size_t)i] = run.v[(size_t)i] / 1.9835f;
            two[(size_t)i] = run.v[(size_t)i] / 1.9835f / 31.0f;
        }
        std::vector<float> p = withPast(run.v);
        wide::divideEach(p.data(), n, 1.9835f);
        expectBits(p, one, run.what + " by one");
        p = withPast(run.v);
        wide::divideEach(p.data(), n, 1.9835f, 31.0f);
        expectBits(p, two, run.what + " by two");
    }
}

// The first least by the strict test (of equal values the first, either zero the same), none
// when a value is no number; the first value below a limit (a NaN never is, nor -0 below +0).
TEST(WideKernels, SearchesFindWhatThePlainLoopFinds) {
    for (const EdgeRun& run : edgeRuns()) {
        const int n = (int)run.v.size();
        const float* p = run.v.data();
        int want = n >= 1 ? 0 : -1;
        for (int k = 0; k < n; ++k) {
            if (std::isnan(p[k])) {
                want = -1;
                break;
            }
            if (p[k] < p[want]) want = k;
        }
        EXPECT_EQ(wide::firstLeast(p, n), want) << run.what;
        for (const float limit : {0.0f, -0.0f, 0.001f, 1.0f, kInf, kNan}) {
            int below = n;
            for (int k = n - 1; k >= 0; --k)
                if (p[k] < limit) below = k;
            EXPECT_EQ(wide::firstBelow(p, n, limit), below) << run.what << " limit " << limit;
        }
    }
    const float v[] = {1.0f, -1.0f};
    EXPECT_EQ(wide::firstBelow(v, 0, 0.0f), 0);
    EXPECT_EQ(wide::firstBelow(v, -3, 0.0f), -3);
}

// The kernels of stamps, keys and places, against their loops on values around the limit.
TEST(WideKernels, StampsKeysAndPlaces) {
    unsigned r = 99u;
    const auto next = [&r]() { return r = r * 1103515245u + 12345u, (r >> 16) & 0x7fff; };
    constexpr int kShift = 5;
    for (int len = 0; len <= 70; ++len)
        for (int round = 0; round < 6; ++round) {
            const std::string what =
                "length " + std::to_string(len) + " round " + std::to_string(round);
            // Stamps of generations 6 to 8 with low bits of every kind; the first of gen 7 looked
            // for from every start.
            std::vector<unsigned> stamp((size_t)len + 2);
            for (unsigned& s : stamp) s = (6u + next() % (round % 3 + 1)) << kShift | next() % 32u;
            for (int a = 1; a <= len + 1; ++a) {
                int want = len + 1;
                for (int y = len; y >= a; --y)
                    if (stamp[(size_t)y] >> kShift == 7u) want = y;
                EXPECT_EQ(wide::firstStamped(stamp.data(), a, len, 7u, kShift), want)
                    << what << " from " << a;
            }
            // Keys of the slots of a block (at most 64) at, below and above d, the least and the
            // largest among them.
            if (len <= 64) {
                std::vector<int> key((size_t)len);
                const int d = round == 5 ? std::numeric_limits<int>::max() - 1 : 40;
                for (int& k : key) {
                    const unsigned c = next() % 5;
                    k = c == 0   ? d
                        : c == 1 ? d + 1
                        : c == 2 ? std::numeric_limits<int>::min()
                        : c == 3 ? std::numeric_limits<int>::max()
                                 : (int)(next() % 80) - 20;
                }
                std::uint64_t want = 0;
                for (int i = 0; i < len; ++i)
                    if (key[(size_t)i] <= d) want |= std::uint64_t{1} << i;
                EXPECT_EQ(wide::keysAtMost(key.data(), len, d), want) << what;
            }
            // Place ranges, some holding ti = 50 and some not, each within or outside 40..60.
            std::vector<int> tin((size_t)len), tout((size_t)len);
            for (int i = 0; i < len; ++i) {
                tin[(size_t)i] = 30 + (int)(next() % 40);
                tout[(size_t)i] = tin[(size_t)i] + (int)(next() % 25) - 2;
            }
            for (int from = 0; from <= len + 1; ++from) {
                int want = len;
                for (int k = len - 1; k >= from; --k)
                    if (tin[(size_t)k] <= 50 && 50 <= tout[(size_t)k] && 40 <= tin[(size_t)k] &&
                        tin[(size_t)k] <= 60)
                        want = k;
                EXPECT_EQ(wide::nextAround(tin.data(), tout.data(), from, len, 50, 40, 60), want)
                    << what << " from " << from;
            }
            // A fill leaves what lies past it.
            std::vector<unsigned> fill((size_t)len + kPast, 3u);
            wide::fillEach(fill.data(), len, 0xfffffff0u);
            for (int i = 0; i < len + kPast; ++i)
                EXPECT_EQ(fill[(size_t)i], i < len ? 0xfffffff0u : 3u) << what << " at " << i;
        }
}

// The comparison of a copy with the values now, one change at every place around the blocks with
// another change after it: the copy takes every change; a change is looked at unless it stays
// above 0.001 or stays 0 (a -0 for a +0 is copied, not looked at).
TEST(WideKernels, TheComparisonLooksAtTheChangesThatMatter) {
    const struct {
        float was, now;
        bool looked;
    } kinds[] = {
        {5.0f, 6.0f, false}, {0.0f, -0.0f, false},     {-0.0f, 0.0f, false},   {0.0f, 3.0f, true},
        {3.0f, 0.0f, true},  {0.0005f, 0.0007f, true}, {0.001f, 0.002f, true}, {kNan, 1.0f, true},
        {1.0f, kNan, true},  {kNan, -kNan, true},      {-1.0f, -2.0f, true},   {kInf, 2.0f, false},
    };
    for (const auto& kind : kinds)
        for (int n = 1; n <= 70; ++n)
            for (int at = 0; at < n; ++at) {
                std::vector<float> copy((size_t)n, 2.0f), now((size_t)n, 2.0f);
                copy[(size_t)at] = kind.was;
                now[(size_t)at] = kind.now;
                if (at + 1 < n) now[(size_t)n - 1] = 0.0f; // looked at
                std::vector<int> look((size_t)n, -1);
                std::vector<float> was((size_t)n, -1.0f);
                const int c =
                    wide::copyChanges(copy.data(), now.data(), n, look.data(), was.data());
                const std::string what =
                    "length " + std::to_string(n) + " at " + std::to_string(at);
                expectBits(copy, now, what);
                std::vector<int> expected;
                if (kind.looked) expected.push_back(at);
                if (at + 1 < n) expected.push_back(n - 1);
                ASSERT_EQ(c, (int)expected.size()) << what;
                for (int k = 0; k < c; ++k) EXPECT_EQ(look[(size_t)k], expected[(size_t)k]) << what;
                if (kind.looked) {
                    EXPECT_TRUE(sameBits(was[0], kind.was)) << what;
                }
                if (at + 1 < n) {
                    EXPECT_TRUE(sameBits(was[(size_t)c - 1], 2.0f)) << what;
                }
            }
    // Runs of edge values against copies of other runs: every change in order.
    const std::vector<EdgeRun> runs = edgeRuns();
    for (size_t j = 4; j < runs.size(); ++j) {
        const std::vector<float>& now = runs[j].v;
        std::vector<float> copy = runs[j - 4].v; // the same length, other values
        copy.resize(now.size(), 0.0f);
        std::vector<int> wantLook;
        std::vector<float> wantWas;
        for (size_t k = 0; k < now.size(); ++k) {
            const float a = copy[k], b = now[k];
            if (sameBits(a, b) || (a > 0.001f && b > 0.001f) || (a == 0.0f && b == 0.0f)) continue;
            wantLook.push_back((int)k);
            wantWas.push_back(a);
        }
        const int n = (int)now.size();
        std::vector<int> look((size_t)n + 1, -1);
        std::vector<float> was((size_t)n + 1, -1.0f);
        const int c = wide::copyChanges(copy.data(), now.data(), n, look.data(), was.data());
        expectBits(copy, now, runs[j].what);
        ASSERT_EQ(c, (int)wantLook.size()) << runs[j].what;
        for (int k = 0; k < c; ++k) {
            EXPECT_EQ(look[(size_t)k], wantLook[(size_t)k]) << runs[j].what;
            EXPECT_TRUE(sameBits(was[(size_t)k], wantWas[(size_t)k])) << runs[j].what;
        }
    }
}
