// The path of the walk's machinery: fast unless the build or the environment asks for the plain
// one. The environment is read once, when the program is loaded; the only value it knows is
// WADIMORA_WALK=plain (anything else is the build's own choice).
#include "mode.h"

#include <cstdlib>
#include <cstring>

namespace {
bool plainAtStart() {
#ifdef WADIMORA_WALK_PLAIN
    return true;
#else
    const char* v = std::getenv("WADIMORA_WALK");
    return v != nullptr && std::strcmp(v, "plain") == 0;
#endif
}
} // namespace

bool walkPlainOn = plainAtStart();

void walkChoosePlain(const bool& plain) { walkPlainOn = plain; }
