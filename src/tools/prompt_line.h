#pragma once

// The PromptLine: the read-only line at the foot of the main window where the plotter and the
// tools show prompts, results and errors. Commands change only its text, its background and its
// tool tip. The tools reach it through ToolPrompt, so their tests watch a fake instead. Each new
// text is announced to assistive technology as the line's accessible description.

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
    void Echo(const std::string& text) override;
    void SetAnnouncing(bool on) override { announcing_ = on; }

    // The last text announced: the line's accessible description, which a screen reader reads
    // when told it changed.
    QString announced() const;

    QColor background() const;
    // The colour a background stands for on this display.
    QColor ColourOf(PromptBackground background) const;

private:
    void Say(const QString& text);

    QLineEdit& box_;
    int announcements_ = 0;
    bool announcing_ = true;
};

}  // namespace qv
