#pragma once

// A function row shown as the document has it: the caption and texts of a PlotMode, and the
// enabled check box as the row's check-box rule leaves it. Shared by document loading and the
// function settings dialog, which both switch rows between modes.

#include "app/function_row_widgets.h"
#include "document/ini_file.h"

namespace qv {

// Caption, Y parts and the texts stored for `mode` ("Function" and, parametric, "Par" keys). A
// mode outside the three leaves the row as it is; a non-parametric mode keeps the hidden Y text.
void ShowStoredTexts(FunctionRowWidgets& rows, int slot, PlotMode mode, const IniFile& workingFile);

// A row is complete when its F text is not empty and, in parametric mode, its Y text too.
bool RowComplete(const FunctionRow& row);

// Sets the check box; an incomplete row cannot be ticked. The resulting value is stored as
// "1" or "0"; returns whether that write worked.
bool SetRowChecked(FunctionRow& row, int slot, bool checked, const IniFile& workingFile);

}  // namespace qv
