#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/GameSetup.h"
#include "sim/Profile.h"

namespace velmor::sim {

// Many seeded games over the machine's cores: every combination of the difficulties,
// opponent counts, profiles and strategies asked, each played with `games` seeds from
// `firstSeed` on. The games are shared among worker processes, each playing its share
// and sending a line per game back through a pipe; the lines come out in the order of
// the combinations whatever the number of workers, so the same batch gives the same
// lines byte for byte.
struct Batch {
    int games = 1;
    std::uint32_t firstSeed = 1;
    int jobs = 1;
    std::vector<int> difficulties;
    // Empty: each difficulty with the opponents the settings screen gives it.
    std::vector<int> opponents;
    std::vector<Profile> profiles;
    std::vector<std::string> strategies;
    std::optional<int> years;
    // Where the lines go; with neither, the CSV lines go to the output.
    std::string csvFile;
    std::string jsonFile;
    // A progress bar on the error stream, which is a terminal.
    bool progress = false;

    // Every game of the batch, in order.
    std::vector<GameSetup> Setups() const;
    // Plays the batch and writes its lines and a summary. Returns 0 when every game's
    // books were sound, 1 when one was not (each named with its seed and the command
    // that plays it again) or a worker failed.
    int Run(std::ostream& out, std::ostream& err) const;
};

}  // namespace velmor::sim
