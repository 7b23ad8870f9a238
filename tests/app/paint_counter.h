#pragma once

// Counts the paint events a widget gets: how a test sees whether a change repainted it.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qv::test {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace qv::test
