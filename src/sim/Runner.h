#pragma once

#include <ostream>

namespace velmor::sim {

// The whole of velmor-sim: reads the command line (argv[0] is the program), plays, and
// writes the report to `out` and every message to `err`. Returns the exit status: 0 when
// the game was played, 2 for a command line that cannot be played, 1 for a failure on
// the way (a file that cannot be used, a replay that does not match the game).
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace velmor::sim
