// The numeric evaluator runs + - * / ^ without checking each result and falls back to the
// checked run when a non-finite result was met anywhere, even one that later vanished. Its
// answers and error numbers are always those of the checked run.

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/number_text.h"
#include "expr/script/engine.h"
#include "expr/script/function_table.h"
#include "expr/script/machine.h"
#include "expr/script/parser.h"
#include "script_test_support.h"

namespace qv::script {
namespace {

// A function that stores an overflowing value it never reads, one called through a frame
// (it calls a script function, so it is not compiled in place), and the prelude.
const char* const kExtraFunctions =
    "Function keep(a)\r\nb = a * 1E308 * 10\r\nkeep = 1\r\nEnd Function\r\n"
    "Function outer(a)\r\nouter = keep(a) + a\r\nEnd Function";

class ScriptUnchecked : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& source : {testing::PreludeBlock1(), testing::PreludeBlock2(), std::string(kExtraFunctions)})
            ASSERT_EQ(testing::DefineFunctions(functions, source), 0);
    }

    // Compiles a text with x in slot 0; false when it does not run on the numeric evaluator.
    bool Compile(const std::string& text, Program& program) {
        Parser parser(text, true, functions);
        const ParsedExpression parsed = parser.ParseExpression(program);
        return !parsed.error && !parsed.empty && functions.RunsNumeric(program);
    }

    // Both runs, which must agree to the bit.
    EvalResult Run(const std::string& text, double x) {
        Program program;
        EXPECT_TRUE(Compile(text, program)) << text;
        const EvalResult fast = machine.RunNumeric(program, x);
        const EvalResult checked = machine.RunChecked(program, x);
        EXPECT_EQ(fast.error, checked.error) << '"' << text << "\" at " << StandardText(x);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.value), std::bit_cast<std::uint64_t>(checked.value))
            << '"' << text << "\" at " << StandardText(x);
        return fast;
    }

    FunctionTable functions;
    Machine machine{functions};
};

TEST_F(ScriptUnchecked, ANonFiniteResultThatVanishesLaterIsStillItsError) {
    struct Case {
        const char* text;
        double x;
        int error;
    };
    const std::vector<Case> cases = {
        // overflow, then 1 / infinity, * 0, a comparison, a bounded function, Sgn, Mod, Not
        {"1/(x*1E308*10)", 1, 6},
        {"1/(10^400)", 1, 6},
        {"1/(x^400)", 10, 6},
        {"EXP(1000)*0", 1, 6},
        {"1/EXP(x*1000)", 1, 6},
        {"(x*1E308*10)*0", 1, 6},
        {"1/(x*1E308*10) = 0", 1, 6},
        {"Atn(x*1E308*10)", 1, 6},
        {"Sgn(x*1E308*10 - x*1E308*10)", 1, 6},
        {"(x*1E308*10) mod 3", 1, 6},
        {"(x*1E308*10) \\ 2", 1, 6},
        {"Not (x*1E308*10)", 1, 6},
        {"x*1E308*10 - x*1E308*10", 1, 6},
        // x / 0 and 0 / 0 keep their own numbers
        {"1/(x/0)", 1, 11},
        {"1/((x-x)/(x-x))", 1, 6},
        {"(x-x)/(x-x) < 1", 1, 6},
        // pow's rules
        {"1/(0^(-x))", 1, 5},
        {"(-x)^0.5 < 1", 1, 5},
        {"Sgn((-x)^0.5)", 2, 5},
        {"1/((-x)^(1/3))", 8, 5},
        // inside functions compiled in place, a stored value never read, a call through a frame
        {"logn(10, x*1E308*10)", 1, 6},
        {"arcsin(1/(x*1E308*10))", 1, 6},
        {"root(3, 1/(x*1E308*10))", 1, 6},
        {"keep(x)", 1, 6},
        {"outer(x)", 1, 6},
        {"outer(x) + 1", 1, 6},
        // the first error in order wins over a later explicit one
        {"1/(x*1E308*10) + log(-x)", 1, 6},
        {"log(-x) + 1/(x*1E308*10)", 1, 5},
        {"1/(x*1E308*10) + (x mod 0)", 1, 6},
    };
    for (const Case& c : cases) {
        const EvalResult r = Run(c.text, c.x);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.value, 0) << c.text;
    }
}

TEST_F(ScriptUnchecked, UnderflowAndLargeFiniteResultsGiveTheirValues) {
    volatile double tiny = 1E-300, tinier = 1E-20, big = 1E308, half = 0.5;
    struct Case {
        const char* text;
        double x;
        double value;
    };
    const std::vector<Case> cases = {
        {"x*1E-300*1E-20", 1, tiny * tinier},     // subnormal
        {"x*1E-300*1E-300", 1, 0},                // to zero
        {"EXP(-1000)*x", 1, 0},
        {"1/(1/(x*1E-300))", 1, 1 / (1 / tiny)},
        {"keep(x*1E-300)", 1, 1},
        // results near the top of the range: finite, though their sum is not
        {"x*1.5E308 - x*1.5E308", 1, 0},
        {"x*1E308 + x*1E308*0.5 - x*1E308", 1, (big + big * half) - big},
        {"outer(x*1E-300)", 1, 1 + tiny},
    };
    for (const Case& c : cases) {
        const EvalResult r = Run(c.text, c.x);
        EXPECT_EQ(r.error, 0) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// Random expressions whose parts often leave the range, divide by zero or have no real
// value, at values of every size: the unchecked run with its fallback and the checked run
// agree on each ("EXP" in capitals: a lower-case x would be the variable).
std::string RandomExpression(std::mt19937& rng, int depth) {
    static const std::vector<std::string> leaves = {"x", "x", "1E308", "1E-308", "10", "0", "2", "0.5", "-3"};
    static const std::vector<std::string> operators = {"+", "-", "*", "/", "/", "^", " mod ", "\\", " = ", " < ", " And "};
    static const std::vector<std::string> functions = {"sin", "EXP", "atn", "sgn", "log", "sqr", "int", "round",
                                                       "ln", "logn(10,", "root(3,", "arcsin", "keep", "outer"};
    const unsigned pick = depth <= 0 ? 0 : rng() % 4;
    if (pick == 0) return leaves[rng() % leaves.size()];
    if (pick == 3) {
        const std::string& f = functions[rng() % functions.size()];
        return f + (f.back() == ',' ? "" : "(") + RandomExpression(rng, depth - 1) + ")";
    }
    return "(" + RandomExpression(rng, depth - 1) + operators[rng() % operators.size()] + RandomExpression(rng, depth - 1) + ")";
}

TEST_F(ScriptUnchecked, GeneratedTextsAgreeWithTheCheckedRun) {
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> exponent(-320, 310);
    int failures = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomExpression(rng, 1 + static_cast<int>(rng() % 5));
        double x = RoundTo15Digits(std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1));
        if (rng() % 4 == 0) x = static_cast<double>(static_cast<int>(rng() % 5) - 2);
        if (Run(text, x).error) ++failures;
    }
    EXPECT_GT(failures, 2000);   // the fallback is well exercised
    EXPECT_LT(failures, 18000);  // and so is the unchecked answer
}

// Nothing of an evaluation that met a non-finite result is left for the next one.
TEST_F(ScriptUnchecked, NothingCarriesOverToTheNextEvaluation) {
    Engine engine;
    testing::InstallPrelude(engine);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.EvaluateWithX("1/(x*1E308)", 10).error, 6);
        const EvalResult r = engine.EvaluateWithX("1/(x*1E308)", 1);
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(r.value, 1 / 1E308);
        EXPECT_EQ(engine.EvaluateWithX("x mod 3", 7).value, 1);
        EXPECT_EQ(engine.Evaluate("1/(10^400)").error, 6);
        EXPECT_EQ(engine.EvaluateWithX("2*x^2+3*x-1", 2).value, 13);
    }
}

}  // namespace
}  // namespace qv::script
