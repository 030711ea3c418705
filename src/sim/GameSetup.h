#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/Profile.h"

namespace velmor::sim {

// One game of a batch: its seed, its settings, the player's profile and the strategy the
// user plays by, and how long to play when not to the end.
struct GameSetup {
    std::uint32_t seed = 1;
    int difficulty = 2;
    int opponents = 25;
    Profile profile;
    std::string strategy = "passive";
    std::optional<int> years;

    // The velmor-sim command line that plays this game alone, in a data folder of its
    // own, with the same draws, moves and end.
    std::string ReplayCommand() const;
};

}  // namespace velmor::sim
