/*
 * Compares the texts Truncate makes of amounts, prices, percentages and decimals with exact
 * expected strings. Most tests walk a table of inputs and print the failing x. One test instead
 * draws thousands of amounts and works back from the text of Calc to the whole amount in the text
 * of engine::NumberText, to show that the cut never goes upwards. The last test makes its texts
 * while a German locale is set for the process, so a decimal comma or grouping point taken from
 * the machine would show.
 */
#include "control/Truncate.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>

#include "engine/NumberText.h"

namespace velmor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TextCase {
    double x;
    const char* text;
};

TEST(Truncate, CalcCutsToThreeDecimalsOfItsUnit) {
    // Decimals are cut, not rounded: 1234.5678 gives "1.234 K", not "1.235 K". Below a thousand no
    // decimals are kept, and past the last named unit the text turns to an exponent. A negative
    // amount cut to nothing keeps its sign, "-0", while negative zero itself reads "0".
    const TextCase cases[] = {
        {0, "0"},
        {5, "5"},
        {12.7, "12"},
        {999.99, "999"},
        {1000, "1.000 K"},
        {1234.5678, "1.234 K"},
        {12345, "12.345 K"},
        {123456, "123.456 K"},
        {1234567, "1.234 MIL"},
        {999999999, "999.999 MIL"},
        {1234567890, "1.234 BIL"},
        {98765432109876, "98.765 TRIL"},
        {999999999999999, "999.999 TRIL"},
        // The default text has already rounded this one to 1000000.
        {999999.9999999999, "1.000 MIL"},
        {1234567890123456, "1.234 QUAD"},
        {1e15, "1.000 QUAD"},
        {1.5e15, "1.500 QUAD"},
        {1.2345678901234567e20, "123.456 QUINT"},
        {4.5e22, "45.000 SEXT"},
        {1.2345678901234567e24, "1.234 SEPT"},
        {1.2345678901234567e29, "123.456 OCT"},
        {1.2345678901234567e32, "123.456 NON"},
        {1.2345678901234567e33, "1.234E+33"},
        {1e300, "1.000E+300"},
        {-1.2345678901234567e33, "-1.234E+33"},
        {-1234567, "-1.234 MIL"},
        {-1e15, "-1.000 QUAD"},
        {-0.5, "-0"},
        {-0.0, "0"},
        {3.4e-10, "0"},
        {-3.4e-10, "-0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Truncate::Calc(c.x), c.text) << "x = " << c.x;
    }
}

struct WholeUnitCase {
    double x;
    const char* calc2;
    const char* price;
};

TEST(Truncate, Calc2AndCalcPriceKeepWholeUnits) {
    // The cut also holds at the edge of a unit: 999999 stays "999 K" and doesn't become "1 MIL".
    // In a price the dollar sign comes before the minus sign, and before the words for NaN and
    // infinity too.
    const WholeUnitCase cases[] = {
        {1234567, "1 MIL", "$1 MIL"},
        {999999, "999 K", "$999 K"},
        {12.7, "12", "$12"},
        {24.37, "24", "$24"},
        {192.5, "192", "$192"},
        {1234, "1 K", "$1 K"},
        {0.4, "0", "$0"},
        {-5, "-5", "$-5"},
        {-12345, "-12 K", "$-12 K"},
        {1234567890123456, "1 QUAD", "$1 QUAD"},
        {1.2345678901234567e20, "123 QUINT", "$123 QUINT"},
        {1.2345678901234567e33, "1E+33", "$1E+33"},
        {-1.2345678901234567e33, "-1E+33", "$-1E+33"},
        {1e-5, "0", "$0"},
        {kNaN, "NaN", "$NaN"},
        {kInf, "Infinity", "$Infinity"},
        {-kInf, "-Infinity", "$-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Truncate::Calc2(c.x), c.calc2) << "x = " << c.x;
        EXPECT_EQ(Truncate::CalcPrice(c.x), c.price) << "x = " << c.x;
    }
}

std::int64_t ParseWhole(std::string_view digits) {
    std::int64_t value = -1;
    // from_chars stops at the first character that isn't part of the number, so comparing its end
    // pointer with the end of the text catches anything left over. It also ignores the locale.
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    EXPECT_EQ(result.ptr, digits.data() + digits.size()) << digits;
    return value;
}

// For amounts from a thousand up to the trillions, the lead and three decimals of Calc
// are the whole amount of the default text cut (never rounded) to a thousandth of its unit.
TEST(Truncate, CalcNeverRoundsUp) {
    // Each suffix with its power of ten.
    const std::pair<const char*, int> units[] = {
        {" K", 3}, {" MIL", 6}, {" BIL", 9}, {" TRIL", 12}};
    // The fixed seed gives the same random bits on each run, so a failure can be repeated.
    std::mt19937_64 bits(7);
    // The exponent is drawn evenly, not the amount, so thousands come up as often as trillions. It
    // stops at 15 because from there the default text uses an exponent, and the digits before its
    // point would no longer be the whole amount.
    std::uniform_real_distribution<double> magnitude(3.0, 15.0);
    for (int i = 0; i < 5000; ++i) {
        const double x = std::pow(10.0, magnitude(bits));
        const std::string text = Truncate::Calc(x);
        const std::string plain = engine::NumberText::Of(x);
        // Without a point, find gives npos and substr keeps the entire text.
        const std::int64_t whole = ParseWhole(plain.substr(0, plain.find('.')));

        const std::size_t point = text.find('.');
        const std::size_t space = text.find(' ');
        // Exactly three decimals stand between point and space: in "1.234 K" they are at 1 and 5.
        ASSERT_EQ(space, point + 4) << text;
        ASSERT_TRUE(point >= 1 && point <= 3 && text[0] != '0') << text;
        // Stays 0 when the suffix is none of the four, which the assertion after the loop reports.
        int exponent = 0;
        for (const auto& [suffix, power] : units) {
            if (text.substr(space) == suffix) {
                exponent = power;
            }
        }
        ASSERT_NE(exponent, 0) << text;
        // "12.345 K" becomes 12 * 1000 + 345 = 12345 thousandths of its unit.
        const std::int64_t thousandths =
            ParseWhole(text.substr(0, point)) * 1000 + ParseWhole(text.substr(point + 1, 3));
        // What one thousandth of the unit is worth: 1 for K, 1000 for MIL.
        const auto step = static_cast<std::int64_t>(std::pow(10.0, exponent - 3));
        // For 1234567 the text is "1.234 MIL", so 1234 * 1000 = 1234000 must not exceed the amount
        // and 1235000 must. The bound is the amount as the default text has it, not x, because
        // that text may already have rounded up.
        EXPECT_LE(thousandths * step, whole) << x << " -> " << text;
        EXPECT_GT((thousandths + 1) * step, whole) << x << " -> " << text;
    }
}

TEST(Truncate, CalcPercentageKeepsOneDecimal) {
    // Unlike the amounts, percentages are rounded, and these halves go to the even digit: 23.45
    // gives 23.4 and 23.55 gives 23.6. A zero decimal is dropped, and a negative value rounded to
    // nothing loses its sign.
    const TextCase cases[] = {
        {0.2, "20%"},     {0.25, "25%"},        {1, "100%"},       {0.0004, "0%"},
        {0.0005, "0%"},   {0.0015, "0.2%"},     {0.2345, "23.4%"}, {0.2355, "23.6%"},
        {0.123, "12.3%"}, {-0.0001, "0%"},      {-0.25, "-25%"},   {-0.0015, "-0.2%"},
        {0, "0%"},        {12.3456, "1234.6%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Truncate::CalcPercentage(c.x), c.text) << "x = " << c.x;
    }
}

TEST(Truncate, AddCommasGroupsTheRoundedWholeAmount) {
    // Rounding comes before grouping, so 999.5 gains a comma as "1,000". The halves here go up,
    // 2.5 to 3, and -0.4 becomes "0" without a sign.
    const TextCase cases[] = {
        {100000, "100,000"},
        {1234567.5, "1,234,568"},
        {2.5, "3"},
        {999.5, "1,000"},
        {-1234.4, "-1,234"},
        {-0.4, "0"},
        {0, "0"},
        {kNaN, "NaN"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Truncate::AddCommas(c.x), c.text) << "x = " << c.x;
    }
}

TEST(Truncate, OneDecimalCutsAfterTheFirstDecimal) {
    // The cut goes towards zero, -2.75 to "-2.7", and adds no decimal to a whole number. An
    // exponent survives the cut: only the digits before it are shortened.
    const TextCase cases[] = {
        {12.345, "12.3"},
        {10.5, "10.5"},
        {10.99, "10.9"},
        {123456.789, "123456.7"},
        {9.87654, "9.8"},
        {10, "10"},
        {25, "25"},
        {0, "0"},
        {0.0001, "0.0"},
        {1.5e-5, "0.0"},
        {-1.5e-5, "-0.0"},
        // Single precision makes these 10 and 0.1.
        {9.9999999, "10"},
        {0.1, "0.1"},
        {-2.75, "-2.7"},
        {-12345678, "-1.2E+07"},
        {1.23456789012346e20, "1.2E+20"},
        {1.5e20, "1.5E+20"},
        {1e20, "1E+20"},
        // Beyond single precision the 15-digit text stays.
        {-1e300, "-1E+300"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Truncate::OneDecimal(c.x), c.text) << "x = " << c.x;
    }
}

// Sets a process locale for as long as it lives, then goes back to "C".
class ProcessLocale {
  public:
    // setlocale returns null for a locale the machine lacks. The C++ locale is then left alone,
    // because std::locale throws on an unknown name.
    explicit ProcessLocale(const char* name) : set_(std::setlocale(LC_ALL, name) != nullptr) {
        if (set_) {
            std::locale::global(std::locale(name));
        }
    }
    // Runs even when an assertion leaves the test early, so later tests find the "C" locale again.
    ~ProcessLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    // A copy would put the locale back at its own end while the first object was still in use.
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    bool Set() const { return set_; }

  private:
    bool set_;
};

TEST(Truncate, TextsIgnoreTheMachineLocale) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page's C library has only the C locale";
#endif
    // Must be built before the table below, whose texts are made as the array is filled.
    const ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Set()) << "the de_DE.UTF-8 locale is missing; scripts/setup.sh makes it";
    // Without a decimal comma in force the test would pass without proving anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {Truncate::Calc(1234567), "1.234 MIL"},
        {Truncate::Calc(1.5e15), "1.500 QUAD"},
        {Truncate::AddCommas(1234567.5), "1,234,568"},
        {Truncate::OneDecimal(12.345), "12.3"},
        {Truncate::OneDecimal(9.87654), "9.8"},
        {Truncate::CalcPercentage(0.2345), "23.4%"},
        {engine::NumberText::Of(23.4), "23.4"},
        {engine::NumberText::Of(1234567890123456.0), "1.23456789012346E+15"},
        {engine::NumberText::Of(9.87654f), "9.87654"},
        {engine::NumberText::Grouped(-1234567.0), "-1,234,567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
}  // namespace velmor
