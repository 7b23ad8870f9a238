#include "app/startup.h"

#include <QFileInfo>
#include <algorithm>

#include "app/file_transfer.h"
#include "app/main_layout.h"
#include "dialogs/dialogs.h"
#include "document/document_schema.h"
#include "expr/number_text.h"

namespace qv {

namespace {

namespace sf = settings_file;

// A stored size may hold any number: none, zero and negative sizes read as 0 and sizes beyond
// any screen as a very large one; the window's placement fits them to the screen.
int TwipsToPixels(double twips) {
    constexpr double kLargestPixels = 1 << 24;
    const double pixels = twips / kTwipsPerPixel;
    if (!(pixels > 0)) return 0;
    return static_cast<int>(RoundHalfEven(std::min(pixels, kLargestPixels)));
}

// The project a start without a crash opens, before checking that it exists.
QString WantedProject(const IniFile& settings, const std::optional<QString>& argument) {
    if (argument) return IsProjectArgument(*argument) ? *argument : QString();
    return QString::fromStdString(settings.readText(sf::kLastProject));
}

// Yes keeps the WorkingFile for recovery; No starts from an empty document.
void AskRecovery(const IniFile& settings, const QString& workingFile, Dialogs& dialogs,
                 const std::function<void(const QString&)>& writeFailed) {
    const MessageAnswer answer =
        dialogs.ShowMessage({RecoveryQuestion(), ProductName(), MessageIcon::Warning, MessageButtons::YesNo});
    if (answer == MessageAnswer::Yes) return;
    if (const FileFailure failure = DeleteFileIfPresent(workingFile)) {
        ShowFileFailure(dialogs, QStringLiteral("Could not delete"), workingFile, *failure);
    }
    if (!settings.writeText(sf::kProperlyExited, "0")) writeFailed(QString::fromStdString(settings.path()));
}

}  // namespace

bool IsProjectArgument(const QString& argument) { return argument.endsWith(QLatin1String("lvx"), Qt::CaseSensitive); }

QString ProjectArgumentProblem(const QString& argument) {
    if (!IsProjectArgument(argument)) return QStringLiteral("not a project name (a project ends in lvx)");
    const QFileInfo file(argument);
    if (!file.exists()) return QStringLiteral("no such file");
    if (!file.isFile()) return QStringLiteral("not a regular file");
    return {};
}

WindowGeometry ReadWindowGeometry(const IniFile& settings) {
    WindowGeometry geometry;
    geometry.outer = QSize(TwipsToPixels(settings.readNumber(sf::kWindowWidth)),
                           TwipsToPixels(settings.readNumber(sf::kWindowHeight)));
    geometry.maximised = settings.readWhole(sf::kWindowState) == 2;
    return geometry;
}

QString RecoveryQuestion() {
    return QStringLiteral(
        "Quorvanta has detected that it may have crashed during the previous session.\r\n"
        "Do you want to attempt to recover your work?");
}

QString ChooseStartDocument(const IniFile& settings, const QString& workingFile,
                            const std::optional<QString>& projectArgument, Dialogs& dialogs,
                            const std::function<void(const QString&)>& writeFailed) {
    const auto write = [&](const IniKey& key, const std::string& value) {
        if (!settings.writeText(key, value)) writeFailed(QString::fromStdString(settings.path()));
    };
    QString project;
    if (settings.readNumber(sf::kProperlyExited) != 0) {
        project = WantedProject(settings, projectArgument);
        write(sf::kProperlyExited, "0");
    } else {
        AskRecovery(settings, workingFile, dialogs, writeFailed);
    }
    if (!project.isEmpty() && QFileInfo(project).isFile()) {
        if (const FileFailure failure = CopyFileOver(project, workingFile)) {
            // The WorkingFile is not the project: it must not be saved over it later. The
            // last-opened entry stays, so the next start tries again.
            ShowFileFailure(dialogs, QStringLiteral("Could not open the project"), project, *failure);
            return QString();
        }
        return project;
    }
    write(sf::kLastProject, "");
    return QString();
}

}  // namespace qv
