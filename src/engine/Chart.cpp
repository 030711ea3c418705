/*
 * Keeps named lines of points and works out where they are drawn at the current time. Adding
 * stores a point's final place and, for a real-time point, its start time and duration.
 * DrawnPoints derives the moving positions from these in a copy, leaving the stored points
 * untouched.
 */
#include "engine/Chart.h"

#include <algorithm>

#include "engine/Scheduler.h"

namespace velmor::engine {

void Chart::AddSeries(const std::string& name) {
    if (Find(name) == nullptr) {
        series_.push_back(Series{name, 4.0f, {}});
    }
}

Chart::Series* Chart::Find(const std::string& name) {
    const auto it = std::find_if(series_.begin(), series_.end(),
                                 [&](const Series& s) { return s.name == name; });
    // The pointer leads into series_, so it is good only until another series is added.
    return it == series_.end() ? nullptr : &*it;
}

const Chart::Series* Chart::Find(const std::string& name) const {
    return const_cast<Chart*>(this)->Find(name);
}

const std::vector<Chart::Point>& Chart::Points(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::vector<Point> none;
    const Series* series = Find(name);
    return series == nullptr ? none : series->points;
}

void Chart::ClearSeries(const std::string& name) {
    if (Series* series = Find(name)) {
        series->points.clear();
    }
}

void Chart::AddPoint(const std::string& name, double x, double y) {
    if (Series* series = Find(name)) {
        series->points.push_back(Point{x, y, series->pointSize, 0, 0});
    }
}

void Chart::AddPointRealTime(const std::string& name, double x, double y, double slideSeconds) {
    if (Series* series = Find(name)) {
        auto& points = series->points;
        // A line left growing for hours keeps only its most recent stretch.
        if (points.size() >= kMostPoints) {
            // Leaves room for the new point: with 400 stored, one goes; with 450, which AddPoint
            // allows, 51 go. Either way 399 remain and the push makes 400.
            points.erase(points.begin(), points.begin() + (points.size() - kMostPoints + 1));
        }
        points.push_back(Point{x, y, series->pointSize, Scheduler::Main().Now(), slideSeconds});
    }
}

std::vector<Chart::Point> Chart::DrawnPoints(const std::string& name) const {
    std::vector<Point> drawn = Points(name);
    const double now = Scheduler::Main().Now();
    // The first point has no predecessor to slide from, so it stands in its own place.
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        Point& p = drawn[i];
        if (p.slideSeconds <= 0) {
            continue;
        }
        const double t = std::clamp((now - p.addedAt) / p.slideSeconds, 0.0, 1.0);
        // From where the previous point stands by now, so a run of quick points stays joined.
        const Point& from = drawn[i - 1];
        // A point sliding from 10 to 20 over 2 seconds has t = 0.25 after half a second and is
        // drawn at 12.5.
        p.x = from.x + (p.x - from.x) * t;
        p.y = from.y + (p.y - from.y) * t;
    }
    return drawn;
}

bool Chart::Sliding() const {
    const double now = Scheduler::Main().Now();
    return std::any_of(series_.begin(), series_.end(), [now](const Series& s) {
        return std::any_of(s.points.begin(), s.points.end(), [now](const Point& p) {
            return p.slideSeconds > 0 && now < p.addedAt + p.slideSeconds;
        });
    });
}

}  // namespace velmor::engine
