/*
 * Tests SampleSlot, which evaluates a curve's text at one value q and returns a SlotPoint with x,
 * y and an error class, and ErrorClassOf, which maps engine error numbers to those classes. The
 * cases show the rules. Rectangular gives (q, f(q)), polar gives (r·cos q, r·sin q), and
 * parametric gives (x(t), y(t)). Any failed point comes back as (0, 0) with its class. An empty
 * text or an unknown mode gives (0, 0) with no error.
 */
#include "expr/sampling.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace qv {
namespace {

// For the polar case at pi, x is expected to be exactly -kPi and y kPi·sin(kPi), so this literal
// must be the angle the test passes.
constexpr double kPi = 3.14159265358979;
// Coordinates are compared to within 1e-12, while the error class must match exactly.
constexpr double kNear = 1e-12;

using enum ErrorClass;  // the expected points' classes: None, Domain, Syntax

// The y text is read only in parametric mode, and expected lists x, y and then the class, in
// aggregate order.
struct SampleCase {
    const char* name;
    PlotMode mode;
    const char* f;
    const char* y;
    double q;
    SlotPoint expected;
};

class SampleSlotTest : public ::testing::TestWithParam<SampleCase> {
protected:
    Evaluator evaluator;
};

TEST_P(SampleSlotTest, GivesThePointOrItsErrorClass) {
    const SampleCase& c = GetParam();
    const SlotPoint p = SampleSlot(evaluator, c.mode, c.f, c.y, c.q);
    EXPECT_EQ(p.errorClass, c.expected.errorClass);
    EXPECT_NEAR(p.x, c.expected.x, kNear);
    EXPECT_NEAR(p.y, c.expected.y, kNear);
}

// In ParamSyntaxInXBeatsDomainInY, t = 0 makes 1/t a domain error, yet the point reports Syntax. A
// syntax error in x therefore outranks a domain error in y. In ParamEmptyY an empty y text gives
// (0, 0, None) even though x cannot be parsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleSlotTest,
    ::testing::Values(
        SampleCase{"RectPolynomial", PlotMode::Rectangular, "2x^2+3x-1", "", 1.5, {1.5, 8, None}},
        SampleCase{"RectSqrtOfNegative", PlotMode::Rectangular, "sqr(x)", "", -4, {0, 0, Domain}},
        SampleCase{"RectSqrt", PlotMode::Rectangular, "sqr(x)", "", 4, {4, 2, None}},
        SampleCase{"RectDivisionByZero", PlotMode::Rectangular, "1/x", "", 0, {0, 0, Domain}},
        SampleCase{"RectOverflow", PlotMode::Rectangular, "10^x", "", 1000, {0, 0, Domain}},
        SampleCase{"RectSyntaxError", PlotMode::Rectangular, "sin(x", "", 1, {0, 0, Syntax}},
        SampleCase{"RectEmptyText", PlotMode::Rectangular, "", "", 3, {0, 0, None}},
        SampleCase{"RectUpperCaseXIsNotTheVariable", PlotMode::Rectangular, "X^2", "", 3, {3, 0, None}},
        SampleCase{"PolarOneAtHalfPi", PlotMode::Polar, "1", "", kPi / 2, {std::cos(kPi / 2), 1, None}},
        SampleCase{"PolarNegativeRadius", PlotMode::Polar, "-1", "", 0, {-1, 0, None}},
        SampleCase{"PolarAngleIsTheVariable", PlotMode::Polar, "a", "", kPi, {-kPi, kPi * std::sin(kPi), None}},
        SampleCase{"PolarDivisionByZero", PlotMode::Polar, "1/a", "", 0, {0, 0, Domain}},
        SampleCase{"ParamBothTexts", PlotMode::Parametric, "t", "t^2", 3, {3, 9, None}},
        SampleCase{"ParamEmptyY", PlotMode::Parametric, "sin(t", "", 2, {0, 0, None}},
        SampleCase{"ParamEmptyX", PlotMode::Parametric, "", "t", 2, {0, 0, None}},
        SampleCase{"ParamDomainErrorInY", PlotMode::Parametric, "t", "sqr(t)", -1, {0, 0, Domain}},
        SampleCase{"ParamDomainErrorInXOnly", PlotMode::Parametric, "sqr(t)", "t", -1, {0, 0, Domain}},
        SampleCase{"ParamSyntaxErrorInY", PlotMode::Parametric, "t", "cos(t", 1, {0, 0, Syntax}},
        SampleCase{"ParamSyntaxErrorInXOnly", PlotMode::Parametric, "cos(t", "t", 1, {0, 0, Syntax}},
        SampleCase{"ParamSyntaxInXBeatsDomainInY", PlotMode::Parametric, "cos(t", "1/t", 0, {0, 0, Syntax}},
        SampleCase{"UnknownMode", PlotModeFromNumber(4), "x", "x", 1, {0, 0, None}}),
    qv::testing::CaseName());

// These are the only numbers checked. Error 13, which the script tests get for an undefined
// function, counts as Syntax here.
TEST(SampleSlot, ErrorClasses) {
    const std::pair<int, ErrorClass> cases[] = {{0, None},    {5, Domain},    {6, Domain}, {11, Domain},
                                                {13, Syntax}, {1006, Syntax}, {-1, Syntax}};
    for (const auto& [error, errorClass] : cases) EXPECT_EQ(ErrorClassOf(error), errorClass) << error;
}

}  // namespace
}  // namespace qv
