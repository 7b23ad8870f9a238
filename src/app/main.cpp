#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Quorvanta");
    window.resize(612, 553);
    window.show();
    return app.exec();
}
