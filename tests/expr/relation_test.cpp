// A relation text splits at its one comparison and is decided over boxes of the plane: no
// point, every point, or cannot tell; y takes part in the product rules as x does.

#include "expr/interval/relation.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace qv {
namespace {

using interval::Interval;

struct SplitCase {
    const char* name;
    const char* text;
    bool ok;
    const char* left;
    const char* right;
    Comparison comparison;
};

class RelationSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(RelationSplit, FindsTheOneComparisonOutsideParentheses) {
    const SplitCase& c = GetParam();
    const auto parts = SplitRelation(c.text);
    ASSERT_EQ(parts.has_value(), c.ok);
    if (!c.ok) return;
    EXPECT_EQ(parts->left, c.left);
    EXPECT_EQ(parts->right, c.right);
    EXPECT_EQ(parts->comparison, c.comparison);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RelationSplit,
    ::testing::Values(SplitCase{"Equation", "x^2+y^2=4", true, "x^2+y^2", "4", Comparison::Equal},
                      SplitCase{"Less", "y<sin(x)", true, "y", "sin(x)", Comparison::Less},
                      SplitCase{"LessEqual", "x^2/4+y^2<=1", true, "x^2/4+y^2", "1", Comparison::LessEqual},
                      SplitCase{"Greater", "y>x", true, "y", "x", Comparison::Greater},
                      SplitCase{"GreaterEqual", "y>=abs(x)-1", true, "y", "abs(x)-1", Comparison::GreaterEqual},
                      SplitCase{"NoComparison", "x^2+y^2", false, "", "", Comparison::Equal},
                      SplitCase{"TwoComparisons", "0<y<1", false, "", "", Comparison::Equal},
                      SplitCase{"InsideParentheses", "sin(x=1)", false, "", "", Comparison::Equal},
                      SplitCase{"EmptyLeft", "=4", false, "", "", Comparison::Equal},
                      SplitCase{"EmptyRight", "y< ", false, "", "", Comparison::Equal}),
    testing::CaseName());

TEST(Relation, DecidesBoxesOfThePlane) {
    CompiledRelation circle("x^2+y^2=4");
    ASSERT_EQ(circle.syntaxError(), 0);
    EXPECT_EQ(circle.Test({0, 0.5}, {0, 0.5}), BoxVerdict::None);  // inside
    EXPECT_EQ(circle.Test({1.9, 2.1}, {-0.1, 0.1}), BoxVerdict::Some);
    EXPECT_EQ(circle.Test({3, 4}, {3, 4}), BoxVerdict::None);

    CompiledRelation below("y<2x");  // "2x" and "y" as the notation reads them
    EXPECT_EQ(below.Test({1, 2}, {-1, 1}), BoxVerdict::All);
    EXPECT_EQ(below.Test({-2, -1}, {0, 1}), BoxVerdict::None);
    EXPECT_EQ(below.Test({0, 1}, {0, 1}), BoxVerdict::Some);

    CompiledRelation products("2y=xy+ysin(x)");
    EXPECT_EQ(products.syntaxError(), 0);
    EXPECT_EQ(products.Test({0, 0.1}, {0.5, 1}), BoxVerdict::None);  // 2y > xy + y sin x there
}

TEST(Relation, PointsWithoutValuesAreNeverInside) {
    CompiledRelation root("y<=sqr(x)");
    EXPECT_EQ(root.Test({-2, -1}, {-5, -4}), BoxVerdict::None);
    EXPECT_EQ(root.Test({-1, 1}, {-5, -4}), BoxVerdict::Some);  // true only right of 0
    EXPECT_EQ(root.Test({1, 2}, {-5, -4}), BoxVerdict::All);
}

TEST(Relation, ProvesAPixelOfTheCurveBySignChange) {
    CompiledRelation line("y=x");
    EXPECT_EQ(line.Classify({0, 0.1}, {0, 0.1}), PixelVerdict::Curve);
    EXPECT_EQ(line.Classify({0, 0.1}, {0.2, 0.3}), PixelVerdict::Empty);
    // A jump inside the pixel: the sign changes but nothing proves a zero.
    // An inequality's border: one point proven inside, whether or not the rest is.
    CompiledRelation below("y<x");
    EXPECT_EQ(below.Classify({0, 0.1}, {0, 0.1}), PixelVerdict::Curve);
    CompiledRelation above("y>=x");
    EXPECT_EQ(above.Classify({0, 0.1}, {0, 0.1}), PixelVerdict::Curve);
    CompiledRelation step("y=sgn(x)");
    EXPECT_EQ(step.Classify({-0.1, 0.1}, {0.3, 0.4}), PixelVerdict::Undecided);
}

}  // namespace
}  // namespace qv
