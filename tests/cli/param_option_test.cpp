// --param: named parameters every command reads, and the usage errors of a bad one.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_calc.h"

namespace qv {
namespace {

using testing::ExpectRuns;
using testing::RunCalc;

// Each case runs a different command with --param to show that every command reads the values. For
// example, k=2 with --at 3 on 2kx gives 2*2*3 = 12. Without the option the same texts keep their
// old reading: 2kx at 3 prints 0, and 2ksin(x) translates with ksin as one name. Under --raw, k
// prints 0 even with a parameter set.
TEST(CalcParameters, EveryCommandReadsTheValues) {
    ExpectRuns({
        {{"--param", "k=2", "--at", "3", "2kx"}, "12\n", 0},
        {{"--param", "k=2", "--param", "b=-1", "--at", "1", "x^2+bx+k"}, "2\n", 0},
        {{"--param", "k=pi/2", "--at", "0", "sin(k)"}, "1\n", 0},
        {{"--param", "k=2", "k^3"}, "8\n", 0},
        {{"--param", "k=2", "--at", "k", "x"}, "2\n", 0},
        {{"--param", "k=3", "--translate", "2ksin(x)"}, "2*(3)*sin(x)\n", 0},
        {{"--param", "k=3", "--translate", "--number", "2k"}, "2*(3)\n", 0},
        {{"--param", "k=2", "--table", "0", "2", "1", "kx"}, "0\t0\n1\t2\n2\t4\n", 0},
        {{"--param", "k=2", "--mode", "2", "--sample", "0", "k"}, "2 0 0\n", 0},
        {{"--param", "k=4", "--slope", "1", "kx^2"}, "8.0000000\n", 0},
        {{"--param", "s=5", "--at", "0", "ssin(x)+s"}, "5\n", 0},
        {{"--param", "k=2", "--interval", "0", "1", "kx"}, "[0, 2] defined everywhere, continuous\n", 0},
        // Without the option the same texts mean what they always meant.
        {{"--at", "3", "2kx"}, "0\n", 0},
        {{"--translate", "2ksin(x)"}, "2*ksin(x)\n", 0},
        // Raw script expressions stand as they are.
        {{"--param", "k=2", "--raw", "--at", "3", "k"}, "0\n", 0},
    });
}

// Every bad --param must exit 2, print nothing on standard output, and name its problem on
// standard error.
TEST(CalcParameters, BadParametersAreUsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--param"}, "--param needs NAME=VALUE"},
        {{"--param", "k", "1"}, "--param needs NAME=VALUE, not k"},
        {{"--param", "=2", "1"}, "a parameter needs a name"},
        {{"--param", "x=2", "1"}, "\"x\" is reserved"},
        {{"--param", "sin=2", "1"}, "\"sin\" is the name of a function"},
        {{"--param", "2k=2", "1"}, "not a parameter name"},
        {{"--param", "k=1", "--param", "K=2", "1"}, "\"K\" is defined twice"},
        {{"--param", "k=abc", "1"}, "--param k=abc: the value is not a number"},
        {{"--param", "k=", "1"}, "the value is not a number"},
        {{"--param", "k=1/0", "1"}, "the value is not a number"},
    };
    for (const auto& c : cases) {
        const auto run = RunCalc(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        // The message only has to appear somewhere in standard error, so a longer error text still
        // passes.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Nine names, each given the value 1, are one more than the limit of eight that the error
    // reports.
    std::vector<std::string> nine;
    for (const char* name : {"b", "c", "d", "f", "g", "h", "k", "m", "n"}) {
        nine.push_back("--param");
        nine.push_back(std::string(name) + "=1");
    }
    // The trailing text gives the run something to evaluate, so the parameter count is what gets
    // refused.
    nine.push_back("1");
    const auto run = RunCalc(nine);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("at most 8 parameters"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qv
