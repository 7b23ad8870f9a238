#pragma once

// The visible graph (picDisplay): shows the composed display image as it is, pixel for pixel.
// Until an image is attached, and wherever the image does not reach, the graph is white.
// The graph is in the Tab chain; reached by the keyboard it shows a dotted focus frame, which a
// click or the pointer never brings, so the picture stays as it is for mouse users.

#include <QTimer>
#include <QWidget>
#include <functional>

class QImage;
class QKeyEvent;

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

    // What a screen reader says the graph shows: asked each time it is read.
    void SetDescriber(std::function<QString()> describe) { describe_ = std::move(describe); }
    QString Description() const { return describe_ ? describe_() : QString(); }
    // Tells assistive technology that what the graph shows has changed.
    void NotifyDescriptionChanged();

    // A key typed while the graph has the focus, or handed to it from elsewhere in the window
    // while a tool waits: true when the graph took it.
    bool HandleKey(const QKeyEvent& event);

    // Whether the focus frame is drawn: the graph has the focus and got it from the keyboard.
    bool focusFrameShown() const { return keyboardFocus_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The wheel and the zoom and arrow keys replot once they have rested this long.
    static constexpr int kRestMs = 250;
    bool NavigationKeyPressed(const QKeyEvent& event);
    void StepTaken();
    void ShowFocusFrame(bool shown);

    QTimer rest_;
    const QImage* image_ = nullptr;
    Navigation* navigation_ = nullptr;
    std::function<QString()> describe_;
    bool keyboardFocus_ = false;
};

}  // namespace qv
