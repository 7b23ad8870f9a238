#include "expr/translator.h"

#include "expr/evaluator.h"
#include "support/translation_examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

using FunctionCase = examples::Translation;

TEST(TranslateFunctionText, DocumentedExamples) {
    for (const auto& c : examples::FunctionTranslations()) {
        EXPECT_EQ(TranslateFunctionText(c.text, PlotModeFromNumber(c.mode)), c.translated) << c.text << " [" << c.mode << "]";
    }
}

TEST(TranslateFunctionText, MoreTexts) {
    const std::vector<FunctionCase> cases = {
        {"", 1, ""},
        {"", 2, ""},
        // Upper-case letters are not variables for the translator.
        {"X^2", 1, "X^2"},
        {"2x", 7, "2*x"},
        {"log(2x)%log(x)", 1, "logn(10,2*x) mod logn(10,x)"},
        {"epi", 1, "(2.71828182845905)*(3.14159265358979)"},
        {"xe", 1, "x*(2.71828182845905)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslateFunctionText(c.text, PlotModeFromNumber(c.mode)), c.translated) << c.text << " [" << c.mode << "]";
    }
}

// A closing parenthesis before a function's name was a syntax error; it is now a product.
TEST(TranslateFunctionText, AParenthesisBeforeAFunctionIsAProduct) {
    Evaluator evaluator;
    const double x = 0.7;
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"(2)(pi)sin(x)", 2 * M_PI * std::sin(x)}, {"(x+1)sin(x)", (x + 1) * std::sin(x)},
        {"(pi)sin(x)", M_PI * std::sin(x)},        {"(x)log(x)abs(x)", x * std::log10(x) * x},
        {"(x+1)(x-1)", (x + 1) * (x - 1)},
    };
    for (const auto& c : cases) {
        const EvalResult r = evaluator.EvaluateAt(x, TranslateFunctionText(c.text, PlotMode::Rectangular));
        ASSERT_TRUE(r.ok()) << c.text << ": error " << r.error;
        EXPECT_NEAR(r.value, c.value, 1e-12) << c.text;
    }
}

// Every text of a generated table (each mode, up to three pieces among variables, numbers,
// constants, signs, parentheses and calls) whose translation compiled before the rule above
// was added translates exactly as it did then: only texts that failed may change.
TEST(TranslateFunctionText, HeldTranslationsOfTextsThatCompiledAreUnchanged) {
    std::ifstream held(QV_TEST_DATA_DIR "/held_translations.tsv");
    ASSERT_TRUE(held) << "missing held_translations.tsv";
    int count = 0;
    for (std::string line; std::getline(held, line); ++count) {
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << line;
        const int mode = std::stoi(line.substr(0, tab1));
        const std::string text = line.substr(tab1 + 1, tab2 - tab1 - 1);
        EXPECT_EQ(TranslateFunctionText(text, PlotModeFromNumber(mode)), line.substr(tab2 + 1))
            << text << " [" << mode << "]";
    }
    EXPECT_GT(count, 2000);
}

TEST(TranslateNumberText, NumericEntries) {
    for (const auto& c : examples::NumberTranslations()) {
        EXPECT_EQ(TranslateNumberText(c.text), c.translated) << c.text;
    }
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", ""},
        // No variable mapping and no products around "x" for numeric entries.
        {"2x", "2*x"},
        {"x(2)", "x(2)"},
        {"-1.5", "-1.5"},
        {"2E-5", "2E-5"},
    };
    for (const auto& [text, translated] : cases) EXPECT_EQ(TranslateNumberText(text), translated) << text;
}

TEST(MapVariableLetter, LettersByMode) {
    const std::vector<FunctionCase> cases = {
        {"a+t", 1, "a+t"},
        {"a+t", 0, "a+t"},
        {"a+t", 4, "a+t"},
        {"a+t", 2, "x+t"},
        {"a+t", 3, "a+x"},
        // Polar: the "a" is spared before "bs", "n(", "rc" when two characters follow.
        {"abs(a)", 2, "abs(x)"},
        {"tan(a)", 2, "tan(x)"},
        {"arccos(a)", 2, "arccos(x)"},
        {"an", 2, "xn"},   // fewer than two characters follow
        {"ab", 2, "xb"},
        {"a", 2, "x"},
        {"aan(", 2, "xan("},
        // Parametric: spared before "an", after "in" or "oo"; "t" in the first two places
        // without "an" after it always becomes "x".
        {"arctan(t)", 3, "arctan(x)"},
        {"tt", 3, "xx"},
        {"tta", 3, "xxa"},
        {"int(t)", 3, "int(x)"},
        {"root(t)", 3, "root(x)"},
        {"sqrt(t)", 3, "sqrx(x)"},
        {"ttt+1", 3, "xxx+1"},
        {"tan", 3, "tan"},
        {"t", 3, "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapVariableLetter(c.text, PlotModeFromNumber(c.mode)), c.translated) << c.text << " [" << c.mode << "]";
    }
}

TEST(InsertProductsAround, PiecesAroundEachOccurrence) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"xx", "x", "x*x"},
        {"xxx", "x", "x*x*x"},
        {"x", "x", "x"},
        {"", "x", ""},
        {"2+3", "x", "2+3"},
        {"2x3", "x", "2*x*3"},
        {"(x)", "x", "(x)"},
        {"f(2,x,3)", "x", "f(2,x,3)"},
        {"x^x", "x", "x^x"},
        {"1\\x%x", "x", "1\\x%x"},
        {"pipi", "pi", "pi*pi"},
        {"2pi3", "pi", "2*pi*3"},
        {"spin", "pi", "s*pi*n"},
        {")x(", "x", ")*x*("},
    };
    for (const auto& [text, identifier, result] : cases) {
        EXPECT_EQ(InsertProductsAround(text, identifier), result) << text << " / " << identifier;
    }
}

TEST(InsertAdjacencyProducts, WeightsOfNeighbours) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", ""},
        {"a", "a"},
        {"2a", "2*a"},
        {".a", ".*a"},
        {"a2", "a*2"},
        {"a.5", "a*.5"},
        {")(", ")*("},
        {"2(", "2("},  // 2.5
        {")a", ")a"},  // 3.5
        {"a(", "a("},  // function call
        {"ab", "ab"},
        {"2E3", "2E3"},
        {"E2", "E2"},
        {"2e", "2*e"},
        {"2,a", "2,a"},
        {")2", ")2"},  // 2.5
        {"(2", "(2"},
        {"2sin(3)(4)", "2*sin(3)*(4)"},
        {"#2", "#*2"},  // any other sign counts as a letter
        // ")" before a function's name and "(" is a product; before any other word it is not.
        {")sin(", ")*sin("},
        {")Arctan(2)", ")*Arctan(2)"},
        {")sin", ")sin"},
        {")sine(", ")sine("},
        {")mod(2)", ")mod(2)"},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(InsertAdjacencyProducts(text), result) << text;
}

TEST(NormalizeVariableCase, ModesUpperLetter) {
    const std::vector<FunctionCase> cases = {
        {"2X+A+T", 1, "2x+A+T"},
        {"2X+A+T", 2, "2X+a+T"},
        {"2X+A+T", 3, "2X+A+t"},
        {"2X+A+T", 0, "2X+A+T"},
        {"2X+A+T", 5, "2X+A+T"},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeVariableCase(c.text, PlotModeFromNumber(c.mode)), c.translated) << c.text << " [" << c.mode << "]";
    }
}

TEST(Translator, ArbitraryBytesNeverBreakIt) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string text(static_cast<std::size_t>(round % 40), '\0');
        for (char& c : text) c = static_cast<char>(byte(random));
        for (const PlotMode mode : kPlotModes) {
            const std::string translated = TranslateFunctionText(text, mode);
            EXPECT_EQ(translated.empty(), text.empty());
        }
        TranslateNumberText(text);
    }
}

// A megabyte of the worst pattern for each rule finishes in linear time; a quadratic rewrite
// would take minutes here.
TEST(Translator, MegabyteInputs) {
    const std::size_t size = 1 << 20;
    for (const char* unit : {"x", "e", "pi", "2a", "t", "log(", "%", ")(", "2x)(ex"}) {
        std::string text;
        while (text.size() < size) text += unit;
        for (const PlotMode mode : kPlotModes) {
            EXPECT_GE(TranslateFunctionText(text, mode).size(), text.size()) << unit;
        }
    }
    const std::string xs(size, 'x');
    EXPECT_EQ(TranslateFunctionText(xs, PlotMode::Rectangular).size(), 2 * size - 1);
}

}  // namespace
}  // namespace qv
