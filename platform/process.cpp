/*
 * Holds a private copy of the run's arguments; each set call replaces the whole list, and lookups
 * before one find it empty.
 */
#include "process.h"

namespace {
std::vector<std::string> g_args;
}

void setCommandArguments(int argc, char** argv) {
    g_args.clear();
    for (int i = 1; i < argc; ++i) g_args.emplace_back(argv[i]);
}
void setCommandArguments(const std::vector<std::string>& args) { g_args = args; }
int commandArgumentCount() { return (int)g_args.size(); }
std::string commandArgument(int i) {
    if (i < 1 || i > (int)g_args.size()) return std::string();
    return g_args[(size_t)i - 1];
}
