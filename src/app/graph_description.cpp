/*
 * Builds the screen-reader sentence for the graph from the view window and the four rows. Each row
 * counted as drawn is named by DescribeRow, the kind of graph comes from the drawn rows' shared
 * mode, and the limits are written with StandardText.
 */
#include "app/graph_description.h"

#include <QStringList>
#include <optional>

#include "expr/number_text.h"

namespace qv {

namespace {

QString Number(double value) { return QString::fromStdString(StandardText(value)); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

// This is FunctionRows::complete's rule plus the tick: an unticked or incomplete row is left out.
bool Drawn(const FunctionSlot& row) {
    if (!row.enabled || row.fText.empty()) return false;
    return row.settings.mode != PlotMode::Parametric || !row.yText.empty();
}

// The function as its row names it: "F1 x^2", "r2 1+cos(a)", "X3 cos(t), Y3 sin(t)".
QString DescribeRow(int slot, const FunctionSlot& row) {
    // Slots are zero-based; the names shown start at 1.
    const QString n = QString::number(slot + 1);
    switch (row.settings.mode) {
        case PlotMode::Polar:
            return QStringLiteral("r") + n + QLatin1Char(' ') + Text(row.fText);
        case PlotMode::Parametric:
            return QStringLiteral("X") + n + QLatin1Char(' ') + Text(row.fText) + QStringLiteral(", Y") + n +
                   QLatin1Char(' ') + Text(row.yText);
        // Any mode other than polar or parametric is named with F.
        default:
            break;
    }
    return QStringLiteral("F") + n + QLatin1Char(' ') + Text(row.fText);
}

QString KindOf(PlotMode mode) {
    switch (mode) {
        case PlotMode::Polar:
            return QStringLiteral("Polar graph");
        case PlotMode::Parametric:
            return QStringLiteral("Parametric graph");
        default:
            break;
    }
    return QStringLiteral("Rectangular graph");
}

}  // namespace

QString DescribeGraph(const ViewWindow& window, const std::array<FunctionSlot, 4>& rows) {
    QStringList functions;
    std::optional<PlotMode> common;
    bool mixed = false;
    for (int slot = 0; slot < 4; ++slot) {
        const FunctionSlot& row = rows[static_cast<std::size_t>(slot)];
        if (!Drawn(row)) continue;
        functions << DescribeRow(slot, row);
        // Once two drawn rows differ, mixed stays true; common then holds the last mode but is no
        // longer used.
        if (common && *common != row.settings.mode) mixed = true;
        common = row.settings.mode;
    }
    // Example: F1 rectangular with r2 polar gives "Graph"; with no drawn row common stays empty
    // and the kind is also "Graph".
    const QString kind = common && !mixed ? KindOf(*common) : QStringLiteral("Graph");
    const QString limits = QStringLiteral(", x from %1 to %2, y from %3 to %4; ")
                               .arg(Number(window.xmin), Number(window.xmax), Number(window.ymin), Number(window.ymax));
    return kind + limits +
           (functions.isEmpty() ? QStringLiteral("no function drawn") : functions.join(QStringLiteral(", ")));
}

}  // namespace qv
