// quorvanta-calc --help lists every function of the notation, each on a line of its own with its
// description.

#include <string>

#include <gtest/gtest.h>

#include "expr/notation_functions.h"
#include "run_calc.h"

namespace qv {
namespace {

using testing::RunCalc;

TEST(CalcHelp, ListsEveryNotationFunctionWithItsDescription) {
    const auto run = RunCalc({"--help"});
    ASSERT_EQ(run.exitCode, 0);
    for (const NotationFunction& f : kNotationFunctions) {
        const std::string call = "\n  " + std::string(f.name) + (f.arity == 2 ? "(n,x)" : "(x)");
        const std::size_t at = run.out.find(call);
        ASSERT_NE(at, std::string::npos) << f.name;
        const std::size_t end = run.out.find('\n', at + 1);
        EXPECT_NE(run.out.substr(at, end - at).find(f.description), std::string::npos) << f.name;
    }
}

}  // namespace
}  // namespace qv
