// logCheckPointer: the log line of a routine that points to a list it writes in the check file.
#include "control.h"

#include <string>

void logCheckPointer(const int& unit, std::string_view who, std::string_view subject,
                     const int& width) {
    std::string s(subject.substr(0, subject.size() < (size_t)width ? subject.size() : width));
    s.resize((size_t)width, ' ');
    io::writeLine(unit,
                  std::string(who).append(" Warning See *.chk for details regarding: ").append(s));
}
