#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace velmor::engine {

// A command line that cannot be used; its message is one line.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the game's two programs, the window and the headless runner, read alike from their
// command lines. Each describes its own options to CLI11 and adds these to them.
class CommandLine {
  public:
    // Adds -h/--help, --version (the program's name, taken from `app`, and the game's
    // version) and --data-dir DIR, read into `dataDir`. Of an option given more than once
    // the last counts, for every option added after this too, as DataDirectory::Resolve
    // reads --data-dir.
    static void AddSharedOptions(CLI::App& app, std::string& dataDir);

    // Reads the command line (argv[0] is the program) into what `app` describes; false,
    // with `help` or `version` raised, when it asks for the help or the version instead of
    // playing. Throws UsageError for what CLI11 cannot read and for a --data-dir without a
    // folder, which would have the game played somewhere other than where it was asked to be.
    static bool Parse(CLI::App& app, int argc, const char* const* argv, const std::string& dataDir,
                      bool& help, bool& version);

    // What --version prints: "velmor-sim 0.1" and a line end.
    static std::string Version(std::string_view program);
};

}  // namespace velmor::engine
