/*
 * Draws whole numbers from the bound generator, swaps the source that draws are taken from, and
 * plays back scripted draws for tests. A ScriptedRandom installs itself when built and puts the
 * previous source back when destroyed, so nested ones must end in reverse order. Its draws all
 * pass through Next, which aborts on one that does not fit.
 */
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmor::engine {

namespace {

[[noreturn]] void ScriptFault(const char* what, std::size_t taken) {
    std::fprintf(stderr, "scripted random source: %s (after %zu draws)\n", what, taken);
    std::fflush(stderr);
    std::abort();
}

}  // namespace

int Random::GeneratorRange(int a, int b) {
    if (b < a) {
        std::swap(a, b);
    }
    // Widened first, because b - a can overflow an int: the full int range gives a span of 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps every whole number equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    // For a span of 6, 2^32 leaves a remainder of 4, so the four highest draws are taken again.
    do {
        draw = NextBits(bound_->state);
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

RandomSource* Random::Install(RandomSource* installed) {
    RandomSource* previous = bound_->source;
    bound_->source = installed;
    return previous;
}

ScriptedRandom::ScriptedRandom(std::initializer_list<double> draws)
    : draws_(draws), previous_(Random::Install(this)) {}

ScriptedRandom::~ScriptedRandom() {
    Random::Install(previous_);
}

float ScriptedRandom::Value() {
    return static_cast<float>(Next(0.0, 1.0, false));
}

float ScriptedRandom::Range(float a, float b) {
    // The ends may come in either order, as with the whole-number overload.
    return static_cast<float>(Next(std::fmin(a, b), std::fmax(a, b), false));
}

int ScriptedRandom::Range(int a, int b) {
    return static_cast<int>(Next(std::min(a, b), std::max(a, b), true));
}

void ScriptedRandom::Add(std::initializer_list<double> draws) {
    draws_.insert(draws_.end(), draws);
}

double ScriptedRandom::Next(double lowest, double highest, bool whole) {
    if (draws_.empty()) {
        ScriptFault("ran out of scripted draws", taken_);
    }
    const double value = draws_.front();
    // Ranges come in single precision; compare in it too, so a scripted 0.03 fits
    // a draw from -0.01f to 0.03f.
    const float v = static_cast<float>(value);
    if (v < static_cast<float>(lowest) || v > static_cast<float>(highest)) {
        std::fprintf(stderr, "scripted draw %g does not lie in [%g, %g]\n", value, lowest, highest);
        ScriptFault("a scripted draw lies outside its range", taken_);
    }
    if (whole && value != std::floor(value)) {
        std::fprintf(stderr, "scripted draw %g is not whole\n", value);
        ScriptFault("a whole-number draw was scripted with a fraction", taken_);
    }
    // Taken off only after both tests, so a fault message counts just the draws that succeeded.
    draws_.pop_front();
    ++taken_;
    return value;
}

}  // namespace velmor::engine
