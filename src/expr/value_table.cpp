/*
 * Computes the table of values. Shown picks the slots that get columns, and TableColumns lays out
 * their columns grouped by slot in slot order. ComputeValueTable sets each row's parameter with
 * RowParameter, then for each run of one slot's columns compiles a single SlotColumns and fills
 * those cells a block of rows at a time. DefaultTableRange and ReadTableRange produce the range
 * ComputeValueTable consumes.
 */
#include "expr/value_table.h"

#include <algorithm>
#include <cmath>

#include "expr/number_text.h"

namespace qv {

namespace {

// Rows per Fill call; it bounds each SlotColumns scratch vector to 1024 entries.
constexpr std::size_t kBlock = 1024;

// A parametric slot needs both texts; every other mode needs only fText.
bool Complete(const FunctionSlot& s) {
    return !s.fText.empty() && (s.settings.mode != PlotMode::Parametric || !s.yText.empty());
}

// A relation has no value at a parameter, so it has no column.
bool Shown(const FunctionSlot& s) {
    return s.enabled && IsKnownPlotMode(s.settings.mode) && s.settings.mode != PlotMode::Relation && Complete(s);
}

char VariableLetter(PlotMode mode) {
    switch (mode) {
        case PlotMode::Polar:
            return 'a';
        case PlotMode::Parametric:
            return 't';
        case PlotMode::Rectangular:
        case PlotMode::Relation:
            break;
    }
    return 'x';
}

std::string Heading(char name, int slot, PlotMode mode) {
    return std::string(1, name) + std::to_string(slot + 1) + "(" + VariableLetter(mode) + ")";
}

// Letters are taken in kPlotModes order, once per mode with a shown slot, joined by '/'. With
// nothing shown the heading falls back to "x".
std::string ParameterHeading(std::span<const FunctionSlot> slots) {
    std::string heading;
    for (PlotMode mode : kPlotModes) {
        const bool present = std::any_of(slots.begin(), slots.end(),
                                         [mode](const FunctionSlot& s) { return Shown(s) && s.settings.mode == mode; });
        if (!present) continue;
        if (!heading.empty()) heading += '/';
        heading += VariableLetter(mode);
    }
    return heading.empty() ? "x" : heading;
}

TableCell CellOf(const EvalResult& r) {
    if (r.ok()) return {r.value, ErrorClass::None};
    return {0.0, ErrorClassOf(r.error)};
}

// A point's error class takes precedence over its coordinates; wantX picks x, otherwise y.
TableCell CellOf(const SlotPoint& p, bool wantX) {
    if (p.errorClass != ErrorClass::None) return {0.0, p.errorClass};
    return {wantX ? p.x : p.y, ErrorClass::None};
}

// The values of one slot's columns for a block of parameters, written into the rows' cells.
class SlotColumns {
public:
    SlotColumns(const FunctionSlot& slot, Evaluator& evaluator)
        : curve_(evaluator, slot.settings.mode, slot.fText, slot.yText) {}

    // `rows` holds the whole width of each row in the block, so index i * columnCount +
    // firstColumn + c places this slot's columns at their offset. F is always evaluated, Y only
    // for parametric and the points only for polar, which is what Cell reads in each mode.
    void Fill(std::span<const double> q, std::span<const TableColumn> columns, std::size_t firstColumn,
              std::size_t columnCount, std::span<TableCell> rows) {
        const std::size_t n = q.size();
        f_.resize(n);
        curve_.F(q, f_);
        if (curve_.mode() == PlotMode::Parametric) {
            y_.resize(n);
            curve_.Y(q, y_);
        }
        if (curve_.mode() == PlotMode::Polar) {
            points_.resize(n);
            curve_.At(q, points_);
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                rows[i * columnCount + firstColumn + c] = Cell(columns[c].quantity, i);
            }
        }
    }

private:
    // Y and Radius both read F. X and PointY read the polar points in polar mode, otherwise F and
    // Y.
    TableCell Cell(TableQuantity quantity, std::size_t i) const {
        const bool polar = curve_.mode() == PlotMode::Polar;
        switch (quantity) {
            case TableQuantity::Y:
            case TableQuantity::Radius:
                return CellOf(f_[i]);
            case TableQuantity::X:
                return polar ? CellOf(points_[i], true) : CellOf(f_[i]);
            case TableQuantity::PointY:
                return polar ? CellOf(points_[i], false) : CellOf(y_[i]);
        }
        // Reached by no listed quantity; it yields a zero cell with no error.
        return {};
    }

    CompiledCurve curve_;
    std::vector<EvalResult> f_, y_;
    std::vector<SlotPoint> points_;
};

// from + i * step carries the rounding of both terms: -6 + 9 * 0.6 is -0.6000000000000005, which
// would show as -0.600000000000001. The parameter is cut at the 15th significant digit of the
// larger term, where the typed numbers end (ranges beyond 1E+15 or within 1E-8 stay as computed).
double RowParameter(double from, double step, std::size_t row) {
    const double offset = static_cast<double>(row) * step;
    const double q = from + offset;
    const double scale = std::max(std::abs(from), std::abs(offset));
    // A zero scale (from 0 at row 0) or a non-finite q is returned as computed.
    if (!(scale > 0) || !std::isfinite(q)) return q;
    // For from -6, step 0.6, row 9: offset 5.4, scale 6, floor(log10 6) = 0, so places is 14, and
    // rounding to 14 decimals gives -0.6. Places falls below 0 once scale reaches 1E+15 and
    // exceeds 22 below 1E-8.
    const int places = 14 - static_cast<int>(std::floor(std::log10(scale)));
    if (places < 0 || places > 22) return q;
    return RoundToDecimals(q, places);
}

}  // namespace

// Only the first shown non-rectangular slot is consulted; its domain replaces the window's only
// when max > min. For xmin -10 and xmax 10 the step is 20 / 20 = 1.
TableRange DefaultTableRange(std::span<const FunctionSlot> slots, double xmin, double xmax) {
    double from = xmin;
    double to = xmax;
    for (const FunctionSlot& s : slots) {
        if (!Shown(s) || s.settings.mode == PlotMode::Rectangular) continue;
        if (s.settings.max > s.settings.min) {
            from = s.settings.min;
            to = s.settings.max;
        }
        break;
    }
    const double step = (to - from) / (kDefaultTableRows - 1);
    // A window that is not in order still gives a table to start from.
    return {RoundTo15Digits(from), std::isfinite(step) && step > 0 ? RoundTo15Digits(step) : 0.1, kDefaultTableRows};
}

// The checks run in order and the first failure sets the problem. A NaN row count fails the range
// comparison.
TypedTableRange ReadTableRange(double from, double step, double rows) {
    TypedTableRange typed;
    if (!std::isfinite(from)) {
        typed.problem = "the start must be a finite number";
    } else if (!std::isfinite(step)) {
        typed.problem = "the step must be a finite number";
    } else if (step == 0) {
        typed.problem = "the step must not be 0";
    } else if (!(rows >= 0.5 && rows <= kMaxTableRows)) {
        typed.problem = "the number of rows must be from 1 to " + std::to_string(kMaxTableRows);
    } else {
        // As the window's fields hold them: the standard text of each number.
        typed.range = {RoundTo15Digits(from), RoundTo15Digits(step), static_cast<int>(RoundHalfEven(rows))};
        // A row count of 0.5 passes the range check but rounds half-even to 0, so it is rejected
        // here; 1.5 rounds to 2.
        if (typed.range.rows < 1)
            typed.problem = "the number of rows must be from 1 to " + std::to_string(kMaxTableRows);
    }
    return typed;
}

std::vector<TableColumn> TableColumns(std::span<const FunctionSlot> slots) {
    std::vector<TableColumn> columns;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const FunctionSlot& s = slots[i];
        if (!Shown(s)) continue;
        const int slot = static_cast<int>(i);
        const PlotMode mode = s.settings.mode;
        switch (mode) {
            case PlotMode::Rectangular:
                columns.push_back({slot, TableQuantity::Y, Heading('F', slot, mode)});
                break;
            case PlotMode::Polar:
                columns.push_back({slot, TableQuantity::Radius, Heading('r', slot, mode)});
                columns.push_back({slot, TableQuantity::X, Heading('x', slot, mode)});
                columns.push_back({slot, TableQuantity::PointY, Heading('y', slot, mode)});
                break;
            case PlotMode::Parametric:
                columns.push_back({slot, TableQuantity::X, Heading('X', slot, mode)});
                columns.push_back({slot, TableQuantity::PointY, Heading('Y', slot, mode)});
                break;
            case PlotMode::Relation:
                break;
        }
    }
    return columns;
}

ValueTable ComputeValueTable(std::span<const FunctionSlot> slots, const TableRange& range, Evaluator& evaluator) {
    ValueTable table;
    table.parameterHeading = ParameterHeading(slots);
    table.columns = TableColumns(slots);
    // Clamping keeps a negative row count at 0 and caps the table at kMaxTableRows.
    const std::size_t rows = static_cast<std::size_t>(std::clamp(range.rows, 0, kMaxTableRows));
    table.parameters.resize(rows);
    // Each q from the start, not by repeated addition: row 10 of a 0.1 step is 1, not 0.9999999999999999.
    for (std::size_t i = 0; i < rows; ++i) table.parameters[i] = RowParameter(range.from, range.step, i);
    const std::size_t width = table.columns.size();
    table.cells.resize(rows * width);

    // TableColumns pushes each slot's columns together, so each run of equal slot values is one
    // slot, compiled once by its own SlotColumns.
    std::size_t first = 0;
    while (first < width) {
        const int slot = table.columns[first].slot;
        std::size_t count = 0;
        while (first + count < width && table.columns[first + count].slot == slot) ++count;
        SlotColumns columns(slots[static_cast<std::size_t>(slot)], evaluator);
        const std::span<const TableColumn> own(table.columns.data() + first, count);
        // The last block takes what remains: 2500 rows give blocks of 1024, 1024 and 452.
        for (std::size_t start = 0; start < rows; start += kBlock) {
            const std::size_t n = std::min(kBlock, rows - start);
            // The cell span starts at start * width, so the row index inside Fill counts from the
            // block's first row.
            columns.Fill(std::span<const double>(table.parameters).subspan(start, n), own, first, width,
                         std::span<TableCell>(table.cells).subspan(start * width, n * width));
        }
        first += count;
    }
    return table;
}

}  // namespace qv
