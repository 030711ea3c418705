#pragma once

#include <functional>
#include <vector>

#include "engine/Widget.h"

namespace velmor::engine {

// A slider with a single-precision value between a minimum and a maximum, optionally in
// whole-number steps. Like a slider on screen, it keeps its value inside its bounds:
// setting a value, or bounds that leave the value outside, moves the value, and the change
// handlers hear of it only when the value really changed.
class Slider : public Widget {
  public:
    using Handler = std::function<void(float)>;

    float Value() const { return value_; }
    float Minimum() const { return minimum_; }
    float Maximum() const { return maximum_; }
    bool WholeNumbers() const { return wholeNumbers_; }

    void SetValue(float value);
    void SetMinimum(float minimum);
    void SetMaximum(float maximum);
    // Whole-number steps round the value to the nearest whole number, halves to even.
    void SetWholeNumbers(bool whole);

    void AddChangeHandler(Handler handler) { changed_.push_back(std::move(handler)); }

  private:
    float Fit(float value) const;

    float value_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    bool wholeNumbers_ = false;
    std::vector<Handler> changed_;
};

}  // namespace velmor::engine
