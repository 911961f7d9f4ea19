// The general rendering behind the field writers (fields.h), and the path of the writing
// machinery.
#include "fields.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "fmt.h"

namespace fields_detail {
void general(char* p, double v, int w, int d) {
    std::string s;
    fmt::putReal(s, v, w, d);
    std::memcpy(p, s.data(), (size_t)w);
}

void real4Rest(char* p, float v, int w, int d) {
    const double x = (double)v;
    if (d < 0 || d > 12) {
        general(p, x, w, d);
        return;
    }
    const double s = std::fabs(x) * kPow10[d];
    // A NaN fails the comparison and goes to the general rendering with the infinities.
    if (!(s < kLargest)) {
        general(p, x, w, d);
        return;
    }
    place(p, (unsigned long long)roundHalfEven(s), std::signbit(x), w, d);
}
} // namespace fields_detail

namespace {
bool plainAtStart() {
    const char* v = std::getenv("WADIMORA_WRITE");
    return v != nullptr && std::strcmp(v, "plain") == 0;
}
} // namespace

bool writePlainOn = plainAtStart();

void writeChoosePlain(const bool& plain) { writePlainOn = plain; }
