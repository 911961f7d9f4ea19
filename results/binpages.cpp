// BinPages: the block reads of a result file by a report that pages through its items (see
// results.h). A run holds as many items as fit in kRunBytes with every step of the report; the
// records of a step lie side by side in the file, so a step's part of the run is one read, and a
// run of every item is the file's stretch of the report, read at once.
#include "results.h"

#include <algorithm>
#include <cstring>

namespace {
// The run's buffer is the largest block a report holds: at the limits it was half the memory
// of the whole run at 32 MB. At 8 MB a step's part of a run is still some thousands of bytes
// (50 items of 130 bytes over 100 years of months), so the reads stay large.
constexpr long long kRunBytes = 8ll << 20;
} // namespace

long long binFirstStep(const int& iyfirst, const int& iys, const bool& daily) {
    const long long m = ((long long)iys - iyfirst) * 12;
    return daily ? m * 31 : m;
}

long long binLastStep(const int& iyfirst, const int& iye, const bool& daily) {
    const long long m = ((long long)iye - iyfirst) * 12 + 11;
    return daily ? m * 31 + 30 : m;
}

BinPages::BinPages(const int& nf, const int& numtop, const int& nper, const long long& first,
                   const long long& last)
    : nf_(nf), numtop_(numtop), nper_(nper), first_(first), last_(last) {
    recl_ = io::recordLength(nf);
    off_ = writePlain() || recl_ <= 0 || nper_ < 1 || first_ < 0 || last_ < first_;
}

bool BinPages::load(const int& k) {
    // A run that answered fewer reads than a quarter of its records was not worth reading: the
    // items are taken out of order, and the reads go one by one from now on.
    const long long steps = last_ - first_ + 1;
    if (count_ > 0 && served_ * 4 < (long long)count_ * steps) {
        off_ = true;
        std::vector<char>().swap(buf_);
        return false;
    }
    const long long perItem = steps * recl_;
    const int fit = (int)std::max(1ll, std::min<long long>(kRunBytes / perItem, nper_));
    k0_ = k;
    count_ = std::min(fit, nper_ - k + 1);
    served_ = 0;
    epoch_ = io::directEpoch();
    const size_t stepBytes = (size_t)count_ * (size_t)recl_;
    buf_.resize(stepBytes * (size_t)steps);
    whole_.assign((size_t)steps, 0);
    const long long firstRec = (long long)numtop_ + first_ * nper_ + k0_;
    if (firstRec + steps * nper_ > 0x7fffffffll) {
        off_ = true;
        return false;
    }
    if (count_ == nper_) {
        int got = 0;
        if (io::readRecBlock(nf_, (int)firstRec, (int)(steps * nper_), buf_.data(), got) !=
            IoStat::Ok)
            return false;
        for (long long s = 0; s < steps && (s + 1) * nper_ <= got; ++s) whole_[(size_t)s] = 1;
    } else {
        for (long long s = 0; s < steps; ++s) {
            int got = 0;
            if (io::readRecBlock(nf_, (int)(firstRec + s * nper_), count_,
                                 buf_.data() + (size_t)s * stepBytes, got) != IoStat::Ok)
                return false;
            if (got < count_) break;
            whole_[(size_t)s] = 1;
        }
    }
    return true;
}

IoStat BinPages::read(const int& rec, FArray<float, 1>& dat, const int& n) {
    const long long r = (long long)rec - numtop_ - 1;
    if (off_ || rec < 1 || r < 0 || n < 0 || (long long)n * 4 > recl_ || dat.lbound() != 1 ||
        dat.extent() < n)
        return binRead(nf_, rec, dat, n);
    const long long step = r / nper_;
    const int k = (int)(r % nper_) + 1;
    if (step < first_ || step > last_) return binRead(nf_, rec, dat, n);
    if (count_ == 0 || k < k0_ || k >= k0_ + count_ || epoch_ != io::directEpoch()) {
        if (!load(k)) {
            count_ = 0;
            return binRead(nf_, rec, dat, n);
        }
    }
    const long long s = step - first_;
    if (!whole_[(size_t)s]) return binRead(nf_, rec, dat, n);
    ++served_;
    const char* p = buf_.data() + ((size_t)s * (size_t)count_ + (size_t)(k - k0_)) * (size_t)recl_;
    std::memcpy(dat.data(), p, (size_t)n * sizeof(float));
    return IoStat::Ok;
}
