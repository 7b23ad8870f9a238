/*
 * Shows the graph coordinates under the mouse pointer on the PromptLine while the toggle is
 * checked, by filtering the graph widget's moves and leaves. The readout writes only when the line
 * is empty or still holds its own last text, shown_, and withdraws only that text, so no other
 * message is overwritten.
 */
#include "app/pointer_coordinates.h"

#include <QAction>
#include <QMouseEvent>
#include <QWidget>

#include "tools/prompt_line.h"
#include "view/pointer_readout.h"

namespace qv {

PointerCoordinates::PointerCoordinates(Parts parts, QObject* parent) : QObject(parent), p_(std::move(parts)) {
    p_.toggle.setChecked(p_.settingsFile.readFlag(settings_file::kPointerCoordinates));
    p_.toggle.setEnabled(true);
    connect(&p_.toggle, &QAction::toggled, this, &PointerCoordinates::SetShown);
    p_.graph.installEventFilter(this);
}

bool PointerCoordinates::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &p_.graph && p_.toggle.isChecked()) {
        if (event->type() == QEvent::MouseMove) {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            ShowAt(at.x(), at.y());
        } else if (event->type() == QEvent::Leave) {
            Withdraw();
        }
    }
    // Never consumes the event: the graph still gets it.
    return QObject::eventFilter(watched, event);
}

void PointerCoordinates::SetShown(bool on) {
    p_.settingsFile.writeFlag(settings_file::kPointerCoordinates, on);
    if (!on) Withdraw();
}

void PointerCoordinates::ShowAt(double x, double y) {
    // Nothing while a tool runs or the window is invalid.
    if (p_.toolRunning()) return;
    const std::string now = p_.prompt.Text();
    if (!now.empty() && now != shown_) return;
    const ViewWindow w = p_.window();
    if (!w.valid()) return;
    shown_ = PointerReadout(w, p_.graph.width(), p_.graph.height(), x, y, p_.polarGrid());
    p_.prompt.SetText(shown_);
}

void PointerCoordinates::Withdraw() {
    if (!shown_.empty() && !p_.toolRunning() && p_.prompt.Text() == shown_) p_.prompt.Clear();
    shown_.clear();
}

}  // namespace qv
