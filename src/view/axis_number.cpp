#include "view/axis_number.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "expr/number_text.h"

namespace qv {

namespace {

struct Prefix {
    char code;
    char letter;
    double power;  // the value is divided by this power of ten (a negative one multiplies)
};

constexpr std::array<Prefix, 8> kPrefixes{{
    {'0', 'T', 12},
    {'1', 'G', 9},
    {'2', 'M', 6},
    {'3', 'k', 3},
    {'4', 'm', -3},
    {'5', 'u', -6},
    {'6', 'n', -9},
    {'7', 'p', -12},
}};

int TrailingZeros(std::string_view digits) {
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend() && *it == '0'; ++it) ++count;
    return count;
}

// The code that writes v as a whole number with the largest prefix that keeps it whole.
std::string_view AutomaticCode(double v) {
    const std::string text = FormatPattern(v, "0.000000000000");
    const auto point = text.find('.');
    const std::string_view whole = std::string_view(text).substr(0, point);
    const std::string_view fraction =
        point == std::string::npos ? std::string_view() : std::string_view(text).substr(point + 1);
    if (fraction.find_first_not_of('0') != std::string_view::npos) {
        static constexpr std::array<std::string_view, 4> kFractionCodes{"7", "6", "5", "4"};
        return kFractionCodes[std::min(TrailingZeros(fraction), 11) / 3];
    }
    static constexpr std::array<std::string_view, 5> kWholeCodes{"X", "3", "2", "1", "0"};
    const int zeros = TrailingZeros(whole);
    return zeros >= 15 ? "8" : kWholeCodes[zeros / 3];
}

std::string WithoutTrailingPointZero(std::string text) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

}  // namespace

std::string FormatAxisNumber(double v, std::string_view code) {
    if (code == "A") code = AutomaticCode(v);
    if (code == "X") return WithoutTrailingPointZero(StandardText(v));
    if (code == "8") return PaddedText(v);
    if (code.size() == 1) {
        for (const auto& prefix : kPrefixes) {
            if (prefix.code != code[0]) continue;
            // Dividing and multiplying by exact powers of ten, never by their inexact inverses.
            const double scaled = prefix.power > 0 ? v / std::pow(10.0, prefix.power) : v * std::pow(10.0, -prefix.power);
            return WithoutTrailingPointZero(StandardText(scaled)) + prefix.letter;
        }
    }
    return {};
}

double FloorMod(double v, double m) { return m * (v / m - std::floor(v / m)); }

double Hypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }

std::int32_t Gcd(std::int32_t a, std::int32_t b) {
    // Wide arithmetic: INT32_MIN % -1 is undefined in 32 bits.
    std::int64_t x = a, y = b;
    while (y != 0) {
        const std::int64_t remainder = x % y;
        x = y;
        y = remainder;
    }
    return static_cast<std::int32_t>(x);
}

}  // namespace qv
