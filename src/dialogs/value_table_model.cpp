/*
 * Serves a ValueTable to Qt's table view. Column 0 is the parameter, and view column c+1 is the
 * table's column c, so every lookup into table_ shifts the column index down by one. Display text,
 * headings and accessible text are all built from the same CellText and Heading.
 */
#include "dialogs/value_table_model.h"

#include "expr/table_text.h"

namespace qv {

// The reset brackets make attached views drop their indexes, current cell and selection.
void ValueTableModel::SetTable(ValueTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

// The model is flat: a valid parent has no children.
int ValueTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rowCount());
}

int ValueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columnCount()) + 1;
}

QString ValueTableModel::CellText(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    if (column == 0) return QString::fromStdString(ParameterText(table_.parameters[r]));
    // The qv:: prefix reaches the free function that the member CellText would otherwise hide.
    return QString::fromStdString(qv::CellText(table_.cell(r, static_cast<std::size_t>(column - 1))));
}

QString ValueTableModel::Heading(int column) const {
    if (column == 0) return QString::fromStdString(table_.parameterHeading);
    return QString::fromStdString(table_.columns[static_cast<std::size_t>(column - 1)].heading);
}

QVariant ValueTableModel::data(const QModelIndex& index, int role) const {
    // Indexes past the table give an empty variant instead of reaching table_.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::AccessibleTextRole: {
            // The text reads as "heading = value at parameterHeading = parameter"; for column 0 it
            // is just the parameter part.
            const QString parameter = Heading(0) + QStringLiteral(" = ") + CellText(index.row(), 0);
            if (index.column() == 0) return parameter;
            return Heading(index.column()) + QStringLiteral(" = ") + CellText(index.row(), index.column()) +
                   QStringLiteral(" at ") + parameter;
        }
        default:
            return {};
    }
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Vertical headers count rows from 1, and column headers outside the model are empty.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    return Heading(section);
}

}  // namespace qv
