#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace velmor::engine {
namespace {

struct DoubleCase {
    double x;
    const char* text;
};

struct FloatCase {
    float x;
    const char* text;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberText, OfDoubleWritesFixedOrExponentForm) {
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {23.4, "23.4"},
        {-23.4, "-23.4"},
        {1.0, "1"},
        {0.1, "0.1"},
        {1e-4, "0.0001"},
        {-1e-5, "-1E-05"},
        {1e-5, "1E-05"},
        {3.4e-10, "3.4E-10"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {1e100, "1E+100"},
        {5e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        // Rounding to 15 digits happens before the form is chosen.
        {9.999999999999999e14, "1E+15"},
        {99999.99999999999, "100000"},
        {0.1 + 0.2, "0.3"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Of(c.x), c.text) << "x = " << c.x;
    }
}

TEST(NumberText, OfDoubleRoundsHalvesAwayFromZeroOnTheExactValue) {
    const DoubleCase cases[] = {
        // Exactly half way at the 16th digit: away from zero, where halves-to-even would
        // go down for the first, second and fourth.
        {1234567890123465.0, "1.23456789012347E+15"},
        {-1234567890123465.0, "-1.23456789012347E+15"},
        {958253038784118.5, "958253038784119"},
        {349604290558140.5, "349604290558141"},
        {1234567890123464.0, "1.23456789012346E+15"},
        {1234567890123466.0, "1.23456789012347E+15"},
        // Digits 16 and 17 round to "50" but the exact value lies just below half
        // (106.428403824767499994…) or just above it (5388.891176928505004…).
        {106.4284038247675, "106.428403824767"},
        {5388.891176928505, "5388.89117692851"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Of(c.x), c.text) << "x = " << c.x;
    }
}

TEST(NumberText, OfFloatUsesSevenDigits) {
    const FloatCase cases[] = {
        {9.87654f, "9.87654"},
        {12345678.0f, "1.234568E+07"},
        {1500.0f, "1500"},
        {0.1f, "0.1"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {1e-4f, "0.0001"},
        {1e-5f, "1E-05"},
        {9.9999999f, "10"},
        // Halves away from zero on the exact value; halves-to-even would give
        // 383675.2, 1.60271E+07 and -1234566.
        {383675.25f, "383675.3"},
        {16027105.0f, "1.602711E+07"},
        {-1234566.5f, "-1234567"},
        // 35.745574951171875 rounds to "50" at nine digits but is below half.
        {35.745574951171875f, "35.74557"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Of(c.x), c.text) << "x = " << c.x;
    }
}

TEST(NumberText, GroupedRoundsToAWholeNumber) {
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {100000.0, "100,000"},
        {999.0, "999"},
        {1000.0, "1,000"},
        {1234567.5, "1,234,568"},
        {2.5, "3"},
        {0.5, "1"},
        {-0.5, "-1"},
        {0.499, "0"},
        {-0.4, "0"},
        {0.04, "0"},
        {999.5, "1,000"},
        {999999.5, "1,000,000"},
        {-1234.4, "-1,234"},
        {-1234.5, "-1,235"},
        // The whole-number rounding works on the 15-digit value: 0.49999999999999999 has
        // become 0.5 by then, and the 16-digit tie has gone up before it.
        {1.4999999999999999, "2"},
        {958253038784118.5, "958,253,038,784,119"},
        {1234567890123456789.0, "1,234,567,890,123,460,000"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Grouped(c.x), c.text) << "x = " << c.x;
    }

    std::string huge = "1";
    for (int group = 0; group < 100; ++group) {
        huge += ",000";
    }
    EXPECT_EQ(NumberText::Grouped(1e300), huge);
    EXPECT_EQ(NumberText::Grouped(-1e300), "-" + huge);
}

double Parse(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

// The exact decimal value of x cut to `digits` significant digits and rounded up in
// magnitude when the next digit is 5 or more, read back as a number: the plain, slow way
// to round halves away from zero.
double RoundedByHand(double x, int digits) {
    std::array<char, 800> exact;
    const char* end = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(x),
                                    std::chars_format::scientific, 780)
                          .ptr;
    const std::string_view text(exact.data(), static_cast<std::size_t>(end - exact.data()));
    std::string kept(text.substr(0, 1));
    kept += text.substr(2, static_cast<std::size_t>(digits - 1));
    std::int64_t whole = 0;
    std::from_chars(kept.data(), kept.data() + kept.size(), whole);
    if (text[static_cast<std::size_t>(digits) + 1] >= '5') {
        ++whole;
    }
    std::int64_t exponent = 0;
    const std::size_t e = text.find('e');
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    exponent = (text[e + 1] == '-' ? -exponent : exponent) - (digits - 1);

    std::array<char, 32> number;
    std::string rounded(x < 0 ? 1 : 0, '-');
    rounded.append(number.data(),
                   std::to_chars(number.data(), number.data() + number.size(), whole).ptr);
    rounded += 'e';
    rounded.append(number.data(),
                   std::to_chars(number.data(), number.data() + number.size(), exponent).ptr);
    return Parse(rounded);
}

// Random doubles, and as many near-integers of up to 16 digits, where exact halves are
// common; the same values in single precision.
TEST(NumberText, OfMatchesTheExactValueRoundedByHand) {
    std::mt19937_64 bits(2018);
    std::uniform_int_distribution<int> scale(-8, 16);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = i % 2 == 0 ? std::bit_cast<double>(bits())
                                    : mantissa(bits) * std::pow(10.0, scale(bits));
        if (!std::isfinite(x) || x == 0) {
            continue;
        }
        const std::string text = NumberText::Of(x);
        const double value = Parse(text);
        ASSERT_EQ(value, RoundedByHand(x, 15)) << text;
        const double m = std::fabs(value);
        ASSERT_EQ(text.find('E') != std::string::npos, m < 1e-4 || m >= 1e15) << text;

        if (std::fabs(x) > std::numeric_limits<float>::max()) {
            continue;
        }
        const auto single = static_cast<float>(x);
        if (single == 0) {
            continue;
        }
        const std::string singleText = NumberText::Of(single);
        const double singleValue = Parse(singleText);
        ASSERT_EQ(singleValue, RoundedByHand(single, 7)) << singleText;
        const double n = std::fabs(singleValue);
        ASSERT_EQ(singleText.find('E') != std::string::npos, n < 1e-4 || n >= 1e7) << singleText;
    }
}

}  // namespace
}  // namespace velmor::engine
