#pragma once

// A ValueTable as the table view shows it: the parameter in the first column, then one column
// per quantity, each cell in the texts the command line prints. A cell's accessible text names its
// column and row, so a screen reader speaking the current cell says what the value is.

#include <QAbstractTableModel>

#include "expr/value_table.h"

namespace qv {

class ValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ValueTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The shown table replaced (the view's current cell and selection are reset).
    void SetTable(ValueTable table);
    const ValueTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell (column 0 the parameter), as shown.
    QString CellText(int row, int column) const;
    QString Heading(int column) const;

private:
    ValueTable table_;
};

}  // namespace qv
