#include <QApplication>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Names the application folder (~/.config/Quorvanta); no organisation level above it.
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    qv::MainWindow window;
    window.show();
    return app.exec();
}
