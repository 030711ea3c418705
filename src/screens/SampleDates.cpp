/*
 * Finds the game date that belongs to an x on the graph. Sampled and Redrawn keep the dated
 * samples oldest first, and At steps from the nearest of them by the days one sample spans.
 */
#include "screens/SampleDates.h"

#include <algorithm>
#include <cmath>

#include "engine/Chart.h"

namespace velmor {

void SampleDates::For(const std::shared_ptr<Game>& game) {
    // The weak pointer does not keep a finished game alive.
    if (game_.lock() != game) {
        game_ = game;
        dated_.clear();
    }
}

void SampleDates::Sampled(const std::shared_ptr<Game>& game, double x, engine::Date date) {
    For(game);
    dated_.push_back(Dated{x, date});
    // No more dates than a line keeps points.
    if (dated_.size() > engine::Chart::kMostPoints) {
        dated_.erase(dated_.begin());
    }
}

void SampleDates::Redrawn(const std::shared_ptr<Game>& game, std::size_t length) {
    For(game);
    // The histories hold the latest samples, one value each: the dated ones end them.
    const std::size_t kept = std::min(length, dated_.size());
    // Drops the oldest dates beyond the new length. With 10 values and 3 dated samples all three
    // stay, and their x become 7, 8 and 9.
    dated_.erase(dated_.begin(), dated_.end() - static_cast<std::ptrdiff_t>(kept));
    for (std::size_t i = 0; i < kept; ++i) {
        dated_[i].x = static_cast<double>(length - kept + i);
    }
}

std::optional<engine::Date> SampleDates::At(const std::shared_ptr<Game>& game, double x,
                                            double latestX, engine::Date today,
                                            double daysPerSample) const {
    if (!game) {
        return std::nullopt;
    }
    Dated from{latestX, today};
    if (game_.lock() == game && !dated_.empty()) {
        const auto nearest = std::min_element(
            dated_.begin(), dated_.end(),
            [x](const Dated& a, const Dated& b) { return std::abs(a.x - x) < std::abs(b.x - x); });
        from = *nearest;
        const Dated& first = dated_.front();
        const Dated& last = dated_.back();
        // Two samples at the same x would divide by zero.
        if (last.x > first.x) {
            // The pace the samples really kept.
            daysPerSample = first.date.DaysTo(last.date) / (last.x - first.x);
        }
    }
    // Negative for points before the dated sample: from x = 8 to x = 5 at 7 days a sample is 21
    // days back.
    const double days = std::round((x - from.x) * daysPerSample);
    return from.date.AddDays(static_cast<int>(days));
}

}  // namespace velmor
