#pragma once

#include <charconv>

namespace velmor::engine {

// Floating-point numbers to text and back as std::to_chars and std::from_chars do, built on
// the C library's exact printf and strtod, for a standard library that has only the whole
// numbers' versions (the browser build's). The texts are the same bytes as the standard
// ones in every locale: the shortest text that reads back to the same number, or a fixed or
// scientific one with so many digits after the point, rounded on the exact binary value.
class FloatChars {
  public:
    // The shortest text that reads back to `value`, in plain or scientific notation,
    // whichever is shorter (plain on a tie).
    static std::to_chars_result Shortest(char* first, char* last, double value);
    static std::to_chars_result Shortest(char* first, char* last, float value);
    // The shortest text that reads back to `value` in that notation (fixed or scientific;
    // general is the two above).
    static std::to_chars_result Shortest(char* first, char* last, double value,
                                         std::chars_format format);
    // "d.ddde+XX" with `precision` digits after the point.
    static std::to_chars_result Scientific(char* first, char* last, double value, int precision);
    // "ddd.ddd" with `precision` digits after the point.
    static std::to_chars_result Fixed(char* first, char* last, double value, int precision);

    // Reads a number in plain or scientific notation ("inf" and "nan" too) from the start of
    // [first, last): no spaces or plus sign before it.
    static std::from_chars_result Parse(const char* first, const char* last, double& value);
    static std::from_chars_result Parse(const char* first, const char* last, float& value);
};

}  // namespace velmor::engine
