#pragma once

// frmGridSettings: the units, tick marks, grid lines and number labels of each axis. There is
// no OK or Cancel: closing validates, and on success stores the settings in memory and in the
// WorkingFile and redraws the axes (the curves stay as they are). A refused close keeps the
// dialog open with the entries as typed and stores nothing.

#include <array>
#include <functional>

#include "dialogs/validated_dialog.h"
#include "document/ini_file.h"
#include "view/grid_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace qv {

class Dialogs;
class Evaluator;

// What the dialog reads and commits into.
struct GridSettingsTarget {
    GridSettings& grid;
    IniFile workingFile;
    Evaluator& evaluator;
    Dialogs& dialogs;
    std::function<void()> redrawAxes;               // DrawAxes and compose, no replot
    std::function<void(bool written)> reportWrite;  // each WorkingFile write's result
};

// The controls of one axis column; the Y column has the same with Y in the names.
struct GridAxisControls {
    QLineEdit* txtMajor = nullptr;
    QLineEdit* txtMinor = nullptr;
    QCheckBox* chkAxisMajor = nullptr;  // "Major Tick Marks"
    QCheckBox* chkNumbers = nullptr;    // "Show Number Labels"
    QCheckBox* chkAxisMinor = nullptr;  // "Minor Tick Marks"
    QCheckBox* chkGridMajor = nullptr;
    QCheckBox* chkGridMinor = nullptr;
    QGroupBox* frLabels = nullptr;  // "Number Label Abbreviation"
    QRadioButton* optAbNone = nullptr;
    QRadioButton* optAbAuto = nullptr;
    QRadioButton* optAbFixed = nullptr;
    QComboBox* cmbFixedAbbrev = nullptr;
};

class GridSettingsDialog : public ValidatedDialog {
    Q_OBJECT
public:
    enum Column { X = 0, Y = 1 };

    // `owner` is the main window: disabled while the dialog is open, enabled by the commit.
    GridSettingsDialog(QWidget* owner, GridSettingsTarget target);

    // Fills both columns from the grid settings in memory.
    void Initialize() override;

    // The first failed check's message, or empty when the entries may be committed.
    QString ValidationMessage() const override;

    const GridAxisControls& column(Column c) const { return columns_[c]; }

private:
    void BuildColumn(Column c, const QRect& frame, const QString& title);
    void FillColumn(Column c);
    void ApplyEnabling(Column c);
    void Commit() override;
    std::string AbbrevCode(Column c) const;
    double Unit(const QLineEdit* box) const;

    GridSettingsTarget target_;
    std::array<GridAxisControls, 2> columns_{};
};

// View > "Grid Settings...": the dialog filled, shown without blocking, and the owner disabled
// until a close succeeds. The dialog deletes itself when it closes.
GridSettingsDialog* OpenGridSettings(QWidget* owner, GridSettingsTarget target);

}  // namespace qv
