#pragma once

// The File menu's document commands. A project is nothing but a saved copy of the WorkingFile:
// New empties the document, Open copies a ProjectFile over the WorkingFile, Save and Save As copy
// the WorkingFile to a ProjectFile. Each command moves whole files first and changes nothing
// else when a move fails (the user is told the file and the reason).

#include <QObject>
#include <QString>
#include <functional>

#include "document/ini_file.h"

class QMimeData;

namespace qv {

class Dialogs;

// "sine.lvx - Quorvanta" for a project path, "Quorvanta" for none.
QString CaptionFor(const QString& projectPath);

// The file dialog filter of projects, as the commands store it.
QString ProjectFilter();

// The project a drag carries: one local file named *.lvx, else empty.
QString DroppedProject(const QMimeData& data);

class ProjectCommands : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> loadWorkingFile;  // rebuild the window from the WorkingFile
        std::function<void()> layoutWindow;     // the main window's resize rule
        std::function<void(const QString&)> setCaption;
    };

    ProjectCommands(Dialogs& dialogs, IniFile settingsFile, QString workingFile, Hooks hooks,
                    QObject* parent = nullptr);

    void NewProject();
    void OpenProject();
    // Open Project of a path chosen elsewhere (File > Open Recent, a file dropped on the window).
    void OpenProjectAt(const QString& path);
    void SaveProject();
    void SaveProjectAs();

    // The ProjectFile the document belongs to; empty when it has none.
    const QString& currentProject() const { return currentProject_; }
    // Set by start-up; shows the matching caption.
    void SetCurrentProject(const QString& path);

signals:
    void plotRequested();
    // A project opened or saved (for the recent projects).
    void projectUsed(const QString& path);
    // The document was replaced by New or Open.
    void documentReplaced();
    // A SettingsFile or WorkingFile key write that failed.
    void writeFailed(const QString& path);

private:
    bool CopyOrReport(const QString& what, const QString& source, const QString& target);
    void RememberLastProject(const QString& path);

    Dialogs& dialogs_;
    IniFile settingsFile_;
    QString workingFile_;
    Hooks hooks_;
    QString currentProject_;
};

}  // namespace qv
