#pragma once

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

// The process-wide single-precision uniform source that every draw of the simulation
// takes. All draws include both ends of their range. A seed reproduces a whole game;
// the state can be taken and put back to replay the same days twice.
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

    // A float in [0, 1]; 0 and 1 are both reachable.
    static float Value();
    // A float in [a, b]; a and b are both reachable.
    static float Range(float a, float b);
    // A whole number in [a, b], both ends included.
    static int Range(int a, int b);

    static void Seed(std::uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // Sends every draw to another source (nullptr: back to the generator); returns the
    // source installed before.
    static RandomSource* Install(RandomSource* source);
    // The generator's own draws, whatever source is installed: a recording source
    // draws through these.
    static float GeneratorValue();
    static float GeneratorRange(float a, float b);
    static int GeneratorRange(int a, int b);

  private:
    static State& Current();
    static std::uint32_t Next();
};

// Replaces the process-wide source with a given sequence of draws while it lives, so a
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
