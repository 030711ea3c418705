#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Date.h"
#include "model/Game.h"

namespace velmor {

// The game dates of the net-worth graph's points. The graph's x counts samples; beside it
// this keeps the date on which each sample of this run of the program was taken. Points
// redrawn from histories sampled before (an earlier run, a saved game) have no date kept:
// theirs are counted back from the nearest dated sample by the days one sample spans.
class SampleDates {
  public:
    // A sample of `game` drawn at `x` was taken on `date`.
    void Sampled(const std::shared_ptr<Game>& game, double x, engine::Date date);
    // The lines of `game` were redrawn from histories of `length` values at x = 0 to
    // length - 1, the last of them the latest sample: the dated samples move there.
    void Redrawn(const std::shared_ptr<Game>& game, std::size_t length);
    // The date of the point at `x` of `game`'s lines. `today` stands for the latest sample
    // at `latestX` when no sample of this game is dated; `daysPerSample` is used until two
    // are. None for a game of which nothing was drawn.
    std::optional<engine::Date> At(const std::shared_ptr<Game>& game, double x, double latestX,
                                   engine::Date today, double daysPerSample) const;

  private:
    struct Dated {
        double x;
        engine::Date date;
    };
    // The dates belong to one game; another game's samples start afresh.
    void For(const std::shared_ptr<Game>& game);

    std::weak_ptr<Game> game_;
    std::vector<Dated> dated_;
};

}  // namespace velmor
