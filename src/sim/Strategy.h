#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "control/ActionResult.h"
#include "control/PlayerAction.h"
#include "sim/PlayerView.h"

namespace velmor::sim {

// A plan the user plays a game by. After every day the game played it looks at what the
// player can see and makes its moves, each one a player action with the same check and
// execution as the window's, so a game it played is recorded as actions and replays
// exactly. It draws nothing from the game's random source: the only draws are those of
// the actions themselves, and its own random choices come from a generator of its own,
// seeded from the game's seed.
class Strategy {
  public:
    // Where the moves go: the player's actions, or a test's record of them.
    class Moves {
      public:
        virtual ~Moves() = default;
        virtual ActionResult Do(const PlayerAction& action) = 0;
    };

    virtual ~Strategy() = default;
    // Its name, as --strategy takes it.
    virtual std::string_view Name() const = 0;
    // After a day: the moves to make now, in order, each seeing the game as the moves
    // before it left it.
    virtual void Play(const PlayerView& view, Moves& moves) = 0;

    // The strategy of a name, its own generator seeded from the game's seed; none for a
    // name no strategy has.
    static std::unique_ptr<Strategy> Named(std::string_view name, std::uint32_t gameSeed);
    // Every strategy's name, the passive one first.
    static constexpr std::array<std::string_view, 7> kNames{
        "passive", "index", "momentum", "landlord", "leveraged", "manager", "mixed"};
};

}  // namespace velmor::sim
