#pragma once

#include <cmath>
#include <cstdint>
#include <deque>

namespace velmor::engine {

// Somewhere draws come from other than the generator: a test's script, a recording of
// a game, a replay of one. While installed (Random::Install), every draw asks it.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual float Value() = 0;
    virtual float Range(float a, float b) = 0;
    virtual int Range(int a, int b) = 0;
};

// The single-precision uniform source that every draw of the simulation takes: the one
// of the game context bound on this thread (Context::Scope binds it with the context).
// All draws include both ends of their range. A seed reproduces a whole game; the state
// can be taken and put back to replay the same days twice. A game day takes thousands of
// draws, so the generator's path is inline and reaches its state through one pointer
// of the thread, initialised as a constant so that no call guards it: with no other
// source installed a draw is a test of one pointer and a few operations.
class Random {
  public:
    // The generator's whole state: copyable, comparable. The generator is a permuted
    // congruential one (PCG32): small, fast and of good statistical quality, which
    // matters since every day of a game takes thousands of draws.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        bool operator==(const State&) const = default;
    };

    // One source: the generator's state and the source installed in its place, if any.
    struct Generator {
        // Before any seed the generator stands as seeded with 5489.
        State state = Seeded(5489u);
        RandomSource* source = nullptr;
    };

    // A float in [0, 1]; 0 and 1 are both reachable.
    static float Value() {
        Generator& g = *bound_;
        return g.source != nullptr ? g.source->Value() : UnitFloat(NextBits(g.state));
    }
    // A float in [a, b]; a and b are both reachable.
    static float Range(float a, float b) {
        Generator& g = *bound_;
        return g.source != nullptr ? g.source->Range(a, b) : GeneratorRange(a, b);
    }
    // A whole number in [a, b], both ends included.
    static int Range(int a, int b) {
        Generator& g = *bound_;
        return g.source != nullptr ? g.source->Range(a, b) : GeneratorRange(a, b);
    }

    // A run of draws that nothing else draws in the middle of, such as a day's quotes of
    // every holding: the run keeps the generator's state itself while it lives and puts it
    // back when it ends, so that a loop of draws keeps the state in a register instead of
    // storing and reloading it at every draw. The draws and their order are those the same
    // calls of Random would take; with a source installed each one asks the source.
    class Run {
      public:
        Run() : generator_(*bound_), source_(generator_.source), state_(generator_.state) {}
        ~Run() {
            // An installed source may draw from the generator itself: it keeps its own.
            if (source_ == nullptr) {
                generator_.state = state_;
            }
        }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // A float in [a, b], as Random::Range.
        float Range(float a, float b) {
            return source_ != nullptr ? source_->Range(a, b) : GeneratorRange(a, b);
        }
        // Whether the run draws from the generator, with no other source installed: a loop
        // that asks once can then take GeneratorRange, with no call anywhere in it.
        bool FromGenerator() const { return source_ == nullptr; }
        // The generator's own draw in [a, b], for a run that draws from the generator.
        float GeneratorRange(float a, float b) {
            return std::lerp(a, b, UnitFloat(NextBits(state_)));
        }

      private:
        Generator& generator_;
        RandomSource* source_;
        State state_;
    };

    static void Seed(std::uint32_t seed) { bound_->state = Seeded(seed); }
    static State GetState() { return bound_->state; }
    static void SetState(const State& state) { bound_->state = state; }

    // The source this thread's draws take (the bound context's), and binding another.
    static Generator* Bound() { return bound_; }
    static void Bind(Generator* generator) { bound_ = generator; }

    // Sends every draw to another source (nullptr: back to the generator); returns the
    // source installed before.
    static RandomSource* Install(RandomSource* source);
    // The generator's own draws, whatever source is installed: a recording source
    // draws through these.
    static float GeneratorValue() { return UnitFloat(NextBits(bound_->state)); }
    static float GeneratorRange(float a, float b) {
        // lerp meets both ends exactly, which a + (b - a) * u does not always do in floats.
        return std::lerp(a, b, GeneratorValue());
    }
    static int GeneratorRange(int a, int b);

    // One step of a generator: the next 32 random bits of the state given.
    static constexpr std::uint32_t NextBits(State& s) {
        const std::uint64_t old = s.state;
        s.state = old * 6364136223846793005ULL + s.increment;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }
    // The state a seed starts a generator in.
    static constexpr State Seeded(std::uint32_t seed) {
        State s{0, (0xda3e39cb94b95bdbULL << 1u) | 1u};
        NextBits(s);
        s.state += seed;
        NextBits(s);
        return s;
    }
    // 24 random bits of a step spread over [0, 1] so that both ends come up: 2^24 - 1 is
    // the largest count of evenly spaced floats in [0, 1] whose ends are exact.
    static constexpr float UnitFloat(std::uint32_t bits) {
        return static_cast<float>(bits >> 8) / static_cast<float>((1u << 24) - 1);
    }

  private:
    static inline constinit thread_local Generator* bound_ = nullptr;
};

// Replaces the bound source with a given sequence of draws while it lives, so a
// test states exactly what every draw returns. Each draw (Value, Range of floats or of
// whole numbers) takes the next scripted value, which is what that draw returns; it must
// lie in the draw's range (and be whole for a whole-number draw). Running out of draws,
// or a value that does not fit its draw, aborts the test program with a message: a
// scripted case that draws more or differently than scripted is a fault, never a pass.
class ScriptedRandom : public RandomSource {
  public:
    ScriptedRandom(std::initializer_list<double> draws);
    ~ScriptedRandom() override;
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Appends further draws to the end of the script.
    void Add(std::initializer_list<double> draws);
    // Draws not taken yet.
    std::size_t Remaining() const { return draws_.size(); }
    // Draws taken so far.
    std::size_t Taken() const { return taken_; }

    float Value() override;
    float Range(float a, float b) override;
    int Range(int a, int b) override;

  private:
    double Next(double lowest, double highest, bool whole);

    std::deque<double> draws_;
    std::size_t taken_ = 0;
    RandomSource* previous_;
};

}  // namespace velmor::engine
