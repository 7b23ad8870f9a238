#include "expr/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace qv {

namespace {

// A finite non-zero double as significant digits and a decimal exponent: d.ddd x 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::array<char, 24> digits{};  // no trailing zeros, at least one digit
    int count = 0;
    int exponent = 0;
};

constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal exponent of a positive normal double, or one less: from its binary exponent,
// floor(e2 * log10(2)) in fixed point.
int DecimalExponentEstimate(double a) {
    const int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7FF) - 1023;
    return (e2 * 78913) >> 18;
}

// The nearest whole number to p, ties to even, for 0 <= p < 2^52: adding 2^52 leaves no bits
// below the unit, and the addition rounds to nearest even as the default rounding does.
double NearestWhole(double p) {
    constexpr double kTwo52 = 4503599627370496.0;
    return (p + kTwo52) - kTwo52;
}

// The nearest whole number to the exact product a * s, ties to even, where p is the rounded
// product. Only an exact half in p needs the rest of the product (a * s = p + err) to decide.
[[gnu::always_inline]] inline double NearestToExactProduct(double a, double s, double p) {
    double m = NearestWhole(p);
    const double offset = p - m;  // exact: both lie within one unit of each other
    if (std::abs(offset) == 0.5) [[unlikely]] {
        const double err = std::fma(a, s, -p);
        if (err != 0 && (err > 0) == (offset > 0)) m += offset > 0 ? 1 : -1;
    }
    return m;
}

// A magnitude's 15 significant digits, correctly rounded, as the whole number `digits`
// (10^14 .. 10^15, the latter when rounding carried into a new digit) times 10^-scalePower.
struct FifteenDigits {
    double digits;
    int scalePower;
};

// The magnitudes whose 15 digits ScaleTo15Digits finds.
bool ScalesExactly(double a) { return a >= 1e-8 && a < 1e15; }

// The fast exact path for magnitudes 1E-08 .. 1E+15: the magnitude times an exact power of ten
// gives the 15 digits as a whole number, rounded from the exact product; that whole number
// over the same power is then the double nearest to the 15-digit decimal, as reading the
// digits back would give. The estimated exponent is the true one or one less, so the first
// product lies in [1E+14, 1E+16) and at most one more is needed.
[[gnu::always_inline]] inline FifteenDigits ScaleTo15Digits(double a) {
    int k = std::min(14 - DecimalExponentEstimate(a), 22);
    double p = a * kExactPowersOfTen[static_cast<std::size_t>(k)];
    if (p >= 1e15) {
        --k;
        p = a * kExactPowersOfTen[static_cast<std::size_t>(k)];
    }
    return {NearestToExactProduct(a, kExactPowersOfTen[static_cast<std::size_t>(k)], p), k};
}

void DropTrailingZeros(DecimalDigits& d) {
    while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
}

// The digits of a number to_chars wrote in scientific form ("-1.25e+02").
DecimalDigits ReadScientific(const char* p, const char* end) {
    DecimalDigits decimal;
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') decimal.digits[static_cast<std::size_t>(decimal.count++)] = *p;
    }
    ++p;  // the 'e'
    if (*p == '+') ++p;
    std::from_chars(p, end, decimal.exponent);
    DropTrailingZeros(decimal);
    return decimal;
}

// `significant` digits correctly rounded from the exact binary value, or 0 for the shortest
// digits that read back as exactly v. Fifteen digits of an ordinary magnitude come from the
// exact scaling, the same digits the text gives without writing it.
DecimalDigits ToDecimalDigits(double v, int significant) {
    if (significant == 15 && ScalesExactly(std::abs(v))) {
        const FifteenDigits scaled = ScaleTo15Digits(std::abs(v));
        DecimalDigits decimal;
        decimal.negative = v < 0;
        const auto whole = static_cast<std::uint64_t>(scaled.digits);
        const auto written = std::to_chars(decimal.digits.data(), decimal.digits.data() + decimal.digits.size(), whole);
        decimal.count = static_cast<int>(written.ptr - decimal.digits.data());
        decimal.exponent = decimal.count - 1 - scaled.scalePower;
        DropTrailingZeros(decimal);
        return decimal;
    }
    std::array<char, 64> buffer{};
    const auto result =
        significant > 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific,
                                        significant - 1)
                        : std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific);
    return ReadScientific(buffer.data(), result.ptr);
}

char* Repeat(char* out, char c, int count) {
    for (int i = 0; i < count; ++i) *out++ = c;
    return out;
}

char* Append(char* out, const char* from, int count) {
    for (int i = 0; i < count; ++i) *out++ = from[i];
    return out;
}

char* WriteExponentForm(char* out, const DecimalDigits& d) {
    const char* digits = d.digits.data();
    *out++ = digits[0];
    if (d.count > 1) {
        *out++ = '.';
        out = Append(out, digits + 1, d.count - 1);
    }
    *out++ = 'E';
    *out++ = d.exponent < 0 ? '-' : '+';
    const int power = std::abs(d.exponent);
    if (power < 10) *out++ = '0';
    return std::to_chars(out, out + 4, power).ptr;
}

char* WritePlainForm(char* out, const DecimalDigits& d) {
    const char* digits = d.digits.data();
    if (d.exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = Repeat(out, '0', -d.exponent - 1);
        return Append(out, digits, d.count);
    }
    const int whole = d.exponent + 1;  // digits before the point
    if (d.count <= whole) return Repeat(Append(out, digits, d.count), '0', whole - d.count);
    out = Append(out, digits, whole);
    *out++ = '.';
    return Append(out, digits + whole, d.count - whole);
}

// The plain form is used while it needs at most `limit` digits before or after the point.
char* WriteLaidOut(char* out, const DecimalDigits& d, int limit) {
    const bool plain = d.exponent >= 0 ? d.exponent < limit : (-d.exponent - 1) + d.count <= limit;
    if (d.negative) *out++ = '-';
    return plain ? WritePlainForm(out, d) : WriteExponentForm(out, d);
}

std::string_view NonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

char* WriteTextWithDigits(char* out, double v, int significant, int limit) {
    if (v == 0) {
        *out++ = '0';
        return out;
    }
    if (!std::isfinite(v)) {
        const std::string_view text = NonFiniteText(v);
        return Append(out, text.data(), static_cast<int>(text.size()));
    }
    return WriteLaidOut(out, ToDecimalDigits(v, significant), limit);
}

std::string TextWithDigits(double v, int significant, int limit) {
    std::array<char, kNumberTextCapacity> buffer{};
    return {buffer.data(), WriteTextWithDigits(buffer.data(), v, significant, limit)};
}

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double AsSigned16(std::uint32_t bits) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits)); }
double AsSigned32(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

// Reads one number from the front of a text. The lenient reading skips blanks, tabs and line
// feeds wherever they stand, as typed entries and document values may carry them.
class NumberReader {
public:
    NumberReader(std::string_view text, bool skipBlanks) : text_(text), skipBlanks_(skipBlanks) {}

    // The number at the front, or nothing when the text does not start with one (or it lies
    // beyond the double range).
    std::optional<double> Read() {
        if (Peek() == '&') return ReadBasedInteger();
        return ReadDecimal();
    }

    // Whether everything after the number is blank.
    bool AtEndIgnoringBlanks() {
        while (pos_ < text_.size() && (IsSkippedBlank(text_[pos_]) || text_[pos_] == '\r')) ++pos_;
        return pos_ == text_.size();
    }

private:
    char Peek() {
        if (skipBlanks_) {
            while (pos_ < text_.size() && IsSkippedBlank(text_[pos_])) ++pos_;
        }
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void Advance() { ++pos_; }

    // Appends the digits at the front; returns how many there were.
    std::size_t TakeDigits(std::string& out) {
        std::size_t count = 0;
        for (char c = Peek(); IsDecimalDigit(c); c = Peek()) {
            out += c;
            Advance();
            ++count;
        }
        return count;
    }

    std::optional<double> ReadDecimal() {
        std::string number;
        if (Peek() == '-' || Peek() == '+') {
            if (Peek() == '-') number += '-';
            Advance();
        }
        std::size_t digits = TakeDigits(number);
        if (Peek() == '.') {
            number += '.';
            Advance();
            digits += TakeDigits(number);
        }
        if (digits == 0) return std::nullopt;
        ReadExponent(number);
        return ParseDecimal(number);
    }

    // An exponent marker counts only when digits follow it; otherwise the number ends before it.
    void ReadExponent(std::string& number) {
        const char marker = Peek();
        if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return;
        const std::size_t markerPos = pos_;
        Advance();
        std::string exponent = "e";
        if (Peek() == '-' || Peek() == '+') {
            exponent += Peek();
            Advance();
        }
        if (TakeDigits(exponent) == 0) {
            pos_ = markerPos;
            return;
        }
        number += exponent;
    }

    static std::optional<double> ParseDecimal(const std::string& number) {
        double value = 0;
        const char* first = number.data();
        const char* last = first + number.size();
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc::result_out_of_range) return TooSmallOrTooLarge(number);
        if (ec != std::errc{} || ptr != last) return std::nullopt;
        return value;
    }

    // from_chars reports both underflow and overflow as out of range; a value too small is 0.
    static std::optional<double> TooSmallOrTooLarge(const std::string& number) {
        const auto e = number.find('e');
        if (e != std::string::npos && number.compare(e, 2, "e-") == 0) return 0.0;
        return std::nullopt;
    }

    // "&H" with up to 8 hexadecimal digits or "&O" with octal digits, optional trailing "&".
    std::optional<double> ReadBasedInteger() {
        Advance();  // '&'
        const char base = Peek();
        if (base != 'H' && base != 'h' && base != 'O' && base != 'o') return std::nullopt;
        Advance();
        const bool hex = base == 'H' || base == 'h';
        std::uint32_t bits = 0;
        int count = 0;
        for (;;) {
            const int digit = HexDigitValue(Peek());
            if (digit < 0 || (!hex && digit > 7)) break;
            if (hex ? count == 8 : (bits > (0xFFFFFFFFu >> 3))) break;
            bits = bits * (hex ? 16 : 8) + static_cast<std::uint32_t>(digit);
            ++count;
            Advance();
        }
        if (count == 0) return std::nullopt;
        bool wide = hex ? count > 4 : bits > 0xFFFFu;
        if (Peek() == '&') {
            wide = true;
            Advance();
        }
        return wide ? AsSigned32(bits) : AsSigned16(bits);
    }

    std::string_view text_;
    bool skipBlanks_;
    std::size_t pos_ = 0;
};

std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct PatternPlaces {
    int places = 0;   // digits after the point
    int minimum = 0;  // of those, the ones always written ("0" rather than "#")
};

PatternPlaces ReadPattern(std::string_view pattern) {
    PatternPlaces result;
    const auto point = pattern.find('.');
    if (point == std::string_view::npos) return result;
    for (char c : pattern.substr(point + 1)) {
        if (c != '0' && c != '#') break;
        ++result.places;
        if (c == '0') result.minimum = result.places;
    }
    return result;
}

void DropOptionalZeros(std::string& text, int minimum) {
    const auto point = text.find('.');
    if (point == std::string::npos) return;
    const std::size_t keep = point + 1 + static_cast<std::size_t>(minimum);
    while (text.size() > keep && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
}

bool IsNegativeZeroText(const std::string& text) {
    return text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos;
}

double RoundTo15DigitsByText(double v) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                   std::chars_format::scientific, 14).ptr;
    double rounded = v;  // kept when rounding up leaves the double range
    std::from_chars(buffer.data(), end, rounded);
    return rounded;
}

}  // namespace

std::string StandardText(double v) { return TextWithDigits(v, 15, 15); }

char* WriteStandardText(char* out, double v) { return WriteTextWithDigits(out, v, 15, 15); }

char* WritePreciseText(char* out, double v) { return WriteTextWithDigits(out, v, 0, 17); }

double RoundTo15Digits(double v) {
    const double a = std::abs(v);
    // Whole numbers below 10^15 already have at most 15 significant digits.
    if (a < 1e15 && static_cast<double>(static_cast<std::int64_t>(v)) == v) return v;
    if (ScalesExactly(a)) [[likely]] {
        const FifteenDigits scaled = ScaleTo15Digits(a);
        return std::copysign(scaled.digits / kExactPowersOfTen[static_cast<std::size_t>(scaled.scalePower)], v);
    }
    if (!std::isfinite(v)) return v;
    return RoundTo15DigitsByText(v);
}

std::string PaddedText(double v) {
    std::string text = StandardText(v);
    const bool negative = text.front() == '-';
    const std::size_t start = negative ? 1 : 0;
    if (text.compare(start, 2, "0.") == 0) text.erase(start, 1);
    return negative ? text : " " + text;
}

std::string PreciseText(double v) { return TextWithDigits(v, 0, 17); }

double ReadLeadingNumber(std::string_view text) {
    return NumberReader(text, true).Read().value_or(0.0);
}

std::optional<double> ReadStrictNumber(std::string_view text) {
    NumberReader reader(TrimBlanks(text), false);
    const auto value = reader.Read();
    if (!value || !reader.AtEndIgnoringBlanks()) return std::nullopt;
    return value;
}

double RoundHalfEven(double v) {
    const double below = std::floor(v);
    const double fraction = v - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

double RoundToDecimals(double v, int places) {
    constexpr double kTwo52 = 4503599627370496.0;
    if (places >= 0 && places <= 22 && std::isfinite(v)) {
        const double scale = kExactPowersOfTen[static_cast<std::size_t>(places)];
        const double a = std::abs(v);
        const double p = a * scale;
        if (p < kTwo52) {
            // Both the whole number and the power are exact, so the quotient is the double
            // nearest to the decimal the text writes; a zero has no sign in the text.
            const double m = NearestToExactProduct(a, scale, p);
            return m == 0 ? 0.0 : std::copysign(m / scale, v);
        }
    }
    std::string pattern = "0.";
    pattern.append(static_cast<std::size_t>(std::max(places, 0)), '0');
    return ReadLeadingNumber(FormatPattern(v, places > 0 ? std::string_view(pattern) : std::string_view("0")));
}

std::string FormatPattern(double v, std::string_view pattern) {
    if (!std::isfinite(v)) return std::string(NonFiniteText(v));
    const PatternPlaces places = ReadPattern(pattern);
    // Enough for any double in fixed notation: 309 integer digits plus the fraction.
    std::string text(400 + static_cast<std::size_t>(places.places), '\0');
    const auto end = std::to_chars(text.data(), text.data() + text.size(), v,
                                   std::chars_format::fixed, places.places).ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    DropOptionalZeros(text, places.minimum);
    if (IsNegativeZeroText(text)) text.erase(0, 1);
    return text;
}

}  // namespace qv
