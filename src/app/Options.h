#pragma once

#include <string>

#include "app/RendererChoice.h"
#include "engine/CommandLine.h"

namespace velmor::app {

// What one run of the game in a window is asked for.
struct Options {
    // Found by the application itself when it starts (see engine::DataDirectory).
    std::string dataDir;
    std::string script;  // a file of player actions; empty to play by hand
    int width = 1280;
    int height = 800;
    // --renderer: what draws the window; automatic unless asked for.
    Drawing drawing = Drawing::Automatic;
    // --help: print the usage and play nothing.
    bool help = false;
    // --version: print the program's name and version and play nothing.
    bool version = false;
};

// A command line that cannot be played; its message is one line.
using UsageError = engine::UsageError;

// Reads the command line (argv[0] is the program). Throws UsageError for an unknown
// option, a --size that is not WIDTHxHEIGHT, a --renderer that is none of auto, software and
// gpu, or a --data-dir or --script without its
// folder or file. The script itself is read when the game starts, the data directory
// found by the application.
Options ParseOptions(int argc, const char* const* argv);

// The text --help prints.
std::string Usage();

// The text --version prints.
std::string Version();

}  // namespace velmor::app
