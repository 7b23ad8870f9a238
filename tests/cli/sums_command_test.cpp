/*
 * Checks the integral, unsigned area, polar area and arc length commands against the exact texts
 * printed, including the numerical error in the last digits, such as 9.000004 for x^2 on [0,3].
 * Reversed bounds negate the integral and the polar area but not the unsigned area or the length,
 * and equal bounds give 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_calc.h"

namespace qv {
namespace {

using testing::ExpectRuns;
using testing::RunCalc;

TEST(CalcSums, IntegralAndUnsignedArea) {
    ExpectRuns({
        {{"--integrate", "0", "3", "x^2"}, "Integral from a = 0.0 to b = 3.0 is 9.000004\n", 0},
        {{"--integrate", "0", "pi", "sin(x)"}, "Integral from a = 0.0 to b = 3.14159265 is 1.999998\n", 0},
        {{"--integrate", "-1", "1", "x"}, "Integral from a = -1.0 to b = 1.0 is 0.0\n", 0},
        {{"--area", "-1", "1", "x"}, "Unsigned Area from a = -1.0 to b = 1.0 is 1.0\n", 0},
        {{"--area", "1", "-1", "x"}, "Unsigned Area from a = 1.0 to b = -1.0 is 1.0\n", 0},
        {{"--area", "0", "2", "x-1"}, "Unsigned Area from a = 0.0 to b = 2.0 is 1.0\n", 0},
        {{"--integrate", "2", "0", "x"}, "Integral from a = 2.0 to b = 0.0 is -2.0\n", 0},
        {{"--integrate", "1", "1", "x"}, "Integral from a = 1.0 to b = 1.0 is 0.0\n", 0},
        {{"--integrate", "-1", "1", "sqr(x)"}, "Integral from a = -1.0 to b = 1.0 is 0.666648\n", 0},
        // A text the window would refuse at the function number.
        {{"--integrate", "0", "1", "2*(x"}, "Syntax Error\n", 1},
    });
}

// For r = a over [0,pi] the exact area is pi^3/6, about 5.1677, and 5.175467 is the sum the tool
// prints. The unit circle's length comes out as 6.283175 in both polar and parametric form.
TEST(CalcSums, PolarAreaAndLength) {
    ExpectRuns({
        {{"--polar-area", "0", "2pi", "1"}, "Area from a = 0.0 to b = 6.28318531 is 3.141593\n", 0},
        {{"--polar-area", "2pi", "0", "1"}, "Area from a = 6.28318531 to b = 0.0 is -3.141593\n", 0},
        {{"--polar-area", "0", "pi", "a"}, "Area from a = 0.0 to b = 3.14159265 is 5.175467\n", 0},
        {{"--length", "0", "1", "x"}, "Length = 1.414214\n", 0},
        {{"--length", "0", "1", "x^2"}, "Length = 1.478943\n", 0},
        {{"--length", "1", "0", "x^2"}, "Length = 1.478943\n", 0},
        {{"--mode", "2", "--length", "0", "2pi", "1"}, "Length = 6.283175\n", 0},
        {{"--mode", "3", "--y", "sin(t)", "--length", "0", "2pi", "cos(t)"}, "Length = 6.283175\n", 0},
        {{"--length", "3", "3", "x"}, "Length = 0.0\n", 0},
    });
}

// Each is a usage error: --integrate in mode 2, --y with --polar-area, and an option after the
// text.
TEST(CalcSums, RefusesBadUsage) {
    ExpectRuns({
        {{"--integrate", "0", "x"}, "", 2},          // B missing: x is taken as B, TEXT is missing
        {{"--mode", "2", "--integrate", "0", "1", "x"}, "", 2},
        {{"--y", "t", "--polar-area", "0", "1", "1"}, "", 2},
        {{"--length", "0", "1", "x", "--precise"}, "", 2},
    });
}

TEST(CalcSums, HelpNamesTheCommands) {
    const auto run = RunCalc({"--help"});
    // Only checks that each usage string appears somewhere in the --help output.
    for (const char* usage : {"--integrate A B TEXT", "--area A B TEXT", "--polar-area A B TEXT", "--length A B TEXT"}) {
        EXPECT_NE(run.out.find(usage), std::string::npos) << usage;
    }
}

}  // namespace
}  // namespace qv
