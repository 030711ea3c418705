#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmor::sim {

// What a player brings to a game from the games finished before: how many were finished
// (a player's first four games are gentle ones, and the first ten bring extra luck) and
// the prestige levels bought with their credits. A profile is named: "first" (no game
// finished), "fifth" (four finished, so no longer gentle), or "prestigeL" (ten finished and
// every one of the eight upgrades at level L, 0 to 99).
struct Profile {
    std::string name = "first";
    int gamesPlayed = 0;
    int prestige = 0;

    // The profile of a name; none for a name no profile has.
    static std::optional<Profile> Named(std::string_view name);
    // Writes the finished games and the levels to the preference store, as a player's
    // own games and purchases would have left them.
    void Store() const;
};

}  // namespace velmor::sim
