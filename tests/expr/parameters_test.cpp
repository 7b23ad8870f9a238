// Named parameters: which names are allowed, how the translator reads them, and a compiled
// curve whose bound values give exactly what the text with the values written in gives.

#include "expr/parameters.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/translator.h"

namespace qv {
namespace {

std::vector<Parameter> Named(const std::vector<std::pair<std::string, double>>& values) {
    std::vector<Parameter> out;
    for (const auto& [name, value] : values) out.push_back({name, value});
    return out;
}

TEST(ParameterNameProblem, NamesAllowedAndRefused) {
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"k", true},       {"b2", true},         {"Speed", true}, {"abcdefgh", true}, {"kx", true},
        {"", false},       {"abcdefghi", false}, {"2k", false},   {"k_1", false},     {"k-1", false},
        {"x", false},      {"y", false},         {"a", false},    {"t", false},       {"e", false},
        {"pi", false},     {"PI", false},        {"sin", false},  {"Sin", false},     {"root", false},
        {"arcsin", false}, {"logn", false},      {"mod", false},  {"If", false},      {"Empty", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ParameterNameProblem(c.name).empty(), c.allowed) << c.name;
    EXPECT_FALSE(ParameterNameProblem("K", {"k"}).empty());
    EXPECT_TRUE(ParameterNameProblem("k", {"b"}).empty());
}

TEST(ParameterRangeProblem, RangesAllowedAndRefused) {
    EXPECT_TRUE(ParameterRangeProblem(-5, 5, 0.1).empty());
    EXPECT_TRUE(ParameterRangeProblem(2, 2, 1).empty());
    EXPECT_FALSE(ParameterRangeProblem(5, -5, 0.1).empty());
    EXPECT_FALSE(ParameterRangeProblem(-5, 5, 0).empty());
    EXPECT_FALSE(ParameterRangeProblem(-5, 5, -1).empty());
    EXPECT_FALSE(ParameterRangeProblem(-5, std::numeric_limits<double>::infinity(), 1).empty());
}

// The translations with the parameters' values written in: k = 3, b = -1, kx = 7, s = 5, p = 11,
// E3 = 13.
TEST(TranslateFunctionText, ParametersAreAtoms) {
    const std::vector<std::string> names = {"k", "b", "kx", "s", "p", "E3"};
    const std::vector<double> values = {3, -1, 7, 5, 11, 13};
    const struct {
        const char* text;
        int mode;
        const char* translated;
    } cases[] = {
        {"2ksin(x)", 1, "2*(3)*sin(x)"},
        {"k*sin(x)", 1, "(3)*sin(x)"},
        {"x^2+bx+1", 1, "x^2+(-1)*x+1"},
        {"kb", 1, "(3)*(-1)"},
        {"k2", 1, "(3)*2"},
        {"k(x+1)", 1, "(3)*(x+1)"},
        {"(x+1)k", 1, "(x+1)*(3)"},
        {"kpi", 1, "(3)*(3.14159265358979)"},
        {"ek", 1, "(2.71828182845905)*(3)"},
        {"-k^2", 1, "-(3)^2"},
        {"k%2", 1, "(3) mod 2"},
        {"log(k)", 1, "logn(10,(3))"},
        // The longer name wins where two start at one place; "kx" is then one parameter.
        {"kx", 1, "(7)"},
        {"kxx", 1, "(7)*x"},
        // A function's name before "(" wins over a parameter's.
        {"sin(x)", 1, "sin(x)"},
        {"ssin(x)", 1, "(5)*sin(x)"},
        {"abs(b)", 1, "abs((-1))"},
        // The mode's letter around a parameter.
        {"kcos(a)", 2, "(3)*cos(x)"},
        {"ka", 2, "(3)*x"},
        {"kt", 3, "(3)*x"},
        {"tan(kt)", 3, "tan((3)*x)"},
        // Upper case is another name.
        {"K", 1, "K"},
        // "pi" and a number's exponent stay what they are.
        {"2pi", 1, "2*(3.14159265358979)"},
        {"pk", 1, "(11)*(3)"},
        {"2E3", 1, "2E3"},
        {"E3x", 1, "(13)*x"},
    };
    for (const auto& c : cases) {
        const std::string marked = TranslateFunctionText(c.text, PlotModeFromNumber(c.mode), names);
        EXPECT_EQ(WriteParameterValues(marked, values), c.translated) << c.text << " [" << c.mode << "]";
    }
}

// With parameters defined, a text that names none translates as it always did: every text of the
// held table that holds neither name's letter.
TEST(TranslateFunctionText, HeldTranslationsWithUnusedParameters) {
    const std::vector<std::string> names = {"k", "b"};
    std::ifstream held(QV_TEST_DATA_DIR "/held_translations.tsv");
    ASSERT_TRUE(held);
    int count = 0;
    for (std::string line; std::getline(held, line);) {
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        const std::string text = line.substr(tab1 + 1, tab2 - tab1 - 1);
        if (text.find_first_of("kb") != std::string::npos) continue;
        const PlotMode mode = PlotModeFromNumber(std::stoi(line.substr(0, tab1)));
        EXPECT_EQ(TranslateFunctionText(text, mode, names), line.substr(tab2 + 1)) << text;
        EXPECT_EQ(TranslateFunctionText(text, mode, names), TranslateFunctionText(text, mode)) << text;
        ++count;
    }
    EXPECT_GT(count, 1000);
}

TEST(TranslateFunctionText, TextsHoldingMarkBytesIgnoreParameters) {
    const std::string text = std::string("k") + '\x01';
    EXPECT_EQ(TranslateFunctionText(text, PlotMode::Rectangular, std::vector<std::string>{"k"}),
              TranslateFunctionText(text, PlotMode::Rectangular));
}

bool SameResult(const EvalResult& a, const EvalResult& b) {
    return a.error == b.error && std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

// The curve with values bound against the text with the values written in, evaluated anew at
// each point: the same bits and error numbers, for values the program holds and for those only
// the text can stand for (tiny, huge, negative).
TEST(CompiledCurve, BoundValuesEqualTheValuesWrittenIn) {
    const char* texts[] = {"2ksin(x)", "kx^2+bx+1", "k^2",    "x^k", "root(k,x)", "1/k",      "-k",
                           "kk",       "log(k)",    "sqr(b)", "k%3", "int(k)+b",  "sin(kx)/x"};
    const double values[] = {0, 2, -2, 0.5, -0.25, 1e-300, 1e308, -1e300, 3.14159265358979, 1.0 / 3};
    const double points[] = {-3, -1, -0.5, 0, 0.25, 1, 2.5, 10, 1e-300};
    Evaluator evaluator;
    for (const char* text : texts) {
        for (const double k : values) {
            const std::vector<double> bound = {k, -k / 2 + 1};
            evaluator.SetParameters(Named({{"k", bound[0]}, {"b", bound[1]}}));
            CompiledCurve curve(evaluator, PlotMode::Rectangular, text);
            ASSERT_TRUE(curve.usesParameters()) << text;
            const std::vector<std::string> names = {"k", "b"};
            const std::string written =
                WithLeadingZero(WriteParameterValues(TranslateFunctionText(text, PlotMode::Rectangular, names), bound));
            std::vector<EvalResult> many(std::size(points));
            curve.F(points, many);
            for (std::size_t i = 0; i < std::size(points); ++i) {
                const EvalResult expected = Settled(evaluator.EvaluateAt(points[i], written));
                EXPECT_TRUE(SameResult(curve.F(points[i]), expected)) << text << " k=" << k << " x=" << points[i];
                EXPECT_TRUE(SameResult(many[i], expected)) << text << " k=" << k << " x=" << points[i];
            }
        }
    }
}

// A new value reaches the program without translating or compiling again, and gives what a
// curve made with that value gives.
TEST(CompiledCurve, NewValuesNeedNoCompiling) {
    Evaluator evaluator;
    evaluator.SetParameters(Named({{"k", 1}}));
    CompiledCurve curve(evaluator, PlotMode::Polar, "kcos(2a)+k^2");
    const std::size_t compiled = evaluator.engine().CompileCount();
    for (const double k : {2.0, -3.5, 0.0, 7.25}) {
        evaluator.SetParameterValue(0, k);
        curve.BindCurrentValues();
        CompiledCurve fresh(evaluator, PlotMode::Polar, "kcos(2a)+k^2");
        for (const double a : {0.0, 0.3, 1.7, 4.0}) {
            const SlotPoint p = curve.At(a);
            const SlotPoint q = fresh.At(a);
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
        }
    }
    // The fresh curves found their program compiled already; the bound one never asked.
    EXPECT_EQ(evaluator.engine().CompileCount(), compiled);
}

TEST(CompiledCurve, RenamedParametersTranslateAgain) {
    Evaluator evaluator;
    evaluator.SetParameters(Named({{"k", 2}}));
    CompiledCurve curve(evaluator, PlotMode::Parametric, "kt", "bt");
    EXPECT_EQ(curve.At(3).x, 6);
    EXPECT_EQ(curve.At(3).y, 0);  // "b" is no parameter yet: "bt" is b*x with b Empty
    evaluator.SetParameters(Named({{"k", 2}, {"b", 5}}));
    curve.BindCurrentValues();
    EXPECT_EQ(curve.At(3).x, 6);
    EXPECT_EQ(curve.At(3).y, 15);
    evaluator.SetParameters({});
    curve.BindCurrentValues();
    EXPECT_FALSE(curve.usesParameters());
}

TEST(CompiledCurve, WithoutParametersTheTextIsAsBefore) {
    Evaluator evaluator;
    CompiledCurve curve(evaluator, PlotMode::Rectangular, "kx");
    EXPECT_FALSE(curve.usesParameters());
    const EvalResult expected = evaluator.EvaluateAt(2, TranslateFunctionText("kx", PlotMode::Rectangular));
    EXPECT_TRUE(SameResult(curve.F(2), Settled(expected)));
}

TEST(NamesOnlyKnownWords, NumericEntriesAndWordsThatReadAsZero) {
    for (const char* text : {"2", "-1.5", "pi/2", "2pi", "3e", "1E5", "log(100)", "sqr(2)+Abs(-1)", "epi"})
        EXPECT_TRUE(NamesOnlyKnownWords(text)) << text;
    for (const char* text : {"abc", "k", "2k", "sin(q)", "pix"}) EXPECT_FALSE(NamesOnlyKnownWords(text)) << text;
}

TEST(SplitParameterAssignment, NameAndValue) {
    const auto a = SplitParameterAssignment("k=-2.5");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "k");
    EXPECT_EQ(a->valueText, "-2.5");
    EXPECT_FALSE(SplitParameterAssignment("k"));
    EXPECT_EQ(SplitParameterAssignment("=2")->name, "");
}

}  // namespace
}  // namespace qv
