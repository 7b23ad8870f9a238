#pragma once

// Conversions between doubles and their texts, independent of the locale.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The standard text of a number: at most 15 significant digits, no trailing zeros, "-" for
// negatives, "0" for zero, exponent form ("1E+15", "3.33333333333333E-02") for very large and
// very small magnitudes.
std::string StandardText(double v);

// The most characters StandardText and PreciseText give ("-1.7976931348623157E+308").
inline constexpr std::size_t kNumberTextCapacity = 32;

// StandardText(v) and PreciseText(v) written at out, which has room for kNumberTextCapacity
// characters, without allocating: for the long outputs. Both return the end of the text.
char* WriteStandardText(char* out, double v);
char* WritePreciseText(char* out, double v);

// The value the standard text reads back as: v rounded to 15 significant digits.
double RoundTo15Digits(double v);

// The padded style of the document files: the standard text with a leading blank when not
// negative and without the "0" before a leading point (" 2", " .25", "-.25").
std::string PaddedText(double v);

// Shortest text that reads back as exactly v (17 significant digits at most).
std::string PreciseText(double v);

// The leading number of a text, as the document files and window fields read it: blanks, tabs
// and line feeds skipped anywhere, sign, digits, point, exponent (E/e/D/d), or "&H"/"&O" forms;
// 0 when the text holds no number.
double ReadLeadingNumber(std::string_view text);

// The whole text as one number (blanks around allowed), else nothing.
std::optional<double> ReadStrictNumber(std::string_view text);

// The number FormatPattern(v, pattern) reads back as for a pattern with `places` decimals
// ("0.0000000": 7): v rounded correctly to that many decimals, found without making the text
// where the scaled value is a whole number a double holds exactly.
double RoundToDecimals(double v, int places);

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);

// The value written with a number pattern such as "0.00000000", "0.0###" or "0": rounded
// correctly to the pattern's last digit place, trailing zeros dropped down to the last "0" of
// the pattern; a value that rounds to zero has no "-".
std::string FormatPattern(double v, std::string_view pattern);

}  // namespace qv
