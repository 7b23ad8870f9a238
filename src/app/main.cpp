#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/dialogs.h"
#include "app/document_session.h"
#include "app/main_window.h"
#include "app/startup.h"

namespace {

// The two options need no display: they are answered before the toolkit starts.
std::optional<QString> OptionText(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    switch (qv::ParseCommandLine(arguments).action) {
        case qv::CommandLine::Action::Help: return qv::HelpText();
        case qv::CommandLine::Action::Version: return qv::VersionText();
        case qv::CommandLine::Action::Run: break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    if (const std::optional<QString> text = OptionText(argc, argv)) {
        std::fputs(text->toLocal8Bit().constData(), stdout);
        return 0;
    }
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
    return app.exec();
}
