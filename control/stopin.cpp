// The common fatal stop of the model's routines: the routine's own lines are already in the log;
// this names the routine on the screen and in the log and ends the run with Stop 1.
#include "control.h"

#include <string>

const char* const kRule72 =
    "________________________________________________________________________";

void stopWith(std::string_view screenLine, std::string_view logLine) {
    io::writeLine(io::kScreen, screenLine);
    io::writeLine(ind.nlog, logLine);
    stopRun(1);
}

void stopIn(std::string_view name) {
    std::string screen = "  Stopped in ";
    screen.append(name).append(", see the log file (*.log)");
    std::string log = "  Stopped in ";
    log.append(name);
    stopWith(screen, log);
}

void logRule(const int& unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
}

void logAndScreen(const int& nlog, std::string_view line) {
    io::writeLine(nlog, line);
    io::writeLine(io::kScreen, line);
}

void logEndOfFile(const int& nlog, std::string_view head, const int& unit,
                  std::string_view fileName, std::string_view nameLead) {
    io::writeFmt(nlog, "(a,i4,a)", head, unit, " encountered");
    io::writeLine(nlog, std::string(nameLead).append(trimRight(fileName)));
}
