#pragma once

#include <string>

namespace velmor::engine {

// The default texts of numbers, the same on every machine whatever its locale. Values are
// rounded to their significant digits with halves away from zero, on the exact binary value.
class NumberText {
  public:
    // A double to 15 significant digits: "23.4", "0.0001", "123456789012345", and in
    // exponent form outside that range: "1.23456789012346E+15", "1E-05". Trailing zeros are
    // dropped; 0 and -0 read "0"; "NaN", "Infinity", "-Infinity".
    static std::string Of(double x);
    // A float the same way to 7 significant digits: "9.87654", "1500", "1.234568E+07".
    static std::string Of(float x);
    // A whole number with thousands separators, "1,234,568": the value to 15 significant
    // digits (lower digits read 0), then rounded to a whole number, halves away from zero.
    static std::string Grouped(double x);
};

}  // namespace velmor::engine
