#pragma once

#include <string>

namespace velmor {

// The short number texts of the game's screens. They cut the default text of a number
// (engine::NumberText::Of) and never round beyond it: a net worth of 1,234,567 shows as
// "1.234 MIL", never "1.235 MIL".
//
// Calc            amounts with three decimals: net worth, credits, event amounts, a loan.
// Calc2           amounts in whole units: the casino's bets, "1 MIL".
// CalcPrice       Calc2 with a dollar sign: share quotes, revenues, "$24", "$-5".
// CalcPercentage  a fraction as a percentage with at most one decimal: 0.2345 → "23.4%".
// AddCommas       a whole amount with thousands separators: cash, debt, "1,234,568".
// OneDecimal      cut to one decimal: brand values, 12.345 → "12.3".
// Dollars         an amount's text after a dollar sign: "$1,234,568".
class Truncate {
  public:
    static std::string Calc(double x);
    static std::string Calc2(double x);
    static std::string CalcPrice(double x);
    static std::string CalcPercentage(double x);
    static std::string AddCommas(double x);
    static std::string OneDecimal(double x);
    static std::string Dollars(const std::string& amount);
};

}  // namespace velmor
