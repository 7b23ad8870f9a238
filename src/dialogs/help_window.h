#pragma once

// frmHelp: the help page seen through a fixed viewport with a vertical scroll bar. The page is
// held whole in the hidden picHelp(0); every change of the scroll bar copies it onto the
// viewport picScrolling shifted up by the scroll position.

#include <QDialog>
#include <memory>

#include "view/canvas.h"

class QImage;
class QScrollBar;

namespace qv {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kViewportWidth = 256, kViewportHeight = 337;
    static constexpr int kPageBoxHeight = 1028;  // picHelp(0): the page's last 8 rows fall outside

    // `owner` is the main window, disabled while the help is open.
    HelpWindow(QWidget* owner, const QImage& helpPage);
    ~HelpWindow() override;

    QScrollBar* VScroll1() const { return scroll_; }
    // The viewport as a widget: in the Tab chain, scrolled by the reading keys and the wheel,
    // and carrying the page's text for assistive technology.
    QWidget* pageView() const;
    const Canvas& picScrolling() const { return viewport_; }
    const Canvas& picHelp() const { return page_; }

    // The viewport redrawn for the scroll bar's value: page row s at its top.
    void DrawViewport();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    class ViewportWidget;

    Canvas page_{kViewportWidth, kPageBoxHeight};
    Canvas viewport_{kViewportWidth, kViewportHeight};
    ViewportWidget* view_ = nullptr;
    QScrollBar* scroll_ = nullptr;
};

// Help > "Help..." (F1): the window shown without blocking at scroll position 0, the owner
// disabled until it closes. The window deletes itself when it closes.
HelpWindow* OpenHelp(QWidget* owner, const QImage& helpPage);

}  // namespace qv
