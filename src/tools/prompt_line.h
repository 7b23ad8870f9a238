#pragma once

// The PromptLine: the read-only line at the foot of the main window where the plotter and the
// tools show prompts, results and errors. Commands change only its text, its background and its
// tool tip. The tools reach it through ToolPrompt, so their tests watch a fake instead.

#include <QColor>
#include <string>

#include "tools/tool_prompt.h"

class QLineEdit;

namespace qv {

class PromptLine : public ToolPrompt {
public:
    // Shows `box` empty on the button face.
    explicit PromptLine(QLineEdit& box);

    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetBackground(PromptBackground background) override;
    void SetToolTip(const std::string& tip) override;
    void Announce() override;
    // How many announcements were sent: the platform takes the events only while a screen reader
    // listens, so this is how a test without one sees them.
    int announcements() const { return announcements_; }

    QColor background() const;
    // The colour a background stands for on this display.
    QColor ColourOf(PromptBackground background) const;

private:
    QLineEdit& box_;
    int announcements_ = 0;
};

}  // namespace qv
