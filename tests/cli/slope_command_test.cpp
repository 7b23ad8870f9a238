/*
 * Checks --slope in each mode. A slope prints with seven decimals. DNE with exit 1 means the slope
 * has no value there. Infinite means a vertical tangent. An empty line with exit 1 is a parametric
 * slot with no Y text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_calc.h"

namespace qv {
namespace {

using testing::ExpectRuns;

TEST(CalcSlope, PrintsTheSlopeTextOfEachMode) {
    ExpectRuns({
        {{"--slope", "1", "x^2"}, "2.0000000\n", 0},
        {{"--slope", "-3", "x^2"}, "-6.0000000\n", 0},
        {{"--slope", "4", "sqr(x)"}, "0.2500000\n", 0},
        {{"--slope", "0", "sqr(x)"}, "DNE\n", 1},
        {{"--slope", "0", "1/x"}, "DNE\n", 1},
        {{"--mode", "2", "--slope", "0", "1"}, "Infinite\n", 0},
        {{"--mode", "2", "--slope", "pi/4", "1"}, "-1.0000000\n", 0},
        {{"--mode", "3", "--y", "t^2", "--slope", "1", "t"}, "2.0000000\n", 0},
        {{"--mode", "3", "--y", "t", "--slope", "2", "1"}, "Infinite\n", 0},
        {{"--mode", "3", "--slope", "1", "t"}, "\n", 1},  // no Y text
        {{"--slope", "1"}, "", 2},
    });
}

}  // namespace
}  // namespace qv
