/*
 * Checks the Evaluator with exact equality: a text evaluated at a value bound to a variable name,
 * with the value first rounded to 15 significant digits; agreement with plain textual
 * substitution; number entries and their errors; the prelude functions; and the syntax-error
 * suffixes, tool tips and table. Failing evaluations are expected to give the value 0 alongside
 * their error number.
 */
#include "expr/evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "expr/error_table.h"
#include "expr/number_text.h"
#include "expr/translator.h"

namespace qv {
namespace {

// Exact comparisons of pi-based results rest on this 15-digit value, so "2pi" prints as
// 6.28318530717958.
constexpr double kPi = 3.14159265358979;  // the constant the prelude and translations use

class EvaluatorTest : public ::testing::Test {
protected:
    Evaluator evaluator;
};

// An error of 0 means success; on any error the expected value is 0.
struct AtCase {
    const char* expression;
    double value;
    double expected;
    int error;
};

// "logn(10,x)" at 1000 expects 2.9999999999999996, the quotient the double arithmetic gives, since
// the comparison is exact.
TEST_F(EvaluatorTest, EvaluateAtValuesAndErrors) {
    const std::vector<AtCase> cases = {
        {"2*x^2+3*x-1", -1.5, -1, 0},
        {"-x^2", 3, -9, 0},        // "0-(3)^2"; a leading unary minus would give 9
        {"-2^2", 0, -4, 0},
        {"(-x)^2", 3, 9, 0},       // starts with "(": nothing put in front
        {"x", -1.5, -1.5, 0},
        {"x-x", -2, 0, 0},
        {"sqr(x)", -1, 0, 5},
        {"1/x", 0, 0, 11},
        {"sin(x", 1, 0, 1006},
        {"sin(x)cos(x)", 1, 0, 1025},
        {"2(x+1)", 1, 0, 1025},
        {"x mod 3", 7, 1, 0},
        {"logn(10,x)", 1000, 2.9999999999999996, 0},
        {"root(3,x)", 27, 3, 0},
        {"X^2", 5, 0, 0},          // an upper-case X is an unassigned name
        {"", 4, 0, 0},
    };
    for (const auto& c : cases) {
        const EvalResult r = evaluator.EvaluateAt(c.value, c.expression);
        EXPECT_EQ(r.error, c.error) << c.expression << " at " << c.value;
        EXPECT_EQ(r.value, c.expected) << c.expression << " at " << c.value;
    }
}

TEST_F(EvaluatorTest, ValueIsRoundedTo15DigitsFirst) {
    const double third = 1.0 / 3;
    EXPECT_EQ(evaluator.EvaluateAt(third, "x*3").value, 0.333333333333333 * 3);
    EXPECT_EQ(evaluator.EvaluateAt(third, "x").value, 0.333333333333333);
    EXPECT_EQ(evaluator.EvaluateAt(0.1 + 0.2, "x").value, 0.3);
}

// The bound value must behave exactly as the text "(" + standard text + ")" in place of every
// "x", also where the "x" sits inside a name.
TEST_F(EvaluatorTest, BoundVariableMatchesTextualSubstitution) {
    const std::vector<const char*> expressions = {
        "2*x^2+3*x-1", "-x^2", "x^x", "exp(x)", "x*p(x)", "sin(x)*x", "x\\2", "x mod 3",
        "1/x", "sqr(x)", "abs(x)-x", "x2", "logn(10,x)", "arcsin(x/10)", "-x", "x=x",
        "xx", "(2.71828182845905)^x", "2E3*x",
    };
    const std::vector<double> values = {-1.5, 0, 1.0 / 3, 2, -7.25, 1e-7, 123456.789, 1e20, 0.5};
    for (const char* e : expressions) {
        for (double v : values) {
            const EvalResult bound = evaluator.EvaluateAt(v, e, "x");
            // Mirrors the evaluator's handling of a leading minus: "-x^2" at 3 becomes "0-(3)^2",
            // giving -9.
            const std::string lead = e[0] == '-' ? std::string("0") + e : std::string(e);
            std::string text;
            // Every x character is replaced, names included: "exp(x)" at 2 becomes "e(2)p((2))",
            // and "xx" becomes "(2)(2)".
            for (char c : lead) text += c == 'x' ? "(" + StandardText(v) + ")" : std::string(1, c);
            // The engine is called directly, so this side does no rounding or binding of its own.
            const EvalResult textual = evaluator.engine().Evaluate(text);
            EXPECT_EQ(bound.error, textual.error) << e << " at " << v;
            EXPECT_EQ(bound.value, textual.value) << e << " at " << v;
        }
    }
}

// For other names the same leading-zero rule applies: "-q^2" at -2 gives "0-(-2)^2", that is -4.
TEST_F(EvaluatorTest, OtherVariableNamesAreSubstitutedAsText) {
    EXPECT_EQ(evaluator.EvaluateAt(2, "t^2", "t").value, 4);
    EXPECT_EQ(evaluator.EvaluateAt(-2, "-q^2", "q").value, -4);
    EXPECT_EQ(evaluator.EvaluateAt(1.0 / 3, "3*val", "val").value, 3 * 0.333333333333333);
    // A name that does not occur leaves the text as it is; "x" is then an unassigned name.
    EXPECT_EQ(evaluator.EvaluateAt(5, "x+1", "t").value, 1);
}

// "3e" multiplies 3 by the 15-digit e; failing entries such as "abc" or "sqr(-1)" give 0, while
// EvaluateNumberResult keeps their error number.
TEST_F(EvaluatorTest, EvaluateNumberEntries) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"2pi", 2 * kPi},
        {"pi", kPi},
        {"log(100)", 2},
        {"log(1000)", 2.9999999999999996},
        {"7%3", 1},
        {"1/0", 0},
        {"", 0},
        {"sin(", 0},
        {"abc", 0},
        {"-1.5", -1.5},
        {"3e", 3 * 2.71828182845905},
        {"pi/4", kPi / 4},
        {"2E-5", 2e-5},
        {"sqr(-1)", 0},
        {"ln(1)", 0},
        {"arcsin(1)", kPi / 2},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(evaluator.EvaluateNumber(text), value) << text;
    EXPECT_EQ(StandardText(evaluator.EvaluateNumber("2pi")), "6.28318530717958");
    EXPECT_EQ(evaluator.EvaluateNumberResult("1/0").error, 11);
    EXPECT_EQ(evaluator.EvaluateNumberResult("1+").error, 1002);
    EXPECT_EQ(evaluator.EvaluateNumberResult("log(100)").value, 2);
}

// Expected values follow the same formulas with the same pi, so results must match bit for bit;
// "LN" shows that names are case-insensitive, and arguments outside a function's range give error
// 5.
TEST_F(EvaluatorTest, PreludeFunctions) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"arcsin(1)", kPi / 2},
        {"arcsin(-1)", -kPi / 2},
        {"arccos(1)", 0},
        {"arccos(-1)", kPi},
        {"arcsin(0.5)", std::atan(0.5 / std::sqrt(-0.5 * 0.5 + 1))},
        {"arccos(0)", std::atan(-0.0 / 1) + kPi / 2},
        {"arctan(1)", std::atan(1.0)},
        {"ln(1)", 0},
        {"ln(2.71828182845905)", std::log(2.71828182845905)},
        {"logn(2,8)", std::log(8.0) / std::log(2.0)},
        {"root(2,9)", 3},
        {"LN(1)", 0},
    };
    for (const auto& [text, value] : cases) {
        const EvalResult r = evaluator.engine().Evaluate(text);
        EXPECT_EQ(r.error, 0) << text;
        EXPECT_EQ(r.value, value) << text;
    }
    for (const char* outside : {"arcsin(2)", "arccos(-1.5)", "ln(0)", "logn(10,-1)", "root(2,-4)"}) {
        EXPECT_EQ(evaluator.engine().Evaluate(outside).error, 5) << outside;
    }
}

TEST(EvaluatorPrelude, InstalledOnlyWhenAsked) {
    // Built without the prelude, "ln" fails until InstallScriptPrelude is called.
    Evaluator bare(false);
    EXPECT_NE(bare.engine().Evaluate("ln(1)").error, 0);
    bare.InstallScriptPrelude();
    EXPECT_EQ(bare.engine().Evaluate("ln(1)").error, 0);
    EXPECT_EQ(bare.EvaluateNumber("log(100)"), 2);
}

TEST(SyntaxErrorTexts, SuffixAndToolTip) {
    struct Case {
        std::int16_t error;
        const char* suffix;
        const char* toolTip;
    };
    // Only 1005, 1006 and 1032 carry a suffix here; every other number, including 13 and -1, gets
    // an empty suffix and its own number as tool tip.
    const std::vector<Case> cases = {
        {1005, " - Expected '('", ""},
        {1006, " - Expected ')'", ""},
        {1032, " - Invalid Character", ""},
        {1025, "", "1025"},
        {1002, "", "1002"},
        {13, "", "13"},
        {-1, "", "-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SyntaxErrorSuffix(c.error), c.suffix) << c.error;
        EXPECT_EQ(SyntaxErrorToolTip(c.error), c.toolTip) << c.error;
    }
    EXPECT_EQ("Syntax Error" + SyntaxErrorSuffix(1006), "Syntax Error - Expected ')'");
}

// A number listed twice would hide its second row from every lookup.
TEST(SyntaxErrorTexts, TheTableListsEachNumberOnce) {
    std::vector<int> numbers;
    for (const ErrorMeaning& m : kErrorTable) numbers.push_back(m.number);
    // After sorting, any repeated number sits next to its twin, which adjacent_find reports.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(SyntaxErrorMessage(1032), "Syntax Error - Invalid Character");
    // 1025 has no suffix, so its message is the bare "Syntax Error".
    EXPECT_EQ(SyntaxErrorMessage(1025), "Syntax Error");
}

}  // namespace
}  // namespace qv
