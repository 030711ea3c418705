/*
 * Checks the text FloatChars writes for doubles and floats and the numbers it reads back. Two
 * small helpers turn its pointer-range calls into strings and record a failure on an error code,
 * and table tests compare the results with expected texts. A random test then sends bit patterns
 * through Shortest and Parse and demands the same bits back. The last table is for Parse alone:
 * its error code, how far it read and the value it leaves.
 */
#include "engine/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace velmor::engine {
namespace {

// The argument's type picks the precision: 0.1f must come out as "0.1", while the same value
// widened to double would need "0.10000000149011612" to be told from its neighbours.
template <typename Number>
std::string Shortest(Number x) {
    // The longest shortest-form texts of a double, such as "-1.7976931348623157e+308", have 24
    // characters, so 64 leaves ample room.
    char buffer[64];
    const auto result = FloatChars::Shortest(buffer, buffer + sizeof buffer, x);
    EXPECT_EQ(result.ec, std::errc());
    // The string ends at result.ptr, so nothing here relies on a terminating zero in the buffer.
    return std::string(buffer, result.ptr);
}

std::string WithPrecision(double x, bool scientific, int precision) {
    // Fixed notation can need 309 digits before the point for the largest doubles, with the
    // requested decimals on top, hence a far larger buffer than in Shortest.
    char buffer[1024];
    const auto result = scientific
                            ? FloatChars::Scientific(buffer, buffer + sizeof buffer, x, precision)
                            : FloatChars::Fixed(buffer, buffer + sizeof buffer, x, precision);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// The texts the standard library's to_chars gives, on the desktop build.
TEST(FloatChars, WritesWhatTheStandardLibraryWrites) {
    // With no format given, the shorter of the two notations is expected: 100 stays "100" because
    // "1e+02" is longer, while 1e15 would take 16 digits and becomes "1e+15".
    const struct {
        double x;
        const char* text;
    } doubles[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100, "100"},
        {123456.789, "123456.789"},
        {2.0 / 3, "0.6666666666666666"},
        {1e-5, "1e-05"},
        {0.0001, "1e-04"},  // shorter than 0.0001
        {9.5e-5, "9.5e-05"},
        {1e15, "1e+15"},
        {1e22, "1e+22"},
        {1e23, "1e+23"},
        {8.41e21, "8.41e+21"},
        {9007199254740992.0, "9007199254740992"},
        {1152921504606846976.0, "1152921504606846976"},  // a whole number with all its digits
        {5e-324, "5e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(Shortest(c.x), c.text) << c.text;
    }
    // Floats need only enough digits to be told from neighbouring floats: the smallest subnormal
    // is about 1.4e-45, yet "1e-45" already reads back to it.
    const struct {
        float x;
        const char* text;
    } floats[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-7.25f, "-7.25"},
        {1e10f, "1e+10"},
        {16777216.f, "16777216"},
        {33554432.f, "33554432"},
        {1e-45f, "1e-45"},
        {1.17549435e-38f, "1.1754944e-38"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(Shortest(c.x), c.text) << c.text;
    }
    // A given precision fixes the digit count, so zeros are padded (1e-7 to ten places) and exact
    // ties go to the even digit: 0.125 is 1.25e-01 and becomes "1.2e-01".
    const struct {
        double x;
        bool scientific;
        int precision;
        const char* text;
    } rounded[] = {
        {1.005, false, 2, "1.00"},  // 1.00499999999999989...: rounded on the exact value
        {2.5, false, 0, "2"},       // half to even
        {-1234.5678, false, 3, "-1234.568"},
        {1e-7, false, 10, "0.0000001000"},
        {0.125, true, 1, "1.2e-01"},
        {0.1, true, 20, "1.00000000000000005551e-01"},
        {6.02214076e23, true, 4, "6.0221e+23"},
    };
    for (const auto& c : rounded) {
        EXPECT_EQ(WithPrecision(c.x, c.scientific, c.precision), c.text) << c.text;
    }
    // Naming a notation rules out the switch to the shorter one, but the digits are still the
    // fewest that read back: 0.0001 stays "0.0001" in fixed although "1e-04" is shorter.
    const struct {
        double x;
        std::chars_format format;
        const char* text;
    } notations[] = {
        {0.0001, std::chars_format::fixed, "0.0001"},
        {1e22, std::chars_format::fixed, "10000000000000000000000"},
        {123456.789, std::chars_format::fixed, "123456.789"},
        {-2.5, std::chars_format::fixed, "-2.5"},
        {123456.789, std::chars_format::scientific, "1.23456789e+05"},
        {100, std::chars_format::scientific, "1e+02"},
    };
    for (const auto& c : notations) {
        char buffer[64];
        const auto result = FloatChars::Shortest(buffer, buffer + sizeof buffer, c.x, c.format);
        EXPECT_EQ(std::string(buffer, result.ptr), c.text) << c.text;
    }
}

// Any number's shortest text reads back to the same bits, and is the standard library's
// own text where that has floating-point to_chars (the desktop's).
TEST(FloatChars, TheShortestTextReadsBackToTheSameNumber) {
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 bits(20180101);
    for (int i = 0; i < 20000; ++i) {
        // Raw bits spread the values over the whole exponent range, subnormals included, where a
        // uniform distribution would hardly ever give tiny numbers.
        const auto d = std::bit_cast<double>(bits());
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // NaN is left out because its text cannot carry the payload bits, so the comparison below
        // would fail. One non-finite value skips the pair.
        if (!std::isfinite(d) || !std::isfinite(f)) {
            continue;
        }
        const std::string dText = Shortest(d);
        const std::string fText = Shortest(f);
        double dBack = 0;
        float fBack = 0;
        FloatChars::Parse(dText.data(), dText.data() + dText.size(), dBack);
        FloatChars::Parse(fText.data(), fText.data() + fText.size(), fBack);
        // Bits are compared because == would accept 0.0 for -0.0 and so miss a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(dBack), std::bit_cast<std::uint64_t>(d)) << dText;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(fBack), std::bit_cast<std::uint32_t>(f)) << fText;
#if defined(__cpp_lib_to_chars) && !defined(__EMSCRIPTEN__)
        char buffer[64];
        ASSERT_EQ(dText, std::string(buffer, std::to_chars(buffer, buffer + 64, d).ptr));
        ASSERT_EQ(fText, std::string(buffer, std::to_chars(buffer, buffer + 64, f).ptr));
#endif
    }
}

// Parse stops at the first character that cannot continue the number: "1.5x" gives 1.5 with 3
// characters read and no error. A leading plus sign or space is refused with nothing read, whereas
// "1e400" is read to its end and reported as out of range.
TEST(FloatChars, ReadsOnlyWhatFromCharsReads) {
    const struct {
        const char* text;
        std::errc ec;
        std::size_t read;
        double value;
    } cases[] = {
        {"0.1", std::errc(), 3, 0.1},
        {"-2.5e3", std::errc(), 6, -2500},
        {"1.5x", std::errc(), 3, 1.5},
        {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"e5", std::errc::invalid_argument, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // Starting at zero gives the failing rows a definite value to compare: their expected 0 is
        // what the variable held before the call.
        double value = 0;
        const auto result = FloatChars::Parse(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, c.ec) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

}  // namespace
}  // namespace velmor::engine
