// The table of the notation's functions agrees with the translator (each name survives
// translation in the modes it claims), the engine (each row evaluates with its arity, built-in
// or prelude), and the guides that list the functions (docs/cli.md and the manual page).

#include "expr/notation_functions.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "expr/evaluator.h"
#include "expr/script/builtins.h"
#include "expr/translator.h"

namespace qv {
namespace {

constexpr PlotMode kModes[] = {PlotMode::Rectangular, PlotMode::Polar, PlotMode::Parametric};

bool ClaimsMode(const NotationFunction& f, PlotMode mode) {
    return (f.modes & (1u << (static_cast<int>(mode) - 1))) != 0;
}

char VariableLetter(PlotMode mode) {
    switch (mode) {
        case PlotMode::Polar:
            return 'a';
        case PlotMode::Parametric:
            return 't';
        default:
            return 'x';
    }
}

// The call as typed in the mode ("logn(2,a)") and the script text it must become.
std::string Typed(const NotationFunction& f, char letter) {
    return std::string(f.name) + (f.arity == 2 ? "(2," : "(") + letter + ")";
}

std::string Expected(const NotationFunction& f) {
    if (f.name == "log") return "logn(10,x)";
    return Typed(f, 'x');
}

TEST(NotationFunctions, EachNameSurvivesTranslationExactlyInTheModesItClaims) {
    for (const NotationFunction& f : kNotationFunctions) {
        for (PlotMode mode : kModes) {
            const std::string translated = TranslateFunctionText(Typed(f, VariableLetter(mode)), mode);
            if (ClaimsMode(f, mode)) {
                EXPECT_EQ(translated, Expected(f)) << f.name << " in mode " << static_cast<int>(mode);
            } else {
                EXPECT_NE(translated, Expected(f)) << f.name << " claims too few modes";
            }
        }
    }
}

TEST(NotationFunctions, EachRowIsABuiltInOrAPreludeFunctionOfItsArity) {
    Evaluator evaluator;
    for (const NotationFunction& f : kNotationFunctions) {
        const std::string name(f.name);
        if (f.prelude.empty() && name != "log") {
            const script::BuiltinInfo* builtin = script::FindBuiltin(name);
            ASSERT_NE(builtin, nullptr) << name << " has neither a prelude source nor a built-in";
            EXPECT_TRUE(builtin->minArgs <= f.arity && f.arity <= builtin->maxArgs) << name;
        }
        if (!f.prelude.empty()) {
            EXPECT_GT(f.preludeBlock, 0) << name;
        }
        // Through the translation, at a point where every one of them has a value.
        const EvalResult r = evaluator.EvaluateAt(0.5, TranslateFunctionText(Typed(f, 'x'), PlotMode::Rectangular));
        EXPECT_EQ(r.error, 0) << name;
        EXPECT_FALSE(f.description.empty()) << name;
    }
}

TEST(NotationFunctions, HyperbolicFunctionsGiveTheirValuesInEveryMode) {
    Evaluator evaluator;
    struct Case {
        const char* text;
        PlotMode mode;
        double q;
        double value;
    };
    const Case cases[] = {
        {"sinh(x)", PlotMode::Rectangular, 1, std::sinh(1.0)},
        {"cosh(a)", PlotMode::Polar, -2, std::cosh(-2.0)},
        {"tanh(a)", PlotMode::Polar, 0.5, std::tanh(0.5)},
        {"2tanh(t)", PlotMode::Parametric, 3, 2 * std::tanh(3.0)},
        {"tanh(x)", PlotMode::Rectangular, 800, 1},  // no overflow on the way to 1
        {"tanh(x)", PlotMode::Rectangular, -30, -1},
    };
    for (const Case& c : cases) {
        const EvalResult r = evaluator.EvaluateAt(c.q, TranslateFunctionText(c.text, c.mode));
        ASSERT_EQ(r.error, 0) << c.text;
        EXPECT_NEAR(r.value, c.value, 1e-12 * std::fmax(1, std::fabs(c.value))) << c.text;
    }
    // sinh and cosh have no value where e^x leaves the double range.
    EXPECT_NE(evaluator.EvaluateAt(1000, "sinh(x)").error, 0);
}

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the text has the name right after `before` and ended by `after` or "(".
bool Names(const std::string& text, const std::string& name, const std::string& before, const std::string& after) {
    for (const std::string& end : {after, std::string("(")})
        if (text.find(before + name + end) != std::string::npos) return true;
    return false;
}

TEST(NotationFunctions, TheGuidesNameEveryFunction) {
    const std::string guide = ReadSource("docs/cli.md");
    const std::string manual = ReadSource("man/quorvanta-calc.1.in");
    ASSERT_FALSE(guide.empty());
    ASSERT_FALSE(manual.empty());
    for (const NotationFunction& f : kNotationFunctions) {
        const std::string name(f.name);
        EXPECT_TRUE(Names(guide, name, "`", "`")) << "docs/cli.md does not name " << name;
        EXPECT_TRUE(Names(manual, name, ".BR ", " ") || Names(manual, name, ".B ", "\n"))
            << "the manual page does not name " << name;
    }
}

}  // namespace
}  // namespace qv
