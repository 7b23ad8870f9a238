#pragma once

// Numeric helpers of the axes: label texts with SI prefixes and the arithmetic of the walks.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The label of an axis value under an abbreviation code: "A" picks the largest prefix that
// keeps the label whole (0.5 -> "500m", 20000 -> "20k"); "0" ... "7" scale by T, G, M, k, m,
// u, n, p; "X" is the plain standard text; "8" the padded text; any other code gives "".
std::string FormatAxisNumber(double v, std::string_view code);

// m * (v / m - floor(v / m)): in [0, m) for m > 0.
double FloorMod(double v, double m);

double Hypotenuse(double a, double b);

// Euclid's algorithm with the remainder taking the dividend's sign; the result may be negative.
std::int32_t Gcd(std::int32_t a, std::int32_t b);

}  // namespace qv
