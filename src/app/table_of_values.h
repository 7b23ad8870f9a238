#pragma once

// Calculus > "Table of Values...": the table window beside the main window, made at its first
// use and kept, fed with the rows and the view window as they stand, and computed again whenever
// the document changes while it is shown (a text typed or left, a box ticked, a slot's settings
// closed, the view window changed, undo and redo, a project opened, a parameter moved). A row chosen while a trace
// runs moves the trace's dot to that row's parameter.

#include <QObject>
#include <QTimer>

namespace qv {

class Dialogs;
class MainWindow;
class ProjectCommands;
class TableWindow;

class TableOfValues : public QObject {
    Q_OBJECT
public:
    TableOfValues(MainWindow& window, ProjectCommands& projects, Dialogs& dialogs, QObject* parent = nullptr);

    // The window shown, raised and computed for the document as it is now.
    TableWindow* Open();
    // Null until the command was first used.
    TableWindow* window() const { return table_; }

signals:
    // The table's current row moved to this parameter.
    void rowSelected(double parameter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectDocument(ProjectCommands& projects);
    // One refresh for a burst of changes (a document load sets every box).
    void Schedule();
    void RefreshShown();

    MainWindow& main_;
    Dialogs& dialogs_;
    TableWindow* table_ = nullptr;
    QTimer pending_;
};

}  // namespace qv
