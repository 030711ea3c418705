#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmor::engine {

namespace {

RandomSource* source = nullptr;

// 2^24 - 1: the largest count of evenly spaced floats in [0, 1] whose ends are exact.
constexpr std::uint32_t kUnitSteps = (1u << 24) - 1;

[[noreturn]] void ScriptFault(const char* what, std::size_t taken) {
    std::fprintf(stderr, "scripted random source: %s (after %zu draws)\n", what, taken);
    std::fflush(stderr);
    std::abort();
}

}  // namespace

namespace {

// One step of the generator: the next 32 random bits.
std::uint32_t Step(Random::State& s) {
    const std::uint64_t old = s.state;
    s.state = old * 6364136223846793005ULL + s.increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

Random::State Seeded(std::uint32_t seed) {
    Random::State s{0, (0xda3e39cb94b95bdbULL << 1u) | 1u};
    Step(s);
    s.state += seed;
    Step(s);
    return s;
}

}  // namespace

Random::State& Random::Current() {
    static State state = Seeded(5489u);
    return state;
}

std::uint32_t Random::Next() {
    return Step(Current());
}

float Random::Value() {
    return source != nullptr ? source->Value() : GeneratorValue();
}

float Random::Range(float a, float b) {
    return source != nullptr ? source->Range(a, b) : GeneratorRange(a, b);
}

int Random::Range(int a, int b) {
    return source != nullptr ? source->Range(a, b) : GeneratorRange(a, b);
}

float Random::GeneratorValue() {
    // 24 random bits spread over [0, 1] so that both ends come up.
    const std::uint32_t bits = Next() >> 8;
    return static_cast<float>(bits) / static_cast<float>(kUnitSteps);
}

float Random::GeneratorRange(float a, float b) {
    // lerp meets both ends exactly, which a + (b - a) * u does not always do in floats.
    return std::lerp(a, b, GeneratorValue());
}

int Random::GeneratorRange(int a, int b) {
    if (b < a) {
        std::swap(a, b);
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps every whole number equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

RandomSource* Random::Install(RandomSource* installed) {
    RandomSource* previous = source;
    source = installed;
    return previous;
}

void Random::Seed(std::uint32_t seed) {
    Current() = Seeded(seed);
}

Random::State Random::GetState() {
    return Current();
}

void Random::SetState(const State& state) {
    Current() = state;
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
    draws_.pop_front();
    ++taken_;
    return value;
}

}  // namespace velmor::engine
