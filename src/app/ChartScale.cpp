#include "app/ChartScale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>

#include "control/Truncate.h"

namespace velmor::app {

namespace {

// The round step, 1, 2 or 5 times a power of ten and at least 1, that fits at most `most`
// whole steps from the step's multiple at or below `low` to the one at or above `high`
// (`widen`), or between the multiples within them.
double RoundStep(double low, double high, int most, bool widen) {
    most = std::max(most, 1);
    double power = std::max(1.0, std::pow(10.0, std::floor(std::log10((high - low) / most))));
    for (;;) {
        for (const double m : {1.0, 2.0, 5.0}) {
            const double step = m * power;
            const double steps =
                widen ? std::ceil(high / step - 1e-9) - std::floor(low / step + 1e-9)
                      : std::floor(high / step + 1e-9) - std::ceil(low / step - 1e-9);
            if (steps <= most) {
                return step;
            }
        }
        power *= 10;
    }
}

// An amount in `unit` with `decimals` digits after the point, in any locale.
std::string Fixed(double amount, int decimals) {
    std::array<char, 64> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), amount,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    return std::string(text.data(), end);
}

struct Unit {
    double size;
    const char* name;
};

// A worth mark in the game's words: "$950 K", "$1.05 MIL", "-$2 BIL".
std::string WorthLabel(double value, double step, const Unit& unit, int decimals) {
    if (std::abs(value) < step * 1e-6) {
        return "$0";
    }
    const std::string sign = value < 0 ? "-" : "";
    const double amount = std::abs(value);
    if (unit.size == 1) {
        return sign + "$" + Truncate::AddCommas(amount);
    }
    return sign + "$" + Fixed(amount / unit.size, decimals) + " " + unit.name;
}

}  // namespace

WorthAxis WorthScale(std::optional<AmountRange> amounts, int most) {
    if (!amounts) {
        return {};
    }
    double low = std::min(amounts->low, amounts->high);
    double high = std::max(amounts->low, amounts->high);
    // A flat line still gets an axis around it.
    if (high - low < 1) {
        const double pad = std::max(1.0, std::max(std::abs(low), std::abs(high)) * 0.05);
        low -= pad;
        high += pad;
    }
    const double step = RoundStep(low, high, most, true);
    const double first = std::floor(low / step + 1e-9);
    const double last = std::ceil(high / step - 1e-9);
    WorthAxis axis{first * step, last * step, {}};

    const double largest = std::max(std::abs(axis.low), std::abs(axis.high));
    constexpr std::array<Unit, 5> kUnits{
        {{1e12, "TRIL"}, {1e9, "BIL"}, {1e6, "MIL"}, {1e3, "K"}, {1, ""}}};
    const Unit unit = *std::find_if(kUnits.begin(), kUnits.end(),
                                    [&](const Unit& u) { return largest >= u.size; });
    // Enough digits for the step, more while two marks would read the same.
    int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step / unit.size) - 1e-9)));
    for (;; ++decimals) {
        axis.ticks.clear();
        for (double k = first; k <= last; ++k) {
            axis.ticks.push_back({k * step, WorthLabel(k * step, step, unit, decimals)});
        }
        const bool alike = std::adjacent_find(axis.ticks.begin(), axis.ticks.end(),
                                              [](const AxisTick& a, const AxisTick& b) {
                                                  return a.label == b.label;
                                              }) != axis.ticks.end();
        if (!alike || decimals >= 12) {
            return axis;
        }
    }
}

std::vector<double> SampleMarks(double low, double high, int most) {
    const double step = RoundStep(low, high, std::max(most - 1, 1), false);
    std::vector<double> marks;
    for (double k = std::ceil(low / step - 1e-9); k * step <= high + 1e-9; ++k) {
        marks.push_back(k * step + 0.0);  // never "-0"
    }
    return marks;
}

engine::Color LineColour(int opponent) {
    // Two lightnesses taken in turn; within each, 18 hues 20 degrees apart, visited 140
    // degrees at a time, so that a few opponents are already far apart. The darker ones sit
    // halfway between the lighter ones' hues.
    const int i = ((opponent % kLineColours) + kLineColours) % kLineColours;
    const int level = i % 2;
    const int slot = (i / 2 * 7) % 18;
    const double hue = (slot * 20 + level * 10 + 15) * std::numbers::pi / 180;
    const double lightness = level == 0 ? 0.78 : 0.65;
    const double chroma = level == 0 ? 0.14 : 0.16;
    // From the perceptual space (Oklab) to the screen's red, green and blue.
    const double a = chroma * std::cos(hue);
    const double b = chroma * std::sin(hue);
    const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    const auto screen = [](double linear) {
        linear = std::clamp(linear, 0.0, 1.0);
        return static_cast<float>(linear <= 0.0031308 ? 12.92 * linear
                                                      : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
    };
    return {screen(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
            screen(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
            screen(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s), 1.0f};
}

namespace {

// How many points one segment may stand for, so that a straight line costs a bounded check.
constexpr std::size_t kMostLeftOut = 32;

// Whether every point strictly between `from` and `to` lies within `tolerance` of the
// segment joining them.
bool Covers(const std::vector<ImVec2>& points, std::size_t from, std::size_t to, float tolerance) {
    const ImVec2 a = points[from];
    const ImVec2 b = points[to];
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    for (std::size_t k = from + 1; k < to; ++k) {
        const ImVec2 p = points[k];
        const float t =
            length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f)
                        : 0.0f;
        const float ex = p.x - (a.x + dx * t);
        const float ey = p.y - (a.y + dy * t);
        if (ex * ex + ey * ey > tolerance * tolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<ImVec2> Simplified(const std::vector<ImVec2>& points, float tolerance) {
    if (points.size() <= 2) {
        return points;
    }
    std::vector<ImVec2> kept;
    kept.reserve(points.size());
    std::size_t anchor = 0;
    kept.push_back(points[0]);
    for (std::size_t next = 2; next < points.size(); ++next) {
        // The point before `next` is left out while the segment from the anchor to `next`
        // passes close enough to everything it stands for.
        if (next - anchor > kMostLeftOut || !Covers(points, anchor, next, tolerance)) {
            anchor = next - 1;
            kept.push_back(points[anchor]);
        }
    }
    kept.push_back(points.back());
    return kept;
}

}  // namespace velmor::app
