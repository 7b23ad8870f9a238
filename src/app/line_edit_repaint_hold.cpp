#include "app/line_edit_repaint_hold.h"

#include <QLineEdit>

namespace qv {

// QWidget::setUpdatesEnabled(true) repaints the whole widget, which is what the hold avoids, so
// the attribute behind it is set and cleared here; update() does nothing while it is set.
LineEditRepaintHold::LineEditRepaintHold(QLineEdit& box)
    : box_(box), before_(LookOf(box)), held_(box.updatesEnabled()) {
    if (held_) box_.setAttribute(Qt::WA_UpdatesDisabled, true);
}

LineEditRepaintHold::~LineEditRepaintHold() {
    if (!held_) return;
    box_.setAttribute(Qt::WA_UpdatesDisabled, false);
    // With the focus the cursor and the selection are shown too: repainted whatever the look.
    const Look after = LookOf(box_);
    if (after.focus || !(after == before_)) box_.update();
}

LineEditRepaintHold::Look LineEditRepaintHold::LookOf(const QLineEdit& box) {
    return {box.text(), box.palette(), box.font(), box.isEnabled(), box.hasFocus()};
}

}  // namespace qv
