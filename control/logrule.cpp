// The line writers of the problem-line family: the head of a message block (a blank line, the
// rule, or both), a block's lines as they stand or as free-format lines, and one line to log and
// screen.
#include "control.h"

void logHead(const int& unit, LineHead head) {
    if (head == LineHead::blank || head == LineHead::blankAndRule) io::writeLine(unit, "");
    if (head == LineHead::rule || head == LineHead::blankAndRule) io::writeLine(unit, kRule72);
}

void logRule(const int& unit) { logHead(unit, LineHead::blankAndRule); }

void logRule(const int& unit, std::initializer_list<std::string_view> lines) {
    logRule(unit);
    logLines(unit, lines);
}

void logLines(const int& unit, std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) io::writeLine(unit, l);
}

void logFreeLines(const int& unit, std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) io::writeList(unit, l);
}

void logAndScreen(const int& nlog, std::string_view line) {
    io::writeLine(nlog, line);
    io::writeLine(io::kScreen, line);
}
