#pragma once

// Keys sent straight to a widget as a user's typing reaches it: a press, then a release.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace qv::test {

inline void PressKey(QWidget* widget, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Each character typed in turn (letters, digits and signs only need their text).
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        PressKey(widget, key, QString(c));
    }
}

inline void PressEnter(QWidget* widget) { PressKey(widget, Qt::Key_Return, QStringLiteral("\r")); }

}  // namespace qv::test
