// Item values of the I/O engine tests: one value of each item kind, held in a field of its own
// type, and the I/O list over a set of them.
#pragma once

#include <string>
#include <vector>

#include "platform/ioitem.h"

namespace iotest {

struct Val {
    explicit Val(IoItem::Kind k) : kind(k) {}
    IoItem::Kind kind;
    int i4 = 0;
    long long i8 = 0;
    float r4 = 0;
    double r8 = 0;
    std::string s;
};
inline Val i4(int v) { Val x{IoItem::I4}; x.i4 = v; return x; }
inline Val i8(long long v) { Val x{IoItem::I8}; x.i8 = v; return x; }
inline Val r4(float v) { Val x{IoItem::R4}; x.r4 = v; return x; }
inline Val r8(double v) { Val x{IoItem::R8}; x.r8 = v; return x; }
// A text of `len` characters (its own length when len is 0), blank padded.
inline Val tx(std::string s, size_t len = 0) {
    Val x{IoItem::Text};
    if (len > s.size()) s.resize(len, ' ');
    x.s = s;
    return x;
}

inline std::vector<IoItem> itemsOf(std::vector<Val>& vals) {
    std::vector<IoItem> it;
    for (Val& v : vals) {
        switch (v.kind) {
        case IoItem::I4: it.push_back(toIoItem(v.i4)); break;
        case IoItem::I8: it.push_back(toIoItem(v.i8)); break;
        case IoItem::R4: it.push_back(toIoItem(v.r4)); break;
        case IoItem::R8: it.push_back(toIoItem(v.r8)); break;
        case IoItem::Text: it.push_back({IoItem::Text, v.s.data(), (int)v.s.size(), 1, 0}); break;
        }
    }
    return it;
}

} // namespace iotest
