#pragma once

// The document's life in the main window: start-up (geometry, crash check, the document to
// open, the first plot), the File menu's project commands, the rows' settings buttons, the
// one-per-run warning when the live document cannot be written, and shutdown when the window
// closes (close button or File > Exit).

#include <QObject>
#include <QPoint>
#include <optional>

#include "app/project_commands.h"
#include "app/write_failure_warning.h"
#include "document/ini_file.h"

namespace qv {

class Dialogs;
class DocumentHistory;
class FunctSettings;
class InsertViewHelpCommands;
class MainWindow;
class RecentProjectsMenu;
class TableOfValues;

class DocumentSession : public QObject {
    Q_OBJECT
public:
    // Connects the File menu, the settings buttons and the window's close to this session.
    DocumentSession(MainWindow& window, Dialogs& dialogs, QObject* parent = nullptr);

    // The start-up sequence; the window is shown by it. `projectArgument` is the first program
    // argument, when there was one. Files a killed run left half-written beside the two files of
    // the application folder are removed first.
    void Start(const std::optional<QString>& projectArgument);

    // LoadWorkingFile into the window and its slots.
    void LoadDocument();

    // Stores the geometry and the crash flag; runs once, whatever asks for it.
    void Shutdown();

    // Ends the program as File > Exit does, from whatever it is doing (a plot run, a tool's
    // prompt, an open dialog): shutdown, then every loop ends. For a termination signal.
    void EndOnRequest();
    bool shutDown() const { return shutDown_; }

    // The settings button of a row.
    FunctSettings* OpenSettings(int slot);

    ProjectCommands& commands() { return commands_; }
    // Insert, Grid Settings, Help, About and Save Screenshot.
    InsertViewHelpCommands& insertViewHelp() { return *insertViewHelp_; }
    const IniFile& settingsFile() const { return settingsFile_; }
    RecentProjectsMenu& recentProjects() { return *recent_; }
    DocumentHistory& history() { return *history_; }
    // Calculus > Table of Values...
    TableOfValues& tableOfValues() { return *table_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectMenu();
    void ConnectRows();
    void ConnectRecentProjects();
    void ConnectHistory();
    // The window rebuilt from a WorkingFile that Undo or Redo put back.
    void RestoreFromHistory();
    // Before an undo or a redo: the entry of a focused box and a view change not yet stored.
    void StorePendingChanges();
    // Undo and Redo only when the Edit menu could be used: not during a plot, a tool or a dialog.
    bool EditAllowed() const;
    // Start-up (once the window is on screen), New and Open press Plot.
    void PressPlot();
    void ReportWrite(bool written, const std::string& path);
    void Show(QPoint outerTopLeft, bool maximised);

    MainWindow& window_;
    Dialogs& dialogs_;
    IniFile settingsFile_;
    WriteFailureWarning warning_;
    ProjectCommands commands_;
    InsertViewHelpCommands* insertViewHelp_ = nullptr;
    RecentProjectsMenu* recent_ = nullptr;
    DocumentHistory* history_ = nullptr;
    TableOfValues* table_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace qv
