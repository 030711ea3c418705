#include "control/Truncate.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/NumberText.h"

namespace velmor {

namespace {

using engine::NumberText;

// By the count of digits of the whole amount: 4–6, 7–9, 10–12, 13–15.
constexpr std::array<std::string_view, 4> kDigitUnits = {" K", " MIL", " BIL", " TRIL"};
// By the exponent of an exponent text: 15–17, 18–20, … 30–32.
constexpr std::array<std::string_view, 6> kExponentUnits = {" QUAD", " QUINT", " SEXT",
                                                            " SEPT", " OCT",   " NON"};
constexpr int kFirstExponent = 15;
constexpr int kLastExponent = 32;

// The exponent of a default text in exponent form, "1.5E+20" → 20.
int ExponentOf(std::string_view text) {
    const std::size_t e = text.find('E');
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    return text[e + 1] == '-' ? -exponent : exponent;
}

// Appends the lead digits of an amount, with three more after a point when `decimals`,
// then the unit: "1.234 MIL" or "1 MIL".
void AppendLead(std::string& out, std::string_view digits, std::size_t lead, bool decimals,
                std::string_view unit) {
    out += digits.substr(0, lead);
    if (decimals) {
        out += '.';
        out += digits.substr(lead, 3);
    }
    out += unit;
}

// What Calc (with decimals), Calc2 and CalcPrice share. The amount is cut, never rounded,
// to its thousands, millions, … and named by its unit; the text starts with `prefix`.
std::string Abbreviate(double x, bool decimals, std::string_view prefix) {
    const std::string text = NumberText::Of(x);
    std::string out(prefix);
    if (!std::isfinite(x)) {
        out += text;
        return out;
    }
    std::string_view t = text;
    if (x < 0) {
        t.remove_prefix(1);
        out += '-';
    }

    if (const std::size_t e = t.find('E'); e != std::string_view::npos) {
        // The default text writes exponents only below -4 (a tiny amount, whole part 0) and
        // above 14.
        const int exponent = ExponentOf(t);
        if (exponent < 0) {
            out += '0';
            return out;
        }
        // The mantissa digits without the point, filled up to the 15 digits the text can
        // hold: "1.5E+15" counts as 150000000000000E+15.
        std::string digits;
        for (const char c : t.substr(0, e)) {
            if (c != '.') {
                digits += c;
            }
        }
        digits.resize(15, '0');
        if (exponent > kLastExponent) {
            // Beyond the named units the exponent stays: "1.234E+33".
            AppendLead(out, digits, 1, decimals, t.substr(e));
        } else {
            const int step = exponent - kFirstExponent;
            AppendLead(out, digits, static_cast<std::size_t>(step % 3 + 1), decimals,
                       kExponentUnits[static_cast<std::size_t>(step / 3)]);
        }
        return out;
    }

    const std::string_view whole = t.substr(0, t.find('.'));
    if (whole.size() < 4) {
        out += whole;
    } else {
        const std::size_t group = (whole.size() - 1) / 3;
        AppendLead(out, whole, whole.size() - 3 * group, decimals, kDigitUnits[group - 1]);
    }
    return out;
}

}  // namespace

std::string Truncate::Calc(double x) {
    return Abbreviate(x, true, "");
}

std::string Truncate::Calc2(double x) {
    return Abbreviate(x, false, "");
}

std::string Truncate::CalcPrice(double x) {
    return Abbreviate(x, false, "$");
}

std::string Truncate::CalcPercentage(double x) {
    // The fraction is taken to a thousandth (halves to even), so a percentage shows at most
    // one decimal and keeps it: 0.2345 reads "23.4%", never a cut "23%".
    const double percent = std::nearbyint(x * 1000) / 1000 * 100;
    std::string text = NumberText::Of(percent);
    text += '%';
    return text;
}

std::string Truncate::AddCommas(double x) {
    return NumberText::Grouped(x);
}

std::string Truncate::OneDecimal(double x) {
    // Amounts above 10 show from their 15-digit text, smaller ones from single precision
    // (7 digits), so 9.9999999 reads "10". An amount single precision cannot hold keeps the
    // 15-digit text rather than turning into infinity.
    const bool single = x <= 10 && std::fabs(x) <= std::numeric_limits<float>::max();
    const std::string text = single ? NumberText::Of(static_cast<float>(x)) : NumberText::Of(x);
    const std::size_t e = text.find('E');
    if (e != std::string::npos && text[e + 1] == '-') {
        return x < 0 ? "-0.0" : "0.0";  // a tiny amount has no whole part to show
    }
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    // Cut after the first decimal; an exponent text keeps its exponent: "1.2E+20".
    std::string out = text.substr(0, point + 2);
    if (e != std::string::npos) {
        out += text.substr(e);
    }
    return out;
}

std::string Truncate::Dollars(const std::string& amount) {
    // Appended, since GCC 12 warns falsely about "$" + a temporary string.
    std::string text = "$";
    text += amount;
    return text;
}

}  // namespace velmor
