#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/CommandLine.h"

namespace velmor::sim {

// What one run of velmor-sim is asked to play.
struct Options {
    // Found by the application itself when it starts (see engine::DataDirectory).
    std::string dataDir;
    std::uint32_t seed = 1;
    // Stored as the settings screen stores them before the game is made; when not given,
    // the stored settings stand.
    std::optional<int> difficulty;
    std::optional<int> opponents;
    // How long to play; with neither, the game is played to its end.
    std::optional<int> days;
    std::optional<int> years;
    bool untilEnd = false;  // also what no length means
    bool resume = false;
    // Skip the saves the controller makes while the game is played and when it stops.
    bool noSave = false;
    bool json = false;
    // --load FILE: show the game saved in FILE and play nothing.
    std::optional<std::string> load;
    std::string recordDraws;
    std::string replayDraws;
    // A record of the player's moves to write, or to make again, each on its day.
    std::string recordActions;
    std::string replayActions;
    // The user's strategy (--strategy) and the profile of finished games and prestige
    // levels (--profile), stored like the settings. In a batch, each may be a list.
    std::vector<std::string> strategies;
    std::vector<std::string> profiles;
    // --games N: a batch of N seeded games for each combination of the difficulties,
    // opponents, profiles and strategies, over --jobs worker processes (0: one a core).
    std::optional<int> games;
    int jobs = 0;
    std::vector<int> difficulties;
    std::vector<int> opponentCounts;
    // Where a batch writes its lines.
    std::string csvFile;
    std::string jsonFile;
    // --help: print the usage and play nothing.
    bool help = false;
    // --version: print the program's name and version and play nothing.
    bool version = false;

    // With neither length nor a record of moves, whose end says how long to play.
    bool UntilEnd() const { return !days && !years && replayActions.empty(); }
};

// A command line that cannot be played; its message is one line.
using UsageError = engine::UsageError;

// Reads the command line (argv[0] is the program). Throws UsageError for an unknown
// option, a bad number, a value out of range, options that exclude each other or a
// --data-dir without a folder. The data directory is accepted here and found by the
// application.
Options ParseOptions(int argc, const char* const* argv);

// The text --help prints.
std::string Usage();

// The text --version prints.
std::string Version();

}  // namespace velmor::sim
