#include "app/graph_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "view/navigation.h"

namespace qv {

namespace {

int ButtonCode(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? kLeftButton : 0) + (buttons.testFlag(Qt::RightButton) ? kRightButton : 0) +
           (buttons.testFlag(Qt::MiddleButton) ? kMiddleButton : 0);
}

// Enter, Esc and Backspace as their character codes; other keys by the character they type.
int KeyCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return kEnterKey;
        case Qt::Key_Escape: return kEscKey;
        case Qt::Key_Backspace: return kBackspaceKey;
        default: break;
    }
    const QString text = event.text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

}  // namespace

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here; nothing behind needs to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A running tool follows the pointer with no button held, and reads the keys typed here.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void GraphWidget::mousePressEvent(QMouseEvent* event) {
    const int button = ButtonCode(event->button());
    if (navigation_ != nullptr && button != 0) navigation_->Press(button, event->position().x(), event->position().y());
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event) {
    if (navigation_ != nullptr) navigation_->Move(ButtonCode(event->buttons()), event->position().x(), event->position().y());
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int button = ButtonCode(event->button());
    if (navigation_ != nullptr && button != 0) navigation_->Release(button, event->position().x(), event->position().y());
}

void GraphWidget::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCode(*event);
    if (navigation_ == nullptr || code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    navigation_->KeyTyped(code);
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
