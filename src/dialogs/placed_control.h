#pragma once

// The dialogs lay their controls out at fixed design positions of the parent frame.

#include <QRect>
#include <QString>
#include <QWidget>

namespace qv {

// A control (box, option, check box, frame) with its caption or text, placed at `geometry`.
template <class Control>
Control* PlaceControl(QWidget* parent, const QRect& geometry, const char* caption) {
    auto* control = new Control(QString::fromLatin1(caption), parent);
    control->setGeometry(geometry);
    return control;
}

}  // namespace qv
