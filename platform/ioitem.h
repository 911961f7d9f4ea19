// One item of an I/O list: a scalar or a run of equally spaced elements of one type.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "fstr.h"

struct IoItem {
    enum Kind { I4, I8, R4, R8, Text };
    Kind kind;
    void* p;           // first element
    int len;           // characters of one text element
    int count;         // elements
    std::ptrdiff_t stride; // bytes from one element to the next
};

// A run of `count` elements starting at `first`, `stride` elements apart (an implied loop).
template <class T> struct IoRun {
    T* first;
    int count;
    std::ptrdiff_t stride;
};
template <class T> IoRun<T> ioRun(T* first, int count, std::ptrdiff_t stride = 1) {
    return {first, count, stride};
}
template <class T> IoRun<T> ioRun(const T* first, int count, std::ptrdiff_t stride = 1) {
    return {const_cast<T*>(first), count, stride};
}

namespace ioitem_detail {
template <class T> constexpr IoItem::Kind numKind() {
    if constexpr (std::is_same_v<T, int>) return IoItem::I4;
    else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>) return IoItem::I8;
    else if constexpr (std::is_same_v<T, float>) return IoItem::R4;
    else if constexpr (std::is_same_v<T, double>) return IoItem::R8;
    else static_assert(sizeof(T) == 0, "unsupported I/O item type");
}
} // namespace ioitem_detail

template <class T> IoItem toIoItem(const T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, std::string>) {
        return {IoItem::Text, const_cast<char*>(v.data()), (int)v.size(), 1, 0};
    } else if constexpr (std::is_same_v<U, std::string_view>) {
        return {IoItem::Text, const_cast<char*>(v.data()), (int)v.size(), 1, 0};
    } else if constexpr (std::is_same_v<U, FSub>) {
        std::string_view s = v.view();
        return {IoItem::Text, const_cast<char*>(s.data()), (int)s.size(), 1, 0};
    } else {
        return {ioitem_detail::numKind<U>(), const_cast<U*>(&v), 0, 1, 0};
    }
}
template <int N> IoItem toIoItem(const FStr<N>& v) {
    return {IoItem::Text, const_cast<char*>(v.c), N, 1, 0};
}
inline IoItem toIoItem(const char* s) {
    return {IoItem::Text, const_cast<char*>(s), (int)std::strlen(s), 1, 0};
}
namespace ioitem_detail {
template <class T> struct RunType {
    static constexpr IoItem::Kind kind = numKind<T>();
    static constexpr int len = 0;
};
template <int N> struct RunType<FStr<N>> {
    static constexpr IoItem::Kind kind = IoItem::Text;
    static constexpr int len = N;
};
} // namespace ioitem_detail
template <class T> IoItem toIoItem(const IoRun<T>& r) {
    using RT = ioitem_detail::RunType<std::remove_cv_t<T>>;
    return {RT::kind, (void*)r.first, RT::len, r.count, r.stride * (std::ptrdiff_t)sizeof(T)};
}
inline IoItem toIoItem(const IoItem& it) { return it; }

// Element k (0-based) of an item.
inline void* ioElem(const IoItem& it, int k) { return static_cast<char*>(it.p) + it.stride * k; }
