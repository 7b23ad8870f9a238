/*
 * Checks the text SlopeAt gives for a slot's texts in each plot mode at the parameter q. A slope
 * is written with seven decimals. "DNE" means a sample it needs has no value, even when the text
 * is not valid, and "Infinite" means a vertical tangent. An empty text means a needed text is
 * empty or the mode is unknown. SlopeTextValue then reads such a text back as a number.
 */
#include "expr/slope.h"

#include <gtest/gtest.h>

#include "expr/slot_settings.h"
#include "support/case_name.h"

namespace qv {
namespace {

constexpr double kPi = 3.14159265358979;

// One row per instantiated test: name becomes the test's suffix through CaseName, and y is the
// second text, set here only in the parametric cases.
struct SlopeCase {
    const char* name;
    PlotMode mode;
    const char* f;
    const char* y;
    double q;
    const char* expected;
};

// gtest builds a new fixture for each case, so every case starts from its own Evaluator.
class SlopeAtTest : public ::testing::TestWithParam<SlopeCase> {
protected:
    Evaluator evaluator;
};

TEST_P(SlopeAtTest, GivesTheSlopeText) {
    const SlopeCase& c = GetParam();
    EXPECT_EQ(SlopeAt(evaluator, c.mode, c.f, c.y, c.q), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlopeAtTest,
    ::testing::Values(
        SlopeCase{"SquareAtOne", PlotMode::Rectangular, "x^2", "", 1, "2.0000000"},
        SlopeCase{"SquareAtMinusThree", PlotMode::Rectangular, "x^2", "", -3, "-6.0000000"},
        SlopeCase{"RootAtZeroLeftNeighbourFails", PlotMode::Rectangular, "sqr(x)", "", 0, "DNE"},
        SlopeCase{"RootAtFour", PlotMode::Rectangular, "sqr(x)", "", 4, "0.2500000"},
        SlopeCase{"ReciprocalAtZero", PlotMode::Rectangular, "1/x", "", 0, "DNE"},
        SlopeCase{"SyntaxErrorLeftToNeighbours", PlotMode::Rectangular, "2*(x", "", 1, "DNE"},
        SlopeCase{"Constant", PlotMode::Rectangular, "5", "", 3, "0.0000000"},
        SlopeCase{"UnitCircleAtZero", PlotMode::Polar, "1", "", 0, "Infinite"},
        SlopeCase{"UnitCircleAtQuarter", PlotMode::Polar, "1", "", kPi / 4, "-1.0000000"},
        SlopeCase{"PolarDivisionByZero", PlotMode::Polar, "1/a", "", 0, "DNE"},
        SlopeCase{"ParabolaByT", PlotMode::Parametric, "t", "t^2", 1, "2.0000000"},
        SlopeCase{"VerticalLine", PlotMode::Parametric, "1", "t", 2, "Infinite"},
        SlopeCase{"ParametricYNoValue", PlotMode::Parametric, "t", "1/t", 0, "DNE"},
        SlopeCase{"EmptyF", PlotMode::Rectangular, "", "", 1, ""},
        SlopeCase{"EmptyY", PlotMode::Parametric, "t", "", 1, ""},
        SlopeCase{"UnknownMode", PlotModeFromNumber(7), "x", "", 1, ""}),
    qv::testing::CaseName());

// The words and the empty text all read as 0, so by the value alone a caller cannot tell them from
// a true zero slope.
TEST(SlopeTextValue, ReadsTheNumberAndTakesWordsAsZero) {
    EXPECT_DOUBLE_EQ(SlopeTextValue("-6.0000000"), -6);
    EXPECT_DOUBLE_EQ(SlopeTextValue("0.2500000"), 0.25);
    EXPECT_EQ(SlopeTextValue("DNE"), 0);
    EXPECT_EQ(SlopeTextValue("Infinite"), 0);
    EXPECT_EQ(SlopeTextValue(""), 0);
}

}  // namespace
}  // namespace qv
