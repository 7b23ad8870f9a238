/*
 * Shows a slot's stored texts in its row, and keeps the row's check box from being ticked while
 * the row is incomplete, writing the box's state to the WorkingFile.
 */
#include "app/row_document.h"

#include <QCheckBox>
#include <QLineEdit>

#include "document/slot_document.h"
#include "expr/slot_settings.h"

namespace qv {

void ShowStoredTexts(FunctionRowWidgets& rows, int slot, PlotMode mode, const IniFile& workingFile) {
    if (!IsKnownPlotMode(mode) && mode != PlotMode::Relation) return;
    const FunctionSlot stored = ReadSlotTexts(workingFile, slot, mode);
    FunctionRow& row = rows.row(slot);
    row.txtF->setText(QString::fromStdString(stored.fText));
    if (mode == PlotMode::Parametric) row.txtP->setText(QString::fromStdString(stored.yText));
    rows.SetMode(slot, mode);
}

bool RowComplete(const FunctionRow& row) {
    if (row.txtF->text().isEmpty()) return false;
    return row.mode != PlotMode::Parametric || !row.txtP->text().isEmpty();
}

bool SetRowChecked(FunctionRow& row, int slot, bool checked, const IniFile& workingFile) {
    // A request to tick an incomplete row leaves it unticked and stores that state.
    const bool value = checked && RowComplete(row);
    row.chkF->setChecked(value);
    return workingFile.writeFlag(working_file::SlotEnabled(slot), value);
}

}  // namespace qv
