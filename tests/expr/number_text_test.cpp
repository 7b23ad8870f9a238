/*
 * These tests check the number text routines against reference values and against the standard
 * library's to_chars and from_chars. StandardText writes 15 significant digits in a plain or E
 * form. RoundTo15Digits must give the double that this text reads back as, and PreciseText the
 * shortest text that reads back exactly. The Write variants must write the same texts into a
 * caller buffer. ReadLeadingNumber reads leniently and ReadStrictNumber strictly; FormatPattern
 * and RoundToDecimals round to a pattern's places. The random inputs use fixed seeds, so every run
 * checks the same doubles.
 */
#include "expr/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
namespace {

struct TextCase {
    double value;
    const char* text;
};

TEST(StandardText, FormsAndRounding) {
    const double typedPi = 3.14159265358979;  // the constant a typed "pi" stands for
    // The cases show plain form while the integer part stays below 1e15 and the 15 digits fit
    // within 15 places after the point. Otherwise the text is a mantissa, then E, a sign and at
    // least two exponent digits. For example 1/30 = 0.0333… would need 16 places, so it becomes
    // 3.33333333333333E-02. Negative zero prints as 0.
    const std::vector<TextCase> cases = {
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {2 * typedPi, "6.28318530717958"},
        {2 * 3.14159265358979323846, "6.28318530717959"},
        {-1.5, "-1.5"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {0.00001, "0.00001"},
        {1.5e-07, "0.00000015"},
        {1.0 / 30, "3.33333333333333E-02"},
        {std::exp(-6.7), "1.23091190267348E-03"},
        {1e-16, "1E-16"},
        {1.23456789012346e+20, "1.23456789012346E+20"},
        {0.0, "0"},
        {-0.0, "0"},
        {2.0, "2"},
        {0.25, "0.25"},
        {-1e15, "-1E+15"},
        {999999999999999.0, "999999999999999"},
        // Rounding to 15 digits can carry into a new leading digit and so change the form.
        {999999999999999.9, "1E+15"},
        {1e100, "1E+100"},
        {1e-100, "1E-100"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        // 15 places after the point is the last plain form; 16 needs the exponent.
        {0.000000000000001, "0.000000000000001"},
        {0.0000000000000012, "1.2E-15"},
        {0.12345678901234, "0.12345678901234"},
        {0.012345678901234, "0.012345678901234"},
        {0.0012345678901234, "1.2345678901234E-03"},
        {123.456, "123.456"},
        {2.9999999999999996, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(StandardText(c.value), c.text) << c.text;
}

// The two checks together require the rounded value to read back from the 15-digit text and to
// print that same text again. The values include subnormals (5e-324, 1e-310), 2^52 + 1, and 1e15 +
// 1, whose 16 digits must lose the last one.
TEST(RoundTo15Digits, ReadsBackAsTheStandardText) {
    const std::vector<double> values = {1.0 / 3, 2.0 / 3, 0.1 + 0.2, -1.0 / 30, 1e15 + 1,
                                        123456789.123456789, 5e-324,
                                        2.0, -7.0, 0.0, 1e-310, 4503599627370497.0};
    for (double v : values) {
        const double rounded = RoundTo15Digits(v);
        EXPECT_EQ(rounded, *ReadStrictNumber(StandardText(v))) << StandardText(v);
        EXPECT_EQ(StandardText(rounded), StandardText(v));
    }
    EXPECT_EQ(RoundTo15Digits(1.0 / 3), 0.333333333333333);
    EXPECT_EQ(RoundTo15Digits(0.1 + 0.2), 0.3);
    EXPECT_TRUE(std::isinf(RoundTo15Digits(std::numeric_limits<double>::infinity())));
    // Rounding up the largest double would leave the range: it stays as it is.
    const double largest = std::numeric_limits<double>::max();
    // Its text, 1.79769313486232E+308, lies above the largest double, 1.7976931348623157E+308.
    EXPECT_EQ(RoundTo15Digits(largest), largest);
}

// This is the reference: scientific notation with 14 digits after the point gives 15 significant
// digits, correctly rounded from the exact binary value, and from_chars reads them back to the
// nearest double.
double RoundTo15DigitsThroughText(double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14).ptr;
    double rounded = 0;
    std::from_chars(buffer, end, rounded);
    return rounded;
}

// The fast path must agree with rounding through the 15-digit text for every double, so it is
// checked on random doubles of every magnitude and on exact halves of the last digit.
TEST(RoundTo15Digits, AgreesWithTheTextEverywhere) {
    // Values of the form mantissa × 10^power cover about 1e-12 to 1e18, with the sign alternating
    // by i. Raw 64-bit patterns reach every exponent, subnormals included; NaN and infinity
    // patterns are skipped.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-12, 17);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200000; ++i) {
        const double v = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, power(random));
        ASSERT_EQ(RoundTo15Digits(v), RoundTo15DigitsThroughText(v)) << PreciseText(v);
        double any = 0;
        const std::uint64_t raw = bits(random);
        std::memcpy(&any, &raw, sizeof any);
        if (std::isfinite(any)) {
            ASSERT_EQ(RoundTo15Digits(any), RoundTo15DigitsThroughText(any)) << PreciseText(any);
        }
    }
    // Exact halves of the 15th digit go to the even digit, as the text does.
    for (double tie : {123456789012345.5, 123456789012344.5, 999999999999999.5, 100000000000000.5,
                       -123456789012345.5, 12345678901234.25, 12345678901234.75, 0.5000000000000001}) {
        // The ties round as follows: 123456789012345.5 becomes …346 and 123456789012344.5 becomes
        // …344. 999999999999999.5 carries into 1E+15, and 12345678901234.25 and .75 become .2 and
        // .8. 0.5000000000000001 sits just above a tie.
        EXPECT_EQ(RoundTo15Digits(tie), RoundTo15DigitsThroughText(tie)) << PreciseText(tie);
    }
    // Neighbours of the powers of ten, where the digit count changes.
    for (int e = -10; e <= 16; ++e) {
        const double p = std::pow(10.0, e);
        // These cover the power itself, its neighbours one unit in the last place away, and values
        // a few units away on each side.
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * (1 - 1e-15), p * (1 + 1e-15)}) {
            EXPECT_EQ(RoundTo15Digits(v), RoundTo15DigitsThroughText(v)) << PreciseText(v);
        }
    }
}

// The significant digits a text shows: sign, point, leading and trailing zeros and exponent
// left out.
std::string ShownDigits(std::string_view text) {
    // For example "-1.20E+05" keeps "-1.20", drops the sign and the point, and gives "120", then
    // "12". A text with no nonzero digit gives "0". Trailing zeros of a whole number go too ("100"
    // gives "1"), so only significant digits are compared.
    std::string digits;
    for (char c : text.substr(0, text.find_first_of("Ee"))) {
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits.empty() ? "0" : digits;
}

// The digits to_chars writes for v: with `significant` digits, or the shortest that read back
// (0).
std::string DigitsThroughToChars(double v, int significant) {
    // A precision of significant - 1 in scientific form gives that many significant digits; with
    // no precision to_chars writes the shortest digits that read back exactly.
    char buffer[64];
    const auto end =
        significant > 0
            ? std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, significant - 1).ptr
            : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
    return ShownDigits(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// The texts written without allocating are the texts, and their digits those of to_chars, on
// doubles of every magnitude, the ties of the 15th digit and the neighbours of powers of ten.
TEST(StandardText, DigitsOfTheTextEverywhere) {
    // The hand-picked values are ties of the 15th digit, a value just below 1e-8, the smallest
    // subnormal, the largest double and the smallest normal double.
    std::vector<double> values = {123456789012345.5,
                                  123456789012344.5,
                                  999999999999999.5,
                                  100000000000000.5,
                                  12345678901234.25,
                                  0.5000000000000001,
                                  9.999999999999995e-9,
                                  1e-8,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min()};
    for (int e = -10; e <= 16; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * (1 - 1e-15), p * (1 + 1e-15)})
            values.push_back(v);
    }
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-12, 17);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 100000; ++i) {
        values.push_back((i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, power(random)));
        const double any = std::bit_cast<double>(bits(random));
        if (std::isfinite(any)) values.push_back(any);
    }
    // The buffer has the capacity that the Write functions must fit within; whatever they return
    // marks the end of the text they wrote.
    char buffer[kNumberTextCapacity];
    for (double v : values) {
        const std::string standard = StandardText(v);
        // The 15 digits must be the correctly rounded ones that to_chars gives, not digits from
        // some approximate scaling.
        ASSERT_EQ(ShownDigits(standard), DigitsThroughToChars(v, 15)) << standard;
        // The text of the largest doubles rounds up beyond the range and reads back as nothing.
        const auto read = ReadStrictNumber(standard);
        if (read) {
            ASSERT_EQ(*read, RoundTo15Digits(v)) << standard;
        } else {
            // Only values whose 15-digit text is 1.79769313486232E+308 may fail to read back, and
            // each of those lies above this bound.
            ASSERT_GT(std::abs(v), 1.79769313486231e308) << standard;
        }
        ASSERT_EQ(std::string(buffer, WriteStandardText(buffer, v)), standard);
        const std::string precise = PreciseText(v);
        // The digits of PreciseText must be exactly the shortest round-trip digits.
        ASSERT_EQ(ShownDigits(precise), DigitsThroughToChars(v, 0)) << precise;
        ASSERT_EQ(std::string(buffer, WritePreciseText(buffer, v)), precise);
    }
}

// A positive value gets a blank where a minus sign would stand, and a zero integer part is dropped
// before the point: 0.25 gives " .25" and -0.25 gives "-.25". Zero itself stays " 0".
TEST(PaddedText, BlankAndLeadingPoint) {
    const std::vector<TextCase> cases = {
        {2, " 2"},     {0.25, " .25"},    {-0.25, "-.25"},
        {0, " 0"},     {1e15, " 1E+15"},  {1.0 / 30, " 3.33333333333333E-02"},
        {-3, "-3"},    {10.5, " 10.5"},   {-1.0 / 30, "-3.33333333333333E-02"},
    };
    for (const auto& c : cases) EXPECT_EQ(PaddedText(c.value), c.text) << c.text;
}

TEST(PreciseText, ShortestRoundTrip) {
    const std::vector<TextCase> cases = {
        {2.9999999999999996, "2.9999999999999996"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.1, "0.1"},
        {2, "2"},
        {-1.5, "-1.5"},
        {0, "0"},
        {1e300, "1E+300"},
        {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(PreciseText(c.value), c.text) << c.text;
    // Reading each text back must give the very same double, not just a near one.
    for (double v : {1.0 / 3, 2.0 / 3, 1e-7 / 3, 12345.678901234567, 1e22 / 7}) {
        EXPECT_EQ(*ReadStrictNumber(PreciseText(v)), v) << PreciseText(v);
    }
}

struct ReadCase {
    const char* text;
    double value;
};

// Blanks, tabs and newlines are skipped even between digits (" 2 45 7" gives 2457 and "1e 3" gives
// 1000), but a carriage return is not. Reading stops at the first character that cannot continue a
// number, and D works as an exponent letter. The &H cases give &HFFFF as -1, but &HFFFF& and
// &H0FFFF as 65535. Out-of-range and unreadable texts give 0.
TEST(ReadLeadingNumber, LenientForms) {
    const std::vector<ReadCase> cases = {
        {" 2 45 7", 2457},
        {"  12abc", 12},
        {"2.5e3x", 2500},
        {"&HFF&", 255},
        {"&HFFFF", -1},
        {"&HFFFF&", 65535},
        {"&HC000C0", 12583104},
        {"&hff", 255},
        {"&H0FFFF", 65535},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&O177777", -1},
        {"abc", 0},
        {"", 0},
        {"-.5", -0.5},
        {"+3", 3},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1D2", 100},
        {"1d-2", 0.01},
        {"1E", 1},
        {"1E+x", 1},
        {"1e 3", 1000},
        {"\t-\n2", -2},
        {"\r2", 0},
        {"1.5.5", 1.5},
        {"1e-400", 0},
        {"1e400", 0},
        {"&", 0},
        {"&Hg", 0},
        {"&H123456789", 305419896},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
}

// Each text holds 1 << 20 = 1048576 repeated characters: a million sevens overflow to 0, a million
// blanks before 42 are skipped, and 0.000…5 underflows to 0.
TEST(ReadLeadingNumber, LongTextsReadInOnePass) {
    const std::string digits(1 << 20, '7');
    EXPECT_EQ(ReadLeadingNumber(digits), 0);  // beyond the double range
    const std::string blanks(1 << 20, ' ');
    EXPECT_EQ(ReadLeadingNumber(blanks + "42"), 42);
    EXPECT_EQ(ReadLeadingNumber("0." + std::string(1 << 20, '0') + "5"), 0);
}

// Surrounding whitespace is allowed, but the whole text must be a single number. "2 45" is
// rejected though the lenient reader gives 2457, as are an exponent letter with no digits, a value
// out of range and a comma as the point.
TEST(ReadStrictNumber, WholeTextMustBeOneNumber) {
    const std::vector<ReadCase> good = {
        {" 2 ", 2}, {".25", 0.25}, {"-3.5E2", -350}, {"&HFF", 255}, {"1d1", 10},
        {"\t7\r\n", 7}, {"+4", 4}, {"4.", 4},
    };
    for (const auto& c : good) {
        const auto value = ReadStrictNumber(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    for (const char* bad : {"", " ", "2 45", "12abc", "abc", "1E", "-", ".", "1e400", "2,5", "&H"}) {
        EXPECT_FALSE(ReadStrictNumber(bad).has_value()) << bad;
    }
}

TEST(RoundHalfEven, TiesGoToEven) {
    const std::vector<std::pair<double, double>> cases = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
        {2.5001, 3}, {-0.4, 0}, {7, 7}, {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
    };
    // Ties go to the even integer, and whole values, 1e300 and 2^52 + 1 among them, come back
    // unchanged.
    for (const auto& [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(FormatPattern, RoundsFromTheBinaryValue) {
    // A '0' place is always shown, while a '#' place is shown only when its digit is nonzero: 2
    // with "0.0#####" gives "2.0". A negative value that rounds to zero loses its sign, and 1e20
    // is written in full, with no exponent.
    const std::vector<PatternCase> cases = {
        {3.14159265358979, "0.00000000", "3.14159265"},
        {3.14159265358979, "0.0000000", "3.1415927"},
        {3.14159265358979, "0.00000", "3.14159"},
        {2, "0.00000", "2.00000"},
        {2, "0.0#####", "2.0"},
        {2.125, "0.0#####", "2.125"},
        {1.0 / 3, "0.0#######", "0.33333333"},
        {1.0 / 3, "0.0###########", "0.333333333333"},
        {0.125, "0.0##", "0.125"},
        {0.1256, "0.0##", "0.126"},
        {2.5, "0", "2"},   // 2.5 is exact: the tie goes to even, as printf does
        {3.5, "0", "4"},
        {2.675, "0.0#", "2.67"},  // 2.675 is stored just below the tie
        {1.005, "0.0#", "1.0"},
        {-0.00004, "0.0###", "0.0"},
        {-0.00006, "0.0###", "-0.0001"},
        {-0.4, "0", "0"},
        {-1.25, "0.0###", "-1.25"},
        {0, "0.00000000", "0.00000000"},
        {1e20, "0.0##", "100000000000000000000.0"},
        {123.45, "0.0###", "123.45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}

// Rounding to decimals as a number gives the bits of reading back the pattern's text, over
// values of every size, exact halves and values that round to zero from below.
TEST(RoundToDecimals, GivesTheValueOfThePatternText) {
    // Values run over 10^-12 to 10^20 with a random sign. The second push snaps each value to a
    // multiple of 0.5e-7, so some of them land exactly halfway between two 7-place values.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-12, 20);
    std::vector<double> values = {0.0,        -0.0,        0.5,        2.5,    -2.5,
                                  0.00000005, -0.00000004, 0.00000015, 1e-300, 123456.78901234565,
                                  4.5e8,      -9e15,       1e300,      0.1,    2.0 / 3.0};
    for (int i = 0; i < 20000; ++i) {
        const double v = std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1);
        values.push_back(v);
        values.push_back(std::nearbyint(v * 1e7 * 2) / 2 / 1e7);  // near the halves of the last place
    }
    for (const int places : {0, 3, 7}) {
        // The patterns are "0", "0.000" and "0.0000000".
        const std::string pattern = places == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(places), '0');
        for (const double v : values) {
            const double expected = ReadLeadingNumber(FormatPattern(v, pattern));
            // Comparing bit patterns separates 0.0 from -0.0, so a value that rounds to zero from
            // below must have the sign that the pattern's text reads back with.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundToDecimals(v, places)), std::bit_cast<std::uint64_t>(expected))
                << PreciseText(v) << " to " << places;
        }
    }
}

}  // namespace
}  // namespace qv
