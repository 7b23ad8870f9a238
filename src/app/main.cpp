#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/command_line.h"
#include "app/dialogs.h"
#include "app/document_session.h"
#include "app/main_window.h"
#include "app/termination_signals.h"

namespace {

// The options and a refused command line need no display: they are answered before the
// toolkit starts. Returns the exit status when the program ends here.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const qv::CommandLine line = qv::ParseCommandLine(arguments);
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
        case qv::CommandLine::Action::Run: break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    if (const std::optional<int> status = AnswerWithoutWindow(argc, argv)) return *status;
    QApplication app(argc, argv);
    // Names the application folder (~/.config/Quorvanta); no organisation level above it.
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    // Ties the window to its launcher (the desktop file's name, without ".desktop").
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvanta.Quorvanta"));
    qv::MainWindow window;
    qv::QtDialogs dialogs(&window);
    qv::DocumentSession session(window, dialogs);
    // Qt has taken its own options out of the arguments by now.
    session.Start(qv::ParseCommandLine(QApplication::arguments().mid(1)).projectArgument);
    // Caught only once start-up is over: a signal must not answer the recovery question.
    qv::TerminationSignals terminations;
    QObject::connect(&terminations, &qv::TerminationSignals::received, &session, &qv::DocumentSession::EndOnRequest);
    // The end of a desktop session quits the application; it stores what File > Exit stores.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &session, &qv::DocumentSession::Shutdown);
    return app.exec();
}
