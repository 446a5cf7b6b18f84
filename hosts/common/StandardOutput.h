#pragma once
#include <string>

// False with the system's reason when what the program wrote to its standard output did not all
// arrive (a full disk, a pipe closed while SIGPIPE is ignored). A host's last lines are its
// report: a report lost is a failure, not a success.
bool FlushStandardOutput(std::string& reason);

// Makes sure descriptors 0, 1 and 2 are open, giving a closed one /dev/null: a file the program
// opens would otherwise take its number, and the report or the messages would be written into
// it. False with the system's reason when /dev/null does not open.
bool OpenStandardDescriptors(std::string& reason);
