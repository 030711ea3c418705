#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Widget.h"

namespace velmor::engine {

// A line chart of named series. A point added at once stands in its place; a point added
// in real time slides there from the series' previous point over a given time on the main
// clock, so that a line grows smoothly. The chart keeps the points and their timing; the
// app draws them.
class Chart : public Widget {
  public:
    struct Point {
        double x = 0;
        double y = 0;
        float size = 0;
        // When a point added in real time was added, and how long it slides; 0 for one
        // added at once.
        double addedAt = 0;
        double slideSeconds = 0;
    };
    struct Series {
        std::string name;
        float pointSize = 4.0f;
        std::vector<Point> points;
    };

    // The most points a series keeps: a line fed in real time drops its oldest beyond
    // this, some ten minutes of a game's samples, so memory and drawing stay bounded.
    static constexpr std::size_t kMostPoints = 400;

    // Adds an empty series; a name already present is kept as it is.
    void AddSeries(const std::string& name);
    const std::vector<Series>& AllSeries() const { return series_; }
    // The points of a series, oldest first; none for a name the chart does not hold.
    const std::vector<Point>& Points(const std::string& name) const;

    // Each of these does nothing for a name the chart does not hold.
    void ClearSeries(const std::string& name);
    void AddPoint(const std::string& name, double x, double y);
    void AddPointRealTime(const std::string& name, double x, double y, double slideSeconds);

    // Where the points of a series are drawn now: a point still sliding lies on its way
    // from the previous point to its own place.
    std::vector<Point> DrawnPoints(const std::string& name) const;
    // Whether any point is still on its way at this moment of the main clock.
    bool Sliding() const;

  private:
    Series* Find(const std::string& name);
    const Series* Find(const std::string& name) const;

    std::vector<Series> series_;
};

}  // namespace velmor::engine
