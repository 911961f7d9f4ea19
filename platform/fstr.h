// Fixed-length, blank-padded texts with 1-based, bounds-checked character positions.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "runtime.h"

namespace fstr_detail {
// Blank-padded comparison: the shorter text counts as if filled with blanks.
inline bool paddedEqual(std::string_view a, std::string_view b) {
    // After the swap `a` is the longer text, so memcmp stays within both and only the tail of `a`
    // is left to test: "ab" equals "ab  " but not "ab x".
    if (a.size() < b.size()) std::swap(a, b);
    if (std::memcmp(a.data(), b.data(), b.size()) != 0) return false;
    for (size_t i = b.size(); i < a.size(); ++i)
        if (a[i] != ' ') return false;
    return true;
}
// -1, 0, 1 like a Fortran character comparison (blank padding of the shorter side).
inline int paddedCompare(std::string_view a, std::string_view b) {
    // Runs over the longer length, and the shorter side reads as blanks past its end. So "ab"
    // against "ab\t" compares a blank (32) with a tab (9) and gives 1, although "ab" is the
    // shorter text.
    size_t n = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes above 127 sort after ASCII whether or not plain char is
        // signed.
        unsigned char ca = i < a.size() ? (unsigned char)a[i] : ' ';
        unsigned char cb = i < b.size() ? (unsigned char)b[i] : ' ';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}
} // namespace fstr_detail

// Length without trailing blanks.
inline int lenTrim(std::string_view s) {
    // Only blanks are dropped; a trailing tab or carriage return counts as text. An empty or
    // all-blank text gives 0.
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return (int)n;
}
// The text without trailing blanks.
inline std::string_view trimRight(std::string_view s) { return s.substr(0, (size_t)lenTrim(s)); }
// 1-based position of the first occurrence of `what` in `s`, 0 when absent.
inline int findex(std::string_view s, std::string_view what) {
    // An empty `what` is found at once and gives 1, even in an empty `s`.
    size_t p = s.find(what);
    return p == std::string_view::npos ? 0 : (int)p + 1;
}
// 1-based position of the last occurrence of `what` in `s`, 0 when absent.
inline int findexBack(std::string_view s, std::string_view what) {
    // An empty `what` matches past the last character and gives the length plus 1.
    size_t p = s.rfind(what);
    return p == std::string_view::npos ? 0 : (int)p + 1;
}

// Writable view of positions i..j of a fixed text; assignment pads or cuts like the whole text.
class FSub {
  public:
    // Holds a pointer into someone else's characters, which must outlive it; `n` must not be
    // negative.
    FSub(char* p, int n) : p_(p), n_(n) {}
    FSub& operator=(std::string_view s) {
        size_t k = s.size() < (size_t)n_ ? s.size() : (size_t)n_;
        // The source may overlap the target, as when positions 1..4 of a text are assigned to its
        // positions 2..5, hence memmove. The blanks go in only afterwards, since they could
        // overwrite source characters not yet moved.
        std::memmove(p_, s.data(), k);
        std::memset(p_ + k, ' ', (size_t)n_ - k);
        return *this;
    }
    // Copies the characters. A defaulted assignment would only repoint this view and leave the
    // text unchanged.
    FSub& operator=(const FSub& o) { return *this = o.view(); }
    std::string_view view() const { return {p_, (size_t)n_}; }
    operator std::string_view() const { return view(); }
    char* data() const { return p_; }
    int size() const { return n_; }

  private:
    char* p_;
    int n_;
};

// Exactly N characters held in place, with no terminating null and no stored length: a shorter
// text is known only by its trailing blanks. Constructors and assignments therefore fill all N
// positions.
template <int N> struct FStr {
    static_assert(N > 0);
    static constexpr int len = N;
    char c[N];

    FStr() { std::memset(c, ' ', N); }
    FStr(std::string_view s) { assign(s); }
    // `s` must be non-null and null-terminated, because its length is found by scanning.
    FStr(const char* s) { assign(std::string_view(s)); }
    FStr(const std::string& s) { assign(std::string_view(s)); }
    FStr(const FStr& o) = default;
    template <int M> FStr(const FStr<M>& o) { assign(o.view()); }
    FStr(const FSub& s) { assign(s.view()); }

    FStr& operator=(std::string_view s) { assign(s); return *this; }
    FStr& operator=(const char* s) { assign(std::string_view(s)); return *this; }
    FStr& operator=(const std::string& s) { assign(std::string_view(s)); return *this; }
    FStr& operator=(const FStr& o) = default;
    FStr& operator=(const FSub& s) { assign(s.view()); return *this; }
    template <int M> FStr& operator=(const FStr<M>& o) { assign(o.view()); return *this; }

    void assign(std::string_view s) {
        size_t k = s.size() < (size_t)N ? s.size() : (size_t)N;
        // `s` may be a part of this same text: with "abcd", assigning positions 3..4 moves "cd" to
        // the front and then pads, giving "cd  ".
        std::memmove(c, s.data(), k);
        std::memset(c + k, ' ', (size_t)N - k);
    }
    void clear() { std::memset(c, ' ', N); }

    // Points into this object, so it shows later changes and must not outlive it, which matters
    // for temporaries such as the result of adjustl().
    std::string_view view() const { return {c, (size_t)N}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(c, N); }

    // Character i (1-based).
    char& operator()(int i) {
        // One unsigned comparison covers both ends: i = 0 gives -1, which wraps to a huge value
        // and fails like i > N.
        if ((unsigned)(i - 1) >= (unsigned)N) textBoundsError(i, i, N);
        return c[i - 1];
    }
    char operator()(int i) const {
        if ((unsigned)(i - 1) >= (unsigned)N) textBoundsError(i, i, N);
        return c[i - 1];
    }
    // Positions i..j (1-based, inclusive); j = i - 1 is the empty text.
    std::string_view sub(int i, int j) const {
        checkSub(i, j);
        return {c + i - 1, (size_t)(j - i + 1)};
    }
    // Chosen for a non-const text; assigning to the result changes this text in place.
    FSub sub(int i, int j) {
        checkSub(i, j);
        return FSub(c + i - 1, j - i + 1);
    }
    int len_trim() const { return lenTrim(view()); }
    std::string_view trim() const { return {c, (size_t)len_trim()}; }
    bool blank() const { return len_trim() == 0; }
    FStr adjustl() const {
        int k = 0;
        while (k < N && c[k] == ' ') ++k;
        // The constructor pads the right end again: "  ab" becomes "ab  ". For an all-blank text k
        // reaches N, and the empty view gives blanks.
        return FStr(std::string_view(c + k, (size_t)(N - k)));
    }
    FStr adjustr() const {
        int n = len_trim();
        FStr r;
        // `r` starts out blank, so only the text itself is copied: with N = 5 and "ab", n is 2 and
        // the copy starts at offset 3.
        std::memcpy(r.c + (N - n), c, (size_t)n);
        return r;
    }

  private:
    void checkSub(int i, int j) const {
        // With N = 5, (3,2) and (6,5) pass as empty texts, while (7,6) fails on j > N and (4,2) on
        // j < i - 1.
        if (i < 1 || j > N || j < i - 1) textBoundsError(i, j, N);
    }
};

template <int N> bool operator==(const FStr<N>& a, std::string_view b) {
    return fstr_detail::paddedEqual(a.view(), b);
}
template <int N, int M> bool operator==(const FStr<N>& a, const FStr<M>& b) {
    return fstr_detail::paddedEqual(a.view(), b.view());
}
template <int N> bool operator==(const FStr<N>& a, const char* b) {
    return fstr_detail::paddedEqual(a.view(), std::string_view(b));
}
template <int N> bool operator<(const FStr<N>& a, const FStr<N>& b) {
    return fstr_detail::paddedCompare(a.view(), b.view()) < 0;
}
inline bool operator==(const FSub& a, std::string_view b) {
    return fstr_detail::paddedEqual(a.view(), b);
}
// For plain views, whose own == also compares lengths: "ab" and "ab " are equal here but not
// there.
inline bool textEqual(std::string_view a, std::string_view b) { return fstr_detail::paddedEqual(a, b); }
