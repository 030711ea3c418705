#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/Game.h"

namespace velmor::sim {

// Keeps watch over a game's books while it is played: every figure of money a plain
// number, each industry's market shares adding up to one, every company's shares held
// by the participants plus those nobody holds making its share count, no negative
// holding, and opponents leaving only on 1 January, one at a time. Looking draws
// nothing: it reads the figures the game holds.
class Books {
  public:
    // Starts watching a game as it stands.
    explicit Books(const Game& game);

    // After each day played: who left, and on which day, and the market's books (the
    // shares, the holdings, the prices): cheap enough for every day.
    void AfterDay(const Game& game);
    // The whole of the books as they stand, every participant's figures and the offers
    // too. The first fault found stays: later calls keep it.
    void Check(const Game& game);

    // The first fault found, in one line with the game's date; empty while the books
    // are sound.
    const std::optional<std::string>& Fault() const { return fault_; }

  private:
    void CheckMarket(const Game& game);
    void Record(const Game& game, const std::string& what);

    std::size_t opponents_;
    std::size_t eliminated_;
    std::optional<std::string> fault_;
};

}  // namespace velmor::sim
