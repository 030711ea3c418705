#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace velmor::sim {

// A batch's progress bar for a terminal, redrawn in place on one line: the games done
// of all, a bar, games per second and the time left at that pace.
class Progress {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Progress(std::size_t total, Clock::time_point start = Clock::now())
        : total_(total), start_(start) {}

    // The line for `done` games at `now`, without its carriage return; once `finished`,
    // the time the batch took instead of the time left.
    std::string Line(std::size_t done, Clock::time_point now, bool finished = false) const;
    // Redraws the line when a tenth of a second has passed since it was last drawn.
    void Show(std::size_t done, std::ostream& err);
    // The last line, left standing.
    void Done(std::size_t done, std::ostream& err);

  private:
    std::size_t total_;
    Clock::time_point start_;
    Clock::time_point shown_{};
};

}  // namespace velmor::sim
