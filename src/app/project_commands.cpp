/*
 * Carries out the File menu's New, Open, Save and Save As by copying whole files between the
 * WorkingFile and a ProjectFile. It then brings the window, the caption and the SettingsFile's
 * last-project entry in line. Every copy goes through CopyOrReport, which first makes sure a
 * WorkingFile exists and reports any failure in a dialog, so a command stops before it changes the
 * current project or reloads. currentProject_ decides whether Save copies at once or falls to Save
 * As.
 */
#include "app/project_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "app/file_transfer.h"
#include "dialogs/dialogs.h"
#include "document/document_schema.h"

namespace qv {

namespace {

constexpr int kHideReadOnly = 4;

// The text after the last '/', or the whole path when there is none: "/home/a/sine.lvx" gives
// "sine.lvx".
QString FileNameOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.mid(slash + 1);
}

// A document nobody has edited yet may have no WorkingFile; it is the empty document, and its
// project is an empty file.
FileFailure EnsureWorkingFile(const QString& path) {
    // An existing file is left untouched; only a missing one is created, empty.
    if (QFileInfo::exists(path)) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    return std::nullopt;
}

}  // namespace

QString CaptionFor(const QString& projectPath) {
    if (projectPath.isEmpty()) return ProductName();
    return FileNameOf(projectPath) + QStringLiteral(" - ") + ProductName();
}

QString ProjectFilter() { return QStringLiteral("Lumivex Project (*.lvx)|*.lvx|"); }

QString DroppedProject(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // A drag of several files, or of anything that is not a local file, carries no project.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return QString();
    const QString path = urls.front().toLocalFile();
    const QFileInfo info(path);
    // The suffix match is case-sensitive, so "SINE.LVX" is not taken.
    return info.isFile() && info.suffix() == QLatin1String("lvx") ? path : QString();
}

ProjectCommands::ProjectCommands(Dialogs& dialogs, IniFile settingsFile, QString workingFile, Hooks hooks,
                                 QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      settingsFile_(std::move(settingsFile)),
      workingFile_(std::move(workingFile)),
      hooks_(std::move(hooks)) {}

void ProjectCommands::SetCurrentProject(const QString& path) {
    currentProject_ = path;
    hooks_.setCaption(CaptionFor(path));
}

void ProjectCommands::NewProject() {
    // The WorkingFile goes first: if it cannot be deleted, nothing else changes. Once it is gone,
    // loading it gives the empty document.
    if (const FileFailure failure = DeleteFileIfPresent(workingFile_)) {
        ShowFileFailure(dialogs_, QStringLiteral("Could not delete"), workingFile_, *failure);
        return;
    }
    // An empty last project means the next start opens no project.
    RememberLastProject(QString());
    SetCurrentProject(QString());
    hooks_.loadWorkingFile();
    hooks_.layoutWindow();
    emit documentReplaced();
    emit plotRequested();
}

void ProjectCommands::OpenProject() {
    const QString path = dialogs_.AskFileName(
        {FileDialogKind::Open, QStringLiteral("Open"), ProjectFilter(), kHideReadOnly});
    OpenProjectAt(path);
}

void ProjectCommands::OpenProjectAt(const QString& path) {
    // A cancelled dialog gives an empty path; both that and a vanished file end here without a
    // message.
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    if (!CopyOrReport(QStringLiteral("Could not open the project"), path, workingFile_)) return;
    SetCurrentProject(path);
    RememberLastProject(path);
    hooks_.loadWorkingFile();
    emit documentReplaced();
    emit projectUsed(path);
    emit plotRequested();
}

void ProjectCommands::SaveProject() {
    // A document with no ProjectFile has nowhere to be saved, so Save asks for one.
    if (currentProject_.isEmpty()) {
        SaveProjectAs();
        return;
    }
    if (CopyOrReport(QStringLiteral("Could not save the project"), workingFile_, currentProject_)) {
        emit projectUsed(currentProject_);
    }
}

void ProjectCommands::SaveProjectAs() {
    const QString path = dialogs_.AskFileName(
        {FileDialogKind::Save, QStringLiteral("Save As"), ProjectFilter(), kHideReadOnly});
    if (path.isEmpty()) return;
    // The project becomes current only once it holds the document; a failed copy must not
    // leave the next Save pointed at a file that is not the document.
    if (!CopyOrReport(QStringLiteral("Could not save the project"), workingFile_, path)) return;
    RememberLastProject(path);
    SetCurrentProject(path);
    emit projectUsed(path);
}

bool ProjectCommands::CopyOrReport(const QString& what, const QString& source, const QString& target) {
    // The WorkingFile is created if it is missing, whichever way the copy runs, so saving an
    // untouched document stores an empty project.
    FileFailure failure = EnsureWorkingFile(workingFile_);
    if (!failure) failure = CopyFileOver(source, target);
    if (!failure) return true;
    // The dialog names the ProjectFile: when opening, the target is the WorkingFile, so the source
    // is shown instead.
    ShowFileFailure(dialogs_, what, target == workingFile_ ? source : target, *failure);
    return false;
}

void ProjectCommands::RememberLastProject(const QString& path) {
    // A failed write is only reported through writeFailed; the command still completes.
    if (!settingsFile_.writeText(settings_file::kLastProject, path.toStdString())) {
        emit writeFailed(QString::fromStdString(settingsFile_.path()));
    }
}

}  // namespace qv
