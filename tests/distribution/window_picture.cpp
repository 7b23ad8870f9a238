// SPDX-License-Identifier: MIT
// Usage: quorvanta_window_picture PROJECT OUT.png
//        quorvanta_window_picture PROJECT --check PICTURE.png
// The main window as the program shows it after starting with PROJECT (the first plot done), in a
// fresh application folder on the offscreen platform: written to OUT.png, or compared with
// PICTURE.png pixel for pixel (exit status 1 when they differ). The AppStream screenshot is made
// and checked this way, so that it always shows the window as it is.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <optional>

#include "app/document_session.h"
#include "app/graph_widget.h"
#include "app/main_window.h"
#include "app/plot_controller.h"
#include "dialogs/dialogs.h"
#include "view/canvas.h"

namespace {

// Whether anything is drawn on the surface.
bool HasDrawing(const qv::Canvas& canvas) {
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) return true;
        }
    }
    return false;
}

// Handles events until the start-up plot has drawn and ended, and the display has been composed.
bool WaitForFirstPlot(qv::MainWindow& window) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (clock.elapsed() > 200 && !window.plotter().plottingActive() && HasDrawing(window.surfaces().picPlot)) {
            // The compositor shows the last of the run within a frame.
            QThread::msleep(50);
            QApplication::processEvents();
            return true;
        }
        QThread::msleep(5);
    }
    return false;
}

QImage WindowPicture(const QString& project) {
    qv::MainWindow window;
    qv::QtDialogs dialogs(&window);
    qv::DocumentSession session(window, dialogs);
    session.Start(project);
    if (!WaitForFirstPlot(window)) return {};
    // No text cursor blinking in a field: the graph holds the focus.
    window.graph()->setFocus();
    QApplication::processEvents();
    QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    session.Shutdown();
    return picture;
}

int Fail(const char* text) {
    std::fprintf(stderr, "quorvanta_window_picture: %s\n", text);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool check = argc == 4 && QByteArray(argv[2]) == "--check";
    if (argc != 3 && !check)
        return Fail("usage: quorvanta_window_picture PROJECT OUT.png | PROJECT --check PICTURE.png");
    QTemporaryDir folder;
    if (!folder.isValid()) return Fail("no temporary folder");
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    const QString project = QString::fromLocal8Bit(argv[1]);
    const QImage picture = WindowPicture(project);
    if (picture.isNull()) return Fail("the first plot did not end");
    const QString target = QString::fromLocal8Bit(argv[check ? 3 : 2]);
    if (!check) return picture.save(target, "PNG") ? 0 : Fail("the picture could not be written");
    const QImage stored = QImage(target).convertToFormat(QImage::Format_RGB32);
    if (stored == picture) return 0;
    std::fprintf(stderr, "%s (%dx%d) is not the window as it is now (%dx%d): run scripts/make-pictures\n", argv[3],
                 stored.width(), stored.height(), picture.width(), picture.height());
    return 1;
}
