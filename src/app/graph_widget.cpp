#include "app/graph_widget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace qv {

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here; nothing behind needs to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphWidget::SetImage(const QImage* image) {
    image_ = image;
    update();
}

void GraphWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    if (image_ != nullptr) {
        painter.drawImage(event->rect().topLeft(), *image_, event->rect());
    }
}

}  // namespace qv
