#include "app/startup.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/dialogs.h"
#include "app/file_transfer.h"
#include "app/main_layout.h"
#include "document/document_schema.h"
#include "expr/number_text.h"

namespace qv {

namespace {

namespace sf = settings_file;

int TwipsToPixels(double twips) { return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel)); }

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

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    if (arguments.isEmpty()) return line;
    const QString& first = arguments.front();
    if (first == QLatin1String("--help")) {
        line.action = CommandLine::Action::Help;
    } else if (first == QLatin1String("--version")) {
        line.action = CommandLine::Action::Version;
    } else {
        line.projectArgument = first;
    }
    return line;
}

QString HelpText() {
    return QStringLiteral(
        "Usage: quorvanta [PROJECT.lvx]\n"
        "A graphing calculator. Opens PROJECT.lvx when given, otherwise the last opened project.\n"
        "\n"
        "  --help     show this text and exit\n"
        "  --version  show the version and exit\n");
}

QString VersionText() {
    return ProductName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');
}

bool IsProjectArgument(const QString& argument) { return argument.endsWith(QLatin1String("lvx"), Qt::CaseSensitive); }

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
