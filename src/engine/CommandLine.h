#pragma once

#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace velmor::engine {

// What the game's two programs, the window and the headless runner, read alike from their
// command lines. Each describes its own options to CLI11 and adds these to them.
class CommandLine {
  public:
    // Adds -h/--help, --version (the program's name, taken from `app`, and the game's
    // version) and --data-dir DIR, read into `dataDir`. Of an option given more than once
    // the last counts, for every option added after this too, as DataDirectory::Resolve
    // reads --data-dir.
    static void AddSharedOptions(CLI::App& app, std::string& dataDir);

    // After reading: why the shared options cannot be used, in one line, or empty when
    // they can. A --data-dir without a folder would have the game played somewhere other
    // than where it was asked to be, so it is refused.
    static std::string Refusal(const CLI::App& app, const std::string& dataDir);

    // What --version prints: "velmor-sim 0.1" and a line end.
    static std::string Version(std::string_view program);
};

}  // namespace velmor::engine
