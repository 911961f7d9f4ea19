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
} // namespace fields_detail

namespace {
bool plainAtStart() {
    const char* v = std::getenv("WADIMORA_WRITE");
    return v != nullptr && std::strcmp(v, "plain") == 0;
}
} // namespace

bool writePlainOn = plainAtStart();

void writeChoosePlain(const bool& plain) { writePlainOn = plain; }
