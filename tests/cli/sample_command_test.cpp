/*
 * Checks --sample, which prints two coordinates and an error class. The class is 0 for a value, 1
 * when evaluation fails, as for sqr(-4), and 2 for a syntax error. A nonzero class makes the run
 * exit 1, and bad usage exits 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_calc.h"

namespace qv {
namespace {

using testing::ExpectRuns;
using testing::RunCalc;

TEST(CalcSample, PrintsThePointAndItsErrorClass) {
    ExpectRuns({
        {{"--sample", "1.5", "2x^2+3x-1"}, "1.5 8 0\n", 0},
        {{"--sample", "-4", "sqr(x)"}, "0 0 1\n", 1},
        {{"--sample", "1", "sin(x"}, "0 0 2\n", 1},
        {{"--mode", "2", "--sample", "0", "--", "-1"}, "-1 0 0\n", 0},
        {{"--mode", "2", "--sample", "0", "1/a"}, "0 0 1\n", 1},
        {{"--mode", "2", "--sample", "0", "2"}, "2 0 0\n", 0},
        {{"--mode", "3", "--y", "t^2", "--sample", "3", "t"}, "3 9 0\n", 0},
        {{"--mode", "3", "--sample", "3", "t"}, "0 0 0\n", 0},  // no Y text: nothing evaluated
        {{"--mode", "3", "--y", "t", "--sample", "-1", "sqr(t)"}, "0 0 1\n", 1},
        {{"--sample", "1", "--y"}, "", 2},
        {{"--at", "1", "--y", "t", "x"}, "", 2},
    });
}

TEST(CalcSample, BatchSamplesEveryLine) {
    // The empty third line samples as 0 0 0, while the failing second line alone makes the whole
    // run exit 1.
    const auto run = RunCalc({"--batch", "--sample", "2", "--mode", "1"}, "x^2\n1/(x-2)\n\n");
    EXPECT_EQ(run.out, "2 4 0\n0 0 1\n0 0 0\n");
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
}  // namespace qv
