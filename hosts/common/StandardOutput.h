#pragma once
#include <string>

// False with the system's reason when what the program wrote to its standard output did not all
// arrive (a full disk, a pipe closed while SIGPIPE is ignored). A host's last lines are its
// report: a report lost is a failure, not a success.
bool FlushStandardOutput(std::string& reason);
