#pragma once

// View > Reliable Curves: while it is checked, the plot draws rectangular, polar and parametric
// slots from enclosures of their values, so poles are not bridged and narrow spikes are not
// missed. The check mark is kept in the SettingsFile; changing it plots again.

#include <QObject>

#include "document/ini_file.h"

class QAction;

namespace qv {

class PlotController;

class ReliableCurves : public QObject {
    Q_OBJECT
public:
    ReliableCurves(QAction& toggle, IniFile settingsFile, PlotController& plotter, QObject* parent = nullptr);

private:
    void SetOn(bool on);

    IniFile settingsFile_;
    PlotController& plotter_;
};

}  // namespace qv
