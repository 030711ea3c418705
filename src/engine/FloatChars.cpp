#include "engine/FloatChars.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace velmor::engine {

namespace {

// printf's text for `format`, with the locale's decimal mark written as a point.
std::string Printed(const char* format, int precision, double value) {
    const int size = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    const char mark = *std::localeconv()->decimal_point;
    for (char& c : text) {
        if (c == mark) {
            c = '.';
        }
    }
    return text;
}

std::to_chars_result Put(char* first, char* last, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Infinities and NaNs as the standard writes them; empty for finite values.
std::string_view NotFinite(double value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    return {};
}

template <typename Number>
Number Read(const std::string& text) {
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// The text as strtod reads it in the locale in force: its decimal mark for the point.
std::string ForLocale(std::string_view text) {
    std::string local(text);
    const char mark = *std::localeconv()->decimal_point;
    for (char& c : local) {
        if (c == '.') {
            c = mark;
        }
    }
    return local;
}

// The significant digits (no point) and decimal exponent of the shortest scientific text
// that reads back to the positive finite `value`; among several of that length the nearest
// to it, as printf's rounding gives.
template <typename Number>
void ShortestDigits(Number value, std::string& digits, int& exponent) {
    constexpr int kMost = std::numeric_limits<Number>::max_digits10;
    for (int count = 1; count <= kMost; ++count) {
        const std::string text = Printed("%.*e", count - 1, static_cast<double>(value));
        const std::size_t e = text.find('e');
        std::string mantissa(1, text[0]);
        if (count > 1) {
            mantissa.append(text, 2, e - 2);
        }
        const int power = std::atoi(text.c_str() + e + 1);
        // The nearest text of this length, then its neighbours: next to a power of two the
        // numbers that read back lie further on one side than on the other.
        for (int step : {0, -1, 1}) {
            std::string candidate = mantissa;
            int candidatePower = power;
            if (step != 0) {
                long long n = std::atoll(mantissa.c_str()) + step;
                long long lowest = 1;
                for (int i = 1; i < count; ++i) {
                    lowest *= 10;
                }
                if (n < lowest || n >= lowest * 10) {
                    continue;  // another length or exponent: met at its own count
                }
                candidate = std::to_string(n);
            }
            std::string scientific = candidate.substr(0, 1);
            if (count > 1) {
                scientific += '.';
                scientific += candidate.substr(1);
            }
            scientific += 'e';
            scientific += std::to_string(candidatePower);
            if (Read<Number>(ForLocale(scientific)) == value) {
                digits = std::move(candidate);
                exponent = candidatePower;
                return;
            }
        }
    }
    digits.assign(1, '0');
    exponent = 0;
}

template <typename Number>
std::to_chars_result WriteShortest(char* first, char* last, Number value,
                                   std::chars_format format = std::chars_format::general) {
    const std::string_view odd = NotFinite(value);
    if (!odd.empty()) {
        return Put(first, last, odd);
    }
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) {
        sign += '0';
        return Put(first, last, sign);
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int count = static_cast<int>(digits.size());

    std::string scientific = sign;
    scientific += digits[0];
    if (count > 1) {
        scientific += '.';
        scientific.append(digits, 1);
    }
    scientific += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        scientific += '0';
    }
    scientific += std::to_string(magnitude);

    std::string plain = sign;
    if (exponent >= 0) {
        if (count <= exponent + 1) {
            // A whole number is written with all its digits, as printf writes it, not the
            // shortest digits padded with zeros.
            plain += Printed("%.*f", 0, std::fabs(static_cast<double>(value)));
        } else {
            plain.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            plain += '.';
            plain.append(digits, static_cast<std::size_t>(exponent + 1));
        }
    } else {
        plain += "0.";
        plain.append(static_cast<std::size_t>(-exponent - 1), '0');
        plain += digits;
    }
    if (format == std::chars_format::fixed) {
        return Put(first, last, plain);
    }
    if (format == std::chars_format::scientific) {
        return Put(first, last, scientific);
    }
    return Put(first, last, plain.size() <= scientific.size() ? plain : scientific);
}

template <typename Number>
std::from_chars_result ReadNumber(const char* first, const char* last, Number& value) {
    // What from_chars takes: an optional minus, then digits, a point or inf/nan; the longest
    // run of such characters is handed to strtod.
    const char* at = first;
    if (at != last && *at == '-') {
        ++at;
    }
    if (at == last || !(std::isdigit(static_cast<unsigned char>(*at)) || *at == '.' || *at == 'i' ||
                        *at == 'I' || *at == 'n' || *at == 'N')) {
        return {first, std::errc::invalid_argument};
    }
    const char* end = at;
    while (end != last && (std::isalnum(static_cast<unsigned char>(*end)) || *end == '.' ||
                           *end == '-' || *end == '+')) {
        ++end;
    }
    // No hexadecimal: "0x1p3" is a 0 followed by something else.
    std::string text(first, end);
    const std::size_t x = text.find_first_of("xX");
    if (x != std::string::npos) {
        text.resize(x);
    }
    const std::string local = ForLocale(text);
    char* stop = nullptr;
    errno = 0;
    Number read{};
    if constexpr (std::is_same_v<Number, float>) {
        read = std::strtof(local.c_str(), &stop);
    } else {
        read = std::strtod(local.c_str(), &stop);
    }
    if (stop == local.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* ptr = first + (stop - local.c_str());
    if (errno == ERANGE && std::isinf(read)) {
        return {ptr, std::errc::result_out_of_range};
    }
    value = read;
    return {ptr, std::errc()};
}

}  // namespace

std::to_chars_result FloatChars::Shortest(char* first, char* last, double value) {
    return WriteShortest(first, last, value);
}

std::to_chars_result FloatChars::Shortest(char* first, char* last, float value) {
    return WriteShortest(first, last, value);
}

std::to_chars_result FloatChars::Shortest(char* first, char* last, double value,
                                          std::chars_format format) {
    return WriteShortest(first, last, value, format);
}

std::to_chars_result FloatChars::Scientific(char* first, char* last, double value, int precision) {
    const std::string_view odd = NotFinite(value);
    return odd.empty() ? Put(first, last, Printed("%.*e", precision, value))
                       : Put(first, last, odd);
}

std::to_chars_result FloatChars::Fixed(char* first, char* last, double value, int precision) {
    const std::string_view odd = NotFinite(value);
    return odd.empty() ? Put(first, last, Printed("%.*f", precision, value))
                       : Put(first, last, odd);
}

std::from_chars_result FloatChars::Parse(const char* first, const char* last, double& value) {
    return ReadNumber(first, last, value);
}

std::from_chars_result FloatChars::Parse(const char* first, const char* last, float& value) {
    return ReadNumber(first, last, value);
}

}  // namespace velmor::engine
