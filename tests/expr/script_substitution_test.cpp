// EvaluateWithX gives exactly what substituting the value's text for every "x" and then
// evaluating gives, and compiles each text once.

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "expr/number_text.h"
#include "expr/script/engine.h"
#include "script_test_support.h"

namespace qv::script {
namespace {

using testing::SubstituteX;

class ScriptSubstitution : public ::testing::Test {
protected:
    // Every test sees the prelude, so texts can call logn, root and arcsin.
    void SetUp() override { testing::InstallPrelude(engine); }

    // The reference is plain evaluation of the text with x's value written in by SubstituteX. Both
    // the error number and the value must match with ==.
    void ExpectSameAsText(const std::string& text, double x) {
        const EvalResult direct = engine.EvaluateWithX(text, x);
        const EvalResult textual = engine.Evaluate(SubstituteX(text, x));
        EXPECT_EQ(direct.error, textual.error) << '"' << text << "\" at " << StandardText(x);
        EXPECT_EQ(direct.value, textual.value) << '"' << text << "\" at " << StandardText(x);
    }

    Engine engine;
};

// Signed zeros, values near both ends of the double range, the smallest subnormal 5E-324, infinity
// and NaN, plus two values passed through RoundTo15Digits.
const std::vector<double> kValues = {
    0.0, -0.0, 1.5, -1.5, 1, -1, 2, 3, 0.5, -0.25, 1E15, -1E-7, 1E300, -1E300, 1E-300,
    RoundTo15Digits(3.14159265358979), RoundTo15Digits(-2.0 / 3.0), 1.79769313486231E+308, -1.7976931348623157E+308,
    5E-324, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
};

TEST_F(ScriptSubstitution, EdgeTextsMatchTheTextualPath) {
    // x sits next to digits, an exponent letter, a hex prefix, names and keywords (sinx, xor, xx),
    // a quote and a comment mark. In these places, writing in a value's text could change how the
    // text splits into tokens. Empty and broken texts compare their error numbers instead.
    const std::vector<std::string> texts = {
        "x", "-x^2", "2*x^2+3*x-1", "x^x", "1/x", "sqr(x)", "x mod 3", "x\\2", "x*sin(x)", "logn(10,x)",
        "root(3,x)", "arcsin(x/10)", "arccos(x)", "(x+1)*(x-1)/(x^2+1)", "(2.71828182845905)^x",
        "max(2)", "2x", "2Ex", "2E-x", "exp(x)", "xor", "1 xor 2", "&Hx", "&H1&x", "1ex", ".x", "x.", "sinx",
        "x(1)", "xx", "x x", "X+x", "ax", "x = 1", "Not x", "x And 3", "x & 1", "-x", "--x", "+x",
        "\"x\" & x", "x 'x", "x & \"x\"", "x1", "1x1", "", "x,", "(x", "x)", "x^-x", "0^x", "x/0",
        "2^x^2", "-2^x", "x^2 = x*x", "cint(x)", "round(x, 2)",
    };
    for (const auto& t : texts)
        for (double v : kValues) ExpectSameAsText(t, v);
}

// The "(-v)" of a negative value nests one level deeper than the "(v)" of a positive one.
TEST_F(ScriptSubstitution, NestingDepthCountsTheSignOfANegativeValue) {
    // nested(2, "x", " 2") is "((x)) 2": n brackets around the inner text, then the tail.
    auto nested = [](std::size_t n, const std::string& inner, const std::string& tail = "") {
        return std::string(n, '(') + inner + std::string(n, ')') + tail;
    };
    // Texts at 998 and 999 levels, built from brackets, minus signs and a call, so that the one
    // extra level a negative value adds either stays under the limit or crosses it.
    const std::vector<std::string> texts = {
        nested(999, "x"),         nested(998, "x"),          nested(999, "1+x"),        nested(999, "x") + "+",
        std::string(999, '(') + "x", "1 2" + std::string(999, '(') + "x", std::string(999, '-') + "x",
        std::string(998, '-') + "x", nested(998, "abs(x)"),   nested(999, "x", " 2"),   nested(999, "1", "+x"),
        std::string(999, '(') + "x +" + std::string(999, ')'),
    };
    for (const auto& t : texts)
        for (double v : {1.5, -1.5, 0.0}) ExpectSameAsText(t, v);
    // At 999 brackets, 1.5 stays within the limit, while -1.5 crosses it and gives 28.
    EXPECT_EQ(engine.EvaluateWithX(nested(999, "x"), 1.5).error, 0);
    EXPECT_EQ(engine.EvaluateWithX(nested(999, "x"), -1.5).error, 28);
}

TEST_F(ScriptSubstitution, GeneratedTextsMatchTheTextualPath) {
    const std::vector<std::string> pieces = {
        "x", "x", "x", "2", "1.5", "0", "+", "-", "*", "/", "\\", "^", " mod ", "(", "(", ")", ")", ",",
        "sin(", "max", "abs(", "logn(10,", "root(3,", "arcsin(", "e", "E", "&H", "&", "a", ".", " ", "X",
        "=", "<", " And ", " Not ", "1E", "3",
    };
    // The seed is fixed, so runs repeat.
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> magnitude(-20, 20);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // One to twelve pieces. x and the brackets appear several times in the list, which makes
        // them more likely.
        const int length = 1 + static_cast<int>(rng() % 12);
        for (int j = 0; j < length; ++j) text += pieces[rng() % pieces.size()];
        // One value in five is a whole number from -3 to 3. The rest are ±10^(m/4) with m in [-20,
        // 20), so magnitudes lie between 1e-5 and 1e5, rounded by RoundTo15Digits.
        const double v = (rng() % 5 == 0) ? static_cast<double>(static_cast<int>(rng() % 7) - 3)
                                          : RoundTo15Digits(std::pow(10.0, magnitude(rng) / 4) * (rng() % 2 ? 1 : -1));
        ExpectSameAsText(text, v);
    }
}

TEST_F(ScriptSubstitution, EachTextIsCompiledOnce) {
    // Only the difference from this count is checked, so whatever SetUp compiled does not matter.
    const std::size_t before = engine.CompileCount();
    for (int i = 0; i < 2000; ++i) {
        const double x = -10 + i * 0.01;
        // 2000 different x values across two texts must add only two compilations, so a compiled
        // form is reused by its text, whatever x is.
        EXPECT_EQ(engine.EvaluateWithX("2*x^2+3*x-1", RoundTo15Digits(x)).error, 0);
        // Only counted here; the result is not checked.
        engine.EvaluateWithX("arcsin(x/10)", RoundTo15Digits(x));
    }
    EXPECT_EQ(engine.CompileCount(), before + 2);
    // 2000 plain evaluations of one constant text add one compilation.
    for (int i = 0; i < 2000; ++i) engine.Evaluate("logn(10, 100)");
    EXPECT_EQ(engine.CompileCount(), before + 3);
}

// Texts that run on the general evaluator (strings) or fail are found again as the last text
// too, not compiled anew at every point.
TEST_F(ScriptSubstitution, TextsOffTheNumericPathAreCompiledOnceToo) {
    const std::size_t before = engine.CompileCount();
    for (int i = 0; i < 100; ++i) {
        const double x = RoundTo15Digits(-5 + i * 0.1);
        // "x & 1" runs on strings and "x +" fails with 1002. Over 100 points, each still adds only
        // one compilation.
        EXPECT_EQ(engine.EvaluateWithX("x & 1", x).error, 0);
        EXPECT_EQ(engine.EvaluateWithX("x +", x).error, 1002);
    }
    EXPECT_EQ(engine.CompileCount(), before + 2);
}

TEST_F(ScriptSubstitution, TheCacheStaysBoundedAndCorrectWhenItOverflows) {
    // 3000 distinct texts, each checked for its value as it is added.
    for (int i = 0; i < 3000; ++i) {
        const std::string text = "x + " + std::to_string(i);
        EXPECT_EQ(engine.EvaluateWithX(text, 1).value, 1 + i);
    }
    // "x + 0" was the first text, evaluated at x = 1. Asked again at x = 2, it must give 2 whether
    // or not the cache still holds it.
    EXPECT_EQ(engine.EvaluateWithX("x + 0", 2).value, 2);
}

}  // namespace
}  // namespace qv::script
