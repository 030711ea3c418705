/*
 * Builds the text of a batch's progress bar and draws it over itself on one terminal line. Show
 * limits how often it draws, while Done draws whatever the time and ends the line.
 */
#include "sim/Progress.h"

#include <cstdio>

namespace velmor::sim {

namespace {

constexpr int kBarWidth = 30;

// "1:05", "2:03:04".
std::string Duration(double seconds) {
    // Rounded before it is split, so 59.6 seconds gives "1:00" and not "0:60".
    const long s = static_cast<long>(seconds + 0.5);
    char buffer[32];
    if (s >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
    }
    return buffer;
}

}  // namespace

std::string Progress::Line(std::size_t done, Clock::time_point now, bool finished) const {
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double share =
        total_ == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total_);
    // Cut, not rounded, so 99 of 100 games fill 29 places and the bar is full only at the end.
    // `done` must not pass total_, or the dots' count could go negative.
    const int filled = static_cast<int>(share * kBarWidth);
    std::string line = std::to_string(done);
    line += '/';
    line += std::to_string(total_);
    line += " games [";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    line += "] ";
    if (done == 0 || seconds <= 0) {
        line += "starting";
        return line;
    }
    const double rate = static_cast<double>(done) / seconds;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", rate);
    line += buffer;
    line += " games/s, ";
    if (finished) {
        line += "in ";
        line += Duration(seconds);
        return line;
    }
    // With 25 of 100 games done in 50 seconds the rate is 0.5, so the other 75 need 150 seconds:
    // "2:30 left".
    line += Duration(static_cast<double>(total_ - done) / rate);
    line += " left";
    return line;
}

void Progress::Show(std::size_t done, std::ostream& err) {
    const Clock::time_point now = Clock::now();
    if (now - shown_ < std::chrono::milliseconds(100)) {
        return;
    }
    shown_ = now;
    // Cleared to the line's end, as the line may have grown shorter.
    err << '\r' << Line(done, now) << "\x1b[K" << std::flush;
}

void Progress::Done(std::size_t done, std::ostream& err) {
    err << '\r' << Line(done, Clock::now(), true) << "\x1b[K\n" << std::flush;
}

}  // namespace velmor::sim
