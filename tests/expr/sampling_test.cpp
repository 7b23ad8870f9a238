#include "expr/sampling.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace qv {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kNear = 1e-12;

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

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleSlotTest,
    ::testing::Values(
        SampleCase{"RectPolynomial", kRectangular, "2x^2+3x-1", "", 1.5, {1.5, 8, 0}},
        SampleCase{"RectSqrtOfNegative", kRectangular, "sqr(x)", "", -4, {0, 0, 1}},
        SampleCase{"RectSqrt", kRectangular, "sqr(x)", "", 4, {4, 2, 0}},
        SampleCase{"RectDivisionByZero", kRectangular, "1/x", "", 0, {0, 0, 1}},
        SampleCase{"RectOverflow", kRectangular, "10^x", "", 1000, {0, 0, 1}},
        SampleCase{"RectSyntaxError", kRectangular, "sin(x", "", 1, {0, 0, 2}},
        SampleCase{"RectEmptyText", kRectangular, "", "", 3, {0, 0, 0}},
        SampleCase{"RectUpperCaseXIsNotTheVariable", kRectangular, "X^2", "", 3, {3, 0, 0}},
        SampleCase{"PolarOneAtHalfPi", kPolar, "1", "", kPi / 2, {std::cos(kPi / 2), 1, 0}},
        SampleCase{"PolarNegativeRadius", kPolar, "-1", "", 0, {-1, 0, 0}},
        SampleCase{"PolarAngleIsTheVariable", kPolar, "a", "", kPi, {-kPi, kPi * std::sin(kPi), 0}},
        SampleCase{"PolarDivisionByZero", kPolar, "1/a", "", 0, {0, 0, 1}},
        SampleCase{"ParamBothTexts", kParametric, "t", "t^2", 3, {3, 9, 0}},
        SampleCase{"ParamEmptyY", kParametric, "sin(t", "", 2, {0, 0, 0}},
        SampleCase{"ParamEmptyX", kParametric, "", "t", 2, {0, 0, 0}},
        SampleCase{"ParamDomainErrorInY", kParametric, "t", "sqr(t)", -1, {0, 0, 1}},
        SampleCase{"ParamDomainErrorInXOnly", kParametric, "sqr(t)", "t", -1, {0, 0, 1}},
        SampleCase{"ParamSyntaxErrorInY", kParametric, "t", "cos(t", 1, {0, 0, 2}},
        SampleCase{"ParamSyntaxErrorInXOnly", kParametric, "cos(t", "t", 1, {0, 0, 2}},
        SampleCase{"ParamSyntaxInXBeatsDomainInY", kParametric, "cos(t", "1/t", 0, {0, 0, 2}},
        SampleCase{"UnknownMode", 4, "x", "x", 1, {0, 0, 0}}),
    qv::testing::CaseName());

TEST(SampleSlot, ErrorClasses) {
    const std::pair<int, int> cases[] = {{0, 0}, {5, 1}, {6, 1}, {11, 1}, {13, 2}, {1006, 2}, {-1, 2}};
    for (const auto& [error, errorClass] : cases) EXPECT_EQ(ErrorClassOf(error), errorClass) << error;
}

}  // namespace
}  // namespace qv
