// Field writers of the formatted writes: one for each edit descriptor of a fixed width (Aw, Iw,
// Iw.m, Fw.d), writing its w characters straight into a line buffer. They write what the format
// engine's general renderings (fmt::putInt, fmt::putReal) write, character for character; a value
// they are not made for (a real that is no number, an infinity, or one too large for the integer
// arithmetic below) goes to the general rendering.
//
// The format engine compiles a format whose record layout is fixed into a list of these fields
// once (fmt.cpp); the reports write millions of lines through them. The general engine stays the
// reference: writePlain() sends every write to it (and the readers of the binary result files to
// their record-by-record path), so that the two can be compared on any data set.
#pragma once

#include <cstring>

namespace fields {

// Every writer is given room for w + kSlack characters at p: it writes the field's w and may change
// the kSlack after them (a short field is placed with one copy of a fixed length).
constexpr int kSlack = 32;

// Fw.d (w >= 1) of a 4-byte real, widened to double exactly: the w characters at p.
void real4(char* p, const float& v, const int& w, const int& d);
// Fw.d (w >= 1) of an 8-byte real.
void real8(char* p, const double& v, const int& w, const int& d);
// Iw or Iw.m (w >= 1; m < 0 for none) of an integer: the w characters at p. Iw.0 writes a zero as
// w blanks.
void integer(char* p, const long long& v, const int& w, const int& m);
// Aw of a text of len characters: right-aligned in w columns when shorter, else its first w.
inline void text(char* p, const char* s, const int& len, const int& w) {
    if (len < w) {
        std::memset(p, ' ', (size_t)(w - len));
        std::memcpy(p + (w - len), s, (size_t)len);
    } else {
        std::memcpy(p, s, (size_t)w);
    }
}

} // namespace fields

// The path of the speed machinery of what a run writes: false (the default) uses the compiled
// layouts, the field writers and the block reads of the result files; true the general format
// engine and the record-by-record reads. The environment's WADIMORA_WRITE=plain chooses the plain
// path when the program is loaded; tests switch with writeChoosePlain.
extern bool writePlainOn;
inline bool writePlain() { return writePlainOn; }
void writeChoosePlain(const bool& plain);
