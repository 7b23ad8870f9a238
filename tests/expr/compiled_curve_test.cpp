// A compiled text evaluated over an array of values gives, value for value, the bits and error
// numbers of the one-point evaluation, and both give what evaluating the text anew gives. A
// compiled curve answers as its texts' translations evaluated at each point.

#include "expr/compiled_curve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/number_text.h"
#include "expr/sampling.h"
#include "expr/script/engine.h"
#include "expr/translator.h"
#include "script_test_support.h"
#include "support/case_name.h"

namespace qv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Values of every kind: whole and fractional, both signs, the bounds the prelude tests (1, -1),
// the edges of the double range, values the compiled form cannot stand for (below 1E-290 and
// beyond 1E308), and non-finite ones.
std::vector<double> Values() {
    std::vector<double> v = {0,      1,       -1,     2,       -2,     0.5,      -0.5, 3,     2.5,   -2.5,       10,
                             0.1,    1e10,    -1e10,  3e9,     -3e9,   40000,    1e-5, 7.25,  1e300, -1e300,     1e308,
                             -1e308, 1.5e308, 1e-300, -1e-300, 1e-290, 4.9e-324, kInf, -kInf, kNaN,  0.999999999};
    // Ramps of ordinary values fill whole blocks, where the lanes agree on every branch.
    for (int i = 0; i < 150; ++i) v.push_back(-7.3 + 0.1 * i);
    // and the odd values spread through them, so that blocks mix every kind.
    std::mt19937 rng(5);
    std::shuffle(v.begin(), v.end(), rng);
    return v;
}

void ExpectSameBits(const EvalResult& bulk, const EvalResult& one, const std::string& text, double x) {
    EXPECT_EQ(bulk.error, one.error) << '"' << text << "\" at " << StandardText(x);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(bulk.value), std::bit_cast<std::uint64_t>(one.value))
        << '"' << text << "\" at " << StandardText(x);
}

class BulkEvaluation : public ::testing::Test {
protected:
    void SetUp() override { script::testing::InstallPrelude(engine); }

    // The bulk call, the one-point call on the same form and the evaluation by text agree.
    void ExpectAgreement(const std::string& text, const std::vector<double>& xs) {
        const auto form = engine.CompileWithX(text);
        ASSERT_TRUE(form) << text;
        std::vector<EvalResult> bulk(xs.size());
        engine.EvaluateCompiledBulk(*form, xs.data(), bulk.data(), xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double x = xs[i];
            ExpectSameBits(bulk[i], engine.EvaluateCompiled(*form, x), text, x);
            ExpectSameBits(bulk[i], engine.EvaluateWithX(text, x), text, x);
        }
    }

    script::Engine engine;
};

// Every operator in each of its compiled forms (constant, frame slot and stack operands,
// reversed and fused), every built-in and every prelude function.
TEST_F(BulkEvaluation, EveryOperatorAndBuiltInGivesTheOnePointBits) {
    const std::vector<std::string> texts = {
        "x+2",
        "2+x",
        "x+x",
        "(x*3)+(x-1)",
        "x-2",
        "2-x",
        "x-x",
        "(x+1)-(x*x)",
        "x*3",
        "3*x",
        "x*x",
        "(x+1)*(x-1)",
        "x/3",
        "3/x",
        "x/x",
        "(x+1)/(x-1)",
        "x^2",
        "x^3",
        "2^x",
        "x^x",
        "x^0.5",
        "(x+1)^(x-1)",
        "x^-1",
        "-x",
        "-x^2",
        "0-x",
        "x\\2",
        "7\\x",
        "x mod 3",
        "7 mod x",
        "x = 1",
        "x <> 1",
        "x < 1",
        "x > 1",
        "x <= 1",
        "x >= 1",
        "1 < x",
        "(x+1) = (x*x)",
        "x and 6",
        "x or 6",
        "x xor 6",
        "x eqv 6",
        "x imp 6",
        "not x",
        "abs(x)",
        "atn(x)",
        "cos(x)",
        "sin(x)",
        "tan(x)",
        "exp(x)",
        "log(x)",
        "sqr(x)",
        "int(x)",
        "fix(x)",
        "sgn(x)",
        "round(x)",
        "round(x, 2)",
        "round(2.567, x)",
        "cint(x)",
        "clng(x)",
        "cdbl(x)",
        "cbool(x)",
        "ln(x)",
        "logn(10,x)",
        "logn(x,8)",
        "root(3,x)",
        "root(x,8)",
        "arctan(x)",
        "arcsin(x)",
        "arccos(x)",
        "arcsin(x/10)",
        "x*1E308*10",
        "1/(x*1E308*10)",
        "1/(x-x)",
        "(x-x)/(x-x)",
        "1/(x*1E308*10) + log(-x)",
        "log(-x) + 1/(x*1E308*10)",
        "sqr(-x) + (x mod 0)",
        // runs of operations on the top, taken in one pass over the lanes
        "2*x^2+3*x-1",
        "(x+1)*(x-1)/(x^2+1)",
        "sqr(x^2+1)",
        "3-x*2",
        "-(x*2)+1",
        "x^2*3-x*0.5+7",
        "(x^2-1)/(x^2+1)",
        "-x^2-x",
        "(x*1E308+1)*0",
        "(x+1)/(x^2*1E308)",  // a divisor that overflows on the way: 1/infinity would hide it
        "(x-x)/(x*1E308+1)",
        "x*1E308+x*1E308",
        "x*1E308-x*1E308",
        "1E-308/x^2*1E-10",
        "x^2*0-1",
        "2^x*x+x^x",
        // not in lanes: strings, a bare name, a syntax error, an empty text
        "x & 1",
        "len(x)",
        "nosuch(x)",
        "x+",
        "",
        "\"x\" & x",
    };
    const std::vector<double> xs = Values();
    for (const std::string& text : texts) ExpectAgreement(text, xs);
}

// Random expressions whose parts often leave the range, divide by zero or have no real value.
std::string RandomExpression(std::mt19937& rng, int depth) {
    static const std::vector<std::string> leaves = {"x", "x", "x", "1E308", "1E-308", "10", "0", "2", "0.5", "-3"};
    static const std::vector<std::string> operators = {"+",     "-",  "*",   "/",   "/",     "^",
                                                       " mod ", "\\", " = ", " < ", " And ", " Or "};
    static const std::vector<std::string> functions = {"sin",    "EXP",    "atn",  "sgn", "log",      "sqr",
                                                       "int",    "round",  "abs",  "ln",  "logn(10,", "root(3,",
                                                       "arcsin", "arccos", "cint", "Not "};
    const unsigned pick = depth <= 0 ? 0 : rng() % 4;
    if (pick == 0) return leaves[rng() % leaves.size()];
    if (pick == 3) {
        const std::string& f = functions[rng() % functions.size()];
        return f + (f.back() == ',' ? "" : "(") + RandomExpression(rng, depth - 1) + ")";
    }
    return "(" + RandomExpression(rng, depth - 1) + operators[rng() % operators.size()] +
           RandomExpression(rng, depth - 1) + ")";
}

// Formulas of + - * / alone, which run in fused passes both over the lanes and at one point.
std::string RandomArithmetic(std::mt19937& rng, int depth) {
    static const std::vector<std::string> leaves = {"x", "x", "x^2", "-x", "1E308", "1E-308", "3", "0", "0.5", "-2"};
    static const std::vector<std::string> operators = {"+", "-", "*", "/"};
    if (depth <= 0 || rng() % 4 == 0) return leaves[rng() % leaves.size()];
    return "(" + RandomArithmetic(rng, depth - 1) + operators[rng() % operators.size()] +
           RandomArithmetic(rng, depth - 1) + ")";
}

TEST_F(BulkEvaluation, GeneratedArithmeticGivesTheOnePointBits) {
    std::mt19937 rng(31);
    std::vector<double> xs = Values();
    for (int i = 0; i < 300; ++i) ExpectAgreement(RandomArithmetic(rng, 1 + static_cast<int>(rng() % 4)), xs);
}

TEST_F(BulkEvaluation, GeneratedTextsGiveTheOnePointBits) {
    std::mt19937 rng(24);
    std::uniform_real_distribution<double> exponent(-300, 300);
    std::vector<double> xs = Values();
    for (int i = 0; i < 100; ++i) xs.push_back(RoundTo15Digits(std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1)));
    for (int i = 0; i < 300; ++i) ExpectAgreement(RandomExpression(rng, 1 + static_cast<int>(rng() % 5)), xs);
}

TEST_F(BulkEvaluation, ALongArrayRunsInBlocksWithTheSameAnswers) {
    std::vector<double> xs(1000);
    for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = RoundTo15Digits(-5 + 0.0107 * static_cast<double>(i));
    ExpectAgreement("arcsin(x/5) + sqr(x)", xs);  // the square root fails on half the range
}

// A curve is its texts' translations evaluated at the rounded parameter.
struct CurveCase {
    const char* name;
    PlotMode mode;
    const char* f;
    const char* y;
};

class CompiledCurveTest : public ::testing::TestWithParam<CurveCase> {
protected:
    Evaluator evaluator;
};

TEST_P(CompiledCurveTest, AnswersAsItsTranslatedTextsAtEveryPoint) {
    const CurveCase& c = GetParam();
    CompiledCurve curve(evaluator, c.mode, c.f, c.y);
    std::vector<double> qs;
    for (int i = 0; i <= 200; ++i) qs.push_back(-3 + 0.03 * i + 1e-13);  // rounding matters
    std::vector<SlotPoint> points(qs.size());
    curve.At(qs, points);
    std::vector<EvalResult> fs(qs.size());
    curve.F(qs, fs);
    const std::string f = TranslateFunctionText(c.f, c.mode);
    for (std::size_t i = 0; i < qs.size(); ++i) {
        const double q = qs[i];
        const SlotPoint one = curve.At(q);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(points[i].x), std::bit_cast<std::uint64_t>(one.x)) << q;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(points[i].y), std::bit_cast<std::uint64_t>(one.y)) << q;
        EXPECT_EQ(points[i].errorClass, one.errorClass) << q;
        if (!curve.empty()) ExpectSameBits(fs[i], evaluator.EvaluateAt(q, f), f, q);
        const SlotPoint sampled = SampleSlot(evaluator, c.mode, c.f, c.y, q);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sampled.x), std::bit_cast<std::uint64_t>(one.x)) << q;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sampled.y), std::bit_cast<std::uint64_t>(one.y)) << q;
        EXPECT_EQ(sampled.errorClass, one.errorClass) << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CompiledCurveTest,
                         ::testing::Values(CurveCase{"Rectangular", PlotMode::Rectangular, "2x^2+3x-1", ""},
                                           CurveCase{"RectangularLeadingMinus", PlotMode::Rectangular, "-x^2", ""},
                                           CurveCase{"RectangularDomainGaps", PlotMode::Rectangular, "sqr(x)+log(x)",
                                                     ""},
                                           CurveCase{"RectangularSyntaxError", PlotMode::Rectangular, "sin(x", ""},
                                           CurveCase{"Polar", PlotMode::Polar, "2sin(3a)", ""},
                                           CurveCase{"PolarArcNames", PlotMode::Polar, "arctan(a)+abs(a)", ""},
                                           CurveCase{"Parametric", PlotMode::Parametric, "cos(t)", "sin(2t)"},
                                           CurveCase{"ParametricDomainInX", PlotMode::Parametric, "sqr(t)", "t"},
                                           CurveCase{"ParametricSyntaxInY", PlotMode::Parametric, "t", "t+"},
                                           CurveCase{"ParametricEmptyY", PlotMode::Parametric, "t", ""}),
                         testing::CaseName());

TEST(CompiledCurve, TranslatesAndCompilesOnceForAllItsPoints) {
    Evaluator evaluator;
    CompiledCurve curve(evaluator, PlotMode::Parametric, "cos(t)", "sin(t)");
    const std::size_t compiled = evaluator.engine().CompileCount();
    for (int i = 0; i < 100; ++i) {
        curve.At(0.1 * i);
        evaluator.EvaluateNumber("2pi");  // other texts in between do not evict the curve's
    }
    EXPECT_EQ(evaluator.engine().CompileCount(), compiled + 1);  // the number entry alone
}

// A function defined after the curve was compiled is the one a later point calls.
TEST(CompiledCurve, FollowsFunctionsDefinedAfterItWasCompiled) {
    Evaluator evaluator;
    CompiledCurve curve(evaluator, PlotMode::Rectangular, "dbl(x)");
    EXPECT_EQ(curve.At(2).errorClass, ErrorClass::Syntax);
    ASSERT_EQ(evaluator.engine().AddCode("Function dbl(v)\r\ndbl = 2 * v\r\nEnd Function"), 0);
    const SlotPoint p = curve.At(2);
    EXPECT_EQ(p.errorClass, ErrorClass::None);
    EXPECT_EQ(p.y, 4);
    std::vector<double> qs = {1, 2, 3};
    std::vector<SlotPoint> points(3);
    curve.At(qs, points);
    EXPECT_EQ(points[2].y, 6);
}

TEST(CompiledCurve, AnEmptyCurveAnswersOriginWithoutError) {
    Evaluator evaluator;
    for (CompiledCurve curve : {CompiledCurve(), CompiledCurve(evaluator, PlotMode::Rectangular, ""),
                                CompiledCurve(evaluator, PlotMode::Parametric, "t", "")}) {
        EXPECT_TRUE(curve.empty());
        const SlotPoint p = curve.At(1);
        EXPECT_EQ(p.errorClass, ErrorClass::None);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

}  // namespace
}  // namespace qv
