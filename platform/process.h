// The process: its command-line arguments.
#pragma once

#include <string>
#include <vector>

// Keeps the command-line arguments of the run (argument 0, the program, excluded).
void setCommandArguments(int argc, char** argv);
void setCommandArguments(const std::vector<std::string>& args);
// Number of arguments.
int commandArgumentCount();
// Argument i (1-based); an empty text beyond the last one.
std::string commandArgument(int i);
