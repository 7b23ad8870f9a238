#include "app/graph_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <optional>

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

// Ctrl+Plus (also Ctrl+= , where the plus sits on many keyboards), Ctrl+Minus and the arrows.
std::optional<NavigationKey> NavigationKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
    switch (event.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: return ctrl ? std::optional(NavigationKey::ZoomIn) : std::nullopt;
        case Qt::Key_Minus: return ctrl ? std::optional(NavigationKey::ZoomOut) : std::nullopt;
        default: break;
    }
    if (mods != Qt::NoModifier) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Left: return NavigationKey::PanLeft;
        case Qt::Key_Right: return NavigationKey::PanRight;
        case Qt::Key_Up: return NavigationKey::PanUp;
        case Qt::Key_Down: return NavigationKey::PanDown;
        default: return std::nullopt;
    }
}

// The keys a running tool may read besides the characters: the arrows (Left and Right also with
// Shift), Home, End, Page Up and Page Down (the same as Up and Down).
std::optional<CursorKey> CursorKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods == Qt::ShiftModifier;
    if (mods != Qt::NoModifier && !shift) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Left:
            return shift ? CursorKey::ShiftLeft : CursorKey::Left;
        case Qt::Key_Right:
            return shift ? CursorKey::ShiftRight : CursorKey::Right;
        default:
            break;
    }
    if (shift) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Home:
            return CursorKey::Home;
        case Qt::Key_End:
            return CursorKey::End;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            return CursorKey::Up;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            return CursorKey::Down;
        default:
            return std::nullopt;
    }
}

// A wheel notch is 120 eighths of a degree; a touchpad's pixel scroll counts as the drag travel
// it stands for.
double WheelEighths(const QWheelEvent& event) {
    if (!event.pixelDelta().isNull()) return event.pixelDelta().y() * kWheelNotch / kNotchTravel;
    return event.angleDelta().y();
}

// The graph as assistive technology reads it: a picture named "Graph" whose description tells
// what is drawn, asked afresh each time.
class AccessibleGraph : public QAccessibleWidget {
public:
    explicit AccessibleGraph(GraphWidget* graph) : QAccessibleWidget(graph, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) return static_cast<const GraphWidget*>(widget())->Description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* GraphAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("qv::GraphWidget") && object->isWidgetType()) {
        return new AccessibleGraph(static_cast<GraphWidget*>(object));
    }
    return nullptr;
}

// The frame is dotted in the highlight colour, one pixel inside the edge.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
}

}  // namespace

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent) {
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMs);
    connect(&rest_, &QTimer::timeout, this, [this] {
        if (navigation_ != nullptr) navigation_->Rest();
    });
    // Every pixel is painted here; nothing behind needs to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A running tool follows the pointer with no button held, and reads the keys typed here.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(GraphAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
}

void GraphWidget::NotifyDescriptionChanged() {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void GraphWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    ShowFocusFrame(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                   reason == Qt::ShortcutFocusReason);
    QWidget::focusInEvent(event);
}

void GraphWidget::focusOutEvent(QFocusEvent* event) {
    ShowFocusFrame(false);
    QWidget::focusOutEvent(event);
}

void GraphWidget::ShowFocusFrame(bool shown) {
    if (keyboardFocus_ == shown) return;
    keyboardFocus_ = shown;
    update();
}

// The picture looks the same enabled or not (the graph is disabled for every plot run), so a
// change of the enabled state repaints nothing; the focus frame has gone with the focus before
// the graph is disabled. Assistive technology is still told of the new state.
void GraphWidget::changeEvent(QEvent* event) {
    if (event->type() != QEvent::EnabledChange) {
        QWidget::changeEvent(event);
        return;
    }
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent stateEvent(this, changed);
    QAccessible::updateAccessibility(&stateEvent);
}

void GraphWidget::mousePressEvent(QMouseEvent* event) {
    // The mouse has taken over: the picture goes back to what it shows without a frame.
    ShowFocusFrame(false);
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

void GraphWidget::StepTaken() { rest_.start(); }

// A navigation key is taken whether or not it moves the view: while a tool runs it does nothing
// and is never typed text.
bool GraphWidget::NavigationKeyPressed(const QKeyEvent& event) {
    const std::optional<NavigationKey> key = NavigationKeyOf(event);
    if (navigation_ == nullptr || !key) return false;
    if (navigation_->Key(*key)) StepTaken();
    return true;
}

// While a tool runs the wheel does nothing; it is taken all the same, so that no scroll area
// behind the graph moves.
void GraphWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (navigation_ != nullptr &&
        navigation_->Wheel(WheelEighths(*event), event->position().x(), event->position().y())) {
        StepTaken();
    }
}

void GraphWidget::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(*event)) QWidget::keyPressEvent(event);
}

bool GraphWidget::HandleKey(const QKeyEvent& event) {
    const std::optional<CursorKey> cursor = CursorKeyOf(event);
    if (cursor && navigation_ != nullptr && navigation_->CursorKeyPressed(*cursor)) return true;
    if (NavigationKeyPressed(event)) return true;
    const int code = KeyCode(event);
    if (navigation_ == nullptr || code == 0) return false;
    navigation_->KeyTyped(code);
    return true;
}

void GraphWidget::SetImage(const QImage* image) {
    image_ = image;
    update();
}

// The image carries its device pixel ratio: at the screen's ratio its pixels map one to one onto
// the screen's. Only the parts that need painting are copied, each as the same rectangle of the
// image in its pixels; only what the image does not reach is filled white.
// At a ratio other than 1 a logical rectangle may start or end inside an image pixel, and an
// image drawn through the painter's scaling goes through Qt's slow path for scaled images even
// when it is not scaled at all. So the parts are copied in image pixels, on whole pixels grown
// outwards, with the painter set to draw in image pixels; the pixels shown are the same.
void GraphWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double ratio = image_ != nullptr ? image_->devicePixelRatio() : 1;
    const QRectF covered = image_ != nullptr ? QRectF(QPointF(0, 0), image_->size() / ratio) : QRectF();
    for (const QRect& part : event->region()) {
        const QRectF target = QRectF(part).intersected(covered);
        if (target != QRectF(part)) {
            painter.fillRect(part, Qt::white);
        }
        if (target.isEmpty()) continue;
        if (ratio == 1) {
            painter.drawImage(target, *image_, target);
            continue;
        }
        const QRect pixels = QRect(QPoint(static_cast<int>(std::floor(target.left() * ratio)),
                                          static_cast<int>(std::floor(target.top() * ratio))),
                                   QPoint(static_cast<int>(std::ceil(target.right() * ratio)) - 1,
                                          static_cast<int>(std::ceil(target.bottom() * ratio)) - 1))
                                 .intersected(image_->rect());
        // The same pixels seen as an image of ratio 1, without a copy.
        const QImage unscaled(image_->constBits(), image_->width(), image_->height(), image_->bytesPerLine(),
                              image_->format());
        painter.save();
        painter.scale(1 / ratio, 1 / ratio);
        painter.drawImage(pixels.topLeft(), unscaled, pixels);
        painter.restore();
    }
    if (keyboardFocus_) DrawFocusFrame(painter, rect(), palette().color(QPalette::Highlight));
}

}  // namespace qv
