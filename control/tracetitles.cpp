// The heading lines of a rule's trace: titles over the fields and their underlines.
#include "control/control.h"

void TraceTitles::field(const char* name, size_t w, size_t gap, bool left) {
    std::string c = name;
    if (left) c.resize(w, ' ');
    titles += std::string(gap, ' ');
    if (c.size() < w) titles += std::string(w - c.size(), ' ');
    titles += c;
    under += std::string(gap, ' ') + " " + std::string(w - 1, '_');
}

void TraceTitles::write(const int& nlog, const size_t& why) {
    io::writeLine(nlog, titles + " cwhy");
    io::writeLine(nlog, under + " " + std::string(why, '_'));
}
