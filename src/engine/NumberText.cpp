#include "engine/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace velmor::engine {

namespace {

// Enough fraction digits to write any double exactly: it has at most 767 significant digits.
constexpr int kExactFraction = 780;

// The significant digits and the decimal exponent of a non-negative finite value as
// to_chars writes it in scientific form with `fraction` (at least 1) digits after the
// point, rounded half to even on the exact binary value.
class Scientific {
  public:
    Scientific(double magnitude, int fraction) {
        char* const first = buffer_.data();
        char* const last = std::to_chars(first, first + buffer_.size(), magnitude,
                                         std::chars_format::scientific, fraction)
                               .ptr;
        const std::string_view text(first, static_cast<std::size_t>(last - first));
        const std::size_t e = text.find('e');
        // "d.ddd": the lead digit takes the place of the point, so the digits are contiguous.
        buffer_[1] = buffer_[0];
        digits_ = text.substr(1, e - 1);
        std::from_chars(first + e + 2, last, exponent_);
        if (text[e + 1] == '-') {
            exponent_ = -exponent_;
        }
    }
    Scientific(const Scientific&) = delete;
    Scientific& operator=(const Scientific&) = delete;

    std::string_view Digits() const { return digits_; }
    int Exponent() const { return exponent_; }

  private:
    std::array<char, kExactFraction + 16> buffer_;
    std::string_view digits_;
    int exponent_ = 0;
};

// Adds one to the last digit of a digit string. Returns true when every digit was a 9 and
// the string has turned into zeros, so the carry still has to go in front.
bool AddOne(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// A finite value to a number of significant digits: d.ddd × 10^exponent.
struct Rounded {
    bool negative;       // the sign bit, so also for -0
    std::string digits;  // exactly the asked number; all zeros only for 0
    int exponent;
};

Rounded Round(double x, int precision) {
    const double magnitude = std::fabs(x);
    const auto kept = static_cast<std::size_t>(precision);
    // Two digits past the kept ones decide the rounding, except when they read "50": that
    // may be an exact half or the half-to-even rounding of something just below or above
    // it, and only the exact digits tell.
    const Scientific near(magnitude, precision + 1);
    Rounded r{std::signbit(x), std::string(near.Digits().substr(0, kept)), near.Exponent()};
    bool up = near.Digits()[kept] >= '5';
    if (near.Digits().substr(kept) == "50") {
        up = Scientific(magnitude, kExactFraction).Digits()[kept] >= '5';
    }
    if (up && AddOne(r.digits)) {
        r.digits[0] = '1';  // 9.99… became 10.0…
        ++r.exponent;
    }
    return r;
}

std::string NonFinite(double x) {
    if (std::isnan(x)) {
        return "NaN";
    }
    return x < 0 ? "-Infinity" : "Infinity";
}

// The default text of x to `precision` significant digits; fixed notation for decimal
// exponents above -5 and below the precision.
std::string Text(double x, int precision) {
    if (!std::isfinite(x)) {
        return NonFinite(x);
    }
    if (x == 0) {
        return "0";
    }
    const Rounded r = Round(x, precision);
    std::string_view digits = r.digits;
    digits = digits.substr(0, digits.find_last_not_of('0') + 1);

    std::string out;
    if (r.negative) {
        out += '-';
    }
    const int e = r.exponent;
    if (e > -5 && e < precision) {
        if (e < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-e - 1), '0');
            out += digits;
        } else if (const auto whole = static_cast<std::size_t>(e + 1); digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole);
            out += '.';
            out += digits.substr(whole);
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += e < 0 ? "E-" : "E+";
    if (std::abs(e) < 10) {
        out += '0';
    }
    std::array<char, 8> exponent;
    out.append(exponent.data(),
               std::to_chars(exponent.data(), exponent.data() + exponent.size(), std::abs(e)).ptr);
    return out;
}

}  // namespace

std::string NumberText::Of(double x) {
    return Text(x, 15);
}

std::string NumberText::Of(float x) {
    return Text(static_cast<double>(x), 7);
}

std::string NumberText::Grouped(double x) {
    if (!std::isfinite(x)) {
        return NonFinite(x);
    }
    const Rounded r = Round(x, 15);
    std::string whole;
    if (r.exponent < 0) {
        // Below 1: only a value from 0.5 up reaches a whole unit.
        whole += r.exponent == -1 && r.digits[0] >= '5' ? '1' : '0';
    } else if (const auto count = static_cast<std::size_t>(r.exponent + 1);
               count >= r.digits.size()) {
        whole = r.digits;
        whole.append(count - r.digits.size(), '0');
    } else {
        whole = r.digits.substr(0, count);
        if (r.digits[count] >= '5' && AddOne(whole)) {
            whole.insert(whole.begin(), '1');
        }
    }

    std::string out;
    if (r.negative && whole != "0") {
        out += '-';
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            out += ',';
        }
        out += whole[i];
    }
    return out;
}

}  // namespace velmor::engine
