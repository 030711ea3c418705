#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/Random.h"

namespace velmor::engine {

// A recording of a game's draws is text, one draw a line, in the order they were taken:
//
//   value V        Random::Value()
//   float A B V    Random::Range(A, B) of floats
//   int A B V      Random::Range(A, B) of whole numbers
//
// Floats are written as the shortest text that reads back to the same float, so a replay
// hands the game exactly the numbers it drew.

// Draws from the generator, as the game would without it, and writes every draw down.
// Installs itself while it lives.
class DrawRecorder : public RandomSource {
  public:
    explicit DrawRecorder(std::ostream& out);
    ~DrawRecorder() override;
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    float Value() override;
    float Range(float a, float b) override;
    int Range(int a, int b) override;

    std::uint64_t Count() const { return count_; }

  private:
    void Write(const std::string& line);
    // Writes down a draw from a range: its kind, its bounds and what it gave.
    template <typename Number>
    Number Record(const char* kind, Number a, Number b, Number drawn);

    std::ostream& out_;
    std::uint64_t count_ = 0;
    RandomSource* previous_;
};

// A replay that cannot go on: the game asked for another kind of draw or other bounds
// than the recording holds at a line, the line cannot be read, or the recording ran out.
class DrawReplayError : public std::runtime_error {
  public:
    DrawReplayError(std::uint64_t line, const std::string& message)
        : std::runtime_error(message), line_(line) {}
    // The line of the recording (from 1) where the replay stopped.
    std::uint64_t Line() const { return line_; }

  private:
    std::uint64_t line_;
};

// Hands the game the recorded draws in order instead of drawing. Installs itself while
// it lives. A draw that does not match its line throws DrawReplayError; the failure
// sticks, so every later draw throws it again even if the game swallowed the first one.
class DrawReplay : public RandomSource {
  public:
    // `name` is how messages call the recording (its file name).
    DrawReplay(std::istream& in, std::string name);
    ~DrawReplay() override;
    DrawReplay(const DrawReplay&) = delete;
    DrawReplay& operator=(const DrawReplay&) = delete;

    float Value() override;
    float Range(float a, float b) override;
    int Range(int a, int b) override;

    // Draws handed out so far.
    std::uint64_t Count() const { return line_; }
    // Whether every line of the recording has been used.
    bool AtEnd();
    // The failure that stopped the replay, if any.
    const std::optional<DrawReplayError>& Failure() const { return failure_; }

  private:
    // The value token of the next line, after checking that the line is the draw asked
    // for ("float 0.1 0.67" without its value).
    std::string Next(const std::string& asked);
    [[noreturn]] void Fail(const std::string& message);

    std::istream& in_;
    std::string name_;
    std::uint64_t line_ = 0;
    std::optional<DrawReplayError> failure_;
    RandomSource* previous_;
};

}  // namespace velmor::engine
