// The table of values: which slots give columns, the values and words of the cells, the rows'
// parameters, the range a table starts with, the ranges refused, and the table as text.

#include "expr/value_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "expr/sampling.h"
#include "expr/table_text.h"
#include "support/case_name.h"

namespace qv {
namespace {

FunctionSlot Slot(PlotMode mode, std::string f, std::string y = {}, bool enabled = true) {
    FunctionSlot s;
    s.settings.mode = mode;
    s.fText = std::move(f);
    s.yText = std::move(y);
    s.enabled = enabled;
    return s;
}

std::vector<std::string> Headings(const ValueTable& table) {
    std::vector<std::string> headings{table.parameterHeading};
    for (const TableColumn& c : table.columns) headings.push_back(c.heading);
    return headings;
}

TEST(ValueTable, EachShownSlotGivesTheColumnsOfItsMode) {
    Evaluator evaluator;
    const std::array<FunctionSlot, 4> slots{
        Slot(PlotMode::Parametric, "t", "t^2"),
        Slot(PlotMode::Rectangular, "x^2"),
        Slot(PlotMode::Polar, "1"),
        Slot(PlotMode::Rectangular, "x", "", false),
    };
    const ValueTable table = ComputeValueTable(slots, {0, 1, 2}, evaluator);
    EXPECT_EQ(Headings(table),
              (std::vector<std::string>{"x/a/t", "X1(t)", "Y1(t)", "F2(x)", "r3(a)", "x3(a)", "y3(a)"}));

    // Not shown: unticked, an empty text, a parametric slot without its Y text, a mode the
    // program does not know.
    const std::array<FunctionSlot, 4> none{
        Slot(PlotMode::Rectangular, "x", "", false),
        Slot(PlotMode::Rectangular, ""),
        Slot(PlotMode::Parametric, "t", ""),
        Slot(PlotModeFromNumber(7), "x"),
    };
    const ValueTable empty = ComputeValueTable(none, {0, 1, 2}, evaluator);
    EXPECT_EQ(Headings(empty), (std::vector<std::string>{"x"}));
    EXPECT_EQ(empty.rowCount(), 2u);
}

TEST(ValueTable, CellsHoldTheSlotsValuesOrWhyThereIsNone) {
    Evaluator evaluator;
    const std::array<FunctionSlot, 4> slots{
        Slot(PlotMode::Rectangular, "sqr(x)"),
        Slot(PlotMode::Polar, "1/a"),
        Slot(PlotMode::Parametric, "sqr(t)", "t+"),
        Slot(PlotMode::Rectangular, "sin(x"),
    };
    const ValueTable table = ComputeValueTable(slots, {-1, 1, 3}, evaluator);
    const std::vector<std::vector<std::string>> lines = TableLines(table);
    const std::vector<std::vector<std::string>> expected{
        {"x/a/t", "F1(x)", "r2(a)", "x2(a)", "y2(a)", "X3(t)", "Y3(t)", "F4(x)"},
        {"-1", "undefined", "-1", "-0.54030230586814", "0.841470984807897", "undefined", "syntax error",
         "syntax error"},
        {"0", "0", "undefined", "undefined", "undefined", "0", "syntax error", "syntax error"},
        {"1", "1", "1", "0.54030230586814", "0.841470984807897", "1", "syntax error", "syntax error"},
    };
    EXPECT_EQ(lines, expected);
    // Polar x and y are the points the plotter and the tools sample.
    const SlotPoint p = SampleSlot(evaluator, PlotMode::Polar, "1/a", "", -1);
    EXPECT_EQ(table.cell(0, 2).value, p.x);
    EXPECT_EQ(table.cell(0, 3).value, p.y);
}

// Rows beyond the first block of evaluations land in their own rows: each cell is the one-point
// value at its row's parameter.
TEST(ValueTable, ManyRowsAreEachTheirParametersValue) {
    Evaluator evaluator;
    const std::array<FunctionSlot, 4> slots{Slot(PlotMode::Rectangular, "x^2"),
                                            Slot(PlotMode::Parametric, "2t", "sqr(t)")};
    const ValueTable table = ComputeValueTable(slots, {-5, 0.004, 2600}, evaluator);
    ASSERT_EQ(table.rowCount(), 2600u);
    ASSERT_EQ(table.columnCount(), 3u);
    CompiledCurve square(evaluator, PlotMode::Rectangular, "x^2");
    CompiledCurve param(evaluator, PlotMode::Parametric, "2t", "sqr(t)");
    for (std::size_t row = 0; row < table.rowCount(); row += 37) {
        const double q = table.parameters[row];
        ASSERT_NEAR(q, -5 + static_cast<double>(row) * 0.004, 1E-12) << row;
        EXPECT_EQ(table.cell(row, 0).value, square.F(q).value) << row;
        EXPECT_EQ(table.cell(row, 1).value, param.F(q).value) << row;
        EXPECT_EQ(table.cell(row, 2).error, param.Y(q).ok() ? ErrorClass::None : ErrorClass::Domain) << row;
    }
}

// Each parameter is the start plus a multiple of the step, not a sum that drifts, and ends where
// the typed numbers end: no rounding error of the sum shows in its text.
TEST(ValueTable, ParametersAreTheNumbersTheRangeNames) {
    Evaluator evaluator;
    const ValueTable tenths = ComputeValueTable({}, {0, 0.1, 31}, evaluator);
    EXPECT_EQ(tenths.parameters[3], 0.3);
    EXPECT_EQ(tenths.parameters[10], 1.0);
    EXPECT_EQ(ParameterText(tenths.parameters[30]), "3");
    // -6 + 9 * 0.6 is -0.6000000000000005 in doubles.
    const ValueTable window = ComputeValueTable({}, {-6, 0.6, 21}, evaluator);
    EXPECT_EQ(window.parameters[9], -0.6);
    EXPECT_EQ(window.parameters[10], 0.0);
    const ValueTable small = ComputeValueTable({}, {1E-9, 1E-10, 3}, evaluator);
    EXPECT_EQ(ParameterText(small.parameters[2]), "0.0000000012");
    const ValueTable large = ComputeValueTable({}, {1E300, -1E299, 2}, evaluator);
    EXPECT_EQ(large.parameters[1], 1E300 - 1E299);
}

TEST(ValueTable, TheFirstRangeComesFromTheWindowOrTheFirstCurvesDomain) {
    std::array<FunctionSlot, 4> slots{Slot(PlotMode::Rectangular, "x"), Slot(PlotMode::Polar, "1", "", false),
                                      Slot(PlotMode::Parametric, "t", "t"), Slot(PlotMode::Polar, "a")};
    slots[1].settings.min = 0;
    slots[1].settings.max = 1;
    slots[2].settings.min = -2;
    slots[2].settings.max = 2;
    auto expectRange = [](const TableRange& r, double from, double step) {
        EXPECT_EQ(r.from, from);
        EXPECT_DOUBLE_EQ(r.step, step);
        EXPECT_EQ(r.rows, 21);
    };
    // The parametric slot is the first shown that is not rectangular.
    expectRange(DefaultTableRange(slots, -6, 6), -2, 0.2);
    // Only rectangular slots: the window.
    slots[2].enabled = false;
    slots[3].enabled = false;
    expectRange(DefaultTableRange(slots, -6, 6), -6, 0.6);
    // An empty domain leaves the window; a window out of order still gives a step.
    slots[3].enabled = true;
    expectRange(DefaultTableRange(slots, -1, 1), -1, 0.1);
    expectRange(DefaultTableRange(slots, 1, 1), 1, 0.1);
}

struct RangeCase {
    const char* name;
    double from, step, rows;
    int wantRows;  // 0: refused
    const char* problem;
};

class TypedRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TypedRange, IsReadOrRefusedWithItsReason) {
    const RangeCase& c = GetParam();
    const TypedTableRange typed = ReadTableRange(c.from, c.step, c.rows);
    EXPECT_EQ(typed.problem, c.problem);
    if (c.wantRows > 0) {
        EXPECT_EQ(typed.range.rows, c.wantRows);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRange,
    ::testing::Values(RangeCase{"Plain", -5, 0.5, 21, 21, ""}, RangeCase{"Downwards", 5, -0.5, 3, 3, ""},
                      RangeCase{"HalfRowsToEven", 0, 1, 20.5, 20, ""}, RangeCase{"HalfRowsUp", 0, 1, 21.5, 22, ""},
                      RangeCase{"OneRow", 0, 1, 0.6, 1, ""}, RangeCase{"MostRows", 0, 1, 100000, 100000, ""},
                      RangeCase{"ZeroStep", 0, 0, 21, 0, "the step must not be 0"},
                      RangeCase{"NoRows", 0, 1, 0, 0, "the number of rows must be from 1 to 100000"},
                      RangeCase{"HalfARow", 0, 1, 0.5, 0, "the number of rows must be from 1 to 100000"},
                      RangeCase{"TooManyRows", 0, 1, 100000.5, 0, "the number of rows must be from 1 to 100000"},
                      RangeCase{"NegativeRows", 0, 1, -3, 0, "the number of rows must be from 1 to 100000"},
                      RangeCase{"NaNRows", 0, 1, kNaN, 0, "the number of rows must be from 1 to 100000"},
                      RangeCase{"InfiniteStart", kInf, 1, 2, 0, "the start must be a finite number"},
                      RangeCase{"NaNStep", 0, kNaN, 2, 0, "the step must be a finite number"}),
    testing::CaseName());

TEST(TableText, CsvQuotesOnlyWhatNeedsItAndEndsRecordsInCrLf) {
    const std::vector<std::vector<std::string>> lines{
        {"x", "a,b", "say \"hi\""},
        {"1.5", "line\nbreak", ""},
        {"-2E-05", "cr\r", " spaced "},
    };
    EXPECT_EQ(CommaSeparated(lines),
              "x,\"a,b\",\"say \"\"hi\"\"\"\r\n1.5,\"line\nbreak\",\r\n-2E-05,\"cr\r\", spaced \r\n");
    EXPECT_EQ(TabSeparated({{"x", "F1(x)"}, {"0", "undefined"}}), "x\tF1(x)\n0\tundefined\n");
}

}  // namespace
}  // namespace qv
