#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace velmor {

// A slider's value as a count of shares: cut towards zero to a whole number and held at
// the count's bounds, so a slider beyond what the count can hold trades the most it can
// hold instead of wrapping round. Purchases count in 64 bits, sales in 32.
template <typename Count>
Count SliderCount(float value) {
    const double whole = std::trunc(static_cast<double>(value));
    if (std::isnan(whole)) {
        return 0;
    }
    // Both bounds as doubles exactly: the lowest count is a power of two, and so is one
    // past the highest.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Count>::min());
    constexpr double pastHighest = -lowest;
    if (whole >= pastHighest) {
        return std::numeric_limits<Count>::max();
    }
    if (whole <= lowest) {
        return std::numeric_limits<Count>::min();
    }
    return static_cast<Count>(whole);
}

}  // namespace velmor
