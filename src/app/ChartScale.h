#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace velmor::app {

// The net-worth chart's scales and colours, worked out apart from the drawing.

// A mark on an axis: where it stands and what it reads.
struct AxisTick {
    double value = 0;
    std::string label;
};

// The worth axis over the amounts drawn: from `low` to `high` widened to whole steps of
// 1, 2 or 5 times a power of ten, at most `most` steps, each marked with a dollar amount.
// No two marks read the same (more digits when needed).
struct WorthAxis {
    double low = 0;
    double high = 1;
    std::vector<AxisTick> ticks;
};
struct AmountRange {
    double low;
    double high;
};
// No marks at all while there is no amount to draw.
WorthAxis WorthScale(std::optional<AmountRange> amounts, int most);

// A round step of samples, 1, 2 or 5 times a power of ten, that puts at most `most` marks
// between `low` and `high`; the marks are the step's multiples there.
std::vector<double> SampleMarks(double low, double high, int most);

// The colours of the opponents' lines: hues spread around the wheel at two lightnesses, so
// that any two of the first kLineColours can be told apart on the chart's dark ground. The
// user's line is white, and drawn thickest.
constexpr int kLineColours = 36;
engine::Color LineColour(int opponent);
constexpr engine::Color kUserLineColour{1, 1, 1, 1};

// A line's points on screen without those it passes within `tolerance` pixels of anyway: the
// same line to the eye in far fewer segments, each of which costs the software renderer
// its own triangles. The first and last points always stay.
std::vector<ImVec2> Simplified(const std::vector<ImVec2>& points, float tolerance);

}  // namespace velmor::app
