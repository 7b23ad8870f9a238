#pragma once

// The PromptLine: the read-only line at the foot of the main window where the plotter and the
// tools show prompts, results and errors. Commands change only its text, its background and its
// tool tip.

#include <QColor>
#include <QString>

class QLineEdit;

namespace qv {

enum class PromptColour {
    ButtonFace,  // idle, or a result shown: the system's button face
    Waiting,     // a tool waits for input: 0x00C0FFC0
    Error,       // an error message: 0x000000FF
};

class PromptLine {
public:
    // Shows `box` empty on the button face.
    explicit PromptLine(QLineEdit* box);

    void Show(const QString& text, PromptColour colour);
    // Text "" on the button face.
    void Clear() { Show(QString(), PromptColour::ButtonFace); }
    void SetToolTip(const QString& tip);

    QString text() const;
    QColor background() const;
    // The colour a PromptColour stands for on this display.
    QColor ColourOf(PromptColour colour) const;

private:
    QLineEdit* box_;
};

}  // namespace qv
