#pragma once

// The visible graph (picDisplay): shows the composed display image as it is, pixel for pixel.
// Until an image is attached, and wherever the image does not reach, the graph is white.

#include <QWidget>

class QImage;

namespace qv {

class GraphWidget : public QWidget {
    Q_OBJECT
public:
    explicit GraphWidget(QWidget* parent = nullptr);

    // The image shown; it must outlive the widget or be detached with nullptr.
    void SetImage(const QImage* image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* image_ = nullptr;
};

}  // namespace qv
