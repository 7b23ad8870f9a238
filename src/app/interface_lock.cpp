#include "app/interface_lock.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include "app/batched_menu_bar.h"
#include "app/function_rows.h"
#include "app/view_window_fields.h"

namespace qv {

void InterfaceLock::SetInterfaceEnabled(bool controls, bool graph, bool plotButton) {
    QWidget* focus = QApplication::focusWidget();
    if (!controls && focus != nullptr && IsControl(focus)) {
        // Taken away before the controls are disabled, so that it does not hop from one control
        // being disabled to the next.
        focusBeforeLock_ = focus;
        focus->clearFocus();
    }
    const bool square = parts_.windowFields->squareLocked();
    parts_.fields[ViewWindowFields::Xmin]->setEnabled(controls);
    parts_.fields[ViewWindowFields::Xmax]->setEnabled(controls);
    parts_.fields[ViewWindowFields::Ymin]->setEnabled(controls && !square);
    parts_.fields[ViewWindowFields::Ymax]->setEnabled(controls && !square);
    {
        const BatchedMenuBar::Batch batch(parts_.menuBar);
        for (QAction* menu : parts_.menus) menu->setEnabled(controls);
    }
    parts_.graph->setEnabled(graph);
    parts_.plotButton->setEnabled(plotButton);
    parts_.rows->SetEnabled(controls);
    // A running tool reads its answers from the graph: with the controls locked the keyboard
    // would otherwise reach nothing until the pointer moved over the graph.
    if (!controls && graph && !plotButton) parts_.graph->setFocus(Qt::OtherFocusReason);
    if (parts_.parameters != nullptr) parts_.parameters->setEnabled(controls);
    if (controls && focusBeforeLock_ != nullptr) {
        if (focusBeforeLock_->isEnabled() && focusBeforeLock_->isVisible()) {
            focusBeforeLock_->setFocus(Qt::OtherFocusReason);
        }
        focusBeforeLock_ = nullptr;
    }
}

// The window fields and the function rows' boxes and check boxes.
bool InterfaceLock::IsControl(const QWidget* widget) const {
    for (const QLineEdit* field : parts_.fields) {
        if (widget == field) return true;
    }
    return parts_.rows->Contains(widget);
}

}  // namespace qv
