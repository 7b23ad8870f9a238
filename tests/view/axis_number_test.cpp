/*
 * Checks the axis label formatter and three numeric helpers against tables of expected results.
 * FormatAxisNumber takes a value and a one-character code. "A" picks a metric prefix
 * automatically, "X" and "8" use no prefix, and the digits 0 to 7 fix a prefix from T down to p.
 * Any other code yields an empty string. FloorMod, Hypotenuse and Gcd are each checked on a few
 * signed and boundary cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "expr/number_text.h"
#include "view/axis_number.h"

namespace qv {
namespace {

// One row of the table: the format code, the value to label and the exact text expected.
struct LabelCase {
    const char* code;
    double value;
    const char* text;
};

TEST(FormatAxisNumber, CodesTable) {
    const LabelCase cases[] = {
        // Automatic: the largest prefix that keeps the label whole.
        {"A", 0.5, "500m"},
        {"A", 0.001, "1m"},
        {"A", 2.5, "2500m"},
        {"A", 1.5, "1500m"},
        {"A", -0.5, "-500m"},
        {"A", -1, "-1"},
        {"A", 20, "20"},
        {"A", 1500, "1500"},
        {"A", 20000, "20k"},
        {"A", -20000, "-20k"},
        {"A", 3e6, "3M"},
        {"A", 4e9, "4G"},
        {"A", 5e12, "5T"},
        {"A", 0.0015, "1500u"},
        {"A", 2.5e-8, "25n"},
        {"A", 3e-12, "3p"},
        {"A", 2e15, " 2E+15"},   // fifteen zeros and more: padded text
        // No prefix.
        {"X", 2.5, "2.5"},
        {"X", -7, "-7"},
        {"8", 0.25, " .25"},
        {"8", -0.25, "-.25"},
        {"8", 3, " 3"},
        // Fixed prefixes.
        {"0", 3e12, "3T"},
        {"1", 2.5e9, "2.5G"},
        {"2", 1e6, "1M"},
        {"3", 1500, "1.5k"},
        {"3", 0, "0k"},
        {"4", 0.5, "500m"},
        {"5", 2e-6, "2u"},
        {"6", 7e-9, "7n"},
        {"7", 2e-12, "2p"},
        {"7", 1, "1000000000000p"},
        // "N" is handled by the caller with its number pattern; unknown codes give nothing.
        {"N", 5, ""},
        {"9", 5, ""},
        {"a", 5, ""},
        {"", 5, ""},
        {"AB", 5, ""},
    };
    // The failure message names the code and value, so a failing row can be told apart within the
    // single test.
    for (const auto& k : cases) {
        EXPECT_EQ(FormatAxisNumber(k.value, k.code), k.text) << "code " << k.code << " value " << k.value;
    }
}

TEST(FormatAxisNumber, ValuesBelowTwelveDecimalsGetThePlainStandardText) {
    // This value is smaller than the pico range in the table, so it is compared against
    // StandardText's output rather than a literal string.
    EXPECT_EQ(FormatAxisNumber(1e-13, "A"), StandardText(1e-13));
}

TEST(FloorMod, LiesInZeroToTheModulus) {
    // The result takes the modulus's sign. For example, -7.5 - 2 * floor(-3.75) = -7.5 + 8 = 0.5.
    EXPECT_DOUBLE_EQ(FloorMod(-5, 0.25), 0);
    EXPECT_NEAR(FloorMod(-4.9, 1), 0.1, 1e-12);
    EXPECT_NEAR(FloorMod(7.5, 2), 1.5, 1e-12);
    EXPECT_NEAR(FloorMod(-7.5, 2), 0.5, 1e-12);
}

TEST(Hypotenuse, IsTheEuclideanLength) {
    EXPECT_DOUBLE_EQ(Hypotenuse(3, 4), 5);
    EXPECT_DOUBLE_EQ(Hypotenuse(-10, 9), std::sqrt(181.0));
}

TEST(Gcd, EuclidWithTheDividendsSign) {
    struct Case { std::int32_t a, b, gcd; };
    // The sign follows the first argument unless it is zero: (-6, 4) gives -2 and (6, -4) gives 2,
    // while (0, 5) returns the second argument unchanged.
    const Case cases[] = {
        {6, 4, 2}, {4, 6, 2}, {-6, 4, -2}, {6, -4, 2}, {-3, 2, -1}, {7, 0, 7}, {0, 5, 5}, {0, 0, 0},
        {INT32_MIN, -1, -1},  // the one remainder that overflows 32 bits
        {INT32_MIN, 2, 2},
    };
    for (const auto& k : cases) EXPECT_EQ(Gcd(k.a, k.b), k.gcd) << k.a << "," << k.b;
}

}  // namespace
}  // namespace qv
