#pragma once

// What a keyboard and a screen reader find in a window: the controls Tab visits in turn, and the
// name assistive technology gives each control.

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace qv::test {

// The name a screen reader says for `widget`.
inline QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// The names of the controls the focus visits when Tab is pressed `presses` times from the
// focused control of `window`, as a keyboard's Tab reaches them. Empty when the platform gave
// the window no focus to start from.
inline QStringList TabChainNames(QWidget* window, int presses) {
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus->window() != window) return names;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
        QWidget* next = QApplication::focusWidget();
        if (next != nullptr) names << AccessibleName(next);
    }
    return names;
}

// The controls in `window` that take the keyboard focus by Tab and are shown, whose accessible
// name is empty.
inline QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!(child->focusPolicy() & Qt::TabFocus) || !child->isVisibleTo(window)) continue;
        if (AccessibleName(child).trimmed().isEmpty()) unnamed << QString::fromLatin1(child->metaObject()->className());
    }
    return unnamed;
}

}  // namespace qv::test
