// The prelude and the statement subset of script functions.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "expr/script/engine.h"
#include "script_test_support.h"

namespace qv::script {
namespace {

using testing::InstallPrelude;
using testing::JoinCrLf;
using testing::PreludeBlock1;
using testing::PreludeBlock2;

// Expect compares with EXPECT_EQ, so arcsin(1) must give exactly half of this 15-digit literal,
// not the library's closer value of pi/2.
constexpr double kPi = 3.14159265358979;

class ScriptPrelude : public ::testing::Test {
protected:
    // Both prelude blocks must load with code 0; ASSERT_EQ in SetUp stops the test before any
    // Expect runs.
    void SetUp() override {
        ASSERT_EQ(engine.AddCode(PreludeBlock1()), 0);
        ASSERT_EQ(engine.AddCode(PreludeBlock2()), 0);
    }
    // Values are compared bit for bit. The error defaults to 0 for success, and the error cases
    // expect the value 0 along with their number.
    void Expect(const std::string& text, double value, int error = 0) {
        const EvalResult r = engine.Evaluate(text);
        EXPECT_EQ(r.error, error) << text;
        EXPECT_EQ(r.value, value) << text;
    }
    Engine engine;
};

// Each expected value is computed with the same double operations, so the prelude must match them
// bit for bit. logn(10,1000) must equal ln(1000)/ln(10) rather than the number 3, and logn(10,100)
// must give exactly 2.
TEST_F(ScriptPrelude, FunctionsGiveTheLanguagesOwnArithmetic) {
    Expect("ln(2.71828182845905)", std::log(2.71828182845905));
    Expect("logn(10,1000)", std::log(1000.0) / std::log(10.0));
    Expect("logn(10, 100)", 2);
    Expect("root(3,8)", std::pow(8.0, 1.0 / 3.0));
    Expect("arctan(1)", std::atan(1.0));
    Expect("arcsin(1)", kPi / 2);
    Expect("arcsin(-1)", -kPi / 2);
    Expect("arccos(1)", 0);
    Expect("arccos(-1)", kPi);
    // arcsin must be computed as atan(x/sqrt(-x*x+1)), and arccos as atan(-x/sqrt(-x*x+1)) plus
    // half of kPi, in exactly these steps.
    Expect("arcsin(0.5)", std::atan(0.5 / std::sqrt(-0.5 * 0.5 + 1)));
    Expect("arccos(0.5)", std::atan(-0.5 / std::sqrt(-0.5 * 0.5 + 1)) + kPi / 2);
    Expect("ARCSIN(1) * 2", kPi);
    Expect("root(2, logn(2, 16))", 2);
}

// Error 5 is an argument outside the domain, and 11 is logn with base 1 or root of index 0. Error
// 450 is a wrong number of arguments, and a bare "arcsin" with no parentheses counts as one.
TEST_F(ScriptPrelude, DomainAndArgumentErrors) {
    Expect("arcsin(2)", 0, 5);
    Expect("arccos(-1.5)", 0, 5);
    Expect("ln(0)", 0, 5);
    Expect("logn(1,2)", 0, 11);
    Expect("root(0,2)", 0, 11);
    Expect("root(2,-4)", 0, 5);
    Expect("logn(10)", 0, 450);
    Expect("arcsin", 0, 450);
    Expect("arcsin(1,2)", 0, 450);
}

// Covers a block If with ElseIf and Else, statements joined by ":", a one-line If with Else, Exit
// Function, a function with no parameters, and keywords in any case.
TEST(ScriptFunction, StatementSubset) {
    Engine engine;
    ASSERT_EQ(engine.AddCode(JoinCrLf({
                  "Function classify(v)",
                  "  Dim a, b",
                  "  If v < 0 Then",
                  "    classify = -1",
                  "  ElseIf v = 0 Then",
                  "    classify = 0",
                  "  ElseIf v < 10 Then",
                  "    a = v * 2 : b = a + 1",
                  "    classify = b",
                  "  Else",
                  "    classify = 100",
                  "  End If",
                  "End Function",
                  "function oneline(v)",
                  "If v > 0 Then oneline = 1 Else oneline = 2",
                  "If v > 5 Then oneline = oneline + 10 : Exit Function",
                  "oneline = oneline * 3",
                  "end function",
                  "function nothing(v)",
                  "If v Then Exit Function",
                  "end function",
                  "function early(v)",
                  "early = 7",
                  "Exit Function",
                  "early = 8",
                  "end function",
                  "function counter(): counter = 41: counter = counter + 1: end function",
              })),
              0);
    // classify(4) sets a = 8, b = 9. oneline(6) sets 1, adds 10 and exits, giving 11. oneline(-1)
    // gives 2·3 = 6. nothing(1) exits before any assignment and reads as 0.
    const std::vector<std::pair<std::string, double>> cases = {
        {"classify(-3)", -1}, {"classify(0)", 0}, {"classify(4)", 9},  {"classify(12)", 100},
        {"oneline(1)", 3},    {"oneline(-1)", 6}, {"oneline(6)", 11},  {"nothing(1)", 0},
        {"nothing(0)", 0},    {"early(0)", 7},    {"counter", 42},     {"counter()", 42},
    };
    for (const auto& [text, value] : cases) {
        const EvalResult r = engine.Evaluate(text);
        EXPECT_EQ(r.error, 0) << text;
        EXPECT_EQ(r.value, value) << text;
    }
}

// depth(999) makes 1000 calls and succeeds, while depth(1000) needs 1001 and fails with error 28,
// as does the endless recursion. depth(5) afterwards shows that a failed run leaves no depth
// counted against later calls.
TEST(ScriptFunction, RecursionIsBoundedAtAThousandCalls) {
    Engine engine;
    ASSERT_EQ(engine.AddCode("function fact(n)\nIf n <= 1 Then fact = 1 Else fact = n * fact(n - 1)\nend function\n"
                             "function depth(n)\nIf n = 0 Then depth = 0 Else depth = 1 + depth(n - 1)\nend function\n"
                             "function forever(n)\nforever = forever(n + 1)\nend function"),
              0);
    EXPECT_EQ(engine.Evaluate("fact(10)").value, 3628800);
    EXPECT_EQ(engine.Evaluate("depth(999)").value, 999);  // 1000 calls
    EXPECT_EQ(engine.Evaluate("depth(1000)").error, 28);
    EXPECT_EQ(engine.Evaluate("forever(1)").error, 28);
    EXPECT_EQ(engine.Evaluate("depth(5)").value, 5);  // nothing left over from the failed run
}

// A syntax error anywhere makes AddCode return its number and keep nothing, not even "good", which
// comes before the bad part. The engine is shared across cases, so each case also shows that no
// earlier case left "good" behind.
TEST(ScriptFunction, SyntaxErrorRefusesTheWholeSource) {
    Engine engine;
    const std::vector<std::pair<std::string, int>> cases = {
        {"function good(v)\ngood = 1\nend function\nfunction bad(v)\nbad = (1\nend function", 1006},
        {"function good(v)\ngood = 1\nend function\nfunction f x\nend function", 1005},
        {"function good(v)\ngood = 1", 1014},
        {"function good(v)\nIf v Then\ngood = 1\nEnd Function", 1012},
        {"function good(v)\nIf v\ngood = 1\nEnd If\nEnd Function", 1017},
        {"function good(v)\ngood = 1\nEnd Sub", 1015},
        {"function good(v)\ngood 1\nend function", 1011},
        {"function good(v)\n+1\nend function", 1024},
        {"function (v)\nend function", 1010},
        {"function good(v,)\nend function", 1010},
        {"function good(v\nend function", 1006},
        {"function good(v) x\nend function", 1025},
        {"function good(v)\ngood = 1 2\nend function", 1025},
        {"good = 1", 1002},
        {"function good(v)\ngood = \"abc\nend function", 1033},
        {"function good(v)\ngood = 1 $\nend function", 1032},
        {"function good(v)\nfunction inner()\nend function\nend function", 1024},
    };
    for (const auto& [source, error] : cases) {
        EXPECT_EQ(engine.AddCode(source), error) << source;
        // Error 13 is the same code an undefined function gives.
        EXPECT_EQ(engine.Evaluate("good(1)").error, 13) << source;  // nothing was added
    }
}

// twice finds base by name when it is called, so it sees each later definition. BASE replaces base
// regardless of case, and its two parameters make twice's one-argument call fail with 450.
TEST(ScriptFunction, AddingANameAgainReplacesTheFunctionForAllCallers) {
    Engine engine;
    ASSERT_EQ(engine.AddCode("function twice(v)\ntwice = 2 * base(v)\nend function"), 0);
    EXPECT_EQ(engine.Evaluate("twice(3)").error, 13);  // base is not defined yet
    ASSERT_EQ(engine.AddCode("function base(v)\nbase = v + 1\nend function"), 0);
    EXPECT_EQ(engine.Evaluate("twice(3)").value, 8);
    EXPECT_EQ(engine.Evaluate("base(3)").value, 4);
    ASSERT_EQ(engine.AddCode("function BASE(v, w)\nbase = v * w\nend function"), 0);
    EXPECT_EQ(engine.Evaluate("base(3, 5)").value, 15);  // the cached compiled form is not reused
    EXPECT_EQ(engine.Evaluate("twice(3)").error, 450);
}

TEST(ScriptFunction, StringResultsKeepTheirMeaningThroughCalls) {
    Engine engine;
    ASSERT_EQ(engine.AddCode("function s()\ns = \"5\"\nend function\n"
                             "function t(v)\nt = s() + s()\nend function\n"
                             "function unset(v)\nend function\n"
                             "function flag(v)\nflag = v > 1\nend function"),
              0);
    // Both calls return the string "5", so + concatenates them to "55", which then reads as 55.
    EXPECT_EQ(engine.Evaluate("s() + s()").value, 55);  // two strings concatenate
    // t returns the string "55", and adding the number 1 gives a numeric sum of 56.
    EXPECT_EQ(engine.Evaluate("t(0) + 1").value, 56);
    EXPECT_EQ(engine.Evaluate("s * 2").value, 10);
    // unset never assigns, so it returns Empty, which joins to "" rather than "0"; the comparison
    // is True, which reads as -1.
    EXPECT_EQ(engine.Evaluate("unset(1) & \"\" = \"\"").value, -1);  // Empty, not 0
    EXPECT_EQ(engine.Evaluate("unset(1) + 3").value, 3);
    // A True result joins as the text "True" and reads as -1 as a number.
    EXPECT_EQ(engine.Evaluate("flag(2) & \"\" = \"True\"").value, -1);
    EXPECT_EQ(engine.Evaluate("flag(2)").value, -1);
}

TEST(ScriptFunction, LocalsParametersAndFunctionNames) {
    Engine engine;
    ASSERT_EQ(engine.AddCode("function f(sin)\nf = sin + 1\nend function\n"
                             "function g(v)\ny = y + v\ng = y\nend function\n"
                             "function h(v)\nh = v\nh = h * h\nend function"),
              0);
    EXPECT_EQ(engine.Evaluate("f(2)").value, 3);   // a parameter hides the built-in
    // y is not declared with Dim, yet it acts as a local. It starts Empty on each call, so g(4) +
    // g(1) is 4 + 1.
    EXPECT_EQ(engine.Evaluate("g(4)").value, 4);   // a local starts Empty on every call
    EXPECT_EQ(engine.Evaluate("g(4) + g(1)").value, 5);
    EXPECT_EQ(engine.Evaluate("h(3)").value, 9);   // the own name reads the result
}

// A slot written on one path only must read Empty on the other, though an earlier run, framed
// or compiled in place, left a value in the same place.
TEST(ScriptFunction, SlotsWrittenOnOnePathStartEmptyOnTheOther) {
    Engine engine;
    ASSERT_EQ(engine.AddCode("function p(v)\nIf v > 0 Then t = v\np = t + 1\nend function\n"
                             "function q(v)\nIf v > 0 Then q = v\nend function"),
              0);
    // p(5) is 6, and p(-1) reads t as Empty, giving 1, for a total of 7. q(-1) never assigns, so
    // it reads 0 and the total is 5.
    EXPECT_EQ(engine.Evaluate("p(5) + p(-1)").value, 7);
    EXPECT_EQ(engine.Evaluate("q(5) + q(-1)").value, 5);
    // The run at x = 5 leaves a value behind first; the run at -1 must still read Empty, giving 1
    // for p and 0 for q. The "* 1" and "+ 0" variants put each call inside a larger expression.
    for (const char* text : {"p(x)", "p(x) * 1", "q(x)", "q(x) + 0"}) {
        ASSERT_TRUE(engine.EvaluateWithX(text, 5).ok()) << text;
        EXPECT_EQ(engine.EvaluateWithX(text, -1).value, text[0] == 'p' ? 1 : 0) << text;
    }
}

}  // namespace
}  // namespace qv::script
