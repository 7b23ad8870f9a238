#pragma once

// Changes to a line edit that end where they began need no repaint. While a hold lasts, the
// box's requests to be repainted are dropped; when it ends, the box is repainted whole if what it
// shows (text, palette, font, enabled state) differs from when the hold began, and not at all
// otherwise. A plot run blanks the PromptLine after each row and shows "Plotting..." again for the
// next at once: without a hold each such pair repainted the unchanged line, style frame and all.
// A hold must not last across a yield to the event loop.

#include <QFont>
#include <QPalette>
#include <QString>

class QLineEdit;

namespace qv {

class LineEditRepaintHold {
public:
    explicit LineEditRepaintHold(QLineEdit& box);
    ~LineEditRepaintHold();
    LineEditRepaintHold(const LineEditRepaintHold&) = delete;
    LineEditRepaintHold& operator=(const LineEditRepaintHold&) = delete;

private:
    struct Look {
        QString text;
        QPalette palette;
        QFont font;
        bool enabled = false;
        bool focus = false;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(const QLineEdit& box);

    QLineEdit& box_;
    Look before_;
    bool held_ = false;  // false when updates were already off: the hold leaves them alone
};

}  // namespace qv
