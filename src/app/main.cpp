#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "app/command_line.h"
#include "app/document_session.h"
#include "app/export_command.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "dialogs/dialogs.h"
#include "expr/vector_state.h"

namespace {

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void PrintError(const QString& text) {
    std::fputs(("quorvanta: " + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// A project path the start will pass over is named on standard error with the reason; the start
// itself goes on as without it.
void ReportUnusableProject(const std::optional<QString>& project) {
    if (!project) return;
    const QString problem = qv::ProjectArgumentProblem(*project);
    if (!problem.isEmpty()) PrintError(QStringLiteral("ignoring '%1': %2").arg(*project, problem));
}

// The toolkit's notes (such as a missing runtime folder, which the offscreen platform does not
// need) would add lines to the one line a failure prints; only its errors get through.
void KeepToolkitErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, message);
}

// Draws on the offscreen platform, so that no display is needed and no window shows; the
// application folder is never named.
int Export(int argc, char* argv[], const QStringList& exportArguments) {
    QString error, warning;
    const std::optional<qv::ExportOptions> options = qv::ParseExportArguments(exportArguments, &error);
    if (!options) {
        PrintError(error);
        return qv::kBadUsageStatus;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepToolkitErrorsOnly);
    QGuiApplication app(argc, argv);
    bool usage = false;
    if (!qv::RunExport(*options, &error, &warning, &usage)) {
        PrintError(error);
        return usage ? qv::kBadUsageStatus : 1;
    }
    if (!warning.isEmpty()) {
        for (const QString& line : warning.split(QLatin1Char('\n'))) PrintError(line);
    }
    return 0;
}

// The options, the window-free export and a refused command line need no display: they are
// answered before the toolkit's window system starts. Returns the exit status when the program
// ends here.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[]) {
    const qv::CommandLine line = qv::ParseCommandLine(ProgramArguments(argc, argv));
    switch (line.action) {
        case qv::CommandLine::Action::Help:
            std::fputs(qv::HelpText().toLocal8Bit().constData(), stdout);
            return 0;
        case qv::CommandLine::Action::Version:
            std::fputs(qv::VersionText().toLocal8Bit().constData(), stdout);
            return 0;
        case qv::CommandLine::Action::Refused:
            std::fputs(qv::RefusalText(line).toLocal8Bit().constData(), stderr);
            return qv::kBadUsageStatus;
        case qv::CommandLine::Action::Export: return Export(argc, argv, line.exportArguments);
        case qv::CommandLine::Action::Run: break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    if (const std::optional<int> status = AnswerWithoutWindow(argc, argv)) return *status;
    QApplication app(argc, argv);
    qv::ClearUpperVectorHalves();  // Qt's start-up leaves them in use: see expr/vector_state.h
    // Names the application folder (~/.config/Quorvanta); no organisation level above it.
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    // Ties the window to its launcher (the desktop file's name, without ".desktop").
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvanta.Quorvanta"));
    qv::MainWindow window;
    qv::QtDialogs dialogs(&window);
    qv::DocumentSession session(window, dialogs);
    // Qt has taken its own options out of the arguments by now.
    const std::optional<QString> project = qv::ParseCommandLine(QApplication::arguments().mid(1)).projectArgument;
    ReportUnusableProject(project);
    session.Start(project);
    // Caught only once start-up is over: a signal must not answer the recovery question.
    qv::TerminationSignals terminations;
    QObject::connect(&terminations, &qv::TerminationSignals::received, &session, &qv::DocumentSession::EndOnRequest);
    // The end of a desktop session quits the application; it stores what File > Exit stores.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &session, &qv::DocumentSession::Shutdown);
    return app.exec();
}
