#pragma once

// The Table of Values window: the enabled slots' values over a range of the parameter, beside the
// main window and without blocking it. The start, step and row count fields read their entries as
// the view window's fields do (an expression such as pi/8, turned into its number on leaving the
// field); until the user types in one, they follow the view window or the shown slot's domain.
// The window is told when the document changes and computes the table again.

#include <QWidget>
#include <array>
#include <functional>

#include "expr/slot_settings.h"
#include "view/view_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qv {

class Dialogs;
class Evaluator;
class ValueTableModel;

class TableWindow : public QWidget {
    Q_OBJECT
public:
    // What the table is computed from, read afresh at each refresh.
    struct Source {
        std::function<std::array<FunctionSlot, kSlotCount>()> functions;
        std::function<ViewWindow()> window;
    };

    TableWindow(Source source, Evaluator& evaluator, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TableWindow() override;

    // The document changed: the table is computed again (and the range, while it follows the
    // window). The current cell stays where it was when the table still has it.
    void Refresh();

    // Ctrl+C in the table: the selected cells as tab-separated lines on the clipboard.
    void CopySelection();
    // "Save as CSV...": asks for a name (".csv" added when missing), asks before replacing a
    // file, and writes the whole table beside it before renaming it into place.
    void SaveCsv();

    QLineEdit* startField() const { return fields_[0]; }
    QLineEdit* stepField() const { return fields_[1]; }
    QLineEdit* rowsField() const { return fields_[2]; }
    QTableView* view() const { return view_; }
    const ValueTableModel& model() const { return *model_; }
    // Why the typed range gives no table; empty while it gives one.
    QString problem() const;

signals:
    // The current row moved to the row of this parameter (a running trace follows it).
    void rowSelected(double parameter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void LeaveField(int field);
    void ShowRange(double from, double step, int rows);

    Source source_;
    Evaluator& evaluator_;
    Dialogs& dialogs_;
    std::array<QLineEdit*, 3> fields_{};
    QTableView* view_ = nullptr;
    ValueTableModel* model_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
    bool followsWindow_ = true;
};

}  // namespace qv
