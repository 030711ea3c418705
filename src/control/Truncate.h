#pragma once

#include <string>

namespace velmor {

// The short number texts of the game's screens. They cut the default text of a number
// (engine::NumberText::Of) and never round beyond it: a net worth of 1,234,567 shows as
// "1.234 MIL", never "1.235 MIL".
//
// Calc       net worth, cash, company and property values: "1.234 MIL", "98.765 TRIL".
// Calc2      the same in whole units for tight columns, such as shares held: "1 MIL".
// CalcPrice  share and property prices with a dollar sign: "$24", "$1 K", "$-5".
// CalcPercentage  a fraction as a percentage with at most one decimal: 0.2345 → "23.4%".
// AddCommas  a whole amount with thousands separators: "1,234,568".
// OneDecimal ratios and small prices cut to one decimal: 12.345 → "12.3".
class Truncate {
  public:
    static std::string Calc(double x);
    static std::string Calc2(double x);
    static std::string CalcPrice(double x);
    static std::string CalcPercentage(double x);
    static std::string AddCommas(double x);
    static std::string OneDecimal(double x);
};

}  // namespace velmor
