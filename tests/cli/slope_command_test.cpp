#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_calc.h"

namespace qv {
namespace {

using testing::RunCalc;

TEST(CalcSlope, PrintsTheSlopeTextOfEachMode) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        int exitCode;
    };
    const std::vector<Case> cases = {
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
    };
    for (const Case& c : cases) {
        const auto run = RunCalc(c.args);
        std::string shown;
        for (const auto& a : c.args) shown += " '" + a + "'";
        EXPECT_EQ(run.out, c.out) << shown;
        EXPECT_EQ(run.exitCode, c.exitCode) << shown << "\n" << run.err;
    }
}

}  // namespace
}  // namespace qv
