/*
 * Changes to the value, the bounds or the stepping all pass through SetValue, which fits the
 * number and compares it with the stored one before calling handlers.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

namespace velmor::engine {

float Slider::Fit(float value) const {
    // Rounded before clamping, so a fractional bound wins: with a maximum of 2.5, 2.7 becomes 3
    // and then 2.5.
    if (wholeNumbers_) {
        value = std::nearbyint(value);
    }
    // Bounds that cross leave the value at the minimum.
    return std::max(minimum_, std::min(value, maximum_));
}

void Slider::SetValue(float value) {
    const float fitted = Fit(value);
    if (fitted == value_) {
        return;
    }
    value_ = fitted;
    // Iterating over a copy lets a handler add another, which first hears the next change.
    const std::vector<Handler> handlers = changed_;
    for (const Handler& h : handlers) {
        h(value_);
    }
}

void Slider::SetMinimum(float minimum) {
    minimum_ = minimum;
    SetValue(value_);
}

void Slider::SetMaximum(float maximum) {
    maximum_ = maximum;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

}  // namespace velmor::engine
