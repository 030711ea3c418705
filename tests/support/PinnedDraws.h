#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/Random.h"

namespace velmor::support {

// A draw source for steps that make more draws than a test cares to script: the first
// draws are pinned to given values, and every later one comes from the generator or, for
// a fully predictable game, is the lowest or the highest value of its range (0 or 1 for
// a plain draw). A pinned value must lie in its draw's range (and be whole for a
// whole-number draw), else the test fails; each pinned draw is kept with its range, so a
// test can also check which range was drawn. Installed while it lives.
class PinnedDraws : public engine::RandomSource {
  public:
    enum class Rest { Generator, Lowest, Highest };

    struct Pinned {
        double value;
        double lowest;
        double highest;
        bool whole;
    };

    explicit PinnedDraws(std::initializer_list<double> pinned, Rest rest = Rest::Generator)
        : pinned_(pinned), rest_(rest), previous_(engine::Random::Install(this)) {}
    explicit PinnedDraws(Rest rest) : PinnedDraws({}, rest) {}
    ~PinnedDraws() override { engine::Random::Install(previous_); }
    PinnedDraws(const PinnedDraws&) = delete;
    PinnedDraws& operator=(const PinnedDraws&) = delete;

    void Add(std::initializer_list<double> pinned) { pinned_.insert(pinned_.end(), pinned); }
    void Add(double pinned) { pinned_.push_back(pinned); }
    std::size_t Remaining() const { return pinned_.size(); }
    // The pinned draws taken so far, with the ranges they were drawn from.
    const std::vector<Pinned>& Taken() const { return taken_; }

    float Value() override {
        if (!pinned_.empty()) {
            return static_cast<float>(Next(0, 1, false));
        }
        switch (rest_) {
            case Rest::Lowest:
                return 0.0f;
            case Rest::Highest:
                return 1.0f;
            default:
                return engine::Random::GeneratorValue();
        }
    }

    float Range(float a, float b) override { return RangeDraw(a, b); }
    int Range(int a, int b) override { return RangeDraw(a, b); }

  private:
    // A draw from a range: the next pinned value, else the rest's choice.
    template <typename Number>
    Number RangeDraw(Number a, Number b) {
        constexpr bool whole = std::is_integral_v<Number>;
        const Number lo = std::min(a, b), hi = std::max(a, b);
        if (!pinned_.empty()) {
            return static_cast<Number>(Next(lo, hi, whole));
        }
        switch (rest_) {
            case Rest::Lowest:
                return lo;
            case Rest::Highest:
                return hi;
            default:
                return engine::Random::GeneratorRange(a, b);
        }
    }

    double Next(double lowest, double highest, bool whole) {
        const double value = pinned_.front();
        pinned_.pop_front();
        // Ranges come in single precision; so does the check.
        const auto v = static_cast<float>(value);
        if (v < static_cast<float>(lowest) || v > static_cast<float>(highest) ||
            (whole && value != std::floor(value))) {
            ADD_FAILURE() << "pinned draw " << taken_.size() << " (" << value
                          << ") does not fit a draw from " << lowest << " to " << highest
                          << (whole ? " (whole)" : "");
        }
        taken_.push_back({value, lowest, highest, whole});
        return value;
    }

    std::deque<double> pinned_;
    std::vector<Pinned> taken_;
    Rest rest_;
    engine::RandomSource* previous_;
};

}  // namespace velmor::support
