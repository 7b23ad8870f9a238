/*
 * Opens a slot's settings dialog from the window's current state, and applies what the dialog
 * commits back to the slot settings and the row.
 */
#include "app/slot_settings_editing.h"

#include "app/function_row_widgets.h"
#include "app/row_document.h"

namespace qv {

FunctSettings* OpenSlotSettings(QWidget* owner, int slot, SlotSettingsEditing editing) {
    SlotSettings shown = editing.settings[static_cast<std::size_t>(slot)];
    // The picture starts from the colour the row's frames show.
    shown.color = editing.rows.row(slot).boxF->colour();
    FunctSettingsTarget target{
        .settings = shown,
        .workingFile = editing.workingFile,
        .evaluator = editing.evaluator,
        .dialogs = editing.dialogs,
        .reportWrite = editing.reportWrite,
        .committed = [editing](const FunctSettingsResult& result) { ApplyFunctSettings(result, editing); },
    };
    return OpenFunctSettings(owner, slot, std::move(target));
}

void ApplyFunctSettings(const FunctSettingsResult& result, const SlotSettingsEditing& editing) {
    const int slot = result.slot;
    editing.settings[static_cast<std::size_t>(slot)] = result.settings;
    editing.rows.SetColour(slot, result.settings.color);
    // Texts are shown before SetRowChecked because RowComplete reads them from the row.
    ShowStoredTexts(editing.rows, slot, result.settings.mode, editing.workingFile);
    editing.reportWrite(SetRowChecked(editing.rows.row(slot), slot, true, editing.workingFile));
    editing.layoutRows();
}

}  // namespace qv
