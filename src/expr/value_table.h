#pragma once

// The table of values of a document's enabled slots: one row per parameter q = from + i * step,
// beside it the slot's values at q (rectangular y; polar r, x and y; parametric x and y). The
// window's table and the command line's `--table-of` are this one computation, so a script gets
// exactly what the window shows.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/slot_settings.h"

namespace qv {

// More rows would only fill memory with text nobody reads in a window.
inline constexpr int kMaxTableRows = 100000;
// The rows of a new table.
inline constexpr int kDefaultTableRows = 21;

struct TableRange {
    double from = 0.0;
    double step = 0.0;
    int rows = kDefaultTableRows;
};

// The range a table starts with: over the view window's x range (Xmin, step a twentieth of the
// width, 21 rows) when every enabled slot is rectangular, else over the domain of the first
// enabled polar or parametric slot in the same way (the view window's when that domain is empty).
// Start and step are rounded to 15 significant digits, the numbers their fields show.
TableRange DefaultTableRange(std::span<const FunctionSlot> slots, double xmin, double xmax);

// A range typed as three numbers, or the reason it gives no table ("the step must not be 0"); the
// window and the command line show the same reasons. Start and step are taken as their standard
// texts read back (15 significant digits), as the window's fields hold them, so a step of pi/7
// gives the same rows in both; the row count is rounded to a whole number (ties to even).
struct TypedTableRange {
    TableRange range;
    std::string problem;  // empty when the range can be used
};
TypedTableRange ReadTableRange(double from, double step, double rows);

// The quantity a column shows.
enum class TableQuantity {
    Y,       // rectangular: F(x)
    Radius,  // polar: r(a)
    X,       // polar: r cos a, parametric: X(t)
    PointY,  // polar: r sin a, parametric: Y(t)
};

struct TableColumn {
    int slot = 0;  // 0 to 3
    TableQuantity quantity = TableQuantity::Y;
    std::string heading;  // "F1(x)", "r2(a)", "x2(a)", "y2(a)", "X3(t)", "Y3(t)"
};

// A value, or why there is none.
struct TableCell {
    double value = 0.0;
    ErrorClass error = ErrorClass::None;
};

struct ValueTable {
    // The variable letters of the modes shown, "x", "a", "t", joined by "/" when slots of
    // several modes are shown ("x/t").
    std::string parameterHeading;
    std::vector<TableColumn> columns;
    std::vector<double> parameters;  // one per row
    std::vector<TableCell> cells;    // row by row, columns.size() to a row

    std::size_t rowCount() const { return parameters.size(); }
    std::size_t columnCount() const { return columns.size(); }
    const TableCell& cell(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
};

// The columns of the enabled slots whose texts are complete, in slot order; the other slots and
// modes outside the three have none.
std::vector<TableColumn> TableColumns(std::span<const FunctionSlot> slots);

// The table of `slots` over `range` (one ReadTableRange accepts). Each slot is compiled
// once and evaluated a block of rows at a time, as the plotter evaluates it.
ValueTable ComputeValueTable(std::span<const FunctionSlot> slots, const TableRange& range, Evaluator& evaluator);

}  // namespace qv
