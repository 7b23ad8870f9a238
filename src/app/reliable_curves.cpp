/*
 * Keeps the Reliable Curves check mark, the SettingsFile flag and the plotter's reliable mode in
 * step.
 */
#include "app/reliable_curves.h"

#include <QAction>
#include <utility>

#include "app/plot_controller.h"
#include "document/document_schema.h"

namespace qv {

ReliableCurves::ReliableCurves(QAction& toggle, IniFile settingsFile, PlotController& plotter, QObject* parent)
    : QObject(parent), settingsFile_(std::move(settingsFile)), plotter_(plotter) {
    const bool on = settingsFile_.readFlag(settings_file::kReliableCurves);
    toggle.setChecked(on);
    toggle.setEnabled(true);
    plotter_.SetReliable(on);
    // The signal is connected after setChecked, so setting the stored state at start neither
    // writes the flag nor plots.
    connect(&toggle, &QAction::toggled, this, &ReliableCurves::SetOn);
}

void ReliableCurves::SetOn(bool on) {
    settingsFile_.writeFlag(settings_file::kReliableCurves, on);
    plotter_.SetReliable(on);
    plotter_.Plot();
}

}  // namespace qv
