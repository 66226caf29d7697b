// ProcessRun: a whole program run as a new process, timed from just before it is started to the
// moment its standard output shows a given line, so the figure includes what happens before
// `main` (loading the shared libraries, their initialisers). Standard error is discarded.
// Thread: the benchmark's thread. Linux (posix_spawn, poll).
#pragma once

#include <string>
#include <vector>

namespace bench {

// Starts `argv` (argv[0] is the program's path) with `input` on its standard input, which is
// then closed; returns the milliseconds until its standard output carried the line `line`, or a
// negative number when it did not within `limit_seconds` (the process is then killed). Waits
// for the process to end either way.
double MsUntilOutputLine(const std::vector<std::string> &argv, const std::string &input,
                         const std::string &line, double limit_seconds = 30);

} // namespace bench
