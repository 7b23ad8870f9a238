/*
 * Turns a WorkingFile into the main window's controls and the slot settings in a fixed order: grid
 * settings, view limits, grid check marks, row colours, each slot's settings, texts and enabled
 * state, and the square lock last. Grid units and flags use the file's strict reads; texts and the
 * enabled flags use plain reads. Only the slot loading and the squaring write back to the file. A
 * write that fails does not stop the load; it is only reflected in the result.
 */
#include "app/working_file_loader.h"

#include <QString>

#include "app/function_row_widgets.h"
#include "app/grid_toggles.h"
#include "app/row_document.h"
#include "app/view_window_fields.h"
#include "document/slot_document.h"
#include "view/grid_settings.h"

namespace qv {

namespace wf = working_file;

namespace {

std::uint8_t GridFlagValue(const IniFile& file, wf::Axis axis, wf::GridFlag flag) {
    // Any nonzero stored whole becomes 1, so a grid flag holds only 0 or 1: a stored 5 gives 1.
    return static_cast<std::uint8_t>(file.readStrictWhole(wf::GridShown(axis, flag)) != 0);
}

QString Stored(const IniFile& file, const IniKey& key) { return QString::fromStdString(file.readText(key)); }

void LoadWindow(const IniFile& file, ViewWindowFields& fields) {
    fields.SetTexts({Stored(file, wf::kXmin), Stored(file, wf::kXmax), Stored(file, wf::kYmin),
                     Stored(file, wf::kYmax)});
}

// Settings are loaded before the texts because ShowStoredTexts takes the slot's mode from them.
// SetRowChecked's result is taken as whether this slot's write-back worked.
bool LoadSlot(const IniFile& file, int slot, const DocumentTargets& targets) {
    SlotSettings& settings = targets.slotSettings[static_cast<std::size_t>(slot)];
    LoadSlotSettings(file, slot, targets.evaluator, settings);
    ShowStoredTexts(targets.rows, slot, settings.mode, file);
    const bool enabled = file.readWhole(wf::SlotEnabled(slot)) != 0;
    return SetRowChecked(targets.rows.row(slot), slot, enabled, file);
}

}  // namespace

GridSettings ReadGridSettings(const IniFile& file) {
    using wf::Axis;
    using wf::GridFlag;
    GridSettings g;
    g.xMajor = file.readStrictNumber(wf::GridMajorUnit(Axis::X));
    g.yMajor = file.readStrictNumber(wf::GridMajorUnit(Axis::Y));
    g.xMinor = file.readStrictNumber(wf::GridMinorUnit(Axis::X));
    g.yMinor = file.readStrictNumber(wf::GridMinorUnit(Axis::Y));
    g.xAxisMajor = GridFlagValue(file, Axis::X, GridFlag::AxisMajor);
    g.xAxisMinor = GridFlagValue(file, Axis::X, GridFlag::AxisMinor);
    g.xAxisNumber = GridFlagValue(file, Axis::X, GridFlag::AxisNumber);
    g.xGridMajor = GridFlagValue(file, Axis::X, GridFlag::GridMajor);
    g.xGridMinor = GridFlagValue(file, Axis::X, GridFlag::GridMinor);
    g.yAxisMajor = GridFlagValue(file, Axis::Y, GridFlag::AxisMajor);
    g.yAxisMinor = GridFlagValue(file, Axis::Y, GridFlag::AxisMinor);
    g.yAxisNumber = GridFlagValue(file, Axis::Y, GridFlag::AxisNumber);
    g.yGridMajor = GridFlagValue(file, Axis::Y, GridFlag::GridMajor);
    g.yGridMinor = GridFlagValue(file, Axis::Y, GridFlag::GridMinor);
    g.StrXMajor = file.readText(wf::GridMajorUnitText(Axis::X));
    g.StrYMajor = file.readText(wf::GridMajorUnitText(Axis::Y));
    g.StrXMinor = file.readText(wf::GridMinorUnitText(Axis::X));
    g.StrYMinor = file.readText(wf::GridMinorUnitText(Axis::Y));
    g.xLabelAbbrev = file.readText(wf::GridLabelAbbrev(Axis::X));
    g.yLabelAbbrev = file.readText(wf::GridLabelAbbrev(Axis::Y));
    return g;
}

bool LoadWorkingFile(const IniFile& file, const DocumentTargets& targets) {
    targets.gridSettings = ReadGridSettings(file);
    LoadWindow(file, targets.fields);
    targets.grid.Show(file.readFlag(wf::kRectGrid), file.readFlag(wf::kPolarGrid));
    // Every row gets its colour before any slot is loaded.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        targets.rows.SetColour(slot, file.readColor(wf::SlotColor(slot)));
    }
    bool written = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // LoadSlot stands left of &&, so every slot is still loaded after one fails. The other
        // order would short-circuit and skip the rest.
        written = LoadSlot(file, slot, targets) && written;
    }
    const bool square = file.readFlag(wf::kSquareUnits);
    // ShowSquareLock, not SetSquareLock: loading neither stores the flag nor asks for a plot. The
    // limits are already in the fields, and the squaring below reads them from there.
    targets.fields.ShowSquareLock(square);
    // The squared limits are stored through the fields, which report their own failures.
    if (square) targets.fields.ApplySquareWindow();
    return written;
}

}  // namespace qv
