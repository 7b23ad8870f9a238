#pragma once

// The settings button of a function row: FunctSettings opened for the slot as the window shows
// it, and what the dialog hands back applied to the window's slot settings and to the row.

#include <functional>

#include "app/function_rows.h"
#include "dialogs/function_settings.h"
#include "document/ini_file.h"

class QWidget;

namespace qv {

class Dialogs;
class Evaluator;
class FunctionRowWidgets;

// The window's side of a slot's settings.
struct SlotSettingsEditing {
    FunctionRowWidgets& rows;
    FunctionRows::Settings& settings;
    IniFile workingFile;
    Evaluator& evaluator;
    Dialogs& dialogs;
    std::function<void()> layoutRows;               // the main window's resize rule
    std::function<void(bool written)> reportWrite;  // each WorkingFile write's result
};

// The dialog for `slot`, filled from the slot's settings and the colour of its row, shown
// without blocking; `owner` stays disabled until the dialog commits.
FunctSettings* OpenSlotSettings(QWidget* owner, int slot, SlotSettingsEditing editing);

// A commit shown in the window: the slot's settings, the row's colour, the caption and stored
// texts of the mode, its check box ticked when the row is complete (and stored), then the rows
// laid out again.
void ApplyFunctSettings(const FunctSettingsResult& result, const SlotSettingsEditing& editing);

}  // namespace qv
