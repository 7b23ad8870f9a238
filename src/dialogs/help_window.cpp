#include "dialogs/help_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScrollBar>

#include "view/bitblt.h"

namespace qv {

namespace {

constexpr QSize kClientSize{281, 345};
// The viewport's surface sits at (4, 4) inside a one-pixel border.
constexpr QRect kViewportFrame{3, 3, HelpWindow::kViewportWidth + 2, HelpWindow::kViewportHeight + 2};
constexpr QRect kScrollBar{260, 4, 17, HelpWindow::kViewportHeight};
constexpr int kSmallChange = 10;

}  // namespace

// Shows a surface inside a single border.
class HelpWindow::ViewportWidget : public QWidget {
public:
    ViewportWidget(QWidget* parent, const Canvas& surface) : QWidget(parent), surface_(surface) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(1, 1, surface_.Image());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const Canvas& surface_;
};

HelpWindow::HelpWindow(QWidget* owner, const QImage& helpPage)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(kClientSize);
    // The page box is shorter than the page: its last rows are never shown.
    QPainter(&page_.Image()).drawImage(0, 0, helpPage);
    view_ = new ViewportWidget(this, viewport_);
    view_->setGeometry(kViewportFrame);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setGeometry(kScrollBar);
    scroll_->setRange(0, page_.Height() - viewport_.Height());
    scroll_->setPageStep(viewport_.Height());
    scroll_->setSingleStep(kSmallChange);
    // Tracking is on: the page follows the thumb while it is dragged.
    connect(scroll_, &QScrollBar::valueChanged, this, &HelpWindow::DrawViewport);
    DrawViewport();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::DrawViewport() {
    BitBlt(viewport_, 0, -scroll_->value(), page_.Width(), page_.Height(), page_, 0, 0, RasterOp::SrcCopy);
    view_->update();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    if (QWidget* owner = parentWidget()) owner->setEnabled(true);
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
    return help;
}

}  // namespace qv
