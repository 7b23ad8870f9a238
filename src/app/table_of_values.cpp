/*
 * Keeps one table window in step with the main window's document. The constructor ties the menu
 * command to Open and every source of document change to Schedule. Schedule only starts a
 * single-shot timer with no delay, so a burst of signals in one pass of the event loop ends in one
 * RefreshShown. Open makes the window on first use and later refreshes and raises the same one.
 * Changes made while the window is hidden are dropped, and Open's own refresh brings it up to
 * date.
 */
#include "app/table_of_values.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

#include "app/function_rows.h"
#include "app/graph_commands.h"
#include "app/main_window.h"
#include "app/parameter_controller.h"
#include "app/project_commands.h"
#include "app/view_window_fields.h"
#include "dialogs/table_window.h"
#include "expr/translator.h"

namespace qv {

TableOfValues::TableOfValues(MainWindow& window, ProjectCommands& projects, Dialogs& dialogs, QObject* parent)
    : QObject(parent), main_(window), dialogs_(dialogs) {
    // A zero interval fires once control is back in the event loop, after every signal of the
    // current pass. Starting a running single-shot timer restarts it, so any number of Schedule
    // calls give one timeout.
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &TableOfValues::RefreshShown);
    QAction* action = main_.menu().tableOfValues;
    connect(action, &QAction::triggered, this, &TableOfValues::Open);
    action->setEnabled(true);
    ConnectDocument(projects);
}

void TableOfValues::ConnectDocument(ProjectCommands& projects) {
    // For each row: both text fields and the check box. textChanged fires at every keystroke, and
    // the timer folds those into one refresh.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const FunctionRow& row = main_.functionRows().row(slot);
        connect(row.txtF, &QLineEdit::textChanged, this, &TableOfValues::Schedule);
        connect(row.txtP, &QLineEdit::textChanged, this, &TableOfValues::Schedule);
        connect(row.chkF, &QCheckBox::toggled, this, &TableOfValues::Schedule);
    }
    connect(&main_.rowBehaviour(), &FunctionRows::edited, this, &TableOfValues::Schedule);
    connect(&main_.windowFields(), &ViewWindowFields::edited, this, &TableOfValues::Schedule);
    connect(&main_.graphCommands(), &GraphCommands::windowStored, this, &TableOfValues::Schedule);
    connect(&projects, &ProjectCommands::documentReplaced, this, &TableOfValues::Schedule);
    // A moving parameter changes what the rows evaluate to, so each drawn frame asks for a
    // refresh.
    connect(&main_.parameters(), &ParameterController::frameDrawn, this, &TableOfValues::Schedule);
    // Connected after the session's own handlers, so the document is back when these arrive.
    connect(main_.menu().undo, &QAction::triggered, this, &TableOfValues::Schedule);
    connect(main_.menu().redo, &QAction::triggered, this, &TableOfValues::Schedule);
    // A slot's settings dialog gives the main window back when it has stored the new settings.
    main_.installEventFilter(this);
}

TableWindow* TableOfValues::Open() {
    if (table_ == nullptr) {
        // The source holds callbacks, not values: the table calls them when it computes, so it
        // reads the slots and limits as they stand then, not as they were when the window was
        // made.
        TableWindow::Source source{
            .functions =
                [this] {
                    std::array<FunctionSlot, kSlotCount> functions;
                    for (int i = 0; i < kSlotCount; ++i) {
                        FunctionSlot s = main_.graphCommands().Slot(i);
                        // As a document reads them, whatever case the variable letter was typed in.
                        s.fText = NormalizeVariableCase(s.fText, s.settings.mode);
                        s.yText = NormalizeVariableCase(s.yText, s.settings.mode);
                        functions[static_cast<std::size_t>(i)] = std::move(s);
                    }
                    return functions;
                },
            .window = [this] { return main_.windowFields().window(); },
        };
        // Parented to the main window. table_ is never set back to null here, so every later Open
        // reuses this window.
        table_ = new TableWindow(std::move(source), main_.evaluator(), dialogs_, &main_);
        connect(table_, &TableWindow::rowSelected, this, &TableOfValues::rowSelected);
        // A row chosen while Calculus > Trace runs moves its dot there (nothing happens otherwise).
        connect(table_, &TableWindow::rowSelected, this, [this](double q) { main_.graphCommands().MoveTraceTo(q); });
    } else {
        // A hidden window ignored Schedule, so it may be behind the document and is computed again
        // before it is shown.
        table_->Refresh();
    }
    table_->show();
    table_->raise();
    table_->activateWindow();
    return table_;
}

void TableOfValues::Schedule() {
    if (table_ != nullptr && table_->isVisible()) pending_.start();
}

void TableOfValues::RefreshShown() {
    if (table_ != nullptr && table_->isVisible()) table_->Refresh();
}

bool TableOfValues::eventFilter(QObject* watched, QEvent* event) {
    // The main window being enabled again is the only sign watched for that a slot's settings are
    // stored. The event is passed on, not consumed.
    if (watched == &main_ && event->type() == QEvent::EnabledChange && main_.isEnabled()) Schedule();
    return QObject::eventFilter(watched, event);
}

}  // namespace qv
