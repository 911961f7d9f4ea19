// Arrays of the model state: fixed bounds set once, first index fastest, every index checked.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "platform/ioitem.h"
#include "platform/pages.h"
#include "platform/runtime.h"

// Bounds of one dimension; a plain number n means 1:n.
struct Dim {
    int lo, hi;
    Dim(int n) : lo(1), hi(n) {}
    Dim(int l, int h) : lo(l), hi(h) {}
};

template <class T, int R> class FArray {
    static_assert(R >= 1 && R <= 4);

  public:
    FArray() = default;
    FArray(const FArray&) = delete;
    FArray& operator=(const FArray&) = delete;
    ~FArray() { release(); }

    // Sets the bounds and provides the storage, every element zero (texts blank). A large numeric
    // table gets its own zero pages (platform/pages.h), so memory is used only where values are
    // written, at every dimensioning and clear alike.
    template <class... D> void dimension(const char* name, D... dims) {
        static_assert(sizeof...(D) == R, "one bound per dimension");
        release();
        name_ = name;
        const Dim ds[R] = {Dim(dims)...};
        std::size_t n = 1;
        for (int k = 0; k < R; ++k) {
            lo_[k] = ds[k].lo;
            ext_[k] = ds[k].hi - ds[k].lo + 1;
            if (ext_[k] < 0) ext_[k] = 0;
            stride_[k] = (std::ptrdiff_t)n;
            n *= (std::size_t)ext_[k];
        }
        size_ = n;
        mapped_ = std::is_arithmetic_v<T> && n * sizeof(T) >= kLargeTableBytes;
        void* p = mapped_ ? mapZeroPages(n * sizeof(T)) : std::calloc(n ? n : 1, sizeof(T));
        if (!p) runtimeError(std::string("Allocation failed for array '") + name + "'");
        d_ = static_cast<T*>(p);
        if constexpr (!std::is_arithmetic_v<T>)
            for (std::size_t i = 0; i < n; ++i) new (d_ + i) T();
    }

    // Every element back to zero (texts blank). A large numeric table hands its pages back
    // instead of being written over, so clearing it costs no memory.
    void clear() {
        if constexpr (std::is_arithmetic_v<T>) {
            if (mapped_ && rezeroPages(d_, size_ * sizeof(T))) return;
            if (size_) std::memset(static_cast<void*>(d_), 0, size_ * sizeof(T));
        } else {
            for (std::size_t i = 0; i < size_; ++i) d_[i] = T();
        }
    }
    void fill(const T& v) {
        for (std::size_t i = 0; i < size_; ++i) d_[i] = v;
    }

    template <class... I> T& operator()(I... idx) {
        static_assert(sizeof...(I) == R, "one index per dimension");
        return d_[offset(idx...)];
    }
    template <class... I> const T& operator()(I... idx) const {
        static_assert(sizeof...(I) == R, "one index per dimension");
        return d_[offset(idx...)];
    }

    // Runs for I/O lists: elements i1..i2 of a one-dimensional array; of the first index with the
    // others fixed; of the second index with the others fixed.
    IoRun<T> seq(int i1, int i2) {
        static_assert(R == 1);
        if (i2 < i1) return run(nullptr, 0, 1);
        (void)(*this)(i2);
        return run(&(*this)(i1), i2 - i1 + 1, 1);
    }
    template <class... J> IoRun<T> seq1(int i1, int i2, J... rest) {
        static_assert(sizeof...(J) == R - 1);
        if (i2 < i1) return run(nullptr, 0, 1);
        (void)(*this)(i2, rest...);
        return run(&(*this)(i1, rest...), i2 - i1 + 1, 1);
    }
    template <class... J> IoRun<T> seq2(int i, int j1, int j2, J... rest) {
        static_assert(sizeof...(J) == R - 2);
        if (j2 < j1) return run(nullptr, 0, stride_[1]);
        (void)(*this)(i, j2, rest...);
        return run(&(*this)(i, j1, rest...), j2 - j1 + 1, stride_[1]);
    }

    int lbound(int k = 1) const { return lo_[k - 1]; }
    int ubound(int k = 1) const { return lo_[k - 1] + ext_[k - 1] - 1; }
    int extent(int k = 1) const { return ext_[k - 1]; }
    // Whether index i lies within dimension k.
    bool within(const int& i, int k = 1) const { return i >= lbound(k) && i <= ubound(k); }
    std::size_t size() const { return size_; }
    T* data() { return d_; }
    const T* data() const { return d_; }
    const char* name() const { return name_; }

  private:
    static IoRun<T> run(T* p, int n, std::ptrdiff_t s) { return IoRun<T>{p, n, s}; }

    template <class... I> std::ptrdiff_t offset(I... idx) const {
        const long ix[R] = {(long)idx...};
        std::ptrdiff_t off = 0;
        for (int k = 0; k < R; ++k) {
            long rel = ix[k] - lo_[k];
            if ((unsigned long)rel >= (unsigned long)ext_[k])
                arrayBoundsError(name_, k + 1, ix[k], lo_[k], lo_[k] + ext_[k] - 1);
            off += rel * stride_[k];
        }
        return off;
    }

    void release() {
        if (!d_) return;
        if constexpr (!std::is_arithmetic_v<T>)
            for (std::size_t i = 0; i < size_; ++i) d_[i].~T();
        if (mapped_)
            unmapPages(d_, size_ * sizeof(T));
        else
            std::free(d_);
        d_ = nullptr;
        size_ = 0;
        mapped_ = false;
    }

    T* d_ = nullptr;
    const char* name_ = "(not dimensioned)";
    int lo_[R] = {};
    int ext_[R] = {};
    std::ptrdiff_t stride_[R] = {};
    std::size_t size_ = 0;
    bool mapped_ = false; // storage from mapZeroPages
};

// A small fixed-size array with 1-based, checked indexes (local stamps, work vectors).
template <class T, int N> struct FVec {
    T v[N] = {};
    T& operator()(int i) {
        if ((unsigned)(i - 1) >= (unsigned)N) arrayBoundsError("(local)", 1, i, 1, N);
        return v[i - 1];
    }
    const T& operator()(int i) const {
        if ((unsigned)(i - 1) >= (unsigned)N) arrayBoundsError("(local)", 1, i, 1, N);
        return v[i - 1];
    }
    IoRun<T> seq(int i1, int i2) {
        if (i2 < i1) return IoRun<T>{nullptr, 0, 1};
        (void)(*this)(i2);
        return IoRun<T>{&(*this)(i1), i2 - i1 + 1, 1};
    }
};
