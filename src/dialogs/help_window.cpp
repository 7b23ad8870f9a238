#include "dialogs/help_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "dialogs/help_page.h"
#include "dialogs/validated_dialog.h"

#include "view/bitblt.h"

namespace qv {

namespace {

constexpr QSize kClientSize{281, 345};
// The viewport's surface sits at (4, 4) inside a one-pixel border.
constexpr QRect kViewportFrame{3, 3, HelpWindow::kViewportWidth + 2, HelpWindow::kViewportHeight + 2};
constexpr QRect kScrollBar{260, 4, 17, HelpWindow::kViewportHeight};
constexpr int kSmallChange = 10;

}  // namespace

// Shows a surface inside a single border. It is in the Tab chain: the reading keys and the wheel
// over it move the scroll bar, and reached by the keyboard its border takes the highlight colour.
class HelpWindow::ViewportWidget : public QWidget {
public:
    ViewportWidget(QWidget* parent, const Canvas& surface, QScrollBar& scroll)
        : QWidget(parent), surface_(surface), scroll_(scroll) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(1, 1, surface_.Image());
        painter.setPen(palette().color(keyboardFocus_ ? QPalette::Highlight : QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void keyPressEvent(QKeyEvent* event) override {
        const QAbstractSlider::SliderAction action = ScrollActionOf(*event);
        if (action == QAbstractSlider::SliderNoAction) {
            QWidget::keyPressEvent(event);
            return;
        }
        scroll_.triggerAction(action);
    }
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(&scroll_, event); }
    void focusInEvent(QFocusEvent* event) override {
        ShowFocus(event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        ShowFocus(false);
        QWidget::focusOutEvent(event);
    }

private:
    static QAbstractSlider::SliderAction ScrollActionOf(const QKeyEvent& event) {
        switch (event.key()) {
            case Qt::Key_PageDown:
            case Qt::Key_Space:
                return QAbstractSlider::SliderPageStepAdd;
            case Qt::Key_PageUp:
                return QAbstractSlider::SliderPageStepSub;
            case Qt::Key_Down:
                return QAbstractSlider::SliderSingleStepAdd;
            case Qt::Key_Up:
                return QAbstractSlider::SliderSingleStepSub;
            case Qt::Key_Home:
                return QAbstractSlider::SliderToMinimum;
            case Qt::Key_End:
                return QAbstractSlider::SliderToMaximum;
            default:
                return QAbstractSlider::SliderNoAction;
        }
    }
    void ShowFocus(bool shown) {
        if (keyboardFocus_ == shown) return;
        keyboardFocus_ = shown;
        update();
    }

    const Canvas& surface_;
    QScrollBar& scroll_;
    bool keyboardFocus_ = false;
};

HelpWindow::HelpWindow(QWidget* owner, const QImage& helpPage)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(kClientSize);
    // The page box is shorter than the page: its last rows are never shown.
    QPainter(&page_.Image()).drawImage(0, 0, helpPage);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    view_ = new ViewportWidget(this, viewport_, *scroll_);
    view_->setGeometry(kViewportFrame);
    // The picture's text for a screen reader; the page comes first in the Tab chain.
    view_->setAccessibleName(QStringLiteral("Help page"));
    view_->setAccessibleDescription(HelpPageText());
    setTabOrder(view_, scroll_);
    scroll_->setAccessibleName(QStringLiteral("Help page position"));
    scroll_->setGeometry(kScrollBar);
    // Drawn over the viewport's border, as the window was always laid out.
    scroll_->raise();
    scroll_->setRange(0, page_.Height() - viewport_.Height());
    scroll_->setPageStep(viewport_.Height());
    scroll_->setSingleStep(kSmallChange);
    // Tracking is on: the page follows the thumb while it is dragged.
    connect(scroll_, &QScrollBar::valueChanged, this, &HelpWindow::DrawViewport);
    DrawViewport();
}

HelpWindow::~HelpWindow() = default;

QWidget* HelpWindow::pageView() const { return view_; }

void HelpWindow::DrawViewport() {
    BitBlt(viewport_, 0, -scroll_->value(), page_.Width(), page_.Height(), page_, 0, 0, RasterOp::SrcCopy);
    view_->update();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    if (QWidget* owner = parentWidget()) {
        owner->setEnabled(true);
        // The keyboard goes back to the owner, also where no window manager hands it back.
        owner->activateWindow();
    }
    event->accept();
}

// Esc closes the window the way its close button does, so the owner is enabled again.
void HelpWindow::reject() { close(); }

HelpWindow* OpenHelp(QWidget* owner, const QImage& helpPage) {
    auto* help = new HelpWindow(owner, helpPage);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->show();
    owner->setEnabled(false);
    help->setEnabled(true);
    TakeKeyboard(help);
    return help;
}

}  // namespace qv
