#pragma once

// The visible graph (picDisplay): shows the composed display image as it is, pixel for pixel.
// Until an image is attached, and wherever the image does not reach, the graph is white.

#include <QTimer>
#include <QWidget>

class QImage;

namespace qv {

class Navigation;

class GraphWidget : public QWidget {
    Q_OBJECT
public:
    explicit GraphWidget(QWidget* parent = nullptr);

    // The image shown; it must outlive the widget or be detached with nullptr.
    void SetImage(const QImage* image);

    // Where the mouse and the typed keys go (button codes 1 left, 2 right, 4 middle); nullptr
    // for nowhere.
    void SetNavigation(Navigation* navigation) { navigation_ = navigation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The wheel and the zoom and arrow keys replot once they have rested this long.
    static constexpr int kRestMs = 250;
    bool NavigationKeyPressed(const QKeyEvent& event);
    void StepTaken();

    QTimer rest_;
    const QImage* image_ = nullptr;
    Navigation* navigation_ = nullptr;
};

}  // namespace qv
